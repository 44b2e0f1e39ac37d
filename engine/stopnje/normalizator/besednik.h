// The normaliser: the first stage behind the front analyser. It leaves in a
// sentence only what the grapheme-to-phoneme stage can say as ordinary
// words: numbers, dates, times, phone numbers, money amounts, scores,
// addresses, Roman numerals, abbreviations, symbols and single letters
// become spoken words, each a word element with a dictionary reading of
// its own (or the phonemes of a letter's name); punctuation stays, goes or
// is spoken by name; every sentence ends in punctuation.
//
// Which kinds of token are read out is set by the eleven reading options,
// which the caller writes before every call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/model/elementi/elementi.h"
#include "engine/stopnje/normalizator/imena.h"
#include "engine/stopnje/normalizator/slovnica.h"
#include "engine/stopnje/stopnjazbr.h"
#include "lang/interface/zapisi.h"

// The reading options in their order (their names in ImenaMoznostiBranja).
enum T_MOZNOSTBRANJA : int {
  MOZNOST_BERI_RIMSKA_STEVILA,     // Roman numerals read as numbers, else spelled
  MOZNOST_BERI_DATUME,             // dates read as dates
  MOZNOST_BERI_MESECE_POIMENSKO,   // months of dates by name, else as ordinals
  MOZNOST_BERI_URE,                // times read as times
  MOZNOST_BERI_EL_NASLOVE,         // electronic addresses read
  MOZNOST_BERI_TEL_STEVILKE,       // phone numbers read digit by digit
  MOZNOST_BERI_MONETARNE_ZAPISE,   // money amounts read as amounts
  MOZNOST_BERI_REZULTATE,          // scores read as number "proti" number
  MOZNOST_BERI_OKRAJSAVE,          // abbreviations read in full
  MOZNOST_CRKUJ_ENOZNACNE_BESEDE,  // every one-character word spelled
  MOZNOST_CRKUJ_SUMLJIVE_DELE,     // words that do not look Slovenian spelled
  STEVILO_MOZNOSTI_BRANJA
};

// "BeriRimskaStevila", "BeriDatume", ... as the profile names them.
extern const char *const ImenaMoznostiBranja[STEVILO_MOZNOSTI_BRANJA];

struct T_ORAMOZNOSTIBRANJA {
  bool zastavice[STEVILO_MOZNOSTI_BRANJA];

  bool operator[](T_MOZNOSTBRANJA m) const { return zastavice[m]; }
  bool &operator[](T_MOZNOSTBRANJA m) { return zastavice[m]; }

  // The options' own defaults: all on but the months by name and both
  // kinds of spelling.
  static T_ORAMOZNOSTIBRANJA Privzete();
  // Sets the option of that name (case-blind); false for an unknown name.
  bool Nastavi(std::string_view ime, bool vrednost);
};

class ROraStBesednik : public ROraStopnjaZbr {
 public:
  // Levels 0 to 1; the options as the stage starts (all on but the months
  // by name and the spelling of one-character words).
  ROraStBesednik();
  ~ROraStBesednik() override;

  // The elements, then a full stop after a last text element that is no
  // punctuation. The base's status when it fails, else 0.
  int32_t ObdelajPoved() override;

  // Written by the caller before every call, usually from
  // T_ORAMOZNOSTIBRANJA::Privzete() and the user's choices: the stage's
  // own start spells words that do not look Slovenian, which the options'
  // defaults do not.
  T_ORAMOZNOSTIBRANJA moznosti;

 private:
  // What a number reader found: -1 where a part is missing.
  struct T_STEVILO {
    int64_t celo = -1;
    int64_t decimalke = -1;
  };

  // What a number counts: the element right after it, when the number is
  // said in its gender and the element is a noun, a unit, a currency's code
  // or a counted symbol.
  struct T_STETO {
    Vozlisce *vozlisce = nullptr;  // null: nothing counted
    T_ORAIMENA imena{};            // the names said for it (none for a noun)
    bool ima = false;              // whether imena holds them
    char spol = 'z';
    char sklon = 'i';      // the case the noun shows
    size_t elementov = 1;  // the elements of a unit cut in parts
  };

  // ---- The stage: words and punctuation (besednik.cpp) ----------------------
  void ObdelajBesedo(ROraElBeseda &beseda) override;
  // A word that stays a word unless its tag or its letters say otherwise.
  void BeriBesedo(ROraElBeseda &beseda, char *msd);
  void ObdelajStevnik(ROraElBeseda &beseda, const char *msd);
  void ObdelajPosebno(ROraElBeseda &beseda, const char *msd);
  void ObdelajLocilo(ROraElLocilo &locilo) override;
  // Splits an accented form with white space into one word a part.
  void RazdeliNaglas(ROraElBeseda &beseda);
  // ---- Agreement (besednik.cpp) ----------------------------------------------
  // What the number before `vozlisce` counts.
  T_STETO Steto(Vozlisce *vozlisce) const;
  // The case the preposition right before the current word governs; 0 when
  // none stands there.
  char SklonPredloga() const;
  // The lower-case text of the word before the current one is `beseda`.
  bool PredJe(const char16_t *beseda) const;
  // The lower-case text of the word is `beseda`; false for none.
  static bool PredJeBeseda(const ROraElBeseda *w, const char16_t *beseda);
  // A number counting the next element in its gender and case, then the
  // element's names in the number's form; false when nothing is counted.
  bool BeriStetje(ROraElBeseda &beseda, const char *msd);
  // A range of two numbers parted by a dash ("5–10 %"), read as "do".
  bool BeriRazpon(ROraElBeseda &beseda, const char *msd);
  // The names of what is counted, in the form of the number and the case.
  void VstaviSteto(const T_STETO &steto, const T_STEVILO &stevilo, char sklon);
  // An ordinal in the gender, number and case of the noun after it.
  void UjemiVrstilni(char msd[20]) const;
  // Tokens read by their neighbours: a Roman ordinal ("XII."), a date of
  // spaced parts ("10. 10. 2010"), keys and key combinations ("Ctrl+C",
  // "F12"). True when the word was read and replaced.
  bool BeriVSoseski(ROraElBeseda &beseda);
  bool BeriRimskiVrstilni(ROraElBeseda &beseda);
  bool BeriRazmaknjenDatum(ROraElBeseda &beseda);
  bool BeriTipko(ROraElBeseda &beseda);
  bool BeriDeljenoOkrajsavo(ROraElBeseda &beseda);
  bool BeriValutoPred(ROraElBeseda &beseda);
  // The gender, number and case of a noun element into an ordinal's tag;
  // false when it is no noun.
  static bool UjemiZ(const ROraElement *element, char msd[20]);
  // Whether a score token is a time of day: after "ob", "od" or "do", or
  // by its minutes.
  bool JeCas(const ROraElBeseda &beseda);

