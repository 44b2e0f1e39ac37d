// JzZbirka2, opening and the header checks (lang/dictionaries/zbirka2.h lists its files).
// The file collection: opening the file or the image, the header checks and
// the bounded cursors every lookup reads through.
#include "lang/dictionaries/zbirka2.h"

#include <algorithm>
#include <cstring>

#include "base/tokovi/fizdatoteka.h"
#include "base/tokovi/pomdatoteka.h"

namespace {

constexpr size_t kNajdaljseIme = 1023;  // units of the name buffer without its NUL
constexpr size_t kVelikostBloka = 4096;

// Sections a collection cannot do without.
constexpr int kObvezni[] = {TPZ_OZNAKE, TPZ_DREVO, TPZ_VZORCI, TPZ_GESLA, TPZ_PODATKI, TPZ_KAZALO};

}  // namespace

bool ImeDatotekeZbirke(const T_TJTPARAMETRI *nastavitve, int32_t izvorniJezik, int32_t ciljniJezik,
                       const char *pripona, RNizU &ime) {
  const char *izvor = VrniKodoJezikaZbirke(izvorniJezik);
  const char *cilj = VrniKodoJezikaZbirke(ciljniJezik);
  if (!izvor || !cilj) return false;
  // The caller's string may hold an earlier name; without a folder nothing else would clear it
  // before the letters are appended.
  ime.NastaviDolzino(0);
  // No separator is added before "LR", so the folder text must bring its own; without a folder the
  // name is relative.
  if (nastavitve && nastavitve->potZbirke) ime.Nastavi(nastavitve->potZbirke);
  for (const char *p : {"LR", izvor, cilj, pripona ? pripona : "", ".TPZ"})
    for (; *p; ++p) {
      char16_t z = static_cast<char16_t>(*p);
      ime.Dodaj(&z, 1);
    }
  // The length is tested only after the whole name is built, so on this failure `ime` holds the
  // overlong name.
  return ime.VrniDolzino() <= kNajdaljseIme;
}

// ---- Cursors ----------------------------------------------------------------------

bool JzZbirka2::RBralnik::BajtiIzDatoteke(void *cilj, size_t n) {
  if (n == 0) return true;
  // All cursors share one file object and its position, so each seeks to its own place before
  // every read. A short read fails the cursor and leaves its position unmoved.
  if (datoteka_->Premakni(static_cast<int64_t>(polozaj_), FILE_BEGIN) != static_cast<int64_t>(polozaj_) ||
      datoteka_->Beri(cilj, n) != n)
    return dobro_ = false;
  polozaj_ += n;
  return true;
}

// ---- Construction ------------------------------------------------------------------

JzZbirka2::JzZbirka2(T_TJTPARAMETRI *nastavitve, int32_t izvorniJezik, int32_t ciljniJezik,
                     const char *const *pogosteBesede, int64_t *prvaPogostaAnaliza,
                     int64_t *steviloPogostihAnaliz, TOznakaBesede *pogosteAnalize, void *slika,
                     size_t velikostSlike, T_PRAVILOKONCNICE *pravila, const T_POSEBNOGESLO *posebnaGesla)
    : JzZbirka0(nastavitve, izvorniJezik, ciljniJezik, pogosteBesede, prvaPogostaAnaliza,
                steviloPogostihAnaliz, pogosteAnalize, pravila),
      PosebnaGesla(posebnaGesla) {
  KazaloPosebnih();
  // Stays in force until the header has passed; each early return below replaces it with its own
  // code.
  Stanje = TJT_ZBIRKA_NEDOKONCANA;
  if (slika && velikostSlike) {
    auto d = std::make_unique<RPomDatoteka>();
    if (d->Pripni(slika, velikostSlike, velikostSlike, false) < 0) {
      Stanje = TJT_ZBIRKA_NIDATOTEKE;
      return;
    }
    Datoteka = std::move(d);
    Slika = static_cast<const uint8_t *>(slika);
    VelikostSlike = velikostSlike;
  } else {
    RNizU ime;
    if (!ImeDatotekeZbirke(nastavitve, izvorniJezik, ciljniJezik, "", ime)) {
      Stanje = TJT_ZBIRKA_NIDATOTEKE;
      return;
    }
    auto d = std::make_unique<RMedFizDatoteka>(
        ime.VrniNiz(), NACIN_BERI | NACIN_DELI_BRANJE | NACIN_NAKLJUCNO, kVelikostBloka);
    if (d->VrniStanje() < 0) {
      Stanje = TJT_ZBIRKA_NIDATOTEKE;
      return;
    }
    // The lookups' many small reads at random places go to a view of the
    // file; without one, through the block cache.
    if (Pogled.Preslikaj(d->VrniDatoteko().Rocaj()) == 0) {
      Slika = Pogled.Podatki();
      VelikostSlike = Pogled.Velikost();
    }
    Datoteka = std::move(d);
  }
  int32_t s = PreberiGlavo();
  if (s != 0) {
    // The offsets read so far may remain in the object, but with Datoteka null VrniMejeRazdelka
    // reports every section absent. Slika must be cleared along with the view it points into.
    Datoteka->Zapri();
    Datoteka.reset();
    Pogled.Sprosti();
    Slika = nullptr;
    VelikostSlike = 0;
    Stanje = s;
    return;
  }
  Stanje = 0;
}

