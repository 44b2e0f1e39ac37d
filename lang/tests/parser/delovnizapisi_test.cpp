// The parser's work records and their kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "lang/parser/analiza1.h"
#include "lang/parser/delovnizapisi.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Work records on the heap: some are too large for a test's stack.
template <class T>
std::unique_ptr<T> Nov() {
  auto p = std::make_unique<T>();
  // Clears the padding too, and any member whose default is not zero.
  // PhraseTextStopsAt3999Characters can then set only the fields it needs, and the memcmp in
  // FrameCopyTakesTheWholeEntry starts from two equal blocks.
  std::memset(static_cast<void *>(p.get()), 0, sizeof(T));
  return p;
}

TEST(ParserRecords, PhraseTextStopsAt3999Characters) {
  auto s = Nov<T_STANJE_ANALIZE_S>();
  std::memset(s->besedilo, 'a', 3995);
  s->dolzinaBesedila = 3995;
  int32_t prekoracitev = 0;
  // Ten characters at length 3995 leave room for four, 3995 + 4 = 3999. The piece that fits is
  // kept, and the cut shows in both the -1 and the flag.
  EXPECT_EQ(s->DodajNiz("0123456789", &prekoracitev), -1);
  EXPECT_EQ(prekoracitev, 1);
  EXPECT_EQ(s->dolzinaBesedila, 3999u);
  EXPECT_EQ(std::string(s->besedilo + 3995, 4), "0123");

  // Setting the length back is enough to reopen the text, since appends go by dolzinaBesedila and
  // not by a NUL. From 3997, 'x' lands at 3997 and 'y' at 3998, and 'z' finds the text full.
  s->dolzinaBesedila = 3997;
  prekoracitev = 0;
  EXPECT_EQ(s->DodajZnak('x', &prekoracitev), 0);
  EXPECT_EQ(s->DodajNiz("", &prekoracitev), 0);
  EXPECT_EQ(prekoracitev, 0);
  EXPECT_EQ(s->DodajZnak('y', &prekoracitev), 0);
  EXPECT_EQ(s->DodajZnak('z', &prekoracitev), -1);
  EXPECT_EQ(prekoracitev, 1);
  EXPECT_EQ(s->dolzinaBesedila, 3999u);
  EXPECT_EQ(s->besedilo[3998], 'y');
}

TEST(ParserRecords, ClauseTextStopsAt4999CharactersOfTheSharedText) {
  auto delo = Nov<T_DELOVNA_POVED>();
  T_STANJE_ANALIZE s{};
  // The state only points at the clause text that delo owns, so what it appends shows up in
  // delo->besediloStavka, and delo must outlive it.
  s.besedilo = delo->besediloStavka;
  s.dolzinaBesedila = 4998;
  int32_t prekoracitev = 0;
  EXPECT_EQ(s.DodajZnak(')', &prekoracitev), 0);
  EXPECT_EQ(prekoracitev, 0);
  EXPECT_EQ(delo->besediloStavka[4998], ')');
  EXPECT_EQ(s.DodajZnak(')', &prekoracitev), -1);
  EXPECT_EQ(prekoracitev, 1);
  EXPECT_EQ(s.dolzinaBesedila, 4999u);

  s.dolzinaBesedila = 4990;
  prekoracitev = 0;
  // Twelve characters at 4990 keep the first nine, 4990 + 9 = 4999, even though that cuts the
  // second node's name after its 'S'.
  EXPECT_EQ(s.DodajNiz("(-OSB:(-SFR:", &prekoracitev), -1);
  EXPECT_EQ(s.dolzinaBesedila, 4999u);
  EXPECT_EQ(std::string(delo->besediloStavka + 4990, 9), "(-OSB:(-S");

  // A state pointed at no text overflows at once.
  T_STANJE_ANALIZE prazno{};
  prekoracitev = 0;
  EXPECT_EQ(prazno.DodajZnak('(', &prekoracitev), -1);
  EXPECT_EQ(prekoracitev, 1);
  EXPECT_EQ(prazno.dolzinaBesedila, 0u);
}

TEST(ParserRecords, CodeListTakesSixteenCodes) {
  auto s = Nov<T_STANJE_ANALIZE_S>();
  for (uint8_t k = 0; k < 16; ++k) EXPECT_EQ(s->DodajKodo(k + 1), 0);
  // A seventeenth code is refused by the return value alone, as there is no overflow flag here.
  // The count and the last code stay as they were.
  EXPECT_EQ(s->DodajKodo(99), -1);
  EXPECT_EQ(s->steviloKod, 16u);
  EXPECT_EQ(s->kode[15], 16);
}

