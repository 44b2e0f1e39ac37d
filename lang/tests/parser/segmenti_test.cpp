// The segment analysis: the sentence gate and the language fit, the word
// units, comparison clauses, the searches of the backward loop, fallback
// clauses, the long-constituent pruning, limits and stops, the tentative
// boundaries after the cover, the phrase-only segment texts and the
// readings a chosen phrase keeps.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "lang/common/status.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/pogledbesed.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/analizatorfp.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/skriptnaanaliza.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// FP with the steps after the searches recorded and, where a test needs
// their effect, scripted.
struct Zapisovalec : JzSkriptnaAnaliza {
  using JzSkriptnaAnaliza::JzSkriptnaAnaliza;

  // One recorded call of the segment's clause search. nacin is the mode, 1 or 2 in the calls the
  // tests check. govor is 2 where the segment may take direct speech, and brezPremika is 1 where a
  // preposition may not be moved.
  struct T_SEGMENTNI {
    int32_t nacin, segment, govor, brezPremika;
  };
  // Records are appended in call order and never cleared, so after a text of several sentences the
  // calls of the last one stand at the end. Tests therefore compare the tail of these lists.
  std::vector<T_SEGMENTNI> segmentni;
  std::vector<int32_t> prehodiNadaljevanj;
  std::vector<std::pair<int32_t, int32_t>> odvisniki;
  std::vector<int32_t> stavki;              // the start of every clause search
  std::vector<int32_t> tipi;                // its clause type
  std::vector<std::string> zacetkiStavkov;  // its text, letter and flags
  // Counts the calls of IzberiStavke over the life of the object. A sentence turned away before
  // the search leaves it as it was, which is how the tests tell a searched sentence from a
  // rejected one.
  int32_t izbire = 0;
  std::vector<int32_t> vloge;
  // Scripts: the phrase search at a start (before the real one), the
  // segment search, the writing pass of the roles.
  std::function<void(Zapisovalec &, int32_t, int32_t)> zveza;
  // Called with the analysis, the mode and the segment after the call is recorded. A script that
  // appends to kandidati stands for a search that found a clause, since the override itself finds
  // none.
  std::function<void(Zapisovalec &, int32_t, int32_t)> segmentna;
  std::function<void(Zapisovalec &)> vloga;
  // Set before the analysis to make UstvariOcenjevalnik return null, the state of a core that
  // could get no scorer.
  bool brezOcenjevalnika = false;

  JzAnalizaOcenjevalnik *UstvariOcenjevalnik() override {
    return brezOcenjevalnika ? nullptr : JzSkriptnaAnaliza::UstvariOcenjevalnik();
  }

  int32_t ZgradiZvezo(int32_t zacetek, int32_t polozaj, T_STANJE_ANALIZE_S *stanje, int32_t predlogNaprej,
                      int32_t prviNovi) override {
    // The script runs only in the call that opens a phrase, where the position is still the start.
    // Calls further into the phrase pass by, so a script does not add its constituents again for
    // each of them. It runs before the real search, which then finds them already in the list.
    if (zveza && zacetek == polozaj) zveza(*this, zacetek, prviNovi);
    return JzSkriptnaAnaliza::ZgradiZvezo(zacetek, polozaj, stanje, predlogNaprej, prviNovi);
  }
  // Records how the clause search was entered and returns without searching. Clause candidates
  // therefore come only from a test's script or from the fallback that the core adds itself.
  int32_t ZgradiStavek(int32_t zacetek, int32_t, T_STANJE_ANALIZE *stanje) override {
    stavki.push_back(zacetek);
    tipi.push_back(stanje->tipStavka);
    // Written as text, letter and flags with a space between them; a zero letter becomes '0'. A
    // start with empty text, no letter and no flags thus reads " 0 0". The text is taken by its
    // length, so it needs no terminator here.
    zacetkiStavkov.push_back(std::string(stanje->besedilo, stanje->dolzinaBesedila) + " " +
                             static_cast<char>(stanje->crkaStavka ? stanje->crkaStavka : '0') + " " +
                             std::to_string(stanje->zastavice));
    // Compares the addresses, not the characters: the state has to write into the clause buffer of
    // the working sentence, not into a buffer of its own.
    EXPECT_EQ(stanje->besedilo, delovnaPoved->besediloStavka);
    return 0;
  }
  int32_t ZgradiStavkeSegmenta(int32_t nacin, int32_t segment, int32_t, int32_t govor, int32_t brez,
                               const T_ZADRZANI_STAVEK *, int32_t) override {
    segmentni.push_back({nacin, segment, govor, brez});
    if (segmentna) segmentna(*this, nacin, segment);
    return 0;
  }
  int32_t PoveziNadaljevanja(int32_t, int32_t, int32_t prehod) override {
    prehodiNadaljevanj.push_back(prehod);
    return 0;
  }
  int32_t ZgradiOdvisnike(int32_t prvi, int32_t konec) override {
    odvisniki.emplace_back(prvi, konec);
    return 0;
  }
  // Only counted; the choice itself is still made by the base class, so its outputs are the ones
  // the later steps work with.
  int32_t IzberiStavke(char *stanja, int64_t *ocena, int32_t *stevilo, int32_t *izbrani,
                       int32_t *alternative) override {
    ++izbire;
    return JzSkriptnaAnaliza::IzberiStavke(stanja, ocena, stevilo, izbrani, alternative);
  }
  int32_t DolociVlogeSegmentov(int32_t prehod, char *, int64_t, int32_t, const int32_t *,
                               const int32_t *) override {
    vloge.push_back(prehod);
    // The roles are decided in two passes, 0 and then 1, and only pass 1 writes. A script that
    // sets a role or a segment text runs in that one, so it takes effect once per sentence.
    if (prehod == 1 && vloga) vloga(*this);
    return 0;
  }
};

// Builds a 23-character unit description: the code is padded with '-' and then single letters are
// set by index. "VEZ" with z, o, d, i at 15 to 18 gives "VEZ------------zodi----". An index must
// be below 23.
std::string Opis(const std::string &koda, std::initializer_list<std::pair<int, char>> crke = {}) {
  std::string o = koda;
  o.resize(23, '-');
  for (const auto &[k, c] : crke) o[k] = c;
  return o;
}

// Units for every noun, verb and conjunction, and the two fallback units.
std::vector<T_TJTUPORABNISKIZAPIS> Vzorci() {
  // The order matters to tests that name units by number: units are numbered word by word, and
  // within a word they follow this list. The LOC pattern matches the comma by its text, because a
  // comma in these sentences has no reading to match.
  return {VzorecEnote("JED", {ElementMsd("S")}), VzorecEnote("GOS", {ElementMsd("G")}),
          VzorecEnote(Opis("VEZ", {{15, 'z'}, {16, 'o'}, {17, 'd'}, {18, 'i'}}), {ElementMsd("V")}),
          VzorecEnote(Opis("LOC", {{15, 'z'}, {16, 'v'}, {22, 'v'}}), {ElementBesedila(",")}),
          VzorecEnote("GSE", {ElementMsd("Q")})};
}

class Okolje {
 public:
  // The patterns go into the collection before the core is created on it, so the core does not
  // meet a collection without them. An empty list is allowed and is itself a test case.
  explicit Okolje(std::vector<T_TJTUPORABNISKIZAPIS> vzorci = Vzorci()) {
    zbirka.vzorciEnot = std::move(vzorci);
    jedro = std::make_unique<Zapisovalec>(&zbirka);
  }

