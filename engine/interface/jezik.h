// The engine's seam to the language library, and walking UTF-16 text
// character by character.
#pragma once

#include "engine/model/jezik/crke.h"
#include "engine/model/jezik/knjiznica.h"
