// Modules: a module is a shared object, loaded by absolute path only (no
// search of library paths). A module handle is the dlopen handle.
//
// What a Windows module does in its entry callback runs here in two
// optional exports, never in static constructors:
//   extern "C" BOOL OratelDllStart(HMODULE self);  // after the first load
//   extern "C" void OratelDllStop(HMODULE self);   // before the last unload
// A start export that returns FALSE refuses the load: the module is
// unloaded again and LoadLibrary fails with ERROR_DLL_INIT_FAILED. Loads are
// counted: only the first LoadLibrary of a module starts it, and only the
// FreeLibrary that matches it stops and unloads it.
#pragma once

#include "platform/win32.h"

using FARPROC = void *;

inline constexpr const char *kModuleStartExport = "OratelDllStart";
inline constexpr const char *kModuleStopExport = "OratelDllStop";
using ModuleStartFn = BOOL (*)(HMODULE self);
using ModuleStopFn = void (*)(HMODULE self);

// Null with the last error ERROR_MOD_NOT_FOUND (no such file, not a shared
// object, or a relative path), ERROR_DLL_INIT_FAILED (refused start).
HMODULE LoadLibraryW(const WCHAR *path);
// The same for a UTF-8 path.
HMODULE LoadLibraryA(const char *path);
// Modules are found by their absolute path only, which is what the altered
// search path gives for one; so that flag changes nothing. Any of the three
// data-file flags (alone or with the altered search path) loads the file for
// its resources only: a UI-language module (.tjv, platform/resource_formats.h)
// is read and checked, ERROR_BAD_EXE_FORMAT when it is malformed; a shared
// object serves its table only when the process has it loaded already
// (opening one would run its initialisers), else ERROR_BAD_EXE_FORMAT too;
// no start export runs. Each such load gives a
// handle of its own, which serves the resource calls and FreeLibrary but no
// exports. No file may be given and no other flag: ERROR_INVALID_PARAMETER.
constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;
constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008;
constexpr DWORD LOAD_LIBRARY_AS_IMAGE_RESOURCE = 0x00000020;
constexpr DWORD LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE = 0x00000040;
HMODULE LoadLibraryExW(const WCHAR *path, HANDLE file, DWORD flags);
// Null with ERROR_PROC_NOT_FOUND (or ERROR_INVALID_HANDLE, also for a
// module loaded as a data file).
FARPROC GetProcAddress(HMODULE module, const char *name);
// FALSE with ERROR_INVALID_HANDLE for a handle LoadLibrary did not give.
BOOL FreeLibrary(HMODULE module);
// The module of an absolute UTF-8 path while the process has it loaded (by
// any copy of this layer), counting no load; else null with
// ERROR_MOD_NOT_FOUND. GetProcAddress takes it while this layer holds it.
HMODULE GetModuleHandleA(const char *path);
