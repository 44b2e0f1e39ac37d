// The collection writer: a generated lexicon read back through the file
// collection, the lexicon TSV, the limits of the format, and the bytes of
// the sections no lookup reads yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/tokovi/pomdatoteka.h"
#include "lang/common/status.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/tests/support/zbirkapomoc.h"
#include "lang/tests/support/zvezepomoc.h"

namespace {

using pomoc::TestniPar;
using pomoc::ZacasniImenik;
using Sklic = JzPisecZbirke::T_SKLIC;
using namespace std::string_literals;

// Gives the tag as the collection returns it, so expected and read tags compare as equal text: a
// short "Sozei" comes back filled out with hyphens.
std::string Oznaka(const std::string &msd) {
  char t[DOLZINA_MSD];
  NormalizirajOznako(msd.c_str(), t);
  return t;
}

// A lexicon of random entries and what each form must give back.
struct Nakljucni {
  // One expected reading. The lemma and the senses are kept as writer handles and become file ids
  // through VrniId once the collection is written.
  struct Branje {
    Sklic lema;
    std::string msd, naglas;
    std::vector<Sklic> pomeni;
  };
  struct Geslo {
    Sklic sklic;
    std::string lema;
    uint8_t vrsta, lastnost;
    std::vector<JzPisecZbirke::T_OBLIKA> oblike;
  };
  // Keyed by form text, because different entries can produce the same form. Each vector keeps the
  // order of the DodajBranje calls, and the test expects a lookup to return the readings in that
  // order.
  std::map<std::string, std::vector<Branje>> oblike;
  std::vector<Geslo> gesla;

