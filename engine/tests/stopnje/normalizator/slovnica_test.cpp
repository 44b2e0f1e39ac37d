/*
 * Checks that the recognizers of one grammar object find numbers, dates, times, money, scores,
 * addresses and phone numbers in UTF-16 text, end where they should and leave the right values
 * behind. A table pairs each text with the expected end and a short rendering of the fields; one
 * test compares them row by row, and the last test feeds the same texts to a general checker.
 * Recognizers share their parts: the plain integer, for one, also serves as the whole part of
 * fractions and money. The fields therefore describe only the latest match and have to be read
 * before the next one. The other tests cover digit forms, numbers too large to say and very long
 * tokens.
 */
#include "engine/stopnje/normalizator/slovnica.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/tests/stopnje/normalizator/preveri_slovnico.h"

namespace {

// The order from DMY to MD matters: the distance from DMY is the index into the grammar's array of
// date recognizers, so MY is index 4. Keep these seven together and in the array's order.
enum Vrsta {
  CELO,
  TISOCICE,
  DECIMALNO,
  RACIONALNO,
  RIMSKO,
  DENAR,
  REZULTAT,
  DMY,
  MDY,
  YMD,
  YM,
  MY,
  DM,
  MD,
  CAS,
  IPV4,
  TELEFON,
  PIKA,
  MNOZENJE,
};

// Gives every kind through the common base type, so that one loop can run them all. The reference
// points into g and is valid only as long as g is.
RRegElementP<char16_t> &Razpoznavalnik(ROraSlovnica &g, Vrsta v) {
  switch (v) {
    case CELO: return g.celo;
    case TISOCICE: return g.celoTisocice;
    case DECIMALNO: return g.decimalno;
    case RACIONALNO: return g.racionalno;
    case RIMSKO: return g.rimsko;
    case DENAR: return g.monetarno;
    case REZULTAT: return g.rezultat;
    case CAS: return g.cas;
    case IPV4: return g.ipv4;
    case TELEFON: return g.telefonska;
    case PIKA: return g.vrstilnaPika;
    case MNOZENJE: return g.znakMnozenja;
    // Only the date kinds may arrive here. A new kind without a case of its own would be taken for
    // a date and index the array by its distance from DMY.
    default: return g.datumi[v - DMY];
  }
}

// As the normaliser starts them.
unsigned Zastavice(Vrsta v) { return v == DENAR || v == REZULTAT ? REG_BREZ_VELIKOSTI : 0; }

// The range is half-open and counts from the start of the text, not of the token; a part that took
// no share in the match gives "-". In "$12,50" the currency is [0,1).
std::string Obseg(const RRegElementP<char16_t> &r) {
  if (!r.Ujema()) return "-";
  return "[" + std::to_string(r.zacetek) + "," + std::to_string(r.konec) + ")";
}

// A trailing "!" stands for the overflow mark, so a table row without it also claims that the
// number was not marked.
std::string Vrednost(const ROraSlovnica::Celo &c) {
  return c.Ujema() ? std::to_string(c.vrednost) + (c.prekoracen ? "!" : "") : "-";
}

// At most one sign is shown. An unsigned number gives an empty string only if the sign parts no
// longer hold a match from an earlier text.
std::string Predznak(const ROraSlovnica &g) {
  return g.plus.Ujema() ? "+ " : g.minus.Ujema() ? "- " : g.plusMinus.Ujema() ? "+- " : "";
}

std::string Utf8(const char16_t *s, size_t n) {
  std::string r;
  for (size_t i = 0; i < n; ++i) r += s[i] < 0x80 ? static_cast<char>(s[i]) : '?';
  return r;
}

// What the readers take from a match, in a few words.
std::string Opis(ROraSlovnica &g, Vrsta v) {
  switch (v) {
    case CELO: return Vrednost(g.celo);
    case TISOCICE: {
      const auto &c = g.celoTisocice;
      // The count after "n" is of digits without separators: "1.234.567" gives n7 although the
      // match is 9 units long.
      return std::to_string(c.vrednost) + " n" + std::to_string(c.steviloStevk) +
             (c.zdruzeno ? " grouped" : "");
    }
    case DECIMALNO: {
      // This buffer hides the parameter v, which the switch has already used.
      char v[32];
      // The format keeps six significant digits, enough for 1234.5; a row with a longer value has
      // to expect the rounded text.
      std::snprintf(v, sizeof v, "%g", g.decimalno.vrednost);
      // After "exp" a lone "-" means that there is no exponent, while "-[6,7)" means a negative
      // one whose digits stand at 6.
      return Predznak(g) + v + " whole" + Obseg(g.celoTisocice) + " dec" + Obseg(g.decimalke) + " exp" +
             (g.eksponentMinus.Ujema() ? "-" : "") + Obseg(g.eksponent);
    }
    case RACIONALNO:
      return Predznak(g) + "whole" + Obseg(g.celo) + " " + Vrednost(g.stevec) + "/" + Vrednost(g.imenovalec);
    case RIMSKO: return std::to_string(g.rimsko.vrednost);
    case DENAR:
      return Predznak(g) + "cur" + Obseg(g.valuta) + " " + Vrednost(g.celo) + "," + Vrednost(g.decimalke);
    case REZULTAT: return Vrednost(g.rezultatLevo) + ":" + Vrednost(g.rezultatDesno);
    case CAS:
      return Vrednost(g.ure) + ":" + Vrednost(g.minute) + ":" + Vrednost(g.sekunde) + "," +
             Vrednost(g.delciSekunde);
    case IPV4: {
      uint32_t a = g.ipv4.naslov;
      return std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 255) + "." +
             std::to_string(a >> 8 & 255) + "." + std::to_string(a & 255);
    }
    case TELEFON: return Utf8(g.telefonska.stevilka.VrniNiz(), g.telefonska.stevilka.VrniDolzino());
    // These two carry no value to show; their rows test only whether and where the match ends.
    case PIKA:
    case MNOZENJE: return "";
    default:
      // The parts are printed as day, month, year whatever their order in the text, so
      // "12/31/2020" read by MDY gives 31.12.2020. A part the format lacks prints as "-". The
      // format is a single bit, 1 shifted by the index: MY at index 4 gives f16.
      return "f" + std::to_string(g.datumi[v - DMY].format) + " " + Vrednost(g.dan) + "." +
             Vrednost(g.mesec) + "." + Vrednost(g.leto);
  }
}

