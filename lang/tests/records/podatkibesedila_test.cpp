// The text record: sizing, growth, the pool, copies and the entity offset fix.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/jedro/kopica.h"
#include "lang/codec/sgml.h"
#include "lang/records/podatkibesedila.h"

namespace {

void DodajBesedo(JzPodatkiBesedila &z, int32_t odmik, int32_t dolzina) {
  int32_t i = z.steviloBesed;
  z.odmikBesede[i] = odmik;
  z.dolzinaBesede[i] = dolzina;
  z.razredBesede[i] = RAZRED_BESEDA;
  ASSERT_EQ(z.DodajBesedo(), 0);
}

uint32_t *Pomeni(std::initializer_list<uint32_t> ids) {
  auto *p = static_cast<uint32_t *>(DodeliBlok((ids.size() + 1) * sizeof(uint32_t)));
  size_t i = 0;
  for (uint32_t id : ids) p[i++] = id;
  p[i] = 0;
  return p;
}

TEST(JzPodatkiBesedila, PoolStartsWithTheEmptyString) {
  JzPodatkiBesedila z;
  ASSERT_EQ(z.Inicializiraj(10, 10, 10, 10, 20), 0);
  EXPECT_EQ(z.DodajNiz(""), 1);
  EXPECT_STREQ(z.VrniNiz(0), "");
  EXPECT_EQ(z.DodajNiz("abc"), 2);
  EXPECT_EQ(z.dolzinaZaloge, 6);
  // The next string does not fit 20 bytes: the pool grows by its length
  // plus 10000 and keeps what it held.
  std::string dolg(20, 'x');
  EXPECT_EQ(z.DodajNiz(dolg.c_str()), 6);
  EXPECT_EQ(z.kapacitetaZaloge, 20 + 21 + 10000);
  EXPECT_STREQ(z.VrniNiz(2), "abc");
  EXPECT_EQ(z.VrniNiz(6), dolg);
  EXPECT_EQ(z.DodajNiz(nullptr), -1);

  // Initialising again empties the pool and keeps its block.
  char *blok = z.zaloga;
  ASSERT_EQ(z.Inicializiraj(10, 10, 10, 10, z.kapacitetaZaloge), 0);
  EXPECT_EQ(z.zaloga, blok);
  EXPECT_EQ(z.dolzinaZaloge, 1);

  // A record never initialised still answers offset 0 as "".
  JzPodatkiBesedila prazen;
  EXPECT_EQ(prazen.DodajNiz("a"), 1);
  EXPECT_STREQ(prazen.VrniNiz(0), "");
}

TEST(JzPodatkiBesedila, GroupsGrowByAHundredAndKeepTheirEntries) {
  JzPodatkiBesedila z;
  ASSERT_EQ(z.Inicializiraj(100, 100, 100, 10, 100), 0);
  for (int32_t i = 0; i < 99; ++i) DodajBesedo(z, i * 3, i + 1);
  EXPECT_EQ(z.kapacitetaBesed, 100);
  DodajBesedo(z, 297, 100);  // the hundredth
  EXPECT_EQ(z.kapacitetaBesed, 200);
  EXPECT_EQ(z.steviloBesed, 100);
  for (int32_t i = 0; i < 100; ++i) {
    EXPECT_EQ(z.odmikBesede[i], i * 3);
    EXPECT_EQ(z.dolzinaBesede[i], i + 1);
  }
  // Every array of the group has the new size: the entry being filled is
  // writable in all of them.
  z.izbraniPomen[z.steviloBesed] = 7;
  z.prvaOznaka[199] = 1;

  for (int32_t i = 0; i < 100; ++i) {
    z.povedPrviSegment[z.steviloPovedi] = i;
    z.povedZastavice[z.steviloPovedi] = static_cast<uint8_t>(i);
    ASSERT_EQ(z.DodajPoved(), 0);
    z.segmentPovezava[z.steviloSegmentov] = static_cast<uint8_t>(i);
    ASSERT_EQ(z.DodajSegment(), 0);
  }
  EXPECT_EQ(z.kapacitetaPovedi, 200);
  EXPECT_EQ(z.kapacitetaSegmentov, 200);
  EXPECT_EQ(z.povedPrviSegment[99], 99);
  EXPECT_EQ(z.povedZastavice[98], 98);
  EXPECT_EQ(z.segmentPovezava[99], 99);
}

TEST(JzPodatkiBesedila, InitialisingChecksSizesAndClearsTheRecord) {
  JzPodatkiBesedila z;
  EXPECT_EQ(z.Inicializiraj(0, 1, 1, 1, 1), NAPAKA_ZAPIS_POMNILNIK);
  EXPECT_EQ(z.Inicializiraj(1, 1, 1, 1, -5), NAPAKA_ZAPIS_POMNILNIK);
  ASSERT_EQ(z.Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI), 0);
  EXPECT_EQ(z.kapacitetaOznak, ZAPIS_OZNAKE);
  EXPECT_EQ(z.kapacitetaBesed, ZAPIS_BESEDE);

