// The tokenizer's grammar: the recognizers that find special tokens in
// library text (dates, URLs, legal-act numbers, IP and e-mail addresses,
// smileys, phone numbers, fractions, decimal numbers, times and chemical
// formulas), built once per tokenizer from a language's character classes,
// and the chain that tries them at a position in a fixed order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/vzorci/regnaslovi.h"
#include "base/vzorci/regstevila.h"
#include "base/vzorci/regznaki.h"
#include "lang/tokenizer/regposebni.h"
#include "lang/tokenizer/regsgml.h"
#include "lang/tokenizer/regurl.h"
#include "lang/tokenizer/vrstezetonov.h"

// One slot of a character-class record: an SGML string (a set, or for the
// list slots strings each ended by a NUL, the list by an empty one), or for
// the date slot a number. Null selects the grammar's default.
union T_RAZREDZNAKOV {
  const char *niz;
  uint64_t stevilo;
};

// Slots of T_RAZREDIZNAKOV. Slots 9, 37, 38 and 39 are not read.
enum : size_t {
  MESTO_PLUS = 0,
  MESTO_MINUS = 1,
  MESTO_PLUSMINUS = 2,
  MESTO_ULOMKOVACRTA = 3,
  MESTO_LOCILOTISOCIC = 4,
  MESTO_DECIMALNOLOCILO = 5,
  MESTO_EKSPONENTCRKA = 6,
  MESTO_PLUSEKSPONENTA = 7,
  MESTO_MINUSEKSPONENTA = 8,
  MESTO_STEVKA0 = 10,  // through 19 for the digits 0 to 9
  MESTO_RIMSKI1 = 20,  // through 28 for 1, 5, 10, 50, 100, 500, 1000, 5000, 10000
  MESTO_SMESKOKAPA = 29,
  MESTO_SMESKOOCI = 30,
  MESTO_SMESKONOS = 31,
  MESTO_SMESKOUSTA = 32,
  MESTO_SMESKOZNAK = 33,
  MESTO_DATUM = 34,  // the date orders, DATUM_DMY and the rest
  MESTO_LOCILODATUMA = 35,
  MESTO_LOCILOCASA = 36,
  MESTO_TELEFONSKASTEVKA = 40,
  MESTO_TELEFONPLUS = 41,
  MESTO_TELEFONOKLEPAJ = 42,
  MESTO_TELEFONZAKLEPAJ = 43,
  MESTO_TELEFONLOCILO = 44,
  MESTO_KEMIJSKIELEMENTI = 45,  // a list
  MESTO_KEMIJSKESTEVKE = 46,
  MESTO_NABOJ = 47,
  MESTO_AKTPOSEVNICA = 48,
  MESTO_AKTOZNAKA = 49,  // a list
  STEVILO_MEST = 50
};

// The character classes of a language; a zero-filled record gives every
// default.
struct T_RAZREDIZNAKOV {
  T_RAZREDZNAKOV mesta[STEVILO_MEST];
};

// Every recognizer of the grammar, each built once in member order from the
// class record (null: all defaults) and reused for every text. Composites
// share parts, so a part's result holds only until the next composite that
// uses it runs. Not for two threads at once.
// What the address recognizers ask of the rest of a word (up to white
// space or the end): where its last '@', its last ':' and its last
// character that can make a host or a scheme lie, each as its position
// plus 1 (0: none). A tokenizing pass keeps it for the word it is in, so
// that a long word is read once, not once for each token that begins in it.
struct T_ZNAKIBESEDE {
  size_t od = SIZE_MAX, doKonca = 0;  // the part of the word it was read over
  size_t afna = 0, dvopicje = 0, lociloNaslova = 0;
  bool Velja(size_t p) const { return od <= p && p < doKonca; }
};

class RSlovnicaRezalnika {
 public:
  explicit RSlovnicaRezalnika(const T_RAZREDIZNAKOV *razredi);
  RSlovnicaRezalnika(const RSlovnicaRezalnika &) = delete;
  RSlovnicaRezalnika &operator=(const RSlovnicaRezalnika &) = delete;

  // The special token that starts at p: its kind, with its end in `konec`,
  // or 0 when none does. `dolzina` bounds the text (SIZE_MAX: up to the
  // NUL); a NUL ends it too.
  // With `znaki` (kept by the caller for one text, may be null) the word's
  // characters are read only when p lies past the part it holds.
  int32_t PosebniZeton(const char *besedilo, size_t dolzina, size_t p, size_t *konec,
                       T_ZNAKIBESEDE *znaki = nullptr);
  // Whether a token may end before x: the end of the text, or a space
  // (line feed and form feed included) or punctuation character at x.
  bool JeMeja(const char *besedilo, size_t dolzina, size_t x);
  // False when no Roman numeral can begin at p (within the text): a plain
  // byte that stands in none of the numeral's symbol sets.
  bool LahkoRimsko(const char *besedilo, size_t p);
  // False when a Roman numeral at p cannot end where JeMeja holds (within
  // the text's given length); true when it may.
  bool RimskoDoMeje(const char *besedilo, size_t dolzina, size_t p);
  // False when no smiley can begin at p: a character that begins none of
  // its parts.
  bool LahkoSmesko(const char *besedilo, size_t dolzina, size_t p);

  using Celo = RRegElStevnikCeli10P<char>;

