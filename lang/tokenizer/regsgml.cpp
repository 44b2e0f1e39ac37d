/*
 * Matches SGML-encoded text character by character: a byte or an "&...;" reference is decoded to
 * UTF-16 units, judged, and reported as a byte range of the original text. The forward reader
 * serves the recognizers; the backward reader serves the word boundaries, which also look at the
 * character before a position. Single-character recognizers hand a test to Poskusi, while the
 * literal recognizer walks the text itself and the branch recognizer tries its literals in order.
 * Speed comes from remembered results: the last reference per thread, position tables inside each
 * set, and the first units of a branch's literals. Set tables depend on the locale and are rebuilt
 * when it changes.
 */
#include "lang/tokenizer/regsgml.h"

#include <cstring>
#include <new>

#include "base/vzorci/regrazredi.h"
#include "lang/codec/entitete.h"
#include "lang/codec/sgml.h"
#include "lang/codec/stevilo.h"
#include "lang/tokenizer/regosnova.h"
#include "platform/ctype16.h"

namespace {

// The result points into the caller's buffer, so it lasts only as long as that buffer and until
// its next use. A unit of 0 gives an empty string, not null.
const char16_t *EnaEnota(char16_t c, char16_t medpomnilnik[2]) {
  medpomnilnik[0] = c;
  medpomnilnik[1] = 0;
  return medpomnilnik;
}

// A byte that stands for itself; bytes from 0x80 up are read as code page
// 1250, as the codec reads them.
const char16_t *Bajt(char b, char16_t medpomnilnik[2]) {
  // Plain char may be signed; without the cast a byte from 0x80 up could be negative and pass for
  // ASCII.
  unsigned char c = static_cast<unsigned char>(b);
  return EnaEnota(c < 0x80 ? char16_t(c) : ZnakIz1250(c), medpomnilnik);
}

// The character of the reference body between '&' and ';': a numeric
// reference of two or more bytes after '#', else a named entity. Null for a
// name that is in no table.
const char16_t *Telo(const char *telo, size_t m, char16_t medpomnilnik[2]) {
  // For "#x41" m is 4 and od is 2, so the two digits "41" are read in base 16 and give 0x41. A
  // lone "#" goes to the name lookup instead.
  if (m >= 2 && telo[0] == '#') {
    bool hex = telo[1] == 'x' || telo[1] == 'X';
    size_t od = hex ? 2 : 1;
    unsigned char zastavice = 0;
    uint64_t v = PreberiCeloStevilo(telo + od, m - od, nullptr, hex ? 16 : 10, &zastavice);
    bool minus = zastavice & RAZCLENI_MINUS;
    if (zastavice & RAZCLENI_PREKORACITEV)
      v = minus ? 0 : 0xFFFF;
    else if (minus)
      v = ~v;
    // Only the low 16 bits are kept: a v of 0x10041 becomes 0x41. A v of 0 still gives a non-null
    // result, so the caller counts the reference as known.
    return EnaEnota(static_cast<char16_t>(v), medpomnilnik);
  }
  return NajdiEntiteto(telo, m);
}

bool JeBelBajt(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

size_t SteviloEnot(const char16_t *c) {
  size_t n = 0;
  while (c[n]) ++n;
  return n;
}

// Both sides of a comparison must go through here with the same flags and locale, or equal letters
// may differ.
char16_t Slozi(char16_t c, unsigned zastavice, _locale_t locale) {
  return (zastavice & REG_BREZ_VELIKOSTI) ? RegPomanjsaj(c, locale) : c;
}

bool JePresledek16(char16_t c, unsigned zastavice, _locale_t locale) {
  if (!(zastavice & REG_LF_FF_PRESLEDEK) && (c == 10 || c == 12)) return false;
  return RegJePresledek(c, locale);
}

bool JeKombinirajoci(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// SGML text as UTF-16, no reference kept as written.
void Dekodiraj(RNizU &cilj, const char *sgml, size_t n) {
  // The buffer is sized from the byte count, then the length is set from what was really decoded:
  // "&#65;" takes five bytes but yields one unit.
  size_t m = DolzinaDo(sgml, n);
  char16_t *p = cilj.Pripravi(m);
  cilj.NastaviDolzino(SgmlVUnicode(p, m + 1, sgml, m, 0));
}

// The last decoded reference, '&' and ';' included in its bytes. A null znak with a nonzero length
// means that the character is the single unit in enota.
struct ZadnjaReferenca {
  char bajti[16];
  size_t dolzina = 0;  // 0 none
  const char16_t *znak = nullptr;
  char16_t enota = 0;
};

}  // namespace

const char16_t *podrobno::PreberiZnakSGML(const char *besedilo, size_t pos, size_t len, size_t *naslednji,
                                          char16_t medpomnilnik[2]) {
  // At the end the position does not advance, so a loop over characters has to test for the end
  // itself.
  if (!besedilo || pos >= len || besedilo[pos] == '\0') {
    *naslednji = pos;
    return EnaEnota(0, medpomnilnik);
  }
  *naslednji = pos + 1;
  if (besedilo[pos] != '&') return Bajt(besedilo[pos], medpomnilnik);
  // The recognizers tried at one position each read its reference again:
  // the last one read is kept by its bytes, which alone decide it.
  thread_local ZadnjaReferenca zadnja;
  // Compared byte by byte: the text may end (NUL) before the kept bytes do,
  // and nothing past its end may be read.
  auto Enaka = [&] {
    for (size_t k = 0; k < zadnja.dolzina; ++k)
      if (besedilo[pos + k] != zadnja.bajti[k]) return false;
    return true;
  };
  // The length test comes first so that the comparison stays within len.
  if (zadnja.dolzina && zadnja.dolzina <= len - pos && Enaka()) {
    *naslednji = pos + zadnja.dolzina;
    // A numeric character is written anew into this caller's buffer, since the buffer of the call
    // that first decoded it may be gone.
    return zadnja.znak ? zadnja.znak : EnaEnota(zadnja.enota, medpomnilnik);
  }
  ptrdiff_t m = PoisciKonecEntitete(besedilo + pos + 1, len - pos - 1);
  if (m >= 0) {
    // An unknown name falls through to the last line, which consumes the '&' alone; the name's
    // bytes are then read as ordinary characters.
    if (const char16_t *c = Telo(besedilo + pos + 1, static_cast<size_t>(m), medpomnilnik)) {
      *naslednji = pos + 1 + static_cast<size_t>(m) + 1;
      // For "&#65;" the body "#65" has m 3, so n is 5. A reference longer than the 16 kept bytes
      // is still returned, but the earlier record stays in place.
      const size_t n = static_cast<size_t>(m) + 2;
      if (n <= sizeof zadnja.bajti) {
        std::memcpy(zadnja.bajti, besedilo + pos, n);
        zadnja.dolzina = n;
        // A named reference's units stay in the table; a numeric one's
        // single unit is kept by value.
        zadnja.znak = c == medpomnilnik ? nullptr : c;
        zadnja.enota = c[0];
      }
      return c;
    }
  }
  return EnaEnota(u'&', medpomnilnik);
}

// Gives the same kind of result as the forward reader, found by searching back from a ';' for its
// '&'. In "a&lt;" with konec 5 the '&' is at 1, the body has 4 - 2 = 2 bytes, and zacetek becomes
// 1.
const char16_t *PreberiZnakSGMLNazaj(const char *besedilo, size_t konec, size_t *zacetek,
                                     char16_t medpomnilnik[2]) {
  if (!besedilo || konec == 0) {
    *zacetek = 0;
    return EnaEnota(0, medpomnilnik);
  }
  *zacetek = konec - 1;
  if (besedilo[konec - 1] != ';') return Bajt(besedilo[konec - 1], medpomnilnik);
  // The test before the decrement lets index 0 be visited without the unsigned counter wrapping;
  // with konec 1 the loop does not run.
  for (size_t i = konec - 1; i-- > 0;) {
    char c = besedilo[i];
    if (c == ';' || JeBelBajt(c)) break;
    if (c != '&') continue;
    if (const char16_t *z = Telo(besedilo + i + 1, konec - 1 - (i + 1), medpomnilnik)) {
      *zacetek = i;
      return z;
    }
    // The nearest '&' decides: if its body is unknown, no earlier one is tried and the ';' stands
    // alone.
    break;
  }
  return EnaEnota(u';', medpomnilnik);
}

RRegElZnakSGML::RRegElZnakSGML(const char *sgml, size_t n, bool negiran_) : negiran(negiran_) {
  if (!sgml || n == 0 || !sgml[0]) return;
  char16_t medpomnilnik[2];
  size_t k;
  // Just the first character is taken; whatever follows it in sgml is ignored.
  const char16_t *c = PreberiZnakSGML(sgml, 0, n, &k, medpomnilnik);
  znak.Nastavi(c, SIZE_MAX);
}

// Lengths are compared before units, so neither string is read past its end. Negation still needs
// a character to be there: at the end of the text Poskusi fails before this test runs.
bool RRegElZnakSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  return Poskusi(besedilo, pos, len, [&](const char16_t *c) {
    const char16_t *z = znak.VrniNiz();
    size_t n = znak.VrniDolzino();
    bool enak = SteviloEnot(c) == n;
    for (size_t i = 0; enak && i < n; ++i)
      enak = Slozi(c[i], zastavice, locale) == Slozi(z[i], zastavice, locale);
    return enak != negiran;
  });
}

// Here and in the class recognizers below, a character of several units is judged by its first
// unit.
bool RRegElPresledekSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  return Poskusi(besedilo, pos, len,
                 [&](const char16_t *c) { return JePresledek16(c[0], zastavice, locale) != negiran; });
}

