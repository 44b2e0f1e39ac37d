// Phrases whose role in the clause follows from their kind: interjections,
// predicatives, adverbial phrases, bare members, direct speech, and the
// phrase a waiting clause completes itself with.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

const JzZapisovalnaAnalizaStavkov::T_NADALJEVANJE &Edino(JzZapisovalnikStavkov &o, int32_t c) {
  o.a.nadaljevanja.clear();
  o.a.DodajZvezoStavku(1, o.stanje.get(), c, -1, 0);
  static const JzZapisovalnaAnalizaStavkov::T_NADALJEVANJE prazno{};
  EXPECT_EQ(o.a.nadaljevanja.size(), 1u);
  return o.a.nadaljevanja.empty() ? prazno : o.a.nadaljevanja[0];
}

TEST(PhraseInClauseSpecial, AdverbialPhraseNodeLetterAndScore) {
  struct Primer {
    const char *besedilo;
    int jezik, vrsta, glagolov;
    const char *pricakovano;
    int64_t ocena;
    int novaVrsta;
  };
  const Primer primeri[] = {
      {"(0PVD:(-IRRk:a))", TJT_JEZIK_SL, 0, 0, "(-PDOk:(-IGR:(APVD:(-IRRk:a))))", -50000000 + 50000000, 0},
      {"(-PRS:b)", TJT_JEZIK_SL, 0, 0, "(-PDOn:(-IGR:(-PRS:b)))", -50000000 - 20000000, 9},
      {"(-PRS:b)", TJT_JEZIK_EN, 0, 0, "(-PDOn:(-IGR:(-PRS:b)))", -50000000, 9},
      {"(-PRS:b)", TJT_JEZIK_SL, 9, 0, "(-PDOn:(-IGR:(-PRS:b)))", -100100000 - 20000000, 9},
      {"(-PRS:b)", TJT_JEZIK_SL, 12, 0, "(-PDOn:(-IGR:(-PRS:b)))", 450000000 - 20000000, 9},
      // A clause with members already pays for an adverbial without "LOCz".
      {"(-PRS:b)", TJT_JEZIK_SL, 0, 1, "(-PDOn:(-IGR:(-PRS:b)))", -50000000 - 20000000 - 300000, 9},
      {"(-PRS:(-LOCz:b))", TJT_JEZIK_SL, 0, 1, "(-PDOn:(-IGR:(-PRS:(-LOCz:b))))", -70000000, 9},
      // Two members in English make kind 11.
      {"(-PRS:b)", TJT_JEZIK_EN, 0, 1, "(-PDOn:(-IGR:(-PRS:b)))", -50000000 - 300000, 11},
  };
  for (const Primer &p : primeri) {
    JzZapisovalnikStavkov o(4, p.jezik);
    o.stanje->vrstaClena = static_cast<uint8_t>(p.vrsta);
    o.stanje->steviloGlagolov = static_cast<uint8_t>(p.glagolov);
    const int32_t c = o.Clan(p.besedilo, [](T_SESTAVNIK &s) { s.raven = 15; });
    const auto &n = Edino(o, c);
    EXPECT_EQ(n.besedilo, p.pricakovano) << p.besedilo;
    EXPECT_EQ(n.stanje.ocena, p.ocena) << p.besedilo << " kind " << p.vrsta;
    EXPECT_EQ(n.stanje.vrstaClena, p.novaVrsta) << p.besedilo;
    EXPECT_EQ(n.stanje.cleni[5], 1);
    EXPECT_EQ(n.stanje.steviloGlagolov, p.glagolov + 1);
  }
  // English: not when every member so far was an adverbial (two or more).
  for (int pdo : {1, 2}) {
    JzZapisovalnikStavkov e(4, TJT_JEZIK_EN);
    e.stanje->cleni[5] = static_cast<uint8_t>(pdo);
    e.stanje->steviloGlagolov = static_cast<uint8_t>(pdo);
    e.a.DodajZvezoStavku(1, e.stanje.get(), e.Clan("(-PRS:b)", [](T_SESTAVNIK &s) { s.raven = 15; }), -1, 0);
    EXPECT_EQ(e.a.nadaljevanja.size(), pdo == 1 ? 1u : 0u) << pdo;
  }
  // Refused behind a pending sign and in kinds 4 to 7.
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(-PRS:b)", [](T_SESTAVNIK &s) { s.raven = 26; });
  o.stanje->oblika = 1;
  o.a.DodajZvezoStavku(1, o.stanje.get(), c, -1, 0);
  o.stanje->oblika = 0;
  o.stanje->vrstaClena = 7;
  o.a.DodajZvezoStavku(1, o.stanje.get(), c, -1, 0);
  EXPECT_TRUE(o.a.nadaljevanja.empty());
}

