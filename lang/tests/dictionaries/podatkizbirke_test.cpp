// Pattern-data records over a written collection file: their fields in the
// file's order, their lists under a room, labels and the label hash table.
#include <gtest/gtest.h>

#include <string>

#include "lang/tests/support/vzorcipomoc.h"

namespace {

class PodatkiVzorcev : public ::testing::Test {
 protected:
  pomoc::RZbirkaVzorcev f;
  pomoc::RLeksikonVzorcev &l = f.l;
  JzZbirka2 *z = nullptr;

  void SetUp() override {
    ASSERT_NE(f.z, nullptr);
    ASSERT_EQ(f.z->Stanje, 0);
    z = f.z.get();
  }
};

TEST_F(PodatkiVzorcev, FieldsInFileOrder) {
  const uint32_t id = l.Id(l.dSeznami);
  uint32_t a = 0, d = 0, e = 0, f6 = 0;
  uint8_t b = 0, c = 0;
  ASSERT_EQ(z->VrniPodatkeVzorca(id, &a, &b, &c, &d, &e, &f6), 0);
  EXPECT_EQ(b, 7);  // the byte at +0
  EXPECT_EQ(a, 0x11223344u);
  EXPECT_EQ(c, 'G');  // the byte at +5
  EXPECT_EQ(d, 0x55u);
  EXPECT_EQ(e, id);
  EXPECT_EQ(f6, 0x77u);
  EXPECT_EQ(z->VrniPodatkeVzorca(id, nullptr, nullptr, &c, nullptr, nullptr, nullptr), 0);
  // No record: zeros and '-'.
  for (uint32_t brez : {0u, 0x7FFFFFF0u, 0x80000001u}) {
    a = b = d = 9;
    EXPECT_EQ(z->VrniPodatkeVzorca(brez, &a, &b, &c, &d, &e, &f6), -1);
    EXPECT_EQ(a + b + d + e + f6, 0u);
    EXPECT_EQ(c, '-');
  }
}

TEST_F(PodatkiVzorcev, ListsUnderTheirRoom) {
  const uint32_t id = l.Id(l.dSeznami);
  uint32_t a[8] = {}, b[8] = {};
  EXPECT_EQ(z->VrniSeznamVzorca(id, a, 8), 3);
  EXPECT_EQ(a[2], 3u);
  EXPECT_EQ(z->VrniSeznamVzorca(id, a, 2), 2);
  EXPECT_EQ(z->VrniSeznamVzorca(id, a, 0), 0);
  ASSERT_EQ(z->VrniSeznamVzorca2(id, a, b, 1), 1);
  EXPECT_EQ(a[0], 16u);
  EXPECT_EQ(b[0], 100u);  // list 2b is read past 2a's rest
  EXPECT_EQ(z->VrniSeznamVzorca3(id, a, 8), 3);
  EXPECT_EQ(a[1], 8u);
  // List 4a goes to the last output, 4b to the one before it.
  ASSERT_EQ(z->VrniSeznamVzorca4(id, b, a, 1), 1);
  EXPECT_EQ(a[0], 41u);
  EXPECT_EQ(b[0], 51u);
  for (uint32_t brez : {0u, 0x7FFFFFF0u})
    EXPECT_EQ(z->VrniSeznamVzorca(brez, a, 8) + z->VrniSeznamVzorca2(brez, a, b, 8) +
                  z->VrniSeznamVzorca3(brez, a, 8) + z->VrniSeznamVzorca4(brez, b, a, 8),
              0);
}

TEST_F(PodatkiVzorcev, LabelsAndTheHashTable) {
  EXPECT_STREQ(z->VrniOznakoVzorca(l.Id(l.dStajerska)), "&Scaron;tajerska (+P)");
  EXPECT_STREQ(z->VrniOznakoVzorca(0), "*");
  EXPECT_STREQ(z->VrniOznakoVzorca(0x7FFFFFF0u), "*");
  // Two labels in one bucket are told apart by their text.
  ASSERT_EQ(IzracunajZgoscenoVrednost("abcd"), IzracunajZgoscenoVrednost("cbad"));
  EXPECT_EQ(z->PoisciVRazprsitvi("abcd"), l.Id(l.dAbcd));
  EXPECT_EQ(z->PoisciVRazprsitvi("cbad"), l.Id(l.dCbad));
  EXPECT_EQ(z->PoisciVRazprsitvi(z->VrniOznakoVzorca(l.Id(l.dCbad))), l.Id(l.dCbad));  // its own buffer
  EXPECT_EQ(z->PoisciVRazprsitvi("Ljubljana"), l.Id(l.dLjubljana));
  EXPECT_EQ(z->PoisciVRazprsitvi("dbca"), 0u);
  EXPECT_EQ(z->PoisciVRazprsitvi(""), 0u);

  // A file without labels or their hash table.
  JzPisecZbirke p;
  JzPisecZbirke::T_PODATKIVZORCA d;
  d.seznam = {5};
  auto s = p.DodajPodatke(d);
  pomoc::ZacasniImenik imenik;
  ASSERT_EQ(p.Zapisi(imenik.Datoteka("LRSLSL.TPZ").c_str()), 0);
  pomoc::TestniPar par(imenik.PotU());
  ASSERT_EQ(par.Nalozi(), 0);
  auto brez = par.Ustvari();
  ASSERT_EQ(brez->Stanje, 0);
  EXPECT_STREQ(brez->VrniOznakoVzorca(p.VrniId(s)), "**");
  EXPECT_STREQ(brez->VrniOznakoVzorca(0), "*");
  EXPECT_EQ(brez->PoisciVRazprsitvi("**"), 0u);
  uint32_t v = 0;
  EXPECT_EQ(brez->VrniSeznamVzorca(p.VrniId(s), &v, 1), 1);
  EXPECT_EQ(v, 5u);
}

}  // namespace
