// The discourse context: adding constituents, looking up referents by rank,
// confirming weights, and the bounds of its entries and pool.
#include "lang/parser/kontekst.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lang/parser/drevo.h"
#include "lang/tests/support/drevopomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Subtrees of the samples' collection: a masculine animate noun (letters
// t, e, m, d), a feminine inanimate one (t, e, z, n).
const std::string kMoski = "(-SFR:(-DSF:(-JED:(-SAMe:{1;1}[0]<14>))))";
const std::string kZenska = "(-SFR:(-DSF:(-JED:(-SAMe:{1;2}[1]<28>))))";

// The code's first bytes as they lie in memory, which is how the tests compare the kode field.
// strncpy fills the rest with zeros, so "OS" gives O, S, 0, 0 and differs from "OSB"; a text of
// four or more letters fills b without a NUL, which is harmless because memcpy reads exactly four
// bytes.
int32_t Kljuc(const char *koda) {
  char b[4] = {};
  std::strncpy(b, koda, sizeof b);
  int32_t k;
  std::memcpy(&k, b, sizeof k);
  return k;
}

// A fresh collection and context for every test. zbirka is declared before k, so it is built first
// and destroyed last and outlives the context that was given its address.
class Kontekst : public testing::Test {
 protected:
  Kontekst() {
    pomoc::NapolniZbirkoDrevesa(zbirka);
    k.Inicializiraj(&zbirka);
  }

  // The index of the entry that holds the text, -1 for none.
  int32_t Vnos(const std::string &t) const {
    // Offset 0 marks a slot without a text, since the pool's first text starts at byte 1; such
    // slots must be passed over, or they would be compared with whatever lies at the start of the
    // pool.
    for (int32_t i = 0; i < k.stevilo; ++i)
      if (k.odmiki[i] && t == k.zalogaBesedil + k.odmiki[i]) return i;
    return -1;
  }
  // The texts of ranks 0 to 4, as far as there are any.
  std::vector<std::string> Kandidati(const char *koda, char vrsta, char z2, char z1, char z6,
                                     const char *besedilo = nullptr) {
    std::vector<std::string> v;
    // A null is skipped and does not end the loop, so a rank that yields nothing leaves no gap in
    // the result. The lookups also move pending weight, but the ranking reads the confirmed
    // weights, so repeated calls return the same order until PotrdiUtezi runs.
    for (int32_t rang = 0; rang < 5; ++rang)
      if (const char *t = k.Poisci(rang, koda, vrsta, z2, z1, z6, besedilo)) v.push_back(t);
    return v;
  }

  JzTestnaZbirka zbirka;
  JzKontekst k;
};

// A new entry starts with weight 0 and 100 pending, and lookups pass it over. PotrdiUtezi moves
// the 100 into the weight, and a successful lookup then leaves 50 pending for the next
// confirmation.
TEST_F(Kontekst, AddedEntriesCountOnlyOnceConfirmed) {
  EXPECT_EQ(k.Dodaj("OSB", kMoski.c_str()), 0);
  ASSERT_EQ(k.stevilo, 1);
  EXPECT_EQ(k.kode[0], Kljuc("OSB"));
  EXPECT_EQ(k.vrste[0], 't');
  EXPECT_EQ(k.znaki1[0], 'e');
  EXPECT_EQ(k.znaki2[0], 'm');
  EXPECT_EQ(k.znaki6[0], 'd');
  EXPECT_EQ(k.utezi[0], 0);
  EXPECT_EQ(k.cakajoce[0], 100);
  EXPECT_EQ(k.Poisci(0, "OSB", '-', '-', '-', '-', nullptr), nullptr);
  EXPECT_EQ(k.PotrdiUtezi(), 0);
  EXPECT_EQ(k.utezi[0], 100);
  EXPECT_EQ(k.cakajoce[0], 0);
  EXPECT_STREQ(k.Poisci(0, "OSB", '-', '-', '-', '-', nullptr), kMoski.c_str());
  EXPECT_EQ(k.cakajoce[0], 50);
}

// 5 and -1 lie just outside the range on either side. A refused rank must leave the weights alone
// as well as return null.
TEST_F(Kontekst, RanksOutsideZeroToFourChangeNothing) {
  k.Dodaj("OSB", kMoski.c_str());
  k.PotrdiUtezi();
  for (int32_t rang : {5, -1}) {
    EXPECT_EQ(k.Poisci(rang, "OSB", '-', '-', '-', '-', nullptr), nullptr) << rang;
    EXPECT_EQ(k.utezi[0], 100);
    EXPECT_EQ(k.cakajoce[0], 0);
  }
}

