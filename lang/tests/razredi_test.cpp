/*
 * Checks how the character at the start of an SGML text is classed, and whether it is an upper or
 * lower case letter or a quotation mark, with entities read as one character.
 */
#include "lang/codec/razredi.h"

#include <gtest/gtest.h>

namespace {

// What follows can change the class: "!" at the text's end gives 5 but "!a" gives 3. The case of
// hexadecimal digits matters too: "&#x200b;" gives 1, "&#x200B;" 3.
TEST(SgmlClasses, ClassOfTheCharacterAtTheText) {
  const struct {
    const char *besedilo;
    int razred;
  } primeri[] = {{"&scaron;", 2}, {"&ndash;", 3},  {"&hellip;", 5}, {"!a", 3},       {"!", 5},
                 {"&nbsp x", 1},  {"&nbspx", 2},   {"&nbsp;", 1},   {".", 4},        {".a", 3},
                 {"...", 5},      {"....", 5},     {"..", 3},       {"\t", 5},       {"\n", 1},
                 {"\x12", 0},     {"&#x2C0A;", 3}, {"&#x2C22;", 2}, {"&#x2C2B;", 3}, {"&#x200b;", 1},
                 {"&#x200B;", 3}, {"&amp;", 3},    {"&x", 2},       {",", 3}};
  for (const auto &p : primeri) EXPECT_EQ(RazvrstiZnakSgml(p.besedilo), p.razred) << p.besedilo;
}

TEST(SgmlClasses, CaseAndQuotes) {
  EXPECT_TRUE(JeVelikaCrka("&Scaron;"));
  EXPECT_TRUE(JeVelikaCrka("A"));
  EXPECT_FALSE(JeVelikaCrka("&scaron;"));
  EXPECT_TRUE(JeMalaCrka("&scaron;ola"));
  EXPECT_FALSE(JeMalaCrka("&ndash;"));  // punctuation, though its name is lower case
  EXPECT_TRUE(JeMalaCrka("&zcaron"));   // no ';': the first letter decides
  EXPECT_FALSE(JeMalaCrka("Z"));
  EXPECT_TRUE(JeNarekovaj("&bdquo;x"));
  EXPECT_TRUE(JeNarekovaj("&lsqb;"));
  EXPECT_FALSE(JeZakljucniNarekovaj("&bdquo;"));
  EXPECT_TRUE(JeZakljucniNarekovaj("&ldquo;"));
  EXPECT_TRUE(JeZakljucniNarekovaj("\""));
}

}  // namespace
