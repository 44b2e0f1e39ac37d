/*
 * Decides what a punctuation mark directly after an open word does to it: the word goes on, closes
 * together with the mark, or the sentence ends, while NESPREMENJENO means that no rule here
 * applies. LociloVBesedi turns away languages without rules and empty words, then tries
 * apostrophe, hyphen, full stop and colon or comma in that order. The language-specific helpers
 * judge the word by its bytes and the flags of T_ODPRTABESEDA, and look ahead at the text after
 * the mark. Nothing is kept between calls, and the text must end in a NUL, which is what stops the
 * look-ahead.
 */
#include "lang/tokenizer/locilabesed.h"

#include <cstring>

#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"
#include "lang/tokenizer/podatkijezikov.h"
#include "lang/tokenizer/slovnica.h"

namespace {

// The typographic apostrophe as a single byte of code page 1250; as an entity the same sign is
// &rsquo;.
constexpr char OPUSCAJ_1250 = '\x92';

// The comparison stops at the text's NUL, so a prefix longer than the remaining text is simply no
// match.
bool ZacneZ(const char *besedilo, const char *predpona) {
  return std::strncmp(besedilo, predpona, std::strlen(predpona)) == 0;
}

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// True when the whole word from b.zacetek up to, but not including, `p` equals `beseda`, case
// included.
bool JeBeseda(const char *besedilo, const T_ODPRTABESEDA &b, size_t p, const char *beseda) {
  size_t n = std::strlen(beseda);
  return p - b.zacetek == n && std::memcmp(besedilo + b.zacetek, beseda, n) == 0;
}

// Counts characters, not bytes: "&scaron;" is 8 bytes but one character, so the length rules below
// hold for it too.
size_t SteviloZnakov(const char *besedilo, const T_ODPRTABESEDA &b, size_t p) {
  return SteviloZnakovSgml(besedilo + b.zacetek, static_cast<ptrdiff_t>(p - b.zacetek));
}

bool JeEnaCrka(const char *besedilo, const T_ODPRTABESEDA &b, size_t p) {
  return b.vseCrke && SteviloZnakov(besedilo, b, p) == 1;
}

bool SoDveAliTriVelike(const char *besedilo, const T_ODPRTABESEDA &b, size_t p) {
  size_t n = SteviloZnakov(besedilo, b, p);
  return b.vseVelike && (n == 2 || n == 3);
}

// Endings after a hyphen, each group a null-terminated list: the word goes
// on when the longest one that follows ends at one of the `konci` bytes.
using T_KONCNICE = const char *const *;

bool KoncnicaSledi(const char *za, const T_KONCNICE *skupine, size_t steviloSkupin, const char *konci,
                   bool zNarekovajem) {
  size_t najdaljsa = 0;
  for (size_t s = 0; s < steviloSkupin; ++s)
    for (T_KONCNICE i = skupine[s]; *i; ++i) {
      const char *k = *i;
      size_t n = std::strlen(k);
      if (n > najdaljsa && std::strncmp(za, k, n) == 0) najdaljsa = n;
    }
  // With no known ending the hyphen is not joined, whatever follows it.
  if (najdaljsa == 0) return false;
  const char *konec = za + najdaljsa;
  // Only the longest match needs testing: after a shorter one stands a further letter of the
  // longer ending, not a closing byte. Thus "tin " matches "t", "ti" and "tin", and the space
  // after "tin" decides.
  if (*konec == '\0' || std::strchr(konci, *konec)) return true;
  // The quote entity is longer than a byte, so it cannot stand in `konci` and is tested apart.
  return zNarekovajem && ZacneZ(konec, "&quot;");
}

// Croatian's capitals that a hyphen joins to the endings (Slovenian's:
// IZJEME_VEZAJA_SL).
const char *const kIzjemeHR[] = {"LJ", "MB", "PH", "HIP", "USB", nullptr};

// One letter, or two or three capitals, is joined to whatever follows the hyphen. Capitals on the
// exception list are joined only when a listed ending follows, like longer words.
T_LOCILOBESEDE VezajSlovanski(int32_t jezik, const char *besedilo, const T_ODPRTABESEDA &b, size_t p) {
  if (JeEnaCrka(besedilo, b, p)) return T_LOCILOBESEDE::ZNAK_BESEDE;
  if (SoDveAliTriVelike(besedilo, b, p)) {
    bool izjema = false;
    for (const char *const *w = jezik == TJT_JEZIK_SL ? IZJEME_VEZAJA_SL : kIzjemeHR; *w; ++w)
      izjema = izjema || JeBeseda(besedilo, b, p, *w);
    if (!izjema) return T_LOCILOBESEDE::ZNAK_BESEDE;
  }
  // The order matters: the count passed below takes in the second group, the endings of numbers,
  // only when the word is all digits. Croatian uses the same two lists.
  T_KONCNICE skupine[] = {KONCNICE_PO_VEZAJU_SL, KONCNICE_STEVIL_SL};
  bool sl = jezik == TJT_JEZIK_SL;
  const char *konci = sl ? " !,.;?\"" : " !,.;?";
  if (KoncnicaSledi(besedilo + p + 1, skupine, b.vseStevke ? 2 : 1, konci, false))
    return T_LOCILOBESEDE::ZNAK_BESEDE;
  return T_LOCILOBESEDE::NESPREMENJENO;
}

const char *const kKoncniceSQ[] = {
    "i",       "n",       "s",       "t",        "in",       "it",       "ja",       "je",      "sh",
    "ve",      "ra",      "ta",      "re",       "te",       "ri",       "ti",       "rat",     "tat",
    "rin",     "rit",     "tin",     "tit",      "&euml;",   "s&euml;",  "t&euml;",  "n&euml;", "r&euml;",
    "&euml;t", "&euml;n", "&euml;s", "r&euml;n", "t&euml;n", "&euml;sh", "&euml;ve", nullptr};

T_LOCILOBESEDE VezajAlbanski(const char *besedilo, const T_ODPRTABESEDA &b, size_t p) {
  if (JeEnaCrka(besedilo, b, p) || JeBeseda(besedilo, b, p, "ish")) return T_LOCILOBESEDE::ZNAK_BESEDE;
  T_KONCNICE skupine[] = {kKoncniceSQ};
  if (KoncnicaSledi(besedilo + p + 1, skupine, 1, " !\",.?", true)) return T_LOCILOBESEDE::ZNAK_BESEDE;
  return T_LOCILOBESEDE::NESPREMENJENO;
}

// The rules overlap, so their order decides. &ccedil; in either case, or "s", closes with its
// apostrophe before a small letter or a space; only what is left reaches the continuations.
T_LOCILOBESEDE OpuscajAlbanski(const char *besedilo, const T_ODPRTABESEDA &b, size_t p, const char *za) {
  size_t n = p - b.zacetek;
  bool ccedil = n == 8 && PrimerjajNeobcutljivoA(besedilo + b.zacetek, "&ccedil;", n, nullptr) == 0;
  if (ccedil && (JeMalaCrka(za) || *za == ' ')) return T_LOCILOBESEDE::ZAPRI_Z_ENOTO;
  if (JeBeseda(besedilo, b, p, "s") || JeBeseda(besedilo, b, p, "S")) {
    // Tested before the closing rule, so that this one continuation stays in the word. It holds
    // for the small "s" only.
    if (besedilo[b.zacetek] == 's' && ZacneZ(za, "&euml;m&euml;s")) return T_LOCILOBESEDE::ZNAK_BESEDE;
    if (JeMalaCrka(za) || *za == ' ') return T_LOCILOBESEDE::ZAPRI_Z_ENOTO;
  }
  // The space at the end of each makes it match a whole word: "m'i " goes on, while "m'ik" finds
  // no match here.
  static const char *const kNadaljevanja[] = {"a ", "i ", "u ", "ju ", "jua ", "ua ", "iu ", "ia "};
  for (const char *s : kNadaljevanja)
    if (ZacneZ(za, s)) return T_LOCILOBESEDE::ZNAK_BESEDE;
  if (JeBeseda(besedilo, b, p, "t")) return T_LOCILOBESEDE::ZNAK_BESEDE;
  return T_LOCILOBESEDE::NESPREMENJENO;
}

// A colon (or in English a comma) before a space and a quote, a bracket or
// a word that opens a clause ends the sentence.
T_LOCILOBESEDE DvopicjeAliVejica(int32_t jezik, char enota, const char *za) {
  static const char *const kHR[] = {"&ccaron;e ", "ili ", "ko ", "&rsqb;"};
  // French has no such rule. The space is required as well, so "10:30" is left alone.
  char locilo = jezik == TJT_JEZIK_EN ? ',' : ':';
  if (jezik == TJT_JEZIK_FR || enota != locilo || za[0] != ' ') return T_LOCILOBESEDE::NESPREMENJENO;
  const char *besede = za + 1;
  if (JeNarekovaj(besede)) return T_LOCILOBESEDE::KONEC_POVEDI;
  // Slovenian and Albanian share one list of openings; for German and English only the quote
  // counts.
  if (jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_SQ) {
    for (const char *const *s = ZACETKI_PO_DVOPICJU_SL; *s; ++s)
      if (ZacneZ(besede, *s)) return T_LOCILOBESEDE::KONEC_POVEDI;
  } else if (jezik == TJT_JEZIK_HR) {
    for (const char *s : kHR)
      if (ZacneZ(besede, s)) return T_LOCILOBESEDE::KONEC_POVEDI;
  }
  return T_LOCILOBESEDE::NESPREMENJENO;
}

// Because other languages stop here, the `default` branches of the switches in LociloVBesedi mean
// Albanian. A language added to this list needs its own cases there.
bool ImaPravila(int32_t jezik) {
  switch (jezik) {
    case TJT_JEZIK_SL:
    case TJT_JEZIK_DE:
    case TJT_JEZIK_EN:
    case TJT_JEZIK_FR:
    case TJT_JEZIK_HR:
    case TJT_JEZIK_SQ: return true;
    default: return false;
  }
}

}  // namespace

