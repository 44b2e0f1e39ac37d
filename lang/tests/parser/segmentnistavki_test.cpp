// The clause search of a segment (its budget, what the state carries, the
// preposition moved to the front) and the candidates made from the frames.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stavkipomoc.h"

namespace {

// Wraps the parser fixture so that a test can run the clause search of segment 0 and look at it
// from inside. A test sets up the sentence, then either calls Isci, which runs the whole segment
// search, or pushes frames with Okvir and calls DodajKandidateStavkov directly. Both ways end in
// the candidate table and its text and word list pools, which the tests read back. The constructor
// leaves one zeroed segment and empty pools.
struct Okolje : JzOkoljeStavka {
  explicit Okolje(int32_t polozajev = 2, int32_t jezik = TJT_JEZIK_SL) : JzOkoljeStavka(polozajev, jezik) {
    o.a.steviloSegmentov = 1;
    std::memset(static_cast<void *>(o.a.segmenti), 0, sizeof(T_SEGMENT));
    o.a.steviloKandidatov = 0;
    o.a.dolzinaSeznamovKandidatov = 0;
    o.a.dolzinaBesedilaKandidatov = 0;
  }
  // A frame as the scorer pushes it.
  void Okvir(int64_t ocena, const std::string &besedilo, int32_t prva = 0, int32_t konec = 1) {
    // The frame goes on top of the stack, so frames keep the order in which a test pushes them.
    // That order decides between equal scores.
    T_OKVIR_STAVKA &f = o.a.okvirji[o.a.steviloOkvirjev++];
    std::memset(static_cast<void *>(&f), 0, sizeof f);
    f.prvaBeseda = prva;
    f.koncnaBeseda = konec;
    f.ocena = ocena;
    std::memcpy(f.besedilo, besedilo.c_str(), besedilo.size() + 1);
    for (int32_t p = 0; p < NAJVEC_POLOZAJEV; ++p) {
      // The values differ by position and by list, so an entry found later in a word list tells
      // where it came from: 101 is unit list position 1, 202 is group list position 2.
      f.enote[p] = 100 + p;
      f.skupine[p] = 200 + p;
    }
  }
  // Runs one segment search and records the state at the start of each clause search inside it.
  // The size of zacetki afterwards is therefore the number of searches made: 0 when refused, 2
  // when a moved order is tried before the plain one. The last argument, 77, is the group number
  // that the candidates must carry.
  int32_t Isci(int32_t vrsta = 0, int32_t govor = 0, int32_t brezPremika = 0,
               const T_ZADRZANI_STAVEK *zadrzani = nullptr, int32_t nacin = 1) {
    zacetki.clear();
    koraki.clear();
    o.a.priIskanjuStavka = [this](int32_t zacetek, int32_t konec, const T_STANJE_ANALIZE &s) {
      // The hook is also called for later spans. Only the empty span at the sentence start marks
      // the beginning of a search, so other calls are ignored.
      if (zacetek != konec || zacetek != o.a.delovnaPoved->zacetek) return;
      zacetki.push_back(s);
      koraki.push_back(o.a.korakiStavkov);
      // Runs after the state is recorded and while the search is still going. Frames or phrases
      // added here belong to this search and not to what stood before it.
      if (priZacetku) priZacetku();
    };
    return o.a.ZgradiStavkeSegmenta(nacin, 0, vrsta, govor, brezPremika, zadrzani, 77);
  }
  std::string Kandidat(int32_t k) const { return o.a.besediloKandidatov + o.a.kandidati[k].besedilo; }
  // The same parser over a new sentence of n positions, with nothing left
  // of the one before.
  void Ponovi(int32_t n, int32_t jezik) {
    // The counters, stacks and pools are emptied by hand because the parser object lives on
    // between rounds. A leftover count would shift the list offsets and candidate numbers that the
    // random tests work out from zero.
    o.Poved(n);
    o.a.jezik = jezik;
    o.a.steviloOkvirjev = o.a.zapisaniOkvirji = 0;
    o.a.korakiStavkovPovedi = o.a.ocenjevanjaStavkov = 0;
    o.a.steviloKandidatov = o.a.dolzinaSeznamovKandidatov = o.a.dolzinaBesedilaKandidatov = 0;
    o.a.okvirjiStavka.clear();
    o.a.dodaneEnote.clear();
    std::memset(static_cast<void *>(o.a.segmenti), 0, sizeof(T_SEGMENT));
    stanje = NovoStanjeStavka(o.a);
  }

