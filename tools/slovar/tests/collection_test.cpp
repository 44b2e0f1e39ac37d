// The Slovenian collection file of the build (Podatki/LRSLSL.TPZ) read back
// through the library's reader: every source reading is found, every
// entry gives its forms, every key the engine, the speller and the tagger
// name resolves, inflects and is found again, and the multi-word lemmas are
// found as units. The file and its lexicon are made from
// Debian packages; without them these tests fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/jedro/datum.h"
#include "lang/codec/sgml.h"
#include "lang/dictionaries/formatzbirke.h"
#include "lang/tests/support/zbirkapomoc.h"
#include "lang/tests/support/zvezepomoc.h"
#include "platform/codepage.h"
#include "tools/slovar/tests/podatkipomoc.h"

namespace {

using podatki::kPaketi;
using podatki::kPodatki;
using podatki::kProstor;
using podatki::Napake;
using podatki::Pad;
using podatki::Pot16;
using podatki::VBesedilo;
using podatki::Vrstice;
using pomoc::TestniPar;

// The file loaded once, as an image, with the lexicon it was written from.
class Zbirka2Podatki : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char *ime : {"LRSLSL.TPZ", "lexicon.tsv", "lexicon-hunspell.tsv", "lexicon-multiword.tsv",
                            "abbreviations.tsv", "lexicon-keys.tsv"})
      if (!std::filesystem::exists(kPodatki + "/" + ime))
        manjka_ += std::string(manjka_.empty() ? "" : ", ") + ime;
    if (!manjka_.empty()) return;
    pot_ = new std::u16string(Pot16(kPodatki));
    par_ = new TestniPar(pot_->c_str());
    par_->parametri.slovarVPomnilniku = 1;
    stanjeNalaganja_ = par_->Nalozi();
  }
  static void TearDownTestSuite() {
    delete par_;
    delete pot_;
    par_ = nullptr;
    pot_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(manjka_.empty()) << "not built in " << kPodatki << ": " << manjka_ << " (install " << kPaketi
                                 << " and build again)";
    ASSERT_EQ(stanjeNalaganja_, 0);
    z_ = par_->Ustvari();
    ASSERT_EQ(z_->Stanje, 0);
  }

  // The readings of a form (library text). The lookup asks for no senses,
  // so only the records it wrote need preparing for the next one.
  std::vector<TOznakaBesede> Branja(const std::string &oblika) {
    TJTInicializirajOznake(branja_.get(), static_cast<size_t>(zapisanih_));
    int32_t n = z_->PoisciBesedo(oblika.c_str(), branja_.get(), kProstor, 1, 0);
    EXPECT_LT(n, kProstor) << oblika;
    zapisanih_ = std::max(0, std::min(n, kProstor));
    return std::vector<TOznakaBesede>(branja_.get(), branja_.get() + zapisanih_);
  }
  const std::string &Lema(uint32_t id) {
    auto it = leme_.find(id);
    if (it != leme_.end()) return it->second;
    char l[300] = {};
    z_->VrniLemo(id, l, sizeof l, nullptr, -1);
    return leme_.emplace(id, l).first->second;
  }
  // The reading of a form with the lemma text and tag, or null.
  const TOznakaBesede *Najdi(const std::vector<TOznakaBesede> &branja, const std::string &lema,
                             const std::string &msd) {
    for (const TOznakaBesede &o : branja)
      if (Pad(z_->VrniMsd(o.idOznake)) == msd && Lema(o.idLeme) == lema) return &o;
    return nullptr;
  }
  // Why the lemma's pattern does not give a form for the tag that has a
  // reading of the lemma with the tag the pattern answered; empty when it
  // does.
  std::string Tvori(uint32_t idLeme, const std::string &msd, int32_t strogo) {
    uint32_t vzorec = z_->VrniVzorec(idLeme);
    if (!vzorec) return "no pattern";
    uint32_t idOznake = 0;
    const char *o = z_->TvoriObliko(vzorec, msd.c_str(), &idOznake, strogo);
    if (!o) return "no form for " + msd;
    std::string oblika = o;
    for (const TOznakaBesede &b : Branja(oblika))
      if (b.idLeme == idLeme && b.idOznake == idOznake) return {};
    return "form " + oblika + " not found again";
  }

  static inline std::string manjka_;
  static inline std::u16string *pot_ = nullptr;
  static inline TestniPar *par_ = nullptr;
  static inline int32_t stanjeNalaganja_ = -1;
  std::unique_ptr<JzZbirka2> z_;
  std::unique_ptr<TOznakaBesede[]> branja_ = [] {
    std::unique_ptr<TOznakaBesede[]> b(new TOznakaBesede[kProstor]);
    TJTInicializirajOznake(b.get(), kProstor);
    return b;
  }();
  int32_t zapisanih_ = 0;
  std::unordered_map<uint32_t, std::string> leme_;
};

