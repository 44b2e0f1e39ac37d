// JzZbirka2, the shared load of a pair's data (lang/dictionaries/zbirka2.h lists its files).
// The shared load and release of a pair's static data.
#include <cstring>
#include <memory>

#include "base/jedro/kopica.h"
#include "base/tokovi/fizdatoteka.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/dictionaries/zbirka2.h"
#include "platform/heap.h"

namespace {

// The table of one slot of 19 dashes, what a pair has without its file.
void PraznaTabela(char *tabela) {
  // The NUL after the slot marks the table's empty slot, where a scan ends.
  std::memcpy(tabela, TJT_PRAZNA_OZNAKA, DOLZINA_MSD);
  tabela[DOLZINA_MSD] = 0;
}

// Reads the tag section at `odmik` into the table: only a length that fits
// the table, holds whole slots and the closing NUL, and unscrambles to
// slots that each end in a NUL.
bool PreberiTabeloOznak(RDatoteka &d, uint64_t odmik, uint64_t velikost, char *tabela) {
  if (odmik < TPZ_VELIKOST_GLAVE || odmik + 4 > velikost) return false;
  uint8_t b[4];
  if (d.Premakni(static_cast<int64_t>(odmik), FILE_BEGIN) < 0 || d.Beri(b, 4) != 4) return false;
  uint32_t dolzina = PreberiU32(b);
  // Whole slots and one closing NUL leave a remainder of 1: two slots of 20 bytes make 41. The
  // check above keeps the last subtraction from wrapping.
  if (dolzina > TJT_VELIKOST_TABELE_OZNAK || dolzina % DOLZINA_MSD != 1 || dolzina > velikost - odmik - 4)
    return false;
  // Read into a block of its own, so the table is not touched until every check has passed.
  std::unique_ptr<uint8_t[]> podatki(new uint8_t[dolzina]);
  if (d.Beri(podatki.get(), dolzina) != dolzina) return false;
  PremesajTabeloOznak(podatki.get(), dolzina);
  if (podatki[dolzina - 1] != 0) return false;
  for (size_t k = DOLZINA_MSD - 1; k < dolzina; k += DOLZINA_MSD)
    if (podatki[k] != 0) return false;
  std::memcpy(tabela, podatki.get(), dolzina);
  return true;
}

// The whole file in a block of the library heap, or null.
void *PreberiSliko(RDatoteka &d, uint64_t velikost) {
  // The caller owns the block and releases it with SprostiBlok.
  void *slika = HeapAlloc(VrniKopico(), 0, velikost);
  if (!slika) return nullptr;
  size_t prebrano = 0;
  if (d.Premakni(0, FILE_BEGIN) == 0) {
    // A read may return less than was asked for, so it is repeated until the size is reached; 0
    // ends it, and an incomplete image is dropped below.
    while (prebrano < velikost) {
      size_t r = d.Beri(static_cast<uint8_t *>(slika) + prebrano, velikost - prebrano);
      if (r == 0) break;
      prebrano += r;
    }
  }
  if (prebrano != velikost) {
    SprostiBlok(slika);
    return nullptr;
  }
  return slika;
}

}  // namespace

