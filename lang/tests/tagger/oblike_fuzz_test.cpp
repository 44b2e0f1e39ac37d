// Random and mutated word forms through the word lookup of four variants:
// it never writes past the room, leaves the word as it was and leaves no
// free slot owning a sense list.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lang/tagger/razlicice.h"
#include "lang/tests/support/oznacevalnik_pomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Words that reach most rules, to mutate.
const char *const kSemena[] = {"stricom",   "stricoma",   "hlevem",    "Markija", "re&ccaron;l", "mamin",
                               "Jurcev",    "nevem",      "delajome",  "1.000,5", "-1,5",        "12.3.",
                               "1.5.2004",  "2004-05-12", "5h",        "12x",     "1.2.3",       "12:30",
                               "3/4",       "1&nbsp;001", "&Ccaron;.", "NATO",    "#oznaka",     "dr",
                               "1-r&euml;", "punt&euml;", "Peter's",   "22nd"};

// Entities go in whole, while the lone "&" and ";" build broken ones.
const char *const kKosi[] = {"a", "e",      "i",        "o",      "u", "m", "v",  "c",  "j", "r", "t",
                             "k", "g",      "y",        "n",      "A", "N", "0",  "1",  "2", "5", "9",
                             ".", ",",      ":",        "/",      "-", "+", "h",  "x",  " ", "#", "@",
                             "'", "&nbsp;", "&ccaron;", "&euml;", "&", ";", "ov", "in", "em"};

// Two times in three the form starts from a seed word, otherwise from nothing, and then takes up
// to four random edits, so it may also come out empty.
std::string Nakljucno(std::mt19937 &g) {
  std::uniform_int_distribution<size_t> seme(0, std::size(kSemena) - 1), kos(0, std::size(kKosi) - 1),
      koliko(0, 4);
  std::string s = g() % 3 ? kSemena[seme(g)] : "";
  for (size_t i = koliko(g); i > 0; --i) {
    std::string k = kKosi[kos(g)];
    // The position may equal the length: an insertion then appends, and the erasure below steps
    // back to the last byte. Erasing a single byte can also cut an entity apart.
    size_t kje = s.empty() ? 0 : g() % (s.size() + 1);
    switch (g() % 3) {
      case 0: s.insert(kje, k); break;
      case 1:
        if (!s.empty()) s.erase(kje < s.size() ? kje : s.size() - 1, 1);
        break;
      default: s += k;
    }
  }
  // About one form in 200 grows by 90 to 109 bytes, which puts lengths on both sides of the limit
  // where 99 bytes are still looked up and 100 are not.
  if (g() % 200 == 0) s.append(90 + g() % 20, 'a');
  return s;
}

TEST(OblikeNakljucno, RandomFormsKeepTheInvariants) {
  struct TJezik {
    int32_t jezik;
    std::unique_ptr<JzTestnaZbirka> z;
    // Declared after z so that it is destroyed first, since the tagger is built on a pointer to
    // that collection.
    std::unique_ptr<JzOznacevalnik1> t;
  };
  std::vector<TJezik> jeziki;
  for (int32_t j : {TJT_JEZIK_SL, TJT_JEZIK_SQ, TJT_JEZIK_EN, TJT_JEZIK_DE}) {
    auto z = std::make_unique<JzTestnaZbirka>(j, j);
    // These are forms the rules arrive at, not the seeds themselves: "stricom" gets its readings
    // through "stricem".
    for (const char *f :
         {"stricem", "Markega", "re&ccaron;il", "mamov", "vem", "dr.", "punt", "Peters", "12"})
      z->DodajBesedo(f, "lema", "Smmeo---e", 0, oznpomoc::MnogoPomenov());
    z->DodajBesedo("stricem", "lema", "Psnmei", 0, oznpomoc::MnogoPomenov());
    z->DodajBesedo("dr.", "lema", oznpomoc::Vir("Somei", 'n'), 0, oznpomoc::MnogoPomenov());
    std::unique_ptr<JzOznacevalnik1> t;
    if (j == TJT_JEZIK_SL) t = std::make_unique<JzOznacevalnikSL>(z.get());
    if (j == TJT_JEZIK_SQ) t = std::make_unique<JzOznacevalnikSQ>(z.get());
    if (j == TJT_JEZIK_EN) t = std::make_unique<JzOznacevalnikEN>(z.get());
    if (j == TJT_JEZIK_DE) t = std::make_unique<JzOznacevalnikDE>(z.get());
    // Moving the unique_ptr leaves the collection at its address, so the tagger's pointer stays
    // good.
    jeziki.push_back({j, std::move(z), std::move(t)});
  }
  // A fixed seed, so that a failing form comes up again on the next run.
  std::mt19937 g(37);
  size_t skupaj = 0;
  for (int i = 0; i < 4000; ++i) {
    TJezik &j = jeziki[static_cast<size_t>(i) % jeziki.size()];
    j.z->parametri.oznakeInOmembe = static_cast<int32_t>(g() % 2);
    j.z->iskaneBesede.clear();
    std::string b = Nakljucno(g);
    // Room for 1 to 80 readings is at times too small and at times ample: "12" before a full stop
    // has 75 in Slovenian. The modes run from 0 to 2, and index 0 of each literal picks the null
    // character as the neighbour.
    oznpomoc::Iskanje isk{static_cast<uint32_t>(1 + g() % 80), static_cast<int32_t>(g() % 3),
                          static_cast<int32_t>(g() % 2), "\0.)a"[g() % 4], "\0( "[g() % 3]};
    auto r = oznpomoc::Isci(*j.t, *j.z, b, isk);
    // A reading covers at least its own word, and two when "dr" takes the full stop after it.
    for (const auto &x : r) ASSERT_GE(x.steviloBesed, 1) << b;
    skupaj += r.size();
    // Stops at the first form with a recorded failure, also one that did not leave the test by
    // itself.
    if (HasFailure()) break;
  }
  // Enough of the forms reach a rule that gives readings.
  EXPECT_GT(skupaj, 500u);
}

}  // namespace
