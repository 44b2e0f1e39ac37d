/*
 * Keeps one process-wide state behind a single lock. The first start copies the resolved paths to
 * the heap, hands them to the installed loader in a parameter block and adds a language pair only
 * if the load gave 0; the count is stored after all that. Later starts and all stops but the last
 * only move the count. The last stop calls the loader's release, then frees the paths and locales.
 */
#include "lang/interface/zagon.h"

#include <atomic>
#include <clocale>

#include "base/jedro/kopica.h"
#include "base/niti/sinhro.h"
#include "base/zbirke/tabela.h"
#include "lang/common/status.h"
#include "lang/dictionaries/pari.h"
#include "lang/interface/internal/poti.h"
#include "platform/process.h"

namespace {

constexpr const char *kLokalizacijaKnjiznice = "Slovenian_Slovenia";
constexpr const char *kLokalizacijaPara = "Slovenian_Slovenia.1250";

struct Stanje {
  // Changed only under the lock, but atomic because the queries read it without the lock.
  std::atomic<uint64_t> stevec{0};
  HMODULE modul = nullptr;
  _locale_t lokalizacija = nullptr;
  char16_t *potZbirke = nullptr;
  char16_t *potSlovarja = nullptr;
  char16_t *potSkupnegaSlovarja = nullptr;
  char16_t *potUporabnikovegaSlovarja = nullptr;
  uint8_t dodatniSlovar = 0;
  RDinTabela<T_TJTJEZIKOVNIPAR> pari;
  const T_TJTSKUPNIPODATKI *skupni = &TJT_SKUPNI_PODATKI_SLSL;  // the installed loader
  // Kept apart from `skupni`, which can be replaced while the library runs: the last stop must
  // release through the loader that did the loading.
  const T_TJTSKUPNIPODATKI *nalozeni = nullptr;                 // the loader of this start
};

// The state and its lock live until the process ends: a host may stop the
// library from an exit handler or a static destructor, after this file's
// statics would be gone.
Stanje &G() {
  static Stanje *s = new Stanje;
  return *s;
}

RNevarenOdsek &Zaklep() {
  static RNevarenOdsek *zaklep = new RNevarenOdsek;
  return *zaklep;
}

}  // namespace

int32_t TJTInicializiraj(HMODULE modul, const char16_t *potZbirke, const char16_t *potSlovarja,
                         const char16_t *potSkupnegaSlovarja, const char16_t *potUporabnikovegaSlovarja,
                         unsigned char slovarVPomnilniku, unsigned char dodatniSlovar) {
  RCakalnik c(&Zaklep());
  Stanje &g = G();
  if (g.stevec.load(std::memory_order_relaxed) != 0) {
    // Relaxed is enough: the lock orders the writers, and a reader that sees the raised count
    // still synchronises with the release store of the first start.
    g.stevec.fetch_add(1, std::memory_order_relaxed);
    return 0;
  }
  g.modul = modul ? modul : ModuleOfAddress(reinterpret_cast<const void *>(&TJTInicializiraj));
  g.lokalizacija = _create_locale(LC_ALL, kLokalizacijaKnjiznice);

  RNizU imenik;
  if (!potZbirke) ImenikKnjiznice(imenik);
  T_POTITJT poti;
  DolociPoti(imenik.VrniNiz(), potZbirke, potSlovarja, potSkupnegaSlovarja, potUporabnikovegaSlovarja, poti);
  // `poti` ends with this call, while the getters and the loader's block need paths that last,
  // hence the heap copies.
  g.potZbirke = KopijaNaKopici(poti.zbirka);
  g.potSlovarja = KopijaNaKopici(poti.slovar);
  g.potSkupnegaSlovarja = KopijaNaKopici(poti.skupniSlovar);
  g.potUporabnikovegaSlovarja = KopijaNaKopici(poti.uporabniskiSlovar);
  g.dodatniSlovar = dodatniSlovar;

  T_TJTPARAMETRI p{};
  p.velikost = sizeof(p);
  p.potZbirke = g.potZbirke;
  p.potSkupnegaSlovarja = g.potSkupnegaSlovarja;
  p.potUporabnikovegaSlovarja = g.potUporabnikovegaSlovarja;
  p.slovarVPomnilniku = slovarVPomnilniku;
  p.dodatniSlovar = dodatniSlovar;
  g.nalozeni = g.skupni;
  // A missing loader or load function counts as a failed load (-1). The result decides only
  // whether a pair is added; the start is counted either way.
  int32_t s = g.nalozeni && g.nalozeni->nalozi ? g.nalozeni->nalozi(&p) : -1;
  if (s == 0) {
    T_TJTJEZIKOVNIPAR &par = g.pari.Dodaj();
    par.par = GUID_TJT_SLSL;
    par.izvor = par.cilj = LANGID_SLOVENSCINA;
    par.lokalizacijaVira = _create_locale(LC_ALL, kLokalizacijaPara);
    par.lokalizacijaCilja = _create_locale(LC_ALL, kLokalizacijaPara);
  }
  // Published last: a reader that sees the count sees the table.
  g.stevec.store(1, std::memory_order_release);
  return 0;
}

