#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tools/glas/est.h"
#include "tools/glas/nacrt.h"
#include "tools/glas/proz.h"
#include "tools/glas/rezalnik.h"
#include "tools/glas/signal.h"
#include "tools/glas/trajanja.h"

namespace {
void DodajF(std::string &s, float f, bool velikiKonec) {
  char b[4];
  std::memcpy(b, &f, 4);
  if (velikiKonec) std::swap(b[0], b[3]), std::swap(b[1], b[2]);
  s.append(b, 4);
}
void DodajVK32(std::string &s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
}

// A group file of one unit "a-b": frames at the given times with the
// given coefficients, and a 16-bit linear residual.
std::string Skupina(const std::vector<double> &casi, const std::vector<double> &a,
                    const std::vector<int16_t> &e, bool velikiKonec) {
  std::string sled = "EST_File Track\nDataType binary\nByteOrder ";
  sled += velikiKonec ? "10" : "01";
  sled += "\nNumFrames " + std::to_string(casi.size()) + "\nNumChannels " + std::to_string(a.size() + 1) +
          "\nEqualSpace 0\nBreaksPresent true\nEST_Header_End\n";
  for (double t : casi) {
    DodajF(sled, static_cast<float>(t), velikiKonec);
    DodajF(sled, 1, velikiKonec);
    DodajF(sled, 1, velikiKonec);  // the power channel
    for (double k : a) DodajF(sled, static_cast<float>(k), velikiKonec);
  }
  std::string snd;
  DodajVK32(snd, 0x2e736e64);
  DodajVK32(snd, 24);
  DodajVK32(snd, static_cast<uint32_t>(2 * e.size()));
  DodajVK32(snd, 3);
  DodajVK32(snd, 8000);
  DodajVK32(snd, 1);
  for (int16_t v : e) {
    snd.push_back(static_cast<char>(static_cast<uint16_t>(v) >> 8));
    snd.push_back(static_cast<char>(v & 0xff));
  }
  std::string glava =
      "EST_File index\nDataType ascii\nNumEntries 1\nIndexName t\nDataFormat grouped\nVersion 2\n"
      "track_file_format est_binary\nsig_file_format snd\nEST_Header_End\na-b 0 " +
      std::to_string(sled.size()) + " 1\n";
  return glava + sled + snd;
}
}  // namespace

TEST(Lpc, RecoversAKnownAllPoleFilter) {
  // Pulses every 40 samples through y[n] = e[n] + 1.2 y[n-1] - 0.5 y[n-2].
  std::vector<int16_t> e(400, 0);
  for (size_t i = 20; i < e.size(); i += 40) e[i] = 1000;
  std::vector<double> pricakovano(e.size());
  const double a1 = 1.2f, a2 = -0.5f;  // as the track holds them
  for (size_t n = 0; n < e.size(); ++n)
    pricakovano[n] = e[n] + (n >= 1 ? a1 * pricakovano[n - 1] : 0) + (n >= 2 ? a2 * pricakovano[n - 2] : 0);
  for (bool velikiKonec : {false, true}) {
    std::string bajti = Skupina({0.0025, 0.0075, 0.0125}, {1.2, -0.5}, e, velikiKonec);
    REstSkupina g;
    std::string napaka;
    ASSERT_TRUE(g.Odpri(bajti.data(), bajti.size(), napaka)) << napaka;
    ASSERT_EQ(g.Enote().size(), 1u);
    EXPECT_EQ(g.Enote()[0].mejniOkvir, 1u);
    std::vector<T_OKVIRLPC> okvirji;
    std::vector<double> ostanek;
    uint32_t frekvenca;
    ASSERT_TRUE(g.PreberiSled(g.Enote()[0], okvirji, napaka)) << napaka;
    ASSERT_TRUE(g.PreberiSignal(g.Enote()[0], ostanek, frekvenca, napaka)) << napaka;
    EXPECT_EQ(frekvenca, 8000u);
    ASSERT_EQ(okvirji.size(), 3u);
    std::vector<double> y = SintetizirajLPC(okvirji, ostanek, frekvenca);
    ASSERT_EQ(y.size(), e.size());
    for (size_t n = 0; n < y.size(); ++n) ASSERT_NEAR(y[n], pricakovano[n], 1e-4) << n;

    // The opposite sign is not the filter: it grows without bound.
    for (auto &o : okvirji)
      for (size_t k = 1; k < o.lpc.size(); ++k) o.lpc[k] = -o.lpc[k];
    std::vector<double> z = SintetizirajLPC(okvirji, ostanek, frekvenca);
    EXPECT_GT(std::fabs(z.back() - y.back()), 1.0);
  }

  REstSkupina g;
  std::string napaka, slabo = Skupina({0.01}, {1.0}, e, false);
  slabo.resize(slabo.size() - 500);
  ASSERT_TRUE(g.Odpri(slabo.data(), slabo.size(), napaka));
  std::vector<double> ostanek;
  uint32_t f;
  EXPECT_FALSE(g.PreberiSignal(g.Enote()[0], ostanek, f, napaka));
  EXPECT_FALSE(g.Odpri("EST_File index\n", 15, napaka));
}

