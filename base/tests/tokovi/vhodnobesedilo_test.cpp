// Text files for the language library: read whole, and NUL, U+0012 and
// U+0013 made spaces.
#include "base/tokovi/vhodnobesedilo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "platform/codepage.h"
#include "testsupport/temp_folder.h"

namespace {

TEST(BesediloZaAnalizo, ControlCharactersBecomeSpaces) {
  // The explicit length 10 keeps the text past the embedded NUL. The three bytes replaced are the
  // NUL, 0x12 and 0x13; the neighbours 0x11 and 0x14 and the newline stay, so the replacement goes
  // by exact values and not by a range.
  std::string t("a\0b\x12 c\x13\x11\n\x14", 10);
  EXPECT_EQ(NadomestiKrmilneZnake(t.data(), t.size()), 3u);
  EXPECT_EQ(t, "a b  c \x11\n\x14");
  std::u16string u(u"\x12\u0161\0\x13\x10", 5);
  EXPECT_EQ(NadomestiKrmilneZnake(u.data(), u.size()), 3u);
  EXPECT_EQ(u, u" \u0161  \x10");
}

TEST(BesediloZaAnalizo, AFileReadWhole) {
  oratel_test::TempFolder mapa;
  ASSERT_TRUE(mapa.Ok());
  // The first literal is 23 bytes: 3 of BOM, 19 of text and a newline, counting the NUL and 0x12.
  // With 70000 x's and the final 0x13 the file has 70024 bytes, and 70021 come back.
  const std::string pot = mapa / "x.txt";
  // A BOM goes; a NUL, the span bytes and everything after them stay text,
  // across more than one block of reading.
  std::string vsebina =
      std::string("\xEF\xBB\xBFPrvo\0drugo \x12tretje.\n", 23) + std::string(70000, 'x') + "\x13";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(pot, std::ios::binary) << vsebina;
  RNizA utf8("staro");
  size_t nadomestenih = 99;
  ASSERT_EQ(PreberiBesedilo(RNizU(pot.c_str(), SIZE_MAX, CP_UTF8).VrniNiz(), utf8, &nadomestenih), 0);
  EXPECT_EQ(nadomestenih, 3u);
  ASSERT_EQ(utf8.VrniDolzino(), vsebina.size() - 3);
  EXPECT_EQ(std::string(utf8.VrniNiz(), 23), "Prvo drugo  tretje.\nxxx");
  EXPECT_EQ(utf8.VrniNiz()[utf8.VrniDolzino() - 1], ' ');

  std::ofstream(mapa / "prazna.txt", std::ios::binary);
  // An empty file is a success that clears the earlier text; the count may be null.
  EXPECT_EQ(PreberiBesedilo(RNizU((mapa / "prazna.txt").c_str(), SIZE_MAX, CP_UTF8).VrniNiz(), utf8, nullptr),
            0);
  EXPECT_EQ(utf8.VrniDolzino(), 0u);
  EXPECT_LT(PreberiBesedilo(RNizU((mapa / "ni.txt").c_str(), SIZE_MAX, CP_UTF8).VrniNiz(), utf8, nullptr), 0);
}

TEST(BesediloZaAnalizo, Lines) {
  auto vrstice = [](const std::string &t, size_t najvec = 99) {
    std::vector<std::string> v;
    ZaVsakoVrstico(t.data(), t.size(), [&](const char *p, size_t n) {
      v.emplace_back(p, n);
      // Returning false ends the walk: with a limit of 2, "c" is never delivered.
      return v.size() < najvec;
    });
    return v;
  };
  // A CR goes only when a newline follows it, so "b\rc" is one line.
  EXPECT_EQ(vrstice("a\r\nb\rc\n\nd"), (std::vector<std::string>{"a", "b\rc", "", "d"}));
  EXPECT_EQ(vrstice("a\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(vrstice(""), (std::vector<std::string>{}));
  EXPECT_EQ(vrstice("a\nb\nc", 2), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
