// Test support for the handle chain: the in-memory collection every handle
// of a test gets, workers that fail, stop or report not ready on request, an
// analyser handle whose workers a test chooses, an indicator that records
// what it is told, and the result record read back as text.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lang/dictionaries/uporabniski.h"
#include "lang/interface/analizator.h"
#include "lang/interface/internal/plasti.h"
#include "lang/interface/rezultat.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/analizalastnosti.h"
#include "lang/tests/support/prehodnaanaliza.h"
#include "lang/tests/support/testnazbirka.h"
#include "lang/tests/support/zbirkapomoc.h"
#include "lang/tokenizer/razlicice.h"

namespace analizpomoc {

// The in-memory collection of a test handle, over the handle's block: a
// few words with a reading each ("mama" has two).
inline JzZbirka0 *UstvariTestnoZbirko(T_TJTPARAMETRI *nastavitve) {
  return UstvariMaloTestnoZbirko(nastavitve);
}

// A collection that is never ready.
inline JzZbirka0 *UstvariNepripravljenoZbirko(T_TJTPARAMETRI *nastavitve) {
  JzZbirka0 *z = UstvariTestnoZbirko(nastavitve);
  z->Stanje = -1;
  return z;
}

// Installs a collection maker for the life of the object.
class RNamestiZbirko {
 public:
  explicit RNamestiZbirko(T_TJTTVORECZBIRKE tvorec = UstvariTestnoZbirko) : prej_(VrniTvorecZbirkeTJT()) {
    NastaviTvorecZbirkeTJT(tvorec);
  }
  ~RNamestiZbirko() { NastaviTvorecZbirkeTJT(prej_); }

 private:
  T_TJTTVORECZBIRKE prej_;
};

// The writer-made fixture collection (with what `dodatki` adds to it) in a
// folder of its own, its pair's static data loaded once, and every handle's
// collection made over them while the object lives.
class RParDatoteke {
 public:
  // `enote`: the unit-pattern list written beside the collection, if any.
  explicit RParDatoteke(const std::function<void(JzPisecZbirke &)> &dodatki = {},
                        const std::string &enote = {})
      : par_(imenik_.PotU()), prej_(VrniTvorecZbirkeTJT()) {
    EXPECT_EQ(pomoc::ZapisiMaloZbirko(imenik_, TJT_JEZIK_SL, TJT_JEZIK_SL, dodatki), 0);
    if (!enote.empty()) imenik_.Zapisi("JZSLXXAN.TXT", std::vector<uint8_t>(enote.begin(), enote.end()));
    EXPECT_EQ(par_.Nalozi(), 0);
    // The list's keys resolve over a collection of the pair.
    if (!enote.empty()) {
      EXPECT_EQ(slovar_.Nalozi(&par_.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, par_.Ustvari().get(),
                               TJT_SLOVAR_ZBIRKE),
                0);
    }
    aktivni_ = this;
    NastaviTvorecZbirkeTJT(Ustvari);
  }
  ~RParDatoteke() {
    NastaviTvorecZbirkeTJT(prej_);
    aktivni_ = nullptr;
  }
  const char16_t *Imenik() const { return imenik_.PotU(); }

