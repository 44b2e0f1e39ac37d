/*
 * Checks a stream splitter and two streams backed by a thread, one reading ahead and one writing
 * behind, against inner streams whose pace and failures the test controls. Data goes from the test
 * through the object under test to the inner stream, or the other way, and counters and buffers on
 * the inner side show what the thread did. What the thread produces in plain fields is looked at
 * only after it has ended or its queue has been drained; values polled while it runs are atomic.
 */
#include "base/tokovi/asinhtok.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "base/tests/testni_tok.h"
#include "base/tokovi/fizdatoteka.h"
#include "testsupport/temp_folder.h"

namespace {

// The factor 31 is odd, so the bytes run through all 256 values, and i >> 9 shifts the run by one
// every 512 bytes. Byte 0 is 0, byte 512 is 1 and byte 65536 is 128, so neighbouring 64 KiB blocks
// that were swapped or repeated would show.
std::string Vzorec(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 31 + (i >> 9));
  return s;
}

// A stream whose writes wait until the test opens the gate; it counts what
// has arrived.
class ZaprtTok : public RTokPodatkov {
 public:
  size_t Beri(void *, size_t) override { return 0; }
  size_t Pisi(const void *p, size_t n) override {
    std::unique_lock<std::mutex> z(m_);
    // The wait releases the mutex while it sleeps, so Odpri can take it; once the gate is open,
    // later writes pass straight through.
    cv_.wait(z, [&] { return odprto_; });
    izhod.append(static_cast<const char *>(p), n);
    prispelo += n;
    // With an error set, the bytes are still recorded as arrived but the call returns 0.
    NastaviStanje(napaka);
    return napaka < 0 ? 0 : n;
  }
  int32_t Zapri() override { return 0; }
  int32_t Izprazni() override {
    ++praznjenj;
    return 0;
  }
  void Odpri() {
    std::lock_guard<std::mutex> z(m_);
    odprto_ = true;
    cv_.notify_all();
  }

  std::string izhod;
  std::atomic<size_t> prispelo{0};
  std::atomic<int> praznjenj{0};
  int32_t napaka = 0;

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool odprto_ = false;
};

// Counts the reads that pass through it to the inner stream.
class StevniPretvornik : public RPretvornikToka {
 public:
  explicit StevniPretvornik(RTokPodatkov *notranji) : RPretvornikToka(notranji) {}
  size_t Beri(void *b, size_t n) override {
    size_t r = RPretvornikToka::Beri(b, n);
    // The size is stored before the count goes up, so whoever sees n reads also finds their sizes.
    // From the eighth read on, the last slot is overwritten.
    velikosti[std::min<int>(branja, 7)] = n;
    ++branja;
    return r;
  }
  std::atomic<int> branja{0};
  size_t velikosti[8] = {};
};

TEST(PodvojevalnikNiti, BrezCiljevInKratkoPisanje) {
  RPodvojevalnikToka tee;
  EXPECT_EQ(tee.Pisi("0123456789", 10), 10u);
  EXPECT_EQ(tee.VrniStanje(), 0);
  EXPECT_STATUS(tee.OdstraniCilj(nullptr), NAPAKA_NIZADETKA);

  testni::Tok a, b;
  b.najvecNaPis = 5;
  ASSERT_EQ(tee.DodajCilj(&a), 0);
  ASSERT_EQ(tee.DodajCilj(&b), 0);
  // The result is the smallest count taken by a target: a takes 10 and b only 5, so 5 comes back
  // with a write error, although a has kept all ten bytes.
  EXPECT_EQ(tee.Pisi("0123456789", 10), 5u);
  EXPECT_STATUS(tee.VrniStanje(), NAPAKA_PISANJE);
  EXPECT_EQ(a.izhod, "0123456789");
  EXPECT_EQ(b.izhod, "01234");

  // A failing target gives 0 and its status; the others have written.
  b.najvecNaPis = SIZE_MAX;
  b.napakaPo = 0;
  EXPECT_EQ(tee.Pisi("ab", 2), 0u);
  EXPECT_STATUS(tee.VrniStanje(), NAPAKA_PISANJE);
  EXPECT_EQ(a.izhod, "0123456789ab");

  testni::Tok tuj;
  EXPECT_STATUS(tee.OdstraniCilj(&tuj), NAPAKA_NIZADETKA);
  EXPECT_EQ(tee.OdstraniCilj(&b), 0);
  // With the failing target gone, the next write succeeds and clears the old error from the
  // status.
  EXPECT_EQ(tee.Pisi("cd", 2), 2u);
  EXPECT_EQ(tee.VrniStanje(), 0);
  EXPECT_EQ(a.izhod, "0123456789abcd");
  EXPECT_EQ(b.izhod, "01234");

  char c;
  EXPECT_EQ(tee.Beri(&c, 1), 0u);
  EXPECT_STATUS(tee.VrniStanje(), NAPAKA_NEPODPRTO);
}

