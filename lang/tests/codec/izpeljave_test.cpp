// Lemma derivations: a lemma with its derivation, their table and the order of keys.
#include "lang/codec/izpeljave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/nizi/niz.h"

namespace {

// Checks how a key such as "base/12suffix+Somei" is split into steps and a tag, how the table of
// steps grows, and how two keys are ordered. Koraki runs the splitter and turns its records back
// into text, so that expected steps can be written as number and string. The wide-character checks
// read the offsets in the records directly. The ordering cases run under one locale object,
// created first and freed at the end, and again without a locale where bytes decide.
struct Korak {
  int64_t stevilo;
  std::string besedilo;
  bool operator==(const Korak &) const = default;
};

// The records hold offsets into kljuc, not text, so the strings are cut out of the same key. They
// come last step first, with the base, numbered 0, at the end.
std::vector<Korak> Koraki(const char *kljuc, std::string *msd = nullptr) {
  RTabelaIzpeljav t;
  char m[DOLZINA_MSD];
  RazcleniLemoZIzpeljavo(kljuc, SIZE_MAX, t, m);
  // A tag of 20 letters fills m without a terminator, so the length has to be bounded by the
  // field.
  if (msd) *msd = std::string(m, DolzinaDo(m, DOLZINA_MSD));
  std::vector<Korak> r;
  for (const T_TLEME_IZPELJAVA &k : t)
    r.push_back({k.stevilo, std::string(kljuc + k.zacetek, kljuc + k.konec)});
  return r;
}

TEST(RazcleniLemoZIzpeljavo, StepsAndTag) {
  std::string msd;
  EXPECT_EQ(Koraki("base/12suffix/3ending+Somei*note", &msd),
            (std::vector<Korak>{{3, "ending"}, {12, "suffix"}, {0, "base"}}));
  EXPECT_EQ(msd, "Somei");
  EXPECT_EQ(Koraki("miza", &msd), (std::vector<Korak>{{0, "miza"}}));
  // A key without '+' gets 19 dashes, while the "/5+" case below, with '+' and nothing after it,
  // gets an empty tag.
  EXPECT_EQ(msd, std::string(19, '-'));
  EXPECT_EQ(Koraki("a/x+P", &msd), (std::vector<Korak>{{0, "x"}, {0, "a"}}));
  EXPECT_EQ(msd, "P");
  EXPECT_EQ(Koraki("/5+", &msd), (std::vector<Korak>{{5, ""}, {0, ""}}));
  EXPECT_EQ(msd, "");
  EXPECT_EQ(Koraki("a/-2b+Somei-------------xyz", &msd), (std::vector<Korak>{{-2, "b"}, {0, "a"}}));
  EXPECT_EQ(msd, "Somei-------------xy");  // 20 letters at most, then no terminator

  RTabelaIzpeljav t;
  char m[DOLZINA_MSD];
  RazcleniLemoZIzpeljavoW(u"ko\u010D/2a+Sozei*", SIZE_MAX, t, m);
  ASSERT_EQ(t.VrniStevilo(), 2u);
  EXPECT_EQ(t[0].stevilo, 2);
  // In u"koč/2a" the slash is at 3 and the number at 4, so the text of the step starts at 5. The
  // end offset is exclusive: 3 for the base.
  EXPECT_EQ(t[0].zacetek, 5u);
  EXPECT_EQ(t[1].konec, 3u);
  EXPECT_STREQ(m, "Sozei");
  RazcleniLemoZIzpeljavo("ab/1+S", 2, t, m);  // the length ends the key
  ASSERT_EQ(t.VrniStevilo(), 1u);
  EXPECT_EQ(t[0].konec, 2u);
}

TEST(RTabelaIzpeljav, GrowthRule) {
  RTabelaIzpeljav t;
  EXPECT_EQ(t.Rezerviraj(3, false), 0);
  EXPECT_EQ(t.VrniKapaciteto(), 8u);  // below 20: the request + 5
  EXPECT_EQ(t.Rezerviraj(8, false), 0);
  EXPECT_EQ(t.VrniKapaciteto(), 8u);  // fits
  for (int i = 0; i < 8; ++i) t.Dodaj(T_TLEME_IZPELJAVA{i, 0, 0});
  t.Dodaj(T_TLEME_IZPELJAVA{8, 0, 0});
  // The ninth record does not fit in 8, and the same rule gives 9 + 5 = 14.
  EXPECT_EQ(t.VrniKapaciteto(), 14u);
  // With true the capacity becomes exactly 40, so the next request, for 41, has to grow by a
  // quarter of 40.
  EXPECT_EQ(t.Rezerviraj(40, true), 0);
  EXPECT_EQ(t.Rezerviraj(41, false), 0);
  EXPECT_EQ(t.VrniKapaciteto(), 51u);  // 41 + 40 / 4
  // An exact request below the count drops the records past it and keeps the first four.
  EXPECT_EQ(t.Rezerviraj(4, true), 0);
  EXPECT_EQ(t.VrniStevilo(), 4u);
  EXPECT_EQ(t[3].stevilo, 3);
  EXPECT_EQ(t.Rezerviraj(0, true), 0);
  EXPECT_EQ(t.VrniKapaciteto(), 0u);
  EXPECT_EQ(t.VrniStevilo(), 0u);
  // A request this large fails with an error code and leaves the emptied table as it was.
  EXPECT_EQ(t.Rezerviraj(SIZE_MAX / 2, true), NAPAKA_POMNILNIK);
  EXPECT_EQ(t.VrniKapaciteto(), 0u);
}

TEST(PrimerjajLemiZIzpeljavo, Order) {
  _locale_t sl = _create_locale(LC_ALL, "Slovenian_Slovenia.1250");
  // Stop here without the locale: a null locale means byte order below, and the c-caron cases
  // would fail for a misleading reason.
  ASSERT_NE(sl, nullptr);
  struct Case {
    const char *a;
    const char *b;
    int order;
  } cases[] = {
      {"lemma/2x+Somei", "lemma/10x+Somei", -1},
      {"ab/1+S", "abc/1+S", -1},
      {"miza+Somei", "miza", -1},  // no tag sorts after a category
      {"miza+Somei", "miza+Sozei", -1},
      {"miza+Sozei", "miza+Somei", 1},
      {"miza+Somei*x", "miza+Somei*y", 0},
      {"a/1b+S", "b/1a+S", 1},  // the last step decides first
      {"a/1b+S", "a/1b/2c+S", -1},
      {"b+S", "b/1+S", 1},  // the base "b" against the empty text of step 1
      {"\xE8"
       "ebula",
       "debela", -1},  // c-caron before d in Slovenian
      {"cesta",
       "\xE8"
       "esta",
       -1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(PrimerjajLemiZIzpeljavo(c.a, SIZE_MAX, c.b, SIZE_MAX, sl), c.order) << c.a << " " << c.b;
    // Swapping the keys must negate the result, which qsort-like callers rely on.
    EXPECT_EQ(PrimerjajLemiZIzpeljavo(c.b, SIZE_MAX, c.a, SIZE_MAX, sl), -c.order) << c.b << " " << c.a;
  }
  // The "C" locale compares bytes: 0xE8 after 'd'.
  EXPECT_EQ(PrimerjajLemiZIzpeljavo("\xE8"
                                    "ebula",
                                    SIZE_MAX, "debela", SIZE_MAX, nullptr),
            1);
  EXPECT_EQ(PrimerjajLemiZIzpeljavoW(u"\u010Debula", SIZE_MAX, u"debela", SIZE_MAX, sl), -1);
  EXPECT_EQ(PrimerjajLemiZIzpeljavoW(u"lemma/2x+Somei", SIZE_MAX, u"lemma/10x+Somei", SIZE_MAX, sl), -1);
  _free_locale(sl);
}

}  // namespace
