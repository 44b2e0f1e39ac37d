// Tag pruning of a segment: verb frames, their failures and the choice of senses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/branja.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Runs the core's tag pruning over small hand-built sentences and checks which readings stay alive
// and which senses are chosen. A test puts frames and relations into the collection and words into
// the builder; Pripravi then hands the record to the core as one segment, and OcistiOznakeSegmenta
// prunes it in place. Edits to single readings must come between those two steps. Readings are
// written as lemma, '+' and tag, with ":n" for a unit of n words and "/" before sense ids. The
// constant is the bit in idOznake that marks a reading as kept by the chosen analysis.
constexpr uint32_t kOhranjena = 0x40000000u;

std::string Msd(const std::string &zacetek, std::initializer_list<std::pair<int, char>> crke = {}) {
  return MsdSCrkami(zacetek, crke);
}
// An MSD with source letter (letter 19) v.
std::string Vir(const std::string &zacetek, char v) { return JzGradnikPovedi::Oznaka(zacetek + "^" + v); }

// The core with a language hook the test can watch and steer.
class Jedro : public JzAnaliza1 {
 public:
  explicit Jedro(JzZbirka *z) : JzAnaliza1(z, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}
  // The return value is 0 whatever the hook did. An elimination is reported by raising izlocitve,
  // and kavelj gets the number of the call, counted from 1.
  int32_t IzlociOznakeSegmenta() override {
    ++klicev;
    if (kavelj) kavelj(klicev);
    return 0;
  }
  int klicev = 0;
  std::function<void(int)> kavelj;
};

// One sentence made a single segment of the core.
class Okolje {
 public:
  explicit Okolje(int32_t jezik = TJT_JEZIK_SL) : zbirka(jezik), gradnik(zbirka), jedro(&zbirka) {}

  // Must run after the last word is added, since the segment's end and the core's word count are
  // taken from the record here. It also resets the counters, so values a test wants in the segment
  // have to be set afterwards.
  void Pripravi(int32_t mehkaMeja = 0) {
    zapis = &gradnik.Zapis();
    jedro.vhod = zapis;
    jedro.besediloKosa = gradnik.Besedilo();
    jedro.prvaBeseda = 0;
    jedro.steviloBesed = zapis->steviloBesed;
    jedro.izlocitve = 0;
    jedro.steviloSegmentov = 1;
    jedro.segmenti[0] = T_SEGMENT{};
    jedro.segmenti[0].konec = zapis->steviloBesed;
    jedro.segmenti[0].mehkaMeja = mehkaMeja;
  }
  void Ocisti(int32_t mehkaMeja = 0) {
    Pripravi(mehkaMeja);
    // A failed ASSERT in a helper leaves only the helper. The calling test goes on and its own
    // checks then run on a half-finished segment.
    ASSERT_EQ(jedro.OcistiOznakeSegmenta(0), 0);
  }

  // k counts from the first reading of word w and is not checked: too large a k lands among the
  // readings of a later word. zapis is null until Pripravi has run.
  TOznakaBesede &Branje(int32_t w, int32_t k) { return zapis->oznake[zapis->prvaOznaka[w] + k]; }
  std::vector<std::string> Ziva(int32_t w) { return ZivaBranja(*zapis, zbirka, w); }

  // The collection stands first because the builder and the core are constructed from it, and
  // members are initialised in the order of declaration.
  JzTestnaZbirka zbirka;
  JzGradnikPovedi gradnik;
  Jedro jedro;
  JzPodatkiBesedila *zapis = nullptr;
};

using V = std::vector<std::string>;

