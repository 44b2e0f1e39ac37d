// Damaged pattern, entry (unit), pattern-data, lemma-index and hash
// sections: random mutations inside them and truncations, read from an
// image of exactly the file's size so that the sanitizers see any read past
// it. Every pattern, unit and description lookup answers within its buffers
// and its room, or not at all.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "lang/tests/support/vzorcipomoc.h"

namespace {

constexpr int kKrogov = 1500;
constexpr int kRazdelki[] = {TPZ_VZORCI, TPZ_GESLA, TPZ_PODATKI, TPZ_KAZALO, TPZ_RAZPRSITEV};

void Pokvari(std::vector<uint8_t> &b, std::mt19937 &r) {
  uint64_t zacetek = 0, konec = 0;
  uint32_t odmiki[TPZ_STEVILO_RAZDELKOV];
  uint64_t konci[TPZ_STEVILO_RAZDELKOV];
  for (int k = 0; k < TPZ_STEVILO_RAZDELKOV; ++k)
    odmiki[k] = PreberiU32(b.data() + TPZ_ODMIK_RAZDELKOV + 4 * k);
  IzracunajKonceRazdelkov(odmiki, b.size(), konci);
  const int razdelek = kRazdelki[r() % std::size(kRazdelki)];
  zacetek = odmiki[razdelek];
  konec = konci[razdelek];
  if (konec < zacetek + 8) return;
  const uint32_t dolzina = static_cast<uint32_t>(konec - zacetek);
  auto mesto = [&] { return zacetek + r() % (dolzina - 4); };
  switch (r() % 5) {
    case 0:
      // Cut inside the section (the sections after it go too).
      b.resize(mesto());
      return;
    case 1:
      for (int n = 1 + r() % 8; n > 0; --n) b[mesto()] ^= static_cast<uint8_t>(1 + r() % 255);
      return;
    case 2:
      // Counts and lengths: one byte.
      for (int n = 1 + r() % 4; n > 0; --n)
        b[mesto()] = static_cast<uint8_t>(r() % 3 == 0 ? 0 : 255 - r() % 4);
      return;
    default: {
      // Ids, offsets and templates: a u32 anywhere in the section.
      const uint32_t vrednosti[] = {0,
                                    1,
                                    dolzina - 1,
                                    dolzina,
                                    dolzina + 1,
                                    0x7FFFFFFF,
                                    0xFFFFFFFF,
                                    static_cast<uint32_t>(b.size()),
                                    static_cast<uint32_t>(r()),
                                    static_cast<uint32_t>(r() % 200) * 20};
      for (int n = 1 + r() % 3; n > 0; --n) {
        uint64_t i = mesto();
        uint32_t v = vrednosti[r() % std::size(vrednosti)];
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
      }
      return;
    }
  }
}

TEST(VzorciFuzz, DamagedSectionsGiveCleanAnswers) {
  pomoc::RZbirkaVzorcev f;
  ASSERT_NE(f.z, nullptr);
  ASSERT_EQ(f.z->Stanje, 0);
  const auto besedila = pomoc::BesedilaZvez(f.l, *f.z);
  ASSERT_EQ(pomoc::PreveriIzvirnik(*f.z, f.l), "");
  ASSERT_EQ(pomoc::PreveriPoizvedbe(*f.z, f.l, besedila, 1), "");

  const std::vector<uint8_t> izvor = f.l.Slika();
  std::mt19937 r(3231);
  int odprtih = 0;
  for (int krog = 0; krog < kKrogov; ++krog) {
    std::vector<uint8_t> b = izvor;
    Pokvari(b, r);
    if (r() % 3 == 0) Pokvari(b, r);
    std::unique_ptr<uint8_t[]> slika(new uint8_t[b.size()]);
    std::memcpy(slika.get(), b.data(), b.size());
    JzZbirka2 z(&f.par.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, nullptr, nullptr, nullptr, nullptr, slika.get(),
                b.size(), nullptr, pomoc::kPosebnaGeslaZvez);
    z.NastaviSkupnePodatke(f.par.tabela.get(), &f.par.zaklep, nullptr, nullptr, 2);
    ASSERT_TRUE(z.Stanje == 0 || z.Stanje == TJT_ZBIRKA_RAZDELKI) << z.Stanje;
    if (z.Stanje != 0) continue;
    ++odprtih;
    ASSERT_EQ(pomoc::PreveriPoizvedbe(z, f.l, besedila, static_cast<uint32_t>(krog)), "") << krog;
  }
  EXPECT_GT(odprtih, kKrogov / 2);
}

}  // namespace
