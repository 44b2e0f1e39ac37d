// The phases' word and tag tests, with the sentence builder and test collection they use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Checks how the core's word questions and eliminations behave on a small hand-built sentence,
// then checks the sentence builder and the test collection on their own. A fixture test adds
// tokens to the builder, calls Pripravi to hand the finished record to the core, and then asks
// about words by index. Eliminating a reading leaves it in place and sets the top bit of its tag
// id, the bit masked here, while izlocitve counts the eliminations. The elimination calls are
// expected to return 0 whether or not anything went, so the tests look at that bit and that count.
constexpr uint32_t kIzlocena = 0x80000000u;

// A core over a sentence the test builds.
class WordTests : public ::testing::Test {
 protected:
  // The core gets the collection and null for its other arguments, so a test that needs key lemmas
  // has to set kljucneLeme itself.
  WordTests() : gradnik_(zbirka_), jedro_(&zbirka_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}

  // Call this after the last token is added and before the first question: the word count is
  // copied here, so later tokens would not be counted. The sentence becomes the whole record,
  // starting at word 0 with no eliminations.
  void Pripravi() {
    zapis_ = &gradnik_.Zapis();
    jedro_.vhod = zapis_;
    jedro_.besediloKosa = gradnik_.Besedilo();
    jedro_.prvaBeseda = 0;
    jedro_.steviloBesed = zapis_->steviloBesed;
    jedro_.izlocitve = 0;
  }
  // The readings of all words lie in one array, and prvaOznaka[w] is where those of word w begin.
  // Here w counts from the start of the record, not from prvaBeseda, and neither index is checked.
  // The reference lets a test set the eliminated bit by hand.
  TOznakaBesede &Branje(int32_t w, int32_t k) { return zapis_->oznake[zapis_->prvaOznaka[w] + k]; }
  uint32_t Oznaka(const char *msd) { return zbirka_.VrniIdOznake(msd); }

  // Must stay declared before the builder and the core, which are both constructed with it;
  // members are built in declaration order.
  JzTestnaZbirka zbirka_;
  JzGradnikPovedi gradnik_;
  JzAnaliza1 jedro_;
  JzPodatkiBesedila *zapis_ = nullptr;
};

TEST_F(WordTests, LiteralsCompareCaseBlindExactlyOrByTheLeadingDigit) {
  // The table below refers to tokens by position: these six are 0 to 5, the next line adds 6 to
  // 11, and the two raw-byte words are 12 and 13.
  gradnik_.Beseda("kot").Beseda("Kot").Beseda("KOT").Beseda("2024").Beseda("x2").Beseda("3.");
  gradnik_.Beseda("&scaron;e").Beseda("&Scaron;e").Beseda("inte").Locilo(",").Locilo("!").Znacka("", 1, 0);
  // The literals are split because "e" is a hex digit and would otherwise be read as part of the
  // \x escape.
  gradnik_
      .Beseda(
          "\x9a"
          "e")
      .Beseda(
          "\x8a"
          "e");
  Pripravi();
  // A leading "!" asks for exact case, so the token "!" is matched by "!!", while "!" alone
  // matches the empty token 11. A leading "#" tests for a first digit and ignores what follows it.
  // The entities for the accented letter match across case, but the raw bytes do not: word 12
  // refuses \x8a yet accepts \x9a with a capital E.
  struct Primer {
    int32_t beseda;
    const char *literal;
    int32_t rezultat;
  } primeri[] = {
      {0, "kot", 1},
      {1, "kot", 1},
      {2, "kot", 1},
      {1, "!Kot", 1},
      {0, "!Kot", 0},
      {2, "!Kot", 0},
      {3, "#", 1},
      {5, "#", 1},
      {4, "#", 0},
      {3, "#xyz", 1},
      {8, "in", 0},
      {6, "&Scaron;e", 1},
      {7, "&scaron;e", 1},
      {6, "se", 0},
      {6, "!&Scaron;e", 0},
      {9, "!,", 1},
      {9, ",", 1},
      {10, "!!", 1},
      {10, "!", 0},
      {11, "!", 1},
      {12,
       "\x8a"
       "e",
       0},
      {12,
       "\x9a"
       "E",
       1},
      {13,
       "!\x8a"
       "e",
       1},
      {0, "", 0},
      {0, "kota", 0},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(std::to_string(p.beseda) + " " + p.literal);
    EXPECT_EQ(jedro_.JeBeseda(p.beseda, p.literal), p.rezultat);
  }
}

