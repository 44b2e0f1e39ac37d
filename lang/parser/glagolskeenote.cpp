// JzAnaliza1, the verb-group statistics (lang/parser/analiza1.h lists its files).
// Before each clause search the clause steps learn a few facts about the
// units from the search's start to the sentence's end, so that they can
// refuse or allow verb units early: which positions hold only participle
// or only finite verb units, where the last verbs with certain argument
// kinds stand, and whether some marker units occur at all.
#include <algorithm>
#include <cstring>

#include "lang/parser/analiza1.h"

namespace {

bool JeKoda(const T_ENOTA &u, const char *koda) { return koda && std::memcmp(u.opis, koda, 3) == 0; }

// The unit's frame has an argument of the kind.
bool ImaDopolnilo(const T_ENOTA &u, int32_t vrsta) {
  if (!u.imaPomenskePodatke) return false;
  const int32_t n = std::clamp<int32_t>(u.pomenskiPodatki.stevilo, 0, TJT_NAJVEC_POSTAVK);
  for (int32_t k = 0; k < n; ++k)
    if (u.pomenskiPodatki.drugiBajti[k] == vrsta) return true;
  return false;
}

}  // namespace

int32_t JzAnaliza1::PrestejGlagolskeEnote(int32_t zacetek) {
  zadnjiOsebni = zadnjiDeleznik = zadnjiNedolocnik = zadnjiDopolnilniDeleznik = 0;
  imaOpr = imaEnoteI = imaEnoteT = 0;
  for (int32_t s = 0; segmenti && s < steviloSegmentov && s < NAJVEC_SEGMENTOV; ++s)
    segmenti[s].samoDeleznikov = segmenti[s].samoOsebnih = 0;
  if (!delovnaPoved || !enote || zacetek < 0) return 0;
  const int32_t konec = std::min(delovnaPoved->konec, NAJVEC_POLOZAJEV);

  // Each pass visits the units that start at a position and then steps on
  // by 1 plus the span of every unit longer than the step so far: a unit of
  // span 2 alone makes a step of 3.
  auto Prehod = [&](auto obisci) {
    for (int32_t p = zacetek; p < konec;) {
      int32_t korak = 1;
      for (int32_t u = delovnaPoved->prvaEnota[p]; u >= 0 && u < steviloEnot && enote[u].zacetek == p; ++u) {
        obisci(p, enote[u]);
        if (enote[u].razpon > korak) korak += enote[u].razpon;
      }
      p += korak;
    }
  };
  // A position counts when it has units and every one passes.
  auto Prestej = [&](auto sprejme, int32_t T_SEGMENT::*stevec) {
    int32_t polozaj = -1;
    bool vse = false;
    auto Zakljuci = [&] {
      const int32_t s = polozaj >= 0 ? delovnaPoved->segmentPolozaja[polozaj] : -1;
      if (vse && segmenti && s >= 0 && s < steviloSegmentov && s < NAJVEC_SEGMENTOV) ++(segmenti[s].*stevec);
    };
    Prehod([&](int32_t p, const T_ENOTA &u) {
      if (p != polozaj) {
        Zakljuci();
        polozaj = p;
        vse = true;
      }
      vse = vse && sprejme(u);
    });
    Zakljuci();
  };
  Prestej([](const T_ENOTA &u) { return JeKoda(u, "GDE"); }, &T_SEGMENT::samoDeleznikov);
  Prestej([](const T_ENOTA &u) { return JeKoda(u, "GOS") || JeKoda(u, "GVE"); }, &T_SEGMENT::samoOsebnih);

  zadnjiOsebni = PoisciGlagolskoEnoto(zacetek, 2, "GOS", "GVE");
  zadnjiDeleznik = PoisciGlagolskoEnoto(zacetek, 2, "GDE", nullptr);
  zadnjiNedolocnik = PoisciGlagolskoEnoto(zacetek, 2, "GND", nullptr);
  for (int32_t vrsta : {14, 15, 32})
    zadnjiDopolnilniDeleznik =
        std::max(zadnjiDopolnilniDeleznik, PoisciGlagolskoEnoto(zacetek, vrsta, "GDE", nullptr));

  if (jezik == TJT_JEZIK_SL)
    Prehod([&](int32_t, const T_ENOTA &u) {
      if (JeKoda(u, "OPR")) imaOpr = 1;
      if ((JeKoda(u, "PRV") && u.opis[20] == 'k') ||
          (JeKoda(u, "JED") && u.opis[15] == 'G' && u.opis[5] == 'i'))
        imaEnoteI = 1;
      if (JeKoda(u, "JED") && u.opis[15] == 'G' && u.opis[5] == 't') imaEnoteT = 1;
    });
  return 0;
}

int32_t JzAnaliza1::PoisciGlagolskoEnoto(int32_t zacetek, int32_t vrsta, const char *koda1,
                                         const char *koda2) {
  if (!delovnaPoved || !enote || zacetek < 0) return 0;
  const int32_t konec = std::min(delovnaPoved->konec, NAJVEC_POLOZAJEV);
  int32_t zadnji = 0;
  for (int32_t x = zacetek; x < konec; ++x) {
    bool najden = false;
    for (int32_t u = delovnaPoved->prvaEnota[x]; u >= 0 && u < steviloEnot && enote[u].zacetek == x; ++u)
      if ((JeKoda(enote[u], koda1) || JeKoda(enote[u], koda2)) && ImaDopolnilo(enote[u], vrsta))
        najden = true;
    if (najden) zadnji = x;
  }
  return zadnji;
}
