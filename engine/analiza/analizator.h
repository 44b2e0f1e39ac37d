// The front analyser: turns the text of a spoken call and the markup that
// comes with it into sentences of sentence markers, words and punctuation.
// The language library analyses the text a window at a time and reports one
// paragraph's sentences a call, so the first sentences reach the stages
// while the rest of a long text is still unanalysed; the markup elements
// are put where their spans fall between the words.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "base/zbirke/tabela.h"
#include "engine/model/poved/poved.h"
#include "engine/stopnje/obvestilnik.h"
#include "lang/interface/zapisi.h"

class RTJTAnalizator;
struct T_TJTNAPREDEK;

class ROraAnalizator : public RElement {
 public:
  // Most units handed to the library in one call.
  static constexpr size_t NAJVEC_ENOT = 10000;
  // A sentence is cut after this many words and punctuation marks, or
  // after a punctuation mark past NAJVEC_DO_LOCILA.
  static constexpr size_t NAJVEC_ELEMENTOV = 300;
  static constexpr size_t NAJVEC_DO_LOCILA = 200;
  // The segment kind of a one-character sentence.
  static constexpr uint32_t VRSTA_ENOZNAKOVNE = 3;

  ROraAnalizator();
  ROraAnalizator(const ROraAnalizator &) = delete;
  ROraAnalizator &operator=(const ROraAnalizator &) = delete;
  ~ROraAnalizator() override;

  // A library analyser of the Slovenian pair at level 0 that asks this
  // object whether to stop (one held before is released first). 0, or the
  // library's status with no handle.
  int32_t Inicializiraj();
  // Releases the library's analyser. 0.
  int32_t Sprosti();

  // Plain text without markup (n units, up to a 0) for a new call: the
  // input starts afresh and the text is both the input text and the text
  // analysed, as one text element. 0.
  int32_t NastaviBesedilo(const char16_t *besedilo, size_t n);
  // Empties the input for the next call: the elements, the state, the
  // analysed text and the cuts; the position goes back to 0. The input text
  // stays.
  void Ponastavi();

  // Empties `izhod`, then appends the sentences of the next piece of text
  // (the caller owns them): 0; ORA_E_KONEC_BESEDILA when the text is done;
  // ORA_E_PREKINJENO when stopped (nothing appended, the position kept);
  // or the library's failure.
  int32_t RazcleniBesedilo(RDinTabela<ROraPoved *> &izhod, ROraObvestilnik *obvestilnik);
  // Moves the input elements whose spans end at or before `polozaj` into
  // the sentence in order: plain text elements go (their text is analysed
  // instead), a given pronunciation or part of speech goes into the state
  // for the next word, every other element is appended. Each updates the
  // state.
  void PrenesiElemente(uint64_t polozaj, ROraPoved *poved);

  // The stop flag, set from another thread; the library asks for it while
  // it analyses.
  void Ustavi() { ustavi_.store(true, std::memory_order_relaxed); }
  void PocistiUstavitev() { ustavi_.store(false, std::memory_order_relaxed); }
  bool JeUstavljen() const { return ustavi_.load(std::memory_order_relaxed); }
  // Basic parsing: the library skips its syntactic search.
  void NastaviOsnovnoRazclembo(bool osnovna) { osnovna_.store(osnovna, std::memory_order_relaxed); }
  bool JeOsnovnaRazclemba() const { return osnovna_.load(std::memory_order_relaxed); }

  // The text every sentence carries (a trace of the fragments for the
  // speech-API front); positions of the elements do not point into it.
  void NastaviVhodnoBesedilo(const char16_t *besedilo, size_t n);
  const RNizU &VrniVhodnoBesedilo() const;

  RTJTAnalizator *VrniRocaj() const { return rocaj_; }

  // The library's stop question: writes the stop flag of the analyser
  // named by the notification's context into its answer byte. 0.
  static int64_t PreveriPrekinitevAnalize(T_TJTNAPREDEK *napredek);

  // The input of a call, filled by NastaviBesedilo or by the speech-API
  // front: the markup and text elements in text order, the control state
  // at the analysis position, the text the library analyses (its positions
  // are those of the elements' spans), the forced cuts handed to the
  // library unchanged, and where the next piece starts.
  ROraSeznamElementov vhodniElementi;
  ROraStanjeElementov stanje;
  RNizU besediloAnalize;
  RDinTabela<T_TJTRAZREZ> razrezi;
  uint64_t polozaj = 0;

 protected:
  // One request through the library's analyser, appended to the result.
  virtual int32_t Analiziraj(const T_TJTZAHTEVA &zahteva, T_TJTREZULTAT &rezultat);

 private:
  // The sentences of the library's result, appended to `izhod`; the
  // position moves to where the last one ends.
  void PretvoriRezultat(RDinTabela<ROraPoved *> &izhod, ROraObvestilnik *obvestilnik);
  // The end of the text: a sentence of the elements still due (none:
  // ORA_E_KONEC_BESEDILA), then the input is emptied.
  int32_t KonecBesedila(RDinTabela<ROraPoved *> &izhod);
  ROraPoved *NovaPoved() const;
  void Dodaj(ROraPoved *poved, ROraElement *element);

  std::atomic<bool> ustavi_{false};
  std::atomic<bool> osnovna_{false};
  RDeljenoBesedilo *vhodnoBesedilo_ = nullptr;
  RTJTAnalizator *rocaj_ = nullptr;
  T_TJTREZULTAT rezultat_;
};
