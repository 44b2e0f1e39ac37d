// The tagger object, its language variants, their hooks and reading lists,
// and the readings that span several tokens.
#include "lang/tagger/oznacevalnik.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lang/common/status.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/koncnice.h"
#include "lang/tagger/razlicice.h"
#include "lang/tagger/seznami.h"
#include "lang/tests/support/oznacevalnik_pomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

using oznpomoc::Oznake;
using oznpomoc::RPolje;

// Pads a tag with dashes to 19 characters, the length VrniMsd gives back: "Kg---a" has 6 and gains
// 13, "Sozmo---m---------n" has 19 and gains none. A tag longer than 19 would wrap the unsigned
// subtraction, and the string constructor would throw.
std::string Polno(const std::string &msd) { return msd + std::string(19 - msd.size(), '-'); }

TEST(Oznacevalnik, FixedTagsResolveInTableOrder) {
  JzTestnaZbirka z;
  // The two null arguments are the ending tables, which is why pariKoncnic and razliciceKoncnic
  // are expected null at the end of the test.
  JzOznacevalnik1 t(&z, nullptr, nullptr);
  EXPECT_EQ(t.VrniStanje(), 0);
  EXPECT_EQ(t.zbirka, &z);
  // A fresh table holds only the tag of dashes, so each new tag takes the
  // next slot in the order it was asked for.
  for (int i = 0; i < STEVILO_STALNIH_OZNAK; ++i) {
    // Tag ids go up in steps of 20, one more than the 19 characters of a padded tag. Id 0 belongs
    // to the tag of dashes, so entry 0 gets 20 and entry 1 gets 40.
    EXPECT_EQ(t.stalneOznake[i], 20u * static_cast<uint32_t>(i + 1)) << STALNE_OZNAKE[i];
    EXPECT_EQ(z.VrniMsd(t.stalneOznake[i]), Polno(STALNE_OZNAKE[i]));
  }
  // The constants are indexes into the table, spelled as their tag with underscores for dashes.
  // Moving a row without moving its constant would make the tagger hand out another tag, so a few
  // pairs are pinned here.
  EXPECT_STREQ(STALNE_OZNAKE[Kg___a], "Kg---a");
  EXPECT_STREQ(STALNE_OZNAKE[Sozmo___m_n], "Sozmo---m---------n");
  EXPECT_STREQ(STALNE_OZNAKE[Ko___a], "Ko---a");
  EXPECT_EQ(t.decimalniZnak, ',');
  EXPECT_EQ(t.lociloTisocic, '.');
  EXPECT_EQ(t.pariKoncnic, nullptr);
  EXPECT_EQ(t.razliciceKoncnic, nullptr);
}

TEST(Oznacevalnik, WithoutCollectionItIsNotReadyAndFindsNothing) {
  JzOznacevalnik1 t(nullptr, nullptr, nullptr);
  EXPECT_EQ(t.VrniStanje(), NAPAKA_TJT_ZBIRKA);
  RPolje o(4);
  EXPECT_EQ(t.PoisciOznakeOblike("miza", o.Vrni(), 4, 0, 1, 0, 0), 0u);
  JzPodatkiBesedila p;
  // The record is valid, so the results below come from the tagger's lack of a collection and not
  // from a bad record.
  ASSERT_EQ(p.Inicializiraj(1, 1, 2, 10, 100), 0);
  // Here 0 means that no reading was added. It carries no error code, unlike the result of Oznaci.
  EXPECT_EQ(t.ObdelajZanikaniGlagol(0, &p, "ni so"), 0);
  // Nor does it tag: the pass reports why.
  EXPECT_EQ(t.Oznaci(&p, "", nullptr, 0), NAPAKA_TJT_ZBIRKA);
}

// One row of expectations for a language variant. In razlicice, -1 and 0 differ: -1 expects a null
// table, while 0 expects a table that exists but has no rows, as for DE.
struct TRazlicica {
  const char *ime;
  int32_t jezik;
  std::function<std::unique_ptr<JzOznacevalnik1>(JzZbirka0 *)> ustvari;
  char decimalni, tisocice;
  size_t pari;    // rows of the ending-pair table; 0 without one
  int razlicice;  // rows of the ending-variant table; -1 without one
};

