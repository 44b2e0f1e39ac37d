// A word unit joining a clause: which units each clause kind admits, bracket
// units, the codes no rule takes, and the steps the rules share.
#include "lang/parser/stavekenote.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/stavekpomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

// The words are numbered with their punctuation: "(" is 1, "zelo" is 2 and ")" is 3. The default
// unit therefore stands inside the brackets.
class EnoteStavka : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    o.Poved("lepo|Rsn ( zelo|Rsn ) je|Gvpste");
  }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &opis, int32_t w = 2) {
    return DodajEnoto(J(), opis, w, {IndeksBranja(J(), w, 0)});
  }
  JzOkoljeEnot o;
};

TEST_F(EnoteStavka, ClauseKindAdmitsUnits) {
  // Several kinds look beyond the code. Kind 16 wants "vx" with 'n' or 'z' as the eighth letter,
  // kind 29 wants 'v' there and kind 30 wants 'm'; the dashes only pad the letters to that place.
  // Kinds 24 and 25 split GND by its first letter, 't' for the one and 'n' for the other.
  struct Primer {
    int32_t vrsta;
    const char *koda;
    const char *vrste;  // kind letters from letter 15 on
    bool sprejeta;
  } primeri[] = {
      {10, "LOC", "k", false},        {20, "LOC", "vq", false},       {23, "LOC", "k", false},
      {23, "GOS", "", false},         {27, "LOC", "vq", false},       {28, "VEZ", "", false},
      {11, "LOC", "k", true},         {11, "LOC", "vq", true},        {11, "LOC", "vx", false},
      {11, "LOC", "z", false},        {11, "GOS", "", false},         {21, "LOC", "vq", true},
      {21, "LOC", "k", false},        {22, "LOC", "k", true},         {22, "LOC", "vq", false},
      {16, "LOC", "vx-----n", true},  {16, "LOC", "vx-----z", true},  {16, "LOC", "vx-----m", false},
      {16, "LOC", "k------n", false}, {16, "GOS", "", false},         {17, "PVP", "", true},
      {17, "OPR", "", false},         {18, "VEZ", "", true},          {19, "VEZ", "", true},
      {19, "CLK", "", false},         {24, "GND", "t", true},         {24, "GND", "n", false},
      {24, "OPR", "", true},          {24, "GNE", "", false},         {25, "GND", "n", true},
      {25, "GND", "t", false},        {25, "GNE", "", true},          {25, "OPR", "", true},
      {25, "IGR", "", false},         {26, "IGR", "", true},          {26, "GNE", "", true},
      {26, "GND", "n", false},        {31, "GND", "t", true},         {31, "GNE", "", true},
      {31, "GND", "n", false},        {29, "LOC", "va-----v", true},  {29, "LOC", "va-----m", false},
      {30, "LOC", "va-----m", true},  {30, "LOC", "va-----v", false}, {3, "GOS", "", true},
      {12, "IGR", "", true},
  };
  for (const Primer &p : primeri) {
    auto s = NovoStanjeStavka(J());
    s->vrstaClena = static_cast<uint8_t>(p.vrsta);
    // Asks the admission check directly, without adding the unit, so a row depends only on the
    // clause kind and the unit's letters.
    JzEnotaStavka e(J(), Enota(OpisEnote(p.koda, "", p.vrste)), *s);
    EXPECT_EQ(PrepustiEnotoStavku(e), p.sprejeta) << p.vrsta << " " << p.koda << p.vrste;
  }
  // Kind 23 refuses in the dispatch too, and a bracket unit everywhere.
  auto s = NovoStanjeStavka(J());
  // The clause needs some text first: a bracket unit is refused on an empty clause whatever its
  // kind, and the check would then prove nothing about kind 23.
  DodajBesediloStavka(*s, "(-X:)");
  s->vrstaClena = 23;
  EXPECT_EQ(Stavek(J(), {Enota(OpisEnote("POU", ""), 2)}, s.get()).sprejetih, 0);
}

