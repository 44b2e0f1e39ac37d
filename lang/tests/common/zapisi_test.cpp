// The reading records: the layout others copy, initialised records and further senses.
#include "lang/common/zapisi.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "base/jedro/kopica.h"
#include "lang/common/status.h"
#include "platform/kernel.h"

namespace {

// Other records copy the bytes from the tag id up to the inline senses.
static_assert(offsetof(TOznakaBesede, pomeni) - offsetof(TOznakaBesede, idOznake) == 488);
static_assert(sizeof(T_POSEBNAANALIZA) == 532);
static_assert(sizeof(T_TJTRAZREZ) == 40);

uint32_t *Seznam(std::initializer_list<uint32_t> id) {
  auto *p = static_cast<uint32_t *>(DodeliBlok(id.size() * sizeof(uint32_t)));
  std::memcpy(p, id.begin(), id.size() * sizeof(uint32_t));
  return p;
}

TEST(OznakeTJT, InitialisedRecordsAreEmptyReadings) {
  TOznakaBesede o[3];
  std::memset(o, 0x5A, sizeof(o));
  TJTInicializirajOznake(o, 3);
  for (const TOznakaBesede &z : o) {
    EXPECT_EQ(z.idLeme, 0u);
    EXPECT_EQ(z.idOznake, 0xFFFFFFFFu);
    EXPECT_EQ(z.steviloBesed, 0);
    EXPECT_EQ(z.idNaglasov[0], 0u);
    EXPECT_EQ(z.VrniPomen(0), 0u);
    EXPECT_EQ(z.dodatniPomeni, nullptr);
    EXPECT_EQ(z.VrniPomen(7), 0u);
  }
  // Only those fields: the rest is left as it was.
  EXPECT_EQ(o[0].idNaglasov[1], 0x5A5A5A5Au);
  TJTSprostiOznake(o, 3);  // none has further senses
  EXPECT_EQ(o[1].idLeme, 0u);
  TJTInicializirajOznake(nullptr, 5);
  TJTSprostiOznake(nullptr, 5);
}

TEST(OznakeTJT, SensesRunOnIntoTheFurtherListAndAreFreed) {
  TOznakaBesede o[2];
  TJTInicializirajOznake(o, 2);
  const uint32_t vrsticni[5] = {11, 12, 13, 14, 15};
  std::memcpy(o[0].pomeni, vrsticni, sizeof(vrsticni));
  o[0].dodatniPomeni = Seznam({16, 17, 0});
  o[1].pomeni[0] = 21;
  o[1].pomeni[1] = 0;
  uint32_t pricakovano[] = {11, 12, 13, 14, 15, 16, 17, 0, 0, 0};
  for (size_t k = 0; k < std::size(pricakovano); ++k) EXPECT_EQ(o[0].VrniPomen(k), pricakovano[k]) << k;
  EXPECT_EQ(o[1].VrniPomen(0), 21u);
  EXPECT_EQ(o[1].VrniPomen(1), 0u);
  TJTSprostiOznake(o, 2);
  EXPECT_EQ(o[0].dodatniPomeni, nullptr);
  EXPECT_EQ(o[0].VrniPomen(5), 0u);
}

// Freeing the readings of an array writes only the records that hold a
// list: the pages of a large array that was mostly never used are not
// brought in by freeing it (here a read-only view, where a write faults).
TEST(OznakeTJT, FreeingWritesOnlyTheRecordsWithAList) {
  constexpr size_t kZapisov = 2000;
  HANDLE m = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                static_cast<DWORD>(kZapisov * sizeof(TOznakaBesede)), nullptr);
  ASSERT_NE(m, nullptr);
  auto *zapisi = static_cast<TOznakaBesede *>(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(zapisi, nullptr);
  TJTSprostiOznake(zapisi, kZapisov);
  EXPECT_EQ(zapisi[kZapisov - 1].dodatniPomeni, nullptr);
  UnmapViewOfFile(zapisi);
  CloseHandle(m);
}

}  // namespace
