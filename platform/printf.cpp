/*
 * Formats printf-style text into a caller's bounded buffer, in 8-bit or UTF-16 output from the
 * same templates, with integer sizes as on Windows rather than those of the host's C library. Each
 * public function ends in Counted, which wraps the buffer in an Izhod and runs Format over the
 * format string. Format parses one conversion at a time into a Field, fetches its argument and
 * passes both to the Format* helper for that kind. The helpers write only through the shared
 * Izhod, whose cut flag stops further output once a character does not fit. The locale supplies
 * the code page for text that changes width and the decimal point for floating-point numbers.
 */
#include "platform/printf.h"

#include <locale.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/codepage.h"

namespace {

// Bounded output over a buffer it does not own. pos never passes count, and cut is set by the
// first character that finds no room, so filling the buffer exactly is not a cut.
template <class T>
struct Izhod {
  T *buf;
  size_t count;
  size_t pos = 0;
  bool cut = false;

  void Put(T c) {
    if (pos < count)
      buf[pos++] = c;
    else
      cut = true;
  }
  // Stopping at cut keeps a huge width or precision from looping on after the buffer is full.
  void Fill(T c, size_t k) {
    while (k-- && !cut) Put(c);
  }
  template <class S>
  void Write(const S *s, size_t k) {  // ASCII or same-width text
    // A plain cast, so 8-bit text above 0x7F must go through WidenText first; where char is signed
    // it would be sign-extended here.
    for (size_t i = 0; i < k && !cut; ++i) Put(static_cast<T>(s[i]));
  }
};

// One parsed conversion. width is never negative, since a negative * argument becomes left plus
// its magnitude; precision -1 means none was given, which differs from 0.
struct Field {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = 0;
  int precision = -1;
};

// Long32 has no case of its own in Format and is read as an int, because long has 32 bits on
// Windows.
enum class Size { Int, Char, Short, Long32, Long64, Ptr, LongDouble };

// --- text across widths -------------------------------------------------

UINT CodePage(_locale_t locale) { return LocaleOrC(locale)->codePage; }

// The 8-bit form of one character (a unit or a surrogate pair) in the
// locale's code page; 0 bytes when it has none.
int NarrowChar(const char16_t *s, size_t n, size_t &i, _locale_t locale, char out[4]) {
  UINT cp = CodePage(locale);
  char16_t u = s[i];
  // Code page 0 maps units 0 to 0xFF straight to bytes, with no conversion call.
  if (cp == 0) {
    ++i;
    if (u > 0xFF) return 0;
    out[0] = static_cast<char>(u);
    return 1;
  }
  int units = 1;
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) units = 2;
  BOOL used = FALSE;
  // The two forms report a character without an equivalent differently: UTF-8 fails and gives 0
  // bytes, while other code pages substitute a default character and set used, which is turned
  // into 0 below. UTF-8 does not accept the used pointer.
  int k = cp == CP_UTF8
              ? WideCharToMultiByte(cp, WC_ERR_INVALID_CHARS, s + i, units, out, 4, nullptr, nullptr)
              : WideCharToMultiByte(cp, 0, s + i, units, out, 4, nullptr, &used);
  // The index moves on even when the conversion failed, so it is the caller that must stop on 0.
  i += units;
  return used ? 0 : k;
}

// The UTF-16 form of n bytes in the locale's code page; false when a byte
// sequence does not convert.
bool WidenText(const char *s, size_t n, _locale_t locale, std::u16string &out) {
  out.clear();
  if (!n) return true;
  UINT cp = CodePage(locale);
  if (cp == 0) {
    // Going through unsigned char keeps bytes from 0x80 up at 0x80 to 0xFF instead of
    // sign-extending them.
    for (size_t i = 0; i < n; ++i) out.push_back(static_cast<unsigned char>(s[i]));
    return true;
  }
  if (n > INT_MAX) return false;
  DWORD flags = cp == CP_UTF8 ? MB_ERR_INVALID_CHARS : MB_PRECOMPOSED;
  // The first call only measures; the second must then fill exactly that many units.
  int k = MultiByteToWideChar(cp, flags, s, static_cast<int>(n), nullptr, 0);
  if (k <= 0) return false;
  out.resize(static_cast<size_t>(k));
  return MultiByteToWideChar(cp, flags, s, static_cast<int>(n), out.data(), k) == k;
}

