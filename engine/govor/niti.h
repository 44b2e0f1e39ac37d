// The pipeline's threads during a spoken call. The analyser thread analyses
// the whole text and keeps every sentence, handing out copies from a read
// index that the driver may move (a skip can go back); each stage thread
// takes the sentences of the thread before it, runs its stage on them and
// queues them in a small ring for the next thread or the driver. The end of
// the text travels down the chain as ORA_E_KONEC_BESEDILA.
#pragma once

#include <atomic>

#include "base/niti/nit.h"
#include "base/zbirke/tabela.h"
#include "engine/stopnje/stopnja.h"
#include "platform/com.h"

// What both kinds share, so that a stage thread's upstream can be either.
class ROraNitStopnjaOsn : public RNit {
 public:
  // The next sentence, which the caller then owns. Waits at most
  // `milisekund`; a set `prekinitev` handle (may be null) cuts the wait short
  // as its end does. 0; NAPAKA_CASOVNAOMEJITEV; once the thread has ended
  // and everything is handed out, ORA_E_KONEC_BESEDILA when it ended at the
  // end of the text and ORA_E_PREKINJENO otherwise, whatever its failure (the
  // driver reads that from VrniStatus).
  virtual int32_t VzemiPoved(ROraPoved **izhod, uint32_t milisekund, HANDLE prekinitev) = 0;
  int32_t VzemiPoved(ROraPoved **izhod, uint32_t milisekund) {
    return VzemiPoved(izhod, milisekund, nullptr);
  }

  // The body's last status: 0 from the start, its final status once ended.
  int32_t VrniStatus() const { return status_.load(std::memory_order_relaxed); }
  // The analyser thread's read index; a stage thread's count of sentences
  // passed on.
  uint64_t VrniStevec() const { return stevec_.load(std::memory_order_relaxed); }
  virtual void NastaviStevec(uint64_t stevec) { stevec_.store(stevec, std::memory_order_relaxed); }

  // Waits for the thread's end without time-out and closes its handle; 0
  // also when no thread was started.
  int32_t Pocakaj();

 protected:
  // What a reader that finds nothing left is told once the thread has ended.
  int32_t KoncniStatus() const {
    return VrniStatus() == ORA_E_KONEC_BESEDILA ? ORA_E_KONEC_BESEDILA : ORA_E_PREKINJENO;
  }
  // A thread started before and not yet closed: closes the handle of one that
  // has ended; true when it still runs.
  bool SeIzvaja();

  // What ended a reader's wait.
  enum T_BUDNICA { BUDNICA_DOGODEK, BUDNICA_KONEC, BUDNICA_PREKINITEV };
  // Waits for `dogodek`, this thread's end or `prekinitev` (may be null), the
  // first of them counting when several are set; a thread never started, or
  // whose handle is closed, has ended. 0 with what woke it, or the wait's
  // failure (NAPAKA_CASOVNAOMEJITEV on time-out).
  int32_t PocakajBralca(HANDLE dogodek, uint32_t milisekund, HANDLE prekinitev, T_BUDNICA *budnica);

  std::atomic<int32_t> status_{0};
  std::atomic<uint64_t> stevec_{0};
};

// The analyser thread's table, lock and read index; the body, which needs
// the analyser's type, is ROraNitAnalizatorT below.
class ROraNitAnalizatorOsn : public ROraNitStopnjaOsn {
 public:
  ROraNitAnalizatorOsn();
  // Deletes every sentence of the table; the thread must have ended.
  ~ROraNitAnalizatorOsn() override;

  // Status 0, the analyser's stop flag cleared, then the thread, whose
  // argument is the call's notifier. The read index stays as it is.
  // NAPAKA_ARGUMENT while a thread of this object still runs.
  int32_t Zazeni(void *obvestilnik, uint32_t zastavice, uint32_t sklad);
  // Sets the analyser's stop flag; the analyser reads it between two pieces
  // of text (and the language library while it analyses one).
  virtual void UstaviAnalizo() = 0;

  using ROraNitStopnjaOsn::VzemiPoved;
  // A new copy of the sentence at the read index; the table keeps its own.
  int32_t VzemiPoved(ROraPoved **izhod, uint32_t milisekund, HANDLE prekinitev) override;
  // Moves the read index (under the lock).
  void NastaviStevec(uint64_t stevec) override;
  // Sentences made so far.
  size_t VrniSteviloPovedi();

 protected:
  virtual void PocistiUstavitevAnalize() = 0;
  // The body's step: the table takes the new sentences over (raising
  // 0xC0000017 when it cannot grow) and the readers wake; `nove` is left
  // empty.
  void Objavi(RDinTabela<ROraPoved *> &nove);
  // Runs between a reader's look at the table and its wait.
  virtual void PredCakanjem() {}

