/*
 * Answers questions about the process's own address space for crash reports. Module and segment
 * lookups go through dl_iterate_phdr: the caller packs its question into a small struct, the
 * callback receives it as a void pointer and leaves the answer there. Memory is copied by system
 * calls, which report a bad page instead of faulting. The stack walk gives libunwind the registers
 * of a saved context and runs under TryGuarded, with its progress kept outside the guarded body so
 * that frames found before a fault are still returned.
 */
#include "platform/dbghelp.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// Read once at load, so that the safe read asks nothing inside a handler.
const SIZE_T g_pageSize = static_cast<SIZE_T>(sysconf(_SC_PAGESIZE));

// The static initialiser does the readlink on the first call; later calls return the same buffer.
// readlink writes no terminator, so one byte is held back for it. On failure the path is empty.
const char *ProgramPath() {
  static char path[PATH_MAX] = {};
  static const bool read = [] {
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    path[n > 0 ? n : 0] = '\0';
    return true;
  }();
  (void)read;
  return path;
}

struct ModuleWalk {
  BOOL (*callback)(const LOADED_MODULE &, void *);
  void *context;
  // True until one entry has been seen; only that entry, the program itself, may take its path
  // from ProgramPath when the loader gives no name.
  bool first;
  bool stopped;
};

int EachModule(dl_phdr_info *info, size_t, void *data) {
  auto *walk = static_cast<ModuleWalk *>(data);
  // Starts as an inverted range, so that an entry without PT_LOAD segments ends with high <= low
  // and is skipped.
  uintptr_t low = UINTPTR_MAX, high = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr) &ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
    if (start < low) low = start;
    if (start + ph.p_memsz > high) high = start + ph.p_memsz;
  }
  // Cleared before the early return, so that a skipped first entry cannot pass the program's path
  // on to the next module.
  const bool first = walk->first;
  walk->first = false;
  if (high <= low) return 0;
  // Mappings begin on a page boundary: with 4096-byte pages 0x401234 becomes 0x401000. Size is
  // counted from this rounded base.
  low &= ~(uintptr_t{g_pageSize} - 1);
  LOADED_MODULE m;
  m.Base = low;
  m.Size = high - low;
  m.Path = info->dlpi_name && info->dlpi_name[0] ? info->dlpi_name : (first ? ProgramPath() : "");
  if (!walk->callback(m, walk->context)) {
    walk->stopped = true;
    return 1;
  }
  return 0;
}

struct SegmentQuery {
  uintptr_t address;
  bool executableOnly;
  bool found;
};

int FindSegment(dl_phdr_info *info, size_t, void *data) {
  auto *q = static_cast<SegmentQuery *>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr) &ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || (q->executableOnly && !(ph.p_flags & PF_X))) continue;
    const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
    // The subtraction avoids an overflow in start + p_memsz. The end is exclusive: with start
    // 0x1000 and size 0x200, 0x11FF is inside and 0x1200 is not.
    if (q->address >= start && q->address - start < ph.p_memsz) {
      q->found = true;
      return 1;
    }
  }
  return 0;
}

struct ModuleQuery {
  ULONG_PTR address;
  ULONG_PTR base;
  SIZE_T size;
  char *path;
  SIZE_T pathSize;
  bool found;
};

BOOL MatchModule(const LOADED_MODULE &m, void *data) {
  auto *q = static_cast<ModuleQuery *>(data);
  // TRUE means go on to the next module. The range runs from the first to the last segment, so an
  // address in a gap between two segments matches here, though FindSegment would not find it.
  if (q->address < m.Base || q->address - m.Base >= m.Size) return TRUE;
  q->found = true;
  q->base = m.Base;
  q->size = m.Size;
  if (q->path && q->pathSize) {
    const size_t n = std::min(std::strlen(m.Path), q->pathSize - 1);
    std::memcpy(q->path, m.Path, n);
    q->path[n] = '\0';
  }
  return FALSE;
}

