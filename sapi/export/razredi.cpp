// The object map of the engine library.
#include "sapi/jedro/jedro.h"
#include "sapi/modul/identitete.h"
#include "sapi/modul/knjiznica.h"
#include "sapi/modul/modul.h"
#include "sapi/nastavitve/vmesnik.h"
#include "sapi/registracija/skripte/skripte.h"

namespace {
// The settings UI and the engine.
const T_ORARAZRED kRazredi[] = {
    {&CLSID_UporabniskiVmesnik, SKRIPTA_UPORABNISKI_VMESNIK, &CUporabniskiVmesnik::Ustvari},
    {&CLSID_Jedro, SKRIPTA_JEDRO, &ROraComObjekt::Ustvari<CJedro>},
};
}  // namespace

extern const T_ORAOPISMODULA g_opisOraMS;
const T_ORAOPISMODULA g_opisOraMS = {kRazredi, sizeof kRazredi / sizeof kRazredi[0], SKRIPTA_ORAMS,
                                     &KNJIZNICA_ORAMS, APPID_OraMS};
