// The language library's data paths: the folder of the module it is linked
// into and the defaults built from it.
#pragma once

#include "base/nizi/niz.h"

// The folder part of a path, up to and including its last '/'; empty when
// the path has none.
void ImenikPoti(const char16_t *pot, RNizU &imenik);
// The folder of the module that holds the language library.
void ImenikKnjiznice(RNizU &imenik);

// The four paths of a start.
struct T_POTITJT {
  RNizU zbirka;
  RNizU slovar;
  RNizU skupniSlovar;
  RNizU uporabniskiSlovar;
};

// The paths of a start from its arguments (each may be null) and the
// module's folder: the collection path defaults to that folder, the
// dictionary path to the collection path, the shared path to the collection
// path and "Podatki/", the user path to the shared path.
void DolociPoti(const char16_t *imenikModula, const char16_t *zbirka, const char16_t *slovar,
                const char16_t *skupniSlovar, const char16_t *uporabniskiSlovar, T_POTITJT &poti);

// A copy of the string with its terminator on the library heap.
char16_t *KopijaNaKopici(const RNizU &niz);
