// NO-CALLER: the parser's variants for English, Albanian, French, German and
// Croatian: the core with each language's tables, person lemmas and
// answers of the language hooks. The analyser creates none of them (its one
// language pair is Slovenian); they are complete but not reachable.
//
// Of their lexical tables only what is written out here exists: the rule
// lists of English, Albanian, German and Croatian, and the Albanian
// capitalised first names, are empty (see README).
#pragma once

#include <cstdint>

#include "lang/parser/analiza1.h"

class JzPogledBesed;
class JzZbirka;

// The pronoun-subject agreement after word i (a subject pronoun): on word
// `cilj`, from its last reading, nouns, adjectives but of kind 'g',
// pronouns of kind 'p' or 's' and verbs of kind 'n' or 'd' go; when word i
// has one live reading, so do finite verbs whose person or number differ
// from the pronoun's.
void ZaimekInOsebek(const JzPogledBesed &pogled, int32_t i, int32_t cilj);

// The English lemma-key table, by index.
constexpr int32_t STEVILO_KLJUCEV_EN = 6;
constexpr int32_t KLJUC_EN_BE_V = 0;
constexpr int32_t KLJUC_EN_HAVE_V = 1;
extern const char *const KljuciLemEN[STEVILO_KLJUCEV_EN];

// What every variant here shares: the person lemmas from its four keys and
// the gender letter, and a property table.
class JzAnalizaRazlicica : public JzAnaliza1 {
 public:
  struct T_JEZIK {
    const char *const *pravila;
    const char *const *izjemeVelikih;
    const char *const *izjemeMalih;
    const char *const *izjemePrvegaImena;
    const char *const *izjemeDrugegaImena;
    const char *const *izjemeZvez;
    const char *const *kljuciOseb;  // four keys
    char crkaJezika;
    int32_t lastnost4, lastnost5;
    const int32_t *enice;  // the properties that give 1, ended by 0
  };
  JzAnalizaRazlicica(JzZbirka *zbirka, const T_JEZIK &jezik, JzDodeljevalnikPodrocij *dodeljevalnik);

  // Properties 4 and 5 from the table, 1 for those it lists, else 0.
  int32_t VrniLastnostJezika(int32_t lastnost) override;

 protected:
  // The frame with its 9th letter 'n' for a negated clause, applied.
  int32_t Uporabi(T_STANJE_ANALIZE *stanje, const char *predloga);
  // Empties the text of the clause-frame stack's free entry.
  void IzprazniOkvir();
  // The stack entry the last application filled.
  T_OKVIR_STAVKA *ZadnjiOkvir(int32_t prej);

 private:
  const T_JEZIK &opis_;
};

// The segment hook of Albanian, French, German and Croatian: particles
// before adjectives, subject pronouns before verbs, and adverbs after
// particles.
class JzAnalizaDruga : public JzAnalizaRazlicica {
 public:
  using JzAnalizaRazlicica::JzAnalizaRazlicica;
  int32_t IzlociOznakeSegmenta() override;
};

class JzAnalizaEN : public JzAnalizaRazlicica {
 public:
  explicit JzAnalizaEN(JzZbirka *zbirka, JzDodeljevalnikPodrocij *dodeljevalnik = nullptr);
  // Tag elimination of the segment: the pronoun-subject agreement and
  // twenty neighbour rules.
  int32_t IzlociOznakeSegmenta() override;
  // Clause kind 24 and flag 0x4 without 0x8 take no frame; then the core's
  // choice, the English frames by auxiliary, infinitive, GDB and copula
  // kinds, and the default.
  int32_t DolociOkvirjeStavka(T_STANJE_ANALIZE *stanje) override;
  // Word preparation (pripravabesed.cpp): single letters, "to" and dashes between
  // numbers, "on", "He" and a few more; the word after an article, "be",
  // "in" and "and"; and three-word rules around "of", articles and "have".
  int32_t RazresiHomografe(JzPodatkiBesedila *zapis, int32_t poved) override;
  int32_t ObdelajBesedo(int32_t w) override;
  int32_t PreveriTrojico(int32_t w) override;

 private:
  uint32_t kljucneLemeEN_[STEVILO_KLJUCEV_EN] = {};
};

class JzAnalizaSQ : public JzAnalizaDruga {
 public:
  explicit JzAnalizaSQ(JzZbirka *zbirka, JzDodeljevalnikPodrocij *dodeljevalnik = nullptr);
  int32_t DolociOkvirjeStavka(T_STANJE_ANALIZE *stanje) override;
  // "e", "i", "im", "H&euml;n&euml;" and "me" (pripravabesed.cpp).
  int32_t RazresiHomografe(JzPodatkiBesedila *zapis, int32_t poved) override;
};

class JzAnalizaFR : public JzAnalizaDruga {
 public:
  explicit JzAnalizaFR(JzZbirka *zbirka, JzDodeljevalnikPodrocij *dodeljevalnik = nullptr);
  // The first French frame adds 350,000 to the stack entry it fills.
  int32_t DolociOkvirjeStavka(T_STANJE_ANALIZE *stanje) override;
};

class JzAnalizaDE : public JzAnalizaDruga {
 public:
  explicit JzAnalizaDE(JzZbirka *zbirka, JzDodeljevalnikPodrocij *dodeljevalnik = nullptr);
  // No clause kind or flag test before the core's choice.
  int32_t DolociOkvirjeStavka(T_STANJE_ANALIZE *stanje) override;
  // Particles that need a number, an adverb or a time noun after them; a
  // few words that are no nouns; infinitive readings without a verb to
  // govern them (pripravabesed.cpp).
  int32_t ObdelajBesedo(int32_t w) override;
  int32_t RazresiHomografe(JzPodatkiBesedila *zapis, int32_t poved) override;
};

class JzAnalizaHR : public JzAnalizaDruga {
 public:
  explicit JzAnalizaHR(JzZbirka *zbirka, JzDodeljevalnikPodrocij *dodeljevalnik = nullptr);
  // The Slovenian step with the Croatian differences.
  int32_t DolociOkvirjeStavka(T_STANJE_ANALIZE *stanje) override;
};
