// The parser core object: its work areas, its lexical rules and when it is not ready.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lang/common/delavci.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/ocenjevalnikanalize.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// A collection that knows the lemmas the rules name.
struct ZbirkaPravil : JzTestnaZbirka {
  // One language code goes to both language arguments of the base. The ids of the two lemmas are
  // kept so that tests can compare them with the ids a core stores for its rules.
  explicit ZbirkaPravil(int32_t jezik = TJT_JEZIK_SL) : JzTestnaZbirka(jezik, jezik) {
    dobro = DodajBesedo("dobro", "dobro", "Sozei");
    mladi = DodajBesedo("mladi", "mladi", "Somei");
  }
  uint32_t dobro, mladi;  // "-wdobro+S*" is weight w, key "dobro+S*"
};

// Appends the null that ends a rule list. The returned vector owns the pointer array, so it has to
// stay alive while a core reads it through data().
std::vector<const char *> Seznam(std::initializer_list<const char *> pravila) {
  std::vector<const char *> s(pravila);
  s.push_back(nullptr);
  return s;
}

struct Jedro : JzAnaliza1 {
  Jedro(JzZbirka *z, const char *const *pravila, JzDodeljevalnikPodrocij *d = nullptr)
      : JzAnaliza1(z, pravila, nullptr, nullptr, nullptr, nullptr, nullptr, d) {}
};

// The order of the checks follows the areas: pointers first, then capacities, then what a fresh
// core already counts as used.
TEST(ParserCore, ConstructionTakesEveryAreaAtItsCapacity) {
  ZbirkaPravil zbirka(TJT_JEZIK_EN);
  const char *besede[] = {"PH", nullptr};
  // Of the five word-table arguments only the first and the last are set, so they must turn up in
  // tabeleBesed[0] and tabeleBesed[4].
  JzAnaliza1 j(&zbirka, nullptr, besede, nullptr, nullptr, nullptr, besede);
  ASSERT_EQ(j.VrniStanje(), 0);
  EXPECT_EQ(j.jezik, TJT_JEZIK_EN);
  EXPECT_EQ(j.tabeleBesed[0], besede);
  EXPECT_EQ(j.tabeleBesed[4], besede);
  EXPECT_TRUE(j.segmenti && j.delovnaPoved && j.enote && j.okvirji && j.seznamA && j.seznamB);
  EXPECT_EQ(j.kapacitetaKandidatov, 20000);
  EXPECT_EQ(j.kapacitetaSeznamovKandidatov, 3000000);
  EXPECT_EQ(j.kapacitetaBesedilaKandidatov, 20000000);
  EXPECT_EQ(j.kapacitetaSestavnikov, 10000);
  EXPECT_EQ(j.kapacitetaBesedilaSestavnikov, 1000000);
  EXPECT_EQ(j.kapacitetaSeznamov, 50000);
  EXPECT_EQ(j.kapacitetaPomenov, 5000);
  // The used lengths of a fresh core are not all zero. The text area starts at 1001 and the list
  // area at 1, and position 0 of each holds a zero, so offset 0 reads as an empty entry.
  EXPECT_EQ(j.dolzinaBesedilaSestavnikov, 1001);
  EXPECT_EQ(j.besediloSestavnikov[0], 0);
  EXPECT_EQ(j.dolzinaSeznamov, 1);
  EXPECT_EQ(j.seznamEnot[0], 0);
  EXPECT_EQ(j.seznamSkupin[0], 0);
  EXPECT_EQ(j.dolzinaPomenov, 0);
  EXPECT_EQ(j.steviloSestavnikov, 1);
  EXPECT_EQ(j.prviKandidat.VrniStevilo(), 2000u);
  EXPECT_EQ(j.ocenjevalnik, nullptr);
  EXPECT_EQ(j.crkaJezika, 's');
  EXPECT_EQ(j.vzorecJezika.VrniDolzino(), 0u);
  EXPECT_EQ(j.moznost, 0);
  EXPECT_EQ(j.parametri, &zbirka.parametri);
  EXPECT_EQ(j.oznakeStevnikov[0], zbirka.VrniIdOznake("K----a"));
  EXPECT_EQ(j.oznakeStevnikov[4], zbirka.VrniIdOznake("Kvzetr"));
  EXPECT_NE(j.oznakeStevnikov[0], j.oznakeStevnikov[4]);
  // An empty context has a text length of 1, not 0; Ponastavi restores the same value.
  for (const JzKontekst *k : {&j.kontekst, &j.kontekstNavedka}) {
    EXPECT_EQ(k->kapaciteta, 500);
    EXPECT_EQ(k->kapacitetaBesedila, 50000);
    EXPECT_EQ(k->dolzinaBesedila, 1);
    EXPECT_EQ(k->zbirka, &zbirka);
  }
}

