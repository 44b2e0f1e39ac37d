// Unit arrays to full-context labels: the phrase, word, syllable and phone
// tables of one utterance, the per-phone control values for the synthesis
// driver, and one label string per phone in the voices' training format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "hmmvoice/unit.h"

namespace oratelsi {

struct LabelPhone {
  const char *symbol;  // as the engine writes it; a leading '"' marks stress
  const char *name;    // as the voices' labels spell it
  bool vowel;
  bool stressed;
};

constexpr int kLabelPhoneCount = 63;
constexpr int32_t kPhoneSchwa = 18;
constexpr int32_t kPhoneSil = 60;
constexpr int32_t kPhoneBreathIn = 61;
constexpr int32_t kPhoneBreathOut = 62;
extern const LabelPhone kLabelPhoneTable[kLabelPhoneCount];

constexpr bool IsPausePhone(int32_t id) { return id >= kPhoneSil && id <= kPhoneBreathOut; }

// Counts leave pauses out; the first-* fields count everything opened before.
struct PhraseRow {
  int32_t words, syllables, phones;
  int32_t firstWord, firstSyllable, firstPhone;
  char type[2];
};
struct WordRow {
  int32_t syllables, phones, firstSyllable, firstPhone;
};
struct SyllableRow {
  int32_t phones, firstPhone;
  int32_t stressed;  // 0 or 1
  int32_t vowel;     // phone id, -1 for none
};
struct PhoneRow {
  int32_t id;  // -1 for a symbol that matches no row
  uint32_t start, end;
  int32_t phrase, word, syllable;  // -1 before the first of its kind
};

// Values of the "?" commands in force at a phone. Speed and volume -1 stand
// for "the global value"; pitch has its own flag because -1 semitone is a
// real shift the engine sends.
struct PhoneControl {
  float speed;
  float volume;
  float pitch;
  float gvWeight;
  uint8_t gvOn;
  uint8_t pitchSet;
};

constexpr uint32_t kLabelSlot = 300;  // bytes per label, terminator included

struct LabelBuilder {
  uint32_t phraseCount = 0, wordCount = 0, syllableCount = 0, phoneCount = 0;
  uint32_t phraseCapacity = 0, wordCapacity = 0, syllableCapacity = 0, phoneCapacity = 0;
  std::unique_ptr<PhraseRow[]> phrases;
  std::unique_ptr<WordRow[]> words;
  std::unique_ptr<SyllableRow[]> syllables;
  std::unique_ptr<PhoneRow[]> phones;
  std::unique_ptr<PhoneControl[]> controls;
  std::unique_ptr<char[]> labelBlock;  // phoneCapacity slots of kLabelSlot bytes
  std::unique_ptr<char *[]> labels;    // slot of each phone
  uint32_t labelLength = 0;            // of the label being written

  const char *Label(uint32_t phone) const { return labels[phone]; }
  const char *const *Labels() const { return labels.get(); }
};

// Null when memory runs out (after a message on stderr).
std::unique_ptr<LabelBuilder> NewLabelBuilder();

// Fills the tables from one utterance and returns its phone count. When the
// tables cannot be grown every count is 0 and so is the result.
uint32_t ParseUnits(const OratelSiUnit *units, uint32_t count, LabelBuilder &builder);

// Writes the label of every phone parsed last.
void EmitLabels(LabelBuilder &builder);

// Grows each table that is smaller than asked to exactly the size asked
// (contents are not kept). 0 on success; 1 when memory ran out, which leaves
// the builder with no tables and zero capacities.
int ReserveTables(LabelBuilder &builder, uint32_t phrases, uint32_t words, uint32_t syllables,
                  uint32_t phones);

int32_t PhoneId(const char *symbol);

// Formatted text appended to a phone's label, cut at kLabelSlot - 1 bytes.
void AppendLabelText(LabelBuilder &builder, uint32_t phone, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

void WritePhoneIdentity(LabelBuilder &builder, uint32_t phone);
void WriteSyllableField(LabelBuilder &builder, uint32_t phone);

}  // namespace oratelsi
