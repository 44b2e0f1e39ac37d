/*
 * Maps a tag to its byte offset in a table that grows at its end, through a hash table with linear
 * probing. A look-up first checks that the last slot taken in is unchanged, then probes, and on a
 * miss walks the slots not yet indexed, adding each one on the way. The hash table holds offsets
 * only, so each comparison reads the tag table itself, which must be the one that was indexed.
 */
#include "lang/dictionaries/kazalooznak.h"

#include <cstring>

#include "lang/codec/msd.h"

namespace {

uint32_t Zgostitev(const char *oznaka) {
  uint32_t h = 2166136261u;
  for (size_t k = 0; k < TJT_DOLZINA_OZNAKE; ++k) h = (h ^ static_cast<unsigned char>(oznaka[k])) * 16777619u;
  return h;
}

}  // namespace

void RKazaloOznak::Pocisti() {
  reze_.assign(reze_.empty() ? 4096 : reze_.size(), 0);
  stevilo_ = 0;
  pregledano_ = 0;
  std::memset(zadnja_, 0, sizeof zadnja_);
}

void RKazaloOznak::Povecaj(const char *tabela) {
  // Doubling from 4096 keeps the size a power of two, which the masks rely on.
  std::vector<uint32_t> stare(reze_.size() * 2, 0);
  stare.swap(reze_);
  stevilo_ = 0;
  for (uint32_t r : stare)
    if (r) Vstavi(tabela, r - 1);
}

void RKazaloOznak::Vstavi(const char *tabela, uint32_t id) {
  if (reze_.empty()) reze_.assign(4096, 0);
  // At most half the places are filled, so every probe reaches an empty one and ends.
  if (2 * (stevilo_ + 1) > reze_.size()) Povecaj(tabela);
  const size_t maska = reze_.size() - 1;
  for (size_t i = Zgostitev(tabela + id) & maska;; i = (i + 1) & maska)
    if (!reze_[i]) {
      reze_[i] = id + 1;
      ++stevilo_;
      return;
    }
}

void RKazaloOznak::Dodaj(const char *tabela, uint32_t id) {
  Vstavi(tabela, id);
  pregledano_ = id + DOLZINA_MSD;
  std::memcpy(zadnja_, tabela + id, sizeof zadnja_);
}

int64_t RKazaloOznak::Najdi(const char *tabela, size_t velikost, const char *oznaka, size_t &konec) {
  // A table emptied, cut short or refilled is indexed anew.
  if (pregledano_ && std::memcmp(zadnja_, tabela + pregledano_ - DOLZINA_MSD, sizeof zadnja_) != 0) Pocisti();
  if (!reze_.empty()) {
    const size_t maska = reze_.size() - 1;
    for (size_t i = Zgostitev(oznaka) & maska; reze_[i]; i = (i + 1) & maska)
      if (std::memcmp(tabela + reze_[i] - 1, oznaka, DOLZINA_MSD) == 0) return reze_[i] - 1;
  }
  // The slots added since the last look: indexed as they are passed.
  size_t i = pregledano_;
  for (; tabela[i]; i += DOLZINA_MSD) {
    Dodaj(tabela, static_cast<uint32_t>(i));
    if (std::memcmp(tabela + i, oznaka, DOLZINA_MSD) == 0) return static_cast<int64_t>(i);
    if (i + 2 * DOLZINA_MSD > velikost) break;  // a table without its empty slot
  }
  konec = i;
  return -1;
}
