// The caller's analysis result (T_TJTREZULTAT, lang/interface/zapisi.h):
// setting up, emptying and freeing it, the clause roles of its segments,
// and mapping its word positions through a decoder's link table. The
// analysis functions append to it (lang/interface/analizator.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/codec/sgml.h"
#include "lang/interface/zapisi.h"

// Segment roles (T_TJTSEGMENT::vloga). A clause role is a base value for
// the clause kind and bits for its form (VlogaSegmenta, internal/zapisrezultata.h).
constexpr int32_t VLOGA_BREZ = 0;     // no tree text
constexpr int32_t VLOGA_DRUGO = 1;    // a tree text of another kind
constexpr int32_t VLOGA_STAVCNA = 3;  // "*(-POV:(-STC"

// Zeroes the five counts and pointers: 0 (NAPAKA_ARGUMENT for null).
int32_t TJTInicializirajRezultat(T_TJTREZULTAT *rezultat);
// Sets the five counts to 0; the arrays stay for the next call.
void TJTPocistiRezultat(T_TJTREZULTAT *rezultat);
// Frees the five arrays; the record must be initialised again before use.
// 0 (NAPAKA_ARGUMENT for null).
int32_t TJTSprostiRezultat(T_TJTREZULTAT *rezultat);

// Maps every word's start and end from the text a decoder produced back to
// its source through the decoder's links (increasing in both members).
void TJTPreslikajOdmike(T_TJTREZULTAT *rezultat, const T_POVEZAVA *povezave, size_t steviloPovezav);
// The same into pairs {start, end}, one per word; the result is not changed.
void TJTPreslikajOdmikeV(uint64_t (*pari)[2], const T_TJTREZULTAT *rezultat, const T_POVEZAVA *povezave,
                         size_t steviloPovezav);
