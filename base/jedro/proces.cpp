/*
 * Wraps process, environment, directory and file calls of the platform so that they fill the
 * library's strings and return a status, 0 for success. The work is mostly done in the UTF-16
 * versions; the 8-bit ones convert through the ANSI code page and call them, except for
 * environment variables, which have an 8-bit call of their own. Texts of unknown length are
 * fetched by asking for the size, or by growing the buffer until the answer fits. Path
 * normalization works on the text alone, in place, without looking at the disk.
 */
#include "base/jedro/proces.h"

#include <cstdlib>
#include <cstring>

#include "base/jedro/kopica.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/process.h"

namespace {

// The UTF-16 form of an 8-bit name of the ANSI code page.
RNizU Siroko(const char *ime, size_t n = SIZE_MAX) { return RNizU(ime, n, CP_ACP); }

// Converts whatever s holds, even after a failure, and passes the status through.
int32_t VOsem(const RNizU &s, RNizA &cilj, int32_t status) {
  cilj.Nastavi(s.VrniNiz(), s.VrniDolzino(), CP_ACP);
  return status;
}

// The name itself when it ends at its 0, else a copy of its first n units.
template <class T>
class Ime {
 public:
  // The platform calls need a terminated name, so a counted one is copied. ime_ may then point
  // into this object, which has to outlive the call that uses c().
  Ime(const T *ime, size_t n) : ime_(ime) {
    if (n != SIZE_MAX) {
      kopija_.Nastavi(ime, n);
      ime_ = kopija_.VrniNiz();
    }
  }
  const T *c() const { return ime_; }

 private:
  const T *ime_;
  RNizP<T, 8> kopija_;
};

// A backslash is an ordinary character of a name here.
bool JeLocilo(char16_t c) { return c == u'/'; }

// Takes back the last name written before a "..": never the root, never a
// "..", never an empty name, and not the first name of a relative path
// (that ".." stays as it is).
template <class T>
bool Nazaj(T *pot, size_t &w, bool absolutna) {
  size_t s = w;
  while (s > 0 && !JeLocilo(pot[s - 1])) --s;
  if (s == 0) return false;
  size_t m = w - s;
  if (m == 0 || (m == 2 && pot[s] == T('.') && pot[s + 1] == T('.'))) return false;
  // Drops the name with the separator before it, but keeps the root's: "/a" goes back to "/",
  // "a/b" to "a".
  w = (s == 1 && absolutna) ? 1 : s - 1;
  return true;
}

// Reads at r and writes at w in the same buffer: "/a/b/../c/./d" becomes "/a/c/d". w does not
// overtake r, because a separator is written only after one has been read. Empty names are copied
// like others, so "a//b" and a trailing slash stay, while extra slashes right after the root
// vanish. A lone "." leaves an empty text.
template <class T>
size_t Normaliziraj(T *pot, size_t n) {
  size_t d = DolzinaDo(pot, n);
  bool absolutna = d > 0 && JeLocilo(pot[0]);
  size_t osnova = absolutna ? 1 : 0, r = osnova, w = osnova;
  for (;;) {
    size_t e = r;
    while (e < d && !JeLocilo(pot[e])) ++e;
    size_t m = e - r;
    bool pika = m == 1 && pot[r] == T('.');
    bool dvePiki = m == 2 && pot[r] == T('.') && pot[r + 1] == T('.');
    if (!pika && !(dvePiki && Nazaj(pot, w, absolutna))) {
      if (w > osnova) pot[w++] = T('/');
      std::memmove(pot + w, pot + r, m * sizeof(T));
      w += m;
    }
    // Names are looked up exactly on this file system, so an existing name
    // already has the spelling the disk gives it.
    if (e >= d) break;
    r = e + 1;
  }
  // Terminated only when the text got shorter; at full length nothing is written behind it.
  if (w < d) pot[w] = T();
  return w;
}

}  // namespace

bool JeNizkaIntegriteta(HANDLE) { return false; }

bool JeSkrbnik() { return ProcessIsAdministrator(); }

int32_t VrniUporabnika(RNizU &ime) {
  // The call without a buffer is expected to fail with ERROR_MORE_DATA and report the size needed;
  // success at this point means an empty name.
  ULONG velikost = 0;
  if (GetUserNameExW(NameSamCompatible, nullptr, &velikost)) {
    ime.Pocisti();
    return 0;
  }
  if (GetLastError() != ERROR_MORE_DATA) return PretvoriNapako(NAPAKA_UPORABNIK);
  char16_t *p = ime.Pripravi(velikost > 0 ? velikost - 1 : 0);
  ULONG n = static_cast<ULONG>(ime.VrniKapaciteto());
  if (!GetUserNameExW(NameSamCompatible, p, &n)) {
    ime.NastaviDolzino(0);
    return PretvoriNapako(NAPAKA_UPORABNIK);
  }
  ime.NastaviDolzino(podrobno::PrvaNicla(p, velikost));
  return 0;
}

int32_t VrniUporabnika(RNizA &ime) {
  RNizU s;
  // The inner call fills s before VOsem starts, as arguments are evaluated before the body.
  return VOsem(s, ime, VrniUporabnika(s));
}

