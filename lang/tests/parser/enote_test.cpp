// Word units: matching the unit patterns, the unit record, the order of a
// position's units, the table's bound, and the multi-word readings a clause
// marks.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// A description of 23 letters: the code, then '-' but for the given letters.
std::string Opis(const std::string &koda, std::initializer_list<std::pair<int, char>> crke = {}) {
  std::string o = koda;
  o.resize(23, '-');
  for (const auto &[k, c] : crke) o[k] = c;
  return o;
}

// The units as the tests compare them.
class Okolje : public JzOkoljeEnot {
 public:
  using JzOkoljeEnot::JzOkoljeEnot;

  const T_ENOTA &Enota(int32_t u) const { return jedro->enote[u]; }
  // Each unit as "description start+span [readings]": the readings as
  // indices among their word's readings, "t" for a text match.
  std::vector<std::string> Enote() const {
    std::vector<std::string> r;
    for (int32_t u = 0; u < jedro->steviloEnot; ++u) {
      const T_ENOTA &e = Enota(u);
      std::string s = std::string(e.opis, strnlen(e.opis, sizeof e.opis));
      s.erase(s.find_last_not_of('-') + 1);
      s += " " + std::to_string(e.zacetek) + "+" + std::to_string(e.razpon) + " [";
      for (int32_t k = 0; k < e.steviloElementov; ++k) {
        if (k) s += ",";
        if (e.branja[k] < 0) {
          s += "t";
          continue;
        }
        int32_t w = 0;
        while (w + 1 < jedro->vhod->steviloBesed && jedro->vhod->prvaOznaka[w + 1] <= e.branja[k]) ++w;
        s += std::to_string(e.branja[k] - jedro->vhod->prvaOznaka[w]);
      }
      r.push_back(s + "]");
    }
    return r;
  }
};

using Seznam = std::vector<std::string>;

TEST(WordUnits, DigitsCaptureLettersAndFillTheDescription) {
  Okolje o({VzorecEnote("JED0", {ElementMsd("S?0"), ElementMsd("P?0")}),
            VzorecEnote("OSB0", {ElementMsd("S??")})});
  // The noun's case 'z' binds the adjective's: 'z' or '-' agree, 'm' not.
  o.Poved("a|Soz b|Pxz|Px-|Pxm");
  EXPECT_EQ(o.Enote(), (Seznam{"JEDz 0+2 [0,0]", "JEDz 0+2 [0,1]", "OSB 0+1 [0]"}));
  // A '-' captures nothing: the next element's letter is captured, and a
  // digit that never captured is written '-'.
  o.Poved("a|So- b|Pxm|Px-");
  EXPECT_EQ(o.Enote(), (Seznam{"JEDm 0+2 [0,0]", "JED 0+2 [0,1]", "OSB 0+1 [0]"}));
  EXPECT_STREQ(o.Enota(1).opis, "JED-");
  EXPECT_STREQ(o.Enota(2).opis, "OSB-");
}

TEST(WordUnits, IzpolniOpisEnoteWritesEveryByte) {
  char zajete[10] = {};
  zajete[3] = 'q';
  char opis[DOLZINA_OPISA_ENOTE];
  std::memset(opis, 'x', sizeof opis);
  EXPECT_EQ(JzAnaliza1::IzpolniOpisEnote("AB3C9", opis, zajete), 0);
  EXPECT_EQ(std::string(opis, 5), "ABqC-");
  for (size_t k = 5; k < DOLZINA_OPISA_ENOTE; ++k) EXPECT_EQ(opis[k], 0) << k;
  // A description that fills its field keeps 23 letters and its NUL.
  char dolg[DOLZINA_OPISA_ENOTE];
  std::memset(dolg, 'L', sizeof dolg);
  EXPECT_EQ(JzAnaliza1::IzpolniOpisEnote(dolg, opis, zajete), 0);
  EXPECT_EQ(strnlen(opis, sizeof opis), 23u);
}

