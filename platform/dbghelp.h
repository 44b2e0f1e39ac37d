// Debugging help for crash reports: the loaded modules, which module and
// symbol an address falls in, whether an address is code, memory reads that
// cannot fault, and a stack walk from a captured context. None of these is
// safe inside a signal handler except ReadMemorySafely.
#pragma once

#include "platform/seh.h"

struct LOADED_MODULE {
  ULONG_PTR Base;    // lowest address of its first segment
  SIZE_T Size;       // up to the end of its last segment
  const char *Path;  // UTF-8; the program's full path; empty for the vDSO
};

// Calls back for every loaded module, the program first, until the callback
// returns FALSE. Path is valid during the call only; the loader's lock is
// held meanwhile, so the callback must not load or unload modules.
void EnumerateLoadedModules(BOOL (*callback)(const LOADED_MODULE &module, void *context), void *context);

// The module holding the address: base, size and path (cut to pathSize - 1
// bytes and terminated; path may be null). FALSE when no module holds it.
BOOL ModuleFromAddress(ULONG_PTR address, ULONG_PTR *base, SIZE_T *size, char *path, SIZE_T pathSize);

// The nearest exported symbol at or below the address, and how far the
// address lies past it. FALSE when the module exports none there.
BOOL SymbolFromAddress(ULONG_PTR address, char *name, SIZE_T nameSize, ULONG_PTR *displacement);

// TRUE unless the address lies in an executable segment of a loaded module.
BOOL IsBadCodePtr(ULONG_PTR address);

// Copies size bytes of the process's own memory; an unreadable page ends the
// copy instead of faulting. *copied (when not null) says how many bytes came;
// TRUE only when all did. Async-signal-safe.
BOOL ReadMemorySafely(ULONG_PTR address, void *buffer, SIZE_T size, SIZE_T *copied);
// Makes ReadMemorySafely take the way it uses where process_vm_readv is
// refused (for tests).
void ForceSafeReadFallback(bool force);

// One frame of a walk. Frame is the caller's stack pointer (the top of this
// frame), so that Frame - Stack is the frame's size; Return is the caller's
// program counter. Both are 0 on the last frame.
struct STACK_FRAME {
  DWORD64 AddrPC;
  DWORD64 AddrReturn;
  DWORD64 AddrFrame;
  DWORD64 AddrStack;
};

// Walks the stack of the context's thread, innermost frame first, into
// frames; returns how many were written. The thread must stay stopped
// during the walk (the crashed thread waiting in its handler, or the
// calling thread itself). Corrupt stack memory ends the walk early (once
// InstallStructuredExceptionHandling has run) instead of faulting.
DWORD StackWalkFromContext(const CONTEXT &context, STACK_FRAME *frames, DWORD maxFrames);