TEST(TagPruning, SlovenianWordRulesRemoveCleanReadingsButNeverTheLastLiveOne) {
  Okolje o;
  const std::string jeZ = Vir("Zop", 'n'), jeG = Msd("Gp", {{15, 'n'}}), jeG2 = Msd("Gvp");
  o.gradnik.Beseda("&Ccaron;aka", {"&ccaron;akati+Ggnste", "&ccaron;aka+Somei"})
      .Beseda("nastala", {"nastati+Ggdzez", "nastal+Ppnzei"})
      .Beseda("je", {"on+" + jeZ, "biti+" + jeG, "biti+" + jeG2})
      .Beseda("je", {"on+" + jeZ, "biti+" + jeG})
      .Beseda("je", {"on+" + jeZ, "biti+" + jeG})
      .Beseda("primerja", {"primerjati+Ggnste", "primerja+" + Vir("Somei", 'n')})
      .Beseda("v", {"v+Dm", "pet+Kvmmer"})
      .Beseda("proti", {"proti+Dd", "proti+Rsn", "protí+Somei"})
      .Beseda("imam", {"imam+Somei"});
  // Called apart from the pruning so that a bit can be set in the finished record in between.
  o.Pripravi();
  // A reading the chosen analysis kept is not clean: the rule passes it by.
  o.Branje(4, 1).idOznake |= kOhranjena;
  ASSERT_EQ(o.jedro.OcistiOznakeSegmenta(0), 0);
  EXPECT_EQ(o.Ziva(0), V({"Ggnste"}));
  EXPECT_EQ(o.Ziva(1), V({"Ggdzez"}));
  // Here jeG goes as well, because jeG2 remains as a live reading. In the next word the same jeG
  // is the last one after the pronoun reading has gone, so the rule stops before it.
  EXPECT_EQ(o.Ziva(2), V({jeG2}));
  EXPECT_EQ(o.Ziva(3), V({jeG})) << "the last clean reading stays";
  EXPECT_EQ(o.Ziva(4), V({jeG}));
  EXPECT_FALSE(o.Branje(4, 1).idOznake & kOhranjena) << "the kept bit is cleared";
  EXPECT_EQ(o.Ziva(5), V({"Ggnste"}));
  EXPECT_EQ(o.Ziva(6), V({"Dm"}));
  EXPECT_EQ(o.Ziva(7), V({"Dd"}));
  EXPECT_EQ(o.Ziva(8), V({"Somei"}));
  // The segment's count started at 0 and there is only one segment, so it must equal the core's
  // total.
  EXPECT_EQ(o.jedro.segmenti[0].izlocitveSegmenta, o.jedro.izlocitve);
  // Words 0 to 7 lose 1, 1, 2, 1, 1, 1, 1 and 2 readings, which makes 10; word 8 has a single
  // reading and loses none.
  EXPECT_EQ(o.jedro.izlocitve, 10);
}

TEST(TagPruning, WordRulesAreSlovenianOnly) {
  Okolje o(TJT_JEZIK_HR);
  o.gradnik.Beseda("proti", {"proti+Dd", "proti+Rsn"}).Beseda("je", {"on+" + Vir("Zop", 'n'), "biti+Gvp"});
  o.Ocisti();
  EXPECT_EQ(o.Ziva(0), V({"Dd", "Rsn"}));
  EXPECT_EQ(o.Ziva(1).size(), 2u);
}

// A frame that takes the particle `se` (a subject slot without a lemma
// first, which is passed over).
T_PODATKIVNOSA OkvirSSe(uint32_t se) {
  T_PODATKIVNOSA f{};
  f.stevilo = 2;
  f.prviBajti[0] = 1;
  f.drugiBajti[0] = 1;
  // This element carries the particle: kind 5 in drugiBajti and the lemma id in drugeVrdnosti. The
  // failure cases below change one or two fields of this frame and leave the rest.
  f.prviBajti[1] = 4;
  f.drugiBajti[1] = 5;
  f.drugeVrednosti[1] = static_cast<int32_t>(se);
  return f;
}

// A verb whose dictionary frame takes the particle "se".
class VerbFrames : public ::testing::Test {
 protected:
  VerbFrames() : bati_(o_.zbirka.VrniAliDodajGeslo("bati")), se_(o_.zbirka.VrniAliDodajGeslo("se")) {}
  void Okvir() { o_.zbirka.NastaviPodatkeGesla(bati_, OkvirSSe(se_)); }
  // "bojim" with two readings of the verb (with a sense) and a noun.
  void Glagol() { o_.gradnik.Beseda("bojim", {"bati+Ggnspe/7", "bati+Ggnspm/7", "boj+Somei"}); }

  // Must stay ahead of the two ids, whose initialisers already use its collection.
  Okolje o_;
  uint32_t bati_, se_;
};

