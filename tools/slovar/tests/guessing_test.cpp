// The data the Slovenian pair takes beside its collection file, on the
// build's real data: the ending rules mined from the lexicon
// (Podatki/KONCNICESL.TXT) guess the readings of lemmas held out of the
// mining, the frequent words' readings are the lexicon's, and the source's
// multi-word lemmas are found as units in running text by the tagger.
// Without the packages these tests fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/jedro/kopica.h"
#include "lang/codec/znaki.h"
#include "lang/dictionaries/branja.h"
#include "lang/dictionaries/pari.h"
#include "lang/dictionaries/podatkijezikov.h"
#include "lang/dictionaries/pravilakoncnic.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/razlicice.h"
#include "lang/tests/support/zbirkapomoc.h"
#include "lang/tokenizer/razlicice.h"
#include "tools/slovar/tests/podatkipomoc.h"

namespace podatki {
namespace {

const std::string kIzpuscene = ORATEL_IZPUSCENE;

std::string Manjka(const std::string &mapa, std::initializer_list<const char *> imena) {
  std::string m;
  for (const char *ime : imena)
    if (!std::filesystem::exists(mapa + "/" + ime)) m += (m.empty() ? "" : ", ") + mapa + "/" + ime;
  return m.empty() ? m : "not built: " + m + " (install " + kPaketi + " and build again)";
}

// A guess as the tests compare it: the lemma text and the tag.
std::string Ugib(JzZbirka &z, const TOznakaBesede &o, const std::string &oblika) {
  char lema[400] = {};
  z.VrniLemo(o.idLeme, lema, sizeof lema, oblika.c_str(), -1);
  std::string l = lema;
  // A guessed lemma ends in "+", the tag's first letter and "*".
  const size_t plus = l.rfind('+');
  return (plus == std::string::npos ? l : l.substr(0, plus)) + "+" + z.VrniMsd(o.idOznake);
}

std::vector<std::string> Ugibi(JzZbirka &z, const std::string &oblika) {
  RBranja b(kProstor, false);
  int32_t n = std::clamp(z.UganiPoKoncnici(oblika.c_str(), b.Vrni(), kProstor), 0, kProstor);
  std::vector<std::string> u;
  for (int32_t k = 0; k < n; ++k) u.push_back(Ugib(z, b.Vrni()[k], oblika));
  return u;
}

bool Ima(const std::vector<std::string> &v, const std::string &s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// A lemma text the rules can make: no derivation, value or note.
bool NavadnaLema(const std::string &lema) { return lema.find_first_of("/' (") == std::string::npos; }

// Lemmas held out of the mining: the rules mined without them guess their
// adjective and noun forms. A reading counts when one of the form's guesses
// has its lemma and its tag (the guess letter "x" aside).
TEST(KoncnicePodatki, HeldOutAdjectivesAndNounsAreGuessed) {
  const std::string manjka =
      Manjka(kIzpuscene, {"KONCNICESL.TXT", "held-out.tsv"}) + Manjka(kPodatki, {"LRSLSL.TPZ"});
  ASSERT_TRUE(manjka.empty()) << manjka;
  std::ifstream f(kIzpuscene + "/KONCNICESL.TXT", std::ios::binary);
  const std::string besedilo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t pravil = 0;
  std::unique_ptr<T_PRAVILOKONCNICE, void (*)(void *)> tabela(
      RazcleniPravilaKoncnic(besedilo.data(), besedilo.size(), &pravil), SprostiBlok);
  ASSERT_TRUE(tabela);
  ASSERT_GT(pravil, 1000u);

  const std::u16string pot = Pot16(kPodatki);
  pomoc::TestniPar par(pot.c_str());
  par.parametri.slovarVPomnilniku = 1;
  par.pravila = tabela.get();
  ASSERT_EQ(par.Nalozi(), 0);
  std::unique_ptr<JzZbirka2> z = par.Ustvari();
  ASSERT_EQ(z->Stanje, 0);

  // Readings by category, and forms with at least one reading guessed.
  std::map<char, std::pair<size_t, size_t>> branj;
  std::map<std::string, bool> oblike;
  std::string oblika;
  std::vector<std::string> ugibi;
  for (const auto &s : Vrstice("held-out.tsv", kIzpuscene)) {
    ASSERT_EQ(s.size(), 3u);
    const char vrsta = s[2][0];
    if ((vrsta != 'P' && vrsta != 'S') || !NavadnaLema(s[1])) continue;
    const std::string o = VBesedilo(s[0]);
    if (o != oblika) ugibi = Ugibi(*z, oblika = o);
    std::string msd = Pad(s[2]);
    msd[TJT_DOLZINA_OZNAKE - 1] = 'x';
    const bool najden = Ima(ugibi, VBesedilo(s[1]) + "+" + msd);
    ++branj[vrsta].first;
    branj[vrsta].second += najden;
    oblike[o] |= najden;
  }
  const size_t vseh = branj['P'].first + branj['S'].first;
  const size_t najdenih = branj['P'].second + branj['S'].second;
  ASSERT_GT(vseh, 10000u);
  auto delez = [](size_t a, size_t b) { return b ? 100.0 * double(a) / double(b) : 0.0; };
  const size_t dobrih = size_t(std::count_if(oblike.begin(), oblike.end(), [](auto &o) { return o.second; }));
  std::printf("%zu rules without the held-out lemmas\n", pravil);
  std::printf("held-out readings guessed: %zu of %zu, %.1f%% (adjectives %.1f%%, nouns %.1f%%)\n", najdenih,
              vseh, delez(najdenih, vseh), delez(branj['P'].second, branj['P'].first),
              delez(branj['S'].second, branj['S'].first));
  std::printf("held-out forms with a reading guessed: %zu of %zu, %.1f%%\n", dobrih, oblike.size(),
              delez(dobrih, oblike.size()));
  EXPECT_GE(delez(najdenih, vseh), 60.0);
  par.Sprosti();
}

// The pair over the data folder: its collection file, its ending rules and
// its frequent words, loaded once for the suite.
class ParPodatki : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    manjka_ = Manjka(kPodatki, {"LRSLSL.TPZ", "KONCNICESL.TXT", "lexicon.tsv", "lexicon-multiword.tsv"});
    if (!manjka_.empty()) return;
    pot_ = Pot16(kPodatki);
    parametri_.velikost = sizeof parametri_;
    parametri_.potZbirke = pot_.c_str();
    parametri_.potSkupnegaSlovarja = pot_.c_str();
    parametri_.slovarVPomnilniku = 1;
    stanje_ = JzZbirka2SLSL::NaloziSkupno(&parametri_);
  }
  static void TearDownTestSuite() {
    if (stanje_ == 0) JzZbirka2SLSL::SprostiSkupno();
  }
  void SetUp() override {
    ASSERT_TRUE(manjka_.empty()) << manjka_;
    ASSERT_EQ(stanje_, 0);
    z_ = std::make_unique<JzZbirka2SLSL>(&parametri_);
    ASSERT_EQ(z_->Stanje, 0);
  }

