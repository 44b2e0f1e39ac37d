// The two result records a worker can fill for a whole text besides the
// analysis: the translation (an output text whose pieces link back to the
// words, segments and sentences of the input record) and the error list (a
// code per word span with an optional suggestion). Nothing in the system
// fills their lists; a caller that does owns the meaning of the caller
// values they keep.
//
// Arrays live on the library heap. A call that cannot get memory, or a full
// list of a fixed record, refuses with NAPAKA_ZAPIS_POMNILNIK and leaves the
// counts as they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "lang/common/rsgml.h"
#include "lang/common/zapisi.h"

class JzPodatkiBesedila;

// One link of an input item to an output entry.
struct T_POVEZAVAPREVODA {
  int32_t vhod;
  int32_t izhod;
};

// NO-CALLER: no worker of the system translates.
class JzPrevodBesedila : public RSgml {
 public:
  JzPrevodBesedila() = default;
  JzPrevodBesedila(const JzPrevodBesedila &) = delete;
  JzPrevodBesedila &operator=(const JzPrevodBesedila &) = delete;
  virtual ~JzPrevodBesedila();

  // Sizes the text area and the lists and empties them; an array whose size
  // is unchanged is kept, a capacity of 0 frees it. 0 or NAPAKA_ZAPIS_POMNILNIK.
  int32_t Inicializiraj(int32_t bajtov, int32_t povezaveBesed, int32_t razponi, int32_t povezaveSegmentov,
                        int32_t segmenti, int32_t povezavePovedi, int32_t povedi, bool stalen);
  // Appends the text and the separator (0: none). With no first word (-1)
  // or without span and link lists it records no link and returns 0; else
  // it records the span of the text and links words prva .. prva + n - 1 to
  // it and returns the span's index. -1 when the text, the span or a link
  // does not fit: the record is then as it was before the call.
  int32_t DodajNiz(const char *niz, int32_t prva, int32_t n, char locilo);
  // The next output sentence (segment) with two caller values, linked from
  // the input sentences (segments) prva .. prva + n - 1. 0 (also when the
  // record keeps no such list), or NAPAKA_ZAPIS_POMNILNIK.
  int32_t DodajPoved(int32_t a, int32_t b, int32_t prva, int32_t n);
  int32_t DodajSegment(int32_t a, int32_t b, int32_t prva, int32_t n);
  // Entity references of the small code-page-1250 table become their bytes
  // in place; the spans follow. Returns 0.
  int32_t PretvoriVKodnoStran();
  // Turns the spans and the text length into character positions of the
  // decoded text (UTF-16 units with `utf16`, else code-page-1250 bytes)
  // without changing the text. Returns 0.
  int32_t PreracunajOdmike(bool utf16);

  int32_t stalen = 0;  // non-zero: the lists never grow

  int32_t kapacitetaBesedila = 0;
  int32_t dolzinaBesedila = 0;
  char *besedilo = nullptr;  // NUL-terminated

  int32_t kapacitetaPovedi = 0;
  int32_t steviloPovedi = 0;
  int32_t *povedA = nullptr;
  int32_t *povedB = nullptr;

  int32_t kapacitetaSegmentov = 0;
  int32_t steviloSegmentov = 0;
  int32_t *segmentA = nullptr;
  int32_t *segmentB = nullptr;

  int32_t kapacitetaRazponov = 0;
  int32_t steviloRazponov = 0;
  int32_t *zacetekRazpona = nullptr;
  int32_t *dolzinaRazpona = nullptr;

  int32_t kapacitetaPovezavPovedi = 0;
  int32_t steviloPovezavPovedi = 0;
  T_POVEZAVAPREVODA *povezavePovedi = nullptr;

  int32_t kapacitetaPovezavSegmentov = 0;
  int32_t steviloPovezavSegmentov = 0;
  T_POVEZAVAPREVODA *povezaveSegmentov = nullptr;

  int32_t kapacitetaPovezavBesed = 0;
  int32_t steviloPovezavBesed = 0;
  T_POVEZAVAPREVODA *povezaveBesed = nullptr;

  uint8_t rezervirano[19] = {};

 private:
  int32_t DodajVnos(int32_t &kapaciteta, int32_t &stevilo, int32_t *&a, int32_t *&b,
                    int32_t kapacitetaPovezav, int32_t &steviloPovezav, T_POVEZAVAPREVODA *povezave,
                    int32_t va, int32_t vb, int32_t prva, int32_t n);
  void Premakni(int64_t c, int64_t bajtov, int64_t znakov);
  void SprostiVse();
};

