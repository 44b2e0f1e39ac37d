// The tagger layer of the handle chain: the tokenizer layer with the tagger
// worker. It tokenizes and tags one text, or a list of paragraph records,
// into the records' first text record under one progress scale, and carries
// the tagger-level C functions, which cut requests into chunks, tag them and
// append their results (nothing in the system calls them; the analyser
// handle's functions are the ones in use).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "lang/common/delavci.h"
#include "lang/interface/rezalnikrocaj.h"

// Progress of one tagging call in 1000ths: tokenizing, then tagging.
constexpr int64_t NAPREDEK_OZNACEVANJA_REZANJE = 333;
constexpr int64_t NAPREDEK_CELOTA = 1000;

class RTJTOznacevalnik : public RTJTRezalnik {
 public:
  RTJTOznacevalnik() = default;
  ~RTJTOznacevalnik() override;

  // The tokenizer layer, then for the Slovenian pair the tagger. 0;
  // NAPAKA_TJT_NIPARA without a pair, the lower layers' failures, NAPAKA_TJT_NEPODPRTO for
  // another pair, NAPAKA_TJT_POMNILNIK when the tagger cannot be made, NAPAKA_TJT_OZNACEVALNIK
  // when it is not ready. A failure releases the handle.
  int32_t Inicializiraj(const T_TJTJEZIKOVNIPAR *par);
  int32_t Sprosti() override;

  // Tokenizes (0 .. 333 of the scale) and tags (333 .. 1000) the text into
  // the work record's first text record; arguments as Razrezi. 0;
  // NAPAKA_TJT_OZNACEVALNIK without both workers (the progress slot untouched),
  // NAPAKA_TJT_REZANJE when tokenizing fails (the tagger is not called), NAPAKA_TJT_OZNACEVANJE
  // when tagging fails, OPOMBA_TJT_PREKINJENO when either was asked to stop.
  virtual int32_t Oznaci(const char *besedilo, uint32_t dolzina, int32_t vrednost, uint64_t omejitev,
                         const T_DoLoCeNiRaZrEz *razrezi);
  // The same for n records, each into its own first text record (arguments
  // as RazreziOdstavke).
  virtual int32_t OznaciOdstavke(uint64_t n, RTJTPodatkiOdstavka *const *odstavki,
                                 const char *const *besedila, const int64_t *dolzine,
                                 const int32_t *vrednosti, const int64_t *omejitve,
                                 const T_DoLoCeNiRaZrEz *const *razrezi);

  std::unique_ptr<JzOznacevalnik> oznacevalnik;

 protected:
  // The Slovenian tagger over the handle's collection.
  virtual JzOznacevalnik *UstvariOznacevalnik();

  // The nested indicator's own range and its parent's: 0 .. 1000.
  static void ZacniNapredek(RZacasniNapredek &napredek);
  // The tokenizer into `zapis` in [0, meja) of the parent's range, then the
  // tagger over it in [meja, konec); each slice's start is reported as it
  // begins. The layer's status of the first stage that did not end with 0.
  int32_t RazreziInOznaci(RZacasniNapredek &napredek, JzPodatkiBesedila *zapis, const char *besedilo,
                          int32_t dolzina, int32_t vrednost, int32_t omejitev,
                          const T_DoLoCeNiRaZrEz *razrezi, int64_t meja, int64_t konec);
  // The same through the workers' batch operations.
  int32_t RazreziInOznaciSkupino(RZacasniNapredek &napredek, int32_t n, JzPodatkiBesedila *const *zapisi,
                                 const char *const *besedila, const int64_t *dolzine,
                                 const int32_t *vrednosti, const int64_t *omejitve,
                                 const T_DoLoCeNiRaZrEz *const *razrezi, int64_t meja, int64_t konec);
};

// NO-CALLER: the tagger-level functions; the system analyses through the
// analyser handle (analizator.h).
int32_t TJTUstvariOznacevalnik(RTJTOznacevalnik **rocaj, const T_TJTJEZIKOVNIPAR *par);
int32_t TJTUstvariOznacevalnikZaJezika(RTJTOznacevalnik **rocaj, LANGID izvor, LANGID cilj);
// 0 whatever the release gives.
int32_t TJTUniciOznacevalnik(RTJTOznacevalnik *rocaj);
// Tokenizes and tags the request chunk by chunk and appends each chunk's
// sentences, tokens and readings to the result; the request's paragraph
// kind goes to the tokenizer as its caller value and its sentence budget as
// the segment limit. The status of the last chunk, 0 when none was tagged.
int32_t TJTOznaci(RTJTOznacevalnik *rocaj, T_TJTREZULTAT *rezultat, const T_TJTZAHTEVA *zahteva);
// The n requests' chunks tagged in one batch; result i gets request i's
// chunks, in text order, unless the batch failed or was stopped (its status
// is returned and nothing is appended). The caller value stays in the
// handle's parameter block.
int32_t TJTOznaciOdstavke(RTJTOznacevalnik *rocaj, T_TJTREZULTAT *rezultati, const T_TJTZAHTEVA *zahteve,
                          size_t n, uint64_t uporabniskaVrednost);
