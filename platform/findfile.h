// Walking the files that match a pattern: a folder and a name with the
// wildcards '*' (any run of characters, dots included) and '?' (one
// character), compared without case ("*.*" matches every name, as "*").
// The folder is everything up to the last '/'; without one it is the
// current directory and the names come back bare.
//
// Order: the folder is read once, when the search starts. "." and ".."
// come first (when they match), then the other names sorted by their
// case-folded UTF-16 units, names equal under folding by their units.
// Names that are not valid UTF-8 are not reported.
#pragma once

#include "platform/file.h"  // the attribute bits
#include "platform/time.h"
#include "platform/win32.h"

constexpr DWORD MAX_PATH = 260;
constexpr DWORD ERROR_NO_MORE_FILES = 18;

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  // File systems here have no 8.3 names: always empty.
  WCHAR cAlternateFileName[14];
};

// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND (nothing matches),
// ERROR_PATH_NOT_FOUND (no such folder), ERROR_ACCESS_DENIED, ... on failure.
HANDLE FindFirstFileW(const WCHAR *pattern, WIN32_FIND_DATAW *data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW *data);
// FALSE with ERROR_INVALID_HANDLE for a handle that is no open search.
BOOL FindClose(HANDLE search);

// Whether a name matches a wildcard pattern as FindFirstFileW compares them.
bool MatchesFilePattern(const WCHAR *pattern, const WCHAR *name);
