/*
 * Runs the physical, buffered and memory file classes against real files in a temporary folder. A
 * typical test writes its input with Zapisi, opens it again by path with a mode word, and checks
 * both what a call returns and the status that VrniStanje reports afterwards. That status belongs
 * to the file object and later calls can replace it, so the checks follow the calls directly. The
 * last test leaves files aside: it reseeds a random generator while another thread draws from it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "base/jedro/datum.h"
#include "base/jedro/nakljucno.h"
#include "base/tests/support/preveri_status.h"
#include "base/tokovi/fizdatoteka.h"
#include "base/tokovi/pomdatoteka.h"
#include "platform/kernel.h"
#include "testsupport/temp_folder.h"

namespace {

// Googletest builds a new fixture for each test, so tests can reuse short names such as "r" or "z"
// without meeting each other's files.
class Datoteke : public testing::Test {
 protected:
  // The pointer from Pot(...).VrniNiz() is good only until the end of the full expression, because
  // the RNizU is a temporary. Passing it straight to a constructor works; a caller that needs it
  // longer keeps the RNizU, as the handle stream test does with pot.
  RNizU Pot(const char *ime) {
    std::string p = imenik + "/" + ime;
    return RNizU(p.c_str(), SIZE_MAX, 65001);
  }
  // A failed ASSERT here returns from this helper only, and the calling test goes on. The file
  // object dies on return, before the test opens the same name.
  void Zapisi(const char *ime, const std::string &vsebina) {
    RFizDatoteka d(Pot(ime).VrniNiz(), 0x2247);
    ASSERT_EQ(d.VrniStanje(), 0);
    ASSERT_EQ(d.Pisi(vsebina.data(), vsebina.size()), vsebina.size());
  }
  std::string Preberi(const char *ime) {
    RFizDatoteka d(Pot(ime).VrniNiz(), 0x2205);
    // A size that is not positive becomes 0; cast directly, a negative one would ask for a huge
    // string. Bytes that the read does not deliver stay '\0', so a short read shows up in the
    // caller's comparison.
    std::string s(static_cast<size_t>(d.VrniVelikost() > 0 ? d.VrniVelikost() : 0), '\0');
    d.BeriElemente(s.data(), 1, s.size());
    return s;
  }
  // Must stay above imenik, whose initializer calls mapa_.Path(); members are initialized in the
  // order of declaration.
  oratel_test::TempFolder mapa_{"oratel-datoteke"};
  std::string imenik = mapa_.Path();
};

}  // namespace

TEST_F(Datoteke, OpeningAndModeWords) {
  RFizDatoteka manjka(Pot("ni").VrniNiz(), 0x2205);
  EXPECT_STATUS(manjka.VrniStanje(), NAPAKA_NIDATOTEKE);
  EXPECT_FALSE(manjka.ImaRocaj());
  EXPECT_EQ(manjka.VrniCasSpremembe(), BREZ_CASA);
  // Moving without a handle returns 0 and replaces the status of the failed open with
  // NAPAKA_ROCAJ, which is why the open status is checked first.
  EXPECT_EQ(manjka.Premakni(0, 0), 0);
  EXPECT_STATUS(manjka.VrniStanje(), NAPAKA_ROCAJ);

  Zapisi("a", "0123456789");
  {
    // Bit 6 without bit 7 creates anew: the move to the end lands at 0.
    RFizDatoteka d(Pot("a").VrniNiz(), 0x0143);
    EXPECT_EQ(d.VrniStanje(), 0);
    EXPECT_EQ(d.VrniPolozaj(), 0);
    EXPECT_EQ(d.VrniVelikost(), 0);
  }
  Zapisi("b", "0123456789");
  RFizDatoteka d(Pot("b").VrniNiz(), 0x01C3);  // open or create, then to the end
  EXPECT_EQ(d.VrniPolozaj(), 10);
  EXPECT_EQ(d.Zapri(), 0);
  EXPECT_STATUS(d.Zapri(), OPOMBA_NIROCAJA);
}

TEST_F(Datoteke, ReadsSkipsAndBoms) {
  // The length 12 is passed because the text holds zeros. The first four bytes are the block
  // length 5, low byte first, so PreskociBlok lands at 4 + 5 = 9, on the X.
  Zapisi("r", std::string("\5\0\0\0abcdeXYZ", 12));
  RFizDatoteka d(Pot("r").VrniNiz(), 0x1225);
  EXPECT_EQ(d.PreskociBlok(), 0);
  EXPECT_EQ(d.VrniPolozaj(), 9);
  // Four bytes before the end is position 8, so a read of 10 delivers only 4 and sets the
  // end-of-data status.
  d.Premakni(-4, 2);
  char b[10];
  EXPECT_EQ(d.Beri(b, 10), 4u);
  EXPECT_STATUS(d.VrniStanje(), NAPAKA_KONECPODATKOV);
  void *blok;
  d.Premakni(0, 2);
  // Reading at the end leaves a status for the next check: BeriVse with nothing left returns 0 and
  // must not touch that status. The block is released even then, so blok has to be set.
  d.Beri(b, 1);
  int32_t pred = d.VrniStanje();
  EXPECT_EQ(d.BeriVse(&blok, SIZE_MAX), 0u);
  EXPECT_EQ(d.VrniStanje(), pred);
  SprostiBlok(blok);
  d.Premakni(0, 0);
  EXPECT_EQ(d.BeriVse(&blok, SIZE_MAX), 12u);
  SprostiBlok(blok);

  Zapisi("ena", "A");
  RFizDatoteka e(Pot("ena").VrniNiz(), 0x2205);
  // One byte is too short for a byte order mark, so the caller's page 1250 comes back and the
  // position returns to 0. With the UTF-8 mark below, the position stays behind its three bytes.
  EXPECT_EQ(e.ZaznajKodnoStran(1250), 1250u);
  EXPECT_EQ(e.VrniPolozaj(), 0);
  // The literal is split because A is a hex digit and would otherwise be taken into the escape
  // before it.
  Zapisi("bom",
         "\xEF\xBB\xBF"
         "A");
  RFizDatoteka f(Pot("bom").VrniNiz(), 0x2205);
  EXPECT_EQ(f.ZaznajKodnoStran(1250), 65001u);
  EXPECT_EQ(f.VrniPolozaj(), 3);
}

TEST_F(Datoteke, LocksTimesTruncationAndAttributes) {
  Zapisi("z", std::string(100, 'z'));
  // Both objects are in one process, so the lock has to belong to the open file and not to the
  // process. Bytes 10 to 19 are locked by a, which makes b fail at 15 until a unlocks them.
  RFizDatoteka a(Pot("z").VrniNiz(), 0x029F), b(Pot("z").VrniNiz(), 0x029F);
  EXPECT_EQ(a.Zakleni(10, 10), 0);
  EXPECT_STATUS(b.Zakleni(15, 1), NAPAKA_CAKANJE);
  EXPECT_EQ(a.Odkleni(10, 10), 0);
  EXPECT_EQ(b.Zakleni(15, 1), 0);
  int64_t cas = RDatum(5, 7, 2021, 1, 2, 3).vrednost;
  EXPECT_EQ(a.NastaviCasSpremembe(cas), 0);
  EXPECT_EQ(a.VrniCasSpremembe(), cas);
  EXPECT_STATUS(a.NastaviCasUstvaritve(cas), NAPAKA_NEPODPRTO);
  // Skrajsaj cuts at the current position, so the 100 bytes become 40.
  a.Premakni(40, 0);
  EXPECT_EQ(a.Skrajsaj(), 0);
  EXPECT_EQ(a.VrniVelikost(), 40);
  DWORD atr = 0;
  uint64_t velikost = 0;
  int64_t spremenjeno = 0;
  EXPECT_EQ(a.VrniPodatke(&atr, nullptr, nullptr, &spremenjeno, &velikost), 0);
  EXPECT_EQ(velikost, 40u);
  EXPECT_EQ(atr & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_STATUS(VrniPodatkeDatoteke(Pot("ni").VrniNiz(), &atr, nullptr, nullptr, &spremenjeno, &velikost),
                NAPAKA_NIDATOTEKE);
  // The failed query still writes its output: the time becomes BREZ_CASA instead of keeping the
  // earlier value.
  EXPECT_EQ(spremenjeno, BREZ_CASA);
  // The second argument selects the attributes to change and the third gives their new values, so
  // the same mask with 0 clears the attribute again.
  EXPECT_EQ(NastaviAtributeDatoteke(Pot("z").VrniNiz(), FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY), 0);
  EXPECT_TRUE(VrniAtributeDatoteke(Pot("z").VrniNiz()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(NastaviAtributeDatoteke(Pot("z").VrniNiz(), FILE_ATTRIBUTE_READONLY, 0), 0);
  EXPECT_FALSE(VrniAtributeDatoteke(Pot("z").VrniNiz()) & FILE_ATTRIBUTE_READONLY);
}

// Writing or truncating a file opened only to read is refused as access
// denied, as is reading one opened only to write; an open that the share
// mode of an open file refuses is a sharing violation.
TEST_F(Datoteke, AccessAndSharingFollowTheOpenMode) {
  Zapisi("r", "abc");
  RFizDatoteka beri(Pot("r").VrniNiz(), 0x2205);
  EXPECT_EQ(beri.Pisi("x", 1), 0u);
  EXPECT_STATUS(beri.VrniStanje(), NAPAKA_DOSTOP);
  EXPECT_STATUS(beri.Skrajsaj(), NAPAKA_DOSTOP);
  // Has to close first: this reader shares only reading, and the writer opened next would be
  // refused.
  beri.Zapri();
  RFizDatoteka pisi(Pot("r").VrniNiz(), NACIN_PISI | NACIN_DELI_BRANJE | NACIN_DELI_PISANJE);
  ASSERT_EQ(pisi.VrniStanje(), 0);
  char b[4];
  EXPECT_EQ(pisi.Beri(b, sizeof b), 0u);
  EXPECT_STATUS(pisi.VrniStanje(), NAPAKA_DOSTOP);
  // A reader that shares only reading cannot open while a writer is there.
  RFizDatoteka spet(Pot("r").VrniNiz(), 0x2205);
  // The writer shares both reading and writing, so the refusal comes from what the new reader is
  // willing to share.
  EXPECT_STATUS(spet.VrniStanje(), NAPAKA_SOUPORABA);
}

TEST_F(Datoteke, UnreadableBufferBecomesAnExceptionStatus) {
  Zapisi("x", "abc");
  // Bits 6 and 7 are both set, so the existing file is opened with its "abc" and the read has
  // three bytes to deliver to the bad address.
  RFizDatoteka d(Pot("x").VrniNiz(), 0x02C3);
  EXPECT_EQ(d.Beri(reinterpret_cast<void *>(16), 3), 0u);
  EXPECT_STATUS(d.VrniStanje(), NAPAKA_IZJEMABRANJE);
  EXPECT_EQ(d.Pisi(reinterpret_cast<const void *>(16), 3), 0u);
  EXPECT_STATUS(d.VrniStanje(), NAPAKA_IZJEMAPISANJE);
}

TEST_F(Datoteke, BufferedFileIsReusedAfterClosing) {
  std::string vsebina(10000, '\0');
  for (size_t i = 0; i < vsebina.size(); ++i) vsebina[i] = static_cast<char>(i * 7);
  {
    RMedFizDatoteka m(Pot("m").VrniNiz(), 0x0243);
    EXPECT_EQ(m.VrniStanje(), 0);
    // Writes of 10 and later reads of 4 cut the data at different places, so a byte lost or
    // repeated at a buffer edge breaks the comparison.
    for (size_t i = 0; i < vsebina.size(); i += 10) EXPECT_EQ(m.Pisi(vsebina.data() + i, 10), 10u);
    EXPECT_EQ(m.VrniVelikost(), 10000);
    EXPECT_EQ(m.Zapri(), 0);
    EXPECT_EQ(m.Odpri(Pot("m").VrniNiz(), 0x1225), 0);
    std::string nazaj(10000, '\0');
    for (size_t i = 0; i < nazaj.size(); i += 4) ASSERT_EQ(m.Beri(nazaj.data() + i, 4), 4u);
    EXPECT_EQ(nazaj, vsebina);
    char b;
    EXPECT_EQ(m.Beri(&b, 1), 0u);
    EXPECT_STATUS(m.VrniStanje(), NAPAKA_KONECPODATKOV);
  }
  RMedFizDatoteka ni(Pot("ni").VrniNiz(), 0x1225);
  EXPECT_STATUS(ni.VrniStanje(), NAPAKA_NIDATOTEKE);
}

TEST_F(Datoteke, MemoryFileLoadsAndSaves) {
  Zapisi("prazna", "");
  RPomDatoteka p(Pot("prazna").VrniNiz(), 0x2205);
  EXPECT_EQ(p.VrniStanje(), 0);
  EXPECT_EQ(p.VrniVelikost(), 0);
  std::string vsebina(70000, 'q');
  // The last byte differs from the rest, so a load that stops short or shifts the data is noticed.
  vsebina[69999] = 'z';
  Zapisi("velika", vsebina);
  RPomDatoteka v(Pot("velika").VrniNiz(), 0x1225);
  EXPECT_EQ(v.VrniStanje(), 0);
  EXPECT_EQ(v.VrniVelikost(), 70000);
  EXPECT_EQ(static_cast<const char *>(v.VrniPodatke())[69999], 'z');
  EXPECT_EQ(v.VrniPolozaj(), 0);
  EXPECT_EQ(v.ShraniVDatoteko(Pot("kopija").VrniNiz(), 0x0243), 0);
  EXPECT_EQ(Preberi("kopija"), vsebina);
  RPomDatoteka kratka;
  kratka.Pisi("abc", 3);
  EXPECT_EQ(kratka.ShraniVDatoteko(Pot("kopija").VrniNiz(), 0x00C3), 0);  // open existing: truncated
  EXPECT_EQ(Preberi("kopija"), "abc");
  RPomDatoteka ni;
  EXPECT_STATUS(ni.NaloziDatoteko(Pot("ni").VrniNiz(), 0x2205), NAPAKA_NIDATOTEKE);
}

TEST_F(Datoteke, BufferedHandleStreamLeavesTheHandleOpen) {
  RNizU pot = Pot("h");
  HANDLE h = CreateFileW(pot.VrniNiz(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  {
    // The stream borrows the handle: its destructor writes out the 8 buffered bytes but leaves
    // closing to the caller. The CloseHandle at the end succeeds only because of that.
    RIzrSisTokPodatkov t(h, 4096, 4096);
    EXPECT_EQ(t.Pisi("zapisano", 8), 8u);
  }
  DWORD n = 0;
  char b[8];
  SetFilePointerEx(h, 0, nullptr, FILE_BEGIN);
  EXPECT_TRUE(ReadFile(h, b, 8, &n, nullptr));
  EXPECT_EQ(std::string(b, n), "zapisano");
  EXPECT_TRUE(CloseHandle(h));
}

TEST(NakljucnoVNNiti, SeedingWhileAnotherThreadDraws) {
  RNakljucnoVN g(1u);
  std::thread risar([&] {
    for (int i = 0; i < 20000; ++i) g.VrniStevilo();
  });
  for (int i = 0; i < 200; ++i) g.NastaviSeme(static_cast<unsigned>(i));
  // The drawing thread must be finished before the last seeding, or it could take the first value
  // that is compared with ref.
  risar.join();
  g.NastaviSeme(5489u);
  RNakljucno ref(5489u);
  EXPECT_EQ(g.VrniStevilo(), ref.VrniStevilo());
  RNakljucnoVN samo;  // self-seeding re-enters the lock
  samo.VrniStevilo();
}
