// The recorded lengths of the Czech phones, read from where the units'
// boundary marks cut them, and the prosody block's durations revised by
// them: the rhythm keeps the table's tempo of each class of phonemes and
// takes the proportions within it from the recordings.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/interface/glasovi.h"
#include "tools/glas/est.h"
#include "tools/glas/nacrt.h"

// A unit's two parts in ms: its start to the boundary mark (the left
// phone's second part) and the mark to its end (the right phone's first).
struct T_DELAENOTE {
  std::string ime;  // "a-b"
  double levi, desni;
};

bool DeliEnot(const REstSkupina &skupina, std::vector<T_DELAENOTE> &deli, std::string &napaka);

// Per phone the median of its first parts plus the median of its second
// parts. A part that meets the pause `premor` is a first part only: the
// boundary before a pause lies anywhere in the phone's decay. A phone
// without both kinds of part has no length.
std::map<std::string, double> DolzineGlasov(const std::vector<T_DELAENOTE> &deli, const std::string &premor);

// The phonemes that share the table's four durations are one class. In a
// class every phoneme whose phone has a length gets durations and minimum
// times its length over the mean length of those phonemes, so the mean
// stays as the table sets it. Codes without a phone, the pause and
// phonemes alone in their class keep their values.
void UskladiTrajanja(T_ORAPROZODIJA &blok, const T_PRESLIKAVA &p,
                     const std::map<std::string, double> &dolzine);
