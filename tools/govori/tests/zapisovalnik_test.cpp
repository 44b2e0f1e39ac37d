// The speaker's writer: samples into the sink, events with audio offsets in
// bytes and spans of the whole text, and the caller's abort within one
// element.
#include "tools/govori/zapisovalnik.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/interface/elementi.h"
#include "testsupport/temp_folder.h"

namespace {

// Keeps what it is given; refuses once `prostora` samples are taken.
class RSpomin : public PcmSink {
 public:
  bool Write(const int16_t *vzorci, size_t n) override {
    if (!error_.empty()) return false;
    if (vzorci_.size() + n > prostora) {
      error_ = "full";
      return false;
    }
    vzorci_.insert(vzorci_.end(), vzorci, vzorci + n);
    written_ += n;
    return true;
  }
  bool Close() override { return error_.empty(); }
  std::vector<int16_t> vzorci_;
  size_t prostora = SIZE_MAX;
};

ROraElZvocniZapis *Zvok(size_t n, int16_t v) {
  std::vector<int16_t> s(n, v);
  return new ROraElZvocniZapis(s.data(), n, BREZ_POLOZAJA);
}

ROraElFonem *Fonem(T_ORAFONEM koda, float ms) {
  auto *f = new ROraElFonem(koda);
  f->trajanje = ms;
  return f;
}

// "Dober ." at level 5: a word with two phonemes and their sound, then
// punctuation and a pause.
ROraPoved *Poved() {
  auto *p = new ROraPoved;
  p->raven = RAVEN_ZVOK;
  auto &e = p->elementi;
  e.DodajElement(new ROraElStavek(1, {0, 0}));
  e.DodajElement(new ROraElBeseda(u"Dober", 5, {0, 5}));
  e.DodajElement(Fonem(11, 65.4f));
  e.DodajElement(Zvok(100, 7));
  e.DodajElement(new ROraElZlog);
  e.DodajElement(Fonem(39, 140.5f));
  e.DodajElement(Zvok(50, -3));
  e.DodajElement(new ROraElLocilo(3, u".", 1, {6, 7}));
  e.DodajElement(new ROraElPoudarek(1));
  e.DodajElement(Fonem(61, 300));
  e.DodajElement(Zvok(20, 0));
  return p;
}

std::string Preberi(const std::string &pot) {
  std::ifstream f(pot, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

struct Pisanje {
  oratel_test::TempFolder mapa;
  RSpomin izhod;
  RDogodkiGovora *dogodki = nullptr;
  ROraStZapisovalnikPcm zapisovalnik;
  ROraObvestilnikAkcij obvestilnik;

  Pisanje() {
    std::string napaka;
    dogodki = RDogodkiGovora::Odpri(mapa / "dogodki.tsv", &napaka);
    EXPECT_NE(dogodki, nullptr) << napaka;
    zapisovalnik.NastaviIzhod(&izhod, dogodki);
  }
  ~Pisanje() { delete dogodki; }
  int32_t Zapisi(ROraPoved *p) {
    int32_t s = zapisovalnik.ZacniPoved(p, &obvestilnik);
    if (s == 0) s = zapisovalnik.ObdelajPoved();
    return s;
  }
  std::string Dogodki() {
    dogodki->Zapri();
    return Preberi(mapa / "dogodki.tsv");
  }
};

}  // namespace

TEST(ZapisovalnikPcm, SamplesAndEventsOfTwoSentences) {
  Pisanje p;
  int poZvoku = 0;
  p.zapisovalnik.poZvoku = [&] { ++poZvoku; };
  ROraPoved *prva = Poved(), *druga = Poved();
  p.zapisovalnik.NastaviOdmikBesedila(1000);
  ASSERT_EQ(p.Zapisi(prva), 0);
  EXPECT_EQ(prva->raven, RAVEN_ZAPISANO);
  ASSERT_EQ(p.Zapisi(druga), 0);
  delete prva;
  delete druga;
  EXPECT_EQ(poZvoku, 6);
  EXPECT_EQ(p.zapisovalnik.VrniVzorce(), 340u);
  EXPECT_EQ(p.zapisovalnik.VrniPolozajBesedila(), 1005u);
  ASSERT_EQ(p.izhod.vzorci_.size(), 340u);
  EXPECT_EQ(p.izhod.vzorci_[0], 7);
  EXPECT_EQ(p.izhod.vzorci_[100], -3);
  // Offsets in bytes: the second sentence starts after 170 samples. The
  // span runs from the word's start to the full stop's end; a stressed
  // vowel has feature 1, the pause inside emphasis 2; the last phoneme has
  // no next one.
  auto poved = [](int o) {
    auto z = [&](int d) { return std::to_string(o + d); };
    return z(0) + "\tsentence\t1000\t7\n" + z(0) + "\tword\t1000\t5\tDober\n" + z(0) +
           "\tphoneme\td\t65\t\"o:\t0\n" + z(0) + "\tviseme\t19\t65\t8\t0\n" + z(200) +
           "\tphoneme\t\"o:\t141\t_\t1\n" + z(200) + "\tviseme\t8\t141\t0\t1\n" + z(300) +
           "\tphoneme\t_\t300\t-\t2\n" + z(300) + "\tviseme\t0\t300\t0\t2\n";
  };
  std::string pricakovano = poved(0) + poved(340);
  EXPECT_EQ(p.Dogodki(), pricakovano);
}

TEST(ZapisovalnikPcm, ASentenceWithoutTextHasNoBoundary) {
  Pisanje p;
  auto *s = new ROraPoved;
  s->raven = RAVEN_ZVOK;
  s->elementi.DodajElement(Zvok(10, 1));
  s->elementi.DodajElement(new ROraElBeseda(u"x", 1, BREZ_POLOZAJA));
  ASSERT_EQ(p.Zapisi(s), 0);
  delete s;
  EXPECT_EQ(p.Dogodki(), "");
  EXPECT_EQ(p.izhod.vzorci_.size(), 10u);
}

TEST(ZapisovalnikPcm, AnAbortStopsWithinOneElementAndARefusedWriteIsTold) {
  {
    Pisanje p;
    int zvokov = 0;
    p.zapisovalnik.poZvoku = [&] {
      if (++zvokov == 1) p.obvestilnik.Prekini();
    };
    ROraPoved *s = Poved();
    EXPECT_EQ(p.Zapisi(s), ORA_E_PREKINJENO);
    EXPECT_EQ(s->raven, RAVEN_ZVOK);
    delete s;
    EXPECT_EQ(p.izhod.vzorci_.size(), 100u);
  }
  {
    Pisanje p;
    p.izhod.prostora = 120;
    ROraPoved *s = Poved();
    EXPECT_EQ(p.Zapisi(s), NAPAKA_PISANJE);
    delete s;
    EXPECT_EQ(p.zapisovalnik.Napaka(), "full");
    EXPECT_EQ(p.zapisovalnik.VrniVzorce(), 100u);
  }
}
