// TCP/IP sockets as data streams, and socket addresses behind one interface
// that the socket calls take and that prints an address.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "base/tokovi/tok.h"
#include "platform/winsock.h"

class T_SOCKADDR {
 public:
  virtual ~T_SOCKADDR() = default;
  virtual sockaddr *VrniNaslov() = 0;
  virtual const sockaddr *VrniNaslov() const = 0;
  // The size of the structure: the length given to every socket call.
  virtual int VrniVelikost() const = 0;
  // The length of the address it holds, by its family.
  virtual int VrniDolzino() const = 0;

  // IPv4 as "a.b.c.d", IPv6 as "[...]"; `vrata` (when given) gets the port.
  // 0, or NAPAKA_NEPODPRTO for another family, which leaves the text alone.
  int32_t VrniBesedilo(RNizA &besedilo, unsigned short *vrata) const;
  int32_t VrniBesedilo(RNizU &besedilo, unsigned short *vrata) const;

 private:
  // The text into `izhod` (room for 42 bytes); false for another family.
  bool Besedilo(char *izhod, unsigned short *vrata) const;
};

template <class T>
class T_SOCKADDR_P : public T_SOCKADDR {
 public:
  sockaddr *VrniNaslov() override { return reinterpret_cast<sockaddr *>(&naslov); }
  const sockaddr *VrniNaslov() const override { return reinterpret_cast<const sockaddr *>(&naslov); }
  int VrniVelikost() const override { return static_cast<int>(sizeof(T)); }
  int VrniDolzino() const override { return static_cast<int>(sizeof(T)); }

  T naslov{};
};

// Ports are given in host byte order.
class T_SOCKADDR_IN4 : public T_SOCKADDR_P<sockaddr_in> {
 public:
  explicit T_SOCKADDR_IN4(unsigned short vrata = 0, const in_addr *naslov = nullptr);
};

class T_SOCKADDR_IN6 : public T_SOCKADDR_P<sockaddr_in6> {
 public:
  explicit T_SOCKADDR_IN6(unsigned short vrata = 0, const in6_addr *naslov = nullptr);
};

class T_SOCKADDR_STORAGE : public T_SOCKADDR_P<sockaddr_storage> {
 public:
  explicit T_SOCKADDR_STORAGE(unsigned short druzina = 0);
  // A copy of a received address of at most 128 bytes; a longer or null one
  // leaves the storage zeroed.
  T_SOCKADDR_STORAGE(const void *podatki, size_t dolzina);
  T_SOCKADDR_STORAGE(unsigned short vrata, const in_addr &naslov);
  T_SOCKADDR_STORAGE(unsigned short vrata, const in6_addr &naslov);

  int VrniDolzino() const override;
};

// A socket as a stream: Beri and Pisi move every byte asked for or say why
// they stopped. Each operation leaves its own outcome in the status.
class RVticnica : public virtual RTokPodatkov {
 public:
  explicit RVticnica(SOCKET s = INVALID_SOCKET) : vticnica(s) {}
  RVticnica(const RVticnica &) = delete;
  RVticnica &operator=(const RVticnica &) = delete;
  ~RVticnica() override;

  int32_t Ustvari(int druzina, int vrsta, int protokol);
  // Takes s; a socket already held is not closed.
  int32_t Prevzemi(SOCKET s);
  SOCKET Izpusti();

  int32_t Povezi(const T_SOCKADDR &naslov);
  int32_t Vezi(const T_SOCKADDR &naslov);
  // 0xFFFFFFFF: the system's maximum backlog.
  int32_t Poslusaj(unsigned zaledje);
  int32_t Sprejmi(RVticnica &nova, T_SOCKADDR *naslov);
  int32_t Zaustavi(int kako);
  int32_t VrniLastniNaslov(T_SOCKADDR &naslov);
  int32_t VrniNaslovSoigralca(T_SOCKADDR &naslov);
  int32_t NastaviMoznost(int moznost, const char *vrednost, int dolzina, int raven = SOL_SOCKET);
  int32_t VrniMoznost(int moznost, char *vrednost, int *dolzina, int raven = SOL_SOCKET);

  // One recv or send; 0 on failure or when the peer has closed (NAPAKA_KONECPODATKOV).
  int Prejmi(char *medpomnilnik, int velikost, int zastavice);
  int Poslji(const char *podatki, int dolzina, int zastavice);

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  // 0 closed, OPOMBA_NIROCAJA nothing (left) to close.
  int32_t Zapri() override;
  int32_t Izprazni() override;

  SOCKET VrniVticnico() const { return vticnica; }

 protected:
  SOCKET vticnica;

 private:
  // Stores the outcome of a call: 0, or the Winsock error mapped.
  int32_t Izid(bool uspeh, int32_t privzeto);
};
