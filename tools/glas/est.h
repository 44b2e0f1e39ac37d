// The group file of a Festival diphone voice (EST "grouped" index): per
// unit an EST binary track of LPC frames at the pitch marks and a Sun audio
// block with the LPC residual.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/tokovi/pomdatoteka.h"

struct T_ENOTAEST {
  std::string ime;  // "a-b"
  uint64_t odmikSledi;
  uint64_t odmikSignala;
  uint32_t mejniOkvir;  // the frame at the boundary of the two phones
};

struct T_OKVIRLPC {
  double cas;               // s, from the start of the unit's signal
  std::vector<double> lpc;  // channel 0 the power, then the predictor coefficients
};

class REstSkupina {
 public:
  // Reads the file and its index; false with a message.
  bool Odpri(const char16_t *pot, std::string &napaka);
  // The same over bytes already in memory (the caller keeps them).
  bool Odpri(const void *podatki, size_t n, std::string &napaka);

  const std::vector<T_ENOTAEST> &Enote() const { return enote_; }
  bool PreberiSled(const T_ENOTAEST &e, std::vector<T_OKVIRLPC> &okvirji, std::string &napaka) const;
  // The residual as linear values on the 16-bit scale, and its sample rate.
  bool PreberiSignal(const T_ENOTAEST &e, std::vector<double> &signal, uint32_t &frekvenca,
                     std::string &napaka) const;

 private:
  bool Razcleni(std::string &napaka);

  RPomDatoteka datoteka_;
  const uint8_t *p_ = nullptr;
  size_t n_ = 0;
  size_t podatki_ = 0;  // where the offsets count from
  std::vector<T_ENOTAEST> enote_;
};

// G.711 mu-law to a linear value on the 16-bit scale.
int16_t IzMuZakona(uint8_t u);
