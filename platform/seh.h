// Structured exceptions: an exception record with the Windows codes, raised
// by calling the dispatcher that the crash handler installs. Until one is
// installed, an exception ends the process with a message and code 255.
#pragma once

#include "platform/win32.h"

constexpr DWORD EXCEPTION_NONCONTINUABLE = 0x1;
constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

constexpr DWORD STATUS_ACCESS_VIOLATION = 0xC0000005u;
constexpr DWORD STATUS_IN_PAGE_ERROR = 0xC0000006u;
constexpr DWORD STATUS_NO_MEMORY = 0xC0000017u;
constexpr DWORD STATUS_ILLEGAL_INSTRUCTION = 0xC000001Du;
constexpr DWORD STATUS_INTEGER_DIVIDE_BY_ZERO = 0xC0000094u;
constexpr DWORD STATUS_STACK_OVERFLOW = 0xC00000FDu;

struct EXCEPTION_RECORD {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  EXCEPTION_RECORD *ExceptionRecord;
  void *ExceptionAddress;
  DWORD NumberParameters;
  ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};

// Handles a raised exception; it must not return for a non-continuable one.
using ExceptionDispatcher = void (*)(const EXCEPTION_RECORD &record);

// Installs the dispatcher and returns the previous one (null: the default).
ExceptionDispatcher SetExceptionDispatcher(ExceptionDispatcher dispatcher);

[[noreturn]] void RaiseException(DWORD code, DWORD flags, DWORD argumentCount,
                                 const ULONG_PTR *arguments);
