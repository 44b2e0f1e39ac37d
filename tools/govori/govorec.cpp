#include "tools/govori/govorec.h"

const char *ImeDelaGovorca(T_DELGOVORCA del) {
  switch (del) {
    case GOVOREC_ANALIZATOR: return "the front analyser";
    case GOVOREC_NORMALIZATOR: return "the normaliser";
    case GOVOREC_GRAFON: return "the grapheme-to-phoneme stage";
    case GOVOREC_PREDPOSNETKI: return "the pre-recordings stage";
    case GOVOREC_HMM: return "the HMM stage";
    case GOVOREC_PROZODIJA: return "the prosody stage";
    case GOVOREC_GENERATOR: return "the diphone generator";
    case GOVOREC_TDPSOLA: return "the TD-PSOLA stage";
    case GOVOREC_GLASNOST: return "the gain stage";
    case GOVOREC_ZAPISOVALNIK: return "the writer";
  }
  return "the speaker";
}

RGovorec::RGovorec(ROraStopnja *grafon, const T_ORAVTICNIK *vticnik, ROraStopnja *normalizator)
    : normalizator_(normalizator ? normalizator : &prehod_), grafon_(grafon), hmmStopnja_(nullptr, vticnik) {}

RGovorec::~RGovorec() = default;

ROraStopnja *RGovorec::Stopnja(T_DELGOVORCA del) {
  switch (del) {
    case GOVOREC_NORMALIZATOR: return normalizator_;
    case GOVOREC_GRAFON: return grafon_;
    case GOVOREC_PREDPOSNETKI: return &predposnetki_;
    case GOVOREC_HMM: return &hmmStopnja_;
    case GOVOREC_PROZODIJA: return prozodija_.get();
    case GOVOREC_GENERATOR: return generator_.get();
    case GOVOREC_TDPSOLA: return &tdpsola_;
    case GOVOREC_GLASNOST: return &glasnost_;
    case GOVOREC_ZAPISOVALNIK: return &zapisovalnik_;
    case GOVOREC_ANALIZATOR: break;
  }
  return nullptr;
}

int32_t RGovorec::Inicializiraj(T_DELGOVORCA *del) {
  for (T_DELGOVORCA d :
       {GOVOREC_NORMALIZATOR, GOVOREC_GRAFON, GOVOREC_TDPSOLA, GOVOREC_GLASNOST, GOVOREC_ZAPISOVALNIK}) {
    ROraStopnja *s = Stopnja(d);
    int32_t status = s ? s->Inicializiraj() : NAPAKA_ARGUMENT;
    if (status < 0) {
      if (del) *del = d;
      return status;
    }
  }
  return 0;
}

int32_t RGovorec::NaloziGlas(const char16_t *pot, T_DELGOVORCA *del) {
  if (generator_) generator_->Sprosti();
  if (prozodija_) prozodija_->Sprosti();
  prozodija_ = std::make_unique<ROraStProzodija>(pot);
  generator_ = std::make_unique<ROraStGenerator>(pot);
  for (T_DELGOVORCA d : {GOVOREC_PROZODIJA, GOVOREC_GENERATOR}) {
    int32_t s = Stopnja(d)->Inicializiraj();
    if (s < 0) {
      if (del) *del = d;
      return s;
    }
  }
  hmm_ = false;
  return 0;
}

int32_t RGovorec::NaloziGlasHMM(const char16_t *pot, float hitrostGlasu) {
  hmmStopnja_.Sprosti();
  hmmStopnja_.NastaviPot(pot);
  hmmStopnja_.NastaviHitrostGlasu(hitrostGlasu > 0 ? hitrostGlasu : 1.0f);
  int32_t s = hmmStopnja_.Inicializiraj();
  if (s >= 0) hmm_ = true;
  return s;
}

