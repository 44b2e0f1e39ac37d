// Noun-like phrases in a clause: their admission, the 'k' rule, the
// predicative adjective, the POK member and the subject whose head noun is
// left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

// Sets a phrase up as noun-like. Tests that need something different call it first and then
// overwrite single fields; the other way round their values could be lost.
constexpr auto Imenska = JzZapisovalnikStavkov::Imenska;

TEST(PhraseInClauseNoun, AdmissionOfKindZero) {
  struct Primer {
    const char *opis;
    uint8_t a;
    uint8_t oblika, vrsta;
    uint16_t d;
    bool sprejet;
  };
  // With a pending sign (oblika 1) flags D 0x02 no longer suffice: 0x1002 is needed, and the
  // clause must be of kind 0 or 14. The row with kind 9 has the same flags and is still refused.
  for (const Primer &p :
       {Primer{"plain", 0x01, 0, 0, 0x02, true}, Primer{"flags A 0x20", 0x20, 0, 0, 0x02, false},
        Primer{"no 0x01", 0x02, 0, 0, 0x02, false}, Primer{"0x08", 0x09, 0, 0, 0x02, false},
        Primer{"pending, plain", 0x01, 1, 0, 0x02, false},
        Primer{"pending, kind 0 with 0x1002", 0x01, 1, 0, 0x1002, true},
        Primer{"pending, kind 14 with 0x1002", 0x01, 1, 14, 0x1002, true},
        Primer{"pending, kind 9 with 0x1002", 0x01, 1, 9, 0x1002, false},
        Primer{"kind 10", 0x01, 0, 10, 0x02, false}}) {
    JzZapisovalnikStavkov o;
    o.stanje->oblika = p.oblika;
    o.stanje->vrstaClena = p.vrsta;
    // A POK member shows the admission: it takes any clause but 4 to 7.
    const int32_t c = o.Clan("(-SFR:STVg)", [&](T_SESTAVNIK &s) {
      Imenska(s);
      s.zastavice = p.a;
      s.zastavice4 = p.d;
      // The letter must not be 'm', since a masculine phrase gives no POK member and each row
      // would then look refused.
      s.znacilke1[0] = 'z';
    });
    o.Dodaj(c);
    // Only POK nodes are counted, because an admitted phrase may get continuations in other roles
    // as well.
    EXPECT_EQ(o.Z("(-POK:").size(), p.sprejet ? 1u : 0u) << p.opis;
  }
}

TEST(PhraseInClauseNoun, PokMember) {
  JzZapisovalnikStavkov o;
  o.Besedilo("(0A:x)");
  const int32_t c = o.Clan("(-SFR:STVg", [](T_SESTAVNIK &s) {
    Imenska(s);
    s.odprtihOklepajev = 1;
    // 0x01 is what the admission asks for. The added 0x04 reappears as oblika 0x04 in the
    // continuation.
    s.zastavice = 0x05;
  });
  o.Dodaj(c);
  const auto *n = o.Prvo("(0A:x),(-POK:");
  ASSERT_NE(n, nullptr);
  // Two brackets are added after "STVg": the one the phrase owes and the one that closes the POK
  // node.
  EXPECT_EQ(n->besedilo, "(0A:x),(-POK:(-SFR:STVg))");
  EXPECT_EQ(n->stanje.ocena, 1000000);
  EXPECT_EQ(n->stanje.vrstaClena, 8);
  EXPECT_EQ(n->stanje.oblika, 0x04);
  // Not with PRV in it, nor for a masculine phrase.
  o.Dodaj(o.Clan("(-SFR:STVg(-PRV))", Imenska));
  EXPECT_TRUE(o.Z("(0A:x),(-POK:").empty());
  o.Dodaj(o.Clan("(-SFR:STVg)", [](T_SESTAVNIK &s) {
    Imenska(s);
    s.znacilke1[0] = 'm';
  }));
  EXPECT_TRUE(o.Z("(0A:x),(-POK:").empty());
}

