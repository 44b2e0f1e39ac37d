// The tokenizer's language variants: each hands the shared tokenizer its
// abbreviation lists and character classes (podatkijezikov.h). The word
// rules follow the collection's source language, not the variant. Only the
// Slovenian one is created by the library.
#pragma once

#include "lang/tokenizer/rezalnik.h"

class JzRezalnikSL : public JzRezalnik1 {
 public:
  explicit JzRezalnikSL(JzZbirka0 *zbirka);
};

class JzRezalnikEN : public JzRezalnik1 {
 public:
  explicit JzRezalnikEN(JzZbirka0 *zbirka);
};

class JzRezalnikSQ : public JzRezalnik1 {
 public:
  explicit JzRezalnikSQ(JzZbirka0 *zbirka);
};

class JzRezalnikFR : public JzRezalnik1 {
 public:
  explicit JzRezalnikFR(JzZbirka0 *zbirka);
};

class JzRezalnikDE : public JzRezalnik1 {
 public:
  explicit JzRezalnikDE(JzZbirka0 *zbirka);
};

class JzRezalnikHR : public JzRezalnik1 {
 public:
  explicit JzRezalnikHR(JzZbirka0 *zbirka);
};
