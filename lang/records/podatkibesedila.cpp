// JzPodatkiBesedila, sizing, growth, the pool, copies, offsets (lang/records/podatkibesedila.h lists its
// files). The text record's sizing, growth, pool, copies and the entity offset fix.
#include "lang/records/podatkibesedila.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#include "base/jedro/kopica.h"
#include "lang/codec/entitete.h"
#include "lang/codec/sgml.h"
#include "lang/codec/sgml1250.h"
#include "lang/records/bloki.h"
#include "platform/heap.h"

using zapisi_bloki::Dodeli;
using zapisi_bloki::Prerazporedi;
using zapisi_bloki::Sprosti;
using zapisi_bloki::Velikost;

namespace {

constexpr int32_t kKorakRasti = 100;
constexpr int32_t kRezervaZaloge = 10000;

// A group of parallel arrays sized to n entries as Velikost does, except
// that blocks already holding n entries (`blok`) are kept as they are (the
// caller clears what a record must start from): a record whose sizes go
// back and forth from paragraph to paragraph allocates nothing.
template <class... T>
bool VelikostSkupine(int32_t n, int32_t &kapaciteta, int32_t &blok, T *&...polja) {
  if (n == kapaciteta) return true;
  if (n > 0 && n <= blok && ((polja != nullptr) && ...)) {
    kapaciteta = n;
    return true;
  }
  blok = 0;
  if (!Velikost(n, kapaciteta, polja...)) return false;
  blok = n;
  return true;
}

// Commits the entry being filled of one group.
template <class... T>
int32_t Dodaj(int32_t &stevilo, int32_t &kapaciteta, int32_t &blok, T *&...polja) {
  if (stevilo + 1 < kapaciteta) {
    ++stevilo;
    return 0;
  }
  if (kapaciteta > INT32_MAX - kKorakRasti) return NAPAKA_ZAPIS_POMNILNIK;
  int32_t nova = kapaciteta + kKorakRasti;
  if (nova <= blok) {
    // The blocks hold the entries already; new ones are zeroed.
    (std::memset(polja + kapaciteta, 0, static_cast<size_t>(kKorakRasti) * sizeof(T)), ...);
    kapaciteta = nova;
    ++stevilo;
    return 0;
  }
  // A block already grown stays grown; the capacity still names the old size.
  if (!(Prerazporedi(polja, nova) && ...)) return NAPAKA_ZAPIS_POMNILNIK;
  kapaciteta = nova;
  blok = nova;
  ++stevilo;
  return 0;
}

template <class T>
void KopirajPolje(T *cilj, const T *vir, int32_t n) {
  if (n > 0) std::memcpy(cilj, vir, static_cast<size_t>(n) * sizeof(T));
}

// The record's groups of parallel arrays, each listed once: every operation
// below goes through these lists, so that an array joins a group in one
// place.
using Z = JzPodatkiBesedila;
constexpr auto kPovedi = std::make_tuple(&Z::povedPrviSegment, &Z::povedSteviloSegmentov, &Z::povedBesedilo,
                                         &Z::povedOmejitev, &Z::povedZastavice);
constexpr auto kSegmenti = std::make_tuple(&Z::segmentPrvaBeseda, &Z::segmentSteviloBesed,
                                           &Z::segmentBesedilo, &Z::segmentNadaljevanje, &Z::segmentPovezava);
constexpr auto kBesede =
    std::make_tuple(&Z::odmikBesede, &Z::dolzinaBesede, &Z::razredBesede, &Z::vrstaBesede, &Z::steviloOznak,
                    &Z::prvaOznaka, &Z::izbranaOznaka, &Z::izbraniPomen);
// The word arrays a new record starts from zero; the others are written
// before they are read.
constexpr auto kBesedeOdNic = std::make_tuple(&Z::razredBesede, &Z::vrstaBesede);

// f(member) for every array of a group.
template <class Skupina, class F>
void ZaVsako(const Skupina &skupina, F &&f) {
  std::apply([&](auto... m) { (f(m), ...); }, skupina);
}

// f(array, ...) with all the arrays of a group of the record.
template <class Skupina, class F>
auto ZVsemi(Z &z, const Skupina &skupina, F &&f) {
  return std::apply([&](auto... m) { return f((z.*m)...); }, skupina);
}

// The first m entries of every array of a group set to 0.
template <class Skupina>
void Pocisti(Z &z, const Skupina &skupina, int32_t m) {
  ZaVsako(skupina, [&](auto p) { std::memset(z.*p, 0, static_cast<size_t>(m) * sizeof(*(z.*p))); });
}

}  // namespace

