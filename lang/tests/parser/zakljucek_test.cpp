// Closing a phrase on a word unit: the parenthesis unit, the gates of the
// phrase kind and the step code, and the dispatch on the unit code.
#include "lang/parser/zakljucek.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

class Zakljucek : public ::testing::Test {
 protected:
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &opis, int32_t zacetek) {
    return DodajEnoto(J(), opis, zacetek, {IndeksBranja(J(), zacetek, 0)});
  }
  JzOkoljeEnot o;
};

TEST_F(Zakljucek, ParenthesisUnitOnlyScores) {
  o.Poved("a|Sosei (|Z beseda|Sosei )|Z b|Sosei");
  struct Primer {
    int32_t polozaj;
    char vrsta;  // letter 22
    int32_t sprejeta;
    int64_t ocena;
  } primeri[] = {
      {1, 'l', 1, -100000000},  // a short parenthesis opens
      {3, 'z', 1, -100000000},  // and closes
      {0, '-', 1, -1000000},    // no bracket at all
      {0, 'l', 0, 0},           // an opening bracket with no short insertion behind it
  };
  for (const Primer &p : primeri) {
    const int32_t u = Enota(OpisEnote("POU", "", std::string(7, '-') + p.vrsta), p.polozaj);
    auto s = NovoStanjeZveze();
    EXPECT_EQ(J().ZakljuciZvezo(u, s.get()), p.sprejeta) << p.polozaj << p.vrsta;
    EXPECT_EQ(s->vrsta, 30) << "an empty phrase expects the parenthesis";
    EXPECT_EQ(s->ocena, p.ocena);
    EXPECT_EQ(s->dolzinaBesedila, 0u) << "nothing is written";
  }
  // A phrase with text keeps its step code.
  const int32_t u = Enota(OpisEnote("POU", ""), 0);
  auto s = NovoStanjeZveze();
  s->dolzinaBesedila = 3;
  s->vrsta = 11;
  EXPECT_EQ(J().ZakljuciZvezo(u, s.get()), 1);
  EXPECT_EQ(s->vrsta, 11);
}

TEST_F(Zakljucek, GatesOfThePhraseKindAndTheStepCode) {
  o.Poved("a|Sosei");
  struct Primer {
    int32_t raven, vrsta;
    const char *koda;
    char c16;
    bool prepusti;
  } primeri[] = {
      {4, 0, "DXE", '-', false},  {4, 25, "VEZ", '-', false},  // kind 4 takes nothing
      {2, 0, "DXE", '-', true},   {2, 0, "DXN", '-', false},   {2, 0, "PRS", '-', false},
      {2, 25, "VEZ", '-', true},  {3, 0, "DXN", '-', true},    {5, 0, "DXC", '-', true},
      {6, 0, "DXN", '-', false},  {199, 0, "PRS", '-', false}, {200, 0, "PRS", '-', true},
      {0, 5, "PRS", '-', false},  {0, 8, "DPR", '-', true},    {0, 8, "PRE", '-', false},
      {0, 13, "LOC", 'r', true},  {0, 13, "LOC", 'd', false},  {0, 12, "LOC", 'w', true},
      {0, 41, "JED", '-', true},  {0, 41, "PRS", '-', false},  {0, 42, "PRV", '-', true},
      {0, 27, "LOC", '-', true},  {0, 47, "GOS", '-', true},  // a step code not listed lets all come
      {0, 37, "LOC", 't', false},                             // 37 in Slovenian: nothing
  };
  for (const Primer &p : primeri) {
    const int32_t u = Enota(OpisEnote(p.koda, "", std::string(1, '-') + p.c16), 0);
    auto s = NovoStanjeZveze();
    s->raven = static_cast<uint8_t>(p.raven);
    s->vrsta = static_cast<uint8_t>(p.vrsta);
    JzZakljucek z(J(), u, *s);
    EXPECT_EQ(PrepustiEnoto(z), p.prepusti) << p.raven << " " << p.vrsta << " " << p.koda;
  }
  // Step code 10 takes "JED" only where property 17 is set, "PRS" with letter 22 "d".
  auto s = NovoStanjeZveze();
  s->vrsta = 10;
  JzZakljucek jed(J(), Enota(OpisEnote("JED", ""), 0), *s);
  EXPECT_FALSE(PrepustiEnoto(jed));
  JzZakljucek prs(J(), Enota(OpisEnote("PRS", "", "-------d"), 0), *s);
  EXPECT_TRUE(PrepustiEnoto(prs));
}

