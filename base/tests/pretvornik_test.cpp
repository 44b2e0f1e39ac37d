/*
 * Runs the stream wrappers over an in-memory Tok that records what reaches it: a pass-through, a
 * buffer, a limiter, a slice and an XOR encoder. Data goes from the caller through the wrapper to
 * the Tok or back, and the checks compare the returned counts and the wrapper's status with what
 * the Tok saw. Status checks come right after the call they concern, since a later call can change
 * it.
 */
#include <gtest/gtest.h>

#include "base/tests/support/preveri_status.h"
#include "base/tests/testni_tok.h"
#include "base/tokovi/pretvornik.h"

using testni::Tok;

TEST(Pretvornik, AttachDetachAndClose) {
  Tok t;
  t.Stanje(NAPAKA_BRANJE);
  RPretvornikToka p;
  char c;
  EXPECT_EQ(p.Beri(&c, 1), 0u);
  EXPECT_STATUS(p.VrniStanje(), NAPAKA_NIPOVEZANO);
  EXPECT_STATUS(p.Zapri(), OPOMBA_NIROCAJA);
  // Attaching returns the state of the new stream, so the error set on t above comes back at once;
  // after the detach the status reads 0.
  EXPECT_STATUS(p.Pripni(&t), NAPAKA_BRANJE);
  EXPECT_EQ(p.Odpni(), &t);
  EXPECT_EQ(p.VrniStanje(), 0);
}

TEST(Izravnalnik, ReadsThroughTheBuffer) {
  Tok t(std::string(100, 'r'));
  RIzravnalnik b(&t, 4096, 0);
  char buf[5000];
  EXPECT_EQ(b.Beri(buf, 10), 10u);
  EXPECT_EQ(t.velikostiBranj, std::vector<size_t>{4096});
  // The first read asked for a block of 4096 and got the whole source, so 90 of the 100 bytes are
  // left. The short count still gives status 0; the end of the data shows on the next read, which
  // returns 0.
  EXPECT_EQ(b.Beri(buf, 200), 90u);
  EXPECT_EQ(b.VrniStanje(), 0);
  EXPECT_EQ(b.Beri(buf, 10), 0u);
  EXPECT_STATUS(b.VrniStanje(), NAPAKA_KONECPODATKOV);

  Tok velik(std::string(10000, 'v'));
  RIzravnalnik d(&velik, 4096, 0);
  EXPECT_EQ(d.Beri(buf, 5000), 5000u);
  EXPECT_EQ(velik.velikostiBranj, std::vector<size_t>{5000});  // straight to the caller
}

TEST(Izravnalnik, WritesWaitForFlushOrOverflow) {
  Tok t;
  {
    RIzravnalnik b(&t, 0, 4096);
    EXPECT_EQ(b.Pisi("0123456789", 10), 10u);
    EXPECT_EQ(b.Pisi(std::string(20, 'a').data(), 20), 20u);
    EXPECT_EQ(t.pisanj, 0u);
    EXPECT_EQ(b.Izprazni(), 0);
    EXPECT_EQ(t.izhod.size(), 30u);
    b.Pisi("x", 1);
    EXPECT_EQ(b.Pisi(nullptr, 0), 0u);  // a zero-length write flushes
    EXPECT_EQ(t.izhod.size(), 31u);
    std::string dolg(5000, 'd');
    b.Pisi("y", 1);
    EXPECT_EQ(b.Pisi(dolg.data(), dolg.size()), 5000u);
    // Pending are 1 + 5000 = 5001 bytes: a full block of 4096 goes out and 905 stay, joined by the
    // z below.
    EXPECT_EQ(t.izhod.size(), 31u + 4096u);
    b.Pisi("z", 1);
  }  // the destructor writes what is pending
  EXPECT_EQ(t.izhod.size(), 31u + 5001u + 1u);
  EXPECT_EQ(t.izhod.back(), 'z');

  Tok polno;
  polno.napakaPo = 10;
  RIzravnalnik f(&polno, 0, 16);
  // The buffer takes 16 of the 20 bytes before it has to be written out, so the failure shows in
  // the status and not in the count.
  EXPECT_EQ(f.Pisi(std::string(20, 'q').data(), 20), 16u);  // the rest stays with the caller
  EXPECT_STATUS(f.VrniStanje(), NAPAKA_PISANJE);
}

