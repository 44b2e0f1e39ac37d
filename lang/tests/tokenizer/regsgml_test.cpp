// Reading SGML characters, and the SGML recognizers.
#include "lang/tokenizer/regsgml.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

bool Poskusi(RRegElementP<char> &r, const std::string &s, unsigned zastavice = 0, size_t pos = 0) {
  // Positions are byte offsets into the raw text, so a start after "&scaron;" is 8 and not 1.
  return r.Razpoznaj(s.c_str(), pos, s.size(), zastavice);
}

TEST(PreberiZnakSGML, ForwardsOneCharacterOrALoneAmpersand) {
  // A reference that is unknown or lacks its semicolon yields only the ampersand and moves on by
  // one byte, so the rest is then read as ordinary characters. Numbers are cut to one unit: -65
  // becomes 65536 - 65, which is 0xFFBE.
  const struct {
    std::string besedilo;
    size_t pos;
    std::u16string znak;
    size_t naslednji;
  } primeri[] = {
      {"&scaron;x", 0, u"\u0161", 8},
      {"&scarons x", 0, u"&", 1},
      {"&neznano;", 0, u"&", 1},
      {"&#x41;", 0, u"A", 6},
      {"&#65;", 0, u"A", 5},
      {"&#;", 0, u"&", 1},  // a one-byte body is a name
      {"&amp", 0, u"&", 1},
      {"&Abring;", 0, u"A\u032F", 8},
      {"&#x1F600;", 0, u"\uF600", 9},  // the low 16 bits
      {"&#99999999999999999999999;", 0, u"\uFFFF", 26},
      {"&#-65;", 0, u"\uFFBE", 6},
      {"a&b;", 1, u"&", 2},
      {"x&amp;y", 1, u"&", 6},
      {"\x9a", 0, u"\u0161", 1},  // a stray byte reads as code page 1250
      {"&a&amp;", 0, u"&", 1},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    char16_t m[2];
    size_t k = 0;
    // The result must be read through the returned pointer and not from m: "&Abring;" gives two
    // units and a terminator, which would not fit into the buffer of two.
    const char16_t *c = PreberiZnakSGML(p.besedilo.c_str(), p.pos, p.besedilo.size(), &k, m);
    EXPECT_EQ(std::u16string(c), p.znak);
    EXPECT_EQ(k, p.naslednji);
  }
  // The length bounds the reference too.
  char16_t m[2];
  size_t k;
  // The reference is 8 bytes long, so a length of 7 hides its semicolon and only the ampersand is
  // left.
  EXPECT_EQ(std::u16string(PreberiZnakSGML("&scaron;", 0, 7, &k, m)), u"&");
  EXPECT_EQ(k, 1u);
}

// A reference read again, as the recognizers tried at one position read
// it, comes out as the first time, bounded by the length given each time,
// its unit in the buffer of that call.
TEST(PreberiZnakSGML, AReferenceReadAgainIsReadAfresh) {
  char16_t m[2], druga[2];
  size_t k = 0;
  EXPECT_EQ(std::u16string(PreberiZnakSGML("&scaron;", 0, 8, &k, m)), u"\u0161");
  // The same address and position with a shorter length must not bring back the letter read a
  // moment ago.
  EXPECT_EQ(std::u16string(PreberiZnakSGML("&scaron;", 0, 7, &k, m)), u"&");
  EXPECT_EQ(k, 1u);
  EXPECT_EQ(std::u16string(PreberiZnakSGML("x&scaron;", 1, 9, &k, m)), u"\u0161");
  EXPECT_EQ(k, 9u);
  EXPECT_EQ(std::u16string(PreberiZnakSGML("&#65;", 0, 5, &k, m)), u"A");
  // Spoiling the first buffer shows that the second read does not depend on it: the unit has to be
  // written into druga, and the pointer must lead there.
  m[0] = u'?';
  const char16_t *c = PreberiZnakSGML("&#65;", 0, 5, &k, druga);
  EXPECT_EQ(c, druga);
  EXPECT_EQ(std::u16string(c), u"A");
  EXPECT_EQ(std::u16string(PreberiZnakSGML("&#65", 0, 4, &k, m)), u"&");

  // A text that ends before the kept reference does is not read past its
  // end, whatever length bound the caller gives (the sanitizers see it).
  EXPECT_EQ(std::u16string(PreberiZnakSGML("&scaron;", 0, 8, &k, m)), u"\u0161");
  // The block is exactly three bytes and the bound is SIZE_MAX, so only the NUL can stop the
  // reading. Comparing all 8 bytes of the reference read before would run past the block.
  const std::unique_ptr<char[]> kratko(new char[3]{'&', 's', 0});
  EXPECT_EQ(std::u16string(PreberiZnakSGML(kratko.get(), 0, SIZE_MAX, &k, m)), u"&");
  EXPECT_EQ(k, 1u);
}

