// JzAnalizaSL, valency frames (lang/parser/sl/analizasl.h lists its files).
// Valency frames of short Slovenian verb segments: a few fixed shapes of a
// verb group at the segment's start, each written as a frame text of the
// verb-group code and the positions of the predicate's and the subject's
// words.
#include <cstring>

#include "lang/parser/pogledbesed.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/records/podatkibesedila.h"

namespace {

// How a shape takes the negation letter (character 5).
enum T_ZANIKANJE : int8_t { kNespremenjeno, kPomozni, kEdini };

// A letter of the frame copied from letter `crka` of word `beseda`'s MSD;
// word -1 leaves '-'.
struct T_CRKA {
  int8_t beseda;
  int8_t crka;
};

struct T_OBLIKA {
  const char *vzorec;
  int8_t deleznik;  // word whose letter 4 gives character 4, -1 none
  T_ZANIKANJE zanikanje;
  int8_t zanikana;  // the word the negation is read from
  int8_t naklon;    // word whose letter 9 gives character 6, -1 none
  T_CRKA crke[3];   // characters 7, 8, 9
};

// The shapes in the order they are tried; the conditions are in
// DolociVezljivost.
constexpr T_OBLIKA kOblike[7] = {
    {"(GPSDT---;PP[0;1];OZ[])", 1, kPomozni, 0, 1, {{1, 5}, {0, 6}, {0, 7}}},
    {"(GPSDN---;PP[1;0];OZ[])", 0, kPomozni, 1, 0, {{0, 5}, {1, 6}, {1, 7}}},
    {"(GPSDT---;PP[2;1];OZ[0])", 1, kPomozni, 2, 1, {{1, 5}, {2, 6}, {2, 7}}},
    {"(GPSDT---;PS[1];OS[0])", -1, kEdini, 1, 1, {{1, 5}, {1, 6}, {0, 3}}},
    {"(GPSDT---;PP[0];OZ[])", -1, kEdini, 0, 0, {{0, 5}, {0, 6}, {0, 7}}},
    {"(GPSDT---;PP[1];OZ[0])", -1, kEdini, 1, 1, {{1, 5}, {1, 6}, {0, 4}}},
    {"(GPSDT---;PP[0];OZ[])", -1, kNespremenjeno, 0, -1, {{0, 5}, {0, 6}, {-1, 0}}},
};

}  // namespace

int32_t JzAnalizaSL::DolociVezljivost(int32_t segment) {
  if (!izhod || !zbirka || !segmenti || segment < 0 || segment >= steviloSegmentov || steviloBesed < 2)
    return 0;

  // The first reading of each of the first three words: the parser's
  // choice. A word without one has no MSD.
  const char *msd[3] = {};
  uint32_t leme[3] = {};
  for (int32_t i = 0; i < 3 && i < steviloBesed; ++i) {
    TOznakaBesede *o;
    int32_t n;
    if (BranjaBesede(izhod, prvaBeseda + i, o, n) && n > 0) {
      msd[i] = zbirka->VrniMsd(o->idOznake);
      leme[i] = o->idLeme;
    }
  }
  auto Je = [&msd](int i, const char *predpona) { return msd[i] && ZacetekMsd(msd[i], predpona); };
  auto Crka = [&msd](int i, int k) { return msd[i] ? CrkaMsd(msd[i], k) : 0; };

  int oblika = -1;
  if (Je(0, "Gpdr") && Je(1, "Gvp"))
    oblika = 0;
  else if (Je(0, "Gvp") && Crka(0, 9) == 'd' && Je(1, "Gpdr"))
    oblika = 1;
  else if (steviloBesed >= 3 && Je(0, "Zo") && Je(1, "Gvp") && Je(2, "Gpdr"))
    oblika = 2;
  else if ((Je(0, "Simei") || Je(0, "Sizei")) && Je(1, "Gpps"))
    oblika = 3;
  else if (Je(0, "Gpps"))
    oblika = 4;
  else if (Je(0, "Zo") && Je(1, "Gpps"))
    oblika = 5;
  else if ((Je(0, "Gvpspe--n") || Je(0, "Gvpspm--n")) && JeBeseda(steviloBesed - 1, "."))
    oblika = 6;
  if (oblika < 0) return 0;
  const T_OBLIKA &f = kOblike[oblika];

  char okvir[32];
  std::strcpy(okvir, f.vzorec);
  if (f.deleznik >= 0) {
    const char c = Crka(f.deleznik, 4);
    // A participle of another kind has no frame, whatever a later shape says.
    if (c != 's' && c != 'p') return 0;
    okvir[3] = c == 's' ? 'P' : 'R';
  }
  // "imeti" keeps the plain letter; a key the collection lacks names no lemma.
  const uint32_t imeti = kljucneLeme ? kljucneLeme[KLJUC_IMETI] : 0;
  const int z = f.zanikana;
  const bool niImeti = !imeti || leme[z] != imeti;
  if (f.zanikanje == kPomozni && msd[z] && std::strlen(msd[z]) >= 15 &&
      std::strncmp(msd[z] + 7, "t------n", 8) == 0 && niImeti)
    okvir[4] = 'N';
  if (f.zanikanje == kEdini && Crka(z, 15) == 'n' && niImeti) okvir[4] = 'N';
  if (f.naklon >= 0) okvir[5] = Crka(f.naklon, 9) == 'd' ? 'N' : 'T';
  for (int k = 0; k < 3; ++k) {
    const T_CRKA &c = f.crke[k];
    const char crka = c.beseda >= 0 ? Crka(c.beseda, c.crka) : 0;
    okvir[6 + k] = crka ? crka : '-';
  }

  const int32_t odmik = izhod->DodajNiz(okvir);
  if (odmik < 0) return -1;
  segmenti[segment].besediloSegmenta = odmik;
  return 0;
}
