// The voice file's blocks: tags, the writer and readers' round trip, empty and short files, bad counts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/tokovi/pomdatoteka.h"
#include "engine/interface/status.h"
#include "engine/model/elementi/elementi.h"
#include "engine/model/glas/glas.h"
#include "engine/model/glas/pisec.h"

namespace {
// A diphone whose samples tell its record: the left part holds `znak`, the
// right part -`znak`.
T_ORADIFON Difon(T_ORAFONEM levi, T_ORAFONEM desni, int16_t znak, bool zveneci) {
  T_ORADIFON d;
  // Both codes need a name, since VrniImeFonema gives a null pointer for codes without one and %s
  // cannot take that. A label too long for the field is cut.
  std::snprintf(d.oznaka, sizeof d.oznaka, "%s-%s", VrniImeFonema(levi), VrniImeFonema(desni));
  d.levi = levi;
  d.desni = desni;
  for (int i = 0; i < 300; ++i) {
    d.leva.vzorci.Dodaj(static_cast<int16_t>(znak + i));
    d.desna.vzorci.Dodaj(static_cast<int16_t>(-znak - i));
  }
  // Epochs rise strictly, stay below the 300 samples and come with a period of 100. The fault
  // table further down breaks these rules one at a time, so its values depend on these numbers.
  if (zveneci) {
    for (uint64_t m : {50, 150, 250}) d.leva.oznake.Dodaj(m);
    for (uint64_t m : {0, 100}) d.desna.oznake.Dodaj(m);
    d.leva.perioda = d.desna.perioda = 100;
  }
  return d;
}

// The order of the members matters: d must be constructed before pisec, which is bound to it.
struct Datoteka {
  RPomDatoteka d;
  RPisecGlasu pisec{d};
  std::string Bajti() { return std::string(static_cast<const char *>(d.VrniPodatke()), d.VrniVelikost()); }
};

T_ORAPROZODIJA Prozodija(float tempo) {
  T_ORAPROZODIJA p;
  p.Nastavi<float>(0, tempo);
  p.Nastavi<uint8_t>(3600, 1);
  return p;
}

// The file object is gone on return. The records in nabori outlive it, but reading their samples
// takes another file object over the same bytes.
int32_t Nabori(const std::string &bajti, RNaboriDifonov &nabori) {
  RPomDatoteka d(const_cast<char *>(bajti.data()), bajti.size(), false);
  return PreberiNaboreDifonov(d, nabori);
}
}  // namespace

TEST(BlokiGlasu, TagsAreTheLettersPaddedWithZeros) {
  EXPECT_EQ(BLOK_NDI, 0x0049444Eu);
  EXPECT_EQ(BLOK_DI2, 0x00324944u);
  EXPECT_EQ(BLOK_RIFF, 0x46464952u);
  EXPECT_EQ(BLOK_CUE, 0x20657563u);
  Datoteka f;
  f.pisec.PisiFormat(16000);
  // Four bytes of tag, four of length (6), then the rate 0x3E80 = 16000, 16 bits and 1 channel.
  // The explicit 14 is needed because the literal contains zeros.
  EXPECT_EQ(f.Bajti(), std::string("NDI\0\6\0\0\0\x80\x3e\0\0\x10\x01", 14));
}