TEST_F(WordTests, CaseBlindOptionAlsoCoversExactLiterals) {
  gradnik_.Beseda("kot").Beseda("Kot");
  Pripravi();
  EXPECT_EQ(jedro_.JeBeseda(0, "!Kot"), 0);
  // The option is read at each comparison, so the core already built changes its answer. It
  // relaxes case, not length: "Kota" still fails.
  zbirka_.parametri.zastavice |= TJT_ZASTAVICA_NEOBCUTLJIVO;
  EXPECT_EQ(jedro_.JeBeseda(0, "!Kot"), 1);
  EXPECT_EQ(jedro_.JeBeseda(1, "!kot"), 1);
  EXPECT_EQ(jedro_.JeBeseda(0, "!Kota"), 0);
}

TEST_F(WordTests, PositionsCountFromTheFirstWordAndOutsideTheRecordAnswerNo) {
  gradnik_.Beseda("je", {"biti+Gvpste--n"}).Beseda("ki", {"ki+Vd"});
  Pripravi();
  uint32_t t = Oznaka("Vd");
  // Index 0 now means record word 1 and -1 means word 0. The limit is the record, not the
  // sentence: steviloBesed is still 2, yet index 1 would be record word 2, which does not exist.
  jedro_.prvaBeseda = 1;
  EXPECT_EQ(jedro_.JeBeseda(0, "ki"), 1);
  EXPECT_EQ(jedro_.JeBeseda(-1, "je"), 1);
  EXPECT_EQ(jedro_.ImaOznako(0, t), 1);
  for (int32_t i : {1, 2, -2, 1000000}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(jedro_.JeBeseda(i, "ki"), 0);
    EXPECT_EQ(jedro_.JeBeseda(i, "#"), 0);
    EXPECT_EQ(jedro_.ImaOznako(i, t), 0);
    EXPECT_EQ(jedro_.IzlociOznako(i, 0, 1), 0);
    EXPECT_EQ(jedro_.IzlociOznakeMsd(i, "Vd"), 0);
  }
  EXPECT_EQ(jedro_.izlocitve, 0);
  jedro_.vhod = nullptr;
  EXPECT_EQ(jedro_.JeBeseda(0, "ki"), 0);
  EXPECT_EQ(jedro_.ImaOznako(0, t), 0);
}

TEST_F(WordTests, OnlyLiveReadingsCarryATag) {
  gradnik_.Beseda("x").Beseda("je", {"biti+Gvpste--n", "on+Zotzer"});
  Pripravi();
  uint32_t glagol = Oznaka("Gvpste--n"), zaimek = Oznaka("Zotzer");
  EXPECT_EQ(jedro_.ImaOznako(0, glagol), 0);  // no readings
  EXPECT_EQ(jedro_.ImaOznako(1, zaimek), 1);
  // A tag asked for with the eliminated bit set does not match a live reading.
  EXPECT_EQ(jedro_.ImaOznako(1, zaimek | kIzlocena), 0);
  Branje(1, 0).idOznake |= kIzlocena;
  Branje(1, 1).idOznake |= kIzlocena;
  EXPECT_EQ(jedro_.ImaOznako(1, glagol), 0);
  EXPECT_EQ(jedro_.ImaOznako(1, zaimek), 0);
}

TEST_F(WordTests, EliminationSparesTheLastLiveReadingUnlessForced) {
  gradnik_.Beseda("je", {"biti+Gvpste--n"}).Beseda("se", {"se+Zp", "sebe+Zpo", "se+L"}).Beseda("x");
  Pripravi();
  EXPECT_EQ(jedro_.IzlociOznako(0, 0, 0), 0);
  EXPECT_EQ(Branje(0, 0).idOznake & kIzlocena, 0u);
  EXPECT_EQ(jedro_.izlocitve, 0);
  EXPECT_EQ(jedro_.IzlociOznako(0, 0, 1), 0);
  EXPECT_NE(Branje(0, 0).idOznake & kIzlocena, 0u);
  // The tag id survives under the bit, so an eliminated reading can still be identified.
  EXPECT_EQ(Branje(0, 0).idOznake & ~kIzlocena, Oznaka("Gvpste--n"));
  EXPECT_EQ(jedro_.izlocitve, 1);

  // Two live readings and j at an eliminated one: still counted.
  Branje(1, 0).idOznake |= kIzlocena;
  EXPECT_EQ(jedro_.IzlociOznako(1, 0, 0), 0);
  EXPECT_EQ(jedro_.izlocitve, 2);
  EXPECT_EQ(jedro_.IzlociOznako(1, 1, 0), 0);
  EXPECT_EQ(jedro_.izlocitve, 3);
  EXPECT_EQ(jedro_.IzlociOznako(1, 2, 0), 0);  // now the only live one
  EXPECT_EQ(Branje(1, 2).idOznake & kIzlocena, 0u);
  EXPECT_EQ(jedro_.izlocitve, 3);

  // No readings, or a reading index outside the word: nothing.
  EXPECT_EQ(jedro_.IzlociOznako(2, 0, 1), 0);
  // Word 1 has readings 0 to 2, starting at position 1 of the shared array. Index -1 would land on
  // the reading of word 0, so even a forced call must refuse it.
  EXPECT_EQ(jedro_.IzlociOznako(1, 3, 1), 0);
  EXPECT_EQ(jedro_.IzlociOznako(1, -1, 1), 0);
  EXPECT_EQ(jedro_.izlocitve, 3);
  EXPECT_EQ(Branje(1, 2).idOznake & kIzlocena, 0u);
}