// Returns every variant as a pointer to the common base, so that one table can hold makers of
// different classes. The tagger keeps the pointer it is given, so the collection must outlive the
// result.
template <class T>
std::unique_ptr<JzOznacevalnik1> Ustvari(JzZbirka0 *z) {
  return std::make_unique<T>(z);
}

TEST(OznacevalnikRazlicice, EachHasItsSeparatorsAndTables) {
  const TRazlicica razlicice[] = {
      {"SL", TJT_JEZIK_SL, Ustvari<JzOznacevalnikSL>, ',', '.', 568, 20},
      {"EN", TJT_JEZIK_EN, Ustvari<JzOznacevalnikEN>, '.', ',', 0, -1},
      {"SQ", TJT_JEZIK_SQ, Ustvari<JzOznacevalnikSQ>, ',', '.', 41, 24},
      {"FR", TJT_JEZIK_FR, Ustvari<JzOznacevalnikFR>, ',', '.', 0, -1},
      {"DE", TJT_JEZIK_DE, Ustvari<JzOznacevalnikDE>, ',', '.', 3, 0},
      {"HR", TJT_JEZIK_HR, Ustvari<JzOznacevalnikHR>, ',', '.', 0, -1},
  };
  for (const TRazlicica &r : razlicice) {
    SCOPED_TRACE(r.ime);
    // A new collection for each row keeps the first free tag id at 20, which the last check relies
    // on. It is declared before the tagger and so destroyed after it.
    JzTestnaZbirka z(r.jezik, r.jezik);
    auto t = r.ustvari(&z);
    EXPECT_EQ(t->VrniStanje(), 0);
    EXPECT_EQ(t->Jezik(), r.jezik);
    EXPECT_EQ(t->decimalniZnak, r.decimalni);
    EXPECT_EQ(t->lociloTisocic, r.tisocice);
    // This also runs for EN, FR and HR, whose table is null, so SteviloVrstic has to answer 0 for
    // a null ending-pair table.
    EXPECT_EQ(SteviloVrstic(t->pariKoncnic), r.pari);
    EXPECT_EQ(t->pariKoncnic == nullptr, r.pari == 0);
    EXPECT_EQ(t->razliciceKoncnic == nullptr, r.razlicice < 0);
    if (r.razlicice >= 0) {
      EXPECT_EQ(SteviloVrstic(t->razliciceKoncnic), static_cast<size_t>(r.razlicice));
    }
    // The fixed tags come first, the variant's lists after them.
    EXPECT_EQ(t->stalneOznake[0], 20u);
  }
}

