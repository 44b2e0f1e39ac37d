// The paragraph drivers of the handles: they cut the caller's requests into
// chunks (lang/records/kosi.h), load each chunk into a paragraph record as
// library text, run a layer's stages over it and append what the stages
// wrote to the caller's result record, with positions in the caller's text.
// The tagger layer and the analyser layer share them and differ only in the
// stages they run.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/porocila/izjeme.h"
#include "base/zbirke/seznam.h"
#include "base/zbirke/tabela.h"
#include "lang/common/delavci.h"
#include "lang/common/status.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/interface/internal/zapisrezultata.h"
#include "lang/interface/rezalnikrocaj.h"
#include "lang/records/kosi.h"

// One past the last unit of the request: its end, or its first NUL from the
// start on; the start itself when there is nothing to analyse.
uint64_t KonecZahteve(const T_TJTZAHTEVA &zahteva);

// One request, chunk by chunk through the layer's work record:
// stopnje(text, length, paragraph kind, remaining sentence budget, cuts)
// runs the stages over a loaded chunk and leaves its result in the record's
// first text record. The positions the caller's callback sees are those of
// its text. A failure or a stop ends the request; chunks appended before
// stay. The status of the last chunk, 0 when there was none.
template <class F>
int32_t AnalizirajZahtevo(RTJTRezalnik &plast, T_TJTREZULTAT *rezultat, const T_TJTZAHTEVA *zahteva,
                          F &&stopnje) {
  if (!rezultat || !zahteva) return NAPAKA_ARGUMENT;
  const char16_t *t = zahteva->besedilo;
  const uint64_t zacetek = zahteva->zacetek, konec = KonecZahteve(*zahteva);
  plast.nastavitve.uporabniskaVrednost = zahteva->uporabniskaVrednost;
  RZacasniNapredek napredek(&plast.nastavitve.napredek);
  napredek.ObsegStarsa(static_cast<int64_t>(zacetek), static_cast<int64_t>(konec));
  if (konec > zacetek) DodajSledNapake(t + zacetek, konec - zacetek);

  uint64_t proracun = zahteva->proracunPovedi;
  int32_t s = 0;
  RTJTPodatkiOdstavka &o = plast.odstavek;
  for (uint64_t p = zacetek; p < konec && proracun != 0;) {
    uint64_t k = PoisciKonecKosa(zahteva, p, plast.nacinKosov, plast.aktivnaLokalizacijaVira);
    if (k <= p) break;
    if (k > konec) k = konec;
    napredek.Izsek(static_cast<int64_t>(p), static_cast<int64_t>(k));
    o.Ponastavi();
    o.NastaviBesedilo(t, p, k, zahteva->razrezi, zahteva->steviloRazrezov);
    s = stopnje(o.besedilo.VrniNiz(), o.besedilo.VrniDolzino(), zahteva->vrstaOdstavka, proracun,
                o.razrezi.VrniElemente());
    if (s < 0 || s == OPOMBA_TJT_PREKINJENO) break;
    o.PreslikajOdmike();
    ZapisiRezultatOdstavka(plast.VrniZbirko(), p, &o, rezultat);
    if (proracun != TJT_BREZ_OMEJITVE) {
      uint64_t povedi = static_cast<uint64_t>(o.besedilo1.steviloPovedi > 0 ? o.besedilo1.steviloPovedi : 0);
      proracun = povedi >= proracun ? 0 : proracun - povedi;
    }
    p = k;
  }
  return s;
}

// The arrays of a batch over paragraph records, one entry per record.
struct T_SKUPINAODSTAVKOV {
  RDinTabela<RTJTPodatkiOdstavka *> odstavki;
  RDinTabela<const char *> besedila;
  RDinTabela<int64_t> dolzine;
  RDinTabela<int32_t> vrste;
  RDinTabela<const T_DoLoCeNiRaZrEz *> razrezi;
};

// n requests in one batch: every chunk of every request gets a paragraph
// record of its own; skupina(batch) runs the stages over all of them. When
// it neither failed nor was stopped, result i gets the chunks of request i
// in text order; else nothing is appended. The caller value is stored in
// the layer's parameter block. The batch's status.
template <class F>
int32_t AnalizirajZahteve(RTJTRezalnik &plast, T_TJTREZULTAT *rezultati, const T_TJTZAHTEVA *zahteve,
                          size_t n, uint64_t uporabniskaVrednost, F &&skupina) {
  if (n && (!rezultati || !zahteve)) return NAPAKA_ARGUMENT;
  RSeznam<RTJTPodatkiOdstavkaMulti> seznam;
  T_SKUPINAODSTAVKOV s;
  if (s.odstavki.Rezerviraj(n + 16, false) < 0 || s.besedila.Rezerviraj(n + 16, false) < 0 ||
      s.dolzine.Rezerviraj(n + 16, false) < 0 || s.razrezi.Rezerviraj(n + 16, false) < 0 ||
      s.vrste.Rezerviraj(n + 32, false) < 0)
    SproziIzjemo(IZJEMA_POMNILNIK);

  plast.nastavitve.uporabniskaVrednost = uporabniskaVrednost;
  RZacasniNapredek napredek(&plast.nastavitve.napredek);
  const int64_t obseg = static_cast<int64_t>(n) * 200;
  napredek.ObsegStarsa(0, obseg);
  napredek.Izsek(0, obseg);

  for (size_t i = 0; i < n; ++i) {
    const T_TJTZAHTEVA &z = zahteve[i];
    const uint64_t konec = KonecZahteve(z);
    for (uint64_t p = z.zacetek; p < konec;) {
      uint64_t k = PoisciKonecKosa(&z, p, plast.nacinKosov, plast.aktivnaLokalizacijaVira);
      if (k <= p) break;
      if (k > konec) k = konec;
      auto *v = seznam.UstvariVozlisce();
      seznam.Dodaj(v);
      RTJTPodatkiOdstavkaMulti &o = v->vrednost;
      o.NastaviBesedilo(z.besedilo, p, k, z.razrezi, z.steviloRazrezov);
      o.indeksZahteve = i;
      o.zacetekOdstavka = p;
      s.odstavki.Dodaj(&o);
      s.besedila.Dodaj(o.besedilo.VrniNiz());
      s.dolzine.Dodaj(static_cast<int64_t>(o.besedilo.VrniDolzino()));
      s.vrste.Dodaj(static_cast<int32_t>(z.vrstaOdstavka));
      s.razrezi.Dodaj(o.razrezi.VrniElemente());
      p = k;
    }
  }

  int32_t r = skupina(s);
  if (r >= 0 && r != OPOMBA_TJT_PREKINJENO) {
    for (auto *v = seznam.VrniPrvo(); v; v = v->naslednje) {
      RTJTPodatkiOdstavkaMulti &o = v->vrednost;
      o.PreslikajOdmike();
      ZapisiRezultatOdstavka(plast.VrniZbirko(), o.zacetekOdstavka, &o, &rezultati[o.indeksZahteve]);
    }
  }
  return r;
}