TEST_F(WordTests, TagAndLemmaEliminationsTakeEveryMatchIncludingTheLast) {
  gradnik_.Beseda("leta", {"leto+Somer", "let+Sometn", "leto+Somer:2", "letati+Gpspe"});
  gradnik_.Beseda("2003", {"+Kag"}).Beseda("x");
  Pripravi();
  uint32_t somer = Oznaka("Somer");
  // Takes readings 0 and 2, since the span of 2 does not matter to the match. Unlike IzlociOznako,
  // a repeat on eliminated readings adds nothing to the count.
  EXPECT_EQ(jedro_.IzlociOznakeMsd(0, "Somer"), 0);
  EXPECT_EQ(jedro_.izlocitve, 2);
  EXPECT_EQ(jedro_.ImaOznako(0, somer), 0);
  EXPECT_EQ(jedro_.IzlociOznakeMsd(0, "Somer"), 0);  // already gone
  EXPECT_EQ(jedro_.izlocitve, 2);
  // An MSD no reading has enters the tag table and eliminates nothing.
  EXPECT_EQ(jedro_.IzlociOznakeMsd(1, "Kav"), 0);
  EXPECT_EQ(jedro_.izlocitve, 2);
  // The collection returns tags padded with dashes to full length, hence a search instead of an
  // equality test.
  EXPECT_NE(std::string(zbirka_.VrniMsd(Oznaka("Kav"))).find("Kav"), std::string::npos);

  // Key lemmas come from the variant's table; without one nothing goes.
  EXPECT_EQ(jedro_.IzlociOznakeLeme(0, KLJUC_LET), 0);
  EXPECT_EQ(jedro_.izlocitve, 2);
  // Zero-filled, so KLJUC_ODA stays unresolved for the check further down.
  uint32_t kljuci[STEVILO_KLJUCNIH_LEM] = {};
  kljuci[KLJUC_LET] = zbirka_.VrniAliDodajGeslo("let");
  kljuci[KLJUC_LETATI] = zbirka_.VrniAliDodajGeslo("letati");
  jedro_.kljucneLeme = kljuci;
  // The two keys take readings 1 and 3, which brings the count from 2 to 4 and leaves the word
  // without a live reading.
  EXPECT_EQ(jedro_.IzlociOznakeLeme(0, KLJUC_LET), 0);
  EXPECT_EQ(jedro_.IzlociOznakeLeme(0, KLJUC_LETATI), 0);
  EXPECT_EQ(jedro_.izlocitve, 4);
  for (int k = 0; k < 4; ++k) EXPECT_NE(Branje(0, k).idOznake & kIzlocena, 0u);
  // A key the collection did not resolve (0) names no reading, not the
  // readings without a lemma.
  EXPECT_EQ(jedro_.IzlociOznakeLeme(1, KLJUC_ODA), 0);
  EXPECT_EQ(jedro_.IzlociOznakeLeme(1, 8), 0);
  EXPECT_EQ(jedro_.IzlociOznakeLeme(1, -1), 0);
  EXPECT_EQ(Branje(1, 0).idOznake & kIzlocena, 0u);
  EXPECT_EQ(jedro_.izlocitve, 4);
  EXPECT_EQ(jedro_.IzlociOznakeLeme(2, KLJUC_LET), 0);
}

