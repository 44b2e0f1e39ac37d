// The verb-group statistics before a clause search: per-segment counts of
// participle-only and finite-only positions, the last verbs with certain
// argument kinds, and the Slovenian marker flags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// One-word units by the reading's first letters, and lemmas whose frames
// have one argument of kind 2, 14, 15 or 32 ("k2", "k14" ...).
class Okolje : public JzOkoljeEnot {
 public:
  // A JED unit takes its case letter (5) and kind letter (15) from the
  // reading's letters 1 and 2, a PRV unit its letter 20 from letter 1.
  Okolje()
      : JzOkoljeEnot({VzorecEnote("GDE", {ElementMsd("Gd")}), VzorecEnote("GOS", {ElementMsd("Go")}),
                      VzorecEnote("GVE", {ElementMsd("Gv")}), VzorecEnote("GND", {ElementMsd("Gn")}),
                      VzorecEnote("OPR", {ElementMsd("Q")}), VzorecEnote("LOC", {ElementMsd("X")}),
                      VzorecEnote("JED--0" + std::string(9, '-') + "1", {ElementMsd("J01")}),
                      VzorecEnote("PRV" + std::string(17, '-') + "0", {ElementMsd("P0")})}) {
    for (int32_t vrsta : {2, 14, 15, 32}) {
      T_PODATKIVNOSA okvir{};
      okvir.stevilo = 2;
      okvir.drugiBajti[0] = 1;
      okvir.drugiBajti[1] = static_cast<uint8_t>(vrsta);
      zbirka.NastaviPodatkeGesla(zbirka.VrniAliDodajGeslo("k" + std::to_string(vrsta)), okvir);
    }
  }

  // The sentence in segments given by their start positions, the last up
  // to the end.
  void Poved(const std::string &opis, const std::vector<int32_t> &zacetki = {0}) {
    jedro->steviloSegmentov = static_cast<int32_t>(zacetki.size());
    for (size_t s = 0; s < zacetki.size(); ++s) {
      T_SEGMENT &g = jedro->segmenti[s];
      g = T_SEGMENT{};
      g.zacetek = zacetki[s];
      g.konec = s + 1 < zacetki.size() ? zacetki[s + 1] : NAJVEC_POLOZAJEV;
    }
    JzOkoljeEnot::Poved(opis);
  }
  std::vector<int32_t> SamoDeleznikov() const {
    std::vector<int32_t> r;
    for (int32_t s = 0; s < jedro->steviloSegmentov; ++s) r.push_back(jedro->segmenti[s].samoDeleznikov);
    return r;
  }
  std::vector<int32_t> SamoOsebnih() const {
    std::vector<int32_t> r;
    for (int32_t s = 0; s < jedro->steviloSegmentov; ++s) r.push_back(jedro->segmenti[s].samoOsebnih);
    return r;
  }
};

using Stevci = std::vector<int32_t>;

TEST(VerbGroups, PositionsWhereEveryUnitIsOfTheKind) {
  Okolje o;
  // 0 GDE alone; 1 GDE and LOC; 2 GOS and GVE; 3 GVE alone; 4 GOS and GND;
  // 5 nothing; 6 GDE alone, in the second segment.
  o.Poved("a|Gd b|Gd|X c|Go|Gv d|Gv e|Go|Gn f g|Gd", {0, 6});
  EXPECT_EQ(o.jedro->PrestejGlagolskeEnote(0), 0);
  EXPECT_EQ(o.SamoDeleznikov(), (Stevci{1, 1}));
  EXPECT_EQ(o.SamoOsebnih(), (Stevci{2, 0}));
  // From a later start only the positions from there on count.
  EXPECT_EQ(o.jedro->PrestejGlagolskeEnote(3), 0);
  EXPECT_EQ(o.SamoDeleznikov(), (Stevci{0, 1}));
  EXPECT_EQ(o.SamoOsebnih(), (Stevci{1, 0}));
}

TEST(VerbGroups, TheWalkStepsOverLongUnitsOneFurther) {
  Okolje o;
  // A two-word GDE at 3 alone: the walk goes on at 6, past the GDE units
  // at 4 and 5.
  o.Poved("a|S b|S c|S d|Gd:2 e|Gd f|Gd g|Gd h|S");
  ASSERT_EQ(o.jedro->enote[o.jedro->delovnaPoved->prvaEnota[3]].razpon, 2);
  EXPECT_EQ(o.jedro->PrestejGlagolskeEnote(0), 0);
  EXPECT_EQ(o.SamoDeleznikov(), (Stevci{2}));
  // The last-verb search looks at every position.
  o.Poved("a|S b|S c|S d|Gd:2 e|k2+Go f|Gd");
  EXPECT_EQ(o.jedro->PrestejGlagolskeEnote(0), 0);
  EXPECT_EQ(o.SamoOsebnih(), (Stevci{0}));
  EXPECT_EQ(o.jedro->zadnjiOsebni, 4);
}

