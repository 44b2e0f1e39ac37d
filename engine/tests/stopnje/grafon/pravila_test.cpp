#include "engine/stopnje/grafon/pravila.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/tests/stopnje/grafon/pomoc.h"
#include "engine/tests/stopnje/izgovorjava/pomoc.h"

namespace {

using grafonpomoc::Fonemi;
using izgovorjavapomoc::Simboli;

std::string Vzorec(const T_ORAFONEM (&v)[DOLZINA_VZORCA]) {
  std::string s;
  for (size_t i = 0; i < DOLZINA_VZORCA && v[i]; ++i) {
    if (i) s += ' ';
    if (v[i] == VZOREC_SAMOGLASNIK) {
      s += "vowel";
    } else if (v[i] == VZOREC_ZVENECI_NEZVOCNIK) {
      s += "voiced-obstruent";
    } else if (v[i] == VZOREC_NEZVENECI_NEZVOCNIK) {
      s += "voiceless-obstruent";
    } else {
      const char *ime = VrniImeFonema(v[i]);
      s += ime ? ime : "#" + std::to_string(v[i]);
    }
  }
  return s;
}

}  // namespace

TEST(MedbesednaPravila, TheTableInItsOrder) {
  const char *const zlati[] = {
      "b m b_n",
      "b f b_f",
      "b v b_f",
      "b voiceless-obstruent p",
      "b _ p",
      "b > p",
      "ts voiced-obstruent dz",
      "d l d_l",
      "d n d_n",
      "d voiceless-obstruent t",
      "d _ t",
      "d > t",
      "dZ voiceless-obstruent tS",
      "dZ _ tS",
      "dZ > tS",
      "g voiceless-obstruent k",
      "g _ k",
      "g > k",
      "x voiced-obstruent G",
      "k voiced-obstruent g",
      "m f F",
      "m v F",
      "n k N",
      "n g N",
      "n x N",
      "n f F",
      "n v F",
      "p m p_n",
      "p f p_f",
      "p v p_f",
      "p voiced-obstruent b",
      "s voiced-obstruent z",
      "S voiced-obstruent Z",
      "t l t_l",
      "t n t_n",
      "t voiced-obstruent d",
      "vowel u  / U",
      "v vowel U",
      "v $ U",
      "v _ f",
      "v > f",
      "z voiceless-obstruent s",
      "z _ s",
      "z > s",
      "Z voiceless-obstruent S",
      "Z _ S",
      "Z > S",
  };
  ASSERT_EQ(std::size(zlati), STEVILO_MEDBESEDNIH_PRAVIL);
  for (size_t i = 0; i < STEVILO_MEDBESEDNIH_PRAVIL; ++i) {
    const T_ORAMEDBESEDNOPRAVILO &p = MedbesednaPravila[i];
    std::string s = Vzorec(p.konec) + " " + Vzorec(p.zacetek) + " " + Vzorec(p.novKonec);
    if (p.novZacetek[0]) s += " / " + Vzorec(p.novZacetek);
    EXPECT_EQ(s, zlati[i]) << "rule " << i;
  }
}

// Every rule with a pair of words it is the first to match; the breath-out
// pause never follows a word in a sentence, so only a direct call sees the
// rules for it.
TEST(MedbesednaPravila, EachRuleIsTheFirstForItsPair) {
  const struct {
    const char *beseda, *naslednja, *novaBeseda, *novaNaslednja;
  } primeri[] = {
      {"a b", "m a", "a b_n", "m a"}, {"a b", "f a", "a b_f", "f a"}, {"a b", "v a", "a b_f", "v a"},
      {"a b", "k a", "a p", "k a"},   {"a b", "_", "a p", "_"},       {"a b", ">", "a p", ">"},
      {"a ts", "b a", "a dz", "b a"}, {"a d", "l a", "a d_l", "l a"}, {"a d", "n a", "a d_n", "n a"},
      {"a d", "s a", "a t", "s a"},   {"a d", "_", "a t", "_"},       {"a d", ">", "a t", ">"},
      {"a dZ", "p a", "a tS", "p a"}, {"a dZ", "_", "a tS", "_"},     {"a dZ", ">", "a tS", ">"},
      {"a g", "t a", "a k", "t a"},   {"a g", "_", "a k", "_"},       {"a g", ">", "a k", ">"},
      {"a x", "d a", "a G", "d a"},   {"a k", "z a", "a g", "z a"},   {"a m", "f a", "a F", "f a"},
      {"a m", "v a", "a F", "v a"},   {"a n", "k a", "a N", "k a"},   {"a n", "g a", "a N", "g a"},
      {"a n", "x a", "a N", "x a"},   {"a n", "f a", "a F", "f a"},   {"a n", "v a", "a F", "v a"},
      {"a p", "m a", "a p_n", "m a"}, {"a p", "f a", "a p_f", "f a"}, {"a p", "v a", "a p_f", "v a"},
      {"a p", "g a", "a b", "g a"},   {"a s", "dZ a", "a z", "dZ a"}, {"a S", "Z a", "a Z", "Z a"},
      {"a t", "l a", "a t_l", "l a"}, {"a t", "n a", "a t_n", "n a"}, {"a t", "b a", "a d", "b a"},
      {"t a", "u l", "t a", "U l"},   {"a v", "o k", "a U", "o k"},   {"v", "s O", "U", "s O"},
      {"a v", "_", "a f", "_"},       {"a v", ">", "a f", ">"},       {"a z", "p a", "a s", "p a"},
      {"a z", "_", "a s", "_"},       {"a z", ">", "a s", ">"},       {"a Z", "ts a", "a S", "ts a"},
      {"a Z", "_", "a S", "_"},       {"a Z", ">", "a S", ">"},
  };
  ASSERT_EQ(std::size(primeri), STEVILO_MEDBESEDNIH_PRAVIL);
  for (size_t i = 0; i < std::size(primeri); ++i) {
    RNizF w = Fonemi(primeri[i].beseda), q = Fonemi(primeri[i].naslednja);
    EXPECT_EQ(UporabiMedbesednaPravila(w, q), static_cast<int>(i)) << i;
    EXPECT_EQ(Simboli(w), primeri[i].novaBeseda) << i;
    EXPECT_EQ(Simboli(q), primeri[i].novaNaslednja) << i;
  }
}

