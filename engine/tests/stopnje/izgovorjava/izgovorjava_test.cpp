#include "engine/stopnje/izgovorjava/izgovorjava.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/interface/status.h"
#include "engine/tests/stopnje/izgovorjava/pomoc.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

using izgovorjavapomoc::RTestniObvestilnik;
using izgovorjavapomoc::Simboli;
using izgovorjavapomoc::Utf8;

// What the grapheme-to-phoneme stage does with a word: accents with the
// notifier and the collection, else once more without both; then phonemes.
struct T_IZID {
  std::string naglas;
  int32_t vir;
  std::string fonemi;
};
T_IZID Izgovori(ROraElBeseda &beseda, const std::u16string &t, ROraObvestilnik *obvestilnik,
                RTJTZbirka *zbirka) {
  if (NaglasiBesedo(beseda, obvestilnik, zbirka, t.data(), t.size()) < 0) {
    EXPECT_EQ(NaglasiBesedo(beseda, nullptr, nullptr, t.data(), t.size()), 0);
  }
  IzgovoriBesedo(beseda, obvestilnik, t.data(), t.size());
  return {Utf8(beseda.naglas), beseda.virNaglasa, Simboli(beseda.izgovarjava)};
}
T_IZID Izgovori(const std::u16string &t, ROraObvestilnik *obvestilnik, RTJTZbirka *zbirka) {
  ROraElBeseda beseda(t.data(), t.size(), BREZ_POLOZAJA);
  return Izgovori(beseda, t, obvestilnik, zbirka);
}

constexpr int32_t SLOVAR = ROraElBeseda::NAGLAS_KNJIZNICA;
constexpr int32_t OBVESTILNIK = ROraElBeseda::NAGLAS_OBVESTILNIK;
constexpr int32_t PRAVILA = ROraElBeseda::NAGLAS_SESTAVLJEN;
constexpr int32_t BESEDILO = ROraElBeseda::NAGLAS_BESEDILO;

class Izgovorjava : public ::testing::Test {
 protected:
  Izgovorjava() : z(new JzTestnaZbirka) {
    rocaj.zbirka.reset(z);
    z->DodajBesedo("biotik", "biotik", "Somei", z->DodajNaglas("#bi|&oacute;|tik"));
    z->DodajBesedo("bo", "biti", "Gp-ste-n");
    z->DodajBesedo("atek", "atek", "Somei", z->DodajNaglas("#&aacute;|tek"));
    z->DodajBesedo("xyz", "xyz", "Somei", z->DodajNaglas("#a|bc"));
  }
  RTJTZbirka rocaj;
  JzTestnaZbirka *z;
};

}  // namespace

TEST_F(Izgovorjava, WordsWithoutAndWithADictionary) {
  struct {
    std::u16string beseda;
    T_IZID brez, sSlovarjem;
  } primeri[] = {
      {u"ulica", {"ú|li|ca", PRAVILA, "\"u: | l i | ts a"}, {"ú|li|ca", PRAVILA, "\"u: | l i | ts a"}},
      {u"konec", {"kó|nec", PRAVILA, "k \"o: | n @ ts"}, {"kó|nec", PRAVILA, "k \"o: | n @ ts"}},
      {u"volk", {"vólk", PRAVILA, "v \"o: U k"}, {"vólk", PRAVILA, "v \"o: U k"}},
      {u"predsednik",
       {"pred|sé|dnik", PRAVILA, "p r E | ts \"e: | d_n n i k"},
       {"pred|sé|dnik", PRAVILA, "p r E | ts \"e: | d_n n i k"}},
      // A prefix and a rest the dictionary accents.
      {u"antibiotik",
       {"an|ti|bi|ò|tik", PRAVILA, "a n | t i | b i | \"O | t i k"},
       {"an|ti|bi|ó|tik", SLOVAR, "a n | t i | b i | \"o: | t i k"}},
      // Two prefixes deep.
      {u"nepodatek",
       {"ne|pod|à|tek", PRAVILA, "n E | p O d | \"a | t @ k"},
       {"ne|pod|á|tek", SLOVAR, "n E | p O d | \"a: | t @ k"}},
      // "ne" alone is no prefix; "nebo" is ne + bo.
      {u"ne", {"né", PRAVILA, "n \"e:"}, {"né", PRAVILA, "n \"e:"}},
      {u"nebo", {"ne|bó", PRAVILA, "n E | b \"o:"}, {"ne|bó", PRAVILA, "n E | b \"o:"}},
      {u"NEBO", {"ne|bó", PRAVILA, "n E | b \"o:"}, {"ne|bó", PRAVILA, "n E | b \"o:"}},
      // A rest written with its accent keeps it.
      {u"nebó", {"ne|bó", BESEDILO, "n E | b \"o:"}, {"ne|bó", BESEDILO, "n E | b \"o:"}},
      {u"gotóvo", {"go|tó|vo", PRAVILA, "g O | t \"o: | v O"}, {"go|tó|vo", PRAVILA, "g O | t \"o: | v O"}},
      // A letter without a rule is left out of the phonemes; the syllable
      // without a vowel joins the one before it.
      {u"jabølko", {"jábøl|ko", PRAVILA, "j \"a: b l | k O"}, {"jábøl|ko", PRAVILA, "j \"a: b l | k O"}},
  };
  for (const auto &p : primeri) {
    T_IZID brez = Izgovori(p.beseda, nullptr, nullptr), s = Izgovori(p.beseda, nullptr, &rocaj);
    EXPECT_EQ(brez.naglas, p.brez.naglas) << Utf8(p.beseda);
    EXPECT_EQ(brez.vir, p.brez.vir) << Utf8(p.beseda);
    EXPECT_EQ(brez.fonemi, p.brez.fonemi) << Utf8(p.beseda);
    EXPECT_EQ(s.naglas, p.sSlovarjem.naglas) << Utf8(p.beseda);
    EXPECT_EQ(s.vir, p.sSlovarjem.vir) << Utf8(p.beseda);
    EXPECT_EQ(s.fonemi, p.sSlovarjem.fonemi) << Utf8(p.beseda);
  }
}