TEST(Lpc, MuLawDecodesToTheSixteenBitScale) {
  EXPECT_EQ(IzMuZakona(0xFF), 0);
  EXPECT_EQ(IzMuZakona(0x7F), 0);
  EXPECT_EQ(IzMuZakona(0x80), 32124);
  EXPECT_EQ(IzMuZakona(0x00), -32124);
  EXPECT_EQ(IzMuZakona(0xFE), 8);
}

TEST(Prevzorci, KeepsAToneAndItsLevel) {
  std::vector<double> x(44100);
  for (size_t i = 0; i < x.size(); ++i) x[i] = 10000 * std::sin(2 * M_PI * 1000 * i / 44100.0);
  std::vector<double> y = Prevzorci(x, 44100, 16000);
  ASSERT_EQ(y.size(), 16000u);
  double najvec = 0;
  for (size_t i = 1000; i < 15000; ++i) {
    EXPECT_NEAR(y[i], 10000 * std::sin(2 * M_PI * 1000 * i / 16000.0), 30) << i;
    najvec = std::max(najvec, std::fabs(y[i]));
  }
  EXPECT_NEAR(najvec, 10000, 30);
  // A tone above the new Nyquist frequency is gone.
  for (size_t i = 0; i < x.size(); ++i) x[i] = 10000 * std::sin(2 * M_PI * 10000 * i / 44100.0);
  y = Prevzorci(x, 44100, 16000);
  for (size_t i = 1000; i < 15000; ++i) ASSERT_LT(std::fabs(y[i]), 50) << i;
  EXPECT_EQ(Prevzorci(x, 44100, 44100), x);
  EXPECT_EQ(VVzorec(40000.4), 32767);
  EXPECT_EQ(VVzorec(-1.5), -1);
  EXPECT_EQ(VVzorec(std::nan("")), 0);
}

TEST(RazreziEnoto, SplitsAtTheBoundaryMark) {
  std::vector<double> signal(1000);
  for (size_t i = 0; i < signal.size(); ++i) signal[i] = static_cast<double>(i);
  // Marks at 0.0999 s and so on: at 1000 Hz 99.9 rounds to 100, the
  // boundary mark; rounded before the split it goes to the right part.
  std::vector<T_OKVIRLPC> okvirji;
  for (double t : {0.0203, 0.0499, 0.0999, 0.2, 0.3, 0.9995}) okvirji.push_back({t, {}});
  T_DELIENOTE d = RazreziEnoto(signal, okvirji, 2, 1000, VrstaGlasu::ZVENECI, VrstaGlasu::ZVENECI);
  ASSERT_EQ(d.levi.vzorci.VrniStevilo(), 100u);
  ASSERT_EQ(d.levi.oznake.VrniStevilo(), 2u);
  EXPECT_EQ(d.levi.oznake[0], 20u);
  EXPECT_EQ(d.levi.oznake[1], 50u);
  EXPECT_FLOAT_EQ(d.levi.perioda, 30.0f);
  ASSERT_EQ(d.desni.vzorci.VrniStevilo(), 900u);
  EXPECT_EQ(d.desni.vzorci[0], 100);
  // 999.5 rounds to 1000, outside the part: dropped.
  ASSERT_EQ(d.desni.oznake.VrniStevilo(), 3u);
  EXPECT_EQ(d.desni.oznake[0], 0u);
  EXPECT_EQ(d.desni.oznake[2], 200u);

  T_DELIENOTE u = RazreziEnoto(signal, okvirji, 2, 1000, VrstaGlasu::NEZVENECI, VrstaGlasu::PREMOR);
  EXPECT_EQ(u.levi.vzorci.VrniStevilo(), 100u);
  EXPECT_EQ(u.levi.oznake.VrniStevilo(), 0u);
  EXPECT_EQ(u.levi.perioda, 0.0f);
  EXPECT_EQ(u.desni.vzorci.VrniStevilo(), 0u);
  // One epoch is no voicing.
  T_DELIENOTE e = RazreziEnoto(signal, okvirji, 1, 1000, VrstaGlasu::ZVENECI, VrstaGlasu::ZVENECI);
  EXPECT_EQ(e.levi.oznake.VrniStevilo(), 0u);
  EXPECT_EQ(e.levi.perioda, 0.0f);
}

