/*
 * Walks matching files one entry ahead: Poisci fetches the first match into podatki_, and
 * Naslednji hands out the stored entry before fetching the next, so konec_ is known before the
 * caller asks. The pattern's folder is kept in mapa_ because the system returns bare file names.
 */
#include "base/tokovi/iskalnik.h"

#include <cstring>

#include "base/jedro/status.h"

namespace {

// Copies at most n units, stopping after a 0; the number copied.
size_t KopirajDoNicle(char16_t *cilj, const char16_t *vir, size_t n) {
  size_t i = 0;
  while (i < n) {
    char16_t c = vir[i];
    cilj[i++] = c;
    if (!c) break;
  }
  return i;
}

}  // namespace

RIskalnikDatotek::~RIskalnikDatotek() { RIskalnikDatotek::Zapri(); }

int32_t RIskalnikDatotek::Poisci(const char16_t *vzorec) {
  // A search left open would leak its handle.
  Zapri();
  HANDLE h = FindFirstFileW(vzorec, &podatki_);
  if (h == INVALID_HANDLE_VALUE) {
    konec_ = true;
    return PretvoriNapako(NAPAKA_NINAJDENO);
  }
  rocaj = h;
  // The folder keeps its slash: in data/a?.txt it is at index 4, so mapa_ takes 5 units.
  const char16_t *zadnja = nullptr;
  for (const char16_t *p = vzorec; *p; ++p)
    if (*p == u'/') zadnja = p;
  if (zadnja)
    mapa_.Nastavi(vzorec, static_cast<size_t>(zadnja - vzorec) + 1);
  else
    mapa_.Nastavi(u"", 0);
  konec_ = false;
  return 0;
}

int32_t RIskalnikDatotek::Naslednji(T_VNOSDATOTEKE &v) {
  if (konec_) return NAPAKA_NIVEC;
  v.atributi = podatki_.dwFileAttributes;
  v.velikost = (static_cast<uint64_t>(podatki_.nFileSizeHigh) << 32) | podatki_.nFileSizeLow;
  v.ustvarjena = RDatum(podatki_.ftCreationTime);
  v.dostop = RDatum(podatki_.ftLastAccessTime);
  v.pisanje = RDatum(podatki_.ftLastWriteTime);
  size_t k = KopirajDoNicle(v.kratkoIme, podatki_.cAlternateFileName, 14);
  if (k < 14 && (k == 0 || v.kratkoIme[k - 1])) v.kratkoIme[k] = 0;
  // The folder, then the name in the room left of 260 units; always ended.
  size_t m = mapa_.VrniDolzino() < MAX_PATH ? mapa_.VrniDolzino() : MAX_PATH;
  std::memcpy(v.polnaPot, mapa_.VrniNiz(), m * sizeof(char16_t));
  size_t n = KopirajDoNicle(v.polnaPot + m, podatki_.cFileName, MAX_PATH - m);
  // A cut name brings no 0 of its own. The highest index used, 260, fits the 262 units.
  if (n == 0 || v.polnaPot[m + n - 1]) v.polnaPot[m + n] = 0;
  v.ime = v.polnaPot + m;
  // The entry already copied is still returned; only the next call reports the end.
  if (!FindNextFileW(rocaj, &podatki_)) konec_ = true;
  return 0;
}

int32_t RIskalnikDatotek::Zapri() { return ZapriRocaj(FindClose); }
