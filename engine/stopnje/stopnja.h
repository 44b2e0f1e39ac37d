// The stage base of the speech pipeline: its life cycle, the walk over a
// sentence's elements, the skip rule by processing level and the stop flag;
// and the base of the stages that overlap-add with a Hann window.
#pragma once

#include <atomic>

#include "engine/interface/status.h"
#include "engine/model/poved/poved.h"
#include "engine/stopnje/obvestilnik.h"

class ROraStopnja : public RElement {
 public:
  ROraStopnja(T_ORARAVEN vhodnaRaven, T_ORARAVEN izhodnaRaven)
      : vhodnaRaven_(vhodnaRaven), izhodnaRaven_(izhodnaRaven) {}
  ROraStopnja(const ROraStopnja &) = delete;
  ROraStopnja &operator=(const ROraStopnja &) = delete;

  virtual int32_t Inicializiraj() { return 0; }
  virtual int32_t Sprosti() { return 0; }
  // Forgets the sentence, the notifier and the state.
  virtual int32_t Ponastavi();
  // Takes the sentence unless its level is past the input level: then
  // ORA_S_PRESKOCENO and the sentence is passed on untouched.
  virtual int32_t ZacniPoved(ROraPoved *poved, ROraObvestilnik *obvestilnik);
  // Walks the elements (the stop flag is read between two of them), then
  // raises the sentence to the output level.
  virtual int32_t ObdelajPoved();
  // Updates the state with the current element and moves on.
  virtual int32_t ObdelajElement();

  // Set by the driver from another thread; read between two elements.
  void Ustavi() { ustavi_.store(true, std::memory_order_relaxed); }
  // Cleared when the stage's thread starts.
  void PocistiUstavitev() { ustavi_.store(false, std::memory_order_relaxed); }
  bool JeUstavljena() const { return ustavi_.load(std::memory_order_relaxed); }

  T_ORARAVEN VrniVhodnoRaven() const { return vhodnaRaven_; }
  T_ORARAVEN VrniIzhodnoRaven() const { return izhodnaRaven_; }
  ROraPoved *VrniPoved() const { return poved_; }
  const ROraStanjeElementov &VrniStanje() const { return stanje_; }

 protected:
  using Vozlisce = ROraSeznamElementov::V;

  // The sentence's part of the text that goes into crash reports.
  static constexpr size_t NAJVEC_SLEDI = 256;
  // Adds that part to the crash-report trace; for stages that walk the
  // sentence themselves.
  void DodajSledPovedi();

  std::atomic<bool> ustavi_{false};
  const T_ORARAVEN vhodnaRaven_;
  const T_ORARAVEN izhodnaRaven_;
  Vozlisce *vozlisce_ = nullptr;
  ROraStanjeElementov stanje_;
  ROraPoved *poved_ = nullptr;
  ROraObvestilnik *obvestilnik_ = nullptr;
};

// 512 entries of a Hann window in Q12: 0-255 rising, 256-511 falling.
constexpr size_t DOLZINA_HANNOVEGA_OKNA = 512;

class ROraStopnjaHanning : public ROraStopnja {
 public:
  using ROraStopnja::ROraStopnja;

  // The base's, then the table.
  int32_t Inicializiraj() override;

  const int64_t *VrniOkno() const { return okno_; }

 protected:
  int64_t okno_[DOLZINA_HANNOVEGA_OKNA] = {};
};
