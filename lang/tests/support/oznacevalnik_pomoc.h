// Test support for the tagger: readings written into a fresh array, read
// back as (tag without its trailing dashes, span, lemma), with checks that
// the word was not touched and that no free slot was left owning a sense
// list.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "lang/tagger/oznacevalnik.h"
#include "lang/tests/support/testnazbirka.h"

namespace oznpomoc {

struct Branje {
  std::string msd;
  int32_t steviloBesed;
  uint32_t idLeme;
  bool operator==(const Branje &) const = default;
};

inline std::string Skrajsaj(std::string s) {
  while (!s.empty() && s.back() == '-') s.pop_back();
  return s;
}

// A tag with a source letter, as the collection spells it without its
// trailing dashes.
inline std::string Vir(const std::string &msd, char crka) {
  return msd + std::string(18 - msd.size(), '-') + crka;
}

inline std::string Msd(JzZbirka &z, const TOznakaBesede &o) { return Skrajsaj(z.VrniMsd(o.idOznake)); }

// The tags of n readings.
inline std::vector<std::string> Oznake(JzZbirka &z, const TOznakaBesede *o, size_t n) {
  std::vector<std::string> r;
  for (size_t i = 0; i < n; ++i) r.push_back(Msd(z, o[i]));
  return r;
}

// A reading array of `n` initialised slots, freed with its sense lists.
class RPolje {
 public:
  explicit RPolje(size_t n) : o_(n) { TJTInicializirajOznake(o_.data(), n); }
  ~RPolje() { TJTSprostiOznake(o_.data(), o_.size()); }
  TOznakaBesede *Vrni() { return o_.data(); }
  TOznakaBesede &operator[](size_t i) { return o_[i]; }
  size_t Velikost() const { return o_.size(); }

 private:
  std::vector<TOznakaBesede> o_;
};

struct Iskanje {
  uint32_t prostor = 200;
  int32_t nacin = OBLIKA_VSE;
  int32_t mala = 0;
  char naslednji = 0;
  char prejsnji = 0;
};

// The readings PoisciOznakeOblike gives the word; the word lies in a
// writable buffer with marked bytes after its end, all checked afterwards.
inline std::vector<Branje> Isci(JzOznacevalnik1 &t, JzZbirka &z, const std::string &beseda, Iskanje i = {}) {
  char buf[256];
  std::memset(buf, 0x5A, sizeof(buf));
  std::memcpy(buf, beseda.c_str(), beseda.size() + 1);
  char prej[256];
  std::memcpy(prej, buf, sizeof(buf));
  RPolje polje(i.prostor ? i.prostor : 1);
  uint32_t n = t.PoisciOznakeOblike(buf, polje.Vrni(), i.prostor, i.nacin, i.mala, i.naslednji, i.prejsnji);
  EXPECT_EQ(std::memcmp(buf, prej, sizeof(buf)), 0) << "the word was changed: " << beseda;
  EXPECT_LE(n, i.prostor);
  for (size_t k = n; k < polje.Velikost(); ++k)
    EXPECT_EQ(polje[k].dodatniPomeni, nullptr) << "a free slot owns senses: " << beseda;
  std::vector<Branje> r;
  for (uint32_t k = 0; k < n; ++k) r.push_back({Msd(z, polje[k]), polje[k].steviloBesed, polje[k].idLeme});
  return r;
}

inline std::vector<std::string> Samo(const std::vector<Branje> &b) {
  std::vector<std::string> r;
  for (const Branje &x : b) r.push_back(x.msd);
  return r;
}

// A built-in special entry of the collection: its kind, accent id and tag
// (null: 0), and its parts (at most four) with their tags (null: any
// reading counts).
inline T_POSEBNAANALIZA PosebnaAnaliza(JzZbirka &z, int32_t vrsta, uint32_t idNaglasa, const char *msd,
                                       std::initializer_list<std::pair<std::string, const char *>> deli) {
  T_POSEBNAANALIZA a{};
  a.vrsta = vrsta;
  a.idNaglasa = static_cast<int32_t>(idNaglasa);
  a.idOznake = msd ? static_cast<int32_t>(z.VrniIdOznake(msd)) : 0;
  for (const auto &[besedilo, oznaka] : deli) {
    if (a.steviloBesed == 4) break;
    std::snprintf(a.besede[a.steviloBesed], sizeof a.besede[0], "%s", besedilo.c_str());
    a.idOznakBesed[a.steviloBesed++] = oznaka ? static_cast<int32_t>(z.VrniIdOznake(oznaka)) : 0;
  }
  return a;
}

// Senses enough to need a further list.
inline std::vector<uint32_t> MnogoPomenov() { return {1, 2, 3, 4, 5, 6, 7}; }

}  // namespace oznpomoc