TEST(PhraseInClauseSpecial, InterjectionRaisesNodeSignsAndMarksTheClause) {
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(0A:(1B:x)", [](T_SESTAVNIK &s) {
    s.raven = 29;
    s.odprtihOklepajev = 1;
    s.zastavice = 0x04;
    s.pomenskeZastavice = 0x08;
  });
  o.Besedilo("(0P:y)");
  const auto &n = Edino(o, c);
  // The caller's own signs stay.
  EXPECT_EQ(n.besedilo, "(0P:y),(-MED:(-IGM:(AA:(BB:x))))");
  EXPECT_EQ(n.stanje.oblika, 0x80);  // no continuation sign
  EXPECT_EQ(n.stanje.zastavice & 0x20000u, 0u);
  EXPECT_EQ(n.stanje.steviloGlagolov, 1);

  for (auto nastavi :
       {+[](T_STANJE_ANALIZE &s) { s.oblika = 2; }, +[](T_STANJE_ANALIZE &s) { s.vrstaClena = 4; },
        +[](T_STANJE_ANALIZE &s) { s.steviloGlagolov = 1; },
        +[](T_STANJE_ANALIZE &s) { s.crkaPovedka = 'p'; }, +[](T_STANJE_ANALIZE &s) { s.vrstaOsebka = 1; }}) {
    JzZapisovalnikStavkov q;
    nastavi(*q.stanje);
    q.a.DodajZvezoStavku(1, q.stanje.get(), q.Clan("(-X:a)", [](T_SESTAVNIK &s) { s.raven = 29; }), -1, 0);
    EXPECT_TRUE(q.a.nadaljevanja.empty());
  }

  // With property 6 the caller's own state counts it; a state of 2 refuses.
  JzZapisovalnikStavkov p6;
  p6.a.lastnosti = [](int32_t p) { return p == 6 ? 1 : 0; };
  const int32_t m = p6.Clan("(-X:a)", [](T_SESTAVNIK &s) { s.raven = 29; });
  EXPECT_EQ(Edino(p6, m).stanje.stanjeLastnosti6, 1);
  EXPECT_EQ(p6.stanje->stanjeLastnosti6, 1);
  p6.stanje->stanjeLastnosti6 = 2;
  p6.a.nadaljevanja.clear();
  p6.a.DodajZvezoStavku(1, p6.stanje.get(), m, -1, 0);
  EXPECT_TRUE(p6.a.nadaljevanja.empty());
}

