/*
 * Generates MT19937 numbers from a state of N words that is renewed as a whole once used up.
 * Seeding fills the state and marks it as spent, so the next draw renews it first; a generator
 * never seeded takes its seed from the clock on first use. The VN class runs the same code under a
 * lock.
 */
#include "base/jedro/nakljucno.h"

#include <cstring>
#include <ctime>

namespace {
constexpr size_t kM = 397;
constexpr uint32_t kMatrika = 0x9908B0DFu;
constexpr uint32_t kZgornji = 0x80000000u;
constexpr uint32_t kSpodnji = 0x7FFFFFFFu;
}  // namespace

void RNakljucno::Seme(uint32_t s) {
  mt_[0] = s;
  for (size_t i = 1; i < N; ++i)
    mt_[i] = 1812433253u * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + static_cast<uint32_t>(i);
  // Marks the words as used up; the next draw starts with a renewal.
  mti_ = N;
}

void RNakljucno::NastaviSeme(unsigned seme) { Seme(seme); }

void RNakljucno::NastaviKljuc(const unsigned *kljuc, size_t dolzina) {
  // An empty key is taken as the one-word key {0}.
  static const unsigned kPrazen[1] = {0};
  if (dolzina == 0 || !kljuc) {
    kljuc = kPrazen;
    dolzina = 1;
  }
  Seme(19650218u);
  size_t i = 1, j = 0;
  // Runs for the longer of state and key, so that each word of both takes part; the shorter one is
  // repeated.
  for (size_t k = N > dolzina ? N : dolzina; k; --k) {
    mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525u)) + kljuc[j] + static_cast<uint32_t>(j);
    ++i;
    ++j;
    if (i >= N) {
      mt_[0] = mt_[N - 1];
      i = 1;
    }
    if (j >= dolzina) j = 0;
  }
  for (size_t k = N - 1; k; --k) {
    mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
    ++i;
    if (i >= N) {
      mt_[0] = mt_[N - 1];
      i = 1;
    }
  }
  // Makes sure the state is not all zero, from which the recurrence would never escape.
  mt_[0] = 0x80000000u;
}

void RNakljucno::SamodejnoSeme() {
  // The call is virtual, so in the locking class it enters the mutex a second time.
  if (mti_ == N + 1) NastaviSeme(static_cast<unsigned>(static_cast<uint64_t>(std::time(nullptr))));
}

uint32_t RNakljucno::VrniStevilo() {
  SamodejnoSeme();
  if (mti_ >= N) {
    size_t k = 0;
    for (; k < N - kM; ++k) {
      uint32_t y = (mt_[k] & kZgornji) | (mt_[k + 1] & kSpodnji);
      mt_[k] = mt_[k + kM] ^ (y >> 1) ^ ((y & 1u) ? kMatrika : 0u);
    }
    // From here on the word kM places ahead wraps round to one already renewed in this pass, so
    // the order of the loops must stay.
    for (; k < N - 1; ++k) {
      uint32_t y = (mt_[k] & kZgornji) | (mt_[k + 1] & kSpodnji);
      mt_[k] = mt_[k + kM - N] ^ (y >> 1) ^ ((y & 1u) ? kMatrika : 0u);
    }
    uint32_t y = (mt_[N - 1] & kZgornji) | (mt_[0] & kSpodnji);
    mt_[N - 1] = mt_[kM - 1] ^ (y >> 1) ^ ((y & 1u) ? kMatrika : 0u);
    mti_ = 0;
  }
  uint32_t y = mt_[mti_++];
  // These steps scramble the output alone; the stored word stays as it is.
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

void RNakljucno::Napolni(void *medpomnilnik, size_t n) {
  SamodejnoSeme();
  auto *p = static_cast<unsigned char *>(medpomnilnik);
  // Little-endian words; a partial word takes the lowest-order bytes.
  for (; n >= 4; n -= 4, p += 4) {
    uint32_t v = VrniStevilo();
    for (int b = 0; b < 4; ++b) p[b] = static_cast<unsigned char>(v >> (8 * b));
  }
  // Six bytes take two draws, and the upper half of the second is lost.
  if (n) {
    uint32_t v = VrniStevilo();
    for (size_t b = 0; b < n; ++b) p[b] = static_cast<unsigned char>(v >> (8 * b));
  }
}

void RNakljucnoVN::NastaviKljuc(const unsigned *kljuc, size_t dolzina) {
  RCakalnik c(&odsek_);
  RNakljucno::NastaviKljuc(kljuc, dolzina);
}

void RNakljucnoVN::NastaviSeme(unsigned seme) {
  RCakalnik c(&odsek_);
  RNakljucno::NastaviSeme(seme);
}

void RNakljucnoVN::Napolni(void *medpomnilnik, size_t n) {
  // Held for the whole buffer, so draws of other threads cannot fall in between.
  RCakalnik c(&odsek_);
  RNakljucno::Napolni(medpomnilnik, n);
}

uint32_t RNakljucnoVN::VrniStevilo() {
  RCakalnik c(&odsek_);
  return RNakljucno::VrniStevilo();
}
