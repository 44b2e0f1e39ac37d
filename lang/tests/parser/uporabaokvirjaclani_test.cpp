// Members bound by lemma: the lexical test of a noun phrase against an
// argument, and the lexical, particle and non-finite predicate bindings.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "lang/parser/uporabaokvirja.h"
#include "lang/tests/support/okvirpomoc.h"

namespace {

const std::string kOkvir = JzOkoljeOkvirja::Okvir("n");

TEST(UporabaOkvirjaClani, PrimerjajSklicZElementom) {
  const std::string samostalnik = "(-PR4:(-SFR:(-DSF:(-JED:(-SAMe:{1a;2}[3]<5>)))))";
  const std::string clen = "(-PR4:(-SFR:(-DSF:(-CLNn:[3]),(-JED:(-SAMe:{1a;2}[4])))))";
  struct Primer {
    std::string besedilo;
    T_ARGUMENT argument;
    int32_t izid;
  } primeri[] = {
      {samostalnik, {5, 2, 0, 0x1a}, 1},
      {samostalnik, {5, 2, 0, 0x1a, 5}, 1},
      {samostalnik, {5, 2, 0, 0x1a, 6}, 0},  // another tag
      {samostalnik, {5, 2, 0, 0x1b}, 2},     // another lemma
      {samostalnik, {5, 2, 0x40, 0x1a}, 0},  // no singular
      {samostalnik, {5, 2, 0x80, 0x1a}, 1},
      {"(-PR4:(-SFR:(-DSF:(-JED:(-SAMe:{1a;2}[3]))),(-PDO:[4]))", {5, 2, 0, 0x1a}, 0},  // not closed there
      {"(-PR4:(-SFR:(-DSF:(-VPRpt:{1a;2}[0]))))", {5, 2, 0, 0x1a}, 2},
      {"(-PR4:(-SF", {5, 2, 0, 0x1a}, 2},
      {"(-PR4", {5, 2, 0, 0x1a}, 2},
      {clen, {5, 2, 0x400, 0x1a}, 1},
      {clen, {5, 2, 0x1000, 0x1a}, 2},  // the article letter needs 0x400 or 0x800
      {clen, {5, 2, 0x400, 0x1b}, 2},
  };
  JzOkoljeOkvirja e;
  for (const auto &p : primeri) {
    e.Seznam(0, 0, {p.argument});
    // The text alone in its buffer: a read past it shows in the sanitizer.
    std::unique_ptr<char[]> t(new char[p.besedilo.size() + 1]);
    std::memcpy(t.get(), p.besedilo.c_str(), p.besedilo.size() + 1);
    EXPECT_EQ(e.o.a.PrimerjajSklicZElementom(t.get(), e.stanje->podrocja[0], 0), p.izid) << p.besedilo;
  }
  EXPECT_EQ(e.o.a.PrimerjajSklicZElementom(samostalnik.c_str(), e.stanje->podrocja[0], 1), 2);
  // A pronoun head needs one of the person lemmas.
  e.o.a.lemeOseb[OSEBA_ON] = 0x44;
  const char *zaimek = "(-OSB:(-SFR:(-DSF:(-JED:(-OSZoemt:[0])))))";
  e.Seznam(0, 0, {{1, 1, 0, 0x44}});
  EXPECT_EQ(e.o.a.PrimerjajSklicZElementom(zaimek, e.stanje->podrocja[0], 0), 1);
  e.Seznam(0, 0, {{1, 1, 0, 0x45}});
  EXPECT_EQ(e.o.a.PrimerjajSklicZElementom(zaimek, e.stanje->podrocja[0], 0), 2);
}

TEST(UporabaOkvirjaClani, LeksikalniArgument) {
  const std::string osebek = "(-OSB:(-SFR:(-DSF:(-JED:(-SAMe:{1a;2}[0])))))";
  struct Primer {
    uint32_t lema;
    int32_t izid;
  } primeri[] = {{0x1a, 2}, {0x1b, 0}};
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(osebek + ",(0PVD:(-GGL:[1]))");
    e.Seznam(0, 0, {{1, 0, 0, p.lema}});
    ASSERT_EQ(e.Uporabi(kOkvir), p.izid) << p.lema;
    if (p.izid) {
      EXPECT_EQ(e.Zapisano().substr(22, 6), "(*OSB:");
      EXPECT_EQ(e.o5->klici[0].ocena, 61000);
    }
  }
  // A lexical argument never takes a clause or an empty member.
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 1;
  e.Besedilo("(-PR4:(-ZBR:[0])),(0PVD:(-GGL:[1]))");
  e.Seznam(0, 0, {{5, 2, 0x1, 0x1a}});
  EXPECT_EQ(e.Uporabi(kOkvir), 0);
}

