/*
 * Closes phrases unit by unit through ZakljuciZvezo and turns state texts and unit leaves into
 * strings that a test can compare.
 */
#include "lang/tests/support/zakljucekpomoc.h"

#include <vector>

#include "lang/parser/sl/analizasl.h"
#include "lang/tests/support/stanjapomoc.h"

T_POT_ZVEZE Zveza(JzAnaliza1 &jedro, const std::vector<int32_t> &enote, const T_STANJE_ANALIZE_S *zacetno) {
  T_POT_ZVEZE r;
  r.stanje = NovoStanjeZveze();
  if (zacetno) T_STANJE_ANALIZE_S::Kopiraj(r.stanje.get(), zacetno);
  for (int32_t u : enote) {
    // A refused step can leave its marks only on the copy; r.stanje moves on only after
    // acceptance.
    auto kopija = NovoStanjeZveze();
    T_STANJE_ANALIZE_S::Kopiraj(kopija.get(), r.stanje.get());
    if (!jedro.ZakljuciZvezo(u, kopija.get())) break;
    r.stanje = std::move(kopija);
    ++r.sprejetih;
  }
  return r;
}

std::string Besedilo(const T_STANJE_ANALIZE_S &s) {
  const uint64_t n =
      s.dolzinaBesedila < VELIKOST_BESEDILA_ZVEZE ? s.dolzinaBesedila : VELIKOST_BESEDILA_ZVEZE;
  return std::string(s.besedilo, n);
}

std::string OpisEnote(const std::string &koda, const std::string &crke, const std::string &vrste) {
  std::string o = koda;
  // resize also cuts: the code "SAMO" becomes "SAM", which keeps the kind letters starting at
  // index 3 + 12 = 15.
  o.resize(3, '-');
  std::string c = crke;
  c.resize(12, '-');
  std::string v = vrste;
  v.resize(8, '-');
  return o + c + v;
}

std::string ListEnote(JzAnaliza1 &jedro, int32_t enota, int32_t element, int32_t nacin, int32_t filter) {
  std::vector<char> t(VELIKOST_BESEDILA_ZVEZE);
  uint64_t d = 0;
  if (jedro.ZapisiLeksem(enota, t.data(), nullptr, &d, t.size(), nacin, element, -1, filter, -1, nullptr) !=
      0)
    return "FAIL";
  return std::string(t.data(), d);
}

// Assigning jedro destroys the old core, so a reference taken to it earlier must not be used
// afterwards.
void SlovenskoJedro(JzOkoljeEnot &okolje) { okolje.jedro = std::make_unique<JzAnalizaSL>(&okolje.zbirka); }
