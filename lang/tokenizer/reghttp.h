// Recognizers of the parts of HTTP/1.1 requests and URLs over plain 8-bit
// text: ports, paths, query parameters, tokens, quoted strings, media
// types, language tags, cookies, products, the protocol version, the
// request line and header lines. White space is the run time's class in the
// recognizer's locale; LWS is an optional line end followed by white space.
// Composites own their parts (members) and the records of their tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/vzorci/regelement.h"
#include "base/zbirke/tabela.h"

// A name with an optional value, as ranges of the text; the value is (1, 0)
// when there is none.
struct T_HTTPPARAMETER {
  T_REGOBSEG ime;
  T_REGOBSEG vrednost;
};

// Digits of a port number up to 65535; `vrata` 0 when none.
class RRegElHTTPVrataURL : public RRegElementP<char> {
 public:
  uint16_t vrata = 0;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// One segment of a path, possibly empty: up to "/", "?", a control byte,
// DEL or white space.
class RRegElHTTPSegmentPotiURL : public RRegElementP<char> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// A quality value: digits, optionally "." and more digits; 1.0 when none.
class RRegElHTTPFaktorUtezi : public RRegElementP<char> {
 public:
  float utez = 1.0f;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// "name/major[.minor]" followed by white space (not part of the match).
// `verzija` is major * 256 + minor; 0.9 when none.
class RRegElHTTPProtokol : public RRegElementP<char> {
 public:
  static constexpr uint16_t VERZIJA_0_9 = 9;
  T_REGOBSEG ime, vecja, manjsa;
  uint16_t verzija = VERZIJA_0_9;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;

 private:
  bool Neuspeh(size_t pos);
};

// CR LF or LF alone.
class RRegElHTTPKonecVrstice : public RRegElementP<char> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// Linear white space: an optional line end, then one or more white-space
// bytes.
class RRegElHTTPPresledek : public RRegElementP<char> {
 public:
  RRegElHTTPKonecVrstice konecVrstice;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
  // Past any number of LWS runs from pos.
  size_t PreskociVse(const char *besedilo, size_t pos, size_t len, unsigned zastavice);
};

// An LWS, or one byte from 0x20 to 0x7F.
class RRegElHTTPZnakBesedila : public RRegElementP<char> {
 public:
  RRegElHTTPPresledek presledek;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// One or more bytes that are neither control bytes, DEL, white space nor
// separators.
class RRegElHTTPZeton : public RRegElementP<char> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// A quoted string with backslash escapes; `vsebina` lies between the quotes.
class RRegElHTTPNizVNarekovajih : public RRegElementP<char> {
 public:
  T_REGOBSEG vsebina;
  RRegElHTTPZnakBesedila znak;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// The first of two alternatives that matches; it owns both.
class RRegElHTTPIzbira : public RRegElementP<char> {
 public:
  RRegElementP<char> *prva;
  RRegElementP<char> *druga;
  RRegElHTTPIzbira(RRegElementP<char> *prva_, RRegElementP<char> *druga_) : prva(prva_), druga(druga_) {}
  ~RRegElHTTPIzbira() override;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// A value of a parameter: a token or a quoted string.
class RRegElHTTPVrednost : public RRegElHTTPIzbira {
 public:
  RRegElHTTPVrednost();
  // The value's range, the quotes left out.
  T_REGOBSEG Obseg() const;
};

// token LWS* "=" LWS* value.
class RRegElHTTPParameter : public RRegElementP<char> {
 public:
  RRegElHTTPZeton ime;
  RRegElHTTPVrednost vrednost;
  RRegElHTTPPresledek presledek;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
  T_HTTPPARAMETER Zapis() const { return {{ime.zacetek, ime.konec}, vrednost.Obseg()}; }
};

class RRegElHTTPZvezdica : public RRegElementP<char> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// "*/*", else "*".
class RRegElHTTPVseVrste : public RRegElementP<char> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// token LWS* "/" LWS* token.
class RRegElHTTPVrstaMedija : public RRegElementP<char> {
 public:
  RRegElHTTPZeton vrsta;
  RRegElHTTPZeton podvrsta;
  RRegElHTTPPresledek presledek;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// A media type with its ";" parameters.
class RRegElHTTPObsegMedija : public RRegElementP<char> {
 public:
  RRegElHTTPVrstaMedija vrstaMedija;
  RRegElHTTPParameter parameter;
  RRegElHTTPPresledek presledek;
  RDinTabela<T_HTTPPARAMETER> parametri;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// One or more bytes up to a control byte, "/", ":", DEL or white space.
class RRegElHTTPGostitelj : public RRegElementP<char> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// "/" or the end, then segments joined by "/".
class RRegElHTTPPotURL : public RRegElementP<char> {
 public:
  RRegElHTTPSegmentPotiURL segment;
  RDinTabela<T_REGOBSEG> segmenti;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// name ["=" value] of a query.
class RRegElHTTPParameterPoizvedbe : public RRegElementP<char> {
 public:
  T_HTTPPARAMETER parameter;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// ["http://" host [":" port]] path ["?" parameters joined by "&"].
class RRegElHTTPNaslovURL : public RRegElementP<char> {
 public:
  static constexpr uint16_t PRIVZETA_VRATA = 80;
  uint16_t vrata = PRIVZETA_VRATA;
  RRegElHTTPGostitelj gostitelj;
  RRegElHTTPVrataURL vrataURL;
  RRegElHTTPPotURL pot;
  RRegElHTTPParameterPoizvedbe parameter;
  RDinTabela<T_HTTPPARAMETER> parametri;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;

