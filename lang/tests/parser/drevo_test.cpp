// The tree-text readers: word positions, node bounds, searches, references,
// sense and tag tests, and what they do with damaged text.
#include "lang/parser/drevo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lang/parser/kontekst.h"
#include "lang/tests/support/drevopomoc.h"
#include "lang/tests/support/preveri_drevo.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// The collection of the sample texts: tags 0x14 "Somei" ... 0x64 "Rs----n",
// senses 1 to 3, parameters 0, 22 and 50 the senses 1, 2 and 3.
struct ZbirkaDrevesa : JzTestnaZbirka {
  ZbirkaDrevesa() { pomoc::NapolniZbirkoDrevesa(*this); }
};

std::vector<int32_t> Polozaji(const char *t, int32_t kapaciteta, int32_t *r, int32_t ustavi = ZBERI_VSE,
                              const char *preskoci = nullptr) {
  std::vector<int32_t> p(static_cast<size_t>(kapaciteta) + 1, -7);
  *r = ZberiIndekseBesed(t, p.data(), kapaciteta, ustavi, preskoci);
  EXPECT_EQ(p.back(), -7) << "written past the capacity";
  p.resize(*r > 0 ? static_cast<size_t>(*r) : 0);
  return p;
}

TEST(TreeTextWordPositions, DistinctAscendingUpToTheCapacity) {
  int32_t r;
  EXPECT_EQ(Polozaji("(-SAM:[5,3,5])", 10, &r), (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(r, 2);
  EXPECT_EQ(ZberiIndekseBesed("(-SAM:[5,3,5])", nullptr, 10, ZBERI_VSE, nullptr), 3);
  // Capacity 1 ends at the first number, with or without an array.
  EXPECT_EQ(Polozaji("(-SAM:[5,3,5])", 1, &r), (std::vector<int32_t>{5}));
  EXPECT_EQ(r, 1);
  EXPECT_EQ(ZberiIndekseBesed("(-SAM:[5,3,5])", nullptr, 1, ZBERI_VSE, nullptr), 1);
  // A full array ends the scan before the third number.
  EXPECT_EQ(Polozaji("(-A:[9,1],(-B:[5]))", 2, &r), (std::vector<int32_t>{1, 9}));
  EXPECT_EQ(Polozaji("(-A:[9,1],(-B:[5]))", 3, &r), (std::vector<int32_t>{1, 5, 9}));
  EXPECT_EQ(Polozaji("(-A:[4])", 0, &r), (std::vector<int32_t>{}));
  EXPECT_EQ(r, 0);
}

TEST(TreeTextWordPositions, GapsEmptyGroupsAndBadNumbers) {
  struct Primer {
    const char *t;
    int32_t stevilo;
  } primeri[] = {
      {"(-A:[/])", -1},
      {"(-A:[])", 0},
      {"(-A:[/],[4])", 1},
      {"(-A:[1])[2]", 1},  // the scan ends with the node
      {"(-A:[1],(-B:[2]", 2},
      {"(-A:[99999999999999999999,4])", 1},
      {"(-A:[2147483648,2147483647])", 1},
      {"(-A:[x1])", 0},
      {"", 0},
      {"(", 0},
  };
  for (const Primer &p : primeri)
    EXPECT_EQ(ZberiIndekseBesed(p.t, nullptr, 10, ZBERI_VSE, nullptr), p.stevilo) << p.t;
  EXPECT_EQ(ZberiIndekseBesed(nullptr, nullptr, 10, ZBERI_VSE, nullptr), 0);
}

TEST(TreeTextWordPositions, StopsAndSkippedNodes) {
  const char *t = "(-SFR:[1],(-PLO:[2]),(-SFR:[3]),(-LOCr:[4]),(-LOCk:[5]))";
  EXPECT_EQ(ZberiIndekseBesed(t, nullptr, 10, ZBERI_VSE, nullptr), 5);
  // The node at the start is never a stop.
  EXPECT_EQ(ZberiIndekseBesed(t, nullptr, 10, ZBERI_DO_SFR, nullptr), 2);
  EXPECT_EQ(ZberiIndekseBesed(t, nullptr, 10, ZBERI_DO_PLO, nullptr), 1);
  int32_t r;
  EXPECT_EQ(Polozaji(t, 10, &r, ZBERI_VSE, "LOCr"), (std::vector<int32_t>{1, 2, 3, 5}));
  EXPECT_EQ(Polozaji(t, 10, &r, ZBERI_VSE, "SFR"), (std::vector<int32_t>{1, 2, 4, 5}));
}

TEST(TreeTextWordPositions, GapCountAndDepth) {
  EXPECT_EQ(PrestejVrzeli("(-A:[//],(-B:[/]))"), 3);
  EXPECT_EQ(PrestejVrzeli("(-A:[//],[3])"), 0);
  EXPECT_EQ(PrestejVrzeli("(-A:[/])[//]"), 1);
  EXPECT_EQ(PrestejVrzeli("(-A:[//"), 2);
  EXPECT_EQ(PrestejVrzeli(nullptr), 0);
  EXPECT_EQ(PreveriGlobino("(-A:(-B:", 2), 1);
  EXPECT_EQ(PreveriGlobino("(-A:(-B:", 3), 0);
  EXPECT_EQ(PreveriGlobino("(-A:(-B:x))", 0), 1);
  EXPECT_EQ(PreveriGlobino(")-A", 1), 1);  // the first character is not counted
  EXPECT_EQ(PreveriGlobino(nullptr, 1), 0);
}

TEST(TreeTextBounds, DistanceBackToTheOpeningParenthesis) {
  const char *t = "(a(b)c)";
  EXPECT_EQ(DolzinaDoOklepaja(t, 4), 3);  // at the ")" of "(b)"
  EXPECT_EQ(DolzinaDoOklepaja(t, 3), 2);
  EXPECT_EQ(DolzinaDoOklepaja(t, 5), 6);
  EXPECT_EQ(DolzinaDoOklepaja(t, 1), 2);
  EXPECT_EQ(DolzinaDoOklepaja(t, 0), 0);
  EXPECT_EQ(DolzinaDoOklepaja(t, 7), 0);       // the NUL
  EXPECT_EQ(DolzinaDoOklepaja(t, 100), 0);     // past the text
  EXPECT_EQ(DolzinaDoOklepaja("ab)c", 3), 4);  // no "(": back to the start
}

TEST(TreeTextSearch, BackwardsWithBarriersAndABound) {
  const char *t = "(-SFR:(-DSF:(-LOCk:x),(-JED:y";
  const char *konec = t + 28;
  EXPECT_EQ(PoisciNazaj(konec, t, nullptr, nullptr, nullptr, nullptr), t + 22);
  EXPECT_EQ(PoisciNazaj(konec, t, nullptr, "JED", nullptr, nullptr), nullptr);
  EXPECT_EQ(PoisciNazaj(konec, t, "SFR", nullptr, nullptr, nullptr), t);
  EXPECT_EQ(PoisciNazaj(konec, t, "SFR", nullptr, nullptr, "DSF"), nullptr);
  EXPECT_EQ(PoisciNazaj(konec, t, "LOCk", "LOCr", nullptr, nullptr), t + 12);
  EXPECT_EQ(PoisciNazaj(konec, t, "LOCr", nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(PoisciNazaj(konec, t + 1, "SFR", nullptr, nullptr, nullptr), nullptr);  // the bound
  EXPECT_EQ(PoisciNazaj(t + 22, t + 22, nullptr, nullptr, nullptr, nullptr), t + 22);
  EXPECT_EQ(PoisciNazaj(t, t + 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  // A NUL between the bound and the position ends the text.
  const char b[] = "(-A:x\0(-B:y";
  EXPECT_EQ(PoisciNazaj(b + 10, b, nullptr, nullptr, nullptr, nullptr), b);
}

TEST(TreeTextSearch, ForwardOverSiblingsAndToTheEnd) {
  const char *t = "(-A:(-B:x),(-C:y)),(-D:z)";
  const char *b = t + 4;
  EXPECT_EQ(PoisciNaprej(b, "(-C", nullptr, nullptr, nullptr, 0), 7);
  EXPECT_EQ(PoisciVPoddrevesu(b, "(-C", nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(PoisciNaprej(b, "(-D", nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(PoisciNaprej(b, "(-D", nullptr, nullptr, nullptr, 1), 15);
  EXPECT_EQ(PoisciNaprej(b, "y", "C", nullptr, nullptr, 0), 0);
  EXPECT_EQ(PoisciNaprej(b, "x", nullptr, nullptr, nullptr, 0), 4);
  EXPECT_EQ(PoisciNaprej(b, "q", nullptr, nullptr, nullptr, 1), 0);
}

TEST(TreeTextNumbers, DecimalAndHexadecimal) {
  struct Desetisko {
    const char *t;
    int32_t znakov, vrednost;
  } desetiska[] = {
      {"2147483647", 10, 2147483647},
      {"2147483648", 10, -1},
      {"99999999999999999999", 20, -1},
      {"12x", 2, 12},
      {"", 0, -1},
      {"x", 0, -1},
      {"0", 1, 0},
  };
  for (const Desetisko &d : desetiska) {
    int32_t v = 5;
    EXPECT_EQ(PreberiDesetisko(d.t, &v), d.znakov) << d.t;
    EXPECT_EQ(v, d.vrednost) << d.t;
  }
  struct Sestnajstisko {
    const char *t;
    int32_t znakov;
    uint32_t vrednost;
  } sestnajstiska[] = {
      {"ffffffff", 8, 0xffffffffu}, {"100000000", 9, 0}, {"1A;", 2, 0x1a}, {"g", 0, 0},
      {"0000000014", 10, 0x14},
  };
  for (const Sestnajstisko &s : sestnajstiska) {
    uint32_t v = 5;
    EXPECT_EQ(PreberiSestnajstisko(s.t, &v), s.znakov) << s.t;
    EXPECT_EQ(v, s.vrednost) << s.t;
  }
}

TEST(TreeTextReferences, OnlyAtANodesStartAndInItsRun) {
  struct Primer {
    const char *t;
    int32_t odmik, znakov, stevilo;
  } primeri[] = {
      {"(-#12)", 0, 5, 12}, {"(-#5#7#9)", 0, 4, 5}, {"(-#5#7#9)", 4, 2, 7}, {"(-#5#7#9)", 6, 2, 9},
      {"(n#3", 0, 4, 3},    {"(-#0)", 0, 4, 0},     {"(-#)", 0, 3, 0},      {"(-#99999999999)", 0, 14, 0},
      {"(-SFR:", 0, 0, 0},  {"(@3)", 0, 0, 0},      {"&#269;", 0, 0, 0},    {"(", 0, 0, 0},
  };
  for (const Primer &p : primeri) {
    int32_t n = -5;
    EXPECT_EQ(PreberiSklic(p.t + p.odmik, &n), p.znakov) << p.t << " @" << p.odmik;
    EXPECT_EQ(n, p.stevilo) << p.t << " @" << p.odmik;
  }
  int32_t n;
  EXPECT_EQ(PreberiSklic("(-#12", &n, 12), 5);
  EXPECT_EQ(n, 0);  // not below the bound
  PreberiSklic("(-#12", &n, 13);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(PreberiSklicStavka("(@3,4)", &n), 3);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(PreberiSklicStavka("(@0)", &n), 3);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(PreberiSklicStavka("(@", &n), 2);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(PreberiSklicStavka("(-#3", &n), 0);
}

TEST(TreeTextSenses, SpecialSenses) {
  ZbirkaDrevesa z;
  z.NastaviParameter(61, 0x12);
  z.NastaviParameter(2, 0x13);
  struct Primer {
    std::string t;
    int32_t odgovor;
  } primeri[] = {
      {"(-X:(-CLNi:[0]))", 1},
      {"(-X:(-CLNn:[0]))", 0},
      {"(-X:(-SAMe:{1a;1}[0]))", 1},    // parameter 0
      {"(-X:(-SAMe:{1a;12}[0]))", 1},   // parameter 61
      {"(-X:(-SAMe:{1a;13}[0]))", 1},   // parameter 2, the last of the list
      {"(-X:(-SAMe:{1a;3}[0]))", 2},    // parameter 50
      {"(-X:(-SAMe:{1a;2}[0]))", 0},    // parameter 22 is none of them
      {"(-X:(-SAMe:{1a;2,1}[0]))", 0},  // only the first sense counts
      {"(-X:(-SAMe:{1a;}[0]))", 0},
      {"(-X:(-SAMe:{1a;0}[0]))", 0},  // no sense, though unset parameters are 0
      {"(-X:(-ORI:(-SAMe:{1a;1}[0])))", 0},
      {"(-ORI:{1;1}),(-CLNi:[0])", 1},  // past the ORI node the scan goes on
      {"(-X:(*VPRv:{1a;1}[0]))", 0},
      {"(-X:(-PLO:(-CLNi:[0])))", 0},
      {"(-X:(-XLEa:{a;{1}}[0]))", 0},  // a word text is no sense
  };
  for (const Primer &p : primeri) EXPECT_EQ(ImaPosebniPomen(p.t.c_str(), &z), p.odgovor) << p.t;
  EXPECT_EQ(ImaPosebniPomen("(-X:{1;1})", nullptr), 0);
}

TEST(TreeTextSenses, AdverbialWithTheSpecialPreposition) {
  ZbirkaDrevesa z;  // parameter 22 is sense 2
  struct Primer {
    const char *t;
    int32_t odgovor;
  } primeri[] = {
      {"(-STA:(-OSB:[0]),(-PDOp:(-PRF:(-PRSo:{5;2}[1]))))", 1},
      {"(-STA:(-PDOp:(-PRF:(-PRSo:{5;1}[1]))))", 0},
      {"(-STA:(-PDOp:(-PRF:(-PRSo:{2;1}[1]))))", 0},  // the lemma does not count, the sense does
      {"(-STA:(-PDOp:(-PRF:(-PRSo:{5;}[1]))))", 0},
      {"(-STA:(-OSB:(-PDOp:(-PRF:(-PRSo:{5;2}[1])))))", 0},  // not a direct child
      {"(-STA:[1]),(-PDOp:(-PRF:(-PRSo:{5;2}[1])))", 0},     // after the node
      {"(-STA:(-PDOx:(-PRF:(-PRSo:{5;2}[1]))))", 0},
  };
  for (const Primer &p : primeri) EXPECT_EQ(ImaDolociloSPosebnimPredlogom(p.t, &z), p.odgovor) << p.t;
}

TEST(TreeTextSenses, AdverbTags) {
  ZbirkaDrevesa z;
  const uint32_t prislov = z.VrniIdOznake("Rs----n"), drug = z.VrniIdOznake("Rs----p");
  const uint32_t samostalnik = z.VrniIdOznake("Ss----n");
  const std::string t = "(-X:[1]" + pomoc::Oznaka(samostalnik) + ",(-Y:" + pomoc::Oznaka(prislov) + "))";
  EXPECT_EQ(VsebujeOznakoPrislova(t.c_str(), &z), 1);
  EXPECT_EQ(VsebujeOznakoPrislova(("(-X:" + pomoc::Oznaka(drug) + ")").c_str(), &z), 0);
  EXPECT_EQ(VsebujeOznakoPrislova(("(-X:" + pomoc::Oznaka(samostalnik) + ")").c_str(), &z), 0);
  // The flag bits of a tag id are not part of the tag.
  EXPECT_EQ(VsebujeOznakoPrislova(("(-X:" + pomoc::Oznaka(prislov | 0xC0000000u) + ")").c_str(), &z), 1);
  EXPECT_EQ(VsebujeOznakoPrislova("(-X:<0><zz>", &z), 0);
}

// Random and damaged texts through every reader, each in a block of its
// exact size (the sanitizer build sees any read past the NUL).
TEST(TreeTextBadInput, RandomAndDamagedTexts) {
  ZbirkaDrevesa z;
  JzKontekst kontekst;
  kontekst.Inicializiraj(&z);
  std::mt19937 g(20240611);
  for (int i = 0; i < 3000; ++i) {
    const pomoc::RTocnoBesedilo t(pomoc::NakljucnoDrevo(g));
    ASSERT_NO_FATAL_FAILURE(testni::PreveriDrevo(t.Niz(), &z, kontekst)) << i << ": " << t.Niz();
  }
  for (const std::string &vzorec : pomoc::VzorcnaDrevesa()) {
    const pomoc::RTocnoBesedilo t(vzorec);
    ASSERT_NO_FATAL_FAILURE(testni::PreveriDrevo(t.Niz(), &z, kontekst)) << vzorec;
  }
}

}  // namespace