TEST(PreberiZnakSGML, BackwardsFromTheEndOfACharacter) {
  // The position given is the end of the text, and the result is where its last character begins.
  // A semicolon that closes no known reference stands for itself, so "x &y;" gives offset 4.
  const struct {
    std::string besedilo;
    std::u16string znak;
    size_t zacetek;
  } primeri[] = {
      {"a&scaron;", u"\u0161", 1}, {"a;", u";", 1}, {"x &y;", u";", 4}, {"&a b;", u";", 4},
      {"&#x41;", u"A", 0},         {";;", u";", 1}, {"ab", u"b", 1},    {"&amp;&lt;", u"<", 5},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    char16_t m[2];
    // No text here is this long, so a start that was never written would fail the comparison.
    size_t z = 99;
    const char16_t *c = PreberiZnakSGMLNazaj(p.besedilo.c_str(), p.besedilo.size(), &z, m);
    EXPECT_EQ(std::u16string(c), p.znak);
    EXPECT_EQ(z, p.zacetek);
  }
}

TEST(RegSGML, OneCharacterCoversTheWholeEntity) {
  RRegElZnakSGML s("&Scaron;", 8);
  ASSERT_FALSE(Poskusi(s, "&scaron;"));
  // A failure at position 0 is stored as start 1 and end 0, the empty range that means no match.
  EXPECT_EQ(s.zacetek, 1u);
  ASSERT_TRUE(Poskusi(s, "&scaron;", REG_BREZ_VELIKOSTI));
  EXPECT_EQ(s.zacetek, 0u);
  EXPECT_EQ(s.konec, 8u);
  // The third argument negates: the recognizer then takes one character that is not x, and a
  // reference is taken whole, here all 5 bytes.
  RRegElZnakSGML ni("x", 1, true);
  EXPECT_TRUE(Poskusi(ni, "&amp;"));
  EXPECT_EQ(ni.konec, 5u);
  EXPECT_FALSE(Poskusi(ni, "x"));
  EXPECT_FALSE(Poskusi(ni, ""));  // nothing to negate at the end
  RRegElZnakSGML dvojni("&Abring;", 8);
  EXPECT_TRUE(Poskusi(dvojni, "&abring;", REG_BREZ_VELIKOSTI));
  // The character is a letter with a combining mark, and the bare letter is not enough to match
  // it.
  EXPECT_FALSE(Poskusi(dvojni, "A"));
}

