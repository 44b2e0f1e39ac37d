// The trigram tables of the language guesser: for each of its eight
// languages one bit set over the letter-class trigrams of its long words and
// one over its short words. Made by tools/trigram-tables.py.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t VELIKOST_TABELE_TRIGRAMOV = 8000;
// The eight long-word tables by language, then the eight short-word tables.
using TabeleTrigramov = std::array<std::array<uint8_t, VELIKOST_TABELE_TRIGRAMOV>, 16>;

extern const TabeleTrigramov kTabeleTrigramov;
