// Elements written out as text and as records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/tests/testni_tok.h"
#include "base/tokovi/pomdatoteka.h"
#include "engine/model/elementi/elementi.h"

using testni::Tok;

namespace {
constexpr T_ORAPOLOZAJ kPol = {3, 9};

// A failed write is reported here, and whatever the stream took is still returned for the caller
// to compare.
std::string Izpis(const ROraElement &e) {
  Tok t;
  EXPECT_EQ(e.Izpisi(t), 0);
  return t.izhod;
}

// The same for the binary record, whose string may hold zero bytes; its size is therefore part of
// what the tests check.
std::string Binarno(const ROraElement &e) {
  Tok t;
  EXPECT_EQ(e.Zapisi(t), 0);
  return t.izhod;
}
}  // namespace

TEST(IzpisElementov, EveryClassWritesItsOwnTags) {
  // These codes print as a, S and _. The word below takes only the first two and so prints aS.
  const T_ORAFONEM k[] = {1, 48, 61};
  const char msd[DOLZINA_MSD] = "Sometn";
  ROraElBeseda w(u"\u010D", 1, kPol);
  w.branja[0].lema.Nastavi(u"a&b");
  // Six bytes bring the terminator along. The dashes of the default remain behind it and must not
  // be printed.
  std::memcpy(w.branja[0].msd, "Ncmsn", 6);
  w.naglas.Nastavi(u"\u010D|a");
  w.virNaglasa = 4;
  w.izgovarjava.Nastavi(k, 2);
  w.virIzgovarjave = 3;
  ROraElFonem f(3, kPol);
  f.f0 = 120.5f;
  f.trajanje = 80;
  f.vrstaF0 = 1;
  f.vrstaTrajanja = 2;
  // Code 130 has no symbol: its tag is still written, but empty.
  ROraElFonem brez(130, kPol);
  // Expected text by class. Numbers print without trailing zeros, sentence flags in hexadecimal
  // without a prefix and the language in decimal; &, < and > in texts are escaped. An empty string
  // means that the class writes no tags of its own.
  struct {
    std::unique_ptr<ROraElement> e;
    std::string izpis;
  } primeri[] = {
      {std::make_unique<ROraElPremor>(250.0f, kPol), "<trajanje>250</trajanje>"},
      {std::make_unique<ROraElTon>(1.5f, 0.75f, kPol), "<osnova>1.5</osnova><razpon>0.75</razpon>"},
      {std::make_unique<ROraElZaznamek>(u"a<b", 3, kPol), "<id>a&lt;b</id>"},
      {std::make_unique<ROraElBesedilo>(u"x>y", 3, kPol), "<besedilo>x&gt;y</besedilo>"},
      {std::make_unique<ROraElStavek>(0x2b, kPol), "<zastavice>2b</zastavice>"},
      {std::make_unique<ROraElPoudarek>(1, kPol), "<aktiven>1</aktiven>"},
      {std::make_unique<ROraElCrkovanje>(0, kPol), "<aktiven>0</aktiven>"},
      {std::make_unique<ROraElJezik>(1060, kPol), "<jezik>1060</jezik>"},
      {std::make_unique<ROraElHitrost>(2.0f, kPol), "<hitrost>2</hitrost>"},
      {std::make_unique<ROraElGlasnost>(0.125f, kPol), "<glasnost>0.125</glasnost>"},
      {std::make_unique<ROraElIzgovarjava>(k, 3, kPol), "<izgovarjava>aS_</izgovarjava>"},
      {std::make_unique<ROraElBesednaVrsta>(msd, kPol), "<msd>Sometn</msd>"},
      {std::make_unique<ROraElBesednaVrsta>(kPol), "<msd>-------------------</msd>"},
      {std::make_unique<ROraElLocilo>(12, u"&", 1, kPol), "<locilo koda=\"12\">&amp;</locilo>"},
      {std::make_unique<ROraElFonem>(f),
       "<fonem>\"a:</fonem><frekvenca vrsta=\"1\">120.5</frekvenca>"
       "<trajanje vrsta=\"2\">80</trajanje>"},
      {std::make_unique<ROraElFonem>(brez),
       "<fonem></fonem><frekvenca vrsta=\"0\">0</frekvenca>"
       "<trajanje vrsta=\"0\">0</trajanje>"},
      {std::make_unique<ROraElBeseda>(w),
       "<besedilo>\xC4\x8D</besedilo><lema>a&amp;b</lema><msd>Ncmsn</msd>"
       "<naglas vrsta=\"4\">\xC4\x8D|a</naglas><izgovarjava vrsta=\"3\">aS"
       "</izgovarjava>"},
      {std::make_unique<ROraElZlog>(kPol), ""},
      {std::make_unique<ROraElement>(kPol), ""},
      {std::make_unique<ROraElZvocniZapis>(nullptr, 0, kPol), ""},
  };
  for (const auto &p : primeri) EXPECT_EQ(Izpis(*p.e), p.izpis) << typeid(*p.e).name();
}

