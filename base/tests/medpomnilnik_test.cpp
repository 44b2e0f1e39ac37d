/*
 * Tests the block buffer that sits between a caller and another file. Small reads and writes are
 * served from one block, while the long middle part of a large transfer goes directly to the file.
 * Zapisnik stands in for the file and records each transfer that reaches it, so the tests can
 * check offsets and sizes as well as the bytes. Changed data reaches the file when the buffer is
 * flushed, detached, closed or destroyed, so the file's contents are compared only after one of
 * these.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/jedro/nakljucno.h"
#include "base/tests/support/preveri_status.h"
#include "base/tokovi/medpomnilnik.h"
#include "base/tokovi/pomdatoteka.h"

namespace {
// A memory file that records the reads and writes that reach it.
class Zapisnik : public RPomDatoteka {
 public:
  size_t Beri(void *b, size_t n) override {
    // Noted before the call is passed on, because the base class moves the position. Each pair is
    // the offset where the transfer starts and the size asked for.
    branja.emplace_back(VrniPolozaj(), n);
    return RPomDatoteka::Beri(b, n);
  }
  size_t Pisi(const void *p, size_t n) override {
    pisanja.emplace_back(VrniPolozaj(), n);
    return RPomDatoteka::Pisi(p, n);
  }
  std::vector<std::pair<int64_t, size_t>> branja, pisanja;
};

std::string Vzorec(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 13) % 256);
  return s;
}
}  // namespace

TEST(Medpomnilnik, RecordByRecordLoadsWholeBlocks) {
  Zapisnik d;
  std::string vsebina = Vzorec(10000);
  d.Pisi(vsebina.data(), vsebina.size());
  d.Premakni(0, 0);
  // The file is declared before the buffer, so it is destroyed after it; the buffer's destructor
  // may still write to it.
  RMedpomnilnik m(&d, 4096);
  std::string prebrano;
  char b[4];
  while (m.Beri(b, 4) == 4) prebrano.append(b, 4);
  EXPECT_STATUS(m.VrniStanje(), NAPAKA_KONECPODATKOV);
  EXPECT_EQ(prebrano, vsebina);
  std::vector<std::pair<int64_t, size_t>> pricakovano = {{0, 4096}, {4096, 4096}, {8192, 4096}};
  // Only the first three reads are compared, since reaching the end may cause more. The third asks
  // for a whole block although only 10000 - 8192 = 1808 bytes are left.
  EXPECT_EQ(std::vector(d.branja.begin(), d.branja.begin() + 3), pricakovano);
}

TEST(Medpomnilnik, MiddleOfALongReadGoesStraightToTheFile) {
  Zapisnik d;
  std::string vsebina = Vzorec(20000);
  d.Pisi(vsebina.data(), vsebina.size());
  RMedpomnilnik m(&d, 4096);
  m.Premakni(100, 0);
  std::string b(10000, '\0');
  EXPECT_EQ(m.Beri(b.data(), 10000), 10000u);
  EXPECT_EQ(b, vsebina.substr(100, 10000));
  // The read covers 100 to 10100. The 8092 bytes up to the block edge at 8192 go directly to the
  // caller; the last 1908 come from a whole block that is then kept.
  std::vector<std::pair<int64_t, size_t>> pricakovano = {{100, 8092}, {8192, 4096}};
  EXPECT_EQ(d.branja, pricakovano);
  EXPECT_EQ(m.VrniPolozaj(), 10100);
}

TEST(Medpomnilnik, WritesStayInTheBlockUntilDetached) {
  Zapisnik d;
  {
    RMedpomnilnik m(&d, 4096);
    std::string sto = Vzorec(100);
    EXPECT_EQ(m.Pisi(sto.data(), 100), 100u);
    EXPECT_TRUE(d.pisanja.empty());
    EXPECT_EQ(d.VrniVelikost(), 0);
    EXPECT_EQ(m.VrniVelikost(), 100);
    // The end is counted with the 100 bytes that are still only in the block. An unknown origin
    // gives -1 and leaves the status at 0.
    EXPECT_EQ(m.Premakni(0, 2), 100);
    EXPECT_EQ(m.Premakni(0, 7), -1);
    EXPECT_EQ(m.VrniStanje(), 0);
    EXPECT_EQ(m.Odpni(), &d);
  }
  EXPECT_EQ(d.VrniVelikost(), 100);
  EXPECT_EQ(d.VrniPolozaj(), 100);

  Zapisnik e;
  RMedpomnilnik m(&e, 4096);
  std::string sto = Vzorec(100);
  m.Pisi(sto.data(), 100);
  m.Premakni(50, 0);
  // Cuts the held block at 50 before anything was written, so the file sees a single write of 50
  // bytes and not 100.
  EXPECT_EQ(m.Skrajsaj(), 0);
  EXPECT_EQ(m.Zapri(), 0);
  ASSERT_EQ(e.pisanja.size(), 1u);
  EXPECT_EQ(e.pisanja[0].second, 50u);
}

TEST(Medpomnilnik, WritesAcrossBlocksKeepEveryByte) {
  Zapisnik d;
  std::string star = std::string(12000, 'o');
  d.Pisi(star.data(), star.size());
  {
    RMedpomnilnik m(&d, 4096);
    m.Premakni(1000, 0);
    std::string nov = Vzorec(9000);
    EXPECT_EQ(m.Pisi(nov.data(), nov.size()), 9000u);
    // Crosses the old end at 12000: ten bytes replace old ones and six extend the file to 12006.
    m.Premakni(11990, 0);
    EXPECT_EQ(m.Pisi("0123456789ABCDEF", 16), 16u);
  }
  std::string pricakovano = star;
  pricakovano.replace(1000, 9000, Vzorec(9000));
  pricakovano.replace(11990, 10, "0123456789");
  pricakovano += "ABCDEF";
  EXPECT_EQ(std::string(static_cast<const char *>(d.VrniPodatke()), d.VrniVelikost()), pricakovano);
}

TEST(Medpomnilnik, FailedWriteBackKeepsTheBlockDirty) {
  char tuj[8];
  RPomDatoteka majhna(tuj, 0, 8, false);
  RMedpomnilnik m(&majhna, 64);
  std::string dvajset = Vzorec(20);
  // Succeeds because 20 bytes fit in the 64-byte block; that the file underneath cannot take them
  // shows only at the flush.
  EXPECT_EQ(m.Pisi(dvajset.data(), 20), 20u);
  EXPECT_STATUS(m.Izprazni(), NAPAKA_NESPREMENLJIVO);
  // Must keep the block when the write fails, or the 20 bytes would be lost; the size checked next
  // still counts them.
  EXPECT_STATUS(m.IzprazniInOpusti(), NAPAKA_NESPREMENLJIVO);
  EXPECT_EQ(m.VrniVelikost(), 20);  // still held
  RMedpomnilnik prazen;
  char b;
  EXPECT_EQ(prazen.Beri(&b, 1), 0u);
  EXPECT_STATUS(prazen.VrniStanje(), NAPAKA_NIPOVEZANO);
  EXPECT_STATUS(prazen.Zapri(), OPOMBA_NIROCAJA);
  EXPECT_STATUS(prazen.NastaviCasSpremembe(0), NAPAKA_NIPOVEZANO);
  EXPECT_EQ(prazen.VrniCasSpremembe(), BREZ_CASA);
}

// A write whose middle goes straight to the file past a cached block must
// not leave that block to answer later reads with the old bytes.
TEST(Medpomnilnik, DirectWriteOverACachedBlockIsNotReadStale) {
  RPomDatoteka d;
  std::string staro(256, 'o');
  d.Pisi(staro.data(), staro.size());
  RMedpomnilnik m(&d, 64);
  char b[64];
  m.Premakni(64, 0);
  ASSERT_EQ(m.Beri(b, 8), 8u);  // caches [64, 128)
  std::string novo(118, 'n');
  m.Premakni(10, 0);
  ASSERT_EQ(m.Pisi(novo.data(), novo.size()), novo.size());  // [10, 128), all direct
  m.Premakni(64, 0);
  ASSERT_EQ(m.Beri(b, 64), 64u);
  EXPECT_EQ(std::string(b, 64), std::string(64, 'n'));
  m.Odpni();
  // The write covered 10 to 127, so the ten bytes before it and the 128 after it must still be the
  // old ones.
  EXPECT_EQ(std::string(static_cast<const char *>(d.VrniPodatke()), 256),
            std::string(10, 'o') + novo + std::string(128, 'o'));
}

TEST(Medpomnilnik, RandomUnalignedWritesAndSeeksRoundTrip) {
  // A fixed seed makes a failure repeatable.
  RNakljucno g(11u);
  for (size_t blok : {size_t(64), size_t(4096)}) {
    RPomDatoteka d;
    std::string ref;
    {
      RMedpomnilnik m(&d, blok);
      for (int i = 0; i < 400; ++i) {
        // The position is at most the current size, so a write can append but leaves no gap.
        size_t pol = g.VrniStevilo() % (ref.size() + 1);
        size_t n = 1 + g.VrniStevilo() % (g.VrniStevilo() % 4 == 0 ? 9000 : 100);
        std::string kos(n, '\0');
        g.Napolni(kos.data(), n);
        m.Premakni(static_cast<int64_t>(pol), 0);
        ASSERT_EQ(m.Pisi(kos.data(), n), n);
        if (ref.size() < pol + n) ref.resize(pol + n);
        ref.replace(pol, n, kos);
        if (i % 50 == 0) {  // read some back through the cache too
          // The size is not 0 even on the first turn, because at least one byte has just been
          // written.
          size_t od = g.VrniStevilo() % ref.size();
          std::string b(std::min<size_t>(ref.size() - od, 5000), '\0');
          m.Premakni(static_cast<int64_t>(od), 0);
          ASSERT_EQ(m.Beri(b.data(), b.size()), b.size());
          ASSERT_EQ(b, ref.substr(od, b.size()));
        }
      }
    }
    ASSERT_EQ(d.VrniVelikost(), static_cast<int64_t>(ref.size()));
    // Compared inside EXPECT_TRUE, so a failure prints the block size and not two long binary
    // strings.
    EXPECT_TRUE(std::string(static_cast<const char *>(d.VrniPodatke()), ref.size()) == ref) << blok;
  }
}
