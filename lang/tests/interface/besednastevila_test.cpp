// Numbers in words over a collection file that the writer makes from the
// numeral entries the speller names (their lemma texts as the lexicon
// builder writes them: "word'value", the group nouns plain).
#include "lang/interface/besednastevila.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/zbirkapomoc.h"

namespace {

using pomoc::TestniPar;
using pomoc::ZacasniImenik;

// Spells integers as words and checks three results: the dictionary keys asked for, the record
// filled for each word and the text put out. Vnosi is written to a collection file, which
// TestniPar loads and a key-logging collection reads, and that collection sits in the handle given
// to the speller. The fixture's records and key log are shared state that the next call
// overwrites, so a test must read Lema, Msd or kljuci before it calls Besede again. Small numbers
// and INT64_MIN pin down exact keys, while random input checks only that records and text agree.
struct T_VNOS {
  const char *lema;
  std::vector<JzPisecZbirke::T_OBLIKA> oblike;
  bool vzorec = true;
};

// Indeclinable words carry '-' for gender and number, so that any
// count's tag finds their one form; from five on the nominative and
// accusative carry "mr".
const std::vector<T_VNOS> &Vnosi() {
  static const std::vector<T_VNOS> v = {
      {"minus", {{"minus", "Somei"}, {"minusa", "Somer"}}},
      {"ni&ccaron;'0", {{"ni&ccaron;", "Kg---b"}}},
      {"en'1", {{"en", "Kgmeib"}, {"ena", "Kgzeib"}, {"enega", "Kgmerb"}}},
      {"dva'2", {{"dva", "Kgmdib"}, {"dva", "Kgmdtb"}, {"dveh", "Kgmdrb"}}},
      {"trije'3", {{"trije", "Kgmmib"}, {"treh", "Kgmmrb"}}},
      {"pet'5", {{"pet", "Kgmeib----mr"}, {"pet", "Kgmetb----mr"}, {"petih", "Kgm-rb"}}},
      {"petindvajset'25", {{"petindvajset", "Kgmeib----mr"}}},
      {"dvajset'20", {{"dvajset", "Kgmetb----mr"}}, false},
      {"sto'100", {{"sto", "Kg---b"}}},
      {"tiso&ccaron;'1000", {{"tiso&ccaron;", "Kg---b"}}},
      {"tiso&ccaron;i'1000", {{"tiso&ccaron;i", "Kvmeib"}, {"tiso&ccaron;ega", "Kvmerb"}}},
      {"milijon", {{"milijon", "Somei"}, {"milijona", "Somer"}, {"milijonov", "Sommr"}}},
  };
  return v;
}

// The pattern needs the bare word, so the value is cut off: "dva'2" gives "dva", while "milijon"
// has no apostrophe and comes back whole.
std::string OsnovaLeme(const std::string &lema) {
  size_t p = lema.find('\'');
  return p == std::string::npos ? lema : lema.substr(0, p);
}

int32_t ZapisiStevnike(const ZacasniImenik &imenik) {
  JzPisecZbirke p;
  for (const T_VNOS &v : Vnosi()) {
    auto g = p.DodajGeslo(v.lema);
    // An entry without a pattern still gets its readings below, so its key is found but no word
    // form can be built from it.
    if (v.vzorec) {
      JzPisecZbirke::T_VZOREC vz;
      vz.osnova = OsnovaLeme(v.lema);
      vz.oblike = v.oblike;
      p.NastaviVzorecGesla(g, p.DodajVzorec(vz));
    }
    for (const auto &o : v.oblike) p.DodajBranje(o.oblika.c_str(), g, o.msd.c_str());
  }
  return p.Zapisi(imenik.Datoteka("LRSLSL.TPZ").c_str());
}

// A tag without its trailing dashes.
std::string Kratko(std::string msd) {
  while (!msd.empty() && msd.back() == '-') msd.pop_back();
  // Dashes inside a tag stay: "Kgmeib--" becomes "Kgmeib", but "Kgmeib----mr" is kept whole
  // because it ends in a letter.
  return msd;
}

// The collection file that also writes down every key the speller asks
// for, its tag without the trailing dashes.
class JzZbirkaKljucev : public JzZbirka2 {
 public:
  using JzZbirka2::JzZbirka2;
  // The key is logged before the lookup, so keys the dictionary lacks are recorded too. The base
  // class's answer goes back unchanged, which leaves the speller's behaviour as it is.
  int32_t PoisciGeslo(const char *kljuc, uint32_t *idLeme, uint32_t *idOznake) override {
    kljuci.push_back(Kratko(kljuc));
    return JzZbirka2::PoisciGeslo(kljuc, idLeme, idOznake);
  }
  // Grows in the order of the lookups; Besede empties it, while direct calls of the other output
  // functions keep adding to it.
  std::vector<std::string> kljuci;
};

constexpr const char *kImenovalnik = "Kgmeib";

class BesednaStevila : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the first assertion because TearDown runs even after a failed SetUp and
    // releases these records.
    TJTInicializirajOznake(o, kZapisov);
    // The file has to exist before Nalozi on the next line can load it.
    ASSERT_EQ(ZapisiStevnike(imenik), 0);
    ASSERT_EQ(par.Nalozi(), 0);
    z = new JzZbirkaKljucev(&par.parametri, par.izvor, par.cilj, par.pogosteBesede, par.prve, par.stevila,
                            par.pogosteAnalize.get(), par.slika, par.velikostSlike, nullptr, nullptr);
    z->NastaviSkupnePodatke(par.tabela.get(), &par.zaklep, nullptr, nullptr, par.stanjeNalaganja);
    ASSERT_EQ(z->Stanje, 0);
    // The handle takes over the collection here; z remains as a plain pointer through which tests
    // reach the key log and the lemma and tag texts.
    rocaj.zbirka.reset(z);
  }
  void TearDown() override { TJTSprostiOznake(o, kZapisov); }

  // The speller's words in library text, one string.
  std::string Besede(int64_t stevilo, const char *predloga = kImenovalnik, size_t n = kZapisov) {
    // Without this the log would mix in keys of earlier calls, and comparisons with one number's
    // keys would fail.
    z->kljuci.clear();
    char izhod[256];
    EXPECT_STATUS(TJTUbesediSteviloSgml(&rocaj, stevilo, predloga, o, n, izhod, sizeof izhod), 0);
    std::string s;
    // The output is a list of terminated words closed by an empty one, so each step skips a word
    // and its terminator: "dva", "en" and the empty word are read as "dva en".
    for (const char *p = izhod; *p; p += std::strlen(p) + 1) s += (s.empty() ? "" : " ") + std::string(p);
    return s;
  }
  // Reads record k of the latest call; a lemma that can't be fetched gives an empty string, so the
  // comparison fails with a readable value.
  std::string Lema(size_t k) {
    char l[64];
    return z->VrniLemo(o[k].idLeme, l, sizeof l, "", 0) == 0 ? l : "";
  }
  std::string Msd(size_t k) { return Kratko(z->VrniMsd(o[k].idOznake)); }

  // Room for the longest case here, INT64_MIN, which asks for 19 keys.
  static constexpr size_t kZapisov = 24;
  ZacasniImenik imenik;
  TestniPar par{imenik.PotU()};
  RTJTZbirka rocaj;
  JzZbirkaKljucev *z = nullptr;
  TOznakaBesede o[kZapisov];
};

