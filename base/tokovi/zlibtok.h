// Compresses what passes through into the zlib format (deflate).
#pragma once

#include "base/tokovi/pretvornik.h"

struct z_stream_s;

class RZLibKodirnikTokaPodatkov : public RPretvornikToka {
 public:
  RZLibKodirnikTokaPodatkov(int stopnja, uint32_t velikostMedpomnilnika, RTokPodatkov *notranji);
  ~RZLibKodirnikTokaPodatkov() override;

  // Finishes the compressed stream and resets for the next one.
  RTokPodatkov *Odpni() override;
  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  // Sync flush: what was written so far becomes inflatable.
  int32_t Izprazni() override;

 private:
  // Deflates with `nacin` until the output buffer is left with room.
  void Iztisni(int nacin);

  z_stream_s *stanjeZ;
  uint32_t velikost;
  unsigned char *medpomnilnik;
};