  std::vector<T_STANJE_ANALIZE> zacetki;
  std::vector<int32_t> koraki;
  // Optional action of a test at the start of each search; when it is empty the search is just
  // recorded.
  std::function<void()> priZacetku;
};

// Checks the step count with which a search begins. A plain search (kind 0) starts at 0 until the
// sentence has used 100000 steps, then at 48000, and from 150000 at 57000. Both limits are
// inclusive, as 99999 and 149999 still give the lower value. Kinds 1 and 2 start at 57000 even in
// a sentence that has used none.
TEST(StavkiSegmenta, ProracunPoKorakihPovedi) {
  struct Primer {
    int32_t vrsta, povedi, zacetek;
  } primeri[] = {
      {0, 0, 0},          {0, 99999, 0}, {0, 100000, 48000}, {0, 149999, 48000},
      {0, 150000, 57000}, {1, 0, 57000}, {2, 0, 57000},
  };
  for (const auto &p : primeri) {
    Okolje e;
    T_ZADRZANI_STAVEK z{};
    e.o.a.korakiStavkovPovedi = p.povedi;
    // Values other than zero, so that the zeros expected after the search prove a reset.
    e.o.a.ocenjevanjaZvez = 9;
    e.o.a.steviloOkvirjev = 5;
    e.o.a.zapisaniOkvirji = 5;
    e.Isci(p.vrsta, 0, 0, &z);
    ASSERT_FALSE(e.koraki.empty()) << p.povedi;
    EXPECT_EQ(e.koraki[0], p.zacetek) << p.vrsta << " " << p.povedi;
    EXPECT_EQ(e.o.a.ocenjevanjaZvez, 0);
    EXPECT_EQ(e.o.a.zapisaniOkvirji, 0);
  }
}

// Each row gives the arguments of one search and the state it must start with. Kind 0 drops the
// held clause even when one is passed, while kinds 1 and 2 keep its pointer. Kind 1 sets the
// conjunction flag only if the held clause has a conjunction. Kind 2 starts with a score of
// -109800000.
TEST(StavkiSegmenta, StanjeIskanja) {
  T_ZADRZANI_STAVEK brez{}, zVeznikom{};
  zVeznikom.veznik = "VEZor";
  struct Primer {
    int32_t vrsta, govor, brezPremika;
    const T_ZADRZANI_STAVEK *zadrzani;
    uint8_t zastavice, crkaStavka;
    int64_t ocena;
    bool kazalec;
  } primeri[] = {
      {0, 0, 0, &zVeznikom, 0, 0, 0, false},
      {1, 0, 0, &brez, ISKANJE_ZADRZAN, 0, 0, true},
      {1, 0, 0, &zVeznikom, ISKANJE_ZADRZAN | ISKANJE_VEZNIK, 0, 0, true},
      {2, 0, 0, &zVeznikom, ISKANJE_VEZNIK, 0, -109800000, true},
      {0, 1, 0, nullptr, ISKANJE_GOVOR_PREDMET, 0, 0, false},
      {0, 2, 0, nullptr, ISKANJE_GOVOR_CLEN, 0, 0, false},
      {0, 0, 1, nullptr, 0, 'g', 0, false},
  };
  for (const auto &p : primeri) {
    Okolje e;
    e.Isci(p.vrsta, p.govor, p.brezPremika, p.zadrzani, 2);
    ASSERT_FALSE(e.zacetki.empty());
    const T_STANJE_ANALIZE &s = e.zacetki[0];
    EXPECT_EQ(s.iskalneZastavice, p.zastavice) << p.vrsta << " " << p.govor;
    EXPECT_EQ(s.crkaStavka, p.crkaStavka);
    EXPECT_EQ(s.ocena, p.ocena);
    EXPECT_EQ(s.nacin, 2);
    EXPECT_EQ(s.zadrzaniStavek, p.kazalec ? p.zadrzani : nullptr);
    // The addresses are compared, not the contents: the state must write into the buffers of the
    // working sentence itself.
    EXPECT_EQ(s.besedilo, e.o.a.delovnaPoved->besediloStavka);
    EXPECT_EQ(s.podrocja[2], &e.o.a.delovnaPoved->podrocjaStavka[2]);
    EXPECT_EQ(s.dolzinaBesedila, 0u);
  }
}

TEST(StavkiSegmenta, KdajSeNeIsce) {
  // 299 positions are searched, 300 not; a segment without words, a stop
  // at the start and a segment outside the sentence neither.
  for (int32_t n : {299, 300}) {
    Okolje e(n);
    // The pushed frame shows that the search also goes on to make candidates: 299 positions give
    // one search and one candidate, 300 give neither.
    e.priZacetku = [&] { e.Okvir(1, "(-STAg:x)"); };
    e.Isci();
    EXPECT_EQ(e.zacetki.size(), n < 300 ? 1u : 0u) << n;
    EXPECT_EQ(e.o.a.steviloKandidatov, n < 300 ? 1 : 0) << n;
  }
  Okolje e;
  e.o.a.segmenti[0].vsebinaSegmenta = 2;
  e.Isci();
  EXPECT_TRUE(e.zacetki.empty());
  // The earlier obstacle is taken away before the next is set, so each refusal has a single cause.
  e.o.a.segmenti[0].vsebinaSegmenta = 0;
  e.o.a.steviloSegmentov = 0;
  e.Isci();
  EXPECT_TRUE(e.zacetki.empty());
  e.o.a.steviloSegmentov = 1;
  e.o.zbirka.NastaviPrekinitev(0);
  e.Isci();
  EXPECT_TRUE(e.zacetki.empty());
  EXPECT_EQ(e.o.a.prekinjeno, 1);
}

TEST(StavkiSegmenta, KandidatiPoOceni) {
  Okolje e;
  // Frames are pushed out of score order, with a tie at 5 and a textless frame that has the
  // highest score. The result must be 7, 5, 5, -3, with the tie in push order.
  e.priZacetku = [&] {
    e.Okvir(5, "(-STAg:a)", 0, 1);
    e.Okvir(7, "(-STAg:b)", 1, 2);
    e.Okvir(5, "(-STAg:c)", 0, 2);
    e.Okvir(100, "", 0, 1);  // no text: no candidate
    e.Okvir(-3, "(-STAg:d)", 0, 1);
  };
  e.Isci();
  ASSERT_EQ(e.o.a.steviloKandidatov, 4);
  const char *red[] = {"(-STAg:b)", "(-STAg:a)", "(-STAg:c)", "(-STAg:d)"};
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(e.Kandidat(k), red[k]);
    EXPECT_EQ(e.o.a.kandidati[k].skupina, 77);
    EXPECT_EQ(e.o.a.kandidati[k].lastniIndeks, k);
    EXPECT_EQ(e.o.a.kandidati[k].prevod, k);
  }
  const T_KANDIDAT_STAVKA &b = e.o.a.kandidati[0];
  EXPECT_EQ(b.prvaBeseda, 1);
  EXPECT_EQ(b.koncnaBeseda, 2);
  EXPECT_EQ(b.ocena, 7);
  // The word lists run from the first word to the end word, both included.
  EXPECT_EQ(b.seznam, 0);
  // The best frame covers positions 1 to 2, so its lists start with 100 + 1 and end with 200 + 2.
  EXPECT_EQ(e.o.a.seznamA[0], 101);
  EXPECT_EQ(e.o.a.seznamB[1], 202);
  EXPECT_EQ(e.o.a.kandidati[1].seznam, 2);
  EXPECT_EQ(e.o.a.kandidati[2].seznam, 4);
  // Lists are packed in candidate order: 2 entries for b, 2 for a, 3 for c and 2 for d, so they
  // start at 0, 2, 4 and 7 and end at 9. The textless frame takes no room.
  EXPECT_EQ(e.o.a.dolzinaSeznamovKandidatov, 9);
  EXPECT_EQ(e.o.a.omejitev, 0);
}

