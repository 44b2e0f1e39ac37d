// Editing tree texts in place: raising digit signs, inserts, taking back
// the end, word texts copied with the notation's characters as entities,
// and reading the numbers of a reference.
#include "lang/parser/pisanje.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A text in a buffer of the given capacity; the rest of the buffer is '~'
// so that a write past the length shows.
struct Besedilo {
  Besedilo(const std::string &t, uint64_t kapaciteta)
      : buf(kapaciteta + 1, '~'), dolzina(t.size()), kap(kapaciteta) {
    std::memcpy(buf.data(), t.data(), t.size());
  }
  std::string Tekst() const { return std::string(buf.data(), dolzina); }
  std::vector<char> buf;
  uint64_t dolzina;
  uint64_t kap;
};

TEST(TreeTextEditing, RaisingDigitSignsOnlyInTheAppendedPart) {
  const std::string pred = "(0PVD:(-GGL:[1]),";
  const std::string vstavljeno = "(0PVD:(9GGL:[2]),(-SFR:(1OSB:(";
  std::string t = pred + vstavljeno + "5";
  DvigniZnakeStevk(t.data(), pred.size(), t.size() - 1);
  // The "(" just before the end is not followed by a digit of the part.
  EXPECT_EQ(t, pred + "(APVD:(JGGL:[2]),(-SFR:(BOSB:(" + "5");
  std::string cela = "(0PVD:";
  DvigniZnakeStevk(cela.data(), 0, cela.size());
  EXPECT_EQ(cela, "(APVD:");
}

TEST(TreeTextEditing, InsertIsRefusedPastTheTextOrTheRoom) {
  Besedilo b("(-SFR:[1])", 16);
  EXPECT_EQ(VstaviNiz(b.buf.data(), &b.dolzina, b.kap, 1, "-DSF:("), -1);  // 16 characters
  EXPECT_EQ(b.Tekst(), "(-SFR:[1])");
  EXPECT_EQ(VstaviNiz(b.buf.data(), &b.dolzina, b.kap, 11, "x"), -1);  // past the length
  EXPECT_EQ(b.dolzina, 10u);
  EXPECT_EQ(VstaviNiz(b.buf.data(), &b.dolzina, b.kap, 6, "(-X:"), 0);  // 14 characters
  EXPECT_EQ(b.Tekst(), "(-SFR:(-X:[1])");
  EXPECT_EQ(VstaviNiz(b.buf.data(), &b.dolzina, b.kap, 14, "Z"), 0);  // at the end, 15 = capacity - 1
  EXPECT_EQ(b.Tekst(), "(-SFR:(-X:[1])Z");
  EXPECT_EQ(VstaviNiz(b.buf.data(), &b.dolzina, b.kap, 0, "Y"), -1);
  EXPECT_EQ(b.buf[15], '~');

  // The phrase text's bound: 3999 characters in a buffer of 4000.
  Besedilo z(std::string(3990, 'a'), 4000);
  EXPECT_EQ(VstaviNiz(z.buf.data(), &z.dolzina, z.kap, 5, "0123456789"), -1);
  EXPECT_EQ(VstaviNiz(z.buf.data(), &z.dolzina, z.kap, 5, "012345678"), 0);
  EXPECT_EQ(z.dolzina, 3999u);
  EXPECT_EQ(z.Tekst().substr(0, 15), "aaaaa012345678a");
}

TEST(TreeTextEditing, CutOnlyWhatIsExpected) {
  Besedilo b("(-SFR:(-DSF:[1]))", 40);
  EXPECT_EQ(OdstraniZaklepaje(b.buf.data(), &b.dolzina, 3), -1);  // "]))"
  EXPECT_EQ(OdstraniZaklepaje(b.buf.data(), &b.dolzina, 2), 0);
  EXPECT_EQ(b.Tekst(), "(-SFR:(-DSF:[1]");
  EXPECT_EQ(OdstraniKonec(b.buf.data(), &b.dolzina, "[2]"), -1);
  EXPECT_EQ(OdstraniKonec(b.buf.data(), &b.dolzina, "[1]"), 0);
  EXPECT_EQ(b.Tekst(), "(-SFR:(-DSF:");
  Besedilo kratko(")", 4);
  EXPECT_EQ(OdstraniZaklepaje(kratko.buf.data(), &kratko.dolzina, 2), -1);
  EXPECT_EQ(OdstraniKonec(kratko.buf.data(), &kratko.dolzina, "))"), -1);
  EXPECT_EQ(kratko.dolzina, 1u);
}

