// Character-set names and code pages; language tags and Windows language
// identifiers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32.h"

// The name of the first character set with the code page; null for none.
const char *VrniImeKodneStrani(UINT kodnaStran);
// The code page of the character set whose whole name equals the given one
// (at most n units, ending earlier at a 0), case ignored; 0xFFFFFFFF for
// none.
UINT VrniKodnoStran(const char *ime, size_t n);
UINT VrniKodnoStran(const char16_t *ime, size_t n);

// One tag of the language table; a language with regions or variants has a
// table of its own for them.
struct T_JEZIK {
  uint32_t jezik;
  const char *oznaka;
  size_t podStevilo;
  const T_JEZIK *pod;
};

constexpr uint32_t JEZIK_NEVTRALNI = 0x7F;

// The language identifier of a tag such as sl, sl-si, en_GB or zh-tw; 127
// when the language is not in the table. A tag matches by its prefix, and a
// region that is not listed falls back to the language.
uint32_t VrniJezik(const char *oznaka, size_t n);
uint32_t VrniJezik(const char16_t *oznaka, size_t n);
// The same over a sorted table of tags.
uint32_t PoisciJezik(const T_JEZIK *tabela, size_t stevilo, const char *oznaka, size_t n);
uint32_t PoisciJezik(const T_JEZIK *tabela, size_t stevilo, const char16_t *oznaka, size_t n);

// The language table itself, for whoever needs to walk it.
const T_JEZIK *VrniTabeloJezikov(size_t *stevilo);
