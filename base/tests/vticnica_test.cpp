/*
 * Checks socket addresses and the socket wrapper over real loopback connections. The address tests
 * turn IPv4 and IPv6 structures into text through Besedilo, which compares the 8-bit and 16-bit
 * forms, and check lengths and refused input. The connection tests start from Poslusalec, which
 * binds and listens on a free port and then joins a client and a server socket. Return values are
 * checked together with the status the socket keeps, because a short or zero count does not say
 * why an operation stopped. The last test follows who owns a handle when it is closed, taken over
 * or released.
 */
#include "base/porocila/vticnica.h"
#include "base/tests/support/preveri_status.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A text that does not parse is recorded as a failure, but the zeroed address is still returned
// and the test goes on.
in_addr V4(const char *besedilo) {
  in_addr a{};
  EXPECT_EQ(inet_pton(AF_INET, besedilo, &a), 1);
  return a;
}

in6_addr V6(const char *besedilo) {
  in6_addr a{};
  EXPECT_EQ(inet_pton(AF_INET6, besedilo, &a), 1);
  return a;
}

// Gets the text in both widths and requires them to agree. Widening char by char is enough because
// address text is plain ASCII. The port pointer may be null.
std::string Besedilo(const T_SOCKADDR &naslov, unsigned short *vrata = nullptr) {
  RNizA a;
  EXPECT_EQ(naslov.VrniBesedilo(a, vrata), 0);
  RNizU u;
  EXPECT_EQ(naslov.VrniBesedilo(u, nullptr), 0);
  std::string s(a.VrniNiz(), a.VrniDolzino());
  EXPECT_EQ(std::u16string(u.VrniNiz(), u.VrniDolzino()), std::u16string(s.begin(), s.end()));
  return s;
}

// A listening socket on 127.0.0.1 with a port the system chose.
struct Poslusalec {
  RVticnica vticnica;
  // Port 0 in the bind lets the system choose, so the real port is known only after the socket's
  // own address has been read back.
  unsigned short vrata = 0;
  Poslusalec() {
    // The checks here are EXPECT because the ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_EQ(vticnica.Ustvari(AF_INET, SOCK_STREAM, 0), 0);
    in_addr lo = V4("127.0.0.1");
    EXPECT_EQ(vticnica.Vezi(T_SOCKADDR_IN4(0, &lo)), 0);
    EXPECT_EQ(vticnica.Poslusaj(0xFFFFFFFFu), 0);
    T_SOCKADDR_STORAGE lastni;
    EXPECT_EQ(vticnica.VrniLastniNaslov(lastni), 0);
    EXPECT_EQ(Besedilo(lastni, &vrata), "127.0.0.1");
  }
  // Connects `odjemalec` and accepts into `streznik`.
  void Povezi(RVticnica &odjemalec, RVticnica &streznik) {
    in_addr lo = V4("127.0.0.1");
    ASSERT_EQ(odjemalec.Ustvari(AF_INET, SOCK_STREAM, 0), 0);
    // The connection completes against the listening queue, before anything has accepted it, so
    // one thread can do both ends in this order.
    ASSERT_EQ(odjemalec.Povezi(T_SOCKADDR_IN4(vrata, &lo)), 0);
    T_SOCKADDR_STORAGE soigralec;
    ASSERT_EQ(vticnica.Sprejmi(streznik, &soigralec), 0);
    // The length is that of an IPv4 address, 16, and not the 128 bytes of the storage that
    // received it.
    EXPECT_EQ(soigralec.VrniDolzino(), 16);
    EXPECT_EQ(Besedilo(soigralec), "127.0.0.1");
  }
};

