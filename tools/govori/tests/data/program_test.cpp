// oratel-govori as a user runs it, with the Slovenian collection and the
// diphone voice the build makes: what it checks before speaking, the WAV
// file in every case (empty text, Ctrl+C, a full disk, a pipe), both modes
// alike, ALSA through a configuration of the test's own, the events file,
// and a long text in several blocks. These tests fail, never skip, when the
// data is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "base/tokovi/fizdatoteka.h"
#include "base/tokovi/pomdatoteka.h"
#include "engine/interface/elementi.h"
#include "engine/interface/glasovi.h"
#include "platform/codepage.h"
#include "testsupport/temp_folder.h"
#include "tools/govori/bralnik.h"
#include "tools/govori/tests/support/proces.h"

using namespace std::string_literals;

namespace {

using proces::T_ZAGON;

const std::string kProgram = ORATEL_GOVORI;
const std::string kPodatki = ORATEL_PODATKI;
const std::string kVzorec = ORATEL_VZOREC;

std::string Preberi(const std::string &pot) {
  std::ifstream f(pot, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

uint32_t Le32(const std::string &s, size_t i) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(s[i + k]);
  return v;
}

// The samples of a WAV file whose sizes match the file, with its rate.
struct T_WAV {
  bool dobra = false;
  uint32_t frekvenca = 0;
  std::string podatki;
};

T_WAV Wav(const std::string &f) {
  T_WAV w;
  if (f.size() < 44 || f.compare(0, 4, "RIFF") != 0 || f.compare(8, 8, "WAVEfmt ") != 0 ||
      f.compare(36, 4, "data") != 0)
    return w;
  w.frekvenca = Le32(f, 24);
  w.podatki = f.substr(44);
  w.dobra = Le32(f, 4) == f.size() - 8 && Le32(f, 40) == f.size() - 44 && f.size() % 2 == 0;
  return w;
}

int Vrh(const std::string &podatki) {
  int vrh = 0;
  for (size_t i = 0; i + 1 < podatki.size(); i += 2) {
    int v = static_cast<int16_t>(static_cast<unsigned char>(podatki[i]) |
                                 static_cast<unsigned char>(podatki[i + 1]) << 8);
    vrh = std::max(vrh, std::abs(v));
  }
  return vrh;
}

// A long text: the sample's lines again and again, paragraphs between.
std::string DolgoBesedilo(size_t n) {
  const std::string vzorec = Preberi(kVzorec);
  std::string s;
  for (int i = 0; s.size() < n; ++i) s += vzorec + (i % 3 == 2 ? "\n" : "");
  s.resize(n);
  return s.substr(0, s.rfind('\n') + 1);
}

class GovoriProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kPodatki + "/LRSLSL.TPZ"))
        << kPodatki << "/LRSLSL.TPZ is missing: the lexicon's source packages are not installed";
    ASSERT_TRUE(std::filesystem::exists(kPodatki + "/Tonovec.tnv"))
        << kPodatki << "/Tonovec.tnv is missing: festvox-czech-ph is not installed";
  }

  // Runs with the build's data folder and -q unless told otherwise.
  proces::T_IZID Govori(std::vector<std::string> argumenti, T_ZAGON z = {}, bool podatki = true) {
    if (podatki) argumenti.insert(argumenti.begin(), {"--podatki", kPodatki});
    z.argumenti = argumenti;
    if (z.napake == "/dev/null") z.napake = mapa / "napake.txt";
    return proces::Pozeni(kProgram, z);
  }
  std::string Napake() { return Preberi(mapa / "napake.txt"); }

  oratel_test::TempFolder mapa;
};

}  // namespace

