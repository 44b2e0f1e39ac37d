// Possessive groups and quantities as members of the phrase being built:
// the determiner a possessive group needs, and the numeral group a
// quantity opens, its node letters, the clashes a marked quantity may
// still pass, the measure words behind a "SAZ" noun, and when the
// candidate is stored.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

// The text with its "(" digit signs raised to letters, as an embedded
// member's are.
std::string Dvignjeno(std::string t) {
  for (size_t k = 0; k + 1 < t.size(); ++k)
    if (t[k] == '(' && t[k + 1] >= '0' && t[k + 1] <= '9') t[k + 1] = static_cast<char>(t[k + 1] + 17);
  return t;
}

int32_t Dodaj(JzZapisovalnikZvez &o, int32_t j, int32_t predlogNaprej = 0) {
  return o.a.DodajBesedoZvezi(3, o.stanje.get(), j, 7, 0, predlogNaprej);
}

// ---- Possessive and participial groups (kind 24) --------------------------

TEST(PhraseQuantity, PossessiveGroupNeedsItsDeterminer) {
  struct Primer {
    uint16_t d;
    uint8_t b;
    bool y;  // a possessive group (feature 16 "y")
    const char *fraza;
    const char *izid;  // null rejected
    int64_t ocena;
  };
  for (const Primer &p : std::vector<Primer>{
           {0x0002, 0, true, "(-PFR:(-DPF:(-PRKo:x)))", "(-PFR:(-DPF:(-PRKo:x),(-SPRy:z)", 500000},
           {0x0002, 0, true, "(-PFR:(-DPF:(-PZAno:x)))", "(-PFR:(-DPF:(-PZAno:x),(-SPRy:z)", 500000},
           {0x0002, 0, true, "(-PFR:(-DPF:(-PRKo:x),(-PRSp:y)))", nullptr, 0},
           {0x0002, 0, false, "(-PFR:(-DPF:(-PRVp:x)))", "(-PFR:(-DPF:(-PRVp:x),(-SPRy:z)", 500000},
           {0x0002, 0, false, "(-PFR:(-DPF:(-PRKo:x)))", nullptr, 0},
           {0, 0x02, true, "(-PZAno:x)", "(-PZAno:x,(-SPRy:z)", 500000 + 8000000},
           {0, 0x02, true, "(-PRVo:x)", "(-PRVo:x,(-SPRy:z)", 500000},
           {0, 0x02, false, "(-PRSp:x)", "(-PRSp:x,(-SPRy:z)", 500000},
           {0, 0x02, false, "(-PRVo:x)", nullptr, 0},
           {0, 0, true, "(-PRSo:x)", "(-PRSo:x,(-SPRy:z)", 500000},
           {0, 0, false, "(-PRSo:x)", nullptr, 0},
           {0, 0, false, "(-PRSp:x)", "(-PRSp:x,(-SPRy:z)", 500000}}) {
    JzZapisovalnikZvez o;
    o.stanje->vrsta = 11;
    o.stanje->zastavice4 = p.d;
    o.stanje->zastavice2 = p.b;
    o.Besedilo(p.fraza);
    Dodaj(o, o.Clan("(-SPRy:z)", [&](T_SESTAVNIK &s) {
      s.raven = 24;
      s.razred = 0;
      s.znacilke1[15] = p.y ? 'y' : '-';
    }));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.izid != nullptr) << p.fraza << " " << p.y;
    if (!k) continue;
    EXPECT_EQ(k->besedilo, p.izid);
    EXPECT_EQ(k->stanje.ocena, p.ocena);
    EXPECT_EQ(k->stanje.vrsta, 0);
    EXPECT_EQ(k->globina, 0);
    EXPECT_EQ(k->stanje.zastavice2 & 0x01, 0x01);
    EXPECT_EQ(k->stanje.zastavice3 & 0x01, 0x01);
    EXPECT_EQ(k->stanje.zastavice4 & 0x0001, p.d || p.b ? 0x0001 : 0);
    EXPECT_EQ(k->stanje.znacilke1[13], p.b && !p.d ? 's' : 0);
    EXPECT_EQ(o.a.Iskanje(), nullptr);
  }
  // What keeps a group out.
  struct Zavrnitev {
    const char *ime;
    std::function<void(T_STANJE_ANALIZE_S &)> nastavi;
    bool sprejme;
  };
  for (const Zavrnitev &p : std::vector<Zavrnitev>{
           {"plain", [](T_STANJE_ANALIZE_S &) {}, true},
           {"one member", [](T_STANJE_ANALIZE_S &s) { s.steviloClenov = 1; }, true},
           {"two members", [](T_STANJE_ANALIZE_S &s) { s.steviloClenov = 2; }, false},
           {"flags A 0x04", [](T_STANJE_ANALIZE_S &s) { s.zastavice = 0x04; }, false},
           {"nesting level 127", [](T_STANJE_ANALIZE_S &s) { s.izbiraZnacilk = 127; }, true},
           {"nesting level 128", [](T_STANJE_ANALIZE_S &s) { s.izbiraZnacilk = 128; }, false},
           {"a preposition",
            [](T_STANJE_ANALIZE_S &s) {
              const char t[] = "(-PRSo:(-PRPa:x))";
              std::memcpy(s.besedilo, t, sizeof t - 1);
              s.dolzinaBesedila = sizeof t - 1;
            },
            false},
           {"step 36 and a clause", [](T_STANJE_ANALIZE_S &s) { s.vrsta = 36; }, false}}) {
    JzZapisovalnikZvez o;
    o.stanje->vrsta = 11;
    o.Besedilo("(-PRSo:x)");
    p.nastavi(*o.stanje);
    Dodaj(o, o.Clan("(-SPRy:(-ODVd:z))", [](T_SESTAVNIK &s) {
      s.raven = 24;
      s.znacilke1[15] = 'y';
    }));
    EXPECT_EQ(o.a.Shramba() != nullptr, p.sprejme) << p.ime;
  }
}

