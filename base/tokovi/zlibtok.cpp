/*
 * Compresses in both directions around one deflate state: Pisi deflates the caller's bytes into
 * the inner stream, while Beri pulls plain bytes from the inner stream and hands out deflated
 * ones. The one buffer holds output in Pisi and Iztisni but waiting input in Beri, so a write
 * between two reads would destroy input not yet used. Deflate holds data back, so written bytes
 * are sure to have left it only after Izprazni or Odpni.
 */
#include "base/tokovi/zlibtok.h"

#include <zlib.h>
#include <cstring>

#include "platform/heap.h"

namespace {
// A sync flush only ends once deflate leaves more than 6 bytes of the output
// room unused; with less it would repeat its marker for ever.
constexpr uint32_t kNajmanjsiMedpomnilnik = 16;
}  // namespace

RZLibKodirnikTokaPodatkov::RZLibKodirnikTokaPodatkov(int stopnja, uint32_t velikostMedpomnilnika,
                                                     RTokPodatkov *notranji)
    : RPretvornikToka(notranji),
      velikost(velikostMedpomnilnika < kNajmanjsiMedpomnilnik ? kNajmanjsiMedpomnilnik
                                                              : velikostMedpomnilnika) {
  medpomnilnik = static_cast<unsigned char *>(DodeliBlok(velikost));
  // Zeroed memory leaves zlib's allocator hooks null, which makes deflateInit_ use its default
  // ones.
  stanjeZ = static_cast<z_stream_s *>(HeapAlloc(VrniKopico(), HEAP_ZERO_MEMORY, sizeof(z_stream)));
  if (!stanjeZ) SproziIzjemo(IZJEMA_POMNILNIK);
  stanjeZ->avail_out = velikost;
  stanjeZ->next_out = medpomnilnik;
  deflateInit_(stanjeZ, stopnja, "1.2.13", static_cast<int>(sizeof(z_stream)));
}

// deflateEnd frees memory reached through the state block, so it comes before that block is
// released. This body flushes nothing: a complete stream needs Odpni first.
RZLibKodirnikTokaPodatkov::~RZLibKodirnikTokaPodatkov() {
  deflateEnd(stanjeZ);
  SprostiBlok(stanjeZ);
  SprostiBlok(medpomnilnik);
}

size_t RZLibKodirnikTokaPodatkov::Pisi(const void *podatki, size_t n) {
  if (n == 0) {
    NastaviStanje(0);
    return 0;
  }
  if (!ImaNotranjega()) return 0;
  size_t sprejeto = 0;
  const auto *p = static_cast<const unsigned char *>(podatki);
  NastaviStanje(0);
  // avail_in is 32 bits wide: feed larger requests in parts.
  while (sprejeto < n && VrniStanje() >= 0) {
    size_t del = n - sprejeto < 0x40000000u ? n - sprejeto : 0x40000000u;
    stanjeZ->next_in = const_cast<unsigned char *>(p + sprejeto);
    stanjeZ->avail_in = static_cast<uInt>(del);
    // A full buffer may hide more pending output, so deflate runs again; room left over means it
    // has taken this part's input.
    do {
      stanjeZ->avail_out = velikost;
      stanjeZ->next_out = medpomnilnik;
      deflate(stanjeZ, Z_NO_FLUSH);
      size_t nastalo = velikost - stanjeZ->avail_out;
      if (nastalo) {
        notranji_->Pisi(medpomnilnik, nastalo);
        NastaviStanje(notranji_->VrniStanje());
        if (VrniStanje() < 0) break;
      }
    } while (stanjeZ->avail_out == 0);
    // Counts the input deflate took, not the output delivered, so it can include bytes whose
    // output the inner stream refused.
    sprejeto += del - stanjeZ->avail_in;
    if (stanjeZ->avail_in) break;
  }
  // next_in points into the caller's memory, which may be gone by the next call.
  stanjeZ->next_in = nullptr;
  stanjeZ->avail_in = 0;
  return sprejeto;
}

size_t RZLibKodirnikTokaPodatkov::Beri(void *izhod, size_t n) {
  if (n == 0) {
    NastaviStanje(0);
    return 0;
  }
  if (!ImaNotranjega()) return 0;
  if (n > 0x40000000u) n = 0x40000000u;
  stanjeZ->next_out = static_cast<unsigned char *>(izhod);
  stanjeZ->avail_out = static_cast<uInt>(n);
  NastaviStanje(0);
  do {
    if (stanjeZ->avail_in == 0) {
      size_t r = notranji_->Beri(medpomnilnik, velikost);
      NastaviStanje(notranji_->VrniStanje());
      if (VrniStanje() < 0) {
        // Bytes that came with the end of the data are still compressed.
        if (r) {
          stanjeZ->next_in = medpomnilnik;
          stanjeZ->avail_in = static_cast<uInt>(r);
          deflate(stanjeZ, Z_NO_FLUSH);
        }
        size_t nastalo = n - stanjeZ->avail_out;
        // Bytes produced in this call hide the end for now: the caller gets them with state 0 and
        // meets the end on a later call.
        if (nastalo) NastaviStanje(0);
        break;
      }
      if (r == 0) break;
      stanjeZ->next_in = medpomnilnik;
      stanjeZ->avail_in = static_cast<uInt>(r);
    }
    deflate(stanjeZ, Z_NO_FLUSH);
  } while (stanjeZ->avail_out > 0);
  return n - stanjeZ->avail_out;
}

void RZLibKodirnikTokaPodatkov::Iztisni(int nacin) {
  stanjeZ->next_in = nullptr;
  stanjeZ->avail_in = 0;
  // With a 16-byte buffer, 40 pending bytes leave as 16, 16 and 8; the last pass has room left and
  // ends the loop.
  do {
    stanjeZ->avail_out = velikost;
    stanjeZ->next_out = medpomnilnik;
    deflate(stanjeZ, nacin);
    notranji_->Pisi(medpomnilnik, velikost - stanjeZ->avail_out);
    NastaviStanje(notranji_->VrniStanje());
  } while (VrniStanje() >= 0 && stanjeZ->avail_out == 0);
}

int32_t RZLibKodirnikTokaPodatkov::Izprazni() {
  if (!ImaNotranjega()) return VrniStanje();
  Iztisni(Z_SYNC_FLUSH);
  // Output the inner stream refused is lost: that failure stays.
  if (VrniStanje() < 0) return VrniStanje();
  NastaviStanje(notranji_->Izprazni());
  return VrniStanje();
}

RTokPodatkov *RZLibKodirnikTokaPodatkov::Odpni() {
  // The final block and checksum have to go out while the inner stream is still attached.
  if (notranji_) Iztisni(Z_FINISH);
  stanjeZ->avail_out = velikost;
  stanjeZ->next_out = medpomnilnik;
  deflateReset(stanjeZ);
  return RPretvornikToka::Odpni();
}
