#include "engine/model/jezik/crke.h"

#include <gtest/gtest.h>

#include <string>

namespace {
size_t Dolzina(const std::u16string &s) { return DolzinaZnaka(s.data(), s.size()); }
char32_t Osnovna(const std::u16string &s) { return VrniOsnovnoCrko(s.data(), s.size()); }
bool Naglas(const std::u16string &s) { return ImaNaglasnaZnamenja(s.data(), s.size()); }
bool Crkuje(const std::u16string &naglas, const std::u16string &beseda) {
  return NaglasCrkujeBesedo(naglas.data(), naglas.size(), beseda.data(), beseda.size());
}
}  // namespace

TEST(DolzinaZnaka, CharactersWithTheirMarks) {
  EXPECT_EQ(Dolzina(u"e\u0301\u0323x"), 3u);
  EXPECT_EQ(Dolzina(u"\U0001D400\u0300x"), 3u);
  // Each block of combining marks, at both of its ends.
  for (char16_t z : {u'\u0300', u'\u036F', u'\u1DC0', u'\u1DFF', u'\u20D0', u'\u20FF', u'\uFE20', u'\uFE2F'})
    EXPECT_EQ(Dolzina(std::u16string(u"a") + z), 2u) << std::hex << int(z);
  for (char16_t z : {u'\u02FF', u'\u0370', u'\u1DBF', u'\u20CF', u'\uFE1F', u'\uFE30'})
    EXPECT_EQ(Dolzina(std::u16string(u"a") + z), 1u) << std::hex << int(z);
  // The count bounds the marks and the pair.
  EXPECT_EQ(DolzinaZnaka(u"e\u0301\u0323", 2), 2u);
  EXPECT_EQ(DolzinaZnaka(u"\U0001D400", 1), 1u);
  EXPECT_EQ(DolzinaZnaka(u"a", 0), 0u);
  // Unpaired surrogates and a lone mark are characters of one unit.
  EXPECT_EQ(Dolzina(u"\xD800x"), 1u);
  EXPECT_EQ(Dolzina(u"\xDC00\xD800"), 1u);
  EXPECT_EQ(Dolzina(u"\u0301\u0301"), 2u);
}

TEST(VrniOsnovnoCrko, AccentedVowelsGiveTheirPlainLetter) {
  EXPECT_EQ(Osnovna(u"é"), U'e');
  EXPECT_EQ(Osnovna(u"Ô"), U'o');
  EXPECT_EQ(Osnovna(u"ŕ"), U'r');
  EXPECT_EQ(Osnovna(u"ü"), U'u');
  EXPECT_EQ(Osnovna(u"Ì"), U'i');
  // A character a combining grave, acute or circumflex follows is itself.
  EXPECT_EQ(Osnovna(u"e\u0301"), U'e');
  EXPECT_EQ(Osnovna(u"é\u0302"), U'é');
  EXPECT_EQ(Osnovna(u"é\u0303"), U'e');
  EXPECT_EQ(Osnovna(u"č"), U'č');
  EXPECT_EQ(Osnovna(u"ẹ"), U'ẹ');
  EXPECT_EQ(Osnovna(u"\U0001D400"), U'\U0001D400');
  EXPECT_EQ(VrniOsnovnoCrko(u"é", 0), U'\0');
}

TEST(ImaNaglasnaZnamenja, MarksAndAccentedLetters) {
  struct {
    std::u16string besedilo;
    bool naglas;
  } primeri[] = {
      {u"gotovo", false},
      {u"gotóvo", true},
      {u"go\u0301tovo", true},
      {u"gote\u0300vo", true},
      {u"o\u0302", true},
      {u"e\u0308", true},
      {u"e\u0303", false},
      {u"z\u030C\u0301", true},
      {u"Z\u030C\u0301", true},
      {u"s\u030C\u0301", false},
      {u"ẹ", false},
      {u"ə", false},
      {u"Ĺ", true},
      {u"ŕ", true},
      {u"Ḿ", true},
      {u"ź", true},
      {u"č", false},
      {u"", false},
  };
  for (const auto &p : primeri)
    EXPECT_EQ(Naglas(p.besedilo), p.naglas) << std::string(p.besedilo.begin(), p.besedilo.end());
  // The walk stops at the count and at a 0.
  EXPECT_FALSE(ImaNaglasnaZnamenja(u"abó", 2));
  EXPECT_FALSE(ImaNaglasnaZnamenja(u"ab\0ó", 4));
  EXPECT_FALSE(ImaNaglasnaZnamenja(nullptr, 4));
  // A lone mark has no letter to accent.
  EXPECT_FALSE(Naglas(u"\u0301"));
}

TEST(NaglasCrkujeBesedo, BaseLettersWithoutCaseAndMarks) {
  EXPECT_TRUE(Crkuje(u"go|tô|vo", u"gotovo"));
  EXPECT_TRUE(Crkuje(u".Go|TÔ|vo", u"gOtovo"));
  EXPECT_FALSE(Crkuje(u"go|tô|va", u"gotovo"));
  // Letters past the shorter of the two are not compared.
  EXPECT_TRUE(Crkuje(u"go|tô", u"gotovo"));
  EXPECT_TRUE(Crkuje(u"go|to|vo|st", u"gotovo"));
  // Marks of a decomposed form belong to their letter.
  EXPECT_TRUE(Crkuje(u"go\u0301", u"go"));
  EXPECT_FALSE(Crkuje(u"č", u"c"));
}
