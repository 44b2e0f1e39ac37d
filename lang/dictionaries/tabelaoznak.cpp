#include "lang/dictionaries/tabelaoznak.h"

#include <cstring>

#include "base/sinhro.h"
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
  while (i + TJT_MESTO_OZNAKE <= TJT_VELIKOST_TABELE_OZNAK && tabela[i]) i += TJT_MESTO_OZNAKE;
  return i + 1;
}

const char *JzZbirka0::VrniMsd(uint32_t idOznake) {
  if (!TabelaOznak) return TJT_PRAZNA_OZNAKA;
  uint32_t k = idOznake & TJT_MASKA_OZNAKE;
  // An id that names no tag of the table answers as the first tag.
  if (k % TJT_MESTO_OZNAKE != 0 || k + TJT_MESTO_OZNAKE > TJT_VELIKOST_TABELE_OZNAK || !TabelaOznak[k]) k = 0;
  return TabelaOznak + k;
}

uint32_t JzZbirka0::VrniIdOznake(const char *oznaka) {
  if (!TabelaOznak) return 0;
  char iskana[TJT_MESTO_OZNAKE];
  size_t n = 0;
  for (; oznaka && n < TJT_DOLZINA_OZNAKE && oznaka[n]; ++n) iskana[n] = oznaka[n];
  for (; n < TJT_DOLZINA_OZNAKE; ++n) iskana[n] = '-';
  iskana[TJT_DOLZINA_OZNAKE] = 0;

  RCakalnik zaklep(ZaklepPodatkov);
  size_t i = 0;
  for (; TabelaOznak[i]; i += TJT_MESTO_OZNAKE) {
    const char *mesto = TabelaOznak + i;
    if (mesto[0] == iskana[0] && mesto[1] == iskana[1] && std::memcmp(mesto, iskana, TJT_MESTO_OZNAKE) == 0)
      return static_cast<uint32_t>(i);
    if (i + 2 * TJT_MESTO_OZNAKE > TJT_VELIKOST_TABELE_OZNAK) break;  // a table without its empty slot
  }
  if (i + TJT_MESTO_OZNAKE + 1 >= TJT_VELIKOST_TABELE_OZNAK) return 0;
  // The slot after it is emptied first, so the table stays ended.
  TabelaOznak[i + TJT_MESTO_OZNAKE] = 0;
  std::memcpy(TabelaOznak + i, iskana, TJT_MESTO_OZNAKE);
  return static_cast<uint32_t>(i);
}