// Reads through a pipe: write() reports an unreadable source as EFAULT.
// For kernels or sandboxes that refuse process_vm_readv.
SIZE_T ReadThroughPipe(ULONG_PTR address, void *buffer, SIZE_T size) {
  int fds[2];
  // Non-blocking, so that a full or empty pipe gives an error here instead of hanging the crashing
  // process.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return 0;
  // A write that touches an unreadable page fails whole: go page by page.
  const SIZE_T page = g_pageSize;
  SIZE_T done = 0;
  while (done < size) {
    // Up to the end of the current page: with 4096-byte pages, 0x30 bytes at 0x1FF0 go as 0x10 and
    // then 0x20. If the second page is unreadable, the first 0x10 still count.
    SIZE_T chunk = page - (address + done) % page;
    if (chunk > size - done) chunk = size - done;
    const ssize_t w = write(fds[1], reinterpret_cast<const void *>(address + done), chunk);
    if (w <= 0) break;
    // Each chunk is read back before the next is written, so the pipe holds no more than one page.
    const ssize_t r = read(fds[0], static_cast<char *>(buffer) + done, static_cast<size_t>(w));
    if (r != w) break;
    done += static_cast<SIZE_T>(r);
  }
  close(fds[0]);
  close(fds[1]);
  return done;
}

struct Walk {
  const CONTEXT *context;
  STACK_FRAME *frames;
  DWORD max;
  // Read by StackWalkFromContext after a fault may have cut WalkBody short; volatile keeps the
  // count in memory and not just in a register.
  volatile DWORD count;
};

// A frame's return address and top are the pc and sp of its caller, so they are filled in when the
// next frame arrives. With max 2, the third call only completes frames[1] and raises count to 3,
// which StackWalkFromContext cuts back to 2.
void Record(Walk *w, unw_word_t pc, unw_word_t sp) {
  const DWORD n = w->count;
  if (n > 0 && n - 1 < w->max) {
    w->frames[n - 1].AddrReturn = pc;
    w->frames[n - 1].AddrFrame = sp;
  }
  if (n < w->max) w->frames[n] = STACK_FRAME{pc, 0, 0, sp};
  w->count = n + 1;
}

void WalkBody(void *data) {
  auto *w = static_cast<Walk *>(data);
  const CONTEXT &c = *w->context;
  unw_context_t uc;
  // The context is filled by hand because the walk must start at the saved registers, not at this
  // function's own.
  std::memset(&uc, 0, sizeof uc);
#if defined(__x86_64__)
  greg_t *g = uc.uc_mcontext.gregs;
  g[REG_RAX] = static_cast<greg_t>(c.Rax);
  g[REG_RCX] = static_cast<greg_t>(c.Rcx);
  g[REG_RDX] = static_cast<greg_t>(c.Rdx);
  g[REG_RBX] = static_cast<greg_t>(c.Rbx);
  g[REG_RSP] = static_cast<greg_t>(c.Rsp);
  g[REG_RBP] = static_cast<greg_t>(c.Rbp);
  g[REG_RSI] = static_cast<greg_t>(c.Rsi);
  g[REG_RDI] = static_cast<greg_t>(c.Rdi);
  g[REG_R8] = static_cast<greg_t>(c.R8);
  g[REG_R9] = static_cast<greg_t>(c.R9);
  g[REG_R10] = static_cast<greg_t>(c.R10);
  g[REG_R11] = static_cast<greg_t>(c.R11);
  g[REG_R12] = static_cast<greg_t>(c.R12);
  g[REG_R13] = static_cast<greg_t>(c.R13);
  g[REG_R14] = static_cast<greg_t>(c.R14);
  g[REG_R15] = static_cast<greg_t>(c.R15);
  g[REG_RIP] = static_cast<greg_t>(c.Rip);
#elif defined(__aarch64__)
  for (int i = 0; i < 31; ++i) uc.uc_mcontext.regs[i] = c.X[i];
  uc.uc_mcontext.sp = c.Sp;
  uc.uc_mcontext.pc = c.Pc;
  uc.uc_mcontext.pstate = c.Cpsr;
#endif
  unw_cursor_t cursor;
  // The context's PC is the faulting or current instruction itself, not a
  // return address: its unwind row is looked up as it is.
  if (unw_init_local2(&cursor, &uc, UNW_INIT_SIGNAL_FRAME) < 0) {
    // Without a cursor the walk still yields one frame, taken straight from the context.
    Record(w, ContextPc(c), ContextSp(c));
    return;
  }
  for (;;) {
    unw_word_t pc = 0, sp = 0;
    unw_get_reg(&cursor, UNW_REG_IP, &pc);
    unw_get_reg(&cursor, UNW_REG_SP, &sp);
    if (pc == 0) break;
    Record(w, pc, sp);
    // One step past the last frame kept, for its return address.
    if (w->count > w->max) break;
    if (unw_step(&cursor) <= 0) break;
  }
}

