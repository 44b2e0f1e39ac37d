/*
 * Checks a printf family that follows the Microsoft format rules, in 8-bit and UTF-16 forms,
 * together with the locale objects it takes. The locale supplies the code page for text that
 * changes width and the decimal point for floating-point numbers; a null locale behaves as "C".
 * Two helpers serve the plain cases, while tests about cutting, terminators or a particular locale
 * call the counted functions directly and inspect the buffer.
 */
#include "platform/printf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

std::string F(const char *format, ...) {
  char buf[256];
  va_list a;
  va_start(a, format);
  // The string is built from the returned length, not from a terminator, so a wrong count shows up
  // as a wrong text. A negative result becomes a marker that can be compared like any other.
  int r = _vsnprintf_l(buf, sizeof buf, format, nullptr, a);
  va_end(a);
  return r < 0 ? "<error>" : std::string(buf, static_cast<size_t>(r));
}

std::u16string W(const char16_t *format, ...) {
  char16_t buf[256];
  va_list a;
  va_start(a, format);
  // The capacity is in units, not bytes; sizeof would claim twice the room.
  int r = _vsnwprintf_l(buf, 256, format, nullptr, a);
  va_end(a);
  return r < 0 ? u"<error>" : std::u16string(buf, static_cast<size_t>(r));
}

TEST(Printf, IntegerConversionsAndSizes) {
  EXPECT_EQ(F("%04I32i|%02I32u|%I32x", -5, 7u, 0xABCu), "-005|07|abc");
  EXPECT_EQ(F("%I64X|%04I64x|%I64u", 0x1FFull, 0x2Aull, 18446744073709551615ull),
            "1FF|002a|18446744073709551615");
  // The prefix counts towards the width, so 10 leaves eight digits after 0x, and a zero value gets
  // no prefix.
  EXPECT_EQ(F("%#010x|%#x|%#x|%#o", 0x1Fu, 0u, 255u, 8u), "0x0000001f|0|0xff|010");
  EXPECT_EQ(F("%+d|% d|%-4d|%4d|%.3d|%.0d", 3, 3, 3, -3, 7, 0), "+3| 3|3   |  -3|007|");
  // l is 32 bits as on Windows; ll, I and z take 64.
  EXPECT_EQ(F("%ld|%lu|%lld|%Iu|%zu", -1, 0xFFFFFFFFu, -1ll, static_cast<size_t>(1) << 40, size_t{9}),
            "-1|4294967295|-1|1099511627776|9");
  // Arguments are cut to the stated size: 70000 - 65536 = 4464 for h, and 257 - 256 = 1 for hh.
  EXPECT_EQ(F("%hd|%hhu|%10d|%-10d|", 70000, 257, 42, 42), "4464|1|        42|42        |");
  EXPECT_EQ(F("%*d|%-*d|%.*d", 4, 1, 3, 2, 3, 5), "   1|2  |005");
  EXPECT_EQ(F("%p", reinterpret_cast<void *>(0xABCDEF)), "0000000000ABCDEF");
  EXPECT_EQ(F("100%%"), "100%");
}

TEST(Printf, StringsFollowTheirWidth) {
  // In an 8-bit format %s is 8-bit and %S UTF-16; in a UTF-16 format the reverse.
  EXPECT_EQ(F("%s|%S|%hs|%ls|%ws", "a", u"b", "c", u"d", u"e"), "a|b|c|d|e");
  EXPECT_EQ(W(u"%s|%S|%hs|%ls|%ws", u"a", "b", "c", u"d", u"e"), u"a|b|c|d|e");
  EXPECT_EQ(W(u"%.*ls|%.*s|%-4ls|%4hs", 3, u"abcdef", 2, u"xyz", u"ab", "cd"), u"abc|xy|ab  |  cd");
  EXPECT_EQ(F("%.*s: %.*s", 4, "Hostname", 3, "localhost"), "Host: loc");
  // The casts give the variadic call real pointers. Precision applies to the substitute text too,
  // cutting it to three characters.
  EXPECT_EQ(F("%s|%ls|%.3s", static_cast<char *>(nullptr), static_cast<char16_t *>(nullptr),
              static_cast<char *>(nullptr)),
            "(null)|(null)|(nu");
  EXPECT_EQ(F("(STA:%c%c)", 'a', 'b'), "(STA:ab)");
  EXPECT_EQ(W(u"%c%hc%C", u'\u010D', 'x', 'y'), u"\u010Dxy");
}

TEST(Printf, CrossWidthTextUsesTheLocaleCodePage) {
  char buf[16];
  _locale_t sl = _create_locale(LC_ALL, "Slovenian_Slovenia.1250");
  _locale_t utf8 = _create_locale(LC_ALL, ".UTF-8");
  ASSERT_TRUE(sl && utf8);
  EXPECT_EQ(_snprintf_l(buf, sizeof buf, "%ls", sl, u"\u010Drka"), 4);
  EXPECT_EQ(std::string(buf), "\xE8rka");
  // Two bytes for U+010D and four for the surrogate pair give 6.
  EXPECT_EQ(_snprintf_l(buf, sizeof buf, "%ls", utf8, u"\u010D\U0001F600"), 6);
  EXPECT_EQ(std::string(buf), "\xC4\x8D\xF0\x9F\x98\x80");
  // Precision counts bytes of whole characters.
  EXPECT_EQ(_snprintf_l(buf, sizeof buf, "%.3ls", utf8, u"\u010D\u010D"), 2);
  // Precision also bounds what is read of a text without a terminator.
  const char16_t unterminated[3] = {u'a', u'b', 0xD83D};
  // The third unit is a high surrogate whose partner would lie past the array. It is left out
  // without reading on, so both conversions give ab: 2 + 1 + 2 = 5.
  EXPECT_EQ(_snprintf_l(buf, sizeof buf, "%.2ls|%.3ls", utf8, unterminated, unterminated), 5);
  EXPECT_EQ(std::string(buf), "ab|ab");
  char16_t w2[8];
  EXPECT_EQ(_snwprintf_l(w2, 8, u"%.2ls", nullptr, unterminated), 2);
  char16_t w[16];
  EXPECT_EQ(_snwprintf_l(w, 16, u"%hs", sl, "\xE8\x8A"), 2);
  EXPECT_EQ(std::u16string(w), u"\u010D\u0160");
  EXPECT_EQ(_snwprintf_l(w, 16, u"%hs", utf8, "\xC4\x8D"), 1);
  EXPECT_EQ(w[0], u'\u010D');
  _free_locale(sl);
  _free_locale(utf8);
}

