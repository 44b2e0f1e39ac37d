// Agreement unification and the member step: a verb's argument frame
// joining a clause state, the slot it takes, the valency flags it leaves,
// and each of the tests by which the step refuses the verb.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"

namespace {

TEST(AgreementUnification, Cases) {
  struct Primer {
    const char *cilj, *vir;
    int32_t dolzina, odgovor;
    const char *rezultat;
  } primeri[] = {
      {"m-i", "-ei", 3, 1, "mei"},
      {"m-i", "zei", 3, 0, "m-i"},  // gender differs first
      {"mez", "-ei", 3, 1, "mez"},  // a vocative target keeps 'z' against 'i'
      {"mez", "-er", 3, 0, "mez"},  // but not against another case
      {"mei", "--z", 3, 0, "mei"},  // a vocative source does not take a nominative
      {"---P", "---p", 4, 1, "---p"},
      {"---P", "---d", 4, 0, "---P"},
      {"---d", "---D", 4, 1, "---d"},  // an upper-case source writes nothing
      {"---D", "---d", 4, 1, "---d"},
      {"----", "---D", 4, 1, "---D"},  // an open target takes it as it is
      {"m---", "-e--", 2, 1, "me--"},  // only the given length
      {"m", "z", 0, 1, "m"},
      // Letter 6 of the target ties the number: position 1 is neither
      // compared nor written, and the source's number must match letter 6.
      {"me----d-", "-d------", 8, 1, "me----d-"},
      {"me----d-", "-e------", 8, 0, "me----d-"},
      {"me----d-", "-dr-----", 8, 1, "mer---d-"},
      // Letter 7 ties the case in the same way.
      {"m-i----r", "-er-----", 8, 1, "mei----r"},
      {"m-i----r", "-ei-----", 8, 0, "m-i----r"},
      {"m-i-----", "-ei-----", 7, 1, "mei-----"},  // shorter than 8: no ties
  };
  for (const Primer &p : primeri) {
    char cilj[16] = {};
    std::memcpy(cilj, p.cilj, std::strlen(p.cilj));
    EXPECT_EQ(JzAnaliza1::ZdruziMsd(cilj, p.vir, p.dolzina), p.odgovor) << p.cilj << " " << p.vir;
    if (p.odgovor) {
      EXPECT_EQ(std::string(cilj), p.rezultat) << p.cilj << " " << p.vir;
    }
  }
}

// An argument of a frame: kind, flags, class, required lemma.
struct Argument {
  int32_t vrsta, zastavice = 0, razred = 1;
  uint32_t lema = 0;
};

T_PoDaTkIpReDlOgE Okvir(const std::vector<Argument> &argumenti, uint32_t zastavice = 0) {
  T_PoDaTkIpReDlOgE o{};
  o.prvaVrednost = static_cast<int32_t>(zastavice);
  o.drugaVrednost = 77;
  o.stevilo = static_cast<int32_t>(argumenti.size());
  for (size_t k = 0; k < argumenti.size(); ++k) {
    o.drugiBajti[k] = static_cast<uint8_t>(argumenti[k].vrsta);
    o.prveVrednosti[k] = argumenti[k].zastavice;
    o.prviBajti[k] = static_cast<uint8_t>(argumenti[k].razred);
    o.drugeVrednosti[k] = static_cast<int32_t>(argumenti[k].lema);
  }
  return o;
}

// A sentence of six words; the verb is word 2, its unit carries the frame.
// Word 0 "pred" stands before the clause's start (1), words 3 to 5 after
// the verb. Its readings: "pred" and "za" lemma 900, "ob" lemma 901.
class Clen : public ::testing::Test {
 protected:
  Clen() {
    o.Poved("pred|#900+Somei a|Somei gre|Ggnste/5|Ggnste za|#900+Somei ob|#901+Somei pa|Somei");
    o.jedro->trenutniZacetek = 1;
    stanje = NovoStanjeStavka(*o.jedro);
  }
  JzAnaliza1 &J() { return *o.jedro; }
  // The verb's unit (reading 0 with a first sense, or reading 1 without).
  int32_t Glagol(const T_PoDaTkIpReDlOgE &okvir, int32_t branje = 0, uint32_t pomen = 0) {
    glagol = DodajEnoto(J(), "GOS", 2, {IndeksBranja(J(), 2, branje)});
    J().enote[glagol].imaPomenskePodatke = 1;
    J().enote[glagol].pomenskiPodatki = okvir;
    J().enote[glagol].podatkiPomena = pomen;
    return glagol;
  }
  // A unit at word w, of reading 0.
  int32_t Enota(const std::string &opis, int32_t w) {
    return DodajEnoto(J(), opis, w, {IndeksBranja(J(), w, 0)});
  }
  // The first unit of each position, as the units were added in order.
  void Urejeno() {
    T_DELOVNA_POVED &d = *J().delovnaPoved;
    for (int32_t p = 0; p <= d.konec; ++p) {
      int32_t k = 0;
      while (k < J().steviloEnot && J().enote[k].zacetek < p) ++k;
      d.prvaEnota[p] = k;
    }
  }
  int32_t Korak(int32_t zastavica = 0, int32_t branje = 0) {
    Urejeno();
    return J().UporabiVezljivost(IndeksBranja(J(), 2, branje), stanje.get(), glagol, zastavica);
  }

