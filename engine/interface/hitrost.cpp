/*
 * Turns a rate into a speed factor: 5 gives about 1.73, and 12 counts as 10 and gives 3.
 */
#include "engine/interface/hitrost.h"

#include <algorithm>
#include <cmath>

float FaktorHitrosti(int32_t hitrost) {
  return static_cast<float>(std::pow(3.0, std::clamp<int32_t>(hitrost, -10, 10) / 10.0));
}
