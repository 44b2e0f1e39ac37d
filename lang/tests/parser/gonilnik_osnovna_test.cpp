// Basic parsing end to end: a Slovenian paragraph through the handle at
// depth 3 over a writer-made collection, read back as the engine reads it:
// sentences, segments with their roles, tokens and the pruned readings in
// their order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "lang/interface/analizator.h"
#include "lang/interface/parametri.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/pomoc.h"

namespace {

using namespace analizpomoc;
using S = JzPisecZbirke::T_SKLIC;

const T_TJTJEZIKOVNIPAR kSlovenski{GUID_TJT_SLSL, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA, nullptr, nullptr};

// A sense with its label and group; its handle.
S Pomen(JzPisecZbirke &p, const char *oznaka, uint32_t skupina, std::vector<S> vrste = {},
        std::vector<S> partnerji = {}) {
  JzPisecZbirke::T_PODATKIVZORCA d;
  d.oznaka = oznaka;
  d.e = skupina;
  d.seznam2a = std::move(vrste);
  d.seznam2b = std::move(partnerji);
  return p.DodajPodatke(d);
}

// The fixture's words for the paragraph: a name and an adverb, a verb
// whose frame takes "se", an adjective and two nouns "hiša" whose second
// sense the adjective's first relates to; an auxiliary and a participle
// that make a valency frame.
void DodajBesede(JzPisecZbirke &p) {
  const S pomozni = p.DodajGeslo("biti (p)");
  p.DodajBranje("sem", pomozni, "Gpdr-mzt------n");
  p.DodajBranje("bil", pomozni, "Gvpse---d");
  p.DodajBranje("Janez", p.DodajGeslo("Janez", 1), "Slmei");
  p.DodajBranje("doma", p.DodajGeslo("doma"), "Rsn");
  const S se = p.DodajGeslo("se");
  p.DodajBranje("se", se, "Zp------k");
  const S bati = p.DodajGeslo("bati");
  JzPisecZbirke::T_PODATKIGESLA okvir;
  JzPisecZbirke::T_POSTAVKA delec;
  delec.prvi = 4;
  delec.drugi = 5;
  delec.b = se;
  okvir.postavke = {delec};
  p.NastaviPodatkeGesla(bati, okvir);
  p.DodajBranje("bojim", bati, "Ggnspe", S(), {Pomen(p, "bati", 7001)});
  p.DodajBranje("teme", p.DodajGeslo("tema"), "Sozer");
  const S a2 = Pomen(p, "a2", 5002), a1 = Pomen(p, "a1", 5001);
  p.DodajBranje("lepa", p.DodajGeslo("lep"), "Ppnzei", S(), {a2, a1});
  p.DodajBranje("hi&scaron;a", p.DodajGeslo("hi&scaron;a (stavba)"), "Sozei", S(), {Pomen(p, "b1", 6001)});
  p.DodajBranje("hi&scaron;a", p.DodajGeslo("hi&scaron;a (rod)"), "Sozei", S(),
                {Pomen(p, "b2", 6002, {S(32)}, {S(5001)})});
  p.DodajBranje("stoji", p.DodajGeslo("stati"), "Gvpste");
}

TEST(BasicParsing, AParagraphComesOutAsSentencesSegmentsAndPrunedOrderedReadings) {
  RParDatoteke par(DodajBesede);
  RTJTAnalizator *h = nullptr;
  ASSERT_STATUS(TJTUstvariAnalizator(&h, &kSlovenski), 0);
  TJTNastaviGlobinoAnalize(h, 3);
  RRezultat r;
  const std::u16string t = u"Janez je doma. Bojim se teme. Lepa hiša stoji. Sem bil za njega.";
  T_TJTZAHTEVA z = Zahteva(t);
  ASSERT_STATUS(TJTAnaliziraj(h, &r.r, &z), 0);
  JzZbirka0 *zb = h->VrniZbirko();

  EXPECT_EQ(Povedi(r.r, t), (std::vector<std::string>{"Janez|je|doma|.", "Bojim|se|teme|.",
                                                      "Lepa|hi#a|stoji|.", "Sem|bil|za|njega|."}));
  // A segment per sentence (the tentative boundary before the clitic "je"
  // is taken back); only the verb group has a role, its valency frame's.
  ASSERT_EQ(r.r.steviloSegmentov, 4u);
  for (uint64_t g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(r.r.povedi[g].prviSegment, g);
    EXPECT_EQ(r.r.povedi[g].konecSegmentov, g + 1);
    EXPECT_EQ(r.r.segmenti[g].prvaBeseda, 4 * g);
    EXPECT_EQ(r.r.segmenti[g].konecBesed, g == 3 ? 17u : 4 * g + 4);
    EXPECT_EQ(r.r.segmenti[g].vloga, g == 3 ? VLOGA_DRUGO : VLOGA_BREZ);
  }

  EXPECT_EQ(Branja(r.r, zb, 1), (std::vector<std::string>{"biti Gppste", "biti (v) Gvpste--n"}));
  EXPECT_EQ(Branja(r.r, zb, 2), (std::vector<std::string>{"doma Rsn"}));
  EXPECT_EQ(Branja(r.r, zb, 3), std::vector<std::string>{});
  EXPECT_EQ(r.r.besede[3].vrsta, TJT_NEBESEDA);

  // The verb and its particle were one unit; the verb keeps a reading of
  // its own word.
  EXPECT_EQ(Branja(r.r, zb, 4), (std::vector<std::string>{"bati Ggnspe/1"}));
  EXPECT_EQ(r.r.oznake[r.r.besede[4].prvaOznaka].steviloBesed, 1u);
  EXPECT_EQ(Branja(r.r, zb, 5), (std::vector<std::string>{"se Zp------k"}));

  // The adjective's sense a1 and the noun's sense b2 are related: the
  // noun's reading with b2 comes first, each with the chosen sense first.
  auto prviPomen = [&](uint64_t w) {
    const T_TJTOZNAKA &o = r.r.oznake[r.r.besede[w].prvaOznaka];
    const char *oznaka = o.konecPomenov > o.prviPomen
                             ? zb->VrniOznakoVzorca(static_cast<uint32_t>(r.r.pomeni[o.prviPomen]))
                             : nullptr;
    return std::string(oznaka ? oznaka : "");
  };
  EXPECT_EQ(Branja(r.r, zb, 8), (std::vector<std::string>{"lep Ppnzei/2"}));
  EXPECT_EQ(prviPomen(8), "a1");
  EXPECT_EQ(Branja(r.r, zb, 9),
            (std::vector<std::string>{"hi&scaron;a (rod) Sozei/1", "hi&scaron;a (stavba) Sozei/1"}));
  EXPECT_EQ(prviPomen(9), "b2");
  EXPECT_EQ(TJTUniciAnalizator(h), 0);
}

}  // namespace