// (bloki.h) The reference at t (a '&'): its bytes and its characters in the decoded
// text, or false when the '&' stands for itself. References are found as
// the decoders find them.
bool MeriReferenco(const char *t, bool polnaTabela, int64_t &bajtov, int64_t &znakov) {
  if (polnaTabela) {
    if (t[1] == ' ') return false;
    ptrdiff_t konec = PoisciKonecEntitete(t + 1, SIZE_MAX);
    if (konec < 0) return false;
    const char *ime = t + 1;
    size_t m = static_cast<size_t>(konec);
    if (m >= 2 && ime[0] == '#') {
      znakov = 1;
    } else {
      const char16_t *v = NajdiEntiteto(ime, m);
      if (!v) return false;
      znakov = 0;
      while (znakov < 3 && v[znakov]) ++znakov;
    }
    bajtov = static_cast<int64_t>(m) + 2;
    return true;
  }
  for (size_t k = 0; ImenaEntitet1250[k]; ++k) {
    if (size_t m = PrimerjajImeEntitete(t + 1, k)) {
      bajtov = static_cast<int64_t>(m) + 2;
      znakov = 1;
      return true;
    }
  }
  return false;
}

void PremakniRazpon(int32_t &odmik, int32_t &dolzina, int64_t c, int64_t bajtov, int64_t znakov) {
  const int64_t d = bajtov - znakov;
  int64_t s = odmik, e = s + dolzina;
  // A position inside the reference stands at its character.
  s = s >= c + bajtov ? s - d : (s > c ? c : s);
  e = e >= c + bajtov ? e - d : (e > c ? c + znakov : e);
  odmik = static_cast<int32_t>(s);
  dolzina = static_cast<int32_t>(e - s);
}

JzPodatkiBesedila::JzPodatkiBesedila(JzPodatkiBesedila &&v) noexcept
    : uporabniskaVrednost(std::exchange(v.uporabniskaVrednost, 0)),
      kapacitetaZaloge(std::exchange(v.kapacitetaZaloge, 0)),
      dolzinaZaloge(std::exchange(v.dolzinaZaloge, 0)),
      zaloga(std::exchange(v.zaloga, nullptr)),
      kapacitetaOznak(std::exchange(v.kapacitetaOznak, 0)),
      steviloVsehOznak(std::exchange(v.steviloVsehOznak, 0)),
      oznake(std::exchange(v.oznake, nullptr)),
      kapacitetaPovedi(std::exchange(v.kapacitetaPovedi, 0)),
      steviloPovedi(std::exchange(v.steviloPovedi, 0)),
      kapacitetaSegmentov(std::exchange(v.kapacitetaSegmentov, 0)),
      steviloSegmentov(std::exchange(v.steviloSegmentov, 0)),
      kapacitetaBesed(std::exchange(v.kapacitetaBesed, 0)),
      steviloBesed(std::exchange(v.steviloBesed, 0)),
      najvecOznak_(std::exchange(v.najvecOznak_, 0)),
      najvecBesed_(std::exchange(v.najvecBesed_, 0)),
      blokPovedi_(std::exchange(v.blokPovedi_, 0)),
      blokSegmentov_(std::exchange(v.blokSegmentov_, 0)),
      blokBesed_(std::exchange(v.blokBesed_, 0)) {
  auto prevzemi = [&](auto p) { this->*p = std::exchange(v.*p, nullptr); };
  ZaVsako(kPovedi, prevzemi);
  ZaVsako(kSegmenti, prevzemi);
  ZaVsako(kBesede, prevzemi);
}

JzPodatkiBesedila::~JzPodatkiBesedila() { SprostiVse(); }

void JzPodatkiBesedila::SprostiVse() {
  if (oznake)
    TJTSprostiOznake(
        oznake, static_cast<size_t>(std::min(kapacitetaOznak, std::max(najvecOznak_, steviloVsehOznak))));
  Sprosti(oznake);
  Sprosti(zaloga);
  auto sprosti = [this](auto p) { Sprosti(this->*p); };
  ZaVsako(kPovedi, sprosti);
  ZaVsako(kSegmenti, sprosti);
  ZaVsako(kBesede, sprosti);
}

