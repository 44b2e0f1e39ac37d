/*
 * Makes candidate spellings for one word. Generiraj lower-cases the word, converts it to code page
 * 1250 and puts it first in a work list; TvoriRazlicice then runs the language's own rules, the
 * general ones and, on request, the extended ones. The rules go through RTvorec, which applies one
 * change to the word as given and hands the outcome to Dodaj, where duplicates are dropped. A
 * second step feeds the first candidates back in as words. ZapisiRezultat converts the strings
 * behind the word to library text. The work list has a fixed size, so rule order decides which
 * candidates get in before it fills.
 */
#include "lang/tagger/podobnebesede.h"

#include <cstring>

#include "base/jedro/kopica.h"
#include "lang/codec/sgml.h"
#include "lang/codec/sgml1250.h"
#include "lang/codec/znaki.h"
#include "lang/dictionaries/zbirka.h"
#include "platform/heap.h"

namespace {

// The letters outside ASCII, as code-page-1250 bytes.
#define C_CC "\xE8"  // č
#define C_CA "\xE6"  // ć
#define C_DJ "\xF0"  // đ
#define C_SC "\x9A"  // š
#define C_ZC "\x9E"  // ž
#define C_AU "\xE4"  // ä
#define C_OU "\xF6"  // ö
#define C_UU "\xFC"  // ü
#define C_EU "\xEB"  // ë
#define C_CE "\xE7"  // ç
#define C_SZ "\xDF"  // ß

constexpr size_t kNajdaljsaOblika = 128;
constexpr size_t kNajdaljsaBeseda = 254;
// Room left in the result below which no further candidate is written.
constexpr int32_t kRezervaRezultata = 200;
// The work list holds at most a third of its bytes in strings (two letters
// and a NUL each), so the index stays at most half full.
constexpr uint32_t kVelikostIndeksa = 1u << 16;
// 50000 / 3 gives 16666 strings, below the 32768 that are half the index. The probing loops stop
// only at a free slot or a match, so they need this margin.
static_assert(JzSeznamPodobnihBesed::VELIKOST_SEZNAMA / 3 < kVelikostIndeksa / 2);
// Strings up to which the work list is searched one by one.
constexpr int32_t kBrezIndeksa = 64;

// 32-bit FNV-1a over the bytes. Masking with the size minus one keeps the hash in range only while
// kVelikostIndeksa is a power of two.
uint32_t Zgosti(const char *s) {
  uint32_t h = 2166136261u;
  for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 16777619u;
  return h & (kVelikostIndeksa - 1);
}

// The substitution alphabet and the insertion order of a language.
struct T_ABECEDA {
  const char *zamenjave;
  const char *vstavljanje;
};

// Languages without a case of their own get plain a to z. The insertion string puts vowels first
// because its order is the order in which letters are tried, and a full list cuts off the later
// ones.
T_ABECEDA Abeceda(int32_t jezik) {
  switch (jezik) {
    case TJT_JEZIK_SL:
    case TJT_JEZIK_HR:
      return {"abc" C_CC C_CA "d" C_DJ "efghijklmnopqrs" C_SC "tuvwxyz" C_ZC,
              "aeiourslbc" C_CC C_CA "d" C_DJ "fghjkmnpq" C_SC "tvwxyz" C_ZC};
    case TJT_JEZIK_DE:
      return {"a" C_AU "bcdefghijklmno" C_OU "pqrs" C_SZ "tu" C_UU "vwxyz",
              "aeiourslbcdfghj" C_AU C_OU C_UU "kmnpq" C_SZ "tvwxyz"};
    case TJT_JEZIK_SQ:
      return {"abc" C_CE "de" C_EU "fghijklmnopqrstuvwxyz", "ae" C_EU "iourslbc" C_CE "dfghjkmnpqtvwxyz"};
    default: return {"abcdefghijklmnopqrstuvwxyz", "aeiourslbcdfghjkmnpqtvwxyz"};
  }
}

// Neighbouring keys of a Slovenian keyboard, by letter.
struct T_SOSEDI {
  char crka;
  const char *sosedi;
};
const T_SOSEDI kSosedi[] = {
    {'a', "sqwyxo"},
    {'b', "vngfh"},
    {'c', "vxdf" C_CC C_CE "k"},
    {'d', "sfecrx" C_DJ},
    {'e', "ardwsf"},
    {'f', "dgrvtc"},
    {'g', "hfbtvz"},
    {'h', "jgznub"},
    {'i', "oukjly"},
    {'j', "khumniz"},
    {'k', "ljimogc"},
    {'l', "k" C_CC "opiv"},
    {'m', "nkjl"},
    {'n', "mbjh"},
    {'o', "iplk" C_CC "ua"},
    {'p', "o" C_SC C_CC "l"},
    {'q', "was"},
    {'r', "etfdg"},
    {'s', "adewxy" C_SC "z"},
    {'t', "rzgfhd"},
    {'u', "izjhkvl"},
    {'v', "bcgfl"},
    {'w', "eqsadv"},
    {'x', "cyds"},
    {'y', "xaszi"},
    {'z', "uthgj" C_ZC},
    {C_SC[0], "p" C_DJ C_CC C_CA C_ZC},
    {C_ZC[0], C_CA C_DJ},
    {C_CA[0], C_CC C_ZC C_SC C_DJ "p"},
    {C_CC[0], "l" C_CA "po" C_SC},
    {C_DJ[0], C_SC C_ZC C_CA},
};

// Never returns null, so callers can scan the result unchecked.
const char *Sosedi(char c) {
  for (const T_SOSEDI &s : kSosedi)
    if (s.crka == c) return s.sosedi;
  return "";
}

// The zero test is needed because strchr also finds the terminating NUL and would call it a
// neighbour. The relation is not symmetric: 'f' is in the row of 'b', but 'b' is not in the row of
// 'f'.
bool JeSosed(char c, char sosed) { return sosed && std::strchr(Sosedi(c), sosed) != nullptr; }

bool JeSamoglasnik(char c) { return c && std::strchr("aeiou", c) != nullptr; }

// A letter of code page 1250.
bool JeCrka(char znak) {
  unsigned char c = static_cast<unsigned char>(znak);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c >= 0xC0) return c != 0xD7 && c != 0xF7;
  return c == 0x8A || (c >= 0x8C && c <= 0x8F) || c == 0x9A || (c >= 0x9C && c <= 0x9F) || c == 0xA3 ||
         c == 0xA5 || c == 0xAA || c == 0xAF || c == 0xB3 || c == 0xB9 || c == 0xBA || c == 0xBC ||
         c == 0xBE || c == 0xBF;
}