// The list must hold exactly one entry each time, which shows that no other role is tried after
// the complement.
TEST(PhraseInClauseNoun, KindLetterKTakesTheComplementAndEndsTheSequence) {
  JzZapisovalnikStavkov o;
  const int32_t k = o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Imenska(s);
    s.zastavice3 = 0x02;
    s.znacilke1[12] = 'k';
  });
  o.Dodaj(k);
  ASSERT_EQ(o.a.nadaljevanja.size(), 1u);
  EXPECT_EQ(o.a.nadaljevanja[0].besedilo, "(-PR4:(-SFR:a))");
  EXPECT_EQ(o.a.nadaljevanja[0].stanje.ocena, -550000);
  EXPECT_EQ(o.a.nadaljevanja[0].stanje.zastavice & 0x08u, 0x08u);
  EXPECT_EQ(o.a.nadaljevanja[0].stanje.varianta, 1);
  // Kind 10 refuses an ordinary noun phrase, as the admission table shows. The letter 'k' gets
  // through all the same, but pays a further 550000000.
  o.stanje->vrstaClena = 10;
  o.Dodaj(k);
  ASSERT_EQ(o.a.nadaljevanja.size(), 1u);
  EXPECT_EQ(o.a.nadaljevanja[0].stanje.ocena, -550000 - 550000000);
  // A second complement; a third is refused.
  o.stanje->vrstaClena = 0;
  // Flag 0x08 says that the first complement is taken. The next one adds 0x20, giving 0x28, and a
  // clause that already has 0x20 takes no more.
  o.stanje->zastavice = 0x08;
  o.Dodaj(k);
  ASSERT_EQ(o.a.nadaljevanja.size(), 1u);
  EXPECT_EQ(o.a.nadaljevanja[0].stanje.zastavice & 0x28u, 0x28u);
  o.stanje->zastavice = 0x20;
  o.Dodaj(k);
  EXPECT_TRUE(o.a.nadaljevanja.empty());

  // Flags C 0x02 without the letter: nothing at all.
  JzZapisovalnikStavkov q;
  q.Dodaj(q.Clan("(-SFR:STVg)", [](T_SESTAVNIK &s) {
    Imenska(s);
    s.zastavice3 = 0x02;
    // Text and letter are those that give a POK member elsewhere, so the empty list can only come
    // from flags C 0x02.
    s.znacilke1[0] = 'z';
  }));
  EXPECT_TRUE(q.a.nadaljevanja.empty());
}

TEST(PhraseInClauseNoun, PredicativeAdjectiveNeedsAnAdjectivalSense) {
  // Builds a small dictionary and sentence around one adjective and offers it as a phrase. The
  // score is written only when a PPR node was found, so callers must check the result before they
  // read it.
  auto Poskusi = [](const std::string &beseda, bool pridevniski, int jezik, int64_t *ocena) {
    JzZapisovalnikStavkov p(4, jezik);
    JzTestnaZbirka::T_PODATKIVZORCA podatki;
    podatki.d = pridevniski ? 0x4000 : 0x2000;
    // A blank entry is listed ahead of the real one, so the adjectival sense has to be found in
    // second place.
    const uint32_t ne = p.zbirka.DodajPodatkeVzorca({});
    const uint32_t pomen = p.zbirka.DodajPodatkeVzorca(podatki);
    p.Besede(beseda + "|Ppnmein x|Sozei");
    char besedilo[100];
    std::snprintf(besedilo, sizeof besedilo, "(-SFR:(-PRV:{%s;%x,%x}[0]))", beseda.c_str(), ne, pomen);
    const int32_t c = p.Clan(besedilo, [](T_SESTAVNIK &s) {
      Imenska(s);
      std::memcpy(s.znacilke1, "mei", 3);
    });
    p.Dodaj(c);
    const auto *n = p.Prvo("(-PPR:");
    if (n) {
      *ocena = n->stanje.ocena;
      EXPECT_EQ(n->besedilo, std::string("(-PPR:") + besedilo + ")");
      EXPECT_EQ(n->stanje.vrstaClena, 8);
      // The three agreement letters must arrive in two places of the clause, at the start of crke
      // and again from position 12.
      EXPECT_EQ(std::string(n->stanje.crke + 12, 3), "mei");
      EXPECT_EQ(std::string(n->stanje.crke, 3), "mei");
    }
    return n != nullptr;
  };
  int64_t ocena = 0;
  ASSERT_TRUE(Poskusi("goli", true, TJT_JEZIK_SL, &ocena));
  // The mild score needs both the word and the language: "beli" in Slovenian and "goli" in
  // Croatian each fall to -700000000. With 0x2000 in place of 0x4000 there is no node at all.
  EXPECT_EQ(ocena, -10000);
  ASSERT_TRUE(Poskusi("beli", true, TJT_JEZIK_SL, &ocena));
  EXPECT_EQ(ocena, -700000000);
  ASSERT_TRUE(Poskusi("goli", true, TJT_JEZIK_HR, &ocena));
  EXPECT_EQ(ocena, -700000000);
  EXPECT_FALSE(Poskusi("goli", false, TJT_JEZIK_SL, &ocena));
}