TEST(BlokiGlasu, WriterAndReadersRoundTrip) {
  Datoteka f;
  T_ORADIFON d16[] = {Difon(61, 1, 100, false), Difon(1, 4, 200, true), Difon(4, 61, 300, true)};
  T_ORADIFON d8[] = {Difon(1, 1, 900, false)};
  T_ORADIFON d44[] = {Difon(14, 47, 400, true), Difon(47, 61, 500, false)};
  ASSERT_EQ(f.pisec.PisiFormat(16000), 0);
  ASSERT_EQ(f.pisec.PisiProzodijo(Prozodija(1.25f)), 0);
  ASSERT_EQ(f.pisec.PisiDifone(d16, 3), 0);
  // Two blocks that the diphone reader has no use for, one of them empty, stand between the sets;
  // it must step over both to find the next format.
  ASSERT_EQ(f.pisec.PisiBlok(BLOK_KON, "abc", 3), 0);
  ASSERT_EQ(f.pisec.PisiBlok(OznakaBloka("xyz"), nullptr, 0), 0);
  ASSERT_EQ(f.pisec.PisiFormat(16000, 8, 1), 0);
  ASSERT_EQ(f.pisec.PisiDifone(d8, 1), 0);
  ASSERT_EQ(f.pisec.PisiFormat(44100), 0);
  ASSERT_EQ(f.pisec.PisiProzodijo(Prozodija(2.0f)), 0);
  ASSERT_EQ(f.pisec.PisiDifone(d44, 2), 0);

  T_ORAPROZODIJA p;
  EXPECT_EQ(PreberiProzodijoGlasu(f.d, p), 0);
  // Two prosody blocks were written, with 1.25 and 2.0; the first one counts.
  EXPECT_EQ(p.Vrni<float>(0), 1.25f);
  EXPECT_EQ(p.Vrni<uint8_t>(3600), 1);

  RNaboriDifonov nabori;
  ASSERT_EQ(PreberiNaboreDifonov(f.d, nabori), 0);
  ASSERT_EQ(nabori.VrniStevilo(), 2u);  // the 8-bit set is skipped
  EXPECT_EQ(nabori[0].frekvenca, 16000u);
  EXPECT_EQ(nabori[1].frekvenca, 44100u);
  ASSERT_EQ(nabori[0].zapisi.VrniStevilo(), 3u);
  ASSERT_EQ(nabori[1].zapisi.VrniStevilo(), 2u);
  EXPECT_GE(nabori[0].zapisi.VrniKapaciteto(), 4u);  // room for one more
  const T_ORADIFON *izvor[] = {d16, d44};
  for (size_t n = 0; n < 2; ++n)
    for (size_t i = 0; i < nabori[n].zapisi.VrniStevilo(); ++i) {
      const T_ORASIGDIFONDAT &z = nabori[n].zapisi[i];
      const T_ORADIFON &d = izvor[n][i];
      EXPECT_STREQ(z.oznaka, d.oznaka);
      EXPECT_EQ(z.levi, d.levi);
      EXPECT_EQ(z.desni, d.desni);
      for (bool desni : {false, true}) {
        const auto &del = desni ? d.desna : d.leva;
        ROraElZvokFonemaDi::T_POLOVICA prebrano;
        // The set holds only records. Samples, epochs and period of a half are fetched from the
        // file here, so f.d must still be open.
        ASSERT_EQ(PreberiDelDifona(f.d, z, desni, prebrano), 0);
        EXPECT_EQ(prebrano.perioda, del.perioda);
        ASSERT_EQ(prebrano.vzorci.VrniStevilo(), del.vzorci.VrniStevilo());
        // 300 samples of two bytes make 600.
        EXPECT_EQ(std::memcmp(prebrano.vzorci.VrniElemente(), del.vzorci.VrniElemente(), 600), 0);
        ASSERT_EQ(prebrano.oznake.VrniStevilo(), del.oznake.VrniStevilo());
        for (size_t k = 0; k < del.oznake.VrniStevilo(); ++k) EXPECT_EQ(prebrano.oznake[k], del.oznake[k]);
      }
    }

  // Recordings: a sentence start, a phoneme, its audio.
  Datoteka pos;
  ROraSeznamElementov posnetek;
  posnetek.DodajElement(new ROraElStavek(0x02, {0, 5}));
  posnetek.DodajElement(new ROraElBeseda(u"x", 1, {0, 1}));  // not written
  auto *fonem = new ROraElFonem(1, {0, 1});
  fonem->trajanje = 90;
  posnetek.DodajElement(fonem);
  const T_ORAVZOREC16M vzorci[] = {1, 2, 3};
  const uint64_t oznake[] = {0, 2};
  posnetek.DodajElement(new ROraElZvokFonema(2, oznake, 2, vzorci, 3, {0, 1}));
  const ROraSeznamElementov *posnetki[] = {&posnetek, &posnetek};
  ASSERT_EQ(pos.pisec.PisiFormat(16000), 0);
  ASSERT_EQ(pos.pisec.PisiPosnetke(posnetki, 2), 0);
  RPosnetki prebrani;
  T_ORAFORMAT format;
  ASSERT_EQ(PreberiPosnetkeDatoteke(pos.d, prebrani, &format), 0);
  EXPECT_EQ(format.frekvenca, 16000u);
  ASSERT_EQ(prebrani.VrniStevilo(), 2u);
  EXPECT_EQ(prebrani[1].VrniStevilo(), 3u);
  // The source list still holds the word that was not written, four elements against three, and
  // yet compares equal, so words must not count in the comparison.
  EXPECT_EQ(prebrani[1].Primerjaj(posnetek), 0);
  auto *z = dynamic_cast<const ROraElZvokFonema *>(prebrani[0].VrniZadnje()->vrednost);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->vzorci.VrniStevilo(), 3u);
  EXPECT_EQ(z->oznake[1], 2u);
}