// A consonant in the sense of the fleeting-vowel rules.
bool JeSoglasnik(char c, bool zE) { return JeCrka(c) && !JeSamoglasnik(c) && !(zE && c == C_EU[0]); }

// Makes the candidates of one word: each change is applied to the word as
// given and the result offered to the list. Once the list is full every
// further change is dropped.
class RTvorec {
 public:
  // Keeps the pointer, not a copy, so the word must outlive the object. It may lie in the work
  // list itself: Dodaj only appends behind the existing strings and never moves the buffer.
  RTvorec(JzSeznamPodobnihBesed &seznam, const char *beseda)
      : w(beseda), n(std::strlen(beseda)), seznam_(seznam) {}

  // The word with m bytes at i replaced by `s`.
  void Zamenjaj(size_t i, size_t m, const char *s) {
    // Once an addition has failed, even a shorter candidate that might still fit is not tried.
    if (poln) return;
    size_t k = std::strlen(s);
    std::memcpy(kandidat_, w, i);
    std::memcpy(kandidat_ + i, s, k);
    // Needs i + m <= n. The + 1 carries the NUL along: for "konj" with i = 3, m = 1 and nothing to
    // insert, one byte is copied and "kon" results.
    std::memcpy(kandidat_ + i + k, w + i + m, n - i - m + 1);
    if (seznam_.Dodaj(kandidat_) < 0) poln = true;
  }
  void Zamenjaj(size_t i, size_t m, char c) {
    char s[2] = {c, 0};
    Zamenjaj(i, m, s);
  }
  void Brisi(size_t i) { Zamenjaj(i, 1, ""); }
  void Vstavi(size_t i, char c) { Zamenjaj(i, 0, c); }
  void Dodaj(char c) { Vstavi(n, c); }
  // Every place where `iskano` begins.
  template <class F>
  void Povsod(const char *iskano, F &&f) {
    // Matches are sought in the original word, so a change made by f does not shift later
    // positions.
    size_t k = std::strlen(iskano);
    for (size_t i = 0; i + k <= n; ++i)
      if (std::memcmp(w + i, iskano, k) == 0) f(i);
  }

