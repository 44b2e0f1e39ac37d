#include "engine/stopnje/sinteza/generator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/tests/stopnje/sinteza/preveri_sintezo.h"
#include "engine/tests/support/pomocsinteze.h"

using namespace sinteza_test;

namespace {
// a, b, "a, "a: and the pause.
constexpr T_ORAFONEM A = 1, B = 4, NA = 2, NAD = 3, P = FONEM_PREMOR;

struct Rezultat {
  int32_t stanje;
  std::vector<const T_ORASIGDIFONDAT *> difoni;
  std::vector<ROraElZvokFonemaDi *> zvoki;
};

Rezultat Generiraj(ROraStGenerator &g, ROraPoved &p, int32_t frekvenca = 16000) {
  Obvestilnik o(frekvenca);
  Rezultat r;
  r.stanje = Obdelaj(g, p, o);
  for (auto *d : Elementi<ROraElDifon>(p)) r.difoni.push_back(d->difon);
  r.zvoki = Elementi<ROraElZvokFonemaDi>(p);
  return r;
}

std::string Par(const T_ORASIGDIFONDAT *z) {
  return z ? std::string(VrniImeFonema(z->levi)) + "-" + VrniImeFonema(z->desni) : "none";
}
}  // namespace

TEST(ROraStGenerator, RateOfTheSimplestRatio) {
  Glas glas({{16000, {Difon(P, A, 1)}},
             {44100, {Difon(P, A, 2)}},
             {8000, {Difon(P, A, 3)}},
             {32000, {Difon(P, A, 4)}}});
  ROraStGenerator g(glas.Pot().VrniNiz());
  EXPECT_EQ(g.VrniFrekvencoVzorcenja(16000), 0u) << "no sets before the voice is read";
  ASSERT_EQ(g.Inicializiraj(), 0);
  EXPECT_EQ(g.VrniFrekvencoVzorcenja(44100), 44100u);
  // 1/2 against 441/320; a set of the wanted rate wins outright.
  EXPECT_EQ(g.VrniFrekvencoVzorcenja(22050), 44100u);
  EXPECT_EQ(g.VrniFrekvencoVzorcenja(16000), 16000u);

  Glas dva({{8000, {Difon(P, A, 3)}}, {32000, {Difon(P, A, 4)}}});
  ROraStGenerator h(dva.Pot().VrniNiz());
  ASSERT_EQ(h.Inicializiraj(), 0);
  // 2/1 against 1/2: the numerator decides.
  EXPECT_EQ(h.VrniFrekvencoVzorcenja(16000), 32000u);
  // 11025/8000 against 11025/32000 share the numerator: the denominator.
  EXPECT_EQ(h.VrniFrekvencoVzorcenja(11025), 8000u);
}

TEST(ROraStGenerator, TheFirstSetOfARateServesTheSentence) {
  Glas glas(
      {{16000, {Difon(P, A, 1000), Difon(A, P, 1000)}}, {16000, {Difon(P, A, 2000), Difon(A, P, 2000)}}});
  ROraStGenerator g(glas.Pot().VrniNiz());
  ASSERT_EQ(g.Inicializiraj(), 0);
  ROraPoved p;
  DodajFoneme(p, {{A, 100, 80}});
  Rezultat r = Generiraj(g, p);
  ASSERT_EQ(r.stanje, 0);
  ASSERT_EQ(r.zvoki.size(), 1u);
  EXPECT_EQ(r.zvoki[0]->leva.vzorci[0], -1000);
  EXPECT_EQ(r.zvoki[0]->desna.vzorci[0], 1000);
  EXPECT_EQ(p.raven, 4);
}