int32_t TJTZakljuci() {
  RCakalnik c(&Zaklep());
  Stanje &g = G();
  uint64_t n = g.stevec.load(std::memory_order_relaxed);
  if (n == 0) return OPOMBA_TJT_NEZAGNANA;
  // After two starts the first stop stores 1 and returns; the second stores 0 and goes on to the
  // release.
  g.stevec.store(n - 1, std::memory_order_release);
  if (n > 1) return 0;

  // Also reached after a failed load, since `nalozeni` is set before the load is tried, so a
  // loader must accept this call then. It comes before the paths are freed because the loader was
  // given pointers to them.
  if (g.nalozeni && g.nalozeni->sprosti) g.nalozeni->sprosti();
  g.nalozeni = nullptr;
  for (char16_t **pot :
       {&g.potUporabnikovegaSlovarja, &g.potSkupnegaSlovarja, &g.potSlovarja, &g.potZbirke}) {
    SprostiBlok(*pot);
    *pot = nullptr;
  }
  _free_locale(g.lokalizacija);
  g.lokalizacija = nullptr;
  // Each pair owns its two locales, so they are freed while the table still holds them.
  for (T_TJTJEZIKOVNIPAR &par : g.pari) {
    _free_locale(par.lokalizacijaCilja);
    _free_locale(par.lokalizacijaVira);
  }
  g.pari.OdstraniVse();
  g.pari.Rezerviraj(0, true);
  return 0;
}

// The last stop does not reset the module, unlike the paths and the library locale.
HMODULE TJTVrniModul() { return G().modul; }

int32_t TJTVrniJezikovnePare(const T_TJTJEZIKOVNIPAR **tabela, size_t *stevilo) {
  Stanje &g = G();
  // Pairs with the release store of the start, so the table read below is complete.
  if (g.stevec.load(std::memory_order_acquire) == 0) return NAPAKA_TJT_NEZAGNANA;
  size_t n = g.pari.VrniStevilo();
  if (tabela) *tabela = n ? g.pari.VrniElemente() : nullptr;
  if (stevilo) *stevilo = n;
  return 0;
}

bool JeZagnanaTJT() { return G().stevec.load(std::memory_order_acquire) != 0; }
const char16_t *VrniPotZbirkeTJT() { return G().potZbirke; }
const char16_t *VrniPotSlovarjaTJT() { return G().potSlovarja; }
const char16_t *VrniPotSkupnegaSlovarjaTJT() { return G().potSkupnegaSlovarja; }
const char16_t *VrniPotUporabnikovegaSlovarjaTJT() { return G().potUporabnikovegaSlovarja; }
uint8_t VrniDodatniSlovarTJT() { return G().dodatniSlovar; }
_locale_t VrniLokalizacijoTJT() { return G().lokalizacija; }

// Only the pointer is kept: `podatki` must outlive the last stop of any start that uses it.
void NastaviSkupnePodatkeTJT(const T_TJTSKUPNIPODATKI *podatki) {
  RCakalnik c(&Zaklep());
  G().skupni = podatki;
}
