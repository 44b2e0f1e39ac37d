// A stored phrase as a modifier or attribute of the phrase being built:
// the quantity under "IGP" at step code 10, and the attribute rule with its
// kinds (genitive or adverbial, nominative and agreeing under "SIP", the
// storage-allowed "SKP"), its word tests, scores and step codes, and the
// Albanian adverbial that differs in gender.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

using Nastavi = std::function<void(T_STANJE_ANALIZE_S &, T_SESTAVNIK &)>;

// A unit-list entry whose first unit is u: the member's unit-list index.
int32_t SeznamEnote(JzZapisovalnikZvez &o, int32_t u) {
  o.a.seznamEnot[o.a.dolzinaSeznamov] = u;
  o.a.seznamSkupin[o.a.dolzinaSeznamov] = 0;
  return o.a.dolzinaSeznamov++;
}

// A feminine singular nominative phrase at step code 10 and a genitive
// member at word 1 ("hiša Janeza").
void Fraza(JzZapisovalnikZvez &o, uint8_t vrsta = 10) {
  o.stanje->vrsta = vrsta;
  std::memcpy(o.stanje->znacilke1, "zei", 3);
  o.Besedilo("X");
}

int32_t Clan(JzZapisovalnikZvez &o, const char *znacilke,
             const std::function<void(T_SESTAVNIK &)> &nastavi = {},
             const std::string &besedilo = "(-SFR:(-JED:Y))") {
  return o.Clan(besedilo, [&](T_SESTAVNIK &s) {
    s.zastavice4 = 0x0002;
    s.globina = 2;
    std::memcpy(s.znacilke1, znacilke, std::strlen(znacilke));
    if (nastavi) nastavi(s);
  });
}

int32_t Dodaj(JzZapisovalnikZvez &o, int32_t j) {
  return o.a.DodajBesedoZvezi(2, o.stanje.get(), j, 7, 0, 0);
}

