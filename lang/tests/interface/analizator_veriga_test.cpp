// The parser in the analyser chain: a paragraph through the tokenizer, the
// tagger and the Slovenian parser, read back from the caller's result record
// as the engine reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "lang/interface/analizator.h"
#include "lang/interface/parametri.h"
#include "lang/interface/zagon.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/pomoc.h"

namespace {

using namespace analizpomoc;

const T_TJTJEZIKOVNIPAR kSlovenski{GUID_TJT_SLSL, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA, nullptr, nullptr};

// The writer-made fixture with an auxiliary and a participle.
void DodajGlagole(JzPisecZbirke &p) {
  auto pomozni = p.DodajGeslo("biti (p)");
  p.DodajBranje("sem", pomozni, "Gpdr-mzt------n");
  p.DodajBranje("bil", pomozni, "Gvpse---d");
}

TEST(ParserChain, BasicParsingThroughTheHandle) {
  RParDatoteke par(DodajGlagole);
  RTJTAnalizator *h = nullptr;
  ASSERT_STATUS(TJTUstvariAnalizator(&h, &kSlovenski), 0);
  ASSERT_NE(dynamic_cast<JzAnalizaSL *>(h->razclenjevalnik.get()), nullptr);
  TJTNastaviGlobinoAnalize(h, 3);
  RRezultat r;
  const std::u16string t = u"Sem bil za njega, je cesta. Cesta je.";
  T_TJTZAHTEVA z = Zahteva(t);
  ASSERT_STATUS(TJTAnaliziraj(h, &r.r, &z), 0);

  EXPECT_EQ(Povedi(r.r, t), (std::vector<std::string>{"Sem|bil|za|njega|,|je|cesta|.", "Cesta|je|."}));
  ASSERT_EQ(r.r.steviloSegmentov, 3u);
  const T_TJTSEGMENT *g = r.r.segmenti;
  EXPECT_EQ(g[0].prvaBeseda, 0u);
  EXPECT_EQ(g[0].konecBesed, 4u);
  EXPECT_EQ(g[1].konecBesed, 8u);
  EXPECT_EQ(g[2].konecBesed, 11u);
  // The valency frame of the verb group: role 1; no text: role 0.
  EXPECT_EQ(g[0].vloga, VLOGA_DRUGO);
  EXPECT_EQ(g[1].vloga, VLOGA_BREZ);
  EXPECT_EQ(g[2].vloga, VLOGA_BREZ);

  JzZbirka0 *zb = h->VrniZbirko();
  EXPECT_EQ(Branja(r.r, zb, 0), (std::vector<std::string>{"biti (p) Gpdr-mzt------n"}));
  EXPECT_EQ(Branja(r.r, zb, 1), (std::vector<std::string>{"biti (p) Gvpse---d"}));
  EXPECT_EQ(Branja(r.r, zb, 2), (std::vector<std::string>{"za Dpet"}));
  EXPECT_TRUE(Branja(r.r, zb, 4).empty());
  EXPECT_EQ(r.r.besede[4].vrsta, TJT_NEBESEDA);
  EXPECT_EQ(Branja(r.r, zb, 5), (std::vector<std::string>{"biti Gppste", "biti (v) Gvpste--n"}));
  EXPECT_EQ(Branja(r.r, zb, 6), (std::vector<std::string>{"cesta Sozei"}));
  EXPECT_EQ(TJTUniciAnalizator(h), 0);
}

// The Slovenian parser with a search that stops, or a valency hook that
// fails, on request.
struct JzSkriptniSL : JzAnalizaSL {
  enum Izid { kNavadno, kUstavi, kNapaka };
  JzSkriptniSL(JzZbirka *z, Izid i, JzDodeljevalnikPodrocij *d) : JzAnalizaSL(z, d), izid(i) {}
  int32_t AnalizirajSegmente() override {
    if (izid == kUstavi) prekinjeno = 1;
    return 0;
  }
  int32_t DolociVezljivost(int32_t j) override {
    return izid == kNapaka ? -1 : JzAnalizaSL::DolociVezljivost(j);
  }
  Izid izid;
};

// Work areas that cannot be had.
struct BrezPodrocij : JzDodeljevalnikPodrocij {
  void *Dodeli(size_t) override { return nullptr; }
};

class RAnalizatorSL : public RTJTAnalizator {
 public:
  explicit RAnalizatorSL(JzSkriptniSL::Izid i, JzDodeljevalnikPodrocij *d = nullptr)
      : izid_(i), podrocja_(d) {}

 protected:
  JzAnaliza *UstvariRazclenjevalnik() override { return new JzSkriptniSL(zbirka.get(), izid_, podrocja_); }

 private:
  JzSkriptniSL::Izid izid_;
  JzDodeljevalnikPodrocij *podrocja_;
};

TEST(ParserChain, TheLayerMapsTheParsersStopAndFailure) {
  RParDatoteke par(DodajGlagole);
  const std::u16string t = u"Sem bil za njega.";
  struct {
    JzSkriptniSL::Izid izid;
    int32_t globina;
    int32_t status;
  } primeri[] = {{JzSkriptniSL::kUstavi, 0, OPOMBA_TJT_PREKINJENO},
                 {JzSkriptniSL::kUstavi, 3, 0},
                 {JzSkriptniSL::kNapaka, 3, NAPAKA_TJT_RAZCLEMBA},
                 {JzSkriptniSL::kNapaka, 2, 0}};
  for (const auto &p : primeri) {
    RAnalizatorSL h(p.izid);
    ASSERT_STATUS(h.Inicializiraj(&kSlovenski), 0);
    TJTNastaviGlobinoAnalize(&h, p.globina);
    RRezultat r;
    T_TJTZAHTEVA z = Zahteva(t);
    EXPECT_STATUS(TJTAnaliziraj(&h, &r.r, &z), p.status);
  }
  // A parser without its work areas is not ready.
  BrezPodrocij brez;
  RAnalizatorSL h(JzSkriptniSL::kNavadno, &brez);
  EXPECT_STATUS(h.Inicializiraj(&kSlovenski), NAPAKA_TJT_RAZCLENJEVALNIK);
  EXPECT_EQ(h.razclenjevalnik, nullptr);
}

}  // namespace