// Two values are derived from the frame text. The sign is 2 for STAg with both LOCzv and VEZpv-,
// but 1 for STAd with the same pair or for STAg with LOCzv alone. A VPRp text without a predicate
// letter gets 'o' under STC and STAg and is dropped under STAj and STAd; a letter 'r' already set
// is kept and saves the STAd frame.
TEST(StavkiSegmenta, ZnakVeznikaInPovedkovaCrka) {
  struct Primer {
    const char *besedilo;
    uint8_t crkaPovedka;
    bool shranjen;
    uint8_t znak, crka;
  } primeri[] = {
      {"(-STAg:(-LOCzv:x),(-VEZpv-:y)", 'r', true, 2, 'r'},
      {"(-STAd:(-LOCzv:x),(-VEZpv-:y)", 'r', true, 1, 'r'},
      {"(-STAg:(-LOCzv:x)", 0, true, 1, 0},
      {"(-STAg:(-VEZpv-:y)", 1, true, 0, 0},
      {"(-STC:(-VPRp:x)", 0, true, 0, 'o'},
      {"(-STAg:(-VPRp:x)", 0, true, 0, 'o'},
      {"(-STAj:(-VPRp:x)", 0, false, 0, 0},
      {"(-STAd:(-VPRp:x)", 0, false, 0, 0},
      {"(-STAd:(-VPRp:x)", 'r', true, 0, 'r'},
  };
  for (const auto &p : primeri) {
    Okolje e;
    e.Okvir(1, p.besedilo);
    // The letter is read from the state saved in the frame, so it has to be set before the
    // candidates are made.
    e.o.a.okvirji[0].stanje.crkaPovedka = p.crkaPovedka;
    e.o.a.DodajKandidateStavkov(0);
    ASSERT_EQ(e.o.a.steviloKandidatov, p.shranjen ? 1 : 0) << p.besedilo;
    if (!p.shranjen) continue;
    EXPECT_EQ(e.o.a.kandidati[0].vezniskiZnak, p.znak) << p.besedilo;
    EXPECT_EQ(e.o.a.kandidati[0].stanje.crkaPovedka, p.crka) << p.besedilo;
  }
}

