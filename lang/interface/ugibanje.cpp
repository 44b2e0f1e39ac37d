/*
 * Scores text by looking up its letter trigrams in one bit table per language and giving the
 * percentage found. The three caller forms differ only in how they reach UTF-16; then a
 * lower-cased copy is made, encoded as UTF-8, cut into words and counted by Prestej. A trigram may
 * count for several languages, so the shares need not add up to 100.
 */
#include "lang/interface/ugibanje.h"

#include <cstring>

#include "base/jedro/status.h"
#include "base/nizi/niz.h"
#include "base/nizi/pretvorbe.h"
#include "lang/codec/sgml.h"
#include "lang/interface/internal/trigrami.h"
#include "platform/codepage.h"

namespace {

// Letter class of a byte of UTF-8 text; 0 also stands for the missing
// letters around a word.
constexpr uint8_t RazredCrke(unsigned char b) {
  if (b >= 'a' && b <= 'z') return static_cast<uint8_t>(b - 'a' + 1);
  if (b >= 'A' && b <= 'Z') return static_cast<uint8_t>(b - 'A' + 1);
  // Each byte of a multi-byte letter is a letter of its own here: č is C4 8D and gives classes 36
  // and 37. The result stays below 40, which VTabeli relies on.
  if (b >= 0x80) return static_cast<uint8_t>(32 + (b & 7));
  switch (b) {
    case '\'':
    case '{': return 27;
    case '-':
    case '|': return 28;
    case '}': return 29;
    case '~': return 30;
    case 0x7F: return 31;
    default: return b >= '0' && b <= '9' ? 29 : 0;
  }
}

// One bit per trigram, 40 classes to a position: c takes 5 bytes, b 40 rows of them, a 40 blocks
// of 200. Classes 1, 2, 3 are bit 3 of byte 210, and the highest index is 7999.
bool VTabeli(const std::array<uint8_t, VELIKOST_TABELE_TRIGRAMOV> &tabela, uint8_t a, uint8_t b, uint8_t c) {
  return (tabela[a * 200u + b * 5u + (c >> 3)] >> (c & 7)) & 1;
}

bool JeZnakBesede(const unsigned char *p) { return *p >= 0x41 || *p == '\'' || (*p == '-' && p[1] != '-'); }

void Prestej(const unsigned char *beseda, size_t n, uint64_t stevci[STEVILO_UGIBANIH_JEZIKOV],
             uint64_t &skupaj) {
  // A word of up to three bytes is looked up once, whole, in the second set of tables. Its weight
  // of 5 is what a three-byte word would get from the n + 2 rule. The word must have at least one
  // byte.
  if (n <= 3) {
    uint8_t a = RazredCrke(beseda[0]), b = n > 1 ? RazredCrke(beseda[1]) : 0,
            c = n > 2 ? RazredCrke(beseda[2]) : 0;
    skupaj += 5;
    for (int j = 0; j < STEVILO_UGIBANIH_JEZIKOV; ++j)
      if (VTabeli(kTabeleTrigramov[STEVILO_UGIBANIH_JEZIKOV + j], a, b, c)) stevci[j] += 5;
    return;
  }
  // The n + 2 trigrams of the word with two missing letters on each side.
  skupaj += n + 2;
  uint8_t a = 0, b = 0;
  // "miza" gives six trigrams, with 0 for a missing letter: 00m, 0mi, miz, iza, za0, a00.
  for (size_t i = 0; i < n + 2; ++i) {
    uint8_t c = i < n ? RazredCrke(beseda[i]) : 0;
    for (int j = 0; j < STEVILO_UGIBANIH_JEZIKOV; ++j)
      if (VTabeli(kTabeleTrigramov[j], a, b, c)) ++stevci[j];
    a = b;
    b = c;
  }
}

int32_t UganiIzUTF16(const char16_t *besedilo, size_t n, unsigned char *delezi, _locale_t locale) {
  RNizU kopija(besedilo, n);
  char16_t *p = kopija.VrniNiz();
  // RazredCrke ignores case only for ASCII letters; Č and č would differ in their second byte's
  // class, so folding comes before the encoding.
  for (size_t i = 0; i < kopija.VrniDolzino(); ++i) p[i] = ZloziZnak(p[i], locale);
  RNizA utf8 = PretvoriVUTF8(kopija.VrniNiz(), kopija.VrniDolzino());
  return UganiJezikPoTrigramih(reinterpret_cast<const unsigned char *>(utf8.VrniNiz()), delezi);
}

}  // namespace

