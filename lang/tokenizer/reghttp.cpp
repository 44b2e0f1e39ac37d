/*
 * Recognizes the pieces of HTTP requests, such as request lines, URLs, header lines, cookies,
 * media ranges and protocol versions, directly in the text. Each Razpoznaj tries a match that
 * starts exactly at pos and reports it through Uspeh with the end, or through Neuspeh. Composite
 * elements run their member elements one after another, each starting from the konec of the one
 * before. Names and values are kept as byte positions in the text, so the same text is needed to
 * read them. Ponastavi puts an element and its members back to their defaults, which keeps parts
 * of an earlier or half-finished match from showing.
 */
#include "lang/tokenizer/reghttp.h"

#include <cstring>

#include "base/vzorci/regrazredi.h"

namespace {

// The cast keeps bytes from 0x80 up at 128 to 255; as plain char they could be negative and pass c
// < 0x20 as control characters.
unsigned char Bajt(const char *besedilo, size_t pos) { return static_cast<unsigned char>(besedilo[pos]); }
// A NUL ends the text even before len, and a null text counts as ended at every position, so
// callers may read a byte after this returns false.
bool JeKonec(const char *besedilo, size_t pos, size_t len) {
  return !besedilo || pos >= len || besedilo[pos] == '\0';
}
bool JeKrmilni(unsigned char c) { return c < 0x20 || c == 0x7F; }
bool JeStevka(unsigned char c) { return c >= '0' && c <= '9'; }
bool JeCrka(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Space or tab: the white space inside one line.
bool JePresledekVrstice(unsigned char c) { return c == ' ' || c == '\t'; }
constexpr T_REGOBSEG PRAZNO{};

// Past the bytes from pos for which ustreza(c) holds.
template <class F>
size_t Preskoci(const char *besedilo, size_t pos, size_t len, F ustreza) {
  while (!JeKonec(besedilo, pos, len) && ustreza(Bajt(besedilo, pos))) ++pos;
  // Equal to the starting pos when no byte fits; callers compare the two to detect an empty run.
  return pos;
}

bool JeZnak(const char *besedilo, size_t pos, size_t len, char c) {
  return !JeKonec(besedilo, pos, len) && besedilo[pos] == c;
}

}  // namespace

// Reads a decimal port of at most 65535. A larger number is refused as a whole, not cut short:
// "8080/" gives 8080 and ends at the slash, "65536" fails.
bool RRegElHTTPVrataURL::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  uint32_t v = 0;
  size_t d = pos;
  for (; !JeKonec(besedilo, d, len) && JeStevka(Bajt(besedilo, d)); ++d) {
    v = v * 10 + (Bajt(besedilo, d) - '0');
    // Leaving at the first value over the limit keeps v at 655359 or less, so a long run of digits
    // cannot overflow it.
    if (v > 65535) break;
  }
  if (d == pos || v > 65535) {
    vrata = 0;
    return Neuspeh(pos);
  }
  vrata = static_cast<uint16_t>(v);
  return Uspeh(pos, d);
}

void RRegElHTTPVrataURL::Ponastavi() {
  vrata = 0;
  NiRezultata();
}

// An empty segment is a match too; RRegElHTTPPotURL counts on this and does not look at the
// result.
bool RRegElHTTPSegmentPotiURL::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  return Uspeh(pos, Preskoci(besedilo, pos, len, [&](unsigned char c) {
                 return !JeKrmilni(c) && c != '/' && c != '?' &&
                        !RegJePresledek(static_cast<char>(c), locale);
               }));
}

// Reads digits with an optional fraction; either side of the point may be missing, so "1." gives 1
// and ".5" gives 0.5.
bool RRegElHTTPFaktorUtezi::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  size_t d = Preskoci(besedilo, pos, len, JeStevka);
  double v = 0;
  for (size_t i = pos; i < d; ++i) v = v * 10 + (Bajt(besedilo, i) - '0');
  if (JeZnak(besedilo, d, len, '.')) {
    size_t z = ++d;
    d = Preskoci(besedilo, d, len, JeStevka);
    double mesto = 0.1;
    // mesto is the weight of the current digit: for "0.25" it adds 2 * 0.1 and then 5 * 0.01.
    for (size_t i = z; i < d; ++i, mesto /= 10) v += (Bajt(besedilo, i) - '0') * mesto;
  }
  if (d == pos) {
    // A failed match leaves the same weight as Ponastavi, so a missing factor reads as 1.
    utez = 1.0f;
    return Neuspeh(pos);
  }
  utez = static_cast<float>(v);
  return Uspeh(pos, d);
}

