// The Slovenian clause-frame step: its checks, the "se" frames, the rows
// after the core's choice and the patched voice and negation letters.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stavkipomoc.h"

namespace {

// Adds the call under test to the shared clause environment. In these tests Okvirji() returns 1
// when a frame was applied and 0 when the clause was refused, and Okvir() then gives the frame's
// text or an empty string.
struct Okolje : JzOkoljeStavka {
  Okolje() : JzOkoljeStavka(2) {}
  int32_t Okvirji() { return o.a.DolociOkvirjeStavka(stanje.get()); }
};

// Member bytes: main verb sign, auxiliary, infinitive, GDB, copula, PDO
// count, GSE flags.
enum { GLAVNI, POMOZNI, NEDOLOCNIK, GDB, VEZ, PDO, GSE };

// A previous clause whose first byte is 1 and fourth 3.
const T_ZADRZANI_STAVEK prejsnji13 = [] {
  // The empty braces give the remaining fields their defaults, so the constant differs from a
  // blank previous clause only in the two bytes set below.
  T_ZADRZANI_STAVEK z{};
  z.crkePovedka[0] = 1;
  z.crkePovedka[3] = 3;
  return z;
}();

// The four passes differ only in the clause kind. The auxiliary and the infinitive would earn a
// frame in each, so the 0 for 23 comes from the kind alone, with 22 and 24 checking both sides of
// it.
TEST(OkvirjiStavkaSL, Vrsta23NeIsceOkvirja) {
  for (int vrsta : {22, 23, 24, 31}) {
    Okolje e;
    e.stanje->cleni[POMOZNI] = 1;
    e.stanje->cleni[NEDOLOCNIK] = 1;
    e.stanje->vrstaClena = static_cast<uint8_t>(vrsta);
    // The kinds 24 to 31 are refused only by the core's own step.
    EXPECT_EQ(e.Okvirji(), vrsta == 23 ? 0 : 1) << vrsta;
    EXPECT_EQ(e.o.a.okvirjiStavka.size(), vrsta == 23 ? 0u : 1u) << vrsta;
  }
}

// Under clause letter 'k' an auxiliary alone is refused. With an infinitive beside it the frame is
// applied, whether the finite verb kind is 0 or 1, and scores 600000 both times.
TEST(OkvirjiStavkaSL, VeznikKZOsebnimGlagolom) {
  struct Primer {
    uint8_t povedek, nedolocnik;
    int32_t rezultat;
    int64_t ocena;
  } primeri[] = {{0, 0, 0, 0}, {1, 1, 1, 600000}, {0, 1, 1, 600000}};
  for (const auto &p : primeri) {
    Okolje e;
    e.stanje->crkaStavka = 'k';
    e.stanje->vrstaPovedka = p.povedek;
    e.stanje->cleni[NEDOLOCNIK] = p.nedolocnik;
    e.stanje->cleni[POMOZNI] = 1;  // row b
    EXPECT_EQ(e.Okvirji(), p.rezultat);
    if (p.rezultat) {
      // back() on an empty vector is undefined, so the test stops here instead of reading a score
      // that is not there.
      ASSERT_FALSE(e.o.a.okvirjiStavka.empty());
      EXPECT_EQ(e.o.a.okvirjiStavka.back().ocena, p.ocena);
    }
  }
}

// The letters on either side of the 'v' are the patched ones. Mood 2 puts 'n' before it and the
// negation flag 'n' after it; the second clause has mood 1 and no negation, which gives "dvt".
// Finite verb kind 3 also turns the 'p' before the mood letter into 'r'.
TEST(OkvirjiStavkaSL, VrsticaBZNaklonomInZanikanjem) {
  Okolje e;
  e.stanje->cleni[POMOZNI] = 1;
  e.stanje->cleni[NEDOLOCNIK] = 1;
  e.stanje->vrstaPovedka = 1;
  e.stanje->naklon = 2;
  e.stanje->zastavice = STAVEK_ZANIKAN;
  EXPECT_EQ(e.Okvirji(), 1);
  EXPECT_EQ(e.Okvir(), "(-STAg-npppnvn-------:");
  EXPECT_EQ(e.o.a.okvirjiStavka.back().razredni, 0);
  // Voice 1 gives 'd'; row b with F = 3 its own frame.
  Okolje f;
  f.stanje->cleni[POMOZNI] = 1;
  f.stanje->cleni[NEDOLOCNIK] = 1;
  f.stanje->vrstaPovedka = 3;
  f.stanje->naklon = 1;
  EXPECT_EQ(f.Okvirji(), 1);
  EXPECT_EQ(f.Okvir(), "(-STAg-npprdvt-------:");
}

// The call counter is checked for the refused case as well, so neither a "se" frame nor its
// refusal may come from the core's frame choice. Finite verb kind 1 gives "zs" and kind 3 "zr"; an
// auxiliary fills the dash after 'n' with 'p'.
TEST(OkvirjiStavkaSL, GseNeKliceIzbireJedra) {
  struct Primer {
    uint8_t povedek, pomozni, nedolocnik;
    int32_t rezultat;
    const char *okvir;
  } primeri[] = {
      {1, 0, 0, 1, "(-STAg-n-zs-vt-------:"},
      {3, 0, 0, 1, "(-STAg-n-zr-vt-------:"},
      {1, 1, 2, 1, "(-STAg-npzs-tt-------:"},
      {4, 1, 2, 0, ""},  // a finite verb of kind 4 takes no "se" frame
  };
  for (const auto &p : primeri) {
    Okolje e;
    e.stanje->cleni[GSE] = 0x80;
    // The main verb sign is set only when there is no auxiliary, so a case has one or the other.
    e.stanje->cleni[GLAVNI] = p.pomozni ? 0 : 1;
    e.stanje->vrstaPovedka = p.povedek;
    e.stanje->cleni[POMOZNI] = p.pomozni;
    e.stanje->cleni[NEDOLOCNIK] = p.nedolocnik;
    e.stanje->vrstaOsebka = 1;
    EXPECT_EQ(e.Okvirji(), p.rezultat) << p.okvir;
    EXPECT_EQ(e.Okvir(), p.okvir);
    EXPECT_EQ(e.o.a.klicevOkvirStavka, 0);
  }
}

// Two inputs each move one letter. A previous clause with bytes 1 and 3 turns "pp" into "pr", and
// a nonzero vrstaOsebka replaces the 'b' with a dash, as in "nbpr" against "n-pr".
TEST(OkvirjiStavkaSL, VrsticaDSPrejsnjimStavkom) {
  struct Primer {
    bool prejsnji;
    uint8_t tip;
    const char *okvir;
  } primeri[] = {
      {false, 0, "(-STAg-nbpp-vt-------:"},
      {true, 0, "(-STAg-nbpr-vt-------:"},
      {true, 1, "(-STAg-n-pr-vt-------:"},
      {true, 4, "(-STAg-n-pr-vt-------:"},
  };
  for (const auto &p : primeri) {
    Okolje e;
    // The state keeps only a pointer to this clause, so it must stay alive until Okvirji() has
    // returned.
    T_ZADRZANI_STAVEK z{};
    z.crkePovedka[0] = 1;
    z.crkePovedka[3] = 3;
    if (p.prejsnji) e.stanje->zadrzaniStavek = &z;
    e.stanje->cleni[NEDOLOCNIK] = 1;
    e.stanje->vrstaOsebka = p.tip;
    EXPECT_EQ(e.Okvirji(), 1) << p.okvir;
    EXPECT_EQ(e.Okvir(), p.okvir);
  }
}

TEST(OkvirjiStavkaSL, NeujemanjeZPovedkovimDolocilom) {
  Okolje e;
  e.stanje->stanje = 0x01;
  e.stanje->cleni[POMOZNI] = 1;
  e.stanje->cleni[NEDOLOCNIK] = 1;
  // The two tags lie back to back in fixed blocks of 12 letters without a terminator. Here 'z'
  // against 'm' in the third letter is a mismatch and the clause is refused.
  std::memcpy(e.stanje->crke, "Sozei-------", 12);
  std::memcpy(e.stanje->crke + 12, "Somei-------", 12);
  EXPECT_EQ(e.Okvirji(), 0);
  EXPECT_TRUE(e.o.a.okvirjiStavka.empty());
  // Only the second tag changes before the second call. Its dashes for gender and case conflict
  // with nothing and the number 'e' agrees, so the same clause now gets its frame.
  std::memcpy(e.stanje->crke + 12, "So-e--------", 12);
  EXPECT_EQ(e.Okvirji(), 1);
}

// The Slovenian rows after the core's choice, by auxiliary (A), infinitive
// (I), finite verb (F), GDB (G) and copula (C) kinds: the frame applied
// and the score it was applied with, or a refusal ("").
TEST(OkvirjiStavkaSL, VrsticePoKoncnihJedra) {
  using S = T_STANJE_ANALIZE;
  // Sets all five kinds at once, so a row states its whole combination. For example, (1, 2, 4, 0)
  // gives "npgs-tt": finite verb kind 4 gives the 'g' and infinitive 2 the first 't', where
  // infinitive 1 gives 'v'. With GDB 1 the 's' becomes 'p', "npgp-tt".
  auto Vrste = [](S &s, uint8_t a, uint8_t i, uint8_t f, uint8_t g, uint8_t c = 0) {
    s.cleni[POMOZNI] = a;
    s.cleni[NEDOLOCNIK] = i;
    s.vrstaPovedka = f;
    s.cleni[GDB] = g;
    s.cleni[VEZ] = c;
  };
  // Rows k and m: one verb and a "VEZodg" connective.
  auto Ce = [](S &s) {
    // The bracketed numbers are word positions, so a row using this must also supply a sentence in
    // besede. The word at position 0 matters: "k" and "k da" differ only there, and the second is
    // refused.
    s.crkaStavka = 'd';
    s.steviloGlagolov = 1;
    DodajBesediloStavka(s, "(-VEZodg:[0]),(-PDO:[1])");
  };
  // Its connective has the same label as the "(-VPRv:" part of the clause text in the two "n"
  // rows.
  T_ZADRZANI_STAVEK vpr{};
  vpr.veznik = "VPRv";
  struct Primer {
    const char *vrstica;
    std::function<void(S &)> nastavi;
    const char *okvir;
    int64_t ocena = 0;
    const char *besede = nullptr;
  } primeri[] = {
      {"a", [&](S &s) { Vrste(s, 1, 1, 1, 1); }, "(-STAg-nppe-vt-------:", -100000000},
      {"a F3", [&](S &s) { Vrste(s, 1, 1, 3, 1); }, ""},
      {"c", [&](S &s) { Vrste(s, 1, 1, 4, 0); }, "(-STAg-npgs-vt-------:"},
      {"c G", [&](S &s) { Vrste(s, 1, 1, 4, 1); }, "(-STAg-npgp-vt-------:"},
      {"e", [&](S &s) { Vrste(s, 1, 2, 4, 0); }, "(-STAg-npgs-tt-------:"},
      {"e G", [&](S &s) { Vrste(s, 2, 2, 4, 1); }, "(-STAg-npgp-tt-------:"},
      {"e GSE 1", [&](S &s) { Vrste(s, 1, 2, 4, 0), s.cleni[GSE] = 1; }, ""},
      {"e 0x8", [&](S &s) { Vrste(s, 1, 2, 4, 0), s.zastavice = 0x8; }, ""},
      {"e 0x8 z obliko", [&](S &s) { Vrste(s, 1, 2, 4, 0), s.zastavice = 0x8, s.sklon1 = 'r'; },
       "(-STAg-npgs-tt-------:"},
      {"f", [&](S &s) { Vrste(s, 1, 2, 1, 0); }, "(-STAg-npps-tt-------:"},
      {"f F3", [&](S &s) { Vrste(s, 1, 2, 3, 0); }, "(-STAg-nppr-tt-------:"},
      {"f G", [&](S &s) { Vrste(s, 1, 2, 1, 1); }, "(-STAg-nppp-tt-------:"},
      {"f G F3", [&](S &s) { Vrste(s, 1, 2, 3, 1); }, ""},
      {"g", [&](S &s) { Vrste(s, 0, 2, 0, 0), s.vrstaOsebka = 1; }, "(-STAg-nbpp-tt-------:"},
      {"g prejsnji", [&](S &s) { Vrste(s, 0, 2, 0, 0), s.vrstaOsebka = 1, s.zadrzaniStavek = &prejsnji13; },
       "(-STAg-nbpr-tt-------:"},
      {"g 0x8", [&](S &s) { Vrste(s, 0, 2, 0, 0), s.vrstaOsebka = 1, s.zastavice = 0x8, s.sklon1 = 'r'; },
       ""},
      {"h", [&](S &s) { Vrste(s, 0, 2, 1, 0); }, "(-STAg-nbpp-tt-------:", -100000000},
      {"h GSE 1", [&](S &s) { Vrste(s, 0, 2, 0, 0), s.cleni[GSE] = 1; }, ""},
      {"i", [&](S &s) { Vrste(s, 0, 2, 0, 0, 18); }, "(-STAlnnpp--tt-------:"},
      {"i 0x80", [&](S &s) { Vrste(s, 0, 0, 0, 0, 18), s.stanje = 0x80; }, "(-STAlnnpp--vt-------:"},
      {"i odnosni", [&](S &s) { Vrste(s, 0, 2, 0, 0, 18), s.crkaPovedka = 'r'; }, ""},
      {"j", [&](S &s) { Vrste(s, 0, 2, 1, 0, 2), s.vrstaOsebka = 5; }, "(-STAg-npv--tt-------:"},
      {"j 0x80", [&](S &s) { Vrste(s, 0, 0, 0, 0, 2), s.stanje = 0x80; }, "(-STAg-npv--vt-------:"},
      {"j 0x8", [&](S &s) { Vrste(s, 0, 2, 0, 0, 2), s.zastavice = 0x8, s.sklon1 = 'r'; }, ""},
      {"k", [&](S &s) { Vrste(s, 1, 0, 4, 0), Ce(s); }, "(-STAg-npgs-vt-------:", -1000000000,
       "&ccaron;e mama"},
      {"k da", [&](S &s) { Vrste(s, 1, 0, 4, 0), Ce(s); }, "", 0, "da mama"},
      {"l", [&](S &s) { Vrste(s, 1, 0, 1, 0), s.stanje = 0x80, s.vrstaOsebka = 1; },
       "(-STAg-npps-vt-------:"},
      {"m", [&](S &s) { Vrste(s, 0, 0, 0, 0), s.cleni[GSE] = 1, Ce(s); },
       "(-STAg-npps-vt-------:", -1425000000, "&ccaron;e mama"},
      {"n",
       [&](S &s) {
         s.zastavice = STAVEK_ZANIKAN, s.crkaStavka = '-', s.steviloGlagolov = 1, s.zadrzaniStavek = &vpr;
         DodajBesediloStavka(s, "(-VEZpl:a),(-VPRv:b)");
       },
       "(-STAg-n-ps-vn-------:", -100000},
      {"n s polozaji",
       [&](S &s) {
         // Differs from the row above only in "[1]" for "b": a word position in that part is
         // enough for a refusal.
         s.zastavice = STAVEK_ZANIKAN, s.crkaStavka = '-', s.steviloGlagolov = 1, s.zadrzaniStavek = &vpr;
         DodajBesediloStavka(s, "(-VEZpl:a),(-VPRv:[1])");
       },
       ""},
      {"o", [&](S &s) { s.cleni[GLAVNI] = 1, s.vrstaOsebka = 1; }, "(-STAg-n-ps-vt-------:"},
  };
  for (const auto &p : primeri) {
    Okolje e;
    // Declared outside the condition so that the sentence is still alive when Okvirji() runs.
    JzGradnikPovedi g(e.o.zbirka);
    if (p.besede) {
      g.Opis(p.besede);
      NastaviPoved(e.o.a, g);
    }
    p.nastavi(*e.stanje);
    const int32_t r = e.Okvirji();
    EXPECT_EQ(e.Okvir(), p.okvir) << p.vrstica;
    EXPECT_EQ(r, *p.okvir ? 1 : 0) << p.vrstica;
    // A missing frame has already been reported by the checks above; the size test only keeps
    // back() off an empty vector. Refused rows have no score to compare.
    if (*p.okvir && !e.o.a.okvirjiStavka.empty()) {
      EXPECT_EQ(e.o.a.okvirjiStavka.back().ocena, p.ocena) << p.vrstica;
      EXPECT_EQ(e.o.a.okvirjiStavka.back().razredni, 0) << p.vrstica;
    }
  }
}

}  // namespace