// Each key is a lemma, a plus sign and a tag. The template's case goes to the last word: 2000 with
// "Kgmerb" keeps "dva" at "Kgmdtb" and asks for the thousand with "Kgmerb". A numeral before a
// group noun sets the noun's number, so 3000000 asks for "Sommi" and 5000000 for "Sommr", while
// 1000 and 1000000 have no word for one. If more words follow the group, its numeral changes:
// "pet" has "Kgmeib" in 5000000 but "Kgmetb" in 5000001.
TEST_F(BesednaStevila, KeysTheSpellerComposes) {
  struct Primer {
    int64_t stevilo;
    const char *predloga;
    std::vector<std::string> kljuci;
  } primeri[] = {
      {0, kImenovalnik, {"ni&ccaron;'0+Kgmeib"}},
      {0, "Kvmeib", {"ni&ccaron;ti'0+Kvmeib"}},
      {1000, kImenovalnik, {"tiso&ccaron;'1000+Kgmeib"}},
      {2000, kImenovalnik, {"dva'2+Kgmdtb", "tiso&ccaron;'1000+Kgmeib"}},
      {2000, "Kgmerb", {"dva'2+Kgmdtb", "tiso&ccaron;'1000+Kgmerb"}},
      {2001, kImenovalnik, {"dva'2+Kgmdtb", "tiso&ccaron;'1000+Kgmeib", "en'1+Kgmeib"}},
      {2000, "Kvmeib", {"dva'2+Kgmdtb", "tiso&ccaron;i'1000+Kvmeib"}},
      {1000000, kImenovalnik, {"milijon+Somei"}},
      {5000000, kImenovalnik, {"pet'5+Kgmeib", "milijon+Sommr"}},
      {2000000, "Kgmerb", {"dva'2+Kgmdrb", "milijon+Somdr"}},
      {3000000, kImenovalnik, {"trije'3+Kgmmib", "milijon+Sommi"}},
      {5000001, kImenovalnik, {"pet'5+Kgmetb", "milijon+Sommr", "en'1+Kgmeib"}},
      {25, kImenovalnik, {"petindvajset'25+Kgmeib----mr"}},
      {25, "Kgmetb", {"petindvajset'25+Kgmetb----mr"}},
      {25, "Kgmerb", {"petindvajset'25+Kgmmrb"}},
      {21, "Kvmeib", {"enaindvajseti'21+Kvmeib"}},
      {1, "Kgz-rb", {"en'1+Kgzerb"}},
      {300, kImenovalnik, {"tristo'300+Kgmeib"}},
      {300, "Kvmeib", {"tristoti'300+Kvmeib"}},
      {105, kImenovalnik, {"sto'100+Kgmetb", "pet'5+Kgmeib----mr"}},
      {300000, kImenovalnik, {"tristo'300+Kgmetb", "tiso&ccaron;'1000+Kgmeib"}},
      {200000000, kImenovalnik, {"dvesto'200+Kgmeib", "milijon+Sommr"}},
      {44, kImenovalnik, {"&scaron;tiriin&scaron;tirideset'44+Kgmeib----mr"}},
      {-3, kImenovalnik, {"minus+Somei", "trije'3+Kgmmib"}},
      {INT64_MIN,
       kImenovalnik,
       {"minus+Somei", "devet'9+Kgmetb", "trilijon+Sommr", "dvesto'200+Kgmetb", "triindvajset'23+Kgzetb",
        "bilijarda+Sozmr", "tristo'300+Kgmetb", "dvainsedemdeset'72+Kgmetb", "bilijon+Sommr",
        "&scaron;estintrideset'36+Kgzetb", "milijarda+Sozmr", "osemsto'800+Kgmetb",
        "&scaron;tiriinpetdeset'54+Kgmetb", "milijon+Sommr", "sedemsto'700+Kgmetb",
        "petinsedemdeset'75+Kgmetb", "tiso&ccaron;'1000+Kgmeib", "osemsto'800+Kgmetb",
        "osem'8+Kgmeib----mr"}},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(std::to_string(p.stevilo) + " " + p.predloga);
    // The returned words are ignored, since many of these keys are not in the fixture's dictionary
    // and their words are left out.
    Besede(p.stevilo, p.predloga);
    EXPECT_EQ(z->kljuci, p.kljuci);
  }
}

