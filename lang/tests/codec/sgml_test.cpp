// The entity codec: into library text, to UTF-16 and multi-byte text, character lengths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/codec/sgml.h"
#include "platform/codepage.h"

namespace {

// Checks encoding of UTF-16 into library text, decoding into UTF-16 or a multi-byte code page, and
// the measuring of characters. Kodiraj and Dekodiraj wrap the two directions for the case tables;
// the other tests call the functions directly to see capacities and links. A link pairs a position
// in the source with one in the output, counted from a given base, so that offsets can be mapped
// across references of different length. Unlike the code-page-1250 converters, these functions
// return the length and write a terminator only if room is left.
std::string Kodiraj(const std::u16string &s, uint64_t flags = 0) {
  RNizA a;
  DodajZEntitetami(a, s.data(), s.size(), flags);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}

// One unit for each byte of library text is enough, since references shrink when decoded: the 8
// bytes of &Abring; give two units. The extra one is for the terminator.
std::u16string Dekodiraj(const std::string &s, uint64_t flags = 0) {
  std::vector<char16_t> out(s.size() + 1);
  size_t n = SgmlVUnicode(out.data(), out.size(), s.data(), s.size(), flags);
  return std::u16string(out.data(), n);
}

TEST(DodajZEntitetami, Cases) {
  struct Case {
    std::u16string text;
    uint64_t flags;
    const char *sgml;
  } cases[] = {
      {u"Šola", 0, "&Scaron;ola"},
      {u"A\u0301", 0, "&Aacute;"},
      {u"\u00C1", 0, "&Aacute;"},
      {u"r\u0302", 0, "&rcirc;"},
      {u"\u03C9", 0, "&ohgr;"},
      {u"\u03B1\u00A8\u00BD", 0, "&agr;&Dot;&frac12;"},
      {u"\u3000\u2C00", 0, "&#x3000;&#x2c00;"},
      {u"\U0001F600", 0, "&#xd83d;&#xde00;"},
      {u"\xD800x\xDC00", 0, "&#xd800;x&#xdc00;"},  // lone surrogates
      {u"\u2019", 0, "&rsquo;"},
      {u"\u00A0", 0, "&nbsp;"},
      {u"A\u0301\u0308", 0, "A&#x301;&#x308;"},  // no record for the group: unit by unit
      {u"\u0301", 0, "&#x301;"},
      {u"a&b", 0, "a&amp;b"},
      {u"\"'<$%@#(){}[]\\", 0, "\"'<$%@#(){}[]\\"},
      {u"\"'<>$%@#(){}[]\\", 0xFFF,
       "&quot;'&lt;&gt;&dollar;&percnt;&commat;&num;&lpar;&rpar;&lcub;&rcub;&lsqb;&rsqb;&bsol;"},
      {u"a.b", OHRANI_VSE_ENTITETE, "a&period;b"},
      {std::u16string(u"ab\0cd", 5), 0, "ab"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sgml);
    // A letter with its mark and the composed letter give the same reference. A character beyond
    // 16 bits becomes one reference for each surrogate, and a zero unit ends the text even though
    // the length goes on.
    EXPECT_EQ(Kodiraj(c.text, c.flags), c.sgml);
  }
  RNizA a("x");
  // The text is appended and the result is the whole length: 1 for "x" and twice 8 for &ccaron;.
  EXPECT_EQ(DodajZEntitetami(a, u"\u010D\u010D\u010D", 2, 0), 17u);  // n counts units
  EXPECT_STREQ(a.VrniNiz(), "x&ccaron;&ccaron;");
  // This call replaces the old content instead of appending: 6 + 1 + 5 + 1 + 8 + 8 + 1 = 30.
  EXPECT_EQ(NastaviPoizvedboW(a, u"\"a&b$%'", SIZE_MAX), 30u);
  EXPECT_STREQ(a.VrniNiz(), "&quot;a&amp;b&dollar;&percnt;'");
  EXPECT_EQ(NastaviPoizvedboA(a,
                              "\xC5\xA1"
                              "e",
                              SIZE_MAX),
            9u);  // the ANSI code page is UTF-8
  EXPECT_STREQ(a.VrniNiz(), "&scaron;e");
}

TEST(DodajZEntitetami, LinksAfterGroupsThatAreNotOneByte) {
  RNizA a("xy");
  RDinTabela<T_POVEZAVA> povezave;
  // The base says that the text starts at source position 10 and output position 2, right after
  // "xy". The letter a takes one unit and one byte and adds no link. The next character ends at
  // source 12 and output 3 + 8 = 11; the letter A with its mark takes two source units, so its
  // link moves from 13 to 15.
  EXPECT_EQ(DodajZEntitetami(a, u"a\u0161$A\u0301b", 6, ZASTAVICE_POIZVEDBE, T_POVEZAVA{10, 2}, povezave),
            28u);
  EXPECT_STREQ(a.VrniNiz(), "xya&scaron;&dollar;&Aacute;b");
  ASSERT_EQ(povezave.VrniStevilo(), 3u);
  EXPECT_EQ(povezave[0].izvirni, 12u);
  EXPECT_EQ(povezave[0].pretvorjeni, 11u);
  EXPECT_EQ(povezave[1].izvirni, 13u);
  EXPECT_EQ(povezave[1].pretvorjeni, 19u);
  EXPECT_EQ(povezave[2].izvirni, 15u);
  EXPECT_EQ(povezave[2].pretvorjeni, 27u);
}

TEST(SgmlVUnicode, Cases) {
  struct Case {
    const char *sgml;
    uint64_t flags;
    std::u16string text;
  } cases[] = {
      {"&Scaron;ola", 0, u"Šola"},
      {"&Aacute;", 0, u"\u00C1"},
      {"&Abring;", 0, u"A\u032F"},
      {"&omega;&ohgr;", 0, u"\u03C9\u03C9"},
      {"&amp", 0, u"&amp"},
      {"& x", 0, u"& x"},
      {"&unknown;", 0, u"&unknown;"},
      {"&a&amp;", 0, u"&a&"},
      {"&quot;", 0, u"\""},
      {"&quot;", OHRANI_NAREKOVAJ, u"&quot;"},
      {"&#34;&amp;", OHRANI_NAREKOVAJ | OHRANI_IN, u"&#34;&amp;"},
      {"&#x;", 0, u""},
      {"&#0;a", 0, u"a"},
      {"&#65;&#x41;&#X41;", 0, u"AAA"},
      {"&#;", 0, u"&#;"},
      {"&#xd83d;&#xde00;", 0, u"\U0001F600"},
      {"&#x1F600;", 0, u"\uF600"},  // one unit: the low 16 bits
      {"&ldot;", 0, u"\u22D6"},
      {"\x8A\xE8", 0, u"\u0160\u010D"},  // 8-bit bytes are code page 1250
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sgml);
    // A kept character stays as it was written, so &#34; is kept by the flag for the quote just
    // like &quot;. A reference with value zero or no hexadecimal digits writes nothing, while
    // "&#;" is not a reference and stays.
    EXPECT_EQ(Dekodiraj(c.sgml, c.flags), c.text);
  }
}

