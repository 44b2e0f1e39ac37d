// JzZbirka0, guessing by ending rules (lang/dictionaries/zbirka0.h lists its files).
// Guessing the readings of words missing from the dictionary by ending
// rules, and the lemmas of such guesses.
#include <atomic>
#include <cstring>

#include "base/jedro/kopica.h"
#include "lang/codec/znaki.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/dictionaries/zbirka0.h"
#include "platform/heap.h"

namespace {

// The rule table is shared by every collection of the pair, and the first
// guess may measure it while another thread reads it.
int32_t Dolzina(T_PRAVILOKONCNICE &pravilo, std::memory_order red = std::memory_order_relaxed) {
  return std::atomic_ref<int32_t>(pravilo.dolzina).load(red);
}

// The ending must be shorter than the word: "ski" does not end a word that is just "ski".
bool KoncaZ(const char *beseda, size_t n, const char *koncnica, size_t d) {
  return d < n && std::memcmp(beseda + n - d, koncnica, d) == 0;
}

}  // namespace

// Safe to repeat: a nonzero first length, read with acquire, shows that the other lengths are
// already stored. Threads that get here together write the same values.
void JzZbirka0::PripraviPravilaKoncnic(T_PRAVILOKONCNICE *pravila) {
  if (!pravila || !pravila[0].koncnica || Dolzina(pravila[0], std::memory_order_acquire) != 0) return;
  for (size_t j = 1; pravila[j].koncnica; ++j)
    std::atomic_ref<int32_t>(pravila[j].dolzina)
        .store(static_cast<int32_t>(std::strlen(pravila[j].koncnica)), std::memory_order_relaxed);
  // The first rule's length last: once it is set, the whole table is.
  std::atomic_ref<int32_t>(pravila[0].dolzina)
      .store(static_cast<int32_t>(std::strlen(pravila[0].koncnica)), std::memory_order_release);
}

// Looks up the tag id of each rule once, so that guessing only copies it, and builds the index by
// last byte. The old array is released first; if the new one cannot be allocated, OznakePravil
// stays null and UganiPoKoncnici finds nothing.
void JzZbirka0::PripraviOznakePravil() {
  SprostiBlok(OznakePravil);
  OznakePravil = nullptr;
  IndeksPravil.Pocisti();
  SteviloPravil = 0;
  if (!PravilaKoncnic) return;
  size_t n = 0;
  while (PravilaKoncnic[n].koncnica) ++n;
  auto *oznake = static_cast<uint32_t *>(HeapAlloc(VrniKopico(), 0, (n + 1) * sizeof(uint32_t)));
  if (!oznake) return;
  for (size_t j = 0; j < n; ++j) oznake[j] = VrniIdOznake(PravilaKoncnic[j].oznaka);
  oznake[n] = 0;
  OznakePravil = oznake;
  SteviloPravil = static_cast<int32_t>(n);

  IndeksPravil.Zgradi(n, [&](size_t j) { return PravilaKoncnic[j].koncnica; });
}

// Writes one reading for each rule that fits, in table order, until `prostor` is used up, and
// returns how many were written. The rule's number is stored in the lemma id, from which
// VrniLemoPosebnegaId later builds the lemma.
int32_t JzZbirka0::UganiPoKoncnici(const char *beseda, TOznakaBesede *oznake, int32_t prostor) {
  if (prostor <= 0 || !PravilaKoncnic || !OznakePravil || !beseda || !oznake) return 0;
  if (PravilaKoncnic[0].koncnica && Dolzina(PravilaKoncnic[0], std::memory_order_acquire) == 0)
    PripraviPravilaKoncnic(PravilaKoncnic);
  size_t n = std::strlen(beseda);
  // Obisci reads the word's last byte, so an empty word must not reach it.
  if (n == 0) return 0;
  int32_t zapisanih = 0;
  IndeksPravil.Obisci(beseda, n, [&](size_t j) {
    T_PRAVILOKONCNICE &pravilo = PravilaKoncnic[j];
    // The index has compared at most the last byte, so the whole ending is still to be checked.
    if (!KoncaZ(beseda, n, pravilo.koncnica, static_cast<size_t>(Dolzina(pravilo)))) return true;
    bool izjema = false;
    for (const char *iz : pravilo.izjeme) {
      if (!iz) break;
      if (KoncaZ(beseda, n, iz, std::strlen(iz))) {
        izjema = true;
        break;
      }
    }
    if (izjema) return true;
    TOznakaBesede &o = oznake[zapisanih++];
    o.idLeme = TJT_ID_UGANJENE + static_cast<uint32_t>(j);
    o.idOznake = OznakePravil[j];
    o.steviloBesed = 1;
    std::memset(o.idNaglasov, 0, sizeof(o.idNaglasov));
    o.pomeni[0] = 0;
    o.dodatniPomeni = nullptr;
    return zapisanih < prostor;
  });
  return zapisanih;
}

int32_t JzZbirka0::VrniLemoPosebnegaId(uint32_t id, char *izhod, int32_t velikost, const char *beseda,
                                       int32_t dolzina) {
  if (!izhod || velikost <= 0) return 0;
  // The answer when no lemma can be built: "*", or an empty string if there is room for the NUL
  // alone.
  auto zvezdica = [&] {
    izhod[0] = velikost > 1 ? '*' : 0;
    if (velikost > 1) izhod[1] = 0;
    return 0;
  };
  if (id >= TJT_ID_DODATNE)
    return SkupniSlovar ? SkupniSlovar->VrniBesedoDO(id, izhod, velikost) : zvezdica();
  if ((id & 0x40000000u) || !beseda || !PravilaKoncnic) return zvezdica();
  uint32_t k = id - TJT_ID_UGANJENE;
  if (k >= static_cast<uint32_t>(SteviloPravil)) return zvezdica();
  const T_PRAVILOKONCNICE &pravilo = PravilaKoncnic[k];
  // The length of the stem, signed so that a word shorter than the rule's ending shows up as
  // negative. A negative `dolzina` means that the word ends at its NUL.
  int64_t n = (dolzina < 0 ? static_cast<int64_t>(std::strlen(beseda)) : dolzina) -
              static_cast<int64_t>(std::strlen(pravilo.koncnica));
  const char *konec = pravilo.koncnicaLeme ? pravilo.koncnicaLeme : "";
  int64_t dk = static_cast<int64_t>(std::strlen(konec));
  // The 3 is for '+', the tag's first letter and '*'. A rule turning "skega" into "ski" makes
  // "slovenskega" into "slovenski+P*": 6 + 3 + 3 = 12 bytes, so `velikost` must be at least 13.
  if (n < 0 || n + dk + 3 >= velikost) return zvezdica();
  std::memcpy(izhod, beseda, static_cast<size_t>(n));
  std::memcpy(izhod + n, konec, static_cast<size_t>(dk) + 1);
  char vrsta = pravilo.oznaka ? pravilo.oznaka[0] : 0;
  // Done before the suffix is added, so that its tag letter keeps its case.
  if (IzvorniJezik == TJT_JEZIK_SL && vrsta == 'P' &&
      (std::strcmp(konec, "ski") == 0 || std::strcmp(konec, "&scaron;ki") == 0))
    PretvoriVMaleCrke(izhod);
  char *p = izhod + std::strlen(izhod);
  *p++ = '+';
  if (vrsta) *p++ = vrsta;
  *p++ = '*';
  *p = 0;
  return 0;
}