TEST(RegSGML, WhiteSpaceAndPunctuationClasses) {
  RRegElPresledekSGML p;
  RRegElLociloSGML l;
  RRegElPresledekAliLociloSGML pl;
  RRegElCrkaAliStevkaSGML cs;
  // A line feed is white space only with the flag, and a lone ampersand counts as punctuation.
  const struct {
    std::string besedilo;
    unsigned zastavice;
    bool presledek, locilo, crka;
  } primeri[] = {
      {"\n", 0, false, false, false},      {"\n", REG_LF_FF_PRESLEDEK, true, false, false},
      {"&nbsp;", 0, true, false, false},   {"&#x20;", 0, true, false, false},
      {"&hellip;", 0, false, true, false}, {",", 0, false, true, false},
      {"&scaron;", 0, false, false, true}, {"7", 0, false, false, true},
      {"&", 0, false, true, false},
  };
  for (const auto &c : primeri) {
    SCOPED_TRACE(c.besedilo);
    EXPECT_EQ(Poskusi(p, c.besedilo, c.zastavice), c.presledek);
    EXPECT_EQ(Poskusi(l, c.besedilo, c.zastavice), c.locilo);
    // The combined recognizer must agree with its two single ones under the same flags, so a
    // change to either class has to reach this one too.
    EXPECT_EQ(Poskusi(pl, c.besedilo, c.zastavice), c.presledek || c.locilo);
    EXPECT_EQ(Poskusi(cs, c.besedilo, c.zastavice), c.crka);
  }
  ASSERT_TRUE(Poskusi(p, "&nbsp;x"));
  EXPECT_EQ(p.konec, 6u);
  RRegElPresledekSGML ni(true);
  EXPECT_TRUE(Poskusi(ni, "&scaron;"));
  // Negation still consumes a whole character, so the end is 8 and not 1.
  EXPECT_EQ(ni.konec, 8u);
  EXPECT_FALSE(Poskusi(ni, " "));
}

TEST(RegSGML, SetElementsKeepTheirCombiningMarks) {
  // The combining mark belongs to the letter before it, so the set has two elements in three
  // units, and a bare "a" is not one of them.
  RRegElMaskaSGML m("a&#x301;b", 9);
  EXPECT_EQ(m.nabor.VrniDolzino(), 3u);
  EXPECT_FALSE(Poskusi(m, "a"));
  EXPECT_EQ(m.indeks, -1);
  ASSERT_TRUE(Poskusi(m, "b"));
  // The index counts units of the set and not elements: "b" comes after the letter and its mark,
  // hence 2.
  EXPECT_EQ(m.indeks, 2);

  RRegElMaskaSGML d("&abring;x&Scaron;", 17);
  ASSERT_TRUE(Poskusi(d, "&abring;"));
  EXPECT_EQ(d.indeks, 0);
  EXPECT_EQ(d.konec, 8u);
  EXPECT_FALSE(Poskusi(d, "a"));
  ASSERT_TRUE(Poskusi(d, "&scaron;", REG_BREZ_VELIKOSTI));
  // The units are a, the mark, x and the capital letter, so the last has index 3. Only the flag
  // lets the small letter find it, as the next line confirms.
  EXPECT_EQ(d.indeks, 3);
  EXPECT_FALSE(Poskusi(d, "&scaron;"));

  // The two surrogates form one element but take up two units, which puts x at index 2.
  RRegElMaskaSGML par("&#xd83d;&#xde00;x", 17);
  ASSERT_TRUE(Poskusi(par, "x"));
  EXPECT_EQ(par.indeks, 2);

  RRegElMaskaSGML ni("ab", 2, true);
  ASSERT_TRUE(Poskusi(ni, "c"));
  // A negated set matches what is not in it, so there is no element to point to. An index of -1
  // alone therefore does not mean failure.
  EXPECT_EQ(ni.indeks, -1);
  EXPECT_FALSE(Poskusi(ni, "a"));
  EXPECT_EQ(ni.indeks, -1);
  // The set is matched again first so that the index is 2 when it is reset; after a failure it
  // would be -1 anyway.
  ASSERT_TRUE(Poskusi(m, "b"));
  m.Ponastavi();
  EXPECT_EQ(m.indeks, -1);
}

