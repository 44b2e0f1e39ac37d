#include "lang/records/odstavek.h"

#include <algorithm>
#include <cstring>

#include "base/jedro/status.h"

namespace {

bool JeKoncni(const T_DoLoCeNiRaZrEz &r) {
  static const T_DoLoCeNiRaZrEz nic{};
  return std::memcmp(&r, &nic, sizeof r) == 0;
}

template <class T, size_t prag, size_t korak>
void KopirajTabelo(RTabelaOdstavka<T, prag, korak> &cilj, const RTabelaOdstavka<T, prag, korak> &vir) {
  if (cilj.Rezerviraj(vir.VrniStevilo(), true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
  for (const T &e : vir) cilj.Dodaj(e);
}

template <class T, size_t prag, size_t korak>
void Skrci(RTabelaOdstavka<T, prag, korak> &t) {
  if (t.Rezerviraj(t.VrniStevilo(), true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
}

// The first '&' of the library text in [od, x), else x. Bytes copied one
// for one are never '&', so from the link before a position, the first
// '&' begins the group of references that the next link ends: a position
// after it lies inside that group.
uint64_t ZacetekSkupine(const char *t, uint64_t od, uint64_t x) {
  for (uint64_t q = od; q < x; ++q)
    if (t[q] == '&') return q;
  return x;
}

// A position of the library text as a position of the chunk: moved by
// izvirni - pretvorjeni of the last link at or before it; one inside a group
// of references (a split in the middle of a letter with its combining
// marks) goes to the group's end, so positions keep their order.
uint64_t Preslikaj(const RTabelaPovezav &povezave, const char *t, uint64_t x) {
  const T_POVEZAVA *p = std::upper_bound(povezave.begin(), povezave.end(), x,
                                         [](uint64_t v, const T_POVEZAVA &l) { return v < l.pretvorjeni; });
  uint64_t od = p == povezave.begin() ? 0 : (p - 1)->pretvorjeni;
  if (p != povezave.end() && ZacetekSkupine(t, od, x) < x) return p->izvirni;
  return p == povezave.begin() ? x : x - (p - 1)->pretvorjeni + (p - 1)->izvirni;
}

}  // namespace

RTJTPodatkiOdstavka::RTJTPodatkiOdstavka(const RTJTPodatkiOdstavka &vir)
    : polozaj(vir.polozaj), besedilo(vir.besedilo) {
  KopirajTabelo(razrezi, vir.razrezi);
  KopirajTabelo(povezave, vir.povezave);
  if (besedilo1.Kopiraj(vir.besedilo1, true) < 0 || besedilo2.Kopiraj(vir.besedilo2, true) < 0)
    SproziIzjemo(IZJEMA_POMNILNIK);
}

RTJTPodatkiOdstavka::RTJTPodatkiOdstavka(RTJTPodatkiOdstavka &&vir) noexcept
    : polozaj(vir.polozaj),
      besedilo(static_cast<RNizA &&>(vir.besedilo)),
      besedilo1(static_cast<JzPodatkiBesedila &&>(vir.besedilo1)),
      besedilo2(static_cast<JzPodatkiBesedila &&>(vir.besedilo2)) {
  vir.polozaj = 0;
  razrezi.Prevzemi(vir.razrezi);
  povezave.Prevzemi(vir.povezave);
}

void RTJTPodatkiOdstavka::Ponastavi() {
  polozaj = 0;
  besedilo.NastaviDolzino(0);
  razrezi.OdstraniVse();
  povezave.OdstraniVse();
  // A record that cannot be sized fails the tokenizer, which sizes it again.
  besedilo1.Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI);
  besedilo2.Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI);
}

int32_t RTJTPodatkiOdstavka::Pocisti() {
  Ponastavi();
  besedilo.Rezerviraj(besedilo.VrniDolzino(), true);
  Skrci(razrezi);
  Skrci(povezave);
  return 0;
}

void RTJTPodatkiOdstavka::NastaviBesedilo(const char16_t *t, size_t zacetek, size_t konec,
                                          const T_TJTRAZREZ *rz, size_t steviloRazrezov) {
  size_t ohrani = 0;
  while (ohrani < razrezi.VrniStevilo() && !JeKoncni(razrezi[ohrani])) ++ohrani;
  razrezi.Skrajsaj(ohrani);

  size_t enot = t && konec > zacetek ? DolzinaDo(t + zacetek, konec - zacetek) : 0;
  const size_t zacetnaDolzina = besedilo.VrniDolzino();
  const size_t prvaPovezava = povezave.VrniStevilo();
  if (enot)
    DodajZEntitetami(besedilo, t + zacetek, enot, ZASTAVICE_POIZVEDBE, T_POVEZAVA{0, zacetnaDolzina},
                     povezave);
  const size_t bajtov = besedilo.VrniDolzino() - zacetnaDolzina;

  // A UTF-16 offset of the chunk as a byte offset of its library text: the
  // bytes that the references before it added. An offset inside a group of
  // units written as references (a letter with its combining marks, a
  // surrogate pair) goes to the group's start, or with `doKonca` to its
  // end, so that a cut never ends inside a reference.
  const char *knjizno = besedilo.VrniNiz();
  auto vBajte = [&](uint64_t x, bool doKonca) {
    const T_POVEZAVA *z = povezave.VrniElemente() + prvaPovezava,
                     *k = z + (povezave.VrniStevilo() - prvaPovezava);
    const T_POVEZAVA *p =
        std::upper_bound(z, k, x, [](uint64_t v, const T_POVEZAVA &l) { return v < l.izvirni; });
    uint64_t od = p == z ? zacetnaDolzina : (p - 1)->pretvorjeni;
    uint64_t b = p == z ? x : x + ((p - 1)->pretvorjeni - zacetnaDolzina - (p - 1)->izvirni);
    uint64_t skupina = ZacetekSkupine(knjizno, od, zacetnaDolzina + b);
    if (p != k && skupina < zacetnaDolzina + b) return (doKonca ? p->pretvorjeni : skupina) - zacetnaDolzina;
    return b;
  };

  for (size_t i = 0; rz && i < steviloRazrezov; ++i) {
    const T_TJTRAZREZ &r = rz[i];
    if (r.konec <= zacetek || r.zacetek >= konec || r.konec <= r.zacetek) continue;
    // Kept to the converted text: a cut never reaches before the chunk or
    // past its last character.
    uint64_t s = std::max<uint64_t>(r.zacetek, zacetek) - zacetek;
    uint64_t e = std::min<uint64_t>(r.konec, zacetek + enot) - zacetek;
    if (s >= e) continue;
    uint64_t bs = vBajte(s, false), be = std::min<uint64_t>(vBajte(e, true), bajtov);
    if (be <= bs || be > UINT32_MAX) continue;
    T_DoLoCeNiRaZrEz &v = razrezi.Dodaj();
    v.zacetek = static_cast<uint32_t>(bs);
    v.dolzina = static_cast<uint32_t>(be - bs);
    std::memcpy(v.msd, r.namig, sizeof v.msd);
    v.msd[sizeof v.msd - 1] = 0;
  }
  razrezi.Dodaj(T_DoLoCeNiRaZrEz{});
}

void RTJTPodatkiOdstavka::PreslikajOdmike() {
  JzPodatkiBesedila &z = besedilo1;
  const char *t = besedilo.VrniNiz();
  for (int32_t i = 0; i < z.steviloBesed; ++i) {
    int64_t s = z.odmikBesede[i], e = s + z.dolzinaBesede[i];
    s = static_cast<int64_t>(Preslikaj(povezave, t, static_cast<uint64_t>(s)));
    e = static_cast<int64_t>(Preslikaj(povezave, t, static_cast<uint64_t>(e)));
    z.odmikBesede[i] = static_cast<int32_t>(s);
    z.dolzinaBesede[i] = static_cast<int32_t>(e - s);
  }
  polozaj = Preslikaj(povezave, t, besedilo.VrniDolzino());
}