TEST(VerbGroups, LastVerbsWithAnArgumentKind) {
  Okolje o;
  o.Poved("a|k2+Gv b|k2+Go c|k2+Gd d|k14+Gd e|k2+Gn f|k32+Gd g|k15+Gd h|k2+Gd|Gn i|Gd");
  EXPECT_EQ(o.jedro->PrestejGlagolskeEnote(0), 0);
  EXPECT_EQ(o.jedro->zadnjiOsebni, 1);
  EXPECT_EQ(o.jedro->zadnjiDeleznik, 7);
  EXPECT_EQ(o.jedro->zadnjiNedolocnik, 4);
  EXPECT_EQ(o.jedro->zadnjiDopolnilniDeleznik, 6);
  EXPECT_EQ(o.jedro->PoisciGlagolskoEnoto(0, 32, "GDE", nullptr), 5);
  EXPECT_EQ(o.jedro->PoisciGlagolskoEnoto(0, 14, "GOS", "GDE"), 3);
  // A verb only at the start is found at the start; at 0 it reads as none.
  EXPECT_EQ(o.jedro->PoisciGlagolskoEnoto(0, 2, "GVE", nullptr), 0);
  EXPECT_EQ(o.jedro->PoisciGlagolskoEnoto(1, 2, "GOS", nullptr), 1);
  EXPECT_EQ(o.jedro->PoisciGlagolskoEnoto(2, 2, "GOS", "GVE"), 0);
  // A frame without the kind, and a verb without a frame.
  EXPECT_EQ(o.jedro->PoisciGlagolskoEnoto(0, 3, "GDE", nullptr), 0);
  o.Poved("a|S b|Gd c|k2+Gv");
  EXPECT_EQ(o.jedro->PrestejGlagolskeEnote(0), 0);
  EXPECT_EQ(o.jedro->zadnjiDeleznik, 0);
  EXPECT_EQ(o.jedro->zadnjiOsebni, 2);
}

TEST(VerbGroups, MarkerFlagsInSlovenianOnly) {
  Okolje o;
  struct Slucaj {
    const char *poved;
    int32_t opr, i, t;
  };
  const Slucaj slucaji[] = {
      {"a|Q", 1, 0, 0},   {"a|Pk", 0, 1, 0},  {"a|Px", 0, 0, 0},  {"a|JiG", 0, 1, 0},
      {"a|JtG", 0, 0, 1}, {"a|JtH", 0, 0, 0}, {"a|JiH", 0, 0, 0}, {"a|Q b|JtG c|Pk", 1, 1, 1},
  };
  for (int32_t jezik : {TJT_JEZIK_SL, TJT_JEZIK_EN, TJT_JEZIK_HR}) {
    o.jedro->jezik = jezik;
    for (const Slucaj &s : slucaji) {
      SCOPED_TRACE(testing::Message() << s.poved << " language " << jezik);
      o.Poved(s.poved);
      o.jedro->imaOpr = o.jedro->imaEnoteI = o.jedro->imaEnoteT = 1;
      EXPECT_EQ(o.jedro->PrestejGlagolskeEnote(0), 0);
      const bool sl = jezik == TJT_JEZIK_SL;
      EXPECT_EQ(o.jedro->imaOpr, sl ? s.opr : 0);
      EXPECT_EQ(o.jedro->imaEnoteI, sl ? s.i : 0);
      EXPECT_EQ(o.jedro->imaEnoteT, sl ? s.t : 0);
    }
  }
}

TEST(VerbGroups, EveryResultIsResetFirst) {
  Okolje o;
  o.Poved("a|k2+Go b|Gd", {0, 1});
  EXPECT_EQ(o.jedro->PrestejGlagolskeEnote(0), 0);
  EXPECT_EQ(o.SamoOsebnih(), (Stevci{1, 0}));
  EXPECT_EQ(o.SamoDeleznikov(), (Stevci{0, 1}));
  o.jedro->zadnjiDopolnilniDeleznik = o.jedro->zadnjiNedolocnik = 9;
  // Past every position: nothing is counted and nothing found.
  EXPECT_EQ(o.jedro->PrestejGlagolskeEnote(2), 0);
  EXPECT_EQ(o.SamoOsebnih(), (Stevci{0, 0}));
  EXPECT_EQ(o.SamoDeleznikov(), (Stevci{0, 0}));
  EXPECT_EQ(o.jedro->zadnjiOsebni, 0);
  EXPECT_EQ(o.jedro->zadnjiNedolocnik, 0);
  EXPECT_EQ(o.jedro->zadnjiDopolnilniDeleznik, 0);
}

}  // namespace