TEST(PhraseModifier, AttributeKindsAndTheirTests) {
  struct Primer {
    const char *ime;
    const char *besede;    // the sentence; the member is word 1
    const char *znacilke;  // the member's
    Nastavi nastavi;
    const char *izid;  // the candidate's text behind "X,"; null rejected
    int64_t ocena;
  };
  const Nastavi nic = [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &) {};
  const std::vector<Primer> primeri = {
      {"genitive", "hi&scaron;a Janeza", "mer", nic, "(-SFR:(-JED:Y))", 50000},
      {"open case pays", "hi&scaron;a Janeza", "m-", nic, "(-SFR:(-JED:Y))", 50000 - 10000000},
      {"dative", "hi&scaron;a Janezu", "med", nic, nullptr, 0},
      {"nominative name", "reka Sava", "zei", nic, "(-SIP:(-SFR:(-JED:Y)))", 50000 - 100000},
      {"nominative lower case", "reka sava", "zei", nic, nullptr, 0},
      {"nominative in capitals", "reka SAVA", "zei", nic, nullptr, 0},
      {"capitals of a known name", "reka SAVA", "zei",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.pomenskeZastavice = 0x0004; }, "(-SIP:(-SFR:(-JED:Y)))",
       50000 + 2000000},
      {"nominative after a plural", "reke Sava", "zei",
       [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.znacilke1[1] = 'm'; }, nullptr, 0},
      {"storage allows", "reka sava", "zei",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.zastaviceVnosa = 0x0040; }, "(-SKP:(-SFR:(-JED:Y)))",
       50000 + 2800000},
      {"agreeing", "mesto Ljubljana", "zei",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) {
         j.zastavice4 = 0x0022;
         j.znacilke1[16] = 'i';
       },
       "(-SIP:(-SFR:(-JED:Y)))", 50000},
      {"agreeing but lower case", "mesto ljubljana", "zei",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) {
         j.zastavice4 = 0x0022;
         j.znacilke1[16] = 'i';
       },
       nullptr, 0},
      {"one-word member with letter 17", "reka Sava", "zei",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) {
         j.pokritih = 1;
         j.znacilke1[16] = 'q';
       },
       nullptr, 0},
      {"member letter 17 x", "hi&scaron;a Janeza", "mer",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.znacilke1[16] = 'x'; }, nullptr, 0},
      {"phrase letter 17 x", "hi&scaron;a Janeza", "mer",
       [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.znacilke1[16] = 'x'; }, nullptr, 0},
      // "q" and "z" let an attribute in, and cost as any letter but "o".
      {"phrase letter 17 q", "hi&scaron;a Janeza", "mer",
       [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.znacilke1[16] = 'q'; }, "(-SFR:(-JED:Y))",
       50000 - 10000000},
      {"phrase letter 17 o", "hi&scaron;a Janeza", "mer",
       [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.znacilke1[16] = 'o'; }, "(-SFR:(-JED:Y))", 50000},
      // A nested member agrees by its inner letters.
      {"adverbial member after letter 17 x", "hi&scaron;a doma", "--R",
       [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &j) {
         s.znacilke1[16] = 'x';
         j.izbiraZnacilk = 1;
         std::memcpy(j.znacilke2, "mer", 3);
       },
       "(-SFR:(-JED:Y))", 50000 - 10000000},
      {"adverbial member, not nested", "hi&scaron;a doma", "--R", nic, nullptr, 0},
      {"head kind 5", "reka Sava", "zei", [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.razred = 5; },
       "(-SIP:(-SFR:(-JED:Y)))", 50000 - 100000 - 10000000},
      {"head kind 8", "hi&scaron;a Janeza", "mer", [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.razred = 8; },
       nullptr, 0},
      {"flags A 0x08", "hi&scaron;a Janeza", "mer",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.zastavice = 0x08; }, nullptr, 0},
      {"flags D 0x4000", "hi&scaron;a Janeza", "mer",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.zastavice4 |= 0x4000; }, "(-SFR:(-JED:Y))",
       50000 - 10000000},
      {"closed phrase", "hi&scaron;a Janeza", "mer",
       [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.zakljucena = 1; }, nullptr, 0},
      {"phrase with SAZ", "hi&scaron;a Janeza", "mer",
       [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) {
         std::memcpy(s.besedilo, "(-SAZ", 5);
         s.dolzinaBesedila = 5;
       },
       nullptr, 0},
      {"degrees", "temperatura 20 &deg;C", "mer",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) {
         j.konec = j.konecSkupine = 3;
         j.zastaviceVnosa = 0x0020;
       },
       nullptr, 0},
      {"degrees without the storage bit", "temperatura 20 &deg;C", "mer",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.konec = j.konecSkupine = 3; }, "(-SFR:(-JED:Y))", 50000},
      {"degrees allowed by storage", "temperatura 20 &deg;C", "zei",
       [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) {
         j.konec = j.konecSkupine = 3;
         j.zastaviceVnosa = 0x0060;
       },
       "(-SKP:(-SFR:(-JED:Y)))", 50000 + 2800000},
  };
  for (const Primer &p : primeri) {
    JzZapisovalnikZvez o;
    JzGradnikPovedi g(o.zbirka);
    o.Besede(g, p.besede);
    Fraza(o);
    T_SESTAVNIK prazen{};
    p.nastavi(*o.stanje, prazen);
    const auto drugo = NovoStanjeZveze();
    const int32_t j = Clan(o, p.znacilke, [&](T_SESTAVNIK &s) { p.nastavi(*drugo, s); });
    Dodaj(o, j);
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.izid != nullptr) << p.ime;
    if (!k) continue;
    EXPECT_EQ(k->besedilo, std::string("X,") + p.izid) << p.ime;
    EXPECT_EQ(k->stanje.ocena, p.ocena) << p.ime;
    EXPECT_EQ(k->globina, 2) << p.ime;
    // Stored first, then searched on at step code 11; nothing after that.
    ASSERT_EQ(o.a.klici.size(), 2u) << p.ime;
    EXPECT_EQ(o.a.Iskanje()->stanje.vrsta, 11) << p.ime;
    EXPECT_EQ(std::string(o.a.Iskanje()->stanje.znacilke1, 3), "zei") << p.ime;
  }
}

