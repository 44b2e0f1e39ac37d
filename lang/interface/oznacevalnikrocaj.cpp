/*
 * Runs text through a tokenizer and then a tagger that work on the same text record. The
 * single-text path and the batch path have the same shape: check that both workers exist, set up a
 * nested progress indicator, tokenize in the first slice, tag in the second, and stop at the first
 * stage whose status is not 0. Initialization has to succeed first, because the tagger is made
 * there over the collection that the lower layers hold. The C functions at the end hand requests
 * to shared templates, which call back into the two paths through lambdas.
 */
#include "lang/interface/oznacevalnikrocaj.h"

#include <algorithm>

#include "base/zbirke/tabela.h"
#include "lang/interface/internal/gonilnik.h"
#include "lang/interface/internal/plasti.h"
#include "lang/tagger/razlicice.h"

// The tagger holds a raw pointer to the collection, so it goes before the base layers release
// theirs.
RTJTOznacevalnik::~RTJTOznacevalnik() { oznacevalnik.reset(); }

JzOznacevalnik *RTJTOznacevalnik::UstvariOznacevalnik() {
  // A failed allocation gives null here instead of an exception. The tagger only borrows the
  // collection; ownership stays with `zbirka`.
  return new (std::nothrow) JzOznacevalnikSL(zbirka.get());
}

int32_t RTJTOznacevalnik::Inicializiraj(const T_TJTJEZIKOVNIPAR *par) {
  if (!par) return NAPAKA_TJT_NIPARA;
  // The lower layers go first because the tagger is built over their collection. Only a negative
  // status ends the setup here.
  int32_t s = RTJTRezalnik::Inicializiraj(par);
  if (s < 0) return s;
  // The lambda goes through the virtual factory, so a derived handle can supply its own tagger.
  return DodajDelavca(
      *par, oznacevalnik, [this] { return UstvariOznacevalnik(); }, NAPAKA_TJT_OZNACEVALNIK);
}

int32_t RTJTOznacevalnik::Sprosti() {
  // Same order as in the destructor: the borrower of the collection goes before the layers below
  // it.
  oznacevalnik.reset();
  return RTJTRezalnik::Sprosti();
}

int32_t RTJTOznacevalnik::RazreziInOznaci(RZacasniNapredek &napredek, JzPodatkiBesedila *zapis,
                                          const char *besedilo, int32_t dolzina, int32_t vrednost,
                                          int32_t omejitev, const T_DoLoCeNiRaZrEz *razrezi, int64_t meja,
                                          int64_t konec) {
  napredek.Izsek(0, meja);
  napredek.Sporoci(0);
  // The worker takes the limit before the caller value, the reverse of this method's own
  // parameters. Both are int32_t, so swapping them would compile without an error.
  int32_t s = RezultatDelavca(rezalnik->Razrezi(zapis, besedilo, dolzina, omejitev, vrednost, razrezi),
                              USTAVITEV_REZALNIKA, NAPAKA_TJT_REZANJE);
  // A positive note, such as a requested stop, ends the run as well as a failure does, so the
  // tagger does not get a record whose tokenizing did not end with 0.
  if (s != 0) return s;
  napredek.Izsek(meja, konec);
  napredek.Sporoci(meja);
  // The tagger works on the same `zapis` that the tokenizer has just filled, which fixes the order
  // of the two stages.
  return RezultatDelavca(oznacevalnik->Oznaci(zapis, besedilo, razrezi, 0), USTAVITEV_OZNACEVALNIKA,
                         NAPAKA_TJT_OZNACEVANJE);
}

int32_t RTJTOznacevalnik::RazreziInOznaciSkupino(RZacasniNapredek &napredek, int32_t n,
                                                 JzPodatkiBesedila *const *zapisi,
                                                 const char *const *besedila, const int64_t *dolzine,
                                                 const int32_t *vrednosti, const int64_t *omejitve,
                                                 const T_DoLoCeNiRaZrEz *const *razrezi, int64_t meja,
                                                 int64_t konec) {
  napredek.Izsek(0, meja);
  napredek.Sporoci(0);
  // One status stands for the whole batch: if it is not 0, no record of the batch is tagged, even
  // those already tokenized.
  int32_t s =
      RezultatDelavca(rezalnik->ObdelajSkupino(n, zapisi, besedila, dolzine, omejitve, vrednosti, razrezi),
                      USTAVITEV_REZALNIKA, NAPAKA_TJT_REZANJE);
  if (s != 0) return s;
  napredek.Izsek(meja, konec);
  napredek.Sporoci(meja);
  return RezultatDelavca(oznacevalnik->ObdelajSkupino(n, zapisi, besedila, razrezi, 0),
                         USTAVITEV_OZNACEVALNIKA, NAPAKA_TJT_OZNACEVANJE);
}

