// The handle chain: creating handles for pairs and languages, workers that
// cannot be made or are not ready, layer operations before set-up, the
// paragraph drivers with their budgets, stops, failures, progress and
// requests, the tagger-level entries, the options and resets, and the
// pass-through parser.
#include "lang/interface/analizator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "lang/interface/internal/gonilnik.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/tagger/razlicice.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/pomoc.h"

namespace {

using namespace analizpomoc;

// Source and target are both Slovenian here and in kDrug below; the two pairs differ only in their
// GUID. When kDrug is refused, it is therefore the GUID that decides, not the languages.
const T_TJTJEZIKOVNIPAR kSlovenski{GUID_TJT_SLSL, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA, nullptr, nullptr};
const T_TJTJEZIKOVNIPAR kDrug{{0x095C2822, 0x57CD, 0x402D, {0xA6, 0x06, 0xB4, 0xE8, 0x30, 0x62, 0xAA, 0x7F}},
                              LANGID_SLOVENSCINA,
                              LANGID_SLOVENSCINA,
                              nullptr,
                              nullptr};

// The three creators of handles, as one signature.
struct T_RAVEN {
  const char *ime;
  std::function<int32_t(RTJTZbirka **, const T_TJTJEZIKOVNIPAR *)> ustvari;
  std::function<int32_t(RTJTZbirka **, LANGID, LANGID)> zaJezika;
};

// Adapts the typed creators of one handle type T to T_RAVEN. The creators are template arguments,
// so the lambdas need no captures, and assigning t to *h converts the T pointer to the collection
// handle that the tests share.
template <class T, int32_t (*U)(T **, const T_TJTJEZIKOVNIPAR *), int32_t (*J)(T **, LANGID, LANGID)>
T_RAVEN Raven(const char *ime) {
  return {ime,
          [](RTJTZbirka **h, const T_TJTJEZIKOVNIPAR *p) {
            // Starts as a value that is neither null nor a handle: a creator that fails without
            // writing its out-parameter would hand this 1 back, and the callers' checks for
            // nullptr would catch it.
            T *t = reinterpret_cast<T *>(1);
            int32_t s = U(&t, p);
            *h = t;
            return s;
          },
          [](RTJTZbirka **h, LANGID a, LANGID b) {
            T *t = reinterpret_cast<T *>(1);
            int32_t s = J(&t, a, b);
            *h = t;
            return s;
          }};
}

std::vector<T_RAVEN> Ravni() {
  return {Raven<RTJTZbirka, TJTUstvariZbirko, TJTUstvariZbirkoZaJezika>("collection"),
          Raven<RTJTOznacevalnik, TJTUstvariOznacevalnik, TJTUstvariOznacevalnikZaJezika>("tagger"),
          Raven<RTJTAnalizator, TJTUstvariAnalizator, TJTUstvariAnalizatorZaJezika>("analyser")};
}

std::string Msd(JzZbirka0 *z, uint32_t id) { return z->VrniMsd(id); }

// Runs the same checks on the three levels. The statuses tell the causes apart: no pair given is
// NAPAKA_TJT_NIPARA, a pair nobody serves is NAPAKA_TJT_NEPODPRTO, and a served pair whose
// collection is missing or not ready is NAPAKA_TJT_ZBIRKA.
TEST(HandlesTJT, CreatedForThePairOrNotAtAll) {
  for (const T_RAVEN &r : Ravni()) {
    SCOPED_TRACE(r.ime);
    RTJTZbirka *h = nullptr;
    {
      // The inner blocks limit how long an installed collection lasts. The check at the end of the
      // loop needs both of them gone.
      RNamestiZbirko z(UstvariPraznoZbirko);
      EXPECT_STATUS(r.ustvari(&h, nullptr), NAPAKA_TJT_NIPARA);
      EXPECT_EQ(h, nullptr);
      EXPECT_STATUS(r.ustvari(&h, &kDrug), NAPAKA_TJT_NEPODPRTO);
      EXPECT_EQ(h, nullptr);

      ASSERT_STATUS(r.ustvari(&h, &kSlovenski), 0);
      ASSERT_NE(h, nullptr);
      JzZbirka0 *zb = h->VrniZbirko();
      ASSERT_NE(zb, nullptr);
      // The collection points back into the handle's own settings, and these point to the handle's
      // own progress object. A handle in use must therefore stay where it is in memory.
      EXPECT_EQ(zb->Nastavitve, &h->nastavitve);
      EXPECT_EQ(h->nastavitve.napredek, &h->napredek);
      EXPECT_NE(TJTVrniLokalizacijoVira(h), nullptr);
      EXPECT_EQ(TJTVrniLokalizacijoCilja(h), h->nastavitve.lokalizacijaCilja);
      // The three tags of the set-up come first in the collection's table.
      EXPECT_EQ(Msd(zb, 20), "Is-----------------");
      EXPECT_EQ(Msd(zb, 40), "Ip-----------------");
      EXPECT_EQ(Msd(zb, 60), "Io-----------------");
      // Handles of the three levels are released through the collection-level call here, because
      // r.ustavi returns them as RTJTZbirka pointers.
      EXPECT_EQ(TJTUniciZbirko(h), 0);
    }
    {
      RNamestiZbirko z(UstvariNepripravljenoZbirko);
      EXPECT_STATUS(r.ustvari(&h, &kSlovenski), NAPAKA_TJT_ZBIRKA);
      EXPECT_EQ(h, nullptr);
    }
    // Nothing installed: the Slovenian pair has no collection.
    EXPECT_STATUS(r.ustvari(&h, &kSlovenski), NAPAKA_TJT_ZBIRKA);
    EXPECT_EQ(h, nullptr);
  }
}

TEST(HandlesTJT, TheAnalyserGetsTheSlovenianWorkers) {
  RNamestiZbirko z;
  RTJTAnalizator *h = nullptr;
  ASSERT_STATUS(TJTUstvariAnalizator(&h, &kSlovenski), 0);
  EXPECT_NE(dynamic_cast<JzRezalnikSL *>(h->rezalnik.get()), nullptr);
  EXPECT_NE(dynamic_cast<JzOznacevalnikSL *>(h->oznacevalnik.get()), nullptr);
  EXPECT_NE(dynamic_cast<JzAnalizaSL *>(h->razclenjevalnik.get()), nullptr);
  EXPECT_EQ(TJTUniciAnalizator(h), 0);
  EXPECT_EQ(TJTUniciAnalizator(nullptr), 0);
}

TEST(HandlesTJT, FoundByLanguages) {
  RNamestiZbirko z;
  for (const T_RAVEN &r : Ravni()) {
    SCOPED_TRACE(r.ime);
    RTJTZbirka *h = nullptr;
    // Before the library starts there is no pair.
    EXPECT_STATUS(r.zaJezika(&h, 0x0424, 0x0424), NAPAKA_TJT_NIPARA);
    EXPECT_EQ(h, nullptr);
    // From here the library is running, so the same call that just found no pair can now look one
    // up by its languages.
    pomoc::SkupniPodatki::Namesti(0);
    ASSERT_EQ(TJTInicializiraj(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
    // The first three rows share the primary language 0x24 and differ in the sublanguage held
    // above bit 10: 0x0424 has 1, 0x0024 has 0 and 0x0824 has 2. They find the Slovenian pair all
    // the same. 0x0409 has primary language 9, and a matching target alone is not enough.
    struct {
      LANGID izvor, cilj;
      int32_t status;
    } primeri[] = {
        {0x0424, 0x0424, 0}, {0x0024, 0x0024, 0}, {0x0824, 0x0824, 0}, {0x0409, 0x0424, NAPAKA_TJT_NIPARA}};
    for (auto p : primeri) {
      EXPECT_STATUS(r.zaJezika(&h, p.izvor, p.cilj), p.status) << std::hex << p.izvor;
      EXPECT_EQ(h != nullptr, p.status == 0);
      TJTUniciZbirko(h);
    }
    // Shut down inside the loop, since the next level begins by checking that no pair is found
    // before the library starts.
    pomoc::UstaviVse();
    NastaviSkupnePodatkeTJT(nullptr);
  }
}

TEST(HandlesTJT, AWorkerThatCannotBeHadReleasesTheHandle) {
  RNamestiZbirko z;
  // The first three rows make one worker unsuitable and expect that worker's own status. The other
  // three set one of the flags after the modes and expect NAPAKA_TJT_POMNILNIK whichever flag it
  // is.
  T_NACIN ne{ENacin::neprimeren};
  struct {
    T_DELAVCI delavci;
    int32_t status;
  } primeri[] = {
      {{ne, {}, {}}, NAPAKA_TJT_REZALNIK},
      {{{}, ne, {}}, NAPAKA_TJT_OZNACEVALNIK},
      {{{}, {}, ne}, NAPAKA_TJT_RAZCLENJEVALNIK},
      {{{}, {}, {}, true}, NAPAKA_TJT_POMNILNIK},
      {{{}, {}, {}, false, true}, NAPAKA_TJT_POMNILNIK},
      {{{}, {}, {}, false, false, true}, NAPAKA_TJT_POMNILNIK},
  };
  for (auto &p : primeri) {
    RTestniAnalizator h(p.delavci);
    EXPECT_STATUS(h.Inicializiraj(&kSlovenski), p.status);
    // Whichever worker failed, what was set up before it has to go too: a handle is either
    // complete or empty, which is what lets the same object be set up again below.
    EXPECT_EQ(h.zbirka, nullptr);
    EXPECT_EQ(h.rezalnik, nullptr);
    EXPECT_EQ(h.oznacevalnik, nullptr);
    EXPECT_EQ(h.razclenjevalnik, nullptr);
    EXPECT_EQ(h.nastavitve.lokalizacijaVira, nullptr);
    EXPECT_EQ(TJTVrniLokalizacijoVira(&h), nullptr);
    // Set up again with workers that can be had.
    h.delavci = {};
    EXPECT_STATUS(h.Inicializiraj(&kSlovenski), 0);
  }
}

// Each layer looks for its own worker first. Analiziraj reports the missing parser although the
// tokenizer and tagger are missing as well, so the status names the layer that was called.
TEST(HandlesTJT, LayerOperationsBeforeSetUp) {
  RTJTAnalizator h;
  const char *t = "mama";
  RTJTPodatkiOdstavka o;
  RTJTPodatkiOdstavka *odstavki[] = {&o};
  EXPECT_STATUS(h.Razrezi(t, 0xFFFFFFFF, 0, UINT64_MAX, nullptr), NAPAKA_TJT_REZALNIK);
  EXPECT_STATUS(h.RazreziOdstavke(1, odstavki, &t, nullptr, nullptr, nullptr, nullptr), NAPAKA_TJT_REZALNIK);
  EXPECT_STATUS(h.Oznaci(t, 0xFFFFFFFF, 0, UINT64_MAX, nullptr), NAPAKA_TJT_OZNACEVALNIK);
  EXPECT_STATUS(h.OznaciOdstavke(1, odstavki, &t, nullptr, nullptr, nullptr, nullptr),
                NAPAKA_TJT_OZNACEVALNIK);
  EXPECT_STATUS(h.Analiziraj(t, 4, 0, UINT64_MAX, nullptr), NAPAKA_TJT_RAZCLENJEVALNIK);
  EXPECT_STATUS(h.AnalizirajOdstavke(1, odstavki, &t, nullptr, nullptr, nullptr, nullptr),
                NAPAKA_TJT_RAZCLENJEVALNIK);
  // The refused calls must leave the handle as constructed: progress still points to its own
  // object and the working record holds no words.
  EXPECT_EQ(h.nastavitve.napredek, &h.napredek);
  EXPECT_EQ(h.odstavek.besedilo1.steviloBesed, 0);
  std::u16string b = u"mama";
  T_TJTZAHTEVA z = Zahteva(b);
  RRezultat r;
  EXPECT_STATUS(TJTAnaliziraj(&h, &r.r, &z), NAPAKA_TJT_RAZCLENJEVALNIK);
  EXPECT_EQ(r.r.steviloBesed, 0u);
  EXPECT_STATUS(TJTPonastaviRazclenjevalnik(&h), NAPAKA_TJT_RAZCLENJEVALNIK);
  EXPECT_STATUS(TJTAnaliziraj(nullptr, &r.r, &z), NAPAKA_ARGUMENT);
}

// One handle, set up with the default test workers, and one result shared by the calls of a test.
// The workers' call counters run on through a test, so checks on them take differences or count
// from the start.
class AnalizaTJT : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_STATUS(h.Inicializiraj(&kSlovenski), 0); }

  std::vector<std::string> Analiziraj(const std::u16string &t, uint64_t proracun = TJT_BREZ_OMEJITVE,
                                      int32_t pricakovano = 0, bool zOznakami = false) {
    T_TJTZAHTEVA z = Zahteva(t, proracun);
    // The result is reused between calls, so it is emptied first; otherwise sentences of an
    // earlier call could be compared with the new text.
    TJTPocistiRezultat(&r.r);
    EXPECT_STATUS(TJTAnaliziraj(&h, &r.r, &z), pricakovano);
    return Povedi(r.r, t, zOznakami);
  }

  // Declared before h on purpose: members are destroyed in reverse order, so the collection stays
  // installed until the handle is gone.
  RNamestiZbirko zbirka;
  RTestniAnalizator h;
  RRezultat r;
};

using V = std::vector<std::string>;

// Three sentences of 13 characters on two lines. The first line, 27 characters long, is one chunk
// with two sentences, and the second line, starting at position 28, is another with one. The tests
// on budgets, stops and failures count on this 2 + 1 split.
const std::u16string kBesedilo = u"Mama ima psa. Teta ima psa.\nMama ima psa.";

TEST_F(AnalizaTJT, SentencesTokensAndReadingsAtTheCallersPositions) {
  EXPECT_EQ(Analiziraj(kBesedilo, TJT_BREZ_OMEJITVE, 0, true),
            (V{"Mama/1/1|ima/2|psa/3|.", "Teta/4|ima/2|psa/3|.", "Mama/1/1|ima/2|psa/3|."}));
  const T_TJTREZULTAT &v = r.r;
  ASSERT_EQ(v.steviloBesed, 12u);
  // Positions count from the start of the caller's text, not of the sentence or chunk: Teta fills
  // 14 to 18, so ima starts at 19. Word 8 opens the second line at 28.
  EXPECT_EQ(v.besede[5].zacetek, 19u);
  EXPECT_EQ(v.besede[5].konec, 22u);
  EXPECT_EQ(v.besede[8].zacetek, 28u);
  EXPECT_EQ(v.besede[0].vrsta, TJT_BESEDA);
  EXPECT_EQ(v.besede[3].vrsta, TJT_NEBESEDA);
  // Each reading range follows the one before; segments carry no role.
  for (uint64_t i = 1; i < v.steviloBesed; ++i) EXPECT_EQ(v.besede[i].prvaOznaka, v.besede[i - 1].konecOznak);
  // Mama has two readings, the other words one and the full stop none, so the sentences bring 4 +
  // 3 + 4 = 11.
  EXPECT_EQ(v.steviloOznak, 11u);
  EXPECT_EQ(v.segmenti[0].vloga, VLOGA_BREZ);
}

TEST_F(AnalizaTJT, EntitiesMapBackToUtf16Positions) {
  std::u16string t = u"Na\u0161a mama";
  EXPECT_EQ(Analiziraj(t, TJT_BREZ_OMEJITVE, 0, true), (V{"Na#a|mama/1/1"}));
  // The letter outside ASCII counts as one UTF-16 unit, however long its form in the working text
  // is. The first word thus ends at 4 and the one after the space starts at 5.
  EXPECT_EQ(r.r.besede[0].konec, 4u);
  EXPECT_EQ(r.r.besede[1].zacetek, 5u);
  EXPECT_EQ(r.r.besede[1].konec, 9u);
}

TEST_F(AnalizaTJT, NothingToAnalyse) {
  std::u16string t = u"Mama ima psa.";
  // The rows are an empty range, a reversed range, a budget of zero and a text whose first
  // character is null. None of them is an error: the status is 0 and the result stays empty.
  struct {
    uint64_t zacetek, konec, proracun;
    bool nul;
  } primeri[] = {{3, 3, TJT_BREZ_OMEJITVE, false},
                 {5, 2, TJT_BREZ_OMEJITVE, false},
                 {0, t.size(), 0, false},
                 {0, t.size(), TJT_BREZ_OMEJITVE, true}};
  for (auto p : primeri) {
    std::u16string b = t;
    if (p.nul) b[0] = 0;
    T_TJTZAHTEVA z = Zahteva(b, p.proracun);
    z.zacetek = p.zacetek;
    z.konec = p.konec;
    EXPECT_STATUS(TJTAnaliziraj(&h, &r.r, &z), 0);
    EXPECT_EQ(r.r.steviloPovedi + r.r.steviloBesed, 0u);
  }
  // A request with no text pointer but a range up to 10 must be recognised before anything is read
  // from the text.
  T_TJTZAHTEVA z{};
  z.konec = 10;
  EXPECT_STATUS(TJTAnaliziraj(&h, &r.r, &z), 0);
  // The counter covers the whole test, so none of the requests above got as far as the tokenizer.
  EXPECT_EQ(h.Rezalnik()->klicev, 0);
}

TEST_F(AnalizaTJT, TheSentenceBudget) {
  // The budget counts sentences over the whole request, while klicev counts parser calls, one a
  // chunk. A budget of 2 is used up by the first chunk and the second is not parsed; a budget of 3
  // has one sentence left for it.
  struct {
    uint64_t proracun;
    V povedi;
    int klicev;
  } primeri[] = {
      {1, {"Mama|ima|psa|."}, 1},
      {2, {"Mama|ima|psa|.", "Teta|ima|psa|."}, 1},
      {3, {"Mama|ima|psa|.", "Teta|ima|psa|.", "Mama|ima|psa|."}, 2},
      {100, {"Mama|ima|psa|.", "Teta|ima|psa|.", "Mama|ima|psa|."}, 2},
  };
  for (auto &p : primeri) {
    int prej = h.Analiza()->klicev;
    EXPECT_EQ(Analiziraj(kBesedilo, p.proracun), p.povedi) << p.proracun;
    EXPECT_EQ(h.Analiza()->klicev - prej, p.klicev) << p.proracun;
  }
  // The parser is told the budget that remains.
  Analiziraj(kBesedilo, 3);
  // The last call handles the second chunk: 3 less the two sentences already delivered leaves 1.
  // Without a budget the parser gets -1, its value for no limit.
  EXPECT_EQ(h.Analiza()->zadnjaOmejitev, 1);
  Analiziraj(kBesedilo);
  EXPECT_EQ(h.Analiza()->zadnjaOmejitev, -1);
}

TEST_F(AnalizaTJT, ChunkModes) {
  // The line break falls inside a sentence. By lines, the chunk ends there and cuts the sentence
  // to two words; by boundaries, the sentence runs on over the break to its full stop.
  std::u16string t = u"Mama ima\npsa. Teta ima psa.";
  struct {
    int nacin;
    V povedi;
  } primeri[] = {{KOSI_PO_VRSTICAH, {"Mama|ima"}}, {KOSI_PO_MEJAH, {"Mama|ima|psa|."}}};
  for (auto &p : primeri) {
    EXPECT_EQ(TJTNastaviNacinOdstavkov(&h, p.nacin), 0);
    EXPECT_EQ(h.nacinKosov, p.nacin);
    EXPECT_EQ(Analiziraj(t, 1), p.povedi) << p.nacin;
  }
  EXPECT_STATUS(TJTNastaviNacinOdstavkov(nullptr, 1), NAPAKA_ARGUMENT);
}

TEST_F(AnalizaTJT, OptionsAndRequestValuesReachTheStages) {
  TJTNastaviGlobinoAnalize(&h, 3);
  TJTNastaviMoznostAnalize(&h, 5);
  T_TJTZAHTEVA z = Zahteva(kBesedilo);
  z.vrstaOdstavka = 7;
  // Needs more than 32 bits, so a value narrowed on its way to the settings would show.
  z.uporabniskaVrednost = 0x123456789ull;
  EXPECT_STATUS(TJTAnaliziraj(&h, &r.r, &z), 0);
  EXPECT_EQ(h.Analiza()->zadnjaGlobina, 3);
  EXPECT_EQ(h.Analiza()->zadnjaMoznost, 5);
  // Two fields of the same name hold different things: the one in the record receives the
  // request's vrstaOdstavka, the one in the settings its uporabniskaVrednost.
  EXPECT_EQ(h.odstavek.besedilo2.uporabniskaVrednost, 7u);
  EXPECT_EQ(h.nastavitve.uporabniskaVrednost, 0x123456789ull);
}

TEST_F(AnalizaTJT, ProgressOnTheCallersScale) {
  RZapisovalniNapredek n;
  h.nastavitve.napredek = &n;
  std::u16string t;
  for (int i = 0; i < 200; ++i) t += u"mama ";
  ASSERT_EQ(t.size(), 1000u);
  EXPECT_EQ(Analiziraj(t).size(), 1u);
  // The steps fit stage shares of 1, 2 and 4 sevenths, rounded down: 1000 / 7 gives 142 and 3 *
  // 1000 / 7 gives 428. The text is 1000 units long so that positions can be read straight off the
  // caller's scale.
  EXPECT_EQ(n.polozaji, (std::vector<int64_t>{0, 142, 428, 1000}));
  ASSERT_FALSE(n.obsegi.empty());
  EXPECT_EQ(n.obsegi.front(), (std::pair<int64_t, int64_t>{0, 1000}));
  EXPECT_EQ(h.nastavitve.napredek, &n);
}

TEST_F(AnalizaTJT, AStopDuringTaggingAppendsNothing) {
  RZapisovalniNapredek n;
  n.ustaviOd = 1;
  h.nastavitve.napredek = &n;
  EXPECT_TRUE(Analiziraj(kBesedilo, TJT_BREZ_OMEJITVE, OPOMBA_TJT_PREKINJENO).empty());
  EXPECT_EQ(r.r.steviloBesed, 0u);
  EXPECT_EQ(h.Oznacevalnik()->klicev, 1);
  EXPECT_EQ(h.Analiza()->klicev, 0);
  // The first chunk is 27 units long and a seventh of it, rounded down, is 3. That is the position
  // reached after tokenizing; the tagger has been entered once and the parser not at all.
  EXPECT_EQ(n.polozaji, (std::vector<int64_t>{0, 3}));
}

// Answers the stop question at once and counts what it is told.
struct T_KLICI {
  int prekinitev = 0, obseg = 0;
  uint64_t kontekst = 0;
};
// At file level because the callback is a plain function pointer and cannot capture. Tests that
// use it have to reset it first.
T_KLICI gKlici;

int64_t UstaviTakoj(T_TJTNAPREDEK *n) {
  gKlici.kontekst = n->kontekst;
  if (n->koda == TJTNAPREDEK_OBSEG) ++gKlici.obseg;
  if (n->koda == TJTNAPREDEK_PREKINITEV) {
    ++gKlici.prekinitev;
    // The answer goes back in vrednost, not in the return value. Only the lowest bit is set and
    // the other bits stay as they came.
    n->vrednost |= 1;
  }
  return 0;
}

TEST_F(AnalizaTJT, TheCallbacksStopReachesTheWorkers) {
  gKlici = {};
  EXPECT_EQ(TJTNastaviPovratniKlic(&h, UstaviTakoj, 77), 0);
  EXPECT_TRUE(Analiziraj(kBesedilo, TJT_BREZ_OMEJITVE, OPOMBA_TJT_PREKINJENO).empty());
  // One yes is enough: the question is not put again while the call winds down, and the tagger is
  // not started.
  EXPECT_EQ(gKlici.prekinitev, 1);
  EXPECT_GE(gKlici.obseg, 1);
  EXPECT_EQ(gKlici.kontekst, 77u);
  EXPECT_EQ(h.Oznacevalnik()->klicev, 0);
  // Switched off, the next call runs through.
  EXPECT_EQ(TJTNastaviPovratniKlic(&h, nullptr, 0), 0);
  EXPECT_EQ(Analiziraj(kBesedilo).size(), 3u);
}

TEST(AnalizaStopenjTJT, AStageThatFailsOrStops) {
  RNamestiZbirko zbirka;
  // drugic fails at a worker's second call, which is its second chunk. A failure has a status of
  // its own for each stage, while a stop gives OPOMBA_TJT_PREKINJENO wherever it happens.
  T_NACIN napaka{ENacin::napaka}, ustavi{ENacin::ustavi}, drugic{ENacin::napaka, 2};
  struct {
    T_DELAVCI delavci;
    int32_t status;
    int oznacevanj, analiz;
    size_t povedi;
  } primeri[] = {
      {{napaka, {}, {}}, NAPAKA_TJT_REZANJE, 0, 0, 0},
      {{ustavi, {}, {}}, OPOMBA_TJT_PREKINJENO, 0, 0, 0},
      {{{}, napaka, {}}, NAPAKA_TJT_OZNACEVANJE, 1, 0, 0},
      {{{}, ustavi, {}}, OPOMBA_TJT_PREKINJENO, 1, 0, 0},
      {{{}, {}, napaka}, NAPAKA_TJT_RAZCLEMBA, 1, 1, 0},
      {{{}, {}, ustavi}, OPOMBA_TJT_PREKINJENO, 1, 1, 0},
      // The first chunk's sentences stay when the second chunk fails.
      {{drugic, {}, {}}, NAPAKA_TJT_REZANJE, 1, 1, 2},
      {{{}, {}, drugic}, NAPAKA_TJT_RAZCLEMBA, 2, 2, 2},
  };
  for (auto &p : primeri) {
    // A fresh handle for each row, as the counters and the call number at which a worker fails run
    // on from call to call.
    RTestniAnalizator h(p.delavci);
    ASSERT_STATUS(h.Inicializiraj(&kSlovenski), 0);
    RRezultat r;
    T_TJTZAHTEVA z = Zahteva(kBesedilo);
    EXPECT_STATUS(TJTAnaliziraj(&h, &r.r, &z), p.status);
    EXPECT_EQ(h.Oznacevalnik()->klicev, p.oznacevanj);
    EXPECT_EQ(h.Analiza()->klicev, p.analiz);
    EXPECT_EQ(r.r.steviloPovedi, p.povedi);
  }
}

TEST_F(AnalizaTJT, ThreeRequestsEachGetTheirOwnChunks) {
  std::u16string t[] = {u"Mama ima psa.\nTeta ima psa.", u"Teta ima\n\nmama.", u"Psa ima teta. Mama."};
  V sami[3];
  // Each text is first analysed alone; these results are what the batch has to reproduce, although
  // the texts differ in the number of chunks and one has an empty line in the middle.
  for (int i = 0; i < 3; ++i) sami[i] = Analiziraj(t[i]);
  T_TJTZAHTEVA z[3];
  for (int i = 0; i < 3; ++i) z[i] = Zahteva(t[i]);
  RRezultati rr(3);
  EXPECT_STATUS(TJTAnalizirajOdstavke(&h, rr.Vrni(), z, 3, 42), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Povedi(rr[i], t[i]), sami[i]) << i;
  EXPECT_EQ(h.nastavitve.uporabniskaVrednost, 42u);

  // A request with nothing in it adds nothing; no requests at all are fine.
  z[1].zacetek = z[1].konec;
  RRezultati pp(3);
  EXPECT_STATUS(TJTAnalizirajOdstavke(&h, pp.Vrni(), z, 3, 0), 0);
  EXPECT_EQ(Povedi(pp[0], t[0]), sami[0]);
  EXPECT_EQ(pp[1].steviloPovedi, 0u);
  EXPECT_EQ(Povedi(pp[2], t[2]), sami[2]);
  EXPECT_STATUS(TJTAnalizirajOdstavke(&h, nullptr, nullptr, 0, 0), 0);
}

TEST(AnalizaStopenjTJT, AFailedBatchAppendsToNoRequest) {
  RNamestiZbirko zbirka;
  for (T_NACIN n : {T_NACIN{ENacin::napaka}, T_NACIN{ENacin::ustavi}}) {
    RTestniAnalizator h({{}, n, {}});
    ASSERT_STATUS(h.Inicializiraj(&kSlovenski), 0);
    std::u16string t[] = {u"Mama ima psa.", u"Teta."};
    T_TJTZAHTEVA z[] = {Zahteva(t[0]), Zahteva(t[1])};
    RRezultati r(2);
    EXPECT_STATUS(TJTAnalizirajOdstavke(&h, r.Vrni(), z, 2, 0),
                  n.nacin == ENacin::napaka ? NAPAKA_TJT_OZNACEVANJE : OPOMBA_TJT_PREKINJENO);
    EXPECT_EQ(r[0].steviloBesed + r[1].steviloBesed, 0u);
  }
}

TEST(OznacevanjeTJT, TheTaggerLevelGivesWhatThePassThroughParserPasses) {
  RNamestiZbirko zbirka;
  RTestniOznacevalnik o;
  RTestniAnalizator a;
  ASSERT_STATUS(o.Inicializiraj(&kSlovenski), 0);
  ASSERT_STATUS(a.Inicializiraj(&kSlovenski), 0);
  // The numbers are spelled uint64_t{...} because the type of the list is deduced, and that works
  // only if its elements have one type. The budget of 1 cuts inside the first chunk, the budget of
  // 2 at its end.
  for (uint64_t proracun : {TJT_BREZ_OMEJITVE, uint64_t{1}, uint64_t{2}}) {
    RRezultat ro, ra;
    T_TJTZAHTEVA z = Zahteva(kBesedilo, proracun);
    EXPECT_STATUS(TJTOznaci(&o, &ro.r, &z), 0);
    EXPECT_STATUS(TJTAnaliziraj(&a, &ra.r, &z), 0);
    EXPECT_EQ(Povedi(ro.r, kBesedilo, true), Povedi(ra.r, kBesedilo, true)) << proracun;
  }
  std::u16string t[] = {u"Mama ima psa.", u"Teta ima psa.\nMama."};
  T_TJTZAHTEVA z[] = {Zahteva(t[0]), Zahteva(t[1])};
  RRezultati ro(2), ra(2);
  EXPECT_STATUS(TJTOznaciOdstavke(&o, ro.Vrni(), z, 2, 9), 0);
  EXPECT_STATUS(TJTAnalizirajOdstavke(&a, ra.Vrni(), z, 2, 9), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Povedi(ro[i], t[i], true), Povedi(ra[i], t[i], true));
    // Keeps the comparison above from passing merely because both sides are empty.
    EXPECT_NE(ro[i].steviloPovedi, 0u);
  }
  EXPECT_EQ(o.nastavitve.uporabniskaVrednost, 9u);
}