bool RRegElLociloSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  return Poskusi(besedilo, pos, len, [&](const char16_t *c) { return RegJeLocilo(c[0], locale) != negiran; });
}

bool RRegElPresledekAliLociloSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len,
                                             unsigned zastavice) {
  return Poskusi(besedilo, pos, len, [&](const char16_t *c) {
    return (JePresledek16(c[0], zastavice, locale) || RegJeLocilo(c[0], locale)) != negiran;
  });
}

bool RRegElCrkaAliStevkaSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  return Poskusi(besedilo, pos, len,
                 [&](const char16_t *c) { return RegJeCrkaAliStevka(c[0], locale) != negiran; });
}

RRegElMaskaSGML::RRegElMaskaSGML(const char *sgml, size_t n, bool negiran_) : RRegElEnZnakSGML(negiran_) {
  Dekodiraj(nabor, sgml, n);
}

// Compares whole elements, so a bare letter does not match the same letter with a mark. In the set
// "a", U+0301, "b" the elements start at 0 and 2: a search for "a" alone gives -1, one for "b"
// gives 2.
int64_t RRegElMaskaSGML::Najdi(const char16_t *c, unsigned zastavice) const {
  size_t k = SteviloEnot(c);
  const char16_t *s = nabor.VrniNiz();
  size_t m = nabor.VrniDolzino();
  for (size_t i = 0; i < m;) {
    // The element: a unit or a surrogate pair, then its combining marks.
    size_t j = i + 1;
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && j < m && s[j] >= 0xDC00 && s[j] <= 0xDFFF) ++j;
    while (j < m && JeKombinirajoci(s[j])) ++j;
    bool enak = j - i == k;
    for (size_t u = 0; enak && u < k; ++u)
      enak = Slozi(c[u], zastavice, locale) == Slozi(s[i + u], zastavice, locale);
    if (enak) return static_cast<int64_t>(i);
    i = j;
  }
  return -1;
}

