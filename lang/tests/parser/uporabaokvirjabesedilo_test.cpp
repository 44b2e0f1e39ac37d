// The work text of a clause frame: particles moved into a member, the
// unexpressed subject, the pronoun subject's letters and the order terms.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lang/parser/uporabaokvirja.h"
#include "lang/tests/support/okvirpomoc.h"

namespace {

// Checks the work text that a JzUporabaOkvirja holds after its first three steps, before levels
// are handled or a clause is stored. A test sets the state, the text and the verb's list through
// e, calls Pripravi once, then reads the text with Besedilo and the score change from
// u->sprememba. The state has to be set first, because Pripravi builds u on e.stanje and runs the
// steps at once, stopping at the first refusal. u is declared last so that it is destroyed before
// okvir and e, whose memory it was given pointers to.
struct Delo {
  explicit Delo(int32_t jezik = TJT_JEZIK_SL) : e(4, jezik) {}
  // Admission and the work text; the work text after it.
  bool Pripravi(const std::string &crke = "") {
    // Held in a member because u gets only the c_str() pointer; a local string would be gone as
    // soon as Pripravi returned, while u lives on.
    okvir = JzOkoljeOkvirja::Okvir(crke);
    u = std::make_unique<JzUporabaOkvirja>(e.o.a, e.stanje.get(), okvir.c_str(), 0);
    return u->Pripravi() && u->Sprejmi() && u->PripraviBesedilo();
  }
  std::string Besedilo() const { return std::string(&u->delo[0], u->dolzina); }
  JzOkoljeOkvirja e;
  std::string okvir;
  std::unique_ptr<JzUporabaOkvirja> u;
};

// A '!' on a member asks for the run of particles just before it to be moved inside, ahead of its
// content, and the sign becomes '-'. With "(-CLE:[0]),(-CLE:[1]),(!PR4:" both particles move and
// keep their order.
TEST(UporabaOkvirjaBesedilo, ClenkiVClen) {
  struct Primer {
    const char *vhod, *izhod;
  } primeri[] = {
      {"(-CLE:{1;2}[0]),(!PR4:(-SFR:[1]))", "(-PR4:(-CLE:{1;2}[0]),(-SFR:[1]))"},
      {"(-CLE:[0]),(-CLE:[1]),(!PR4:(-SFR:[2]))", "(-PR4:(-CLE:[0]),(-CLE:[1]),(-SFR:[2]))"},
      {"(-CLE:[0]),(-LOCx:[1]),(!PR3:(-SFR:[2]))", "(-PR3:(-CLE:[0]),(-LOCx:[1]),(-SFR:[2]))"},
      // No particle before it, or a head too long to move: only the sign.
      {"(-PDO:[0]),(!PR4:(-SFR:[1]))", "(-PDO:[0]),(-PR4:(-SFR:[1]))"},
      {"(-CLE:[0]),(!PR4abcd:(-SFR:[1]))", "(-CLE:[0]),(-PR4abcd:(-SFR:[1]))"},
      {"(-CLE:[0]),(!PR4", "(-CLE:[0]),(-PR4"},
  };
  for (const auto &p : primeri) {
    Delo d;
    d.e.stanje->vrstaOsebka = 1;
    d.e.Besedilo(p.vhod);
    ASSERT_TRUE(d.Pripravi()) << p.vhod;
    EXPECT_EQ(d.Besedilo(), p.izhod);
  }
}

// The letters come from crke[0] (gender), crke[1] (number) and crke[3] (person), but the node
// writes number before gender: 'z','d','p' gives "NOZndzp". A zero letter is written as '-'. The
// verb's positions [2],[1] come out ascending as [1,2]. Person 'v' is taken with 'm' and refused
// with 'z'.
TEST(UporabaOkvirjaBesedilo, NeizrazenOsebek) {
  struct Primer {
    char spol, stevilo, oseba;
    bool sprejet;
    const char *osebek;
    int64_t sprememba;
  } primeri[] = {
      {'m', 'e', 't', true, "(-NOZnemt:[1,2])))))", 0},
      {'z', 'd', 'p', true, "(-NOZndzp:[1,2])))))", -1000},
      {0, 0, 0, true, "(-NOZn---:[1,2])))))", 0},
      {'m', 'e', 'v', true, "(-NOZnemv:[1,2])))))", 0},
      {'z', 'e', 'v', false, nullptr, 0},
  };
  for (const auto &p : primeri) {
    Delo d;
    d.e.Besedilo("(0PVD:(-GGL:[2],[1]))");
    d.e.Seznam(0, 0, {{1, 1}, {5, 2}});
    d.e.stanje->crke[0] = p.spol;
    d.e.stanje->crke[1] = p.stevilo;
    d.e.stanje->crke[3] = p.oseba;
    ASSERT_EQ(d.Pripravi(), p.sprejet) << p.spol << p.oseba;
    // A refused row has a null osebek, which must not reach the string concatenation below.
    if (!p.sprejet) continue;
    EXPECT_EQ(d.Besedilo(), std::string("(0PVD:(-GGL:[2],[1])),(-OSB:(-SFR:(-DSF:(-JED:") + p.osebek);
    EXPECT_EQ(d.u->sprememba, p.sprememba);
  }
}

// Kind 1 is the subject argument. It adds an "OSB" member when it heads the list, refuses the
// clause when it stands second, and when it is absent the clause passes with nothing added.
TEST(UporabaOkvirjaBesedilo, OsebekPoSeznamu) {
  struct Primer {
    std::vector<T_ARGUMENT> seznam;
    bool sprejet, dodan;
  } primeri[] = {
      {{{1, 1}}, true, true},
      {{{5, 2}, {1, 1}}, false, false},  // the subject argument second
      {{{5, 2}}, true, false},           // no subject argument
  };
  for (const auto &p : primeri) {
    Delo d;
    d.e.Besedilo("(0PVD:(-GGL:[0]))");
    d.e.Seznam(0, 0, p.seznam);
    ASSERT_EQ(d.Pripravi(), p.sprejet);
    if (p.sprejet) {
      EXPECT_EQ(d.Besedilo().find("OSB") != std::string::npos, p.dodan);
    }
  }
  // Without a verb's list, and in the predicate-less text without "(0",
  // none is added.
  Delo d;
  d.e.Besedilo("(-PDO:[0])");
  ASSERT_TRUE(d.Pripravi());
  EXPECT_EQ(d.Besedilo(), "(-PDO:[0])");
}

TEST(UporabaOkvirjaBesedilo, ZaimekPrevzamePovedkoveCrke) {
  Delo d;
  d.e.stanje->vrstaOsebka = 1;
  // This 'z' replaces the '-' in "OSZoe-t", giving "OSZoezt". The 33 characters compared are four
  // openings of six and the nine of "(-OSZoezt".
  d.e.stanje->crke[0] = 'z';
  d.e.Besedilo("(-OSB:(-SFR:(-DSF:(-JED:(-OSZoe-t:[0]))))),(0PVD:(-GGL:[1]))");
  ASSERT_TRUE(d.Pripravi());
  EXPECT_EQ(d.Besedilo().substr(0, 33), "(-OSB:(-SFR:(-DSF:(-JED:(-OSZoezt");
}

TEST(UporabaOkvirjaBesedilo, OsebekPovedekInRed) {
  Delo d;
  d.e.stanje->vrstaOsebka = 1;
  d.e.Besedilo("(-OSB:[0]),(-LOCy:[1]),(-PR4:[2])");
  // The scorer's own change for the subject is added to the order term, so the expected sum is 5 -
  // 80000000.
  d.e.o5->spremembaOsebka = 5;
  ASSERT_TRUE(d.Pripravi());
  EXPECT_EQ(d.u->sprememba, 5 - 80000000);
  EXPECT_EQ(d.e.o5->osebki.size(), 1u);
  // The object first, the same; a dative object first is not counted.
  for (const char *t : {"(-PR2:[0]),(-LOCy:[1]),(-OSB:[2])", "(-PR1:[0]),(-LOCy:[1]),(-OSB:[2])"}) {
    Delo d2;
    d2.e.stanje->vrstaOsebka = 1;
    d2.e.Besedilo(t);
    ASSERT_TRUE(d2.Pripravi());
    EXPECT_EQ(d2.u->sprememba, t[4] == '2' ? -80000000 : 0) << t;
  }
  Delo z;
  z.e.stanje->vrstaOsebka = 1;
  z.e.Besedilo("(-OSB:[0])");
  z.e.o5->rezultatOsebka = -1;
  EXPECT_FALSE(z.Pripravi());
}

// The cost falls only where the "*PVD" with "GNE" follows the subject and no "(0PVD" member is
// present. The same two members in the opposite order cost nothing.
TEST(UporabaOkvirjaBesedilo, PozniGnePovedek) {
  struct Primer {
    const char *besedilo;
    int64_t sprememba;
  } primeri[] = {
      {"(-OSB:[0]),(*PVD:(-GNE:[1]))", -600000000},
      {"(0PVD:(-GGL:[0])),(*PVD:(-GNE:[1]))", 0},
      {"(*PVD:(-GNE:[1])),(-OSB:[0])", 0},
  };
  for (const auto &p : primeri) {
    Delo d;
    d.e.stanje->vrstaOsebka = 1;
    d.e.stanje->cleni[CLEN_GLAGOL] = 1;
    d.e.Besedilo(p.besedilo);
    ASSERT_TRUE(d.Pripravi());
    EXPECT_EQ(d.u->sprememba, p.sprememba) << p.besedilo;
  }
}

}  // namespace
