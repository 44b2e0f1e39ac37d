// The readers of the normaliser through the stage: a token of a tag in,
// the keys of its spoken words out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/stopnje/normalizator/besednik.h"
#include "engine/tests/stopnje/normalizator/zbirka.h"

namespace {

using namespace besednikpomoc;

// A token, its tag and its spoken words.
struct T_PRIMER {
  const char *beseda;
  const char *msd;
  const char *izpis;
};

class Branje : public RStopnjaZZbirko {
 protected:
  template <size_t N>
  void Preveri(const T_PRIMER (&primeri)[N]) {
    for (const T_PRIMER &p : primeri) {
      SCOPED_TRACE(std::string(p.beseda) + " " + p.msd);
      EXPECT_EQ(Beri(p.beseda, p.msd), p.izpis);
    }
  }
};

}  // namespace

TEST_F(Branje, DigitStrings) {
  const T_PRIMER primeri[] = {
      // Leading zeros one by one up to four, more with their count.
      {"0001", "Kgzeia", "nič+Rko nič+Rko nič+Rko en'1+Kgzeib"},
      {"00001", "Kgzeia", "nič+Rko nič+Rko nič+Rko nič+Rko en'1+Kgzeib"},
      {"000000", "Kgzeia", "_ pet'5+Kgzeib--p-mr ničla'0+Sozmr _ nič'0+Kgzeib"},
      // Decimals up to a thousand are a number, more are spelled.
      {"12,123", "Kgzeia", "dvanajst'12+Kgzeib----mr cel+Pkozmr sto'100+Kgmetb triindvajset'23+Kgzeib----mr"},
      {"12,1000", "Kgzeia", "dvanajst'12+Kgzeib----mr cel+Pkozmr tisoč'1000+Kgm-ib"},
      {"12,1001", "Kgzeia", "dvanajst'12+Kgzeib----mr cel+Pkozmr en'1+Kgzeib nič+Rko nič+Rko en'1+Kgzeib"},
      {"12,1234", "Kgzeia",
       "dvanajst'12+Kgzeib----mr cel+Pkozmr en'1+Kgzeib dva'2+Kgzdib trije'3+Kgzmib štirje'4+Kgzmib"},
      // Groups of thousands: one separator character, groups of three.
      {"1.234.567", "Kgzeia",
       "milijon+Somei dvesto'200+Kgmetb štiriintrideset'34+Kgmetb tisoč'1000+Kgmeib petsto'500+Kgmetb "
       "sedeminšestdeset'67+Kgzeib----mr"},
      {"1.234,5", "Kgzeia",
       "tisoč'1000+Kgmeib dvesto'200+Kgmetb štiriintrideset'34+Kgzeib----mr cel+Pkozmr pet'5+Kgzeib----mr"},
      {"12.34", "Kgzeia", "dvanajst'12+Kgzeib----mr pika+Sozei štiriintrideset'34+Kgzeib--s-mr"},
      {"1 000 000", "Kgzeia", "milijon+Somei"},
      {"1.000 000", "Kgzeia", "tisoč'1000+Kgmeib nič+Rko nič+Rko nič'0+Kgzeib"},
      // In generic reading up to four digits are a number.
      {"1234", "-", "tisoč'1000+Kgmeib dvesto'200+Kgmetb štiriintrideset'34+Kgzeib--s-mr"},
      {"12345", "-", "en'1+Kgzeib dva'2+Kgzdib trije'3+Kgzmib štirje'4+Kgzmib pet'5+Kgzeib"},
      {"0123", "-", "nič+Rko en'1+Kgzeib dva'2+Kgzdib trije'3+Kgzmib"},
  };
  Preveri(primeri);
}

