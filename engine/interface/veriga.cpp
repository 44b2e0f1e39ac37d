/*
 * Packs the stages that are present and suit the voice kind into a chain without gaps, in pipeline
 * order.
 */
#include "engine/interface/veriga.h"

T_VERIGAGOVORA SestaviVerigo(const T_STOPNJEGLASU &stopnje, bool hmm) {
  T_VERIGAGOVORA v;
  for (int i = 0; i < STEVILO_MEST_VERIGE; ++i) {
    const auto m = static_cast<T_MESTOSTOPNJE>(i);
    const bool difonska = m == MESTO_PROZODIJA || m == MESTO_GENERATOR || m == MESTO_TDPSOLA;
    // With all eight places filled, an HMM chain gets five stages, a diphone one seven.
    if (!stopnje.stopnje[m] || (hmm ? difonska : m == MESTO_SINTETIZATOR)) continue;
    const size_t kapaciteta = m == MESTO_NORMALIZATOR || m == MESTO_GRAFON ? 2 : 1;
    v.stopnje[v.stevilo] = {stopnje.stopnje[m], kapaciteta};
    v.mesta[v.stevilo++] = m;
  }
  return v;
}
