// The user's own folder for crash reports and server replies: a folder of
// the temporary folder ($TMPDIR, else /tmp) that only this user can enter.
#pragma once

#include "platform/win32.h"

// Writes the folder's path with a final '/' as GetTempPathW does: the
// length without the terminator, the size needed (terminator included) when
// the buffer is too small, 0 with the last error when there is no such
// folder that is safe to use. The folder is made (mode 0700) when missing;
// one that is a link, belongs to another user or lets others in is refused
// (ERROR_ACCESS_DENIED).
DWORD GetReportFolderW(DWORD bufferLength, WCHAR *buffer);

// FILE_FLAG_OPEN_REPARSE_POINT: the last component of the path is never
// followed when it is a link.
constexpr DWORD FILE_FLAG_OPEN_REPARSE_POINT = 0x00200000u;