void RRegElHTTPFaktorUtezi::Ponastavi() {
  utez = 1.0f;
  NiRezultata();
}

// Matches a name, "/", a major number and an optional "." with a minor one. The ranges are filled
// in on the way; the class's own Neuspeh clears them again when a later part does not fit.
bool RRegElHTTPProtokol::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  auto presledek = [&](unsigned char c) { return RegJePresledek(static_cast<char>(c), locale); };
  size_t d = Preskoci(besedilo, pos, len, [&](unsigned char c) { return c != '/' && !presledek(c); });
  if (d == pos || !JeZnak(besedilo, d, len, '/')) return Neuspeh(pos);
  ime = {pos, d};
  size_t z = d + 1;
  d = Preskoci(besedilo, z, len, JeStevka);
  if (d == z) return Neuspeh(pos);
  vecja = {z, d};
  manjsa = T_REGOBSEG();
  if (JeZnak(besedilo, d, len, '.')) {
    z = d + 1;
    d = Preskoci(besedilo, z, len, JeStevka);
    if (d == z) return Neuspeh(pos);
    manjsa = {z, d};
  }
  // Whitespace must follow the version but stays outside the match; a version that ends the text
  // is refused.
  if (JeKonec(besedilo, d, len) || !presledek(Bajt(besedilo, d))) return Neuspeh(pos);
  // Numbers past a byte are held at 255.
  auto stevilo = [&](const T_REGOBSEG &o) {
    uint32_t v = 0;
    // Stopping once v passes 255 keeps it at 2559 or less, however many digits there are.
    for (size_t i = o.zacetek; i < o.konec && v <= 255; ++i) v = v * 10 + (Bajt(besedilo, i) - '0');
    return v > 255 ? 255u : v;
  };
  // The major number goes in the high byte and the minor in the low one: "1.1" gives 257, "1"
  // gives 256. With both held at 255 the result still fits 16 bits, and the minor cannot spill
  // into the major.
  verzija =
      static_cast<uint16_t>(stevilo(vecja) * 256 + (manjsa.konec > manjsa.zacetek ? stevilo(manjsa) : 0));
  return Uspeh(pos, d);
}

void RRegElHTTPProtokol::Ponastavi() {
  ime = vecja = manjsa = T_REGOBSEG();
  // This is also the version a request reports when its line names no protocol or one that cannot
  // be read.
  verzija = VERZIJA_0_9;
  NiRezultata();
}

// Ponastavi runs before the base call, so each failing return in Razpoznaj drops the ranges
// already set and the base has the last word.
bool RRegElHTTPProtokol::Neuspeh(size_t pos) {
  Ponastavi();
  return RRegElementP::Neuspeh(pos);
}

// Takes "\n" or "\r\n"; a "\r" on its own is not a line end.
bool RRegElHTTPKonecVrstice::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  if (JeZnak(besedilo, pos, len, '\n')) return Uspeh(pos, pos + 1);
  if (JeZnak(besedilo, pos, len, '\r') && JeZnak(besedilo, pos + 1, len, '\n')) return Uspeh(pos, pos + 2);
  return Neuspeh(pos);
}

// Takes an optional line break and then at least one whitespace character. A break at pos with no
// whitespace after it fails, so it is left for the caller as a real line end.
bool RRegElHTTPPresledek::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  size_t d = konecVrstice.Razpoznaj(besedilo, pos, len, zastavice) ? konecVrstice.konec : pos;
  size_t k = Preskoci(besedilo, d, len,
                      [&](unsigned char c) { return RegJePresledek(static_cast<char>(c), locale); });
  if (k == d) return Neuspeh(pos);
  return Uspeh(pos, k);
}

void RRegElHTTPPresledek::Ponastavi() {
  konecVrstice.Ponastavi();
  NiRezultata();
}