TEST(PhraseModifier, LanguagePropertiesAndTheUnitOfTheFirstWord) {
  // Property 17 refuses every attribute; without property 1 only a
  // nominative one is taken.
  struct Lastnosti {
    int32_t l1, l17;
    const char *znacilke;
    bool sprejme;
  };
  for (const Lastnosti &p : std::vector<Lastnosti>{
           {1, 0, "mer", true}, {1, 1, "mer", false}, {0, 0, "mer", false}, {0, 0, "zei", true}}) {
    JzZapisovalnikZvez o;
    JzGradnikPovedi g(o.zbirka);
    o.Besede(g, "reka Sava");
    o.a.lastnosti = [&](int32_t n) { return n == 1 ? p.l1 : n == 17 ? p.l17 : 0; };
    Fraza(o);
    Dodaj(o, Clan(o, p.znacilke));
    EXPECT_EQ(o.a.Shramba() != nullptr, p.sprejme) << p.l1 << " " << p.l17 << " " << p.znacilke;
  }
  // Letter 15 of the first word's unit: "l", "q" and "r" refuse, "k" pays;
  // a personal-pronoun head pays unless it reads "ne-p", and is refused
  // when its reading's MSD has "d" at letter 9.
  struct Enota {
    const char *opis, *msd, *besedilo;
    bool sprejme;
    int64_t ocena;
  };
  for (const Enota &p : std::vector<Enota>{
           {"JEDmer---------l", "Somer", "(-SFR:(-JED:Y))", false, 0},
           {"JEDmer---------q", "Somer", "(-SFR:(-JED:Y))", false, 0},
           {"JEDmer---------r", "Somer", "(-SFR:(-JED:Y))", false, 0},
           {"JEDmer---------k", "Somer", "(-SFR:(-JED:Y))", true, -10000000},
           {"JEDmer---------o", "Somer", "(-SFR:(-JED:Y))", true, 0},
           {"JEDmer---------o", "Zo-mer---", "(-SFR:(-DSF:(-JED:(-OSZne-p:y))))", true, 0},
           {"JEDmer---------o", "Zo-mer---", "(-SFR:(-DSF:(-JED:(-OSZos-p:y))))", true, -10000000},
           {"JEDmer---------o", "Zo-mer--d", "(-SFR:(-DSF:(-JED:(-OSZne-p:y))))", false, 0}}) {
    JzZapisovalnikZvez o;
    JzGradnikPovedi g(o.zbirka);
    o.Besede(g, std::string("hi&scaron;a njega|") + p.msd);
    const int32_t u = DodajEnoto(o.a, p.opis, 1, {IndeksBranja(o.a, 1, 0)});
    const int32_t seznam = SeznamEnote(o, u);
    Fraza(o);
    Dodaj(o, Clan(
                 o, "mer", [&](T_SESTAVNIK &s) { s.seznamBesed = seznam; }, p.besedilo));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.sprejme) << p.opis << " " << p.msd << " " << p.besedilo;
    if (k) {
      EXPECT_EQ(k->stanje.ocena, 50000 + p.ocena) << p.opis << " " << p.besedilo;
    }
  }
}

TEST(PhraseModifier, StepCodesTwelveAndFortySix) {
  // Step 46 takes an adverbial member at a price, and none that already
  // costs more than the price.
  for (int64_t ocena : {-5000000LL, -5000001LL}) {
    JzZapisovalnikZvez o;
    JzGradnikPovedi g(o.zbirka);
    o.Besede(g, "hi&scaron;a doma");
    Fraza(o, 46);
    Dodaj(o, Clan(o, "--R", [&](T_SESTAVNIK &s) {
            s.ocena = ocena;
            s.izbiraZnacilk = 1;
            std::memcpy(s.znacilke2, "mer", 3);
          }));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, ocena == -5000000) << ocena;
    if (!k) continue;
    EXPECT_EQ(k->stanje.ocena, 50000 - 5000000);
    // A genitive is no attribute at step 46.
    JzZapisovalnikZvez r;
    r.Besede(g, "hi&scaron;a Janeza");
    Fraza(r, 46);
    Dodaj(r, Clan(r, "mer"));
    EXPECT_TRUE(r.a.klici.empty());
  }
  // Step 12 needs an "IMPy" node and reopens the phrase to two brackets;
  // a nominative attribute is left to the member kinds, which refuse it.
  struct Primer {
    const char *fraza;
    int16_t odprtih;
    const char *clan;
    const char *izid;
  };
  for (const Primer &p :
       std::vector<Primer>{{"(-SFR:(-IMPy:x))", 0, "mer", "(-SFR:(-IMPy:x,(-SFR:(-JED:Y))"},
                           {"(-SFR:(-IMPy:(-A:x", 3, "mer", "(-SFR:(-IMPy:(-A:x),(-SFR:(-JED:Y))"},
                           {"(-SFR:(-IMPn:x))", 0, "mer", nullptr},
                           {"(-SFR:(-IMPy:x))", 0, "zei", nullptr}}) {
    JzZapisovalnikZvez o;
    JzGradnikPovedi g(o.zbirka);
    o.Besede(g, "reka Sava");
    Fraza(o, 12);
    o.Besedilo(p.fraza);
    o.stanje->odprtihOklepajev = p.odprtih;
    Dodaj(o, Clan(o, p.clan));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.izid != nullptr) << p.fraza << " " << p.clan;
    if (!k) continue;
    EXPECT_EQ(k->besedilo, p.izid);
    EXPECT_EQ(k->stanje.odprtihOklepajev, 2);
    EXPECT_EQ(k->stanje.ocena, 50000 - 130000000);
  }
}

