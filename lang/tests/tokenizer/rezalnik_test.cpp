// The tokenizing pass over Slovenian and other texts: sentences, tokens,
// their classes and kinds, quotes, forced cuts, limits, stops and a record
// that cannot grow.
#include "lang/tokenizer/rezalnik.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/jedro/napredek.h"
#include "lang/common/status.h"
#include "lang/tests/support/testnazbirka.h"
#include "lang/tokenizer/razlicice.h"

namespace {

// The record as text: sentences apart by " | ", tokens by spaces; a
// punctuation token ends in "/1", a non-final full stop in "/2", a special
// kind follows as "#k", and a sentence's flags as "{f}".
std::string Opis(const JzPodatkiBesedila &z, const std::string &besedilo) {
  std::string r;
  for (int32_t s = 0; s < z.steviloPovedi; ++s) {
    if (s) r += " | ";
    int32_t seg = z.povedPrviSegment[s];
    EXPECT_EQ(z.povedSteviloSegmentov[s], 1);
    int32_t prva = z.segmentPrvaBeseda[seg];
    for (int32_t b = prva; b < prva + z.segmentSteviloBesed[seg]; ++b) {
      if (b > prva) r += ' ';
      r += besedilo.substr(z.odmikBesede[b], z.dolzinaBesede[b]);
      if (z.razredBesede[b]) r += "/" + std::to_string(z.razredBesede[b]);
      if (z.vrstaBesede[b]) r += "#" + std::to_string(z.vrstaBesede[b]);
    }
    if (z.povedZastavice[s]) r += " {" + std::to_string(z.povedZastavice[s]) + "}";
  }
  return r;
}

struct Rezalnik {
  explicit Rezalnik(int32_t jezik = TJT_JEZIK_SL) : zbirka(jezik, jezik), sl(&zbirka) {}
  std::string operator()(const std::string &besedilo, int32_t omejitev = -1,
                         const T_DoLoCeNiRaZrEz *razrezi = nullptr) {
    status = sl.Razrezi(&zapis, besedilo.c_str(), -1, omejitev, 7, razrezi);
    return Opis(zapis, besedilo);
  }
  JzTestnaZbirka zbirka;
  JzRezalnikSL sl;
  JzPodatkiBesedila zapis;
  int32_t status = 0;
};

struct Primer {
  const char *besedilo;
  const char *opis;
};

void PreveriPrimere(Rezalnik &r, const Primer *primeri, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(r(primeri[i].besedilo), primeri[i].opis) << primeri[i].besedilo;
    EXPECT_EQ(r.status, 0);
  }
}

TEST(TokenizingPass, SlovenianFullStops) {
  Rezalnik r;
  const Primer primeri[] = {
      {"Pri&scaron;el je g. Novak.", "Pri&scaron;el je g ./2 Novak ./1"},
      {"Jabolka, hru&scaron;ke itd. Potem.", "Jabolka ,/1 hru&scaron;ke itd. | Potem ./1"},
      {"Bil je 5. maja doma.", "Bil je 5. maja doma ./1"},
      {"Bil je 5. Maja doma.", "Bil je 5 ./2 Maja doma ./1"},
      {"Bil je 5.&nbsp;maja", "Bil je 5. maja"},
      {"Stran 12.a je", "Stran 12.a je"},
      {"Pri&scaron;el je mag.", "Pri&scaron;el je mag ./1"},
      {"Pri&scaron;el je mag. Novak.", "Pri&scaron;el je mag. Novak ./1"},
      {"Glej ust. 5 in ust. Nato.", "Glej ust. 5 in ust ./1 | Nato ./1"},
      {"Janez. Potem", "Janez ./1 | Potem"},
      {"J. Novak je", "J. Novak je"},
      {"Ura C. Nato", "Ura C ./2 Nato"},
      {"Poglavje IV. Nato", "Poglavje IV ./2 Nato"},
      {"(glej zgoraj.) Nato", "(/1 glej zgoraj ./1 )/1 | Nato"},
      {"Datoteka x.EXE je", "Datoteka x.EXE je"},
      {"Pika", "Pika"},
      {".", "./1"},
  };
  PreveriPrimere(r, primeri, sizeof primeri / sizeof *primeri);
}

