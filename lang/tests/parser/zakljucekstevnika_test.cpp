// Closing a phrase on numerals and determiners: the numeral node of a
// digit word, the group's member limit, the powers of ten after step 21,
// and a refused determiner leaving the unit and the words as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

class Stevniki : public ::testing::Test {
 protected:
  void SetUp() override { SlovenskoJedro(o); }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &vrste, int32_t w, int32_t elementov = 1, const std::string &crke = "") {
    std::vector<int32_t> b;
    for (int32_t e = 0; e < elementov; ++e) b.push_back(IndeksBranja(J(), w + e, 0));
    return DodajEnoto(J(), OpisEnote("PRV", crke, vrste), w, b);
  }
  JzOkoljeEnot o;
};

TEST_F(Stevniki, DigitNumeralOpensTheGroup) {
  for (const char *beseda : {"5", "3", "12"}) {
    o.Poved(std::string(beseda) + "|+Kag");
    const int32_t u = Enota("-----g", 0);
    auto r = Zveza(J(), {u});
    ASSERT_EQ(r.sprejetih, 1) << beseda;
    EXPECT_EQ(Besedilo(*r.stanje),
              "(-PFR:(-DPF:(-STVga:{" + std::string(beseda) + "}" + ListEnote(J(), u, -1, 0) + "))");
    EXPECT_EQ(r.stanje->odprtihOklepajev, 1);
    EXPECT_EQ(r.stanje->znacilke1[13], 'g');
    EXPECT_EQ(r.stanje->pomenskeZastavice, std::strcmp(beseda, "3") == 0 ? 0x0001 : 0x0041) << beseda;
    EXPECT_EQ(r.stanje->steviloClenov, 1);
  }
}

TEST_F(Stevniki, AGroupTakesFourNumerals) {
  o.Poved("5|+Kag 5|+Kag");
  // A second cardinal would be refused by the first one's semantic flag.
  const int32_t prvi = Enota("-----g", 0), drugi = Enota("-----v", 1);
  auto r = Zveza(J(), {prvi});
  ASSERT_EQ(r.sprejetih, 1);
  for (uint8_t clenov : {1, 3, 4}) {
    auto s = NovoStanjeZveze();
    T_STANJE_ANALIZE_S::Kopiraj(s.get(), r.stanje.get());
    s->steviloClenov = clenov;
    EXPECT_EQ(J().ZakljuciZvezo(drugi, s.get()), clenov < 4 ? 1 : 0) << int(clenov);
  }
}

TEST_F(Stevniki, StepCode21TakesPowersOfTen) {
  struct Primer {
    const char *beseda;
    int32_t sprejet;
  } primeri[] = {{"10", 1}, {"1000000000", 1}, {"20", 0}, {"1x0", 0}, {"1,0", 0}, {"10000000000", 0}};
  for (const Primer &p : primeri) {
    o.Poved(std::string(p.beseda) + "|+Kag");
    const int32_t u = Enota("-----g", 0);
    auto s = NovoStanjeZveze();
    s->vrsta = 21;
    EXPECT_EQ(J().ZakljuciZvezo(u, s.get()), p.sprejet) << p.beseda;
  }
}

TEST_F(Stevniki, RefusedDeterminerLeavesTheUnitAndTheWords) {
  // Letter 11 "n" writes the "(-DOL" node and is set to '-' for the call;
  // letters 3 to 5 "sei" then refuse the "Y" form.
  o.Poved("ta|Pk-sei tisti|Pk-sei");
  const int32_t u = Enota("------Y", 0, 2, "sei-----n");
  const T_ENOTA pred = J().enote[u];
  const std::string zapis(reinterpret_cast<const char *>(J().vhod->oznake),
                          sizeof(TOznakaBesede) * J().vhod->steviloVsehOznak);
  auto s = NovoStanjeZveze();
  EXPECT_EQ(J().ZakljuciZvezo(u, s.get()), 0);
  EXPECT_EQ(std::memcmp(&pred, &J().enote[u], sizeof(T_ENOTA)), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(J().vhod->oznake), zapis.size()), zapis);
  // With other letters it is taken, its letter 11 back as it was.
  const int32_t v = Enota("------Y", 0, 2, "zei-----n");
  s = NovoStanjeZveze();
  ASSERT_EQ(J().ZakljuciZvezo(v, s.get()), 1);
  EXPECT_EQ(J().enote[v].opis[11], 'n');
  EXPECT_NE(Besedilo(*s).find("(-DOLn:"), std::string::npos) << Besedilo(*s);
}

TEST_F(Stevniki, DeterminerFormsNeedTheirElements) {
  o.Poved("ta|Pk-sei tisti|Pk-sei");
  for (const char *vrste : {"------X", "------Y", "------y"}) {
    auto s = NovoStanjeZveze();
    EXPECT_EQ(J().ZakljuciZvezo(Enota(vrste, 0, 1), s.get()), 0) << vrste;
  }
  auto s = NovoStanjeZveze();
  EXPECT_EQ(J().ZakljuciZvezo(Enota("------y", 0, 2), s.get()), 1);
}

}  // namespace