// Called once before and once after the text with the same len; only the call on the side opposite
// the justification fills. Width 8 and len 5 give 3 fill characters, zeros only when
// right-justified.
template <class T>
void Pad(Izhod<T> &o, const Field &sp, size_t len, bool before) {
  if (static_cast<size_t>(sp.width) > len && sp.left != before)
    o.Fill(static_cast<T>(sp.zero && !sp.left ? '0' : ' '), static_cast<size_t>(sp.width) - len);
}

// A string argument of character type S into output of type T.
template <class T, class S>
bool FormatString(Izhod<T> &o, const Field &sp, const S *s, _locale_t locale) {
  // A null string prints as (null), still subject to the precision: %.3s gives "(nu".
  if (!s) {
    static const char kNull[] = "(null)";
    size_t len = 6;
    if (sp.precision >= 0 && static_cast<size_t>(sp.precision) < len) len = static_cast<size_t>(sp.precision);
    Pad(o, sp, len, true);
    o.Write(kNull, len);
    Pad(o, sp, len, false);
    return true;
  }
  size_t limit = sp.precision >= 0 ? static_cast<size_t>(sp.precision) : SIZE_MAX;
  // With a precision the scan stops at the limit before looking for a terminator, so the argument
  // need not have one.
  if constexpr (std::is_same_v<T, S>) {
    size_t len = 0;
    while (len < limit && s[len]) ++len;
    Pad(o, sp, len, true);
    o.Write(s, len);
    Pad(o, sp, len, false);
  } else if constexpr (std::is_same_v<T, char>) {
    // UTF-16 into 8-bit text: the precision counts bytes of whole characters.
    // A unit gives at least one byte, so no unit past the precision is read.
    size_t n = 0;
    while (n < limit && s[n]) ++n;
    // Converted in full before any output, because the padding on the left needs the length in
    // bytes, and a failed conversion then leaves nothing of this field in the buffer.
    std::string text;
    char b[4];
    for (size_t i = 0; i < n;) {
      // A high surrogate at the limit: its pair would not fit either.
      if (n == limit && i + 1 == n && s[i] >= 0xD800 && s[i] <= 0xDBFF) break;
      int k = NarrowChar(s, n, i, locale, b);
      if (k <= 0) return false;
      // A character that would pass the precision is dropped whole. In UTF-8 with precision 3, a
      // 2-byte character followed by a 3-byte one gives only the first, 2 bytes.
      if (text.size() + static_cast<size_t>(k) > limit) break;
      text.append(b, static_cast<size_t>(k));
    }
    Pad(o, sp, text.size(), true);
    o.Write(text.data(), text.size());
    Pad(o, sp, text.size(), false);
  } else {
    // 8-bit into UTF-16: the precision counts bytes of the argument.
    size_t n = 0;
    while (n < limit && s[n]) ++n;
    std::u16string text;
    if (!WidenText(s, n, locale, text)) return false;
    Pad(o, sp, text.size(), true);
    o.Write(text.data(), text.size());
    Pad(o, sp, text.size(), false);
  }
  return true;
}

// Prints one character, copied when its width is that of the output and converted otherwise. The
// length is counted, not searched for, so character 0 is written like the others.
template <class T>
bool FormatChar(Izhod<T> &o, const Field &sp, int c, bool wide, _locale_t locale) {
  T out[4];
  size_t len = 0;
  if (wide == std::is_same_v<T, char16_t>) {
    out[0] = static_cast<T>(c);
    len = 1;
  } else if constexpr (std::is_same_v<T, char>) {
    char16_t u = static_cast<char16_t>(c);
    size_t i = 0;
    int k = NarrowChar(&u, 1, i, locale, out);
    if (k <= 0) return false;
    len = static_cast<size_t>(k);
  } else {
    char b = static_cast<char>(c);
    std::u16string text;
    // A single byte must give a single unit; the lead byte of a longer sequence fails here.
    if (!WidenText(&b, 1, locale, text) || text.size() != 1) return false;
    out[0] = text[0];
    len = 1;
  }
  Field s = sp;
  // Unlike strings, characters are padded with spaces even under the 0 flag.
  s.zero = false;
  Pad(o, s, len, true);
  o.Write(out, len);
  Pad(o, s, len, false);
  return true;
}