int32_t RGovorec::NaloziPosnetke(const char16_t *pot, RDnevnik *dnevnik) {
  predposnetki_.Sprosti();
  predposnetki_.NastaviPot(pot);
  predposnetki_.NastaviDnevnik(dnevnik);
  return predposnetki_.Inicializiraj();
}

uint32_t RGovorec::VrniFrekvenco(uint32_t zelena) const {
  if (hmm_) return static_cast<uint32_t>(hmmStopnja_.VrniFrekvencoVzorcenja());
  return generator_ ? static_cast<uint32_t>(generator_->VrniFrekvencoVzorcenja(zelena)) : 0;
}

void RGovorec::Sprosti() {
  for (T_DELGOVORCA d :
       {GOVOREC_ZAPISOVALNIK, GOVOREC_GLASNOST, GOVOREC_TDPSOLA, GOVOREC_GENERATOR, GOVOREC_PROZODIJA,
        GOVOREC_HMM, GOVOREC_PREDPOSNETKI, GOVOREC_GRAFON, GOVOREC_NORMALIZATOR})
    if (ROraStopnja *s = Stopnja(d)) s->Sprosti();
  hmm_ = false;
}

T_VERIGAGOVORA RGovorec::Veriga() const {
  // The parts from the normaliser to the gain stage are the chain's places
  // in their order.
  static_assert(static_cast<int>(GOVOREC_GLASNOST) - GOVOREC_NORMALIZATOR ==
                static_cast<int>(MESTO_GLASNOST));
  T_STOPNJEGLASU glas;
  for (int m = 0; m < STEVILO_MEST_VERIGE; ++m)
    glas.stopnje[m] =
        const_cast<RGovorec *>(this)->Stopnja(static_cast<T_DELGOVORCA>(GOVOREC_NORMALIZATOR + m));
  return SestaviVerigo(glas, hmm_);
}

T_DELGOVORCA RGovorec::DelIzida(const T_IZIDGOVORA &izid) const {
  switch (izid.del) {
    case DEL_ANALIZATOR: return GOVOREC_ANALIZATOR;
    case DEL_STOPNJA: {
      const T_MESTOSTOPNJE m = Veriga().Mesto(izid.stopnja);
      return m < STEVILO_MEST_VERIGE ? static_cast<T_DELGOVORCA>(GOVOREC_NORMALIZATOR + static_cast<int>(m))
                                     : GOVOREC_ZAPISOVALNIK;
    }
    default: return GOVOREC_ZAPISOVALNIK;
  }
}

T_IZIDGOVORA RGovorec::Govori(RVirPovedi &vir, RBralnikBesedila &besedilo, ROraObvestilnikAkcij &obvestilnik,
                              bool cevovodno, const std::function<void(const T_BLOKBESEDILA &)> &poBloku) {
  T_IZIDGOVORA izid;
  // No voice, no chain.
  if (!hmm_ && (!prozodija_ || !generator_)) {
    izid.vrsta = IZID_NAPAKA;
    izid.del = DEL_KLIC;
    izid.status = NAPAKA_ARGUMENT;
    return izid;
  }
  const T_VERIGAGOVORA veriga = Veriga();
  ROraGovor govor(veriga.stopnje, veriga.stevilo, &zapisovalnik_);
  T_BLOKBESEDILA blok;
  while (besedilo.Naslednji(blok)) {
    if (obvestilnik.JePrekinjen()) {
      izid.vrsta = IZID_USTAVLJENO;
      break;
    }
    if (poBloku) poBloku(blok);
    if (blok.besedilo.empty()) continue;
    zapisovalnik_.NastaviOdmikBesedila(blok.zacetek);
    // The thread, and with it every sentence of the block, goes before the
    // next block is read.
    std::unique_ptr<ROraNitAnalizatorOsn> nit = vir.Nit(blok.besedilo.data(), blok.besedilo.size());
    izid = govor.Govori(*nit, &obvestilnik, cevovodno);
    if (izid.vrsta != IZID_KONCANO) break;
  }
  return izid;
}