// A small cache in front of Najdi. Unit 0 is kept out because it marks an empty slot, and sets too
// long for a 16-bit offset go straight to the search.
int64_t RRegElMaskaSGML::NajdiDrugi(const char16_t *c, unsigned zastavice) {
  if (!c[0] || c[1] || nabor.VrniDolzino() > INT16_MAX) return Najdi(c, zastavice);
  // Case folding depends on the locale, so positions found under another one are dropped.
  if (drugiLocale_ != locale) {
    for (auto &vrsta : drugi_)
      for (T_DRUGI &d : vrsta) d = T_DRUGI{};
    drugiLocale_ = locale;
  }
  // The low six bits choose the slot: U+010D and U+014D both fall in slot 13 and displace each
  // other. A result of -1 is kept as well, which spares repeated searches for characters outside
  // the set.
  T_DRUGI &d = drugi_[(zastavice & REG_BREZ_VELIKOSTI) ? 1 : 0][c[0] & 63];
  if (d.znak != c[0]) d = {c[0], static_cast<int16_t>(Najdi(c, zastavice))};
  return d.indeks;
}

// Writes to the object's tables, so calls on one object must not overlap between threads. The set
// must stay unchanged once matching has begun, because the tables are renewed for a new locale but
// not for a new set.
bool RRegElMaskaSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  indeks = -1;
  if (ImaZnak(besedilo, pos, len)) {
    const unsigned char b = static_cast<unsigned char>(besedilo[pos]);
    // '&' is left out because it may begin a reference, which has to be decoded first.
    if (b < 0x80 && b != '&' && nabor.VrniDolzino() <= INT16_MAX) {
      // A plain byte is its own character: its position comes from the table.
      if (!asciiPripravljen_ || asciiLocale_ != locale) {
        for (unsigned z = 0; z < 2; ++z)
          for (char16_t c = 1; c < 128; ++c) {
            const char16_t znak[2] = {c, 0};
            ascii_[z][c] = static_cast<int16_t>(Najdi(znak, z ? REG_BREZ_VELIKOSTI : 0));
          }
        asciiLocale_ = locale;
        asciiPripravljen_ = true;
      }
      const int64_t najden = ascii_[(zastavice & REG_BREZ_VELIKOSTI) ? 1 : 0][b];
      if ((najden >= 0) == negiran) return Neuspeh(pos);
      // A negated match has no element to name, so indeks stays -1.
      if (!negiran) indeks = najden;
      return Uspeh(pos, pos + 1);
    }
  }
  int64_t najden = -1;
  bool ujema = Poskusi(besedilo, pos, len, [&](const char16_t *c) {
    najden = NajdiDrugi(c, zastavice);
    return (najden >= 0) != negiran;
  });
  if (ujema && !negiran) indeks = najden;
  return ujema;
}