// Hooks copy these lists out in order, and other tests recognise a list by its first reading, so
// both the length and the position of selected rows are fixed here. Where the last index is
// listed, such as 56 of 57, it also pins the end of the list.
TEST(OznacevalnikSeznami, ListsHaveTheirRowsAndOrder) {
  struct {
    const TSeznamMsd &s;
    size_t n;
    std::vector<std::pair<size_t, const char *>> vrstice;
  } primeri[] = {
      {SEZNAM_GLAVNI_1, 18, {{0, "Kgzeia"}, {1, "Kgzera"}, {6, "Kgmeia"}, {17, "Kgseoa"}}},
      {SEZNAM_GLAVNI_2, 18, {{0, "Kgzdia"}, {17, "Kgsdoa"}}},
      {SEZNAM_GLAVNI_34, 18, {{0, "Kgzmia"}, {17, "Kgsmoa"}}},
      {SEZNAM_GLAVNI_DRUGO,
       18,
       {{0, "Kgzeia----mr"}, {3, "Kgzeta----mr"}, {5, "Kgzmoa"}, {12, "Kgseia----mr"}}},
      {SEZNAM_DECIMALNO_OSNOVA, 36, {{0, "Kgzeia----er"}, {17, "Kgsmoa----er"}, {18, "Kgzeia----mr------D"}}},
      {SEZNAM_DECIMALNO_1, 18, {{0, "Kgzeia------------D"}, {17, "Kgseoa------------D"}}},
      {SEZNAM_DECIMALNO_2, 6, {{0, "Kgzdia------------D"}, {5, "Kgzdoa------------D"}}},
      {SEZNAM_DECIMALNO_34, 6, {{0, "Kgmmia------------D"}}},
      {SEZNAM_VRSTILNI_SL,
       57,
       {{0, "Kvmeiad"}, {3, "Kvmeta---n"}, {8, "Kvzeia"}, {55, "Kvsdoa"}, {56, "Ov"}}},
      {SEZNAM_VRSTILNI_HR, 45, {{8, "Kvmeza"}, {9, "Kvzeia"}, {15, "Kvzeza"}, {44, "Ov"}}},
      {SEZNAM_VRSTILNI_DE, 32, {{0, "Kvmeiab"}, {4, "Kvmeiad"}, {8, "Kvzeiab"}, {31, "Kv-mtad"}}},
      {SEZNAM_OSTALO_SL, 6, {{1, "Sdmet--ne---------x"}}},
      {SEZNAM_OSTALO_SQ, 2, {{0, "Slmeinn-e---------x"}}},
  };
  for (const auto &p : primeri) {
    // The count is asserted first because the loop below indexes the list with the expected
    // positions, and a shorter list would be read past its end.
    ASSERT_EQ(p.s.stevilo, p.n);
    for (const auto &[i, msd] : p.vrstice) EXPECT_STREQ(p.s.msd[i].s, msd) << i;
  }
  // This table has no stored count. It ends at a row whose pripona is null, and that row is not
  // among the 44.
  size_t pripon = 0;
  while (PRIPONE_VRSTILNIKOV_SQ[pripon].pripona) ++pripon;
  EXPECT_EQ(pripon, 44u);
}

// Readings a hook writes into an array of the given room.
struct RKavelj {
  // The order of the members matters: the tagger is built from the address of z, so z has to be
  // constructed before t and destroyed after it.
  JzTestnaZbirka z;
  std::unique_ptr<JzOznacevalnik1> t;
  RPolje polje{200};
  // Both input and output of a hook: it writes from index n on and moves n past what it wrote.
  // Setting it by hand chooses how much of the room of 200 is left.
  uint64_t n = 0;
  int32_t rezultat = 0;

  // The unnamed pointer only lets the compiler deduce T, since template arguments of a constructor
  // cannot be written out at the call. Callers pass a null pointer of the wanted class, and it is
  // never dereferenced.
  template <class T>
  explicit RKavelj(int32_t jezik, T *) : z(jezik, jezik), t(std::make_unique<T>(&z)) {}
  std::vector<std::string> Oznake() { return oznpomoc::Oznake(z, polje.Vrni(), n); }
};

TEST(OznacevalnikKavlji, SlovenianCardinalsGoByTheLastDigits) {
  RKavelj k(TJT_JEZIK_SL, static_cast<JzOznacevalnikSL *>(nullptr));
  // The special lists go to a lone 1, 2, 3 or 4 and to longer numbers with a 0 right before that
  // digit. So "101" takes the list of one, while "21" and "111" end in 1 but take the general
  // list.
  struct {
    const char *stevilo;
    const char *prva;
  } primeri[] = {{"1", "Kgzeia"},
                 {"101", "Kgzeia"},
                 {"2001", "Kgzeia"},
                 {"2", "Kgzdia"},
                 {"102", "Kgzdia"},
                 {"3", "Kgzmia"},
                 {"4", "Kgzmia"},
                 {"104", "Kgzmia"},
                 {"11", "Kgzeia----mr"},
                 {"21", "Kgzeia----mr"},
                 {"5", "Kgzeia----mr"},
                 {"10", "Kgzeia----mr"},
                 {"114", "Kgzeia----mr"},
                 {"111", "Kgzeia----mr"},
                 // Zero-padded: not one or two.
                 {"01", "Kgzeia----mr"},
                 {"02", "Kgzeia----mr"}};
  for (const auto &p : primeri) {
    k.n = 0;
    k.rezultat = k.t->DodajOznakeGlavnegaStevnika(p.stevilo, k.polje.Vrni(), 200,
                                                  static_cast<int32_t>(std::strlen(p.stevilo)), &k.n);
    EXPECT_EQ(k.rezultat, 0) << p.stevilo;
    // All four lists have 18 rows, so the count cannot tell which one was chosen. The first
    // reading does that.
    ASSERT_EQ(k.n, 18u) << p.stevilo;
    EXPECT_EQ(k.Oznake()[0], p.prva) << p.stevilo;
    EXPECT_EQ(k.polje[0].idLeme, 0u);
    EXPECT_EQ(k.polje[0].steviloBesed, 1);
  }
  // A list stops at the room and says the array is full.
  k.n = 190;
  // From 190 only 10 of the 18 readings fit, and n stops at 200 instead of running on to 208.
  EXPECT_EQ(k.t->DodajOznakeGlavnegaStevnika("1", k.polje.Vrni(), 200, 1, &k.n), 1);
  EXPECT_EQ(k.n, 200u);
  k.n = 182;
  // Here 182 + 18 is 200, so the whole list fits and the result is still 1. The result says that
  // no room is left, not that a reading was lost.
  EXPECT_EQ(k.t->DodajOznakeGlavnegaStevnika("1", k.polje.Vrni(), 200, 1, &k.n), 1);  // exactly full
  EXPECT_EQ(k.n, 200u);
}

