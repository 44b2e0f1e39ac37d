// The output writer's seam: a writer is the last stage of a chain, run on
// the caller's thread, that reads each sentence's samples and events.
#pragma once

#include "engine/interface/elementi.h"
#include "engine/interface/fonemi.h"
#include "engine/stopnje/stopnja.h"
