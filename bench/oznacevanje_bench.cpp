// Words per second of the Slovenian tagging pass over the collection file:
//
//   oznacevanje_bench [--words N | --once] [--dump OUT.txt] FOLDER TEXT.txt
//
// FOLDER holds LRSLSL.TPZ and KONCNICESL.TXT, loaded as the Slovenian pair
// loads them. The lines of the UTF-8 text are taken in turn, again from the
// first when the file ends, until N word tokens (100,000 when not given)
// have been tagged, or with --once every line once; each line is one record, cut by the tokenizer outside
// the clock and tagged by JzOznacevalnikSL inside it. Prints the tokens and
// words tagged, the time, the words per second (the target is 200,000 on
// one core) and the share of word tokens with a dictionary reading. Exit
// status 1 when the collection is missing, a line fails or the text has no
// words; 2 for a wrong command line. --dump writes every record as tagged to
// a file (its sentences, and each token with its class, kind and readings),
// for the golden output of the data test.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/nizi/niz.h"
#include "base/tokovi/vhodnobesedilo.h"
#include "lang/codec/sgml.h"
#include "lang/dictionaries/pari.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/razlicice.h"
#include "lang/tokenizer/razlicice.h"
#include "lang/tokenizer/vrstezetonov.h"
#include "platform/codepage.h"
#include "tools/izpisrezultata.h"
#include "tools/zbirkamape.h"

namespace {

constexpr int32_t kProstor = 4000;
constexpr double kCilj = 200000;

int Uporaba() {
  std::fprintf(stderr, "usage: oznacevanje_bench [--words N | --once] [--dump OUT.txt] FOLDER TEXT.txt\n");
  return 2;
}

// A tagged record: its sentences, and a line per token "OFFSET+LENGTH TOKEN
// class C kind K" and its readings "lemma tag[:span]".
void Izpisi(std::FILE *f, long zapis, const JzPodatkiBesedila &z, const std::string &besedilo,
            JzZbirka0 *zbirka) {
  std::fprintf(f, "record %ld\n", zapis);
  for (int32_t p = 0; p < z.steviloPovedi; ++p) {
    std::fprintf(f, "  sentence %d\n", p + 1);
    for (int32_t g = z.povedPrviSegment[p]; g < z.povedPrviSegment[p] + z.povedSteviloSegmentov[p]; ++g)
      for (int32_t b = z.segmentPrvaBeseda[g]; b < z.segmentPrvaBeseda[g] + z.segmentSteviloBesed[g]; ++b) {
        std::string branja;
        for (int32_t k = z.prvaOznaka[b]; k < z.prvaOznaka[b] + z.steviloOznak[b]; ++k) {
          const TOznakaBesede &o = z.oznake[k];
          if (!branja.empty()) branja += "; ";
          branja += izpis::Branje(zbirka, o.idLeme, o.idOznake);
          if (o.steviloBesed > 1) branja += ":" + std::to_string(o.steviloBesed);
        }
        const std::string zeton =
            besedilo.substr(static_cast<size_t>(z.odmikBesede[b]), static_cast<size_t>(z.dolzinaBesede[b]));
        std::fprintf(f, "    %d+%d\t%s\tclass %d kind %d\t%s\n", z.odmikBesede[b], z.dolzinaBesede[b],
                     izpis::IzKnjiznice(zeton.c_str()).c_str(), z.razredBesede[b], z.vrstaBesede[b],
                     branja.empty() ? "-" : branja.c_str());
      }
  }
}

}  // namespace