TEST_F(VerbFrames, TheParticleJoinsTheVerbReadingsOfTheLemmaIntoTwoWordUnits) {
  Okvir();
  Glagol();
  o_.gradnik.Beseda("se", {"se+Zp------k"}).Beseda("tega", {"ta+Zk-sed"});
  o_.Ocisti();
  // Both verb readings become units of two words, the verb and the particle after it. The noun
  // reading has another lemma and is left as it was.
  EXPECT_EQ(o_.Ziva(0), V({"Ggnspe:2", "Ggnspm:2", "Somei"}));
  for (int32_t k = 0; k < 2; ++k) {
    const TOznakaBesede &b = o_.Branje(0, k);
    EXPECT_EQ(b.idLemDelov[0], bati_);
    // Part 0 repeats the verb's own lemma and tag, and part 1 takes those of the particle. The
    // particle's reading also stays alive on its own word.
    EXPECT_EQ(b.idOznakDelov[0], b.idOznake);
    EXPECT_EQ(b.idLemDelov[1], se_);
    EXPECT_EQ(b.idOznakDelov[1], o_.Branje(1, 0).idOznake);
  }
  EXPECT_EQ(o_.Ziva(1), V({"Zp------k"}));
}

TEST_F(VerbFrames, APartnerOfSeveralWordsLendsItsParts) {
  Okvir();
  Glagol();
  // The extra word gives the unit room: one verb word and two partner words need a segment of at
  // least three.
  o_.gradnik.Beseda("se", {"se+Zp------k:2"}).Beseda("pa");
  o_.Pripravi();
  TOznakaBesede &se = o_.Branje(1, 0);
  // Made-up ids that are only copied: the partner's parts 0 and 1 must arrive as parts 1 and 2 of
  // the verb's unit.
  se.idLemDelov[0] = 41;
  se.idLemDelov[1] = 42;
  se.idOznakDelov[1] = 43;
  ASSERT_EQ(o_.jedro.OcistiOznakeSegmenta(0), 0);
  const TOznakaBesede &b = o_.Branje(0, 0);
  EXPECT_EQ(b.steviloBesed, 3);
  EXPECT_EQ(b.idLemDelov[0], bati_);
  EXPECT_EQ(b.idLemDelov[1], 41u);
  EXPECT_EQ(b.idLemDelov[2], 42u);
  EXPECT_EQ(b.idOznakDelov[2], 43u);
}

TEST(VerbFrameFailures, AMissingParticleOrAnExcludingElementRemovesTheLemmasReadings) {
  struct Primer {
    const char *ime;
    std::function<void(T_PODATKIVNOSA &, uint32_t se)> okvir;
    std::vector<std::string> naslednja;  // readings of the next word; none: the verb ends the segment
    std::vector<std::string> ziva;
  } primeri[] = {
      {"no particle", {}, {"on+Zotmer"}, {"Somei"}},
      {"the segment ends", {}, {}, {"Somei"}},
      {"kind 19 without a lemma",
       [](T_PODATKIVNOSA &f, uint32_t) { f.drugiBajti[0] = 19; },
       {"se+Zp------k"},
       {"Somei"}},
      {"kind 19 optional",
       [](T_PODATKIVNOSA &f, uint32_t se) {
         // The particle does follow the verb here. An element of kind 19 still removes the verb
         // readings although it is marked optional, whereas the same mark on the particle's
         // element, further down, lets them stand.
         f.drugiBajti[0] = 19;
         f.drugeVrednosti[0] = static_cast<int32_t>(se);
         f.prveVrednosti[0] = ELEMENT_NEOBVEZEN;
       },
       {"se+Zp------k"},
       {"Somei"}},
      {"a kind that names no particle",
       [](T_PODATKIVNOSA &f, uint32_t) { f.drugiBajti[1] = 6; },
       {"se+Zp------k"},
       {"Somei"}},
      {"an optional particle",
       [](T_PODATKIVNOSA &f, uint32_t) { f.prveVrednosti[1] = ELEMENT_NEOBVEZEN; },
       {"on+Zotmer"},
       {"Ggnspe", "Ggnspm", "Somei"}},
      {"no usable frame",
       [](T_PODATKIVNOSA &f, uint32_t) { f.prvaVrednost = OKVIR_NEUPORABEN; },
       {"on+Zotmer"},
       {"Ggnspe", "Ggnspm", "Somei"}},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.ime);
    // A new collection for each case, so that a changed frame cannot reach the next one.
    Okolje o;
    const uint32_t bati = o.zbirka.VrniAliDodajGeslo("bati"), se = o.zbirka.VrniAliDodajGeslo("se");
    T_PODATKIVNOSA f = OkvirSSe(se);
    // The first two cases leave this function empty and use the frame as it is; calling an empty
    // std::function would throw.
    if (p.okvir) p.okvir(f, se);
    o.zbirka.NastaviPodatkeGesla(bati, f);
    o.gradnik.Beseda("bojim", {"bati+Ggnspe/7", "bati+Ggnspm/7", "boj+Somei"});
    if (!p.naslednja.empty()) o.gradnik.Beseda("x", p.naslednja);
    o.Ocisti();
    EXPECT_EQ(o.Ziva(0), p.ziva);
  }
}

