#include "lang/interface/zlogi.h"

#include <clocale>
#include <cstring>
#include <vector>

#include "base/jedro/status.h"
#include "base/nizi/pretvorbe.h"
#include "lang/codec/sgml.h"
#include "lang/common/status.h"
#include "platform/codepage.h"
#include "platform/ctype16.h"

namespace {

constexpr size_t NAJDALJSA_BESEDA = 255;

// Letter classes: consonants 1-20 in alphabetical order, vowels 21-25, a
// syllabic r 26; 0 for a letter without a class.
constexpr uint8_t SAMOGLASNIK = 21;
constexpr uint8_t RAZRED_R = 14;
// A boundary of a cluster with several holds its rank with this flag until
// the levels are marked; a byte has eight levels, the ranks past them none.
constexpr uint8_t RANGIRANA = 0x40;
constexpr unsigned NAJVISJI_RANG = 8;

// The class of a letter of the syllable alphabet, where '^' and '~' are
// č, '[' and '{' š, '@' and '`' ž, 'R' an accented r and 'L' ł.
uint8_t RazredCrke(uint8_t c) {
  switch (c) {
    case '^':
    case '~': return 3;
    case '[':
    case '{': return 16;
    case '@':
    case '`': return 20;
    default: break;
  }
  if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c - 'A' + 'a');
  static constexpr uint8_t kRazredi[26] = {21, 1,  2,  4, 22, 5,  6,  7,  23, 8, 9, 10, 11,
                                           12, 24, 13, 0, 14, 15, 17, 25, 18, 0, 0, 0,  19};
  return c >= 'a' && c <= 'z' ? kRazredi[c - 'a'] : 0;
}

bool JeSoglasnik(uint8_t r) { return r >= 1 && r <= 20; }

// Prefix rules, tried from the start of a word and again after each match,
// and whole-word rules, tried once at the start when no prefix rule matched.
// '|' is a boundary after the letter before it, '*' any letter.
constexpr const char *kPredpone[] = {
    "e|najst|",     "e|na|in|",     "e|na|**",    "dvaj|set|",     "dva|",          "dve|",
    "tri|",         "{ti|ri|",      "pet|",       "{est|",         "se|dem|",       "o|sem|",
    "de|vet|",      "de|set|",      "najst|",     "sto|",          "ti|so~|",       "mi|li|jo|nov|",
    "mi|li|jo|ne|", "mi|li|jo|na|", "mi|li|jon|", "mi|li|jar|da|", "mi|li|jar|di|", "mi|li|jar|de|",
    "mi|li|jard|",  "in|"};
constexpr const char *kCeleBesede[] = {
    "an|ti|z", "bre|zam*", "brez|***",     "med|m",   "med|n",   "med|r",    "nad|n",    "nad|re",
    "nad|s",   "nad|{",    "naj|a*******", "naj|e|f", "naj|e|k", "naj|e|l",  "naj|e|n",  "naj|i*****",
    "naj|o",   "naj|u",    "ne|z",         "pod|l",   "pod|n",   "pred|alp", "pred|ant", "pre|s",
    "pre|v",   "raz|b",    "raz|ku",       "raz|mno", "raz|re",  "raz|v"};

