// The engine object's Speak over the tests' collection and the synthetic
// voice: the format and argument checks, audio and events end to end in
// both modes, aborts and skips, and each failure as its own result.
#include "sapi/jedro/jedro.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sapi/tests/jedro/pomoc.h"

using namespace jedro_test;
using oratel_test::RFragmenti;
using oratel_test::RLaznaStran;

namespace {

std::vector<LPARAM> MejePovedi(const RLaznaStran &stran) {
  std::vector<LPARAM> z;
  for (const SPEVENT &d : stran.Dogodki(SPEI_SENTENCE_BOUNDARY)) z.push_back(d.lParam);
  return z;
}

}  // namespace

TEST_F(Jedro, TheFormatAndTheSiteAreCheckedAfterALoneEmptyFragment) {
  RLaznaStran stran;
  const WAVEFORMATEX dober = Format(16000), osembitni = Format(16000, 1, 8), stereo = Format(16000, 2),
                     rate22 = Format(22050);
  WAVEFORMATEX poravnava = dober;
  poravnava.nBlockAlign = 4;
  WAVEFORMATEX ulaw = dober;
  ulaw.wFormatTag = 7;
  RFragmenti prazen, polni, dva;
  prazen.Dodaj(u"", 0);
  polni.Dodaj(u"Dober dan.", 0);
  dva.Dodaj(u"", 0);
  dva.Dodaj(u"", 0);
  struct Primer {
    const RFragmenti *fragmenti;
    const GUID *id;
    const WAVEFORMATEX *format;
    bool stran;
    HRESULT izid;
  } primeri[] = {
      // A lone empty fragment (or none) asks for nothing.
      {&prazen, &SPDFID_Text, nullptr, false, S_OK},
      {nullptr, &SPDFID_Text, nullptr, false, S_OK},
      // A second fragment, however empty, makes it a text.
      {&dva, &SPDFID_Text, &dober, true, SPERR_UNSUPPORTED_FORMAT},
      {&polni, &SPDFID_Text, &dober, true, SPERR_UNSUPPORTED_FORMAT},
      {&polni, &SPDFID_WaveFormatEx, nullptr, true, SPERR_UNSUPPORTED_FORMAT},
      {&polni, &SPDFID_WaveFormatEx, &osembitni, true, SPERR_UNSUPPORTED_FORMAT},
      {&polni, &SPDFID_WaveFormatEx, &stereo, true, SPERR_UNSUPPORTED_FORMAT},
      {&polni, &SPDFID_WaveFormatEx, &poravnava, true, SPERR_UNSUPPORTED_FORMAT},
      {&polni, &SPDFID_WaveFormatEx, &ulaw, true, SPERR_UNSUPPORTED_FORMAT},
      // The rate is not checked; the site is, after the format.
      {&polni, &SPDFID_WaveFormatEx, &rate22, false, E_INVALIDARG},
      {&dva, &SPDFID_WaveFormatEx, &rate22, false, E_INVALIDARG},
  };
  for (size_t i = 0; i < std::size(primeri); ++i) {
    const Primer &p = primeri[i];
    EXPECT_EQ(motor_->Speak(0, *p.id, p.format, p.fragmenti ? p.fragmenti->Prvi() : nullptr,
                            p.stran ? &stran : nullptr),
              p.izid)
        << i;
  }
  EXPECT_EQ(stran.klicevAkcij, 0u);
  EXPECT_TRUE(stran.zapisi.empty());
}