// ---- Quantities ------------------------------------------------------------

// A feminine plural nominative phrase at step code 0 whose numeral group is
// not open yet; a quantity member over positions 1 to 3.
void Fraza(JzZapisovalnikZvez &o, uint8_t vrsta = 0) {
  o.stanje->vrsta = vrsta;
  o.stanje->zastavice = 0x01;
  o.stanje->zastavice4 = 0x0004;
  o.Besedilo("(-SFR:(-DSF:X");
  o.stanje->odprtihOklepajev = 2;
  std::memcpy(o.stanje->znacilke1, "zmi", 3);
}

int32_t Kolicina(JzZapisovalnikZvez &o, uint8_t raven, const std::string &t = "(-PDOc:(0K:[1]))",
                 const std::function<void(T_SESTAVNIK &)> &nastavi = {}) {
  return o.Clan(
      t,
      [&](T_SESTAVNIK &s) {
        s.raven = raven;
        s.pokritih = 2;
        std::memcpy(s.znacilke1, "zmi", 3);
        if (nastavi) nastavi(s);
      },
      1, 3);
}

TEST(PhraseQuantity, NumeralOpensTheGroup) {
  JzZapisovalnikZvez o;
  Fraza(o);
  Dodaj(o, Kolicina(o, 10));
  const auto *n = o.a.Iskanje();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(-SFR:(-DSF:X,(-PFR:(-DPF:(-IGPab2a:(-PDOc:(AK:[1]))))");
  EXPECT_EQ(n->stanje.odprtihOklepajev, 3);
  EXPECT_EQ(n->stanje.mestoVstavljanja, std::strlen("(-SFR:(-DSF:X,"));
  EXPECT_EQ(n->stanje.vrsta, 39);
  EXPECT_EQ(n->stanje.steviloClenov, 1);
  EXPECT_EQ(n->stanje.zastavice, 0x01);
  EXPECT_EQ(n->stanje.zastavice2, 0x11);
  EXPECT_EQ(n->stanje.zastavice3, 0x01);
  EXPECT_EQ(n->stanje.zastavice4, 0x0006);
  EXPECT_EQ(n->stanje.znacilke1[13], 'n');
  EXPECT_EQ(n->stanje.ocena, 2 * 200000 - 100000000);
  // Searched on first, then stored.
  ASSERT_EQ(o.a.klici.size(), 2u);
  EXPECT_FALSE(o.a.klici[0].shrani);
  const auto *k = o.a.Shramba();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->globina, 0);
  EXPECT_EQ(k->besedilo, n->besedilo);

  // A phrase search that began with a preposition stores nothing here.
  JzZapisovalnikZvez p;
  Fraza(p);
  Dodaj(p, Kolicina(p, 10), 1);
  EXPECT_EQ(p.a.Shramba(), nullptr);
  EXPECT_NE(p.a.Iskanje(), nullptr);
}

TEST(PhraseQuantity, NodeByKind) {
  struct Primer {
    uint8_t raven;
    int32_t pokritih;
    char f20;
    const char *besedilo;  // the member's
    const char *vozel;     // what stands between the group and the member; null rejected
    const char *konec;     // after the member
    int64_t ocena;
    uint8_t vrsta;
  };
  const char *pdo = "(-PDOc:(0K:[1]))";
  for (const Primer &p :
       std::vector<Primer>{{10, 2, 0, pdo, "(-IGPab2a:", "))", 400000 - 100000000, 39},
                           {10, 1, '3', pdo, "(-IGPay3a:", "))", 400000 - 100000000, 39},
                           {10, 1, 3, pdo, "(-IGPay3a:", "))", 400000 - 100000000, 39},
                           {10, 2, 0, "(-LOCzv:(0K:[1]))", "(-IGPab2a:", "))", 400000, 39},
                           {11, 2, 0, pdo, "(-IGPaz2a:", "))", 400000 - 100000000, 39},
                           {13, 2, 0, pdo, "(-IGPbb1a:", "))", 400000 - 100000000, 39},
                           {16, 2, 0, pdo, "(-IGPcb1a:", "))", 400000 - 100000000, 39},
                           {27, 2, 0, pdo, "(-IGPeb1a:", "))", 400000 - 100000000, 39},
                           {21, 2, 0, pdo, "(-IGPdb-a:", "))", 40000 + 5000000 - 14000000, 39},
                           {32, 2, 0, pdo, "(-IGPab2a:", "))", 400000 - 100000000, 39},
                           {20, 2, 0, pdo, "(-PLO:", "))", 0, 13},
                           {100, 2, 0, pdo, "(-PLO:", "))", -1000000 - 10000, 13},
                           {31, 2, 0, pdo, nullptr, nullptr, 0, 0},
                           {23, 2, 0, "(-PDOc:(0K:[1])", "", ")", 0, 0}}) {
    JzZapisovalnikZvez o;
    Fraza(o);
    Dodaj(o, Kolicina(o, p.raven, p.besedilo, [&](T_SESTAVNIK &s) {
            s.pokritih = p.pokritih;
            s.znacilke1[19] = p.f20;
            if (p.raven == 23) s.odprtihOklepajev = 1;
          }));
    const auto *n = o.a.Iskanje();
    ASSERT_EQ(n != nullptr, p.vozel != nullptr) << int(p.raven);
    if (!n) continue;
    EXPECT_EQ(n->besedilo,
              std::string("(-SFR:(-DSF:X,(-PFR:(-DPF:") + p.vozel + Dvignjeno(p.besedilo) + p.konec)
        << int(p.raven);
    EXPECT_EQ(n->stanje.ocena, p.ocena) << int(p.raven);
    EXPECT_EQ(n->stanje.vrsta, p.vrsta) << int(p.raven);
    // The member of kind 23 stays open and is counted.
    EXPECT_EQ(n->stanje.odprtihOklepajev, p.raven == 23 ? 4 : 3) << int(p.raven);
    const auto *k = o.a.Shramba();
    ASSERT_NE(k, nullptr) << int(p.raven);
    EXPECT_EQ(k->stanje.razred, p.raven == 20 ? 7 : 0) << int(p.raven);
  }
  // Kind 31 needs flags E 0x0400.
  JzZapisovalnikZvez o;
  Fraza(o);
  o.stanje->zastavice5 = 0x0400;
  Dodaj(o, Kolicina(o, 31));
  ASSERT_NE(o.a.Iskanje(), nullptr);
  EXPECT_EQ(o.a.Iskanje()->besedilo, "(-SFR:(-DSF:X,(-PFR:(-DPF:(-IGNntv:(-PDOc:(AK:[1]))))");
  EXPECT_EQ(o.a.Iskanje()->stanje.ocena, 1000000);
}

TEST(PhraseQuantity, WhereAQuantityMayNotStand) {
  struct Primer {
    const char *ime;
    std::function<void(T_STANJE_ANALIZE_S &)> nastavi;
    uint8_t raven;
    int32_t jezik;
  };
  for (const Primer &p : std::vector<Primer>{
           {"step 4", [](T_STANJE_ANALIZE_S &s) { s.vrsta = 4; }, 10, 0},
           {"step 19", [](T_STANJE_ANALIZE_S &s) { s.vrsta = 19; }, 10, 0},
           {"step 39 not kind 20", [](T_STANJE_ANALIZE_S &s) { s.vrsta = 39; }, 10, 0},
           {"step 33 not kind 20", [](T_STANJE_ANALIZE_S &s) { s.vrsta = 33; }, 10, 0},
           {"step 33 after a preposition",
            [](T_STANJE_ANALIZE_S &s) {
              s.vrsta = 33;
              s.zastavice |= 0x08;
            },
            20, 0},
           {"flags A 0", [](T_STANJE_ANALIZE_S &s) { s.zastavice = 0; }, 10, 0},
           {"kind 100 in English", [](T_STANJE_ANALIZE_S &) {}, 100, 2},
           {"kind 100 at step 13", [](T_STANJE_ANALIZE_S &s) { s.vrsta = 13; }, 100, 0},
           {"kind 100 after head kind 7", [](T_STANJE_ANALIZE_S &s) { s.razred = 7; }, 100, 0},
           {"flags A 0x04", [](T_STANJE_ANALIZE_S &s) { s.zastavice |= 0x04; }, 10, 0},
           {"flags B 0x01", [](T_STANJE_ANALIZE_S &s) { s.zastavice2 = 0x01; }, 10, 0},
           {"a group open", [](T_STANJE_ANALIZE_S &s) { s.zastavice2 = 0x04; }, 10, 0},
           {"flags C 0x04", [](T_STANJE_ANALIZE_S &s) { s.zastavice3 = 0x04; }, 10, 0},
           {"flags D 0x0008", [](T_STANJE_ANALIZE_S &s) { s.zastavice4 |= 0x0008; }, 10, 0},
           {"waiting group with flags D 0x0004", [](T_STANJE_ANALIZE_S &s) { s.zastavice2 = 0x08; }, 10, 0},
           {"neither a noun nor a waiting group", [](T_STANJE_ANALIZE_S &s) { s.zastavice4 = 0; }, 10, 0},
           {"brackets cannot reach two",
            [](T_STANJE_ANALIZE_S &s) {
              std::memcpy(s.besedilo, "X", 1);
              s.dolzinaBesedila = 1;
              s.odprtihOklepajev = 0;
            },
            10, 0},
           {"an adverbial phrase", [](T_STANJE_ANALIZE_S &s) { s.znacilke1[2] = 'R'; }, 10, 0},
           {"an agreement clash", [](T_STANJE_ANALIZE_S &s) { s.znacilke1[1] = 'e'; }, 10, 0}}) {
    JzZapisovalnikZvez o(p.jezik);
    Fraza(o);
    p.nastavi(*o.stanje);
    Dodaj(o, Kolicina(o, p.raven));
    EXPECT_TRUE(o.a.klici.empty()) << p.ime;
  }
}

// A quantity whose agreement fails may still join when its first code is
// marked "r": the first row of the clash table that fits sets the price and
// the sign ";". g, m and f are the quantity's gender, number and person,
// G, N and P the phrase's.
TEST(PhraseQuantity, AgreementClashTable) {
  struct Primer {
    char fraza[5];  // G N - P
    char clan[5];   // g m - f
    uint16_t d;     // the phrase's flags D besides 0x0004
    int64_t ocena;  // 1: rejected
    char znak;
  };
  for (const Primer &p : std::vector<Primer>{{"sm", "mm", 0, -1701000, ';'},
                                             {"zm", "sm", 0, -20501000, ';'},
                                             {"zd", "sd", 0, 1, 0},
                                             {"md", "mm", 0, -20501000, ';'},
                                             {"md", "mm", 0x0040, 1, 0},
                                             {"me-t", "\0m-t", 0, -20501000, ';'},
                                             {"mm", "zm", 0x0060, -20501000, ';'},
                                             {"mm", "zm", 0, -160501000, ';'},
                                             {"zm", "mm", 0, -10501000, ';'},
                                             {"z\0-t", "\0\0-p", 0, -10000, ':'},
                                             {"z\0-t", "m\0-p", 0, 1, 0},
                                             {"z\0-t", "\0e-p", 0, 1, 0},
                                             {"se", "ze", 0, -160501000, ';'},
                                             {"se", "md", 0, 1, 0}}) {
    for (char oznaka : {'r', 'c'}) {
      JzZapisovalnikZvez o;
      Fraza(o);
      std::memset(o.stanje->znacilke1, 0, 4);
      std::memcpy(o.stanje->znacilke1, p.fraza, 4);
      o.stanje->zastavice4 |= p.d;
      Dodaj(o, Kolicina(o, 10, std::string("(-PDO") + oznaka + ":(0K:[1]))", [&](T_SESTAVNIK &s) {
              std::memset(s.znacilke1, 0, 4);
              std::memcpy(s.znacilke1, p.clan, 4);
            }));
      const auto *n = o.a.Iskanje();
      const bool sprejme = p.ocena != 1 && oznaka == 'r';
      ASSERT_EQ(n != nullptr, sprejme) << p.fraza << " " << p.clan << " " << oznaka;
      if (!n) continue;
      EXPECT_EQ(n->stanje.ocena, 400000 - 100000000 + p.ocena) << p.fraza << " " << p.clan;
      EXPECT_EQ(n->besedilo,
                std::string("(-SFR:(-DSF:X,(-PFR:(-DPF:(-IGPab2a") + p.znak + "(-PDOr:(AK:[1]))))")
          << p.fraza << " " << p.clan;
    }
  }
  // A nested phrase agrees by its inner letters when its own fail, and
  // keeps its own.
  JzZapisovalnikZvez o;
  Fraza(o);
  o.stanje->izbiraZnacilk = 1;
  std::memcpy(o.stanje->znacilke1, "mei", 3);
  std::memcpy(o.stanje->znacilke2, "zmi", 3);
  Dodaj(o, Kolicina(o, 10));
  ASSERT_NE(o.a.Iskanje(), nullptr);
  EXPECT_EQ(std::string(o.a.Iskanje()->stanje.znacilke1, 3), "mei");
  EXPECT_EQ(o.a.Iskanje()->stanje.ocena, 400000 - 100000000);
}

// Measure words after a "SAZ" noun (kinds 102 to 104) in a finished noun
// phrase (flags B 0x01, C 0x01, D 0x0017).
TEST(PhraseQuantity, MeasureWordsAfterASazNoun) {
  struct Primer {
    uint8_t raven;
    const char *saz;  // the letters after "(-JED:(-SAZ"; null: no such node
    int32_t jezik;
    uint16_t e;
    const char *izid;  // what follows the group's opening; null rejected
    int64_t ocena;
    const char *znacilke;  // the candidate's first three
  };
  for (const Primer &p :
       std::vector<Primer>{{103, "k", 0, 0, "(-XYZa:(AK:[1])))", 500000000 + 1000, "\0ei"},
                           {103, "zes", 0, 0, "(-XYZa:(AK:[1])))", 100000000 + 1000, "\0ei"},
                           {103, "zxx", 0, 0, "(-XYZa:(AK:[1])))", 1000, "\0ei"},
                           {103, "x", 0, 0, nullptr, 0, nullptr},
                           {103, "z", 2, 0, nullptr, 0, nullptr},
                           {104, "k", 0, 0, "(-XYZa:(AK:[1])))", 1000, "\0ei"},
                           {104, nullptr, 0, 0x0002, nullptr, 0, nullptr},
                           // A measure word agrees as a neuter singular, or in nothing when
                           // it counts no noun.
                           {102, "k", 0, 0, ":(AK:[1]))", 0, "sei"},
                           {102, "z", 0, 0, nullptr, 0, nullptr},
                           {102, nullptr, 0, 0, nullptr, 0, nullptr},
                           {102, nullptr, 0, 0x0002, ":(AK:[1]))", 100000, "\0ei"},
                           {101, "k", 0, 0, nullptr, 0, nullptr}}) {
    JzZapisovalnikZvez o(p.jezik);
    o.stanje->vrsta = 0;
    o.stanje->zastavice = 0x01;
    o.stanje->zastavice2 = 0x01;
    o.stanje->zastavice3 = 0x01;
    o.stanje->zastavice4 = 0x0017;
    o.stanje->zastavice5 = p.e;
    const std::string fraza =
        p.saz ? std::string("(-SFR:(-DSF:(-JED:(-SAZ") + p.saz + ":x))" : std::string("(-SFR:(-DSF:(-JED:x)");
    o.Besedilo(fraza);
    o.stanje->odprtihOklepajev = 2;
    std::memcpy(o.stanje->znacilke1, "-ei", 3);
    Dodaj(o, o.Clan("(-XYZa:(0K:[1]))", [&](T_SESTAVNIK &s) { s.raven = p.raven; }));
    const auto *n = o.a.Iskanje();
    ASSERT_EQ(n != nullptr, p.izid != nullptr) << int(p.raven) << " " << (p.saz ? p.saz : "-");
    if (!n) continue;
    EXPECT_EQ(n->besedilo, fraza + ",(-PFR:(-DPF:" + p.izid);
    EXPECT_EQ(n->stanje.ocena, p.ocena) << int(p.raven) << " " << (p.saz ? p.saz : "-");
    EXPECT_EQ(n->stanje.vrsta, 4);
    EXPECT_EQ(n->stanje.odprtihOklepajev, 3);
    // An open letter "-" of the phrase comes back as NUL from the unification.
    EXPECT_EQ(std::string(n->stanje.znacilke1, 3), std::string(p.znacilke, 3)) << int(p.raven);
  }
}

TEST(PhraseQuantity, StepThirtyThreeWrapsTheConjunctsAndWaitingGroupsJoin) {
  // After a coordination (step 33) a quantity noun takes the phrase in as
  // its first unit; a masculine dual phrase with a feminine dual member
  // passes with the least price.
  JzZapisovalnikZvez o;
  Fraza(o, 33);
  std::memcpy(o.stanje->znacilke1, "mdi", 3);
  Dodaj(o, Kolicina(o, 20, "(-PDOr:(0K:[1]))", [](T_SESTAVNIK &s) { std::memcpy(s.znacilke1, "zdi", 3); }));
  const auto *n = o.a.Iskanje();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(-SFR:(-DSF:(-JED:(-SFR:(-DSF:X))),(-PFR:(-DPF:(-PLO;(-PDOr:(AK:[1]))))");
  EXPECT_EQ(n->stanje.vrsta, 20);
  EXPECT_EQ(n->stanje.ocena, -1);
  ASSERT_NE(o.a.Shramba(), nullptr);
  EXPECT_EQ(o.a.Shramba()->stanje.razred, 7);
  EXPECT_EQ(o.a.Shramba()->stanje.ocena, -1 - 1000);

  // A waiting group (flags B 0x08) takes the numeral in its next "DPF".
  for (bool ipp : {false, true}) {
    JzZapisovalnikZvez w;
    Fraza(w);
    w.stanje->zastavice4 = 0;
    w.stanje->zastavice2 = 0x08;
    w.Besedilo("(-PFR:(-DPF:x");
    const std::string t = ipp ? "(-IPPc:(0K:[1]))" : "(-PDOc:(0K:[1]))";
    Dodaj(w, Kolicina(w, 10, t));
    const auto *k = w.a.Iskanje();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->besedilo, "(-PFR:(-DPF:x),(-DPF:(-IGPab2d:" + Dvignjeno(t) + "))");
    EXPECT_EQ(k->stanje.odprtihOklepajev, 1);
    EXPECT_EQ(k->stanje.vrsta, 0);
    EXPECT_EQ(k->stanje.zastavice2, 0x06);
    EXPECT_EQ(k->stanje.znacilke1[13], 's');
    EXPECT_EQ(k->stanje.ocena, 400000 - 100000000 + (ipp ? -1000000 : -900000000));
    EXPECT_NE(w.a.Shramba(), nullptr);
  }
}

}  // namespace