TEST(PodvojevalnikNiti, ZapiranjeInMejaCiljev) {
  RPodvojevalnikToka tee;
  std::vector<testni::Tok> cilji(65);
  for (size_t i = 0; i < 64; ++i) ASSERT_EQ(tee.DodajCilj(&cilji[i]), 0);
  // Waiting for all targets covers 64; a 65th would leave a block in use.
  EXPECT_STATUS(tee.DodajCilj(&cilji[64]), NAPAKA_NEPODPRTO);
  EXPECT_EQ(tee.Pisi("xyz", 3), 3u);
  for (size_t i = 0; i < 64; ++i) EXPECT_EQ(cilji[i].izhod, "xyz");
  EXPECT_EQ(cilji[64].izhod, "");
  EXPECT_EQ(tee.Izprazni(), 0);
  cilji[7].Stanje(NAPAKA_ZAPIRANJE);  // kept by Zapri of the test stream
  EXPECT_STATUS(tee.Zapri(), NAPAKA_ZAPIRANJE);
  EXPECT_STATUS(tee.VrniStanje(), NAPAKA_ZAPIRANJE);
}

TEST(AsinhBralnikNiti, BranjeVnaprejDoKonca) {
  oratel_test::TempFolder mapa("asinhtok");
  ASSERT_TRUE(mapa.Ok());
  std::string pot = mapa / "podatki";
  std::string vsebina = Vzorec(200000);
  {
    FILE *f = std::fopen(pot.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(vsebina.data(), 1, vsebina.size(), f);
    std::fclose(f);
  }
  RFizDatoteka datoteka(RNizU(pot.c_str(), SIZE_MAX, 65001).VrniNiz(), 0x2205);
  ASSERT_EQ(datoteka.VrniStanje(), 0);
  StevniPretvornik stevec(&datoteka);
  {
    RAsinhBralnik bralnik(&stevec, 65536);
    ASSERT_EQ(bralnik.VrniStanje(), 0);
    // One block fills the queue to its limit: the reader waits there.
    while (stevec.branja.load() == 0) std::this_thread::yield();
    // The pause gives the reader time for a second read it must not make. A slow machine can hide
    // such a read but cannot make the check fail wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(stevec.branja.load(), 1);

    std::string prebrano;
    std::vector<size_t> stevila;
    std::vector<char> b(65536);
    for (;;) {
      size_t r = bralnik.Beri(b.data(), b.size());
      if (r == 0) break;
      stevila.push_back(r);
      EXPECT_EQ(bralnik.VrniStanje(), 0);
      prebrano.append(b.data(), r);
    }
    EXPECT_STATUS(bralnik.VrniStanje(), NAPAKA_KONECPODATKOV);
    // 200000 is 3 * 65536 + 3392, so the fourth read is short and the fifth call returns 0 with
    // the end-of-data status.
    EXPECT_EQ(stevila, (std::vector<size_t>{65536, 65536, 65536, 3392}));
    EXPECT_TRUE(prebrano == vsebina);
  }
  // Leaving the scope above has ended the reader's thread, so the sizes can be read here. Four
  // reads mean that nothing was asked of the file after the short one, which still requested a
  // full block.
  EXPECT_EQ(stevec.branja.load(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(stevec.velikosti[i], 65536u);
  datoteka.Zapri();
}

TEST(AsinhBralnikNiti, DrobnaBranjaInOdpenjanje) {
  // Reads that cross block borders; then a detach while the reader waits at
  // its limit returns (the queued bytes are dropped).
  testni::Tok notranji(Vzorec(300000));
  RAsinhBralnik bralnik(&notranji, 65536);
  std::string prebrano;
  char b[7001];
  // 20 reads of 7001 bytes make 140020, crossing the borders at 65536 (tenth read) and 131072
  // (nineteenth). Each must come back full, joined from two blocks where needed.
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(bralnik.Beri(b, sizeof b), sizeof b);
    prebrano.append(b, sizeof b);
  }
  EXPECT_EQ(prebrano, notranji.vhod.substr(0, prebrano.size()));
  // A read of nothing returns 0 as well, so the status has to tell it apart from the end of the
  // data.
  EXPECT_EQ(bralnik.Beri(b, 0), 0u);
  EXPECT_EQ(bralnik.VrniStanje(), 0);
  EXPECT_EQ(bralnik.Pisi("x", 1), 0u);
  EXPECT_STATUS(bralnik.VrniStanje(), NAPAKA_NEPODPRTO);
  EXPECT_EQ(bralnik.Odpni(), &notranji);
  EXPECT_EQ(bralnik.Beri(b, 1), 0u);
  EXPECT_STATUS(bralnik.VrniStanje(), NAPAKA_NIPOVEZANO);

  // Attached again, twice: the second attachment ends the first's thread.
  testni::Tok drugi("drugi tok");
  ASSERT_EQ(bralnik.Pripni(&drugi), 0);
  // Taken after the detach, when no thread moves the position any more. Reading resumes where the
  // inner stream stands, not where the caller stopped, because the bytes read ahead were dropped.
  size_t pol = notranji.pol;
  ASSERT_EQ(bralnik.Pripni(&notranji), 0);
  ASSERT_EQ(bralnik.Beri(b, 10), 10u);
  EXPECT_EQ(std::string(b, 10), notranji.vhod.substr(pol, 10));
}

TEST(AsinhBralnikNiti, NapakaNotranjega) {
  // Bytes that came before the failure are delivered, then the failure.
  struct Napacen : testni::Tok {
    using testni::Tok::Tok;
    size_t Beri(void *b, size_t n) override {
      size_t r = testni::Tok::Beri(b, std::min<size_t>(n, 100));
      // The third read returns its 100 bytes together with the error, so bytes and failure arrive
      // in the same call.
      NastaviStanje(pol >= 300 ? NAPAKA_BRANJE : 0);
      return r;
    }
  } napacen(Vzorec(1000));
  RAsinhBralnik bralnik(&napacen, 1 << 20);
  char b[1000];
  EXPECT_EQ(bralnik.Beri(b, 1000), 300u);
  EXPECT_EQ(bralnik.VrniStanje(), 0);
  EXPECT_EQ(std::string(b, 300), napacen.vhod.substr(0, 300));
  EXPECT_EQ(bralnik.Beri(b, 1000), 0u);
  EXPECT_STATUS(bralnik.VrniStanje(), NAPAKA_BRANJE);
}

TEST(AsinhZapisovalnikNiti, StoTisocBlokovPoVrsti) {
  testni::Tok notranji;
  {
    RAsinhZapisovalnik pisec(&notranji, 100000);
    std::string pricakovano;
    for (uint32_t i = 0; i < 100000; ++i) {
      char blok[8];
      // Lengths run from 1 to 8, and the bytes come from i, lowest first: i = 258 gives the three
      // bytes 2, 1, 0. A lost or swapped block therefore changes the output.
      size_t n = 1 + i % 8;
      for (size_t k = 0; k < n; ++k) blok[k] = static_cast<char>(i >> (k % 4 * 8));
      ASSERT_EQ(pisec.Pisi(blok, n), n);
      pricakovano.append(blok, n);
    }
    EXPECT_EQ(pisec.Izprazni(), 0);
    EXPECT_EQ(notranji.izhod.size(), pricakovano.size());
    EXPECT_TRUE(notranji.izhod == pricakovano);
    // Each queued block reaches the inner stream as one write of its own; blocks are not merged.
    EXPECT_EQ(notranji.pisanj, 100000u);
    ASSERT_EQ(pisec.Pisi("konec", 5), 5u);
  }
  // Destroying the writer writes out its queue first.
  EXPECT_EQ(notranji.izhod.substr(notranji.izhod.size() - 5), "konec");
}

TEST(AsinhZapisovalnikNiti, PolnaVrstaCaka) {
  ZaprtTok notranji;
  RAsinhZapisovalnik pisec(&notranji, 100000);
  std::string a = Vzorec(60000), b(60000, 'b'), c(60000, 'c');
  ASSERT_EQ(pisec.Pisi(a.data(), a.size()), a.size());
  // The limit is tested before a block is added: 60000 is below 100000, so this write is accepted
  // whole and takes the queue past the limit.
  ASSERT_EQ(pisec.Pisi(b.data(), b.size()), b.size());
  // 120000 bytes are queued: the third write waits for room.
  std::atomic<bool> tretji{false};
  std::thread nit([&] {
    EXPECT_EQ(pisec.Pisi(c.data(), c.size()), c.size());
    tretji = true;
    EXPECT_EQ(pisec.Izprazni(), 0);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(tretji.load());
  EXPECT_EQ(notranji.prispelo.load(), 0u);
  // The gate has to open before the join, since the third write waits for room that only the inner
  // stream can make.
  notranji.Odpri();
  nit.join();
  EXPECT_EQ(notranji.prispelo.load(), 180000u);
  EXPECT_EQ(notranji.izhod, a + b + c);
  EXPECT_EQ(notranji.praznjenj.load(), 1);
}

TEST(AsinhZapisovalnikNiti, NapakaNotranjega) {
  ZaprtTok notranji;
  notranji.napaka = NAPAKA_DISKPOLN;
  notranji.Odpri();
  RAsinhZapisovalnik pisec(&notranji, 100000);
  EXPECT_EQ(pisec.Pisi("abc", 3), 3u);  // queued; the write fails behind
  // Flushing waits until the failed write has happened; without it, the next Pisi could still be
  // queued before the error is known.
  EXPECT_STATUS(pisec.Izprazni(), NAPAKA_DISKPOLN);
  EXPECT_EQ(pisec.Pisi("def", 3), 0u);
  EXPECT_STATUS(pisec.VrniStanje(), NAPAKA_DISKPOLN);
  // After a failed write the flush is not passed on to the inner stream.
  EXPECT_EQ(notranji.praznjenj.load(), 0);
  char x;
  EXPECT_EQ(pisec.Beri(&x, 1), 0u);
  EXPECT_STATUS(pisec.VrniStanje(), NAPAKA_NEPODPRTO);
}

}  // namespace
