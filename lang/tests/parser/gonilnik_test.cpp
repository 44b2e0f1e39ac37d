// The sentence driver: the phases in order, results, tree texts, contexts and direct speech.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/jedro/napredek.h"
#include "base/tests/support/preveri_status.h"
#include "lang/common/status.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// The core with its phases counted and, where a test needs them, scripted:
// the search of full parsing and the valency hook.
struct Skriptni : JzAnaliza1 {
  // The base gets only the collection; its six further pointers are null, so a test here cannot
  // rely on what they would supply.
  explicit Skriptni(JzZbirka *z) : JzAnaliza1(z, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}

  // The comma expression counts the call and then yields 0, so the driver goes on as after a
  // success while the base's own preparation is not run.
  int32_t PripraviBesede(JzPodatkiBesedila *, int32_t) override { return ++priprave, 0; }
  // The count goes up before the script runs, and an empty script is skipped. The script gets the
  // core itself, so what it writes to `segmenti`, `izhod` or `prekinjeno` is there when the driver
  // goes on.
  int32_t AnalizirajSegmente() override {
    ++iskanja;
    if (iskanje) iskanje(*this);
    return 0;
  }
  int32_t OcistiOznakeSegmenta(int32_t) override { return ++ciscenja, 0; }
  // Unlike the search, the script's own return value goes back to the driver, so a test can make
  // this phase fail by returning -1.
  int32_t DolociVezljivost(int32_t j) override {
    ++vezljivosti;
    return vezljivost ? vezljivost(*this, j) : 0;
  }

  // Nothing resets these between calls; a test that compares counts per case needs a new Okolje
  // for each case.
  int priprave = 0, iskanja = 0, ciscenja = 0, vezljivosti = 0;
  std::function<void(Skriptni &)> iskanje;
  std::function<int32_t(Skriptni &, int32_t)> vezljivost;
};

// Sentences written as the builder's tokens as JzGradnikPovedi::Opis reads them.
class Okolje {
 public:
  Okolje() : jedro(&zbirka) {}

  // Each call replaces the builder, and the record belongs to it: a reference from an earlier call
  // must not be used after the next one.
  JzPodatkiBesedila &Zgradi(const std::string &opis) {
    gradnik = std::make_unique<JzGradnikPovedi>(zbirka);
    gradnik->Opis(opis);
    return gradnik->Zapis();
  }

  // The helper takes the mode before the limit, the driver the limit before the mode. The default
  // limit of -1 keeps every sentence.
  int32_t Analiziraj(const std::string &opis, int32_t nacin, int32_t omejitev = -1) {
    JzPodatkiBesedila &zapis = Zgradi(opis);
    return jedro.Analiziraj(gradnik->Besedilo(), &zapis, &rezultat, omejitev, nacin, 0);
  }

  // The result's sentences as their segment ranges, segments as word ranges.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> Povedi() const {
    // Each pair is a first word and a word count, not a first and a last word: {1, 3} covers words
    // 1, 2 and 3.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> r;
    for (int32_t p = 0; p < rezultat.steviloPovedi; ++p) {
      r.emplace_back();
      for (int32_t s = rezultat.povedPrviSegment[p];
           s < rezultat.povedPrviSegment[p] + rezultat.povedSteviloSegmentov[p]; ++s)
        r.back().emplace_back(rezultat.segmentPrvaBeseda[s], rezultat.segmentSteviloBesed[s]);
    }
    return r;
  }

  // The collection is declared before the core, which keeps a pointer to it from construction;
  // members are built in this order and destroyed in reverse, so the collection outlives the core.
  JzTestnaZbirka zbirka;
  Skriptni jedro;
  std::unique_ptr<JzGradnikPovedi> gradnik;
  JzPodatkiBesedila rezultat;
};

using Povedi = std::vector<std::vector<std::pair<int32_t, int32_t>>>;

// No words is a success with all counts at 0, not an error.
TEST(ParserDriver, AnEmptyChunkGivesAnEmptyResult) {
  Okolje o;
  EXPECT_EQ(o.Analiziraj("", 3), 0);
  EXPECT_EQ(o.rezultat.steviloPovedi, 0);
  EXPECT_EQ(o.rezultat.steviloSegmentov, 0);
  EXPECT_EQ(o.rezultat.steviloVsehOznak, 0);
}

TEST(ParserDriver, EverySentenceIsWrittenSegmentBySegment) {
  Okolje o;
  ASSERT_EQ(o.Analiziraj("xa|Somei , xb|Somei . || xc|Somei .", 1), 0);
  // Punctuation counts as words: xa is 0, the comma 1, xb 2, the full stop 3. The comma opens the
  // second segment, hence {1, 3}, and the second sentence starts at word 4.
  EXPECT_EQ(o.Povedi(), (Povedi{{{0, 1}, {1, 3}}, {{4, 2}}}));
  EXPECT_EQ(o.rezultat.steviloBesed, 6);
  // Each word with its one reading, in order.
  for (int32_t w : {0, 2, 4}) {
    EXPECT_EQ(o.rezultat.steviloOznak[w], 1) << w;
  }
  EXPECT_EQ(o.rezultat.steviloVsehOznak, 3);
  // Readings lie one after another for the whole result: words 0 and 2 took entries 0 and 1,
  // punctuation took none, so word 4 begins at 2.
  EXPECT_EQ(o.rezultat.prvaOznaka[4], 2);
  EXPECT_EQ(o.jedro.segmentiAnalizirani, 3);
}

