// Structured exceptions on signals. A fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) or a raised exception becomes an exception record with the Windows
// code and a processor context; it goes to the guards of the faulting thread,
// innermost first, then to the top-level filter, then to the default action.
//
// A filter reached from a fault runs inside the signal handler, on the
// thread's alternate signal stack: it may only do async-signal-safe work. The
// crash handoff (platform/crashhandoff.h) moves the real work to a thread
// that waits for it.
#pragma once

#include "platform/win32.h"

constexpr DWORD EXCEPTION_NONCONTINUABLE = 0x1;
constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

constexpr DWORD STATUS_ACCESS_VIOLATION = 0xC0000005u;
constexpr DWORD STATUS_IN_PAGE_ERROR = 0xC0000006u;
constexpr DWORD STATUS_NO_MEMORY = 0xC0000017u;
constexpr DWORD STATUS_ILLEGAL_INSTRUCTION = 0xC000001Du;
constexpr DWORD STATUS_FLOAT_DENORMAL_OPERAND = 0xC000008Du;
constexpr DWORD STATUS_FLOAT_DIVIDE_BY_ZERO = 0xC000008Eu;
constexpr DWORD STATUS_FLOAT_INEXACT_RESULT = 0xC000008Fu;
constexpr DWORD STATUS_FLOAT_INVALID_OPERATION = 0xC0000090u;
constexpr DWORD STATUS_FLOAT_OVERFLOW = 0xC0000091u;
constexpr DWORD STATUS_FLOAT_UNDERFLOW = 0xC0000093u;
constexpr DWORD STATUS_INTEGER_DIVIDE_BY_ZERO = 0xC0000094u;
constexpr DWORD STATUS_INTEGER_OVERFLOW = 0xC0000095u;
constexpr DWORD STATUS_STACK_OVERFLOW = 0xC00000FDu;
// What Windows reports for abort(): a fast fail with FAST_FAIL_FATAL_APP_EXIT.
constexpr DWORD STATUS_STACK_BUFFER_OVERRUN = 0xC0000409u;
constexpr ULONG_PTR FAST_FAIL_FATAL_APP_EXIT = 7;

// ExceptionInformation[0] of an access violation or in-page error.
constexpr ULONG_PTR EXCEPTION_READ_FAULT = 0;
constexpr ULONG_PTR EXCEPTION_WRITE_FAULT = 1;
constexpr ULONG_PTR EXCEPTION_EXECUTE_FAULT = 8;

// Filter results.
constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;

struct EXCEPTION_RECORD {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  EXCEPTION_RECORD *ExceptionRecord;
  void *ExceptionAddress;
  DWORD NumberParameters;
  ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};

struct alignas(16) M128A {
  ULONGLONG Low;
  LONGLONG High;
};

// The FXSAVE image, as both the x64 context and Linux's fpregs hold it.
struct alignas(16) XMM_SAVE_AREA32 {
  WORD ControlWord;
  WORD StatusWord;
  BYTE TagWord;
  BYTE Reserved1;
  WORD ErrorOpcode;
  DWORD ErrorOffset;
  WORD ErrorSelector;
  WORD Reserved2;
  DWORD DataOffset;
  WORD DataSelector;
  WORD Reserved3;
  DWORD MxCsr;
  DWORD MxCsr_Mask;
  M128A FloatRegisters[8];
  M128A XmmRegisters[16];
  BYTE Reserved4[96];
};
static_assert(sizeof(XMM_SAVE_AREA32) == 512);

constexpr DWORD CONTEXT_AMD64 = 0x00100000;
constexpr DWORD CONTEXT_AMD64_CONTROL = CONTEXT_AMD64 | 0x1;
constexpr DWORD CONTEXT_AMD64_INTEGER = CONTEXT_AMD64 | 0x2;
constexpr DWORD CONTEXT_AMD64_SEGMENTS = CONTEXT_AMD64 | 0x4;
constexpr DWORD CONTEXT_AMD64_FLOATING_POINT = CONTEXT_AMD64 | 0x8;
constexpr DWORD CONTEXT_AMD64_DEBUG_REGISTERS = CONTEXT_AMD64 | 0x10;

// The x64 processor context, field for field in the Windows layout.
struct alignas(16) AMD64_CONTEXT {
  DWORD64 P1Home, P2Home, P3Home, P4Home, P5Home, P6Home;
  DWORD ContextFlags;
  DWORD MxCsr;
  WORD SegCs, SegDs, SegEs, SegFs, SegGs, SegSs;
  DWORD EFlags;
  DWORD64 Dr0, Dr1, Dr2, Dr3, Dr6, Dr7;
  DWORD64 Rax, Rcx, Rdx, Rbx, Rsp, Rbp, Rsi, Rdi;
  DWORD64 R8, R9, R10, R11, R12, R13, R14, R15;
  DWORD64 Rip;
  XMM_SAVE_AREA32 FltSave;
  M128A VectorRegister[26];
  DWORD64 VectorControl;
  DWORD64 DebugControl;
  DWORD64 LastBranchToRip;
  DWORD64 LastBranchFromRip;
  DWORD64 LastExceptionToRip;
  DWORD64 LastExceptionFromRip;
};
static_assert(sizeof(AMD64_CONTEXT) == 1232);

constexpr DWORD CONTEXT_ARM64 = 0x00400000;
constexpr DWORD CONTEXT_ARM64_CONTROL = CONTEXT_ARM64 | 0x1;
constexpr DWORD CONTEXT_ARM64_INTEGER = CONTEXT_ARM64 | 0x2;
constexpr DWORD CONTEXT_ARM64_FLOATING_POINT = CONTEXT_ARM64 | 0x4;
constexpr DWORD CONTEXT_ARM64_DEBUG = CONTEXT_ARM64 | 0x8;

