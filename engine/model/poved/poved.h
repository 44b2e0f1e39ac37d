// The sentence: the text of the call it came from, its span in that text,
// how far it has come through the pipeline, the control state where it
// begins and its elements.
#pragma once

#include <atomic>

#include "base/nizi/niz.h"
#include "engine/model/poved/seznam.h"
#include "engine/model/poved/stanje.h"

// The processing level of a sentence, and a stage's input and output level.
using T_ORARAVEN = int32_t;
constexpr T_ORARAVEN RAVEN_POLJUBNA = -1;  // input: never skip; output: unchanged
constexpr T_ORARAVEN RAVEN_BESEDILO = 0;
constexpr T_ORARAVEN RAVEN_NORMALIZIRANO = 1;
constexpr T_ORARAVEN RAVEN_FONEMI = 2;
constexpr T_ORARAVEN RAVEN_PROZODIJA = 3;
constexpr T_ORARAVEN RAVEN_ENOTE = 4;
constexpr T_ORARAVEN RAVEN_ZVOK = 5;
constexpr T_ORARAVEN RAVEN_ZAPISANO = 6;

// The text of one call, shared read-only by all its sentences and their
// copies, so that a sentence costs nothing in the size of the text.
class RDeljenoBesedilo : public RElement {
 public:
  // A new text with one reference.
  static RDeljenoBesedilo *Ustvari(const char16_t *besedilo, size_t dolzina);

  RDeljenoBesedilo *Pridobi() {
    stevec_.fetch_add(1, std::memory_order_relaxed);
    return this;
  }
  // Drops a reference; the last one deletes the text.
  void Spusti() {
    if (stevec_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  const RNizU &Besedilo() const { return besedilo_; }

 private:
  RDeljenoBesedilo() = default;
  ~RDeljenoBesedilo() override = default;

  std::atomic<size_t> stevec_{1};
  RNizU besedilo_;
};

class ROraPoved : public RElement {
 public:
  ROraPoved() = default;
  // A deep copy: its own state and elements; the text is shared.
  ROraPoved(const ROraPoved &druga);
  ROraPoved &operator=(const ROraPoved &) = delete;
  ~ROraPoved() override;

  // The call's text (a reference is taken) and the sentence's span in it.
  void NastaviBesedilo(RDeljenoBesedilo *besedilo, const T_ORAPOLOZAJ &obseg);
  // The call's whole text; empty when there is none.
  const RNizU &VrniBesedilo() const;
  const T_ORAPOLOZAJ &VrniObseg() const { return obseg_; }
  // The sentence's own part of the text, at most `najvec` units; null and 0
  // when the span lies outside the text.
  const char16_t *VrniDelBesedila(size_t najvec, size_t *dolzina) const;

  T_ORARAVEN raven = RAVEN_BESEDILO;
  ROraStanjeElementov stanje;
  ROraSeznamElementov elementi;

 private:
  RDeljenoBesedilo *besedilo_ = nullptr;
  T_ORAPOLOZAJ obseg_ = BREZ_POLOZAJA;
};
