/*
 * Turns words, punctuation and pauses into syllable and phoneme elements linked in behind them. A
 * word is pronounced together with the next audible one, so that the boundary rules can change
 * both before either is written out. The handlers leave the current node behind what they
 * inserted, so new elements are not handled again.
 */
#include "engine/stopnje/grafon/grafon.h"

#include "engine/stopnje/grafon/pravila.h"
#include "engine/stopnje/izgovorjava/izgovorjava.h"

void ROraStGraFon::IzgovoriBesedo(ROraElBeseda &w) {
  // A word with a recorded source keeps its phonemes, including a start that the rules changed
  // while the previous word was handled.
  if (w.virIzgovarjave != ROraElBeseda::IZGOVARJAVA_NI) return;
  const char16_t *t = w.besedilo.VrniNiz();
  const size_t n = w.besedilo.VrniDolzino();
  if (w.virNaglasa == ROraElBeseda::NAGLAS_NI && NaglasiBesedo(w, obvestilnik_, zbirka_, t, n) < 0)
    NaglasiBesedo(w, nullptr, nullptr, t, n, zbirka_);
  ::IzgovoriBesedo(w, obvestilnik_, t, n);
}

ROraElBeseda *ROraStGraFon::NaslednjaBeseda(Vozlisce *v) {
  for (; v; v = v->naslednje) {
    ROraElement *e = v->vrednost;
    if (dynamic_cast<ROraElLocilo *>(e) || dynamic_cast<ROraElStavek *>(e) || dynamic_cast<ROraElPremor *>(e))
      return nullptr;
    auto *q = dynamic_cast<ROraElBeseda *>(e);
    if (!q) continue;
    IzgovoriBesedo(*q);
    // A word without phonemes is not heard: the one after it counts, as
    // for a word whose empty phonemes were known before.
    if (!q->izgovarjava.JePrazen()) return q;
  }
  return nullptr;
}

ROraStopnja::Vozlisce *ROraStGraFon::Vstavi(ROraElement *e, Vozlisce *za) {
  ROraSeznamElementov &seznam = poved_->elementi;
  Vozlisce *v = seznam.VstaviZa(seznam.UstvariVozlisce(e), za);
  stanje_.Posodobi(e);
  return v;
}

void ROraStGraFon::ObdelajBesedo(ROraElBeseda &w) {
  IzgovoriBesedo(w);
  if (ROraElBeseda *q = NaslednjaBeseda(vozlisce_->naslednje)) {
    UporabiMedbesednaPravila(w.izgovarjava, q->izgovarjava);
  } else {
    // The pause is a temporary: a rule may match it, but a change to it is dropped.
    RNizF premor(FONEM_PREMOR, 1);
    UporabiMedbesednaPravila(w.izgovarjava, premor);
  }
  // The state copies the word, so this waits until the rules have settled its phonemes.
  stanje_.Posodobi(&w);

  Vozlisce *zadnje = vozlisce_;
  const RNizF &f = w.izgovarjava;
  for (size_t i = 0; i < f.VrniDolzino(); ++i) {
    // The string marks only the boundaries between syllables, so the first one is opened here: A,
    // boundary, B gives syllable, A, syllable, B.
    if (i == 0) zadnje = Vstavi(NovElement<ROraElZlog>(w.polozaj), zadnje);
    if (f[i] == FONEM_ZLOG)
      zadnje = Vstavi(NovElement<ROraElZlog>(w.polozaj), zadnje);
    else if (f[i] != FONEM_NEZNAN)
      zadnje = Vstavi(NovElement<ROraElFonem>(f[i], w.polozaj), zadnje);
  }
  // Without phonemes this is simply the node behind the word.
  vozlisce_ = zadnje->naslednje;
}

void ROraStGraFon::ObdelajLocilo(ROraElLocilo &l) {
  stanje_.Posodobi(&l);
  Vozlisce *v = Vstavi(NovElement<ROraElZlog>(l.polozaj), vozlisce_);
  v = Vstavi(NovElement<ROraElFonem>(FONEM_PREMOR, l.polozaj), v);
  vozlisce_ = v->naslednje;
}

void ROraStGraFon::ObdelajPremor(ROraElPremor &p) {
  stanje_.Posodobi(&p);
  Vozlisce *v = Vstavi(NovElement<ROraElLocilo>(1, u"", 0, p.polozaj), vozlisce_);
  v = Vstavi(NovElement<ROraElZlog>(p.polozaj), v);
  auto *f = NovElement<ROraElFonem>(FONEM_PREMOR, p.polozaj);
  f->trajanje = p.trajanje;
  f->vrstaTrajanja = VRSTA_TRAJANJA_PREMORA;
  v = Vstavi(f, v);
  // The inserted punctuation mark is passed over too, otherwise ObdelajLocilo would add a second
  // pause for it.
  vozlisce_ = v->naslednje;
}
