// The Slovenian parser object, alone and on several threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/niti/sinhro.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/parser/sl/tabele.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

constexpr int kPravil = 1098;
constexpr int kOseb = 4;

// A collection that knows the key words and the persons (all but the words
// left out) and records every key it is asked for. Its lookups are
// serialised, so threads may build parsers over it at once.
class ZbirkaKljucev : public JzTestnaZbirka {
 public:
  // `zamik` entries made first give ids that differ from another
  // collection's.
  explicit ZbirkaKljucev(int zamik = 0, const std::vector<std::string> &brez = {}) {
    for (int i = 0; i < zamik; ++i) DodajGeslo("polnilo" + std::to_string(i));
    struct Beseda {
      const char *lema, *msd;
    } besede[] = {{"oda", "Sozei"},  {"pravi", "Ppnmein"}, {"dati", "Ggdn"},   {"kota", "Sozei"},
                  {"let", "Somei"},  {"letati", "Ggnn"},   {"leteti", "Ggnn"}, {"imeti", "Ggnn"},
                  {"jaz", "Zop-ei"}, {"ti", "Zod-ei"},     {"on", "Zotmei"},   {"biti", "Gp-n"}};
    for (const Beseda &b : besede) {
      bool izpusti = false;
      for (const std::string &x : brez) izpusti |= x == b.lema;
      id.push_back(izpusti ? 0 : DodajBesedo(b.lema, b.lema, b.msd));
    }
  }
  int32_t PoisciGeslo(const char *kljuc, uint32_t *idLeme, uint32_t *idOznake) override {
    const std::string k = kljuc ? kljuc : "";
    thread_local int32_t klicev = 0;  // this thread's lookups: the rules' come first
    if (++klicev > kPravil && zamuda.count() && JeKljucna(k, KljuciLemSL, STEVILO_KLJUCNIH_LEM))
      std::this_thread::sleep_for(zamuda);
    RCakalnik c(&zaklepIskanja_);
    kljuci.push_back(k);
    if (samoKljucne && !JeKljucna(k, KljuciLemSL, STEVILO_KLJUCNIH_LEM) &&
        !JeKljucna(k, KljuciOsebSL, kOseb)) {
      *idLeme = 0;
      *idOznake = 0xFFFFFFFFu;
      return -1;
    }
    return JzTestnaZbirka::PoisciGeslo(kljuc, idLeme, idOznake);
  }
  std::vector<uint32_t> KljucneLeme() const { return {id.begin(), id.begin() + STEVILO_KLJUCNIH_LEM}; }
  std::vector<uint32_t> Osebe() const { return {id.begin() + STEVILO_KLJUCNIH_LEM, id.end()}; }

  std::vector<uint32_t> id;         // lemma ids: the key lemmas in order, then the persons
  std::vector<std::string> kljuci;  // every key asked for, in order
  // Other keys are only counted, not looked up: a lookup is slow under the
  // thread sanitizer, and the rules' lemmas are not what the thread tests
  // look at.
  bool samoKljucne = false;
  // How long a thread's lookup of a key lemma waits (outside the lock),
  // so that threads building parsers at once meet while the first resolves.
  std::chrono::milliseconds zamuda{0};

 private:
  static bool JeKljucna(const std::string &k, const char *const *kljuci, int n) {
    return std::find(kljuci, kljuci + n, k) != kljuci + n;
  }
  RNevarenOdsek zaklepIskanja_;
};

std::vector<uint32_t> KljucneLeme(const JzAnaliza1 &p) {
  return {p.kljucneLeme, p.kljucneLeme + STEVILO_KLJUCNIH_LEM};
}
std::vector<uint32_t> Osebe(const JzAnaliza1 &p) { return {p.lemeOseb, p.lemeOseb + kOseb}; }

std::vector<std::string> Zadnji(const std::vector<std::string> &s, size_t n) {
  return {s.end() - static_cast<std::ptrdiff_t>(std::min(n, s.size())), s.end()};
}
std::vector<std::string> Kljuci(const char *const *k, int n) { return {k, k + n}; }

int IndeksPravila(const char *pravilo) {
  for (int i = 0; PravilaSL[i]; ++i)
    if (std::strcmp(PravilaSL[i], pravilo) == 0) return i;
  return -1;
}

