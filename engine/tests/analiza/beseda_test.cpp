#include "engine/analiza/beseda.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/jezik/knjiznica.h"
#include "engine/tests/analiza/pomoc.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

using namespace analizapomoc;

constexpr int32_t KNJIZNICA = ROraElBeseda::NAGLAS_KNJIZNICA;
constexpr int32_t OBVESTILNIK = ROraElBeseda::NAGLAS_OBVESTILNIK;
constexpr int32_t BESEDILO = ROraElBeseda::NAGLAS_BESEDILO;

// A word's accented form with its source, and its phonemes with theirs.
std::string Izid(const ROraElBeseda &w) {
  return Utf8(w.naglas) + " " + std::to_string(w.virNaglasa) + (w.okrajsava ? " ." : "") + " / " +
         Simboli(w.izgovarjava) + " " + std::to_string(w.virIzgovarjave);
}

class BesedaIzBranja : public ::testing::Test {
 protected:
  BesedaIzBranja() : z(new JzTestnaZbirka) {
    rocaj.zbirka.reset(z);
    z->DodajBesedo("gotovo", "gotov", "Rsn", z->DodajNaglas("g O t \"O: v O#go|t&ocirc;|vo"));
    // A form that spells another word, one that spells only the word's
    // beginning, an expanded abbreviation, and forms without a letter.
    z->DodajBesedo("xyz", "xyz", "Somei", z->DodajNaglas("k s#a|bc"));
    z->DodajBesedo("gotovi", "gotov", "Ppnmmi", z->DodajNaglas("g O t#go|t&ocirc;"));
    z->DodajBesedo("dr", "doktor", "Somei", z->DodajNaglas("d O k#.dok|tor"));
    z->DodajBesedo("prazna", "prazen", "Ppnzei", z->DodajNaglas("p r a#."));
    z->DodajBesedo("crte", "crta", "Sozei", z->DodajNaglas("ts#|"));
    z->DodajBesedo("XIV", "XIV", "Kgmeir", z->DodajNaglas("S t i#&scaron;ti|ri"));
    z->DodajBesedo("npr", "na primer", "Oz", z->DodajNaglas("#na|pri|mer"));
    z->DodajBesedo("zavita", "zavit/5zaviti", "Pdozei");
  }

  // The word built from the collection's reading of `beseda`, over the
  // text `besedilo` (the same when empty).
  ROraElBeseda IzBranja(const std::u16string &beseda, ROraObvestilnik *obvestilnik = nullptr,
                        std::u16string besedilo = {}, const std::vector<T_ORAFONEM> &podana = {}) {
    if (besedilo.empty()) besedilo = beseda;
    TOznakaBesede b;
    EXPECT_EQ(TJTPoisciBesedo(&rocaj, beseda.c_str(), beseda.size(), &b, 1, 0), 1) << Utf8(beseda);
    ROraElBeseda w(&rocaj, IdLemeBranja(b), IdOznakeBranja(b), PrviPomenBranja(b), IdNaglasaBranja(b),
                   podana.data(), podana.size(), obvestilnik, besedilo.c_str(), besedilo.size(),
                   {3, 3 + besedilo.size()});
    TJTSprostiOznake(&b, 1);
    return w;
  }

  RTJTZbirka rocaj;
  JzTestnaZbirka *z;
};

TEST_F(BesedaIzBranja, TheFirstReadingFromTheLibrary) {
  ROraElBeseda w = IzBranja(u"gotovo");
  EXPECT_EQ(Utf8(w.besedilo), "gotovo");
  EXPECT_EQ(w.polozaj.zacetek, 3u);
  EXPECT_EQ(w.polozaj.konec, 9u);
  ASSERT_EQ(w.branja.VrniStevilo(), 1u);
  EXPECT_EQ(Utf8(w.branja[0].lema), "gotov");
  EXPECT_FALSE(w.branja[0].lemaSPoslevnico);
  EXPECT_STREQ(w.branja[0].msd, "Rsn----------------");
  EXPECT_GE(w.branja[0].idOznake, 0);
  EXPECT_TRUE(IzBranja(u"zavita").branja[0].lemaSPoslevnico);

  // A tag id the library does not know is none.
  ROraElBeseda brez(&rocaj, w.branja[0].idLeme, 12345, 7, 0, nullptr, 0, nullptr, u"gotovo", 6, {0, 6});
  EXPECT_EQ(brez.branja[0].idOznake, -1);
  EXPECT_STREQ(brez.branja[0].msd, PRAZNA_MSD);
  EXPECT_EQ(brez.branja[0].idPomena, 7);
  ROraElBeseda brezLeme(&rocaj, 0, -1, 0, 0, nullptr, 0, nullptr, u"gotovo", 6, {0, 6});
  EXPECT_TRUE(brezLeme.branja[0].lema.JePrazen());
}