// The values index the array leme in the rule test, so the order here and there must agree.
// kNobena picks id 0, which stands for no lemma.
enum Lema { kNobena, kDobro, kMladi };

struct PrimerPravila {
  const char *pravilo;
  Lema lema;
  // The sign comes from the rule's '+' or '-' and the size from the letter after it: 'a' gives 1
  // and 'w' gives 800000000. The largest, 2000000000 for 'z', still fits int32_t, whose limit is
  // 2147483647.
  int32_t utez;
  // One bit for each prefix letter. "!e!d" gives 0x03 and "!e!m" gives 0x05, so e is 0x01, d is
  // 0x02 and m is 0x04; o, z, s and i share the other four bits of 0x7C.
  uint8_t zastavice;
};

TEST(ParserCore, RulesParseTheirPrefixesSignsAndWeightLetters) {
  ZbirkaPravil zbirka;
  const PrimerPravila primeri[] = {
      {"-wdobro+S*", kDobro, -800000000, 0},
      {"!e!d-omladi+S*", kMladi, -8000000, 0x03},
      {"+adobro+S*", kDobro, 1, 0},
      {"-zdobro+S*", kDobro, -2000000000, 0},
      {"+ydobro+S*", kDobro, 1000000000, 0},
      {"!m!o!z!s!i+vdobro+S*", kDobro, 790000000, 0x7C},
      {"-wneznano+S*", kNobena, -800000000, 0},  // a key the collection lacks
      {"!q-wx+S*", kNobena, 0, 0},               // no such prefix letter
      {"!e!m", kNobena, 0, 0x05},                // prefixes only
      {"*wdobro+S*", kNobena, 0, 0},             // no sign
      {"+Wdobro+S*", kNobena, 0, 0},             // weight letters are lower-case
      {"", kNobena, 0, 0},
  };
  std::vector<const char *> pravila;
  for (const auto &p : primeri) pravila.push_back(p.pravilo);
  pravila.push_back(nullptr);
  Jedro j(&zbirka, pravila.data());
  // Rules that fail to parse are counted too and keep their slot, with lemma 0 and weight 0. That
  // is why index i means the same rule in primeri and in the core's arrays.
  ASSERT_EQ(j.steviloPravil, static_cast<int32_t>(std::size(primeri)));
  for (size_t i = 0; i < std::size(primeri); ++i) {
    SCOPED_TRACE(primeri[i].pravilo);
    const uint32_t leme[] = {0, zbirka.dobro, zbirka.mladi};
    EXPECT_EQ(j.pravilaLeme[i], leme[primeri[i].lema]);
    EXPECT_EQ(j.pravilaUtezi[i], primeri[i].utez);
    // The flags are compared only where the row expects a weight or a flag. For a rejected rule
    // such as "!q-wx+S*" the stored flags are left unchecked, while "!e!m" is checked although its
    // weight is 0.
    if (primeri[i].utez || primeri[i].zastavice) {
      EXPECT_EQ(j.pravilaZastavice[i], primeri[i].zastavice);
    }
  }
}

