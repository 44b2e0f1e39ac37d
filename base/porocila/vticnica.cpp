/*
 * Wraps sockets and their addresses for the library's streams. Addresses travel as a pointer with
 * a size, both taken from the T_SOCKADDR object, so one method serves IPv4 and IPv6. Results end
 * up in the stream status, mostly through Izid, which turns the last socket error into a library
 * code. Prejmi and Poslji make a single socket call, while Beri and Pisi repeat it until the whole
 * length is done or the connection fails or ends.
 */
#include "base/porocila/vticnica.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Longest piece one socket call takes: its lengths are 32-bit.
constexpr size_t NAJVEC_NA_KLIC = INT_MAX;

// The bracketed IPv6 form: the first run of zero groups, whatever its
// length, becomes "::"; later zero groups are written out.
void BesediloIPv6(const in6_addr &a, char *izhod, size_t prostor) {
  size_t d = 0;
  auto dodaj = [&](const char *oblika, unsigned vrednost) {
    // One place is kept for the closing 0; once the buffer is full, further parts are dropped.
    if (d + 1 >= prostor) return;
    int r = std::snprintf(izhod + d, prostor - d, oblika, vrednost);
    // snprintf returns the length it wanted, not what fitted, so the advance is limited to the
    // room that was left.
    if (r > 0) d += std::min(static_cast<size_t>(r), prostor - d - 1);
  };
  auto skupina = [&](int i) { return static_cast<unsigned>(a.s6_addr[2 * i] << 8 | a.s6_addr[2 * i + 1]); };
  dodaj("[", 0);
  for (int i = 0; i < 8; ++i) {
    unsigned g = skupina(i);
    if (g != 0) {
      dodaj(i == 0 ? "%x" : ":%x", g);
      continue;
    }
    // The first colon is written here, the second by the next group or, at the end, by the line
    // below. fe80,0,0,0,0,0,0,1 gives [fe80::1], and eight zero groups give [::].
    dodaj(":", 0);
    while (i < 8 && skupina(i) == 0) ++i;
    if (i == 8) dodaj(":", 0);
    for (; i < 8; ++i) dodaj(":%x", skupina(i));
    break;
  }
  dodaj("]", 0);
}

}  // namespace

