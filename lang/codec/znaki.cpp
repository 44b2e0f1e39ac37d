/*
 * Classifies, tests and rewrites library text directly in its bytes, using fixed lists of entity
 * references. RazvrstiZnakSgml is the base of the letter tests: JeMalaCrka asks it whether an
 * entity is a letter, and the word shapes pass such tests to Prestej, which walks character by
 * character. The functions that change text work in the caller's buffer and never lengthen it. The
 * lists are matched with case significant, so changing an entry's case changes what it recognises.
 */
#include "lang/codec/znaki.h"

#include <cstdint>
#include <cstring>

#include "lang/codec/sgml.h"

namespace {

bool Zacne(const char *t, const char *predpona) {
  return std::strncmp(t, predpona, std::strlen(predpona)) == 0;
}

// The list must end with a null pointer. The entries include the closing ';', so a match is a
// whole reference and not the start of a longer name.
bool ZacneZEnim(const char *t, const char *const *seznam) {
  for (; *seznam; ++seznam) {
    // A prefix whose first or second byte differs cannot match (an empty
    // one always does); most of the lists' entries are references.
    const char *s = *seznam;
    if (s[0] && (s[0] != t[0] || (s[1] && s[1] != t[1]))) continue;
    if (Zacne(t, s)) return true;
  }
  return false;
}

const char *const kPresledki[] = {
    "&ensp;",   "&emsp;",   "&emsp13;", "&emsp14;", "&puncsp;", "&numsp;",  "&thinsp;", "&hairsp;",
    "&#x000c;", "&#x000b;", "&#x2006;", "&#x3000;", "&#x202f;", "&#x200b;", nullptr,
};

// Entities that count as punctuation; one found neither here nor among the spaces is taken for a
// letter, so a new symbol has to be added here. Case separates "&#x200B;" in this list from
// "&#x200b;" among the spaces.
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
    "&#x25CF;", "&hellip;", nullptr,
};

// The symbols that case changes leave alone.
const char *const kSimboli[] = {
    "&euro;",   "&dollar;", "&yen;",    "&cent;",  "&pound;",  "&curren;", "&deg;",   "&micro;",
    "&percnt;", "&ohm;",    "&permil;", "&amp;",   "&lt;",     "&gt;",     "&apos;",  "&quot;",
    "&nbsp;",   "&hellip;", "&laquo;",  "&raquo;", "&copy;",   "&ndash;",  "&mdash;", "&rsquo;",
    "&szlig;",  "&bdquo;",  "&rdquo;",  "&ldquo;", "&rdquor;", "&bull;",   nullptr,
};

const char *const kNarekovaji[] = {"\"",      "'",       "&quot;",  "&laquo;", "&raquo;",
                                   "&rsquo;", "&lsquo;", "&rdquo;", "&ldquo;", "&bdquo;",
                                   "&lsqb;",  "&rsqb;",  nullptr};
// Each entry is also in kNarekovaji, so a closing quote passes JeNarekovaj too.
const char *const kZakljucniNarekovaji[] = {"\"", "'", "&quot;", "&laquo;", "&rdquo;", "&ldquo;", nullptr};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The Glagolitic letters written as punctuation: "&#x2C00;" to "&#x2C21;",
// "&#x2C23;", "&#x2C24;" and "&#x2C26;" to "&#x2C2B;", upper-case digits.
bool JeGlagolskoLocilo(const char *t) {
  if (!Zacne(t, "&#x2C")) return false;
  // Each digit is read only after the one before it proved valid, so a truncated reference is not
  // read past its NUL. "&#x2C2B;" gives 2 * 16 + 11 = 0x2B and passes; "&#x2C22;" does not.
  int a = Hex(t[5]), b = a < 0 ? -1 : Hex(t[6]);
  if (b < 0 || t[7] != ';') return false;
  int v = a * 16 + b;
  return v <= 0x21 || v == 0x23 || v == 0x24 || (v >= 0x26 && v <= 0x2B);
}

bool JeMala(char c) { return c >= 'a' && c <= 'z'; }
bool JeVelika(char c) { return c >= 'A' && c <= 'Z'; }
bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// Bytes of one character for the word shapes: an entity through its ';' or
// to the NUL.
size_t DolzinaZnaka(const char *t) {
  // Unlike DolzinaZnakaSgml, a space does not end the reference: "&a b;" is 5 bytes here and 2
  // there.
  if (*t != '&') return 1;
  size_t k = 1;
  while (t[k] && t[k] != ';') ++k;
  return t[k] ? k + 1 : k;
}

// Walks the characters within the limit; the number of them when `test`
// (character, its index) passes for each, else 0.
template <class Test>
size_t Prestej(const char *t, ptrdiff_t meja, Test test) {
  if (!t) return 0;
  size_t n = 0, p = 0;
  // The limit is checked only where a character starts, so a reference that begins before it
  // counts whole: "&scaron;a" with a limit of 3 gives 1.
  while (t[p] && (meja < 0 || p < static_cast<size_t>(meja))) {
    if (!test(t + p, n)) return 0;
    p += DolzinaZnaka(t + p);
    ++n;
  }
  return n;
}

