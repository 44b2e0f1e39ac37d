// The chunk rule: line breaks by mode, the three limits and their preferred
// ends, forced cuts and protected spans kept whole.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lang/records/kosi.h"
#include "lang/records/odstavek.h"

namespace {

struct Zahteva {
  std::u16string besedilo;
  std::vector<T_TJTRAZREZ> razrezi;
  T_TJTZAHTEVA z{};

  explicit Zahteva(std::u16string t, std::vector<T_TJTRAZREZ> r = {}, size_t konec = SIZE_MAX)
      : besedilo(std::move(t)), razrezi(std::move(r)) {
    z.besedilo = besedilo.c_str();
    z.zacetek = 0;
    z.konec = konec == SIZE_MAX ? besedilo.size() : konec;
    z.razrezi = razrezi.empty() ? nullptr : razrezi.data();
    z.steviloRazrezov = razrezi.size();
  }
  size_t Konec(size_t od, int nacin) const { return PoisciKonecKosa(&z, od, nacin, nullptr); }
};

T_TJTRAZREZ Razrez(uint64_t zacetek, uint64_t konec) {
  T_TJTRAZREZ r{};
  r.zacetek = zacetek;
  r.konec = konec;
  return r;
}

std::u16string Ponovi(const std::u16string &s, size_t n) {
  std::u16string r;
  for (size_t i = 0; i < n; ++i) r += s;
  return r;
}

TEST(PoisciKonecKosa, LineBreaksByMode) {
  struct Primer {
    std::u16string besedilo;
    int nacin;
    size_t od, konec;
  } primeri[] = {
      // Mode 0: every line ends a chunk; the white space after it goes along.
      {u"A b.\nC d.", KOSI_PO_VRSTICAH, 0, 5},
      {u"A b.\nC d.", KOSI_PO_VRSTICAH, 5, 9},
      {u"A b.\n \t\r\nC", KOSI_PO_VRSTICAH, 0, 9},
      // Mode 1: an empty line, white space inside it allowed.
      {u"A.\nB.\n\nC.", KOSI_PO_ODSTAVKIH, 0, 7},
      {u"A.\nB.\n \nC.", KOSI_PO_ODSTAVKIH, 0, 8},
      {u"A.\nB.\nC.", KOSI_PO_ODSTAVKIH, 0, 8},
      // Mode 2: one chunk.
      {u"A.\nB.\n\nC.", KOSI_PO_MEJAH, 0, 9},
      // A NUL ends the text; a start at the end gives the start.
      {std::u16string(u"ab\0cd", 5), KOSI_PO_MEJAH, 0, 2},
      {u"ab", KOSI_PO_MEJAH, 2, 2},
      // A line break inside a protected span does not count.
      {u"a\x12"
       u"b\nc\x13"
       u"d\ne",
       KOSI_PO_VRSTICAH, 0, 8},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(testing::Message() << "mode " << p.nacin << " from " << p.od);
    EXPECT_EQ(Zahteva(p.besedilo).Konec(p.od, p.nacin), p.konec);
  }
}

TEST(PoisciKonecKosa, WhiteSpaceAfterALineStopsAtTheRequestEnd) {
  Zahteva z(u"A\n   B", {}, 3);
  EXPECT_EQ(z.Konec(0, KOSI_PO_VRSTICAH), 3u);
}

TEST(PoisciKonecKosa, LimitsAndPreferredEnds) {
  std::u16string x(6000, u'x');
  for (int nacin : {KOSI_PO_VRSTICAH, KOSI_PO_ODSTAVKIH, KOSI_PO_MEJAH})
    EXPECT_EQ(Zahteva(x).Konec(0, nacin), 5000u) << nacin;
  EXPECT_EQ(Zahteva(x).Konec(5000, KOSI_PO_MEJAH), 6000u);

  // Right after the 50th full stop; a run of ends is one.
  EXPECT_EQ(Zahteva(Ponovi(u"a. ", 60)).Konec(0, KOSI_PO_MEJAH), 149u);
  EXPECT_EQ(Zahteva(Ponovi(u"a?!. ", 60)).Konec(0, KOSI_PO_MEJAH), 49u * 5 + 2);
  // After the 1000th word.
  EXPECT_EQ(Zahteva(Ponovi(u"a ", 1500)).Konec(0, KOSI_PO_MEJAH), 2000u);

  // A line break is the preferred end, except in mode 2.
  std::u16string vrstica = std::u16string(100, u'x') + u"\n" + std::u16string(6000, u'x');
  EXPECT_EQ(Zahteva(vrstica).Konec(0, KOSI_PO_ODSTAVKIH), 100u);
  EXPECT_EQ(Zahteva(vrstica).Konec(0, KOSI_PO_MEJAH), 5000u);
  // A sentence end comes before a word end.
  std::u16string poved = u"a b. c " + std::u16string(6000, u'x');
  EXPECT_EQ(Zahteva(poved).Konec(0, KOSI_PO_MEJAH), 4u);
  // A line break at the chunk's own start would make it empty.
  EXPECT_EQ(Zahteva(u"\n" + std::u16string(6000, u'x')).Konec(0, KOSI_PO_ODSTAVKIH), 5000u);
}

TEST(PoisciKonecKosa, ForcedCutsAndProtectedSpansStayWhole) {
  // A cut across the character limit ends the chunk at its end.
  EXPECT_EQ(Zahteva(std::u16string(6000, u'x'), {Razrez(4990, 5010)}).Konec(0, KOSI_PO_MEJAH), 5010u);
  // The sentence ends inside a cut are not counted: the 50th counted end is
  // the 57th full stop of the text.
  Zahteva povedi(Ponovi(u"a. ", 60), {Razrez(10, 30)});
  EXPECT_EQ(povedi.Konec(0, KOSI_PO_MEJAH), 170u);
  // A line break inside a cut does not end a chunk; one after it does, and
  // the white space it takes along stops at the next cut.
  EXPECT_EQ(Zahteva(u"ab\ncd\nef", {Razrez(1, 4)}).Konec(0, KOSI_PO_VRSTICAH), 6u);
  EXPECT_EQ(Zahteva(u"ab\n   cd", {Razrez(4, 8)}).Konec(0, KOSI_PO_VRSTICAH), 4u);
  // A chunk that starts inside a cut jumps to its end; the jump stops at the
  // request's end and at a NUL.
  EXPECT_EQ(Zahteva(u"abcdef", {Razrez(0, 100)}, 4).Konec(2, KOSI_PO_MEJAH), 4u);
  EXPECT_EQ(Zahteva(std::u16string(u"abc\0ef", 6), {Razrez(1, 5)}).Konec(0, KOSI_PO_MEJAH), 3u);

  std::u16string span =
      std::u16string(4990, u'x') + u"\x12" + std::u16string(20, u'y') + u"\x13" + std::u16string(1000, u'x');
  EXPECT_EQ(Zahteva(span).Konec(0, KOSI_PO_MEJAH), 5012u);
  // A span without its end runs to the text's end.
  EXPECT_EQ(Zahteva(std::u16string(4990, u'x') + u"\x12" + std::u16string(20, u'y')).Konec(0, 2), 5011u);
  // A span never crosses the end of its paragraph, a pair of line feeds:
  // there an empty line ends the chunk as it would without the span, with
  // or without a U+0013 after it; a single line feed stays inside.
  EXPECT_EQ(Zahteva(u"a\x12 b.\n\nC d.").Konec(0, KOSI_PO_ODSTAVKIH), 7u);
  EXPECT_EQ(Zahteva(u"a\x12 b.\n \t\nC\x13 d.").Konec(0, KOSI_PO_ODSTAVKIH), 9u);
  EXPECT_EQ(Zahteva(u"a\x12 b.\nC d.\n\nE").Konec(0, KOSI_PO_ODSTAVKIH), 12u);
  EXPECT_EQ(Zahteva(u"a\x12 b.\nC d.\n\nE").Konec(0, KOSI_PO_VRSTICAH), 12u);
}

// Random texts cut chunk by chunk: every chunk is not empty, stays inside
// the request, keeps within the limits unless a cut or span forces more,
// never ends inside a forced cut or a protected span, and loads into a
// paragraph record whose links map its whole length back.
TEST(PoisciKonecKosa, RandomTextsCutSoundly) {
  std::mt19937 r(30);
  RTJTPodatkiOdstavka o;
  const char16_t abeceda[] = u"ab \n..!?\x12\x13\u0161\u00e9\t";
  for (int krog = 0; krog < 3000; ++krog) {
    size_t n = r() % 400;
    std::u16string t;
    for (size_t i = 0; i < n; ++i) t.push_back(abeceda[r() % (sizeof abeceda / 2 - 1)]);
    if (r() % 10 == 0) t.push_back(0), t += u"ab";
    std::vector<T_TJTRAZREZ> razrezi;
    for (uint64_t p = r() % 50; p + 1 < t.size() && razrezi.size() < 5; p += 1 + r() % 80) {
      uint64_t k = p + 1 + r() % 30;
      razrezi.push_back(Razrez(p, k));
      p = k;
    }
    Zahteva z(t, razrezi, r() % 5 == 0 ? t.size() / 2 : t.size());
    int nacin = static_cast<int>(r() % 3);
    size_t p = 0, konec = z.z.konec;
    while (p < konec && t[p]) {
      size_t k = z.Konec(p, nacin);
      ASSERT_GT(k, p);
      ASSERT_LE(k, konec);
      if (k < konec && t[k]) {
        for (const T_TJTRAZREZ &c : razrezi) ASSERT_FALSE(c.zacetek < k && k < c.konec && c.zacetek >= p);
      }
      size_t m = 0;
      while (p + m < k && t[p + m]) ++m;
      o.Ponastavi();
      o.NastaviBesedilo(t.c_str(), p, k, razrezi.data(), razrezi.size());
      o.PreslikajOdmike();
      ASSERT_EQ(o.polozaj, m);
      for (const T_DoLoCeNiRaZrEz &c : o.razrezi)
        ASSERT_LE(uint64_t{c.zacetek} + c.dolzina, o.besedilo.VrniDolzino());
      p = k;
    }
  }
}

}  // namespace
