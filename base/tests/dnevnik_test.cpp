/*
 * Checks two logs behind the RDnevnik interface. The text log writes a UTF-16 line for each record
 * to a stream it is given; with the clock fixed, the output is compared byte by byte, and failing
 * streams and several threads are tried as well. The event log sends its records as syslog
 * messages, which the fixture receives on a local socket. Writing returns a status in both, so
 * failures are checked there.
 */
#include "base/porocila/dnevnik.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include "platform/tests/support/syslog_receiver.h"

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/jedro/datum.h"
#include "base/tests/support/preveri_status.h"
#include "base/tests/testni_tok.h"

namespace {

// A text log whose clock the test sets.
class UraDnevnik : public RDnevnikDat {
 public:
  using RDnevnikDat::RDnevnikDat;
  int64_t cas = RDatum(5, 3, 2024, 7, 8, 9).vrednost;

 protected:
  // The log asks here for the time of a record, which makes the expected text constant.
  int64_t VrniCas() override { return cas; }
};

int32_t Vpis(RDnevnik &d, int32_t vrsta, const char16_t *format, ...) {
  va_list a;
  va_start(a, format);
  int32_t s = d.Zapisi(vrsta, format, nullptr, a);
  va_end(a);
  return s;
}

// The units as they lie in memory, two bytes each, because the log writes them without conversion.
std::string Enote(const std::u16string &s) {
  return std::string(reinterpret_cast<const char *>(s.data()), s.size() * 2);
}

class PraznilniTok : public testni::Tok {
 public:
  int32_t Izprazni() override {
    ++praznjenj;
    return napakaPraznjenja;
  }
  int praznjenj = 0;
  int32_t napakaPraznjenja = 0;
};

TEST(DnevnikDatNiti, VrsticaBajtZaBajtom) {
  UraDnevnik d(0, u"Demo", 0, 0);
  PraznilniTok tok;
  EXPECT_EQ(d.NastaviTok(&tok), nullptr);
  EXPECT_EQ(Vpis(d, 3, u"x"), 0);
  // No byte order mark comes first, and the line ends with a line feed alone.
  EXPECT_EQ(tok.izhod, Enote(u"2024-03-05\t07:08:09\t3\tDemo: x\n"));
  EXPECT_EQ(tok.praznjenj, 1);

  // The message is formatted from its arguments; the type prints unsigned.
  tok.izhod.clear();
  // Year 999 has to be padded to four digits. The type -1 comes out as 2^32 - 1 = 4294967295.
  d.cas = RDatum(31, 12, 999, 23, 59, 58).vrednost;
  EXPECT_EQ(Vpis(d, -1, u"%s=%d \u010d", u"n", 42), 0);
  EXPECT_EQ(tok.izhod, Enote(u"0999-12-31\t23:59:58\t4294967295\tDemo: n=42 \u010d\n"));
  // NastaviTok returns the stream it replaces; with null in its place a record is refused.
  EXPECT_EQ(d.NastaviTok(nullptr), &tok);
  EXPECT_STATUS(Vpis(d, 3, u"x"), NAPAKA_ARGUMENT);
}

TEST(DnevnikDatNiti, KratkoPisanjeInPraznjenje) {
  UraDnevnik d(0, u"Demo", 0, 0);
  PraznilniTok tok;
  d.NastaviTok(&tok);
  // A failing stream: its status, and no flush.
  tok.napakaPo = 10;
  EXPECT_STATUS(Vpis(d, 3, u"x"), NAPAKA_PISANJE);
  // The first failure is undone, so that the short write is all that is wrong in the next case.
  tok.Stanje(0);
  tok.napakaPo = SIZE_MAX;
  tok.najvecNaPis = 10;  // takes part of the line without failing
  EXPECT_STATUS(Vpis(d, 3, u"x"), NAPAKA_PISANJE);
  EXPECT_EQ(tok.praznjenj, 0);
  tok.najvecNaPis = SIZE_MAX;
  tok.napakaPraznjenja = NAPAKA_PRAZNJENJE;
  EXPECT_STATUS(Vpis(d, 3, u"x"), NAPAKA_PRAZNJENJE);
}

TEST(DnevnikDatNiti, VrsticeNitiSeNeMesajo) {
  UraDnevnik d(0, u"V", 0, 0);
  testni::Tok tok;
  tok.najvecNaPis = SIZE_MAX;
  d.NastaviTok(&tok);
  std::vector<std::thread> niti;
  // n is captured by value, as the loop changes it while the threads run.
  for (int n = 0; n < 4; ++n)
    niti.emplace_back([&, n] {
      for (int i = 0; i < 200; ++i) Vpis(d, 5, u"nit %d vrstica %d", n, i);
    });
  for (auto &t : niti) t.join();
  std::u16string vse(reinterpret_cast<const char16_t *>(tok.izhod.data()), tok.izhod.size() / 2);
  size_t vrstic = 0;
  // The 26 characters are the constant head of a line, up to the first letter of the message.
  // Lines mixed by the threads show as a wrong head, lost ones in the count of 4 * 200 = 800.
  for (size_t z = 0, k; (k = vse.find(u'\n', z)) != std::u16string::npos; z = k + 1, ++vrstic)
    EXPECT_EQ(vse.compare(z, 26, u"2024-03-05\t07:08:09\t5\tV: n"), 0);
  EXPECT_EQ(vrstic, 800u);
}

// Receives what the event log sends, on a socket in a temporary directory.
class DnevnikNT : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(syslog_.Open()); }
  void TearDown() override { syslog_.Close(); }
  std::string Naslednje() { return syslog_.Next(); }
  static void KonciZ(const std::string &s, const std::string &konec) {
    // The length is checked first: for a shorter s the subtraction would wrap round and compare
    // would throw.
    EXPECT_TRUE(s.size() >= konec.size() && s.compare(s.size() - konec.size(), konec.size(), konec) == 0)
        << s << " does not end with " << konec;
  }
  SyslogReceiver syslog_;
};

