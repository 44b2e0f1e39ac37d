// Applying a clause frame: the call's contract with the stack and the
// scorer, and the texts it must leave as they were.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "lang/parser/uporabaokvirja.h"
#include "lang/tests/support/okvirpomoc.h"

namespace {

// A clause without a predicate verb that every rule admits: a subject and
// a dative object.
void Brezglagolski(JzOkoljeOkvirja &e) {
  // Shared by the cases that need a frame to reach the scorer, so that what they vary is the only
  // reason for a different outcome.
  e.stanje->vrstaOsebka = 1;
  e.Besedilo("(-OSB:(-SFR:[0])),(-PR3:(-SFR:[1]))");
}

TEST(UporabaOkvirja, ZapisNaSkladInRezultat) {
  JzOkoljeOkvirja e;
  Brezglagolski(e);
  EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n")), 1);
  ASSERT_EQ(e.o5->klici.size(), 1u);
  // The scorer gets the frame's text followed by the clause, with the marks of the subject and the
  // dative object changed to 1 and 3. The last bracket closes the one the frame opened.
  EXPECT_EQ(e.o5->klici[0].besedilo, JzOkoljeOkvirja::Okvir("n") + "(1OSB:(-SFR:[0])),(3PR3:(-SFR:[1])))");
  EXPECT_EQ(e.o5->klici[0].mesto, 0);
  EXPECT_EQ(e.o.a.steviloOkvirjev, 1);
  // The stack entry and the text handed to the scorer have to be identical.
  EXPECT_EQ(e.Sklad(0), e.o5->klici[0].besedilo);
}

TEST(UporabaOkvirja, ZastavicaZapisaIzStopnje200) {
  for (uint8_t stopnja : {0, 200, 201}) {
    // A fresh environment for each stage, since recorded calls and stack entries would otherwise
    // add up.
    JzOkoljeOkvirja e;
    Brezglagolski(e);
    e.stanje->tipStavka = stopnja;
    EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n"), 0), 1);
    ASSERT_EQ(e.o5->klici.size(), 1u);
    // With 0 as the call's argument, stage 200 alone among these three raises the flag. The cast
    // makes the message print a number, as a uint8_t would print as a character.
    EXPECT_EQ(e.o5->klici[0].zapisi, stopnja == 200 ? 1 : 0) << int(stopnja);
  }
  JzOkoljeOkvirja e;
  Brezglagolski(e);
  EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n"), 1), 1);
  EXPECT_EQ(e.o5->klici.at(0).zapisi, 1);
}

TEST(UporabaOkvirja, OcenaSeNasiti) {
  struct Primer {
    int64_t ocena;
    bool navzdol;  // the change is -1e8 (note 'b'), else +11e6 (relative)
    int64_t pricakovana;
  } primeri[] = {
      {INT64_MIN + 10, true, static_cast<int64_t>(0x8000000000000001ULL)},
      {-5, true, -100000005},
      {INT64_MAX - 10, false, INT64_MAX},
      {7, false, 11000007},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    Brezglagolski(e);
    e.stanje->ocena = p.ocena;
    std::string okvir = JzOkoljeOkvirja::Okvir("n");
    if (p.navzdol) {
      e.stanje->opombaOsebka = 'b';
    } else {
      okvir = JzOkoljeOkvirja::Okvir("v");
      e.stanje->iskalneZastavice = 0x08;
    }
    EXPECT_EQ(e.Uporabi(okvir), 1) << p.ocena;
    ASSERT_EQ(e.o5->klici.size(), 1u);
    EXPECT_EQ(e.o5->klici[0].ocena, p.pricakovana) << p.ocena;
  }
}

TEST(UporabaOkvirja, ZavrnjenZapisInPolnSklad) {
  // Each of these scorer results refuses the frame, the negative one included: the call answers 0
  // and the stack count stays where it was.
  for (int32_t rezultat : {1, 2, 3, -1}) {
    JzOkoljeOkvirja e;
    Brezglagolski(e);
    e.o5->rezultat = rezultat;
    EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n")), 0) << rezultat;
    EXPECT_EQ(e.o.a.steviloOkvirjev, 0);
  }
  // The last entry of the stack still takes a frame; past it nothing is
  // written, and without a scorer neither.
  for (int32_t globina : {NAJVEC_OKVIRJEV - 1, NAJVEC_OKVIRJEV}) {
    JzOkoljeOkvirja e;
    Brezglagolski(e);
    // The scorer refuses on purpose, so the check rests on whether it was called at all: once with
    // one entry free, not at all with the stack full.
    e.o5->rezultat = 1;
    e.o.a.steviloOkvirjev = globina;
    std::memset(e.o.a.okvirji[NAJVEC_OKVIRJEV - 1].besedilo, 0, 8);
    e.Uporabi(JzOkoljeOkvirja::Okvir("n"));
    EXPECT_EQ(e.o5->klici.size(), globina < NAJVEC_OKVIRJEV ? 1u : 0u) << globina;
  }
  JzOkoljeOkvirja e;
  Brezglagolski(e);
  JzAnalizaOcenjevalnik *o = e.o.a.ocenjevalnik;
  e.o.a.ocenjevalnik = nullptr;
  // Zeroed beforehand so that any write to the entry would show.
  e.o.a.okvirji[0].besedilo[0] = 0;
  EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n")), 0);
  EXPECT_EQ(e.o.a.okvirji[0].besedilo[0], 0);
  e.o.a.ocenjevalnik = o;
}

TEST(UporabaOkvirja, SkupnoBesediloInSeznamiOstanejo) {
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 0;
  e.Besedilo("(-CLE:{1;2}[0]),(!PR4:(-SFR:[1])),(0PVD:(-GGL:[2]))");
  e.Seznam(0, 0x1000, {{5, 2}, {4, 3}});
  e.Seznam(1, 0, {{1, 1}}, 3);
  // Copied by length before the call, to compare the text as it was; the terminator is checked
  // separately below.
  const std::string besedilo(e.stanje->besedilo, e.stanje->dolzinaBesedila);
  T_PoDaTkIpReDlOgE seznami[3];
  std::memcpy(seznami, e.o.a.delovnaPoved->podrocjaStavka, sizeof seznami);
  // The answer is ignored, because the text and the lists must survive whatever the call decides.
  e.Uporabi(JzOkoljeOkvirja::Okvir("n------t"));
  EXPECT_EQ(std::string(e.stanje->besedilo, e.stanje->dolzinaBesedila), besedilo);
  EXPECT_EQ(e.stanje->besedilo[e.stanje->dolzinaBesedila], 0);
  EXPECT_EQ(std::memcmp(seznami, e.o.a.delovnaPoved->podrocjaStavka, sizeof seznami), 0);
}

TEST(UporabaOkvirja, NepravilenOkvirJeZavrnjen) {
  JzOkoljeOkvirja e;
  Brezglagolski(e);
  EXPECT_EQ(e.Uporabi("(-STAn:"), 0);
  // A single character after a well-formed frame is enough to refuse it, and the scorer isn't
  // called.
  EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n") + "x"), 0);
  EXPECT_TRUE(e.o5->klici.empty());
}

}  // namespace

