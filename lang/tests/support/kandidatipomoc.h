// A sentence of clause candidates made by hand, for the tests of the steps
// after the clause searches (cover choice, segment roles, continuation
// groups, subordinate clauses): the words record, the segments, a result
// record and candidates with their texts in the candidate pool. The core is
// the scripted parser, or any parser made from a collection (a recorder).
//
//   JzOkoljeKandidatov e("a b , c");            // words as JzGradnikPovedi::Opis
//   e.Segmenti({{0, 2}, {2, 4}});
//   int32_t k = e.Kandidat(0, 4, Sta("g", "(1OSB:x)"), 10, "gdn-");
//   e.a.IzberiStavke(...);
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/skriptnaanaliza.h"
#include "lang/tests/support/testnazbirka.h"

// A clause text: "(-STA", the subtype and frame letters (padded with "-"
// to sixteen), ":", the body and ")".
inline std::string Sta(const std::string &crke, const std::string &telo = "x") {
  std::string c = crke;
  c.resize(16, '-');
  return "(-STA" + c + ":" + telo + ")";
}

template <class A>
class JzOkoljeKandidatovZ {
 public:
  explicit JzOkoljeKandidatovZ(const std::string &besede = "", int32_t jezik = TJT_JEZIK_SL)
      : zbirka(jezik, jezik), a(&zbirka) {
    a.jezik = jezik;
    izhod.Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI);
    izhod.steviloPovedi = 1;
    a.izhod = &izhod;
    a.povedIzhoda = 0;
    Besede(besede.empty() ? "x" : besede);
  }

  // The sentence's words (JzGradnikPovedi::Opis), the core on them; one
  // segment over all of them, no candidates, no units.
  void Besede(const std::string &opis) {
    gradnik = std::make_unique<JzGradnikPovedi>(zbirka);
    gradnik->Opis(opis);
    NastaviPoved(a, *gradnik);
    Segmenti({{0, a.steviloBesed}});
    a.steviloKandidatov = 0;
    a.dolzinaBesedilaKandidatov = 1;
    a.dolzinaSeznamovKandidatov = 1;
    a.steviloEnot = 0;
    a.prekinjeno = a.prekoracitev = a.omejitev = 0;
    std::memset(static_cast<void *>(a.delovnaPoved), 0, sizeof(T_DELOVNA_POVED));
    a.delovnaPoved->konec = a.steviloBesed;
  }
  struct T_MEJE {
    int32_t zacetek, konec, kodaMeje = 0;
  };
  void Segmenti(const std::vector<T_MEJE> &segmenti) {
    a.steviloSegmentov = 0;
    for (const T_MEJE &m : segmenti) {
      T_SEGMENT &s = a.segmenti[a.steviloSegmentov++];
      std::memset(static_cast<void *>(&s), 0, sizeof s);
      s.zacetek = m.zacetek;
      s.konec = m.konec;
      s.kodaMeje = m.kodaMeje;
    }
  }
  // Appends a candidate: span, text (in the pool), score, kind letters,
  // its own and its translation index as made, and the fields `nastavi`
  // sets. Its index.
  int32_t Kandidat(int32_t zacetek, int32_t konec, const std::string &besedilo, int64_t ocena = 0,
                   const char *vrsta = "----", const std::function<void(T_KANDIDAT_STAVKA &)> &nastavi = {}) {
    const int32_t i = a.steviloKandidatov++;
    T_KANDIDAT_STAVKA &k = a.kandidati[i];
    std::memset(static_cast<void *>(&k), 0, sizeof k);
    k.prvaBeseda = zacetek;
    k.koncnaBeseda = konec;
    std::memcpy(k.vrsta, vrsta, std::min<size_t>(4, std::strlen(vrsta)));
    k.ocena = ocena;
    k.besedilo = a.dolzinaBesedilaKandidatov;
    std::memcpy(a.besediloKandidatov + k.besedilo, besedilo.c_str(), besedilo.size() + 1);
    a.dolzinaBesedilaKandidatov += static_cast<int32_t>(besedilo.size()) + 1;
    k.lastniIndeks = k.prevod = static_cast<int16_t>(i);
    if (nastavi) nastavi(k);
    return i;
  }
  std::string Besedilo(int32_t kandidat) const {
    return a.besediloKandidatov + a.kandidati[kandidat].besedilo;
  }
  // The candidate's word list: the unit of each position from its start
  // (-1 none), one entry more for its end.
  void Seznam(int32_t kandidat, const std::vector<int32_t> &enote) {
    T_KANDIDAT_STAVKA &k = a.kandidati[kandidat];
    k.seznam = a.dolzinaSeznamovKandidatov;
    for (int32_t p = k.prvaBeseda; p <= k.koncnaBeseda; ++p) {
      const size_t i = static_cast<size_t>(p - k.prvaBeseda);
      a.seznamA[a.dolzinaSeznamovKandidatov] = i < enote.size() ? enote[i] : -1;
      a.seznamB[a.dolzinaSeznamovKandidatov++] = p;
    }
  }
  // The result record's text of segment s of the core ("" none).
  std::string BesediloSegmenta(int32_t s) const { return izhod.VrniNiz(a.segmenti[s].besediloSegmenta); }

  JzTestnaZbirka zbirka;
  A a;
  std::unique_ptr<JzGradnikPovedi> gradnik;
  JzPodatkiBesedila izhod;
};