// Tentative boundaries (the clitic "je") are merged in every mode.
TEST(ParserDriver, TentativeSegmentsAreMergedInEveryMode) {
  for (int32_t nacin : {0, 1, 2, 3, 4}) {
    Okolje o;
    // One range {0, 4} means that the words on both sides of the clitic and the full stop share a
    // single segment, whichever phases the mode runs.
    ASSERT_EQ(o.Analiziraj("Janez|Slmei je|Gp-ste-n doma|Rsn .", nacin), 0);
    EXPECT_EQ(o.Povedi(), (Povedi{{{0, 4}}})) << "mode " << nacin;
  }
}

// A mode and how often each phase hook must be called in it.
struct PrimerNacina {
  int32_t nacin;
  int priprave, iskanja, ciscenja, vezljivosti;
};

// Mode 1 calls none of the four hooks, 2 only the preparation, 3 leaves out just the search, and
// 0, 4 and 7 call all four. Pruning and valency work per segment, so 2 and not 3 shows that the
// segment "( )" is passed over.
TEST(ParserDriver, TheModeChoosesThePhases) {
  // Two sentences, three segments: one of punctuation only.
  const PrimerNacina primeri[] = {
      {0, 2, 2, 2, 2}, {1, 0, 0, 0, 0}, {2, 2, 0, 0, 0}, {3, 2, 0, 2, 2}, {4, 2, 2, 2, 2}, {7, 2, 2, 2, 2},
  };
  for (const PrimerNacina &p : primeri) {
    SCOPED_TRACE(p.nacin);
    Okolje o;
    ASSERT_EQ(o.Analiziraj("xa|Somei ( ) || xb|Somei xc|Somei .", p.nacin), 0);
    EXPECT_EQ(o.Povedi().size(), 2u);
    EXPECT_EQ(o.jedro.priprave, p.priprave);
    EXPECT_EQ(o.jedro.iskanja, p.iskanja);
    EXPECT_EQ(o.jedro.ciscenja, p.ciscenja);
    EXPECT_EQ(o.jedro.vezljivosti, p.vezljivosti);
    // The segment without words is counted in every mode, also in mode 1, which calls no hook.
    EXPECT_EQ(o.jedro.segmentiBrezBesed, 1);
  }
}

TEST(ParserDriver, TheOneWordSwitchSkipsSearchAndPruningOfOneWord) {
  Okolje o;
  // With the switch on, the sentence of xa alone gets neither search nor pruning, and the sentence
  // of two words gets one of each. The valency hook still runs for both, hence 2.
  o.zbirka.parametri.enaBeseda = 1;
  ASSERT_EQ(o.Analiziraj("xa|Somei || xb|Somei xc|Somei", 0), 0);
  EXPECT_EQ(o.jedro.iskanja, 1);
  EXPECT_EQ(o.jedro.ciscenja, 1);
  EXPECT_EQ(o.jedro.vezljivosti, 2);
}

TEST(ParserDriver, SentenceLimits) {
  // Sentence 1 opens a quotation that sentence 3 ends.
  const std::string text = "xa . || xb . ||3 xc . ||1 xd . ||5 xe . || xf . || xg .";
  // Limits 1, 3 and 4 all stretch to 5, so that the quotation in sentences 1 to 3 is kept whole
  // together with the sentence after it. 5 and 6 cut exactly there, 0 keeps nothing, and -1 and
  // 100 keep all seven.
  struct {
    int32_t omejitev;
    int32_t povedi;
  } primeri[] = {{-1, 7}, {0, 0}, {1, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 6}, {100, 7}};
  for (const auto &p : primeri) {
    Okolje o;
    EXPECT_EQ(o.Analiziraj(text, 3, p.omejitev), 0) << p.omejitev;
    EXPECT_EQ(o.rezultat.steviloPovedi, p.povedi) << p.omejitev;
    // Only the words of the sentences kept.
    EXPECT_EQ(o.rezultat.steviloBesed, 2 * p.povedi) << p.omejitev;
  }
}

TEST(ParserDriver, AFullStopOfKind2EndsAResultSentence) {
  Okolje o;
  // The search leaves a candidate text of two parts for the sentence.
  o.jedro.iskanje = [](Skriptni &j) {
    // The script writes to the entry of the sentence being built, `povedIzhoda`, before the driver
    // splits that sentence. The text is held as the offset that DodajNiz returns.
    j.izhod->povedBesedilo[j.povedIzhoda] = j.izhod->DodajNiz("prvi/drugi");
    j.izhod->povedOmejitev[j.povedIzhoda] = 1;
  };
  // The number after || is the flags of the sentence just ended, not of the next one. Written
  // "%.", the full stop at word 1 splits the first sentence into words 0 to 1 and 2 to 4.
  ASSERT_EQ(o.Analiziraj("xa|Somei %. xb|Somei xc|Somei . ||2 xd|Somei .", 0), 0);
  EXPECT_EQ(o.Povedi(), (Povedi{{{0, 2}}, {{2, 3}}, {{5, 2}}}));
  const JzPodatkiBesedila &r = o.rezultat;
  EXPECT_STREQ(r.VrniNiz(r.povedBesedilo[0]), "prvi");
  EXPECT_STREQ(r.VrniNiz(r.povedBesedilo[1]), "drugi");
  // The limit value set once by the search is carried over to the sentence split off, like the
  // flags below.
  EXPECT_EQ(r.povedOmejitev[1], 1);
  // The sentence split off keeps the flags of the sentence it came from.
  EXPECT_EQ(r.povedZastavice[0], 2);
  EXPECT_EQ(r.povedZastavice[1], 2);
  EXPECT_EQ(r.povedZastavice[2], 0);
}

