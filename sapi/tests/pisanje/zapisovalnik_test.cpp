/*
 * Runs the writer stage ROraStZapisovalnikMS over hand-built sentences and checks what reaches a
 * fake SAPI site. A test sets which events the site is interested in, may start a call with
 * ZacniKlic(), builds a sentence with Poved() and sends it through Pisi(). The stage walks the
 * elements in order, polls the site through the notifier, and writes audio and events, which the
 * fake records in one list. Event offsets follow from the audio written earlier in the same call,
 * so the order of elements and of sentences matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sapi/pisanje/zapisovalnik.h"
#include "sapi/tests/support/lazna_stran.h"
#include "testsupport/registry_sandbox.h"

using oratel_test::RLaznaStran;

namespace {

// The element is returned bare: Poved() hands it to the sentence's list, and the tests never free
// it themselves.
ROraElFonem *Fonem(T_ORAFONEM koda, float trajanje) {
  auto *f = new ROraElFonem(koda, {0, 0});
  f->trajanje = trajanje;
  return f;
}

ROraElZvocniZapis *Zvok(size_t n) {
  std::vector<T_ORAVZOREC16M> v(n);
  // A ramp, so that order and position can be checked: sample 0 is -300 and sample 49 is 43. Below
  // i = 43 the unsigned subtraction wraps, and the cast to 16 bits brings back the negative value.
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<T_ORAVZOREC16M>(i * 7 - 300);
  // v ends with this function, so the element must hold its own copy of the samples.
  return new ROraElZvocniZapis(v.data(), n, {0, 0});
}

ROraElBeseda *Beseda(const char16_t *besedilo, uint64_t zacetek, uint64_t konec) {
  // SIZE_MAX stands for a text that runs up to its 0; the pair is the word's range in the source
  // text.
  return new ROraElBeseda(besedilo, SIZE_MAX, {zacetek, konec});
}

class Zapisovalnik : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sandbox_.Ok()); }

  // A sentence at the writer's input level, with the elements in order.
  std::unique_ptr<ROraPoved> Poved(std::initializer_list<ROraElement *> elementi) {
    auto p = std::make_unique<ROraPoved>();
    // The stage takes sentences at this level and raises it to RAVEN_ZAPISANO when it is through
    // with them.
    p->raven = RAVEN_ZVOK;
    for (ROraElement *e : elementi) p->elementi.DodajElement(e);
    return p;
  }
  // Begins the sentence and, unless that fails, processes it. It does not start a call, so tests
  // that check stream numbers or offsets do that themselves, and several sentences can share one
  // call.
  int32_t Pisi(ROraPoved &poved, ROraObvestilnik *obvestilnik = nullptr) {
    int32_t s = pisec_.ZacniPoved(&poved, obvestilnik ? obvestilnik : &obvestilnik_);
    return s < 0 ? s : pisec_.ObdelajPoved();
  }

  oratel_test::RegistrySandbox sandbox_;
  RLaznaStran stran_;
  // Holds a pointer to stran_, which is declared before it and therefore outlives it.
  ROraObvestilnikMS obvestilnik_{&stran_};
  ROraStZapisovalnikMS pisec_;
};

}  // namespace

TEST_F(Zapisovalnik, AClientThatAsksForNoEventsGetsOnlyTheAudio) {
  pisec_.ZacniKlic();
  auto p = Poved({new ROraElStavek(1, {0, 0}), Beseda(u"Dober", 0, 5), new ROraElZaznamek(u"1", 1, {5, 5}),
                  Fonem(4, 60), Zvok(100), Fonem(38, 80), Zvok(50)});
  EXPECT_EQ(Pisi(*p), 0);
  EXPECT_EQ(p->raven, RAVEN_ZAPISANO);
  ASSERT_EQ(stran_.zapisi.size(), 2u);
  EXPECT_TRUE(stran_.zapisi[0].zvok && stran_.zapisi[1].zvok);
  // A sample takes two bytes, so 100 samples are written as 200 bytes.
  EXPECT_EQ(stran_.zapisi[0].bajtov, 200u);
  EXPECT_EQ(stran_.zapisi[1].bajtov, 100u);
  ASSERT_EQ(stran_.zvok.size(), 150u);
  EXPECT_EQ(stran_.zvok[0], -300);
  // The last of the 150 samples is number 49 of the second piece, whose ramp starts afresh: 49 * 7
  // - 300 = 43.
  EXPECT_EQ(stran_.zvok[149], 49 * 7 - 300);
  // This position counts samples, while the offsets in events count bytes.
  EXPECT_EQ(pisec_.VrniPolozajZvoka(), 150u);
  // Polled before every element.
  EXPECT_EQ(stran_.klicevAkcij, 7u);
}

TEST_F(Zapisovalnik, TheSentenceBoundaryComesBeforeItsAudio) {
  stran_.zanimanje = SPFEI(SPEI_SENTENCE_BOUNDARY);
  pisec_.ZacniKlic();
  // The sentence runs from 3 to the end of the punctuation at 13, hence a length of 10. Its 30
  // samples put the next sentence at byte 60.
  auto prva = Poved({new ROraElStavek(1, {3, 3}), Beseda(u"Dober", 3, 8), Zvok(10), Beseda(u"dan", 9, 12),
                     new ROraElLocilo(3, u".", 1, {12, 13}), Zvok(20)});
  // Here the audio stands before the only word and there is no ROraElStavek, yet the boundary must
  // come first, with the word's 14 and its length of 3.
  auto druga = Poved({Zvok(5), Beseda(u"Ura", 14, 17)});
  // Only a bookmark and a pause: where they stand, with no length.
  auto tretja =
      Poved({new ROraElZvocniZapis, new ROraElZaznamek(u"k", 1, {20, 20}), new ROraElPremor(100, {21, 21})});
  ASSERT_EQ(Pisi(*prva), 0);
  ASSERT_EQ(Pisi(*druga), 0);
  ASSERT_EQ(Pisi(*tretja), 0);
  ASSERT_EQ(stran_.zapisi.size(), 6u);
  struct Pricakovano {
    LPARAM zacetek;
    WPARAM dolzina;
    ULONGLONG odmik;
  } meje[] = {{3, 10, 0}, {14, 3, 60}, {20, 0, 70}};
  // The six records are boundary, audio, audio, boundary, audio, boundary; the empty sound element
  // of the third sentence leaves none.
  size_t indeksi[] = {0, 3, 5};
  for (int i = 0; i < 3; ++i) {
    const auto &z = stran_.zapisi[indeksi[i]];
    ASSERT_FALSE(z.zvok) << i;
    EXPECT_EQ(z.dogodek.eEventId, SPEI_SENTENCE_BOUNDARY);
    EXPECT_EQ(z.dogodek.elParamType, SPET_LPARAM_IS_UNDEFINED);
    EXPECT_EQ(z.dogodek.lParam, meje[i].zacetek) << i;
    EXPECT_EQ(z.dogodek.wParam, meje[i].dolzina) << i;
    EXPECT_EQ(z.dogodek.ullAudioStreamOffset, meje[i].odmik) << i;
    EXPECT_EQ(z.dogodek.ulStreamNum, 1u);
  }
  EXPECT_TRUE(stran_.zapisi[1].zvok && stran_.zapisi[2].zvok && stran_.zapisi[4].zvok);
}

TEST_F(Zapisovalnik, BookmarksCarryTheirNameAndItsNumber) {
  stran_.zanimanje = SPFEI(SPEI_TTS_BOOKMARK);
  // A name that is no number gives 0, and one out of range is held at the nearest limit instead of
  // wrapping. The pairs ending in 807 and 808 lie on both sides of the limits: 9223372036854775807
  // fits exactly, one more gives the same value.
  struct Primer {
    std::u16string ime;
    int64_t stevilo;
  } primeri[] = {
      {u"42", 42},
      {u"-7", -7},
      {u"oznaka", 0},
      {u"", 0},
      {u"123456789012345678901234567890", INT64_MAX},
      {u"-123456789012345678901234567890", INT64_MIN},
      {u"9223372036854775807", INT64_MAX},
      {u"9223372036854775808", INT64_MAX},
      {u"-9223372036854775808", INT64_MIN},
      {u"-9223372036854775807", -INT64_MAX},
  };
  for (const Primer &p : primeri) {
    // The site is shared by all rows, so the records of the previous one have to go.
    stran_.zapisi.clear();
    auto poved = Poved({new ROraElZaznamek(p.ime.c_str(), p.ime.size(), {2, 2})});
    ASSERT_EQ(Pisi(*poved), 0);
    ASSERT_EQ(stran_.zapisi.size(), 1u);
    const auto &z = stran_.zapisi[0];
    EXPECT_EQ(z.dogodek.eEventId, SPEI_TTS_BOOKMARK);
    EXPECT_EQ(z.dogodek.elParamType, SPET_LPARAM_IS_STRING);
    EXPECT_EQ(z.niz, p.ime);
    EXPECT_EQ(static_cast<int64_t>(z.dogodek.wParam), p.stevilo) << std::string(p.ime.begin(), p.ime.end());
  }
}

TEST_F(Zapisovalnik, PhonemesAndVisemesReportThemselvesAndTheNextOne) {
  stran_.zanimanje = SPFEI(SPEI_PHONEME) | SPFEI(SPEI_VISEME);
  auto p = Poved({new ROraElPoudarek(1, {0, 0}), Fonem(3, 120.4f), Fonem(1, 49.5f),
                  new ROraElPoudarek(0, {0, 0}), Fonem(26, 10), Fonem(4, 80), Beseda(u"t", 0, 1),
                  Fonem(128, 1), Fonem(49, 70000), Fonem(47, 40000), Zvok(3)});
  ASSERT_EQ(Pisi(*p), 0);
  // In lParam the features are in the high word and the phoneme or viseme in the low one; in
  // wParam it is the duration and the next phoneme or viseme. Durations are rounded, 49.5 to 50,
  // and keep only their low 16 bits, so 70000 becomes 4464.
  struct Pricakovano {
    uint32_t lastnosti, trajanje;
    char16_t id, naslednjiId;
    int vizem, naslednjiVizem;
  } pricakovano[] = {
      {3, 120, u'a', u'a', 2, 1},  // stressed, emphasised
      {2, 50, u'a', u'i', 1, 6},   // emphasised only
      {1, 10, u'i', u'b', 6, 21},  // stressed only
      {0, 80, u'b', 0, 21, 0},     // the word between is passed over
      {0, 1, 0, u't', 0, 19},      // no phoneme
      {0, 70000 % 65536, u't', u's', 19, 15},
      {0, 40000, u's', 0, 15, 0},  // the last one
  };
  auto fonemi = stran_.Dogodki(SPEI_PHONEME);
  auto vizemi = stran_.Dogodki(SPEI_VISEME);
  ASSERT_EQ(fonemi.size(), 7u);
  ASSERT_EQ(vizemi.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    const Pricakovano &e = pricakovano[i];
    // The high bit of the duration is the sign of the 32-bit value.
    auto w = [&](uint32_t spodaj) {
      // 40000 has bit 15 set, so shifted up by 16 it is negative as a 32-bit value, and widening
      // to a 64-bit WPARAM fills the upper half with ones. 4464 leaves it zero.
      return static_cast<WPARAM>(static_cast<intptr_t>(static_cast<int32_t>(e.trajanje << 16 | spodaj)));
    };
    EXPECT_EQ(fonemi[i].lParam, static_cast<LPARAM>(e.lastnosti << 16 | e.id)) << i;
    EXPECT_EQ(fonemi[i].wParam, w(e.naslednjiId)) << i;
    EXPECT_EQ(vizemi[i].lParam, static_cast<LPARAM>(e.lastnosti << 16 | e.vizem)) << i;
    EXPECT_EQ(vizemi[i].wParam, w(e.naslednjiVizem)) << i;
    EXPECT_EQ(fonemi[i].elParamType, SPET_LPARAM_IS_UNDEFINED);
  }
  EXPECT_EQ(fonemi[6].wParam >> 32, sizeof(WPARAM) > 4 ? 0xFFFFFFFFu : 0u);
  // The phoneme's event comes before its viseme's.
  EXPECT_EQ(stran_.zapisi[0].dogodek.eEventId, SPEI_PHONEME);
  EXPECT_EQ(stran_.zapisi[1].dogodek.eEventId, SPEI_VISEME);
}

TEST_F(Zapisovalnik, EventsCarryTheStreamAndTheAudioOffsetInBytes) {
  stran_.zanimanje = SPFEI(SPEI_WORD_BOUNDARY);
  pisec_.ZacniKlic();
  pisec_.ZacniKlic();
  // 1600 samples put the second word at byte 3200. The last word ends before it starts, and its
  // length must come out as 0 rather than wrap.
  auto p = Poved({Beseda(u"a", 0, 1), Zvok(1600), Beseda(u"miza", 4, 8), Beseda(u"x", 9, 4)});
  ASSERT_EQ(Pisi(*p), 0);
  auto besede = stran_.Dogodki(SPEI_WORD_BOUNDARY);
  ASSERT_EQ(besede.size(), 3u);
  EXPECT_EQ(besede[0].ullAudioStreamOffset, 0u);
  EXPECT_EQ(besede[1].ullAudioStreamOffset, 3200u);
  EXPECT_EQ(besede[1].lParam, 4);
  EXPECT_EQ(besede[1].wParam, 4u);
  EXPECT_EQ(besede[2].wParam, 0u);
  EXPECT_EQ(besede[1].ulStreamNum, 2u);

  // A new call starts its audio at 0 in a new stream.
  pisec_.ZacniKlic();
  auto q = Poved({Beseda(u"b", 0, 1)});
  ASSERT_EQ(Pisi(*q), 0);
  // The fake goes on collecting over calls, so index 3 is the first word of the new one.
  EXPECT_EQ(stran_.Dogodki(SPEI_WORD_BOUNDARY)[3].ullAudioStreamOffset, 0u);
  EXPECT_EQ(stran_.Dogodki(SPEI_WORD_BOUNDARY)[3].ulStreamNum, 3u);
  EXPECT_EQ(pisec_.VrniStevilkoToka(), 3u);
}

TEST_F(Zapisovalnik, ARefusedWriteEndsTheSentence) {
  stran_.zanimanje = SPFEI(SPEI_WORD_BOUNDARY);
  stran_.zavrniPisanje = E_FAIL;
  auto p = Poved({Zvok(10), Beseda(u"a", 0, 1)});
  EXPECT_EQ(Pisi(*p), ORAMS_E_PISANJE);
  // A failed write still leaves the sentence marked as written, unlike an abort or a skip, which
  // leaves it at its input level.
  EXPECT_EQ(p->raven, RAVEN_ZAPISANO);
  EXPECT_TRUE(stran_.zapisi.empty());
  EXPECT_EQ(pisec_.VrniPolozajZvoka(), 0u);
}

TEST_F(Zapisovalnik, AnAbortOrASkipStopsBeforeTheNextElement) {
  for (DWORD akcija : {SPVES_ABORT, SPVES_SKIP}) {
    // Site and notifier are new in each round, because an abort stays set in the notifier.
    RLaznaStran stran;
    stran.zanimanje = SPFEI(SPEI_WORD_BOUNDARY);
    stran.preskok = 2;
    // The action appears only after the first write, so the poll before the word is the first to
    // see it: one record is made, and the word and the second sound are not.
    stran.poPisanju = [akcija](RLaznaStran &s) { s.akcije = akcija; };
    ROraObvestilnikMS obvestilnik(&stran);
    auto p = Poved({Zvok(10), Beseda(u"a", 0, 1), Zvok(10)});
    EXPECT_EQ(Pisi(*p, &obvestilnik), ORA_E_PREKINJENO) << akcija;
    EXPECT_EQ(p->raven, RAVEN_ZVOK);
    EXPECT_EQ(stran.zapisi.size(), 1u);
    int64_t stevilo = 0;
    // The stage stops for the skip but does not finish it; the request and its count stay in the
    // notifier for the caller.
    EXPECT_EQ(obvestilnik.JePreskok(&stevilo), akcija == SPVES_SKIP);
    EXPECT_EQ(obvestilnik.JePrekinjeno(), akcija == SPVES_ABORT);
    if (akcija == SPVES_SKIP) {
      EXPECT_EQ(stevilo, 2);
    }
  }
}

TEST_F(Zapisovalnik, AnotherNotifierGetsTheStagesOwnWalk) {
  // The basic notifier leads to no site, so the sentence is passed through and marked as written
  // without a single poll or write.
  ROraObvestilnik osnovni;
  auto p = Poved({Zvok(10), Beseda(u"a", 0, 1)});
  EXPECT_EQ(Pisi(*p, &osnovni), 0);
  EXPECT_EQ(p->raven, RAVEN_ZAPISANO);
  EXPECT_EQ(stran_.klicevAkcij, 0u);
  EXPECT_TRUE(stran_.zapisi.empty());
}
