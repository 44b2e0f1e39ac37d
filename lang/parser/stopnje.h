// The clause stage table: a small automaton over the verb chain of a
// clause. The stage of a clause search state (T_STANJE_ANALIZE::tipStavka)
// names a row; a row says which languages may stand in it, which clause type
// it stands for, and to which row each kind of unit or member leads. Stage 0
// is no stage; 200 and 201 are special stages set by conjunction and IGR
// units, outside the table.
//
// A row is 20 bytes: the language mask (32 bits, little-endian; bit n for
// language code n), the clause type in byte 4 (0 to 9), and in byte 4 + n
// follow-up n (n = 1 to 15, the transition columns STOPNJA_STOLPEC_...).
// A follow-up of 0 leads to row 0, which no language may use.
#pragma once

#include <cstdint>

constexpr int32_t STEVILO_STOPENJ = 101;  // rows 0 to 100
constexpr int32_t DOLZINA_STOPNJE = 20;
constexpr int32_t STOPNJA_NI = 0;
constexpr int32_t STOPNJA_VEZNIKA = 200;  // set by a "VEZ" unit
constexpr int32_t STOPNJA_IGR = 201;      // set by an "IGR" unit

// Byte 4 of a row, and the transition columns by what leads through them.
constexpr int32_t STOPNJA_TIP = 4;
constexpr int32_t STOPNJA_STOLPEC_LOC_ZV = 5;    // "LOC" with letters 15-16 "zv"
constexpr int32_t STOPNJA_STOLPEC_IGP_T = 6;     // "IGP" with letter 15 't'
constexpr int32_t STOPNJA_STOLPEC_IGP = 7;       // "IGP" with another letter 15
constexpr int32_t STOPNJA_STOLPEC_IGR = 8;       // "IGR", and "GNT" with letter 15 'd'
constexpr int32_t STOPNJA_STOLPEC_IGS_N = 9;     // "IGS" with letter 15 'n', and "IGM"
constexpr int32_t STOPNJA_STOLPEC_IGS = 10;      // "IGS" with another letter 15
constexpr int32_t STOPNJA_STOLPEC_POVEDEK = 11;  // predicate parts and predicate noun phrases
constexpr int32_t STOPNJA_STOLPEC_PR4 = 12;      // "PRD" and "PR4" members
constexpr int32_t STOPNJA_STOLPEC_PR2 = 13;
constexpr int32_t STOPNJA_STOLPEC_PR3 = 14;
constexpr int32_t STOPNJA_STOLPEC_GSE = 15;
constexpr int32_t STOPNJA_STOLPEC_PR1 = 16;
constexpr int32_t STOPNJA_STOLPEC_GND = 17;    // "GND", and "GNT" with another letter 15
constexpr int32_t STOPNJA_STOLPEC_LOC_K = 18;  // "LOC" with letter 15 'k'
constexpr int32_t STOPNJA_PRVI_STOLPEC = 5;
constexpr int32_t STOPNJA_ZADNJI_STOLPEC = 19;  // 0 in every row

// The row of a stage 1 to 100; null for every other value (no stage, the
// special stages, and 101 to 199, which the table does not hold).
const uint8_t *VrsticaStopnje(int32_t stopnja);

// The row's language mask allows the language code (0 for row 0, for a
// stage without a row and for a code outside 0 to 31).
bool StopnjaVJeziku(int32_t stopnja, int32_t jezik);

// Row `stopnja` leads somewhere through the column (no stage: false).
bool StopnjaImaPrehod(int32_t stopnja, int32_t stolpec);

// What a stage step gives.
constexpr int32_t KORAK_STOPNJE_ZAVRNJEN = -1;  // the unit or member is refused
constexpr int32_t KORAK_STOPNJE_BREZ = 0;       // no stage: nothing changed
constexpr int32_t KORAK_STOPNJE_SPREJET = 1;

// The stage step through a column 5 to 19: with a row, the stage becomes the
// column's follow-up, and the step is refused when the language may not
// stand in the new row (so always for a follow-up of 0). Without a row the
// stage stays and the step is refused only when the column is required.
int32_t KorakStopnje(uint8_t &stopnja, int32_t stolpec, int32_t jezik, bool obvezen);
