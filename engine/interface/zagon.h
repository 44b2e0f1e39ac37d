// The engine's shared start-up and shutdown, done once per process before
// any engine object exists and after the last is gone: the Slovenian
// locale, the FFT tables and the language library with its settings. A
// front calls them: the command-line speaker as they are, the COM module's
// NaloziVticnik and SprostiVticnik around the binding of the HMM plug-in
// (NaloziVticnikHMM after the start, SprostiVticnikHMM before the stop).
#pragma once

#include <cstdint>

#include "lang/interface/zapisi.h"
#include "platform/locale.h"
#include "platform/win32.h"

// The language library's settings key in the registry store.
inline constexpr char16_t KLJUC_NASTAVITEV_TJT[] = u"SOFTWARE\\Tavelo\\Oratel\\TJTOdj";
// The size of the shared FFT tables.
constexpr size_t VELIKOST_FFT = 512;

// Creates the Slovenian locale, builds the FFT tables, reads the library's
// settings and starts the library with the module handle (null: the
// library's own) and the settings. A collection folder, when given, takes
// the place of the settings' (a caller's own data folder; a final '/' is added when it has none). 0, or the
// library's failure, after which nothing stays started. The library starts
// even when its collection is missing: that shows only when a handle is
// made (0x81200021 from TJTUstvariAnalizator).
int32_t ZacniStroj(HMODULE modul, const char16_t *potZbirke = nullptr);
// Stops the library, frees the settings and the FFT tables, then the
// locale; 0. Nothing when nothing was started.
int32_t KoncajStroj();

// Null while the engine is not started, or when the locale is unknown.
_locale_t VrniLokalizacijoSlovenscine();
// The settings of the start; null while the engine is not started.
const T_TJTNASTAVITVE *VrniNastavitveTJT();
