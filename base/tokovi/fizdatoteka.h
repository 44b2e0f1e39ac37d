// Streams over Win32 handles and the disk file opened from an open-mode word.
#pragma once

#include "base/niti/sinhro.h"
#include "base/tokovi/datoteka.h"
#include "base/tokovi/medpomnilnik.h"
#include "base/tokovi/pretvornik.h"
#include "platform/file.h"

// The open-mode word of disk files, bit by bit.
using T_NACINODPIRANJA = unsigned;
constexpr T_NACINODPIRANJA NACIN_BERI = 0x0001;
constexpr T_NACINODPIRANJA NACIN_PISI = 0x0002;
constexpr T_NACINODPIRANJA NACIN_DELI_BRANJE = 0x0004;
constexpr T_NACINODPIRANJA NACIN_DELI_PISANJE = 0x0008;
constexpr T_NACINODPIRANJA NACIN_DELI_BRISANJE = 0x0010;
constexpr T_NACINODPIRANJA NACIN_NEDEDOVAN = 0x0020;
constexpr T_NACINODPIRANJA NACIN_USTVARI = 0x0040;
constexpr T_NACINODPIRANJA NACIN_OBSTOJECO = 0x0080;
constexpr T_NACINODPIRANJA NACIN_NA_KONEC = 0x0100;
constexpr T_NACINODPIRANJA NACIN_TAKOJ_PISI = 0x0400;
constexpr T_NACINODPIRANJA NACIN_BREZ_PREDPOMNJENJA = 0x0800;
constexpr T_NACINODPIRANJA NACIN_NAKLJUCNO = 0x1000;
constexpr T_NACINODPIRANJA NACIN_ZAPOREDNO = 0x2000;
constexpr T_NACINODPIRANJA NACIN_VARNOSTNO = 0x4000;
constexpr T_NACINODPIRANJA NACIN_PISI_ATRIBUTE = 0x8000;

// A data stream over a handle; it gives a handle it was given back, never
// closing it, unless Zapri is called.
class RSisTokPodatkov : public virtual RTokPodatkov, public virtual RSisElement {
 public:
  explicit RSisTokPodatkov(HANDLE rocaj = INVALID_HANDLE_VALUE);
  ~RSisTokPodatkov() override;

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  int32_t Izprazni() override;
  int32_t Zapri() override;
  int32_t Prevzemi(HANDLE h) override;
  HANDLE Izpusti() override;

  DWORD VrniAtribute();
  int32_t VrniPodatke(DWORD *atributi, int64_t *ustvarjeno, int64_t *dostop, int64_t *spremenjeno,
                      uint64_t *velikost);
};

DWORD VrniAtributeDatoteke(const char16_t *pot);
int32_t VrniPodatkeDatoteke(const char16_t *pot, DWORD *atributi, int64_t *ustvarjeno, int64_t *dostop,
                            int64_t *spremenjeno, uint64_t *velikost);
int32_t NastaviAtributeDatoteke(const char16_t *pot, DWORD maska, DWORD vrednosti);

// FILETIME and RDatum milliseconds.
int64_t CasIzFiletime(const FILETIME &ft);
FILETIME FiletimeIzCasa(int64_t cas);

class RFizDatoteka : public virtual RDatoteka, public virtual RSisTokPodatkov {
 public:
  explicit RFizDatoteka(HANDLE rocaj = INVALID_HANDLE_VALUE);
  RFizDatoteka(const char16_t *pot, T_NACINODPIRANJA nacin);
  RFizDatoteka(const RFizDatoteka &) = delete;
  RFizDatoteka &operator=(const RFizDatoteka &) = delete;
  ~RFizDatoteka() override;

  int32_t Odpri(const char16_t *pot, T_NACINODPIRANJA nacin);

  size_t Beri(void *medpomnilnik, size_t n) override { return RSisTokPodatkov::Beri(medpomnilnik, n); }
  size_t Pisi(const void *podatki, size_t n) override { return RSisTokPodatkov::Pisi(podatki, n); }
  int32_t Izprazni() override { return RSisTokPodatkov::Izprazni(); }
  int32_t Zapri() override { return RSisTokPodatkov::Zapri(); }
  size_t BeriVse(void **blok, size_t najvec) override { return RDatoteka::BeriVse(blok, najvec); }
  int32_t Preskoci(size_t n) override { return RDatoteka::Preskoci(n); }

  int64_t Premakni(int64_t odmik, int izhodisce) override;
  int64_t VrniPolozaj() override;
  int32_t Zakleni(uint64_t odmik, uint64_t dolzina) override;
  int32_t Odkleni(uint64_t odmik, uint64_t dolzina) override;
  int64_t VrniVelikost() override;
  int32_t Skrajsaj() override;
  int64_t VrniCasUstvaritve() override;
  int64_t VrniCasDostopa() override;
  int64_t VrniCasSpremembe() override;
  int32_t NastaviCasUstvaritve(int64_t cas) override;
  int32_t NastaviCasDostopa(int64_t cas) override;
  int32_t NastaviCasSpremembe(int64_t cas) override;

 private:
  int64_t VrniCas(int katerega);
  int32_t NastaviCas(int katerega, int64_t cas);
};

// The buffered disk file: a block cache in front of its own disk file.
class RMedFizDatoteka : public virtual RMedpomnilnik {
 public:
  explicit RMedFizDatoteka(HANDLE rocaj = INVALID_HANDLE_VALUE, size_t velikostBloka = 4096);
  RMedFizDatoteka(const char16_t *pot, T_NACINODPIRANJA nacin, size_t velikostBloka = 4096);
  ~RMedFizDatoteka() override;

  // Writes back and forgets the block, then closes the disk file; the object
  // can open it again through VrniDatoteko().Odpri.
  int32_t Zapri() override;
  RFizDatoteka &VrniDatoteko() { return datoteka_; }
  // Opens the member file and takes its status.
  int32_t Odpri(const char16_t *pot, T_NACINODPIRANJA nacin);

 private:
  RFizDatoteka datoteka_;
};

// A buffered converter over a handle stream of its own, for its whole life.
class RIzrSisTokPodatkov : public virtual RIzravnalnik {
 public:
  RIzrSisTokPodatkov(HANDLE rocaj, size_t velikostBranja, size_t velikostPisanja);
  ~RIzrSisTokPodatkov() override;

 private:
  RSisTokPodatkov tok_;
};
