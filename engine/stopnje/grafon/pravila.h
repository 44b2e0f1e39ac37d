// Phonemes at word boundaries: the end of a word adjusts to the first
// phoneme of the next (voicing, devoicing, place), and a vowel turns the
// next word's initial u into a non-syllabic U. The rules are written from
// engine/sl/medbesedna.txt (engine/sl/medbesedna_tabele.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/model/fonemi/fonemi.h"

// Pattern codes that stand for a class of phonemes rather than for one.
constexpr T_ORAFONEM VZOREC_SAMOGLASNIK = 130;
constexpr T_ORAFONEM VZOREC_NAGLASEN_SAMOGLASNIK = 134;
constexpr T_ORAFONEM VZOREC_SOGLASNIK = 135;
constexpr T_ORAFONEM VZOREC_ZVENECI_SOGLASNIK = 136;
constexpr T_ORAFONEM VZOREC_NEZVENECI_SOGLASNIK = 137;
constexpr T_ORAFONEM VZOREC_ZVOCNIK = 138;
constexpr T_ORAFONEM VZOREC_ZVENECI_NEZVOCNIK = 139;
constexpr T_ORAFONEM VZOREC_NEZVENECI_NEZVOCNIK = 140;

// A phoneme with what its class letters say of it; codes without class
// letters (above 63) have every flag clear.
struct T_ORAANALIZAFONEMA {
  T_ORAFONEM koda;
  uint8_t samoglasnik;
  uint8_t naglasenSamoglasnik;
  uint8_t soglasnik;
  uint8_t zveneci;  // a vowel or a voiced consonant
  uint8_t nezveneciSoglasnik;
  uint8_t zvocnik;    // a sonorant
  uint8_t nezvocnik;  // an obstruent
};

T_ORAANALIZAFONEMA AnalizirajFonem(T_ORAFONEM koda);
// Whether the phoneme matches one pattern entry: a class code, or the same
// phoneme.
bool UstrezaVzorcu(const T_ORAANALIZAFONEMA &fonem, T_ORAFONEM vzorec);

// One cross-word rule: the phonemes that end a word and those that start
// the next (0-terminated), and what each becomes (empty: it stays).
constexpr size_t DOLZINA_VZORCA = 8;
struct T_ORAMEDBESEDNOPRAVILO {
  T_ORAFONEM konec[DOLZINA_VZORCA];
  T_ORAFONEM zacetek[DOLZINA_VZORCA];
  T_ORAFONEM novKonec[DOLZINA_VZORCA];
  T_ORAFONEM novZacetek[DOLZINA_VZORCA];
};

// The rules in the order they are tried.
constexpr size_t STEVILO_MEDBESEDNIH_PRAVIL = 47;
extern const T_ORAMEDBESEDNOPRAVILO MedbesednaPravila[STEVILO_MEDBESEDNIH_PRAVIL];

// Applies the first rule that matches the end of `beseda` and the start of
// `naslednja` (the next word's phonemes, or a single pause before a pause
// or the sentence's end); either string may change. Syllable boundaries
// are passed over: at the start of the next word one stays in front of a
// replaced start, inside a replaced end it goes in front of the new end,
// and after the word's last phoneme it stays at the end. The index of the
// rule applied; -1 when none matches.
int UporabiMedbesednaPravila(RNizF &beseda, RNizF &naslednja);
