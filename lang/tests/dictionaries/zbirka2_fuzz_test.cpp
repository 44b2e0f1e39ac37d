// Damaged collection files: random mutations and truncations of the
// fixture file, read from an image of exactly the file's size (so the
// sanitizers see any read past it) and now and then from disk through the
// shared load. Every outcome is a known state or a clean answer, and every
// text an operation returns ends inside its buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "lang/tests/support/zbirkapomoc.h"

namespace {

constexpr int kKrogov = 2000;

void Pokvari(std::vector<uint8_t> &b, std::mt19937 &r) {
  if (b.size() < 8) return;
  switch (r() % 4) {
    case 0: b.resize(r() % (b.size() + 1)); return;
    case 1:
      for (int n = 1 + r() % 20; n > 0; --n) b[r() % b.size()] ^= static_cast<uint8_t>(1 + r() % 255);
      return;
    default: {
      // Counts, offsets and ids, in the header or anywhere.
      const uint32_t velikost = static_cast<uint32_t>(b.size());
      const uint32_t vrednosti[] = {0,
                                    1,
                                    2,
                                    127,
                                    128,
                                    255,
                                    256,
                                    65535,
                                    velikost - 1,
                                    velikost,
                                    velikost + 1,
                                    0x7FFFFFFF,
                                    0x80000000,
                                    0xFFFFFFFF,
                                    static_cast<uint32_t>(r())};
      for (int n = 1 + r() % 4; n > 0; --n) {
        size_t i = r() % 2 ? 124 + 4 * (r() % 16) : r() % (b.size() - 3);
        uint32_t v = vrednosti[r() % std::size(vrednosti)];
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
      }
      return;
    }
  }
}

size_t Dolzina(const char *s) { return s ? std::strlen(s) : 0; }

void Preveri(JzZbirka2 &z, std::mt19937 &r) {
  TOznakaBesede o[20];
  for (const std::string &beseda : pomoc::OblikeMalegaLeksikona()) {
    TJTInicializirajOznake(o, 20);
    int32_t n = z.PoisciBesedo(beseda.c_str(), o, 20, r() % 2, r() % 2);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 20);
    for (int32_t k = 0; k < n; ++k) {
      char lema[64];
      bool imaLemo = z.VrniLemo(o[k].idLeme, lema, sizeof lema, beseda.c_str(), -1) == 0;
      ASSERT_LT(imaLemo ? std::strlen(lema) : 0, 64u);
      ASSERT_LT(Dolzina(z.VrniLemoBrezOznak(o[k].idLeme, nullptr, -1, r() % 3)), 512u);
      ASSERT_LT(Dolzina(z.VrniNaglas(o[k].idNaglasov[0])), 256u);
      // The kind and property are read from the same checked head as the
      // lemma text: an entry whose lemma is cut has neither.
      const int32_t vrsta = z.VrniVrstoGesla(o[k].idLeme), lastnost = z.VrniLastnostGesla(o[k].idLeme);
      if (!imaLemo && !(o[k].idLeme & TJT_ID_UGANJENE)) {
        ASSERT_EQ(vrsta, 0);
        ASSERT_EQ(lastnost, 0);
      }
      uint32_t izpeljava;
      z.VrniIzpeljavo(o[k].idLeme, &izpeljava);
      T_PODATKIVNOSA p{};
      z.VrniPodatkeGesla(o[k].idLeme, &p);
      ASSERT_LE(p.stevilo, 10);
      uint32_t vzorec = z.VrniVzorec(o[k].idLeme), idOznake;
      ASSERT_LT(Dolzina(z.TvoriObliko(vzorec, nullptr, &idOznake, 0)), 512u);
      ASSERT_LT(Dolzina(z.TvoriObliko(vzorec, z.VrniMsd(o[k].idOznake), &idOznake, r() % 2)), 512u);
      uint32_t id[20];
      int32_t kode[20];
      ASSERT_LE(z.VrniSeznamOblik(vzorec, id, kode, 20), 20);
      size_t pomenov = 0;
      while (o[k].VrniPomen(pomenov)) ++pomenov;
      ASSERT_LE(pomenov, 255u);
      T_POSEBNAANALIZA posebne[12];
      ASSERT_LE(z.DodajPosebneAnalize(beseda.c_str(), posebne, o, n), 12);
    }
    TJTSprostiOznake(o, 20);
  }
  char lema[32];
  for (int k = 0; k < 20; ++k) {
    uint32_t id = r();
    z.VrniLemo(id, lema, sizeof lema, "beseda", -1);
    z.VrniNaglas(id);
    z.TvoriObliko(id & 0x7FFFFFFF, "Sozei", nullptr, 0);
    z.VrniPodatkeGesla(id, nullptr);
  }
  uint32_t lema1, oznaka1;
  z.PoisciGeslo("cesta+Sozei", &lema1, &oznaka1);
}

