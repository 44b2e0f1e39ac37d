// The language library's settings in the registry store, under a key such
// as "SOFTWARE\Tavelo\Oratel\TJTOdj": the three data paths machine-wide, the
// user-dictionary path per user, the two dictionary switches per user with
// the machine's value as the fallback.
#pragma once

#include <cstdint>

#include "lang/common/zapisi.h"

constexpr const char16_t *TJT_KLJUC_NASTAVITEV = u"SOFTWARE\\Tavelo\\Oratel\\TJTOdj";

// Fills the record (zeroed first). A value that is missing or unreadable
// leaves its field alone, except the collection path, which then is the
// folder of the library's module. 0; NAPAKA_ARGUMENT without a record.
int32_t TJTPreberiNastavitve(const char16_t *kljuc, T_TJTNASTAVITVE *nastavitve);
// Frees the four strings and clears their pointers; 0.
int32_t TJTSprostiNastavitve(T_TJTNASTAVITVE *nastavitve);
