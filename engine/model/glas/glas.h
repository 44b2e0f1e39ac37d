// Reading whole voice and pre-recordings files: the chunk walk with the
// formats in force, the first prosody block, the diphone sets and the
// recordings.
#pragma once

#include "base/nizi/niz.h"
#include "base/tokovi/fizdatoteka.h"
#include "engine/model/glas/bloki.h"
#include "engine/model/glas/blokprozodije.h"
#include "engine/model/glas/difoni.h"
#include "engine/model/glas/posnetki.h"

// Default file names in the data folder.
constexpr char16_t IME_GLASU[] = u"Tonovec.tnv";
constexpr char16_t IME_POSNETKOV[] = u"Oratel.eno";
// A default file in the data folder (the language library's collection
// folder); the bare name while the library is not started.
RNizU PotVMapiPodatkov(const char16_t *ime);

// A file in the data folder, the language library's collection folder
// (the name alone before the library is started).
void PotVMapiPodatkov(const char16_t *ime, RNizU &pot);

// Opens a voice file read-only, shared for reading, as it must exist: the
// base library's status.
int32_t OdpriDatotekoGlasu(RMedFizDatoteka &datoteka, const char16_t *pot);

// One diphone set: its sample rate and its records in file order.
struct T_ORANABOR {
  uint64_t frekvenca = 0;
  RDinTabela<T_ORASIGDIFONDAT> zapisi;
};

// The diphone sets of a file, in file order; it owns them.
class RNaboriDifonov : public RElement {
 public:
  RNaboriDifonov() = default;
  RNaboriDifonov(const RNaboriDifonov &) = delete;
  RNaboriDifonov &operator=(const RNaboriDifonov &) = delete;
  ~RNaboriDifonov() override { Izprazni(); }

  size_t VrniStevilo() const { return nabori_.VrniStevilo(); }
  const T_ORANABOR &operator[](size_t i) const { return *nabori_[i]; }
  T_ORANABOR &Dodaj();
  void Izprazni();

 private:
  RDinTabela<T_ORANABOR *> nabori_;
};

// The first PRO chunk of the file: 0, or ORA_E_NI_BLOKA and a zero block
// when there is none.
int32_t PreberiProzodijoGlasu(RDatoteka &datoteka, T_ORAPROZODIJA &blok);
// Every DI2 chunk read while the format in force (16000 Hz, 16-bit mono
// until an NDI says otherwise) is 16-bit mono, each with its epochs checked
// against the file: 0 with at least one set, ORA_E_NI_BLOKA with none,
// ORA_E_POKVARJENA_DATOTEKA or the file's status (and no sets) otherwise.
int32_t PreberiNaboreDifonov(RDatoteka &datoteka, RNaboriDifonov &nabori);
// Every POS chunk read while the format in force (48000 Hz, 16-bit mono
// until an NDI says otherwise) is 16-bit mono, each recording with the rate
// of its chunk: 0 (a file without one holds no recordings), or
// ORA_E_POKVARJENA_DATOTEKA and the recordings as they were.
int32_t PreberiPosnetkeDatoteke(RDatoteka &datoteka, RPosnetki &posnetki, T_ORAFORMAT *format = nullptr);
