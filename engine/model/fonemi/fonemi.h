// Phoneme codes, their symbols, classes, visemes and SAPI phone names, and
// the phoneme string.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"

// 0 ends a phoneme string; 1-60 phonemes, 61-63 pauses, 128 unknown, 129
// syllable boundary; 130-140 only as pattern classes of the cross-word rules.
using T_ORAFONEM = int32_t;

constexpr T_ORAFONEM FONEM_KONEC = 0;
constexpr T_ORAFONEM FONEM_PREMOR = 61;
constexpr T_ORAFONEM FONEM_PREMOR_VEJICA = 62;
constexpr T_ORAFONEM FONEM_PREMOR_PIKA = 63;
constexpr T_ORAFONEM FONEM_NEZNAN = 128;
constexpr T_ORAFONEM FONEM_ZLOG = 129;
constexpr T_ORAFONEM NAJVECJI_FONEM = 63;

struct T_FONEMIME {
  T_ORAFONEM koda;
  const char *ime;
};

// Symbols in the order the reader tries them (the first prefix wins).
constexpr size_t STEVILO_SIMBOLOV = 70;
extern const T_FONEMIME TabelaFonemov[STEVILO_SIMBOLOV];
// SAPI phone-set names in the order the reader tries them.
constexpr size_t STEVILO_IMEN_SAPI = 76;
extern const T_FONEMIME TabelaFonemovSAPI[STEVILO_IMEN_SAPI];
// Four letters per code 0-63: kind (V, C, L), stress or manner, voicing,
// place (see the inventory).
extern const char *const RazrediFonemov[NAJVECJI_FONEM + 1];
extern const uint8_t TabelaVizemov[NAJVECJI_FONEM + 1];

// The symbol of a code; null when it has none.
const char *VrniImeFonema(T_ORAFONEM koda);
// Skips white space, then reads the first symbol that the text begins with;
// `konec` goes behind it. No symbol: 128, and `konec` one character on
// (at the text's end it stays there).
T_ORAFONEM PreberiFonem(const char *besedilo, const char **konec);
T_ORAFONEM PreberiFonem(const char16_t *besedilo, const char16_t **konec);
bool JeFonem(const char *besedilo);
bool JeFonem(const char16_t *besedilo);
// Reads symbol after symbol over the first n characters; the position (in
// front of skipped white space) of the first place without a symbol or with
// "?"; -1 when n characters or the terminator are reached.
ptrdiff_t PoisciNeveljavenFonem(const char *besedilo, size_t n);
ptrdiff_t PoisciNeveljavenFonem(const char16_t *besedilo, size_t n);

const char *VrniImeFonemaSAPI(T_ORAFONEM koda);
// The first SAPI name that the text matches to its end; a run of white space
// in the text matches a different white-space character of the name. None:
// 128 and `konec` at the first white space or terminator after the first
// character.
T_ORAFONEM PreberiFonemSAPI(const char *besedilo, const char **konec);
T_ORAFONEM PreberiFonemSAPI(const char16_t *besedilo, const char16_t **konec);
// Every SAPI row as "name code " (the code in at least four hex digits).
void IzpisiTabeloFonemovSAPI(RNizU &izhod);

int VrniVizemFonema(T_ORAFONEM koda);
// The code that stress and length variants fold onto (2 and 3 onto 1, ...).
T_ORAFONEM VrniOsnovniFonem(T_ORAFONEM koda);

// A phoneme string: up to 15 codes inline, ended by code 0.
class RNizF : public RNizP<T_ORAFONEM, 16> {
 public:
  RNizF() = default;
  RNizF(const RNizF &) = default;
  RNizF(RNizF &&) noexcept = default;
  RNizF &operator=(const RNizF &) = default;
  RNizF &operator=(RNizF &&) noexcept = default;

  // Empty, with room for n codes.
  explicit RNizF(size_t n) { Pripravi(n); }
  // n times the code (empty for code 0).
  RNizF(T_ORAFONEM koda, size_t n);
  // Up to n codes or the first 0.
  RNizF(const T_ORAFONEM *kode, size_t n) { Nastavi(kode, n); }
  // The first min(n, length) codes of s.
  RNizF(const RNizF &s, size_t n) { Nastavi(s.VrniNiz(), n < s.VrniDolzino() ? n : s.VrniDolzino()); }
};
