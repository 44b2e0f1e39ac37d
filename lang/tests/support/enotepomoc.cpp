/*
 * Turns unit patterns and a written sentence into the state the parser's searches start from.
 * Poved makes a new builder, points the core at its record and text through NastaviPoved, and only
 * then runs PripraviEnote, which reads the core's word count and segments. The core borrows the
 * builder's record and text, so the builder must stay alive and unchanged while the core uses
 * them.
 */
#include "lang/tests/support/enotepomoc.h"

#include <algorithm>
#include <cstring>

T_TJTUPORABNISKIZAPIS VzorecEnote(const std::string &opis, const std::vector<T_ELEMENTVZORCA> &elementi) {
  T_TJTUPORABNISKIZAPIS z;
  std::memset(&z, 0, sizeof z);
  std::memcpy(z.ime, opis.data(), std::min(opis.size(), TJT_AN_IME - 1));
  z.stevilo = static_cast<int32_t>(elementi.size());
  for (size_t k = 0; k < elementi.size() && k < static_cast<size_t>(TJT_AN_POSTAVK); ++k) {
    const T_ELEMENTVZORCA &e = elementi[k];
    std::memcpy(z.besedila[k], e.besedilo.data(), std::min(e.besedilo.size(), TJT_AN_BESEDILO - 1));
    z.idOznak[k] = e.oznaka;
    z.idLem[k] = e.lema;
    z.rezervirano[k] = e.dodatno;
  }
  // The cleared record holds tag id 0 here, so the unused slots get -1 by hand: with two elements,
  // slots 2 and up.
  for (size_t k = elementi.size(); k < static_cast<size_t>(TJT_AN_POSTAVK); ++k) z.idOznak[k] = -1;
  return z;
}

void NastaviPoved(JzAnaliza1 &jedro, JzGradnikPovedi &gradnik) {
  JzPodatkiBesedila &zapis = gradnik.Zapis();
  jedro.vhod = &zapis;
  jedro.besediloKosa = gradnik.Besedilo();
  jedro.poved = 0;
  jedro.prvaBeseda = 0;
  jedro.steviloBesed = zapis.steviloBesed;
}

void PripraviEnote(JzAnaliza1 &jedro) {
  T_DELOVNA_POVED &d = *jedro.delovnaPoved;
  std::memset(static_cast<void *>(&d), 0, sizeof d);
  d.zacetek = 0;
  d.konec = std::clamp(jedro.steviloBesed, 0, NAJVEC_POLOZAJEV);
  for (int32_t p = 0; p < NAJVEC_POLOZAJEV; ++p) {
    d.skupine[p] = p;
    d.izbranaEnota[p] = -1;
  }
  for (int32_t s = 0; s < jedro.steviloSegmentov; ++s) {
    const T_SEGMENT &g = jedro.segmenti[s];
    // The map holds the segment's index plus one, so a cleared 0 means that no segment starts
    // there; segment 0 starting at position 0 stores 1.
    if (g.zacetek >= 0 && g.zacetek < NAJVEC_POLOZAJEV)
      d.zacetkiSegmentov[g.zacetek] = static_cast<uint8_t>(s + 1);
    for (int32_t p = std::max(g.zacetek, 0); p < g.konec && p < NAJVEC_POLOZAJEV; ++p)
      d.segmentPolozaja[p] = static_cast<uint8_t>(s);
  }
  jedro.steviloEnot = 0;
  jedro.trenutniZacetek = 0;
  for (int32_t p = 0; p < d.konec; ++p) {
    d.prvaEnota[p] = jedro.steviloEnot;
    jedro.UrediEnote(p);
  }
  d.prvaEnota[d.konec] = jedro.steviloEnot;
}

JzOkoljeEnot::JzOkoljeEnot(const std::vector<T_TJTUPORABNISKIZAPIS> &vzorci, int32_t jezik) : zbirka(jezik) {
  zbirka.vzorciEnot = vzorci;
  jedro = std::make_unique<JzAnaliza1>(&zbirka, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void JzOkoljeEnot::Poved(const std::string &opis) {
  gradnik = std::make_unique<JzGradnikPovedi>(zbirka);
  gradnik->Opis(opis);
  NastaviPoved(*jedro, *gradnik);
  PripraviEnote(*jedro);
}

void JzOkoljeEnot::Vzorci(const std::vector<T_TJTUPORABNISKIZAPIS> &vzorci) {
  zbirka.vzorciEnot = vzorci;
  // The core holds its own pattern pointer and count, so both are fetched again; before the first
  // Poved there is no sentence to prepare.
  jedro->steviloVzorcev = zbirka.VrniUporabniskeZapise(&jedro->vzorciEnot);
  if (gradnik) PripraviEnote(*jedro);
}
