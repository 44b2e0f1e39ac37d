// The speaker's pipeline over stand-ins of the analyser and the
// grapheme-to-phoneme stage, with the synthetic voice: a text in several
// blocks, pipelined and serial alike, events at positions of the whole
// text, an abort, and failures named by their part.
#include "tools/govori/govorec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/codepage.h"
#include "testsupport/temp_folder.h"
#include "tools/govori/tests/support/lazni.h"

namespace {

std::string Besedilo(size_t n) {
  const char *povedi[] = {"Dober dan, kako si danes? ", "Danes je lep dan. ", "Janez je doma!\n\n",
                          "Vsi berejo knjige in pesmi. "};
  std::string s;
  for (int i = 0; s.size() < n; ++i) s += povedi[i % 4];
  return s;
}

struct Izid {
  T_IZIDGOVORA izid;
  uint64_t hash = 0, vzorcev = 0;
  std::string dogodki;
  int blokov = 0;
  size_t najdaljsiBlok = 0;
};

class GovorecNiti : public ::testing::Test {
 protected:
  void SetUp() override {
    T_DELGOVORCA del;
    ASSERT_EQ(govorec.Inicializiraj(&del), 0);
    RNizU glas(ORATEL_SYNTHETIC_VOICE, SIZE_MAX, CP_UTF8);
    ASSERT_EQ(govorec.NaloziGlas(glas.VrniNiz(), &del), 0);
    ASSERT_EQ(govorec.VrniFrekvenco(16000), 16000u);
  }
  void TearDown() override { govorec.Sprosti(); }

  Izid Govori(const std::string &besedilo, bool cevovodno, size_t blok = 2048,
              std::function<void(ROraObvestilnikAkcij &)> poZvoku = {}) {
    Izid izid;
    lazni::RSled sled;
    std::string napaka;
    std::unique_ptr<RDogodkiGovora> dogodki(RDogodkiGovora::Odpri(mapa / "dogodki.tsv", &napaka));
    EXPECT_TRUE(dogodki) << napaka;
    ROraObvestilnikAkcij obvestilnik;
    obvestilnik.NastaviFrekvencoVzorcenja(16000);
    ROraStZapisovalnikPcm &z = govorec.Zapisovalnik();
    z.NastaviIzhod(&sled, dogodki.get());
    z.poZvoku = [&] {
      if (poZvoku) poZvoku(obvestilnik);
    };
    lazni::RAnalizator analizator;
    RVirPovediT<lazni::RAnalizator> vir(analizator);
    RBralnikBesedila bralnik({}, blok);
    bralnik.NastaviBesedilo(besedilo);
    izid.izid = govorec.Govori(vir, bralnik, obvestilnik, cevovodno);
    z.NastaviIzhod(nullptr, nullptr);
    z.poZvoku = nullptr;
    dogodki->Zapri();
    std::ifstream f(mapa / "dogodki.tsv");
    izid.dogodki.assign(std::istreambuf_iterator<char>(f), {});
    izid.hash = sled.hash;
    izid.vzorcev = sled.Written();
    izid.blokov = analizator.blokov;
    izid.najdaljsiBlok = analizator.najdaljsiBlok;
    return izid;
  }

  oratel_test::TempFolder mapa;
  lazni::RGrafon grafon;
  RGovorec govorec{&grafon};
};

}  // namespace

TEST_F(GovorecNiti, BlocksSpeakTheWholeTextAndBothModesGiveTheSameBytes) {
  const std::string utf8 = Besedilo(6000);
  Izid cevovod = Govori(utf8, true);
  ASSERT_EQ(cevovod.izid.vrsta, IZID_KONCANO);
  EXPECT_EQ(cevovod.blokov, 4);  // a short first block, then 2 kB ones
  EXPECT_LE(cevovod.najdaljsiBlok, 2048u);
  EXPECT_GT(cevovod.vzorcev, 16000u * 60);

  Izid zaporedno = Govori(utf8, false);
  ASSERT_EQ(zaporedno.izid.vrsta, IZID_KONCANO);
  EXPECT_EQ(zaporedno.hash, cevovod.hash);
  EXPECT_EQ(zaporedno.vzorcev, cevovod.vzorcev);
  EXPECT_TRUE(zaporedno.dogodki == cevovod.dogodki);  // too long to print

  // Every word event names its word at its place in the whole text, in
  // order, and the last ends where the last word does.
  const std::u16string t = Utf8ToUtf16(utf8);
  std::istringstream vrstice(cevovod.dogodki);
  std::string vrstica;
  uint64_t besed = 0, prejsnji = 0, konec = 0;
  while (std::getline(vrstice, vrstica)) {
    std::istringstream v(vrstica);
    std::string odmik, vrsta, beseda;
    uint64_t zacetek, dolzina;
    v >> odmik >> vrsta;
    if (vrsta != "word") continue;
    v >> zacetek >> dolzina >> beseda;
    ASSERT_LE(zacetek + dolzina, t.size()) << vrstica;
    EXPECT_EQ(Utf16ToUtf8(t.substr(zacetek, dolzina)), beseda) << vrstica;
    EXPECT_GE(zacetek, prejsnji);
    prejsnji = zacetek;
    konec = zacetek + dolzina;
    ++besed;
  }
  std::istringstream besede(utf8);
  uint64_t vBesedilu = 0;
  for (std::string b; besede >> b;) ++vBesedilu;
  EXPECT_EQ(besed, vBesedilu);
  EXPECT_EQ(konec, t.find_last_of(u"abcdefghijklmnopqrstuvwxyz") + 1);
}

TEST_F(GovorecNiti, AnAbortEndsTheTextInItsBlock) {
  Izid izid = Govori(Besedilo(6000), true, 2048, [](ROraObvestilnikAkcij &o) { o.Prekini(); });
  EXPECT_EQ(izid.izid.vrsta, IZID_USTAVLJENO);
  EXPECT_EQ(izid.blokov, 1);
  EXPECT_GT(izid.vzorcev, 0u);
  EXPECT_LT(izid.vzorcev, 16000u * 10);
}

TEST_F(GovorecNiti, FailuresAreNamedByTheirPart) {
  grafon.napakaPri = u"knjige";
  for (bool cevovodno : {true, false}) {
    Izid izid = Govori(Besedilo(6000), cevovodno);
    EXPECT_EQ(izid.izid.vrsta, IZID_NAPAKA);
    EXPECT_EQ(izid.izid.status, ORA_E_PRETVORBA);
    EXPECT_EQ(govorec.DelIzida(izid.izid), GOVOREC_GRAFON);
    EXPECT_STREQ(ImeDelaGovorca(GOVOREC_GRAFON), "the grapheme-to-phoneme stage");
  }
  T_DELGOVORCA del;
  EXPECT_LT(govorec.NaloziGlas(u"/nonexistent/Tonovec.tnv", &del), 0);
  EXPECT_EQ(del, GOVOREC_PROZODIJA);
}
