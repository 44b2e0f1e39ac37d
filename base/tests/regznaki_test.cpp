/*
 * Runs the basic recognizers, from single characters and sets to whole numbers, repetitions and
 * SGML references, over tables of texts and compares the answer and the range with the expected
 * ones. A failure at position p leaves zacetek at p + 1 and konec at p, while an empty match has
 * both equal. The result stays in the recognizer's fields until the next call or Ponastavi, so it
 * is read right after each Razpoznaj. Composites run the parts they were given and change the
 * fields of those parts too.
 */
#include "base/vzorci/regznaki.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/vzorci/regnaslovi.h"
#include "platform/locale.h"

namespace {

using E = RRegElementP<char16_t>;

struct Primer {
  const char *ime;
  E *r;
  // A string with its own length, so that a row can hold a NUL: std::u16string(1, u'\0') has size
  // 1, while a literal of the same character would give an empty text.
  std::u16string besedilo;
  size_t pos;
  unsigned zastavice;
  bool ujema;
  size_t zacetek, konec;
};

// The checks do not stop at a wrong row, and the trace names it. The rows share recognizers and
// run in order, so each call also has to overwrite the result of the one before.
void Preveri(const std::vector<Primer> &primeri) {
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.ime);
    EXPECT_EQ(p.r->Razpoznaj(p.besedilo.data(), p.pos, p.besedilo.size(), p.zastavice), p.ujema);
    EXPECT_EQ(p.r->zacetek, p.zacetek);
    EXPECT_EQ(p.r->konec, p.konec);
  }
}

// BV makes "a" match "A". LF lets a line feed count as a space, which it otherwise does not; tab,
// vertical tab and carriage return need no flag.
constexpr unsigned BV = REG_BREZ_VELIKOSTI, LF = REG_LF_FF_PRESLEDEK;

TEST(RegZnaki, SingleCharacterRecognizers) {
  // The second argument negates the recognizer. Negated, it still needs a character to take, so
  // neA fails at the end of the text and on a NUL.
  RRegElZnakP<char16_t> a(u'a', false), neA(u'a', true);
  RRegElPresledekP<char16_t> sp(false), neSp(true);
  // A line end is a place, not a character: a match takes nothing, so the form feed in "a\f" gives
  // 1 and 1. The end of the text and a NUL count as line ends, a carriage return does not. The
  // negated form takes nothing either.
  RRegElKonecVrsticeP<char16_t> kv(false), neKv(true);
  RRegElLociloP<char16_t> lo(false), neLo(true);
  RRegElPresledekAliLociloP<char16_t> sl(false);
  Preveri({
      {"a on A", &a, u"A", 0, 0, false, 1, 0},
      {"a on A, no case", &a, u"A", 0, BV, true, 0, 1},
      {"not a at the end", &neA, u"b", 1, 0, false, 2, 1},
      {"not a on NUL", &neA, std::u16string(1, u'\0'), 0, 0, false, 1, 0},
      {"not a on b", &neA, u"xb", 1, 0, true, 1, 2},
      {"not a on a", &neA, u"a", 0, 0, false, 1, 0},
      {"space on LF", &sp, u"\n", 0, 0, false, 1, 0},
      {"space on LF with flag", &sp, u"\n", 0, LF, true, 0, 1},
      {"space on FF", &sp, u"\f", 0, 0, false, 1, 0},
      {"space on tab", &sp, u"\t", 0, 0, true, 0, 1},
      {"space on VT", &sp, u"\v", 0, 0, true, 0, 1},
      {"space on CR", &sp, u"\r", 0, 0, true, 0, 1},
      {"space on x", &sp, u"x", 0, 0, false, 1, 0},
      {"not space on LF", &neSp, u"\n", 0, 0, true, 0, 1},
      {"not space on LF with flag", &neSp, u"\n", 0, LF, false, 1, 0},
      {"line end at len", &kv, u"ab", 2, 0, true, 2, 2},
      {"line end on CR", &kv, u"\r", 0, 0, false, 1, 0},
      {"line end on FF", &kv, u"a\f", 1, 0, true, 1, 1},
      {"line end on NUL", &kv, std::u16string(1, u'\0'), 0, 0, true, 0, 0},
      {"not line end on x", &neKv, u"x", 0, 0, true, 0, 0},
      {"not line end on LF", &neKv, u"\n", 0, 0, false, 1, 0},
      {"punctuation on comma", &lo, u",", 0, 0, true, 0, 1},
      {"punctuation on a", &lo, u"a", 0, 0, false, 1, 0},
      {"not punctuation on a", &neLo, u"a", 0, 0, true, 0, 1},
      {"not punctuation at the end", &neLo, u"", 0, 0, false, 1, 0},
      {"space or punctuation on !", &sl, u"!", 0, 0, true, 0, 1},
      {"space or punctuation on space", &sl, u" ", 0, 0, true, 0, 1},
      {"space or punctuation on LF", &sl, u"\n", 0, 0, false, 1, 0},
      {"space or punctuation on LF with flag", &sl, u"\n", 0, LF, true, 0, 1},
      {"space or punctuation on 7", &sl, u"7", 0, 0, false, 1, 0},
  });
}