// Takes the magnitude and the sign apart and lays out padding, prefix, zeros and digits in that
// order. conv selects the base; p prints upper-case hexadecimal without a prefix.
template <class T>
void FormatInteger(Izhod<T> &o, Field sp, uint64_t value, bool negative, bool isSigned, T conv) {
  unsigned base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X' || conv == 'p') ? 16 : 10;
  const char *digitSet = conv == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
  char digits[32];
  size_t nd = 0;
  // Digits come out lowest first and are written back to front below. Zero yields none, so its
  // single 0 comes from minDigits, and precision 0 prints nothing for it. The longest case, 64
  // bits in octal, takes 22 digits.
  for (uint64_t v = value; v; v /= base) digits[nd++] = digitSet[v % base];
  size_t minDigits = sp.precision >= 0 ? static_cast<size_t>(sp.precision) : 1;
  // A precision switches off zero padding, so %08.3d pads with spaces.
  if (sp.precision >= 0) sp.zero = false;
  // The # flag for octal asks for a leading zero only if the precision does not already add one: 8
  // has the digits 10, so minDigits becomes 3 and the result is 010.
  if (conv == 'o' && sp.alt && minDigits <= nd) minDigits = nd + 1;
  size_t zeros = minDigits > nd ? minDigits - nd : 0;
  // Two places suffice, as Format passes isSigned only for d and i, which never take the 0x
  // prefix.
  char prefix[2];
  size_t np = 0;
  if (isSigned) {
    if (negative)
      prefix[np++] = '-';
    else if (sp.plus)
      prefix[np++] = '+';
    else if (sp.space)
      prefix[np++] = ' ';
  }
  if ((conv == 'x' || conv == 'X') && sp.alt && value) {
    prefix[np++] = '0';
    prefix[np++] = static_cast<char>(conv);
  }
  size_t len = np + zeros + nd;
  // Zero padding is counted as extra digits so that it lands after the sign. For -42 with %08d,
  // len is 3, zeros becomes 5 and the result is -0000042; len then equals the width and Pad adds
  // nothing.
  if (sp.zero && !sp.left && static_cast<size_t>(sp.width) > len) {
    zeros += static_cast<size_t>(sp.width) - len;
    len = static_cast<size_t>(sp.width);
  }
  Pad(o, sp, len, true);
  o.Write(prefix, np);
  o.Fill(static_cast<T>('0'), zeros);
  while (nd && !o.cut) o.Put(static_cast<T>(digits[--nd]));
  Pad(o, sp, len, false);
}

// Created on first use and kept for the life of the process, so callers must not free it.
locale_t CNumericLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Rebuilds the conversion as an 8-bit format and leaves digits, width and padding to the host's
// snprintf, then swaps in the locale's decimal point.
template <class T>
bool FormatFloat(Izhod<T> &o, const Field &sp, long double value, bool isLong, T conv, _locale_t locale) {
  char field[32];
  size_t k = 0;
  field[k++] = '%';
  if (sp.left) field[k++] = '-';
  if (sp.plus) field[k++] = '+';
  if (sp.space) field[k++] = ' ';
  if (sp.alt) field[k++] = '#';
  if (sp.zero) field[k++] = '0';
  // Width and precision travel as arguments; a precision of -1 passed this way counts as not
  // given.
  std::memcpy(field + k, "*.*", 3);
  k += 3;
  if (isLong) field[k++] = 'L';
  field[k++] = static_cast<char>(conv);
  field[k] = 0;
  // The decimal point of the process locale must not leak in.
  locale_t old = uselocale(CNumericLocale());
  int n = isLong ? std::snprintf(nullptr, 0, field, sp.width, sp.precision, value)
                 : std::snprintf(nullptr, 0, field, sp.width, sp.precision, static_cast<double>(value));
  std::string text;
  if (n >= 0) {
    // One more than the length, for the terminator snprintf writes; it is trimmed off again below.
    text.resize(static_cast<size_t>(n) + 1);
    if (isLong)
      std::snprintf(text.data(), text.size(), field, sp.width, sp.precision, value);
    else
      std::snprintf(text.data(), text.size(), field, sp.width, sp.precision, static_cast<double>(value));
    text.resize(static_cast<size_t>(n));
  }
  // uselocale changes the calling thread's locale, so it is restored before any return.
  uselocale(old);
  if (n < 0) return false;
  char point = LocaleOrC(locale)->decimalPoint;
  if (point != '.') {
    // Infinities and NaNs have no point to replace. One character replaces another, so the padded
    // width still holds.
    size_t at = text.find('.');
    if (at != std::string::npos) text[at] = point;
  }
  o.Write(text.data(), text.size());
  return true;
}

