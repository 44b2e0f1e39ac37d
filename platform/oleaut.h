// OLE automation strings: a BSTR points at UTF-16 units that follow a 32-bit
// byte count and are followed by a 0 unit. Null is a valid empty BSTR.
#pragma once

#include "platform/win32.h"

using OLECHAR = char16_t;
using BSTR = OLECHAR *;

// A copy of text up to its terminator; null for null text or no memory.
BSTR SysAllocString(const OLECHAR *text);
// n units copied from text, or left unset when text is null.
BSTR SysAllocStringLen(const OLECHAR *text, UINT n);
// n bytes copied from bytes, or left unset when bytes is null.
BSTR SysAllocStringByteLen(const char *bytes, UINT n);
void SysFreeString(BSTR s);
UINT SysStringLen(BSTR s);
UINT SysStringByteLen(BSTR s);
