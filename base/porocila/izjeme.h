// The crash-info texts (the last ten texts the system was about to work on,
// copied into every crash report) and the exception filters: the guard
// filter of the library's entry points and threads, and the same filter as
// the process's top-level one. Neither filter returns: the process ends
// inside them with exit code 255.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/zbirke/tabela.h"
#include "platform/seh.h"

constexpr size_t NAJVEC_SLEDI_NAPAKE = 10;
// A crash with this code writes no report.
constexpr DWORD IZJEMA_BREZPOROCILA = 0xC0150010u;
constexpr DWORD IZJEMA_PREVERJANJE = 0xC0000420u;

// Adds at most n units of the text (up to its first 0); the oldest of ten
// texts goes. 0, NAPAKA_ARGUMENT when the size overflows, NAPAKA_POMNILNIK when the
// heap has no room (never raised).
int32_t DodajSledNapake(const char16_t *besedilo, size_t n);
// The same for 8-bit text in a code page; a text that does not convert is
// kept empty.
int32_t DodajSledNapakeA(const char *besedilo, size_t n, UINT kodnaStran);

// Under the crash lock: every text, oldest first, each with its 0, appended
// to `kopija`. The number of texts.
size_t KopirajSledNapake(RDinTabela<char16_t> &kopija);
// Frees every text (at the library's last release).
void IzprazniSledNapake();

// Raises the non-continuable assertion failure 0xC0000420.
[[noreturn]] void SproziNapakoPreverjanja();

LONG FiltrirajIzjemo(EXCEPTION_POINTERS *izjema);
LONG FiltrirajNeobdelanoIzjemo(EXCEPTION_POINTERS *izjema);

// Makes every library thread run its body under FiltrirajIzjemo, on a
// signal stack of its own.
void VarujNiti();
// The crash handler's thread: a crash on it ends the process at once.
void OznaciNitRokovalnika();
