// Text utilities over the structure views and tree texts of analysed
// sentences, for comparing analyses. The views themselves are operations of
// the text record (JzPodatkiBesedila, lang/records/podatkibesedila.h).
// NO-CALLER: nothing in the system compares analyses.
#pragma once

#include <cstdint>

class RNizA;

// The runs of words at the top level of the first group of a bracket view
// (the text at its "["): "[[-g-|a b [[-d-|c]] d]]" has two.
int32_t PrestejClene(const char *pogled);

// A tree text in a canonical form: CLN nodes, LOC nodes with first letter
// "z" and DOL nodes left out with their comma; the PFR siblings right after
// the first JED node moved before it; NOZ written as OSZ; the letters of a
// word's own text node and of a name label's index normalised. Returns 0.
int32_t PoenostaviDrevo(const char *drevo, RNizA &izhod);
