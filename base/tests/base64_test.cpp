/*
 * Checks Base64 coding into strings, buffers and streams, and the stream wrapper that adds line
 * breaks. Coder objects keep an unfinished group between calls, so the cases use a new object
 * wherever earlier input must not leak in, and reuse one where the carry itself is tested.
 */
#include <gtest/gtest.h>

#include "base/nizi/base64.h"
#include "base/tests/support/preveri_status.h"
#include "base/tests/testni_tok.h"

using testni::Tok;

namespace {
std::string Niz(const RNizA &s) { return std::string(s.VrniNiz(), s.VrniDolzino()); }
}  // namespace

TEST(Base64, EncodesWithFillAndCarriesPendingBytes) {
  // The bytes FB FF split into the six-bit values 62, 63 and 60, giving "+/8" and one fill sign;
  // this covers both characters that are neither letters nor digits.
  struct {
    const char *vhod, *izhod;
  } primeri[] = {{"abc", "YWJj"}, {"ab", "YWI="},       {"a", "YQ=="},
                 {"", ""},        {"\xFB\xFF", "+/8="}, {"foobar", "Zm9vYmFy"}};
  for (auto p : primeri) {
    RBase64 b;
    RNizA s;
    b.Kodiraj(p.vhod, strlen(p.vhod), s, true);
    EXPECT_EQ(Niz(s), p.izhod);
    char buf[32];
    RBase64 c;
    EXPECT_EQ(c.Kodiraj(p.vhod, strlen(p.vhod), buf, true), strlen(p.izhod));
    EXPECT_STREQ(buf, p.izhod);
  }
  RBase64 b;
  RNizA s;
  // One byte without the final flag yields nothing and is held until the next call completes the
  // group.
  EXPECT_EQ(b.Kodiraj("a", 1, s, false), 0u);
  EXPECT_EQ(b.Kodiraj("b", 1, s, true), 4u);
  EXPECT_EQ(Niz(s), "YWI=");
  Tok t;
  RBase64 c;
  EXPECT_EQ(c.Kodiraj("abcd", 4, t, true), 8u);
  EXPECT_EQ(t.izhod, "YWJjZA==");
}

TEST(Base64, DecodesAcrossCallsAndStopsAtFill) {
  RBase64 b;
  unsigned char buf[16];
  bool konec = true;
  EXPECT_EQ(b.Dekodiraj("YW\nJj", buf, &konec), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), 3), "abc");
  EXPECT_FALSE(konec);
  EXPECT_EQ(b.Dekodiraj("YWI=", buf, &konec), 2u);
  EXPECT_TRUE(konec);
  RBase64 c;
  // Two characters carry 12 bits, but no byte is given out until the group is complete.
  EXPECT_EQ(c.Dekodiraj("YW", buf, &konec), 0u);
  EXPECT_EQ(c.Dekodiraj("I=", buf, &konec), 2u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), 2), "ab");
  EXPECT_TRUE(konec);
  Tok t;
  RBase64 d;
  EXPECT_EQ(d.Dekodiraj("Zm9v YmFy", t, &konec), 6u);
  EXPECT_EQ(t.izhod, "foobar");
}

TEST(Base64Tok, LineBreaksBetweenGroups) {
  // The group that Odpni finishes gets no break before it: 58 bytes give 19 full groups and a
  // rest, 76 + 4 = 80 characters on one line, while 60 bytes give a twentieth full group on a new
  // line.
  struct {
    size_t skupin, bajtov;
    size_t dodatnih;  // written after the first batch
    std::vector<size_t> vrstice;
  } primeri[] = {
      {19, 57, 0, {76}},
      {19, 58, 0, {80}},
      {19, 60, 0, {76, 4}},
      {2, 6, 1, {12}},
  };
  for (const auto &p : primeri) {
    Tok t;
    RBase64Tok b(p.skupin, &t);
    std::string data(p.bajtov, 'x');
    EXPECT_EQ(b.Pisi(data.data(), data.size()), data.size());
    if (p.dodatnih) b.Pisi("y", p.dodatnih);
    b.Odpni();
    std::vector<size_t> dolzine;
    size_t zac = 0;
    // Runs one step past the end so that the last line, which has no break after it, is counted
    // too.
    for (size_t i = 0; i <= t.izhod.size(); ++i)
      if (i == t.izhod.size() || t.izhod[i] == '\n') {
        dolzine.push_back(i - zac);
        zac = i + 1;
      }
    EXPECT_EQ(dolzine, p.vrstice) << p.skupin << "/" << p.bajtov;
  }
}

TEST(Base64Tok, ReadsDecodedBytesAndStopsAtTheEnd) {
  Tok t("YWI=more text");
  RBase64Tok b(19, &t);
  char buf[10];
  EXPECT_EQ(b.Beri(buf, 10), 2u);
  EXPECT_EQ(std::string(buf, 2), "ab");
  Tok dolg("Zm9v\nYmFy");
  RBase64Tok c(19, &dolg);
  EXPECT_EQ(c.Beri(buf, 10), 6u);
  EXPECT_STATUS(c.VrniStanje(), NAPAKA_KONECPODATKOV);
  EXPECT_EQ(std::string(buf, 6), "foobar");
}
