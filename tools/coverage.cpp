// Token coverage of text files by the Slovenian collection:
//
//   oratel-coverage [--top N] [--at-least PERCENT] [--read-at-least PERCENT]
//                   [--hunspell WORDS [--unread-at-most PERCENT]] FOLDER FILE...
//
// FOLDER holds LRSLSL.TPZ and the ending rules KONCNICESL.TXT, loaded as
// the Slovenian pair loads them. Each line of the UTF-8 files is tokenized
// by the library's Slovenian tokenizer; of the word tokens that hold a
// letter, the tool counts those the collection has a reading of (case does
// not matter to the lookup), those that are only special entries (the
// pair's contractions), those only the ending rules guess, the acronyms
// among the rest (the tagger reads them by their shape) and those with
// none of these, and lists the most frequent words without a reading and
// the most frequent words that only the ending rules guess.
// Numbers, punctuation and special tokens (addresses, dates ...) are the
// tagger's and not counted. With --at-least the exit status is 1 when the
// share with a dictionary reading is below PERCENT, with --read-at-least
// when the share with any reading is (acronyms count: the tagger gives them
// a reading by their shape). A NUL, U+0012 or U+0013 in a file is read as a
// space, with one warning for the file.
// With --hunspell, WORDS lists the forms hunspell-sl accepts (UTF-8, one a
// line, as unmunch expands its dictionary); the tool also counts the tokens
// it accepts that have no dictionary reading, and lists the most frequent.
// A form is accepted as listed, and capitalised or in capitals when its
// lower-case or capitalised form is listed, as hunspell's checker accepts
// it. With --unread-at-most the exit status is 1 when their share is above
// PERCENT.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/tokovi/vhodnobesedilo.h"
#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"
#include "lang/dictionaries/pari.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/razlicice.h"
#include "lang/tokenizer/razlicice.h"
#include "lang/tokenizer/vrstezetonov.h"
#include "platform/codepage.h"
#include "tools/pokritost.h"
#include "tools/zbirkamape.h"

namespace {

using pokritost::Delez;
using pokritost::VUtf8;

constexpr int32_t kProstor = 4000;

int Uporaba() {
  std::fprintf(stderr,
               "usage: oratel-coverage [--top N] [--at-least PERCENT] [--read-at-least PERCENT]\n"
               "                       [--hunspell WORDS [--unread-at-most PERCENT]] FOLDER FILE...\n");
  return 2;
}

// Reads a word list, one UTF-8 form a line; false when the file cannot be read.
bool PreberiBesede(const char *pot, std::unordered_set<std::string> &besede) {
  RNizA vsebina;
  if (PreberiBesedilo(RNizU(pot, SIZE_MAX, CP_UTF8).VrniNiz(), vsebina, nullptr) < 0) return false;
  ZaVsakoVrstico(vsebina.VrniNiz(), vsebina.VrniDolzino(), [&](const char *vrstica, size_t dolzina) {
    while (dolzina && (vrstica[dolzina - 1] == '\r' || vrstica[dolzina - 1] == ' ')) --dolzina;
    if (dolzina) besede.emplace(vrstica, dolzina);
    return true;
  });
  return true;
}

// Whether hunspell accepts a word of library text that its list holds.
bool SprejmeHunspell(const std::unordered_set<std::string> &besede, const std::string &beseda) {
  if (besede.count(VUtf8(beseda))) return true;
  std::string male = beseda, zacetna, velike = beseda;
  PretvoriVMaleCrke(male.data());
  zacetna = male;
  VelikaZacetnica(zacetna.data());
  PretvoriVVelikeCrke(velike.data(), -1);
  if (beseda != zacetna && beseda != velike) return false;
  return besede.count(VUtf8(male)) || besede.count(VUtf8(zacetna));
}

bool ImaCrko(const char *beseda, size_t n) {
  for (size_t i = 0; i < n;) {
    if (JeVelikaCrka(beseda + i) || JeMalaCrka(beseda + i)) return true;
    i += std::max<size_t>(1, DolzinaZnakaSgml(beseda + i, n - i));
  }
  return false;
}

// The `najvec` most frequent words of a count, the most frequent first and
// words of one count in byte order.
void IzpisiNajpogostejse(const char *naslov, const std::unordered_map<std::string, size_t> &stevci,
                         size_t najvec) {
  std::vector<std::pair<std::string, size_t>> vrsta(stevci.begin(), stevci.end());
  std::sort(vrsta.begin(), vrsta.end(), [](const auto &a, const auto &b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::printf("%s %zu; the most frequent:\n", naslov, vrsta.size());
  for (size_t k = 0; k < vrsta.size() && k < najvec; ++k)
    std::printf("  %7zu  %s\n", vrsta[k].second, VUtf8(vrsta[k].first).c_str());
}

}  // namespace

int main(int argc, char **argv) {
  size_t najvec = 20;
  double vsaj = -1, vsajBranih = -1, najvecNebranih = -1;
  const char *seznam = nullptr;
  std::vector<const char *> poti;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--top" && i + 1 < argc) {
      najvec = std::strtoul(argv[++i], nullptr, 10);
    } else if (a == "--at-least" && i + 1 < argc) {
      vsaj = std::strtod(argv[++i], nullptr);
    } else if (a == "--read-at-least" && i + 1 < argc) {
      vsajBranih = std::strtod(argv[++i], nullptr);
    } else if (a == "--hunspell" && i + 1 < argc) {
      seznam = argv[++i];
    } else if (a == "--unread-at-most" && i + 1 < argc) {
      najvecNebranih = std::strtod(argv[++i], nullptr);
    } else if (a.rfind("--", 0) == 0) {
      return Uporaba();
    } else {
      poti.push_back(argv[i]);
    }
  }
  if (poti.size() < 2 || (najvecNebranih >= 0 && !seznam)) return Uporaba();
  std::unordered_set<std::string> hunspell;
  if (seznam && !PreberiBesede(seznam, hunspell)) {
    std::fprintf(stderr, "oratel-coverage: cannot read %s\n", seznam);
    return 1;
  }