// The buffer must hold 42 characters, enough for the longer IPv6 form. On false neither izhod nor
// vrata has been touched.
bool T_SOCKADDR::Besedilo(char *izhod, unsigned short *vrata) const {
  const sockaddr *n = VrniNaslov();
  // The family field alone does not make the structure large enough.
  int velikost = VrniVelikost();
  if (n->sa_family == AF_INET && velikost >= static_cast<int>(sizeof(sockaddr_in))) {
    sockaddr_in a;
    // Copied rather than cast, so neither the alignment nor the declared type of the source
    // matters.
    std::memcpy(&a, n, sizeof a);
    const auto *b = reinterpret_cast<const unsigned char *>(&a.sin_addr);
    std::snprintf(izhod, 16, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    if (vrata) *vrata = ntohs(a.sin_port);
    return true;
  }
  if (n->sa_family == AF_INET6 && velikost >= static_cast<int>(sizeof(sockaddr_in6))) {
    sockaddr_in6 a;
    std::memcpy(&a, n, sizeof a);
    // 42 is two brackets, 39 characters for eight full groups with seven colons, and the closing
    // 0.
    BesediloIPv6(a.sin6_addr, izhod, 42);
    if (vrata) *vrata = ntohs(a.sin6_port);
    return true;
  }
  return false;
}

int32_t T_SOCKADDR::VrniBesedilo(RNizA &besedilo, unsigned short *vrata) const {
  char b[42] = {};
  if (!Besedilo(b, vrata)) return NAPAKA_NEPODPRTO;
  besedilo.Nastavi(b);
  return 0;
}

int32_t T_SOCKADDR::VrniBesedilo(RNizU &besedilo, unsigned short *vrata) const {
  char b[42] = {};
  if (!Besedilo(b, vrata)) return NAPAKA_NEPODPRTO;
  char16_t u[42] = {};
  // The text is plain ASCII, so each character widens to one UTF-16 unit.
  for (size_t i = 0; b[i]; ++i) u[i] = static_cast<unsigned char>(b[i]);
  besedilo.Nastavi(u);
  return 0;
}

// The port is given in host order. Without an address the field stays zero, the wildcard address.
T_SOCKADDR_IN4::T_SOCKADDR_IN4(unsigned short vrata, const in_addr *a) {
  std::memset(&naslov, 0, sizeof naslov);
  naslov.sin_family = AF_INET;
  naslov.sin_port = htons(vrata);
  if (a) naslov.sin_addr = *a;
}

T_SOCKADDR_IN6::T_SOCKADDR_IN6(unsigned short vrata, const in6_addr *a) {
  std::memset(&naslov, 0, sizeof naslov);
  naslov.sin6_family = AF_INET6;
  naslov.sin6_port = htons(vrata);
  if (a) naslov.sin6_addr = *a;
}

T_SOCKADDR_STORAGE::T_SOCKADDR_STORAGE(unsigned short druzina) {
  std::memset(&naslov, 0, sizeof naslov);
  naslov.ss_family = druzina;
}

T_SOCKADDR_STORAGE::T_SOCKADDR_STORAGE(const void *podatki, size_t dolzina) {
  std::memset(&naslov, 0, sizeof naslov);
  // Data that is null or too long is not cut but ignored, which leaves family 0.
  if (podatki && dolzina <= sizeof naslov) std::memcpy(&naslov, podatki, dolzina);
}

T_SOCKADDR_STORAGE::T_SOCKADDR_STORAGE(unsigned short vrata, const in_addr &a) {
  T_SOCKADDR_IN4 v4(vrata, &a);
  std::memset(&naslov, 0, sizeof naslov);
  std::memcpy(&naslov, &v4.naslov, sizeof v4.naslov);
}

T_SOCKADDR_STORAGE::T_SOCKADDR_STORAGE(unsigned short vrata, const in6_addr &a) {
  T_SOCKADDR_IN6 v6(vrata, &a);
  std::memset(&naslov, 0, sizeof naslov);
  std::memcpy(&naslov, &v6.naslov, sizeof v6.naslov);
}

// The length follows from the family stored now, so it changes when a call fills the structure in.
// An unknown family gets the full storage size.
int T_SOCKADDR_STORAGE::VrniDolzino() const {
  switch (naslov.ss_family) {
    case 0: return 2;
    case AF_INET: return static_cast<int>(sizeof(sockaddr_in));
    case AF_INET6: return static_cast<int>(sizeof(sockaddr_in6));
    default: return static_cast<int>(sizeof naslov);
  }
}

// Named with its class, because a destructor does not dispatch to derived overrides anyway.
RVticnica::~RVticnica() { RVticnica::Zapri(); }

// Must come straight after the socket call, before anything else can change the thread's last
// error. Success also clears an earlier error status.
int32_t RVticnica::Izid(bool uspeh, int32_t privzeto) {
  int32_t s = uspeh ? 0 : PretvoriKodoNapake(static_cast<uint32_t>(WSAGetLastError()), privzeto);
  NastaviStanje(s);
  return s;
}

// The object should hold no socket yet: a new handle replaces the old one without closing it. On
// failure the old one stays.
int32_t RVticnica::Ustvari(int druzina, int vrsta, int protokol) {
  SOCKET s = winsock::socket(druzina, vrsta, protokol);
  if (s != INVALID_SOCKET) vticnica = s;
  return Izid(s != INVALID_SOCKET, NAPAKA_ODPIRANJE);
}

int32_t RVticnica::Prevzemi(SOCKET s) {
  vticnica = s;
  NastaviStanje(0);
  return 0;
}

// Ownership passes to the caller, and the destructor then finds nothing to close.
SOCKET RVticnica::Izpusti() {
  SOCKET s = vticnica;
  vticnica = INVALID_SOCKET;
  NastaviStanje(0);
  return s;
}

int32_t RVticnica::Povezi(const T_SOCKADDR &naslov) {
  return Izid(winsock::connect(vticnica, naslov.VrniNaslov(), naslov.VrniVelikost()) == 0,
              NAPAKA_POVEZOVANJE);
}

int32_t RVticnica::Vezi(const T_SOCKADDR &naslov) {
  return Izid(winsock::bind(vticnica, naslov.VrniNaslov(), naslov.VrniVelikost()) == 0, NAPAKA_VEZAVA);
}

int32_t RVticnica::Poslusaj(unsigned zaledje) {
  int z = zaledje == 0xFFFFFFFFu ? WINSOCK_SOMAXCONN : static_cast<int>(zaledje);
  return Izid(winsock::listen(vticnica, z) == 0, NAPAKA_POSLUSANJE);
}

// The accepted socket goes to nova, which must be empty as for Prevzemi, while the result is kept
// in the listening object. Passing no address is allowed.
int32_t RVticnica::Sprejmi(RVticnica &nova, T_SOCKADDR *naslov) {
  int velikost = naslov ? naslov->VrniVelikost() : 0;
  SOCKET s = winsock::accept(vticnica, naslov ? naslov->VrniNaslov() : nullptr, naslov ? &velikost : nullptr);
  if (s != INVALID_SOCKET) nova.Prevzemi(s);
  return Izid(s != INVALID_SOCKET, NAPAKA_SPREJEM);
}

int32_t RVticnica::Zaustavi(int kako) {
  return Izid(winsock::shutdown(vticnica, kako) == 0, NAPAKA_ZAUSTAVITEVVTICNICE);
}

int32_t RVticnica::VrniLastniNaslov(T_SOCKADDR &naslov) {
  // Goes in as the capacity of the address; the length that comes back is not passed on.
  int velikost = naslov.VrniVelikost();
  return Izid(winsock::getsockname(vticnica, naslov.VrniNaslov(), &velikost) == 0, NAPAKA_LOKALNOIME);
}

int32_t RVticnica::VrniNaslovSoigralca(T_SOCKADDR &naslov) {
  int velikost = naslov.VrniVelikost();
  return Izid(winsock::getpeername(vticnica, naslov.VrniNaslov(), &velikost) == 0, NAPAKA_IMESOGOVORNIKA);
}

int32_t RVticnica::NastaviMoznost(int moznost, const char *vrednost, int dolzina, int raven) {
  return Izid(winsock::setsockopt(vticnica, raven, moznost, vrednost, dolzina) == 0, NAPAKA_NASTAVITEVOPCIJE);
}

int32_t RVticnica::VrniMoznost(int moznost, char *vrednost, int *dolzina, int raven) {
  return Izid(winsock::getsockopt(vticnica, raven, moznost, vrednost, dolzina) == 0, NAPAKA_BRANJEOPCIJE);
}

// Returns 0 both on an error and when the peer has closed; only the status tells them apart.
int RVticnica::Prejmi(char *medpomnilnik, int velikost, int zastavice) {
  int r = winsock::recv(vticnica, medpomnilnik, velikost, zastavice);
  if (r == SOCKET_ERROR) {
    Izid(false, NAPAKA_BRANJE);
    return 0;
  }
  NastaviStanje(r == 0 ? NAPAKA_KONECPODATKOV : 0);
  return r;
}

int RVticnica::Poslji(const char *podatki, int dolzina, int zastavice) {
  int r = winsock::send(vticnica, podatki, dolzina, zastavice);
  if (r == SOCKET_ERROR) {
    Izid(false, NAPAKA_PISANJE);
    return 0;
  }
  NastaviStanje(0);
  return r;
}

// A stream socket may deliver less than asked, so reading goes on: for n = 10, pieces of 4 and 6
// make one full read. If the peer closes after the 4, the result is 4 with NAPAKA_KONECPODATKOV.
size_t RVticnica::Beri(void *medpomnilnik, size_t n) {
  NastaviStanje(0);
  auto *b = static_cast<char *>(medpomnilnik);
  size_t prispelo = 0;
  while (prispelo < n) {
    int kos = static_cast<int>(std::min(n - prispelo, NAJVEC_NA_KLIC));
    int r = winsock::recv(vticnica, b + prispelo, kos, 0);
    if (r == 0) {
      NastaviStanje(NAPAKA_KONECPODATKOV);
      break;
    }
    if (r == SOCKET_ERROR) {
      Izid(false, NAPAKA_BRANJE);
      break;
    }
    prispelo += static_cast<size_t>(r);
  }
  return prispelo;
}

// A partial send continues from where it stopped, so a result below n means an error, with its
// code in the status.
size_t RVticnica::Pisi(const void *podatki, size_t n) {
  NastaviStanje(0);
  const auto *p = static_cast<const char *>(podatki);
  size_t poslano = 0;
  while (poslano < n) {
    int kos = static_cast<int>(std::min(n - poslano, NAJVEC_NA_KLIC));
    int r = winsock::send(vticnica, p + poslano, kos, 0);
    if (r == SOCKET_ERROR) {
      Izid(false, NAPAKA_PISANJE);
      break;
    }
    poslano += static_cast<size_t>(r);
  }
  return poslano;
}

int32_t RVticnica::Zapri() {
  if (vticnica == INVALID_SOCKET) {
    NastaviStanje(OPOMBA_NIROCAJA);
    return OPOMBA_NIROCAJA;
  }
  if (closesocket(vticnica) == 0) {
    vticnica = INVALID_SOCKET;
    NastaviStanje(0);
    return 0;
  }
  // The handle no longer names a socket, so it is forgotten as if none had been open. After other
  // errors it is kept, and Zapri can be tried again.
  if (WSAGetLastError() == static_cast<int>(WSAENOTSOCK)) {
    vticnica = INVALID_SOCKET;
    NastaviStanje(OPOMBA_NIROCAJA);
    return OPOMBA_NIROCAJA;
  }
  return Izid(false, NAPAKA_ZAPIRANJE);
}

// Nothing is buffered in this class, so there is nothing to push out.
int32_t RVticnica::Izprazni() {
  NastaviStanje(0);
  return 0;
}