TEST(SgmlVUnicode, LinksAndBases) {
  RDinTabela<T_POVEZAVA> links;
  T_POVEZAVA base{100, 10};
  char16_t out[16];
  const char *s = "a&scaron;b&#x;c&Aacute;";
  // &scaron; covers source offsets 1 to 9 and output 1 to 2, which the base turns into {101, 11}
  // and {109, 12}. The empty &#x; covers 10 to 14 and writes nothing, so both its links have
  // output position 13.
  EXPECT_EQ(SgmlVUnicode(out, 16, s, SIZE_MAX, 0, &base, &links), 5u);
  EXPECT_EQ(std::u16string(out, 5), u"ašbcÁ");
  std::vector<std::pair<uint64_t, uint64_t>> got,
      want = {{101, 11}, {109, 12}, {110, 13}, {114, 13}, {115, 14}, {123, 15}};
  for (const T_POVEZAVA &p : links) got.push_back({p.izvirni, p.pretvorjeni});
  EXPECT_EQ(got, want);
  // Kept and malformed references, and plain bytes, add no links.
  links.OdstraniVse();
  SgmlVUnicode(out, 16, "&quot;& x&zz;", SIZE_MAX, OHRANI_NAREKOVAJ, nullptr, &links);
  EXPECT_EQ(links.VrniStevilo(), 0u);
  // Without a base positions count from zero: the reference ends at source 4 and output 1.
  SgmlVUnicode(out, 16, "&lt;", SIZE_MAX, 0, nullptr, &links);
  ASSERT_EQ(links.VrniStevilo(), 2u);
  EXPECT_EQ(links[1].izvirni, 4u);
  EXPECT_EQ(links[1].pretvorjeni, 1u);
}

TEST(SgmlVUnicode, CapacityAndLength) {
  char16_t out[4] = {9, 9, 9, 9};
  EXPECT_EQ(SgmlVUnicode(out, 2, "abc", SIZE_MAX, 0), 2u);
  EXPECT_EQ(out[2], 9);  // no room for the terminator
  // The length stops the text before the capacity does, which leaves room for the terminator.
  EXPECT_EQ(SgmlVUnicode(out, 3, "abc", 2, 0), 2u);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(SgmlVUnicode(out, 1, "&Abring;", SIZE_MAX, 0), 1u);  // cut after the first unit
  EXPECT_EQ(out[0], u'A');
  // Without its ';' the reference is plain text, and its four units fill the buffer.
  EXPECT_EQ(SgmlVUnicode(out, 4, "&amp;", 4, 0), 4u);  // the ';' lies beyond the length
  EXPECT_EQ(SgmlVUnicode(out, 0, "a", SIZE_MAX, 0), 0u);
  // A null source counts as empty text, and the terminator is still written.
  EXPECT_EQ(SgmlVUnicode(out, 4, nullptr, SIZE_MAX, 0), 0u);
  EXPECT_EQ(out[0], 0);
}

