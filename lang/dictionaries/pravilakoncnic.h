// The ending rules of a pair's source language: the guesses for words the
// dictionary lacks. They are data of their own, made by the project's rule
// miner: a file "KONCNICE" + the language's code + ".TXT" in the collection
// folder, read by the first shared load of a pair that finds it and kept
// for the rest of the process (collections keep pointing at the table they
// were made with).
//
// The file is library text, one rule a line, its fields separated by TAB:
//   ending TAB lemma ending TAB tag [TAB fourth field [TAB exceptions]]
// where the exceptions are up to five endings separated by ','. A line that
// begins with '#' is a comment; a line that does not fit (no ending or tag,
// a tag of more than 19 letters, an empty or sixth exception, a control
// character) is left out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/common/zapisi.h"
#include "lang/dictionaries/zbirka0.h"

// The rules of a text, in one block of the library heap that holds the
// table (ended by a rule with a null ending, lengths measured) and its
// texts; free it with SprostiBlok. Null when the heap refuses the block.
T_PRAVILOKONCNICE *RazcleniPravilaKoncnic(const char *besedilo, size_t dolzina, size_t *stevilo);

// The language's table: the one read, else a table that ends at once.
T_PRAVILOKONCNICE *PravilaKoncnicJezika(int32_t jezik);

// Reads the language's file from the block's collection folder unless it
// was read before. 0 read, now or before; 1 no file (the next load tries
// again); -1 an index without a code, a file larger than 16 MB or no
// memory.
int32_t NaloziPravilaKoncnic(int32_t jezik, const T_TJTPARAMETRI *nastavitve);
