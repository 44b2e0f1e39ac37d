/*
 * Pairs status codes with names; the function-local static is ready whenever first asked for.
 */
#include "sapi/status.h"

namespace {
constexpr T_IMESTATUSA kImena[] = {
    {ORAMS_E_PISANJE, "ORAMS_E_PISANJE"},
};
}  // namespace

T_IMENASTATUSOV &ImenaStatusovOraMS() {
  static T_IMENASTATUSOV tabela{kImena, sizeof kImena / sizeof kImena[0]};
  return tabela;
}