using JzOkoljeKandidatov = JzOkoljeKandidatovZ<JzSkriptnaAnaliza>;

// A clause text made of pieces the steps look for, in any order and
// nesting (brackets need not balance), for the property tests.
inline std::string NakljucnoBesediloStavka(std::mt19937 &g, int32_t kandidatov) {
  static const char *const kKosi[] = {"(-VEZod:",  "(-VEZog:",   "(-VEZodn:",  "(-VEZoq:",
                                      "(-VEZor:",  "(-VEZpv-:",  "(-VEZpp-:",  "(-VEZnu:",
                                      "(-LOCzv:",  "(-LOCzo:",   "(-LOCzm:",   "(-LOCkd:",
                                      "(-LOCxl:",  "(-PDOa:",    "(-PDOc:",    "(-PDOg:(-ODVd:",
                                      "(-PRZab:",  "(-VPRp:",    "(*VPRv:",    "(-IGR:",
                                      "(-IGP:",    "(-ORI:",     "(-ORI;",     "(1OSB:",
                                      "(4PR4:",    "(0PVD:",     "(-SFR:",     "(-DSF:",
                                      "(-JED:",    "(-NOZnezn:", "(-OSZnezn:", "(-PFR:",
                                      "(-SAZexm:", "(-MED:",     "(-ZVA:",     "(-GOV:",
                                      "(-ODVp:",   "(-ODVv:",    "(-GNE:",     "{1;5}",
                                      "{2;7,5}",   "[0]",        "[1]",        "[/]",
                                      "[300]",     "[",          "]",          "/",
                                      ",",         ",",          ")",          ")",
                                      ")",         "(",          "&",          "x",
                                      "OSB",       "(-STAr",     "(-STAv",     "#3",
                                      "(-#1"};
  static const char kCrke[] = "-gdrjovlcsmbiqynpek01";
  std::string t = g() % 8 ? "(-STA" : "(-STC";
  const int32_t crk = static_cast<int32_t>(g() % 18);
  for (int32_t i = 0; i < crk; ++i) t += kCrke[g() % (sizeof kCrke - 1)];
  t += ":";
  const int32_t kosov = static_cast<int32_t>(g() % 14);
  for (int32_t i = 0; i < kosov; ++i) {
    if (g() % 6 == 0) {
      t += "(@" + std::to_string(g() % (kandidatov + 3));
      if (g() % 3 == 0) t += "," + std::to_string(g() % (kandidatov + 3));
    } else {
      t += kKosi[g() % (sizeof kKosi / sizeof *kKosi)];
    }
  }
  if (g() % 4) t += ")";
  return t;
}

// A random sentence of n words for the property tests: its segments
// (tentative boundaries among them) and clause candidates with random
// spans, texts, scores, kinds, groups and state letters.
template <class A>
void NakljucnaPoved(JzOkoljeKandidatovZ<A> &e, std::mt19937 &g, int32_t besed, int32_t kandidatov) {
  std::string opis;
  for (int32_t i = 0; i < besed; ++i) opis += g() % 5 ? "w|Sozei/5 " : (g() % 2 ? ", " : "%. ");
  e.Besede(opis);
  std::vector<typename JzOkoljeKandidatovZ<A>::T_MEJE> meje;
  for (int32_t z = 0; z < besed;) {
    const int32_t k = std::min<int32_t>(besed, z + 1 + static_cast<int32_t>(g() % 4));
    meje.push_back({z, k, g() % 4 == 0 ? 1 : 0});
    z = k;
  }
  e.Segmenti(meje);
  static const char kVrste[] = "-gdvcsj";
  for (int32_t i = 0; i < kandidatov; ++i) {
    const int32_t z = static_cast<int32_t>(g() % besed);
    const int32_t k = z + 1 + static_cast<int32_t>(g() % (besed - z));
    char vrsta[5] = {kVrste[g() % 7], kVrste[g() % 7], kVrste[g() % 7], kVrste[g() % 7], 0};
    const int64_t ocena = static_cast<int64_t>(g() % 2000000000) - 1000000000;
    e.Kandidat(z, k, NakljucnoBesediloStavka(g, kandidatov), ocena, vrsta, [&](T_KANDIDAT_STAVKA &c) {
      c.skupina = static_cast<int32_t>(g() % 7) - 3;
      c.stanje.zastavice = g() % 2 ? 0x800 : 0;
      if (g() % 4 == 0) c.stanje.zastavice |= STAVEK_ZANIKAN;
      c.stanje.vrstaClena = static_cast<uint8_t>(g() % 3 == 0 ? 9 + g() % 4 : 0);
      c.vezniskiZnak = static_cast<uint8_t>(g() % 3);
      c.nadomestni = g() % 10 == 0;
      for (int32_t l = 0; l < 16; ++l) c.stanje.crke[l] = "-pezsm"[g() % 6];
    });
  }
}
