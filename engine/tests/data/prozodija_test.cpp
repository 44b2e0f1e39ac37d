#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/stopnje/prozodija/prozodija.h"

namespace {
// "Dober dan." as the grapheme-to-phoneme stage leaves it.
struct Poved {
  Poved() {
    poved.raven = RAVEN_FONEMI;
    poved.elementi.DodajElement(new ROraElStavek(2, {0, 0}));
    Beseda(u"Dober", "Ppnmein", {{11, 39}, {4, 19, 46}}, {0, 5});
    Beseda(u"dan", "Somei", {{11, 3, 35}}, {6, 9});
    poved.elementi.DodajElement(new ROraElLocilo(3, u".", 1, {9, 10}));
    Zlog({9, 10}, {FONEM_PREMOR});
  }
  void Beseda(const char16_t *besedilo, const char *msd, std::vector<std::vector<T_ORAFONEM>> zlogi,
              T_ORAPOLOZAJ pol) {
    auto *b = new ROraElBeseda(besedilo, std::char_traits<char16_t>::length(besedilo), pol);
    std::memcpy(b->branja[0].msd, msd, std::strlen(msd));
    poved.elementi.DodajElement(b);
    for (const auto &z : zlogi) Zlog(pol, z);
  }
  void Zlog(T_ORAPOLOZAJ pol, const std::vector<T_ORAFONEM> &kode) {
    poved.elementi.DodajElement(new ROraElZlog(pol));
    for (T_ORAFONEM c : kode) {
      auto *f = new ROraElFonem(c, pol);
      fonemi.push_back(f);
      poved.elementi.DodajElement(f);
    }
  }
  ROraPoved poved;
  std::vector<ROraElFonem *> fonemi;
};
}  // namespace

TEST(ProzodijaPodatki, DoberDanWithTheSlovenianVoice) {
  ROraStProzodija stopnja(u"" ORATEL_VOICE);
  ASSERT_EQ(stopnja.Inicializiraj(), 0) << "the voice " ORATEL_VOICE " (festvox-czech-ph) is missing";
  ROraObvestilnik obvestilnik;
  Poved p;
  ASSERT_EQ(stopnja.ZacniPoved(&p.poved, &obvestilnik), 0);
  ASSERT_EQ(stopnja.ObdelajPoved(), 0);
  EXPECT_EQ(p.poved.raven, RAVEN_PROZODIJA);
  // From tools/glas/prozodija.txt: slots, edge factors 1.05 and 1.1, the
  // accent and word offsets, the phrase-final syllable x 1.25, b on the line
  // from "o: to @; then the statement's contour (base 1.02, -0.06 to the
  // focus on "a:, -0.3 after it over the n and the pause), e.g. d's 136 Hz
  // x 1.02. The durations of a class are shared out by the recorded
  // lengths of its phones (d shorter than the stops' mean, r longer than
  // the sonorants'). The pause: 240 ms x 1.25.
  const struct {
    T_ORAFONEM koda;
    double trajanje, f0;
  } zlati[] = {{11, 56.6103, 138.72},   {39, 139.7227, 144.8234}, {4, 58.0868, 137.4707},
               {19, 72.4969, 133.3018}, {46, 70.8723, 123.2453},  {11, 70.7629, 121.1327},
               {3, 207.5176, 130.56},   {35, 79.3227, 110.8112},  {61, 300, 0}};
  ASSERT_EQ(p.fonemi.size(), std::size(zlati));
  for (size_t i = 0; i < p.fonemi.size(); ++i) {
    const ROraElFonem &f = *p.fonemi[i];
    EXPECT_EQ(f.koda, zlati[i].koda) << i;
    EXPECT_NEAR(f.trajanje, zlati[i].trajanje, 1e-3) << i;
    EXPECT_NEAR(f.f0, zlati[i].f0, 1e-3) << i;
    EXPECT_TRUE(std::isfinite(f.trajanje) && f.trajanje > 0) << i;
    if (RazrediFonemov[f.koda][0] == 'V') {
      EXPECT_GT(f.f0, 0) << i;
    }
  }
}