int32_t UganiJezikPoTrigramih(const unsigned char *utf8, unsigned char delezi[STEVILO_UGIBANIH_JEZIKOV]) {
  if (!delezi) return NAPAKA_ARGUMENT;
  std::memset(delezi, 0, STEVILO_UGIBANIH_JEZIKOV);
  if (!utf8) return NAPAKA_ARGUMENT;
  uint64_t stevci[STEVILO_UGIBANIH_JEZIKOV] = {}, skupaj = 0;
  const unsigned char *p = utf8;
  while (*p) {
    // A word starts only at a byte of 0x41 or more, so an apostrophe or hyphen can continue one
    // but not open it. This also gives Prestej at least one byte and moves p forward on each pass.
    if (*p < 0x41) {
      ++p;
      continue;
    }
    const unsigned char *zacetek = p;
    while (*p && JeZnakBesede(p)) ++p;
    Prestej(zacetek, static_cast<size_t>(p - zacetek), stevci, skupaj);
  }
  // Text without words leaves all counts at 0, and the divisor 1 then gives shares of 0.
  if (skupaj == 0) skupaj = 1;
  for (int j = 0; j < STEVILO_UGIBANIH_JEZIKOV; ++j)
    delezi[j] = static_cast<unsigned char>(stevci[j] * 100 / skupaj);
  return 0;
}

int32_t TJTUganiJezik(const char16_t *besedilo, size_t dolzina,
                      unsigned char delezi[STEVILO_UGIBANIH_JEZIKOV], _locale_t locale) {
  if (!delezi) return NAPAKA_ARGUMENT;
  std::memset(delezi, 0, STEVILO_UGIBANIH_JEZIKOV);
  if (!besedilo) return dolzina ? NAPAKA_ARGUMENT : 0;
  return UganiIzUTF16(besedilo, dolzina, delezi, locale);
}

int32_t TJTUganiJezikA(const char *besedilo, size_t dolzina, unsigned char delezi[STEVILO_UGIBANIH_JEZIKOV],
                       _locale_t locale) {
  if (!delezi) return NAPAKA_ARGUMENT;
  std::memset(delezi, 0, STEVILO_UGIBANIH_JEZIKOV);
  if (!besedilo) return dolzina ? NAPAKA_ARGUMENT : 0;
  RNizU siroko(besedilo, dolzina, CP_ACP);
  // The converted length is passed on, since a count of bytes need not match the count of units.
  return UganiIzUTF16(siroko.VrniNiz(), siroko.VrniDolzino(), delezi, locale);
}

int32_t TJTUganiJezikSgml(const char *besedilo, size_t dolzina,
                          unsigned char delezi[STEVILO_UGIBANIH_JEZIKOV], _locale_t locale) {
  if (!delezi) return NAPAKA_ARGUMENT;
  std::memset(delezi, 0, STEVILO_UGIBANIH_JEZIKOV);
  if (!besedilo) return dolzina ? NAPAKA_ARGUMENT : 0;
  // Decoding comes first, or the letters of an entity's name would be scored as a word.
  RNizU siroko = SgmlVNizU(besedilo, dolzina);
  return UganiIzUTF16(siroko.VrniNiz(), siroko.VrniDolzino(), delezi, locale);
}
