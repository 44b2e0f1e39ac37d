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

size_t RGovorec::Veriga(T_DELGOVORCA (&deli)[8]) const {
  size_t n = 0;
  for (T_DELGOVORCA d : {GOVOREC_NORMALIZATOR, GOVOREC_GRAFON, GOVOREC_PREDPOSNETKI}) deli[n++] = d;
  if (hmm_) {
    deli[n++] = GOVOREC_HMM;
  } else {
    for (T_DELGOVORCA d : {GOVOREC_PROZODIJA, GOVOREC_GENERATOR, GOVOREC_TDPSOLA}) deli[n++] = d;
  }
  deli[n++] = GOVOREC_GLASNOST;
  return n;
}

T_DELGOVORCA RGovorec::DelIzida(const T_IZIDGOVORA &izid) const {
  switch (izid.del) {
    case DEL_ANALIZATOR: return GOVOREC_ANALIZATOR;
    case DEL_STOPNJA: {
      T_DELGOVORCA deli[8];
      return izid.stopnja < Veriga(deli) ? deli[izid.stopnja] : GOVOREC_ZAPISOVALNIK;
    }
    default: return GOVOREC_ZAPISOVALNIK;
  }
}

T_IZIDGOVORA RGovorec::Govori(RVirPovedi &vir, RBralnikBesedila &besedilo, ROraObvestilnikAkcij &obvestilnik,
                              bool cevovodno, const std::function<void(const T_BLOKBESEDILA &)> &poBloku) {
  // The capacities of the rings behind each stage's thread: two behind the
  // text stages, one behind the others.
  T_DELGOVORCA deli[8];
  const size_t n = Veriga(deli);
  T_STOPNJAGOVORA stopnje[8];
  for (size_t i = 0; i < n; ++i)
    stopnje[i] = {Stopnja(deli[i]), deli[i] == GOVOREC_NORMALIZATOR || deli[i] == GOVOREC_GRAFON ? 2u : 1u};
  ROraGovor govor(stopnje, n, &zapisovalnik_);
  T_IZIDGOVORA izid;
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
