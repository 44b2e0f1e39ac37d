/*
 * Stands between callers and the tokenizer worker: sizes and limits are turned into the signed
 * values with -1 marks that the worker takes, and its result becomes a library status. Razrezi
 * fills the handle's own paragraph record, RazreziOdstavke the caller's records, and both refuse
 * to run until Inicializiraj has made the worker.
 */
#include "lang/interface/rezalnikrocaj.h"

#include "base/zbirke/tabela.h"
#include "lang/tokenizer/razlicice.h"

// 0xFFFFFFFF is the mark for text up to the NUL and becomes -1, while 4294967296, one more, is a
// real length and gives INT32_MAX.
int32_t DolzinaZaDelavca(uint64_t dolzina) {
  if (dolzina > UINT32_MAX) return INT32_MAX;
  if (dolzina == 0xFFFFFFFFu) return -1;
  return Omeji32(static_cast<int64_t>(dolzina));
}

// Unlike a length, a limit above the mark also means none: 4294967296 gives -1 here.
int32_t OmejitevZaDelavca(uint64_t omejitev) {
  if (omejitev >= 0xFFFFFFFFu) return -1;
  return Omeji32(static_cast<int64_t>(omejitev));
}

// The sign is tested first, so a negative result is a failure whatever the stop code; other
// results except the stop code become 0.
int32_t RezultatDelavca(int32_t rezultat, int32_t ustavljen, int32_t napaka) {
  if (rezultat < 0) return napaka;
  if (rezultat == ustavljen) return OPOMBA_TJT_PREKINJENO;
  return 0;
}

void PripraviZaSkupino(RTJTPodatkiOdstavka &o) {
  o.polozaj = 0;
  // A record that cannot be sized fails its worker, which sizes it again.
  o.besedilo1.Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI);
  o.besedilo2.Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI);
}

RTJTRezalnik::~RTJTRezalnik() { rezalnik.reset(); }

JzRezalnik *RTJTRezalnik::UstvariRezalnik() { return new (std::nothrow) JzRezalnikSL(zbirka.get()); }

int32_t RTJTRezalnik::Inicializiraj(const T_TJTJEZIKOVNIPAR *par) {
  if (!par) return NAPAKA_TJT_NIPARA;
  int32_t s = RTJTZbirka::Inicializiraj(par);
  if (s < 0) return s;
  // The virtual call is made here and not in a constructor, so a derived handle's own
  // UstvariRezalnik is reached.
  return DodajDelavca(
      *par, rezalnik, [this] { return UstvariRezalnik(); }, NAPAKA_TJT_REZALNIK);
}

int32_t RTJTRezalnik::Sprosti() {
  // The worker was built over the collection's pointer, so it goes before the base layer lets go
  // of the collection.
  rezalnik.reset();
  return RTJTZbirka::Sprosti();
}

int32_t RTJTRezalnik::Ponastavi() {
  RTJTZbirka::Ponastavi();
  odstavek.Pocisti();
  return 0;
}

int32_t RTJTRezalnik::Razrezi(const char *besedilo, uint32_t dolzina, int32_t vrednost, uint64_t omejitev,
                              const T_DoLoCeNiRaZrEz *razrezi) {
  if (!rezalnik) return NAPAKA_TJT_REZALNIK;
  int32_t r = rezalnik->Razrezi(&odstavek.besedilo1, besedilo, DolzinaZaDelavca(dolzina),
                                OmejitevZaDelavca(omejitev), vrednost, razrezi);
  return RezultatDelavca(r, USTAVITEV_REZALNIKA, NAPAKA_TJT_REZANJE);
}

int32_t RTJTRezalnik::RazreziOdstavke(uint64_t n, RTJTPodatkiOdstavka *const *odstavki,
                                      const char *const *besedila, const int64_t *dolzine,
                                      const int32_t *vrednosti, const int64_t *omejitve,
                                      const T_DoLoCeNiRaZrEz *const *razrezi) {
  if (!rezalnik) return NAPAKA_TJT_REZALNIK;
  if (n > INT32_MAX || (n && !odstavki)) return NAPAKA_ARGUMENT;
  RDinTabela<JzPodatkiBesedila *> zapisi;
  for (uint64_t i = 0; i < n; ++i) {
    PripraviZaSkupino(*odstavki[i]);
    // These pointers lead into the caller's records and own nothing; the records must stay in
    // place until ObdelajSkupino returns.
    zapisi.Dodaj(&odstavki[i]->besedilo1);
  }
  // Lengths and limits go on as given in 64 bits, without the conversions Razrezi applies.
  int32_t r = rezalnik->ObdelajSkupino(static_cast<int32_t>(n), zapisi.VrniElemente(), besedila, dolzine,
                                       omejitve, vrednosti, razrezi);
  return RezultatDelavca(r, USTAVITEV_REZALNIKA, NAPAKA_TJT_REZANJE);
}

int32_t TJTNastaviNacinOdstavkov(RTJTRezalnik *rocaj, int nacin) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  rocaj->nacinKosov = nacin;
  return 0;
}
