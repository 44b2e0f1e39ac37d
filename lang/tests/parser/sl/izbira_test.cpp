// The choice among the readings a segment's eliminations leave.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/parser/sl/analizasl.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/branja.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// The Slovenian parser's segment hook over one sentence written as
// JzGradnikPovedi::Opis takes it, the segment from word `od` on; the
// collection knows "biti".
class Okolje {
 public:
  explicit Okolje(const std::string &opis, int32_t od = 0) : gradnik(zbirka) {
    zbirka.DodajBesedo("biti", "biti", "Gpn");
    jedro = std::make_unique<JzAnalizaSL>(&zbirka);
    gradnik.Opis(opis);
    zapis = &gradnik.Zapis();
    jedro->vhod = zapis;
    jedro->besediloKosa = gradnik.Besedilo();
    jedro->prvaBeseda = od;
    jedro->steviloBesed = zapis->steviloBesed - od;
    EXPECT_EQ(jedro->IzlociOznakeSegmenta(), 0);
  }
  std::string Prva(int32_t w) {
    const std::vector<std::string> b = ZivaBranja(*zapis, zbirka, w);
    return b.empty() ? "" : b[0];
  }

  JzTestnaZbirka zbirka;
  JzGradnikPovedi gradnik;
  std::unique_ptr<JzAnalizaSL> jedro;
  JzPodatkiBesedila *zapis = nullptr;
};

const char *const kOdpre = "odpreti+Gppste";
const std::string kNovoOkno = " novo|nov+Pkosei|nov+Pkoset|novo+Rno okno|Sosei|Soset";
const char *const kDatoteke = " datoteke|datoteka+Sozer|datoteka+Sozmi|datoteka+Sozmt";
const char *const kStrani = " strani|stran+Sozer|stran+Sozdt|stran+Sozmt";