// Ends because each match takes at least one byte. The last attempt has failed by then, so callers
// must use the returned position, not konec.
size_t RRegElHTTPPresledek::PreskociVse(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  while (Razpoznaj(besedilo, pos, len, zastavice)) pos = konec;
  return pos;
}

bool RRegElHTTPZnakBesedila::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  // Whitespace goes first, so a whole run, with a line break before it, counts as one character of
  // text.
  if (presledek.Razpoznaj(besedilo, pos, len, zastavice)) return Uspeh(pos, presledek.konec);
  // The signed comparison refuses control characters and also bytes from 0x80 up, which are
  // negative here.
  if (!JeKonec(besedilo, pos, len) && static_cast<signed char>(besedilo[pos]) >= 32)
    return Uspeh(pos, pos + 1);
  return Neuspeh(pos);
}

void RRegElHTTPZnakBesedila::Ponastavi() {
  presledek.Ponastavi();
  NiRezultata();
}

// Takes the longest run without whitespace, control characters or the listed separators, so
// "text/html" yields "text".
bool RRegElHTTPZeton::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  size_t d = Preskoci(besedilo, pos, len, [&](unsigned char c) {
    return !JeKrmilni(c) && !std::strchr("\"(),/:;<=>?@[\\]{}", c) &&
           !RegJePresledek(static_cast<char>(c), locale);
  });
  return d > pos ? Uspeh(pos, d) : Neuspeh(pos);
}

// Matches from quote to closing quote, while vsebina holds what lies between, with its backslashes
// still in place: for "\"a b\"" at 0 the match is 0 to 5 and vsebina 1 to 4. Without a closing
// quote it fails and vsebina stays empty.
bool RRegElHTTPNizVNarekovajih::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  vsebina = T_REGOBSEG();
  if (!JeZnak(besedilo, pos, len, '"')) return Neuspeh(pos);
  size_t d = pos + 1;
  while (!JeKonec(besedilo, d, len)) {
    if (besedilo[d] == '"') {
      vsebina = {pos + 1, d};
      return Uspeh(pos, d + 1);
    }
    // The byte after a backslash is passed over unread, so an escaped quote does not close the
    // string.
    if (besedilo[d] == '\\' && !JeKonec(besedilo, d + 1, len)) {
      d += 2;
    } else if (znak.Razpoznaj(besedilo, d, len, zastavice)) {
      d = znak.konec;
    } else {
      break;
    }
  }
  return Neuspeh(pos);
}

void RRegElHTTPNizVNarekovajih::Ponastavi() {
  vsebina = T_REGOBSEG();
  znak.Ponastavi();
  NiRezultata();
}

// The choice owns both alternatives given to its constructor; they must not be released elsewhere.
RRegElHTTPIzbira::~RRegElHTTPIzbira() {
  if (prva) prva->Unici();
  if (druga) druga->Unici();
}

// The alternatives are tried in order and the first match wins, even if the second would match
// more. Either may be null.
bool RRegElHTTPIzbira::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  for (RRegElementP<char> *e : {prva, druga}) {
    if (e && e->Razpoznaj(besedilo, pos, len, zastavice)) {
      // druga was not tried this time and may still hold a match from an earlier call.
      if (e == prva && druga) druga->Ponastavi();
      return Uspeh(pos, e->konec);
    }
  }
  return Neuspeh(pos);
}

void RRegElHTTPIzbira::Ponastavi() {
  if (prva) prva->Ponastavi();
  if (druga) druga->Ponastavi();
  NiRezultata();
}

// The order matters: Obseg casts druga to the quoted string.
RRegElHTTPVrednost::RRegElHTTPVrednost()
    : RRegElHTTPIzbira(new RRegElHTTPZeton, new RRegElHTTPNizVNarekovajih) {}

// Gives a token whole and a quoted string without its quotes; with no match the range is empty.
T_REGOBSEG RRegElHTTPVrednost::Obseg() const {
  if (prva->Ujema()) return {prva->zacetek, prva->konec};
  if (druga->Ujema()) return static_cast<const RRegElHTTPNizVNarekovajih *>(druga)->vsebina;
  return PRAZNO;
}

