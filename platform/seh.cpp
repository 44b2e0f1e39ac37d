#include "platform/seh.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {
std::atomic<ExceptionDispatcher> g_dispatcher{nullptr};
}

ExceptionDispatcher SetExceptionDispatcher(ExceptionDispatcher dispatcher) {
  return g_dispatcher.exchange(dispatcher);
}

void RaiseException(DWORD code, DWORD flags, DWORD argumentCount, const ULONG_PTR *arguments) {
  EXCEPTION_RECORD record{};
  record.ExceptionCode = code;
  record.ExceptionFlags = flags;
  record.ExceptionAddress = __builtin_return_address(0);
  if (argumentCount > EXCEPTION_MAXIMUM_PARAMETERS) argumentCount = EXCEPTION_MAXIMUM_PARAMETERS;
  record.NumberParameters = arguments ? argumentCount : 0;
  for (DWORD i = 0; i < record.NumberParameters; ++i) record.ExceptionInformation[i] = arguments[i];
  if (ExceptionDispatcher d = g_dispatcher.load()) d(record);
  // No handler took it (or it returned): the process cannot go on.
  std::fprintf(stderr, "unhandled exception 0x%08X at %p\n", static_cast<unsigned>(code),
               record.ExceptionAddress);
  std::fflush(stderr);
  _exit(255);
}
