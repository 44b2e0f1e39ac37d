// The composite recognizers over library text, built from the SGML
// character recognizers as the tokenizer builds them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/regnaslovi.h"
#include "lang/tokenizer/regposebni.h"
#include "lang/tokenizer/regsgml.h"
#include "lang/tokenizer/regstevila.h"
#include "lang/tokenizer/regurl.h"

namespace {

using E = RRegElementP<char>;

// Owns every recognizer the tests use. They point at one another by raw pointer, so they all live
// in deli and die with it. deli has to stay the first member because the initializers below
// already call Nov, and znakDNS and pika have to stay ahead of dns, which is built from them.
struct Slovnica {
  std::vector<std::unique_ptr<E>> deli;
  template <class R, class... A>
  R *Nov(A &&...a) {
    auto p = std::make_unique<R>(std::forward<A>(a)...);
    R *r = p.get();
    deli.push_back(std::move(p));
    return r;
  }
  RRegElMaskaSGML *Maska(const char *s) { return Nov<RRegElMaskaSGML>(s, SIZE_MAX); }
  RRegElZnakSGML *Znak(const char *s) { return Nov<RRegElZnakSGML>(s, SIZE_MAX); }

  E *stevka[16];
  E *razred[10];
  RRegElPresledekSGML *presledek = Nov<RRegElPresledekSGML>();
  RRegElZnakSGML *pika = Znak("."), *dvopicje = Znak(":"), *odstotek = Znak("%");
  RRegElIPv4NaslovP<char> *ipv4;
  RRegElIPv6NaslovP<char> *ipv6;
  RRegElDNSNaslovZnakSGML *znakDNS = Nov<RRegElDNSNaslovZnakSGML>(true);
  RRegElDNSNaslovP<char> *dns = Nov<RRegElDNSNaslovP<char>>(false, znakDNS, pika);
  RRegElPonavljanjeP<char> *uporabnik = Nov<RRegElPonavljanjeP<char>>(Nov<RRegElURLUporabnikZnakSGML>(), 1, SIZE_MAX, true);
  RRegElEPostaNaslovP<char> *ePosta;
  RRegElStevnikRimskiP<char> *rimsko;
  RRegElKemijskaSpojinaP<char> *spojina;
  RRegElSmeskoP<char> *smesko;
  RRegElTelefonskaStevilkaP<char> *telefon;
  RRegElSteviloDecimalnoP<char> *decimalno;

  Slovnica() {
    const char *hex[6] = {"aA", "bB", "cC", "dD", "eE", "fF"};
    // Digits 10 to 15 take either case: k = 10 uses hex[0], the mask "aA". The cast gives both
    // arms of the conditional the common type E *.
    for (int k = 0; k < 16; ++k) stevka[k] = k < 10 ? static_cast<E *>(Znak(std::string(1, char('0' + k)).c_str())) : Maska(hex[k - 10]);
    // Digits for decimal numbers are kept apart from those in stevka because some of them also
    // accept circled or fullwidth forms, written here as entities.
    const char *razredi[10] = {"0&#x24ea;&#xff10;", "1&#x2460;&#xff11;", "2&#xff12;", "3", "4", "5", "6", "7", "8", "9"};
    for (int k = 0; k < 10; ++k) razred[k] = Maska(razredi[k]);
    E **s = stevka;
    ipv4 = Nov<RRegElIPv4NaslovP<char>>(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], pika);
    auto *obmocje = Nov<RRegElPonavljanjeP<char>>(Nov<RRegElIPv6IDObmocjaZnakSGML>(), 0, SIZE_MAX, true);
    ipv6 = Nov<RRegElIPv6NaslovP<char>>(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11],
                                        s[12], s[13], s[14], s[15], dvopicje, odstotek, obmocje);
    // The mail recognizer shares the ipv4, ipv6 and dns objects that the tests also call directly,
    // so a mail attempt can change the results they hold.
    ePosta = Nov<RRegElEPostaNaslovP<char>>(uporabnik, ipv4, ipv6, dns, Znak("@"), Znak("["), Znak("]"));
    // One mask for each value from 1, 5 and 10 up to 10000. U+2180 is another sign for 1000, so it
    // goes with M.
    rimsko = Nov<RRegElStevnikRimskiP<char>>(Maska("Ii&#x2160;&#x2170;"), Maska("Vv&#x2164;&#x2174;"),
                                             Maska("Xx&#x2169;&#x2179;"), Maska("Ll&#x216c;&#x217c;"),
                                             Maska("Cc&#x216d;&#x217d;"), Maska("Dd&#x216e;&#x217e;"),
                                             Maska("Mm&#x216f;&#x217f;&#x2180;"), Maska("&#x2181;"), Maska("&#x2182;"));
    auto *elementi = Nov<RRegElVejitevNizovSGML>(std::initializer_list<const char *>{"H", "He", "C", "N", "O", "Na", "Cl"});
    spojina = Nov<RRegElKemijskaSpojinaP<char>>(elementi, Maska("0123456789"), Maska("+-&minus;"));
    smesko = Nov<RRegElSmeskoP<char>>(Maska("&#x2639;&#x263a;&#x263b;"), Maska("O0"), Maska(":&semi;=>|8P"),
                                      Maska("-'oxOX"), Maska("[(|/)]pdPD"));
    telefon = Nov<RRegElTelefonskaStevilkaP<char>>(Maska("0123456789*#"), Znak("+"), Maska("("), Maska(")"),
                                                   Maska("-&shy;&dash;&ndash;&mdash;/"), presledek);
    E **r = razred;
    auto *celo = Nov<RRegElStevnikCeli10P<char>>(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]);
    auto *tisocno = Nov<RRegElStevnikCeli10LTP<char>>(celo, Maska(".&#x066c; "));
    // A recognizer keeps its last result in its own fields, so decimals and exponent get objects
    // of their own although their digits are those of celo.
    auto *decimalke = Nov<RRegElStevnikCeli10P<char>>(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]);
    auto *eksponent = Nov<RRegElStevnikCeli10P<char>>(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]);
    decimalno = Nov<RRegElSteviloDecimalnoP<char>>(Maska("+"), Maska("-&minus;"), Maska("&plusmn;&mnplus;"), tisocno,
                                                   Maska(",&#x066b;"), decimalke, Maska("eE"), Maska("+"),
                                                   Maska("-&minus;"), eksponent);
  }
};

