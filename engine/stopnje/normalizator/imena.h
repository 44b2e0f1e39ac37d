// The spoken names of the normaliser: digits, letters, currencies,
// denominators, months and the fixed words of numbers, each a dictionary
// key "lemma+MSD" (a phonetic key, phoneme symbols without '+', for the
// letters that are said as they sound); the tag templates of numbers in
// words; and the character tests the readers share. The tables are
// written from engine/sl/imena.txt (engine/sl/imena_tabele.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

// The count forms F1 to F5: nominative singular (1), genitive singular
// (after decimals), dual (2), plural nominative (3 and 4), plural genitive
// (every other count).
constexpr size_t STEVILO_OBLIK = 5;
constexpr size_t OBLIKA_RODILNIK = 1;

// The form for a count, chosen by the count mod 100 (F2 never).
size_t IndeksOblike(uint64_t stevilo);

// A name in the five count forms, each a word list (keys NUL-separated and
// ended by an empty key; null for a form that is never asked for), and
// the gender letter a count of it takes ('m', 'z' or 's').
struct T_ORAIMENA {
  const char16_t *oblike[STEVILO_OBLIK];
  char spol;
};

// "0" to "9": F1 the numeral of one digit, F2 to F5 the digit's noun.
extern const T_ORAIMENA ImenaStevk[10];

struct T_ORAIMECRKE {
  char16_t crka;  // lower case
  T_ORAIMENA imena;
};
constexpr size_t STEVILO_IMEN_CRK = 71;
// Sorted by the letter.
extern const T_ORAIMECRKE ImenaCrk[STEVILO_IMEN_CRK];
// A character without a name of its own.
extern const T_ORAIMENA ImeZnaka;

struct T_ORAVALUTA {
  const char16_t *koda;
  T_ORAIMENA imena;
};
constexpr size_t STEVILO_VALUT = 25;
// Sorted by the code.
extern const T_ORAVALUTA TabelaValut[STEVILO_VALUT];

constexpr size_t STEVILO_ENOT = 13;
// Units of measure said after a number, sorted by the symbol.
extern const T_ORAVALUTA TabelaEnot[STEVILO_ENOT];

// A key of a keyboard and its name, a phonetic key.
struct T_ORATIPKA {
  const char16_t *koda;
  const char16_t *ime;
};
constexpr size_t STEVILO_TIPK = 32;
// Sorted by the key.
extern const T_ORATIPKA TabelaTipk[STEVILO_TIPK];

struct T_ORAIMENOVALEC {
  uint64_t vrednost;
  T_ORAIMENA imena;
};
constexpr size_t STEVILO_IMENOVALCEV = 21;
// Sorted by the value.
extern const T_ORAIMENOVALEC TabelaImenovalcev[STEVILO_IMENOVALCEV];

// Months 1 to 12 in the genitive.
extern const char16_t *const ImenaMesecev[12];

// The whole part of a decimal or mixed number ("cel"), seconds and
// thousandths of a time, the noun of a run of zeros; their F2 is never
// asked for.
extern const T_ORAIMENA ImeCeline;
extern const T_ORAIMENA ImeSekunde;
extern const T_ORAIMENA ImeTisocinke;
extern const T_ORAIMENA ImeNicle;
// Word lists of one word.
extern const char16_t KLJUC_NIC[];
extern const char16_t KLJUC_PROTI[];
extern const char16_t KLJUC_KRAT[];
extern const char16_t KLJUC_ULOMLJEN[];
extern const char16_t KLJUC_RIMSKO[];
extern const char16_t KLJUC_DO[];

// ---- Tag templates of numbers in words (19 letters) -------------------------
extern const char MSD_PREDPONA[];   // the number that begins an adjective
extern const char MSD_CAS[];        // hours, minutes, seconds; decimals
extern const char MSD_REZULTAT[];   // the numbers of a score
extern const char MSD_SPLOSNO[];    // a number in generic reading
extern const char MSD_NICLE[];      // the count of more than four zeros
extern const char MSD_EKSPONENT[];  // an exponent
extern const char MSD_DAN[];        // the day of a date
extern const char MSD_MESEC[];      // the month of a date as a number
extern const char MSD_LETO[];       // the year of a date
// "Kg" g "-ib--p": a count of g (a run of characters, a money amount).
void MsdStetja(char spol, char msd[20]);
// "Kg" g "eib----mr": the numerator before a denominator of g.
void MsdStevca(char spol, char msd[20]);
// The time of day of a token whose tag has `crka3` as its third letter.
void MsdUre(char crka3, uint64_t vrednost, char msd[20]);

// The gender a year is said in: counting, "dva tisoč ena", "dva tisoč dva".
char SpolLeta(uint64_t leto);

// ---- Look-ups -----------------------------------------------------------------
// The name of a letter (case-blind); null when it has none.
const T_ORAIMENA *PoisciImeCrke(char16_t c);
// The row of one character: a punctuation class's name, a digit's or a
// letter's; true. Otherwise ImeZnaka and false.
bool PoisciImenaZnaka(char16_t c, T_ORAIMENA &vrstica);
// The currency whose code is the whole text (case-blind); null when none.
const T_ORAVALUTA *PoisciValuto(const char16_t *besedilo, size_t n);
// The first currency whose code begins the text (case-blind); null when
// none.
const T_ORAVALUTA *PoisciValutoNaZacetku(const char16_t *besedilo, size_t n);
// The unit whose symbol is the whole text (exactly); null when none.
const T_ORAVALUTA *PoisciEnoto(const char16_t *besedilo, size_t n);
// The key whose name is the whole text (exactly); null when none.
const T_ORATIPKA *PoisciTipko(const char16_t *besedilo, size_t n);
// The denominator of a value; null when it has no name.
const T_ORAIMENOVALEC *PoisciImenovalec(uint64_t vrednost);

// ---- Characters -------------------------------------------------------------------
bool JeLatinicnaCrka(char16_t c);
// Every character up to n or a 0 a Latin letter or a combining mark.
bool JeLatinicnaBeseda(const char16_t *besedilo, size_t n);
// Every character up to n or a 0 an upper-case one; true for an empty text.
bool SoVseVelike(const char16_t *besedilo, size_t n);
// "0" to "9" only: other scripts' digits are read as signs.
inline bool JeStevka(char16_t c) { return c >= u'0' && c <= u'9'; }