TEST(ParserRecords, PhraseCopyTakesOnlyTheUsedTextAndCodes) {
  auto vir = Nov<T_STANJE_ANALIZE_S>();
  auto cilj = Nov<T_STANJE_ANALIZE_S>();
  // Marker bytes in the target: wherever '#' or 7 survives, Kopiraj wrote nothing.
  std::memset(cilj->besedilo, '#', sizeof(cilj->besedilo));
  std::memset(cilj->kode, 7, sizeof(cilj->kode));
  vir->raven = 12;
  vir->vrsta = 30;
  std::memcpy(vir->znacilke1, "mei", 3);
  vir->ocena = -42;
  vir->zakljucena = 1;

  // An empty text copies no text bytes.
  T_STANJE_ANALIZE_S::Kopiraj(cilj.get(), vir.get());
  EXPECT_EQ(cilj->besedilo[0], '#');
  EXPECT_EQ(cilj->raven, 12);
  EXPECT_EQ(cilj->vrsta, 30);
  EXPECT_EQ(std::string(cilj->znacilke1, 3), "mei");
  EXPECT_EQ(cilj->ocena, -42);
  EXPECT_EQ(cilj->zakljucena, 1u);

  int32_t p = 0;
  // Six characters and one code are copied. The '#' at index 6 and the 7 at kode[1] survive, so
  // the copy brings no terminator with it: the target's text ends where dolzinaBesedila says.
  vir->DodajNiz("(-JED:", &p);
  vir->DodajKodo(3);
  T_STANJE_ANALIZE_S::Kopiraj(cilj.get(), vir.get());
  EXPECT_EQ(std::string(cilj->besedilo, 7), "(-JED:#");
  EXPECT_EQ(cilj->dolzinaBesedila, 6u);
  EXPECT_EQ(cilj->kode[0], 3);
  EXPECT_EQ(cilj->kode[1], 7);
}

TEST(ParserRecords, FrameCopyTakesTheWholeEntry) {
  auto vir = Nov<T_OKVIR_STAVKA>();
  auto cilj = Nov<T_OKVIR_STAVKA>();
  vir->prvaBeseda = 2;
  vir->koncnaBeseda = 9;
  std::memcpy(vir->vrsta, "gdnj", 4);
  vir->stanje.vrstaClena = 12;
  vir->enote[299] = 41;
  vir->skupine[0] = 3;
  // Too large for 32 bits, so a copy through a narrower type would change it.
  vir->ocena = 123456789012;
  std::strcpy(vir->besedilo, "(-STAgd");
  // Lies far behind the NUL that strcpy wrote, so a copy that stopped at the string's end would
  // lose it.
  vir->besedilo[4999] = 'e';
  vir->dolzinaDrugega = 2;
  std::strcpy(vir->drugoBesedilo, "ab");
  T_OKVIR_STAVKA::Kopiraj(cilj.get(), vir.get());
  EXPECT_EQ(std::memcmp(cilj.get(), vir.get(), sizeof(T_OKVIR_STAVKA)), 0);
}

// The subordinate-clause kind test over candidates written for it.
class KindTest : public ::testing::Test {
 protected:
  KindTest() : jedro_(&zbirka_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}

  // Candidate 0 with this text, kind letters and status byte.
  void Kandidat(const char *besedilo, const char *vrsta = "gdn-", uint8_t stanje = 0, int32_t prva = 0,
                int32_t konec = 1) {
    T_KANDIDAT_STAVKA &k = jedro_.kandidati[0];
    // Nothing of an earlier candidate may remain, since one test calls this many times on the same
    // entry.
    std::memset(static_cast<void *>(&k), 0, sizeof(k));
    k.prvaBeseda = prva;
    k.koncnaBeseda = konec;
    // Takes exactly four letters and no NUL, so the argument must have at least four.
    std::memcpy(k.vrsta, vrsta, 4);
    k.stanje.stanje = stanje;
    // The candidate holds an offset into the shared besediloKandidatov, not a pointer. A start
    // other than 0 shows that the offset is really used.
    k.besedilo = 5;
    std::strcpy(jedro_.besediloKandidatov + 5, besedilo);
    jedro_.steviloKandidatov = 1;
  }

  // Must stay declared before jedro_, which is constructed with its address: members are built in
  // the order of their declaration.
  JzTestnaZbirka zbirka_;
  JzAnaliza1 jedro_;
};

