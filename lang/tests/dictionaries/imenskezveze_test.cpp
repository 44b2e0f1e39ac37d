// The multi-word proper names that begin at a word of a tagged text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Feeds short tagged sentences to PoisciImenskeZveze and compares the records it writes with
// expected lists. Each Znacka becomes a word or a punctuation mark in a JzGradnikPovedi, Zveze
// runs the search on the built text, and the records are copied into Zveza, which can be compared
// and printed. A whole result is thus checked at once, its order included. The tables vary lemmas
// and tags to fix which neighbours join into a name and which values the record then carries.
struct Zveza {
  int32_t vrsta, besed, vrednost, izvor;
  std::string besedilo;
  bool operator==(const Zveza &) const = default;
};

// gtest prints values with this operator when a comparison fails; without it the message would
// show raw bytes.
std::ostream &operator<<(std::ostream &os, const Zveza &z) {
  return os << "{" << z.vrsta << ", " << z.besed << ", " << z.vrednost << ", " << z.izvor << ", \""
            << z.besedilo << "\"}";
}

// A reading is written "lemma+tag", optionally followed by ":2" for a name that spans two words or
// by "/" and a sense id. An empty list is a word without readings, and stik joins the token to the
// one before it.
struct Znacka {
  std::string besedilo;
  std::vector<std::string> branja;
  bool locilo = false, stik = false;
};

// The records that begin at word 0 of the tokens.
std::vector<Zveza> Zveze(JzTestnaZbirka &zbirka, const std::vector<Znacka> &znacke, int32_t beseda = 0,
                         int32_t kapaciteta = 50, int32_t *stevilo = nullptr) {
  JzGradnikPovedi g(zbirka);
  for (const Znacka &z : znacke) {
    // Stik has to come before the token it belongs to, because it concerns the join with the
    // previous one.
    if (z.stik) g.Stik();
    if (z.locilo)
      g.Locilo(z.besedilo, z.branja);
    else
      g.Beseda(z.besedilo, z.branja);
  }
  JzPodatkiBesedila &zapis = g.Zapis();
  // One record more than the search is told about. The mark in it shows a write past the capacity,
  // and it keeps the array non-empty when the capacity is 0.
  std::vector<T_IMENSKAZVEZA> zapisi(static_cast<size_t>(kapaciteta) + 1);
  zapisi[static_cast<size_t>(kapaciteta)].vrsta = 77;  // must stay untouched
  int32_t n = zapis.PoisciImenskeZveze(beseda, g.Besedilo(), &zbirka, zapisi.data(), kapaciteta);
  EXPECT_EQ(zapisi[static_cast<size_t>(kapaciteta)].vrsta, 77);
  if (stevilo) *stevilo = n;
  std::vector<Zveza> r;
  // The returned count may exceed the capacity, so only the records that had room are read.
  for (int32_t i = 0; i < std::min(n, kapaciteta); ++i) {
    const T_IMENSKAZVEZA &z = zapisi[static_cast<size_t>(i)];
    EXPECT_EQ(z.rezervirano, 0);
    r.push_back({z.vrsta, z.steviloBesed, z.vrednost, z.izvor, z.besedilo});
  }
  return r;
}

// Tags with letter 8 "e" (the organisation and second-name rule) and
// letter 18 "x" (a word the dictionary lacks).
const std::string kBanka = "banka+Sozei---e";
std::string X(const std::string &msd) { return JzGradnikPovedi::Oznaka(msd + "^x"); }

