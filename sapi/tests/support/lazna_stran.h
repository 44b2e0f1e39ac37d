// A speech-API site for tests: answers actions, skips, rate and volume as
// scripted, can refuse samples, and records events (with copies of their
// strings) and audio in the order they came.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sapi5/vmesniki.h"

namespace oratel_test {

class RLaznaStran final : public ISpTTSEngineSite {
 public:
  // One call of AddEvents (one event each) or of Write.
  struct T_ZAPIS {
    bool zvok = false;
    SPEVENT dogodek{};
    std::u16string niz;  // a string parameter, copied during the call
    ULONG bajtov = 0;    // of audio
  };

  HRESULT QueryInterface(REFIID riid, void **object) override;
  ULONG AddRef() override { return ++reference_; }
  ULONG Release() override { return --reference_; }

  HRESULT AddEvents(const SPEVENT *events, ULONG count) override;
  HRESULT GetEventInterest(ULONGLONG *interest) override;
  DWORD GetActions() override;
  HRESULT Write(const void *data, ULONG bytes, ULONG *written) override;
  HRESULT GetRate(LONG *rate) override;
  HRESULT GetVolume(uint16_t *volume) override;
  HRESULT GetSkipInfo(SPVSKIPTYPE *type, LONG *items) override;
  HRESULT CompleteSkip(LONG skipped) override;

  // The script. Actions stay asked for as the speech API keeps them: a skip
  // until CompleteSkip, rate and volume until they are read, an abort for
  // good. `poPisanju` runs after every accepted Write.
  ULONGLONG zanimanje = 0;
  DWORD akcije = 0;
  LONG preskok = 0;
  LONG hitrost = 0;
  uint16_t glasnost = 100;
  HRESULT zavrniPisanje = S_OK;  // a failure refuses every Write
  bool hraniZvok = true;
  std::function<void(RLaznaStran &)> poPisanju;

  // What came.
  std::vector<T_ZAPIS> zapisi;
  std::vector<int16_t> zvok;
  std::vector<LONG> dokoncaniPreskoki;
  size_t klicevAkcij = 0;

  ULONG Reference() const { return reference_; }
  // The events alone, in order; and those of one kind.
  std::vector<SPEVENT> Dogodki() const;
  std::vector<SPEVENT> Dogodki(SPEVENTENUM vrsta) const;

  // Guards the script and the records when stage threads read the rate.
  std::mutex kljucavnica;

 private:
  std::atomic<ULONG> reference_{1};
};

}  // namespace oratel_test
