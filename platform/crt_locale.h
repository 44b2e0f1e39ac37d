// The C run time's locale handle; the object is in platform/locale.h.
#pragma once

#include "platform/locale.h"
