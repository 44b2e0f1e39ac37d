/*
 * Answers the steps that the phrase and clause searches call from what a test has set, and logs
 * the calls so the test can read them back. A unit's code is looked up in a script that yields
 * text to append and changes to the state, while attach and frame steps log their arguments before
 * they act. Where a property, clause-type row or recording switch is unset, the call goes to the
 * Slovenian parser, so its search runs around the scripted steps. The scorer pushes onto the frame
 * stack of the parser it was given, so both share okvirji and steviloOkvirjev. Nothing here
 * empties the logs; they grow from one search to the next.
 */
#include "lang/tests/support/skriptnaanaliza.h"

#include <cstring>

#include "base/zbirke/tabela.h"

int32_t JzSkriptnaAnaliza::ZakljuciZvezo(int32_t enota, T_STANJE_ANALIZE_S *stanje) {
  ++klicevZakljuci;
  if (enota < 0 || enota >= steviloEnot || !stanje) return 0;
  // The key is exactly three bytes, so a script stored under a shorter or longer code is never
  // found.
  auto it = zveze.find(std::string(enote[enota].opis, 3));
  if (it == zveze.end() || !it->second.sprejmi) return 0;
  // The append comes first: if the text does not fit, the unit is refused before the score or any
  // field has changed.
  if (stanje->DodajNiz(it->second.besedilo.c_str(), &prekoracitev) != 0) return 0;
  stanje->ocena += it->second.ocena;
  if (it->second.nastavi) it->second.nastavi(*stanje);
  return 1;
}

int32_t JzSkriptnaAnaliza::DodajBesedoZvezi(int32_t konec, T_STANJE_ANALIZE_S *stanje, int32_t sestavnik,
                                            int32_t enota, int32_t zacetek, int32_t predlogNaprej) {
  std::string besedilo;
  // Offset 0 means the constituent has no text; it and an index out of range are logged with an
  // empty string.
  if (sestavnik >= 0 && sestavnik < steviloSestavnikov && sestavniki[sestavnik].besedilo > 0)
    besedilo = besediloSestavnikov + sestavniki[sestavnik].besedilo;
  pripete.push_back({konec, sestavnik, enota, zacetek, besedilo, stanje->ocena});
  if (!nadaljuj) return 0;
  RKazalec<T_STANJE_ANALIZE_S> kopija;
  if (kopija.Ustvari() != 0) return 0;
  // The text goes onto a copy, so the caller's state stays as it was for the other candidates it
  // tries.
  T_STANJE_ANALIZE_S::Kopiraj(kopija.Vrni(), stanje);
  if (kopija->DodajNiz(besedilo.c_str(), &prekoracitev) != 0) return 0;
  ZgradiZvezo(zacetek, konec, kopija.Vrni(), predlogNaprej, -1);
  if (DodajZvezo(zacetek, konec, kopija.Vrni(), enota, nullptr, 0, predlogNaprej, 0) < 0) prekoracitev = 1;
  return 0;
}

int32_t JzSkriptnaAnaliza::ZapisiLeksem(int32_t, char *besedilo, int64_t *, uint64_t *dolzina,
                                        uint64_t kapaciteta, int32_t, int32_t, int32_t, int32_t, int32_t,
                                        uint16_t *) {
  kapacitetaLeksema = kapaciteta;
  // The default lexeme is 8 bytes: with 10 already written, a capacity of 18 takes it and 17 gives
  // -1. No NUL is added, so the end of the text is known only from *dolzina.
  if (!besedilo || !dolzina || *dolzina + leksem.size() > kapaciteta) return -1;
  std::memcpy(besedilo + *dolzina, leksem.data(), leksem.size());
  *dolzina += leksem.size();
  return 0;
}

int32_t JzSkriptnaAnaliza::VrniLastnostJezika(int32_t lastnost) {
  // An entry in the map wins even when its value is negative, whereas a negative lastnost13 or
  // lastnost12 means not scripted.
  if (auto it = lastnosti.find(lastnost); it != lastnosti.end()) return it->second;
  if (lastnost == 13 && lastnost13 >= 0) return lastnost13;
  if (lastnost == 12 && lastnost12 >= 0) return lastnost12;
  return JzAnalizaSL::VrniLastnostJezika(lastnost);
}

int64_t JzSkriptniOcenjevalnik::OceniZvezo(char *besedilo, const uint8_t **povzetekOut, int32_t *dolzina,
                                           uint16_t *, int32_t) {
  // The copy is taken before `prepis` overwrites the buffer, so the log and the prefix match below
  // see the text as it was given.
  std::string t = besedilo ? besedilo : "";
  ocenjena.push_back(t);
  if (besedilo && !prepis.empty()) std::memcpy(besedilo, prepis.c_str(), prepis.size() + 1);
  // The summary is lent, not copied: the pointer holds only while `povzetek` is left unchanged.
  if (povzetekOut)
    *povzetekOut = povzetek.empty() ? nullptr : reinterpret_cast<const uint8_t *>(povzetek.data());
  if (dolzina) *dolzina = static_cast<int32_t>(povzetek.size());
  int64_t ocena = privzeta;
  size_t najdaljsa = 0;
  // With "" scored 1, "(-J" 5 and "(-JED" 9, the text "(-JED:x" gets 9 and "(-P" gets 1; `>=` is
  // what lets the empty prefix match at length 0.
  for (const auto &[predpona, o] : ocene)
    if (t.compare(0, predpona.size(), predpona) == 0 && predpona.size() >= najdaljsa) {
      najdaljsa = predpona.size();
      ocena = o;
    }
  return ocena;
}