TEST(WordUnits, AShortDescriptionLeavesNothingOfAnEarlierSentence) {
  Okolje o({VzorecEnote(Opis("LOC", {{15, 'v'}, {16, 'x'}, {22, 'l'}}), {ElementMsd("A")}),
            VzorecEnote("JEDxy", {ElementMsd("B")})});
  o.Poved("a|A");
  ASSERT_EQ(o.jedro->steviloEnot, 1);
  EXPECT_EQ(o.Enota(0).zastavice, ENOTA_ZASTAVICA3);
  o.Poved("b|B");
  ASSERT_EQ(o.jedro->steviloEnot, 1);
  const T_ENOTA &u = o.Enota(0);
  EXPECT_STREQ(u.opis, "JEDxy");
  for (size_t k = 5; k < DOLZINA_OPISA_ENOTE; ++k) EXPECT_EQ(u.opis[k], 0) << k;
  EXPECT_EQ(u.zastavice, ENOTA_BESEDA_ZVEZE);
}

TEST(WordUnits, AMultiWordReadingMovesTheNextElementOn) {
  Okolje o({VzorecEnote("JED", {ElementMsd("S"), ElementMsd("P")})});
  o.Poved("a|Soz:2 b|S c|P");
  EXPECT_EQ(o.Enote(), (Seznam{"JED 0+3 [0,0]", "JED 1+2 [0,0]"}));
  EXPECT_EQ(o.Enota(0).steviloElementov, 2);
  // A reading past the sentence's end makes nothing.
  o.Poved("a|Soz:4 b|S c|P");
  EXPECT_EQ(o.Enote(), (Seznam{"JED 1+2 [0,0]"}));
  // A reading that claims no words covers its own.
  o.Poved("a|Soz:0 b|P");
  EXPECT_EQ(o.Enote(), (Seznam{"JED 0+2 [0,0]"}));
}

TEST(WordUnits, SiblingMatchesShareTheirReadings) {
  Okolje o({VzorecEnote("JED", {ElementMsd("S"), ElementMsd("P"), ElementMsd("G")})});
  o.Poved("a|Sa|Sb b|Pa|Pb c|G");
  // Whatever an earlier sentence left in the table.
  std::memset(static_cast<void *>(o.jedro->enote), 0x55, 8 * sizeof(T_ENOTA));
  PripraviEnote(*o.jedro);
  EXPECT_EQ(o.Enote(), (Seznam{"JED 0+3 [0,0,0]", "JED 0+3 [0,1,0]", "JED 0+3 [1,0,0]", "JED 0+3 [1,1,0]"}));
}

TEST(WordUnits, OrderLongerFirstThenTheFirstReadingThenCreation) {
  Okolje o({VzorecEnote("AAA", {ElementMsd("Z")}), VzorecEnote("BBB", {ElementMsd("Y")}),
            VzorecEnote("CCC", {ElementBesedila(",")}),
            VzorecEnote("DDD", {ElementMsd("Z"), ElementMsd("Z")}), VzorecEnote("EEE", {ElementMsd("Y")})});
  o.Poved(",|Y|Z x|Z");
  EXPECT_EQ(o.Enote(), (Seznam{"DDD 0+2 [1,0]", "CCC 0+1 [t]", "BBB 0+1 [0]", "EEE 0+1 [0]", "AAA 0+1 [1]",
                               "AAA 1+1 [0]"}));
  for (int32_t u = 0; u < o.jedro->steviloEnot; ++u) EXPECT_EQ(o.Enota(u).vrstniRed, 0);
  EXPECT_EQ(o.jedro->delovnaPoved->prvaEnota[1], 5);
  EXPECT_EQ(o.jedro->delovnaPoved->prvaEnota[2], 6);
}

