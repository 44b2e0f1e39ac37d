// The result record: set-up and release, segment roles and mapping word
// positions through a decoder's links.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/jedro/kopica.h"
#include "base/jedro/status.h"
#include "lang/codec/sgml.h"
#include "lang/interface/internal/zapisrezultata.h"
#include "lang/interface/rezultat.h"

namespace {

// Tests three things about a decoded result: the role number taken from the text of a segment's
// tree, the life of the record that holds words and senses, and the mapping of word positions back
// to the source text. The record goes through initialising, emptying and releasing, and emptying
// is the step that lets its arrays be used again. For the mapping, the decoder produces links
// while it converts the text, and word ranges counted in decoded units are then moved through
// those links to byte positions.
TEST(VlogaSegmenta, RolesFromTheTreeText) {
  // The letter at index 12 gives the low part of the role and the letter at 16 is added as high
  // bits: 'a' with 'b' gives 13 | 0xE0. A first letter that is not listed counts as 1, as 'x'
  // does, and a missing or unlisted second one adds nothing. Both "(-STA" and "(=STA" are
  // accepted, "(+STA" is not.
  struct Primer {
    const char *drevo;
    int32_t vloga;
  } primeri[] = {
      {nullptr, VLOGA_BREZ},
      {"", VLOGA_DRUGO},
      {"(-POV:(-STA", VLOGA_DRUGO},
      {"*", VLOGA_DRUGO},
      {"*(-POV:(-STC:(-x", VLOGA_STAVCNA},
      {"*(-POV:(-STCa...b", VLOGA_STAVCNA},
      // The letters at 12 and 16.
      {"*(-POV:(-STAa...b:", 13 | 0xE0},
      {"*(-POV:(=STAd---z", 23 | 0x80},
      {"*(-POV:(-STAg---g", 5 | 0x60},
      {"*(-POV:(-STAj---k", 9 | 0xC0},
      {"*(-POV:(-STAl---o", 11 | 0xA0},
      {"*(-POV:(-STAo---p", 17 | 0x20},
      {"*(-POV:(-STAp---v", 19 | 0x40},
      {"*(-POV:(-STAr---q", 21},
      {"*(-POV:(-STAv", 7},
      {"*(-POV:(-STAx---b", 1 | 0xE0},
      {"*(-POV:(-STA", 1},
      {"*(-POV:(+STAa---b", VLOGA_DRUGO},
      {"*(-POV:(-SFR:", VLOGA_DRUGO},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.drevo ? p.drevo : "(none)");
    EXPECT_EQ(VlogaSegmenta(p.drevo), p.vloga);
  }
}

TEST(TJTRezultat, InitialiseEmptyAndFree) {
  T_TJTREZULTAT r;
  std::memset(&r, 0x5A, sizeof r);
  EXPECT_EQ(TJTInicializirajRezultat(&r), 0);
  EXPECT_EQ(r.steviloBesed, 0u);
  EXPECT_EQ(r.pomeni, nullptr);
  // The arrays come from DodeliBlok because TJTSprostiRezultat will release them; memory from
  // another allocator must not be put there.
  r.besede = static_cast<T_TJTBESEDA *>(DodeliBlok(2 * sizeof(T_TJTBESEDA)));
  r.steviloBesed = 2;
  r.pomeni = static_cast<int32_t *>(DodeliBlok(sizeof(int32_t)));
  r.steviloPomenov = 1;
  T_TJTBESEDA *besede = r.besede;
  TJTPocistiRezultat(&r);
  EXPECT_EQ(r.steviloBesed, 0u);
  EXPECT_EQ(r.steviloPomenov, 0u);
  // Emptying resets the counts but keeps the blocks, so releasing the record is still necessary
  // afterwards.
  EXPECT_EQ(r.besede, besede);
  EXPECT_EQ(TJTSprostiRezultat(&r), 0);
  EXPECT_EQ(TJTInicializirajRezultat(nullptr), NAPAKA_ARGUMENT);
  EXPECT_EQ(TJTSprostiRezultat(nullptr), NAPAKA_ARGUMENT);
  TJTPocistiRezultat(nullptr);
}

TEST(TJTPreslikajOdmike, DecodedPositionsBackToTheLibraryText) {
  // "a&scaron;b&Abring;c" decodes to "ašbA\u032Fc"; every reference gives a
  // link at its start and one after it.
  const std::string sgml = "a&scaron;b&Abring;c";
  RDinTabela<T_POVEZAVA> povezave;
  char16_t izhod[16];
  // Six units from five characters of text, because &Abring; decodes to a letter and a combining
  // mark.
  ASSERT_EQ(SgmlVUnicode(izhod, 16, sgml.c_str(), sgml.size(), 0, nullptr, &povezave), 6u);
  ASSERT_EQ(povezave.VrniStevilo(), 4u);

  T_TJTREZULTAT r{};
  std::vector<T_TJTBESEDA> besede = {{0, 1, 0, 0, 0}, {1, 2, 0, 0, 0}, {2, 3, 0, 0, 0},
                                     {3, 5, 0, 0, 0}, {4, 5, 0, 0, 0}, {5, 6, 0, 0, 0}};
  // The words belong to the vector, so this record must not be passed to TJTSprostiRezultat.
  r.besede = besede.data();
  r.steviloBesed = besede.size();
  uint64_t pari[6][2];
  // This form writes pairs and leaves the record as it was. It has to run first, since the next
  // call overwrites the positions in place and they would then be mapped twice.
  TJTPreslikajOdmikeV(pari, &r, povezave.VrniElemente(), povezave.VrniStevilo());
  TJTPreslikajOdmike(&r, povezave.VrniElemente(), povezave.VrniStevilo());
  // The first reference covers bytes 1 to 9 and the second 10 to 18. Position 2 therefore maps to
  // 9 and position 5 to 18. Position 4 lies inside the second one, one unit past its start, and
  // gives 10 + 1 = 11.
  const uint64_t pricakovano[6][2] = {{0, 1}, {1, 9}, {9, 10}, {10, 18}, {11, 18}, {18, 19}};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.besede[i].zacetek, pricakovano[i][0]);
    EXPECT_EQ(r.besede[i].konec, pricakovano[i][1]);
    EXPECT_EQ(pari[i][0], pricakovano[i][0]);
    EXPECT_EQ(pari[i][1], pricakovano[i][1]);
  }

  // No links: positions stay; a position before the first link is kept
  // below that link's source.
  TJTPreslikajOdmike(&r, povezave.VrniElemente(), 0);
  EXPECT_EQ(r.besede[1].konec, 9u);
  // The link joins source 10 with decoded 20. The end 25 lies 5 past it and gives 15. The start 15
  // lies before it, and since 15 is more than 10 it is held at 10.
  const T_POVEZAVA pozna[] = {{10, 20}};
  besede[0] = {15, 25, 0, 0, 0};
  TJTPreslikajOdmike(&r, pozna, 1);
  EXPECT_EQ(r.besede[0].zacetek, 10u);
  EXPECT_EQ(r.besede[0].konec, 15u);
}

}  // namespace
