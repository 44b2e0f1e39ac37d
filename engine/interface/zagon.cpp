/*
 * Keeps the process-wide start state in one record guarded by its zagnan flag. Starting goes from
 * locale and FFT tables through the settings to the language library, and stopping begins with the
 * library. The flag has no lock, so starts and stops must not overlap.
 */
#include "engine/interface/zagon.h"

#include <clocale>

#include "base/jedro/kopica.h"
#include "base/nizi/niz.h"
#include "engine/model/dsp/fft.h"
#include "lang/interface/nastavitve.h"
#include "lang/interface/zagon.h"

namespace {

struct T_ZAGON {
  bool zagnan = false;
  _locale_t lokalizacija = nullptr;
  T_TJTNASTAVITVE nastavitve{};
};

T_ZAGON g_zagon;

}  // namespace

int32_t ZacniStroj(HMODULE modul, const char16_t *potZbirke) {
  // A repeated start changes nothing, and its module and folder arguments are ignored.
  if (g_zagon.zagnan) return 0;
  g_zagon.lokalizacija = _create_locale(LC_ALL, "Slovenian_Slovenia");
  InicializirajTabeleFFT(VELIKOST_FFT);
  T_TJTNASTAVITVE &n = g_zagon.nastavitve;
  TJTPreberiNastavitve(KLJUC_NASTAVITEV_TJT, &n);
  if (potZbirke) {
    // The library appends file names to the folder as it is.
    RNizU mapa;
    mapa.Nastavi(potZbirke);
    // "/a/b" becomes "/a/b/", while "/a/b/" and an empty folder stay as given.
    if (!mapa.JePrazen() && mapa[mapa.VrniDolzino() - 1] != u'/') mapa.Dodaj(u"/", 1);
    SprostiBlok(n.potZbirke);
    n.potZbirke = PodvojiNiz(mapa.VrniNiz(), mapa.VrniDolzino() + 1);
  }
  int32_t s = TJTInicializiraj(modul, n.potZbirke, n.potSlovarja, n.potSkupnegaSlovarja,
                               n.potUporabnikovegaSlovarja, n.slovarVPomnilniku, n.dodatniSlovar);
  // Undoes the earlier steps; zagnan is still false, so a later start begins afresh.
  if (s < 0) {
    TJTSprostiNastavitve(&n);
    SprostiTabeleFFT();
    _free_locale(g_zagon.lokalizacija);
    g_zagon.lokalizacija = nullptr;
    return s;
  }
  g_zagon.zagnan = true;
  return 0;
}

int32_t KoncajStroj() {
  if (!g_zagon.zagnan) return 0;
  // The library stops first, while its settings and the tables still exist.
  TJTZakljuci();
  TJTSprostiNastavitve(&g_zagon.nastavitve);
  SprostiTabeleFFT();
  _free_locale(g_zagon.lokalizacija);
  g_zagon.lokalizacija = nullptr;
  g_zagon.zagnan = false;
  return 0;
}

_locale_t VrniLokalizacijoSlovenscine() { return g_zagon.lokalizacija; }

const T_TJTNASTAVITVE *VrniNastavitveTJT() { return g_zagon.zagnan ? &g_zagon.nastavitve : nullptr; }
