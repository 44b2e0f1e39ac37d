// Numbers of every kind in every context, from text through the front
// analyser and the normaliser with the collection file: the words a
// Slovenian reader says. Each rule of agreement has a case that fails
// when the rule is dropped (marked at the case). Every miss is listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analiza/analizator.h"
#include "engine/model/fonemi/fonemi.h"
#include "engine/stopnje/normalizator/besednik.h"
#include "engine/tests/data/podatki.h"
#include "engine/tests/stopnje/normalizator/povedi.h"
#include "lang/interface/zagon.h"

namespace {

using namespace besednikpomoc;

class BranjeStevilPodatki : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(podatkipomoc::ZacniKnjiznico());
    zagnana = true;
    ASSERT_EQ(stopnja.Inicializiraj(), 0);
    stopnja.moznosti = T_ORAMOZNOSTIBRANJA::Privzete();
    ASSERT_EQ(analizator.Inicializiraj(), 0);
  }
  void TearDown() override {
    analizator.Sprosti();
    stopnja.Sprosti();
    if (zagnana) TJTZakljuci();
  }

  // The words said for a text, one sentence after another, an
  // abbreviation's by its expansion, a name said as it sounds with its
  // phonemes ("C/ts\"e:"); punctuation left out.
  std::string Receno(const std::string &besedilo) {
    std::u16string t = U16(besedilo);
    EXPECT_EQ(analizator.NastaviBesedilo(t.c_str(), t.size()), 0);
    std::string s;
    RDinTabela<ROraPoved *> izhod;
    for (int32_t st = 0; st >= 0;) {
      st = analizator.RazcleniBesedilo(izhod, nullptr);
      for (ROraPoved *p : izhod) {
        EXPECT_EQ(stopnja.ZacniPoved(p, &obvestilnik), 0);
        EXPECT_EQ(stopnja.ObdelajPoved(), 0);
        for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje)
          if (auto *b = dynamic_cast<const ROraElBeseda *>(v->vrednost)) {
            s += (s.empty() ? "" : " ") +
                 Utf8(b->okrajsava && !b->naglas.JePrazen() ? b->naglas : b->besedilo);
            if (b->branja[0].idLeme == 0 && b->virIzgovarjave == ROraElBeseda::IZGOVARJAVA_PRAVILA) {
              s += '/';
              for (size_t i = 0; i < b->izgovarjava.VrniDolzino(); ++i) s += VrniImeFonema(b->izgovarjava[i]);
            }
          }
        delete p;
      }
      izhod.OdstraniVse();
    }
    return s;
  }

  bool zagnana = false;
  ROraStBesednik stopnja;
  ROraAnalizator analizator;
  ROraObvestilnik obvestilnik;
};

struct T_PRIMER {
  const char *besedilo;
  const char *receno;
};

