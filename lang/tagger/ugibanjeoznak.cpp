// RPrehodOznacevalnika, guesses (lang/tagger/prehod.h lists its files).
// Guessed readings of unknown words: ending rules, similar words and German compounds.
#include <algorithm>
#include <cstring>

#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/oznake.h"
#include "lang/tagger/prehod.h"

namespace {

// The level that makes only the apostrophe candidates.
constexpr int32_t RAVEN_OPUSCAJEV = JzSeznamPodobnihBesed::SAMO_OPUSCAJI + 1;
// Compared with strlen, so it counts bytes: a letter written as an entity already makes a form
// longer than this.
constexpr size_t kKratka = 3;

// The test for 0 is needed because strchr also finds the closing NUL and would accept a missing
// letter.
bool VirUgibanja(char c) { return c && std::strchr("-abcgz", c); }

// The source letter of the last decision.
struct RCrkaViraIz {
  // Held by reference because the letter differs from reading to reading. A copy would keep the 0
  // that vir holds when this object is made.
  const char &crka;
  bool operator()(RMsd &msd, TOznakaBesede &) const {
    msd.Nastavi(CRKA_VIRA, crka);
    return true;
  }
};

}  // namespace

// Tries the sources in order, and each later step depends on n_ as the earlier ones left it:
// similar words first, then German compounds, then endings, then fixed English readings.
void RPrehodOznacevalnika::Ugibaj() {
  const T_TJTPARAMETRI *parametri = z_->Nastavitve;
  // Switches are numbered from 1. Without parameters each of them reads as 0.
  auto stikalo = [&](int k) { return parametri ? parametri->ravni[k - 1] : 0; };
  const char *f = oblika_;
  const bool kratka = std::strlen(f) <= kKratka;
  // The level from the switch pair of the word's shape: the first when
  // nothing was found, else the second (one step less for short forms).
  auto raven = [&](int brez, int z) {
    // A level of 3 becomes 2 for a short form, but a level of 1 stays 1, so shortness alone never
    // turns the search off.
    if (n_ == 0 && stikalo(brez) && !ImaPosebno()) return stikalo(brez);
    if (n_ == 0) return 0;
    int32_t l = stikalo(z);
    return l >= 2 && kratka ? l - 1 : l;
  };
  const bool velike = SteviloVelikihCrk(f, -1) > 0;
  const bool zacetnica = !velike && SteviloZacetnaVelika(f, -1) > 0;
  int32_t L = 0, nacin = 0;
  // The first matching shape decides, and the apostrophe level at the end is set without asking
  // any switch.
  if (velike)
    L = raven(7, 8);
  else if (zacetnica)
    L = zacetekSegmenta_ ? raven(3, 4) : raven(5, 6);
  else if (SteviloMalihCrkAliStevk(f, -1) > 0 && !SteviloStevk(f, -1))
    L = raven(1, 2);
  else if (jezik_ == TJT_JEZIK_SL && std::strchr(f, '\''))
    L = RAVEN_OPUSCAJEV;

  // Slovenian proper nouns known only in other readings.
  if (zacetnica && L < 2 && z_->IzvorniJezik == TJT_JEZIK_SL && z_->CiljniJezik == TJT_JEZIK_SL && n_ > 0 &&
      parametri && (parametri->zastavice & TJT_ZASTAVICA_VECBESEDNO)) {
    const bool ime = std::any_of(Najdene(), Najdene() + n_, [&](const TOznakaBesede &o) {
      RMsd m(z_, o.idOznake);
      return (m.Zacne("Si") || m.Zacne("Sm")) && !std::strchr("Ynxy", m[CRKA_VIRA]);
    });
    if (ime) {
      // An L of 0 gives mode 1 and an L of 1 gives mode 2; both then search at level 1.
      // PodobneBesede keeps only Si and Sm readings in mode 1, and in mode 2 also those found
      // through the first step's candidates.
      nacin = L == 1 ? 2 : 1;
      L = 1;
    }
  }
  if (L > 0) PodobneBesede(L, nacin);

  if (jezik_ == TJT_JEZIK_DE && n_ == 0 && JeVelikaCrka(beseda_)) NemskaSestavljenka();

  // Taken after the search above, so its 'y' readings count. The check of n_ matters because
  // all_of is true for an empty range.
  const bool samoUganjene = n_ > 0 && std::all_of(Najdene(), Najdene() + n_, [&](const TOznakaBesede &o) {
                              return RMsd(z_, o.idOznake)[CRKA_VIRA] == 'y';
                            });
  if ((n_ == 0 || (jezik_ == TJT_JEZIK_SQ && samoUganjene)) && !ImaPosebno() && Prostor() > 0) {
    // The result is clamped before it is added, since a negative value would wrap the unsigned n_.
    int32_t k = z_->UganiPoKoncnici(oblika_, Prosto(), static_cast<int32_t>(Prostor()));
    n_ += static_cast<uint32_t>(std::clamp<int32_t>(k, 0, static_cast<int32_t>(Prostor())));
  }

  if (n_ == 0 && jezik_ == TJT_JEZIK_EN && !ImaPosebno()) {
    DodajStalno("P-o---------------x");
    DodajStalno("Sd-e----e---------x");
    const size_t n = std::strlen(oblika_);
    if (n > 0 && oblika_[n - 1] == 's') DodajStalno("Sd-m----m---------x");
  }
}