TEST_F(GovoriProgram, WhatIsMissingOrWrongIsToldBeforeSpeaking) {
  oratel_test::TempFolder prazna;
  std::ofstream(prazna / "LRSLSL.TPZ.txt") << "not here";
  const std::string wav = mapa / "x.wav";
  struct {
    std::vector<std::string> argumenti;
    std::string sporocilo;
  } primeri[] = {
      {{"--podatki", prazna.Path(), "-o", wav, "Dober dan."},
       "oratel-govori: the collection " + prazna.Path() + "/LRSLSL.TPZ is missing\n"},
      {{"--podatki", kPodatki, "--tnv", "/nonexistent/v.tnv", "-o", wav, "Dober dan."},
       "oratel-govori: the voice /nonexistent/v.tnv is missing\n"},
      {{"--podatki", kPodatki, "-o", "/nonexistent/folder/x.wav", "Dober dan."},
       "oratel-govori: /nonexistent/folder/x.wav: No such file or directory\n"},
      {{"--podatki", kPodatki, "-o", wav, "-f", "/nonexistent/t.txt"},
       "oratel-govori: /nonexistent/t.txt: No such file or directory\n"},
      {{"--podatki", kPodatki, "--dogodki", "/nonexistent/e.tsv", "-o", wav, "Dober dan."},
       "oratel-govori: /nonexistent/e.tsv: No such file or directory\n"},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.sporocilo);
    EXPECT_EQ(Govori(p.argumenti, {}, false).koda, 2);
    EXPECT_EQ(Napake(), p.sporocilo);
    EXPECT_FALSE(std::filesystem::exists(wav));
  }
  // Files that are there but are no collection or voice.
  std::ofstream(prazna / "LRSLSL.TPZ") << "no collection";
  EXPECT_EQ(Govori({"--podatki", prazna.Path(), "-o", wav, "Dober"}, {}, false).koda, 2);
  EXPECT_EQ(
      Napake().rfind("oratel-govori: the collection " + prazna.Path() + "/LRSLSL.TPZ cannot be loaded: ", 0),
      0u)
      << Napake();
  std::ofstream(prazna / "v.tnv") << "no voice";
  EXPECT_EQ(Govori({"--tnv", prazna / "v.tnv", "-o", wav, "Dober"}).koda, 2);
  EXPECT_EQ(Napake().rfind("oratel-govori: the voice " + prazna / "v.tnv" + " cannot be loaded", 0), 0u)
      << Napake();
  // A wrong command line: the message and the usage.
  EXPECT_EQ(Govori({"--hitrost", "20", "Dober"}).koda, 2);
  EXPECT_EQ(
      Napake().rfind("oratel-govori: --hitrost takes a whole number from -10 to 10, not \"20\"\nusage: ", 0),
      0u);
}

TEST_F(GovoriProgram, AnEmptyTextIsAnEmptyWavFile) {
  std::ofstream(mapa / "prazno.txt") << "";
  for (std::vector<std::string> a : {std::vector<std::string>{""}, {"-f", mapa / "prazno.txt"}, {"   \n "}}) {
    const std::string wav = mapa / "e.wav";
    a.insert(a.begin(), {"-q", "-o", wav});
    EXPECT_EQ(Govori(a).koda, 0) << Napake();
    std::string f = Preberi(wav);
    EXPECT_EQ(f.size(), 44u);
    T_WAV w = Wav(f);
    EXPECT_TRUE(w.dobra);
    EXPECT_EQ(w.frekvenca, 16000u);
  }
}

TEST_F(GovoriProgram, TheSampleIsSpokenAlikeInBothModesWithItsEvents) {
  const std::string a = mapa / "a.wav", b = mapa / "b.wav";
  ASSERT_EQ(Govori({"-q", "-o", a, "--dogodki", mapa / "a.tsv", "-f", kVzorec}).koda, 0) << Napake();
  EXPECT_EQ(Napake(), "");
  ASSERT_EQ(Govori({"-q", "--zaporedno", "-o", b, "--dogodki", mapa / "b.tsv", "-f", kVzorec}).koda, 0)
      << Napake();
  const std::string fa = Preberi(a);
  EXPECT_TRUE(fa == Preberi(b)) << "the serial run differs from the pipelined one";
  EXPECT_EQ(Preberi(mapa / "a.tsv"), Preberi(mapa / "b.tsv"));
  T_WAV w = Wav(fa);
  ASSERT_TRUE(w.dobra);
  EXPECT_EQ(w.frekvenca, 16000u);
  EXPECT_GT(w.podatki.size(), 2u * 16000 * 2);
  EXPECT_GT(Vrh(w.podatki), 1000);

  // The events: offsets in bytes of the audio, even and in order; word
  // spans inside the text, each naming its word.
  const std::u16string t = Utf8ToUtf16(Preberi(kVzorec));
  std::istringstream vrstice(Preberi(mapa / "a.tsv"));
  std::string vrstica;
  uint64_t prejsnji = 0, besed = 0, povedi = 0, fonemov = 0, vizemov = 0;
  std::vector<std::string> prve;
  std::string receno;
  std::string fonemi[2];  // of the first two sentences
  while (std::getline(vrstice, vrstica)) {
    std::istringstream v(vrstica);
    uint64_t odmik = 0;
    std::string vrsta;
    v >> odmik >> vrsta;
    EXPECT_EQ(odmik % 2, 0u) << vrstica;
    EXPECT_GE(odmik, prejsnji) << vrstica;
    EXPECT_LE(odmik, w.podatki.size()) << vrstica;
    prejsnji = odmik;
    if (vrsta == "word" || vrsta == "sentence") {
      uint64_t zacetek = 0, dolzina = 0;
      v >> zacetek >> dolzina;
      ASSERT_LE(zacetek + dolzina, t.size()) << vrstica;
      if (vrsta == "word") {
        std::string beseda;
        v >> beseda;
        // A word of the text names itself; a spoken one its number or sign.
        const std::u16string vir = t.substr(zacetek, dolzina);
        if (vir.find_first_of(u"0123456789:.") == std::u16string::npos) {
          EXPECT_EQ(Utf16ToUtf8(vir), beseda) << vrstica;
        }
        if (prve.size() < 4) prve.push_back(beseda);
        receno += (besed ? " " : "") + beseda;
        ++besed;
      } else {
        ++povedi;
      }
    }
    if (vrsta == "phoneme" && povedi >= 1 && povedi <= 2) {
      std::string simbol;
      v >> simbol;
      fonemi[povedi - 1] += simbol + " ";
    }
    fonemov += vrsta == "phoneme";
    vizemov += vrsta == "viseme";
  }
  EXPECT_EQ(prve, (std::vector<std::string>{"Danes", "je", "lep", "dan"}));
  // Numbers and times are spoken as words: "12:30" after "Ob" is a time
  // with its hour in the locative, "2001" agrees with the masculine noun it
  // counts; full parsing reads "5." after "od" in the genitive.
  EXPECT_EQ(receno,
            "Danes je lep dan Janez je doma ker dežuje že od petega maja Ob dvanajstih trideset bo v "
            "Ljubljani dva tisoč en ljudi ki berejo knjige");
  // The phonemes as spoken: "lep" before "dan" voiced, "od" before "petega"
  // not, a pause at each sentence's end and at the comma.
  EXPECT_EQ(fonemi[0], "d \"a: n E s j E l \"e: b d \"a: n _ ");
  EXPECT_EQ(fonemi[1],
            "j \"a: n E z j E d \"o: m a _ k E r d \"e: Z u j E Z E O t p E t \"e: g a m \"a: j a _ ");
  EXPECT_GE(povedi, 3u);
  EXPECT_GE(besed, 20u);
  EXPECT_GT(fonemov, 60u);
  EXPECT_EQ(fonemov, vizemov);
}

