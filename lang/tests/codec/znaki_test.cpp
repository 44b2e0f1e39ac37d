// Character classes of library text: accents, case tests and changes, word shapes.
#include "lang/codec/znaki.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The class belongs to the first character or entity, but what follows can change it: "." alone is
// 4, ".a" is 3, three or four dots that end the text are 5, and five dots or "...x" are 3 again.
// Entity names are case-sensitive, as &#x200b; (1) and &#x200B; (3) show.
TEST(RazvrstiZnakSgml, Classes) {
  struct Case {
    const char *text;
    int cls;
  } cases[] = {
      {"&scaron;", 2}, {"&ndash;", 3},  {"&hellip;", 5}, {"!a", 3},       {"!", 5},        {"?", 5},
      {"&nbsp ", 1},   {"&nbsp;", 1},   {"&nbspx", 2},   {" ", 1},        {"\v", 1},       {"\f", 1},
      {"\n", 1},       {"\r", 1},       {"\t", 5},       {"a", 2},        {"Z", 2},        {"7", 2},
      {".", 4},        {".a", 3},       {"...", 5},      {"....", 5},     {".....", 3},    {"...x", 3},
      {"\x12", 0},     {",", 3},        {"-", 3},        {"&thinsp;", 1}, {"&#x3000;", 1}, {"&#x200b;", 1},
      {"&#x200B;", 3}, {"&#x2C00;", 3}, {"&#x2C21;", 3}, {"&#x2C22;", 2}, {"&#x2C26;", 3}, {"&#x2C2C;", 2},
      {"&#x2c00;", 2}, {"&amp;", 3},    {"&Dagger;", 3}, {"&dagger;", 2}, {"& x", 2},      {"&", 2},
      {"", 3},
  };
  for (const Case &c : cases) EXPECT_EQ(RazvrstiZnakSgml(c.text), c.cls) << c.text;
}

TEST(CaseTests, LettersAndQuotes) {
  EXPECT_TRUE(JeVelikaCrka("&Scaron;"));
  EXPECT_TRUE(JeVelikaCrka("&AElig;"));
  EXPECT_TRUE(JeVelikaCrka("Q"));
  EXPECT_FALSE(JeVelikaCrka("&scaron;"));
  EXPECT_FALSE(JeVelikaCrka("1"));
  EXPECT_TRUE(JeMalaCrka("&scaron;"));
  EXPECT_TRUE(JeMalaCrka("q"));
  EXPECT_FALSE(JeMalaCrka("&ndash;"));  // punctuation, though its name is lower case
  EXPECT_TRUE(JeMalaCrka("&xy"));       // without ';' only the first letter counts
  EXPECT_FALSE(JeMalaCrka("&Scaron;"));

  for (const char *q : {"\"", "'", "&quot;", "&laquo;", "&raquo;", "&rsquo;", "&lsquo;", "&rdquo;", "&ldquo;",
                        "&bdquo;", "&lsqb;", "&rsqb;"})
    EXPECT_TRUE(JeNarekovaj(q)) << q;
  // The whole entity name has to match: &rsquor; begins like &rsquo; but is no quotation mark.
  EXPECT_FALSE(JeNarekovaj("&rsquor;"));
  // Closing marks follow the »…« and „…“ pairs, so &laquo; and &ldquo; close, while &raquo; and
  // &bdquo; do not.
  for (const char *q : {"\"", "'", "&quot;", "&laquo;", "&rdquo;", "&ldquo;"})
    EXPECT_TRUE(JeZakljucniNarekovaj(q)) << q;
  for (const char *q : {"&raquo;", "&bdquo;", "&lsquo;", "a"}) EXPECT_FALSE(JeZakljucniNarekovaj(q)) << q;
}

