/*
 * Walks a sentence's elements node by node and then sets its output level. ZacniPoved has to come
 * first, since it sets the node and state that ObdelajPoved works from. The walk ends only once
 * vozlisce_ is null, so an override of ObdelajElement must move it on.
 */
#include "engine/stopnje/stopnja.h"

#include "base/porocila/izjeme.h"
#include "engine/model/dsp/okno.h"

int32_t ROraStopnja::Ponastavi() {
  vozlisce_ = nullptr;
  poved_ = nullptr;
  obvestilnik_ = nullptr;
  stanje_.Ponastavi();
  return 0;
}

int32_t ROraStopnja::ZacniPoved(ROraPoved *poved, ROraObvestilnik *obvestilnik) {
  obvestilnik_ = obvestilnik;
  // With an input level of 4, a sentence at 5 is skipped and one at 4 is taken. A skipped one
  // leaves poved_ null, so ObdelajPoved then changes nothing.
  if (!poved || (vhodnaRaven_ != RAVEN_POLJUBNA && poved->raven > vhodnaRaven_)) {
    vozlisce_ = nullptr;
    poved_ = nullptr;
    stanje_.Ponastavi();
    return poved ? ORA_S_PRESKOCENO : NAPAKA_ARGUMENT;
  }
  poved_ = poved;
  vozlisce_ = poved->elementi.VrniPrvo();
  // The stage's own word flag stays: the sentence's start state does not
  // decide it.
  bool okrajsava = stanje_.beseda.okrajsava;
  stanje_ = poved->stanje;
  stanje_.beseda.okrajsava = okrajsava;
  return 0;
}

void ROraStopnja::DodajSledPovedi() {
  if (!poved_) return;
  // Only the sentence's own part, so that neither memory nor the report
  // grows with the length of the whole text.
  size_t n;
  const char16_t *del = poved_->VrniDelBesedila(NAJVEC_SLEDI, &n);
  if (del) DodajSledNapake(del, n);
}

int32_t ROraStopnja::ObdelajPoved() {
  DodajSledPovedi();
  while (vozlisce_) {
    // Stopping or failing here returns before the level is set.
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    int32_t s = ObdelajElement();
    if (s < 0) return s;
  }
  if (poved_ && izhodnaRaven_ != RAVEN_POLJUBNA) poved_->raven = izhodnaRaven_;
  return 0;
}

int32_t ROraStopnja::ObdelajElement() {
  if (!vozlisce_) return 0;
  stanje_.Posodobi(vozlisce_->vrednost);
  vozlisce_ = vozlisce_->naslednje;
  return 0;
}

int32_t ROraStopnjaHanning::Inicializiraj() {
  int32_t s = ROraStopnja::Inicializiraj();
  if (s < 0) return s;
  float okno[DOLZINA_HANNOVEGA_OKNA];
  HannovoOkno(okno, DOLZINA_HANNOVEGA_OKNA, 1);
  // Rounded to Q12: 0.5 gives 2048.5, cut to 2048.
  for (size_t k = 0; k < DOLZINA_HANNOVEGA_OKNA; ++k)
    okno_[k] = static_cast<int64_t>(static_cast<double>(okno[k]) * 4096.0 + 0.5);
  return 0;
}
