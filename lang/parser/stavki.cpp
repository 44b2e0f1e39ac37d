// JzAnaliza1, the clause search (lang/parser/analiza1.h lists its files).
#include <cstring>

#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/stopnje.h"

namespace {

constexpr int32_t NAJVEC_KORAKOV_ISKANJA = 60000;    // steps plus ten per phrase scoring
constexpr int32_t NAJVEC_KORAKOV_POVEDI = 200000;    // sentence steps plus ten per clause scoring
constexpr int32_t NAJVEC_OKVIRJEV_BREZ_TIPA = 1499;  // frames on the stack that stop a clause without a type
constexpr int32_t NAJVEC_ZAPISANIH_OKVIRJEV = 4000;

bool Koda(const T_ENOTA &e, const char *koda) { return std::memcmp(e.opis, koda, 3) == 0; }

bool Navadna(uint8_t oblika) { return oblika == 0 || oblika == 'A'; }

// The follow-up of a clause-type row that lets unit e in (0: none does).
int32_t NadaljevanjeEnote(const T_ENOTA &e) {
  const char c15 = e.opis[15], c16 = e.opis[16];
  if (Koda(e, "IGP")) return c15 == 't' ? 2 : (c15 == 'n' || c15 == 'p' || c15 == 'l') ? 3 : 0;
  if (Koda(e, "IGR")) return 4;
  if (Koda(e, "IGS")) return c15 == 'n' ? 5 : c15 == 'd' ? 6 : 0;
  if (Koda(e, "IGM")) return 5;
  if (Koda(e, "GSE")) return 11;
  if (Koda(e, "GNT") && c15 == 'd') return 4;
  if (e.opis[0] == 'G' && e.opis[1] == 'N') return 13;  // "GND" and the other "GN" units
  if (Koda(e, "LOC")) return c15 == 'k' ? 14 : (c15 == 'z' && c16 == 'v') ? 1 : 0;
  if (Koda(e, "VEZ")) return 1;
  return 0;
}

}  // namespace