// crka goes in and potem is what it must hold afterwards. A no leaves it alone. A yes for kind 2
// or 3 leaves the clause's letter in it: "(-STAdk" with crka 0 gives 'k', while 'z' going in does
// not match and gives no. A yes for the other kinds here sets it to 0.
TEST_F(KindTest, FrameLettersDecideTheKind) {
  struct Primer {
    const char *besedilo;
    const char *vrsta;
    uint8_t stanje;
    int32_t vrstaOdvisnika;
    char crka;
    int32_t rezultat;
    char potem;
  } primeri[] = {
      {"(-STAdi-----:", "gdn-", 0, 0, 'x', 1, 0},
      {"(-STAdk-----:", "gdn-", 0, 0, 'x', 0, 'x'},
      {"(-STCg:(-VPRp)", "gdn-", 0, 1, 'x', 1, 0},
      {"(-STAg-----:", "gdn-", 0, 1, 'x', 0, 'x'},
      {"(-STAg-----:", "gdn-", 1, 1, 'x', 1, 0},
      {"(-STAdk-----:", "gdn-", 0, 2, 0, 1, 'k'},
      {"(-STAdk-----:", "gdn-", 0, 2, 'k', 1, 'k'},
      {"(-STAdk-----:", "gdn-", 0, 2, 'z', 0, 'z'},
      {"(-STAdk-----:", "gdnj", 0, 2, 0, 0, 0},
      {"(-STAdq-----:", "gdn-", 0, 2, 0, 0, 0},
      {"(-STAdn-b---t:", "gdn-", 0, 2, 0, 0, 0},
      {"(-STAdq-----:", "gdn-", 0, 3, 0, 1, 'q'},
      {"(-STAdy-b---t:", "gdn-", 0, 3, 0, 0, 0},
      {"(-STAj-----:", "gdn-", 0, 4, 'x', 1, 0},
      {"(-STAr-----:", "gdn-", 0, 5, 'x', 1, 0},
      {"(-STAo-----:", "gdn-", 0, 6, 'x', 1, 0},
      {"(-STAo-----:", "gdn-", 0, 7, 'x', 1, 0},
      {"(-STAg-o---:", "gdn-", 0, 8, 'x', 1, 0},
      {"(-STAg-k---:", "gdn-", 0, 8, 'x', 0, 'x'},
      {"(-STAj", "gdn-", 0, 10, 'x', 0, 'x'},
      {"(-ST", "gdn-", 0, 4, 'x', 0, 'x'},  // too short for letter 5
      {"", "gdn-", 0, 0, 'x', 0, 'x'},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(std::string(p.besedilo) + " kind " + std::to_string(p.vrstaOdvisnika));
    Kandidat(p.besedilo, p.vrsta, p.stanje);
    // A copy, because the call may write through the pointer and the table is read as const.
    char crka = p.crka;
    EXPECT_EQ(jedro_.JeOdvisnikVrste(0, p.vrstaOdvisnika, &crka, 0), p.rezultat);
    EXPECT_EQ(crka, p.potem);
  }
}

TEST_F(KindTest, ContinuationFormComparesTheLetterAndNeverSetsIt) {
  char crka = 'k';
  Kandidat("(-STAdk-----:");
  EXPECT_EQ(jedro_.JeOdvisnikVrste(0, 2, &crka, 1), 1);
  crka = 'z';
  EXPECT_EQ(jedro_.JeOdvisnikVrste(0, 2, &crka, 1), 0);
  EXPECT_EQ(crka, 'z');
  Kandidat("(-STAdk--(-LOCzo:");
  // Put back to the matching letter, so that the no comes from the LOCzo node opened among the
  // clause's letters and not from a mismatch.
  crka = 'k';
  EXPECT_EQ(jedro_.JeOdvisnikVrste(0, 2, &crka, 1), 0);
}

TEST_F(KindTest, KindNineWantsAClauseInParenthesesOfMoreThanThreeWords) {
  JzGradnikPovedi g(zbirka_);
  // Token positions: "(" 0, a 1, b 2, c 3, ")" 4, d 5, "(" 6, e 7, ")" 8. The candidate's end is
  // exclusive and the parentheses count as words, so 0 to 5 has five words and passes, while 6 to
  // 9 has three and does not.
  g.Locilo("(").Beseda("a").Beseda("b").Beseda("c").Locilo(")").Beseda("d");
  g.Locilo("(").Beseda("e").Locilo(")");
  JzPodatkiBesedila &zapis = g.Zapis();
  // jedro_ now points into the builder's record, so g has to live until the last call below.
  jedro_.vhod = &zapis;
  jedro_.besediloKosa = g.Besedilo();
  char crka = 'x';
  Kandidat("(-STAg", "gdn-", 0, 0, 5);
  EXPECT_EQ(jedro_.JeOdvisnikVrste(0, 9, &crka, 0), 1);
  EXPECT_EQ(crka, 0);
  Kandidat("(-STAg", "gdn-", 0, 6, 9);  // three words only
  EXPECT_EQ(jedro_.JeOdvisnikVrste(0, 9, &crka, 0), 0);
  Kandidat("(-STAg", "gdn-", 0, 1, 5);  // begins at "a"
  EXPECT_EQ(jedro_.JeOdvisnikVrste(0, 9, &crka, 0), 0);
  Kandidat("(-STAg", "gdn-", 0, 0, 6);  // ends at "d"
  EXPECT_EQ(jedro_.JeOdvisnikVrste(0, 9, &crka, 0), 0);
  Kandidat("(-SAg", "gdn-", 0, 0, 5);
  EXPECT_EQ(jedro_.JeOdvisnikVrste(0, 9, &crka, 0), 0);
}

TEST_F(KindTest, CandidatesOutsideTheTableAnswerNo) {
  char crka = 'x';
  Kandidat("(-STAdi");
  // With one candidate in the table, index 1 is the first one past its end.
  EXPECT_EQ(jedro_.JeOdvisnikVrste(1, 0, &crka, 0), 0);
  EXPECT_EQ(jedro_.JeOdvisnikVrste(-1, 0, &crka, 0), 0);
  // The letter pointer may be null for this kind; the answer is the same yes.
  EXPECT_EQ(jedro_.JeOdvisnikVrste(0, 0, nullptr, 0), 1);
  EXPECT_EQ(crka, 'x');
}

}  // namespace