// No text can be this long, so the value cannot be mistaken for a real end.
constexpr size_t NE = SIZE_MAX;

// For a row that expects no match the description is never compared and stays empty.
struct Primer {
  Vrsta vrsta;
  std::u16string besedilo;
  size_t konec;  // NE: no match
  std::string opis;
};

// Built once on the first call and shared by two tests. A row added here is also run through the
// checker of the last test, from other starting positions and with other flags.
const std::vector<Primer> &Primeri() {
  static const std::vector<Primer> primeri = {
      // Grouped integers and decimal numbers.
      {TISOCICE, u"1.234.567", 9, "1234567 n7 grouped"},
      {TISOCICE, u"1 000 000", 9, "1000000 n7 grouped"},
      {TISOCICE, u"1.000 000", 5, "1000 n4 grouped"},  // the second separator differs
      {TISOCICE, u"12.34", 2, "12 n2"},
      {TISOCICE, u"1234.567", 4, "1234 n4"},
      {TISOCICE, u"1\u066C234", 5, "1234 n4 grouped"},
      {DECIMALNO, u"1.234,5", 7, "1234.5 whole[0,5) dec[6,7) exp-"},
      {DECIMALNO, u"12.34", 2, "12 whole[0,2) dec- exp-"},
      {DECIMALNO, u"\u22121\u066B5e\u22122", 7, "- -0.015 whole[1,2) dec[3,4) exp-[6,7)"},
      {DECIMALNO, u"\u00B1,5E+1x", 6, "+- 5 whole- dec[2,3) exp[5,6)"},
      {DECIMALNO, u"0,0e400", 7, "0 whole[0,1) dec[2,3) exp[4,7)"},  // not 0 times infinity
      {DECIMALNO, u"1e", 1, "1 whole[0,1) dec- exp-"},
      {DECIMALNO, u"-,", NE, ""},
      // Rational numbers.
      {RACIONALNO, u"3 1/2", 5, "whole[0,1) 1/2"},
      {RACIONALNO, u"3\u22154", 3, "whole- 3/4"},
      {RACIONALNO, u"-3 \u00F7", 2, "- whole[1,2) -/-"},
      {RACIONALNO, u"3\t\t1/2", 6, "whole[0,1) 1/2"},
      // Roman numerals by the normaliser's rules.
      {RIMSKO, u"MCMXCIV", 7, "1994"},
      {RIMSKO, u"XIIII", 4, "13"},
      {RIMSKO, u"IIII", 4, "4"},
      {RIMSKO, u"IC", 1, "1"},
      {RIMSKO, u"IXX", 2, "9"},  // the pair IX is one term
      {RIMSKO, u"ivx", 2, "4"},
      {RIMSKO, u"\u216F\u216D\u216F\u2180", 3, "1900"},  // CM is one term, below the M after it
      {RIMSKO, u"\u2182\u2181", 2, "15000"},
      {RIMSKO, u"A", NE, ""},
      // Money amounts.
      {DENAR, u"$12,50", 6, "cur[0,1) 12,50"},
      {DENAR, u"$ 12", NE, ""},
      {DENAR, u"us$5", 4, "cur[0,3) 5,-"},
      {DENAR, u"\u2212\u20AC,50", 5, "- cur[1,2) -,50"},
      {DENAR, u"GB\u00A33", 4, "cur[0,3) 3,-"},
      {DENAR, u"\u00A4", NE, ""},
      // Scores.
      {REZULTAT, u"3 : 2", 5, "3:2"},
      {REZULTAT, u"3:2x", 3, "3:2"},
      {REZULTAT, u"Lo:O", 4, "10:0"},
      {REZULTAT, u"3 :", NE, ""},
      // Dates, each order by its own recognizer.
      {DMY, u"l2.o5.2020", 10, "f1 12.5.2020"},
      {DMY, u"31.4.2020", NE, ""},
      {DMY, u"30.4.2020", 9, "f1 30.4.2020"},
      {DMY, u"29.2.2021", 9, "f1 29.2.2021"},  // February always has 29
      {DMY, u"30.2.2021", NE, ""},
      {DMY, u"31.1.2020", 9, "f1 31.1.2020"},
      {DMY, u"32.1.2020", NE, ""},
      {DMY, u"0.1.2020", NE, ""},
      {DMY, u"1.13.2020", NE, ""},
      {DMY, u"1 . 2 . 2020 ", 12, "f1 1.2.2020"},
      {DMY, u"1.2-2020", NE, ""},
      {DMY, u"18446744073709551617.1.2020", NE, ""},  // the day would wrap to 1
      {MDY, u"12/31/2020", 10, "f2 31.12.2020"},
      {YMD, u"2020-05-01", 10, "f4 1.5.2020"},
      {YM, u"2020/12", 7, "f8 -.12.2020"},
      {YM, u"2020/13", NE, ""},
      {MY, u"12/2020", 7, "f16 -.12.2020"},
      {DM, u"5.6.", 4, "f32 5.6.-"},
      {DM, u"5.6-", 3, "f32 5.6.-"},
      {MD, u"6/30/", 5, "f64 30.6.-"},
      {MD, u"6/31", NE, ""},
      // Times.
      {CAS, u"12:60", NE, ""},
      {CAS, u"12:30:15,5", 10, "12:30:15,5"},
      {CAS, u"123:30", 6, "123:30:-,-"},
      {CAS, u"12:30:60", 5, "12:30:-,-"},
      {CAS, u"12.30", 5, "12:30:-,-"},
      {CAS, u"12.30:15", 5, "12:30:-,-"},  // one separator throughout
      {CAS, u"12.60", NE, ""},
      {CAS, u"12:30:15,1000", 8, "12:30:15,-"},
      {CAS, u"12:18446744073709551621", NE, ""},  // the minutes would wrap to 5
      // IPv4 addresses and phone numbers.
      {IPV4, u"192.168.0.1", 11, "192.168.0.1"},
      {IPV4, u"256.1.1.1", NE, ""},
      {TELEFON, u"+12 (3) 456-78-90", 17, "+12(3)4567890"},
      {TELEFON, u"12 (34", 2, "12"},
      {TELEFON, u"(3)", NE, ""},
      {TELEFON, u"*#1\u2013", 3, "*#1"},
      {TELEFON, u"0 - 1", 1, "0"},
      // What a reader skips after a number.
      {PIKA, u".", 1, ""},
      {MNOZENJE, u"\u2716", 1, ""},
      {MNOZENJE, u"*", NE, ""},
  };
  return primeri;
}