TEST_F(GovoriProgram, SpeedVolumeGainAndRateChangeTheSound) {
  auto Wavo = [&](std::vector<std::string> a) {
    const std::string wav = mapa / "m.wav";
    a.insert(a.begin(), {"-q", "-o", wav});
    a.push_back("Dober dan, kako ste danes?");
    EXPECT_EQ(Govori(a).koda, 0) << Napake();
    return Wav(Preberi(wav));
  };
  const T_WAV privzeto = Wavo({});
  ASSERT_TRUE(privzeto.dobra);
  const size_t n = privzeto.podatki.size();
  // Three times as fast, a third as fast.
  EXPECT_LT(Wavo({"--hitrost", "10"}).podatki.size(), n / 2);
  EXPECT_GT(Wavo({"--hitrost", "-10"}).podatki.size(), n * 2);
  T_WAV tiho = Wavo({"--glasnost", "0"});
  EXPECT_EQ(tiho.podatki.size(), n);
  EXPECT_EQ(Vrh(tiho.podatki), 0);
  EXPECT_LT(Vrh(Wavo({"--ojacitev", "40"}).podatki), Vrh(privzeto.podatki) * 6 / 10);
  // The voice's other diphone set.
  T_WAV hitro = Wavo({"--frekvenca", "22050"});
  EXPECT_EQ(hitro.frekvenca, 44100u);
  EXPECT_GT(hitro.podatki.size(), n * 2);
}

TEST_F(GovoriProgram, CtrlCAndSigtermLeaveACompleteWavFile) {
  std::ofstream(mapa / "dolgo.txt") << DolgoBesedilo(20000);
  const struct { int signal, koda; } primeri[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.signal);
    const std::string wav = mapa / ("s" + std::to_string(p.signal) + ".wav");
    T_ZAGON z;
    z.argumenti = {"--podatki", kPodatki, "-q", "-o", wav, "-f", mapa / "dolgo.txt"};
    z.napake = mapa / "napake.txt";
    proces::RProces proces(kProgram, z);
    // A second of audio, then the signal.
    auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::error_code ec;
    while (std::chrono::steady_clock::now() < konec &&
           !(std::filesystem::exists(wav, ec) && std::filesystem::file_size(wav, ec) > 44 + 32000))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    proces.Signal(p.signal);
    proces::T_IZID izid = proces.Pocakaj();
    EXPECT_EQ(izid.koda, p.koda) << Napake();
    T_WAV w = Wav(Preberi(wav));
    EXPECT_TRUE(w.dobra);
    EXPECT_GT(w.podatki.size(), 32000u);
    // Far from the whole text.
    EXPECT_LT(w.podatki.size(), 16000u * 2 * 600);
  }
}