TEST_F(Kontekst, RanksByWeightTheCallersCodeAndLateness) {
  k.Dodaj("OSB", kMoski.c_str());
  k.Dodaj("PR4", kZenska.c_str());
  k.PotrdiUtezi();
  // Equal scores: the later entry first.
  EXPECT_EQ(Kandidati("PR3", '-', '-', '-', '-'), (std::vector<std::string>{kZenska, kMoski}));
  // Choosing rank 1 moves 50 from rank 0 to it.
  k.cakajoce[0] = k.cakajoce[1] = 0;
  k.Poisci(1, "PR3", '-', '-', '-', '-', nullptr);
  // Ranks are not indexes here: the tie puts entry 1 at rank 0, so choosing rank 1 raises entry 0
  // and lowers entry 1.
  EXPECT_EQ(k.cakajoce[0], 50);
  EXPECT_EQ(k.cakajoce[1], -50);
  // The caller's code adds 100.
  EXPECT_EQ(Kandidati("OSB", '-', '-', '-', '-'), (std::vector<std::string>{kMoski, kZenska}));
  // Entry 0 scores 100 + 100 for its matching code, so 200 on entry 1 is a tie that the later
  // entry wins, and 199 falls just short.
  k.utezi[1] = 200;
  EXPECT_EQ(Kandidati("OSB", '-', '-', '-', '-'), (std::vector<std::string>{kZenska, kMoski}));
  k.utezi[1] = 199;
  EXPECT_EQ(Kandidati("OSB", '-', '-', '-', '-'), (std::vector<std::string>{kMoski, kZenska}));
  // No weight, no candidate.
  k.utezi[0] = 0;
  // Entry 0 has the caller's code and would still score 100 with the bonus, so its absence shows
  // that the weight itself must be above zero.
  k.utezi[1] = -5;
  EXPECT_EQ(Kandidati("OSB", '-', '-', '-', '-'), (std::vector<std::string>{}));
}

TEST_F(Kontekst, FiveBestKept) {
  std::vector<std::string> besedila;
  for (int i = 0; i < 7; ++i) {
    besedila.push_back("(-SFR:(-DSF:(-JED:(-SAZkez:[" + std::to_string(i) + "]))))");
    k.Dodaj("OSB", besedila.back().c_str());
  }
  k.PotrdiUtezi();
  // Distinct weights in an order unlike that of adding, so neither position nor lateness can
  // produce the expected list. The entries share one code and gain the same 100; 16, 15, 14, 13
  // and 12 stay, while 11 and 10 drop out.
  for (int i = 0; i < 7; ++i) k.utezi[i] = 10 + (i * 3) % 7;  // 10 13 16 12 15 11 14
  EXPECT_EQ(Kandidati("OSB", 't', 'z', 'e', '-'),
            (std::vector<std::string>{besedila[2], besedila[4], besedila[6], besedila[1], besedila[3]}));
}

// A "-" in the request accepts any letter, and an entry without features passes the letter
// filters. Kind has two exceptions: a "p" request refuses the featureless entry, and an entry of
// kind "P" is found only when "P" is asked for, so "-" leaves it out.
TEST_F(Kontekst, KindAndLetterFilters) {
  const std::string pdo = "(-PDOa:(-PRF:[2]))";
  const std::string brez = "(-STC:[3])";                     // no features: kind "-"
  const std::string prva = "(-PFR:(-DPF:(-PRVo:[4]<3c>)))";  // first person
  for (const std::string *t : {&kMoski, &kZenska, &pdo, &brez, &prva}) k.Dodaj("OSB", t->c_str());
  k.PotrdiUtezi();
  ASSERT_EQ(k.vrste[2], 'P');
  EXPECT_EQ(k.znaki2[2], 'j');
  ASSERT_EQ(k.vrste[3], '-');
  ASSERT_EQ(k.vrste[4], 'p');
  struct Primer {
    char vrsta, z2, z1, z6;
    std::vector<std::string> kandidati;
  } primeri[] = {
      {'-', '-', '-', '-', {prva, brez, kZenska, kMoski}},
      {'t', '-', '-', '-', {brez, kZenska, kMoski}},
      {'p', '-', '-', '-', {prva}},
      {'P', '-', '-', '-', {brez, pdo}},
      {'t', 'z', '-', '-', {brez, kZenska}},
      {'t', '-', '-', 'd', {brez, kMoski}},
      {'t', 'm', 'e', 'n', {brez}},
      {'-', 'j', '-', '-', {prva, brez}},
  };
  // "PR4" is no entry's code and the weights are equal, so the expected lists run from the latest
  // entry to the earliest.
  for (const Primer &p : primeri)
    EXPECT_EQ(Kandidati("PR4", p.vrsta, p.z2, p.z1, p.z6), p.kandidati) << p.vrsta << p.z2 << p.z1 << p.z6;
}