TEST_F(Branje, FractionsSignsExponentsAndWhatFollowsANumber) {
  const T_PRIMER primeri[] = {
      // A named denominator counts the numerator; any other is a number.
      {"3/4", "Kg---a", "trije'3+Kgzmib četrtina+Sozmi"},
      {"3/21", "Kg---a", "trije'3+Kgzmib ulomljen/5ulomiti+Pdosei enaindvajset'21+Kgzeib----mr"},
      {"3 1/2", "Kg---a", "trije'3+Kgzmib cel+Pkozmi en'1+Kgzeib polovica+Sozei"},
      {"-3", "Kgzeia", "minus+Somei trije'3+Kgzmib"},
      {"±3", "Kgzeia", "plus+Somei minus+Somei trije'3+Kgzmib"},
      {"1e5", "Kgzeia", "en'1+Kgzeib krat+Rso peti'5+Kvseib"},
      {"2e-3", "Kgzeia", "dva'2+Kgzdib krat+Rso minus+Somei tretji'3+Kvseib"},
      // The full stop of an ordinal, the sign of a multiplicative.
      {"5.", "Kvzeia", "peti'5+Kvzeib"},
      {"3x", "Kmz--a", "trije'3+Kmzmib"},
  };
  Preveri(primeri);
}

TEST_F(Branje, RomanNumerals) {
  const T_PRIMER primeri[] = {
      {"MCMXCIV", "Kg---r", "tisoč'1000+Kgmeib devetsto'900+Kgmetb štiriindevetdeset'94+Kgzeib----mr"},
      {"XIIII", "Kg---r", "trinajst'13+Kgzeib----mr en'1+Kgzeib"},
      {"IC", "Kg---r", "en'1+Kgzeib sto'100+Kgz-ib"},
  };
  Preveri(primeri);
  // Said "Roman" while punctuation is read, spelled when not read.
  RPoved p;
  p.BeriLocila(true);
  p.Beseda("XII", "Kg---r");
  ASSERT_EQ(stopnja.ZacniPoved(&p.poved, &obvestilnik), 0);
  ASSERT_EQ(stopnja.ObdelajPoved(), 0);
  EXPECT_EQ(Izpis(p.poved), "* rimsko/6rimski+Rno dvanajst'12+Kgzeib----mr {3}");
  stopnja.moznosti[MOZNOST_BERI_RIMSKA_STEVILA] = false;
  EXPECT_EQ(Beri("XII", "Kg---r"), "iks+Somei \"i: \"i:");
}

// Past the largest number the library says (signed 64 bits), digits are
// spelled: never wrapped, never read as negative.
TEST_F(Branje, NumbersPastTheLargestAreSpelled) {
  const T_PRIMER primeri[] = {
      {"9223372036854775807", "Kgzeia",
       "devet'9+Kgmetb trilijon+Sommr dvesto'200+Kgmetb triindvajset'23+Kgzetb bilijarda+Sozmr "
       "tristo'300+Kgmetb dvainsedemdeset'72+Kgmetb bilijon+Sommr šestintrideset'36+Kgzetb milijarda+Sozmr "
       "osemsto'800+Kgmetb štiriinpetdeset'54+Kgmetb milijon+Sommr sedemsto'700+Kgmetb "
       "petinsedemdeset'75+Kgmetb tisoč'1000+Kgmeib osemsto'800+Kgmetb sedem'7+Kgzeib----mr"},
      {"9223372036854775813", "Kgzeia",
       "devet'9+Kgzeib dva'2+Kgzdib dva'2+Kgzdib trije'3+Kgzmib trije'3+Kgzmib sedem'7+Kgzeib dva'2+Kgzdib "
       "nič+Rko trije'3+Kgzmib šest'6+Kgzeib osem'8+Kgzeib pet'5+Kgzeib štirje'4+Kgzmib sedem'7+Kgzeib "
       "sedem'7+Kgzeib pet'5+Kgzeib osem'8+Kgzeib en'1+Kgzeib trije'3+Kgzmib"},
      {"999999999999999999999", "Kgzeia", "enaindvajset'21+Kgzeib--p-mr devetica'9+Sozmr"},
      {"999999999999999999999", "-", "enaindvajset'21+Kgzeib--p-mr devetica'9+Sozmr"},
      {"3/99999999999999999999", "Kg---a",
       "trije'3+Kgzmib ulomljen/5ulomiti+Pdosei dvajset'20+Kgzeib--p-mr devetica'9+Sozmr"},
      {"99999999999999999999:1", "Oz", "dvajset'20+Kgzeib--p-mr devetica'9+Sozmr proti+Rno en'1+Kgzeib"},
      {"99999999999999999999h", "Oqb", "dvajset'20+Kgzeib--p-mr devetica'9+Sozmr"},
      {"99999999999999999999 letni", "Pkomeid-----------M",
       "dvajset'20+Kgzeib--p-mr devetica'9+Sozmr [letni]"},
      {"$99999999999999999999", "Oo", "dvajset'20+Kgzeib--p-mr devetica'9+Sozmr dolar+Sommr"},
  };
  Preveri(primeri);
}

