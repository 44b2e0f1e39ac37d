/*
 * Builds a diphone voice and a set of pre-recordings whose sounds are computed. Pulzi and Sum fill
 * one stretch of audio, Del chooses between them for the voice, and both builders write through
 * RPisecGlasu, the format first and the content after it. Record, recording and phoneme numbers go
 * into the pulse heights and noise seeds, so a sample leads back to its source and a repeated run
 * computes the same samples.
 */
#include "tools/glas/sinteticni.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/interface/elementi.h"
#include "engine/interface/glasovi.h"
#include "tools/glas/nacrt.h"

namespace {
// Advances the caller's state in place and returns it; a nonzero state never becomes 0.
uint32_t Xorshift32(uint32_t &x) {
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x;
}

// The third character of the class is read only after a leading C; a class starting with V is
// voiced whatever follows.
bool JeZveneci(T_ORAFONEM k) {
  const char *r = RazrediFonemov[k];
  return r[0] == 'V' || (r[0] == 'C' && r[2] == 'z');
}

// Pulses of height `visina` at every epoch, half that beside each.
void Pulzi(ROraElZvokFonemaDi::T_POLOVICA &del, size_t perioda, size_t period, int visina) {
  // The period must be at least 3, or the neighbours of the last epoch leave the buffer. A period
  // of 133 puts the epochs at 66, 199, 332 and so on.
  size_t n = perioda * period;
  std::vector<int16_t> x(n, 0);
  for (size_t k = 0; k < period; ++k) {
    size_t e = perioda / 2 + k * perioda;
    x[e] = static_cast<int16_t>(visina);
    x[e - 1] = x[e + 1] = static_cast<int16_t>(visina / 2);
    del.oznake.Dodaj(uint64_t{e});
  }
  DodajVTabelo(del.vzorci, x.data(), n);
  del.perioda = static_cast<float>(perioda);
}

void Sum(ROraElZvokFonemaDi::T_POLOVICA &del, size_t n, uint32_t seme) {
  if (seme == 0) seme = 1;  // xorshift stays at 0
  // The remainder 0 to 1000 becomes -500 to 500. No epochs or period are set, which is how readers
  // tell noise from a voiced part.
  for (size_t i = 0; i < n; ++i)
    del.vzorci.Dodaj(static_cast<int16_t>(static_cast<int32_t>(Xorshift32(seme) % 1001) - 500));
}

void Del(ROraElZvokFonemaDi::T_POLOVICA &del, T_ORAFONEM k, size_t perioda, int visina, uint32_t seme) {
  if (VrniOsnovniFonem(k) == FONEM_PREMOR) return;
  if (JeZveneci(k))
    Pulzi(del, perioda, 4, visina);
  else
    Sum(del, 400, seme);
}

void Oznaka(T_ORADIFON &d) {
  std::snprintf(d.oznaka, sizeof d.oznaka, "%s-%s", VrniImeFonema(d.levi), VrniImeFonema(d.desni));
}
}  // namespace

T_ORAPROZODIJA SinteticnaProzodija() {
  T_ORAPROZODIJA p;
  p.Nastavi<float>(0, 1.0f);
  for (unsigned c = 0; c <= NAJVECJI_FONEM; ++c)
    for (unsigned s = 0; s < 4; ++s) {
      // Rows are 56 bytes per phoneme code: for code 14 the durations start at 24 + 784 = 808 and
      // the F0 values at 828.
      p.Nastavi<float>(24 + 56 * c + 4 * s, 80.0f);
      p.Nastavi<float>(44 + 56 * c + 4 * s, 120.0f);
    }
  p.Nastavi<uint8_t>(3600, 0);
  p.Nastavi<uint8_t>(3648, 2);
  for (size_t o = 3652; o <= 3684; o += 4) p.Nastavi<float>(o, 1.0f);
  p.Nastavi<float>(3688 + 4 * 3, 200.0f);
  p.Nastavi<uint8_t>(4020, 2);
  return p;
}

