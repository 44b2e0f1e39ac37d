/*
 * Writes a sentence as a list of text units, has a plug-in synthesize it, and hangs the resulting
 * samples behind the phonemes as sound elements. ObdelajPoved drives this: it counts phonemes and
 * words, settles the speed, lets ZapisiEnote write the units, calls the plug-in and passes the
 * result to RazdeliVzorce. The unit index noted for each phoneme links the two halves, so both
 * must meet the phonemes in the same order. Inicializiraj has to succeed first, since it makes the
 * plug-in context and the unit block.
 */
#include "engine/stopnje/hmm/sintetizator.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "base/jedro/kopica.h"
#include "base/jedro/zagon.h"
#include "engine/model/dsp/omejitev.h"
#include "engine/model/elementi/besedilni.h"
#include "engine/model/elementi/krmilni.h"
#include "engine/model/elementi/zvocni.h"
#include "engine/model/glas/glas.h"
#include "platform/codepage.h"
#include "platform/printf.h"

// The tenth root of three, about 1.116.
const float ROraStSintetizator::NAJVECJA_HITROST_KRATKIH = static_cast<float>(std::pow(3.0, 0.1));

namespace {
// A unit's text: 12 characters and the terminator.
constexpr size_t DOLZINA_BESEDILA = 13;
constexpr size_t ZACETNA_ZMOGLJIVOST = 1000;
constexpr size_t RAST_ENOT = 50;
// Sentences with at most this many phonemes are capped in speed.
constexpr size_t KRATKA_POVED = 4;
// A pause longer than this is cut to it, so that markup cannot ask for
// more samples than memory holds; the plug-in's own output is as long.
constexpr double NAJDALJSI_PREMOR_MS = 600000.0;

// The "?pa" value of a pitch base factor: 24 x log2, limited to [-10, 10].
double Polton(float osnova) {
  double v = 24.0 * std::log2(static_cast<double>(osnova));
  // A factor of 1 gives 0, and 2 gives 24, cut to 10. A negative factor has no logarithm and
  // counts as 0.
  return std::isnan(v) ? 0.0 : Omeji(v, -10.0, 10.0);
}

char CrkaVrste(uint32_t zastavice) {
  static const char crke[] = "-sgvjlaxoprdxxxx";
  return crke[(zastavice >> 1) & 15];
}

char CrkaPodvrste(uint32_t zastavice) {
  static const char crke[] = "-pvgzokx";
  return crke[(zastavice >> 5) & 7];
}

// The voice's rate from its text: decimal digits only, else 0.
int32_t PreberiFrekvenco(const char *besedilo) {
  if (!besedilo || !*besedilo) return 0;
  int64_t v = 0;
  for (const char *p = besedilo; *p; ++p) {
    if (*p < '0' || *p > '9') return 0;
    v = v * 10 + (*p - '0');
    // Tested at each digit, so a long run of digits cannot overflow and the result fits 32 bits.
    if (v > 10000000) return 0;
  }
  return static_cast<int32_t>(v);
}
}  // namespace

ROraStSintetizator::ROraStSintetizator(const char16_t *pot, const T_ORAVTICNIK *vticnik)
    : ROraStopnja(RAVEN_FONEMI, RAVEN_ZVOK), vticnik_(vticnik ? vticnik : &VrniVticnikHMM()) {
  if (pot)
    pot_.Nastavi(pot);
  else
    PotVMapiPodatkov(IME_HMM_GLASU, pot_);
}

ROraStSintetizator::~ROraStSintetizator() { ROraStSintetizator::Sprosti(); }

bool ROraStSintetizator::JeVticnik() const {
  // A context belongs to the library that made it; after an unload or a
  // reload it is not handed to another.
  return vticnik_->JeVezan() && (!kontekst_ || vticnik_->modul == modulKonteksta_);
}