TEST(ParserCore, RuleListKeepsTheFirst1500) {
  ZbirkaPravil zbirka;
  // The list is one rule longer than the core keeps. Weight 1 at index 1499 shows that the last
  // kept slot holds its own rule and was not overwritten by rule 1500, whose weight would be
  // 2000000000.
  std::vector<const char *> pravila(1501, "-wdobro+S*");
  pravila[1499] = "+adobro+S*";
  pravila[1500] = "+zdobro+S*";
  pravila.push_back(nullptr);
  Jedro j(&zbirka, pravila.data());
  EXPECT_EQ(j.steviloPravil, 1500);
  EXPECT_EQ(j.pravilaUtezi[1499], 1);
  // A null list means no rules and is no error: the status stays 0.
  Jedro brez(&zbirka, nullptr);
  EXPECT_EQ(brez.steviloPravil, 0);
  EXPECT_EQ(brez.VrniStanje(), 0);
}

// Hands out the library heap but fails one chosen request.
struct NeuspesnaKopica : JzDodeljevalnikPodrocij {
  // n is the request to fail, counted from 0. With -1 no request matches, so the object only
  // counts them.
  explicit NeuspesnaKopica(int n) : neuspeh(n) {}
  void *Dodeli(size_t bajtov) override {
    // The counter moves on before the comparison is decided, so a failed request is counted like
    // the others and exactly one request fails.
    return klicev++ == neuspeh ? nullptr : JzDodeljevalnikPodrocij::Dodeli(bajtov);
  }
  int neuspeh;
  int klicev = 0;
};

// A first run without failures counts the requests that construction makes; then one core is built
// for each of them, with just that request failing. A new area in the core is therefore covered
// without a change here.
TEST(ParserCore, AnyFailedAreaLeavesStatusMinusOneAndTheRestIsFreed) {
  ZbirkaPravil zbirka;
  auto pravila = Seznam({"-wdobro+S*"});
  NeuspesnaKopica vse(-1);
  { Jedro j(&zbirka, pravila.data(), &vse); }
  // Without this check a core that ignored the allocator would leave the loop below with nothing
  // to test.
  ASSERT_GT(vse.klicev, 1);
  for (int n = 0; n < vse.klicev; ++n) {
    SCOPED_TRACE(n);
    // Declared before the core, so that the allocator outlives it and is still there when the core
    // is destroyed.
    NeuspesnaKopica kopica(n);
    Jedro j(&zbirka, pravila.data(), &kopica);
    EXPECT_EQ(j.VrniStanje(), -1);
    // The rules are still read and the object can be destroyed.
    EXPECT_EQ(j.steviloPravil, 1);
    EXPECT_EQ(j.Analiziraj("", nullptr, nullptr, -1, 0, 0), -1);
  }
}

TEST(ParserCore, WithoutACollectionTheCoreIsNotReady) {
  auto pravila = Seznam({"-wdobro+S*"});
  Jedro j(nullptr, pravila.data());
  EXPECT_EQ(j.VrniStanje(), -1);
  // With no collection to look the key up in, the rule gets lemma 0, the same as a key the
  // collection lacks.
  EXPECT_EQ(j.pravilaLeme[0], 0u);
  EXPECT_EQ(j.Analiziraj("", nullptr, nullptr, -1, 0, 0), -1);
}

TEST(ParserCore, PonastaviEmptiesBothContextsAndKeepsTheirAreas) {
  ZbirkaPravil zbirka;
  Jedro j(&zbirka, nullptr);
  j.kontekst.stevilo = 3;
  j.kontekst.dolzinaBesedila = 40;
  j.kontekstNavedka.stevilo = 1;
  char *zaloga = j.kontekst.zalogaBesedil;
  // The second round calls Ponastavi on contexts that are already empty, which must change
  // nothing.
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(j.Ponastavi(), 0);
    for (const JzKontekst *c : {&j.kontekst, &j.kontekstNavedka}) {
      EXPECT_EQ(c->stevilo, 0);
      EXPECT_EQ(c->dolzinaBesedila, 1);
      EXPECT_EQ(c->kapaciteta, 500);
    }
  }
  EXPECT_EQ(j.kontekst.zalogaBesedil, zaloga);
}