TEST(ROraStGenerator, ASetGainsThePauseUnitOnlyWhenItHasNone) {
  Glas glas({{16000, {Difon(P, A, 1), Difon(A, P, 2)}}, {44100, {Difon(P, P, 3), Difon(P, A, 4)}}});
  ROraStGenerator g(glas.Pot().VrniNiz());
  ASSERT_EQ(g.Inicializiraj(), 0);
  ASSERT_EQ(g.VrniSteviloNaborov(), 2u);
  const T_NABORDIFONOV *brez = g.VrniNabor(0), *z = g.VrniNabor(1);
  ASSERT_EQ(brez->zapisi.VrniStevilo(), 3u);
  const T_ORASIGDIFONDAT &dodan = brez->zapisi[2];
  EXPECT_EQ(dodan.levi, P);
  EXPECT_EQ(dodan.desni, P);
  EXPECT_EQ(dodan.oznaka[0], 0);
  EXPECT_EQ(dodan.periodaLevega + dodan.periodaDesnega, 0.0f);
  EXPECT_EQ(dodan.vzorcevLevega + dodan.vzorcevDesnega + dodan.oznakLevega + dodan.oznakDesnega, 0);
  EXPECT_GE(dodan.odmik, 0);
  EXPECT_EQ(z->zapisi.VrniStevilo(), 2u);

  // A sentence of a pause alone speaks through the added unit.
  ROraPoved p;
  DodajFoneme(p, {{P, 0, 200}});
  Rezultat r = Generiraj(g, p);
  ASSERT_EQ(r.stanje, 0);
  ASSERT_EQ(r.difoni.size(), 1u);
  EXPECT_EQ(r.difoni[0], &dodan);
}

TEST(ROraStGenerator, UnitsOfTheSyntheticVoice) {
  ROraStGenerator g(SinteticniGlas().VrniNiz());
  ASSERT_EQ(g.Inicializiraj(), 0);
  ASSERT_EQ(g.VrniSteviloNaborov(), 1u);
  EXPECT_EQ(g.VrniNabor(0)->zapisi.VrniStevilo(), 843u) << "it has its pause unit";

  // a b a: each phoneme is the right part of the unit before it and the
  // left part of the unit after; the first starts from the pause, the last
  // leads into it.
  ROraPoved p;
  DodajFoneme(p, {{A, 160, 80}, {B, 160, 60}, {A, 160, 80}});
  Rezultat r = Generiraj(g, p);
  ASSERT_EQ(r.stanje, 0);
  ASSERT_EQ(r.difoni.size(), 3u);
  EXPECT_EQ(Par(r.difoni[0]), "a-b");
  EXPECT_EQ(Par(r.difoni[1]), "b-a");
  EXPECT_EQ(Par(r.difoni[2]), "a-_");
  ASSERT_EQ(r.zvoki.size(), 3u);
  EXPECT_EQ(ZapisPolovice(r.zvoki[0]->leva, true), IndeksPara(P, A));
  EXPECT_EQ(ZapisPolovice(r.zvoki[0]->desna, false), IndeksPara(A, B));
  EXPECT_EQ(ZapisPolovice(r.zvoki[1]->leva, true), IndeksPara(A, B));
  EXPECT_EQ(ZapisPolovice(r.zvoki[1]->desna, false), IndeksPara(B, A));
  EXPECT_EQ(ZapisPolovice(r.zvoki[2]->leva, true), IndeksPara(B, A));
  EXPECT_EQ(ZapisPolovice(r.zvoki[2]->desna, false), IndeksPara(A, P));
  // The halves keep their epochs and periods.
  EXPECT_EQ(r.zvoki[1]->leva.perioda, 100.0f);
  ASSERT_EQ(r.zvoki[1]->leva.oznake.VrniStevilo(), 4u);
  EXPECT_EQ(r.zvoki[1]->leva.oznake[3], 350u);
  EXPECT_EQ(r.zvoki[1]->leva.vzorci.VrniStevilo(), 400u);

  // Order in the sentence: diphone, phoneme, its sound.
  auto *n = p.elementi.VrniPrvo();
  ASSERT_TRUE(dynamic_cast<ROraElDifon *>(n->vrednost));
  ASSERT_TRUE(dynamic_cast<ROraElFonem *>(n->naslednje->vrednost));
  ASSERT_TRUE(dynamic_cast<ROraElZvokFonemaDi *>(n->naslednje->naslednje->vrednost));
  EXPECT_EQ(n->vrednost->polozaj.zacetek, 0u);
  EXPECT_EQ(p.elementi.VrniStevilo(), 9u);
}

