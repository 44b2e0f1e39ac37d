/*
 * Checks how the library heap is created once under a race, how strings are duplicated on it, and
 * the rules by which strings and arrays grow. Failures that raise out of memory end the process,
 * so they run as death tests in a child.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/jedro/kopica.h"
#include "platform/heap.h"

TEST(KopicaNiti, FirstCallersRaceToOneHeap) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<HANDLE> mesto{nullptr};
    int pred = LiveHeapCount();
    std::vector<HANDLE> dobljeni(8);
    std::vector<std::thread> niti;
    std::atomic<bool> start{false};
    for (int i = 0; i < 8; ++i)
      niti.emplace_back([&, i] {
        // Holds the threads back until all are created, so that they reach ObjaviKopico close
        // together.
        while (!start) {
        }
        dobljeni[i] = podrobno::ObjaviKopico(mesto);
      });
    start = true;
    for (auto &t : niti) t.join();
    for (HANDLE h : dobljeni) EXPECT_EQ(h, dobljeni[0]);
    // Losers of the race must destroy the heap they made; otherwise the count would rise by more
    // than one.
    EXPECT_EQ(LiveHeapCount(), pred + 1);
    HeapDestroy(mesto.load());
  }
}

TEST(KopicaDeathTest, FailedCreationRaisesOutOfMemory) {
  EXPECT_EXIT(
      {
        std::atomic<HANDLE> mesto{nullptr};
        FailNextHeapCreations(1);
        podrobno::ObjaviKopico(mesto);
      },
      testing::ExitedWithCode(255), "0xC0000017");
}

TEST(KopicaNiti, LibraryHeapIsCreatedOnce) {
  HANDLE h = VrniKopico();
  EXPECT_NE(h, nullptr);
  EXPECT_EQ(VrniKopico(), h);
  SprostiBlok(nullptr);
}

TEST(KopicaNiti, PodvojiNiz) {
  char16_t *prazen = PodvojiNiz(u"", 0);
  ASSERT_NE(prazen, nullptr);
  SprostiBlok(prazen);
  char16_t *b = PodvojiNiz(u"abc", 2);
  // Two units of two bytes each: the copy gets no ending 0.
  EXPECT_EQ(HeapSize(VrniKopico(), 0, b), 4u);
  EXPECT_EQ(b[0], u'a');
  EXPECT_EQ(b[1], u'b');
  SprostiBlok(b);
}

TEST(KopicaNiti, StringGrowthRule) {
  struct {
    // The length n excludes the ending 0: 7 fits in 8, but 8 needs 9 places and grows to 128. With
    // exact, 100 gives 101, and 3 falls back to the inline 8.
    size_t n, c;
    bool exact;
    size_t want;
  } cases[] = {
      {8, 8, false, 128},        {7, 8, false, 8},       {200, 128, false, 256},    {2000, 1024, false, 2048},
      {1024, 1024, false, 1152}, {3, 8, true, 8},        {3, 128, true, 8},         {100, 8, true, 101},
      {127, 128, false, 128},    {128, 128, false, 256}, {5000, 4096, false, 5504},
  };
  for (auto c : cases) EXPECT_EQ(RastNiza(c.n, c.c, 8, c.exact), c.want) << c.n << " from " << c.c;
  // Phoneme strings keep 16 inline.
  EXPECT_EQ(RastNiza(15, 16, 16, false), 16u);
  EXPECT_EQ(RastNiza(16, 16, 16, false), 128u);
}

TEST(KopicaDeathTest, StringGrowthOverflowRaises) {
  EXPECT_EXIT(RastNiza(SIZE_MAX - 10, 2048, 8, false), testing::ExitedWithCode(255), "0xC0000017");
}

TEST(KopicaNiti, ArrayGrowthRule) {
  // From empty, one element gets about 128 bytes of spare room: 1 + 128 / 8 = 17. Elements of 200
  // bytes still get one spare place, so 2.
  struct {
    size_t n, c, s;
    bool exact;
    size_t want;
  } cases[] = {
      {1, 0, 8, false, 17}, {100, 100, 8, false, 125}, {5, 0, 8, true, 5},    {1, 0, 2, false, 65},
      {1, 0, 4, false, 33}, {1, 0, 16, false, 9},      {1, 0, 24, false, 6},  {1, 0, 28, false, 5},
      {1, 0, 56, false, 3}, {1, 0, 80, false, 2},      {1, 0, 200, false, 2}, {3, 10, 8, false, 10},
      {0, 50, 8, true, 0},
  };
  for (auto c : cases)
    EXPECT_EQ(RastTabele(c.n, c.c, c.s, c.exact), c.want) << c.n << " from " << c.c << " size " << c.s;
}
