/*
 * Checks UTF-16 text for surrogates without a partner, then has ICU compose it into dst. The check
 * runs first because the caller is told the position, and it also applies when only a size
 * estimate is asked for.
 */
#include "platform/normalize.h"

#include <unicode/unorm2.h>

namespace {
// Index of the first unpaired surrogate, or -1.
int NeparniNadomestek(const WCHAR *s, int n) {
  for (int i = 0; i < n; ++i) {
    char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      // The bound test comes first, so a high surrogate in the last unit counts as unpaired and
      // nothing past n is read.
      if (i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        ++i;
        continue;
      }
      return i;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) return i;
  }
  return -1;
}
}  // namespace

int NormalizeString(NORM_FORM form, const WCHAR *src, int srcLength, WCHAR *dst, int dstLength) {
  if (form != NormalizationC || !src || srcLength < -1 || srcLength == 0 || dstLength < 0 ||
      (dstLength > 0 && !dst)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int n = srcLength;
  if (n == -1) {
    n = 0;
    while (src[n]) ++n;
    ++n;  // the terminator is normalised with the text
  }
  int slab = NeparniNadomestek(src, n);
  if (slab >= 0) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    // Shifted by one so that a bad unit at index 0 gives -1 and not 0.
    return -(slab + 1);
  }
  UErrorCode napaka = U_ZERO_ERROR;
  const UNormalizer2 *nfc = unorm2_getNFCInstance(&napaka);
  if (U_FAILURE(napaka)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (dstLength == 0) {
    // Composition never needs more than three units per unit.
    return n > 0x7FFFFFFF / 3 ? 0x7FFFFFFF : n * 3;
  }
  int32_t r = unorm2_normalize(nfc, reinterpret_cast<const UChar *>(src), n, reinterpret_cast<UChar *>(dst),
                               dstLength, &napaka);
  if (napaka == U_BUFFER_OVERFLOW_ERROR) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    // On overflow ICU still returns the full length needed.
    return -r;
  }
  if (U_FAILURE(napaka)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return r;
}