TEST(ROraStGenerator, ScoresOfIdentityStressAndPitch) {
  ROraStGenerator g(SinteticniGlas().VrniNiz());
  ASSERT_EQ(g.Inicializiraj(), 0);
  auto *nabor = const_cast<T_NABORDIFONOV *>(g.VrniNabor(0));
  const T_ORASIGDIFONDAT &a = nabor->zapisi[IndeksPara(A, B)], &k = nabor->zapisi[841],
                         &d = nabor->zapisi[842];
  ASSERT_EQ(k.levi, NA);
  ASSERT_EQ(d.levi, NAD);
  // "a: wanted: the exact code 1, the other stressed variant 0.5, the
  // unstressed one 0; b exact 1.
  EXPECT_DOUBLE_EQ(nabor->OceniDifon(d, NAD, 0, B, 0), 2);
  EXPECT_DOUBLE_EQ(nabor->OceniDifon(k, NAD, 0, B, 0), 1.5);
  EXPECT_DOUBLE_EQ(nabor->OceniDifon(a, NAD, 0, B, 0), 1);
  // Pitch: 16000 / 160 Hz is the period 100 of "a: a full point; 100 Hz
  // is 60 % off it, 1 / 6.
  EXPECT_DOUBLE_EQ(nabor->OceniDifon(k, NA, 160, B, 0), 3);
  EXPECT_DOUBLE_EQ(nabor->OceniDifon(k, NA, 100, B, 0), 2 + 1.0 / 6);
  // The right side likewise: 80 Hz is 20 % off, 1 / 2.
  EXPECT_DOUBLE_EQ(nabor->OceniDifon(k, NA, 160, B, 200), 3.5);
  // An unvoiced side or a wanted pitch of 0 gives no pitch term.
  EXPECT_DOUBLE_EQ(nabor->OceniDifon(k, NA, 0, B, 0), 2);
  EXPECT_DOUBLE_EQ(nabor->OceniDifon(nabor->zapisi[IndeksPara(A, 30)], A, 0, 30, 200), 2);

  // The best: the exact code unless the pitch of a variant fits better.
  EXPECT_EQ(nabor->NajdiDifon(NA, 160, B, 0), &k);
  EXPECT_EQ(nabor->NajdiDifon(NA, 100, B, 0), &d) << "1.5 + 1 beats 2 + 1/6";
  EXPECT_EQ(nabor->NajdiDifon(NAD, 100, B, 0), &d);
  // Only the base record of "i: with b: found through the base phonemes.
  EXPECT_EQ(nabor->NajdiDifon(27, 0, B, 0), &nabor->zapisi[IndeksPara(25, B)]);
  EXPECT_EQ(nabor->NajdiDifon(128, 0, B, 0), nullptr);
  EXPECT_EQ(nabor->NajdiDifon(256 + A, 0, B, 0), nullptr) << "not folded onto an 8-bit code";
}

TEST(ROraStGenerator, OfEqualScoresTheFirstRecordWins) {
  Glas glas({{16000, {Difon(P, A, 1), Difon(A, P, 1), Difon(A, P, 2), Difon(NA, P, 3)}}});
  ROraStGenerator g(glas.Pot().VrniNiz());
  ASSERT_EQ(g.Inicializiraj(), 0);
  auto *nabor = const_cast<T_NABORDIFONOV *>(g.VrniNabor(0));
  EXPECT_EQ(nabor->NajdiDifon(A, 160, P, 0), &nabor->zapisi[1]);
  EXPECT_EQ(nabor->NajdiDifon(NA, 160, P, 0), &nabor->zapisi[3]);
  // "a: is stressed like "a (0.5), a is not (0).
  EXPECT_EQ(nabor->NajdiDifon(NAD, 160, P, 0), &nabor->zapisi[3]);
}