  // Through the driver at depth 0.
  int32_t Analiziraj(const std::string &opis) {
    // The builder is a member because the core is given pointers to its text and record. They stay
    // valid after the call, while a test inspects the core, until the next sentence replaces the
    // builder.
    gradnik = std::make_unique<JzGradnikPovedi>(zbirka);
    gradnik->Opis(opis);
    return jedro->Analiziraj(gradnik->Besedilo(), &gradnik->Zapis(), &rezultat, -1, 0, 0);
  }

  // The core on the sentence with the segments given (start, end, boundary
  // code), and the search run on it alone.
  int32_t Segmenti(const std::string &opis, const std::vector<std::array<int32_t, 3>> &segmenti) {
    gradnik = std::make_unique<JzGradnikPovedi>(zbirka);
    gradnik->Opis(opis);
    // This has to come first: it sets the core's input record, which the next line copies into the
    // result. The result starts as a copy of the input, and the core then writes its texts there
    // as sentence 0.
    NastaviPoved(*jedro, *gradnik);
    rezultat.Kopiraj(*jedro->vhod, false);
    jedro->izhod = &rezultat;
    jedro->povedIzhoda = 0;
    jedro->steviloSegmentov = 0;
    for (const auto &[z, k, m] : segmenti) {
      T_SEGMENT &s = jedro->segmenti[jedro->steviloSegmentov++];
      // A core may be used for several sentences, so the entry is cleared first; otherwise a role,
      // text or cover mark from the last search would remain. A nonzero code m makes the boundary
      // at the end of this segment, not at its start, tentative.
      s = {};
      s.zacetek = z;
      s.konec = k;
      s.kodaMeje = m;
    }
    // The scorer of an earlier sentence is released before a new one takes its place. Deleting
    // null is allowed, so this also holds on the first call and after brezOcenjevalnika gave none.
    delete jedro->ocenjevalnik;
    jedro->ocenjevalnik = jedro->UstvariOcenjevalnik();
    return jedro->AnalizirajSegmente();
  }

  // Read after the search, this gives the segments as the core left them: joined comparison
  // clauses and merged tentative boundaries shorten the list that was passed in.
  std::vector<std::pair<int32_t, int32_t>> Razponi() const {
    std::vector<std::pair<int32_t, int32_t>> r;
    for (int32_t s = 0; s < jedro->steviloSegmentov; ++s)
      r.emplace_back(jedro->segmenti[s].zacetek, jedro->segmenti[s].konec);
    return r;
  }
  std::string BesediloPovedi(int32_t p = 0) const { return rezultat.VrniNiz(rezultat.povedBesedilo[p]); }
  std::string BesediloSegmenta(int32_t s) const {
    return rezultat.VrniNiz(jedro->segmenti[s].besediloSegmenta);
  }

  // Declared before jedro, which is built on its address. Members are destroyed in reverse order,
  // so the core goes first and never outlives its collection.
  JzTestnaZbirka zbirka;
  std::unique_ptr<Zapisovalec> jedro;
  std::unique_ptr<JzGradnikPovedi> gradnik;
  JzPodatkiBesedila rezultat;
};

// A constituent's fields: its span (its start also its group), level,
// flag word 4 and attachment depth.
T_SESTAVNIK Polja(int32_t zacetek, int32_t konec, uint8_t raven, uint16_t zastavice4, uint8_t globina = 0) {
  // What is not set here stays zero: score 0, class 0, no open brackets and the first set of
  // feature letters. A test changes the field it is about before adding the constituent.
  T_SESTAVNIK s{};
  s.zacetek = s.zacetnaSkupina = zacetek;
  s.konec = s.konecSkupine = konec;
  s.raven = raven;
  s.zastavice4 = zastavice4;
  s.globina = globina;
  return s;
}

// Words are joined by single spaces with none at the end, so n is exactly the number of words the
// builder reads.
std::string Besede(const std::string &beseda, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += (i ? " " : "") + beseda;
  return r;
}

// Two outcomes are checked apart: whether the sentence was searched, and whether its text became
// "?". They do not go together: ten good words with three marked 'y' are not searched yet keep an
// empty text, while the three marked words alone give "?".
TEST(SegmentAnalysis, TheLanguageFitDecidesWhetherASentenceIsSearched) {
  struct Primer {
    std::string opis;
    bool iskano;
    const char *besedilo;
  } primeri[] = {
      {"mama|Sozei", true, ""},
      // Ten words for the language and two or three of letter 19 'y'.
      {Besede("mama|Sozei", 10) + " " + Besede("xa|Sozei^y", 2), true, ""},
      {Besede("mama|Sozei", 10) + " " + Besede("xa|Sozei^y", 3), false, ""},
      {Besede("xa|Sozei^y", 3), false, "?"},
      // Words without readings: two give no text, three "?".
      {"xq xr", false, ""},
      {"xq xr xs", false, "?"},
      // Foreign words with a Slovenian reading count against.
      {"pes|Somei pes|Somei pes|Somei", true, ""},
      {"pas|Somei pas|Somei pas|Somei", false, "?"},
      {"and|Vp and|Vp and|Vp", false, "?"},
      {"Ox|Oxx Ox|Oxx Ox|Oxx", false, "?"},
      // Letter 19 'x' counts against; a 'y' reading of two words does not.
      {"xa|Sozei^x xb|Sozei^x xc|Sozei^x", false, "?"},
  };
  for (const Primer &p : primeri) {
    Okolje o;
    ASSERT_EQ(o.Analiziraj(p.opis), 0) << p.opis;
    EXPECT_EQ(o.jedro->izbire, p.iskano ? 1 : 0) << p.opis;
    EXPECT_EQ(o.BesediloPovedi(), p.besedilo) << p.opis;
    // A sentence rejected for its language does not count as cut short by a limit, so the limit
    // mark stays 0 in both outcomes.
    EXPECT_EQ(o.rezultat.povedOmejitev[0], 0) << p.opis;
  }
}

TEST(SegmentAnalysis, TheGateNeedsPatternsAScorerAndAShortSentence) {
  {
    Okolje o(std::vector<T_TJTUPORABNISKIZAPIS>{});
    o.Analiziraj("mama|Sozei kuha|Ggnste");
    EXPECT_EQ(o.jedro->izbire, 0);
  }
  {
    Okolje o;
    o.jedro->brezOcenjevalnika = true;
    o.Analiziraj("mama|Sozei kuha|Ggnste");
    EXPECT_EQ(o.jedro->izbire, 0);
  }
  {
    // 170 words are searched, 171 are not.
    Okolje o;
    // The record holds 171 words in both calls and only the segment's end moves, so the limit is
    // measured on the words the segments span. The counter adds up over the two calls: staying at
    // 1 means the second was rejected.
    o.Segmenti(Besede("mama|Sozei", 171), {{0, 170, 0}});
    EXPECT_EQ(o.jedro->izbire, 1);
    o.Segmenti(Besede("mama|Sozei", 171), {{0, 171, 0}});
    EXPECT_EQ(o.jedro->izbire, 1);
  }
  {
    // A sentence that reaches position 300 is not searched.
    Okolje o;
    o.Segmenti(Besede("mama|Sozei", 300), {{130, 299, 0}});
    EXPECT_EQ(o.jedro->izbire, 1);
    // From 130 to 300 is 170 words, which the length limit still allows, as the block above shows.
    // Only the end position can therefore be what turns this sentence away.
    o.Segmenti(Besede("mama|Sozei", 300), {{130, 300, 0}});
    EXPECT_EQ(o.jedro->izbire, 1);
  }
}

