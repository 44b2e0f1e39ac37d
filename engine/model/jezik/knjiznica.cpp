/*
 * Fetches strings from the language library and turns them into engine strings, phonemes or a tag.
 * The text getters pass a query to VprasajZRastjo, which repeats it with a larger buffer until the
 * answer fits, and then copy the result out. The accent getters go on to cut that answer at its
 * first comma, and report a missing accent with a status of their own.
 */
#include "engine/model/jezik/knjiznica.h"

#include <cstring>
#include <memory>
#include <new>

#include "engine/interface/status.h"
#include "lang/interface/status.h"
#include "platform/ctype16.h"

namespace {

// Asks `vprasaj` (buffer, room in units) with ever more room while the
// library cuts its answer, then hands the whole answer to `prevzemi`
// (buffer, room). The first step needs no heap.
template <class Z, class V, class P>
int32_t VprasajZRastjo(V &&vprasaj, P &&prevzemi) {
  Z prvi[KORAK_ENOT_KNJIZNICE];
  std::unique_ptr<Z[]> blok;
  for (size_t prostor = KORAK_ENOT_KNJIZNICE;; prostor += KORAK_ENOT_KNJIZNICE) {
    // Rooms run 256, 512 and so on to 65536; the next step, 65792, ends the loop.
    if (prostor > NAJVEC_ENOT_KNJIZNICE) return ORA_E_POMNILNIK;
    Z *p = prvi;
    if (prostor > KORAK_ENOT_KNJIZNICE) {
      blok.reset(new (std::nothrow) Z[prostor]);
      if (!blok) return ORA_E_POMNILNIK;
      p = blok.get();
    }
    // An answer that writes nothing then reads as an empty string, not as stale memory.
    p[0] = Z();
    int32_t s = vprasaj(p, prostor);
    // The status for a cut answer is positive, so it must be caught before the success test below.
    if (s == OPOMBA_TJT_ODREZANO) continue;
    if (s >= 0) prevzemi(p, prostor);
    return s;
  }
}

// A getter of UTF-16 text into a string: empty unless the library answered.
template <class V>
int32_t VNiz(RNizU &izhod, V &&vprasaj) {
  izhod.NastaviDolzino(0);
  int32_t s = VprasajZRastjo<char16_t>(vprasaj, [&](const char16_t *p, size_t n) { izhod.Nastavi(p, n); });
  if (s < 0) izhod.NastaviDolzino(0);
  return s;
}

}  // namespace

bool PreberiMsd(RTJTZbirka *rocaj, int32_t idOznake, char msd[DOLZINA_MSD]) {
  const char *oznaka = nullptr;
  // A negative id never reaches the library.
  if (idOznake >= 0 && TJTVrniMsd(rocaj, idOznake, &oznaka) >= 0 && oznaka) {
    std::memcpy(msd, oznaka, DOLZINA_MSD - 1);
    msd[DOLZINA_MSD - 1] = 0;
    return true;
  }
  std::memcpy(msd, PRAZNA_MSD, DOLZINA_MSD);
  return false;
}

int32_t VrniLemoVNiz(RTJTZbirka *rocaj, RNizU &izhod, int32_t idLeme, const char16_t *beseda,
                     size_t dolzina) {
  return VNiz(izhod,
              [&](char16_t *p, size_t n) { return TJTVrniLemo(rocaj, idLeme, beseda, dolzina, p, n); });
}

int32_t VrniNaglasVNiz(RTJTZbirka *rocaj, RNizU &izhod, int32_t idNaglasa) {
  // Entry 0 stands for no accent and is answered without a query.
  if (idNaglasa == 0) {
    izhod.NastaviDolzino(0);
    return NAPAKA_TJT_NINAGLASA;
  }
  int32_t s = VNiz(izhod, [&](char16_t *p, size_t n) { return TJTVrniNaglas(rocaj, idNaglasa, p, n); });
  if (s < 0) return s;
  const char16_t *p = izhod.VrniNiz();
  for (size_t i = 0; i < izhod.VrniDolzino(); ++i)
    if (p[i] == u',') {
      // The answer "ab,cd" is shortened to length 2, leaving "ab".
      izhod.NastaviDolzino(i);
      break;
    }
  // An entry whose first form is empty has none.
  if (izhod.JePrazen()) return NAPAKA_TJT_NINAGLASA;
  return s;
}

int32_t VrniIzgovarjavoNaglasa(RTJTZbirka *rocaj, RNizF &izhod, int32_t idNaglasa) {
  izhod.NastaviDolzino(0);
  if (idNaglasa == 0) return NAPAKA_TJT_NIPRVEGADELA;
  // Keeps a copy, because the query buffer is gone once VprasajZRastjo returns.
  RNizA simboli;
  int32_t s =
      VprasajZRastjo<char>([&](char *p, size_t n) { return TJTVrniPrviDelNaglasa(rocaj, idNaglasa, p, n); },
                           [&](const char *p, size_t n) {
                             size_t d = 0;
                             while (d < n && p[d] && p[d] != ',') ++d;
                             // White space before the ',' would read as one more unknown symbol.
                             while (d > 0 && isspace8_l(static_cast<unsigned char>(p[d - 1]), nullptr)) --d;
                             simboli.Nastavi(p, d);
                           });
  if (s < 0) return s;
  for (const char *p = simboli.VrniNiz(); *p;) {
    const char *konec = p;
    T_ORAFONEM f = PreberiFonem(p, &konec);
    // If the parser consumed nothing, p would stay in place and the loop would not end.
    if (konec == p) break;
    izhod.Dodaj(&f, 1);
    p = konec;
  }
  if (izhod.JePrazen()) return NAPAKA_TJT_NIPRVEGADELA;
  return s;
}

int32_t VrniOznakoVzorcaVNiz(RTJTZbirka *rocaj, RNizU &izhod, int32_t idVzorca) {
  return VNiz(izhod, [&](char16_t *p, size_t n) { return TJTVrniOznakoVzorca(rocaj, idVzorca, p, n); });
}
