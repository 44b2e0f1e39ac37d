// The paragraph record: loading a chunk with its links and forced cuts,
// mapping positions back, emptying, copying and moving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lang/records/odstavek.h"

namespace {

T_TJTRAZREZ Razrez(uint64_t zacetek, uint64_t konec, const char *namig = "") {
  T_TJTRAZREZ r{};
  r.zacetek = zacetek;
  r.konec = konec;
  std::memcpy(r.namig, namig, std::min(std::strlen(namig), sizeof r.namig));
  return r;
}

std::string Besedilo(const RTJTPodatkiOdstavka &o) {
  return std::string(o.besedilo.VrniNiz(), o.besedilo.VrniDolzino());
}

TEST(RTJTPodatkiOdstavka, LoadingGivesLinksAfterReferences) {
  RTJTPodatkiOdstavka o;
  o.Ponastavi();
  const std::u16string t = u"\u0161 a";
  o.NastaviBesedilo(t.c_str(), 0, t.size(), nullptr, 0);
  EXPECT_EQ(Besedilo(o), "&scaron; a");
  ASSERT_EQ(o.povezave.VrniStevilo(), 1u);
  EXPECT_EQ(o.povezave[0].izvirni, 1u);
  EXPECT_EQ(o.povezave[0].pretvorjeni, 8u);
  // The cut table holds only its terminator.
  ASSERT_EQ(o.razrezi.VrniStevilo(), 1u);
  EXPECT_EQ(o.razrezi[0].dolzina, 0u);

  // The words the parser wrote at library offsets map back to UTF-16.
  JzPodatkiBesedila &z = o.besedilo1;
  z.odmikBesede[0] = 0, z.dolzinaBesede[0] = 8, z.DodajBesedo();
  z.odmikBesede[1] = 9, z.dolzinaBesede[1] = 1, z.DodajBesedo();
  o.PreslikajOdmike();
  EXPECT_EQ(z.odmikBesede[0], 0);
  EXPECT_EQ(z.dolzinaBesede[0], 1);
  EXPECT_EQ(z.odmikBesede[1], 2);
  EXPECT_EQ(z.dolzinaBesede[1], 1);
  EXPECT_EQ(o.polozaj, 3u);
}

TEST(RTJTPodatkiOdstavka, LinksForEveryCharacterThatIsNotOneByte) {
  RTJTPodatkiOdstavka o;
  o.Ponastavi();
  // '"', '$', '%' and '&' become entities, '<' and '\'' stay bytes; a letter
  // with its combining mark and a surrogate pair are one character each.
  const std::u16string t = u"\"<$'%&A\u0301\U0001F600.";
  o.NastaviBesedilo(t.c_str(), 0, t.size(), nullptr, 0);
  EXPECT_EQ(Besedilo(o), "&quot;<&dollar;'&percnt;&amp;&Aacute;&#xd83d;&#xde00;.");
  std::vector<std::pair<uint64_t, uint64_t>> povezave;
  for (const T_POVEZAVA &p : o.povezave) povezave.push_back({p.izvirni, p.pretvorjeni});
  std::vector<std::pair<uint64_t, uint64_t>> pricakovane = {{1, 6},  {3, 15}, {5, 24},
                                                            {6, 29}, {8, 37}, {10, 53}};
  EXPECT_EQ(povezave, pricakovane);
}

TEST(RTJTPodatkiOdstavka, ForcedCutsFollowTheEntities) {
  RTJTPodatkiOdstavka o;
  o.Ponastavi();
  // The chunk [2, 14) ends at the NUL at 11.
  std::u16string t = u"xxab \u0161\u010D c\u0161d";
  t.push_back(0);
  t += u"zz";
  std::vector<T_TJTRAZREZ> r = {
      Razrez(5, 7, "Somei"),                     // the two references
      Razrez(8, 9, "123456789012345678901234"),  // after them; hint cut to 19 letters
      Razrez(0, 3, "Ncnsn"),                     // begins before the chunk
      Razrez(9, 15, "Ncnsn"),                    // runs past the NUL
      Razrez(12, 13, "Ncnsn"),                   // after the NUL only
      Razrez(0, 2, "Ncnsn"),                     // before the chunk
      Razrez(6, 6, "Ncnsn"),                     // empty
  };
  o.NastaviBesedilo(t.c_str(), 2, 14, r.data(), r.size());
  EXPECT_EQ(Besedilo(o), "ab &scaron;&ccaron; c&scaron;d");
  ASSERT_EQ(o.razrezi.VrniStevilo(), 5u);
  EXPECT_EQ(o.razrezi[0].zacetek, 3u);
  EXPECT_EQ(o.razrezi[0].dolzina, 16u);
  EXPECT_STREQ(o.razrezi[0].msd, "Somei");
  EXPECT_EQ(o.razrezi[1].zacetek, 20u);
  EXPECT_EQ(o.razrezi[1].dolzina, 1u);
  EXPECT_STREQ(o.razrezi[1].msd, "1234567890123456789");
  EXPECT_EQ(o.razrezi[2].zacetek, 0u);
  EXPECT_EQ(o.razrezi[2].dolzina, 1u);
  // From the s-caron to the end of the converted text.
  EXPECT_EQ(o.razrezi[3].zacetek, 21u);
  EXPECT_EQ(o.razrezi[3].dolzina, 9u);
  const T_DoLoCeNiRaZrEz nic{};
  EXPECT_EQ(std::memcmp(&o.razrezi[4], &nic, sizeof nic), 0);

  // A second load keeps the cuts before the terminator.
  o.NastaviBesedilo(t.c_str(), 2, 3, nullptr, 0);
  EXPECT_EQ(o.razrezi.VrniStevilo(), 5u);
}

TEST(RTJTPodatkiOdstavka, AGroupOfReferencesIsNeverSplit) {
  // ')' with a combining mark is one group of two references.
  std::u16string t = u"a)\u0301b";
  RTJTPodatkiOdstavka o;
  o.Ponastavi();
  std::vector<T_TJTRAZREZ> r = {Razrez(0, 2, "Ncnsn"), Razrez(2, 4, "Ncnsn")};
  o.NastaviBesedilo(t.c_str(), 0, t.size(), r.data(), r.size());
  ASSERT_EQ(Besedilo(o), "a&rpar;&#x301;b");
  // A cut that ends inside the group takes it whole, and so does one that
  // begins inside it.
  EXPECT_EQ(o.razrezi[0].zacetek, 0u);
  EXPECT_EQ(o.razrezi[0].dolzina, 14u);
  EXPECT_EQ(o.razrezi[1].zacetek, 1u);
  EXPECT_EQ(o.razrezi[1].dolzina, 14u);

  // Words split between the two references keep their order: the split
  // goes to the group's end.
  JzPodatkiBesedila &z = o.besedilo1;
  z.odmikBesede[0] = 0;
  z.dolzinaBesede[0] = 7;
  ASSERT_EQ(z.DodajBesedo(), 0);
  z.odmikBesede[1] = 7;
  z.dolzinaBesede[1] = 8;
  ASSERT_EQ(z.DodajBesedo(), 0);
  o.PreslikajOdmike();
  EXPECT_EQ(z.odmikBesede[0], 0);
  EXPECT_EQ(z.dolzinaBesede[0], 3);
  EXPECT_EQ(z.odmikBesede[1], 3);
  EXPECT_EQ(z.dolzinaBesede[1], 1);
  EXPECT_EQ(o.polozaj, 4u);
}

TEST(RTJTPodatkiOdstavka, TablesGrowByTheirOwnRule) {
  RTabelaPovezav povezave;
  RTabelaRazrezov razrezi;
  std::vector<size_t> kapacitete, kapaciteteRazrezov;
  for (int i = 0; i < 40; ++i) {
    povezave.Dodaj(T_POVEZAVA{});
    if (kapacitete.empty() || kapacitete.back() != povezave.VrniKapaciteto())
      kapacitete.push_back(povezave.VrniKapaciteto());
    razrezi.Dodaj(T_DoLoCeNiRaZrEz{});
    if (kapaciteteRazrezov.empty() || kapaciteteRazrezov.back() != razrezi.VrniKapaciteto())
      kapaciteteRazrezov.push_back(razrezi.VrniKapaciteto());
  }
  EXPECT_EQ(kapacitete, (std::vector<size_t>{9, 18, 27, 36, 46}));
  EXPECT_EQ(kapaciteteRazrezov, (std::vector<size_t>{5, 10, 15, 20, 26, 33, 42}));
  EXPECT_EQ(povezave.Rezerviraj(10, true), 0);
  EXPECT_EQ(povezave.VrniStevilo(), 10u);
  EXPECT_EQ(povezave.VrniKapaciteto(), 10u);
}

TEST(RTJTPodatkiOdstavka, ResetAndRelease) {
  RTJTPodatkiOdstavka o;
  o.Ponastavi();
  EXPECT_EQ(o.besedilo1.kapacitetaBesed, ZAPIS_BESEDE);
  EXPECT_EQ(o.besedilo2.kapacitetaOznak, ZAPIS_OZNAKE);
  EXPECT_EQ(o.besedilo2.kapacitetaZaloge, ZAPIS_NIZI);

  std::u16string dolgo(3000, u'\u0161');
  std::vector<T_TJTRAZREZ> r(30, Razrez(1, 2));
  o.NastaviBesedilo(dolgo.c_str(), 0, dolgo.size(), r.data(), r.size());
  EXPECT_EQ(o.povezave.VrniStevilo(), 3000u);
  o.besedilo1.DodajBesedo();
  o.polozaj = 5;

  EXPECT_EQ(o.Pocisti(), 0);
  EXPECT_EQ(o.polozaj, 0u);
  EXPECT_EQ(o.besedilo.VrniDolzino(), 0u);
  EXPECT_LE(o.besedilo.VrniKapaciteto(), 8u);
  EXPECT_EQ(o.povezave.VrniKapaciteto(), 0u);
  EXPECT_EQ(o.razrezi.VrniKapaciteto(), 0u);
  EXPECT_EQ(o.besedilo1.steviloBesed, 0);
}

TEST(RTJTPodatkiOdstavka, CopyAndMove) {
  RTJTPodatkiOdstavkaMulti o;
  o.Ponastavi();
  const std::u16string t = u"\u017E in \u010D";
  T_TJTRAZREZ r = Razrez(0, 1, "Sozei");
  o.NastaviBesedilo(t.c_str(), 0, t.size(), &r, 1);
  o.indeksZahteve = 3;
  o.zacetekOdstavka = 40;
  o.besedilo2.segmentBesedilo[0] = o.besedilo2.DodajNiz("*(-POV:");
  o.besedilo2.DodajSegment();

  RTJTPodatkiOdstavkaMulti kopija(o);
  EXPECT_EQ(Besedilo(kopija), Besedilo(o));
  EXPECT_EQ(kopija.povezave.VrniStevilo(), 2u);
  EXPECT_EQ(kopija.razrezi.VrniStevilo(), 2u);
  EXPECT_EQ(kopija.indeksZahteve, 3u);
  EXPECT_STREQ(kopija.besedilo2.VrniNiz(kopija.besedilo2.segmentBesedilo[0]), "*(-POV:");

  RTJTPodatkiOdstavkaMulti premaknjen(std::move(o));
  EXPECT_EQ(Besedilo(premaknjen), "&zcaron; in &ccaron;");
  EXPECT_EQ(premaknjen.povezave.VrniStevilo(), 2u);
  EXPECT_EQ(premaknjen.razrezi[0].dolzina, 8u);
  EXPECT_EQ(premaknjen.zacetekOdstavka, 40u);
  EXPECT_EQ(premaknjen.besedilo2.steviloSegmentov, 1);
  EXPECT_EQ(o.besedilo.VrniDolzino(), 0u);
  EXPECT_EQ(o.povezave.VrniStevilo(), 0u);
  EXPECT_EQ(o.razrezi.VrniStevilo(), 0u);
  EXPECT_EQ(o.besedilo2.zaloga, nullptr);
}

}  // namespace
