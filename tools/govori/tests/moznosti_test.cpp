// The speaker's command line: every option, the forms of the text and the
// output, and the lines it refuses.
#include "tools/govori/moznosti.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts the program's name in front of the arguments, as argv[0] would hold it, and hands the
// parser the count and the pointers. The vector is taken by value, so the insertion leaves a table
// row's own arguments as they were. Lines that must parse can leave napaka null; the refusal test
// passes a string to compare the message.
bool Razcleni(std::vector<const char *> a, T_MOZNOSTIGOVORA &m, std::string *napaka = nullptr) {
  a.insert(a.begin(), "oratel-govori");
  return RazcleniMoznosti(static_cast<int>(a.size()), a.data(), m, napaka);
}

}  // namespace

TEST(MoznostiGovora, EveryOptionAndTheDefaults) {
  T_MOZNOSTIGOVORA m;
  ASSERT_TRUE(Razcleni({"Dober", "dan."}, m));
  EXPECT_EQ(m.vir, VIR_UKAZ);
  EXPECT_EQ(m.besedilo, "Dober dan.");
  EXPECT_EQ(m.izhod, IZHOD_NAPRAVA);
  EXPECT_EQ(m.naprava, "");
  // Below the 0 that --ojacitev accepts as its least value, so an option left out stays distinct
  // from --ojacitev 0.
  EXPECT_EQ(m.ojacitev, -1);
  EXPECT_EQ(m.hitrost, 0);
  EXPECT_EQ(m.glasnost, 100);
  EXPECT_EQ(m.frekvenca, 16000);
  EXPECT_FALSE(m.zaporedno || m.tiho || m.pomoc);
  // The reading options' own defaults: spelling of suspicious words off.
  for (int k = 0; k < STEVILO_MOZNOSTI_BRANJA; ++k)
    EXPECT_EQ(m.branje.zastavice[k], T_ORAMOZNOSTIBRANJA::Privzete().zastavice[k]) << ImenaMoznostiBranja[k];
  // Checked by itself as well, because the loop compares with Privzete() and would follow a
  // changed default unnoticed.
  EXPECT_FALSE(m.branje[MOZNOST_CRKUJ_SUMLJIVE_DELE]);

  // Values come both as the next argument and after an equals sign. The -10 after --hitrost begins
  // with a dash and is still its value, and a volume of 0 must not fall back to the default 100.
  T_MOZNOSTIGOVORA n;
  ASSERT_TRUE(Razcleni(
      {"--podatki", "build/Podatki", "--tnv=v.tnv", "--ojacitev", "80", "-o", "x.wav", "--hitrost", "-10",
       "--glasnost=0", "--frekvenca", "22050", "--dogodki", "e.tsv", "--zaporedno", "-q", "-f", "t.txt"},
      n));
  EXPECT_EQ(n.podatki, "build/Podatki");
  EXPECT_EQ(n.glas, "v.tnv");
  EXPECT_EQ(n.ojacitev, 80);
  EXPECT_EQ(n.izhod, IZHOD_DATOTEKA);
  EXPECT_EQ(n.pot, "x.wav");
  EXPECT_EQ(n.hitrost, -10);
  EXPECT_EQ(n.glasnost, 0);
  EXPECT_EQ(n.frekvenca, 22050);
  EXPECT_EQ(n.dogodki, "e.tsv");
  EXPECT_TRUE(n.zaporedno && n.tiho);
  EXPECT_EQ(n.vir, VIR_DATOTEKA);
  EXPECT_EQ(n.besedilo, "t.txt");
  EXPECT_EQ(n.hmm, "");
  // Outside the 10 to 1000 that --hitrost-glasu accepts, so it can only mean that the option was
  // not given.
  EXPECT_EQ(n.hitrostGlasu, -1);
  EXPECT_EQ(n.posnetki, "");

  T_MOZNOSTIGOVORA h;
  ASSERT_TRUE(
      Razcleni({"--lrt", "v.htsvoice", "--hitrost-glasu=10", "--vticnik", "p.so", "--pos", "o.eno", "t"}, h));
  EXPECT_EQ(h.hmm, "v.htsvoice");
  EXPECT_EQ(h.hitrostGlasu, 10);
  EXPECT_EQ(h.vticnik, "p.so");
  EXPECT_EQ(h.posnetki, "o.eno");
  EXPECT_EQ(h.glas, "");
  // The upper bound, where the line before took the lower one, 10. It is parsed into the same h,
  // so the new value has to replace the old.
  ASSERT_TRUE(Razcleni({"--lrt", "v", "--hitrost-glasu", "1000", "t"}, h));
  EXPECT_EQ(h.hitrostGlasu, 1000);

  // Reading options by name, case-blind, the last one of a name holding.
  T_MOZNOSTIGOVORA b;
  ASSERT_TRUE(Razcleni({"--moznost", "BeriDatume=0", "--moznost=crkujsumljivedele=1", "--moznost",
                        "BeriUre=0", "--moznost", "BeriUre=1", "t"},
                       b));
  // Starts from the defaults and changes just two flags, so the loop also catches an option that
  // disturbs another. BeriUre is given as 0 and then 1 and is not set here: the test counts on its
  // default being on.
  T_ORAMOZNOSTIBRANJA pricakovane = T_ORAMOZNOSTIBRANJA::Privzete();
  pricakovane[MOZNOST_BERI_DATUME] = false;
  pricakovane[MOZNOST_CRKUJ_SUMLJIVE_DELE] = true;
  for (int k = 0; k < STEVILO_MOZNOSTI_BRANJA; ++k)
    EXPECT_EQ(b.branje.zastavice[k], pricakovane.zastavice[k]) << ImenaMoznostiBranja[k];
}

