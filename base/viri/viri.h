// Resources of a module: string-table texts with the language fallback,
// raw resources, the choice of an icon image, and resource-language
// modules (shared objects that each hold the texts of one user-interface
// language and report it through their exports).
//
// String lookups try the requested language, then 1033 (English, United
// States), then 0 (neutral). Only a block that does not exist in a language
// moves on: the first block found decides, even when its entry is empty.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/jedro/status.h"
#include "base/nizi/niz.h"
#include "base/tokovi/tok.h"
#include "base/zbirke/seznam.h"
#include "platform/locale.h"
#include "platform/resources.h"

// The base library's own resources (the crash-message texts 28656 to 28666
// in English, Slovenian and Albanian), in whichever module links it.
HMODULE ModulOsnove();

// String id: its length without a final 0 and a pointer to it; 0 and no
// pointer when it is empty or missing.
size_t VrniNizVira(HMODULE modul, UINT id, const char16_t **besedilo, LANGID jezik);
// A pointer to the counted string as stored: its 16-bit length, then the
// units (with no 0 added). NAPAKA_NIVIRA for an empty entry.
int32_t NajdiNizVira(HMODULE modul, UINT id, const char16_t **stetNiz, LANGID jezik);
// The text, up to its first 0, into `cilj`; the target is unchanged on a
// failure.
int32_t NaloziNizVira(HMODULE modul, UINT id, RNizU &cilj, LANGID jezik);
// The text converted into the code page, with no terminator.
int32_t NaloziNizViraA(HMODULE modul, UINT id, char *medpomnilnik, size_t velikost, LANGID jezik,
                       UINT kodnaStran);
// At most n units, stopping after a 0; no terminator is added.
int32_t KopirajNizVira(HMODULE modul, UINT id, char16_t *medpomnilnik, size_t n, LANGID jezik);
// Appends string id used as a printf-style format; the target's new length.
size_t DodajFormatiranNizVira(RNizU &cilj, HMODULE modul, UINT id, LANGID jezik, _locale_t locale, ...);

// The bytes of a resource of exactly this language. No such resource:
// NAPAKA_NINAJDENO; not loadable: NAPAKA_NALAGANJE; no data: NAPAKA_NIVIRA.
int32_t NaloziVir(HMODULE modul, const char16_t *vrsta, const char16_t *id, const void **kazalec,
                  size_t *velikost, LANGID jezik);
// The resource's bytes into the stream: NAPAKA_POMNILNIK when it takes fewer.
int32_t NaloziVirVTok(HMODULE modul, const char16_t *vrsta, const char16_t *id, RTokPodatkov &tok,
                      LANGID jezik);

// The image resource id of the icon-group directory's entry (as stored, of
// `velikost` bytes) nearest to width x height: among the images of the
// colour depth, then of at least the depth, then all; 0 when none fits.
// Entries of width 0 are never chosen. Depth 0: that of the display, which
// the base library takes as 24 bits.
WORD IzberiIkono(const void *imenik, size_t velikost, int sirina, int visina, int globina = 0);

// One resource-language module.
struct T_JEZIKOVNIMODUL {
  int32_t jezik;     // what the module reports, compared with a wanted value
  uint32_t langid;   // its Windows language, compared with the user's
  HMODULE modul;     // null when not loaded
  RNizU ime;         // string 0 of the module
  RNizU pot;         // full path of the module file
  _locale_t locale;  // handed out by the module, given back through SprostiLocale
};

using RJezikovniModuli = RSeznam<T_JEZIKOVNIMODUL>;

// The exports of a resource-language module.
inline constexpr const char *kIzvozJezikModula = "VrniJezikModula";
inline constexpr const char *kIzvozSprostiLocale = "SprostiLocale";
using FVrniJezikModula = int32_t (*)(int32_t *jezik, uint32_t *langid, _locale_t *locale);
using FSprostiLocale = void (*)(_locale_t locale);

// Loads the module at the absolute path, asks for its language and adds an
// entry to the list: 0 when the language is the wanted one (it stays loaded),
// OPOMBA_DRUGJEZIK when it is another (unloaded again); a failure adds
// nothing and leaves `vnos` null.
int32_t NaloziJezikovniModul(RJezikovniModuli &seznam, const char16_t *pot, int32_t zeleniJezik,
                             T_JEZIKOVNIMODUL **vnos);
// Every module in the folder of the module that calls (which links the base
// library) whose file name matches the pattern: 0 and the first of the
// wanted language, loaded; else OPOMBA_JEZIKUPORABNIKA and the one chosen by
// the user's language (loaded when it can be). An empty folder is that folder; another folder,
// or a pattern holding '/', gives NAPAKA_ARGUMENT and loads nothing.
int32_t PoisciJezikovneModule(RJezikovniModuli &seznam, const char16_t *mapa, const char16_t *vzorec,
                              int32_t zeleniJezik, T_JEZIKOVNIMODUL **vnos);
// Gives back the locales, frees the modules and empties the list; 0.
int32_t SprostiJezikovneModule(RJezikovniModuli &seznam);
// Load: 0, OPOMBA_ZENALOZEN when already loaded, NAPAKA_NALAGANJE; free: 0,
// OPOMBA_NINALOZEN when not loaded, NAPAKA_SPROSCANJEMODULA. The locale is not
// touched.
int32_t NaloziAliSprostiJezikovniModul(T_JEZIKOVNIMODUL *vnos, bool nalozi);
// The display names compared without ASCII case.
int PrimerjajJezikovnaModula(const T_JEZIKOVNIMODUL *a, const T_JEZIKOVNIMODUL *b);
