#include "engine/analiza/analizator.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "base/jedro/napredek.h"
#include "engine/analiza/beseda.h"
#include "engine/interface/status.h"
#include "engine/model/jezik/crke.h"
#include "engine/model/jezik/knjiznica.h"
#include "engine/model/locila/locila.h"
#include "lang/interface/analizator.h"
#include "lang/interface/msd.h"
#include "lang/interface/parametri.h"
#include "lang/interface/rezultat.h"
#include "lang/interface/status.h"
#include "platform/ctype16.h"

namespace {

// A token's span, kept inside the analysed text.
struct T_OBSEG {
  uint64_t zacetek, konec;
};

}  // namespace

ROraAnalizator::ROraAnalizator() { TJTInicializirajRezultat(&rezultat_); }

ROraAnalizator::~ROraAnalizator() {
  Sprosti();
  TJTSprostiRezultat(&rezultat_);
  if (vhodnoBesedilo_) vhodnoBesedilo_->Spusti();
}

int32_t ROraAnalizator::Inicializiraj() {
  Sprosti();
  int32_t s = TJTUstvariAnalizator(&rocaj_, &PAR_SLOVENSCINE);
  if (s < 0) {
    rocaj_ = nullptr;
    return s;
  }
  TJTNastaviRaven(rocaj_, 0);
  TJTNastaviPovratniKlic(rocaj_, PreveriPrekinitevAnalize, reinterpret_cast<uintptr_t>(this));
  return 0;
}

int32_t ROraAnalizator::Sprosti() {
  if (rocaj_) TJTUniciAnalizator(rocaj_);
  rocaj_ = nullptr;
  return 0;
}

int64_t ROraAnalizator::PreveriPrekinitevAnalize(T_TJTNAPREDEK *napredek) {
  if (!napredek || napredek->koda != TJTNAPREDEK_PREKINITEV) return 0;
  const auto *a = reinterpret_cast<const ROraAnalizator *>(static_cast<uintptr_t>(napredek->kontekst));
  uint64_t v = static_cast<uint64_t>(napredek->vrednost) & ~uint64_t{0xFF};
  if (a && a->JeUstavljen()) v |= 1;
  napredek->vrednost = static_cast<int64_t>(v);
  return 0;
}

void ROraAnalizator::NastaviVhodnoBesedilo(const char16_t *besedilo, size_t n) {
  RDeljenoBesedilo *novo = RDeljenoBesedilo::Ustvari(besedilo, DolzinaDo(besedilo, n));
  if (vhodnoBesedilo_) vhodnoBesedilo_->Spusti();
  vhodnoBesedilo_ = novo;
}

const RNizU &ROraAnalizator::VrniVhodnoBesedilo() const {
  static const RNizU prazno;
  return vhodnoBesedilo_ ? vhodnoBesedilo_->Besedilo() : prazno;
}

int32_t ROraAnalizator::NastaviBesedilo(const char16_t *besedilo, size_t n) {
  // Whatever a stopped call left is not the new text's.
  Ponastavi();
  n = DolzinaDo(besedilo, n);
  NastaviVhodnoBesedilo(besedilo, n);
  besediloAnalize.Nastavi(besedilo, n);
  vhodniElementi.DodajElement(NovElement<ROraElBesedilo>(besedilo, n, T_ORAPOLOZAJ{0, n}));
  return 0;
}

void ROraAnalizator::Ponastavi() {
  vhodniElementi.OdstraniVse();
  stanje.Ponastavi();
  besediloAnalize.Pocisti();
  razrezi.OdstraniVse();
  polozaj = 0;
}

ROraPoved *ROraAnalizator::NovaPoved() const {
  auto *p = NovElement<ROraPoved>();
  p->stanje = stanje;
  return p;
}

void ROraAnalizator::Dodaj(ROraPoved *poved, ROraElement *element) {
  poved->elementi.DodajElement(element);
  stanje.Posodobi(element);
}

