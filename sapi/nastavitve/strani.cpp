/*
 * Moves reading options between the profile and the state behind two settings pages, and computes
 * the second page's layout. Zacni loads a page's state, user actions alter only that state, and
 * Uporabi writes it back, leaving the modified flag set when a write fails. Items carry their
 * option's number because options whose string does not load are skipped, so an item's position
 * may differ from its option.
 */
#include "sapi/nastavitve/strani.h"

#include "base/viri/viri.h"
#include "sapi/nastavitve/moznosti.h"

namespace {

const T_ORAMOZNOSTBRANJA &MoznostBesednika(size_t k) { return MOZNOSTI_BRANJA[k + 1]; }

// Option k's string: its length and units; 0 when it does not load.
size_t NizMoznosti(HMODULE viri, LANGID jezik, size_t k, const char16_t **besedilo) {
  return VrniNizVira(viri, NIZ_MOZNOSTI_BESEDNIKA + static_cast<UINT>(k), besedilo, jezik);
}

// Gives n when there is no line feed: the whole string is then the name and no description
// follows.
size_t KonecVrstice(const char16_t *besedilo, size_t n) {
  size_t i = 0;
  while (i < n && besedilo[i] != u'\n') ++i;
  return i;
}

}  // namespace

void ROraStranAnalizatorja::Zacni(const COraWinApp &profil) {
  const T_ORAMOZNOSTBRANJA &m = MOZNOSTI_BRANJA[MOZNOST_ANALIZATOR];
  const UINT v = profil.GetProfileInt(ODSEK_MOZNOSTI, m.ime, m.privzeto);
  izbrani_ = v == 0 ? GUMB_POLNA_ANALIZA : v == 1 ? GUMB_PREPROSTA_ANALIZA : 0;
  spremenjena_ = false;
}

void ROraStranAnalizatorja::Klikni(int gumb) {
  if (gumb != GUMB_POLNA_ANALIZA && gumb != GUMB_PREPROSTA_ANALIZA) return;
  izbrani_ = gumb;
  spremenjena_ = true;
}

bool ROraStranAnalizatorja::Uporabi(const COraWinApp &profil) {
  if (izbrani_ != 0 && !profil.WriteProfileInt(ODSEK_MOZNOSTI, MOZNOSTI_BRANJA[MOZNOST_ANALIZATOR].ime,
                                               izbrani_ - GUMB_POLNA_ANALIZA))
    return false;
  spremenjena_ = false;
  return true;
}

void ROraStranBesednika::Zacni(const COraWinApp &profil, HMODULE viri, LANGID jezik) {
  postavke_.OdstraniVse();
  izbrana_ = NI_IZBIRE;
  opis_.Nastavi(u"", 0);
  // Stored before the closing Izberi(0), which loads the first item's string again from these two.
  viri_ = viri;
  jezik_ = jezik;
  spremenjena_ = false;
  for (size_t k = 0; k < STEVILO_MOZNOSTI_BESEDNIKA; ++k) {
    const char16_t *besedilo = nullptr;
    const size_t n = NizMoznosti(viri, jezik, k, &besedilo);
    if (n == 0) continue;
    const T_ORAMOZNOSTBRANJA &m = MoznostBesednika(k);
    T_ORAPOSTAVKABESEDNIKA &p = postavke_.Dodaj();
    p.ime.Nastavi(besedilo, KonecVrstice(besedilo, n));
    p.oznacena = profil.GetProfileInt(ODSEK_MOZNOSTI, m.ime, m.privzeto) != 0;
    p.moznost = k;
  }
  if (postavke_.VrniStevilo() > 0) Izberi(0);
}

void ROraStranBesednika::Izberi(size_t i) {
  opis_.Nastavi(u"", 0);
  if (i >= postavke_.VrniStevilo()) {
    izbrana_ = NI_IZBIRE;
    return;
  }
  izbrana_ = i;
  const char16_t *besedilo = nullptr;
  const size_t n = NizMoznosti(viri_, jezik_, postavke_[i].moznost, &besedilo);
  const size_t lf = KonecVrstice(besedilo, n);
  // With a three-unit name, a line feed and a four-unit description, n is 8 and lf is 3: the text
  // starts at unit 4 and has 8 - 3 - 1 = 4 units.
  if (lf < n) opis_.Nastavi(besedilo + lf + 1, n - lf - 1);
}

void ROraStranBesednika::Oznaci(size_t i, bool oznacena) {
  if (i >= postavke_.VrniStevilo()) return;
  postavke_[i].oznacena = oznacena;
  spremenjena_ = true;
}

void ROraStranBesednika::Ponastavi() {
  // By the option each item stands for: with a string missing, positions
  // and options no longer line up.
  for (T_ORAPOSTAVKABESEDNIKA &p : postavke_) p.oznacena = MoznostBesednika(p.moznost).privzeto != 0;
  spremenjena_ = true;
}

bool ROraStranBesednika::Uporabi(const COraWinApp &profil) {
  bool vse = true;
  // The write stands left of && so that it still runs after an earlier one failed.
  for (const T_ORAPOSTAVKABESEDNIKA &p : postavke_)
    vse = profil.WriteProfileInt(ODSEK_MOZNOSTI, MoznostBesednika(p.moznost).ime, p.oznacena ? 1 : 0) && vse;
  if (vse) spremenjena_ = false;
  return vse;
}

T_ORARAZDALJEBESEDNIKA IzmeriBesednika(int dnoStrani, const T_ORAPRAVOKOTNIK &seznam,
                                       const T_ORAPRAVOKOTNIK &oznaka, const T_ORAPRAVOKOTNIK &polje,
                                       const T_ORAPRAVOKOTNIK &gumb) {
  return {dnoStrani - seznam.spodaj, dnoStrani - oznaka.spodaj, dnoStrani - polje.spodaj,
          dnoStrani - gumb.spodaj};
}

namespace {
void Premakni(T_ORAPRAVOKOTNIK &r, int spodaj) {
  // The top moves first, while the old bottom can still give the shift: 10 to 30 with a new bottom
  // of 50 shifts by 20 and becomes 30 to 50.
  r.zgoraj += spodaj - r.spodaj;
  r.spodaj = spodaj;
}
}  // namespace

void RazporediBesednika(const T_ORARAZDALJEBESEDNIKA &razdalje, int dnoStrani, T_ORAPRAVOKOTNIK &seznam,
                        T_ORAPRAVOKOTNIK &oznaka, T_ORAPRAVOKOTNIK &polje, T_ORAPRAVOKOTNIK &gumb) {
  // If the list ended at 200 on a page of 300, its distance is 100; on a page of 250 it ends at
  // 150, or at its own top if that is lower down the page.
  const int spodaj = dnoStrani - razdalje.seznam;
  seznam.spodaj = spodaj < seznam.zgoraj ? seznam.zgoraj : spodaj;
  Premakni(oznaka, dnoStrani - razdalje.oznaka);
  Premakni(polje, dnoStrani - razdalje.polje);
  Premakni(gumb, dnoStrani - razdalje.gumb);
}