// Matches from offset 0 and succeeds on a mere prefix, so a test that cares how much was read must
// also check konec, a byte offset into the source text. Results stay in the recognizer until its
// next use, so read them first.
bool Poskusi(E &r, const std::string &s) { return r.Razpoznaj(s.c_str(), 0, s.size(), 0); }

TEST(RegTokenizer, AddressesOverLibraryText) {
  Slovnica g;
  // The last number stops at 25, since 256 is over 255, and the final 6 stays unread.
  ASSERT_TRUE(Poskusi(*g.ipv4, "1.2.3.256"));
  EXPECT_EQ(g.ipv4->konec, 8u);  // no address over the whole text
  ASSERT_TRUE(Poskusi(*g.ipv4, "192.168.1.2"));
  EXPECT_EQ(g.ipv4->naslov, 0xC0A80102u);
  EXPECT_FALSE(Poskusi(*g.ipv4, "300.1.1.1"));
  EXPECT_FALSE(Poskusi(*g.ipv6, "1:2:3:4:5:6:7"));
  ASSERT_TRUE(Poskusi(*g.ipv6, "fe80::1%eth0 x"));
  EXPECT_EQ(g.ipv6->konec, 12u);
  ASSERT_TRUE(Poskusi(*g.ipv6, "::"));
  // An entity is one letter to the recognizer but 8 bytes in konec, so the whole address ends at 3
  // + 8 + 1 + 1 + 8 + 6 = 27.
  const std::string posta = "jan&scaron;a@&scaron;ola.si";
  ASSERT_TRUE(Poskusi(*g.ePosta, posta));
  EXPECT_EQ(g.ePosta->konec, posta.size());
  EXPECT_TRUE(g.dns->Ujema());
}

TEST(RegTokenizer, NumeralsFormulasSmileysAndPhones) {
  Slovnica g;
  const struct {
    const char *besedilo;
    uint64_t vrednost;
    size_t konec;
  } rimska[] = {{"MCMXCIX", 1999, 7}, {"IIII", 4, 4}, {"XIIII", 13, 4}, {"&#x2169;&#x2160;", 11, 16}, {"&#x2181;M", 6000, 9}};
  // IIII is read whole when it stands alone, but after X only three of the four are taken, which
  // gives 13 and an end at 4. An entity takes 8 bytes, so the two in the fourth row end at 16, and
  // U+2181 with M is 5000 + 1000, ending at 9.
  for (const auto &p : rimska) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_TRUE(Poskusi(*g.rimsko, p.besedilo));
    EXPECT_EQ(g.rimsko->vrednost, p.vrednost);
    EXPECT_EQ(g.rimsko->konec, p.konec);
  }
  ASSERT_TRUE(Poskusi(*g.spojina, "NaCl"));
  EXPECT_EQ(g.spojina->konec, 1u);
  ASSERT_TRUE(Poskusi(*g.spojina, "H2O&minus;"));
  // Three plain characters and the 7 bytes of the minus entity make 10.
  EXPECT_EQ(g.spojina->konec, 10u);
  EXPECT_TRUE(g.spojina->imaStevilo && g.spojina->imaNaboj);
  ASSERT_TRUE(Poskusi(*g.smesko, ":-)))"));
  EXPECT_EQ(g.smesko->konec, 5u);
  ASSERT_TRUE(Poskusi(*g.smesko, "&semi;)"));
  EXPECT_EQ(g.smesko->konec, 7u);
  ASSERT_TRUE(Poskusi(*g.smesko, "&#x263a;"));
  EXPECT_EQ(g.smesko->konec, 8u);
  const std::string tel = "+386 (0)1 234&ndash;56&shy;78 x";
  ASSERT_TRUE(Poskusi(*g.telefon, tel));
  // Spaces, the dash and the soft hyphen are dropped from the stored number, while the plus and
  // the brackets stay. The space before x is not part of the match, hence the size less 2.
  EXPECT_EQ(std::string(g.telefon->stevilka.VrniNiz()), "+386(0)12345678");
  EXPECT_EQ(g.telefon->konec, tel.size() - 2);
}

TEST(RegTokenizer, DecimalNumbersWithEntityDigitsAndSeparators) {
  Slovnica g;
  const struct {
    const char *besedilo;
    double vrednost;
    size_t konec;
  } primeri[] = {{"1.234,5", 1234.5, 7}, {"&#xff11;&#x066c;000", 1000, 19}, {"&minus;0,5", -0.5, 10}, {"1,5e3", 1500, 5}};
  // The dot groups thousands and the comma starts the decimals, so the first row is 1234.5. In the
  // second, two 8-byte entities and three zeros end at 19. The exponent in the last makes 1.5 into
  // 1500.
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_TRUE(Poskusi(*g.decimalno, p.besedilo));
    EXPECT_DOUBLE_EQ(g.decimalno->vrednost, p.vrednost);
    EXPECT_EQ(g.decimalno->konec, p.konec);
  }
}

}  // namespace