template <class T>
bool IsDigit(T c) {
  return c >= '0' && c <= '9';
}

// Reads a decimal field; false when it does not fit an int.
template <class T>
bool ReadNumber(const T *&f, int &value) {
  // The check after each digit keeps v far below the range of long long. With no digits the value
  // is 0, so %.f means precision 0.
  long long v = 0;
  while (IsDigit(*f)) {
    v = v * 10 + (*f++ - '0');
    if (v > INT_MAX) return false;
  }
  value = static_cast<int>(v);
  return true;
}

// 1 formatted, 0 formatting error.
template <class T>
int Format(Izhod<T> &o, const T *f, _locale_t locale, va_list args) {
  constexpr bool kWide = std::is_same_v<T, char16_t>;
  while (*f) {
    // The result does not matter once the output is cut, since Counted tests cut first.
    if (o.cut) return 1;
    if (*f != '%') {
      o.Put(*f++);
      continue;
    }
    ++f;
    Field sp;
    // Flags may come in any order and repeat. A leading 0 is taken here, so %05d is the 0 flag
    // with width 5.
    for (;; ++f) {
      if (*f == '-')
        sp.left = true;
      else if (*f == '+')
        sp.plus = true;
      else if (*f == ' ')
        sp.space = true;
      else if (*f == '#')
        sp.alt = true;
      else if (*f == '0')
        sp.zero = true;
      else
        break;
    }
    if (*f == '*') {
      ++f;
      sp.width = va_arg(args, int);
      if (sp.width < 0) {
        // INT_MIN has no positive counterpart in an int, so it cannot be negated.
        if (sp.width == INT_MIN) return 0;
        sp.left = true;
        sp.width = -sp.width;
      }
    } else if (!ReadNumber(f, sp.width)) {
      return 0;
    }
    if (*f == '.') {
      ++f;
      if (*f == '*') {
        ++f;
        sp.precision = va_arg(args, int);
        if (sp.precision < 0) sp.precision = -1;
      } else if (!ReadNumber(f, sp.precision)) {
        return 0;
      }
    }
    Size size = Size::Int;
    int textWidth = 0;  // -1 8-bit, 1 UTF-16, 0 the format's own
    switch (*f) {
      case 'h':
        ++f;
        if (*f == 'h') {
          ++f;
          size = Size::Char;
        } else {
          size = Size::Short;
        }
        textWidth = -1;
        break;
      case 'l':
        ++f;
        if (*f == 'l') {
          ++f;
          size = Size::Long64;
        } else {
          size = Size::Long32;
          textWidth = 1;
        }
        break;
      case 'w':
        ++f;
        textWidth = 1;
        break;
      case 'L':
        ++f;
        size = Size::LongDouble;
        break;
      case 'I':
        ++f;
        if (f[0] == '3' && f[1] == '2') {
          f += 2;
          size = Size::Int;
        } else if (f[0] == '6' && f[1] == '4') {
          f += 2;
          size = Size::Long64;
        } else {
          size = Size::Ptr;
        }
        break;
      case 'z':
      case 't':
        ++f;
        size = Size::Ptr;
        break;
      case 'j':
        ++f;
        size = Size::Long64;
        break;
      default: break;
    }
    T conv = *f;
    // The format ended inside a conversion, as in "%5".
    if (!conv) return 0;
    ++f;
    switch (conv) {
      case '%': o.Put(conv); break;
      case 'c':
      case 'C': {
        // Without a length modifier, c takes the format's own character width and C the other one;
        // s and S follow the same rule below.
        bool wide = textWidth ? textWidth > 0 : (conv == 'c') == kWide;
        if (!FormatChar(o, sp, va_arg(args, int), wide, locale)) return 0;
        break;
      }
      case 's':
      case 'S': {
        bool wide = textWidth ? textWidth > 0 : (conv == 's') == kWide;
        bool ok = wide ? FormatString(o, sp, va_arg(args, const char16_t *), locale)
                       : FormatString(o, sp, va_arg(args, const char *), locale);
        if (!ok) return 0;
        break;
      }
      case 'd':
      case 'i': {
        int64_t v;
        switch (size) {
          // Small types arrive promoted to int and are cut back here: 300 under %hhd prints 44.
          case Size::Char: v = static_cast<signed char>(va_arg(args, int)); break;
          case Size::Short: v = static_cast<short>(va_arg(args, int)); break;
          case Size::Long64:
          case Size::LongDouble: v = va_arg(args, long long); break;
          case Size::Ptr: v = va_arg(args, ptrdiff_t); break;
          default: v = va_arg(args, int); break;
        }
        // Negating in unsigned arithmetic gives the right magnitude even for the lowest int64_t,
        // which has no positive counterpart.
        uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        FormatInteger(o, sp, mag, v < 0, true, conv);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        uint64_t v;
        switch (size) {
          case Size::Char: v = static_cast<unsigned char>(va_arg(args, unsigned)); break;
          case Size::Short: v = static_cast<unsigned short>(va_arg(args, unsigned)); break;
          case Size::Long64:
          case Size::LongDouble: v = va_arg(args, unsigned long long); break;
          case Size::Ptr: v = va_arg(args, size_t); break;
          default: v = va_arg(args, unsigned); break;
        }
        FormatInteger(o, sp, v, false, false, conv);
        break;
      }
      case 'p': {
        Field s = sp;
        // Pointers print as 16 hexadecimal digits whatever precision was given, so null is sixteen
        // zeros; width and left still apply.
        s.precision = 16;
        s.alt = false;
        s.zero = false;
        FormatInteger(o, s, reinterpret_cast<uintptr_t>(va_arg(args, void *)), false, false,
                      static_cast<T>('p'));
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        bool isLong = size == Size::LongDouble;
        long double v = isLong ? va_arg(args, long double) : va_arg(args, double);
        if (!FormatFloat(o, sp, v, isLong, conv, locale)) return 0;
        break;
      }
      default: return 0;  // %n and unknown conversions
    }
  }
  return 1;
}

