/*
 * Converts text between UTF-16 and either UTF-8 or two single-byte pages, whose tables are
 * expanded once per process into a forward and a reverse lookup. Both converters resolve the code
 * page, check their arguments and then pass their output through a small counting writer, so the
 * same loop measures and writes. Their failures leave through one helper that sets the last error
 * and returns 0. The string helpers call a converter twice, first for the size and then for the
 * data.
 */
#include "platform/codepage.h"

#include <array>
#include <climits>
#include <mutex>

namespace {

// Bytes 0x80..0xFF of the Windows single-byte code pages.
constexpr char16_t kCp1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
constexpr char16_t kCp1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Lookups for one page: high is borrowed and indexed by the byte minus 0x80, while reverse is
// indexed directly by the UTF-16 unit, trading 64 KB per page for a conversion without a search.
struct SingleByte {
  const char16_t *high;
  std::array<uint8_t, 65536> reverse{};  // 0 = no mapping (0 itself maps to 0)

  explicit SingleByte(const char16_t *table) : high(table) {
    for (int b = 1; b < 0x80; ++b) reverse[b] = static_cast<uint8_t>(b);
    // In kCp1250 index 10 holds 0x0160, so reverse[0x0160] becomes 0x8A.
    for (int i = 0; i < 128; ++i) reverse[table[i]] = static_cast<uint8_t>(0x80 + i);
  }
};

// Expects a page already resolved. Null comes back for UTF-8 as well as for an unknown page, so
// callers test for UTF-8 separately. The tables are never deleted, so a returned pointer stays
// valid for the life of the process.
const SingleByte *singleByte(UINT cp) {
  static std::once_flag once;
  static SingleByte *cp1250, *cp1252;
  std::call_once(once, [] {
    cp1250 = new SingleByte(kCp1250);
    cp1252 = new SingleByte(kCp1252);
  });
  if (cp == 1250) return cp1250;
  if (cp == 1252) return cp1252;
  return nullptr;
}

// Returns 0, the failure result of both converters, so that a caller can set the error and leave
// in one statement.
int fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// Writes one unit into dst while room remains; counts it either way.
struct WideOut {
  WCHAR *dst;
  int cap;
  int n = 0;
  // Stays set once raised. The converter then returns 0, although the first cap units have already
  // been written.
  bool overflow = false;
  void put(char16_t u) {
    // A null dst means measuring: cap is ignored and n ends as the size needed.
    if (dst) {
      if (n >= cap) {
        overflow = true;
        return;
      }
      dst[n] = u;
    }
    ++n;
  }
  void putCode(char32_t c) {
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper ten bits 0x3D give 0xD83D and whose lower ten bits
      // 0x200 give 0xDE00.
      c -= 0x10000;
      put(static_cast<char16_t>(0xD800 + (c >> 10)));
      put(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      put(static_cast<char16_t>(c));
    }
  }
};

// The byte counterpart of WideOut, with the same measuring and overflow rules.
struct ByteOut {
  char *dst;
  int cap;
  int n = 0;
  bool overflow = false;
  void put(uint8_t b) {
    if (dst) {
      if (n >= cap) {
        overflow = true;
        return;
      }
      dst[n] = static_cast<char>(b);
    }
    ++n;
  }
};

// Decodes one character at s[i]. A bad sequence consumes its maximal valid
// prefix (which becomes one U+FFFD) and returns false.
bool decodeUtf8(const uint8_t *s, int len, int &i, char32_t &out) {
  uint8_t b = s[i];
  if (b < 0x80) {
    out = b;
    ++i;
    return true;
  }
  int need;
  char32_t c;
  // Range allowed for the next byte. Some lead bytes narrow it for the second byte only.
  uint8_t lo = 0x80, hi = 0xBF;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they fall to the last branch
  // together with stray continuation bytes and 0xF5 and above.
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    c = b & 0x0F;
    // A lower second byte would encode a value below 0x800, which belongs in two bytes. The 0x90
    // limit after 0xF0 likewise keeps out values below 0x10000.
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;  // no encoded surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    c = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    // Keeps the result at or below U+10FFFF.
    if (b == 0xF4) hi = 0x8F;
  } else {
    ++i;
    return false;
  }
  ++i;
  for (int k = 0; k < need; ++k) {
    // The offending byte is not consumed, so the next call starts on it: E2 82 41 yields one
    // U+FFFD and then the letter A.
    if (i >= len || s[i] < lo || s[i] > hi) return false;
    // For E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC.
    c = (c << 6) | (s[i] & 0x3F);
    ++i;
    lo = 0x80;
    hi = 0xBF;
  }
  out = c;
  return true;
}

}  // namespace

