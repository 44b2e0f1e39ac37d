// The speaker's progress: nothing in the first second, then a line a
// second with the share of the text, the audio and the speed, and a last
// line at 100% when the whole text was spoken.
#include "tools/govori/napredek.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Vsebina(std::FILE *f) {
  std::fflush(f);
  std::rewind(f);
  std::string s;
  for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
  return s;
}

T_BLOKBESEDILA Blok(uint64_t zacetek, size_t dolzina, uint64_t bajtovPred, uint64_t bajtov) {
  T_BLOKBESEDILA b;
  b.besedilo.assign(dolzina, u'a');
  b.zacetek = zacetek;
  b.bajtovPred = bajtovPred;
  b.bajtov = bajtov;
  return b;
}

}  // namespace

TEST(Napredek, ALineASecondAfterTheFirstAndALastAtTheEnd) {
  std::FILE *f = std::tmpfile();
  double cas = 100;
  RNapredek n(f, false, 2000, 16000, [&] { return cas; });
  // Two blocks of 1000 bytes, 900 units each.
  n.Blok(Blok(0, 900, 0, 1000));
  cas = 100.9;
  n.Zvok(16000, 450);
  EXPECT_EQ(Vsebina(f), "");
  cas = 101.0;
  n.Zvok(32000, 450);
  cas = 101.5;
  n.Zvok(40000, 900);  // not yet due
  n.Blok(Blok(900, 900, 1000, 1000));
  cas = 104.2;  // a long sentence: one line, the next due at 105
  n.Zvok(640000, 1350);
  cas = 104.9;
  n.Zvok(650000, 1400);
  cas = 105.5;
  n.Konec(800000, true);
  EXPECT_EQ(Vsebina(f),
            "oratel-govori: 25% of the text, 2.0 s of audio, 2.0x real time\n"
            "oratel-govori: 75% of the text, 40.0 s of audio, 9.5x real time\n"
            "oratel-govori: 100% of the text, 50.0 s of audio, 9.1x real time\n");
  std::fclose(f);
}

TEST(Napredek, UnknownSizeShortRunAndTerminal) {
  std::FILE *f = std::tmpfile();
  double cas = 0;
  {
    RNapredek n(f, false, 0, 16000, [&] { return cas; });
    n.Blok(Blok(0, 10, 0, 10));
    cas = 1.0;
    n.Zvok(16000, 5);
    cas = 1.2;
    n.Konec(16000, false);
  }
  EXPECT_EQ(Vsebina(f),
            "oratel-govori: 1.0 s of audio, 1.0x real time\n"
            "oratel-govori: 1.0 s of audio, 0.8x real time\n");
  std::fclose(f);

  // Under a second: no line at all.
  f = std::tmpfile();
  cas = 0;
  {
    RNapredek n(f, true, 100, 16000, [&] { return cas; });
    cas = 0.5;
    n.Konec(16000, true);
  }
  EXPECT_EQ(Vsebina(f), "");
  std::fclose(f);

  // A terminal gets one line, rewritten, and a line end after the last.
  f = std::tmpfile();
  cas = 0;
  {
    RNapredek n(f, true, 100, 16000, [&] { return cas; });
    n.Blok(Blok(0, 100, 0, 100));
    cas = 1;
    n.Zvok(16000, 50);
    cas = 2;
    n.Konec(32000, true);
  }
  std::string t = Vsebina(f);
  EXPECT_EQ(t.substr(0, 50), "\roratel-govori: 50% of the text, 1.0 s of audio, 1");
  EXPECT_NE(t.find("\roratel-govori: 100% of the text, 2.0 s of audio"), std::string::npos);
  EXPECT_EQ(t.back(), '\n');
  std::fclose(f);
}
