/*
 * Compares, sorts and converts positional tags, driven by constant tables of letters. Sorting
 * turns a letter into its index in a table string, so the order within the string is the sort
 * order; the steps of the category run first, then position 18, then the raw bytes, which separate
 * tags that the tables rank alike. Conversion reads tables of letter pairs and writes each result
 * at the position it was read from.
 */
#include "lang/codec/msd.h"

#include <cstddef>
#include <cstring>

#include "base/niz.h"

namespace {

// As unsigned values these two are the largest there are, so an unlisted letter sorts after the
// listed ones and '-' after that.
constexpr uint64_t kNeznana = static_cast<uint64_t>(-2);    // a letter the table does not list
constexpr uint64_t kPomisljaj = static_cast<uint64_t>(-1);  // '-' where the table does not rank it

// The letter at a position; 0 past the tag's end.
char Crka(const char *t, size_t i) { return i < DolzinaDo(t, DOLZINA_MSD) ? t[i] : 0; }

// The rank of a letter in a table of the letters in order.
uint64_t Rang(char c, const char *vrstni) {
  // strchr finds the terminator when asked for 0, which would give a missing letter a rank of its
  // own; the test for 0 sends it to kNeznana instead.
  if (const char *p = c ? std::strchr(vrstni, c) : nullptr) return static_cast<uint64_t>(p - vrstni);
  return c == '-' ? kPomisljaj : kNeznana;
}

// A comparison step: a position and the table that ranks its letters.
struct Korak {
  size_t mesto;
  const char *vrstni;
};

const char *const kSpol = "-mzs";  // '-' ranks first here
const char *const kStevilo = "edm";
const char *const kSklon = "irdtmob";
const char *const kOseba = "pdt";

// The steps stand in order of importance, not of position: for 'K', position 5 decides before 2.
// Steps left out are zeroed, and their null vrstni ends the walk.
struct Kategorija {
  char crka;
  Korak koraki[8];
};

// Rank 1 of the noun types is unused: the \x01 holds its place.
const Kategorija kKategorije[] = {
    {'S', {{1, "o\x01imbnasekrvgjdlzthcu"}, {2, kSpol}, {3, kStevilo}, {4, kSklon}, {7, "dn"}}},
    {'P', {{1, "ksvdgo"}, {2, "opse"}, {3, kSpol}, {4, kStevilo}, {5, kSklon}, {8, "dn"}}},
    {'Z', {{1, "oknsvzplc"}, {2, kOseba}, {3, kSpol}, {4, kStevilo}, {5, kSklon}}},
    {'K', {{1, "gvmd"}, {5, "bar"}, {2, kSpol}, {3, kStevilo}, {4, kSklon}}},
    {'L', {{1, "acdebnp"}, {2, kSpol}, {3, kStevilo}, {4, kSklon}}},
    {'G', {{1, "pnv"}, {2, "npvgdmeiako"}, {3, "erspia"}, {4, kOseba}, {6, kSpol}, {5, kStevilo}, {8, "nd"}}},
    {'R', {{1, "sajekcnrmvpguil"}, {2, "opse"}, {4, kSpol}, {3, kStevilo}, {6, "tn"}}},
    {'D', {{4, kStevilo}, {3, kSklon}}},
    {'E', {{1, "ndepi"}}},
    {'O', {{1, "efkuimxdr"}}},
};

// Conjunctions rank positions 1 and 3 together.
uint64_t RangVeznika(const char *t) {
  // The bases lie 100 apart so that the kind outweighs the subtype: 'd' with 'p' at position 3
  // gives 100 + 2 = 102. Within a kind, an unlisted or missing subtype adds 98 and '-' adds 99,
  // both after the listed ones.
  static const struct {
    char vrsta;
    const char *podvrste;
    uint64_t osnova;
  } kVrste[] = {{'p', "vslprok", 0}, {'d', "vopdr", 100}, {'n', "ia", 200}, {'v', "vopdr", 300}};
  char v = Crka(t, 1), p = Crka(t, 3);
  if (v == '-') return kPomisljaj;
  for (const auto &k : kVrste) {
    if (k.vrsta != v) continue;
    if (p == '-') return k.osnova + 99;
    const char *q = p ? std::strchr(k.podvrste, p) : nullptr;
    return q ? k.osnova + static_cast<uint64_t>(q - k.podvrste) : k.osnova + 98;
  }
  return kNeznana;
}

// Here '-' ranks first, unlike in Rang. 'a' to 'r' give 1 to 18, and a tag that ends before this
// position ranks last.
uint64_t RangVira(char c) {
  if (c == '-') return 0;
  if (c >= 'a' && c <= 'r') return static_cast<uint64_t>(c - 'a' + 1);
  if (c == 'x') return 19;
  if (c == 'z') return 20;
  return kPomisljaj;
}

int Predznak(uint64_t a, uint64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

int64_t Primerjaj(const char *a, const char *b, bool zvezda) {
  for (size_t i = 0; i < DOLZINA_MSD; ++i) {
    char ca = a[i], cb = b[i];
    if (!ca || !cb) return 0;
    if (zvezda && (ca == '-' || cb == '-')) continue;
    // ~i is negative even for position 0, where -i would be 0 and look like agreement. "Somei"
    // against "Sozei" differs at i = 2 and gives -3, the other way round 3.
    if (ca != cb)
      return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? ~static_cast<int64_t>(i)
                                                                             : static_cast<int64_t>(i) + 1;
  }
  return 0;
}

}  // namespace

int64_t PrimerjajMsd(const char *a, const char *b) { return a && b ? Primerjaj(a, b, true) : 0; }

int64_t PrimerjajMsdNatancno(const char *a, const char *b) { return a && b ? Primerjaj(a, b, false) : 0; }

int UrediMsd(const char *a, const char *b) {
  if (!a) a = "";
  if (!b) b = "";
  static const char kVrstniKategorij[] = "SPZKGRDVLEMOI";
  char ka = Crka(a, 0), kb = Crka(b, 0);
  // For a listed category a tie means ka == kb, so the tables can be chosen by ka alone; two
  // unlisted categories tie here and are left to the later steps.
  if (int r = Predznak(Rang(ka, kVrstniKategorij), Rang(kb, kVrstniKategorij))) return r;
  if (ka == 'V') {
    if (int r = Predznak(RangVeznika(a), RangVeznika(b))) return r;
  } else {
    for (const Kategorija &k : kKategorije) {
      if (k.crka != ka) continue;
      for (const Korak &s : k.koraki) {
        if (!s.vrstni) break;
        if (int r = Predznak(Rang(Crka(a, s.mesto), s.vrstni), Rang(Crka(b, s.mesto), s.vrstni))) return r;
      }
    }
  }
  if (int r = Predznak(RangVira(Crka(a, 18)), RangVira(Crka(b, 18)))) return r;
  for (size_t i = 0; i < DOLZINA_MSD; ++i) {
    // Bytes compare as signed here, so one from 0x80 up sorts before the ASCII letters and the
    // NUL, while Primerjaj compares them as unsigned.
    signed char ca = static_cast<signed char>(Crka(a, i)), cb = static_cast<signed char>(Crka(b, i));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
  return 0;
}

namespace {

// Letter maps of the conversion: pairs of an input and an output letter.
const char *const kSklonEN = "nigrddatlmio";
const char *const kSpolEN = "mmfzns";
const char *const kSteviloEN = "seddpm";
const char *const kDaNe = "ydnn";
const char *const kStopnjaEN = "pocpssee";
const char *const kOsebaEN = "1p2d3t";

struct Preslikava {
  size_t mesto;  // the same position in the input and the output
  const char *pari;
};

const struct {
  char en, sl;
  Preslikava mesta[11];
} kPretvorbe[] = {
    {'A',
     'P',
     {{1, "fkovss"}, {2, kStopnjaEN}, {3, kSpolEN}, {4, kSteviloEN}, {5, kSklonEN}, {6, kDaNe}, {8, kDaNe}}},
    {'C', 'V', {{1, "cpsd"}, {2, "cvse"}}},
    {'I', 'M', {}},
    {'M',
     'K',
     {{1, "cgovmmsd"}, {2, kSpolEN}, {3, kSteviloEN}, {4, kSklonEN}, {5, "dalbrr"}, {6, kDaNe}, {9, kDaNe}}},
    {'N',
     'S',
     {{1, "coplaabbddeeggiijjkkllmmnnrrssvvzz"},
      {2, kSpolEN},
      {3, kSteviloEN},
      {4, kSklonEN},
      {7, kDaNe},
      {8, kSteviloEN}}},
    {'P',
     'Z',
     {{1, "podkinssqvrzxpzlgc"},
      {2, kOsebaEN},
      {3, kSpolEN},
      {4, kSteviloEN},
      {5, kSklonEN},
      {6, kSteviloEN},
      {7, kSpolEN},
      {8, "ydnnbz"},
      {9, "poss"},
      {10, "apnsrr"},
      {12, kDaNe}}},
    {'Q', 'L', {}},
    {'R', 'R', {{1, "gs"}, {2, kStopnjaEN}, {3, kSteviloEN}, {4, kSpolEN}}},
    {'S', 'D', {{1, "pp"}, {2, "ppse"}, {3, kSklonEN}}},
    {'V',
     'G',
     {{1, "mpcvon"},
      {2, "ipmvcgnnpdum"},
      {3, "psfpsr"},
      {4, kOsebaEN},
      {5, kSteviloEN},
      {6, kSpolEN},
      {7, "atpr"},
      {8, kDaNe},
      {14, "edpn"}}},
    {'X', 'O', {{1, "eeffkkuu"}}},
    {'Y', 'O', {{1, "eeffkkuu"}}},
};

// Steps two at a time, so the tables need an even length or the NUL would be stepped over. A
// letter without a pair, '-' and the tag's end all give '-'. With kSpolEN, 'f' gives 'z'.
char Preslikaj(char c, const char *pari) {
  for (; c && pari[0]; pari += 2)
    if (pari[0] == c) return pari[1];
  return '-';
}

}  // namespace

// slovenska needs room for 20 bytes and must not overlap angleska, since it is filled with '-'
// before the input is read. "Ncmsn" becomes "Somei" followed by fourteen '-'.
void PretvoriMsdENvSL(const char *angleska, char *slovenska) {
  if (!slovenska) return;
  // Positions no rule names, and every position of an unknown category,
  // stay unspecified.
  std::memset(slovenska, '-', DOLZINA_MSD - 1);
  slovenska[DOLZINA_MSD - 1] = 0;
  if (!angleska) return;
  for (const auto &k : kPretvorbe) {
    if (k.en != Crka(angleska, 0)) continue;
    slovenska[0] = k.sl;
    for (const Preslikava &m : k.mesta)
      if (m.pari) slovenska[m.mesto] = Preslikaj(Crka(angleska, m.mesto), m.pari);
    return;
  }
}
