/*
 * Turns the signal frame of an interrupted thread into the Windows-style records that the
 * exception layer works with. The page-fault error code yields the kind of access, and the saved
 * general registers fill a CONTEXT, from which the program counter and stack pointer are read
 * back. The assembly routine fills the same structure for a running caller: it stores rax before
 * using it as scratch, and records the return address as Rip and the stack pointer as it stands
 * after the return. Both ways rely on one layout, which the assertions pin.
 */
#include "platform/seh_cpu.h"

#include <cstddef>
#include <cstring>

// The processor's page-fault error code says what was attempted: bit 0x10 is an instruction fetch,
// bit 0x2 a write. So 0x14 gives execute, 0x6 write and 0x4 read. For another trap those bits mean
// something else, so the kind stays at read.
FaultAccess AccessOf(const ucontext_t *uc, const siginfo_t *) {
  const greg_t *g = uc->uc_mcontext.gregs;
  const uint64_t err = static_cast<uint64_t>(g[REG_ERR]);
  const bool pageFault = g[REG_TRAPNO] == 14;
  ULONG_PTR kind = EXCEPTION_READ_FAULT;
  if (pageFault && (err & 0x10))
    kind = EXCEPTION_EXECUTE_FAULT;
  else if (pageFault && (err & 0x2))
    kind = EXCEPTION_WRITE_FAULT;
  // A general protection fault (a non-canonical address) tells no address.
  return {kind, pageFault};
}

ULONG_PTR PcOf(const ucontext_t *uc) { return static_cast<ULONG_PTR>(uc->uc_mcontext.gregs[REG_RIP]); }

void ContextFromUcontext(const void *ucontext, CONTEXT *c) {
  const auto *uc = static_cast<const ucontext_t *>(ucontext);
  const greg_t *g = uc->uc_mcontext.gregs;
  // Fields that the signal frame does not supply read as zero; ContextFlags names the groups that
  // are really filled.
  std::memset(static_cast<void *>(c), 0, sizeof *c);
  c->ContextFlags = CONTEXT_AMD64_CONTROL | CONTEXT_AMD64_INTEGER | CONTEXT_AMD64_SEGMENTS;
  auto u = [](greg_t v) { return static_cast<DWORD64>(v); };
  c->Rax = u(g[REG_RAX]);
  c->Rcx = u(g[REG_RCX]);
  c->Rdx = u(g[REG_RDX]);
  c->Rbx = u(g[REG_RBX]);
  c->Rsp = u(g[REG_RSP]);
  c->Rbp = u(g[REG_RBP]);
  c->Rsi = u(g[REG_RSI]);
  c->Rdi = u(g[REG_RDI]);
  c->R8 = u(g[REG_R8]);
  c->R9 = u(g[REG_R9]);
  c->R10 = u(g[REG_R10]);
  c->R11 = u(g[REG_R11]);
  c->R12 = u(g[REG_R12]);
  c->R13 = u(g[REG_R13]);
  c->R14 = u(g[REG_R14]);
  c->R15 = u(g[REG_R15]);
  c->Rip = u(g[REG_RIP]);
  c->EFlags = static_cast<DWORD>(g[REG_EFL]);
  // cs, gs, fs and (on newer kernels) ss of the interrupted code; ds and es
  // are not saved, and are the same in every user thread.
  uint16_t ds, es, ss;
  __asm__ volatile("mov %%ds, %0" : "=r"(ds));
  __asm__ volatile("mov %%es, %0" : "=r"(es));
  __asm__ volatile("mov %%ss, %0" : "=r"(ss));
  // Four 16-bit selectors share this word, cs lowest: 0x002B000000000033 gives cs 0x33 and ss
  // 0x2B. A zero top word falls back on the ss read just now.
  const uint64_t csgsfs = static_cast<uint64_t>(g[REG_CSGSFS]);
  c->SegCs = static_cast<WORD>(csgsfs);
  c->SegGs = static_cast<WORD>(csgsfs >> 16);
  c->SegFs = static_cast<WORD>(csgsfs >> 32);
  c->SegSs = (csgsfs >> 48) ? static_cast<WORD>(csgsfs >> 48) : ss;
  c->SegDs = ds;
  c->SegEs = es;
  // The signal frame's fpregs are the FXSAVE image.
  if (uc->uc_mcontext.fpregs) {
    std::memcpy(&c->FltSave, uc->uc_mcontext.fpregs, sizeof c->FltSave);
    c->MxCsr = c->FltSave.MxCsr;
    // Set only here, so a frame without floating-point state does not claim any.
    c->ContextFlags |= CONTEXT_AMD64_FLOATING_POINT;
  }
}

ULONG_PTR ContextPc(const CONTEXT &c) { return c.Rip; }
ULONG_PTR ContextSp(const CONTEXT &c) { return c.Rsp; }

// The assembly below writes to these offsets as bare numbers, so a changed field must stop the
// build here instead of corrupting captured contexts.
static_assert(offsetof(AMD64_CONTEXT, ContextFlags) == 0x30 && offsetof(AMD64_CONTEXT, MxCsr) == 0x34);
static_assert(offsetof(AMD64_CONTEXT, SegCs) == 0x38 && offsetof(AMD64_CONTEXT, EFlags) == 0x44);
static_assert(offsetof(AMD64_CONTEXT, Rax) == 0x78 && offsetof(AMD64_CONTEXT, Rsp) == 0x98);
static_assert(offsetof(AMD64_CONTEXT, R15) == 0xF0 && offsetof(AMD64_CONTEXT, Rip) == 0xF8);
// fxsave64 needs a 16-byte aligned target, so a context passed to the capture routine must itself
// be 16-byte aligned.
static_assert(offsetof(AMD64_CONTEXT, FltSave) == 0x100);

// rdi = the context. The offsets are those asserted above.
__asm__(R"(
  .text
  .globl OratelCaptureRegisters
  .type OratelCaptureRegisters, @function
OratelCaptureRegisters:
  .cfi_startproc
  endbr64
  movq %rax, 0x78(%rdi)
  movq %rcx, 0x80(%rdi)
  movq %rdx, 0x88(%rdi)
  movq %rbx, 0x90(%rdi)
  movq %rbp, 0xA0(%rdi)
  movq %rsi, 0xA8(%rdi)
  movq %rdi, 0xB0(%rdi)
  movq %r8, 0xB8(%rdi)
  movq %r9, 0xC0(%rdi)
  movq %r10, 0xC8(%rdi)
  movq %r11, 0xD0(%rdi)
  movq %r12, 0xD8(%rdi)
  movq %r13, 0xE0(%rdi)
  movq %r14, 0xE8(%rdi)
  movq %r15, 0xF0(%rdi)
  leaq 8(%rsp), %rax
  movq %rax, 0x98(%rdi)
  movq (%rsp), %rax
  movq %rax, 0xF8(%rdi)
  pushfq
  popq %rax
  movl %eax, 0x44(%rdi)
  movw %cs, 0x38(%rdi)
  movw %ds, 0x3A(%rdi)
  movw %es, 0x3C(%rdi)
  movw %fs, 0x3E(%rdi)
  movw %gs, 0x40(%rdi)
  movw %ss, 0x42(%rdi)
  fxsave64 0x100(%rdi)
  stmxcsr 0x34(%rdi)
  movl $0x10000F, 0x30(%rdi)
  ret
  .cfi_endproc
  .size OratelCaptureRegisters, .-OratelCaptureRegisters
)");
