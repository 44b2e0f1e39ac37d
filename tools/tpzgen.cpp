// Writes a collection file from the lexicon TSV of tools/slovar:
//
//   tpzgen [--no-induced] [--leaf N] [--source SL --target SL] [--multiword UNITS.tsv]
//          LEXICON.tsv [LEXICON.tsv...] OUT.TPZ
//
// The lexicon files are read in turn, each entry's rows together in one
// file; the readings of a form keep the order of the files.
// UNITS.tsv holds the multi-word lemmas (lexicon-multiword.tsv); they become
// multi-word units of their first words' entries, and the units left out are
// listed.
// The stamp is the day of SOURCE_DATE_EPOCH when it is set (the same input
// gives the same bytes), else today. Every reading carries an accent id
// and every entry its pattern, so accents and patterns can be added later
// without another format.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/jedro/datum.h"
#include "base/nizi/niz.h"
#include "lang/codec/sgml.h"
#include "lang/dictionaries/formatzbirke.h"
#include "lang/dictionaries/pisec.h"
#include "platform/codepage.h"

namespace {

int Uporaba() {
  std::fprintf(stderr,
               "usage: tpzgen [--no-induced] [--leaf N] [--source XX --target XX] [--multiword UNITS.tsv] "
               "LEXICON.tsv [LEXICON.tsv...] OUT.TPZ\n");
  return 2;
}

int32_t Jezik(const char *koda) {
  for (int32_t k = 0; VrniKodoJezikaZbirke(k); ++k)
    if (std::strcmp(VrniKodoJezikaZbirke(k), koda) == 0) return k;
  return -1;
}

RNizU Pot(const char *p) { return RNizU(p, std::strlen(p), CP_UTF8); }

}  // namespace

int main(int argc, char **argv) {
  bool brezInduciranih = false;
  uint32_t list = 32;
  int32_t izvor = TJT_JEZIK_SL, cilj = TJT_JEZIK_SL;
  const char *zveze = nullptr;
  std::vector<const char *> poti;  // the lexicon files, then the output
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--no-induced") {
      brezInduciranih = true;
    } else if (a == "--leaf" && i + 1 < argc) {
      list = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--multiword" && i + 1 < argc) {
      zveze = argv[++i];
    } else if ((a == "--source" || a == "--target") && i + 1 < argc) {
      (a == "--source" ? izvor : cilj) = Jezik(argv[++i]);
    } else if (a.rfind("--", 0) == 0) {
      return Uporaba();
    } else {
      poti.push_back(argv[i]);
    }
  }
  if (poti.size() < 2 || izvor < 0 || cilj < 0) return Uporaba();
  const char *izhod = poti.back();
  poti.pop_back();

  JzPisecZbirke p(izvor, cilj);
  p.NastaviVelikostLista(list);
  p.VklopiLastnosti(TPZ_L_NAGLASI | TPZ_L_VZORCI_GESEL);
  if (const char *epoha = std::getenv("SOURCE_DATE_EPOCH")) {
    long long s = std::strtoll(epoha, nullptr, 10);
    p.NastaviZig(static_cast<uint32_t>(IzracunajDan(1, 1, 1970) + s / 86400));
  }
  const char *bere = nullptr;
  bool dobro = true;
  for (const char *vhod : poti) {
    bere = vhod;
    if (!(dobro = p.PreberiLeksikon(Pot(vhod).VrniNiz(), brezInduciranih) >= 0)) break;
  }
  if (dobro && zveze) {
    bere = zveze;
    dobro = p.PreberiZveze(Pot(zveze).VrniNiz(), brezInduciranih) >= 0;
  }
  if (dobro) {
    bere = izhod;
    dobro = p.Zapisi(Pot(izhod).VrniNiz()) >= 0;
  }
  if (!dobro) {
    std::fprintf(stderr, "tpzgen: %s: %s\n", bere, p.VrniNapako());
    return 1;
  }
  std::printf("tpzgen: %zu entries, %zu forms, %zu readings, %zu tags, %zu multi-word units\n",
              p.SteviloGesel(), p.SteviloOblik(), p.SteviloBranj(), p.SteviloOznak(), p.SteviloZvez());
  for (const std::string &z : p.IzpusceneZveze()) {
    std::string utf8(4 * z.size() + 1, '\0');
    utf8.resize(SgmlVVecbajtno(utf8.data(), utf8.size(), z.c_str(), z.size(), 0, nullptr, nullptr, CP_UTF8));
    std::printf("tpzgen: unit left out: %s\n", utf8.c_str());
  }
  return 0;
}