TEST(ParserDriver, ACandidateTextWithoutASlashIsShared) {
  Okolje o;
  o.jedro.iskanje = [](Skriptni &j) { j.izhod->povedBesedilo[j.povedIzhoda] = j.izhod->DodajNiz("cel"); };
  ASSERT_EQ(o.Analiziraj("xa|Somei %. xb|Somei .", 0), 0);
  ASSERT_EQ(o.rezultat.steviloPovedi, 2);
  // Offsets are compared, not texts: without a slash there is nothing to divide, so both result
  // sentences refer to the same stored string.
  EXPECT_EQ(o.rezultat.povedBesedilo[0], o.rezultat.povedBesedilo[1]);
}

TEST(ParserDriver, StopRequests) {
  // Questions: the entry, the driver's start, after the copy, each sentence,
  // the end.
  for (int32_t po : {0, 1, 2, 3, 4, 5}) {
    Okolje o;
    // `po` is the number of questions answered with no before the stop. Two sentences give six
    // questions, 0 to 5, so each place where the driver asks is tried once; another sentence would
    // need another value.
    o.zbirka.NastaviPrekinitev(po);
    EXPECT_STATUS(o.Analiziraj("xa . || xb .", 3), USTAVITEV_RAZCLENJEVALNIKA);
  }
  Okolje o;
  // A stop can also be set from inside a phase. The driver then returns the same status and does
  // not search the second sentence, which the count of 1 shows.
  o.jedro.iskanje = [](Skriptni &j) { j.prekinjeno = 1; };
  EXPECT_STATUS(o.Analiziraj("xa . || xb .", 0), USTAVITEV_RAZCLENJEVALNIKA);
  EXPECT_EQ(o.jedro.iskanja, 1);
}

// A record that refuses its n-th segment.
struct OdklonilniZapis : JzPodatkiBesedila {
  // The counter is lowered first: with 1 allowed, the first call leaves 0 and passes on to the
  // base, the second reaches -1 and is refused before the base adds anything.
  int32_t DodajSegment() override {
    return --dovoljenih < 0 ? NAPAKA_ZAPIS_POMNILNIK : JzPodatkiBesedila::DodajSegment();
  }
  int32_t dovoljenih = 1;
};

TEST(ParserDriver, FailuresOfTheWriterAndOfTheValencyHookFailTheCall) {
  Okolje o;
  JzPodatkiBesedila &zapis = o.Zgradi("xa|Somei , xb|Somei .");
  OdklonilniZapis odklonilni;
  // Mode 1 calls no phase hook, so the refused second segment is what makes the call fail. The
  // segment written before it stays in the record.
  EXPECT_EQ(o.jedro.Analiziraj(o.gradnik->Besedilo(), &zapis, &odklonilni, -1, 1, 0), -1);
  EXPECT_EQ(odklonilni.steviloSegmentov, 1);

  Okolje v;
  // A negative value from the hook ends the call with -1; mode 3 is used because it reaches the
  // hook without a search.
  v.jedro.vezljivost = [](Skriptni &, int32_t) { return -1; };
  EXPECT_EQ(v.Analiziraj("xa|Somei .", 3), -1);
}

TEST(ParserDriver, TheValencyTextGoesToTheSegmentsOwnEntry) {
  Okolje o;
  o.jedro.vezljivost = [](Skriptni &j, int32_t s) {
    // The three segments are xa, the bracketed part and xc with the full stop. Only index 2 gets a
    // text, so a mix-up of segment indices would show in the other two.
    if (s == 2) j.segmenti[s].besediloSegmenta = j.izhod->DodajNiz("(GPSDT---;PP[0];OZ[])");
    return 0;
  };
  ASSERT_EQ(o.Analiziraj("xa|Somei ( xb|Somei ) xc|Gppste .", 3), 0);
  const JzPodatkiBesedila &r = o.rezultat;
  ASSERT_EQ(r.steviloSegmentov, 3);
  // Offset 0 in the text store stands for no text, which is why these two are compared with 0 and
  // not read as strings.
  EXPECT_EQ(r.segmentBesedilo[0], 0);
  EXPECT_EQ(r.segmentBesedilo[1], 0);
  EXPECT_STREQ(r.VrniNiz(r.segmentBesedilo[2]), "(GPSDT---;PP[0];OZ[])");
}

TEST(ParserDriver, SearchResultsReachTheSegmentEntries) {
  Okolje o;
  // Only the second segment is given a clause by the search; the first keeps its defaults and so
  // shows what the driver does with a segment left without one.
  o.jedro.iskanje = [](Skriptni &j) {
    j.segmenti[1].besediloSegmenta = j.izhod->DodajNiz("*(-POV:(-STC:))");
    j.segmenti[1].pokritost = 2;
    j.segmenti[1].vloga = 2;
  };
  ASSERT_EQ(o.Analiziraj("xa|Somei , xb|Somei .", 0), 0);
  const JzPodatkiBesedila &r = o.rezultat;
  ASSERT_EQ(r.steviloSegmentov, 2);
  EXPECT_STREQ(r.VrniNiz(r.segmentBesedilo[1]), "*(-POV:(-STC:))");
  EXPECT_EQ(r.segmentNadaljevanje[0], 0);
  EXPECT_EQ(r.segmentNadaljevanje[1], 1);
  // Only the segment without a clause is pruned and given a valency frame.
  EXPECT_EQ(o.jedro.ciscenja, 1);
  EXPECT_EQ(o.jedro.vezljivosti, 1);
  EXPECT_EQ(o.jedro.segmentiZAnalizo, 1);
  EXPECT_EQ(o.jedro.segmentiVecVlog, 1);
}