int32_t JzSkriptniOcenjevalnik::OceniStavek(const char *besedilo, int64_t *ocena, T_STANJE_ANALIZE *stanje,
                                            int32_t, int32_t, int32_t, int32_t) {
  if (ocena) *ocena += ocenaStavka;
  // The last slot of the stack is never filled. The score was added above, so *ocena has changed
  // even when this answers -1.
  if (!jedro_ || !jedro_->okvirji || jedro_->steviloOkvirjev >= NAJVEC_OKVIRJEV - 1) return -1;
  T_OKVIR_STAVKA &o = jedro_->okvirji[jedro_->steviloOkvirjev++];
  if (stanje) o.stanje = *stanje;
  o.ocena = ocena ? *ocena : ocenaStavka;
  std::strncpy(o.besedilo, besedilo ? besedilo : "", VELIKOST_BESEDILA_STAVKA - 1);
  o.besedilo[VELIKOST_BESEDILA_STAVKA - 1] = 0;
  o.dolzinaDrugega = 0;
  return 0;
}

int32_t JzSkriptniOcenjevalnik::RazsiriSklice(char *cilj, const char *besedilo) {
  if (!cilj) return 1;
  // strncpy pads with zeros, so `cilj` must have room for 5000 bytes however short the text is.
  std::strncpy(cilj, besedilo ? besedilo : "", 4999);
  cilj[4999] = 0;
  return 0;
}

int32_t JzSkriptnaAnaliza::UporabiOkvirStavka(T_STANJE_ANALIZE *stanje, const char *okvir, int32_t razredni) {
  std::string t;
  if (stanje && stanje->besedilo) t.assign(stanje->besedilo, stanje->dolzinaBesedila);
  okvirjiStavka.push_back(
      {okvir ? okvir : "", razredni, stanje ? stanje->ocena : 0, t, stanje ? stanje->zastavice : 0});
  if (potisniOkvir && stanje && okvirji && steviloOkvirjev < NAJVEC_OKVIRJEV - 1) {
    T_OKVIR_STAVKA &o = okvirji[steviloOkvirjev++];
    o.stanje = *stanje;
    o.ocena = stanje->ocena + ocenaOkvirja;
    // The frame "(-S:" over the text "abc" is pushed as "(-S:abc)"; the added score goes to the
    // stack entry only, not to the state.
    const std::string b = std::string(okvir ? okvir : "") + t + ")";
    std::strncpy(o.besedilo, b.c_str(), VELIKOST_BESEDILA_STAVKA - 1);
    o.besedilo[VELIKOST_BESEDILA_STAVKA - 1] = 0;
  }
  // The answer is the scripted one whether or not an entry was pushed.
  return rezultatOkvirja;
}

int32_t JzSkriptnaAnaliza::DolociOkvirStavka(T_STANJE_ANALIZE *stanje) {
  ++klicevOkvirStavka;
  return JzAnalizaSL::DolociOkvirStavka(stanje);
}

int32_t JzSkriptnaAnaliza::DodajEnotoStavku(int32_t enota, T_STANJE_ANALIZE *stanje, int32_t) {
  // Logged before the checks, so refused units appear too.
  dodaneEnote.push_back(enota);
  if (!stanje || enota < 0 || enota >= steviloEnot) return 0;
  auto it = enoteStavka.find(std::string(enote[enota].opis, 3));
  if (it == enoteStavka.end()) return 0;
  // This local hides the parser's member of the same name, so a text that does not fit only
  // refuses the unit and leaves the parser's own flag alone.
  int32_t prekoracitev = 0;
  if (stanje->DodajNiz(it->second.c_str(), &prekoracitev) != 0) return 0;
  if (priEnotiStavka) priEnotiStavka(*stanje, enote[enota]);
  return 1;
}

const uint8_t *JzSkriptnaAnaliza::VrsticaTipaStavka(int32_t tip) const {
  auto it = tipiStavka.find(tip);
  // No length goes with the pointer, so a scripted row must be as long as its readers expect.
  if (it != tipiStavka.end()) return it->second.data();
  return JzAnalizaSL::VrsticaTipaStavka(tip);
}

int32_t JzSkriptnaAnaliza::ZgradiStavek(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje) {
  if (priIskanjuStavka && stanje) priIskanjuStavka(zacetek, konec, *stanje);
  return JzAnalizaSL::ZgradiStavek(zacetek, konec, stanje);
}

int32_t JzSkriptnaAnaliza::DodajZvezoStavku(int32_t konec, T_STANJE_ANALIZE *stanje, int32_t sestavnik,
                                            int32_t enota, int32_t zacetek) {
  if (!zapisujPripeteStavku) return JzAnalizaSL::DodajZvezoStavku(konec, stanje, sestavnik, enota, zacetek);
  std::string besedilo;
  if (sestavnik >= 0 && sestavnik < steviloSestavnikov && sestavniki[sestavnik].besedilo > 0)
    besedilo = besediloSestavnikov + sestavniki[sestavnik].besedilo;
  pripetiStavku.push_back({konec, sestavnik, enota, zacetek, besedilo, stanje ? stanje->ocena : 0});
  return 0;
}

int32_t JzSkriptnaAnaliza::DodajZvezo(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE_S *stanje,
                                      int32_t enota, const int32_t *seznamKandidatov, int32_t kandidatov,
                                      int32_t predlogNaprej, int32_t globina) {
  if (!samoZapisujZveze)
    return JzAnalizaSL::DodajZvezo(zacetek, konec, stanje, enota, seznamKandidatov, kandidatov, predlogNaprej,
                                   globina);
  if (!stanje) return rezultatZveze;
  // The state is copied at the call, so later changes to the caller's score or fields do not alter
  // the record.
  zapisaneZveze.push_back({zacetek, konec, enota, predlogNaprej, *stanje,
                           std::string(stanje->besedilo, stanje->dolzinaBesedila)});
  return rezultatZveze;
}