TEST(SlovenianChoice, ANounPhraseTakesTheCaseItsPlaceAsksFor) {
  struct Primer {
    std::string opis;
    int32_t beseda;
    const char *prva;
  } primeri[] = {
      // The first phrase after a transitive verb is its object, and its
      // modifier agrees.
      {std::string("Odpre|") + kOdpre + kNovoOkno, 2, "Soset"},
      {std::string("Odpre|") + kOdpre + kNovoOkno, 1, "Pkoset"},
      // Not after a reflexive "se", nor after a verb of the intransitive
      // list, nor after "biti", nor without a verb.
      {std::string("Odpre|") + kOdpre + " se|sebe+Zp---t" + kNovoOkno, 3, "Sosei"},
      {"Manjka|manjkati+Gppste" + kNovoOkno, 2, "Sosei"},
      {"je|biti+Gppste" + kNovoOkno, 2, "Sosei"},
      {"Je|je+Rsn okno|Soset|Sosei", 1, "Sosei"},
      // Not before an infinitive, which the verb takes.
      {std::string("za&ccaron;ne|za&ccaron;eti+Gppste okno|Sosei|Soset &ccaron;akati|&ccaron;akati+Gpn"), 1,
       "Sosei"},
      // The dual only after a number that asks for it.
      {"Atoma|atom+Somer|atom+Somdi podatkov|podatek+Sommr", 0, "Somer"},
      // A preposition's reading stays first.
      {std::string("Odpre|") + kOdpre + " med|med+Dpeo|med+Somet--ne okno|Soseo", 1, "Dpeo"},
      // Only the first phrase after the verb.
      {std::string("Odpre|") + kOdpre + " okno|Sosei|Soset @, okno|Sosei|Soset", 3, "Sosei"},
      // Before a verb of the first or second person, a noun is its object.
      {"dokument|Somei|Somet--ne nalo&zcaron;ite|nalo&zcaron;iti+Gppsdm", 0, "Somet--ne"},
      {"dokument|Somei|Somet--ne nalo&zcaron;i|nalo&zcaron;iti+Gppste", 0, "Somei"},
      // Phrases joined by "in" or "ali" share their case.
      {std::string("Odpre|") + kOdpre + " okno|Sosei|Soset in|in+Vpe geslo|Sosei|Soset", 3, "Soset"},
      {"okno|Sosei|Soset in|in+Vpe geslo|Soset|Sosei", 2, "Sosei"},
      // A negated verb's object is a genitive.
      {std::string("Ne|ne+L najde|najti+Gppste") + kDatoteke, 2, "Sozer"},
      {std::string("Najde|najti+Gppste") + kDatoteke, 1, "Sozmt"},
      // After a noun phrase, the genitive.
      {std::string("Kopiraj|kopirati+Gpv-de vsebino|vsebina+Sozet") + kDatoteke, 2, "Sozer"},
      // Before "kot", the case of the phrase before it.
      {"Nastavi|nastaviti+Gpv-de sliko|slika+Sozet kot|kot+Vde ozadje|Sosei|Soset", 3, "Soset"},
      // After a preposition, the case of its first reading.
      {"s|s+Dpeo|s+Dpet kodo|koda+Sozet|koda+Sozeo", 1, "Sozeo"},
      {"s|s+Dpeo|s+Dpet kodo|koda+Sozet|koda+Sozeo", 0, "Dpeo"},
      {"s|s+Dpet|s+Dpeo kodo|koda+Sozet|koda+Sozeo", 1, "Sozet"},
      {"s|s+Dpeo|s+Dpet katero|kateri+Zz-zet----p|kateri+Zz-zeo----p je|biti+Gvpste", 1, "Zz-zeo----p"},
      // After 3, 4 or 103 the plural, after 2 the dual; not after 13 or 12
      // (the numbers without readings, which would decide by agreement; the
      // readings of one case, differing in number).
      {"Izbri&scaron;i|izbrisati+Gpv-de 3 enote|enota+Sozet|enota+Sozmt", 2, "Sozmt"},
      {"Izbri&scaron;i|izbrisati+Gpv-de 103 enote|enota+Sozet|enota+Sozmt", 2, "Sozmt"},
      {"Izbri&scaron;i|izbrisati+Gpv-de 13 enote|enota+Sozet|enota+Sozmt", 2, "Sozet"},
      {std::string("Izbri&scaron;i|izbrisati+Gpv-de 2") + kStrani, 2, "Sozdt"},
      {std::string("Izbri&scaron;i|izbrisati+Gpv-de 12") + kStrani, 2, "Sozmt"},
      // A noun reading goes before a verb's only where a verb or a
      // preposition asks for its case.
      {"Vpi&scaron;ite|vpisati+Gpv-dm poverila|poveriti+Gpdrsm|poverilo+Sosmt", 1, "Sosmt"},
      {"Ukaz|ukaz+Somei zahteva|zahtevati+Gppste|zahteva+Sozei", 1, "Gppste"},
      // After "biti", an adjective agreeing with the subject is no adverb.
      {"Polje|polje+Sosei je|biti+Gppste prazno|prazno+Rno|prazen+Pkosei", 2, "Pkosei"},
      {"Polje|polje+Sosei dela|delati+Gppste prazno|prazno+Rno|prazen+Pkosei", 2, "Rno"},
      {"Polje|polje+Sosei je|biti+Gppste mogo&ccaron;e|mogo&ccaron;e+Rno|mogo&ccaron;+Pkosei najti|najti+Gpn",
       2, "Rno"},
  };
  for (const Primer &p : primeri) {
    Okolje o(p.opis);
    EXPECT_EQ(o.Prva(p.beseda), p.prva) << p.opis;
  }
}

TEST(SlovenianChoice, ASegmentOpeningWithKotOrInTakesTheCaseOfThePhraseBefore) {
  Okolje kot("argument|Somet--ne|Somei kot|kot+Vde niz|Somei|Somet--ne", 1);
  EXPECT_EQ(kot.Prva(2), "Somet--ne");
  Okolje in("okno|Soset|Sosei in|in+Vpe geslo|Sosei|Soset", 1);
  EXPECT_EQ(in.Prva(2), "Soset");
  Okolje pika("okno|Soset|Sosei @. in|in+Vpe geslo|Sosei|Soset", 2);
  EXPECT_EQ(pika.Prva(3), "Sosei") << "no phrase right before";
}

TEST(SlovenianChoice, NothingIsEliminated) {
  Okolje o(std::string("Odpre|") + kOdpre + kNovoOkno);
  EXPECT_EQ(ZivaBranja(*o.zapis, o.zbirka, 2), (std::vector<std::string>{"Soset", "Sosei"}));
  EXPECT_EQ(ZivaBranja(*o.zapis, o.zbirka, 1), (std::vector<std::string>{"Pkoset", "Pkosei", "Rno"}));
}

}  // namespace