TEST(MoznostiGovora, TextAndOutputForms) {
  // In the first row the first dash is the value of -o and the second asks for standard input.
  // After -- even -x is text, and one empty argument counts as text, while no argument at all is
  // refused. With --predvajaj, "Dober dan" stands last and is the text, plughw:0 has two words
  // after it and is the device, and -f remains an option although t.txt follows.
  struct {
    std::vector<const char *> argumenti;
    T_VIRBESEDILA vir;
    // The words joined by single spaces for VIR_UKAZ, the path for VIR_DATOTEKA, empty for
    // VIR_VHOD.
    std::string besedilo;
    T_IZHODGOVORA izhod;
    std::string kam;  // the path or the device
  } primeri[] = {
      {{"-o", "-", "-"}, VIR_VHOD, "", IZHOD_DATOTEKA, "-"},
      {{"--", "-x", "y"}, VIR_UKAZ, "-x y", IZHOD_NAPRAVA, ""},
      {{""}, VIR_UKAZ, "", IZHOD_NAPRAVA, ""},
      // The device is the next argument only while more follow it.
      {{"--predvajaj", "Dober dan"}, VIR_UKAZ, "Dober dan", IZHOD_NAPRAVA, ""},
      {{"--predvajaj", "plughw:0", "Dober", "dan"}, VIR_UKAZ, "Dober dan", IZHOD_NAPRAVA, "plughw:0"},
      {{"--predvajaj", "-f", "t.txt"}, VIR_DATOTEKA, "t.txt", IZHOD_NAPRAVA, ""},
      {{"--predvajaj=null", "Dober"}, VIR_UKAZ, "Dober", IZHOD_NAPRAVA, "null"},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo + " " + p.kam);
    T_MOZNOSTIGOVORA m;
    std::string napaka;
    ASSERT_TRUE(Razcleni(p.argumenti, m, &napaka)) << napaka;
    EXPECT_EQ(m.vir, p.vir);
    EXPECT_EQ(m.besedilo, p.besedilo);
    EXPECT_EQ(m.izhod, p.izhod);
    // One column serves both outputs: izhod decides whether the path or the device is compared.
    EXPECT_EQ(m.izhod == IZHOD_DATOTEKA ? m.pot : m.naprava, p.kam);
  }
  T_MOZNOSTIGOVORA m;
  // Help is accepted without a text, and the unknown option after it raises no error.
  EXPECT_TRUE(Razcleni({"--help", "--nonsense"}, m));
  EXPECT_TRUE(m.pomoc);
}