TEST(PhraseInClauseSpecial, PredicativeNodesAndComplementSlots) {
  // Property 13 writes a PR4 node, other languages PRD; a particle's
  // pending 0x40 gives the '!' sign. A phrase that owes a bracket gets it.
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(-SFR:a", [](T_SESTAVNIK &s) {
    s.raven = 100;
    s.odprtihOklepajev = 1;
    std::memcpy(s.znacilke1, "mei", 3);
  });
  auto n = Edino(o, c);
  EXPECT_EQ(n.besedilo, "(-PR4:(-SFR:a))");
  EXPECT_EQ(n.stanje.zastavice & 0x28u, 0x08u);
  EXPECT_EQ(std::string(n.stanje.crke + 24, 3), "mei");
  EXPECT_EQ(n.stanje.vrstaClena, 0);

  o.stanje->oblika = 0x40;
  o.stanje->zastavice = 0x08;  // a second complement
  o.stanje->steviloGlagolov = 1;
  n = Edino(o, c);
  EXPECT_EQ(n.besedilo, "(!PR4:(-SFR:a))");
  EXPECT_EQ(n.stanje.zastavice & 0x28u, 0x28u);
  EXPECT_EQ(n.stanje.oblika, 0x04);  // two members: waits as kind 22
  EXPECT_EQ(n.stanje.vrstaClena, 22);
  o.a.zastaviceStavka = 0x04;
  n = Edino(o, c);
  EXPECT_EQ(n.stanje.vrstaClena, 16);
  EXPECT_EQ(n.stanje.oblika, 0);

  JzZapisovalnikStavkov brez13;
  brez13.a.lastnosti = [](int32_t) { return 0; };
  EXPECT_EQ(Edino(brez13, brez13.Clan("(-X:a)", [](T_SESTAVNIK &s) { s.raven = 104; })).besedilo,
            "(-PRD:(-X:a))");

  // Refusals: a third complement, a valency without complements, a clause
  // of kind 9, a stage, a disagreeing feature string.
  for (auto nastavi :
       {+[](T_STANJE_ANALIZE &s) { s.zastavice = 0x20; },
        +[](T_STANJE_ANALIZE &s) { s.zastaviceVezljivosti = 0x08; },
        +[](T_STANJE_ANALIZE &s) { s.vrstaClena = 9; }, +[](T_STANJE_ANALIZE &s) { s.tipStavka = 3; },
        +[](T_STANJE_ANALIZE &s) { s.zastavice = 0x02, s.zastaviceVezljivosti = 0x02; },
        +[](T_STANJE_ANALIZE &s) { s.crke[24] = 'z'; },
        +[](T_STANJE_ANALIZE &s) { s.zastavice = 0x08, s.zastaviceVezljivosti = 0x100; }}) {
    JzZapisovalnikStavkov q;
    nastavi(*q.stanje);
    q.a.DodajZvezoStavku(1, q.stanje.get(),
                         q.Clan("(-X:a)",
                                [](T_SESTAVNIK &s) {
                                  s.raven = 100;
                                  s.znacilke1[0] = 'm';
                                }),
                         -1, 0);
    EXPECT_TRUE(q.a.nadaljevanja.empty());
  }
}

TEST(PhraseInClauseSpecial, BareMembers) {
  // Kind 101: no node, '!' after a particle, +1100 when gender, number and
  // person agree with the clause; kind 9 (English with two members: 11).
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(0X:a)", [](T_SESTAVNIK &s) {
    s.raven = 101;
    std::memcpy(s.znacilke1, "me-t", 4);
  });
  o.stanje->oblika = 0x40;
  std::memcpy(o.stanje->crke, "me-t", 4);
  auto n = Edino(o, c);
  EXPECT_EQ(n.besedilo, "(!X:a)");
  EXPECT_EQ(n.stanje.ocena, 1100);
  EXPECT_EQ(n.stanje.vrstaClena, 9);
  EXPECT_EQ(n.stanje.cleni[5], 1);
  o.stanje->oblika = 0;
  o.stanje->crke[3] = 'p';
  o.stanje->vrstaClena = 9;
  n = Edino(o, c);
  EXPECT_EQ(n.besedilo, "(0X:a)");
  EXPECT_EQ(n.stanje.ocena, -100000000);

  // Kind 102: +100000 and a complement slot; a GOV text as first member
  // pays 200000000; without the continuation bit the clause becomes kind 9.
  JzZapisovalnikStavkov g;
  const int32_t d = g.Clan("(-GOV:a)", [](T_SESTAVNIK &s) { s.raven = 102; });
  n = Edino(g, d);
  EXPECT_EQ(n.besedilo, "(-GOV:a)");
  EXPECT_EQ(n.stanje.ocena, 100000 - 200000000);
  EXPECT_EQ(n.stanje.zastavice & 0x08u, 0x08u);
  EXPECT_EQ(n.stanje.vrstaClena, 9);
  g.stanje->steviloGlagolov = 1;
  const int32_t e = g.Clan("(-GOV:a)", [](T_SESTAVNIK &s) {
    s.raven = 102;
    s.zastavice = 0x04;
  });
  n = Edino(g, e);
  EXPECT_EQ(n.stanje.ocena, 100000);
  EXPECT_EQ(n.stanje.vrstaClena, 0);
  EXPECT_EQ(n.stanje.oblika, 0x04);
}

