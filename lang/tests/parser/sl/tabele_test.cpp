// The Slovenian parser's lexical tables as the core reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "lang/parser/sl/tabele.h"

namespace {

// Walks to the first null pointer, which ends the table. A null among the entries would cut the
// list short and show up only as a wrong count.
std::vector<std::string> Seznam(const char *const *tabela) {
  std::vector<std::string> s;
  for (; *tabela; ++tabela) s.emplace_back(*tabela);
  return s;
}

// A member may be null, so its users test the pointer before they compare the text.
struct Trojica {
  const char *a, *b, *c;
};

// The list ends at a triple whose first two pointers are both null. A null first pointer alone
// must not end it, because the very first entry has one.
std::vector<Trojica> Trojice(const char *const *t) {
  std::vector<Trojica> s;
  for (; t[0] || t[1]; t += 3) s.push_back({t[0], t[1], t[2]});
  return s;
}

// A rule split as the core reads it: restriction prefixes, sign and weight
// letter, key.
struct Pravilo {
  std::string predpone, znak, kljuc;
};

// Each prefix is '!' and one letter, so i moves by two: "!m!d-wx+S*" stops at 4 and gives "!m!d",
// "-w" and "x+S*". At least two characters must follow the prefixes, since substr throws when i +
// 2 lies beyond the end.
Pravilo Razcleni(const std::string &s) {
  size_t i = 0;
  while (i + 1 < s.size() && s[i] == '!') i += 2;
  return {s.substr(0, i), s.substr(i, 2), s.substr(i + 2)};
}

// The length is compared first because s.size() - n is unsigned and would wrap around for a string
// shorter than the ending.
bool JeKoncnica(const std::string &s, const char *k) {
  size_t n = std::strlen(k);
  return s.size() >= n && s.compare(s.size() - n, n, k) == 0;
}

TEST(SlovenianTables, RulesCountBySignLetterAndPrefix) {
  std::vector<std::string> pravila = Seznam(PravilaSL);
  EXPECT_EQ(pravila.size(), 1098u);

  std::map<std::string, int> poZnaku, poPredponi;
  int samostalniki = 0, prislovi = 0;
  for (const std::string &s : pravila) {
    Pravilo p = Razcleni(s);
    ASSERT_TRUE((p.znak[0] == '+' || p.znak[0] == '-') && p.znak[1] >= 'a' && p.znak[1] <= 'z') << s;
    ASSERT_NE(p.kljuc.find('+'), std::string::npos) << s;
    ASSERT_TRUE(JeKoncnica(p.kljuc, "*")) << s;
    ++poZnaku[p.znak];
    if (!p.predpone.empty()) ++poPredponi[p.predpone];
    samostalniki += JeKoncnica(p.kljuc, "+S*");
    prislovi += JeKoncnica(p.kljuc, "+R*");
  }
  // These counts add up to the 1098 rules checked above, so adding or removing a rule means
  // changing both. A sign and letter pair missing from this map fails the comparison as well.
  const std::map<std::string, int> znaki = {
      {"+a", 1},   {"+b", 1}, {"+c", 1}, {"+j", 121}, {"+l", 1},  {"+o", 1},   {"+r", 2}, {"+v", 1},
      {"+w", 143}, {"-b", 1}, {"-g", 1}, {"-h", 1},   {"-j", 15}, {"-k", 1},   {"-m", 2}, {"-o", 262},
      {"-p", 7},   {"-r", 2}, {"-s", 6}, {"-u", 1},   {"-v", 1},  {"-w", 514}, {"-x", 5}, {"-z", 7}};
  EXPECT_EQ(poZnaku, znaki);
  // 70 rules carry a prefix. The order of prefixes is part of the key, so "!m!d" and "!d!m" are
  // counted apart.
  const std::map<std::string, int> predpone = {{"!m!d", 29}, {"!d", 15}, {"!e", 8},   {"!m", 8},
                                               {"!e!d", 5},  {"!i", 3},  {"!d!m", 1}, {"!z", 1}};
  EXPECT_EQ(poPredponi, predpone);
  EXPECT_EQ(samostalniki, 228);
  EXPECT_EQ(prislovi, 165);
}

TEST(SlovenianTables, WordListsHoldTheirEntries) {
  std::vector<std::string> velike = Seznam(IzjemeVelikihSL);
  EXPECT_EQ(velike.size(), 579u);
  // Only the forms of "Grad" without their nominative are compared case-blind.
  std::vector<std::string> brezKlicaja;
  for (const std::string &s : velike)
    if (s[0] != '!') brezKlicaja.push_back(s);
  EXPECT_EQ(brezKlicaja, (std::vector<std::string>{"Grada", "Gradu", "Gradom"}));

  std::vector<std::string> male = Seznam(IzjemeMalihSL);
  EXPECT_EQ(male.size(), 25u);
  std::vector<std::string> prva = Seznam(IzjemePrvegaImenaSL);
  EXPECT_EQ(prva.size(), 52u);
  std::vector<std::string> druga = Seznam(IzjemeDrugegaImenaSL);
  EXPECT_EQ(druga.size(), 13u);
  // In these three lists a leading '!' is not expected on an entry, unlike in the list above,
  // where all but three have it.
  for (const std::vector<std::string> *s : {&male, &prva, &druga})
    for (const std::string &beseda : *s) EXPECT_NE(beseda[0], '!') << beseda;

  std::vector<Trojica> trojice = Trojice(IzjemeZvezSL);
  ASSERT_EQ(trojice.size(), 149u);
  // Any word before a per-cent sign, the first of the list.
  EXPECT_EQ(trojice[0].a, nullptr);
  EXPECT_STREQ(trojice[0].b, "!&percnt;");
  EXPECT_EQ(trojice[0].c, nullptr);
  // Trojice looks only at the first two pointers of the closing triple, so the third is checked
  // here.
  const char *const *konec = IzjemeZvezSL + 3 * trojice.size();
  EXPECT_EQ(konec[2], nullptr);
}

// The entries the list text left to be mended.
TEST(SlovenianTables, MendedEntriesStandInPlace) {
  std::vector<std::string> velike = Seznam(IzjemeVelikihSL);
  auto vladi = std::find(velike.begin(), velike.end(), "!Vladi");
  ASSERT_NE(vladi, velike.end());
  // The range takes one entry before the found one and two after it, which pins the order of the
  // neighbours as well as their presence.
  EXPECT_EQ(std::vector<std::string>(vladi - 1, vladi + 3),
            (std::vector<std::string>{"!Vlada", "!Vladi", "!Vlado", "!Vlade"}));

  std::vector<std::string> prva = Seznam(IzjemePrvegaImenaSL);
  auto malte = std::find(prva.begin(), prva.end(), "Malte");
  ASSERT_NE(malte, prva.end());
  EXPECT_EQ(std::vector<std::string>(malte + 1, malte + 5),
            (std::vector<std::string>{"Krsta", "Krstu", "Krstom", "Krst"}));
  EXPECT_EQ(std::vector<std::string>(prva.begin() + 5, prva.begin() + 9),
            (std::vector<std::string>{"Vlada", "Vlado", "Vladi", "Vlade"}));

  int temvec = 0;
  for (const Trojica &t : Trojice(IzjemeZvezSL)) {
    // The null test comes first because strstr needs a string. The message is evaluated only on
    // failure, when w cannot be null.
    for (const char *w : {t.a, t.b, t.c}) EXPECT_FALSE(w && std::strstr(w, "&caron;")) << w;
    // Counts only triples that hold this word first and null in both other places; exactly one is
    // expected.
    temvec += t.a && std::strcmp(t.a, "temve&ccaron;") == 0 && !t.b && !t.c;
  }
  EXPECT_EQ(temvec, 1);
}

}  // namespace
