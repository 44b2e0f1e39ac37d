// The front analyser of the speech-API engine: the text fragments of a
// Speak call, with their markup state, become the analyser's input.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/interface/analizator.h"
#include "platform/sapi5/tipi.h"

class ROraAnalizatorMS : public ROraAnalizator {
 public:
  // Units of the fragments' trace that go to the crash-report trace: enough
  // to tell the markup apart, little of the spoken text.
  static constexpr size_t NAJVEC_SLEDI = 256;
  // Most units of the caller's text between fragments that one call stands
  // in for with spaces; past them a gap keeps one space, so that an offset
  // far past the text cannot make the analysed text huge.
  static constexpr uint64_t NAJVEC_VRZELI = uint64_t{1} << 24;

  // Replaces the whole input by that of the fragment list (null: none):
  // markup elements where a value of the state changes, a text element at
  // the source offset of every text that is spoken or spelled, bookmarks,
  // pauses, given pronunciations, and a forced cut over each stretch of a
  // known <context>. The analysed text holds every text at its offset with
  // spaces between; it is also the text that the sentences carry. A
  // fragment that starts before the previous one ends is placed right
  // behind it, so texts never overlap and spans never go back. 0.
  int32_t RazcleniFragmente(DWORD zastavice, const SPVTEXTFRAG *fragment, ROraObvestilnik *obvestilnik);
};
