// Start and stop of the language library. Starts are counted: the first one
// fixes the module, the library locale and the four data paths for the
// whole process, loads the shared dictionary data and fills the table of
// language pairs; the stop that brings the count back to 0 releases all of
// it, after which the library can be started again with new arguments.
// Start and stop take the set-up mutex and may be called from any thread;
// the queries below read without it and are meant for the time between the
// first start and the last stop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/interface/zapisi.h"
#include "platform/locale.h"
#include "platform/win32.h"

// 0 whatever the load of the shared dictionary data gave: a failed load
// leaves the pair table empty. Any pointer may be null; the arguments of
// all but the first start are ignored. The module is the given one, or the
// library's own when none is given; a missing path takes its default (see
// DolociPoti in lang/interface/poti.h).
int32_t TJTInicializiraj(HMODULE modul, const char16_t *potZbirke, const char16_t *potSlovarja,
                         const char16_t *potSkupnegaSlovarja, const char16_t *potUporabnikovegaSlovarja,
                         unsigned char slovarVPomnilniku, unsigned char dodatniSlovar);
// 0; 0x01200007 without a matching start, which changes nothing.
int32_t TJTZakljuci();

HMODULE TJTVrniModul();
// The library's pairs, valid until the last stop: 0, with a count of 0 and
// a null table when the shared dictionary data did not load; 0x81200007
// before the first start, which leaves both outputs alone. Either output may
// be null.
int32_t TJTVrniJezikovnePare(const T_TJTJEZIKOVNIPAR **tabela, size_t *stevilo);

bool JeZagnanaTJT();
// The global paths (null when not started); handles point to them.
const char16_t *VrniPotZbirkeTJT();
const char16_t *VrniPotSlovarjaTJT();
const char16_t *VrniPotSkupnegaSlovarjaTJT();
const char16_t *VrniPotUporabnikovegaSlovarjaTJT();
uint8_t VrniDodatniSlovarTJT();
// "Slovenian_Slovenia", for the library's character classes and case.
_locale_t VrniLokalizacijoTJT();

// The shared dictionary data of the Slovenian pair, reached through this
// seam so that the pair classes can supply them. The first start calls
// `nalozi` with the shared load's parameter block (0: loaded, the pair
// joins the table); the last stop of that start calls `sprosti`, also after
// a failed load, so that a counted load is always matched and the next
// start loads again.
struct T_TJTSKUPNIPODATKI {
  int32_t (*nalozi)(const T_TJTPARAMETRI *parametri);
  int32_t (*sprosti)();
};
// Installs the loader; at load time it is the Slovenian pair's
// (TJT_SKUPNI_PODATKI_SLSL, lang/dictionaries/pari.h), null makes every load
// fail. Takes effect at the next first start.
void NastaviSkupnePodatkeTJT(const T_TJTSKUPNIPODATKI *podatki);