namespace {

// Random clause texts, states and lists: the call never reads or writes
// outside its texts (the sanitizer build), answers 0, 1 or 2, leaves the
// shared text as it was and records at most what it reports.
TEST(UporabaOkvirja, NakljucnaStanja) {
  // Well-formed nodes are mixed with broken ones, such as a lone bracket or an unclosed PRZ, so
  // the joined texts are often unbalanced.
  static const char *const kKosi[] = {
      "(-OSB:(-SFR:(-DSF:(-JED:(-NOZnemt:[0])))))",
      "(0PVD:(-GGL:[1]))",
      "(-PR4:(-SFR:[2]))",
      "(-PR3:(-SFR:(-DSF:(-JED:(-OSZoemt:[3])))))",
      "(-NPD:(-GND:[2]))",
      "(-PVD:(-GNDn:{3c;1}[2]))",
      "(-PDO?:[4])",
      "(-PDOk:(-PRF:(-PRSa:{5d;1}[2]<7>)))",
      "(-CLE:{1;2}[0])",
      "(!PR4:(-SFR:[1]))",
      "(-LOCy:[1])",
      "(-PVD:(-GPT:{2b;1}[2]))",
      "(-PPD:(-PRS:{9;1}[3]))",
      "(-PDOy:(-PRF:(-PRSo:{4;1}[2])))",
      "(-VPRpt:[2])",
      "(-GOV:(-ODVp:(@0)))",
      "(-PR2:(-SFR:[2]))",
      "(*PVD:(-GSE:[3]))",
      "(-PRZ",
      "))",
      "(",
      ",",
      "(+PDOn:(+PZV:(-PRE:{6;1}[1]),(-SFR:[2])))",
      "(-VEZoda:[1])",
      "(-PDL:(-SFR:[2]))",
      "(-PR4:(-#1))",
  };
  // A fixed seed lets a build repeat its states. The low 8 bits are dropped because in such a
  // generator they repeat after short periods. Adding or removing a call of R shifts the states
  // that follow.
  uint32_t x = 12345;
  auto R = [&](uint32_t n) {
    x = x * 1103515245u + 12345u;
    return (x >> 8) % n;
  };
  for (int32_t krog = 0; krog < 3000; ++krog) {
    JzOkoljeOkvirja e;
    std::string t;
    const uint32_t kosov = R(7);
    for (uint32_t i = 0; i < kosov; ++i) t += (i ? "," : "") + std::string(kKosi[R(std::size(kKosi))]);
    e.Besedilo(t);
    T_STANJE_ANALIZE &s = *e.stanje;
    s.vrstaOsebka = static_cast<uint8_t>(R(4));
    s.zastavice = R(2) ? 0 : (1u << R(24));
    // The leading zero in these literals makes "no letter" one of the choices; the bound passed to
    // R has to count it, here 7.
    s.crkaStavka = static_cast<uint8_t>("\0rlxkdg"[R(7)]);
    s.crkaPovedka = static_cast<uint8_t>(R(3) ? 0 : 'a');
    s.sklon1 = s.sklon2 = static_cast<uint8_t>(R(3) ? 0 : "nrp"[R(3)]);
    s.cleni[CLEN_GSE] = static_cast<uint8_t>(R(3) ? 0 : R(16));
    s.cleni[CLEN_POVEZAVA] = static_cast<uint8_t>(R(4) ? 0 : R(7));
    s.crke[0] = "\0mzs"[R(4)];
    s.crke[3] = "\0pdtv"[R(5)];
    s.opombaOsebka = static_cast<uint8_t>("\0xybk"[R(5)]);
    // About half the scores start within 100 of INT64_MIN, so a lowering hits the bound.
    s.ocena = R(2) ? INT64_MIN + R(100) : static_cast<int64_t>(R(1000));
    for (int32_t k = 0; k < 3; ++k) {
      if (R(2)) continue;
      std::vector<T_ARGUMENT> argumenti;
      const uint32_t n = R(5);
      static const int32_t kVrste[] = {1, 3, 4, 5, 8, 10, 11, 14, 18, 19, 21, 22, 24, 28, 31, 38, 40};
      for (uint32_t i = 0; i < n; ++i)
        argumenti.push_back({kVrste[R(std::size(kVrste))], static_cast<int32_t>(R(6)),
                             R(2) ? 0u : (1u << R(24)), R(3) ? 0u : 0x3cu});
      e.Seznam(k, R(2) ? 0 : (1u << R(28)), argumenti, k + 1);
    }
    const std::string okvir = JzOkoljeOkvirja::Okvir(std::string(1, "nvlrgdaj"[R(8)]) + "sgo-" +
                                                     std::string(1, "vpkgz-"[R(6)]) + "ejs-" + "T-t"[R(3)]);
    const std::string pred(s.besedilo, s.dolzinaBesedila);
    const int32_t izid = e.Uporabi(okvir, static_cast<int32_t>(R(2)));
    ASSERT_TRUE(izid >= 0 && izid <= 2) << t;
    EXPECT_EQ(std::string(s.besedilo, s.dolzinaBesedila), pred);
    if (izid > 0) {
      EXPECT_GE(e.o.a.steviloOkvirjev, 1) << t;
    }
    // A length below the bound leaves room for the terminator within the entry.
    for (int32_t i = 0; i < e.o.a.steviloOkvirjev; ++i)
      EXPECT_LT(std::strlen(e.o.a.okvirji[i].besedilo), VELIKOST_BESEDILA_STAVKA);
  }
}

// A text just below the bound: every insert that would pass it refuses.
TEST(UporabaOkvirja, PolnoBesediloZavrne) {
  JzOkoljeOkvirja e;
  // The loop adds pieces of 12 characters until 9 to 20 are left below the last place, which keeps
  // the clause itself within bounds.
  std::string t = "(0PVD:(-GGL:[1]))";
  while (t.size() + 20 < VELIKOST_BESEDILA_STAVKA - 1) t += ",(-LOCk:[1])";
  e.Besedilo(t);
  e.Seznam(0, 0, {{1, 1}});
  EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n")), 0);  // the subject does not fit
  EXPECT_TRUE(e.o5->klici.empty());
}

}  // namespace