TEST_F(Branje, GenericReadingAndSpelling) {
  zbirka->DodajBesedo("hisa", "hisa", "Sozei");
  const T_PRIMER primeri[] = {
      // Letters without a dictionary word are spelled; more than three
      // equal ones with their count.
      {"abcd", "Sq", "\"a: b\"@ ts\"@ d\"@"},
      {"aaaa", "Sq", "štirje'4+Kgmmib--p \"a:|ji"},
      {"aaa", "Sq", "\"a: \"a: \"a:"},
      {"\u00ab\u00ab\u00ab\u00ab\u00ab", "-", "pet'5+Kgmeib--p-mr desni+Pvommr narekovaj+Sommr"},
      {"\u263a\u263a", "-", "znak+Somei znak+Somei"},
      // Digits of other scripts are signs.
      {"a\u0663", "-", "\"a: znak+Somei"},
      // A word of the dictionary inside a token.
      {"hisa2", "-", "hisa+Sozei dva'2+Kgzdib--s"},
  };
  Preveri(primeri);
}

TEST_F(Branje, PhoneNumbersAndAddresses) {
  const T_PRIMER primeri[] = {
      // Four equal digits or more are counted.
      {"555", "Ot", "pet'5+Kgzeib pet'5+Kgzeib pet'5+Kgzeib"},
      {"5555", "Ot", "_ štirje'4+Kgzmib--p petica'5+Sozmi _"},
      {"+12 (3) 456-78-90", "Ot",
       "plus+Somei en'1+Kgzeib dva'2+Kgzdib _ _ trije'3+Kgzmib _ _ štirje'4+Kgzmib pet'5+Kgzeib "
       "šest'6+Kgzeib _ sedem'7+Kgzeib osem'8+Kgzeib _ devet'9+Kgzeib nič+Rko"},
      {"192.168.1.1", "Oni",
       "en'1+Kgzeib devet'9+Kgzeib dva'2+Kgzdib _ en'1+Kgzeib šest'6+Kgzeib osem'8+Kgzeib _ en'1+Kgzeib _ "
       "en'1+Kgzeib"},
      {"a@b.si", "One", "\"a: ajka+Sozei b\"@ pika+Sozei s\"@ \"i:"},
  };
  Preveri(primeri);
}

TEST_F(Branje, MoneyAmounts) {
  const T_PRIMER primeri[] = {
      // The currency after the number, in the genitive after decimals.
      {"12,50 EUR", "Oo", "dvanajst'12+Kgzeib----mr cel+Pkozmr petdeset'50+Kgzeib----mr evro+Somer"},
      {"100 EUR", "Oo", "sto'100+Kgm-ib--p evro+Sommr"},
      {"12,50 USD", "Oo",
       "dvanajst'12+Kgzeib----mr cel+Pkozmr petdeset'50+Kgzeib----mr ameriški+Pvomerd dolar+Somer"},
      {"5 XAU", "Oo", "pet'5+Kgzeib--p-mr unča+Sozmr zlato+Soser"},
      {"$5", "Oo", "pet'5+Kgmeib--p-mr dolar+Sommr"},
      {"$12,50", "Oo", "dvanajst'12+Kgmeib--p-mr cel+Pkozmr petdeset'50+Kgmeib--p-mr dolar+Somer"},
      {"US$3", "Oo", "trije'3+Kgmmib--p ameriški+Pvommi dolar+Sommi"},
      // White space after a sign is no amount.
      {"$ 12", "Oo", "dolar+Somei _ dvanajst'12+Kgzeib--p-mr"},
  };
  Preveri(primeri);
}