TEST_F(GovoriProgram, PlaysThroughAlsaAndWritesToAPipe) {
  const std::string wav = mapa / "a.wav";
  ASSERT_EQ(Govori({"-q", "-o", wav, "-f", kVzorec}).koda, 0) << Napake();
  const std::string podatki = Wav(Preberi(wav)).podatki;
  // No sound card: a file PCM and a null PCM of the test's own.
  const std::string conf = mapa / "asound.conf", raw = mapa / "played.raw";
  std::ofstream(conf) << "pcm.quiet { type null }\n"
                      << "pcm.capture { type file slave.pcm \"quiet\" file \"" << raw
                      << "\" format \"raw\" }\n";
  T_ZAGON z;
  z.okolje = {"ALSA_CONFIG_PATH=" + conf};
  EXPECT_EQ(Govori({"-q", "--predvajaj", "capture", "-f", kVzorec}, z).koda, 0) << Napake();
  EXPECT_TRUE(Preberi(raw) == podatki) << "the device got other bytes than the WAV file";
  EXPECT_EQ(Govori({"-q", "--predvajaj=quiet", "Dober dan."}, z).koda, 0) << Napake();
  EXPECT_EQ(Govori({"-q", "--predvajaj", "nonesuch", "Dober dan."}, z).koda, 2);
  // ALSA tells its own reason too.
  EXPECT_NE(Napake().find("oratel-govori: no sound device: nonesuch: "), std::string::npos) << Napake();

  // A pipe cannot be rewound: its sizes say "to the end".
  T_ZAGON c;
  c.cev = true;
  proces::T_IZID izid = Govori({"-q", "-o", "-", "-f", kVzorec}, c);
  EXPECT_EQ(izid.koda, 0) << Napake();
  ASSERT_GE(izid.izCevi.size(), 44u);
  EXPECT_EQ(Le32(izid.izCevi, 4), 0xFFFFFFFFu);
  EXPECT_EQ(Le32(izid.izCevi, 40), 0xFFFFFFFFu);
  EXPECT_TRUE(izid.izCevi.substr(44) == podatki);
}

TEST_F(GovoriProgram, AFullDiskEndsWithExit1AndAPatchedHeader) {
  const std::string wav = mapa / "poln.wav";
  T_ZAGON z;
  z.najvecDatoteke = 44 + 20001;  // a full disk in the middle of a sample
  EXPECT_EQ(Govori({"-q", "-o", wav, "-f", kVzorec}, z).koda, 1);
  // The cause is told.
  EXPECT_NE(Napake().find("the writer failed: NAPAKA_PISANJE (0x80000005): File too large\n"),
            std::string::npos)
      << Napake();
  T_WAV w = Wav(Preberi(wav));
  EXPECT_TRUE(w.dobra);
  EXPECT_EQ(w.podatki.size(), 20000u);
  // A disk full from the start refuses the header: told before speaking.
  EXPECT_EQ(Govori({"-q", "-o", "/dev/full", "-f", kVzorec}).koda, 2);
  EXPECT_EQ(Napake(), "oratel-govori: /dev/full: No space left on device\n");
}

TEST_F(GovoriProgram, AClosedPipeEndsWithExit1AndTheWritersMessage) {
  T_ZAGON c;
  c.cev = true;
  c.beriDo = 1000;
  proces::T_IZID izid = Govori({"-q", "-o", "-", "-f", kVzorec}, c);
  EXPECT_EQ(izid.koda, 1);
  EXPECT_NE(Napake().find("oratel-govori: the writer failed: NAPAKA_PISANJE (0x80000005): Broken pipe\n"),
            std::string::npos)
      << Napake();
}

TEST_F(GovoriProgram, AnAppendedStandardOutputIsWrittenAsAStream) {
  const std::string wav = mapa / "dodan.wav";
  std::ofstream(wav).close();
  T_ZAGON z;
  z.izhod = wav;
  z.dodaj = true;
  ASSERT_EQ(Govori({"-q", "-o", "-", "Dober dan."}, z).koda, 0) << Napake();
  const std::string bajti = Preberi(wav);
  ASSERT_GT(bajti.size(), 44u);
  // One header, saying "to the end", and no second one behind the samples.
  EXPECT_EQ(bajti.rfind("RIFF"), 0u);
  EXPECT_EQ(Le32(bajti, 4), 0xFFFFFFFFu);
  EXPECT_EQ(Le32(bajti, 40), 0xFFFFFFFFu);
}

