/*
 * Joins the caller's stages, the voice's stages and the writer into one chain and speaks a text
 * through it block by block. Inicializiraj and a voice come first, then Govori, which builds the
 * chain once by Veriga and runs a speaking driver over it for each block that has text. Failures
 * are told as a negative status with the part they came from; Mesto and Del turn parts into places
 * of the chain and back by a fixed offset.
 */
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

// Without a caller's normaliser the pointer goes to the member prehod_, so normalizator_ is never
// null; grafon_ may be.
RGovorec::RGovorec(ROraStopnja *grafon, const T_ORAVTICNIK *vticnik, ROraStopnja *normalizator)
    : normalizator_(normalizator ? normalizator : &prehod_), grafon_(grafon), glas_(vticnik) {}

RGovorec::~RGovorec() = default;

ROraStopnja *RGovorec::Stopnja(T_DELGOVORCA del) {
  switch (del) {
    case GOVOREC_NORMALIZATOR: return normalizator_;
    case GOVOREC_GRAFON: return grafon_;
    case GOVOREC_ZAPISOVALNIK: return &zapisovalnik_;
    case GOVOREC_ANALIZATOR: return nullptr;
    default: return glas_.Stopnja(Mesto(del));
  }
}

// Holds only for the parts from the normaliser to the gain stage: GOVOREC_TDPSOLA is 7 and gives
// place 6.
T_MESTOSTOPNJE RGovorec::Mesto(T_DELGOVORCA del) {
  return static_cast<T_MESTOSTOPNJE>(static_cast<int>(del) - GOVOREC_NORMALIZATOR);
}

int32_t RGovorec::Inicializiraj(T_DELGOVORCA *del) {
  for (T_DELGOVORCA d : {GOVOREC_NORMALIZATOR, GOVOREC_GRAFON}) {
    ROraStopnja *s = Stopnja(d);
    // A null grapheme-to-phoneme stage is reported here as a wrong argument of that part.
    int32_t status = s ? s->Inicializiraj() : NAPAKA_ARGUMENT;
    if (status < 0) {
      if (del) *del = d;
      return status;
    }
  }
  T_MESTOSTOPNJE mesto = MESTO_TDPSOLA;
  int32_t status = glas_.Inicializiraj(&mesto);
  if (status < 0) {
    if (del) *del = Del(mesto);
    return status;
  }
  status = zapisovalnik_.Inicializiraj();
  if (status < 0 && del) *del = GOVOREC_ZAPISOVALNIK;
  return status < 0 ? status : 0;
}

int32_t RGovorec::NaloziGlas(const char16_t *pot, T_DELGOVORCA *del) {
  T_MESTOSTOPNJE mesto = MESTO_PROZODIJA;
  int32_t s = glas_.NaloziDifonskiGlas(pot, &mesto);
  if (s < 0 && del) *del = Del(mesto);
  return s < 0 ? s : 0;
}

int32_t RGovorec::NaloziGlasHMM(const char16_t *pot, float hitrostGlasu) {
  // The test is written so that NaN gives 1 as well.
  return glas_.NaloziGlasHMM(pot, hitrostGlasu > 0 ? hitrostGlasu : 1.0f);
}

int32_t RGovorec::NaloziPosnetke(const char16_t *pot, RDnevnik *dnevnik) {
  return glas_.NaloziPosnetke(pot, dnevnik);
}

uint32_t RGovorec::VrniFrekvenco(uint32_t zelena) const {
  return static_cast<uint32_t>(glas_.VrniFrekvenco(zelena));
}

void RGovorec::Sprosti() {
  zapisovalnik_.Sprosti();
  glas_.Sprosti();
  if (grafon_) grafon_->Sprosti();
  normalizator_->Sprosti();
}

T_VERIGAGOVORA RGovorec::Veriga() const {
  // Mesto and Del rely on both enums running in step; a part added to only one of them before the
  // gain stage stops the build here.
  static_assert(static_cast<int>(GOVOREC_GLASNOST) - GOVOREC_NORMALIZATOR ==
                static_cast<int>(MESTO_GLASNOST));
  T_STOPNJEGLASU stopnje;
  stopnje[MESTO_NORMALIZATOR] = normalizator_;
  stopnje[MESTO_GRAFON] = grafon_;
  const_cast<ROraStopnjeGlasu &>(glas_).Napolni(stopnje, false);
  return SestaviVerigo(stopnje, glas_.JeHMM());
}

T_DELGOVORCA RGovorec::DelIzida(const T_IZIDGOVORA &izid) const {
  switch (izid.del) {
    case DEL_ANALIZATOR: return GOVOREC_ANALIZATOR;
    case DEL_STOPNJA: {
      // The chain is built anew, so the answer fits a run only while the same voice is loaded. A
      // stage that has no place in it is taken for the writer.
      const T_MESTOSTOPNJE m = Veriga().Mesto(izid.stopnja);
      return m < STEVILO_MEST_VERIGE ? Del(m) : GOVOREC_ZAPISOVALNIK;
    }
    default: return GOVOREC_ZAPISOVALNIK;
  }
}

T_IZIDGOVORA RGovorec::Govori(RVirPovedi &vir, RBralnikBesedila &besedilo, ROraObvestilnikAkcij &obvestilnik,
                              bool cevovodno, const std::function<void(const T_BLOKBESEDILA &)> &poBloku) {
  T_IZIDGOVORA izid;
  // No voice, no chain.
  if (!glas_.ImaGlas()) {
    izid.vrsta = IZID_NAPAKA;
    izid.del = DEL_KLIC;
    izid.status = NAPAKA_ARGUMENT;
    return izid;
  }
  const T_VERIGAGOVORA veriga = Veriga();
  ROraGovor govor(veriga.stopnje, veriga.stevilo, &zapisovalnik_);
  T_BLOKBESEDILA blok;
  // A read error ends this loop just as the end of the text does; the caller has to ask the
  // reader's Napaka() to tell them apart.
  while (besedilo.Naslednji(blok)) {
    // Asked before `poBloku`, so that a block that will not be spoken is not announced.
    if (obvestilnik.JePrekinjen()) {
      izid.vrsta = IZID_USTAVLJENO;
      break;
    }
    if (poBloku) poBloku(blok);
    if (blok.besedilo.empty()) continue;
    // The analyser gets only this block's text, so the writer must know where the block starts in
    // the whole text before speaking begins.
    zapisovalnik_.NastaviOdmikBesedila(blok.zacetek);
    // The thread, and with it every sentence of the block, goes before the
    // next block is read.
    std::unique_ptr<ROraNitAnalizatorOsn> nit = vir.Nit(blok.besedilo.data(), blok.besedilo.size());
    izid = govor.Govori(*nit, &obvestilnik, cevovodno);
    if (izid.vrsta != IZID_KONCANO) break;
  }
  return izid;
}
