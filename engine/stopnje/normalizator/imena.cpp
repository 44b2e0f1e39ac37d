/*
 * Maps characters, codes and values to rows of constant name tables, and builds the tags and form
 * indexes that go with a number. Most look-ups return a pointer into a table, or null;
 * PoisciImenaZnaka copies a row out instead. Letters, units, keys and denominators are found by
 * binary search, so they depend on the sort order of their tables, while currencies are scanned
 * from the first row. Nothing here keeps state between calls.
 */
#include "engine/stopnje/normalizator/imena.h"

#include <cstring>
#include <string_view>

#include "base/nizi/pretvorbe.h"
#include "engine/model/jezik/crke.h"
#include "engine/model/locila/locila.h"
#include "lang/interface/msd.h"
#include "platform/ctype16.h"

// Just 1 to 4 are special after the modulo: 102 gives index 2, while 12, 22 and 100 give 4.
size_t IndeksOblike(uint64_t stevilo) {
  switch (stevilo % 100) {
    case 1: return 0;
    case 2: return 2;
    case 3:
    case 4: return 3;
    default: return 4;
  }
}

char SpolLeta(uint64_t leto) { return leto % 100 == 2 ? 'm' : 'z'; }

namespace {

// Fills the tag with hyphens and lays the start over them, so positions it does not reach stay
// '-'. MsdStetja with 'm' gives "Kgm-ib--p" and then hyphens up to the closing 0.
void Predloga(const char *zacetek, char msd[DOLZINA_MSD]) {
  std::memset(msd, '-', DOLZINA_MSD - 1);
  msd[DOLZINA_MSD - 1] = 0;
  for (size_t i = 0; zacetek[i] && i < DOLZINA_MSD - 1; ++i) msd[i] = zacetek[i];
}

char16_t Pomanjsano(char16_t c) { return ZloziZnak(c, nullptr); }

// The code equals the start of the text, case-blind.
bool ZacetekKode(const char16_t *koda, const char16_t *besedilo, size_t n, size_t &dolzina) {
  // The text ends at n or at a 0, whichever comes first; a code that runs past that end fails.
  size_t i = 0;
  for (; koda[i]; ++i)
    if (i >= n || !besedilo[i] || Pomanjsano(koda[i]) != Pomanjsano(besedilo[i])) return false;
  // Set on success alone, so callers must not read it after false.
  dolzina = i;
  return true;
}

}  // namespace

void MsdStetja(char spol, char msd[DOLZINA_MSD]) {
  const char z[] = {'K', 'g', spol, '-', 'i', 'b', '-', '-', 'p', 0};
  Predloga(z, msd);
}

void MsdStevca(char spol, char msd[DOLZINA_MSD]) {
  const char z[] = {'K', 'g', spol, 'e', 'i', 'b', '-', '-', '-', '-', 'm', 'r', 0};
  Predloga(z, msd);
}

void MsdUre(char crka3, uint64_t vrednost, char msd[DOLZINA_MSD]) {
  // The value matters for 'b' and 'c' alone: 'b' with 1 gives "Kgzeob", 'c' with 5 gives "Kvzedb".
  const char vrsta = vrednost == 1 ? 'g' : 'v';
  if (crka3 == 'b' || crka3 == 'c') {
    const char z[] = {'K', vrsta, 'z', 'e', crka3 == 'b' ? 'o' : 'd', 'b', 0};
    Predloga(z, msd);
  } else {
    Predloga("Kgzmrb", msd);
  }
}

const T_ORAIMENA *PoisciImeCrke(char16_t c) {
  // The table holds lower-case letters, so the search key has to be folded first.
  c = Pomanjsano(c);
  size_t od = 0, do_ = STEVILO_IMEN_CRK;
  while (od < do_) {
    size_t s = (od + do_) / 2;
    if (ImenaCrk[s].crka == c) return &ImenaCrk[s].imena;
    if (ImenaCrk[s].crka < c)
      od = s + 1;
    else
      do_ = s;
  }
  return nullptr;
}

bool PoisciImenaZnaka(char16_t c, T_ORAIMENA &vrstica) {
  // Punctuation is tried before digits and letters; a class outside the range checked below falls
  // through to them.
  int32_t razred = VrniKodoLocila(&c, 1);
  if (razred > 0 && razred < STEVILO_RAZREDOV_LOCIL) {
    const T_IMELOCILA &l = ImenaLocil[razred];
    for (size_t k = 0; k < STEVILO_OBLIK; ++k) vrstica.oblike[k] = l.oblike[k];
    vrstica.spol = l.spol;
    return true;
  }
  if (JeStevka(c)) {
    vrstica = ImenaStevk[c - u'0'];
    return true;
  }
  if (const T_ORAIMENA *ime = PoisciImeCrke(c)) {
    vrstica = *ime;
    return true;
  }
  // The row is filled on failure too, so the caller has a name either way.
  vrstica = ImeZnaka;
  return false;
}

