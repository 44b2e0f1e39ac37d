// The object map of the engine library.
#include "sapi/jedro/jedro.h"
#include "sapi/modul/identitete.h"
#include "sapi/modul/knjiznica.h"
#include "sapi/modul/modul.h"
#include "sapi/registracija/skripte/skripte.h"

namespace {
// The settings pages are registered; their objects come with their class.
const T_ORARAZRED kRazredi[] = {
    {&CLSID_UporabniskiVmesnik, SKRIPTA_UPORABNISKI_VMESNIK, nullptr},
    {&CLSID_Jedro, SKRIPTA_JEDRO, &ROraComObjekt::Ustvari<CJedro>},
};
}  // namespace

extern const T_ORAOPISMODULA g_opisOraMS;
const T_ORAOPISMODULA g_opisOraMS = {kRazredi, sizeof kRazredi / sizeof kRazredi[0], SKRIPTA_ORAMS,
                                     &KNJIZNICA_ORAMS, APPID_OraMS};
