/*
 * Builds, copies and normalises the elements that own more than plain fields: byte blocks,
 * normalised text, words and sampled sound. Constructors pass the position to ROraElement and then
 * fill their own tables. Copies go through KopirajTabelo or Kopiraj, and derived classes leave the
 * shared part to their base. Normalised text reaches its member through Normaliziraj, whether it
 * comes from raw characters or from another text element.
 */
#include "engine/model/elementi/elementi.h"

#include "platform/normalize.h"

int32_t ROraElement::Izpisi(RTokPodatkov &) const { return 0; }

// Writes start and end as two 32-bit values, 8 bytes in all, which PreberiPolozaj reads back in
// the same order. Overrides call this first, so the position leads their binary form. A stream
// already in error is left untouched.
int32_t ROraElement::Zapisi(RTokPodatkov &tok) const {
  if (tok.VrniStanje() < 0) return tok.VrniStanje();
  uint32_t polji[2] = {static_cast<uint32_t>(polozaj.zacetek), static_cast<uint32_t>(polozaj.konec)};
  for (uint32_t p : polji)
    if (tok.Pisi(&p, sizeof p) != sizeof p) break;
  return tok.VrniStanje();
}

ROraElBinBlok::ROraElBinBlok(const void *podatki, size_t velikost, const T_ORAPOLOZAJ &polozaj)
    : ROraElement(polozaj) {
  // An empty block skips the write, so a null pointer is fine when the size is 0.
  if (velikost && this->podatki.Pisi(podatki, velikost) != velikost) SproziIzjemo(IZJEMA_POMNILNIK);
}

ROraElBinBlok::ROraElBinBlok(const ROraElBinBlok &drugi) : ROraElement(drugi) {
  podatki.Kopiraj(drugi.podatki);
  // Running out of memory has to surface here, as a constructor has no result to report it with.
  if (podatki.VrniStanje() == NAPAKA_POMNILNIK) SproziIzjemo(IZJEMA_POMNILNIK);
}

ROraElBesediloNorm::ROraElBesediloNorm(const char16_t *besedilo, size_t dolzina, const T_ORAPOLOZAJ &polozaj)
    : ROraElBesedilo(polozaj) {
  Normaliziraj(besedilo, dolzina);
}

ROraElBesediloNorm::ROraElBesediloNorm(const ROraElBesedilo &drugo) : ROraElBesedilo(drugo.polozaj) {
  Normaliziraj(drugo.besedilo.VrniNiz(), drugo.besedilo.VrniDolzino());
}

void ROraElBesediloNorm::Normaliziraj(const char16_t *besedilo, size_t dolzina) {
  size_t m = DolzinaDo(besedilo, dolzina);
  if (m == 0) {
    this->besedilo.Pocisti();
    return;
  }
  // The limit also keeps m + 1 below within an int.
  if (m >= 0x7FFFFFFF) {  // beyond what the normaliser takes: kept as it is
    this->besedilo.Nastavi(besedilo, m);
    return;
  }
  // Composition into length + 1 units; text that needs more is kept as given.
  RNizU norm;
  // For example, "c" followed by U+030C has m = 2: there is room for 3 units, one composed unit
  // comes back, and the length is set to 1.
  char16_t *p = norm.Pripravi(m + 1);
  int r = NormalizeString(NormalizationC, besedilo, static_cast<int>(m), p, static_cast<int>(m + 1));
  // Malformed UTF-16 also ends here, so a failed call costs the composition but not the text.
  if (r <= 0) {
    this->besedilo.Nastavi(besedilo, m);
    return;
  }
  norm.NastaviDolzino(static_cast<size_t>(r));
  this->besedilo = std::move(norm);
}

// A new word starts with one entry in branja; only the copy constructor skips this, because it
// takes over the other word's entries.
ROraElBeseda::ROraElBeseda(const T_ORAPOLOZAJ &polozaj) : ROraElBesediloNorm(polozaj) { branja.Dodaj(); }

