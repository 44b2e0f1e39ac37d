// JzAnaliza1, the clause search of one segment and the clause candidates
// (lang/parser/analiza1.h lists its files). The search runs from the first
// position of the sentence work record and leaves its clause frames on the
// frame stack; they become candidates best first.
#include <algorithm>
#include <cstring>

#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/parser/analiza1.h"
#include "lang/records/podatkibesedila.h"

namespace {

// Budgets of one search: the clause search stops at 60000 steps (plus ten
// per phrase scoring), so these starts leave 60000, 12000 or 3000 steps.
constexpr int32_t ZACETEK_KORAKOV_ZADRZANEGA = 57000;
constexpr int32_t ZACETEK_KORAKOV_UTRUJENE = 48000;
// Both limits are compared with the steps the whole sentence has used: from 100000 on a search
// gets 12000 steps, from 150000 on only 3000.
constexpr int32_t KORAKI_POVEDI_UTRUJENE = 100000;
constexpr int32_t KORAKI_POVEDI_IZCRPANE = 150000;
// The score of a search that carries a held clause unchanged.
constexpr int64_t OCENA_PRIPETEGA = -109800000;

// Compares exactly three bytes, so a longer code that begins with the same three letters matches
// too.
bool KodaEnote(const T_ENOTA &e, const char *koda) { return std::memcmp(e.opis, koda, 3) == 0; }

// Which codes the units of a position have.
struct T_KODE_POLOZAJA {
  bool enote = false;
  bool pre = false;
  bool loc = false;
};

}  // namespace