bool JeAktivenBralnikZaslona() {
  BOOL tece = FALSE;
  // A failed query counts as no screen reader.
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &tece, 0) && tece;
}

int32_t VrniSpremenljivko(const char16_t *ime, RNizU &vrednost) {
  char16_t prazno[1];
  // With size 0 the answer is the length including the terminator, so a variable set to an empty
  // value gives 1 and 0 means an error.
  DWORD n = GetEnvironmentVariableW(ime, prazno, 0);
  if (n == 0) return PretvoriNapako(NAPAKA_SPREMENLJIVKA);
  for (;;) {
    char16_t *p = vrednost.Pripravi(n - 1);
    DWORD r = GetEnvironmentVariableW(ime, p, static_cast<DWORD>(vrednost.VrniKapaciteto()));
    // 0 is also the length of an empty value; the last error tells the two apart.
    if (r == 0 && GetLastError() != ERROR_SUCCESS) return PretvoriNapako(NAPAKA_SPREMENLJIVKA);
    // Another thread may have made the value longer in between.
    if (r >= vrednost.VrniKapaciteto()) {
      n = r;
      continue;
    }
    vrednost.NastaviDolzino(podrobno::PrvaNicla(p, r));
    return 0;
  }
}

int32_t VrniSpremenljivko(const char *ime, RNizA &vrednost) {
  char prazno[1];
  DWORD n = GetEnvironmentVariableA(ime, prazno, 0);
  if (n == 0) return PretvoriNapako(NAPAKA_SPREMENLJIVKA);
  for (;;) {
    char *p = vrednost.Pripravi(n - 1);
    DWORD r = GetEnvironmentVariableA(ime, p, static_cast<DWORD>(vrednost.VrniKapaciteto()));
    if (r == 0 && GetLastError() != ERROR_SUCCESS) return PretvoriNapako(NAPAKA_SPREMENLJIVKA);
    // A result that reaches the capacity is the size now needed, so the loop goes round with it.
    if (r >= vrednost.VrniKapaciteto()) {
      n = r;
      continue;
    }
    vrednost.NastaviDolzino(podrobno::PrvaNicla(p, r));
    return 0;
  }
}

int32_t VrniPotModula(HMODULE modul, RNizU &pot) {
  // This call does not tell the size it needs: it cuts the path and returns the buffer size. The
  // buffer therefore grows until the result stays below it, from 260 to 384, then 512 and so on.
  size_t velikost = 260;
  for (;;) {
    char16_t *p = pot.Pripravi(velikost - 1, true);
    DWORD r = GetModuleFileNameW(modul, p, static_cast<DWORD>(velikost));
    if (r == 0) {
      pot.Pocisti();
      return PretvoriNapako(NAPAKA_POTMODULA);
    }
    if (r < velikost) {
      pot.NastaviDolzino(podrobno::PrvaNicla(p, r));
      return 0;
    }
    size_t korak = velikost < 1024 ? 128 : velikost / 8;
    velikost = (velikost + korak) / 128 * 128;
  }
}

int32_t VrniPotModula(HMODULE modul, RNizA &pot) {
  RNizU s;
  int32_t r = VrniPotModula(modul, s);
  // A failure empties the output here, while the 8-bit VrniTrenutniImenik leaves it untouched.
  if (r < 0) {
    pot.Pocisti();
    return r;
  }
  return VOsem(s, pot, r);
}

int32_t VrniTrenutniImenik(RNizU &pot) {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return PretvoriNapako(NAPAKA_BRANJEIMENIKA);
  for (;;) {
    char16_t *p = pot.Pripravi(n - 1);
    DWORD r = GetCurrentDirectoryW(static_cast<DWORD>(pot.VrniKapaciteto()), p);
    // Unlike a variable, the current directory has no empty value, so 0 is an error.
    if (r == 0) return PretvoriNapako(NAPAKA_BRANJEIMENIKA);
    if (r >= pot.VrniKapaciteto()) {
      n = r;
      continue;
    }
    pot.NastaviDolzino(podrobno::PrvaNicla(p, r));
    return 0;
  }
}

int32_t VrniTrenutniImenik(RNizA &pot) {
  RNizU s;
  int32_t r = VrniTrenutniImenik(s);
  return r < 0 ? r : VOsem(s, pot, r);
}

int32_t NastaviTrenutniImenik(const char16_t *pot) {
  return SetCurrentDirectoryW(pot) ? 0 : PretvoriNapako(NAPAKA_NASTAVITEVIMENIKA);
}

// The temporary string lives until the end of the full expression, which covers the call.
int32_t NastaviTrenutniImenik(const char *pot) { return NastaviTrenutniImenik(Siroko(pot).VrniNiz()); }

bool ObstajaDatoteka(const char16_t *ime, size_t n) {
  Ime<char16_t> i(ime, n);
  // Directories count as well, and a name whose attributes cannot be read counts as absent.
  return GetFileAttributesW(i.c()) != INVALID_FILE_ATTRIBUTES;
}

