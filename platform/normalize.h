// Unicode normalisation of UTF-16 text, on ICU. Only composition (form C) is
// offered.
#pragma once

#include "platform/win32.h"

enum NORM_FORM { NormalizationC = 0x1 };

// Normalises srcLength units (-1: up to and including the terminator) into
// dst. Returns the units written; with dstLength 0, an estimate of the
// units needed. When dst is too small: a negative estimate of the room
// needed and ERROR_INSUFFICIENT_BUFFER; an unpaired surrogate: a negative
// value near its position and ERROR_NO_UNICODE_TRANSLATION; another form or
// a bad argument: 0 and ERROR_INVALID_PARAMETER.
int NormalizeString(NORM_FORM form, const WCHAR *src, int srcLength, WCHAR *dst, int dstLength);
