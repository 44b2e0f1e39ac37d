// The letters of written forms as word pronunciation sees them: one record
// per character unit (a character with its combining marks) with the
// letter sets it belongs to, and the patterns of the letter rules.
#pragma once

#include <cstddef>
#include <cstdint>

// A vowel: a e i o u with and without accents, ẹ ọ, ə, the syllabic Ŕ Ś Ź Ĺ
// Ḿ, and ž with an acute.
bool JeSamoglasnik(const char16_t *znak, size_t n);

// The analysis of one character unit.
struct T_ORAANALIZAZNAKA {
  const char16_t *besedilo = nullptr;
  size_t dolzina = 0;  // UTF-16 units
  bool samoglasnik = false;
  bool naglasen = false;
  bool soglasnik = false;
  bool zveneci = false;
  bool nezveneci = false;
  bool zvocnik = false;
  bool nezvocnik = false;  // an obstruent
  bool presledek = false;
  bool zlog = false;  // the syllable mark '|'

  // Whether the unit matches one unit of a rule pattern: a class, or the
  // same letter compared without case; with `osnovno` the base letters
  // (the accents left out) are compared instead.
  bool Ustreza(const char16_t *vzorec, size_t n, bool osnovno = false) const;
};

// Fills the record for the unit at the text (n units left); its length.
size_t AnalizirajZnak(T_ORAANALIZAZNAKA &zapis, const char16_t *besedilo, size_t n);

// The record of a white-space unit that stands for a word's end.
T_ORAANALIZAZNAKA PresledekKonca();