TEST(RegMaska, IndexGivesThePositionInTheSet) {
  // indeks is the place of the matched character in the set, so "#" gives 11 here.
  RRegElMaskaP<char16_t> tel(u"0123456789*#", SIZE_MAX, false);
  // A character outside the set has no place in it, so a negated set leaves indeks at -1 even when
  // it matches. Only the returned value tells success from failure.
  RRegElMaskaP<char16_t> ne(u",.", SIZE_MAX, true);
  RRegElMaskaP<char16_t> crke(u"ab", SIZE_MAX, false);
  // A null set counts as empty in spite of the length 5 beside it, so "a" does not match.
  RRegElMaskaP<char16_t> prazna(nullptr, 5, false);
  struct {
    const char *ime;
    RRegElMaskaP<char16_t> *r;
    const char16_t *besedilo;
    unsigned zastavice;
    bool ujema;
    int64_t indeks;
  } primeri[] = {
      {"# in the phone set", &tel, u"#", 0, true, 11},      {"3 in the phone set", &tel, u"3", 0, true, 3},
      {"x not in the phone set", &tel, u"x", 0, false, -1}, {"negated set on comma", &ne, u",", 0, false, -1},
      {"negated set on x", &ne, u"x", 0, true, -1},         {"B without case", &crke, u"B", BV, true, 1},
      {"B with case", &crke, u"B", 0, false, -1},           {"empty set", &prazna, u"a", 0, false, -1},
      {"missing character", &ne, u"", 0, false, -1},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.ime);
    std::u16string t(p.besedilo);
    EXPECT_EQ(p.r->Razpoznaj(t.data(), 0, t.size(), p.zastavice), p.ujema);
    EXPECT_EQ(p.r->indeks, p.indeks);
  }
  // The length cuts the set to "abc". With SIZE_MAX, as above, the set runs to its closing 0.
  EXPECT_EQ(RRegElMaskaP<char16_t>(u"abcdef", 3).nabor.VrniDolzino(), 3u);
  // The match sets indeks to 5 first, so the -1 below has to come from Ponastavi.
  tel.Razpoznaj(u"5", 0, 1, 0);
  tel.Ponastavi();
  EXPECT_EQ(tel.indeks, -1);
  EXPECT_EQ(tel.zacetek, 1u);
}

// Ten digit recognizers: each a set of the ASCII digit and its full-width form.
struct Stevke {
  std::vector<std::unique_ptr<RRegElMaskaP<char16_t>>> s;
  Stevke() {
    for (char16_t k = 0; k < 10; ++k) {
      // Both forms of a digit share one set, and the place of the set in s stands for the digit's
      // value. For k = 1 the set is "1" and U+FF11, so the full-width text U+FF11 U+FF12 reads as
      // 12.
      char16_t nabor[] = {char16_t(u'0' + k), char16_t(0xFF10 + k), 0};
      s.push_back(std::make_unique<RRegElMaskaP<char16_t>>(nabor, SIZE_MAX));
    }
  }
  RRegElStevnikCeli10P<char16_t> Stevnik() {
    return {s[0].get(), s[1].get(), s[2].get(), s[3].get(), s[4].get(),
            s[5].get(), s[6].get(), s[7].get(), s[8].get(), s[9].get()};
  }
};