  // Whether a word comes after the current one before the next sentence
  // start.
  bool SlediBeseda() const;
  // Removes the current word; the position moves to the element after it.
  void Zamenjaj();
  // Passes the current element on.
  void Naprej();
  bool Crkovanje() const;
  bool BranjeLocil() const;

  // ---- Inserting spoken words (branje.cpp) -----------------------------------
  // Inserts before the current element and updates the state.
  void Vstavi(ROraElement *element);
  // One word a key of the list; the text (n units) is that of the words of
  // phonetic keys. 0, or the status of the first key that fails (the rest
  // are left out).
  int32_t VstaviBesede(const char16_t *seznam, const char16_t *besedilo, size_t n,
                       const T_ORAPOLOZAJ &polozaj);
  void VstaviImeLocila(int32_t razred, uint64_t stevilo, const T_ORAPOLOZAJ &polozaj);
  void VstaviPresledek(const T_ORAPOLOZAJ &polozaj);
  // The number in words in the tag's form; a value past what the library
  // says is not inserted. 0 or the library's failure.
  int32_t VstaviStevilo(uint64_t vrednost, const char *msd, const T_ORAPOLOZAJ &polozaj);
  // The value of a part of the grammar, or its characters spelled when it
  // passed the largest number.
  void VstaviDel(const RRegElStevnikCeliP<char16_t> &del, const char *msd, const char16_t *t, uint64_t odmik);

  // ---- Spelling and reading text (branje.cpp) ----------------------------------
  void Crkuj(const char16_t *t, size_t n, bool locen, uint64_t odmik);
  void CrkujDel(const char16_t *t, size_t &p, size_t n, bool locen, uint64_t odmik);
  void PreberiBesedilo(const char16_t *t, size_t n, uint64_t odmik);
  void PreberiDel(const char16_t *t, size_t &p, size_t n, uint64_t odmik);
  // A Latin letter run: the dictionary's word, or spelled.
  void PreberiCrke(const char16_t *t, size_t n, uint64_t odmik);
  // The language guess's share of Slovenian in the text; -1 when it fails.
  static int SlovenskiDelez(const char16_t *t, size_t n);

  // ---- Numbers (branje.cpp) -----------------------------------------------------
  uint64_t PreberiStevke(const char16_t *t, size_t n, const char *msd, uint64_t odmik, uint64_t meja);
  T_STEVILO PreberiStevilo(const char16_t *t, size_t &p, size_t n, const char *msd, uint64_t odmik);
  uint64_t PreberiRimskoStevilo(const char16_t *t, size_t &p, size_t n, const char *msd, uint64_t odmik);
  void PreberiDatum(const char16_t *t, uint64_t odmik, T_REGOBSEG dan, T_REGOBSEG mesec, T_REGOBSEG leto);
  // The spoken name of a sign that matched.
  void VstaviPredznak(const RRegElSPredznakomP<char16_t> &stevilo, const char16_t *t, uint64_t odmik);
  // The digit a character stands for in the grammar's numbers; -1 for none.
  int VrednostStevke(char16_t c);

  // ---- Tokens (branje.cpp) ----------------------------------------------------------
  // Each reads the current word and replaces it.
  void ObdelajDatum(ROraElBeseda &beseda, const char *msd);
  void ObdelajCas(ROraElBeseda &beseda, const char *msd);
  void ObdelajElNaslov(ROraElBeseda &beseda, const char *msd);
  void ObdelajTelStevilko(ROraElBeseda &beseda);
  void ObdelajMonetarniZapis(ROraElBeseda &beseda);
  void ObdelajRezultat(ROraElBeseda &beseda);
  void PreberiBesedo(ROraElBeseda &beseda);
  // The characters of a phone number's match: runs of one digit.
  void PreberiTelStevilko(const char16_t *t, size_t od, size_t do_, uint64_t odmik);
  // Walks a token: one step at each start position (after a space when it
  // is not the first), white space skipped; then the word is replaced.
  template <class K>
  void BeriZeton(ROraElBeseda &beseda, K korak);

  ROraSlovnica g_;
  // The span of the element being read; what is inserted for it stays
  // inside.
  T_ORAPOLOZAJ obseg_ = BREZ_POLOZAJA;
  // The "do" a range was read with, and the case before its first number,
  // which its second number takes.
  const ROraElement *doRazpona_ = nullptr;
  char sklonRazpona_ = 0;
  // Where the last "+" ended: a key after it is in a combination.
  uint64_t konecPlusa_ = 0;
  // Work room of numbers in words, on the library heap when first needed.
  TOznakaBesede *branjaStevil_ = nullptr;
  char16_t *besedeStevil_ = nullptr;
};
