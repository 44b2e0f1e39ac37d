// Cutting a Czech unit into the two parts of a diphone record at one
// sample rate.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/interface/elementi.h"
#include "tools/glas/est.h"

// How a phone's part is kept.
enum class VrstaGlasu { ZVENECI, NEZVENECI, PREMOR };

struct T_DELIENOTE {
  ROraElZvokFonemaDi::T_POLOVICA levi;   // start of the unit to the boundary mark
  ROraElZvokFonemaDi::T_POLOVICA desni;  // the boundary mark to the end
};

// The waveform at rate `frekvenca` (already resampled) and the frame times
// of the unit: epochs are the rounded marks, split at the boundary mark
// (an epoch on the boundary goes to the right part); a part of an unvoiced
// phone keeps no epochs, of the pause no samples; a voiced part left with
// fewer than two epochs is taken as unvoiced. Period: the mean epoch
// distance. A left part before the pause keeps the voiced decay that lies
// behind the boundary and ends faded to silence.
T_DELIENOTE RazreziEnoto(const std::vector<double> &signal, const std::vector<T_OKVIRLPC> &okvirji,
                         uint32_t mejniOkvir, uint32_t frekvenca, VrstaGlasu levi, VrstaGlasu desni);