TEST(Printf, ConversionErrorsKeepTheTextBeforeThem) {
  char buf[16];
  // The filler shows whether a terminator was really written after the kept text.
  std::memset(buf, 'x', sizeof buf);
  // The "C" locale has no byte for U+010D.
  EXPECT_EQ(_snprintf_l(buf, sizeof buf, "ab%lsc", nullptr, u"\u010D"), -1);
  EXPECT_STREQ(buf, "ab");
  _locale_t utf8 = _create_locale(LC_ALL, ".UTF-8");
  char16_t w[16];
  EXPECT_EQ(_snwprintf_l(w, 16, u"z%hs", utf8, "\xC4"), -1);
  EXPECT_EQ(std::u16string(w), u"z");
  _free_locale(utf8);
  EXPECT_EQ(F("%n", nullptr), "<error>");
  EXPECT_EQ(F("%y"), "<error>");
  EXPECT_EQ(F("abc%"), "<error>");
}

TEST(Printf, CountedModeCutsWithoutTerminator) {
  char buf[8];
  std::memset(buf, 'x', sizeof buf);
  // Cut text fills all five places and returns -1; the sixth byte keeps its filler, which proves
  // nothing was written past the count.
  EXPECT_EQ(_snprintf_l(buf, 5, "%s", nullptr, "abcdefgh"), -1);
  EXPECT_EQ(std::string(buf, 6), "abcdex");
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(_snprintf_l(buf, 5, "%d", nullptr, 12345), 5);  // filled exactly: no terminator
  EXPECT_EQ(std::string(buf, 6), "12345x");
  EXPECT_EQ(_snprintf_l(buf, 6, "%d", nullptr, 12345), 5);
  EXPECT_STREQ(buf, "12345");
  // An empty result fits into no room at all, even with a null buffer; one character already does
  // not.
  EXPECT_EQ(_snprintf_l(nullptr, 0, "", nullptr), 0);
  EXPECT_EQ(_snprintf_l(nullptr, 0, "a", nullptr), -1);
  char16_t w[4];
  EXPECT_EQ(_snwprintf_l(w, 4, u"%ls", nullptr, u"abcd"), 4);
  EXPECT_EQ(_snwprintf_l(w, 4, u"%ls", nullptr, u"abcde"), -1);
}

TEST(Printf, FloatingPointUsesTheLocaleDecimalPoint) {
  // 1.25 and 2.25 are exact in binary, so both are true ties and round to the even digit: 1.2 and
  // 2.2.
  EXPECT_EQ(F("%2.2g|%g|%f|%.1e|%5.1f", 1.25, 0.5, 1.5, 12345.0, 2.25), "1.2|0.5|1.500000|1.2e+04|  2.2");
  EXPECT_EQ(F("%Lf", 1.5L), "1.500000");
  EXPECT_EQ(F("%g", INFINITY), "inf");
  char buf[32];
  _locale_t sl = _create_locale(LC_ALL, "Slovenian_Slovenia.1250");
  EXPECT_EQ(_snprintf_l(buf, sizeof buf, "%.2f", sl, 3.5), 4);
  EXPECT_STREQ(buf, "3,50");
  _free_locale(sl);
  EXPECT_EQ(W(u"<frekvenca vrsta=\"%u\">%g</frekvenca>", 2u, 110.5),
            u"<frekvenca vrsta=\"2\">110.5</frekvenca>");
}

TEST(Locale, NamesAndUnknownNames) {
  // Holds what the locale object should contain. A language without a code page gets its own, as
  // 1250 for Slovenian, while a bare code page leaves the language 0 and the point a dot.
  struct Case {
    const char *name;
    UINT codePage;
    char point;
    LANGID language;
  } cases[] = {
      {"C", 0, '.', 0},
      {"Slovenian_Slovenia.1250", 1250, ',', 0x0424},
      {"Slovenian_Slovenia", 1250, ',', 0x0424},
      {".UTF-8", 65001, '.', 0},
      {".1250", 1250, '.', 0},
      {"English_United States.1252", 1252, '.', 0x0409},
  };
  for (const Case &c : cases) {
    _locale_t l = _create_locale(LC_ALL, c.name);
    ASSERT_NE(l, nullptr) << c.name;
    EXPECT_EQ(l->codePage, c.codePage) << c.name;
    EXPECT_EQ(l->decimalPoint, c.point) << c.name;
    EXPECT_EQ(l->language, c.language) << c.name;
    _free_locale(l);
  }
  // An unknown language, an unsupported code page and a null name all yield null, so there is
  // nothing to free.
  EXPECT_EQ(_create_locale(LC_ALL, "Klingon"), nullptr);
  EXPECT_EQ(_create_locale(LC_ALL, ".437"), nullptr);
  EXPECT_EQ(_create_locale(LC_ALL, nullptr), nullptr);
}

}  // namespace