TEST(Slovnica, TokensAsTheReadersFindThem) {
  // One grammar serves all rows on purpose of the order: "3 1/2" sets the whole part, and the next
  // row, a fraction without one, expects "whole-", so a value left over would show.
  ROraSlovnica g;
  for (const Primer &p : Primeri()) {
    SCOPED_TRACE(Utf8(p.besedilo.data(), p.besedilo.size()));
    RRegElementP<char16_t> &r = Razpoznavalnik(g, p.vrsta);
    bool ujema = r.Razpoznaj(p.besedilo.data(), 0, p.besedilo.size(), Zastavice(p.vrsta));
    // A mismatch ends the whole test here, since the end and the fields mean nothing without the
    // expected match; later rows are then not run.
    ASSERT_EQ(ujema, p.konec != NE);
    if (!ujema) continue;
    EXPECT_EQ(r.konec, p.konec);
    EXPECT_EQ(Opis(g, p.vrsta), p.opis);
  }
}

// Each digit's forms, and the neighbours of those ranges that are none.
TEST(Slovnica, DigitsInEveryForm) {
  ROraSlovnica g;
  // A value of -1 marks a character that must not be read as a digit.
  const struct {
    char16_t znak;
    int stevka;
  } primeri[] = {
      {u'0', 0},       {u'o', 0},       {u'O', 0},       {u'\u24EA', 0},  {u'\uFF10', 0},  {u'l', 1},
      {u'\u2460', 1},  {u'\u2474', 1},  {u'\u2776', 1},  {u'\u2780', 1},  {u'\u278A', 1},  {u'\uFF11', 1},
      {u'\u2465', 6},  {u'\u2479', 6},  {u'\u277B', 6},  {u'\u2785', 6},  {u'\u278F', 6},  {u'\uFF16', 6},
      {u'9', 9},       {u'\u2468', 9},  {u'\u247C', 9},  {u'\u277E', 9},  {u'\u2788', 9},  {u'\u2792', 9},
      {u'\uFF19', 9},  {u'L', -1},      {u'I', -1},      {u'\u2469', -1}, {u'\u247D', -1}, {u'\u277F', -1},
      {u'\u2789', -1}, {u'\u2793', -1}, {u'\uFF1A', -1}, {u'\u245F', -1}, {u'Q', -1},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(static_cast<int>(p.znak));
    // The text is a single character with no terminator after it, so the length of 1 is all that
    // tells the recognizer where to stop.
    ASSERT_EQ(g.celo.Razpoznaj(&p.znak, 0, 1, 0), p.stevka >= 0);
    if (p.stevka >= 0) {
      EXPECT_EQ(g.celo.vrednost, static_cast<uint64_t>(p.stevka));
    }
  }
}

