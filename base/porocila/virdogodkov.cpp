/*
 * Registers and removes event sources, each a registry key named after the source beneath the key
 * of its event log.
 */
#include "base/porocila/dnevnik.h"

#include "base/nastavitve/register.h"
#include "base/nizi/niz.h"

namespace {
// The machine's key of one event log, and of one source in it.
const char16_t KLJUC_DNEVNIKA[] = u"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\%s";
const char16_t KLJUC_VIRA[] = u"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\%s\\%s";
}  // namespace

int32_t RegistrirajVirDogodkov(const char16_t *dnevnik, const char16_t *vir, uint32_t vrste,
                               const char16_t *datotekaSporocil, const char16_t *datotekaParametrov,
                               const char16_t *datotekaKategorij, uint32_t steviloKategorij) {
  RNizU pot;
  pot.Formatiraj(KLJUC_VIRA, nullptr, dnevnik, vir);
  RRegister kljuc;
  // Writing under HKEY_LOCAL_MACHINE normally needs elevated rights, so this is where an ordinary
  // user's call fails.
  int32_t s = kljuc.Ustvari(HKEY_LOCAL_MACHINE, pot.VrniNiz(), KEY_WRITE);
  if (s < 0) return s;
  // The values are best effort: the key is what registers the source.
  if (datotekaSporocil) kljuc.ZapisiNiz(u"EventMessageFile", datotekaSporocil, true);
  if (datotekaParametrov) kljuc.ZapisiNiz(u"ParameterMessageFile", datotekaParametrov, true);
  if (datotekaKategorij) {
    // The category count has meaning only together with its message file, so both are written or
    // neither.
    kljuc.ZapisiNiz(u"CategoryMessageFile", datotekaKategorij, true);
    kljuc.ZapisiDWORD(u"CategoryCount", steviloKategorij);
  }
  kljuc.ZapisiDWORD(u"TypesSupported", vrste);
  kljuc.Zapri();
  // Still the result of creating the key; failed values do not show in it.
  return s;
}

int32_t OdregistrirajVirDogodkov(const char16_t *dnevnik, const char16_t *vir) {
  RNizU pot;
  pot.Formatiraj(KLJUC_DNEVNIKA, nullptr, dnevnik);
  RRegister kljuc;
  // Opens the log's key, the parent, so that only the source's subtree is deleted and the log with
  // its other sources stays.
  int32_t s = kljuc.Odpri(HKEY_LOCAL_MACHINE, pot.VrniNiz(), KEY_WRITE);
  if (s < 0) return s;
  s = kljuc.BrisiDrevo(vir);
  kljuc.Zapri();
  return s;
}