// What the settings say of the errors a checker reports: a threshold for an
// error's value (0 none) and a switch per code (codes beyond the table
// cannot be switched off).
constexpr int32_t NAPAKE_STEVILO_KOD = 256;
struct T_NASTAVITVENAPAK {
  int32_t prag;
  uint8_t izklopljena[NAPAKE_STEVILO_KOD];  // non-zero: code off
};

// NO-CALLER: no worker of the system checks texts.
class JzNapakeBesedila : public RSgml {
 public:
  JzNapakeBesedila() = default;
  JzNapakeBesedila(const JzNapakeBesedila &) = delete;
  JzNapakeBesedila &operator=(const JzNapakeBesedila &) = delete;
  virtual ~JzNapakeBesedila();

  // Sizes the suggestion pool and both lists and empties them (pool length
  // 1: offset 0 is "no text"). 0 or NAPAKA_ZAPIS_POMNILNIK.
  int32_t Inicializiraj(int32_t pari, int32_t bajtov, int32_t napake);
  // Lists an error over words prva .. prva + n - 1 of `vhod` with an
  // optional suggestion. Quietly 0 with nothing added for a value below the
  // threshold, a code switched off, a span outside the input or a repeat of
  // codes 5 (also as 85), 42, 77 and 78. A kind-1 suggestion takes the
  // letter case of the input words in `izvor`. 0, NAPAKA_ZAPIS_POMNILNIK when
  // the list cannot grow, -1 when the suggestion does not fit the pool,
  // NAPAKA_ARGUMENT without an input record.
  int32_t DodajNapako(int32_t koda, int32_t vrednost, int32_t prva, int32_t n, int32_t vrsta,
                      const char *predlog, const T_NASTAVITVENAPAK *nastavitve, const char *izvor,
                      const JzPodatkiBesedila *vhod);
  // 0, or -1 when the pair list is full.
  int32_t DodajPar(int32_t a, int32_t b);
  // 1 when an error with this first word and code is listed.
  int32_t ImaNapako(int32_t prva, int32_t koda) const;

  int32_t kapacitetaBesedila = 0;
  int32_t dolzinaBesedila = 0;
  char *besedilo = nullptr;

  int32_t kapacitetaParov = 0;
  int32_t steviloParov = 0;
  int32_t *parA = nullptr;
  int32_t *parB = nullptr;

  int32_t kapacitetaNapak = 0;
  int32_t steviloNapak = 0;
  int32_t *kodaNapake = nullptr;
  int32_t *vrednostNapake = nullptr;
  int32_t *prvaBesedaNapake = nullptr;
  int32_t *steviloBesedNapake = nullptr;
  int32_t *vrstaNapake = nullptr;
  int32_t *predlogNapake = nullptr;  // pool offset, 0 none

 private:
  void SprostiVse();
};

// The per-item operation of a translating worker: (item, input record,
// result record, mode), its status.
using T_PREVEDIPOSTAVKO = std::function<int32_t(int32_t, JzPodatkiBesedila *, JzPrevodBesedila *, int32_t)>;

// Results of PrevediBesedilo.
constexpr uint8_t PREVOD_NAPAKA_NUMERICNA = 253;  // a word holds "&#x"
constexpr uint8_t PREVOD_NAPAKA = 255;            // no memory or a record could not be set up

// NO-CALLER: translates one text: the `steviloBesed` NUL-terminated strings
// one after another in `besede` become the segments of one sentence, the
// worker fills a fixed 500-byte result, and its output is rendered into
// `izhod` (capacity bytes, always terminated): control bytes 1 to 4 open
// and close suppressed or marked stretches (`zatri`), 18 and 19 are the
// guillemets, 31 and 32 spaces. Without `ohraniEntitete` the output is
// plain code-page 1250. `parametri`: the worker's block, whose handle flag
// decides whether the result keeps links. 0 or a PREVOD_ code.
uint8_t PrevediBesedilo(const T_PREVEDIPOSTAVKO &postavka, const T_TJTPARAMETRI *parametri,
                        const char *besedilo, int32_t steviloBesed, const char *besede, char *izhod,
                        size_t kapaciteta, bool zatri, bool ohraniEntitete);
