// JzAnalizaSL, per-word and three-word rules (lang/parser/sl/analizasl.h lists its files).
// Slovenian per-word and three-word rules of the word preparation: readings
// that numbers, dates, measures and a few fixed words make impossible. The
// core calls them for each position of a sentence, after the homograph
// rules.
#include <string_view>

#include "lang/parser/pogledbesed.h"
#include "lang/parser/sl/analizasl.h"

namespace {

char C(const char *m, int k) { return CrkaMsd(m, k); }

// Indices of the core's numeral tags.
constexpr int kStevilo = 0;           // "K----a", a number in digits
constexpr int kVrstilnoStevilo = 1;   // "Kv---a"
constexpr int kGlavniMnozina = 2;     // "Kgmmir"
constexpr int kVrstilniImen = 3;      // "Kvzeir"
constexpr int kVrstilniTozilnik = 4;  // "Kvzetr"

const char *const kMeseciRodilnik[] = {"!januarja", "!februarja", "!marca",   "!aprila",    "!maja",
                                       "!junija",   "!julija",    "!avgusta", "!septembra", "!oktobra",
                                       "!novembra", "!decembra",  nullptr};

bool Stevka1Do4(char c) { return c >= '1' && c <= '4'; }

}  // namespace

int32_t JzAnalizaSL::ObdelajBesedo(int32_t w) {
  JzPogledBesed b(*this);
  if (!zbirka || !b.VPovedi(w) || !b.VPovedi(w + 1)) return 0;
  const int32_t n = b.n;
  // Readings only ever go: a word with no live numeral reading now has none
  // for any rule below, which then skip their scans of its readings.
  auto ZStevnikom = [&](int32_t i) {
    TOznakaBesede *o;
    const int32_t k = b.Branja(i, o);
    for (int32_t j = 0; j < k; ++j)
      if (JzPogledBesed::Ziva(o[j]))
        for (const uint32_t t : oznakeStevnikov)
          if (o[j].idOznake == t) return true;
    return false;
  };
  const bool stevnik0 = ZStevnikom(w), stevnik1 = ZStevnikom(w + 1);
  auto Stevnik = [&](int32_t i, int k) {
    return (i == w ? stevnik0 : stevnik1) && ImaOznako(i, oznakeStevnikov[k]) != 0;
  };
  static const JzSeznamBesed meseci(kMeseciRodilnik);
  // The two words' texts, fetched once for their many tests.
  const JzTestiBesede t0 = b.Testi(w), t1 = b.Testi(w + 1);
  auto Let = [&] {
    IzlociOznakeLeme(w + 1, KLJUC_LET);
    IzlociOznakeMsd(w + 1, "Sosdr---d");
  };

  if (Stevnik(w, kStevilo) && t1.Je("let")) Let();
  if (Stevnik(w, kVrstilnoStevilo) && t1.JeEna(meseci)) {
    IzlociOznakeMsd(w + 1, "Somdi---d");
    IzlociOznakeMsd(w + 1, "Somdt---d");
  }
  if (Stevnik(w + 1, kStevilo) && t0.Je("od")) IzlociOznakeLeme(w, KLJUC_ODA);
  if (Stevnik(w, kGlavniMnozina) && t1.Je("let")) Let();
  if (Stevnik(w + 1, kStevilo) && b.Besedilo(w + 1).size() == 4 && t0.Je("leta")) {
    IzlociOznakeLeme(w, KLJUC_LET);
    IzlociOznakeLeme(w, KLJUC_LETATI);
    IzlociOznakeMsd(w, "Sosmi---m");
    IzlociOznakeMsd(w, "Sosmt---m");
  }
  if (Stevnik(w, kVrstilniImen) && t1.Je("stran")) {
    IzlociOznakeMsd(w + 1, "Rso");
    IzlociOznakeMsd(w + 1, "Sozet---e");
  }
  if (Stevnik(w, kVrstilniTozilnik) && t1.Je("stran")) {
    IzlociOznakeMsd(w + 1, "Rso");
    IzlociOznakeMsd(w + 1, "Sozei---e");
  }
  if (t0.Je("ki"))
    b.Izloci(w + 1, [](const char *m, const TOznakaBesede &) {
      return C(m, 1) == 'G' && C(m, 2) == 'p' && C(m, 3) == 'v';
    });
  // After 2 (102) a noun or adjective is in the dual.
  if (t0.JeEna({"2", "102"}))
    b.Izloci(w + 1, [](const char *m, const TOznakaBesede &) {
      return (C(m, 1) == 'S' && C(m, 4) != 'd') || (C(m, 1) == 'P' && C(m, 5) != 'd');
    });
  if (t0.Je("za") && b.VsaZiva(w + 1, [](const char *m) { return C(m, 1) == 'S' || C(m, 1) == 'P'; }))
    b.Izloci(
        w, [](const char *m, const TOznakaBesede &o) { return o.steviloBesed == 1 && ZacetekMsd(m, "Rso"); });
  // After a number other than 1 to 4 (and other than ..01 to ..04) a noun
  // or adjective is in the genitive plural or another oblique case.
  if (Stevnik(w, kStevilo)) {
    const std::string_view t = b.Besedilo(w);
    const bool enaDoStiri = t.size() == 1 && Stevka1Do4(t[0]);
    const bool poLeta = w > 0 && b.JeBesedniZeton(w - 1) && b.Je(w - 1, "leta");
    const bool konec0x = t.size() >= 3 && t[t.size() - 2] == '0' && Stevka1Do4(t.back());
    if (!enaDoStiri && !poLeta && !konec0x)
      b.Izloci(w + 1, [](const char *m, const TOznakaBesede &) {
        if (C(m, 1) == 'S') return C(m, 4) == 'd' || C(m, 4) == 'e' || C(m, 5) == 'i' || C(m, 5) == 't';
        if (C(m, 1) == 'P') return C(m, 5) == 'd' || C(m, 5) == 'e' || C(m, 6) == 'i' || C(m, 6) == 't';
        return false;
      });
  }
  // A particle of quantity needs a number or a measure after it.
  {
    const bool brezMere = !t0.JeEna({"kar", "do", "pod"});
    b.Izloci(w, [&](const char *m, const TOznakaBesede &o) {
      if (C(m, 1) != 'L' || C(m, 2) != 'e') return false;
      const int32_t t = w + o.steviloBesed;
      if (t >= n) return true;
      const bool polovica = b.JeEna(t, {"polovico", "polovica"});
      return !b.ImaBranje(t, [&](const char *x, const TOznakaBesede &) {
        return C(x, 1) == 'K' || (C(x, 1) == 'R' && C(x, 2) == 'r') ||
               (C(x, 1) == 'S' && C(x, 4) == 'e' && polovica) ||
               (C(x, 1) == 'S' && C(x, 4) == 'e' && C(x, 5) == 't' && brezMere);
      });
    });
  }
  if (t1.Je("ki"))
    b.Izloci(w, [](const char *m, const TOznakaBesede &) {
      return C(m, 1) == 'G' || C(m, 1) == 'P' || (C(m, 1) == 'Z' && C(m, 11) == 'p');
    });
  // An adverb of measure needs an adjective or adverb of its degree after
  // it (a verb, when it is comparative "o").
  {
    const bool kar = t0.Je("kar");
    b.Izloci(w, [&](const char *m, const TOznakaBesede &o) {
      if (C(m, 1) != 'R' || C(m, 2) != 'm' || C(m, 6) == '-') return false;
      const char stopnja = C(m, 6);
      int32_t t = w + o.steviloBesed;
      if (b.VZapisu(t) && !b.JeBesedniZeton(t)) ++t;
      if (t >= n) return true;
      const bool glagol = stopnja == 'o' && !(t == w + 1 && kar);
      return !b.ImaBranje(t, [&](const char *x, const TOznakaBesede &) {
        return ((C(x, 1) == 'P' || C(x, 1) == 'R') && C(x, 3) == stopnja) ||
               (C(x, 1) == 'R' && C(x, 2) == 's' && C(x, 3) == 'o') || (C(x, 1) == 'G' && glagol);
      });
    });
  }
  return 0;
}