int32_t ROraStSintetizator::Inicializiraj() {
  // Releasing first lets a repeated call replace the old context instead of leaking it.
  ROraStSintetizator::Sprosti();
  if (!vticnik_->JeVezan()) return ORA_E_NI_VTICNIKA;
  int32_t s = ROraStopnja::Inicializiraj();
  if (s < 0) return s;
  RNizA pot(pot_, SIZE_MAX, CP_ACP);
  kontekst_ = vticnik_->init(pot.VrniNiz());
  modulKonteksta_ = vticnik_->modul;
  if (kontekst_) razlicica_ = vticnik_->vrniPodatek(kontekst_, "voice_version");
  // Sprosti left this null, so one test covers both a context that was not made and a voice
  // without a version.
  if (!razlicica_) {
    ROraStSintetizator::Sprosti();
    return ORA_E_VTICNIK_GLAS;
  }
  Prerazporedi(ZACETNA_ZMOGLJIVOST);
  hitrost_ = 1.0f;
  visina_ = 1.0f;
  int32_t f = PreberiFrekvenco(vticnik_->vrniPodatek(kontekst_, "sampling_frequency"));
  frekvenca_ = f > 0 ? f : PRIVZETA_FREKVENCA_HMM;
  return 0;
}

int32_t ROraStSintetizator::Sprosti() {
  // A context whose library is gone or was replaced is only forgotten, not handed to fini.
  if (kontekst_ && JeVticnik()) vticnik_->fini(kontekst_);
  kontekst_ = nullptr;
  modulKonteksta_ = nullptr;
  razlicica_ = nullptr;
  frekvenca_ = PRIVZETA_FREKVENCA_HMM;
  SprostiBlok(blok_);
  blok_ = nullptr;
  enote_ = nullptr;
  besedila_ = nullptr;
  steviloEnot_ = 0;
  zmogljivost_ = 0;
  return ROraStopnja::Sprosti();
}

// One block holds the units and, behind them, their texts packed end to end. The unit after the
// last is kept ready too: its symbol points at the free room where DodajEnoto writes next.
void ROraStSintetizator::Prerazporedi(size_t zmogljivost) {
  void *blok = DodeliBlok(zmogljivost * (sizeof(OratelSiUnit) + DOLZINA_BESEDILA));
  auto *enote = static_cast<OratelSiUnit *>(blok);
  char *besedila = reinterpret_cast<char *>(enote + zmogljivost);
  // The texts move with their units; start and end are cleared.
  size_t zasedeno = 0;
  for (size_t i = 0; i < steviloEnot_; ++i) {
    size_t n = std::strlen(enote_[i].symbol) + 1;
    std::memcpy(besedila + zasedeno, enote_[i].symbol, n);
    enote[i] = OratelSiUnit{0, 0, besedila + zasedeno};
    zasedeno += n;
  }
  enote[steviloEnot_] = OratelSiUnit{0, 0, besedila + zasedeno};
  // Freed only now, because the old symbols point into this block and were read while copying.
  SprostiBlok(blok_);
  blok_ = blok;
  enote_ = enote;
  besedila_ = besedila;
  zmogljivost_ = zmogljivost;
}

void ROraStSintetizator::DodajEnoto(const char *format, ...) {
  // The spare unit behind the new one needs a place as well: with room for 1000, the list grows
  // once 999 are in use. Growth moves the texts, so it comes before the symbol is read.
  if (steviloEnot_ + 1 >= zmogljivost_) Prerazporedi(zmogljivost_ + RAST_ENOT);
  char *besedilo = const_cast<char *>(enote_[steviloEnot_].symbol);
  va_list a;
  va_start(a, format);
  // The C locale keeps the decimal separator a dot whatever the user's settings.
  _vsnprintf_l(besedilo, DOLZINA_BESEDILA, format, VrniLocaleC(), a);
  va_end(a);
  // A longer text is cut to the unit's room.
  besedilo[DOLZINA_BESEDILA - 1] = 0;
  ++steviloEnot_;
  enote_[steviloEnot_] = OratelSiUnit{0, 0, besedilo + std::strlen(besedilo) + 1};
}

