// The speaking rate a caller asks for, from -10 to 10 as the speech API
// gives it, as the speed factor the notifier carries: 3 to the power of
// N/10, from a third to three times. Both fronts (the COM engine and the
// command-line speaker) take it from here, so that a rate sounds the same
// through either. The diphone prosody holds the factor, times a word's own
// rate, to 0.1 to 2.0 (ROraStProzodija::UpostevajHitrost), so there 7 to 10
// sound alike.
#pragma once

#include <cstdint>

// A rate beyond -10 to 10 counts as the nearer end: further factors would
// make durations vanish or explode.
float FaktorHitrosti(int32_t hitrost);