  RZbirkaMape mapaZbirke(poti[0]);
  std::unique_ptr<JzZbirka2SLSL> &zbirka = mapaZbirke.zbirka;
  if (!zbirka) {
    std::fprintf(stderr, "oratel-coverage: no collection LRSLSL.TPZ in %s\n", poti[0]);
    return 1;
  }
  const bool pravila = PravilaKoncnicJezika(TJT_JEZIK_SL)[0].koncnica != nullptr;
  if (!pravila) std::fprintf(stderr, "oratel-coverage: no ending rules KONCNICESL.TXT in %s\n", poti[0]);
  JzRezalnikSL rezalnik(zbirka.get());
  JzPodatkiBesedila zapis;
  // The lookups ask for no senses: only the records one wrote need
  // preparing for the next.
  std::unique_ptr<TOznakaBesede[]> branja(new TOznakaBesede[kProstor]);
  TJTInicializirajOznake(branja.get(), kProstor);
  int32_t zapisanih = 0;
  auto poisci = [&](auto &&iskanje) {
    TJTInicializirajOznake(branja.get(), static_cast<size_t>(zapisanih));
    zapisanih = std::clamp(iskanje(branja.get()), 0, kProstor);
    return zapisanih > 0;
  };

  // What a word has, the first of: a dictionary reading, a special entry,
  // a guess, the shape of an acronym, none.
  enum EBranje { SLOVAR, POSEBNO, UGIB, KRATICA, NIC, STEVILO_VRST };
  JzOznacevalnikSL oznacevalnik(zbirka.get());
  auto vrstaBranja = [&](const std::string &beseda) {
    if (poisci([&](TOznakaBesede *o) { return zbirka->PoisciBesedo(beseda.c_str(), o, kProstor, 1, 0); }))
      return SLOVAR;
    if (zbirka->DodajPosebneAnalize(beseda.c_str(), nullptr, nullptr, 0) > 0) return POSEBNO;
    if (poisci([&](TOznakaBesede *o) { return zbirka->UganiPoKoncnici(beseda.c_str(), o, kProstor); }))
      return UGIB;
    if (oznacevalnik.DolzinaKratice(beseda.c_str(), -1) > 0) return KRATICA;
    return NIC;
  };
  size_t zetonov = 0, poVrsti[STEVILO_VRST] = {};
  std::unordered_map<std::string, size_t> neznane, ugibane, nebrane;  // lower case
  // The answer of each word seen, and whether hunspell accepts it.
  std::unordered_map<std::string, std::pair<EBranje, bool>> znane;
  size_t sprejetihNebranih = 0;
  for (size_t p = 1; p < poti.size(); ++p) {
    RNizA vsebina;
    size_t nadomestenih = 0;
    if (PreberiBesedilo(RNizU(poti[p], SIZE_MAX, CP_UTF8).VrniNiz(), vsebina, &nadomestenih) < 0) {
      std::fprintf(stderr, "oratel-coverage: cannot read %s\n", poti[p]);
      return 1;
    }
    if (nadomestenih) std::fprintf(stderr, OPOZORILO_KRMILNI_ZNAKI, "oratel-coverage", poti[p], nadomestenih);
    bool uspelo = true;
    ZaVsakoVrstico(vsebina.VrniNiz(), vsebina.VrniDolzino(), [&](const char *vrstica, size_t dolzina) {
      RNizA besedilo;
      DodajUtf8ZEntitetami(besedilo, vrstica, dolzina, 0);
      if (besedilo.VrniDolzino() == 0) return true;
      if (rezalnik.Razrezi(&zapis, besedilo.VrniNiz(), -1, -1, 0, nullptr) < 0) {
        std::fprintf(stderr, "oratel-coverage: %s: the tokenizer failed\n", poti[p]);
        return uspelo = false;
      }
      for (int32_t b = 0; b < zapis.steviloBesed; ++b) {
        if (zapis.razredBesede[b] != RAZRED_BESEDA || zapis.vrstaBesede[b] != VRSTA_NAVADNA) continue;
        std::string beseda(besedilo.VrniNiz() + zapis.odmikBesede[b],
                           static_cast<size_t>(zapis.dolzinaBesede[b]));
        if (!ImaCrko(beseda.data(), beseda.size())) continue;
        ++zetonov;
        auto it = znane.find(beseda);
        if (it == znane.end()) {
          const EBranje vrsta = vrstaBranja(beseda);
          it = znane
                   .emplace(beseda, std::make_pair(vrsta, seznam && vrsta != SLOVAR &&
                                                              SprejmeHunspell(hunspell, beseda)))
                   .first;
        }
        const EBranje vrsta = it->second.first;
        ++poVrsti[vrsta];
        const bool sprejeta = it->second.second;
        sprejetihNebranih += sprejeta;
        if (vrsta != NIC && vrsta != KRATICA && vrsta != UGIB && !sprejeta) continue;
        PretvoriVMaleCrke(beseda.data());
        if (sprejeta) ++nebrane[beseda];
        if (vrsta == NIC || vrsta == KRATICA || vrsta == UGIB) ++(vrsta == UGIB ? ugibane : neznane)[beseda];
      }
      return true;
    });
    if (!uspelo) return 1;
  }
  if (!zetonov) {
    std::fprintf(stderr, "oratel-coverage: no word tokens\n");
    return 1;
  }
  const size_t branih = poVrsti[SLOVAR] + poVrsti[POSEBNO] + poVrsti[UGIB];
  std::printf("word tokens %zu\n", zetonov);
  std::printf("  with a dictionary reading  %8zu  %5.1f%%\n", poVrsti[SLOVAR],
              Delez(poVrsti[SLOVAR], zetonov));
  std::printf("  a special entry only       %8zu  %5.1f%%\n", poVrsti[POSEBNO],
              Delez(poVrsti[POSEBNO], zetonov));
  std::printf("  with a guess only          %8zu  %5.1f%%%s\n", poVrsti[UGIB], Delez(poVrsti[UGIB], zetonov),
              pravila ? "" : "  (no ending rules loaded)");
  std::printf("  with a reading in all      %8zu  %5.1f%%\n", branih, Delez(branih, zetonov));
  std::printf("  of the rest, acronyms      %8zu  %5.1f%%\n", poVrsti[KRATICA],
              Delez(poVrsti[KRATICA], zetonov));
  std::printf("  with none                  %8zu  %5.1f%%\n", poVrsti[NIC], Delez(poVrsti[NIC], zetonov));
  const size_t beremo = branih + poVrsti[KRATICA];
  std::printf("  read, acronyms included    %8zu  %5.1f%%\n", beremo, Delez(beremo, zetonov));
  if (seznam)
    std::printf("  hunspell-sl's, no dictionary reading %8zu  %5.2f%%\n", sprejetihNebranih,
                Delez(sprejetihNebranih, zetonov));
  IzpisiNajpogostejse("unknown word types", neznane, najvec);
  IzpisiNajpogostejse("guess-only word types", ugibane, najvec);
  if (seznam) IzpisiNajpogostejse("hunspell-sl's word types without a dictionary reading", nebrane, najvec);
  int izid = 0;
  if (vsaj >= 0 && Delez(poVrsti[SLOVAR], zetonov) < vsaj) {
    std::printf("below %.1f%% with a dictionary reading\n", vsaj);
    izid = 1;
  }
  if (vsajBranih >= 0 && Delez(beremo, zetonov) < vsajBranih) {
    std::printf("below %.1f%% with a reading\n", vsajBranih);
    izid = 1;
  }
  if (najvecNebranih >= 0 && Delez(sprejetihNebranih, zetonov) > najvecNebranih) {
    std::printf("above %.2f%% of hunspell-sl's words without a dictionary reading\n", najvecNebranih);
    izid = 1;
  }
  JzZbirka2SLSL::SprostiSkupno();
  return izid;
}
