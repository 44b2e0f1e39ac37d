// Text fragments of a Speak call for tests: the plain Slovenian state and
// a list that keeps its texts.
#pragma once

#include <deque>
#include <string>

#include "platform/sapi5/tipi.h"

namespace oratel_test {

// Speak Slovenian at full volume, nothing else set.
inline SPVSTATE Stanje() {
  SPVSTATE s{};
  s.eAction = SPVA_Speak;
  s.LangID = 1060;
  s.Volume = 100;
  return s;
}

// Fragments linked in the order they were added; they keep their texts.
class RFragmenti {
 public:
  SPVTEXTFRAG &Dodaj(const std::u16string &besedilo, ULONG odmik, SPVSTATE stanje = Stanje()) {
    besedila_.push_back(besedilo);
    SPVTEXTFRAG &f = fragmenti_.emplace_back();
    f.State = stanje;
    f.pTextStart = besedila_.back().c_str();
    f.ulTextLen = static_cast<ULONG>(besedilo.size());
    f.ulTextSrcOffset = odmik;
    if (fragmenti_.size() > 1) fragmenti_[fragmenti_.size() - 2].pNext = &f;
    return f;
  }
  SPVTEXTFRAG &Back() { return fragmenti_.back(); }
  const SPVTEXTFRAG *Prvi() const { return fragmenti_.empty() ? nullptr : &fragmenti_.front(); }

 private:
  std::deque<std::u16string> besedila_;
  std::deque<SPVTEXTFRAG> fragmenti_;
};

}  // namespace oratel_test
