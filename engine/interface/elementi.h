// The elements of a sentence and the sentence itself: what a front hands
// to the stages and what a writer reads of the sound and the events.
#pragma once

#include "engine/model/elementi/elementi.h"
#include "engine/model/poved/poved.h"
