/*
 * Describes the type library as constant data: its identity, version, language and two automation
 * interfaces, each tied to its late-binding table.
 */
#include "sapi/modul/knjiznica.h"

#include "sapi/jedro/prekrivanja.h"
#include "sapi/modul/identitete.h"

namespace {
const TypeLibInterface kVmesniki[] = {
    {IID_IOraNastavitve, u"IOraNastavitve", &TabelaIOraNastavitve()},
    {IID_IOraNastavitve2, u"IOraNastavitve2", &TabelaIOraNastavitve2()},
};

}  // namespace

const TypeLibrary KNJIZNICA_ORAMS = {
    LIBID_OraMS, 1,
    0,           0x409,
    u"OraMS",    u"OraMS 1.0 Type Library",
    kVmesniki,   sizeof kVmesniki / sizeof kVmesniki[0],
};
