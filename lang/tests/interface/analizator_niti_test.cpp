// Analyser handles with the Slovenian tokenizer and tagger on three threads
// at once, each over its own collection object of one pair whose static
// data (tag table, image) they share: every thread gets what one thread
// alone gets for its text.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "lang/parser/analiza1.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/analizatorfp.h"

namespace {

using namespace analizpomoc;

const T_TJTJEZIKOVNIPAR kSlovenski{GUID_TJT_SLSL, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA, nullptr, nullptr};

// Sentences and every word's readings.
std::vector<std::string> Analiza(RTJTAnalizator &h, const std::u16string &t) {
  RRezultat r;
  T_TJTZAHTEVA z = Zahteva(t);
  int32_t s = TJTAnaliziraj(&h, &r.r, &z);
  if (s != 0) return {"status " + std::to_string(s)};
  std::vector<std::string> izhod = Povedi(r.r, t);
  for (uint64_t w = 0; w < r.r.steviloBesed; ++w)
    for (const std::string &b : Branja(r.r, h.VrniZbirko(), w)) izhod.push_back(b);
  return izhod;
}

TEST(AnalizatorNiti, ThreeThreadsGetWhatOneThreadGets) {
  RParDatoteke par;

  const std::u16string besedila[] = {
      u"Cesta je za njega. Klop je cesta.\nLjubljana je cesta.",
      u"Ljubljane so ceste! Miza je klop, stol je miza.",
      u"Pet cest je za \u010de. Ono bo cesta ... ena cesta.",
  };
  std::vector<std::string> sami[3];
  for (int i = 0; i < 3; ++i) {
    RTJTAnalizator *h = nullptr;
    ASSERT_STATUS(TJTUstvariAnalizator(&h, &kSlovenski), 0);
    sami[i] = Analiza(*h, besedila[i]);
    TJTUniciAnalizator(h);
    ASSERT_GT(sami[i].size(), 4u) << i;
  }

  std::atomic<int> napak{0};
  std::vector<std::thread> niti;
  for (int i = 0; i < 3; ++i)
    niti.emplace_back([&, i] {
      // Each handle costs the parser's rule lookups, seconds under the
      // thread sanitizer: two a thread are enough to set one up beside the
      // others' analyses.
      for (int k = 0; k < 2; ++k) {
        RTJTAnalizator *h = nullptr;
        if (TJTUstvariAnalizator(&h, &kSlovenski) != 0) {
          ++napak;
          return;
        }
        for (int j = 0; j < 3; ++j)
          if (Analiza(*h, besedila[i]) != sami[i]) ++napak;
        TJTUniciAnalizator(h);
      }
    });
  for (std::thread &n : niti) n.join();
  EXPECT_EQ(napak.load(), 0);
}

// Full parsing with unit patterns, by the Slovenian parser and by the
// scripted one that accepts every unit: three threads, each its own handle.
TEST(AnalizatorNiti, FullParsingOnThreeThreadsGetsWhatOneThreadGets) {
  RNamestiZbirko zbirka(UstvariMaloZbirkoZVzorci);
  const std::u16string besedila[] = {u"Mama ima psa. Teta je cesta.", u"Cesta je mama, mama ima psa.",
                                     u"Teta ima psa, cesta je teta."};
  for (bool fp : {false, true}) {
    auto Rocaj = [&] {
      RTJTAnalizator *h = nullptr;
      RAnalizatorFP *f = nullptr;
      if (fp ? UstvariRocajTJT(&f, &kSlovenski) != 0 : TJTUstvariAnalizator(&h, &kSlovenski) != 0)
        return static_cast<RTJTAnalizator *>(nullptr);
      if (fp) h = f;
      TJTNastaviGlobinoAnalize(h, 0);
      return h;
    };
    std::vector<std::string> sami[3];
    for (int i = 0; i < 3; ++i) {
      RTJTAnalizator *h = Rocaj();
      ASSERT_NE(h, nullptr);
      sami[i] = Analiza(*h, besedila[i]);
      // The search ran.
      const auto *jedro = dynamic_cast<const JzAnaliza1 *>(h->razclenjevalnik.get());
      ASSERT_NE(jedro, nullptr);
      EXPECT_GT(jedro->statistikaIskanja.korakiZvez, 0) << i;
      EXPECT_GT(jedro->statistikaIskanja.korakiStavkov, 0) << i;
      TJTUniciAnalizator(h);
      ASSERT_GT(sami[i].size(), 4u) << i;
    }
    std::atomic<int> napak{0};
    std::vector<std::thread> niti;
    for (int i = 0; i < 3; ++i)
      niti.emplace_back([&, i] {
        RTJTAnalizator *h = Rocaj();
        if (!h) {
          ++napak;
          return;
        }
        for (int j = 0; j < 3; ++j)
          if (Analiza(*h, besedila[i]) != sami[i]) ++napak;
        TJTUniciAnalizator(h);
      });
    for (std::thread &n : niti) n.join();
    EXPECT_EQ(napak.load(), 0) << fp;
  }
}

}  // namespace