// Memory faults met while unwinding end the walk and keep the frames so far; any other exception
// is passed on to the outer handlers.
LONG StopWalkOnBadMemory(EXCEPTION_POINTERS *p) {
  switch (p->ExceptionRecord->ExceptionCode) {
    case STATUS_ACCESS_VIOLATION:
    case STATUS_IN_PAGE_ERROR:
    case STATUS_STACK_OVERFLOW: return EXCEPTION_EXECUTE_HANDLER;
    default: return EXCEPTION_CONTINUE_SEARCH;
  }
}

}  // namespace

void EnumerateLoadedModules(BOOL (*callback)(const LOADED_MODULE &, void *), void *context) {
  // Fills the static path beforehand, so that readlink does not run under the loader's lock.
  ProgramPath();
  ModuleWalk walk{callback, context, true, false};
  dl_iterate_phdr(EachModule, &walk);
}

BOOL ModuleFromAddress(ULONG_PTR address, ULONG_PTR *base, SIZE_T *size, char *path, SIZE_T pathSize) {
  ModuleQuery q{address, 0, 0, path, pathSize, false};
  EnumerateLoadedModules(MatchModule, &q);
  if (!q.found) return FALSE;
  if (base) *base = q.base;
  if (size) *size = q.size;
  return TRUE;
}

BOOL SymbolFromAddress(ULONG_PTR address, char *name, SIZE_T nameSize, ULONG_PTR *displacement) {
  Dl_info info;
  // dladdr can succeed with the module alone and leave the symbol fields null, which counts as not
  // found here.
  if (!dladdr(reinterpret_cast<void *>(address), &info) || !info.dli_sname || !info.dli_saddr) return FALSE;
  if (name && nameSize) {
    const size_t n = std::min(std::strlen(info.dli_sname), nameSize - 1);
    std::memcpy(name, info.dli_sname, n);
    name[n] = '\0';
  }
  if (displacement) *displacement = address - reinterpret_cast<ULONG_PTR>(info.dli_saddr);
  return TRUE;
}

BOOL IsBadCodePtr(ULONG_PTR address) {
  SegmentQuery q{address, true, false};
  dl_iterate_phdr(FindSegment, &q);
  return q.found ? FALSE : TRUE;
}

std::atomic<bool> g_forceFallback{false};

void ForceSafeReadFallback(bool force) { g_forceFallback = force; }

BOOL ReadMemorySafely(ULONG_PTR address, void *buffer, SIZE_T size, SIZE_T *copied) {
  SIZE_T done = 0;
  bool refused = g_forceFallback.load();
  while (!refused && done < size) {
    iovec local{static_cast<char *>(buffer) + done, size - done};
    iovec remote{reinterpret_cast<void *>(address + done), size - done};
    const ssize_t n = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    if (n > 0) {
      done += static_cast<SIZE_T>(n);
      // A short count is no failure yet: the next round starts at the first missing byte and gets
      // the error if that page is unreadable.
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Only a missing or forbidden system call leads to the pipe. EFAULT does not, since the pipe
    // could not read that page either.
    refused = n < 0 && (errno == ENOSYS || errno == EPERM);
    break;
  }
  if (refused) done += ReadThroughPipe(address + done, static_cast<char *>(buffer) + done, size - done);
  if (copied) *copied = done;
  return done == size ? TRUE : FALSE;
}

DWORD StackWalkFromContext(const CONTEXT &context, STACK_FRAME *frames, DWORD maxFrames) {
  if (!frames || maxFrames == 0) return 0;
  Walk w{&context, frames, maxFrames, 0};
  // The outcome is not needed: w.count tells how far the walk came, whether it finished or was
  // stopped by a fault.
  TryGuarded(WalkBody, &w, StopWalkOnBadMemory, nullptr);
  return w.count < maxFrames ? w.count : maxFrames;
}
