// The front analyser as its callers see it: the analyser that turns the
// text of a call into sentences, and the thread that runs it ahead of the
// stages.
#pragma once

#include "engine/analiza/analizator.h"
#include "engine/govor/niti.h"
