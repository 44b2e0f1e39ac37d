// Valency frames of short Slovenian verb segments.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lang/parser/sl/analizasl.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// A collection that knows "imeti", so that the key lemma resolves.
struct ZbirkaImeti : JzTestnaZbirka {
  ZbirkaImeti() { imeti = DodajBesedo("imeti", "imeti", "Ggnn"); }
  uint32_t imeti;
};

// The frame text the hook writes for one segment of tokens, each a word
// with one reading "lemma+MSD", or punctuation without one; "" for none.
std::string Okvir(ZbirkaImeti &zbirka, JzAnalizaSL &p, const std::vector<std::string> &zetoni) {
  JzGradnikPovedi g(zbirka);
  for (const std::string &z : zetoni) {
    if (z.find('+') == std::string::npos)
      g.Locilo(z);
    else
      g.Beseda(z.substr(0, z.find('+')), {z});
  }
  JzPodatkiBesedila &zapis = g.Zapis();
  p.vhod = p.izhod = &zapis;
  p.besediloKosa = g.Besedilo();
  p.prvaBeseda = 0;
  p.steviloBesed = zapis.steviloBesed;
  p.segmenti[0] = T_SEGMENT{};
  p.steviloSegmentov = 1;
  EXPECT_EQ(p.DolociVezljivost(0), 0);
  const int32_t odmik = p.segmenti[0].besediloSegmenta;
  EXPECT_GE(odmik, 0);
  return odmik > 0 ? zapis.VrniNiz(odmik) : "";
}

struct Primer {
  std::vector<std::string> zetoni;
  const char *okvir;
};

TEST(ParserSlValency, TheShapesOfShortVerbGroups) {
  const Primer primeri[] = {
      // An auxiliary and a participle: the negated auxiliary gives "N".
      {{"biti+Gpdr-mzt------n", "delati+Gvpse---d"}, "(GPPNNemz;PP[0;1];OZ[])"},
      {{"imeti+Gpdr-mzt------n", "delati+Gvpse---d"}, "(GPPDNemz;PP[0;1];OZ[])"},
      {{"biti+Gpdr-mz", "delati+Gvpp"}, "(GPRDT-mz;PP[0;1];OZ[])"},
      // A participle of another kind ends the hook.
      {{"biti+Gpdr-mz", "delati+Gvpxe"}, ""},
      // The participle first.
      {{"delati+Gvpsm---d", "biti+Gpdr-ez"}, "(GPPDNmez;PP[1;0];OZ[])"},
      // A pronoun, the participle, the auxiliary.
      {{"jaz+Zop", "delati+Gvppm", "biti+Gpdr-mz"}, "(GPRDTmmz;PP[2;1];OZ[0])"},
      // A noun subject with a finite verb; a verb alone; a pronoun with it.
      {{"Janez+Simei", "delati+Gppste--------n"}, "(GPSNTtem;PS[1];OS[0])"},
      {{"delati+Gppsed", "tu+Rsn"}, "(GPSDTed-;PP[0];OZ[])"},
      {{"imeti+Gppste--------n", "tu+Rsn"}, "(GPSDTte-;PP[0];OZ[])"},
      {{"jaz+Zope", "delati+Gppste"}, "(GPSDTtee;PP[1];OZ[0])"},
      // An imperative before a full stop.
      {{"delati+Gvpspe--n", "."}, "(GPSDTpe-;PP[0];OZ[])"},
      {{"delati+Gvpspm--n", "!"}, ""},
      // One word, or no shape.
      {{"delati+Gpps"}, ""},
      {{"miza+Sozei", "miza+Sozei"}, ""},
  };
  ZbirkaImeti zbirka;
  JzAnalizaSL parser(&zbirka);
  ASSERT_EQ(parser.VrniStanje(), 0);
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.zetoni[0]);
    EXPECT_EQ(Okvir(zbirka, parser, p.zetoni), p.okvir);
  }
}

TEST(ParserSlValency, BasicParsingGivesTheSegmentItsFrame) {
  ZbirkaImeti zbirka;
  JzAnalizaSL p(&zbirka);
  JzGradnikPovedi g(zbirka);
  g.Beseda("xa", {"xa+Somei"}).Locilo("(").Beseda("xb", {"xb+Somei"}).Locilo(")");
  g.Beseda("sem", {"biti+Gpdr-mzt------n"}).Beseda("bil", {"biti+Gvpse---d"}).Locilo(".");
  JzPodatkiBesedila &zapis = g.Zapis();
  JzPodatkiBesedila rezultat;
  ASSERT_EQ(p.Analiziraj(g.Besedilo(), &zapis, &rezultat, -1, 3, 0), 0);
  ASSERT_EQ(rezultat.steviloSegmentov, 3);
  EXPECT_EQ(rezultat.segmentBesedilo[0], 0);
  EXPECT_EQ(rezultat.segmentBesedilo[1], 0);
  EXPECT_STREQ(rezultat.VrniNiz(rezultat.segmentBesedilo[2]), "(GPPNNemz;PP[0;1];OZ[])");
}

}  // namespace
