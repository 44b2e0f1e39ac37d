// Closing a phrase on the parts of date, time and numbering expressions:
// the day, month and year written as one node, the bounds of the day, the
// hour and the minute, the clock-time qualifier and the one-token date.
#include <gtest/gtest.h>

#include <string>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

class Izrazi : public ::testing::Test {
 protected:
  void SetUp() override { SlovenskoJedro(o); }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &koda, const std::string &vrste, int32_t w, int32_t elementov = 1) {
    std::vector<int32_t> b;
    for (int32_t e = 0; e < elementov; ++e) b.push_back(IndeksBranja(J(), w + e, 0));
    return DodajEnoto(J(), OpisEnote(koda, "", vrste), w, b);
  }
  // The leaf of unit u in mode 0 whose word numbers start at unit `prva`.
  std::string List(int32_t u, int32_t prva, int32_t dodatna = -1) {
    char t[4000];
    uint64_t n = 0;
    int64_t ocena = 0;
    if (J().ZapisiLeksem(u, t, &ocena, &n, sizeof t, 0, -1, prva, 0, dodatna, nullptr) != 0) return "FAIL";
    return std::string(t, n);
  }
  JzOkoljeEnot o;
};

TEST_F(Izrazi, DayMonthAndYearMakeOneNode) {
  o.Poved("3.|+Kag 5.|+Kag 2021|+Kag");
  const int32_t d = Enota("DXD", "-", 0), m = Enota("DXM", "b", 1), l = Enota("DXL", "g--a-", 2);
  auto r = Zveza(J(), {d, m, l});
  ASSERT_EQ(r.sprejetih, 3);
  EXPECT_EQ(Besedilo(*r.stanje), "(-PDOc:(-XLEa:{a,a03,ae,g-2021}" + List(l, d) + "))");
  EXPECT_EQ(r.stanje->raven, 1);
  EXPECT_EQ(r.stanje->ocena, 10000000);  // the day is known
  EXPECT_EQ(r.stanje->odprtihOklepajev, 0);
}

TEST_F(Izrazi, DayBounds) {
  struct Primer {
    const char *beseda;
    const char *kode;  // null: refused
  } primeri[] = {{"0.", nullptr},  {"1.", "01"},     {"7", "07"},       {"31.", "31"},
                 {"32.", nullptr}, {"33.", nullptr}, {"123.", nullptr}, {"3.a", nullptr}};
  for (const Primer &p : primeri) {
    o.Poved(std::string(p.beseda) + "|+Kag");
    auto r = Zveza(J(), {Enota("DXD", "-", 0)});
    if (!p.kode) {
      EXPECT_EQ(r.sprejetih, 0) << p.beseda;
      continue;
    }
    ASSERT_EQ(r.sprejetih, 1) << p.beseda;
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(r.stanje->kode), r.stanje->steviloKod), p.kode);
    EXPECT_EQ(r.stanje->znacilke1[14], 'a');
  }
}

TEST_F(Izrazi, ApostropheYearAndMonthKnown) {
  o.Poved("maj|+Somei 21|+Kag");
  const int32_t m = Enota("DXM", "ae", 0), l = Enota("DXL", "g--ac", 1);
  auto r = Zveza(J(), {m, l});
  ASSERT_EQ(r.sprejetih, 2);
  EXPECT_EQ(Besedilo(*r.stanje), "(-PDOc:(-XLEa:{a,---,be,g-'21}" + List(l, m) + "))");
  EXPECT_EQ(r.stanje->ocena, -10010000);
  // Without the month the short year is refused.
  o.Poved("3.|+Kag 21|+Kag");
  EXPECT_EQ(Zveza(J(), {Enota("DXD", "-", 0), Enota("DXL", "g--ac", 1)}).sprejetih, 1);
}

TEST_F(Izrazi, YearOffsetOutsideTheUnitIsRefused) {
  o.Poved("3.|+Kag 2021|+Kag");
  const int32_t d = Enota("DXD", "-", 0);
  EXPECT_EQ(Zveza(J(), {d, Enota("DXL", "g--a-", 1)}).sprejetih, 2);
  EXPECT_EQ(Zveza(J(), {d, Enota("DXL", "g--b-", 1)}).sprejetih, 1);
  EXPECT_EQ(Zveza(J(), {d, Enota("DXL", "g--z-", 1)}).sprejetih, 1);
}

