// What the queries through constituent references and the tree-text
// editors must do with any table of stored texts: answer as the set of
// texts that the references reach says (a malformed reference anywhere on
// the way answers -1), keep each constituent's special-sense answer, and
// edit a text only as asked. Shared by the random-table test and the fuzz
// target.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/znacilke.h"
#include "lang/tests/support/drevopomoc.h"
#include "lang/tests/support/stanjapomoc.h"

namespace testni {

namespace sklici {

// Every text that t reaches through references below `meja` (t first);
// false when a reference on the way is malformed. Past 2000 texts the walk
// is cut and *prevec set: the queries may then stop at their own budget.
inline bool Dosegljiva(JzAnaliza1 &j, const std::string &t, int32_t meja, std::vector<std::string> &izhod,
                       bool *prevec) {
  if (izhod.size() > 2000) {
    *prevec = true;
    return true;
  }
  izhod.push_back(t);
  bool dobro = true;
  for (size_t k = t.find('('); k != std::string::npos; k = t.find('(', k + 1)) {
    if (k + 2 >= t.size() || t[k + 2] != '#') continue;
    for (size_t p = k + 2; p < t.size() && t[p] == '#';) {
      size_t q = p + 1;
      while (q < t.size() && t[q] >= '0' && t[q] <= '9') ++q;
      // The number's value, 0 when there is none or it passes INT32_MAX.
      long long n = 0;
      for (size_t c = p + 1; c < q && n <= INT32_MAX; ++c) n = n * 10 + (t[c] - '0');
      if (n > INT32_MAX) n = 0;
      const char *b = n >= 1 && n < meja ? j.BesediloSklica(static_cast<int32_t>(n), meja) : nullptr;
      if (!b)
        dobro = false;
      else
        dobro = Dosegljiva(j, b, static_cast<int32_t>(n), izhod, prevec) && dobro;
      p = q;
    }
  }
  return dobro;
}

// The entity-coded copy read back.
inline std::string Razkodiraj(const std::string &t) {
  static const char *const kEntitete[][2] = {{"&lpar;", "("}, {"&rpar;", ")"},  {"&lsqb;", "["},
                                             {"&rsqb;", "]"}, {"&lcub;", "{"},  {"&rcub;", "}"},
                                             {"&num;", "#"},  {"&commat;", "@"}};
  std::string r;
  for (size_t k = 0; k < t.size();) {
    bool zamenjano = false;
    for (const auto &e : kEntitete) {
      const size_t n = std::strlen(e[0]);
      if (t.compare(k, n, e[0]) == 0) {
        r += e[1];
        k += n;
        zamenjano = true;
        break;
      }
    }
    if (!zamenjano) r += t[k++];
  }
  return r;
}

inline void PreveriUrejanje(const std::string &t) {
  // A word copy holds none of the notation's characters and reads as the
  // word reads.
  std::vector<char> buf(t.size() * 8 + 16, '~');
  uint64_t d = 0;
  ASSERT_EQ(KopirajBesedo(buf.data(), &d, buf.size(), t.data(), t.size()), 0);
  const std::string kopija(buf.data(), d);
  ASSERT_EQ(kopija.find_first_of("()[]{}#@"), std::string::npos);
  ASSERT_EQ(Razkodiraj(kopija), Razkodiraj(t));  // the text may hold entities already
  // Without the room for it, nothing at all.
  if (d > 0) {
    uint64_t d2 = 0;
    ASSERT_EQ(KopirajBesedo(buf.data(), &d2, d, t.data(), t.size()), -1);
    ASSERT_EQ(d2, 0u);
  }
  // Raising touches only "(" digit pairs inside the range.
  std::string dvignjeno = t;
  const uint64_t od = t.size() / 3;
  DvigniZnakeStevk(dvignjeno.data(), od, t.size());
  for (size_t k = 0; k < t.size(); ++k) {
    const bool dvig = k > od && k < t.size() && t[k - 1] == '(' && t[k] >= '0' && t[k] <= '9';
    ASSERT_EQ(dvignjeno[k], dvig ? static_cast<char>(t[k] + 17) : t[k]) << k;
  }
  // An insert and its cut give the text back.
  std::vector<char> v(t.begin(), t.end());
  v.resize(t.size() + 8);
  uint64_t n = t.size();
  ASSERT_EQ(VstaviNiz(v.data(), &n, v.size(), n + 1, ")"), -1);
  ASSERT_EQ(VstaviNiz(v.data(), &n, v.size(), n, "))"), 0);
  ASSERT_EQ(OdstraniZaklepaje(v.data(), &n, 2), 0);
  ASSERT_EQ(std::string(v.data(), n), t);
  ASSERT_EQ(VstaviNiz(v.data(), &n, v.size(), 0, "123456789"), -1);
}

// The texts become constituents 1 to n (a NUL ends one; at most 150, so
// that no chain is deeper than the queries follow); each query is asked
// from the top text, which sits in a block of its exact size.
inline void PreveriSklice(JzAnaliza1 &j, const std::vector<std::string> &besedila, const std::string &vrh) {
  j.steviloSestavnikov = 1;
  j.dolzinaBesedilaSestavnikov = PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
  for (const std::string &b : besedila) {
    if (j.steviloSestavnikov > 150 || j.steviloSestavnikov >= j.kapacitetaSestavnikov ||
        j.dolzinaBesedilaSestavnikov + b.size() + 1 >= static_cast<size_t>(j.kapacitetaBesedilaSestavnikov))
      break;
    DodajSestavnik(j, b.c_str());
  }
  const pomoc::RTocnoBesedilo t(vrh);
  std::vector<std::string> dosegljiva;
  bool prevec = false;
  const bool dobro = Dosegljiva(j, t.Niz(), j.steviloSestavnikov, dosegljiva, &prevec);
  for (const char *niz : {"SAMe", "(-SFR:", "{", "#", "(-VEZn", ")"}) {
    if (prevec) break;
    bool najdeno = false;
    for (const std::string &s : dosegljiva) najdeno = najdeno || s.find(niz) != std::string::npos;
    const int32_t r = j.VsebujeZSklici(t.Niz(), niz);
    if (dobro) {
      ASSERT_EQ(r, najdeno ? 1 : 0) << niz;
    } else {
      ASSERT_TRUE(r == -1 || (r == 1 && najdeno)) << niz << " " << r;
    }
  }
  const int32_t s = j.PoisciPosebniPomen(t.Niz());
  ASSERT_GE(s, -1);
  ASSERT_LE(s, 2);
  ASSERT_EQ(j.PoisciPosebniPomen(t.Niz()), s);
  for (int32_t k = 1; k < j.steviloSestavnikov; ++k) ASSERT_LE(j.sestavniki[k].posebniPomeni, 3);

  // Features through the first reference only: those of the text it names.
  char z1[DOLZINA_ZNACILK], z2[DOLZINA_ZNACILK];
  std::memset(z1, '-', sizeof z1);
  std::memset(z2, '-', sizeof z2);
  int32_t stevilka = 0;
  const int32_t prebrano = PreberiSklice(t.Niz(), j.steviloSestavnikov, &stevilka, 1, nullptr);
  const char *cilj = prebrano == 0  ? t.Niz()
                     : prebrano > 0 ? j.BesediloSklica(stevilka, j.steviloSestavnikov)
                                    : nullptr;
  const int32_t r = j.IzpeljiZnacilkeSklica(t.Niz(), z1, j.zbirka, 1, 0, 0, 0, 0);
  if (!cilj) {
    ASSERT_EQ(r, -1);
  } else {
    ASSERT_EQ(r, IzpeljiZnacilke(cilj, z2, j.zbirka, 1, 0, 0, 0, 0));
    ASSERT_EQ(std::string(z1, sizeof z1), std::string(z2, sizeof z2));
  }
  PreveriUrejanje(vrh);
}

}  // namespace sklici

using sklici::PreveriSklice;

}  // namespace testni