TEST(TokenizingPass, SentenceEndsAndQuotes) {
  Rezalnik r;
  const Primer primeri[] = {
      {"Prvi\tdrugi", "Prvi | drugi"},
      {"\tdrugi", "drugi"},
      {"Res!! Ne", "Res !!/1 Ne"},
      {"Res! Ne?", "Res !/1 | Ne ?/1"},
      {"Res!) Ne", "Res !/1 )/1 | Ne"},
      {"Ah&hellip; ne", "Ah &hellip;/1 | ne"},
      {"\"Pridi,\" je rekel.", "\"/1 Pridi ,/1 \"/1 {7} | je rekel ./1"},
      {"\"Pridi.\" Rekel je.", "\"/1 Pridi ./1 \"/1 {7} | Rekel je ./1"},
      {"&bdquo;Ena. Dva.&ldquo; x", "&bdquo;/1 Ena ./1 {3} | Dva ./1 &ldquo;/1 {5} | x"},
      {"\"Ena!\" Dva", "\"/1 Ena !/1 \"/1 {7} | Dva"},
      {"\"Nedokon&ccaron;ano", "\"/1 Nedokon&ccaron;ano {3}"},
      {"Rekel je: ko pride", "Rekel je :/1 | ko pride"},
      {"Rekel je: tako", "Rekel je :/1 tako"},
      {"Super:) res", "Super :)#9 res"},
      {"a\x12skrito\x13"
       "b",
       "a b"},
      // A span without its U+0013 ends with its paragraph, before an empty
      // line; a single line feed does not end it.
      {"a\x12skrito\n\nb c", "a b c"},
      {"a\x12skrito\nb\n \nc", "a c"},
      {"a\x12skrito\nb", "a"},
      {"", ""},
      {"   ", ""},
  };
  PreveriPrimere(r, primeri, sizeof primeri / sizeof *primeri);
}

TEST(TokenizingPass, WordsAndSpecialTokens) {
  Rezalnik r;
  const Primer primeri[] = {
      {"EU-ja je", "EU-ja je"},
      // A small letter inside the word takes its shape of capitals away.
      {"AB-xq je", "AB-xq je"},
      {"Ab-xq je", "Ab -/1 xq je"},
      {"USB-kabel", "USB -/1 kabel"},
      {"10-tih let", "10-tih let"},
      {"lepo-tih let", "lepo -/1 tih let"},
      {"Obi&scaron;&ccaron;ite www.arnes.si.", "Obi&scaron;&ccaron;ite www.arnes.si#1 ./1"},
      {"Pi&scaron;i na janez@arnes.si zdaj", "Pi&scaron;i na janez@arnes.si#3 zdaj"},
      {"Naslov 1.2.3.4 ali fe80::1 gre", "Naslov 1.2.3.4#1 ali fe80::1#2 gre"},
      {"Po 2004/12/ES ob 12:30 dne 5.3.2004.", "Po 2004/12/ES#43 ob 12:30#30 dne 5.3.2004#44 ./1"},
      {"Pokli&ccaron;i 012345 za 0,5 &euro;", "Pokli&ccaron;i 012345#41 za 0,5#11 &euro;"},
      {"Voda H2O in 1 1/2 litra", "Voda H2O#42 in 1 1/2#10 litra"},
      {"Oko 8) ne", "Oko 8 )/1 ne"},
      {"Glej a.b.xyz zdaj", "Glej a.b.xyz zdaj"},
      {"Tehta 5kg.", "Tehta 5 kg ./1"},
      {"Tehta 5kgx", "Tehta 5kgx"},
      {"Temperatura -5 stopinj", "Temperatura -5 stopinj"},
      {"od 5-6 ur -- ne", "od 5 -/1 6 ur --/1 ne"},
      {"&Scaron;ola in &scaron;ola", "&Scaron;ola in &scaron;ola"},
  };
  PreveriPrimere(r, primeri, sizeof primeri / sizeof *primeri);
}