 private:
  // Under the lock: the sentence at the read index, which moves on; null
  // when there is none yet.
  ROraPoved *NaBralnemIndeksu();
  static int32_t Kopiraj(const ROraPoved *poved, ROraPoved **izhod);

  RDinTabela<ROraPoved *> povedi_;
  RNevarenOdsek zaklep_;
  // Set under the lock whenever sentences wait past the read index, reset
  // under it by a reader that finds none: unlike a pulse, a sentence that
  // comes between a reader's look and its wait still wakes it.
  RDogodek nove_;
};

// The analyser thread over an analyser of type A, which offers
//   void Ustavi(), void PocistiUstavitev(), bool JeUstavljen() const: its stop flag;
//   int32_t RazcleniBesedilo(RDinTabela<ROraPoved *> &, ROraObvestilnik *):
//     the sentences of the next piece of text; 0, ORA_E_KONEC_BESEDILA at the
//     end, ORA_E_PREKINJENO when stopped, or a failure.
template <class A>
class ROraNitAnalizatorT : public ROraNitAnalizatorOsn {
 public:
  explicit ROraNitAnalizatorT(A *analizator) : analizator_(analizator) {}
  ~ROraNitAnalizatorT() override {
    if (ImaRocaj()) UstaviAnalizo();
    Pocakaj();
  }

  void UstaviAnalizo() override {
    if (analizator_) analizator_->Ustavi();
  }

  uint32_t Izvajaj(void *argument) override {
    CoInitialize(nullptr);
    auto *obvestilnik = static_cast<ROraObvestilnik *>(argument);
    RDinTabela<ROraPoved *> nove;
    int32_t s = analizator_ ? 0 : NAPAKA_ARGUMENT;
    while (s >= 0 && !analizator_->JeUstavljen()) {
      s = analizator_->RazcleniBesedilo(nove, obvestilnik);
      if (s >= 0) Objavi(nove);
    }
    // Whatever a failing call left behind.
    for (ROraPoved *p : nove) delete p;
    status_.store(s, std::memory_order_relaxed);
    CoUninitialize();
    return 0;
  }

 protected:
  void PocistiUstavitevAnalize() override {
    if (analizator_) analizator_->PocistiUstavitev();
  }

 private:
  A *analizator_;
};

// The analyser thread over the front analyser; who makes one includes
// engine/analiza/analizator.h too.
class ROraAnalizator;
using ROraNitAnalizator = ROraNitAnalizatorT<ROraAnalizator>;

// A stage thread with its ring of sentences.
class ROraNitStopnja : public ROraNitStopnjaOsn {
 public:
  // Neither the stage nor the upstream is owned.
  ROraNitStopnja(ROraStopnja *stopnja, ROraNitStopnjaOsn *zgornja, size_t kapaciteta);
  // Stops a thread that still runs and waits for it; deletes the queued
  // sentences.
  ~ROraNitStopnja() override;

  // Status 0, the stage's stop flag cleared, the stop event reset, the ring
  // emptied (its sentences deleted), then the thread, whose argument is the
  // call's notifier. NAPAKA_ARGUMENT without a stage or an upstream, or while
  // a thread of this object still runs.
  int32_t Zazeni(void *obvestilnik, uint32_t zastavice, uint32_t sklad);
  // The stage's stop flag and the stop event, which wakes the thread while
  // it waits for room or for its upstream.
  void Ustavi();

  // Puts a processed sentence into the ring, which takes it over; waits for
  // room. ORA_E_PREKINJENO on the stop event: the sentence stays the
  // caller's. With capacity 0 the sentence is deleted.
  int32_t DodajPoved(ROraPoved *poved);
  using ROraNitStopnjaOsn::VzemiPoved;
  // The oldest queued sentence; queued sentences always come before the end.
  int32_t VzemiPoved(ROraPoved **izhod, uint32_t milisekund, HANDLE prekinitev) override;

  uint32_t Izvajaj(void *argument) override;

  size_t VrniSteviloVVrsti();
  ROraStopnja *VrniStopnjo() const { return stopnja_; }

 private:
  void IzprazniVrsto();

  RDogodek ustavi_;
  ROraStopnja *stopnja_;
  ROraNitStopnjaOsn *zgornja_;
  RTabela<ROraPoved *> vrsta_;
  size_t glava_ = 0;
  size_t vVrsti_ = 0;
  // Guards the ring; the two events below are set and reset only under it.
  RNevarenOdsek zaklep_;
  RDogodek prostor_;
  RDogodek poved_;
};