TEST(BlokiGlasu, EmptyAndChunklessFiles) {
  RPomDatoteka prazna;
  T_ORAPROZODIJA p;
  RNaboriDifonov nabori;
  RPosnetki posnetki;
  // The readers differ on an empty file: prosody and diphones report an error, while recordings
  // succeed with an empty list.
  EXPECT_EQ(PreberiProzodijoGlasu(prazna, p), ORA_E_NI_BLOKA);
  EXPECT_EQ(PreberiNaboreDifonov(prazna, nabori), Status(0x81b00023));
  EXPECT_EQ(PreberiPosnetkeDatoteke(prazna, posnetki), 0);
  EXPECT_EQ(posnetki.VrniStevilo(), 0u);

  // A recording file at its default 48000 Hz; an 8-bit NDI hides what follows.
  Datoteka f;
  ROraSeznamElementov posnetek;
  posnetek.DodajElement(new ROraElFonem(1, {0, 1}));
  const ROraSeznamElementov *ps[] = {&posnetek};
  f.pisec.PisiPosnetke(ps, 1);
  f.pisec.PisiFormat(22050, 8, 1);
  f.pisec.PisiPosnetke(ps, 1);
  T_ORAFORMAT format;
  EXPECT_EQ(PreberiPosnetkeDatoteke(f.d, posnetki, &format), 0);
  EXPECT_EQ(posnetki.VrniStevilo(), 1u);
  // The format reported is that of the last format block, although the one recording read came
  // before it.
  EXPECT_EQ(format.biti, 8u);

  RMedFizDatoteka manjka;
  EXPECT_LT(OdpriDatotekoGlasu(manjka, u"/nonexistent/Tonovec.tnv"), 0);
}

TEST(BlokiGlasu, ShortFormatBodiesFallBack) {
  struct {
    std::string telo;
    // Bytes 44 AC are 0xAC44 = 44100. A body that ends early keeps the fields it holds in full,
    // and the rest become 16 bits and 1 channel; without a whole rate the result is 16000.
    T_ORAFORMAT format;
  } primeri[] = {
      {std::string("\x44\xac\0\0\x10\2", 6), {44100, 16, 2}},
      {std::string("\x44\xac\0\0\x08", 5), {44100, 8, 1}},
      {std::string("\x44\xac\0\0", 4), {44100, 16, 1}},
      {std::string("\x44\xac", 2), {16000, 16, 1}},
  };
  for (const auto &p : primeri) {
    RPomDatoteka d(const_cast<char *>(p.telo.data()), p.telo.size(), false);
    // Odd starting values show that the reader sets all three fields, even those the body lacks.
    T_ORAFORMAT f = {1, 2, 3};
    PreberiFormat(d, f);
    EXPECT_EQ(f.frekvenca, p.format.frekvenca);
    EXPECT_EQ(f.biti, p.format.biti);
    EXPECT_EQ(f.kanali, p.format.kanali);
  }
}

