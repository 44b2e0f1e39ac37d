/*
 * Turns the text of a language's ending rules into a table and publishes it for the rest of the
 * process. NaloziPravilaKoncnic builds the file name, reads the file and passes its bytes to
 * RazcleniPravilaKoncnic, which walks the lines twice, first to measure and then to copy. The
 * table goes into one atomic pointer per language: loaders take a common lock, while
 * PravilaKoncnicJezika reads the pointer without it. A published table is neither replaced nor
 * freed here, so pointers into it stay good.
 */
#include "lang/dictionaries/pravilakoncnic.h"

#include <atomic>
#include <cstring>

#include "base/jedro/kopica.h"
#include "base/niti/sinhro.h"
#include "base/nizi/niz.h"
#include "base/tokovi/fizdatoteka.h"
#include "lang/dictionaries/zbirka.h"
#include "platform/heap.h"

namespace {

constexpr int32_t kJezikov = TJT_JEZIK_SQ + 1;
constexpr size_t kNajvecBajtov = 16 * 1024 * 1024;

// One zeroed rule per language: its null ending makes it a table that ends at once, handed out
// while nothing is loaded.
T_PRAVILOKONCNICE kPrazna[kJezikov][1] = {};

std::atomic<T_PRAVILOKONCNICE *> &Objavljena(int32_t jezik) {
  static std::atomic<T_PRAVILOKONCNICE *> tabele[kJezikov] = {};
  return tabele[jezik];
}

RNevarenOdsek &Zaklep() {
  static RNevarenOdsek zaklep;
  return zaklep;
}

// One line cut into its fields; false when it is no rule.
struct T_VRSTICA {
  const char *polja[4 + TJT_STEVILO_IZJEM] = {};
  size_t dolzine[4 + TJT_STEVILO_IZJEM] = {};
  size_t izjem = 0;
  bool cetrto = false;
};

bool RazcleniVrstico(const char *p, const char *konec, T_VRSTICA &v) {
  if (p < konec && konec[-1] == '\r') --konec;
  if (p == konec || *p == '#') return false;
  for (const char *q = p; q < konec; ++q)
    if (static_cast<unsigned char>(*q) < 32 && *q != '\t') return false;
  size_t n = 0;
  const char *z = p;
  for (;;) {
    const char *tab = static_cast<const char *>(std::memchr(z, '\t', static_cast<size_t>(konec - z)));
    const char *k = tab ? tab : konec;
    // Reached only when a TAB follows the fourth field. A line of ending, lemma ending, tag, empty
    // fourth field and "x,y" gives n = 4 and izjem = 2, with x in polja[4] and y in polja[5].
    if (n == 4) {
      // The exceptions, separated by ','.
      if (tab) return false;
      for (const char *e = z;;) {
        const char *vejica = static_cast<const char *>(std::memchr(e, ',', static_cast<size_t>(k - e)));
        const char *ke = vejica ? vejica : k;
        // A trailing ',' or a TAB with nothing behind it also ends here, because the piece that
        // starts at the end of the line is empty.
        if (ke == e || v.izjem == TJT_STEVILO_IZJEM) return false;
        v.polja[4 + v.izjem] = e;
        v.dolzine[4 + v.izjem] = static_cast<size_t>(ke - e);
        ++v.izjem;
        if (!vejica) break;
        e = vejica + 1;
      }
      break;
    }
    v.polja[n] = z;
    v.dolzine[n] = static_cast<size_t>(k - z);
    ++n;
    if (!tab) break;
    z = tab + 1;
  }
  v.cetrto = n >= 4;
  // The lemma ending, polja[1], may be empty; the ending and the tag may not.
  return n >= 3 && v.dolzine[0] > 0 && v.dolzine[2] > 0 && v.dolzine[2] <= TJT_DOLZINA_OZNAKE;
}

// Calls f for every rule line of the text.
template <class F>
void ZaVsakoPravilo(const char *besedilo, size_t dolzina, F f) {
  const char *konec = besedilo + dolzina;
  for (const char *p = besedilo; p < konec;) {
    const char *nl = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(konec - p)));
    const char *k = nl ? nl : konec;
    T_VRSTICA v;
    if (RazcleniVrstico(p, k, v)) f(v);
    p = nl ? nl + 1 : konec;
  }
}

}  // namespace