// A segment that opens with "kot", "kakor" or "tako kot" and has no verb reading is joined to the
// one before. "se" read as Q is no verb, so it does not prevent this. "tako" alone is not enough,
// and neither is a "kot" followed by a comma and "da".
TEST(SegmentAnalysis, ComparisonClausesWithoutAVerbJoinTheClauseBefore) {
  struct Primer {
    const char *opis;
    int32_t konec;
    size_t segmentov;
  } primeri[] = {
      {"mama|Sozei kuha|Ggnste , tako|Rsn kot|Vd mama|Sozei", 6, 1},
      {"mama|Sozei kuha|Ggnste , kakor|Vd mama|Sozei", 5, 1},
      {"mama|Sozei kuha|Ggnste , kot|Vd se|Q", 5, 1},
      {"mama|Sozei kuha|Ggnste , kot|Vd , da|Vd mama|Sozei", 7, 2},
      {"mama|Sozei kuha|Ggnste , tako|Rsn kot|Vd kuha|Ggnste", 6, 2},
      {"mama|Sozei kuha|Ggnste , tako|Rsn mama|Sozei", 5, 2},
  };
  for (const Primer &p : primeri) {
    Okolje o;
    // Both boundary codes are 0, so nothing here is tentative. If one segment is left, the
    // comparison rule joined them and not the later merge.
    o.Segmenti(p.opis, {{0, 3, 0}, {3, p.konec, 0}});
    EXPECT_EQ(o.Razponi().size(), p.segmentov) << p.opis;
  }
  // The verb may stand in a later segment of the same tentative chain
  // (which joins its tentative boundary after the search).
  using Razponi = std::vector<std::pair<int32_t, int32_t>>;
  Okolje o;
  // The comparison segment 3-5 has no verb, but its code 2 ties it to 5-7, where "kuha" is one. It
  // stays a clause, and the tentative merge then makes 3-7. In the second sentence the chain has
  // no verb, so everything ends up in 0-7.
  o.Segmenti("mama|Sozei kuha|Ggnste , kot|Vd mama|Sozei , kuha|Ggnste", {{0, 3, 0}, {3, 5, 2}, {5, 7, 0}});
  EXPECT_EQ(o.Razponi(), (Razponi{{0, 3}, {3, 7}}));
  o.Segmenti("mama|Sozei kuha|Ggnste , kot|Vd mama|Sozei , mama|Sozei", {{0, 3, 0}, {3, 5, 2}, {5, 7, 0}});
  EXPECT_EQ(o.Razponi(), (Razponi{{0, 7}}));
}

// Only the code of the PRS unit is overwritten, with "xxx"; the unit stays in the list. The
// numbers of the units after it and the offsets in prvaEnota therefore do not shift. The PRS unit
// of the second word stands beside no DXM unit and keeps its code.
TEST(SegmentAnalysis, UnitsBesideADxmUnitLoseTheirPrsCode) {
  Okolje o(std::vector<T_TJTUPORABNISKIZAPIS>{
      VzorecEnote("DXM", {ElementMsd("M")}), VzorecEnote(Opis("PRS", {{17, 'c'}}), {ElementMsd("M")}),
      VzorecEnote(Opis("PRS", {{17, 'c'}}), {ElementMsd("S")}), VzorecEnote("JED", {ElementMsd("S")})});
  o.Segmenti("tri|Mlc mama|Sozei", {{0, 2, 0}});
  std::vector<std::string> kode;
  for (int32_t u = 0; u < o.jedro->steviloEnot; ++u) kode.emplace_back(o.jedro->enote[u].opis, 3);
  EXPECT_EQ(kode, (std::vector<std::string>{"DXM", "xxx", "PRS", "JED"}));
  // prvaEnota holds running offsets: word 1 has units 2 and 3, and the entry after the last word
  // closes the range at 4.
  EXPECT_EQ(o.jedro->delovnaPoved->prvaEnota[1], 2);
  EXPECT_EQ(o.jedro->delovnaPoved->prvaEnota[2], 4);
}

TEST(SegmentAnalysis, TheBackwardLoopSearchesEveryPositionAndEverySegmentStart) {
  Okolje o;
  // The previous sentence ends a quotation: the first segment may take
  // direct speech.
  o.Analiziraj("mama|Sozei . ||4 mama|Sozei kuha|Ggnste , ki|Vd kuha|Ggnste");
  ASSERT_EQ(o.jedro->steviloSegmentov, 2);
  // No clause search begins at "ki" after a comma.
  EXPECT_EQ(std::vector<int32_t>(o.jedro->stavki.end() - 4, o.jedro->stavki.end()),
            (std::vector<int32_t>{4, 2, 1, 0}));
  // The expected list is as long as the recorded one and filled with 1, so this checks that each
  // clause search of both sentences was started with type 1.
  EXPECT_EQ(o.jedro->tipi, (std::vector<int32_t>(o.jedro->tipi.size(), 1)));
  std::vector<std::array<int32_t, 3>> segmentni;
  for (const auto &k : o.jedro->segmentni) segmentni.push_back({k.nacin, k.segment, k.govor});
  // The second sentence's segments, last first, in both modes.
  std::vector<std::array<int32_t, 3>> drugi(segmentni.end() - 4, segmentni.end());
  // Each segment is searched in mode 1 and then in mode 2, beginning with the last segment. Only
  // segment 0, directly after the quotation that ended, is offered direct speech.
  EXPECT_EQ(drugi, (std::vector<std::array<int32_t, 3>>{{1, 1, 0}, {2, 1, 0}, {1, 0, 2}, {2, 0, 2}}));
  EXPECT_EQ(std::vector<int32_t>(o.jedro->prehodiNadaljevanj.end() - 4, o.jedro->prehodiNadaljevanj.end()),
            (std::vector<int32_t>{1, 0, 1, 0}));
  EXPECT_EQ(std::vector<int32_t>(o.jedro->vloge.end() - 2, o.jedro->vloge.end()),
            (std::vector<int32_t>{0, 1}));
}

// The fallback candidate of a segment, as "text score start-end unit,unit,...".
std::string Nadomestni(const JzAnaliza1 &a) {
  // Returns the first candidate marked as a fallback, or an empty string if there is none, which
  // is what tests for "no fallback" compare with.
  for (int32_t k = 0; k < a.steviloKandidatov; ++k) {
    const T_KANDIDAT_STAVKA &c = a.kandidati[k];
    if (!c.nadomestni) continue;
    std::string r = std::string(a.besediloKandidatov + c.besedilo) + " " + std::to_string(c.ocena) + " " +
                    std::to_string(c.prvaBeseda) + "-" + std::to_string(c.koncnaBeseda) + " " + c.vrsta[0] +
                    c.vrsta[1] + " ";
    // The unit list has one entry per word of the clause and begins at c.seznam, so word p is at
    // seznam + p - prvaBeseda. For a clause 2-5 the three entries belong to words 2, 3 and 4; -1
    // stands for a word without a unit.
    for (int32_t p = c.prvaBeseda; p < c.koncnaBeseda; ++p)
      r += std::to_string(a.seznamA[c.seznam + p - c.prvaBeseda]) + (p + 1 < c.koncnaBeseda ? "," : "");
    // A fallback is a clause of its own, so both its own index and prevod have to name the place
    // where it stands in the list.
    EXPECT_EQ(c.lastniIndeks, k);
    EXPECT_EQ(c.prevod, k);
    return r;
  }
  return "";
}

