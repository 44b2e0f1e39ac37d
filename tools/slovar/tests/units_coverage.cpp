// Word units over the text of the catalogs, with the unit patterns the
// build installs beside the collection file:
//
//   slovar_units_coverage [--at-least PERCENT] FOLDER FILE...
//   slovar_units_coverage --show FOLDER TEXT
//
// Each line is tokenized and tagged as the analyser does it, and the
// Slovenian parser expands its units position by position as its segment
// analysis does. Of the word tokens that hold a letter and have a
// dictionary reading, the share that some unit covers is printed, with the
// most frequent words no unit covers; every token among . , : ; ? ! ( )
// must be covered. The status is 1 when a punctuation token is not covered
// or the word share is below PERCENT. With --show the units of one text
// are listed instead, a line per unit: its start, span, description and
// each element's word, lemma and MSD.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"
#include "lang/dictionaries/pari.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/razlicice.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tokenizer/razlicice.h"
#include "platform/codepage.h"
#include "tools/pokritost.h"
#include "tools/zbirkamape.h"

namespace {

using pokritost::Delez;
using pokritost::VUtf8;

constexpr int32_t kProstor = 4000;

bool ImaCrko(const std::string &beseda) {
  for (size_t i = 0; i < beseda.size();) {
    if (JeVelikaCrka(beseda.c_str() + i) || JeMalaCrka(beseda.c_str() + i)) return true;
    i += std::max<size_t>(1, DolzinaZnakaSgml(beseda.c_str() + i, beseda.size() - i));
  }
  return false;
}

// The units of one text, a line per unit.
int Pokazi(JzZbirka2SLSL &zbirka, JzRezalnikSL &rezalnik, JzOznacevalnikSL &oznacevalnik, JzAnalizaSL &jedro,
           const char *utf8) {
  RNizA besedilo;
  DodajUtf8ZEntitetami(besedilo, utf8, std::strlen(utf8), 0);
  JzPodatkiBesedila zapis;
  if (rezalnik.Razrezi(&zapis, besedilo.VrniNiz(), -1, -1, 0, nullptr) < 0 ||
      oznacevalnik.Oznaci(&zapis, besedilo.VrniNiz(), nullptr, 0) < 0)
    return 1;
  jedro.vhod = &zapis;
  jedro.besediloKosa = besedilo.VrniNiz();
  jedro.poved = 0;
  jedro.prvaBeseda = 0;
  jedro.steviloBesed = std::min(zapis.steviloBesed, NAJVEC_POLOZAJEV);
  PripraviEnote(jedro);
  for (int32_t u = 0; u < jedro.steviloEnot; ++u) {
    const T_ENOTA &e = jedro.enote[u];
    std::printf("%d %d %s", e.zacetek, e.razpon, e.opis);
    for (int32_t k = 0, w = e.zacetek; k < e.steviloElementov; ++k) {
      const int32_t r = e.branja[k];
      std::string beseda(besedilo.VrniNiz() + zapis.odmikBesede[w],
                         static_cast<size_t>(zapis.dolzinaBesede[w]));
      std::printf(" %s", VUtf8(beseda).c_str());
      if (r >= 0) {
        char lema[300] = {};
        zbirka.VrniLemo(zapis.oznake[r].idLeme, lema, sizeof lema, nullptr, -1);
        std::printf("/%s/%s", VUtf8(lema).c_str(),
                    zbirka.VrniMsd(zapis.oznake[r].idOznake & TJT_MASKA_OZNAKE));
        w += std::max<int32_t>(1, zapis.oznake[r].steviloBesed);
      } else {
        ++w;
      }
    }
    std::printf("\n");
  }
  jedro.vhod = nullptr;
  JzZbirka2SLSL::SprostiSkupno();
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  double vsaj = -1;
  bool pokazi = false;
  std::vector<const char *> poti;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--at-least") == 0 && i + 1 < argc)
      vsaj = std::strtod(argv[++i], nullptr);
    else if (std::strcmp(argv[i], "--show") == 0)
      pokazi = true;
    else
      poti.push_back(argv[i]);
  }
  if (poti.size() < 2) {
    std::fprintf(stderr,
                 "usage: slovar_units_coverage [--at-least PERCENT] FOLDER FILE...\n"
                 "       slovar_units_coverage --show FOLDER TEXT\n");
    return 2;
  }

  RZbirkaMape mapaZbirke(poti[0]);
  std::unique_ptr<JzZbirka2SLSL> &zbirka = mapaZbirke.zbirka;
  if (!zbirka) {
    std::fprintf(stderr, "slovar_units_coverage: no collection LRSLSL.TPZ in %s\n", poti[0]);
    return 1;
  }
  JzRezalnikSL rezalnik(zbirka.get());
  JzOznacevalnikSL oznacevalnik(zbirka.get());
  JzAnalizaSL jedro(zbirka.get());
  if (jedro.steviloVzorcev <= 0) {
    std::fprintf(stderr, "slovar_units_coverage: the collection in %s has no unit patterns\n", poti[0]);
    return 1;
  }
  if (pokazi) return Pokazi(*zbirka, rezalnik, oznacevalnik, jedro, poti[1]);
  std::printf("unit patterns %d\n", jedro.steviloVzorcev);

