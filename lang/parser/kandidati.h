// Reading the clause candidates of the current sentence: their tree texts
// in the candidate text pool, and the tokens around them. Shared by the
// cover choice, the segment roles, the continuation groups and the
// subordinate clauses. Every read is bounded: a candidate or a word the
// tables do not hold answers as an empty text or a token of no class.
#pragma once

#include <cstdint>
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/records/podatkibesedila.h"

// The tree text of candidate i; "" for a candidate or offset the tables do
// not hold, or a text the pool does not end.
inline const char *BesediloKandidata(const JzAnaliza1 &a, int32_t i) {
  if (!a.kandidati || !a.besediloKandidatov || i < 0 || i >= a.steviloKandidatov) return "";
  const int32_t o = a.kandidati[i].besedilo;
  if (o < 0 || o >= a.kapacitetaBesedilaKandidatov) return "";
  const char *t = a.besediloKandidatov + o;
  return std::memchr(t, 0, static_cast<size_t>(a.kapacitetaBesedilaKandidatov - o)) ? t : "";
}
// The same text to edit in place; null when it is empty.
inline char *BesediloKandidataZaPisanje(JzAnaliza1 &a, int32_t i) {
  const char *t = BesediloKandidata(a, i);
  return *t ? const_cast<char *>(t) : nullptr;  // the pool is the core's own, writable
}

inline bool Vsebuje(const char *t, const char *vzorec) { return std::strstr(t, vzorec) != nullptr; }
inline bool Zacne(const char *t, const char *vzorec) {
  return std::strncmp(t, vzorec, std::strlen(vzorec)) == 0;
}

// The class of the token at sentence position p (RAZRED_...), -1 outside
// the words record.
inline int32_t RazredPolozaja(const JzAnaliza1 &a, int32_t p) {
  const int32_t w = a.prvaBeseda + p;
  if (!a.vhod || p < 0 || w < 0 || w >= a.vhod->steviloBesed) return -1;
  return a.vhod->razredBesede[w];
}

// The sentence's span of segments: the first one's start and the last
// one's end (0 and 0 without segments).
inline int32_t ZacetekPovedi(const JzAnaliza1 &a) {
  return a.segmenti && a.steviloSegmentov > 0 ? a.segmenti[0].zacetek : 0;
}
inline int32_t KonecPovedi(const JzAnaliza1 &a) {
  return a.segmenti && a.steviloSegmentov > 0 ? a.segmenti[a.steviloSegmentov - 1].konec : 0;
}
