// Voice and pre-recordings files: reading them whole, and writing them, for
// the voice builder.
#pragma once

#include "engine/model/glas/blokprozodije.h"
#include "engine/model/glas/glas.h"
#include "engine/model/glas/pisec.h"
