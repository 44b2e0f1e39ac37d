// One open registry key and what the system does with it: opening (also by
// searching the user's and the machine's keys), creating, typed reads with
// conversions, writes, deletes, sub-key names and change notification.
// Every operation returns a status; OPOMBA_PRETVORJENO notes a read with a
// conversion.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/jedro/element.h"
#include "base/jedro/status.h"
#include "base/niti/sinhro.h"
#include "base/nizi/niz.h"
#include "base/tokovi/tok.h"
#include "base/zbirke/tabela.h"
#include "platform/registry.h"

// The handle of the handle owner holds the key.
class RRegister : public RSisElement, public RIzpElement, public virtual RElement {
 public:
  explicit RRegister(HKEY kljuc = nullptr) : RSisElement(reinterpret_cast<HANDLE>(kljuc)) {}
  RRegister(const RRegister &) = delete;
  RRegister &operator=(const RRegister &) = delete;
  ~RRegister() override;

  HKEY VrniKljuc() const { return reinterpret_cast<HKEY>(rocaj); }

  // Odpri and Ustvari do not close a key already held.
  int32_t Odpri(HKEY stars, const char16_t *podkljuc, REGSAM dostop);
  // The first of the user's and the machine's keys (or koren's alone) that
  // exists and, when vrednost is given, holds that value; NAPAKA_NIZADETKA when
  // none does. A key held before is closed.
  int32_t PoisciKljuc(HKEY koren, const char16_t *podkljuc, REGSAM dostop, const char16_t *vrednost);
  int32_t Ustvari(HKEY stars, const char16_t *podkljuc, REGSAM dostop);
  // OPOMBA_NIROCAJA when no key is held; the key is forgotten in every case.
  int32_t Zapri() override;
  // A second handle of the same key.
  int32_t Podvoji(bool dedovan, HANDLE *izhod) override;
  int32_t Izprazni() override;

  int32_t BeriDWORD(const char16_t *ime, unsigned *vrednost);
  int32_t BeriQWORD(const char16_t *ime, uint64_t *vrednost);
  int32_t BeriNiz(const char16_t *ime, RNizU &niz);
  // A list of NUL-ended strings closed by a NUL; another string type gives
  // a list of one.
  int32_t BeriVecNizov(const char16_t *ime, RDinTabela<char16_t> &seznam);
  int32_t BeriVTok(const char16_t *ime, unsigned *tip, RTokPodatkov &tok);
  int32_t BeriSurovo(const char16_t *ime, void *podatki, unsigned velikost, unsigned *tip, size_t *dolzina);

  int32_t ZapisiDWORD(const char16_t *ime, unsigned vrednost);
  int32_t ZapisiQWORD(const char16_t *ime, uint64_t vrednost);
  int32_t ZapisiNiz(const char16_t *ime, const char16_t *niz, bool razsiri);
  int32_t ZapisiBinarno(const char16_t *ime, const void *podatki, unsigned velikost);
  // A list of NUL-ended strings closed by an empty one.
  int32_t ZapisiVecNizov(const char16_t *ime, const char16_t *seznam);

  int32_t BrisiVrednost(const char16_t *ime);
  // Deletes the sub-key with everything below it.
  int32_t BrisiDrevo(const char16_t *podkljuc);
  int32_t VrniImePodkljuca(unsigned indeks, RNizU &ime);

  // Bits 0 to 30: REG_NOTIFY_CHANGE_ flags; bit 31: the whole sub-tree.
  int32_t CakajSpremembo(unsigned filter);
  int32_t NarociSpremembo(unsigned filter, HANDLE dogodek);

 private:
  // A value's type and bytes in a block of the library heap (freed by the caller).
  int32_t Preberi(const char16_t *ime, DWORD &tip, BYTE *&podatki, DWORD &velikost);
  int32_t Zapisi(const char16_t *ime, DWORD tip, const void *podatki, size_t velikost);
  int32_t BeriStevilo(const char16_t *ime, uint64_t &vrednost, bool dolgo);
};
