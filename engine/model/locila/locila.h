// Punctuation classes: which class a punctuation or symbol text belongs
// to, and the spoken name of every class in its five count forms.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t STEVILO_RAZREDOV_LOCIL = 68;
// A text of no class.
constexpr int32_t BREZ_RAZREDA_LOCILA = 255;

// The codes that the engine names.
enum : int32_t {
  LOCILO_PRESLEDEK = 1,
  LOCILO_VEJICA = 2,
  LOCILO_PIKA = 3,
  LOCILO_TRIPICJE = 11,
  LOCILO_POMISLJAJ = 12,
  LOCILO_VEZAJ = 13,
  LOCILO_PLUS = 57,
  LOCILO_MINUS = 58,
};

// The strings of each class, in the order they are tried: NUL-separated
// and ended by an empty string; null for a class without strings.
extern const char16_t *const TabelaLocil[STEVILO_RAZREDOV_LOCIL];

// A spoken name in the count forms F1 to F5 (nominative singular, genitive
// singular, dual, plural nominative, plural genitive). Each form is a word
// list: dictionary keys "lemma+MSD", NUL-separated and ended by an empty
// key; null when the class has no name.
struct T_IMELOCILA {
  const char16_t *oblike[5];
  char spol;       // gender letter of a count: 'm', 'z' or 's'
  uint8_t simbol;  // 1: a symbol, always spoken; 0: a punctuation mark
};
extern const T_IMELOCILA ImenaLocil[STEVILO_RAZREDOV_LOCIL];

// The class of a text of `dolzina` units or up to a 0.
//
// With `dolzinaIzhod` (prefix mode): a run of white space at the start is
// class 1 with the run's length; otherwise the first string, class by
// class in code order, that begins the text gives its class and length;
// else BREZ_RAZREDA_LOCILA with length 1 when the first character is
// punctuation, 0 otherwise.
//
// Without it (whole mode): one white-space character is class 1; else the
// first class with a string equal to the whole text; else
// BREZ_RAZREDA_LOCILA.
//
// A character in two classes always gets the lower code.
int32_t VrniKodoLocila(const char16_t *besedilo, size_t dolzina, size_t *dolzinaIzhod = nullptr);