// Fills the tag table and the optional dictionary and image from the pair's file, then opens a
// temporary collection over them to prepare the frequent analyses and the remaining dictionaries.
// Returns 0 when all is loaded and -1 on failure. The failures found while reading the file return
// before `slika`, `velikostSlike` or `stanjeNalaganja` is written, so those keep the caller's
// values.
int32_t JzZbirka2::NaloziSkupnePodatke(T_TJTPARAMETRI *nastavitve, int32_t izvorniJezik, int32_t ciljniJezik,
                                       char *tabelaOznak, RNevarenOdsek *zaklepPodatkov,
                                       JzUporabniskiSlovar *slovarZbirke, JzUporabniskiSlovar *skupniSlovar,
                                       int32_t *stanjeNalaganja, const char *const *pogosteBesede,
                                       int64_t *prvaPogostaAnaliza, int64_t *steviloPogostihAnaliz,
                                       TOznakaBesede *pogosteAnalize, void **slika, size_t *velikostSlike,
                                       T_PRAVILOKONCNICE *pravila, const T_NALAGANJESLOVARJEV *slovarji) {
  if (!tabelaOznak) return -1;
  void *novaSlika = nullptr;
  size_t novaVelikost = 0;
  bool imaSlovarZbirke = false;
  {
    RNizU ime;
    bool ustrezno = ImeDatotekeZbirke(nastavitve, izvorniJezik, ciljniJezik, "", ime);
    RMedFizDatoteka d;
    if (ustrezno) d.Odpri(ime.VrniNiz(), NACIN_BERI | NACIN_DELI_BRANJE | NACIN_ZAPOREDNO);
    if (!ustrezno || d.VrniStanje() < 0) {
      // Without its file the pair keeps a table of one tag, and the
      // collection below fails to open the file too.
      PraznaTabela(tabelaOznak);
    } else {
      // An unknown or zero size becomes 0 and fails the header check below.
      int64_t v = d.VrniVelikost();
      uint64_t velikost = v > 0 ? static_cast<uint64_t>(v) : 0;
      uint8_t glava[TPZ_VELIKOST_GLAVE];
      if (velikost < TPZ_VELIKOST_GLAVE || d.Premakni(0, FILE_BEGIN) != 0 ||
          d.Beri(glava, sizeof glava) != sizeof glava ||
          PreberiU32(glava + TPZ_ODMIK_ZIGA + 4) != TPZ_ZNACKA ||
          PreberiU32(glava + TPZ_ODMIK_ZIGA + 8) != TPZ_RAZLICICA)
        return -1;
      uint32_t odmiki[TPZ_STEVILO_RAZDELKOV];
      for (int k = 0; k < TPZ_STEVILO_RAZDELKOV; ++k)
        odmiki[k] = PreberiU32(glava + TPZ_ODMIK_RAZDELKOV + 4 * k);
      if (!PreberiTabeloOznak(d, odmiki[TPZ_OZNAKE], velikost, tabelaOznak)) {
        // The caller is left with a valid table of one tag even though the load fails.
        PraznaTabela(tabelaOznak);
        return -1;
      }
      const uint32_t slovar = odmiki[TPZ_SLOVAR];
      // An offset of 0 means the file has no dictionary section; NaloziSlovarZbirke is then called
      // further down instead.
      if (slovar) {
        if (slovar < TPZ_VELIKOST_GLAVE || slovar >= velikost) return -1;
        uint64_t konci[TPZ_STEVILO_RAZDELKOV];
        IzracunajKonceRazdelkov(odmiki, velikost, konci);
        // Set even if no reader for the section was given, so a separate dictionary is not loaded
        // in its place.
        imaSlovarZbirke = true;
        if (slovarji && slovarji->NaloziIzRazdelka && d.Premakni(slovar, FILE_BEGIN) == slovar)
          slovarji->NaloziIzRazdelka(slovarZbirke, d, konci[TPZ_SLOVAR]);
      }
      // Failing to get the image is no error: the pointer stays null, the size 0, and the load
      // goes on.
      if (nastavitve && nastavitve->slovarVPomnilniku && velikost) {
        novaSlika = PreberiSliko(d, velikost);
        if (novaSlika) novaVelikost = static_cast<size_t>(velikost);
      }
      d.Zapri();
    }
  }
  if (slika) *slika = novaSlika;
  if (velikostSlike) *velikostSlike = novaVelikost;

  // The state is 1 while the load runs, 2 once it is complete and 0 when nothing is loaded.
  if (stanjeNalaganja) *stanjeNalaganja = 1;
  auto zbirka = std::make_unique<JzZbirka2>(nastavitve, izvorniJezik, ciljniJezik, pogosteBesede,
                                            prvaPogostaAnaliza, steviloPogostihAnaliz, pogosteAnalize,
                                            novaSlika, novaVelikost, pravila, nullptr);
  if (zbirka->Stanje != 0) {
    // Nothing stays loaded: a later load starts afresh.
    zbirka.reset();
    // The collection was given the image, so it is destroyed before the block is released, and the
    // caller's pointer is cleared so that SprostiSkupnePodatke does not release it again.
    if (slika) *slika = nullptr;
    if (velikostSlike) *velikostSlike = 0;
    SprostiBlok(novaSlika);
    if (stanjeNalaganja) *stanjeNalaganja = 0;
    return -1;
  }
  // The shared table, lock and dictionaries are attached before the steps below work with the
  // collection.
  zbirka->NastaviSkupnePodatke(tabelaOznak, zaklepPodatkov, slovarZbirke, skupniSlovar, 1);
  if (pogosteBesede && prvaPogostaAnaliza && steviloPogostihAnaliz && pogosteAnalize)
    zbirka->PripraviPogosteAnalize(pogosteBesede, prvaPogostaAnaliza, steviloPogostihAnaliz, pogosteAnalize);
  if (slovarji && !imaSlovarZbirke && slovarji->NaloziSlovarZbirke)
    slovarji->NaloziSlovarZbirke(slovarZbirke, nastavitve, zbirka.get());
  if (slovarji && slovarji->NaloziSkupniSlovar)
    slovarji->NaloziSkupniSlovar(skupniSlovar, nastavitve, zbirka.get());
  // Measures the endings now, so that the first guess need not do it.
  if (pravila) PripraviPravilaKoncnic(pravila);
  // The temporary collection is gone before the state reports the load as complete.
  zbirka.reset();
  if (stanjeNalaganja) *stanjeNalaganja = 2;
  return 0;
}

// Undoes NaloziSkupnePodatke, except for the tag table, which it is not given. The state drops to
// 0 before anything is released, and the image pointer is cleared after its block is freed.
// Nothing here takes a lock, so the caller must see to it that no collection still uses the data.
void JzZbirka2::SprostiSkupnePodatke(int32_t *stanjeNalaganja, JzUporabniskiSlovar *slovarZbirke,
                                     JzUporabniskiSlovar *skupniSlovar, TOznakaBesede *pogosteAnalize,
                                     void **slika, size_t *velikostSlike,
                                     const T_NALAGANJESLOVARJEV *slovarji) {
  if (stanjeNalaganja) *stanjeNalaganja = 0;
  if (slovarji && slovarji->Pocisti) {
    slovarji->Pocisti(slovarZbirke);
    slovarji->Pocisti(skupniSlovar);
  }
  SprostiPogosteAnalize(pogosteAnalize);
  if (velikostSlike) *velikostSlike = 0;
  if (slika) {
    SprostiBlok(*slika);
    *slika = nullptr;
  }
}