TEST(UporabaOkvirjaClani, ClenekGlagola) {
  struct Primer {
    std::vector<T_ARGUMENT> seznam;
    int32_t izid;
  } primeri[] = {
      {{{1, 1}, {10, 0, 0, 0x2b}}, 2},
      {{{1, 1}, {12, 0, 0, 0x2b}}, 2},
      {{{1, 1}, {10, 0, 0, 0x2c}}, 0},
      {{{1, 1}}, 0},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(-PVD:(-GPT:{2b;1}[2]))");
    e.Seznam(0, 0, p.seznam);
    EXPECT_EQ(e.Uporabi(kOkvir), p.izid);
  }
}

TEST(UporabaOkvirjaClani, NedolocniPovedek) {
  // Without a lemma the infinitive is the next level's predicate; with its
  // lemma it is bound in place.
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 1;
  e.Besedilo("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(-PVD:(-GNDn:{3c;1}[2]))");
  e.Seznam(0, 0, {{1, 1}, {14, 4}});
  ASSERT_EQ(e.Uporabi(kOkvir), 2);
  EXPECT_EQ(e.Zapisano(),
            kOkvir + "(1OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(4DST-tv--:(0PVD:(-GNDn:{3c;1}[2]))))");

  JzOkoljeOkvirja l;
  l.stanje->vrstaOsebka = 1;
  l.Besedilo("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(-PVD:(-GNDn:{3c;1}[2]))");
  l.Seznam(0, 0, {{1, 1}, {14, 4, 0, 0x3c}});
  ASSERT_EQ(l.Uporabi(kOkvir), 2);
  EXPECT_EQ(l.Zapisano(), kOkvir + "(1OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(*PVD:(-GNDn:{3c;1}[2])))");

  JzOkoljeOkvirja z;
  z.stanje->vrstaOsebka = 1;
  z.Besedilo("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(-PVD:(-GNDa:{3c;1}[2]))");
  z.Seznam(0, 0, {{1, 1}, {14, 4}});  // an 'a' infinitive needs kind 15
  EXPECT_EQ(z.Uporabi(kOkvir), 0);
  EXPECT_EQ(z.o.a.zastavicaOkvirja, 1);
}

TEST(UporabaOkvirjaClani, PrislovZLemo) {
  struct Primer {
    std::vector<T_ARGUMENT> seznam;
    int32_t izid;
    const char *clen;
  } primeri[] = {
      {{{1, 1}, {18, 0, 0, 0x5d}}, 2, "(*PDOa:"},
      {{{1, 1}, {18, 0, 0, 0x5d, 7}}, 2, "(*PDOa:"},
      {{{1, 1}, {18, 4, 0, 0x5d, 8}}, 0, nullptr},  // another tag: bound by letter
      {{{1, 1}, {18, 4}}, 2, "(4PDOa:"},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(-PDOa:(-PRF:(-PRSa:{5d;1}[2]<7>)))");
    e.Seznam(0, 0, p.seznam);
    ASSERT_EQ(e.Uporabi(kOkvir), p.izid) << p.seznam[1].oznaka;
    if (p.clen) {
      EXPECT_NE(e.Zapisano().find(p.clen), std::string::npos) << e.Zapisano();
    }
  }
}

}  // namespace

namespace {

TEST(UporabaOkvirjaClani, DelezjeZLemo) {
  const char *kPod = "(-POD:(-PFR:(-DPF:(-PRVo:{4a;1}[2]<9>))))";
  struct Primer {
    T_ARGUMENT argument;
    int32_t izid;
  } primeri[] = {
      {{19, 6, 0, 0x4a}, 2},
      {{19, 6, 0, 0x4a, 9}, 2},
      {{19, 6, 0, 0x4a, 8}, 0},
      {{19, 6, 0, 0x4b}, 0},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(std::string("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),") + kPod);
    e.Seznam(0, 0, {{1, 1}, p.argument});
    ASSERT_EQ(e.Uporabi(kOkvir), p.izid) << p.argument.lema << ' ' << p.argument.oznaka;
    if (p.izid) {
      EXPECT_NE(e.Zapisano().find("(*POD:"), std::string::npos);
    }
  }
}

}  // namespace

