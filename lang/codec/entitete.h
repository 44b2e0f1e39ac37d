// The entity tables of library text: the named entities by name and by
// value, and the small table of the code-page-1250 converters.
#pragma once

#include <cstddef>
#include <cstdint>

// One named entity: its name (NUL-padded, at most 11 bytes) and its value
// (one or two UTF-16 units, the rest 0).
struct T_ENTITETA {
  char ime[12];
  char16_t vrednost[3];
};
static_assert(sizeof(T_ENTITETA) == 18);

constexpr size_t STEVILO_ENTITET = 1535;

// The records by name in byte order (of one name the precomposed value
// first), then one all-zero record. Generated: entitete_tabela.cpp.
extern const T_ENTITETA TabelaEntitet[STEVILO_ENTITET + 1];
// Indexes into TabelaEntitet by value (units as unsigned numbers, a shorter
// value before a longer one with the same first unit), equal values by name.
extern const uint16_t IndeksEntitetPoVrednosti[STEVILO_ENTITET];

// The value of the entity named by the first `dolzina` bytes of `ime`
// (without the ';'), NUL-terminated; the first record of the name. Null for
// an unknown name.
const char16_t *NajdiEntiteto(const char *ime, size_t dolzina);
// The first record in value order whose value is exactly the n units, or
// null (n from 1 to 3; other counts find nothing).
const T_ENTITETA *NajdiEntitetoPoVrednosti(const char16_t *enote, size_t n);

// The small table of the code-page-1250 converters: parallel columns of the
// byte, the name and the UTF-16 value, each ending in a terminator (0, null,
// 0). Some rows repeat; lookups take the first row that matches.
constexpr size_t STEVILO_ENTITET_1250 = 79;
extern const unsigned char ZnakiEntitet1250[STEVILO_ENTITET_1250 + 1];
extern const char *const ImenaEntitet1250[STEVILO_ENTITET_1250 + 1];
extern const char16_t VrednostiEntitet1250[STEVILO_ENTITET_1250 + 1];
