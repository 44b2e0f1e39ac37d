/*
 * Works out the folder that holds the language library and derives from it the default for each
 * data path a caller left null.
 */
#include "lang/interface/internal/poti.h"

#include "base/jedro/kopica.h"
#include "base/jedro/proces.h"
#include "lang/interface/zagon.h"
#include "platform/process.h"

void ImenikPoti(const char16_t *pot, RNizU &imenik) {
  size_t konec = 0;
  // The last '/' wins: for "a/b/c" konec ends at 4, giving "a/b/".
  for (size_t i = 0; pot && pot[i]; ++i)
    if (pot[i] == u'/') konec = i + 1;
  imenik.Nastavi(pot ? pot : u"", konec);
}

void ImenikKnjiznice(RNizU &imenik) {
  RNizU pot;
  // The address of a function linked into the library identifies its module.
  VrniPotModula(ModuleOfAddress(reinterpret_cast<const void *>(&TJTInicializiraj)), pot);
  ImenikPoti(pot.VrniNiz(), imenik);
}

void DolociPoti(const char16_t *imenikModula, const char16_t *zbirka, const char16_t *slovar,
                const char16_t *skupniSlovar, const char16_t *uporabniskiSlovar, T_POTITJT &poti) {
  // The order matters, since each later default is built from a path set above it.
  poti.zbirka.Nastavi(zbirka ? zbirka : imenikModula);
  poti.slovar.Nastavi(slovar ? slovar : poti.zbirka.VrniNiz());
  if (skupniSlovar) {
    poti.skupniSlovar.Nastavi(skupniSlovar);
  } else {
    poti.skupniSlovar.Nastavi(poti.zbirka.VrniNiz());
    poti.skupniSlovar.Dodaj(u"Podatki/", SIZE_MAX);
  }
  poti.uporabniskiSlovar.Nastavi(uporabniskiSlovar ? uporabniskiSlovar : poti.skupniSlovar.VrniNiz());
}

char16_t *KopijaNaKopici(const RNizU &niz) { return PodvojiNiz(niz.VrniNiz(), niz.VrniDolzino() + 1); }
