/*
 * Reads the library's paths and dictionary switches from the registry into a record and frees the
 * record's strings again. Paths come from a single root each, while a switch tries the user's root
 * before the machine's. The strings are heap copies owned by the record until TJTSprostiNastavitve
 * is called.
 */
#include "lang/interface/nastavitve.h"

#include <cstring>

#include "base/jedro/kopica.h"
#include "base/nastavitve/register.h"
#include "lang/interface/internal/poti.h"

namespace {

// A string value of one root; null when it cannot be read.
char16_t *BeriPot(HKEY koren, const char16_t *kljuc, const char16_t *ime) {
  // A null key reads nothing, so only the default collection path gets set.
  if (!kljuc) return nullptr;
  RRegister r;
  RNizU niz;
  if (r.PoisciKljuc(koren, kljuc, KEY_READ, ime) < 0 || r.BeriNiz(ime, niz) < 0) return nullptr;
  return KopijaNaKopici(niz);
}

// The first root whose key holds the value and reads it gives the switch.
void BeriStikalo(const char16_t *kljuc, const char16_t *ime, uint8_t &stikalo) {
  if (!kljuc) return;
  for (HKEY koren : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    RRegister r;
    unsigned vrednost = 0;
    if (r.PoisciKljuc(koren, kljuc, KEY_READ, ime) < 0 || r.BeriDWORD(ime, &vrednost) < 0) continue;
    // Any non-zero value turns the switch on. When neither root gives a value, the caller's zero
    // stays.
    stikalo = vrednost != 0;
    return;
  }
}

}  // namespace

int32_t TJTPreberiNastavitve(const char16_t *kljuc, T_TJTNASTAVITVE *nastavitve) {
  if (!nastavitve) return NAPAKA_ARGUMENT;
  // Old pointers are overwritten, not freed, so a filled record must be released before it is read
  // into again.
  std::memset(nastavitve, 0, sizeof(*nastavitve));
  T_TJTNASTAVITVE &n = *nastavitve;
  n.potZbirke = BeriPot(HKEY_LOCAL_MACHINE, kljuc, u"PotZbirke");
  if (!n.potZbirke) {
    RNizU imenik;
    ImenikKnjiznice(imenik);
    n.potZbirke = KopijaNaKopici(imenik);
  }
  n.potSlovarja = BeriPot(HKEY_LOCAL_MACHINE, kljuc, u"PotSlovarja");
  n.potSkupnegaSlovarja = BeriPot(HKEY_LOCAL_MACHINE, kljuc, u"PotSkupnegaSlovarja");
  if (char16_t *p = BeriPot(HKEY_CURRENT_USER, kljuc, u"PotUporabnikovegaSlovarja")) {
    size_t d = DolzinaDo(p, SIZE_MAX);
    // Only this path gets a closing '/': "a/b" becomes "a/b/", while an empty one stays empty.
    if (d > 0 && p[d - 1] != u'/') {
      RNizU s;
      s.Nastavi(p, d);
      s.Dodaj(u"/", 1);
      // p is about to take the new copy, so the old block would leak if it were not freed here.
      SprostiBlok(p);
      p = KopijaNaKopici(s);
    }
    n.potUporabnikovegaSlovarja = p;
  }
  BeriStikalo(kljuc, u"SlovarVPomnilniku", n.slovarVPomnilniku);
  BeriStikalo(kljuc, u"DodatniSlovar", n.dodatniSlovar);
  return 0;
}

int32_t TJTSprostiNastavitve(T_TJTNASTAVITVE *nastavitve) {
  if (!nastavitve) return 0;
  // The record itself stays the caller's; clearing the pointers leaves none to freed blocks.
  for (char16_t **p : {&nastavitve->potUporabnikovegaSlovarja, &nastavitve->potSkupnegaSlovarja,
                       &nastavitve->potSlovarja, &nastavitve->potZbirke}) {
    SprostiBlok(*p);
    *p = nullptr;
  }
  return 0;
}
