// Random and mutated user-dictionary files and sections: every load gives a
// status, every lookup stays inside its buffers (the sanitizer build
// watches), and a dictionary written as a section loads back the same.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/tokovi/pomdatoteka.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/slovar_pomoc.h"

namespace {

using slovar_pomoc::NapolniZapis;
using slovar_pomoc::ZacasnaMapa;
using slovar_pomoc::Zbirka;

// Lines of every grammar to start the mutations from.
const char *const kSemena[][2] = {
    {"JZSLSLST", "miza#table\nbrez\n#x\n$\n"},
    {"JZSLSLBE", "miza:desk\n:x\nbrez\n"},
    {"JZSLSLGE", "miza+Sozei---k:prevod\nbel+P*:a\nsamo\n"},
    {"JZSLSLZV", "#bel+P*#hisa+Sozei---i=Sozei+bela hisa\na#b#c#d#e#f=S+x\n"},
    {"JZSLXXSK", "!Bela_*So?ei*:m1Sozem#l2hisa+Sozei---i#x3\n+na_*:m0Dm*\n*!Ppn*:x5\n"},
    {"JZSLXXAN", "#prvi\n!beseda\n*miza+Sozei---k:miza\nnavadno\n#drugi\nx\n$\n"},
    {"JZSLXXDO", "Sozei\tmiza\nPpnzei\tbela\n"},
};
// Separators and markers of the line grammars, so that mutations reach the parser's branches more
// often than uniform bytes would. Draws use sizeof - 1 to leave out the terminating zero.
const char kPosebni[] = "#:=+_!*$/\t\r\n?";

// Applies one to eight edits, each on the result of the one before. The text comes by value, so
// the seed stays as it was.
std::string Mutiraj(std::string s, std::mt19937 &g) {
  int n = 1 + static_cast<int>(g() % 8);
  for (int k = 0; k < n; ++k) {
    // May equal the size: for "abc" it is 0 to 3. Position 3 is valid for inserting and resizing,
    // but the erase below has to step back to 2.
    size_t mesto = s.empty() ? 0 : g() % (s.size() + 1);
    switch (g() % 6) {
      case 0: s.insert(mesto, 1, kPosebni[g() % (sizeof kPosebni - 1)]); break;
      case 1: s.insert(mesto, 1, static_cast<char>(g())); break;
      case 2:
        if (!s.empty()) s.erase(mesto == s.size() ? mesto - 1 : mesto, 1);
        break;
      // Cuts the text here, possibly to nothing, which is why the edits that index into it test
      // for empty first.
      case 3: s.resize(mesto); break;
      case 4: s.insert(mesto, std::string(g() % 30, static_cast<char>('a' + g() % 26))); break;
      case 5:
        if (!s.empty()) s[g() % s.size()] = kPosebni[g() % (sizeof kPosebni - 1)];
        break;
    }
  }
  return s;
}

// Up to 199 characters, about three in four of them markers and the rest any byte, zero included.
std::string Nakljucno(std::mt19937 &g) {
  std::string s(g() % 200, 0);
  for (char &c : s) c = g() % 4 ? kPosebni[g() % (sizeof kPosebni - 1)] : static_cast<char>(g());
  return s;
}

// Every lookup over a small record, with whatever the lists hold.
void Poisci(JzUporabniskiSlovar &s, Zbirka &z, JzPodatkiBesedila &zapis, const char *besedilo) {
  for (const char *w : {"miza", "brez", "", "Bela"}) {
    s.PoisciST(w);
    s.PoisciBE(w);
  }
  s.PoisciGE(z.miza, 0);
  const char *lema = nullptr;
  char oznaka[20];
  const int32_t *vrste, *stevke, *vrednosti;
  // The offset counts words from the segment's start. With four words in the record, later starts
  // leave fewer words for a pattern to run over.
  for (int32_t odmik = 0; odmik < 3; ++odmik) {
    s.PoisciZV(&zapis, 0, odmik, &lema, oznaka, &z);
    // The tag is filled in on a miss too: 19 characters and the terminator take up the whole
    // buffer.
    EXPECT_EQ(std::strlen(oznaka), 19u);
    int32_t n = s.PoisciSK(besedilo, &zapis, 0, odmik, &vrste, &stevke, &vrednosti, &z);
    // The results lie in the list: reading the last one is checked.
    if (n > 0) {
      // The three arrays run in parallel, so index n - 1 is the furthest valid read in each.
      // Volatile keeps the compiler from dropping the reads.
      volatile int32_t zadnji = vrste[n - 1] ^ stevke[n - 1] ^ vrednosti[n - 1];
      (void)zadnji;
    }
  }
  const T_TJTUPORABNISKIZAPIS *a = nullptr;
  int32_t n = s.VrniAN(&a);
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_LT(std::strlen(a[i].ime), 24u);
    ASSERT_LE(a[i].stevilo, 5);
    for (int32_t k = 0; k < a[i].stevilo; ++k) EXPECT_LT(std::strlen(a[i].besedila[k]), 20u);
  }
  s.PreslikajSI(z.miza);
  // PoisciDO writes behind the counted readings and leaves the count alone, so the sum must stay
  // within the capacity and the record can be used again for the next dictionary.
  int32_t pred = zapis.steviloVsehOznak;
  EXPECT_LE(pred + s.PoisciDO(0, &zapis, besedilo), zapis.kapacitetaOznak);
  char beseda[16];
  s.VrniBesedoDO(TJT_ID_DODATNE, beseda, sizeof beseda);
}

