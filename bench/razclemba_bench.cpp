// Paragraphs per second and memory of the analyser chain (tokenizer, tagger
// and the Slovenian parser) over the collection file:
//
//   razclemba_bench [--paragraphs N] [--depth D] [--dump OUT.txt] [--check] FOLDER TEXT.txt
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
// for the golden output of the data test. At a depth with the syntactic
// search it also prints the phrase and clause steps per paragraph, how often
// each search budget ran out, the share of sentences left with the limit
// flag and of segments with a clause role, and the slowest paragraph.
// --check runs the paragraphs again backward on the same handle and at
// depth 3 on another: each paragraph must give the same result both ways
// and the same sentence, segment-free word ranges as at depth 3, and every
// word that has a reading at depth 3 keeps one. Exit status 1 when a
// paragraph fails, a result's ranges do not nest, a paragraph takes more
// than 30 s, a check fails or the text holds fewer than N paragraphs; 2 for
// a wrong command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/nizi/niz.h"
#include "base/tokovi/vhodnobesedilo.h"
#include "lang/interface/analizator.h"
#include "lang/interface/parametri.h"
#include "lang/interface/rezultat.h"
#include "lang/interface/zagon.h"
#include "lang/parser/analiza1.h"
#include "platform/codepage.h"
#include "pomnilnik.h"
#include "tools/izpisrezultata.h"

namespace {

using bench::StanjeKB;

int Uporaba() {
  std::fprintf(
      stderr,
      "usage: razclemba_bench [--paragraphs N] [--depth D] [--dump OUT.txt] [--check] FOLDER TEXT.txt\n");
  return 2;
}

// A paragraph slower than this fails the run.
constexpr double NAJDALJSI_ODSTAVEK = 30.0;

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

// What one paragraph gave: the whole result as text, its sentences' word
// ranges, which words have a reading, the status and the time.
struct T_IZID {
  std::string rezultat;
  std::string razponi;
  std::vector<bool> branja;
  uint64_t povedi = 0, segmentov = 0, besed = 0, branj = 0, vlog = 0;
  int32_t status = 0;
  bool gnezdi = true;
  double sekund = 0;
};

// The texts and word flags only --check compares are made only for it.
T_IZID Povzemi(const T_TJTREZULTAT &r, bool zaPrimerjavo) {
  T_IZID i;
  i.gnezdi = RazponiGnezdijo(r);
  i.povedi = r.steviloPovedi;
  i.segmentov = r.steviloSegmentov;
  i.besed = r.steviloBesed;
  i.branj = r.steviloOznak;
  if (!i.gnezdi) return i;
  for (uint64_t g = 0; g < r.steviloSegmentov; ++g) i.vlog += r.segmenti[g].vloga > VLOGA_DRUGO;
  if (!zaPrimerjavo) return i;
  std::string &t = i.rezultat;
  for (uint64_t p = 0; p < r.steviloPovedi; ++p) {
    const T_TJTPOVED &v = r.povedi[p];
    const uint64_t prva = v.prviSegment < v.konecSegmentov ? r.segmenti[v.prviSegment].prvaBeseda : 0;
    const uint64_t konec = v.prviSegment < v.konecSegmentov ? r.segmenti[v.konecSegmentov - 1].konecBesed : 0;
    i.razponi += "[" + std::to_string(prva) + "," + std::to_string(konec) + ")";
    t += "S" + std::to_string(v.prviSegment) + "-" + std::to_string(v.konecSegmentov);
  }
  for (uint64_t g = 0; g < r.steviloSegmentov; ++g)
    t += " G" + std::to_string(r.segmenti[g].prvaBeseda) + "-" + std::to_string(r.segmenti[g].konecBesed) +
         ":" + std::to_string(r.segmenti[g].vloga);
  for (uint64_t b = 0; b < r.steviloBesed; ++b) {
    const T_TJTBESEDA &w = r.besede[b];
    i.razponi += " " + std::to_string(w.zacetek) + "-" + std::to_string(w.konec);
    i.branja.push_back(w.konecOznak > w.prvaOznaka);
    t += " W" + std::to_string(w.zacetek) + "-" + std::to_string(w.konec);
    for (uint64_t o = w.prvaOznaka; o < w.konecOznak; ++o)
      t += "," + std::to_string(r.oznake[o].idLeme) + "/" + std::to_string(r.oznake[o].idOznake) + "/" +
           std::to_string(r.oznake[o].steviloBesed);
  }
  return i;
}

T_IZID Analiziraj(RTJTAnalizator *h, const std::string &vrstica, std::FILE *izpis, bool zaPrimerjavo) {
  RNizU besedilo(vrstica.data(), vrstica.size(), CP_UTF8);
  T_TJTREZULTAT r;
  TJTInicializirajRezultat(&r);
  T_TJTZAHTEVA z{besedilo.VrniNiz(), 0, besedilo.VrniDolzino(), nullptr, 0, 0, TJT_BREZ_OMEJITVE, 0};
  const auto zacetek = std::chrono::steady_clock::now();
  const int32_t status = TJTAnaliziraj(h, &r, &z);
  const double sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count();
  T_IZID i = Povzemi(r, zaPrimerjavo);
  i.status = status;
  i.sekund = sekund;
  if (izpis)
    izpis::Izpisi(izpis, r, std::u16string(besedilo.VrniNiz(), besedilo.VrniDolzino()), h->VrniZbirko());
  TJTSprostiRezultat(&r);
  return i;
}

}  // namespace