TEST_F(Izrazi, OneTokenDates) {
  struct Primer {
    const char *beseda;
    const char *polja;  // null: refused
  } primeri[] = {
      {"2021-05-03", "a03,ae,a-2021"},
      {"2021-5-3", "a03,ae,a-2021"},
      {"2021/12/31", "a31,al,a-2021"},
      {"3.5.2021", "a03,ae,a-2021"},
      {"13.5.", "a13,ae,--"},
      {"2021-5", nullptr},
      {"2021-", nullptr},
      {"2021-13-01", nullptr},
      {"2021-5-", nullptr},
      {"3.13.2021", nullptr},
  };
  for (const Primer &p : primeri) {
    o.Poved(std::string(p.beseda) + "|+Kag");
    const int32_t u = Enota("DXT", "", 0);
    auto r = Zveza(J(), {u});
    if (!p.polja) {
      EXPECT_EQ(r.sprejetih, 0) << p.beseda;
      continue;
    }
    ASSERT_EQ(r.sprejetih, 1) << p.beseda;
    EXPECT_EQ(Besedilo(*r.stanje), "(-PDOc:(-XLEa:{a," + std::string(p.polja) + "}" + List(u, u) + "))")
        << p.beseda;
  }
}

TEST_F(Izrazi, ClockTimeBounds) {
  struct Primer {
    const char *beseda;
    const char *polja;
  } primeri[] = {{"10:30", "e-10,e30"}, {"24:59", "e-24,e59"}, {"7", "e-07,e00"},
                 {"25:00", nullptr},    {"10:60", nullptr},    {"100:00", nullptr}};
  for (const Primer &p : primeri) {
    o.Poved(std::string(p.beseda) + "|+Kag");
    const int32_t u = Enota("DXC", "xaa-", 0);
    auto r = Zveza(J(), {u});
    if (!p.polja) {
      EXPECT_EQ(r.sprejetih, 0) << p.beseda;
      continue;
    }
    ASSERT_EQ(r.sprejetih, 1) << p.beseda;
    EXPECT_EQ(Besedilo(*r.stanje),
              "(-PDOc:(-XLEc:{x," + std::string(p.polja) + ",---}" + ListEnote(J(), u, -1, 0) + "))");
    EXPECT_EQ(r.stanje->raven, 3);
  }
}

TEST_F(Izrazi, HalfHourBeforeTheLemmasHour) {
  o.Poved("pol|+Rsn enajstih|enajst'11+Kag");
  struct Primer {
    char crka;
    const char *polja;
  } primeri[] = {{'a', "b-10,d30"}, {'b', "b-10,d15"}, {'d', "b-11,d30"}, {'-', "b-11,---"}};
  for (const Primer &p : primeri) {
    const int32_t u = Enota("DXC", std::string("xdb") + p.crka, 0, 2);
    auto r = Zveza(J(), {u});
    ASSERT_EQ(r.sprejetih, 1) << p.crka;
    EXPECT_EQ(Besedilo(*r.stanje).substr(0, 30), "(-PDOc:(-XLEc:{x," + std::string(p.polja) + ",---}")
        << p.crka;
  }
  // Hour 0 has no hour before it.
  o.Poved("pol|+Rsn nic|nic'0+Kag");
  EXPECT_EQ(Zveza(J(), {Enota("DXC", "xdba", 0, 2)}).sprejetih, 0);
}

TEST_F(Izrazi, QualifierNeedsTheClockNode) {
  o.Poved("10:30|+Kag zjutraj|+Rsn");
  const int32_t c = Enota("DXC", "xaa-", 0), n = Enota("DXN", "z", 1);
  auto r = Zveza(J(), {c, n});
  ASSERT_EQ(r.sprejetih, 2);
  // Character 11 after the node's start is the hour's sign.
  EXPECT_EQ(Besedilo(*r.stanje), "(-PDOc:(-XLEc:{x,ez10,e30,---}" + List(n, c) + "))");
  EXPECT_EQ(r.stanje->raven, 4);
  for (const char *t : {"", "(-PDOc:(-XLEa:{a,---,--,g-2021}[1])", "(-XLEc:{"}) {
    auto s = NovoStanjeZveze();
    s->raven = 3;
    std::strcpy(s->besedilo, t);
    s->dolzinaBesedila = std::strlen(t);
    EXPECT_EQ(J().ZakljuciZvezo(n, s.get()), 0) << t;
  }
}

TEST_F(Izrazi, DatedExpressionTakesTheChosenUnitsLeaf) {
  o.Poved("od|+Dr do|+Dr");
  const int32_t a = Enota("DXE", "aX", 0), b = Enota("DXE", "bY", 1);
  auto r = Zveza(J(), {a, b});
  EXPECT_EQ(r.sprejetih, 1);  // no unit chosen before the second
  J().delovnaPoved->izbranaEnota[0] = a;
  r = Zveza(J(), {a, b});
  ASSERT_EQ(r.sprejetih, 2);
  EXPECT_EQ(Besedilo(*r.stanje), "(-PDOc:(-XLEb:{aXY}" + List(a, -1, b) + "))");
  EXPECT_EQ(r.stanje->ocena, 900000000);
  J().delovnaPoved->izbranaEnota[0] = -1;
}

}  // namespace