TEST_F(DnevnikNT, VrsteInBesedila) {
  // The messages show category 7, the low 16 bits of 0x10007.
  RDnevnikNT d(0x10007, u"Demo", 0, 0);
  ASSERT_EQ(d.Odpri(nullptr), 0);
  // A syslog priority is facility * 8 + severity. With facility 1, user, <11> is an error, <12> a
  // warning, <13> a notice and <14> information.
  struct {
    int32_t vrsta;
    const char *prednost;
  } primeri[] = {{0, "<11>"}, {3, "<11>"}, {4, "<12>"}, {5, "<14>"}, {7, "<13>"}};
  for (const auto &p : primeri) {
    ASSERT_EQ(Vpis(d, p.vrsta, u"sporo\u010dilo %d", p.vrsta), 0);
    std::string m = Naslednje();
    EXPECT_EQ(m.rfind(p.prednost, 0), 0u) << m;
    std::string konec = "Demo[" + std::to_string(getpid()) + "]: event 0, category 7: sporo\xc4\x8d" +
                        "ilo " + std::to_string(p.vrsta);
    KonciZ(m, konec);
  }
  // A null pointer ends the list of texts, which are joined with "; ".
  ASSERT_EQ(d.Porocaj(5, 9, u"a", u"b", static_cast<const char16_t *>(nullptr)), 0);
  KonciZ(Naslednje(), "]: event 9, category 7: a; b");
  ASSERT_EQ(d.Porocaj(5, 10, static_cast<const char16_t *>(nullptr)), 0);
  KonciZ(Naslednje(), "]: event 10, category 7: ");
  const unsigned char podatki[] = {0xde, 0xad};
  const char16_t *besedila[] = {u"t", nullptr};
  ASSERT_EQ(d.PorocajV(4, podatki, 2, 11, besedila), 0);
  KonciZ(Naslednje(), "]: event 11, category 7: t data: de ad");
  EXPECT_EQ(d.Zapri(), 0);
  EXPECT_STATUS(d.Zapri(), OPOMBA_NIROCAJA);
}

TEST_F(DnevnikNT, NeodprtInNapake) {
  RDnevnikNT d(0, u"Demo", 0, 0);
  const char16_t *besedila[] = {u"a", nullptr};
  EXPECT_STATUS(d.PorocajV(3, nullptr, 0, 1, besedila), NAPAKA_DNEVNIKNIODPRT);
  EXPECT_STATUS(d.Porocaj(3, 1, u"a", u"b", static_cast<const char16_t *>(nullptr)), NAPAKA_DNEVNIKNIODPRT);
  EXPECT_STATUS(Vpis(d, 3, u"x"), NAPAKA_DNEVNIKNIODPRT);
  EXPECT_STATUS(d.Zapri(), OPOMBA_NIROCAJA);
  EXPECT_STATUS(d.Odpri(u"oddaljeni"), NAPAKA_ODPIRANJE);
  EXPECT_STATUS(RDnevnikNT(0, nullptr, 0, 0).Odpri(nullptr), NAPAKA_ARGUMENT);

  // A log that cannot reach the syslog socket reports the failure.
  ASSERT_EQ(d.Odpri(nullptr), 0);
  // The path changes after Odpri has succeeded, so the failure comes from sending, not from
  // opening.
  SetEventLogSocket((syslog_.Dir() + "/ni").c_str());
  EXPECT_STATUS(Vpis(d, 3, u"x"), NAPAKA_NIDATOTEKE);
}

}  // namespace