// A lexicon row as the tests compare it: library text, padded tag.
struct T_VRSTICA {
  std::string oblika, lema, msd, naglas, kljuc;
};

std::vector<T_VRSTICA> Leksikon(const std::string &ime) {
  std::vector<T_VRSTICA> v;
  for (const auto &s : Vrstice(ime)) {
    if (s.size() != 6) continue;
    T_VRSTICA r{VBesedilo(s[0]), VBesedilo(s[1]), Pad(s[2]), VBesedilo(s[4]), {}};
    r.kljuc = r.lema + '\t' + r.msd[0] + (r.msd[0] == 'S' ? r.msd[2] : '-');
    v.push_back(std::move(r));
  }
  return v;
}

// The rows the file was written from: the lexicon, then the lemmas of
// hunspell's affix classes.
std::vector<T_VRSTICA> VesLeksikon() {
  std::vector<T_VRSTICA> v = Leksikon("lexicon.tsv");
  std::vector<T_VRSTICA> h = Leksikon("lexicon-hunspell.tsv");
  v.insert(v.end(), std::make_move_iterator(h.begin()), std::make_move_iterator(h.end()));
  return v;
}

TEST_F(Zbirka2Podatki, HeaderStampAndTags) {
  EXPECT_EQ(z_->VrniZig(),
            static_cast<uint32_t>(IzracunajDan(1, 1, 1970) + ORATEL_SOURCE_DATE_EPOCH / 86400));
  EXPECT_EQ(z_->VrniLastnosti() & (TPZ_L_NAGLASI | TPZ_L_VZORCI_GESEL), TPZ_L_NAGLASI | TPZ_L_VZORCI_GESEL);
  EXPECT_STREQ(z_->VrniMsd(0), TJT_PRAZNA_OZNAKA);
  std::printf("collection file: %llu bytes\n",
              static_cast<unsigned long long>(std::filesystem::file_size(kPodatki + "/LRSLSL.TPZ")));
}

TEST_F(Zbirka2Podatki, EverySourceReadingIsFound) {
  const std::vector<T_VRSTICA> leksikon = VesLeksikon();
  ASSERT_GT(leksikon.size(), 450000u);
  Napake napake;
  std::string oblika;
  std::vector<TOznakaBesede> branja;
  for (const T_VRSTICA &r : leksikon) {
    if (r.oblika != oblika) branja = Branja(oblika = r.oblika);
    const TOznakaBesede *b = Najdi(branja, r.lema, r.msd);
    if (!b) {
      napake(r.oblika + " " + r.lema + "+" + r.msd + ": not found");
    } else if (!r.naglas.empty()) {
      const char *n = z_->VrniNaglas(b->idNaglasov[0]);
      if (!n || r.naglas != n) napake(r.oblika + " " + r.lema + ": accent " + (n ? n : "none"));
    }
  }
  std::printf("%zu readings looked up\n", leksikon.size());
  EXPECT_EQ(napake.Stevilo(), 0u) << napake.Opis();
}

