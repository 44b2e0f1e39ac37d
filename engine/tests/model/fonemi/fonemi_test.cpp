// The phoneme tables: reading symbols, SAPI phone ids, invalid phonemes and phoneme strings.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/model/fonemi/fonemi.h"

// Strings and codes are run through the phoneme functions and checked against fixed answers. The
// readers return a code and move an end pointer, so a caller can walk a string by feeding that
// pointer back in. Code 128 is the answer for anything unreadable. Later tests check the per-code
// tables and then RNizF, the string of codes, where 0 ends the contents.
TEST(PreberiFonem, TakesTheFirstSymbolInTableOrder) {
  struct {
    const char *besedilo;
    T_ORAFONEM koda;
    // Units consumed, counting leading white space: "  \tts" skips 3 and reads 2, which gives 5.
    // An unknown character still consumes one unit, so a walk moves on; only the end of the string
    // consumes nothing more.
    size_t konec;
  } primeri[] = {
      {"b_n", 5, 3}, {"b", 4, 1},   {"\"a:x", 3, 3},  {"\"a", 2, 2},   {"?", 128, 1},
      {"Q", 128, 1}, {"", 128, 0},  {"  \tts", 7, 5}, {"tS", 9, 2},    {"t_l", 50, 3},
      {"|", 129, 1}, {"l'", 32, 2}, {"  ", 128, 2},   {"\"E:", 18, 3}, {"=", 137, 1},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    const char *konec = nullptr;
    EXPECT_EQ(PreberiFonem(p.besedilo, &konec), p.koda);
    EXPECT_EQ(static_cast<size_t>(konec - p.besedilo), p.konec);
    EXPECT_EQ(JeFonem(p.besedilo), p.koda != 128);
  }
  // The UTF-16 form reads the same; a no-break space is white space.
  const char16_t *u = u"\u00A0\"i:j";
  const char16_t *konec = nullptr;
  EXPECT_EQ(PreberiFonem(u, &konec), 27);
  EXPECT_EQ(konec - u, 4);
  // The same pointer serves as input and output, so reading resumes at the "j" that the first call
  // left.
  EXPECT_EQ(PreberiFonem(konec, &konec), 28);
  EXPECT_EQ(PreberiFonem(u"\u010D", &konec), 128);
}

TEST(PreberiFonem, EverySymbolReadsBackAsItsCode) {
  for (T_ORAFONEM k = 1; k <= 63; ++k) {
    const char *ime = VrniImeFonema(k);
    ASSERT_NE(ime, nullptr) << k;
    const char *konec;
    EXPECT_EQ(PreberiFonem(ime, &konec), k) << ime;
    // The whole name must be consumed. If a shorter symbol such as "b" stood before "b_n" in the
    // table, it would match first and leave the end pointer short.
    EXPECT_EQ(*konec, 0) << ime;
  }
  for (T_ORAFONEM k : {0, 64, 127, 130, 138, -1}) EXPECT_EQ(VrniImeFonema(k), nullptr) << k;
  EXPECT_STREQ(VrniImeFonema(129), "|");
  EXPECT_STREQ(VrniImeFonema(140), "?");
}

TEST(PoisciNeveljavenFonem, FindsThePlaceBeforeItsWhiteSpace) {
  EXPECT_EQ(PoisciNeveljavenFonem("a b_n \"o:", 9), -1);
  // The last good phoneme ends at 5 and Q stands at 7; the answer is 5, the place where the good
  // part ends.
  EXPECT_EQ(PoisciNeveljavenFonem("a b_n  Q a", 10), 5);
  EXPECT_EQ(PoisciNeveljavenFonem("a ? b", 5), 1);
  EXPECT_EQ(PoisciNeveljavenFonem("aQ", 1), -1);  // the walk stops at n
  EXPECT_EQ(PoisciNeveljavenFonem(u"ts\u010D", 3), 2);
  // The terminating 0 ends the walk even though the count claims 5 units.
  EXPECT_EQ(PoisciNeveljavenFonem(u"", 5), -1);
}

