// The markup state of a sentence's elements.
#include <gtest/gtest.h>

#include <string>

#include "engine/model/poved/poved.h"

namespace {
std::u16string Niz(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
}  // namespace

TEST(ROraStanjeElementov, PosodobiFillsTheMembersOfTheElementsClass) {
  ROraStanjeElementov s;
  EXPECT_EQ(s.hitrost.faktor, 1.0f);
  EXPECT_EQ(s.fonem.koda, 128);
  EXPECT_EQ(s.locilo.razred, 255);
  EXPECT_EQ(s.beseda.branja.VrniStevilo(), 1u);

  ROraElBeseda w(u"hi\u0161a", 4, {5, 9});
  // The flag is set so that the check below can tell that the state does not take it over from the
  // word.
  w.okrajsava = true;
  w.naglas.Nastavi(u"h\u00ED|\u0161a");
  s.Posodobi(&w);
  EXPECT_EQ(Niz(s.beseda.besedilo), u"hi\u0161a");
  EXPECT_EQ(Niz(s.beseda.naglas), u"h\u00ED|\u0161a");
  EXPECT_FALSE(s.beseda.okrajsava);
  // A word leaves the punctuation member at its default, while the common position follows each
  // element passed in.
  EXPECT_EQ(s.locilo.razred, 255);
  EXPECT_EQ(s.polozaj.polozaj.zacetek, 5u);

  ROraElLocilo l(7, u"!", 1, {10, 11});
  s.Posodobi(&l);
  EXPECT_EQ(s.locilo.razred, 7);
  EXPECT_EQ(Niz(s.beseda.besedilo), u"hi\u0161a");

  ROraElTon t(1.5f, 0.5f, {12, 12});
  s.Posodobi(&t);
  EXPECT_EQ(s.ton.razpon, 0.5f);
  ROraElPremor premor(100.0f, {20, 20});
  s.Posodobi(&premor);
  EXPECT_EQ(s.polozaj.polozaj.zacetek, 20u);
  // The pause moved the common position to 20, but the tone member keeps the span of its own
  // element.
  EXPECT_EQ(s.ton.polozaj.zacetek, 12u);

  // A null element changes nothing, so the position stays at the pause's.
  s.Posodobi(nullptr);
  EXPECT_EQ(s.polozaj.polozaj.zacetek, 20u);
  s.Ponastavi();
  EXPECT_EQ(s.ton.osnova, 1.0f);
  EXPECT_EQ(s.beseda.besedilo.VrniDolzino(), 0u);
  // After a reset the start lies past the end, which marks a position not set by an element.
  EXPECT_GT(s.polozaj.polozaj.zacetek, s.polozaj.polozaj.konec);
}