TEST(WordUnits, ElementConstraints) {
  Okolje o;
  const int32_t lema = static_cast<int32_t>(o.zbirka.VrniAliDodajGeslo("mama"));
  const int32_t oznaka = static_cast<int32_t>(o.zbirka.VrniIdOznake("Sozei"));
  struct Primer {
    const char *ime;
    T_ELEMENTVZORCA element;
    const char *poved;
    Seznam enote;
  };
  const Primer primeri[] = {
      // Nothing asked of the reading: no match, whatever it is.
      {"empty", ElementMsd(""), "mama|Sozei", {}},
      {"extra", {"", -1, 0, 1}, "mama|Sozei|Sozer", {"U 0+1 [0]", "U 0+1 [1]"}},
      {"tag", {"", oznaka, 0, 0}, "mama|Sozer|Sozei", {"U 0+1 [1]"}},
      {"lemma", {"", -1, lema, 0}, "mama|x+Sozer|Sozei", {"U 0+1 [1]"}},
      {"lemma and letters", {"S??e?", -1, lema, 0}, "mama|Sozei|Sozmr", {"U 0+1 [0]"}},
      {"a digit over a dash", ElementMsd("S?????0"), "mama|Sozei", {"U 0+1 [0]"}},
      {"a letter over a dash", ElementMsd("S?????x"), "mama|Sozei", {}},
      // Text elements: tokens that are no words, case and all.
      {"text of a word", ElementBesedila("in"), "in|Vp", {}},
      {"text", ElementBesedila("("), "@(", {"U 0+1 [t]"}},
      {"text case", ElementBesedila("A"), "@a", {}},
      {"text length", ElementBesedila("(("), "@(", {}},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.ime);
    o.Poved(p.poved);
    o.Vzorci({VzorecEnote("U", {p.element})});
    EXPECT_EQ(o.Enote(), p.enote);
  }
}

TEST(WordUnits, EliminatedReadingsAreSkipped) {
  Okolje o({VzorecEnote("U", {ElementMsd("S")})});
  o.Poved("a|Sa|Sb|Sc");
  TOznakaBesede *b = o.jedro->vhod->oznake + o.jedro->vhod->prvaOznaka[0];
  b[1].idOznake |= 0x80000000u;
  PripraviEnote(*o.jedro);
  EXPECT_EQ(o.Enote(), (Seznam{"U 0+1 [0]", "U 0+1 [2]"}));
  // The kept flag is no part of the tag.
  const int32_t oznaka = static_cast<int32_t>(b[0].idOznake);
  b[0].idOznake |= 0x40000000u;
  o.Vzorci({VzorecEnote("U", {{"", oznaka, 0, 0}})});
  EXPECT_EQ(o.Enote(), (Seznam{"U 0+1 [0]"}));
}

TEST(WordUnits, LongWordsAreNeverMatched) {
  Okolje o({VzorecEnote("U", {ElementMsd("S")})});
  o.Poved(std::string(511, 'a') + "|S " + std::string(512, 'b') + "|S");
  EXPECT_EQ(o.Enote(), (Seznam{"U 0+1 [0]"}));
}

TEST(WordUnits, FirstLemmaCount) {
  Okolje o({VzorecEnote("U", {ElementMsd("S"), ElementMsd("P")})});
  // Readings 0 and 1 of the first word share a lemma; reading 2 has another.
  o.Poved("a|Sa|Sb|x+Sc b|Pa|x+Pb");
  ASSERT_EQ(o.Enote(), (Seznam{"U 0+2 [0,0]", "U 0+2 [0,1]", "U 0+2 [1,0]", "U 0+2 [1,1]", "U 0+2 [2,0]",
                               "U 0+2 [2,1]"}));
  const int16_t prvih[] = {2, 1, 2, 1, 1, 0};
  for (int32_t u = 0; u < 6; ++u) EXPECT_EQ(o.Enota(u).steviloPrvihLem, prvih[u]) << u;
}

TEST(WordUnits, TheTableTakesSevenThousand) {
  Okolje o({VzorecEnote("U", {ElementMsd("S")}), VzorecEnote("V", {ElementMsd("S")})});
  o.Poved("a|Sa b|Sb");
  ASSERT_EQ(o.jedro->steviloEnot, 4);
  // One short of the bound: one unit is made and none copied past it.
  o.jedro->steviloEnot = NAJVEC_ENOT - 1;
  EXPECT_EQ(o.jedro->UrediEnote(1), 0);
  EXPECT_EQ(o.jedro->steviloEnot, NAJVEC_ENOT);
  EXPECT_STREQ(o.Enota(NAJVEC_ENOT - 1).opis, "U");
  EXPECT_EQ(o.Enota(NAJVEC_ENOT - 1).zacetek, 1);
  // Full: nothing more.
  EXPECT_EQ(o.jedro->UrediEnote(0), 0);
  EXPECT_EQ(o.jedro->steviloEnot, NAJVEC_ENOT);
  EXPECT_EQ(o.Enota(NAJVEC_ENOT - 1).zacetek, 1);
}