TEST(ParserCore, HooksAndStepsAreNeutral) {
  ZbirkaPravil zbirka;
  Jedro j(&zbirka, nullptr);
  // Jedro overrides none of the hooks, so these calls reach the core's own versions.
  JzAnaliza1 &a = j;
  EXPECT_EQ(a.IzlociOznakeSegmenta(), 0);
  EXPECT_EQ(a.ObdelajBesedo(0), 0);
  EXPECT_EQ(a.PreveriTrojico(0), 0);
  EXPECT_EQ(a.DolociVezljivost(0), 0);
  EXPECT_EQ(a.RazresiHomografe(nullptr, 0), 0);
  for (int32_t p : {0, 2, 3, 7, 12, 13}) EXPECT_EQ(a.VrniLastnostJezika(p), 0);
  EXPECT_EQ(a.VrniUtezLeme(zbirka.dobro, 0), 0);

  T_STANJE_ANALIZE stavek{};
  stavek.oblika = 'A';
  stavek.vrstaClena = 25;
  stavek.crkaStavka = 'g';
  EXPECT_EQ(a.DolociOkvirjeStavka(&stavek), 0);
  EXPECT_EQ(a.UporabiOkvirStavka(&stavek, "(-STAg----------------:", 1), 0);
  EXPECT_EQ(a.DodajEnotoStavku(0, &stavek, 1), 0);
  EXPECT_EQ(a.DodajZvezoStavku(1, &stavek, 0, 0, 0), 0);
  // Only part of the clause state is cleared: oblika and vrstaClena go to zero, but crkaStavka
  // keeps its 'g'.
  EXPECT_EQ(a.PocistiStanjeStavka(&stavek), 0);
  EXPECT_EQ(stavek.oblika, 0);
  EXPECT_EQ(stavek.vrstaClena, 0);
  EXPECT_EQ(stavek.crkaStavka, 'g');

  T_STANJE_ANALIZE_S zveza{};
  EXPECT_EQ(a.ZakljuciZvezo(0, &zveza), 0);
  EXPECT_EQ(a.DodajBesedoZvezi(1, &zveza, 0, 0, 0, 0), 0);

  j.steviloEnot = 0;
  EXPECT_EQ(a.UrediEnote(0), 0);
  EXPECT_EQ(j.steviloEnot, 0);
  j.steviloSegmentov = 2;
  j.segmenti[1].samoOsebnih = 4;
  j.zadnjiOsebni = 5;
  j.imaOpr = 1;
  // The values set above are leftovers of an earlier count. The call gets 0, yet the count in
  // segment 1 is cleared as well.
  EXPECT_EQ(a.PrestejGlagolskeEnote(0), 0);
  EXPECT_EQ(j.segmenti[1].samoOsebnih, 0);
  EXPECT_EQ(j.zadnjiOsebni, 0);
  EXPECT_EQ(j.imaOpr, 0);

  char besedilo[8] = "(-X";
  uint64_t dolzina = 3;
  int64_t ocena = 7;
  // No unit yet: the leaf writer refuses and changes nothing.
  EXPECT_EQ(a.ZapisiLeksem(0, besedilo, &ocena, &dolzina, sizeof(besedilo), 1, -1, -1, 0, -1, nullptr), -1);
  EXPECT_EQ(dolzina, 3u);
  EXPECT_EQ(ocena, 7);
}

// A scorer whose life the test watches.
struct Ocenjevalnik : JzAnalizaOcenjevalnik {
  // The counter is held by reference and written in the destructor, so it must outlive the scorer.
  explicit Ocenjevalnik(int &unicenih) : unicenih_(unicenih) {}
  ~Ocenjevalnik() override { ++unicenih_; }
  int64_t OceniZvezo(char *, const uint8_t **, int32_t *, uint16_t *, int32_t) override { return 0; }
  int32_t OceniStavek(const char *, int64_t *, T_STANJE_ANALIZE *, int32_t, int32_t, int32_t,
                      int32_t) override {
    return 0;
  }
  int64_t OceniSestavoStavka(const char *, int32_t, int32_t) override { return 0; }
  int32_t RazsiriSklice(char *, const char *) override { return 0; }
  int &unicenih_;
};

struct JedroZOcenjevalnikom : Jedro {
  using Jedro::Jedro;
  // The core takes ownership of the returned object: the test deletes nothing, and the destructor
  // count still reaches the creation count.
  JzAnalizaOcenjevalnik *UstvariOcenjevalnik() override {
    ++ustvarjenih;
    return new Ocenjevalnik(unicenih);
  }
  // These members die before the JzAnaliza1 base does. A scorer that the base destroyed only then
  // would write to a counter that is already gone.
  int ustvarjenih = 0, unicenih = 0;
};

