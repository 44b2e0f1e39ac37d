/*
 * Pins how text converts between UTF-16 and the code pages 1250, 1252 and UTF-8, both through the
 * Windows-style calls and through the shorter UTF-8 helper pair. Two helpers wrap the usual pair
 * of calls, one for the size and one for the data, so that most tests compare whole strings. The
 * remaining tests call the functions directly where flags, buffer sizes or error codes matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

namespace {

// The first call has no buffer and only returns the length; the second fills a string of just that
// size. A failed conversion returns 0 and so shows up as an empty string.
std::u16string ToWide(UINT cp, const std::string &s, DWORD flags = 0) {
  int n = MultiByteToWideChar(cp, flags, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  if (n) MultiByteToWideChar(cp, flags, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

// usedDefault goes to both calls, so the size query has to accept it too. For UTF-8 it must stay
// null, because that page refuses it.
std::string ToBytes(UINT cp, const std::u16string &s, BOOL *usedDefault = nullptr) {
  int n = WideCharToMultiByte(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, usedDefault);
  std::string out(static_cast<size_t>(n), '\0');
  if (n)
    WideCharToMultiByte(cp, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, usedDefault);
  return out;
}

TEST(CodePage, SlovenianLettersIn1250) {
  EXPECT_EQ(ToWide(1250, "\xC8\xE8\x8A\x9A\x8E\x9E"), u"ČčŠšŽž");
  EXPECT_EQ(ToBytes(1250, u"ČčŠšŽž"), "\xC8\xE8\x8A\x9A\x8E\x9E");
}

TEST(CodePage, EveryByteOfTheSingleByteCodePagesRoundTrips) {
  for (UINT cp : {1250u, 1252u}) {
    // Each byte is converted alone, so a failure names the code page and the byte. The way back
    // catches two bytes that share one character.
    for (int b = 1; b < 256; ++b) {
      std::string one(1, static_cast<char>(b));
      std::u16string w = ToWide(cp, one);
      ASSERT_EQ(w.size(), 1u) << cp << " byte " << b;
      EXPECT_EQ(ToBytes(cp, w), one) << cp << " byte " << b;
    }
  }
}

TEST(CodePage, UndefinedBytesMapToTheSameCodePoint) {
  // Bytes without a character keep their value as a code point, which is what lets the round trip
  // above hold for them. The last line sets defined bytes against them: 0x80 in 1252 is the euro
  // sign.
  EXPECT_EQ(ToWide(1250, "\x81\x83\x88\x90\x98"), u"\u0081\u0083\u0088\u0090\u0098");
  EXPECT_EQ(ToWide(1252, "\x81\x8D\x8F\x90\x9D"), u"\u0081\u008D\u008F\u0090\u009D");
  EXPECT_EQ(ToWide(1252, "\x80\x9F\xE9"), u"\u20AC\u0178\u00E9");
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
  BOOL used = FALSE;
  EXPECT_EQ(ToBytes(1250, u"a\u4E00b", &used), "a?b");
  EXPECT_TRUE(used);
  used = FALSE;
  EXPECT_EQ(ToBytes(1252, u"\u010D", &used), "?");
  EXPECT_TRUE(used);
  // A surrogate pair is one character and gets one replacement.
  EXPECT_EQ(ToBytes(1250, u"x\U0001F600y"), "x?y");
  // A replacement given by the caller takes the place of the question mark.
  char d = '#';
  char out[4];
  char16_t in[] = u"\u4E00";
  EXPECT_EQ(WideCharToMultiByte(1250, 0, in, 1, out, 4, &d, nullptr), 1);
  EXPECT_EQ(out[0], '#');
}

TEST(CodePage, Utf8RoundTripsAndBadInputBecomesReplacementCharacter) {
  std::u16string text = u"Čas \u20AC \U0001F600 konec";
  std::string utf8 = ToBytes(CP_UTF8, text);
  // The literal is split because "a" is a hexadecimal digit and would otherwise be read as part of
  // the \x8C escape.
  EXPECT_EQ(utf8,
            "\xC4\x8C"
            "as \xE2\x82\xAC \xF0\x9F\x98\x80 konec");
  EXPECT_EQ(ToWide(CP_UTF8, utf8), text);

  // The number of replacements follows from how far a sequence could still be valid. E2 82 is a
  // good beginning cut off by "x", so it gives one. After ED the byte A0 is not allowed, so ED, A0
  // and 80 are replaced one by one, giving three. F4 90 would pass U+10FFFF, which gives four.
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xC4", u"\uFFFD"},  // cut short at the end
      {"\xE2\x82"
       "x",
       u"\uFFFDx"},                             // maximal subpart is one replacement
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto &c : cases) EXPECT_EQ(ToWide(CP_UTF8, c.in), c.out) << c.in;

  // A lone surrogate becomes U+FFFD on the way out.
  EXPECT_EQ(ToBytes(CP_UTF8, std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(CodePage, TheUtf8PairOfThePlatformLayer) {
  const std::u16string text = u"Čas \U0001F600";
  const std::string utf8 =
      "\xC4\x8C"
      "as \xF0\x9F\x98\x80";
  EXPECT_EQ(Utf16ToUtf8(text), utf8);
  EXPECT_EQ(Utf8ToUtf16(utf8), text);
  EXPECT_EQ(Utf16ToUtf8(u"ab\0c"), "ab");  // up to the first 0
  // With an explicit count the zero is data like any other unit, so all four come through.
  EXPECT_EQ(Utf16ToUtf8(u"ab\0c", 4), std::string("ab\0c", 4));
  EXPECT_EQ(Utf8ToUtf16("ab", 1), u"a");
  EXPECT_EQ(Utf16ToUtf8(nullptr), "");
  EXPECT_EQ(Utf8ToUtf16(nullptr), u"");

  // Bad input: replaced, or refused when the caller asks whether it was good.
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  // Passing this flag changes the result as well: bad input then gives an empty string instead of
  // replacements.
  bool valid = false;
  EXPECT_EQ(Utf16ToUtf8(lone),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf16ToUtf8(lone, kUpToNul, &valid), "");
  EXPECT_FALSE(valid);
  EXPECT_EQ(Utf8ToUtf16("a\xFF"), u"a\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("a\xFF", kUpToNul, &valid), u"");
  EXPECT_FALSE(valid);
  EXPECT_EQ(Utf8ToUtf16(utf8, &valid), text);
  EXPECT_TRUE(valid);
}

TEST(CodePage, StrictFlagsRejectBadInput) {
  char16_t out[4];
  // Clears the last error, so that a code left by an earlier test cannot satisfy the check.
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xFF", 1, out, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  char16_t lone[] = {0xDC00, 0};
  char bytes[8];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 1, bytes, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST(CodePage, SizesTerminatorsAndErrors) {
  char16_t out[8];
  // -1 converts up to and including the terminator.
  EXPECT_EQ(MultiByteToWideChar(1250, MB_PRECOMPOSED, "ab", -1, out, 8), 3);
  EXPECT_EQ(out[2], 0);
  // Six characters do not fit in three units: the call fails with 0 and does not report a
  // shortened length.
  EXPECT_EQ(MultiByteToWideChar(1250, 0, "abcdef", 6, out, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // A length of 0 is an error, not an empty conversion; only -1 asks for the terminator to be
  // found.
  EXPECT_EQ(MultiByteToWideChar(1250, 0, "ab", 0, out, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(9999, 0, "ab", 2, out, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // UTF-8 takes no MB_PRECOMPOSED and no default character.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "ab", 2, out, 8), 0);
  BOOL used;
  char b[8];
  // The mere presence of the usedDefault pointer is refused, although "ab" would need no
  // replacement.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"ab", 2, b, 8, nullptr, &used), 0);
  // The ANSI and OEM code pages are UTF-8.
  EXPECT_EQ(ToWide(CP_ACP, "\xC4\x8D"), u"č");
  EXPECT_EQ(ToWide(CP_OEMCP, "\xC4\x8D"), u"č");
  // The ANSI page takes MB_PRECOMPOSED, as every page but UTF-8 by name does.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "\xC4\x8D", 2, out, 8), 1);
  EXPECT_EQ(out[0], u'č');
  EXPECT_EQ(MaxCharSize(CP_ACP), 4);
  EXPECT_EQ(MaxCharSize(1250), 1);
  EXPECT_FALSE(IsValidCodePage(437));
}

}  // namespace
