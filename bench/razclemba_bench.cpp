// Paragraphs per second and memory of the analyser chain (tokenizer, tagger
// and the Slovenian parser) over the collection file:
//
//   razclemba_bench [--paragraphs N] [--depth D] [--dump OUT.txt] FOLDER TEXT.txt
//
// FOLDER holds LRSLSL.TPZ. Each line of the UTF-8 text is one paragraph,
// analysed by its own request through TJTAnaliziraj as the engine hands
// text over; N paragraphs (all lines when not given), depth D (3, basic
// parsing, when not given). Prints the paragraphs, sentences, segments,
// words and readings, the time and the paragraphs per second, the peak
// resident memory, what the collection and the handle take and what the
// paragraphs add to it, the time the handle takes to make and the peak
// before and after it is destroyed. --dump writes every paragraph's
// analysis to a file as oratel-razcleni prints it (tools/izpisrezultata.h),
// for the golden output of the data test. Exit
// status 1 when a paragraph fails, a result's ranges do not nest or the
// text holds fewer than N paragraphs; 2 for a wrong command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "base/nizi/niz.h"
#include "base/tokovi/besedilo.h"
#include "lang/interface/analizator.h"
#include "lang/interface/parametri.h"
#include "lang/interface/rezultat.h"
#include "lang/interface/zagon.h"
#include "platform/codepage.h"
#include "tools/izpisrezultata.h"

namespace {

int Uporaba() {
  std::fprintf(stderr,
               "usage: razclemba_bench [--paragraphs N] [--depth D] [--dump OUT.txt] FOLDER TEXT.txt\n");
  return 2;
}

// A line of /proc/self/status in KB ("VmHWM", "VmRSS"), -1 without it.
long StanjeKB(const char *polje) {
  std::ifstream f("/proc/self/status");
  const size_t n = std::strlen(polje);
  for (std::string v; std::getline(f, v);)
    if (v.compare(0, n, polje) == 0 && v.size() > n && v[n] == ':') return std::atol(v.c_str() + n + 1);
  return -1;
}

// Every range of the result lies inside the next array.
bool RazponiGnezdijo(const T_TJTREZULTAT &r) {
  for (uint64_t p = 0; p < r.steviloPovedi; ++p)
    if (r.povedi[p].prviSegment > r.povedi[p].konecSegmentov ||
        r.povedi[p].konecSegmentov > r.steviloSegmentov)
      return false;
  for (uint64_t g = 0; g < r.steviloSegmentov; ++g)
    if (r.segmenti[g].prvaBeseda > r.segmenti[g].konecBesed || r.segmenti[g].konecBesed > r.steviloBesed)
      return false;
  for (uint64_t b = 0; b < r.steviloBesed; ++b)
    if (r.besede[b].prvaOznaka > r.besede[b].konecOznak || r.besede[b].konecOznak > r.steviloOznak)
      return false;
  for (uint64_t o = 0; o < r.steviloOznak; ++o)
    if (r.oznake[o].prviPomen > r.oznake[o].konecPomenov || r.oznake[o].konecPomenov > r.steviloPomenov)
      return false;
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  long najvec = -1;
  int globina = 3;
  const char *mapa = nullptr, *pot = nullptr, *izpis = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--dump" && i + 1 < argc)
      izpis = argv[++i];
    else if (a == "--paragraphs" && i + 1 < argc)
      najvec = std::atol(argv[++i]);
    else if (a == "--depth" && i + 1 < argc)
      globina = std::atoi(argv[++i]);
    else if (a.rfind("--", 0) == 0)
      return Uporaba();
    else if (!mapa)
      mapa = argv[i];
    else if (!pot)
      pot = argv[i];
    else
      return Uporaba();
  }
  if (!mapa || !pot) return Uporaba();
  RNizA vsebina;
  size_t nadomestenih = 0;
  if (PreberiBesedilo(RNizU(pot, SIZE_MAX, CP_UTF8).VrniNiz(), vsebina, &nadomestenih) < 0) {
    std::fprintf(stderr, "razclemba_bench: %s cannot be read\n", pot);
    return 2;
  }
  if (nadomestenih) std::fprintf(stderr, OPOZORILO_KRMILNI_ZNAKI, "razclemba_bench", pot, nadomestenih);

