// The data paths of a start: a path's folder and the defaults.
#include "lang/interface/internal/poti.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how a start derives its data folders: first the folder of a path, then the four paths
// built from a module folder and whichever arguments are given. A null string is turned into
// "(null)", so a missing result shows up as a mismatch with the expected empty string.
std::u16string Niz(const char16_t *s) { return s ? std::u16string(s) : u"(null)"; }

// Everything up to and including the last slash is kept; a name without a slash, an empty path and
// null all give an empty string.
TEST(PotiTJT, FolderOfAPath) {
  struct {
    const char16_t *pot, *imenik;
  } primeri[] = {
      {u"/p/x.so", u"/p/"}, {u"/a/b/c", u"/a/b/"}, {u"/", u"/"}, {u"x.so", u""}, {u"", u""}, {nullptr, u""},
  };
  for (auto p : primeri) {
    RNizU imenik;
    ImenikPoti(p.pot, imenik);
    EXPECT_EQ(Niz(imenik.VrniNiz()), p.imenik);
  }
}

// A missing user path takes the common one, so giving only "/s/" as common yields "/s/" for both.
TEST(PotiTJT, DefaultsFollowTheCollectionPath) {
  RNizU modul;
  ImenikPoti(u"/p/x.so", modul);
  struct {
    const char16_t *zbirka, *slovar, *skupni, *uporabniski;
    const char16_t *pZbirka, *pSlovar, *pSkupni, *pUporabniski;
  } primeri[] = {
      {nullptr, nullptr, nullptr, nullptr, u"/p/", u"/p/", u"/p/Podatki/", u"/p/Podatki/"},
      {u"/c/", nullptr, nullptr, nullptr, u"/c/", u"/c/", u"/c/Podatki/", u"/c/Podatki/"},
      {nullptr, u"/d/", u"/s/", nullptr, u"/p/", u"/d/", u"/s/", u"/s/"},
      {u"/c/", u"/d/", u"/s/", u"/u/", u"/c/", u"/d/", u"/s/", u"/u/"},
      // Given empty strings stay empty; the defaults build on what is given.
      {u"", u"", nullptr, nullptr, u"", u"", u"Podatki/", u"Podatki/"},
  };
  for (auto p : primeri) {
    T_POTITJT poti;
    DolociPoti(modul.VrniNiz(), p.zbirka, p.slovar, p.skupni, p.uporabniski, poti);
    EXPECT_EQ(Niz(poti.zbirka.VrniNiz()), p.pZbirka);
    EXPECT_EQ(Niz(poti.slovar.VrniNiz()), p.pSlovar);
    EXPECT_EQ(Niz(poti.skupniSlovar.VrniNiz()), p.pSkupni);
    EXPECT_EQ(Niz(poti.uporabniskiSlovar.VrniNiz()), p.pUporabniski);
  }
}

}  // namespace
