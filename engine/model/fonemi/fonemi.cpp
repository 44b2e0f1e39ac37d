/*
 * Translates between phoneme codes and two notations, the engine's own symbols and SAPI names, and
 * maps codes to visemes and base phonemes. Parsing and name lookup both scan a table from the top
 * and take the first row that fits, so the order of rows is part of the behaviour. One set of
 * templates serves 8-bit and UTF-16 text, and the public functions only choose the character type.
 * The tables are constant; the one thing created at run time is the locale used to recognise
 * blanks.
 */
#include "engine/model/fonemi/fonemi.h"

#include <clocale>

#include "base/jedro/zagon.h"
#include "platform/ctype16.h"

// A longer symbol must stand before any shorter one it begins with. "b_n" gives 5 only because its
// row precedes "b"; the other way round it would give 4 and leave "_n" behind. "?" is listed
// twice: reading it gives 128, while code 140 is still written as "?".
const T_FONEMIME TabelaFonemov[STEVILO_SIMBOLOV] = {
    {128, "?"},   {61, "_"},   {62, "<"},    {63, ">"},    {129, "|"},  {3, "\"a:"}, {2, "\"a"},  {1, "a"},
    {5, "b_n"},   {6, "b_f"},  {4, "b"},     {8, "dz"},    {10, "dZ"},  {12, "d_l"}, {13, "d_n"}, {11, "d"},
    {15, "\"e:"}, {14, "e"},   {18, "\"E:"}, {17, "\"E"},  {16, "E"},   {20, "\"@"}, {19, "@"},   {21, "f"},
    {22, "g"},    {23, "x"},   {24, "G"},    {27, "\"i:"}, {26, "\"i"}, {25, "i"},   {29, "I"},   {28, "j"},
    {30, "k"},    {32, "l'"},  {31, "l"},    {34, "F"},    {33, "m"},   {36, "N"},   {37, "n'"},  {35, "n"},
    {39, "\"o:"}, {38, "o"},   {42, "\"O:"}, {41, "\"O"},  {40, "O"},   {44, "p_n"}, {45, "p_f"}, {43, "p"},
    {46, "r"},    {47, "s"},   {48, "S"},    {7, "ts"},    {9, "tS"},   {50, "t_l"}, {51, "t_n"}, {49, "t"},
    {54, "\"u:"}, {53, "\"u"}, {52, "u"},    {56, "w"},    {57, "W"},   {58, "U"},   {55, "v"},   {59, "z"},
    {60, "Z"},    {135, "$"},  {136, "+"},   {137, "="},   {139, "*"},  {140, "?"},
};

// Several codes have more than one spelling. All rows are open to reading, but the first row of a
// code is the name used for writing: 42 becomes "AO S1 lng" and 8 becomes "DZ". "D + ZH" has to
// precede "D + Z" and "D", which are its beginnings.
const T_FONEMIME TabelaFonemovSAPI[STEVILO_IMEN_SAPI] = {
    {61, "_s"},        {62, "_,"},       {63, "_."},       {129, "."},    {42, "AO S1 lng"},
    {42, "AO lng S1"}, {41, "AO S1"},    {40, "AO"},       {20, "AX S1"}, {19, "AX"},
    {3, "A S1 lng"},   {3, "A lng S1"},  {2, "A S1"},      {1, "A"},      {6, "BH"},
    {5, "BIM"},        {4, "B"},         {9, "CH"},        {12, "DH"},    {13, "DIM"},
    {8, "DZ"},         {10, "D + ZH"},   {8, "D + Z"},     {11, "D"},     {18, "EH S1 lng"},
    {18, "EH lng S1"}, {17, "EH S1"},    {16, "EH"},       {14, "E"},     {15, "E S1 lng"},
    {15, "E lng S1"},  {21, "F"},        {24, "GH"},       {22, "G"},     {29, "IH"},
    {27, "I S1 lng"},  {27, "I lng S1"}, {26, "I S1"},     {25, "I"},     {10, "JH"},
    {28, "J"},         {30, "K"},        {32, "LJ"},       {31, "L"},     {34, "MF"},
    {33, "M"},         {36, "NG"},       {37, "NJ"},       {35, "N"},     {39, "O S1 lng"},
    {39, "O lng S1"},  {38, "O"},        {45, "PF"},       {45, "P + F"}, {44, "P ejc"},
    {43, "P"},         {46, "RR"},       {48, "SH"},       {47, "S"},     {50, "TH"},
    {7, "TS"},         {9, "T + SH"},    {7, "T + S"},     {51, "T ejc"}, {49, "T"},
    {58, "UH"},        {54, "U S1 lng"}, {54, "U lng S1"}, {53, "U S1"},  {52, "U"},
    {55, "V"},         {57, "WH"},       {56, "W"},        {23, "X"},     {60, "ZH"},
    {59, "Z"},
};

