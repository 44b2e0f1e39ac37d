// The console: a terminal on a standard handle. Terminals take UTF-8.
#pragma once

#include "platform/win32.h"

// Succeeds on a handle whose descriptor is a terminal.
BOOL GetConsoleMode(HANDLE console, DWORD *mode);
// 8-bit text goes out as it is (the console code page is UTF-8); UTF-16 is
// converted to UTF-8. *written counts the units taken.
BOOL WriteConsoleA(HANDLE console, const char *text, DWORD n, DWORD *written, void *reserved);
BOOL WriteConsoleW(HANDLE console, const WCHAR *text, DWORD n, DWORD *written, void *reserved);
// 65001 when one of the standard handles is a terminal, else 0 (no console).
UINT GetConsoleOutputCP();

// Console control events: Ctrl+C is SIGINT, a request to end the process
// (the console closed) is SIGTERM.
constexpr DWORD CTRL_C_EVENT = 0;
constexpr DWORD CTRL_CLOSE_EVENT = 2;
using PHANDLER_ROUTINE = BOOL (*)(DWORD ctrlType);
// Adds (add TRUE) or removes a handler of control events. Handlers run on a
// thread of their own, the one added last first, until one returns TRUE;
// when none does, the process ends as the signal would have ended it. A
// null handler with add TRUE makes the process ignore Ctrl+C (not a close),
// with add FALSE ends that. Removing a handler that was not added fails with
// ERROR_INVALID_PARAMETER.
BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add);

// A write to a pipe whose reader is gone fails (EPIPE, ERROR_BROKEN_PIPE)
// instead of ending the process, as on Windows.
void IgnoreBrokenPipes();
// Opens the null device on each standard descriptor (0, 1, 2) that is
// closed, so that no file opened later takes its place; bit k of the result
// is set when descriptor k was closed.
unsigned ReopenClosedStandardHandles();
