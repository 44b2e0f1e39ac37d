/*
 * Runs the three kinds of workers over batches. Each batch method checks its required arrays, then
 * hands ObdelajZaporedoma a lambda that calls the kind's own operation with the i-th entry of
 * every array. An optional array that is null gives every item the same neutral value. Each kind
 * passes its own stop code, which ends the loop just as a negative status does.
 */
#include "lang/common/delavci.h"

#include <cstdint>

int32_t Omeji32(int64_t vrednost) {
  if (vrednost < 0) return -1;
  if (vrednost > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(vrednost);
}

int32_t JzRezalnik::ObdelajSkupino(int32_t n, JzPodatkiBesedila *const *zapisi, const char *const *besedila,
                                   const int64_t *dolzine, const int64_t *omejitve, const int32_t *vrednosti,
                                   const T_DoLoCeNiRaZrEz *const *razrezi) {
  // An empty batch may come with null arrays, since the loop then indexes none of them.
  if (n > 0 && (!zapisi || !besedila)) return NAPAKA_ARGUMENT;
  return ObdelajZaporedoma(napredek, n, USTAVITEV_REZALNIKA, [&](int32_t i) {
    return Razrezi(zapisi[i], besedila[i], dolzine ? Omeji32(dolzine[i]) : -1,
                   omejitve ? Omeji32(omejitve[i]) : -1, vrednosti ? vrednosti[i] : 0,
                   razrezi ? razrezi[i] : nullptr);
  });
}

int32_t JzOznacevalnik::ObdelajSkupino(int32_t n, JzPodatkiBesedila *const *zapisi,
                                       const char *const *besedila, const T_DoLoCeNiRaZrEz *const *razrezi,
                                       int32_t moznost) {
  if (n > 0 && (!zapisi || !besedila)) return NAPAKA_ARGUMENT;
  return ObdelajZaporedoma(napredek, n, USTAVITEV_OZNACEVALNIKA, [&](int32_t i) {
    return Oznaci(zapisi[i], besedila[i], razrezi ? razrezi[i] : nullptr, moznost);
  });
}

namespace {

// 2^32 - 1 and above mean no limit.
int32_t OmejitevAnalize(uint64_t omejitev) {
  // Without this test 2^32 - 1 would be clamped to INT32_MAX, a real limit; 3000000000 stays below
  // it and does become 2147483647.
  if (omejitev >= 0xFFFFFFFFu) return -1;
  return Omeji32(static_cast<int64_t>(omejitev));
}

}  // namespace

int32_t JzAnaliza::ObdelajSkupino(int32_t n, const char *const *besedila, JzPodatkiBesedila *const *vhodi,
                                  JzPodatkiBesedila *const *rezultati, const uint64_t *omejitve,
                                  int32_t nacin, int32_t moznost) {
  if (n > 0 && (!besedila || !vhodi || !rezultati)) return NAPAKA_ARGUMENT;
  return ObdelajZaporedoma(napredek, n, USTAVITEV_RAZCLENJEVALNIKA, [&](int32_t i) {
    return Analiziraj(besedila[i], vhodi[i], rezultati[i], omejitve ? OmejitevAnalize(omejitve[i]) : -1,
                      nacin, moznost);
  });
}
