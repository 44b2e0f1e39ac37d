// The writer of a collection file's header and tag table, and the joining
// of the user dictionaries' values.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/jedro/datum.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Puts four bytes together lowest first, so CD 98 4A 3F reads as 0x3F4A98CD. The last byte is
// widened before its shift, since from 0x80 up it would run into the sign bit of an int. Nothing
// checks the range: i + 3 must lie inside b.
uint32_t U32(const std::vector<uint8_t> &b, size_t i) {
  return b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<uint32_t>(b[i + 3]) << 24;
}

class Zapisovalnik : public ::testing::Test {
 protected:
  std::filesystem::path imenik;
  std::u16string pot;
  void SetUp() override {
    // mkdtemp fills in the X's in place, so this has to be a writable array.
    char predloga[] = "/tmp/oratel-tpz-XXXXXX";
    imenik = mkdtemp(predloga);
    std::string p = imenik.string() + "/";
    // Widened byte by byte, which is enough for an ASCII path. The tests hand out pot.c_str(), so
    // pot must not change while a collection uses it.
    pot.assign(p.begin(), p.end());
  }
  void TearDown() override { std::filesystem::remove_all(imenik); }
  // A file that can't be opened gives an empty vector, which is why callers assert the size before
  // they index.
  std::vector<uint8_t> Preberi(const char *ime) {
    std::ifstream f(imenik / ime, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
};

TEST_F(Zapisovalnik, HeaderAndScrambledTagTable) {
  JzTestnaZbirka z;
  z.parametri.potZbirke = pot.c_str();
  z.VrniIdOznake("Somei");
  z.VrniIdOznake("Sozer");
  // Taken before the write, so the stamp may be one day later if midnight falls in between.
  uint32_t danes = static_cast<uint32_t>(VrniTrenutniCas() / MS_NA_DAN);
  ASSERT_EQ(z.ZapisiDatotekoZbirke(1), 0);
  std::vector<uint8_t> b = Preberi("LRSLSL.TPZ");
  // 188 bytes of header, 4 of table length, then 3 * 20 + 1 of table: each tag takes 19 letters
  // and a NUL.
  ASSERT_EQ(b.size(), 188u + 4 + 61);
  for (size_t i = 0; i < 124; ++i) ASSERT_EQ(b[i], 0) << i;
  EXPECT_GE(U32(b, 124), danes);
  EXPECT_LE(U32(b, 124), danes + 1);
  EXPECT_EQ(U32(b, 128), 0x3F4A98CDu);
  EXPECT_EQ(U32(b, 132), 16u);
  EXPECT_EQ(U32(b, 136), 0u);
  EXPECT_EQ(U32(b, 140), 0u);
  EXPECT_EQ(U32(b, 144), 0u);
  EXPECT_EQ(U32(b, 148), 188u);  // the tag table
  for (size_t i = 152; i < 188; i += 4) EXPECT_EQ(U32(b, i), 0u) << i;
  EXPECT_EQ(U32(b, 188), 61u);  // three tags and the closing NUL
  // The table's bytes start after its length, at 188 + 4.
  std::vector<uint8_t> tabela(b.begin() + 192, b.end());
  EXPECT_NE(std::memcmp(tabela.data(), z.VrniTabeloOznak(), 61), 0);  // scrambled
  // Works in place, so the check that the stored bytes differ has to come before it.
  PremesajTabeloOznak(tabela.data(), tabela.size());
  EXPECT_EQ(std::memcmp(tabela.data(), z.VrniTabeloOznak(), 61), 0);
  EXPECT_EQ(tabela[60], 0);
  // The table in memory is as it was.
  EXPECT_STREQ(z.VrniMsd(20), "Somei--------------");
}

TEST_F(Zapisovalnik, FileNamesAndFailures) {
  JzTestnaZbirka z(TJT_JEZIK_SQ, TJT_JEZIK_EN);
  z.parametri.potZbirke = pot.c_str();
  EXPECT_EQ(z.ZapisiDatotekoZbirke(2), -10);  // no file to open yet
  ASSERT_EQ(z.ZapisiDatotekoZbirke(0), 0);
  std::vector<uint8_t> b = Preberi("LRSQEN1.TPZ");
  // Only one tag here: 20 bytes and the closing NUL.
  ASSERT_EQ(b.size(), 188u + 4 + 21);
  EXPECT_EQ(U32(b, 140), 10u);
  EXPECT_EQ(U32(b, 144), 2u);
  EXPECT_EQ(U32(b, 152), 0u);  // no collection dictionary
  EXPECT_FALSE(std::filesystem::exists(imenik / "LRSQEN.TPZ"));
  // Mode 0 wrote only the name with the 1, so mode 2 succeeds below only because this call creates
  // the plain one.
  ASSERT_EQ(z.ZapisiDatotekoZbirke(1), 0);
  EXPECT_EQ(z.ZapisiDatotekoZbirke(2), 0);
  EXPECT_EQ(Preberi("LRSQEN.TPZ").size(), 213u);

  // A named string, as c_str() of a temporary would dangle. The directory is never created.
  std::u16string manjka = pot + u"ni/";
  z.parametri.potZbirke = manjka.c_str();
  EXPECT_EQ(z.ZapisiDatotekoZbirke(1), -9);
  EXPECT_EQ(z.ZapisiDatotekoZbirke(2), -10);
  // The directory exists this time, so the -9 comes from the language code.
  JzTestnaZbirka tuj(11, TJT_JEZIK_SL);
  tuj.parametri.potZbirke = pot.c_str();
  EXPECT_EQ(tuj.ZapisiDatotekoZbirke(1), -9);
}

// The values of both user dictionaries are joined into one buffer.
class RZdruzevanje : public JzTestnaZbirka {
 public:
  const char *Zdruzi(int k, const char *a, const char *b) { return ZdruziUporabniskeVrednosti(k, a, b); }
};

// Null and empty both count as no value, and the dollar appears only between two present ones.
TEST(UporabniskeVrednosti, JoinedWithDollarAndCutToTheBuffer) {
  RZdruzevanje z;
  EXPECT_EQ(z.Zdruzi(0, nullptr, nullptr), nullptr);
  EXPECT_EQ(z.Zdruzi(0, "", ""), nullptr);
  EXPECT_STREQ(z.Zdruzi(0, "a", nullptr), "a");
  EXPECT_STREQ(z.Zdruzi(0, "", "b"), "b");
  EXPECT_STREQ(z.Zdruzi(0, "a", "b"), "a$b");
  const char *prvi = z.Zdruzi(0, "a", "b");
  const char *drugi = z.Zdruzi(1, "c", nullptr);
  EXPECT_STREQ(prvi, "a$b");  // each list keeps its own buffer
  EXPECT_STREQ(drugi, "c");
  std::string dolga(1000, 'x');
  const char *cel = z.Zdruzi(0, dolga.c_str(), dolga.c_str());
  // 1000 + 1 + 1000 characters are cut to 1023, leaving 22 of the second value.
  EXPECT_EQ(std::strlen(cel), 1023u);
  EXPECT_EQ(cel[1000], '$');
}

}  // namespace