TEST_F(Jedro, SpeaksTheFragmentsToTheSiteInBothModes) {
  ASSERT_EQ(jedro_->SetObjectToken(&DifonskiZeton()), S_OK);
  std::vector<int16_t> zvok;
  for (bool cevovodno : {true, false}) {
    NastaviCevovod(cevovodno);
    RLaznaStran stran;
    stran.zanimanje = SPFEI(SPEI_SENTENCE_BOUNDARY) | SPFEI(SPEI_WORD_BOUNDARY);
    ASSERT_EQ(Govori(STIRI_POVEDI, stran), S_OK) << cevovodno;
    EXPECT_EQ(MejePovedi(stran), std::vector<LPARAM>(std::begin(ZACETKI_POVEDI), std::end(ZACETKI_POVEDI)));
    // Every word at its place in the caller's text.
    std::vector<std::pair<LPARAM, WPARAM>> besede;
    for (const SPEVENT &d : stran.Dogodki(SPEI_WORD_BOUNDARY)) besede.emplace_back(d.lParam, d.wParam);
    ASSERT_EQ(besede.size(), 11u);
    EXPECT_EQ(besede[0], (std::pair<LPARAM, WPARAM>{0, 5}));
    EXPECT_EQ(besede[4], (std::pair<LPARAM, WPARAM>{19, 4}));
    EXPECT_EQ(besede[10], (std::pair<LPARAM, WPARAM>{47, 4}));
    // About a third of a second a word at the least.
    EXPECT_GT(stran.zvok.size(), 11u * 16000 / 3);
    if (zvok.empty())
      zvok = stran.zvok;
    else
      EXPECT_TRUE(stran.zvok == zvok) << "the modes differ";
  }
  // Each call is a new stream.
  EXPECT_EQ(jedro_->VrniZapisovalnik().VrniStevilkoToka(), 2u);
}

TEST_F(Jedro, TheBasicParsingFlagFollowsTheProfileOnlyForZeroAndOne) {
  ASSERT_EQ(jedro_->SetObjectToken(&DifonskiZeton()), S_OK);
  // 7 on a new object: full parsing, as the analyser starts.
  struct Korak {
    int profil;
    bool osnovna;
  } koraki[] = {{7, false}, {1, true}, {2, true}, {7, true}, {0, false}, {2, false}, {-1, false}};
  for (const Korak &k : koraki) {
    ZapisiProfil(u"Analizator", k.profil);
    RLaznaStran stran;
    ASSERT_EQ(Govori(u"Dan.", stran), S_OK);
    EXPECT_EQ(jedro_->VrniAnalizator().JeOsnovnaRazclemba(), k.osnovna) << k.profil;
  }
  // An override wins over the profile.
  VARIANT da = Bool(true);
  ASSERT_EQ(jedro_->put_ana_enostavna_analiza(&da), S_OK);
  ZapisiProfil(u"Analizator", 0);
  RLaznaStran stran;
  ASSERT_EQ(Govori(u"Dan.", stran), S_OK);
  EXPECT_TRUE(jedro_->VrniAnalizator().JeOsnovnaRazclemba());
}

TEST_F(Jedro, AnAbortEndsTheCallWithSuccessInBothModes) {
  ASSERT_EQ(jedro_->SetObjectToken(&DifonskiZeton()), S_OK);
  for (bool cevovodno : {true, false}) {
    NastaviCevovod(cevovodno);
    RLaznaStran stran;
    stran.zanimanje = SPFEI(SPEI_SENTENCE_BOUNDARY);
    stran.poPisanju = [](RLaznaStran &s) {
      std::lock_guard<std::mutex> g(s.kljucavnica);
      s.akcije |= SPVES_ABORT;
    };
    ASSERT_EQ(Govori(STIRI_POVEDI, stran), S_OK) << cevovodno;
    // One piece of audio and nothing after it.
    EXPECT_EQ(MejePovedi(stran), std::vector<LPARAM>{0}) << cevovodno;
    size_t zvokov = 0;
    for (const auto &z : stran.zapisi) zvokov += z.zvok;
    EXPECT_EQ(zvokov, 1u) << cevovodno;
  }
}