// A number the language library cannot say is still matched whole, and
// marked, so that a reader can spell it.
TEST(Slovnica, NumbersPastWhatCanBeSaidAreMarked) {
  ROraSlovnica g;
  // The parentheses ask for 21 copies of the digit; braces would make a string of two characters.
  // The number exceeds even 64 unsigned bits, which hold at most 20 digits.
  const std::u16string devetke(21, u'9');
  // The limit is 2^63 - 1, or 9223372036854775807, the largest signed 64-bit value. The rows stand
  // on both sides of it, and for decimals they put the long run in the whole part, the decimals
  // and the exponent in turn.
  const struct {
    Vrsta vrsta;
    std::u16string besedilo;
    bool prekoracen;
  } primeri[] = {
      {CELO, devetke, true},
      {CELO, u"9223372036854775807", false},
      {CELO, u"9223372036854775808", true},
      {CELO, u"9223372036854775813", true},  // 2^63 + 5, no wrap
      {TISOCICE, u"9.223.372.036.854.775.807", false},
      {TISOCICE, u"9.223.372.036.854.775.808", true},
      {TISOCICE, u"18.446.744.073.709.551.617", true},  // wraps to 1
      {TISOCICE, devetke, true},
      {DECIMALNO, devetke + u",5", true},
      {DECIMALNO, u"1," + devetke, true},
      {DECIMALNO, u"1e" + devetke, true},
      {DECIMALNO, u"9.223.372.036.854.775.807,5e9", false},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(Utf8(p.besedilo.data(), p.besedilo.size()));
    ASSERT_TRUE(Razpoznavalnik(g, p.vrsta).Razpoznaj(p.besedilo.data(), 0, p.besedilo.size(), 0));
    // The mark must not shorten the match: the end is the end of the text even where the value
    // does not fit.
    EXPECT_EQ(Razpoznavalnik(g, p.vrsta).konec, p.besedilo.size());
    // The mark is read from the concrete members because the shared base reference is used only
    // for matching. The last branch takes any remaining kind for a decimal, so a row of a new kind
    // needs its own branch.
    bool prekoracen = p.vrsta == CELO       ? g.celo.prekoracen
                      : p.vrsta == TISOCICE ? g.celoTisocice.prekoracen
                                            : g.decimalno.prekoracen;
    EXPECT_EQ(prekoracen, p.prekoracen);
  }
  // Between 2^63 and 2^64 the number is marked, yet its value is still held exactly: 2^63 + 5
  // comes back as 9223372036854775813.
  ASSERT_TRUE(g.celo.Razpoznaj(u"9223372036854775813", 0, 19, 0));
  EXPECT_EQ(g.celo.vrednost, 9223372036854775813u);
  // The parts of composites carry their own marks.
  const std::u16string rezultat = devetke + u":1";
  // Only the left side is too long, so the two marks must differ; the fraction below turns this
  // round, with the long number second.
  ASSERT_TRUE(g.rezultat.Razpoznaj(rezultat.data(), 0, rezultat.size(), REG_BREZ_VELIKOSTI));
  EXPECT_TRUE(g.rezultatLevo.prekoracen);
  EXPECT_FALSE(g.rezultatDesno.prekoracen);
  const std::u16string ulomek = u"1/" + devetke;
  ASSERT_TRUE(g.racionalno.Razpoznaj(ulomek.data(), 0, ulomek.size(), 0));
  EXPECT_FALSE(g.stevec.prekoracen);
  EXPECT_TRUE(g.imenovalec.prekoracen);
}