  const char *w;
  size_t n;
  bool poln = false;

 private:
  JzSeznamPodobnihBesed &seznam_;
  // A word below 254 bytes grows by at most two in one change.
  char kandidat_[kNajdaljsaBeseda + 8];
};

// Rules for Slovenian spelling slips. Many come in pairs that undo each other, since either
// spelling may be the wrong one. The length tests keep very short words from being changed beyond
// recognition.
void PravilaSL(RTvorec &t) {
  const char *w = t.w;
  size_t n = t.n;
  // Gives NUL past the end, so "next letter is not x" also holds for the last letter: "kon" yields
  // "konj".
  auto konec = [&](size_t i) { return i >= n ? '\0' : w[i]; };
  if (n >= 3) {
    for (size_t i = 0; i + 1 < n; ++i)
      if ((w[i] == 'l' || w[i] == 'n') && w[i + 1] == 'j') t.Brisi(i + 1);
  }
  if (n >= 2) {
    for (size_t i = 0; i < n; ++i)
      if ((w[i] == 'l' || w[i] == 'n') && konec(i + 1) != 'j') t.Vstavi(i + 1, 'j');
  }
  if (n >= 3) {
    // "marija" yields "maria" here, and the next loop does the reverse.
    for (size_t i = 0; i + 2 < n; ++i)
      if (w[i] == 'i' && w[i + 1] == 'j' && JeSamoglasnik(w[i + 2])) t.Brisi(i + 1);
    for (size_t i = 0; i + 1 < n; ++i)
      if (w[i] == 'i' && JeSamoglasnik(w[i + 1])) t.Vstavi(i + 1, 'j');
    // Fleeting "e": "veter" yields "vetr" here, and the following loop turns "vetr" back into
    // "veter". The bound i + 1 < n keeps strchr from being asked for the NUL, which it would find.
    for (size_t i = 0; i + 1 < n; ++i)
      if (w[i] == 'e' && std::strchr("lnr", w[i + 1])) t.Brisi(i);
    for (size_t i = 0; i + 1 < n; ++i)
      if (JeSoglasnik(w[i], false) && std::strchr("lnr", w[i + 1])) t.Vstavi(i + 1, 'e');
    t.Povsod("ij", [&](size_t i) { t.Brisi(i); });
    for (size_t i = 0; i < n; ++i)
      if (w[i] == 'd' && konec(i + 1) != 'd') t.Vstavi(i + 1, 'd');
  }
  if (n >= 2) {
    if (w[n - 1] == C_CA[0]) t.Zamenjaj(n - 1, 1, C_CC);
    if (w[n - 1] == C_CC[0]) t.Zamenjaj(n - 1, 1, C_CA);
  }
  if (n >= 3) {
    for (char c : {'p', 'm', 't', 'l'})
      for (size_t i = 0; i < n; ++i)
        if (w[i] == c && konec(i + 1) != c) t.Vstavi(i + 1, c);
  }
  if (n >= 2) {
    if (w[n - 1] != 's') t.Dodaj('s');
    if (w[n - 1] != 'e') t.Dodaj('e');
  }
  if (n >= 3) {
    for (size_t i = 0; i < n; ++i)
      if ((w[i] == 'p' || w[i] == 't') && konec(i + 1) != 'h') t.Vstavi(i + 1, 'h');
    t.Povsod("lc", [&](size_t i) { t.Vstavi(i + 1, 'i'); });
    t.Povsod("rk", [&](size_t i) { t.Vstavi(i + 1, 'i'); });
    t.Povsod("ph", [&](size_t i) { t.Brisi(i + 1); });
    t.Povsod("th", [&](size_t i) { t.Brisi(i + 1); });
    t.Povsod("ic", [&](size_t i) { t.Brisi(i); });
  }
  if (n >= 2) {
    if (w[n - 1] == 'a') t.Zamenjaj(n - 1, 1, 'e');
    if (w[n - 1] == 'e') t.Zamenjaj(n - 1, 1, 'a');
  }
  if (n >= 3) {
    // The check on the preceding letter keeps an existing "ck" from becoming "cck".
    for (size_t i = 1; i < n; ++i)
      if (w[i] == 'k' && w[i - 1] != 'c') t.Zamenjaj(i, 1, "ck");
    t.Povsod("ks", [&](size_t i) { t.Zamenjaj(i, 2, "x"); });
    for (size_t i = 1; i < n; ++i)
      if (w[i] == 'x') t.Zamenjaj(i, 1, "ks");
  }
  if (n >= 4) {
    if (w[0] == 'u') t.Zamenjaj(0, 1, 'v');
    if (w[0] == 'v') t.Zamenjaj(0, 1, 'u');
  }
  for (size_t i = 0; i < n; ++i)
    if (w[i] == 'r') t.Zamenjaj(i, 1, 'l');
  for (size_t i = 0; i < n; ++i)
    if (w[i] == 'l') t.Zamenjaj(i, 1, 'r');
  static const char kNavadni[] = "aoue", kPrevojni[] = C_AU C_OU C_UU C_EU;
  for (size_t i = 0; i < n; ++i) {
    // Both strings run in parallel: the position found in kNavadni picks the letter in kPrevojni,
    // so 'o' at 1 gives "ö". Their order must be changed together.
    const char *p = std::strchr(kNavadni, w[i]);
    if (w[i] && p) t.Zamenjaj(i, 1, kPrevojni[p - kNavadni]);
  }
  if (n >= 3) {
    // Starts at the second letter, so a leading umlaut is not spelled out.
    for (size_t i = 1; i < n; ++i) {
      if (w[i] == C_AU[0]) t.Zamenjaj(i, 1, "ae");
      if (w[i] == C_OU[0]) t.Zamenjaj(i, 1, "oe");
      if (w[i] == C_UU[0]) t.Zamenjaj(i, 1, "ue");
    }
    for (size_t i = 1; i < n; ++i)
      if (w[i] == 'v') t.Zamenjaj(i, 1, "ph");
  }
  if (n >= 2 && w[n - 1] != 'o') t.Dodaj('o');
}