RRegElNizSGML::RRegElNizSGML(const char *sgml, size_t n) { Dekodiraj(niz, sgml, n); }

bool RRegElNizSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  const char16_t *l = niz.VrniNiz();
  size_t m = niz.VrniDolzino(), i = 0, d = pos;
  // An empty literal matches with zero width anywhere, even at the end of the text.
  if (m == 0) return Uspeh(pos, pos);
  while (ImaZnak(besedilo, d, len)) {
    char16_t medpomnilnik[2];
    const char16_t *c = PreberiZnakSGML(besedilo, d, len, &d, medpomnilnik);
    // Units are compared without regard to character borders, so one entity of two units equals
    // two references of one unit each. When the literal runs out inside a character, d already
    // lies past that whole character.
    for (; *c && i < m; ++c, ++i)
      if (Slozi(*c, zastavice, locale) != Slozi(l[i], zastavice, locale)) return Neuspeh(pos);
    if (i == m) return Uspeh(pos, d);
  }
  return Neuspeh(pos);
}

// For "a\0bc\0\0" the literals start at 0 and 2; i then becomes 5, where the empty entry ends the
// list.
RRegElVejitevNizovSGML::RRegElVejitevNizovSGML(const char *seznam, size_t n) {
  for (size_t i = 0; seznam && i < n && seznam[i];) {
    size_t m = DolzinaDo(seznam + i, n - i);
    Dodaj(seznam + i, m);
    i += m + 1;
  }
}

// Null pointers are skipped, but an empty string is added as a literal that matches everywhere.
RRegElVejitevNizovSGML::RRegElVejitevNizovSGML(std::initializer_list<const char *> nizi) {
  for (const char *s : nizi)
    if (s) Dodaj(s, SIZE_MAX);
}

RRegElVejitevNizovSGML::~RRegElVejitevNizovSGML() {
  for (RRegElementP<char> *e : elementi) delete e;
}

// Keeps prve_ in step with elementi, index for index; the quick path and LahkoZacneZ rely on that.
void RRegElVejitevNizovSGML::Dodaj(const char *sgml, size_t n) {
  auto *niz = new (std::nothrow) RRegElNizSGML(sgml, n);
  if (!niz) SproziIzjemo(IZJEMA_POMNILNIK);
  elementi.Dodaj(niz);
  const char16_t prva = niz->niz.VrniDolzino() ? niz->niz.VrniNiz()[0] : 0;
  prve_.push_back(prva);
  // One bit per ASCII unit in two words: 'a' is 97, so it sets bit 33 of word 1.
  if (prva > 0 && prva < 128)
    prveAscii_[prva >> 6] |= uint64_t{1} << (prva & 63);
  else
    prazna_ = prazna_ || prva == 0;
  prvaNeAscii_ = prvaNeAscii_ || prva >= 128;
}

bool RRegElVejitevNizovSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  const size_t n = elementi.VrniStevilo();
  // When the two lists differ in length, first units cannot be paired with literals, and the
  // general Izberi takes over.
  if (ImaZnak(besedilo, pos, len) && prve_.size() == n) {
    const unsigned char b = static_cast<unsigned char>(besedilo[pos]);
    if (b < 0x80 && b != '&') {
      // The byte is the text's first unit: a literal that begins with
      // another unit fails at once, so it is not tried. The rest as Izberi.
      const char16_t znak = Slozi(b, zastavice, locale);
      for (size_t i = 0; i < n; ++i) {
        const char16_t u = prve_[i];
        // This merely filters; the literal still compares itself in full. Empty literals have u 0
        // and are tried every time, and folding both units keeps case-blind candidates in play.
        if (u && u != b && Slozi(u, zastavice, locale) != znak) continue;
        RRegElementP<char> *e = elementi[i];
        if (!e || !e->Razpoznaj(besedilo, pos, len, zastavice)) continue;
        zacetek = e->zacetek;
        konec = e->konec;
        // Later literals are reset so that they do not show a match from an earlier call.
        for (size_t j = i + 1; j < n; ++j)
          if (elementi[j]) elementi[j]->Ponastavi();
        indeks = static_cast<int64_t>(i);
        return true;
      }
      Neuspeh(pos);
      indeks = -1;
      return false;
    }
  }
  indeks = IndeksVeje(Izberi(besedilo, pos, len, zastavice));
  return indeks >= 0;
}