int main(int argc, char **argv) {
  long najmanj = 100000;
  bool enkrat = false;
  const char *mapa = nullptr, *pot = nullptr, *izpis = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--dump" && i + 1 < argc)
      izpis = argv[++i];
    else if (a == "--words" && i + 1 < argc)
      najmanj = std::atol(argv[++i]);
    else if (a == "--once")
      enkrat = true;
    else if (a.rfind("--", 0) == 0)
      return Uporaba();
    else if (!mapa)
      mapa = argv[i];
    else if (!pot)
      pot = argv[i];
    else
      return Uporaba();
  }
  if (!mapa || !pot || najmanj <= 0) return Uporaba();

  // The lines as library text, empty ones left out.
  std::vector<std::string> vrstice;
  {
    RNizA vsebina;
    size_t nadomestenih = 0;
    if (PreberiBesedilo(RNizU(pot, SIZE_MAX, CP_UTF8).VrniNiz(), vsebina, &nadomestenih) < 0) {
      std::fprintf(stderr, "oznacevanje_bench: %s cannot be read\n", pot);
      return 2;
    }
    if (nadomestenih) std::fprintf(stderr, OPOZORILO_KRMILNI_ZNAKI, "oznacevanje_bench", pot, nadomestenih);
    ZaVsakoVrstico(vsebina.VrniNiz(), vsebina.VrniDolzino(), [&](const char *v, size_t n) {
      RNizA besedilo;
      DodajUtf8ZEntitetami(besedilo, v, n, 0);
      if (besedilo.VrniDolzino()) vrstice.emplace_back(besedilo.VrniNiz(), besedilo.VrniDolzino());
      return true;
    });
  }

  RZbirkaMape mapaZbirke(mapa);
  std::unique_ptr<JzZbirka2SLSL> &zbirka = mapaZbirke.zbirka;
  if (!zbirka) {
    std::fprintf(stderr, "oznacevanje_bench: no collection LRSLSL.TPZ in %s\n", mapa);
    return 1;
  }
  std::FILE *izhod = nullptr;
  if (izpis && !(izhod = std::fopen(izpis, "w"))) {
    std::fprintf(stderr, "oznacevanje_bench: %s cannot be written\n", izpis);
    return 2;
  }
  JzRezalnikSL rezalnik(zbirka.get());
  JzOznacevalnikSL oznacevalnik(zbirka.get());
  JzPodatkiBesedila zapis;

  // Whether a word has a dictionary reading, asked once per word.
  std::unique_ptr<TOznakaBesede[]> branja(new TOznakaBesede[kProstor]);
  TJTInicializirajOznake(branja.get(), kProstor);
  int32_t zapisanih = 0;
  std::unordered_map<std::string, bool> vSlovarju;
  auto izSlovarja = [&](const std::string &beseda) {
    auto it = vSlovarju.find(beseda);
    if (it != vSlovarju.end()) return it->second;
    TJTInicializirajOznake(branja.get(), static_cast<size_t>(zapisanih));
    zapisanih = zbirka->PoisciBesedo(beseda.c_str(), branja.get(), kProstor, 1, 0);
    const bool ima = zapisanih > 0;
    if (zapisanih < 0) zapisanih = kProstor;
    if (zapisanih > kProstor) zapisanih = kProstor;
    return vSlovarju.emplace(beseda, ima).first->second;
  };

  long zetonov = 0, besed = 0, slovarskih = 0, zapisov = 0;
  double sekund = 0;
  for (size_t v = 0; !vrstice.empty() && (enkrat || besed < najmanj); v = (v + 1) % vrstice.size()) {
    const std::string &besedilo = vrstice[v];
    if (rezalnik.Razrezi(&zapis, besedilo.c_str(), -1, -1, 0, nullptr) < 0) {
      std::fprintf(stderr, "oznacevanje_bench: the tokenizer failed on line %zu\n", v + 1);
      return 1;
    }
    const auto zacetek = std::chrono::steady_clock::now();
    const int32_t izid = oznacevalnik.Oznaci(&zapis, besedilo.c_str(), nullptr, 0);
    sekund += std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count();
    if (izid < 0) {
      std::fprintf(stderr, "oznacevanje_bench: tagging failed on line %zu (0x%08X)\n", v + 1,
                   static_cast<unsigned>(izid));
      return 1;
    }
    ++zapisov;
    if (izhod) Izpisi(izhod, zapisov, zapis, besedilo, zbirka.get());
    zetonov += zapis.steviloBesed;
    for (int32_t b = 0; b < zapis.steviloBesed; ++b) {
      if (zapis.razredBesede[b] != RAZRED_BESEDA) continue;
      ++besed;
      if (izSlovarja(besedilo.substr(static_cast<size_t>(zapis.odmikBesede[b]),
                                     static_cast<size_t>(zapis.dolzinaBesede[b]))))
        ++slovarskih;
    }
    // A text without a single word would never end.
    if (v + 1 == vrstice.size() && (enkrat || besed == 0)) break;
  }
  if (izhod && std::fclose(izhod) != 0) {
    std::fprintf(stderr, "oznacevanje_bench: %s cannot be written\n", izpis);
    return 2;
  }
  JzZbirka2SLSL::SprostiSkupno();
  if (!besed) {
    std::fprintf(stderr, "oznacevanje_bench: no word tokens in %s\n", pot);
    return 1;
  }
  const double naSekundo = sekund > 0 ? static_cast<double>(besed) / sekund : 0.0;
  std::printf("%ld records, %ld tokens, %ld words tagged\n", zapisov, zetonov, besed);
  std::printf("%.3f s tagging, %.0f words per second (target %.0f: %s)\n", sekund, naSekundo, kCilj,
              naSekundo >= kCilj ? "met" : "not met");
  std::printf("words with a dictionary reading: %ld, %.1f%%\n", slovarskih,
              100.0 * static_cast<double>(slovarskih) / static_cast<double>(besed));
  return 0;
}