TEST(OznacevalnikKavlji, SharedHooksGiveOneReading) {
  struct {
    int32_t jezik;
    const char *stevilo;
    const char *msd;
  } primeri[] = {{TJT_JEZIK_EN, "2", "Kg-d-a"}, {TJT_JEZIK_EN, "12", "Kg-m-a"},
                 {TJT_JEZIK_EN, "1", "Kg-e-a"}, {TJT_JEZIK_EN, "21", "Kg-m-a"},
                 {TJT_JEZIK_FR, "2", "Kg-m-a"}, {TJT_JEZIK_FR, "1", "Kg-e-a"}};
  for (const auto &p : primeri) {
    JzTestnaZbirka z(p.jezik, p.jezik);
    // The base class is used for both languages, so the difference between the rows comes from the
    // language of the collection: "2" gets the dual reading "Kg-d-a" in English and the plural
    // "Kg-m-a" in French.
    JzOznacevalnik1 t(&z, nullptr, nullptr);
    RPolje o(2);
    uint64_t n = 0;
    EXPECT_EQ(t.DodajOznakeGlavnegaStevnika(p.stevilo, o.Vrni(), 2,
                                            static_cast<int32_t>(std::strlen(p.stevilo)), &n),
              0);
    EXPECT_EQ(Oznake(z, o.Vrni(), n), std::vector<std::string>{p.msd}) << p.jezik << " " << p.stevilo;
  }
  JzTestnaZbirka z(TJT_JEZIK_EN, TJT_JEZIK_EN);
  JzOznacevalnikEN t(&z);
  RPolje o(2);
  uint64_t n = 0;
  // The last argument is the number of tokens the reading spans, and it ends up in steviloBesed.
  // The 3 before n is the length of "3rd".
  EXPECT_EQ(t.DodajOznakeVrstilnegaStevnika("3rd", o.Vrni(), 2, 3, &n, 2), 0);
  EXPECT_EQ(o[0].steviloBesed, 2);
  // The array holds 2 and the ordinal took the first slot, so this reading fills it and the result
  // is 1. The argument before n is the index of the separator in "1.5".
  EXPECT_EQ(t.DodajOznakeStevila("1.5", o.Vrni(), 2, 1, &n), 1);
  EXPECT_EQ(Oznake(z, o.Vrni(), n), (std::vector<std::string>{"Kv---a", "Kg-m-a"}));
  // The array is already full, yet the result is 0: this hook has nothing to add here and leaves n
  // as it was.
  EXPECT_EQ(t.DodajOznakeOstalo("ABC", o.Vrni(), 2, 3, &n), 0);
  EXPECT_EQ(n, 2u);
}