// The single name comes first as its own record, then the company name with -10 and source 1. An
// organisation word the dictionary lacks costs five more, giving -15. The text is built from
// lemmas, not from the words as written: "Celje" and "banke" give "Celje banka".
TEST(PoisciImenskeZveze, CompanyNames) {
  JzTestnaZbirka zbirka;
  struct Primer {
    std::vector<Znacka> znacke;
    std::vector<Zveza> zveze;
  };
  // Letter 8 alone isn't enough for an organisation word: "banka" and "Group" join, while
  // "hi&scaron;a" with the same tag doesn't.
  const Primer primeri[] = {
      {{{"Celje", {"Celje+Sdsei"}}, {"banka", {kBanka}}},
       {{2, 1, 0, 0, "Celje"}, {1, 2, -10, 1, "Celje banka"}}},
      {{{"Celje", {"Celje+Szsei"}}, {"banka", {"banka+" + X("Sozei---e")}}},
       {{2, 1, 0, 0, "Celje"}, {1, 2, -15, 1, "Celje banka"}}},
      // An organisation word follows only a name in the nominative.
      {{{"Celja", {"Celje+Sdser"}}, {"banka", {kBanka}}}, {{2, 1, 0, 0, "Celje"}}},
      {{{"Celje", {"Celje+Sdsei"}}, {"banka", {"banka+Sozei"}}}, {{2, 1, 0, 0, "Celje"}}},
      {{{"Celje", {"Celje+Sdsei"}}, {"Group", {"Group+Sozei---e"}}},
       {{2, 1, 0, 0, "Celje"}, {1, 2, -10, 1, "Celje Group"}}},
      {{{"Celje", {"Celje+Sdsei"}}, {"banke", {"banka+Sozer---e"}}},
       {{2, 1, 0, 0, "Celje"}, {1, 2, -10, 1, "Celje banka"}}},
      {{{"Celje", {"Celje+Sdsei"}}, {"hi&scaron;a", {"hi&scaron;a+Sozei---e"}}}, {{2, 1, 0, 0, "Celje"}}},
      // A second proper name in the nominative, whatever the first one's case.
      {{{"Celja", {"Celje+Sdser"}}, {"Petrol", {"Petrol+Samei---e"}}},
       {{2, 1, 0, 0, "Celje"}, {1, 2, -10, 1, "Celje Petrol"}}},
      {{{"Celja", {"Celje+Sdser"}}, {"Petrol", {"Petrol+Sdmei---e"}}}, {{2, 1, 0, 0, "Celje"}}},
      {{{"Celja", {"Celje+Sdser"}}, {"Petrola", {"Petrol+Samer---e"}}}, {{2, 1, 0, 0, "Celje"}}},
      // A two-word name's span reaches the word after it.
      {{{"Novo", {"Novo mesto+Sdsei:2"}}, {"mesto", {}}, {"banka", {kBanka}}},
       {{2, 2, 0, 0, "Novo mesto"}, {1, 3, -10, 1, "Novo mesto banka"}}},
      // Only "Sd" and "Sz" are single names; a name needs a lemma.
      {{{"Celje", {"Celje+Sosei"}}, {"banka", {kBanka}}}, {}},
      {{{"Celje", {"+Sdsei"}}, {"banka", {kBanka}}}, {}},
  };
  for (const Primer &p : primeri) {
    // The trace reads the first reading of the last token, so every row must end in a token that
    // has one; at() would throw otherwise.
    SCOPED_TRACE(p.znacke[0].besedilo + " " + p.znacke.back().branja.at(0));
    EXPECT_EQ(Zveze(zbirka, p.znacke), p.zveze);
  }
}

TEST(PoisciImenskeZveze, NamesBySense) {
  JzTestnaZbirka zbirka;
  JzTestnaZbirka::T_PODATKIVZORCA mesto;
  // The name is taken from the label of the sense and not from the word, with the parts in round
  // and curly brackets left out.
  mesto.oznaka = "Ljubljana (mesto){1}";
  const std::string m = std::to_string(zbirka.DodajPodatkeVzorca(mesto));
  JzTestnaZbirka::T_PODATKIVZORCA ime;
  // Of the two values tried, 19 makes the sense a personal name and 18 yields no record, though
  // label and word are the same.
  ime.b = 19;
  ime.oznaka = "Pre&scaron;eren (pesnik)";
  const std::string i = std::to_string(zbirka.DodajPodatkeVzorca(ime));
  ime.b = 18;
  const std::string i18 = std::to_string(zbirka.DodajPodatkeVzorca(ime));
  EXPECT_EQ(Zveze(zbirka, {{"Ljubljana", {"Ljubljana+Sdzei/" + m}}}),
            (std::vector<Zveza>{{2, 1, 1, 0, "Ljubljana"}}));
  EXPECT_EQ(Zveze(zbirka, {{"France", {"France+Simei/" + i}}}),
            (std::vector<Zveza>{{1, 1, 5, 0, "Pre&scaron;eren"}}));
  EXPECT_EQ(Zveze(zbirka, {{"France", {"France+Simei/" + i18}}}), (std::vector<Zveza>{}));

  // A label longer than the record is cut before the reference it would split.
  JzTestnaZbirka::T_PODATKIVZORCA dolgo;
  // The record holds 499 characters. Here the reference starts after 495 and is 8 long, so it
  // would end at 503 and is dropped whole, along with the "b". With 498 letters before it only its
  // "&" would fit, so 498 remain. Plain text is cut at exactly 499.
  dolgo.oznaka = std::string(495, 'a') + "&scaron;b";
  const std::string d = std::to_string(zbirka.DodajPodatkeVzorca(dolgo));
  auto z = Zveze(zbirka, {{"Aaa", {"Aaa+Sdzei/" + d}}});
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].besedilo, std::string(495, 'a'));
  dolgo.oznaka = std::string(498, 'a') + "&scaron;";
  const std::string d2 = std::to_string(zbirka.DodajPodatkeVzorca(dolgo));
  z = Zveze(zbirka, {{"Aaa", {"Aaa+Sdzei/" + d2}}});
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].besedilo, std::string(498, 'a'));
  dolgo.oznaka = std::string(499, 'a') + "b";
  const std::string d3 = std::to_string(zbirka.DodajPodatkeVzorca(dolgo));
  z = Zveze(zbirka, {{"Aaa", {"Aaa+Sdzei/" + d3}}});
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].besedilo, std::string(499, 'a'));
}