TEST_F(GovoriProgram, FilesThatAreOneAnotherAreRefusedBeforeAnythingIsWritten) {
  const std::string txt = mapa / "a.txt", wav = mapa / "b.wav", povezava = mapa / "c.txt";
  const std::string besedilo = "Dober dan.\n";
  std::ofstream(txt) << besedilo;
  std::filesystem::create_hard_link(txt, povezava);
  struct {
    std::vector<std::string> argumenti;
    std::string vhod, sporocilo;
  } primeri[] = {
      {{"-o", txt, "-f", txt}, "", "the output " + txt + " is the same file as the text " + txt},
      {{"-o", povezava, "-f", txt}, "", "the output " + povezava + " is the same file as the text " + txt},
      {{"-o", txt, "-"}, txt, "the output " + txt + " is the same file as standard input (the text)"},
      {{"-o", wav, "--dogodki", txt, "-f", txt},
       "",
       "the events file " + txt + " is the same file as the text " + txt},
      {{"-o", wav, "--dogodki", wav, "Dober dan."},
       "",
       "the events file " + wav + " is the same file as the output " + wav},
      {{"-o", wav, "--dogodki", mapa.Path() + "/./b.wav", "Dober dan."},
       "",
       "the events file " + mapa.Path() + "/./b.wav" + " is the same file as the output " + wav},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.sporocilo);
    T_ZAGON z;
    if (!p.vhod.empty()) z.vhod = p.vhod;
    EXPECT_EQ(Govori(p.argumenti, z).koda, 2);
    EXPECT_EQ(Napake(), "oratel-govori: " + p.sporocilo + ": nothing was written\n");
    EXPECT_EQ(Preberi(txt), besedilo);
    EXPECT_FALSE(std::filesystem::exists(wav));
  }
  // A device is no file to lose.
  EXPECT_EQ(Govori({"-o", "/dev/null", "--dogodki", "/dev/null", "Dober dan."}).koda, 0) << Napake();
}

TEST_F(GovoriProgram, AnUnreadableOrClosedTextIsToldWithExit2) {
  const std::string wav = mapa / "t.wav";
  struct {
    std::vector<std::string> argumenti;
    std::string vhod, sporocilo;
  } primeri[] = {
      // Opened, then refused when read.
      {{"-o", wav, "-f", "/proc/self/mem"},
       "/dev/null",
       "oratel-govori: /proc/self/mem: Input/output error\n"},
      {{"-o", wav, "-"}, "", "oratel-govori: standard input is closed\n"},
      {{"-o", wav, "-"}, "/", "oratel-govori: standard input: Is a directory\n"},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.sporocilo);
    T_ZAGON z;
    z.vhod = p.vhod;
    EXPECT_EQ(Govori(p.argumenti, z).koda, 2);
    EXPECT_EQ(Napake().substr(Napake().size() - std::min(Napake().size(), p.sporocilo.size())), p.sporocilo)
        << Napake();
  }
}

TEST_F(GovoriProgram, BadTextIsReadWithOneWarningForEachKind) {
  std::ofstream(mapa / "t.txt", std::ios::binary) << "\xEF\xBB\xBF"
                                                     "Danes\xFF je\0lep dan.\xFE Janez\x12 je doma.\n"s;
  const std::string wav = mapa / "t.wav";
  EXPECT_EQ(Govori({"-q", "-o", wav, "--dogodki", mapa / "t.tsv", "-f", mapa / "t.txt"}).koda, 0) << Napake();
  EXPECT_EQ(
      Napake(),
      "oratel-govori: warning: the text is not valid UTF-8; what cannot be read is read as U+FFFD\n"
      "oratel-govori: warning: the text holds NUL or the control characters U+0012 or U+0013; they are read "
      "as spaces\n");
  // Nothing after the NUL is lost: the last word is spoken, at its place
  // counted without the byte order mark.
  const std::string dogodki = Preberi(mapa / "t.tsv");
  EXPECT_NE(dogodki.find("\tword\t30\t4\tdoma\n"), std::string::npos) << dogodki;
}

TEST_F(GovoriProgram, ALongTextReachesTheEndInBlocksWithFlatMemory) {
  // One full block (after the short first one), and 100 kB in more.
  std::ofstream(mapa / "blok.txt") << DolgoBesedilo(NAJVEC_BAJTOV_BLOKA - 2000);
  std::ofstream(mapa / "dolgo.txt") << DolgoBesedilo(100000);
  const std::string conf = mapa / "asound.conf";
  std::ofstream(conf) << "pcm.quiet { type null }\n";
  T_ZAGON z;
  z.okolje = {"ALSA_CONFIG_PATH=" + conf};
  proces::T_IZID blok = Govori({"-q", "--predvajaj", "quiet", "-f", mapa / "blok.txt"}, z);
  ASSERT_EQ(blok.koda, 0) << Napake();
  proces::T_IZID dolgo = Govori({"--predvajaj", "quiet", "-f", mapa / "dolgo.txt"}, z);
  ASSERT_EQ(dolgo.koda, 0) << Napake();
  std::string napredek = Napake();
  ASSERT_FALSE(napredek.empty());
  std::string zadnja = napredek.substr(napredek.rfind("oratel-govori: "));
  EXPECT_EQ(zadnja.rfind("oratel-govori: 100% of the text, ", 0), 0u) << napredek;
  // A block's sentences go with it, and its memory serves the next block
  // (not under AddressSanitizer, whose quarantine holds freed memory back).
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(dolgo.najvecKb, blok.najvecKb * 11 / 10)
      << dolgo.najvecKb << " kB against " << blok.najvecKb << " kB for one block";
#endif
}