TEST(OznacevalnikKavlji, SlovenianDecimalsAddTheListsOfTheirDigits) {
  RKavelj k(TJT_JEZIK_SL, static_cast<JzOznacevalnikSL *>(nullptr));
  // The base list gives 36 readings. A 1 on either side of the separator adds 18, and a 2, 3 or 4
  // adds 6. So "1,2" gives 36 + 18 + 6 = 60, "2,25" gives 42, and "5,7" keeps the base alone. The
  // sign in "-1,5" does not count, it only moves the separator to index 2.
  struct {
    const char *stevilo;
    int32_t locilo;
    size_t n;
    const char *dodatna;  // the first reading after the base list
  } primeri[] = {{"1,5", 1, 54, "Kgzeia------------D"},
                 {"0,1", 1, 54, "Kgzeia------------D"},
                 {"2,25", 1, 42, "Kgzdia------------D"},
                 {"5,3", 1, 42, "Kgmmia------------D"},
                 {"5,7", 1, 36, nullptr},
                 {"-1,5", 2, 54, "Kgzeia------------D"},
                 {"1,2", 1, 60, "Kgzeia------------D"}};
  for (const auto &p : primeri) {
    k.n = 0;
    EXPECT_EQ(k.t->DodajOznakeStevila(p.stevilo, k.polje.Vrni(), 200, p.locilo, &k.n), 0);
    ASSERT_EQ(k.n, p.n) << p.stevilo;
    auto o = k.Oznake();
    EXPECT_EQ(o[0], "Kgzeia----er");
    if (p.dodatna) {
      // The base list fills indexes 0 to 35, so index 36 shows which list was added first. For
      // "1,2" that is the list of the one.
      EXPECT_EQ(o[36], p.dodatna) << p.stevilo;
    }
  }
  k.n = 0;
  // With room for 40, the 36 base readings fit and the added list is cut after 4 of its 18.
  EXPECT_EQ(k.t->DodajOznakeStevila("1,5", k.polje.Vrni(), 40, 1, &k.n), 1);
  EXPECT_EQ(k.n, 40u);
}

TEST(OznacevalnikKavlji, OrdinalsAndExtraReadingsOfEachLanguage) {
  struct {
    int32_t jezik;
    std::function<std::unique_ptr<JzOznacevalnik1>(JzZbirka0 *)> ustvari;
    size_t vrstilnih;
    const char *prva;
    size_t ostalih;
  } primeri[] = {{TJT_JEZIK_SL, Ustvari<JzOznacevalnikSL>, 57, "Kvmeiad", 6},
                 {TJT_JEZIK_HR, Ustvari<JzOznacevalnikHR>, 45, "Kvmeiad", 0},
                 {TJT_JEZIK_DE, Ustvari<JzOznacevalnikDE>, 32, "Kvmeiab", 0},
                 {TJT_JEZIK_FR, Ustvari<JzOznacevalnikFR>, 1, "Kv---a", 0}};
  for (const auto &p : primeri) {
    JzTestnaZbirka z(p.jezik, p.jezik);
    auto t = p.ustvari(&z);
    RPolje o(100);
    uint64_t n = 0;
    // The final 3 is a token span chosen to differ from the default of one. It must reach the
    // readings, and the last one is checked for it below.
    t->DodajOznakeVrstilnegaStevnika("5.", o.Vrni(), 100, 2, &n, 3);
    ASSERT_EQ(n, p.vrstilnih) << p.jezik;
    EXPECT_EQ(oznpomoc::Msd(z, o[0]), p.prva);
    EXPECT_EQ(o[n - 1].steviloBesed, 3);
    n = 0;
    EXPECT_EQ(t->DodajOznakeOstalo("NATO", o.Vrni(), 100, 4, &n), 0);
    // Of these four variants only Slovenian has extra readings. The others must return 0 and leave
    // n at 0.
    EXPECT_EQ(n, p.ostalih);
  }
}