TEST(WordUnits, APatternMustFitTheSearchedPositions) {
  Okolje o({VzorecEnote("U", {ElementMsd("S"), ElementMsd("S")})});
  o.Poved("a|S b|S c|S");
  ASSERT_EQ(o.jedro->steviloEnot, 2);
  // The searched positions end before the sentence does.
  o.jedro->steviloEnot = 0;
  o.jedro->delovnaPoved->konec = 2;
  EXPECT_EQ(o.jedro->UrediEnote(1), 0);
  EXPECT_EQ(o.jedro->steviloEnot, 0);
  EXPECT_EQ(o.jedro->UrediEnote(0), 0);
  EXPECT_EQ(o.jedro->steviloEnot, 1);
}

TEST(WordUnits, BadPatternsMakeNoUnitsThatCoverNothing) {
  T_TJTUPORABNISKIZAPIS prazen = VzorecEnote("JED", {});
  T_TJTUPORABNISKIZAPIS negativen = VzorecEnote("JED", {ElementMsd("S")});
  negativen.stevilo = -3;
  const std::vector<T_ELEMENTVZORCA> sest(6, ElementMsd("S"));
  Okolje o(
      {prazen, negativen, VzorecEnote("SES", sest), VzorecEnote("PET", {sest.begin(), sest.begin() + 5})});
  o.Poved("a|S b|S c|S d|S e|S f|S");
  EXPECT_EQ(o.Enote(), (Seznam{"PET 0+5 [0,0,0,0,0]", "PET 1+5 [0,0,0,0,0]"}));
  // The verb-group walk over them ends.
  EXPECT_EQ(o.jedro->PrestejGlagolskeEnote(0), 0);
}

// Pattern lists and sentences made at random, bad records among them: every
// unit covers 1 to 5 elements and at least one word inside the sentence, and
// the walks over the units end.
TEST(WordUnits, RandomPatternsAndSentences) {
  std::mt19937 g(68);
  const char *msd[] = {"Sozei", "Sozer", "Ppnzei", "Gp-ste-n", "Vp", "Z", "S", "P"};
  const char *elementi[] = {"S?0", "P?0", "?", "", "G", "0", "S1", "Z", "V"};
  Okolje o;
  for (int krog = 0; krog < 2000; ++krog) {
    std::vector<T_TJTUPORABNISKIZAPIS> vzorci;
    const int steviloVzorcev = 1 + static_cast<int>(g() % 6);
    for (int v = 0; v < steviloVzorcev; ++v) {
      std::vector<T_ELEMENTVZORCA> e;
      const int n = static_cast<int>(g() % 7);
      for (int k = 0; k < n; ++k) {
        if (g() % 6 == 0)
          e.push_back(ElementBesedila(","));
        else
          e.push_back({elementi[g() % 9], -1, 0, static_cast<int32_t>(g() % 4 == 0)});
      }
      T_TJTUPORABNISKIZAPIS z = VzorecEnote(g() % 2 ? "JED0" : Opis("LOC", {{15, 'v'}, {22, 'l'}}), e);
      if (g() % 10 == 0) z.stevilo = static_cast<int32_t>(g() % 12) - 3;
      vzorci.push_back(z);
    }
    std::string poved;
    const int besed = 1 + static_cast<int>(g() % 8);
    for (int w = 0; w < besed; ++w) {
      if (g() % 5 == 0) {
        poved += " ,";
        continue;
      }
      poved += " w" + std::to_string(w);
      const int branj = static_cast<int>(g() % 4);
      for (int k = 0; k < branj; ++k)
        poved += std::string("|") + msd[g() % 8] + (g() % 4 == 0 ? ":" + std::to_string(g() % 4) : "");
    }
    SCOPED_TRACE(poved);
    o.Poved(poved);
    o.Vzorci(vzorci);
    const JzAnaliza1 &j = *o.jedro;
    for (int32_t u = 0; u < j.steviloEnot; ++u) {
      const T_ENOTA &e = j.enote[u];
      ASSERT_GE(e.steviloElementov, 1);
      ASSERT_LE(e.steviloElementov, 5);
      ASSERT_GE(e.razpon, e.steviloElementov);
      ASSERT_LE(e.zacetek + e.razpon, besed);
      ASSERT_EQ(e.opis[DOLZINA_OPISA_ENOTE - 1], 0);
      if (u > 0 && j.enote[u - 1].zacetek == e.zacetek) {
        ASSERT_GE(j.enote[u - 1].razpon, e.razpon);
      }
    }
    o.jedro->PrestejGlagolskeEnote(0);
    // The clause frame takes every unit in turn where it starts.
    T_OKVIR_STAVKA &f = o.jedro->okvirji[0];
    for (int32_t p = 0; p < NAJVEC_POLOZAJEV; ++p) {
      f.skupine[p] = p;
      f.enote[p] = p < besed && j.delovnaPoved->prvaEnota[p] < j.steviloEnot &&
                           j.enote[j.delovnaPoved->prvaEnota[p]].zacetek == p
                       ? j.delovnaPoved->prvaEnota[p]
                       : -1;
    }
    o.jedro->steviloOkvirjev = 0;
    std::vector<int32_t> vse;
    for (int32_t w = 0; w < besed; ++w) vse.push_back(w);
    EXPECT_EQ(o.jedro->OznaciVecbesednaBranja(vse.data(), besed), 0);
  }
}

