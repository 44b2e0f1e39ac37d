// RTJTZbirka, word forms and tags through the handle (lang/interface/zbirkarocaj.h lists its files).
// Word forms and tags through a collection handle.
#include "base/jedro/kopica.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/interface/zbirkarocaj.h"
#include "platform/heap.h"

namespace {

// Readings one look-up of a generated form takes.
constexpr size_t kBranjOblike = 512;

}  // namespace

TOznakaBesede *RTJTZbirka::ZagotoviBranja(size_t n) {
  if (!branja || steviloBranj < n) {
    if (n > SIZE_MAX / sizeof(TOznakaBesede)) SproziIzjemo(IZJEMA_POMNILNIK);
    void *blok = HeapAlloc(VrniKopico(), 0, n * sizeof(TOznakaBesede));
    if (!blok) SproziIzjemo(IZJEMA_POMNILNIK);
    SprostiBlok(branja);
    branja = static_cast<TOznakaBesede *>(blok);
    steviloBranj = n;
  }
  TJTInicializirajOznake(branja, steviloBranj);
  return branja;
}

int32_t RTJTZbirka::TvoriObliko(uint32_t idLeme, uint32_t idOznake, const char **oblika,
                                TOznakaBesede *branje, uint8_t stikalo) {
  if (!zbirka) return NAPAKA_TJT_ZBIRKA;
  uint32_t vzorec = zbirka->VrniVzorec(idLeme);
  if (!vzorec) return NAPAKA_TJT_NIGESLA;
  uint32_t idOblike = 0;
  const char *o = zbirka->TvoriObliko(vzorec, zbirka->VrniMsd(idOznake), &idOblike, 0);
  if (!o) return NAPAKA_TJT_NIOBLIKE;
  if (oblika) *oblika = o;
  if (!branje) return 0;

  TOznakaBesede *b = ZagotoviBranja(kBranjOblike);
  int32_t n = zbirka->PoisciBesedo(o, b, static_cast<int64_t>(kBranjOblike), stikalo == 0 ? 1 : 0, 0);
  size_t m = n > 0 ? static_cast<size_t>(n) : 0;
  if (m > kBranjOblike) m = kBranjOblike;
  for (size_t k = 0; k < m; ++k) {
    if (b[k].idLeme != idLeme || b[k].idOznake != idOblike) continue;
    // The record takes the reading's further senses with it.
    *branje = b[k];
    b[k].dodatniPomeni = nullptr;
    break;
  }
  TJTSprostiOznake(b, m);
  return 0;
}

int32_t RTJTZbirka::TvoriOblike(uint32_t idLeme, uint32_t idOznake, char *besedilo, int32_t velikost,
                                uint32_t *idOznak, int32_t prostor) {
  if (!zbirka) return NAPAKA_TJT_ZBIRKA;
  uint32_t vzorec = zbirka->VrniVzorec(idLeme);
  if (!vzorec) return NAPAKA_TJT_NIGESLA;
  const char *msd = zbirka->VrniMsd(idOznake);
  uint32_t idOblike = 0;
  if (!zbirka->TvoriObliko(vzorec, msd, &idOblike, 0)) return NAPAKA_TJT_NIOBLIKE;
  // Without a place for the tag ids there is room for none.
  if (!idOznak) prostor = 0;
  if (zbirka->TvoriOblike(vzorec, msd, besedilo, velikost, idOznak, prostor) < 0) return NAPAKA_TJT_NIOBLIKE;
  return 0;
}

int32_t RTJTZbirka::VrniIdOznake(const char *msd, uint32_t *idOznake) {
  uint32_t id = zbirka ? zbirka->VrniIdOznake(msd) : 0;
  if (idOznake) *idOznake = id;
  return 0;
}