TEST(Naslov, BesediloIPv4InIPv6) {
  in_addr a = V4("10.0.0.1");
  unsigned short vrata = 0;
  EXPECT_EQ(Besedilo(T_SOCKADDR_IN4(80, &a), &vrata), "10.0.0.1");
  EXPECT_EQ(vrata, 80);
  EXPECT_EQ(Besedilo(T_SOCKADDR_IN4()), "0.0.0.0");

  struct {
    const char *naslov, *besedilo;
  } primeri[] = {
      {"2001:db8:0:0:1:0:0:0", "[2001:db8::1:0:0:0]"},  // the first run, not the longest
      {"::", "[::]"},
      {"::1", "[::1]"},
      {"1::", "[1::]"},
      {"fe80:0:1:0:0:0:0:abcd", "[fe80::1:0:0:0:0:abcd]"},  // a single zero group too
      {"2001:db8:85a3:8d3:1319:8a2e:370:7348", "[2001:db8:85a3:8d3:1319:8a2e:370:7348]"},
      {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "[ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff]"},
  };
  for (const auto &p : primeri) {
    in6_addr a6 = V6(p.naslov);
    // The IPv6 text is in brackets, and the port is returned separately in host order instead of
    // being part of the text.
    EXPECT_EQ(Besedilo(T_SOCKADDR_IN6(443, &a6), &vrata), p.besedilo) << p.naslov;
    EXPECT_EQ(vrata, 443);
    EXPECT_EQ(Besedilo(T_SOCKADDR_STORAGE(443, a6)), p.besedilo) << p.naslov;
  }
}

TEST(Naslov, ShrambaDolzineInNeznanaDruzina) {
  T_SOCKADDR_STORAGE prazna;
  EXPECT_EQ(prazna.VrniVelikost(), 128);
  // With no family set, the length covers just the 2-byte family field. A family other than the
  // two IP ones, such as AF_UNIX below, gives the whole 128 bytes.
  EXPECT_EQ(prazna.VrniDolzino(), 2);
  in6_addr a6 = V6("::1");
  EXPECT_EQ(T_SOCKADDR_STORAGE(1, a6).VrniDolzino(), 28);
  EXPECT_EQ(T_SOCKADDR_STORAGE(1, V4("1.2.3.4")).VrniDolzino(), 16);
  EXPECT_EQ(T_SOCKADDR_STORAGE(AF_UNIX).VrniDolzino(), 128);
  EXPECT_EQ(T_SOCKADDR_IN4().VrniVelikost(), 16);
  EXPECT_EQ(T_SOCKADDR_IN6().VrniVelikost(), 28);

  // A received IPv6 address copied in; a source longer than the storage is refused.
  T_SOCKADDR_IN6 v6(7, &a6);
  T_SOCKADDR_STORAGE kopija(v6.VrniNaslov(), sizeof(sockaddr_in6));
  EXPECT_EQ(Besedilo(kopija), "[::1]");
  unsigned char dolg[129];
  std::memset(dolg, 0xAB, sizeof dolg);
  // One byte more than the storage holds: nothing is taken over, and the length stays that of an
  // empty address. A null source ends the same way.
  EXPECT_EQ(T_SOCKADDR_STORAGE(dolg, sizeof dolg).VrniDolzino(), 2);
  EXPECT_EQ(T_SOCKADDR_STORAGE(nullptr, 16).VrniDolzino(), 2);

  RNizA a("ostane");
  unsigned short vrata = 99;
  // On failure neither output is touched: the text and the port keep what they held before the
  // call.
  EXPECT_STATUS(T_SOCKADDR_STORAGE(AF_UNIX).VrniBesedilo(a, &vrata), NAPAKA_NEPODPRTO);
  EXPECT_STREQ(a.VrniNiz(), "ostane");
  EXPECT_EQ(vrata, 99);
  // An IPv4 structure claiming the IPv6 family is not read past its end.
  T_SOCKADDR_IN4 lazen;
  lazen.naslov.sin_family = AF_INET6;
  EXPECT_STATUS(lazen.VrniBesedilo(a, &vrata), NAPAKA_NEPODPRTO);
}

