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

#include "lang/common/zapisi.h"
#include "platform/locale.h"
#include "platform/win32.h"

// 0 whatever the load of the shared dictionary data gave: a failed load
// leaves the pair table empty. Any pointer may be null; the arguments of
// all but the first start are ignored. The module is the given one, or the
// library's own when none is given; a missing path takes its default (see
// DolociPoti in lang/interface/internal/poti.h).
int32_t TJTInicializiraj(HMODULE modul, const char16_t *potZbirke, const char16_t *potSlovarja,
                         const char16_t *potSkupnegaSlovarja, const char16_t *potUporabnikovegaSlovarja,
                         unsigned char slovarVPomnilniku, unsigned char dodatniSlovar);
// 0; OPOMBA_TJT_NEZAGNANA without a matching start, which changes nothing.
int32_t TJTZakljuci();

HMODULE TJTVrniModul();
// The library's pairs, valid until the last stop: 0, with a count of 0 and
// a null table when the shared dictionary data did not load; NAPAKA_TJT_NEZAGNANA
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

// Installs the loader of the shared dictionary data (T_TJTSKUPNIPODATKI,
// lang/common/zapisi.h); at load time it is the Slovenian pair's
// (TJT_SKUPNI_PODATKI_SLSL, lang/dictionaries/pari.h), null makes every load
// fail. Takes effect at the next first start.
void NastaviSkupnePodatkeTJT(const T_TJTSKUPNIPODATKI *podatki);