TEST(OznacevalnikKavlji, AlbanianOrdinalsGoBySuffixAndNumber) {
  JzTestnaZbirka z(TJT_JEZIK_SQ, TJT_JEZIK_SQ);
  JzOznacevalnikSQ t(&z);
  // The suffix picks the list, but the number must allow it: "&euml;" after t is accepted for 5
  // and refused for 1, and after r the other way round. A refusal returns -1 and adds nothing,
  // which sets it apart from the 0 of success.
  struct {
    const char *beseda;
    int32_t rezultat;
    size_t n;
    const char *prva;
  } primeri[] = {
      {"1-r&euml;", 0, 14, "Kvme-ad-p"}, {"4-t", 0, 14, "Kvme-ad-p"},      {"5-ta", 0, 5, "Kvzm-bd-p"},
      {"5-t&euml;", 0, 14, "Kvme-ad-p"}, {"5-&euml;s", 0, 3, "Kgzeban-s"}, {"1-t&euml;", -1, 0, nullptr},
      {"5-r&euml;", -1, 0, nullptr},     {"5-xyz", -1, 0, nullptr},        {"5", -1, 0, nullptr}};
  for (const auto &p : primeri) {
    RPolje o(20);
    uint64_t n = 0;
    // The length is passed as 0 and the suffix is still found, so the result does not depend on
    // that argument for these words.
    EXPECT_EQ(t.DodajOznakeVrstilnegaStevnika(p.beseda, o.Vrni(), 20, 0, &n, 1), p.rezultat) << p.beseda;
    ASSERT_EQ(n, p.n) << p.beseda;
    if (p.prva) {
      EXPECT_EQ(oznpomoc::Msd(z, o[0]), p.prva);
    }
  }
  RPolje o(5);
  uint64_t n = 0;
  EXPECT_EQ(t.DodajOznakeOstalo("#tag", o.Vrni(), 5, 4, &n), 0);
  EXPECT_EQ(Oznake(z, o.Vrni(), n), (std::vector<std::string>{"Slmeinn-e---------x", "Slmetnn-e---------x"}));
}

TEST(OznacevalnikKavlji, AcronymLength) {
  JzTestnaZbirka z;
  JzOznacevalnik1 t(&z, nullptr, nullptr);
  // The answer is a count of characters, with an entity counted as one: "&Scaron;KD" gives 3.
  // Digits and hyphens may be part of an acronym, but without a capital letter the answer is 0.
  // With -1 the whole text is examined, while 2 limits "ABcd" to its capitals.
  struct {
    const char *besedilo;
    int32_t n;
    int32_t dolzina;
  } primeri[] = {{"NATO", -1, 4}, {"A-12", -1, 4},       {"12-3", -1, 0}, {"Nato", -1, 0}, {"", -1, 0},
                 {"ABcd", 2, 2},  {"&Scaron;KD", -1, 3}, {"-", -1, 0},    {"A B", -1, 0}};
  for (const auto &p : primeri) EXPECT_EQ(t.DolzinaKratice(p.besedilo, p.n), p.dolzina) << p.besedilo;
}

// A record of tokens split at spaces, each with the readings the collection
// gives it, in token order.
struct RZapis {
  std::string besedilo;
  JzPodatkiBesedila p;

  // The argument prostor is the number of reading slots. A test can pass exactly as many as the
  // tokens need, so that a hook finds no free one.
  RZapis(JzZbirka &z, const std::string &b, int32_t prostor = 100) : besedilo(b) {
    EXPECT_EQ(p.Inicializiraj(4, 4, 16, prostor, 1000), 0);
    // The slots are set up before any reading is written, because the destructor later releases
    // all of them, used or not.
    TJTInicializirajOznake(p.oznake, static_cast<size_t>(prostor));
    size_t i = 0;
    while (i < besedilo.size()) {
      size_t j = besedilo.find(' ', i);
      if (j == std::string::npos) j = besedilo.size();
      int32_t w = p.steviloBesed;
      p.odmikBesede[w] = static_cast<int32_t>(i);
      p.dolzinaBesede[w] = static_cast<int32_t>(j - i);
      p.razredBesede[w] = 0;
      // Readings of one token lie together, starting at the count reached so far. A token the
      // collection does not know gets a count of 0 and the next token starts at the same index.
      p.prvaOznaka[w] = p.steviloVsehOznak;
      int32_t k = z.PoisciBesedo(besedilo.substr(i, j - i).c_str(), p.oznake + p.steviloVsehOznak,
                                 prostor - p.steviloVsehOznak, 0, 1);
      p.steviloOznak[w] = k;
      p.steviloVsehOznak += k;
      // This closes the token whose fields were just filled at index w, so it has to come after
      // them. The next turn takes its w from the raised count.
      EXPECT_EQ(p.DodajBesedo(), 0);
      i = j + 1;
    }
  }
  // Releases the whole capacity and not just steviloVsehOznak slots, since a hook leaves its
  // readings beyond that count and they may own senses.
  ~RZapis() { TJTSprostiOznake(p.oznake, static_cast<size_t>(p.kapacitetaOznak)); }
  // The k readings the hook left after the record's own.
  const TOznakaBesede *Dodane() const { return p.oznake + p.steviloVsehOznak; }
};