int32_t JzAnalizaSL::PreveriTrojico(int32_t w) {
  JzPogledBesed b(*this);
  if (!zbirka || !b.VPovedi(w) || !b.VPovedi(w + 2)) return 0;
  const bool stevilo1 = ImaOznako(w + 1, oznakeStevnikov[kStevilo]) != 0;
  if (b.Je(w, "pred") && stevilo1 && b.Je(w + 2, "leti")) {
    IzlociOznakeMsd(w, "Dpet");
    IzlociOznakeLeme(w + 2, KLJUC_LET);
    IzlociOznakeLeme(w + 2, KLJUC_LETETI);
    IzlociOznakeMsd(w + 2, "Sosdi---d");
    IzlociOznakeMsd(w + 2, "Sosdt---d");
  }
  if (b.Je(w, "ve&ccaron;") && b.Je(w + 1, "kot") && ImaOznako(w + 2, oznakeStevnikov[kStevilo])) {
    IzlociOznakeLeme(w + 1, KLJUC_KOTA);
    IzlociOznakeMsd(w + 1, "Somei---e");
    IzlociOznakeMsd(w + 1, "Somet--ne");
    static const char *const kVec[] = {
        "Rkp",           "Rco---n", "Pop-ei-----mr", "Pop-et-----mr", "Pop-ei------r",
        "Pop-et------r", "Pop-er",  "Pop-ed------r", "Pop-em------r", "Pop-eo------r",
        "Pop-mr",        "Pop-md",  "Pop-mm",        "Pop-mo",        "Lj"};
    for (const char *m : kVec) IzlociOznakeMsd(w, m);
    static const char *const kKot[] = {"Dpei",      "Vdedno",    "Vdednn------------v", "Vndi-n", "Sozmr---m",
                                       "Sozdr---d", "Snmei---e", "Snmet--ne",           "Lr"};
    for (const char *m : kKot) IzlociOznakeMsd(w + 1, m);
  }
  // "X , ki": X is no verb, unless that is its first reading.
  if (b.Je(w + 1, "!,") && b.Je(w + 2, "ki") &&
      !b.JeEna(w, {"takih", "takim", "tak", "taki", "taka", "takem", "je"})) {
    TOznakaBesede *o;
    for (int32_t j = b.Branja(w, o) - 1; j >= 1; --j)
      if (b.Ziva(o[j]) && C(b.Msd(o[j]), 1) == 'G') IzlociOznako(w, j, 0);
  }
  return 0;
}