TEST(MedbesednaPravila, PairsNoRuleChanges) {
  const struct {
    const char *beseda, *naslednja;
  } primeri[] = {
      // Sonorants voice nothing: v, m, j and r are no obstruents.
      {"a s", "v a"},
      {"a ts", "m a"},
      {"a k", "j a"},
      {"a t", "r a"},
      // Voiced before voiced and voiceless before voiceless stay.
      {"a b", "d a"},
      {"a p", "t a"},
      // A stressed u is no u.
      {"t a", "\"u: l"},
      // A consonant before u.
      {"a k", "u l"},
      // Nothing to look at.
      {"", "_"},
      {"a d", ""},
      {"a d", "|"},
      // An unknown phoneme is none of the classes.
      {"a ?", "p a"},
  };
  for (const auto &p : primeri) {
    RNizF w = Fonemi(p.beseda), q = Fonemi(p.naslednja);
    EXPECT_EQ(UporabiMedbesednaPravila(w, q), -1) << p.beseda << " + " << p.naslednja;
    EXPECT_EQ(Simboli(w), Simboli(Fonemi(p.beseda))) << p.beseda;
    EXPECT_EQ(Simboli(q), Simboli(Fonemi(p.naslednja))) << p.naslednja;
  }
}

TEST(MedbesednaPravila, SyllableBoundariesArePassedOver) {
  const struct {
    const char *beseda, *naslednja, *novaBeseda, *novaNaslednja;
  } primeri[] = {
      // At the next word's start a boundary stays in front.
      {"a d", "| l a", "a d_l", "| l a"},
      {"t \"a:", "| u l", "t \"a:", "| U l"},
      // A stressed vowel ends the word as well as any.
      {"t \"a:", "u | l i", "t \"a:", "U | l i"},
      // After the word's last phoneme a boundary stays at the end...
      {"g r a d |", "_", "g r a t |", "_"},
      // ...and is no phoneme of its own that a rule could change.
      {"a |", "_", "a |", "_"},
      {"a |", "m a", "a |", "m a"},
  };
  for (const auto &p : primeri) {
    RNizF w = Fonemi(p.beseda), q = Fonemi(p.naslednja);
    UporabiMedbesednaPravila(w, q);
    EXPECT_EQ(Simboli(w), p.novaBeseda) << p.beseda << " + " << p.naslednja;
    EXPECT_EQ(Simboli(q), p.novaNaslednja) << p.beseda << " + " << p.naslednja;
  }
}

TEST(MedbesednaPravila, PhonemeClassesComeFromTheClassLetters) {
  const T_ORAFONEM razredi[] = {VZOREC_SAMOGLASNIK,       VZOREC_NAGLASEN_SAMOGLASNIK, VZOREC_SOGLASNIK,
                                VZOREC_ZVENECI_SOGLASNIK, VZOREC_NEZVENECI_SOGLASNIK,  VZOREC_ZVOCNIK,
                                VZOREC_ZVENECI_NEZVOCNIK, VZOREC_NEZVENECI_NEZVOCNIK};
  // Per phoneme, whether it matches each class above, in that order.
  const struct {
    const char *fonem;
    const char *ujemanja;
  } primeri[] = {
      {"a", "10000000"}, {"\"a:", "11000000"}, {"\"E", "11000000"}, {"U", "10000000"},
      {"b", "00110010"}, {"p", "00101001"},    {"dz", "00110010"},  {"G", "00110010"},
      {"v", "00110100"}, {"W", "00101100"},    {"j", "00110100"},   {"r", "00110100"},
      {"_", "00000000"}, {">", "00000000"},    {"?", "00000000"},   {"|", "00000000"},
  };
  for (const auto &p : primeri) {
    RNizF f = Fonemi(p.fonem);
    ASSERT_EQ(f.VrniDolzino(), 1u) << p.fonem;
    T_ORAANALIZAFONEMA a = AnalizirajFonem(f[0]);
    EXPECT_EQ(a.koda, f[0]);
    std::string s;
    for (T_ORAFONEM r : razredi) s += UstrezaVzorcu(a, r) ? '1' : '0';
    EXPECT_EQ(s, p.ujemanja) << p.fonem;
    // A phoneme code matches itself and no other.
    EXPECT_TRUE(UstrezaVzorcu(a, f[0])) << p.fonem;
    EXPECT_FALSE(UstrezaVzorcu(a, f[0] == 1 ? 2 : 1)) << p.fonem;
  }
  // Codes without class letters, negative ones included, have no flags.
  for (T_ORAFONEM c : {0, 64, 127, 130, -1}) {
    T_ORAANALIZAFONEMA a = AnalizirajFonem(c);
    EXPECT_FALSE(a.samoglasnik || a.naglasenSamoglasnik || a.soglasnik || a.zveneci || a.nezveneciSoglasnik ||
                 a.zvocnik || a.nezvocnik)
        << c;
  }
}