TEST(RegStevnikCeli10, ValuesUpToAndPastTheSixtyFourBitEdge) {
  Stevke s;
  auto r = s.Stevnik();
  // After an overflow vrednost keeps the low 64 bits: 99999999999999999999 less five times 2^64 is
  // 7766279631452241919. The digits are still all taken, so konec is 20, and only prekoracen shows
  // the loss. The text with a NUL is written as two literals because "\03" would be a single octal
  // escape.
  struct {
    std::u16string besedilo;
    bool ujema;
    size_t konec;
    uint64_t vrednost;
    bool prekoracen;
  } primeri[] = {
      {u"0042x", true, 4, 42, false},
      {u"x", false, 0, 0, false},
      {u"\uFF11\uFF12", true, 2, 12, false},
      {u"18446744073709551615", true, 20, UINT64_MAX, false},
      {u"18446744073709551616", true, 20, 0, true},  // wraps
      {u"99999999999999999999", true, 20, 7766279631452241919u, true},
      {std::u16string(u"12\0"
                      u"3",
                      4),
       true, 2, 12, false},  // a NUL ends the text
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(std::string(p.besedilo.begin(), p.besedilo.end()));
    EXPECT_EQ(r.Razpoznaj(p.besedilo.data(), 0, p.besedilo.size(), 0), p.ujema);
    EXPECT_EQ(r.konec, p.konec);
    EXPECT_EQ(r.vrednost, p.vrednost);
    EXPECT_EQ(r.prekoracen, p.prekoracen);
  }
  EXPECT_TRUE(r.Razpoznaj(u"123", 0, 2, 0));  // the length bounds it
  EXPECT_EQ(r.vrednost, 12u);
  r.Ponastavi();
  EXPECT_EQ(r.vrednost, 0u);
  EXPECT_EQ(r.zacetek, 1u);
}

TEST(RegStevnikCeli10, ALimitMarksTheLargerValues) {
  Stevke s;
  auto r = s.Stevnik();
  // The limit itself is still allowed, and the value is compared, not the number of digits: "099"
  // is 99 and stays unmarked, "100" is marked.
  r.meja = 99;
  for (auto [besedilo, prekoracen] :
       {std::pair{u"99", false}, {u"099", false}, {u"100", true}, {u"9", false}}) {
    // A NUL ends the number, so one length of 3 serves "99" and "9" as well.
    ASSERT_TRUE(r.Razpoznaj(besedilo, 0, 3, 0));
    EXPECT_EQ(r.prekoracen, prekoracen) << r.vrednost;
  }
  r.meja = 5;  // below a digit
  ASSERT_TRUE(r.Razpoznaj(u"7", 0, 1, 0));
  EXPECT_TRUE(r.prekoracen);
  r.Ponastavi();
  EXPECT_FALSE(r.prekoracen);
  // The text below is one more than INT64_MAX and still fits in 64 unsigned bits, so the mark
  // comes from the limit and not from a wrap.
  r.meja = INT64_MAX;
  ASSERT_TRUE(r.Razpoznaj(u"9223372036854775808", 0, 19, 0));
  EXPECT_TRUE(r.prekoracen);
  EXPECT_EQ(r.vrednost, 9223372036854775808u);  // marked, not cut
}

TEST(RegPonavljanje, BoundsGreedinessAndEmptyParts) {
  RRegElMaskaP<char16_t> stevka(u"0123456789", SIZE_MAX);
  // The two numbers are the least and the most repetitions. On "12345" the greedy one goes on to
  // 3, the lazy one stops as soon as it has 2. All of them share stevka, whose fields therefore
  // show the latest run only.
  RRegElPonavljanjeP<char16_t> pozresno(&stevka, 2, 3, true), lenobno(&stevka, 2, 3, false),
      brezMeje(&stevka, 1, SIZE_MAX, true), nic(&stevka, 0, 5, true);
  // A part that can match nothing, repeated again.
  RRegElPonavljanjeP<char16_t> notranje(&stevka, 0, SIZE_MAX, true);
  // On "x" the inner repetition matches without moving, and the outer one has no upper limit. It
  // has to stop after such an empty round, or it would never return.
  RRegElPonavljanjeP<char16_t> zunanje(&notranje, 0, SIZE_MAX, true);
  Preveri({
      {"greedy 2..3 on 12345", &pozresno, u"12345", 0, 0, true, 0, 3},
      {"greedy 2..3 on 1x", &pozresno, u"1x", 0, 0, false, 1, 0},
      {"lazy 2..3 on 12345", &lenobno, u"12345", 0, 0, true, 0, 2},
      {"no limit", &brezMeje, u"a1234567b", 1, 0, true, 1, 8},
      {"min 0 and nothing there", &nic, u"x", 0, 0, true, 0, 0},
      {"min 0 at the end", &nic, u"1", 1, 0, true, 1, 1},
      {"nested empty match on x", &zunanje, u"x", 0, 0, true, 0, 0},
      {"nested on 12x", &zunanje, u"12x", 0, 0, true, 0, 2},
  });
  // A failed repetition leaves its part reset.
  EXPECT_FALSE(pozresno.Razpoznaj(u"1x", 0, 2, 0));
  // The first round had taken "1" before the second digit was missing, and that range must not
  // show afterwards.
  EXPECT_EQ(stevka.zacetek, 1u);
  EXPECT_EQ(stevka.konec, 0u);
  EXPECT_EQ(stevka.indeks, -1);
}

