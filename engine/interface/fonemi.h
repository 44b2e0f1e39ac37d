// Phoneme codes, symbols, classes, visemes and speech-API phone names.
#pragma once

#include "engine/model/fonemi/fonemi.h"
#include "engine/model/fonemi/razredi.h"
