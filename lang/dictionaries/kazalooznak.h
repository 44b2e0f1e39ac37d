// An index of a shared tag table by its tags, so that finding a tag's id
// does not scan the table. Tags are only ever added at the table's end, so
// the index takes in the slots it has not seen when a look-up misses; a
// table emptied or refilled under it (a release and a new load of the pair)
// is noticed by its last slot taken in and indexed afresh. The caller holds the table's
// lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class RKazaloOznak {
 public:
  // The id (byte offset) of the 20-byte slot that holds `oznaka` (a
  // normalised tag), or -1 when the table does not hold it; `konec` then is
  // the offset of the table's empty slot (or where the scan stopped at its
  // last room).
  int64_t Najdi(const char *tabela, size_t velikost, const char *oznaka, size_t &konec);
  // Takes in the tag just written at the empty slot `id`.
  void Dodaj(const char *tabela, uint32_t id);

 private:
  void Vstavi(const char *tabela, uint32_t id);
  void Povecaj(const char *tabela);
  void Pocisti();

  std::vector<uint32_t> reze_;  // id + 1, 0 for an empty place
  size_t stevilo_ = 0;
  size_t pregledano_ = 0;  // the table's bytes taken in
  char zadnja_[20] = {};   // the last slot taken in, as it was
};
