// The collection classes of the language pairs. Each fixes its pair's two
// language indices, hands the general collection its source language's
// frequent words, ending rules and special entries, and keeps one set of
// static data for all its collections: the tag table, the frequent-word
// readings, the two user dictionaries, the optional whole-file image and
// the locks and counters of their load. The language library makes only
// the Slovenian/Slovenian pair's collections and loads only its data; the
// other pairs are complete but unused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "base/niti/sinhro.h"
#include "lang/dictionaries/podatkijezikov.h"
#include "lang/dictionaries/pravilakoncnic.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/dictionaries/zbirka2.h"

// The static data of one pair, zero until its shared load.
struct T_PODATKIPARA {
  // Large tables without initialisers: the zeroed static storage the data
  // is made over (JzZbirka2Para::Podatki) starts them at zero, and no page
  // is touched until the load writes them.
  char TabelaOznak[TJT_VELIKOST_TABELE_OZNAK];
  int64_t PrvaPogostaAnaliza[TJT_STEVILO_POGOSTIH];
  int64_t SteviloPogostihAnaliz[TJT_STEVILO_POGOSTIH];
  TOznakaBesede PogosteAnalize[TJT_PROSTOR_POGOSTIH_ANALIZ];
  JzUporabniskiSlovar SlovarZbirke;
  JzUporabniskiSlovar SkupniSlovar;
  RNevarenOdsek ZaklepPodatkov;
  RNevarenOdsek ZaklepNalaganja;
  int32_t StanjeNalaganja = 0;  // 0 not loaded, 1 loading, 2 loaded
  int32_t StevecNalaganj = 0;   // loads not yet released
  void *SlikaDatoteke = nullptr;
  size_t VelikostSlike = 0;
};

// The shared load and release over one pair's data (the pair classes call
// these). The load runs under the pair's load lock and counts: only the
// call that raises the count from 0 reads the files (the ending rules, the
// collection file and the two user dictionaries) and returns its result; a
// failed one takes its count back and leaves nothing loaded, so the next
// call tries again. 0 or -1. The release gives -1 when nothing is loaded,
// else 0, and the call that brings the count to 0 clears the dictionaries,
// the frequent readings' senses and the image; the tag table stays.
int32_t NaloziSkupnoPara(int32_t izvor, int32_t cilj, T_PODATKIPARA &p, T_TJTPARAMETRI *nastavitve);
int32_t SprostiSkupnoPara(T_PODATKIPARA &p);

// Appends 8-bit text in a code page (precomposed characters for code pages
// below 65000) to the NUL-terminated wide text, which has room for
// `prostor` units with its terminator. 0, or -1 with the wide text as it
// was when it has no terminator in its room, the text does not fit or it
// cannot be converted.
int32_t DodajVecbajtnoBesedilo(char16_t *sirok, size_t prostor, const char *besedilo, uint32_t kodnaStran);

template <int32_t Izvor, int32_t Cilj>
class JzZbirka2Para : public JzZbirka2 {
 public:
  // Over the image the pair's load published, else over the pair's file;
  // the caller checks `Stanje` and deletes a collection that is not 0.
  explicit JzZbirka2Para(T_TJTPARAMETRI *nastavitve) : JzZbirka2Para(nastavitve, Posnetek()) {}

  static int32_t NaloziSkupno(T_TJTPARAMETRI *nastavitve) {
    return NaloziSkupnoPara(Izvor, Cilj, Podatki(), nastavitve);
  }
  static int32_t SprostiSkupno() { return SprostiSkupnoPara(Podatki()); }

  // Made once over zeroed static storage and never destroyed: a host may
  // stop the library from an exit handler, after function statics are
  // gone. The large tables keep the storage's zeros and no page of them is
  // touched until the load writes it.
  static T_PODATKIPARA &Podatki() {
    alignas(T_PODATKIPARA) static unsigned char prostor[sizeof(T_PODATKIPARA)];
    static T_PODATKIPARA *podatki = new (prostor) T_PODATKIPARA;
    return *podatki;
  }

