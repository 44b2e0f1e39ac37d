/*
 * Pins the storage rules and the text conversions of the string template. Short texts live inside
 * the object and longer ones on the heap, and the tests read capacity and buffer address to see
 * which is in use. The conversion cases go through code pages in both directions and compare exact
 * bytes. U and A copy by stored length, so an embedded zero would show in a comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/nizi/niz.h"
#include "platform/codepage.h"

namespace {
std::u16string U(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
std::string A(const RNizA &s) { return std::string(s.VrniNiz(), s.VrniDolzino()); }
}  // namespace

TEST(Niz, InlineUpToSevenCharactersThenHeap) {
  // Seven characters and the terminator fill the 8 inline units. The eighth character needs 9,
  // which moves the text to the heap with capacity 128.
  RNizU s(u"abcdefg", SIZE_MAX);
  EXPECT_EQ(s.VrniDolzino(), 7u);
  EXPECT_EQ(s.VrniKapaciteto(), 8u);
  const void *znotraj = s.VrniNiz();
  s.Dodaj(u"h", 1);
  EXPECT_EQ(s.VrniKapaciteto(), 128u);
  EXPECT_NE(static_cast<const void *>(s.VrniNiz()), znotraj);
  EXPECT_EQ(U(s), u"abcdefgh");
  s.Pocisti();
  EXPECT_EQ(s.VrniDolzino(), 0u);
  EXPECT_EQ(s.VrniKapaciteto(), 8u);
  EXPECT_EQ(static_cast<const void *>(s.VrniNiz()), znotraj);
  EXPECT_EQ(s.VrniNiz()[0], 0);
}

TEST(Niz, GrowsByTheRuleWhileAppending) {
  RNizA s;
  std::string ref;
  for (int i = 0; i < 3000; ++i) {
    char c = static_cast<char>('a' + i % 26);
    s.Dodaj(&c, 1);
    ref += c;
  }
  EXPECT_EQ(A(s), ref);
  EXPECT_EQ(s.VrniKapaciteto() % 128, 0u);
  EXPECT_GT(s.VrniKapaciteto(), 3000u);
  RNizA t;
  std::string dvesto(200, 'x');
  t.Nastavi(dvesto.c_str());
  // 200 characters need 201 units, rounded up to the next multiple of 128.
  EXPECT_EQ(t.VrniKapaciteto(), 256u);
}

TEST(Niz, NastaviStopsAtEmbeddedZeroAndCount) {
  RNizU s;
  EXPECT_EQ(s.Nastavi(u"ab\0cd", 5), 2u);
  EXPECT_EQ(U(s), u"ab");
  EXPECT_EQ(s.Nastavi(u"abcdef", 3), 3u);
  EXPECT_EQ(U(s), u"abc");
  // The result is the whole new length, 3 + 2, not the number of characters added.
  EXPECT_EQ(s.Dodaj(u"xy\0z", 4), 5u);
  EXPECT_EQ(U(s), u"abcxy");
  EXPECT_EQ(s.Nastavi(static_cast<const char16_t *>(nullptr), 4), 0u);
}

TEST(Niz, ExactReservationShrinksToInlineKeepingThePrefix) {
  RNizU s(u"0123456789", SIZE_MAX);
  ASSERT_EQ(s.VrniKapaciteto(), 128u);
  // An exact reservation may cut the text: 3 characters and the terminator need 4 units, which fit
  // inline.
  s.Rezerviraj(3, true);
  EXPECT_EQ(s.VrniKapaciteto(), 8u);
  EXPECT_EQ(s.VrniDolzino(), 3u);
  EXPECT_EQ(U(s), u"012");
  EXPECT_EQ(s.VrniNiz()[3], 0);
  s.Rezerviraj(100, true);
  // Exact means no rounding to 128: 100 + 1 units.
  EXPECT_EQ(s.VrniKapaciteto(), 101u);
  EXPECT_EQ(U(s), u"012");
}

TEST(Niz, PripraviReusesALargeEnoughBlock) {
  RNizA s(std::string(500, 'x').c_str());
  EXPECT_EQ(s.VrniKapaciteto(), 512u);
  s.Pripravi(20, true);
  EXPECT_EQ(s.VrniKapaciteto(), 21u);
  s.NastaviDolzino(0);
  EXPECT_EQ(s.VrniNiz()[0], 0);
  s.Pripravi(3, true);
  EXPECT_EQ(s.VrniKapaciteto(), 8u);
}

TEST(Niz, CopiesMovesAndSelfAppends) {
  RNizU a(u"dolg niz, ki ne gre v objekt", SIZE_MAX);
  RNizU b(a);
  EXPECT_EQ(U(b), U(a));
  EXPECT_NE(b.VrniNiz(), a.VrniNiz());
  RNizU c(std::move(a));
  EXPECT_EQ(U(c), U(b));
  EXPECT_EQ(a.VrniDolzino(), 0u);
  // The source is the string's own buffer, so appending must not lose or overwrite it before it is
  // copied.
  c.Dodaj(c.VrniNiz(), 4);
  EXPECT_EQ(U(c), U(b) + u"dolg");
  RNizU d(u"kratek", SIZE_MAX);
  d = c;
  EXPECT_EQ(U(d), U(c));
  d = std::move(b);
  EXPECT_EQ(U(d), u"dolg niz, ki ne gre v objekt");
  RNizU e(c, 4);
  EXPECT_EQ(U(e), u"dolg");
  // Source and destination overlap, shifted by one unit.
  e.Nastavi(e.VrniNiz() + 1, 2);
  EXPECT_EQ(U(e), u"ol");
}

TEST(Niz, RepeatedCharacters) {
  EXPECT_EQ(A(RNizA('z', 3)), "zzz");
  EXPECT_EQ(U(RNizU(u'ž', 9)), u"žžžžžžžžž");
  RNizA c(u'\u010D', 3, 1250);
  EXPECT_EQ(A(c), "\xE8\xE8\xE8");
  // The character doesn't exist in 1250, so each of the three becomes a question mark.
  EXPECT_EQ(A(RNizA(u'\u4E00', 3, 1250)), "???");
  // The count is in characters: two of them, at two bytes each in UTF-8, give four bytes.
  EXPECT_EQ(A(RNizA(u'\u010D', 2, CP_UTF8)), "\xC4\x8D\xC4\x8D");
  EXPECT_EQ(U(RNizU('\xE8', 2, 1250)), u"čč");
  // A byte of an unknown code page gives 0 units, n of them.
  RNizU nic('\xE8', 2, 9999);
  EXPECT_EQ(nic.VrniDolzino(), 2u);
  EXPECT_EQ(nic.VrniNiz()[0], 0);
  RNizA d;
  EXPECT_EQ(d.DodajZnak(u'\u010D', 0, 1250), 0u);
  // Two bytes times SIZE_MAX / 2 + 1 wraps round to 0, so an unchecked product would ask for no
  // room at all.
  EXPECT_EQ(d.DodajZnak(u'\u010D', SIZE_MAX / 2 + 1, CP_UTF8), 0u);  // size overflows: nothing
  EXPECT_EQ(d.DodajZnak(u'\u010D', 1, 9999), 0u);
}

TEST(Niz, CodePageConversions) {
  struct {
    UINT cp;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {1250, u"Čebelica šumi, žaba skače",
       "\xC8"
       "ebelica \x9Aumi, \x9E"
       "aba ska\xE8"
       "e"},
      {1252, u"caf\u00E9 \u20AC", "caf\xE9 \x80"},
      {CP_UTF8, u"Ž\U0001F600", "\xC5\xBD\xF0\x9F\x98\x80"},
      {1250, u"", ""},
  };
  for (const auto &c : cases) {
    // Each pair is converted both ways, first from raw pointers and then from string objects.
    RNizA a(c.text.c_str(), SIZE_MAX, c.cp);
    EXPECT_EQ(A(a), c.bytes) << c.cp;
    RNizU u(c.bytes.c_str(), SIZE_MAX, c.cp);
    EXPECT_EQ(U(u), c.text) << c.cp;
    EXPECT_EQ(U(RNizU(a, SIZE_MAX, c.cp)), c.text);
    RNizU src(c.text.c_str(), SIZE_MAX);
    EXPECT_EQ(A(RNizA(src, SIZE_MAX, c.cp)), c.bytes);
  }
  // 0xFF is never valid in UTF-8 and becomes U+FFFD, while the b after it survives. The literal is
  // split because b would otherwise be read as another hex digit.
  EXPECT_EQ(U(RNizU("a\xFF"
                    "b",
                    SIZE_MAX, CP_UTF8)),
            u"a\uFFFDb");
  // An undefined 1250 byte maps to the same code point and back.
  RNizU nedef("\x98", SIZE_MAX, 1250);
  EXPECT_EQ(U(nedef), u"\u0098");
  EXPECT_EQ(A(RNizA(nedef, SIZE_MAX, 1250)), "\x98");
  // A count limits the units converted.
  RNizU pet(u"abčde", SIZE_MAX);
  EXPECT_EQ(A(RNizA(pet, 3, 1250)), "ab\xE8");
  EXPECT_EQ(A(RNizA(u"abčde", 2, 1250)), "ab");
  EXPECT_EQ(U(RNizU("ab\xE8"
                    "de",
                    3, 1250)),
            u"abč");
  // An unknown code page is refused: empty.
  EXPECT_EQ(RNizA(u"abc", SIZE_MAX, 9999).VrniDolzino(), 0u);
  // Replacing the contents in place.
  RNizU r(u"star", SIZE_MAX);
  // The returned length counts units of the target, after conversion.
  EXPECT_EQ(r.Nastavi("nov\xE8", SIZE_MAX, 1250), 4u);
  EXPECT_EQ(U(r), u"novč");
  RNizA q("old");
  EXPECT_EQ(q.Nastavi(u"štirje", SIZE_MAX, 1250), 6u);
  EXPECT_EQ(A(q), "\x9Atirje");
}

TEST(Niz, PhonemeWidthInstance) {
  RNizP<uint32_t, 16> f;
  uint32_t fon[20];
  // Values start at 1 because a 0 would end the text. 15 values and the terminator fill the 16
  // inline units, and one more moves them to the heap.
  for (uint32_t i = 0; i < 20; ++i) fon[i] = i + 1;
  f.Nastavi(fon, 15);
  EXPECT_EQ(f.VrniKapaciteto(), 16u);
  f.Dodaj(fon + 15, 1);
  EXPECT_EQ(f.VrniKapaciteto(), 128u);
  EXPECT_EQ(f.VrniDolzino(), 16u);
  EXPECT_EQ(f.VrniNiz()[15], 16u);
}

TEST(Niz, IzbrisiRemovesWithinTheLengthOnly) {
  RNizU s(u"abcdef", SIZE_MAX);
  EXPECT_EQ(s.Izbrisi(1, 2), 4u);
  EXPECT_EQ(U(s), u"adef");
  // A count past the end removes everything from the index.
  EXPECT_EQ(s.Izbrisi(2, 100), 2u);
  EXPECT_EQ(U(s), u"ad");
  EXPECT_EQ(s.VrniNiz()[2], 0);
  // An index at or past the end changes nothing.
  EXPECT_EQ(s.Izbrisi(2, 1), 2u);
  // Index plus count would wrap here, so the index has to be checked against the length by itself.
  EXPECT_EQ(s.Izbrisi(SIZE_MAX, SIZE_MAX), 2u);
  EXPECT_EQ(s.Izbrisi(0, SIZE_MAX), 0u);
  EXPECT_TRUE(s.JePrazen());
}
