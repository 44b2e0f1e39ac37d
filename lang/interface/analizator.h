// The analyser handle: the top layer of the handle chain. It adds the
// parser to the tagger layer and runs the three stages over a chunk on one
// progress scale (tokenizer 0 .. 142, tagger 142 .. 428, parser 428 ..
// 1000 of 1000): the tokenizer and the tagger into the work record's second
// text record, the parser from there into its first, which the result
// writer reads. The speech engine makes one per engine object and calls
// TJTAnaliziraj once per sentence it needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "lang/common/delavci.h"
#include "lang/interface/oznacevalnikrocaj.h"

constexpr int64_t NAPREDEK_ANALIZE_REZANJE = 142;
constexpr int64_t NAPREDEK_ANALIZE_OZNACEVANJE = 428;

class RTJTAnalizator : public RTJTOznacevalnik {
 public:
  RTJTAnalizator() = default;
  ~RTJTAnalizator() override;

  // The tagger layer, then for the Slovenian pair the parser. 0; NAPAKA_TJT_NIPARA
  // without a pair, the lower layers' failures, NAPAKA_TJT_NEPODPRTO for another pair,
  // NAPAKA_TJT_POMNILNIK when the parser cannot be made, NAPAKA_TJT_RAZCLENJEVALNIK when it is not
  // ready. A failure releases the handle.
  int32_t Inicializiraj(const T_TJTJEZIKOVNIPAR *par);
  int32_t Sprosti() override;

  // The three stages over library text already loaded into the work record
  // (length 0xFFFFFFFF: up to the NUL); the paragraph kind goes to the
  // tokenizer, the sentence budget (0xFFFFFFFF and more: none) and the
  // handle's depth and option to the parser. 0; NAPAKA_TJT_RAZCLENJEVALNIK without all
  // three stages; NAPAKA_TJT_REZANJE, NAPAKA_TJT_OZNACEVANJE, NAPAKA_TJT_RAZCLEMBA when the tokenizer,
  // the tagger or the parser fails; OPOMBA_TJT_PREKINJENO when a stage was asked to
  // stop. The result of a stage that did not end with 0 is what the stages
  // before it left.
  virtual int32_t Analiziraj(const char *besedilo, size_t dolzina, T_TJTVRSTAODSTAVKA vrsta,
                             uint64_t proracun, const T_DoLoCeNiRaZrEz *razrezi);
  // The same over n records at once, through the workers' batch operations;
  // budgets may be absent (none).
  virtual int32_t AnalizirajOdstavke(uint64_t n, RTJTPodatkiOdstavka *const *odstavki,
                                     const char *const *besedila, const int64_t *dolzine,
                                     const int32_t *vrste, const uint64_t *proracuni,
                                     const T_DoLoCeNiRaZrEz *const *razrezi);

  std::unique_ptr<JzAnaliza> razclenjevalnik;

 protected:
  // The parser over the handle's collection: the Slovenian parser.
  virtual JzAnaliza *UstvariRazclenjevalnik();
};

int32_t TJTUstvariAnalizator(RTJTAnalizator **rocaj, const T_TJTJEZIKOVNIPAR *par);
int32_t TJTUstvariAnalizatorZaJezika(RTJTAnalizator **rocaj, LANGID izvor, LANGID cilj);
int32_t TJTUniciAnalizator(RTJTAnalizator *rocaj);

// Analyses the request chunk by chunk and appends each chunk's sentences,
// segments, words, readings and senses to the result, at positions of the
// request's text; at most the request's sentence budget of sentences (the
// chunk that reaches it is the last). Start at or past the end, or a NUL at
// the start: 0 and nothing appended. A failure or a stop (OPOMBA_TJT_PREKINJENO) ends
// the call; chunks appended before stay. The status of the last chunk.
int32_t TJTAnaliziraj(RTJTAnalizator *rocaj, T_TJTREZULTAT *rezultat, const T_TJTZAHTEVA *zahteva);
// The n requests' chunks analysed in one batch (no budgets); result i gets
// request i's chunks in text order unless the batch failed or was stopped,
// when nothing is appended. The batch's status.
int32_t TJTAnalizirajOdstavke(RTJTAnalizator *rocaj, T_TJTREZULTAT *rezultati, const T_TJTZAHTEVA *zahteve,
                              size_t n, uint64_t uporabniskaVrednost);
// Empties the parser's discourse contexts, for a new text: the parser's
// result; NAPAKA_TJT_RAZCLENJEVALNIK without a parser.
int32_t TJTPonastaviRazclenjevalnik(RTJTAnalizator *rocaj);
