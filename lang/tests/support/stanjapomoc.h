// Constituents, search states and hand-made word units for the tests of
// the phrase, clause and frame steps:
//
//   int32_t c = DodajSestavnik(jedro, "(-SFR:(-DSF:...", {.raven = 12});
//   auto zveza = NovoStanjeZveze();            // a cleared phrase state
//   auto stavek = NovoStanjeStavka(jedro);     // text and member lists in delovnaPoved
//   int32_t u = DodajEnoto(jedro, "GOS", 1, {IndeksBranja(jedro, 1, 0)});
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"

// Adds a constituent table entry with `polja`'s fields and the text in the
// constituent text pool (where the pool's used part ends; the scratch area
// of entry 0 is passed over); its number. The text offset of `polja` is
// replaced by the text's.
int32_t DodajSestavnik(JzAnaliza1 &jedro, const std::string &besedilo, const T_SESTAVNIK &polja = {});
// Constituent 0's text, in the scratch area at the pool's start.
void NastaviZacasniSestavnik(JzAnaliza1 &jedro, const std::string &besedilo);

// A phrase state on the heap, every field 0 but "no kept reading" and "no
// paired unit" (-1).
std::unique_ptr<T_STANJE_ANALIZE_S> NovoStanjeZveze();
// A clause state on the heap, cleared, whose tree text is the sentence work
// record's clause text and whose three member lists are the record's.
std::unique_ptr<T_STANJE_ANALIZE> NovoStanjeStavka(JzAnaliza1 &jedro);
// Appends text to the clause state's shared tree text at its length.
void DodajBesediloStavka(T_STANJE_ANALIZE &stanje, const std::string &besedilo);

// The index in the words record of reading k of sentence word i.
int32_t IndeksBranja(const JzAnaliza1 &jedro, int32_t beseda, int32_t k);
// Appends a word unit by hand: the description (padded with '-' to letter
// 22), its start and its element readings (words-record indices, -1 for a
// text element); the span is the readings' word counts. The unit's lemma
// frame comes from the collection as the unit builder takes it, for the
// element `glavni` (-1: none). Its number.
int32_t DodajEnoto(JzAnaliza1 &jedro, const std::string &opis, int32_t zacetek,
                   const std::vector<int32_t> &branja, int32_t glavni = -1);
