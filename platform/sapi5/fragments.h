// The text of a Speak call as the engine's fragment list: plain text, or
// the speech markup the engine understands (voice, rate, volume, pitch,
// emph, spell, silence, bookmark, context, partofsp; other tags are passed
// over). Only the runtime's own sources and tests include this.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/sapi5/tipi.h"

namespace sapi5 {

// The fragments with everything they point to. The offsets count UTF-16
// units of the text as given, tags included.
class Fragments {
 public:
  Fragments() = default;
  Fragments(const Fragments &) = delete;
  Fragments &operator=(const Fragments &) = delete;

  // The first fragment, null when there is nothing to speak.
  const SPVTEXTFRAG *First() const { return list_.empty() ? nullptr : list_.data(); }
  const std::vector<SPVTEXTFRAG> &List() const { return list_; }
  bool Empty() const { return list_.empty(); }

 private:
  friend HRESULT MakeFragments(const char16_t *, DWORD, LANGID, Fragments *);
  // Links the list once it stops growing.
  void Link();

  std::u16string text_;
  // Decoded attribute values, entities and context names; a deque keeps
  // them where they are as it grows.
  std::deque<std::u16string> strings_;
  std::vector<SPVTEXTFRAG> list_;
};

// Whether the text is taken as markup: SPF_IS_XML, SPF_IS_NOT_XML, or
// else when its first character that is not blank is '<'.
bool IsMarkup(const char16_t *text, DWORD flags);

// Fills `out` (empty) from the text; the language is the fragments'
// LangID. SPERR_INVALID_XML for markup that cannot be read, E_INVALIDARG
// for both SPF_IS_XML and SPF_IS_NOT_XML.
HRESULT MakeFragments(const char16_t *text, DWORD flags, LANGID language, Fragments *out);

}  // namespace sapi5