 private:
  static JzZbirka0 *Ustvari(T_TJTPARAMETRI *nastavitve) {
    JzZbirka2 *z = aktivni_->par_.Ustvari().release();
    if (aktivni_->slovar_.VrniAN(nullptr) > 0)
      z->NastaviSkupnePodatke(aktivni_->par_.tabela.get(), &aktivni_->par_.zaklep, &aktivni_->slovar_,
                              nullptr, aktivni_->par_.stanjeNalaganja);
    z->Nastavitve = nastavitve;
    return z;
  }
  static inline RParDatoteke *aktivni_ = nullptr;
  pomoc::ZacasniImenik imenik_;
  pomoc::TestniPar par_;
  JzUporabniskiSlovar slovar_;
  T_TJTTVORECZBIRKE prej_;
};

// What a test worker does when called: its work, a failure, its stop code
// (from call `od` on), or it is not ready.
enum class ENacin { navadno, napaka, ustavi, neprimeren };
struct T_NACIN {
  ENacin nacin = ENacin::navadno;
  int od = 1;
  // The stop code or -5 when this call is to fail or stop, else 0.
  int32_t Izid(int klic, int32_t ustavljen) const {
    if (klic < od) return 0;
    if (nacin == ENacin::napaka) return -5;
    return nacin == ENacin::ustavi ? ustavljen : 0;
  }
};

inline bool Vprasaj(RKazalnikNapredka **mesto) { return mesto && *mesto && (*mesto)->JePrekinjeno(); }

// The Slovenian tokenizer, or its failure, its stop or not ready.
class JzTestniRezalnik : public JzRezalnikSL {
 public:
  JzTestniRezalnik(JzZbirka0 *z, T_NACIN n) : JzRezalnikSL(z), nacin(n) {
    if (n.nacin == ENacin::neprimeren) stanje = -1;
  }
  int32_t Razrezi(JzPodatkiBesedila *zapis, const char *besedilo, int32_t dolzina, int32_t omejitev,
                  int32_t vrednost, const T_DoLoCeNiRaZrEz *razrezi) override {
    if (int32_t r = nacin.Izid(++klicev, USTAVITEV_REZALNIKA)) return r;
    return JzRezalnikSL::Razrezi(zapis, besedilo, dolzina, omejitev, vrednost, razrezi);
  }
  T_NACIN nacin;
  int klicev = 0;
};

// A stand-in tagger: every token gets the collection's readings of its
// text. It asks the stop question first, as the tagging pass does.
class JzTestniOznacevalnik : public JzOznacevalnik {
 public:
  JzTestniOznacevalnik(JzZbirka0 *z, T_NACIN n) : JzOznacevalnik(z, MestoNapredkaZbirke(z)), nacin(n) {
    stanje = n.nacin == ENacin::neprimeren ? -1 : 0;
  }
  int32_t Oznaci(JzPodatkiBesedila *zapis, const char *besedilo, const T_DoLoCeNiRaZrEz *, int32_t) override {
    ++klicev;
    if (Vprasaj(napredek)) return USTAVITEV_OZNACEVALNIKA;
    if (int32_t r = nacin.Izid(klicev, USTAVITEV_OZNACEVALNIKA)) return r;
    zapis->PocistiOznake();
    for (int32_t k = 0; k < zapis->steviloBesed; ++k) {
      std::string beseda(besedilo + zapis->odmikBesede[k], static_cast<size_t>(zapis->dolzinaBesede[k]));
      TOznakaBesede *o = zapis->oznake + zapis->steviloVsehOznak;
      int32_t prostor = zapis->kapacitetaOznak - zapis->steviloVsehOznak;
      TJTInicializirajOznake(o, static_cast<size_t>(prostor < 8 ? prostor : 8));
      int32_t n =
          zapis->razredBesede[k] == RAZRED_BESEDA ? zbirka->PoisciBesedo(beseda.c_str(), o, 8, 0, 0) : 0;
      zapis->prvaOznaka[k] = zapis->steviloVsehOznak;
      zapis->steviloOznak[k] = n;
      zapis->steviloVsehOznak += n;
    }
    return 0;
  }
  T_NACIN nacin;
  int klicev = 0;
};

class JzTestnaAnaliza : public JzAnalizaPrehodna {
 public:
  JzTestnaAnaliza(JzZbirka0 *z, T_NACIN n) : JzAnalizaPrehodna(z), nacin(n) {
    if (n.nacin == ENacin::neprimeren) stanje = -1;
  }
  int32_t Analiziraj(const char *besedilo, JzPodatkiBesedila *vhod, JzPodatkiBesedila *rezultat,
                     int32_t omejitev, int32_t globina, int32_t moznost) override {
    zadnjaGlobina = globina;
    zadnjaMoznost = moznost;
    zadnjaOmejitev = omejitev;
    if (int32_t r = nacin.Izid(++klicev, USTAVITEV_RAZCLENJEVALNIKA)) return r;
    return JzAnalizaPrehodna::Analiziraj(besedilo, vhod, rezultat, omejitev, globina, moznost);
  }
  T_NACIN nacin;
  int klicev = 0;
  int32_t zadnjaGlobina = -99, zadnjaMoznost = -99, zadnjaOmejitev = -99;
  int32_t Ponastavi() override {
    ++ponastavitev;
    return 0;
  }
  int ponastavitev = 0;
};

// A handle of a layer with the test workers; `nic...` makes a maker give
// null.
struct T_DELAVCI {
  T_NACIN rezalnik, oznacevalnik, analiza;
  bool nicRezalnik = false, nicOznacevalnik = false, nicAnaliza = false;
};

template <class Plast>
class RTestnaPlast : public Plast {
 public:
  explicit RTestnaPlast(T_DELAVCI d = {}) : delavci(d) {}
  T_DELAVCI delavci;
  JzTestniRezalnik *Rezalnik() { return static_cast<JzTestniRezalnik *>(this->rezalnik.get()); }
  JzTestniOznacevalnik *Oznacevalnik() {
    return static_cast<JzTestniOznacevalnik *>(this->oznacevalnik.get());
  }

 protected:
  JzRezalnik *UstvariRezalnik() override {
    return delavci.nicRezalnik ? nullptr : new JzTestniRezalnik(this->zbirka.get(), delavci.rezalnik);
  }
  JzOznacevalnik *UstvariOznacevalnik() override {
    return delavci.nicOznacevalnik ? nullptr
                                   : new JzTestniOznacevalnik(this->zbirka.get(), delavci.oznacevalnik);
  }
};

using RTestniOznacevalnik = RTestnaPlast<RTJTOznacevalnik>;

class RTestniAnalizator : public RTestnaPlast<RTJTAnalizator> {
 public:
  using RTestnaPlast::RTestnaPlast;
  JzTestnaAnaliza *Analiza() { return static_cast<JzTestnaAnaliza *>(razclenjevalnik.get()); }

