/*
 * Builds by hand the sentence state and constituent store that the phrase search reads. Poved
 * resets everything, Enota appends units, Zakljuci indexes them by position, and Vnos adds
 * constituents to the shared text and list pools. Zakljuci has to follow the last Enota, since it
 * makes a single pass over the finished units. Poved also replaces `stanje`, so a pointer taken
 * from it earlier is no longer valid.
 */
#include "lang/tests/support/iskanjezvezpomoc.h"

#include <cstring>

JzOkoljeZvez::JzOkoljeZvez(int32_t polozajev, int32_t jezik, JzDodeljevalnikPodrocij *dodeljevalnik)
    : zbirka(jezik, jezik), a(&zbirka, dodeljevalnik), stanje(NovoStanje()) {
  Poved(polozajev);
}

void JzOkoljeZvez::Poved(int32_t polozajev) {
  T_DELOVNA_POVED *dp = a.delovnaPoved;
  std::memset(static_cast<void *>(dp), 0, sizeof(*dp));
  dp->konec = polozajev;
  for (int32_t p = 0; p < NAJVEC_POLOZAJEV; ++p) {
    dp->skupine[p] = p;
    dp->izbranaEnota[p] = -1;
  }
  a.steviloEnot = 0;
  // Entry 0 is cleared below and left unused, so the first constituent from Vnos has index 1. Text
  // and list offsets start above 0 too, which lets Besedilo read offset 0 as no text.
  a.steviloSestavnikov = 1;
  a.dolzinaBesedilaSestavnikov = PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
  a.dolzinaSeznamov = 1;
  a.dolzinaPomenov = 0;
  a.korakiZvez = a.zvezeZacetka = 0;
  a.prekinjeno = a.prekoracitev = a.omejitev = 0;
  std::memset(a.prviSestavnik, 0, sizeof(a.prviSestavnik));
  std::memset(static_cast<void *>(a.sestavniki), 0, sizeof(T_SESTAVNIK));
  a.zveze.clear();
  a.pripete.clear();
  a.klicevZakljuci = 0;
  stanje = NovoStanje();
}

int32_t JzOkoljeZvez::Enota(int32_t polozaj, const std::string &opis, int16_t razpon, uint32_t zastavice) {
  T_ENOTA &e = a.enote[a.steviloEnot];
  std::memset(static_cast<void *>(&e), 0, sizeof(e));
  e.zacetek = polozaj;
  e.razpon = razpon;
  e.steviloElementov = razpon;
  e.zastavice = zastavice;
  // The dashes stop one byte short of the field, so the cleared last byte still ends the text.
  std::memset(e.opis, '-', DOLZINA_OPISA_ENOTE - 1);
  std::memcpy(e.opis, opis.data(),
              opis.size() < DOLZINA_OPISA_ENOTE - 1 ? opis.size() : DOLZINA_OPISA_ENOTE - 1);
  return a.steviloEnot++;
}

void JzOkoljeZvez::Zakljuci() {
  T_DELOVNA_POVED *dp = a.delovnaPoved;
  int32_t u = 0;
  // `u` never moves back, so units must be in position order. Units at 0, 0 and 2 with the end at
  // 3 give 0, 2, 2, 3; position 1 has none, as its entry equals the next.
  for (int32_t p = 0; p <= dp->konec; ++p) {
    while (u < a.steviloEnot && a.enote[u].zacetek < p) ++u;
    dp->prvaEnota[p] = u;
  }
}

int32_t JzOkoljeZvez::Vnos(int32_t zacetek, int32_t konec, int32_t enota, const std::string &besedilo,
                           const std::function<void(T_SESTAVNIK &)> &nastavi) {
  const int32_t i = a.steviloSestavnikov++;
  T_SESTAVNIK &s = a.sestavniki[i];
  std::memset(static_cast<void *>(&s), 0, sizeof(s));
  s.zacetek = s.zacetnaSkupina = zacetek;
  s.konec = s.konecSkupine = konec;
  s.glavnaEnota = enota;
  s.pokritih = konec - zacetek;
  s.seznamBesed = a.dolzinaSeznamov;
  for (int32_t p = zacetek; p < konec; ++p) {
    // For Vnos(1, 3, 4) the unit list gets 4, -1 and the group list 1, 2.
    a.seznamEnot[a.dolzinaSeznamov] = p == zacetek ? enota : -1;
    a.seznamSkupin[a.dolzinaSeznamov++] = p;
  }
  if (!besedilo.empty()) {
    s.besedilo = a.dolzinaBesedilaSestavnikov;
    std::memcpy(a.besediloSestavnikov + s.besedilo, besedilo.c_str(), besedilo.size() + 1);
    a.dolzinaBesedilaSestavnikov += static_cast<int32_t>(besedilo.size()) + 1;
  }
  // Runs last, so the callback can override any field set above.
  if (nastavi) nastavi(s);
  return i;
}

std::unique_ptr<T_STANJE_ANALIZE_S> JzOkoljeZvez::NovoStanje() {
  auto s = std::make_unique<T_STANJE_ANALIZE_S>();
  std::memset(static_cast<void *>(s.get()), 0, sizeof(T_STANJE_ANALIZE_S));
  // Unit index 0 is a real unit, so the cleared state needs -1 for none.
  s->ohranjenaEnota = -1;
  s->parnaEnota = -1;
  return s;
}

std::string JzOkoljeZvez::Besedilo(int32_t i) const {
  const int32_t o = a.sestavniki[i].besedilo;
  return o > 0 ? std::string(a.besediloSestavnikov + o) : std::string();
}
