// The language-pair classes, their source languages' data and the shared
// load and release of a pair, on its own and through the library's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/jedro/kopica.h"
#include "base/tokovi/pomdatoteka.h"
#include "lang/dictionaries/pari.h"
#include "lang/dictionaries/pisec.h"
#include "lang/interface/zagon.h"
#include "lang/tests/support/slovar_pomoc.h"
#include "lang/tests/support/zbirkapomoc.h"
#include "platform/codepage.h"

namespace {

using slovar_pomoc::ZacasnaMapa;

// Two of the Slovenian rules, a comment and lines that are no rules.
constexpr const char *kPravila =
    "# ending, lemma ending, tag, fourth field, exceptions\n"
    "ska\tski\tPvomdi------------x\n"
    "ev\tev\tSometn------------x\t\tcev\r\n"
    "\tski\tP\n"
    "ni tabulatorja\n"
    "a\tb\tPredolga-oznaka-z-20\n";

// Writes the small lexicon as the collection file of a pair, under the name the pair classes look
// for: Slovenian to Slovenian gives LRSLSL.TPZ. A section is added only when one is passed. A
// failed ASSERT here ends just this helper, and the calling test runs on.
void ZapisiZbirko(const ZacasnaMapa &mapa, int32_t izvor = TJT_JEZIK_SL, int32_t cilj = TJT_JEZIK_SL,
                  const std::string &razdelek = {}) {
  JzPisecZbirke p(izvor, cilj);
  pomoc::NapolniMaliLeksikon(p);
  if (!razdelek.empty()) p.NastaviSlovarZbirke(razdelek.data(), razdelek.size());
  std::string ime =
      mapa.Ime(std::string("LR") + VrniKodoJezikaZbirke(izvor) + VrniKodoJezikaZbirke(cilj) + ".TPZ");
  ASSERT_EQ(p.Zapisi(slovar_pomoc::U16(ime).c_str()), 0);
}

// A reference to the pair's one shared block, so what a test reads through it follows each later
// load and release.
T_PODATKIPARA &SLSL() { return JzZbirka2SLSL::Podatki(); }

// The pair's data are the process's: every test leaves them released.
class SkupnoNalaganje : public ::testing::Test {
 protected:
  // Both paths name the same temporary folder. Rules are read once per process, so the tests that
  // load this pair all write the same rule text; otherwise the results would depend on which of
  // them ran first.
  void SetUp() override {
    p.velikost = sizeof p;
    p.potZbirke = mapa.Pot16();
    p.potSkupnegaSlovarja = mapa.Pot16();
    mapa.Zapisi("KONCNICESL.TXT", kPravila);
  }
  // SprostiSkupno returns 0 for each load given back and -1 when none is held. Releasing until it
  // fails brings the count to 0 even when a test stopped at an ASSERT with loads still held.
  void TearDown() override {
    while (JzZbirka2SLSL::SprostiSkupno() == 0) {
    }
  }