// A pronoun or a noun read as Si gets a second clause search at its position, with the phrase
// already entered as a constituent. The property lastnost13 decides which text it is entered with.
// "that" gets no second search but a penalty on the clause found, and "cats" read as Sozei gets
// neither.
TEST(SegmentAnalysis, EnglishPronounsStartASubjectlessClause) {
  struct Primer {
    const char *beseda;
    int32_t lastnost13;
    std::vector<std::string> stavki;  // the searches at position 2
    int64_t ocena;                    // of the clause the segment search finds
  } primeri[] = {
      {"we|Pp", 0, {" 0 0", "(-PRD:(-SFR:(-DSF:(-JED:(-OSZ----:[]))))) r 72"}, 0},
      {"we|Pp", 1, {" 0 0", "(-PR4:(-ZBR:())), r 72"}, 0},
      {"cats|Si", 0, {" 0 0", "(-PRD:(-SFR:(-DSF:(-JED:(-OSZ----:[]))))) r 72"}, 0},
      {"that|Pp", 0, {" 0 0"}, -10000000},
      {"there|Pp", 0, {" 0 0"}, 0},
      {"cats|Sozei", 0, {" 0 0"}, 0},
  };
  for (const Primer &p : primeri) {
    Okolje o;
    o.jedro->jezik = TJT_JEZIK_EN;
    o.jedro->lastnost13 = p.lastnost13;
    o.jedro->segmentna = [](Zapisovalec &a, int32_t, int32_t) {
      // The candidate is all zeros, so any score it shows after the search was put there by the
      // core. Segments are searched last first, so candidate 0 belongs to the segment of the word
      // being tested.
      std::memset(static_cast<void *>(&a.kandidati[a.steviloKandidatov++]), 0, sizeof(T_KANDIDAT_STAVKA));
    };
    o.Segmenti(std::string("cats|Sozei , ") + p.beseda + " eat|Ggnste", {{0, 2, 0}, {2, 4, 0}});
    std::vector<std::string> stavki;
    for (size_t k = 0; k < o.jedro->stavki.size(); ++k)
      if (o.jedro->stavki[k] == 2) stavki.push_back(o.jedro->zacetkiStavkov[k]);
    EXPECT_EQ(stavki, p.stavki) << p.beseda << p.lastnost13;
    // The segment search of the pronoun's clause comes first, without a
    // moved preposition.
    ASSERT_GE(o.jedro->segmentni.size(), 2u);
    // True for each case but "cats" read as Sozei. The others are recognised by a second search or
    // by a penalty; "there" shows neither in the table and has to be named.
    const bool zaimek = p.stavki.size() > 1 || p.ocena != 0 || std::string(p.beseda) == "there|Pp";
    EXPECT_EQ(o.jedro->segmentni[0].brezPremika, zaimek ? 1 : 0) << p.beseda;
    EXPECT_EQ(o.jedro->kandidati[0].ocena, p.ocena) << p.beseda;
  }
}

// The fallback keeps the segment's words together when no clause was found: "da" gives score
// -50000000, "kot" gives -100000. In the first case words 2-5 get the list 2,3,-1: the comma,
// "da", and no unit for the verb although it has one. Since 0 is a real unit number, only -1 can
// mean none.
TEST(SegmentAnalysis, DaAndKotSegmentsWithoutAClauseGetAFallbackClause) {
  struct Primer {
    const char *opis;
    std::vector<std::array<int32_t, 3>> segmenti;
    const char *nadomestni;
  } primeri[] = {
      // Units: 0 JED mama, 1 GOS kuha, 2 LOC ",", 3 VEZ da, 4 GOS kuha.
      {"mama|Sozei kuha|Ggnste , da|Vd kuha|Ggnste",
       {{0, 2, 0}, {2, 5, 0}},
       "(-STAdio-------------:) -50000000 2-5 di 2,3,-1"},
      {"mama|Sozei kuha|Ggnste , kot|Vd mama|Sozei",
       {{0, 2, 0}, {2, 5, 0}},
       "(-STAdnn-------------:) -100000 2-5 dn 2,-1,-1"},
      // A "da" that is the sentence's first word has unit 0.
      {"da|Vd kuha|Ggnste", {{0, 2, 0}}, "(-STAdio-------------:) -50000000 0-2 di 0,-1"},
      // The clause runs on over tentative boundaries.
      {"mama|Sozei da|Vd kuha|Ggnste , mama|Sozei",
       {{0, 1, 0}, {1, 3, 1}, {3, 5, 0}},
       "(-STAdio-------------:) -50000000 1-5 di 1,-1,-1,-1"},
      {"mama|Sozei kuha|Ggnste", {{0, 2, 0}}, ""},
  };
  for (const Primer &p : primeri) {
    Okolje o;
    o.Segmenti(p.opis, p.segmenti);
    EXPECT_EQ(Nadomestni(*o.jedro), p.nadomestni) << p.opis;
  }
  // A segment search that found a clause leaves no room for one.
  Okolje o;
  o.jedro->segmentna = [](Zapisovalec &a, int32_t nacin, int32_t) {
    // The candidate appears only in mode 2, the later of the two modes. The check for an existing
    // clause must thus come after both searches, or a fallback would be added beside it.
    if (nacin == 2)
      std::memset(static_cast<void *>(&a.kandidati[a.steviloKandidatov++]), 0, sizeof(T_KANDIDAT_STAVKA));
  };
  o.Segmenti("da|Vd kuha|Ggnste", {{0, 2, 0}});
  EXPECT_EQ(Nadomestni(*o.jedro), "");
  EXPECT_EQ(o.jedro->steviloKandidatov, 1);
}

// Each row changes one condition from the first: the span must be longer than 10 words, the depth
// at least 4, and the flags must hold bit 0x20 too, since 0x42 does not prune. The last row shows
// that a greater depth also prunes.
TEST(SegmentAnalysis, ALongConstituentDisablesTheOrdinaryPhrasesInsideIt) {
  struct Primer {
    int32_t konec;
    uint8_t globina;
    uint16_t zastavice;
    bool odrezano;
  } primeri[] = {
      {11, 4, 0x62, true},  {10, 4, 0x62, false}, {11, 3, 0x62, false},
      {11, 4, 0x42, false}, {11, 9, 0x62, true},
  };
  for (const Primer &p : primeri) {
    Okolje o;
    std::vector<int32_t> notranji;
    o.jedro->zveza = [&](Zapisovalec &a, int32_t zacetek, int32_t prviNovi) {
      // Without this filter the script would add the constituents again at other starts and in
      // repeated searches, and the indices kept in notranji would no longer be the only ones.
      if (zacetek != 0 || prviNovi != -1) return;
      DodajSestavnik(a, "(-SFR:a)", Polja(0, p.konec, 0, p.zastavice, p.globina));
      // Inside, at its edges, and not an ordinary phrase.
      notranji = {DodajSestavnik(a, "(-SFR:b)", Polja(1, 3, 0, 2)),
                  DodajSestavnik(a, "(-SFR:c)", Polja(0, 3, 0, 2)),
                  DodajSestavnik(a, "(-SFR:d)", Polja(2, p.konec, 0, 2)),
                  DodajSestavnik(a, "(-SFR:e)", Polja(1, 3, 12, 2))};
    };
    o.Segmenti(Besede("mama|Sozei", 12), {{0, 12, 0}});
    ASSERT_EQ(notranji.size(), 4u);
    // Level 0xff marks a disabled constituent. Only the phrase strictly inside the long one gets
    // it; those that share its start or its end keep level 0, and one of level 12 is not an
    // ordinary phrase.
    EXPECT_EQ(o.jedro->sestavniki[notranji[0]].raven, p.odrezano ? 0xff : 0) << p.konec;
    EXPECT_EQ(o.jedro->sestavniki[notranji[1]].raven, 0);
    EXPECT_EQ(o.jedro->sestavniki[notranji[2]].raven, 0);
    EXPECT_EQ(o.jedro->sestavniki[notranji[3]].raven, 12);
  }
}

