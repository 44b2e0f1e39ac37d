#include "engine/stopnje/izgovorjava/pretvorba.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/interface/status.h"
#include "engine/tests/stopnje/izgovorjava/pomoc.h"

namespace {

using izgovorjavapomoc::Simboli;
using izgovorjavapomoc::Utf8;

struct T_PRIMER {
  std::u16string naglas;
  std::string fonemi;
  const char *msd = nullptr;
  bool izpeljana = false;
  int32_t izid = 0;
};

void Preveri(const T_PRIMER &p) {
  RNizF f;
  EXPECT_EQ(PretvoriVFoneme(f, p.naglas.data(), p.naglas.size(), p.izpeljana, p.msd), p.izid)
      << Utf8(p.naglas);
  EXPECT_EQ(Simboli(f), p.fonemi) << Utf8(p.naglas);
}

}  // namespace

TEST(PretvoriVFoneme, LettersAndTheirContexts) {
  const T_PRIMER primeri[] = {
      // Endings after a consonant, across a syllable mark.
      {u"kó|nec", "k \"o: | n @ ts"},
      {u"vo|lek", "v O | l @ k"},
      // The context compares base letters: the l after ó.
      {u"vólk", "v \"o: U k"},
      {u"VÓLK", "v \"o: U k"},
      // Marks stay between the syllables; contexts and letters look past
      // them, and letters joined across a mark put the boundary first.
      {u"pred|sed|nik", "p r E | ts E d_n | n i k"},
      {u"ob|ta", "O p | t a"},
      {u"pol|je", "p O | l' E"},
      {u"kralj", "k r a l'"},
      {u"ljub", "l' u b"},
      // Voiced and voiceless obstruents.
      {u"kdo", "g d O"},
      {u"sbor", "z b O r"},
      {u"už|ga", "u Z | g a"},
      {u"laž|ka", "l a S | k a"},
      // Voiced obstruents before one that a voiceless one devoices.
      {u"sdbc", "s t p ts"},
      {u"bdk", "p t k"},
      {u"gdk", "k t k"},
      {u"zbk", "s p k"},
      {u"žbk", "S p k"},
      {u"šbk", "S p k"},
      {u"sbk", "s p k"},
      // An accented letter and a consonant before, a sonorant and a consonant after.
      {u"ótemk", "\"o: t @ m k"},
      {u"otemk", "O t E m k"},
      // v and u by their neighbours.
      {u"av|to", "a U | t O"},
      {u"ava", "a v a"},
      {u"vlak", "U l a k"},
      {u"vsak", "U s a k"},
      {u"vrt", "v @ r t"},
      {u"krv|nik", "k @ r U | n i k"},
      {u"krv", "k @ r U"},
      {u"stvar", "s t v a r"},
      // Syllabic r between consonants and at the start.
      {u"rjav", "@ r j a U"},
      // Units with their combining marks, and the letters of other languages.
      {u"pə\u0300s", "p \"@ s"},
      {u"h\u0300", "x \"@"},
      {u"u\u032F", "U"},
      {u"tsch|quex", "tS | k U E k s"},
      // White space parts words; its runs and the ends give no more pauses.
      {u"  z  o|me  ", "z _ O | m E"},
      // A leading '.' and whatever follows a ',' are not pronounced.
      {u".ab,cd", "a b"},
      {u"", ""},
  };
  for (const auto &p : primeri) Preveri(p);
}

TEST(PretvoriVFoneme, RulesThatAskForTheTag) {
  const T_PRIMER primeri[] = {
      // The l-participle: a tag that agrees, the empty tag, a tag that does not.
      {u"dal", "d a U", "Gpdr-emt------d----"},
      {u"dal", "d a U", nullptr},
      {u"dal", "d a l", "Somei"},
      {u"pul", "p U", "Ggdr-emt"},
      {u"púl", "p \"u:", "Ggdr-emt"},
      {u"púl", "p \"u: l", "Somei"},
      // The schwa of -em in numerals only.
      {u"sé|dem", "s \"e: | d @ m", "Kbg"},
      {u"ka|te|rem", "k a | t E | r E m", "Zz-mem"},
      // Derived adjectives try their own rules first.
      {u"mal", "m a U", "Ppnmein", true},
      {u"mal", "m a l", "Ppnmein", false},
      {u"mal", "m a l", "Ppnzein", true},
      {u"mùl", "m \"u:", "Ppnmetn", true},
  };
  for (const auto &p : primeri) Preveri(p);
}

TEST(PretvoriVFoneme, LettersWithoutARuleAreLeftOut) {
  const T_PRIMER primeri[] = {
      {u"jabølko", "j a b l k O", nullptr, false, ORA_S_DELNO},
      {u"\u00F8", "", nullptr, false, ORA_S_DELNO},
      // A lone mark and unpaired surrogates are units of their own.
      {u"\u0301a", "a", nullptr, false, ORA_S_DELNO},
      {u"a\xD800"
       u"b\xDC00",
       "a b", nullptr, false, ORA_S_DELNO},
      {u"a\U0001D400b", "a b", nullptr, false, ORA_S_DELNO},
  };
  for (const auto &p : primeri) Preveri(p);
}

TEST(PretvoriVFoneme, LongFormsAndTheCount) {
  // Past the records kept on the stack.
  std::u16string dolga;
  std::string pricakovano;
  for (int i = 0; i < 300; ++i) {
    dolga += u"ta";
    pricakovano += i ? " t a" : "t a";
  }
  Preveri({dolga, pricakovano});
  RNizF f;
  EXPECT_EQ(PretvoriVFoneme(f, u"abcd", 2, false, nullptr), 0);
  EXPECT_EQ(Simboli(f), "a b");
  EXPECT_EQ(PretvoriVFoneme(f, nullptr, 5, false, nullptr), 0);
  EXPECT_EQ(f.VrniDolzino(), 0u);
}