void ROraStSintetizator::DodajHitrost(float faktor) {
  DodajEnoto("?r %2.2g", static_cast<double>(faktor));
  // Tells ObdelajPoved to send the speed and pitch options again after synthesis.
  ponoviMoznosti_ = true;
}

void ROraStSintetizator::DodajTon(float osnova, float razpon) {
  DodajEnoto("?pa %2.2g", Polton(osnova));
  DodajEnoto("?pd %2.2g", static_cast<double>(razpon));
  ponoviMoznosti_ = true;
}

void ROraStSintetizator::PosljiMoznost(const char *ime, double vrednost) {
  if (!kontekst_ || !JeVticnik()) return;
  char besedilo[64];
  if (_snprintf_l(besedilo, sizeof besedilo, "%f", VrniLocaleC(), vrednost) < 0) return;
  OratelSiOption moznost = {ime, besedilo};
  vticnik_->nastaviMoznosti(kontekst_, &moznost, 1);
}

void ROraStSintetizator::NastaviHitrost(float faktor) {
  // Kept without the voice's own rate, so that ObdelajPoved can compare it directly with the
  // notifier's.
  hitrost_ = faktor;
  PosljiMoznost("hitrost", static_cast<double>(faktor) * hitrostGlasu_);
}

void ROraStSintetizator::NastaviVisino(float faktor) {
  visina_ = faktor;
  PosljiMoznost("visina", Polton(faktor));
}

void ROraStSintetizator::ZapisiEnote(size_t fonemov, size_t besed, size_t najmanjFonemov) {
  size_t elementov = poved_->elementi.VrniStevilo();
  if (zmogljivost_ < elementov + RAST_ENOT) {
    // With the count at zero, Prerazporedi does not carry over the previous sentence's texts.
    steviloEnot_ = 0;
    Prerazporedi(elementov + RAST_ENOT);
  }
  steviloEnot_ = 0;
  enote_[0] = OratelSiUnit{0, 0, besedila_};
  enoteFonemov_.OdstraniVse();
  ponoviMoznosti_ = false;

  const bool prva = razlicica_ && razlicica_[0] == '1';
  // Four words whose shortest has two phonemes get this unit; with three phonemes in the shortest
  // they do not.
  if (prva && (besed < 4 || (besed == 4 && najmanjFonemov < 3))) DodajEnoto("?gv -");
  float s = hitrost_ * hitrostGlasu_;
  if (s < 0.99f || s > 1.01f) DodajHitrost(s);
  DodajTon(stanje_.ton.osnova, stanje_.ton.razpon);

  // The sentence's type: its own marker when one comes before its sounds
  // (the start state still holds the previous sentence's), else the state's
  // for a sentence continued without one.
  uint32_t zastavice = stanje_.stavek.zastavice;
  for (Vozlisce *v = poved_->elementi.VrniPrvo(); v; v = v->naslednje) {
    if (auto *st = dynamic_cast<const ROraElStavek *>(v->vrednost)) {
      zastavice = st->zastavice;
      break;
    }
    if (dynamic_cast<const ROraElFonem *>(v->vrednost)) break;
  }
  // Flags 0x26 select entry 3 of the first table and entry 1 of the second, which gives (STA:vp).
  DodajEnoto("(STA:%c%c)", CrkaVrste(zastavice), CrkaPodvrste(zastavice));

  bool crkovanje = false, prvaCrkovana = false;
  for (Vozlisce *v = poved_->elementi.VrniPrvo(); v; v = v->naslednje) {
    const ROraElement *e = v->vrednost;
    if (auto *f = dynamic_cast<const ROraElFonem *>(e)) {
      // An index rather than a pointer, since adding units can move the array.
      enoteFonemov_.Dodaj(steviloEnot_);
      // A code without a symbol becomes a unit the plug-in ignores.
      const char *ime = VrniImeFonema(f->koda);
      DodajEnoto("%s", ime ? ime : ".");
    } else if (dynamic_cast<const ROraElZlog *>(e)) {
      DodajEnoto("|");
    } else if (dynamic_cast<const ROraElBeseda *>(e)) {
      // While spelling is on, only the first word after the switch gets the mark, so the spelled
      // words run on as one.
      if (!crkovanje || prvaCrkovana) DodajEnoto("=");
      prvaCrkovana = false;
    } else if (auto *c = dynamic_cast<const ROraElCrkovanje *>(e)) {
      crkovanje = c->vkljucen;
      prvaCrkovana = c->vkljucen;
      // At speed 2 spelling drops to about 1.116, and switching it off brings 2 back.
      float h = c->vkljucen && NAJVECJA_HITROST_KRATKIH < hitrost_ ? NAJVECJA_HITROST_KRATKIH : hitrost_;
      DodajHitrost(h * hitrostGlasu_);
      if (prva && fonemov >= 4) DodajEnoto(c->vkljucen ? "?gv -" : "?gv +");
    } else if (auto *h = dynamic_cast<const ROraElHitrost *>(e)) {
      DodajHitrost(h->faktor * hitrostGlasu_);
    } else if (auto *t = dynamic_cast<const ROraElTon *>(e)) {
      DodajTon(t->osnova, t->razpon);
    }
  }
}