  RRegElPresledekSGML presledek;
  RRegElLociloSGML locilo;
  RRegElPresledekAliLociloSGML presledekAliLocilo;
  RRegElMaskaSGML plus, minus, plusMinus, plusEksponenta, minusEksponenta, lociloTisocic, decimalnoLocilo;
  RRegElZnakSGML stevka[10];
  RRegElMaskaSGML hex[6];
  RRegElMaskaSGML razredStevke[10];
  Celo celoStevilo;
  Celo celoStevilo10;
  RRegElStevnikCeli10LTP<char> celoSteviloTisocice;
  RRegElMaskaSGML rimski[9];
  RRegElStevnikRimskiP<char> rimskoStevilo;
  Celo dan, mesec, leto;
  RRegElMaskaSGML lociloDatuma;
  RRegElDatumP<char> datum;
  RRegElZnakSGML pika;
  RRegElIPv4NaslovP<char> ipv4;
  RRegElZnakSGML dvopicje;
  RRegElZnakSGML odstotek;
  RRegElNizSGML odstotek25;
  RRegElIPv6IDObmocjaZnakSGML znakObmocja;
  RRegElPonavljanjeP<char> obmocje;
  RRegElIPv6NaslovP<char> ipv6;
  RRegElIPv6NaslovP<char> ipv6URL;
  RRegElZnakSGML oglatiOklepaj, oglatiZaklepaj;
  RRegElDNSNaslovZnakSGML znakDNS;
  RRegElDNSNaslovP<char> dnsNaslov;
  RRegElVejitevNizovSGML shemaHttp;
  RRegElNizSGML shemaFtp, shemaMailto, shemaFile;
  RRegElZnakSGML dvopicjeURL, posevnica;
  RRegElURLUporabnikZnakSGML znakUporabnika;
  RRegElPonavljanjeP<char> uporabnik;
  RRegElURLGesloZnakSGML znakGesla;
  RRegElPonavljanjeP<char> geslo;
  RRegElURLPotZnakSGML znakPoti;
  RRegElZnakSGML vprasaj, lojtra;
  RRegElURLPotP<char> pot;
  RRegElURLNaslovP<char> url;
  RRegElZnakSGML afna;
  RRegElEPostaNaslovP<char> ePosta;
  RRegElMaskaSGML smeskoZnak, smeskoKapa, smeskoOci, smeskoNos, smeskoUsta;
  RRegElSmeskoP<char> smesko;
  Celo stevec, imenovalec;
  RRegElMaskaSGML ulomkovaCrta;
  RRegElUlomekP<char> ulomek;
  RRegElSteviloRacionalnoP<char> racionalnoStevilo;
  Celo decimalke;
  RRegElMaskaSGML eksponentCrka;
  Celo eksponent;
  RRegElSteviloDecimalnoP<char> decimalnoStevilo;
  Celo ure, minute, sekunde, delciSekunde;
  RRegElMaskaSGML lociloCasa;
  RRegElCasP<char> cas;
  RRegElMaskaSGML telefonskaStevka;
  RRegElZnakSGML telefonPlus;
  RRegElMaskaSGML telefonOklepaj, telefonZaklepaj, telefonLocilo;
  RRegElTelefonskaStevilkaP<char> telefonskaStevilka;
  RRegElVejitevNizovSGML kemijskiElementi;
  RRegElMaskaSGML kemijskeStevke, naboj;
  RRegElKemijskaSpojinaP<char> kemijskaSpojina;
  Celo aktLeto, aktStevilka;
  RRegElMaskaSGML aktPosevnica;
  RRegElVejitevNizovSGML aktOznaka;

 private:
  // Which recognizers a token that begins with an ASCII letter can match at
  // all: the numbers, addresses and smileys begin with a sign, digit,
  // separator or a few letters, while nearly every token is a word. The
  // Roman numeral's bit is kept for every plain byte.
  // ZACETEK_MEJA: a byte at which JeMeja holds; ZACETEK_SPOJINA: a count's
  // digit or a charge's sign of a formula.
  enum : uint8_t {
    ZACETEK_STEVILA = 1,
    ZACETEK_IPV6 = 2,
    ZACETEK_SMESKA = 4,
    ZACETEK_RIMSKO = 8,
    ZACETEK_MEJA = 16,
    ZACETEK_SPOJINA = 32
  };
  uint8_t zacetki_[128] = {};
  _locale_t zacetkiLocale_ = nullptr;
  bool zacetkiPripravljeni_ = false;
  void PripraviZacetke();
  // Whether a number can begin with the one character whose text (NUL-ended,
  // n bytes) is given, tried as written and case-blind.
  bool ZacneStevilo(const char *znak, size_t n);
  // The same bits for a token that begins with another character (a digit,
  // a mark, a reference): the number and smiley bits by the character, kept
  // for the last few seen (most are carons and quotes), the others set.
  uint8_t ZacetekDrugega(const char *besedilo, size_t dolzina, size_t p);
  // The bits of the token at p (not at the end), the table made first.
  uint8_t Zacetek(const char *besedilo, size_t dolzina, size_t p);
  struct T_ZACETEKZNAKA {
    char16_t znak = 0;  // 0 empty
    uint8_t zacetek = 0;
  };
  T_ZACETEKZNAKA zacetkiZnakov_[32] = {};

  bool JeDatum(const char *besedilo, size_t dolzina, size_t p, size_t *konec);
  // `lociloNaslova`: the word holds a colon, a bracket or an inner full stop.
  bool JeURL(const char *besedilo, size_t dolzina, size_t p, bool lociloNaslova, bool afna, size_t *konec);
  bool JeAkt(const char *besedilo, size_t dolzina, size_t p, size_t *konec);
  bool JeDecimalno(const char *besedilo, size_t dolzina, size_t p);
};

// Two 8-bit texts over at most n bytes, each byte folded in the locale (the
// tokenizer passes null, the "C" locale: only ASCII letters fold). 0 when
// equal or both end together; i + 1 when a's byte is the greater at the
// first difference i, -(i + 1) when b's is.
ptrdiff_t PrimerjajNeobcutljivoA(const char *a, const char *b, size_t n, _locale_t locale);