// Indexed directly by phoneme code, as is TabelaVizemov, so a new code needs its entry at the same
// position in both.
const char *const RazrediFonemov[NAJVECJI_FONEM + 1] = {
    "----", "Vn--", "Vc--", "Va--", "Cnzz", "Cnzz", "Cnzz", "Cnnl", "Cnzl", "Cnnl", "Cnzl", "Cnzz", "Cnzz",
    "Cnzz", "Vn--", "Va--", "Vn--", "Vc--", "Va--", "Vn--", "Vc--", "Cnnp", "Cnzz", "Cnnp", "Cnzp", "Vn--",
    "Vc--", "Va--", "Czzd", "Vn--", "Cnnz", "Czzt", "Czzt", "Czzn", "Czzn", "Czzn", "Czzn", "Czzn", "Vn--",
    "Va--", "Vn--", "Vc--", "Va--", "Cnnz", "Cnnz", "Cnnz", "Czzv", "Cnnp", "Cnnp", "Cnnz", "Cnnz", "Cnnz",
    "Vn--", "Vc--", "Va--", "Czzp", "Czzd", "Cznd", "Vn--", "Cnzp", "Cnzp", "L---", "L---", "L---",
};

const uint8_t TabelaVizemov[NAJVECJI_FONEM + 1] = {
    0,  1,  1,  2,  21, 21, 21, 15, 15, 16, 16, 19, 19, 19, 4,  4,  11, 11, 11, 5, 5, 18,
    20, 12, 12, 6,  6,  6,  6,  6,  20, 14, 14, 21, 21, 19, 19, 19, 8,  8,  3,  3, 3, 21,
    21, 21, 13, 15, 16, 19, 19, 19, 7,  7,  7,  18, 18, 7,  7,  15, 16, 0,  5,  5,
};

namespace {
// White space of the engine's Slovenian locale (code page 1250 for 8-bit
// text; UTF-16 is classified the same in every locale).
bool JePresledekSl(char c) {
  // Created on the first call and kept for the life of the program. The cast to unsigned char
  // matters for letters above 127, which would otherwise be negative where char is signed.
  static const _locale_t sl = _create_locale(LC_ALL, "Slovenian_Slovenia.1250");
  return isspace8_l(static_cast<unsigned char>(c), sl);
}
bool JePresledekSl(char16_t c) { return iswspace16(c); }
bool JePresledekC(char c) { return isspace8_l(static_cast<unsigned char>(c), VrniLocaleC()); }
bool JePresledekC(char16_t c) { return iswspace16(c); }

// Length of the symbol when the text (of at most n characters) begins with
// it, else 0.
template <class Z>
size_t Predpona(const Z *besedilo, size_t n, const char *simbol) {
  // The limit is tested before the character is read, so text without a terminator is not overrun.
  size_t i = 0;
  for (; simbol[i]; ++i)
    if (i >= n || besedilo[i] != static_cast<Z>(static_cast<unsigned char>(simbol[i]))) return 0;
  return i;
}

// The first symbol the text (of at most n characters) begins with;
// *dolzina gets its length, 0 when no row matches.
template <class Z>
T_ORAFONEM BeriSimbol(const Z *besedilo, size_t n, size_t *dolzina) {
  for (const auto &v : TabelaFonemov) {
    size_t d = Predpona(besedilo, n, v.ime);
    if (d) {
      *dolzina = d;
      return v.koda;
    }
  }
  *dolzina = 0;
  return FONEM_NEZNAN;
}

template <class Z>
T_ORAFONEM Preberi(const Z *besedilo, const Z **konec) {
  // Leading blanks are skipped first, so *konec counts from the symbol itself. A null konec is
  // allowed.
  const Z *p = besedilo;
  while (*p && JePresledekSl(*p)) ++p;
  // A symbol never holds a 0, so the terminator ends every comparison.
  size_t d;
  T_ORAFONEM koda = BeriSimbol(p, SIZE_MAX, &d);
  // An unknown character is stepped over, so a caller that loops on *konec always advances. At the
  // terminator the pointer stays put, which is how such a loop can tell the end.
  if (d == 0 && *p) d = 1;
  if (konec) *konec = p + d;
  return koda;
}

// Returns -1 when everything up to n or the first 0 is valid. Otherwise the index is where the
// faulty piece begins, blanks before it included: "a  #" gives 1 and not 3.
template <class Z>
ptrdiff_t PoisciNeveljaven(const Z *besedilo, size_t n) {
  size_t i = 0;
  for (;;) {
    size_t zacetek = i;
    while (i < n && besedilo[i] && JePresledekSl(besedilo[i])) ++i;
    if (i >= n || !besedilo[i]) return -1;
    size_t d;
    T_ORAFONEM koda = BeriSimbol(besedilo + i, n - i, &d);
    // A symbol that is in the table but carries FONEM_NEZNAN counts as invalid too.
    if (d == 0 || koda == FONEM_NEZNAN) return static_cast<ptrdiff_t>(zacetek);
    i += d;
  }
}

template <class Z>
T_ORAFONEM PreberiSAPI(const Z *besedilo, const Z **konec) {
  const Z *p = besedilo;
  while (*p && JePresledekC(*p)) ++p;
  for (const auto &v : TabelaFonemovSAPI) {
    const char *ime = v.ime;
    const Z *t = p;
    // Text and name advance together. Where the name has a space, another blank such as a tab is
    // also accepted.
    while (*ime) {
      Z z = static_cast<Z>(static_cast<unsigned char>(*ime));
      if (*t == z) {
        ++ime;
        ++t;
      } else if (*t && JePresledekC(*t) && JePresledekC(*ime)) {
        while (*t && JePresledekC(*t)) ++t;
        ++ime;
      } else {
        break;
      }
    }
    // Reaching the end of the name is enough; what follows in the text is not examined, and *konec
    // points right behind the match.
    if (!*ime) {
      if (konec) *konec = t;
      return v.koda;
    }
  }
  const Z *t = p;
  // Unlike Preberi, an unknown name is skipped up to the next blank, not by one character: after
  // "QQ A" fails, the next call reads "A".
  if (*t) ++t;
  while (*t && !JePresledekC(*t)) ++t;
  if (konec) *konec = t;
  return FONEM_NEZNAN;
}
}  // namespace

