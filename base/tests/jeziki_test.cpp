#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/viri/jeziki.h"

TEST(KodneStrani, NamesAndPages) {
  EXPECT_EQ(VrniKodnoStran("UTF-8", 5), 65001u);
  EXPECT_EQ(VrniKodnoStran("utf-8x", 6), 0xFFFFFFFFu);        // a longer name does not match
  EXPECT_EQ(VrniKodnoStran("utf-8", 3), 0xFFFFFFFFu);         // nor a shorter one
  EXPECT_EQ(VrniKodnoStran("iso-8859-2\0junk", 99), 28592u);  // a 0 ends the name
  EXPECT_EQ(VrniKodnoStran(u"Windows-1250", SIZE_MAX), 1250u);
  EXPECT_EQ(VrniKodnoStran(u"", SIZE_MAX), 0xFFFFFFFFu);
  EXPECT_STREQ(VrniImeKodneStrani(28599), "iso-8859-9");
  EXPECT_STREQ(VrniImeKodneStrani(1200), "utf-16");
  EXPECT_EQ(VrniImeKodneStrani(20127), nullptr);
  // Every name leads back to its page.
  for (UINT stran : {1250u, 1258u, 874u, 949u, 932u, 936u, 950u, 437u, 852u, 28591u, 28605u, 65000u}) {
    const char *ime = VrniImeKodneStrani(stran);
    ASSERT_TRUE(ime) << stran;
    EXPECT_EQ(VrniKodnoStran(ime, std::strlen(ime)), stran);
  }
}

TEST(Jeziki, TagsToIdentifiers) {
  struct Primer {
    const char *oznaka;
    uint32_t jezik;
  } primeri[] = {
      {"sl-si", 0x0424},      {"sl", 0x0024},    {"sl-xx", 0x0024}, {"SL_SI", 0x0424},
      {"slovenian", 0x0024},  {"xx", 127},       {"", 127},         {"en_GB", 0x0809},
      {"zh-tw", 0x0404},      {"es-co", 0x240A}, {"es-cl", 0x340A}, {"ko-johab", 0x0812},
      {"sr-latin", 0x081A},   {"sr", 0x001A},    {"en-ca", 0x1009}, {"de.at", 0x0C07},
      {"desi", 0x0007},       {"af", 0x0436},    {"zu", 0x0435},    {"a", 127},
      {"no-nynorsk", 0x0814}, {"pt-br", 0x0416}, {"ar-ye", 0x2401}, {"zz", 127},
  };
  for (const Primer &p : primeri) {
    EXPECT_EQ(VrniJezik(p.oznaka, std::strlen(p.oznaka)), p.jezik) << p.oznaka;
    std::u16string u(p.oznaka, p.oznaka + std::strlen(p.oznaka));
    EXPECT_EQ(VrniJezik(u.c_str(), SIZE_MAX), p.jezik) << p.oznaka;
  }
  EXPECT_EQ(VrniJezik("sl-si", 0), 127u);
  EXPECT_EQ(VrniJezik("sl-si", 2), 0x0024u);   // the region lies beyond n
  EXPECT_EQ(VrniJezik(u"sl-si", 4), 0x0024u);  // "s" is no region
}

// Bisection needs every table sorted, and a prefix match needs no tag to be
// the prefix of another in the same table.
TEST(Jeziki, TablesSortedWithoutPrefixes) {
  size_t n = 0;
  const T_JEZIK *t = VrniTabeloJezikov(&n);
  EXPECT_EQ(n, 59u);
  size_t podtabel = 0;
  auto preveri = [](const T_JEZIK *t, size_t n) {
    for (size_t i = 0; i + 1 < n; ++i) {
      std::string a = t[i].oznaka, b = t[i + 1].oznaka;
      EXPECT_LT(a, b);
      EXPECT_NE(b.compare(0, a.size(), a), 0) << a << " " << b;
    }
  };
  preveri(t, n);
  for (size_t i = 0; i < n; ++i) {
    if (!t[i].pod) continue;
    ++podtabel;
    EXPECT_EQ(t[i].jezik & 0xFC00u, 0u) << t[i].oznaka;  // a language with regions: primary only
    preveri(t[i].pod, t[i].podStevilo);
  }
  EXPECT_EQ(podtabel, 16u);
}