TEST(FonemiSAPI, NamesAndTheirReading) {
  EXPECT_STREQ(VrniImeFonemaSAPI(8), "DZ");
  EXPECT_STREQ(VrniImeFonemaSAPI(3), "A S1 lng");
  EXPECT_EQ(VrniImeFonemaSAPI(0), nullptr);
  struct {
    const char *besedilo;
    T_ORAFONEM koda;
    // White space inside a name matches a run of any blanks, so "A\t\tS1" ends at 5. An unknown
    // name is skipped up to the next blank ("Qx y" gives 2), while a known one needs no blank
    // after it ("AOX" gives 2).
    size_t konec;
  } primeri[] = {
      {"A S1 lng", 3, 8}, {"A\t\tS1 x", 2, 5}, {" AO", 40, 3}, {"D + ZH", 10, 6},
      {"Qx y", 128, 2},   {"", 128, 0},        {"_.", 63, 2},  {"AOX", 40, 2},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    const char *konec = nullptr;
    EXPECT_EQ(PreberiFonemSAPI(p.besedilo, &konec), p.koda);
    EXPECT_EQ(static_cast<size_t>(konec - p.besedilo), p.konec);
  }
  const char16_t *u = u"T + SH";
  const char16_t *konec;
  EXPECT_EQ(PreberiFonemSAPI(u, &konec), 9);
  EXPECT_EQ(konec - u, 6);

  RNizU izpis;
  IzpisiTabeloFonemovSAPI(izpis);
  std::u16string s(izpis.VrniNiz(), izpis.VrniDolzino());
  // An entry is the name, a space, four hex digits and a space. The comma belongs to the name
  // "_,": 0x3d is 61 and 0x3e is 62. The table does not follow code order, as it ends with 0x3b.
  EXPECT_EQ(s.substr(0, 16), u"_s 003d _, 003e ");
  EXPECT_EQ(s.substr(s.size() - 7), u"Z 003b ");
  EXPECT_NE(s.find(u"AO S1 lng 002a "), std::u16string::npos);
}

TEST(FonemiTabele, VisemesClassesAndBasePhonemes) {
  EXPECT_EQ(VrniVizemFonema(61), 0);
  EXPECT_EQ(VrniVizemFonema(62), 5);
  EXPECT_EQ(VrniVizemFonema(3), 2);
  EXPECT_EQ(VrniVizemFonema(129), 0);
  EXPECT_EQ(VrniVizemFonema(-5), 0);
  // Every class string, eight codes a row from code 0.
  const char *const razredi[64] = {
      "----", "Vn--", "Vc--", "Va--", "Cnzz", "Cnzz", "Cnzz", "Cnnl",  //
      "Cnzl", "Cnnl", "Cnzl", "Cnzz", "Cnzz", "Cnzz", "Vn--", "Va--",  //
      "Vn--", "Vc--", "Va--", "Vn--", "Vc--", "Cnnp", "Cnzz", "Cnnp",  //
      "Cnzp", "Vn--", "Vc--", "Va--", "Czzd", "Vn--", "Cnnz", "Czzt",  //
      "Czzt", "Czzn", "Czzn", "Czzn", "Czzn", "Czzn", "Vn--", "Va--",  //
      "Vn--", "Vc--", "Va--", "Cnnz", "Cnnz", "Cnnz", "Czzv", "Cnnp",  //
      "Cnnp", "Cnnz", "Cnnz", "Cnnz", "Vn--", "Vc--", "Va--", "Czzp",  //
      "Czzd", "Cznd", "Vn--", "Cnzp", "Cnzp", "L---", "L---", "L---",  //
  };
  for (T_ORAFONEM k = 0; k < 64; ++k) EXPECT_STREQ(RazrediFonemov[k], razredi[k]) << k;
  std::set<T_ORAFONEM> osnovni;
  for (T_ORAFONEM k = 1; k <= 63; ++k) {
    T_ORAFONEM o = VrniOsnovniFonem(k);
    osnovni.insert(o);
    // A base phoneme is its own base, so mapping twice changes nothing. The set then shows that 63
    // codes fold into 29.
    EXPECT_EQ(VrniOsnovniFonem(o), o);
    EXPECT_TRUE(o >= 1 && o <= 61) << k;
  }
  EXPECT_EQ(osnovni.size(), 29u);
  EXPECT_EQ(VrniOsnovniFonem(57), 52);
  EXPECT_EQ(VrniOsnovniFonem(128), 128);
}

TEST(RNizF, FifteenCodesInlineTheSixteenthOnTheHeap) {
  T_ORAFONEM kode[16];
  for (auto &k : kode) k = 14;
  RNizF a(kode, 15);
  EXPECT_EQ(a.VrniDolzino(), 15u);
  // Fifteen codes and the closing 0 fill the 16 places; one more code needs 17 and moves the
  // string to a larger buffer.
  EXPECT_EQ(a.VrniKapaciteto(), 16u);
  a.Dodaj(kode, 1);
  EXPECT_EQ(a.VrniDolzino(), 16u);
  EXPECT_EQ(a.VrniKapaciteto(), 128u);
  EXPECT_EQ(a[16], 0);

  // The 0 at index 2 ends the string, so the 7 after it is dropped.
  T_ORAFONEM z[] = {1, 4, 0, 7};
  EXPECT_EQ(RNizF(z, 4).VrniDolzino(), 2u);
  RNizF b(11, 3);
  EXPECT_EQ(b.VrniDolzino(), 3u);
  EXPECT_EQ(b[2], 11);
  EXPECT_EQ(RNizF(0, 3).VrniDolzino(), 0u);
  RNizF c(b, 2);
  EXPECT_EQ(c.VrniDolzino(), 2u);
  EXPECT_EQ(RNizF(b, 99).VrniDolzino(), 3u);
  // The size_t argument selects the constructor that reserves room: 40 codes plus the closing 0.
  EXPECT_GE(RNizF(size_t{40}).VrniKapaciteto(), 41u);
}