namespace {

// name LWS* "=" LWS* value, from pos.
bool ImeInVrednost(const char *besedilo, size_t pos, size_t len, unsigned zastavice, RRegElHTTPZeton &ime,
                   RRegElHTTPPresledek &presledek, RRegElHTTPVrednost &vrednost, size_t &konec) {
  // konec is written only when name, "=" and value have all matched; on failure ime may still hold
  // its match, so the callers reset it.
  if (!ime.Razpoznaj(besedilo, pos, len, zastavice)) return false;
  size_t d = presledek.PreskociVse(besedilo, ime.konec, len, zastavice);
  if (!JeZnak(besedilo, d, len, '=')) return false;
  d = presledek.PreskociVse(besedilo, d + 1, len, zastavice);
  if (!vrednost.Razpoznaj(besedilo, d, len, zastavice)) return false;
  konec = vrednost.konec;
  return true;
}

// Any LWS runs, then ";", LWS runs and what `del` recognizes, over and over;
// each match of `del` goes to `zapisi`. The end after the last one.
template <class D>
size_t Parametri(const char *besedilo, size_t pos, size_t len, unsigned zastavice,
                 RRegElHTTPPresledek &presledek, D &del, RDinTabela<T_HTTPPARAMETER> &zapisi) {
  // pos moves only past a complete parameter, so a loose ";" stays outside: in "text/html; q=1; "
  // the second round finds nothing after the ";" at 14, and the end returned is 14.
  for (;;) {
    size_t d = presledek.PreskociVse(besedilo, pos, len, zastavice);
    if (!JeZnak(besedilo, d, len, ';')) break;
    d = presledek.PreskociVse(besedilo, d + 1, len, zastavice);
    if (!del.Razpoznaj(besedilo, d, len, zastavice)) break;
    // The match must be recorded here, as the next round overwrites del.
    zapisi.Dodaj(del.Zapis());
    pos = del.konec;
  }
  return pos;
}

}  // namespace

bool RRegElHTTPParameter::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  size_t konec;
  if (ImeInVrednost(besedilo, pos, len, zastavice, ime, presledek, vrednost, konec)) return Uspeh(pos, konec);
  // Drops a name that matched without a value.
  Ponastavi();
  return Neuspeh(pos);
}

void RRegElHTTPParameter::Ponastavi() {
  ime.Ponastavi();
  vrednost.Ponastavi();
  presledek.Ponastavi();
  NiRezultata();
}

bool RRegElHTTPZvezdica::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  return JeZnak(besedilo, pos, len, '*') ? Uspeh(pos, pos + 1) : Neuspeh(pos);
}

bool RRegElHTTPVseVrste::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  if (!JeZnak(besedilo, pos, len, '*')) return Neuspeh(pos);
  if (JeZnak(besedilo, pos + 1, len, '/') && JeZnak(besedilo, pos + 2, len, '*')) return Uspeh(pos, pos + 3);
  return Uspeh(pos, pos + 1);
}

// Whitespace is allowed on both sides of the slash; the match runs from the type to the end of the
// subtype.
bool RRegElHTTPVrstaMedija::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  if (vrsta.Razpoznaj(besedilo, pos, len, zastavice)) {
    size_t d = presledek.PreskociVse(besedilo, vrsta.konec, len, zastavice);
    if (JeZnak(besedilo, d, len, '/')) {
      d = presledek.PreskociVse(besedilo, d + 1, len, zastavice);
      if (podvrsta.Razpoznaj(besedilo, d, len, zastavice)) return Uspeh(pos, podvrsta.konec);
    }
  }
  Ponastavi();
  return Neuspeh(pos);
}

void RRegElHTTPVrstaMedija::Ponastavi() {
  vrsta.Ponastavi();
  podvrsta.Ponastavi();
  presledek.Ponastavi();
  NiRezultata();
}

bool RRegElHTTPObsegMedija::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  parametri.OdstraniVse();
  if (!vrstaMedija.Razpoznaj(besedilo, pos, len, zastavice)) {
    Ponastavi();
    return Neuspeh(pos);
  }
  // Parameters are optional, and a malformed one ends the range before its ";" without failing it.
  // Read them from parametri, since parameter is just the working element of the loop.
  return Uspeh(pos, Parametri(besedilo, vrstaMedija.konec, len, zastavice, presledek, parameter, parametri));
}

