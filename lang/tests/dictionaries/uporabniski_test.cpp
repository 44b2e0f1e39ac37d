// The user dictionary: the line grammars of its lists, their lookups, the
// collection file's section and the collection's operations over the pair's
// two dictionaries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/tokovi/pomdatoteka.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/slovar_pomoc.h"
#include "platform/file.h"

namespace {

using slovar_pomoc::Beseda;
using slovar_pomoc::NapolniZapis;
using slovar_pomoc::ZacasnaMapa;
using slovar_pomoc::Zbirka;

// Each test writes list files into its own temporary folder and then loads them, since a load
// reads what is on disk at that moment. The dictionary starts out unloaded.
class UporabniskiSlovar : public ::testing::Test {
 protected:
  int32_t Nalozi(JzUporabniskiSlovar &s, int32_t nacin) {
    return s.Nalozi(&z.parametri, TJT_JEZIK_SL, z.CiljniJezik, &z, nacin);
  }
  uint32_t Oznaka(const char *msd) { return z.VrniIdOznake(msd); }

  ZacasnaMapa mapa;
  // Built from mapa, which therefore has to be declared before it.
  Zbirka z{mapa};
  JzUporabniskiSlovar slovar;
};

TEST_F(UporabniskiSlovar, WordListsKeepTheirLinesGrammar) {
  // The literal is split after \x02 because "ed" are hex digits and would become part of the
  // escape. Control characters are dropped before a line is judged, so "\x12$dolar" counts as
  // starting with '$'.
  mapa.Zapisi("JZSLSLST.TXT",
              "miza#table\r\n"
              "brez\n"
              "#prazno\n"
              "kr\x01mi#vr\x02"
              "ed\n"
              "\n"
              "dva#a#b\n"
              "\x12$dolar#x\n" +
                  std::string(5000, 'x') +
                  "#dolg\n"
                  "$\n"
                  "po#koncu\n");
  mapa.Zapisi("JZSLSLBE.TXT", "miza:desk\nbrez\n");
  mapa.Zapisi("JZSLSLGE.TXT", "miza+Sozei---k:prevod\nneznano+Sozei:nic\nsamo\nbel+P*:pridevnik");
  ASSERT_EQ(Nalozi(slovar, TJT_SLOVAR_ZBIRKE), 0);
  EXPECT_EQ(slovar.Stanje, 0);
  EXPECT_EQ(slovar.Nacin, 1);

  // Kept are miza, brez, krmi, dva and the long key. The line without a key, the blank one, the
  // one starting with '$' and the one after the closing "$" are not.
  EXPECT_EQ(slovar.ST.stevilo, 5);
  EXPECT_STREQ(slovar.PoisciST("miza"), "table");
  EXPECT_STREQ(slovar.PoisciST("brez"), "");  // a key alone
  EXPECT_EQ(slovar.PoisciST("prazno"), nullptr);
  EXPECT_EQ(slovar.PoisciST(""), nullptr);
  EXPECT_STREQ(slovar.PoisciST("krmi"), "vred");
  // Only the first '#' separates; later ones belong to the value.
  EXPECT_STREQ(slovar.PoisciST("dva"), "a#b");
  EXPECT_EQ(slovar.PoisciST("$dolar"), nullptr);  // it would end the list once written back
  // A key is cut to 4095 characters, yet the value behind the 5000 written ones is still found.
  EXPECT_STREQ(slovar.PoisciST(std::string(4095, 'x').c_str()), "dolg");
  EXPECT_EQ(slovar.PoisciST("po"), nullptr);
  EXPECT_EQ(slovar.PoisciST("Miza"), nullptr);

  EXPECT_STREQ(slovar.PoisciBE("miza"), "desk");
  EXPECT_STREQ(slovar.PoisciBE("brez"), "");
  EXPECT_EQ(slovar.PoisciBE("table"), nullptr);

  // Lines whose key does not resolve, or that lack a ':', still take an entry, so the indexes
  // below follow the lines of the file. Lemma id 0 marks them, and a lookup of lemma 0 finds
  // nothing.
  EXPECT_EQ(slovar.GE.stevilo, 4);
  EXPECT_STREQ(slovar.PoisciGE(z.miza, Oznaka("Sozei---k")), "prevod");
  EXPECT_EQ(slovar.PoisciGE(z.miza, Oznaka("Sozer---k")), nullptr);
  EXPECT_STREQ(slovar.PoisciGE(z.bel, Oznaka("Ppnzer")), "pridevnik");  // any tag
  EXPECT_EQ(slovar.GE.idLeme[1], 0);                                    // never found
  EXPECT_EQ(slovar.GE.idLeme[2], 0);
  EXPECT_EQ(slovar.GE.idOznake[2], -1);
  EXPECT_EQ(slovar.GE.vrednost[2], -1);
  EXPECT_EQ(slovar.GE.kljuc[0], -1);  // key texts only in the shared dictionary
  EXPECT_EQ(slovar.PoisciGE(0, 0), nullptr);

  // Loaded once until cleared.
  EXPECT_EQ(Nalozi(slovar, TJT_SLOVAR_ZBIRKE), -2);
  // A loaded dictionary refuses a load in the other mode as well, and the refusal leaves its lists
  // and mode as they were.
  EXPECT_EQ(Nalozi(slovar, TJT_SKUPNI_SLOVAR), -2);
  EXPECT_EQ(slovar.Nacin, 1);
  slovar.Pocisti();
  EXPECT_EQ(slovar.Stanje, -99);
  EXPECT_EQ(slovar.Nacin, 0);
  EXPECT_EQ(slovar.PoisciST("miza"), nullptr);
  // A bad mode, null parameters or an unknown language are refused before anything is kept: the
  // same object still loads further down.
  EXPECT_EQ(Nalozi(slovar, 3), -1);
  EXPECT_EQ(slovar.Nacin, 0);
  EXPECT_EQ(slovar.Nalozi(nullptr, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 1), -1);
  EXPECT_EQ(slovar.Nalozi(&z.parametri, 99, TJT_JEZIK_SL, &z, 1), -1);
  // Missing files are empty lists.
  ZacasnaMapa prazna;
  z.parametri.potZbirke = prazna.Pot16();
  ASSERT_EQ(Nalozi(slovar, TJT_SLOVAR_ZBIRKE), 0);
  EXPECT_EQ(slovar.ST.stevilo + slovar.BE.stevilo + slovar.GE.stevilo + slovar.ZV.stevilo, 0);
}

TEST_F(UporabniskiSlovar, SharedDictionaryReadsDicFilesAndOnlyItsLists) {
  mapa.Zapisi("JZSLSLST.DIC", "skupna#da\n");
  mapa.Zapisi("JZSLSLST.TXT", "zbirka#da\n");
  mapa.Zapisi("JZSLSLZV.TXT", "miza+Sozei---k=Sozei+miza\n");
  mapa.Zapisi("JZSLSLGE.DIC", "miza+Sozei---k:x\n");
  ASSERT_EQ(Nalozi(slovar, TJT_SKUPNI_SLOVAR), 0);
  EXPECT_STREQ(slovar.PoisciST("skupna"), "da");
  EXPECT_EQ(slovar.PoisciST("zbirka"), nullptr);
  // A capacity of zero shows that these lists were not set up at all, which a count of zero would
  // not.
  EXPECT_EQ(slovar.ZV.zmogljivost + slovar.SK.zmogljivost + slovar.AN.zmogljivost + slovar.SI.zmogljivost, 0);
  // Additions rewrite the whole file from the list, so the shared dictionary has to keep the key
  // as it was written.
  EXPECT_STREQ(slovar.Besedilo(slovar.GE.kljuc[0]), "miza+Sozei---k");
  EXPECT_EQ(slovar.DO.stevilo, 0);  // without the additional-dictionary switch
}

TEST_F(UporabniskiSlovar, UnitsOfListZv) {
  mapa.Zapisi("JZSLSLZV.TXT",
              "#bel+Ppnzei#hisa+Sozei---i=Sozei+bela hisa\r\n"
              "a#b#c#d#e#f=Sozei+prevec\n"
              "bel+Ppnzei#neznano+Sozei=Sozei+nikoli\n"
              "brez enacaja\n"
              "=Sozei+prazna\n"
              "bel+P*#miza+Sozei---k=Sozei+bela miza\n");
  ASSERT_EQ(Nalozi(slovar, TJT_SLOVAR_ZBIRKE), 0);
  ASSERT_EQ(slovar.ZV.stevilo, 3);
  EXPECT_EQ(slovar.ZV.steviloPostavk[1], 2);
  // Index 2 belongs to the second item, neznano. The entry stays in the list with a zero there.
  EXPECT_EQ(slovar.ZV.postavke[1][2], 0);  // the key that does not resolve

  JzPodatkiBesedila zapis;
  // The second word has its fitting reading in second place, so a match must try more than the
  // first reading of a word.
  NapolniZapis(zapis, {{0, 4, {{z.bel, Oznaka("Ppnzei")}}},
                       {5, 4, {{z.na, Oznaka("Dm")}, {z.hisa, Oznaka("Sozei---i")}}}});
  const char *lema = nullptr;
  char oznaka[20];
  // The result is the number of words covered. The entry's tag Sozei is padded to 19 characters,
  // and its ninth letter, i, is taken from the reading Sozei---i.
  EXPECT_EQ(slovar.PoisciZV(&zapis, 0, 0, &lema, oznaka, &z), 2);
  EXPECT_STREQ(lema, "bela hisa");
  EXPECT_STREQ(oznaka, "Sozei---i----------");  // the case of the last noun
  // No entry begins with hisa. The tag buffer is still reset to dashes, so nothing is left over
  // from the previous call.
  EXPECT_EQ(slovar.PoisciZV(&zapis, 0, 1, &lema, oznaka, &z), 0);
  EXPECT_STREQ(oznaka, "-------------------");
  EXPECT_EQ(slovar.PoisciZV(&zapis, 1, 0, &lema, oznaka, &z), 0);  // no such segment

  // Any tag of the item: the unit of "bela miza".
  NapolniZapis(zapis, {{0, 4, {{z.bel, Oznaka("Ppnzer")}}}, {5, 4, {{z.miza, Oznaka("Sozei---k")}}}});
  // The first entry asks for Ppnzei and does not fit Ppnzer; the third one, with P*, does. The
  // case letter is now the k of miza.
  EXPECT_EQ(slovar.PoisciZV(&zapis, 0, 0, &lema, oznaka, &z), 2);
  EXPECT_STREQ(lema, "bela miza");
  EXPECT_STREQ(oznaka, "Sozei---k----------");
}

TEST_F(UporabniskiSlovar, PatternEntriesOfListSk) {
  // Before the ':' stand word patterns separated by '_', after it the results separated by '#'. A
  // leading '!' makes the word case-sensitive, and a part starting with '*' is matched against the
  // tags.
  mapa.Zapisi("JZSLXXSK.TXT",
              "!Bela_*So?ei*:m1Sozem#l2hisa+Sozei---i#x3\n"
              "+na_*:m0Dm*\n"
              "*!Ppn*:x5\n"
              "bela_*Zz*:m1Sozei\n"
              "brez dvopicja_x\n"
              "po:koncu\n");
  ASSERT_EQ(Nalozi(slovar, TJT_SLOVAR_ZBIRKE), 0);
  ASSERT_EQ(slovar.SK.stevilo, 4);
  // The patterns of all entries share one list: 2 + 2 + 1 + 2 from the four kept lines.
  EXPECT_EQ(slovar.SKVzorci.stevilo, 7);

  const int32_t *vrste, *stevke, *vrednosti;
  JzPodatkiBesedila zapis;
  const std::vector<Beseda> belaHisa = {{0, 4, {{z.bel, Oznaka("Ppnzei")}}},
                                        {5, 4, {{z.hisa, Oznaka("Sozei---i")}}}};
  NapolniZapis(zapis, belaHisa);
  // One result for each part after the ':'. The letters x, m and l become the kinds 0, 1 and 2,
  // and the digit is stored apart. So m1Sozem gives 1, 1 and a tag id, l2 gives 2, 2 and a lemma
  // id, and x3 gives 0, 3 and no value.
  ASSERT_EQ(slovar.PoisciSK("Bela hisa", &zapis, 0, 0, &vrste, &stevke, &vrednosti, &z), 3);
  EXPECT_EQ(std::vector<int32_t>(vrste, vrste + 3), (std::vector<int32_t>{1, 2, 0}));
  EXPECT_EQ(std::vector<int32_t>(stevke, stevke + 3), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(vrednosti[0], static_cast<int32_t>(Oznaka("Sozem")));
  EXPECT_EQ(vrednosti[1], static_cast<int32_t>(z.hisa));
  EXPECT_EQ(vrednosti[2], 0);
  // Without case the first entry does not match; the first reading of
  // "bela" is an adjective.
  ASSERT_EQ(slovar.PoisciSK("bela hisa", &zapis, 0, 0, &vrste, &stevke, &vrednosti, &z), 1);
  // This is x5 of the third entry. The fourth entry fits the word "bela" too, but its second
  // pattern asks for a tag that hisa does not have.
  EXPECT_EQ(vrste[0], 0);
  EXPECT_EQ(stevke[0], 5);

  // A word marked '+' matches only at the segment's start.
  NapolniZapis(zapis, {{0, 2, {{z.na, Oznaka("Dm")}}}, {3, 4, {{z.miza, Oznaka("Sozei---k")}}}});
  // "NA" fits the pattern "na" because it has no '!'.
  ASSERT_EQ(slovar.PoisciSK("NA miza", &zapis, 0, 0, &vrste, &stevke, &vrednosti, &z), 1);
  // An m whose tag ends in '*' gets kind 3 instead of 1.
  EXPECT_EQ(vrste[0], 3);
  EXPECT_EQ(vrednosti[0], static_cast<int32_t>(Oznaka("Dm*")));
  // The search starts at the second word, so "na" has the right text and tag but is not at the
  // segment's start.
  NapolniZapis(zapis, {{0, 1, {}}, {2, 2, {{z.na, Oznaka("Dm")}}}, {5, 4, {{z.miza, Oznaka("Sozei---k")}}}});
  EXPECT_EQ(slovar.PoisciSK("x na miza", &zapis, 0, 1, &vrste, &stevke, &vrednosti, &z), 0);

  // "*!": the first reading with a tag must match.
  NapolniZapis(zapis,
               {{0, 4, {{z.hisa, 0x80000000u}, {z.hisa, Oznaka("Sozei---i")}, {z.bel, Oznaka("Ppnzei")}}}});
  // The reading tagged 0x80000000 is passed over as having no tag. The next one, a noun, decides,
  // and the adjective behind it no longer counts.
  EXPECT_EQ(slovar.PoisciSK("bela", &zapis, 0, 0, &vrste, &stevke, &vrednosti, &z), 0);
  NapolniZapis(zapis, {{0, 4, {{z.hisa, 0x80000000u}, {z.bel, Oznaka("Ppnzei")}}}});
  EXPECT_EQ(slovar.PoisciSK("bela", &zapis, 0, 0, &vrste, &stevke, &vrednosti, &z), 1);
}

TEST_F(UporabniskiSlovar, RecordsOfListAn) {
  // The second record sits at every limit: a name of 23 characters, a text of 19, a '!' line of 19
  // with its mark, and five items. "#po" has no item and would empty the list, but it comes after
  // '$'.
  mapa.Zapisi("JZSLXXAN.TXT",
              "/ komentar\n#prvi\n!beseda\n*miza+Sozei---k:miza\n*bel+P*\nnavadno\r\n\n"
              "#" +
                  std::string(23, 'i') + "\n" + std::string(19, 'b') + "\n!" + std::string(18, 'c') +
                  "\na\nb\nc\n$\n#po\n");
  ASSERT_EQ(Nalozi(slovar, TJT_SLOVAR_ZBIRKE), 0);
  const T_TJTUPORABNISKIZAPIS *zapisi = nullptr;
  ASSERT_EQ(slovar.VrniAN(&zapisi), 2);
  const T_TJTUPORABNISKIZAPIS &prvi = zapisi[0];
  EXPECT_STREQ(prvi.ime, "prvi");
  ASSERT_EQ(prvi.stevilo, 4);
  EXPECT_STREQ(prvi.besedila[0], "beseda");
  // The lemma id tells the kinds of item apart: -1 for a '!' text, a real id for a resolved '*'
  // key, 0 for plain text. The tag id alone is not enough, as -1 also stands for any tag in
  // "*bel+P*".
  EXPECT_EQ(prvi.idOznak[0], -1);
  EXPECT_EQ(prvi.idLem[0], -1);
  EXPECT_STREQ(prvi.besedila[1], "miza");
  EXPECT_EQ(prvi.idLem[1], static_cast<int32_t>(z.miza));
  EXPECT_EQ(prvi.idOznak[1], static_cast<int32_t>(Oznaka("Sozei---k")));
  EXPECT_STREQ(prvi.besedila[2], "");
  EXPECT_EQ(prvi.idLem[2], static_cast<int32_t>(z.bel));
  EXPECT_EQ(prvi.idOznak[2], -1);
  EXPECT_STREQ(prvi.besedila[3], "navadno");
  EXPECT_EQ(prvi.idLem[3], 0);
  EXPECT_EQ(zapisi[1].stevilo, 5);

  // Any violation empties the list; the rest of the load goes on.
  const char *const kPokvarjeni[] = {
      "!x\n#a\ny\n",                 // an item before any name
      "#a\n#b\nx\n",                 // an empty record
      "#a\n",                        // the last record without an item
      "#a\nx\n#b\n$\n",              // ... also before '$'
      "",                            // no name at all
      "#a\n!1234567890123456789\n",  // a '!' line of 20 characters
      "#a\n12345678901234567890\n",  // a text of 20
      "#a\n*miza+Sozei:12345678901234567890\n",
      "#a\n1\n2\n3\n4\n5\n6\n",          // a sixth item
      "#123456789012345678901234\nx\n",  // a name of 24
  };
  // Good records go with the bad one: in "#a\nx\n#b\n$\n" record a is complete and is dropped all
  // the same. List ST shows that the load itself succeeded.
  for (const char *vsebina : kPokvarjeni) {
    JzUporabniskiSlovar s;
    mapa.Zapisi("JZSLXXAN.TXT", vsebina);
    mapa.Zapisi("JZSLSLST.TXT", "st#1\n");
    ASSERT_EQ(Nalozi(s, TJT_SLOVAR_ZBIRKE), 0) << vsebina;
    EXPECT_EQ(s.VrniAN(nullptr), 0) << vsebina;
    EXPECT_STREQ(s.PoisciST("st"), "1");
  }

  // A 1001st record ends the list with the first 1000.
  std::string veliko;
  // The names run from z0 to z1000. Running out of room is no violation: only z1000 is lost and
  // z999 is the last one kept.
  for (int i = 0; i < 1001; ++i) veliko += "#z" + std::to_string(i) + "\nx\n";
  mapa.Zapisi("JZSLXXAN.TXT", veliko);
  JzUporabniskiSlovar s;
  ASSERT_EQ(Nalozi(s, TJT_SLOVAR_ZBIRKE), 0);
  ASSERT_EQ(s.VrniAN(&zapisi), 1000);
  EXPECT_STREQ(zapisi[999].ime, "z999");
}

TEST_F(UporabniskiSlovar, LemmaMapOfListSiOnlyBetweenTwoLanguages) {
  Zbirka dve(mapa, TJT_JEZIK_EN);
  // After the ':' come a one-letter code and the target lemma's key. The line without a ':' and
  // the one with nothing after it are dropped, while "X" is kept as a code without a target.
  mapa.Zapisi("JZSLXXSI.TXT", "miza+Sozei---k:Dhouse+Ncns\nbrez dvopicja\nkoda:\nbel+P*:X\n");
  mapa.Zapisi("JZSLENST.TXT", "angl#1\n");
  // Called directly, because the fixture's helper would pass the collection whose two languages
  // are the same.
  ASSERT_EQ(slovar.Nalozi(&dve.parametri, TJT_JEZIK_SL, TJT_JEZIK_EN, &dve, TJT_SLOVAR_ZBIRKE), 0);
  EXPECT_STREQ(slovar.PoisciST("angl"), "1");
  ASSERT_EQ(slovar.SI.stevilo, 2);
  EXPECT_EQ(slovar.SI.koda[0], 'D');
  EXPECT_EQ(slovar.PreslikajSI(dve.miza), dve.house);
  // A result of 0 means either an entry without a usable target or, as in the next line, no entry
  // at all.
  EXPECT_EQ(slovar.PreslikajSI(dve.bel), 0u);  // its target does not resolve
  EXPECT_EQ(slovar.PreslikajSI(dve.hisa), 0u);

  // The same SI file is still in the folder, but between equal languages it is not taken in.
  JzUporabniskiSlovar enak;
  ASSERT_EQ(Nalozi(enak, TJT_SLOVAR_ZBIRKE), 0);
  EXPECT_EQ(enak.SI.stevilo, 0);
}

TEST_F(UporabniskiSlovar, AdditionalWordsOfListDo) {
  mapa.Zapisi("JZSLXXDO.DIC", "Sozei\tmiza\nSozei\tmizica\nPpnzei\tbela\nbrez tabulatorja\n");
  ASSERT_EQ(Nalozi(slovar, TJT_SKUPNI_SLOVAR), 0);
  EXPECT_EQ(slovar.DO.stevilo, 0);  // the switch is off
  slovar.Pocisti();
  z.parametri.dodatniSlovar = 1;
  ASSERT_EQ(Nalozi(slovar, TJT_SKUPNI_SLOVAR), 0);
  ASSERT_EQ(slovar.DO.stevilo, 3);
  EXPECT_EQ(slovar.DO.idOznake[0], static_cast<int32_t>(Oznaka("Sozei")));
  // The variants set the tag's 19th letter.
  auto inacica = [&](std::string msd, char c) {
    // Pads to the full 19 letters before setting the last: "Sozei" becomes those five letters, 13
    // dashes and the variant letter.
    msd.resize(19, '-');
    msd[18] = c;
    return static_cast<int32_t>(Oznaka(msd.c_str()));
  };
  EXPECT_EQ(slovar.DO.idOznakeC[0], inacica("Sozei", 'c'));
  EXPECT_EQ(slovar.DO.idOznakeN[0], inacica("Sozei", 'n'));
  EXPECT_EQ(slovar.DO.idOznakeN[1], slovar.DO.idOznakeN[0]);
  EXPECT_EQ(slovar.DO.idOznakeC[2], inacica("Ppnzei", 'c'));

  JzPodatkiBesedila zapis;
  NapolniZapis(zapis, {{0, 4, {{z.miza, Oznaka("Sozei---k")}}}, {5, 2, {}}});
  // Other words of the list may be appended as well, so only the first new reading is pinned down.
  int32_t n = slovar.PoisciDO(0, &zapis, "miza in");
  ASSERT_GE(n, 1);
  // The first free slot lies at the current count. The lemma id is TJT_ID_DODATNE plus the word's
  // index in the list: 0 for miza, 1 for mizica, 2 for bela.
  const TOznakaBesede &o = zapis.oznake[zapis.steviloVsehOznak];
  EXPECT_EQ(o.idLeme, TJT_ID_DODATNE);
  EXPECT_EQ(o.idOznake, Oznaka("Sozei"));  // exact
  EXPECT_EQ(o.steviloBesed, 1);
  EXPECT_EQ(zapis.steviloVsehOznak, 1);  // the caller counts them in
  // No room after the record's readings: nothing is appended.
  NapolniZapis(zapis, {{0, 4, {{z.miza, Oznaka("Sozei---k")}}}}, 1);
  EXPECT_EQ(slovar.PoisciDO(0, &zapis, "miza"), 0);
  EXPECT_EQ(slovar.PoisciDO(5, &zapis, "miza"), 0);

  char beseda[8];
  EXPECT_EQ(slovar.VrniBesedoDO(TJT_ID_DODATNE + 1, beseda, sizeof beseda), 0);
  EXPECT_STREQ(beseda, "mizica");
  // With three words the valid ids end at + 2; one beyond gives "*".
  slovar.VrniBesedoDO(TJT_ID_DODATNE + 3, beseda, sizeof beseda);
  EXPECT_STREQ(beseda, "*");
  // The size includes the terminator, so 4 leaves room for three letters.
  slovar.VrniBesedoDO(TJT_ID_DODATNE + 1, beseda, 4);
  EXPECT_STREQ(beseda, "miz");

  // The collection names the word of a user id through the shared dictionary.
  z.PoveziSlovarja(nullptr, &slovar);
  char lema[32];
  EXPECT_EQ(z.VrniLemo(TJT_ID_DODATNE + 2, lema, sizeof lema, nullptr, -1), 0);
  EXPECT_STREQ(lema, "bela");
}

TEST_F(UporabniskiSlovar, CollectionAsksTheSharedDictionaryFirst) {
  // The value of oba differs between the files to show which one answers. The shared file has
  // prazen as a key alone, so its value is empty.
  mapa.Zapisi("JZSLSLST.TXT", "oba#zbirka\nzbirka#z\nprazen#zbirka\n");
  mapa.Zapisi("JZSLSLST.DIC", "oba#skupni\nprazen\n");
  mapa.Zapisi("JZSLSLBE.TXT", "oba:b\n");
  mapa.Zapisi("JZSLSLBE.DIC", "oba:a\nsam:s\n");
  mapa.Zapisi("JZSLSLGE.TXT", "miza+Sozei---k:z\n");
  mapa.Zapisi("JZSLSLGE.DIC", "miza+*:s\n");
  JzUporabniskiSlovar zbirke;
  ASSERT_EQ(Nalozi(zbirke, TJT_SLOVAR_ZBIRKE), 0);
  ASSERT_EQ(Nalozi(slovar, TJT_SKUPNI_SLOVAR), 0);
  EXPECT_EQ(z.PoisciUporabniski1("oba"), nullptr);  // no dictionaries yet
  z.PoveziSlovarja(&zbirke, &slovar);
  EXPECT_STREQ(z.PoisciUporabniski1("oba"), "skupni");
  EXPECT_STREQ(z.PoisciUporabniski1("zbirka"), "z");
  // An empty value in the shared dictionary does not hide the collection's entry.
  EXPECT_STREQ(z.PoisciUporabniski1("prazen"), "zbirka");
  // The values of both dictionaries are joined by '$', the shared one first. With one hit there is
  // no separator, and with none the result is null.
  EXPECT_STREQ(z.VrniUporabniske2("oba"), "a$b");
  EXPECT_STREQ(z.VrniUporabniske2("sam"), "s");
  EXPECT_EQ(z.VrniUporabniske2("ni"), nullptr);
  EXPECT_STREQ(z.VrniUporabniske3(z.miza, Oznaka("Sozei---k")), "s$z");
  // The shared key miza+* takes any tag, while the collection's entry is bound to Sozei---k and
  // drops out here.
  EXPECT_STREQ(z.VrniUporabniske3(z.miza, Oznaka("Sozer---k")), "s");
  // Additions go to the shared dictionary alone.
  EXPECT_EQ(z.DodajUporabniski1("novo", "1"), 0);
  EXPECT_STREQ(slovar.PoisciST("novo"), "1");
  EXPECT_EQ(zbirke.PoisciST("novo"), nullptr);
  z.PoveziSlovarja(&zbirke, nullptr);
  // Without a shared dictionary the addition fails; it does not fall back to the collection's own.
  EXPECT_EQ(z.DodajUporabniski1("novo", "2"), -1);
  EXPECT_EQ(z.PoisciUporabniskoZaporedje(0, nullptr, ""), 0);
}

// The section of the collection file: the same lists come back from it.
TEST_F(UporabniskiSlovar, SectionRoundTripsAndRefusesDamage) {
  mapa.Zapisi("JZSLSLST.TXT", "miza#table\nbrez\n");
  mapa.Zapisi("JZSLSLBE.TXT", "miza:desk\n");
  mapa.Zapisi("JZSLSLGE.TXT", "miza+Sozei---k:prevod\n");
  mapa.Zapisi("JZSLSLZV.TXT", "bel+P*#hisa+Sozei---i=Sozei+bela hisa\n");
  mapa.Zapisi("JZSLXXSK.TXT", "!Bela_*So?ei*:m1Sozem#l2hisa+Sozei---i\n");
  mapa.Zapisi("JZSLXXAN.TXT", "#prvi\n!beseda\n");
  ASSERT_EQ(Nalozi(slovar, TJT_SLOVAR_ZBIRKE), 0);
  RPomDatoteka razdelek;
  ASSERT_EQ(slovar.ZapisiVTok(razdelek), 0);
  std::vector<uint8_t> bajti(static_cast<const uint8_t *>(razdelek.VrniPodatke()),
                             static_cast<const uint8_t *>(razdelek.VrniPodatke()) + razdelek.VrniVelikost());
  // The pool is scrambled on the way out and stays plain in memory.
  std::string vsebina(bajti.begin(), bajti.end());
  EXPECT_EQ(vsebina.find("table"), std::string::npos);
  EXPECT_STREQ(slovar.PoisciST("miza"), "table");

  JzUporabniskiSlovar kopija;
  RPomDatoteka vir(bajti.data(), bajti.size(), false);
  ASSERT_EQ(kopija.NaloziIzToka(vir, TJT_SLOVAR_ZBIRKE, bajti.size()), 0);
  EXPECT_EQ(kopija.Stanje, 0);
  EXPECT_EQ(kopija.Nacin, 1);
  EXPECT_STREQ(kopija.PoisciST("miza"), "table");
  EXPECT_STREQ(kopija.PoisciST("brez"), "");
  EXPECT_STREQ(kopija.PoisciBE("miza"), "desk");
  EXPECT_STREQ(kopija.PoisciGE(z.miza, Oznaka("Sozei---k")), "prevod");
  EXPECT_EQ(kopija.ZV.stevilo, 1);
  EXPECT_EQ(kopija.SK.stevilo, 1);
  const T_TJTUPORABNISKIZAPIS *a = nullptr, *b = nullptr;
  ASSERT_EQ(kopija.VrniAN(&a), 1);
  slovar.VrniAN(&b);
  // Compares whole records, so the bytes behind the text terminators and in unused items must come
  // back unchanged too.
  EXPECT_EQ(std::memcmp(a, b, sizeof *a), 0);
  JzPodatkiBesedila zapis;
  NapolniZapis(zapis, {{0, 4, {{z.bel, Oznaka("Ppnzei")}}}, {5, 4, {{z.hisa, Oznaka("Sozei---i")}}}});
  const int32_t *vrste, *stevke, *vrednosti;
  EXPECT_EQ(kopija.PoisciSK("Bela hisa", &zapis, 0, 0, &vrste, &stevke, &vrednosti, &z), 2);
  const char *lema = nullptr;
  char oznaka[20];
  EXPECT_EQ(kopija.PoisciZV(&zapis, 0, 0, &lema, oznaka, &z), 2);
  EXPECT_STREQ(lema, "bela hisa");
  EXPECT_TRUE(kopija.DatotekaST.JePrazen());
  // A collection dictionary takes no additions; it is loaded once.
  EXPECT_EQ(kopija.DodajST("nova", "x", &z), -1);
  // Rewound, so that the refusal can only come from the dictionary being loaded already.
  vir.Premakni(0, FILE_BEGIN);
  EXPECT_EQ(kopija.NaloziIzToka(vir, TJT_SLOVAR_ZBIRKE, bajti.size()), -2);
  JzUporabniskiSlovar drug;
  EXPECT_EQ(drug.NaloziIzToka(vir, TJT_SKUPNI_SLOVAR), -1);
  JzUporabniskiSlovar skupni;
  // Loaded first, so that the -1 below is due to its mode and not to an empty state.
  ASSERT_EQ(Nalozi(skupni, TJT_SKUPNI_SLOVAR), 0);
  RPomDatoteka nic;
  EXPECT_EQ(skupni.ZapisiVTok(nic), -1);

  // Every cut of the section, and counts and offsets out of range, are
  // refused and leave the dictionary empty.
  for (size_t n = 0; n < bajti.size(); ++n) {
    JzUporabniskiSlovar s;
    RPomDatoteka kos(bajti.data(), n, false);
    ASSERT_EQ(s.NaloziIzToka(kos, TJT_SLOVAR_ZBIRKE), -4) << n;
    EXPECT_EQ(s.Stanje, -99);
  }
  // The section begins with the pool's length as four bytes, then the pool, then the count of ST.
  int32_t dolzina;
  std::memcpy(&dolzina, bajti.data(), 4);
  size_t st = 4 + static_cast<size_t>(dolzina);  // the count of ST
  auto pokvarjeno = [&](size_t mesto, int32_t vrednost) {
    // Works on a copy, so each call damages a single field of an otherwise good section.
    std::vector<uint8_t> b2 = bajti;
    std::memcpy(b2.data() + mesto, &vrednost, 4);
    JzUporabniskiSlovar s;
    RPomDatoteka kos(b2.data(), b2.size(), false);
    return s.NaloziIzToka(kos, TJT_SLOVAR_ZBIRKE, b2.size());
  };
  EXPECT_EQ(pokvarjeno(0, -1), -4);
  EXPECT_EQ(pokvarjeno(0, 0x7FFFFFFF), -4);
  // At 8 bytes for a key and a value this would be 0x80000000 bytes, more than an int32 holds, so
  // the size check must not wrap around.
  EXPECT_EQ(pokvarjeno(st, 0x10000000), -4);
  EXPECT_EQ(pokvarjeno(st + 4, dolzina + 1), -4);  // the first key's offset
  EXPECT_EQ(pokvarjeno(st + 4, -1), -4);           // a key must have text
  // The keys stand together before the values. With two entries the keys are at st + 4 and st + 8,
  // which puts the first value at st + 12.
  EXPECT_EQ(pokvarjeno(st + 8 + 4, -1), 0);        // a value need not
}

// The collection writer appends the collection dictionary's section.
TEST_F(UporabniskiSlovar, CollectionFileCarriesTheSection) {
  mapa.Zapisi("JZSLSLST.TXT", "miza#table\n");
  ASSERT_EQ(Nalozi(slovar, TJT_SLOVAR_ZBIRKE), 0);
  z.PoveziSlovarja(&slovar, nullptr);
  ASSERT_EQ(z.ZapisiDatotekoZbirke(0), 0);
  std::string datoteka = mapa.Preberi("LRSLSL1.TPZ");
  // Keeps the header reads at 148 and 152 inside the file.
  ASSERT_GE(datoteka.size(), 192u);
  uint32_t oznake, odmik;
  std::memcpy(&oznake, datoteka.data() + 148, 4);
  std::memcpy(&odmik, datoteka.data() + 152, 4);
  ASSERT_GT(odmik, oznake);
  ASSERT_LT(odmik, datoteka.size());
  JzUporabniskiSlovar iz;
  RPomDatoteka tok(datoteka.data() + odmik, datoteka.size() - odmik, false);
  // The section reaches to the end of the file, so its size is what remains behind the offset.
  ASSERT_EQ(iz.NaloziIzToka(tok, TJT_SLOVAR_ZBIRKE, datoteka.size() - odmik), 0);
  EXPECT_STREQ(iz.PoisciST("miza"), "table");

  // Mode 2 appends it to the existing file.
  ASSERT_EQ(z.ZapisiDatotekoZbirke(1), 0);
  size_t brez = mapa.Preberi("LRSLSL.TPZ").size();
  ASSERT_EQ(z.ZapisiDatotekoZbirke(2), 0);
  datoteka = mapa.Preberi("LRSLSL.TPZ");
  std::memcpy(&odmik, datoteka.data() + 152, 4);
  // The section starts where the file used to end, and the header now points there.
  EXPECT_EQ(odmik, brez);
}

}  // namespace