TEST(MoznostiGovora, LinesItRefuses) {
  // Numbers are tried just past their bounds, such as 11 and -11 for a range of -10 to 10. The
  // name --glas is refused although --glasnost begins with it, so names are not completed. For
  // --moznost a bad form and an unknown name have separate messages: "=1" has the right form and
  // fails on its empty name.
  struct {
    std::vector<const char *> argumenti;
    const char *napaka;
  } primeri[] = {
      {{}, "no text: give TEXT..., -f FILE or -"},
      {{"-o", "x.wav"}, "no text: give TEXT..., -f FILE or -"},
      {{"-f", "a", "b"}, "give the text once: TEXT..., -f FILE or -"},
      {{"-", "-f", "a"}, "give the text once: TEXT..., -f FILE or -"},
      {{"-o", "x.wav", "--predvajaj", "t"}, "give one output: -o OUT.wav, -o - or --predvajaj"},
      {{"--hitrost", "11", "t"}, "--hitrost takes a whole number from -10 to 10, not \"11\""},
      {{"--hitrost", "-11", "t"}, "--hitrost takes a whole number from -10 to 10, not \"-11\""},
      {{"--glasnost", "101", "t"}, "--glasnost takes a whole number from 0 to 100, not \"101\""},
      {{"--glasnost", "5x", "t"}, "--glasnost takes a whole number from 0 to 100, not \"5x\""},
      {{"--ojacitev", "-1", "t"}, "--ojacitev takes a whole number from 0 to 1000, not \"-1\""},
      {{"--frekvenca", "999", "t"}, "--frekvenca takes a whole number from 1000 to 384000, not \"999\""},
      {{"--tnv"}, "--tnv needs a value"},
      {{"--podatki=", "t"}, "--podatki needs a value"},
      {{"-q=1", "t"}, "unknown option -q=1"},
      {{"--zaporedno=1", "t"}, "--zaporedno takes no value"},
      {{"--glas", "t"}, "unknown option --glas"},
      {{"--moznost"}, "--moznost needs a value"},
      {{"--moznost", "BeriDatume", "t"}, "--moznost takes NAME=0 or NAME=1, not \"BeriDatume\""},
      {{"--moznost", "BeriDatume=2", "t"}, "--moznost takes NAME=0 or NAME=1, not \"BeriDatume=2\""},
      {{"--moznost", "BeriDatume=", "t"}, "--moznost takes NAME=0 or NAME=1, not \"BeriDatume=\""},
      {{"--moznost", "BeriDatumi=1", "t"}, "unknown reading option \"BeriDatumi\""},
      {{"--moznost", "=1", "t"}, "unknown reading option \"\""},
      {{"--lrt", "v", "--hitrost-glasu", "9", "t"},
       "--hitrost-glasu takes a whole number from 10 to 1000, not \"9\""},
      {{"--lrt", "v", "--hitrost-glasu", "1001", "t"},
       "--hitrost-glasu takes a whole number from 10 to 1000, not \"1001\""},
      {{"--lrt", "v", "--tnv", "d.tnv", "t"}, "give one voice: --tnv F or --lrt F"},
      {{"--hitrost-glasu", "100", "t"}, "--hitrost-glasu needs --lrt"},
      {{"--vticnik", "p.so", "t"}, "--vticnik needs --lrt"},
      {{"--pos=", "t"}, "--pos needs a value"},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.napaka);
    T_MOZNOSTIGOVORA m;
    // Fresh for each row, so a message left by an earlier row cannot satisfy the comparison.
    std::string napaka;
    EXPECT_FALSE(Razcleni(p.argumenti, m, &napaka));
    EXPECT_EQ(napaka, p.napaka);
  }
}