JzZbirka2::~JzZbirka2() {
  if (Datoteka) Datoteka->Zapri();
}

int32_t JzZbirka2::PreberiGlavo() {
  int64_t velikost = Datoteka->VrniVelikost();
  // Compared as signed, so a negative size is refused here too, before the cast to unsigned could
  // turn it into a huge one.
  if (velikost < static_cast<int64_t>(TPZ_VELIKOST_GLAVE)) return TJT_ZBIRKA_ZNACKA;
  VelikostDatoteke = static_cast<uint64_t>(velikost);
  RBralnik glava(Datoteka.get(), TPZ_ODMIK_ZIGA, TPZ_VELIKOST_GLAVE);
  uint32_t znacka = 0, razlicica = 0, izvor = 0, cilj = 0;
  // The order of these reads is the layout of the header. Their results go unchecked because a
  // failed cursor stays failed, so one Dobro() after the last read covers them all.
  glava.U32(Zig);
  glava.U32(znacka);
  glava.U32(razlicica);
  glava.U32(Lastnosti);
  glava.U32(izvor);
  glava.U32(cilj);
  for (uint32_t &odmik : OdmikiRazdelkov) glava.U32(odmik);
  if (!glava.Dobro() || znacka != TPZ_ZNACKA) return TJT_ZBIRKA_ZNACKA;
  // The languages are compared with those asked for, so a file of another pair that merely bears
  // this pair's name is refused, with the same code as a wrong version.
  if (razlicica != TPZ_RAZLICICA || izvor != static_cast<uint32_t>(IzvorniJezik) ||
      cilj != static_cast<uint32_t>(CiljniJezik))
    return TJT_ZBIRKA_RAZLICICA;
  for (int k : kObvezni)
    if (!OdmikiRazdelkov[k]) return TJT_ZBIRKA_RAZDELKI;
  // A section that starts inside the header or past the file is no section.
  for (uint32_t odmik : OdmikiRazdelkov)
    if (odmik && (odmik < TPZ_VELIKOST_GLAVE || odmik >= VelikostDatoteke)) return TJT_ZBIRKA_RAZDELKI;
  // Must come after the offset checks and before the first call of Razdelek, which takes a
  // section's end from KonciRazdelkov.
  IzracunajKonceRazdelkov(OdmikiRazdelkov, VelikostDatoteke, KonciRazdelkov);

  if (OdmikiRazdelkov[TPZ_PARAMETRI]) {
    RBralnik r = Razdelek(TPZ_PARAMETRI, 0);
    uint32_t stevilo = 0;
    r.U32(stevilo);
    // The file's count is cut to the array: 100 stored values fill the 93 places and the rest are
    // ignored, while 40 set places 0 to 39 and leave the others as they were.
    uint32_t n = std::min<uint32_t>(stevilo, TJT_STEVILO_PARAMETROV);
    for (uint32_t k = 0; k < n; ++k) {
      uint32_t v = 0;
      r.U32(v);
      Parametri[k] = static_cast<int32_t>(v);
    }
    // A list cut short refuses the whole collection, although Parametri has by then taken the
    // values read and 0 for the failed ones.
    if (!r.Dobro()) return TJT_ZBIRKA_RAZDELKI;
  }
  return 0;
}
