// Appending analysed chunks to the caller's result: sentences, segments with
// their roles, words at their offsets with their kinds, readings and senses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/interface/internal/zapisrezultata.h"
#include "lang/interface/rezultat.h"
#include "lang/records/odstavek.h"
#include "lang/tests/support/testnazbirka.h"
#include "lang/tests/support/zapispomoc.h"

namespace {

using pomoc::Beseda;
using pomoc::Oznaka;

// Fills paragraph records by hand, appends them to a result and checks the flat arrays that come
// out. Segments take ranges of words, sentences take ranges of segments, and readings point to
// ranges of senses, all as start and end indices into arrays shared by the whole result. The
// paragraph's offsets must be mapped back to the source text before it is appended.
void Segment(JzPodatkiBesedila &z, int32_t prva, int32_t stevilo, const char *drevo) {
  int32_t i = z.steviloSegmentov;
  z.segmentPrvaBeseda[i] = prva;
  z.segmentSteviloBesed[i] = stevilo;
  z.segmentBesedilo[i] = drevo ? z.DodajNiz(drevo) : 0;
  ASSERT_EQ(z.DodajSegment(), 0);
}

// The slot at the current count is filled first and only then added. The range counts segments,
// not words.
void Poved(JzPodatkiBesedila &z, int32_t prvi, int32_t stevilo) {
  int32_t i = z.steviloPovedi;
  z.povedPrviSegment[i] = prvi;
  z.povedSteviloSegmentov[i] = stevilo;
  ASSERT_EQ(z.DodajPoved(), 0);
}

class ZapisRezultata : public testing::Test {
 protected:
  void SetUp() override {
    TJTInicializirajRezultat(&r);
    navadna = zbirka.VrniIdOznake("Somei");
    // The two tags are alike up to the final x, which marks a reading as guessed.
    ugibana = zbirka.VrniIdOznake("Somei-------------x");
  }
  void TearDown() override { TJTSprostiRezultat(&r); }

  JzTestnaZbirka zbirka;
  T_TJTREZULTAT r;
  uint32_t navadna = 0, ugibana = 0;
};

TEST_F(ZapisRezultata, OneChunkWithOffsetsRolesKindsAndSenses) {
  RTJTPodatkiOdstavka o;
  o.Ponastavi();
  const std::u16string t = u"\u0161 a. b c";
  // The first letter becomes an eight-character entity, so the library text is longer than the
  // source: the "a" stands at 9 there but at 2 in the source. The words below are placed by
  // library offsets.
  o.NastaviBesedilo(t.c_str(), 0, t.size(), nullptr, 0);
  ASSERT_EQ(std::string(o.besedilo.VrniNiz()), "&scaron; a. b c");
  JzPodatkiBesedila &z = o.besedilo1;
  Beseda(z, 0, 8, RAZRED_BESEDA,
         {Oznaka(5, ugibana, 1, {7, 8}), Oznaka(6, navadna, 1, {1, 2, 3, 4, 5, 9, 10})});
  // A word without readings is expected to come out as guessed.
  Beseda(z, 9, 1, RAZRED_BESEDA);
  Beseda(z, 10, 1, RAZRED_LOCILO, {Oznaka(0, navadna)});
  // A guessed word; the next two are covered by one real reading, which may
  // not reach past the chunk.
  Beseda(z, 12, 1, RAZRED_BESEDA, {Oznaka(7, ugibana)});
  Beseda(z, 14, 1, RAZRED_BESEDA, {Oznaka(8, navadna, 9)});
  Segment(z, 0, 3, "*(-POV:(-STAa...b:(-x");
  Segment(z, 3, 2, nullptr);
  Poved(z, 0, 1);
  Poved(z, 1, 1);
  // Has to come before the append, which reports source positions: "a" at 9 is mapped to 2, and
  // the base of 10 makes it 12.
  o.PreslikajOdmike();

  ASSERT_EQ(ZapisiRezultatOdstavka(&zbirka, 10, &o, &r), 0);
  ASSERT_EQ(r.steviloPovedi, 2u);
  EXPECT_EQ(r.povedi[1].prviSegment, 1u);
  EXPECT_EQ(r.povedi[1].konecSegmentov, 2u);
  ASSERT_EQ(r.steviloSegmentov, 2u);
  EXPECT_EQ(r.segmenti[0].konecBesed, 3u);
  EXPECT_EQ(r.segmenti[0].vloga, 0xED);
  EXPECT_EQ(r.segmenti[1].vloga, VLOGA_BREZ);
  ASSERT_EQ(r.steviloBesed, 5u);
  // Ends are exclusive. The second word has no readings, so its range is the empty 2 to 2. One
  // real reading is enough to make the first word an ordinary one although its other reading is
  // guessed.
  struct {
    uint64_t zacetek, konec, prva, konecOznak;
    int32_t vrsta;
  } besede[] = {{10, 11, 0, 2, TJT_BESEDA},
                {12, 13, 2, 2, TJT_BESEDA_UGANJENA},
                {13, 14, 2, 3, TJT_NEBESEDA},
                {15, 16, 3, 4, TJT_BESEDA_UGANJENA},
                {17, 18, 4, 5, TJT_BESEDA}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.besede[i].zacetek, besede[i].zacetek);
    EXPECT_EQ(r.besede[i].konec, besede[i].konec);
    EXPECT_EQ(r.besede[i].prvaOznaka, besede[i].prva);
    EXPECT_EQ(r.besede[i].konecOznak, besede[i].konecOznak);
    EXPECT_EQ(r.besede[i].vrsta, besede[i].vrsta);
  }
  ASSERT_EQ(r.steviloOznak, 5u);
  EXPECT_EQ(r.oznake[0].idLeme, 5);
  EXPECT_EQ(r.oznake[0].idOznake, static_cast<int32_t>(ugibana));
  EXPECT_EQ(r.oznake[0].idNaglasa, 105);
  // The first reading has two senses, so the second one's seven take indices 2 to 8.
  EXPECT_EQ(r.oznake[1].prviPomen, 2u);
  EXPECT_EQ(r.oznake[1].konecPomenov, 9u);
  // The count of 9 is stored as the reading gives it, although the result has five words.
  EXPECT_EQ(r.oznake[4].steviloBesed, 9u);
  ASSERT_EQ(r.steviloPomenov, 9u);
  EXPECT_EQ(std::vector<int32_t>(r.pomeni, r.pomeni + 9), (std::vector<int32_t>{7, 8, 1, 2, 3, 4, 5, 9, 10}));

