// A speech-API lexicon for tests, made known to CoCreateInstance as the
// speech API's lexicon class while a RRegistriranSlovar lives: every
// creation hands out the one lexicon, whose entries the test writes and
// whose look-ups it reads.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sapi5/vmesniki.h"

namespace oratel_test {

class RLazniSlovar final : public ISpLexicon {
 public:
  struct T_VNOS {
    std::u16string beseda;
    LANGID jezik;
    SPPARTOFSPEECH vrsta;
    SPLEXICONTYPE slovar;
    std::u16string idji;  // phone ids
  };

  HRESULT QueryInterface(REFIID riid, void **object) override;
  ULONG AddRef() override { return ++reference_; }
  ULONG Release() override { return --reference_; }

  // The entries of the word in the language from the lexicons of the
  // flags, in the order they were added; the list's buffer grows as the
  // speech API grows it.
  HRESULT GetPronunciations(const char16_t *word, LANGID language, DWORD flags,
                            SPWORDPRONUNCIATIONLIST *list) override;
  // Into the user lexicon.
  HRESULT AddPronunciation(const char16_t *word, LANGID language, SPPARTOFSPEECH partOfSpeech,
                           PCSPPHONEID pronunciation) override;
  HRESULT RemovePronunciation(const char16_t *, LANGID, SPPARTOFSPEECH, PCSPPHONEID) override {
    return E_NOTIMPL;
  }
  HRESULT GetGeneration(DWORD *) override { return E_NOTIMPL; }
  HRESULT GetGenerationChange(DWORD, DWORD *, SPWORDLIST *) override { return E_NOTIMPL; }
  HRESULT GetWords(DWORD, DWORD *, DWORD *, SPWORDLIST *) override { return E_NOTIMPL; }

  void Dodaj(const T_VNOS &vnos);
  // The words asked for, in order.
  std::vector<std::u16string> Vprasanja() const;
  ULONG Reference() const { return reference_; }

 private:
  mutable std::mutex kljucavnica_;
  std::vector<T_VNOS> vnosi_;
  std::vector<std::u16string> vprasanja_;
  std::atomic<ULONG> reference_{1};
};

// Registers a class factory of the lexicon class for the life of the
// object.
class RRegistriranSlovar {
 public:
  RRegistriranSlovar();
  RRegistriranSlovar(const RRegistriranSlovar &) = delete;
  RRegistriranSlovar &operator=(const RRegistriranSlovar &) = delete;
  ~RRegistriranSlovar();

  bool Ok() const { return piskotek_ != 0; }
  RLazniSlovar slovar;

 private:
  class RTovarna;
  RTovarna *tovarna_;
  DWORD piskotek_ = 0;
};

}  // namespace oratel_test
