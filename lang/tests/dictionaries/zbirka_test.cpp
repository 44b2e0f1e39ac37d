// The collection interface's defaults, the pair's tag table, tag
// comparisons and the small routines of the interface.
#include "lang/dictionaries/zbirka.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "lang/dictionaries/zbirka0.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

std::string Oznaka(const std::string &zacetek) { return zacetek + std::string(19 - zacetek.size(), '-'); }

// A collection that overrides nothing.
class RPraznaZbirka : public JzZbirka {};

TEST(ZbirkaVmesnik, DefaultsAnswerHarmlessly) {
  RPraznaZbirka z;
  TOznakaBesede o[2];
  TJTInicializirajOznake(o, 2);
  EXPECT_EQ(z.PoisciBesedo("miza", o, 2, 0, 0), 0);
  EXPECT_EQ(z.UganiPoKoncnici("miza", o, 2), 0);
  EXPECT_EQ(z.VrniIdOznake("Somei"), 0u);
  EXPECT_STREQ(z.VrniMsd(12345), "-------------------");
  EXPECT_STREQ(z.VrniLemoBrezOznak(7, "miza", -1, 0), "*");
  EXPECT_STREQ(z.VrniOznakoVzorca(7), "*");
  EXPECT_STREQ(z.TvoriObliko(7, "Somei", nullptr, 0), "*");
  EXPECT_EQ(z.VrniNaglas(7), nullptr);
  EXPECT_EQ(z.PrimerjajOznaki(20, 40), 1);  // both the tag of dashes
  char lema[8] = "xxxxxxx";
  EXPECT_EQ(z.VrniLemo(7, lema, sizeof(lema), "miza", -1), 0);
  EXPECT_STREQ(lema, "");
  EXPECT_EQ(z.VrniUporabniske2("miza"), nullptr);
  EXPECT_EQ(z.PoisciPosebnoGeslo("za", "njega"), nullptr);
  EXPECT_EQ(z.VrniParameter(3), 0);
  EXPECT_EQ(z.VrniZig(), 0u);
  EXPECT_FALSE(z.JePrekinjeno());
  EXPECT_EQ(o[0].idLeme, 0u);  // nothing written
}

TEST(TabelaOznak, TagsAreNormalisedAndKeptOnce) {
  JzTestnaZbirka z;
  EXPECT_EQ(z.VrniIdOznake(""), 0u);  // the tag of 19 dashes stands first
  EXPECT_EQ(z.VrniIdOznake(nullptr), 0u);
  uint32_t somei = z.VrniIdOznake("Somei");
  EXPECT_EQ(somei, 20u);
  EXPECT_STREQ(z.VrniMsd(somei), Oznaka("Somei").c_str());
  EXPECT_EQ(z.VrniIdOznake(Oznaka("Somei").c_str()), somei);
  // 25 letters are kept as their first 19.
  uint32_t dolga = z.VrniIdOznake("Ppnmeiabcdefghijklmnopqrs");
  EXPECT_EQ(dolga, 40u);
  EXPECT_STREQ(z.VrniMsd(dolga), "Ppnmeiabcdefghijklm");
  EXPECT_EQ(z.VrniIdOznake("Ppnmeiabcdefghijklm"), dolga);
  EXPECT_EQ(z.VrniTabeloOznak()[60], 0);  // the table stays ended
}

TEST(TabelaOznak, AFullTableGivesTheFirstTag) {
  JzTestnaZbirka z;
  char *t = z.VrniTabeloOznak();
  // 18999 tags: the next slot must stay empty, so nothing more fits.
  for (size_t i = 1; i < 18999; ++i) std::snprintf(t + i * 20, 20, "X%018zu", i);
  t[18999 * 20] = 0;
  EXPECT_EQ(z.VrniIdOznake("Snovi"), 0u);
  EXPECT_EQ(t[18999 * 20], 0);
  EXPECT_EQ(z.VrniIdOznake("X000000000000018998"), 18998u * 20);
  // With 18998 tags the last one fits.
  t[18998 * 20] = 0;
  EXPECT_EQ(z.VrniIdOznake("Snovi"), 18998u * 20);
  EXPECT_EQ(z.VrniIdOznake("Drugi"), 0u);
}

TEST(TabelaOznak, IdsAreMaskedAndCheckedAgainstTheTable) {
  JzTestnaZbirka z;
  uint32_t id = z.VrniIdOznake("Somei");
  EXPECT_STREQ(z.VrniMsd(id | 0x80000000u), Oznaka("Somei").c_str());
  EXPECT_STREQ(z.VrniMsd(id | 0xC0000000u), Oznaka("Somei").c_str());
  std::memcpy(z.VrniTabeloOznak() + 379980, "Zadnja-------------", 20);
  EXPECT_STREQ(z.VrniMsd(379980), "Zadnja-------------");
  // Off a slot boundary, an empty slot, or a record past the table: the
  // first tag.
  for (uint32_t slab : {21u, 40u, 379960u, 379999u, 380000u, 0x3FFFFFFFu})
    EXPECT_STREQ(z.VrniMsd(slab), "-------------------") << slab;
}

