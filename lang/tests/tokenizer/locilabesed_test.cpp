// Hyphens, apostrophes, full stops, colons and commas after an open word,
// language by language.
#include "lang/tokenizer/locilabesed.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/codec/znaki.h"

namespace {

using L = T_LOCILOBESEDE;

// The rule for the unit right after the word at the start of the text; the
// word's shape is worked out from its characters.
L Pravilo(int32_t jezik, const std::string &besedilo, size_t dolzinaBesede, size_t dolzinaEnote) {
  // The three flags start true and characters can only clear them, so a word of length zero would
  // leave them all set.
  T_ODPRTABESEDA b{0, true, true, true};
  for (size_t i = 0; i < dolzinaBesede;) {
    const char *c = besedilo.c_str() + i;
    // Only ASCII digits count, and whatever is not a digit passes as a letter, a whole reference
    // included. "10" therefore keeps vseStevke and loses vseCrke, "EU" does the reverse, and a mix
    // such as "a1" loses both.
    bool stevka = *c >= '0' && *c <= '9';
    b.vseStevke = b.vseStevke && stevka;
    b.vseCrke = b.vseCrke && !stevka;
    b.vseVelike = b.vseVelike && JeVelikaCrka(c);
    size_t n = 1;
    // A reference is one character of the word. For "&Scaron;K" the scan stops with n at 8, just
    // past the semicolon, and the next round looks at K. Without this step the small letters of
    // the name would clear vseVelike. The word length bounds the scan when no semicolon comes.
    if (*c == '&')
      while (i + n < dolzinaBesede && c[n - 1] != ';') ++n;
    i += n;
  }
  // The whole text is passed, not just the word, because the answer can depend on what follows the
  // unit: "EU-jevega," joins while "EU-jevegax" does not.
  return LociloVBesedi(jezik, besedilo.c_str(), b, dolzinaBesede, dolzinaEnote);
}

// Neighbouring rows mostly differ in one respect, such as the language, the ending after a hyphen
// or the character after that ending, so a failing row points to the condition that moved.
TEST(WordPunctuation, RulesByLanguage) {
  const int32_t SL = TJT_JEZIK_SL, HR = TJT_JEZIK_HR, DE = TJT_JEZIK_DE, EN = TJT_JEZIK_EN, FR = TJT_JEZIK_FR,
                SQ = TJT_JEZIK_SQ;
  const struct {
    int32_t jezik;
    const char *besedilo;
    // Both lengths are in bytes of the raw text, so the apostrophe in "don&rsquo;t" has length 7
    // and the one in "don't" has length 1.
    size_t beseda, enota;
    L pravilo;
  } primeri[] = {
      {SL, "EU-ja ", 2, 1, L::ZNAK_BESEDE},
      {SL, "EU-jevega,", 2, 1, L::ZNAK_BESEDE},
      {SL, "EU-jevegax", 2, 1, L::NESPREMENJENO},
      {SL, "USB-kabel", 3, 1, L::NESPREMENJENO},
      {SL, "ABC-kabel", 3, 1, L::ZNAK_BESEDE},
      {SL, "&Scaron;K-kabel", 9, 1, L::ZNAK_BESEDE},
      {SL, "NATO-ja\"", 4, 1, L::ZNAK_BESEDE},
      {HR, "NATO-ja\"", 4, 1, L::NESPREMENJENO},
      {HR, "EU-kabel", 2, 1, L::ZNAK_BESEDE},
      {SL, "10-tih ", 2, 1, L::ZNAK_BESEDE},
      {SL, "lepo-tih ", 4, 1, L::NESPREMENJENO},
      {SL, "a-b", 1, 1, L::ZNAK_BESEDE},
      {SL, "&scaron;-b", 8, 1, L::ZNAK_BESEDE},
      {SL, "don't", 3, 1, L::ZNAK_BESEDE},
      {SL, "don&rsquo;t", 3, 7, L::ZNAK_BESEDE},
      {SL, "dons' x", 4, 1, L::NESPREMENJENO},
      {SL, "dons'&hellip;", 4, 1, L::NESPREMENJENO},
      {SL, "rekel: ko je", 5, 1, L::KONEC_POVEDI},
      {SL, "rekel: &bdquo;Da", 5, 1, L::KONEC_POVEDI},
      {SL, "rekel: tako", 5, 1, L::NESPREMENJENO},
      {SL, "rekel:ko ", 5, 1, L::NESPREMENJENO},
      {HR, "rekao: ili ", 5, 1, L::KONEC_POVEDI},
      {DE, "sagte: ko ", 5, 1, L::NESPREMENJENO},
      {DE, "sagte: \"Ja", 5, 1, L::KONEC_POVEDI},
      {EN, "said, \"Yes", 4, 1, L::KONEC_POVEDI},
      {EN, "said: \"Yes", 4, 1, L::NESPREMENJENO},
      {FR, "dit: \"Oui", 3, 1, L::NESPREMENJENO},
      {DE, "A-Z", 1, 1, L::ZNAK_BESEDE},
      {DE, "10-fach", 2, 1, L::ZNAK_BESEDE},
      {DE, "Haus-Tür", 4, 1, L::NESPREMENJENO},
      {EN, "dogs' bone", 4, 1, L::ZNAK_BESEDE},
      {EN, "dog' bone", 3, 1, L::NESPREMENJENO},
      {EN, "dog's", 3, 1, L::ZNAK_BESEDE},
      {EN, "well-known", 4, 1, L::ZNAK_BESEDE},
      {EN, "well--known", 4, 1, L::NESPREMENJENO},
      {FR, "l'homme", 1, 1, L::ZAPRI_Z_ENOTO},
      {SQ, "ish-", 3, 1, L::ZNAK_BESEDE},
      {SQ, "Tiran-&euml; ", 5, 1, L::ZNAK_BESEDE},
      {SQ, "Tiran-&euml;x", 5, 1, L::NESPREMENJENO},
      {SQ, "Tiran-it&quot;", 5, 1, L::ZNAK_BESEDE},
      {SQ, "s'&euml;m&euml;s", 1, 1, L::ZNAK_BESEDE},
      {SQ, "s`ka", 1, 1, L::ZAPRI_Z_ENOTO},
      {SQ, "&Ccedil;'ka", 8, 1, L::ZAPRI_Z_ENOTO},
      {SQ, "bir'a ", 3, 1, L::ZNAK_BESEDE},
      {SQ, "bir'x", 3, 1, L::NESPREMENJENO},
      {SQ, "t'x", 1, 1, L::ZNAK_BESEDE},
      {SQ, "d.m.th", 1, 1, L::CRKA},
      {SL, "d.m", 1, 1, L::NESPREMENJENO},
      {3, "a-b", 1, 1, L::NESPREMENJENO},  // a language without rules
  };
  for (const auto &p : primeri) {
    // The language number belongs in the trace because the same text occurs under two languages
    // with different answers.
    SCOPED_TRACE(std::to_string(p.jezik) + " " + p.besedilo);
    EXPECT_EQ(Pravilo(p.jezik, p.besedilo, p.beseda, p.enota), p.pravilo);
  }
}

}  // namespace