TEST(RegSGML, SetAnswersForLettersPastAsciiStayRightWhenAskedAgain) {
  // U+010D and U+014D share their low bits, so they take turns in one slot.
  RRegElMaskaSGML m("x&ccaron;", 9);
  struct Primer {
    const char *besedilo;
    unsigned zastavice;
    int64_t indeks;  // -1 no match
  };
  // The order is the test. Letters alternate so that an answer kept for one could be given for the
  // other, and the capital is asked without, with and again without the flag, because its answer
  // changes from -1 to 1 and back.
  const Primer primeri[] = {{"&ccaron;", 0, 1},
                            {"&omacr;", 0, -1},
                            {"&ccaron;", 0, 1},
                            {"&Ccaron;", 0, -1},
                            {"&Ccaron;", REG_BREZ_VELIKOSTI, 1},
                            {"&Ccaron;", 0, -1}};
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    EXPECT_EQ(Poskusi(m, p.besedilo, p.zastavice), p.indeks >= 0);
    EXPECT_EQ(m.indeks, p.indeks);
  }
  // With negation the same alternation must hold with the results reversed, so a kept answer must
  // not be negated twice or not at all.
  RRegElMaskaSGML ni("&ccaron;", 8, true);
  EXPECT_FALSE(Poskusi(ni, "&ccaron;"));
  ASSERT_TRUE(Poskusi(ni, "&omacr;"));
  EXPECT_EQ(ni.indeks, -1);
  EXPECT_FALSE(Poskusi(ni, "&ccaron;"));
}

TEST(RegSGML, LiteralsAndTheirAlternation) {
  RRegElNizSGML n("&ccaron;e", 9);
  ASSERT_TRUE(Poskusi(n, "&ccaron;e"));
  EXPECT_EQ(n.konec, 9u);
  EXPECT_TRUE(Poskusi(n, "&Ccaron;E", REG_BREZ_VELIKOSTI));
  EXPECT_FALSE(Poskusi(n, "&Ccaron;E"));
  // The text ends before the literal does, and a partial literal is no match.
  EXPECT_FALSE(Poskusi(n, "&ccaron;"));
  RRegElNizSGML a("a", 1);
  ASSERT_TRUE(Poskusi(a, "&abring;"));  // the literal ends inside the character
  EXPECT_EQ(a.konec, 8u);
  RRegElNizSGML r("&abring;", 8);
  // Comparison goes by units and not by how they are written: one reference in the literal equals
  // a plain letter and a numeric mark in the text. The end is counted in the text, 1 + 7 bytes.
  ASSERT_TRUE(Poskusi(r, "a&#x32f;"));
  EXPECT_EQ(r.konec, 8u);
  RRegElNizSGML prazen("", 0);
  // An empty literal matches without consuming anything, even at the end of the text.
  ASSERT_TRUE(Poskusi(prazen, "", 0, 0));
  EXPECT_EQ(prazen.konec, 0u);

  // The size of 12 covers both words with their NULs, 6 + 5, and the NUL the compiler adds.
  // "https" is listed first because the first literal that fits wins, and "http" would also fit at
  // the start of it.
  RRegElVejitevNizovSGML http("https\0http\0", 12);
  ASSERT_TRUE(Poskusi(http, "http://"));
  EXPECT_EQ(http.indeks, 1);
  EXPECT_EQ(http.konec, 4u);
  EXPECT_FALSE(Poskusi(http, "ftp"));
  EXPECT_EQ(http.indeks, -1);
  RRegElVejitevNizovSGML s{"ftp", "&scaron;ola"};
  ASSERT_TRUE(Poskusi(s, "&Scaron;OLA", REG_BREZ_VELIKOSTI));
  EXPECT_EQ(s.indeks, 1);
  s.Ponastavi();
  EXPECT_EQ(s.indeks, -1);
  // What a literal can begin with: by its first unit, past ASCII too.
  EXPECT_TRUE(http.LahkoZacneZ(u'h'));
  EXPECT_FALSE(http.LahkoZacneZ(u'f'));
  EXPECT_FALSE(http.LahkoZacneZ(u'\u0161'));
  EXPECT_TRUE(s.LahkoZacneZ(u'f'));
  EXPECT_TRUE(s.LahkoZacneZ(u'\u0161'));
  EXPECT_FALSE(s.LahkoZacneZ(u'\u017e'));
  // Built on the heap and destroyed through Unici, each literal once.
  (new RRegElVejitevNizovSGML{"a", "b"})->Unici();
}