// Kinds of adjacent consonants (rows the first, columns the second, in the
// order b c č d f g h j k l m n p r s š t v z ž). The low two bits code the
// weight of the boundary before the pair, bits 2-3 the one between: code 1
// adds 2, code 2 adds 1, codes 0 and 3 nothing.
constexpr uint8_t kPari[20][20] = {
    {4, 4, 4, 6, 4, 4, 4, 6, 4, 9, 4, 9, 4, 9, 4, 6, 6, 6, 4, 4},
    {4, 4, 4, 4, 4, 4, 9, 4, 6, 9, 6, 6, 4, 4, 4, 4, 4, 1, 4, 4},
    {6, 4, 4, 4, 4, 4, 4, 9, 6, 1, 6, 6, 4, 6, 4, 4, 4, 6, 4, 4},
    {6, 4, 4, 4, 4, 4, 4, 9, 4, 9, 6, 9, 4, 9, 4, 4, 4, 6, 4, 4},
    {4, 4, 4, 4, 4, 4, 4, 9, 4, 1, 4, 9, 4, 9, 4, 4, 6, 4, 4, 4},
    {4, 4, 4, 6, 4, 4, 4, 6, 4, 1, 6, 6, 4, 1, 4, 4, 4, 9, 4, 4},
    {4, 4, 6, 4, 4, 4, 4, 4, 4, 9, 6, 9, 4, 1, 4, 4, 9, 1, 4, 4},
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {4, 6, 4, 6, 4, 4, 4, 9, 4, 1, 6, 6, 4, 1, 6, 6, 6, 9, 4, 4},
    {4, 4, 4, 4, 4, 4, 4, 9, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {4, 4, 4, 4, 4, 4, 4, 6, 4, 9, 4, 6, 4, 9, 4, 4, 4, 4, 4, 4},
    {4, 4, 4, 4, 4, 4, 4, 9, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {4, 6, 6, 4, 4, 4, 4, 9, 6, 1, 4, 9, 4, 9, 6, 6, 4, 4, 4, 4},
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {4, 9, 4, 4, 9, 4, 4, 9, 9, 9, 9, 9, 9, 9, 4, 4, 9, 1, 4, 4},
    {6, 9, 9, 4, 4, 4, 4, 9, 9, 9, 9, 9, 6, 1, 4, 4, 6, 1, 4, 4},
    {4, 4, 4, 4, 4, 4, 4, 9, 6, 9, 9, 6, 4, 9, 4, 4, 4, 9, 4, 4},
    {4, 6, 4, 4, 4, 4, 4, 9, 6, 9, 6, 6, 6, 9, 6, 6, 6, 4, 6, 6},
    {6, 4, 4, 6, 4, 6, 4, 6, 6, 6, 9, 6, 4, 6, 4, 4, 4, 6, 4, 4},
    {9, 4, 4, 4, 4, 9, 4, 1, 6, 1, 6, 6, 4, 9, 4, 4, 4, 9, 4, 4},
};

constexpr uint8_t Utez(uint8_t koda) { return koda == 1 ? 2 : koda == 2 ? 1 : 0; }

// The library's Slovenian locale for character types and case.
_locale_t SlovenskaLokalizacija() {
  static const _locale_t l = _create_locale(LC_ALL, "Slovenian_Slovenia");
  return l;
}

bool JeKombinirajoci(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// A character of the text folded for the division: white space, punctuation
// and digits to a space, letters to lower case and to the few letters the
// rules know; `naslednji` is the unit after it (0 at the end).
char16_t VrniCrkoZlogov(char16_t c, char16_t naslednji, _locale_t locale) {
  if (iswspace16(c) || iswpunct16(c) || iswdigit16(c)) return u' ';
  c = ZloziZnak(c, locale);
  if (c == 0) return u'?';
  if (c <= u'p') return c;
  switch (c) {
    case u'q':
    case u'x': return u'k';
    case u'u': return naslednji == 0x032F ? u'v' : u'u';
    case u'w': return u'v';
    case u'y': return u'j';
    case 0x00DF: return u's';    // ß
    case 0x00E7: return u'c';    // ç
    case 0x00F1: return u'n';    // ñ
    case 0x0107: return 0x010D;  // ć to č
    case 0x0111: return 0x017E;  // đ to ž
    case 0x015F: return 0x0161;  // ş to š
    case 0x0259: return u'e';    // ə
    default: return c;
  }
}

// The byte of the syllable alphabet for a folded character; -1 for none.
int PretvoriVAbecedoZlogov(char16_t c) {
  if (c < 0x80) return c;
  struct Obseg {
    char16_t od, doo;
    char crka;
  };
  static constexpr Obseg kObsegi[] = {
      {0x00C0, 0x00C5, 'A'}, {0x00C8, 0x00CB, 'E'}, {0x00CC, 0x00CF, 'I'},  {0x00D2, 0x00D6, 'O'},
      {0x00D8, 0x00D8, 'O'}, {0x00D9, 0x00DC, 'U'}, {0x00E0, 0x00E5, 'a'},  {0x00E8, 0x00EB, 'e'},
      {0x00EC, 0x00EF, 'i'}, {0x00F2, 0x00F6, 'o'}, {0x00F8, 0x00F8, 'o'},  {0x00F9, 0x00FC, 'u'},
      {0x0100, 0x0100, 'A'}, {0x0101, 0x0101, 'a'}, {0x0102, 0x0102, 'A'},  {0x0103, 0x0103, 'a'},
      {0x0104, 0x0104, 'A'}, {0x0105, 0x0105, 'a'}, {0x0106, 0x0106, ']'},  {0x0107, 0x0107, '}'},
      {0x010C, 0x010C, '^'}, {0x010D, 0x010D, '~'}, {0x0110, 0x0110, '\\'}, {0x0111, 0x0111, '|'},
      {0x0112, 0x0112, 'E'}, {0x0113, 0x0113, 'e'}, {0x0114, 0x0114, 'E'},  {0x0115, 0x0115, 'e'},
      {0x0116, 0x0116, 'E'}, {0x0117, 0x0117, 'e'}, {0x0118, 0x0118, 'E'},  {0x0119, 0x0119, 'e'},
      {0x011A, 0x011A, 'E'}, {0x011B, 0x011B, 'e'}, {0x0128, 0x0128, 'I'},  {0x0129, 0x0129, 'i'},
      {0x012A, 0x012A, 'I'}, {0x012B, 0x012B, 'i'}, {0x012E, 0x012E, 'I'},  {0x012F, 0x012F, 'i'},
      {0x0130, 0x0130, 'I'}, {0x0141, 0x0141, 'L'}, {0x0142, 0x0142, 'l'},  {0x014C, 0x014C, 'O'},
      {0x014D, 0x014D, 'o'}, {0x014E, 0x014E, 'O'}, {0x014F, 0x014F, 'o'},  {0x0150, 0x0150, 'O'},
      {0x0151, 0x0151, 'o'}, {0x0154, 0x0159, 'R'}, {0x015A, 0x015A, 'S'},  {0x015B, 0x015B, 's'},
      {0x0160, 0x0160, '['}, {0x0161, 0x0161, '{'}, {0x0168, 0x0168, 'U'},  {0x0169, 0x0169, 'u'},
      {0x016A, 0x016A, 'U'}, {0x016B, 0x016B, 'u'}, {0x016C, 0x016C, 'U'},  {0x016D, 0x016D, 'u'},
      {0x016E, 0x016E, 'U'}, {0x016F, 0x016F, 'u'}, {0x0170, 0x0170, 'U'},  {0x0171, 0x0171, 'u'},
      {0x0172, 0x0172, 'U'}, {0x0173, 0x0173, 'u'}, {0x0179, 0x0179, 'Z'},  {0x017A, 0x017A, 'z'},
      {0x017D, 0x017D, '@'}, {0x017E, 0x017E, '`'}, {0x018F, 0x018F, 'E'},  {0x01EA, 0x01EA, 'O'},
      {0x01EB, 0x01EB, 'o'}, {0x0200, 0x0200, 'A'}, {0x0201, 0x0201, 'a'},  {0x0203, 0x0203, 'a'},
      {0x020C, 0x020C, 'O'}, {0x020D, 0x020D, 'o'}, {0x0212, 0x0212, 'R'},  {0x0213, 0x0213, 'R'},
      {0x0214, 0x0214, 'U'}, {0x0215, 0x0215, 'u'}, {0x0216, 0x0216, 'U'},  {0x0217, 0x0217, 'u'},
      {0x0259, 0x0259, 'e'}, {0x028D, 0x028D, 'v'}, {0x1E21, 0x1E21, 'g'},  {0x1E3F, 0x1E3F, 'm'},
      {0x1EB8, 0x1EB9, 'e'}, {0x1ECC, 0x1ECD, 'o'},
  };
  for (const Obseg &o : kObsegi)
    if (c >= o.od && c <= o.doo) return static_cast<unsigned char>(o.crka);
  return -1;
}

// Applies a rule at `mesto` when all its letters fit and match: the values
// of its boundaries are set to 1 and `mesto` moves past it. The position
// after the rule's last boundary goes to `zacetek`.
bool UporabiPravilo(const char *pravilo, const uint8_t *razredi, size_t n, size_t &mesto, uint8_t *vrednosti,
                    size_t &zacetek) {
  size_t k = 0;
  for (const char *p = pravilo; *p; ++p) {
    if (*p == '|') continue;
    if (mesto + k >= n) return false;
    if (*p != '*' && RazredCrke(static_cast<uint8_t>(*p)) != razredi[mesto + k]) return false;
    ++k;
  }
  k = 0;
  for (const char *p = pravilo; *p; ++p) {
    if (*p == '|') {
      vrednosti[mesto + k - 1] = 1;
      zacetek = mesto + k;
    } else {
      ++k;
    }
  }
  mesto += k;
  return true;
}

// Divides one word of syllable-alphabet letters; `vrednosti` (zeroed) gets
// the values after each letter.
int32_t RazdeliBesedoNaZloge(const uint8_t *crke, size_t n, uint8_t *vrednosti) {
  if (n > NAJDALJSA_BESEDA) return NAPAKA_TJT_ZNAKZLOGA;
  uint8_t razredi[NAJDALJSA_BESEDA];
  for (size_t i = 0; i < n; ++i) {
    razredi[i] = RazredCrke(crke[i]);
    if (!razredi[i]) return NAPAKA_TJT_ZNAKZLOGA;
  }

  size_t mesto = 0, zacetek = 0;
  bool predpona = false;
  for (bool najdeno = true; najdeno;) {
    najdeno = false;
    for (const char *p : kPredpone)
      if (UporabiPravilo(p, razredi, n, mesto, vrednosti, zacetek)) {
        najdeno = predpona = true;
        break;
      }
  }
  if (!predpona) {
    mesto = 0;
    for (const char *p : kCeleBesede)
      if (UporabiPravilo(p, razredi, n, mesto, vrednosti, zacetek)) break;
  }

  // Nuclei: the vowels, and an r between consonants or the word's ends.
  size_t jedra[NAJDALJSA_BESEDA], m = 0;
  for (size_t i = zacetek; i < n; ++i) {
    bool jedro = razredi[i] >= SAMOGLASNIK;
    if (razredi[i] == RAZRED_R) {
      bool levo = i == 0 || JeSoglasnik(razredi[i - 1]);
      bool desno = i + 1 == n || JeSoglasnik(razredi[i + 1]);
      jedro = levo && desno;
    }
    if (jedro) {
      jedra[m++] = i;
      vrednosti[i] = 1;
    }
  }
  if (m) vrednosti[jedra[m - 1]] = 9;

  for (size_t j = 0; j + 1 < m; ++j) {
    size_t prvo = jedra[j], drugo = jedra[j + 1], soglasnikov = drugo - prvo - 1;
    if (soglasnikov < 2) continue;
    vrednosti[prvo] = 0;
    // Weights of the boundaries after positions prvo .. drugo - 2.
    unsigned utezi[NAJDALJSA_BESEDA] = {};
    for (size_t p = prvo + 1; p + 1 < drugo; ++p) {
      uint8_t vrsta = kPari[razredi[p] - 1][razredi[p + 1] - 1];
      utezi[p - 1 - prvo] += Utez(vrsta & 3);
      utezi[p - prvo] += Utez((vrsta >> 2) & 3);
    }
    size_t kandidatov = soglasnikov, ostalih = 0;
    for (size_t i = 0; i < kandidatov; ++i) {
      if (utezi[i] <= soglasnikov - 2) utezi[i] = 0;
      if (utezi[i]) ++ostalih;
    }
    // Ranks by weight, the leftmost first among equals; the one boundary
    // of a cluster stays unranked.
    for (unsigned rang = 1;; ++rang) {
      size_t najboljsi = kandidatov;
      for (size_t i = 0; i < kandidatov; ++i)
        if (utezi[i] && (najboljsi == kandidatov || utezi[i] > utezi[najboljsi])) najboljsi = i;
      if (najboljsi == kandidatov) break;
      vrednosti[prvo + najboljsi] = ostalih == 1            ? 1
                                    : rang <= NAJVISJI_RANG ? static_cast<uint8_t>(RANGIRANA | rang)
                                                            : 0;
      utezi[najboljsi] = 0;
    }
  }
  // No boundary after the last nucleus: the word's end, the end of a rule
  // whose rest has none ("sto|l", "in|k") part no syllable off.
  size_t konec = 0;
  if (m) {
    konec = jedra[m - 1];
  } else {
    for (size_t i = zacetek; i-- > 0;)
      if (razredi[i] >= SAMOGLASNIK) {
        konec = i;
        break;
      }
  }
  for (size_t i = konec; i < n; ++i) vrednosti[i] = 0;
  return 0;
}

// Divides folded text word by word and marks the levels; the result is the
// highest value M or a failure.
int32_t RazdeliNaZloge(const uint8_t *crke, size_t n, uint8_t *vrednosti, int &najvisja) {
  std::memset(vrednosti, 0, n);
  for (size_t i = 0; i < n;) {
    if (crke[i] == ' ') {
      ++i;
      continue;
    }
    size_t j = i;
    for (; j < n && crke[j] != ' '; ++j)
      if (crke[j] < 0x40 || crke[j] == 0x5F || crke[j] > 0x7E) return NAPAKA_TJT_ZNAKZLOGA;
    int32_t s = RazdeliBesedoNaZloge(crke + i, j - i, vrednosti + i);
    if (s < 0) return s;
    i = j;
  }
  // The one boundary of its cluster stands on every level: all the bits up
  // to M. A ranked one stands on the level of its rank alone, bit rank - 1,
  // so that bit 0 marks one boundary in each cluster (the rank 3 as the
  // value 3, or two ranks apart as lone ones, would part "la|st|nost").
  najvisja = 0;
  for (size_t i = 0; i < n; ++i) {
    const int rang = vrednosti[i] & RANGIRANA ? vrednosti[i] & ~RANGIRANA : vrednosti[i] ? 1 : 0;
    if (rang > najvisja) najvisja = rang;
  }
  const uint8_t vse = static_cast<uint8_t>((1u << najvisja) - 1);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t v = vrednosti[i];
    if (v) vrednosti[i] = v & RANGIRANA ? static_cast<uint8_t>(1u << ((v & ~RANGIRANA) - 1)) : vse;
  }
  return 0;
}

// The division over UTF-16 units, each with the index of the boundary byte
// its character's value goes to (`konci`, ascending). `meje` must hold that
// many bytes and is zeroed first.
int RazdeliEnoteNaZloge(const char16_t *enote, const size_t *konci, size_t n, unsigned char *meje,
                        size_t velikostMej) {
  std::memset(meje, 0, velikostMej);
  std::vector<uint8_t> crke, vrednosti;
  std::vector<size_t> mesta;
  crke.reserve(n);
  mesta.reserve(n);
  _locale_t locale = SlovenskaLokalizacija();
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    if (enote[i] >= 0xD800 && enote[i] <= 0xDBFF && j < n && enote[j] >= 0xDC00 && enote[j] <= 0xDFFF) ++j;
    while (j < n && JeKombinirajoci(enote[j])) ++j;
    int c = PretvoriVAbecedoZlogov(VrniCrkoZlogov(enote[i], i + 1 < n ? enote[i + 1] : 0, locale));
    if (c < 0) return -1;
    crke.push_back(static_cast<uint8_t>(c));
    mesta.push_back(konci[j - 1]);
    i = j;
  }
  vrednosti.resize(crke.size());
  int najvisja = 0;
  if (RazdeliNaZloge(crke.data(), crke.size(), vrednosti.data(), najvisja) < 0) return -1;
  for (size_t k = 0; k < crke.size(); ++k) meje[mesta[k]] = vrednosti[k];
  return najvisja;
}

}  // namespace