TEST(ZakljucekSQ, StepCode37TakesAnAlbanianLocOfKindT) {
  JzOkoljeEnot o({}, TJT_JEZIK_SQ);
  o.Poved("a|Sosei");
  auto s = NovoStanjeZveze();
  s->vrsta = 37;
  JzZakljucek t(*o.jedro, DodajEnoto(*o.jedro, OpisEnote("LOC", "", "-t"), 0, {IndeksBranja(*o.jedro, 0, 0)}),
                *s);
  EXPECT_TRUE(PrepustiEnoto(t));
  JzZakljucek w(*o.jedro, DodajEnoto(*o.jedro, OpisEnote("LOC", "", "-w"), 0, {IndeksBranja(*o.jedro, 0, 0)}),
                *s);
  EXPECT_FALSE(PrepustiEnoto(w));
}

TEST_F(Zakljucek, UnlistedCodesAndBadArgumentsAreRefused) {
  o.Poved("a|Sosei");
  auto s = NovoStanjeZveze();
  EXPECT_EQ(J().ZakljuciZvezo(Enota(OpisEnote("GOS", ""), 0), s.get()), 0);
  EXPECT_EQ(J().ZakljuciZvezo(Enota(OpisEnote("XYZ", ""), 0), s.get()), 0);
  EXPECT_EQ(J().ZakljuciZvezo(-1, s.get()), 0);
  EXPECT_EQ(J().ZakljuciZvezo(J().steviloEnot, s.get()), 0);
  EXPECT_EQ(J().ZakljuciZvezo(0, nullptr), 0);
  // A damaged length takes nothing and writes nothing.
  s->dolzinaBesedila = VELIKOST_BESEDILA_ZVEZE;
  EXPECT_EQ(J().ZakljuciZvezo(Enota(OpisEnote("PRS", "", "--m"), 0), s.get()), 0);
  EXPECT_EQ(J().prekoracitev, 0);
}

TEST_F(Zakljucek, FullTextStopsTheSearch) {
  o.Poved("na|Dm");
  const int32_t u = Enota(OpisEnote("PRE", ""), 0);
  struct Primer {
    uint64_t dolzina;
    int32_t sprejeta, ustavi;
  } primeri[] = {
      {3999 - 12, 0, 0},  // the node fits, the leaf does not: refused, the search goes on
      {3999 - 11, 0, 1},  // the node does not fit: the search stops
      {3999, 0, 1},
      {3000, 1, 0},
  };
  for (const Primer &p : primeri) {
    J().prekoracitev = 0;
    auto s = NovoStanjeZveze();
    std::memset(s->besedilo, 'x', p.dolzina);
    s->dolzinaBesedila = p.dolzina;
    EXPECT_EQ(J().ZakljuciZvezo(u, s.get()), p.sprejeta) << p.dolzina;
    EXPECT_EQ(J().prekoracitev, p.ustavi) << p.dolzina;
    EXPECT_LE(s->dolzinaBesedila, 3999u);
  }
  J().prekoracitev = 0;
}

