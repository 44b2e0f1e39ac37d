// The word element made from the language library's analysis: its
// readings. The two constructors are declared with the element
// (engine/model/elementi/besedilni.h) and defined in beseda.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/model/elementi/besedilni.h"

class RTJTZbirka;

// Appends a reading of a library entry to the word (raising 0xC0000017
// when the table cannot grow): the lemma id and text (the word form, n
// units, makes the lemma of a guessed entry; none for id 0) and whether
// it holds "/", the tag of the tag id (19 '-' and id -1 when there is
// none), the first sense id (0: none). Any handle of the library serves.
void DodajBranje(ROraElBeseda &beseda, RTJTZbirka *rocaj, int32_t idLeme, int32_t idOznake, int32_t idPomena,
                 const char16_t *besedilo, size_t n);
