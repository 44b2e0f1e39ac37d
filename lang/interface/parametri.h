// The settings layer at the root of every handle, and the C-level setters of
// the options it carries. Every handle (collection or analyser) is one of
// these, so the setters take any handle.
#pragma once

#include <cstdint>

#include "base/jedro/element.h"
#include "base/jedro/napredek.h"
#include "lang/common/zapisi.h"
#include "platform/locale.h"

class RTJTNastavitve : public virtual RElement {
 public:
  // The block gets its size, the global paths and additional-dictionary
  // switch, the handle flag and the handle's own progress indicator.
  RTJTNastavitve();
  RTJTNastavitve(const RTJTNastavitve &) = delete;
  RTJTNastavitve &operator=(const RTJTNastavitve &) = delete;
  // Frees the block's two locales if they are still held.
  ~RTJTNastavitve() override;

  // The parameter block of the handle; its locales, once the collection
  // layer creates them, belong to the handle. The running request's caller
  // value is kept here too.
  T_TJTPARAMETRI nastavitve;
  // Copies of the block's locales once the collection is ready; null before.
  _locale_t aktivnaLokalizacijaVira = nullptr;
  _locale_t aktivnaLokalizacijaCilja = nullptr;
  // Handed to the parser with every analysis.
  int32_t globinaAnalize = 0;
  int32_t moznostAnalize = 0;
  RTJTKazalnikNapredka napredek{nullptr, 0};
};

// The setters store their value unchecked and return 0; a null handle gives
// NAPAKA_ARGUMENT.
// The callback and context of the handle's progress indicator; a null
// callback switches notifications off.
int32_t TJTNastaviPovratniKlic(RTJTNastavitve *rocaj, T_TJTPOVRATNIKLIC klic, uint64_t kontekst);
// The nine level switches: level 1 sets switches 1 and 3 to 2, level 2
// switches 1, 3 and 5, levels 3 and 4 switches 1 to 6 to 2 and switch 9 to
// 1; every other switch, and all nine at any other level, become 0.
void TJTNastaviRaven(RTJTNastavitve *rocaj, int raven);
// The parser tells depths 1, 2 and 3 from full analysis (0).
int32_t TJTNastaviGlobinoAnalize(RTJTNastavitve *rocaj, int globina);
int32_t TJTNastaviMoznostAnalize(RTJTNastavitve *rocaj, int vrednost);
int32_t TJTNastaviStikaloRazclembe(RTJTNastavitve *rocaj, int vrednost);
// The parse switch becomes 1 when `vklopi` is 1, else 0.
int32_t TJTVklopiStikaloRazclembe(RTJTNastavitve *rocaj, int vklopi);
// Bit 0x10 of the block's option bits: set when `vklopi` is 1, else cleared.
int32_t TJTNastaviZastavicoRazclembe(RTJTNastavitve *rocaj, int vklopi);
int32_t TJTNastaviMoznostiRazclembe(RTJTNastavitve *rocaj, int vrednost);
// The active locales; null before the collection is ready.
_locale_t TJTVrniLokalizacijoVira(const RTJTNastavitve *rocaj);
_locale_t TJTVrniLokalizacijoCilja(const RTJTNastavitve *rocaj);
