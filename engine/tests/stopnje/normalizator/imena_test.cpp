/*
 * Checks the name tables and helpers that the normaliser uses to speak letters, digits,
 * currencies, units and numbers. The helpers at the top turn a zero-separated UTF-16 word list
 * into UTF-8 keys, so that a test can compare a whole list with one string. Most tests call the
 * lookups directly with known rows and near misses. The last two start Python on the collection
 * builder's key module and compare its printed lines with the engine's keys and tag templates.
 */
#include "engine/stopnje/normalizator/imena.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/nizi/pretvorbe.h"
#include "engine/model/locila/locila.h"
#include "engine/tests/stopnje/normalizator/kljuci.h"
#include "testsupport/child_process.h"

namespace {

// Measures up to the terminating zero. The returned string copies the bytes before the converted
// buffer `a` is destroyed.
std::string Utf8(const char16_t *s) {
  size_t n = 0;
  while (s[n]) ++n;
  RNizA a = PretvoriVUTF8(s, n);
  return {a.VrniNiz(), a.VrniDolzino()};
}

// The keys of a word list.
std::vector<std::string> Kljuci(const char16_t *seznam) {
  std::vector<std::string> k;
  // Each key ends in a zero and an empty key ends the list, so the step is the length plus one:
  // u"ab\0c" gives "ab", then "c". A null list gives no keys.
  for (const char16_t *s = seznam; s && *s; s += std::char_traits<char16_t>::length(s) + 1)
    k.push_back(Utf8(s));
  return k;
}

// The lines a script prints with the collection builder's key module.
std::vector<std::string> IzKljucev(const std::string &izpis) {
  // `izpis` is pasted in as Python source, so it must be an expression that can be iterated. With
  // -c, sys.argv[1] is the first argument after the code, here the tools directory.
  const std::string koda =
      "import sys\n"
      "sys.path.insert(0, sys.argv[1])\n"
      "import enginekeys as e\n"
      "for k in " +
      izpis +
      ":\n"
      "    print(k)\n";
  // -B keeps Python from writing bytecode files next to the imported module.
  oratel_test::ChildProcess skripta(ORATEL_PYTHON, {"-B", "-c", koda, ORATEL_SLOVAR_ORODJA});
  std::istringstream vrstice(skripta.Wait());
  std::vector<std::string> r;
  for (std::string v; std::getline(vrstice, v);) r.push_back(v);
  return r;
}

// Joins the keys with commas, in list order; an empty or null list gives "".
std::string Seznam(const char16_t *seznam) {
  std::string r;
  for (const std::string &k : Kljuci(seznam)) r += (r.empty() ? "" : ",") + k;
  return r;
}

}  // namespace

TEST(ImenaBesednika, CountFormsByTheCountModHundred) {
  // Only the last two digits decide: 101 leaves 1 and takes form 0, while 11 stays 11 and takes
  // form 4. UINT64_MAX ends in 15, so it takes form 4 as well.
  const struct {
    uint64_t stevilo;
    size_t oblika;
  } primeri[] = {{0, 4},   {1, 0},   {2, 2},   {3, 3},   {4, 3},   {5, 4},    {11, 4},
                 {100, 4}, {101, 0}, {102, 2}, {104, 3}, {105, 4}, {1001, 0}, {UINT64_MAX, 4}};
  for (const auto &p : primeri) EXPECT_EQ(IndeksOblike(p.stevilo), p.oblika) << p.stevilo;
}