TEST_F(Kontekst, HeadsOfKindMByTheirFurtherNoun) {
  const std::string z_imenom = "(-SFR:(-DSF:(-JED:(-SAMe:{1;1}[0]<14>),(-IMPm:(-SAMe:{5;}[7]<28>)))))";
  const std::string pdo = "(-PDOa:(-IMPm:(-SAMe:{5;}[7]<28>)))";
  k.Dodaj("OSB", z_imenom.c_str());
  k.Dodaj("OSB", pdo.c_str());
  k.Dodaj("OSB", kMoski.c_str());
  k.PotrdiUtezi();
  // The word number (3 against 7) and the text after the closing bracket do not count, while the
  // number in braces does, as the next request with 6 shows. The second entry holds the same noun
  // but is not returned.
  EXPECT_EQ(Kandidati("OSB", 'M', '-', '-', '-', "(-SAMe:{5;}[3]<28>),rest"),
            (std::vector<std::string>{z_imenom}));
  EXPECT_EQ(Kandidati("OSB", 'M', '-', '-', '-', "(-SAMe:{6;}[3])"), (std::vector<std::string>{}));
  EXPECT_EQ(Kandidati("OSB", 'M', '-', '-', '-', nullptr), (std::vector<std::string>{}));
  // At most 290 characters of it.
  const auto glava = [](size_t n) { return "(-SAMe:{5;}" + std::string(n - 15, 'x') + "[3])"; };
  const auto vnos = [](const std::string &g) { return "(-SFR:(-DSF:(-JED:(-IMPm:" + g + "))))"; };
  const std::string v290 = vnos(glava(290)), v291 = vnos(glava(291));
  // The fixed parts of glava take 11 + 4 characters, hence n - 15 for a text of exactly n. Both
  // entries are added and confirmed, so the null for 291 comes from the length of the request.
  k.Dodaj("OSB", v290.c_str());
  k.Dodaj("OSB", v291.c_str());
  k.PotrdiUtezi();
  EXPECT_STREQ(k.Poisci(0, "OSB", 'M', '-', '-', '-', glava(290).c_str()), v290.c_str());
  EXPECT_EQ(k.Poisci(0, "OSB", 'M', '-', '-', '-', glava(291).c_str()), nullptr);
}

TEST_F(Kontekst, TheSameSubtreeFromTwoClauses) {
  const std::string prvi = "(-STA:(-OSB:(1SFR:(-DSF:(-JED:(-SAMe:{1;1}[0]<14>))))),(0PVD:(-GGL:[1])))";
  const std::string drugi = "(-STC:(-PR4:(-SFR:(2DSF:(-JED:(-SAMe:{1;1}[0]<14>))))))";
  // Both texts are entered 12 characters in, past "(-STA:(-OSB:" and "(-STC:(-PR4:". The rest of
  // the clause after the subtree's closing bracket must not get into the pool.
  EXPECT_EQ(k.Dodaj("OSB", prvi.c_str() + 12), 0);
  EXPECT_EQ(k.Dodaj("PR4", drugi.c_str() + 12), KONTEKST_ZE_DODAN);
  ASSERT_EQ(k.stevilo, 1);
  // Finding the text again adds another 100 pending to the existing entry, and the entry takes
  // over the later code.
  EXPECT_EQ(k.cakajoce[0], 200);
  EXPECT_EQ(k.kode[0], Kljuc("PR4"));
  // The subtree is kept, every inner prefix "-"; "()" stays.
  EXPECT_STREQ(k.zalogaBesedil + k.odmiki[0], kMoski.c_str());
  EXPECT_EQ(k.Dodaj("OSB", "(-OSB:(-ZBR:()))"), 0);
  EXPECT_STREQ(k.zalogaBesedil + k.odmiki[1], "(-OSB:(-ZBR:()))");
  EXPECT_EQ(k.Dodaj("OSB", "(-OSB:(-ZBR:(-)))"), 0);  // another text
  // An empty text returns 0 like a successful addition but makes no entry, so the count stays at
  // three.
  EXPECT_EQ(k.Dodaj("OSB", ""), 0);
  EXPECT_EQ(k.stevilo, 3);
}

TEST_F(Kontekst, ASpentEntrysSlotIsReused) {
  k.Dodaj("OSB", kMoski.c_str());
  k.Dodaj("OSB", kZenska.c_str());
  k.PotrdiUtezi();
  // Halving rounds down: 3 becomes 1 and then 0, which frees the slot, while the other entry goes
  // from 100 to 50 to 25. The next addition takes slot 0 and the count stays at 2.
  k.utezi[0] = 3;
  k.Prepolovi();
  EXPECT_EQ(k.utezi[0], 1);
  k.Prepolovi();
  EXPECT_EQ(k.odmiki[0], 0);
  EXPECT_EQ(k.utezi[1], 25);
  EXPECT_EQ(k.Dodaj("PR4", kMoski.c_str()), 0);
  EXPECT_EQ(k.stevilo, 2);
  EXPECT_EQ(Vnos(kMoski), 0);
  EXPECT_EQ(Vnos(kZenska), 1);
  // An unconfirmed entry outlives a halving by its pending weight.
  k.Prepolovi();
  EXPECT_EQ(Vnos(kMoski), 0);
}

