// The notifiers of one Speak call: pronunciations from the speech API's
// user and application lexicons, and the site's abort, skip, rate and
// volume requests.
#pragma once

#include "base/niti/sinhro.h"
#include "engine/interface/obvestilnikakcij.h"
#include "platform/oleaut.h"
#include "platform/sapi5/vmesniki.h"

// Answers a word's pronunciation from the user and application lexicons;
// everything else as the base. Several stage threads may ask at once.
class ROraObvestilnikSlovar : public ROraObvestilnikAkcij {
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

// The notifier around the site of one Speak call: the driver's requests
// come from polling the site. Every call on the site and the flags, the
// skip count and the factors are under the base's lock.
class ROraObvestilnikMS : public ROraObvestilnikSlovar {
 public:
  // Takes a reference on the site (which may be null).
  explicit ROraObvestilnikMS(ISpTTSEngineSite *stran);
  ~ROraObvestilnikMS() override;

  // Asks the site for its actions and takes them: abort (stays set), skip
  // with its count (cleared when not asked), rate and volume. 0.
  int32_t PreveriAkcije() override;

  bool JePrekinjeno() { return JePrekinjen(); }
  // Whether a skip waits, and its item count.
  bool JePreskok(int64_t *stevilo = nullptr);

  // Calls on the site under the lock; failures are not examined.
  void DodajDogodek(const SPEVENT &dogodek);
  ULONGLONG VrniZanimanje();
  // The bytes the site took; a failure when it refused them.
  HRESULT Pisi(const void *podatki, ULONG bajtov, ULONG *zapisano);

 protected:
  // The site hears of the skip with the count it asked for.
  void ObPreskoku(int64_t zahtevano) override;

 private:
  ISpTTSEngineSite *stran_;
};