TEST(ImenaBesednika, TablesAreSortedForTheirSearches) {
  // Strictly less, so a duplicate row fails as well as a misplaced one.
  for (size_t i = 1; i < STEVILO_IMEN_CRK; ++i) EXPECT_LT(ImenaCrk[i - 1].crka, ImenaCrk[i].crka) << i;
  for (size_t i = 1; i < STEVILO_IMENOVALCEV; ++i)
    EXPECT_LT(TabelaImenovalcev[i - 1].vrednost, TabelaImenovalcev[i].vrednost) << i;
  // Every row is found by its own search.
  for (const T_ORAIMECRKE &c : ImenaCrk) EXPECT_EQ(PoisciImeCrke(c.crka), &c.imena) << int(c.crka);
  for (const T_ORAIMENOVALEC &i : TabelaImenovalcev) EXPECT_EQ(PoisciImenovalec(i.vrednost), &i);
  // No real length is given here: the code's own terminating zero has to end it.
  for (const T_ORAVALUTA &v : TabelaValut) EXPECT_EQ(PoisciValuto(v.koda, SIZE_MAX), &v) << Utf8(v.koda);
  // Units and keys by their exact text: "m" is metres, "M" none.
  for (const T_ORAVALUTA &e : TabelaEnot)
    EXPECT_EQ(PoisciEnoto(e.koda, std::char_traits<char16_t>::length(e.koda)), &e) << Utf8(e.koda);
  for (const T_ORATIPKA &t : TabelaTipk)
    EXPECT_EQ(PoisciTipko(t.koda, std::char_traits<char16_t>::length(t.koda)), &t) << Utf8(t.koda);
  EXPECT_EQ(PoisciEnoto(u"M", 1), nullptr);
  EXPECT_EQ(PoisciEnoto(u"KM", 2), nullptr);
  EXPECT_EQ(PoisciTipko(u"ctrl", 4), nullptr);
  // A value between two rows must give null, not a neighbouring row.
  EXPECT_EQ(PoisciImenovalec(1), nullptr);
  EXPECT_EQ(PoisciImenovalec(21), nullptr);
  EXPECT_EQ(PoisciImenovalec(1001), nullptr);
}

TEST(ImenaBesednika, CharacterRows) {
  T_ORAIMENA v;
  // Letters case-blind, Greek included; digits; punctuation by its class.
  ASSERT_TRUE(PoisciImenaZnaka(u'A', v));
  EXPECT_EQ(Seznam(v.oblike[3]), "\"a:|ji");
  ASSERT_TRUE(PoisciImenaZnaka(u'\u03A3', v));
  EXPECT_EQ(Seznam(v.oblike[0]), "sigma+Sozei");
  EXPECT_EQ(v.spol, 'z');
  ASSERT_TRUE(PoisciImenaZnaka(u'W', v));
  EXPECT_EQ(Seznam(v.oblike[2]), "dvojen'2+Kmmdib,v\"@|ja");
  ASSERT_TRUE(PoisciImenaZnaka(u'7', v));
  EXPECT_EQ(Seznam(v.oblike[0]), "sedem'7+Kgzeib");
  // A digit's row mixes two lemmas: form 0 is "sedem", form 4 the noun "sedmica".
  EXPECT_EQ(Seznam(v.oblike[4]), "sedmica'7+Sozmr");
  ASSERT_TRUE(PoisciImenaZnaka(u'%', v));
  EXPECT_EQ(Seznam(v.oblike[0]), "odstotek+Somei");
  // A character without a name of its own.
  EXPECT_FALSE(PoisciImenaZnaka(u'\u263A', v));
  // Although the lookup returned false, it has filled `v` with the general row, so a caller still
  // has a name to say.
  EXPECT_EQ(Seznam(v.oblike[3]), "znak+Sommi");
  EXPECT_FALSE(PoisciImenaZnaka(u'\u00DF', v));
}

TEST(ImenaBesednika, CurrenciesCaseBlindWholeOrAtTheStart) {
  ASSERT_NE(PoisciValuto(u"eur", 3), nullptr);
  EXPECT_EQ(Seznam(PoisciValuto(u"eur", 3)->imena.oblike[1]), "evro+Somer");
  EXPECT_EQ(Seznam(PoisciValuto(u"Us$", 3)->imena.oblike[4]), "ameriški+Pvommr,dolar+Sommr");
  EXPECT_EQ(Seznam(PoisciValuto(u"XAG", 3)->imena.oblike[0]), "unča+Sozei,srebro+Soser");
  EXPECT_EQ(PoisciValuto(u"EURO", 4), nullptr);
  EXPECT_EQ(PoisciValuto(u"EU", 2), nullptr);
  EXPECT_EQ(PoisciValutoNaZacetku(u"EURO", 4), PoisciValuto(u"EUR", 3));
  // The length governs, not the literal: only "EU" may be read, and that starts with no currency
  // code.
  EXPECT_EQ(PoisciValutoNaZacetku(u"EUR", 2), nullptr);
  EXPECT_EQ(PoisciValutoNaZacetku(u"", 0), nullptr);
}