// The Stevilo functions return the length of the whole text in characters when it fits the shape,
// and 0 as soon as one character does not. An entity counts as one character, so "&Scaron;ola"
// gives 4.
TEST(WordShapes, Counters) {
  EXPECT_EQ(SteviloZacetnaVelika("&Scaron;ola", -1), 4u);
  EXPECT_EQ(SteviloZacetnaVelika("&Scaron;OLA", -1), 0u);
  EXPECT_EQ(SteviloVelikihCrk("", -1), 0u);
  EXPECT_EQ(SteviloVelikihCrk("&Scaron;OLA", -1), 4u);
  // The limit ends the text after "ABC", so the lower-case rest is not judged.
  EXPECT_EQ(SteviloVelikihCrk("ABCdef", 3), 3u);
  EXPECT_EQ(SteviloVelikihCrkAliStevk("A1B2", -1), 4u);
  EXPECT_EQ(SteviloVelikihCrkStevkAliVezajev("EU-27", -1), 5u);
  EXPECT_EQ(SteviloVelikihCrkStevkAliVezajev("EU-27a", -1), 0u);
  EXPECT_EQ(SteviloMalihCrk("&ccaron;rka", -1), 4u);
  EXPECT_EQ(SteviloMalihCrk("&ccaron;rka-", -1), 0u);
  EXPECT_EQ(SteviloMalihCrkAliStevk("b2b", -1), 3u);
  EXPECT_EQ(SteviloCrk("AbC&zcaron;", -1), 4u);
  EXPECT_EQ(SteviloCrk("Ab C", -1), 0u);
  EXPECT_EQ(SteviloMalihCrkOpuscajevAliVezajev("rock'n-roll", -1), 11u);
  EXPECT_EQ(SteviloZacetnaVelikaZVezaji("Jean-luc", -1), 8u);
  EXPECT_EQ(SteviloZacetnaVelikaZVezaji("jean-luc", -1), 0u);
  EXPECT_EQ(SteviloStevk("2026", -1), 4u);
  EXPECT_EQ(SteviloStevk("20x", 2), 2u);
  EXPECT_EQ(SteviloStevk("20x", -1), 0u);
  // This one returns the length in bytes of the leading capitals, and 0 unless lower-case letters
  // fill the rest.
  EXPECT_EQ(DolzinaVelikegaZacetka("ABcd", -1), 2u);
  EXPECT_EQ(DolzinaVelikegaZacetka("abCD", -1), 0u);
  EXPECT_EQ(DolzinaVelikegaZacetka("ABCD", -1), 0u);
  // 8 is the byte length of "&Scaron;", unlike the character counts above.
  EXPECT_EQ(DolzinaVelikegaZacetka("&Scaron;ola", -1), 8u);
  EXPECT_EQ(DolzinaVelikegaZacetka("AbC", -1), 0u);
  // With limit 2 only "Ab" is seen, which has one leading capital; without it the final C spoils
  // the shape.
  EXPECT_EQ(DolzinaVelikegaZacetka("AbC", 2), 1u);
}

TEST(CaseChanges, InPlace) {
  struct Case {
    const char *in;
    const char *lower;
  } lower[] = {
      {"&THORN;", "&thorN;"},         {"&Idot;", "&Idot;"},       {"&AElig;X", "&aelig;x"},
      {"&Scaron;OLA", "&scaron;ola"}, {"AT&T CORP", "at&t corp"}, {"&Ab", "&ab"},
  };
  for (const Case &c : lower) {
    std::string s = c.in;
    // The function gets no length and relies on the NUL that data() guarantees. Comparing the
    // whole std::string afterwards also shows that the length did not change.
    PretvoriVMaleCrke(s.data());
    EXPECT_EQ(s, c.lower) << c.in;
  }
  // The limit counts bytes from the start. Entities without a capital form, such as &euro; and
  // &szlig;, stay as they are.
  struct Upper {
    const char *in;
    ptrdiff_t limit;
    const char *upper;
  } upper[] = {
      {"&euro;x", -1, "&euro;X"}, {"&scaron;ola", -1, "&Scaron;OLA"}, {"&szlig;a", -1, "&szlig;A"},
      {"abcd", 2, "ABcd"},        {"&rcirc;x", 1, "&Rcirc;x"},  // an entity that begins within the limit is
                                                                // changed whole
  };
  for (const Upper &c : upper) {
    std::string s = c.in;
    PretvoriVVelikeCrke(s.data(), c.limit);
    EXPECT_EQ(s, c.upper) << c.in;
  }
  // The spelled-out std::pair in the first row gives the bare rows their type. In "1a" the digit
  // is the first character, so the letter after it is left alone.
  for (auto [in, out] : {std::pair{"&scaron;ola", "&Scaron;ola"},
                         {"ola", "Ola"},
                         {"&euro;x", "&euro;x"},
                         {"", ""},
                         {"1a", "1a"}}) {
    std::string s = in;
    VelikaZacetnica(s.data());
    EXPECT_EQ(s, out) << in;
  }
}

TEST(Accents, RemovedAndCompared) {
  std::string s = "&Aacute;gata &egrave;e &ocirc; &scaron; &Abring; &acute;";
  // Each replaced entity shrinks to its base letter, so the text ends earlier than s.size() says;
  // it must be read through c_str() up to the new NUL. &scaron; stays because a caron is not among
  // the accents removed, and &acute; stays because it has no base letter.
  OdstraniNaglasneZnake(s.data());
  EXPECT_STREQ(s.c_str(), "Agata ee o &scaron; &Abring; &acute;");
  EXPECT_EQ(PrimerjajBrezVelikosti("ABC", "abc"), 0);
  EXPECT_LT(PrimerjajBrezVelikosti("abc", "ABD"), 0);
  EXPECT_GT(PrimerjajBrezVelikosti("abcd", "ABC"), 0);
  EXPECT_LT(PrimerjajBrezVelikosti("_", "A"), 0);  // letters fold to lower case: '_' before 'a'
}

}  // namespace
