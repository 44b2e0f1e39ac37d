#include "platform/seh.h"

#include "platform/seh_cpu.h"

#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_topFilter{nullptr};
std::atomic<ExceptionDispatcher> g_dispatcher{nullptr};

// Everything the signal handler reads per thread is plain thread-local data
// that the thread has touched before (guards, stack bounds), so no lazy TLS
// allocation happens inside the handler.
thread_local ExceptionGuard *t_innermost = nullptr;
thread_local int t_dispatchDepth = 0;
thread_local bool t_faultHandler = false;
thread_local bool t_endsProcessOnFault = false;

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[NSIG];
std::once_flag g_installOnce;
bool g_installed = false;
int g_installErrno = 0;

// TryGuarded's landing place.
struct Resume {
  sigjmp_buf jump;
  EXCEPTION_RECORD record;
};

// --- async-signal-safe messages ---------------------------------------------

void PutText(char *buf, size_t &n, size_t cap, const char *s) {
  while (*s && n < cap) buf[n++] = *s++;
}

void PutHex(char *buf, size_t &n, size_t cap, uint64_t v, int digits) {
  PutText(buf, n, cap, "0x");
  for (int i = digits - 1; i >= 0; --i)
    if (n < cap) buf[n++] = "0123456789ABCDEF"[(v >> (i * 4)) & 0xF];
}

void SayUnhandled(const char *what, const EXCEPTION_RECORD &r) {
  char buf[160];
  size_t n = 0;
  PutText(buf, n, sizeof buf, what);
  PutText(buf, n, sizeof buf, " exception ");
  PutHex(buf, n, sizeof buf, r.ExceptionCode, 8);
  PutText(buf, n, sizeof buf, " at ");
  PutHex(buf, n, sizeof buf, reinterpret_cast<uintptr_t>(r.ExceptionAddress), 16);
  PutText(buf, n, sizeof buf, "\n");
  ssize_t ignored = write(STDERR_FILENO, buf, n);
  (void)ignored;
}

[[noreturn]] void EndProcess(const char *what, const EXCEPTION_RECORD &r) {
  SayUnhandled(what, r);
  _exit(255);
}

// --- stack bounds and alternate stacks ----------------------------------------

// Plain data, so that reading it in the handler runs no thread-local set-up.
struct ThreadStack {
  uintptr_t low;  // lowest usable address of the thread's stack
  uintptr_t gap;  // how far below `low` a fault still counts as overflow
  void *alt;      // the mapping of the alternate stack, guard page first
  size_t altBytes;
};
thread_local ThreadStack t_stack{};

// Takes the alternate stack down when the thread ends.
struct AltStackOwner {
  bool armed = false;
  ~AltStackOwner() {
    if (!armed || !t_stack.alt) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    munmap(t_stack.alt, t_stack.altBytes);
    t_stack.alt = nullptr;
  }
};
thread_local AltStackOwner t_altOwner;

