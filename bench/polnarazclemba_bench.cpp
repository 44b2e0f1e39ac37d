// The worst case of full parsing: one sentence of N words (169 when not
// given) over a test collection with unit patterns for every word,
// analysed at depth 0 by the scripted parser whose phrase and clause steps
// accept every unit, so that every search runs until its budgets stop it:
//
//   polnarazclemba_bench [--words N]
//
// Prints the time, the peak resident memory, the search steps and which
// budgets ran out. Exit status 1 when the analysis fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/skriptnaanaliza.h"
#include "lang/tests/support/testnazbirka.h"
#include "pomnilnik.h"

using bench::StanjeKB;

int main(int argc, char **argv) {
  int besed = 169;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--words") == 0 && i + 1 < argc) {
      besed = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: polnarazclemba_bench [--words N]\n");
      return 2;
    }
  }
  JzTestnaZbirka zbirka;
  zbirka.vzorciEnot = {VzorecEnote("JED", {ElementMsd("S")}), VzorecEnote("GOS", {ElementMsd("G")}),
                       VzorecEnote("JED", {ElementMsd("S"), ElementMsd("S")}),
                       VzorecEnote("LOC", {ElementBesedila(",")})};
  JzSkriptnaAnaliza a(&zbirka);
  a.nadaljuj = true;
  for (const char *k : {"JED", "GOS", "LOC"}) {
    const std::string t = std::string("(-") + k + ":)";
    a.zveze[k] = {.besedilo = t, .ocena = 1, .nastavi = [](T_STANJE_ANALIZE_S &s) { s.raven = 12; }};
    a.enoteStavka[k] = t;
  }
  // Nouns of two readings, every one a phrase word, and a verb every
  // tenth word for the clauses.
  std::string opis;
  for (int i = 0; i < besed; ++i) {
    if (i) opis += " ";
    opis += i % 10 == 9 ? "kuha|Ggnste" : "mama|Sozei|Sozer";
  }
  JzGradnikPovedi g(zbirka);
  g.Opis(opis + " .");
  JzPodatkiBesedila &zapis = g.Zapis();
  JzPodatkiBesedila rezultat;
  const auto zacetek = std::chrono::steady_clock::now();
  const int32_t s = a.Analiziraj(g.Besedilo(), &zapis, &rezultat, -1, 0, 0);
  const double sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count();
  const JzAnaliza1::T_STATISTIKA_ISKANJA &i = a.statistikaIskanja;
  std::printf("one sentence of %d words at depth 0: status %d, %.3f s, peak resident %ld KB\n", besed, s,
              sekund, StanjeKB("VmHWM"));
  std::printf("search: %lld phrase steps, %lld clause steps, %d constituents, %d candidates; limit flag %d\n",
              static_cast<long long>(i.korakiZvez), static_cast<long long>(i.korakiStavkov),
              a.steviloSestavnikov, a.steviloKandidatov,
              rezultat.steviloPovedi ? rezultat.povedOmejitev[0] : 0);
  std::printf(
      "budgets hit: %lld x 50,000 phrase steps, %lld x 340 phrases of a start, %lld x 500 phrases of a span, "
      "%lld x 5000 clause scorings\n",
      static_cast<long long>(i.koraki), static_cast<long long>(i.zacetki), static_cast<long long>(i.razponi),
      static_cast<long long>(i.ocenjevanja));
  return s == 0 ? 0 : 1;
}