TEST(RazreziEnoto, APhoneBeforeThePauseKeepsItsDecayAndFadesOut) {
  // Marks every 100 samples at 1000 Hz, the boundary at 300; the sound
  // stays loud for two periods behind it, then falls to 1/20.
  std::vector<T_OKVIRLPC> okvirji;
  for (int i = 1; i <= 11; ++i) okvirji.push_back({i / 10.0, {}});
  std::vector<double> signal(1200, 1000.0);
  for (size_t i = 500; i < signal.size(); ++i) signal[i] = 50;
  struct Primer {
    VrstaGlasu levi;
    size_t vzorcev, oznak;
  } primeri[] = {
      {VrstaGlasu::ZVENECI, 500, 4},   // the periods to 400 and 500, no further
      {VrstaGlasu::NEZVENECI, 300, 0}  // unvoiced: cut at the boundary
  };
  for (const Primer &p : primeri) {
    T_DELIENOTE d = RazreziEnoto(signal, okvirji, 2, 1000, p.levi, VrstaGlasu::PREMOR);
    ASSERT_EQ(d.levi.vzorci.VrniStevilo(), p.vzorcev);
    EXPECT_EQ(d.levi.oznake.VrniStevilo(), p.oznak);
    EXPECT_EQ(d.desni.vzorci.VrniStevilo(), 0u);
    // Faded after the last epoch (the last 5 ms without epochs), to 0.
    size_t od = p.oznak ? d.levi.oznake[p.oznak - 1] : p.vzorcev - 5;
    EXPECT_EQ(d.levi.vzorci[od - 1], 1000);
    EXPECT_EQ(d.levi.vzorci[p.vzorcev - 1], 0);
    for (size_t i = od + 1; i < p.vzorcev; ++i) EXPECT_LE(d.levi.vzorci[i], d.levi.vzorci[i - 1]) << i;
  }
  // Loud to the end: six periods of decay at most.
  T_DELIENOTE d = RazreziEnoto(std::vector<double>(1200, 1000.0), okvirji, 2, 1000, VrstaGlasu::ZVENECI,
                               VrstaGlasu::PREMOR);
  EXPECT_EQ(d.levi.vzorci.VrniStevilo(), 900u);
  // Before another phone the part ends at the boundary, as it was.
  d = RazreziEnoto(signal, okvirji, 2, 1000, VrstaGlasu::ZVENECI, VrstaGlasu::ZVENECI);
  ASSERT_EQ(d.levi.vzorci.VrniStevilo(), 300u);
  EXPECT_EQ(d.levi.vzorci[299], 1000);
}