// False is certain, while true means only that a match is possible. An empty literal, or lists out
// of step, rule nothing out and give true.
bool RRegElVejitevNizovSGML::LahkoZacneZ(char16_t u) const {
  if (prve_.size() != elementi.VrniStevilo() || prazna_) return true;
  if (u > 0 && u < 128) return (prveAscii_[u >> 6] >> (u & 63)) & 1;
  if (u >= 128 && !prvaNeAscii_) return false;
  for (char16_t prva : prve_)
    if (prva == 0 || prva == u) return true;
  return false;
}

void RRegElVejitevNizovSGML::Ponastavi() {
  indeks = -1;
  RRegElVejitevP<char>::Ponastavi();
}

bool RRegElDNSNaslovZnakSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  // Works on a copy, so a failed try leaves alfanum as the last match set it.
  bool a = alfanum;
  bool ujema = Poskusi(besedilo, pos, len, [&](const char16_t *c) {
    char16_t c0 = c[0];
    // The ASCII tests need a single-unit character; the locale's letters and digits are accepted
    // only when crke is set.
    bool enota = c0 && !c[1];
    if (enota && ((c0 >= u'a' && c0 <= u'z') || (c0 >= u'A' && c0 <= u'Z') || (c0 >= u'0' && c0 <= u'9'))) {
      a = true;
    } else if (enota && c0 == u'-') {
      a = false;
    } else if (crke && RegJeCrkaAliStevka(c0, locale)) {
      a = true;
    } else {
      return false;
    }
    return true;
  });
  if (ujema) alfanum = a;
  return ujema;
}

// This and the next three differ only in NABOR, the ASCII characters that their base class allows
// besides letters and digits.
bool RRegElIPv6IDObmocjaZnakSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  return PoskusiNabor(besedilo, pos, len, NABOR);
}

bool RRegElURLUporabnikZnakSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  return PoskusiNabor(besedilo, pos, len, NABOR);
}

bool RRegElURLGesloZnakSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  return PoskusiNabor(besedilo, pos, len, NABOR);
}

bool RRegElURLPotZnakSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  return PoskusiNabor(besedilo, pos, len, NABOR);
}

// Bits are not combined: with MEJA_LOCILO and MEJA_STEVKA both set, only punctuation is tested.
// With no bit set no character is in the class.
bool RRegElMejaBesedeSGML::VRazredu(const char16_t *c) const {
  if (razred & MEJA_PRESLEDEK) return RegJePresledek(c[0], locale);
  if (razred & MEJA_LOCILO) return RegJeLocilo(c[0], locale);
  if (razred & MEJA_STEVKA) return iswdigit16(c[0]);
  if (razred & MEJA_LOCILO2) return RegJeLocilo(c[0], locale);
  return false;
}

int RRegElMejaBesedeSGML::Pred(const char *besedilo, size_t pos) const {
  if (!besedilo || pos == 0) return -1;
  char16_t medpomnilnik[2];
  size_t z;
  return VRazredu(PreberiZnakSGMLNazaj(besedilo, pos, &z, medpomnilnik));
}

int RRegElMejaBesedeSGML::Na(const char *besedilo, size_t pos, size_t len) const {
  if (!ImaZnak(besedilo, pos, len)) return -1;
  char16_t medpomnilnik[2];
  size_t k;
  return VRazredu(PreberiZnakSGML(besedilo, pos, len, &k, medpomnilnik));
}

// Comparing with 0 lets the edge of the text, -1, count like a character of the class. With white
// space as the class, "ab cd" has starts at 0 and 3; at 1 the 'a' before it rules a start out.
// Negation reverses the whole condition, so a negated boundary also matches at the end of the
// text.
bool RRegElZacetekBesedeSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  return Meja(pos, Pred(besedilo, pos) != 0 && Na(besedilo, pos, len) == 0);
}

// The mirror case: in "ab cd" the ends are at 2, where a space follows, and at 5, where nothing
// does.
bool RRegElKonecBesedeSGML::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  return Meja(pos, Pred(besedilo, pos) == 0 && Na(besedilo, pos, len) != 0);
}
