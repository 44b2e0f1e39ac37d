// The lexicon TSV of the lexicon builder into the collection writer.
#include <cstring>
#include <string>

#include "base/tokovi/fizdatoteka.h"
#include "base/tokovi/pomdatoteka.h"
#include "lang/codec/sgml.h"
#include "lang/dictionaries/pisec.h"
#include "lang/interface/status.h"
#include "platform/codepage.h"

namespace {

constexpr size_t kStolpcev = 6;

// UTF-8 text to library text.
std::string VBesedilo(const char *utf8, size_t n) {
  if (n == 0) return {};
  RNizU u(utf8, n, CP_UTF8);
  RNizA a;
  DodajZEntitetami(a, u.VrniNiz(), u.VrniDolzino(), 0);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}

// The lemma cut before "'" and a digit, before a "/" that is not its first
// character and before " (": the form the lemma names.
std::string Osnova(const std::string &lema) {
  for (size_t i = 0; i < lema.size(); ++i) {
    char c = lema[i];
    char naslednji = i + 1 < lema.size() ? lema[i + 1] : 0;
    if ((c == '/' && i > 0) || (c == '\'' && naslednji >= '0' && naslednji <= '9') ||
        (c == ' ' && naslednji == '('))
      return lema.substr(0, i);
  }
  return lema;
}

}  // namespace

int32_t JzPisecZbirke::PreberiLeksikon(const char *besedilo, size_t n, bool brezInduciranih) {
  if (stanje_ < 0) return stanje_;
  struct {
    std::string lema, kljuc;
    T_SKLIC geslo;
    T_VZOREC vzorec;
  } trenutno;
  auto zakljuci = [&] {
    if (trenutno.geslo.v) NastaviVzorecGesla(trenutno.geslo, DodajVzorec(trenutno.vzorec));
    trenutno.geslo = T_SKLIC();
    trenutno.vzorec = T_VZOREC();
  };
  size_t vrstica = 0;
  for (size_t i = 0; i < n && stanje_ >= 0;) {
    const char *z = besedilo + i;
    const char *konec = static_cast<const char *>(std::memchr(z, '\n', n - i));
    size_t dolzina = konec ? static_cast<size_t>(konec - z) : n - i;
    i += dolzina + 1;
    ++vrstica;
    if (dolzina && z[dolzina - 1] == '\r') --dolzina;
    if (dolzina == 0 || z[0] == '#') continue;
    // A NUL would end the text of its column there.
    if (std::memchr(z, 0, dolzina)) {
      Napaka(NAPAKA_TJT_VRSTICALEKSIKONA, "line " + std::to_string(vrstica) + ": a NUL byte in a reading");
      break;
    }

    const char *stolpci[kStolpcev];
    size_t dolzine[kStolpcev];
    size_t s = 0;
    for (size_t k = 0, zacetek = 0; k <= dolzina; ++k) {
      if (k < dolzina && z[k] != '\t') continue;
      if (s < kStolpcev) {
        stolpci[s] = z + zacetek;
        dolzine[s] = k - zacetek;
      }
      ++s;
      zacetek = k + 1;
    }
    std::string msd = s == kStolpcev ? std::string(stolpci[2], dolzine[2]) : std::string();
    std::string velikost = s == kStolpcev ? std::string(stolpci[3], dolzine[3]) : std::string();
    if (s != kStolpcev || dolzine[0] == 0 || dolzine[1] == 0 || msd.empty() || msd.size() > 19 ||
        (velikost != "0" && velikost != "1" && velikost != "2" && velikost != "4") ||
        (dolzine[5] != 1 || (stolpci[5][0] != '0' && stolpci[5][0] != '1'))) {
      Napaka(NAPAKA_TJT_VRSTICALEKSIKONA,
             "line " + std::to_string(vrstica) + ": not six columns of a reading");
      break;
    }
    if (brezInduciranih && stolpci[5][0] == '1') continue;

    std::string oblika = VBesedilo(stolpci[0], dolzine[0]);
    std::string lema = VBesedilo(stolpci[1], dolzine[1]);
    // One entry: the same lemma, category and, for nouns, gender.
    std::string kljuc = lema + '\t' + msd[0] + (msd[0] == 'S' && msd.size() > 2 ? msd[2] : '-');
    if (!trenutno.geslo.v || kljuc != trenutno.kljuc) {
      zakljuci();
      trenutno.kljuc = kljuc;
      trenutno.geslo = DodajGeslo(lema.c_str(), static_cast<uint8_t>(velikost[0] - '0'));
      trenutno.vzorec.osnova = Osnova(lema);
    }
    trenutno.vzorec.oblike.push_back({oblika, msd});
    T_SKLIC naglas;
    if (dolzine[4]) naglas = DodajNaglas(VBesedilo(stolpci[4], dolzine[4]).c_str());
    if (DodajBranje(oblika.c_str(), trenutno.geslo, msd.c_str(), naglas) < 0) break;
  }
  if (stanje_ >= 0) zakljuci();
  if (stanje_ < 0 && vrstica && napaka_.rfind("line ", 0) != 0)
    napaka_ = "line " + std::to_string(vrstica) + ": " + napaka_;
  return stanje_ < 0 ? stanje_ : 0;
}

int32_t JzPisecZbirke::PreberiLeksikon(const char16_t *pot, bool brezInduciranih) {
  if (stanje_ < 0) return stanje_;
  RPomDatoteka d;
  if (d.NaloziDatoteko(pot, NACIN_BERI | NACIN_DELI_BRANJE | NACIN_ZAPOREDNO) < 0) {
    Napaka(NAPAKA_TJT_VRSTICALEKSIKONA, "the lexicon file cannot be read");
    return stanje_;
  }
  return PreberiLeksikon(static_cast<const char *>(d.VrniPodatke()), d.VrniVelikost(), brezInduciranih);
}