// Returns null for a code that is not in the table, so callers must check before using the name.
const char *VrniImeFonema(T_ORAFONEM koda) {
  for (const auto &v : TabelaFonemov)
    if (v.koda == koda) return v.ime;
  return nullptr;
}

T_ORAFONEM PreberiFonem(const char *besedilo, const char **konec) { return Preberi(besedilo, konec); }
T_ORAFONEM PreberiFonem(const char16_t *besedilo, const char16_t **konec) { return Preberi(besedilo, konec); }
// Only the beginning of the text is judged: "a#" passes because it starts with "a".
// PoisciNeveljavenFonem checks a whole string.
bool JeFonem(const char *besedilo) { return Preberi<char>(besedilo, nullptr) != FONEM_NEZNAN; }
bool JeFonem(const char16_t *besedilo) { return Preberi<char16_t>(besedilo, nullptr) != FONEM_NEZNAN; }
ptrdiff_t PoisciNeveljavenFonem(const char *besedilo, size_t n) { return PoisciNeveljaven(besedilo, n); }
ptrdiff_t PoisciNeveljavenFonem(const char16_t *besedilo, size_t n) { return PoisciNeveljaven(besedilo, n); }

const char *VrniImeFonemaSAPI(T_ORAFONEM koda) {
  for (const auto &v : TabelaFonemovSAPI)
    if (v.koda == koda) return v.ime;
  return nullptr;
}
T_ORAFONEM PreberiFonemSAPI(const char *besedilo, const char **konec) { return PreberiSAPI(besedilo, konec); }
T_ORAFONEM PreberiFonemSAPI(const char16_t *besedilo, const char16_t **konec) {
  return PreberiSAPI(besedilo, konec);
}

// Replaces the contents of izhod with name and code pairs, the code as at least four hexadecimal
// digits. The first pair is "_s 003d ", since 61 is 3d.
void IzpisiTabeloFonemovSAPI(RNizU &izhod) {
  izhod.Pocisti();
  for (const auto &v : TabelaFonemovSAPI)
    izhod.DodajFormatirano(u"%hs %04I64x ", VrniLocaleC(), v.ime, static_cast<int64_t>(v.koda));
}

// The range check keeps codes such as 128 or 135, which have symbols but no row in the viseme
// table, from indexing past its end; they give 0.
int VrniVizemFonema(T_ORAFONEM koda) { return koda >= 0 && koda <= NAJVECJI_FONEM ? TabelaVizemov[koda] : 0; }

// Folds variants onto one code: the stressed and long forms 2 and 3 become 1, and 56 to 58 join
// 52. Codes not listed stand for themselves, and no result is itself a case, so a second call
// changes nothing.
T_ORAFONEM VrniOsnovniFonem(T_ORAFONEM koda) {
  switch (koda) {
    case 2:
    case 3: return 1;
    case 5:
    case 6: return 4;
    case 8: return 7;
    case 10: return 9;
    case 12:
    case 13: return 11;
    case 15: return 14;
    case 17:
    case 18: return 16;
    case 20: return 19;
    case 24: return 23;
    case 26:
    case 27: return 25;
    case 29: return 28;
    case 32: return 31;
    case 34: return 33;
    case 36:
    case 37: return 35;
    case 39: return 38;
    case 41:
    case 42: return 40;
    case 44:
    case 45: return 43;
    case 50:
    case 51: return 49;
    case 53:
    case 54:
    case 56:
    case 57:
    case 58: return 52;
    case 62:
    case 63: return 61;
    default: return koda;
  }
}

RNizF::RNizF(T_ORAFONEM koda, size_t n) {
  // Asking for FONEM_KONEC or for zero repeats leaves the string empty.
  if (koda == FONEM_KONEC || n == 0) return;
  // Room first, then the codes, and the length last, the same order in which Normaliziraj fills
  // its buffer.
  T_ORAFONEM *p = Pripravi(n);
  for (size_t i = 0; i < n; ++i) p[i] = koda;
  NastaviDolzino(n);
}