TEST(PhraseModifier, HeadKindSevenContinuesAtThirteen) {
  JzZapisovalnikZvez o;
  JzGradnikPovedi g(o.zbirka);
  o.Besede(g, "hi&scaron;a Janeza");
  Fraza(o);
  Dodaj(o, Clan(o, "mer", [](T_SESTAVNIK &s) { s.razred = 7; }));
  const auto *k = o.a.Shramba();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->stanje.vrsta, 13);
  EXPECT_EQ(k->stanje.razred, 7);
  ASSERT_NE(o.a.Iskanje(), nullptr);
  EXPECT_EQ(o.a.Iskanje()->stanje.vrsta, 13);
}

// Step code 10 in a phrase that waits for its quantity (flags B 0x10).
TEST(PhraseModifier, QuantityUnderAnIgpNode) {
  struct Primer {
    uint8_t raven;
    int32_t pokritih;
    int16_t odprtih;    // the phrase's
    const char *fraza;  // the phrase's features
    const char *clan;
    const char *izid;  // behind the phrase's text; null rejected
  };
  const std::string fraza = "(-SFR:(-DSF:X";
  for (const Primer &p :
       std::vector<Primer>{{10, 2, 2, "mei", "mei", ",(-PFR:(-DPF:(-IGPdb-d:(-PDOc:(AK:[1])))))"},
                           {10, 1, 2, "mei", "mei", ",(-PFR:(-DPF:(-IGPdy-d:(-PDOc:(AK:[1])))))"},
                           {21, 1, 2, "mei", "mei", ",(-PFR:(-DPF:(-IGPdy-d:(-PDOc:(AK:[1])))))"},
                           {10, 2, 1, "mei", "mei", nullptr},
                           {10, 2, 3, "mei", "mei", nullptr},
                           // A neuter nominative phrase agrees with a genitive quantity,
                           // and keeps its own case.
                           {10, 2, 2, "sei", "ser", ",(-PFR:(-DPF:(-IGPdb-d:(-PDOc:(AK:[1])))))"},
                           {10, 2, 2, "mei", "mer", nullptr},
                           {0, 2, 2, "mei", "mei", ",(-PDOc:(0K:[1]))"}}) {
    JzZapisovalnikZvez o;
    o.a.rezultatShrambe = 1;  // the span is full: the search still goes on
    o.stanje->vrsta = 10;
    o.stanje->zastavice2 = 0x10 | 0x02;
    o.stanje->zastavice4 = 0x0004;
    o.Besedilo(fraza);
    o.stanje->odprtihOklepajev = p.odprtih;
    std::memcpy(o.stanje->znacilke1, p.fraza, 3);
    const int32_t j = o.Clan("(-PDOc:(0K:[1]))", [&](T_SESTAVNIK &s) {
      s.raven = p.raven;
      s.pokritih = p.pokritih;
      s.zastavice2 = 0x02;
      s.globina = 3;
      std::memcpy(s.znacilke1, p.clan, 3);
    });
    Dodaj(o, j);
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.izid != nullptr) << int(p.raven) << " " << p.odprtih << " " << p.clan;
    if (!k) continue;
    EXPECT_EQ(k->besedilo, fraza + p.izid);
    EXPECT_EQ(k->globina, 3);
    EXPECT_EQ(k->stanje.znacilke1[2], p.fraza[2]);
    EXPECT_EQ(k->stanje.zastavice2, 0x00);  // 0x10 and, with flags D 0x0004, 0x02 cleared
    EXPECT_EQ(k->stanje.zastavice4, 0x0006);
    EXPECT_EQ(k->stanje.zastavice3, 0x01);
    EXPECT_EQ(o.a.prekoracitev, 0);
    ASSERT_NE(o.a.Iskanje(), nullptr);
    EXPECT_EQ(o.a.Iskanje()->besedilo, k->besedilo);
  }
  // A connective quantity pays.
  JzZapisovalnikZvez o;
  o.stanje->vrsta = 10;
  o.stanje->zastavice2 = 0x10;
  o.Besedilo(fraza);
  o.stanje->odprtihOklepajev = 2;
  Dodaj(o, o.Clan("(-VEZna:(0K:[1]))", [](T_SESTAVNIK &s) { s.raven = 10; }));
  ASSERT_NE(o.a.Shramba(), nullptr);
  EXPECT_EQ(o.a.Shramba()->stanje.ocena, -20000000);
}