TEST_F(EnoteStavka, BracketUnitsNeverOpenAClause) {
  const std::string oklepaj = OpisEnote("POU", "", "-------l"), crtica = OpisEnote("POU", "");
  // The unit stands on the "(" itself, which has no reading, hence -1.
  const int32_t kratek = DodajEnoto(J(), oklepaj, 1, {-1});
  const int32_t drugo = Enota(crtica);
  EXPECT_EQ(Stavek(J(), {kratek}).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {drugo}).sprejetih, 0);
  auto s = NovoStanjeStavka(J());
  // Existing text is what lets the two units in; both were refused just above on an empty clause.
  DodajBesediloStavka(*s, "(-X:)");
  // A pending sign and a kind other than zero are set so that the checks below can tell "left
  // alone" from "reset to zero".
  s->oblika = 0x41;
  s->vrstaClena = 3;
  struct Primer {
    int32_t enota;
    int64_t ocena;
  } primeri[] = {{kratek, -100000000}, {drugo, -1000000}};
  // Both units change only the score. The one opening on the bracket costs a hundred times more
  // than the one on the word inside it.
  for (const Primer &p : primeri) {
    auto r = Stavek(J(), {p.enota}, s.get());
    ASSERT_EQ(r.sprejetih, 1);
    EXPECT_EQ(r.stanje->ocena, p.ocena);
    EXPECT_EQ(Besedilo(*r.stanje), "(-X:)");
    // The pending sign and the kind stay.
    EXPECT_EQ(r.stanje->oblika, 0x41);
    EXPECT_EQ(r.stanje->vrstaClena, 3);
  }
  // A bracket that is no short insertion is refused.
  o.Poved("lepo|Rsn ( z|Rsn ) je|Gvpste");
  // State and unit description are the same as for the accepted unit; only the word inside the
  // brackets changed. The unit is made anew because the sentence it refers to has been replaced.
  EXPECT_EQ(Stavek(J(), {DodajEnoto(J(), oklepaj, 1, {-1})}, s.get()).sprejetih, 0);
}

TEST_F(EnoteStavka, CodesWithoutARuleAreRefused) {
  for (const char *koda : {"PPO", "JED", "XYZ", "PRE"})
    EXPECT_EQ(Stavek(J(), {Enota(OpisEnote(koda, ""))}).sprejetih, 0) << koda;
  // A damaged state takes nothing.
  auto s = NovoStanjeStavka(J());
  // A text length equal to the whole buffer leaves no room, so the state must be refused before
  // anything is written.
  s->dolzinaBesedila = VELIKOST_BESEDILA_STAVKA;
  EXPECT_EQ(J().DodajEnotoStavku(Enota(OpisEnote("POU", "")), s.get(), 0), 0);
  // A negative unit index and, in the next check, a null state are answered with 0 like an
  // ordinary refusal.
  EXPECT_EQ(J().DodajEnotoStavku(-1, s.get(), 0), 0);
  EXPECT_EQ(J().DodajEnotoStavku(Enota(OpisEnote("POU", "")), nullptr, 0), 0);
}

TEST_F(EnoteStavka, AgreementLockAndFlagTest) {
  auto s = NovoStanjeStavka(J());
  // The object works on s itself, so the loops below change fields of s and ask again without
  // building a new one.
  JzEnotaStavka e(J(), Enota(OpisEnote("GOS", "")), *s);
  struct Primer {
    std::string crke;
    // With flag 0x400 set the letters decide. The first may be 's', '-' or unset, the second 'e',
    // '-' or unset; 'z' or 'e' in first place and 'm' or 'd' in second break the lock. In fourth
    // place 't' passes and 'p' does not, which the last row shows with three unset letters before
    // it.
    bool zaklep;
  } zaklepi[] = {{"", true},
                 {"se-t", true},
                 {"s", true},
                 {"z", false},
                 {"-", true},
                 {"-e", true},
                 {"e", false},
                 {"s-et", true},
                 {"sm", false},
                 {"sd", false},
                 {std::string("\0\0\0p", 4), false}};
  for (const Primer &p : zaklepi) {
    // Only the given letters are copied in, so those of the previous row must be cleared first.
    std::memset(s->crke, 0, sizeof s->crke);
    std::memcpy(s->crke, p.crke.data(), p.crke.size());
    s->zastavice = 0x400;
    EXPECT_EQ(e.Zaklep(), p.zaklep) << p.crke;
    // Without 0x400 the lock holds whatever the letters are, even for rows that failed a moment
    // ago.
    s->zastavice = 0;
    EXPECT_TRUE(e.Zaklep());
  }
  // Each of the four lowest bits blocks by itself. 0x40 works both ways: added to 0x8 it frees the
  // clause, added to 0x20 it blocks it, although 0x20 and 0x40 are each free alone.
  struct Zastavice {
    uint32_t z;
    bool prosto;
  } testi[] = {{0, true},    {0x1, false}, {0x2, false},  {0x4, false}, {0x8, false},
               {0x48, true}, {0x20, true}, {0x60, false}, {0x40, true}, {0x10, true}};
  for (const Zastavice &t : testi) {
    s->zastavice = t.z;
    EXPECT_EQ(e.TestZastavic(), t.prosto) << t.z;
  }
}

