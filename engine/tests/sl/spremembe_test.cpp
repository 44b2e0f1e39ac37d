// One row of each Slovenian table, as its stage says it. The same cases run
// in an engine built from the tables as they are and in one engine per
// table built from its file with one row changed (engine/CMakeLists.txt):
// the case of the changed table must see the change, every other case the
// table as it is.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/stopnje/grafon/pravila.h"
#include "engine/stopnje/izgovorjava/naglasevanje.h"
#include "engine/stopnje/izgovorjava/pretvorba.h"
#include "engine/tests/stopnje/grafon/pomoc.h"
#include "engine/tests/stopnje/izgovorjava/pomoc.h"
#include "engine/tests/stopnje/normalizator/zbirka.h"

namespace {

// The table this build's rows were changed in; empty for none.
bool Spremenjena(std::string_view tabela) { return tabela == ORATEL_SPREMENJENA_TABELA; }

using izgovorjavapomoc::Simboli;
using izgovorjavapomoc::Utf8;

using SpremembaImen = besednikpomoc::RStopnjaZZbirko;

}  // namespace

// imena.txt: "b glas b"@" made "b glas p"@".
TEST_F(SpremembaImen, ALetterIsSpelledByItsRow) {
  EXPECT_EQ(Beri("b", "-"), Spremenjena("imena") ? "p\"@" : "b\"@");
  EXPECT_EQ(Beri("d", "-"), "d\"@");
}

// naglasi.txt: the ending "ica -2 dolg ozki" made "ica -1 dolg ozki".
TEST(SpremembaNaglasov, AnEndingStressesTheSyllableOfItsRow) {
  RNizU s(u"u|li|ca", 7);
  ASSERT_EQ(NaglasiPoPravilih(s), 0);
  EXPECT_EQ(Utf8(s), Spremenjena("naglasi") ? "u|lí|ca" : "ú|li|ca");
}

// glasovi.txt: "- - f - f" made "- - f - v".
TEST(SpremembaGlasov, ALetterBecomesThePhonemeOfItsRow) {
  RNizF f;
  ASSERT_EQ(PretvoriVFoneme(f, u"fá|za", 5, false, nullptr), 0);
  EXPECT_EQ(Simboli(f), Spremenjena("glasovi") ? "v \"a: | z a" : "f \"a: | z a");
}

// medbesedna.txt: "t n t_n -" made "t n t_l -".
TEST(SpremembaMedbesednih, AWordsEndBecomesWhatItsRowSays) {
  RNizF beseda = grafonpomoc::Fonemi("p O t");
  RNizF naslednja = grafonpomoc::Fonemi("n O s");
  EXPECT_GE(UporabiMedbesednaPravila(beseda, naslednja), 0);
  EXPECT_EQ(Simboli(beseda), Spremenjena("medbesedna") ? "p O t_l" : "p O t_n");
  EXPECT_EQ(Simboli(naslednja), "n O s");
}
