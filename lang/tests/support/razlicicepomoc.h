// Test support of the parser variants' clause-frame steps and segment
// hooks: a variant with its frame choice, default frame and frame
// application recorded, the member bytes of a clause state, and a segment
// built from words and readings.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/tests/support/branja.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

// A variant whose frame application, frame choice and default frame are
// recorded: the core's choice answers `izbira` (-1: none fits), the
// default 7, an application `izid` (pushing a stack entry when it applies).
template <class V>
struct Zapisovalec : V {
  explicit Zapisovalec(JzZbirka *z) : V(z) {}
  struct Klic {
    std::string okvir;
    int64_t ocena;
  };
  std::vector<Klic> klici;
  int32_t izbira = -1, izid = 1, izbir = 0, privzetih = 0;
  int32_t UporabiOkvirStavka(T_STANJE_ANALIZE *s, const char *okvir, int32_t) override {
    klici.push_back({okvir, s->ocena});
    if (izid && this->okvirji) {
      this->okvirji[this->steviloOkvirjev].ocena = 0;
      ++this->steviloOkvirjev;
    }
    return izid;
  }
  int32_t DolociOkvirStavka(T_STANJE_ANALIZE *) override {
    ++izbir;
    return izbira;
  }
  int32_t DolociPrivzetiOkvir(T_STANJE_ANALIZE *) override {
    ++privzetih;
    return 7;
  }
  // The frame applied, "default", or "0" for a refusal.
  std::string Izid(int32_t r) const {
    if (r == 7 && privzetih) return "default";
    if (r == 0 && klici.empty()) return "0";
    return klici.empty() ? "?" : klici.back().okvir;
  }
};

// Member bytes of the clause state: auxiliary, infinitive, GDB, copula.
enum { POMOZNI = 1, NEDOLOCNIK = 2, GDB = 3, VEZ = 4 };

struct T_CLENISTAVKA {
  uint8_t A = 0, I = 0, G = 0, C = 0, F = 0, T = 0;
};

inline void NastaviStavek(T_STANJE_ANALIZE &s, const T_CLENISTAVKA &k) {
  s.cleni[POMOZNI] = k.A;
  s.cleni[NEDOLOCNIK] = k.I;
  s.cleni[GDB] = k.G;
  s.cleni[VEZ] = k.C;
  s.vrstaPovedka = k.F;
  s.vrstaOsebka = k.T;
}

// The variant's segment hook over one segment of words, each with its
// readings "lemma+MSD"; the live readings of every word after it.
using T_BESEDESEGMENTA = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The live readings of every word after `korak` ran over the segment (by
// default the segment hook).
inline std::vector<std::vector<std::string>> IzlociSegment(
    JzAnaliza1 &a, JzTestnaZbirka &zbirka, const T_BESEDESEGMENTA &besede,
    const std::function<void(JzAnaliza1 &)> &korak = [](JzAnaliza1 &j) {
      EXPECT_EQ(j.IzlociOznakeSegmenta(), 0);
    }) {
  JzGradnikPovedi g(zbirka);
  for (const auto &[b, r] : besede) g.Beseda(b, r);
  JzPodatkiBesedila &z = g.Zapis();
  a.vhod = &z;
  a.besediloKosa = g.Besedilo();
  a.prvaBeseda = 0;
  a.steviloBesed = z.steviloBesed;
  korak(a);
  std::vector<std::vector<std::string>> r;
  for (int32_t w = 0; w < z.steviloBesed; ++w) r.push_back(ZivaBranja(z, zbirka, w));
  a.vhod = nullptr;
  return r;
}