TEST(SentenceBuilder, ReadingsCarryTheirLemmaTagSpanAndSenses) {
  JzTestnaZbirka zbirka;
  TOznakaBesede o;
  // The notation is lemma+tag:span/senses, with senses in decimal or hex. VrniPomen counts from 0,
  // so index 1 is 0x2f, and past the seventh sense it gives 0.
  JzGradnikPovedi::PreberiBranje(zbirka, "biti (v)+Gvpste--n:2/1,0x2f,3,4,5,6,7", o);
  EXPECT_EQ(o.idLeme, zbirka.VrniAliDodajGeslo("biti (v)"));
  EXPECT_STREQ(zbirka.VrniMsd(o.idOznake), "Gvpste--n----------");
  EXPECT_EQ(o.steviloBesed, 2);
  EXPECT_EQ(o.VrniPomen(1), 0x2fu);
  EXPECT_EQ(o.VrniPomen(6), 7u);
  EXPECT_EQ(o.VrniPomen(7), 0u);
  TJTSprostiOznake(&o, 1);

  // After "#" the lemma id is given as a number instead of a text to look up. A missing span means
  // 1.
  JzGradnikPovedi::PreberiBranje(zbirka, "#0x80000003+Sometd", o);
  EXPECT_EQ(o.idLeme, 0x80000003u);
  EXPECT_EQ(o.steviloBesed, 1);
  EXPECT_EQ(o.pomeni[0], 0u);
  JzGradnikPovedi::PreberiBranje(zbirka, "+Iv", o);
  EXPECT_EQ(o.idLeme, 0u);
  // In turn: no "+", an empty tag, a span that is no number, an empty sense, and a lemma id that
  // is no number.
  for (const char *slabo : {"brez", "a+", "a+S:x", "a+S/1,,2", "#z+S"})
    EXPECT_THROW(JzGradnikPovedi::PreberiBranje(zbirka, slabo, o), std::invalid_argument) << slabo;
}

TEST(SentenceBuilder, TokensSentencesAndOffsetsAreThoseOfATaggedRecord) {
  JzTestnaZbirka zbirka;
  JzGradnikPovedi g(zbirka);
  // Stik drops the space before the next token, which puts the full stop at offset 8, right after
  // "je" at 6 and 7.
  g.Beseda("Janez", {"Janez+Slmei"}).Beseda("je", {"biti+Gvpste--n", "on+Zotzer"}).Stik().Locilo(".");
  g.KonecPovedi(POVED_V_NAVEDKU | POVED_KONCA_NAVEDEK).Znacka("12:30", RAZRED_BESEDA, 30, {"+Kag"});
  JzPodatkiBesedila &z = g.Zapis();
  EXPECT_STREQ(g.Besedilo(), "Janez je. 12:30");
  ASSERT_EQ(z.steviloBesed, 4);
  EXPECT_EQ(z.odmikBesede[2], 8);
  EXPECT_EQ(z.dolzinaBesede[3], 5);
  EXPECT_EQ(z.razredBesede[2], RAZRED_LOCILO);
  EXPECT_EQ(z.vrstaBesede[3], 30);
  EXPECT_EQ(z.steviloOznak[1], 2);
  // "Janez" holds reading 0, so those of "je" start at 1; the full stop has none and the time
  // takes the fourth.
  EXPECT_EQ(z.prvaOznaka[1], 1);
  EXPECT_EQ(z.steviloOznak[2], 0);
  EXPECT_EQ(z.steviloVsehOznak, 4);
  ASSERT_EQ(z.steviloPovedi, 2);
  ASSERT_EQ(z.steviloSegmentov, 2);
  EXPECT_EQ(z.povedZastavice[0], POVED_V_NAVEDKU | POVED_KONCA_NAVEDEK);
  EXPECT_EQ(z.povedPrviSegment[1], 1);
  // Segment starts count words through the whole record, not within their sentence.
  EXPECT_EQ(z.segmentPrvaBeseda[1], 3);
  EXPECT_EQ(z.segmentSteviloBesed[0], 3);
}

TEST(TestCollection, StopSwitchRelationsAndCaseClasses) {
  JzTestnaZbirka zbirka;
  EXPECT_FALSE(zbirka.JePrekinjeno());
  // Two questions are answered no and the third yes. The count of 3 leaves out the question asked
  // before the switch was set.
  zbirka.NastaviPrekinitev(2);
  EXPECT_FALSE(zbirka.JePrekinjeno());
  EXPECT_FALSE(zbirka.JePrekinjeno());
  EXPECT_TRUE(zbirka.JePrekinjeno());
  EXPECT_EQ(zbirka.vprasanjZaPrekinitev, 3);
  zbirka.NastaviPrekinitev(-1);
  EXPECT_FALSE(zbirka.JePrekinjeno());

  uint32_t pomen = zbirka.DodajPodatkeVzorca({});
  zbirka.DodajRelacijo(pomen, 16, 77);
  zbirka.DodajRelacijo(pomen, 18, 78);
  uint32_t vrste[4] = {}, vrednosti[4] = {};
  // The kinds and values come back in parallel arrays in the order added; the last argument is
  // their capacity.
  ASSERT_EQ(zbirka.VrniSeznamVzorca2(pomen, vrste, vrednosti, 4), 2);
  EXPECT_EQ(vrste[1], 18u);
  EXPECT_EQ(vrednosti[1], 78u);

  uint32_t id = zbirka.VrniAliDodajGeslo("NATO");
  EXPECT_EQ(zbirka.VrniAliDodajGeslo("NATO"), id);
  zbirka.NastaviVrstoGesla(id, 2);
  EXPECT_EQ(zbirka.VrniVrstoGesla(id), 2);
}

}  // namespace