T_PRAVILOKONCNICE *RazcleniPravilaKoncnic(const char *besedilo, size_t dolzina, size_t *stevilo) {
  size_t n = 0, bajtov = 0;
  ZaVsakoPravilo(besedilo, dolzina, [&](const T_VRSTICA &v) {
    ++n;
    for (size_t k = 0; k < 4 + v.izjem; ++k) bajtov += v.dolzine[k] + 1;  // an absent fourth: 1 spare byte
  });
  // The extra rule is the one that ends the table; the texts start right behind it in the same
  // block.
  size_t tabela = (n + 1) * sizeof(T_PRAVILOKONCNICE);
  auto *blok = static_cast<char *>(HeapAlloc(VrniKopico(), 0, tabela + bajtov));
  if (!blok) return nullptr;
  auto *pravila = reinterpret_cast<T_PRAVILOKONCNICE *>(blok);
  char *besedila = blok + tabela;
  size_t i = 0;
  // The same parser runs again over the same text, so it accepts the same lines and the copies fit
  // the measured size exactly.
  ZaVsakoPravilo(besedilo, dolzina, [&](const T_VRSTICA &v) {
    const char *kopije[4 + TJT_STEVILO_IZJEM] = {};
    for (size_t k = 0; k < 4 + v.izjem; ++k) {
      if (k == 3 && !v.cetrto) continue;
      std::memcpy(besedila, v.polja[k], v.dolzine[k]);
      besedila[v.dolzine[k]] = 0;
      kopije[k] = besedila;
      besedila += v.dolzine[k] + 1;
    }
    T_PRAVILOKONCNICE &r = pravila[i++];
    // The block comes from the heap unzeroed, so this is what sets the unused exceptions to null.
    r = T_PRAVILOKONCNICE{};
    r.koncnica = kopije[0];
    r.koncnicaLeme = kopije[1];
    r.oznaka = kopije[2];
    r.neuporabljeno = kopije[3];
    for (size_t k = 0; k < v.izjem; ++k) r.izjeme[k] = kopije[4 + k];
  });
  // The ending rule has to stand before the next call, which receives the table without a count.
  pravila[n] = T_PRAVILOKONCNICE{};
  JzZbirka0::PripraviPravilaKoncnic(pravila);
  if (stevilo) *stevilo = n;
  return pravila;
}

T_PRAVILOKONCNICE *PravilaKoncnicJezika(int32_t jezik) {
  if (jezik < 0 || jezik >= kJezikov) return kPrazna[0];
  T_PRAVILOKONCNICE *p = Objavljena(jezik).load(std::memory_order_acquire);
  return p ? p : kPrazna[jezik];
}

int32_t NaloziPravilaKoncnic(int32_t jezik, const T_TJTPARAMETRI *nastavitve) {
  const char *koda = VrniKodoJezikaZbirke(jezik);
  if (!koda || jezik >= kJezikov || !nastavitve) return -1;
  RCakalnik c(&Zaklep());
  // Looked up under the lock, so a thread that waited for another's load finds that table and does
  // not publish a second one.
  if (Objavljena(jezik).load(std::memory_order_acquire)) return 0;
  RNizU ime;
  if (nastavitve->potZbirke) ime.Nastavi(nastavitve->potZbirke);
  for (const char *del : {"KONCNICE", koda, ".TXT"})
    for (const char *p = del; *p; ++p) {
      char16_t z = static_cast<char16_t>(*p);
      ime.Dodaj(&z, 1);
    }
  RFizDatoteka d(ime.VrniNiz(), NACIN_BERI | NACIN_DELI_BRANJE | NACIN_ZAPOREDNO);
  if (d.VrniStanje() < 0) return 1;
  int64_t velikost = d.VrniVelikost();
  if (velikost < 0 || static_cast<uint64_t>(velikost) > kNajvecBajtov) return -1;
  void *besedilo = nullptr;
  // An empty file gives a table with no rules, which is published like any other and counts as
  // read.
  size_t n = velikost ? d.BeriVse(&besedilo, static_cast<size_t>(velikost)) : 0;
  T_PRAVILOKONCNICE *pravila = RazcleniPravilaKoncnic(static_cast<const char *>(besedilo), n, nullptr);
  SprostiBlok(besedilo);
  if (!pravila) return -1;
  // Kept for the process: collections made from it point into it.
  Objavljena(jezik).store(pravila, std::memory_order_release);
  return 0;
}
