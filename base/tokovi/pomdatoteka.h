// A random-access file in one memory block: its own growable block on the
// library heap, or a block it was given, which it never grows or frees.
#pragma once

#include "base/tokovi/datoteka.h"

class RPomDatoteka : public virtual RDatoteka {
 public:
  RPomDatoteka() = default;
  explicit RPomDatoteka(size_t kapaciteta);
  RPomDatoteka(void *podatki, size_t velikost, bool lasten);
  RPomDatoteka(void *podatki, size_t dolzina, size_t kapaciteta, bool lasten);
  RPomDatoteka(const char16_t *pot, unsigned nacin);
  RPomDatoteka(const RPomDatoteka &) = delete;
  RPomDatoteka &operator=(const RPomDatoteka &) = delete;
  ~RPomDatoteka() override;

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  int32_t Zapri() override;
  int32_t Izprazni() override;
  int64_t Premakni(int64_t odmik, int izhodisce) override;
  int64_t VrniPolozaj() override { return static_cast<int64_t>(polozaj_); }
  int64_t VrniVelikost() override { return static_cast<int64_t>(dolzina_); }
  int32_t Skrajsaj() override;

  // Room for n bytes (n + n / 4 rounded up to 64 KB unless exact).
  int32_t Povecaj(size_t n, bool natancno);
  int32_t Pripni(void *podatki, size_t dolzina, size_t kapaciteta, bool lasten);
  // Hands the block to the caller, who then owns it.
  void *Odpni();
  // Works on the locked data of a byte array (VT_UI1) until OdpniSafeArray,
  // which must come before the array is destroyed. NAPAKA_ARGUMENT (and no
  // block) when the data cannot be locked.
  int32_t PripniSafeArray(SAFEARRAY *tabela);
  // Empties the file and unlocks the array's data.
  HRESULT OdpniSafeArray(SAFEARRAY *tabela);

  int32_t NaloziDatoteko(const char16_t *pot, unsigned nacin);
  int32_t ShraniVDatoteko(const char16_t *pot, unsigned nacin);
  size_t KopirajIz(RTokPodatkov &vir, size_t n);
  RPomDatoteka &Kopiraj(const RPomDatoteka &druga);
  int32_t Zapolni(unsigned char vrednost, size_t n);

  RPomDatoteka &ZapisiCelo32(int32_t vrednost);
  RPomDatoteka &ZapisiCelo64(int64_t vrednost);
  RPomDatoteka &ZapisiNiz(const char *besedilo);
  RPomDatoteka &ZapisiNizU(const char16_t *besedilo);

  const void *VrniPodatke() const { return podatki_; }
  void *VrniPodatke() { return podatki_; }
  size_t VrniKapaciteto() const { return kapaciteta_; }
  bool JeLasten() const { return lasten_; }

 private:
  // Makes room for `n` more bytes at the position for a typed writer.
  unsigned char *ProstorZa(size_t n);
  void Izprazni_();

  unsigned char *podatki_ = nullptr;
  bool lasten_ = true;
  size_t polozaj_ = 0;
  size_t dolzina_ = 0;
  size_t kapaciteta_ = 0;
};