TEST(SegmentAnalysis, ASpentBudgetMarksTheSentenceAndTheNextIsStillSearched) {
  Okolje o;
  o.jedro->zveza = [](Zapisovalec &a, int32_t, int32_t) {
    // Puts the step counter at its limit during the first sentence only. The second is then
    // searched without a limit mark, which shows that a spent budget is not carried over to the
    // next sentence.
    if (a.poved == 0) a.korakiZvez = NAJVEC_KORAKOV_ZVEZ;
  };
  EXPECT_EQ(o.Analiziraj("mama|Sozei kuha|Ggnste . || mama|Sozei kuha|Ggnste ."), 0);
  ASSERT_EQ(o.rezultat.steviloPovedi, 2);
  EXPECT_EQ(o.rezultat.povedOmejitev[0], 1);
  EXPECT_EQ(o.rezultat.povedOmejitev[1], 0);
  // Both sentences still reach the choice of clauses: a spent budget ends the phrase search but
  // not the analysis, and prekinjeno, the sign of a stop, stays 0.
  EXPECT_EQ(o.jedro->izbire, 2);
  EXPECT_EQ(o.jedro->prekinjeno, 0);
  EXPECT_GT(o.rezultat.povedSteviloSegmentov[1], 0);
}

TEST(SegmentAnalysis, AStopInTheBackwardLoopEndsTheCallWithoutTexts) {
  Okolje o;
  o.jedro->zveza = [&](Zapisovalec &, int32_t zacetek, int32_t) {
    // The stop is requested inside the phrase search at word 1. The loop runs from the last word
    // back, so words 3 and 2 already had their clause search, while word 1 does not get to its
    // own.
    if (zacetek == 1) o.zbirka.NastaviPrekinitev(0);
  };
  // This role would give the sentence a text if the writing pass ran. It must not: after a stop
  // neither the choice nor the roles are reached.
  o.jedro->vloga = [](Zapisovalec &a) { a.segmenti[0].vloga = 1; };
  EXPECT_EQ(o.Analiziraj("mama|Sozei kuha|Ggnste kosilo|Sosei ."), USTAVITEV_RAZCLENJEVALNIKA);
  EXPECT_EQ(o.jedro->izbire, 0);
  EXPECT_EQ(o.jedro->vloge.size(), 0u);
  EXPECT_EQ(o.jedro->prekinjeno, 1);
  // Position 0 was never searched.
  EXPECT_EQ(o.jedro->stavki, (std::vector<int32_t>{3, 2}));
}

// Code 3 makes the boundary after word 2 tentative. If segment 1 gets no clause, the two are
// merged into 0-4 with code 0. If it has a role and a clause text, the boundary stays and its code
// is negated to -3, which marks it as settled while the kind can still be read.
TEST(SegmentAnalysis, ASegmentWithItsOwnClauseKeepsItsTentativeBoundary) {
  for (bool svoj : {false, true}) {
    Okolje o;
    o.jedro->vloga = [&](Zapisovalec &a) {
      if (!svoj) return;
      a.segmenti[1].vloga = 1;
      a.segmenti[1].besediloSegmenta = a.izhod->DodajNiz("*(-POV:(-STA)");
    };
    o.Segmenti("mama|Sozei kuha|Ggnste , kuha|Ggnste", {{0, 2, 3}, {2, 4, 0}});
    if (svoj) {
      ASSERT_EQ(o.Razponi(), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 4}}));
      EXPECT_EQ(o.jedro->segmenti[0].kodaMeje, -3);
    } else {
      ASSERT_EQ(o.Razponi(), (std::vector<std::pair<int32_t, int32_t>>{{0, 4}}));
      EXPECT_EQ(o.jedro->segmenti[0].kodaMeje, 0);
    }
  }
}

// A constituent of a phrase-only text: its text, span, level, flag word 4,
// score and the letters and bytes a case sets.
struct T_DEL {
  std::string besedilo;
  int32_t zacetek, konec;
  uint8_t raven = 0;
  uint16_t zastavice4 = 2;
  int64_t ocena = 0;
  // Runs last, after the feature letters are filled with '-', so what it sets is not overwritten.
  std::function<void(T_SESTAVNIK &)> nastavi = {};
};

// The segment texts of a sentence of n words (one segment each of the
// given spans) whose phrase search finds the parts.
std::vector<std::string> BesedilaSegmentov(Okolje &o, int32_t n,
                                           const std::vector<std::array<int32_t, 3>> &segmenti,
                                           const std::vector<T_DEL> &deli) {
  // The script holds a reference to deli, which lives only as long as the caller's argument.
  // Before another sentence is searched on the same Okolje, a new script has to be set, as this
  // function does on each call.
  o.jedro->zveza = [&](Zapisovalec &a, int32_t zacetek, int32_t prviNovi) {
    if (prviNovi != -1) return;
    for (const T_DEL &d : deli) {
      // The phrase search is entered once for each start, so a part is added only at its own start
      // and stands in the list once.
      if (d.zacetek != zacetek) continue;
      T_SESTAVNIK s = Polja(d.zacetek, d.konec, d.raven, d.zastavice4);
      s.ocena = d.ocena;
      std::memset(s.znacilke1, '-', sizeof s.znacilke1);
      std::memset(s.znacilke2, '-', sizeof s.znacilke2);
      if (d.nastavi) d.nastavi(s);
      DodajSestavnik(a, d.besedilo, s);
    }
  };
  o.Segmenti(Besede("mama|Sozei", n), segmenti);
  std::vector<std::string> r;
  for (int32_t i = 0; i < o.jedro->steviloSegmentov; ++i) r.push_back(o.BesediloSegmenta(i));
  return r;
}

// The nominative, '-' and a zero letter give OSB, 'r' gives PR2 and 'm' PR4. For 'd' and 't' the
// property lastnost13 decides: PR3 and PR4 when it is 1, PRI and PRD when it is 0.
TEST(SegmentAnalysis, APhraseOnlyPartTakesItsRoleFromTheCaseLetter) {
  struct Primer {
    char sklon;
    int32_t lastnost13;
    bool f2;
    const char *predpona;
  } primeri[] = {
      {0, 1, false, "(-OSB:"},   {'-', 1, false, "(-OSB:"}, {'i', 1, false, "(-OSB:"},
      {'d', 1, false, "(-PR3:"}, {'d', 0, false, "(-PRI:"}, {'r', 1, false, "(-PR2:"},
      {'t', 1, false, "(-PR4:"}, {'t', 0, false, "(-PRD:"}, {'m', 1, false, "(-PR4:"},
      {'r', 1, true, "(-PR2:"},
  };
  for (const Primer &p : primeri) {
    Okolje o;
    o.jedro->lastnost13 = p.lastnost13;
    const auto t = BesedilaSegmentov(o, 3, {{0, 3, 0}}, {{"(-SFR:x)", 0, 3, 0, 2, 0, [&](T_SESTAVNIK &s) {
                                                            (p.f2 ? s.znacilke2 : s.znacilke1)[2] = p.sklon;
                                                            // Selects the second set of feature letters. The
                                                            // first set still holds '-' there, so reading the
                                                            // wrong one would give OSB instead of PR2.
                                                            s.izbiraZnacilk = p.f2;
                                                          }}});
    EXPECT_EQ(t, (std::vector<std::string>{std::string("/(-STC:") + p.predpona + "(-SFR:x)))"}))
        << p.sklon << p.lastnost13;
  }
}