// Rules for Albanian, mostly restoring "ë" and "ç" typed without their marks and swapping digraphs
// that are easily confused. Replacements with a whole literal use the string overload of Zamenjaj,
// while insertions take its first byte as a single letter.
void PravilaSQ(RTvorec &t) {
  const char *w = t.w;
  size_t n = t.n;
  for (size_t i = 0; i < n; ++i)
    if (w[i] == 'e') t.Zamenjaj(i, 1, C_EU);
  for (size_t i = 0; i < n; ++i)
    if (w[i] == 'c') t.Zamenjaj(i, 1, C_CE);
  for (size_t i = 0; i < n; ++i)
    if (w[i] == 'q') t.Zamenjaj(i, 1, C_CE);
  t.Povsod("xh", [&](size_t i) { t.Zamenjaj(i, 2, "gj"); });
  t.Povsod("gj", [&](size_t i) { t.Zamenjaj(i, 2, "xh"); });
  for (size_t i = 0; i < n; ++i)
    if (w[i] == 'g') t.Zamenjaj(i, 1, 'k');
  if (n >= 2 && JeSoglasnik(w[n - 1], true)) t.Dodaj(C_EU[0]);
  if (n >= 3) {
    for (size_t i = 0; i + 1 < n; ++i)
      if (JeSoglasnik(w[i], true) && std::strchr("lnr", w[i + 1])) t.Vstavi(i + 1, C_EU[0]);
  }
  t.Povsod("dh", [&](size_t i) { t.Brisi(i + 1); });
  t.Povsod("th", [&](size_t i) { t.Brisi(i + 1); });
}

