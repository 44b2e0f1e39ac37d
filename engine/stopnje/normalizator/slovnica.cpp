/*
 * Fills the character tables and wires the grammar's recognizers to one another. Character masks
 * come first, the integers read their digits through ten of them, and composites such as decimalno
 * or datumi are given the addresses of those parts. Because sibling members are passed by address,
 * the class has to declare the parts ahead of the composites. The constructor ends by setting one
 * upper limit on the integers.
 */
#include "engine/stopnje/normalizator/slovnica.h"

#include <array>
#include <cstddef>

namespace {

using Nabor = std::array<char16_t, 10>;

// The characters that read as the digit d: the ASCII digit; for 0 "o", "O"
// and the circled zero; for 1 to 9 ("l" for 1 first) the circled,
// parenthesised and three dingbat circled forms; then the full-width digit.
constexpr Nabor NaborStevke(int d) {
  // The array starts as ten NULs and the fullest set, that of 1, takes eight places, so data() can
  // serve as a NUL-terminated string. Forms added later must leave the last NUL in place.
  Nabor s{};
  size_t n = 0;
  s[n++] = static_cast<char16_t>(u'0' + d);
  if (d == 0) {
    s[n++] = u'o';
    s[n++] = u'O';
    s[n++] = u'\u24EA';
  } else {
    if (d == 1) s[n++] = u'l';
    // These starts are the forms of 1, hence d - 1: for d = 3, U+2460 becomes U+2462. The runs
    // hold no zero, which is why 0 takes the other branch.
    for (char16_t prva : {u'\u2460', u'\u2474', u'\u2776', u'\u2780', u'\u278A'})
      s[n++] = static_cast<char16_t>(prva + d - 1);
  }
  s[n++] = static_cast<char16_t>(u'\uFF10' + d);
  return s;
}

// Computed at compile time, so the sets exist before a grammar is constructed, even one that is
// itself a global object.
constexpr std::array<Nabor, 10> NABORI_STEVK = {
    NaborStevke(0), NaborStevke(1), NaborStevke(2), NaborStevke(3), NaborStevke(4),
    NaborStevke(5), NaborStevke(6), NaborStevke(7), NaborStevke(8), NaborStevke(9)};

// The row order has to keep step with rimskiSimboli and the arguments of rimsko: 1, 5, 10 and so
// on up to 10000. The last two rows have no letter form.
const char16_t *const RIMSKI_SIMBOLI[9] = {
    u"Ii\u2160\u2170", u"Vv\u2164\u2174",       u"Xx\u2169\u2179", u"Ll\u216C\u217C", u"Cc\u216D\u217D",
    u"Dd\u216E\u217E", u"Mm\u216F\u217F\u2180", u"\u2181",         u"\u2182",
};

// Strings each ended by a NUL, the list by an empty one. The first that
// matches wins; none is the start of a later one.
const char16_t VALUTE[] = u"\u00A4\0\u20AC\0$\0US$\0AU$\0CA$\0\u00A3\0GB\u00A3\0\u00A5\0JP\u00A5\0\u00A2\0";

// Element k must be the mask of the digit k. The reference to an array of exactly ten turns a
// shorter array into a compile error.
ROraSlovnica::Celo Celo10(ROraSlovnica::Maska (&s)[10]) {
  return {&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9]};
}

// The seven date orders differ in maska alone and share dan, mesec and leto, so trying a second
// order overwrites what the first one read.
RRegElDatumP<char16_t> Datum(ROraSlovnica &g, unsigned maska) {
  return {&g.dan, &g.mesec, &g.leto, &g.lociloDatuma, &g.presledek, maska};
}

}  // namespace

