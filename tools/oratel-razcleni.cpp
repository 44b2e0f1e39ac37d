// Runs the language library's analyser over a UTF-8 text file and prints
// what it found, so that a person can see what the library does:
//
//   oratel-razcleni [--mode N] [--depth D] COLLECTION/LRSLSL.TPZ TEXT.txt
//
// The collection file's folder becomes the library's collection folder.
// --mode is the paragraph mode of the chunk rule (0 every line ends a
// chunk, the default; 1 an empty line; 2 only the limits); --depth is the
// depth of the analysis (0, full parsing, the default; 3 basic parsing).
// The output is that of tools/izpisrezultata.h: a line per sentence and per
// segment, and one line per token with its positions, kind and readings. A
// NUL, U+0012 or U+0013 in the file is read as a space, with one warning.
// Exit status 0, 1 when the library fails, 2 for a wrong command line or a
// file that cannot be read.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/jedro/status.h"
#include "base/nizi/niz.h"
#include "base/tokovi/vhodnobesedilo.h"
#include "lang/common/status.h"
#include "lang/interface/analizator.h"
#include "lang/interface/parametri.h"
#include "lang/interface/rezultat.h"
#include "lang/interface/status.h"
#include "lang/interface/zagon.h"
#include "platform/codepage.h"
#include "tools/izpisrezultata.h"

namespace {

constexpr const char *kImeZbirke = "LRSLSL.TPZ";

int Uporaba() {
  std::fprintf(stderr, "usage: oratel-razcleni [--mode 0|1|2] [--depth D] COLLECTION/%s TEXT.txt\n",
               kImeZbirke);
  return 2;
}

int Napaka(const char *kaj, int32_t status) {
  char opis[96];
  const char *ime = ImeStatusaTJT(status);
  if (ime)
    std::snprintf(opis, sizeof opis, "%s (0x%08X)", ime, static_cast<unsigned>(status));
  else
    OpisStatusa(status, opis, sizeof opis);
  std::fprintf(stderr, "oratel-razcleni: %s: %s\n", kaj, opis);
  return 1;
}

}  // namespace

int main(int argc, char **argv) {
  int nacin = 0, globina = 0;
  const char *zbirka = nullptr, *besedilo = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--mode" && i + 1 < argc) {
      nacin = std::atoi(argv[++i]);
    } else if (a == "--depth" && i + 1 < argc) {
      globina = std::atoi(argv[++i]);
    } else if (!zbirka) {
      zbirka = argv[i];
    } else if (!besedilo) {
      besedilo = argv[i];
    } else {
      return Uporaba();
    }
  }
  if (!zbirka || !besedilo || nacin < 0 || nacin > 2 || globina < 0) return Uporaba();

  std::string pot = zbirka;
  size_t poseva = pot.rfind('/');
  std::string imenik = poseva == std::string::npos ? "./" : pot.substr(0, poseva + 1);
  if (pot.substr(poseva == std::string::npos ? 0 : poseva + 1) != kImeZbirke) {
    std::fprintf(stderr, "oratel-razcleni: the collection file must be named %s\n", kImeZbirke);
    return 2;
  }
  RNizA utf8;
  size_t nadomestenih = 0;
  if (PreberiBesedilo(RNizU(besedilo, SIZE_MAX, CP_UTF8).VrniNiz(), utf8, &nadomestenih) < 0) {
    std::fprintf(stderr, "oratel-razcleni: %s cannot be read\n", besedilo);
    return 2;
  }
  if (nadomestenih) std::fprintf(stderr, OPOZORILO_KRMILNI_ZNAKI, "oratel-razcleni", besedilo, nadomestenih);
  RNizU siroko(utf8, utf8.VrniDolzino(), CP_UTF8);
  std::u16string t(siroko.VrniNiz(), siroko.VrniDolzino());

  RNizU imenikU(imenik.c_str(), imenik.size(), CP_UTF8);
  TJTInicializiraj(nullptr, imenikU.VrniNiz(), nullptr, nullptr, nullptr, 0, 0);
  int koda = 0;
  RTJTAnalizator *h = nullptr;
  int32_t s = TJTUstvariAnalizatorZaJezika(&h, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA);
  if (s < 0) {
    koda = Napaka(s == NAPAKA_TJT_NIPARA ? "the collection cannot be loaded" : "no analyser", s);
  } else {
    TJTNastaviNacinOdstavkov(h, nacin);
    TJTNastaviGlobinoAnalize(h, globina);
    T_TJTREZULTAT r;
    TJTInicializirajRezultat(&r);
    T_TJTZAHTEVA z{t.c_str(), 0, t.size(), nullptr, 0, 0, TJT_BREZ_OMEJITVE, 0};
    s = TJTAnaliziraj(h, &r, &z);
    izpis::Izpisi(stdout, r, t, h->VrniZbirko());
    if (s < 0) koda = Napaka("the analysis failed", s);
    TJTSprostiRezultat(&r);
    TJTUniciAnalizator(h);
  }
  TJTZakljuci();
  return koda;
}
