// Readings of word forms, lemma texts, accents, the entries' fields and the
// built-in special entries, over the fixture collection file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/tests/support/zbirkapomoc.h"

namespace {

// Runs a JzZbirka2 over a small collection file and checks what it answers about word forms,
// lemmas, accents, entry fields and special entries. SetUp writes the file, loads it through the
// pair and makes the collection from that pair. Branja and Lema turn words into readings and lemma
// ids, and those ids feed the other queries. The array o is shared: it keeps the readings of the
// latest Branja call, and several tests inspect it directly afterwards. The Albanian test stands
// apart and writes its own file.
class Besede : public ::testing::Test {
 protected:
  // The order of these members matters: they are destroyed in reverse, so the collection goes
  // before the pair that made it, and the pair before the directory it loaded from.
  pomoc::ZacasniImenik imenik;
  std::unique_ptr<pomoc::TestniPar> par;
  std::unique_ptr<JzZbirka2> z;
  TOznakaBesede o[300];

  // A fatal failure here makes gtest skip the test body, so the tests may count on a loaded pair
  // and on a collection whose Stanje is 0.
  void SetUp() override {
    ASSERT_EQ(pomoc::ZapisiMaloZbirko(imenik), 0);
    par = std::make_unique<pomoc::TestniPar>(imenik.PotU());
    ASSERT_EQ(par->Nalozi(), 0);
    z = par->Ustvari(pomoc::kTestnaPosebnaGesla);
    ASSERT_EQ(z->Stanje, 0);
    TJTInicializirajOznake(o, 300);
  }
  void TearDown() override { TJTSprostiOznake(o, 300); }

