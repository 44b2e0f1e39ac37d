#include "engine/model/jezik/knjiznica.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface/status.h"
#include "lang/interface/status.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

std::u16string U(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
std::vector<T_ORAFONEM> F(const RNizF &s) {
  return std::vector<T_ORAFONEM>(s.VrniNiz(), s.VrniNiz() + s.VrniDolzino());
}

// The test collection, counting the questions the getters put to it; a
// pattern it does not hold has no label.
class JzStevnaZbirka : public JzTestnaZbirka {
 public:
  const char *VrniNaglas(uint32_t id) override {
    ++naglasov;
    return JzTestnaZbirka::VrniNaglas(id);
  }
  int32_t VrniLemo(uint32_t id, char *izhod, int32_t velikost, const char *beseda, int32_t dolzina) override {
    ++lem;
    return JzTestnaZbirka::VrniLemo(id, izhod, velikost, beseda, dolzina);
  }
  const char *VrniOznakoVzorca(uint32_t id) override {
    return id == 1 ? JzTestnaZbirka::VrniOznakoVzorca(id) : nullptr;
  }
  int naglasov = 0, lem = 0;
};

class KnjiznicaNizi : public ::testing::Test {
 protected:
  KnjiznicaNizi() : z(new JzStevnaZbirka) { rocaj.zbirka.reset(z); }
  uint32_t Naglas(const std::string &niz) { return z->DodajNaglas(niz); }

  RTJTZbirka rocaj;
  JzStevnaZbirka *z;
};

TEST_F(KnjiznicaNizi, LongAnswersAreAskedForWithGrowingRoom) {
  // 600 units: asked with 256, 512 and 768.
  const std::string dolg(600, 'a');
  int32_t id = static_cast<int32_t>(Naglas("#" + dolg));
  RNizU izhod;
  EXPECT_EQ(VrniNaglasVNiz(&rocaj, izhod, id), 0);
  EXPECT_EQ(U(izhod), std::u16string(600, u'a'));
  EXPECT_EQ(z->naglasov, 3);

  // The library's lemmas are shorter: 300 units need two questions.
  uint32_t lema = z->DodajGeslo(std::string(300, 'b'));
  EXPECT_EQ(VrniLemoVNiz(&rocaj, izhod, static_cast<int32_t>(lema), u"x", 1), 0);
  EXPECT_EQ(U(izhod), std::u16string(300, u'b'));
  EXPECT_EQ(z->lem, 2);

  // Past the bound the getter gives up, empty.
  z->naglasov = 0;
  id = static_cast<int32_t>(Naglas("#" + std::string(NAJVEC_ENOT_KNJIZNICE, 'c')));
  EXPECT_EQ(VrniNaglasVNiz(&rocaj, izhod, id), ORA_E_POMNILNIK);
  EXPECT_TRUE(izhod.JePrazen());
  EXPECT_EQ(z->naglasov, static_cast<int>(NAJVEC_ENOT_KNJIZNICE / KORAK_ENOT_KNJIZNICE));
  // An answer that just fits the bound comes back.
  id = static_cast<int32_t>(Naglas("#" + std::string(NAJVEC_ENOT_KNJIZNICE - 1, 'c')));
  EXPECT_EQ(VrniNaglasVNiz(&rocaj, izhod, id), 0);
  EXPECT_EQ(izhod.VrniDolzino(), NAJVEC_ENOT_KNJIZNICE - 1);
}

TEST_F(KnjiznicaNizi, AccentedFormAndPronunciationOfAnEntry) {
  RNizU naglas(u"staro", SIZE_MAX);
  RNizF fonemi;
  // Entry 0 is none, without asking the library.
  EXPECT_EQ(VrniNaglasVNiz(&rocaj, naglas, 0), NAPAKA_TJT_NINAGLASA);
  EXPECT_EQ(VrniIzgovarjavoNaglasa(&rocaj, fonemi, 0), NAPAKA_TJT_NIPRVEGADELA);
  EXPECT_EQ(z->naglasov, 0);
  EXPECT_TRUE(naglas.JePrazen());

  // A form without phonemes: the accented form only, decoded.
  int32_t gotovo = static_cast<int32_t>(Naglas("#go|t&ocirc;|vo"));
  EXPECT_EQ(VrniNaglasVNiz(&rocaj, naglas, gotovo), 0);
  EXPECT_EQ(U(naglas), u"go|tô|vo");
  fonemi.Nastavi(std::vector<T_ORAFONEM>{1, 2}.data(), 2);
  EXPECT_EQ(VrniIzgovarjavoNaglasa(&rocaj, fonemi, gotovo), NAPAKA_TJT_NIPRVEGADELA);
  EXPECT_TRUE(fonemi.JePrazen());

  // Only the first of several forms counts, on either side of the '#'.
  int32_t dve = static_cast<int32_t>(Naglas("g \"o: Q t ,b#a,b"));
  EXPECT_EQ(VrniNaglasVNiz(&rocaj, naglas, dve), 0);
  EXPECT_EQ(U(naglas), u"a");
  EXPECT_EQ(VrniIzgovarjavoNaglasa(&rocaj, fonemi, dve), 0);
  EXPECT_EQ(F(fonemi), (std::vector<T_ORAFONEM>{22, 39, FONEM_NEZNAN, 49}));

  // Nothing before the first ',' is no answer.
  int32_t prazna = static_cast<int32_t>(Naglas(" ,a#,b"));
  EXPECT_EQ(VrniNaglasVNiz(&rocaj, naglas, prazna), NAPAKA_TJT_NINAGLASA);
  EXPECT_TRUE(naglas.JePrazen());
  EXPECT_EQ(VrniIzgovarjavoNaglasa(&rocaj, fonemi, prazna), NAPAKA_TJT_NIPRVEGADELA);
  // An id the collection does not hold, and a handle without one.
  EXPECT_EQ(VrniNaglasVNiz(&rocaj, naglas, 99), NAPAKA_TJT_NINAGLASA);
  RTJTZbirka brez;
  EXPECT_EQ(VrniNaglasVNiz(&brez, naglas, gotovo), NAPAKA_TJT_ZBIRKA);
  EXPECT_EQ(VrniIzgovarjavoNaglasa(&brez, fonemi, gotovo), NAPAKA_TJT_ZBIRKA);
}

TEST_F(KnjiznicaNizi, PatternLabelsLemmasAndTags) {
  JzTestnaZbirka::T_PODATKIVZORCA p;
  p.oznaka = "Sozei (ceste)";
  ASSERT_EQ(z->DodajPodatkeVzorca(p), 1u);
  RNizU izhod;
  EXPECT_EQ(VrniOznakoVzorcaVNiz(&rocaj, izhod, 1), 0);
  EXPECT_EQ(U(izhod), u"Sozei (ceste)");
  EXPECT_EQ(VrniOznakoVzorcaVNiz(&rocaj, izhod, 2), NAPAKA_TJT_NIOZNAKEVZORCA);
  EXPECT_TRUE(izhod.JePrazen());

  uint32_t cesta = z->DodajBesedo("ceste", "cesta", "Sozer");
  EXPECT_EQ(VrniLemoVNiz(&rocaj, izhod, static_cast<int32_t>(cesta), u"ceste", 5), 0);
  EXPECT_EQ(U(izhod), u"cesta");
  EXPECT_EQ(VrniLemoVNiz(&rocaj, izhod, 77, u"ceste", 5), NAPAKA_TJT_NIGESLA);
  EXPECT_TRUE(izhod.JePrazen());

  TOznakaBesede o;
  ASSERT_EQ(TJTPoisciBesedo(&rocaj, u"ceste", 5, &o, 1, 0), 1);
  EXPECT_TRUE(JeVeljavnoBranje(o));
  EXPECT_EQ(IdLemeBranja(o), static_cast<int32_t>(cesta));
  char msd[DOLZINA_MSD];
  EXPECT_TRUE(PreberiMsd(&rocaj, IdOznakeBranja(o), msd));
  EXPECT_STREQ(msd, "Sozer--------------");
  EXPECT_FALSE(PreberiMsd(&rocaj, -1, msd));
  EXPECT_STREQ(msd, PRAZNA_MSD);
  EXPECT_FALSE(PreberiMsd(&rocaj, 12345, msd));
  EXPECT_STREQ(msd, PRAZNA_MSD);
  TJTSprostiOznake(&o, 1);
  // A record no look-up filled.
  TJTInicializirajOznake(&o, 1);
  EXPECT_FALSE(JeVeljavnoBranje(o));
  EXPECT_EQ(IdOznakeBranja(o), -1);
  EXPECT_EQ(IdNaglasaBranja(o), 0);
  EXPECT_EQ(PrviPomenBranja(o), 0);
}

}  // namespace