// Rules run for every language, with a block of keyboard rules for Slovenian only in the middle.
void PravilaVsi(RTvorec &t, int32_t jezik) {
  const char *w = t.w;
  size_t n = t.n;
  if (n >= 3) {
    for (size_t i = 0; i < n;) {
      size_t k = i + 1;
      while (k < n && w[k] == w[i]) ++k;
      // Each run of equal letters shrinks to one letter in a candidate of its own: "baall" yields
      // "ball" and "baal", never "bal" in one step.
      if (k - i >= 2) t.Zamenjaj(i, k - i, w[i]);
      i = k;
    }
  }
  // Swapping two equal letters gives the word itself, which Dodaj drops because the word is
  // already in the list.
  for (size_t i = 0; i + 1 < n; ++i) {
    char s[3] = {w[i + 1], w[i], 0};
    t.Zamenjaj(i, 2, s);
  }
  if (jezik == TJT_JEZIK_SL && n > 0) {
    if (w[0] == 'o') t.Zamenjaj(0, 1, 'u');
    if (w[0] == 'v') t.Zamenjaj(0, 1, 'u');
    if (w[0] == 'u') t.Zamenjaj(0, 1, 'v');
    // Takes a letter for a slip when the one before it is in its row: in "mnoga" the 'n' follows
    // its neighbour 'm', so "moga" is offered.
    for (size_t i = 1; i < n; ++i)
      if (JeSosed(w[i], w[i - 1])) t.Brisi(i);
    for (size_t i = 1; i < n; ++i) {
      const char *s = Sosedi(w[i]);
      for (size_t k = 0; s[k] && k < 10; ++k) t.Zamenjaj(i, 1, s[k]);
    }
    // The first letter is varied after all the others, so its changes are the first of these to be
    // lost when the list fills up.
    const char *s = Sosedi(w[0]);
    for (size_t k = 0; s[k] && k < 10; ++k) t.Zamenjaj(0, 1, s[k]);
    if (n >= 4 && JeSosed(w[0], w[1])) t.Brisi(0);
  }
  // This loop and the next two turn "abc" into "cba", "bca" and "cab". With "bac" and "acb" from
  // the swaps above, all orders of three adjacent letters are covered.
  for (size_t i = 0; i + 2 < n; ++i) {
    char s[4] = {w[i + 2], w[i + 1], w[i], 0};
    t.Zamenjaj(i, 3, s);
  }
  for (size_t i = 0; i + 2 < n; ++i) {
    char s[4] = {w[i + 1], w[i + 2], w[i], 0};
    t.Zamenjaj(i, 3, s);
  }
  for (size_t i = 0; i + 2 < n; ++i) {
    char s[4] = {w[i + 2], w[i], w[i + 1], 0};
    t.Zamenjaj(i, 3, s);
  }
}

