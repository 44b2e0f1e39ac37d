/*
 * Tests what the stream base class builds on a stream's plain reads and writes: whole elements,
 * whole contents, lines, text in code pages, skipping, filling, copying and formatting. The
 * in-memory stream beneath can cut writes short or make them fail, and counts its reads. Most
 * checks look at both the returned count and the status left in the stream, because the end of the
 * data and errors are told apart by the status. An error already standing makes later writes
 * refuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/support/preveri_status.h"
#include "base/tests/testni_tok.h"
#include "platform/codepage.h"

using testni::Tok;

TEST(Tok, BeriElementeCountsWholeElements) {
  Tok t("0123456789");
  char b[12] = {};
  // Ten bytes hold two whole elements of four; the two bytes left over are still stored in b, but
  // not counted.
  EXPECT_EQ(t.BeriElemente(b, 4, 3), 2u);
  EXPECT_STATUS(t.VrniStanje(), NAPAKA_KONECPODATKOV);
  EXPECT_EQ(std::string(b, 10), "0123456789");
  t.Stanje(5);
  EXPECT_EQ(t.BeriElemente(b, 4, 0), 0u);
  EXPECT_EQ(t.VrniStanje(), 5);  // an empty request leaves the status
}

TEST(Tok, BeriVseGrowsBy64KPerPass) {
  Tok t(std::string(150000, 'x'));
  // A pointer that is not null shows that BeriVse overwrites it even when it may read nothing.
  void *blok = reinterpret_cast<void *>(1);
  EXPECT_EQ(t.BeriVse(&blok, 0), 0u);
  EXPECT_EQ(blok, nullptr);
  EXPECT_EQ(t.BeriVse(&blok, SIZE_MAX), 150000u);
  EXPECT_STATUS(t.VrniStanje(), NAPAKA_KONECPODATKOV);
  // 150000 bytes take three steps of 65536, and the block keeps that full size. The caller has to
  // free it.
  EXPECT_EQ(HeapSize(VrniKopico(), 0, blok), 196608u);
  EXPECT_EQ(static_cast<char *>(blok)[149999], 'x');
  SprostiBlok(blok);
  Tok k("abcdef");
  EXPECT_EQ(k.BeriVse(&blok, 4), 4u);
  // Stopping at the caller's limit is not the end of the data.
  EXPECT_EQ(k.VrniStanje(), 0);
  SprostiBlok(blok);
}

TEST(Tok, LinesDropCrBeforeLfOnly) {
  Tok t("a\r\nb\rc\nd");
  RNizA v;
  const char *pricakovane[] = {"a", "b\rc", "d"};
  for (const char *p : pricakovane) {
    // The 8-bit form appends to the string, so it is cleared for each line.
    v.Pocisti();
    t.PreberiVrstico(v);
    EXPECT_EQ(std::string(v.VrniNiz(), v.VrniDolzino()), p);
  }
  v.Pocisti();
  EXPECT_EQ(t.PreberiVrstico(v), 0u);
  EXPECT_STATUS(t.VrniStanje(), NAPAKA_KONECPODATKOV);

  Tok cr("x\r");
  cr.PreberiVrstico(v);
  // With no LF after it, a CR at the end of the data belongs to the line.
  EXPECT_EQ(std::string(v.VrniNiz(), v.VrniDolzino()), "x\r");
  Tok prazna("\nz");
  RNizA w("pre");
  EXPECT_EQ(prazna.PreberiVrstico(w), 3u);  // an empty line appends nothing
}

TEST(Tok, LinesInCodePages) {
  // The length is given because the text contains zero bytes.
  Tok u16(std::string("a\0\r\0\n\0b\0", 8));
  RNizU v(u"staro", SIZE_MAX);
  // With a code page PreberiVrstico replaces the old text, while DodajVrstico appends; both return
  // the whole length in characters.
  EXPECT_EQ(u16.PreberiVrstico(v, 1200), 1u);
  EXPECT_EQ(v.VrniNiz()[0], u'a');
  EXPECT_EQ(u16.DodajVrstico(v, 1200), 2u);
  EXPECT_EQ(std::u16string(v.VrniNiz(), 2), u"ab");
  Tok cp("\xE8rka\r\n");
  EXPECT_EQ(cp.PreberiVrstico(v, 1250), 4u);
  EXPECT_EQ(std::u16string(v.VrniNiz(), 4), u"črka");
  Tok utf8("\xC5\xBE");
  EXPECT_EQ(utf8.PreberiVrstico(v, CP_UTF8), 1u);
  EXPECT_EQ(v.VrniNiz()[0], u'ž');
  // An 8-bit line holds its bytes, a NUL too; converted, it ends at the NUL,
  // and the rest of the line is read past, not joined on.
  Tok bajti(std::string("ab\0cd\n", 6));
  RNizA a;
  EXPECT_EQ(bajti.PreberiVrstico(a), 5u);
  EXPECT_EQ(std::string(a.VrniNiz(), a.VrniDolzino()), std::string("ab\0cd", 5));
  for (UINT stran : {1250u, static_cast<UINT>(CP_UTF8)}) {
    Tok nul(std::string("ab\0cd\nef\n", 9));
    EXPECT_EQ(nul.PreberiVrstico(v, stran), 2u) << stran;
    EXPECT_EQ(std::u16string(v.VrniNiz(), v.VrniDolzino()), u"ab");
    EXPECT_EQ(nul.DodajVrstico(v, stran), 4u);
    EXPECT_EQ(std::u16string(v.VrniNiz(), v.VrniDolzino()), u"abef");
  }
}

TEST(Tok, TextAndBom) {
  Tok t;
  // SIZE_MAX means up to the NUL. The count is in characters: 3 here, for 6 bytes written.
  EXPECT_EQ(t.PisiBesedilo(u"abc", SIZE_MAX, 1200), 3u);
  EXPECT_EQ(t.izhod, std::string("a\0b\0c\0", 6));
  t.izhod.clear();
  EXPECT_EQ(t.PisiBesedilo(u"abc", SIZE_MAX, 1250), 3u);
  EXPECT_EQ(t.PisiBesedilo(u"čx", 1, 1250), 1u);
  EXPECT_EQ(t.izhod, "abc\xE8");
  t.izhod.clear();
  // This code page has no mark, so nothing is written and the call still succeeds.
  EXPECT_EQ(t.PisiOznakoBOM(1252), 0);
  EXPECT_EQ(t.PisiOznakoBOM(1200), 0);
  EXPECT_EQ(t.PisiOznakoBOM(65001), 0);
  EXPECT_EQ(t.izhod, "\xFF\xFE\xEF\xBB\xBF");
  t.izhod.clear();
  t.Stanje(NAPAKA_PISANJE);
  EXPECT_STATUS(t.PisiOznakoBOM(65001), NAPAKA_PISANJE);
  EXPECT_EQ(t.PisiBesedilo(u"abc", 3, 1250), 0u);
  EXPECT_TRUE(t.izhod.empty());
}

TEST(Tok, SkipAndFill) {
  Tok t(std::string(100000, 'a') + "XYZ");
  EXPECT_EQ(t.Preskoci(0), 0);
  EXPECT_EQ(t.branj, 0u);
  EXPECT_EQ(t.Preskoci(100000), 0);
  char c;
  t.BeriElemente(&c, 1, 1);
  // Reading the X proves that the skip ended exactly after 100000 bytes.
  EXPECT_EQ(c, 'X');
  EXPECT_STATUS(t.Preskoci(5), NAPAKA_KONECPODATKOV);
  EXPECT_STATUS(t.Preskoci(70000), NAPAKA_KONECPODATKOV);

  Tok z;
  EXPECT_EQ(z.Zapolni('q', 1), 0);
  EXPECT_EQ(z.Zapolni('r', 7), 0);
  EXPECT_EQ(z.Zapolni('s', 70000), 0);
  EXPECT_EQ(z.izhod, std::string(1, 'q') + std::string(7, 'r') + std::string(70000, 's'));
  Tok polno;
  polno.napakaPo = 20;
  EXPECT_STATUS(polno.Zapolni('w', 30), NAPAKA_PISANJE);
  // Three bytes would fit under the limit of 20, so it is the standing error that stops them.
  EXPECT_STATUS(polno.Zapolni('w', 3), NAPAKA_PISANJE);  // refuses while failed
  EXPECT_TRUE(polno.izhod.empty());
}

TEST(Tok, CopyReportsTheSourceAndKeepsShortWrites) {
  Tok vir(std::string(100, 'k')), cilj;
  EXPECT_EQ(cilj.Kopiraj(vir, SIZE_MAX), 100u);
  // The end of the source is not passed on as an error of the destination.
  EXPECT_EQ(cilj.VrniStanje(), 0);
  EXPECT_EQ(cilj.izhod, std::string(100, 'k'));

  // A destination that takes a few bytes at a time loses nothing.
  std::string dolg;
  // The letters repeat every 26, so a lost or doubled piece of 1000 bytes would shift them and
  // show.
  for (int i = 0; i < 70000; ++i) dolg += static_cast<char>('a' + i % 26);
  Tok vir2(dolg), pocasen;
  pocasen.najvecNaPis = 1000;
  EXPECT_EQ(pocasen.Kopiraj(vir2, SIZE_MAX), dolg.size());
  EXPECT_EQ(pocasen.izhod, dolg);

  Tok vir3(std::string(100, 'k')), omejen;
  EXPECT_EQ(omejen.Kopiraj(vir3, 30), 30u);
  // The source is read no further than the limit, so the rest can still be read from it.
  EXPECT_EQ(vir3.pol, 30u);

  Tok vir4(std::string(100, 'k')), pokvarjen;
  pokvarjen.napakaPo = 10;
  EXPECT_EQ(pokvarjen.Kopiraj(vir4, SIZE_MAX), 0u);
  EXPECT_STATUS(pokvarjen.VrniStanje(), NAPAKA_PISANJE);
}

TEST(Tok, FormattedText) {
  Tok t;
  EXPECT_EQ(t.PisiFormatirano("%04I32i-%02I32u %hs", nullptr, 7, 3u, "x"), 9u);
  EXPECT_EQ(t.izhod, "0007-03 x");
  t.izhod.clear();
  EXPECT_EQ(t.PisiFormatiranoU(u"%ls=%d", nullptr, u"\u010D", 5), 3u);
  // The literal is split because \0 followed directly by 5 would be read as one octal escape. The
  // first two bytes are U+010D, low byte first.
  EXPECT_EQ(t.izhod, std::string("\x0D\x01=\0"
                                 "5\0",
                                 6));
}
