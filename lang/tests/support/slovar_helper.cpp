// A second process for the tests of the user dictionary's additions.
//   slovar_helper dodaj FOLDER PREFIX N   loads the shared dictionary of the
//       Slovenian pair from FOLDER and adds the words PREFIX0 .. PREFIX(N-1)
//       to its list ST, each with the value "v" and its number, once it has
//       printed "1" and read a line; prints every word whose addition
//       reported 0 (written), one a line.
//   slovar_helper drzi PATH               opens PATH exclusively for reading
//       and writing, prints "1" and holds it until its input ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/nizi/niz.h"
#include "base/tokovi/fizdatoteka.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/dictionaries/zbirka.h"
#include "platform/codepage.h"

namespace {

RNizU Pot(const char *pot) { return RNizU(pot, std::strlen(pot), CP_UTF8); }

}  // namespace

int main(int argc, char **argv) {
  if (argc == 5 && std::strcmp(argv[1], "dodaj") == 0) {
    RNizU mapa = Pot(argv[2]);
    T_TJTPARAMETRI p{};
    p.velikost = sizeof p;
    p.potSkupnegaSlovarja = mapa.VrniNiz();
    JzUporabniskiSlovar slovar;
    if (slovar.Nalozi(&p, TJT_JEZIK_SL, TJT_JEZIK_SL, nullptr, TJT_SKUPNI_SLOVAR) != 0) return 2;
    std::printf("1\n");
    std::fflush(stdout);
    for (int c = 0; c != EOF && c != '\n';) c = std::getchar();
    int n = std::atoi(argv[4]);
    for (int i = 0; i < n; ++i) {
      std::string beseda = argv[3] + std::to_string(i);
      std::string vrednost = "v" + std::to_string(i);
      if (slovar.DodajST(beseda.c_str(), vrednost.c_str(), nullptr) == 0) std::printf("%s\n", beseda.c_str());
    }
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "drzi") == 0) {
    RNizU pot = Pot(argv[2]);
    RFizDatoteka d(pot.VrniNiz(), NACIN_BERI | NACIN_PISI);
    std::printf("%d\n", d.VrniStanje() >= 0 ? 1 : 0);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
  }
  return 1;
}