TEST(ParserCore, EachAnalyseCallHasAScorerOfItsOwnOnlyWhileItRuns) {
  ZbirkaPravil zbirka;
  JzPodatkiBesedila vhod, izhod;
  {
    Jedro j(&zbirka, nullptr);
    EXPECT_EQ(j.Analiziraj("", &vhod, &izhod, -1, 3, 0x22), 0);
    EXPECT_EQ(j.moznost, 0x22);
    EXPECT_EQ(j.ocenjevalnik, nullptr);
  }
  JedroZOcenjevalnikom j(&zbirka, nullptr);
  EXPECT_EQ(j.Analiziraj("a", &vhod, &izhod, -1, 0, 0), 0);
  EXPECT_EQ(j.Analiziraj("b", &vhod, &izhod, -1, 0, 0), 0);
  EXPECT_EQ(j.ustvarjenih, 2);
  EXPECT_EQ(j.unicenih, 2);
  EXPECT_EQ(j.ocenjevalnik, nullptr);
  EXPECT_STREQ(j.besediloKosa, "b");
  EXPECT_EQ(j.vhod, &vhod);
  EXPECT_EQ(j.izhod, &izhod);

  // The core's own scorer, alive only while a call runs: one that scored
  // nothing is handed to the next call, one that scored is not.
  struct JedroSStevcem : Jedro {
    JedroSStevcem(JzZbirka *z, bool oceni) : Jedro(z, nullptr), oceni(oceni) {}
    JzAnalizaOcenjevalnik *UstvariOcenjevalnik() override {
      JzAnalizaOcenjevalnik *o = JzAnaliza1::UstvariOcenjevalnik();
      // The cast fails for null and for other scorer classes, so only scorers of the core's own
      // class are counted.
      pravih += dynamic_cast<JzOcenjevalnikAnalize *>(o) != nullptr;
      char cilj[4];
      // Expanding an empty text is enough for the scorer to count as used, so it is not handed on
      // and the second call needs another one.
      if (o && oceni) o->RazsiriSklice(cilj, "");
      return o;
    }
    bool oceni;
    int pravih = 0;
  };
  for (const bool oceni : {false, true}) {
    JedroSStevcem s(&zbirka, oceni);
    EXPECT_EQ(s.Analiziraj("a", &vhod, &izhod, -1, 0, 0), 0);
    EXPECT_EQ(s.Analiziraj("b", &vhod, &izhod, -1, 0, 0), 0);
    EXPECT_EQ(s.pravih, oceni ? 2 : 1);
    EXPECT_EQ(s.ocenjevalnik, nullptr);
  }

  // A stop asked before the work makes no scorer.
  zbirka.NastaviPrekinitev(0);
  EXPECT_EQ(j.Analiziraj("c", &vhod, &izhod, -1, 0, 5), USTAVITEV_RAZCLENJEVALNIKA);
  // The option is stored even though the call stops early. The creation count stays at the 2 from
  // calls "a" and "b".
  EXPECT_EQ(j.moznost, 5);
  EXPECT_EQ(j.ustvarjenih, 2);
}

TEST(ParserCore, BatchCallsGoThroughTheCollectionsProgressSlot) {
  ZbirkaPravil zbirka;
  Jedro j(&zbirka, nullptr);
  JzPodatkiBesedila a, b;
  const char *besedila[] = {"x", "y"};
  JzPodatkiBesedila *vhodi[] = {&a, &b};
  JzPodatkiBesedila *izhodi[] = {&b, &a};
  // Input and output records are crossed between the two items. The text left in the core is the
  // second one, so the items ran in order, and the null callback leaves the progress slot empty.
  EXPECT_EQ(j.ObdelajSkupino(2, besedila, vhodi, izhodi, nullptr, 0, 0), 0);
  EXPECT_STREQ(j.besediloKosa, "y");
  EXPECT_EQ(zbirka.parametri.napredek, nullptr);
}

}  // namespace
