// The tokenizer layer of the handle chain: the collection handle with the
// work paragraph record, the chunk mode of the paragraph drivers and the
// tokenizer worker. It tokenizes one text, or a list of paragraph records,
// into the records' first text record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "lang/common/delavci.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/records/odstavek.h"

class RTJTRezalnik : public RTJTZbirka {
 public:
  RTJTRezalnik() = default;
  ~RTJTRezalnik() override;

  // The collection layer, then for the Slovenian pair the tokenizer. 0;
  // NAPAKA_TJT_NIPARA without a pair, the collection layer's failure, NAPAKA_TJT_NEPODPRTO
  // for another pair, NAPAKA_TJT_POMNILNIK when the tokenizer cannot be made,
  // NAPAKA_TJT_REZALNIK when it is not ready. A failure releases the handle.
  int32_t Inicializiraj(const T_TJTJEZIKOVNIPAR *par);
  int32_t Sprosti() override;
  // The collection layer's, then the work record is emptied and gives back
  // its storage. 0.
  int32_t Ponastavi() override;

  // Tokenizes library text (length 0xFFFFFFFF: up to the NUL; a segment
  // limit of 0xFFFFFFFF or more: none) into the work record's first text
  // record; cuts may be null. 0; NAPAKA_TJT_REZALNIK without a tokenizer, NAPAKA_TJT_REZANJE
  // when it fails, OPOMBA_TJT_PREKINJENO when it was asked to stop.
  virtual int32_t Razrezi(const char *besedilo, uint32_t dolzina, int32_t vrednost, uint64_t omejitev,
                          const T_DoLoCeNiRaZrEz *razrezi);
  // The same for n records, each into its own first text record; the texts
  // come from `besedila` (the records' texts, cuts and links stay as they
  // are). Lengths, values, limits and cuts may be absent.
  virtual int32_t RazreziOdstavke(uint64_t n, RTJTPodatkiOdstavka *const *odstavki,
                                  const char *const *besedila, const int64_t *dolzine,
                                  const int32_t *vrednosti, const int64_t *omejitve,
                                  const T_DoLoCeNiRaZrEz *const *razrezi);

  RTJTPodatkiOdstavka odstavek;
  // The chunk mode (KOSI_..., lang/records/kosi.h).
  int32_t nacinKosov = 0;
  std::unique_ptr<JzRezalnik> rezalnik;

 protected:
  // The Slovenian tokenizer over the handle's collection.
  virtual JzRezalnik *UstvariRezalnik();
};

// The paragraph mode of the chunk rule: 0 every line, 1 an empty line, 2
// only the limits end a chunk. 0 (NAPAKA_ARGUMENT for null).
int32_t TJTNastaviNacinOdstavkov(RTJTRezalnik *rocaj, int nacin);
