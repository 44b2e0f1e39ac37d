// A read-only view of a whole open disk file as memory, through a mapping of
// the file: its pages are read when first touched and shared with every
// process that maps the file, so that many small reads at random places
// cost no system call each.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32.h"

class RPogledDatoteke {
 public:
  RPogledDatoteke() = default;
  RPogledDatoteke(const RPogledDatoteke &) = delete;
  RPogledDatoteke &operator=(const RPogledDatoteke &) = delete;
  ~RPogledDatoteke() { Sprosti(); }

  // Maps the whole file open in `datoteka` (with read access; the handle
  // stays the caller's). 0, or the status of the failure: an empty file,
  // a handle that is not a disk file's, no room for the view.
  int32_t Preslikaj(HANDLE datoteka);
  void Sprosti();

  const uint8_t *Podatki() const { return podatki_; }
  size_t Velikost() const { return velikost_; }

 private:
  HANDLE preslikava_ = nullptr;
  const uint8_t *podatki_ = nullptr;
  size_t velikost_ = 0;
};