TEST(SgmlVVecbajtno, CodePagesAndRoom) {
  char out[16];
  EXPECT_EQ(SgmlVVecbajtno(out, 16, "&scaron;a&euro;", SIZE_MAX, 0, nullptr, nullptr, 1250), 3u);
  EXPECT_STREQ(out,
               "\x9A"
               "a\x80");
  // The raw byte 0x8A is read as code page 1250 whatever the output page is, so it becomes the two
  // bytes C5 A0.
  EXPECT_EQ(SgmlVVecbajtno(out, 16, "&scaron;\x8A", SIZE_MAX, 0, nullptr, nullptr, CP_UTF8), 4u);
  EXPECT_STREQ(out, "\xC5\xA1\xC5\xA0");
  // The kept reference takes 6 bytes and the replacement character one.
  EXPECT_EQ(SgmlVVecbajtno(out, 16, "&quot;&#x3000;", SIZE_MAX, OHRANI_NAREKOVAJ, nullptr, nullptr, 1250),
            7u);
  EXPECT_STREQ(out, "&quot;?");  // no such character in the code page
  // A character without room ends the output.
  EXPECT_EQ(SgmlVVecbajtno(out, 2, "a&scaron;", SIZE_MAX, 0, nullptr, nullptr, CP_UTF8), 1u);
  EXPECT_EQ(out[1], 0);
  RDinTabela<T_POVEZAVA> links;
  T_POVEZAVA base{0, 0};
  EXPECT_EQ(SgmlVVecbajtno(out, 16, "x&ccaron;", SIZE_MAX, 0, &base, &links, CP_UTF8), 3u);
  ASSERT_EQ(links.VrniStevilo(), 2u);
  // The output side counts bytes, not characters: one for x and two for the c-caron.
  EXPECT_EQ(links[1].izvirni, 9u);
  EXPECT_EQ(links[1].pretvorjeni, 3u);
}

TEST(UnicodeVSgml, BoundedOutput) {
  char out[16];
  std::memset(out, 'Z', sizeof out);
  // The encoder cuts inside a reference when the room ends, and the fourth byte shows that no
  // terminator was written.
  EXPECT_EQ(UnicodeVSgml(out, 3, u"\u010D", SIZE_MAX, 0), 3u);
  EXPECT_EQ(std::string(out, 4), "&ccZ");
  EXPECT_EQ(UnicodeVSgml(out, 16, u"\u010D", SIZE_MAX, 0), 8u);
  EXPECT_STREQ(out, "&ccaron;");
  EXPECT_EQ(UnicodeVSgml(out, 8, u"\u010D", SIZE_MAX, 0), 8u);  // full: no terminator
  // This zero is the terminator of the call before, which had room for it; the full call leaves it
  // alone.
  EXPECT_EQ(out[8], 0);
  // The length 2 leaves out the b: one byte for a and six for &quot;.
  EXPECT_EQ(UnicodeVSgml(out, 16, u"a\"b", 2, OHRANI_NAREKOVAJ), 7u);
  EXPECT_STREQ(out, "a&quot;");
  EXPECT_EQ(UnicodeVSgml(out, 0, u"a", SIZE_MAX, 0), 0u);
}

TEST(DolzinaZnakaSgml, Measures) {
  struct Case {
    const char *text;
    size_t length;
  } cases[] = {{"&scaron;x", 8}, {"a", 1}, {"& b", 1}, {"", 0}, {"&ab", 3}, {"&a\tb;", 5}};
  // An '&' before a space counts as one character. One without ';' extends to the end of the text,
  // and a tab does not break a reference, so "&a\tb;" measures 5.
  for (const Case &c : cases) EXPECT_EQ(DolzinaZnakaSgml(c.text), c.length) << c.text;
  EXPECT_EQ(DolzinaZnakaSgml(nullptr), 0u);
  // A limit of -1 means the whole text. Otherwise the limit counts bytes, so 8 covers exactly
  // &scaron;.
  EXPECT_EQ(SteviloZnakovSgml("&scaron;ola & x", -1), 8u);
  EXPECT_EQ(SteviloZnakovSgml("&scaron;ola", 8), 1u);
  EXPECT_EQ(SteviloZnakovSgml("&scaron;ola", 2), 1u);  // a character that crosses the limit counts
  EXPECT_EQ(SteviloZnakovSgml("abc", 0), 0u);
  // The search starts after the '&' and returns the index of ';'. A limit of 3 stops just before
  // index 3.
  EXPECT_EQ(PoisciKonecEntitete("amp;", 10), 3);
  EXPECT_EQ(PoisciKonecEntitete("amp;", 3), -1);
  EXPECT_EQ(PoisciKonecEntitete("am p;", 10), -1);
  EXPECT_EQ(PoisciKonecEntitete("am&p;", 10), -1);
  EXPECT_EQ(PoisciKonecEntitete("", 10), -1);
}

}  // namespace