void JzPodatkiBesedila::PocistiOznake() {
  najvecOznak_ = std::max(najvecOznak_, steviloVsehOznak);
  if (oznake && steviloVsehOznak > 0) TJTSprostiOznake(oznake, static_cast<size_t>(steviloVsehOznak));
  steviloVsehOznak = 0;
}

int32_t JzPodatkiBesedila::Inicializiraj(int32_t povedi, int32_t segmenti, int32_t besede, int32_t n,
                                         int32_t nizi) {
  if (povedi < 1 || segmenti < 1 || besede < 1 || n < 1 || nizi < 1) return NAPAKA_ZAPIS_POMNILNIK;

  if (!Velikost(nizi, kapacitetaZaloge, zaloga)) {
    dolzinaZaloge = 0;
    return NAPAKA_ZAPIS_POMNILNIK;
  }
  zaloga[0] = 0;
  dolzinaZaloge = 1;

  if (n == kapacitetaOznak) {
    PocistiOznake();
  } else {
    if (oznake) TJTSprostiOznake(oznake, static_cast<size_t>(kapacitetaOznak));
    steviloVsehOznak = 0;
    najvecOznak_ = 0;
    if (!Velikost(n, kapacitetaOznak, oznake)) return NAPAKA_ZAPIS_POMNILNIK;
  }

  steviloPovedi = 0;
  if (!ZVsemi(*this, kPovedi,
              [&](auto &...p) { return VelikostSkupine(povedi, kapacitetaPovedi, blokPovedi_, p...); }))
    return NAPAKA_ZAPIS_POMNILNIK;
  Pocisti(*this, kPovedi, kapacitetaPovedi);

  steviloSegmentov = 0;
  if (!ZVsemi(*this, kSegmenti, [&](auto &...p) {
        return VelikostSkupine(segmenti, kapacitetaSegmentov, blokSegmentov_, p...);
      }))
    return NAPAKA_ZAPIS_POMNILNIK;
  Pocisti(*this, kSegmenti, kapacitetaSegmentov);

  // The entry being filled past the count may be written too.
  const int32_t rabljene = std::max(najvecBesed_, steviloBesed) + 1;
  steviloBesed = 0;
  if (!ZVsemi(*this, kBesede,
              [&](auto &...p) { return VelikostSkupine(besede, kapacitetaBesed, blokBesed_, p...); }))
    return NAPAKA_ZAPIS_POMNILNIK;
  Pocisti(*this, kBesedeOdNic, std::min(blokBesed_, rabljene));
  najvecBesed_ = 0;
  return 0;
}

int32_t JzPodatkiBesedila::Kopiraj(const JzPodatkiBesedila &v, bool polno) {
  if (&v == this) return 0;
  uporabniskaVrednost = v.uporabniskaVrednost;
  auto plus = [](int32_t a, int32_t b) { return a > INT32_MAX - b ? -1 : a + b; };
  int32_t r = Inicializiraj(plus(v.steviloPovedi, 40), plus(v.steviloSegmentov, 30), plus(v.steviloBesed, 10),
                            polno ? plus(v.steviloVsehOznak, 30) : ZAPIS_OZNAKE,
                            polno ? plus(v.dolzinaZaloge, 100) : ZAPIS_NIZI);
  if (r < 0) return -1;

  auto kopiraj = [&](const auto &skupina, int32_t n) {
    ZaVsako(skupina, [&](auto p) { KopirajPolje(this->*p, v.*p, n); });
  };
  steviloPovedi = v.steviloPovedi;
  kopiraj(kPovedi, steviloPovedi);
  steviloSegmentov = v.steviloSegmentov;
  kopiraj(kSegmenti, steviloSegmentov);
  steviloBesed = v.steviloBesed;
  najvecBesed_ = std::max(najvecBesed_, steviloBesed);
  kopiraj(kBesede, steviloBesed);

  if (!polno) return 0;
  if (v.dolzinaZaloge > 0) {
    KopirajPolje(zaloga, v.zaloga, v.dolzinaZaloge);
    dolzinaZaloge = v.dolzinaZaloge;
  }
  KopirajPolje(oznake, v.oznake, v.steviloVsehOznak);
  steviloVsehOznak = v.steviloVsehOznak;
  int32_t rezultat = 0;
  for (int32_t i = 0; i < steviloVsehOznak; ++i) {
    uint32_t *&p = oznake[i].dodatniPomeni;
    if (!p) continue;
    // Every list of the copy is its own; one that cannot be had is dropped.
    p = rezultat == 0 ? TJTKopirajPomene(p) : nullptr;
    if (!p) rezultat = -1;
  }
  return rezultat;
}

