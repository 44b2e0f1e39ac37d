// Closing a phrase on punctuation and conjunctions: the comma that ends a
// part, the paired conjunction that waits for its second word, the costs
// of a ";" conjunction and the "niti" bonus.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

class Vezniki : public ::testing::Test {
 protected:
  void SetUp() override { SlovenskoJedro(o); }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &koda, const std::string &vrste, int32_t w) {
    return DodajEnoto(J(), OpisEnote(koda, "", vrste), w, {IndeksBranja(J(), w, 0)});
  }
  // A state after a noun: its text open by two, ready for a conjunction.
  std::unique_ptr<T_STANJE_ANALIZE_S> PoSamostalniku(const char *besedilo = "(-SFR:(-DSF:(-JED:x)") {
    auto s = NovoStanjeZveze();
    std::strcpy(s->besedilo, besedilo);
    s->dolzinaBesedila = std::strlen(besedilo);
    s->odprtihOklepajev = 2;
    s->zastavice = 0x01;
    s->zastavice4 = 0x0004;
    s->vrsta = 10;
    return s;
  }
  std::string ListDruge(int32_t u, int32_t dodatna) {
    char t[4000];
    uint64_t n = 0;
    int64_t ocena = 0;
    if (J().ZapisiLeksem(u, t, &ocena, &n, sizeof t, 2, -1, -1, 0, dodatna, nullptr) != 0) return "FAIL";
    return std::string(t, n);
  }
  JzOkoljeEnot o;
};

TEST_F(Vezniki, CommaEndsThePart) {
  o.Poved(",|@,");
  for (char l22 : {'-', 'm', 'l'}) {
    const int32_t u = Enota("LOC", std::string("-w-----") + l22, 0);
    auto s = NovoStanjeZveze();
    s->zastavice4 = 0x0002;
    ASSERT_EQ(J().ZakljuciZvezo(u, s.get()), 1) << l22;
    EXPECT_EQ(Besedilo(*s), std::string(",(-LOCw") + l22 + ":" + ListEnote(J(), u, -1, 0) + ")");
    EXPECT_EQ(s->vrsta, l22 == 'm' ? 45 : l22 == 'l' ? 26 : 5);
    EXPECT_EQ(s->ocena, l22 == 'm' ? -50100000 : -510100000);
  }
  // Not after a part that has not ended, nor while a paired word waits.
  const int32_t u = Enota("LOC", "-w", 0);
  auto s = NovoStanjeZveze();
  EXPECT_EQ(J().ZakljuciZvezo(u, s.get()), 0);
  s->zastavice4 = 0x0002;
  s->zakljucena = 5;
  EXPECT_EQ(J().ZakljuciZvezo(u, s.get()), 0);
}

TEST(VeznikiSQ, CommaCostsMoreInAlbanian) {
  JzOkoljeEnot o({}, TJT_JEZIK_SQ);
  o.Poved(",|@,");
  const int32_t u = DodajEnoto(*o.jedro, OpisEnote("LOC", "", "-w"), 0, {IndeksBranja(*o.jedro, 0, 0)});
  auto s = NovoStanjeZveze();
  s->zastavice4 = 0x0002;
  ASSERT_EQ(o.jedro->ZakljuciZvezo(u, s.get()), 1);
  EXPECT_EQ(s->ocena, -610100000);
  EXPECT_EQ(s->vrsta, 5);
}

// After coordination's ",(-DSF:" an Albanian LOC of kind t takes it back
// and writes its node; any other text end refuses it.
TEST(VeznikiSQ, StepCode37TakesBackTheConjunctOpening) {
  JzOkoljeEnot o({}, TJT_JEZIK_SQ);
  o.Poved("-|@-");
  const int32_t u = DodajEnoto(*o.jedro, OpisEnote("LOC", "", "-t"), 0, {IndeksBranja(*o.jedro, 0, 0)});
  for (const char *t : {"x,(-DSF:", "x(-DSF:", "DSF:", ""}) {
    auto s = NovoStanjeZveze();
    s->vrsta = 37;
    std::strcpy(s->besedilo, t);
    s->dolzinaBesedila = std::strlen(t);
    const bool dobro = std::strcmp(t, "x,(-DSF:") == 0;
    ASSERT_EQ(o.jedro->ZakljuciZvezo(u, s.get()), dobro ? 1 : 0) << t;
    if (!dobro) continue;
    EXPECT_EQ(Besedilo(*s), "x,(-LOCrv;" + ListEnote(*o.jedro, u, -1, 0) + "),(-DSF:");
    EXPECT_EQ(s->vrsta, 44);
  }
}