TEST_F(Jedro, ASkipMovesFromTheSentenceBeingWritten) {
  ASSERT_EQ(jedro_->SetObjectToken(&DifonskiZeton()), S_OK);
  struct Primer {
    LONG preskok;
    std::vector<LPARAM> meje;
  } primeri[] = {
      // Back past the first sentence is the first.
      {-3, {0, 11, 0, 11, 25, 39}},
      {-1, {0, 11, 0, 11, 25, 39}},
      // 0 starts the sentence being written again.
      {0, {0, 11, 11, 25, 39}},
      {1, {0, 11, 25, 39}},
      {2, {0, 11, 39}},
      {9, {0, 11}},
  };
  for (bool cevovodno : {true, false}) {
    NastaviCevovod(cevovodno);
    for (const Primer &p : primeri) {
      RLaznaStran stran;
      stran.zanimanje = SPFEI(SPEI_SENTENCE_BOUNDARY);
      stran.preskok = p.preskok;
      bool zahtevan = false;
      // At the first audio of the second sentence.
      stran.poPisanju = [&zahtevan](RLaznaStran &s) {
        std::lock_guard<std::mutex> g(s.kljucavnica);
        size_t meja = 0;
        for (const auto &z : s.zapisi) meja += !z.zvok && z.dogodek.eEventId == SPEI_SENTENCE_BOUNDARY;
        if (meja == 2 && !zahtevan) {
          s.akcije |= SPVES_SKIP;
          zahtevan = true;
        }
      };
      ASSERT_EQ(Govori(STIRI_POVEDI, stran), S_OK);
      EXPECT_EQ(MejePovedi(stran), p.meje) << cevovodno << " " << p.preskok;
      EXPECT_EQ(stran.dokoncaniPreskoki, std::vector<LONG>{p.preskok}) << cevovodno;
    }
  }
}

TEST_F(Jedro, ARefusedWriteFailsTheCallAndEveryThreadEnds) {
  ASSERT_EQ(jedro_->SetObjectToken(&DifonskiZeton()), S_OK);
  std::u16string dolgo;
  for (int i = 0; i < 20; ++i) dolgo += STIRI_POVEDI, dolgo += u' ';
  for (bool cevovodno : {true, false}) {
    NastaviCevovod(cevovodno);
    RLaznaStran zavrne;
    zavrne.zavrniPisanje = E_FAIL;
    EXPECT_EQ(Govori(dolgo, zavrne), ORAMS_E_ZAPISOVALNIK) << cevovodno;
    // Nothing of that call is left to run: the next one speaks whole.
    RLaznaStran stran;
    stran.zanimanje = SPFEI(SPEI_SENTENCE_BOUNDARY);
    ASSERT_EQ(Govori(STIRI_POVEDI, stran), S_OK);
    EXPECT_EQ(MejePovedi(stran).size(), 4u);
  }
}

TEST_F(Jedro, WithoutAVoiceTheProsodyStageFails) {
  for (bool cevovodno : {true, false}) {
    NastaviCevovod(cevovodno);
    RLaznaStran stran;
    EXPECT_EQ(Govori(STIRI_POVEDI, stran), ORAMS_E_PROZODIJA) << cevovodno;
    EXPECT_TRUE(stran.zvok.empty());
  }
}

TEST_F(JedroHMM, AnHMMVoiceSpeaksWithoutTheDiphoneStages) {
  zeton_.ZapisiNiz(u"LRT", u"/nikjer/glas.lrt");
  // Not read for an HMM voice: the diphone stages keep no voice, and they
  // would fail if they ran.
  zeton_.ZapisiNiz(u"TNV", SinteticniGlas());
  ASSERT_EQ(jedro_->SetObjectToken(&zeton_), S_OK);
  EXPECT_TRUE(jedro_->JeHMM());
  EXPECT_EQ(jedro_->VrniStopnjeGlasu().VrniGenerator().VrniSteviloNaborov(), 0u);
  for (bool cevovodno : {true, false}) {
    NastaviCevovod(cevovodno);
    RLaznaStran stran;
    ASSERT_EQ(Govori(STIRI_POVEDI, stran), S_OK) << cevovodno;
    ASSERT_FALSE(stran.zvok.empty());
  }
}

TEST_F(JedroHMM, AFailingHMMStageIsTheCallsResult) {
  zeton_.ZapisiNiz(u"LRT", u"/nikjer/glas.lrt");
  ASSERT_EQ(jedro_->SetObjectToken(&zeton_), S_OK);
  // The stand-in then gives no samples.
  auto nastavi = reinterpret_cast<void (*)(const char *, const char *, int, int)>(
      GetProcAddress(VrniVticnikHMM().modul, "Lazni_Nastavi"));
  ASSERT_NE(nastavi, nullptr);
  nastavi("2.0", "32000", 1, 10);
  for (bool cevovodno : {true, false}) {
    NastaviCevovod(cevovodno);
    RLaznaStran stran;
    EXPECT_EQ(Govori(STIRI_POVEDI, stran), ORAMS_E_SINTETIZATOR) << cevovodno;
  }
  nastavi("2.0", "32000", 0, 10);
}