// Records the indicator's range and last position.
struct Kazalnik : RKazalnikNapredka {
  void SporociBesedilo(const char16_t *) override {}
  void NastaviBesedilo(const char16_t *) override {}
  void NastaviObseg(int64_t z, int64_t k) override { obseg = {z, k}; }
  void NastaviPolozaj(int64_t p) override { polozaji.push_back(p); }
  void NastaviStanje(uint8_t) override {}
  bool JePrekinjeno() override { return false; }
  // The start value -1 cannot come from a run over sentences, so it tells a range that was never
  // set from one that begins at 0.
  std::pair<int64_t, int64_t> obseg{-1, -1};
  std::vector<int64_t> polozaji;
};

TEST(ParserDriver, ProgressRunsOverTheSentences) {
  Okolje o;
  Kazalnik k;
  o.zbirka.parametri.napredek = &k;
  ASSERT_EQ(o.Analiziraj("xa . || xb . || xc .", 3), 0);
  EXPECT_EQ(k.obseg, (std::pair<int64_t, int64_t>{0, 3}));
  // One 0 is reported at the start, then the index of each sentence: 0, 1, 2. The upper bound 3 is
  // not itself reported.
  EXPECT_EQ(k.polozaji, (std::vector<int64_t>{0, 0, 1, 2}));
}

TEST(ParserDriver, ContextsHalvePerSentenceAndQuarterPerCall) {
  Okolje o;
  for (JzKontekst *k : {&o.jedro.kontekst, &o.jedro.kontekstNavedka}) {
    // Eight bytes take in the closing zero of the seven characters. The text starts at 1 because
    // offset 0 marks a free entry, so the used length is 1 + 8 = 9.
    std::memcpy(k->zalogaBesedil + 1, "(-SFR:)", 8);
    k->dolzinaBesedila = 9;
    k->stevilo = 1;
    k->odmiki[0] = 1;
    k->utezi[0] = 64;
    k->cakajoce[0] = 0;
  }
  // Three result sentences: halved three times, then quartered.
  ASSERT_EQ(o.Analiziraj("xa|Somei %. xb|Somei . || xc|Somei .", 0), 0);
  // 64 goes to 32, 16 and 8 over the three result sentences, then a quarter of 8 is 2. The split
  // at "%." counts: with two halvings it would be 4.
  EXPECT_EQ(o.jedro.kontekst.utezi[0], 2);
  EXPECT_EQ(o.jedro.kontekstNavedka.utezi[0], 2);
}

}  // namespace

// ---- Result writing --------------------------------------------------------

