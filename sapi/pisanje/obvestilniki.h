// The notifiers of one Speak call: pronunciations from the speech API's
// user and application lexicons, and the site's abort, skip, rate and
// volume requests.
#pragma once

#include "base/niti/sinhro.h"
#include "engine/stopnje/obvestilnik.h"
#include "platform/oleaut.h"
#include "sapi/sapi5/vmesniki.h"

// Answers a word's pronunciation from the user and application lexicons;
// everything else as the base. Several stage threads may ask at once.
class ROraObvestilnikSlovar : public ROraObvestilnik {
 public:
  // Creates the lexicon object; without one every word gets the base's
  // answer.
  ROraObvestilnikSlovar();
  ROraObvestilnikSlovar(const ROraObvestilnikSlovar &) = delete;
  ROraObvestilnikSlovar &operator=(const ROraObvestilnikSlovar &) = delete;
  ~ROraObvestilnikSlovar() override;

  // Longest word looked up, in UTF-16 units.
  static constexpr size_t NAJDALJSA_BESEDA = 128;

  // The first pronunciation; with a tag that names a part of speech, the
  // first of that part of speech, else the first entry that names none.
  // 0, ORA_E_POMNILNIK or the base's answer.
  int32_t VrniIzgovarjavo(RNizF &fonemi, const char16_t *beseda, size_t dolzina,
                          const char msd[DOLZINA_MSD]) override;

  bool ImaSlovar() const { return slovar_ != nullptr; }

 private:
  RNevarenOdsek kljucavnicaSlovarja_;
  ISpLexicon *slovar_ = nullptr;
  // Reused by every look-up; the lexicon grows the list's buffer.
  SPWORDPRONUNCIATIONLIST izgovarjave_ = {};
  BSTR beseda_ = nullptr;
};

// The notifier around the site of one Speak call. Every call on the site
// and the flags, the skip count and the factors are under its lock.
class ROraObvestilnikMS : public ROraObvestilnikSlovar {
 public:
  // Takes a reference on the site (which may be null).
  explicit ROraObvestilnikMS(ISpTTSEngineSite *stran);
  ~ROraObvestilnikMS() override;

  // Asks the site for its actions and takes them: abort (stays set), skip
  // with its count (cleared when not asked), rate and volume. 0.
  int32_t PreveriAkcije();

  float VrniHitrost() override;
  float VrniGlasnost() override;
  // Set once before the stage threads start; read without the lock.
  int32_t VrniFrekvencoVzorcenja() override { return frekvenca_; }
  void NastaviFrekvencoVzorcenja(int32_t hz) { frekvenca_ = hz; }

  bool JePrekinjeno();
  // Whether a skip waits, and its item count.
  bool JePreskok(int64_t *stevilo = nullptr);
  // Reports the waiting skip's requested count to the site and clears it.
  void DokoncajPreskok();

  // Calls on the site under the lock; failures are not examined.
  void DodajDogodek(const SPEVENT &dogodek);
  ULONGLONG VrniZanimanje();
  // The bytes the site took; a failure when it refused them.
  HRESULT Pisi(const void *podatki, ULONG bajtov, ULONG *zapisano);

 private:
  RNevarenOdsek kljucavnica_;
  ISpTTSEngineSite *stran_;
  float hitrost_ = 1.0f;
  float glasnost_ = 1.0f;
  int32_t frekvenca_ = 16000;
  bool prekinjeno_ = false;
  bool preskok_ = false;
  int64_t steviloPreskoka_ = 0;
};