TEST(TreeTextEditing, WordTextsCarryNoNotationCharacters) {
  struct Primer {
    const char *beseda;
    bool zamenjaj;
    const char *zapisano;
  } primeri[] = {
      {"a(b)#", false, "a&lpar;b&rpar;&num;"},
      {"[x]{y}@z", false, "&lsqb;x&rsqb;&lcub;y&rcub;&commat;z"},
      {"&ccaron;", false, "&ccaron;"},
      {"1,5.", false, "1,5."},
      {"1,5.", true, "1.5,"},
  };
  for (const Primer &p : primeri) {
    Besedilo b("{a;{", 100);
    EXPECT_EQ(KopirajBesedo(b.buf.data(), &b.dolzina, b.kap, p.beseda, std::strlen(p.beseda), p.zamenjaj), 0);
    EXPECT_EQ(b.Tekst(), std::string("{a;{") + p.zapisano) << p.beseda;
  }
  // "x&num;" needs 6 characters: in a buffer of 7 it fits, of 6 not at all.
  Besedilo tesno("", 7);
  EXPECT_EQ(KopirajBesedo(tesno.buf.data(), &tesno.dolzina, tesno.kap, "x#", 2), 0);
  EXPECT_EQ(tesno.Tekst(), "x&num;");
  Besedilo premalo("", 6);
  EXPECT_EQ(KopirajBesedo(premalo.buf.data(), &premalo.dolzina, premalo.kap, "x#", 2), -1);
  EXPECT_EQ(premalo.dolzina, 0u);
}

TEST(TreeTextEditing, ReferenceNumbersOfAGroup) {
  struct Primer {
    const char *t;
    int32_t meja, stevilo, znakov;
    std::vector<int32_t> stevilke;
  } primeri[] = {
      {"(-#12#15)", 20, 2, 8, {12, 15}}, {"(n#3)", 20, 1, 4, {3}},
      {"(-#12#15)", 15, -1, 8, {12}},  // 15 is not below the bound
      {"(-#3#12)", 12, -1, 7, {3}},      {"(-#0)", 20, -1, 4, {}},
      {"(-#)", 20, -1, 3, {}},           {"(-#4#)", 20, -1, 5, {4}},
      {"(-SFR:", 20, 0, 0, {}},          {"(@4)", 20, 0, 0, {}},
  };
  for (const Primer &p : primeri) {
    std::vector<int32_t> s(4, -9);
    int32_t znakov = -1;
    EXPECT_EQ(PreberiSklice(p.t, p.meja, s.data(), 4, &znakov), p.stevilo) << p.t << " " << p.meja;
    EXPECT_EQ(znakov, p.znakov) << p.t;
    for (size_t k = 0; k < p.stevilke.size(); ++k) EXPECT_EQ(s[k], p.stevilke[k]) << p.t;
  }
  // Only as many numbers as there is room for; all are counted.
  int32_t ena = 0;
  EXPECT_EQ(PreberiSklice("(-#1#2#3)", 9, &ena, 1, nullptr), 3);
  EXPECT_EQ(ena, 1);
}

TEST(TreeTextEditing, BoundedSearchAndCharacters) {
  const char t[] = "(-VEZoda:[1])(-PDOy";
  EXPECT_TRUE(VsebujeDo(t, 8, "(-VEZoda"));
  EXPECT_FALSE(VsebujeDo(t, 7, "(-VEZoda"));
  EXPECT_FALSE(VsebujeDo(t, 18, "(-PDOy"));
  EXPECT_TRUE(VsebujeDo(t, 19, "(-PDOy"));
  EXPECT_FALSE(VsebujeDo(t, 19, ""));
  EXPECT_EQ(ZnakBesedila(t, 3, 2), 'V');
  EXPECT_EQ(ZnakBesedila(t, 3, 3), 0);
  EXPECT_EQ(ZnakBesedila(t, 3, -1), 0);
}

}  // namespace