  static inline std::string manjka_;
  static inline std::u16string pot_;
  static inline T_TJTPARAMETRI parametri_{};
  static inline int32_t stanje_ = -1;
  std::unique_ptr<JzZbirka2SLSL> z_;
};

// The pair's table is the miner's: tags with the guess letter, endings of
// two to five lower-case letters, and the two rules with an exception:
// "-ev" is a possessive adjective's own form unless it is "-cev".
TEST_F(ParPodatki, EndingRulesOfThePairAreTheMinersTable) {
  const T_PRAVILOKONCNICE *p = PravilaKoncnicJezika(TJT_JEZIK_SL);
  std::map<char, size_t> po;
  std::vector<std::string> izjeme;
  std::set<uint32_t> zIzjemo;
  Napake napake;
  size_t n = 0;
  for (; p[n].koncnica; ++n) {
    const T_PRAVILOKONCNICE &r = p[n];
    const std::string opis = std::string(r.koncnica) + " " + r.koncnicaLeme + " " + r.oznaka;
    ++po[r.oznaka[0]];
    const size_t crk = SteviloZnakovSgml(r.koncnica, -1);
    if (std::strlen(r.oznaka) != TJT_DOLZINA_OZNAKE || r.oznaka[TJT_DOLZINA_OZNAKE - 1] != 'x' ||
        !std::strchr("PSGR", r.oznaka[0]) || crk < 2 || crk > 5 || SteviloMalihCrk(r.koncnica, -1) != crk)
      napake(opis);
    for (const char *iz : r.izjeme)
      if (iz) {
        izjeme.push_back(opis + " " + iz);
        zIzjemo.insert(TJT_ID_UGANJENE + uint32_t(n));
      }
  }
  std::printf("%zu ending rules: P %zu, S %zu, G %zu, R %zu\n", n, po['P'], po['S'], po['G'], po['R']);
  EXPECT_EQ(napake.Stevilo(), 0u) << napake.Opis();
  EXPECT_GT(n, 1000u);
  EXPECT_GT(po['G'], 0u);
  EXPECT_GT(po['R'], 0u);
  EXPECT_EQ(izjeme,
            (std::vector<std::string>{"ev ev Psomei------------x cev", "ev ev Psomet--n---------x cev"}));

  // Guessing through the collection: "-ska" of "-ski" in the masculine
  // dual, "-ev" of the possessive, and not for "-cev".
  EXPECT_TRUE(Ima(Ugibi(*z_, "slovenska"), "slovenski+Pvomdi------------x"));
  EXPECT_TRUE(Ima(Ugibi(*z_, "Slovenska"), "slovenski+Pvomdi------------x"));  // the lemma lower case
  auto izIzjem = [&](const char *beseda) {
    RBranja b(kProstor, false);
    const int32_t k = std::clamp(z_->UganiPoKoncnici(beseda, b.Vrni(), kProstor), 0, kProstor);
    return size_t(std::count_if(b.Vrni(), b.Vrni() + k, [&](auto &o) { return zIzjemo.count(o.idLeme); }));
  };
  EXPECT_TRUE(Ima(Ugibi(*z_, "Kova&ccaron;ev"), "Kova&ccaron;ev+Psomei------------x"));
  EXPECT_EQ(izIzjem("Kova&ccaron;ev"), 2u);
  EXPECT_EQ(izIzjem("Slovencev"), 0u);
}

// Each of the pair's 100 frequent words has exactly the readings the
// lexicon gives its form (ignoring case, as lookups do).
TEST_F(ParPodatki, FrequentWordsHaveTheLexiconsReadings) {
  const char *const *pogoste = PogosteBesedeJezika(TJT_JEZIK_SL);
  std::map<std::string, std::set<std::string>> iskane;
  for (size_t k = 0; k < TJT_STEVILO_POGOSTIH; ++k) iskane[pogoste[k]];
  ASSERT_EQ(iskane.size(), TJT_STEVILO_POGOSTIH);
  for (const auto &s : Vrstice("lexicon.tsv")) {
    if (s.size() != 6) continue;
    std::string o = VBesedilo(s[0]);
    PretvoriVMaleCrke(o.data());
    auto it = iskane.find(o.c_str());
    if (it != iskane.end()) it->second.insert(VBesedilo(s[1]) + "+" + Pad(s[2]));
  }
  Napake napake;
  size_t vseh = 0;
  for (const auto &[beseda, leksikon] : iskane) {
    RBranja b(kProstor, false);
    const int32_t n = z_->VrniPogosteAnalize(beseda.c_str(), b.Vrni(), kProstor);
    std::set<std::string> branja;
    for (int32_t k = 0; k < n; ++k) {
      char lema[300] = {};
      z_->VrniLemo(b.Vrni()[k].idLeme, lema, sizeof lema, nullptr, -1);
      branja.insert(std::string(lema) + "+" + z_->VrniMsd(b.Vrni()[k].idOznake));
    }
    vseh += size_t(std::max(n, 0));
    if (leksikon.empty()) napake(beseda + ": no reading in the lexicon");
    if (n != int32_t(branja.size()) || branja != leksikon)
      napake(beseda + ": " + std::to_string(n) + " frequent readings, " + std::to_string(leksikon.size()) +
             " in the lexicon");
  }
  std::printf("%zu readings of the %zu frequent words\n", vseh, iskane.size());
  EXPECT_LE(vseh, TJT_PROSTOR_POGOSTIH_ANALIZ);
  EXPECT_EQ(napake.Stevilo(), 0u) << napake.Opis();
}

// Text tokenized and tagged as the library does it.
class Oznaceno {
 public:
  Oznaceno(JzZbirka2 &z, const std::string &besedilo) : z_(z), besedilo_(VBesedilo(besedilo)) {
    JzRezalnikSL rezalnik(&z);
    JzOznacevalnikSL oznacevalnik(&z);
    stanje_ = rezalnik.Razrezi(&zapis_, besedilo_.c_str(), -1, -1, 0, nullptr);
    if (stanje_ == 0) stanje_ = oznacevalnik.Oznaci(&zapis_, besedilo_.c_str(), nullptr, 0);
  }
  int32_t Stanje() const { return stanje_; }
  // The first token whose text is `beseda`, or -1.
  int32_t Zeton(const std::string &beseda) const {
    for (int32_t k = 0; k < zapis_.steviloBesed; ++k)
      if (besedilo_.compare(size_t(zapis_.odmikBesede[k]), size_t(zapis_.dolzinaBesede[k]), beseda) == 0)
        return k;
    return -1;
  }
  // The token's readings of more than one word: "lemma+tag/words/word
  // lemmas" ("glede na+Rso---...-/2/glede,na").
  std::vector<std::string> Zveze(int32_t k) const {
    std::vector<std::string> v;
    if (k < 0) return v;
    for (int32_t j = 0; j < zapis_.steviloOznak[k]; ++j) {
      const TOznakaBesede &o = zapis_.oznake[zapis_.prvaOznaka[k] + j];
      if (o.steviloBesed < 2) continue;
      std::string s =
          Lema(o.idLeme) + "+" + z_.VrniMsd(o.idOznake) + "/" + std::to_string(o.steviloBesed) + "/";
      for (int32_t b = 0; b < o.steviloBesed && b < int32_t(TJT_NAJVEC_DELOV); ++b)
        s += (b ? "," : "") + Lema(o.idLemDelov[b]);
      v.push_back(s);
    }
    return v;
  }

