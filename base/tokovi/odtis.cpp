/*
 * Computes CRC-32, MD5 and SHA-1 over data that arrives in pieces of any size, and can do so for
 * bytes passing through a stream. A digest is reset with Ponastavi, fed through Posodobi and
 * finished with Zakljuci; its bytes are the result only after that last step. MD5 and SHA-1 share
 * the gathering of 64-byte blocks, which calls the derived Obdelaj for each full block. Their
 * Zakljuci pads by calling the same Posodobi, so padding passes through blok and steviloBitov like
 * data.
 */
#include "base/tokovi/odtis.h"

#include <array>
#include <cstring>

namespace {

// Entry i is what eight shifts, low bit first, make of the byte i. For i = 128 seven shifts bring
// c down to 1, and the eighth gives 0xEDB88320.
constexpr std::array<uint32_t, 256> TabelaCRC() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr auto kCRC = TabelaCRC();

// n must stay between 1 and 31, since a shift by 32 is undefined; the callers here use 1 to 30.
inline uint32_t Zavrti(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline uint32_t BeriLE(const unsigned char *p) {
  // Only the top byte needs the cast: 0x80 or more shifted by 24 would not fit the int it is
  // promoted to.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
inline uint32_t BeriBE(const unsigned char *p) {
  return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
inline void PisiLE(unsigned char *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void PisiBE(unsigned char *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

}  // namespace

// ---- ROdtisnik ----

int32_t ROdtisnik::ZapisiV(RTokPodatkov &tok) {
  // An earlier error of the stream is kept and nothing is written after it.
  if (tok.VrniStanje() < 0) return tok.VrniStanje();
  tok.Pisi(VrniOdtis(), VrniVelikost());
  return tok.VrniStanje();
}

int32_t ROdtisnik::PreberiIz(RTokPodatkov &tok) {
  tok.BeriElemente(Odtis(), VrniVelikost(), 1);
  return tok.VrniStanje();
}

int32_t RBlokovniOdtisnik::PreberiIz(RTokPodatkov &tok) {
  // Clears the running state and the bit count, so a later Posodobi starts a new message; the
  // digest read next goes into its own array and does not touch them.
  Ponastavi();
  return ROdtisnik::PreberiIz(tok);
}

// ---- CRC-32 ----

void RCRC32::Posodobi(const void *podatki, size_t n) {
  const auto *p = static_cast<const unsigned char *>(podatki);
  uint32_t c = crc;
  // c stays in its running, inverted form between calls, so data split over several calls gives
  // the same value as one call.
  for (size_t i = 0; i < n; ++i) c = (c >> 8) ^ kCRC[(c ^ p[i]) & 0xFF];
  crc = c;
}

// ---- block digests ----

void RBlokovniOdtisnik::Posodobi(const void *podatki, size_t n) {
  const auto *p = static_cast<const unsigned char *>(podatki);
  // Bytes already waiting in blok, derived from the bit count: after 3 bytes the count is 24 and r
  // is 3.
  size_t r = (steviloBitov[0] >> 3) & 63;
  // Both halves are joined to 64 bits before adding, so that a carry out of the low half reaches
  // the high one.
  uint64_t bitov = (uint64_t(steviloBitov[1]) << 32 | steviloBitov[0]) + uint64_t(n) * 8;
  steviloBitov[0] = static_cast<uint32_t>(bitov);
  steviloBitov[1] = static_cast<uint32_t>(bitov >> 32);
  // Too little to fill the block, so the bytes only wait. With r = 60, n = 3 ends here, while n =
  // 4 fills the block and goes on.
  if (n < 64 - r) {
    std::memcpy(blok + r, p, n);
    return;
  }
  size_t prvi = 64 - r;
  std::memcpy(blok + r, p, prvi);
  Obdelaj();
  size_t i = prvi;
  for (; i + 64 <= n; i += 64) {
    std::memcpy(blok, p + i, 64);
    Obdelaj();
  }
  // The rest starts at offset 0, where the next call will expect it. With r = 60 and n = 100, 4
  // bytes finish the first block, 64 make another and 32 remain; the new count of 160 bytes also
  // gives r = 32.
  std::memcpy(blok, p + i, n - i);
}

// ---- MD5 ----

void RMD5::Ponastavi() {
  PonastaviBloke();
  stanje[0] = 0x67452301u;
  stanje[1] = 0xEFCDAB89u;
  stanje[2] = 0x98BADCFEu;
  stanje[3] = 0x10325476u;
}

void RMD5::Obdelaj() {
  static const uint32_t kK[64] = {
      0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
      0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
      0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
      0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
      0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
      0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
      0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
      0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
  static const int kS[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = BeriLE(blok + 4 * i);
  uint32_t a = stanje[0], b = stanje[1], c = stanje[2], d = stanje[3];
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      // Each round takes the sixteen words in another order; this one begins with words 1, 6, 11
      // and 0.
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    uint32_t t = d;
    d = c;
    c = b;
    b = b + Zavrti(a + f + kK[i] + x[g], kS[i]);
    a = t;
  }
  // The block's result is added to the state it started from, which chains the blocks together.
  stanje[0] += a;
  stanje[1] += b;
  stanje[2] += c;
  stanje[3] += d;
}

void RMD5::Zakljuci() {
  unsigned char dolzina[8];
  // The length is saved before padding, because Posodobi counts the padding too. MD5 stores it low
  // byte first.
  PisiLE(dolzina, steviloBitov[0]);
  PisiLE(dolzina + 4, steviloBitov[1]);
  size_t r = (steviloBitov[0] >> 3) & 63;
  unsigned char polnilo[64] = {0x80};
  // Pads to 56 bytes modulo 64, leaving room for the length. r = 3 takes 53 bytes and r = 60 takes
  // 60, running into another block; the amount is 1 to 64, so polnilo suffices.
  Posodobi(polnilo, r < 56 ? 56 - r : 120 - r);
  Posodobi(dolzina, 8);
  for (int i = 0; i < 4; ++i) PisiLE(odtis + 4 * i, stanje[i]);
}

// ---- SHA-1 ----

void RSHA1::Ponastavi() {
  PonastaviBloke();
  stanje[0] = 0x67452301u;
  stanje[1] = 0xEFCDAB89u;
  stanje[2] = 0x98BADCFEu;
  stanje[3] = 0x10325476u;
  stanje[4] = 0xC3D2E1F0u;
}

void RSHA1::Obdelaj() {
  uint32_t w[80];
  for (int i = 0; i < 16; ++i) w[i] = BeriBE(blok + 4 * i);
  // Stretches the 16 words of the block to the 80 that the rounds use, one for each step.
  for (int i = 16; i < 80; ++i) w[i] = Zavrti(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
  uint32_t a = stanje[0], b = stanje[1], c = stanje[2], d = stanje[3], e = stanje[4];
  for (int i = 0; i < 80; ++i) {
    uint32_t f, k;
    if (i < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999u;
    } else if (i < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1u;
    } else if (i < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDCu;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6u;
    }
    uint32_t t = Zavrti(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = Zavrti(b, 30);
    b = a;
    a = t;
  }
  stanje[0] += a;
  stanje[1] += b;
  stanje[2] += c;
  stanje[3] += d;
  stanje[4] += e;
}

void RSHA1::Zakljuci() {
  unsigned char dolzina[8];
  // Saved before padding as in MD5, but with the high half first and in big-endian order.
  PisiBE(dolzina, steviloBitov[1]);
  PisiBE(dolzina + 4, steviloBitov[0]);
  unsigned char b = 0x80;
  Posodobi(&b, 1);
  // Zeros follow one by one until 56 bytes stand in the block. The 8 length bytes then fill it
  // exactly and set off the last Obdelaj.
  b = 0;
  while (((steviloBitov[0] >> 3) & 63) != 56) Posodobi(&b, 1);
  Posodobi(dolzina, 8);
  for (int i = 0; i < 5; ++i) PisiBE(odtis + 4 * i, stanje[i]);
}

// ---- ROdtisnikToka ----

ROdtisnikToka::ROdtisnikToka(ROdtisnik *o, RTokPodatkov *notranji) : odtisnik(o) {
  if (notranji) ROdtisnikToka::Pripni(notranji);
}

ROdtisnikToka::~ROdtisnikToka() {
  // Detaching finishes the digest, so the ROdtisnik must still exist when an attached converter is
  // destroyed.
  if (notranji_) ROdtisnikToka::Odpni();
}

int32_t ROdtisnikToka::Pripni(RTokPodatkov *notranji) {
  // The digest starts afresh with each attached stream and covers what passes until Odpni.
  if (odtisnik) odtisnik->Ponastavi();
  return RPretvornikToka::Pripni(notranji);
}

RTokPodatkov *ROdtisnikToka::Odpni() {
  if (odtisnik) odtisnik->Zakljuci();
  return RPretvornikToka::Odpni();
}

size_t ROdtisnikToka::Beri(void *medpomnilnik, size_t n) {
  // The digest follows the read because only the r bytes actually delivered may count, not the n
  // asked for.
  size_t r = RPretvornikToka::Beri(medpomnilnik, n);
  // The bytes that came with the end of the data count too.
  if (odtisnik) odtisnik->Posodobi(medpomnilnik, r);
  return r;
}

size_t ROdtisnikToka::Pisi(const void *podatki, size_t n) {
  if (odtisnik) odtisnik->Posodobi(podatki, n);
  return RPretvornikToka::Pisi(podatki, n);
}
