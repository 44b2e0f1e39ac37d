// What the structured-exception layer needs to know of the processor: the
// kind of an access fault and the program counter of a signal's context.
// One source per processor (seh_x86_64.cpp, seh_aarch64.cpp); the build
// takes the one of its target.
#pragma once

#include <signal.h>
#include <ucontext.h>

#include "platform/seh.h"

struct FaultAccess {
  ULONG_PTR kind;  // EXCEPTION_READ_FAULT / _WRITE_ / _EXECUTE_
  bool addressKnown;
};

FaultAccess AccessOf(const ucontext_t *uc, const siginfo_t *info);
ULONG_PTR PcOf(const ucontext_t *uc);
