// The Slovenian variant of the parser, the only one the analyser creates:
// the core with the Slovenian lexical tables (tabele.h), the lemmas of its
// key words and of the persons resolved against the collection, and the
// Slovenian answers of the language hooks.
#pragma once

#include <cstdint>

#include "lang/parser/analiza1.h"

class JzZbirka;

// The keys of the key-lemma table, by index (KLJUC_ODA ... KLJUC_IMETI).
extern const char *const KljuciLemSL[STEVILO_KLJUCNIH_LEM];
// The keys of the person lemmas, by index (OSEBA_JAZ ... OSEBA_BITI).
extern const char *const KljuciOsebSL[4];

// How a variant's clause-frame step differs from the Slovenian one, on one
// code path (KorakOkvirjevSL): the Croatian step leaves the tree text as it
// is, tries "(-STAg-nppr-vt-------:" for an auxiliary of kind 3 with an
// infinitive of kind 5 and finite verb kind 1 first, and takes a copula of
// kind 2 only in clauses of type 0 or 4.
struct T_RAZLICICA_OKVIRJEV {
  bool koncajBesedilo = true;
  bool vrsticaPredA = false;
  bool tipiJBrez5 = false;
};
int32_t KorakOkvirjevSL(JzAnaliza1 &jedro, T_STANJE_ANALIZE *stanje, const T_RAZLICICA_OKVIRJEV &razlicica);

// JzAnalizaSL is defined in: analizasl.cpp (construction, lemma keys, the language's properties),
// homografi.cpp (homographs and context rules), besedesl.cpp (per-word and three-word rules), izlocanje.cpp
// (tag elimination), izbira.cpp (the choice among the readings left), vezljivost.cpp (valency frames),
// okvirjisl.cpp (clause frames; also the step KorakOkvirjevSL).
class JzAnalizaSL : public JzAnaliza1 {
 public:
  // The parser over the collection (not owned). Never raises for a work
  // area it cannot have: the status (VrniStanje) is then -1. The key-lemma
  // table is looked up once per collection and process, the four person
  // lemmas by every construction; a key the collection does not know gives
  // lemma 0. Construction may run on several threads at once.
  explicit JzAnalizaSL(JzZbirka *zbirka, JzDodeljevalnikPodrocij *dodeljevalnik = nullptr);
  ~JzAnalizaSL() override;

  // 4 gives 10, 5 gives 4; 1, 8, 12 to 16 and 19 give 1; any other 0.
  int32_t VrniLastnostJezika(int32_t lastnost) override;

  // Word preparation of the current sentence (homografi.cpp, besedesl.cpp).
  // Readings that single letters, written accents, some forty fixed words
  // in context and the agreement of "jih" and "ju" after ", ki" rule out.
  // Runs first, once per sentence. 0.
  int32_t RazresiHomografe(JzPodatkiBesedila *zapis, int32_t poved) override;
  // Readings of word w+1 (and of w) that numbers, dates, measures and a few
  // fixed words make impossible; for every w with a word after it. 0.
  int32_t ObdelajBesedo(int32_t w) override;
  // The same over the words w, w+1 and w+2 ("pred 5 leti", "ve&ccaron; kot
  // 5", "..., ki"); for every w whose token w+2 is a word. 0.
  int32_t PreveriTrojico(int32_t w) override;

  // Tag elimination over the current segment (prvaBeseda, steviloBesed;
  // izlocanje.cpp): the question word of a question, "ne" before a verb,
  // "rekel"/"rekla" before "sem"/"je", the case after a preposition, the
  // agreement of neighbouring words, the single finite verb and participle
  // of a stretch between conjunctions, multi-word readings without a sense.
  // A word keeps its last live reading but where a reading or a lemma is
  // named outright. Then the readings left are ordered (IzberiBranja). 0.
  int32_t IzlociOznakeSegmenta() override;

  // The valency frame of a short verb group at the start of the current
  // segment (prvaBeseda, steviloBesed), read from the first reading of each
  // word in the result record: an auxiliary with a participle, a pronoun or
  // a noun with the verb, an imperative. The frame text ("(GP" and the
  // group's letters, then the positions of its parts) goes into the result
  // record's pool and its offset into the segment's besediloSegmenta.
  // 0, or -1 when the pool cannot take it (nothing is stored then).
  int32_t DolociVezljivost(int32_t segment) override;

  // The clause-frame step (okvirjisl.cpp): checks that refuse a clause
  // first, the frames of clauses with a reflexive "se", the core's choice,
  // then the frames of auxiliary, infinitive and copula clauses and of
  // clauses opened by "&ccaron;e", and the fallback.
  int32_t DolociOkvirjeStavka(T_STANJE_ANALIZE *stanje) override;

  // The syntactic search over the sentence's readings in the order their
  // places make likeliest (IzberiBranja, izbira.cpp), so that its scorer
  // sees the case basic parsing reads a noun phrase in.
  int32_t AnalizirajSegmente() override;

 private:
  // Word t after a preposition that governs one of the n case letters:
  // when some reading of t can stand in one of them, its readings that
  // cannot (and its verb readings) go. 0.
  int32_t UskladiSklonPoPredlogu(int32_t t, const char *skloni, int32_t n);
  // Gender, number and case agreement of word k and the word after it, both
  // ways, and the locative and instrumental after a noun or verb. 0.
  int32_t UskladiSosednjiBesedi(int32_t k);
  // The readings of the segment's words that their places make the
  // likeliest go first (izbira.cpp): the case of each noun phrase by the
  // preposition, noun phrase or verb before it, the agreement of its
  // modifiers, a predicative adjective after "biti". Eliminates nothing.
  void IzberiBranja();

  // The key lemmas of this parser's collection; kljucneLeme points here.
  uint32_t kljucneLemeSL_[STEVILO_KLJUCNIH_LEM] = {};
};
