// The collection file: opening and header checks, the parameter list and
// stamp, the image, and the pair's shared load and release.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/jedro/datum.h"
#include "base/tokovi/fizdatoteka.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/tests/support/zbirkapomoc.h"

namespace {

using pomoc::TestniPar;
using pomoc::ZacasniImenik;

// Stores a 32-bit value low byte first, which is how the tests damage single fields of the fixture
// file. A test writes the file, patches a copy of its bytes, writes that back and opens it in one
// of two ways: Ustvari builds a collection whose Stanje tells how the opening went, while Nalozi
// fills the state shared by the pair and returns 0 or -1. Entry k of the section offsets stands at
// 148 + 4 * k. The index is not checked, so four bytes must exist from it on.
void PostaviU32(std::vector<uint8_t> &b, size_t i, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
}
uint32_t U32(const std::vector<uint8_t> &b, size_t i) { return PreberiU32(b.data() + i); }

// Everything the fixture's lookups answer, as text.
std::string Odgovori(JzZbirka2 &z) {
  std::string s;
  for (const std::string &beseda : pomoc::OblikeMalegaLeksikona()) {
    TOznakaBesede o[20];
    TJTInicializirajOznake(o, 20);
    int32_t n = z.PoisciBesedo(beseda.c_str(), o, 20, 0, 0);
    s += beseda + ":";
    for (int32_t k = 0; k < n; ++k) {
      char lema[300];
      z.VrniLemo(o[k].idLeme, lema, sizeof lema, nullptr, -1);
      const char *naglas = z.VrniNaglas(o[k].idNaglasov[0]);
      // A reading without an accent gives a null pointer, which must not reach the string, so it
      // is written as nothing.
      s += std::string(" ") + lema + "+" + z.VrniMsd(o[k].idOznake) + (naglas ? naglas : "") + "/" +
           std::to_string(o[k].VrniPomen(0)) + "/" + std::to_string(o[k].VrniPomen(6));
    }
    s += "\n";
    // Pairs with the initialisation above, inside the loop, because each word gets a new array.
    TJTSprostiOznake(o, 20);
  }
  return s;
}

class Datoteka : public ::testing::Test {
 protected:
  ZacasniImenik imenik;
  void SetUp() override { ASSERT_EQ(pomoc::ZapisiMaloZbirko(imenik), 0); }
  std::vector<uint8_t> Bajti() { return imenik.Preberi("LRSLSL.TPZ"); }
  void Zapisi(const std::vector<uint8_t> &b) { imenik.Zapisi("LRSLSL.TPZ", b); }
  int32_t Stanje() {
    // A new pair each time, and no Nalozi: the state comes from opening the file alone, with
    // nothing left over from an earlier case.
    TestniPar par(imenik.PotU());
    return par.Ustvari()->Stanje;
  }
};

TEST_F(Datoteka, DiskFileAndImageAnswerAlike) {
  TestniPar disk(imenik.PotU());
  ASSERT_EQ(disk.Nalozi(), 0);
  EXPECT_EQ(disk.velikostSlike, 0u);
  auto z = disk.Ustvari();
  ASSERT_EQ(z->Stanje, 0);

  TestniPar spomin(imenik.PotU());
  // Must be set before Nalozi, which reads the file into the image only when asked; the first pair
  // left it unset and has an image size of 0.
  spomin.parametri.slovarVPomnilniku = 1;
  ASSERT_EQ(spomin.Nalozi(), 0);
  ASSERT_NE(spomin.slika, nullptr);
  EXPECT_EQ(spomin.velikostSlike, Bajti().size());
  // Once the image is loaded the file is no longer needed.
  std::filesystem::remove(imenik.Pot() / "LRSLSL.TPZ");
  auto s = spomin.Ustvari();
  ASSERT_EQ(s->Stanje, 0);
  // z was opened before the file was removed and has to go on answering after it, while s answers
  // from its image. The last check of the test opens a new pair, which finds no file.
  std::string izDiska = Odgovori(*z), izSlike = Odgovori(*s);
  EXPECT_EQ(izDiska, izSlike);
  EXPECT_NE(izDiska.find("cesta: cesta+Sozei--------------#c&eacute;|sta"), std::string::npos) << izDiska;
  EXPECT_EQ(s->VrniParameter(2), z->VrniParameter(2));
  EXPECT_EQ(TestniPar(imenik.PotU()).Ustvari()->Stanje, TJT_ZBIRKA_NIDATOTEKE);
}

TEST_F(Datoteka, HeaderAndSectionChecks) {
  const std::vector<uint8_t> dobra = Bajti();
  struct Primer {
    const char *kaj;
    // A plain function pointer, so the lambdas below capture nothing and work out their offsets
    // from the bytes they are given.
    void (*pokvari)(std::vector<uint8_t> &);
    // The state expected from the opening. The lemma index, for example, is entry 6, so its offset
    // stands at 148 + 24 = 172; a zero there means the section is absent, which the accents (entry
    // 7) may be and the lemma index and trie may not.
    int32_t stanje;
  } primeri[] = {
      {"version 15", [](std::vector<uint8_t> &b) { PostaviU32(b, 132, 15); }, TJT_ZBIRKA_RAZLICICA},
      {"target EN", [](std::vector<uint8_t> &b) { PostaviU32(b, 144, TJT_JEZIK_EN); }, TJT_ZBIRKA_RAZLICICA},
      {"magic", [](std::vector<uint8_t> &b) { b[128] ^= 1; }, TJT_ZBIRKA_ZNACKA},
      {"no whole header", [](std::vector<uint8_t> &b) { b.resize(187); }, TJT_ZBIRKA_ZNACKA},
      {"empty", [](std::vector<uint8_t> &b) { b.clear(); }, TJT_ZBIRKA_ZNACKA},
      {"no lemma index", [](std::vector<uint8_t> &b) { PostaviU32(b, 148 + 4 * 6, 0); }, TJT_ZBIRKA_RAZDELKI},
      {"no trie", [](std::vector<uint8_t> &b) { PostaviU32(b, 148 + 4 * 2, 0); }, TJT_ZBIRKA_RAZDELKI},
      {"trie past the end",
       [](std::vector<uint8_t> &b) { PostaviU32(b, 148 + 4 * 2, static_cast<uint32_t>(b.size())); },
       TJT_ZBIRKA_RAZDELKI},
      {"accents in the header", [](std::vector<uint8_t> &b) { PostaviU32(b, 148 + 4 * 7, 100); },
       TJT_ZBIRKA_RAZDELKI},
      {"no accents", [](std::vector<uint8_t> &b) { PostaviU32(b, 148 + 4 * 7, 0); }, 0},
      {"parameters cut off",
       [](std::vector<uint8_t> &b) {
         // Follows entry 8, at 148 + 32 = 180, to the section itself and overwrites its first
         // word, so the offset stays good and only the content is wrong.
         PostaviU32(b, U32(b, 148 + 4 * 8), 200);  // the list is the last but one section
       },
       TJT_ZBIRKA_RAZDELKI},
  };
  for (const Primer &p : primeri) {
    // Each case starts from the good bytes, so damage does not add up and a state can be put down
    // to one change.
    std::vector<uint8_t> b = dobra;
    p.pokvari(b);
    Zapisi(b);
    EXPECT_EQ(Stanje(), p.stanje) << p.kaj;
  }
}

TEST_F(Datoteka, AnotherPairsFile) {
  ASSERT_EQ(pomoc::ZapisiMaloZbirko(imenik, TJT_JEZIK_SL, TJT_JEZIK_EN), 0);
  // The file takes the name the SL-SL pair looks for, so it is found and opened, and only the
  // languages in its header can give it away.
  std::filesystem::rename(imenik.Pot() / "LRSLEN.TPZ", imenik.Pot() / "LRSLSL.TPZ");
  EXPECT_EQ(Stanje(), TJT_ZBIRKA_RAZLICICA);
  TestniPar par(imenik.PotU());
  EXPECT_EQ(par.Nalozi(), -1);  // the collection the load builds refuses it
  EXPECT_EQ(par.stanjeNalaganja, 0);
}

TEST(DatotekaZbirke, ParametersAndStamp) {
  ZacasniImenik imenik;
  JzPisecZbirke p;
  pomoc::NapolniMaliLeksikon(p);
  std::vector<JzPisecZbirke::T_SKLIC> parametri;
  // Parameter k holds 1000 + k, so a value read back shows its own index. The list has 200
  // entries, yet index 92 is the last one answered and 93 gives 0.
  for (uint32_t k = 0; k < 200; ++k) parametri.push_back(1000 + k);
  p.NastaviParametre(parametri);
  // Milliseconds divided by those of a day give a day number; for 1 January 2000 the stamp reads
  // 2451545, its Julian day number.
  p.NastaviZig(static_cast<uint32_t>(RDatum(1, 1, 2000).vrednost / MS_NA_DAN));
  ASSERT_EQ(p.Zapisi(imenik.Datoteka("LRSLSL.TPZ").c_str()), 0);
  TestniPar par(imenik.PotU());
  auto z = par.Ustvari();
  ASSERT_EQ(z->Stanje, 0);
  EXPECT_EQ(z->VrniZig(), 2451545u);
  EXPECT_EQ(z->VrniParameter(0), 1000);
  EXPECT_EQ(z->VrniParameter(92), 1092);
  EXPECT_EQ(z->VrniParameter(93), 0);
}

TEST_F(Datoteka, SharedLoadReadsTagTableAndFrequentWords) {
  TestniPar par(imenik.PotU());
  ASSERT_EQ(par.Nalozi({"je", "za", "Cesta", "nepoznana"}), 0);
  // 2 is the state of a finished load; a release or a failed load leaves 0.
  EXPECT_EQ(par.stanjeNalaganja, 2);
  EXPECT_STREQ(par.tabela.get(), TJT_PRAZNA_OZNAKA);
  EXPECT_EQ(par.stevila[0], 2);  // "je": biti and biti (v)
  EXPECT_EQ(par.stevila[1], 1);
  EXPECT_EQ(par.stevila[2], 1);  // the trie ignores case
  EXPECT_EQ(par.stevila[3], 0);
  // The readings of the words lie one after another: two for "je" and one for "za" put the first
  // of "Cesta" at index 3.
  EXPECT_EQ(par.prve[2], 3);
  auto z = par.Ustvari();
  TOznakaBesede o[4];
  TJTInicializirajOznake(o, 4);
  // Asked with a capital although the list was loaded with "je", so this lookup must ignore case
  // too.
  ASSERT_EQ(z->VrniPogosteAnalize("Je", o, 4), 2);
  EXPECT_STREQ(z->VrniMsd(o[1].idOznake), "Gvpste--n----------");
  EXPECT_STREQ(z->VrniLemoBrezOznak(o[1].idLeme, nullptr, -1, 1), "biti");
  par.Sprosti();
  EXPECT_EQ(par.stanjeNalaganja, 0);
}

TEST_F(Datoteka, SharedLoadRefusesWhatIsNotACollection) {
  const std::vector<uint8_t> dobra = Bajti();
  const uint32_t s0 = U32(dobra, 148);
  // s0 is where the tag table's section starts and l its first word, the length of the text. The
  // text begins at s0 + 4 and its last byte is s0 + 4 + l - 1.
  const uint32_t l = U32(dobra, s0);
  struct Primer {
    const char *kaj;
    std::vector<uint8_t> bajti;
    bool praznaTabela;  // the table left as one slot of dashes
  };
  std::vector<Primer> primeri;
  // Works on its own copy of the good bytes. Taking the change as auto lets these lambdas capture
  // s0 and l.
  auto pokvarjena = [&](auto pokvari) {
    std::vector<uint8_t> b = dobra;
    pokvari(b);
    return b;
  };
  primeri.push_back({"version 15", pokvarjena([](auto &b) { PostaviU32(b, 132, 15); }), false});
  primeri.push_back({"length not 20n+1", pokvarjena([&](auto &b) { PostaviU32(b, s0, l - 1); }), true});
  // 380001 is 20 * 19000 + 1, so it passes the 20n+1 rule and only the size limit can refuse it.
  primeri.push_back({"longer than the table", pokvarjena([&](auto &b) { PostaviU32(b, s0, 380001); }), true});
  // Two bytes before the end there is no room for the four bytes of the length.
  primeri.push_back({"past the file",
                     pokvarjena([&](auto &b) { PostaviU32(b, 148, static_cast<uint32_t>(b.size() - 2)); }),
                     true});
  primeri.push_back({"no closing NUL", pokvarjena([&](auto &b) { b[s0 + 4 + l - 1] ^= 0x40; }), true});
  // Byte 19 of the first slot is the NUL behind its 19 letters; the closing NUL of the whole text
  // stays intact.
  primeri.push_back({"a slot without NUL", pokvarjena([&](auto &b) { b[s0 + 4 + 19] ^= 0x01; }), true});
  for (const Primer &p : primeri) {
    Zapisi(p.bajti);
    TestniPar par(imenik.PotU());
    // A mark that tells two failures apart: a file refused by its header leaves it standing, while
    // a failure over the table itself replaces it with the tag of dashes.
    std::memcpy(par.tabela.get(), "Xyz", 4);
    EXPECT_EQ(par.Nalozi(), -1) << p.kaj;
    EXPECT_EQ(par.stanjeNalaganja, 0) << p.kaj;
    EXPECT_EQ(par.slika, nullptr) << p.kaj;
    if (p.praznaTabela) {
      EXPECT_STREQ(par.tabela.get(), TJT_PRAZNA_OZNAKA) << p.kaj;
      // The slot after the dashes must be empty too, so that no half-read tags follow the first
      // one.
      EXPECT_EQ(par.tabela[DOLZINA_MSD], 0) << p.kaj;
    } else {
      EXPECT_STREQ(par.tabela.get(), "Xyz") << p.kaj;  // nothing loaded
    }
  }
  std::filesystem::remove(imenik.Pot() / "LRSLSL.TPZ");
  TestniPar brez(imenik.PotU());
  EXPECT_EQ(brez.Nalozi(), -1);
  EXPECT_STREQ(brez.tabela.get(), TJT_PRAZNA_OZNAKA);
}

// The dictionary steps of the load: what each is handed.
struct Koraki {
  // Static, because the steps are plain functions with no object to write to; a test must
  // therefore zero the counters before each load.
  static inline std::string razdelek;
  static inline int izRazdelka = 0, izDatotek = 0, skupni = 0;
  static int32_t IzRazdelka(JzUporabniskiSlovar *, RDatoteka &d, uint64_t konec) {
    ++izRazdelka;
    // The step is handed only the end of the section, so it relies on the file already standing at
    // the section's start.
    int64_t zacetek = d.VrniPolozaj();
    razdelek.assign(static_cast<size_t>(konec - static_cast<uint64_t>(zacetek)), 0);
    d.Beri(razdelek.data(), razdelek.size());
    return 0;
  }
  static int32_t IzDatotek(JzUporabniskiSlovar *, const T_TJTPARAMETRI *, JzZbirka0 *) {
    return ++izDatotek, 0;
  }
  static int32_t Skupni(JzUporabniskiSlovar *, const T_TJTPARAMETRI *, JzZbirka0 *) { return ++skupni, 0; }
  static constexpr JzZbirka2::T_NALAGANJESLOVARJEV kKoraki{IzRazdelka, IzDatotek, Skupni, nullptr};
};

TEST(DatotekaZbirke, CollectionDictionarySectionGoesToTheDictionary) {
  ZacasniImenik imenik;
  for (bool sRazdelkom : {false, true}) {
    JzPisecZbirke p;
    pomoc::NapolniMaliLeksikon(p);
    // The length is given because the text has a NUL inside: 2 letters, the NUL and 5 letters make
    // 8 bytes.
    if (sRazdelkom) p.NastaviSlovarZbirke("ST\0lists", 8);
    ASSERT_EQ(p.Zapisi(imenik.Datoteka("LRSLSL.TPZ").c_str()), 0);
    Koraki::izRazdelka = Koraki::izDatotek = Koraki::skupni = 0;
    TestniPar par(imenik.PotU());
    ASSERT_EQ(par.Nalozi({}, &Koraki::kKoraki), 0);
    EXPECT_EQ(Koraki::izRazdelka, sRazdelkom ? 1 : 0);
    // The section takes the place of the dictionary files: exactly one of the two steps runs, and
    // the shared step runs in both cases.
    EXPECT_EQ(Koraki::izDatotek, sRazdelkom ? 0 : 1);
    EXPECT_EQ(Koraki::skupni, 1);
    if (sRazdelkom) {
      EXPECT_EQ(Koraki::razdelek, std::string("ST\0lists", 8));
    }
    auto z = par.Ustvari();
    uint64_t zacetek = 0, konec = 0;
    EXPECT_EQ(z->VrniMejeRazdelka(TPZ_SLOVAR, &zacetek, &konec), sRazdelkom);
    if (sRazdelkom) {
      EXPECT_EQ(konec - zacetek, 8u);
    }
  }
}

}  // namespace