namespace {
const std::string kHmmGlas = ORATEL_HMM_GLAS;

// A pre-recordings file at 16000 Hz with one recording whose key is
// "Dober dan." as the front analyser and grapheme-to-phoneme stage of the
// collection give it: every phoneme 80 ms with 1280 samples of its own
// value and no epochs, so that it is copied as it is, the final pause
// without audio.
void ZapisiPosnetke(const std::string &pot) {
  ROraSeznamElementov posnetek;
  posnetek.DodajElement(new ROraElStavek(0, {0, 10}));
  const char *fonemi = "d \"o: b E r d \"a: n _";
  for (int16_t i = 0; *fonemi; ++i) {
    T_ORAFONEM k = PreberiFonem(fonemi, &fonemi);
    auto *f = new ROraElFonem(k, {0, 10});
    f->trajanje = 80;
    f->f0 = 120;
    posnetek.DodajElement(f);
    std::vector<T_ORAVZOREC16M> vzorci(k == FONEM_PREMOR ? 0 : 1280,
                                       static_cast<T_ORAVZOREC16M>(1000 + 100 * i));
    posnetek.DodajElement(new ROraElZvokFonema(133, nullptr, 0, vzorci.data(), vzorci.size(), {0, 10}));
  }
  RPomDatoteka datoteka;
  RPisecGlasu pisec(datoteka);
  ASSERT_EQ(pisec.PisiFormat(16000), 0);
  const ROraSeznamElementov *posnetki[] = {&posnetek};
  ASSERT_EQ(pisec.PisiPosnetke(posnetki, 1), 0);
  RNizU u(pot.c_str(), pot.size(), CP_UTF8);
  ASSERT_GE(datoteka.ShraniVDatoteko(u.VrniNiz(), NACIN_USTVARI), 0);
}
}  // namespace