// The flags depend on the held clause in the frame's state. VPRp in its subject counts only
// together with a conjunction: the row with VPRp but no conjunction gives 0, like the null
// pointer.
TEST(StavkiSegmenta, ZastaviceZadrzanega) {
  T_ZADRZANI_STAVEK brez{}, veznik{}, vpr{};
  veznik.veznik = "VEZod";
  veznik.osebek = "(-SFR:(-DSF:x)";
  vpr.veznik = "VEZod";
  vpr.osebek = "(-SFR:(-VPRp:x)";
  brez.osebek = "(-VPRp:x)";
  struct Primer {
    const T_ZADRZANI_STAVEK *z;
    uint16_t zastavice;
  } primeri[] = {
      {nullptr, 0}, {&brez, 0}, {&veznik, KANDIDAT_VEZNIK}, {&vpr, KANDIDAT_VEZNIK | KANDIDAT_VPR}};
  for (const auto &p : primeri) {
    Okolje e;
    e.Okvir(1, "(-STAg:a)");
    e.o.a.okvirji[0].stanje.zadrzaniStavek = p.z;
    e.o.a.DodajKandidateStavkov(0);
    ASSERT_EQ(e.o.a.steviloKandidatov, 1);
    EXPECT_EQ(e.o.a.kandidati[0].zastavice, p.zastavice);
  }
}

