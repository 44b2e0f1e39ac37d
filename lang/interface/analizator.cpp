/*
 * Puts a parser on top of the inherited tokenizer and tagger and offers the chain through free
 * functions that take a handle. Both analysis methods run the same course: check that the three
 * workers exist, cut and tag into besedilo2, parse from there into besedilo1, and leave at the
 * first status that is not 0. The free functions leave chunking and result writing to the shared
 * drivers and pass them a lambda that calls back into the handle. A handle has to be initialised
 * before it can analyse.
 */
#include "lang/interface/analizator.h"

#include "base/zbirke/tabela.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/interface/internal/gonilnik.h"
#include "lang/interface/internal/plasti.h"
#include "lang/parser/sl/analizasl.h"

RTJTAnalizator::~RTJTAnalizator() { razclenjevalnik.reset(); }

JzAnaliza *RTJTAnalizator::UstvariRazclenjevalnik() { return new (std::nothrow) JzAnalizaSL(zbirka.get()); }

int32_t RTJTAnalizator::Inicializiraj(const T_TJTJEZIKOVNIPAR *par) {
  if (!par) return NAPAKA_TJT_NIPARA;
  // The lower layers come first because the parser is built on the collection they hold.
  int32_t s = RTJTOznacevalnik::Inicializiraj(par);
  if (s < 0) return s;
  return DodajDelavca(
      *par, razclenjevalnik, [this] { return UstvariRazclenjevalnik(); }, NAPAKA_TJT_RAZCLENJEVALNIK);
}

int32_t RTJTAnalizator::Sprosti() {
  // The parser was made from a raw pointer to the inherited collection, so it goes before the base
  // releases its parts.
  razclenjevalnik.reset();
  return RTJTOznacevalnik::Sprosti();
}

int32_t RTJTAnalizator::Analiziraj(const char *besedilo, size_t dolzina, T_TJTVRSTAODSTAVKA vrsta,
                                   uint64_t proracun, const T_DoLoCeNiRaZrEz *razrezi) {
  if (!rezalnik || !oznacevalnik || !razclenjevalnik) return NAPAKA_TJT_RAZCLENJEVALNIK;
  RZacasniNapredek napredek(&nastavitve.napredek);
  ZacniNapredek(napredek);
  JzPodatkiBesedila *besede = &odstavek.besedilo2;
  int32_t s =
      RazreziInOznaci(napredek, besede, besedilo, DolzinaZaDelavca(dolzina), static_cast<int32_t>(vrsta), -1,
                      razrezi, NAPREDEK_ANALIZE_REZANJE, NAPREDEK_ANALIZE_OZNACEVANJE);
  // Tests for non-zero, not just negative: a stop note must also end the run here, or the parser
  // would work on incompletely tagged words.
  if (s != 0) return s;
  napredek.Izsek(NAPREDEK_ANALIZE_OZNACEVANJE, NAPREDEK_CELOTA);
  napredek.Sporoci(NAPREDEK_ANALIZE_OZNACEVANJE);
  int32_t r = razclenjevalnik->Analiziraj(besedilo, besede, &odstavek.besedilo1, OmejitevZaDelavca(proracun),
                                          globinaAnalize, moznostAnalize);
  s = RezultatDelavca(r, USTAVITEV_RAZCLENJEVALNIKA, NAPAKA_TJT_RAZCLEMBA);
  // Full progress is reported only for status 0, so a stopped or failed parse does not show as
  // complete.
  if (s == 0) napredek.Sporoci(NAPREDEK_CELOTA);
  return s;
}

