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
