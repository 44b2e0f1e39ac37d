// JzUporabniskiSlovar, the collection file's dictionary section (lang/dictionaries/uporabniski.h lists its
// files).
// The collection dictionary as a section of the collection file: the pool
// (scrambled with a running key), then every list's count and its arrays
// whole, in the order of the data model. Little-endian int32 throughout,
// the SI codes as bytes.
#include <bit>
#include <cstring>
#include <memory>
#include <new>

#include "base/tokovi/tok.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/dictionaries/uporabniski_notranje.h"

static_assert(std::endian::native == std::endian::little,
              "the section's arrays are stored as they lie in memory");

namespace {

// Room the pool keeps beyond a loaded section.
constexpr int32_t kRezervaZaloge = 1000;

void PremesajZalogo(uint8_t *podatki, size_t n) {
  PremesajZTekocimKljucem(podatki, n, TJT_KLJUC_SLOVARJA_ZACETEK, TJT_KLJUC_SLOVARJA_MNOZITELJ,
                          TJT_KLJUC_SLOVARJA_PRISTEVEK);
}

// Reads of the section that never go past its end.
class RBralnikRazdelka {
 public:
  RBralnikRazdelka(RTokPodatkov &tok, uint64_t najvec) : tok_(tok), ostane_(najvec) {}
  bool Beri(void *cilj, uint64_t n) {
    if (!dobro_ || n > ostane_ || tok_.Beri(cilj, static_cast<size_t>(n)) != n) return dobro_ = false;
    ostane_ -= n;
    return true;
  }
  // A count whose arrays of `bajtov` bytes an element still fit.
  bool Stevilo(int32_t &n, uint64_t bajtov) {
    if (!Beri(&n, sizeof n)) return false;
    if (n < 0 || static_cast<uint64_t>(n) * bajtov > ostane_) return dobro_ = false;
    return true;
  }

 private:
  RTokPodatkov &tok_;
  uint64_t ostane_;
  bool dobro_ = true;
};

}  // namespace

int32_t JzUporabniskiSlovar::NaloziIzToka(RTokPodatkov &tok, int32_t nacin, uint64_t najvec) {
  if (nacin != TJT_SLOVAR_ZBIRKE) return -1;
  if (ImaZmogljivost()) return -2;
  Nacin = nacin;
  Stanje = TJT_SLOVAR_NALAGANJE;
  RBralnikRazdelka bralnik(tok, najvec);
  auto poskodovano = [&] {
    Pocisti();
    return -4;
  };
  auto brezPomnilnika = [&] {
    Pocisti();
    return -3;
  };

  int32_t dolzina = 0;
  if (!bralnik.Stevilo(dolzina, 1)) return poskodovano();
  if (dolzina > INT32_MAX - kRezervaZaloge) return poskodovano();
  char *blok = nullptr;
  if (!PrerazporediPolje(blok, 0, dolzina + kRezervaZaloge)) return brezPomnilnika();
  Besedila.blok = blok;
  Besedila.zmogljivost = dolzina + kRezervaZaloge;
  if (!bralnik.Beri(Besedila.blok, static_cast<uint64_t>(dolzina))) return poskodovano();
  PremesajZalogo(reinterpret_cast<uint8_t *>(Besedila.blok), static_cast<size_t>(dolzina));
  Besedila.dolzina = dolzina;
  // A pool cut inside a text still ends there.
  Besedila.blok[dolzina] = 0;

  int32_t izid = 0;
  ZaVseSeznameSekcije(*this, [&](auto &s) {
    if (izid) return;
    size_t bajtov = 0;
    ZaVsaPolja(s, [&](auto *&polje) { bajtov += sizeof(*polje); });
    int32_t n = 0;
    if (!bralnik.Stevilo(n, bajtov)) {
      izid = -4;
      return;
    }
    if (!RazsiriSeznam(s, n + 1)) {
      izid = -3;
      return;
    }
    ZaVsaPolja(s, [&](auto *&polje) {
      if (!izid && !bralnik.Beri(polje, static_cast<uint64_t>(n) * sizeof(*polje))) izid = -4;
    });
    s.stevilo = n;
  });
  if (izid == -3) return brezPomnilnika();
  if (izid < 0 || !JeCelovit()) return poskodovano();
  Stanje = TJT_SLOVAR_NALOZEN;
  return 0;
}