// Tries every one-letter insertion, deletion and substitution from the language's alphabet,
// leaving changes at the start of the word to the end. A six-letter Slovenian word whose letters
// are all in the alphabet offers 186 + 5 + 150 + 31 + 1 + 30 = 403 candidates before duplicates
// are dropped.
void PravilaRazsirjena(RTvorec &t, int32_t jezik) {
  const char *w = t.w;
  size_t n = t.n;
  T_ABECEDA a = Abeceda(jezik);
  // The letter is the outer loop, so a frequent letter is tried in all places before a rarer one
  // gets its turn.
  for (const char *c = a.vstavljanje; *c; ++c)
    for (size_t i = 1; i <= n; ++i) t.Vstavi(i, *c);
  for (size_t i = 1; i < n; ++i) t.Brisi(i);
  for (size_t i = 1; i < n; ++i)
    for (const char *c = a.zamenjave; *c; ++c)
      if (*c != w[i]) t.Zamenjaj(i, 1, *c);
  for (const char *c = a.vstavljanje; *c; ++c) t.Vstavi(0, *c);
  if (n >= 4) t.Brisi(0);
  if (n > 0)
    for (const char *c = a.zamenjave; *c; ++c)
      if (*c != w[0]) t.Zamenjaj(0, 1, *c);
}

// A code-page-1250 candidate as library text, spelled as the tokenizer
// spells text: the apostrophe and the angle brackets stay as they are,
// everything else as the conversion writes it. False when it does not fit
// in `kapaciteta` bytes with its NUL (nothing of it then counts).
bool VBesedilo(const char *beseda, char *izhod, size_t kapaciteta, size_t *zapisano) {
  // Alternates between stretches without the three kept characters, which are converted, and those
  // characters, which are copied one at a time.
  size_t z = 0;
  for (const char *p = beseda; *p;) {
    size_t m = std::strcspn(p, "'<>");
    if (m > 0) {
      size_t k = 0;
      if (PretvoriIz1250VSgml(p, izhod + z, kapaciteta - z, m, 0, &k) != 0) return false;
      z += k;
      p += m;
    }
    if (*p) {
      // Leaves a byte for the closing NUL.
      if (z + 1 >= kapaciteta) return false;
      izhod[z++] = *p++;
    }
  }
  if (z >= kapaciteta) return false;
  izhod[z] = 0;
  *zapisano = z;
  return true;
}

char *Dodeli(int32_t bajtov) {
  auto *p = static_cast<char *>(HeapAlloc(VrniKopico(), 0, static_cast<size_t>(bajtov)));
  // The heap does not clear the block; two NULs make it a readable empty list before the first
  // Generiraj.
  if (p) p[0] = p[1] = 0;
  return p;
}

}  // namespace

JzSeznamPodobnihBesed::JzSeznamPodobnihBesed()
    : rezultat_(Dodeli(VELIKOST_REZULTATA)),
      kapacitetaRezultata_(rezultat_ ? VELIKOST_REZULTATA : 0),
      seznam_(Dodeli(VELIKOST_SEZNAMA)),
      kapacitetaSeznama_(seznam_ ? VELIKOST_SEZNAMA : 0) {}

JzSeznamPodobnihBesed::~JzSeznamPodobnihBesed() {
  SprostiBlok(rezultat_);
  SprostiBlok(seznam_);
  SprostiBlok(indeks_);
}

// dolzinaSeznama_ counts the NULs of the strings but not the closing one: "ab" gives 3, with the
// closing NUL at offset 3. An index from an earlier word keeps its memory but is marked invalid,
// since its offsets no longer apply.
void JzSeznamPodobnihBesed::ZacniSeznam(const char *beseda) {
  size_t n = std::strlen(beseda);
  std::memcpy(seznam_, beseda, n + 1);
  dolzinaSeznama_ = static_cast<int32_t>(n + 1);
  seznam_[dolzinaSeznama_] = 0;
  steviloNizov_ = 1;
  indeksVeljaven_ = false;
}