namespace {

// The two marks sit in the top bits of a reading's tag id, so a marked id does not equal the plain
// one from VrniIdOznake until the marks are taken off.
constexpr uint32_t kIzlocena = 0x80000000u;
constexpr uint32_t kOhranjena = 0x40000000u;

// The lemmas of word w's readings in the result.
std::vector<uint32_t> LemeRezultata(const JzPodatkiBesedila &r, int32_t w) {
  // A word's readings are a slice of the common array: `steviloOznak[w]` entries from
  // `prvaOznaka[w]`.
  std::vector<uint32_t> leme;
  for (int32_t k = 0; k < r.steviloOznak[w]; ++k) leme.push_back(r.oznake[r.prvaOznaka[w] + k].idLeme);
  return leme;
}

// VrniPomen gives 0 past the last sense, and that ends the loop; a sense id of 0 would cut the
// list short.
std::vector<uint32_t> Pomeni(const TOznakaBesede &o) {
  std::vector<uint32_t> p;
  for (size_t k = 0; uint32_t id = o.VrniPomen(k); ++k) p.push_back(id);
  return p;
}

// The reference leads into the record itself, so tests set marks and components in place before
// the driver reads them.
TOznakaBesede &Branje(JzPodatkiBesedila &z, int32_t w, int32_t k) { return z.oznake[z.prvaOznaka[w] + k]; }

TEST(ParserResult, LiveReadingsInOrderNeverSourceLetterX) {
  Okolje o;
  JzPodatkiBesedila &z = o.Zgradi("xa|Somei|Sozei|Slmei-------------x|Rsn .");
  // Of the four readings, the second is marked out and the third ends in x, so Somei and Rsn
  // remain. The kept mark on Rsn does not push Somei out, since no segment here has a clause.
  Branje(z, 0, 1).idOznake |= kIzlocena;
  Branje(z, 0, 3).idOznake |= kOhranjena;
  ASSERT_EQ(o.jedro.Analiziraj(o.gradnik->Besedilo(), &z, &o.rezultat, -1, 1, 0), 0);
  const uint32_t xa = o.zbirka.VrniAliDodajGeslo("xa");
  ASSERT_EQ(o.rezultat.steviloOznak[0], 2);
  EXPECT_EQ(o.rezultat.oznake[0].idOznake, o.zbirka.VrniIdOznake("Somei"));
  EXPECT_EQ(o.rezultat.oznake[1].idOznake, o.zbirka.VrniIdOznake("Rsn"));
  EXPECT_EQ(LemeRezultata(o.rezultat, 0), (std::vector<uint32_t>{xa, xa}));
  // The words record is clean again.
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(Branje(z, 0, k).idOznake & (kIzlocena | kOhranjena), 0u) << k;
}

TEST(ParserResult, TheReadingWithTheChosenSenseComesFirst) {
  Okolje o;
  JzPodatkiBesedila &z = o.Zgradi("xa|Somei/5,6|Sozei/1,2,3,4,5,6,7,8 .");
  // Sense 7 is only among the senses of the second reading, so Sozei overtakes Somei. In its list
  // 7 changes places with the first sense: 1 goes to where 7 was and the others stay put.
  z.izbraniPomen[0] = 7;
  ASSERT_EQ(o.jedro.Analiziraj(o.gradnik->Besedilo(), &z, &o.rezultat, -1, 1, 0), 0);
  const JzPodatkiBesedila &r = o.rezultat;
  ASSERT_EQ(r.steviloOznak[0], 2);
  EXPECT_EQ(r.oznake[0].idOznake, o.zbirka.VrniIdOznake("Sozei"));
  EXPECT_EQ(Pomeni(r.oznake[0]), (std::vector<uint32_t>{7, 2, 3, 4, 5, 6, 1, 8}));
  EXPECT_EQ(Pomeni(r.oznake[1]), (std::vector<uint32_t>{5, 6}));
  // The further senses are the result's own: the words record may go.
  EXPECT_NE(r.oznake[0].dodatniPomeni, Branje(z, 0, 1).dodatniPomeni);
  // This destroys the words record, so `z` must not be used below; the eight senses must still be
  // readable from the result alone.
  o.gradnik.reset();
  EXPECT_EQ(Pomeni(r.oznake[0]).size(), 8u);
}

TEST(ParserResult, AMultiWordReadingIsWrittenAsItsComponents) {
  for (bool sestavine : {true, false}) {
    SCOPED_TRACE(sestavine);
    Okolje o;
    JzPodatkiBesedila &z = o.Zgradi("xa|Somei New|Slmei:2|Slmei York|Slmei .");
    const uint32_t ny = o.zbirka.VrniAliDodajGeslo("New"), york = o.zbirka.VrniAliDodajGeslo("York");
    // The first reading of word 1 spans two words (":2"); the second is the plain reading of New.
    // Zero component lemmas below turn the same unit into one without components.
    TOznakaBesede &enota = Branje(z, 1, 0);
    enota.idLeme = o.zbirka.DodajGeslo("New York");
    enota.idLemDelov[0] = sestavine ? ny : 0;
    enota.idLemDelov[1] = sestavine ? york : 0;
    enota.idOznakDelov[1] = enota.idOznakDelov[0];
    ASSERT_EQ(o.jedro.Analiziraj(o.gradnik->Besedilo(), &z, &o.rezultat, -1, 1, 0), 0);
    if (sestavine) {
      // Not written itself; its components are the words' readings.
      EXPECT_EQ(LemeRezultata(o.rezultat, 1), (std::vector<uint32_t>{ny}));
      EXPECT_EQ(LemeRezultata(o.rezultat, 2), (std::vector<uint32_t>{york}));
    } else {
      // A unit without components covers the word after it.
      EXPECT_EQ(LemeRezultata(o.rezultat, 1), (std::vector<uint32_t>{enota.idLeme, ny}));
      EXPECT_EQ(o.rezultat.oznake[o.rezultat.prvaOznaka[1]].steviloBesed, 2);
      EXPECT_EQ(o.rezultat.steviloOznak[2], 0);
    }
  }
}

// A verb made into a unit with the particle its frame needs keeps a
// one-word reading of its own.
TEST(ParserResult, AVerbUnitWithItsParticleKeepsTheVerb) {
  Okolje o;
  JzPodatkiBesedila &z = o.Zgradi("smeje|Ggnste:2 se|Zp------k .");
  TOznakaBesede &glagol = Branje(z, 0, 0);
  // Component 1 is made to match the particle's own reading in lemma and tag, which ties the unit
  // to the word "se" after it.
  glagol.idLemDelov[1] = Branje(z, 1, 0).idLeme;
  glagol.idOznakDelov[1] = Branje(z, 1, 0).idOznake;
  ASSERT_EQ(o.jedro.Analiziraj(o.gradnik->Besedilo(), &z, &o.rezultat, -1, 1, 0), 0);
  const JzPodatkiBesedila &r = o.rezultat;
  ASSERT_EQ(r.steviloOznak[0], 1);
  EXPECT_EQ(r.oznake[r.prvaOznaka[0]].idLeme, glagol.idLeme);
  // The unit spanned two words, but the verb is written with a span of 1, so the particle is not
  // covered and keeps its own reading.
  EXPECT_EQ(r.oznake[r.prvaOznaka[0]].steviloBesed, 1);
  EXPECT_EQ(r.steviloOznak[1], 1);
  EXPECT_EQ(r.oznake[r.prvaOznaka[1]].idLeme, o.zbirka.VrniAliDodajGeslo("se"));
}

TEST(ParserResult, AClauseSegmentWritesTheKeptReadingsChosenFirst) {
  Okolje o;
  JzPodatkiBesedila &z = o.Zgradi("xa|Somei|Sozei|Sosei/4,5,6|Rsn|Slmei-------------x .");
  // All but the second reading get the kept mark, even the one ending in x, to show that the mark
  // does not save that one.
  for (int32_t k : {0, 2, 3, 4}) Branje(z, 0, k).idOznake |= kOhranjena;
  Branje(z, 0, 1).idOznake |= kIzlocena;
  z.izbranaOznaka[0] = 2;
  z.izbraniPomen[0] = 6;
  // A role other than 0 makes the driver write the segment as a clause, from the kept readings;
  // the search is called in mode 0, so the stub can set it.
  o.jedro.iskanje = [](Skriptni &j) { j.segmenti[0].vloga = 1; };
  ASSERT_EQ(o.jedro.Analiziraj(o.gradnik->Besedilo(), &z, &o.rezultat, -1, 0, 0), 0);
  const JzPodatkiBesedila &r = o.rezultat;
  ASSERT_EQ(r.steviloOznak[0], 3);
  EXPECT_EQ(r.oznake[0].idOznake, o.zbirka.VrniIdOznake("Sosei"));
  // Sense 6 moves to the front and 4 and 5 keep their order; this differs from the exchange of
  // places seen in a segment without a clause.
  EXPECT_EQ(Pomeni(r.oznake[0]), (std::vector<uint32_t>{6, 4, 5}));
  EXPECT_EQ(r.oznake[1].idOznake, o.zbirka.VrniIdOznake("Somei"));
  EXPECT_EQ(r.oznake[2].idOznake, o.zbirka.VrniIdOznake("Rsn"));
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(Branje(z, 0, k).idOznake & (kIzlocena | kOhranjena), 0u) << k;
}

// A word of a clause segment that the analysis matched by its text kept
// none of its readings: it keeps its live ones.
TEST(ParserResult, AClauseWordWithNoKeptReadingKeepsItsLiveOnes) {
  Okolje o;
  JzPodatkiBesedila &z = o.Zgradi("xa|Somei|Sozei|Rsn xb|Sosei|Rsn .");
  // Word 0 has no kept mark at all, so its live readings Somei and Rsn are written, with Rsn first
  // as the chosen index 2. Word 1 has one kept reading, so its live but unmarked Sosei is dropped.
  Branje(z, 0, 1).idOznake |= kIzlocena;
  Branje(z, 1, 1).idOznake |= kOhranjena;
  z.izbranaOznaka[0] = 2;
  o.jedro.iskanje = [](Skriptni &j) { j.segmenti[0].vloga = 1; };
  ASSERT_EQ(o.jedro.Analiziraj(o.gradnik->Besedilo(), &z, &o.rezultat, -1, 0, 0), 0);
  const JzPodatkiBesedila &r = o.rezultat;
  ASSERT_EQ(r.steviloOznak[0], 2);
  EXPECT_EQ(r.oznake[r.prvaOznaka[0]].idOznake, o.zbirka.VrniIdOznake("Rsn"));
  EXPECT_EQ(r.oznake[r.prvaOznaka[0] + 1].idOznake, o.zbirka.VrniIdOznake("Somei"));
  ASSERT_EQ(r.steviloOznak[1], 1);
  EXPECT_EQ(r.oznake[r.prvaOznaka[1]].idOznake, o.zbirka.VrniIdOznake("Rsn"));
}

TEST(ParserResult, AClauseUnitHandsItsChoiceToItsComponents) {
  Okolje o;
  // The value 77 given for parameter 29 must come back below as the first sense of the reading
  // written for xb.
  o.zbirka.NastaviParameter(29, 77);
  JzPodatkiBesedila &z = o.Zgradi("xa|Somei:2|Somei xb|Rsn|Sozei .");
  const uint32_t xa = o.zbirka.VrniAliDodajGeslo("xa"), xb = o.zbirka.VrniAliDodajGeslo("xb");
  TOznakaBesede &enota = Branje(z, 0, 0);
  enota.idLeme = o.zbirka.DodajGeslo("xa xb");
  enota.idLemDelov[0] = xa;
  enota.idLemDelov[1] = xb;
  // The second component's tag equals reading 1 of xb, and that is how the unit's choice finds the
  // right reading there rather than Rsn.
  enota.idOznakDelov[1] = o.zbirka.VrniIdOznake("Sozei");
  enota.idOznake |= kOhranjena;
  z.izbranaOznaka[0] = 0;
  o.jedro.iskanje = [](Skriptni &j) { j.segmenti[0].vloga = 1; };
  ASSERT_EQ(o.jedro.Analiziraj(o.gradnik->Besedilo(), &z, &o.rezultat, -1, 0, 0), 0);
  const JzPodatkiBesedila &r = o.rezultat;
  EXPECT_EQ(LemeRezultata(r, 0), (std::vector<uint32_t>{xa}));
  ASSERT_EQ(LemeRezultata(r, 1), (std::vector<uint32_t>{xb}));
  EXPECT_EQ(r.oznake[r.prvaOznaka[1]].idOznake, o.zbirka.VrniIdOznake("Sozei"));
  EXPECT_EQ(r.oznake[r.prvaOznaka[1]].pomeni[0], 77u);
  // The words record is changed too: the choice made for the unit at word 0 is passed on to word 1
  // as index 1, its Sozei reading.
  EXPECT_EQ(z.izbranaOznaka[1], 1);
}

TEST(ParserResult, AFullReadingArrayGrows) {
  Okolje o;
  std::string opis = "xa";
  // One reading more than ZAPIS_OZNAKE, so the result must enlarge its array while writing and
  // still lose none.
  for (int32_t k = 0; k < ZAPIS_OZNAKE + 1; ++k) opis += "|Somei";
  JzPodatkiBesedila &z = o.Zgradi(opis);
  ASSERT_EQ(o.jedro.Analiziraj(o.gradnik->Besedilo(), &z, &o.rezultat, -1, 1, 0), 0);
  EXPECT_EQ(o.rezultat.steviloOznak[0], ZAPIS_OZNAKE + 1);
  EXPECT_GE(o.rezultat.kapacitetaOznak, ZAPIS_OZNAKE + 1);
}

}  // namespace