TEST(TokenizingPass, CutsLimitsAndTheCallerValue) {
  Rezalnik r;
  T_DoLoCeNiRaZrEz razrezi[3] = {{2, 2, "Somei"}, {100, 3, ""}, {0, 0, ""}};
  EXPECT_EQ(r("abcdef gh", -1, razrezi), "ab cd#-1 ef gh");
  EXPECT_EQ(r.zapis.uporabniskaVrednost, 7u);
  // A cut that runs past the text ends with it.
  T_DoLoCeNiRaZrEz dolg[2] = {{4, 50, ""}, {0, 0, ""}};
  EXPECT_EQ(r("abc defg", -1, dolg), "abc defg#-1");
  T_DoLoCeNiRaZrEz prazen[1] = {{0, 0, ""}};
  EXPECT_EQ(r("ab cd", -1, prazen), "ab cd");
  EXPECT_EQ(r("Prvi stavek. Drugi stavek. Tretji.", 1), "Prvi stavek ./1");
  EXPECT_EQ(r.zapis.steviloBesed, 3);  // nothing after the limit is read
  EXPECT_EQ(r("Prvi stavek. Drugi stavek. Tretji.", 2), "Prvi stavek ./1 | Drugi stavek ./1");
  EXPECT_EQ(r("Prvi.", 0), "");
  // A length shorter than the text, and a text with no NUL in its length.
  std::vector<char> brezNicle = {'a', 'b', 'c', ' ', 'd'};
  ASSERT_EQ(r.sl.Razrezi(&r.zapis, brezNicle.data(), 5, -1, 0, nullptr), 0);
  EXPECT_EQ(Opis(r.zapis, "abc d"), "abc d");
  ASSERT_EQ(r.sl.Razrezi(&r.zapis, "Ena dva", 5, -1, 0, nullptr), 0);
  EXPECT_EQ(Opis(r.zapis, "Ena dva"), "Ena d");
  EXPECT_EQ(r.sl.Razrezi(nullptr, "x", -1, -1, 0, nullptr), NAPAKA_ARGUMENT);
}

TEST(TokenizingPass, OtherLanguages) {
  {
    JzTestnaZbirka zbirka(TJT_JEZIK_EN, TJT_JEZIK_EN);
    JzRezalnikEN en(&zbirka);
    JzPodatkiBesedila z;
    const Primer primeri[] = {
        {"It was Oct. Then", "It was Oct. Then"},
        {"It was oct. Then", "It was oct ./1 | Then"},
        {"Dr. Smith and DR. Jones", "Dr. Smith and DR. Jones"},
        {"The dogs' bone", "The dogs' bone"},
        {"Cost 1,234 or 1.5 now", "Cost 1,234#11 or 1.5#11 now"},
        {"He said, \"Yes\"", "He said ,/1 | \"/1 Yes \"/1 {3}"},
    };
    for (const Primer &p : primeri) {
      ASSERT_EQ(en.Razrezi(&z, p.besedilo, -1, -1, 0, nullptr), 0);
      EXPECT_EQ(Opis(z, p.besedilo), p.opis) << p.besedilo;
    }
  }
  {
    JzTestnaZbirka zbirka(TJT_JEZIK_FR, TJT_JEZIK_FR);
    JzRezalnikFR fr(&zbirka);
    JzPodatkiBesedila z;
    ASSERT_EQ(fr.Razrezi(&z, "l'homme est", -1, -1, 0, nullptr), 0);
    EXPECT_EQ(Opis(z, "l'homme est"), "l' homme est");
  }
  {
    JzTestnaZbirka zbirka(TJT_JEZIK_DE, TJT_JEZIK_DE);
    JzRezalnikDE de(&zbirka);
    JzPodatkiBesedila z;
    const std::string t = "Am 3. Mai sagte er: &bdquo;Ja&ldquo;. Dann";
    ASSERT_EQ(de.Razrezi(&z, t.c_str(), -1, -1, 0, nullptr), 0);
    EXPECT_EQ(Opis(z, t), "Am 3. Mai sagte er :/1 | &bdquo;/1 Ja &ldquo;/1 ./1 {7} | Dann");
  }
}