TEST(OznacevalnikVecBesed, NiWrittenApartReadsAsTheJoinedVerb) {
  JzTestnaZbirka z;
  JzOznacevalnikSL t(&z);
  // The three entries for "niso" differ in one respect each. Only this one is a verb reading not
  // yet marked non-standard, so it alone survives and its lemma id is expected below.
  uint32_t biti = z.DodajBesedo("niso", "biti", "Gp-stm-n", 0, oznpomoc::MnogoPomenov());
  z.DodajBesedo("niso", "biti", "Gp-stm-n----------n");                // already non-standard: dropped
  z.DodajBesedo("niso", "nis", "Somem", 0, oznpomoc::MnogoPomenov());  // not a verb: dropped
  z.DodajBesedo("nisva", "biti", "Gp-sdm-n");
  for (const char *b : {"Ni so", "ni SO", "ni So"}) {
    RZapis r(z, b);
    int32_t pred = r.p.steviloVsehOznak;
    ASSERT_EQ(t.ObdelajZanikaniGlagol(0, &r.p, r.besedilo.c_str()), 1) << b;
    // The hook writes behind the record's own readings and returns how many it left, but does not
    // raise the count. Taking them over is up to the caller.
    EXPECT_EQ(r.p.steviloVsehOznak, pred);
    const TOznakaBesede &o = r.Dodane()[0];
    // The mark of a non-standard form is an n in the last, nineteenth place: "Gp-stm-n" has 8
    // characters, then come 10 dashes and the n.
    EXPECT_EQ(z.VrniMsd(o.idOznake), std::string("Gp-stm-n----------n"));
    EXPECT_EQ(o.steviloBesed, 2);
    EXPECT_EQ(o.idLeme, biti);
    EXPECT_NE(o.dodatniPomeni, nullptr);  // its senses came with it
    // The dropped noun reading had senses as well. None of them may stay behind in the slot after
    // the result.
    EXPECT_EQ(r.Dodane()[1].dodatniPomeni, nullptr);
  }
  RZapis sva(z, "ni sva");
  ASSERT_EQ(t.ObdelajZanikaniGlagol(0, &sva.p, sva.besedilo.c_str()), 1);
  EXPECT_EQ(z.VrniMsd(sva.Dodane()[0].idOznake), std::string("Gp-sdm-n----------n"));
  // In turn: a first word other than "ni", a joined form the collection lacks, no second token,
  // and a first word that only begins with "ni".
  for (const char *b : {"ne so", "ni soo", "ni", "nii so"}) {
    RZapis r(z, b);
    EXPECT_EQ(t.ObdelajZanikaniGlagol(0, &r.p, r.besedilo.c_str()), 0) << b;
  }
  // Only Slovenian joins them.
  JzTestnaZbirka hr(TJT_JEZIK_HR, TJT_JEZIK_HR);
  hr.DodajBesedo("niso", "biti", "Gp-stm-n");
  JzOznacevalnikHR h(&hr);
  RZapis r(hr, "ni so");
  EXPECT_EQ(h.ObdelajZanikaniGlagol(0, &r.p, r.besedilo.c_str()), 0);
}