TEST_F(EnoteStavka, ConjunctionPenaltyNeedsAPreviousClause) {
  auto s = NovoStanjeStavka(J());
  JzEnotaStavka e(J(), Enota(OpisEnote("GOS", "")), *s);
  // The previous clause's text lies in a clause text with its node's "(" and
  // sign before it.
  std::strcpy(J().besediloKandidatov, "(-VEZod:)");
  T_ZADRZANI_STAVEK prejsnji{};
  // Points at the 'V', two characters into the text, so that reading back over the sign and the
  // "(" stays inside the buffer.
  prejsnji.veznik = J().besediloKandidatov + 2;
  // A counted verb is not enough: a predicate of 1, a subject of 1, an infinitive or a complement
  // must accompany it, while predicate 4 with subject 2 goes free. A pending sign of 0x41 brings
  // the penalty without them. Letter 'k' or a missing previous clause gives none.
  struct Primer {
    uint8_t glagolov, oblika, povedek, tip, nedolocnik, pdo;
    char veznik;
    bool prejsnji;
    int64_t ocena;
  } primeri[] = {
      {1, 0, 1, 0, 0, 0, 'd', true, -150000000}, {0, 0x41, 0, 0, 0, 0, 'd', true, -150000000},
      {1, 0, 0, 0, 0, 0, 'd', true, 0},          {1, 0, 4, 2, 0, 0, 'd', true, 0},
      {1, 0, 0, 1, 0, 0, 'd', true, -150000000}, {1, 0, 0, 0, 1, 0, 'd', true, -150000000},
      {1, 0, 0, 0, 0, 1, 'd', true, -150000000}, {0, 0, 1, 0, 0, 0, 'd', true, 0},
      {1, 0, 1, 0, 0, 0, 'k', true, 0},          {1, 0, 1, 0, 0, 0, 'd', false, 0},
  };
  for (const Primer &p : primeri) {
    s->steviloGlagolov = p.glagolov;
    s->oblika = p.oblika;
    s->vrstaPovedka = p.povedek;
    s->vrstaOsebka = p.tip;
    s->cleni[2] = p.nedolocnik;
    s->cleni[5] = p.pdo;
    s->crkaStavka = static_cast<uint8_t>(p.veznik);
    s->zadrzaniStavek = p.prejsnji ? &prejsnji : nullptr;
    // Set back to zero so that each row measures its own penalty and not a running sum.
    s->ocena = 0;
    e.KaznVeznika();
    EXPECT_EQ(s->ocena, p.ocena) << int(p.glagolov) << " " << int(p.povedek) << " " << p.veznik;
  }
  // Only in Slovenian.
  J().jezik = TJT_JEZIK_HR;
  // Repeats the first row, which was penalised in Slovenian. The remaining fields are still zero
  // from the last row, so only the language differs.
  s->ocena = 0;
  s->steviloGlagolov = 1;
  s->vrstaPovedka = 1;
  s->crkaStavka = 'd';
  s->zadrzaniStavek = &prejsnji;
  e.KaznVeznika();
  EXPECT_EQ(s->ocena, 0);
}

}  // namespace