TEST(SlovenianParser, ConstructionHandsTheTablesToTheCore) {
  ZbirkaKljucev zbirka;
  uint32_t dobro = zbirka.DodajBesedo("dobro", "dobro", "Sosei");
  uint32_t mladi = zbirka.DodajBesedo("mladi", "mladi", "Sommi");
  JzAnalizaSL p(&zbirka);
  ASSERT_EQ(p.VrniStanje(), 0);
  EXPECT_EQ(p.jezik, TJT_JEZIK_SL);
  EXPECT_EQ(p.crkaJezika, 's');
  const char *const *tabele[5] = {IzjemeVelikihSL, IzjemeMalihSL, IzjemePrvegaImenaSL, IzjemeDrugegaImenaSL,
                                  IzjemeZvezSL};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p.tabeleBesed[i], tabele[i]) << i;

  // Every rule parses: a malformed one would have weight 0.
  ASSERT_EQ(p.steviloPravil, kPravil);
  for (int i = 0; i < kPravil; ++i) EXPECT_NE(p.pravilaUtezi[i], 0) << PravilaSL[i];
  struct Primer {
    const char *pravilo;
    uint32_t lema;
    int32_t utez;
    uint8_t zastavice;
  } primeri[] = {
      {"-wdobro+S*", dobro, -800000000, 0},
      {"!m-gmladi+S*", mladi, -150000, PRAVILO_MNOZINA},
      {"!e!d-omladi+S*", mladi, -8000000, PRAVILO_EDNINA | PRAVILO_DVOJINA},
      {"+jSIT+S*", 0, 400000, 0},  // a key the collection does not know
  };
  for (const Primer &c : primeri) {
    int i = IndeksPravila(c.pravilo);
    ASSERT_GE(i, 0) << c.pravilo;
    EXPECT_EQ(p.pravilaLeme[i], c.lema) << c.pravilo;
    EXPECT_EQ(p.pravilaUtezi[i], c.utez) << c.pravilo;
    EXPECT_EQ(p.pravilaZastavice[i], c.zastavice) << c.pravilo;
  }
}

TEST(SlovenianParser, KeyLemmasAreLookedUpOncePerCollection) {
  ZbirkaKljucev a;
  JzAnalizaSL prvi(&a);
  ASSERT_EQ(prvi.VrniStanje(), 0);
  // The rules, then the key lemmas in table order, then the persons.
  ASSERT_EQ(a.kljuci.size(), size_t{kPravil + STEVILO_KLJUCNIH_LEM + kOseb});
  std::vector<std::string> pricakovani = Kljuci(KljuciLemSL, STEVILO_KLJUCNIH_LEM);
  for (const std::string &o : Kljuci(KljuciOsebSL, kOseb)) pricakovani.push_back(o);
  EXPECT_EQ(Zadnji(a.kljuci, pricakovani.size()), pricakovani);
  EXPECT_EQ(KljucneLeme(prvi), a.KljucneLeme());
  EXPECT_EQ(Osebe(prvi), a.Osebe());

  // A second parser on the same collection asks only for the persons again.
  a.kljuci.clear();
  JzAnalizaSL drugi(&a);
  ASSERT_EQ(a.kljuci.size(), size_t{kPravil + kOseb});
  EXPECT_EQ(Zadnji(a.kljuci, kOseb), Kljuci(KljuciOsebSL, kOseb));
  EXPECT_EQ(KljucneLeme(drugi), a.KljucneLeme());
  EXPECT_EQ(Osebe(drugi), a.Osebe());

  // Another collection, with other ids and without "kota" and "on", is
  // resolved for itself; the parsers of the first keep theirs.
  ZbirkaKljucev b(5, {"kota", "on"});
  ASSERT_NE(b.KljucneLeme(), a.KljucneLeme());
  JzAnalizaSL tretji(&b);
  EXPECT_EQ(b.kljuci.size(), size_t{kPravil + STEVILO_KLJUCNIH_LEM + kOseb});
  EXPECT_EQ(KljucneLeme(tretji), b.KljucneLeme());
  EXPECT_EQ(tretji.kljucneLeme[KLJUC_KOTA], 0u);
  EXPECT_EQ(tretji.lemeOseb[OSEBA_ON], 0u);
  EXPECT_NE(tretji.lemeOseb[OSEBA_JAZ], 0u);
  EXPECT_EQ(KljucneLeme(prvi), a.KljucneLeme());
  EXPECT_EQ(KljucneLeme(drugi), a.KljucneLeme());

  a.kljuci.clear();
  JzAnalizaSL cetrti(&a);
  EXPECT_EQ(a.kljuci.size(), size_t{kPravil + kOseb});
  EXPECT_EQ(KljucneLeme(cetrti), a.KljucneLeme());
}

// A collection made anew in the place of an old one is another collection.
TEST(SlovenianParser, ACollectionInTheSameMemoryIsResolvedAgain) {
  std::optional<ZbirkaKljucev> z;
  z.emplace();
  const void *mesto = &*z;
  { JzAnalizaSL p(&*z); }
  z.reset();
  z.emplace(3, std::vector<std::string>{"imeti"});
  ASSERT_EQ(static_cast<const void *>(&*z), mesto);
  JzAnalizaSL p(&*z);
  EXPECT_EQ(z->kljuci.size(), size_t{kPravil + STEVILO_KLJUCNIH_LEM + kOseb});
  EXPECT_EQ(KljucneLeme(p), z->KljucneLeme());
  EXPECT_EQ(p.kljucneLeme[KLJUC_IMETI], 0u);
}