int main(int argc, char **argv) {
  long najvec = -1;
  int globina = 3;
  bool preveri = false;
  const char *mapa = nullptr, *pot = nullptr, *izpis = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--dump" && i + 1 < argc)
      izpis = argv[++i];
    else if (a == "--paragraphs" && i + 1 < argc)
      najvec = std::atol(argv[++i]);
    else if (a == "--depth" && i + 1 < argc)
      globina = std::atoi(argv[++i]);
    else if (a == "--check")
      preveri = true;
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

  std::vector<std::string> vrstice;
  ZaVsakoVrstico(vsebina.VrniNiz(), vsebina.VrniDolzino(), [&](const char *v, size_t dolzina) {
    if (najvec >= 0 && static_cast<long>(vrstice.size()) >= najvec) return false;
    vrstice.emplace_back(v, dolzina);
    return true;
  });
  const long odstavkov = static_cast<long>(vrstice.size());
  long napak = 0;
  uint64_t povedi = 0, segmentov = 0, besed = 0, branj = 0, vlog = 0;
  double sekund = 0, najpocasnejsi = 0;
  long najpocasnejsiOdstavek = 0;
  std::vector<T_IZID> izidi;
  for (long k = 0; k < odstavkov; ++k) {
    const std::string &vrstica = vrstice[k];
    if (izhod) std::fprintf(izhod, "paragraph %ld\n", k + 1);
    T_IZID i = Analiziraj(h, vrstica, izhod, preveri);
    sekund += i.sekund;
    if (i.sekund > najpocasnejsi) {
      najpocasnejsi = i.sekund;
      najpocasnejsiOdstavek = k + 1;
    }
    if (i.status != 0 || !i.gnezdi) {
      ++napak;
      std::fprintf(stderr, "paragraph %ld (0x%08X): %s\n", k + 1, static_cast<unsigned>(i.status),
                   vrstica.c_str());
    }
    izidi.push_back(std::move(i));
  }
  for (const T_IZID &i : izidi) {
    povedi += i.povedi;
    segmentov += i.segmentov;
    besed += i.besed;
    branj += i.branj;
    vlog += i.vlog;
  }
  const JzAnaliza1 *jedro = dynamic_cast<const JzAnaliza1 *>(h->razclenjevalnik.get());
  const JzAnaliza1::T_STATISTIKA_ISKANJA iskanje =
      jedro ? jedro->statistikaIskanja : JzAnaliza1::T_STATISTIKA_ISKANJA{};

  if (izhod && std::fclose(izhod) != 0) {
    std::fprintf(stderr, "razclemba_bench: %s cannot be written\n", izpis);
    return 2;
  }
  const long rezidentnoPo = StanjeKB("VmRSS");
  const long vrhPredUnicenjem = StanjeKB("VmHWM");
  // The same paragraphs backward on this handle, and at depth 3 on another.
  long razlik = 0;
  if (preveri) {
    RTJTAnalizator *osnovni = nullptr;
    if (TJTUstvariAnalizatorZaJezika(&osnovni, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA) < 0 || !osnovni) {
      std::fprintf(stderr, "razclemba_bench: no second analyser\n");
      return 1;
    }
    TJTNastaviGlobinoAnalize(osnovni, 3);
    for (long k = odstavkov - 1; k >= 0; --k) {
      const T_IZID nazaj = Analiziraj(h, vrstice[k], nullptr, true);
      const T_IZID osnova = Analiziraj(osnovni, vrstice[k], nullptr, true);
      const T_IZID &naprej = izidi[k];
      const char *napaka = nullptr;
      if (nazaj.rezultat != naprej.rezultat)
        napaka = "differs when the paragraphs run backward";
      else if (osnova.razponi != naprej.razponi)
        napaka = "has other sentence or word ranges than at depth 3";
      for (size_t b = 0; !napaka && b < osnova.branja.size() && b < naprej.branja.size(); ++b)
        if (osnova.branja[b] && !naprej.branja[b]) napaka = "lost every reading of a word";
      if (napaka) {
        ++razlik;
        std::fprintf(stderr, "paragraph %ld %s: %s\n", k + 1, napaka, vrstice[k].c_str());
      }
    }
    TJTUniciAnalizator(osnovni);
  }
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
  std::printf("slowest paragraph: %ld, %.3f s\n", najpocasnejsiOdstavek, najpocasnejsi);
  if (iskanje.povedi) {
    const double n = odstavkov ? static_cast<double>(odstavkov) : 1.0;
    std::printf("search: %lld sentences; per paragraph %.1f phrase steps, %.1f clause steps\n",
                static_cast<long long>(iskanje.povedi), iskanje.korakiZvez / n, iskanje.korakiStavkov / n);
    std::printf(
        "budgets hit: %lld x 50,000 phrase steps, %lld x 340 phrases of a start, %lld x 500 phrases of a "
        "span, "
        "%lld x 5000 clause scorings\n",
        static_cast<long long>(iskanje.koraki), static_cast<long long>(iskanje.zacetki),
        static_cast<long long>(iskanje.razponi), static_cast<long long>(iskanje.ocenjevanja));
  }
  std::printf("limit flag: %.2f%% of the sentences searched; clause role: %.2f%% of the segments\n",
              iskanje.povedi ? 100.0 * iskanje.omejitve / iskanje.povedi : 0.0,
              segmentov ? 100.0 * vlog / segmentov : 0.0);
  if (najvec >= 0 && odstavkov < najvec) {
    std::fprintf(stderr, "razclemba_bench: only %ld paragraphs in %s\n", odstavkov, pot);
    return 1;
  }
  if (napak) std::fprintf(stderr, "razclemba_bench: %ld paragraphs failed\n", napak);
  if (razlik) std::fprintf(stderr, "razclemba_bench: %ld paragraphs failed the check\n", razlik);
  if (najpocasnejsi > NAJDALJSI_ODSTAVEK)
    std::fprintf(stderr, "razclemba_bench: paragraph %ld took %.1f s\n", najpocasnejsiOdstavek,
                 najpocasnejsi);
  return napak || razlik || najpocasnejsi > NAJDALJSI_ODSTAVEK ? 1 : 0;
}
