// The pair's tag table in the collection file: the tags up to the empty
// slot and one NUL, scrambled byte by byte with a running key (XOR with the
// key, then key = key * multiplier + addend modulo 256). The same routine
// scrambles and unscrambles; writer and reader share these constants.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint8_t TJT_KLJUC_OZNAK_ZACETEK = 0x5A;
constexpr uint8_t TJT_KLJUC_OZNAK_MNOZITELJ = 0x8D;
constexpr uint8_t TJT_KLJUC_OZNAK_PRISTEVEK = 0x3B;

void PremesajZTekocimKljucem(uint8_t *podatki, size_t n, uint8_t kljuc, uint8_t mnozitelj, uint8_t pristevek);
inline void PremesajTabeloOznak(uint8_t *podatki, size_t n) {
  PremesajZTekocimKljucem(podatki, n, TJT_KLJUC_OZNAK_ZACETEK, TJT_KLJUC_OZNAK_MNOZITELJ,
                          TJT_KLJUC_OZNAK_PRISTEVEK);
}

// The bytes of a table's section: 20 per tag up to the first empty slot,
// and the NUL that ends the table.
size_t DolzinaTabeleOznak(const char *tabela);