TEST(SlovenianParser, AnUnknownCollectionGivesLemmaZeroEverywhere) {
  JzTestnaZbirka prazna;
  JzAnalizaSL p(&prazna);
  EXPECT_EQ(p.VrniStanje(), 0);
  EXPECT_EQ(KljucneLeme(p), std::vector<uint32_t>(STEVILO_KLJUCNIH_LEM, 0));
  EXPECT_EQ(Osebe(p), std::vector<uint32_t>(kOseb, 0));
}

struct BrezPodrocij : JzDodeljevalnikPodrocij {
  void *Dodeli(size_t) override { return nullptr; }
};

TEST(SlovenianParser, FailuresShowInTheStatus) {
  ZbirkaKljucev z;
  BrezPodrocij brez;
  JzAnalizaSL p(&z, &brez);
  EXPECT_EQ(p.VrniStanje(), -1);
  EXPECT_EQ(KljucneLeme(p), z.KljucneLeme());

  JzAnalizaSL brezZbirke(nullptr);
  EXPECT_EQ(brezZbirke.VrniStanje(), -1);
  EXPECT_EQ(KljucneLeme(brezZbirke), std::vector<uint32_t>(STEVILO_KLJUCNIH_LEM, 0));
  EXPECT_EQ(brezZbirke.VrniLastnostJezika(4), 10);
}

TEST(SlovenianParser, LanguageProperties) {
  JzAnalizaSL p(nullptr);
  for (int32_t k = -3; k <= 40; ++k) {
    int32_t vrednost = 0;
    if (k == 4) vrednost = 10;
    if (k == 5) vrednost = 4;
    if (k == 1 || k == 8 || (k >= 12 && k <= 16) || k == 19) vrednost = 1;
    EXPECT_EQ(p.VrniLastnostJezika(k), vrednost) << k;
  }
  EXPECT_EQ(p.VrniLastnostJezika(INT32_MIN), 0);
  EXPECT_EQ(p.VrniLastnostJezika(INT32_MAX), 0);
}

// Parsers built at once on several threads, over one collection and over
// a collection each.
constexpr int kNiti = 4;

// kNiti parsers, parser i built over zbirka(i) on a thread of its own; the
// threads start together.
template <class F>
std::vector<std::unique_ptr<JzAnalizaSL>> ZgradiHkrati(F zbirka) {
  std::vector<std::unique_ptr<JzAnalizaSL>> p(kNiti);
  std::latch start(kNiti);
  std::vector<std::thread> niti;
  for (int i = 0; i < kNiti; ++i)
    niti.emplace_back([&, i] {
      start.arrive_and_wait();
      p[i] = std::make_unique<JzAnalizaSL>(zbirka(i));
    });
  for (std::thread &t : niti) t.join();
  return p;
}

TEST(ParserSlNiti, ThreadsBuildingOnOneCollectionResolveItOnce) {
  ZbirkaKljucev z;
  z.samoKljucne = true;
  z.zamuda = std::chrono::milliseconds(20);
  std::vector<std::unique_ptr<JzAnalizaSL>> p = ZgradiHkrati([&](int) { return &z; });
  EXPECT_EQ(z.kljuci.size(), size_t{kNiti * (kPravil + kOseb) + STEVILO_KLJUCNIH_LEM});
  for (int i = 0; i < kNiti; ++i) {
    ASSERT_EQ(p[i]->VrniStanje(), 0);
    EXPECT_EQ(KljucneLeme(*p[i]), z.KljucneLeme()) << i;
    EXPECT_EQ(Osebe(*p[i]), z.Osebe()) << i;
  }
}

TEST(ParserSlNiti, ThreadsBuildingOnTheirOwnCollectionsKeepTheirIds) {
  std::vector<std::unique_ptr<ZbirkaKljucev>> z;
  for (int i = 0; i < kNiti; ++i) {
    z.push_back(std::make_unique<ZbirkaKljucev>(i));
    z.back()->samoKljucne = true;
  }
  std::vector<std::unique_ptr<JzAnalizaSL>> p = ZgradiHkrati([&](int i) { return z[i].get(); });
  for (int i = 0; i < kNiti; ++i) {
    EXPECT_EQ(z[i]->kljuci.size(), size_t{kPravil + STEVILO_KLJUCNIH_LEM + kOseb}) << i;
    EXPECT_EQ(KljucneLeme(*p[i]), z[i]->KljucneLeme()) << i;
  }
}

}  // namespace
