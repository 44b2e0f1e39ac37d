#include "engine/stopnje/prozodija/prozodija.h"

#include <cmath>

#include "engine/model/fonemi/razredi.h"
#include "engine/model/glas/glas.h"

using namespace prozodija;

ROraStProzodija::ROraStProzodija(const char16_t *pot) : ROraStopnja(RAVEN_FONEMI, RAVEN_PROZODIJA) {
  NastaviPot(pot);
}

void ROraStProzodija::NastaviPot(const char16_t *pot) {
  if (pot)
    pot_.Nastavi(pot);
  else
    PotVMapiPodatkov(IME_GLASU, pot_);
}

int32_t ROraStProzodija::Inicializiraj() {
  int32_t s = ROraStopnja::Inicializiraj();
  if (s < 0) return s;
  RMedFizDatoteka datoteka;
  s = OdpriDatotekoGlasu(datoteka, pot_.VrniNiz());
  if (s < 0) return s;
  return NaloziProzodijo(datoteka);
}

int32_t ROraStProzodija::NaloziProzodijo(RDatoteka &datoteka) {
  T_ORAPROZODIJA blok;
  int32_t s = PreberiProzodijoGlasu(datoteka, blok);
  if (s == ORA_E_NI_BLOKA) {
    // The walk stopped on an error rather than at the end: nothing is known
    // about the file, so the block in hand stays.
    int32_t napaka = datoteka.VrniStanje();
    if (napaka < 0 && napaka != NAPAKA_KONECPODATKOV) return napaka;
  }
  if (s >= 0) {
    // Every duration is divided by it.
    float tempo = blok.Vrni<float>(pro::TEMPO);
    if (!(std::isfinite(tempo) && tempo > 0)) {
      s = ORA_E_POKVARJENA_DATOTEKA;
      blok = T_ORAPROZODIJA{};
    }
  }
  p_ = blok;
  uporaben_ = s >= 0;
  return s;
}

int32_t ROraStProzodija::ObdelajPoved() {
  if (!poved_) return 0;
  if (!uporaben_) return ORA_E_NI_BLOKA;
  using Korak = int32_t (ROraStProzodija::*)();
  static constexpr Korak koraki[] = {
      &ROraStProzodija::ZgradiTabele,
      &ROraStProzodija::DolociNaglasneTipe,
      &ROraStProzodija::DolociPrivzeteVrednosti,
      &ROraStProzodija::NormalizirajBesede,
      &ROraStProzodija::UpostevajHitrost,
      &ROraStProzodija::DodajNaglase,
      &ROraStProzodija::OmejiTrajanja,
      &ROraStProzodija::OmejiSpremembeF0,
      &ROraStProzodija::InterpolirajF0,
  };
  int32_t s = 0;
  for (Korak k : koraki) {
    s = (this->*k)();
    if (s < 0) break;
  }
  if (s >= 0) {
    uint8_t nacin = B(pro::NACIN_INTONACIJE);
    if (nacin == 1)
      s = IntonirajFraze();
    else if (nacin == 2)
      s = BrezIntonacije();
  }
  SprostiTabele();
  vozlisce_ = nullptr;
  if (s < 0) return s;
  poved_->raven = izhodnaRaven_;
  return 0;
}

void ROraStProzodija::SprostiTabele() {
  fonemi_.Rezerviraj(0, true);
  zlogi_.Rezerviraj(0, true);
  besede_.Rezerviraj(0, true);
  stavki_.Rezerviraj(0, true);
}

