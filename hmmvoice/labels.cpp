/*
 * Turns a flat list of units into one context label per phone. ParseUnits sizes the tables from a
 * first pass over the units, then fills phrase, word, syllable and phone rows that refer to each
 * other by index. EmitLabels runs after it, because a label also describes the syllable, word and
 * phrase that follow. The label text is built piece by piece in fixed slots of one block, with the
 * write position kept in the builder, so a builder handles one utterance at a time.
 */
#include "hmmvoice/labels.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "hmmvoice/numparse.h"

namespace oratelsi {

// The row number is the phone id that PhoneId returns and the phone rows store, so moving a row
// changes the ids that the pause and schwa tests work on. The first text is matched against the
// unit's symbol, the second is written into the labels.
const LabelPhone kLabelPhoneTable[kLabelPhoneCount] = {
    {"a", "a", true, false},     {"\"a", "ak", true, true},   {"\"a:", "ad", true, true},
    {"b", "b", false, false},    {"b_n", "bn", false, false}, {"b_f", "bf", false, false},
    {"ts", "ts", false, false},  {"dz", "dz", false, false},  {"tS", "tS", false, false},
    {"dZ", "dZ", false, false},  {"d", "d", false, false},    {"d_l", "dl", false, false},
    {"d_n", "dn", false, false}, {"e", "e", true, false},     {"\"e:", "ed", true, true},
    {"E", "E", true, false},     {"\"E", "Ek", true, true},   {"\"E:", "Ed", true, true},
    {"@", "pol", true, false},   {"\"@", "poln", true, true}, {"f", "f", false, false},
    {"g", "g", false, false},    {"x", "h", false, false},    {"G", "G", false, false},
    {"i", "i", true, false},     {"\"i", "ik", true, true},   {"\"i:", "id", true, true},
    {"j", "j", false, false},    {"I", "I", true, false},     {"k", "k", false, false},
    {"l", "l", false, false},    {"l'", "ll", false, false},  {"m", "m", false, false},
    {"F", "F", false, false},    {"n", "n", false, false},    {"N", "N", false, false},
    {"n'", "nn", false, false},  {"o", "o", true, false},     {"\"o:", "od", true, true},
    {"O", "O", true, false},     {"\"O", "Ok", true, true},   {"\"O:", "Od", true, true},
    {"p", "p", false, false},    {"p_n", "pn", false, false}, {"p_f", "pf", false, false},
    {"r", "r", false, false},    {"s", "s", false, false},    {"S", "S", false, false},
    {"t", "t", false, false},    {"t_l", "tl", false, false}, {"t_n", "tn", false, false},
    {"u", "u", true, false},     {"\"u", "uk", true, true},   {"\"u:", "ud", true, true},
    {"v", "v", false, false},    {"w", "w", false, false},    {"W", "W", false, false},
    {"U", "U", true, false},     {"z", "z", false, false},    {"Z", "Z", false, false},
    {"_", "sil", false, false},  {"<", "vdih", false, false}, {">", "izdih", false, false},
};

namespace {

// A command's number narrowed to float; values beyond float's range become
// its largest value rather than an undefined conversion.
float CommandValue(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) return std::numeric_limits<float>::max();
  if (v < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(v);
}

constexpr uint32_t kFirstPhrases = 10;
constexpr uint32_t kFirstWords = 1000;
constexpr uint32_t kFirstSyllables = 1000;
constexpr uint32_t kFirstPhones = 10000;

// The counts go to zero with the tables, so the row lookups below give their empty rows instead of
// reading a freed table.
void FreeTables(LabelBuilder &b) {
  b.phrases.reset();
  b.words.reset();
  b.syllables.reset();
  b.phones.reset();
  b.controls.reset();
  b.labelBlock.reset();
  b.labels.reset();
  b.phraseCapacity = b.wordCapacity = b.syllableCapacity = b.phoneCapacity = 0;
  b.phraseCount = b.wordCount = b.syllableCount = b.phoneCount = 0;
}

template <typename T>
bool Replace(std::unique_ptr<T[]> &table, uint32_t count) {
  // Frees the old array before asking for the new one, so both are not held at once. The old rows
  // are lost, and the new ones start out zeroed.
  table.reset();
  table.reset(new (std::nothrow) T[count]());
  return table != nullptr;
}

// Rows, controls, label pointers and label text share the phone number as index, so they are
// replaced together. Label pointers taken earlier die with the old block.
bool ReplacePhoneTables(LabelBuilder &b, uint32_t count) {
  if (!Replace(b.phones, count) || !Replace(b.controls, count) || !Replace(b.labels, count)) {
    return false;
  }
  b.labelBlock.reset();
  b.labelBlock.reset(new (std::nothrow) char[static_cast<size_t>(count) * kLabelSlot]);
  if (b.labelBlock == nullptr) return false;
  for (uint32_t i = 0; i < count; ++i) {
    // The pointers only mark slots inside the block, which owns the memory.
    b.labels[i] = b.labelBlock.get() + static_cast<size_t>(i) * kLabelSlot;
    b.labels[i][0] = '\0';
  }
  return true;
}

bool StartsWith(const char *s, const char *prefix) {
  return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// Neither kind of unit opens anything: "=<" and the like mark breath and
// pause positions the engine keeps for itself.
bool IgnoredMarker(const char *s) {
  // Matches exactly two characters: "|_" does, "|" and "|_a" do not. The tests run from left to
  // right, so no read passes the terminator.
  return s[0] != '\0' && s[1] != '\0' && s[2] == '\0' && (s[1] == '<' || s[1] == '>' || s[1] == '_');
}

const char *SymbolOf(const OratelSiUnit &u) { return u.symbol != nullptr ? u.symbol : ""; }

// Rows outside the tables (input that breaks the unit contract) read as
// empty ones, so a bad array gives odd labels, never a stray read.
const SyllableRow &SyllableAt(const LabelBuilder &b, int32_t i) {
  // Static, because the caller receives a reference that has to outlive this call.
  static const SyllableRow kNone = {0, 0, 0, -1};
  return i >= 0 && static_cast<uint32_t>(i) < b.syllableCount ? b.syllables[i] : kNone;
}
const WordRow &WordAt(const LabelBuilder &b, int32_t i) {
  static const WordRow kNone = {0, 0, 0, 0};
  return i >= 0 && static_cast<uint32_t>(i) < b.wordCount ? b.words[i] : kNone;
}
const PhraseRow &PhraseAt(const LabelBuilder &b, int32_t i) {
  static const PhraseRow kNone = {0, 0, 0, 0, 0, 0, {'x', 'x'}};
  return i >= 0 && static_cast<uint32_t>(i) < b.phraseCount ? b.phrases[i] : kNone;
}

const char *PhoneName(const LabelBuilder &b, int64_t j) {
  // The signed 64-bit index lets callers ask for neighbours beyond both ends: for phone 0, j - 2
  // is -2 and gives "xx" instead of wrapping.
  if (j < 0 || j >= b.phoneCount) return "xx";
  int32_t id = b.phones[j].id;
  return id >= 0 && id < kLabelPhoneCount ? kLabelPhoneTable[id].name : "xx";
}

bool Stressed(const LabelBuilder &b, int64_t s) {
  return s >= 0 && s < b.syllableCount && b.syllables[s].stressed != 0;
}

// Label times are 100 ns steps of the unit times; the value wraps like the
// unsigned word it is written from.
int32_t LabelTime(uint32_t t) {
  double x = static_cast<double>(t) * 10000000.0;
  // The largest product, about 4.3e16, fits 64 bits, so only the step to 32 bits wraps: t = 430
  // gives 4300000000 and ends as 5032704.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(x)));
}

}  // namespace

std::unique_ptr<LabelBuilder> NewLabelBuilder() {
  std::unique_ptr<LabelBuilder> b(new (std::nothrow) LabelBuilder());
  if (b == nullptr) {
    std::fputs("Out of memory.\n", stderr);
    return nullptr;
  }
  if (!Replace(b->phrases, kFirstPhrases) || !Replace(b->words, kFirstWords) ||
      !Replace(b->syllables, kFirstSyllables) || !ReplacePhoneTables(*b, kFirstPhones)) {
    FreeTables(*b);
    std::fputs("Out of memory.", stderr);
    return nullptr;
  }
  // Capacities are recorded only once every table exists, since ReserveTables takes them as proof
  // that the memory is there.
  b->phraseCapacity = kFirstPhrases;
  b->wordCapacity = kFirstWords;
  b->syllableCapacity = kFirstSyllables;
  b->phoneCapacity = kFirstPhones;
  return b;
}

// Replaces only the tables that are too small and never shrinks one. A replaced table loses its
// rows, so this has to run before filling starts. Returns 0 on success; on failure it frees all
// the tables and returns 1.
int ReserveTables(LabelBuilder &b, uint32_t phrases, uint32_t words, uint32_t syllables, uint32_t phones) {
  bool ok = true;
  if (ok && phrases > b.phraseCapacity) {
    ok = Replace(b.phrases, phrases);
    if (ok) b.phraseCapacity = phrases;
  }
  if (ok && words > b.wordCapacity) {
    ok = Replace(b.words, words);
    if (ok) b.wordCapacity = words;
  }
  if (ok && syllables > b.syllableCapacity) {
    ok = Replace(b.syllables, syllables);
    if (ok) b.syllableCapacity = syllables;
  }
  if (ok && phones > b.phoneCapacity) {
    ok = ReplacePhoneTables(b, phones);
    if (ok) b.phoneCapacity = phones;
  }
  // Freed tables have capacity 0, so the next call allocates them afresh.
  if (!ok) {
    FreeTables(b);
    std::fputs("Out of memory.", stderr);
    return 1;
  }
  return 0;
}

// Finds the exact symbol, so case and the leading quote of stressed vowels count. An unknown
// symbol gives -1, and ParseUnits still makes a phone row for it, which is named "xx" in the
// labels.
int32_t PhoneId(const char *symbol) {
  if (symbol == nullptr || symbol[0] == '\0') return -1;
  for (int32_t i = 0; i < kLabelPhoneCount; ++i) {
    if (std::strcmp(symbol, kLabelPhoneTable[i].symbol) == 0) return i;
  }
  return -1;
}

// Works in two passes: the first bounds the table sizes, the second fills the rows. Returns the
// number of phones, which is 0 for an empty list and also when the tables cannot be allocated.
uint32_t ParseUnits(const OratelSiUnit *units, uint32_t count, LabelBuilder &b) {
  if (units == nullptr) count = 0;
  uint32_t phraseBound = 0, wordBound = 0, syllableBound = 0, phoneBound = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // Counts by first character alone, so marks that the second pass ignores are included. The
    // bounds can be too high but never too low, which is why the second pass writes rows without
    // checking capacity.
    switch (SymbolOf(units[i])[0]) {
      case '(': ++phraseBound; break;
      case '=': ++wordBound; break;
      case '|': ++syllableBound; break;
      case '?': break;
      default: ++phoneBound; break;  // "." too: a bound, not a count
    }
  }
  b.phraseCount = b.wordCount = b.syllableCount = b.phoneCount = 0;
  if (ReserveTables(b, phraseBound, wordBound, syllableBound, phoneBound) != 0) return 0;