TEST(RegSGML, AddressCharacters) {
  // The argument decides whether letters past ASCII are allowed: "&scaron;" passes the first
  // recognizer and fails the second.
  RRegElDNSNaslovZnakSGML dns(true), ascii(false);
  const struct {
    std::string besedilo;
    bool dns, ascii, alfanum;
  } primeri[] = {
      {"a", true, true, true},         {"-", true, true, false},   {"&#x2d;", true, true, false},
      {"&scaron;", true, false, true}, {"_", false, false, false}, {"&Abring;", true, false, true},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    EXPECT_EQ(Poskusi(dns, p.besedilo), p.dns);
    // The flag is compared only after a match. It tells letters and digits from the hyphen, which
    // is allowed in a name but is not alphanumeric.
    if (p.dns) {
      EXPECT_EQ(dns.alfanum, p.alfanum);
    }
    EXPECT_EQ(Poskusi(ascii, p.besedilo), p.ascii);
  }
  RRegElIPv6IDObmocjaZnakSGML obmocje;
  RRegElURLUporabnikZnakSGML uporabnik;
  RRegElURLGesloZnakSGML geslo;
  RRegElURLPotZnakSGML pot;
  // The sets differ at the delimiters: a colon ends the user name but not the password, a slash or
  // an at sign is allowed only in the path, and a percent sign is refused only in the zone. A
  // quotation mark fails everywhere.
  const struct {
    std::string besedilo;
    bool obmocje, uporabnik, geslo, pot;
  } znaki[] = {
      {"&#x5f;", true, true, true, true},   {"%", false, true, true, true},
      {"&amp;", false, true, true, true},   {":", true, false, true, true},
      {"/", false, false, false, true},     {"&quot;", false, false, false, false},
      {"&scaron;", true, true, true, true}, {"@", false, false, false, true},
  };
  for (const auto &z : znaki) {
    SCOPED_TRACE(z.besedilo);
    EXPECT_EQ(Poskusi(obmocje, z.besedilo), z.obmocje);
    EXPECT_EQ(Poskusi(uporabnik, z.besedilo), z.uporabnik);
    EXPECT_EQ(Poskusi(geslo, z.besedilo), z.geslo);
    EXPECT_EQ(Poskusi(pot, z.besedilo), z.pot);
  }
  ASSERT_TRUE(Poskusi(uporabnik, "&amp;x"));
  EXPECT_EQ(uporabnik.konec, 5u);
}

TEST(RegSGML, WordBoundaries) {
  RRegElZacetekBesedeSGML z(MEJA_PRESLEDEK);
  RRegElKonecBesedeSGML k(MEJA_PRESLEDEK);
  // The characters begin at bytes 0, 8, 9 and 10, and the text ends at 11. Both ends of the text
  // count as boundaries, and at 8 the recognizer has to look back over the whole reference to see
  // a letter there.
  const std::string s = "&scaron;a b";
  const struct {
    size_t pos;
    bool zacetek, konec;
  } primeri[] = {{0, true, false}, {8, false, false}, {9, false, true}, {10, true, false}, {11, false, true}};
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.pos);
    EXPECT_EQ(Poskusi(z, s, 0, p.pos), p.zacetek);
    EXPECT_EQ(Poskusi(k, s, 0, p.pos), p.konec);
    if (p.zacetek) {
      // A boundary has no width, so the match ends where it started.
      EXPECT_EQ(z.konec, p.pos);
    }
  }
  RRegElZacetekBesedeSGML ni(MEJA_PRESLEDEK, true);
  // Position 8 lies between two letters, so it is no word start and the negated recognizer
  // matches.
  EXPECT_TRUE(Poskusi(ni, s, 0, 8));
  // The first class bit decides: digits here.
  RRegElKonecBesedeSGML stevke(MEJA_STEVKA | MEJA_LOCILO2);
  EXPECT_TRUE(Poskusi(stevke, "ab1", 0, 2));
  EXPECT_FALSE(Poskusi(stevke, "ab.", 0, 2));
}

}  // namespace
