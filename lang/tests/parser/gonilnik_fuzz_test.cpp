// Random sentences through the parser's sentence driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lang/parser/pogledbesed.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Mask of the top two bits of a reading's id, 30 and 31. The test sets them at random on the input
// readings and expects them gone, after the parse, from both the result and the input record.
constexpr uint32_t kZastavici = 0xC0000000u;

// The Slovenian parser with a search that marks random segments as clause
// analyses, covered or continued.
struct NakljucniSL : JzAnalizaSL {
  NakljucniSL(JzZbirka *z, std::mt19937 &g) : JzAnalizaSL(z), nakljucje(g) {}
  int32_t AnalizirajSegmente() override {
    for (int32_t s = 0; s < steviloSegmentov; ++s) {
      // The two draws are independent, so a segment with vloga 0 can still get a pokritost of 1 or
      // 2.
      segmenti[s].vloga = nakljucje() % 3 == 0 ? 1 : 0;
      segmenti[s].pokritost = static_cast<int32_t>(nakljucje() % 3);
    }
    return 0;
  }
  // A reference, so the parser draws from the test's own sequence: the number of segments it sees
  // shifts every later draw. The generator must outlive the parser.
  std::mt19937 &nakljucje;
};

// Random sentences of words with random readings (spans, components, flag
// bits, senses, choices) and punctuation, through every mode: the result
// covers every word once, in order; each written reading belongs to one
// word and carries no flag bit and no source letter 'x'; the words record
// is clean again.
TEST(ParserDriverFuzz, RandomSentencesKeepTheResultWhole) {
  const char *const msd[] = {"Somei",   "Gpdr-mzt------n", "Gvpse---d", "Slmei-------------x", "Rsn",
                             "Zop",     "Gppste",          "Od",        "Gvpspe--n",           "Sozei",
                             "Gp-ste-n"};
  const char *const locila[] = {",", ".", "(", ")", ":", "-", "!"};
  const char *const besede[] = {"je", "in", "da", "se", "ki", "xa", "xb", "ne", "kot"};
  // The fixed seed makes a failing round repeat under the same number, but only when the rounds
  // before it run too, since they advance the generator.
  std::mt19937 g(45);
  JzTestnaZbirka zbirka;
  // One parser for every text, as an analyser handle keeps it.
  NakljucniSL parser(&zbirka, g);
  // Reused between rounds, so anything left from a longer text would show up in the checks of a
  // shorter one.
  JzPodatkiBesedila rezultat;
  for (int krog = 0; krog < 3000; ++krog) {
    SCOPED_TRACE(krog);
    JzGradnikPovedi gradnik(zbirka);
    const int povedi = 1 + static_cast<int>(g() % 3);
    for (int p = 0; p < povedi; ++p) {
      const int zetonov = 1 + static_cast<int>(g() % 10);
      for (int t = 0; t < zetonov; ++t) {
        const unsigned izbira = g() % 10;
        if (izbira == 0) {
          gradnik.Znacka(".", RAZRED_NEKONCNA_PIKA, 0);
        } else if (izbira < 3) {
          gradnik.Locilo(locila[g() % std::size(locila)]);
        } else {
          std::vector<std::string> branja;
          const std::string beseda = besede[g() % std::size(besede)];
          // Zero to three readings; with zero the word goes in without any.
          for (unsigned b = g() % 4; b > 0; --b) {
            std::string r = beseda + "+" + msd[g() % std::size(msd)];
            if (g() % 4 == 0) r += ":" + std::to_string(1 + g() % 3);
            if (g() % 3 == 0) {
              r += "/";
              // Counts down so that the last sense gets no comma: s from 3 gives a tail like
              // "/4,7,2".
              for (unsigned s = 1 + g() % 8; s > 0; --s)
                r += std::to_string(1 + g() % 9) + (s > 1 ? "," : "");
            }
            branja.push_back(r);
          }
          gradnik.Beseda(beseda, branja);
        }
      }
      gradnik.KonecPovedi(static_cast<uint8_t>(g() % 8));
    }
    JzPodatkiBesedila &zapis = gradnik.Zapis();
    for (int32_t k = 0; k < zapis.steviloVsehOznak; ++k) {
      TOznakaBesede &o = zapis.oznake[k];
      o.idOznake |= static_cast<uint32_t>(g() % 4) << 30;
      // Slot 0 stays as built. A source at or before k has had its flag draw already, so its flag
      // bits are copied into the component id too. The modulo can't divide by zero, as the loop
      // runs only when there are readings.
      for (int32_t d = 1; d < 3; ++d) {
        if (g() % 2) continue;
        const int32_t drugo = static_cast<int32_t>(g() % static_cast<unsigned>(zapis.steviloVsehOznak));
        o.idLemDelov[d] = zapis.oznake[drugo].idLeme;
        o.idOznakDelov[d] = zapis.oznake[drugo].idOznake;
      }
    }
    for (int32_t w = 0; w < zapis.steviloBesed; ++w) {
      // From -1 to 4, while a word is given at most three readings, so the choice can also be
      // negative or past the last one.
      zapis.izbranaOznaka[w] = static_cast<int32_t>(g() % 6) - 1;
      zapis.izbraniPomen[w] = static_cast<int32_t>(g() % 10);
    }

    const int32_t nacin = static_cast<int32_t>(g() % 5);
    ASSERT_EQ(parser.Analiziraj(gradnik.Besedilo(), &zapis, &rezultat, -1, nacin, 0), 0);

    int32_t naslednja = 0;
    for (int32_t p = 0; p < rezultat.steviloPovedi; ++p) {
      for (int32_t s = 0; s < rezultat.povedSteviloSegmentov[p]; ++s) {
        const int32_t k = rezultat.povedPrviSegment[p] + s;
        // Segments must join without gap or overlap, across sentences too: after segments of 3 and
        // 2 words the next must start at 5.
        ASSERT_EQ(rezultat.segmentPrvaBeseda[k], naslednja);
        naslednja += rezultat.segmentSteviloBesed[k];
      }
    }
    ASSERT_EQ(naslednja, zapis.steviloBesed);
    int32_t branj = 0;
    for (int32_t w = 0; w < rezultat.steviloBesed; ++w) {
      ASSERT_GE(rezultat.steviloOznak[w], 0);
      // A word without readings has its prvaOznaka left unchecked. Counts 2, 0, 1 need starts 0
      // and 2 for the first and third word, and a total of 3.
      if (rezultat.steviloOznak[w] == 0) continue;
      ASSERT_EQ(rezultat.prvaOznaka[w], branj);
      branj += rezultat.steviloOznak[w];
    }
    ASSERT_EQ(branj, rezultat.steviloVsehOznak);
    for (int32_t k = 0; k < rezultat.steviloVsehOznak; ++k) {
      const TOznakaBesede &o = rezultat.oznake[k];
      // Comes before the lookup below, because a failed ASSERT leaves the test and so VrniMsd only
      // gets ids without flag bits.
      ASSERT_EQ(o.idOznake & kZastavici, 0u);
      ASSERT_NE(CrkaMsd(zbirka.VrniMsd(o.idOznake), 19), 'x');
    }
    for (int32_t k = 0; k < zapis.steviloVsehOznak; ++k) ASSERT_EQ(zapis.oznake[k].idOznake & kZastavici, 0u);
  }
}

}  // namespace