const T_ORAVALUTA *PoisciValuto(const char16_t *besedilo, size_t n) {
  size_t d;
  for (const T_ORAVALUTA &v : TabelaValut)
    if (ZacetekKode(v.koda, besedilo, n, d) && (d == n || !besedilo[d])) return &v;
  return nullptr;
}

const T_ORAVALUTA *PoisciValutoNaZacetku(const char16_t *besedilo, size_t n) {
  size_t d;
  // Table order decides when several codes fit, not the longest match.
  for (const T_ORAVALUTA &v : TabelaValut)
    if (ZacetekKode(v.koda, besedilo, n, d)) return &v;
  return nullptr;
}

const T_ORAVALUTA *PoisciEnoto(const char16_t *besedilo, size_t n) {
  // Unlike in the currency look-ups, a 0 before n does not end the text, so n must be the exact
  // length.
  const std::u16string_view b(besedilo, n);
  size_t od = 0, do_ = STEVILO_ENOT;
  while (od < do_) {
    const size_t s = (od + do_) / 2;
    const std::u16string_view k(TabelaEnot[s].koda);
    if (k == b) return &TabelaEnot[s];
    if (k < b)
      od = s + 1;
    else
      do_ = s;
  }
  return nullptr;
}

const T_ORATIPKA *PoisciTipko(const char16_t *besedilo, size_t n) {
  // The views compare by code unit, so case counts and the table must be sorted in that same
  // order.
  const std::u16string_view b(besedilo, n);
  size_t od = 0, do_ = STEVILO_TIPK;
  while (od < do_) {
    const size_t s = (od + do_) / 2;
    const std::u16string_view k(TabelaTipk[s].koda);
    if (k == b) return &TabelaTipk[s];
    if (k < b)
      od = s + 1;
    else
      do_ = s;
  }
  return nullptr;
}

const T_ORAIMENOVALEC *PoisciImenovalec(uint64_t vrednost) {
  size_t od = 0, do_ = STEVILO_IMENOVALCEV;
  while (od < do_) {
    size_t s = (od + do_) / 2;
    if (TabelaImenovalcev[s].vrednost == vrednost) return &TabelaImenovalcev[s];
    if (TabelaImenovalcev[s].vrednost < vrednost)
      od = s + 1;
    else
      do_ = s;
  }
  return nullptr;
}

bool JeLatinicnaCrka(char16_t c) {
  // Both ends of a range are included. The gaps matter: 0x00D7 and 0x00F7, the multiplication and
  // division signs, sit between letters.
  static constexpr char16_t OBMOCJA[][2] = {
      {0x0041, 0x005A}, {0x0061, 0x007A}, {0x00AA, 0x00AA}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6},
      {0x00D8, 0x00F6}, {0x00F8, 0x0241}, {0x0250, 0x02B8}, {0x02E0, 0x02E4}, {0x1D00, 0x1D25},
      {0x1D2C, 0x1D5C}, {0x1D62, 0x1D65}, {0x1D6B, 0x1D77}, {0x1D79, 0x1DBF}, {0x1E00, 0x1E9B},
      {0x1EA0, 0x1EF9}, {0x2071, 0x2071}, {0x207F, 0x207F}, {0x2090, 0x2094}, {0x212A, 0x212B},
      {0xFB00, 0xFB06}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},
  };
  for (const auto &o : OBMOCJA)
    if (c >= o[0] && c <= o[1]) return true;
  return false;
}

bool JeLatinicnaBeseda(const char16_t *besedilo, size_t n) {
  // An empty text passes, and so does one made of combining marks alone.
  for (size_t i = 0; i < n && besedilo[i]; ++i)
    if (!JeLatinicnaCrka(besedilo[i]) && !JeKombiniranoZnamenje(besedilo[i])) return false;
  return true;
}

bool SoVseVelike(const char16_t *besedilo, size_t n) {
  for (size_t i = 0; i < n && besedilo[i]; ++i)
    if (!(CharClasses16(besedilo[i]) & C1_UPPER)) return false;
  return true;
}
