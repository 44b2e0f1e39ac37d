// The diphone sets of a voice file (chunk DI2): 56-byte records and the
// waveform data they point at.
#pragma once

#include <bit>
#include <cstdint>

#include "base/tokovi/datoteka.h"
#include "base/zbirke/tabela.h"
#include "engine/model/elementi/zvocni.h"
#include "engine/model/fonemi/fonemi.h"

static_assert(std::endian::native == std::endian::little, "records are read as they lie in the file");

// One record as it lies in the file. The left part is the end of the left
// phoneme, the right part the start of the right one; at the offset lie the
// left epochs (u32), left samples (i16), right epochs, right samples.
struct T_ORASIGDIFONDAT {
  char oznaka[24];  // not read by the engine
  uint8_t levi;
  uint8_t rezerva1[3];
  float periodaLevega;  // samples; 0: unvoiced
  uint16_t oznakLevega;
  uint16_t vzorcevLevega;
  uint8_t desni;
  uint8_t rezerva2[3];
  float periodaDesnega;
  uint16_t oznakDesnega;
  uint16_t vzorcevDesnega;
  int64_t odmik;  // from the start of the file
};
static_assert(sizeof(T_ORASIGDIFONDAT) == 56, "the record of the file");

// Empty label, codes 128, no parts, offset -1.
T_ORASIGDIFONDAT PrazenDifon();
// Bytes of a record's waveform data.
uint64_t VelikostPodatkovDifona(const T_ORASIGDIFONDAT &z);

// The DI2 body: u32 N, then N records, read into `zapisi` (room for N + 1,
// so that a set can take one more). A count the body cannot hold, a voiced
// part with fewer than two epochs or without a period, more epochs than
// samples, or data outside the file: ORA_E_POKVARJENA_DATOTEKA and no
// records. `najvecBajtov` is what the body can hold from its position,
// `velikostDatoteke` the size of the whole file.
int32_t PreberiDifone(RTokPodatkov &telo, uint64_t najvecBajtov, int64_t velikostDatoteke,
                      RDinTabela<T_ORASIGDIFONDAT> &zapisi);

// Reads one part of a record from the file: the right part (desni) or the
// left one. Epochs out of order or not inside the part:
// ORA_E_POKVARJENA_DATOTEKA; a read error: the file's status.
int32_t PreberiDelDifona(RDatoteka &datoteka, const T_ORASIGDIFONDAT &z, bool desni,
                         ROraElZvokFonemaDi::T_POLOVICA &del);

// Checks the epochs of every record's two parts against the file.
int32_t PreveriPodatkeDifonov(RDatoteka &datoteka, const RDinTabela<T_ORASIGDIFONDAT> &zapisi);
