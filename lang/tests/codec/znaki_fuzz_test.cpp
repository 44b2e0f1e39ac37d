// Random library text, each in a buffer of exactly its size (the sanitizer
// build catches a read past it), through the character classes, the case
// changes, the word comparisons and the tag functions.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "lang/codec/izpeljave.h"
#include "lang/codec/msd.h"
#include "lang/codec/priblizno.h"
#include "lang/codec/znaki.h"

namespace {

// The piece count is r() % najvec, so 12 gives 0 to 11 pieces and an empty string is possible;
// najvec must not be zero. Pieces are joined without separators, so "&scaron" followed by ";"
// makes a whole entity, while "&ami" at the end leaves one cut off at the NUL.
std::string NakljucnoBesedilo(std::mt19937 &r, size_t najvec) {
  static const char *const kKosi[] = {
      "&",    ";",  "&scaron", "&Scaron;", "&nbsp", "&#x2C",  "&#x2C0", "&hellip;", "&Aacute;",
      "&ami", "am", "e",       "a",        " ",     ".",      "!",      "-",        "'",
      "+",    "/",  "*",       "1",        "S",     "&THORN", "&Idot;", "\x12",     "\xE8"};
  std::string s;
  for (size_t n = r() % najvec; n > 0; --n) s += kKosi[r() % (sizeof kKosi / sizeof *kKosi)];
  return s;
}

// A heap copy with nothing after its NUL.
std::unique_ptr<char[]> Kopija(const std::string &s) {
  auto p = std::make_unique<char[]>(s.size() + 1);
  s.copy(p.get(), s.size());
  p[s.size()] = 0;
  return p;
}

TEST(TextFuzz, FunctionsStayInTheirText) {
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937 r(2121);
  for (int k = 0; k < 3000; ++k) {
    std::string s = NakljucnoBesedilo(r, 12), e = NakljucnoBesedilo(r, 6);
    auto t = Kopija(s), g = Kopija(e);
    // Half the rounds pass -1 for no limit; the rest pass 0 to s.size(), both ends included.
    ptrdiff_t meja = r() % 2 ? -1 : static_cast<ptrdiff_t>(r() % (s.size() + 1));
    // Starting at every byte, the NUL included, also puts the functions in the middle of entities.
    for (size_t i = 0; i <= s.size(); ++i) {
      int c = RazvrstiZnakSgml(t.get() + i);
      ASSERT_TRUE(c >= 0 && c <= 5);
      JeVelikaCrka(t.get() + i);
      JeMalaCrka(t.get() + i);
      JeNarekovaj(t.get() + i);
      JeZakljucniNarekovaj(t.get() + i);
    }
    // Each of the four counts may reach s.size() at most, hence the bound of four times that.
    size_t n = SteviloCrk(t.get(), meja) + SteviloZacetnaVelikaZVezaji(t.get(), meja) +
               SteviloVelikihCrkStevkAliVezajev(t.get(), meja) +
               SteviloMalihCrkOpuscajevAliVezajev(t.get(), meja);
    ASSERT_LE(n, 4 * s.size());
    ASSERT_LE(DolzinaVelikegaZacetka(t.get(), meja), s.size());
    ASSERT_LE(SteviloStevk(t.get(), meja), s.size());

    // From here t is changed in place and the later checks use the changed text; s keeps the
    // original, which kljuc copies further down.
    PretvoriVMaleCrke(t.get());
    PretvoriVVelikeCrke(t.get(), meja);
    VelikaZacetnica(t.get());
    OdstraniNaglasneZnake(t.get());
    // The buffer has no spare byte, so a change may shorten the text but not lengthen it.
    ASSERT_LE(std::char_traits<char>::length(t.get()), s.size());

    size_t dolzina = 0;
    int q = PrimerjajZacetekPriblizno(t.get(), g.get(), r() % 2, &dolzina);
    ASSERT_TRUE(q >= 0 && q <= 3);
    ASSERT_LE(dolzina, s.size());
    // Explicit lengths need no terminator.
    auto a = std::make_unique<char[]>(s.size() + 1), b = std::make_unique<char[]>(e.size() + 1);
    s.copy(a.get(), s.size());
    e.copy(b.get(), e.size());
    int d = RazdaljaBesed(a.get(), b.get(), r() % 2, static_cast<ptrdiff_t>(s.size()),
                          static_cast<ptrdiff_t>(e.size()));
    ASSERT_TRUE(d >= 0 && d <= 1000);
    ASSERT_EQ(RazdaljaBesed(a.get(), a.get(), false, static_cast<ptrdiff_t>(s.size()),
                            static_cast<ptrdiff_t>(s.size())),
              0);

    ASSERT_EQ(PrimerjajMsd(t.get(), t.get()), 0);
    ASSERT_EQ(UrediMsd(t.get(), t.get()), 0);
    // Swapping the arguments must exactly negate the result, not merely flip its sign.
    ASSERT_EQ(UrediMsd(t.get(), g.get()), -UrediMsd(g.get(), t.get()));
    char sl[DOLZINA_MSD];
    PretvoriMsdENvSL(t.get(), sl);
    // The output length is fixed at 19 whatever the input, an empty text included.
    ASSERT_EQ(std::char_traits<char>::length(sl), 19u);

    auto kljuc = std::make_unique<char[]>(s.size() + 1);
    s.copy(kljuc.get(), s.size());
    RTabelaIzpeljav koraki;
    char msd[DOLZINA_MSD];
    RazcleniLemoZIzpeljavo(kljuc.get(), s.size(), koraki, msd);
    // Even an empty key yields a step, and no step may end beyond the key.
    ASSERT_GE(koraki.VrniStevilo(), 1u);
    for (const T_TLEME_IZPELJAVA &z : koraki) ASSERT_LE(z.konec, s.size());
    ASSERT_EQ(PrimerjajLemiZIzpeljavo(kljuc.get(), s.size(), kljuc.get(), s.size(), nullptr), 0);
  }
}

}  // namespace