bool ObstajaDatoteka(const char *ime, size_t n) { return ObstajaDatoteka(Siroko(ime, n).VrniNiz()); }

int32_t IzbrisiDatoteko(const char16_t *ime, size_t n) {
  Ime<char16_t> i(ime, n);
  return DeleteFileW(i.c()) ? 0 : PretvoriNapako(NAPAKA_BRISANJE);
}

int32_t IzbrisiDatoteko(const char *ime, size_t n) { return IzbrisiDatoteko(Siroko(ime, n).VrniNiz()); }

int32_t PremakniDatoteko(const char16_t *iz, const char16_t *v) {
  return MoveFileW(iz, v) ? 0 : PretvoriNapako(NAPAKA_PREMIK);
}

int32_t PremakniDatoteko(const char *iz, const char *v) {
  return PremakniDatoteko(Siroko(iz).VrniNiz(), Siroko(v).VrniNiz());
}

int32_t KopirajDatoteko(const char16_t *iz, const char16_t *v) {
  // FALSE lets the copy replace an existing target.
  return CopyFileW(iz, v, FALSE) ? 0 : PretvoriNapako(NAPAKA_KOPIRANJE);
}

int32_t KopirajDatoteko(const char *iz, const char *v) {
  return KopirajDatoteko(Siroko(iz).VrniNiz(), Siroko(v).VrniNiz());
}

// Creates the directories from the outermost inwards: "a/b/c" tries "a", "a/b" and "a/b/c". With a
// template, each one is created after it. The work runs on a copy, because the text is cut at each
// separator for a moment.
int32_t UstvariImenike(const char16_t *pot, const char16_t *predloga) {
  RNizU kopija(pot);
  char16_t *p = kopija.VrniNiz();
  size_t d = kopija.VrniDolzino();
  auto ustvari = [&]() -> int32_t {
    BOOL ok = predloga ? CreateDirectoryExW(predloga, p, nullptr) : CreateDirectoryW(p, nullptr);
    return ok ? 0 : PretvoriNapako(NAPAKA_IMENIK);
  };
  // The root is there already: the walk starts at the first name.
  size_t i = 0;
  while (i < d && JeLocilo(p[i])) ++i;
  // An empty path or a bare root has no name to walk, so the one attempt supplies the status.
  if (i >= d) return ustvari();
  int32_t status = 0;
  while (i < d) {
    size_t e = i;
    while (e < d && !JeLocilo(p[e])) ++e;
    if (e > i) {
      char16_t c = p[e];
      p[e] = 0;
      status = ustvari();
      p[e] = c;
      // An outer directory that exists or denies access does not stop the walk, as an inner one
      // may still be creatable. The status of the last name is returned, so a path that is already
      // complete gives NAPAKA_OBSTAJA.
      if (status < 0 && status != NAPAKA_OBSTAJA && status != NAPAKA_DOSTOP) break;
    }
    i = e + 1;
  }
  return status;
}

size_t NormalizirajPot(char *pot, size_t n) { return Normaliziraj(pot, n); }
size_t NormalizirajPot(char16_t *pot, size_t n) { return Normaliziraj(pot, n); }

int32_t VrniRazlicicoDatoteke(const char16_t *ime, size_t *glavna, size_t *podrazlicica, size_t *gradnja,
                              size_t *revizija) {
  DWORD rocaj = 0;
  DWORD velikost = GetFileVersionInfoSizeW(ime, &rocaj);
  if (velikost == 0) return PretvoriNapako(NAPAKA_PODATKIRAZLICICE);
  // Taken from the C heap, not the library heap, so a shortage comes back as a status and is not
  // raised.
  void *blok = std::calloc(1, velikost);
  if (!blok) return NAPAKA_POMNILNIK;
  int32_t status = 0;
  void *vrednost = nullptr;
  UINT dolzina = 0;
  if (!GetFileVersionInfoW(ime, rocaj, velikost, blok)) {
    status = PretvoriNapako(NAPAKA_PODATKIRAZLICICE);
  } else if (!VerQueryValueW(blok, u"\\", &vrednost, &dolzina) || dolzina == 0) {
    status = PretvoriNapako(NAPAKA_PODATKIRAZLICICE);
  } else {
    VS_FIXEDFILEINFO f;
    // Copied out, so the block's alignment does not matter. Each half holds two 16-bit numbers:
    // 0x000A0002 gives 10 and 2. The outputs are written on success alone, and any of them may be
    // null.
    std::memcpy(&f, vrednost, sizeof f);
    if (glavna) *glavna = f.dwFileVersionMS >> 16;
    if (podrazlicica) *podrazlicica = f.dwFileVersionMS & 0xFFFF;
    if (gradnja) *gradnja = f.dwFileVersionLS >> 16;
    if (revizija) *revizija = f.dwFileVersionLS & 0xFFFF;
  }
  std::free(blok);
  return status;
}

int32_t VrniRazlicicoDatoteke(const char *ime, size_t *glavna, size_t *podrazlicica, size_t *gradnja,
                              size_t *revizija) {
  return VrniRazlicicoDatoteke(Siroko(ime).VrniNiz(), glavna, podrazlicica, gradnja, revizija);
}
