#include "engine/interface/vticnik.h"

#include "base/jedro/proces.h"
#include "engine/interface/status.h"
#include "platform/process.h"

namespace {
T_ORAVTICNIK g_vticnik;

// The folder of the module this code is linked into, with its final '/'.
void ImenikModulaStroja(RNizU &imenik) {
  RNizU pot;
  VrniPotModula(ModuleOfAddress(reinterpret_cast<const void *>(&NaloziVticnikHMM)), pot);
  size_t konec = 0;
  for (size_t i = 0; i < pot.VrniDolzino(); ++i)
    if (pot.VrniNiz()[i] == u'/') konec = i + 1;
  imenik.Nastavi(pot.VrniNiz(), konec);
}

template <class F>
bool Vezi(HMODULE modul, const char *ime, F &kazalec) {
  kazalec = reinterpret_cast<F>(GetProcAddress(modul, ime));
  return kazalec != nullptr;
}
}  // namespace

int32_t NaloziVticnikHMM(const char16_t *pot) {
  if (g_vticnik.JeVezan()) return 0;
  RNizU polna;
  if (pot) {
    polna.Nastavi(pot);
  } else {
    ImenikModulaStroja(polna);
    polna.Dodaj(IME_VTICNIKA, SIZE_MAX);
  }
  HMODULE modul = LoadLibraryW(polna.VrniNiz());
  if (!modul) return 0;

  T_ORAVTICNIK v;
  v.modul = modul;
  // Every export is looked up, so that none is left half-bound.
  bool vse = Vezi(modul, "OratelSi_init", v.init);
  vse &= Vezi(modul, "OratelSi_fini", v.fini);
  vse &= Vezi(modul, "OratelSi_set_options", v.nastaviMoznosti);
  vse &= Vezi(modul, "OratelSi_synthesize", v.sintetiziraj);
  vse &= Vezi(modul, "OratelSi_get_info", v.vrniPodatek);
  if (!vse) {
    FreeLibrary(modul);
    return ORA_E_VTICNIK_FUNKCIJA;
  }
  g_vticnik = v;
  return 0;
}

int32_t SprostiVticnikHMM() {
  HMODULE modul = g_vticnik.modul;
  // The exports go with the library: a stage that asks later finds none
  // rather than code that is no longer mapped.
  g_vticnik = T_ORAVTICNIK{};
  if (modul) FreeLibrary(modul);
  return 0;
}

const T_ORAVTICNIK &VrniVticnikHMM() { return g_vticnik; }