void RRegElHTTPObsegMedija::Ponastavi() {
  parametri.OdstraniVse();
  vrstaMedija.Ponastavi();
  parameter.Ponastavi();
  presledek.Ponastavi();
  NiRezultata();
}

bool RRegElHTTPGostitelj::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  size_t d = Preskoci(besedilo, pos, len, [&](unsigned char c) {
    return !JeKrmilni(c) && c != '/' && c != ':' && !RegJePresledek(static_cast<char>(c), locale);
  });
  return d > pos ? Uspeh(pos, d) : Neuspeh(pos);
}

// Splits the path at its slashes: "/a/" gives "a" and an empty segment, "/" one empty segment. A
// path without a leading slash is accepted just at the end of the text, also as one empty segment.
bool RRegElHTTPPotURL::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  segmenti.OdstraniVse();
  size_t d = pos;
  if (JeZnak(besedilo, d, len, '/'))
    ++d;
  else if (!JeKonec(besedilo, d, len))
    return Neuspeh(pos);
  for (;;) {
    segment.Razpoznaj(besedilo, d, len, zastavice);
    segmenti.Dodaj(T_REGOBSEG{segment.zacetek, segment.konec});
    d = segment.konec;
    if (!JeZnak(besedilo, d, len, '/')) break;
    ++d;
  }
  return Uspeh(pos, d);
}

void RRegElHTTPPotURL::Ponastavi() {
  segmenti.OdstraniVse();
  segment.Ponastavi();
  NiRezultata();
}

// The name ends at the first "=", and the value may contain more of them: "a=b=c" gives "a" and
// "b=c". Without "=" the value keeps its default range; without a name the match fails.
bool RRegElHTTPParameterPoizvedbe::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  auto delVrednosti = [&](unsigned char c) {
    return !JeKrmilni(c) && c != '&' && !RegJePresledek(static_cast<char>(c), locale);
  };
  size_t d = Preskoci(besedilo, pos, len, [&](unsigned char c) { return c != '=' && delVrednosti(c); });
  parameter = T_HTTPPARAMETER();
  if (d == pos) return Neuspeh(pos);
  parameter.ime = {pos, d};
  if (JeZnak(besedilo, d, len, '=')) {
    size_t z = d + 1;
    d = Preskoci(besedilo, z, len, delVrednosti);
    parameter.vrednost = {z, d};
  }
  return Uspeh(pos, d);
}

void RRegElHTTPParameterPoizvedbe::Ponastavi() {
  parameter = T_HTTPPARAMETER();
  NiRezultata();
}

bool RRegElHTTPNaslovURL::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  Ponastavi();
  size_t d = pos;
  static const char SHEMA[] = "http://";
  bool zShemo = true;
  for (size_t i = 0; zShemo && i < 7; ++i) {
    if (JeKonec(besedilo, pos + i, len)) {
      zShemo = false;
      break;
    }
    unsigned char c = Bajt(besedilo, pos + i);
    // The scheme is compared without regard to case.
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    zShemo = c == static_cast<unsigned char>(SHEMA[i]);
  }
  if (zShemo) {
    if (!gostitelj.Razpoznaj(besedilo, pos + 7, len, zastavice)) return Neuspeh(pos);
    d = gostitelj.konec;
    // If no valid port follows the colon, d stays on it, and the path then fails there, so the
    // whole URL is refused.
    if (JeZnak(besedilo, d, len, ':') && vrataURL.Razpoznaj(besedilo, d + 1, len, zastavice)) {
      vrata = vrataURL.vrata;
      d = vrataURL.konec;
    }
  }
  if (!pot.Razpoznaj(besedilo, d, len, zastavice)) return Neuspeh(pos);
  d = pot.konec;
  if (JeZnak(besedilo, d, len, '?')) {
    // q steps over the "&", while d moves only after a matched parameter: "/a?x=1&" ends at 6,
    // before the last "&".
    for (size_t q = d + 1; parameter.Razpoznaj(besedilo, q, len, zastavice); q = parameter.konec + 1) {
      parametri.Dodaj(parameter.parameter);
      d = parameter.konec;
      if (!JeZnak(besedilo, d, len, '&')) break;
    }
  }
  return Uspeh(pos, d);
}

