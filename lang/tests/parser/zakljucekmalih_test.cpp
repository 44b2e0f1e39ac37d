// Closing a phrase on the small units: the number construction that "PCP"
// opens and "SCP" completes, the word text of a number word, particles
// that only set flags or are never taken, and the predicative phrase.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

class MaleEnote : public ::testing::Test {
 protected:
  void SetUp() override { SlovenskoJedro(o); }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &koda, const std::string &crke, const std::string &vrste, int32_t w) {
    return DodajEnoto(J(), OpisEnote(koda, crke, vrste), w, {IndeksBranja(J(), w, 0)});
  }
  JzOkoljeEnot o;
};

TEST_F(MaleEnote, NumberConstructionOpensAndCloses) {
  o.Poved("pet|Kag let|Somdr");
  const int32_t p = Enota("PCP", "", "o", 0), s = Enota("SCP", "--r--o", "", 1);
  auto r = Zveza(J(), {p});
  ASSERT_EQ(r.sprejetih, 1);
  const std::string odprto = "(-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-PRVo:" + ListEnote(J(), p, -1, 1) + ")))";
  EXPECT_EQ(Besedilo(*r.stanje), odprto);
  EXPECT_EQ(r.stanje->zastavice, 0x20);
  // The construction owes three brackets that its state does not count:
  // the closing unit writes them.
  EXPECT_EQ(r.stanje->odprtihOklepajev, 0);
  r = Zveza(J(), {p, s});
  ASSERT_EQ(r.sprejetih, 2);
  EXPECT_EQ(Besedilo(*r.stanje), odprto + ",(-JED:(-SAMo:" + ListEnote(J(), s, -1, 1) + ")))))");
  EXPECT_EQ(r.stanje->raven, 1);
  EXPECT_EQ(r.stanje->zastavice, 0);
  // "SCP" alone is not taken.
  EXPECT_EQ(Zveza(J(), {s}).sprejetih, 0);
}

TEST_F(MaleEnote, NumberWordText) {
  struct Primer {
    const char *beseda;
    std::string zapis;
  } primeri[] = {
      {"&frac12;", "1/2"},
      {"&frac;", "&frac;"},        // too short for a fraction: copied as it is
      {"&frac1x;", "&frac1x;"},    // not two digits
      {"&frac123;", "&frac123;"},  // three
      {"a(b)#2", "a&lpar;b&rpar;&num;2"},
  };
  for (const Primer &q : primeri) {
    o.Poved(std::string(q.beseda) + "|+Kag");
    const int32_t u = Enota("PCP", "", "-g", 0);
    auto r = Zveza(J(), {u});
    ASSERT_EQ(r.sprejetih, 1) << q.beseda;
    EXPECT_EQ(Besedilo(*r.stanje),
              "(-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga:{" + q.zapis + "}" + ListEnote(J(), u, -1, 0) + ")))")
        << q.beseda;
  }
}

TEST_F(MaleEnote, ParticlesOfKindsBAndN) {
  o.Poved("pa|L");
  auto b = Zveza(J(), {Enota("CLE", "", "b", 0)});
  ASSERT_EQ(b.sprejetih, 1);
  EXPECT_EQ(b.stanje->dolzinaBesedila, 0u);
  EXPECT_EQ(b.stanje->zastavice, 0x41);
  EXPECT_EQ(b.stanje->zastavice4, 0x0001);
  EXPECT_EQ(b.stanje->zastavice2, 0x01);
  EXPECT_EQ(b.stanje->ocena, 0);
  EXPECT_EQ(Zveza(J(), {Enota("CLE", "", "n", 0)}).sprejetih, 0);
  // Another kind writes its node.
  auto d = Zveza(J(), {Enota("CLE", "", "d", 0)});
  ASSERT_EQ(d.sprejetih, 1);
  EXPECT_EQ(Besedilo(*d.stanje).substr(0, 6), "(-CLE:");
}

TEST_F(MaleEnote, PredicativeBeforeAnExample) {
  JzTestnaZbirka::T_PODATKIVZORCA p;
  p.c = 'y';
  const uint32_t pomen = o.zbirka.DodajPodatkeVzorca(p);
  const std::string s = "/" + std::to_string(pomen);
  int64_t ocena[2] = {};
  for (int k = 0; k < 2; ++k) {
    o.Poved("kot|Vd" + s + " tak|Ppnmei" + s +
            (k ? " na|Dm primer|Somei x|Sozei" : " x|Sozei y|Sozei z|Sozei"));
    const int32_t u =
        DodajEnoto(J(), OpisEnote("PRD", "", "ya"), 0, {IndeksBranja(J(), 0, 0), IndeksBranja(J(), 1, 0)});
    auto r = Zveza(J(), {u});
    ASSERT_EQ(r.sprejetih, 1) << k;
    EXPECT_EQ(Besedilo(*r.stanje).substr(0, 18), "(-PRP;(-PZV:(-PRE:");
    EXPECT_EQ(r.stanje->vrsta, 34);
    EXPECT_EQ(r.stanje->odprtihOklepajev, 2);
    ocena[k] = r.stanje->ocena;
  }
  EXPECT_EQ(ocena[1] - ocena[0], -100000000);
  // Without a sense of its kind the unit is not taken.
  o.Poved("kot|Vd tak|Ppnmei");
  EXPECT_EQ(Zveza(J(), {DodajEnoto(J(), OpisEnote("PRD", "", "ya"), 0,
                                   {IndeksBranja(J(), 0, 0), IndeksBranja(J(), 1, 0)})})
                .sprejetih,
            0);
}

}  // namespace