TEST(PhraseInClauseNoun, PredicativeAdjectiveWeakFormAndKind21) {
  JzZapisovalnikStavkov o;
  o.stanje->cleni[4] = 1;  // after a copula
  o.Dodaj(o.Clan("(-SFR:(-PZAco:a))", Imenska));
  const auto *n = o.Prvo("(-PPR:");
  ASSERT_NE(n, nullptr);
  // The two penalties add up to -9900000000, which does not fit in 32 bits, so the score must stay
  // a 64-bit number.
  EXPECT_EQ(n->stanje.ocena, -900000000 - 9000000000);

  // A participial phrase is wrapped, its node signs raised.
  JzZapisovalnikStavkov p;
  // Only the sign '0' is raised, to 'A', and '-' stays. Four nodes are put around the phrase, so
  // four brackets follow its own two.
  p.Dodaj(p.Clan("(-PZAco:(0X:a))", [](T_SESTAVNIK &s) { s.raven = 21; }));
  n = p.Prvo("(-PPR:");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(-PPR:(-PFR:(-DPF:(-IGPdb-c:(-PZAco:(AX:a))))))");
  // The agreement lock ends the whole call.
  JzZapisovalnikStavkov z;
  z.stanje->zastavice = 0x400;
  z.Dodaj(z.Clan("(-SFR:(-PZAco:a))", [](T_SESTAVNIK &s) {
    Imenska(s);
    s.znacilke1[1] = 'm';
  }));
  EXPECT_TRUE(z.a.nadaljevanja.empty());
}

TEST(PhraseInClauseNoun, SubjectWithTheHeadNounLeftOut) {
  // Makes the sentence, stores a phrase that ends at konecSkupine and offers it up to that same
  // word. The word after it is then the one that can forbid the omitted noun.
  auto Primer = [](const std::string &besede, int32_t konecSkupine) {
    auto o = std::make_unique<JzZapisovalnikStavkov>();
    o->Besede(besede);
    o->a.imaOpr = 1;
    const int32_t c = o->Clan("(-SFR:(-PRK:a))", [&](T_SESTAVNIK &s) {
      Imenska(s);
      s.zastavice4 = 0x202;
      std::memcpy(s.znacilke1, "zmi----r", 8);
      s.konecSkupine = konecSkupine;
    });
    o->a.DodajZvezoStavku(konecSkupine, o->stanje.get(), c, -1, 0);
    return o;
  };
  auto o = Primer("moj|Ps x|Vd", 1);
  const auto b = o->Z("(-OSB:(-SFR:(-DSF:");
  // One reading for each letter t, p and d, in this order and otherwise alike. The five closing
  // brackets belong to NOZ, JED, DSF, SFR and OSB.
  ASSERT_EQ(b.size(), 3u);
  const std::string osnova = "(-OSB:(-SFR:(-DSF:(-SFR:(-PRK:a)),(-JED:(-NOZnm-";
  EXPECT_EQ(b[0], osnova + "t:[])))))");
  EXPECT_EQ(b[1], osnova + "p:[])))))");
  EXPECT_EQ(b[2], osnova + "d:[])))))");
  const auto *n = o->Prvo("(-OSB:(-SFR:(-DSF:");
  EXPECT_EQ(n->stanje.vrstaOsebka, 1);
  EXPECT_EQ(n->stanje.cleni[8], 0x40);
  EXPECT_EQ(n->stanje.crke[12], 's');

  // Never after "kaj", nor before a genitive or, after "veliko", a noun.
  for (const auto &[besede, konec] :
       std::vector<std::pair<std::string, int32_t>>{{"kaj|Pq x|Vd", 1},
                                                    {"moj|Ps mest|Sozmr", 1},
                                                    {"veliko|Rg hisa|Sozei", 1},
                                                    {"moj|Ps njih|Pp3mmr", 1}}) {
    auto q = Primer(besede, konec);
    EXPECT_TRUE(q->Z("(-OSB:(-SFR:(-DSF:").empty()) << besede;
  }
  // Another word before the same noun is no bar; a noun beyond the segment is none.
  EXPECT_EQ(Primer("malo|Rg hisa|Sozei", 1)->Z("(-OSB:(-SFR:(-DSF:").size(), 3u);
  // Without an OPR unit in the sentence there is none.
  auto r = Primer("moj|Ps x|Vd", 1);
  r->a.imaOpr = 0;
  // Primer has already made its offer with imaOpr set, so those continuations must go before the
  // phrase, number 1, is offered again.
  r->a.nadaljevanja.clear();
  r->a.DodajZvezoStavku(1, r->stanje.get(), 1, -1, 0);
  EXPECT_TRUE(r->Z("(-OSB:(-SFR:(-DSF:").empty());
}

}  // namespace