void RRegElHTTPNaslovURL::Ponastavi() {
  vrata = PRIVZETA_VRATA;
  gostitelj.Ponastavi();
  vrataURL.Ponastavi();
  pot.Ponastavi();
  parameter.Ponastavi();
  parametri.OdstraniVse();
  NiRezultata();
}

bool RRegElHTTPNaslovURL::Neuspeh(size_t pos) {
  Ponastavi();
  return RRegElementP::Neuspeh(pos);
}

// Splits a tag into runs of letters: "en-US" gives 0 to 2 and 3 to 5. A hyphen with no letter
// after it stays outside the match.
bool RRegElHTTPJezik::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  podoznake.OdstraniVse();
  size_t d = Preskoci(besedilo, pos, len, JeCrka);
  if (d == pos) return Neuspeh(pos);
  podoznake.Dodaj(T_REGOBSEG{pos, d});
  while (JeZnak(besedilo, d, len, '-')) {
    size_t k = Preskoci(besedilo, d + 1, len, JeCrka);
    if (k == d + 1) break;
    podoznake.Dodaj(T_REGOBSEG{d + 1, k});
    d = k;
  }
  return Uspeh(pos, d);
}

void RRegElHTTPJezik::Ponastavi() {
  podoznake.OdstraniVse();
  NiRezultata();
}

bool RRegElHTTPAtributPiskotka::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  size_t konec;
  // The "$" belongs to the match but not to ime, which starts one byte later.
  if (JeZnak(besedilo, pos, len, '$') &&
      ImeInVrednost(besedilo, pos + 1, len, zastavice, ime, presledek, vrednost, konec))
    return Uspeh(pos, konec);
  Ponastavi();
  return Neuspeh(pos);
}

void RRegElHTTPAtributPiskotka::Ponastavi() {
  ime.Ponastavi();
  vrednost.Ponastavi();
  presledek.Ponastavi();
  NiRezultata();
}

bool RRegElHTTPPiskotek::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  atributi.OdstraniVse();
  size_t konec;
  if (!ImeInVrednost(besedilo, pos, len, zastavice, ime, presledek, vrednost, konec)) {
    Ponastavi();
    return Neuspeh(pos);
  }
  // Attributes must begin with "$", so the match stops before the ";" of the next cookie: "a=1;
  // $v=2; b=3" ends after the 2 and leaves "; b=3" to the caller.
  return Uspeh(pos, Parametri(besedilo, konec, len, zastavice, presledek, atribut, atributi));
}

void RRegElHTTPPiskotek::Ponastavi() {
  atributi.OdstraniVse();
  ime.Ponastavi();
  vrednost.Ponastavi();
  presledek.Ponastavi();
  atribut.Ponastavi();
  NiRezultata();
}

// Splits at the first slash: "abc/1.2 x" gives ime 0 to 3 and verzija 4 to 7. The version runs to
// the next whitespace and may hold further slashes.
bool RRegElHTTPIzdelek::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned) {
  auto znak = [&](unsigned char c) { return !RegJePresledek(static_cast<char>(c), locale); };
  size_t d = Preskoci(besedilo, pos, len, [&](unsigned char c) { return c != '/' && znak(c); });
  ime = {pos, d};
  verzija = T_REGOBSEG();
  if (JeZnak(besedilo, d, len, '/')) {
    size_t z = d + 1;
    d = Preskoci(besedilo, z, len, znak);
    verzija = {z, d};
  }
  if (d > pos) return Uspeh(pos, d);
  Ponastavi();
  return Neuspeh(pos);
}

void RRegElHTTPIzdelek::Ponastavi() {
  ime = verzija = T_REGOBSEG();
  NiRezultata();
}