TEST(TabelaOznak, TagsComparedWithWildcards) {
  JzTestnaZbirka z;
  uint32_t a = z.VrniIdOznake("Sozei");
  uint32_t b = z.VrniIdOznake("So?ei");
  uint32_t c = z.VrniIdOznake("Somei");
  EXPECT_EQ(z.PrimerjajOznaki(a, b), 1);
  EXPECT_EQ(z.PrimerjajOznaki(b, c), 1);
  EXPECT_EQ(z.PrimerjajOznaki(a, c), 0);

  struct {
    const char *a, *b;
    int32_t n, rezultat;
  } primeri[] = {
      {"Somei", "Somei---", 5, 1},  // n letters of a agreed
      {"Somei", "Somei---", 6, 0},  // a ended first, b goes on
      {"Somei", "Somei", 18, 1},
      {"So?ei", "Sozei", 18, 1},
      {"Sozei", "So?ei", 18, 1},
      {"Sozei", "Somei", 18, 0},
      {"So??", "So", 18, 1},
      {"Somei", "Som", 18, 0},
      {"", "", 18, 1},
      {"Somei", "Sozei", 2, 1},
  };
  for (auto p : primeri)
    EXPECT_EQ(PrimerjajZVprasaji(p.a, p.b, p.n), p.rezultat) << p.a << " " << p.b << " " << p.n;
}

TEST(ZbirkaVmesnik, HashAndPartOfSpeechNumbers) {
  EXPECT_EQ(IzracunajZgoscenoVrednost(""), 0u);
  EXPECT_EQ(IzracunajZgoscenoVrednost(nullptr), 0u);
  // "ab": even 'a' (97), odd 'b' (98), length 2.
  EXPECT_EQ(IzracunajZgoscenoVrednost("ab"), (98u & 31) << 5 | (97u & 31) | 2u << 10);
  // "abc": even 'a' ^ 'c' = 2, odd 'b', length 3.
  EXPECT_EQ(IzracunajZgoscenoVrednost("abc"), (98u & 31) << 5 | 2u | 3u << 10);
  std::string dolga(70000, 'a');
  EXPECT_EQ(IzracunajZgoscenoVrednost(dolga.c_str()), (70000u & 0xF) << 10 | (70000u & 0xFFFF0000u));

  const char *crke = "SGPRZDVLMKOE";
  for (int i = 0; crke[i]; ++i) EXPECT_EQ(VrniStevilkoBesedneVrste(crke[i]), i + 1) << crke[i];
  for (char c : {'x', 's', 'I', '-', '\0'}) EXPECT_EQ(VrniStevilkoBesedneVrste(c), -1) << c;
  EXPECT_STREQ(VrniKodoJezikaZbirke(TJT_JEZIK_SL), "SL");
  EXPECT_STREQ(VrniKodoJezikaZbirke(TJT_JEZIK_SQ), "SQ");
  EXPECT_EQ(VrniKodoJezikaZbirke(11), nullptr);
  EXPECT_EQ(VrniKodoJezikaZbirke(-1), nullptr);
}

// Collections of one pair on several threads extend one table: every tag
// gets one id, whichever thread added it.
TEST(TabelaOznakNiti, CollectionsOfAPairShareTheTable) {
  JzTestnaZbirka prva;
  constexpr int kNiti = 6, kOznak = 300;
  std::vector<std::unique_ptr<JzTestnaZbirka>> zbirke;
  RNevarenOdsek zaklep;
  for (int i = 0; i < kNiti; ++i) {
    zbirke.push_back(std::make_unique<JzTestnaZbirka>());
    zbirke.back()->NastaviSkupnePodatke(prva.VrniTabeloOznak(), &zaklep, nullptr, nullptr, 2);
  }
  std::vector<std::vector<uint32_t>> id(kNiti, std::vector<uint32_t>(kOznak));
  std::vector<std::thread> niti;
  for (int i = 0; i < kNiti; ++i) {
    niti.emplace_back([&, i] {
      for (int k = 0; k < kOznak; ++k) {
        int j = (k * 7 + i * 31) % kOznak;
        id[i][j] = zbirke[i]->VrniIdOznake(("T" + std::to_string(j)).c_str());
      }
    });
  }
  for (auto &t : niti) t.join();
  std::vector<uint32_t> vsi;
  for (int j = 0; j < kOznak; ++j) {
    for (int i = 1; i < kNiti; ++i) EXPECT_EQ(id[i][j], id[0][j]) << j;
    EXPECT_STREQ(prva.VrniMsd(id[0][j]), Oznaka("T" + std::to_string(j)).c_str());
    vsi.push_back(id[0][j]);
  }
  std::sort(vsi.begin(), vsi.end());
  EXPECT_EQ(std::unique(vsi.begin(), vsi.end()), vsi.end());
  EXPECT_EQ(prva.VrniTabeloOznak()[(kOznak + 1) * 20], 0);
}

}  // namespace