  // The next chunk is appended after it, its indices moved along.
  RTJTPodatkiOdstavka d;
  d.Ponastavi();
  d.NastaviBesedilo(u"x", 0, 1, nullptr, 0);
  Beseda(d.besedilo1, 0, 1, RAZRED_BESEDA, {Oznaka(9, navadna, 1, {4})});
  Segment(d.besedilo1, 0, 1, "*(-POV:(-STC");
  Poved(d.besedilo1, 0, 1);
  d.PreslikajOdmike();
  ASSERT_EQ(ZapisiRezultatOdstavka(&zbirka, 100, &d, &r), 0);
  // Two segments, five words, five readings and nine senses are already there, so the new chunk's
  // own index 0 becomes 2, 5, 5 and 9 in turn.
  EXPECT_EQ(r.povedi[2].prviSegment, 2u);
  EXPECT_EQ(r.segmenti[2].prvaBeseda, 5u);
  EXPECT_EQ(r.segmenti[2].vloga, VLOGA_STAVCNA);
  EXPECT_EQ(r.besede[5].zacetek, 100u);
  EXPECT_EQ(r.besede[5].prvaOznaka, 5u);
  EXPECT_EQ(r.oznake[5].prviPomen, 9u);
  EXPECT_EQ(r.pomeni[9], 4);

  // Emptied, the record is filled from index 0 again in the same arrays.
  T_TJTBESEDA *polje = r.besede;
  TJTPocistiRezultat(&r);
  EXPECT_EQ(r.besede, polje);
  ASSERT_EQ(ZapisiRezultatOdstavka(&zbirka, 0, &d, &r), 0);
  EXPECT_EQ(r.steviloBesed, 1u);
  EXPECT_EQ(r.besede[0].prvaOznaka, 0u);

  // An empty chunk appends nothing; without a collection no tag is read.
  RTJTPodatkiOdstavka prazen;
  EXPECT_EQ(ZapisiRezultatOdstavka(&zbirka, 0, &prazen, &r), 0);
  EXPECT_EQ(r.steviloBesed, 1u);
  TJTPocistiRezultat(&r);
  ASSERT_EQ(ZapisiRezultatOdstavka(nullptr, 0, &d, &r), 0);
  // The reading has the ordinary tag, yet the word counts as guessed because nothing can tell what
  // the tag says.
  EXPECT_EQ(r.besede[0].vrsta, TJT_BESEDA_UGANJENA);
}

}  // namespace
