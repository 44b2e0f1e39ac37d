// Streams that move another stream's work onto worker threads: the tee
// writes each block to several targets at once, the asynchronous reader
// reads ahead of the caller, the asynchronous writer writes behind it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/niti/nit.h"
#include "base/niti/sinhro.h"
#include "base/tokovi/pretvornik.h"
#include "base/tokovi/tok.h"
#include "base/zbirke/seznam.h"
#include "base/zbirke/tabela.h"

// One block of bytes on the library heap.
struct T_BINBLOK {
  void *podatki;
  size_t velikost;
};

// Writes every block to all its targets, one thread per target, and returns
// when all of them are done. At most 64 targets.
class RPodvojevalnikToka : public virtual RTokPodatkov {
 public:
  class RCiljnaNit : public RNit {
   public:
    enum : int32_t { KONEC = 0, PISI = 1, ZAPRI = 2, IZPRAZNI = 3 };

    explicit RCiljnaNit(RTokPodatkov *cilj);
    uint32_t Izvajaj(void *argument) override;

    RTokPodatkov *cilj;
    size_t stevilo = 0;  // what the last write returned
    int32_t ukaz = KONEC;
    const void *podatki = nullptr;
    size_t dolzina = 0;
    RDogodek ukazDogodek;  // automatic reset
    RDogodek koncano;      // manual reset, set while idle
  };

  RPodvojevalnikToka() = default;
  RPodvojevalnikToka(const RPodvojevalnikToka &) = delete;
  RPodvojevalnikToka &operator=(const RPodvojevalnikToka &) = delete;
  // Ends the threads; the targets are neither closed nor deleted.
  ~RPodvojevalnikToka() override;

  int32_t DodajCilj(RTokPodatkov *cilj);
  // NAPAKA_NIZADETKA when no thread has that target.
  int32_t OdstraniCilj(RTokPodatkov *cilj);

  size_t Beri(void *medpomnilnik, size_t n) override;
  // The smallest count any target wrote; 0 with the first failing target's
  // status.
  size_t Pisi(const void *podatki, size_t n) override;
  int32_t Zapri() override;
  int32_t Izprazni() override;

 private:
  // Hands one command to every target and waits until all are done.
  void Ukazi(int32_t ukaz, const void *podatki, size_t n);
  int32_t UkaziVsem(int32_t ukaz);
  static void Koncaj(RCiljnaNit *nit);

  RDinTabela<RCiljnaNit *> niti_;
  RDinTabela<HANDLE> koncani_;
};

// Reads the inner stream ahead in 64 KB blocks on its own thread, up to the
// queue limit; Beri takes bytes from the queue and blocks until it has all
// it asked for or the inner stream has ended.
class RAsinhBralnik : public virtual RPretvornikToka {
 public:
  class RBralnikNit : public RNit {
   public:
    explicit RBralnikNit(size_t meja);
    ~RBralnikNit() override;
    // Closes the thread and frees every block still queued.
    int32_t Zapri() override;
    uint32_t Izvajaj(void *notranji) override;

    RDogodek podatki;  // automatic reset: a block was queued
    RDogodek prostor;  // manual reset: the queue is below the limit
    RNevarenOdsek zaklep;
    bool ustavi = false;
    RSeznam<T_BINBLOK> vrsta;
    size_t odmik = 0;  // bytes already taken from the first block
    size_t meja;
    size_t vVrsti = 0;  // bytes queued and not yet taken
    // Out of memory in the thread; the inner stream's status otherwise.
    int32_t napaka = 0;
  };

  RAsinhBralnik(RTokPodatkov *notranji, size_t meja);
  ~RAsinhBralnik() override;

  int32_t Pripni(RTokPodatkov *notranji) override;
  // Ends the thread; bytes read ahead and not taken are dropped.
  RTokPodatkov *Odpni() override;
  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;

 private:
  RBralnikNit nit_;
};

// Writes queued blocks to the inner stream on its own thread. Pisi copies
// the data into the queue and blocks while the queue holds the limit or
// more; Izprazni waits until everything queued has been written.
class RAsinhZapisovalnik : public virtual RPretvornikToka {
 public:
  class RZapisovalnikNit : public RNit {
   public:
    explicit RZapisovalnikNit(size_t meja);
    ~RZapisovalnikNit() override;
    // Closes the thread and frees blocks still queued after a failure.
    int32_t Zapri() override;
    uint32_t Izvajaj(void *notranji) override;

    RDogodek podatki;  // automatic reset: a block was queued, or stop
    RDogodek prazno;   // manual reset: everything queued is written
    RDogodek prostor;  // manual reset: the queue is below the limit
    RNevarenOdsek zaklep;
    bool ustavi = false;
    RSeznam<T_BINBLOK> vrsta;
    size_t vVrsti = 0;
    size_t meja;
  };

  RAsinhZapisovalnik(RTokPodatkov *notranji, size_t meja);
  // Writes out the queue first.
  ~RAsinhZapisovalnik() override;

  int32_t Pripni(RTokPodatkov *notranji) override;
  // Writes out the queue, then ends the thread.
  RTokPodatkov *Odpni() override;
  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  int32_t Izprazni() override;

 private:
  RZapisovalnikNit nit_;
};