TEST(ImenaBesednika, TagTemplates) {
  // A tag has 19 characters, padded with dashes, and a terminating zero.
  char m[20];
  MsdStetja('s', m);
  EXPECT_STREQ(m, "Kgs-ib--p----------");
  MsdStevca('z', m);
  EXPECT_STREQ(m, "Kgzeib----mr-------");
  // Hour 1 gives a tag in "Kg", hours 2 and 5 one in "Kv". The letters b, c and a put o, d and r
  // in fifth place, and a also changes the fourth from e to m.
  MsdUre('b', 1, m);
  EXPECT_STREQ(m, "Kgzeob-------------");
  MsdUre('b', 5, m);
  EXPECT_STREQ(m, "Kvzeob-------------");
  MsdUre('c', 2, m);
  EXPECT_STREQ(m, "Kvzedb-------------");
  MsdUre('a', 1, m);
  EXPECT_STREQ(m, "Kgzmrb-------------");
}

TEST(ImenaBesednika, LatinWordsAndCapitals) {
  EXPECT_TRUE(JeLatinicnaBeseda(u"\u0161ola", 4));
  EXPECT_TRUE(JeLatinicnaBeseda(u"e\u0301", 2));        // a combining mark
  EXPECT_TRUE(JeLatinicnaBeseda(u"\uFB01x", 2));        // a ligature
  EXPECT_FALSE(JeLatinicnaBeseda(u"\u03B1\u03B2", 2));  // Greek
  EXPECT_FALSE(JeLatinicnaBeseda(u"a1", 2));
  // The literal is split because "\01" would be read as a single octal escape. The digit after the
  // zero must not count, although the length covers it.
  EXPECT_TRUE(
      JeLatinicnaBeseda(u"ab\0"
                        u"1",
                        4));                 // to the 0
  EXPECT_FALSE(JeLatinicnaCrka(u'\u00D7'));  // the sign between the letters
  EXPECT_FALSE(JeLatinicnaCrka(u'\u0242'));
  EXPECT_TRUE(JeLatinicnaCrka(u'\u0241'));
  EXPECT_TRUE(SoVseVelike(u"NATO\u010C", 5));
  EXPECT_FALSE(SoVseVelike(u"NATo", 4));
  EXPECT_FALSE(SoVseVelike(u"NAT-", 4));
  // Empty text passes, since no character breaks the rule; a caller that needs a letter must check
  // the length itself.
  EXPECT_TRUE(SoVseVelike(u"", 0));
}

// The keys of the tables, the punctuation names included, are the keys the
// collection builder seeds for the engine: every one of them is in the
// collection, and the builder seeds none the engine does not use.
TEST(ImenaBesednika, TheKeysAreThoseTheCollectionBuilderSeeds) {
  std::vector<std::string> vrstice = IzKljucev("e.engine_keys()");
  std::set<std::string> seme(vrstice.begin(), vrstice.end());
  // Stops here if the script printed little or nothing, instead of reporting every engine key as
  // not seeded.
  ASSERT_GT(seme.size(), 400u);

  std::set<std::string> kljuci;
  // Phonetic keys have no '+' and are left out of the comparison.
  for (const std::u16string &k : besednikpomoc::VsiKljuci())
    if (k.find(u'+') != std::u16string::npos) kljuci.insert(Utf8(k.c_str()));
  for (const std::string &k : kljuci) EXPECT_TRUE(seme.count(k)) << "not seeded: " << k;
  for (const std::string &k : seme) EXPECT_TRUE(kljuci.count(k)) << "seeded, not used: " << k;
}

// The templates of numbers in words are among those whose composed keys
// the builder checks (the gender of a template row stands for each one).
TEST(ImenaBesednika, NumberTemplatesAreThoseTheCollectionBuilderChecks) {
  std::vector<std::string> vrstice = IzKljucev("e.NUMBER_TEMPLATES");
  std::set<std::string> predloge(vrstice.begin(), vrstice.end());
  // Drops only the trailing dashes, as the builder's templates are written without them:
  // "Kgs-ib--p----------" becomes "Kgs-ib--p", with its inner dashes kept.
  auto kratko = [](std::string m) {
    while (!m.empty() && m.back() == '-') m.pop_back();
    return m;
  };
  std::vector<std::string> nase = {MSD_PREDPONA,  MSD_CAS, MSD_REZULTAT, MSD_SPLOSNO, MSD_NICLE,
                                   MSD_EKSPONENT, MSD_DAN, MSD_MESEC,    MSD_LETO};
  for (char g : {'m', 'z', 's'}) {
    char m[20];
    MsdStetja(g, m);
    nase.push_back(m);
    MsdStevca(g, m);
    nase.push_back(m);
  }
  // Checked in one direction only: the builder may list templates that are not in `nase`.
  for (const std::string &m : nase) EXPECT_TRUE(predloge.count(kratko(m))) << m;
}