TEST_F(BesedaIzBranja, AccentAndPronunciationSources) {
  RTestniObvestilnik lex;
  lex.naglasi[u"xyz"] = u"ik|sí|zet";
  const std::u16string gotovo = u"got\u00F3vo";
  struct {
    std::u16string beseda;
    ROraObvestilnik *obvestilnik;
    std::u16string besedilo;
    std::string izid;
  } primeri[] = {
      // The library's form spells the word: its form and phonemes.
      {u"gotovo", nullptr, {}, "go|tô|vo 1 / g O t \"O: v O 1"},
      // A form of another word stays, unless the notifier answers.
      {u"xyz", nullptr, {}, "a|bc 1 / k s 1"},
      {u"xyz", &lex, {}, "ik|sí|zet 2 / k s 1"},
      // Accent marks in the text win over a form with the same letters;
      // the rules then give the phonemes.
      {u"gotovo", nullptr, gotovo, "go|tó|vo 4 / g O | t \"o: | v O 3"},
      // A form must spell the word to its end: one that spells only the
      // beginning is another word's, and the marks do not count.
      {u"gotovi", nullptr, gotovo.substr(0, 5) + u"i", "go|tô 1 / g O t 1"},
      // A leading '.' marks an expanded abbreviation; the tag of an
      // abbreviation does too.
      {u"dr", nullptr, {}, "dok|tor 1 . / d O k 1"},
      {u"npr", nullptr, {}, "na|pri|mer 1 . /  0"},
      // Forms without a letter are none.
      {u"prazna", nullptr, {}, " 0 / p r a 1"},
      {u"crte", nullptr, {}, " 0 / ts 1"},
      // A Roman numeral gets no pronunciation.
      {u"XIV", nullptr, {}, "šti|ri 1 /  0"},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(Utf8(p.besedilo.empty() ? p.beseda : p.besedilo));
    EXPECT_EQ(Izid(IzBranja(p.beseda, p.obvestilnik, p.besedilo)), p.izid);
  }
}

TEST_F(BesedaIzBranja, TheNotifierIsAskedUnlessTheTextCarriesTheAccents) {
  RTestniObvestilnik lex;
  lex.naglasi[u"gotovo"] = u"gó|to|vo";
  lex.izgovarjave[u"gotovo"] = {22, 38};
  // It answers over a matching form; it never gives a word from a reading
  // its phonemes.
  EXPECT_EQ(Izid(IzBranja(u"gotovo", &lex)), "gó|to|vo 2 / g O t \"O: v O 1");
  EXPECT_EQ(lex.vprasanj, 1);
  EXPECT_EQ(lex.vprasanjIzgovarjav, 0);
  EXPECT_EQ(lex.tagi.back(), "Rsn----------------");
  // Marks in the text are not asked about, nor is an answer without
  // letters taken.
  EXPECT_EQ(IzBranja(u"gotovo", &lex, u"got\u00F3vo").virNaglasa, BESEDILO);
  EXPECT_EQ(lex.vprasanj, 1);
  lex.naglasi[u"xyz"] = u".";
  EXPECT_EQ(Izid(IzBranja(u"xyz", &lex)), "a|bc 1 / k s 1");
  // Given phonemes always win.
  EXPECT_EQ(Izid(IzBranja(u"gotovo", nullptr, {}, {30, 1, 0, 4})), "go|tô|vo 1 / k a 4");
}

TEST_F(BesedaIzBranja, AppendedReadings) {
  ROraElBeseda w = IzBranja(u"gotovo");
  TOznakaBesede b;
  ASSERT_EQ(TJTPoisciBesedo(&rocaj, u"zavita", 6, &b, 1, 0), 1);
  DodajBranje(w, &rocaj, IdLemeBranja(b), IdOznakeBranja(b), 9, u"zavita", 6);
  DodajBranje(w, &rocaj, 0, -1, 0, u"x", 1);
  TJTSprostiOznake(&b, 1);
  ASSERT_EQ(w.branja.VrniStevilo(), 3u);
  EXPECT_EQ(Utf8(w.branja[1].lema), "zavit/5zaviti");
  EXPECT_TRUE(w.branja[1].lemaSPoslevnico);
  EXPECT_STREQ(w.branja[1].msd, "Pdozei-------------");
  EXPECT_EQ(w.branja[1].idPomena, 9);
  EXPECT_EQ(w.branja[2].idLeme, 0);
  EXPECT_EQ(w.branja[2].idOznake, -1);
  EXPECT_STREQ(w.branja[2].msd, PRAZNA_MSD);
  // A copy has every reading and source.
  ROraElBeseda kopija(w);
  EXPECT_EQ(kopija.branja.VrniStevilo(), 3u);
  EXPECT_EQ(Izid(kopija), Izid(w));
}

TEST(BesedaBrezBranj, SourcesOfAWordTheLibraryCouldNotRead) {
  RTestniObvestilnik lex;
  lex.naglasi[u"dr"] = u".dok|tor";
  lex.izgovarjave[u"dr"] = {11, 38, 30};
  lex.naglasi[u"pes"] = u"|";
  struct {
    std::u16string besedilo;
    ROraObvestilnik *obvestilnik;
    std::vector<T_ORAFONEM> podana;
    std::string izid;
  } primeri[] = {
      {u"dr", nullptr, {}, " 0 /  0"},
      {u"dr", &lex, {}, "dok|tor 2 . / d o k 2"},
      // Its own accent marks: the form, its parts marked; no phonemes by
      // rule for a word without readings.
      {u"p\u00E9s", &lex, {}, "pés 4 /  0"},
      {u"pe\u0301s", nullptr, {}, "pés 4 /  0"},
      // An answer without letters is none.
      {u"pes", &lex, {}, " 0 /  0"},
      {u"dr", &lex, {4, 0, 30}, "dok|tor 2 . / b 4"},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(Utf8(p.besedilo));
    ROraElBeseda w(p.podana.data(), p.podana.size(), p.obvestilnik, p.besedilo.c_str(), p.besedilo.size(),
                   {0, p.besedilo.size()});
    EXPECT_EQ(Izid(w), p.izid);
    ASSERT_EQ(w.branja.VrniStevilo(), 1u);
    EXPECT_EQ(w.branja[0].idLeme, 0);
    EXPECT_STREQ(w.branja[0].msd, PRAZNA_MSD);
  }
  EXPECT_EQ(lex.tagi.front(), PRAZNA_MSD);
}

}  // namespace