void RPrehodOznacevalnika::PodobneBesede(int32_t L, int32_t nacin) {
  const T_TJTPARAMETRI *parametri = z_->Nastavitve;
  int32_t prvih = 0;
  // Levels here are one higher than the generator's, which leaves 0 free to mean no search. A
  // failure returns with the readings found so far untouched.
  if (t_.podobneBesede.Generiraj(oblika_, jezik_, L - 1, nacin == 2 ? &prvih : nullptr) < 0) return;
  const uint32_t stari = n_;
  // Readings found through the first step's candidates (the count names
  // the word itself too).
  uint32_t izPrvega = stari;
  int32_t k = 0;
  // The candidates lie one after another, each with its NUL, and an empty string ends them.
  for (const char *kandidat = t_.podobneBesede.Rezultat(); *kandidat && Prostor() > 0;
       kandidat += std::strlen(kandidat) + 1, ++k) {
    n_ += Isci(kandidat, OBLIKA_SLOVAR, 0, 0);
    // With prvih at 3 the candidates 0 and 1 belong to the first step. Outside mode 2 prvih stays
    // 0 and the test never holds.
    if (k < prvih - 1) izPrvega = n_;
  }

  const bool posebno = ImaPosebno();
  const bool zastavica = parametri && (parametri->zastavice & TJT_ZASTAVICA_NEOBCUTLJIVO);
  const bool deveto = parametri && parametri->ravni[8] == 1;
  const TOznakaBesede *o = Najdene();
  // Only the readings from before the search are compared, so two equal new ones do not rule each
  // other out here.
  auto staraIma = [&](auto &&enako) { return std::any_of(o, o + stari, enako); };
  // The source letter a new reading keeps, or 0 to drop it.
  auto odloci = [&](const RMsd &msd, const TOznakaBesede &b, uint32_t i) -> char {
    if ((nacin == 1 || nacin == 2) && !msd.Zacne("Si") && !msd.Zacne("Sm") && !(nacin == 2 && i < izPrvega))
      return 0;
    if (!VirUgibanja(msd[CRKA_VIRA])) return 0;
    if (!zastavica && malaZacetnica_ && z_->VrniVrstoGesla(b.idLeme) != 0) return 0;
    if (L == RAVEN_OPUSCAJEV) return 'I';
    // In this branch a new reading is dropped if its lemma is already there; otherwise the test is
    // on the tag.
    if (deveto || nacin != 0) {
      if (posebno) return 0;
      if (stari == 0) return 'y';
      return staraIma([&](const TOznakaBesede &s) { return s.idLeme == b.idLeme; }) ? 0 : 'Y';
    }
    return staraIma([&](const TOznakaBesede &s) { return s.idOznake == b.idOznake; }) ? 0 : 'y';
  };
  // i follows the position of the reading under test so that it can be compared with izPrvega;
  // odloci must therefore run once for each reading, in order.
  uint32_t i = stari;
  char vir = 0;
  n_ = stari + ObdrziOznake(
                   z_, Najdene() + stari, n_ - stari,
                   [&](const RMsd &msd, const TOznakaBesede &b) { return (vir = odloci(msd, b, i++)) != 0; },
                   RCrkaViraIz{vir});
}

void RPrehodOznacevalnika::NemskaSestavljenka() {
  const char *p = beseda_;
  // The first three characters are never dropped one by one as a tail's start; an entity counts as
  // one character here.
  for (int k = 0; k < 3 && *p; ++k) p += DolzinaZnakaSgml(p);
  for (; std::strlen(p) >= 3; p += DolzinaZnakaSgml(p)) {
    // Tails are tried from the longest, and the first with a reading that starts with So ends the
    // search. Rejected readings are left beyond n_ and the next lookup writes over them.
    const uint32_t kept = ObdrziOznake(
        z_, Prosto(), Isci(p, OBLIKA_SLOVAR, 0, 0),
        [](const RMsd &m, const TOznakaBesede &) { return m.Zacne("So"); }, RCrkaVira{'x'});
    n_ += kept;
    if (kept) break;
  }
  // What follows works on the token as written.
  std::strcpy(oblika_, beseda_);
}