TEST_F(VerbFrames, AVerbWithoutASenseOrItsLastReadingIsLeftAlone) {
  Okvir();
  o_.gradnik.Beseda("bojim", {"bati+Ggnspe", "boj+Somei"}).Beseda("ga", {"on+Zotmer"});
  // The second verb and pronoun share the segment with the first pair. This verb has a sense, so
  // the frame applies and the particle is missing, but its only reading may not go.
  o_.gradnik.Beseda("bojim", {"bati+Ggnspe/7"}).Beseda("ga", {"on+Zotmer"});
  o_.Ocisti();
  EXPECT_EQ(o_.Ziva(0), V({"Ggnspe", "Somei"}));
  EXPECT_EQ(o_.Ziva(2), V({"Ggnspe"}));
}

TEST_F(VerbFrames, AUnitThatWouldPassTheSegmentOrFortyWordsIsRefused) {
  Okvir();
  Glagol();
  o_.gradnik.Beseda("se", {"se+Zp------k:2"});
  // The verb and a partner of two words would need three words, and the segment has two. The
  // readings stay unjoined, but they are not removed either.
  o_.Ocisti();
  EXPECT_EQ(o_.Ziva(0), V({"Ggnspe", "Ggnspm", "Somei"})) << "the partner runs past the segment";

  Okolje o;
  const uint32_t bati = o.zbirka.VrniAliDodajGeslo("bati");
  o.zbirka.NastaviPodatkeGesla(bati, OkvirSSe(o.zbirka.VrniAliDodajGeslo("se")));
  o.gradnik.Beseda("bojim", {"bati+Ggnspe/7"}).Beseda("se", {"se+Zp------k:40"});
  // The fillers bring the segment to 42 words, so a unit of 1 + 40 = 41 words would end inside it.
  // What refuses the unit is then the limit of 40 parts and not the segment's end.
  for (int k = 0; k < 40; ++k) o.gradnik.Beseda("in");
  o.Ocisti();
  EXPECT_EQ(o.Ziva(0), V({"Ggnspe"})) << "41 parts would not fit";
}

TEST(TagPruning, SoftStartSourceLettersAndTheFirstWordsCase) {
  Okolje o;
  o.gradnik.Beseda("ko", {"ko+Vd", "ko+Rsn", "ki+" + Msd("Zz", {{11, 's'}}), "ki+" + Msd("Zz", {{11, 'p'}})});
  // The argument marks the segment's start as soft. The particle reading and the pronoun reading
  // with letter p then go from "ko", while "kar" below keeps both of its readings under the same
  // mark.
  o.Ocisti(1);
  EXPECT_EQ(o.Ziva(0), V({"Vd", Msd("Zz", {{11, 's'}})}));

  Okolje kar;
  kar.gradnik.Beseda("kar", {"kar+Vd", "kar+Rsn"});
  kar.Ocisti(1);
  EXPECT_EQ(kar.Ziva(0).size(), 2u);

  Okolje v;
  v.gradnik.Beseda("a", {"a+Lp", "a+Vp"})
      .Beseda("b", {"b+Ob", "b+Somei"})
      .Beseda("c", {"c+" + Vir("Somei", 'D'), "c+" + Vir("Somei", 'w'), "c+" + Vir("Somei", 'Z'), "c+Somer"})
      .Beseda("d", {"d+" + Vir("Somei", 'M')})
      .Beseda("e", {"e+" + Vir("Somei", 'P') + ":3", "e+" + Vir("Somer", 'P')})
      .Beseda("f")
      .Beseda("g");
  // Word 4 has two readings with source letter P: the unit of three words stays and the single
  // word goes. "f" and "g" are there so that the unit, words 4 to 6, fits into the segment.
  v.Ocisti();
  EXPECT_EQ(v.Ziva(0), V({"Vp"}));
  EXPECT_EQ(v.Ziva(1), V({"Somei"}));
  EXPECT_EQ(v.Ziva(2), V({"Somer"}));
  EXPECT_EQ(v.Ziva(3), V{}) << "an M reading of one word goes even when it is the only one";
  EXPECT_EQ(v.Ziva(4), V({Vir("Somei", 'P') + ":3"}));

  Okolje prva;
  prva.gradnik
      .Beseda("hi&scaron;i", {"hi&scaron;a+Sozem", "hi&scaron;a+Sozed", "lep+Ppnzeo", "hi&scaron;a+Sozeo"})
      .Beseda("je", {"biti+Gvp"});
  // Of the first word's four readings only Sozed is left. The second word is needed for this, as
  // the segment of one word below shows.
  prva.Ocisti();
  EXPECT_EQ(prva.Ziva(0), V({"Sozed"}));
  Okolje sama;
  sama.gradnik.Beseda("hi&scaron;i", {"hi&scaron;a+Sozem", "hi&scaron;a+Sozed"});
  sama.Ocisti();
  EXPECT_EQ(sama.Ziva(0).size(), 2u) << "a segment of one word";
}