TEST_F(GovoriProgram, TheHmmVoiceSpeaksAtItsOwnRateThroughThePlugInBesideTheProgram) {
  auto Wavo = [&](std::vector<std::string> a, const char *besedilo = "Dober dan.") {
    const std::string wav = mapa / "h.wav";
    a.insert(a.begin(), {"-q", "-o", wav, "--lrt", kHmmGlas});
    a.push_back(besedilo);
    EXPECT_EQ(Govori(a).koda, 0) << Napake();
    return Wav(Preberi(wav));
  };
  // The test voice's frames are 160 samples; the sentence ends with 350 ms
  // of its pause.
  const T_WAV privzeto = Wavo({"--frekvenca", "16000"});
  ASSERT_TRUE(privzeto.dobra);
  EXPECT_EQ(privzeto.frekvenca, 32000u);
  EXPECT_EQ(privzeto.podatki.size() / 2, 31200u);
  EXPECT_EQ(Vrh(privzeto.podatki), 4383);
  EXPECT_EQ(Wavo({"--zaporedno"}).podatki, privzeto.podatki);
  // The phoneme events tell how long each phoneme sounds.
  Wavo({"--dogodki", mapa / "e.tsv"});
  std::istringstream dogodki(Preberi(mapa / "e.tsv"));
  std::string vrstica, fonemi;
  while (std::getline(dogodki, vrstica))
    if (vrstica.find("\tphoneme\t") != std::string::npos)
      fonemi += vrstica.substr(vrstica.find("\tphoneme\t") + 9, std::string::npos) + "\n";
  EXPECT_EQ(fonemi,
            "d\t65\t\"o:\t0\n\"o:\t85\tb\t1\nb\t35\tE\t0\nE\t80\tr\t0\nr\t70\td\t0\nd\t70\t\"a:\t0\n"
            "\"a:\t135\tn\t1\nn\t85\t_\t0\n_\t350\t-\t0\n");
  // Twice the voice's own speed, and twice that by the speaker's rate.
  const size_t hitro = Wavo({"--hitrost-glasu", "200"}).podatki.size() / 2;
  EXPECT_EQ(hitro, 21440u);
  EXPECT_LT(Wavo({"--hitrost-glasu", "200", "--hitrost", "6"}).podatki.size() / 2, hitro * 3 / 4);

  // What it needs is told before speaking, with no output left behind.
  oratel_test::TempFolder prazna;
  const std::string wav = mapa / "x.wav";
  std::ofstream(prazna / "v.htsvoice") << "no voice";
  std::filesystem::copy_file(kProgram, prazna / "oratel-govori");
  struct {
    std::string program;
    std::vector<std::string> argumenti;
    std::string sporocilo;
  } primeri[] = {
      {kProgram, {"--lrt", "/nonexistent/v.htsvoice"}, "the HMM voice /nonexistent/v.htsvoice is missing\n"},
      {kProgram,
       {"--lrt", kHmmGlas, "--vticnik", "/nonexistent/p.so"},
       "the HMM voice plug-in /nonexistent/p.so cannot be loaded\n"},
      {prazna / "oratel-govori",
       {"--lrt", kHmmGlas},
       "the HMM voice plug-in beside the program (libOratelSi.so) cannot be loaded\n"},
      {kProgram,
       {"--lrt", prazna / "v.htsvoice"},
       "the HMM voice " + prazna / "v.htsvoice" +
           " cannot be loaded by the plug-in: ORA_E_VTICNIK_GLAS (0x81B00028)\n"},
      {kProgram, {"--pos", "/nonexistent/o.eno"}, "the pre-recordings /nonexistent/o.eno are missing\n"},
  };
  for (auto &p : primeri) {
    SCOPED_TRACE(p.sporocilo);
    proces::T_ZAGON z;
    p.argumenti.insert(p.argumenti.begin(), {"--podatki", kPodatki, "-q", "-o", wav});
    p.argumenti.push_back("Dober dan.");
    z.argumenti = p.argumenti;
    z.napake = mapa / "napake.txt";
    EXPECT_EQ(proces::Pozeni(p.program, z).koda, 2);
    // The plug-in may say more of a voice it cannot load.
    const std::string napake = Napake();
    EXPECT_EQ(napake.substr(napake.size() - std::min(napake.size(), p.sporocilo.size() + 15)),
              "oratel-govori: " + p.sporocilo);
    EXPECT_FALSE(std::filesystem::exists(wav));
  }
}

TEST_F(GovoriProgram, ASentenceEqualToARecordingOfTheOutputRateIsSpokenFromIt) {
  const std::string eno = mapa / "o.eno";
  ZapisiPosnetke(eno);
  const std::string wav = mapa / "p.wav";
  auto Wavo = [&](std::vector<std::string> a) {
    a.insert(a.begin(), {"-q", "-o", wav});
    a.push_back("Dober dan.");
    EXPECT_EQ(Govori(a).koda, 0) << Napake();
    return Wav(Preberi(wav));
  };
  // 8 phonemes of 1280 samples and the empty pause's 262.5 ms at 16 kHz:
  // prosody, the diphones and TD-PSOLA are passed over.
  T_WAV posneto = Wavo({"--pos", eno});
  ASSERT_TRUE(posneto.dobra);
  EXPECT_EQ(posneto.frekvenca, 16000u);
  EXPECT_EQ(posneto.podatki.size() / 2, 8 * 1280u + 4200u);
  EXPECT_EQ(Napake(), "");
  // Another sentence is spoken by the voice.
  EXPECT_EQ(Govori({"-q", "-o", wav, "--pos", eno, "Dober dan, gospod."}).koda, 0);
  EXPECT_NE(Wav(Preberi(wav)).podatki.size() / 2, 8 * 1280u + 4200u);

  // At the HMM voice's 32000 Hz the recording is not used, and that is told
  // once.
  const T_WAV hmm = Wavo({"--lrt", kHmmGlas});
  EXPECT_EQ(Wavo({"--lrt", kHmmGlas, "--pos", eno}).podatki, hmm.podatki);
  EXPECT_EQ(Napake(),
            "oratel-govori: warning: Pre-recordings at 16000 Hz are not used for speech at 32000 Hz (" + eno +
                ").\n");
  // A file without recordings is told too.
  std::ofstream(mapa / "prazno.eno") << "";
  const size_t glas = Wavo({}).podatki.size();
  EXPECT_EQ(Wavo({"--pos", mapa / "prazno.eno"}).podatki.size(), glas);
  EXPECT_EQ(Napake(),
            "oratel-govori: warning: the pre-recordings " + mapa / "prazno.eno" + " hold no recordings\n");
}

