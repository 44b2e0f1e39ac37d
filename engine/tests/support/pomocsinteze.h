// What the sound stages' tests share: a notifier with a rate and a volume,
// sentences of phonemes, voices written to a temporary file, and the
// records of the synthetic voice.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/tokovi/pomdatoteka.h"
#include "engine/model/glas/pisec.h"
#include "engine/stopnje/stopnja.h"
#include "testsupport/temp_folder.h"

namespace sinteza_test {

class Obvestilnik : public ROraObvestilnik {
 public:
  explicit Obvestilnik(int32_t frekvenca = 16000, float glasnost = 1.0f)
      : frekvenca(frekvenca), glasnost(glasnost) {}
  int32_t VrniFrekvencoVzorcenja() override { return frekvenca; }
  float VrniGlasnost() override { return glasnost; }

  int32_t frekvenca;
  float glasnost;
};

inline ROraElFonem *Fonem(T_ORAFONEM koda, float f0, float trajanje, uint64_t mesto = 0) {
  auto *f = new ROraElFonem(koda, {mesto, mesto + 1});
  f->f0 = f0;
  f->trajanje = trajanje;
  f->vrstaF0 = f->vrstaTrajanja = 2;
  return f;
}

// A sentence at the prosody's level holding the phonemes (code, F0, ms).
struct T_FON {
  T_ORAFONEM koda;
  float f0;
  float trajanje;
};
inline void DodajFoneme(ROraPoved &p, const std::vector<T_FON> &fonemi) {
  p.raven = 3;
  uint64_t i = 0;
  for (const T_FON &f : fonemi) p.elementi.DodajElement(Fonem(f.koda, f.f0, f.trajanje, i++));
}

// The elements of a class, in order.
template <class T>
std::vector<T *> Elementi(ROraPoved &p) {
  std::vector<T *> v;
  for (auto *n = p.elementi.VrniPrvo(); n; n = n->naslednje)
    if (auto *e = dynamic_cast<T *>(n->vrednost)) v.push_back(e);
  return v;
}

// Runs one stage over the sentence: ZacniPoved's and ObdelajPoved's status.
inline int32_t Obdelaj(ROraStopnja &stopnja, ROraPoved &p, ROraObvestilnik &o) {
  int32_t s = stopnja.ZacniPoved(&p, &o);
  if (s != 0) return s;
  return stopnja.ObdelajPoved();
}

// One diphone to write: parts of `n` samples of value `znak`, voiced ones
// with epochs every 100 samples from 50.
inline T_ORADIFON Difon(T_ORAFONEM levi, T_ORAFONEM desni, int16_t znak, bool zveneci = true,
                        size_t n = 400) {
  T_ORADIFON d;
  std::snprintf(d.oznaka, sizeof d.oznaka, "%s-%s", VrniImeFonema(levi), VrniImeFonema(desni));
  d.levi = levi;
  d.desni = desni;
  for (ROraElZvokFonemaDi::T_POLOVICA *del : {&d.leva, &d.desna}) {
    if (VrniOsnovniFonem(del == &d.leva ? levi : desni) == FONEM_PREMOR) continue;
    for (size_t i = 0; i < n; ++i) del->vzorci.Dodaj(static_cast<int16_t>(del == &d.leva ? znak : -znak));
    if (zveneci) {
      for (uint64_t m = 50; m < n; m += 100) del->oznake.Dodaj(m);
      del->perioda = 100;
    }
  }
  return d;
}

// A voice file of diphone sets, each at its rate, in a temporary folder.
class Glas {
 public:
  struct Nabor {
    uint32_t frekvenca;
    std::vector<T_ORADIFON> difoni;
  };
  explicit Glas(const std::vector<Nabor> &nabori, const std::string &ime = "glas.tnv") : pot_(mapa_ / ime) {
    RPomDatoteka d;
    RPisecGlasu pisec(d);
    for (const Nabor &n : nabori) {
      pisec.PisiFormat(n.frekvenca);
      pisec.PisiDifone(n.difoni.data(), n.difoni.size());
    }
    std::ofstream(pot_, std::ios::binary)
        .write(static_cast<const char *>(d.VrniPodatke()), static_cast<std::streamsize>(d.VrniVelikost()));
  }
  RNizU Pot() const { return RNizU(pot_.c_str(), SIZE_MAX, 65001); }
  const std::string &PotA() const { return pot_; }

 private:
  oratel_test::TempFolder mapa_{"oratel-sinteza"};
  std::string pot_;
};

// The synthetic voice of the voice builder: every base pair, record
// i = 29 x left index + right index, then ("a, b) and ("a:, b).
#ifdef ORATEL_SYNTHETIC_VOICE
inline RNizU SinteticniGlas() { return RNizU(ORATEL_SYNTHETIC_VOICE, SIZE_MAX, 65001); }
#endif
inline int IndeksOsnovnega(T_ORAFONEM k) {
  int i = 0;
  for (T_ORAFONEM o = 1; o < k; ++o)
    if (VrniOsnovniFonem(o) == o) ++i;
  return i;
}
inline int IndeksPara(T_ORAFONEM levi, T_ORAFONEM desni) {
  return 29 * IndeksOsnovnega(levi) + IndeksOsnovnega(desni);
}
// The record a voiced half of the synthetic voice came from: its pulses
// are 1000 + i in left parts, 2000 + i in right parts; -1 for no pulses.
inline int ZapisPolovice(const ROraElZvokFonemaDi::T_POLOVICA &p, bool desniDel) {
  int najvec = 0;
  for (int16_t v : p.vzorci) najvec = v > najvec ? v : najvec;
  return najvec >= 1000 ? najvec - (desniDel ? 2000 : 1000) : -1;
}

}  // namespace sinteza_test