  JzOkoljeEnot o;
  std::unique_ptr<T_STANJE_ANALIZE> stanje;
  int32_t glagol = -1;
};

TEST_F(Clen, AnOwnedSlotRefusesWithTheFlagsUntouched) {
  Glagol(Okvir({{1}, {5}}));
  struct Primer {
    uint8_t sklon1, sklon1b;
    int32_t lastnik;  // the slot already owned
    int32_t odgovor;
  } primeri[] = {
      {0, 0, 0, -1}, {'r', 0, 1, -1}, {0, 'r', 2, -1}, {'r', 'r', 2, -1}, {'r', 0, 0, 0}, {0, 'r', 1, 0},
  };
  for (const Primer &p : primeri) {
    stanje = NovoStanjeStavka(J());
    stanje->sklon1 = p.sklon1;
    stanje->sklon1b = p.sklon1b;
    stanje->lastnikiSeznamov[p.lastnik] = 9;
    stanje->zastaviceVezljivosti = 0x1234;
    stanje->shranjeneZastaviceVezljivosti = 0x4321;
    EXPECT_EQ(Korak(), p.odgovor) << int(p.sklon1) << int(p.sklon1b) << p.lastnik;
    if (p.odgovor == -1) {
      EXPECT_EQ(stanje->zastaviceVezljivosti, 0x1234);
      EXPECT_EQ(stanje->shranjeneZastaviceVezljivosti, 0x4321);
      EXPECT_EQ(stanje->lastnikiSeznamov[p.lastnik], 9);
    }
  }
  EXPECT_EQ(J().UporabiVezljivost(-1, stanje.get(), glagol, 0), 0);
}

TEST_F(Clen, TheFrameTakesTheSlotAndTheSenseSetsTheVoice) {
  Glagol(Okvir({{1}, {5}}), 0, 0x3);
  stanje->sklon1 = 'r';
  stanje->naklon = 0xF0;
  EXPECT_EQ(Korak(), 0);
  EXPECT_EQ(stanje->lastnikiSeznamov[1], glagol + 1);
  EXPECT_EQ(stanje->podrocja[1]->drugaVrednost, 77);
  EXPECT_EQ(stanje->podrocja[1]->stevilo, 2);
  EXPECT_EQ(stanje->naklon, 0xF2);  // sense bit 1: the second voice
  EXPECT_TRUE(stanje->zastavice & 0x200);
  // Subject and object only: every valency bit but those the object clears.
  EXPECT_EQ(stanje->zastaviceVezljivosti, 0xD3F7 & ~0x200);

  stanje = NovoStanjeStavka(J());
  Glagol(Okvir({{1}, {5}}), 0, 0);
  EXPECT_EQ(Korak(), 0);
  EXPECT_EQ(stanje->naklon, 1);
  EXPECT_FALSE(stanje->zastavice & 0x200);
  // Saved flags narrow what the frame leaves.
  stanje = NovoStanjeStavka(J());
  stanje->shranjeneZastaviceVezljivosti = 0x00F0;
  EXPECT_EQ(Korak(), 0);
  EXPECT_EQ(stanje->zastaviceVezljivosti, 0x00F0);

  // A verb reading without a first sense, and a flagged step on a frame
  // that refuses it or has no object.
  stanje = NovoStanjeStavka(J());
  EXPECT_EQ(Korak(0, 1), -1);
  EXPECT_EQ(stanje->lastnikiSeznamov[0], glagol + 1);  // written all the same
  stanje = NovoStanjeStavka(J());
  Glagol(Okvir({{1}, {5}}, 0x2000));
  EXPECT_EQ(Korak(1), -1);
  stanje = NovoStanjeStavka(J());
  Glagol(Okvir({{1}}));
  EXPECT_EQ(Korak(1), -1);
  stanje = NovoStanjeStavka(J());
  EXPECT_EQ(Korak(0), 0);
}

TEST_F(Clen, ARequiredComplementLetterSetsTheSavedFlags) {
  // Kind 14 requires the form letter 'n': the flags are saved, and with
  // language property 2 at 0 the valency flags are cleared.
  Glagol(Okvir({{1}, {14, 1}}));
  EXPECT_EQ(Korak(), 0);
  EXPECT_EQ(stanje->sklon2, 'n');
  EXPECT_EQ(stanje->shranjeneZastaviceVezljivosti, 0xD3FF);
  EXPECT_EQ(stanje->zastaviceVezljivosti, 0);
  // The second letter goes to the second required form letter.
  stanje = NovoStanjeStavka(J());
  stanje->sklon2 = 'r';
  Glagol(Okvir({{1}, {15, 1}}));
  EXPECT_EQ(Korak(), 0);
  EXPECT_EQ(stanje->sklon2b, 'a');
}

// The state as the clause phases leave it, and the frame's arguments.
struct Zavrnitev {
  const char *ime;
  std::vector<Argument> argumenti;
  uint32_t zastaviceOkvirja;
  std::function<void(T_STANJE_ANALIZE &)> stanje;
  int32_t odgovor;
};

TEST_F(Clen, EachRefusalAndWhatClearsIt) {
  auto Z = [](uint32_t v) { return [v](T_STANJE_ANALIZE &s) { s.zastavice |= v; }; };
  auto P = [](uint8_t v) { return [v](T_STANJE_ANALIZE &s) { s.stanje |= v; }; };
  auto Besedilo = [](const char *t) { return [t](T_STANJE_ANALIZE &s) { DodajBesediloStavka(s, t); }; };
  const Argument osebek{1}, predmet{5};
  const Zavrnitev primeri[] = {
      {"subject slot", {osebek, predmet}, 0, Z(0x1), 1},
      {"kind 2 clears it", {osebek, predmet, {2}}, 0, Z(0x1), 0},
      {"kind 33 too", {osebek, predmet, {33}}, 0, Z(0x1), 0},
      {"second slot without an object", {osebek}, 0, Z(0x2), 1},
      {"kind 3 clears it", {osebek, {3}}, 0, Z(0x2), 0},
      {"slot 4", {osebek, predmet}, 0, Z(0x4), 1},
      {"kind 4 clears it", {osebek, predmet, {4}}, 0, Z(0x4), 0},
      {"kind 9 too", {osebek, predmet, {9}}, 0, Z(0x4), 0},
      {"an object", {osebek}, 0, Z(0x8), 1},
      {"one object clears it", {osebek, predmet}, 0, Z(0x8), 0},
      {"an object that is not one", {osebek, {5, 0x4}}, 0, Z(0x8), 1},
      {"predicative", {osebek, predmet}, 0, P(0x1), 1},
      {"predicative with bit 0x80", {osebek, predmet}, 0, P(0x81), 0},
      {"kind 19 clears it", {osebek, predmet, {19}}, 0, P(0x1), 0},
      {"predicate bit 2", {osebek, predmet}, 0, P(0x2), 1},
      {"kind 21 clears it", {osebek, predmet, {21}}, 0, P(0x2), 0},
      {"predicate bit 0x40", {osebek, predmet}, 0, P(0x40), 1},
      {"kind 10 clears it", {osebek, predmet, {10}}, 0, P(0x40), 0},
      {"kind 12 too", {osebek, predmet, {12}}, 0, P(0x40), 0},
      {"a second object", {osebek, predmet}, 0, Z(0x20), 1},
      {"two objects clear it", {osebek, predmet, predmet}, 0, Z(0x20), 0},
      {"clause bit 0x8000000", {osebek, predmet}, 0, Z(0x8000000), 1},
      {"kind 11 with its flag clears it", {osebek, predmet, {11, 0x200000}}, 0, Z(0x8000000), 0},
      {"kind 11 without", {osebek, predmet, {11}}, 0, Z(0x8000000), 1},
      {"clause bit 0x80", {osebek, predmet}, 0, Z(0x80), 1},
      {"frame flag 0x20 clears it", {osebek, predmet}, 0x20, Z(0x80), 0},
      {"kind 18 too", {osebek, predmet, {18}}, 0, Z(0x80), 0},
      {"a VEZoda conjunction", {osebek, predmet}, 0, Besedilo("(-STA:(-VEZoda:[0])"), 1},
      {"only up to the tree length", {osebek, predmet}, 0, Besedilo("(-STA:(-VEZod"), 0},
      {"a PDOy adverbial", {osebek, predmet}, 0, Besedilo("(-PDOy:[0])"), 1},
      {"kind 11 allows it", {osebek, predmet, {11, 0x200000}}, 0, Besedilo("(-PDOy:[0])"), 0},
      {"an object with flag 0x20", {osebek, {5, 0x20}}, 0, Z(0x40), 1},
      {"an object without", {osebek, predmet}, 0, Z(0x40), 0},
      {"a subject bound to the clause type",
       {{1, 0x2}, predmet},
       0,
       [](T_STANJE_ANALIZE &s) { s.vrstaOsebka = 3; },
       1},
      {"of another type", {{1, 0x2}, predmet}, 0, [](T_STANJE_ANALIZE &s) { s.vrstaOsebka = 2; }, 0},
      // No subject in the frame: only in a clause of type 0, whose
      // agreement is open or third person singular of the gender letter.
      {"no subject", {predmet}, 0, [](T_STANJE_ANALIZE &) {}, 0},
      {"no subject, clause type 1", {predmet}, 0, [](T_STANJE_ANALIZE &s) { s.vrstaOsebka = 1; }, 1},
      {"no subject, masculine", {predmet}, 0, [](T_STANJE_ANALIZE &s) { s.crke[0] = 'm'; }, 1},
      {"no subject, neuter", {predmet}, 0, [](T_STANJE_ANALIZE &s) { std::memcpy(s.crke, "se-t", 4); }, 0},
      {"no subject, plural", {predmet}, 0, [](T_STANJE_ANALIZE &s) { s.crke[1] = 'm'; }, 1},
      {"no subject, first person", {predmet}, 0, [](T_STANJE_ANALIZE &s) { s.crke[3] = 'p'; }, 1},
      {"no subject, infinitive 'd'",
       {predmet},
       0,
       [](T_STANJE_ANALIZE &s) {
         s.crke[0] = 'm';
         s.cleni[2] = 'd';
       },
       0},
      {"no subject, frame flag 0x1000", {predmet}, 0x1000, [](T_STANJE_ANALIZE &s) { s.vrstaOsebka = 1; }, 0},
      {"first kind 24", {{24}, predmet}, 0, [](T_STANJE_ANALIZE &s) { s.vrstaOsebka = 1; }, 0},
  };
  for (const Zavrnitev &p : primeri) {
    stanje = NovoStanjeStavka(J());
    p.stanje(*stanje);
    Glagol(Okvir(p.argumenti, p.zastaviceOkvirja));
    EXPECT_EQ(Korak(), p.odgovor) << p.ime;
  }
  // The subject-less frame marks the clause.
  stanje = NovoStanjeStavka(J());
  Glagol(Okvir({predmet}));
  EXPECT_EQ(Korak(), 0);
  EXPECT_TRUE(stanje->zastavice & 0x400);
}

TEST_F(Clen, TheUnitsAgreementInASubjectlessFrame) {
  for (const auto &[opis, odgovor] : std::vector<std::pair<std::string, int32_t>>{
           {"GOS", 0}, {"GOSse-t", 0}, {"GOSm", 1}, {"GOS-m", 1}, {"GOS---p", 1}}) {
    stanje = NovoStanjeStavka(J());
    glagol = DodajEnoto(J(), opis, 2, {IndeksBranja(J(), 2, 0)});
    J().enote[glagol].imaPomenskePodatke = 1;
    J().enote[glagol].pomenskiPodatki = Okvir({{5}});
    EXPECT_EQ(Korak(), odgovor) << opis;
  }
}

TEST_F(Clen, TheSecondSlotByLaterVerbs) {
  // Slovenian: the second slot refused while the frame has no object, or
  // when no later unit is a GOS 'd' or a GNE and the clause is not negated.
  const Argument osebek{1}, predmet{5};
  struct Primer {
    const char *ime;
    std::vector<Argument> argumenti;
    const char *kasnejsa;  // unit at word 4, or none
    uint32_t zastavice;
    int32_t odgovor;
  } primeri[] = {
      {"no object", {osebek}, "GNE", 0x2, 1},
      {"nothing later", {osebek, predmet}, nullptr, 0x2, 1},
      {"a later GNE", {osebek, predmet}, "GNE", 0x2, 0},
      {"a later GOS d", {osebek, predmet}, "GOS------------d", 0x2, 0},
      {"a later GOS of another kind", {osebek, predmet}, "GOS------------e", 0x2, 1},
      {"negated", {osebek, predmet}, nullptr, 0x2 | 0x10000, 0},
  };
  for (const Primer &p : primeri) {
    J().steviloEnot = 0;
    stanje = NovoStanjeStavka(J());
    stanje->zastavice = p.zastavice;
    Glagol(Okvir(p.argumenti));
    if (p.kasnejsa) Enota(p.kasnejsa, 4);
    EXPECT_EQ(Korak(), p.odgovor) << p.ime;
  }
}

TEST_F(Clen, RequiredLemmaBeforeOrAfterTheVerb) {
  struct Primer {
    const char *ime;
    int32_t beseda;  // word of the unit of lemma 900 or 901, -1 none
    uint32_t lema;
    int32_t odgovor;
  } primeri[] = {
      {"after the verb", 3, 900, 0},
      {"another lemma after it", 4, 900, 1},
      {"before the clause's start", 0, 900, 1},
      {"none", -1, 900, 1},
  };
  for (const Primer &p : primeri) {
    J().steviloEnot = 0;
    stanje = NovoStanjeStavka(J());
    if (p.beseda >= 0 && p.beseda < 2) Enota("JED", p.beseda);
    Glagol(Okvir({{1}, {5}, {6, 0, 1, p.lema}}));
    if (p.beseda > 2) Enota("JED", p.beseda);
    EXPECT_EQ(Korak(), p.odgovor) << p.ime;
  }
  // Before the verb inside the clause: the clause starts at word 0.
  J().steviloEnot = 0;
  J().trenutniZacetek = 0;
  stanje = NovoStanjeStavka(J());
  Enota("JED", 0);
  Glagol(Okvir({{1}, {5}, {6, 0, 1, 900}}));
  EXPECT_EQ(Korak(), 0);
  // An optional argument's lemma is not required; a unit's frame lemma
  // counts as its lemma.
  J().steviloEnot = 0;
  J().trenutniZacetek = 1;
  stanje = NovoStanjeStavka(J());
  Glagol(Okvir({{1}, {5}, {6, 1, 1, 555}}));
  EXPECT_EQ(Korak(), 0);
  J().steviloEnot = 0;
  stanje = NovoStanjeStavka(J());
  Glagol(Okvir({{1}, {5}, {6, 0, 1, 555}}));
  const int32_t z = Enota("JED", 5);
  J().enote[z].imaPomenskePodatke = 1;
  J().enote[z].pomenskiPodatki.drugaVrednost = 555;
  EXPECT_EQ(Korak(), 0);
}

TEST_F(Clen, AReflexiveParticleLaterInTheClause) {
  struct Primer {
    const char *ime;
    uint32_t zastavice;
    const char *kasnejsa;
    uint8_t gse, tip;
    int32_t odgovor;
  } primeri[] = {
      {"none later", 0x8, nullptr, 0, 0, 1},
      {"GSE e later", 0x8, "GSE------------e", 0, 0, 0},
      {"GSE i later", 0x8, "GSE------------i", 0, 0, 1},
      {"already in the clause", 0x8, nullptr, 1, 0, 0},
      {"stage 68", 0x8, nullptr, 0, 68, 0},
      {"an 'i' particle", 0x10, "GSE------------i", 0, 0, 0},
      {"an 'i' particle, none", 0x10, nullptr, 1, 0, 1},
      {"an 'i' particle in the clause", 0x10, nullptr, 2, 0, 0},
  };
  for (const Primer &p : primeri) {
    J().steviloEnot = 0;
    stanje = NovoStanjeStavka(J());
    stanje->cleni[6] = p.gse;
    stanje->tipStavka = p.tip;
    Glagol(Okvir({{1}, {5}}, p.zastavice));
    if (p.kasnejsa) Enota(p.kasnejsa, 3);
    EXPECT_EQ(Korak(), p.odgovor) << p.ime;
  }
}

TEST_F(Clen, ARequiredFormLetter) {
  struct Primer {
    const char *ime;
    int32_t vrsta;  // of the required complement
    uint8_t sklon1, sklon1b;
    const char *kasnejsa;
    int32_t odgovor;
  } primeri[] = {
      {"'n' missing", 14, 0, 0, nullptr, 1},
      {"'n' as the form letter", 14, 'n', 0, nullptr, 0},
      {"'n' as the second form letter", 32, 0, 'n', nullptr, 0},
      {"'n' by a later GND", 14, 0, 0, "GND------------n", 0},
      {"'n' by a later GNP", 14, 0, 0, "GNP------------n", 0},
      {"a later GND of another letter", 14, 0, 0, "GND------------a", 1},
      {"another form letter", 14, 'a', 0, nullptr, 1},
      {"'a' and 'a'", 15, 'a', 0, nullptr, 0},
      {"form letters that differ from it", 15, 'n', 'i', nullptr, 1},
      {"'t' needs nothing in Slovenian", 20, 0, 0, nullptr, 0},
      {"'z' needs nothing in Slovenian", 36, 0, 0, nullptr, 0},
      {"'i'", 16, 0, 0, nullptr, 0},
  };
  for (const Primer &p : primeri) {
    J().steviloEnot = 0;
    stanje = NovoStanjeStavka(J());
    stanje->sklon1 = p.sklon1;
    stanje->sklon1b = p.sklon1b;
    Glagol(Okvir({{1}, {5}, {p.vrsta}}));
    if (p.kasnejsa) Enota(p.kasnejsa, 4);
    EXPECT_EQ(Korak(), p.odgovor) << p.ime;
  }
  // An optional complement requires nothing.
  J().steviloEnot = 0;
  stanje = NovoStanjeStavka(J());
  Glagol(Okvir({{1}, {5}, {14, 1}}));
  EXPECT_EQ(Korak(), 0);
}

TEST_F(Clen, AVerbWithoutAFrame) {
  struct Primer {
    const char *ime;
    uint32_t zastavice;
    uint8_t stanje;
    uint16_t shranjene;
    int32_t odgovor;
  } primeri[] = {
      {"nothing set", 0, 0, 0, 0},
      {"predicate bits", 0, 0x01, 0, 1},
      {"clause bit 0x8000000", 0x8000000, 0, 0, 1},
      {"the subject slot", 0x1, 0, 0, 1},
      {"the second slot needs bit 8, which stays clear", 0x2, 0, 0, 0},
      {"saved flags keep the subject slot", 0x1, 0, 0x0001, 1},
      {"saved flags without it", 0x1, 0, 0x0002, 0},
      {"predicate bit 0x40", 0, 0x40, 0, 1},
  };
  for (const Primer &p : primeri) {
    J().steviloEnot = 0;
    stanje = NovoStanjeStavka(J());
    stanje->zastavice = p.zastavice;
    stanje->stanje = p.stanje;
    stanje->shranjeneZastaviceVezljivosti = p.shranjene;
    glagol = Enota("GOS", 2);
    EXPECT_EQ(Korak(), p.odgovor) << p.ime;
    EXPECT_EQ(stanje->lastnikiSeznamov[0], 0) << p.ime;
  }
}

}  // namespace
