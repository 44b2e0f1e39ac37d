// The engine's seam to the language library: the language pair of every
// handle the engine makes, what it reads of a dictionary reading, and
// getters that bring the library's strings into engine strings.
//
// The getters ask with room for 256 units, then 512, 768 and so on while
// the library answers that it cut the output (0x01200001), up to
// NAJVEC_ENOT_KNJIZNICE units; past that, or when no buffer can be had,
// ORA_E_POMNILNIK. They return the library's final status otherwise. On
// success the string ends at the answer's first 0; on failure it is empty.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "engine/model/elementi/krmilni.h"
#include "engine/model/fonemi/fonemi.h"
#include "lang/interface/msd.h"
#include "lang/interface/poizvedbe.h"
#include "lang/interface/zapisi.h"

// Slovenian to Slovenian: the only pair the engine asks for.
inline constexpr T_TJTJEZIKOVNIPAR PAR_SLOVENSCINE = {GUID_TJT_SLSL, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA,
                                                      nullptr, nullptr};

constexpr size_t KORAK_ENOT_KNJIZNICE = 256;
constexpr size_t NAJVEC_ENOT_KNJIZNICE = 65536;

// ---- A reading of a dictionary look-up, as the engine reads it -----------------
// A record no look-up filled has no words.
inline bool JeVeljavnoBranje(const TOznakaBesede &branje) { return branje.steviloBesed != 0; }
inline int32_t IdLemeBranja(const TOznakaBesede &branje) { return static_cast<int32_t>(branje.idLeme); }
// -1 when the record holds no tag.
inline int32_t IdOznakeBranja(const TOznakaBesede &branje) { return static_cast<int32_t>(branje.idOznake); }
// The reading's own accent entry; 0 when none.
inline int32_t IdNaglasaBranja(const TOznakaBesede &branje) {
  return static_cast<int32_t>(branje.idNaglasov[0]);
}
// The first sense; 0 when none.
inline int32_t PrviPomenBranja(const TOznakaBesede &branje) { return static_cast<int32_t>(branje.pomeni[0]); }

// The tag of a tag id into `msd` (19 letters and a 0): true; false and 19
// '-' when the id is negative or the library knows no such tag.
bool PreberiMsd(RTJTZbirka *rocaj, int32_t idOznake, char msd[DOLZINA_MSD]);

// ---- Strings of the library -------------------------------------------------------
// The lemma text of an entry; the word form makes the lemma of a guessed
// entry.
int32_t VrniLemoVNiz(RTJTZbirka *rocaj, RNizU &izhod, int32_t idLeme, const char16_t *beseda, size_t dolzina);
// The first accented form of an accent entry (the answer up to its first
// ','). Entry 0, and an answer with nothing before the ',', give
// NAPAKA_TJT_NINAGLASA without the library or with it.
int32_t VrniNaglasVNiz(RTJTZbirka *rocaj, RNizU &izhod, int32_t idNaglasa);
// The pronunciation of an accent entry: the phoneme part up to its first
// ',' read symbol by symbol, an unknown symbol giving FONEM_NEZNAN. Entry 0,
// and an answer without a symbol, give NAPAKA_TJT_NIPRVEGADELA.
int32_t VrniIzgovarjavoNaglasa(RTJTZbirka *rocaj, RNizF &izhod, int32_t idNaglasa);
// The label of an inflection pattern.
int32_t VrniOznakoVzorcaVNiz(RTJTZbirka *rocaj, RNizU &izhod, int32_t idVzorca);
