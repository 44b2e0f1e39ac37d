// RTJTZbirka, set-up, release, the buffers (lang/interface/zbirkarocaj.h lists its files).
// The collection handle's set-up and release, its query and output buffers, and the C-level functions that
// make and destroy it.
#include "lang/interface/zbirkarocaj.h"

#include <atomic>
#include <clocale>
#include <cstring>

#include "base/jedro/kopica.h"
#include "lang/codec/sgml.h"
#include "lang/dictionaries/pari.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/interface/internal/plasti.h"
#include "lang/interface/zagon.h"
#include "platform/heap.h"

namespace {

constexpr const char *kLokalizacijaPara = "Slovenian_Slovenia.1250";

// The Slovenian pair's collection over its file, as the set-up loaded it.
JzZbirka0 *ZbirkaSLSL(T_TJTPARAMETRI *nastavitve) { return new (std::nothrow) JzZbirka2SLSL(nastavitve); }

std::atomic<T_TJTTVORECZBIRKE> &Tvorec() {
  static std::atomic<T_TJTTVORECZBIRKE> tvorec{ZbirkaSLSL};
  return tvorec;
}

// The tags every handle's collection knows from its set-up on: a tag of
// two letters and 17 dashes.
void RegistrirajOznako(JzZbirka0 &zbirka, const char *zacetek) {
  char oznaka[DOLZINA_MSD];
  std::memset(oznaka, '-', TJT_DOLZINA_OZNAKE);
  oznaka[TJT_DOLZINA_OZNAKE] = 0;
  std::memcpy(oznaka, zacetek, std::strlen(zacetek));
  zbirka.VrniIdOznake(oznaka);
}

}  // namespace

void NastaviTvorecZbirkeTJT(T_TJTTVORECZBIRKE tvorec) { Tvorec().store(tvorec); }
T_TJTTVORECZBIRKE VrniTvorecZbirkeTJT() { return Tvorec().load(); }

RTJTZbirka::~RTJTZbirka() {
  SprostiBlok(izhod);
  SprostiBlok(branja);
  // The collection goes with its member; the block's locales with the
  // settings layer.
}

JzZbirka0 *RTJTZbirka::UstvariZbirko() {
  T_TJTTVORECZBIRKE tvorec = VrniTvorecZbirkeTJT();
  return tvorec ? tvorec(&nastavitve) : nullptr;
}

int32_t RTJTZbirka::Inicializiraj(const T_TJTJEZIKOVNIPAR *par) {
  if (!par) return NAPAKA_TJT_NIPARA;
  // Workers of an earlier set-up point into the old collection: everything
  // goes before a new one is made.
  if (zbirka) Sprosti();
  if (!IsEqualGUID(par->par, GUID_TJT_SLSL)) return NAPAKA_TJT_NEPODPRTO;

  nastavitve.lokalizacijaVira = _create_locale(LC_ALL, kLokalizacijaPara);
  nastavitve.lokalizacijaCilja = _create_locale(LC_ALL, kLokalizacijaPara);
  zbirka.reset(UstvariZbirko());
  if (!zbirka || zbirka->Stanje != 0) {
    RTJTZbirka::Sprosti();
    return NAPAKA_TJT_ZBIRKA;
  }
  aktivnaLokalizacijaVira = nastavitve.lokalizacijaVira;
  aktivnaLokalizacijaCilja = nastavitve.lokalizacijaCilja;
  for (const char *o : {"Is", "Ip", "Io"}) RegistrirajOznako(*zbirka, o);
  return 0;
}

int32_t RTJTZbirka::Sprosti() {
  RTJTZbirka::Ponastavi();
  aktivnaLokalizacijaVira = aktivnaLokalizacijaCilja = nullptr;
  _free_locale(nastavitve.lokalizacijaCilja);
  _free_locale(nastavitve.lokalizacijaVira);
  nastavitve.lokalizacijaCilja = nastavitve.lokalizacijaVira = nullptr;
  zbirka.reset();
  return 0;
}

int32_t RTJTZbirka::Ponastavi() {
  SprostiBlok(izhod);
  izhod = nullptr;
  velikostIzhoda = 0;
  SprostiBlok(branja);
  branja = nullptr;
  steviloBranj = 0;
  poizvedba.Pocisti();
  return 0;
}

size_t RTJTZbirka::NastaviPoizvedboA(const char *besedilo, size_t n) {
  return ::NastaviPoizvedboA(poizvedba, besedilo, n);
}

size_t RTJTZbirka::NastaviPoizvedboW(const char16_t *besedilo, size_t n) {
  return ::NastaviPoizvedboW(poizvedba, besedilo, n);
}

char *RTJTZbirka::ZagotoviIzhod(size_t n) {
  if (n <= velikostIzhoda && izhod) return izhod;
  void *blok = izhod ? HeapReAlloc(VrniKopico(), 0, izhod, n) : HeapAlloc(VrniKopico(), 0, n);
  if (!blok) return nullptr;
  izhod = static_cast<char *>(blok);
  velikostIzhoda = n;
  return izhod;
}

const T_TJTJEZIKOVNIPAR *PoisciParTJT(LANGID izvor, LANGID cilj) {
  const T_TJTJEZIKOVNIPAR *pari = nullptr;
  size_t n = 0;
  if (TJTVrniJezikovnePare(&pari, &n) != 0 || !pari) return nullptr;
  for (size_t i = 0; i < n; ++i)
    if (pari[i].izvor == izvor && pari[i].cilj == cilj) return &pari[i];
  constexpr LANGID kPrimarni = 0x3FF;
  for (size_t i = 0; i < n; ++i)
    if ((pari[i].izvor & kPrimarni) == (izvor & kPrimarni) &&
        (pari[i].cilj & kPrimarni) == (cilj & kPrimarni))
      return &pari[i];
  return nullptr;
}

int32_t TJTUstvariZbirko(RTJTZbirka **rocaj, const T_TJTJEZIKOVNIPAR *par) {
  return UstvariRocajTJT(rocaj, par);
}

int32_t TJTUstvariZbirkoZaJezika(RTJTZbirka **rocaj, LANGID izvor, LANGID cilj) {
  return UstvariRocajTJT(rocaj, PoisciParTJT(izvor, cilj));
}

int32_t TJTUniciZbirko(RTJTZbirka *rocaj) { return UniciRocajTJT(rocaj); }

int32_t TJTPonastavi(RTJTZbirka *rocaj) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  return rocaj->Ponastavi();
}