TEST_F(Izgovorjava, WithADictionaryOrANotifierNothingFoundIsAFailure) {
  RTestniObvestilnik o;
  ROraElBeseda beseda(u"ulica", 5, BREZ_POLOZAJA);
  // Without a prefix the whole word is not asked for: its caller did.
  EXPECT_EQ(NaglasiBesedo(beseda, &o, &rocaj, u"ulica", 5), ORA_E_NI_PODATKA);
  EXPECT_EQ(o.vprasanj, 0);
  EXPECT_EQ(NaglasiBesedo(beseda, &o, nullptr, u"nebo", 4), ORA_E_NI_PODATKA);
  EXPECT_EQ(o.vprasanj, 1);
  EXPECT_EQ(NaglasiBesedo(beseda, nullptr, &rocaj, u"nebo", 4), ORA_E_NI_PODATKA);
  EXPECT_TRUE(beseda.naglas.JePrazen());
  EXPECT_EQ(beseda.virNaglasa, ROraElBeseda::NAGLAS_NI);
}

TEST_F(Izgovorjava, TheDictionaryGivesAWordWithoutATagItsTag) {
  ROraElBeseda beseda(u"nebo", 4, BREZ_POLOZAJA);
  RTestniObvestilnik o;
  EXPECT_EQ(NaglasiBesedo(beseda, &o, &rocaj, u"nebo", 4), ORA_E_NI_PODATKA);
  EXPECT_GE(beseda.branja[0].idOznake, 0);
  EXPECT_STREQ(beseda.branja[0].msd, "Gp-ste-n-----------");
  // The notifier is asked with the tag the reading now has.
  ASSERT_FALSE(o.tagi.empty());
  EXPECT_EQ(o.tagi.back(), "Gp-ste-n-----------");
  // A reading with a tag keeps it.
  ROraElBeseda druga(u"nebo", 4, BREZ_POLOZAJA);
  druga.branja[0].idOznake = 3;
  std::strcpy(druga.branja[0].msd, "Somei--------------");
  NaglasiBesedo(druga, nullptr, &rocaj, u"nebo", 4);
  EXPECT_EQ(druga.branja[0].idOznake, 3);
  EXPECT_STREQ(druga.branja[0].msd, "Somei--------------");
}

TEST_F(Izgovorjava, TheNotifierWinsOverTheDictionaryButNotOverTheTextsMarks) {
  RTestniObvestilnik o;
  o.naglasi[u"biotik"] = u"bí|o|tik";
  o.naglasi[u"nox"] = u"nóks";
  o.naglasi[u"bó"] = u"bọ";
  EXPECT_EQ(Izgovori(u"antibiotik", &o, &rocaj).naglas, "an|ti|bí|o|tik");
  EXPECT_EQ(Izgovori(u"antibiotik", &o, &rocaj).vir, OBVESTILNIK);
  EXPECT_EQ(Izgovori(u"nebó", &o, &rocaj).vir, BESEDILO);
  // A dictionary form of other letters still serves, unless the notifier
  // answers; the rest's own marks do not replace it.
  EXPECT_EQ(Izgovori(u"antixyz", nullptr, &rocaj).naglas, "an|ti|a|bc");
  EXPECT_EQ(Izgovori(u"antixyz", nullptr, &rocaj).vir, SLOVAR);
  o.naglasi[u"xyz"] = u"xýz";
  EXPECT_EQ(Izgovori(u"antixyz", &o, &rocaj).naglas, "an|ti|xýz");
  // Prefixes that begin alike: the longer first, then the shorter.
  EXPECT_EQ(Izgovori(u"polnox", &o, nullptr).naglas, "pôu\u032F|nóks");
}

