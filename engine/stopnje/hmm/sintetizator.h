// The HMM synthesis stage: for an HMM voice it takes the place of prosody,
// diphone selection and TD-PSOLA. It writes a sentence's phonemes with
// syllable and word bounds and inline rate, pitch, sentence-type and
// global-variance commands as units of the plug-in, has the plug-in speak
// the whole sentence, and cuts the samples back into one sound element per
// phoneme at the spans the plug-in wrote into the units.
#pragma once

#include "base/nizi/niz.h"
#include "engine/interface/vticnik.h"
#include "engine/stopnje/stopnja.h"

// The HMM voice file in the data folder when no path is given.
constexpr char16_t IME_HMM_GLASU[] = u"Oratel.lrt";
// The rate of a voice that does not tell its own, Hz.
constexpr int32_t PRIVZETA_FREKVENCA_HMM = 48000;

class ROraStSintetizator : public ROraStopnja {
 public:
  // The voice file (null: Oratel.lrt in the data folder); the binding of the
  // plug-in (null: the process's).
  explicit ROraStSintetizator(const char16_t *pot = nullptr, const T_ORAVTICNIK *vticnik = nullptr);
  // Releases a context that Sprosti did not.
  ~ROraStSintetizator() override;

  // Loads the voice through the plug-in: ORA_E_NI_VTICNIKA without a bound
  // plug-in, ORA_E_VTICNIK_GLAS when the voice does not load or gives no
  // version. A voice loaded before is released first.
  int32_t Inicializiraj() override;
  // Releases the voice and the unit block.
  int32_t Sprosti() override;
  // Speaks the sentence and leaves it at level 5: ORA_E_NI_VTICNIKA when no
  // voice is loaded, ORA_E_SINTEZA when the plug-in gives no samples or
  // spans outside them, ORA_E_PREKINJENO when stopped.
  int32_t ObdelajPoved() override;

  void NastaviPot(const char16_t *pot) { pot_.Nastavi(pot); }
  const RNizU &VrniPot() const { return pot_; }
  // The voice's own speed factor (the token's "Hitrost" / 100).
  void NastaviHitrostGlasu(float faktor) { hitrostGlasu_ = faktor; }
  float VrniHitrostGlasu() const { return hitrostGlasu_; }

  // The voice's sampling frequency; 48000 when it gives none.
  int32_t VrniFrekvencoVzorcenja() const { return frekvenca_; }
  // Sends the rate (times the voice's speed) as the plug-in's global speed.
  void NastaviHitrost(float faktor);
  // Sends the pitch factor as the plug-in's global pitch shift in the
  // semitone measure of the "?pa" command.
  void NastaviVisino(float faktor);
  // The rate and pitch factor last sent.
  float VrniHitrost() const { return hitrost_; }
  float VrniVisino() const { return visina_; }
  // The voice's version text; null while no voice is loaded.
  const char *VrniRazlicico() const { return razlicica_; }

  // The unit block: units written for the last sentence and room.
  const OratelSiUnit *VrniEnote() const { return enote_; }
  size_t VrniSteviloEnot() const { return steviloEnot_; }
  size_t VrniZmogljivost() const { return zmogljivost_; }

  // The shortest sentences (at most this many phonemes) are spoken no faster
  // than this.
  static const float NAJVECJA_HITROST_KRATKIH;

 protected:
  // P phonemes, W words, M the fewest phonemes of a word.
  void ZapisiEnote(size_t fonemov, size_t besed, size_t najmanjFonemov);
  // Appends one unit formatted in the C locale (at most 12 characters).
  void DodajEnoto(const char *format, ...);
  // Walks the sentence and gives every phoneme its samples.
  int32_t RazdeliVzorce(const OratelSiResult &rezultat);

 private:
  bool JeVticnik() const;
  void Prerazporedi(size_t zmogljivost);
  void PosljiMoznost(const char *ime, double vrednost);
  void DodajHitrost(float faktor);
  void DodajTon(float osnova, float razpon);
  size_t VzorcevVMs(double ms) const;

  RNizU pot_;
  float hitrostGlasu_ = 1.0f;
  const T_ORAVTICNIK *vticnik_;
  OratelSiContext *kontekst_ = nullptr;
  HMODULE modulKonteksta_ = nullptr;  // the library the context came from
  // One block: the units, then room for their texts.
  void *blok_ = nullptr;
  OratelSiUnit *enote_ = nullptr;
  char *besedila_ = nullptr;
  size_t steviloEnot_ = 0;
  size_t zmogljivost_ = 0;
  // The unit of every phoneme of the sentence, in order.
  RDinTabela<size_t> enoteFonemov_;
  float hitrost_ = 1.0f;
  float visina_ = 1.0f;
  const char *razlicica_ = nullptr;  // the plug-in's
  int32_t frekvenca_ = PRIVZETA_FREKVENCA_HMM;
  // The units carry commands whose values the plug-in keeps for later
  // calls: its global options are sent again after the sentence.
  bool ponoviMoznosti_ = false;
};