size_t PageSize() {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

bool IsStackOverflow(uintptr_t address) {
  const ThreadStack &s = t_stack;
  return s.low != 0 && address < s.low && address >= s.low - s.gap;
}

// --- records from signals -------------------------------------------------------

void RecordFromSignal(int sig, const siginfo_t *info, const ucontext_t *uc, EXCEPTION_RECORD *r) {
  *r = EXCEPTION_RECORD{};
  r->ExceptionAddress = reinterpret_cast<void *>(PcOf(uc));
  const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
  auto access = [&](DWORD code) {
    const FaultAccess a = AccessOf(uc, info);
    r->ExceptionCode = code;
    r->NumberParameters = 2;
    r->ExceptionInformation[0] = a.kind;
    r->ExceptionInformation[1] = a.addressKnown ? address : ~ULONG_PTR{0};
  };
  switch (sig) {
    case SIGSEGV: access(IsStackOverflow(address) ? STATUS_STACK_OVERFLOW : STATUS_ACCESS_VIOLATION); break;
    case SIGBUS:
      if (info->si_code == BUS_ADRALN) {
        r->ExceptionCode = 0x80000002u;  // STATUS_DATATYPE_MISALIGNMENT
      } else {
        access(STATUS_IN_PAGE_ERROR);
      }
      break;
    case SIGFPE:
      switch (info->si_code) {
        case FPE_INTDIV: r->ExceptionCode = STATUS_INTEGER_DIVIDE_BY_ZERO; break;
        case FPE_INTOVF: r->ExceptionCode = STATUS_INTEGER_OVERFLOW; break;
        case FPE_FLTDIV: r->ExceptionCode = STATUS_FLOAT_DIVIDE_BY_ZERO; break;
        case FPE_FLTOVF: r->ExceptionCode = STATUS_FLOAT_OVERFLOW; break;
        case FPE_FLTUND: r->ExceptionCode = STATUS_FLOAT_UNDERFLOW; break;
        case FPE_FLTRES: r->ExceptionCode = STATUS_FLOAT_INEXACT_RESULT; break;
        default: r->ExceptionCode = STATUS_FLOAT_INVALID_OPERATION; break;
      }
      break;
    case SIGILL:
      r->ExceptionCode = (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG)
                             ? 0xC0000096u  // STATUS_PRIVILEGED_INSTRUCTION
                             : STATUS_ILLEGAL_INSTRUCTION;
      break;
    default:  // SIGABRT
      r->ExceptionCode = STATUS_STACK_BUFFER_OVERRUN;
      r->ExceptionFlags = EXCEPTION_NONCONTINUABLE;
      r->NumberParameters = 1;
      r->ExceptionInformation[0] = FAST_FAIL_FATAL_APP_EXIT;
      break;
  }
}

// --- the filter chain -------------------------------------------------------------

// Runs the guards, inner to outer, then the top-level filter. EXECUTE_HANDLER
// sets *resume to the chosen guard's landing place (null: none). While a
// filter runs (nested), only the scopes it opened itself are asked.
LONG RunFilters(EXCEPTION_POINTERS *p, Resume **resume, int depth) {
  *resume = nullptr;
  for (ExceptionGuard *g = t_innermost; g && g->depth() >= depth; g = g->outer()) {
    if (g->filter()(p) == EXCEPTION_EXECUTE_HANDLER) {
      *resume = static_cast<Resume *>(g->resume());
      if (*resume) (*resume)->record = *p->ExceptionRecord;
      return EXCEPTION_EXECUTE_HANDLER;
    }
  }
  if (depth > 0) EndProcess("nested", *p->ExceptionRecord);
  if (t_endsProcessOnFault) EndProcess("crash handler thread:", *p->ExceptionRecord);
  if (LPTOP_LEVEL_EXCEPTION_FILTER f = g_topFilter.load())
    if (f(p) == EXCEPTION_EXECUTE_HANDLER) return EXCEPTION_EXECUTE_HANDLER;
  return EXCEPTION_CONTINUE_SEARCH;
}

// Hands the exception to the filters; returns only when nothing handled it.
void Dispatch(EXCEPTION_POINTERS *p) {
  const int depth = t_dispatchDepth;
  if (depth > 0 && (!t_innermost || t_innermost->depth() < depth)) EndProcess("nested", *p->ExceptionRecord);
  t_dispatchDepth = depth + 1;
  Resume *resume = nullptr;
  const LONG verdict = RunFilters(p, &resume, depth);
  t_dispatchDepth = depth;
  if (verdict != EXCEPTION_EXECUTE_HANDLER) return;
  if (resume) siglongjmp(resume->jump, 1);
  // Handled with no body to resume in: the thread cannot go on past it.
  _exit(255);
}

// Puts back what the signal did before us and lets it act.
void DefaultAction(int sig, const siginfo_t *info) {
  struct sigaction previous = g_previous[sig];
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) previous.sa_handler = SIG_DFL;
  sigaction(sig, &previous, nullptr);
  // A real fault happens again when the handler returns; a sent signal (abort,
  // kill) must be sent again.
  if (info->si_code <= 0) raise(sig);
}

void OnFaultSignal(int sig, siginfo_t *info, void *ucontextPointer) {
  const int savedErrno = errno;
  const auto *uc = static_cast<const ucontext_t *>(ucontextPointer);
  EXCEPTION_RECORD record;
  RecordFromSignal(sig, info, uc, &record);
  CONTEXT context;
  ContextFromUcontext(uc, &context);
  EXCEPTION_POINTERS pointers{&record, &context};
  const bool wasInHandler = t_faultHandler;
  t_faultHandler = true;
  Dispatch(&pointers);
  t_faultHandler = wasInHandler;
  DefaultAction(sig, info);
  errno = savedErrno;
}

}  // namespace

// --- raising ----------------------------------------------------------------------------

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  return g_topFilter.exchange(filter);
}

ExceptionDispatcher SetExceptionDispatcher(ExceptionDispatcher dispatcher) {
  return g_dispatcher.exchange(dispatcher);
}

