// Closing a phrase on noun units: the noun phrase node and where it goes,
// the noun kinds that the tests of the rule single out, the features of a
// coordination, the wrap of a coordinated first conjunct, and the
// substitute sense and lemma of the "n" and "m" nouns, which leave the
// words record as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lang/parser/sl/analizasl.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

std::string Hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

class Samostalnik : public ::testing::Test {
 protected:
  void SetUp() override { SlovenskoJedro(o); }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &crke, const std::string &vrste, int32_t w) {
    return DodajEnoto(J(), OpisEnote("JED", crke, vrste), w, {IndeksBranja(J(), w, 0)});
  }
  std::unique_ptr<T_STANJE_ANALIZE_S> Stanje(const std::string &besedilo) {
    auto s = NovoStanjeZveze();
    std::memcpy(s->besedilo, besedilo.data(), besedilo.size());
    s->dolzinaBesedila = besedilo.size();
    return s;
  }
  JzOkoljeEnot o;
};

TEST_F(Samostalnik, NounOpensThePhrase) {
  o.Poved("mama|Sozei");
  const int32_t u = Enota("zei--o", "a", 0);
  auto r = Zveza(J(), {u});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(-SFR:(-DSF:(-JED:(-SAMo:" + ListEnote(J(), u, -1, 2) + "))");
  EXPECT_EQ(r.stanje->odprtihOklepajev, 2);
  EXPECT_EQ(r.stanje->vrsta, 10);
  EXPECT_EQ(r.stanje->zastavice4 & 0x0017, 0x0017);
  EXPECT_EQ(std::string(r.stanje->znacilke1, 3), "zei");
  // A second noun is not taken, nor one whose letter 18 is "w".
  EXPECT_EQ(Zveza(J(), {u, u}).sprejetih, 1);
  EXPECT_EQ(Zveza(J(), {Enota("zei--o", "a--w", 0)}).sprejetih, 0);
}

TEST_F(Samostalnik, NounAfterAnAdjectiveGroupWrapsIt) {
  o.Poved("lepa|Ppnzei mama|Sozei");
  const int32_t a = DodajEnoto(J(), OpisEnote("PRS", "zei", "s-a"), 0, {IndeksBranja(J(), 0, 0)});
  const int32_t n = Enota("zei--o", "a", 1);
  // Along one path, as the phrase search offers them: the noun goes in
  // after the adjective, the group closed and wrapped with it.
  auto w = Zveza(J(), {a, n});
  ASSERT_EQ(w.sprejetih, 2);
  EXPECT_EQ(Besedilo(*w.stanje), "(-SFR:(-DSF:(-PRF:(-PRSs:" + ListEnote(J(), a, -1, 2) + "))," +
                                     "(-JED:(-SAMo:" + ListEnote(J(), n, -1, 2) + "))");
  EXPECT_EQ(w.stanje->odprtihOklepajev, 2);
  EXPECT_EQ(std::string(w.stanje->znacilke1, 3), "zei");
  // A noun whose letters do not agree with the adjective's is not taken.
  EXPECT_EQ(Zveza(J(), {a, Enota("mei--o", "a", 1)}).sprejetih, 1);
}

TEST_F(Samostalnik, NounOfKindMNeedsNoProperNameBefore) {
  JzTestnaZbirka::T_PODATKIVZORCA p;
  p.a = 2;
  const uint32_t pomen = o.zbirka.DodajPodatkeVzorca(p);
  p.a = 3;
  const uint32_t drugi = o.zbirka.DodajPodatkeVzorca(p);
  struct Primer {
    std::string pred;
    uint32_t pomen;
    int32_t sprejeta;
  } primeri[] = {{"Sozei", pomen, 1}, {"Sizei", pomen, 0}, {"Sozei", drugi, 0}, {"Sozei", 0, 0}};
  for (const Primer &q : primeri) {
    o.Poved("x|" + q.pred + " mama|Sozei" + (q.pomen ? "/" + std::to_string(q.pomen) : ""));
    auto r = Zveza(J(), {Enota("zei--o", "M", 1)});
    ASSERT_EQ(r.sprejetih, q.sprejeta) << q.pred << q.pomen;
    if (!q.sprejeta) continue;
    EXPECT_NE(Besedilo(*r.stanje).find("(-JED:(-SAMo!{"), std::string::npos);
    EXPECT_LE(r.stanje->ocena, -1900000000);
    EXPECT_GT(r.stanje->ocena, -2000000000);
  }
}

TEST_F(Samostalnik, SlovenianCoordinationNumber) {
  o.Poved("mama|Sozei in|Vp teta|Sozei");
  struct Primer {
    const char *levo;  // the left conjunct's gender and number
    const char *besedilo;
    const char *znacilke;  // gender, number after the noun
  } primeri[] = {
      {"ze", "", "zd"},                          // two singulars: the dual
      {"ze", "(-STVg", "zm"},                    // with a number word: the plural
      {"ze", "(-PRK", "zm"},  {"zm", "", "zm"},  // anything else: the plural
      {"me", "", "md"},                          // a gender that differs: masculine
  };
  const int32_t u = Enota("zei--o", "a", 2);
  for (const Primer &p : primeri) {
    auto s = Stanje(std::string("(-SFR:(-DSF:(-JED:(-SAMo:[0])),(-VEZni:[1])") + p.besedilo);
    s->zastavice = 0x01;
    s->zastavice4 = 0x000C;
    std::memcpy(s->znacilke3, p.levo, 2);
    auto r = Zveza(J(), {u}, s.get());
    ASSERT_EQ(r.sprejetih, 1) << p.levo << p.besedilo;
    EXPECT_EQ(std::string(r.stanje->znacilke1, 2), p.znacilke) << p.levo << p.besedilo;
    EXPECT_EQ(std::string(r.stanje->znacilke3, 3), "zei") << "the noun's own features are the new left";
    EXPECT_FALSE(r.stanje->zastavice4 & 0x0008);
  }
}

// The core with language property 17, which lets a noun close a
// coordination of nouns (the Slovenian variant does not have it).
class JzJedro17 : public JzAnalizaSL {
 public:
  using JzAnalizaSL::JzAnalizaSL;
  int32_t VrniLastnostJezika(int32_t n) override { return n == 17 ? 1 : JzAnalizaSL::VrniLastnostJezika(n); }
};

TEST_F(Samostalnik, NounClosingACoordinationWrapsTheFirstConjunct) {
  o.Poved("mama|Sozei teta|Sozei");
  const int32_t u = Enota("zei--o", "a--o", 1);
  auto s = Stanje("(-SFR:(-DSF:(-JED:(-SAMo:[0]))");
  s->zastavice4 = 0x0010;
  s->odprtihOklepajev = 2;
  // Slovenian has no such coordination.
  EXPECT_EQ(Zveza(J(), {u}, s.get()).sprejetih, 0);

  o.jedro = std::make_unique<JzJedro17>(&o.zbirka);
  o.Poved("mama|Sozei teta|Sozei");
  const int32_t v = Enota("zei--o", "a--o", 1);
  auto r = Zveza(J(), {v}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje),
            "(-SFR:(-DSF:(-SFR:(-DSF:(-JED:(-SAMo:[0])))),(-JED:(-SAMo:" + ListEnote(J(), v, -1, 1) + "))");
  EXPECT_EQ(r.stanje->odprtihOklepajev, 2);
  EXPECT_EQ(r.stanje->izbiraZnacilk, 0x81);
  EXPECT_EQ(r.stanje->vrsta, 11);
  // An unbalanced node after the core takes the wrap past the text's end:
  // refused, and nothing is read or written past it.
  auto slabo = Stanje("(-SFR:(-DSF:(-CLNa:(-X:(-Y:[0]");
  slabo->zastavice4 = 0x0010;
  slabo->odprtihOklepajev = 2;
  EXPECT_EQ(Zveza(J(), {v}, slabo.get()).sprejetih, 0);
  EXPECT_EQ(J().prekoracitev, 0);
  // So is a text with no noun phrase core to wrap.
  auto brez = Stanje("(-PZV:(-PRE:[0]");
  brez->zastavice4 = 0x0010;
  brez->odprtihOklepajev = 2;
  EXPECT_EQ(Zveza(J(), {v}, brez.get()).sprejetih, 0);
}

TEST_F(Samostalnik, SubstituteSenseAndLemmaLeaveTheWordsRecord) {
  JzTestnaZbirka::T_PODATKIVZORCA p;
  p.a = 2;
  const uint32_t pomen = o.zbirka.DodajPodatkeVzorca(p);
  p.a = 5;
  const uint32_t cilj = o.zbirka.DodajPodatkeVzorca(p);
  o.zbirka.DodajRelacijo(pomen, 252, cilj);
  const uint32_t lema = o.zbirka.VrniAliDodajGeslo("mama");
  const uint32_t izpeljana = o.zbirka.VrniAliDodajGeslo("mamin");
  o.zbirka.NastaviIzpeljavo(lema, 1, izpeljana);
  const std::string s = "/" + std::to_string(pomen);
  o.Poved("mama|Sozei" + s + " mama|Sozei" + s);
  auto Zapis = [&] {
    const auto *z = reinterpret_cast<const char *>(J().vhod->oznake);
    return std::string(z, z + sizeof(TOznakaBesede) * J().vhod->steviloVsehOznak);
  };
  const std::string prej = Zapis();

  const int32_t m = Enota("zei--o", "m", 1);
  auto r = Zveza(J(), {m});
  ASSERT_EQ(r.sprejetih, 1);
  const std::string oznaka =
      "<" + Hex(J().vhod->oznake[IndeksBranja(J(), 1, 0)].idOznake & 0x3FFFFFFFu) + ">";
  EXPECT_EQ(Besedilo(*r.stanje),
            "(-SFR:(-DSF:(-JED:(-SAMo+{" + Hex(izpeljana) + ";" + Hex(cilj) + "}[1]" + oznaka + "))");
  EXPECT_EQ(Zapis(), prej);

  // Refused after the leaf (the features disagree), by both kinds.
  const int32_t n =
      DodajEnoto(J(), OpisEnote("JED", "zei--o", "n"), 0, {IndeksBranja(J(), 0, 0), IndeksBranja(J(), 1, 0)});
  for (int32_t u : {m, n}) {
    auto moski = NovoStanjeZveze();
    moski->znacilke1[0] = 'm';
    EXPECT_EQ(Zveza(J(), {u}, moski.get()).sprejetih, 0);
    EXPECT_EQ(Zapis(), prej) << u;
  }
  auto z = Zveza(J(), {n});
  ASSERT_EQ(z.sprejetih, 1);
  EXPECT_NE(Besedilo(*z.stanje).find(")),(-IMPd:(-SAMo:{" + Hex(izpeljana) + ";" + Hex(cilj) + "}[1]"),
            std::string::npos);
  EXPECT_EQ(Zapis(), prej);
}

}  // namespace