TEST(SegmentAnalysis, APhraseOnlyTextTakesTheLongestFittingPhraseAtEachPosition) {
  // Fills the letters and codes from which the text of a lexical leaf is made. With another value
  // in zastavice the same constituent gives no text, as the last case shows.
  auto Xle = [](T_SESTAVNIK &s) {
    s.zastavice = ' ';
    s.znacilke1[12] = 'b';
    s.znacilke1[13] = 'q';
    s.znacilke1[14] = 'k';
    s.znacilke1[15] = 'M';
    std::strcpy(s.kode, "12");
  };
  // The parts lie in one segment of six words, and the texts of those chosen follow each other.
  // Brackets left open are closed first: "(-SFR:(-X:a" with two open gets two, and the STC and OSB
  // wrapper adds two more, so four close the text.
  struct Primer {
    const char *ime;
    std::vector<T_DEL> deli;
    std::string besedilo;
  } primeri[] = {
      {"longest", {{"(-SFR:a)", 0, 3}, {"(-SFR:b)", 0, 4}}, "/(-STC:(-OSB:(-SFR:b)))"},
      {"IGP", {{"(-SFR:a)", 0, 3}, {"(-SFR:IGP)", 0, 4}}, "/(-STC:(-OSB:(-SFR:a)))"},
      {"@", {{"(-SFR:a)", 0, 3}, {"(-SFR:@1)", 0, 4}}, "/(-STC:(-OSB:(-SFR:a)))"},
      {"negative", {{"(-SFR:a)", 0, 3}, {"(-SFR:b)", 0, 4, 0, 2, -1}}, "/(-STC:(-OSB:(-SFR:a)))"},
      {"disabled", {{"(-SFR:a)", 0, 3}, {"(-SFR:b)", 0, 4, 0xff, 2}}, "/(-STC:(-OSB:(-SFR:a)))"},
      {"class",
       {{"(-SFR:a)", 0, 3}, {"(-SFR:b)", 0, 4, 0, 2, 0, [](T_SESTAVNIK &s) { s.razred = 1; }}},
       "/(-STC:(-OSB:(-SFR:a)))"},
      // An ordinary phrase of two words is no part; one after it is.
      {"short", {{"(-SFR:a)", 0, 2}, {"(-SFR:b)", 1, 4}}, "/(-STC:(-OSB:(-SFR:b)))"},
      // Equal spans: the higher preference, the first of equals.
      {"score", {{"(-SFR:a)", 0, 4, 0, 2, 5}, {"(-SFR:b)", 0, 4, 0, 2, 7}}, "/(-STC:(-OSB:(-SFR:b)))"},
      {"tie", {{"(-SFR:a)", 0, 4, 0, 2, 5}, {"(-SFR:b)", 0, 4, 0, 2, 5}}, "/(-STC:(-OSB:(-SFR:a)))"},
      {"case bonus",
       {{"(-SFR:a)", 0, 4, 0, 2, 5, [](T_SESTAVNIK &s) { s.znacilke1[2] = 't'; }},
        {"(-SFR:b)", 0, 4, 0, 2, 5, [](T_SESTAVNIK &s) { s.znacilke1[2] = 'r'; }}},
       "/(-STC:(-PR4:(-SFR:a)))"},
      {"parts in order",
       {{"(-SFR:a)", 0, 3}, {"(-SFR:b)", 3, 6}},
       "/(-STC:(-OSB:(-SFR:a)))/(-STC:(-OSB:(-SFR:b)))"},
      {"open brackets",
       {{"(-SFR:(-X:a", 0, 3, 0, 2, 0, [](T_SESTAVNIK &s) { s.odprtihOklepajev = 2; }}},
       "/(-STC:(-OSB:(-SFR:(-X:a))))"},
      {"clause level",
       {{"(-STA:a", 0, 2, 0xCA, 0, 0, [](T_SESTAVNIK &s) { s.odprtihOklepajev = 1; }}},
       "/(-STC:(-STA:a))"},
      {"closed level",
       {{"(-PFR:abcdefghijklmnopqrstu)", 0, 2, 3, 0}},
       "/(-STC:(-PFR:abcdefghijklmnopqrstu))"},
      {"closed level, open letters", {{"(-PFR:abcdefghijk-mno-qrstu)", 0, 2, 3, 0}}, ""},
      {"lexical leaf", {{"(-SFR:a)", 0, 2, 20, 0, 0, Xle}}, "/(-STC:(-SFR:a)(-XLEa:{a,k12,am,--}{1;2}[0]))"},
      {"leaf of another form",
       {{"(-SFR:a)", 0, 2, 20, 0, 0,
         [&](T_SESTAVNIK &s) {
           Xle(s);
           s.zastavice = 8;
         }}},
       ""},
  };
  for (const Primer &p : primeri) {
    Okolje o;
    o.jedro->lastnost13 = 1;
    EXPECT_EQ(BesedilaSegmentov(o, 6, {{0, 6, 0}}, p.deli), (std::vector<std::string>{p.besedilo})) << p.ime;
  }
}

TEST(SegmentAnalysis, APhraseOnlyPartThatWouldNotFitIsDroppedWhole) {
  // Parts of 3500, 3500 and n characters; the text holds 10239.
  auto Del = [](int32_t zacetek, size_t dolzina) {
    // The wrapper "/(-STC:(-OSB:" and "))" takes 15 characters and "(-SFR:" with its bracket 7, so
    // 22 are subtracted and dolzina is the length the part has in the finished text.
    return T_DEL{"(-SFR:" + std::string(dolzina - 22, 'a') + ")", zacetek, zacetek + 3};
  };
  for (size_t tretji : {3239u, 3240u}) {
    Okolje o;
    const auto t = BesedilaSegmentov(o, 12, {{0, 12, 0}},
                                     {Del(0, 3500), Del(3, 3500), Del(6, tretji), {"(-SFR:z)", 9, 12}});
    ASSERT_EQ(t.size(), 1u);
    const bool stoji = tretji == 3239u;
    // 3500 + 3500 + 3239 is exactly 10239 and fits, leaving no room for the fourth part. With 3240
    // the third part is left out whole, and the shorter fourth one, 15 + 8 = 23 characters, still
    // gets in after it.
    EXPECT_EQ(t[0].size(), stoji ? 10239u : 7000u + 23u) << tretji;
    EXPECT_TRUE(t[0].ends_with(stoji ? "aaa)))" : "/(-STC:(-OSB:(-SFR:z)))")) << tretji;
  }
}

