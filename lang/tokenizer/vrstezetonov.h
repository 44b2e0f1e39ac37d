// The kinds of tokens the tokenizer writes into the text record's word
// kind (vrstaBesede); the tagger reads its fixed readings by them.
#pragma once

#include <cstdint>

// A forced cut k of the cut table is -(k + 1).
constexpr int32_t VRSTA_NAVADNA = 0;
constexpr int32_t VRSTA_URL = 1;
constexpr int32_t VRSTA_IP = 2;
constexpr int32_t VRSTA_EPOSTA = 3;
constexpr int32_t VRSTA_SMESKO = 9;
constexpr int32_t VRSTA_ULOMEK = 10;
constexpr int32_t VRSTA_DECIMALNO = 11;
constexpr int32_t VRSTA_CAS = 30;
constexpr int32_t VRSTA_TELEFON = 41;
constexpr int32_t VRSTA_SPOJINA = 42;
constexpr int32_t VRSTA_AKT = 43;
constexpr int32_t VRSTA_DATUM = 44;
