#include "sapi/modul/knjiznica.h"

#include "sapi/modul/identitete.h"

namespace {
// The member tables come with the engine object; registration needs only
// the interfaces' identities and names.
const TypeLibInterface kVmesniki[] = {
    {IID_IOraNastavitve, u"IOraNastavitve", nullptr},
    {IID_IOraNastavitve2, u"IOraNastavitve2", nullptr},
};

}  // namespace

const TypeLibrary KNJIZNICA_ORAMS = {
    LIBID_OraMS, 1,
    0,           0x409,
    u"OraMS",    u"OraMS 1.0 Type Library",
    kVmesniki,   sizeof kVmesniki / sizeof kVmesniki[0],
};
