/*
 * Checks how a stage obtains, replaces and releases its word collection. One test starts the
 * library on an empty folder, so set-up has no collection to find and must fail cleanly. The other
 * installs a maker of a one-word collection through RTvorec, then looks that word up through the
 * stage's handle to show it is usable. The maker is global state, so it is put back when the test
 * ends.
 */
#include "engine/stopnje/stopnjazbr.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/interface/poizvedbe.h"
#include "lang/interface/status.h"
#include "lang/interface/zagon.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/testnazbirka.h"
#include "platform/codepage.h"
#include "testsupport/temp_folder.h"

namespace {

JzZbirka0 *TestnaZbirka(T_TJTPARAMETRI *nastavitve) {
  auto *z = new JzTestnaZbirka;
  z->Nastavitve = nastavitve;
  z->DodajBesedo("cesta", "cesta", "Sozei");
  return z;
}

// Installs a collection maker while the object lives.
class RTvorec {
 public:
  // The initialiser reads the current maker before the body replaces it; the other order would
  // save the new one.
  explicit RTvorec(T_TJTTVORECZBIRKE tvorec) : prej_(VrniTvorecZbirkeTJT()) {
    NastaviTvorecZbirkeTJT(tvorec);
  }
  ~RTvorec() { NastaviTvorecZbirkeTJT(prej_); }

 private:
  T_TJTTVORECZBIRKE prej_;
};

// Asks for one analysis at most and releases it only when one was filled in; otherwise the count
// or error goes back unchanged.
int Branj(RTJTZbirka *zbirka, const char16_t *beseda) {
  TOznakaBesede o;
  int n = TJTPoisciBesedo(zbirka, beseda, SIZE_MAX, &o, 1, 0);
  if (n > 0) TJTSprostiOznake(&o, 1);
  return n;
}

}  // namespace

TEST(ROraStopnjaZbr, AStartedLibraryWithoutACollectionGivesNoHandle) {
  oratel_test::TempFolder prazna;
  ASSERT_TRUE(prazna.Ok());
  const std::string mapa = prazna.Path() + "/";
  RNizU pot(mapa.c_str(), mapa.size(), CP_UTF8);
  ASSERT_EQ(TJTInicializiraj(nullptr, pot.VrniNiz(), pot.VrniNiz(), pot.VrniNiz(), nullptr, 0, 0), 0);
  {
    // The inner block destroys the stage before TJTZakljuci shuts the library down.
    ROraStopnjaZbr st(1, 2);
    EXPECT_EQ(st.Inicializiraj(), NAPAKA_TJT_ZBIRKA);
    EXPECT_EQ(st.VrniZbirko(), nullptr);
    // Releasing must succeed after a failed set-up, and again when repeated.
    EXPECT_EQ(st.Sprosti(), 0);
    EXPECT_EQ(st.Sprosti(), 0);
    EXPECT_EQ(st.VrniZbirko(), nullptr);
  }
  EXPECT_EQ(TJTZakljuci(), 0);
}

TEST(ROraStopnjaZbr, HoldsOneCollectionFromInicializirajToSprosti) {
  RTvorec tvorec(TestnaZbirka);
  ROraStopnjaZbr st(1, 2);
  EXPECT_EQ(st.VrniVhodnoRaven(), 1);
  EXPECT_EQ(st.VrniZbirko(), nullptr);
  ASSERT_EQ(st.Inicializiraj(), 0);
  ASSERT_NE(st.VrniZbirko(), nullptr);
  EXPECT_EQ(Branj(st.VrniZbirko(), u"cesta"), 1);
  // A second set-up replaces the collection (the first is not kept).
  ASSERT_EQ(st.Inicializiraj(), 0);
  EXPECT_EQ(Branj(st.VrniZbirko(), u"cesta"), 1);
  EXPECT_EQ(st.Sprosti(), 0);
  EXPECT_EQ(st.VrniZbirko(), nullptr);
  EXPECT_EQ(st.Sprosti(), 0);

  // A stage destroyed while it holds a collection releases it.
  auto *druga = new ROraStopnjaZbr(0, 1);
  ASSERT_EQ(druga->Inicializiraj(), 0);
  // No Sprosti comes first, so the destructor alone has to release the collection.
  delete druga;
}
