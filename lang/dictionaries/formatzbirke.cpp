/*
 * Turns a word form into trie symbols and works out where a collection file's sections end. One
 * call codes one spelling: the pass number is split into one choice per ambiguous letter, so a
 * caller starts at pass 0 and counts up to the product it gets back. No state is kept between
 * calls; results go into the caller's buffers.
 */
#include "lang/dictionaries/formatzbirke.h"

#include <cstring>

namespace {

constexpr uint8_t kPresledek = 32;

// The symbols of a letter.
uint8_t Crka(char c) { return static_cast<uint8_t>((c | 0x20) - 'a' + 2); }

// The symbols of an entity-coded text that the variants spell out in full.
constexpr uint8_t kCacute[] = {kPresledek, 4, 2, 4, 22, 21, 6, kPresledek};  // "&cacute;"
constexpr uint8_t kCcedil[] = {kPresledek, 4, 4, 6, 5, 10, 13, kPresledek};  // "&ccedil;"
constexpr uint8_t kEuml[] = {kPresledek, 6, 22, 14, 13, kPresledek};         // "&euml;"

// "&ccaron;" and the like, with either case of the letter: the letter, else 0.
char Karon(const char *b, size_t ostane) {
  if (ostane < 8 || std::memcmp(b + 2, "caron;", 6) != 0) return 0;
  char c = static_cast<char>(b[1] | 0x20);
  return c == 'c' || c == 's' || c == 'z' ? c : 0;
}

}  // namespace

int32_t KodirajBesedo(const char *beseda, size_t dolzina, uint32_t prehod, bool karoni, bool albanska,
                      uint8_t *simboli, uint32_t *mnozitelj) {
  size_t k = 0;
  uint32_t m = 1;
  bool prevec = false;
  auto dodaj = [&](const uint8_t *s, size_t n) {
    // A sequence goes in whole or not at all. The limit of 199 leaves a place for the closing 0,
    // so `simboli` needs 200 bytes.
    if (k + n > TPZ_NAJVEC_SIMBOLOV) {
      prevec = true;
      return;
    }
    std::memcpy(simboli + k, s, n);
    k += n;
  };
  auto ena = [&](uint8_t s) { dodaj(&s, 1); };
  // The variant of this letter in this pass, from `moznosti` choices.
  auto razlicica = [&](uint32_t moznosti) {
    // Reads `prehod` as a mixed-radix number, first letter lowest. For "cs" with `karoni`, pass 4
    // gives 4 % 3 = 1 (symbol 31), then 4 / 3 % 2 = 1 (symbol 28), and the product ends at 6.
    uint32_t v = (prehod / m) % moznosti;
    m *= moznosti;
    return v;
  };

  const bool izbire = karoni || albanska;
  for (size_t i = 0; i < dolzina && beseda[i] && !prevec; ++i) {
    char c = beseda[i];
    char mala = static_cast<char>(c | 0x20);
    if (c == '&') {
      switch (Karon(beseda + i, dolzina - i)) {
        case 'c':
          ena(31);
          // Seven here and one from the loop's own step skip the entity's eight bytes.
          i += 7;
          continue;
        case 's':
          ena(28);
          i += 7;
          continue;
        case 'z':
          ena(1);
          i += 7;
          continue;
        // "&euml;" in the text thus gives the same symbols as kEuml.
        default: ena(kPresledek); continue;  // the entity's bytes follow one by one
      }
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      if (!izbire || m >= 128) {
        // A pass with no spelling variants left to choose: the letter itself.
        ena(Crka(c));
      } else if (karoni && mala == 'c') {
        switch (razlicica(3)) {
          case 0: ena(Crka(c)); break;
          case 1: ena(31); break;
          default: dodaj(kCacute, sizeof kCacute); break;
        }
      } else if (karoni && (mala == 's' || mala == 'z')) {
        bool karon = razlicica(2) == 1;
        ena(karon ? (mala == 's' ? 28 : 1) : Crka(c));
      } else if (albanska && !karoni && mala == 'c') {
        if (razlicica(2) == 1)
          dodaj(kCcedil, sizeof kCcedil);
        else
          ena(Crka(c));
      } else if (albanska && mala == 'e') {
        if (razlicica(2) == 1)
          dodaj(kEuml, sizeof kEuml);
        else
          ena(Crka(c));
      } else {
        ena(Crka(c));
      }
    } else if (c >= '0' && c <= '9') {
      ena(static_cast<uint8_t>(c - '0' + 33));
    } else if (c == '\'') {
      ena(29);
    } else if (c == '-') {
      // strchr would also match a NUL, but the loop condition has already stopped at one.
      ena(30);
    } else if (std::strchr(" #$(),./;", c)) {
      ena(kPresledek);
    } else {
      return -1;
    }
  }
  // A pass with long variants can fail here while another pass of the same word fits. On -1
  // `mnozitelj` is left unwritten.
  if (prevec) return -1;
  simboli[k] = 0;
  if (mnozitelj) *mnozitelj = m;
  return static_cast<int32_t>(k);
}

void IzracunajKonceRazdelkov(const uint32_t *odmiki, uint64_t velikost, uint64_t *konci) {
  for (int k = 0; k < TPZ_STEVILO_RAZDELKOV; ++k) {
    konci[k] = 0;
    if (!odmiki[k]) continue;
    // The offsets may stand in any order: 188, 500 and 300 in a file of 900 bytes end at 300, 900
    // and 500. Sections with equal offsets get the same end.
    uint64_t konec = velikost;
    for (int j = 0; j < TPZ_STEVILO_RAZDELKOV; ++j)
      if (odmiki[j] > odmiki[k] && odmiki[j] < konec) konec = odmiki[j];
    konci[k] = konec;
  }
}
