// Word pronunciation: the accented form of a word the dictionary did not
// accent, and its phonemes.
//
// The grapheme-to-phoneme stage accents a word that has no accent source
// yet with its notifier and collection, and when that fails once more
// without either (prefixes still split, the rest takes rule accents); then
// it asks for the phonemes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/model/elementi/besedilni.h"
#include "engine/stopnje/obvestilnik.h"

class RTJTZbirka;

// At most this many prefixes are split off one word.
constexpr size_t NAJVEC_PREDPON = 8;

// Fills the word's accented form and accent source from its text (n units).
// Known prefixes are split off in turn and the rest is looked up: in the
// collection (a form whose letters differ from the rest's still serves,
// unless the notifier answers), then its own accent marks, then the
// notifier. When neither a notifier nor a collection is given the rest
// gets accents by rule. A collection's reading also gives the word its tag
// when it had none. 0; ORA_E_NI_PODATKA when a notifier or a collection was
// given and nothing was found. The rule accents read the word's first
// reading: its tag, its lemma, and from `vzorci` (null: none) the paradigm
// of its lemma.
int32_t NaglasiBesedo(ROraElBeseda &beseda, ROraObvestilnik *obvestilnik, RTJTZbirka *zbirka,
                      const char16_t *besedilo, size_t n, RTJTZbirka *vzorci = nullptr);

// Fills the word's phonemes and pronunciation source, unless they were
// given: the notifier's pronunciation of the text (n units), except for a
// word whose text carries its accents; else the phonemes of the accented
// form by the letter rules.
void IzgovoriBesedo(ROraElBeseda &beseda, ROraObvestilnik *obvestilnik, const char16_t *besedilo, size_t n);
