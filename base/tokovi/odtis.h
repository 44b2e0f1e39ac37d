// Message digests behind one interface (CRC-32, MD5, SHA-1) and a converter
// that digests what passes through it.
#pragma once

#include <cstdint>

#include "base/tokovi/pretvornik.h"

class ROdtisnik : public RElement {
 public:
  virtual void Ponastavi() = 0;
  virtual void Posodobi(const void *podatki, size_t n) = 0;
  virtual void Zakljuci() = 0;
  virtual int32_t ZapisiV(RTokPodatkov &tok);
  virtual int32_t PreberiIz(RTokPodatkov &tok);
  virtual size_t VrniVelikost() const = 0;
  // Points into the object itself, so the pointer is good only as long as the object is.
  virtual const void *VrniOdtis() const = 0;

 protected:
  // The same bytes as VrniOdtis but writable, so that PreberiIz can load a stored digest in place.
  virtual void *Odtis() = 0;
};

// The 64-byte block scheme shared by MD5 and SHA-1.
class RBlokovniOdtisnik : public ROdtisnik {
 public:
  void Posodobi(const void *podatki, size_t n) override;
  int32_t PreberiIz(RTokPodatkov &tok) override;

 protected:
  virtual void Obdelaj() = 0;
  // blok keeps its old bytes: Obdelaj runs only after all 64 have been overwritten.
  void PonastaviBloke() { steviloBitov[0] = steviloBitov[1] = 0; }

  uint32_t steviloBitov[2] = {0, 0};  // low half first
  unsigned char blok[64] = {};
};

class RCRC32 : public ROdtisnik {
 public:
  // zacetna is a finished CRC to continue from; inverting it restores the running value. The
  // default 0 gives 0xFFFFFFFF, the same start as Ponastavi.
  explicit RCRC32(unsigned zacetna = 0) : crc(~zacetna) {}
  void Ponastavi() override { crc = 0xFFFFFFFFu; }
  void Posodobi(const void *podatki, size_t n) override;
  // crc serves as both running value and result, so a second call without Ponastavi would turn the
  // result back.
  void Zakljuci() override { crc = ~crc; }
  size_t VrniVelikost() const override { return 4; }
  const void *VrniOdtis() const override { return &crc; }
  uint32_t VrniCRC() const { return crc; }

 protected:
  void *Odtis() override { return &crc; }

 private:
  uint32_t crc;
};

class RMD5 : public RBlokovniOdtisnik {
 public:
  RMD5() { RMD5::Ponastavi(); }
  void Ponastavi() override;
  void Zakljuci() override;
  size_t VrniVelikost() const override { return 16; }
  const void *VrniOdtis() const override { return odtis; }

 protected:
  void Obdelaj() override;
  void *Odtis() override { return odtis; }

 private:
  uint32_t stanje[4];
  // Kept apart from stanje and left alone by Ponastavi, so the last digest stays readable until
  // the next Zakljuci or PreberiIz.
  unsigned char odtis[16] = {};
};

class RSHA1 : public RBlokovniOdtisnik {
 public:
  RSHA1() { RSHA1::Ponastavi(); }
  void Ponastavi() override;
  void Zakljuci() override;
  size_t VrniVelikost() const override { return 20; }
  const void *VrniOdtis() const override { return odtis; }

 protected:
  void Obdelaj() override;
  void *Odtis() override { return odtis; }

 private:
  uint32_t stanje[5];
  unsigned char odtis[20] = {};
};

class ROdtisnikToka : public RPretvornikToka {
 public:
  ROdtisnikToka(ROdtisnik *odtisnik, RTokPodatkov *notranji);
  ~ROdtisnikToka() override;

  int32_t Pripni(RTokPodatkov *notranji) override;
  RTokPodatkov *Odpni() override;
  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;

 private:
  // Not deleted here and may be null; bytes then pass through without being digested.
  ROdtisnik *odtisnik;
};