int32_t JzAnaliza1::ZgradiStavek(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje) {
  RKazalec<T_STANJE_ANALIZE> hramba;
  if (hramba.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  T_STANJE_ANALIZE *kopija = hramba.Vrni();
  T_DELOVNA_POVED *dp = delovnaPoved;
  if (!stanje || !dp || !enote) return 0;
  if (stanje->dolzinaBesedila >= VELIKOST_BESEDILA_STAVKA || !stanje->besedilo) return 0;
  stanje->besedilo[stanje->dolzinaBesedila] = 0;
  if (prekoracitev || prekinjeno) return 0;
  const char *t = stanje->besedilo;

  // The two passes: the first takes clauses without a connective, a
  // relative letter, a predicate-parts flag and "VPR"; the second the rest.
  if (zacetek != konec && stanje->nacin && stanje->steviloGlagolov) {
    const bool z = stanje->crkaStavka || stanje->crkaPovedka || (stanje->zastavice & 0x20000) ||
                   std::strstr(t, "VPR") != nullptr;
    if (stanje->nacin == 1 && !z) return 0;
    if (stanje->nacin == 2 && z) return 0;
  }

  // A typed clause whose row leads nowhere cannot be extended.
  if (stanje->tipStavka && stanje->tipStavka < STOPNJA_VEZNIKA && stanje->vrstaClena != 18) {
    const uint8_t *v = VrsticaTipaStavka(stanje->tipStavka);
    bool naprej = false;
    for (int32_t n = 1; v && n <= 14; ++n) naprej = naprej || v[STOPNJA_TIP + n] != 0;
    if (!naprej) return 0;
  }

  // Direct speech as a member or an object of the clause.
  auto Govor = [&](uint8_t bit, uint8_t drugi, const char *clen) {
    stanje->iskalneZastavice &= static_cast<uint8_t>(~bit);
    *kopija = *stanje;
    PocistiStanjeStavka(kopija);
    kopija->iskalneZastavice &= static_cast<uint8_t>(~drugi);
    int32_t prek = 0;
    if (kopija->dolzinaBesedila) kopija->DodajZnak(',', &prek);
    kopija->DodajNiz(clen, &prek);
    if (prek) {
      prekoracitev = 1;
    } else {
      kopija->zastavice |= 0x8 | 0x40;
      ZgradiStavek(zacetek, konec, kopija);
    }
    PocistiStanjeStavka(stanje);
  };
  if (stanje->iskalneZastavice & ISKANJE_GOVOR_CLEN)
    Govor(ISKANJE_GOVOR_CLEN, ISKANJE_GOVOR_PREDMET, "(-GOV:(-ZBR:()))");
  if (stanje->iskalneZastavice & ISKANJE_GOVOR_PREDMET)
    Govor(ISKANJE_GOVOR_PREDMET, ISKANJE_GOVOR_CLEN,
          VrniLastnostJezika(13) ? "(-PR4:(-ZBR:()))" : "(-PRD:(-ZBR:()))");
  stanje->besedilo[stanje->dolzinaBesedila] = 0;

  if (konec > dp->konec || konec < 0 || zacetek < 0 || konec >= NAJVEC_POLOZAJEV + 1) return 0;

  // Budgets.
  ++korakiStavkov;
  if (jezik == TJT_JEZIK_EN) {
    const uint64_t n = stanje->dolzinaBesedila;
    korakiStavkov += n > 2500 ? 20 : n > 1300 ? 12 : n > 700 ? 4 : n > 400 ? 1 : 0;
  }
  if (korakiStavkov > najvecKorakovStavkov) najvecKorakovStavkov = korakiStavkov;
  ++korakiStavkovPovedi;
  if (korakiStavkovPovedi > najvecKorakovStavkovPovedi) najvecKorakovStavkovPovedi = korakiStavkovPovedi;
  if (korakiStavkov % 16 == 0 && zbirka && zbirka->JePrekinjeno()) {
    korakiStavkov = KORAKI_PREKINJENO;
    prekinjeno = 1;
    return 0;
  }
  if (static_cast<int64_t>(korakiStavkov) + 10 * static_cast<int64_t>(ocenjevanjaZvez) >
      NAJVEC_KORAKOV_ISKANJA) {
    omejitev = 1;
    return 0;
  }
  if (stanje->tipStavka == 0 && steviloOkvirjev >= NAJVEC_OKVIRJEV_BREZ_TIPA) return 0;
  if (zapisaniOkvirji + 1 >= NAJVEC_ZAPISANIH_OKVIRJEV) {
    omejitev = 1;
    return 0;
  }
  if (static_cast<int64_t>(korakiStavkovPovedi) + 10 * static_cast<int64_t>(ocenjevanjaStavkov) >
      NAJVEC_KORAKOV_POVEDI) {
    omejitev = 1;
    return 0;
  }

  // Completion.
  const bool naKoncu = konec == dp->konec;
  const bool segmentSeKonca = !(stanje->iskalneZastavice & ISKANJE_PREMAKNJEN) && zacetek < konec &&
                              zacetek + 1 < NAJVEC_POLOZAJEV && dp->skupine[zacetek] == zacetek &&
                              dp->skupine[zacetek + 1] == zacetek + 1 && konec < NAJVEC_POLOZAJEV &&
                              dp->zacetkiSegmentov[konec] != 0;
  const uint8_t zadnji = stanje->vrstaClena;
  if ((naKoncu || segmentSeKonca) && stanje->tipStavka == 0 && !(stanje->oblika & 0x7b) && zadnji != 6 &&
      zadnji != 10 && zadnji != 20 && zadnji != 21 && !(zadnji >= 23 && zadnji <= 31) &&
      (!(stanje->zastaviceTipa & 4) || (stanje->zastavice & 4))) {
    if ((stanje->zastavice & 0x4000) && !naKoncu) return 0;
    *kopija = *stanje;
    if (kopija->crkaPovedka && kopija->varianta == 0 && VrniLastnostJezika(2)) kopija->varianta = 2;
    if (kopija->varianta && kopija->crkaPovedka == 0 &&
        (kopija->cleni[2] || kopija->vrstaPovedka || kopija->cleni[1])) {
      kopija->varianta = 0;
      if (!VrniLastnostJezika(2)) {
        ZgradiStavek(zacetek, konec, kopija);
        *kopija = *stanje;
        kopija->varianta = 0;
      }
      kopija->crkaPovedka = 1;
    }
    if (!okvirji || steviloOkvirjev >= NAJVEC_OKVIRJEV) return 0;
    T_OKVIR_STAVKA &o = okvirji[steviloOkvirjev];
    o.prvaBeseda = zacetek;
    o.koncnaBeseda = konec;
    std::memset(o.vrsta, 0, sizeof o.vrsta);
    o.besedilo[0] = 0;
    o.dolzinaDrugega = 0;
    o.stanje = *kopija;
    o.stanje.besedilo = nullptr;
    o.ocena = kopija->ocena;
    for (int32_t p = 0; p <= konec && p < NAJVEC_POLOZAJEV; ++p) {
      o.enote[p] = dp->izbranaEnota[p];
      o.skupine[p] = dp->skupine[p];
    }
    ++zapisaniOkvirji;
    for (int32_t p = dp->zacetek; p < konec;) {
      const int32_t g = dp->skupine[p];
      if (g < 0 || g >= konec) return 0;
      const int32_t u = dp->izbranaEnota[g];
      p += (u >= 0 && u < steviloEnot && enote[u].razpon > 0) ? enote[u].razpon : 1;
    }
    zastavicaOkvirja = 0;
    if (DolociOkvirjeStavka(kopija) == 0 && zastavicaOkvirja) return 0;
    if (naKoncu) return 1;
  }

  // Extension by the units at `konec`.
  if (konec >= dp->konec) return 0;
  const int32_t prva = dp->prvaEnota[konec];
  if (konec + 1 < dp->konec && dp->prvaEnota[konec + 1] == prva) return 0;
  const int32_t premik = dp->zacetek + ((stanje->iskalneZastavice & ISKANJE_PREMIK) ? 1 : 0);
  // The units of the word now at `konec` (another word's while a
  // preposition is tried at the front).
  for (int32_t u = prva; u >= 0 && u < steviloEnot && enote[u].zacetek == enote[prva].zacetek; ++u) {
    if (prekoracitev || prekinjeno) break;
    const T_ENOTA &e = enote[u];
    if (e.izkljucena) continue;
    if (dp->vrsta && konec == dp->zacetek && e.vezniska == 0) continue;
    if ((stanje->iskalneZastavice & ISKANJE_PREMAKNJEN) && konec == premik && !Koda(e, "PRE")) continue;
    const bool navadna = Navadna(stanje->oblika);
    if (Koda(e, "GDE") && !(e.zastavice & 4) &&
        (!navadna || (stanje->cleni[4] & 1) || stanje->cleni[0] || stanje->cleni[2] ||
         (stanje->stanje & 0x80)))
      continue;
    if (Koda(e, "GOS") &&
        (!navadna || stanje->cleni[0] || stanje->vrstaPovedka || stanje->cleni[2] || (stanje->stanje & 0x80)))
      continue;
    if (Koda(e, "GND") && !(navadna && (stanje->sklon1 == 0 || stanje->sklon1b == 0) &&
                            ((stanje->steviloClenov == 0 && stanje->cleni[2] == 0 && stanje->cleni[4] == 0 &&
                              stanje->cleni[0] == 0) ||
                             e.opis[15] == static_cast<char>(stanje->sklon2) || stanje->sklon2b)))
      continue;
    dp->izbranaEnota[konec] = u;
    if (e.zastavice == 1 && (stanje->iskalneZastavice & ISKANJE_PREMAKNJEN) && konec < premik) continue;
    *kopija = *stanje;
    if (kopija->steviloGlagolov) kopija->nacin = 0;
    const int32_t tip = stanje->tipStavka;
    const bool vse = ((zadnji == 24 || zadnji == 31) && jezik == TJT_JEZIK_EN) ||
                     ((zadnji == 25 || zadnji == 26) && jezik == TJT_JEZIK_SQ);
    if (tip && tip < STOPNJA_VEZNIKA && !vse) {
      const uint8_t *v = VrsticaTipaStavka(tip);
      const int32_t n = NadaljevanjeEnote(e);
      if (!v || n == 0 || v[STOPNJA_TIP + n] == 0) continue;
    }
    if (zadnji == 16 && !(Koda(e, "LOC") && e.opis[15] == 'v' && e.opis[16] == 'x')) continue;
    if (DodajEnotoStavku(u, kopija, tip)) ZgradiStavek(zacetek, konec + e.razpon, kopija);
  }
  return 0;
}
