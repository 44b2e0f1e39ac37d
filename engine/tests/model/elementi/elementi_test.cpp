// The engine's elements: kinds, copies and the text element's contents.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/model/elementi/elementi.h"

namespace {
// Copies by the stored length and not up to a terminator, so a zero left inside the text would
// show in a comparison.
std::u16string Niz(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
// Start and end differ from each other and from the defaults, so a span that is lost or swapped
// shows.
constexpr T_ORAPOLOZAJ kPol = {3, 9};
}  // namespace

TEST(ROraElBesedilo, StopsAtTheTerminatorAndComposesFormC) {
  const char16_t s[] = {u'a', u'b', 0, u'c'};
  ROraElBesedilo b(s, 4, kPol);
  EXPECT_EQ(Niz(b.besedilo), u"ab");
  EXPECT_EQ(b.polozaj.zacetek, 3u);

  // Four units go in and three come out: e and U+0301 join to U+00E9, while U+010D is composed
  // already.
  ROraElBesediloNorm n(u"e\u0301 \u010D", 4, kPol);
  EXPECT_EQ(Niz(n.besedilo), u"\u00E9 \u010D");
  // Form C of U+FB2C takes three units: more than length + 1, so kept.
  ROraElBesediloNorm dolgo(u"\uFB2C", 1, kPol);
  EXPECT_EQ(Niz(dolgo.besedilo), u"\uFB2C");
  // An unpaired surrogate cannot be normalised: kept as given.
  const char16_t slabo[] = {u'a', 0xDC00};
  // The length stays 2: the lone surrogate is neither dropped nor does it empty the text.
  ROraElBesediloNorm s2(slabo, 2, kPol);
  EXPECT_EQ(s2.besedilo.VrniDolzino(), 2u);
  // Built from another text element, the text is normalised too and the span is taken over from
  // the source.
  ROraElBesediloNorm iz(ROraElBesedilo(u"o\u0308", 2, kPol));
  EXPECT_EQ(Niz(iz.besedilo), u"\u00F6");
  EXPECT_EQ(iz.polozaj.konec, 9u);

  // A new word already has one reading, with idOznake -1 and a dash in each place of msd, so
  // branja[0] can be filled without adding it first.
  ROraElBeseda w(u"c\u030Casa", 5, kPol);
  EXPECT_EQ(Niz(w.besedilo), u"\u010Dasa");
  ASSERT_EQ(w.branja.VrniStevilo(), 1u);
  EXPECT_EQ(w.branja[0].idOznake, -1);
  EXPECT_STREQ(w.branja[0].msd, "-------------------");
  EXPECT_EQ(w.virNaglasa, 0);
  EXPECT_EQ(w.virIzgovarjave, 0);
}

TEST(ROraElement, DefaultsOfTheControlElements) {
  ROraElBesednaVrsta v;
  EXPECT_STREQ(v.msd, "-------------------");
  // Nineteen dashes take indices 0 to 18; the terminator must follow at 19.
  EXPECT_EQ(v.msd[19], 0);
  ROraElFonem f(14, kPol);
  EXPECT_EQ(f.f0, 0.0f);
  EXPECT_EQ(f.trajanje, 0.0f);
  EXPECT_EQ(f.vrstaF0, 0);
  EXPECT_EQ(f.vrstaTrajanja, 0);
  ROraElement e;
  // The default span starts after its end, which keeps it apart from a real one such as 3 to 9.
  EXPECT_GT(e.polozaj.zacetek, e.polozaj.konec);
  ROraElCrkovanje c(7, kPol);
  // The element was made with 7, which counts as on just as 1 does.
  EXPECT_TRUE(c.vkljucen);
  T_ORAFONEM k[] = {4, 1, 0, 9};
  // Code 0 ends a phoneme string even when the given length goes on: 4 and 1 are kept, 9 is
  // dropped.
  EXPECT_EQ(ROraElIzgovarjava(k, 4, kPol).fonemi.VrniDolzino(), 2u);
}

TEST(ROraElement, KopirajKeepsTheClassAndCopiesDeeply) {
  const T_ORAVZOREC16M vzorci[] = {1, -2, 3, -4};
  const uint64_t oznake[] = {0, 2};
  const char msd[DOLZINA_MSD] = "Somei";
  char bajti[] = "xyz";
  std::unique_ptr<ROraElement> elementi[] = {
      std::make_unique<ROraElement>(kPol),
      std::make_unique<ROraElAktiven>(1, kPol),
      std::make_unique<ROraElCrkovanje>(1, kPol),
      std::make_unique<ROraElBeriLocila>(1, kPol),
      std::make_unique<ROraElPoudarek>(1, kPol),
      std::make_unique<ROraElBesedilo>(u"a", 1, kPol),
      std::make_unique<ROraElBesediloNorm>(u"a", 1, kPol),
      std::make_unique<ROraElBeseda>(u"a", 1, kPol),
      std::make_unique<ROraElLocilo>(4, u".", 1, kPol),
      std::make_unique<ROraElBinBlok>(bajti, 3, kPol),
      std::make_unique<ROraElPremor>(250.0f, kPol),
      std::make_unique<ROraElZaznamek>(u"z", 1, kPol),
      std::make_unique<ROraElJezik>(0x424, kPol),
      std::make_unique<ROraElHitrost>(2.0f, kPol),
      std::make_unique<ROraElGlasnost>(0.5f, kPol),
      std::make_unique<ROraElTon>(1.5f, 0.75f, kPol),
      std::make_unique<ROraElIzgovarjava>(kPol),
      std::make_unique<ROraElBesednaVrsta>(msd, kPol),
      std::make_unique<ROraElStavek>(0x2b, kPol),
      std::make_unique<ROraElZlog>(kPol),
      std::make_unique<ROraElFonem>(3, kPol),
      std::make_unique<ROraElDifon>(nullptr, kPol),
      std::make_unique<ROraElZvokFonemaDi>(100.0f, oznake, 2, vzorci, 4, 0.0f, nullptr, 0, vzorci, 2, kPol),
      std::make_unique<ROraElZvocniZapis>(vzorci, 4, kPol),
      std::make_unique<ROraElZvokFonema>(80.0f, oznake, 2, vzorci, 4, kPol),
  };
  // Kopiraj is called through the base class and the caller owns the copy. A class without its own
  // Kopiraj would give back an object of its parent class, which typeid tells.
  for (const auto &e : elementi) {
    std::unique_ptr<ROraElement> k(e->Kopiraj());
    ASSERT_TRUE(k);
    EXPECT_EQ(typeid(*k), typeid(*e));
    EXPECT_EQ(k->polozaj.zacetek, 3u);
    EXPECT_EQ(k->polozaj.konec, 9u);
  }

  ROraElZvokFonema z(80.0f, oznake, 2, vzorci, 4, kPol);
  std::unique_ptr<ROraElement> k(z.Kopiraj());
  auto &kz = dynamic_cast<ROraElZvokFonema &>(*k);
  EXPECT_EQ(kz.perioda, 80.0f);
  ASSERT_EQ(kz.vzorci.VrniStevilo(), 4u);
  ASSERT_EQ(kz.oznake.VrniStevilo(), 2u);
  // Different buffers alone do not prove a deep copy, so the copy is also written to and the
  // original read again.
  EXPECT_NE(kz.vzorci.VrniElemente(), z.vzorci.VrniElemente());
  kz.vzorci[0] = 99;
  kz.oznake[1] = 3;
  EXPECT_EQ(z.vzorci[0], 1);
  EXPECT_EQ(z.oznake[1], 2u);

  // The left half has two marks and four samples, the right one no marks and two samples, so
  // halves mixed up in a copy show in the counts.
  ROraElZvokFonemaDi d(100.0f, oznake, 2, vzorci, 4, 0.0f, nullptr, 0, vzorci, 2, kPol);
  ROraElZvokFonemaDi d2(d);
  d2.leva.vzorci[3] = 0;
  EXPECT_EQ(d.leva.vzorci[3], -4);
  EXPECT_EQ(d2.leva.perioda, 100.0f);
  EXPECT_EQ(d2.desna.vzorci.VrniStevilo(), 2u);
  EXPECT_EQ(d2.desna.oznake.VrniStevilo(), 0u);

  ROraElBeseda w(u"x", 1, kPol);
  // The constructor made reading 0, so Dodaj gives reading 1, the one the copy changes below.
  w.branja.Dodaj().lema.Nastavi(u"lema");
  w.naglas.Nastavi(u"x|y");
  ROraElBeseda w2(w);
  w2.branja[1].lema.Nastavi(u"druga");
  EXPECT_EQ(Niz(w.branja[1].lema), u"lema");
  EXPECT_EQ(Niz(w2.naglas), u"x|y");

  ROraElBinBlok b(bajti, 3, kPol);
  ROraElBinBlok b2(b);
  EXPECT_EQ(b2.podatki.VrniVelikost(), 3);
  // Equal sizes with different addresses: each block owns its bytes, so either can be destroyed
  // first.
  EXPECT_NE(b2.podatki.VrniPodatke(), b.podatki.VrniPodatke());
}