  z.razredBesede[0] = 1;
  z.vrstaBesede[0] = 44;
  z.povedZastavice[0] = 5;
  DodajBesedo(z, 0, 1);
  z.oznake[0].dodatniPomeni = Pomeni({6, 7});
  z.steviloVsehOznak = 1;
  TOznakaBesede *oznake = z.oznake;
  int32_t *odmiki = z.odmikBesede;

  // Same sizes: the blocks stay, the counts and the classes go back to 0 and
  // the readings in use lose their further senses (no leak under ASan).
  ASSERT_EQ(z.Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI), 0);
  EXPECT_EQ(z.oznake, oznake);
  EXPECT_EQ(z.odmikBesede, odmiki);
  EXPECT_EQ(z.oznake[0].dodatniPomeni, nullptr);
  EXPECT_EQ(z.steviloBesed, 0);
  EXPECT_EQ(z.steviloVsehOznak, 0);
  EXPECT_EQ(z.razredBesede[0], 0);
  EXPECT_EQ(z.vrstaBesede[0], 0);
  EXPECT_EQ(z.povedZastavice[0], 0);

  // New sizes: new blocks; a reading list left in the old array is freed.
  z.oznake[5].dodatniPomeni = Pomeni({9});
  ASSERT_EQ(z.Inicializiraj(5, 5, 5, 5, 5), 0);
  EXPECT_EQ(z.kapacitetaOznak, 5);
  EXPECT_EQ(z.kapacitetaPovedi, 5);
}

// A clear reaches every word class written since the last one: past a count
// that was cut back, the entry being filled, and what a copy brought.
TEST(JzPodatkiBesedila, ClearingReachesEveryWordClassWritten) {
  JzPodatkiBesedila z;
  ASSERT_EQ(z.Inicializiraj(10, 10, 10, 10, 100), 0);
  for (int32_t i = 0; i < 4; ++i) DodajBesedo(z, i, 1);
  z.steviloBesed = 1;  // cut back, as the parser trims its result
  z.razredBesede[1] = RAZRED_BESEDA;
  ASSERT_EQ(z.Inicializiraj(10, 10, 10, 10, 100), 0);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(z.razredBesede[i], 0) << i;

  z.razredBesede[0] = RAZRED_BESEDA;  // the entry being filled, never committed
  z.vrstaBesede[0] = 7;
  ASSERT_EQ(z.Inicializiraj(10, 10, 10, 10, 100), 0);
  EXPECT_EQ(z.razredBesede[0], 0);
  EXPECT_EQ(z.vrstaBesede[0], 0);

  JzPodatkiBesedila v;
  ASSERT_EQ(v.Inicializiraj(10, 10, 10, 10, 100), 0);
  for (int32_t i = 0; i < 6; ++i) DodajBesedo(v, i, 1);
  ASSERT_EQ(z.Kopiraj(v, false), 0);
  z.steviloBesed = 2;
  ASSERT_EQ(z.Inicializiraj(10, 10, 10, 10, 100), 0);
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(z.razredBesede[i], 0) << i;
}

// The address sanitizer's leak check holds this test: the last reading in
// use keeps a list at the end, and lists freed by a clear are not freed again.
TEST(JzPodatkiBesedila, DestroyingFreesTheListsOfTheReadingsInUse) {
  auto z = std::make_unique<JzPodatkiBesedila>();
  ASSERT_EQ(z->Inicializiraj(10, 10, 10, 100, 100), 0);
  for (uint32_t i = 0; i < 40; ++i) z->oznake[i].dodatniPomeni = Pomeni({i + 1});
  z->steviloVsehOznak = 40;
  z->PocistiOznake();
  for (int32_t i = 0; i < 40; ++i) EXPECT_EQ(z->oznake[i].dodatniPomeni, nullptr) << i;
  z->oznake[0].dodatniPomeni = Pomeni({4});
  z->oznake[2].dodatniPomeni = Pomeni({3, 5});
  z->steviloVsehOznak = 3;
  z.reset();
}