TEST(SegmentAnalysis, APhraseCoversTheSegmentsItReaches) {
  using Besedila = std::vector<std::string>;
  {
    Okolje o;
    EXPECT_EQ(BesedilaSegmentov(o, 6, {{0, 2, 0}, {2, 4, 0}, {4, 6, 0}}, {{"(-SFR:a)", 0, 4}}),
              (Besedila{"/(-STC:(-OSB:(-SFR:a)))", "", ""}));
    EXPECT_EQ(o.jedro->segmenti[1].pokritost, 1);
    EXPECT_EQ(o.jedro->segmenti[2].pokritost, 0);
  }
  {
    // No phrase joins the two sentences a full stop inside them ends.
    Okolje o;
    // Word 2 is the full stop. The phrase 0-4 is longer, but it runs past that stop into the next
    // sentence, so 0-3, which ends with it, is taken.
    o.jedro->zveza = [](Zapisovalec &a, int32_t zacetek, int32_t prviNovi) {
      if (zacetek != 0 || prviNovi != -1) return;
      DodajSestavnik(a, "(-SFR:a)", Polja(0, 3, 0, 2));
      DodajSestavnik(a, "(-SFR:b)", Polja(0, 4, 0, 2));
    };
    o.Segmenti("mama|Sozei mama|Sozei %. mama|Sozei mama|Sozei", {{0, 3, 0}, {3, 5, 0}});
    EXPECT_EQ(o.BesediloSegmenta(0), "/(-STC:(-OSB:(-SFR:a)))");
    EXPECT_EQ(o.jedro->segmenti[1].pokritost, 0);
  }
  {
    // A clause segment may only be reached at its end; it is then covered.
    Okolje o;
    // Segment 1 (words 2-4) already has a clause text. The phrase 0-3 would end in its middle and
    // is refused; 0-4 ends where the segment ends, so it is taken and the segment's own text is
    // emptied.
    o.jedro->vloga = [](Zapisovalec &a) {
      a.segmenti[1].vloga = 1;
      a.segmenti[1].besediloSegmenta = a.izhod->DodajNiz("*(-POV:(-STA:x)");
    };
    EXPECT_EQ(
        BesedilaSegmentov(o, 6, {{0, 2, 0}, {2, 4, 0}, {4, 6, 0}}, {{"(-SFR:a)", 0, 3}, {"(-SFR:b)", 0, 4}}),
        (Besedila{"/(-STC:(-OSB:(-SFR:b)))", "", ""}));
  }
  {
    Okolje o;
    // With "(-STC:" instead of "(-STA:" in its text, segment 1 may not be covered. It keeps its
    // text, and the phrase 0-4, the only one offered, leaves segment 0 without any.
    o.jedro->vloga = [](Zapisovalec &a) {
      a.segmenti[1].vloga = 1;
      a.segmenti[1].besediloSegmenta = a.izhod->DodajNiz("*(-POV:(-STC:x)");
    };
    EXPECT_EQ(BesedilaSegmentov(o, 6, {{0, 2, 0}, {2, 4, 0}, {4, 6, 0}}, {{"(-SFR:b)", 0, 4}}),
              (Besedila{"", "*(-POV:(-STC:x)", ""}));
  }
}

TEST(SegmentAnalysis, AFailedExpansionEndsTheTextsOfTheSentence) {
  Okolje o;
  o.jedro->zveza = [](Zapisovalec &a, int32_t zacetek, int32_t prviNovi) {
    if (prviNovi != -1) return;
    if (zacetek == 0) DodajSestavnik(a, "(-SFR:a)", Polja(0, 3, 0, 2));
    // Past the 5000 characters an expansion may have.
    if (zacetek == 3) DodajSestavnik(a, "(-SFR:" + std::string(5000, 'b') + ")", Polja(3, 6, 0, 2));
    if (zacetek == 6) DodajSestavnik(a, "(-SFR:c)", Polja(6, 9, 0, 2));
  };
  // The error is passed on as -1. The text written before it stays, the failing segment gets none,
  // and the third is not tried although its phrase would fit.
  EXPECT_EQ(o.Segmenti(Besede("mama|Sozei", 9), {{0, 3, 0}, {3, 6, 0}, {6, 9, 0}}), -1);
  EXPECT_EQ(o.BesediloSegmenta(0), "/(-STC:(-OSB:(-SFR:a)))");
  EXPECT_EQ(o.BesediloSegmenta(1), "");
  EXPECT_EQ(o.BesediloSegmenta(2), "");
}

TEST(SegmentAnalysis, AChosenPhraseKeepsOnlyTheReadingsItsUnitsTook) {
  struct Primer {
    int32_t konecSkupine;
    uint32_t moznosti;
    const char *beseda2;
    // One sign per reading, words separated by spaces: '+' is still valid, '-' is eliminated. In
    // the first row word 0 keeps only reading 1, word 1 has no unit and keeps both, and word 2
    // keeps only reading 0.
    std::string branja;
    bool izlocena = false;  // word 2's reading 0 eliminated before
  } primeri[] = {
      // Word 0 took reading 1, word 1 none, word 2 reading 0.
      {3, 0, "x|Sozei|Sozer", "-+- ++ +-"},
      {2, 0, "x|Sozei|Sozer", "-+- ++ ++"},
      {3, TJT_ZASTAVICA_OBDRZI, "x|Sozei|Sozer", "+++ ++ ++"},
      // A reading the result never shows, or one eliminated before, is
      // not taken.
      {3, 0, "x|Sozei^x|Sozer", "-+- ++ ++"},
      {3, 0, "x|Sozei|Sozer", "-+- ++ -+", true},
  };
  for (const Primer &p : primeri) {
    JzTestnaZbirka zbirka;
    zbirka.parametri.zastavice = p.moznosti;
    JzSkriptnaAnaliza a(&zbirka);
    JzGradnikPovedi g(zbirka);
    g.Opis(std::string("mama|Sozei|Sozer|Sozet kuha|Ggnste|Ggnstd ") + p.beseda2);
    NastaviPoved(a, g);
    a.steviloEnot = 0;
    const int32_t u0 = DodajEnoto(a, "JED", 0, {IndeksBranja(a, 0, 1)});
    const int32_t u2 = DodajEnoto(a, "JED", 2, {IndeksBranja(a, 2, 0)});
    // Eliminated only after the unit was made, so the unit still names this reading. Narrowing to
    // it would leave the word without a valid reading; the word instead keeps its other one.
    if (p.izlocena) a.vhod->oznake[IndeksBranja(a, 2, 0)].idOznake |= OZNAKA_IZLOCENA;
    T_SESTAVNIK s = Polja(0, 3, 0, 2);
    s.konecSkupine = p.konecSkupine;
    s.pokritih = 3;
    s.seznamBesed = a.dolzinaSeznamov;
    // One entry per word from the phrase's start; -1 at word 1 says that no unit was taken there,
    // so its readings must not be narrowed.
    for (int32_t u : {u0, -1, u2}) a.seznamEnot[a.dolzinaSeznamov++] = u;
    const int32_t k = DodajSestavnik(a, "(-SFR:a)", s);
    EXPECT_EQ(a.OhraniIzbraneOznake(k), 0);
    std::string r;
    for (int32_t w = 0; w < 3; ++w) {
      if (w) r += " ";
      for (int32_t j = 0; j < a.vhod->steviloOznak[w]; ++j) {
        const uint32_t t = a.vhod->oznake[IndeksBranja(a, w, j)].idOznake;
        r += t & OZNAKA_IZLOCENA ? '-' : '+';
        // No mark is left on the words walked.
        if (w < p.konecSkupine) {
          // OZNAKA_OHRANJENA is only a working mark. It has to be removed from the words walked,
          // or a later phrase would take it for its own choice.
          EXPECT_FALSE(t & OZNAKA_OHRANJENA) << w << j;
        }
      }
    }
    EXPECT_EQ(r, p.branja) << p.konecSkupine;
  }
}

