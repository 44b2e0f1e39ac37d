// Random keys, tags, ids and phrases through the collection's own
// operations: they fail cleanly and keep their invariants.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "lang/dictionaries/zbirka0.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Draws a random text from a fixed alphabet, and the test feeds it to the key, tag, phrase and
// ending lookups of one small collection that lives through all rounds. Tags and phrase readings
// added in one round are therefore still there in the next, and the last check counts what has
// piled up.
std::string Nakljucno(std::mt19937 &g, size_t najvec) {
  static const char kZnaki[] = "aeimoszSPGR+/'@V (){}&;*?-0123456789#";
  // Both bounds are inclusive. sizeof counts the closing NUL, so minus 2 is the index of the last
  // real character; a NUL inside the text would cut it short at c_str().
  std::uniform_int_distribution<size_t> dolzina(0, najvec), znak(0, sizeof(kZnaki) - 2);
  std::string s(dolzina(g), ' ');
  for (char &c : s) c = kZnaki[znak(g)];
  return s;
}

TEST(ZbirkaNakljucno, KeysTagsIdsAndPhrases) {
  T_PRAVILOKONCNICE pravila[] = {
      {"a", "a", "Sozei-------------x", nullptr, {"ia"}, 0},
      {"ski", "ski", "Pvomei------------x", nullptr, {}, 0},
      {nullptr, nullptr, nullptr, nullptr, {}, 0},
  };
  JzTestnaZbirka z(TJT_JEZIK_SL, TJT_JEZIK_SL, pravila);
  z.DodajBesedo("miza", "miza", "Sozei");
  z.DodajBesedo("lepa", "lep", "Ppnzei");
  z.DodajBesedo("zelo", "zelo", "Rn");
  z.DodajBesedo("sto", "sto/2+Kag", "Kag");
  std::mt19937 g(29);
  TOznakaBesede o[4];
  TJTInicializirajOznake(o, 4);
  for (int i = 0; i < 4000; ++i) {
    std::string k = Nakljucno(g, i % 100 == 0 ? 5000 : 40);
    // The 7s show whether a failed lookup really writes its outputs: after -1 they must read 0 and
    // 0xFFFFFFFF.
    uint32_t lema = 7, oznaka = 7;
    int32_t r = z.PoisciGeslo(k.c_str(), &lema, &oznaka);
    ASSERT_TRUE(r == 0 || r == -1) << k;
    if (r == -1) {
      EXPECT_EQ(lema, 0u) << k;
      EXPECT_EQ(oznaka, 0xFFFFFFFFu) << k;
    } else {
      EXPECT_NE(lema, 0u) << k;
    }

    uint32_t id = z.VrniIdOznake(k.c_str());
    EXPECT_EQ(std::strlen(z.VrniMsd(id)), 19u) << k;
    EXPECT_EQ(std::strlen(z.VrniMsd(static_cast<uint32_t>(g()))), 19u);

    // Rounds divisible by three ask a phrase that fits a rule: round 3 takes the two words, round
    // 6 the three.
    std::string zveza = i % 3 ? k : (i % 2 ? "lepa miza" : "zelo lepa miza");
    uint32_t ids[3];
    int32_t n = z.VrniLemeZveze(zveza.c_str(), ids, 3, nullptr, nullptr, nullptr, 0);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 3);

    int32_t u = z.UganiPoKoncnici(k.c_str(), o, 4);
    ASSERT_GE(u, 0);
    ASSERT_LE(u, 2);
    char lemaBesedila[32];
    for (int32_t j = 0; j < u; ++j) {
      EXPECT_EQ(z.VrniLemo(o[j].idLeme, lemaBesedila, sizeof(lemaBesedila), k.c_str(), -1), 0);
      EXPECT_LT(std::strlen(lemaBesedila), sizeof(lemaBesedila));
    }
  }
  // The two fixed phrases come back over a thousand times, so repeats must reuse their records.
  EXPECT_LE(z.VrniSteviloPosebnih(), 2);
}

}  // namespace