// A token of 10,000 digits and a date of 200 separators: what stands
// before them is read as before, they take time in proportion to their
// length, and the digits are one number.
TEST(Slovnica, LongAndBrokenTokensAfterAGoodOne) {
  testni::RPreverjanje p;
  // The direct matches and the checker work on the same grammar, so each meets whatever state the
  // other has left.
  ROraSlovnica &g = p.g;
  // The date takes units 0 to 8 and the space unit 9, so the digits start at 10 and n is 10010.
  const std::u16string dolgo = u"12.5.2020 " + std::u16string(10000, u'9');
  const size_t n = dolgo.size();
  const char16_t *t = dolgo.data();
  ASSERT_TRUE(g.datumi[0].Razpoznaj(t, 0, n, 0));
  EXPECT_EQ(g.datumi[0].konec, 9u);
  EXPECT_EQ(Opis(g, DMY), "f1 12.5.2020");
  // Matching starts at 10, but the end is still counted from the start of the text, hence n and
  // not 10000.
  ASSERT_TRUE(g.celo.Razpoznaj(t, 10, n, 0));
  EXPECT_EQ(g.celo.konec, n);
  EXPECT_TRUE(g.celo.prekoracen);
  ASSERT_TRUE(g.decimalno.Razpoznaj(t, 10, n, 0));
  EXPECT_EQ(g.decimalno.konec, n);
  EXPECT_TRUE(g.decimalno.prekoracen);
  ASSERT_TRUE(g.telefonska.Razpoznaj(t, 10, n, 0));
  EXPECT_EQ(g.telefonska.stevilka.VrniDolzino(), 10000u);
  // The positions are the date's start, the space, the first and second digit, the middle of the
  // run, its last digit and the very end, where nothing is left to read. The casts give the list
  // one element type.
  for (size_t pos : {size_t(0), size_t(9), size_t(10), size_t(11), n / 2, n - 1, n}) p.Preveri(t, n, pos, 0);

  // The good date ends at 8, and the broken one starts at 9 with a lone 1 followed by 200
  // separators.
  std::u16string locila = u"1.1.2000 1";
  for (int i = 0; i < 200; ++i) locila += u" .";
  locila += u"2000";
  // The second text has the same separators without spaces between them, so both ways of repeating
  // them are tried.
  for (std::u16string s : {locila, u"1.1.2000 1" + std::u16string(200, u'.') + u"2000"}) {
    for (int k = 0; k < ROraSlovnica::STEVILO_DATUMOV; ++k) {
      // No date order may match from 9, as the number there is followed by separator after
      // separator instead of a second number.
      EXPECT_FALSE(g.datumi[k].Razpoznaj(s.data(), 9, s.size(), 0)) << k;
    }
    // Starting from 0, the good date must still end at 8 and take nothing of what follows.
    ASSERT_TRUE(g.datumi[0].Razpoznaj(s.data(), 0, s.size(), 0));
    EXPECT_EQ(g.datumi[0].konec, 8u);
    for (size_t pos : testni::Polozaji(s.size())) p.Preveri(s.data(), s.size(), pos, 0);
  }
}