void JzSeznamPodobnihBesed::ZgradiIndeks() {
  if (!indeks_)
    indeks_ = static_cast<int32_t *>(HeapAlloc(VrniKopico(), 0, kVelikostIndeksa * sizeof(int32_t)));
  // Without memory the index stays invalid and Najdi goes on searching one by one.
  if (!indeks_) return;
  // Bytes of 0xFF make every entry -1, the mark of a free slot.
  std::memset(indeks_, 0xFF, kVelikostIndeksa * sizeof(int32_t));
  for (int32_t i = 0; i < dolzinaSeznama_; i += static_cast<int32_t>(std::strlen(seznam_ + i) + 1)) {
    uint32_t h = Zgosti(seznam_ + i);
    while (indeks_[h] >= 0) h = (h + 1) & (kVelikostIndeksa - 1);
    indeks_[h] = i;
  }
  indeksVeljaven_ = true;
}

int32_t JzSeznamPodobnihBesed::Najdi(const char *kandidat, int32_t &mesto) {
  mesto = -1;
  // The index is first built at the 65th string; from then on Dodaj keeps it current.
  if (!indeksVeljaven_ && steviloNizov_ > kBrezIndeksa) ZgradiIndeks();
  if (!indeksVeljaven_) {
    for (int32_t i = 0; i < dolzinaSeznama_; i += static_cast<int32_t>(std::strlen(seznam_ + i) + 1))
      if (std::strcmp(seznam_ + i, kandidat) == 0) return i;
    return -1;
  }
  uint32_t h = Zgosti(kandidat);
  for (; indeks_[h] >= 0; h = (h + 1) & (kVelikostIndeksa - 1))
    if (std::strcmp(seznam_ + indeks_[h], kandidat) == 0) return indeks_[h];
  // The slot is right only until the next addition, so Dodaj must use it at once.
  mesto = static_cast<int32_t>(h);
  return -1;
}

int32_t JzSeznamPodobnihBesed::Dodaj(const char *kandidat) {
  if (!seznam_) return -1;
  size_t n = std::strlen(kandidat);
  // An empty string would close the list.
  if (n == 0) return 0;
  int32_t mesto;
  // Tested before the room, so a duplicate succeeds even when the list is full.
  if (Najdi(kandidat, mesto) >= 0) return 0;
  // The 2 stands for the string's own NUL and the one that closes the list.
  if (static_cast<size_t>(dolzinaSeznama_) + n + 2 >= static_cast<size_t>(kapacitetaSeznama_)) return -1;
  // Must come before dolzinaSeznama_ moves on: the old length is the offset where the new string
  // starts.
  if (mesto >= 0) indeks_[mesto] = dolzinaSeznama_;
  std::memcpy(seznam_ + dolzinaSeznama_, kandidat, n + 1);
  dolzinaSeznama_ += static_cast<int32_t>(n + 1);
  seznam_[dolzinaSeznama_] = 0;
  ++steviloNizov_;
  return 0;
}

int32_t JzSeznamPodobnihBesed::TvoriRazlicice(const char *beseda, int32_t jezik, bool razsirjeno,
                                              int32_t *stevilo) {
  // The limit keeps the longest candidate within kandidat_.
  if (!seznam_ || !beseda || std::strlen(beseda) >= kNajdaljsaBeseda) return -1;
  RTvorec t(*this, beseda);
  if (jezik == TJT_JEZIK_SL) PravilaSL(t);
  if (jezik == TJT_JEZIK_SQ) PravilaSQ(t);
  PravilaVsi(t, jezik);
  // On a full list `stevilo` is left untouched; Generiraj has set it to 0 beforehand.
  if (t.poln) return -1;
  // Taken before the extended rules, so their candidates are not counted.
  if (stevilo) *stevilo = steviloNizov_;
  if (razsirjeno) PravilaRazsirjena(t, jezik);
  return t.poln ? -1 : 0;
}

