// The speaker's text input: where blocks end, how UTF-8 is read, and blocks
// that cover the whole text with positions of the whole text.
#include "tools/govori/bralnik.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "testsupport/temp_folder.h"

TEST(KonecBloka, PrefersParagraphThenSentenceThenLineThenSpace) {
  struct {
    const char *besedilo;
    size_t najvec;
    size_t konec;
  } primeri[] = {
      {"kratko", 10, 6},                        // all of it fits
      {"Ena. Dve\n\nTri. Stiri pet", 20, 10},   // after the empty line
      {"Ena.\n \nDve. Tri stiri", 20, 7},       // an empty line may hold blanks
      {"Ena dve. Tri\nstiri pet sest", 20, 9},  // a sentence end before a line end
      {"Ena dve Tri\nstiri pet sest", 20, 12},  // a line end before white space
      {"Ena? Dve! Tri stiri pet", 20, 10},
      {"Od 5. maja dalje in dalje", 20, 20},  // a number's full stop ends no sentence
      {"Ena dve tri stiri pet", 20, 18},      // the last white space
      {"aaaaaaaaaaaaaaaaaaaaaaaa", 20, 20},   // nothing: at the limit
      {"aaaaaaaaaaaaaaaaaaa\xC4\x8D"
       "aaaa",
       20, 19},  // never inside a character
      {"Ena\xE2\x80\xA9"
       "dve. tri stiri pet",
       20, 6},                                        // U+2029
      {"Ena dve\xE2\x80\xA6 tri stiri pet", 20, 11},  // an ellipsis ends a sentence
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    EXPECT_EQ(KonecBloka(p.besedilo, std::strlen(p.besedilo), p.najvec), p.konec);
  }
}

TEST(BesediloIzUtf8, BadBytesAndControlCharactersAreReplacedAndTold) {
  int tezave = 0;
  EXPECT_EQ(BesediloIzUtf8("\xC5\xBE"
                           "ab\xF0\x9F\x98\x80",
                           8, &tezave),
            u"\u017Eab\U0001F600");
  EXPECT_EQ(tezave, 0);
  EXPECT_EQ(BesediloIzUtf8("a\xFF"
                           "b",
                           3, &tezave),
            u"a\uFFFDb");
  EXPECT_EQ(tezave, TEZAVA_NEVELJAVNO);
  tezave = 0;
  // Nothing after a NUL is lost.
  EXPECT_EQ(BesediloIzUtf8("a\0b\x12"
                           "c\x13"
                           "d",
                           7, &tezave),
            u"a b c d");
  EXPECT_EQ(tezave, TEZAVA_NADZORNI);
}

namespace {

// A text of `n` bytes of sentences and paragraphs.
std::string Besedilo(size_t n) {
  std::string s;
  for (int i = 0; s.size() < n; ++i) {
    s += "Poved " + std::to_string(i) +
         " je tu, \xC5\xA1"
         "e malo.";
    s += i % 7 == 6 ? "\n\n" : " ";
  }
  s.resize(n);
  return s;
}

std::vector<T_BLOKBESEDILA> Bloki(RBralnikBesedila &b) {
  std::vector<T_BLOKBESEDILA> bloki;
  T_BLOKBESEDILA blok;
  while (b.Naslednji(blok)) bloki.push_back(blok);
  return bloki;
}

}  // namespace

TEST(BralnikBesedila, BlocksCoverTheTextWithItsOwnPositions) {
  oratel_test::TempFolder mapa;
  const std::string utf8 = "\xEF\xBB\xBF" + Besedilo(150000);
  std::ofstream(mapa / "t.txt", std::ios::binary) << utf8;
  RBralnikBesedila b;
  std::string napaka;
  ASSERT_TRUE(b.OdpriDatoteko(mapa / "t.txt", &napaka)) << napaka;
  EXPECT_EQ(b.VrniVelikost(), utf8.size());
  auto bloki = Bloki(b);
  // A short first block, then full ones.
  ASSERT_EQ(bloki.size(), 4u);
  EXPECT_LE(bloki[0].bajtov, NAJVEC_BAJTOV_PRVEGA_BLOKA);
  EXPECT_GT(bloki[1].bajtov, NAJVEC_BAJTOV_BLOKA - 1000);
  std::u16string skupaj;
  uint64_t bajtov = 0;
  for (const auto &blok : bloki) {
    EXPECT_LE(blok.bajtov, NAJVEC_BAJTOV_BLOKA);
    EXPECT_EQ(blok.zacetek, skupaj.size());
    EXPECT_EQ(blok.bajtovPred, bajtov);
    skupaj += blok.besedilo;
    bajtov += blok.bajtov;
  }
  EXPECT_EQ(bajtov, utf8.size());
  // The mark is dropped; every block but the last ends a paragraph.
  EXPECT_EQ(skupaj, Utf8ToUtf16(utf8.substr(3)));
  for (size_t i = 0; i + 1 < bloki.size(); ++i)
    EXPECT_EQ(bloki[i].besedilo.substr(bloki[i].besedilo.size() - 2), u"\n\n");
  EXPECT_TRUE(b.Napaka().empty());
}

TEST(BralnikBesedila, EachKindOfTroubleIsToldOnceInAWholeText) {
  std::vector<std::string> povedano;
  RBralnikBesedila b([&](const std::string &s) { povedano.push_back(s); });
  // Bad bytes and NULs in the first block and the last.
  std::string t = Besedilo(140000);
  t[10] = '\xFF';
  t[20] = '\0';
  t[t.size() - 5] = '\xFE';
  t[t.size() - 3] = '\x13';
  b.NastaviBesedilo(t);
  auto bloki = Bloki(b);
  ASSERT_EQ(bloki.size(), 4u);
  ASSERT_EQ(povedano.size(), 2u);
  EXPECT_NE(povedano[0].find("UTF-8"), std::string::npos);
  EXPECT_NE(povedano[1].find("NUL"), std::string::npos);
  EXPECT_EQ(bloki[0].besedilo[10], u'\uFFFD');
  EXPECT_EQ(bloki[0].besedilo[19], u' ');  // past the two bytes of š
}

TEST(BralnikBesedila, AnEmptyTextIsOneEmptyBlockAndAMissingFileIsTold) {
  RBralnikBesedila b;
  b.NastaviBesedilo("");
  auto bloki = Bloki(b);
  ASSERT_EQ(bloki.size(), 1u);
  EXPECT_TRUE(bloki[0].besedilo.empty());

  RBralnikBesedila manjka;
  std::string napaka;
  EXPECT_FALSE(manjka.OdpriDatoteko("/nonexistent/t.txt", &napaka));
  EXPECT_EQ(napaka, "No such file or directory");
  oratel_test::TempFolder mapa;
  EXPECT_FALSE(manjka.OdpriDatoteko(mapa.Path(), &napaka));
}