TEST(StavkiSegmenta, MejePodrocijKandidatov) {
  // The text pool: a text and its end must fit, else it is not stored and
  // the sentence is marked.
  for (int32_t prostora : {11, 10}) {
    // With 11 bytes free the longer text fills the pool exactly and the shorter, needing 10, is
    // refused. With 10 free the longer is refused and the shorter fills it. Either way one
    // candidate is stored, the pool is full and the mark is set.
    Okolje e;
    e.o.a.dolzinaBesedilaKandidatov = e.o.a.kapacitetaBesedilaKandidatov - prostora;
    e.Okvir(1, "(-STAg:ab)");  // 10 characters and the end
    e.Okvir(0, "(-STAg:a)");
    e.o.a.DodajKandidateStavkov(0);
    // The shorter one fits where the longer did not.
    ASSERT_EQ(e.o.a.steviloKandidatov, 1) << prostora;
    EXPECT_EQ(e.Kandidat(0), prostora == 11 ? "(-STAg:ab)" : "(-STAg:a)");
    EXPECT_EQ(e.o.a.omejitev, 1);
    EXPECT_EQ(e.o.a.dolzinaBesedilaKandidatov, e.o.a.kapacitetaBesedilaKandidatov);
  }
  // The candidate table.
  Okolje f;
  // One place is left for two frames, and the better score must take it.
  f.o.a.steviloKandidatov = f.o.a.kapacitetaKandidatov - 1;
  f.Okvir(2, "(-STAg:a)");
  f.Okvir(1, "(-STAg:b)");
  f.o.a.DodajKandidateStavkov(0);
  EXPECT_EQ(f.o.a.steviloKandidatov, f.o.a.kapacitetaKandidatov);
  EXPECT_EQ(f.Kandidat(f.o.a.steviloKandidatov - 1), "(-STAg:a)");
  // The word lists are cut, the candidate stays.
  Okolje g;
  // One entry is free while the frame, from 0 to 3, needs four. The length must stop at the
  // capacity and not run past it.
  g.o.a.dolzinaSeznamovKandidatov = g.o.a.kapacitetaSeznamovKandidatov - 1;
  g.Okvir(1, "(-STAg:a)", 0, 3);
  g.o.a.DodajKandidateStavkov(0);
  EXPECT_EQ(g.o.a.steviloKandidatov, 1);
  EXPECT_EQ(g.o.a.dolzinaSeznamovKandidatov, g.o.a.kapacitetaSeznamovKandidatov);
  EXPECT_EQ(g.o.a.najvecSeznamovKandidatov, g.o.a.kapacitetaSeznamovKandidatov);
}

// An English question whose preposition stands at its end:
// 0 "JED", 1 "GOS", 2 "PRE", 3 "LOC".
struct Vprasanje : Okolje {
  explicit Vprasanje(const std::vector<std::string> &kode)
      : Okolje(static_cast<int32_t>(kode.size()), TJT_JEZIK_EN) {
    // The move of the preposition depends on this property: with 0 the same sentence is searched
    // just once, in plain order.
    o.a.lastnosti[7] = 1;
    for (size_t p = 0; p < kode.size(); ++p) o.Enota(static_cast<int32_t>(p), kode[p]);
    o.Zakljuci();
    // Kept as the reference for the unit map, which the search rearranges for a while and must put
    // back whole.
    std::memcpy(prvaEnota, o.a.delovnaPoved->prvaEnota, sizeof prvaEnota);
  }
  int32_t prvaEnota[NAJVEC_POLOZAJEV + 1];
};