void JzSeznamPodobnihBesed::ZapisiRezultat() {
  int32_t z = 0;
  // Skips the word itself, which is not one of its own candidates.
  const char *p = seznam_ + std::strlen(seznam_) + 1;
  for (; *p && kapacitetaRezultata_ - z > kRezervaRezultata; p += std::strlen(p) + 1) {
    size_t k = 0;
    // One byte stays for the closing empty string.
    if (!VBesedilo(p, rezultat_ + z, static_cast<size_t>(kapacitetaRezultata_ - z - 1), &k)) break;
    z += static_cast<int32_t>(k + 1);
  }
  // Closes the list and also cuts off whatever a candidate that did not fit has left at z.
  rezultat_[z] = 0;
}

int32_t JzSeznamPodobnihBesed::Generiraj(const char *oblika, int32_t jezik, int32_t koraki,
                                         int32_t *stevilo) {
  if (!rezultat_ || !seznam_) {
    if (rezultat_) rezultat_[0] = 0;
    return -1;
  }
  // Both lists are emptied before any early return, so no candidates of an earlier word remain.
  rezultat_[0] = 0;
  seznam_[0] = 0;
  dolzinaSeznama_ = 0;
  steviloNizov_ = 0;
  indeksVeljaven_ = false;
  if (!oblika) return 0;
  size_t n = std::strlen(oblika);
  // A form over 128 bytes is no error: it returns 0 with an empty result.
  if (n > kNajdaljsaOblika) return 0;

  char mala[kNajdaljsaOblika + 1];
  std::memcpy(mala, oblika, n + 1);
  PretvoriVMaleCrke(mala);
  // Code page 1250 is never longer than the library text it comes from.
  char beseda[kNajdaljsaOblika + 1];
  PretvoriSgmlV1250(mala, beseda, sizeof beseda, DO_NICLE);
  ZacniSeznam(beseda);
  if (stevilo) *stevilo = 0;
  size_t m = std::strlen(beseda);

  // Must be tested before the step count is used, since 100 would otherwise mean two steps. Each
  // candidate replaces one apostrophe only: "b'k" yields "bak", "bek", "bik", "bok" and "buk".
  // `stevilo` stays 0.
  if (koraki == SAMO_OPUSCAJI) {
    RTvorec t(*this, seznam_);
    for (size_t i = 0; i < m; ++i)
      if (beseda[i] == '\'')
        for (char c : {'a', 'e', 'i', 'o', 'u'}) t.Zamenjaj(i, 1, c);
    ZapisiRezultat();
    return 0;
  }

  // Words of one or two letters skip the rules; just three of them get a fixed answer, written
  // directly as library text with its closing empty string.
  if (m < 3) {
    const char *kratka = nullptr;
    if (std::strcmp(beseda, "ce") == 0) kratka = "&ccaron;e";
    if (std::strcmp(beseda, "se") == 0) kratka = "&scaron;e";
    if (std::strcmp(beseda, "ze") == 0) kratka = "&zcaron;e";
    if (kratka) {
      size_t k = std::strlen(kratka);
      std::memcpy(rezultat_, kratka, k + 1);
      rezultat_[k + 1] = 0;
    }
    return 0;
  }

  // With koraki 0 the first step runs without the extended rules. The second step needs a first
  // one that did not fill the list.
  if (TvoriRazlicice(seznam_, jezik, koraki != 0, stevilo) == 0 && koraki > 1 && m > 5) {
    // The end is fixed here so that the second step works only on candidates of the first, not on
    // those it adds. It starts at m + 1, behind the word and its NUL.
    int32_t konecPrvega = dolzinaSeznama_;
    for (int32_t i = static_cast<int32_t>(m + 1); i < konecPrvega;
         i += static_cast<int32_t>(std::strlen(seznam_ + i) + 1))
      if (TvoriRazlicice(seznam_ + i, jezik, koraki != 2) < 0) break;
  }
  ZapisiRezultat();
  return 0;
}