TEST_F(Izgovorjava, PronunciationFromTheNotifierOrTheRules) {
  RTestniObvestilnik o;
  o.izgovarjave[u"volk"] = {55, 40, 31, 30};
  o.izgovarjave[u"vólk"] = {55, 40, 31, 30};
  EXPECT_EQ(Izgovori(u"volk", &o, nullptr).fonemi, "v O l k");
  // A word whose text carries its accents is not asked for.
  ROraElBeseda beseda(u"vólk", 4, BREZ_POLOZAJA);
  beseda.naglas.Nastavi(u"vólk", 4);
  beseda.virNaglasa = BESEDILO;
  IzgovoriBesedo(beseda, &o, u"vólk", 4);
  EXPECT_EQ(Simboli(beseda.izgovarjava), "v \"o: U k");
  EXPECT_EQ(beseda.virIzgovarjave, ROraElBeseda::IZGOVARJAVA_PRAVILA);
  EXPECT_EQ(o.vprasanjIzgovarjav, 1);
  // Without an answer the rules; given phonemes stay.
  Izgovori(beseda, u"konec", &o, nullptr);
  EXPECT_EQ(beseda.virIzgovarjave, ROraElBeseda::IZGOVARJAVA_PRAVILA);
  beseda.izgovarjava.Nastavi(std::vector<T_ORAFONEM>{1}.data(), 1);
  beseda.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_PODANA;
  IzgovoriBesedo(beseda, &o, u"volk", 4);
  EXPECT_EQ(Simboli(beseda.izgovarjava), "a");
  // The reading's tag and its derived lemma reach the rules.
  ROraElBeseda pridevnik(u"mal", 3, BREZ_POLOZAJA);
  std::strcpy(pridevnik.branja[0].msd, "Ppnmein------------");
  pridevnik.branja[0].lemaSPoslevnico = true;
  EXPECT_EQ(Izgovori(pridevnik, u"mal", nullptr, nullptr).fonemi, "m \"a: U");
  pridevnik.branja[0].lemaSPoslevnico = false;
  EXPECT_EQ(Izgovori(pridevnik, u"mal", nullptr, nullptr).fonemi, "m \"a: l");
}

TEST_F(Izgovorjava, AtMostEightPrefixesAWord) {
  std::u16string ne;
  for (int i = 0; i < 10; ++i) ne += u"ne";
  EXPECT_EQ(Izgovori(ne, nullptr, nullptr).naglas, "ne|ne|ne|ne|ne|ne|ne|ne|ne|nê");

  // 5000 of them: eight questions, then the rules for the rest.
  ne.clear();
  for (int i = 0; i < 5000; ++i) ne += u"ne";
  RTestniObvestilnik o;
  T_IZID izid = Izgovori(ne, &o, &rocaj);
  EXPECT_EQ(o.vprasanj, static_cast<int>(NAJVEC_PREDPON));
  EXPECT_EQ(izid.vir, PRAVILA);
  EXPECT_EQ(izid.naglas.size(), 8 * 3 + 9984 + 1u);  // the accented e takes two bytes
  EXPECT_EQ(izid.naglas.substr(0, 27), "ne|ne|ne|ne|ne|ne|ne|ne|né");
}

TEST_F(Izgovorjava, BadTextGetsAFormAndPhonemes) {
  // Longer than the library divides: one syllable with the accent on its
  // first vowel.
  std::u16string dolga;
  for (int i = 0; i < 150; ++i) dolga += u"ta";
  T_IZID izid = Izgovori(dolga, nullptr, &rocaj);
  EXPECT_EQ(izid.naglas.substr(0, 5), "táta");
  EXPECT_EQ(izid.fonemi.substr(0, 12), "t \"a: t a t ");
  EXPECT_EQ(izid.fonemi.size(), std::string("t \"a: ").size() + 149 * std::string("t a ").size() - 1);
  // A lone mark, unpaired surrogates, and a rest that would begin with a mark.
  for (const std::u16string &t : {std::u16string(u"\u0301"), std::u16string(u"\u0301\u0301ne"),
                                  std::u16string(u"a\xD800"
                                                 u"b"),
                                  std::u16string(u"\xDC00"), std::u16string(u"ne\u0301bo")}) {
    T_IZID i = Izgovori(t, nullptr, &rocaj);
    EXPECT_EQ(i.vir, PRAVILA) << Utf8(t);
  }
  EXPECT_EQ(Izgovori(u"ne\u0301bo", nullptr, nullptr).naglas, "ne\u0301|bo");
  EXPECT_EQ(Izgovori(u"", nullptr, nullptr).naglas, "");
}