TEST_F(BesednaStevila, WordsWithTheirReadings) {
  EXPECT_EQ(Besede(2001), "dva tiso&ccaron; en");
  EXPECT_EQ(Lema(0), "dva'2");
  EXPECT_EQ(Msd(0), "Kgmdtb");
  EXPECT_EQ(Lema(1), "tiso&ccaron;'1000");
  EXPECT_EQ(Msd(1), "Kg---b");  // the indeclinable form's own reading
  EXPECT_EQ(Lema(2), "en'1");
  EXPECT_EQ(Msd(2), "Kgmeib");
  EXPECT_EQ(o[2].steviloBesed, 1);
  // The record after the last word is empty, with lemma 0 and an all-ones tag, and so marks the
  // end of the list.
  EXPECT_EQ(o[3].idLeme, 0u);
  EXPECT_EQ(o[3].idOznake, 0xFFFFFFFFu);

  EXPECT_EQ(Besede(5000000), "pet milijonov");
  // The key asked for "Kgmeib", but the record holds the full tag of the form that was found.
  EXPECT_EQ(Msd(0), "Kgmeib----mr");
  EXPECT_EQ(Lema(1), "milijon");
  EXPECT_EQ(Msd(1), "Sommr");

  EXPECT_EQ(Besede(-3), "minus trije");
  EXPECT_EQ(Lema(0), "minus");
  EXPECT_EQ(Besede(25), "petindvajset");
  EXPECT_EQ(Msd(0), "Kgmeib----mr");
  EXPECT_EQ(Besede(0), "ni&ccaron;");
  EXPECT_EQ(Besede(2000, "Kvmerb"), "dva tiso&ccaron;ega");
}