TEST(UporabniskiSlovarNakljucno, FilesAndSectionsGiveStatusesOnly) {
  std::mt19937 g(20261226);
  ZacasnaMapa mapa;
  Zbirka z(mapa);
  // Without this switch list DO stays empty and its lookups would have nothing to search.
  z.parametri.dodatniSlovar = 1;
  const char *besedilo = "Bela hisa na miza";
  JzPodatkiBesedila zapis;
  NapolniZapis(zapis,
               {{0, 4, {{z.bel, z.VrniIdOznake("Ppnzei")}}},
                {5, 4, {{z.hisa, z.VrniIdOznake("Sozei---i")}}},
                {10, 2, {{z.na, z.VrniIdOznake("Dm")}}},
                {13, 4, {{z.miza, z.VrniIdOznake("Sozei---k")}}}},
               8);
  for (int krog = 0; krog < 3000; ++krog) {
    for (const auto &seme : kSemena) {
      std::string vsebina = g() % 5 == 0 ? Nakljucno(g) : Mutiraj(seme[1], g);
      std::string ime = seme[0];
      // The collection dictionary reads .TXT and the shared one .DIC, so both get the same
      // contents. List DO is read from .DIC alone.
      mapa.Zapisi(ime + (ime == "JZSLXXDO" ? ".DIC" : ".TXT"), vsebina);
      if (ime != "JZSLXXDO") mapa.Zapisi(ime + ".DIC", vsebina);
    }
    JzUporabniskiSlovar zbirke, skupni;
    ASSERT_EQ(zbirke.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 1), 0);
    ASSERT_EQ(skupni.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 2), 0);
    Poisci(zbirke, z, zapis, besedilo);
    Poisci(skupni, z, zapis, besedilo);

    // The section of what was read loads back the same; a damaged one
    // loads or is refused, never read past.
    RPomDatoteka razdelek;
    ASSERT_EQ(zbirke.ZapisiVTok(razdelek), 0);
    std::string bajti(static_cast<const char *>(razdelek.VrniPodatke()), razdelek.VrniVelikost());
    JzUporabniskiSlovar kopija;
    RPomDatoteka vir(bajti.data(), bajti.size(), false);
    ASSERT_EQ(kopija.NaloziIzToka(vir, 1, bajti.size()), 0);
    EXPECT_EQ(kopija.ST.stevilo, zbirke.ST.stevilo);
    EXPECT_EQ(kopija.SK.stevilo, zbirke.SK.stevilo);
    EXPECT_EQ(kopija.VrniAN(nullptr), zbirke.VrniAN(nullptr));
    // An empty list has no first key. Keys are offsets into the text pool, so the texts are
    // compared.
    if (zbirke.ST.stevilo) {
      EXPECT_STREQ(kopija.Besedilo(kopija.ST.kljuc[0]), zbirke.Besedilo(zbirke.ST.kljuc[0]));
    }

    std::string pokvarjen = bajti;
    for (int k = 0; k < 4 && !pokvarjen.empty(); ++k)
      pokvarjen[g() % pokvarjen.size()] = static_cast<char>(g());
    if (g() % 3 == 0) pokvarjen.resize(g() % (pokvarjen.size() + 1));
    JzUporabniskiSlovar iz;
    RPomDatoteka tok(pokvarjen.data(), pokvarjen.size(), false);
    int32_t s = iz.NaloziIzToka(tok, 1, pokvarjen.size());
    // -1 and -2 stand for a wrong mode and a second load, and neither applies to a new dictionary
    // loaded in mode 1.
    ASSERT_TRUE(s == 0 || s == -4 || s == -3) << s;
    // Damage that passed the checks may still have changed offsets and texts, so the lookups run
    // over it too.
    if (s == 0) Poisci(iz, z, zapis, besedilo);
  }
}

}  // namespace