namespace {

// Random units on random clause states: whatever a unit does, the text the
// caller's state holds, the member lists it owns and the text limit hold.
TEST(EnoteStavkaLastnosti, RandomUnitsKeepTheCallersState) {
  JzOkoljeEnot o;
  SlovenskoJedro(o);
  o.Poved("on|Zotmei ,|@, je|Gvpste----p rekel|Ggdem ( da|Vd ne|L ) pride|Ggvste . x|Sozei");
  JzAnaliza1 &j = *o.jedro;
  j.imaEnoteI = j.imaEnoteT = 1;
  j.steviloSegmentov = 1;
  j.segmenti[0] = T_SEGMENT{};
  j.segmenti[0].konec = j.steviloBesed;
  // The fixed seed makes a failure repeatable. Values are drawn with % because the algorithms of
  // the standard distributions differ between libraries, while the output of mt19937 is fixed by
  // the standard.
  std::mt19937 g(20261227);
  // A character repeated in the alphabet is drawn more often: '-' fills four of the fourteen
  // places in the first one below.
  auto Izberi = [&](const char *abeceda) { return abeceda[g() % std::strlen(abeceda)]; };
  static const char *const kKode[] = {"POU", "PRV", "PRS", "CLK", "PVP", "OPR", "GOS", "GVE",
                                      "GPO", "IGP", "IGR", "IGS", "IGM", "GDE", "PDX", "VEZ",
                                      "VPR", "MED", "NOS", "PPD", "GNT", "GND", "GNP", "GNL",
                                      "GPR", "GDB", "GSE", "GPT", "GDX", "GNE", "LOC", "PPO"};
  const int32_t besed = j.steviloBesed;
  std::vector<int32_t> enote;
  for (int32_t k = 0; k < 600; ++k) {
    std::string crke, vrste;
    for (int32_t i = 0; i < 12; ++i) crke += Izberi("----mzsednptir");
    for (int32_t i = 0; i < 8; ++i) vrste += Izberi("---abcdegiklmnopqrstvxyz");
    const int32_t w = static_cast<int32_t>(g() % static_cast<uint32_t>(besed));
    // Punctuation has no readings, so -1 takes the place of an index. About a third of the units
    // also cover the next word, if there is one.
    std::vector<int32_t> branja{j.vhod->steviloOznak[w] > 0 ? IndeksBranja(j, w, 0) : -1};
    if (w + 1 < besed && g() % 3 == 0)
      branja.push_back(j.vhod->steviloOznak[w + 1] > 0 ? IndeksBranja(j, w + 1, 0) : -1);
    const int32_t u = DodajEnoto(j, OpisEnote(kKode[g() % std::size(kKode)], crke, vrste), w, branja);
    if (g() % 4 == 0) NastaviOkvir(j, u, static_cast<int32_t>(g() % 3));
    enote.push_back(u);
  }
  std::strcpy(j.besediloKandidatov, "(-VEZoda:(1OSB:[0])),(-PDOt:x)");
  T_ZADRZANI_STAVEK prejsnji{};
  prejsnji.veznik = j.besediloKandidatov + 2;
  std::vector<char> prej(VELIKOST_BESEDILA_STAVKA);
  T_PoDaTkIpReDlOgE seznami[3];
  int32_t sprejetih = 0;
  for (int32_t poskus = 0; poskus < 3000; ++poskus) {
    auto s = NovoStanjeStavka(j);
    s->vrstaClena = static_cast<uint8_t>(g() % 4 == 0 ? g() % 32 : 0);
    // About a quarter of the walks draw a stage from 0 to 100 or from 200 to 201; the others start
    // at 0.
    s->tipStavka = static_cast<uint8_t>(g() % 4 == 0 ? (g() % 2 ? g() % 101 : 200 + g() % 2) : 0);
    s->oblika = g() % 5 == 0 ? 0x41 : 0;
    if (g() % 3 == 0) {
      s->zadrzaniStavek = &prejsnji;
      s->iskalneZastavice = ISKANJE_VEZNIK;
    }
    // About one walk in fifty starts at most 19 characters below the limit, so that overflow is
    // met within its few steps.
    if (g() % 50 == 0) s->dolzinaBesedila = JzKorakStavka::kMeja - g() % 20;
    j.prekoracitev = 0;
    for (int32_t korak = 0; korak < 8; ++korak) {
      // The unit is added to a copy, while s plays the caller's state. Its text and owned lists
      // are saved first and compared afterwards, so a write that reaches back into them is caught.
      auto kopija = NovoStanjeStavka(j);
      *kopija = *s;
      const uint64_t n = s->dolzinaBesedila;
      std::memcpy(prej.data(), s->besedilo, n);
      // Only slots with an owner are saved, and the comparison below uses the same condition, so
      // stale contents of seznami are never compared.
      for (int32_t k = 0; k < 3; ++k)
        if (s->lastnikiSeznamov[k]) std::memcpy(&seznami[k], s->podrocja[k], sizeof seznami[k]);
      const int32_t u = enote[g() % enote.size()];
      const int32_t r = j.DodajEnotoStavku(u, kopija.get(), kopija->tipStavka);
      ASSERT_EQ(std::memcmp(prej.data(), s->besedilo, n), 0) << j.enote[u].opis;
      for (int32_t k = 0; k < 3; ++k) {
        if (s->lastnikiSeznamov[k]) {
          ASSERT_EQ(std::memcmp(&seznami[k], s->podrocja[k], sizeof seznami[k]), 0) << j.enote[u].opis;
        }
      }
      // Checked before the refusal is looked at, because a refused unit must not push the text
      // past the limit either.
      ASSERT_LE(kopija->dolzinaBesedila, JzKorakStavka::kMeja) << j.enote[u].opis;
      if (!r) continue;
      ++sprejetih;
      // An accepted copy becomes the caller's state for the next step, so units pile up within a
      // walk. After a refusal s stays as it was and another unit is tried on it.
      s = std::move(kopija);
    }
  }
  // The walk reaches the rules, not only their refusals.
  EXPECT_GT(sprejetih, 1000);
}

}  // namespace
