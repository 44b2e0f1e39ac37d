// The stages one at a time, for a front that builds its own text stages
// and for those who drive or measure a single stage: the normaliser with
// its reading options, grapheme-to-phoneme with word pronunciation, and the
// sound stages that the stages of a voice (stopnjeglasu.h) hold.
#pragma once

#include "engine/interface/zapisovalnik.h"
#include "engine/stopnje/glasnost/glasnost.h"
#include "engine/stopnje/grafon/grafon.h"
#include "engine/stopnje/hmm/sintetizator.h"
#include "engine/stopnje/izgovorjava/izgovorjava.h"
#include "engine/stopnje/normalizator/besednik.h"
#include "engine/stopnje/posnetki/predposnetki.h"
#include "engine/stopnje/prozodija/prozodija.h"
#include "engine/stopnje/sinteza/generator.h"
#include "engine/stopnje/sinteza/tdpsola.h"
#include "engine/stopnje/stopnjazbr.h"