// Reads method, URL and optional protocol up to and including the line end. A line that the text
// cuts off before its end is refused, and the class's Neuspeh then clears all parts.
bool RRegElHTTPZahteva::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  auto presledek = [&](unsigned char c) { return RegJePresledek(static_cast<char>(c), locale); };
  auto beseda = [&](unsigned char c) { return !presledek(c); };
  Ponastavi();
  size_t d = Preskoci(besedilo, pos, len, JePresledekVrstice);
  size_t k = Preskoci(besedilo, d, len, beseda);
  if (k == d) return Neuspeh(pos);
  metoda = {d, k};
  d = Preskoci(besedilo, k, len, JePresledekVrstice);
  // At least one space or tab must separate the method from the URL, and the URL must stand on the
  // same line.
  if (d == k || konecVrstice.Razpoznaj(besedilo, d, len, zastavice) ||
      !url.Razpoznaj(besedilo, d, len, zastavice))
    return Neuspeh(pos);
  d = url.konec;
  if (!konecVrstice.Razpoznaj(besedilo, d, len, zastavice)) {
    k = Preskoci(besedilo, d, len, JePresledekVrstice);
    if (k == d) return Neuspeh(pos);
    // An unreadable protocol does not fail the request; it reads like a missing one, and the scan
    // below starts again from k to find the line end.
    if (!protokol.Razpoznaj(besedilo, k, len, zastavice)) protokol.Ponastavi();
    // Whatever follows up to the line end belongs to the line.
    for (d = k; !konecVrstice.Razpoznaj(besedilo, d, len, zastavice); ++d)
      if (JeKonec(besedilo, d, len)) return Neuspeh(pos);
  }
  return Uspeh(pos, konecVrstice.konec);
}

void RRegElHTTPZahteva::Ponastavi() {
  metoda = T_REGOBSEG();
  url.Ponastavi();
  protokol.Ponastavi();
  konecVrstice.Ponastavi();
  NiRezultata();
}

bool RRegElHTTPZahteva::Neuspeh(size_t pos) {
  Ponastavi();
  return RRegElementP::Neuspeh(pos);
}

// Reads a name, ":" and a value with its continuation lines, and ends at the start of the next
// header line. An empty line has no name and fails, which tells a caller where the headers stop.
bool RRegElHTTPGlava::Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) {
  Ponastavi();
  if (!ime.Razpoznaj(besedilo, pos, len, zastavice)) return Neuspeh(pos);
  size_t d = Preskoci(besedilo, ime.konec, len, JePresledekVrstice);
  if (!JeZnak(besedilo, d, len, ':')) return Neuspeh(pos);
  ++d;
  // SIZE_MAX means that no byte other than a space or tab has been seen yet.
  size_t zacetek = SIZE_MAX, konecV = 0;
  // The value runs over continuation lines, which begin with a space or tab.
  for (;;) {
    while (!JeKonec(besedilo, d, len) && !konecVrstice.Razpoznaj(besedilo, d, len, zastavice)) {
      if (!JePresledekVrstice(Bajt(besedilo, d))) {
        if (zacetek == SIZE_MAX) zacetek = d;
        // Moving the end only at such bytes trims blanks on both sides but keeps inner ones and
        // line breaks: "A: b\r\n c\r\n" gives a value from 3 to 8.
        konecV = d + 1;
      }
      ++d;
    }
    // The last line needs its line end too, so a header cut off by the end of the text fails.
    if (JeKonec(besedilo, d, len)) return Neuspeh(pos);
    d = konecVrstice.konec;
    if (JeKonec(besedilo, d, len) || !JePresledekVrstice(Bajt(besedilo, d))) break;
  }
  zacetekImena = static_cast<int64_t>(ime.zacetek);
  konecImena = static_cast<int64_t>(ime.konec);
  // A header with a blank value still matches, with both value positions left at -1.
  if (zacetek != SIZE_MAX) {
    zacetekVrednosti = static_cast<int64_t>(zacetek);
    konecVrednosti = static_cast<int64_t>(konecV);
  }
  return Uspeh(pos, d);
}

void RRegElHTTPGlava::Ponastavi() {
  // -1 marks a position as absent, since 0 is a valid offset in the text.
  zacetekImena = konecImena = zacetekVrednosti = konecVrednosti = -1;
  ime.Ponastavi();
  konecVrstice.Ponastavi();
  NiRezultata();
}

bool RRegElHTTPGlava::Neuspeh(size_t pos) {
  Ponastavi();
  return RRegElementP::Neuspeh(pos);
}