void ROraAnalizator::PrenesiElemente(uint64_t meja, ROraPoved *poved) {
  while (ROraSeznamElementov::V *v = vhodniElementi.VrniPrvo()) {
    ROraElement *e = v->vrednost;
    if (e && e->polozaj.konec > meja) break;
    v->vrednost = nullptr;
    vhodniElementi.OdstraniPrvega();
    if (!e) continue;
    if (typeid(*e) == typeid(ROraElBesedilo)) {
      delete e;
    } else if (dynamic_cast<ROraElIzgovarjava *>(e) || dynamic_cast<ROraElBesednaVrsta *>(e)) {
      // It applies to the next word, through the state.
      stanje.Posodobi(e);
      delete e;
    } else {
      Dodaj(poved, e);
    }
  }
}

int32_t ROraAnalizator::KonecBesedila(RDinTabela<ROraPoved *> &izhod) {
  auto *p = NovElement<ROraPoved>();
  const uint64_t n = besediloAnalize.VrniDolzino();
  p->NastaviBesedilo(vhodnoBesedilo_, T_ORAPOLOZAJ{n, n});
  polozaj = n;
  // Every element left is due: none may be lost with the input.
  PrenesiElemente(UINT64_MAX, p);
  Ponastavi();
  if (p->elementi.VrniStevilo() == 0) {
    delete p;
    return ORA_E_KONEC_BESEDILA;
  }
  izhod.Dodaj(p);
  return 0;
}

int32_t ROraAnalizator::Analiziraj(const T_TJTZAHTEVA &zahteva, T_TJTREZULTAT &rezultat) {
  return TJTAnaliziraj(rocaj_, &rezultat, &zahteva);
}

int32_t ROraAnalizator::RazcleniBesedilo(RDinTabela<ROraPoved *> &izhod, ROraObvestilnik *obvestilnik) {
  izhod.OdstraniVse();
  while (izhod.VrniStevilo() == 0) {
    const uint64_t n = besediloAnalize.VrniDolzino();
    const char16_t *t = besediloAnalize.VrniNiz();
    if (polozaj > n) polozaj = n;
    // The library cuts a paragraph into chunks of a few thousand bytes, and
    // white space before it counts: a long run would split its first
    // sentence. It says nothing, so it is not handed over.
    while (polozaj < n && t[polozaj] && iswspace16(t[polozaj])) ++polozaj;
    uint64_t konec = polozaj + std::min<uint64_t>(n - polozaj, NAJVEC_ENOT);
    bool zadnje = konec == n;
    // A 0 ends the text, as it ends the library's analysis.
    for (uint64_t i = polozaj; i < konec; ++i)
      if (t[i] == 0) {
        konec = i;
        zadnje = true;
        break;
      }
    const T_TJTZAHTEVA zahteva{t, polozaj, konec, razrezi.VrniElemente(), razrezi.VrniStevilo(), 0, 1, 0};
    TJTPocistiRezultat(&rezultat_);
    TJTNastaviGlobinoAnalize(rocaj_, JeOsnovnaRazclemba() ? 3 : 0);
    int32_t s = Analiziraj(zahteva, rezultat_);
    if (s < 0) return s;
    // A stop may leave the result empty: it is not the end of the text.
    if (s == OPOMBA_TJT_PREKINJENO || JeUstavljen()) return ORA_E_PREKINJENO;
    if (rezultat_.steviloPovedi == 0) {
      if (zadnje) return KonecBesedila(izhod);
      // A window without a sentence (white space, markup): the text goes
      // on after it.
      polozaj = konec;
      continue;
    }
    const uint64_t prej = polozaj;
    PretvoriRezultat(izhod, obvestilnik);
    // A result that moved nothing on must not be asked for again.
    if (polozaj <= prej) polozaj = std::max(konec, prej + 1);
  }
  return 0;
}