size_t ROraStSintetizator::VzorcevVMs(double ms) const {
  // Fractions of a millisecond are dropped first: 10.9 ms at 22050 Hz counts as 10 ms and gives
  // 220 samples.
  ms = std::trunc(Omeji(ms, 0.0, NAJDALJSI_PREMOR_MS));
  return static_cast<size_t>(ms) * static_cast<size_t>(frekvenca_) / 1000;
}

int32_t ROraStSintetizator::ObdelajPoved() {
  if (!poved_) return 0;
  if (!kontekst_ || !JeVticnik()) return ORA_E_NI_VTICNIKA;
  DodajSledPovedi();
  if (obvestilnik_) {
    float r = obvestilnik_->VrniHitrost();
    // This also lifts the cap that a short sentence before this one may have left in hitrost_.
    if (r != hitrost_) NastaviHitrost(r);
  }

  size_t fonemov = 0, besed = 0, najmanj = SIZE_MAX, vBesedi = 0;
  bool beseda = false;
  for (Vozlisce *v = poved_->elementi.VrniPrvo(); v; v = v->naslednje) {
    if (dynamic_cast<const ROraElFonem *>(v->vrednost)) {
      ++fonemov;
      ++vBesedi;
    } else if (dynamic_cast<const ROraElBeseda *>(v->vrednost)) {
      // A word's count is complete only when the next word begins; the last word is closed after
      // the loop. Words of 3, 2 and 5 phonemes give 2.
      if (beseda && vBesedi < najmanj) najmanj = vBesedi;
      beseda = true;
      ++besed;
      vBesedi = 0;
    }
  }
  // Phonemes before the first word belong to no word.
  if (beseda && vBesedi < najmanj) najmanj = vBesedi;

  if (fonemov <= KRATKA_POVED && hitrost_ > NAJVECJA_HITROST_KRATKIH)
    NastaviHitrost(NAJVECJA_HITROST_KRATKIH);
  ZapisiEnote(fonemov, besed, najmanj);

  if (fonemov > 0) {
    OratelSiResult r = vticnik_->sintetiziraj(kontekst_, enote_, static_cast<uint32_t>(steviloEnot_));
    // Done before the result is checked, so that a failed synthesis does not leave the sentence's
    // own settings in force.
    if (ponoviMoznosti_) {
      NastaviHitrost(hitrost_);
      NastaviVisino(visina_);
    }
    if (!r.samples) return ORA_E_SINTEZA;
    // All ranges are checked before the first sound is inserted, so a bad one leaves the element
    // list unchanged.
    for (size_t i : enoteFonemov_) {
      const OratelSiUnit &e = enote_[i];
      if (e.start < 0 || e.start > e.end || static_cast<uint32_t>(e.end) > r.sampleCount)
        return ORA_E_SINTEZA;
    }
    int32_t s = RazdeliVzorce(r);
    if (s < 0) return s;
  }
  poved_->raven = izhodnaRaven_;
  return 0;
}

