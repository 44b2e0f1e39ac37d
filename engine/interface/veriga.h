// The stage chain of a voice as the driver runs it: the text stages, the
// pre-recordings, then either the HMM stage or prosody, the diphone
// generator and TD-PSOLA, then the gain stage, each with the capacity of
// the ring behind its thread. Every front that speaks builds it here.
#pragma once

#include <cstddef>

#include "engine/interface/govor.h"

// The places of the chain, in pipeline order.
enum T_MESTOSTOPNJE : int {
  MESTO_NORMALIZATOR,
  MESTO_GRAFON,
  MESTO_PREDPOSNETKI,
  MESTO_SINTETIZATOR,
  MESTO_PROZODIJA,
  MESTO_GENERATOR,
  MESTO_TDPSOLA,
  MESTO_GLASNOST,
  STEVILO_MEST_VERIGE
};

// The stages of a voice by place; a null one (a front without it) is left
// out of the chain.
struct T_STOPNJEGLASU {
  ROraStopnja *stopnje[STEVILO_MEST_VERIGE] = {};
  ROraStopnja *&operator[](T_MESTOSTOPNJE m) { return stopnje[m]; }
};

struct T_VERIGAGOVORA {
  T_STOPNJAGOVORA stopnje[STEVILO_MEST_VERIGE];
  T_MESTOSTOPNJE mesta[STEVILO_MEST_VERIGE];  // the place of each
  size_t stevilo = 0;

  // The place of the driver's stage index; STEVILO_MEST_VERIGE past the chain.
  T_MESTOSTOPNJE Mesto(size_t i) const {
    return i < stevilo ? mesta[i] : T_MESTOSTOPNJE{STEVILO_MEST_VERIGE};
  }
};

// With `hmm` the HMM stage takes the place of the three diphone stages,
// which are then left out; otherwise the HMM stage is. Capacities: two
// behind the text stages, one behind the others.
T_VERIGAGOVORA SestaviVerigo(const T_STOPNJEGLASU &stopnje, bool hmm);