  const long rezidentnoPrej = StanjeKB("VmRSS");
  std::string imenik = std::string(mapa) + "/";
  RNizU imenikU(imenik.c_str(), imenik.size(), CP_UTF8);
  int32_t s = TJTInicializiraj(nullptr, imenikU.VrniNiz(), nullptr, nullptr, nullptr, 0, 0);
  RTJTAnalizator *h = nullptr;
  const auto ustvarjanje = std::chrono::steady_clock::now();
  if (s >= 0) s = TJTUstvariAnalizatorZaJezika(&h, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA);
  const double msUstvarjanja =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ustvarjanje).count();
  if (s < 0 || !h) {
    std::fprintf(stderr, "razclemba_bench: no analyser over %sLRSLSL.TPZ (0x%08X)\n", imenik.c_str(),
                 static_cast<unsigned>(s));
    return 1;
  }
  TJTNastaviGlobinoAnalize(h, globina);
  std::FILE *izhod = nullptr;
  if (izpis && !(izhod = std::fopen(izpis, "w"))) {
    std::fprintf(stderr, "razclemba_bench: %s cannot be written\n", izpis);
    return 2;
  }
  const long rezidentnoNalozeno = StanjeKB("VmRSS");

  long odstavkov = 0, napak = 0;
  uint64_t povedi = 0, segmentov = 0, besed = 0, branj = 0;
  double sekund = 0;
  ZaVsakoVrstico(vsebina.VrniNiz(), vsebina.VrniDolzino(), [&](const char *v, size_t dolzina) {
    if (najvec >= 0 && odstavkov >= najvec) return false;
    const std::string vrstica(v, dolzina);
    RNizU besedilo(vrstica.data(), vrstica.size(), CP_UTF8);
    T_TJTREZULTAT r;
    TJTInicializirajRezultat(&r);
    T_TJTZAHTEVA z{besedilo.VrniNiz(), 0, besedilo.VrniDolzino(), nullptr, 0, 0, TJT_BREZ_OMEJITVE, 0};
    const auto zacetek = std::chrono::steady_clock::now();
    const int32_t izid = TJTAnaliziraj(h, &r, &z);
    sekund += std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count();
    ++odstavkov;
    if (izid != 0 || !RazponiGnezdijo(r)) {
      ++napak;
      std::fprintf(stderr, "paragraph %ld (0x%08X): %s\n", odstavkov, static_cast<unsigned>(izid),
                   vrstica.c_str());
    }
    if (izhod) {
      std::fprintf(izhod, "paragraph %ld\n", odstavkov);
      izpis::Izpisi(izhod, r, std::u16string(besedilo.VrniNiz(), besedilo.VrniDolzino()), h->VrniZbirko());
    }
    povedi += r.steviloPovedi;
    segmentov += r.steviloSegmentov;
    besed += r.steviloBesed;
    branj += r.steviloOznak;
    TJTSprostiRezultat(&r);
    return true;
  });
  if (izhod && std::fclose(izhod) != 0) {
    std::fprintf(stderr, "razclemba_bench: %s cannot be written\n", izpis);
    return 2;
  }
  const long rezidentnoPo = StanjeKB("VmRSS");
  const long vrhPredUnicenjem = StanjeKB("VmHWM");
  TJTUniciAnalizator(h);
  const long vrhPoUnicenju = StanjeKB("VmHWM");
  TJTZakljuci();

  std::printf("%ld paragraphs at depth %d: %llu sentences, %llu segments, %llu tokens, %llu readings\n",
              odstavkov, globina, static_cast<unsigned long long>(povedi),
              static_cast<unsigned long long>(segmentov), static_cast<unsigned long long>(besed),
              static_cast<unsigned long long>(branj));
  std::printf("%.3f s analysing, %.0f paragraphs per second\n", sekund,
              sekund > 0 ? odstavkov / sekund : 0.0);
  std::printf(
      "memory: peak resident %ld KB; the collection and the handle took %ld KB, the paragraphs %ld KB more\n",
      StanjeKB("VmHWM"), rezidentnoNalozeno - rezidentnoPrej, rezidentnoPo - rezidentnoNalozeno);
  std::printf("handle: made in %.1f ms; peak resident %ld KB before it was destroyed, %ld KB after\n",
              msUstvarjanja, vrhPredUnicenjem, vrhPoUnicenju);
  if (najvec >= 0 && odstavkov < najvec) {
    std::fprintf(stderr, "razclemba_bench: only %ld paragraphs in %s\n", odstavkov, pot);
    return 1;
  }
  if (napak) std::fprintf(stderr, "razclemba_bench: %ld paragraphs failed\n", napak);
  return napak ? 1 : 0;
}
