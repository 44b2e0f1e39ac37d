// Closing a phrase on adjective units: the adjective group, its
// continuation, the participle node, coordinated parts and their depth, and
// the "DPS" unit that completes a node already written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

class Pridevnik : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    o.Poved("lepa|Ppnzei velika|Ppnzei Lepa|Ppnzei mama|Sozei");
  }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &koda, const std::string &vrste, int32_t w,
                const std::string &crke = "zei") {
    return DodajEnoto(J(), OpisEnote(koda, crke, vrste), w, {IndeksBranja(J(), w, 0)});
  }
  std::string List(int32_t u, int32_t nacin = 2) { return ListEnote(J(), u, -1, nacin); }
  JzOkoljeEnot o;
};

TEST_F(Pridevnik, TheGroupOpensAndContinues) {
  const int32_t a = Enota("PRS", "s-a", 0), b = Enota("PRS", "s-a", 1);
  auto r = Zveza(J(), {a});
  ASSERT_EQ(r.sprejetih, 1);
  const std::string prvi = "(-PRF:(-PRSs:" + List(a) + ")";
  EXPECT_EQ(Besedilo(*r.stanje), prvi);
  EXPECT_EQ(r.stanje->odprtihOklepajev, 1) << "the group stays open";
  EXPECT_TRUE(r.stanje->zastavice3 & 0x04);
  EXPECT_EQ(std::string(r.stanje->znacilke1, 3), "zei");
  r = Zveza(J(), {a, b});
  ASSERT_EQ(r.sprejetih, 2);
  EXPECT_EQ(Besedilo(*r.stanje), prvi + ",(-PRSs:" + List(b) + ")");
  EXPECT_EQ(r.stanje->odprtihOklepajev, 1);
  // Letters that do not agree are refused.
  EXPECT_EQ(Zveza(J(), {a, Enota("PRS", "s-a", 1, "mei")}).sprejetih, 1);
}

// A noun may follow the adjectives in front of it; a conjunction between
// two adjectives keeps it out until the next adjective, and a reading that
// closes the phrase keeps it out for good.
TEST_F(Pridevnik, NounFollowsTheGroup) {
  o.Poved("lepa|Ppnzei in|Vp velika|Ppnzei mama|Sozei tako|Rgp---n");
  const int32_t a = Enota("PRS", "s-a", 0), b = Enota("PRS", "s-a", 2), zapre = Enota("PRS", "s-c", 4);
  const int32_t v = Enota("VEZ", "--i-a", 1), n = Enota("JED", "a", 3, "zei--o");
  struct Primer {
    std::vector<int32_t> pot;
    int32_t sprejetih;
  } primeri[] = {
      {{a, n}, 2}, {{a, b, n}, 3}, {{a, v, n}, 2}, {{a, v, b, n}, 4}, {{zapre, n}, 1},
  };
  for (const Primer &p : primeri) {
    auto r = Zveza(J(), p.pot);
    EXPECT_EQ(r.sprejetih, p.sprejetih) << p.pot.size() << " units";
    if (r.sprejetih == static_cast<int32_t>(p.pot.size())) {
      const std::string t = Besedilo(*r.stanje);
      EXPECT_EQ(t.rfind("(-SFR:(-DSF:(-PRF:(-PRSs:", 0), 0u) << t;
      EXPECT_EQ(t.substr(t.size() - 2), "))") << t;
    }
  }
}

