/*
 * Checks a file kept in memory, RPomDatoteka, and a window over part of another file,
 * ROmejenaDatoteka. The memory file either owns a block that grows or works in a block of the
 * caller's, which it must not outgrow. Calls answer with a count or value and leave a status
 * behind, so the tests look at both. Reads and writes share one position, hence the Premakni calls
 * between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/support/preveri_status.h"
#include "base/tokovi/omejenadatoteka.h"
#include "base/tokovi/pomdatoteka.h"
#include "platform/heap.h"

namespace {
std::string Vsebina(const RPomDatoteka &d) {
  return std::string(static_cast<const char *>(d.VrniPodatke()),
                     const_cast<RPomDatoteka &>(d).VrniVelikost());
}
// 251 does not divide 65536, so data shifted by a whole block shows: byte 65536 is 25, not 0. Ends
// at position 0, ready for reading.
void Napolni(RPomDatoteka &d, size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i % 251);
  d.Pisi(s.data(), n);
  d.Premakni(0, 0);
}
}  // namespace

TEST(PomDatoteka, GrowthAndReads) {
  RPomDatoteka d;
  d.Pisi("0123456789", 10);
  EXPECT_EQ(d.VrniKapaciteto(), 65536u);
  EXPECT_EQ(d.VrniVelikost(), 10);
  std::string vec(65527, 'x');
  d.Pisi(vec.data(), vec.size());
  EXPECT_EQ(d.VrniVelikost(), 65537);
  EXPECT_EQ(d.VrniKapaciteto(), 131072u);
  d.Premakni(100, 0);
  // Zapri drops the position with the data: had it stayed at 100, the next 10 bytes would lie
  // there and the read at 100 would find them.
  d.Zapri();
  d.Pisi("0123456789", 10);
  d.Premakni(100, 0);
  char b[4];
  EXPECT_EQ(d.Beri(b, 4), 0u);
  EXPECT_STATUS(d.VrniStanje(), NAPAKA_KONECPODATKOV);
  // Skrajsaj sets the length to the position, which here makes the file longer, from 10 to 100.
  EXPECT_EQ(d.Skrajsaj(), 0);
  EXPECT_EQ(d.VrniVelikost(), 100);
  EXPECT_EQ(d.Premakni(0, 7), -1);
}

TEST(PomDatoteka, ForeignBlockNeverGrows) {
  char blok[16] = "untouched block";
  RPomDatoteka d(blok, 0, 16, false);
  // 20 bytes do not fit in 16, and the write is refused whole, not cut. The position stays at 0,
  // where the next write lands.
  EXPECT_EQ(d.Pisi("01234567890123456789", 20), 0u);
  EXPECT_STATUS(d.VrniStanje(), NAPAKA_NESPREMENLJIVO);
  EXPECT_STREQ(blok, "untouched block");
  EXPECT_EQ(d.Pisi("ab", 2), 2u);
  EXPECT_EQ(blok[0], 'a');
  d.Zapri();  // does not free a foreign block
  RPomDatoteka e(blok, 5, false);
  char b[10];
  EXPECT_EQ(e.Beri(b, 10), 5u);
  // The temporary file is gone after this line, but Odpni has handed its block to the caller, who
  // must free it.
  void *lastni = RPomDatoteka(100).Odpni();
  ASSERT_NE(lastni, nullptr);
  SprostiBlok(lastni);
}

// A truncation that would need a foreign block to grow changes nothing:
// the length stays, so no read reaches past the caller's block.
TEST(PomDatoteka, FailedTruncationKeepsTheLength) {
  char blok[16] = "sixteen bytes..";
  RPomDatoteka d(blok, 16, false);
  EXPECT_EQ(d.Premakni(20, 0), 20);
  EXPECT_STATUS(d.Skrajsaj(), NAPAKA_NESPREMENLJIVO);
  EXPECT_EQ(d.VrniVelikost(), 16);
  char b[8];
  EXPECT_EQ(d.Beri(b, sizeof b), 0u);
  EXPECT_STATUS(d.VrniStanje(), NAPAKA_KONECPODATKOV);
  // Inside the block truncation still works.
  EXPECT_EQ(d.Premakni(7, 0), 7);
  EXPECT_EQ(d.Skrajsaj(), 0);
  EXPECT_EQ(d.VrniVelikost(), 7);
}

TEST(PomDatoteka, TypedWritersAndFill) {
  RPomDatoteka d;
  d.ZapisiNiz("abc").ZapisiNizU(u"abc").ZapisiCelo32(-2).ZapisiCelo64(0x0102030405060708);
  // A string is its length in characters as 4 little-endian bytes, then the text without a
  // terminator: 4 + 3 = 7 bytes, or 4 + 6 = 10 in UTF-16.
  EXPECT_EQ(Vsebina(d), std::string("\3\0\0\0abc\3\0\0\0a\0b\0c\0\xFE\xFF\xFF\xFF"
                                    "\x08\x07\x06\x05\x04\x03\x02\x01",
                                    7 + 10 + 4 + 8));
  EXPECT_EQ(d.Zapolni('z', 3), 0);
  EXPECT_EQ(Vsebina(d).substr(29), "zzz");
  char blok[4];
  RPomDatoteka f(blok, 0, 4, false);
  // 8 bytes do not fit in 4. The status this leaves also stops the next typed writer, whose 4
  // bytes would fit.
  f.ZapisiCelo64(1);
  EXPECT_STATUS(f.VrniStanje(), NAPAKA_NESPREMENLJIVO);
  f.ZapisiCelo32(1);  // refuses while the status is negative
  EXPECT_EQ(f.VrniVelikost(), 0);
}

TEST(PomDatoteka, CopyFromStreamsAndFiles) {
  RPomDatoteka vir;
  Napolni(vir, 200000);
  RPomDatoteka d;
  EXPECT_EQ(d.KopirajIz(vir, SIZE_MAX), 200000u);
  EXPECT_EQ(d.VrniStanje(), 0);
  EXPECT_EQ(Vsebina(d), Vsebina(vir));
  vir.Premakni(0, 0);
  RPomDatoteka e;
  EXPECT_EQ(e.KopirajIz(vir, 10), 10u);
  RPomDatoteka k;
  k.Kopiraj(d);
  EXPECT_EQ(Vsebina(k), Vsebina(d));
  EXPECT_TRUE(k.JeLasten());
  EXPECT_EQ(k.VrniKapaciteto() % 65536, 0u);
  char blok[8] = {};
  RPomDatoteka tuj(blok, 0, 8, false);
  // Unlike a write, a copy of a whole file may replace the caller's block: 10 bytes do not fit in
  // 8, so tuj gets a block of its own.
  tuj.Kopiraj(e);
  EXPECT_TRUE(tuj.JeLasten());
  EXPECT_EQ(Vsebina(tuj), Vsebina(e));
}

TEST(Datoteka, BlocksBomsAndWholeReads) {
  RPomDatoteka d;
  d.Pisi("\5\0\0\0abcdeXY", 11);
  d.Premakni(0, 0);
  EXPECT_EQ(d.PreskociBlok(), 0);
  EXPECT_EQ(d.VrniPolozaj(), 9);
  void *blok;
  EXPECT_EQ(d.BeriVse(&blok, SIZE_MAX), 2u);
  EXPECT_EQ(std::string(static_cast<char *>(blok), 2), "XY");
  SprostiBlok(blok);
  int32_t pred = d.VrniStanje();
  EXPECT_EQ(d.BeriVse(&blok, SIZE_MAX), 0u);
  EXPECT_EQ(d.VrniStanje(), pred);
  // Freed a second time, so BeriVse must set blok even when it reads nothing.
  SprostiBlok(blok);

  struct {
    std::string vsebina;
    UINT kodna;
    int64_t polozaj;
  } primeri[] = {{"A", 1250, 0},
                 {"\xEF\xBB\xBF"
                  "A",
                  65001, 3},
                 {"\xFF\xFE"
                  "a",
                  1200, 2},
                 {"\xEF\xBB", 1250, 0},
                 {"", 1250, 0}};
  for (const auto &p : primeri) {
    RPomDatoteka f;
    f.Pisi(p.vsebina.data(), p.vsebina.size());
    // No rewind is needed after the write: the mark is looked for at the start. The position ends
    // just behind it, or at 0 when there is none, as for the incomplete EF BB.
    EXPECT_EQ(f.ZaznajKodnoStran(1250), p.kodna) << p.vsebina;
    EXPECT_EQ(f.VrniPolozaj(), p.polozaj) << p.vsebina;
  }
}

TEST(OmejenaDatoteka, WindowOverAFile) {
  RPomDatoteka d;
  Napolni(d, 1000);
  d.Premakni(100, 0);
  // The window has no position of its own but uses that of d, less 100. That is why moving d to 50
  // puts it outside.
  ROmejenaDatoteka o(&d, 100, 10);
  char b[64];
  EXPECT_EQ(o.Beri(b, 64), 10u);
  EXPECT_EQ(b[0], static_cast<char>(100));
  EXPECT_EQ(o.Beri(b, 64), 0u);
  EXPECT_STATUS(o.VrniStanje(), NAPAKA_KONECPODATKOV);
  EXPECT_EQ(o.VrniPolozaj(), 10);
  EXPECT_EQ(o.VrniStanje(), 0);
  d.Premakni(50, 0);
  EXPECT_EQ(o.Beri(b, 1), 0u);
  EXPECT_STATUS(o.VrniStanje(), NAPAKA_KONECPODATKOV);
  EXPECT_EQ(o.VrniPolozaj(), 0);
  EXPECT_STATUS(o.VrniStanje(), NAPAKA_IZVENOKNA);
  EXPECT_EQ(o.Premakni(-2, 2), 8);
  EXPECT_EQ(d.VrniPolozaj(), 108);
  o.Premakni(5, 0);
  // From position 5 only bytes 105 to 109 of d lie in the window, so 5 of the 20 are written.
  EXPECT_EQ(o.Pisi(std::string(20, 'w').data(), 20), 5u);
  EXPECT_EQ(o.Pisi("w", 1), 0u);
  EXPECT_STATUS(o.VrniStanje(), NAPAKA_IZVENOKNA);
  EXPECT_EQ(d.VrniVelikost(), 1000);
  EXPECT_EQ(o.VrniVelikost(), 10);
  EXPECT_STATUS(o.Skrajsaj(), NAPAKA_NEPODPRTO);
  EXPECT_STATUS(o.Zakleni(10, 1), NAPAKA_IZVENOKNA);
  EXPECT_EQ(o.Premakni(0, 9), -1);
  EXPECT_EQ(o.VrniCasSpremembe(), BREZ_CASA);

  ROmejenaDatoteka prazno;
  EXPECT_EQ(prazno.VrniVelikost(), 0);
  EXPECT_EQ(prazno.Beri(b, 1), 0u);
  EXPECT_STATUS(prazno.VrniStanje(), NAPAKA_KONECPODATKOV);
  EXPECT_STATUS(prazno.Zapri(), OPOMBA_NIROCAJA);
}

namespace {
// Records the ranges the window passes on for locking.
class Zaklepi : public RPomDatoteka {
 public:
  int32_t Zakleni(uint64_t o, uint64_t n) override {
    odmik = o;
    dolzina = n;
    return 0;
  }
  uint64_t odmik = 0, dolzina = 0;
};
}  // namespace

TEST(OmejenaDatoteka, LocksAreClippedToTheWindow) {
  Zaklepi d;
  ROmejenaDatoteka o(&d, 100, 10);
  // Offset 2 becomes 100 + 2 = 102 in the file, and of the 100 bytes only 10 - 2 = 8 lie in the
  // window.
  EXPECT_EQ(o.Zakleni(2, 100), 0);
  EXPECT_EQ(d.odmik, 102u);
  EXPECT_EQ(d.dolzina, 8u);
}