TEST(TagPruning, EnglishWordBeforeAPunctuationMarkIsNoPreposition) {
  Okolje o(TJT_JEZIK_EN);
  // Punctuation marks take a word index too, so "on" is word 2. Its Dm reading stays because it is
  // the only one, while "in" loses Dm and keeps Dz.
  o.gradnik.Beseda("in", {"in+Dm", "in+Dz", "in+Rsn"}).Locilo(".").Beseda("on", {"on+Dm"}).Locilo(",");
  o.Ocisti();
  EXPECT_EQ(o.Ziva(0), V({"Dz", "Rsn"}));
  EXPECT_EQ(o.Ziva(2), V({"Dm"}));
}

TEST(TagPruning, JihAfterKiAgreesWithThePluralBeforeTheComma) {
  const std::string z = "Zotmmt", f = "Zotzmt", n = "Zotsmt";
  for (const char *vmes : {"", "so"}) {
    SCOPED_TRACE(vmes);
    Okolje o;
    // The noun's two readings are Somm and Sozmi. Their third letters, m and z, match the fourth
    // letters of Zotmmt and Zotzmt; the s of Zotsmt matches neither, so that reading goes.
    o.gradnik.Beseda("ljudje", {"&ccaron;lovek+Somm", "ljudje+Sozmi"}).Locilo(",").Beseda("ki", {"ki+Vd"});
    if (*vmes) o.gradnik.Beseda(vmes, {"biti+Gvp"});
    o.gradnik.Beseda("jih", {"on+" + z, "on+" + f, "on+" + n}).Beseda("vidim", {"videti+Ggnspe"});
    o.Ocisti();
    // A verb between "ki" and "jih" moves "jih" from index 3 to 4 and must not change the outcome.
    EXPECT_EQ(o.Ziva(*vmes ? 4 : 3), V({z, f}));
  }
}

TEST(TagPruning, TheHookRunsAgainWhileItEliminatesThreeTimesAtMost) {
  for (int eliminira : {0, 1, 5}) {
    SCOPED_TRACE(eliminira);
    Okolje o;
    o.gradnik.Beseda("a", {"a+Vp"});
    o.jedro.kavelj = [&](int klic) {
      if (klic <= eliminira) ++o.jedro.izlocitve;
    };
    o.Pripravi();
    // Set after Pripravi, which would reset it. Starting from 10 shows that the eliminations are
    // added to the segment's count and do not replace it.
    o.jedro.segmenti[0].izlocitveSegmenta = 10;
    o.jedro.OcistiOznakeSegmenta(0);
    // A run that eliminates nothing is the last. For 0, 1 and 5 eliminating calls the hook runs 1,
    // 2 and 3 times, and the segment's count ends at 10, 11 and 13.
    EXPECT_EQ(o.jedro.klicev, std::min(eliminira + 1, 3));
    EXPECT_EQ(o.jedro.segmenti[0].izlocitveSegmenta, 10 + std::min(eliminira, 3));
  }
}

// Two words with senses and the relations between them.
class SenseChoice : public ::testing::Test {
 protected:
  // A sense in group g; its id.
  uint32_t Pomen(uint32_t g) {
    JzTestnaZbirka::T_PODATKIVZORCA p;
    // Relations name this group and not the sense's id: DodajRelacijo(b2, 32, 101) ties sense b2
    // to a sense of group 101.
    p.e = g;
    return o_.zbirka.DodajPodatkeVzorca(p);
  }
  // Writes the sense ids as a reading's suffix: ids 3 and 4 give "/3,4". The size test keeps the
  // comma away from the first id.
  std::string Pomeni(std::initializer_list<uint32_t> id) {
    std::string s = "/";
    for (uint32_t x : id) s += (s.size() > 1 ? "," : "") + std::to_string(x);
    return s;
  }
  // 0 means that no sense was chosen for the word.
  int32_t Izbrani(int32_t w) { return o_.zapis->izbraniPomen[w]; }

