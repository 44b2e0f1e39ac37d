// The writer of a collection file's header and tag table. It does not write
// the word, pattern, entry and index sections the reader requires; the
// project's complete collection writer does.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/datum.h"
#include "base/fizdatoteka.h"
#include "base/niz.h"
#include "base/sinhro.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/dictionaries/zbirka0.h"

namespace {

constexpr uint32_t kZnacka = 0x3F4A98CD;
constexpr uint32_t kRazlicica = 16;
constexpr size_t kRezervirano = 124;
constexpr int64_t kOdmikRazdelkov = 148;

bool PisiU32(RDatoteka &d, uint32_t v) {
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 24)};
  return d.Pisi(b, 4) == 4;
}

}  // namespace

int32_t JzZbirka0::ZapisiDatotekoZbirke(int32_t nacin) {
  const char *izvor = VrniKodoJezikaZbirke(IzvorniJezik);
  const char *cilj = VrniKodoJezikaZbirke(CiljniJezik);
  if (nacin < 0 || nacin > 2 || !izvor || !cilj) return nacin == 2 ? -10 : -9;
  RNizU ime;
  if (Nastavitve && Nastavitve->potZbirke) ime.Nastavi(Nastavitve->potZbirke);
  char16_t konec[12];
  size_t n = 0;
  for (const char *p : {"LR", izvor, cilj, nacin == 0 ? "1" : "", ".TPZ"})
    for (; *p; ++p) konec[n++] = static_cast<char16_t>(*p);
  ime.Dodaj(konec, n);

  if (nacin == 2) {
    RFizDatoteka d(ime.VrniNiz(), NACIN_BERI | NACIN_PISI);
    if (d.VrniStanje() < 0) return -10;
    // The collection dictionary's section is the dictionary's to write;
    // a pair without one appends nothing.
    return 0;
  }

  RFizDatoteka d(ime.VrniNiz(), NACIN_BERI | NACIN_PISI | NACIN_USTVARI);
  if (d.VrniStanje() < 0) return -9;
  uint8_t nicle[kRezervirano] = {};
  d.Pisi(nicle, sizeof(nicle));
  PisiU32(d, static_cast<uint32_t>(VrniTrenutniCas() / MS_NA_DAN));
  PisiU32(d, kZnacka);
  PisiU32(d, kRazlicica);
  PisiU32(d, 0);  // no features
  PisiU32(d, static_cast<uint32_t>(IzvorniJezik));
  PisiU32(d, static_cast<uint32_t>(CiljniJezik));
  for (int i = 0; i < 10; ++i) PisiU32(d, 0);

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
  d.Premakni(kOdmikRazdelkov, FILE_BEGIN);
  PisiU32(d, static_cast<uint32_t>(odmik));
  // Mode 0 would append the collection dictionary's section here and store
  // its offset at 152; without a dictionary that offset stays 0.
  if (d.VrniStanje() < 0) return -9;
  d.Zapri();
  return 0;
}