TEST(Omejen, ReadAndWriteLimits) {
  Tok t("abcdefgh");
  ROmejenTokPodatkov o(&t, 5, 3);
  char b[8];
  EXPECT_EQ(o.Beri(b, 3), 3u);
  EXPECT_EQ(o.Beri(b, 3), 2u);
  EXPECT_EQ(o.Beri(b, 3), 0u);
  EXPECT_STATUS(o.VrniStanje(), NAPAKA_KONECPODATKOV);
  EXPECT_EQ(o.Pisi("12345", 5), 3u);
  EXPECT_EQ(o.Pisi("6", 1), 0u);
  EXPECT_STATUS(o.VrniStanje(), NAPAKA_PISANJE);
  EXPECT_EQ(t.izhod, "123");
}

TEST(Izsek, SkipsAndDropsOutsideTheSlice) {
  Tok t("0123456789");
  RIzsekTokaPodatkov s(&t, 4, 3, 4, 3);
  char b[10];
  EXPECT_EQ(s.Beri(b, 10), 3u);
  EXPECT_EQ(std::string(b, 3), "456");
  EXPECT_EQ(s.Beri(b, 10), 0u);
  EXPECT_STATUS(s.VrniStanje(), NAPAKA_KONECPODATKOV);
  EXPECT_EQ(s.Pisi("0123456789", 10), 10u);
  EXPECT_EQ(t.izhod, "456");
  EXPECT_EQ(s.Pisi("more", 4), 4u);  // beyond the slice: dropped, counted
  EXPECT_EQ(s.VrniStanje(), 0);
  // A short write inside the slice is reported as it happened.
  Tok pocasen;
  pocasen.najvecNaPis = 2;
  RIzsekTokaPodatkov p(&pocasen, 0, SIZE_MAX, 4, 3);
  // The first 4 bytes are dropped but counted and the sink takes 2 of the 3 inside the slice, so 4
  // + 2 = 6.
  EXPECT_EQ(p.Pisi("0123456789", 10), 6u);
  EXPECT_EQ(pocasen.izhod, "45");
  Tok kratek("01");
  RIzsekTokaPodatkov k(&kratek, 5, 3, 0, SIZE_MAX);
  EXPECT_EQ(k.Beri(b, 2), 0u);
  EXPECT_STATUS(k.VrniStanje(), NAPAKA_KONECPODATKOV);
}

TEST(Kodek, XorRoundTripAcrossKeyBlocks) {
  std::string podatki(600, '\0');
  for (size_t i = 0; i < podatki.size(); ++i) podatki[i] = static_cast<char>(i * 7);
  const unsigned char kljuc[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Each codec keeps its own place in the key stream: a has moved on 600 bytes when b starts
  // decoding from the beginning.
  RKodek a, b;
  a.NastaviKljuc(kljuc, sizeof kljuc);
  b.NastaviKljuc(kljuc, sizeof kljuc);
  Tok t;
  {
    RKodirnikToka k(&a, &t);
    EXPECT_EQ(k.Pisi(podatki.data(), 5), 5u);
    EXPECT_EQ(k.Pisi(podatki.data() + 5, podatki.size() - 5), podatki.size() - 5);
  }
  ASSERT_EQ(t.izhod.size(), podatki.size());
  EXPECT_NE(t.izhod, podatki);
  // Decoding reads through a second codec seeded the same way; the final
  // partial read that comes with the end of the data is decoded too.
  Tok vir(t.izhod);
  RKodirnikToka d(&b, &vir);
  std::string nazaj(700, '\0');
  EXPECT_EQ(d.BeriElemente(nazaj.data(), 1, 700), 600u);
  nazaj.resize(600);
  EXPECT_EQ(nazaj, podatki);
  // The key stream is the generator's byte fill.
  RKodek c;
  c.NastaviSeme(42);
  RNakljucno g(42u);
  unsigned char nic[4] = {}, iz[4];
  // XOR with zero bytes yields the key stream itself, which the check below puts together with the
  // low byte first.
  c.Obdelaj(iz, nic, 4);
  uint32_t v = g.VrniStevilo();
  EXPECT_EQ(iz[0] | (iz[1] << 8) | (iz[2] << 16) | (uint32_t(iz[3]) << 24), v);
}
