/*
 * Gives an engine status its symbolic name by a linear search of one constant table, and hands the
 * same table out for registration with the base library.
 */
#include "engine/interface/status.h"

namespace {
#define ORA_IME(k) \
  { k, #k }
constexpr T_IMESTATUSA kImena[] = {
    ORA_IME(ORA_E_POMNILNIK),
    ORA_IME(ORA_E_PREKINJENO),
    ORA_IME(ORA_E_NI_PODATKA),
    ORA_IME(ORA_E_KONEC_BESEDILA),
    ORA_IME(ORA_E_NI_BLOKA),
    ORA_IME(ORA_E_NI_DIFONA),
    ORA_IME(ORA_E_PRETVORBA),
    ORA_IME(ORA_E_NI_VTICNIKA),
    ORA_IME(ORA_E_VTICNIK_FUNKCIJA),
    ORA_IME(ORA_E_VTICNIK_GLAS),
    ORA_IME(ORA_E_POKVARJENA_DATOTEKA),
    ORA_IME(ORA_E_SINTEZA),
    ORA_IME(ORA_S_DELNO),
    ORA_IME(ORA_S_PRESKOCENO),
};
#undef ORA_IME
}  // namespace

const char *ImeStatusaOra(int32_t status) {
  for (const auto &i : kImena)
    if (i.status == status) return i.ime;
  return nullptr;
}

T_IMENASTATUSOV &ImenaStatusovOra() {
  // Built on the first call, so the registration in the header can run during static
  // initialisation.
  static T_IMENASTATUSOV tabela{kImena, sizeof kImena / sizeof kImena[0]};
  return tabela;
}