  // The readings of a word as "lemma tag" items.
  std::vector<std::string> Branja(const char *beseda, int64_t prostor = 300, int32_t brezPomenov = 0,
                                  int32_t preskoci = 0) {
    // What the previous lookup left in o is released before the array is set up afresh. Ids and
    // sense lists read from o therefore hold only until the next Branja call.
    TJTSprostiOznake(o, 300);
    TJTInicializirajOznake(o, 300);
    int32_t n = z->PoisciBesedo(beseda, o, prostor, brezPomenov, preskoci);
    std::vector<std::string> izid;
    // Tags are cut to six characters to keep the expectations short: "Sozei--------------" becomes
    // "Sozei-". A count of zero or less gives an empty list.
    for (int32_t k = 0; k < n; ++k)
      izid.push_back(std::string(z->VrniLemoBrezOznak(o[k].idLeme, nullptr, -1, 0)) + " " +
                     std::string(z->VrniMsd(o[k].idOznake)).substr(0, 6));
    return izid;
  }
  // Gives the lemma id of the first reading, or 0 when there is none. It uses an array of its own,
  // so o keeps its readings, and asks for no senses, so no further sense list is left to release.
  uint32_t Lema(const char *beseda) {
    TOznakaBesede b[8];
    TJTInicializirajOznake(b, 8);
    return z->PoisciBesedo(beseda, b, 8, 1, 0) > 0 ? b[0].idLeme : 0;
  }
};

using V = std::vector<std::string>;

TEST_F(Besede, CaseAndCaronSpellingsAndLimits) {
  // Case is ignored for a letter written as an entity just as for plain ones, and the readings
  // come in the same order.
  EXPECT_EQ(Branja("&ccaron;e"), Branja("&Ccaron;e"));
  EXPECT_EQ(Branja("&ccaron;e").size(), 5u);
  EXPECT_EQ(Branja("CESTA"), V{"cesta Sozei-"});
  EXPECT_EQ(Branja("cesti"), (V{"cesta Sozed-", "cesta Sozem-"}));
  EXPECT_EQ(Branja("&cacute;esta"), V{"&cacute;esta Slzei-"});
  EXPECT_TRUE(Branja("cest&aacute;").empty());  // "&aacute;" is coded as its bytes
  // Neither a beginning of a stored form nor a stored form with a letter added is a match. Branja
  // maps failures to an empty list too, so these checks don't tell a failed lookup from a word
  // without readings.
  EXPECT_TRUE(Branja("ces").empty());
  EXPECT_TRUE(Branja("cestaa").empty());
  EXPECT_TRUE(Branja("a%").empty());  // a byte the trie cannot code
  EXPECT_TRUE(Branja(std::string(101, 'a').c_str()).empty());
  EXPECT_TRUE(Branja("").empty());
  // The array fills: the lookup stops at its room.
  EXPECT_EQ(Branja("&ccaron;e", 3), (V{"&ccaron;e Vdedgd", "&ccaron;e Vvea-d", "&ccaron;e Rsn---"}));
  EXPECT_TRUE(Branja("&ccaron;e", 0).empty());
}

// The first five senses sit in pomeni, the rest in dodatniPomeni, and VrniPomen reads across both
// by one index. "klop" has seven: indexes 5 and 6 come from the further list and index 7 gives 0,
// the end mark. Unused places in pomeni hold 0 as well, as "stol" shows with its two senses.
TEST_F(Besede, SensesInlineAndFurther) {
  Branja("miza");
  EXPECT_NE(o[0].pomeni[4], 0u);
  EXPECT_EQ(o[0].dodatniPomeni, nullptr);  // exactly five need no further list
  // Copied out because the next Branja overwrites o. "klop" shares this fifth sense, which shows
  // that the inline places stay filled when a further list exists.
  const uint32_t peti = o[0].pomeni[4];
  Branja("klop");
  EXPECT_EQ(o[0].pomeni[4], peti);
  ASSERT_NE(o[0].dodatniPomeni, nullptr);
  EXPECT_NE(o[0].VrniPomen(5), 0u);
  EXPECT_NE(o[0].VrniPomen(6), 0u);
  EXPECT_EQ(o[0].VrniPomen(7), 0u);
  Branja("stol");
  EXPECT_NE(o[0].pomeni[1], 0u);
  EXPECT_EQ(o[0].pomeni[2], 0u);
  Branja("klop", 300, 1);  // senses read and dropped
  EXPECT_EQ(o[0].pomeni[0], 0u);
  EXPECT_EQ(o[0].dodatniPomeni, nullptr);
}

TEST_F(Besede, FlaggedTagsAreSkippedOnRequest) {
  // One of the two readings has a flagged tag. Skipping it leaves no gap: the remaining reading
  // moves to o[0].
  EXPECT_EQ(Branja("tri").size(), 2u);
  EXPECT_EQ(Branja("tri", 300, 0, 1), V{"tri'3 Kg-mib"});
  EXPECT_STREQ(z->VrniMsd(o[0].idOznake), "Kg-mib----mr-------");
}

TEST_F(Besede, ParseSwitchAddsCaronSpellings) {
  // The collection reads the switch from the pair's parameters at each lookup, so turning it on or
  // off takes effect without making a new collection. Readings of the word as typed come first,
  // those of the variant spellings after them.
  par->parametri.stikaloRazclembe = 1;
  EXPECT_EQ(Branja("cesta"), (V{"cesta Sozei-", "&ccaron;esta Sozei-", "&cacute;esta Slzei-"}));
  // Nine letters c: variants for the first five only (3^5 = 243 passes).
  EXPECT_EQ(Branja("ccccccccc"), (V{"c9 Sozei-", "c1 Sozei-", "c5 Sozei-"}));
  par->parametri.stikaloRazclembe = 0;
  EXPECT_EQ(Branja("cesta"), V{"cesta Sozei-"});
}

TEST(BesedeAlbanske, EVariantsTakeTheLetterL) {
  pomoc::ZacasniImenik imenik;
  JzPisecZbirke p(TJT_JEZIK_SQ, TJT_JEZIK_SQ);
  auto g = p.DodajGeslo("nj&euml;");
  p.DodajBranje("nj&euml;", g, "Kg-eib");
  auto g2 = p.DodajGeslo("nje");
  p.DodajBranje("nje", g2, "Sozei");
  ASSERT_EQ(p.Zapisi(imenik.Datoteka("LRSQSQ.TPZ").c_str()), 0);
  pomoc::TestniPar par(imenik.PotU(), TJT_JEZIK_SQ, TJT_JEZIK_SQ);
  ASSERT_EQ(par.Nalozi(), 0);
  auto z = par.Ustvari();
  ASSERT_EQ(z->Stanje, 0);
  TOznakaBesede o[4];
  TJTInicializirajOznake(o, 4);
  // The typed spelling answers first, then the variant with &euml;. The variant's reading keeps
  // its stored tag except for the last letter, which becomes "l", so a caller can tell the two
  // apart.
  ASSERT_EQ(z->PoisciBesedo("nje", o, 4, 0, 0), 2);
  EXPECT_STREQ(z->VrniMsd(o[0].idOznake), "Sozei--------------");
  EXPECT_STREQ(z->VrniMsd(o[1].idOznake), "Kg-eib------------l");  // found by the variant
}

// Zero means no accent and gives null. Ids with the top bit set don't point into the file:
// 0x80000002 takes the text of special row 2, 0x80000000 gives an empty text, and two ids near the
// top of the range stand for fixed texts. Ids past the table or past the file's section give null.
TEST_F(Besede, Accents) {
  EXPECT_EQ(z->VrniNaglas(0), nullptr);
  EXPECT_STREQ(z->VrniNaglas(0x80000000u), "");
  EXPECT_STREQ(z->VrniNaglas(0xFFFFFFFDu), "#go|t&ocirc;|vo");
  EXPECT_STREQ(z->VrniNaglas(0xFFFFFFFCu), "#o|&ccaron;&iacute;t|no");
  EXPECT_STREQ(z->VrniNaglas(0x80000002u), "#z&aacute;nj");  // special row 2
  EXPECT_EQ(z->VrniNaglas(0x80000009u), nullptr);            // past the table
  Branja("ena");
  EXPECT_STREQ(z->VrniNaglas(o[0].idNaglasov[0]), "#&ecirc;|na");
  Branja("eno");
  EXPECT_STREQ(z->VrniNaglas(o[0].idNaglasov[0]), "#&ecirc;|no");
  Branja("cesto");
  EXPECT_EQ(o[0].idNaglasov[0], 0u);
  EXPECT_EQ(z->VrniNaglas(0x7FFFFFFFu), nullptr);  // past the section
}

// The last argument of VrniLemoBrezOznak chooses how much of the stored lemma stays. In these
// cases 0 keeps notes, numbers and accents, 1 drops the note, so "od (koga)" becomes "od", and 2
// drops the accent.
TEST_F(Besede, LemmaTexts) {
  struct {
    const char *beseda;
    int32_t nacin;
    const char *lema;
  } primeri[] = {
      {"sto", 0, "sto;2"},        {"od", 1, "od"},     {"od", 0, "od (koga)"}, {"en", 0, "en'1"},
      {"mora", 0, "m&oacute;ra"}, {"mora", 2, "mora"}, {"je", 1, "biti"},
  };
  for (const auto &p : primeri)
    EXPECT_STREQ(z->VrniLemoBrezOznak(Lema(p.beseda), nullptr, -1, p.nacin), p.lema) << p.beseda << p.nacin;
  EXPECT_STREQ(z->VrniLemoBrezOznak(0, nullptr, -1, 0), "*");
  EXPECT_EQ(z->VrniLemoBrezOznak(0x7FFFFFF0u, nullptr, -1, 0), nullptr);

  char lema[16] = "x";
  const uint32_t cesta = Lema("cesta");
  EXPECT_EQ(z->VrniLemo(cesta, lema, sizeof lema, nullptr, -1), 0);
  EXPECT_STREQ(lema, "cesta");
  // The size counts the closing zero: room for 4 holds "ces". A cut lemma still returns 0, so the
  // result alone doesn't tell the caller that text was lost.
  EXPECT_EQ(z->VrniLemo(cesta, lema, 4, nullptr, -1), 0);
  EXPECT_STREQ(lema, "ces");
  // Id 0 fails here and empties the buffer, while VrniLemoBrezOznak answers "*" for the same id.
  EXPECT_EQ(z->VrniLemo(0, lema, sizeof lema, nullptr, -1), -1);
  EXPECT_STREQ(lema, "");
  // An id past the file is a failure, not an empty lemma.
  std::strcpy(lema, "x");
  EXPECT_EQ(z->VrniLemo(0x7FFFFFF0u, lema, sizeof lema, nullptr, -1), -1);
  EXPECT_STREQ(lema, "");
  EXPECT_EQ(z->VrniLemo(cesta, lema, 0, nullptr, -1), -1);
  // Guessed ids are the ending rules'; without rules, "*".
  EXPECT_EQ(z->VrniLemo(0x80000001u, lema, sizeof lema, "cestica", -1), 0);
  EXPECT_STREQ(lema, "*");
}

TEST_F(Besede, EntryFields) {
  const uint32_t govoriti = Lema("govoriti"), cesta = Lema("cesta"), ljubljana = Lema("Ljubljana");
  EXPECT_EQ(z->VrniLastnostGesla(govoriti), 2);
  EXPECT_EQ(z->VrniVrstoGesla(ljubljana), 1);
  EXPECT_EQ(z->VrniVrstoGesla(cesta), 0);
  uint32_t id = 0;
  EXPECT_EQ(z->VrniIzpeljavo(govoriti, &id), 2);
  EXPECT_EQ(id, 77u);
  EXPECT_EQ(z->VrniIzpeljavo(cesta, &id), 0);
  T_PODATKIVNOSA p{};
  ASSERT_EQ(z->VrniPodatkeGesla(govoriti, &p), 0);
  EXPECT_EQ(p.prvaVrednost, 5);
  EXPECT_EQ(p.drugaVrednost, 6);
  // This must be fatal, since the checks below read the second item of each array.
  ASSERT_EQ(p.stevilo, 2);
  EXPECT_EQ(p.prviBajti[1], 3);
  EXPECT_EQ(p.drugiBajti[1], 4);
  // The first values are lemma ids, so they are compared with an id looked up in the same
  // collection.
  EXPECT_EQ(static_cast<uint32_t>(p.prveVrednosti[1]), Lema("glede"));
  EXPECT_EQ(p.tretjeVrednosti[0], 12);
  // A null output is allowed and only asks whether the entry has such data. Entries without it,
  // ids past the file and guessed ids give -1, whereas VrniLastnostGesla gives 0 for an id past
  // the file.
  EXPECT_EQ(z->VrniPodatkeGesla(govoriti, nullptr), 0);
  EXPECT_EQ(z->VrniPodatkeGesla(cesta, &p), -1);
  EXPECT_EQ(z->VrniPodatkeGesla(0x7FFFFFF0u, &p), -1);
  EXPECT_EQ(z->VrniPodatkeGesla(0x80000001u, &p), -1);
  EXPECT_EQ(z->VrniLastnostGesla(0x7FFFFFF0u), 0);
  // An entry with multi-word units keeps its lemma readable.
  EXPECT_STREQ(z->VrniLemoBrezOznak(Lema("glede"), nullptr, -1, 0), "glede");
  EXPECT_EQ(z->VrniPodatkeGesla(Lema("glede"), &p), -1);
}

// TvoriObliko walks a pattern's forms and returns the first whose tag fits. A '-' in the requested
// tag fits any letter even in strict mode: "Soz-r" gives "ceste" although "cest" fits too. A '-'
// in the stored tag fits only when the last argument is 0, which is why "Kgmeib" finds "pet" once
// and then nothing.
TEST_F(Besede, PatternsOfKindZero) {
  const uint32_t vzorec = z->VrniVzorec(Lema("cesta"));
  ASSERT_NE(vzorec, 0u);
  // Starts at 1 so that the 0 below proves the call wrote it: a null tag returns the base form and
  // no tag id.
  uint32_t id = 1;
  EXPECT_STREQ(z->TvoriObliko(vzorec, nullptr, &id, 0), "cesta");
  EXPECT_EQ(id, 0u);
  EXPECT_STREQ(z->TvoriObliko(vzorec, "Sozmr", &id, 1), "cest");
  EXPECT_STREQ(z->VrniMsd(id), "Sozmr--------------");
  EXPECT_STREQ(z->TvoriObliko(vzorec, "Sozem", &id, 1), "cesti");
  EXPECT_STREQ(z->TvoriObliko(vzorec, "Soz-r", &id, 1), "ceste");  // the first form that fits
  EXPECT_STREQ(z->TvoriObliko(vzorec, "*", &id, 1), "cesta");
  EXPECT_EQ(z->TvoriObliko(vzorec, "Somei", &id, 1), nullptr);
  EXPECT_STREQ(z->TvoriObliko(vzorec, "Sozei-------------a", &id, 0), "cesta");  // a stored '-' fits any
  EXPECT_STREQ(z->TvoriObliko(z->VrniVzorec(Lema("pet")), "Kgmeib", &id, 0),
               "pet");  // '-' fits when not strict
  EXPECT_EQ(z->TvoriObliko(z->VrniVzorec(Lema("pet")), "Kgmeib", &id, 1), nullptr);
  EXPECT_EQ(z->VrniVzorec(0x80000005u), 0x80000005u);
  EXPECT_EQ(z->VrniVzorec(0), 0u);
  EXPECT_EQ(z->TvoriObliko(0x7FFFFFF0u, nullptr, &id, 0), nullptr);
}

TEST_F(Besede, SpecialEntries) {
  T_POSEBNAANALIZA p[12];
  ASSERT_EQ(z->DodajPosebneAnalize("Zanj", p, nullptr, 0), 2);
  EXPECT_STREQ(p[0].lema, "zame");
  EXPECT_EQ(p[0].steviloBesed, 2);
  EXPECT_STREQ(p[0].besede[0], "za");
  EXPECT_STREQ(p[0].besede[1], "njega");
  EXPECT_STREQ(p[1].besede[1], "ono");
  EXPECT_STREQ(p[1].besede[2], "");
  EXPECT_EQ(p[0].vrsta, 0);
  EXPECT_STREQ(z->VrniNaglas(static_cast<uint32_t>(p[1].idNaglasa)), "#z&aacute;nj");
  EXPECT_STREQ(z->VrniMsd(static_cast<uint32_t>(p[1].idOznake)), "Zotset--z-r--------");
  EXPECT_STREQ(z->VrniMsd(static_cast<uint32_t>(p[1].idOznakBesed[1])), "Zotset--n-s------e-");
  EXPECT_EQ(z->DodajPosebneAnalize("zanj", nullptr, nullptr, 0), 2);  // counted without items
  ASSERT_EQ(z->DodajPosebneAnalize("nanj", p, nullptr, 0), 1);
  EXPECT_EQ(p[0].vrsta, 2);

  // The wildcard row answers readings of its tag.
  Branja("cesta");
  // A wildcard row copies tag and accent from the reading passed in and writes the lemma as "#"
  // and its id. Unlike plain rows, it isn't counted when no items are requested.
  ASSERT_EQ(z->DodajPosebneAnalize("cesta", p, o, 1), 1);
  EXPECT_EQ(static_cast<uint32_t>(p[0].idOznake), o[0].idOznake);
  EXPECT_EQ(static_cast<uint32_t>(p[0].idNaglasa), o[0].idNaglasov[0]);
  EXPECT_EQ(std::string(p[0].besede[0]), "#" + std::to_string(o[0].idLeme));
  EXPECT_STREQ(p[0].besede[1], "je");
  EXPECT_EQ(z->DodajPosebneAnalize("cesta", nullptr, o, 1), 0);

  // The reverse lookup, from the separate words to the joined form, again without regard to case.
  EXPECT_STREQ(z->PoisciPosebnoGeslo("Za", "ONO"), "zanj");
  EXPECT_EQ(z->PoisciPosebnoGeslo("za", "mene"), nullptr);
}

// Rows answer in table order, the wildcard rows among the others, and a
// form longer than the index's lengths is found by its own length.
TEST_F(Besede, SpecialEntriesAnswerInTableOrder) {
  const std::string dolga(40, 'c'), daljsa(41, 'c');
  auto Vrstica = [](const char *oblika, const char *lema) {
    return T_POSEBNOGESLO{oblika, lema, "Sozei--------------", "#", 0, {"a", nullptr, nullptr, nullptr}, {}};
  };
  // The row of nulls ends the table. Table and long strings are declared before zz, so their
  // pointers outlive it.
  const T_POSEBNOGESLO tabela[] = {Vrstica("Cesta", "prva"),
                                   pomoc::kTestnaPosebnaGesla[3],
                                   Vrstica("cesta", "druga"),
                                   Vrstica(daljsa.c_str(), "daljsa"),
                                   Vrstica(dolga.c_str(), "dolga"),
                                   Vrstica("cest", "kratka"),
                                   {nullptr, nullptr, nullptr, nullptr, 0, {}, {}}};
  auto zz = par->Ustvari(tabela);
  Branja("cesta");
  T_POSEBNAANALIZA p[12];
  ASSERT_EQ(zz->DodajPosebneAnalize("CESTA", p, o, 1), 3);
  EXPECT_STREQ(p[0].lema, "prva");
  EXPECT_STREQ(p[1].lema, "*");
  EXPECT_STREQ(p[2].lema, "druga");
  ASSERT_EQ(zz->DodajPosebneAnalize(dolga.c_str(), p, nullptr, 0), 1);
  EXPECT_STREQ(p[0].lema, "dolga");
}

TEST_F(Besede, KeysAndLemmasOverTheFile) {
  uint32_t lema = 0, oznaka = 0;
  ASSERT_EQ(z->PoisciGeslo("biti (v)+Gvpste--n", &lema, &oznaka), 0);
  EXPECT_STREQ(z->VrniLemoBrezOznak(lema, nullptr, -1, 0), "biti (v)");
  EXPECT_STREQ(z->VrniMsd(oznaka), "Gvpste--n----------");
  ASSERT_EQ(z->PoisciGeslo("en'1+Kgzeib", &lema, &oznaka), 0);
  // The full path from a key to a form: the key gives lemma and tag, the lemma its pattern, and
  // the pattern the form with exactly that tag.
  EXPECT_STREQ(z->TvoriObliko(z->VrniVzorec(lema), z->VrniMsd(oznaka), nullptr, 1), "ena");
  EXPECT_EQ(z->PoisciGeslo("nepoznana+Sozei", &lema, &oznaka), -1);
  uint32_t leme[4];
  EXPECT_EQ(z->VrniLeme("je", leme, 4, nullptr, nullptr, nullptr, 0), 2);
}

}  // namespace