  Okolje o_;
};

TEST_F(SenseChoice, TheStrongestFavourableRelationPicksBothSenses) {
  const uint32_t a1 = Pomen(101), a2 = Pomen(102), b1 = Pomen(201), b2 = Pomen(202);
  o_.zbirka.DodajRelacijo(b1, 34, 101);  // weaker
  o_.zbirka.DodajRelacijo(b2, 32, 101);
  o_.zbirka.DodajRelacijo(b1, 32, 999);  // another group
  // The senses that should win stand second in both words, so taking the first listed sense would
  // fail the test.
  o_.gradnik.Beseda("lepa", {"lep+Ppnzei" + Pomeni({a2, a1})})
      .Beseda("hi&scaron;a", {"hi&scaron;a+Sozei" + Pomeni({b1, b2})});
  o_.Ocisti();
  EXPECT_EQ(Izbrani(0), static_cast<int32_t>(a1));
  EXPECT_EQ(Izbrani(1), static_cast<int32_t>(b2));
}

TEST_F(SenseChoice, UnfavourableOrForeignRelationsAndOtherKindsChooseNothing) {
  const uint32_t a1 = Pomen(101), b1 = Pomen(201), b2 = Pomen(202), c1 = Pomen(301);
  o_.zbirka.DodajRelacijo(b1, 36, 101);  // worth below zero
  o_.zbirka.DodajRelacijo(b2, 64, 101);  // a code of another comparison
  // Code 32 wins in the test above, so here only the verb reading can keep it from choosing.
  o_.zbirka.DodajRelacijo(c1, 32, 101);  // on a verb reading
  o_.gradnik.Beseda("lepa", {"lep+Ppnzei" + Pomeni({a1})})
      .Beseda("hi&scaron;a", {"hi&scaron;a+Sozei" + Pomeni({b1, b2}), "hi&scaron;iti+Ggnste" + Pomeni({c1})});
  o_.Ocisti();
  EXPECT_EQ(Izbrani(0), 0);
  EXPECT_EQ(Izbrani(1), 0);
}

TEST_F(SenseChoice, EachPairAndComparisonMayOverwriteTheChoiceAndFurtherSensesCount) {
  // noun-noun between words 0 and 1, then preposition-noun between 1 and 2
  // where word 1 also reads as a preposition; the later pair decides word 1.
  const uint32_t s1 = Pomen(1), s2 = Pomen(2), d1 = Pomen(3), n1 = Pomen(4);
  std::vector<uint32_t> polno;
  // Only the sixth sense gets a relation, so a search that stopped after five would choose nothing
  // for the last word.
  for (int k = 0; k < 6; ++k) polno.push_back(Pomen(50 + k));
  o_.zbirka.DodajRelacijo(s2, 48, 1);  // noun s2 after noun s1
  o_.zbirka.DodajRelacijo(n1, 40, 3);  // noun n1 after preposition d1
  o_.zbirka.DodajRelacijo(polno[5], 48, 4);
  o_.gradnik.Beseda("a", {"a+Somei" + Pomeni({s1})})
      .Beseda("b", {"b+Somei" + Pomeni({s2}), "b+Dm" + Pomeni({d1})})
      .Beseda("c", {"c+Somei/" + std::to_string(n1)})
      .Beseda("d", {"d+Somei" + Pomeni({polno[0], polno[1], polno[2], polno[3], polno[4], polno[5]})});
  o_.Ocisti();
  // Word 0 keeps the sense it got together with s2, although the next pair then replaces s2 by d1
  // in word 1. A choice is not taken back when its partner changes.
  EXPECT_EQ(Izbrani(0), static_cast<int32_t>(s1));
  EXPECT_EQ(Izbrani(1), static_cast<int32_t>(d1));
  // Chosen with d1 for the pair of words 1 and 2. The pair of words 2 and 3 picks the same sense
  // again, since the relation of polno[5] names group 4.
  EXPECT_EQ(Izbrani(2), static_cast<int32_t>(n1));
  EXPECT_EQ(Izbrani(3), static_cast<int32_t>(polno[5])) << "the sixth sense, from the further list";
}

}  // namespace