// clang-format off
const T_PRIMER kPrimeri[] = {
    // Bare numbers, groups of thousands, decimals.
    {"Imam 5.", "Imam pet"},
    {"Mesto ima 12 500 prebivalcev.", "Mesto ima dvanajst tisoč petsto prebivalcev"},
    {"Prebivalcev je 1.234.567.890.",
     "Prebivalcev je milijarda dvesto štiriintrideset milijonov petsto sedeminšestdeset tisoč osemsto devetdeset"},
    {"Leta 2002 je snežilo.", "Leta dva tisoč dva je snežilo"},
    // The counted symbol in the count form of the number: 1, 2, 3 and 4,
    // 5 and up, by the last two digits, and after decimals.
    {"Popust je 1 %.", "Popust je en odstotek"},
    {"Popust je 2 %.", "Popust je dva odstotka"},
    {"Popust je 3 %.", "Popust je trije odstotki"},
    {"Popust je 4 %.", "Popust je štirje odstotki"},
    {"Popust je 5 %.", "Popust je pet odstotkov"},
    {"Popust je 21 %.", "Popust je enaindvajset odstotkov"},
    {"Popust je 102 %.", "Popust je sto dva odstotka"},
    {"Popust je 1,5 %.", "Popust je ena cela pet odstotka"},
    // Units of measure, as their words.
    {"Tehta 7 kg.", "Tehta sedem kilogramov"},
    {"Pot je dolga 2 km.", "Pot je dolga dva kilometra"},
    {"Kupil sem 1,5 l mleka.", "Kupil sem ena cela pet litra mleka"},
    {"Razdalja je 100 m.", "Razdalja je sto metrov"},
    {"Dodaj 250 ml vode.", "Dodaj dvesto petdeset mililitrov vode"},
    {"Dodaj 50 g sladkorja.", "Dodaj petdeset gramov sladkorja"},
    {"Disk ima 500 GB.", "Disk ima petsto gigabajtov"},
    {"Datoteka ima 3 MB.", "Datoteka ima trije megabajti"},
    {"Datoteka ima 1 kB.", "Datoteka ima en kilobajt"},
    {"Vozi 50 km/h.", "Vozi petdeset kilometrov na uro"},
    {"Danes je 25 °C.", "Danes je petindvajset stopinj Celzija"},
    {"Voda vre pri 100 °C.", "Voda vre pri sto stopinjah Celzija"},
    // Ranges: the first number agrees with what the second counts.
    {"Popust je 5–10 %.", "Popust je pet do deset odstotkov"},
    {"Na voljo so 3-4 sobe.", "Na voljo so tri do štiri sobe"},
    {"Na voljo so 3–4 avtomobili.", "Na voljo so trije do štirje avtomobili"},
    {"Obresti so zrasle za 3–4 %.", "Obresti so zrasle za tri do štiri odstotke"},
    // Money: signs and codes after the amount.
    {"Stane 6 €.", "Stane šest evrov"},
    {"Stane 2 €.", "Stane dva evra"},
    {"Stane 9 $.", "Stane devet dolarjev"},
    {"Stane 3 EUR.", "Stane trije evri"},
    {"Stane 1 USD.", "Stane en ameriški dolar"},
    {"Stane 12,50 EUR.", "Stane dvanajst celih petdeset evra"},
    {"Stane EUR 15.", "Stane petnajst evrov"},
    {"Stane € 20.", "Stane dvajset evrov"},
    // The gender of the counted noun.
    {"Imam 2 hiši.", "Imam dve hiši"},
    {"Vidim 2 avtomobila.", "Vidim dva avtomobila"},
    // The case of the preposition before the number.
    {"Obresti so zrasle za 3 %.", "Obresti so zrasle za tri odstotke"},
    {"Pridem čez 3 dni.", "Pridem čez tri dni"},
    {"Pridem v 5 minutah.", "Pridem v petih minutah"},
    {"Cena je padla na 4 €.", "Cena je padla na štiri evre"},
    // Ordinals in the gender and case of their noun.
    {"To je 2. ulica.", "To je druga ulica"},
    {"Živim na 2. ulici.", "Živim na drugi ulici"},
    {"To je 5. nadstropje.", "To je peto nadstropje"},
    {"Sedel je v 1. vrsti.", "Sedel je v prvi vrsti"},
    {"Berem 12. poglavje.", "Berem dvanajsto poglavje"},
    {"Odprto od 3. junija.", "Odprto od tretjega junija"},
    {"Pridem 1. januarja.", "Pridem prvega januarja"},
    {"Med 7. in 8. uro.", "Med sedmo in osmo uro"},
    {"Od 8. do 10. maja.", "Od osmega do desetega maja"},
    // Roman ordinals after a name and before a noun.
    {"Ludvik XII. je bil kralj.", "Ludvik dvanajsti je bil kralj"},
    {"Preberi XII. poglavje.", "Preberi dvanajsto poglavje"},
    // Times: the hour in the case of ob, od, do.
    {"Ob 7:15 pridem.", "Ob sedmih petnajst pridem"},
    {"Ob 8.00 pridem.", "Ob osmih pridem"},
    {"Odprto je od 9:00 do 17:30.", "Odprto je od devetih do sedemnajstih trideset"},
    {"Ura je 00:40.", "Ura je nič štirideset"},
    {"Ura je 12:30.", "Ura je dvanajst trideset"},
    {"Tekma se je končala 3:2.", "Tekma se je končala tri proti dve"},
    {"Ura je 12.30.", "Ura je dvanajst trideset"},
    // Dates spaced and unspaced, a day and a month, the year.
    {"Rojen je 10. 10. 2010.", "Rojen je desetega desetega dva tisoč deset"},
    {"Rojen je 10.10.2010.", "Rojen je desetega desetega dva tisoč deset"},
    {"Pridem 3.6. zjutraj.", "Pridem tretjega šestega zjutraj"},
    {"Dne 1.1.2001 je bilo mrzlo.", "Dne prvega prvega dva tisoč ena je bilo mrzlo"},
    // Keys and key combinations.
    {"Pritisni F12.", "Pritisni F/\"Ef dvanajst"},
    {"Pritisni Ctrl+C.", "Pritisni Ctrl/k\"O:ntrOl plus C/ts\"e:"},
    {"Pritisni Alt+F4.", "Pritisni Alt/\"a:lt plus F/\"Ef štiri"},
    {"Pritisni Shift+Tab.", "Pritisni Shift/S\"i:ft plus Tab/t\"a:p"},
    // Words of the collection are never spelled; abbreviations.
    {"Rad imam to.", "Rad imam to"},
    {"Vem, t.j. ne vem.", "Vem to je ne vem"},
    {"To je ang. izraz.", "To je angleško izraz"},
    {"Npr. to.", "na primer to"},
};
// clang-format on

TEST_F(BranjeStevilPodatki, EveryKindInEveryContextAsAReaderSaysIt) {
  size_t zadetkov = 0;
  std::string zgresene;
  for (const T_PRIMER &p : kPrimeri) {
    const std::string r = Receno(p.besedilo);
    if (r == p.receno)
      ++zadetkov;
    else
      zgresene += std::string("\n  ") + p.besedilo + "\n    said:     " + r + "\n    expected: " + p.receno;
  }
  EXPECT_TRUE(zgresene.empty()) << zadetkov << " of " << std::size(kPrimeri)
                                << " read right; misses:" << zgresene;
}

}  // namespace