  // Fills the writer and the expectations side by side. The stored handles belong to p, so they
  // can be resolved only with that same writer.
  explicit Nakljucni(JzPisecZbirke &p, int steviloGesel) {
    // The fixed seed gives every construction the same lexicon, so the leaf sizes in the test
    // below are compared on equal data.
    std::mt19937 r(31);
    const char *kosi[] = {"a", "e", "i", "o", "u", "k", "l",        "m",        "n",
                          "r", "s", "t", "v", "z", "j", "&ccaron;", "&scaron;", "&zcaron;",
                          "c", "d", "p", "b", "'", "-", "0",        "7",        "9"};
    // Joins between najmanj and najvec pieces, both included: beseda(1, 6) takes 1 + r() % 6 of
    // them. An entity counts as one piece, and beseda(0, 3) may return an empty string.
    auto beseda = [&](size_t najmanj, size_t najvec) {
      std::string s;
      for (size_t n = najmanj + r() % (najvec - najmanj + 1); n > 0; --n) s += kosi[r() % std::size(kosi)];
      return s;
    };
    std::vector<std::string> oznake;
    for (int k = 0; k < 300; ++k) {
      std::string t;
      // With eighteen random letters a repeated tag is out of reach in practice, which the
      // one-tag-one-form rule below relies on.
      for (int i = 0; i < 18; ++i) t += static_cast<char>('a' + r() % 26);
      oznake.push_back(t + "-");
    }
    std::vector<Sklic> podatki;
    for (int k = 0; k < 12; ++k) {
      JzPisecZbirke::T_PODATKIVZORCA d;
      d.b = static_cast<uint8_t>(k);
      podatki.push_back(p.DodajPodatke(d));
    }
    for (int k = 0; k < steviloGesel; ++k) {
      // The running number after the slash keeps lemmas distinct even when the random part
      // repeats. The kind stays within 0 to 7, since a kind of 8 is refused by the writer.
      Geslo g{{},
              beseda(1, 6) + "/" + std::to_string(k),
              static_cast<uint8_t>(r() % 8),
              static_cast<uint8_t>(r() % 4),
              {}};
      g.sklic = p.DodajGeslo(g.lema.c_str(), g.vrsta, g.lastnost);
      std::string osnova = beseda(1, 8);
      // The same tag never twice in one entry, so each tag names one form.
      size_t prva = r() % oznake.size();
      // One to seven forms, taking consecutive tags from prva on and wrapping at the end of the
      // list. The 200 forms of entry 7 still fit within the 300 tags, so the wrap cannot bring a
      // tag back.
      size_t oblik = 1 + r() % 7;
      if (k == 7) oblik = 200;  // one form with more readings than a count byte holds
      for (size_t f = 0; f < oblik; ++f) {
        // A form is a random beginning of the base plus up to three pieces. The cut counts bytes,
        // so it may fall inside an entity.
        std::string oblika = k == 7 ? "mnogo" : osnova.substr(0, r() % (osnova.size() + 1)) + beseda(0, 3);
        // A cut of zero with no added pieces leaves nothing. The base has at least one piece, so
        // falling back to it keeps the form from being empty.
        if (oblika.empty()) oblika = osnova;
        const std::string &msd = oznake[(prva + f) % oznake.size()];
        Branje b{g.sklic, msd, r() % 3 == 0 ? "#" + beseda(1, 5) : "", {}};
        // About one reading in eight enters this branch and gets zero to nine senses, and the same
        // data record may occur twice among them.
        if (r() % 8 == 0)
          for (size_t n = r() % 10; n > 0; --n) b.pomeni.push_back(podatki[r() % podatki.size()]);
        // An empty handle stands for a reading without an accent, which the test later expects to
        // read back as a null pointer.
        Sklic naglas = b.naglas.empty() ? Sklic() : p.DodajNaglas(b.naglas.c_str());
        EXPECT_EQ(p.DodajBranje(oblika.c_str(), g.sklic, msd.c_str(), naglas, b.pomeni), 0) << oblika;
        oblike[oblika].push_back(b);
        g.oblike.push_back({oblika, msd});
      }
      // The pattern repeats the pairs of form and tag used for the readings, so the same data can
      // be checked in both directions: from form to tag and from tag to form.
      JzPisecZbirke::T_VZOREC v;
      v.osnova = osnova;
      v.oblike = g.oblike;
      p.NastaviVzorecGesla(g.sklic, p.DodajVzorec(v));
      gesla.push_back(std::move(g));
    }
  }
};

TEST(PisecZbirke, GeneratedLexiconReadsBackExactly) {
  ZacasniImenik imenik;
  // The ends of the range and a middle value: 127 is the largest leaf tried because 128 is
  // refused, as the format test below shows.
  for (uint32_t list : {1u, 32u, 127u}) {
    JzPisecZbirke p;
    Nakljucni n(p, 3000);
    p.NastaviVelikostLista(list);
    ASSERT_EQ(p.Zapisi(imenik.Datoteka("LRSLSL.TPZ").c_str()), 0) << p.VrniNapako();
    TestniPar par(imenik.PotU());
    ASSERT_EQ(par.Nalozi(), 0);
    auto z = par.Ustvari();
    ASSERT_EQ(z->Stanje, 0);
    // Compared for equality rather than with a mask, so a flag for a section this lexicon does not
    // fill fails the test too.
    EXPECT_EQ(z->VrniLastnosti(), TPZ_L_NAGLASI | TPZ_L_VZORCI_GESEL);

    // Room for the 200 readings of "mnogo" with slots to spare, so that the limit passed to the
    // lookup does not cut the count.
    std::vector<TOznakaBesede> o(400);
    for (const auto &[oblika, branja] : n.oblike) {
      TJTInicializirajOznake(o.data(), o.size());
      int32_t stevilo = z->PoisciBesedo(oblika.c_str(), o.data(), 400, 0, 0);
      ASSERT_EQ(stevilo, static_cast<int32_t>(branja.size())) << oblika << " leaf " << list;
      for (int32_t k = 0; k < stevilo; ++k) {
        const auto &b = branja[k];
        ASSERT_EQ(o[k].idLeme, p.VrniId(b.lema)) << oblika;
        ASSERT_EQ(z->VrniMsd(o[k].idOznake), Oznaka(b.msd)) << oblika;
        const char *naglas = z->VrniNaglas(o[k].idNaglasov[0]);
        ASSERT_EQ(naglas ? naglas : "", b.naglas) << oblika;
        // Runs one step past the last sense on purpose: for three senses, indexes 0 to 2 must give
        // their ids and index 3 must give 0, the end mark.
        for (size_t s = 0; s <= b.pomeni.size(); ++s)
          ASSERT_EQ(o[k].VrniPomen(s), s < b.pomeni.size() ? p.VrniId(b.pomeni[s]) : 0u) << oblika;
      }
      TJTSprostiOznake(o.data(), o.size());
    }
    for (const auto &g : n.gesla) {
      const uint32_t id = p.VrniId(g.sklic);
      char lema[300];
      ASSERT_EQ(z->VrniLemo(id, lema, sizeof lema, nullptr, -1), 0);
      ASSERT_EQ(lema, g.lema);
      ASSERT_EQ(z->VrniVrstoGesla(id), g.vrsta);
      ASSERT_EQ(z->VrniLastnostGesla(id), g.lastnost);
      const uint32_t vzorec = z->VrniVzorec(id);
      // Generates each form again from the entry's pattern by its tag. This has one right answer
      // because no tag occurs twice in an entry.
      for (const auto &f : g.oblike) {
        uint32_t idOznake = 0;
        const char *oblika = z->TvoriObliko(vzorec, f.msd.c_str(), &idOznake, 1);
        ASSERT_NE(oblika, nullptr) << g.lema << " " << f.msd;
        ASSERT_EQ(oblika, f.oblika) << g.lema;
        ASSERT_EQ(z->VrniMsd(idOznake), Oznaka(f.msd));
      }
    }
  }
}

TEST(PisecZbirke, LexiconTsv) {
  // The literals are split after \x8D because the "a" that follows is a hexadecimal digit and
  // would be taken into the escape. One row ends in CR LF to check that both line ends are read.
  const char tsv[] =
      "# lexicon 1: form\tlemma\tmsd\tcase\taccent\tinduced\n"
      "\xC4\x8D"
      "aj\t\xC4\x8D"
      "aj\tSomei\t0\t\t0\n"
      "\xC4\x8D"
      "aja\t\xC4\x8D"
      "aj\tSomer\t0\t\t0\r\n"
      "\xC4\x8D"
      "aj\t\xC4\x8D"
      "aj\tRsn\t0\t\t0\n"
      "en\ten'1\tKgmeib\t0\t#\xC3\xAAn\t0\n"
      "ena\ten'1\tKgzeib\t0\t#\xC3\xAA|na\t0\n"
      "Ljubljana\tLjubljana\tSlzei\t1\t\t0\n"
      "zavit\tzavit/5zaviti\tPdomeid\t0\t\t0\n"
      "&\t&\tIe\t0\t\t0\n"
      "nov\tnov\tPkomei\t0\t\t1\n";
  ZacasniImenik imenik;
  for (bool brezInduciranih : {false, true}) {
    JzPisecZbirke p;
    ASSERT_EQ(p.PreberiLeksikon(tsv, sizeof tsv - 1, brezInduciranih), 0) << p.VrniNapako();
    // Rows share an entry when lemma and category agree: both noun rows of "čaj" make one and its
    // "Rsn" row another. "nov" has only an induced reading, so leaving those out drops its entry
    // and turns 7 into 6.
    EXPECT_EQ(p.SteviloGesel(), brezInduciranih ? 6u : 7u);
    ASSERT_EQ(p.Zapisi(imenik.Datoteka("LRSLSL.TPZ").c_str()), 0);
    TestniPar par(imenik.PotU());
    ASSERT_EQ(par.Nalozi(), 0);
    auto z = par.Ustvari();
    TOznakaBesede o[8];
    TJTInicializirajOznake(o, 8);
    // The table is UTF-8 but lookups take entities, and the capital in the query still finds the
    // lower-case form.
    ASSERT_EQ(z->PoisciBesedo("&Ccaron;aj", o, 8, 0, 0), 2);
    EXPECT_NE(o[0].idLeme, o[1].idLeme);  // another category, another entry
    EXPECT_STREQ(z->VrniLemoBrezOznak(o[1].idLeme, nullptr, -1, 0), "&ccaron;aj");
    EXPECT_STREQ(z->TvoriObliko(z->VrniVzorec(o[0].idLeme), "Somer", nullptr, 1), "&ccaron;aja");
    ASSERT_EQ(z->PoisciBesedo("ena", o, 8, 0, 0), 1);
    // The accent column is converted to entities as well, while its "#" and "|" marks stay as they
    // are.
    EXPECT_STREQ(z->VrniNaglas(o[0].idNaglasov[0]), "#&ecirc;|na");
    // Without a tag the pattern gives its base text. What follows the apostrophe in the lemma
    // "en'1" is not part of it, nor is the part after the slash in "zavit/5zaviti".
    EXPECT_STREQ(z->TvoriObliko(z->VrniVzorec(o[0].idLeme), nullptr, nullptr, 0), "en");
    ASSERT_EQ(z->PoisciBesedo("ljubljana", o, 8, 0, 0), 1);
    // The case column of the row, 1 for "Ljubljana", arrives as the kind of the entry.
    EXPECT_EQ(z->VrniVrstoGesla(o[0].idLeme), 1);
    ASSERT_EQ(z->PoisciBesedo("zavit", o, 8, 0, 0), 1);
    EXPECT_STREQ(z->TvoriObliko(z->VrniVzorec(o[0].idLeme), nullptr, nullptr, 0), "zavit");
    ASSERT_EQ(z->PoisciBesedo("&amp;", o, 8, 0, 0), 1);
    EXPECT_EQ(z->PoisciBesedo("nov", o, 8, 0, 0), brezInduciranih ? 0 : 1);
  }

  // A file, and lines that are not readings.
  const std::string pot = (imenik.Pot() / "lexicon.tsv").string();
  imenik.Zapisi("lexicon.tsv", std::vector<uint8_t>(tsv, tsv + sizeof tsv - 1));
  JzPisecZbirke izDatoteke;
  // The path is widened byte by byte, which is right for a path in ASCII.
  EXPECT_EQ(izDatoteke.PreberiLeksikon(std::u16string(pot.begin(), pot.end()).c_str()), 0);
  // Nine rows, the induced one included; the header is not counted.
  EXPECT_EQ(izDatoteke.SteviloBranj(), 9u);
  JzPisecZbirke brez;
  EXPECT_EQ(brez.PreberiLeksikon(u"/nonexistent/lexicon.tsv"), NAPAKA_TJT_VRSTICALEKSIKONA);
  // A NUL would cut its column's text: the accent "#" below would be read as
  // an empty one.
  const std::string slabe[] = {"a\tb\tSozei\t0\t\n",       "a\tb\tSozei\t3\t\t0\n",
                               "\tb\tSozei\t0\t\t0\n",     "a\tb\tSozei\t0\t\t0\textra\n",
                               "a\tb\t\t0\t\t0\n",         "a\tb\tSozei\t0\t\0#\t0\n"s,
                               "a\0b\tb\tSozei\t0\t\t0\n"s};
  for (const std::string &slaba : slabe) {
    std::string besedilo = "# header\n\n" + slaba;
    JzPisecZbirke p;
    EXPECT_EQ(p.PreberiLeksikon(besedilo.data(), besedilo.size()), NAPAKA_TJT_VRSTICALEKSIKONA) << slaba;
    EXPECT_EQ(std::string(p.VrniNapako()).rfind("line 3:", 0), 0u) << p.VrniNapako();
  }
  JzPisecZbirke nekodljiva;
  // The row itself is well formed but "%" cannot be coded, so the error is that of the lexicon and
  // not of the line. The message still names the line.
  std::string besedilo = "a%\ta\tSozei\t0\t\t0\n";
  EXPECT_EQ(nekodljiva.PreberiLeksikon(besedilo.data(), besedilo.size()), NAPAKA_TJT_LEKSIKON);
  EXPECT_EQ(std::string(nekodljiva.VrniNapako()).rfind("line 1:", 0), 0u) << nekodljiva.VrniNapako();
}

// Multi-word lemmas become units of their first words: the agreeing
// positions tied by digits, a reading the words disagree with in a record
// of its own, a unit with a word of no reading left out.
TEST(PisecZbirke, MultiWordLemmasAsUnits) {
  const char leksikon[] =
      "glede\tglede\tRso\t0\t\t0\n"
      "na\tna\tDpem\t0\t\t0\n"
      "na\tna\tDpet\t0\t\t0\n"
      "morski\tmorski\tPvomei\t0\t\t0\n"
      "morskega\tmorski\tPvomer\t0\t\t0\n"
      "morski\tmorski\tPvommi\t0\t\t0\n"
      "pes\tpes\tSomei---e\t0\t\t0\n"
      "psa\tpes\tSomer---e\t0\t\t0\n"
      "psa\tpes\tSomet--de\t0\t\t0\n"
      "psi\tpes\tSommi---m\t0\t\t0\n"
      "umor\tumor\tSomei---e\t0\t\t0\n"
      "umor\tumor\tSomet--ne\t0\t\t0\n"
      "sina\tsin\tSomer---e\t0\t\t0\n"
      "York\tYork\tSnmei\t1\t\t0\n";
  const char zveze[] =
      "# lexicon 1\n"
      "glede na\tglede na\tRso\t0\t\t0\n"
      "morski pes\tmorski pes\tSomei---e\t0\t\t0\n"
      "morskega psa\tmorski pes\tSomer---e\t0\t\t0\n"
      "morskega psa\tmorski pes\tSomet--de\t0\t\t0\n"
      "morski psi\tmorski pes\tSommi---m\t0\t\t0\n"
      "New York\tNew York\tSnmei\t4\t\t0\n"
      "umor sina\tumor sina\tSomei---e\t0\t\t0\n"
      "umor sina\tumor sina\tSomet--de\t0\t\t0\n"
      "morski pesi\tmorski pes\tSommi---m\t0\t\t1\n";
  JzPisecZbirke p;
  ASSERT_EQ(p.PreberiLeksikon(leksikon, sizeof leksikon - 1), 0) << p.VrniNapako();
  // Has to follow the lexicon, since units are matched against the readings of their words already
  // held by p. The last argument leaves out induced rows, here "morski pesi".
  ASSERT_EQ(p.PreberiZveze(zveze, sizeof zveze - 1, true), 0) << p.VrniNapako();
  // Three of the four lemmas in the table. "New York" is dropped because the lexicon has "York"
  // but no "New".
  EXPECT_EQ(p.SteviloZvez(), 3u);
  ASSERT_EQ(p.IzpusceneZveze().size(), 1u);
  EXPECT_EQ(p.IzpusceneZveze()[0].rfind("New York: the word \"New\"", 0), 0u) << p.IzpusceneZveze()[0];
  ZacasniImenik imenik;
  ASSERT_EQ(p.Zapisi(imenik.Datoteka("LRSLSL.TPZ").c_str()), 0);
  TestniPar par(imenik.PotU());
  ASSERT_EQ(par.Nalozi(), 0);
  auto z = par.Ustvari();
  ASSERT_EQ(z->Stanje, 0);

  using V = std::vector<std::string>;
  // Runs a word sequence against the loaded collection and gives each unit found as its lemma, a
  // plus sign and the full tag.
  auto enote = [&](const V &besede) { return pomoc::ZvezeBesed(*z, besede); };
  // One reading for each choice of the words' readings: "na" has two.
  EXPECT_EQ(enote({"glede", "na"}), (V{"glede na+Rso---------------", "glede na+Rso---------------"}));
  // Number and case agree where the words' readings do: "morskega" has no
  // accusative, so "psa" alone gives the unit its case. The induced reading
  // is left out.
  EXPECT_EQ(enote({"morskega", "psa"}),
            (V{"morski pes+Somer---e---------", "morski pes+Somet--de---------"}));
  EXPECT_EQ(enote({"morski", "psi"}), (V{"morski pes+Sommi---m---------"}));
  EXPECT_EQ(enote({"morski", "pesi"}), V{});
  // The source's animate accusative, which "umor" does not have, comes from
  // a record of its own.
  const V umor = enote({"umor", "sina"});
  // Looks for membership only, so further readings of the unit or another order do not matter
  // here.
  EXPECT_NE(std::find(umor.begin(), umor.end(), "umor sina+Somei---e---------"), umor.end());
  EXPECT_NE(std::find(umor.begin(), umor.end(), "umor sina+Somet--de---------"), umor.end());
  EXPECT_EQ(enote({"pes", "psa"}), V{});
  // The unit's own entry inflects.
  std::vector<uint32_t> leme;
  // The extra argument collects the entry ids of the units found, and such an id leads to a
  // pattern like that of a single word.
  pomoc::ZvezeBesed(*z, {"morski", "psi"}, &leme);
  ASSERT_EQ(leme.size(), 1u);
  EXPECT_STREQ(z->TvoriObliko(z->VrniVzorec(leme[0]), "Somer", nullptr, 1), "morskega psa");
  // A line of the unit table that is not a reading is refused like one of the lexicon.
  JzPisecZbirke slab;
  ASSERT_EQ(slab.PreberiLeksikon(leksikon, sizeof leksikon - 1), 0);
  // Stops after the case column, so the accent and induced columns are missing.
  const std::string vrstica = "glede na\tglede na\tRso\t0\n";
  EXPECT_EQ(slab.PreberiZveze(vrstica.data(), vrstica.size()), NAPAKA_TJT_VRSTICALEKSIKONA);
}

// Mutated lexicon and unit tables: every outcome is 0 or a lexicon error,
// and a table that reads writes a file or reports what the format cannot
// hold.
TEST(PisecZbirke, MutatedTablesReadCleanly) {
  const std::string leksikon =
      "glede\tglede\tRso\t0\t\t0\nna\tna\tDpem\t0\t\t0\nna\tna\tDpet\t0\t\t0\n"
      "pes\tpes\tSomei---e\t0\t#p\xC3\xA9s\t0\npsa\tpes\tSomer---e\t0\t\t0\n"
      "morski\tmorski\tPvomei\t0\t\t1\nmorskega\tmorski\tPvomer\t0\t\t0\n";
  const std::string zveze =
      "glede na\tglede na\tRso\t0\t\t0\nmorski pes\tmorski pes\tSomei---e\t0\t\t0\n"
      "morskega psa\tmorski pes\tSomer---e\t0\t\t0\nglede  na\tglede na\tRso\t0\t\t0\n";
  std::mt19937 r(7);
  // Makes one to six random edits on a copy. The check for an empty string is needed in the loop
  // because erasing can use up the text, and r() % s.size() would then divide by zero.
  auto pokvari = [&](std::string s) {
    for (int n = 1 + static_cast<int>(r() % 6); n > 0 && !s.empty(); --n) {
      size_t i = r() % s.size();
      switch (r() % 4) {
        // The literal has thirteen characters and the index runs to 13, so its closing NUL is
        // among the bytes written. The others are mostly characters with a meaning in the table,
        // and the last two are the separate bytes of one UTF-8 letter.
        case 0: s[i] = "\t\n -#'/(0a&\xC4\x8D"[r() % 14]; break;
        // The length may reach past the end of the string; erase stops there by itself.
        case 1: s.erase(i, 1 + r() % 8); break;
        case 2: s.insert(i, s.substr(r() % s.size(), 1 + r() % 12)); break;
        default: s[i] = static_cast<char>(r()); break;
      }
    }
    return s;
  };
  const int32_t dovoljeni[] = {0, NAPAKA_TJT_LEKSIKON, NAPAKA_TJT_VRSTICALEKSIKONA};
  for (int krog = 0; krog < 3000; ++krog) {
    JzPisecZbirke p;
    // The lexicon is damaged in one round of three. In the others it stays whole, so that reading
    // gets as far as the unit table, which is damaged in every round.
    const std::string l = krog % 3 ? leksikon : pokvari(leksikon), z = pokvari(zveze);
    int32_t s = p.PreberiLeksikon(l.data(), l.size(), r() % 2);
    if (s == 0) s = p.PreberiZveze(z.data(), z.size(), r() % 2);
    ASSERT_NE(std::find(std::begin(dovoljeni), std::end(dovoljeni), s), std::end(dovoljeni)) << l << z;
    if (s != 0) continue;
    RPomDatoteka d(size_t{1} << 16);
    s = p.Zapisi(d);
    // Text that reads well can still hold something the format has no room for, so the lexicon
    // error is accepted here, but a line error no longer is.
    ASSERT_TRUE(s == 0 || s == NAPAKA_TJT_LEKSIKON) << s;
  }
}

TEST(PisecZbirke, WhatTheFormatCannotHold) {
  ZacasniImenik imenik;
  const std::u16string pot = imenik.Datoteka("LRSLSL.TPZ");
  {
    JzPisecZbirke p;
    Sklic g = p.DodajGeslo("a");
    EXPECT_EQ(p.DodajBranje(std::string(100, 'a').c_str(), g, "Sozei"), 0);
    // One byte over the limit: 100 is accepted just above and 101 is refused.
    EXPECT_EQ(p.DodajBranje(std::string(101, 'a').c_str(), g, "Sozei"), NAPAKA_TJT_LEKSIKON);
    EXPECT_EQ(p.Zapisi(pot.c_str()), NAPAKA_TJT_LEKSIKON);  // the first failure stays
  }
  {
    JzPisecZbirke p;
    Sklic g = p.DodajGeslo("a");
    ASSERT_EQ(p.DodajBranje(std::string(100, 'a').c_str(), g, "Sozei"), 0);
    ASSERT_EQ(p.DodajBranje("a1-b'2", g, "Sozei"), 0);  // digits want the long link table
    ASSERT_EQ(p.Zapisi(pot.c_str()), 0);
    TestniPar par(imenik.PotU());
    ASSERT_EQ(par.Nalozi(), 0);
    auto z = par.Ustvari();
    TOznakaBesede o[2];
    TJTInicializirajOznake(o, 2);
    // Looks up the longest form in capitals, so folding case must work at full length too.
    EXPECT_EQ(z->PoisciBesedo(std::string(100, 'A').c_str(), o, 2, 0, 0), 1);
    EXPECT_EQ(z->PoisciBesedo("a1-b'2", o, 2, 0, 0), 1);
    // Differs from the stored form in the last digit only, which shows that digits take part in
    // the match.
    EXPECT_EQ(z->PoisciBesedo("a1-b'3", o, 2, 0, 0), 0);
  }
  struct Primer {
    const char *kaj;
    // The builders ignore what the writer returns. That is enough because the first failure stays
    // in the writer and comes out of Zapisi.
    void (*gradi)(JzPisecZbirke &);
  } primeri[] = {
      {"uncodable form", [](JzPisecZbirke &p) { p.DodajBranje("a%b", p.DodajGeslo("a"), "Sozei"); }},
      {"a handle of no record",
       [](JzPisecZbirke &p) { p.DodajBranje("a", Sklic(Sklic::GESLO, 9), "Sozei"); }},
      {"a pattern of no record",
       [](JzPisecZbirke &p) { p.NastaviVzorecGesla(p.DodajGeslo("a"), Sklic(Sklic::VZOREC, 1)); }},
      {"lemma of 256 bytes", [](JzPisecZbirke &p) { p.DodajGeslo(std::string(256, 'a').c_str()); }},
      {"kind 8", [](JzPisecZbirke &p) { p.DodajGeslo("a", 8); }},
      {"extra record and units",
       [](JzPisecZbirke &p) {
         Sklic g = p.DodajGeslo("a");
         // The entry is given its own data first and a unit after it; the two together are what is
         // refused.
         p.NastaviPodatkeGesla(g, {});
         p.DodajZvezo(g, {g, "Sozei", {}, {{g, 0, "Sozei"}}, {}});
       }},
      {"a unit of no words", [](JzPisecZbirke &p) { p.DodajZvezo(p.DodajGeslo("a"), {}); }},
      {"leaves of 128 words", [](JzPisecZbirke &p) { p.NastaviVelikostLista(128); }},
      {"uneven lists",
       [](JzPisecZbirke &p) {
         JzPisecZbirke::T_PODATKIVZORCA d;
         // One item here against none in the list that goes with it.
         d.seznam2a = {1};
         p.DodajPodatke(d);
       }},
      {"an ending outside ASCII",
       [](JzPisecZbirke &p) {
         JzPisecZbirke::T_VZOREC v;
         v.osnova = "a";
         // The second letter is given as raw UTF-8 bytes, not as an entity.
         v.oblike = {{"a\xC3\xA9", "Sozei"}};
         p.DodajVzorec(v);
       }},
      {"19000 tags",
       [](JzPisecZbirke &p) {
         for (int k = 0; k < 19000; ++k) p.DodajOznako(("S" + std::to_string(k)).c_str());
       }},
  };
  for (const Primer &p : primeri) {
    // A new writer for each case, since a failure left by one would hide whether the next fails by
    // itself.
    JzPisecZbirke pisec;
    p.gradi(pisec);
    EXPECT_EQ(pisec.Zapisi(pot.c_str()), NAPAKA_TJT_LEKSIKON) << p.kaj;
    EXPECT_STRNE(pisec.VrniNapako(), "") << p.kaj;
  }
  JzPisecZbirke polna;
  // Adds 18998 tags, yet the count below is 18999: the table holds one tag before the first is
  // added. A result of 0 would mean that a tag was refused.
  for (int k = 1; k < 18999; ++k) ASSERT_NE(polna.DodajOznako(("S" + std::to_string(k)).c_str()), 0u);
  EXPECT_EQ(polna.SteviloOznak(), 18999u);
  EXPECT_EQ(polna.Zapisi(pot.c_str()), 0);
  // The same contents were just written without error, so this failure comes from the path and has
  // its own code.
  EXPECT_EQ(polna.Zapisi(u"/nonexistent/LRSLSL.TPZ"), NAPAKA_TJT_PISANJEZBIRKE);
}

// The bytes of the sections that no lookup of this library reads yet.
class Razdelki : public ::testing::Test {
 protected:
  ZacasniImenik imenik;
  // The whole written file. Odmik and U32 read from it, so a test has to fill it before calling
  // them.
  std::vector<uint8_t> b;
  // The section offsets stand in a row of four-byte values, so a section's number picks its place
  // in the row.
  uint32_t Odmik(int razdelek) { return PreberiU32(b.data() + TPZ_ODMIK_RAZDELKOV + 4 * razdelek); }
  uint32_t U32(size_t i) { return PreberiU32(b.data() + i); }
};

TEST_F(Razdelki, PatternsOfEveryKindUnitsDataAndIndexes) {
  JzPisecZbirke p;
  // Goes first, because the patterns below refer to one of this lexicon by number, as VZOREC 1.
  pomoc::NapolniMaliLeksikon(p);
  JzPisecZbirke::T_VZOREC prvi, sestavljen, povezan, napoten;
  prvi.osnova = "nov";
  prvi.oblike = {{"nov", "Pkomei"}, {"novega", "Pkomer"}, {"novi", "Pkomeid"}};
  Sklic vPrvi = p.DodajVzorec(prvi);
  sestavljen.vrsta = 1;
  sestavljen.osnova = "nova cesta";
  sestavljen.msdCelote = "Sozei";
  sestavljen.deli = {{vPrvi, 1, "Pkoze1"}, {Sklic(Sklic::VZOREC, 1), 0, "Soze1"}};
  Sklic vSestavljen = p.DodajVzorec(sestavljen);
  povezan.vrsta = 2;
  povezan.osnova = "$vezaj";
  povezan.povezave = {{vPrvi, vSestavljen}};
  Sklic vPovezan = p.DodajVzorec(povezan);
  napoten.vrsta = 3;
  napoten.osnova = "novi";
  napoten.zastavice = 0x1000;
  napoten.napoteni = vPovezan;
  napoten.postavke = {{1, 2, 3, vPrvi, 5}};
  Sklic vNapoten = p.DodajVzorec(napoten);
  // File ids are asked for after this point, because a handle gets its place in the file by
  // writing.
  ASSERT_EQ(p.Zapisi(imenik.Datoteka("LRSLSL.TPZ").c_str()), 0);
  b = imenik.Preberi("LRSLSL.TPZ");
  TestniPar par(imenik.PotU());
  ASSERT_EQ(par.Nalozi(), 0);
  auto z = par.Ustvari();
  ASSERT_EQ(z->Stanje, 0);
  EXPECT_EQ(z->VrniLastnosti(),
            TPZ_L_NAGLASI | TPZ_L_VZORCI_GESEL | TPZ_L_OZNAKE_PODATKOV | TPZ_L_RAZPRSITEV);

  // Every kind keeps its base text; "$vezaj" stands for its character.
  EXPECT_STREQ(z->TvoriObliko(p.VrniId(vSestavljen), nullptr, nullptr, 0), "nova cesta");
  EXPECT_STREQ(z->TvoriObliko(p.VrniId(vPovezan), nullptr, nullptr, 0), "-");
  EXPECT_STREQ(z->TvoriObliko(p.VrniId(vNapoten), nullptr, nullptr, 0), "novi");
  // Kind 1: parts count, the whole's template, {pattern, case mode, template}.
  size_t s = Odmik(TPZ_VZORCI) + p.VrniId(vSestavljen);
  // A pattern's id is its byte offset in the section, and the first byte there is its kind.
  ASSERT_EQ(b[s], 1);
  // Steps over the kind, the length byte and the base text to what differs by kind. A length of
  // 10, as for "nova cesta", moves s by 12.
  s += 2 + b[s + 1];
  EXPECT_EQ(b[s], 2);
  EXPECT_STREQ(z->VrniMsd(U32(s + 1)), "Sozei--------------");
  // The first part starts at 5, after the count byte and the four-byte tag of the whole. A part
  // takes twelve bytes, three values of four, so the second starts at 17.
  EXPECT_EQ(U32(s + 5), p.VrniId(vPrvi));
  EXPECT_EQ(U32(s + 9), 1u);
  EXPECT_STREQ(z->VrniMsd(U32(s + 13)), "Pkoze1-------------");
  EXPECT_EQ(U32(s + 17), p.VrniId(Sklic(Sklic::VZOREC, 1)));
  // Kind 2: pairs; kind 3: flags, the referred pattern, items.
  s = Odmik(TPZ_VZORCI) + p.VrniId(vPovezan);
  s += 2 + b[s + 1];
  EXPECT_EQ(b[s], 1);
  EXPECT_EQ(U32(s + 1), p.VrniId(vPrvi));
  EXPECT_EQ(U32(s + 5), p.VrniId(vSestavljen));
  s = Odmik(TPZ_VZORCI) + p.VrniId(vNapoten);
  s += 2 + b[s + 1];
  EXPECT_EQ(U32(s), 0x1000u);
  EXPECT_EQ(U32(s + 4), p.VrniId(vPovezan));
  // The item count at 8 is followed by the one item, whose second field lies at 10 and whose
  // pattern id lies at 15.
  EXPECT_EQ(b[s + 8], 1);
  EXPECT_EQ(b[s + 10], 2);
  EXPECT_EQ(U32(s + 15), p.VrniId(vPrvi));

  // The unit "glede na" after the lemma of "glede".
  TOznakaBesede o[4];
  TJTInicializirajOznake(o, 4);
  ASSERT_EQ(z->PoisciBesedo("glede", o, 4, 0, 0), 1);
  const uint32_t glede = o[0].idLeme;
  ASSERT_EQ(z->PoisciBesedo("na", o, 4, 0, 0), 2);
  const uint32_t na = o[0].idLeme;
  s = Odmik(TPZ_GESLA) + glede;
  // This bit marks an entry that carries units; their count follows in two bytes, low byte first.
  EXPECT_EQ(b[s] & 0x40, 0x40);
  EXPECT_EQ(b[s + 2] | b[s + 3] << 8, 1);  // one unit
  // Skips the two head bytes, the two-byte count, four more bytes and the lemma, whose length
  // stands in the second head byte.
  s += 2 + 2 + 4 + b[s + 1];
  char lema[32];
  ASSERT_EQ(z->VrniLemo(U32(s), lema, sizeof lema, nullptr, -1), 0);
  EXPECT_STREQ(lema, "glede na");
  EXPECT_EQ(b[s + 4], 2);
  EXPECT_STREQ(z->VrniMsd(U32(s + 5)), "Dpe1---------------");
  EXPECT_EQ(b[s + 9], 0);  // no senses
  // The words start at 10 and take twelve bytes each: the entry id comes first and the tag eight
  // bytes in, so the second word has its id at 22 and its tag at 30.
  EXPECT_EQ(U32(s + 10), glede);
  EXPECT_EQ(U32(s + 22), na);
  EXPECT_STREQ(z->VrniMsd(U32(s + 30)), "Dpe1---------------");

  // A pattern-data record: b, a, c, d, e, the counts, its label (key C).
  ASSERT_EQ(z->PoisciBesedo("stol", o, 4, 0, 0), 1);
  // A sense id is the offset of its record in the data section, here that of the second sense of
  // "stol".
  s = Odmik(TPZ_PODATKI) + o[0].pomeni[1];
  EXPECT_EQ(b[s], 2);
  EXPECT_EQ(b[s + 5], '-');
  EXPECT_EQ(b[s + 16], 6);
  // The label is stored XORed with the key, so applying the key again gives its first letter. The
  // 6 before it is the length of "pomen2".
  EXPECT_EQ(b[s + 17] ^ TPZ_KLJUC_C, 'p');

  // The label hash table finds the record by its label.
  uint32_t h = IzracunajZgoscenoVrednost("pomen2");
  size_t vedro = Odmik(TPZ_RAZPRSITEV) + TPZ_VELIKOST_VEDRA * h;
  // A bucket holds a four-byte offset and then a count. The offset runs from the start of the
  // section to the list of record ids.
  ASSERT_EQ(b[vedro + 4], 1);
  EXPECT_EQ(U32(Odmik(TPZ_RAZPRSITEV) + U32(vedro)), o[0].pomeni[1]);

  // The lemma index: class byte and base text, a nibble a step.
  auto kandidati = [&](char vrsta, const std::string &osnova) {
    std::string kljuc(1, static_cast<char>(VrniStevilkoBesedneVrste(vrsta)));
    kljuc += osnova;
    size_t vozel = Odmik(TPZ_KAZALO), prvi = vozel + 1;
    // The high bit marks a node with a table of sixteen links. The walk may end at a node without
    // one before the key is used up, and its candidates then follow the head byte directly.
    for (size_t i = 0; b[vozel] & 0x80; ++i) {
      if (i == kljuc.size()) {
        prvi = vozel + 1 + 4 * 16;  // the node's own candidates follow its table
        break;
      }
      uint32_t povezava = U32(vozel + 1 + 4 * (kljuc[i] & 0x0F));
      // A zero link means that nothing is stored under this key.
      if (!povezava) return std::vector<uint32_t>();
      vozel = Odmik(TPZ_KAZALO) + povezava;
      prvi = vozel + 1;
    }
    std::vector<uint32_t> id;
    // The low seven bits of the head byte give the number of candidates, four bytes each.
    for (size_t k = 0; k < (b[vozel] & 0x7Fu); ++k) id.push_back(U32(prvi + 4 * k));
    return id;
  };
  ASSERT_EQ(z->PoisciBesedo("cesta", o, 4, 0, 0), 1);
  auto c = kandidati('S', "cesta");
  EXPECT_NE(std::find(c.begin(), c.end(), z->VrniVzorec(o[0].idLeme)), c.end());
  c = kandidati('P', "nov");
  EXPECT_NE(std::find(c.begin(), c.end(), p.VrniId(vPrvi)), c.end());
  ASSERT_EQ(z->PoisciBesedo("biti", o, 4, 0, 0), 2);
  c = kandidati('G', "biti");
  EXPECT_NE(std::find(c.begin(), c.end(), z->VrniVzorec(o[0].idLeme)), c.end());
  // The two readings of "biti" belong to entries looked up separately, and the pattern of each
  // must be found under the one key.
  EXPECT_NE(std::find(c.begin(), c.end(), z->VrniVzorec(o[1].idLeme)), c.end());
}

}  // namespace