TEST(PhraseInClauseSpecial, DirectSpeechNeedsAVerbBefore) {
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(-ZBR:a)", [](T_SESTAVNIK &s) { s.raven = 105; });
  o.stanje->vrstaOsebka = 1;
  o.a.DodajZvezoStavku(1, o.stanje.get(), c, -1, 0);
  EXPECT_TRUE(o.a.nadaljevanja.empty());
  o.stanje->steviloGlagolov = 1;
  auto n = Edino(o, c);
  EXPECT_EQ(n.besedilo, "(-GOV:(-ZBR:a))");
  EXPECT_EQ(n.stanje.vrstaClena, 22);
  EXPECT_EQ(n.stanje.ocena, -200000000);
  // Type 3 takes it only through a Slovenian finite verb.
  o.stanje->vrstaOsebka = 3;
  o.a.nadaljevanja.clear();
  o.a.DodajZvezoStavku(1, o.stanje.get(), c, -1, 0);
  EXPECT_TRUE(o.a.nadaljevanja.empty());
  o.stanje->vrstaPovedka = 1;
  EXPECT_EQ(Edino(o, c).besedilo, "(-GOV:(-ZBR:a))");
}

TEST(PhraseInClauseSpecial, AWaitingClauseIsCompletedByAnAccusative) {
  JzZapisovalnikStavkov o;
  o.Besedilo("(-ODV:(-X:b),(-Y:");
  o.stanje->vrstaClena = 23;
  const int32_t c = o.Clan("(-SFR:a", [](T_SESTAVNIK &s) {
    s.raven = 21;
    s.odprtihOklepajev = 1;
    std::memcpy(s.znacilke1, "zet", 3);
  });
  auto n = Edino(o, c);
  EXPECT_EQ(n.besedilo, "(-ODV:(-X:b),(-Y:(-SFR:a))");
  EXPECT_EQ(n.stanje.vrstaClena, 0);
  EXPECT_EQ(n.stanje.zastavice & 0x400000u, 0x400000u);
  EXPECT_EQ(std::string(n.stanje.crke + 24, 3), "zet");

  // A noun phrase qualifies through flags B 0x02 unless flags C or D mark
  // it or letter 14 is 'f'; only an accusative completes.
  struct Primer {
    uint8_t b, c3;
    uint16_t d;
    char l3, l14;
    bool sprejet;
  };
  for (const Primer &p : {Primer{0x02, 0, 0, 't', '-', true}, Primer{0, 0, 0, 't', '-', false},
                          Primer{0x02, 0x04, 0, 't', '-', false}, Primer{0x02, 0, 0x04, 't', '-', false},
                          Primer{0x02, 0, 0, 't', 'f', false}, Primer{0x02, 0, 0, 'r', '-', false}}) {
    JzZapisovalnikStavkov q;
    q.stanje->vrstaClena = 23;
    q.a.DodajZvezoStavku(1, q.stanje.get(),
                         q.Clan("(-X:a)",
                                [&](T_SESTAVNIK &s) {
                                  s.zastavice2 = p.b;
                                  s.zastavice3 = p.c3;
                                  s.zastavice4 = p.d;
                                  s.znacilke1[2] = p.l3;
                                  s.znacilke1[13] = p.l14;
                                }),
                         -1, 0);
    EXPECT_EQ(q.a.nadaljevanja.size(), p.sprejet ? 1u : 0u);
  }
  // The agreement lock.
  JzZapisovalnikStavkov z;
  z.stanje->vrstaClena = 23;
  z.stanje->zastavice = 0x400;
  const int32_t m = z.Clan("(-X:a)", [](T_SESTAVNIK &s) {
    s.raven = 21;
    std::memcpy(s.znacilke1, "met", 3);
  });
  z.a.DodajZvezoStavku(1, z.stanje.get(), m, -1, 0);
  EXPECT_TRUE(z.a.nadaljevanja.empty());
}

TEST(PhraseInClauseSpecial, CoordinatedMemberOnlyInSlovenianAndOnce) {
  // Refusals before the case roles are tried.
  for (auto nastavi :
       {+[](T_STANJE_ANALIZE &s) { s.oblika = 1; }, +[](T_STANJE_ANALIZE &s) { s.sklonPriredja = 't'; }}) {
    JzZapisovalnikStavkov q;
    nastavi(*q.stanje);
    q.a.DodajZvezoStavku(1, q.stanje.get(),
                         q.Clan("(-X:a)",
                                [](T_SESTAVNIK &s) {
                                  s.raven = 106;
                                  s.znacilke1[2] = 't';
                                }),
                         -1, 0);
    EXPECT_TRUE(q.a.nadaljevanja.empty());
  }
}

}  // namespace