TEST(OznacevalnikVecBesed, DateInThreeTokensGetsOneReading) {
  JzTestnaZbirka z;
  JzOznacevalnikSL t(&z);
  // The last argument is the accent id. Each entry has its own number so that the checks below can
  // tell which reading a value was taken from.
  uint32_t dan = z.DodajBesedo("12.", "12", "Kgzeia", 7);
  uint32_t dvanajsti = z.DodajBesedo("12.", "dvanajsti", "Kvmeta---d", 8);
  z.DodajBesedo("3.", "3", "Kgzeia", 9);
  uint32_t leto = z.DodajBesedo("2004", "2004", "Kgmmia", 10);
  RZapis r(z, "12. 3. 2004 je");
  ASSERT_EQ(t.ObdelajZanikaniGlagol(0, &r.p, r.besedilo.c_str()), 1);
  const TOznakaBesede &o = r.Dodane()[0];
  EXPECT_EQ(oznpomoc::Msd(z, o), "Od");
  EXPECT_EQ(o.steviloBesed, 3);
  EXPECT_EQ(o.idLeme, 0u);
  EXPECT_EQ(o.pomeni[0], 0u);
  // Accents of each token's first reading; ids of the readings that fit.
  EXPECT_EQ(o.idNaglasov[0], 7u);
  // The accent and the lemma of one part can come from different readings. "12." has the cardinal
  // first, with accent 7, and the ordinal second, so the accent is 7 while the lemma is that of
  // the ordinal.
  EXPECT_EQ(o.idLemDelov[0], dvanajsti);
  EXPECT_EQ(o.idNaglasov[1], 9u);
  EXPECT_EQ(o.idLemDelov[1], r.p.oznake[r.p.prvaOznaka[1]].idLeme);  // none fits: the first
  EXPECT_EQ(o.idLemDelov[2], leto);
  EXPECT_EQ(o.idOznakDelov[2], z.VrniIdOznake("Kgmmia"));
  (void)dan;

  // Each text breaks one condition: a month written as a word, a year of two digits, a day of
  // three digits, a day without its point.
  for (const char *b : {"12. maj 2004", "12. 3. 04", "123. 3. 2004", "12 3. 2004"}) {
    RZapis x(z, b);
    EXPECT_EQ(t.ObdelajZanikaniGlagol(0, &x.p, x.besedilo.c_str()), 0) << b;
  }
  // The last token of the date stands at the end: no room for it after it.
  RZapis kratko(z, "3. 2004");
  EXPECT_EQ(t.ObdelajZanikaniGlagol(0, &kratko.p, kratko.besedilo.c_str()), 0);
  // A full reading array takes nothing.
  RZapis poln(z, "12. 3. 2004", 4);
  // "12." brings two readings and the other tokens one each, so the 4 slots are just used up and
  // the hook has none left to write to.
  EXPECT_EQ(poln.p.steviloVsehOznak, 4);
  EXPECT_EQ(t.ObdelajZanikaniGlagol(0, &poln.p, poln.besedilo.c_str()), 0);
  // English has no such dates.
  JzTestnaZbirka en(TJT_JEZIK_EN, TJT_JEZIK_EN);
  JzOznacevalnikEN e(&en);
  RZapis x(en, "12. 3. 2004");
  EXPECT_EQ(e.ObdelajZanikaniGlagol(0, &x.p, x.besedilo.c_str()), 0);
}

TEST(OznacevalnikVecBesed, MultiWordUnitsComeFirst) {
  JzTestnaZbirka z;
  JzOznacevalnikSL t(&z);
  uint32_t a = z.DodajBesedo("12.", "12", "Kgzeia");
  uint32_t b = z.DodajBesedo("3.", "3", "Kgzeia");
  z.DodajBesedo("2004", "2004", "Kgmmia");
  uint32_t enota = z.DodajGeslo("enota");
  // The unit is given by the lemma ids of its parts, so it matches the tokens "12." and "3."
  // through their readings. The same tokens also begin a valid date, which makes the two compete.
  z.DodajVecbesednoZvezo({a, b}, enota, "Somei");
  RZapis r(z, "12. 3. 2004");
  ASSERT_EQ(t.ObdelajZanikaniGlagol(0, &r.p, r.besedilo.c_str()), 1);
  EXPECT_EQ(r.Dodane()[0].idLeme, enota);  // the unit, and no date after it
  EXPECT_EQ(r.Dodane()[0].steviloBesed, 2);
}

}  // namespace
