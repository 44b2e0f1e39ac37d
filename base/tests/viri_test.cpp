#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "base/tests/testni_tok.h"
#include "base/viri/viri.h"

namespace {

std::u16string U(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
std::u16string U(const char16_t *p, size_t n) { return p ? std::u16string(p, n) : u"<none>"; }

constexpr LANGID SL = 0x0424, EN = 0x0409, DE = 0x0407, SQ = 0x041C;

// The test program's strings (tests/nizi.rc, tests/viri.rc): block 2 in
// Slovenian, English and neutral, block 3 only neutral, block 4 only
// English, block 5 only Slovenian.
TEST(NizVira, LanguageFallbackCaseByCase) {
  struct Case {
    UINT id;
    LANGID jezik;
    const char16_t *besedilo;  // null: nothing
  } cases[] = {
      {16, SL, u"Pozdravljen, %ls!"},  // the requested language
      {16, DE, u"Hello, %ls!"},        // English before neutral
      {33, SL, u"Neutral block"},      // only neutral
      {48, SL, u"English block"},      // only English
      {17, SL, nullptr},               // the first block found decides, though English has it
      {17, EN, u"Only in English"},
      {20, SL, nullptr},    // an entry the block does not fill
      {80, SL, nullptr},    // no block in any language
      {18, SL, u"Črka č"},  // a final 0 is no part of the text
      {64, SL, nullptr},    // one 0 unit
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    SCOPED_TRACE(c.jezik);
    const char16_t *t = reinterpret_cast<const char16_t *>(1);
    size_t n = VrniNizVira(nullptr, c.id, &t, c.jezik);
    RNizU cilj(u"old");
    int32_t s = NaloziNizVira(nullptr, c.id, cilj, c.jezik);
    char16_t kopija[32];
    std::fill(std::begin(kopija), std::end(kopija), u'#');
    int32_t k = KopirajNizVira(nullptr, c.id, kopija, 32, c.jezik);
    char a[32];
    int32_t sa = NaloziNizViraA(nullptr, c.id, a, sizeof a, c.jezik, 65001);
    if (c.besedilo) {
      std::u16string pricakovano(c.besedilo);
      EXPECT_EQ(U(t, n), pricakovano);
      EXPECT_EQ(s, 0);
      EXPECT_EQ(U(cilj), pricakovano);
      EXPECT_EQ(k, 0);
      EXPECT_EQ(std::u16string(kopija, pricakovano.size()), pricakovano);
      EXPECT_EQ(sa, 0);
    } else {
      EXPECT_EQ(n, 0u);
      EXPECT_EQ(t, nullptr);
      EXPECT_STATUS(s, NAPAKA_NIVIRA);
      EXPECT_EQ(U(cilj), u"old");
      EXPECT_STATUS(sa, NAPAKA_NIVIRA);
      EXPECT_STATUS(k, NAPAKA_NIVIRA);
      EXPECT_EQ(kopija[0], u'#');
    }
  }
}

TEST(NizVira, EachFormHandlesZerosItsOwnWay) {
  // NajdiNizVira gives the entry as stored, its length first.
  const char16_t *p = nullptr;
  ASSERT_EQ(NajdiNizVira(nullptr, 18, &p, SL), 0);
  EXPECT_EQ(p[0], 7);
  EXPECT_EQ(U(p + 1, 7), std::u16string(u"Črka č\0", 7));
  EXPECT_STATUS(NajdiNizVira(nullptr, 17, &p, SL), NAPAKA_NIVIRA);
  EXPECT_EQ(p, nullptr);
  EXPECT_STATUS(NajdiNizVira(nullptr, 80, &p, SL), NAPAKA_NIVIRA);

  // An earlier 0: cut by NaloziNizVira, copied through it by KopirajNizVira.
  RNizU s;
  ASSERT_EQ(NaloziNizVira(nullptr, 19, s, SL), 0);
  EXPECT_EQ(U(s), u"pred");
  char16_t b[8];
  std::fill(std::begin(b), std::end(b), u'#');
  ASSERT_EQ(KopirajNizVira(nullptr, 19, b, 8, SL), 0);
  EXPECT_EQ(std::u16string(b, 6), std::u16string(u"pred\0#", 6));
  // A final 0 is no part of the text: none is copied.
  std::fill(std::begin(b), std::end(b), u'#');
  ASSERT_EQ(KopirajNizVira(nullptr, 18, b, 8, SL), 0);
  EXPECT_EQ(std::u16string(b, 7), u"Črka č#");
  // At most the buffer's size, with no terminator.
  std::fill(std::begin(b), std::end(b), u'#');
  ASSERT_EQ(KopirajNizVira(nullptr, 65, b, 2, SL), 0);
  EXPECT_EQ(std::u16string(b, 3), u"ab#");

  // The 8-bit form converts without a terminator.
  char a[16];
  std::memset(a, '#', sizeof a);
  ASSERT_EQ(NaloziNizViraA(nullptr, 18, a, sizeof a, SL, 1250), 0);
  EXPECT_EQ(std::string(a, 7), "\xC8rka \xE8#");
  // Too small a buffer fails, none at all too (it would only measure).
  EXPECT_LT(NaloziNizViraA(nullptr, 65, a, 2, SL, 1250), 0);
  EXPECT_LT(NaloziNizViraA(nullptr, 65, a, 0, SL, 1250), 0);
}

TEST(NizVira, AppendsFormattedText) {
  RNizU s(u"> ");
  EXPECT_EQ(DodajFormatiranNizVira(s, nullptr, 16, SL, nullptr, u"svet"), 20u);
  EXPECT_EQ(U(s), u"> Pozdravljen, svet!");
}

TEST(ViriOsnove, CrashTextsInThreeLanguages) {
  struct Case {
    UINT id;
    LANGID jezik;
    const char16_t *besedilo;
  } cases[] = {
      {28656, EN, u"en"},
      {28656, SL, u"sl"},
      {28656, SQ, u"sq"},
      {28656, DE, u"en"},
      {28657, SL, u"Nepričakovana napaka"},
      {28657, SQ, u"Gabim i papritur"},
      {28658, SQ,
       u"Ndodhi një gabim i papritur gjatë ekzekutimit të programit  »%.*ls« ose një prej moduleve të tij."},
      {28661, EN,
       u"The programme sent technical error report to Tavelo server, which replied with:\n\n%.*ls"},
      {28665, SL,
       u"Poročilo o napaki je poskusil shraniti v datoteko, a mu tudi to ni uspelo (koda %#010x)."},
      {28666, EN, u"We sincerely apologize for the inconvenience. The programme will now close."},
  };
  for (const Case &c : cases) {
    RNizU s;
    EXPECT_EQ(NaloziNizVira(ModulOsnove(), c.id, s, c.jezik), 0) << c.id;
    EXPECT_EQ(U(s), c.besedilo) << c.id;
  }
  // 28660 does not exist; the program's own table does not hold these.
  const char16_t *t;
  EXPECT_EQ(VrniNizVira(ModulOsnove(), 28660, &t, EN), 0u);
  EXPECT_EQ(VrniNizVira(nullptr, 28657, &t, EN), 0u);

  RNizU sporocilo;
  DodajFormatiranNizVira(sporocilo, ModulOsnove(), 28665, EN, nullptr, 0x80000045u);
  EXPECT_EQ(U(sporocilo),
            u"It tried to save the error report to a file. However, this failed too (code 0x80000045).");
}

TEST(ViriOsnove, UserDefaultLanguageFollowsTheEnvironment) {
  const char *staro = getenv("LC_ALL");
  std::string shrani = staro ? staro : "";
  RNizU s;
  setenv("LC_ALL", "sl_SI.UTF-8", 1);
  EXPECT_EQ(NaloziNizVira(ModulOsnove(), 28656, s, LANG_USER_DEFAULT_ID), 0);
  EXPECT_EQ(U(s), u"sl");
  setenv("LC_ALL", "sq_AL", 1);
  NaloziNizVira(ModulOsnove(), 28656, s, LANG_USER_DEFAULT_ID);
  EXPECT_EQ(U(s), u"sq");
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  NaloziNizVira(ModulOsnove(), 28656, s, LANG_USER_DEFAULT_ID);
  EXPECT_EQ(U(s), u"en");
  if (staro)
    setenv("LC_ALL", shrani.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

TEST(Vir, RawResourcesAndStreams) {
  const void *p;
  size_t n;
  ASSERT_EQ(NaloziVir(nullptr, RT_GROUP_ICON, MAKEINTRESOURCEW(7), &p, &n, SL), 0);
  ASSERT_EQ(n, 6u + 3 * 14);
  // The group's images were numbered from 1 and hold the icon file's bytes.
  EXPECT_EQ(IzberiIkono(p, n, 32, 32, 8), 2);
  const void *slika;
  size_t m;
  ASSERT_EQ(NaloziVir(nullptr, RT_ICON, MAKEINTRESOURCEW(3), &slika, &m, SL), 0);
  EXPECT_EQ(std::string(static_cast<const char *>(slika), m), "CCC");

  EXPECT_STATUS(NaloziVir(nullptr, RT_GROUP_ICON, MAKEINTRESOURCEW(7), &p, &n, EN), NAPAKA_NINAJDENO);
  EXPECT_EQ(p, nullptr);
  EXPECT_STATUS(NaloziVir(nullptr, RT_GROUP_ICON, MAKEINTRESOURCEW(8), &p, &n, SL), NAPAKA_NINAJDENO);

  testni::Tok tok;
  EXPECT_EQ(NaloziVirVTok(nullptr, RT_ICON, MAKEINTRESOURCEW(1), tok, SL), 0);
  EXPECT_EQ(tok.izhod, "AAAA");
  tok.najvecNaPis = 3;
  EXPECT_STATUS(NaloziVirVTok(nullptr, RT_ICON, MAKEINTRESOURCEW(1), tok, SL), NAPAKA_POMNILNIK);
  EXPECT_STATUS(NaloziVirVTok(nullptr, RT_ICON, MAKEINTRESOURCEW(9), tok, SL), NAPAKA_NINAJDENO);
}

// An icon-group directory of (width, height, bit count, image id) entries.
std::vector<unsigned char> Imenik(std::initializer_list<std::array<int, 4>> slike) {
  std::vector<unsigned char> b = {0, 0, 1, 0, static_cast<unsigned char>(slike.size()), 0};
  for (const auto &s : slike) {
    unsigned char e[14] = {static_cast<unsigned char>(s[0]),
                           static_cast<unsigned char>(s[1]),
                           0,
                           0,
                           1,
                           0,
                           static_cast<unsigned char>(s[2]),
                           0,
                           0,
                           1,
                           0,
                           0,
                           static_cast<unsigned char>(s[3]),
                           0};
    b.insert(b.end(), e, e + 14);
  }
  return b;
}

TEST(IzberiIkono, PassesByDepthThenDistance) {
  auto tri = Imenik({{16, 16, 32, 1}, {32, 32, 8, 2}, {48, 48, 32, 3}});
  auto z0 = Imenik({{0, 0, 32, 1}, {16, 16, 4, 2}});
  auto prazen = Imenik({});
  struct Case {
    const std::vector<unsigned char> *imenik;
    int sirina, visina, globina;
    WORD id;
  } cases[] = {
      {&tri, 32, 32, 32, 1},                            // same depth, a tie of 32: the first listed
      {&tri, 32, 32, 8, 2},                             // the exact image
      {&tri, 32, 32, 24, 1},                            // no 24-bit image: the nearest of more bits
      {&tri, 48, 40, 24, 3},    {&tri, 32, 32, 64, 2},  // nothing of 64 or more bits: the nearest of all
      {&tri, 32, 32, 0, 1},                             // no depth: 24 bits, so not the 8-bit image
      {&z0, 0, 0, 32, 2},                               // width 0 is never chosen
      {&prazen, 16, 16, 32, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IzberiIkono(c.imenik->data(), c.imenik->size(), c.sirina, c.visina, c.globina), c.id)
        << c.sirina << "x" << c.visina << "x" << c.globina;
  // A count larger than the directory: only the entries that are there.
  auto krajsi = tri;
  krajsi.resize(6 + 14);
  EXPECT_EQ(IzberiIkono(krajsi.data(), krajsi.size(), 48, 48, 32), 1);
  EXPECT_EQ(IzberiIkono(nullptr, 0, 16, 16, 32), 0);
}

}  // namespace
