// The engine library's type library "OraMS" 1.0: the automation interfaces
// of the engine object, as registration writes them.
#pragma once

#include "platform/typelib.h"

extern const TypeLibrary KNJIZNICA_ORAMS;
