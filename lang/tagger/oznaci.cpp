#include "lang/interface/status.h"
#include "lang/tagger/oznacevalnik.h"

// The tagging pass is not built yet: until it is, a call reports that the
// tagger failed and leaves the record as it was.
int32_t JzOznacevalnik1::Oznaci(JzPodatkiBesedila *, const char *, const T_DoLoCeNiRaZrEz *, int32_t) {
  return NAPAKA_TJT_OZNACEVANJE;
}
