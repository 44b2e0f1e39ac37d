/*
 * Holds the stages of one voice and switches between its two kinds. A loader sets paths on its
 * stages before starting them, and hmm_ records which kind speaks, changing only once a load has
 * succeeded. VrniFrekvenco follows that flag, while Napolni hands over the stages of both kinds.
 */
#include "engine/interface/stopnjeglasu.h"

int32_t ROraStopnjeGlasu::Inicializiraj(T_MESTOSTOPNJE *mesto) {
  for (T_MESTOSTOPNJE m : {MESTO_TDPSOLA, MESTO_GLASNOST}) {
    int32_t s = Stopnja(m)->Inicializiraj();
    if (s < 0) {
      if (mesto) *mesto = m;
      return s;
    }
  }
  return 0;
}

int32_t ROraStopnjeGlasu::NaloziDifonskiGlas(const char16_t *pot, T_MESTOSTOPNJE *mesto) {
  // Set before anything can fail, so ImaGlas reports a requested diphone voice even when its load
  // stops halfway.
  difonski_ = true;
  generator_.Sprosti();
  prozodija_.Sprosti();
  prozodija_.NastaviPot(pot);
  generator_.NastaviPot(pot);
  for (T_MESTOSTOPNJE m : {MESTO_PROZODIJA, MESTO_GENERATOR}) {
    int32_t s = Stopnja(m)->Inicializiraj();
    if (s < 0) {
      if (mesto) *mesto = m;
      return s;
    }
  }
  // Reached only when both stages have started; after a failure an HMM voice loaded earlier keeps
  // its flag.
  hmm_ = false;
  return 0;
}

int32_t ROraStopnjeGlasu::NaloziGlasHMM(const char16_t *pot, float hitrostGlasu) {
  sintetizator_.Sprosti();
  sintetizator_.NastaviPot(pot);
  if (hitrostGlasu > 0) sintetizator_.NastaviHitrostGlasu(hitrostGlasu);
  int32_t s = sintetizator_.Inicializiraj();
  if (s >= 0) hmm_ = true;
  return s;
}

int32_t ROraStopnjeGlasu::NaloziPosnetke(const char16_t *pot, RDnevnik *dnevnik) {
  predposnetki_.Sprosti();
  predposnetki_.NastaviPot(pot);
  predposnetki_.NastaviDnevnik(dnevnik);
  return predposnetki_.Inicializiraj();
}

uint64_t ROraStopnjeGlasu::VrniFrekvenco(uint64_t zelena) const {
  if (hmm_) return static_cast<uint64_t>(sintetizator_.VrniFrekvencoVzorcenja());
  return generator_.VrniFrekvencoVzorcenja(zelena);
}

ROraStopnja *ROraStopnjeGlasu::Stopnja(T_MESTOSTOPNJE mesto) {
  switch (mesto) {
    case MESTO_PREDPOSNETKI: return &predposnetki_;
    case MESTO_SINTETIZATOR: return &sintetizator_;
    case MESTO_PROZODIJA: return &prozodija_;
    case MESTO_GENERATOR: return &generator_;
    case MESTO_TDPSOLA: return &tdpsola_;
    case MESTO_GLASNOST: return &glasnost_;
    default: return nullptr;
  }
}

void ROraStopnjeGlasu::Napolni(T_STOPNJEGLASU &stopnje, bool brezPraznihPosnetkov) {
  // Starts past the text places, so the entries the front put there are left as they are.
  for (int i = MESTO_PREDPOSNETKI; i < STEVILO_MEST_VERIGE; ++i) {
    const auto m = static_cast<T_MESTOSTOPNJE>(i);
    stopnje[m] = Stopnja(m);
  }
  if (brezPraznihPosnetkov && predposnetki_.VrniSteviloPosnetkov() == 0)
    stopnje[MESTO_PREDPOSNETKI] = nullptr;
}

void ROraStopnjeGlasu::Sprosti() {
  // Runs against the pipeline order, so each stage is released before the ones that feed it.
  for (T_MESTOSTOPNJE m : {MESTO_GLASNOST, MESTO_TDPSOLA, MESTO_GENERATOR, MESTO_PROZODIJA,
                           MESTO_SINTETIZATOR, MESTO_PREDPOSNETKI})
    Stopnja(m)->Sprosti();
  hmm_ = false;
}