void ZgradiSinteticniGlas(RPomDatoteka &izhod) {
  std::vector<T_ORADIFON> difoni;
  for (T_ORAFONEM a : OsnovniFonemi())
    for (T_ORAFONEM b : OsnovniFonemi()) {
      difoni.emplace_back();
      // The reference holds only until the next emplace_back, which may move the records, so it is
      // taken anew for each one.
      T_ORADIFON &d = difoni.back();
      d.levi = a;
      d.desni = b;
      int i = static_cast<int>(difoni.size() - 1);
      // Left parts get odd seeds and right parts even ones, so no two parts of these pairs share a
      // noise sequence: record 0 uses 1 and 2, record 1 uses 3 and 4.
      Del(d.leva, a, 100, 1000 + i, 1 + 2 * static_cast<uint32_t>(i));
      Del(d.desna, b, 100, 2000 + i, 2 + 2 * static_cast<uint32_t>(i));
    }
  // Two records beyond the base pairs, numbers 841 and 842, differ in left code and left period,
  // so a choice between variants shows in the sound.
  for (auto [koda, perioda] : {std::pair<T_ORAFONEM, size_t>{2, 100}, {3, 160}}) {
    difoni.emplace_back();
    T_ORADIFON &d = difoni.back();
    d.levi = koda;
    d.desni = 4;
    int i = static_cast<int>(difoni.size() - 1);
    Del(d.leva, koda, perioda, 1000 + i, 0);
    Del(d.desna, 4, 100, 2000 + i, 0);
  }
  for (auto &d : difoni) Oznaka(d);
  RPisecGlasu pisec(izhod);
  pisec.PisiFormat(16000);
  pisec.PisiProzodijo(SinteticnaProzodija());
  pisec.PisiDifone(difoni.data(), difoni.size());
}

void ZgradiSinteticnePosnetke(RPomDatoteka &izhod) {
  const std::vector<std::vector<T_ORAFONEM>> kljuci = {
      {61, 11, 39, 4, 19, 46, 11, 3, 35, 61},
      {61, 23, 55, 3, 31, 1, 61},
  };
  // Maps recording to key: 0 and 2 share their phonemes but not their audio.
  const int posnetkov[] = {0, 1, 0};
  std::vector<std::unique_ptr<ROraSeznamElementov>> posnetki;
  for (int r = 0; r < 3; ++r) {
    auto p = std::make_unique<ROraSeznamElementov>();
    const auto &fonemi = kljuci[posnetkov[r]];
    p->DodajElement(new ROraElStavek(2, {0, fonemi.size()}));
    for (size_t i = 0; i < fonemi.size(); ++i) {
      T_ORAFONEM k = fonemi[i];
      T_ORAPOLOZAJ pol = {i, i + 1};
      auto *f = new ROraElFonem(k, pol);
      bool premor = VrniOsnovniFonem(k) == FONEM_PREMOR;
      f->trajanje = premor ? 100.0f : 80.0f;
      f->f0 = !premor && JeZveneci(k) ? 120.0f : 0.0f;
      p->DodajElement(f);
      ROraElZvokFonemaDi::T_POLOVICA zvok;
      if (!premor) {
        // The height also names the place: recording 2, phoneme 3 gives 1203. Keys have at most
        // ten phonemes, so the ranges of two recordings never meet.
        if (JeZveneci(k))
          Pulzi(zvok, 133, 6, 1000 + 100 * r + static_cast<int>(i));
        else
          Sum(zvok, 1280, 1 + 100 * static_cast<uint32_t>(r) + static_cast<uint32_t>(i));
      }
      // Added for a pause too, with no samples, so phonemes and audio keep alternating.
      p->DodajElement(new ROraElZvokFonema(zvok.perioda, zvok.oznake.VrniElemente(),
                                           zvok.oznake.VrniStevilo(), zvok.vzorci.VrniElemente(),
                                           zvok.vzorci.VrniStevilo(), pol));
    }
    posnetki.push_back(std::move(p));
  }
  // These pointers are borrowed from `posnetki`, which must live until the writer is done with
  // them.
  std::vector<const ROraSeznamElementov *> kazalci;
  for (auto &p : posnetki) kazalci.push_back(p.get());
  RPisecGlasu pisec(izhod);
  pisec.PisiFormat(16000);
  pisec.PisiPosnetke(kazalci.data(), kazalci.size());
}