TEST(JzPodatkiBesedila, CopyWithAndWithoutReadings) {
  JzPodatkiBesedila v;
  ASSERT_EQ(v.Inicializiraj(10, 10, 10, 10, 100), 0);
  v.uporabniskaVrednost = 0x123456789ull;
  v.povedPrviSegment[0] = 0;
  v.povedSteviloSegmentov[0] = 1;
  v.povedZastavice[0] = POVED_V_NAVEDKU | POVED_KONCA_NAVEDEK;
  v.DodajPoved();
  v.segmentPrvaBeseda[0] = 0;
  v.segmentSteviloBesed[0] = 2;
  v.segmentBesedilo[0] = v.DodajNiz("*(-POV:");
  v.DodajSegment();
  DodajBesedo(v, 0, 3);
  v.steviloOznak[0] = 2;
  v.prvaOznaka[0] = 0;
  v.izbraniPomen[0] = 4;
  DodajBesedo(v, 4, 1);
  v.razredBesede[1] = RAZRED_LOCILO;
  v.oznake[0].idLeme = 11;
  v.oznake[0].pomeni[0] = 1;
  v.oznake[1].idLeme = 12;
  v.oznake[1].dodatniPomeni = Pomeni({20, 21, 22});
  v.steviloVsehOznak = 2;

  JzPodatkiBesedila brez;
  ASSERT_EQ(brez.Kopiraj(v, false), 0);
  EXPECT_EQ(brez.uporabniskaVrednost, 0x123456789ull);
  EXPECT_EQ(brez.kapacitetaPovedi, 41);
  EXPECT_EQ(brez.kapacitetaSegmentov, 31);
  EXPECT_EQ(brez.kapacitetaBesed, 12);
  EXPECT_EQ(brez.kapacitetaOznak, ZAPIS_OZNAKE);
  EXPECT_EQ(brez.kapacitetaZaloge, ZAPIS_NIZI);
  EXPECT_EQ(brez.steviloVsehOznak, 0);
  EXPECT_EQ(brez.dolzinaZaloge, 1);
  EXPECT_EQ(brez.steviloBesed, 2);
  EXPECT_EQ(brez.povedZastavice[0], POVED_V_NAVEDKU | POVED_KONCA_NAVEDEK);
  EXPECT_EQ(brez.segmentBesedilo[0], v.segmentBesedilo[0]);
  EXPECT_EQ(brez.izbraniPomen[0], 4);
  EXPECT_EQ(brez.razredBesede[1], RAZRED_LOCILO);

  auto polna = std::make_unique<JzPodatkiBesedila>();
  ASSERT_EQ(polna->Kopiraj(v, true), 0);
  EXPECT_EQ(polna->kapacitetaOznak, 32);
  EXPECT_EQ(polna->steviloVsehOznak, 2);
  EXPECT_STREQ(polna->VrniNiz(polna->segmentBesedilo[0]), "*(-POV:");
  ASSERT_NE(polna->oznake[1].dodatniPomeni, nullptr);
  EXPECT_NE(polna->oznake[1].dodatniPomeni, v.oznake[1].dodatniPomeni);
  EXPECT_EQ(polna->oznake[1].VrniPomen(TJT_VRSTICNI_POMENI + 2), 22u);
  // The source's lists are its own: freeing them leaves the copy whole.
  v.PocistiOznake();
  EXPECT_EQ(polna->oznake[1].VrniPomen(TJT_VRSTICNI_POMENI), 20u);

  // A move leaves the source a new record.
  JzPodatkiBesedila premaknjen(std::move(*polna));
  EXPECT_EQ(polna->oznake, nullptr);
  EXPECT_EQ(polna->steviloBesed, 0);
  EXPECT_EQ(premaknjen.oznake[1].VrniPomen(TJT_VRSTICNI_POMENI + 1), 21u);
  polna.reset();
  EXPECT_EQ(premaknjen.Kopiraj(premaknjen, true), 0);  // onto itself: nothing happens
  EXPECT_EQ(premaknjen.steviloBesed, 2);
}

struct Beseda {
  int32_t odmik, dolzina;
};

std::vector<Beseda> Popravi(const char *besedilo, std::vector<Beseda> besede, bool polna) {
  JzPodatkiBesedila z;
  EXPECT_EQ(z.Inicializiraj(10, 10, 10, 10, 10), 0);
  for (const Beseda &b : besede) DodajBesedo(z, b.odmik, b.dolzina);
  EXPECT_EQ(JzPodatkiBesedila::PopraviOdmikeEntitet(&z, besedilo, polna), 0);
  std::vector<Beseda> r;
  for (int32_t i = 0; i < z.steviloBesed; ++i) r.push_back({z.odmikBesede[i], z.dolzinaBesede[i]});
  return r;
}