 private:
  std::string Lema(uint32_t id) const {
    char l[300] = {};
    z_.VrniLemo(id, l, sizeof l, nullptr, -1);
    return l;
  }
  JzZbirka2 &z_;
  std::string besedilo_;
  JzPodatkiBesedila zapis_;
  int32_t stanje_ = -1;
};

TEST_F(ParPodatki, GledeNaAndPotniListAreUnitsInRunningText) {
  Oznaceno t(*z_, "Glede na vreme je potni list ostal doma, zato ne potuje s potnim listom.");
  ASSERT_EQ(t.Stanje(), 0);
  auto ima = [](const std::vector<std::string> &v, const std::string &zacetek, const std::string &konec) {
    return std::any_of(v.begin(), v.end(), [&](const std::string &s) {
      return s.rfind(zacetek, 0) == 0 && s.size() >= konec.size() &&
             s.compare(s.size() - konec.size(), konec.size(), konec) == 0;
    });
  };
  const std::vector<std::string> glede = t.Zveze(t.Zeton("Glede"));
  EXPECT_TRUE(ima(glede, "glede na+Rso", "/2/glede,na")) << ::testing::PrintToString(glede);
  const std::vector<std::string> potni = t.Zveze(t.Zeton("potni"));
  EXPECT_TRUE(ima(potni, "potni list+Somei", "/2/potni,list")) << ::testing::PrintToString(potni);
  const std::vector<std::string> potnim = t.Zveze(t.Zeton("potnim"));
  EXPECT_TRUE(ima(potnim, "potni list+Someo", "/2/potni,list")) << ::testing::PrintToString(potnim);
  // Words that only stand side by side make no unit.
  EXPECT_TRUE(t.Zveze(t.Zeton("vreme")).empty());
  EXPECT_TRUE(t.Zveze(t.Zeton("list")).empty());
}

// Every form of every multi-word lemma, on its own as a sentence, is a unit
// of that lemma and tag, but for the lemmas the writer leaves out.
TEST_F(ParPodatki, EveryFormOfTheMultiWordLemmasIsFoundAsItsUnit) {
  std::map<std::string, std::pair<size_t, size_t>> leme;  // forms, found
  Napake napake;
  for (const auto &s : Vrstice("lexicon-multiword.tsv")) {
    if (s.size() != 6) continue;
    Oznaceno t(*z_, s[0] + ".");
    ASSERT_EQ(t.Stanje(), 0) << s[0];
    const std::string iskana = VBesedilo(s[1]) + "+" + Pad(s[2]).substr(0, TJT_DOLZINA_OZNAKE - 1);
    bool najdena = false;
    for (const std::string &z : t.Zveze(0)) najdena |= z.rfind(iskana, 0) == 0;
    auto &l = leme[s[1]];
    ++l.first;
    l.second += najdena;
    if (!najdena) napake(s[0] + ": no unit " + iskana);
  }
  size_t cele = 0, brez = 0;
  std::string izpuscene;
  for (const auto &[lema, n] : leme) {
    cele += n.second == n.first;
    if (n.second == 0) {
      ++brez;
      izpuscene += " \"" + lema + "\"";
    }
  }
  std::printf("%zu of %zu multi-word lemmas found in every form; none found of%s\n", cele, leme.size(),
              izpuscene.c_str());
  EXPECT_GE(leme.size(), 30u);
  // A lemma is either a unit in all its forms or one the writer left out.
  EXPECT_EQ(cele + brez, leme.size()) << napake.Opis();
  EXPECT_LE(brez * 10, leme.size());
}

}  // namespace
}  // namespace podatki
