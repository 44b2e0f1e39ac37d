// The code-page-1250 converters of library text, both ways, and entity names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/codec/sgml1250.h"

namespace {

// Checks the matching of entity names by table row and the four converters between library text
// and code page 1250 or UTF-16. The two that read library text resolve references, and the two
// that write it produce them. The converters share one contract: they return a status, store the
// length without the terminator through the last pointer, and when the buffer is short they keep
// whole characters and still terminate the text.
TEST(PrimerjajImeEntitete, RowsOfTheSmallTable) {
  EXPECT_EQ(PrimerjajImeEntitete("amp;x", 0), 3u);
  EXPECT_EQ(PrimerjajImeEntitete("amp", 0), 0u);
  EXPECT_EQ(PrimerjajImeEntitete("ampx;", 0), 0u);
  EXPECT_EQ(PrimerjajImeEntitete("Dot;", 78), 3u);
  EXPECT_EQ(PrimerjajImeEntitete("Dot;", 79), 0u);  // past the last row
}

TEST(PretvoriSgmlV1250, Cases) {
  struct Case {
    const char *sgml;
    size_t length;
    const char *bytes;
  } cases[] = {
      {"&Scaron;ola &amp; &ohm;&yen;", SIZE_MAX, "\x8Aola & \x01\x01"},
      {"&scaron&zz; & x", SIZE_MAX, "&scaron&zz; & x"},
      {"&#x0160;&rcirc;", SIZE_MAX, "&#x0160;&rcirc;"},
      {"&amp;&amp;", 7, "&&a"},  // a reference cut by the length stays text
  };
  // Both &ohm; and &yen; become byte 1, and the way back turns byte 1 into &ohm;, so &yen; does
  // not survive a round trip.
  for (const Case &c : cases) {
    char out[64];
    // A starting value that no case expects shows whether the call sets the length.
    size_t n = 99;
    EXPECT_EQ(PretvoriSgmlV1250(c.sgml, out, sizeof out, c.length, &n), 0) << c.sgml;
    EXPECT_STREQ(out, c.bytes);
    EXPECT_EQ(n, std::strlen(c.bytes));
  }
}

TEST(PretvoriIz1250VSgml, Selectors) {
  struct Case {
    const char *bytes;
    int selector;
    const char *sgml;
  } cases[] = {
      {"\x8Aola \xE8", 0, "&Scaron;ola &ccaron;"},
      {"<a>'%$&\"", 0, "&lt;a&gt;&apos;&percnt;&dollar;&amp;&quot;"},
      {"<'%$", 1, "<'&percnt;&dollar;"},
      {"%$", 2, "%$"},
      {"& ", 2, "&amp; "},
      {"&x&", 1, "&x&amp;"},
      {"&=&\t&'", 2, "&amp;=&amp;\t&amp;'"},
      {"#.\xA7", 0, "#.\xA7"},  // bytes without a name are copied
      {"\x01", 0, "&ohm;"},
  };
  // Selector 0 names each '&'. With 1, the '&' before x stays and the one at the end is named;
  // with 2, those before a space, '=', a tab or a quote are named.
  for (const Case &c : cases) {
    char out[64];
    EXPECT_EQ(PretvoriIz1250VSgml(c.bytes, out, sizeof out, SIZE_MAX, c.selector), 0) << c.bytes;
    EXPECT_STREQ(out, c.sgml);
  }
  char out[8];
  // The buffer is large enough, so the error comes from the selector, which may be 0 to 2.
  EXPECT_EQ(PretvoriIz1250VSgml("a", out, sizeof out, SIZE_MAX, 3), NAPAKA_ARGUMENT);
}

TEST(PretvoriSgmlVUnicode1250, Cases) {
  struct Case {
    const char *sgml;
    std::u16string text;
  } cases[] = {
      {"&scaron;&apos;&euro;", u"š'\u20AC"},
      {"&#x3000;&#65;b", u"\u3000Ab"},
      {"&#0;x", u"\u00A4x"},
      {"&#65 b", u"Ab"},  // the character that ends the number is skipped
      {"&#65", u"A"},
      {"&rcirc;&", u"&rcirc;&"},
      {"\x8A", u"\u0160"},
  };
  for (const Case &c : cases) {
    char16_t out[32];
    size_t n = 0;
    EXPECT_EQ(PretvoriSgmlVUnicode1250(c.sgml, out, 32, SIZE_MAX, &n), 0) << c.sgml;
    EXPECT_EQ(std::u16string(out, n), c.text) << c.sgml;
    // The terminator is written but not counted in n.
    EXPECT_EQ(out[n], 0);
  }
}

TEST(PretvoriUnicodeVSgml1250, Cases) {
  char out[64];
  size_t n = 0;
  // Characters without a name are written as hexadecimal references padded to four digits, as in
  // &#x0101;.
  EXPECT_EQ(PretvoriUnicodeVSgml1250(u"Šola & \u0101\u3000'", out, sizeof out, SIZE_MAX, &n), 0);
  EXPECT_STREQ(out, "&Scaron;ola &amp; &#x0101;&#x3000;&apos;");
  EXPECT_EQ(n, std::strlen(out));
}

TEST(Converters1250, ShortBuffersAreCutAtACharacter) {
  char out[9];
  std::memset(out, 'Z', sizeof out);
  size_t n = 99;
  EXPECT_EQ(PretvoriIz1250VSgml("a\x8A", out, 9, SIZE_MAX, 0, &n), OPOMBA_TJT_ODREZANO);
  EXPECT_STREQ(out, "a");  // "&Scaron;" needs 8 bytes and the terminator
  EXPECT_EQ(n, 1u);
  // The text takes 1 + 8 bytes and the terminator one more, so 10 is the smallest size that holds
  // it.
  char big[10];
  EXPECT_EQ(PretvoriIz1250VSgml("a\x8A", big, 10, SIZE_MAX, 0, &n), 0);
  EXPECT_STREQ(big, "a&Scaron;");
  // After "ab" the reference &#x3000; would need 8 more bytes, so it is dropped whole.
  EXPECT_EQ(PretvoriUnicodeVSgml1250(u"ab\u3000", out, 9, SIZE_MAX, &n), OPOMBA_TJT_ODREZANO);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(PretvoriSgmlV1250("abc", out, 3, SIZE_MAX, &n), OPOMBA_TJT_ODREZANO);
  EXPECT_STREQ(out, "ab");
  char16_t u[3];
  EXPECT_EQ(PretvoriSgmlVUnicode1250("abc", u, 3, SIZE_MAX, &n), OPOMBA_TJT_ODREZANO);
  EXPECT_EQ(std::u16string(u), u"ab");
  // With size 0 not even the terminator fits, so empty text also reports a cut.
  EXPECT_EQ(PretvoriSgmlV1250("", out, 0, SIZE_MAX, &n), OPOMBA_TJT_ODREZANO);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(PretvoriSgmlV1250(nullptr, out, 9, SIZE_MAX, &n), NAPAKA_ARGUMENT);
}

}  // namespace