TEST_F(Branje, ScoresDatesAndTimes) {
  const T_PRIMER primeri[] = {
      {"3:2", "Oz", "trije'3+Kgzmib proti+Rno dva'2+Kgzdib"},
      {"3 : 2", "Oz", "trije'3+Kgzmib proti+Rno dva'2+Kgzdib"},
      {"3-2", "Oz", "[3-2]"},
      // Dates of valid days only; the letters l and o stand for digits.
      {"21.12.2026", "Od",
       "enaindvajseti'21+Kvmerbd-pnei dvanajsti'12+Kvmerbd-snei dva'2+Kgmdtb tisoč'1000+Kgmeib "
       "šestindvajset'26+Kgzeibd-snmr"},
      {"2026-12-21", "Odl",
       "enaindvajseti'21+Kvmerbd-pnei dvanajsti'12+Kvmerbd-snei dva'2+Kgmdtb tisoč'1000+Kgmeib "
       "šestindvajset'26+Kgzeibd-snmr"},
      {"l2.o5.2020", "Od",
       "dvanajsti'12+Kvmerbd-pnei peti'5+Kvmerbd-snei dva'2+Kgmdtb tisoč'1000+Kgmeib "
       "dvajset'20+Kgzeibd-snmr"},
      {"31.4.2020", "Od",
       "enaintrideset'31+Kgzeib--s-mr pika+Sozei štirje'4+Kgzmib--s pika+Sozei dva'2+Kgmdtb "
       "tisoč'1000+Kgmeib dvajset'20+Kgzeib--s-mr"},
      {"29.2.2021", "Od",
       "devetindvajseti'29+Kvmerbd-pnei drugi'2+Kvmerbd-snei dva'2+Kgmdtb tisoč'1000+Kgmeib "
       "enaindvajset'21+Kgzeibd-snmr"},
      // Minutes and seconds below 60; the hours unbounded; the fraction
      // of a second in thousandths.
      {"12:30", "Or", "dvanajst'12+Kgzeib----mr _ trideset'30+Kgzeib----mr"},
      {"12:60", "Or", "dvanajst'12+Kgzeib--s-mr dvopičje+Sosei šestdeset'60+Kgzeib--s-mr"},
      {"123:30", "Or", "sto'100+Kgmetb triindvajset'23+Kgzeib----mr _ trideset'30+Kgzeib----mr"},
      {"12:30:15", "Or", "dvanajst'12+Kgzeib----mr _ trideset'30+Kgzeib----mr _ petnajst'15+Kgzeib----mr"},
      {"12:30:15,5", "Or",
       "dvanajst'12+Kgzeib----mr _ trideset'30+Kgzeib----mr petnajst'15+Kgzeib----mr sekunda+Sozmr "
       "petsto'500+Kgz-ib tisočinka+Sozmr"},
      {"1:00:01,05", "Or",
       "en'1+Kgzeib _ nič+Rko nič'0+Kgz-ib en'1+Kgzeib sekunda+Sozei petdeset'50+Kgzeib----mr "
       "tisočinka+Sozmr"},
      {"1:00:02,001", "Or",
       "en'1+Kgzeib _ nič+Rko nič'0+Kgz-ib dva'2+Kgzdib sekunda+Sozdi en'1+Kgzeib tisočinka+Sozei"},
      {"5h", "Oqb", "peti'5+Kvzeob"},
      {"1h", "Oqb", "en'1+Kgzeob"},
      {"5h", "Oqc", "peti'5+Kvzedb"},
  };
  Preveri(primeri);
  stopnja.moznosti[MOZNOST_BERI_MESECE_POIMENSKO] = true;
  EXPECT_EQ(Beri("21.12.2026", "Od"),
            "enaindvajseti'21+Kvmerbd-pnei december+Somer dva'2+Kgmdtb tisoč'1000+Kgmeib "
            "šestindvajset'26+Kgzeibd-snmr");
}

