// Stream converters: streams in front of an inner stream that they never own.
#pragma once

#include <cstdint>

#include "base/jedro/nakljucno.h"
#include "base/tokovi/tok.h"

class RPretvornikToka : public virtual RTokPodatkov {
 public:
  RPretvornikToka() = default;
  explicit RPretvornikToka(RTokPodatkov *notranji) {
    if (notranji) RPretvornikToka::Pripni(notranji);
  }
  RPretvornikToka(const RPretvornikToka &) = delete;
  RPretvornikToka &operator=(const RPretvornikToka &) = delete;
  ~RPretvornikToka() override {
    if (notranji_) RPretvornikToka::Odpni();
  }

  virtual int32_t Pripni(RTokPodatkov *notranji);
  virtual RTokPodatkov *Odpni();

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  int32_t Zapri() override;
  int32_t Izprazni() override;

  RTokPodatkov *VrniNotranji() const { return notranji_; }

 protected:
  // False (with the status set) when no inner stream is attached.
  bool ImaNotranjega();

  RTokPodatkov *notranji_ = nullptr;
};

// Buffers reads and writes in front of the inner stream.
class RIzravnalnik : public virtual RPretvornikToka {
 public:
  RIzravnalnik(RTokPodatkov *notranji, size_t velikostBranja, size_t velikostPisanja);
  ~RIzravnalnik() override;

  int32_t Pripni(RTokPodatkov *notranji) override;
  RTokPodatkov *Odpni() override;
  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  int32_t Izprazni() override;

  // Passes the pending written bytes on to the inner stream.
  int32_t ZapisiMedpomnilnik();

 private:
  void SprostiMedpomnilnika();

  unsigned char *branje_ = nullptr;
  size_t velikostBranja_;
  size_t konecBranja_ = 0;
  size_t polozajBranja_ = 0;
  unsigned char *pisanje_ = nullptr;
  size_t velikostPisanja_;
  size_t napolnjeno_ = 0;
  size_t oddano_ = 0;
};

// Lets at most a given number of bytes through in each direction; SIZE_MAX
// is no limit.
class ROmejenTokPodatkov : public virtual RPretvornikToka {
 public:
  ROmejenTokPodatkov(RTokPodatkov *notranji, uint64_t mejaBranja, uint64_t mejaPisanja);

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;

 protected:
  uint64_t mejaBranja_;
  uint64_t mejaPisanja_;
};

// A slice: skips bytes before it, then as the limited stream. Written bytes
// outside the slice are dropped and counted as written.
class RIzsekTokaPodatkov : public virtual ROmejenTokPodatkov {
 public:
  RIzsekTokaPodatkov(RTokPodatkov *notranji, uint64_t preskokBranja, uint64_t mejaBranja,
                     uint64_t preskokPisanja, uint64_t mejaPisanja);

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;

 private:
  uint64_t preskokBranja_;
  uint64_t preskokPisanja_;
};

// XOR coding with a key stream drawn from the random generator.
class RKodek : public RElement {
 public:
  void NastaviSeme(uint32_t seme);
  void NastaviKljuc(const void *kljuc, size_t bajtov);
  void Obdelaj(void *izhod, const void *vhod, size_t n);

 private:
  RNakljucno generator_;
  unsigned char blok_[256] = {};
  size_t polozaj_ = 256;
};

class RKodirnikToka : public RPretvornikToka {
 public:
  RKodirnikToka(RKodek *kodek, RTokPodatkov *notranji);
  ~RKodirnikToka() override;

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;

 private:
  unsigned char *delovni_ = nullptr;
  RKodek *kodek_;
};