void RTJTOznacevalnik::ZacniNapredek(RZacasniNapredek &napredek) {
  // Equal ranges on both sides let the slice limits be given directly in 1000ths, as 0, 333 and
  // 1000.
  napredek.kazalnik.NastaviObseg(0, NAPREDEK_CELOTA);
  napredek.ObsegStarsa(0, NAPREDEK_CELOTA);
}

int32_t RTJTOznacevalnik::Oznaci(const char *besedilo, uint32_t dolzina, int32_t vrednost, uint64_t omejitev,
                                 const T_DoLoCeNiRaZrEz *razrezi) {
  if (!oznacevalnik || !rezalnik) return NAPAKA_TJT_OZNACEVALNIK;
  RZacasniNapredek napredek(&nastavitve.napredek);
  ZacniNapredek(napredek);
  int32_t s =
      RazreziInOznaci(napredek, &odstavek.besedilo1, besedilo, DolzinaZaDelavca(dolzina), vrednost,
                      OmejitevZaDelavca(omejitev), razrezi, NAPREDEK_OZNACEVANJA_REZANJE, NAPREDEK_CELOTA);
  // The full value is reported only on success; after a stop or failure the last report made here
  // is the start of the stage that ended the run.
  if (s == 0) napredek.Sporoci(NAPREDEK_CELOTA);
  return s;
}

int32_t RTJTOznacevalnik::OznaciOdstavke(uint64_t n, RTJTPodatkiOdstavka *const *odstavki,
                                         const char *const *besedila, const int64_t *dolzine,
                                         const int32_t *vrednosti, const int64_t *omejitve,
                                         const T_DoLoCeNiRaZrEz *const *razrezi) {
  if (!oznacevalnik || !rezalnik) return NAPAKA_TJT_OZNACEVALNIK;
  // The workers count in int32_t, so a larger n is refused before the cast below. A null list is
  // accepted only together with n = 0.
  if (n > INT32_MAX || (n && !odstavki)) return NAPAKA_ARGUMENT;
  RZacasniNapredek napredek(&nastavitve.napredek);
  ZacniNapredek(napredek);
  RDinTabela<JzPodatkiBesedila *> zapisi;
  for (uint64_t i = 0; i < n; ++i) {
    // Each record is prepared before its first text record joins the batch. The table holds
    // pointers into the caller's records, which therefore have to stay in place until the batch
    // ends.
    PripraviZaSkupino(*odstavki[i]);
    zapisi.Dodaj(&odstavki[i]->besedilo1);
  }
  int32_t s =
      RazreziInOznaciSkupino(napredek, static_cast<int32_t>(n), zapisi.VrniElemente(), besedila, dolzine,
                             vrednosti, omejitve, razrezi, NAPREDEK_OZNACEVANJA_REZANJE, NAPREDEK_CELOTA);
  if (s == 0) napredek.Sporoci(NAPREDEK_CELOTA);
  return s;
}

int32_t TJTUstvariOznacevalnik(RTJTOznacevalnik **rocaj, const T_TJTJEZIKOVNIPAR *par) {
  return UstvariRocajTJT(rocaj, par);
}

int32_t TJTUstvariOznacevalnikZaJezika(RTJTOznacevalnik **rocaj, LANGID izvor, LANGID cilj) {
  return UstvariRocajTJT(rocaj, PoisciParTJT(izvor, cilj));
}

int32_t TJTUniciOznacevalnik(RTJTOznacevalnik *rocaj) { return UniciRocajTJT(rocaj); }

int32_t TJTOznaci(RTJTOznacevalnik *rocaj, T_TJTREZULTAT *rezultat, const T_TJTZAHTEVA *zahteva) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  return AnalizirajZahtevo(*rocaj, rezultat, zahteva,
                           [rocaj](const char *t, size_t n, T_TJTVRSTAODSTAVKA vrsta, uint64_t proracun,
                                   const T_DoLoCeNiRaZrEz *razrezi) {
                             // A longer chunk is cut, not refused: 3000000000 bytes become
                             // 2147483647, which also fits the signed length of the workers.
                             uint32_t dolzina = static_cast<uint32_t>(std::min<size_t>(n, INT32_MAX));
                             return rocaj->Oznaci(t, dolzina, static_cast<int32_t>(vrsta), proracun, razrezi);
                           });
}

int32_t TJTOznaciOdstavke(RTJTOznacevalnik *rocaj, T_TJTREZULTAT *rezultati, const T_TJTZAHTEVA *zahteve,
                          size_t n, uint64_t uporabniskaVrednost) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  return AnalizirajZahteve(
      *rocaj, rezultati, zahteve, n, uporabniskaVrednost, [rocaj](T_SKUPINAODSTAVKOV &s) {
        // The batch passes no array of limits, whereas the single request above hands its budget
        // on as the segment limit.
        return rocaj->OznaciOdstavke(s.odstavki.VrniStevilo(), s.odstavki.VrniElemente(),
                                     s.besedila.VrniElemente(), s.dolzine.VrniElemente(),
                                     s.vrste.VrniElemente(), nullptr, s.razrezi.VrniElemente());
      });
}
