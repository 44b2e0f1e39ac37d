// The object map of the tests' module: the engine library's own classes
// and the tests' two.
#include "sapi/modul/aplikacija.h"
#include "sapi/modul/identitete.h"
#include "sapi/modul/knjiznica.h"
#include "sapi/modul/modul.h"
#include "sapi/registracija/skripte/skripte.h"
#include "testni_objekti.h"

namespace {
using oratel_test::CTestniMedpomnilnik;
using oratel_test::CTestniNeuspeh;

const T_ORARAZRED kRazredi[] = {
    {&CLSID_UporabniskiVmesnik, SKRIPTA_UPORABNISKI_VMESNIK, nullptr},
    {&CLSID_Jedro, SKRIPTA_JEDRO, nullptr},
    {&oratel_test::CLSID_TestniMedpomnilnik, 101, ROraComObjekt::Ustvari<CTestniMedpomnilnik>},
    {&oratel_test::CLSID_TestniNeuspeh, 102, ROraComObjekt::Ustvari<CTestniNeuspeh>},
};
}  // namespace

extern const T_ORAOPISMODULA g_opisOraMS;
const T_ORAOPISMODULA g_opisOraMS = {kRazredi, sizeof kRazredi / sizeof kRazredi[0], SKRIPTA_ORAMS,
                                     &KNJIZNICA_ORAMS, APPID_OraMS};

// Whether the module's application object exists: between its start and
// its stop.
extern "C" __attribute__((visibility("default"))) bool OraMSTestZagnan() {
  return VrniAplikacijo() != nullptr;
}