TEST(JzPodatkiBesedila, EntityOffsetsBecomeCharacterPositions) {
  struct Primer {
    const char *besedilo;
    bool polna;
    std::vector<Beseda> pred, po;
  } primeri[] = {
      {"&scaron;ola x", true, {{0, 11}, {12, 1}}, {{0, 4}, {5, 1}}},
      {"&scaron;ola x", false, {{0, 11}, {12, 1}}, {{0, 4}, {5, 1}}},
      // Two references in one word, one in the next.
      {"a&ccaron;&scaron; &Zcaron;", true, {{0, 17}, {18, 8}}, {{0, 3}, {4, 1}}},
      // A name of two units counts two; the small table does not know it.
      {"&Abring;x y", true, {{0, 9}, {10, 1}}, {{0, 3}, {4, 1}}},
      {"&Abring;x y", false, {{0, 9}, {10, 1}}, {{0, 9}, {10, 1}}},
      // Only the full table knows ohgr; numeric references count one.
      {"&ohgr; a", true, {{0, 6}, {7, 1}}, {{0, 1}, {2, 1}}},
      {"&ohgr; a", false, {{0, 6}, {7, 1}}, {{0, 6}, {7, 1}}},
      {"&#x161;a b", true, {{0, 8}, {9, 1}}, {{0, 2}, {3, 1}}},
      // No reference: '&' before a space, an unknown name, no ';'.
      {"& &x; &amp", true, {{0, 1}, {2, 3}, {6, 4}}, {{0, 1}, {2, 3}, {6, 4}}},
      // A word that ends inside a reference covers its character.
      {"&scaron;a", true, {{0, 3}, {3, 6}}, {{0, 1}, {0, 2}}},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(std::string(p.besedilo) + (p.polna ? " full" : " small"));
    std::vector<Beseda> r = Popravi(p.besedilo, p.pred, p.polna);
    ASSERT_EQ(r.size(), p.po.size());
    for (size_t i = 0; i < r.size(); ++i) {
      EXPECT_EQ(r[i].odmik, p.po[i].odmik) << i;
      EXPECT_EQ(r[i].dolzina, p.po[i].dolzina) << i;
    }
  }
}

// Random library text cut into words between its pieces: each word's new
// start and length are what the decoder makes of the bytes before it and
// of its own bytes.
TEST(JzPodatkiBesedila, EntityOffsetsAgreeWithTheDecoder) {
  const char *const kosi[] = {"a", " ", "b", "&scaron;", "&Abring;", "&#x3000;", "&ohgr;", "& ", "&x;"};
  auto enot = [](const std::string &t, size_t od, size_t do_) {
    char16_t izhod[256];
    return static_cast<int32_t>(SgmlVUnicode(izhod, 256, t.c_str() + od, do_ - od, 0));
  };
  std::mt19937 r(125);
  for (int krog = 0; krog < 3000; ++krog) {
    std::string t;
    std::vector<size_t> meje = {0};
    for (int i = 0, n = 1 + static_cast<int>(r() % 12); i < n; ++i) {
      t += kosi[r() % (sizeof kosi / sizeof *kosi)];
      meje.push_back(t.size());
    }
    JzPodatkiBesedila z;
    ASSERT_EQ(z.Inicializiraj(1, 1, 20, 1, 1), 0);
    std::vector<Beseda> pricakovane;
    for (size_t i = 0; i + 1 < meje.size();) {
      size_t j = i + 1 + r() % 3;
      if (j >= meje.size()) j = meje.size() - 1;
      DodajBesedo(z, static_cast<int32_t>(meje[i]), static_cast<int32_t>(meje[j] - meje[i]));
      pricakovane.push_back({enot(t, 0, meje[i]), enot(t, meje[i], meje[j])});
      i = j + r() % 2;
    }
    ASSERT_EQ(JzPodatkiBesedila::PopraviOdmikeEntitet(&z, t.c_str(), true), 0);
    for (int32_t i = 0; i < z.steviloBesed; ++i) {
      ASSERT_EQ(z.odmikBesede[i], pricakovane[i].odmik) << t << " word " << i;
      ASSERT_EQ(z.dolzinaBesede[i], pricakovane[i].dolzina) << t << " word " << i;
    }
  }
}

}  // namespace
