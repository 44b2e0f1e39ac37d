// JzZbirka0, the writer of the first sections (lang/dictionaries/zbirka0.h lists its files).
// The writer of a collection file's header and tag table. It does not write
// the word, pattern, entry and index sections the reader requires; the
// project's complete collection writer does.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/jedro/datum.h"
#include "base/niti/sinhro.h"
#include "base/nizi/niz.h"
#include "base/tokovi/fizdatoteka.h"
#include "lang/dictionaries/formatzbirke.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/dictionaries/zbirka2.h"

namespace {

bool PisiU32(RDatoteka &d, uint32_t v) {
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 24)};
  return d.Pisi(b, 4) == 4;
}

// Appends the collection dictionary's section and stores its offset; a
// dictionary that writes none, or is missing, leaves the offset alone.
void DodajSlovarZbirke(RFizDatoteka &d, const JzUporabniskiSlovar *slovar) {
  if (!slovar) return;
  int64_t odmik = d.Premakni(0, FILE_END);
  if (slovar->ZapisiVTok(d) != 0) {
    d.Premakni(odmik, FILE_BEGIN);
    d.Skrajsaj();
    return;
  }
  d.Premakni(TPZ_ODMIK_RAZDELKOV + 4 * TPZ_SLOVAR, FILE_BEGIN);
  PisiU32(d, static_cast<uint32_t>(odmik));
}

}  // namespace

int32_t JzZbirka0::ZapisiDatotekoZbirke(int32_t nacin) {
  RNizU ime;
  if (nacin < 0 || nacin > 2 ||
      !ImeDatotekeZbirke(Nastavitve, IzvorniJezik, CiljniJezik, nacin == 0 ? "1" : "", ime))
    return nacin == 2 ? -10 : -9;

  if (nacin == 2) {
    RFizDatoteka d(ime.VrniNiz(), NACIN_BERI | NACIN_PISI);
    if (d.VrniStanje() < 0) return -10;
    DodajSlovarZbirke(d, SlovarZbirke);
    return 0;
  }

  RFizDatoteka d(ime.VrniNiz(), NACIN_BERI | NACIN_PISI | NACIN_USTVARI);
  if (d.VrniStanje() < 0) return -9;
  uint8_t nicle[TPZ_ODMIK_ZIGA] = {};
  d.Pisi(nicle, sizeof(nicle));
  PisiU32(d, static_cast<uint32_t>(VrniTrenutniCas() / MS_NA_DAN));
  PisiU32(d, TPZ_ZNACKA);
  PisiU32(d, TPZ_RAZLICICA);
  PisiU32(d, 0);  // no features
  PisiU32(d, static_cast<uint32_t>(IzvorniJezik));
  PisiU32(d, static_cast<uint32_t>(CiljniJezik));
  for (int i = 0; i < TPZ_STEVILO_RAZDELKOV; ++i) PisiU32(d, 0);

  // The table is copied under the data lock and scrambled in the copy.
  std::unique_ptr<uint8_t[]> tabela;
  size_t dolzina = 1;
  {
    RCakalnik zaklep(ZaklepPodatkov);
    if (TabelaOznak) dolzina = DolzinaTabeleOznak(TabelaOznak);
    tabela.reset(new uint8_t[dolzina]);
    // A table loaded without its empty slot still ends with a NUL here.
    if (TabelaOznak) std::memcpy(tabela.get(), TabelaOznak, std::min(dolzina, TJT_VELIKOST_TABELE_OZNAK));
  }
  tabela[dolzina - 1] = 0;
  PremesajTabeloOznak(tabela.get(), dolzina);
  int64_t odmik = d.VrniPolozaj();
  PisiU32(d, static_cast<uint32_t>(dolzina));
  d.Pisi(tabela.get(), dolzina);
  d.Premakni(TPZ_ODMIK_RAZDELKOV, FILE_BEGIN);
  PisiU32(d, static_cast<uint32_t>(odmik));
  if (nacin == 0) DodajSlovarZbirke(d, SlovarZbirke);
  if (d.VrniStanje() < 0) return -9;
  d.Zapri();
  return 0;
}