int32_t JzPodatkiBesedila::DodajPoved() {
  return ZVsemi(*this, kPovedi,
                [&](auto &...p) { return Dodaj(steviloPovedi, kapacitetaPovedi, blokPovedi_, p...); });
}

int32_t JzPodatkiBesedila::DodajSegment() {
  return ZVsemi(*this, kSegmenti, [&](auto &...p) {
    return Dodaj(steviloSegmentov, kapacitetaSegmentov, blokSegmentov_, p...);
  });
}

int32_t JzPodatkiBesedila::DodajBesedo() {
  const int32_t s = ZVsemi(
      *this, kBesede, [&](auto &...p) { return Dodaj(steviloBesed, kapacitetaBesed, blokBesed_, p...); });
  najvecBesed_ = std::max(najvecBesed_, steviloBesed);
  return s;
}

int32_t JzPodatkiBesedila::ZagotoviOznake(int32_t n) {
  if (n < 0 || steviloVsehOznak > INT32_MAX - n) return NAPAKA_ZAPIS_POMNILNIK;
  if (oznake && steviloVsehOznak + n <= kapacitetaOznak) return 0;
  int64_t nova = int64_t{kapacitetaOznak} + std::max<int64_t>({n, kapacitetaOznak / 2, kKorakRasti});
  if (nova > INT32_MAX) return NAPAKA_ZAPIS_POMNILNIK;
  if (!Prerazporedi(oznake, static_cast<int32_t>(nova))) return NAPAKA_ZAPIS_POMNILNIK;
  kapacitetaOznak = static_cast<int32_t>(nova);
  return 0;
}

int32_t JzPodatkiBesedila::ZagotoviProstor(int32_t n) {
  if (n < 0) return NAPAKA_ZAPIS_POMNILNIK;
  if (zaloga && int64_t{dolzinaZaloge} + n < kapacitetaZaloge) return 0;
  int64_t nova = int64_t{kapacitetaZaloge} + n + kRezervaZaloge;
  if (nova > INT32_MAX) return NAPAKA_ZAPIS_POMNILNIK;
  bool prazna = !zaloga;
  if (!Prerazporedi(zaloga, static_cast<int32_t>(nova))) return NAPAKA_ZAPIS_POMNILNIK;
  kapacitetaZaloge = static_cast<int32_t>(nova);
  if (prazna) {
    // A record that was never initialised still keeps offset 0 as "".
    zaloga[0] = 0;
    dolzinaZaloge = 1;
  }
  return 0;
}

int32_t JzPodatkiBesedila::DodajNiz(const char *niz) {
  if (!niz) return -1;
  size_t n = std::strlen(niz) + 1;
  if (n > static_cast<size_t>(INT32_MAX) || ZagotoviProstor(static_cast<int32_t>(n)) < 0) return -1;
  int32_t odmik = dolzinaZaloge;
  std::memcpy(zaloga + odmik, niz, n);
  dolzinaZaloge += static_cast<int32_t>(n);
  return odmik;
}

int32_t JzPodatkiBesedila::PopraviOdmikeEntitet(JzPodatkiBesedila *zapis, const char *t, bool polnaTabela) {
  if (!zapis || !t) return 0;
  // b walks the bytes; c is the same place where the words stand now:
  // characters before it, still bytes after it.
  int64_t b = 0, c = 0;
  int32_t prva = 0;  // words before it end at or before c
  const int32_t n = zapis->steviloBesed;
  int32_t *odmik = zapis->odmikBesede, *dolzina = zapis->dolzinaBesede;
  while (t[b] && prva < n) {
    int64_t bajtov = 1, znakov = 1;
    if (t[b] == '&' && MeriReferenco(t + b, polnaTabela, bajtov, znakov) && bajtov != znakov) {
      for (int32_t i = prva; i < n; ++i) PremakniRazpon(odmik[i], dolzina[i], c, bajtov, znakov);
    }
    b += bajtov;
    c += znakov;
    while (prva < n && int64_t{odmik[prva]} + dolzina[prva] <= c) ++prva;
  }
  return 0;
}