 protected:
  JzAnaliza *UstvariRazclenjevalnik() override {
    return delavci.nicAnaliza ? nullptr : new JzTestnaAnaliza(zbirka.get(), delavci.analiza);
  }
};

// Records every position and range it is told; answers the stop question
// once a position of at least `ustaviOd` was reported (never when negative).
class RZapisovalniNapredek : public RKazalnikNapredka {
 public:
  void SporociBesedilo(const char16_t *) override {}
  void NastaviBesedilo(const char16_t *) override {}
  void NastaviObseg(int64_t z, int64_t k) override { obsegi.push_back({z, k}); }
  void NastaviPolozaj(int64_t p) override { polozaji.push_back(p); }
  void NastaviStanje(uint8_t) override {}
  bool JePrekinjeno() override {
    ++vprasanj;
    return ustaviOd >= 0 && !polozaji.empty() && polozaji.back() >= ustaviOd;
  }
  std::vector<std::pair<int64_t, int64_t>> obsegi;
  std::vector<int64_t> polozaji;
  int64_t ustaviOd = -1;
  int vprasanj = 0;
};

// A request over the whole text.
inline T_TJTZAHTEVA Zahteva(const std::u16string &t, uint64_t proracun = TJT_BREZ_OMEJITVE) {
  T_TJTZAHTEVA z{};
  z.besedilo = t.c_str();
  z.zacetek = 0;
  z.konec = t.size();
  z.proracunPovedi = proracun;
  return z;
}

// The result read back: sentences as their words' texts joined by '|',
// each word followed by '/' and its readings' lemma ids when it has any.
inline std::vector<std::string> Povedi(const T_TJTREZULTAT &r, const std::u16string &t,
                                       bool zOznakami = false) {
  std::vector<std::string> izhod;
  for (uint64_t p = 0; p < r.steviloPovedi; ++p) {
    std::string s;
    for (uint64_t g = r.povedi[p].prviSegment; g < r.povedi[p].konecSegmentov; ++g)
      for (uint64_t b = r.segmenti[g].prvaBeseda; b < r.segmenti[g].konecBesed; ++b) {
        const T_TJTBESEDA &w = r.besede[b];
        if (!s.empty()) s += '|';
        for (uint64_t i = w.zacetek; i < w.konec && i < t.size(); ++i)
          s += t[i] < 0x80 ? static_cast<char>(t[i]) : '#';
        for (uint64_t o = w.prvaOznaka; zOznakami && o < w.konecOznak; ++o)
          s += "/" + std::to_string(r.oznake[o].idLeme);
      }
    izhod.push_back(s);
  }
  return izhod;
}

// The readings of word w of the result as "lemma tag", the tag without its
// trailing dashes, and the number of senses after a '/' when there are any.
inline std::vector<std::string> Branja(const T_TJTREZULTAT &r, JzZbirka0 *z, uint64_t w) {
  std::vector<std::string> izhod;
  for (uint64_t k = r.besede[w].prvaOznaka; k < r.besede[w].konecOznak; ++k) {
    const T_TJTOZNAKA &o = r.oznake[k];
    char lema[200];
    z->VrniLemo(static_cast<uint32_t>(o.idLeme), lema, sizeof lema, "", 0);
    std::string msd = z->VrniMsd(static_cast<uint32_t>(o.idOznake));
    while (!msd.empty() && msd.back() == '-') msd.pop_back();
    std::string b = std::string(lema) + " " + msd;
    if (o.konecPomenov > o.prviPomen) b += "/" + std::to_string(o.konecPomenov - o.prviPomen);
    izhod.push_back(b);
  }
  return izhod;
}

// Result records freed at the end.
class RRezultati {
 public:
  explicit RRezultati(size_t n) : r_(n) {
    for (T_TJTREZULTAT &r : r_) TJTInicializirajRezultat(&r);
  }
  ~RRezultati() {
    for (T_TJTREZULTAT &r : r_) TJTSprostiRezultat(&r);
  }
  T_TJTREZULTAT *Vrni() { return r_.data(); }
  T_TJTREZULTAT &operator[](size_t i) { return r_[i]; }

 private:
  std::vector<T_TJTREZULTAT> r_;
};

class RRezultat {
 public:
  RRezultat() { TJTInicializirajRezultat(&r); }
  ~RRezultat() { TJTSprostiRezultat(&r); }
  T_TJTREZULTAT r;
};

// An empty in-memory collection over a handle's block.
inline JzZbirka0 *UstvariPraznoZbirko(T_TJTPARAMETRI *nastavitve) {
  auto *z = new JzTestnaZbirka();
  z->Nastavitve = nastavitve;
  return z;
}

}  // namespace analizpomoc
