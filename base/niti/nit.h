// Threads: every thread of the system is an RNit whose Izvajaj is the body;
// RDogNit runs a thread message loop, RDiagNit captures debug output.
#pragma once

#include <cstdint>

#include "base/niti/sinhro.h"

class RNit;

// Runs a thread's body and returns its exit code. The crash handler puts one
// here that runs the body under its exception filter.
using OvojNiti = uint32_t (*)(RNit &nit, void *argument);
// Installs `ovoj` (null: the plain call) and returns the previous one.
OvojNiti NastaviOvojNiti(OvojNiti ovoj);

// What ZazeniInPocakaj, IzvajajVTejNiti and RDogNit hand to the body.
struct T_ZAGONNITI {
  HANDLE dogodek;  // set once the thread is ready; -1 for none
  void *argument;
};

class RNit : public RSinhronizator {
 public:
  explicit RNit(HANDLE h = INVALID_HANDLE_VALUE) : RSinhronizator(h) {}
  RNit(const RNit &) = delete;
  RNit &operator=(const RNit &) = delete;
  ~RNit() override;

  using RSinhronizator::Prevzemi;
  HANDLE Izpusti() override;
  int32_t Zapri() override;
  // Starts the thread.
  int32_t Sprosti() override;
  // 0 when the thread has ended, NAPAKA_CASOVNAOMEJITEV on time-out.
  int32_t Cakaj(DWORD milisekund) override;
  virtual int32_t Prevzemi(HANDLE h, uint32_t id);
  // The body; its result is the exit code.
  virtual uint32_t Izvajaj(void *argument) = 0;

  // flags: CREATE_SUSPENDED or 0; stack size 0 for the default.
  int32_t Zazeni(void *argument, uint32_t zastavice, uint32_t sklad);
  // Starts the thread with a start record and waits until the body sets its
  // event (or ends).
  int32_t ZazeniInPocakaj(void *argument, uint32_t zastavice, uint32_t sklad);
  // Runs the body in the calling thread.
  uint32_t IzvajajVTejNiti(void *argument);

  // A thread that has begun to run cannot be suspended from outside here:
  // Zamrzni then fails (NAPAKA_NEPODPRTO); a thread created suspended can.
  int32_t Zamrzni();
  int32_t Nadaljuj();
  int32_t Prekini(uint32_t izhodnaKoda);
  int32_t NastaviPrednost(int prednost);
  int VrniPrednost();
  // STILL_ACTIVE while the thread runs.
  int32_t VrniIzhodnoKodo(uint32_t *koda);

  uint32_t VrniId() const { return id_; }
  void *VrniArgument() const { return argument_; }

 private:
  static unsigned Zacetek(void *nit);

  uint32_t id_ = 0;
  void *argument_ = nullptr;
};

// A thread with a message loop: thread messages WM_USER + 16 + index (index 0
// to 255) go to ObSporocilu; index 0 ends the loop.
class RDogNit : public RNit {
 public:
  using RNit::RNit;

  // Takes a T_ZAGONNITI (or null).
  uint32_t Izvajaj(void *zagon) override;
  // Non-zero ends the thread with that result before the loop.
  virtual uint32_t ObZacetku(void *) { return 0; }
  virtual void ObKoncu(void *) {}
  // Non-zero ends the loop with that result.
  virtual uint32_t ObSporocilu(uint32_t, WPARAM, LPARAM) { return 0; }
};

constexpr UINT SPOROCILO_DOGNITI = WM_USER + 16;

class RStopnjaCevovoda : public RDogNit {
 public:
  explicit RStopnjaCevovoda(void *podatki) : podatki(podatki) {}

  void *podatki;
};

// Captures the debug output that processes write through the "DBWIN_BUFFER"
// mapping and its events. One reader at a time.
class RDiagNit : public RNit {
 public:
  RDiagNit();
  ~RDiagNit() override;

  int32_t Zazeni(void *argument, uint32_t zastavice, uint32_t sklad);
  int32_t Zapri() override;
  uint32_t Izvajaj(void *argument) override;

  virtual uint32_t ObZacetku(void *) { return 0; }
  // Non-zero ends the capture.
  virtual uint32_t ObBesedilu(uint32_t, const char *) { return 0; }
  virtual void ObKoncu(void *) {}

  RDogodek zacet;         // set after ObZacetku
  RDogodek ustavi;        // the owner sets it to end the capture
  RDogodek medpomnilnik;  // "DBWIN_BUFFER_READY"
  RDogodek podatki;       // "DBWIN_DATA_READY"

 private:
  HANDLE preslikava_ = nullptr;
};
