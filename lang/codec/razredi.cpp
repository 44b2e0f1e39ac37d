/*
 * Decides what kind of character stands at a point of library text by comparing the text with
 * lists of entity references. RazvrstiZnakSgml holds the main decision, a chain of tests whose
 * order matters because later tests rely on what the earlier ones have taken out. JeMalaCrka asks
 * it about entities, while the quote tests use short lists of their own.
 */
#include "lang/codec/razredi.h"

#include <cstddef>
#include <cstring>

namespace {

// strncmp stops at the text's NUL, so a text shorter than the prefix does not match.
bool ZacneZ(const char *besedilo, const char *predpona) {
  return std::strncmp(besedilo, predpona, std::strlen(predpona)) == 0;
}

template <size_t N>
bool ZacneZEnim(const char *besedilo, const char *const (&seznam)[N]) {
  for (const char *s : seznam)
    if (ZacneZ(besedilo, s)) return true;
  return false;
}

// Matching is exact, case included: "&#x200b;" is a space by this list, "&#x200B;" punctuation by
// the next.
const char *const kPresledki[] = {"&ensp;",   "&emsp;",   "&emsp13;", "&emsp14;", "&puncsp;",
                                  "&numsp;",  "&thinsp;", "&hairsp;", "&#x000c;", "&#x000b;",
                                  "&#x2006;", "&#x3000;", "&#x202f;", "&#x200b;"};

const char *const kLocila[] = {
    "&#038;",   "&amp;",    "&mdash;",   "&gt;",       "&lt;",     "&quot;",   "&laquo;",  "&raquo;",
    "&rsquo;",  "&lsquo;",  "&rdquo;",   "&ldquo;",    "&bdquo;",  "&lsqb;",   "&rsqb;",   "&lsquor;",
    "&times;",  "&bull;",   "&middot;",  "&para;",     "&plus;",   "&copy;",   "&reg;",    "&trade;",
    "&divide;", "&frac14;", "&brvbar;",  "&plusmn;",   "&sup2;",   "&not;",    "&sup3;",   "&ndash;",
    "&half;",   "&apos;",   "&circlef;", "&squarf;",   "&#x274f;", "&#x2751;", "&#x274d;", "&#x2742;",
    "&#x27a3;", "&#xf02d;", "&#x25b2;",  "&diamondf;", "&starf;",  "&ap;",     "&cir;",    "&rdquor;",
    "&ldquor;", "&sect;",   "&Dagger;",  "&lcub;",     "&rcub;",   "&minus;",  "&boxh;",   "&#x0060;",
    "&#x00A1;", "&#x00B2;", "&#x00B4;",  "&#x00B8;",   "&#x00BA;", "&#x02BC;", "&#x02BD;", "&#x0387;",
    "&#x200B;", "&#x2011;", "&#x201A;",  "&#x201B;",   "&#x201E;", "&#x2022;", "&#x20AC;", "&#x2190;",
    "&#x2191;", "&#x2192;", "&#x2193;",  "&#x2212;",   "&#x221A;", "&#x222B;", "&#x223C;", "&#x25B6;",
    "&#x25CF;", "&hellip;"};

int VelikaSestnajstiska(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The numeric references of the U+2C00 block that count as punctuation,
// written as the list writes them: "&#x2C" and two upper-case digits.
bool JeLociloGlagolice(const char *besedilo) {
  if (!ZacneZ(besedilo, "&#x2C")) return false;
  // The second digit is read only after a valid first one, so reading stops at the NUL.
  int a = VelikaSestnajstiska(besedilo[5]), b = a < 0 ? -1 : VelikaSestnajstiska(besedilo[6]);
  if (b < 0 || besedilo[7] != ';') return false;
  // "&#x2C2A;" gives 2 * 16 + 10 = 0x2A and counts as punctuation; "&#x2C22;" gives 0x22, which
  // the ranges leave out, and so is a letter.
  int k = a * 16 + b;
  return k <= 0x21 || k == 0x23 || k == 0x24 || (k >= 0x26 && k <= 0x2B);
}

bool JeLocilnaEntiteta(const char *besedilo) {
  return ZacneZEnim(besedilo, kLocila) || JeLociloGlagolice(besedilo);
}

bool JeAsciiCrkaAliStevka(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

int RazvrstiZnakSgml(const char *besedilo) {
  char c = besedilo[0];
  if (c == ' ' || c == '\v' || c == '\f') return RAZRED_SGML_PRESLEDEK;
  // "&nbsp" also counts when a space stands in place of its ';'.
  if (ZacneZ(besedilo, "&nbsp") && (besedilo[5] == ';' || besedilo[5] == ' ')) return RAZRED_SGML_PRESLEDEK;
  if (ZacneZEnim(besedilo, kPresledki)) return RAZRED_SGML_PRESLEDEK;
  if (c == '\n' || c == '\r') return RAZRED_SGML_PRESLEDEK;
  if (c == '\t') return RAZRED_SGML_KONEC;
  if (JeAsciiCrkaAliStevka(c)) return RAZRED_SGML_CRKA;
  // An entity is a letter unless listed, and so is a bare '&'. "&hellip;" has to be in kLocila to
  // get past this test to its own below.
  if (c == '&' && !JeLocilnaEntiteta(besedilo)) return RAZRED_SGML_CRKA;
  if (c == '.' && besedilo[1] == '\0') return RAZRED_SGML_PIKA;
  if (ZacneZ(besedilo, "&hellip;")) return RAZRED_SGML_KONEC;
  if ((std::strcmp(besedilo, "...") == 0 || std::strcmp(besedilo, "....") == 0)) return RAZRED_SGML_KONEC;
  if ((c == '!' || c == '?') && besedilo[1] == '\0') return RAZRED_SGML_KONEC;
  if (c == '\x12') return RAZRED_SGML_RAZPON;
  // The NUL ends up here too, so the end of a text counts as no letter.
  return RAZRED_SGML_LOCILO;
}

bool JeVelikaCrka(const char *besedilo) {
  char c = besedilo[0] == '&' ? besedilo[1] : besedilo[0];
  return c >= 'A' && c <= 'Z';
}

bool JeMalaCrka(const char *besedilo) {
  if (besedilo[0] != '&') return besedilo[0] >= 'a' && besedilo[0] <= 'z';
  for (size_t i = 1; i < 100 && besedilo[i]; ++i) {
    if (besedilo[i] != ';') continue;
    // Keeps out punctuation whose name starts with a small letter, such as "&amp;".
    if (RazvrstiZnakSgml(besedilo) != RAZRED_SGML_CRKA) return false;
    break;
  }
  return besedilo[1] >= 'a' && besedilo[1] <= 'z';
}

bool JeNarekovaj(const char *besedilo) {
  static const char *const kNarekovaji[] = {"\"",      "'",       "&quot;",  "&laquo;", "&raquo;", "&rsquo;",
                                            "&lsquo;", "&rdquo;", "&ldquo;", "&bdquo;", "&lsqb;",  "&rsqb;"};
  return ZacneZEnim(besedilo, kNarekovaji);
}

// In Slovenian usage "&laquo;" closes what "&raquo;" opens, and "&ldquo;" closes what "&bdquo;"
// opens, hence the absence of those two openers.
bool JeZakljucniNarekovaj(const char *besedilo) {
  static const char *const kZakljucni[] = {"\"", "'", "&quot;", "&laquo;", "&rdquo;", "&ldquo;"};
  return ZacneZEnim(besedilo, kZakljucni);
}