TEST_F(Zbirka2Podatki, EveryEntryGivesTheFormOfEachOfItsTags) {
  const std::vector<T_VRSTICA> leksikon = VesLeksikon();
  Napake napake;
  size_t parov = 0;
  for (size_t i = 0; i < leksikon.size();) {
    size_t j = i;
    while (j < leksikon.size() && leksikon[j].kljuc == leksikon[i].kljuc) ++j;
    const std::vector<TOznakaBesede> branja = Branja(leksikon[i].oblika);
    const TOznakaBesede *b = Najdi(branja, leksikon[i].lema, leksikon[i].msd);
    const uint32_t vzorec = b ? z_->VrniVzorec(b->idLeme) : 0;
    // The entry's forms in order of first appearance, each with its tags:
    // a tag makes the first form that has a tag with all its letters (a
    // '-' of the tag asks for none).
    std::vector<std::pair<std::string, std::vector<std::string>>> oblike;
    std::set<std::string> tagi;
    for (size_t k = i; k < j; ++k) {
      auto it = std::find_if(oblike.begin(), oblike.end(),
                             [&](const auto &o) { return o.first == leksikon[k].oblika; });
      if (it == oblike.end()) it = oblike.insert(oblike.end(), {leksikon[k].oblika, {}});
      it->second.push_back(leksikon[k].msd);
      tagi.insert(leksikon[k].msd);
    }
    auto ima = [](const std::string &zahtevana, const std::string &shranjena) {
      for (size_t p = 0; p < TJT_DOLZINA_OZNAKE; ++p)
        if (zahtevana[p] != '-' && zahtevana[p] != shranjena[p]) return false;
      return true;
    };
    for (const std::string &msd : tagi) {
      ++parov;
      uint32_t idOznake = 0;
      const char *o = vzorec ? z_->TvoriObliko(vzorec, msd.c_str(), &idOznake, 1) : nullptr;
      if (msd[0] == 'I') {  // the punctuation pseudo-words give the character they stand for
        if (!o) napake(leksikon[i].lema + "+" + msd + ": nothing");
        continue;
      }
      const std::string *oblika = nullptr;
      for (const auto &[f, t] : oblike)
        if (!oblika && std::any_of(t.begin(), t.end(), [&](const std::string &x) { return ima(msd, x); }))
          oblika = &f;
      const std::string dana = Pad(z_->VrniMsd(idOznake));
      if (!o || *oblika != o || !ima(msd, dana))
        napake(leksikon[i].lema + "+" + msd + ": " + (o ? o : "nothing") + "+" + dana + ", not " + *oblika);
    }
    i = j;
  }
  std::printf("%zu (entry, tag) pairs generated\n", parov);
  EXPECT_EQ(napake.Stevilo(), 0u) << napake.Opis();
}

TEST_F(Zbirka2Podatki, EveryKeyResolvesInflectsAndIsFoundAgain) {
  std::map<std::string, size_t> kljucev;
  Napake napake;
  for (const auto &s : Vrstice("lexicon-keys.tsv")) {
    if (s[0] != "engine" && s[0] != "number") continue;
    ++kljucev[s[0]];
    const std::string kljuc = VBesedilo(s[1]);
    uint32_t idLeme = 0, idOznake = 0;
    if (z_->PoisciGeslo(kljuc.c_str(), &idLeme, &idOznake) != 0) {
      napake(s[1] + ": does not resolve");
      continue;
    }
    std::string zakaj = Tvori(idLeme, z_->VrniMsd(idOznake), 0);
    if (!zakaj.empty()) napake(s[1] + ": " + zakaj);
  }
  std::printf("%zu engine keys, %zu keys of numbers in words\n", kljucev["engine"], kljucev["number"]);
  EXPECT_GT(kljucev["engine"], 600u);
  EXPECT_GT(kljucev["number"], 1400u);
  EXPECT_EQ(napake.Stevilo(), 0u) << napake.Opis();
}

// The words of the contractions carry the exact tags the special entries
// name, and those readings inflect and are found again.
TEST_F(Zbirka2Podatki, SpecialEntryComponentsHaveTheirExactTags) {
  Napake napake;
  size_t n = 0;
  for (const auto &s : Vrstice("lexicon-keys.tsv")) {
    if (s[0] != "special") continue;
    ++n;
    const std::string beseda = VBesedilo(s[1]), msd = Pad(s[2]);
    const TOznakaBesede *b = nullptr;
    std::vector<TOznakaBesede> branja = Branja(beseda);
    for (const TOznakaBesede &o : branja)
      if (Pad(z_->VrniMsd(o.idOznake)) == msd) b = &o;
    if (!b) {
      napake(s[1] + " has no reading tagged " + msd);
      continue;
    }
    std::string zakaj = Tvori(b->idLeme, msd, 1);
    if (!zakaj.empty()) napake(s[1] + "+" + msd + ": " + zakaj);
  }
  EXPECT_EQ(n, 75u);
  EXPECT_EQ(napake.Stevilo(), 0u) << napake.Opis();
}

