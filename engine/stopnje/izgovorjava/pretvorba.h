// Phonemes of an accented written form by the letter-to-phoneme rules.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/model/fonemi/fonemi.h"

// Replaces `fonemi` by the phonemes of the accented form (n units, up to a
// 0 or the first ','; a leading '.' left out). A syllable mark gives
// FONEM_ZLOG, a run of white space between words what the rules give for
// white space. `izpeljana` (the reading's lemma holds "/") tries the rules
// of derived words first; `msd` (null: no tag) is the reading's tag that
// rules may ask for. 0; ORA_S_DELNO when some letter matched no rule and
// was left out.
int32_t PretvoriVFoneme(RNizF &fonemi, const char16_t *naglas, size_t n, bool izpeljana, const char *msd);