TEST_F(Pridevnik, ParticipleNode) {
  const int32_t u = Enota("PRS", "v-a", 0), drag = Enota("PRS", "v-a----a", 0);
  auto r = Zveza(J(), {u});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(-PRF:(-VPRro:" + List(u) + ")");
  EXPECT_EQ(r.stanje->znakZaprtja, '*');
  EXPECT_EQ(r.stanje->razred, 1);
  auto d = Zveza(J(), {drag});
  ASSERT_EQ(d.sprejetih, 1);
  EXPECT_EQ(d.stanje->ocena - r.stanje->ocena, -1000000);
}

TEST_F(Pridevnik, LetterLNeverTakesAWordBeginningWithL) {
  EXPECT_EQ(Zveza(J(), {Enota("PRS", "s-l", 0)}).sprejetih, 0);  // "lepa"
  EXPECT_EQ(Zveza(J(), {Enota("PRS", "s-l", 2)}).sprejetih, 0);  // "Lepa"
  EXPECT_EQ(Zveza(J(), {Enota("PRS", "s-l", 1)}).sprejetih, 1);  // "velika"
}

TEST_F(Pridevnik, CoordinatedPartsStopAtTheLanguagesDepth) {
  // Feature 3 of a new part is "r": the unit leaves its case open.
  const int32_t u = Enota("PRS", "s-a", 1, "ze-");
  for (int32_t raven : {0, 9, 10}) {
    auto s = NovoStanjeZveze();
    s->zastavice = 0x01;
    s->zastavice4 = 0x0010 | 0x0004;  // a noun written: the adjective opens a new part
    s->izbiraZnacilk = static_cast<uint8_t>(raven);
    std::memcpy(s->znacilke1, "zei", 3);
    std::memcpy(s->besedilo, "(-X:", 4);
    s->dolzinaBesedila = 4;
    auto r = Zveza(J(), {u}, s.get());
    ASSERT_EQ(r.sprejetih, raven < 10 ? 1 : 0) << raven;
    if (raven == 10) continue;
    EXPECT_EQ(r.stanje->izbiraZnacilk, raven + 1);
    EXPECT_EQ(std::string(raven == 0 ? r.stanje->znacilke2 : r.stanje->zunanjeZnacilke, 3), "zei");
    EXPECT_EQ(Besedilo(*r.stanje), "(-X:,(-PFR:(-DPF:(-PRF:(-PRSs:" + List(u) + ")");
    EXPECT_EQ(r.stanje->odprtihOklepajev, 3);
    EXPECT_EQ(r.stanje->mestoVstavljanja, 5u);
  }
}

TEST_F(Pridevnik, CompletingUnitAfterANodeOfTheSameLetter) {
  const int32_t u = Enota("DPS", "x-m---o", 1);
  struct Primer {
    std::string besedilo;
    uint8_t b, c;
    std::string ostane;  // what follows the text kept, "" refused
  } primeri[] = {
      {"(-PRVo:[0])", 0x04, 0, ",(-PRF:(-PRMx:" + List(u) + ")))"},
      {"(-PRVx:[0])", 0x04, 0, ""},  // the fifth character differs
      {"(-PRVo:[0]x", 0x04, 0, ""},  // no ")" to take back
      {"(-PRSo:[0])", 0, 0x04, ",(-PRMx:" + List(u) + ")"},
      {"(-PRSo:[0])", 0x04, 0x04, ""},  // exactly one group flag
  };
  for (const Primer &p : primeri) {
    auto s = NovoStanjeZveze();
    s->zastavice2 = p.b;
    s->zastavice3 = p.c;
    std::memcpy(s->besedilo, p.besedilo.data(), p.besedilo.size());
    s->dolzinaBesedila = p.besedilo.size();
    auto r = Zveza(J(), {u}, s.get());
    ASSERT_EQ(r.sprejetih, p.ostane.empty() ? 0 : 1) << p.besedilo;
    if (p.ostane.empty()) continue;
    const std::string ohranjeno = p.c ? p.besedilo : p.besedilo.substr(0, p.besedilo.size() - 1);
    EXPECT_EQ(Besedilo(*r.stanje), ohranjeno + p.ostane);
    EXPECT_EQ(r.stanje->ocena - s->ocena, 10000000 + 0);
  }
}

TEST_F(Pridevnik, InsertionPointPastTheTextIsRefused) {
  // After a particle (flags A 0x41) the group's head goes in at the
  // insertion point; one that a damaged or stale state puts past the text
  // refuses the unit.
  const int32_t u = Enota("PRS", "s-a", 1);
  const std::string t = "(-CLEa:[0])";
  for (uint64_t mesto : {uint64_t{0}, uint64_t{11}, uint64_t{12}, uint64_t{4000}}) {
    auto s = NovoStanjeZveze();
    s->zastavice = 0x41;
    s->mestoVstavljanja = mesto;
    std::memcpy(s->besedilo, t.data(), t.size());
    s->dolzinaBesedila = t.size();
    auto r = Zveza(J(), {u}, s.get());
    ASSERT_EQ(r.sprejetih, mesto <= t.size() ? 1 : 0) << mesto;
    if (mesto == 0) {
      EXPECT_EQ(Besedilo(*r.stanje), "(-PRF:" + t + ",(-PRSs:" + List(u) + ")");
    }
  }
}

}  // namespace