TEST(OznacevanjeTJT, TaggerLayerProgressAndFailures) {
  RNamestiZbirko zbirka;
  {
    RTestniOznacevalnik o;
    ASSERT_STATUS(o.Inicializiraj(&kSlovenski), 0);
    RZapisovalniNapredek n;
    o.nastavitve.napredek = &n;
    EXPECT_STATUS(o.Oznaci("Mama ima psa.", 0xFFFFFFFF, 0, UINT64_MAX, nullptr), 0);
    // Without a parser the layer reports on a fixed scale of 1000, not in text positions: the text
    // has only 13 characters. 333 is a third of it rounded down, so tokenizing and tagging stand
    // at 1 to 2 as in the full chain.
    EXPECT_EQ(n.polozaji, (std::vector<int64_t>{0, 333, 1000}));
    EXPECT_EQ(o.odstavek.besedilo1.steviloBesed, 4);
    EXPECT_EQ(o.odstavek.besedilo1.steviloOznak[0], 2);
    EXPECT_STATUS(o.Razrezi("Mama. Teta.", 0xFFFFFFFF, 0, UINT64_MAX, nullptr), 0);
    EXPECT_EQ(o.odstavek.besedilo1.steviloPovedi, 2);
    // The argument before the last is the sentence limit: 1 keeps the first of the two sentences
    // that the call above finds.
    EXPECT_STATUS(o.Razrezi("Mama. Teta.", 0xFFFFFFFF, 0, 1, nullptr), 0);
    EXPECT_EQ(o.odstavek.besedilo1.steviloPovedi, 1);
    // Batches of no records call the workers with none.
    EXPECT_STATUS(o.RazreziOdstavke(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_STATUS(o.OznaciOdstavke(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(o.nastavitve.napredek, &n);
  }
  T_NACIN napaka{ENacin::napaka};
  struct {
    T_DELAVCI d;
    // A tokenizer failure shows in both calls, since tagging starts by tokenizing. A tagger
    // failure leaves Razrezi at 0 because that call ends before the tagger.
    int32_t oznaci, razrezi;
  } primeri[] = {{{napaka, {}, {}}, NAPAKA_TJT_REZANJE, NAPAKA_TJT_REZANJE},
                 {{{}, napaka, {}}, NAPAKA_TJT_OZNACEVANJE, 0}};
  for (auto &p : primeri) {
    RTestniOznacevalnik o(p.d);
    ASSERT_STATUS(o.Inicializiraj(&kSlovenski), 0);
    EXPECT_STATUS(o.Oznaci("mama", 4, 0, UINT64_MAX, nullptr), p.oznaci);
    EXPECT_STATUS(o.Razrezi("mama", 4, 0, UINT64_MAX, nullptr), p.razrezi);
    // Only Oznaci can reach the tagger, and only when tokenizing has succeeded: once in the second
    // row, not at all in the first.
    EXPECT_EQ(o.Oznacevalnik()->klicev, p.d.oznacevalnik.nacin == ENacin::napaka ? 1 : 0);
  }
}

TEST_F(AnalizaTJT, ResetsAndSettingUpAgain) {
  EXPECT_EQ(Analiziraj(kBesedilo).size(), 3u);
  h.NastaviPoizvedboW(u"a\"b", 3);
  EXPECT_STREQ(h.VrniPoizvedbo(), "a&quot;b");
  // The text ends after two characters, before the limit of 9. The stored form is 9 long, one for
  // the x and eight for the entity.
  EXPECT_EQ(h.NastaviPoizvedboA("x%", 9), 9u);
  EXPECT_STREQ(h.VrniPoizvedbo(), "x&percnt;");
  char *izhod = h.ZagotoviIzhod(300);
  ASSERT_NE(izhod, nullptr);
  // A smaller request is served from the buffer already there. The pointer is good only until the
  // reset below, after which the handle no longer holds the buffer.
  EXPECT_EQ(h.ZagotoviIzhod(100), izhod);
  EXPECT_EQ(TJTPonastavi(&h), 0);
  EXPECT_EQ(h.izhod, nullptr);
  EXPECT_EQ(h.poizvedba.VrniDolzino(), 0u);
  EXPECT_EQ(h.odstavek.besedilo.VrniDolzino(), 0u);
  EXPECT_EQ(h.odstavek.besedilo1.steviloBesed, 0);
  EXPECT_STATUS(TJTPonastavi(nullptr), NAPAKA_ARGUMENT);

  EXPECT_STATUS(TJTPonastaviRazclenjevalnik(&h), 0);
  // Still 1 after both resets: TJTPonastavi clears the query, output and working record but leaves
  // the parser alone, which has a reset of its own.
  EXPECT_EQ(h.Analiza()->ponastavitev, 1);
  // Set up again over the handle in use, and after a release.
  EXPECT_STATUS(h.Inicializiraj(&kSlovenski), 0);
  EXPECT_EQ(Analiziraj(kBesedilo).size(), 3u);
  // After a release the handle answers as if it had not been set up. A refused pair does no
  // lasting harm either, and the next set-up succeeds.
  EXPECT_EQ(h.Sprosti(), 0);
  EXPECT_EQ(h.zbirka, nullptr);
  EXPECT_TRUE(Analiziraj(kBesedilo, TJT_BREZ_OMEJITVE, NAPAKA_TJT_RAZCLENJEVALNIK).empty());
  EXPECT_STATUS(h.Inicializiraj(&kDrug), NAPAKA_TJT_NEPODPRTO);
  EXPECT_STATUS(h.Inicializiraj(&kSlovenski), 0);
  EXPECT_EQ(Analiziraj(kBesedilo).size(), 3u);
}

TEST(NakljucnaBesedilaTJT, EveryResultKeepsItsRanges) {
  RNamestiZbirko zbirka;
  RTJTAnalizator *h = nullptr;
  ASSERT_STATUS(TJTUstvariAnalizator(&h, &kSlovenski), 0);
  // A fixed seed, so a failing index i stands for the same bytes in each run.
  std::mt19937 g(40);
  RRezultat r;
  T_NAKLJUCNAZAHTEVA z;
  for (int i = 0; i < 3000; ++i) {
    std::vector<uint8_t> bajti(g() % 120);
    for (uint8_t &b : bajti) b = static_cast<uint8_t>(g());
    ZahtevaIzBajtov(bajti.data(), bajti.size(), z);
    TJTNastaviNacinOdstavkov(h, z.nacin);
    TJTPocistiRezultat(&r.r);
    ASSERT_STATUS(TJTAnaliziraj(h, &r.r, &z.zahteva), 0) << i;
    // Returns null or the text of the first broken rule. It is streamed below only when the
    // assertion fails, that is, when it is not null.
    const char *napaka = PreveriRezultat(r.r, z.zahteva);
    ASSERT_EQ(napaka, nullptr) << i << ": " << napaka;
  }
  TJTUniciAnalizator(h);
}

// Returns without touching vrednost, so no stop is asked for.
int64_t NeUstavi(T_TJTNAPREDEK *) { return 0; }

TEST(VerigaTJT, TheEnginesCallingOrderOverACollectionFile) {
  RParDatoteke par;
  pomoc::SkupniPodatki::Namesti(0);
  ASSERT_EQ(TJTInicializiraj(nullptr, par.Imenik(), nullptr, nullptr, nullptr, 0, 0), 0);
  RTJTAnalizator *h = nullptr;
  ASSERT_STATUS(TJTUstvariAnalizator(&h, &kSlovenski), 0);
  TJTNastaviRaven(h, 0);
  TJTNastaviPovratniKlic(h, NeUstavi, 5);
  RRezultat r;
  const std::u16string t = u"Cesta je za njega. Klop je cesta.\nLjubljana je cesta.";
  // One sentence a call, from where the last one ended.
  V povedi;
  // Carries the reading position from call to call. The first sentence is 18 characters long, so
  // the second call starts at 18, on the space before Klop.
  uint64_t polozaj = 0;
  for (int klic = 0; klic < 10; ++klic) {
    TJTPocistiRezultat(&r.r);
    TJTNastaviGlobinoAnalize(h, 3);
    // The request keeps the whole text and moves only its range, so the word positions returned
    // can serve as the next start without conversion. The 1 is the sentence budget.
    T_TJTZAHTEVA z{t.c_str(), polozaj, std::min<uint64_t>(t.size(), polozaj + 10000), nullptr, 0, 0, 1, 0};
    ASSERT_STATUS(TJTAnaliziraj(h, &r.r, &z), 0);
    // The fourth call starts at the end of the text, gets an empty range and finishes the loop.
    // The bound of 10 only keeps a position that does not advance from looping for ever.
    if (r.r.steviloPovedi == 0) break;
    ASSERT_EQ(r.r.steviloPovedi, 1u);
    povedi.push_back(Povedi(r.r, t)[0]);
    if (klic == 0) {
      EXPECT_EQ(Branja(r.r, h->VrniZbirko(), 0), (V{"cesta Sozei"}));
      EXPECT_EQ(Branja(r.r, h->VrniZbirko(), 1), (V{"biti Gppste", "biti (v) Gvpste--n"}));
      EXPECT_EQ(r.r.besede[4].vrsta, TJT_NEBESEDA);
    }
    polozaj = r.r.besede[r.r.steviloBesed - 1].konec;
  }
  EXPECT_EQ(povedi, (V{"Cesta|je|za|njega|.", "Klop|je|cesta|.", "Ljubljana|je|cesta|."}));
  // The handle goes before the library is stopped and the shared data taken away, the reverse of
  // the set-up.
  EXPECT_EQ(TJTUniciAnalizator(h), 0);
  pomoc::UstaviVse();
  NastaviSkupnePodatkeTJT(nullptr);
}

// ---- The pass-through parser ----------------------------------------------

// A tagged record of four sentences of two words, one segment each, whose
// readings lie last word first; sentence 1 is in a quotation.
void NapolniZapis(JzPodatkiBesedila &z) {
  ASSERT_EQ(z.Inicializiraj(10, 10, 20, 100, 100), 0);
  for (int32_t p = 0; p < 4; ++p) {
    // The fields are written into the slot at the current count, and only then does DodajPoved
    // move the count on. Segments and words are filled in the same way.
    z.povedPrviSegment[p] = p;
    z.povedSteviloSegmentov[p] = 1;
    z.povedZastavice[p] = p == 1 ? POVED_V_NAVEDKU : 0;
    ASSERT_EQ(z.DodajPoved(), 0);
    z.segmentPrvaBeseda[p] = 2 * p;
    z.segmentSteviloBesed[p] = 2;
    ASSERT_EQ(z.DodajSegment(), 0);
  }
  for (int32_t b = 0; b < 8; ++b) {
    z.odmikBesede[b] = 3 * b;
    z.dolzinaBesede[b] = 2;
    // Even words have two readings and odd words one, 4 * 2 + 4 * 1 = 12 in all, the number
    // initialised below.
    z.steviloOznak[b] = b % 2 ? 1 : 2;
    ASSERT_EQ(z.DodajBesedo(), 0);
  }
  // Readings from the last word back: word b's readings have lemma id
  // 10 * b + k; word 0's first one has seven senses.
  TJTInicializirajOznake(z.oznake, 12);
  // Runs on over all words from the last to the first: word 7 gets index 0, word 6 gets 1 and 2,
  // and word 0 ends up with 10 and 11.
  int32_t k = 0;
  for (int32_t b = 7; b >= 0; --b) {
    z.prvaOznaka[b] = k;
    for (int32_t j = 0; j < z.steviloOznak[b]; ++j, ++k)
      z.oznake[k].idLeme = static_cast<uint32_t>(10 * b + j);
  }
  z.steviloVsehOznak = k;
  TOznakaBesede &o = z.oznake[z.prvaOznaka[0]];
  for (uint32_t i = 0; i < 5; ++i) o.pomeni[i] = i + 1;
  // Senses past the five inline ones go into a separate list ended by 0. It has to be a copy,
  // because the vector is gone at the end of the statement.
  o.dodatniPomeni = TJTKopirajPomene(std::vector<uint32_t>{6, 7, 0}.data());
}

TEST(PrehodnaAnaliza, KeepsTheBudgetAndWritesReadingsInWordOrder) {
  JzTestnaZbirka zbirka;
  JzAnalizaPrehodna a(&zbirka);
  EXPECT_EQ(a.VrniStanje(), 0);
  JzPodatkiBesedila vhod;
  NapolniZapis(vhod);
  struct {
    // A limit of 1 gives 3 sentences: the cut comes neither before nor after the quoted sentence
    // 1, but only after sentence 2. A limit of 3 falls on that same place, -1 means no limit, and
    // 9 is more than there is.
    int32_t omejitev, povedi;
  } primeri[] = {{-1, 4}, {0, 0}, {1, 3}, {3, 3}, {4, 4}, {9, 4}};
  for (auto p : primeri) {
    JzPodatkiBesedila izhod;
    ASSERT_EQ(a.Analiziraj("", &vhod, &izhod, p.omejitev, 0, 0), 0);
    ASSERT_EQ(izhod.steviloPovedi, p.povedi) << p.omejitev;
    ASSERT_EQ(izhod.steviloSegmentov, p.povedi);
    ASSERT_EQ(izhod.steviloBesed, 2 * p.povedi);
    int32_t k = 0;
    for (int32_t b = 0; b < izhod.steviloBesed; ++b) {
      EXPECT_EQ(izhod.odmikBesede[b], 3 * b);
      // In the output the readings run upwards from word 0 without gaps, the reverse of the input.
      // Checking lemma ids 10 * b + j shows that they moved together with their words.
      EXPECT_EQ(izhod.prvaOznaka[b], k);
      for (int32_t j = 0; j < izhod.steviloOznak[b]; ++j, ++k)
        EXPECT_EQ(izhod.oznake[k].idLeme, static_cast<uint32_t>(10 * b + j));
    }
    EXPECT_EQ(izhod.steviloVsehOznak, k);
    if (p.povedi) {
      const TOznakaBesede &o = izhod.oznake[0];
      ASSERT_NE(o.dodatniPomeni, nullptr);
      // The list of further senses must be a copy of its own, not the input's pointer; vhod is
      // used again for the next limit.
      EXPECT_NE(o.dodatniPomeni, vhod.oznake[vhod.prvaOznaka[0]].dodatniPomeni);
      EXPECT_EQ(o.VrniPomen(6), 7u);
    }
  }
}

TEST(PrehodnaAnaliza, AsksToStopBeforeItStarts) {
  JzTestnaZbirka zbirka;
  RZapisovalniNapredek n;
  n.ustaviOd = 0;
  // With a threshold of 0 and one position already noted, the recorder is set to ask for a stop
  // from the outset. The parser answers with its stop code and leaves the output empty.
  n.polozaji.push_back(0);
  zbirka.parametri.napredek = &n;
  JzAnalizaPrehodna a(&zbirka);
  JzPodatkiBesedila vhod, izhod;
  NapolniZapis(vhod);
  EXPECT_EQ(a.Analiziraj("", &vhod, &izhod, -1, 0, 0), USTAVITEV_RAZCLENJEVALNIKA);
  EXPECT_EQ(izhod.steviloBesed, 0);
  // The stop is still being asked for, yet a null input gives -1, so this check has precedence
  // over the stop.
  EXPECT_EQ(a.Analiziraj("", nullptr, &izhod, -1, 0, 0), -1);
}

}  // namespace
