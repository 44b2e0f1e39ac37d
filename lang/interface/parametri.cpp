/*
 * Gives a handle's parameter block its starting values and lets C callers change single options
 * afterwards. An option the constructor does not name starts as 0, and the setters write into the
 * block or into the fields beside it without starting any analysis. The locale getters only read
 * the active copies.
 */
#include "lang/interface/parametri.h"

#include <cstring>

#include "base/jedro/status.h"
#include "lang/interface/zagon.h"

RTJTNastavitve::RTJTNastavitve() {
  // This has to come before the assignments, which it would otherwise wipe. It also makes both
  // locales null, the state the destructor meets if none were created.
  std::memset(&nastavitve, 0, sizeof(nastavitve));
  nastavitve.velikost = sizeof(nastavitve);
  nastavitve.potZbirke = VrniPotZbirkeTJT();
  nastavitve.potSkupnegaSlovarja = VrniPotSkupnegaSlovarjaTJT();
  nastavitve.potUporabnikovegaSlovarja = VrniPotUporabnikovegaSlovarjaTJT();
  nastavitve.dodatniSlovar = VrniDodatniSlovarTJT();
  nastavitve.rocaj = 1;
  // The block points into its own handle, so a bytewise copy of it would still report to this
  // handle's indicator.
  nastavitve.napredek = &napredek;
}

RTJTNastavitve::~RTJTNastavitve() {
  // The active locales are copies of these two values, so they are not freed a second time.
  _free_locale(nastavitve.lokalizacijaCilja);
  _free_locale(nastavitve.lokalizacijaVira);
}

int32_t TJTNastaviPovratniKlic(RTJTNastavitve *rocaj, T_TJTPOVRATNIKLIC klic, uint64_t kontekst) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  rocaj->napredek.NastaviPovratniKlic(klic, kontekst);
  return 0;
}

void TJTNastaviRaven(RTJTNastavitve *rocaj, int raven) {
  if (!rocaj) return;
  // The switches set to 2 at each level, by number (bit n for switch n).
  unsigned dva = 0;
  switch (raven) {
    case 1: dva = 1u << 1 | 1u << 3; break;
    case 2: dva = 1u << 1 | 1u << 3 | 1u << 5; break;
    case 3:
    case 4: dva = 0x7Eu; break;
    default: break;
  }
  int32_t *s = rocaj->nastavitve.ravni;
  // Switch n sits at index n - 1. Level 2 gives the mask 42, bits 1, 3 and 5, so s[0], s[2] and
  // s[4] become 2 and the others 0.
  for (unsigned n = 1; n <= TJT_STEVILO_RAVNI; ++n) s[n - 1] = (dva >> n & 1) ? 2 : 0;
  // Switch 9 is set after the loop, which has just cleared it.
  if (raven == 3 || raven == 4) s[8] = 1;
}

int32_t TJTNastaviGlobinoAnalize(RTJTNastavitve *rocaj, int globina) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  rocaj->globinaAnalize = globina;
  return 0;
}

int32_t TJTNastaviMoznostAnalize(RTJTNastavitve *rocaj, int vrednost) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  rocaj->moznostAnalize = vrednost;
  return 0;
}

int32_t TJTNastaviStikaloRazclembe(RTJTNastavitve *rocaj, int vrednost) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  rocaj->nastavitve.stikaloRazclembe = vrednost;
  return 0;
}

int32_t TJTVklopiStikaloRazclembe(RTJTNastavitve *rocaj, int vklopi) {
  return TJTNastaviStikaloRazclembe(rocaj, vklopi == 1 ? 1 : 0);
}

int32_t TJTNastaviZastavicoRazclembe(RTJTNastavitve *rocaj, int vklopi) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  if (vklopi == 1)
    rocaj->nastavitve.zastavice |= TJT_ZASTAVICA_NEOBCUTLJIVO;
  else
    rocaj->nastavitve.zastavice &= ~TJT_ZASTAVICA_NEOBCUTLJIVO;
  return 0;
}

int32_t TJTNastaviMoznostiRazclembe(RTJTNastavitve *rocaj, int vrednost) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  rocaj->nastavitve.moznostiRazclembe = vrednost;
  return 0;
}

_locale_t TJTVrniLokalizacijoVira(const RTJTNastavitve *rocaj) {
  return rocaj ? rocaj->aktivnaLokalizacijaVira : nullptr;
}

_locale_t TJTVrniLokalizacijoCilja(const RTJTNastavitve *rocaj) {
  return rocaj ? rocaj->aktivnaLokalizacijaCilja : nullptr;
}