TEST(RegPonavljanje, UniciDestroysThePart) {
  // Three spaces stand before the x, but the upper bound of 2 ends the match at 2.
  auto *r = new RRegElPonavljanjeP<char>(new RRegElPresledekP<char>(false), 1, 2, true);
  EXPECT_TRUE(r->Razpoznaj(" \t x", 0, 4, 0));
  EXPECT_EQ(r->konec, 2u);
  r->Unici();  // the sanitizer build catches a leak
}

TEST(RegPoljubenZnakSGML, OneByteOrOneWholeReference) {
  RRegElPoljubenZnakSGML r;
  // A reference counts only if its ";" comes within the length and before a space, another "&" or
  // a NUL; otherwise the "&" is taken alone. So "&amp;" gives 5 with length 5 but 1 with length 4,
  // and "&;" is whole even without a name.
  struct {
    std::string besedilo;
    size_t pos, len;
    bool ujema;
    size_t zacetek, konec;
  } primeri[] = {
      {"&scaron;a", 0, 9, true, 0, 8},
      {"&;", 0, 2, true, 0, 2},
      {"x", 0, 1, true, 0, 1},
      {"& b;", 0, 4, true, 0, 1},
      {"&a&b;", 0, 5, true, 0, 1},
      {"&amp", 0, 4, true, 0, 1},
      {"&amp;", 0, 4, true, 0, 1},
      {"&amp;", 0, 5, true, 0, 5},
      {std::string("&a\0;", 4), 0, 4, true, 0, 1},
      {"ab", 2, 2, false, 3, 2},
      {std::string(1, '\0'), 0, 1, false, 1, 0},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    EXPECT_EQ(r.Razpoznaj(p.besedilo.data(), p.pos, p.len, 0), p.ujema);
    EXPECT_EQ(r.zacetek, p.zacetek);
    EXPECT_EQ(r.konec, p.konec);
  }
}

}  // namespace

namespace {

// Classes and folding come from the project's tables: Windows classes for
// UTF-16, the locale's code page for 8-bit text ("C" knows ASCII only).
TEST(RegRazredi, ProjectTablesAndTheLocaleOfEightBitText) {
  RRegElPresledekP<char16_t> sp(false);
  EXPECT_TRUE(sp.Razpoznaj(u"\u00A0", 0, 1, 0));
  RRegElLociloP<char16_t> lo(false);
  EXPECT_TRUE(lo.Razpoznaj(u"\u00BB", 0, 1, 0));

  _locale_t l1250 = _create_locale(LC_ALL, ".1250");
  ASSERT_NE(l1250, nullptr);
  RRegElDNSNaslovZnakP<char> dns(true);
  RRegElZnakP<char> c('\xE8');  // č in code page 1250
  EXPECT_FALSE(dns.Razpoznaj("\xE8", 0, 1, 0));
  EXPECT_FALSE(c.Razpoznaj("\xC8", 0, 1, REG_BREZ_VELIKOSTI));
  // In code page 1250 the byte E8 is a letter and C8 its capital, so the two calls that failed
  // above now match.
  dns.locale = c.locale = l1250;
  EXPECT_TRUE(dns.Razpoznaj("\xE8", 0, 1, 0));
  EXPECT_TRUE(c.Razpoznaj("\xC8", 0, 1, REG_BREZ_VELIKOSTI));
  // dns and c still hold this pointer, so neither may match again after the call.
  _free_locale(l1250);
}

}  // namespace