// `n` is the length of the unit in bytes. The backtick counts as an apostrophe in Albanian only.
bool JeOpuscaj(int32_t jezik, const char *enota, size_t n) {
  if (n == 1)
    return enota[0] == '\'' || enota[0] == OPUSCAJ_1250 || (jezik == TJT_JEZIK_SQ && enota[0] == '`');
  return n == 7 && std::strncmp(enota, "&rsquo;", 7) == 0;
}

T_LOCILOBESEDE LociloVBesedi(int32_t jezik, const char *besedilo, const T_ODPRTABESEDA &b, size_t p,
                             size_t dolzinaEnote) {
  // At least one byte of the word must stand before the mark; the English rule below reads
  // besedilo[p - 1].
  if (!ImaPravila(jezik) || p <= b.zacetek) return T_LOCILOBESEDE::NESPREMENJENO;
  const char *za = besedilo + p + dolzinaEnote;
  if (JeOpuscaj(jezik, besedilo + p, dolzinaEnote)) {
    switch (jezik) {
      case TJT_JEZIK_SL:
      case TJT_JEZIK_DE:
      case TJT_JEZIK_HR: {
        // The apostrophe stays in the word unless the end, a space, a listed mark, a digit or
        // another apostrophe follows: "D'Ar" goes on, "5'30" does not.
        char c = *za;
        bool konec = c == '\0' || std::strchr(" !'),.?", c) || JeStevka(c) || c == OPUSCAJ_1250 ||
                     ZacneZ(za, "&hellip;");
        return konec ? T_LOCILOBESEDE::NESPREMENJENO : T_LOCILOBESEDE::ZNAK_BESEDE;
      }
      case TJT_JEZIK_EN: {
        char c = *za;
        bool konec = c == '\0' || c == ' ' || c == ',' || c == '.';
        // A word ending in "s" keeps its apostrophe even before a space, as in "dogs' "; in other
        // words it must have something after it, as in "don't".
        return !konec || besedilo[p - 1] == 's' ? T_LOCILOBESEDE::ZNAK_BESEDE : T_LOCILOBESEDE::NESPREMENJENO;
      }
      case TJT_JEZIK_FR: return T_LOCILOBESEDE::ZAPRI_Z_ENOTO;
      default: return OpuscajAlbanski(besedilo, b, p, za);
    }
  }
  // Past the apostrophe the rules are for single bytes, so no other entity has one.
  if (dolzinaEnote != 1) return T_LOCILOBESEDE::NESPREMENJENO;
  char enota = besedilo[p];
  if (enota == '-') {
    switch (jezik) {
      case TJT_JEZIK_SL:
      case TJT_JEZIK_HR: return VezajSlovanski(jezik, besedilo, b, p);
      case TJT_JEZIK_DE:
        // The word alone decides here; what follows the hyphen is not looked at.
        return JeEnaCrka(besedilo, b, p) || SoDveAliTriVelike(besedilo, b, p) || b.vseStevke
                   ? T_LOCILOBESEDE::ZNAK_BESEDE
                   : T_LOCILOBESEDE::NESPREMENJENO;
      case TJT_JEZIK_EN:
      // The first of two hyphens is not joined, so a dash written as "--" does not become part of
      // the word.
      case TJT_JEZIK_FR: return *za == '-' ? T_LOCILOBESEDE::NESPREMENJENO : T_LOCILOBESEDE::ZNAK_BESEDE;
      default: return VezajAlbanski(besedilo, b, p);
    }
  }
  if (enota == '.') {
    // In Albanian a full stop inside an abbreviation such as "p.sh" is taken as a letter, provided
    // the word so far is all letters and a small letter follows.
    if (jezik == TJT_JEZIK_SQ && b.vseCrke && JeMalaCrka(za)) return T_LOCILOBESEDE::CRKA;
    return T_LOCILOBESEDE::NESPREMENJENO;
  }
  if (enota == ':' || enota == ',') return DvopicjeAliVejica(jezik, enota, za);
  return T_LOCILOBESEDE::NESPREMENJENO;
}
