#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "base/nizi/niz.h"

namespace {

std::u16string U(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
std::string A(const RNizA &s) { return std::string(s.VrniNiz(), s.VrniDolzino()); }

TEST(Formatiraj, GrowsUntilTheTextFits) {
  RNizU s;
  std::u16string dolg(200, u'x');
  EXPECT_EQ(s.Formatiraj(u"%ls", nullptr, dolg.c_str()), 200u);
  EXPECT_EQ(s.VrniKapaciteto(), 256u);
  EXPECT_EQ(U(s), dolg);

  // A text that fills the storage exactly grows by its own length.
  RNizA a;
  EXPECT_EQ(a.Formatiraj("%s", nullptr, "12345678"), 8u);
  EXPECT_EQ(a.VrniKapaciteto(), 128u);
  EXPECT_EQ(A(a), "12345678");

  // Replacing keeps nothing of the old text and reuses the storage.
  EXPECT_EQ(s.Formatiraj(u"%04I32i|%hs", nullptr, 7, "ab"), 7u);
  EXPECT_EQ(U(s), u"0007|ab");
  EXPECT_EQ(s.VrniKapaciteto(), 256u);

  std::string velik(5000, 'y');
  EXPECT_EQ(a.Formatiraj("%s!", nullptr, velik.c_str()), 5001u);
  EXPECT_EQ(A(a), velik + "!");
}

TEST(Formatiraj, ErrorKeepsTheTextBeforeIt) {
  RNizA a("old");
  // U+4E00 has no byte in the "C" locale.
  EXPECT_EQ(a.Formatiraj("ab%lscd", nullptr, u"\u4E00"), 2u);
  EXPECT_EQ(A(a), "ab");
  std::u16string dolg(300, u'z');
  RNizA b;
  EXPECT_EQ(b.Formatiraj("%ls%ls", nullptr, dolg.c_str(), u"\u4E00"), 300u);
  EXPECT_EQ(b.VrniNiz()[300], 0);
}

TEST(DodajFormatirano, AppendsAndGrowsKeepingTheText) {
  RNizU s(u"12345");
  EXPECT_EQ(s.DodajFormatirano(u"%d", nullptr, 678), 8u);
  EXPECT_EQ(U(s), u"12345678");
  EXPECT_EQ(s.VrniKapaciteto(), 128u);  // 8 did not fit the inline storage

  RNizU t(u"abcde");
  t.Rezerviraj(20);
  size_t c = t.VrniKapaciteto();
  EXPECT_EQ(t.DodajFormatirano(u"%ls", nullptr, u"xyz"), 8u);
  EXPECT_EQ(t.VrniKapaciteto(), c);

  RNizA log;
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    log.DodajFormatirano("line %03d\n", nullptr, i);
    char line[16];
    std::snprintf(line, sizeof line, "line %03d\n", i);
    expected += line;
  }
  EXPECT_EQ(A(log), expected);

  RNizA napaka("keep");
  EXPECT_EQ(napaka.DodajFormatirano("+%ls", nullptr, u"\u4E00"), 5u);
  EXPECT_EQ(A(napaka), "keep+");
  EXPECT_EQ(napaka.Formatiraj(nullptr, nullptr), 0u);  // no format: empty
}

TEST(Formatiraj, Constructors) {
  EXPECT_EQ(A(RNizA("%s=%I64u", nullptr, "n", 12ull)), "n=12");
  EXPECT_EQ(U(RNizU(u"%ls-%c", nullptr, u"\u010D", u'\u0161')), u"\u010D-\u0161");
  _locale_t sl = _create_locale(LC_ALL, "Slovenian_Slovenia.1250");
  EXPECT_EQ(A(RNizA("%.1f", sl, 2.5)), "2,5");
  _free_locale(sl);
}

TEST(FormatirajVMedpomnilnik, CutThenFull) {
  char16_t buf[10];
  EXPECT_EQ(FormatirajVMedpomnilnik(buf, 10, u"%ls", nullptr, u"0123456789"), 10u);
  std::u16string trideset(30, u'q');
  size_t n = FormatirajVMedpomnilnik(buf, 10, u"%ls", nullptr, trideset.c_str());
  EXPECT_EQ(n, 128u);
  std::u16string vecji(n, u'\0');
  EXPECT_EQ(FormatirajVMedpomnilnik(vecji.data(), n, u"%ls", nullptr, trideset.c_str()), 30u);
  EXPECT_EQ(vecji.substr(0, 31), trideset + u'\0');

  char a[8];
  EXPECT_EQ(FormatirajVMedpomnilnik(a, 8, "%d", nullptr, 42), 2u);
  EXPECT_STREQ(a, "42");
  EXPECT_EQ(FormatirajVMedpomnilnik(a, 8, "x%ls", nullptr, u"\u4E00"), SIZE_MAX);
  EXPECT_EQ(FormatirajVMedpomnilnik(static_cast<char *>(nullptr), 0, "%d", nullptr, 5), 128u);
  EXPECT_EQ(FormatirajVMedpomnilnik(a, 8, static_cast<const char *>(nullptr), nullptr), SIZE_MAX);
  std::string velik(2000, ' ');
  EXPECT_EQ(FormatirajVMedpomnilnik(velik.data(), 2000, "%s", nullptr, std::string(3000, 'a').c_str()),
            2176u);  // 2000 + 2000 / 8, rounded down to a multiple of 128
}

// The program's own string tables (tests/nizi.rc).
HMODULE Program() {
  static void *p = dlopen(nullptr, RTLD_LAZY);
  return p;
}

TEST(NaloziNiz, LanguageFallback) {
  struct Case {
    UINT id;
    LANGID language;
    const char16_t *text;
  } cases[] = {
      {16, 0x0424, u"Pozdravljen, %ls!"},
      {16, 0x0409, u"Hello, %ls!"},
      {16, 0x0407, u"Hello, %ls!"},  // German falls back to English
      {17, 0x0424, u""},             // empty in the block found: no fallback to English
      {17, 0x0407, u"Only in English"},
      {33, 0x0424, u"Neutral block"},  // the block exists only in the neutral language
      {48, 0x0424, u"English block"},
      {18, 0x0424, u"\u010Crka \u010D"},  // the final 0 is not part of the text
      {19, 0x0424, u"pred"},
      {20, 0x0424, u""},   // past the entries that were given
      {999, 0x0424, u""},  // no block anywhere
  };
  for (const Case &c : cases) {
    RNizU s(u"previous");
    EXPECT_EQ(s.NaloziNiz(Program(), c.id, c.language), std::u16string(c.text).size()) << c.id;
    EXPECT_EQ(U(s), c.text) << c.id;
    EXPECT_EQ(U(RNizU(Program(), c.id, c.language)), c.text) << c.id;
  }
  RNizU s(u"> ");
  EXPECT_EQ(s.NaloziInDodaj(Program(), 33, 0x0424), 15u);
  EXPECT_EQ(U(s), u"> Neutral block");
}

TEST(NaloziNiz, FormatFromResource) {
  RNizU cilj(u"x");
  EXPECT_EQ(FormatirajIzVira(cilj, Program(), 16, 0x0424, nullptr, u"svet"), 18u);
  EXPECT_EQ(U(cilj), u"Pozdravljen, svet!");
  EXPECT_EQ(FormatirajIzVira(cilj, Program(), 999, 0x0424, nullptr), 0u);
  EXPECT_EQ(U(cilj), u"");
}

}  // namespace