TEST_F(Branje, SpokenWordsCarryTheSpansOfWhatTheySay) {
  Beri("12,50 EUR", "Oo");
  EXPECT_EQ(Polozaji(poved->poved), "0-2 2-3 3-5 6-9 9-9");
  Beri("000000", "Kgzeia");
  EXPECT_EQ(Polozaji(poved->poved), "0-5 0-5 0-5 0-5 5-6 6-6");
  Beri("$5", "Oo");
  EXPECT_EQ(Polozaji(poved->poved), "1-2 0-1 1-1");
  // A space between the parts of a token has an empty span where the part
  // begins.
  Beri("12:30", "Or");
  EXPECT_EQ(Polozaji(poved->poved), "0-2 3-3 3-5 5-5");
  // Form C made the word longer than its span: what it says stays inside.
  Beri("xy\uFB31z", "-");
  EXPECT_EQ(Izpis(poved->poved), "iks+Somei ipsilon+Somei znak+Somei znak+Somei z\"@ {3}");
  EXPECT_EQ(Polozaji(poved->poved), "0-1 1-2 2-3 3-4 4-4 4-4");
  // A word later in the sentence: spans are the text's.
  RPoved p;
  p.Beseda("ab", "Vp");
  p.Beseda("3:2", "Oz");
  ASSERT_EQ(stopnja.ZacniPoved(&p.poved, &obvestilnik), 0);
  ASSERT_EQ(stopnja.ObdelajPoved(), 0);
  EXPECT_EQ(Polozaji(p.poved), "0-2 3-4 4-5 5-6 6-6");
}

TEST_F(Branje, AKeyTheDictionaryLacksEndsItsListOnly) {
  // The second word of "«" missing: the first is said.
  zbirka->manjkajoci.insert("narekovaj+Somei");
  EXPECT_EQ(Beri("\u00ab", "-"), "desni+Pvomeid");
  // The first missing: nothing of the list, the rest of the token stays.
  zbirka->manjkajoci.insert("cel+Pkozmr");
  EXPECT_EQ(Beri("12,50 EUR", "Oo"), "dvanajst'12+Kgzeib----mr petdeset'50+Kgzeib----mr evro+Somer");
  // A number's word left out by the library: the others stay.
  zbirka->manjkajoci.insert(Knjiznicno("tisoč'1000+Kgmeib"));
  EXPECT_EQ(Beri("2026", "Kg---a"), "dva'2+Kgmdtb šestindvajset'26+Kgzeib----mr");
}

// Tokens of any length are read in time linear in their length, and the
// words before them stay.
TEST_F(Branje, LongTokensEndWithNothingLostBeforeThem) {
  const struct {
    std::string beseda;
    const char *msd;
    size_t najvec;  // elements at most
  } primeri[] = {
      {std::string(10000, '7'), "Kgzeia", 4},
      {std::string(5000, '1') + std::string(5000, '2'), "-", 8},
      {[] {
         std::string s;
         for (int i = 0; i < 10000; ++i) s += static_cast<char>('0' + i * 7 % 10);
         return s;
       }(),
       "Kgzeia", 10002},
      {[] {
         std::string s;
         for (int i = 0; i < 5000; ++i) s += "\u00ab";
         return s;
       }(),
       "-", 6},
      {[] {
         std::string s = "1";
         for (int i = 0; i < 200; ++i) s += ".1";
         return s;
       }(),
       "Od", 1000},
      {std::string(200, '.'), "Od", 6},
      {std::string(3000, '+'), "Ot", 6},
      {std::string(3000, 'M'), "Kg---r", 6},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.msd);
    RPoved r;
    r.Beseda("ab", "Vp");
    r.Beseda(p.beseda, p.msd);
    ASSERT_EQ(stopnja.ZacniPoved(&r.poved, &obvestilnik), 0);
    ASSERT_EQ(stopnja.ObdelajPoved(), 0);
    const std::string s = Izpis(r.poved);
    EXPECT_EQ(s.substr(0, 5), "[ab] ");
    EXPECT_LE(r.poved.elementi.VrniStevilo(), p.najvec + 2) << s.substr(0, 200);
    EXPECT_GT(r.poved.elementi.VrniStevilo(), 2u);
  }
}