TEST_F(GovoriProgram, ReadingOptionsChangeWhatIsSaid) {
  static constexpr const char *kDrugo = "Dne 2026-12-21 ali 21.12. ob 12:30:15, 12.30 ali 8h.";
  // A time after "ob", a spaced date, a Roman ordinal after a name, a
  // currency sign counted, an abbreviation the tokenizer parts.
  static constexpr const char *kTretje =
      "Ob 7:15 je 10. 10. 2010 Ludvik XII. pla\u010dal 6 \u20ac, t.j. malo.";
  const struct {
    std::vector<std::string> moznosti;
    const char *receno;
    const char *besedilo = "Dne 21.12.2026 stane 100.";
  } primeri[] = {
      {{}, "Dne enaindvajsetega dvanajstega dva tisoč šestindvajset stane sto"},
      {{"--moznost", "BeriMesecePoimensko=1"},
       "Dne enaindvajsetega decembra dva tisoč šestindvajset stane sto"},
      {{"--moznost=beridatume=0"}, "Dne dve ena pika ena dve pika dve nič dve šest stane sto"},
      // The last of a name holds.
      {{"--moznost", "BeriDatume=0", "--moznost", "BeriDatume=1"},
       "Dne enaindvajsetega dvanajstega dva tisoč šestindvajset stane sto"},
      // A date of year first and one of a day and a month; times with
      // seconds and of an hour alone.
      {{},
       "Dne enaindvajsetega dvanajstega dva tisoč šestindvajset ali enaindvajsetega dvanajstega ob "
       "dvanajstih "
       "trideset petnajst dvanajst trideset ali osmih",
       kDrugo},
      {{"--moznost", "BeriDatume=0"},
       "Dne dve nič dve šest pomišljaj ena dve pomišljaj dve ena ali dve ena pika ena dve pika ob dvanajstih "
       "trideset petnajst dvanajst trideset ali osmih",
       kDrugo},
      {{"--moznost", "BeriMesecePoimensko=1"},
       "Dne enaindvajsetega decembra dva tisoč šestindvajset ali enaindvajsetega decembra ob dvanajstih "
       "trideset petnajst dvanajst trideset ali osmih",
       kDrugo},
      {{"--moznost", "BeriUre=0"},
       "Dne enaindvajsetega dvanajstega dva tisoč šestindvajset ali enaindvajsetega dvanajstega ob ena dve "
       "dvopičje tri nič dvopičje ena pet ena dve pika tri nič ali osem h",
       kDrugo},
      {{},
       "Ob sedmih petnajst je desetega desetega dva tisoč deset Ludvik dvanajsti plačal šest evrov t.j. t.j. "
       "malo",
       kTretje},
      {{"--moznost", "BeriUre=0"},
       "Ob sedem proti petnajst je desetega desetega dva tisoč deset Ludvik dvanajsti plačal šest evrov t.j. "
       "t.j. "
       "malo",
       kTretje},
      {{"--moznost", "BeriDatume=0"},
       "Ob sedmih petnajst je deset pika deseti dva tisoč deset Ludvik dvanajsti plačal šest evrov t.j. t.j. "
       "malo",
       kTretje},
      {{"--moznost", "BeriRimskaStevila=0"},
       "Ob sedmih petnajst je desetega desetega dva tisoč deset Ludvik iks I I pika plačal šest evrov t.j. "
       "t.j. "
       "malo",
       kTretje},
      {{"--moznost", "BeriMonetarneZapise=0"},
       "Ob sedmih petnajst je desetega desetega dva tisoč deset Ludvik dvanajsti plačal šest evro t.j. t.j. "
       "malo",
       kTretje},
      {{"--moznost", "BeriOkrajsave=0"},
       "Ob sedmih petnajst je desetega desetega dva tisoč deset Ludvik dvanajsti plačal šest evrov t pika j "
       "pika "
       "malo",
       kTretje},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.receno);
    std::vector<std::string> a = {"-q", "-o", mapa / "m.wav", "--dogodki", mapa / "m.tsv"};
    a.insert(a.end(), p.moznosti.begin(), p.moznosti.end());
    a.push_back(p.besedilo);
    ASSERT_EQ(Govori(a).koda, 0) << Napake();
    std::istringstream vrstice(Preberi(mapa / "m.tsv"));
    std::string receno;
    for (std::string vrstica; std::getline(vrstice, vrstica);) {
      std::istringstream v(vrstica);
      std::string odmik, vrsta, zacetek, dolzina, beseda;
      v >> odmik >> vrsta >> zacetek >> dolzina >> beseda;
      if (vrsta == "word") receno += (receno.empty() ? "" : " ") + beseda;
    }
    EXPECT_EQ(receno, p.receno);
  }
  EXPECT_EQ(Govori({"-q", "-o", mapa / "m.wav", "--moznost", "BeriNic=1", "t"}).koda, 2);
}
