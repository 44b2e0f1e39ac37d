// The main verb's list against the frame: the reflexive particles, the
// passive reading and the frame-flag tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lang/parser/uporabaokvirja.h"
#include "lang/tests/support/okvirpomoc.h"

namespace {

struct Seznami {
  Seznami() { e.stanje->vrstaOsebka = 1; }
  // The steps up to the list admission.
  bool Sprejmi(const std::string &crke, uint8_t gse = 0) {
    okvir = JzOkoljeOkvirja::Okvir(crke);
    u = std::make_unique<JzUporabaOkvirja>(e.o.a, e.stanje.get(), okvir.c_str(), 0);
    if (!(u->Pripravi() && u->Sprejmi() && u->PripraviBesedilo() && u->PostaviNaSklad())) return false;
    if (gse) e.stanje->cleni[CLEN_GSE] = gse;
    return u->SprejmiSeznam();
  }
  JzOkoljeOkvirja e;
  std::string okvir;
  std::unique_ptr<JzUporabaOkvirja> u;
};

TEST(UporabaOkvirjaSeznami, TrpnikPremakneTozilnik) {
  Seznami t;
  t.e.Besedilo("(0PVD:(-GGL:[0]))");
  t.e.Seznam(0, 0, {{1, 1}, {5, 2, 0x2, 0x77, 0x99}, {21, 4}});
  ASSERT_TRUE(t.Sprejmi("n------t"));
  EXPECT_EQ(t.u->nacinGlagola, 1);
  const T_PoDaTkIpReDlOgE &p = *t.e.stanje->podrocja[0];
  EXPECT_EQ(&p, t.u->zacasni.Vrni());
  ASSERT_EQ(p.stevilo, 2);
  EXPECT_EQ(p.drugiBajti[0], 1);
  EXPECT_EQ(p.prviBajti[0], 2);
  EXPECT_EQ(p.drugeVrednosti[0], 0x77);
  EXPECT_EQ(p.tretjeVrednosti[0], 0x99);
  EXPECT_EQ(p.prveVrednosti[0], 0x2);
  EXPECT_EQ(p.drugiBajti[1], 19);  // a kind 21 that moves becomes 19
  EXPECT_EQ(t.u->stevkaOsebka, '1');
  // The shared list is the caller's as it was.
  EXPECT_EQ(t.e.o.a.delovnaPoved->podrocjaStavka[0].stevilo, 3);
  // An accusative already bound elsewhere cannot move.
  Seznami z;
  z.e.Seznam(0, 0, {{1, 1}, {5, 2, 0x4}});
  EXPECT_FALSE(z.Sprejmi("n------t"));
}

TEST(UporabaOkvirjaSeznami, PovratniClenek) {
  struct Primer {
    uint32_t zastavice;
    uint8_t gse, oblika;
    bool sprejet;
    uint8_t gsePotem;
  } primeri[] = {
      {0, GSE_E, 0, false, 0},        // no form letter: refused
      {0x8, GSE_E, 0, true, GSE_E},   // the verb takes it
      {0x8, 0, 0, false, 0},          // the verb needs it
      {0, GSE_E, 'p', true, GSE_E2},  // it goes to the second verb
      {0, GSE_E | GSE_E2, 'p', false, 0},
      {0x10, GSE_I, 0, true, GSE_I},
      {0, GSE_I, 0, false, 0},
  };
  for (const auto &p : primeri) {
    Seznami t;
    t.e.Seznam(0, p.zastavice, {{1, 1}});
    t.e.stanje->sklon1 = t.e.stanje->sklon2 = p.oblika;
    EXPECT_EQ(t.Sprejmi("n", p.gse), p.sprejet) << p.zastavice << ' ' << int(p.gse);
    if (p.sprejet) {
      EXPECT_EQ(t.e.stanje->cleni[CLEN_GSE], p.gsePotem);
    }
  }
}

TEST(UporabaOkvirjaSeznami, BrezosebniPovratni) {
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 0;
  e.stanje->zastavice = STAVEK_BREZ_OSEBKA;
  e.stanje->cleni[CLEN_GSE] = GSE_E;
  e.Besedilo("(0PVD:(-GGL:[0]))");
  e.Seznam(0, 0, {{5, 2, 0x1}});
  ASSERT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n")), 2);
  const std::string t = e.Zapisano();
  EXPECT_EQ(t[21], ';') << t;
  EXPECT_EQ(e.o5->klici[0].ocena, -900000 - 20);
  // With a genitive argument the clause has a subject and is refused.
  JzOkoljeOkvirja g;
  g.stanje->vrstaOsebka = 0;
  g.stanje->zastavice = STAVEK_BREZ_OSEBKA;
  g.stanje->cleni[CLEN_GSE] = GSE_E;
  g.Besedilo("(0PVD:(-GGL:[0]))");
  g.Seznam(0, 0, {{3, 2, 0x1}});
  EXPECT_EQ(g.Uporabi(JzOkoljeOkvirja::Okvir("n")), 0);
}

TEST(UporabaOkvirjaSeznami, CrkeOkvirjaProtiSeznamu) {
  struct Primer {
    const char *crke;
    uint32_t zastavice;
    bool sprejet;
  } primeri[] = {
      {"n---v", 0x40000, false},   {"n---k", 0x40000, true},    {"n---k", 0x80000, false},
      {"n----e", 0x100000, false}, {"n----s", 0x100000, true},  {"n----s", 0x800000, false},
      {"n----j", 0x200, false},    {"n-----c", 0x400, true},    {"n-----s", 0x400, false},
      {"n-----s", 0x800, true},    {"n-----c", 0x800, false},   {"v", 0x200000, false},
      {"n", 0x200000, true},       {"n", 0x4000000, false},     {"n---p", 0x8000000, true},
      {"n---k", 0x8000000, false}, {"n---g", 0x1000000, false}, {"n---k", 0x10000000, false},
      {"n---g", 0x10000000, true}, {"n", 0x2000, true},         {"n-------n", 0x4, false},
      {"n-------t", 0x4, true},
  };
  for (const auto &p : primeri) {
    Seznami t;
    t.e.Seznam(0, p.zastavice, {{1, 1}});
    EXPECT_EQ(t.Sprejmi(p.crke), p.sprejet) << p.crke << ' ' << std::hex << p.zastavice;
  }
  // A list without a subject argument needs neutral agreement.
  for (char oseba : {'t', 'p'}) {
    Seznami t;
    t.e.Seznam(0, 0, {{5, 2}});
    t.e.stanje->crke[3] = oseba;
    EXPECT_EQ(t.Sprejmi("n"), oseba == 't') << oseba;
  }
}

}  // namespace