  std::unique_ptr<TOznakaBesede[]> branja(new TOznakaBesede[kProstor]);
  TJTInicializirajOznake(branja.get(), kProstor);
  int32_t zapisanih = 0;
  std::unordered_map<std::string, bool> vSlovarju;
  auto izSlovarja = [&](const std::string &beseda) {
    auto it = vSlovarju.find(beseda);
    if (it != vSlovarju.end()) return it->second;
    TJTInicializirajOznake(branja.get(), static_cast<size_t>(zapisanih));
    zapisanih = std::clamp(zbirka->PoisciBesedo(beseda.c_str(), branja.get(), kProstor, 1, 0), 0, kProstor);
    return vSlovarju.emplace(beseda, zapisanih > 0).first->second;
  };

  const std::vector<std::string> locila = {".", ",", ":", ";", "?", "!", "(", ")"};
  std::unordered_map<std::string, size_t> locilZetonov, locilBrez;
  size_t besed = 0, pokritih = 0, enot = 0;
  std::unordered_map<std::string, size_t> nepokrite;  // lower case
  JzPodatkiBesedila zapis;
  std::vector<char> pokrito;
  for (size_t p = 1; p < poti.size(); ++p) {
    std::ifstream f(poti[p]);
    if (!f) {
      std::fprintf(stderr, "slovar_units_coverage: cannot read %s\n", poti[p]);
      return 1;
    }
    for (std::string vrstica; std::getline(f, vrstica);) {
      RNizA besedilo;
      DodajUtf8ZEntitetami(besedilo, vrstica.data(), vrstica.size(), 0);
      if (besedilo.VrniDolzino() == 0) continue;
      if (rezalnik.Razrezi(&zapis, besedilo.VrniNiz(), -1, -1, 0, nullptr) < 0 ||
          oznacevalnik.Oznaci(&zapis, besedilo.VrniNiz(), nullptr, 0) < 0) {
        std::fprintf(stderr, "slovar_units_coverage: %s: a line failed\n", poti[p]);
        return 1;
      }
      // The units of at most a sentence's worth of positions at a time.
      pokrito.assign(static_cast<size_t>(zapis.steviloBesed), 0);
      jedro.vhod = &zapis;
      jedro.besediloKosa = besedilo.VrniNiz();
      jedro.poved = 0;
      for (int32_t prva = 0; prva < zapis.steviloBesed; prva += NAJVEC_POLOZAJEV) {
        jedro.prvaBeseda = prva;
        jedro.steviloBesed = std::min(zapis.steviloBesed - prva, NAJVEC_POLOZAJEV);
        PripraviEnote(jedro);
        enot += static_cast<size_t>(jedro.steviloEnot);
        for (int32_t u = 0; u < jedro.steviloEnot; ++u)
          for (int32_t k = 0; k < jedro.enote[u].razpon; ++k)
            pokrito[static_cast<size_t>(prva + jedro.enote[u].zacetek + k)] = 1;
      }
      for (int32_t b = 0; b < zapis.steviloBesed; ++b) {
        std::string beseda(besedilo.VrniNiz() + zapis.odmikBesede[b],
                           static_cast<size_t>(zapis.dolzinaBesede[b]));
        if (std::find(locila.begin(), locila.end(), beseda) != locila.end()) {
          ++locilZetonov[beseda];
          if (!pokrito[static_cast<size_t>(b)]) ++locilBrez[beseda];
          continue;
        }
        if (zapis.razredBesede[b] != RAZRED_BESEDA || zapis.vrstaBesede[b] != VRSTA_NAVADNA) continue;
        if (!ImaCrko(beseda) || !izSlovarja(beseda)) continue;
        ++besed;
        if (pokrito[static_cast<size_t>(b)]) {
          ++pokritih;
        } else {
          PretvoriVMaleCrke(beseda.data());
          ++nepokrite[beseda];
        }
      }
    }
  }
  jedro.vhod = nullptr;
  int izid = 0;
  std::printf("word tokens with a dictionary reading %zu, covered by a unit %zu (%.2f%%); units made %zu\n",
              besed, pokritih, Delez(pokritih, besed), enot);
  for (const std::string &l : locila) {
    std::printf("  %-2s tokens %7zu, without a unit %zu\n", l.c_str(), locilZetonov[l], locilBrez[l]);
    if (locilBrez[l]) izid = 1;
  }
  std::vector<std::pair<std::string, size_t>> vrsta(nepokrite.begin(), nepokrite.end());
  std::sort(vrsta.begin(), vrsta.end(), [](const auto &a, const auto &b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::printf("words without a unit %zu types; the most frequent:\n", vrsta.size());
  for (size_t k = 0; k < vrsta.size() && k < 30; ++k) {
    std::printf("  %7zu  %s\n", vrsta[k].second, VUtf8(vrsta[k].first).c_str());
  }
  if (!besed) {
    std::printf("no word tokens\n");
    izid = 1;
  }
  if (vsaj >= 0 && Delez(pokritih, besed) < vsaj) {
    std::printf("below %.1f%% of the word tokens covered\n", vsaj);
    izid = 1;
  }
  JzZbirka2SLSL::SprostiSkupno();
  return izid;
}
