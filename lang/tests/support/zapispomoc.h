// Text records filled by hand for tests: a reading record and a word with
// its readings appended to a record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/jedro/kopica.h"
#include "lang/records/podatkibesedila.h"

namespace pomoc {

// A reading of the entry and tag, spanning `steviloBesed` words, with accent
// id idLeme + 100 (0 for entry 0) and the senses (more than the inline ones
// in a further list).
inline TOznakaBesede Oznaka(uint32_t idLeme, uint32_t idOznake, int32_t steviloBesed = 1,
                            std::vector<uint32_t> pomeni = {}) {
  TOznakaBesede o{};
  o.idLeme = idLeme;
  o.idOznake = idOznake;
  o.steviloBesed = steviloBesed;
  o.idNaglasov[0] = idLeme ? idLeme + 100 : 0;
  for (size_t i = 0; i < pomeni.size() && i < TJT_VRSTICNI_POMENI; ++i) o.pomeni[i] = pomeni[i];
  if (pomeni.size() > TJT_VRSTICNI_POMENI) {
    size_t n = pomeni.size() - TJT_VRSTICNI_POMENI;
    o.dodatniPomeni = static_cast<uint32_t *>(DodeliBlok((n + 1) * sizeof(uint32_t)));
    for (size_t i = 0; i < n; ++i) o.dodatniPomeni[i] = pomeni[TJT_VRSTICNI_POMENI + i];
    o.dodatniPomeni[n] = 0;
  }
  return o;
}

// A word at the entry being filled, with its readings after the record's.
inline void Beseda(JzPodatkiBesedila &z, int32_t odmik, int32_t dolzina, int32_t razred,
                   const std::vector<TOznakaBesede> &oznake = {}) {
  int32_t i = z.steviloBesed;
  z.odmikBesede[i] = odmik;
  z.dolzinaBesede[i] = dolzina;
  z.razredBesede[i] = razred;
  z.prvaOznaka[i] = z.steviloVsehOznak;
  z.steviloOznak[i] = static_cast<int32_t>(oznake.size());
  for (const TOznakaBesede &o : oznake) z.oznake[z.steviloVsehOznak++] = o;
  ASSERT_EQ(z.DodajBesedo(), 0);
}

}  // namespace pomoc
