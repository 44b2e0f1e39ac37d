/*
 * Tests of the zlib compressing stream converter against in-memory streams, with its output
 * inflated again by Razsiri and compared with the input. A test writes through the converter, or
 * reads through it, then ends the stream with Odpni or flushes it with Izprazni before looking at
 * the bytes. Between them they cover reuse, tiny buffers, refusing inner streams and large uneven
 * input.
 */
#include <gtest/gtest.h>

#include "base/tests/testni_zlib.h"

#include "base/tests/support/preveri_status.h"
#include "base/tests/testni_tok.h"
#include "base/tokovi/zlibtok.h"

using testni::Tok;

using testni::Razsiri;

TEST(ZLib, EmptyStreamAndRoundTrip) {
  Tok t;
  RZLibKodirnikTokaPodatkov z(9, 4096, &t);
  z.Odpni();
  // Even with no input, Odpni writes a whole stream: two header bytes, an empty final block and
  // the checksum, which is 1 for no data. The length 8 is given because the literal contains zero
  // bytes.
  EXPECT_EQ(t.izhod, std::string("\x78\xDA\x03\x00\x00\x00\x00\x01", 8));

  Tok t2;
  z.Pripni(&t2);
  std::string data(10000, 'w');
  EXPECT_EQ(z.Pisi(data.data(), data.size()), 10000u);
  z.Odpni();
  std::string nazaj;
  ASSERT_TRUE(Razsiri(t2.izhod, nazaj));
  EXPECT_EQ(nazaj, data);

  // The converter is reused: a second cycle is an independent stream.
  Tok t3;
  z.Pripni(&t3);
  z.Pisi("druga", 5);
  z.Odpni();
  ASSERT_TRUE(Razsiri(t3.izhod, nazaj));
  EXPECT_EQ(nazaj, "druga");
}

TEST(ZLib, SyncFlushMakesWhatWasWrittenInflatable) {
  Tok t;
  RZLibKodirnikTokaPodatkov z(9, 64, &t);
  std::string data;
  // Since 31 % 26 is 5, the letters step by five: a, f, k, p, u, z, e and so on, repeating every
  // 26.
  for (int i = 0; i < 5000; ++i) data += static_cast<char>('a' + (i * 31) % 26);
  z.Pisi(data.data(), data.size());
  EXPECT_EQ(z.Izprazni(), 0);
  // A sync flush ends in an empty stored block, whose length fields are these four bytes.
  EXPECT_EQ(t.izhod.substr(t.izhod.size() - 4), std::string("\x00\x00\xFF\xFF", 4));
  std::string nazaj;
  // The stream has no end yet, as Odpni comes later, hence the false.
  ASSERT_TRUE(Razsiri(t.izhod, nazaj, false));
  EXPECT_EQ(nazaj, data);
  z.Odpni();
}

TEST(ZLib, InnerFailureStopsWriting) {
  Tok t;
  t.napakaPo = 10;
  RZLibKodirnikTokaPodatkov z(9, 16, &t);
  std::string data(200000, '\0');
  // The fixed seed makes each run write the same noise.
  RNakljucno g(1u);
  g.Napolni(data.data(), data.size());  // incompressible, so output comes at once
  EXPECT_LT(z.Pisi(data.data(), data.size()), data.size());
  EXPECT_STATUS(z.VrniStanje(), NAPAKA_PISANJE);
  // With no inner stream, nothing is accepted and the status says so.
  RZLibKodirnikTokaPodatkov prost(9, 16, nullptr);
  EXPECT_EQ(prost.Pisi("x", 1), 0u);
  EXPECT_STATUS(prost.VrniStanje(), NAPAKA_NIPOVEZANO);
}

// zlib needs more than 6 bytes of room to end a sync flush: smaller
// buffers must not make the flush repeat its marker for ever.
TEST(ZLib, SyncFlushEndsWithTheSmallestBuffers) {
  for (uint32_t velikost : {0u, 1u, 6u, 7u}) {
    Tok t;
    t.napakaPo = 1 << 20;  // a runaway flush ends here instead of never
    RZLibKodirnikTokaPodatkov z(9, velikost, &t);
    EXPECT_EQ(z.Pisi("abcabcabcabc", 12), 12u) << velikost;
    EXPECT_EQ(z.Izprazni(), 0) << velikost;
    EXPECT_LT(t.izhod.size(), 64u) << velikost;
    std::string nazaj;
    ASSERT_TRUE(Razsiri(t.izhod, nazaj, false)) << velikost;
    EXPECT_EQ(nazaj, "abcabcabcabc");
    z.Odpni();
    ASSERT_TRUE(Razsiri(t.izhod, nazaj)) << velikost;
    EXPECT_EQ(nazaj, "abcabcabcabc");
  }
}

// A flush whose output the inner stream refuses fails, and says why.
TEST(ZLib, RefusedFlushIsAFailure) {
  Tok t;
  RZLibKodirnikTokaPodatkov z(9, 4096, &t);
  EXPECT_EQ(z.Pisi("abc", 3), 3u);
  // The limit is set to what has already come out, so the next output, forced by the flush, is the
  // first to be refused.
  t.napakaPo = t.izhod.size();
  EXPECT_STATUS(z.Izprazni(), NAPAKA_PISANJE);
  EXPECT_STATUS(z.VrniStanje(), NAPAKA_PISANJE);
}

TEST(ZLib, ReadingCompressesTheInnerStream) {
  std::string data(3000, 'r');
  Tok vir(data);
  RZLibKodirnikTokaPodatkov z(9, 512, &vir);
  std::string stisnjeno;
  char buf[100];
  for (;;) {
    size_t r = z.Beri(buf, sizeof buf);
    stisnjeno.append(buf, r);
    // A short read is taken as the end.
    if (r < sizeof buf) break;
  }
  EXPECT_FALSE(stisnjeno.empty());
  std::string nazaj;
  EXPECT_TRUE(Razsiri(stisnjeno, nazaj, false));
  EXPECT_LE(nazaj.size(), data.size());
  z.Odpni();
}

TEST(ZLib, TenMegabytesInUnevenPieces) {
  // 10485760 bytes, that is 2560 blocks of 4096; the odd-numbered blocks get the noise.
  std::string data(10u << 20, '\0');
  RNakljucno g(7u);
  for (size_t i = 0; i < data.size(); i += 4096) {
    // Half compressible runs, half noise.
    if ((i / 4096) % 2)
      g.Napolni(data.data() + i, std::min<size_t>(4096, data.size() - i));
    else
      std::fill(data.begin() + i, data.begin() + std::min(data.size(), i + 4096), static_cast<char>(i >> 12));
  }
  Tok t;
  RZLibKodirnikTokaPodatkov z(9, 4096, &t);
  // Piece sizes run 1, 8, 57, 400, 2801, 19608, 6215 and on. The + 1 keeps them between 1 and
  // 65521, so the loop always advances.
  size_t kos = 1, skupaj = 0;
  for (size_t i = 0; i < data.size(); i += kos, kos = kos * 7 % 65521 + 1)
    skupaj += z.Pisi(data.data() + i, std::min(kos, data.size() - i));
  z.Odpni();
  EXPECT_EQ(skupaj, data.size());
  std::string nazaj;
  ASSERT_TRUE(Razsiri(t.izhod, nazaj));
  // Compared as a bool so that a failure does not print megabytes of data.
  EXPECT_TRUE(nazaj == data);
}
