// Questions about the process and its user, environment variables, module
// paths and the current directory, and file-system operations. The 8-bit
// forms take and give text in the ANSI code page. Paths use '/'.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "platform/win32.h"

// The process runs with a low integrity level. Linux has no such level:
// no process is.
bool JeNizkaIntegriteta(HANDLE proces);
// The process runs with administrator rights (effective user id 0).
bool JeSkrbnik();
// The user's name as DOMAIN\user.
int32_t VrniUporabnika(RNizA &ime);
int32_t VrniUporabnika(RNizU &ime);
// A screen reader runs.
bool JeAktivenBralnikZaslona();
// The flag and machine that the library's start-up keeps.
bool JeInteraktivnaPostaja();
uint16_t VrniArhitekturo();

// The value of an environment variable; unchanged on failure.
int32_t VrniSpremenljivko(const char *ime, RNizA &vrednost);
int32_t VrniSpremenljivko(const char16_t *ime, RNizU &vrednost);

// The full path of a module (null: the program); empty on failure.
int32_t VrniPotModula(HMODULE modul, RNizA &pot);
int32_t VrniPotModula(HMODULE modul, RNizU &pot);

int32_t VrniTrenutniImenik(RNizA &pot);
int32_t VrniTrenutniImenik(RNizU &pot);
int32_t NastaviTrenutniImenik(const char *pot);
int32_t NastaviTrenutniImenik(const char16_t *pot);

// Names with a length: SIZE_MAX takes the name to its 0 as it is, any other
// n the first n units (or up to a 0).
bool ObstajaDatoteka(const char *ime, size_t n = SIZE_MAX);
bool ObstajaDatoteka(const char16_t *ime, size_t n = SIZE_MAX);
int32_t IzbrisiDatoteko(const char *ime, size_t n = SIZE_MAX);
int32_t IzbrisiDatoteko(const char16_t *ime, size_t n = SIZE_MAX);
// Fails when the target exists.
int32_t PremakniDatoteko(const char *iz, const char *v);
int32_t PremakniDatoteko(const char16_t *iz, const char16_t *v);
// Replaces an existing target; bytes, permissions and times are copied.
int32_t KopirajDatoteko(const char *iz, const char *v);
int32_t KopirajDatoteko(const char16_t *iz, const char16_t *v);

// Creates every folder of pot that does not exist, each with the
// permissions of the template folder when one is given. The status of the
// last step: 0 when the last folder was made, NAPAKA_OBSTAJA when it existed.
int32_t UstvariImenike(const char16_t *pot, const char16_t *predloga = nullptr);

// Rewrites a path of at most n units in place: "." components go, ".."
// takes back the name before it; returns the new length (a 0 is written
// after a shorter result).
size_t NormalizirajPot(char *pot, size_t n);
size_t NormalizirajPot(char16_t *pot, size_t n);

// The four parts of a file's version; a null pointer is skipped.
int32_t VrniRazlicicoDatoteke(const char *ime, size_t *glavna, size_t *podrazlicica, size_t *gradnja,
                              size_t *revizija);
int32_t VrniRazlicicoDatoteke(const char16_t *ime, size_t *glavna, size_t *podrazlicica, size_t *gradnja,
                              size_t *revizija);