namespace {

TEST(UporabaOkvirjaClani, PrislovSClenkomInPredlogom) {
  // The particle before a bound adverb moves out in front of it.
  {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(-PDOa:(-PRF:(-CLE:{8;1}[2]),(-PRSa:{5d;1}[3])))");
    e.Seznam(0, 0, {{1, 1}, {18, 0, 0, 0x5d}});
    ASSERT_EQ(e.Uporabi(kOkvir), 2);
    EXPECT_EQ(
        e.Zapisano(),
        kOkvir + "(1OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(-CLE:{8;1}[2]),(*PDOa:(-PRF:(-PRSa:{5d;1}[3]))))");
  }
  // A prepositional phrase on a kind-13 argument with its preposition.
  const char *kPredlog = "(-PDOp:(-PZV:(-PRE:{6e;1}[2]),(-SFR:[3])))";
  struct Primer {
    std::vector<T_ARGUMENT> seznam;
    int32_t izid;
    const char *izhod;
  } primeri[] = {
      {{{1, 1}, {13, 5, 0, 0x6e}}, 2, "(+PDOp:(+PZV:(*PRE:{6e;1}[2]),(5SFR:[3])))"},
      {{{1, 1}, {13, 5, 0, 0x6f}, {11, 4}}, 2, "(4PDOp:(-PZV:(-PRE:{6e;1}[2]),(-SFR:[3])))"},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(std::string("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),") + kPredlog);
    e.Seznam(0, 0, p.seznam);
    if (p.seznam.size() == 3) e.stanje->podrocja[0]->prveVrednosti[1] = 0x1;
    ASSERT_EQ(e.Uporabi(kOkvir), p.izid);
    EXPECT_NE(e.Zapisano().find(p.izhod), std::string::npos) << e.Zapisano();
  }
}

}  // namespace

namespace {

TEST(UporabaOkvirjaClani, PovedkovoDolocilo) {
  struct Primer {
    const char *clen, *izhod;
    int32_t izid;
  } primeri[] = {
      {"(-PDOy:(-PRF:(-PRSo:{4;1}[2])))", "(7POD:(-PFR:(-DPF:(-PRVo:{4;1}[2]))))", 2},
      {"(-PDOy:(-PRF:(-PRMo:{3;1}[2]),(-PRSo:{4;1}[3])))",
       "(7POD:(-PFR:(-DPF:(-PRF:(-PRMo:{3;1}[2])),(-PRVo:{4;1}[3]))))", 2},
      {"(-PDOy:(-CLE:{3;1}[2]))", nullptr, 0},  // a particle first
      {"(-PDOy:(-PRF:(-PRSo:{4;1}[2]),(-VEZza:[3]),(-PRSo:{5;1}[4])))",
       "(7POD:(-PFR:(-DPF:(-PRVo:{4;1}[2])),(-VEZza:[3]),(-DPF:(-PRVo:{5;1}[4]))))", 2},
      {"(-PDOy:(-PRF:(-PRSo:{4;1}[2]),(-VEZza:[3]),(-PRSo:{5;1}[4]),(-VEZza:[5]),(-PRSo:{6;1}[6])))",
       "(7POD:(-PFR:(-DPF:(-PRVo:{4;1}[2])),(-VEZza:[3]),(-DPF:(-PRVo:{5;1}[4])),(-VEZza:[5]),"
       "(-DPF:(-PRVo:{6;1}[6]))))",
       2},
      // Coordinated parts: a later "PRF" becomes "DPF" with its last word "PRV".
      {"(-PDOy:(-PRF:(-PRMo:{3;1}[2]),(-PRSo:{4;1}[3])),(-VEZin:[4]),(-PRF:(-PRMo:{5;1}[5]),(-PRSo:{6;1}[6]))"
       ")",
       "(7POD:(-PFR:(-DPF:(-PRF:(-PRMo:{3;1}[2])),(-PRVo:{4;1}[3])),(-VEZin:[4]),"
       "(-DPF:(-PRMo:{5;1}[5]),(-PRVo:{6;1}[6]))))",
       2},
      {"(-PDOy:(-PRF:(-PRSo:{4;1}[2])),(-VEZin:[3]),(-PRSo:{5;1}[4]))",
       "(7POD:(-PFR:(-DPF:(-PRVo:{4;1}[2])),(-VEZin:[3]),(-DPF:(-PRVo:{5;1}[4]))))", 2},
      // A later part's last word other than "PRS" or "PRM" keeps its code.
      {"(-PDOy:(-PRF:(-PRSo:{4;1}[2])),(-VEZin:[3]),(-PRF:(-VPRr:{5;1}[4])))",
       "(7POD:(-PFR:(-DPF:(-PRVo:{4;1}[2])),(-VEZin:[3]),(-DPF:(-VPRr:{5;1}[4]))))", 2},
      // A "LOC" node ends the part and stays beside it.
      {"(-PDOy:(-PRF:(-PRSo:{4;1}[2]),(-LOC:[3])))", "(7POD:(-PFR:(-DPF:(-PRVo:{4;1}[2])),(-LOC:[3])))", 2},
      // Nested words: the earlier words' enclosing node goes into the "PRF".
      {"(-PDOy:(-PRF:(-DOL:(-PRMo:{3;1}[2]),(-PRMo:{3;2}[3])),(-PRSo:{4;1}[4])))",
       "(7POD:(-PFR:(-DPF:(-PRF:(-DOL:(-PRMo:{3;1}[2]),(-PRMo:{3;2}[3]))),(-PRVo:{4;1}[4]))))", 2},
      {"(-PDOy:(-PRF:(-PRMo:{3;1}[2]),(-DOL:(-PRSo:{4;1}[3]))))",
       "(7POD:(-PFR:(-DPF:(-PRF:(-PRMo:{3;1}[2])),(-DOL:(-PRVo:{4;1}[3])))))", 2},
      {"(-PDOy:(-PRF:(-PRMo:{3;1}[2]),(-PRSo:(-CLE:{3;2}[3]),[4])))", nullptr, 0},  // a word inside a word
      // A later part without a word ends the rebuild; a first one leaves N as it is.
      {"(-PDOy:(-PRF:(-PRSo:{4;1}[2])),(-VEZin:[3]),(-SFR:[4]),(-VEZin:[5]),(-PRSo:{6;1}[6]))",
       "(7POD:(-PFR:(-DPF:(-PRVo:{4;1}[2])),(-VEZin:[3]),(-SFR:[4]),(-VEZin:[5]),(-PRSo:{6;1}[6])))", 2},
      {"(-PDOy:(-PRF:(-SFR:[2])))", "(7PDOy:(-PRF:(-SFR:[2])))", 2},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(std::string("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),") + p.clen);
    e.Seznam(0, 0, {{1, 1}, {11, 7, 0x200000}});
    ASSERT_EQ(e.Uporabi(kOkvir), p.izid) << p.clen;
    if (p.izhod) {
      EXPECT_EQ(e.Zapisano(), kOkvir + "(1OSB:(-SFR:[0])),(0PVD:(-GGL:[1]))," + p.izhod + ")");
    }
  }
  // Without the predicative flag the argument refuses it.
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 1;
  e.Besedilo("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(-PDOy:(-PRF:(-PRSo:{4;1}[2])))");
  e.Seznam(0, 0, {{1, 1}, {11, 7}});
  EXPECT_EQ(e.Uporabi(kOkvir), 0);
}

}  // namespace

