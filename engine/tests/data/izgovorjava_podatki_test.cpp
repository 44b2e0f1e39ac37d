// Word pronunciation over the collection file the build makes from Debian's
// open data (Podatki/LRSLSL.TPZ), through the stage base that holds it:
// accented forms, their sources, tags and phonemes of a fixed list of
// words. The test fails when the file is missing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/stopnje/izgovorjava/izgovorjava.h"
#include "engine/stopnje/stopnjazbr.h"
#include "engine/tests/data/podatki.h"
#include "engine/tests/stopnje/izgovorjava/pomoc.h"

namespace {

using izgovorjavapomoc::Simboli;

class IzgovorjavaPodatki : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(podatkipomoc::ZacniKnjiznico());
    zagnana = true;
    ASSERT_EQ(stopnja.Inicializiraj(), 0);
  }
  void TearDown() override {
    stopnja.Sprosti();
    if (zagnana) TJTZakljuci();
  }

  // "accented form source tag phonemes" of a word, as the grapheme-to-phoneme
  // stage makes them: with the collection, else by rule.
  std::string Izgovori(const char *utf8) {
    RNizU t(utf8, std::strlen(utf8), CP_UTF8);
    ROraElBeseda b(t.VrniNiz(), t.VrniDolzino(), BREZ_POLOZAJA);
    if (NaglasiBesedo(b, nullptr, stopnja.VrniZbirko(), t.VrniNiz(), t.VrniDolzino()) < 0)
      NaglasiBesedo(b, nullptr, nullptr, t.VrniNiz(), t.VrniDolzino(), stopnja.VrniZbirko());
    IzgovoriBesedo(b, nullptr, t.VrniNiz(), t.VrniDolzino());
    std::string msd = b.branja[0].msd;
    while (!msd.empty() && msd.back() == '-') msd.pop_back();
    return izgovorjavapomoc::Utf8(b.naglas) + " " + std::to_string(b.virNaglasa) + " " +
           (msd.empty() ? "-" : msd) + " " + Simboli(b.izgovarjava);
  }

  bool zagnana = false;
  ROraStopnjaZbr stopnja{1, 2};
};

}  // namespace

TEST_F(IzgovorjavaPodatki, AFixedListOfWords) {
  // Prefixes split before rests the collection knows, with or without an
  // accent entry; the rest's reading gives its tag, which the letter rules
  // read (the l of a participle, of a noun).
  struct {
    const char *beseda, *izid;
  } primeri[] = {
      {"nedvoje", "ne|dvó|je 3 Kdseib n E | d v \"o: | j E"},
      {"nedal", "ne|dál 3 Gpdr-emt------d n E | d \"a: U"},
      {"nesol", "ne|sól 3 Sozei---e n E | s \"o: l"},
      {"predsednik", "pred|sé|dnik 3 - p r E | ts \"e: | d_n n i k"},
      {"podatki", "pod|át|ki 3 - p O d | \"a: t | k i"},
      {"brezplačen", "brez|plá|čen 3 Pkomein b r E s | p l \"a: | tS @ n"},
      {"nadzor", "nad|zór 3 Sozmr---m n a d | z \"o: r"},
      {"antibiotik", "an|ti|bi|ò|tik 3 - a n | t i | b i | \"O | t i k"},
      {"superračunalnik", "su|pər|ra|ču|nál|nik 3 Somei---e s u | p @ r | r a | tS u | n \"a: l | n i k"},
      {"elektrotehnika", "e|lẹk|tro|te|hní|ka 3 Somer---e E | l e k | t r O | t E | x n \"i: | k a"},
      {"vsestranski", "vsè|strán|ski 3 Pvozed U s \"E | s t r \"a: n | s k i"},
      {"protiutež", "prọ|ti|ú|tež 3 Sozei---e p r o | t i | \"u: | t E Z"},
      {"mikroskop", "mì|kro|skóp 3 Pkomein m \"i | k r O | s k \"o: p"},
      {"polnočni", "pou̯|no|ční 3 Pkommi p O U | n O | tS n \"i:"},
      {"polkrog", "pôu̯|króg 3 Somei---e p \"O: U | k r \"o: g"},
      {"ulica", "ú|li|ca 3 - \"u: | l i | ts a"},
      {"računalnik", "ra|čú|nal|nik 3 - r a | tS \"u: | n a l | n i k"},
      {"nebo", "ne|bó 3 Gpppte--n n E | b \"o:"},
      {"neskop", "ne|skóp 3 Pkomein n E | s k \"o: p"},
      {"needen", "ne|ê|den 1 Kgmeib--s n E | \"E: | d @ n"},
      {"vseeden", "vsè|ê|den 1 Kgmeib--s U s \"E | \"E: | d @ n"},
  };
  for (const auto &p : primeri) EXPECT_EQ(Izgovori(p.beseda), p.izid) << p.beseda;
}
