// Helpers of the parser's tests for writing MSDs and reading back what
// survives of a word's readings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "lang/dictionaries/zbirka.h"
#include "lang/records/podatkibesedila.h"

// An MSD that begins with `zacetek` and has the given letters (numbered
// from 1) at their places, '-' between.
inline std::string MsdSCrkami(const std::string &zacetek,
                              std::initializer_list<std::pair<int, char>> crke = {}) {
  std::string m = zacetek;
  for (const auto &[k, c] : crke) {
    if (m.size() < static_cast<size_t>(k)) m.resize(k, '-');
    m[k - 1] = c;
  }
  return m;
}

// The MSDs of word w's live readings in order, without the dashes the tag
// table pads them with, ":n" after a reading of span n other than 1.
inline std::vector<std::string> ZivaBranja(const JzPodatkiBesedila &zapis, JzZbirka &zbirka, int32_t w) {
  std::vector<std::string> r;
  for (int32_t k = 0; k < zapis.steviloOznak[w]; ++k) {
    const TOznakaBesede &o = zapis.oznake[zapis.prvaOznaka[w] + k];
    if (o.idOznake & 0x80000000u) continue;
    std::string m = zbirka.VrniMsd(o.idOznake);
    m.erase(m.find_last_not_of('-') + 1);
    if (o.steviloBesed != 1) m += ":" + std::to_string(o.steviloBesed);
    r.push_back(m);
  }
  return r;
}
