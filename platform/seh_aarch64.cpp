/*
 * Turns an arm64 signal frame into what the fault handler needs: the program counter, the kind of
 * access that failed and a full register context. The fault syndrome and the vector registers sit
 * in tagged records behind the general registers, so both the access test and the context copy
 * search for them with one shared walk. For raised exceptions there is no signal frame, and the
 * assembly routine at the end stores the live registers into the same context layout.
 */
#include "platform/seh_cpu.h"

#include <asm/sigcontext.h>

#include <cstddef>
#include <cstring>

namespace {

// The record of the given kind among those the kernel put after the
// registers of a signal frame; null when there is none.
const void *FindRecord(const mcontext_t &m, uint32_t magic) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(m.__reserved);
  const unsigned char *end = p + sizeof m.__reserved;
  while (p + sizeof(_aarch64_ctx) <= end) {
    const auto *head = reinterpret_cast<const _aarch64_ctx *>(p);
    // A zero magic ends the list; a zero size must also stop the walk, as p would never advance.
    if (head->magic == 0 || head->size == 0) break;
    if (head->magic == magic) return p;
    p += head->size;
  }
  return nullptr;
}

}  // namespace

FaultAccess AccessOf(const ucontext_t *uc, const siginfo_t *info) {
  ULONG_PTR kind = EXCEPTION_READ_FAULT;
  if (const auto *e = static_cast<const esr_context *>(FindRecord(uc->uc_mcontext, ESR_MAGIC))) {
    const uint64_t esr = e->esr;
    // The exception class is bits 26 to 31: 0x20 and 0x21 are instruction aborts, 0x24 and 0x25
    // data aborts. Bit 6 marks a write, but cache maintenance (bit 8) sets it too and so stays a
    // read. For example, 0x92000046 gives class 0x24 with bit 6 set and bit 8 clear: a write.
    const unsigned ec = static_cast<unsigned>(esr >> 26) & 0x3F;
    if (ec == 0x20 || ec == 0x21)
      kind = EXCEPTION_EXECUTE_FAULT;
    else if ((ec == 0x24 || ec == 0x25) && (esr & (1u << 6)) && !(esr & (1u << 8)))
      kind = EXCEPTION_WRITE_FAULT;
  }
  // Also covers a frame without a syndrome record: a fault address equal to the program counter
  // means the fetch itself failed.
  if (kind == EXCEPTION_READ_FAULT && info->si_addr &&
      reinterpret_cast<uintptr_t>(info->si_addr) == uc->uc_mcontext.pc)
    kind = EXCEPTION_EXECUTE_FAULT;
  return {kind, true};
}

ULONG_PTR PcOf(const ucontext_t *uc) { return uc->uc_mcontext.pc; }

void ContextFromUcontext(const void *ucontext, CONTEXT *c) {
  const auto *uc = static_cast<const ucontext_t *>(ucontext);
  const mcontext_t &m = uc->uc_mcontext;
  std::memset(static_cast<void *>(c), 0, sizeof *c);
  c->ContextFlags = CONTEXT_ARM64_CONTROL | CONTEXT_ARM64_INTEGER;
  for (int i = 0; i < 31; ++i) c->X[i] = m.regs[i];
  c->Sp = m.sp;
  c->Pc = m.pc;
  c->Cpsr = static_cast<DWORD>(m.pstate);
  // Without this record the floating-point flag stays clear and the vector fields stay zero.
  if (const auto *fp = static_cast<const fpsimd_context *>(FindRecord(m, FPSIMD_MAGIC))) {
    c->ContextFlags |= CONTEXT_ARM64_FLOATING_POINT;
    c->Fpsr = fp->fpsr;
    c->Fpcr = fp->fpcr;
    std::memcpy(c->V, fp->vregs, sizeof c->V);
  }
}

ULONG_PTR ContextPc(const CONTEXT &c) { return c.Pc; }
ULONG_PTR ContextSp(const CONTEXT &c) { return c.Sp; }

// The assembly below stores by number, so moving a field must fail the build here. X[30], for
// instance, lies at 0x8 + 30 * 8 = 0xF8.
static_assert(offsetof(ARM64_NT_CONTEXT, X) == 0x8 && offsetof(ARM64_NT_CONTEXT, Sp) == 0x100);
static_assert(offsetof(ARM64_NT_CONTEXT, Pc) == 0x108 && offsetof(ARM64_NT_CONTEXT, V) == 0x110);
static_assert(offsetof(ARM64_NT_CONTEXT, Fpcr) == 0x310 && offsetof(ARM64_NT_CONTEXT, Fpsr) == 0x314);

// x0 = the context. The offsets are those asserted above.
__asm__(R"(
  .text
  .globl OratelCaptureRegisters
  .type OratelCaptureRegisters, %function
OratelCaptureRegisters:
  .cfi_startproc
  stp x0, x1, [x0, #0x8]
  stp x2, x3, [x0, #0x18]
  stp x4, x5, [x0, #0x28]
  stp x6, x7, [x0, #0x38]
  stp x8, x9, [x0, #0x48]
  stp x10, x11, [x0, #0x58]
  stp x12, x13, [x0, #0x68]
  stp x14, x15, [x0, #0x78]
  stp x16, x17, [x0, #0x88]
  stp x18, x19, [x0, #0x98]
  stp x20, x21, [x0, #0xA8]
  stp x22, x23, [x0, #0xB8]
  stp x24, x25, [x0, #0xC8]
  stp x26, x27, [x0, #0xD8]
  stp x28, x29, [x0, #0xE8]
  str x30, [x0, #0xF8]
  mov x1, sp
  str x1, [x0, #0x100]
  str x30, [x0, #0x108]
  mrs x1, nzcv
  str w1, [x0, #0x4]
  add x1, x0, #0x110
  stp q0, q1, [x1, #0]
  stp q2, q3, [x1, #32]
  stp q4, q5, [x1, #64]
  stp q6, q7, [x1, #96]
  stp q8, q9, [x1, #128]
  stp q10, q11, [x1, #160]
  stp q12, q13, [x1, #192]
  stp q14, q15, [x1, #224]
  stp q16, q17, [x1, #256]
  stp q18, q19, [x1, #288]
  stp q20, q21, [x1, #320]
  stp q22, q23, [x1, #352]
  stp q24, q25, [x1, #384]
  stp q26, q27, [x1, #416]
  stp q28, q29, [x1, #448]
  stp q30, q31, [x1, #480]
  mrs x1, fpcr
  str w1, [x0, #0x310]
  mrs x1, fpsr
  str w1, [x0, #0x314]
  mov w1, #0x7
  movk w1, #0x40, lsl #16
  str w1, [x0]
  ret
  .cfi_endproc
  .size OratelCaptureRegisters, .-OratelCaptureRegisters
)");