// The frequent words' table builds from the file, and each of their
// readings inflects and is found again.
TEST_F(Zbirka2Podatki, FrequentWordsAndPseudoWords) {
  std::vector<std::string> pogoste;
  Napake napake;
  for (const auto &s : Vrstice("lexicon-keys.tsv")) {
    if (s[0] == "frequent") pogoste.push_back(VBesedilo(s[1]));
    if (s[0] == "pseudo" && Branja(VBesedilo(s[1])).empty()) napake(s[1] + " has no reading");
  }
  ASSERT_EQ(pogoste.size(), TJT_STEVILO_POGOSTIH);
  std::vector<const char *> besede;
  for (const std::string &p : pogoste) besede.push_back(p.c_str());
  TestniPar par(pot_->c_str());
  ASSERT_EQ(par.Nalozi(besede), 0);
  for (size_t k = 0; k < pogoste.size(); ++k) {
    if (par.stevila[k] <= 0) napake(pogoste[k] + " has no reading in the frequent table");
    for (const TOznakaBesede &b : Branja(pogoste[k])) {
      std::string zakaj = Tvori(b.idLeme, z_->VrniMsd(b.idOznake), 1);
      if (!zakaj.empty())
        napake(pogoste[k] + " " + Lema(b.idLeme) + "+" + z_->VrniMsd(b.idOznake) + ": " + zakaj);
    }
  }
  EXPECT_EQ(napake.Stevilo(), 0u) << napake.Opis();
}

TEST_F(Zbirka2Podatki, AbbreviationsCarryTheirExpansions) {
  Napake napake;
  size_t n = 0;
  for (const auto &s : Vrstice("abbreviations.tsv")) {
    if (s.size() != 4 || s[2].empty()) continue;
    ++n;
    const std::string naglas = VBesedilo("#." + s[3]);
    bool najdeno = false;
    for (const TOznakaBesede &b : Branja(VBesedilo(s[2]))) {
      const char *a = z_->VrniNaglas(b.idNaglasov[0]);
      najdeno |= a && naglas == a;
    }
    if (!najdeno) napake(s[2] + ": no reading with the accent " + naglas);
  }
  EXPECT_GT(n, 50u);
  EXPECT_EQ(napake.Stevilo(), 0u) << napake.Opis();
}

// Every multi-word lemma whose words all have readings is a unit of its
// first word, and the unit lookup over each of its forms, its words with
// all their readings, gives each of its readings (the lookup's case mark
// aside); the unit's entry inflects.
TEST_F(Zbirka2Podatki, MultiWordLemmasAreFoundAsUnits) {
  std::vector<T_VRSTICA> vrstice = Leksikon("lexicon-multiword.tsv");
  Napake napake;
  size_t enot = 0, najdenih = 0;
  for (size_t i = 0; i < vrstice.size();) {
    size_t j = i;
    while (j < vrstice.size() && vrstice[j].kljuc == vrstice[i].kljuc) ++j;
    ++enot;
    const std::string &lema = vrstice[i].lema;
    std::vector<std::pair<std::string, std::string>> manjkajo;
    uint32_t idLeme = 0;
    for (size_t k = i; k < j; ++k) {
      std::vector<std::string> besede;
      std::stringstream t(vrstice[k].oblika);
      for (std::string w; std::getline(t, w, ' ');) besede.push_back(w);
      std::vector<uint32_t> leme;
      const std::vector<std::string> najdene = pomoc::ZvezeBesed(*z_, besede, &leme);
      const std::string iskana = lema + "+" + vrstice[k].msd.substr(0, 18);
      auto it = std::find(najdene.begin(), najdene.end(), iskana);
      if (it == najdene.end())
        manjkajo.emplace_back(vrstice[k].oblika, vrstice[k].msd);
      else
        idLeme = leme[static_cast<size_t>(it - najdene.begin())];
    }
    if (idLeme) {
      ++najdenih;
      for (const auto &[oblika, msd] : manjkajo)
        napake(oblika + " " + lema + "+" + msd + ": not found as the unit");
      if (!z_->TvoriObliko(z_->VrniVzorec(idLeme), vrstice[i].msd.c_str(), nullptr, 1))
        napake(lema + ": the unit's entry gives no form");
    }
    i = j;
  }
  std::printf("%zu of %zu multi-word lemmas are found as units\n", najdenih, enot);
  EXPECT_GE(enot, 30u);
  EXPECT_GE(najdenih * 10, enot * 8);  // a lemma with a word that has no reading is left out
  EXPECT_EQ(napake.Stevilo(), 0u) << napake.Opis();
}

}  // namespace