int32_t RTJTAnalizator::AnalizirajOdstavke(uint64_t n, RTJTPodatkiOdstavka *const *odstavki,
                                           const char *const *besedila, const int64_t *dolzine,
                                           const int32_t *vrste, const uint64_t *proracuni,
                                           const T_DoLoCeNiRaZrEz *const *razrezi) {
  if (!rezalnik || !oznacevalnik || !razclenjevalnik) return NAPAKA_TJT_RAZCLENJEVALNIK;
  // The workers count in int32_t; without this bound 4294967297 records would be narrowed to 1
  // below. A null array is fine when n is 0.
  if (n > INT32_MAX || (n && !odstavki)) return NAPAKA_ARGUMENT;
  RZacasniNapredek napredek(&nastavitve.napredek);
  ZacniNapredek(napredek);
  // Entry i of both arrays points into record i, so the records must stay in place until the batch
  // ends.
  RDinTabela<JzPodatkiBesedila *> besede, izhodi;
  for (uint64_t i = 0; i < n; ++i) {
    PripraviZaSkupino(*odstavki[i]);
    besede.Dodaj(&odstavki[i]->besedilo2);
    izhodi.Dodaj(&odstavki[i]->besedilo1);
  }
  const int32_t m = static_cast<int32_t>(n);
  int32_t s = RazreziInOznaciSkupino(napredek, m, besede.VrniElemente(), besedila, dolzine, vrste, nullptr,
                                     razrezi, NAPREDEK_ANALIZE_REZANJE, NAPREDEK_ANALIZE_OZNACEVANJE);
  if (s != 0) return s;
  napredek.Izsek(NAPREDEK_ANALIZE_OZNACEVANJE, NAPREDEK_CELOTA);
  napredek.Sporoci(NAPREDEK_ANALIZE_OZNACEVANJE);
  int32_t r = razclenjevalnik->ObdelajSkupino(m, besedila, besede.VrniElemente(), izhodi.VrniElemente(),
                                              proracuni, globinaAnalize, moznostAnalize);
  s = RezultatDelavca(r, USTAVITEV_RAZCLENJEVALNIKA, NAPAKA_TJT_RAZCLEMBA);
  if (s == 0) napredek.Sporoci(NAPREDEK_CELOTA);
  return s;
}

int32_t TJTUstvariAnalizator(RTJTAnalizator **rocaj, const T_TJTJEZIKOVNIPAR *par) {
  return UstvariRocajTJT(rocaj, par);
}

int32_t TJTUstvariAnalizatorZaJezika(RTJTAnalizator **rocaj, LANGID izvor, LANGID cilj) {
  return UstvariRocajTJT(rocaj, PoisciParTJT(izvor, cilj));
}

int32_t TJTUniciAnalizator(RTJTAnalizator *rocaj) { return UniciRocajTJT(rocaj); }

int32_t TJTAnaliziraj(RTJTAnalizator *rocaj, T_TJTREZULTAT *rezultat, const T_TJTZAHTEVA *zahteva) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  // The lambda runs once per chunk with the budget still left: of 5 sentences, a first chunk that
  // yields 3 leaves 2 for the next.
  return AnalizirajZahtevo(
      *rocaj, rezultat, zahteva,
      [rocaj](const char *t, size_t n, T_TJTVRSTAODSTAVKA vrsta, uint64_t proracun,
              const T_DoLoCeNiRaZrEz *razrezi) { return rocaj->Analiziraj(t, n, vrsta, proracun, razrezi); });
}

int32_t TJTAnalizirajOdstavke(RTJTAnalizator *rocaj, T_TJTREZULTAT *rezultati, const T_TJTZAHTEVA *zahteve,
                              size_t n, uint64_t uporabniskaVrednost) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  return AnalizirajZahteve(
      *rocaj, rezultati, zahteve, n, uporabniskaVrednost, [rocaj](T_SKUPINAODSTAVKOV &s) {
        // The count is that of chunks, not n: three requests of two chunks each make six records.
        return rocaj->AnalizirajOdstavke(s.odstavki.VrniStevilo(), s.odstavki.VrniElemente(),
                                         s.besedila.VrniElemente(), s.dolzine.VrniElemente(),
                                         s.vrste.VrniElemente(), nullptr, s.razrezi.VrniElemente());
      });
}

int32_t TJTPonastaviRazclenjevalnik(RTJTAnalizator *rocaj) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  // Sprosti leaves a handle without its parser, so a live handle alone is not enough.
  if (!rocaj->razclenjevalnik) return NAPAKA_TJT_RAZCLENJEVALNIK;
  return rocaj->razclenjevalnik->Ponastavi();
}
