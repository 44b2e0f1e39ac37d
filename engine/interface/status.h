// The speech engine's status codes: failures 0x81b000xx, notes 0x01b000xx.
#pragma once

#include <cstdint>

#include "base/jedro/status.h"

constexpr int32_t ORA_E_POMNILNIK = Status(0x81b00001);
constexpr int32_t ORA_E_PREKINJENO = Status(0x81b00009);
constexpr int32_t ORA_E_NI_PODATKA = Status(0x81b0000a);
constexpr int32_t ORA_E_KONEC_BESEDILA = Status(0x81b00020);
constexpr int32_t ORA_E_NI_BLOKA = Status(0x81b00023);
constexpr int32_t ORA_E_NI_DIFONA = Status(0x81b00024);
constexpr int32_t ORA_E_PRETVORBA = Status(0x81b00025);
constexpr int32_t ORA_E_NI_VTICNIKA = Status(0x81b00026);
constexpr int32_t ORA_E_VTICNIK_FUNKCIJA = Status(0x81b00027);
constexpr int32_t ORA_E_VTICNIK_GLAS = Status(0x81b00028);
// A voice or pre-recordings file whose counts, offsets or epochs cannot be
// right: the file is refused rather than trusted.
constexpr int32_t ORA_E_POKVARJENA_DATOTEKA = Status(0x81b00029);
// The HMM plug-in gave no samples for a sentence, or sample spans outside
// the ones it gave.
constexpr int32_t ORA_E_SINTEZA = Status(0x81b0002a);

constexpr int32_t ORA_S_DELNO = Status(0x01b00021);
constexpr int32_t ORA_S_PRESKOCENO = Status(0x01b00022);

// The name of an engine code ("ORA_E_PREKINJENO"); null for any other value.
const char *ImeStatusaOra(int32_t status);

// The engine's table of names; every program that includes this header
// links it into the base library's chain, so statuses print by name.
T_IMENASTATUSOV &ImenaStatusovOra();
inline const bool g_imenaStatusovOra = RegistrirajImenaStatusov(ImenaStatusovOra());
