// Closing a phrase on prepositions and post-modifier units: the
// preposition that opens a phrase, one put in front of a finished phrase,
// the head kinds of the lettered prepositions, the lasting open case, and
// the "(-IMP" chain of a post-modifier.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

class Predlog : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    o.Poved("na|Dm mizi|Sozem lesa|Somer pod|Do");
  }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &koda, const std::string &crke, const std::string &vrste, int32_t w) {
    return DodajEnoto(J(), OpisEnote(koda, crke, vrste), w, {IndeksBranja(J(), w, 0)});
  }
  std::unique_ptr<T_STANJE_ANALIZE_S> Stanje(const std::string &besedilo) {
    auto s = NovoStanjeZveze();
    std::memcpy(s->besedilo, besedilo.data(), besedilo.size());
    s->dolzinaBesedila = besedilo.size();
    return s;
  }
  JzOkoljeEnot o;
};

const std::string kFraza = "(-SFR:(-DSF:(-JED:(-SAMo:[1]))";

TEST_F(Predlog, PrepositionOpensThePhrase) {
  const int32_t u = Enota("PRE", "--m", "-", 0);
  auto r = Zveza(J(), {u});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(-PZV:(-PRE:" + ListEnote(J(), u, -1, 1) + ")");
  EXPECT_EQ(r.stanje->odprtihOklepajev, 1);
  EXPECT_EQ(r.stanje->vrsta, 7);
  EXPECT_EQ(r.stanje->zastavice, 0x09);
  EXPECT_EQ(r.stanje->znacilke1[2], 'm');
}

TEST_F(Predlog, LetteredPrepositionsHeadKinds) {
  struct Primer {
    char crka;
    int32_t razred, stevilka;
    int64_t ocena;  // against "d"
  } primeri[] = {{'a', 3, 1, -9000000}, {'c', 3, 3, -9000000}, {'d', 2, 4, 0}, {'f', 2, 6, 0}};
  const int32_t d = Enota("PRE", "--m", "d", 0);
  auto osnova = Zveza(J(), {d});
  ASSERT_EQ(osnova.sprejetih, 1);
  for (const Primer &p : primeri) {
    const int32_t u = Enota("PRE", "--m", std::string(1, p.crka), 0);
    auto r = Zveza(J(), {u});
    ASSERT_EQ(r.sprejetih, 1) << p.crka;
    EXPECT_EQ(r.stanje->razred, p.razred) << p.crka;
    EXPECT_EQ(r.stanje->znakPredloga, p.stevilka) << p.crka;
    EXPECT_EQ(r.stanje->ocena - osnova.stanje->ocena, p.ocena) << p.crka;
    EXPECT_EQ(Besedilo(*r.stanje).substr(0, 12), "(+PZV:(*PRE:");
  }
  for (char c : {'g', 'z'})
    EXPECT_EQ(Zveza(J(), {Enota("PRE", "--m", std::string(1, c), 0)}).sprejetih, 0) << c;
}

TEST_F(Predlog, PrepositionInFrontOfAFinishedPhrase) {
  const int32_t u = Enota("PRE", "--r", "-z", 3);
  auto s = Stanje(kFraza);
  s->zastavice = 0x01;
  s->zastavice4 = 0x0002;
  s->vrsta = 11;
  s->odprtihOklepajev = 2;
  auto r = Zveza(J(), {u}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(-PZV:(-PRE:" + ListEnote(J(), u, -1, 1) + ")," + kFraza);
  EXPECT_EQ(r.stanje->vrsta, 25);
  EXPECT_EQ(r.stanje->odprtihOklepajev, 3);
  // Without a finished phrase (flags D bit 0x0002) it is not taken.
  s->zastavice4 = 0;
  EXPECT_EQ(Zveza(J(), {u}, s.get()).sprejetih, 0);
}

TEST_F(Predlog, OpenCaseOfThePrepositionLasts) {
  // Letter 5 "i" becomes "-" in the unit table before the unification,
  // and stays so when the unification then refuses (the gender here).
  const int32_t u = Enota("PRE", "z-i", "-", 0);
  auto s = NovoStanjeZveze();
  s->znacilke1[0] = 'm';
  EXPECT_EQ(Zveza(J(), {u}, s.get()).sprejetih, 0);
  EXPECT_EQ(J().enote[u].opis[5], '-');
  auto r = Zveza(J(), {u});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(std::string(r.stanje->znacilke1, 3), "z--") << "the case stays open";
}

TEST_F(Predlog, PostModifierWritesOneNodePerLetter) {
  const int32_t u = DodajEnoto(J(), OpisEnote("DPR", "--r--o", "m-"), 2,
                               {IndeksBranja(J(), 2, 0), IndeksBranja(J(), 3, 0)});
  auto s = Stanje(kFraza);
  s->zastavice = 0x01;
  s->zastavice4 = 0x0010;
  s->vrsta = 10;
  s->odprtihOklepajev = 2;
  auto r = Zveza(J(), {u}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), kFraza + ",(-IMPm:(-SAMo:" + ListEnote(J(), u, 0, 1) + "))))");
  EXPECT_EQ(r.stanje->odprtihOklepajev, 0);
  EXPECT_EQ(r.stanje->vrsta, 12);
  EXPECT_EQ(r.stanje->zastavice4, 0x0803);
  // The phrase's feature 17 "d" refuses it.
  s->znacilke1[16] = 'd';
  EXPECT_EQ(Zveza(J(), {u}, s.get()).sprejetih, 0);
  // So does a step code that expects no post-modifier.
  s->znacilke1[16] = 0;
  s->vrsta = 12;
  EXPECT_EQ(Zveza(J(), {u}, s.get()).sprejetih, 0);
}

TEST_F(Predlog, PostModifierOfKindNPutsItsMarkedSenseFirst) {
  JzTestnaZbirka::T_PODATKIVZORCA p;
  const uint32_t prvi = o.zbirka.DodajPodatkeVzorca(p);
  p.d = 0x2000;
  const uint32_t oznaceni = o.zbirka.DodajPodatkeVzorca(p);
  struct Primer {
    std::vector<uint32_t> pomeni, zapisani;
  } primeri[] = {
      {{prvi, oznaceni}, {oznaceni, prvi}},
      {{oznaceni, prvi}, {oznaceni, prvi}},  // already first
      {{prvi}, {prvi}},                      // none marked
  };
  for (const Primer &q : primeri) {
    std::string s;
    for (uint32_t id : q.pomeni) s += (s.empty() ? "/" : ",") + std::to_string(id);
    o.Poved("na|Dm mizi|Sozem lesa|#9+Somer" + s);
    const auto *z = reinterpret_cast<const char *>(J().vhod->oznake);
    const std::string prej(z, z + sizeof(TOznakaBesede) * J().vhod->steviloVsehOznak);
    const int32_t u = Enota("DPR", "--r--o", "n-", 2);
    auto st = NovoStanjeZveze();
    std::memcpy(st->besedilo, kFraza.data(), kFraza.size());
    st->dolzinaBesedila = kFraza.size();
    st->zastavice = 0x01;
    st->zastavice4 = 0x0010;
    st->vrsta = 10;
    st->odprtihOklepajev = 2;
    auto r = Zveza(J(), {u}, st.get());
    ASSERT_EQ(r.sprejetih, 1);
    std::string pomeni;
    for (uint32_t id : q.zapisani) pomeni += (pomeni.empty() ? "" : ",") + std::to_string(id);
    EXPECT_NE(Besedilo(*r.stanje).find(",(-IMPn:(-SAMo:{9;" + pomeni + "}[2]"), std::string::npos)
        << Besedilo(*r.stanje);
    EXPECT_EQ(std::string(z, z + prej.size()), prej) << "the words record keeps its order";
  }
}

}  // namespace