TEST(IzpisElementov, BinaryBlockInBase64LinesOf76) {
  unsigned char bajti[60];
  // Starts 0, 7, 14, 21, 28, 35, which is AAcOFRwj in Base64; from i = 37 on the product passes
  // 255 and wraps to a byte.
  for (size_t i = 0; i < sizeof bajti; ++i) bajti[i] = static_cast<unsigned char>(i * 7);
  std::string s = Izpis(ROraElBinBlok(bajti, sizeof bajti, kPol));
  ASSERT_EQ(s.substr(0, 9), "<podatki>");
  ASSERT_EQ(s.substr(s.size() - 10), "</podatki>");
  // The opening tag has 9 characters and the closing one 10, so 19 are taken off.
  std::string b64 = s.substr(9, s.size() - 19);
  // 60 bytes give 80 characters, and one line break after the 76th makes 81. None follows the last
  // line.
  ASSERT_EQ(b64.size(), 81u);
  EXPECT_EQ(b64.find('\n'), 76u);
  EXPECT_EQ(b64.substr(0, 8), "AAcOFRwj");
  // Two bytes leave the last group of four one short, hence a single = as padding.
  EXPECT_EQ(Izpis(ROraElBinBlok("ab", 2, kPol)), "<podatki>YWI=</podatki>");

  // A stream that refuses the opening tag gets nothing more.
  Tok t;
  t.napakaPo = 4;
  EXPECT_EQ(ROraElBinBlok(bajti, 3, kPol).Izpisi(t), NAPAKA_PISANJE);
  EXPECT_EQ(t.izhod, "");
}

TEST(ZapisElementov, BinaryFormsRoundTrip) {
  const T_ORAVZOREC16M vzorci[] = {5, -32768, 32767, 0, 9};
  const uint64_t oznake[] = {1, 3};
  // The start does not fit in 32 bits. The record keeps the low half only, so 2^32 + 7 comes back
  // as 7.
  ROraElZvokFonema z(51.5f, oznake, 2, vzorci, 5, {(uint64_t{1} << 32) + 7, 12});
  std::string b = Binarno(z);
  // Span 8, sample count 4, five samples 10, period 4, mark count 2, two marks 8: 36 bytes. Marks
  // are 64 bits wide in memory but take four bytes each here.
  EXPECT_EQ(b.size(), 8u + 4 + 10 + 4 + 2 + 8);
  Tok t(b);
  ROraElZvokFonema z2(t);
  EXPECT_GE(t.VrniStanje(), 0);
  EXPECT_EQ(z2.polozaj.zacetek, 7u);
  EXPECT_EQ(z2.polozaj.konec, 12u);
  EXPECT_EQ(z2.perioda, 51.5f);
  ASSERT_EQ(z2.vzorci.VrniStevilo(), 5u);
  // The lowest 16-bit value shows that the sign survives the round trip.
  EXPECT_EQ(z2.vzorci[1], -32768);
  ASSERT_EQ(z2.oznake.VrniStevilo(), 2u);
  EXPECT_EQ(z2.oznake[1], 3u);

  ROraElFonem f(52, kPol);
  f.f0 = 130;
  f.trajanje = 65.5f;
  f.vrstaF0 = 2;
  f.vrstaTrajanja = 3;
  std::string fb = Binarno(f);
  // Span 8, code 1, pitch 4, duration 4 and one byte for each of the two kinds: 19 bytes. The cuts
  // in the next test follow this order.
  EXPECT_EQ(fb.size(), 8u + 1 + 4 + 4 + 1 + 1);
  Tok tf(fb);
  ROraElFonem f2(tf);
  EXPECT_EQ(f2.koda, 52);
  EXPECT_EQ(f2.trajanje, 65.5f);
  EXPECT_EQ(f2.vrstaTrajanja, 3);

  Tok ts(Binarno(ROraElStavek(0x1e, kPol)));
  EXPECT_EQ(ROraElStavek(ts).zastavice, 0x1eu);
  // The others write their span only.
  EXPECT_EQ(Binarno(ROraElPremor(10, kPol)), std::string("\3\0\0\0\11\0\0\0", 8));

  Tok slab;
  // A stream that has already failed keeps its status, and Zapisi hands that back without writing.
  slab.Stanje(NAPAKA_PISANJE);
  EXPECT_EQ(f.Zapisi(slab), NAPAKA_PISANJE);
  EXPECT_EQ(slab.izhod, "");
}