bool JzUporabniskiSlovar::JeCelovit() {
  auto besedilo = [&](int32_t odmik, bool obvezno) {
    return obvezno ? odmik >= 0 && odmik <= Besedila.dolzina : odmik >= -1 && odmik <= Besedila.dolzina;
  };
  for (int32_t i = 0; i < ST.stevilo; ++i)
    if (!besedilo(ST.kljuc[i], true) || !besedilo(ST.vrednost[i], false)) return false;
  for (int32_t i = 0; i < BE.stevilo; ++i)
    if (!besedilo(BE.kljuc[i], true) || !besedilo(BE.vrednost[i], false)) return false;
  for (int32_t i = 0; i < GE.stevilo; ++i)
    if (!besedilo(GE.kljuc[i], false) || !besedilo(GE.vrednost[i], false)) return false;
  for (int32_t i = 0; i < ZV.stevilo; ++i)
    if (ZV.steviloPostavk[i] < 0 || ZV.steviloPostavk[i] > TJT_ZV_POSTAVK || !besedilo(ZV.lema[i], true) ||
        !besedilo(ZV.oznaka[i], true))
      return false;
  for (int32_t i = 0; i < SK.stevilo; ++i) {
    int32_t v = SK.prviVzorec[i], nv = SK.steviloVzorcev[i];
    int32_t r = SK.prviRezultat[i], nr = SK.steviloRezultatov[i];
    if (v < 0 || nv < 0 || v > SKVzorci.stevilo || nv > SKVzorci.stevilo - v) return false;
    if (r < 0 || nr < 0 || r > SKRezultati.stevilo || nr > SKRezultati.stevilo - r) return false;
  }
  for (int32_t i = 0; i < SKVzorci.stevilo; ++i)
    if (!besedilo(SKVzorci.besedilo[i], true)) return false;
  for (int32_t i = 0; i < AN.stevilo; ++i) {
    T_TJTUPORABNISKIZAPIS &z = AN.zapisi[i];
    if (z.stevilo < 0 || z.stevilo > TJT_AN_POSTAVK) return false;
    // The record's texts end inside their fields.
    z.ime[TJT_AN_IME - 1] = 0;
    for (auto &b : z.besedila) b[TJT_AN_BESEDILO - 1] = 0;
  }
  return true;
}

int32_t JzUporabniskiSlovar::ZapisiVTok(RTokPodatkov &tok) const {
  if (Nacin != TJT_SLOVAR_ZBIRKE || Stanje != TJT_SLOVAR_NALOZEN) return -1;
  bool dobro = true;
  auto pisi = [&](const void *p, size_t n) { dobro = dobro && (n == 0 || tok.Pisi(p, n) == n); };
  // The pool is scrambled in a copy: lookups of other threads read it
  // meanwhile.
  int32_t dolzina = Besedila.dolzina;
  std::unique_ptr<uint8_t[]> kopija(new (std::nothrow) uint8_t[static_cast<size_t>(dolzina) + 1]);
  if (!kopija) return -3;
  if (dolzina) std::memcpy(kopija.get(), Besedila.blok, static_cast<size_t>(dolzina));
  PremesajZalogo(kopija.get(), static_cast<size_t>(dolzina));
  pisi(&dolzina, sizeof dolzina);
  pisi(kopija.get(), static_cast<size_t>(dolzina));
  ZaVseSeznameSekcije(*this, [&](const auto &s) {
    pisi(&s.stevilo, sizeof s.stevilo);
    auto &zapisljiv = const_cast<std::remove_const_t<std::remove_reference_t<decltype(s)>> &>(s);
    ZaVsaPolja(zapisljiv, [&](auto *&polje) {
      if (s.stevilo) pisi(polje, static_cast<size_t>(s.stevilo) * sizeof(*polje));
    });
  });
  return dobro ? 0 : -6;
}