TEST_F(BesednaStevila, UnknownKeysAndWordsWithoutFormsAreLeftOut) {
  // "sedem'7" is not in the dictionary; the records stay empty.
  EXPECT_EQ(Besede(7), "");
  EXPECT_EQ(o[0].idLeme, 0u);
  // "dvajset'20" resolves but has no pattern: the thousand moves up.
  EXPECT_EQ(Besede(20000), "tiso&ccaron;");
  // Both keys were looked up, so the missing word was dropped after its lookup and not skipped
  // beforehand.
  EXPECT_EQ(z->kljuci.size(), 2u);
  EXPECT_EQ(Lema(0), "tiso&ccaron;'1000");
  EXPECT_EQ(o[1].idLeme, 0u);
  // The most negative number: the words the fixture has.
  EXPECT_EQ(Besede(INT64_MIN), "minus milijonov tiso&ccaron;");
}

// Each word needs a record, and the spelling stops when they are used up: with two records "en" is
// not even looked up, and with none no key is asked for at all.
TEST_F(BesednaStevila, RecordsRunOut) {
  EXPECT_EQ(Besede(2001, kImenovalnik, 2), "dva tiso&ccaron;");
  EXPECT_EQ(z->kljuci.size(), 2u);
  EXPECT_EQ(Besede(-3, kImenovalnik, 1), "minus");
  EXPECT_EQ(Besede(-3, kImenovalnik, 0), "");
  EXPECT_TRUE(z->kljuci.empty());
}