// Albanian attributes, also at step codes 17 and 40: an adverbial member
// that differs from a masculine singular nominative phrase in gender
// marks its "RCL" node.
TEST(PhraseModifier, AlbanianAdverbialWithAnotherGender) {
  struct Primer {
    int32_t jezik;
    uint8_t vrsta;
    const char *fraza, *clan;  // features 1 to 4, and 9
    const char *izid;          // null: nothing stored
    int64_t ocena;
  };
  for (const Primer &p : std::vector<Primer>{{10, 10, "mei-----d", "z-Ri", "X,(-SFR:(-RCL!y))", -10000000},
                                             {10, 17, "mei-----d", "z-Ri", "X,(-SFR:(-RCL!y))", -10000000},
                                             {10, 40, "mei-----d", "z-Ri", "X,(-SFR:(-RCL!y))", -10000000},
                                             {10, 10, "mei-----d", "m-Ri", "X,(-SFR:(-RCL:y))", 0},
                                             {10, 10, "mei-----x", "z-Ri", nullptr, 0},
                                             {10, 10, "mmi-----d", "z-Ri", nullptr, 0},
                                             {10, 10, "mei-----d", "zmRi", nullptr, 0},
                                             {10, 10, "mei-----d", "m-Rr", nullptr, 0},
                                             {0, 40, "mei-----d", "m-Ri", nullptr, 0}}) {
    JzZapisovalnikZvez o(p.jezik);
    JzGradnikPovedi g(o.zbirka);
    o.Besede(g, "a b");
    o.stanje->vrsta = p.vrsta;
    std::memcpy(o.stanje->znacilke1, p.fraza, std::strlen(p.fraza));
    o.Besedilo("X");
    Dodaj(o, Clan(o, p.clan, {}, "(-SFR:(-RCL:y))"));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.izid != nullptr)
        << p.jezik << " " << int(p.vrsta) << " " << p.fraza << " " << p.clan;
    if (!k) continue;
    EXPECT_EQ(k->besedilo, p.izid);
    EXPECT_EQ(k->stanje.ocena, p.ocena);
    EXPECT_EQ(o.a.Iskanje()->stanje.vrsta, 11);
  }
  // An Albanian member in case "b" pays a little and keeps step code 10.
  JzZapisovalnikZvez o(10);
  JzGradnikPovedi g(o.zbirka);
  o.Besede(g, "a b");
  Fraza(o);
  Dodaj(o, Clan(o, "m-b-----n"));
  ASSERT_NE(o.a.Shramba(), nullptr);
  EXPECT_EQ(o.a.Shramba()->stanje.ocena, -100000);
  EXPECT_EQ(o.a.Iskanje()->stanje.vrsta, 10);
}

}  // namespace