TEST_F(Vezniki, PairedConjunctionWaitsForItsSecondWord) {
  o.Poved("bodisi|Vp mama|Sozei bodisi|Vp teta|Sozei");
  const int32_t prva = Enota("VEZ", "----av", 0), druga = Enota("VEZ", "--a-ad", 2);
  const uint32_t lema = J().vhod->oznake[IndeksBranja(J(), 2, 0)].idLeme;
  ASSERT_NE(lema, 0u);
  T_ENOTA &p = J().enote[prva];
  // Without its frame the first word is refused.
  EXPECT_EQ(Zveza(J(), {prva}).sprejetih, 0);
  p.imaPomenskePodatke = 1;
  p.pomenskiPodatki.stevilo = 1;
  p.pomenskiPodatki.drugiBajti[0] = '%';
  p.pomenskiPodatki.drugeVrednosti[0] = static_cast<int32_t>(lema);
  auto r = Zveza(J(), {prva});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->dolzinaBesedila, 0u);
  EXPECT_EQ(r.stanje->zakljucena, lema);
  EXPECT_EQ(r.stanje->parnaEnota, prva);
  EXPECT_EQ(r.stanje->vrsta, 16);

  // The noun part between the words (two deeper than the first word),
  // then the second word.
  auto s = PoSamostalniku();
  s->zakljucena = lema;
  s->parnaEnota = prva;
  s->parnaGlobina = 0;
  ASSERT_EQ(J().ZakljuciZvezo(druga, s.get()), 1);
  EXPECT_EQ(Besedilo(*s), "(-SFR:(-DSF:(-JED:x)),(-VEZna-:" + ListDruge(prva, druga) + "),(-DSF:");
  EXPECT_EQ(s->zakljucena, 0u);
  EXPECT_EQ(s->ocena, 100000);
  EXPECT_EQ(s->vrsta, 14);
  // A second word of another lemma, or at another depth, is refused.
  auto t = PoSamostalniku();
  t->zakljucena = lema + 1;
  t->parnaEnota = prva;
  t->parnaGlobina = 1;
  EXPECT_EQ(J().ZakljuciZvezo(druga, t.get()), 0);
  t = PoSamostalniku();
  t->zakljucena = lema;
  t->parnaEnota = prva;
  t->parnaGlobina = 1;
  EXPECT_EQ(J().ZakljuciZvezo(druga, t.get()), 0);
}

TEST_F(Vezniki, NitiGains) {
  o.Poved("niti|Vp mama|Sozei niti|Vp teta|Sozei");
  const uint32_t lema = J().vhod->oznake[IndeksBranja(J(), 2, 0)].idLeme;
  const int32_t prva = Enota("VEZ", "----av", 0), druga = Enota("VEZ", "--a-ad", 2);
  auto s = PoSamostalniku();
  s->zakljucena = lema;
  s->parnaEnota = prva;
  s->parnaGlobina = 0;
  ASSERT_EQ(J().ZakljuciZvezo(druga, s.get()), 1);
  EXPECT_EQ(s->ocena, 100000 + 900000000);
}

TEST_F(Vezniki, SemicolonConjunctionCosts) {
  o.Poved("mama|Sozei ;|Vp teta|Sozei");
  struct Primer {
    char d;
    char stevilo;  // the left conjunct's number
    int64_t ocena;
  } primeri[] = {{'-', 'e', -450000000}, {'-', 'd', -900000000}, {'d', 'd', -450000000}};
  for (const Primer &p : primeri) {
    const int32_t u = Enota("VEZ", std::string("--a-a") + p.d + "n", 1);
    auto s = PoSamostalniku();
    s->znacilke1[1] = p.stevilo;
    if (p.d == 'd') {
      s->zakljucena = J().vhod->oznake[IndeksBranja(J(), 1, 0)].idLeme;
      s->parnaEnota = u;
      s->parnaGlobina = 0;
    }
    ASSERT_EQ(J().ZakljuciZvezo(u, s.get()), 1) << p.d << p.stevilo;
    const int64_t par = p.d == 'd' ? -50000000 : 0;  // the paired leaf after a big cost
    EXPECT_EQ(s->ocena, p.ocena + par) << p.d << p.stevilo;
    EXPECT_NE(Besedilo(*s).find(",(-VEZna-;"), std::string::npos);
  }
}

}  // namespace