// The pair's table after a load: slots that end in a NUL up to the empty one.
void PreveriTabelo(const char *t) {
  size_t i = 0;
  for (; i + DOLZINA_MSD <= TJT_VELIKOST_TABELE_OZNAK && t[i]; i += DOLZINA_MSD)
    ASSERT_EQ(t[i + TJT_DOLZINA_OZNAKE], 0) << i;
  ASSERT_LT(i, TJT_VELIKOST_TABELE_OZNAK);
}

TEST(ZbirkaFuzz, DamagedFilesGiveStatesOrCleanAnswers) {
  pomoc::ZacasniImenik imenik;
  ASSERT_EQ(pomoc::ZapisiMaloZbirko(imenik), 0);
  const std::vector<uint8_t> izvor = imenik.Preberi("LRSLSL.TPZ");
  pomoc::TestniPar dober(imenik.PotU());
  ASSERT_EQ(dober.Nalozi(), 0);
  std::mt19937 r(2031);
  int odprtih = 0;
  for (int krog = 0; krog < kKrogov; ++krog) {
    std::vector<uint8_t> b = izvor;
    Pokvari(b, r);
    if (r() % 3 == 0) Pokvari(b, r);
    dober.parametri.stikaloRazclembe = krog % 8 == 0;
    if (!b.empty()) {
      std::unique_ptr<uint8_t[]> slika(new uint8_t[b.size()]);
      std::memcpy(slika.get(), b.data(), b.size());
      JzZbirka2 z(&dober.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, nullptr, nullptr, nullptr, nullptr,
                  slika.get(), b.size(), nullptr, pomoc::kTestnaPosebnaGesla);
      z.NastaviSkupnePodatke(dober.tabela.get(), &dober.zaklep, nullptr, nullptr, 2);
      ASSERT_TRUE(z.Stanje == 0 || z.Stanje == TJT_ZBIRKA_ZNACKA || z.Stanje == TJT_ZBIRKA_RAZLICICA ||
                  z.Stanje == TJT_ZBIRKA_RAZDELKI)
          << z.Stanje;
      if (z.Stanje == 0) {
        ++odprtih;
        Preveri(z, r);
        if (HasFatalFailure()) return;
      }
    }
    if (krog % 20 == 0) {
      imenik.Zapisi("LRSLSL.TPZ", b);
      pomoc::TestniPar par(imenik.PotU());
      int32_t s = par.Nalozi({"je", "cesta", "zanj"});
      ASSERT_TRUE(s == 0 || s == -1);
      PreveriTabelo(par.tabela.get());
      if (s == 0) {
        auto z = par.Ustvari(pomoc::kTestnaPosebnaGesla);
        ASSERT_EQ(z->Stanje, 0);
        Preveri(*z, r);
        if (HasFatalFailure()) return;
      }
    }
  }
  // Most damage leaves a file that opens: the lookups above met it.
  EXPECT_GT(odprtih, kKrogov / 4);
}

}  // namespace