TEST_F(BesednaStevila, OutputForms) {
  char16_t w[32];
  EXPECT_STATUS(TJTUbesediStevilo(&rocaj, 2001, kImenovalnik, o, kZapisov, w, 32), 0);
  const char16_t kPricakovano[] = u"dva\0tiso\u010D\0en\0";
  // The explicit length is needed because the text contains terminators: 4 units for "dva", 6 for
  // the thousand, 3 for "en" and 1 that closes the list make 14.
  EXPECT_EQ(std::u16string(w, 14), std::u16string(kPricakovano, 14));

  char a[32];
  // The same list takes 15 bytes here, since the letter U+010D is two bytes in UTF-8.
  EXPECT_STATUS(TJTUbesediSteviloA(&rocaj, 2001, kImenovalnik, o, kZapisov, a, 32), 0);
  EXPECT_EQ(std::string(a, 15), std::string("dva\0tiso\xC4\x8D\0en\0\0", 15));

  // Whole words only, and the list stays closed.
  EXPECT_STATUS(TJTUbesediStevilo(&rocaj, 2001, kImenovalnik, o, kZapisov, w, 10), OPOMBA_TJT_ODREZANO);
  // The first two words fill all 10 units and leave no room for the closing terminator, so the
  // second word is dropped whole.
  EXPECT_EQ(std::u16string(w, 5), std::u16string(u"dva\0\0", 5));
  // 14 units are an exact fit; one fewer, as in the next call, gives the truncation note.
  EXPECT_STATUS(TJTUbesediStevilo(&rocaj, 2001, kImenovalnik, o, kZapisov, w, 14), 0);
  EXPECT_STATUS(TJTUbesediStevilo(&rocaj, 2001, kImenovalnik, o, kZapisov, w, 13), OPOMBA_TJT_ODREZANO);
  // The records are filled whatever the text's room.
  EXPECT_STATUS(TJTUbesediStevilo(&rocaj, 2001, kImenovalnik, o, kZapisov, nullptr, 0), OPOMBA_TJT_ODREZANO);
  EXPECT_EQ(Lema(2), "en'1");

  EXPECT_STATUS(TJTUbesediStevilo(nullptr, 1, kImenovalnik, o, kZapisov, w, 32), NAPAKA_ARGUMENT);
  EXPECT_STATUS(TJTUbesediStevilo(&rocaj, 1, nullptr, o, kZapisov, w, 32), NAPAKA_ARGUMENT);
  // A null buffer is refused only together with a capacity above zero; with capacity 0 it was
  // accepted above.
  EXPECT_STATUS(TJTUbesediStevilo(&rocaj, 1, kImenovalnik, o, kZapisov, nullptr, 32), NAPAKA_ARGUMENT);
  RTJTZbirka brez;
  EXPECT_STATUS(TJTUbesediStevilo(&brez, 1, kImenovalnik, o, kZapisov, w, 32), NAPAKA_TJT_ZBIRKA);
}

// Random numbers and templates: the call succeeds, the records hold one
// reading per word up to a record of lemma 0, and the list is closed.
TEST_F(BesednaStevila, RandomNumbersAndTemplates) {
  // The fixed seed makes each run repeat the same 3000 cases.
  std::mt19937_64 g(41);
  const char crke[] = "-KgvmzsedmirdtmoSabc";
  for (int k = 0; k < 3000; ++k) {
    int64_t stevilo = static_cast<int64_t>(g());
    // Every third number is brought below 100000 in size, sign kept, because 64-bit draws would
    // hardly ever be that small.
    if (k % 3 == 0) stevilo %= 100000;
    std::string predloga;
    for (size_t i = g() % 22; i > 0; --i) predloga += crke[g() % (sizeof crke - 1)];
    size_t n = g() % 6;
    size_t kapaciteta = g() % 40;
    char16_t w[40];
    int32_t s = TJTUbesediStevilo(&rocaj, stevilo, predloga.c_str(), o, n, w, kapaciteta);
    // Truncation is a note and not an error, so it passes here; only negative statuses fail.
    ASSERT_GE(s, 0);
    size_t besed = 0;
    while (besed < n && o[besed].idLeme) ++besed;
    // A truncated text may hold fewer words than there are records, so the two are compared only
    // when everything fitted.
    if (s == 0) {
      size_t v = 0, p = 0;
      for (; w[p]; p += std::char_traits<char16_t>::length(w + p) + 1) ++v;
      ASSERT_EQ(v, besed) << stevilo << " " << predloga;
      // After the loop p stands on the closing terminator, which must lie within the capacity
      // given to the call.
      ASSERT_LT(p, kapaciteta);
    }
    TJTSprostiOznake(o, n);
  }
}

}  // namespace