int TJTRazdeliNaZloge(const char16_t *besedilo, unsigned char *meje, size_t dolzina) {
  if (dolzina == 0) return 0;
  if (!besedilo || !meje) return -1;
  std::vector<size_t> konci(dolzina);
  for (size_t i = 0; i < dolzina; ++i) konci[i] = i;
  return RazdeliEnoteNaZloge(besedilo, konci.data(), dolzina, meje, dolzina);
}

namespace {

// The division of 8-bit text: `znak`(i, units, count) reads the character at
// byte i into at most four units and returns its bytes, 0 when it cannot be
// read. All units of a character carry the position of its last byte.
template <class F>
int RazdeliBajteNaZloge(const char *besedilo, unsigned char *meje, size_t dolzina, F znak) {
  if (dolzina == 0) return 0;
  if (!besedilo || !meje) return -1;
  std::memset(meje, 0, dolzina);
  std::vector<char16_t> enote;
  std::vector<size_t> konci;
  enote.reserve(dolzina);
  konci.reserve(dolzina);
  for (size_t i = 0; i < dolzina;) {
    char16_t u[4] = {};
    size_t k = 0, m = znak(i, u, k);
    if (m == 0) return -1;
    for (size_t j = 0; j < k; ++j) {
      enote.push_back(u[j]);
      konci.push_back(i + m - 1);
    }
    i += m;
  }
  return RazdeliEnoteNaZloge(enote.data(), konci.data(), enote.size(), meje, dolzina);
}

}  // namespace