// Members are initialised in the order of the class, not of this list, so both must change
// together. The full stop belongs to the separators of thousands, dates and times and to the
// ordinal sign, so the character alone does not tell which reading is meant.
ROraSlovnica::ROraSlovnica()
    : presledek(false),
      plus(u"+", SIZE_MAX),
      minus(u"-\u2212", SIZE_MAX),
      plusMinus(u"\u00B1\u2213", SIZE_MAX),
      eksponentPlus(u"+", SIZE_MAX),
      eksponentMinus(u"-\u2212", SIZE_MAX),
      lociloTisocic(u".\u066C ", SIZE_MAX),
      lociloDecimalk(u",\u066B", SIZE_MAX),
      stevke{Znak(u'0'), Znak(u'1'), Znak(u'2'), Znak(u'3'), Znak(u'4'),
             Znak(u'5'), Znak(u'6'), Znak(u'7'), Znak(u'8'), Znak(u'9')},
      naboriStevk{{NABORI_STEVK[0].data(), SIZE_MAX}, {NABORI_STEVK[1].data(), SIZE_MAX},
                  {NABORI_STEVK[2].data(), SIZE_MAX}, {NABORI_STEVK[3].data(), SIZE_MAX},
                  {NABORI_STEVK[4].data(), SIZE_MAX}, {NABORI_STEVK[5].data(), SIZE_MAX},
                  {NABORI_STEVK[6].data(), SIZE_MAX}, {NABORI_STEVK[7].data(), SIZE_MAX},
                  {NABORI_STEVK[8].data(), SIZE_MAX}, {NABORI_STEVK[9].data(), SIZE_MAX}},
      celo(Celo10(naboriStevk)),
      celoTisocice(&celo, &lociloTisocic),
      stevec(Celo10(naboriStevk)),
      ulomkovaCrta(u"/\u00F7\u2215", SIZE_MAX),
      imenovalec(Celo10(naboriStevk)),
      ulomek(&stevec, &ulomkovaCrta, &imenovalec),
      racionalno(&plus, &minus, &plusMinus, &celo, &ulomek, &presledek),
      decimalke(Celo10(naboriStevk)),
      eksponentCrka(u"eE", SIZE_MAX),
      eksponent(Celo10(naboriStevk)),
      decimalno(&plus, &minus, &plusMinus, &celoTisocice, &lociloDecimalk, &decimalke, &eksponentCrka,
                &eksponentPlus, &eksponentMinus, &eksponent),
      rimskiSimboli{
          {RIMSKI_SIMBOLI[0], SIZE_MAX}, {RIMSKI_SIMBOLI[1], SIZE_MAX}, {RIMSKI_SIMBOLI[2], SIZE_MAX},
          {RIMSKI_SIMBOLI[3], SIZE_MAX}, {RIMSKI_SIMBOLI[4], SIZE_MAX}, {RIMSKI_SIMBOLI[5], SIZE_MAX},
          {RIMSKI_SIMBOLI[6], SIZE_MAX}, {RIMSKI_SIMBOLI[7], SIZE_MAX}, {RIMSKI_SIMBOLI[8], SIZE_MAX}},
      rimsko(&rimskiSimboli[0], &rimskiSimboli[1], &rimskiSimboli[2], &rimskiSimboli[3], &rimskiSimboli[4],
             &rimskiSimboli[5], &rimskiSimboli[6], &rimskiSimboli[7], &rimskiSimboli[8], true),
      valuta(VALUTE, SIZE_MAX),
      monetarno(&plus, &minus, &plusMinus, &valuta, &celo, &lociloDecimalk, &decimalke),
      rezultatLevo(Celo10(naboriStevk)),
      rezultatLocilo(u":", SIZE_MAX),
      rezultatDesno(Celo10(naboriStevk)),
      rezultat(&rezultatLevo, &rezultatLocilo, &rezultatDesno, &presledek),
      dan(Celo10(naboriStevk)),
      mesec(Celo10(naboriStevk)),
      leto(Celo10(naboriStevk)),
      lociloDatuma(u".-/", SIZE_MAX),
      datumi{Datum(*this, DATUM_DMY), Datum(*this, DATUM_MDY), Datum(*this, DATUM_YMD),
             Datum(*this, DATUM_YM),  Datum(*this, DATUM_MY),  Datum(*this, DATUM_DM),
             Datum(*this, DATUM_MD)},
      ure(Celo10(naboriStevk)),
      minute(Celo10(naboriStevk)),
      sekunde(Celo10(naboriStevk)),
      delciSekunde(Celo10(naboriStevk)),
      // Slovenian writes a time with a full stop as often as with a colon.
      lociloCasa(u":.", SIZE_MAX),
      cas(&ure, &minute, &sekunde, &delciSekunde, &lociloCasa, &lociloDecimalk),
      pika(u'.'),
      ipv4(&stevke[0], &stevke[1], &stevke[2], &stevke[3], &stevke[4], &stevke[5], &stevke[6], &stevke[7],
           &stevke[8], &stevke[9], &pika),
      telefonskeStevke(u"0123456789*#", SIZE_MAX),
      telefonskiPlus(u'+'),
      oklepaj(u"(", SIZE_MAX),
      zaklepaj(u")", SIZE_MAX),
      telefonskiPomisljaji(u"-\u00AD\u2010\u2011\u2012\u2013\u2014\uFE58/", SIZE_MAX),
      telefonska(&telefonskeStevke, &telefonskiPlus, &oklepaj, &zaklepaj, &telefonskiPomisljaji, &presledek),
      vrstilnaPika(u".", SIZE_MAX),
      znakMnozenja(u"xX\u00D7\u2715\u2716", SIZE_MAX) {
  // The list names the fourteen Celo members of the class. One added there must be added here too,
  // or it keeps the limit its own constructor gave it.
  for (Celo *c : {&celo, &stevec, &imenovalec, &decimalke, &eksponent, &rezultatLevo, &rezultatDesno, &dan,
                  &mesec, &leto, &ure, &minute, &sekunde, &delciSekunde})
    c->meja = ORA_NAJVECJE_STEVILO;
}