TEST(VticnicaNiti, DesetMegabajtovVObeSmeri) {
  Poslusalec p;
  RVticnica odjemalec, streznik;
  p.Povezi(odjemalec, streznik);
  constexpr size_t kVelikost = 10 << 20;
  std::vector<unsigned char> tja(kVelikost);
  // The term i * 7 alone repeats every 256 bytes. Adding i >> 13 shifts the pattern by one in each
  // following 8 KiB, so a lost or doubled block of that size shows up as a mismatch.
  for (size_t i = 0; i < kVelikost; ++i) tja[i] = static_cast<unsigned char>(i * 7 + (i >> 13));

  // The server echoes every byte back inverted.
  std::thread nit([&] {
    std::vector<unsigned char> b(kVelikost);
    // One call has to gather all 10 MiB, however the stream is cut up. The server reads everything
    // before it answers, so the client can finish its write before it starts to read without both
    // sides waiting on each other.
    size_t r = streznik.Beri(b.data(), kVelikost);
    EXPECT_EQ(r, kVelikost);
    EXPECT_EQ(streznik.VrniStanje(), 0);
    for (auto &c : b) c = static_cast<unsigned char>(~c);
    EXPECT_EQ(streznik.Pisi(b.data(), kVelikost), kVelikost);
    EXPECT_EQ(streznik.Izprazni(), 0);
  });
  EXPECT_EQ(odjemalec.Pisi(tja.data(), kVelikost), kVelikost);
  EXPECT_EQ(odjemalec.VrniStanje(), 0);
  std::vector<unsigned char> nazaj(kVelikost);
  EXPECT_EQ(odjemalec.Beri(nazaj.data(), kVelikost), kVelikost);
  nit.join();
  for (size_t i = 0; i < kVelikost; ++i) {
    // The cast is needed because ~ works on int: for 0x01 it gives -2, which would never equal the
    // byte 0xFE. The loop stops at the first difference to avoid millions of failures.
    if (nazaj[i] != static_cast<unsigned char>(~tja[i])) {
      ADD_FAILURE() << "byte " << i;
      break;
    }
  }
}

TEST(VticnicaNiti, KonecPodatkovInPrejmiPoslji) {
  Poslusalec p;
  RVticnica odjemalec, streznik;
  p.Povezi(odjemalec, streznik);
  EXPECT_EQ(odjemalec.Poslji("ab", 2, 0), 2);
  char b[10] = {};
  EXPECT_EQ(streznik.Prejmi(b, 1, 0), 1);
  EXPECT_EQ(streznik.Prejmi(b + 1, 1, 0), 1);
  EXPECT_STREQ(b, "ab");

  EXPECT_EQ(odjemalec.Pisi("1234", 4), 4u);
  // Only the client's sending direction ends. The server still gets the 4 bytes already sent; its
  // request for 10 then stops short, and the status says that the data ended.
  EXPECT_EQ(odjemalec.Zaustavi(SHUT_WR), 0);
  EXPECT_EQ(streznik.Beri(b, 10), 4u);
  EXPECT_STATUS(streznik.VrniStanje(), NAPAKA_KONECPODATKOV);
  EXPECT_EQ(std::string(b, 4), "1234");
  EXPECT_EQ(streznik.Prejmi(b, 10, 0), 0);
  EXPECT_STATUS(streznik.VrniStanje(), NAPAKA_KONECPODATKOV);

  // Writing to a peer that has gone fails with a status, not with SIGPIPE.
  EXPECT_EQ(odjemalec.Zapri(), 0);
  std::vector<char> veliko(1 << 20);
  // The loop below runs only while the kept status is not negative, so the end-of-data status of
  // the last read must not linger.
  EXPECT_EQ(streznik.Izprazni(), 0);
  size_t poslano = 0;
  // The first write after the peer has closed can still succeed, because the data just goes into
  // the kernel's buffer. The reset comes back later, so up to 8 writes of 1 MiB are tried.
  for (int i = 0; i < 8 && streznik.VrniStanje() >= 0; ++i)
    poslano += streznik.Pisi(veliko.data(), veliko.size());
  EXPECT_LT(poslano, 8u << 20);
  EXPECT_STATUS(streznik.VrniStanje(), NAPAKA_PISANJE);  // WSAECONNRESET is not in the table
  EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAECONNRESET));
}