// CP_ACP is 0, so a code page left at zero also means UTF-8.
UINT ResolveCodePage(UINT codePage) {
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP) return CP_UTF8;
  return codePage;
}

bool IsValidCodePage(UINT codePage) {
  UINT cp = ResolveCodePage(codePage);
  return cp == CP_UTF8 || singleByte(cp) != nullptr;
}

int MaxCharSize(UINT codePage) {
  UINT cp = ResolveCodePage(codePage);
  if (cp == CP_UTF8) return 4;
  return singleByte(cp) ? 1 : 0;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, const char *src, int srcBytes, WCHAR *dst, int dstUnits) {
  UINT cp = ResolveCodePage(codePage);
  // An empty source is an error here, not an empty result, so callers with possibly empty text
  // must handle it first.
  if (!src || srcBytes == 0 || srcBytes < -1 || dstUnits < 0) return fail(ERROR_INVALID_PARAMETER);
  const SingleByte *sb = singleByte(cp);
  if (cp != CP_UTF8 && !sb) return fail(ERROR_INVALID_PARAMETER);
  // Only a request for UTF-8 by name refuses the flag; the ANSI page takes it.
  if (codePage == CP_UTF8 && (flags & MB_PRECOMPOSED)) return fail(ERROR_INVALID_PARAMETER);
  const auto *s = reinterpret_cast<const uint8_t *>(src);
  int len = srcBytes;
  if (len == -1) {
    len = 0;
    while (s[len]) ++len;
    ++len;  // the terminator is converted too
  }
  // Either a null dst or a zero size selects measuring, so a buffer passed with size 0 is never
  // touched.
  WideOut out{dstUnits ? dst : nullptr, dstUnits};
  if (sb) {
    // Every byte has a table entry, so MB_ERR_INVALID_CHARS has no effect on these pages.
    for (int i = 0; i < len; ++i) out.put(s[i] < 0x80 ? s[i] : sb->high[s[i] - 0x80]);
  } else {
    int i = 0;
    while (i < len) {
      char32_t c;
      // On failure c is unset but i has moved past at least one byte, so the loop always ends.
      if (!decodeUtf8(s, len, i, c)) {
        if (flags & MB_ERR_INVALID_CHARS) return fail(ERROR_NO_UNICODE_TRANSLATION);
        c = 0xFFFD;
      }
      out.putCode(c);
    }
  }
  if (out.overflow) return fail(ERROR_INSUFFICIENT_BUFFER);
  return out.n;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR *src, int srcUnits, char *dst, int dstBytes,
                        const char *defaultChar, BOOL *usedDefault) {
  UINT cp = ResolveCodePage(codePage);
  if (!src || srcUnits == 0 || srcUnits < -1 || dstBytes < 0) return fail(ERROR_INVALID_PARAMETER);
  const SingleByte *sb = singleByte(cp);
  if (cp != CP_UTF8 && !sb) return fail(ERROR_INVALID_PARAMETER);
  // UTF-8 takes neither a default character nor the flag it sets.
  if (cp == CP_UTF8 && (defaultChar || usedDefault)) return fail(ERROR_INVALID_PARAMETER);
  int len = srcUnits;
  if (len == -1) {
    len = 0;
    while (src[len]) ++len;
    ++len;
  }
  ByteOut out{dstBytes ? dst : nullptr, dstBytes};
  BOOL used = FALSE;
  if (sb) {
    // Only the first byte of defaultChar is used.
    uint8_t def = defaultChar ? static_cast<uint8_t>(*defaultChar) : '?';
    for (int i = 0; i < len; ++i) {
      char16_t u = src[i];
      // Zero is handled apart because a 0 in reverse stands for no mapping.
      uint8_t b = u == 0 ? 0 : sb->reverse[u];
      if (u != 0 && b == 0) {
        // A surrogate pair is one character: one replacement.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < len && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) ++i;
        b = def;
        used = TRUE;
      }
      out.put(b);
    }
  } else {
    for (int i = 0; i < len; ++i) {
      char32_t c = src[i];
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < len && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i skips
        // the low half.
        c = 0x10000 + ((c - 0xD800) << 10) + (src[i + 1] - 0xDC00);
        ++i;
      } else if (c >= 0xD800 && c <= 0xDFFF) {
        if (flags & WC_ERR_INVALID_CHARS) return fail(ERROR_NO_UNICODE_TRANSLATION);
        c = 0xFFFD;
      }
      if (c < 0x80) {
        out.put(static_cast<uint8_t>(c));
      } else if (c < 0x800) {
        // U+010D becomes C4 8D.
        out.put(static_cast<uint8_t>(0xC0 | (c >> 6)));
        out.put(static_cast<uint8_t>(0x80 | (c & 0x3F)));
      } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out.put(static_cast<uint8_t>(0xE0 | (c >> 12)));
        out.put(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.put(static_cast<uint8_t>(0x80 | (c & 0x3F)));
      } else {
        // U+1F600 becomes F0 9F 98 80.
        out.put(static_cast<uint8_t>(0xF0 | (c >> 18)));
        out.put(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
        out.put(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.put(static_cast<uint8_t>(0x80 | (c & 0x3F)));
      }
    }
  }
  if (out.overflow) return fail(ERROR_INSUFFICIENT_BUFFER);
  // Set only on success, and only for the single-byte pages, since UTF-8 has refused the pointer
  // above.
  if (usedDefault) *usedDefault = used;
  return out.n;
}

std::string Utf16ToUtf8(const WCHAR *text, size_t n, bool *valid) {
  if (valid) *valid = true;
  if (!text) return {};
  if (n == kUpToNul) n = std::char_traits<char16_t>::length(text);
  // Beyond INT_MAX units the conversion cannot be asked in one call.
  if (n == 0 || n > static_cast<size_t>(INT_MAX) / 3) {
    // A UTF-16 unit needs at most three UTF-8 bytes (a pair needs four for two units), so the
    // limit of a third keeps the byte count within int. Empty text counts as well formed, while
    // text over the limit does not.
    if (n && valid) *valid = false;
    return {};
  }
  // Strict conversion is asked for only when the caller can learn of the failure through valid.
  const DWORD flags = valid ? WC_ERR_INVALID_CHARS : 0;
  const int units = static_cast<int>(n);
  const int bytes = WideCharToMultiByte(CP_UTF8, flags, text, units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) {
    if (valid) *valid = false;
    return {};
  }
  std::string out(static_cast<size_t>(bytes), '\0');
  // The length excludes any terminator, so exactly the measured bytes are written; the string
  // keeps its own NUL.
  WideCharToMultiByte(CP_UTF8, flags, text, units, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::u16string Utf8ToUtf16(const char *text, size_t n, bool *valid) {
  if (valid) *valid = true;
  if (!text) return {};
  if (n == kUpToNul) n = std::char_traits<char>::length(text);
  // No division is needed in this direction: UTF-8 never gives more UTF-16 units than it has
  // bytes, even when bad bytes become U+FFFD.
  if (n == 0 || n > static_cast<size_t>(INT_MAX)) {
    if (n && valid) *valid = false;
    return {};
  }
  const DWORD flags = valid ? MB_ERR_INVALID_CHARS : 0;
  const int bytes = static_cast<int>(n);
  const int units = MultiByteToWideChar(CP_UTF8, flags, text, bytes, nullptr, 0);
  if (units <= 0) {
    if (valid) *valid = false;
    return {};
  }
  std::u16string out(static_cast<size_t>(units), u'\0');
  MultiByteToWideChar(CP_UTF8, flags, text, bytes, out.data(), units);
  return out;
}