// Gender and case must normally agree, but the table fixes exceptions. A feminine first name in
// the nominative takes a masculine surname, and in the genitive it takes a surname left in the
// nominative, of either gender. A masculine genitive also takes a feminine genitive surname.
// Neuter and dual names form no record.
TEST(PoisciImenskeZveze, FirstNamesAndSurnamesAgree) {
  JzTestnaZbirka zbirka;
  struct Primer {
    std::string ime, priimek;
    bool ujema;
  };
  // Gender and case letters 2 and 4 of "Si" and "Sm" readings.
  const Primer primeri[] = {
      {"Simei", "Smmei", true},  {"Simer", "Smmer", true},  {"Simer", "Smmei", false},
      {"Simei", "Smmer", false}, {"Simer", "Smzer", true},  {"Sizei", "Smmei", true},
      {"Sizer", "Smmei", true},  {"Sizer", "Smmer", false}, {"Sizer", "Smzer", true},
      {"Sizer", "Smzei", true},  {"Sizer", "Smzed", false}, {"Sisei", "Smsei", false},
      {"Simdi", "Smmdi", false},  // a dual name is no singular first name
      {"Simei", "Smmdi", false},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.ime + " " + p.priimek);
    // Stays empty for a pair that doesn't agree: the first name alone must not produce a record
    // either.
    std::vector<Zveza> pricakovano;
    if (p.ujema) pricakovano.push_back({1, 2, 0, 0, "Janez Novak"});
    EXPECT_EQ(Zveze(zbirka, {{"Janez", {"Janez+" + p.ime}}, {"Novak", {"Novak+" + p.priimek}}}), pricakovano);
  }
  // A surname the dictionary lacks weighs less.
  EXPECT_EQ(Zveze(zbirka, {{"Janez", {"Janez+Simei"}}, {"Novak", {"Novak+" + X("Smmei")}}}),
            (std::vector<Zveza>{{1, 2, -5, 0, "Janez Novak"}}));
}