int TJTRazdeliNaZlogeA(const char *besedilo, unsigned char *meje, size_t dolzina) {
  // ANSI is UTF-8 here: a character is one whole sequence, widened alone.
  bool utf8 = ResolveCodePage(CP_ACP) == CP_UTF8;
  return RazdeliBajteNaZloge(besedilo, meje, dolzina, [&](size_t i, char16_t *u, size_t &k) -> size_t {
    size_t m = 1;
    auto b = static_cast<unsigned char>(besedilo[i]);
    if (utf8 && b >= 0xC2 && b <= 0xF4) {
      size_t dolzinaZaporedja = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      while (m < dolzinaZaporedja && i + m < dolzina &&
             (static_cast<unsigned char>(besedilo[i + m]) & 0xC0) == 0x80)
        ++m;
      if (m < dolzinaZaporedja) m = 1;
    }
    if (b == 0) {
      k = 1;
      return m;
    }
    int w = MultiByteToWideChar(CP_ACP, utf8 ? 0 : MB_PRECOMPOSED, besedilo + i, static_cast<int>(m), u, 2);
    k = w > 0 ? static_cast<size_t>(w) : 0;
    return w > 0 ? m : 0;
  });
}

int TJTRazdeliNaZlogeSgml(const char *besedilo, unsigned char *meje, size_t dolzina) {
  // A byte or a whole entity reference is one character.
  return RazdeliBajteNaZloge(besedilo, meje, dolzina, [&](size_t i, char16_t *u, size_t &k) -> size_t {
    size_t m = 1;
    if (besedilo[i] == '&') {
      ptrdiff_t konec = PoisciKonecEntitete(besedilo + i + 1, dolzina - i - 1);
      if (konec >= 0) m = static_cast<size_t>(konec) + 2;
    }
    k = besedilo[i] ? SgmlVUnicode(u, 4, besedilo + i, m, 0) : 1;
    // An unknown name (copied as written) or a reference to nothing: a
    // character that parts words, as a lone '&' does.
    if (k == 0 || (m > 1 && u[0] == u'&' && k > 1)) {
      u[0] = u'&';
      k = 1;
    }
    return m;
  });
}
