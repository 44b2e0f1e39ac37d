/*
 * Puts a recording scorer into the scripted parser and prepares the state that one clause frame is
 * applied to. A test fills the member lists and, where needed, the words and candidates, then runs
 * the frame through the core's own step. The scorer notes what that step hands it and answers from
 * the script, and the test reads the outcome from the recorded calls and the frame stack.
 */
#include "lang/tests/support/okvirpomoc.h"

#include <cstring>

int32_t JzOcenjevalnikOkvirja::OceniStavek(const char *besedilo, int64_t *ocena, T_STANJE_ANALIZE *stanje,
                                           int32_t mesto, int32_t samoPomeni, int32_t zapisi,
                                           int32_t koncno) {
  // Recorded before the script answers, so refused clauses appear too, and with the score as it
  // was on entry.
  klici.push_back({besedilo ? besedilo : "", ocena ? *ocena : 0, mesto, zapisi});
  if (rezultat != 0) return rezultat;
  return JzSkriptniOcenjevalnik::OceniStavek(besedilo, ocena, stanje, mesto, samoPomeni, zapisi, koncno);
}

int32_t JzOcenjevalnikOkvirja::OceniOsebekPovedek(char *besedilo, const T_STANJE_ANALIZE *, const char *,
                                                  int64_t *ocena, int32_t) {
  osebki.push_back(besedilo ? besedilo : "");
  // The change is added whatever the scripted result is, so a test can pair a refusal with a
  // changed score.
  if (ocena) *ocena += spremembaOsebka;
  return rezultatOsebka;
}

JzOkoljeOkvirja::JzOkoljeOkvirja(int32_t polozajev, int32_t jezik) : JzOkoljeStavka(polozajev, jezik) {
  // The parser owns its scorer, so the one it had is deleted before the new one takes its place.
  // The inherited pointer is set too, so that both lead to the replacement.
  o5 = new JzOcenjevalnikOkvirja(&o.a);
  delete o.a.ocenjevalnik;
  o.a.ocenjevalnik = o5;
  ocenjevalnik = o5;
}

// Argument i is spread over parallel columns at index i. {5, 2} is kind 5 and class 2, so the
// class 2 goes to prviBajti and the kind 5 to drugiBajti.
void JzOkoljeOkvirja::Seznam(int32_t k, uint32_t zastavice, const std::vector<T_ARGUMENT> &argumenti,
                             int32_t lastnik) {
  T_PoDaTkIpReDlOgE &p = *stanje->podrocja[k];
  std::memset(&p, 0, sizeof p);
  p.prvaVrednost = static_cast<int32_t>(zastavice);
  p.stevilo = static_cast<int32_t>(argumenti.size());
  for (size_t i = 0; i < argumenti.size() && i < TJT_NAJVEC_POSTAVK; ++i) {
    p.prviBajti[i] = static_cast<uint8_t>(argumenti[i].razred);
    p.drugiBajti[i] = static_cast<uint8_t>(argumenti[i].vrsta);
    p.prveVrednosti[i] = static_cast<int32_t>(argumenti[i].zastavice);
    p.drugeVrednosti[i] = static_cast<int32_t>(argumenti[i].lema);
    p.tretjeVrednosti[i] = static_cast<int32_t>(argumenti[i].oznaka);
  }
  stanje->lastnikiSeznamov[k] = lastnik;
}

int32_t JzOkoljeOkvirja::Uporabi(const std::string &okvir, int32_t razredni) {
  // The qualified call runs JzAnaliza1's step itself, even if the scripted parser overrides it.
  return o.a.JzAnaliza1::UporabiOkvirStavka(stanje.get(), okvir.c_str(), razredni);
}

std::string JzOkoljeOkvirja::Okvir(const std::string &crke) {
  std::string t = "(-STA" + crke;
  t.resize(5 + 16, '-');
  return t + ":";
}

std::string JzOkoljeOkvirja::Sklad(int32_t i) const { return o.a.okvirji[i].besedilo; }

std::string JzOkoljeOkvirja::Zapisano() const { return o5->klici.empty() ? "" : o5->klici.back().besedilo; }

// Only the first word of each candidate is written; its other fields stay as they were. Without
// starts the candidate count becomes 0. The builder is kept in a member because the core points
// into its record and text.
void JzOkoljeOkvirja::Besede(const std::string &opis, const std::vector<int32_t> &zacetkiKandidatov) {
  gradnik = std::make_unique<JzGradnikPovedi>(o.zbirka);
  gradnik->Opis(opis);
  JzPodatkiBesedila &zapis = gradnik->Zapis();
  o.a.vhod = &zapis;
  o.a.besediloKosa = gradnik->Besedilo();
  o.a.prvaBeseda = 0;
  o.a.steviloBesed = zapis.steviloBesed;
  for (size_t i = 0; i < zacetkiKandidatov.size(); ++i) o.a.kandidati[i].prvaBeseda = zacetkiKandidatov[i];
  o.a.steviloKandidatov = static_cast<int32_t>(zacetkiKandidatov.size());
}