// Random units along random search paths, from a cleared phrase state:
// whatever is taken or refused, the words record and the unit table stay
// as they were (but for a preposition's lasting letter 5), a text stays
// within its 3999 characters, and the brackets its text opens less those it
// closes are the brackets its state owes. A number construction ("PCP")
// owes three its state does not count until "SCP" writes them; such
// states, and those of an open date expression, are left out of the
// bracket count.
TEST_F(Zakljucek, RandomPathsKeepTheRecordsAndTheBrackets) {
  SlovenskoJedro(o);
  JzTestnaZbirka::T_PODATKIVZORCA p;
  std::vector<uint32_t> pomeni;
  for (uint32_t a : {2u, 3u}) {
    for (uint8_t c : {'x', 'X', 'y', 'q', 'c', 'C'}) {
      p.a = a;
      p.c = c;
      p.d = pomeni.size() % 2 ? 0x2000 | 0x200000 : 0x40;
      pomeni.push_back(o.zbirka.DodajPodatkeVzorca(p));
    }
  }
  o.zbirka.DodajRelacijo(pomeni[0], 252, pomeni[3]);
  o.zbirka.NastaviIzpeljavo(o.zbirka.VrniAliDodajGeslo("mama"), 1, o.zbirka.VrniAliDodajGeslo("mamin"));
  auto S = [&](int a, int b) { return "/" + std::to_string(pomeni[a]) + "," + std::to_string(pomeni[b]); };
  o.Poved("na|Dm" + S(0, 1) + " lepa|Ppnzei" + S(2, 3) + " mama|Sozei" + S(0, 5) + "|Somei" + S(6, 7) +
          " &frac12;|+Kag in|Vp" + S(8, 9) + " teta|Sozei" + S(10, 11) +
          " Janez|Slmei a(b)|+Sozei 3.|+Kag 2021-5-3|+Kag 10:30|+Kag ,|@,");
  std::mt19937 g(72);
  auto Izberi = [&](const char *abeceda) { return abeceda[g() % std::strlen(abeceda)]; };
  const char *kode[] = {"DPS", "PRS", "JED", "DPR", "PRE", "PRD", "PRP", "CLN", "CLE", "PCP", "SCP", "POU",
                        "GOS", "LOC", "VEZ", "DXD", "DXM", "DXL", "DXT", "DXC", "DXN", "DXE", "DXP", "PRV"};
  const int32_t besed = J().steviloBesed;
  for (int k = 0; k < 400; ++k) {
    std::string crke(12, '-');
    crke[0] = Izberi("-mzs");
    crke[1] = Izberi("-emd");
    crke[2] = Izberi("-iortz");
    crke[5] = Izberi("-oemd");
    std::string vrste(8, '-');
    for (char &c : vrste) c = Izberi("--abcdeglmnoqrstuvwxyzMG");
    const int32_t w = static_cast<int32_t>(g() % static_cast<uint32_t>(besed));
    std::vector<int32_t> branja;
    const int32_t n = 1 + static_cast<int32_t>(g() % 3);
    for (int32_t e = 0; e < n && w + e < besed; ++e) {
      const int32_t r = J().vhod->steviloOznak[J().prvaBeseda + w + e];
      branja.push_back(IndeksBranja(J(), w + e, static_cast<int32_t>(g() % static_cast<uint32_t>(r))));
    }
    DodajEnoto(J(), OpisEnote(kode[g() % std::size(kode)], crke, vrste), w, branja);
  }
  auto Bajti = [](const void *p, size_t n) {
    const auto *b = static_cast<const char *>(p);
    return std::string(b, b + n);
  };
  const std::string zapis = Bajti(J().vhod->oznake, sizeof(TOznakaBesede) * J().vhod->steviloVsehOznak);
  // The unit table as it was; a preposition's letter 5 is taken over as
  // it changes.
  std::vector<T_ENOTA> enote(J().enote, J().enote + J().steviloEnot);
  auto EnakaEnota = [&](int32_t u) {
    if (std::memcmp(J().enote[u].opis, "PRE", 3) == 0) enote[u].opis[5] = J().enote[u].opis[5];
    return std::memcmp(&enote[u], &J().enote[u], sizeof(T_ENOTA)) == 0;
  };
  int32_t sprejetih = 0, globina = 0;
  std::set<std::string> kodeSprejetih;
  for (int pot = 0; pot < 3000; ++pot) {
    auto s = NovoStanjeZveze();
    bool stevilo = false;
    for (int korak = 0; korak < 8; ++korak) {
      bool naprej = false;
      for (int poskus = 0; poskus < 20 && !naprej; ++poskus) {
        const int32_t u = static_cast<int32_t>(g() % static_cast<uint32_t>(J().steviloEnot));
        auto c = NovoStanjeZveze();
        T_STANJE_ANALIZE_S::Kopiraj(c.get(), s.get());
        const int32_t r = J().ZakljuciZvezo(u, c.get());
        ASSERT_EQ(Bajti(J().vhod->oznake, zapis.size()), zapis) << "unit " << J().enote[u].opis;
        ASSERT_TRUE(EnakaEnota(u)) << "unit " << J().enote[u].opis;
        if (!r) continue;
        ASSERT_LE(c->dolzinaBesedila, VELIKOST_BESEDILA_ZVEZE - 1);
        kodeSprejetih.insert(std::string(J().enote[u].opis, 3));
        if (std::memcmp(J().enote[u].opis, "PCP", 3) == 0) stevilo = true;
        if (std::memcmp(J().enote[u].opis, "SCP", 3) == 0) stevilo = false;
        const std::string t = Besedilo(*c);
        int32_t odprtih = 0;
        for (char z : t) odprtih += z == '(' ? 1 : z == ')' ? -1 : 0;
        // An open date expression owes its "(-PDOc:" the same way.
        if (!stevilo && c->zastavice != 0x20) {
          ASSERT_EQ(odprtih, c->odprtihOklepajev) << t << " after " << J().enote[u].opis;
        }
        s = std::move(c);
        naprej = true;
        ++sprejetih;
        globina = std::max(globina, korak + 1);
      }
      if (!naprej) break;
    }
    if (pot % 500 == 0) {
      ASSERT_EQ(std::memcmp(enote.data(), J().enote, sizeof(T_ENOTA) * enote.size()), 0);
    }
  }
  EXPECT_GT(sprejetih, 1000) << "the paths must reach the rules";
  for (const char *k : {"LOC", "VEZ", "PRV", "DXD", "DXC", "DXE"}) EXPECT_TRUE(kodeSprejetih.count(k)) << k;
  EXPECT_GE(globina, 3);
  EXPECT_EQ(J().prekoracitev, 0);
}

}  // namespace