namespace {
// The phrase type of a sentence start element's flags.
int32_t TipFraze(uint32_t f) {
  switch (f & 0x1e) {
    case 6:
    case 12: return 4;
    case 10: return 1;
    case 16:
    case 18:
    case 20:
    case 22: return 2;
    default: return (f & 0xe0) == 0x40 ? 3 : 0;
  }
}
// A word that asks: an interrogative pronoun by its tag, or one of the
// interrogative adverbs, which the tags give as plain adverbs.
bool JeVprasalnica(const ROraElBeseda &b, const char *msd) {
  if (msd[0] == 'Z' && msd[1] == 'v') return true;
  static const char16_t *const kPrislovi[] = {u"kje",   u"kdaj",      u"kako",  u"kam",   u"kod",
                                              u"odkod", u"\u010demu", u"zakaj", u"koliko"};
  const char16_t *t = b.besedilo.VrniNiz();
  size_t n = b.besedilo.VrniDolzino();
  for (const char16_t *p : kPrislovi) {
    size_t i = 0;
    for (; i < n && p[i]; ++i) {
      char16_t c = t[i];
      if ((c >= u'A' && c <= u'Z') || c == u'\u010c')
        c = static_cast<char16_t>(c + (c == u'\u010c' ? 1 : 32));
      if (c != p[i]) break;
    }
    if (i == n && !p[i]) return true;
  }
  return false;
}

// A phrase whose start element chooses no type of its own takes it from
// its end: a question (with a question word among its first two words, or
// without), an exclamation, a phrase that goes on after a comma, colon,
// semicolon or dash; else a statement.
int32_t TipPoKoncu(const RDinTabela<T_ORAPROBESEDA> &besede, const T_ORAPROSTAVEK &s) {
  // The last mark after the phrase's last word that is not a quote or a
  // bracket; without one the first before the next word, which the front
  // analyser puts at the start of the next phrase (a comma).
  auto Znak = [&](int64_t i) {
    int32_t r = besede[i].razredLocila;
    return r >= 2 && r <= 12 ? r : 255;
  };
  int32_t razred = 255;
  for (int64_t i = s.konecBesed - 1; i >= s.prvaBeseda && razred == 255 && !besede[i].beseda; --i)
    razred = Znak(i);
  const int64_t n = static_cast<int64_t>(besede.VrniStevilo());
  for (int64_t i = s.konecBesed; i < n && razred == 255 && !besede[i].beseda; ++i) razred = Znak(i);
  switch (razred) {
    case 4:
    case 5: {
      int64_t besed = 0;
      for (int64_t i = s.prvaBeseda; i < s.konecBesed && besed < 2; ++i)
        if (besede[i].beseda && ++besed && besede[i].vprasalna) return 2;
      return 1;
    }
    case 6:
    case 7:
    case 8: return 4;
    case 2:
    case 9:
    case 10:
    case 12: return 3;
    default: return 0;
  }
}
}  // namespace

