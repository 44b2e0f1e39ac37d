/*
 * Gives random-access files their shared behaviour: loading the rest of a file, skipping, finding
 * a byte-order mark and copying the file into a byte array. It works through the virtual Premakni,
 * VrniPolozaj and VrniVelikost of the derived class and leaves outcomes in the stream status.
 * Locking fails here until a derived class overrides it.
 */
#include "base/tokovi/datoteka.h"

#include "platform/codepage.h"
#include "platform/heap.h"
#include "platform/oleaut.h"

int32_t RDatoteka::Zakleni(uint64_t, uint64_t) {
  NastaviStanje(NAPAKA_CAKANJE);
  return VrniStanje();
}

int32_t RDatoteka::Odkleni(uint64_t, uint64_t) {
  NastaviStanje(NAPAKA_SPROSCANJE);
  return VrniStanje();
}

size_t RDatoteka::BeriVse(void **blok, size_t najvec) {
  *blok = nullptr;
  // Asking for the size and position is no read: the status stays.
  int32_t stanje = VrniStanje();
  int64_t velikost = VrniVelikost(), polozaj = VrniPolozaj();
  NastaviStanje(stanje);
  // A position past the end, or a size of -1, leaves nothing to read.
  uint64_t ostane = velikost > polozaj ? static_cast<uint64_t>(velikost - polozaj) : 0;
  size_t n = ostane < najvec ? static_cast<size_t>(ostane) : najvec;
  *blok = HeapAlloc(VrniKopico(), 0, n ? n : 1);
  // One byte is requested even for an empty rest, so null can only mean failure.
  if (!*blok) {
    NastaviStanje(NAPAKA_POMNILNIK);
    return 0;
  }
  return BeriElemente(*blok, 1, n);
}

int32_t RDatoteka::Preskoci(size_t n) {
  // Keeps the cast positive; a larger value would move backwards.
  if (n > static_cast<size_t>(INT64_MAX)) n = static_cast<size_t>(INT64_MAX);
  Premakni(static_cast<int64_t>(n), 1);
  return VrniStanje();
}

int32_t RDatoteka::PreskociBlok() {
  unsigned char b[4];
  BeriElemente(b, 4, 1);
  if (VrniStanje() < 0) return VrniStanje();
  // Bytes 10 01 00 00 (hex) give 272.
  uint32_t dolzina = b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
  return Preskoci(dolzina);
}

UINT RDatoteka::ZaznajKodnoStran(UINT privzeta) {
  unsigned char b[3];
  Premakni(0, 0);
  if (BeriElemente(b, 2, 1) == 1 && b[0] == 0xFF && b[1] == 0xFE) return KODNA_STRAN_UTF16;
  Premakni(0, 0);
  if (BeriElemente(b, 3, 1) == 1 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return CP_UTF8;
  Premakni(0, 0);
  return privzeta;
}

SAFEARRAY *RDatoteka::VrniSafeArray() {
  int64_t velikost = VrniVelikost();
  // The vector's element count is 32-bit, so larger sizes and -1 are refused.
  SAFEARRAY *tabela = velikost >= 0 && static_cast<uint64_t>(velikost) <= 0xFFFFFFFFu
                          ? SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(velikost))
                          : nullptr;
  void *podatki = nullptr;
  if (tabela && FAILED(SafeArrayAccessData(tabela, &podatki))) {
    SafeArrayDestroy(tabela);
    tabela = nullptr;
  }
  if (!tabela) {
    NastaviStanje(NAPAKA_POMNILNIK);
    return nullptr;
  }
  Premakni(0, 0);
  BeriElemente(podatki, 1, static_cast<size_t>(velikost));
  // The data lock must go before the caller can destroy the array.
  SafeArrayUnaccessData(tabela);
  return tabela;
}
