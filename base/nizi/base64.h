// Base64 (RFC 4648 standard alphabet), incremental in both directions, and
// as a stream converter that encodes writes and decodes reads.
#pragma once

#include "base/tokovi/pretvornik.h"

class RBase64 : public virtual RElement {
 public:
  size_t Kodiraj(const void *podatki, size_t n, RNizA &izhod, bool zakljuci);
  // The buffer needs room for 4 x ((pending + n) / 3 + 1) + 1 bytes.
  size_t Kodiraj(const void *podatki, size_t n, char *izhod, bool zakljuci);
  size_t Kodiraj(const void *podatki, size_t n, RTokPodatkov &tok, bool zakljuci);

  size_t Dekodiraj(const char *besedilo, RTokPodatkov &tok, bool *konec);
  // The buffer needs room for 3 x (length + 3) / 4 bytes.
  size_t Dekodiraj(const char *besedilo, void *izhod, bool *konec);

 protected:
  // Value of a character (0..63, 64 for '='), or -1 for one that is skipped.
  static int Vrednost(unsigned char c);
  // Decodes four values; returns the bytes (1 to 3), fewer when '=' ends the data.
  static size_t DekodirajSkupino(const unsigned char z[4], unsigned char izhod[3]);
  static void KodirajSkupino(const unsigned char v[3], char izhod[4]);
  // The final group of 1 or 2 pending bytes with its '=' fill.
  void KoncnaSkupina(char izhod[4]);

  template <class Izhod>
  size_t KodirajV(const void *podatki, size_t n, bool zakljuci, Izhod izhod);
  template <class Izhod>
  size_t DekodirajV(const char *besedilo, bool *konec, Izhod izhod);

  unsigned char vhod[3] = {};
  size_t steviloVhoda = 0;
  unsigned char znaki[4] = {};
  size_t steviloZnakov = 0;
};

class RBase64Tok : public RPretvornikToka, public RBase64 {
 public:
  RBase64Tok(size_t skupinVVrstici, RTokPodatkov *notranji);

  int32_t Pripni(RTokPodatkov *notranji) override;
  RTokPodatkov *Odpni() override;
  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;

 private:
  void PisiZnake(const char *z, size_t n);

  size_t skupinVVrstici;
  size_t skupinVVrstico = 0;
  unsigned char dekodirano[3] = {};
  size_t naVoljo = 0;
  size_t naslednji = 0;
};