  ZacasnaMapa mapa;
  T_TJTPARAMETRI p{};
};

TEST_F(SkupnoNalaganje, TheFirstLoadReadsEverythingAndLaterOnesOnlyCount) {
  ZapisiZbirko(mapa);
  mapa.Zapisi("JZSLSLST.TXT", "zbirka#1\n");
  mapa.Zapisi("JZSLSLST.DIC", "skupni#2\n");
  mapa.Zapisi("JZSLSLGE.DIC", "biti+Gpn:glagol\n");
  // Everything is written before this call, because a load that finds the pair already loaded
  // reads no files.
  ASSERT_EQ(JzZbirka2SLSL::NaloziSkupno(&p), 0);
  T_PODATKIPARA &d = SLSL();
  EXPECT_EQ(d.StanjeNalaganja, 2);
  EXPECT_EQ(d.StevecNalaganj, 1);
  EXPECT_STREQ(d.TabelaOznak, TJT_PRAZNA_OZNAKA);  // the file's table, 19 dashes first
  // The slot after the blank tag is filled too, which a table holding the blank tag alone would
  // not pass.
  EXPECT_NE(d.TabelaOznak[DOLZINA_MSD], 0);
  EXPECT_EQ(d.SlovarZbirke.Stanje, 0);
  EXPECT_EQ(d.SkupniSlovar.Stanje, 0);
  // No image is kept unless slovarVPomnilniku is set, and here it is 0.
  EXPECT_EQ(d.SlikaDatoteke, nullptr);
  // The readings of frequent words: "je" first, "za" tenth.
  EXPECT_EQ(d.PrvaPogostaAnaliza[0], 0);
  // The index is the word's place in the source language's list of frequent words, so "je" is 0
  // and "za", the tenth, is 9.
  EXPECT_EQ(d.SteviloPogostihAnaliz[0], 2);  // "je" of "biti" and of another entry
  EXPECT_EQ(d.SteviloPogostihAnaliz[9], 1);
  EXPECT_EQ(d.SteviloPogostihAnaliz[1], 0);  // "in" is not in the file

  JzZbirka2SLSL z(&p);
  ASSERT_EQ(z.Stanje, 0);
  TOznakaBesede o[8];
  TJTInicializirajOznake(o, 8);
  // The capital does not matter: "Za" gets the reading stored for "za".
  ASSERT_EQ(z.VrniPogosteAnalize("Za", o, 8), 1);
  EXPECT_STREQ(z.VrniMsd(o[0].idOznake), "Dpet---------------");
  // "zbirka" stands only in the .TXT file and "skupni" only in the .DIC file, so the two answers
  // together show that both dictionaries were loaded.
  EXPECT_STREQ(z.PoisciUporabniski1("zbirka"), "1");
  EXPECT_STREQ(z.PoisciUporabniski1("skupni"), "2");
  uint32_t biti = 0, gpn = 0;
  // The third dictionary is asked by the ids of the entry and its tag, so "biti+Gpn" is resolved
  // to both ids first.
  ASSERT_EQ(z.PoisciGeslo("biti+Gpn", &biti, &gpn), 0);
  EXPECT_STREQ(z.VrniUporabniske3(biti, gpn), "glagol");
  // The ending rules of the source language, read from their file.
  ASSERT_EQ(z.UganiPoKoncnici("slovenska", o, 8), 1);
  EXPECT_STREQ(z.VrniMsd(o[0].idOznake), "Pvomdi------------x");
  char lema[64];
  // The id of a guessed lemma names only the rule, so the form must be passed again. "slovenska"
  // loses "ska" and gains "ski", then '+', the first letter of the tag and '*' follow.
  z.VrniLemo(o[0].idLeme, lema, sizeof lema, "slovenska", -1);
  EXPECT_STREQ(lema, "slovenski+P*");
  EXPECT_EQ(z.UganiPoKoncnici("pecev", o, 8), 0);  // the exception
  TJTSprostiOznake(o, 8);

  // A second load reads nothing: without the files the data stay.
  std::filesystem::remove_all(mapa.Ime(""));
  // The folder is left there but empty. A load that read again would fail for want of the
  // collection file, as the next test shows.
  std::filesystem::create_directory(mapa.Ime(""));
  EXPECT_EQ(JzZbirka2SLSL::NaloziSkupno(&p), 0);
  EXPECT_EQ(d.StevecNalaganj, 2);
  EXPECT_STREQ(z.PoisciUporabniski1("skupni"), "2");
  // The first release only lowers the count from 2 to 1. The second brings it to 0, and that one
  // empties the dictionaries.
  EXPECT_EQ(JzZbirka2SLSL::SprostiSkupno(), 0);
  EXPECT_EQ(d.StanjeNalaganja, 2);
  EXPECT_EQ(d.SkupniSlovar.Stanje, 0);
  EXPECT_EQ(JzZbirka2SLSL::SprostiSkupno(), 0);
  EXPECT_EQ(d.StanjeNalaganja, 0);
  EXPECT_EQ(d.StevecNalaganj, 0);
  // -99 is the state of a dictionary with nothing loaded, the same as after a failed load.
  EXPECT_EQ(d.SlovarZbirke.Stanje, -99);
  EXPECT_EQ(d.SkupniSlovar.Stanje, -99);
  EXPECT_STREQ(d.TabelaOznak, TJT_PRAZNA_OZNAKA);  // the tag table stays
  EXPECT_EQ(JzZbirka2SLSL::SprostiSkupno(), -1);
}

TEST_F(SkupnoNalaganje, AFailedLoadTakesItsCountBackAndTheNextOneLoads) {
  mapa.Zapisi("JZSLSLST.DIC", "skupni#2\n");
  // The load raises the count before it knows whether it will succeed, so a failure has to undo
  // this as well. A count left at 1 would make the next load skip the reading.
  EXPECT_EQ(JzZbirka2SLSL::NaloziSkupno(&p), -1);  // no collection file
  EXPECT_EQ(SLSL().StevecNalaganj, 0);
  EXPECT_EQ(SLSL().StanjeNalaganja, 0);
  EXPECT_EQ(SLSL().SkupniSlovar.Stanje, -99);
  EXPECT_EQ(JzZbirka2SLSL::SprostiSkupno(), -1);

  // A file of another version fails before any dictionary is read.
  ZapisiZbirko(mapa);
  std::string tpz = mapa.Preberi("LRSLSL.TPZ");
  std::string drugo = tpz;
  // One byte is changed and the rest is the good file, so the refusal can come only from this
  // byte. The untouched copy in tpz is written back below.
  drugo[132] = 15;
  mapa.Zapisi("LRSLSL.TPZ", drugo);
  EXPECT_EQ(JzZbirka2SLSL::NaloziSkupno(&p), -1);
  EXPECT_EQ(SLSL().StevecNalaganj, 0);

  mapa.Zapisi("LRSLSL.TPZ", tpz);
  // The two failures have left nothing behind: this load starts from a count of 0 and reads the
  // files in full. It is still held at the end of the test, and TearDown gives it back.
  ASSERT_EQ(JzZbirka2SLSL::NaloziSkupno(&p), 0);
  EXPECT_EQ(SLSL().StanjeNalaganja, 2);
  JzZbirka2SLSL z(&p);
  EXPECT_EQ(z.Stanje, 0);
  EXPECT_STREQ(z.PoisciUporabniski1("skupni"), "2");
}

// The collection dictionary comes from the file's section when it has one,
// and the image from memory serves collections after the file is gone.
TEST_F(SkupnoNalaganje, SectionAndImageOfTheCollectionFile) {
  // This file serves only to build the section. It is loaded into vir, written to a memory stream
  // and stored in the collection file, and then overwritten with another value for the same word.
  // The answer for "iz" thus tells which source was used.
  mapa.Zapisi("JZSLSLST.TXT", "iz#razdelka\n");
  JzUporabniskiSlovar vir;
  ASSERT_EQ(vir.Nalozi(&p, TJT_JEZIK_SL, TJT_JEZIK_SL, nullptr, TJT_SLOVAR_ZBIRKE), 0);
  RPomDatoteka razdelek;
  ASSERT_EQ(vir.ZapisiVTok(razdelek), 0);
  // The section is binary, so the string is built from a pointer and a length; building it from
  // the pointer alone would stop at the first zero byte.
  ZapisiZbirko(mapa, TJT_JEZIK_SL, TJT_JEZIK_SL,
               std::string(static_cast<const char *>(razdelek.VrniPodatke()), razdelek.VrniVelikost()));
  mapa.Zapisi("JZSLSLST.TXT", "iz#datotek\n");  // not read: the section wins
  // Asks the load to keep the whole collection file in memory.
  p.slovarVPomnilniku = 1;
  ASSERT_EQ(JzZbirka2SLSL::NaloziSkupno(&p), 0);
  EXPECT_NE(SLSL().SlikaDatoteke, nullptr);
  // With the file gone, a collection made now can reach state 0 only through the image.
  std::filesystem::remove(mapa.Ime("LRSLSL.TPZ"));
  JzZbirka2SLSL z(&p);
  ASSERT_EQ(z.Stanje, 0);
  EXPECT_STREQ(z.PoisciUporabniski1("iz"), "razdelka");
  EXPECT_EQ(z.DodajUporabniski1("iz", "x"), 0);  // to the shared dictionary
  EXPECT_STREQ(z.PoisciUporabniski1("iz"), "x");
  // This was the only load, so its release also frees the image.
  EXPECT_EQ(JzZbirka2SLSL::SprostiSkupno(), 0);
  EXPECT_EQ(SLSL().SlikaDatoteke, nullptr);
  EXPECT_EQ(SLSL().VelikostSlike, 0u);
}

// Starts of the library load the pair through the set-up.
TEST_F(SkupnoNalaganje, TheLibrarysStartLoadsThePair) {
  // Registers the pair with the library before the first start, which then loads and counts it
  // without a direct call to NaloziSkupno.
  NastaviSkupnePodatkeTJT(&TJT_SKUPNI_PODATKI_SLSL);
  // A null list asks for the number of pairs alone. n begins at 99 so that a call which never sets
  // it is not taken for an answer of 0.
  auto pari = [] {
    size_t n = 99;
    EXPECT_EQ(TJTVrniJezikovnePare(nullptr, &n), 0);
    return n;
  };
  // A missing file: no pair, and nothing stays counted.
  ASSERT_EQ(TJTInicializiraj(nullptr, mapa.Pot16(), nullptr, mapa.Pot16(), nullptr, 0, 0), 0);
  EXPECT_EQ(pari(), 0u);
  EXPECT_EQ(SLSL().StevecNalaganj, 0);
  EXPECT_EQ(TJTZakljuci(), 0);

  ZapisiZbirko(mapa);
  mapa.Zapisi("JZSLSLST.DIC", "skupni#2\n");
  ASSERT_EQ(TJTInicializiraj(nullptr, mapa.Pot16(), nullptr, mapa.Pot16(), nullptr, 0, 0), 0);
  EXPECT_EQ(pari(), 1u);
  EXPECT_EQ(SLSL().StanjeNalaganja, 2);
  EXPECT_EQ(SLSL().StevecNalaganj, 1);
  // The start's block names the library's paths.
  T_TJTPARAMETRI rocaj{};
  // A block made by hand with the paths the library took at its start, so this collection looks in
  // the same folders as the start did.
  rocaj.velikost = sizeof rocaj;
  rocaj.potZbirke = VrniPotZbirkeTJT();
  rocaj.potSkupnegaSlovarja = VrniPotSkupnegaSlovarjaTJT();
  {
    // The inner block ends this collection before the library is closed and the shared data it
    // reads are released.
    JzZbirka2SLSL z(&rocaj);
    ASSERT_EQ(z.Stanje, 0);
    EXPECT_STREQ(z.PoisciUporabniski1("skupni"), "2");
  }
  // A further start needs no paths. The library counts its own starts, so the pair stays at one
  // load, and only the TJTZakljuci that matches the first start releases it.
  ASSERT_EQ(TJTInicializiraj(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(SLSL().StevecNalaganj, 1);  // the second start only counts
  EXPECT_EQ(TJTZakljuci(), 0);
  EXPECT_EQ(SLSL().StanjeNalaganja, 2);
  EXPECT_EQ(TJTZakljuci(), 0);
  EXPECT_EQ(SLSL().StanjeNalaganja, 0);
  EXPECT_EQ(SLSL().StevecNalaganj, 0);
}

TEST(PariZbirk, EachClassIsItsPairAndChecksTheFile) {
  ZacasnaMapa mapa;
  ZapisiZbirko(mapa);
  T_TJTPARAMETRI p{};
  p.velikost = sizeof p;
  p.potZbirke = mapa.Pot16();
  // No shared load is needed here: the constructor opens the collection file itself.
  EXPECT_EQ(JzZbirka2SLSL(&p).Stanje, 0);
  JzZbirka2SLEN angl(&p);
  EXPECT_EQ(angl.Stanje, -2);  // no LRSLEN.TPZ
  // The copy gives the Slovenian to English class a readable file under the right name, so the
  // failure below comes from the languages written inside it. A missing file is -2 and a wrong
  // pair -4.
  std::filesystem::copy_file(mapa.Ime("LRSLSL.TPZ"), mapa.Ime("LRSLEN.TPZ"));
  EXPECT_EQ(JzZbirka2SLEN(&p).Stanje, -4);  // the file is SL/SL

  // The languages come from the class and not from the file. Most of the pairs below have no file
  // here, and their objects still report the right two numbers.
  auto jezika = [](const JzZbirka0 &z) { return std::make_pair(z.IzvorniJezik, z.CiljniJezik); };
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(jezika(JzZbirka2SLSQ(&p)), P(0, 10));
  EXPECT_EQ(jezika(JzZbirka2SLDE(&p)), P(0, 1));
  EXPECT_EQ(jezika(JzZbirka2ENSL(&p)), P(2, 0));
  EXPECT_EQ(jezika(JzZbirka2ENEN(&p)), P(2, 2));
  EXPECT_EQ(jezika(JzZbirka2ENSQ(&p)), P(2, 10));
  EXPECT_EQ(jezika(JzZbirka2SQSL(&p)), P(10, 0));
  EXPECT_EQ(jezika(JzZbirka2SQEN(&p)), P(10, 2));
  EXPECT_EQ(jezika(JzZbirka2SQSQ(&p)), P(10, 10));
  EXPECT_EQ(jezika(JzZbirka2FRSL(&p)), P(4, 0));
  EXPECT_EQ(jezika(JzZbirka2FREN(&p)), P(4, 2));
  EXPECT_EQ(jezika(JzZbirka2FRFR(&p)), P(4, 4));
  EXPECT_EQ(jezika(JzZbirka2DESL(&p)), P(1, 0));
  EXPECT_EQ(jezika(JzZbirka2DEEN(&p)), P(1, 2));
  EXPECT_EQ(jezika(JzZbirka2DEDE(&p)), P(1, 1));
  EXPECT_EQ(jezika(JzZbirka2HRSL(&p)), P(6, 0));
  EXPECT_EQ(jezika(JzZbirka2HRHR(&p)), P(6, 6));
  // Pairs of their own data: loading one leaves the others alone.
  EXPECT_NE(&JzZbirka2SLSL::Podatki(), &JzZbirka2SLEN::Podatki());

  // English guesses nothing and Croatian has no special entries.
  ZapisiZbirko(mapa, TJT_JEZIK_EN, TJT_JEZIK_EN);
  JzZbirka2ENEN en(&p);
  TOznakaBesede o[4];
  TJTInicializirajOznake(o, 4);
  EXPECT_EQ(en.UganiPoKoncnici("slovenska", o, 4), 0);
  // A null form in the first row means an empty table, so callers can walk the result without
  // testing the pointer.
  EXPECT_EQ(PosebnaGeslaJezika(TJT_JEZIK_HR)[0].oblika, nullptr);
  EXPECT_EQ(PosebnaGeslaJezika(TJT_JEZIK_EN)[0].oblika, nullptr);
}

TEST(PariZbirk, FrequentWordsOfTheSourceLanguages) {
  const char *const *sl = PogosteBesedeJezika(TJT_JEZIK_SL);
  ASSERT_NE(sl, nullptr);
  std::vector<std::string> besede(sl, sl + TJT_STEVILO_POGOSTIH);
  EXPECT_EQ(besede.front(), "je");
  EXPECT_EQ(besede.back(), "vsi");
  for (const char *w : {"&scaron;e", "&ccaron;e", "ve&ccaron;", "&zcaron;e", "ni&ccaron;", "&ccaron;len"})
    EXPECT_NE(std::find(besede.begin(), besede.end(), w), besede.end()) << w;
  EXPECT_STREQ(PogosteBesedeJezika(TJT_JEZIK_EN)[0], "the");
  EXPECT_STREQ(PogosteBesedeJezika(TJT_JEZIK_EN)[99], "should");
  const char *const *sq = PogosteBesedeJezika(TJT_JEZIK_SQ);
  // Only the first fifty places hold Albanian words; from index 50 on "lis" fills the list. Every
  // list that exists must have TJT_STEVILO_POGOSTIH entries, because the arrays of frequent
  // readings use the same index.
  EXPECT_STREQ(sq[0], "t&euml;");
  EXPECT_STREQ(sq[49], "gjith&euml;");
  EXPECT_STREQ(sq[50], "lis");
  EXPECT_STREQ(sq[99], "lis");
  for (int32_t jezik : {TJT_JEZIK_FR, TJT_JEZIK_HR}) {
    EXPECT_STREQ(PogosteBesedeJezika(jezik)[0], "est");
    EXPECT_STREQ(PogosteBesedeJezika(jezik)[99], "est");
  }
  // A language without a list gives null, not an empty list, so the result must be tested before
  // it is indexed.
  EXPECT_EQ(PogosteBesedeJezika(TJT_JEZIK_DE), nullptr);
}

TEST(PariZbirk, SlovenianSpecialEntriesFollowTheirRules) {
  const T_POSEBNOGESLO *g = PosebnaGeslaJezika(TJT_JEZIK_SL);
  size_t n = 0;
  while (g[n].oblika) ++n;
  ASSERT_EQ(n, 212u);
  // One expected row of the table. vrstica counts from 1, so row 148 is g[147]. prva and druga are
  // the two words the contracted form stands for, and vzorec1 and vzorec2 the tag patterns for
  // them.
  struct Primer {
    size_t vrstica;  // from 1
    const char *oblika, *lema, *oznaka, *naglas;
    int32_t koda;
    const char *prva, *druga, *vzorec1, *vzorec2;
  };
  // Samples from the separate groups of rows. Some rows differ in one field only: 148 and 149 are
  // both "ena" with the same words, and just the second pattern changes, from "Dperm" to "Dperd".
  // Rows inserted in the middle shift every later number here.
  const Primer kPrimeri[] = {
      {1, "&ccaron;ezse", "&ccaron;ezse", "Zp---t--zor--------", "#&ccaron;&eacute;z|se", 0, "&ccaron;ez",
       "sebe", "Dpet---------------", "Zp---t--nos--------"},
      {3, "&ccaron;ezenj", "&ccaron;ezme", "Zotmet--z-r--------", "#&ccaron;&eacute;|zenj", 0, "&ccaron;ez",
       "njega", "Dpet---------------", "Zotmet--n-s------e-"},
      {21, "mednja", "medme", "Zotsmt--z-r--------", "#m&eacute;d|nja", -2, "med", "nje",
       "Dpetm--------------", "Zotsmt--n-s------m-"},
      {42, "nanj", "name", "Zotmet--z-r--------", "#n&aacute;nj", 0, "na", "njega", "Dpet---------------",
       "Zotmet--n-s------e-"},
      {55, "obenj", "obme", "Zotmet--z-r--------", "#&oacute;b|enj", 0, "ob", "njega", "Dpet---------------",
       "Zotmet--n-s------e-"},
      {68, "podenj", "podme", "Zotmet--z-r--------", "#p&oacute;d|enj", 0, "pod", "njega",
       "Dpet---------------", "Zotmet--n-s------e-"},
      {105, "skozse", "skozse", "Zp---t--zor--------", "#sk&oacute;z|se", 0, "skozi", "sebe",
       "Dpet---------------", "Zp---t--nos--------"},
      {107, "skozenj", "skozme", "Zotmet--z-r--------", "#sk&oacute;|zenj", 0, "skozi", "njega",
       "Dpet---------------", "Zotmet--n-s------e-"},
      {130, "vate", "vame", "Zod-et--z-r--------", "#v&aacute;|te", 0, "v", "tebe", "Dpet---------------",
       "Zod-et--n-s------e-"},
      {143, "zate", "zame", "Zod-et--z-r--------", "#z&aacute;|te", 0, "za", "tebe", "Dpet---------------",
       "Zod-et--n-s------e-"},
      {144, "zanjga", "zame", "Zotmet--z-r--------", "#z&aacute;nj", -2, "za", "njega", "Dpet---------------",
       "Zotmet--n-s------e-"},
      {148, "ena", "en", "Kzzeib-------------", "#&ecirc;|na", 0, "ena", "od", "Kgzeib-------------",
       "Dperm--------------"},
      {149, "ena", "en", "Kzzeib-------------", "#&ecirc;|na", 0, "ena", "od", "Kgzeib-------------",
       "Dperd--------------"},
      {161, "eden", "en", "Kzmeib-------------", "#&ecirc;|den", 0, "eden", "od", "Kgmeib--s----------",
       "Dperd--------------"},
      {186, "daje", "da", "Vdedid-------------", "#da|je", -1, "da", "je", "Vdedid-------------",
       "Gppste--n----------"},
      {198, "nato", "nato", "Rco----------------", "#na|t&oacute;", -1, "na", "to", "Dpet---------------",
       "Zk-set----s------e-"},
      {208, "neglede", "neglede", "Rso----------------", "#ne|gle|d&eacute;", -2, "ne", "glede",
       "Ln-----------------", "Rso----------------"},
      {212, "troje", "troje", "Ki-etb----mr-------", "#tr&oacute;|je", 0, "troje", "stvari",
       "Ki-etb----mr-------", "Sozmr---m----------"},
  };
  for (const Primer &p : kPrimeri) {
    const T_POSEBNOGESLO &v = g[p.vrstica - 1];
    EXPECT_STREQ(v.oblika, p.oblika) << p.vrstica;
    EXPECT_STREQ(v.lema, p.lema) << p.vrstica;
    EXPECT_STREQ(v.oznaka, p.oznaka) << p.vrstica;
    EXPECT_STREQ(v.naglas, p.naglas) << p.vrstica;
    EXPECT_EQ(v.koda, p.koda) << p.vrstica;
    EXPECT_STREQ(v.besede[0], p.prva) << p.vrstica;
    EXPECT_STREQ(v.besede[1], p.druga) << p.vrstica;
    // The list of words ends with a null after the second.
    EXPECT_EQ(v.besede[2], nullptr) << p.vrstica;
    EXPECT_STREQ(v.vzorci[0], p.vzorec1) << p.vrstica;
    EXPECT_STREQ(v.vzorci[1], p.vzorec2) << p.vrstica;
  }
  // Every row: 19-letter tags and patterns, an accent string, a code of
  // the four.
  int kode[4] = {};
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(std::strlen(g[i].oznaka), 19u) << i;
    EXPECT_EQ(std::strlen(g[i].vzorci[0]), 19u) << i;
    EXPECT_EQ(std::strlen(g[i].vzorci[1]), 19u) << i;
    EXPECT_EQ(g[i].naglas[0], '#') << i;
    // An ASSERT, because the code is used as an index next: -2 to 1 become 0 to 3, and any other
    // value would write outside kode.
    ASSERT_TRUE(g[i].koda >= -2 && g[i].koda <= 1) << i;
    ++kode[g[i].koda + 2];
  }
  // Sixteen rows have code -2 and, by the next line, twenty-four have -1. The other 172 of the 212
  // are left for 0 and 1.
  EXPECT_EQ(kode[0], 11 + 4 + 1);  // -2: the nja rows, zanjga/zanga, neglede
  EXPECT_EQ(kode[1], 14 + 3 + 4 + 3);
}

TEST(PravilaKoncnic, LinesOfTheRuleFile) {
  size_t n = 0;
  // Two of the six lines become rules. The comment, the line with an empty ending, the line
  // without tabs and the one with a 20-letter tag are passed over, and the good lines around them
  // are kept.
  T_PRAVILOKONCNICE *r = RazcleniPravilaKoncnic(kPravila, std::strlen(kPravila), &n);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(n, 2u);
  EXPECT_STREQ(r[0].koncnica, "ska");
  EXPECT_STREQ(r[0].koncnicaLeme, "ski");
  EXPECT_STREQ(r[0].oznaka, "Pvomdi------------x");
  // A fourth field that is missing is null, while one that is there but empty is "", as the second
  // rule shows.
  EXPECT_EQ(r[0].neuporabljeno, nullptr);
  EXPECT_EQ(r[0].izjeme[0], nullptr);
  EXPECT_EQ(r[0].dolzina, 3);  // measured
  EXPECT_STREQ(r[1].koncnica, "ev");
  EXPECT_STREQ(r[1].neuporabljeno, "");
  // That line ends in "\r\n", so this also shows that the '\r' does not become part of the
  // exception.
  EXPECT_STREQ(r[1].izjeme[0], "cev");
  EXPECT_EQ(r[1].izjeme[1], nullptr);
  EXPECT_EQ(r[2].koncnica, nullptr);
  SprostiBlok(r);

  // In order: an empty exception between two commas, six exceptions, a sixth field, a control
  // character in the ending, a missing tag and an empty tag. Each drops the whole line; nothing is
  // cut to fit.
  for (const char *slaba : {"a\tb\tP\t\tx,,y\n", "a\tb\tP\t\t1,2,3,4,5,6\n", "a\tb\tP\t\tx\tvec\n",
                            "a\x01\tb\tP\n", "a\tb\n", "a\tb\t\n"}) {
    r = RazcleniPravilaKoncnic(slaba, std::strlen(slaba), &n);
    EXPECT_EQ(n, 0u) << slaba;
    SprostiBlok(r);
  }
  // The counterpart of the bad lines: five exceptions are the most a rule can hold, an empty lemma
  // ending is allowed, and the last line needs no line break.
  const char *pet = "a\t\tP\t\t1,2,3,4,5";
  r = RazcleniPravilaKoncnic(pet, std::strlen(pet), &n);
  ASSERT_EQ(n, 1u);
  EXPECT_STREQ(r[0].izjeme[4], "5");
  EXPECT_STREQ(r[0].koncnicaLeme, "");
  SprostiBlok(r);

  // Random and mutated texts give tables that end and hold their fields.
  std::mt19937 g(33);
  std::string seme = kPravila;
  for (int krog = 0; krog < 3000; ++krog) {
    std::string t = seme;
    for (int k = 0; k < 6; ++k) {
      // Case 2 can shorten the text to nothing, and a remainder by a size of 0 is undefined; hence
      // the test for an empty text here and again before a byte is overwritten.
      size_t m = t.empty() ? 0 : g() % t.size();
      switch (g() % 3) {
        case 0: t.insert(m, 1, "\t\n,#\r"[g() % 5]); break;
        case 1:
          if (!t.empty()) t[m] = static_cast<char>(g());
          break;
        case 2: t.resize(m); break;
      }
    }
    r = RazcleniPravilaKoncnic(t.data(), t.size(), &n);
    ASSERT_NE(r, nullptr);
    for (size_t i = 0; i < n; ++i) {
      ASSERT_NE(r[i].koncnica, nullptr);
      // The measured length must match the ending whatever bytes the text held, since guessing
      // relies on it to compare the end of a word.
      EXPECT_EQ(static_cast<size_t>(r[i].dolzina), std::strlen(r[i].koncnica));
      EXPECT_LE(std::strlen(r[i].oznaka), 19u);
    }
    // The row after the last rule closes the table even when n is 0.
    EXPECT_EQ(r[n].koncnica, nullptr);
    SprostiBlok(r);
  }
}

TEST(PravilaKoncnic, ReadOnceFromTheCollectionFolder) {
  ZacasnaMapa mapa;
  T_TJTPARAMETRI p{};
  p.potZbirke = mapa.Pot16();
  // German rules are read by no other test.
  T_PRAVILOKONCNICE *prej = PravilaKoncnicJezika(TJT_JEZIK_DE);
  // Before anything is read the language already has a table, an empty one. Rules stay for the
  // life of the process, so this holds only until German rules are first read.
  EXPECT_EQ(prej->koncnica, nullptr);
  // 1 means that there is no rule file. It is not remembered as done, so the next call, with the
  // file in place, reads it.
  EXPECT_EQ(NaloziPravilaKoncnic(TJT_JEZIK_DE, &p), 1);
  mapa.Zapisi("KONCNICEDE.TXT", "chen\tchen\tSosn\n");
  EXPECT_EQ(NaloziPravilaKoncnic(TJT_JEZIK_DE, &p), 0);
  T_PRAVILOKONCNICE *po = PravilaKoncnicJezika(TJT_JEZIK_DE);
  // The new rules come in a table of their own and the empty one is not filled in place, so
  // whoever holds the old pointer still sees an empty table.
  ASSERT_NE(po, prej);
  EXPECT_STREQ(po[0].koncnica, "chen");
  EXPECT_EQ(prej->koncnica, nullptr);  // collections made before keep their table
  mapa.Zapisi("KONCNICEDE.TXT", "lein\tlein\tSosn\n");
  // Once read, the rules are final: the call reports 0 but does not open the changed file, and the
  // pointer stays the same.
  EXPECT_EQ(NaloziPravilaKoncnic(TJT_JEZIK_DE, &p), 0);
  EXPECT_EQ(PravilaKoncnicJezika(TJT_JEZIK_DE), po);
  // An unknown language is an error for the load, but the lookup still answers with an empty table
  // and not with null.
  EXPECT_EQ(NaloziPravilaKoncnic(99, &p), -1);
  EXPECT_EQ(PravilaKoncnicJezika(99)->koncnica, nullptr);
}

// Loads, collections and releases of one pair from several threads: the
// data are read when the count rises from 0 and stay while any thread
// holds a load.
TEST(SkupnoNalaganjeNiti, LoadsCollectionsAndReleasesAtOnce) {
  ZacasnaMapa mapa;
  ZapisiZbirko(mapa);
  mapa.Zapisi("JZSLSLST.DIC", "skupni#2\n");
  mapa.Zapisi("KONCNICESL.TXT", kPravila);
  T_TJTPARAMETRI p{};
  p.velikost = sizeof p;
  p.potZbirke = mapa.Pot16();
  p.potSkupnegaSlovarja = mapa.Pot16();
  // 240 loads and as many releases in all. The count can fall to 0 and rise again many times, so
  // reading and releasing the data meet the other threads' loads.
  constexpr int kNiti = 6, kKrogov = 40;
  // The threads only add to this counter, and the result is checked once after the join.
  std::atomic<int> napak{0};
  std::vector<std::thread> niti;
  for (int i = 0; i < kNiti; ++i) {
    niti.emplace_back([&] {
      // Each thread passes its own copy of the block, so the pair's data are all that the threads
      // share.
      T_TJTPARAMETRI moj = p;
      for (int k = 0; k < kKrogov; ++k) {
        if (JzZbirka2SLSL::NaloziSkupno(&moj) != 0) ++napak;
        {
          // The collection lives in the inner block, so it is gone before this thread gives back
          // the load that keeps the shared data in place.
          JzZbirka2SLSL z(&moj);
          TOznakaBesede o[4];
          TJTInicializirajOznake(o, 4);
          const char *v = z.PoisciUporabniski1("skupni");
          // The same answers as in the tests with one thread: "2" from the shared dictionary, two
          // readings of "je" and one guess. A thread that met half-loaded data would miss one of
          // them.
          if (z.Stanje != 0 || !v || std::strcmp(v, "2") != 0 || z.VrniPogosteAnalize("je", o, 4) != 2 ||
              z.UganiPoKoncnici("slovenska", o, 4) != 1)
            ++napak;
          TJTSprostiOznake(o, 4);
        }
        if (JzZbirka2SLSL::SprostiSkupno() != 0) ++napak;
      }
    });
  }
  for (auto &t : niti) t.join();
  EXPECT_EQ(napak, 0);
  EXPECT_EQ(SLSL().StevecNalaganj, 0);
  EXPECT_EQ(SLSL().StanjeNalaganja, 0);
  // -1 shows that no load was left over: loads and releases matched exactly.
  EXPECT_EQ(JzZbirka2SLSL::SprostiSkupno(), -1);
}

}  // namespace

// The size given is that of the whole array in 16-bit units with the terminator, not the room
// still free. The text is appended after what is already there.
TEST(VecbajtnoBesedilo, AppendsInTheCodePageOrLeavesTheWideTextAsItWas) {
  char16_t ime[12] = u"LR";
  EXPECT_EQ(DodajVecbajtnoBesedilo(ime, 12, "SL\xE8", 1250), 0);  // 0xE8 is č in 1250
  EXPECT_EQ(std::u16string(ime), u"LRSLč");
  // Six bytes but five units, since the first two bytes are one letter in UTF-8. The room is
  // counted after conversion: the text grows from five units to ten.
  EXPECT_EQ(DodajVecbajtnoBesedilo(ime, 12, "\xC5\xA1.TPZ", CP_UTF8), 0);
  EXPECT_EQ(std::u16string(ime), u"LRSLčš.TPZ");
  EXPECT_EQ(DodajVecbajtnoBesedilo(ime, 12, "", 1250), 0);
  EXPECT_EQ(std::u16string(ime), u"LRSLčš.TPZ");
  // Room for one more unit and the terminator: two units do not fit.
  EXPECT_EQ(DodajVecbajtnoBesedilo(ime, 12, "ab", 1250), -1);
  EXPECT_EQ(std::u16string(ime), u"LRSLčš.TPZ");
  EXPECT_EQ(DodajVecbajtnoBesedilo(ime, 12, "a", 1250), 0);
  EXPECT_EQ(std::u16string(ime), u"LRSLčš.TPZa");
  // Bad input: no terminator in the room, an unknown code page, null texts.
  char16_t polno[3] = {u'a', u'b', u'c'};
  // The search for the end of the text must stop at the given size, because this array has no
  // terminator to find.
  EXPECT_EQ(DodajVecbajtnoBesedilo(polno, 3, "x", 1250), -1);
  char16_t kratko[8] = u"x";
  EXPECT_EQ(DodajVecbajtnoBesedilo(kratko, 8, "y", 9999), -1);
  // The failed conversion has left the text and its terminator as they were.
  EXPECT_EQ(std::u16string(kratko), u"x");
  EXPECT_EQ(DodajVecbajtnoBesedilo(nullptr, 8, "y", 1250), -1);
  EXPECT_EQ(DodajVecbajtnoBesedilo(kratko, 8, nullptr, 1250), -1);
}