TEST_F(Kontekst, FullTableAndFullPool) {
  for (int i = 0; i < KONTEKST_VNOSOV; ++i)
    ASSERT_EQ(k.Dodaj("OSB", ("(-A:[" + std::to_string(i) + "])").c_str()), 0) << i;
  const int32_t dolzina = k.dolzinaBesedila;
  EXPECT_EQ(k.Dodaj("OSB", "(-A:[500])"), KONTEKST_POLN);
  // A repeated text is recognised even when the table is full, so the search for duplicates has to
  // come before the check for a free slot.
  EXPECT_EQ(k.Dodaj("OSB", "(-A:[7])"), KONTEKST_ZE_DODAN);
  EXPECT_EQ(k.stevilo, KONTEKST_VNOSOV);
  EXPECT_EQ(k.dolzinaBesedila, dolzina);

  k.Ponastavi();
  const auto besedilo = [](size_t n, char c) { return "(-A:" + std::string(n - 5, c) + ")"; };
  // Nine different letters keep the texts from being merged. Each takes 4999 characters and a NUL,
  // and together with the unused byte 0 that makes 45001.
  for (char c = 'a'; c < 'a' + 9; ++c) ASSERT_EQ(k.Dodaj("OSB", besedilo(4999, c).c_str()), 0);
  ASSERT_EQ(k.dolzinaBesedila, 1 + 9 * 5000);
  // The text and its NUL must leave a byte free.
  EXPECT_EQ(k.Dodaj("OSB", besedilo(4998, 'y').c_str()), KONTEKST_BREZ_PROSTORA);
  EXPECT_EQ(k.stevilo, 9);
  EXPECT_EQ(k.Dodaj("OSB", besedilo(4997, 'y').c_str()), 0);
  EXPECT_EQ(k.dolzinaBesedila, KONTEKST_BESEDILA - 1);
}

TEST_F(Kontekst, PronounAndEllipticHeadsAreNoReferents) {
  for (const char *glava : {"OSZnemt", "NOZnemt"}) {
    k.Ponastavi();
    const std::string zaimek = std::string("(-SFR:(-DSF:(-JED:(-") + glava + ":[0]))))";
    k.Dodaj("OSB", kMoski.c_str());
    k.Dodaj("OSB", zaimek.c_str());
    k.PotrdiUtezi();
    // The pronoun is the later entry and so holds rank 0. The lookup gives null instead of moving
    // on to the noun, yet the pronoun still receives its 50, which choosing rank 1 then takes
    // back.
    EXPECT_EQ(k.Poisci(0, "OSB", 't', '-', '-', '-', nullptr), nullptr) << glava;
    EXPECT_EQ(k.cakajoce[1], 50);
    EXPECT_STREQ(k.Poisci(1, "OSB", 't', '-', '-', '-', nullptr), kMoski.c_str());
    EXPECT_EQ(k.cakajoce[1], 0);
    EXPECT_EQ(k.cakajoce[0], 50);
  }
}

TEST_F(Kontekst, CodeTextsShorterThanTheKey) {
  const pomoc::RTocnoBesedilo koda("OS");
  k.Dodaj(koda.Niz(), kMoski.c_str());
  k.Dodaj("PR4", kZenska.c_str());
  k.PotrdiUtezi();
  EXPECT_EQ(k.kode[0], Kljuc("OS"));
  // The weights are equal and kZenska is later, so it would win a tie; kMoski comes first because
  // the two-letter code matches and earns its 100.
  EXPECT_STREQ(k.Poisci(0, koda.Niz(), '-', '-', '-', '-', nullptr), kMoski.c_str());
  k.Dodaj(nullptr, "(-A:[1])");
  EXPECT_EQ(k.kode[2], 0);
}

// Without Inicializiraj the calls return their ordinary values, 0 or null, but nothing is stored.
TEST(KontekstNeinicializiran, IsInert) {
  JzKontekst k;
  EXPECT_EQ(k.Dodaj("OSB", kMoski.c_str()), 0);
  EXPECT_EQ(k.Poisci(0, "OSB", '-', '-', '-', '-', nullptr), nullptr);
  EXPECT_EQ(k.PotrdiUtezi(), 0);
  EXPECT_EQ(k.stevilo, 0);
}

}  // namespace
