// The word preparation rules of the English, Albanian and German variants.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lang/parser/razlicice/razlicice.h"
#include "lang/tests/support/razlicicepomoc.h"

namespace {

using R = std::vector<std::vector<std::string>>;

// The cases here check how single preparation steps of the English, Albanian and German parsers
// thin out the readings of a word. Preveri builds a new parser of the wanted variant for each
// case, has IzlociSegment load the words and run one step, and compares the survivors. The three
// lambdas below are those steps: one works on the whole segment at once, the other two are called
// for each word from left to right, so later words see what earlier calls have dropped.
struct Primer {
  T_BESEDESEGMENTA besede;
  R ziva;
};

// Each case over a new parser of kind V, the step run as `korak` says.
template <class V>
void Preveri(const std::vector<Primer> &primeri, const std::function<void(JzAnaliza1 &)> &korak) {
  for (const Primer &p : primeri) {
    // The words themselves label the case, because the tables give no names and a failure would
    // otherwise not show which case it came from.
    std::string opis;
    for (const auto &[b, r] : p.besede) opis += b + " ";
    SCOPED_TRACE(opis);
    JzTestnaZbirka zbirka;
    V a(&zbirka);
    // Only slot 0 is filled, so the rules that ask for "be (v)" can match and the other key lemmas
    // stay zero. The lemma is added after the parser was constructed, hence the table has to be
    // handed over.
    uint32_t kljuci[STEVILO_KLJUCEV_EN] = {zbirka.VrniAliDodajGeslo("be (v)")};
    // The helper also runs for variants without this table of key lemmas. The count tells them
    // apart, so they keep their own pointer.
    if (a.steviloKljucnihLem == STEVILO_KLJUCEV_EN) a.kljucneLeme = kljuci;
    EXPECT_EQ(IzlociSegment(a, zbirka, p.besede, korak), p.ziva);
  }
}

auto Homografi = [](JzAnaliza1 &a) { EXPECT_EQ(a.RazresiHomografe(nullptr, 0), 0); };
// The step must return 0 for each word. A result other than 0 fails the test even when the
// readings come out right.
auto Besede = [](JzAnaliza1 &a) {
  for (int32_t w = 0; w < a.steviloBesed; ++w) EXPECT_EQ(a.ObdelajBesedo(w), 0);
};
// The step is called for the last words too, where fewer than three words remain, so it has to
// cope with the end of the segment.
auto Trojice = [](JzAnaliza1 &a) {
  for (int32_t w = 0; w < a.steviloBesed; ++w) EXPECT_EQ(a.PreveriTrojico(w), 0);
};

// Neighbours, capitals and length decide. The word "to" keeps "Vnek" between two numbers but loses
// it between nouns, and "on" keeps "Pd" before a full stop but not before a word or at the end.
// "He" keeps just the pronoun, while lower-case "he" also keeps "Of". The suffix ":2" marks a
// reading that covers two words, and such a reading of "so" is not dropped.
TEST(BesedeEN, Homographs) {
  Preveri<JzAnalizaEN>(
      {
          {{{"a", {"a+Sx", "a+Oi", "a+Lx"}}}, {{"Lx"}}},
          {{{"is", {"is+Sx", "is+Oi", "is+Gv"}}}, {{"Oi", "Gv"}}},
          {{{"x", {"x+Sn"}}, {"to", {"to+Vnek", "to+Dp"}}, {"y", {"y+Sn"}}}, {{"Sn"}, {"Dp"}, {"Sn"}}},
          {{{"5", {"5+Kx"}}, {"to", {"to+Vnek", "to+Dp"}}, {"7", {"7+Kx"}}},
           {{"Kx"}, {"Vnek", "Dp"}, {"Kx"}}},
          {{{"5", {"5+Kx"}}, {"-", {"-+Vnek", "-+Dp"}}, {"x", {"x+Sn"}}}, {{"Kx"}, {"Dp"}, {"Sn"}}},
          {{{"on", {"on+Pd", "on+Dp"}}, {".", {}}}, {{"Pd", "Dp"}, {}}},
          {{{"on", {"on+Pd", "on+Dp"}}, {"x", {}}}, {{"Dp"}, {}}},
          {{{"on", {"on+Pd", "on+Dp"}}}, {{"Dp"}}},
          {{{"So", {"so+Sm", "so+Rg"}}}, {{"Rg"}}},
          {{{"so", {"so x+Sm:2", "so+Rg"}}, {"x", {}}}, {{"Sm:2", "Rg"}, {}}},
          {{{"He", {"He+Of", "He+Sm", "He+Zo"}}}, {{"Zo"}}},
          {{{"he", {"he+Of", "he+Zo"}}}, {{"Of", "Zo"}}},
          {{{"He's", {"He's+Ps", "He's+Zo"}}}, {{"Zo"}}},
          {{{"in", {"in+So", "in+Dp"}}}, {{"Dp"}}},
      },
      Homografi);
}

// Several cases come in pairs. "going" is narrowed to "Gpi" after the lemma "be (v)" but not after
// "be", as the lemma number is compared. "make" after "and" loses its noun reading only when three
// plain words come before the "and"; with two words, or with a comma as the third, both readings
// stay.
TEST(BesedeEN, NextWordRules) {
  // The two pronoun readings differ only in their second letter, which is what decides that the
  // 'c' one survives before "it" and the 'a' one does not.
  const std::string zp = MsdSCrkami("Za", {{11, 'p'}}), zpc = MsdSCrkami("Zc", {{11, 'p'}});
  Preveri<JzAnalizaEN>(
      {
          {{{"the", {"the+Lx"}}, {"run", {"run+Gp", "run+Sn"}}}, {{"Lx"}, {"Sn"}}},
          {{{"is", {"be (v)+Gvp"}}, {"going", {"going+Gpi", "going+Sn"}}}, {{"Gvp"}, {"Gpi"}}},
          {{{"is", {"be+Gvp"}}, {"going", {"going+Gpi", "going+Sn"}}}, {{"Gvp"}, {"Gpi", "Sn"}}},
          {{{"x", {"x+Pd", "x+Pw", "x+" + zp, "x+" + zpc, "x+Kv---b", "x+Sn"}}, {"it", {"it+Zs"}}},
           {{"Pw", zpc, "Sn"}, {"Zs"}}},
          {{{"in", {"in+Pd", "in+Sn", "in+Dp"}}, {"May", {"May+Sn"}}}, {{"Dp"}, {"Sn"}}},
          {{{"x", {}}, {"y", {}}, {"z", {}}, {"and", {}}, {"make", {"make+Sn", "make+Gp"}}},
           {{}, {}, {}, {}, {"Gp"}}},
          {{{"x", {}}, {"y", {}}, {",", {}}, {"and", {}}, {"make", {"make+Sn", "make+Gp"}}},
           {{}, {}, {}, {}, {"Sn", "Gp"}}},
          {{{"x", {}}, {"y", {}}, {"and", {}}, {"make", {"make+Sn", "make+Gp"}}}, {{}, {}, {}, {"Sn", "Gp"}}},
          {{{"x", {}}, {"y", {}}, {"z", {}}, {"and", {}}, {"made", {"made+Pd", "made+Gp"}}},
           {{}, {}, {}, {}, {"Gp"}}},
      },
      Besede);
}

// The changed word can be the first, the middle or the last of the three. Near misses show that
// exact words count: "run" loses "Rg" between "the" and "for" but not before "at", and "go" is
// narrowed after "want to" but not after "need to".
TEST(BesedeEN, ThreeWordRules) {
  Preveri<JzAnalizaEN>(
      {
          {{{"big", {"big+Pd", "big+Pg", "big+Sn"}}, {"of", {}}, {"x", {}}}, {{"Pg", "Sn"}, {}, {}}},
          {{{"the", {}}, {"run", {"run+Sn", "run+Rg", "run+Pds", "run+Pd"}}, {"for", {}}},
           {{}, {"Sn", "Pds"}, {}}},
          {{{"the", {}}, {"run", {"run+Sn", "run+Rg"}}, {"at", {}}}, {{}, {"Sn", "Rg"}, {}}},
          {{{"have", {}}, {"done", {"done+Gpd", "done+Pd"}}, {"the", {}}}, {{}, {"Gpd"}, {}}},
          {{{"want", {}}, {"to", {}}, {"go", {"go+Gpn", "go+Sn"}}}, {{}, {}, {"Gpn"}}},
          {{{"need", {}}, {"to", {}}, {"go", {"go+Gpn", "go+Sn"}}}, {{}, {}, {"Gpn", "Sn"}}},
      },
      Trojice);
}

// The spelling in the text matters, not just the lemma: lower-case "e" and "i" lose their "Sn"
// reading, while "E" and "I" keep it. The reading with 'l' at position 19 goes in both spellings
// of "e". Letters with diacritics are written as entities, since that is the form the words are
// compared in.
TEST(BesedeSQ, Homographs) {
  const std::string l19 = MsdSCrkami("V", {{19, 'l'}});
  Preveri<JzAnalizaSQ>(
      {
          {{{"e", {"e+" + l19, "e+Sn", "e+Ep"}}}, {{"Ep"}}},
          {{{"E", {"e+" + l19, "e+Sn", "e+Ep"}}}, {{"Sn", "Ep"}}},
          {{{"i", {"i+Sn", "i+Ep"}}}, {{"Ep"}}},
          {{{"I", {"i+Sn", "i+Ep"}}}, {{"Sn", "Ep"}}},
          {{{"im", {"im+Gp", "im+Zs"}}}, {{"Zs"}}},
          {{{"H&euml;n&euml;", {"H&euml;n&euml;+Si", "H&euml;n&euml;+Sn"}}}, {{"Sn"}}},
          {{{"me", {"me+Rc", "me+Dp"}}}, {{"Dp"}}},
      },
      Homografi);
}

// The particle reading "Le" of "zu" survives before a number, an adverb or a time noun, and is
// dropped before another noun or at the end of the segment. "&uuml;ber" loses it even before the
// time noun. For the two-word reading "zu x" the word that counts is the one after both, so the
// number in third place saves it.
TEST(BesedeDE, ParticlesBeforeNumbersAdverbsAndTimeNouns) {
  Preveri<JzAnalizaDE>(
      {
          {{{"zu", {"zu+Le", "zu+Dp"}}, {"5", {"5+Kx"}}}, {{"Le", "Dp"}, {"Kx"}}},
          {{{"zu", {"zu+Le", "zu+Dp"}}, {"Hause", {"Haus+Sn"}}}, {{"Dp"}, {"Sn"}}},
          {{{"zu", {"zu+Le", "zu+Dp"}}, {"sehr", {"sehr+Rr"}}}, {{"Le", "Dp"}, {"Rr"}}},
          {{{"zu", {"zu+Le", "zu+Dp"}}, {"Tag", {"Tag+Soset"}}}, {{"Le", "Dp"}, {"Soset"}}},
          {{{"&uuml;ber", {"&uuml;ber+Le", "&uuml;ber+Dp"}}, {"Tag", {"Tag+Soset"}}}, {{"Dp"}, {"Soset"}}},
          {{{"zu", {"zu x+Le:2", "zu+Dp"}}, {"x", {}}, {"5", {"5+Kx"}}}, {{"Le:2", "Dp"}, {}, {"Kx"}}},
          {{{"zu", {"zu+Le", "zu+Dp"}}}, {{"Dp"}}},
      },
      Besede);
}

// The reading "Gfx" of "gehen" needs support from what follows: "und", a later "Gpu", or a "Gpz"
// with "zu" right before it. In the last case "tun" follows without "zu", so "Gfx" is dropped.
TEST(BesedeDE, Homographs) {
  Preveri<JzAnalizaDE>(
      {
          {{{"das", {"das+Sm", "das+Zs"}}}, {{"Zs"}}},
          {{{"als", {"als+Si", "als+Vp"}}}, {{"Vp"}}},
          {{{"gehen", {"gehen+Gfx", "gehen+Sn"}}, {"x", {"x+Sn"}}}, {{"Sn"}, {"Sn"}}},
          {{{"gehen", {"gehen+Gfx", "gehen+Sn"}}, {"und", {}}}, {{"Gfx", "Sn"}, {}}},
          {{{"gehen", {"gehen+Gfx", "gehen+Sn"}}, {"x", {}}, {"will", {"wollen+Gpu"}}},
           {{"Gfx", "Sn"}, {}, {"Gpu"}}},
          {{{"gehen", {"gehen+Gfx", "gehen+Sn"}}, {"zu", {}}, {"tun", {"tun+Gpz"}}},
           {{"Gfx", "Sn"}, {}, {"Gpz"}}},
          {{{"gehen", {"gehen+Gfx", "gehen+Sn"}}, {"x", {}}, {"tun", {"tun+Gpz"}}}, {{"Sn"}, {}, {"Gpz"}}},
      },
      Homografi);
}

}  // namespace