TEST(ROraStGenerator, MissingUnitsAndTheFallbackTowardsThePause) {
  struct Primer {
    const char *ime;
    std::vector<T_ORADIFON> difoni;
    int32_t stanje;
    std::vector<std::string> difoniPovedi;
  };
  const Primer primeri[] = {
      {"no unit from the pause", {Difon(A, B, 1), Difon(B, P, 1), Difon(A, P, 1)}, ORA_E_NI_DIFONA, {}},
      {"no unit into the pause", {Difon(P, A, 1), Difon(A, B, 1)}, ORA_E_NI_DIFONA, {"a-b"}},
      {"no pair and no unit into the pause", {Difon(P, A, 1), Difon(B, P, 1)}, ORA_E_NI_DIFONA, {}},
      // a's pair with b is missing: a ends in a pause, and b starts from
      // that unit, so its left unit's right code is the pause.
      {"the fallback is recorded",
       {Difon(P, A, 1), Difon(A, P, 1), Difon(P, B, 1), Difon(B, P, 1)},
       0,
       {"a-_", "_-_"}},
  };
  for (const Primer &pr : primeri) {
    SCOPED_TRACE(pr.ime);
    Glas glas({{16000, pr.difoni}});
    ROraStGenerator g(glas.Pot().VrniNiz());
    ASSERT_EQ(g.Inicializiraj(), 0);
    ROraPoved p;
    DodajFoneme(p, {{A, 100, 80}, {B, 100, 80}});
    Rezultat r = Generiraj(g, p);
    EXPECT_EQ(r.stanje, pr.stanje);
    std::vector<std::string> imena;
    for (auto *d : r.difoni) imena.push_back(Par(d));
    EXPECT_EQ(imena, pr.difoniPovedi);
    if (pr.stanje == 0) {
      ASSERT_EQ(r.zvoki.size(), 2u);
      // b is cut between two pause halves.
      EXPECT_EQ(r.zvoki[1]->leva.vzorci.VrniStevilo() + r.zvoki[1]->desna.vzorci.VrniStevilo(), 0u);
      EXPECT_EQ(p.raven, 4);
    } else {
      EXPECT_EQ(p.raven, 3);
    }
  }
}

TEST(ROraStGenerator, NoSetAtTheNotifiersRate) {
  ROraStGenerator g(SinteticniGlas().VrniNiz());
  ASSERT_EQ(g.Inicializiraj(), 0);
  ROraPoved p;
  DodajFoneme(p, {{A, 100, 80}});
  EXPECT_EQ(Generiraj(g, p, 22050).stanje, ORA_E_NI_DIFONA);
  EXPECT_EQ(p.elementi.VrniStevilo(), 1u);
  // A sentence without phonemes needs no unit.
  ROraPoved prazna;
  prazna.raven = 3;
  prazna.elementi.DodajElement(new ROraElStavek(2, {0, 0}));
  EXPECT_EQ(Generiraj(g, prazna, 22050).stanje, 0);
  // Nor does a generator without a voice speak.
  ROraStGenerator brez(SinteticniGlas().VrniNiz());
  ROraPoved q;
  DodajFoneme(q, {{A, 100, 80}});
  EXPECT_EQ(Generiraj(brez, q).stanje, ORA_E_NI_DIFONA);
}

TEST(ROraStGenerator, UnitsDoNotCarryOverFromTheLastSentence) {
  ROraStGenerator g(SinteticniGlas().VrniNiz());
  ASSERT_EQ(g.Inicializiraj(), 0);
  for (int i = 0; i < 2; ++i) {
    ROraPoved p;
    DodajFoneme(p, {{i ? B : A, 100, 80}});
    // A start state that names a record of an earlier voice is ignored.
    p.stanje.difon.difon = &g.VrniNabor(0)->zapisi[IndeksPara(A, A)];
    Rezultat r = Generiraj(g, p);
    ASSERT_EQ(r.stanje, 0);
    EXPECT_EQ(ZapisPolovice(r.zvoki[0]->leva, true), IndeksPara(P, i ? B : A));
  }
}

