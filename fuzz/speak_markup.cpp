// The texts a client gives Speak, in UTF-16, as markup: a text that parses
// gives fragments whose texts lie in order inside the text as given (their
// offsets never going back and never past its end) with states in range; one
// that does not leaves no fragments.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/property.h"
#include "platform/sapi5/fragments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::u16string text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);
  text.resize(text.find(u'\0') == std::u16string::npos ? text.size() : text.find(u'\0'));
  sapi5::Fragments fragments;
  const HRESULT hr = sapi5::MakeFragments(text.c_str(), SPF_IS_XML, 0x424, &fragments);
  Check(hr == S_OK || hr == SPERR_INVALID_XML, "markup parses or is refused");
  Check(SUCCEEDED(hr) || fragments.Empty(), "refused markup leaves no fragments");
  ULONG last = 0;
  size_t count = 0;
  for (const SPVTEXTFRAG *f = fragments.First(); f; f = f->pNext, ++count) {
    Check(f->ulTextSrcOffset >= last && f->ulTextSrcOffset <= text.size(),
          "offsets in order inside the text");
    last = f->ulTextSrcOffset;
    if (f->State.eAction == SPVA_Speak || f->State.eAction == SPVA_SpellOut) {
      Check(f->ulTextLen > 0, "no empty text");
      const bool inPlace = f->ulTextSrcOffset + f->ulTextLen <= text.size() &&
                           text.compare(f->ulTextSrcOffset, f->ulTextLen, f->pTextStart, f->ulTextLen) == 0;
      Check(inPlace || (text[f->ulTextSrcOffset] == u'&' && f->ulTextLen <= 2), "texts lie in the text");
    }
    Check(f->State.RateAdj >= -10 && f->State.RateAdj <= 10, "rate in range");
    Check(f->State.Volume <= 100, "volume in range");
    Check(f->State.PitchAdj.MiddleAdj >= -10 && f->State.PitchAdj.MiddleAdj <= 10, "pitch in range");
  }
  Check(count == fragments.List().size(), "the list links every fragment");
  return 0;
}