// Which units stand as phrase words, connect, or carry the LOC flag.
TEST(WordUnits, FlagsByTheDescription) {
  struct Primer {
    std::string opis;
    uint32_t zastavice;
    int32_t vezniska;
    const char *poved = "a|S";
  };
  const Primer primeri[] = {
      {Opis("JED"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("JED", {{15, 'r'}}), ENOTA_BESEDA_ZVEZE, 1},
      {Opis("JED", {{15, 'e'}}), ENOTA_BESEDA_ZVEZE, 1},
      {Opis("DPR"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("PRE"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("CLN"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("PRP"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("PRD"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("PCP"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("SCP"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("DPS"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("CLE"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("DXE"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("DXP"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("PRV"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("PRV", {{17, 'p'}}), 0, 0},
      {Opis("PRV", {{20, 'r'}}), ENOTA_BESEDA_ZVEZE, 1},
      {Opis("PRS"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("PRS", {{17, 'q'}}), 0, 0},
      {Opis("PRS", {{15, 'v'}}), ENOTA_BESEDA_ZVEZE, 1},
      {Opis("POU"), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("POU", {{21, 'e'}}), 0, 0},
      {Opis("VEZ"), 0, 1},
      {Opis("VEZ", {{15, 'v'}}), ENOTA_BESEDA_ZVEZE, 1},
      {Opis("VPR"), 0, 1},
      {Opis("LOC"), 0, 0},
      {Opis("LOC", {{15, 'v'}}), ENOTA_BESEDA_ZVEZE, 0},
      {Opis("LOC", {{15, 'v'}, {16, 'b'}}), ENOTA_BESEDA_ZVEZE, 0},
      {"LOC------------v", ENOTA_BESEDA_ZVEZE, 0},
      {Opis("LOC", {{15, 'v'}, {16, 'a'}}), 0, 0},
      {Opis("LOC", {{15, 'v'}, {16, 'e'}}), 0, 0},
      {Opis("LOC", {{15, 'v'}, {16, 'q'}}), 0, 0},
      {Opis("LOC", {{15, 'v'}, {16, 'y'}}), 0, 0},
      {Opis("LOC", {{15, 'v'}, {16, 'z'}}), 0, 0},
      {Opis("LOC", {{15, 'v'}, {16, 'x'}}), 0, 0},
      {Opis("LOC", {{15, 'v'}, {16, 'x'}, {22, 'l'}}), ENOTA_ZASTAVICA3, 0},
      {Opis("LOC", {{15, 'k'}, {16, 'x'}, {22, 'l'}}), 0, 0},
      {Opis("LOC", {{15, 'v'}, {16, 'x'}, {22, 'z'}}), 0, 0},
      {Opis("GOS"), 0, 0},
      {Opis("JEX"), 0, 0},
      // The connective flag reads the pattern's letters, the others the
      // filled ones.
      {Opis("JED", {{15, '0'}}), ENOTA_BESEDA_ZVEZE, 0, "a|Snr"},
      {Opis("VEZ", {{15, '0'}}), ENOTA_BESEDA_ZVEZE, 1, "a|Snv"},
      {Opis("VEZ", {{15, '0'}}), 0, 1, "a|Snr"},
  };
  Okolje o;
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.opis);
    o.Poved(p.poved);
    o.Vzorci({VzorecEnote(p.opis, {ElementMsd("S?0")})});
    ASSERT_EQ(o.jedro->steviloEnot, 1);
    EXPECT_EQ(o.Enota(0).zastavice, p.zastavice);
    EXPECT_EQ(o.Enota(0).vezniska, p.vezniska);
  }
}

// The head element whose lemma's frame a unit takes, and the sense data of
// that reading's first sense.
TEST(WordUnits, SemanticDataOfTheHeadElement) {
  struct Primer {
    std::string opis;
    int32_t jezik;
    int32_t glava;  // word whose lemma's frame the unit takes; -1 none
  };
  const Primer primeri[] = {
      {Opis("GOS"), TJT_JEZIK_SL, 0},
      {Opis("GVE"), TJT_JEZIK_SL, 0},
      {Opis("GVE", {{17, 'b'}}), TJT_JEZIK_SL, 1},
      {Opis("GVE", {{17, 'b'}}), TJT_JEZIK_SQ, 1},
      {Opis("IGR"), TJT_JEZIK_SL, 0},
      {Opis("IGR", {{16, 'n'}}), TJT_JEZIK_SL, 1},
      {Opis("IGR", {{16, 'n'}}), TJT_JEZIK_SQ, 2},
      {Opis("IGP"), TJT_JEZIK_SQ, 2},
      {Opis("IGM"), TJT_JEZIK_SQ, 0},
      {Opis("GDE"), TJT_JEZIK_EN, 0},
      {Opis("GPR"), TJT_JEZIK_SL, 0},
      {Opis("IGS"), TJT_JEZIK_SL, 0},
      {Opis("GND"), TJT_JEZIK_SL, 2},
      {Opis("GNL"), TJT_JEZIK_SQ, 2},
      {Opis("PRV", {{17, 'p'}}), TJT_JEZIK_SL, 0},
      {Opis("PRV", {{17, 'p'}}), TJT_JEZIK_SQ, 2},
      {Opis("PRV"), TJT_JEZIK_SL, -1},
      {Opis("PRS", {{17, 'q'}}), TJT_JEZIK_SL, 0},
      {Opis("PRS"), TJT_JEZIK_SL, -1},
      {Opis("VEZ", {{15, 'v'}, {20, 'v'}}), TJT_JEZIK_SL, 0},
      {Opis("VEZ", {{15, 'v'}}), TJT_JEZIK_SL, -1},
      {Opis("JED"), TJT_JEZIK_SL, -1},
      {Opis("GNT"), TJT_JEZIK_SL, -1},
  };
  // Three lemmas with frames whose first value names the word; the
  // readings' first senses carry flag words.
  Okolje o;
  for (int w = 0; w < 3; ++w) {
    T_PODATKIVNOSA okvir{};
    okvir.prvaVrednost = 100 + w;
    okvir.stevilo = 1;
    o.zbirka.NastaviPodatkeGesla(o.zbirka.VrniAliDodajGeslo("l" + std::to_string(w)), okvir);
    JzTestnaZbirka::T_PODATKIVZORCA s;
    s.d = 0x10u << w;
    ASSERT_EQ(o.zbirka.DodajPodatkeVzorca(s), static_cast<uint32_t>(w + 1));
  }
  for (const Primer &p : primeri) {
    SCOPED_TRACE(testing::Message() << p.opis << " language " << p.jezik);
    o.jedro->jezik = p.jezik;
    o.Poved("a|l0+G/1 b|l1+G/2 c|l2+G/3");
    o.Vzorci({VzorecEnote(p.opis, {ElementMsd("G"), ElementMsd("G"), ElementMsd("G")})});
    ASSERT_EQ(o.jedro->steviloEnot, 1);
    const T_ENOTA &u = o.Enota(0);
    if (p.glava < 0) {
      EXPECT_EQ(u.imaPomenskePodatke, 0);
      EXPECT_EQ(u.podatkiPomena, 0u);
      continue;
    }
    EXPECT_EQ(u.imaPomenskePodatke, 1);
    EXPECT_EQ(u.pomenskiPodatki.prvaVrednost, 100 + p.glava);
    EXPECT_EQ(u.podatkiPomena, 0x10u << p.glava);
  }
}

TEST(WordUnits, SemanticDataNeedsAHeadInsideTheUnitAndAFrame) {
  Okolje o({VzorecEnote(Opis("GVE", {{17, 'b'}}), {ElementMsd("G")}),
            VzorecEnote(Opis("GOS"), {ElementMsd("X")})});
  T_PODATKIVNOSA okvir{};
  okvir.prvaVrednost = 7;
  o.zbirka.NastaviPodatkeGesla(o.zbirka.VrniAliDodajGeslo("l"), okvir);
  // Element 1 of a one-element unit is no element, even where the unit's
  // reading spans two words.
  o.Poved("a|l+G:2 b|l+G");
  ASSERT_EQ(o.jedro->steviloEnot, 2);
  for (int32_t u = 0; u < 2; ++u) EXPECT_EQ(o.Enota(u).imaPomenskePodatke, 0) << u;
  // A lemma without a frame, and a reading without a first sense.
  o.Poved("a|m+X b|l+X");
  ASSERT_EQ(o.jedro->steviloEnot, 2);
  EXPECT_EQ(o.Enota(0).imaPomenskePodatke, 0);
  EXPECT_EQ(o.Enota(1).imaPomenskePodatke, 1);
  EXPECT_EQ(o.Enota(1).pomenskiPodatki.prvaVrednost, 7);
  EXPECT_EQ(o.Enota(1).podatkiPomena, 0u);
}

// The clause-frame entry of the current depth chooses units; the words of
// the tree text on which a chosen unit starts get their multi-word readings
// marked.
class MultiWordReadings : public testing::Test {
 protected:
  MultiWordReadings() : o({VzorecEnote("U", {ElementMsd("S")})}) {
    // Word 1 has a two-word reading without a first sense, word 4 one with
    // a first sense; word 3 one of two words too.
    o.Poved("a|S b|S:2|S c|S d|S:2 e|S:2/9 f|S");
    JzAnaliza1 &j = *o.jedro;
    j.steviloOkvirjev = 1;
    j.trenutniZacetek = 0;
    T_OKVIR_STAVKA &f = j.okvirji[1];
    for (int32_t p = 0; p < NAJVEC_POLOZAJEV; ++p) {
      f.skupine[p] = p;
      f.enote[p] = -1;
    }
    // Position by position: the first unit that starts there.
    for (int32_t p = 0; p < 6; ++p) f.enote[p] = j.delovnaPoved->prvaEnota[p];
  }
  uint32_t Drugi(int32_t w, int32_t k = 0) const {
    const JzPodatkiBesedila &z = *o.jedro->vhod;
    return z.oznake[z.prvaOznaka[w] + k].pomeni[1];
  }
  Okolje o;
};

TEST_F(MultiWordReadings, TheWalkMarksTheUnitStartingOnTheWord) {
  JzAnaliza1 &j = *o.jedro;
  // The units: position 1's first is the two-word reading (span 2), so the
  // walk goes 0, 1, 3.
  ASSERT_EQ(j.enote[j.delovnaPoved->prvaEnota[1]].razpon, 2);
  const int32_t besede[] = {1, 2, 3, 4};
  EXPECT_EQ(j.OznaciVecbesednaBranja(besede, 4), 0);
  EXPECT_EQ(Drugi(1), 1u);
  EXPECT_EQ(Drugi(1, 1), 0u);  // one word
  EXPECT_EQ(Drugi(3), 1u);
  // Word 4 is passed over by the walk from 3.
  EXPECT_EQ(Drugi(4), 0u);
  // Standing on it, its reading has a first sense.
  j.trenutniZacetek = 4;
  const int32_t cetrta[] = {4};
  EXPECT_EQ(j.OznaciVecbesednaBranja(cetrta, 1), 0);
  EXPECT_EQ(Drugi(4), 0u);
  EXPECT_EQ(j.vhod->oznake[j.vhod->prvaOznaka[4]].pomeni[0], 9u);
}

TEST_F(MultiWordReadings, BadUnitNumbersStepByOne) {
  JzAnaliza1 &j = *o.jedro;
  T_OKVIR_STAVKA &f = j.okvirji[1];
  // The record past the last unit holds a copy of it; no unit of the
  // sentence even so.
  j.enote[j.steviloEnot].razpon = 5;
  f.enote[0] = j.steviloEnot;
  f.enote[1] = -1;
  f.enote[2] = -7;
  const int32_t besede[] = {3};
  EXPECT_EQ(j.OznaciVecbesednaBranja(besede, 1), 0);
  EXPECT_EQ(Drugi(3), 1u);
  // A group that names no position leaves the word unmarked.
  f.skupine[3] = 400;
  j.vhod->oznake[j.vhod->prvaOznaka[3]].pomeni[1] = 0;
  EXPECT_EQ(j.OznaciVecbesednaBranja(besede, 1), 0);
  EXPECT_EQ(Drugi(3), 0u);
}

TEST_F(MultiWordReadings, TheWalkBeginsAtTheCurrentStart) {
  JzAnaliza1 &j = *o.jedro;
  // From 2 the walk reaches 3 without the span-2 unit at 1; from 3 it
  // stands on 3 at once, and words before the start are never reached.
  for (int32_t zacetek : {2, 3}) {
    j.trenutniZacetek = zacetek;
    j.vhod->oznake[j.vhod->prvaOznaka[1]].pomeni[1] = 0;
    j.vhod->oznake[j.vhod->prvaOznaka[3]].pomeni[1] = 0;
    const int32_t besede[] = {1, 3};
    EXPECT_EQ(j.OznaciVecbesednaBranja(besede, 2), 0);
    EXPECT_EQ(Drugi(1), 0u) << zacetek;
    EXPECT_EQ(Drugi(3), 1u) << zacetek;
  }
}

}  // namespace

// From a tree text: the words its first node lists, and no other.
TEST_F(MultiWordReadings, TheWordsOfATreeTextsFirstNode) {
  JzAnaliza1 &j = *o.jedro;
  struct Primer {
    const char *drevo;
    uint32_t prva, tretja;
  } primeri[] = {
      {"(-STA:(-OSB:[3]),(-PVD:[3,1,3]))", 1, 1},
      {"(-OSB:[3]),(-PVD:[1])", 0, 1},
      {"(-OSB:[/]),(-PVD:[1])", 0, 0},
      {"(-OSB:[])", 0, 0},
      {"", 0, 0},
      {nullptr, 0, 0},
  };
  for (const Primer &p : primeri) {
    j.vhod->oznake[j.vhod->prvaOznaka[1]].pomeni[1] = 0;
    j.vhod->oznake[j.vhod->prvaOznaka[3]].pomeni[1] = 0;
    EXPECT_EQ(j.OznaciVecbesednaBranja(p.drevo), 0);
    EXPECT_EQ(Drugi(1), p.prva) << (p.drevo ? p.drevo : "null");
    EXPECT_EQ(Drugi(3), p.tretja) << (p.drevo ? p.drevo : "null");
  }
}