TEST(ROraStGenerator, VoiceFilesThatCannotServe) {
  oratel_test::TempFolder mapa;
  ROraStGenerator manjka(RNizU((mapa / "ni.tnv").c_str(), SIZE_MAX, 65001).VrniNiz());
  int32_t s = manjka.Inicializiraj();
  EXPECT_LT(s, 0);
  EXPECT_NE(s, ORA_E_NI_BLOKA);
  EXPECT_EQ(manjka.VrniSteviloNaborov(), 0u);

  std::ofstream(mapa / "prazna.tnv").close();
  ROraStGenerator prazna(RNizU((mapa / "prazna.tnv").c_str(), SIZE_MAX, 65001).VrniNiz());
  EXPECT_EQ(prazna.Inicializiraj(), ORA_E_NI_BLOKA);
  EXPECT_EQ(prazna.VrniSteviloNaborov(), 0u);

  // Only 8-bit audio: no usable set.
  RPomDatoteka d;
  RPisecGlasu pisec(d);
  pisec.PisiFormat(16000, 8);
  T_ORADIFON difon = Difon(P, A, 1);
  pisec.PisiDifone(&difon, 1);
  std::ofstream(mapa / "osem.tnv", std::ios::binary)
      .write(static_cast<const char *>(d.VrniPodatke()), static_cast<std::streamsize>(d.VrniVelikost()));
  ROraStGenerator osem(RNizU((mapa / "osem.tnv").c_str(), SIZE_MAX, 65001).VrniNiz());
  EXPECT_EQ(osem.Inicializiraj(), ORA_E_NI_BLOKA);

  // A reload keeps nothing of the voice before.
  ROraStGenerator g(SinteticniGlas().VrniNiz());
  ASSERT_EQ(g.Inicializiraj(), 0);
  ASSERT_EQ(g.Inicializiraj(), 0);
  EXPECT_EQ(g.VrniSteviloNaborov(), 1u);
  EXPECT_EQ(g.Sprosti(), 0);
  EXPECT_EQ(g.VrniSteviloNaborov(), 0u);
}

TEST(ROraStGenerator, DefaultVoiceLiesInTheDataFolder) {
  ROraStGenerator g;
  const RNizU &pot = g.VrniPot();
  std::u16string s(pot.VrniNiz(), pot.VrniDolzino());
  EXPECT_TRUE(s.size() >= 11 && s.compare(s.size() - 11, 11, u"Tonovec.tnv") == 0);
}

TEST(ROraStGenerator, DamagedVoicesSpeakOrGiveAStatus) {
  // The units of `_ a b "a: k s _`, voiced and not, with bytes changed.
  RPomDatoteka d;
  RPisecGlasu pisec(d);
  std::vector<T_ORADIFON> difoni = {
      Difon(P, A, 900),          Difon(A, B, 1200),        Difon(B, A, 700), Difon(A, 30, 300, false),
      Difon(30, 47, 200, false), Difon(47, P, 100, false), Difon(P, P, 0)};
  pisec.PisiFormat(16000);
  pisec.PisiDifone(difoni.data(), difoni.size());
  const std::string izvor(static_cast<const char *>(d.VrniPodatke()), d.VrniVelikost());
  testni::GovoriGlas(izvor.data(), izvor.size());
  std::mt19937 nakljucno(5813);
  for (int i = 0; i < 1500 && !HasFailure(); ++i) {
    std::string s = izvor;
    SCOPED_TRACE(i);
    for (unsigned k = 0, n = 1 + nakljucno() % 4; k < n; ++k) {
      size_t kje = nakljucno() % s.size();
      if (nakljucno() % 3 == 0 && kje + 4 <= s.size()) {
        static const uint32_t skrajne[] = {0, 1, 2, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFF, 0x47C35000};
        uint32_t v = skrajne[nakljucno() % 8];
        std::memcpy(s.data() + kje, &v, 4);
      } else {
        s[kje] = static_cast<char>(s[kje] ^ (1 + nakljucno() % 255));
      }
    }
    testni::GovoriGlas(s.data(), s.size());
  }
}