int32_t ROraStSintetizator::RazdeliVzorce(const OratelSiResult &rezultat) {
  ROraSeznamElementov &elementi = poved_->elementi;
  // Read before the loop, which puts a sound behind the last phoneme.
  const bool konecSFonemom =
      elementi.VrniZadnje() && dynamic_cast<const ROraElFonem *>(elementi.VrniZadnje()->vrednost);
  size_t u = 0, premor = 0;
  ROraElZvocniZapis *zadnji = nullptr;
  while (vozlisce_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    Vozlisce *v = vozlisce_;
    if (auto *f = dynamic_cast<const ROraElFonem *>(v->vrednost)) {
      stanje_.Posodobi(f);
      const OratelSiUnit &e = enote_[enoteFonemov_[u++]];
      zadnji = NovElement<ROraElZvocniZapis>(rezultat.samples + e.start, static_cast<size_t>(e.end - e.start),
                                             f->polozaj);
      v = elementi.VstaviZa(elementi.UstvariVozlisce(zadnji), v);
      // The silence of a pause element waits for the next pause phoneme and follows that phoneme's
      // own sound. It is then cleared, so a later pause phoneme does not repeat it.
      if (f->koda == FONEM_PREMOR && premor) {
        zadnji = NovElement<ROraElZvocniZapis>(f->polozaj);
        DodajVTabelo(zadnji->vzorci, T_ORAVZOREC16M{0}, premor);
        v = elementi.VstaviZa(elementi.UstvariVozlisce(zadnji), v);
        premor = 0;
      }
    } else if (auto *p = dynamic_cast<const ROraElPremor *>(v->vrednost)) {
      premor = VzorcevVMs(p->trajanje);
    }
    // The base step goes on from the last sound inserted, not from the phoneme, so new sounds are
    // not visited as input.
    vozlisce_ = v;
    ROraStopnja::ObdelajElement();
  }

  // A sentence that ends in a sound gets a tail of silence.
  if (konecSFonemom && zadnji) {
    double hitrost = (obvestilnik_ ? obvestilnik_->VrniHitrost() : 1.0f) * stanje_.hitrost.faktor;
    double d = Omeji(350.0 / hitrost, 10.0, 2000.0);
    double x = d * frekvenca_ / 1000.0;
    double cela = std::trunc(x);
    // Rounds halves up: 350 ms at 22050 Hz is 7717.5 samples, and the leftover 0.5 doubled adds
    // one, giving 7718.
    size_t n = static_cast<size_t>(cela) + static_cast<size_t>(std::trunc(2.0 * (x - cela)));
    size_t imamo = zadnji->vzorci.VrniStevilo();
    // The last sound is filled up to n samples, its own included; one already that long gets
    // nothing.
    if (imamo < n) DodajVTabelo(zadnji->vzorci, T_ORAVZOREC16M{0}, n - imamo);
  }

  // Each phoneme lasts as long as the sounds behind it, so that the events
  // that report its duration tell what is heard.
  ROraElFonem *fonem = nullptr;
  size_t vzorcev = 0;
  auto Trajanje = [&] {
    // Sounds before the first phoneme belong to none and are not counted. 2205 samples at 22050 Hz
    // make 100 ms.
    if (fonem) fonem->trajanje = static_cast<float>(static_cast<double>(vzorcev) * 1000.0 / frekvenca_);
  };
  for (Vozlisce *v = elementi.VrniPrvo(); v; v = v->naslednje) {
    if (auto *f = dynamic_cast<ROraElFonem *>(v->vrednost)) {
      Trajanje();
      fonem = f;
      vzorcev = 0;
    } else if (auto *z = dynamic_cast<const ROraElZvocniZapis *>(v->vrednost)) {
      vzorcev += z->vzorci.VrniStevilo();
    }
  }
  // No phoneme follows the last one to close it, so it is closed here.
  Trajanje();
  return 0;
}
