// The result writer of the paragraph drivers: one analysed chunk appended
// to the caller's result record (T_TJTREZULTAT, lang/interface/rezultat.h
// for the callers' side), and the clause roles of its segments.
#pragma once

#include <cstdint>

#include "lang/interface/rezultat.h"

class JzZbirka;
class RTJTPodatkiOdstavka;

// The role of a segment with this tree text (null: none): one of the
// VLOGA_ values of lang/interface/rezultat.h, a clause role with its bits.
int32_t VlogaSegmenta(const char *drevo);

// Appends the chunk the parser wrote into the record's first text record:
// its sentences, segments with their roles, words at `osnova` + their
// mapped positions, readings and senses. A word keeps kind 2 (guessed)
// unless a reading that covers it has a tag whose 19th letter is not 'x'
// (without a collection no tag is read). Each array grows once, to its exact
// size (IZJEMA_POMNILNIK when it cannot). Returns 0.
int32_t ZapisiRezultatOdstavka(JzZbirka *zbirka, uint64_t osnova, const RTJTPodatkiOdstavka *odstavek,
                               T_TJTREZULTAT *rezultat);
