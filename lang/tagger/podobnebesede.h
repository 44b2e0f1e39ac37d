// Candidate spellings of a word the dictionary does not know: the forms a
// typing or writing error could have turned into it (doubled, dropped or
// swapped letters, neighbouring keys, Slovenian "lj"/"nj"/"ij" and fleeting
// "e", Albanian "ë"/"ç"/"xh"/"gj", and at higher levels every one-letter
// insertion, deletion and substitution). The tagging pass looks each one up.
//
// A list is a run of NUL-terminated strings closed by an empty string. The
// work list holds lower-case code-page-1250 text, the word itself first; the
// result holds the candidates after it in library text, spelled as the
// tokenizer spells text.
#pragma once

#include <cstddef>
#include <cstdint>

class JzSeznamPodobnihBesed {
 public:
  static constexpr int32_t VELIKOST_REZULTATA = 80000;
  static constexpr int32_t VELIKOST_SEZNAMA = 50000;
  // The step count that makes only the apostrophe candidates.
  static constexpr int32_t SAMO_OPUSCAJI = 100;

  // Both buffers come from the library heap; a buffer the heap refuses
  // stays null and every call then fails.
  JzSeznamPodobnihBesed();
  JzSeznamPodobnihBesed(const JzSeznamPodobnihBesed &) = delete;
  JzSeznamPodobnihBesed &operator=(const JzSeznamPodobnihBesed &) = delete;
  virtual ~JzSeznamPodobnihBesed();

  // Candidates of a word in library text for the language (the collection's
  // source-language index) over `koraki` steps (0 and 1 one step, 2 and more
  // two for words over 5 bytes; above 0 the extended rules run too;
  // SAMO_OPUSCAJI: each "'" replaced by a vowel). `stevilo`, when given,
  // receives the number of strings in the work list after the first step,
  // the word included. 0, or -1 when a buffer is missing (empty result).
  int32_t Generiraj(const char *oblika, int32_t jezik, int32_t koraki, int32_t *stevilo = nullptr);
  // Adds one step of candidates of a lower-case code-page-1250 word to the
  // work list. 0, or -1 when the list is full or the word is 254 bytes or
  // longer.
  int32_t TvoriRazlicice(const char *beseda, int32_t jezik, bool razsirjeno, int32_t *stevilo = nullptr);
  // Adds a candidate unless the list holds it: 0, or -1 when there is no
  // room for it.
  int32_t Dodaj(const char *kandidat);

  // The candidates of the last Generiraj; an empty list without a buffer.
  const char *Rezultat() const { return rezultat_ ? rezultat_ : ""; }
  // The work list: the word, then its candidates in code page 1250.
  const char *Seznam() const { return seznam_ ? seznam_ : ""; }

 private:
  // Starts the work list with the word (NUL-terminated, lower case).
  void ZacniSeznam(const char *beseda);
  // Writes the work list's candidates into the result in library text.
  void ZapisiRezultat();

  // Offset of an equal string in the work list, or -1 with `mesto` the free
  // slot of the index where it would go (-1 without a valid index).
  int32_t Najdi(const char *kandidat, int32_t &mesto);
  void ZgradiIndeks();

  char *rezultat_;
  int32_t kapacitetaRezultata_;
  char *seznam_;
  int32_t kapacitetaSeznama_;
  // Bytes of the work list before its closing empty string, and its strings.
  int32_t dolzinaSeznama_ = 0;
  int32_t steviloNizov_ = 0;
  // A hash index of the work list's offsets, built once the list is long
  // enough for the linear search to cost; -1 marks a free slot.
  int32_t *indeks_ = nullptr;
  bool indeksVeljaven_ = false;
};
