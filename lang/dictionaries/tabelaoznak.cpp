// JzZbirka0, the tag table (lang/dictionaries/zbirka0.h lists its files).
// The pair's tag table: tags by id and ids by tag.
#include "lang/dictionaries/tabelaoznak.h"

#include <cstring>

#include "base/niti/sinhro.h"
#include "lang/dictionaries/zbirka0.h"

void PremesajZTekocimKljucem(uint8_t *podatki, size_t n, uint8_t kljuc, uint8_t mnozitelj,
                             uint8_t pristevek) {
  for (size_t i = 0; i < n; ++i) {
    podatki[i] ^= kljuc;
    kljuc = static_cast<uint8_t>(kljuc * mnozitelj + pristevek);
  }
}

size_t DolzinaTabeleOznak(const char *tabela) {
  size_t i = 0;
  while (i + DOLZINA_MSD <= TJT_VELIKOST_TABELE_OZNAK && tabela[i]) i += DOLZINA_MSD;
  return i + 1;
}

void NormalizirajOznako(const char *oznaka, char *mesto) {
  size_t n = 0;
  for (; oznaka && n < TJT_DOLZINA_OZNAKE && oznaka[n]; ++n) mesto[n] = oznaka[n];
  for (; n < TJT_DOLZINA_OZNAKE; ++n) mesto[n] = '-';
  mesto[TJT_DOLZINA_OZNAKE] = 0;
}

uint32_t JzZbirka0::VrniIdOznake(const char *oznaka) {
  if (!TabelaOznak) return 0;
  char iskana[DOLZINA_MSD];
  NormalizirajOznako(oznaka, iskana);

  RCakalnik zaklep(ZaklepPodatkov);
  size_t i = 0;
  const int64_t najdena = KazaloOznak.Najdi(TabelaOznak, TJT_VELIKOST_TABELE_OZNAK, iskana, i);
  if (najdena >= 0) return static_cast<uint32_t>(najdena);
  if (i + DOLZINA_MSD + 1 >= TJT_VELIKOST_TABELE_OZNAK) return 0;
  // The slot after it is emptied first, so the table stays ended.
  TabelaOznak[i + DOLZINA_MSD] = 0;
  std::memcpy(TabelaOznak + i, iskana, DOLZINA_MSD);
  KazaloOznak.Dodaj(TabelaOznak, static_cast<uint32_t>(i));
  return static_cast<uint32_t>(i);
}