TEST(ZapisElementov, ShortStreamsLeaveTheDefaults) {
  ROraElFonem f(52, kPol);
  f.f0 = 130;
  f.trajanje = 65;
  f.vrstaF0 = 2;
  f.vrstaTrajanja = 3;
  std::string b = Binarno(f);
  // Each row cuts the 19-byte record to dolzina bytes and lists what the reader must then hold. A
  // field counts only once all its bytes are there: at 6 the start is read but the end is not, so
  // the span is 3 to 0 and the code keeps its default of 128.
  struct {
    size_t dolzina;
    uint64_t zacetek, konec;
    T_ORAFONEM koda;
    float f0, trajanje;
    int32_t vrstaF0, vrstaTrajanja;
  } primeri[] = {
      {0, 1, 0, 128, 0, 0, 0, 0},    {6, 3, 0, 128, 0, 0, 0, 0},    {4, 3, 0, 128, 0, 0, 0, 0},
      {8, 3, 9, 128, 0, 0, 0, 0},    {9, 3, 9, 52, 0, 0, 0, 0},     {13, 3, 9, 52, 130, 0, 0, 0},
      {17, 3, 9, 52, 130, 65, 0, 0}, {18, 3, 9, 52, 130, 65, 2, 0}, {19, 3, 9, 52, 130, 65, 2, 3},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.dolzina);
    Tok t(b.substr(0, p.dolzina));
    ROraElFonem g(t);
    EXPECT_EQ(g.polozaj.zacetek, p.zacetek);
    EXPECT_EQ(g.polozaj.konec, p.konec);
    EXPECT_EQ(g.koda, p.koda);
    EXPECT_EQ(g.f0, p.f0);
    EXPECT_EQ(g.trajanje, p.trajanje);
    EXPECT_EQ(g.vrstaF0, p.vrstaF0);
    EXPECT_EQ(g.vrstaTrajanja, p.vrstaTrajanja);
    // Only the whole record leaves the stream without an error, so a caller can tell a default
    // from a value that was read.
    EXPECT_EQ(t.VrniStanje() < 0, p.dolzina < b.size());
  }

  // Ending inside the samples: no samples, no marks, and a failed stream.
  const T_ORAVZOREC16M vzorci[] = {1, 2, 3, 4};
  const uint64_t oznake[] = {0, 2};
  std::string z = Binarno(ROraElZvokFonema(40, oznake, 2, vzorci, 4, kPol));
  // The whole record has 34 bytes. 14 ends after the first sample, 22 inside the period and 32
  // inside the last mark. The samples are complete at byte 20 (8 + 4 + 8) and are kept from there
  // on, while marks are dropped together even if the first one was whole.
  for (size_t n : {size_t{14}, size_t{22}, z.size() - 2}) {
    Tok t(z.substr(0, n));
    ROraElZvokFonema g(t);
    EXPECT_LT(t.VrniStanje(), 0);
    EXPECT_EQ(g.oznake.VrniStevilo(), 0u);
    EXPECT_EQ(g.vzorci.VrniStevilo(), n >= 20 ? 4u : 0u);
  }

  // A count far beyond an in-memory file's end is refused before any room
  // is taken for it.
  std::string velik = z.substr(0, 8) + std::string("\xff\xff\xff\xff", 4) + "ab";
  // The count claims 4294967295 samples, but only two bytes follow it.
  RPomDatoteka d(velik.data(), velik.size(), false);
  ROraElZvocniZapis g(d);
  EXPECT_EQ(d.VrniStanje(), NAPAKA_KONECPODATKOV);
  EXPECT_EQ(g.vzorci.VrniStevilo(), 0u);
  // A capacity of 0 tells that the count was checked before the array grew, and not after a failed
  // read.
  EXPECT_EQ(g.vzorci.VrniKapaciteto(), 0u);
}
