#include "engine/model/locila/locila.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/nizi/niz.h"
#include "platform/codepage.h"
#include "testsupport/child_process.h"

namespace {

// The strings of a NUL-separated list ended by an empty one.
std::vector<std::u16string> Seznam(const char16_t *s) {
  std::vector<std::u16string> izid;
  for (; s && *s; s += std::u16string(s).size() + 1) izid.emplace_back(s);
  return izid;
}

std::string Utf8(const std::u16string &s) {
  RNizA a(s.data(), s.size(), CP_UTF8);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}

// A word list as its keys joined by ",".
std::string Kljuci(const char16_t *seznam) {
  std::string izid;
  for (const std::u16string &k : Seznam(seznam)) izid += (izid.empty() ? "" : ",") + Utf8(k);
  return izid;
}

}  // namespace

TEST(VrniKodoLocila, PrefixAndWholeMode) {
  struct {
    std::u16string besedilo;
    size_t dolzina;  // SIZE_MAX: the whole string
    int32_t predpona;
    size_t dolzinaPredpone;
    int32_t celota;
  } primeri[] = {
      // The full stop comes before the ellipsis.
      {u"...", SIZE_MAX, 3, 1, 11},
      {u"\u2026", SIZE_MAX, 11, 1, 11},
      {u"+-", SIZE_MAX, 57, 1, 59},
      {u"+-", 1, 57, 1, 57},
      {u"x", SIZE_MAX, 255, 0, 255},
      {u"", SIZE_MAX, 255, 0, 255},
      {u"#x", SIZE_MAX, 28, 1, 255},
      // Punctuation of no class is one character long as a prefix.
      {u"`a", SIZE_MAX, 255, 1, 255},
      // White space: a run as a prefix, one character as a whole.
      {u"  \t.", SIZE_MAX, 1, 3, 255},
      {u" ", SIZE_MAX, 1, 1, 1},
      {u"\u00A0", SIZE_MAX, 1, 1, 1},
      {u"  ", SIZE_MAX, 1, 2, 255},
      // A 0 ends the text within the length.
      {std::u16string(u"+\0-", 3), 3, 57, 1, 57},
      {std::u16string(u" \0x", 3), 3, 1, 1, 1},
      {u"\u00AB", SIZE_MAX, 16, 1, 16},
      {u"\u00A9", SIZE_MAX, 67, 1, 67},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(Utf8(p.besedilo));
    const size_t n = p.dolzina == SIZE_MAX ? p.besedilo.size() : p.dolzina;
    size_t d = 99;
    EXPECT_EQ(VrniKodoLocila(p.besedilo.c_str(), n, &d), p.predpona);
    EXPECT_EQ(d, p.dolzinaPredpone);
    EXPECT_EQ(VrniKodoLocila(p.besedilo.c_str(), n), p.celota);
  }
  // Up to the 0 when the length is not known.
  EXPECT_EQ(VrniKodoLocila(u"+-", SIZE_MAX), 59);
}

TEST(VrniKodoLocila, EveryStringGivesItsClassOrTheLowerClassThatSharesIt) {
  // The characters listed in two classes.
  const struct {
    std::u16string znak;
    int32_t razred;
  } dvojni[] = {{u"-", 12}, {u"*", 27}, {u"/", 32}, {u"'", 19}, {u"\"", 14}};
  for (int32_t k = 0; k < STEVILO_RAZREDOV_LOCIL; ++k) {
    EXPECT_EQ(TabelaLocil[k] == nullptr, k == 0) << k;
    for (const std::u16string &s : Seznam(TabelaLocil[k])) {
      int32_t pricakovan = k;
      for (const auto &d : dvojni)
        if (s == d.znak) pricakovan = d.razred;
      EXPECT_EQ(VrniKodoLocila(s.c_str(), s.size()), pricakovan) << k << " " << Utf8(s);
      size_t dolzina = 0;
      if (s.size() == 1) {
        EXPECT_EQ(VrniKodoLocila(s.c_str(), 1, &dolzina), pricakovan) << k;
        EXPECT_EQ(dolzina, 1u);
      }
    }
  }
}

TEST(ImenaLocil, CountFormsGenderAndSymbolFlag) {
  for (int32_t k = 0; k < STEVILO_RAZREDOV_LOCIL; ++k) {
    SCOPED_TRACE(k);
    const T_IMELOCILA &ime = ImenaLocil[k];
    EXPECT_EQ(ime.simbol, k >= 20 ? 1 : 0);
    EXPECT_NE(std::string("mzs").find(ime.spol), std::string::npos);
    for (const char16_t *oblika : ime.oblike) EXPECT_EQ(Seznam(oblika).empty(), k == 0);
  }
  // Four of a character are spoken with the count form F4 of its class.
  EXPECT_EQ(Kljuci(ImenaLocil[VrniKodoLocila(u"\u00AB", 1)].oblike[3]), "desni+Pvommi,narekovaj+Sommi");
  EXPECT_EQ(Kljuci(ImenaLocil[2].oblike[4]), "vejica+Sozmr");
  EXPECT_EQ(Kljuci(ImenaLocil[38].oblike[2]), "velik+Pkpsei,ali (n)+Vnea,enak+Pkosei");
  EXPECT_EQ(ImenaLocil[66].spol, 's');
}

// The names are the keys the collection builder seeds for the engine, row
// by row and form by form, so that every one of them is in the collection.
TEST(ImenaLocil, TheKeysAreThoseTheCollectionBuilderSeeds) {
  const std::string koda =
      "import sys\n"
      "sys.path.insert(0, sys.argv[1])\n"
      "import enginekeys as e\n"
      "for first, g, rest in e.PUNCTUATION:\n"
      "    if rest == e.P:\n"
      "        forms = [[k] for k in e.noun(first[0], g)]\n"
      "    elif rest == 'same':\n"
      "        forms = [first] * 5\n"
      "    else:\n"
      "        forms = [first] + rest\n"
      "    print('\\t'.join(','.join(f) for f in forms))\n";
  oratel_test::ChildProcess skripta(ORATEL_PYTHON, {"-B", "-c", koda, ORATEL_SLOVAR_ORODJA});
  std::istringstream vrstice(skripta.Wait());
  std::vector<std::string> seme;
  for (std::string v; std::getline(vrstice, v);) seme.push_back(v);
  ASSERT_EQ(seme.size(), static_cast<size_t>(STEVILO_RAZREDOV_LOCIL - 1));
  for (int32_t k = 1; k < STEVILO_RAZREDOV_LOCIL; ++k) {
    std::string vrstica;
    for (const char16_t *oblika : ImenaLocil[k].oblike)
      vrstica += (vrstica.empty() ? "" : "\t") + Kljuci(oblika);
    EXPECT_EQ(vrstica, seme[k - 1]) << "class " << k;
  }
}
