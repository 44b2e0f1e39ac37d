// The notifier of one spoken call as the driver sees it: the caller's
// requests to abort or to skip sentences, and the rate and volume it asks
// for. A local caller makes its requests with Prekini and Preskoci from any
// thread; a front over a host that must be asked (the speech API) overrides
// PreveriAkcije and fills the same fields under the same lock.
#pragma once

#include <atomic>

#include "base/niti/sinhro.h"
#include "engine/stopnje/obvestilnik.h"

class ROraObvestilnikAkcij : public ROraObvestilnik {
 public:
  ROraObvestilnikAkcij();
  ROraObvestilnikAkcij(const ROraObvestilnikAkcij &) = delete;
  ROraObvestilnikAkcij &operator=(const ROraObvestilnikAkcij &) = delete;

  // Asks the caller for new requests; the driver calls it while it waits and
  // before it starts the stages. The base has no one to ask.
  virtual int32_t PreveriAkcije() { return 0; }

  // Requests, from any thread. An abort stays for the rest of the call; a
  // skip moves by a signed count of sentences from the one being written (0
  // starts it again) and replaces a skip not yet carried out.
  void Prekini();
  void Preskoci(int32_t stevilo);
  void NastaviHitrost(float faktor);
  void NastaviGlasnost(float faktor);
  // Set before the call's threads start.
  void NastaviFrekvencoVzorcenja(int32_t hz) { frekvenca_.store(hz, std::memory_order_relaxed); }

  // The driver's side, each under the lock.
  bool JePrekinjen();
  // A pending skip: true with its count.
  bool VrniPreskok(int64_t *stevilo);
  // The skip read last has been carried out: ObPreskoku with the count that
  // was asked for, then the request is cleared unless a new one came since.
  void KoncajPreskok(int64_t zahtevano);

  // Set while a request waits, so that a driver waiting for a sentence wakes
  // at once; requests found only by PreveriAkcije leave it alone.
  HANDLE VrniDogodekZahtev() const { return zahteva_.Rocaj(); }

  float VrniHitrost() override;
  float VrniGlasnost() override;
  int32_t VrniFrekvencoVzorcenja() override { return frekvenca_.load(std::memory_order_relaxed); }

 protected:
  // Under the lock, once a skip has been carried out.
  virtual void ObPreskoku(int64_t) {}

  // Guards the fields below; a derived notifier also makes its calls on the
  // caller under it.
  RNevarenOdsek zaklep_;
  RDogodek zahteva_;
  bool prekinjen_ = false;
  bool preskok_ = false;
  int64_t steviloPreskoka_ = 0;
  uint64_t zahtevaPreskoka_ = 0;  // counts Preskoci
  uint64_t prebranPreskok_ = 0;   // the one VrniPreskok saw
  float hitrost_ = 1.0f;
  float glasnost_ = 1.0f;

 private:
  std::atomic<int32_t> frekvenca_{16000};
};
