// The prosody parameter block of a voice file (chunk PRO): the first 4168
// bytes of the body, read by offset.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/tokovi/tok.h"

constexpr size_t VELIKOST_PROZODIJE = 4168;

struct T_ORAPROZODIJA {
  uint8_t bajti[VELIKOST_PROZODIJE] = {};

  // The little-endian value of type T at an offset (T of 1, 4 bytes).
  template <class T>
  T Vrni(size_t odmik) const {
    T v;
    std::memcpy(&v, bajti + odmik, sizeof v);
    return v;
  }
  template <class T>
  void Nastavi(size_t odmik, T v) {
    std::memcpy(bajti + odmik, &v, sizeof v);
  }
};

// Copies the body's first bytes into the block (the rest stays zero).
void PreberiProzodijo(RTokPodatkov &telo, T_ORAPROZODIJA &blok);