int32_t ROraStProzodija::ZgradiTabele() {
  SprostiTabele();
  if (!poved_) return 0;
  T_ORAPROZLOG zlog{};
  T_ORAPROBESEDA beseda;
  T_ORAPROSTAVEK stavek{};
  bool zlogOdprt = false, besedaOdprta = false, stavekOdprt = false;
  // The first letter of the previous word's tag; 0 once forgotten.
  char prejsnja = 0;

  auto stevilo = [](const auto &t) { return static_cast<int64_t>(t.VrniStevilo()); };
  // A syllable without a nucleus yet takes its first r, if any (its vowels
  // took the place as they came).
  auto najdiJedro = [&] {
    for (int64_t i = zlog.prvi; zlog.jedro < 0 && i < stevilo(fonemi_); ++i)
      if (fonemi_[i]->koda == FONEM_ZLOGOTVORNI) zlog.jedro = i;
  };
  auto odpriZlog = [&](Vozlisce *v) {
    zlog = {stevilo(fonemi_), stevilo(fonemi_), v, -1, 0};
    zlogOdprt = true;
  };
  auto zapriZlog = [&] {
    if (!zlogOdprt) return;
    najdiJedro();
    zlog.konec = stevilo(fonemi_);
    zlogi_.Dodaj(zlog);
    zlogOdprt = false;
    if (zlog.naglasen && besedaOdprta) beseda.naglasniZlog = stevilo(zlogi_) - 1;
  };
  auto zapriBesedo = [&] {
    if (!besedaOdprta) return;
    beseda.konecZlog = stevilo(zlogi_);
    besede_.Dodaj(beseda);
    besedaOdprta = false;
  };
  auto zapriStavek = [&] {
    if (!stavekOdprt) return;
    stavek.konecBesed = stevilo(besede_);
    stavki_.Dodaj(stavek);
    stavekOdprt = false;
    prejsnja = 0;
  };
  auto odpriBesedo = [&](Vozlisce *v) {
    if (!stavekOdprt) {
      // A piece of a cut sentence begins without a start element.
      stavek = {stevilo(besede_), stevilo(besede_), nullptr, 0};
      stavekOdprt = true;
    }
    beseda = T_ORAPROBESEDA{};
    beseda.prviZlog = stevilo(zlogi_);
    beseda.zacetek = v;
    beseda.hitrost = stanje_.hitrost.faktor;
    besedaOdprta = true;
  };

  for (Vozlisce *v = poved_->elementi.VrniPrvo(); v; v = v->naslednje) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    ROraElement *e = v->vrednost;
    if (auto *s = dynamic_cast<ROraElStavek *>(e)) {
      zapriZlog();
      zapriBesedo();
      zapriStavek();
      stavek = {stevilo(besede_), stevilo(besede_), v, TipFraze(s->zastavice)};
      stavekOdprt = true;
    } else if (auto *b = dynamic_cast<ROraElBeseda *>(e)) {
      const char *msd = b->branja.VrniStevilo() ? b->branja[b->branja.VrniStevilo() - 1].msd : PRAZNA_MSD;
      // A preposition joins the word after it into one record.
      if (!(prejsnja == 'D' && besedaOdprta && beseda.beseda)) {
        zapriZlog();
        zapriBesedo();
        odpriBesedo(v);
        beseda.beseda = 1;
      }
      beseda.hitrost = stanje_.hitrost.faktor;
      beseda.ton = stanje_.ton.osnova;
      beseda.razpon = stanje_.ton.razpon;
      beseda.poudarek = stanje_.poudarek.vkljucen;
      beseda.oznaka[0] = msd[0];
      beseda.oznaka[1] = msd[0] ? msd[1] : 0;
      if (JeVprasalnica(*b, msd)) beseda.vprasalna = 1;
      prejsnja = msd[0];
    } else if (auto *l = dynamic_cast<ROraElLocilo *>(e)) {
      zapriZlog();
      zapriBesedo();
      odpriBesedo(v);
      beseda.razredLocila = l->razred;
      prejsnja = 0;
    } else if (dynamic_cast<ROraElZlog *>(e)) {
      if (zlogOdprt) {
        najdiJedro();
        // Consonants alone do not make a syllable: they stay in the one
        // that goes on.
        if (zlog.jedro >= 0) {
          zapriZlog();
          odpriZlog(v);
        }
      } else {
        odpriZlog(v);
      }
    } else if (auto *f = dynamic_cast<ROraElFonem *>(e)) {
      // Only codes with a row in the block take part.
      if (ImaRazred(f->koda)) {
        if (!zlogOdprt) odpriZlog(nullptr);
        int64_t i = stevilo(fonemi_);
        if (JeNaglasen(f->koda)) {
          zlog.jedro = i;
          zlog.naglasen = 1;
        } else if (JeSamoglasnik(f->koda) && zlog.jedro < 0) {
          zlog.jedro = i;
        }
        fonemi_.Dodaj(f);
      }
    }
    stanje_.Posodobi(e);
  }
  zapriZlog();
  zapriBesedo();
  zapriStavek();

  size_t n = besede_.VrniStevilo();
  if (n) {
    besede_[0].prvaVPovedi = 1;
    besede_[n - 1].zadnjaVPovedi = 1;
  }
  for (T_ORAPROSTAVEK &s : stavki_) {
    // The flags choose first and the mark at the end where they choose
    // none; a question or exclamation mark also wins over flags of another
    // kind, which the front analyser sets on short questions ("Si ti?").
    const int32_t poKoncu = TipPoKoncu(besede_, s);
    auto Vrsta = [](int32_t t) { return t == 2 ? 1 : t; };
    if (s.tip == 0 || ((poKoncu == 1 || poKoncu == 2 || poKoncu == 4) && Vrsta(s.tip) != Vrsta(poKoncu)))
      s.tip = poKoncu;
    for (int64_t i = s.prvaBeseda; i < s.konecBesed; ++i) {
      besede_[i].prvaVFrazi = 1;
      if (besede_[i].beseda) break;
    }
    for (int64_t i = s.konecBesed - 1; i >= s.prvaBeseda; --i) {
      besede_[i].zadnjaVFrazi = 1;
      if (besede_[i].beseda) break;
    }
  }
  return 0;
}