TEST(StavkiSegmenta, PremaknjeniPredlog) {
  Vprasanje e({"JED", "GOS", "PRE", "LOC"});
  // An arbitrary mark that shows whether the preposition's phrase list is swapped out for the
  // moved order and restored afterwards.
  e.o.a.prviSestavnik[2] = 9;
  const int32_t sestavnikov = e.o.a.steviloSestavnikov;
  std::vector<std::vector<int32_t>> enote, skupine;
  std::vector<int32_t> prviPredloga;
  e.priZacetku = [&] {
    const T_DELOVNA_POVED *dp = e.o.a.delovnaPoved;
    enote.push_back(std::vector<int32_t>(dp->prvaEnota, dp->prvaEnota + 4));
    skupine.push_back(std::vector<int32_t>(dp->skupine, dp->skupine + 4));
    prviPredloga.push_back(e.o.a.prviSestavnik[2]);
    // The hook runs in both searches, so two phrases are added. The one from the moved order must
    // be discarded, because its positions 1 to 2 mean other words once the plain order is back.
    e.o.Vnos(0, 1, 2, "(-PRE:x)");  // a phrase of this order
  };
  e.o.a.zveze["PRE"].besedilo = "(-PRE:";
  e.Isci();
  ASSERT_EQ(e.zacetki.size(), 2u);
  // The preposition from position 2 comes first, the two words before it shift back by one and the
  // point stays at the end.
  EXPECT_EQ(enote[0], (std::vector<int32_t>{2, 0, 1, 3}));
  EXPECT_EQ(skupine[0], (std::vector<int32_t>{2, 0, 1, 3}));
  EXPECT_EQ(e.zacetki[0].iskalneZastavice, ISKANJE_PREMAKNJEN);
  // During the moved search the preposition's list starts at the first entry added after the old
  // ones, so phrases built for the plain order are not used for it.
  EXPECT_EQ(prviPredloga[0], sestavnikov);
  // The phrase search began at the front with the preposition.
  EXPECT_GT(e.o.a.klicevZakljuci, 0);
  // The plain order after it, everything restored.
  EXPECT_EQ(enote[1], (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(skupine[1], (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(e.zacetki[1].iskalneZastavice, 0);
  EXPECT_EQ(prviPredloga[1], 9);
  EXPECT_EQ(e.o.a.steviloSestavnikov, sestavnikov + 1);  // only the plain order's phrase stays
  EXPECT_EQ(std::memcmp(e.o.a.delovnaPoved->prvaEnota, e.prvaEnota, sizeof e.prvaEnota), 0);
}

// The expected count is 2 when the moved order is tried before the plain one and 1 when the plain
// order is searched alone. Apart from the word order, a move also needs brezPremika at 0 and
// property 7 set.
TEST(StavkiSegmenta, KdajSePredlogNePremakne) {
  struct Primer {
    std::vector<std::string> kode;
    int32_t brezPremika, lastnost7;
    size_t iskanj;
  } primeri[] = {
      {{"JED", "GOS", "PRE", "LOC", "LOC"}, 0, 1, 2},  // points are passed over
      {{"JED", "GOS", "PRE", "JED", "LOC"}, 0, 1, 1},  // another word ends the walk
      {{"PRE", "LOC", "LOC"}, 0, 1, 1},                // not at the first word
      {{"JED", "PRE", "LOC"}, 0, 1, 2},
      {{"JED", "GOS", "PRE", "LOC"}, 1, 1, 1},
      {{"JED", "GOS", "PRE", "LOC"}, 0, 0, 1},
  };
  for (const auto &p : primeri) {
    Vprasanje e(p.kode);
    e.o.a.lastnosti[7] = p.lastnost7;
    e.Isci(0, 0, p.brezPremika);
    EXPECT_EQ(e.zacetki.size(), p.iskanj) << p.kode.size() << " " << p.brezPremika;
  }
}

TEST(StavkiSegmenta, PredlogZaVejico) {
  // After a leading comma the preposition goes behind it (flag 0x40).
  Vprasanje e({"LOC", "JED", "GOS", "PRE"});
  JzGradnikPovedi g(e.o.zbirka);
  g.Opis(", kdo govori o");
  // The unit codes alone give just a mark at the front; this text makes it a comma.
  NastaviPoved(e.o.a, g);
  std::vector<std::vector<int32_t>> enote;
  e.priZacetku = [&] {
    enote.push_back(std::vector<int32_t>(e.o.a.delovnaPoved->prvaEnota, e.o.a.delovnaPoved->prvaEnota + 4));
  };
  e.Isci();
  ASSERT_EQ(e.zacetki.size(), 2u);
  // The comma keeps position 0 and the preposition goes from 3 to 1, pushing the two words between
  // them back by one.
  EXPECT_EQ(enote[0], (std::vector<int32_t>{0, 3, 1, 2}));
  EXPECT_EQ(e.zacetki[0].iskalneZastavice, ISKANJE_PREMAKNJEN | ISKANJE_PREMIK);
}

// Random frame stacks: the candidates come best first, equal scores in
// stack order, each with its own frame's text and word lists.
TEST(StavkiSegmenta, KandidatiNakljucnihSkladov) {
  std::mt19937 rng(76);
  const char *besedila[] = {"", "(-STAg:a)", "(-STAd:(-VPRp:a))", "(-STAg:(-LOCzv:a),(-VEZpv-:b))",
                            "(-STC:a)"};
  Okolje e;
  for (int32_t krog = 0; krog < 3000; ++krog) {
    e.Ponovi(2, TJT_JEZIK_SL);
    const int32_t n = static_cast<int32_t>(rng() % 40);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t prva = static_cast<int32_t>(rng() % 5);
      // Seven possible scores among up to 39 frames make ties frequent. Some texts give no
      // candidate, namely the empty one and STAd with VPRp, since the frame's predicate letter is
      // zero.
      e.Okvir(static_cast<int64_t>(rng() % 7) - 3, besedila[rng() % 5], prva,
              prva + static_cast<int32_t>(rng() % 4));
      // Marks the frame with its stack index at its first word, which is the first entry of its
      // word list. Other entries are 100 or more, so a wrong list start fails the range check
      // below instead of passing for a frame.
      e.o.a.okvirji[i].enote[prva] = i;
    }
    e.o.a.DodajKandidateStavkov(krog);
    int32_t prejsnji = -1, seznam = 0;
    for (int32_t k = 0; k < e.o.a.steviloKandidatov; ++k) {
      const T_KANDIDAT_STAVKA &c = e.o.a.kandidati[k];
      const int32_t i = e.o.a.seznamA[c.seznam];  // the frame it came from
      ASSERT_GE(i, 0);
      ASSERT_LT(i, n);
      const T_OKVIR_STAVKA &f = e.o.a.okvirji[i];
      EXPECT_EQ(e.Kandidat(k), f.besedilo);
      EXPECT_EQ(c.ocena, f.ocena);
      // The running sum holds only if lists follow one another without gaps and skipped frames
      // leave none.
      EXPECT_EQ(c.seznam, seznam);
      seznam += f.koncnaBeseda - f.prvaBeseda + 1;
      if (k > 0) {
        const int64_t o = e.o.a.kandidati[k - 1].ocena;
        // Equal scores need a rising stack index, so the ordering must be stable.
        EXPECT_TRUE(o > c.ocena || (o == c.ocena && prejsnji < i));
      }
      prejsnji = i;
    }
    EXPECT_EQ(e.o.a.dolzinaSeznamovKandidatov, seznam);
  }
}

// Random sentences of a few units and stored phrases through the whole
// segment search: the sentence, its maps and the scratch entry stay as
// they were.
TEST(StavkiSegmenta, NakljucnaIskanja) {
  std::mt19937 rng(7601);
  const char *kode[] = {"JED", "GOS", "GDE", "GND", "PRE", "LOC", "VEZ", "PRV"};
  Okolje e;
  int64_t kandidatov = 0, korakov = 0;
  for (int32_t krog = 0; krog < 3000; ++krog) {
    const int32_t n = 1 + static_cast<int32_t>(rng() % 5);
    e.Ponovi(n, rng() % 2 ? TJT_JEZIK_SL : TJT_JEZIK_EN);
    e.o.a.lastnosti[7] = static_cast<int32_t>(rng() % 2);
    for (int32_t p = 0; p < n; ++p)
      for (uint32_t k = 0, m = 1 + rng() % 2; k < m; ++k) e.o.Enota(p, kode[rng() % 8], 1, rng() % 8);
    e.o.Zakljuci();
    for (const char *k : kode) e.o.a.enoteStavka[k] = std::string("(-") + k + ":[0])";
    // A finite verb makes a clause the Slovenian frame step takes.
    e.o.a.priEnotiStavka = [](T_STANJE_ANALIZE &s, const T_ENOTA &u) {
      if (std::memcmp(u.opis, "GOS", 3) != 0) return;
      s.cleni[0] = s.cleni[1] = s.cleni[2] = 1;
      ++s.steviloGlagolov;
    };
    for (int32_t v = 0, m = static_cast<int32_t>(rng() % 4); v < m; ++v) {
      const int32_t z = static_cast<int32_t>(rng() % n);
      // The end lies between z + 1 and n, so a stored phrase covers at least one position and
      // stays inside the sentence.
      e.o.Vnos(z, z + 1 + static_cast<int32_t>(rng() % (n - z)),
               static_cast<int32_t>(rng() % e.o.a.steviloEnot), "(-SFR:x)",
               [&](T_SESTAVNIK &s) { s.zastaviceVnosa = static_cast<uint16_t>(rng() % 6); });
    }
    e.o.a.potisniOkvir = rng() % 2;
    e.o.a.rezultatOkvirja = static_cast<int32_t>(rng() % 3);
    // Puts a known text into the scratch entry, which must read the same after the search.
    NastaviZacasniSestavnik(e.o.a, "prej");
    int32_t prvaEnota[NAJVEC_POLOZAJEV + 1];
    std::memcpy(prvaEnota, e.o.a.delovnaPoved->prvaEnota, sizeof prvaEnota);
    // Counted after the random phrases are stored, so those must survive while anything the search
    // adds must be gone.
    const int32_t sestavnikov = e.o.a.steviloSestavnikov;
    T_ZADRZANI_STAVEK z{};
    z.osebek = "(-SFR:(-DSF:(-JED:(-SAMmei:[3]))))";
    z.zastavice[2] = 1;
    // Called directly instead of through Isci, with random mode, kind, speech and move arguments,
    // so that their combinations are covered too.
    e.o.a.ZgradiStavkeSegmenta(1 + static_cast<int32_t>(rng() % 2), 0, static_cast<int32_t>(rng() % 3),
                               static_cast<int32_t>(rng() % 4), static_cast<int32_t>(rng() % 2), &z, 0);
    EXPECT_EQ(e.o.a.delovnaPoved->konec, n);
    EXPECT_EQ(std::memcmp(prvaEnota, e.o.a.delovnaPoved->prvaEnota, sizeof prvaEnota), 0);
    EXPECT_EQ(e.o.a.steviloSestavnikov, sestavnikov);
    EXPECT_EQ(std::string(e.o.a.besediloSestavnikov + 1), "prej");
    // The group map starts as the identity, and a moved order that was not undone would show here.
    for (int32_t p = 0; p < n; ++p) EXPECT_EQ(e.o.a.delovnaPoved->skupine[p], p);
    for (int32_t k = 0; k < e.o.a.steviloKandidatov; ++k) {
      EXPECT_LE(e.o.a.kandidati[k].koncnaBeseda, n);
      EXPECT_GE(e.o.a.kandidati[k].prvaBeseda, 0);
    }
    kandidatov += e.o.a.steviloKandidatov;
    korakov += e.o.a.korakiStavkovPovedi;
  }
  // The searches went somewhere.
  EXPECT_GT(kandidatov, 100);
  EXPECT_GT(korakov, 10000);
}

}  // namespace