TEST(TokenizingPass, MentionsAndHashtagsWithTheSwitch) {
  Rezalnik r;
  EXPECT_EQ(r("@ana pozdrav #lepo"), "@/1 ana pozdrav #/1 lepo");
  r.zbirka.parametri.oznakeInOmembe = 1;
  EXPECT_EQ(r("@ana @bor_c pozdrav #lepo @x"), "@ana | @bor_c | pozdrav #lepo @x");
}

// An indicator that asks to stop from its n-th question on.
struct Ustavi : RKazalnikNapredka {
  int vprasanj = 0, od = 1;
  void SporociBesedilo(const char16_t *) override {}
  void NastaviBesedilo(const char16_t *) override {}
  void NastaviObseg(int64_t, int64_t) override {}
  void NastaviPolozaj(int64_t) override {}
  void NastaviStanje(uint8_t) override {}
  bool JePrekinjeno() override { return ++vprasanj >= od; }
};

TEST(TokenizingPass, AStopRequestEndsThePass) {
  Rezalnik r;
  Ustavi ustavi;
  r.zbirka.parametri.napredek = &ustavi;
  r.zapis.Inicializiraj(1, 1, 1, 1, 1);
  // Before the record is touched.
  EXPECT_EQ(r.sl.Razrezi(&r.zapis, "a b. C", -1, -1, 0, nullptr), USTAVITEV_REZALNIKA);
  EXPECT_EQ(r.zapis.kapacitetaBesed, 1);
  // At the first full stop: what was written stays.
  ustavi.vprasanj = 0;
  ustavi.od = 2;
  EXPECT_EQ(r.sl.Razrezi(&r.zapis, "a b. C", -1, -1, 0, nullptr), USTAVITEV_REZALNIKA);
  EXPECT_EQ(Opis(r.zapis, "a b. C"), "");
  ASSERT_EQ(r.zapis.steviloBesed, 1);
  EXPECT_EQ(r.zapis.dolzinaBesede[0], 1);
}

// A tokenizer whose record takes only so many entries of each group.
class OmejenRezalnik : public JzRezalnikSL {
 public:
  using JzRezalnikSL::JzRezalnikSL;
  int besed = 1 << 30, segmentov = 1 << 30;

 protected:
  int32_t Dodaj(JzPodatkiBesedila *zapis, T_SKUPINA skupina) override {
    if (skupina == T_SKUPINA::BESEDA && zapis->steviloBesed >= besed) return NAPAKA_ZAPIS_POMNILNIK;
    if (skupina == T_SKUPINA::SEGMENT && zapis->steviloSegmentov >= segmentov) return NAPAKA_ZAPIS_POMNILNIK;
    return JzRezalnikSL::Dodaj(zapis, skupina);
  }
};

TEST(TokenizingPass, ARecordThatCannotGrowEndsThePassWithItsStatus) {
  JzTestnaZbirka zbirka;
  OmejenRezalnik r(&zbirka);
  JzPodatkiBesedila z;
  r.besed = 3;
  EXPECT_EQ(r.Razrezi(&z, "Ena dva tri &scaron;tiri. Pet.", -1, -1, 0, nullptr), NAPAKA_ZAPIS_POMNILNIK);
  EXPECT_EQ(z.steviloBesed, 3);
  EXPECT_EQ(z.steviloPovedi, 0);
  r.besed = 1 << 30;
  r.segmentov = 1;
  EXPECT_EQ(r.Razrezi(&z, "Ena. Dva. Tri.", -1, -1, 0, nullptr), NAPAKA_ZAPIS_POMNILNIK);
  EXPECT_EQ(z.steviloSegmentov, 1);
  EXPECT_EQ(z.steviloPovedi, 1);
  EXPECT_EQ(z.steviloBesed, 4);
  // A record as it grows past its first 2000 words.
  std::string dolgo;
  for (int i = 0; i < 2500; ++i) dolgo += "beseda ";
  ASSERT_EQ(r.Razrezi(&z, dolgo.c_str(), -1, -1, 0, nullptr), 0);
  EXPECT_EQ(z.steviloBesed, 2500);
  EXPECT_EQ(z.steviloPovedi, 1);
}

}  // namespace
