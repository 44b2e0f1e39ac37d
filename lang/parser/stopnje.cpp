// The clause stage table and the stage step (lang/parser/stopnje.h).
#include "lang/parser/stopnje.h"

#include <cstddef>
#include <cstring>

namespace {

// Language masks of the rows: bit n for language code n.
constexpr uint32_t kJezikiNobeni = 0;
// With every bit set, a row with this mask admits any code from 0 to 31, so only the follow-up
// columns limit who gets there.
constexpr uint32_t kJezikiVsi = 0xFFFFFFFFu;
constexpr uint32_t kJezik0 = 1u << 0;
// Only rows 76 and 77 carry this mask. Row 68 leads to 76 through column 12, so that step is
// refused for every language except code 2.
constexpr uint32_t kJezik2 = 1u << 2;
// Used by rows 97, 98 and 99. Rows 82 to 95 and row 97 lead to row 98 through column 18, and it is
// this mask on row 98 that refuses the step in other languages.
constexpr uint32_t kJezik10 = 1u << 10;
constexpr uint32_t kJeziki010 = kJezik0 | kJezik10;
// The digits in the name are the codes 0, 1 and 10, not a bit pattern; the value is 1 + 2 + 1024 =
// 0x403.
constexpr uint32_t kJeziki0110 = kJezik0 | (1u << 1) | kJezik10;

// One table row, which the functions below read as 20 raw bytes by column number, so field order
// and sizes are part of the contract: 4 mask bytes, 1 type byte and 15 follow-ups.
struct T_STOPNJA {
  uint32_t jeziki;
  uint8_t tip;
  // Element i belongs to column i + 5. In row 1 the first element is 2, so column 5 leads from
  // stage 1 to stage 2, and the seventh element, 16, belongs to column 11.
  uint8_t prehodi[DOLZINA_STOPNJE - STOPNJA_PRVI_STOLPEC];  // columns 5 to 19
};
// Padding or an extra field would make the row longer than the 20 bytes its readers count on; 4 +
// 1 + 15 fills it exactly.
static_assert(sizeof(T_STOPNJA) == DOLZINA_STOPNJE);
static_assert(offsetof(T_STOPNJA, tip) == STOPNJA_TIP);
// This equality lets a column number serve directly as a byte index into the row, with no offset
// to subtract.
static_assert(offsetof(T_STOPNJA, prehodi) == STOPNJA_PRVI_STOLPEC);

// clang-format off
constexpr T_STOPNJA TipiStavkov[STEVILO_STOPENJ] = {
    // row     languages       type   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19
    /*   0 */ {kJezikiNobeni,  0, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*   1 */ {kJezikiVsi,     0, { 2,  3, 48, 28, 68, 68, 16, 46, 20, 18,  0,  0, 84,  0,  0}},
    /*   2 */ {kJezikiVsi,     0, { 0,  3, 48, 28, 68, 68, 78,  0,  0,  0,  0,  0, 84,  0,  0}},
    /*   3 */ {kJezikiVsi,     1, { 0,  0,  0,  0,  0,  0,  4,  0, 12,  9,  0, 79,  0,  0,  0}},
    /*   4 */ {kJezikiVsi,     1, { 0,  0,  0,  0,  0,  0,  5,  0,  0,  6,  0,  0,  0,  0,  0}},
    /*   5 */ {kJezikiVsi,     1, { 0,  0,  0,  0,  0,  0, 15,  0,  0,  8,  0,  0,  0,  0,  0}},
    /*   6 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0,  7,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*   7 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*   8 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*   9 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0, 10,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  10 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0, 11,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  11 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  12 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0, 13,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  13 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0, 14,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  14 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  15 */ {kJezikiVsi,     1, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  16 */ {kJezik0,        0, { 0, 22, 40, 96,  0,  0, 17,  0,  0,  0,  0, 84,  0,  0,  0}},
    /*  17 */ {kJezik0,        0, { 0, 23, 41,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  18 */ {kJeziki010,     0, { 0, 24, 42,  0, 70,  0, 19,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  19 */ {kJezik0,        0, { 0, 25, 43,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  20 */ {kJezik0,        0, { 0, 26, 44,  0,  0,  0, 21,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  21 */ {kJezik0,        0, { 0, 27, 45,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  22 */ {kJeziki010,     6, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  23 */ {kJezik0,        6, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  24 */ {kJezik0,        6, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  25 */ {kJezik0,        6, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  26 */ {kJezik0,        6, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  27 */ {kJezik0,        6, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  28 */ {kJezikiVsi,     0, { 0,  0,  0,  0,  0,  0, 29, 32,  0, 37,  0,  0,  0,  0,  0}},
    /*  29 */ {kJezikiVsi,     3, { 0,  0,  0,  0,  0,  0, 30,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  30 */ {kJezikiVsi,     3, { 0,  0,  0,  0,  0,  0, 31,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  31 */ {kJezikiVsi,     3, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  32 */ {kJezikiVsi,     3, { 0,  0,  0,  0,  0,  0, 33,  0,  0, 35,  0,  0,  0,  0,  0}},
    /*  33 */ {kJezikiVsi,     3, { 0,  0,  0,  0,  0,  0, 34,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  34 */ {kJezikiVsi,     3, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  35 */ {kJeziki0110,    3, { 0,  0,  0,  0,  0,  0, 36,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  36 */ {kJeziki0110,    3, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  37 */ {kJeziki0110,    3, { 0,  0,  0,  0,  0,  0, 38,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  38 */ {kJeziki0110,    3, { 0,  0,  0,  0,  0,  0, 39,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  39 */ {kJeziki0110,    3, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  40 */ {kJezik0,        7, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  41 */ {kJezik0,        7, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  42 */ {kJezik0,        7, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 65,  0,  0,  0,  0}},
    /*  43 */ {kJezik0,        7, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  44 */ {kJezik0,        7, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 64,  0,  0,  0,  0}},
    /*  45 */ {kJezik0,        7, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  46 */ {kJeziki010,     0, { 0,  0, 47,  0,  0,  0,  0,  0,  0,  0,  0,  0, 97,  0,  0}},
    /*  47 */ {kJezik0,        7, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  48 */ {kJezikiVsi,     0, { 0,  0,  0,  0,  0,  0, 49, 56, 61, 51, 63,  0,  0,  0,  0}},
    /*  49 */ {kJezikiVsi,     2, { 0,  0,  0,  0,  0,  0, 50,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  50 */ {kJezikiVsi,     2, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  51 */ {kJeziki0110,    2, { 0,  0,  0,  0,  0,  0, 52, 54,  0,  0,  0,  0,  0,  0,  0}},
    /*  52 */ {kJeziki0110,    2, { 0,  0,  0,  0,  0,  0, 53,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  53 */ {kJeziki0110,    2, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  54 */ {kJeziki0110,    2, { 0,  0,  0,  0,  0,  0, 55,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  55 */ {kJeziki0110,    2, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  56 */ {kJezikiVsi,     2, { 0,  0,  0,  0,  0,  0, 57,  0,  0, 59,  0,  0,  0,  0,  0}},
    /*  57 */ {kJezikiVsi,     2, { 0,  0,  0,  0,  0,  0, 58,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  58 */ {kJezikiVsi,     2, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  59 */ {kJeziki0110,    2, { 0,  0,  0,  0,  0,  0, 60,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  60 */ {kJeziki0110,    2, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  61 */ {kJezik0,        2, { 0,  0,  0,  0,  0,  0, 62,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  62 */ {kJezik0,        2, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  63 */ {kJezik0,        7, { 0,  0,  0,  0,  0,  0, 66,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  64 */ {kJezik0,        7, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  65 */ {kJezik0,        7, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  66 */ {kJezikiVsi,     2, { 0,  0,  0,  0,  0,  0, 67,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  67 */ {kJezikiVsi,     0, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  68 */ {kJezikiVsi,     0, { 0,  0,  0,  0,  0,  0, 69, 76, 72, 70,  0, 99,  0,  0,  0}},
    /*  69 */ {kJezikiVsi,     4, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  70 */ {kJeziki010,     4, { 0,  0,  0,  0,  0,  0, 71,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  71 */ {kJeziki010,     4, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  72 */ {kJezik0,        4, { 0,  0,  0,  0,  0,  0, 73,  0,  0, 74,  0,  0,  0,  0,  0}},
    /*  73 */ {kJezik0,        4, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  74 */ {kJezik0,        4, { 0,  0,  0,  0,  0,  0, 75,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  75 */ {kJezik0,        4, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  76 */ {kJezik2,        4, { 0,  0,  0,  0,  0,  0, 77,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  77 */ {kJezik2,        4, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  78 */ {kJeziki0110,    0, { 0,  3, 48,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  79 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0, 80,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  80 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0, 81,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  81 */ {kJeziki0110,    1, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  82 */ {kJezikiVsi,     8, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  83 */ {kJezikiVsi,     8, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  84 */ {kJezikiVsi,     8, { 0,  0,  0,  0,  0,  0, 85, 88,  0, 93, 82, 83,  0, 98,  0}},
    /*  85 */ {kJezikiVsi,     8, { 0,  0,  0,  0,  0,  0, 86,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  86 */ {kJezikiVsi,     8, { 0,  0,  0,  0,  0,  0, 87,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  87 */ {kJezikiVsi,     8, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  88 */ {kJezikiVsi,     8, { 0,  0,  0,  0,  0,  0, 89,  0,  0, 91,  0,  0,  0, 98,  0}},
    /*  89 */ {kJezikiVsi,     8, { 0,  0,  0,  0,  0,  0, 90,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  90 */ {kJezikiVsi,     8, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  91 */ {kJeziki0110,    8, { 0,  0,  0,  0,  0,  0, 92,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  92 */ {kJeziki0110,    8, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  93 */ {kJeziki0110,    8, { 0,  0,  0,  0,  0,  0, 94, 91,  0,  0,  0,  0,  0, 98,  0}},
    /*  94 */ {kJeziki0110,    8, { 0,  0,  0,  0,  0,  0, 95,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  95 */ {kJeziki0110,    8, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 98,  0}},
    /*  96 */ {kJezik0,        3, { 0,  0,  0,  0,  0,  0, 29, 32,  0, 37,  0,  0,  0,  0,  0}},
    /*  97 */ {kJezik10,       8, { 0,  0,  0,  0,  0,  0, 89,  0,  0, 91,  0,  0,  0, 98,  0}},
    /*  98 */ {kJezik10,       9, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /*  99 */ {kJezik10,       4, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    /* 100 */ {kJezikiVsi,     0, { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
};
// clang-format on

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and nobody has to
// free it. Callers index it with column numbers, 0 to 19.
const uint8_t *VrsticaStopnje(int32_t stopnja) {
  // Row 0 exists in the table but is never handed out, so stage 0 gives null just like 101 or 200.
  // The checks on a follow-up of 0 below depend on this.
  if (stopnja < 1 || stopnja >= STEVILO_STOPENJ) return nullptr;
  return reinterpret_cast<const uint8_t *>(&TipiStavkov[stopnja]);
}

// The language test looks only at the row itself, not at how the stage was reached. KorakStopnje
// calls it for the new stage after each step it takes from a row.
bool StopnjaVJeziku(int32_t stopnja, int32_t jezik) {
  const uint8_t *v = VrsticaStopnje(stopnja);
  // The code is checked before the shift, because shifting a 32-bit value by a negative count or
  // by 32 and more is undefined in C++.
  if (!v || jezik < 0 || jezik > 31) return false;
  uint32_t jeziki;
  // The mask is copied out of the byte view instead of being read through a cast pointer, which
  // keeps to the aliasing and alignment rules. It was stored as a native uint32_t, so the same
  // value comes back.
  std::memcpy(&jeziki, v, sizeof jeziki);
  // With the mask 0x403 and code 10 the shift leaves 1, so the language may stand there; with code
  // 2 it leaves 0x100, whose lowest bit is 0, so it may not.
  return (jeziki >> jezik) & 1u;
}

// Tells only whether a follow-up is entered, without regard to language. Row 68 has follow-up 76
// in column 12, so the answer is true, yet KorakStopnje refuses that same step in language 0.
bool StopnjaImaPrehod(int32_t stopnja, int32_t stolpec) {
  const uint8_t *v = VrsticaStopnje(stopnja);
  // The range test has to come before the index: columns 0 to 4 would read mask or type bytes as
  // follow-ups, and 20 would run into the next row.
  return v && stolpec >= STOPNJA_PRVI_STOLPEC && stolpec <= STOPNJA_ZADNJI_STOLPEC && v[stolpec] != 0;
}

// Moves the stage and judges the move in one call. With a row, the stage is overwritten even when
// the step is refused, so a caller that wants to try another column must keep the old value
// itself.
int32_t KorakStopnje(uint8_t &stopnja, int32_t stolpec, int32_t jezik, bool obvezen) {
  const uint8_t *v = VrsticaStopnje(stopnja);
  // The stage is left as it was here, so the special values 200 and 201 survive the call. This is
  // the only place where the required flag counts; with a row it has no influence.
  if (!v) return obvezen ? KORAK_STOPNJE_ZAVRNJEN : KORAK_STOPNJE_BREZ;
  // A column outside 5 to 19 raises no separate error: it acts like an empty follow-up, so the
  // stage becomes 0 and the step is refused.
  const bool stolpecVeljaven = stolpec >= STOPNJA_PRVI_STOLPEC && stolpec <= STOPNJA_ZADNJI_STOLPEC;
  // The stage is stored before the language is tested. After a move to 0 the stage has no row any
  // more, so a following step gives KORAK_STOPNJE_BREZ unless its column is required.
  stopnja = stolpecVeljaven ? v[stolpec] : 0;
  // A missing follow-up and a language that is not allowed give the same refusal, since stage 0
  // has no row to test. From stage 18 through column 6 the new stage is 24, open to language 0
  // only: language 10 gets -1 and the stage stays 24.
  return StopnjaVJeziku(stopnja, jezik) ? KORAK_STOPNJE_SPREJET : KORAK_STOPNJE_ZAVRNJEN;
}
