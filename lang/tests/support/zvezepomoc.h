// The multi-word units a collection finds at the start of a text of words,
// each word with every reading the collection has of it.
#pragma once

#include <string>
#include <vector>

#include "lang/dictionaries/zbirka2.h"

namespace pomoc {

// "lemma+tag" of each unit reading (the tag's first 18 letters: the 19th
// is the lookup's case mark), in the order the lookup writes them; `leme`
// (may be null) receives their lemma ids.
std::vector<std::string> ZvezeBesed(JzZbirka2 &z, const std::vector<std::string> &besede,
                                    std::vector<uint32_t> *leme = nullptr);

}  // namespace pomoc