// A hyphen counts as a word of the record, so "Ana-Marija Novak" has 4, and the name is joined
// without spaces even when the hyphen was written with them. If a shorter name is already
// complete, it comes as a record of its own before the longer one, as "Ana Novak" does before "Ana
// Novak-Kova&ccaron;".
TEST(PoisciImenskeZveze, LongerPersonalNames) {
  JzTestnaZbirka zbirka;
  const Znacka ana{"Ana", {"Ana+Sizei"}};
  const Znacka vezaj{"-", {}, true, true};
  struct Primer {
    std::vector<Znacka> znacke;
    std::vector<Zveza> zveze;
  };
  // In a double first name the first part may stay in the nominative while the second is in the
  // genitive, at a cost of 5; the dative is refused. A linking word of nine letters passes and one
  // of ten doesn't. An unknown word counts as a surname only if it is capitalised and none of its
  // readings comes from the dictionary: one known reading beside the unknown one rules it out.
  const Primer primeri[] = {
      // Double first names.
      {{ana, vezaj, {"Marija", {"Marija+Sizei"}, false, true}, {"Novak", {"Novak+Smzei"}}},
       {{1, 4, 0, 0, "Ana-Marija Novak"}}},
      {{ana, vezaj, {"Marije", {"Marija+Sizer"}, false, true}, {"Novakove", {"Novakova+Smzer"}}},
       {{1, 4, -5, 1, "Ana-Marija Novakova"}}},
      {{ana, vezaj, {"Marijo", {"Marija+Sizet"}, false, true}, {"Novakovi", {"Novakova+Smzed"}}}, {}},
      {{ana, vezaj, {"Marko", {"Marko+Simei"}, false, true}, {"Novak", {"Novak+Smmei"}}}, {}},
      {{ana, {"-", {}, true}, {"Marija", {"Marija+Sizei"}}, {"Novak", {"Novak+Smzei"}}},
       {{1, 4, 0, 0, "Ana-Marija Novak"}}},
      // Two surnames, joined by a hyphen or not.
      {{ana, {"Novak", {"Novak+Smzei"}}, vezaj, {"Kova&ccaron;", {"Kova&ccaron;+Smzei"}, false, true}},
       {{1, 2, 0, 0, "Ana Novak"}, {1, 4, 0, 0, "Ana Novak-Kova&ccaron;"}}},
      {{ana, {"Novak", {"Novak+Smzei"}}, {"Kova&ccaron;", {"Kova&ccaron;+" + X("Smzei")}}},
       {{1, 2, 0, 0, "Ana Novak"}, {1, 3, -5, 0, "Ana Novak Kova&ccaron;"}}},
      // Two first names and one or two surnames.
      {{ana,
        {"Marija", {"Marija+Sizei"}},
        {"Novak", {"Novak+Smzei"}},
        {"Kova&ccaron;", {"Kova&ccaron;+Smzei"}}},
       {{1, 3, 0, 0, "Ana Marija Novak"}, {1, 4, 0, 0, "Ana Marija Novak Kova&ccaron;"}}},
      {{ana, {"Marije", {"Marija+Sizer"}}, {"Novak", {"Novak+Smzei"}}}, {}},
      // A word of category "O" between name and surname, as written.
      {{ana, {"de", {"de+Oi"}}, {"Novak", {"Novak+Smzei"}}}, {{1, 3, 0, 0, "Ana de Novak"}}},
      {{ana, {"dedededede", {"de+Oi"}}, {"Novak", {"Novak+Smzei"}}}, {}},
      {{ana, {"ddddddddd", {"de+Oi"}}, {"Novak", {"Novak+Smzei"}}}, {{1, 3, 0, 0, "Ana ddddddddd Novak"}}},
      // A capitalised word the dictionary does not know.
      {{ana, {"Xyz", {"Xyz+" + X("Sozei"), "Xyz+" + X("Ppnsei")}}}, {{1, 2, -10, 2, "Ana Xyz"}}},
      {{ana, {"xyz", {"xyz+" + X("Sozei")}}}, {}},
      {{ana, {"Xyz", {"Xyz+" + X("Sozei"), "Xyz+Sozei"}}}, {}},
      {{ana, {"Xyz", {"Xyz+" + X("Smzei")}}}, {{1, 2, -5, 0, "Ana Xyz"}}},
      {{ana, {"&Scaron;xy", {"&Scaron;xy+" + X("Sozei")}}}, {{1, 2, -10, 2, "Ana &Scaron;xy"}}},
  };
  for (const Primer &p : primeri) {
    // Rows are named by their words alone, since the hyphen tokens have no readings to show.
    std::string opis;
    for (const Znacka &z : p.znacke) opis += z.besedilo + " ";
    SCOPED_TRACE(opis);
    EXPECT_EQ(Zveze(zbirka, p.znacke), p.zveze);
  }
}

TEST(PoisciImenskeZveze, WordsWithoutRecordsAndTheCapacity) {
  JzTestnaZbirka zbirka;
  int32_t n = -1;
  const std::vector<Znacka> znacke = {
      {"Ana", {"Ana+Sizei"}}, {"Novak", {"Novak+Smzei"}}, {"Kova&ccaron;", {"Kova&ccaron;+Smzei"}}};
  // Word 3 is one past the last word and -1 lies before the first. Both give a count of 0 and not
  // an error, as does a first word without readings, even when a surname follows it.
  EXPECT_EQ(Zveze(zbirka, znacke, 3, 50, &n), std::vector<Zveza>{});
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Zveze(zbirka, znacke, -1, 50, &n), std::vector<Zveza>{});
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Zveze(zbirka, {{"Ana", {}}, {"Novak", {"Novak+Smzei"}}}, 0, 50, &n), std::vector<Zveza>{});
  EXPECT_EQ(n, 0);
  // Two records found, room for one: the count says how many there are.
  EXPECT_EQ(Zveze(zbirka, znacke, 0, 1, &n), (std::vector<Zveza>{{1, 2, 0, 0, "Ana Novak"}}));
  EXPECT_EQ(n, 2);
  // With no room at all nothing is written and the count is still 2, so a caller can ask for the
  // size first but must not read as many records as the count says without checking its room.
  EXPECT_EQ(Zveze(zbirka, znacke, 0, 0, &n), std::vector<Zveza>{});
  EXPECT_EQ(n, 2);
}

}  // namespace