ROraElBeseda::ROraElBeseda(const char16_t *besedilo, size_t dolzina, const T_ORAPOLOZAJ &polozaj)
    : ROraElBesediloNorm(besedilo, dolzina, polozaj) {
  branja.Dodaj();
}

ROraElBeseda::ROraElBeseda(const ROraElBeseda &druga)
    : ROraElBesediloNorm(druga),
      naglas(druga.naglas),
      izgovarjava(druga.izgovarjava),
      virNaglasa(druga.virNaglasa),
      virIzgovarjave(druga.virIzgovarjave),
      okrajsava(druga.okrajsava) {
  KopirajTabelo(branja, druga.branja);
}

ROraElBeseda &ROraElBeseda::operator=(const ROraElBeseda &druga) {
  // Returning early keeps branja from being copied onto itself.
  if (this == &druga) return *this;
  ROraElBesediloNorm::operator=(druga);
  KopirajTabelo(branja, druga.branja);
  naglas = druga.naglas;
  izgovarjava = druga.izgovarjava;
  virNaglasa = druga.virNaglasa;
  virIzgovarjave = druga.virIzgovarjave;
  okrajsava = druga.okrajsava;
  return *this;
}

ROraElZvokFonemaDi::T_POLOVICA::T_POLOVICA(const T_POLOVICA &druga) : perioda(druga.perioda) {
  KopirajTabelo(vzorci, druga.vzorci);
  KopirajTabelo(oznake, druga.oznake);
}

ROraElZvokFonemaDi::T_POLOVICA &ROraElZvokFonemaDi::T_POLOVICA::operator=(const T_POLOVICA &druga) {
  perioda = druga.perioda;
  KopirajTabelo(vzorci, druga.vzorci);
  KopirajTabelo(oznake, druga.oznake);
  return *this;
}

ROraElZvokFonemaDi::ROraElZvokFonemaDi(float perioda1, const uint64_t *oznake1, size_t n1,
                                       const T_ORAVZOREC16M *vzorci1, size_t m1, float perioda2,
                                       const uint64_t *oznake2, size_t n2, const T_ORAVZOREC16M *vzorci2,
                                       size_t m2, const T_ORAPOLOZAJ &polozaj)
    : ROraElement(polozaj) {
  // Arguments ending in 1 fill the left half and those ending in 2 the right; each half keeps its
  // own period and marks.
  leva.perioda = perioda1;
  DodajVTabelo(leva.oznake, oznake1, n1);
  DodajVTabelo(leva.vzorci, vzorci1, m1);
  desna.perioda = perioda2;
  DodajVTabelo(desna.oznake, oznake2, n2);
  DodajVTabelo(desna.vzorci, vzorci2, m2);
}

ROraElZvocniZapis::ROraElZvocniZapis(const T_ORAVZOREC16M *vzorci, size_t n, const T_ORAPOLOZAJ &polozaj)
    : ROraElement(polozaj) {
  DodajVTabelo(this->vzorci, vzorci, n);
}

ROraElZvocniZapis::ROraElZvocniZapis(const ROraElZvocniZapis &drugi) : ROraElement(drugi) {
  KopirajTabelo(vzorci, drugi.vzorci);
}

ROraElZvokFonema::ROraElZvokFonema(float perioda, const uint64_t *oznake, size_t n,
                                   const T_ORAVZOREC16M *vzorci, size_t stevilo, const T_ORAPOLOZAJ &polozaj)
    : ROraElZvocniZapis(vzorci, stevilo, polozaj), perioda(perioda) {
  // n counts the marks and stevilo the samples, which the base has already stored.
  DodajVTabelo(this->oznake, oznake, n);
}

ROraElZvokFonema::ROraElZvokFonema(const ROraElZvokFonema &drugi)
    : ROraElZvocniZapis(drugi), perioda(drugi.perioda) {
  // The base has copied the samples, so only the marks are left.
  KopirajTabelo(oznake, drugi.oznake);
}
