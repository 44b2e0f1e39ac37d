/*
 * Turns null-terminated literal arrays into hashed word lists and answers tests against them,
 * along with the less frequent queries of the sentence view. The constructor fills the length and
 * first-byte filters and an open-addressed table; the inline test in the header asks the filters
 * first and walks the table only for what passes them. Building and lookup must fold bytes alike,
 * since a difference would send a token to another slot. The analysis keeps one list per table
 * number and makes it again when that table's pointer changes.
 */
#include "lang/parser/pogledbesed.h"

#include <algorithm>

#include "lang/dictionaries/zbirka.h"

namespace {

char MalaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// The hash of a token's folded text from its length and its first, middle
// and last bytes: a few operations for any length, which the full compare
// of each candidate makes exact.
uint32_t RazprsiMalo(const char *b, size_t n) {
  auto bajt = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(MalaAscii(b[k]))); };
  uint32_t h = static_cast<uint32_t>(n);
  if (n) h = ((h * 31 + bajt(0)) * 31 + bajt(n / 2)) * 31 + bajt(n - 1);
  h *= 0x9E3779B1u;
  return h ^ (h >> 15);
}

}  // namespace

JzSeznamBesed::JzSeznamBesed(const char *const *seznam) {
  for (; seznam && *seznam; ++seznam) {
    const char *l = *seznam;
    if (l[0] == '#')
      stevilo_ = true;
    else
      vnosi_.push_back({l[0] == '!' ? l + 1 : l, l[0] == '!'});
  }
  // A power of two lets a mask replace the modulo, and twice the entries leaves empty slots, which
  // end every probe: 8 entries take 16 slots, 9 take 32.
  size_t velikost = 16;
  while (velikost < 2 * vnosi_.size()) velikost *= 2;
  mesta_.assign(velikost, 0);
  for (size_t e = 0; e < vnosi_.size(); ++e) {
    const std::string &t = vnosi_[e].besedilo;
    najdaljsi_ = std::max(najdaljsi_, t.size());
    if (t.size() < 64) dolzine_ |= uint64_t{1} << t.size();
    if (!t.empty()) {
      const auto c = static_cast<unsigned char>(MalaAscii(t[0]));
      prvi_[c >> 6] |= uint64_t{1} << (c & 63);
    }
    size_t m = RazprsiMalo(t.data(), t.size()) & (velikost - 1);
    while (mesta_[m]) m = (m + 1) & (velikost - 1);
    mesta_[m] = static_cast<uint32_t>(e + 1);
  }
}

bool JzSeznamBesed::UjemaRazprseno(const char *beseda, size_t dolzina, bool brezVelikosti) const {
  const size_t maska = mesta_.size() - 1;
  for (size_t m = RazprsiMalo(beseda, dolzina) & maska; mesta_[m]; m = (m + 1) & maska) {
    const T_VNOS &v = vnosi_[mesta_[m] - 1];
    if (v.besedilo.size() != dolzina) continue;
    bool enako = true;
    // Exact literals are placed by their folded text too, so one that fails on case only moves the
    // probe on to the next slot.
    if (v.tocno && !brezVelikosti)
      enako = v.besedilo.compare(0, dolzina, beseda, dolzina) == 0;
    else
      for (size_t k = 0; enako && k < dolzina; ++k) enako = MalaAscii(v.besedilo[k]) == MalaAscii(beseda[k]);
    if (enako) return true;
  }
  return false;
}

bool JzPogledBesed::JeEna(int32_t i, const char *const *seznam) const {
  const JzTestiBesede t = Testi(i);
  for (; seznam && *seznam; ++seznam)
    if (t.Je(*seznam)) return true;
  return false;
}

char JzPogledBesed::BajtPred(int32_t i, int32_t k) const {
  const int32_t odmik = Odmik(i);
  if (!jedro_.besediloKosa || odmik < k) return 0;
  return jedro_.besediloKosa[odmik - k];
}

const JzSeznamBesed &JzAnaliza1::SeznamBesed(int32_t k) {
  const char *const *seznam = tabeleBesed[k];
  // The array's address is the key, so a new list is made only when the table points elsewhere.
  if (!seznamiBesed_[k] || seznamiBesedIz_[k] != seznam) {
    seznamiBesed_[k] = std::make_shared<const JzSeznamBesed>(seznam);
    seznamiBesedIz_[k] = seznam;
  }
  return *seznamiBesed_[k];
}