// The arm64 processor context in the Windows layout. X[29] is the frame
// pointer, X[30] the link register.
struct alignas(16) ARM64_NT_CONTEXT {
  DWORD ContextFlags;
  DWORD Cpsr;
  DWORD64 X[31];
  DWORD64 Sp;
  DWORD64 Pc;
  M128A V[32];
  DWORD Fpcr;
  DWORD Fpsr;
  DWORD Bcr[8];
  DWORD64 Bvr[8];
  DWORD Wcr[2];
  DWORD64 Wvr[2];
};
static_assert(sizeof(ARM64_NT_CONTEXT) == 912);

#if defined(__x86_64__)
using CONTEXT = AMD64_CONTEXT;
constexpr WORD IMAGE_FILE_MACHINE_NATIVE = 0x8664;
#elif defined(__aarch64__)
using CONTEXT = ARM64_NT_CONTEXT;
constexpr WORD IMAGE_FILE_MACHINE_NATIVE = 0xAA64;
#else
#error "structured exceptions are built for x86_64 and arm64 only"
#endif

struct EXCEPTION_POINTERS {
  EXCEPTION_RECORD *ExceptionRecord;
  CONTEXT *ContextRecord;
};

// Program counter and stack pointer of a context, whatever the machine.
ULONG_PTR ContextPc(const CONTEXT &context);
ULONG_PTR ContextSp(const CONTEXT &context);

// Fills a context from a signal's ucontext_t.
void ContextFromUcontext(const void *ucontext, CONTEXT *context);

// Stores the caller's registers: program counter = the return address,
// stack pointer = as after the return.
extern "C" void OratelCaptureRegisters(CONTEXT *context);

// The calling thread's context at the point of the call. Inlined, so that
// the context is the caller's own frame, which stays alive after the call.
__attribute__((always_inline)) inline void RtlCaptureContext(CONTEXT *context) {
  __builtin_memset(static_cast<void *>(context), 0, sizeof *context);
  OratelCaptureRegisters(context);
}

using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS *pointers);

// Installs the process's top-level filter and returns the previous one.
// EXECUTE_HANDLER from it ends the process with 255; CONTINUE_SEARCH leaves
// the exception to the default action: for a fault, what the signal did
// before the handlers were installed; for a raise, a message and 255.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// Raises an exception on the calling thread: the guards, then the top-level
// filter. When nothing handles it, the process ends with a message and 255.
[[noreturn]] void RaiseException(DWORD code, DWORD flags, DWORD argumentCount, const ULONG_PTR *arguments);

// Sees raised exceptions (not faults) before the guards and filters; for
// tests that catch what the code raises. It must not return for a
// non-continuable exception. Returns the previous one (null: none).
using ExceptionDispatcher = void (*)(const EXCEPTION_RECORD &record);
ExceptionDispatcher SetExceptionDispatcher(ExceptionDispatcher dispatcher);

// Start-up: installs the fault handlers (once per process) and the calling
// thread's alternate signal stack. Returns FALSE when a handler or the stack
// could not be set up (the last error says why).
BOOL InstallStructuredExceptionHandling();

// Gives the calling thread its alternate signal stack and records its stack
// bounds for telling a stack overflow from other faults. Every thread start
// routine calls it first; the stack goes away when the thread ends.
BOOL InstallThreadSignalStack();

// A `__try` scope of the calling thread: while it lives, exceptions on the
// thread go to its filter first. CONTINUE_SEARCH passes them to the next
// scope out; EXECUTE_HANDLER ends the process with 255, since there is no
// handler body to resume in (see TryGuarded for one that has). An exception
// inside a filter goes only to the scopes opened inside that filter; when
// none takes it, the process ends at once.
class ExceptionGuard {
 public:
  explicit ExceptionGuard(LPTOP_LEVEL_EXCEPTION_FILTER filter);
  ~ExceptionGuard();
  ExceptionGuard(const ExceptionGuard &) = delete;
  ExceptionGuard &operator=(const ExceptionGuard &) = delete;

  // Inner to outer, for the dispatch.
  LPTOP_LEVEL_EXCEPTION_FILTER filter() const { return filter_; }
  ExceptionGuard *outer() const { return outer_; }
  void *resume() const { return resume_; }
  // How many dispatches were running on the thread when the scope opened.
  int depth() const { return depth_; }

 private:
  friend BOOL TryGuarded(void (*)(void *), void *, LPTOP_LEVEL_EXCEPTION_FILTER, EXCEPTION_RECORD *);
  LPTOP_LEVEL_EXCEPTION_FILTER filter_;
  ExceptionGuard *outer_;
  void *resume_ = nullptr;  // TryGuarded's jump buffer
  int depth_;
};

// Runs body(arg) in a `__try` scope with the given filter. When the filter
// answers EXECUTE_HANDLER the body is abandoned at the fault (destructors of
// its locals do not run, so keep the body to plain reads and calls), the
// record is copied to *caught (when not null) and the result is FALSE.
// TRUE when the body ran to its end.
BOOL TryGuarded(void (*body)(void *), void *arg, LPTOP_LEVEL_EXCEPTION_FILTER filter,
                EXCEPTION_RECORD *caught);

// Marks the calling thread as one whose unguarded fault ends the process at
// once, without the top-level filter: the crash handler thread, which has
// nobody left to report to and must not wait on the crash it serves.
void SetThreadEndsProcessOnFault(bool ends);

// True while the calling thread is inside the signal handler of a fault
// (its filters must then keep to async-signal-safe work).
bool InFaultHandler();