 private:
  bool Neuspeh(size_t pos);
};

// A language tag: runs of letters joined by "-", one subtag each.
class RRegElHTTPJezik : public RRegElementP<char> {
 public:
  RDinTabela<T_REGOBSEG> podoznake;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// "$" token LWS* "=" LWS* value.
class RRegElHTTPAtributPiskotka : public RRegElementP<char> {
 public:
  RRegElHTTPZeton ime;
  RRegElHTTPVrednost vrednost;
  RRegElHTTPPresledek presledek;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
  T_HTTPPARAMETER Zapis() const { return {{ime.zacetek, ime.konec}, vrednost.Obseg()}; }
};

// token LWS* "=" LWS* value, then ";" attributes.
class RRegElHTTPPiskotek : public RRegElementP<char> {
 public:
  RRegElHTTPZeton ime;
  RRegElHTTPVrednost vrednost;
  RRegElHTTPPresledek presledek;
  RRegElHTTPAtributPiskotka atribut;
  RDinTabela<T_HTTPPARAMETER> atributi;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// "name[/version]" up to white space.
class RRegElHTTPIzdelek : public RRegElementP<char> {
 public:
  T_REGOBSEG ime, verzija;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;
};

// A request line "method URL [protocol]" with its line end.
class RRegElHTTPZahteva : public RRegElementP<char> {
 public:
  T_REGOBSEG metoda;
  RRegElHTTPNaslovURL url;
  RRegElHTTPProtokol protokol;
  RRegElHTTPKonecVrstice konecVrstice;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;

 private:
  bool Neuspeh(size_t pos);
};

// A header line "name: value" with its line end; the value goes on over
// following lines that begin with a space or tab. Positions are -1 when not
// set; the value's are -1 for an empty value.
class RRegElHTTPGlava : public RRegElementP<char> {
 public:
  int64_t zacetekImena = -1, konecImena = -1;
  int64_t zacetekVrednosti = -1, konecVrednosti = -1;
  RRegElHTTPZeton ime;
  RRegElHTTPKonecVrstice konecVrstice;
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
  void Ponastavi() override;

 private:
  bool Neuspeh(size_t pos);
};
