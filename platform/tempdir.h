// The temporary folder for files that hold the user's data (crash reports,
// server replies): a folder of the user's own under $TMPDIR (else /tmp),
// mode 0700, never a name another user could have planted.
#pragma once

#include "platform/win32.h"

// The folder with a final '/', made when missing. Returns its length; when
// it does not fit in n units (with the 0), the size needed with the 0 and
// nothing written. 0 with the last error when there is no safe folder: the
// name is taken by a link, a file or a folder of another user.
DWORD GetTempPathW(DWORD n, WCHAR *buffer);
