// Logs behind one interface: a text log that writes one UTF-16 line per
// entry to a stream, and the system's event log through a registered source.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "base/jedro/element.h"
#include "base/niti/sinhro.h"
#include "base/tokovi/tok.h"
#include "platform/eventlog.h"
#include "platform/locale.h"

class RDnevnik : public virtual RElement {
 public:
  // The category's low 16 bits are the event category; the last two values
  // are kept for the caller.
  RDnevnik(uint64_t kategorija, const char16_t *imeVira, int64_t vrednost1, int32_t vrednost2);
  RDnevnik(const RDnevnik &) = delete;
  RDnevnik &operator=(const RDnevnik &) = delete;
  ~RDnevnik() override;

  // One entry: the message formatted from the format and the arguments.
  // Types 3 and below are errors, 4 warnings, 5 information, 6 and above
  // successes.
  virtual int32_t Zapisi(int32_t vrsta, const char16_t *format, _locale_t locale, va_list argumenti) = 0;

  uint64_t VrniKategorijo() const { return kategorija_; }
  const char16_t *VrniImeVira() const { return imeVira_; }

 protected:
  uint64_t kategorija_;
  char16_t *imeVira_ = nullptr;  // library heap
  int64_t vrednost1_;
  int32_t vrednost2_;
};

// Lines "yyyy-mm-dd<TAB>hh:mm:ss<TAB>type<TAB>source: message<LF>" in UTC,
// written as UTF-16 units (no BOM) under the log's lock and flushed.
class RDnevnikDat : public RDnevnik, public virtual RElement {
 public:
  RDnevnikDat(uint64_t kategorija, const char16_t *imeVira, int64_t vrednost1, int32_t vrednost2);

  // The stream is not owned; returns the one set before.
  RTokPodatkov *NastaviTok(RTokPodatkov *tok);
  // Without a stream: NAPAKA_ARGUMENT.
  int32_t Zapisi(int32_t vrsta, const char16_t *format, _locale_t locale, va_list argumenti) override;

 protected:
  // The time stamp of an entry; the current time.
  virtual int64_t VrniCas();

 private:
  RTokPodatkov *tok_ = nullptr;
  RNevarenOdsek zaklep_;
};

class RDnevnikNT : public RDnevnik, public virtual RElement, public RSisElement {
 public:
  RDnevnikNT(uint64_t kategorija, const char16_t *imeVira, int64_t vrednost1, int32_t vrednost2,
             HANDLE dnevnik = nullptr);
  ~RDnevnikNT() override;

  // Opens the source named at construction; server null for this computer.
  int32_t Odpri(const char16_t *streznik);
  // OPOMBA_NIROCAJA when nothing is open.
  int32_t Zapri() override;
  // texts: a null-ended list; NAPAKA_DNEVNIKNIODPRT when the log is not open.
  int32_t PorocajV(int32_t vrsta, const void *podatki, uint32_t velikost, uint32_t idDogodka,
                   const char16_t *const *besedila);
  // The texts as further arguments, ended by a null.
  int32_t Porocaj(int32_t vrsta, uint32_t idDogodka, ...);
  // The message as the only text of event 0.
  int32_t Zapisi(int32_t vrsta, const char16_t *format, _locale_t locale, va_list argumenti) override;
};

// The event-log type of an entry type.
WORD VrstaDogodka(int32_t vrsta);

// Registers a source under the machine's event-log key of the log; absent
// message files are not written. "TypesSupported" always is.
int32_t RegistrirajVirDogodkov(const char16_t *dnevnik, const char16_t *vir, uint32_t vrste,
                               const char16_t *datotekaSporocil, const char16_t *datotekaParametrov,
                               const char16_t *datotekaKategorij, uint32_t steviloKategorij);
// Removes the source's key with everything below it.
int32_t OdregistrirajVirDogodkov(const char16_t *dnevnik, const char16_t *vir);