// Returns the length, or -1 for a cut, a bad format or a null argument. The terminator is written
// only if room is left: with count 3, "ab" gives 2 and is terminated, "abc" gives 3 without a
// terminator, and "abcd" gives -1 with abc in the buffer.
template <class T>
int Counted(T *buffer, size_t count, const T *format, _locale_t locale, va_list args) {
  if (!buffer && count) return -1;
  if (!format) {
    if (count) buffer[0] = T();
    return -1;
  }
  Izhod<T> o{buffer, count};
  va_list a;
  // Format consumes a copy, so the caller's list is not advanced.
  va_copy(a, args);
  int ok = Format(o, format, locale, a);
  va_end(a);
  if (o.cut) return -1;
  if (!ok) {
    // A failed format leaves the text written before the error, terminated if it fits.
    if (o.pos < count) buffer[o.pos] = T();
    return -1;
  }
  if (o.pos > static_cast<size_t>(INT_MAX)) return -1;
  if (o.pos < count) buffer[o.pos] = T();
  return static_cast<int>(o.pos);
}

}  // namespace

int _vsnprintf_l(char *buffer, size_t count, const char *format, _locale_t locale, va_list args) {
  return Counted(buffer, count, format, locale, args);
}

// The UTF-16 form: count and the result are in 16-bit units, not bytes.
int _vsnwprintf_l(char16_t *buffer, size_t count, const char16_t *format, _locale_t locale, va_list args) {
  return Counted(buffer, count, format, locale, args);
}

// Same result and termination rules as the va_list form; the caller must be ready for a full
// buffer without a terminator.
int _snprintf_l(char *buffer, size_t count, const char *format, _locale_t locale, ...) {
  va_list a;
  va_start(a, locale);
  int r = Counted(buffer, count, format, locale, a);
  va_end(a);
  return r;
}

int _snwprintf_l(char16_t *buffer, size_t count, const char16_t *format, _locale_t locale, ...) {
  va_list a;
  va_start(a, locale);
  int r = Counted(buffer, count, format, locale, a);
  va_end(a);
  return r;
}