TEST(BlokiGlasu, CountsAndEpochsThatCannotBeRightAreRefused) {
  // N = 0xFFFFFFFF in a body of 100 bytes: nothing is allocated for it.
  std::string telo(100, '\0');
  std::memset(telo.data(), 0xff, 4);
  Datoteka f;
  f.pisec.PisiBlok(BLOK_DI2, telo.data(), telo.size());
  RNaboriDifonov nabori;
  EXPECT_EQ(Nabori(f.Bajti(), nabori), ORA_E_POKVARJENA_DATOTEKA);
  EXPECT_EQ(nabori.VrniStevilo(), 0u);
  {
    RPomDatoteka d(telo.data(), telo.size(), false);
    RDinTabela<T_ORASIGDIFONDAT> zapisi;
    EXPECT_EQ(PreberiDifone(d, 100, 100, zapisi), ORA_E_POKVARJENA_DATOTEKA);
    // Zero capacity shows that the count was refused before any room was reserved for it.
    EXPECT_EQ(zapisi.VrniKapaciteto(), 0u);
  }

  // Record by record: each fault alone makes the set unreadable.
  struct Napaka {
    const char *ime;
    void (*pokvari)(T_ORADIFON &);
  } napake[] = {
      {"one epoch",
       [](T_ORADIFON &d) {
         d.leva.oznake.OdstraniVse();
         d.leva.oznake.Dodaj(uint64_t{5});
       }},
      {"no period", [](T_ORADIFON &d) { d.desna.perioda = 0; }},
      {"period without epochs", [](T_ORADIFON &d) { d.leva.oznake.OdstraniVse(); }},
      {"negative period", [](T_ORADIFON &d) { d.leva.perioda = -1; }},
      {"epochs out of order", [](T_ORADIFON &d) { d.leva.oznake[1] = 40; }},
      {"repeated epoch", [](T_ORADIFON &d) { d.desna.oznake[1] = 0; }},
      {"epoch past the samples", [](T_ORADIFON &d) { d.leva.oznake[2] = 300; }},
  };
  for (const auto &n : napake) {
    SCOPED_TRACE(n.ime);
    // The diphones are built anew for each case so that faults do not add up. The first stays
    // valid: one bad record must refuse the whole set.
    T_ORADIFON d[] = {Difon(61, 1, 100, false), Difon(1, 4, 200, true)};
    n.pokvari(d[1]);
    Datoteka g;
    g.pisec.PisiDifone(d, 2);
    EXPECT_EQ(Nabori(g.Bajti(), nabori), ORA_E_POKVARJENA_DATOTEKA);
    EXPECT_EQ(nabori.VrniStevilo(), 0u);
  }

  // Data past the end of the file; data after the last chunk is fine.
  T_ORADIFON d[] = {Difon(1, 4, 200, true)};
  Datoteka g;
  g.pisec.PisiDifone(d, 1);
  std::string bajti = g.Bajti();
  // Tag, length and count take 12 bytes and the record 56. The 40 zeros after them cannot hold the
  // 600 bytes of samples that each half claims.
  EXPECT_EQ(Nabori(bajti.substr(0, 12 + 56) + std::string(40, '\0'), nabori), ORA_E_POKVARJENA_DATOTEKA);
  std::string premaknjeno = bajti;
  // The count's 4 bytes and one record of 56 give 60. Written over the length at offset 4, it
  // leaves the samples outside the chunk but inside the file.
  uint32_t dolzina = 4 + 56;
  std::memcpy(premaknjeno.data() + 4, &dolzina, 4);  // the chunk ends after the record
  EXPECT_EQ(Nabori(premaknjeno, nabori), 0);
  ROraElZvokFonemaDi::T_POLOVICA del;
  RPomDatoteka pd(premaknjeno.data(), premaknjeno.size(), false);
  EXPECT_EQ(PreberiDelDifona(pd, nabori[0].zapisi[0], true, del), 0);
  // The first right-hand sample is -znak - 0, here -200, so the record's offset still leads to the
  // right place.
  EXPECT_EQ(del.vzorci[0], -200);

  // Recorded audio with one epoch, or epochs without a period.
  for (int primer = 0; primer < 2; ++primer) {
    const T_ORAVZOREC16M vzorci[] = {1, 2, 3};
    const uint64_t oznake[] = {0, 2};
    ROraSeznamElementov posnetek;
    posnetek.DodajElement(new ROraElFonem(1, {0, 1}));
    posnetek.DodajElement(
        new ROraElZvokFonema(primer ? 0.0f : 2.0f, oznake, primer ? 2 : 1, vzorci, 3, {0, 1}));
    const ROraSeznamElementov *ps[] = {&posnetek};
    Datoteka p;
    p.pisec.PisiPosnetke(ps, 1);
    RPosnetki prebrani;
    EXPECT_EQ(PreberiPosnetkeDatoteke(p.d, prebrani), ORA_E_POKVARJENA_DATOTEKA);
    EXPECT_EQ(prebrani.VrniStevilo(), 0u);
  }
}
