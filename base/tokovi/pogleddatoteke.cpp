/*
 * Maps a whole file read-only through a Win32 file mapping; a failed attempt leaves the object
 * empty.
 */
#include "base/tokovi/pogleddatoteke.h"

#include "base/jedro/status.h"
#include "platform/file.h"
#include "platform/kernel.h"

int32_t RPogledDatoteke::Preslikaj(HANDLE datoteka) {
  Sprosti();
  LONGLONG velikost = 0;
  if (!GetFileSizeEx(datoteka, &velikost)) return PretvoriNapako(NAPAKA_ARGUMENT);
  // Windows cannot map an empty file, and a 32-bit process cannot address one beyond SIZE_MAX.
  if (velikost <= 0 || static_cast<uint64_t>(velikost) > SIZE_MAX) return NAPAKA_ARGUMENT;
  preslikava_ = CreateFileMappingW(datoteka, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (!preslikava_) return PretvoriNapako(NAPAKA_ARGUMENT);
  podatki_ = static_cast<const uint8_t *>(MapViewOfFile(preslikava_, FILE_MAP_READ, 0, 0, 0));
  if (!podatki_) {
    // The status is taken before Sprosti, whose system calls could change the thread's last error.
    const int32_t s = PretvoriNapako(NAPAKA_POMNILNIK);
    Sprosti();
    return s;
  }
  velikost_ = static_cast<size_t>(velikost);
  return 0;
}

void RPogledDatoteke::Sprosti() {
  if (podatki_) UnmapViewOfFile(podatki_);
  if (preslikava_) CloseHandle(preslikava_);
  podatki_ = nullptr;
  preslikava_ = nullptr;
  velikost_ = 0;
}
