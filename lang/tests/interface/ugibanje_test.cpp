// Language guessing by letter trigrams.
#include "lang/interface/ugibanje.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

#include "base/jedro/status.h"
#include "lang/interface/internal/trigrami.h"

namespace {

using Delezi = std::array<unsigned char, STEVILO_UGIBANIH_JEZIKOV>;

// The shares are first filled with 0xEE, which is above 100, so an entry the call leaves unwritten
// cannot pass for a share.
Delezi Ugani(const std::u16string &s) {
  Delezi d;
  d.fill(0xEE);
  EXPECT_EQ(TJTUganiJezik(s.c_str(), s.size(), d.data(), nullptr), 0);
  return d;
}

// Goes straight to the trigram scorer with bytes that end at a 0, without the length and the
// conversion of the public functions. Comparing it with Ugani shows whether the conversion changed
// anything.
Delezi UganiUTF8(const char *s) {
  Delezi d;
  d.fill(0xEE);
  EXPECT_EQ(UganiJezikPoTrigramih(reinterpret_cast<const unsigned char *>(s), d.data()), 0);
  return d;
}

// Whether a language's short-word table holds the word of one to three
// ASCII letters.
bool KratkaBeseda(int jezik, const char *beseda) {
  // Letters become 1 to 26, and a place the word does not fill stays 0, so "je" is 10, 5, 0.
  uint8_t r[3] = {};
  for (size_t i = 0; i < 3 && beseda[i]; ++i) r[i] = static_cast<uint8_t>(beseda[i] - 'a' + 1);
  // The short-word tables start at index STEVILO_UGIBANIH_JEZIKOV of the same array.
  const auto &t = kTabeleTrigramov[STEVILO_UGIBANIH_JEZIKOV + jezik];
  // One bit for each word: 5 bytes hold the 40 classes of the third letter and 200 bytes the 40
  // classes of the second. "je" gives byte 10 * 200 + 5 * 5 + 0 = 2025, bit 0.
  return (t[r[0] * 200 + r[1] * 5 + (r[2] >> 3)] >> (r[2] & 7)) & 1;
}

TEST(UganiJezik, TextWithoutWordsGivesZeros) {
  const Delezi nic{};
  for (const char16_t *s : {u"", u"12345 67,89", u"!?.,;: ()-- 2024", u"@ 0.41 #"}) {
    SCOPED_TRACE(std::string(s, s + std::char_traits<char16_t>::length(s)));
    EXPECT_EQ(Ugani(s), nic);
  }
  Delezi d;
  // Filled with ones so that the zeros expected below must come from the call.
  d.fill(1);
  EXPECT_EQ(TJTUganiJezikA("3.14 -- 42", 10, d.data(), nullptr), 0);
  EXPECT_EQ(d, nic);
  // A 0 ends the text before its length.
  EXPECT_EQ(TJTUganiJezik(u"12\0the", 6, d.data(), nullptr), 0);
  EXPECT_EQ(d, nic);
}

TEST(UganiJezik, OneShortWordScoresAllOrNothing) {
  // The telling short words of each language are in its table.
  const char *kBesede[][3] = {{"je", "in", "ki"},    {"the", "and", "you"}, {"der", "und", "ich"},
                              {"les", "une", "est"}, {"que", "los", "por"}, {"che", "gli", "non"},
                              {"dhe", "nuk", "dhe"}, {"ili", "kao", "sve"}};
  // The rows of the word list stand in the order of the language numbers, so the index serves for
  // both.
  for (int jezik = 0; jezik < STEVILO_UGIBANIH_JEZIKOV; ++jezik)
    for (const char *beseda : kBesede[jezik]) {
      SCOPED_TRACE(beseda);
      Delezi d = UganiUTF8(beseda);
      EXPECT_EQ(d[jezik], 100);
      // A short word may belong to several languages, so the others are checked against their
      // tables instead of being expected to be 0.
      for (int j = 0; j < STEVILO_UGIBANIH_JEZIKOV; ++j) EXPECT_EQ(d[j], KratkaBeseda(j, beseda) ? 100 : 0);
    }
  EXPECT_EQ(Ugani(u"the")[UGIBANI_ANGLESKI], 100);
}

TEST(UganiJezik, NonAsciiLettersCountThroughTheirBytes) {
  // "še" is three bytes, so a short word: s-caron as the classes 37 and 33.
  for (const char *s : {"\xC5\xA1"
                        "e",
                        "\xC4\x8D"
                        "e",
                        "\xC5\xBE"
                        "e"}) {
    // A high byte gets the class 32 plus its low three bits. C5 A1 gives 37 and 33, C4 8D gives 36
    // and 37, and C5 BE gives 37 and 38.
    EXPECT_EQ(UganiUTF8(s)[UGIBANI_SLOVENSKI], 100);
    // The second byte is enough to tell the three letters apart and choose the matching UTF-16
    // text.
    std::u16string u = s[1] == '\xA1' ? u"\u0161e" : s[1] == '\x8D' ? u"\u010De" : u"\u017Ee";
    EXPECT_EQ(Ugani(u)[UGIBANI_SLOVENSKI], 100);
  }
  // Only the low three bits of a high byte count: other bytes of the same
  // classes score as "še" does.
  EXPECT_EQ(UganiUTF8("\xCD\xA9"
                      "e"),
            UganiUTF8("\xC5\xA1"
                      "e"));
}

TEST(UganiJezik, HyphensJoinOrSeparateWords) {
  // Two hyphens end a word: two short words, both found.
  EXPECT_EQ(UganiUTF8("je--je")[UGIBANI_SLOVENSKI], 100);
  // The shares do not depend on how the two words are separated: hyphens and a space must give the
  // same array.
  EXPECT_EQ(UganiUTF8("je--je"), UganiUTF8("je je"));
  // One hyphen joins them into one long word, scored by its seven trigrams.
  EXPECT_NE(UganiUTF8("je-je"), UganiUTF8("je je"));
  EXPECT_LT(UganiUTF8("je-je")[UGIBANI_SLOVENSKI], 100);
}

TEST(UganiJezik, CaseDoesNotMatter) {
  // The pairs contain capitals outside ASCII, such as Š, Ž, Ç and É, so lowering the ASCII letters
  // alone would not make them equal.
  const std::u16string kPari[][2] = {
      {u"ŠOLSKA NALOGA JE ŽE NAPISANA", u"šolska naloga je že napisana"},
      {u"The File Could Not Be Opened", u"the file could not be opened"},
      {u"Die Datei KONNTE nicht gefunden werden", u"die datei konnte nicht gefunden werden"},
      {u"ÇA NE MARCHE PAS, ÉCRIT-IL", u"ça ne marche pas, écrit-il"},
      {u"Datoteka NIJE pronađena ili je oštećena", u"datoteka nije pronađena ili je oštećena"},
  };
  for (const auto &p : kPari) EXPECT_EQ(Ugani(p[0]), Ugani(p[1]));
}

TEST(UganiJezik, CodePageFormMatchesUtf16) {
  const char *kUtf8 =
      "Mapa \xC5\xA1"
      "e ni bila izbrisana, ker je \xC5\xBE"
      "e odprta";
  const std::u16string kUtf16 = u"Mapa še ni bila izbrisana, ker je že odprta";
  Delezi a;
  ASSERT_EQ(TJTUganiJezikA(kUtf8, std::strlen(kUtf8), a.data(), nullptr), 0);
  // Both forms must reach the scorer as the same bytes, so the whole array is compared and not
  // only the winning language.
  EXPECT_EQ(a, Ugani(kUtf16));
  EXPECT_GT(a[UGIBANI_SLOVENSKI], 40);
  // The length bounds the text.
  ASSERT_EQ(TJTUganiJezikA("the table", 3, a.data(), nullptr), 0);
  EXPECT_EQ(a, UganiUTF8("the"));
}

TEST(UganiJezik, LibraryTextIsDecodedFirst) {
  Delezi a;
  // Named and numeric references have to be decoded before scoring; otherwise the letters of
  // "scaron" or "amp" would be counted as words of the text.
  const char *kSgml = "Mapa &scaron;e ni bila izbrisana, ker je &#x17E;e odprta &amp; zaklenjena";
  ASSERT_EQ(TJTUganiJezikSgml(kSgml, std::strlen(kSgml), a.data(), nullptr), 0);
  EXPECT_EQ(a, Ugani(u"Mapa še ni bila izbrisana, ker je že odprta & zaklenjena"));
  // Nine bytes decode to two letters. Lowered, they are "še", which is three bytes in UTF-8 and so
  // still a short word.
  ASSERT_EQ(TJTUganiJezikSgml("&Scaron;E", 9, a.data(), nullptr), 0);
  EXPECT_EQ(a[UGIBANI_SLOVENSKI], 100);
  // The length bounds the text, a reference cut short stays as written.
  ASSERT_EQ(TJTUganiJezikSgml("the&scaron;", 3, a.data(), nullptr), 0);
  EXPECT_EQ(a, UganiUTF8("the"));
  EXPECT_EQ(TJTUganiJezikSgml(nullptr, 1, a.data(), nullptr), NAPAKA_ARGUMENT);
}

TEST(UganiJezik, NullArgumentsAreRefused) {
  Delezi d;
  EXPECT_EQ(TJTUganiJezik(u"the", 3, nullptr, nullptr), NAPAKA_ARGUMENT);
  EXPECT_EQ(TJTUganiJezik(nullptr, 3, d.data(), nullptr), NAPAKA_ARGUMENT);
  // Null is accepted when the length is 0: that is an empty text, and its shares are zeros.
  EXPECT_EQ(TJTUganiJezik(nullptr, 0, d.data(), nullptr), 0);
  EXPECT_EQ(TJTUganiJezikA(nullptr, 2, d.data(), nullptr), NAPAKA_ARGUMENT);
  EXPECT_EQ(UganiJezikPoTrigramih(nullptr, d.data()), NAPAKA_ARGUMENT);
  // The array was not set by the test. The accepted call with length 0 filled it with zeros, and
  // the refused calls after it must not have left anything else there.
  EXPECT_EQ(d, Delezi{});
}

TEST(UganiJezik, RandomTextKeepsSharesInRange) {
  std::mt19937 g(41);
  // The ranges start at 1 because a 0 would end the text early. The 16-bit units include unpaired
  // surrogates, so the conversion has to cope with text that is not valid UTF-16. A length of 0
  // can come up too.
  std::uniform_int_distribution<int> dolzina(0, 60), bajt(1, 255), enota(1, 0xFFFF);
  for (int k = 0; k < 3000; ++k) {
    std::string s(static_cast<size_t>(dolzina(g)), 'a');
    for (char &c : s) c = static_cast<char>(bajt(g));
    Delezi d = UganiUTF8(s.c_str());
    // Checked for each language, since a share is a percentage held in one byte and a wrong
    // division would show as a value above 100.
    for (unsigned char x : d) ASSERT_LE(x, 100);
    std::u16string u(static_cast<size_t>(dolzina(g)), u'a');
    for (char16_t &c : u) c = static_cast<char16_t>(enota(g));
    d = Ugani(u);
    for (unsigned char x : d) ASSERT_LE(x, 100);
  }
}

}  // namespace