char Velika(char c) { return JeMala(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char Mala(char c) { return JeVelika(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The order of the tests decides the class. Spaces come before the rule that makes unlisted
// entities letters, and whatever no test claims, the empty text included, ends as punctuation.
int RazvrstiZnakSgml(const char *t) {
  if (!t) return ZNAK_LOCILO;
  char c = t[0];
  // Plain letters and digits, most of any text, are decided by their byte
  // (none of the tests below takes one of them).
  if (JeMala(c) || JeStevka(c) || JeVelika(c)) return ZNAK_CRKA;
  // The carons, by far the most frequent entities of Slovenian text, are
  // letters: no list need be searched for them.
  if (c == '&' && t[1] && std::strchr("cszCSZ", t[1]) && std::strncmp(t + 2, "caron;", 6) == 0)
    return ZNAK_CRKA;
  if (c == ' ' || c == '\v' || c == '\f') return ZNAK_PRESLEDEK;
  // Handled apart from kPresledki because a space may stand in place of the ';'. Without this,
  // "&nbsp " would fall through to the letters.
  if (c == '&' && Zacne(t, "&nbsp") && (t[5] == ';' || t[5] == ' ')) return ZNAK_PRESLEDEK;
  if (c == '&' && ZacneZEnim(t, kPresledki)) return ZNAK_PRESLEDEK;
  if (c == '\n' || c == '\r') return ZNAK_PRESLEDEK;
  if (c == '\t') return ZNAK_KONEC;
  // "&hellip;" must stay in kLocila, or it would leave here as a letter and never reach its own
  // test below.
  if (c == '&' && !ZacneZEnim(t, kLocila) && !JeGlagolskoLocilo(t)) return ZNAK_CRKA;
  if (c == '.' && !t[1]) return ZNAK_PIKA;
  if (c == '&' && Zacne(t, "&hellip;")) return ZNAK_KONEC;
  // Compares the whole remaining text, so "..." followed by anything is plain punctuation.
  if (c == '.' && (!std::strcmp(t, "...") || !std::strcmp(t, "...."))) return ZNAK_KONEC;
  if ((c == '!' || c == '?') && !t[1]) return ZNAK_KONEC;
  if (c == 0x12) return ZNAK_KRMILNI;
  return ZNAK_LOCILO;
}

bool JeVelikaCrka(const char *t) {
  if (!t) return false;
  return t[0] == '&' ? JeVelika(t[1]) : JeVelika(t[0]);
}

bool JeMalaCrka(const char *t) {
  if (!t) return false;
  if (t[0] != '&') return JeMala(t[0]);
  // Looks for the ';' only at positions 1 to 99. When found, the entity must be a letter:
  // "&scaron;" passes and "&quot;" fails. Without a ';' the first letter of the name decides
  // alone, and a numeric reference fails there because of its '#'.
  for (size_t k = 1; k < 100 && t[k]; ++k)
    if (t[k] == ';') {
      if (RazvrstiZnakSgml(t) != ZNAK_CRKA) return false;
      break;
    }
  return JeMala(t[1]);
}

bool JeNarekovaj(const char *t) { return t && ZacneZEnim(t, kNarekovaji); }

bool JeZakljucniNarekovaj(const char *t) { return t && ZacneZEnim(t, kZakljucniNarekovaji); }

size_t SteviloVelikihCrk(const char *t, ptrdiff_t meja) {
  return Prestej(t, meja, [](const char *z, size_t) { return JeVelikaCrka(z); });
}

size_t SteviloVelikihCrkAliStevk(const char *t, ptrdiff_t meja) {
  // JeStevka sees only the first byte, so a digit written as a reference does not count.
  return Prestej(t, meja, [](const char *z, size_t) { return JeVelikaCrka(z) || JeStevka(*z); });
}

size_t SteviloVelikihCrkStevkAliVezajev(const char *t, ptrdiff_t meja) {
  return Prestej(t, meja, [](const char *z, size_t) { return JeVelikaCrka(z) || JeStevka(*z) || *z == '-'; });
}

size_t SteviloMalihCrk(const char *t, ptrdiff_t meja) {
  return Prestej(t, meja, [](const char *z, size_t) { return JeMalaCrka(z); });
}

size_t SteviloMalihCrkAliStevk(const char *t, ptrdiff_t meja) {
  return Prestej(t, meja, [](const char *z, size_t) { return JeMalaCrka(z) || JeStevka(*z); });
}

size_t SteviloCrk(const char *t, ptrdiff_t meja) {
  return Prestej(t, meja, [](const char *z, size_t) { return JeMalaCrka(z) || JeVelikaCrka(z); });
}

size_t SteviloMalihCrkOpuscajevAliVezajev(const char *t, ptrdiff_t meja) {
  return Prestej(t, meja, [](const char *z, size_t) { return JeMalaCrka(z) || *z == '\'' || *z == '-'; });
}

size_t SteviloZacetnaVelika(const char *t, ptrdiff_t meja) {
  // The index counts characters, not bytes: in "&Scaron;ola" the reference is 0 and 'o' is 1, and
  // the result is 4. A single capital gives 1.
  return Prestej(t, meja, [](const char *z, size_t i) { return i == 0 ? JeVelikaCrka(z) : JeMalaCrka(z); });
}

size_t SteviloZacetnaVelikaZVezaji(const char *t, ptrdiff_t meja) {
  return Prestej(t, meja, [](const char *z, size_t i) {
    return i == 0 ? JeVelikaCrka(z) : JeMalaCrka(z) || *z == '\'' || *z == '-';
  });
}

size_t SteviloStevk(const char *t, ptrdiff_t meja) {
  if (!t) return 0;
  size_t p = 0;
  for (; t[p] && (meja < 0 || p < static_cast<size_t>(meja)); ++p)
    if (!JeStevka(t[p])) return 0;
  return p;
}

size_t DolzinaVelikegaZacetka(const char *t, ptrdiff_t meja) {
  if (!t) return 0;
  // A zacetek of 0 can mean "no lower case yet" because a lower-case letter at position 0 is
  // rejected through velike. "ABcd" gives 2, "&Scaron;ola" gives 8, and "ABC" gives 0.
  size_t p = 0, zacetek = 0;
  bool velike = false;
  while (t[p] && (meja < 0 || p < static_cast<size_t>(meja))) {
    if (JeVelikaCrka(t + p)) {
      if (zacetek) return 0;  // upper case after lower case
      velike = true;
    } else if (JeMalaCrka(t + p)) {
      if (!velike) return 0;
      if (!zacetek) zacetek = p;
    } else {
      return 0;
    }
    p += DolzinaZnaka(t + p);
  }
  return zacetek;
}

void PretvoriVMaleCrke(char *t) {
  if (!t) return;
  while (*t) {
    if (*t != '&') {
      *t = Mala(*t);
      ++t;
      continue;
    }
    size_t n = DolzinaZnakaSgml(t);
    // More than the first letter is folded because names such as "&AElig;" have two capitals. The
    // bound n keeps the change inside a reference broken off by a space: in "&A b" only the 'A'
    // changes.
    if (std::strncmp(t + 1, "Idot;", 5) != 0)
      for (size_t k = 1; k <= 4 && k < n && t[k] != ';'; ++k) t[k] = Mala(t[k]);
    t += n;
  }
}

void PretvoriVVelikeCrke(char *t, ptrdiff_t meja) {
  if (!t) return;
  size_t p = 0;
  while (t[p] && (meja < 0 || p < static_cast<size_t>(meja))) {
    if (t[p] != '&') {
      t[p] = Velika(t[p]);
      ++p;
      continue;
    }
    // Raising "&euro;" to "&Euro;" would give a name the lists no longer match. For a '&' at the
    // very end, the next byte is the NUL, which Velika returns unchanged.
    if (!ZacneZEnim(t + p, kSimboli)) t[p + 1] = Velika(t[p + 1]);
    p += DolzinaZnakaSgml(t + p);
  }
}

void VelikaZacetnica(char *t) {
  // An empty text needs no test of its own, since its NUL is written back as it was.
  if (!t || ZacneZEnim(t, kSimboli)) return;
  if (t[0] == '&')
    t[1] = Velika(t[1]);
  else
    t[0] = Velika(t[0]);
}

void OdstraniNaglasneZnake(char *t) {
  if (!t) return;
  static const char *const kNaglasi[] = {"acute;", "grave;", "circ;"};
  // The write position never passes the read position, so one buffer serves both. For "&eacute;" m
  // is 6: one byte is written and 8 are read. Other entities, such as "&ccaron;", are copied
  // unchanged.
  char *w = t;
  for (const char *r = t; *r;) {
    if (r[0] == '&' && (JeMala(r[1]) || JeVelika(r[1]))) {
      size_t m = 0;
      for (const char *n : kNaglasi)
        if (Zacne(r + 2, n)) m = std::strlen(n);
      if (m) {
        *w++ = r[1];
        r += 2 + m;
        continue;
      }
    }
    *w++ = *r++;
  }
  *w = 0;
}

int PrimerjajBrezVelikosti(const char *a, const char *b) {
  const unsigned char *x = reinterpret_cast<const unsigned char *>(a ? a : "");
  const unsigned char *y = reinterpret_cast<const unsigned char *>(b ? b : "");
  for (;; ++x, ++y) {
    // The mask makes the bytes unsigned, so those from 0x80 up sort after ASCII. Entity names are
    // folded like other text, which makes "&Scaron;" equal to "&scaron;". A null text compares as
    // empty.
    int ca = Mala(static_cast<char>(*x)) & 0xFF, cb = Mala(static_cast<char>(*y)) & 0xFF;
    if (ca != cb || !ca) return ca - cb;
  }
}