  // Index of the latest row of each kind, -1 before the first. Phones met before any phrase, word
  // or syllable mark store that -1, and the label writers treat it as a missing row.
  int32_t phrase = -1, word = -1, syllable = -1, phone = -1;
  int32_t phoneCounter = 0, syllableCounter = 0;
  // Command values stay in force until the next command of their kind and are copied into the
  // control row of each phone that follows. A pitch of -1 is itself a possible setting, so
  // pitchSet records whether a command gave it.
  float speed = -1.0f, volume = -1.0f, pitch = -1.0f, gvWeight = 1.0f;
  bool gvOn = true, pitchSet = false;

  for (uint32_t i = 0; i < count; ++i) {
    const char *s = SymbolOf(units[i]);
    const size_t len = std::strlen(s);
    switch (s[0]) {
      case '(': {
        PhraseRow &r = b.phrases[++phrase];
        // The last three numbers are the indexes of the word, syllable and phone still to come: a
        // phrase opened after two words has 2 as its first word.
        r = PhraseRow{0, 0, 0, word + 1, syllableCounter, phoneCounter, {'x', 'x'}};
        // The phrase type is taken from characters 5 and 6: "(abcdXY" gives X and Y. Shorter
        // symbols keep the 'x' set above.
        if (len > 5) r.type[0] = s[5];
        if (len > 6) r.type[1] = s[6];
        break;
      }
      case '=': {
        if (IgnoredMarker(s)) break;
        ++word;
        if (phrase >= 0) ++b.phrases[phrase].words;
        b.words[word] = WordRow{0, 0, syllableCounter, phoneCounter};
        break;
      }
      case '|': {
        // A mark at the end of the list or right before a "_" unit opens no syllable. The pause
        // thus keeps the index of the syllable before it, which EmitLabels relies on. Testing for
        // the last unit first keeps the look at i + 1 inside the array.
        if (IgnoredMarker(s) || i + 1 == count || SymbolOf(units[i + 1])[0] == '_') break;
        ++syllable;
        ++syllableCounter;
        if (phrase >= 0) ++b.phrases[phrase].syllables;
        if (word >= 0) ++b.words[word].syllables;
        b.syllables[syllable] = SyllableRow{0, phoneCounter, 0, -1};
        break;
      }
      case '?': {
        // The character after the command name is a separator of any kind.
        if (StartsWith(s, "?r")) {
          // The number starts after the separator: "?r=1.5" is read from index 3, while "?r" and
          // "?r=" leave the speed as it was.
          if (len > 3) speed = CommandValue(ParseNumber(s + 3));
        } else if (StartsWith(s, "?v")) {
          if (len > 3) volume = CommandValue(ParseNumber(s + 3));
        } else if (StartsWith(s, "?pa")) {
          if (len > 4) {
            pitch = CommandValue(ParseNumber(s + 4));
            pitchSet = true;
          }
        } else if (StartsWith(s, "?gv")) {
          if (len > 4) {
            // A sign is a switch, not part of a number: "?gv=-" turns the flag off, "?gv=+" turns
            // it on, and "?gv=0.5" sets the weight and leaves the flag alone.
            if (s[4] == '-') {
              gvOn = false;
            } else if (s[4] == '+') {
              gvOn = true;
            } else {
              gvWeight = CommandValue(ParseNumber(s + 4));
            }
          }
        }
        break;
      }
      case '.': break;
      default: {
        ++phone;
        ++phoneCounter;
        const int32_t id = PhoneId(s);
        // A pause gets a phone row but does not add to the phone counts of its phrase, word and
        // syllable. phoneCounter does include it, since first-phone fields are row numbers.
        if (!IsPausePhone(id)) {
          if (phrase >= 0) ++b.phrases[phrase].phones;
          if (word >= 0) ++b.words[word].phones;
          if (syllable >= 0) {
            SyllableRow &syl = b.syllables[syllable];
            ++syl.phones;
            if (id >= 0) {
              if (kLabelPhoneTable[id].stressed) syl.stressed = 1;
              // The last vowel of the syllable wins, except that kPhoneSchwa, once stored, is not
              // replaced.
              if (kLabelPhoneTable[id].vowel && syl.vowel != kPhoneSchwa) syl.vowel = id;
            }
          }
        }
        b.phones[phone] = PhoneRow{
            id,      static_cast<uint32_t>(units[i].start), static_cast<uint32_t>(units[i].end), phrase, word,
            syllable};
        b.controls[phone] = PhoneControl{speed, volume, pitch, gvWeight, uint8_t(gvOn), uint8_t(pitchSet)};
        break;
      }
    }
  }
  // Rows become visible to the lookups only here; an index still at -1 gives a count of 0.
  b.phraseCount = static_cast<uint32_t>(phrase + 1);
  b.wordCount = static_cast<uint32_t>(word + 1);
  b.syllableCount = static_cast<uint32_t>(syllable + 1);
  b.phoneCount = static_cast<uint32_t>(phone + 1);
  return b.phoneCount;
}

// Appends to the slot of the given phone at labelLength, which belongs to whichever label is being
// written. The caller has to reset it to 0 before starting another phone.
void AppendLabelText(LabelBuilder &b, uint32_t phone, const char *format, ...) {
  if (b.labelLength >= kLabelSlot - 1) return;
  char *at = b.labels[phone] + b.labelLength;
  const size_t room = kLabelSlot - b.labelLength;
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(at, room, format, args);
  va_end(args);
  if (n < 0) {
    *at = '\0';
    return;
  }
  // vsnprintf returns the length the full text would need. With 10 bytes of room, a 15-character
  // piece stores 9 and the terminator but returns 15, so the length is held to the slot's last
  // byte and later pieces are dropped.
  const uint32_t grown = b.labelLength + static_cast<uint32_t>(n);
  b.labelLength = grown < kLabelSlot - 1 ? grown : kLabelSlot - 1;
}

void WritePhoneIdentity(LabelBuilder &b, uint32_t j) {
  const PhoneRow &r = b.phones[j];
  int32_t fromStart = 0, fromEnd = 0;
  if (!IsPausePhone(r.id)) {
    const SyllableRow &s = SyllableAt(b, r.syllable);
    // Positions count from 1 at both ends: in a syllable of 3 phones starting at row 4, phone 5
    // gets 2 from the start and 2 from the end. Pauses keep 0 and 0.
    fromStart = static_cast<int32_t>(j) - s.firstPhone + 1;
    fromEnd = s.phones - fromStart + 1;
  }
  const int64_t jj = j;
  AppendLabelText(b, j, "%s^%s-%s+%s=%s@%u_%u", PhoneName(b, jj - 2), PhoneName(b, jj - 1), PhoneName(b, jj),
                  PhoneName(b, jj + 1), PhoneName(b, jj + 2), static_cast<unsigned>(fromStart),
                  static_cast<unsigned>(fromEnd));
}

void WriteSyllableField(LabelBuilder &b, uint32_t j) {
  const PhoneRow &r = b.phones[j];
  if (IsPausePhone(r.id)) {
    // The same separators as the spoken form below, with each value unknown, so both kinds of
    // label have one layout.
    AppendLabelText(b, j, "/B:xx-xx-xx@xx-xx&xx-xx#xx-xx$xx-xx!xx-xx;xx-xx|xx");
    return;
  }
  const int32_t s = r.syllable;
  const SyllableRow &syl = SyllableAt(b, s);
  const WordRow &w = WordAt(b, r.word);
  const PhraseRow &p = PhraseAt(b, r.phrase);

  int32_t before = 0, after = 0;
  // Counts stressed syllables of the same phrase on either side, leaving out the current one: with
  // syllables 0 to 4, stress on 0, 2 and 3, and s = 2, before is 1 and after is 1.
  for (int64_t k = p.firstSyllable; k < s; ++k) before += Stressed(b, k);
  for (int64_t k = int64_t(s) + 1; k < int64_t(p.firstSyllable) + p.syllables; ++k) {
    after += Stressed(b, k);
  }
  int32_t back = 0, forward = 0;
  // Unlike the counts above, the distances to the nearest stressed syllables cross phrase borders.
  // With s = 5 and the nearest earlier stress on 3, back is 2; 0 means there is none.
  for (int64_t k = int64_t(s) - 1; k >= 0; --k) {
    if (Stressed(b, k)) {
      back = static_cast<int32_t>(s - k);
      break;
    }
  }
  for (int64_t k = int64_t(s) + 1; k < b.syllableCount; ++k) {
    if (Stressed(b, k)) {
      forward = static_cast<int32_t>(k - s);
      break;
    }
  }
  const char *vowel =
      syl.vowel >= 0 && syl.vowel < kLabelPhoneCount ? kLabelPhoneTable[syl.vowel].name : "xx";
  const int32_t inWord = s - w.firstSyllable;
  const int32_t inPhrase = s - p.firstSyllable;
  // Positions are given from both ends: the third syllable of a four-syllable word has inWord 2
  // and is written as 3-2. The literal zeros hold the places of fields that have no computed
  // value.
  AppendLabelText(b, j, "/B:%d-%d-%d@%d-%d&%d-%d#%d-%d$%d-%d!%d-%d;%d-%d|%s", syl.stressed, 0, syl.phones,
                  inWord + 1, w.syllables - inWord, inPhrase + 1, p.syllables - inPhrase, before, after, 0, 0,
                  back, forward, 0, 0, vowel);
}

void EmitLabels(LabelBuilder &b) {
  for (uint32_t j = 0; j < b.phoneCount; ++j) {
    const PhoneRow &r = b.phones[j];
    const bool pause = IsPausePhone(r.id);
    const int32_t s = r.syllable, w = r.word, p = r.phrase;
    b.labels[j][0] = '\0';
    // Each label starts from an empty slot; a length left over from the previous phone would shift
    // or cut this one.
    b.labelLength = 0;

    AppendLabelText(b, j, "%10d %10d ", LabelTime(r.start), LabelTime(r.end));
    WritePhoneIdentity(b, j);

    // A pause lies after its stored syllable, so that syllable is the previous one; a spoken phone
    // lies inside it and needs the one before. With s = 3 a pause describes syllable 3, a spoken
    // phone syllable 2.
    const int32_t prev = pause ? s : s - 1;
    if (prev >= 0 && static_cast<uint32_t>(prev) < b.syllableCount) {
      AppendLabelText(b, j, "/A:%d_%d_%d", b.syllables[prev].stressed, 0, b.syllables[prev].phones);
    } else {
      AppendLabelText(b, j, "/A:%d_%d_%d", 0, 0, 0);
    }

    WriteSyllableField(b, j);

    // The sign test comes first because -1 cast to unsigned plus 1 is 0, which would pass the
    // range test. Phones before the first syllable therefore get zeros here. The word and phrase
    // tests below follow the same pattern.
    if (s >= 0 && static_cast<uint32_t>(s) + 1 < b.syllableCount) {
      const SyllableRow &next = b.syllables[s + 1];
      AppendLabelText(b, j, "/C:%d+%d+%d", next.stressed, 0, next.phones);
    } else {
      AppendLabelText(b, j, "/C:%d+%d+%d", 0, 0, 0);
    }

    AppendLabelText(b, j, "/D:xx_%d", w >= 1 ? WordAt(b, w - 1).syllables : 0);

    const PhraseRow &phrase = PhraseAt(b, p);
    if (pause) {
      AppendLabelText(b, j, "/E:xx+xx@xx+xx&xx+xx#xx+xx");
    } else {
      // Position of the word within its phrase: with a first word of 2, 4 words and w = 3, this is
      // 1 and the label shows 2+3, second from the start and third from the end.
      const int32_t inPhrase = w - phrase.firstWord;
      AppendLabelText(b, j, "/E:xx+%d@%d+%d&%d+%d#%d+%d", WordAt(b, w).syllables, inPhrase + 1,
                      phrase.words - inPhrase, 0, 0, 0, 0);
    }

    if (w >= 0 && static_cast<uint32_t>(w) + 1 < b.wordCount) {
      AppendLabelText(b, j, "/F:%d_%d", 0, b.words[w + 1].syllables);
    } else {
      AppendLabelText(b, j, "/F:%d_%d", 0, 0);
    }

    if (p >= 1) {
      const PhraseRow &before = PhraseAt(b, p - 1);
      AppendLabelText(b, j, "/G:%d_%d", before.syllables, before.words);
    } else {
      AppendLabelText(b, j, "/G:%d_%d", 0, 0);
    }

    if (pause) {
      AppendLabelText(b, j, "/H:xx=xx^xx=xx|xx");
    } else {
      // The phrase's place is written from both ends of the utterance: phrase 0 of 3 gives 1 and
      // 3.
      AppendLabelText(b, j, "/H:%d=%d^%d=%d|%c%c", phrase.syllables, phrase.words, p + 1,
                      static_cast<int32_t>(b.phraseCount) - p, phrase.type[0], phrase.type[1]);
    }

    if (p >= 0 && static_cast<uint32_t>(p) + 1 < b.phraseCount) {
      const PhraseRow &next = b.phrases[p + 1];
      AppendLabelText(b, j, "/I:%d=%d", next.syllables, next.words);
    } else {
      AppendLabelText(b, j, "/I:%d=%d", 0, 0);
    }

    // Totals of the whole utterance, the same in each of its labels.
    AppendLabelText(b, j, "/J:%d+%d-%d", static_cast<int32_t>(b.syllableCount),
                    static_cast<int32_t>(b.wordCount), static_cast<int32_t>(b.phraseCount));
  }
}

}  // namespace oratelsi