// Sets up one zeroed search state, runs ZgradiStavek over the sentence once or twice, and turns
// the frames left on the stack into candidates. It returns 0 on every path, also when it stops
// early, so the result has to be read from the candidate table.
int32_t JzAnaliza1::ZgradiStavkeSegmenta(int32_t nacin, int32_t segment, int32_t zadrzanaVrsta,
                                         int32_t zastaviceGovora, int32_t brezPremikaPredloga,
                                         const T_ZADRZANI_STAVEK *zadrzani, int32_t vrednost) {
  RKazalec<T_STANJE_ANALIZE> hramba;
  if (hramba.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  T_STANJE_ANALIZE *stanje = hramba.Vrni();
  // A stop request is turned into the lasting flag prekinjeno, so later calls return here without
  // asking again.
  if (prekinjeno || UstavitevZahtevana()) {
    prekinjeno = 1;
    return 0;
  }
  ocenjevanjaZvez = 0;
  T_DELOVNA_POVED *dp = delovnaPoved;
  if (!dp || !enote || !okvirji) return 0;
  if (segment >= 0) {
    if (!segmenti || segment >= steviloSegmentov || segment >= NAJVEC_SEGMENTOV) return 0;
    if (segmenti[segment].vsebinaSegmenta != 0) return 0;
  }

  trenutniSegment = segment;
  vrednostIskanja = vrednost;
  std::memset(static_cast<void *>(stanje), 0, sizeof(*stanje));
  // The frame stack is emptied only here and not between the two searches below, so the frames of
  // both orders are ranked together.
  steviloOkvirjev = 0;
  zapisaniOkvirji = 0;
  // The counter starts high to shorten the search. After 120000 steps in the sentence, for
  // example, it starts at 48000; any nonzero zadrzanaVrsta starts at 57000 whatever the sentence
  // has used.
  korakiStavkov = (zadrzanaVrsta != 0 || korakiStavkovPovedi >= KORAKI_POVEDI_IZCRPANE)
                      ? ZACETEK_KORAKOV_ZADRZANEGA
                  : korakiStavkovPovedi >= KORAKI_POVEDI_UTRUJENE ? ZACETEK_KORAKOV_UTRUJENE
                                                                  : 0;

  stanje->besedilo = dp->besediloStavka;
  for (int32_t k = 0; k < 3; ++k) stanje->podrocja[k] = &dp->podrocjaStavka[k];
  // Only kinds 1 and 2 attach the held clause. Kind 1 marks the search as held, kind 2 instead
  // gives it a fixed starting score.
  if (zadrzani && (zadrzanaVrsta == 1 || zadrzanaVrsta == 2)) {
    stanje->zadrzaniStavek = zadrzani;
    if (zadrzanaVrsta == 1) stanje->iskalneZastavice |= ISKANJE_ZADRZAN;
    if (zadrzani->veznik) stanje->iskalneZastavice |= ISKANJE_VEZNIK;
    if (zadrzanaVrsta == 2) stanje->ocena = OCENA_PRIPETEGA;
  }
  if (zastaviceGovora & 1) stanje->iskalneZastavice |= ISKANJE_GOVOR_PREDMET;
  if (zastaviceGovora & 2) stanje->iskalneZastavice |= ISKANJE_GOVOR_CLEN;

  const int32_t konec = dp->konec;
  const int32_t prva = dp->zacetek;
  // konec is exclusive and has to stay below the position limit. An empty range, with prva equal
  // to konec, passes and still goes to ZgradiStavek.
  if (konec >= NAJVEC_POLOZAJEV || konec < 0 || prva < 0 || prva > konec) return 0;

  // Walks the units from prvaEnota[p] for as long as they start at p, so units with one start must
  // lie side by side. It must run before the reordering below, which makes prvaEnota[p] point to
  // units of another position.
  auto Kode = [&](int32_t p) {
    T_KODE_POLOZAJA k;
    for (int32_t u = dp->prvaEnota[p]; u >= 0 && u < steviloEnot && enote[u].zacetek == p; ++u) {
      if (enote[u].izkljucena) continue;
      k.enote = true;
      k.pre = k.pre || KodaEnote(enote[u], "PRE");
      k.loc = k.loc || KodaEnote(enote[u], "LOC");
    }
    return k;
  };

  // A preposition stranded at the end of a question is also tried at the
  // front (after a leading comma), in an order of its own.
  if (VrniLastnostJezika(7) && !brezPremikaPredloga && konec - prva >= 2) {
    int32_t predlog = -1;
    // Goes back from the last position over those with LOC units and stops at the first PRE. With
    // konec 6, LOC at 5 and PRE at 4, predlog becomes 4; a position with neither code ends the
    // search with -1.
    for (int32_t i = konec - 1; i >= prva + 1; --i) {
      const T_KODE_POLOZAJA k = Kode(i);
      if (k.pre) {
        predlog = i;
        break;
      }
      if (!k.loc) break;
    }
    // g is the width of the leading comma's unit, at least 1, or 0 when there is none. The
    // preposition's target cilj is therefore the first position after the comma.
    int32_t g = 0;
    const int32_t u0 = dp->prvaEnota[prva];
    const int32_t w0 = prvaBeseda + prva;
    if (vhod && vhod->razredBesede && w0 >= 0 && w0 < vhod->steviloBesed &&
        vhod->razredBesede[w0] == RAZRED_LOCILO && JeBeseda(prva, "!,") && u0 >= 0 && u0 < steviloEnot &&
        enote[u0].zacetek == prva)
      g = enote[u0].razpon > 0 ? enote[u0].razpon : 1;
    const int32_t cilj = prva + g;
    if (predlog > cilj) {
      int32_t prvaEnota[NAJVEC_POLOZAJEV + 1];
      std::memcpy(prvaEnota, dp->prvaEnota, sizeof prvaEnota);
      for (int32_t p = 0; p < konec; ++p) dp->skupine[p] = p;
      // Runs downwards because each step reads p - 1 before that slot is overwritten. With cilj 1
      // and predlog 4, positions 2, 3 and 4 take the units of 1, 2 and 3, and position 1 then gets
      // those of 4; skupine records where each came from.
      for (int32_t p = predlog; p > cilj; --p) {
        dp->prvaEnota[p] = dp->prvaEnota[p - 1];
        dp->skupine[p] = p - 1;
      }
      dp->prvaEnota[cilj] = prvaEnota[predlog];
      dp->skupine[cilj] = predlog;

      const int32_t sestavnikov = steviloSestavnikov;
      const int32_t prviPredloga = prviSestavnik[predlog];
      // Position cilj now belongs to group predlog, and DodajZvezo looks for the entries of a
      // group from its start index on. The index is set to the current count so that only phrases
      // built for the moved order are seen.
      prviSestavnik[predlog] = steviloSestavnikov;
      zvezeZacetka = 0;
      {
        RKazalec<T_STANJE_ANALIZE_S> zveza;
        if (zveza.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
        std::memset(static_cast<void *>(zveza.Vrni()), 0, sizeof(T_STANJE_ANALIZE_S));
        // Zero is a valid unit index, so after the memset "no unit" has to be set explicitly as
        // -1.
        zveza->ohranjenaEnota = -1;
        zveza->parnaEnota = -1;
        ZgradiZvezo(cilj, cilj, zveza.Vrni(), 1, -1);
      }
      const uint8_t zastavice = stanje->iskalneZastavice;
      stanje->iskalneZastavice |= ISKANJE_PREMAKNJEN | (g > 0 ? ISKANJE_PREMIK : 0);
      stanje->nacin = static_cast<uint8_t>(nacin);
      prekoracitev = 0;
      PrestejGlagolskeEnote(prva);
      ZgradiStavek(prva, prva, stanje);
      stanje->iskalneZastavice = zastavice;
      // The phrases of the moved order are dropped by putting the count back, which must wait
      // until the search has used them. The start index and the unit map are restored as well, so
      // the normal search sees the original order.
      steviloSestavnikov = sestavnikov;
      prviSestavnik[predlog] = prviPredloga;
      std::memcpy(dp->prvaEnota, prvaEnota, sizeof prvaEnota);
    }
  }

  // The moved attempt restored prvaEnota but left skupine shifted, so the groups must be reset to
  // their own positions before the normal search.
  for (int32_t p = 0; p < konec; ++p) dp->skupine[p] = p;
  stanje->nacin = static_cast<uint8_t>(nacin);
  if (brezPremikaPredloga) stanje->crkaStavka = 'g';
  // Cleared again so that an overflow in the moved order does not carry over into this search.
  prekoracitev = 0;
  PrestejGlagolskeEnote(prva);
  ZgradiStavek(prva, prva, stanje);

  if (steviloOkvirjev > 0) DodajKandidateStavkov(vrednost);
  return 0;
}

// Sorts frame indices instead of the frames, then copies each usable frame into the candidate
// table, its text into the text pool and its unit and group lists into seznamA and seznamB.
int32_t JzAnaliza1::DodajKandidateStavkov(int32_t vrednost) {
  if (!okvirji || !kandidati || !seznamA || !seznamB || !besediloKandidatov) return 0;
  const int32_t n = std::clamp(steviloOkvirjev, 0, NAJVEC_OKVIRJEV);
  auto Besedilo = [&](int32_t i) -> const char * { return okvirji[i].besedilo; };
  auto Dolzina = [&](int32_t i) { return strnlen(Besedilo(i), VELIKOST_BESEDILA_STAVKA); };
  auto Ocena = [&](int32_t i) { return Dolzina(i) ? okvirji[i].ocena : 0; };
  // std::sort does not keep the order of equal elements, so the comparison falls back on the index
  // itself.
  for (int32_t i = 0; i < n; ++i) redOkvirjev[i] = i;
  // Best first; equal scores keep their order on the stack.
  std::sort(redOkvirjev, redOkvirjev + n, [&](int32_t a, int32_t b) {
    const int64_t x = Ocena(a), y = Ocena(b);
    return x != y ? x > y : a < b;
  });

  // A full table ends the loop; as the best come first, the frames left out are those with the
  // lowest scores.
  for (int32_t r = 0; r < n && steviloKandidatov < kapacitetaKandidatov; ++r) {
    const T_OKVIR_STAVKA &o = okvirji[redOkvirjev[r]];
    const size_t dolzina = Dolzina(redOkvirjev[r]);
    // A text that fills the whole buffer has no end: not a clause.
    if (dolzina == 0 || dolzina >= VELIKOST_BESEDILA_STAVKA) continue;
    const char *t = o.besedilo;
    auto Ima = [&](const char *niz) { return std::strstr(t, niz) != nullptr; };
    // The letter right after "(-STA": a text starting "(-STAg" gives 'g', any other beginning
    // gives 0.
    const char crka0 = dolzina > 5 && std::strncmp(t, "(-STA", 5) == 0 ? t[5] : 0;

    // A stored 1 becomes 0 without the -VPR test, so such a frame does not get 'o'. A stored 0
    // with -VPR in the text becomes 'o', except in j and d clauses, whose frame is dropped.
    uint8_t crkaPovedka = o.stanje.crkaPovedka;
    if (crkaPovedka == 0 && Ima("-VPR")) {
      crkaPovedka = 'o';
      if (crka0 == 'j' || crka0 == 'd') continue;
    } else if (crkaPovedka == 1) {
      crkaPovedka = 0;
    }
    // The text pool ran full: the sentence shows that a budget was hit.
    if (static_cast<int64_t>(dolzinaBesedilaKandidatov) + static_cast<int64_t>(dolzina) + 1 >
        kapacitetaBesedilaKandidatov) {
      omejitev = 1;
      // Goes on instead of stopping, because a later, shorter text may still fit: with 100 bytes
      // left, a text of 120 is passed over and one of 80 takes 81.
      continue;
    }

    const int32_t k = steviloKandidatov;
    T_KANDIDAT_STAVKA &c = kandidati[k];
    std::memset(static_cast<void *>(&c), 0, sizeof c);
    c.prvaBeseda = o.prvaBeseda;
    // DodajZvezo falls back on this start when prvaBeseda is negative.
    c.ohranjenZacetek = o.prvaBeseda;
    c.koncnaBeseda = o.koncnaBeseda;
    std::memcpy(c.vrsta, o.vrsta, sizeof c.vrsta);
    c.stanje = o.stanje;
    c.stanje.crkaPovedka = crkaPovedka;
    c.ocena = o.ocena;
    c.skupina = vrednost;
    // With both marks in the text a g clause gets 2 and any other clause 1; without "(-LOCzv" the
    // value is 0.
    c.vezniskiZnak = crka0 == 'g' && Ima("(-LOCzv") && Ima("(-VEZpv-") ? 2 : Ima("(-LOCzv") ? 1 : 0;
    const T_ZADRZANI_STAVEK *z = o.stanje.zadrzaniStavek;
    if (z && z->veznik) {
      c.zastavice |= KANDIDAT_VEZNIK;
      if (z->osebek && std::strstr(z->osebek, "(-VPR")) c.zastavice |= KANDIDAT_VPR;
    }

    c.seznam = dolzinaSeznamovKandidatov;
    // Both ends are included: first 3 and last 6 store four pairs. When the list pool fills up,
    // the candidate is kept with a shorter list.
    for (int32_t p = o.prvaBeseda; p <= o.koncnaBeseda && p >= 0 && p < NAJVEC_POLOZAJEV; ++p) {
      if (dolzinaSeznamovKandidatov >= kapacitetaSeznamovKandidatov) break;
      seznamA[dolzinaSeznamovKandidatov] = o.enote[p];
      seznamB[dolzinaSeznamovKandidatov] = o.skupine[p];
      ++dolzinaSeznamovKandidatov;
    }
    najvecSeznamovKandidatov = std::max(najvecSeznamovKandidatov, dolzinaSeznamovKandidatov);

    c.besedilo = dolzinaBesedilaKandidatov;
    std::memcpy(besediloKandidatov + dolzinaBesedilaKandidatov, t, dolzina + 1);
    dolzinaBesedilaKandidatov += static_cast<int32_t>(dolzina) + 1;
    najvecBesedilaKandidatov = std::max(najvecBesedilaKandidatov, dolzinaBesedilaKandidatov);

    // The index is narrowed to 16 bits, so the candidate table must not hold more than 32768
    // entries.
    c.prevod = static_cast<int16_t>(k);
    c.lastniIndeks = static_cast<int16_t>(k);
    ++steviloKandidatov;
    najvecKandidatov = std::max(najvecKandidatov, steviloKandidatov);
  }
  return 0;
}