// Word 0 is narrowed to the two-word reading only if its parts name real readings of both words.
// Word 1 keeps its readings in either case, and word 2 is narrowed as usual, so the walk has to
// step over the covered word.
TEST(SegmentAnalysis, AChosenMultiWordReadingNarrowsNoWordItIsNotMadeOf) {
  // Word 0's reading 2 covers words 0 and 1. The word list holds an entry at
  // word 1 too, left by an earlier path: the phrase's units are u0 and u2.
  struct Primer {
    bool izDelov;  // the reading's parts name readings of words 0 and 1
    std::string branja;
  } primeri[] = {
      // The result would write it as one word over word 1, taking that
      // word's readings: word 0 keeps its own.
      {false, "+++ +++ +-"},
      {true, "--+ +++ +-"},
  };
  for (const Primer &p : primeri) {
    JzTestnaZbirka zbirka;
    JzSkriptnaAnaliza a(&zbirka);
    JzGradnikPovedi g(zbirka);
    g.Opis("ne|Q|Vpe|nelogicen+Pkozei:2 logicna|Pkozei|Pkomdi|Pkosmi vrednost|Sozei|Sozet");
    NastaviPoved(a, g);
    a.steviloEnot = 0;
    // As the tagger's joins make it: no parts.
    TOznakaBesede &o = a.vhod->oznake[IndeksBranja(a, 0, 2)];
    for (int32_t d = 0; d < 2; ++d) {
      const TOznakaBesede &c = a.vhod->oznake[IndeksBranja(a, d, 0)];
      // With izDelov the parts repeat the lemma and tag of the first reading of words 0 and 1;
      // otherwise they are zero, which stands for a reading without parts.
      o.idLemDelov[d] = p.izDelov ? c.idLeme : 0;
      o.idOznakDelov[d] = p.izDelov ? c.idOznake : 0;
    }
    const int32_t u0 = DodajEnoto(a, "PRS", 0, {IndeksBranja(a, 0, 2)});
    const int32_t u1 = DodajEnoto(a, "PRS", 1, {IndeksBranja(a, 1, 1)});
    const int32_t u2 = DodajEnoto(a, "JED", 2, {IndeksBranja(a, 2, 0)});
    T_SESTAVNIK s = Polja(0, 3, 0, 2);
    // Two units over three words: the reading of u0 covers words 0 and 1. The list below still has
    // three entries, and the one for word 1 must be ignored.
    s.pokritih = 2;
    s.seznamBesed = a.dolzinaSeznamov;
    for (int32_t u : {u0, u1, u2}) a.seznamEnot[a.dolzinaSeznamov++] = u;
    EXPECT_EQ(a.OhraniIzbraneOznake(DodajSestavnik(a, "(-SFR:a)", s)), 0);
    std::string r;
    for (int32_t w = 0; w < 3; ++w) {
      if (w) r += " ";
      for (int32_t j = 0; j < a.vhod->steviloOznak[w]; ++j) {
        const uint32_t t = a.vhod->oznake[IndeksBranja(a, w, j)].idOznake;
        r += t & OZNAKA_IZLOCENA ? '-' : '+';
        EXPECT_FALSE(t & OZNAKA_OHRANJENA) << w << j;
      }
    }
    EXPECT_EQ(r, p.branja) << p.izDelov;
  }
}

// A parser whose cover gives the first segment a clause text, and the
// handle over it.
struct JzPrvaVloga : JzSkriptnaAnaliza {
  using JzSkriptnaAnaliza::JzSkriptnaAnaliza;
  // The caller asks to stop once the phrase search has begun.
  static inline bool ustavi = false;
  int32_t ZgradiZvezo(int32_t zacetek, int32_t polozaj, T_STANJE_ANALIZE_S *stanje, int32_t predlogNaprej,
                      int32_t prviNovi) override {
    // The collection behind the handle has to be a JzTestnaZbirka, as in this test, because the
    // cast is not checked. ustavi is static since the handle creates the parser itself and the
    // test has no object on which to set it.
    if (ustavi) static_cast<JzTestnaZbirka *>(zbirka)->NastaviPrekinitev(0);
    return JzSkriptnaAnaliza::ZgradiZvezo(zacetek, polozaj, stanje, predlogNaprej, prviNovi);
  }
  int32_t DolociVlogeSegmentov(int32_t prehod, char *, int64_t, int32_t, const int32_t *,
                               const int32_t *) override {
    // Acts as the cover would: in the writing pass and only when there is a segment, it gives
    // segment 0 a role and a clause text in the result.
    if (prehod == 1 && steviloSegmentov > 0) {
      segmenti[0].vloga = 1;
      segmenti[0].besediloSegmenta = izhod->DodajNiz("*(-POV:(-STAg-n-zr-vt-------:(1OSB:[0]),(0PVD:[1])))");
    }
    return 0;
  }
};
struct RPrvaVloga : RTJTAnalizator {
  JzAnaliza *UstvariRazclenjevalnik() override { return new JzPrvaVloga(zbirka.get()); }
};

// The same text is analysed at depth 0 and depth 3. Only depth 0 runs the segment analysis, so
// only there does the clause text reach the caller, as role 0x85; at depth 3 the role stays 0.
TEST(SegmentAnalysis, AClauseTextReachesTheCallerAsTheSegmentsRole) {
  analizpomoc::RNamestiZbirko zbirka(UstvariMaloZbirkoZVzorci);
  const T_TJTJEZIKOVNIPAR par{GUID_TJT_SLSL, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA, nullptr, nullptr};
  for (int globina : {0, 3}) {
    RPrvaVloga *h = nullptr;
    ASSERT_EQ(UstvariRocajTJT(&h, &par), 0);
    TJTNastaviGlobinoAnalize(h, globina);
    analizpomoc::RRezultat r;
    const std::u16string t = u"Mama ima psa, teta je cesta.";
    T_TJTZAHTEVA z = analizpomoc::Zahteva(t);
    ASSERT_EQ(TJTAnaliziraj(h, &r.r, &z), 0);
    ASSERT_GE(r.r.steviloSegmentov, 2u);
    EXPECT_EQ(r.r.segmenti[0].vloga, globina == 0 ? 0x85 : 0) << globina;
    for (uint64_t g = 1; g < r.r.steviloSegmentov; ++g) EXPECT_LE(r.r.segmenti[g].vloga, 1) << g;
    TJTUniciAnalizator(h);
  }
  // A stop in the search reaches the caller as the stop note, without texts.
  JzPrvaVloga::ustavi = true;
  RPrvaVloga *h = nullptr;
  ASSERT_EQ(UstvariRocajTJT(&h, &par), 0);
  TJTNastaviGlobinoAnalize(h, 0);
  analizpomoc::RRezultat r;
  const std::u16string t = u"Mama ima psa, teta je cesta.";
  T_TJTZAHTEVA z = analizpomoc::Zahteva(t);
  // The stop comes back as a note in the return value, and the segments that are delivered have
  // role 0.
  EXPECT_EQ(TJTAnaliziraj(h, &r.r, &z), OPOMBA_TJT_PREKINJENO);
  for (uint64_t g = 0; g < r.r.steviloSegmentov; ++g) EXPECT_EQ(r.r.segmenti[g].vloga, 0) << g;
  // The switch is static and outlives this test, so it is turned off again; otherwise each later
  // parser of this type would stop at its first phrase search.
  JzPrvaVloga::ustavi = false;
  TJTUniciAnalizator(h);
}

}  // namespace
