// The composite recognizers over library text, built from the SGML
// character recognizers as the tokenizer builds them.
#include <gtest/gtest.h>

#include <string>

#include "lang/tests/support/slovnica_sgml.h"

namespace {

using E = SlovnicaSGML::E;
using Slovnica = SlovnicaSGML;

bool Poskusi(E &r, const std::string &s) { return r.Razpoznaj(s.c_str(), 0, s.size(), 0); }

TEST(RegTokenizer, AddressesOverLibraryText) {
  // The recognizers in this object share parts: the e-mail and URL recognizers both leave their
  // host in g.dns, so a part has to be read before the next try overwrites it.
  Slovnica g;
  ASSERT_TRUE(Poskusi(*g.ipv4, "1.2.3.256"));
  // The last number takes digits only while it stays within 255, so 25 is kept and the 6 is left
  // over.
  EXPECT_EQ(g.ipv4->konec, 8u);  // no address over the whole text
  ASSERT_TRUE(Poskusi(*g.ipv4, "192.168.1.2"));
  // The first number goes into the highest byte: 192 is 0xC0, 168 is 0xA8, then 1 and 2.
  EXPECT_EQ(g.ipv4->naslov, 0xC0A80102u);
  EXPECT_FALSE(Poskusi(*g.ipv4, "300.1.1.1"));
  // Seven groups are one short, and without "::" nothing fills the gap.
  EXPECT_FALSE(Poskusi(*g.ipv6, "1:2:3:4:5:6:7"));
  ASSERT_TRUE(Poskusi(*g.ipv6, "fe80::1%eth0 x"));
  EXPECT_EQ(g.ipv6->konec, 12u);
  ASSERT_TRUE(Poskusi(*g.ipv6, "::"));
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
  } rimska[] = {{"MCMXCIX", 1999, 7},
                {"IIII", 4, 4},
                {"XIIII", 13, 4},
                {"&#x2169;&#x2160;", 11, 16},
                {"&#x2181;M", 6000, 9}};
  // Values add up across single characters: U+2181 is 5000 and M adds 1000. "XIIII" stops after
  // "XIII" with 13, although "IIII" on its own counts as 4.
  for (const auto &p : rimska) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_TRUE(Poskusi(*g.rimsko, p.besedilo));
    EXPECT_EQ(g.rimsko->vrednost, p.vrednost);
    EXPECT_EQ(g.rimsko->konec, p.konec);
  }
  ASSERT_TRUE(Poskusi(*g.spojina, "NaCl"));
  EXPECT_EQ(g.spojina->konec, 1u);
  ASSERT_TRUE(Poskusi(*g.spojina, "H2O&minus;"));
  EXPECT_EQ(g.spojina->konec, 10u);
  EXPECT_TRUE(g.spojina->imaStevilo && g.spojina->imaNaboj);
  ASSERT_TRUE(Poskusi(*g.smesko, ":-)))"));
  EXPECT_EQ(g.smesko->konec, 5u);
  // The eyes may be a reference, and the end counts its six bytes plus the mouth.
  ASSERT_TRUE(Poskusi(*g.smesko, "&semi;)"));
  EXPECT_EQ(g.smesko->konec, 7u);
  ASSERT_TRUE(Poskusi(*g.smesko, "&#x263a;"));
  EXPECT_EQ(g.smesko->konec, 8u);
  const std::string tel = "+386 (0)1 234&ndash;56&shy;78 x";
  ASSERT_TRUE(Poskusi(*g.telefon, tel));
  // Blanks, the dash and the soft hyphen separate digits and are dropped, while the plus and the
  // brackets are kept.
  EXPECT_EQ(std::string(g.telefon->stevilka.VrniNiz()), "+386(0)12345678");
  EXPECT_EQ(g.telefon->konec, tel.size() - 2);
}

TEST(RegTokenizer, DecimalNumbersWithEntityDigitsAndSeparators) {
  Slovnica g;
  // The comma is the decimal sign and the full stop groups thousands. U+FF11 is a full-width 1 and
  // U+066C a thousands separator, so the second row reads as 1000 over 8 + 8 + 3 bytes.
  const struct {
    const char *besedilo;
    double vrednost;
    size_t konec;
  } primeri[] = {{"1.234,5", 1234.5, 7},
                 {"&#xff11;&#x066c;000", 1000, 19},
                 {"&minus;0,5", -0.5, 10},
                 {"1,5e3", 1500, 5}};
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_TRUE(Poskusi(*g.decimalno, p.besedilo));
    EXPECT_DOUBLE_EQ(g.decimalno->vrednost, p.vrednost);
    EXPECT_EQ(g.decimalno->konec, p.konec);
  }
}

TEST(RegTokenizer, UrlsDatesAndTimesOverLibraryText) {
  Slovnica g;
  const std::string url = "http://&scaron;ola.si/pot?x=&ccaron;#a&amp;b";
  ASSERT_TRUE(Poskusi(*g.url, url));
  EXPECT_EQ(g.url->konec, url.size());
  EXPECT_EQ(url.substr(g.dns->zacetek, g.dns->konec - g.dns->zacetek), "&scaron;ola.si");
  // The query range leaves out both the question mark before it and the fragment from "#" on.
  EXPECT_EQ(url.substr(g.pot->poizvedba.zacetek, g.pot->poizvedba.konec - g.pot->poizvedba.zacetek),
            "x=&ccaron;");
  // Inside a URL the percent sign before the zone is itself written as %25, unlike the plain
  // "%eth0" in the address test.
  const std::string v6 = "http://[fe80::1%25eth0]:8080/";
  ASSERT_TRUE(Poskusi(*g.url, v6));
  EXPECT_EQ(g.url->konec, v6.size());
  EXPECT_TRUE(g.ipv6URL->Ujema());
  ASSERT_TRUE(Poskusi(*g.datum, "31.12.1999"));
  EXPECT_EQ(g.datum->format, DATUM_DMY);
  // April has 30 days, and the date fails outright instead of matching with a shorter day or year.
  EXPECT_FALSE(Poskusi(*g.datum, "31.4.2020"));
  ASSERT_TRUE(Poskusi(*g.cas, "&#xff11;2:30:15,5"));
  EXPECT_EQ(g.cas->konec, 17u);
  ASSERT_TRUE(Poskusi(*g.racionalno, "3 1&#x2215;2"));
  EXPECT_EQ(g.racionalno->konec, 12u);
}

}  // namespace
