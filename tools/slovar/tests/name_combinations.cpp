// The multi-word proper names found at every word of the catalogs' text:
//
//   slovar_name_combinations [--paragraphs N] [--dump OUT.txt] FOLDER TEXT.txt
//
// The first N lines (10,000 when not given) are tokenized and tagged as the
// analyser does it, each one record, and the proper-name combinations that
// begin at each of their words are listed with room for 100 records. Every
// word must find at most that many, each record must be of kind 1 or 2,
// cover words of its record, and hold a text of at most 499 bytes. Prints
// the counts by kind and origin; --dump writes each record found (line,
// word, kind, words, value, origin, text) for the golden output. Exit status
// 1 when the collection is missing or a check or a line fails, 2 for a wrong
// command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/nizi/niz.h"
#include "base/tokovi/vhodnobesedilo.h"
#include "lang/codec/sgml.h"
#include "lang/dictionaries/pari.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/razlicice.h"
#include "lang/tokenizer/razlicice.h"
#include "platform/codepage.h"
#include "tools/izpisrezultata.h"
#include "tools/zbirkamape.h"

namespace {

constexpr int32_t kKapaciteta = 100;

int Uporaba() {
  std::fprintf(stderr, "usage: slovar_name_combinations [--paragraphs N] [--dump OUT.txt] FOLDER TEXT.txt\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  long odstavkov = 10000;
  const char *mapa = nullptr, *pot = nullptr, *izpis = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--dump" && i + 1 < argc)
      izpis = argv[++i];
    else if (a == "--paragraphs" && i + 1 < argc)
      odstavkov = std::atol(argv[++i]);
    else if (a.rfind("--", 0) == 0)
      return Uporaba();
    else if (!mapa)
      mapa = argv[i];
    else if (!pot)
      pot = argv[i];
    else
      return Uporaba();
  }
  if (!mapa || !pot || odstavkov <= 0) return Uporaba();

  std::vector<std::string> vrstice;
  RNizA vsebina;
  if (PreberiBesedilo(RNizU(pot, SIZE_MAX, CP_UTF8).VrniNiz(), vsebina, nullptr) < 0) {
    std::fprintf(stderr, "slovar_name_combinations: %s cannot be read\n", pot);
    return 2;
  }
  ZaVsakoVrstico(vsebina.VrniNiz(), vsebina.VrniDolzino(), [&](const char *v, size_t n) {
    RNizA besedilo;
    DodajUtf8ZEntitetami(besedilo, v, n, 0);
    if (besedilo.VrniDolzino()) vrstice.emplace_back(besedilo.VrniNiz(), besedilo.VrniDolzino());
    return static_cast<long>(vrstice.size()) < odstavkov;
  });

  RZbirkaMape mapaZbirke(mapa);
  std::unique_ptr<JzZbirka2SLSL> &zbirka = mapaZbirke.zbirka;
  if (!zbirka) {
    std::fprintf(stderr, "slovar_name_combinations: no collection LRSLSL.TPZ in %s\n", mapa);
    return 1;
  }
  std::FILE *izhod = nullptr;
  if (izpis && !(izhod = std::fopen(izpis, "w"))) {
    std::fprintf(stderr, "slovar_name_combinations: %s cannot be written\n", izpis);
    return 2;
  }
  JzRezalnikSL rezalnik(zbirka.get());
  JzOznacevalnikSL oznacevalnik(zbirka.get());
  JzPodatkiBesedila zapis;
  std::vector<T_IMENSKAZVEZA> zapisi(kKapaciteta);

  long besed = 0, napak = 0, najvec = 0;
  long poVrsti[3] = {}, poIzvoru[3] = {};
  for (size_t v = 0; v < vrstice.size(); ++v) {
    const std::string &besedilo = vrstice[v];
    if (rezalnik.Razrezi(&zapis, besedilo.c_str(), -1, -1, 0, nullptr) < 0 ||
        oznacevalnik.Oznaci(&zapis, besedilo.c_str(), nullptr, 0) < 0) {
      std::fprintf(stderr, "slovar_name_combinations: line %zu failed\n", v + 1);
      return 1;
    }
    for (int32_t b = 0; b < zapis.steviloBesed; ++b) {
      ++besed;
      const int32_t n =
          zapis.PoisciImenskeZveze(b, besedilo.c_str(), zbirka.get(), zapisi.data(), kKapaciteta);
      najvec = std::max<long>(najvec, n);
      if (n < 0 || n > kKapaciteta) {
        std::fprintf(stderr, "line %zu word %d: %d records, room for %d\n", v + 1, b, n, kKapaciteta);
        ++napak;
        continue;
      }
      for (int32_t i = 0; i < n; ++i) {
        const T_IMENSKAZVEZA &z = zapisi[static_cast<size_t>(i)];
        const size_t dolzina = strnlen(z.besedilo, sizeof z.besedilo);
        const bool dobro = (z.vrsta == 1 || z.vrsta == 2) && z.steviloBesed >= 1 &&
                           b + z.steviloBesed <= zapis.steviloBesed && z.izvor >= 0 && z.izvor <= 2 &&
                           dolzina <= IMENSKA_ZVEZA_BESEDILO - 1 && z.rezervirano == 0;
        if (!dobro) {
          std::fprintf(stderr, "line %zu word %d: a bad record (kind %d, %d words, %zu bytes)\n", v + 1, b,
                       z.vrsta, z.steviloBesed, dolzina);
          ++napak;
          continue;
        }
        ++poVrsti[z.vrsta];
        ++poIzvoru[z.izvor];
        if (izhod)
          std::fprintf(izhod, "%zu %d\t%d %d %d %d\t%s\n", v + 1, b, z.vrsta, z.steviloBesed, z.vrednost,
                       z.izvor, izpis::IzKnjiznice(z.besedilo).c_str());
      }
    }
  }
  if (izhod && std::fclose(izhod) != 0) {
    std::fprintf(stderr, "slovar_name_combinations: %s cannot be written\n", izpis);
    return 2;
  }
  JzZbirka2SLSL::SprostiSkupno();
  std::printf(
      "%zu lines, %ld tokens; records: %ld single names, %ld combinations (origin 0 %ld, 1 %ld, 2 %ld); "
      "at most %ld at one word\n",
      vrstice.size(), besed, poVrsti[2], poVrsti[1], poIzvoru[0], poIzvoru[1], poIzvoru[2], najvec);
  if (napak) {
    std::fprintf(stderr, "slovar_name_combinations: %ld failed checks\n", napak);
    return 1;
  }
  return 0;
}