TEST(Nacrtuj, UnitsThenFillRulesInOrder) {
  std::string preslikava = "# a comment\nbrezzvocni k t\npremor #\n";
  for (T_ORAFONEM k : OsnovniFonemi()) preslikava += std::string("fonem ") + VrniImeFonema(k) + " x\n";
  // Give a, i, j, k, n, t, _ Czech phones of their own; a long a too.
  for (auto [sl, cs] : {std::pair<const char *, const char *>{"a", "a"},
                        {"i", "i"},
                        {"j", "j"},
                        {"k", "k"},
                        {"n", "n"},
                        {"t", "t"},
                        {"_", "#"}})
    preslikava.replace(preslikava.find(std::string("fonem ") + sl + " x\n"), 8 + std::strlen(sl),
                       std::string("fonem ") + sl + " " + cs + "\n");
  preslikava += "fonem \"a: a:\npolni n k n*-k n*-k\npolni V i L-j j-i\npolni O O L-# #-R\n";
  T_PRESLIKAVA p;
  std::string napaka;
  ASSERT_TRUE(PreberiPreslikavo(preslikava, p, napaka)) << napaka;
  std::set<std::string> enote = {"a-a", "a:-a", "a-j", "j-i", "n*-k", "k-#", "#-t", "t-#", "#-a"};
  std::vector<std::pair<T_ORAFONEM, T_ORAFONEM>> manjkajo;
  std::vector<T_NACRTZAPISA> n = Nacrtuj(p, enote, manjkajo);
  auto Najdi = [&](T_ORAFONEM l, T_ORAFONEM d) -> const T_NACRTZAPISA * {
    for (const auto &z : n)
      if (z.levi == l && z.desni == d) return &z;
    return nullptr;
  };
  ASSERT_TRUE(Najdi(1, 1));
  ASSERT_TRUE(Najdi(3, 1));  // a variant from its own unit
  EXPECT_EQ(Najdi(3, 1)->levaEnota, "a:-a");
  ASSERT_TRUE(Najdi(1, 25));  // a i through the glide
  EXPECT_EQ(Najdi(1, 25)->levaEnota, "a-j");
  EXPECT_EQ(Najdi(1, 25)->desnaEnota, "j-i");
  ASSERT_TRUE(Najdi(35, 30));
  EXPECT_EQ(Najdi(35, 30)->levaEnota, "n*-k");
  ASSERT_TRUE(Najdi(30, 49));  // k t through the pause
  EXPECT_EQ(Najdi(30, 49)->levaEnota, "k-#");
  EXPECT_EQ(Najdi(30, 49)->desnaEnota, "#-t");
  EXPECT_FALSE(Najdi(25, 25));  // i i: i is no rule's left side here
  // a a, a i, a j, j i, n k, k t, t t, _ a, _ t, t _, k _.
  EXPECT_EQ(manjkajo.size(), 29u * 29u - 11u);
  // Ordered by base pair, a variant after its base.
  EXPECT_LT(Najdi(1, 1), Najdi(3, 1));
  EXPECT_LT(Najdi(3, 1), Najdi(1, 25));
  EXPECT_EQ(VrstaCeskegaGlasu(p, "#"), VrstaGlasu::PREMOR);
  EXPECT_EQ(VrstaCeskegaGlasu(p, "k"), VrstaGlasu::NEZVENECI);
  EXPECT_EQ(VrstaCeskegaGlasu(p, "a"), VrstaGlasu::ZVENECI);

  for (const char *slabo :
       {"fonem Q a\n", "polni a i\n", "kaj a\n", "fonem a a\nfonem a b\n", "polni Q i a-j j-i\n"}) {
    T_PRESLIKAVA q;
    EXPECT_FALSE(PreberiPreslikavo(preslikava + slabo, q, napaka)) << slabo;
    EXPECT_NE(napaka.find("line"), std::string::npos);
  }
  T_PRESLIKAVA q;
  EXPECT_FALSE(PreberiPreslikavo("premor #\n", q, napaka));
}

TEST(TabelaProzodije, OffsetsTypesAndValues) {
  T_ORAPROZODIJA b;
  std::string napaka;
  ASSERT_TRUE(
      PreberiTabeloProzodije("# x\n0 f32 1.5\n8 u32 40\n3604 i32 -20\n3648 u8 2\n\n4164 f32 7\n", b, napaka))
      << napaka;
  EXPECT_EQ(b.Vrni<float>(0), 1.5f);
  EXPECT_EQ(b.Vrni<uint32_t>(8), 40u);
  EXPECT_EQ(b.Vrni<int32_t>(3604), -20);
  EXPECT_EQ(b.Vrni<uint8_t>(3648), 2);
  EXPECT_EQ(b.Vrni<float>(4164), 7.0f);
  EXPECT_EQ(b.Vrni<uint32_t>(12), 0u);
  for (const char *slabo :
       {"4165 f32 1\n", "0 f64 1\n", "0 u8 256\n", "0 u32 -1\n", "x f32 1\n", "0 f32 1 2\n", "0 f32 abc\n"})
    EXPECT_FALSE(PreberiTabeloProzodije(slabo, b, napaka)) << slabo;
}