void RaiseException(DWORD code, DWORD flags, DWORD argumentCount, const ULONG_PTR *arguments) {
  EXCEPTION_RECORD record{};
  record.ExceptionCode = code;
  record.ExceptionFlags = flags & EXCEPTION_NONCONTINUABLE;
  record.ExceptionAddress = __builtin_return_address(0);
  if (argumentCount > EXCEPTION_MAXIMUM_PARAMETERS) argumentCount = EXCEPTION_MAXIMUM_PARAMETERS;
  record.NumberParameters = arguments ? argumentCount : 0;
  for (DWORD i = 0; i < record.NumberParameters; ++i) record.ExceptionInformation[i] = arguments[i];
  if (ExceptionDispatcher d = g_dispatcher.load()) d(record);
  CONTEXT context;
  RtlCaptureContext(&context);
  EXCEPTION_POINTERS pointers{&record, &context};
  Dispatch(&pointers);
  // No handler took it: the process cannot go on.
  std::fprintf(stderr, "unhandled exception 0x%08X at %p\n", static_cast<unsigned>(code),
               record.ExceptionAddress);
  std::fflush(stderr);
  _exit(255);
}

// --- guards ---------------------------------------------------------------------------------

ExceptionGuard::ExceptionGuard(LPTOP_LEVEL_EXCEPTION_FILTER filter)
    : filter_(filter), outer_(t_innermost), depth_(t_dispatchDepth) {
  t_innermost = this;
}

ExceptionGuard::~ExceptionGuard() { t_innermost = outer_; }

BOOL TryGuarded(void (*body)(void *), void *arg, LPTOP_LEVEL_EXCEPTION_FILTER filter,
                EXCEPTION_RECORD *caught) {
  Resume resume;
  ExceptionGuard guard(filter);
  guard.resume_ = &resume;
  // What the landing must put back: the scopes that were open here.
  ExceptionGuard *const self = &guard;
  const int depth = t_dispatchDepth;
  const bool inHandler = t_faultHandler;
  if (sigsetjmp(resume.jump, 1) != 0) {
    t_innermost = self;
    t_dispatchDepth = depth;
    t_faultHandler = inHandler;
    if (caught) *caught = resume.record;
    return FALSE;
  }
  body(arg);
  return TRUE;
}

bool InFaultHandler() { return t_faultHandler; }

void SetThreadEndsProcessOnFault(bool ends) { t_endsProcessOnFault = ends; }

// --- installation ---------------------------------------------------------------------------

BOOL InstallThreadSignalStack() {
  ThreadStack &s = t_stack;
  // Touch the other thread-local data the handler reads.
  (void)t_innermost;
  t_dispatchDepth = 0;
  t_faultHandler = false;
  if (s.alt) return TRUE;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void *address = nullptr;
    size_t bytes = 0, guard = 0;
    if (pthread_attr_getstack(&attr, &address, &bytes) == 0) {
      s.low = reinterpret_cast<uintptr_t>(address);
      pthread_attr_getguardsize(&attr, &guard);
      // The main thread's stack grows on demand and the kernel keeps a gap
      // below it; a thread's guard page may be skipped by a large frame.
      const size_t gap = size_t{1} << 20;
      s.gap = guard > gap ? guard : gap;
      if (s.gap > s.low) s.gap = s.low;
    }
    pthread_attr_destroy(&attr);
  }
  const size_t page = PageSize();
  long minimum = sysconf(_SC_SIGSTKSZ);
  size_t usable = 64 * 1024;
  if (minimum > 0 && static_cast<size_t>(minimum) * 4 > usable) usable = static_cast<size_t>(minimum) * 4;
  usable = (usable + page - 1) / page * page;
  const size_t total = usable + page;
  void *mapping =
      mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (mapping == MAP_FAILED) {
    SetLastErrorFromErrno(errno);
    return FALSE;
  }
  // A guard page under the signal stack, so that an overflow there faults
  // instead of writing over whatever lies below.
  mprotect(mapping, page, PROT_NONE);
  stack_t st{};
  st.ss_sp = static_cast<char *>(mapping) + page;
  st.ss_size = usable;
  if (sigaltstack(&st, nullptr) != 0) {
    const int err = errno;
    munmap(mapping, total);
    SetLastErrorFromErrno(err);
    return FALSE;
  }
  s.alt = mapping;
  s.altBytes = total;
  t_altOwner.armed = true;
  return TRUE;
}

BOOL InstallStructuredExceptionHandling() {
  std::call_once(g_installOnce, [] {
    struct sigaction action {};
    action.sa_sigaction = OnFaultSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int sig : kFaultSignals) {
      if (sigaction(sig, &action, &g_previous[sig]) != 0) {
        g_installErrno = errno;
        return;
      }
    }
    g_installed = true;
  });
  if (!g_installed) {
    SetLastErrorFromErrno(g_installErrno ? g_installErrno : EINVAL);
    return FALSE;
  }
  return InstallThreadSignalStack();
}