// The promises of every match, everywhere in texts made to trip the
// recognizers, with line feeds as white space and without.
TEST(Slovnica, EveryMatchKeepsItsPromises) {
  std::vector<std::u16string> besedila;
  for (const Primer &p : Primeri()) besedila.push_back(p.besedilo);
  for (const char16_t *s : {
           u"1.2.3.4.5.6.7.8",
           u"12:34:56,789:12:60",
           u"+(((1)))2) 3-4--5 -6",
           u"MMMMCMXCIXIIIIVXLCDM",
           u"\u216F\u216E\u216D\u216D\u216D\u216C\u2169\u2169\u2169\u2164\u2160\u2160\u2160",
           u"3 1/2 3/4 -5 \u00B17\u22158",
           u"0,0e999999999999999999999 1e-5 2E+",
           u"l.ooo.ooo,ol O:l",
           u"$-5 -$5, US$ 3 JP\u00A5,0 CA$1.5",
           u"1 000 000 000 000 000 000 000 000",
           u"1\n1/2\f3:\n4",
           u"255.255.255.255.256 1.2.3",
           u"(01) 234 - 56 // 7-",
           u"29 . 2 . 2024 / 12 / 31 . 1 .",
           u"\u2460\u2461:\u2474\u2475 \u2776\u2780\u278A\uFF10",
           u"  \t 7",
           u"18446744073709551616:5:5,5",
       })
    besedila.emplace_back(s);
  // The length is given because the text holds a NUL that would otherwise end it after "12". The
  // literal is split so that the digits 34 are not read as part of the octal escape; the seven
  // units are 1, 2, NUL, 3, 4, the point and 5.
  besedila.push_back(
      std::u16string(u"12\0"
                     u"34.5",
                     7));
  testni::RPreverjanje p;
  for (const std::u16string &b : besedila) {
    SCOPED_TRACE(Utf8(b.data(), b.size()));
    // Each text is run twice, as the flag changes what counts as white space: in "1\n1/2\f3:\n4"
    // line feeds and form feeds stand between the numbers.
    for (unsigned dodatne : {0u, REG_LF_FF_PRESLEDEK})
      for (size_t pos : testni::Polozaji(b.size())) p.Preveri(b.data(), b.size(), pos, dodatne);
  }
}

}  // namespace