void ROraAnalizator::PretvoriRezultat(RDinTabela<ROraPoved *> &izhod, ROraObvestilnik *obvestilnik) {
  const T_TJTREZULTAT &r = rezultat_;
  const uint64_t dolzina = besediloAnalize.VrniDolzino();
  const char16_t *t = besediloAnalize.VrniNiz();
  // The result's ranges and positions are kept inside their arrays and the
  // text, whatever the library wrote.
  auto Obseg = [&](uint64_t b) {
    uint64_t z = std::min(r.besede[b].zacetek, dolzina);
    return T_OBSEG{z, std::clamp(r.besede[b].konec, z, dolzina)};
  };
  auto Oznake = [&](uint64_t b, uint64_t &o0, uint64_t &o1) {
    o0 = std::min(r.besede[b].prvaOznaka, r.steviloOznak);
    o1 = std::clamp(r.besede[b].konecOznak, o0, r.steviloOznak);
  };
  // The first reading whose tag agrees with the given part of speech, else
  // the first.
  auto Izberi = [&](uint64_t o0, uint64_t o1) {
    const char *dana = stanje.besednaVrsta.msd;
    if (std::memcmp(dana, PRAZNA_MSD, DOLZINA_MSD) == 0) return o0;
    for (uint64_t o = o0; o < o1; ++o) {
      char msd[DOLZINA_MSD];
      PreberiMsd(rocaj_, r.oznake[o].idOznake, msd);
      if (PrimerjajMsd(msd, dana) == 0) return o;
    }
    return o0;
  };
  auto Pomen = [&](const T_TJTOZNAKA &o) {
    return o.prviPomen < o.konecPomenov && o.prviPomen < r.steviloPomenov ? r.pomeni[o.prviPomen] : 0;
  };
  auto Pokrije = [](const T_TJTOZNAKA &o) { return std::max<uint64_t>(o.steviloBesed, 1); };
  auto Podana = [&] { return stanje.izgovarjava.fonemi.VrniNiz(); };
  auto Podanih = [&] { return stanje.izgovarjava.fonemi.VrniDolzino(); };

  for (uint64_t p = 0; p < r.steviloPovedi; ++p) {
    const uint64_t g0 = std::min(r.povedi[p].prviSegment, r.steviloSegmentov);
    const uint64_t g1 = std::clamp(r.povedi[p].konecSegmentov, g0, r.steviloSegmentov);
    auto Besede = [&](uint64_t g, uint64_t &b0, uint64_t &b1) {
      b0 = std::min(r.segmenti[g].prvaBeseda, r.steviloBesed);
      b1 = std::clamp(r.segmenti[g].konecBesed, b0, r.steviloBesed);
    };
    ROraPoved *poved = NovaPoved();
    // The piece's span; a piece after a cut starts at its first token.
    uint64_t zacetek = UINT64_MAX, konec = polozaj;
    auto Zakljuci = [&] {
      if (zacetek == UINT64_MAX) zacetek = konec;
      if (poved->elementi.VrniStevilo() == 0) {
        delete poved;
      } else {
        poved->NastaviBesedilo(vhodnoBesedilo_, T_ORAPOLOZAJ{zacetek, konec});
        izhod.Dodaj(poved);
      }
      poved = nullptr;
    };

    uint64_t b0 = 0, b1 = 0;
    if (g1 - g0 == 1) Besede(g0, b0, b1);
    const T_OBSEG prvi = b1 - b0 == 1 ? Obseg(b0) : T_OBSEG{0, 0};
    const uint64_t d = prvi.konec - prvi.zacetek;
    if (d > 0 && DolzinaZnaka(t + prvi.zacetek, d) == d) {
      // A sentence of one character: a marker and a word, even for a
      // punctuation mark.
      PrenesiElemente(prvi.zacetek, poved);
      Dodaj(poved, NovElement<ROraElStavek>(VRSTA_ENOZNAKOVNE, T_ORAPOLOZAJ{prvi.zacetek, prvi.zacetek}));
      Dodaj(poved, NovElement<ROraElBeseda>(Podana(), Podanih(), obvestilnik, t + prvi.zacetek, d,
                                            T_ORAPOLOZAJ{prvi.zacetek, prvi.konec}));
      stanje.izgovarjava = ROraElIzgovarjava();
      zacetek = prvi.zacetek;
      konec = prvi.konec;
    } else {
      size_t elementov = 0;
      for (uint64_t g = g0; g < g1; ++g) {
        Besede(g, b0, b1);
        if (b0 == b1) continue;
        const uint64_t z = Obseg(b0).zacetek;
        if (zacetek == UINT64_MAX) zacetek = z;
        PrenesiElemente(z, poved);
        Dodaj(poved,
              NovElement<ROraElStavek>(static_cast<uint32_t>(r.segmenti[g].vloga), T_ORAPOLOZAJ{z, z}));
        for (uint64_t j = b0; j < b1;) {
          const T_OBSEG o = Obseg(j);
          if (zacetek == UINT64_MAX) zacetek = o.zacetek;
          PrenesiElemente(o.zacetek, poved);
          ROraElement *e;
          bool locilo = false;
          uint64_t o0, o1;
          Oznake(j, o0, o1);
          if (r.besede[j].vrsta == TJT_NEBESEDA) {
            int32_t k = VrniKodoLocila(t + o.zacetek, o.konec - o.zacetek);
            // A dash that touches a neighbour, or stands first or last, is
            // a hyphen.
            if (k == LOCILO_POMISLJAJ && (j == 0 || o.zacetek == Obseg(j - 1).konec || j + 1 == b1 ||
                                          (j + 1 < r.steviloBesed && Obseg(j + 1).zacetek == o.konec)))
              k = LOCILO_VEZAJ;
            e = NovElement<ROraElLocilo>(k, t + o.zacetek, o.konec - o.zacetek,
                                         T_ORAPOLOZAJ{o.zacetek, o.konec});
            locilo = true;
            ++j;
          } else if (o0 < o1) {
            // The word covers the tokens of its reading, never past the
            // segment; the covered tokens' readings join it.
            const T_TJTOZNAKA &b = r.oznake[Izberi(o0, o1)];
            const uint64_t kb = Obseg(std::min(j + Pokrije(b), b1) - 1).konec;
            const uint64_t kw = std::max(kb, o.zacetek);
            auto *w = NovElement<ROraElBeseda>(rocaj_, b.idLeme, b.idOznake, Pomen(b), b.idNaglasa, Podana(),
                                               Podanih(), obvestilnik, t + o.zacetek, kw - o.zacetek,
                                               T_ORAPOLOZAJ{o.zacetek, kw});
            uint64_t k = j + 1, naslednji = j + 1;
            for (; k < b1 && Obseg(k).zacetek < kw; ++k) {
              if (k < naslednji) continue;
              uint64_t p0, p1;
              Oznake(k, p0, p1);
              if (p0 == p1) continue;
              const T_TJTOZNAKA &c = r.oznake[Izberi(p0, p1)];
              DodajBranje(*w, rocaj_, c.idLeme, c.idOznake, Pomen(c), t + o.zacetek, kw - o.zacetek);
              naslednji = k + Pokrije(c);
            }
            j = k;
            e = w;
          } else {
            auto *w = NovElement<ROraElBeseda>(Podana(), Podanih(), obvestilnik, t + o.zacetek,
                                               o.konec - o.zacetek, T_ORAPOLOZAJ{o.zacetek, o.konec});
            std::memcpy(w->branja[0].msd, stanje.besednaVrsta.msd, DOLZINA_MSD);
            ++j;
            e = w;
          }
          // A given pronunciation is for one word; a given part of speech
          // stays in force.
          if (!locilo) stanje.izgovarjava = ROraElIzgovarjava();
          Dodaj(poved, e);
          konec = e->polozaj.konec;
          ++elementov;
          if (elementov > NAJVEC_ELEMENTOV || (locilo && elementov > NAJVEC_DO_LOCILA)) {
            Zakljuci();
            poved = NovaPoved();
            zacetek = UINT64_MAX;
            elementov = 0;
          }
        }
        PrenesiElemente(konec, poved);
      }
    }
    if (konec > polozaj) polozaj = konec;
    Zakljuci();
  }
}