TEST(DolzineGlasov, MediansOfBothPartsAndNoneThatEndsInThePause) {
  std::vector<T_DELAENOTE> deli = {{"#-a", 0, 50},  {"a-i", 40, 30}, {"i-a", 20, 60},
                                   {"a-#", 300, 0}, {"i-#", 90, 0},  {"k-a", 10, 70}};
  std::map<std::string, double> d = DolzineGlasov(deli, "#");
  // a: first parts 50, 60, 70; second parts 40 (a-# left out).
  EXPECT_DOUBLE_EQ(d["a"], 60 + 40);
  EXPECT_DOUBLE_EQ(d["i"], 30 + 20);
  // k has no first part, the pause no second one.
  EXPECT_FALSE(d.count("k"));
  EXPECT_FALSE(d.count("#"));
}

TEST(UskladiTrajanja, AClassKeepsItsMeanAndTakesTheRecordedProportions) {
  std::string besedilo = "premor #\n";
  for (T_ORAFONEM k : OsnovniFonemi()) besedilo += std::string("fonem ") + VrniImeFonema(k) + " x\n";
  for (auto [sl, cs] :
       {std::pair<const char *, const char *>{"a", "a"}, {"i", "i"}, {"e", "e"}, {"k", "k"}, {"_", "#"}})
    besedilo.replace(besedilo.find(std::string("fonem ") + sl + " x\n"), 8 + std::strlen(sl),
                     std::string("fonem ") + sl + " " + cs + "\n");
  T_PRESLIKAVA p;
  std::string napaka;
  ASSERT_TRUE(PreberiPreslikavo(besedilo, p, napaka)) << napaka;
  // a, i and e share their durations, and so do the stops k and t; "a
  // (folded onto a) and the pause have classes of their own.
  const T_ORAFONEM a = 1, sa = 2, e = 14, i = 25, k = 30, t = 49, premor = 61;
  T_ORAPROZODIJA b;
  auto Vrstica = [&](T_ORAFONEM c, uint32_t najmanj, std::vector<float> s) {
    b.Nastavi<uint32_t>(8 + 56 * c, najmanj);
    for (size_t j = 0; j < 4; ++j) b.Nastavi<float>(24 + 56 * c + 4 * j, s[j]);
  };
  for (T_ORAFONEM c : {a, e, i}) Vrstica(c, 35, {70, 65, 75, 65});
  Vrstica(sa, 45, {95, 90, 100, 95});
  for (T_ORAFONEM c : {k, t}) Vrstica(c, 30, {65, 55, 65, 55});
  Vrstica(premor, 0, {100, 100, 100, 100});
  UskladiTrajanja(b, p, {{"a", 130}, {"i", 100}, {"e", 120}, {"k", 150}, {"#", 50}});
  // The vowels' mean length is 116.67 ms.
  const double wa = 130 / (350 / 3.0), wi = 100 / (350 / 3.0);
  EXPECT_FLOAT_EQ(b.Vrni<float>(24 + 56 * a), static_cast<float>(70 * wa));
  EXPECT_FLOAT_EQ(b.Vrni<float>(24 + 56 * a + 12), static_cast<float>(65 * wa));
  EXPECT_FLOAT_EQ(b.Vrni<float>(24 + 56 * i + 8), static_cast<float>(75 * wi));
  EXPECT_EQ(b.Vrni<uint32_t>(8 + 56 * a), 39u);
  EXPECT_EQ(b.Vrni<uint32_t>(8 + 56 * i), 30u);
  float vsota = 0;
  for (T_ORAFONEM c : {a, e, i}) vsota += b.Vrni<float>(24 + 56 * c);
  EXPECT_NEAR(vsota / 3, 70, 1e-4);
  // Alone in its class, or without a recorded phone (t is "x" here).
  EXPECT_EQ(b.Vrni<float>(24 + 56 * sa), 95);
  EXPECT_EQ(b.Vrni<float>(24 + 56 * k), 65);
  EXPECT_EQ(b.Vrni<float>(24 + 56 * t), 65);
  EXPECT_EQ(b.Vrni<float>(24 + 56 * premor), 100);
}