namespace {

TEST(UporabaOkvirjaClani, PriredjenaPredloga) {
  struct Primer {
    const char *drugi, *izhod;
  } primeri[] = {
      {"(-SFR:(-DSF:[6]))", "(+PDOp:(+PZV:(*PRE:{6e;1}[2]),(5SFR:(-DSF:[3]),(-VEZin:[4]),(-DSF:[6]))))"},
      {"(-#1)", "(+PDOp:(+PZV:(*PRE:{6e;1}[2]),(5SFR:(-DSF:[3]),(-VEZin:[4]),(-DSF:(n#1)))))"},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(
        std::string("(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(-PDOp:(-PZV:(-PRE:{6e;1}[2]),(-SFR:(-DSF:[3]))),"
                    "(-VEZin:[4]),(-PZV:(-PRE:{6e;1}[5]),") +
        p.drugi + "))");
    e.Seznam(0, 0, {{1, 1}, {13, 5, 0, 0x6e}});
    ASSERT_EQ(e.Uporabi(kOkvir), 2) << p.drugi;
    EXPECT_EQ(e.Zapisano(), kOkvir + "(1OSB:(-SFR:[0])),(0PVD:(-GGL:[1]))," + p.izhod + ")");
  }
  // Another preposition after the conjunction: not merged, not taken.
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 1;
  e.Besedilo(
      "(-OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(-PDOp:(-PZV:(-PRE:{6e;1}[2]),(-SFR:(-DSF:[3]))),"
      "(-VEZin:[4]),(-PZV:(-PRE:{6f;1}[5]),(-SFR:(-DSF:[6]))))");
  e.Seznam(0, 0, {{1, 1}, {13, 5, 0, 0x6e}});
  EXPECT_EQ(e.Uporabi(kOkvir), 0);
}

}  // namespace