TEST(VticnicaNiti, ZavrnjenaPovezavaInNapake) {
  // A bound socket that does not listen refuses connections.
  RVticnica vezana;
  ASSERT_EQ(vezana.Ustvari(AF_INET, SOCK_STREAM, 0), 0);
  in_addr lo = V4("127.0.0.1");
  ASSERT_EQ(vezana.Vezi(T_SOCKADDR_IN4(0, &lo)), 0);
  T_SOCKADDR_IN4 naslov;
  // The port found here stays taken while vezana lives. That makes the refusal below certain and
  // later gives the address-in-use error.
  ASSERT_EQ(vezana.VrniLastniNaslov(naslov), 0);

  RVticnica v;
  ASSERT_EQ(v.Ustvari(AF_INET, SOCK_STREAM, 0), 0);
  EXPECT_STATUS(v.Povezi(naslov), NAPAKA_ZAVRNJENO);
  EXPECT_EQ(WSAGetLastError(), 10061);
  EXPECT_STATUS(v.VrniStanje(), NAPAKA_ZAVRNJENO);

  // Unlisted errors give the operation's own code.
  EXPECT_STATUS(v.Vezi(naslov), NAPAKA_VEZAVA);  // address in use
  T_SOCKADDR_IN4 soigralec;
  EXPECT_STATUS(v.VrniNaslovSoigralca(soigralec), NAPAKA_IMESOGOVORNIKA);
  EXPECT_STATUS(RVticnica().Ustvari(12345, SOCK_STREAM, 0), NAPAKA_ODPIRANJE);
  int vrednost = 1;
  EXPECT_EQ(v.NastaviMoznost(SO_REUSEADDR, reinterpret_cast<char *>(&vrednost), sizeof vrednost), 0);
  // Cleared first, so that the 1 checked below can only have come from the socket.
  vrednost = 0;
  int dolzina = sizeof vrednost;
  EXPECT_EQ(v.VrniMoznost(SO_REUSEADDR, reinterpret_cast<char *>(&vrednost), &dolzina), 0);
  EXPECT_EQ(vrednost, 1);
  EXPECT_STATUS(v.NastaviMoznost(-77, "", 0), NAPAKA_NASTAVITEVOPCIJE);
  // Sending on an unconnected socket returns 0 and not a negative number; the failure shows in the
  // status.
  EXPECT_EQ(v.Poslji("x", 1, 0), 0);
  EXPECT_STATUS(v.VrniStanje(), NAPAKA_PISANJE);
}

TEST(VticnicaNiti, ZapiranjeInPrevzem) {
  RVticnica v;
  ASSERT_EQ(v.Ustvari(AF_INET6, SOCK_STREAM, 0), 0);
  EXPECT_EQ(v.Zapri(), 0);
  // Closing with no handle is a remark, not an error: its status is the positive 1, which passes a
  // check for negative values.
  EXPECT_STATUS(v.Zapri(), OPOMBA_NIROCAJA);
  EXPECT_EQ(v.VrniStanje(), 1);

  // A handle that is no socket is forgotten, not closed.
  int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(v.Prevzemi(static_cast<SOCKET>(fd)), 0);
  EXPECT_STATUS(v.Zapri(), OPOMBA_NIROCAJA);
  EXPECT_EQ(v.VrniVticnico(), INVALID_SOCKET);
  struct stat st;
  // The descriptor is still open after Zapri, so the test has to close it itself.
  EXPECT_EQ(fstat(fd, &st), 0);
  close(fd);

  ASSERT_EQ(v.Ustvari(AF_INET, SOCK_DGRAM, 0), 0);
  // Izpusti hands the open socket to the caller. The first closesocket succeeds, which shows that
  // Zapri left it alone; the second fails because the socket is gone.
  SOCKET s = v.Izpusti();
  EXPECT_EQ(v.VrniVticnico(), INVALID_SOCKET);
  EXPECT_STATUS(v.Zapri(), OPOMBA_NIROCAJA);
  EXPECT_EQ(closesocket(s), 0);
  EXPECT_EQ(closesocket(s), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAENOTSOCK));
}

}  // namespace
