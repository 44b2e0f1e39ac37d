// The binding of the HMM voice plug-in: its library, loaded once for the
// process, and the five exports the HMM stage calls. Start-up and shutdown
// of the engine (a command-line speaker, the COM module) bind and release
// it; nothing else runs in the engine then.
#pragma once

#include <cstdint>

#include "hmmvoice/oratelsi.h"
#include "platform/module.h"

// The plug-in's file name in the engine module's folder.
constexpr char16_t IME_VTICNIKA[] = u"libOratelSi.so";

// The library and its exports; all null while no plug-in is bound.
struct T_ORAVTICNIK {
  HMODULE modul = nullptr;
  OratelSiInitFn init = nullptr;
  OratelSiFiniFn fini = nullptr;
  OratelSiSetOptionsFn nastaviMoznosti = nullptr;
  OratelSiSynthesizeFn sintetiziraj = nullptr;
  OratelSiGetInfoFn vrniPodatek = nullptr;

  bool JeVezan() const { return modul != nullptr; }
};

// Loads the plug-in from `pot` (a full path), or without one from
// IME_VTICNIKA in the folder of the module that holds the engine, and binds
// its exports. A plug-in that cannot be loaded is no failure: 0, and the
// engine runs without HMM voices. A plug-in that lacks an export is
// unloaded again: ORA_E_VTICNIK_FUNKCIJA. While one is bound a second call
// changes nothing and gives 0.
int32_t NaloziVticnikHMM(const char16_t *pot = nullptr);
// Unloads the plug-in and clears the exports; 0.
int32_t SprostiVticnikHMM();
// The process's binding.
const T_ORAVTICNIK &VrniVticnikHMM();