 private:
  struct T_POSNETEK {
    void *slika;
    size_t velikost;
    int32_t stanje;
  };
  // What the load published, taken under its lock.
  static T_POSNETEK Posnetek() {
    T_PODATKIPARA &p = Podatki();
    RCakalnik c(&p.ZaklepNalaganja);
    return {p.SlikaDatoteke, p.VelikostSlike, p.StanjeNalaganja};
  }
  JzZbirka2Para(T_TJTPARAMETRI *nastavitve, const T_POSNETEK &s);
};

template <int32_t Izvor, int32_t Cilj>
JzZbirka2Para<Izvor, Cilj>::JzZbirka2Para(T_TJTPARAMETRI *nastavitve, const T_POSNETEK &s)
    : JzZbirka2(nastavitve, Izvor, Cilj, PogosteBesedeJezika(Izvor), Podatki().PrvaPogostaAnaliza,
                Podatki().SteviloPogostihAnaliz, Podatki().PogosteAnalize, s.slika, s.velikost,
                PravilaKoncnicJezika(Izvor), PosebnaGeslaJezika(Izvor)) {
  T_PODATKIPARA &p = Podatki();
  NastaviSkupnePodatke(p.TabelaOznak, &p.ZaklepPodatkov, &p.SlovarZbirke, &p.SkupniSlovar, s.stanje);
  PripraviOznakePravil();
}

// The eighteen pairs: source and target language.
class JzZbirka2SLSL final : public JzZbirka2Para<TJT_JEZIK_SL, TJT_JEZIK_SL> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2SLEN final : public JzZbirka2Para<TJT_JEZIK_SL, TJT_JEZIK_EN> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2SLSQ final : public JzZbirka2Para<TJT_JEZIK_SL, TJT_JEZIK_SQ> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2SLDE final : public JzZbirka2Para<TJT_JEZIK_SL, TJT_JEZIK_DE> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2ENSL final : public JzZbirka2Para<TJT_JEZIK_EN, TJT_JEZIK_SL> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2ENEN final : public JzZbirka2Para<TJT_JEZIK_EN, TJT_JEZIK_EN> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2ENSQ final : public JzZbirka2Para<TJT_JEZIK_EN, TJT_JEZIK_SQ> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2SQSL final : public JzZbirka2Para<TJT_JEZIK_SQ, TJT_JEZIK_SL> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2SQEN final : public JzZbirka2Para<TJT_JEZIK_SQ, TJT_JEZIK_EN> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2SQSQ final : public JzZbirka2Para<TJT_JEZIK_SQ, TJT_JEZIK_SQ> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2FRSL final : public JzZbirka2Para<TJT_JEZIK_FR, TJT_JEZIK_SL> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2FREN final : public JzZbirka2Para<TJT_JEZIK_FR, TJT_JEZIK_EN> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2FRFR final : public JzZbirka2Para<TJT_JEZIK_FR, TJT_JEZIK_FR> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2DESL final : public JzZbirka2Para<TJT_JEZIK_DE, TJT_JEZIK_SL> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2DEEN final : public JzZbirka2Para<TJT_JEZIK_DE, TJT_JEZIK_EN> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2DEDE final : public JzZbirka2Para<TJT_JEZIK_DE, TJT_JEZIK_DE> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2HRSL final : public JzZbirka2Para<TJT_JEZIK_HR, TJT_JEZIK_SL> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};
class JzZbirka2HRHR final : public JzZbirka2Para<TJT_JEZIK_HR, TJT_JEZIK_HR> {
 public:
  using JzZbirka2Para::JzZbirka2Para;
};

// The Slovenian pair's shared load and release as the set-up calls them
// (lang/interface/zagon.h); the set-up uses it unless told otherwise.
extern const T_TJTSKUPNIPODATKI TJT_SKUPNI_PODATKI_SLSL;