TEST_F(Jedro, MarkupOfAnyKindNeverBreaksTheCall) {
  ASSERT_EQ(jedro_->SetObjectToken(&DifonskiZeton()), S_OK);
  oratel_test::RFragmenti f;
  SPVSTATE s = oratel_test::Stanje();
  f.Dodaj(u"Dober", 0, s);
  // A silence far too long to be made.
  s.eAction = SPVA_Silence;
  s.SilenceMSecs = 4000000000u;
  f.Dodaj(u"", 6, s);
  s = oratel_test::Stanje();
  s.RateAdj = 1000;
  s.Volume = 5000;
  s.PitchAdj = {-1000, 1000};
  f.Dodaj(u"dan.", 3, s);
  s.eAction = SPVA_Bookmark;
  f.Dodaj(u"konec", 0xFFFFFFF0u, s);
  const WAVEFORMATEX format = Format(16000);
  RLaznaStran stran;
  stran.zanimanje = SPFEI(SPEI_WORD_BOUNDARY) | SPFEI(SPEI_TTS_BOOKMARK);
  stran.hraniZvok = false;
  EXPECT_EQ(motor_->Speak(0, SPDFID_WaveFormatEx, &format, f.Prvi(), &stran), S_OK);
  EXPECT_EQ(stran.Dogodki(SPEI_WORD_BOUNDARY).size(), 2u);
  EXPECT_EQ(stran.Dogodki(SPEI_TTS_BOOKMARK).size(), 1u);
  // The silence is cut to an hour.
  uint64_t bajtov = 0;
  for (const auto &z : stran.zapisi) bajtov += z.bajtov;
  EXPECT_LT(bajtov, uint64_t{3700} * 16000 * 2);
}

// Each part of the chain fails with a result of its own, in the diphone
// chain and in the HMM chain, whose places stand at other indices.
TEST(JedroRezultat, EachPartFailsWithItsOwnResult) {
  std::vector<std::unique_ptr<ROraStopnja>> lastne;
  T_STOPNJEGLASU glas;
  for (int m = 0; m < STEVILO_MEST_VERIGE; ++m) {
    lastne.push_back(std::make_unique<ROraStopnja>(RAVEN_BESEDILO, RAVEN_BESEDILO));
    glas.stopnje[m] = lastne.back().get();
  }
  const struct {
    bool hmm;
    std::vector<HRESULT> poIndeksih;
  } verige[] = {
      {false,
       {ORAMS_E_NORMALIZATOR, ORAMS_E_GRAFON, ORAMS_E_PREDPOSNETKI, ORAMS_E_PROZODIJA, ORAMS_E_GENERATOR,
        ORAMS_E_TDPSOLA, ORAMS_E_GLASNOST}},
      {true,
       {ORAMS_E_NORMALIZATOR, ORAMS_E_GRAFON, ORAMS_E_PREDPOSNETKI, ORAMS_E_SINTETIZATOR, ORAMS_E_GLASNOST}},
  };
  for (const auto &v : verige) {
    SCOPED_TRACE(v.hmm);
    const T_VERIGAGOVORA veriga = SestaviVerigo(glas, v.hmm);
    ASSERT_EQ(veriga.stevilo, v.poIndeksih.size());
    T_IZIDGOVORA izid;
    izid.vrsta = IZID_NAPAKA;
    izid.del = DEL_STOPNJA;
    for (size_t i = 0; i < veriga.stevilo; ++i) {
      izid.stopnja = i;
      EXPECT_EQ(CJedro::Rezultat(izid, veriga), v.poIndeksih[i]) << i;
    }
    izid.stopnja = veriga.stevilo;
    EXPECT_EQ(CJedro::Rezultat(izid, veriga), E_FAIL);
    izid.del = DEL_ANALIZATOR;
    EXPECT_EQ(CJedro::Rezultat(izid, veriga), ORAMS_E_ANALIZATOR);
    izid.del = DEL_ZAPISOVALNIK;
    EXPECT_EQ(CJedro::Rezultat(izid, veriga), ORAMS_E_ZAPISOVALNIK);
    izid.vrsta = IZID_USTAVLJENO;
    EXPECT_EQ(CJedro::Rezultat(izid, veriga), S_OK);
  }
}