// ---- Tree text, discourse context, direct speech ---------------------------

namespace {

TEST(ParserTreeText, SubtreeLength) {
  EXPECT_EQ(DolzinaPoddrevesa("(-A:[12,13])", 0), 12);
  // The second argument is a switch, not an offset. With 1, the list in brackets counts as one
  // character, so "[12,13]" and "[1]" both give 8 where the plain length of the first is 12.
  EXPECT_EQ(DolzinaPoddrevesa("(-A:[12,13])", 1), 8);
  EXPECT_EQ(DolzinaPoddrevesa("(-A:[1])", 1), 8);
  // The count ends with the bracket that closes the first node; "(-C)" after it is a sibling. In
  // the next cases nothing closes the node, and the end of the text is the limit.
  EXPECT_EQ(DolzinaPoddrevesa("(-A:(-B:x))(-C)", 0), 11);
  EXPECT_EQ(DolzinaPoddrevesa("(-A:(b", 0), 6);
  EXPECT_EQ(DolzinaPoddrevesa("(", 0), 1);
  EXPECT_EQ(DolzinaPoddrevesa("", 0), 0);
}

TEST(ParserTreeText, SearchInsideANode) {
  const char *t = "(-X:(-PRV:(-ORI:a)),(-ORI:b))(-ORI:c)";
  // The last argument is how many matches to pass over: the hits are at 10 and 20, and the one at
  // 29 lies outside the node. 0 means not found.
  EXPECT_EQ(PoisciVPoddrevesu(t, "(-ORI", nullptr, nullptr, nullptr, 0), 10);
  EXPECT_EQ(PoisciVPoddrevesu(t, "(-ORI", nullptr, nullptr, nullptr, 1), 20);
  EXPECT_EQ(PoisciVPoddrevesu(t, "(-ORI", nullptr, nullptr, nullptr, 2), 0);  // not past the node
  // With "PRVx" given, the match at 10 is passed over because it stands inside the PRV node, so
  // the first hit is 20.
  EXPECT_EQ(PoisciVPoddrevesu(t, "(-ORI", nullptr, "PRVx", nullptr, 0), 20);
  EXPECT_EQ(PoisciVPoddrevesu(t, "c)", nullptr, nullptr, nullptr, 0), 0);
  // The node's own opening bracket does not count as a match; a hit at offset 0 could not be told
  // from the 0 for nothing found.
  EXPECT_EQ(PoisciVPoddrevesu("(", "(", nullptr, nullptr, nullptr, 0), 0);
}

// A context with three texts by hand: weights and pending weights given.
void Napolni(JzKontekst &k, std::initializer_list<std::pair<int32_t, int32_t>> utezi) {
  // The lengths differ (6, 5 and 4, each plus a closing zero), so a wrong move of the texts shows
  // in the offsets. There are three texts, so at most three pairs may be given, and the context
  // must already be initialised.
  const char *besedila[] = {"(-AAA)", "(-BB)", "(-C)"};
  int32_t i = 0;
  for (auto [u, c] : utezi) {
    k.odmiki[i] = k.dolzinaBesedila;
    std::strcpy(k.zalogaBesedil + k.dolzinaBesedila, besedila[i]);
    k.dolzinaBesedila += static_cast<int32_t>(std::strlen(besedila[i])) + 1;
    k.utezi[i] = u;
    k.cakajoce[i] = c;
    k.stevilo = ++i;
  }
}

TEST(ParserContext, HalvingDecaysWeightsAndFreesSpentEntries) {
  JzTestnaZbirka zbirka;
  JzKontekst k;
  EXPECT_EQ(k.Prepolovi(), 0);  // inert until initialised
  k.Inicializiraj(&zbirka);
  Napolni(k, {{3, 0}, {0, 100}, {-3, 0}});
  EXPECT_EQ(k.Prepolovi(), 0);
  // Halving rounds towards zero on both sides, 3 to 1 and -3 to -1, so negative weights die out as
  // well; a right shift would keep them at -1.
  EXPECT_EQ(k.utezi[0], 1);
  EXPECT_EQ(k.utezi[2], -1);
  EXPECT_EQ(k.dolzinaBesedila, 1 + 7 + 6 + 5);
  // At 0 without a pending weight an entry leaves; the texts behind it move.
  EXPECT_EQ(k.Prepolovi(), 0);
  // Freed entries keep their slots, marked by offset 0, so the count stays 3 and the indices of
  // the others do not change. Only the texts close up: "(-BB)" moves from 8 to 1.
  EXPECT_EQ(k.stevilo, 3);
  EXPECT_EQ(k.odmiki[0], 0);
  EXPECT_EQ(k.odmiki[2], 0);
  ASSERT_EQ(k.odmiki[1], 1);
  EXPECT_STREQ(k.zalogaBesedil + 1, "(-BB)");
  EXPECT_EQ(k.dolzinaBesedila, 1 + 6);
}

TEST(ParserContext, QuarteringAndReset) {
  JzTestnaZbirka zbirka;
  JzKontekst k;
  k.Inicializiraj(&zbirka);
  Napolni(k, {{7, 0}, {3, 0}, {-5, 0}});
  EXPECT_EQ(k.ZmanjsajNaCetrtino(), 0);
  // 7 becomes 1, 3 becomes 0 and is freed, and -5 becomes -1. "(-C)" is read through its offset
  // because the text before it was removed.
  EXPECT_EQ(k.utezi[0], 1);
  EXPECT_EQ(k.odmiki[1], 0);
  EXPECT_EQ(k.utezi[2], -1);
  EXPECT_STREQ(k.zalogaBesedil + k.odmiki[2], "(-C)");
  EXPECT_EQ(k.Ponastavi(), 0);
  // A second reset in a row must do no harm; the used length goes back to 1, not 0, as offset 0 is
  // kept for free entries.
  EXPECT_EQ(k.Ponastavi(), 0);
  EXPECT_EQ(k.stevilo, 0);
  EXPECT_EQ(k.dolzinaBesedila, 1);
  EXPECT_EQ(k.kapaciteta, KONTEKST_VNOSOV);
}

// Two result sentences with one segment each and the given texts.
class Govor {
 public:
  explicit Govor(uint8_t zastavice0, uint8_t zastavice1, const std::string &t0, const std::string &t1)
      : jedro(&zbirka, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {
    reci = zbirka.DodajGeslo("reci");
    T_PODATKIVNOSA okvir{};
    okvir.stevilo = 2;
    okvir.prviBajti[0] = 1;
    okvir.prveVrednosti[0] = 1 << 24;
    okvir.prviBajti[1] = 2;
    okvir.prveVrednosti[1] = 1 << 25;
    zbirka.NastaviPodatkeGesla(reci, okvir);
    // The trees name a lemma by its id in hexadecimal, known only once the word has been added.
    // Eight digits and the closing zero fit the buffer easily.
    char lema[16];
    std::snprintf(lema, sizeof lema, "%x", reci);
    zapis.Inicializiraj(4, 4, 4, 4, 100);
    const std::string besedila[2] = {Zamenjaj(t0, lema), Zamenjaj(t1, lema)};
    const uint8_t zastavice[2] = {zastavice0, zastavice1};
    for (int32_t p = 0; p < 2; ++p) {
      // The entry at the current index is filled first, and DodajSegment and DodajPoved then count
      // it in; with the calls first, the next index would be the wrong one to fill.
      zapis.segmentBesedilo[p] = zapis.DodajNiz(besedila[p].c_str());
      zapis.DodajSegment();
      zapis.povedPrviSegment[p] = p;
      zapis.povedSteviloSegmentov[p] = 1;
      zapis.povedZastavice[p] = zastavice[p];
      zapis.DodajPoved();
    }
    // The core is pointed straight at the hand-made result, so PoveziPremiGovor can be tested
    // without a run of the driver.
    jedro.izhod = &zapis;
  }
  static std::string Zamenjaj(std::string t, const std::string &lema) {
    // The loop ends because the lemma has only digits and small letters and so never brings in a
    // new "LEMA".
    for (size_t p; (p = t.find("LEMA")) != std::string::npos;) t.replace(p, 4, lema);
    return t;
  }
  std::string Besedilo(int32_t s) const { return zapis.VrniNiz(zapis.segmentBesedilo[s]); }

  JzTestnaZbirka zbirka;
  JzAnaliza1 jedro;
  JzPodatkiBesedila zapis;
  uint32_t reci = 0;
};

// The noun phrase inside this subject is what gets linked: it is copied under an ORI node behind
// the pronoun of `kNavedek`, with its word position [0] turned into [/], which gives `kPovezan`.
constexpr const char kReferent[] = "(1OSB:(-SFR:(-DSF:(-JED:(-SAMee:{2a;}[0])))))";
constexpr const char kNavedek[] = "*(-POV:(-STAg:(-OSB:(-OSZnesp:[3]))))";
constexpr const char kPovezan[] =
    "*(-POV:(-STAg:(-OSB:(-OSZnesp:[3]),(-ORI:(-SFR:(-DSF:(-JED:(-SAMee:{2a;}[/]))))))))";

// After a comma the speech reports the quotation that follows.
const std::string kNaprej =
    std::string("*(-POV:(-STAg:(0GLAs:{LEMA;}[1]),(-GOV:(-ZBR:())),") + kReferent + "))";

TEST(ParserDirectSpeech, TheReferentFollowsThePronounOfTheQuotation) {
  const std::string &naprej = kNaprej;
  {
    // The reporting sentence comes first and the quotation second, so it is text 1 that changes.
    Govor g(0, POVED_V_NAVEDKU | POVED_ZACNE_NAVEDEK, naprej, kNavedek);
    EXPECT_EQ(g.jedro.PoveziPremiGovor(), 0);
    EXPECT_EQ(g.Besedilo(1), kPovezan);
  }
  // After a colon it reports the quotation before it.
  const std::string nazaj =
      std::string("*(-POV:(-STAg:(-PR4:(-GOV:(-ZBR:()))),(0GLAs:{LEMA;}[1]),") + kReferent + "))";
  {
    // The mirror case: in `nazaj` the GOV node stands before the verb, not after it as in
    // `kNaprej`, and the quotation is sentence 0, marked as ending. Now text 0 changes.
    Govor g(POVED_V_NAVEDKU | POVED_KONCA_NAVEDEK, 0, kNavedek, nazaj);
    EXPECT_EQ(g.jedro.PoveziPremiGovor(), 0);
    EXPECT_EQ(g.Besedilo(0), kPovezan);
  }
}

TEST(ParserDirectSpeech, NothingIsLinkedWithoutAFittingPartner) {
  const std::string &naprej = kNaprej;
  // The next sentence does not begin a quotation.
  Govor g(0, POVED_V_NAVEDKU | POVED_KONCA_NAVEDEK, naprej, kNavedek);
  // Finding no partner is not an error: the call still returns 0 and the quotation's text stays as
  // it was.
  EXPECT_EQ(g.jedro.PoveziPremiGovor(), 0);
  EXPECT_EQ(g.Besedilo(1), kNavedek);
  // A second-person referent does not fit a first-person pronoun.
  std::string drugi = naprej;
  // Only the digit of the referent's node changes. The second sentence does begin a quotation this
  // time, so the digit alone is what prevents the link.
  drugi.replace(drugi.find("(1OSB"), 5, "(2OSB");
  Govor h(0, POVED_ZACNE_NAVEDEK, drugi, kNavedek);
  EXPECT_EQ(h.jedro.PoveziPremiGovor(), 0);
  EXPECT_EQ(h.Besedilo(1), kNavedek);
}

}  // namespace
