/*
 * Checks two notifiers: ROraObvestilnikSlovar, which finds words in a SAPI lexicon and returns
 * phoneme codes, and ROraObvestilnikMS, which turns the actions of a SAPI site into rate, volume,
 * skip and abort. The lexicon tests add entries to a registered fake, ask for a word with or
 * without a tag, and compare codes and status. The site tests set fields of a fake site, call
 * PreveriAkcije() and then read the notifier, because a change reaches it through that poll. The
 * last test does both at once from several threads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "sapi/pisanje/obvestilniki.h"
#include "sapi/tests/support/lazna_stran.h"
#include "sapi/tests/support/lazni_slovar.h"
#include "testsupport/registry_sandbox.h"

using oratel_test::RLaznaStran;
using oratel_test::RLazniSlovar;
using oratel_test::RRegistriranSlovar;

namespace {
// By the look-ups below, a tag starting with S matches entries stored as SPPS_Noun and one
// starting with G those stored as SPPS_Verb. No test stores an entry just for the P tag, so it
// shows what happens when nothing matches exactly.
constexpr char kSamostalnik[DOLZINA_MSD] = "Somei--------------";
constexpr char kGlagol[DOLZINA_MSD] = "Ggnn---------------";
constexpr char kPridevnik[DOLZINA_MSD] = "Ppnmei-------------";

std::vector<T_ORAFONEM> Kode(const RNizF &niz) { return {niz.VrniNiz(), niz.VrniNiz() + niz.VrniDolzino()}; }

class ObvestilnikSlovar : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp() keeps the test body from running, so no look-up is made without
    // the sandbox and the registered lexicon.
    ASSERT_TRUE(sandbox_.Ok());
    ASSERT_TRUE(registracija_.Ok());
  }
  void Dodaj(const std::u16string &beseda, SPPARTOFSPEECH vrsta, const std::u16string &idji,
             SPLEXICONTYPE slovar = eLEXTYPE_USER, LANGID jezik = 1060) {
    registracija_.slovar.Dodaj({beseda, jezik, vrsta, slovar, idji});
  }
  std::vector<T_ORAFONEM> Izgovori(const std::u16string &beseda, const char *msd, int32_t *status,
                                   size_t dolzina = SIZE_MAX) {
    ROraObvestilnikSlovar o;
    // The list starts as 55, 55, 55: a look-up that finds nothing must leave exactly that, and one
    // that succeeds must replace it, not append to it.
    RNizF fonemi(T_ORAFONEM(55), 3);
    *status = o.VrniIzgovarjavo(fonemi, beseda.c_str(), dolzina, msd);
    return Kode(fonemi);
  }

  // Declared first, so it is built before registracija_ and destroyed after it; the registration
  // lives wholly inside the sandbox.
  oratel_test::RegistrySandbox sandbox_;
  RRegistriranSlovar registracija_;
};
}  // namespace

TEST_F(ObvestilnikSlovar, AnswersFromTheUserAndApplicationLexicons) {
  // Length and stress marks follow their vowel and merge with it: the six characters give four
  // codes, with i and its two marks becoming the single 27.
  Dodaj(u"miza", SPPS_Noun, u"mi\u02D0\u02C8za");
  Dodaj(u"stol", SPPS_Unknown, u"stoul", eLEXTYPE_APP);
  Dodaj(u"klop", SPPS_Unknown, u"klop", eLEXTYPE_VENDORLEXICON);
  // 1033 is US English. The entry is in the user lexicon, so only its language keeps it from being
  // found.
  Dodaj(u"vrata", SPPS_Unknown, u"vrata", eLEXTYPE_USER, 1033);
  int32_t s;
  EXPECT_EQ(Izgovori(u"miza", nullptr, &s), (std::vector<T_ORAFONEM>{33, 27, 59, 1}));
  EXPECT_EQ(s, 0);
  EXPECT_EQ(Izgovori(u"stol", nullptr, &s), (std::vector<T_ORAFONEM>{47, 49, 38, 52, 31}));
  EXPECT_EQ(s, 0);
  // Other lexicons and other languages are not asked; the phonemes stay.
  EXPECT_EQ(Izgovori(u"klop", nullptr, &s), (std::vector<T_ORAFONEM>{55, 55, 55}));
  EXPECT_EQ(s, ORA_E_NI_PODATKA);
  Izgovori(u"vrata", nullptr, &s);
  EXPECT_EQ(s, ORA_E_NI_PODATKA);
  Izgovori(u"okno", nullptr, &s);
  EXPECT_EQ(s, ORA_E_NI_PODATKA);
  // The length given counts only up to a 0.
  EXPECT_EQ(Izgovori(u"miza", nullptr, &s, 400), (std::vector<T_ORAFONEM>{33, 27, 59, 1}));
}

TEST_F(ObvestilnikSlovar, ChoosesThePronunciationByTheTagsPartOfSpeech) {
  Dodaj(u"sedem", SPPS_Noun, u"s\u025Bd\u0259m");
  int32_t s;
  EXPECT_EQ(Izgovori(u"sedem", kSamostalnik, &s), (std::vector<T_ORAFONEM>{47, 16, 11, 19, 33}));
  EXPECT_EQ(s, 0);
  // The word is there, but only as a noun. An entry with another part of speech is no substitute,
  // so the verb tag gets no data.
  Izgovori(u"sedem", kGlagol, &s);
  EXPECT_EQ(s, ORA_E_NI_PODATKA);

  Dodaj(u"sedem", SPPS_Verb, u"s\u025B\u02C8d\u0259m");
  EXPECT_EQ(Izgovori(u"sedem", kGlagol, &s), (std::vector<T_ORAFONEM>{47, 17, 11, 19, 33}));
  EXPECT_EQ(Izgovori(u"sedem", kSamostalnik, &s), (std::vector<T_ORAFONEM>{47, 16, 11, 19, 33}));
  // A tag with no part of speech takes the first.
  EXPECT_EQ(Izgovori(u"sedem", PRAZNA_MSD, &s), (std::vector<T_ORAFONEM>{47, 16, 11, 19, 33}));
  Izgovori(u"sedem", kPridevnik, &s);
  EXPECT_EQ(s, ORA_E_NI_PODATKA);
}

TEST_F(ObvestilnikSlovar, AnEntryWithoutAPartOfSpeechServesEveryTag) {
  Dodaj(u"Ljubljana", SPPS_Unknown, u"ljubljana");
  Dodaj(u"Ljubljana", SPPS_Noun, u"lubljana");
  Dodaj(u"Ptuj", SPPS_NotOverriden, u"ptuj");
  int32_t s;
  // The second code tells the entries apart: 52 is the u of "lubljana", 28 the j of "ljubljana".
  // The noun tag prefers its exact match although the entry without a part of speech was added
  // first; the other tag falls back to that one.
  EXPECT_EQ(Izgovori(u"Ljubljana", kSamostalnik, &s)[1], 52);
  EXPECT_EQ(Izgovori(u"Ljubljana", kPridevnik, &s)[1], 28);
  EXPECT_EQ(Izgovori(u"Ptuj", kGlagol, &s).size(), 4u);
  EXPECT_EQ(s, 0);
  // Of two without one, the first as the lexicon lists them.
  Dodaj(u"Kranj", SPPS_Unknown, u"ba");
  Dodaj(u"Kranj", SPPS_NotOverriden, u"baba");
  // "ba" gives two codes and "baba" four, so the size alone shows which entry was taken.
  EXPECT_EQ(Izgovori(u"Kranj", kSamostalnik, &s).size(), 2u);
  EXPECT_EQ(s, 0);
}

TEST_F(ObvestilnikSlovar, LongWordsAreNeverLookedUp) {
  std::u16string dolga(ROraObvestilnikSlovar::NAJDALJSA_BESEDA, u'a');
  Dodaj(dolga, SPPS_Unknown, u"a");
  // One letter over the limit, yet present in the lexicon: if it were asked for, it would be
  // found, so the failure below can come only from the length check.
  Dodaj(dolga + u"a", SPPS_Unknown, u"a");
  int32_t s;
  EXPECT_EQ(Izgovori(dolga, nullptr, &s).size(), 1u);
  Izgovori(dolga + u"a", nullptr, &s);
  EXPECT_EQ(s, ORA_E_NI_PODATKA);
  Izgovori(u"", nullptr, &s);
  EXPECT_EQ(s, ORA_E_NI_PODATKA);
  // The fake records each question. Only the word of exactly the greatest length got through; the
  // longer and the empty one were turned away before the lexicon was asked.
  EXPECT_EQ(registracija_.slovar.Vprasanja(), std::vector<std::u16string>{dolga});
}

TEST_F(ObvestilnikSlovar, ReusesAndGrowsTheListForEveryLookUp) {
  std::u16string dolga(300, u'a');
  Dodaj(u"a", SPPS_Unknown, u"b");
  // Three hundred letters become 300 codes, so the same notifier and list must cope with results
  // of 1, 1, 300 and again 1 code.
  Dodaj(u"b", SPPS_Unknown, dolga);
  Dodaj(u"b", SPPS_Noun, u"p");
  ROraObvestilnikSlovar o;
  RNizF fonemi;
  ASSERT_EQ(o.VrniIzgovarjavo(fonemi, u"a", 1, nullptr), 0);
  EXPECT_EQ(Kode(fonemi), std::vector<T_ORAFONEM>{4});
  ASSERT_EQ(o.VrniIzgovarjavo(fonemi, u"b", 1, kSamostalnik), 0);
  EXPECT_EQ(Kode(fonemi), std::vector<T_ORAFONEM>{43});
  ASSERT_EQ(o.VrniIzgovarjavo(fonemi, u"b", 1, nullptr), 0);
  EXPECT_EQ(fonemi.VrniDolzino(), 300u);
  // A short result after the long one must not keep any of the 300 old codes.
  ASSERT_EQ(o.VrniIzgovarjavo(fonemi, u"a", 1, nullptr), 0);
  EXPECT_EQ(Kode(fonemi), std::vector<T_ORAFONEM>{4});
}

// Does not use the fixture, because that would register a lexicon. The notifier must still be
// constructible and answer with a status.
TEST(ObvestilnikSlovarBrez, WithoutALexiconEveryWordGetsTheBasesAnswer) {
  oratel_test::RegistrySandbox sandbox;
  ASSERT_TRUE(sandbox.Ok());
  ROraObvestilnikSlovar o;
  EXPECT_FALSE(o.ImaSlovar());
  RNizF fonemi;
  EXPECT_EQ(o.VrniIzgovarjavo(fonemi, u"miza", 4, nullptr), ORA_E_NI_PODATKA);
  RNizU naglas;
  EXPECT_EQ(o.VrniNaglas(naglas, u"miza", 4, nullptr), ORA_E_NI_PODATKA);
}

TEST(ObvestilnikMS, TakesTheSitesActions) {
  oratel_test::RegistrySandbox sandbox;
  RLaznaStran stran;
  {
    // The inner block ends the notifier's life before the last count: the site goes from one
    // reference to two and back to one.
    ROraObvestilnikMS o(&stran);
    EXPECT_EQ(stran.Reference(), 2u);
    EXPECT_EQ(o.VrniFrekvencoVzorcenja(), 16000);
    o.NastaviFrekvencoVzorcenja(22050);
    EXPECT_EQ(o.VrniFrekvencoVzorcenja(), 22050);

    // The factor is 3 to the power of rate / 10, with the rate held to -10..10. So 5 gives the
    // square root of 3, -1 gives 0.896, and 40 counts as 10. The last row leaves 1/3 behind, which
    // the checks after the loop rely on.
    struct Primer {
      LONG hitrost;
      float faktor;
    } hitrosti[] = {{-10, 1.0f / 3},   {0, 1},  {10, 3},        {5, std::sqrt(3.0f)},
                    {-1, 0.89595845f}, {40, 3}, {-40, 1.0f / 3}};
    for (const Primer &p : hitrosti) {
      stran.akcije = SPVES_RATE;
      stran.hitrost = p.hitrost;
      EXPECT_EQ(o.PreveriAkcije(), 0);
      EXPECT_FLOAT_EQ(o.VrniHitrost(), p.faktor) << p.hitrost;
    }
    stran.akcije = SPVES_VOLUME;
    stran.glasnost = 50;
    o.PreveriAkcije();
    EXPECT_FLOAT_EQ(o.VrniGlasnost(), 0.5f);
    // Unasked, rate and volume stay.
    stran.hitrost = 0;
    // The rate bit is not set, so the site's 0, which would mean a factor of 1, is not taken over.
    o.PreveriAkcije();
    EXPECT_FLOAT_EQ(o.VrniHitrost(), 1.0f / 3);
    EXPECT_FLOAT_EQ(o.VrniGlasnost(), 0.5f);

    stran.akcije = SPVES_SKIP;
    stran.preskok = -3;
    o.PreveriAkcije();
    int64_t stevilo = 0;
    EXPECT_TRUE(o.JePreskok(&stevilo));
    EXPECT_EQ(stevilo, -3);
    // Polled again before it is done, the same skip is no new request.
    o.PreveriAkcije();
    ASSERT_TRUE(o.VrniPreskok(&stevilo));
    // Finishing reports the count to the site and clears the request; from then on JePreskok()
    // returns false and sets the count to 0.
    o.KoncajPreskok(stevilo);
    EXPECT_EQ(stran.dokoncaniPreskoki, std::vector<LONG>{-3});
    EXPECT_FALSE(o.JePreskok(&stevilo));
    EXPECT_EQ(stevilo, 0);
    o.PreveriAkcije();
    EXPECT_FALSE(o.JePreskok());

    // A skip the site no longer asks for is dropped; an abort stays.
    stran.akcije = SPVES_SKIP | SPVES_ABORT;
    o.PreveriAkcije();
    EXPECT_TRUE(o.JePrekinjeno());
    stran.akcije = 0;
    o.PreveriAkcije();
    EXPECT_FALSE(o.JePreskok());
    EXPECT_TRUE(o.JePrekinjeno());
  }
  EXPECT_EQ(stran.Reference(), 1u);

  // Without a site a poll succeeds and changes nothing, and the factor stays at 1.
  ROraObvestilnikMS brez(nullptr);
  EXPECT_EQ(brez.PreveriAkcije(), 0);
  EXPECT_FALSE(brez.JePrekinjeno());
  EXPECT_FLOAT_EQ(brez.VrniHitrost(), 1.0f);
}

// Stage threads ask for words and factors while the writer's thread polls
// the site.
TEST(ObvestilnikMSNiti, StageThreadsAskWhileTheSiteIsPolled) {
  oratel_test::RegistrySandbox sandbox;
  RRegistriranSlovar registracija;
  registracija.slovar.Dodaj({u"miza", 1060, SPPS_Noun, eLEXTYPE_USER, u"miza"});
  registracija.slovar.Dodaj({u"stol", 1060, SPPS_Noun, eLEXTYPE_USER, u"stol"});
  RLaznaStran stran;
  ROraObvestilnikMS o(&stran);
  std::vector<std::thread> niti;
  // Each thread writes only its own element and the vector never grows, so the counts need no
  // lock; they are read after the join.
  std::vector<int> napake(4, 0);
  for (int t = 0; t < 4; ++t)
    niti.emplace_back([&, t] {
      RNizF fonemi;
      for (int i = 0; i < 300; ++i) {
        // Neighbouring threads ask for different words in the same round. Both words have four
        // codes but start with 33 or 47, so an answer meant for another thread shows.
        const char16_t *beseda = (i + t) % 2 ? u"miza" : u"stol";
        if (o.VrniIzgovarjavo(fonemi, beseda, 4, nullptr) != 0 || fonemi.VrniDolzino() != 4 ||
            fonemi[0] != ((i + t) % 2 ? 33 : 47))
          ++napake[t];
        float h = o.VrniHitrost();
        if (h != 1.0f && h != 3.0f) ++napake[t];
      }
    });
  for (int i = 0; i < 300; ++i) {
    {
      // Action and rate change together under the site's lock, and the inner block releases it
      // before the poll calls into the site.
      std::lock_guard<std::mutex> g(stran.kljucavnica);
      stran.akcije = SPVES_RATE;
      stran.hitrost = i % 2 ? 10 : 0;
    }
    o.PreveriAkcije();
  }
  for (auto &n : niti) n.join();
  EXPECT_EQ(napake, std::vector<int>(4, 0));
}
