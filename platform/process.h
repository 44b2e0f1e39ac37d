// The process, its user, its modules and its surroundings as the Win32
// calls describe them, answered from Linux facilities. Text is UTF-16; the
// "A" forms take and give UTF-8, the ANSI code page here.
#pragma once

#include "platform/win32.h"

// User name formats of GetUserNameExW.
constexpr int NameSamCompatible = 2;

// "DOMAIN\user": the host name and the effective user's login name. With a
// buffer too small (or none) FALSE with ERROR_MORE_DATA and *size the units
// needed with the terminator; on success *size is the length without it.
BOOL GetUserNameExW(int format, WCHAR *buffer, ULONG *size);

// With a buffer too small (or none) the units needed with the terminator;
// on success the length without it; 0 with ERROR_ENVVAR_NOT_FOUND when the
// variable is not set (and 0 with success for an empty one that fits).
constexpr DWORD ERROR_ENVVAR_NOT_FOUND = 203;
DWORD GetEnvironmentVariableW(const WCHAR *name, WCHAR *buffer, DWORD size);
DWORD GetEnvironmentVariableA(const char *name, char *buffer, DWORD size);

// The full path of a module (a dlopen handle; null: the program, from
// /proc/self/exe). A path that does not fit is cut to size - 1 units and
// terminated, the result is size and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, WCHAR *buffer, DWORD size);
// The module that holds an address (null: the program, or no module).
HMODULE ModuleOfAddress(const void *address);
// True when the address lies in the program's own image.
bool AddressInProgram(const void *address);

// TerminateProcess of the process itself: ends it at once with the exit code
// (Linux keeps its low 8 bits, so -1 gives 255), running no exit handlers.
// Safe in a signal handler.
[[noreturn]] void TerminateCurrentProcess(UINT exitCode);

// With a buffer too small the units needed with the terminator; else the
// length without it.
DWORD GetCurrentDirectoryW(DWORD size, WCHAR *buffer);
BOOL SetCurrentDirectoryW(const WCHAR *path);

// SystemParametersInfoW with SPI_GETSCREENREADER: *(BOOL *)value is whether
// a screen reader runs. The setting ORATEL_SCREEN_READER ("1" or "0")
// answers; without it the accessibility bus of the session, where there is
// one, says whether its screen reader is enabled.
constexpr UINT SPI_GETSCREENREADER = 0x0046;
BOOL SystemParametersInfoW(UINT action, UINT param, void *value, UINT winIni);
// The window layer answers the settings of the UI through a provider: true
// when it knows the action, *result then being the call's result. Returns
// the previous provider.
using SystemParametersProvider = bool (*)(UINT action, UINT param, void *value, BOOL *result);
SystemParametersProvider SetSystemParametersProvider(SystemParametersProvider provider);

// The window station of the process: "WinSta0" when a display is present
// ($DISPLAY or $WAYLAND_DISPLAY), else a non-interactive one.
using HWINSTA = void *;
constexpr int UOI_NAME = 2;
HWINSTA GetProcessWindowStation();
// The object's name in bytes with the terminator; FALSE with
// ERROR_INSUFFICIENT_BUFFER and *needed set when it does not fit.
BOOL GetUserObjectInformationW(HANDLE object, int index, void *info, DWORD bytes, DWORD *needed);

// The kernel's release as a Windows NT version: platform id 2, major and
// minor from uname.
struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOW) == 276);
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
// FALSE with ERROR_INVALID_PARAMETER unless the size field is 276.
BOOL GetVersionExW(OSVERSIONINFOW *info);

// The machine the kernel runs on as an IMAGE_FILE_MACHINE_ value: 0x8664
// for x86_64, 0xAA64 for aarch64, 0x014C for i386 and the like, 0 for
// others.
WORD NativeMachine();

// Effective user id 0.
bool ProcessIsAdministrator();
