#include "engine/stopnje/grafon/grafon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/tests/stopnje/grafon/pomoc.h"
#include "engine/tests/stopnje/izgovorjava/pomoc.h"
#include "engine/tests/stopnje/prozodija/gradnik.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

using grafonpomoc::Fonemi;
using grafonpomoc::Kode;
using izgovorjavapomoc::Simboli;
using izgovorjavapomoc::Utf8;

// The collection every stage of these tests gets: "mesto" with an accent
// the rules would not give it.
JzZbirka0 *Zbirka(T_TJTPARAMETRI *nastavitve) {
  auto *z = new JzTestnaZbirka;
  z->Nastavitve = nastavitve;
  z->DodajBesedo("mesto", "mesto", "Sosei", z->DodajNaglas("#m&egrave;s|to"));
  return z;
}

// A caller's lexicon with pronunciations of some words; it counts the
// questions.
class RObvestilnik : public ROraObvestilnik {
 public:
  int32_t VrniIzgovarjavo(RNizF &izhod, const char16_t *beseda, size_t n, const char *) override {
    ++vprasanj;
    auto it = izgovarjave.find(std::u16string(beseda, n));
    if (it == izgovarjave.end()) return ORA_E_NI_PODATKA;
    izhod.Nastavi(it->second.data(), it->second.size());
    return 0;
  }
  std::map<std::u16string, std::vector<T_ORAFONEM>> izgovarjave;
  int vprasanj = 0;
};

bool IstiPolozaj(const T_ORAPOLOZAJ &a, const T_ORAPOLOZAJ &b) {
  return a.zacetek == b.zacetek && a.konec == b.konec;
}

// A sentence at level 1 as the front analyser and the normaliser leave it;
// each element gets a span of its own.
class RPoved {
 public:
  RPoved() { poved.raven = RAVEN_NORMALIZIRANO; }

  RPoved &Element(ROraElement *e) {
    e->polozaj = {10 * n_, 10 * n_ + 5};
    ++n_;
    poved.elementi.DodajElement(e);
    return *this;
  }
  RPoved &Stavek() { return Element(new ROraElStavek(2)); }
  ROraElBeseda &Beseda(const std::u16string &besedilo) {
    auto *b = new ROraElBeseda(besedilo.data(), besedilo.size(), BREZ_POLOZAJA);
    Element(b);
    return *b;
  }
  // A word the analyser accented from the dictionary.
  ROraElBeseda &Naglasena(const std::u16string &besedilo, const char16_t *naglas) {
    ROraElBeseda &b = Beseda(besedilo);
    b.naglas.Nastavi(naglas, SIZE_MAX);
    b.virNaglasa = ROraElBeseda::NAGLAS_KNJIZNICA;
    return b;
  }
  // A word whose phonemes were given.
  ROraElBeseda &Podana(const std::u16string &besedilo, const char *fonemi) {
    ROraElBeseda &b = Beseda(besedilo);
    b.izgovarjava = Fonemi(fonemi);
    b.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_PODANA;
    return b;
  }
  RPoved &Locilo(int razred, const char16_t *besedilo = u".") {
    return Element(new ROraElLocilo(razred, besedilo, 1, BREZ_POLOZAJA));
  }
  RPoved &Premor(float ms) { return Element(new ROraElPremor(ms)); }

  // The elements as text: "#" a sentence start, a word's text in brackets,
  // "{k}" a punctuation mark of class k, "(ms)" a pause, "|" a syllable,
  // a phoneme its symbol. Every syllable and phoneme must carry the span of
  // the word, mark or pause it stands behind.
  std::string Izpis() const {
    std::string s;
    T_ORAPOLOZAJ lastnik = BREZ_POLOZAJA;
    for (auto *v = poved.elementi.VrniPrvo(); v; v = v->naslednje) {
      const ROraElement *e = v->vrednost;
      if (!s.empty()) s += ' ';
      if (auto *f = dynamic_cast<const ROraElFonem *>(e)) {
        s += VrniImeFonema(f->koda);
      } else if (dynamic_cast<const ROraElZlog *>(e)) {
        s += '|';
      } else {
        if (auto *b = dynamic_cast<const ROraElBeseda *>(e))
          s += "[" + Utf8(b->besedilo) + "]";
        else if (auto *l = dynamic_cast<const ROraElLocilo *>(e))
          s += "{" + std::to_string(l->razred) + "}";
        else if (auto *p = dynamic_cast<const ROraElPremor *>(e))
          s += "(" + std::to_string(static_cast<int>(p->trajanje)) + ")";
        else if (dynamic_cast<const ROraElStavek *>(e))
          s += "#";
        else
          s += "*";
        // The class-1 mark a pause brings carries the pause's span.
        if (!(dynamic_cast<const ROraElLocilo *>(e) && v->prejsnje &&
              dynamic_cast<const ROraElPremor *>(v->prejsnje->vrednost)))
          lastnik = e->polozaj;
        continue;
      }
      EXPECT_TRUE(IstiPolozaj(e->polozaj, lastnik)) << s;
    }
    return s;
  }

  ROraPoved poved;

 private:
  uint64_t n_ = 0;
};

class GraFon : public ::testing::Test {
 protected:
  void SetUp() override {
    prej_ = VrniTvorecZbirkeTJT();
    NastaviTvorecZbirkeTJT(Zbirka);
    ASSERT_EQ(stopnja.Inicializiraj(), 0);
  }
  void TearDown() override {
    EXPECT_EQ(stopnja.Sprosti(), 0);
    NastaviTvorecZbirkeTJT(prej_);
  }
  std::string Obdelaj(RPoved &p) {
    EXPECT_EQ(stopnja.ZacniPoved(&p.poved, &obvestilnik), 0);
    EXPECT_EQ(stopnja.ObdelajPoved(), 0);
    EXPECT_EQ(p.poved.raven, RAVEN_FONEMI);
    return p.Izpis();
  }

  ROraStGraFon stopnja;
  RObvestilnik obvestilnik;

 private:
  T_TJTTVORECZBIRKE prej_ = nullptr;
};

}  // namespace

TEST_F(GraFon, WordEndsAdjustToWhatFollows) {
  const struct {
    // "," a comma, "#" a segment start; "word=form" a word the analyser
    // accented.
    std::vector<std::u16string> besede;
    const char *izpis;
  } primeri[] = {
      // Devoiced before the sentence's end, assimilated before l.
      {{u"grad"}, "# [grad] | g r \"a: t {3} | _"},
      {{u"grad", u"lep"}, "# [grad] | g r \"a: d_l [lep] | l \"e: p {3} | _"},
      // v: non-syllabic before a vowel, voiceless before a pause.
      {{u"v", u"oko"}, "# [v] | U [oko] | \"o: | k O {3} | _"},
      {{u"pa", u"v"}, "# [pa] | p \"a: [v] | f {3} | _"},
      // A vowel turns the next word's unstressed u into U.
      {{u"ta", u"ulica=u|l\u00ed|ca"}, "# [ta] | t \"a: [ulica] | U | l \"i: | ts a {3} | _"},
      // A comma is a pause between the words.
      {{u"grad", u",", u"lep"}, "# [grad] | g r \"a: t {2} | _ [lep] | l \"e: p {3} | _"},
      // So is the start of a segment.
      {{u"grad", u"#", u"lep"}, "# [grad] | g r \"a: t # [lep] | l \"e: p {3} | _"},
  };
  for (const auto &pr : primeri) {
    RPoved p;
    p.Stavek();
    for (const auto &b : pr.besede) {
      if (b == u",")
        p.Locilo(2, u",");
      else if (b == u"#")
        p.Stavek();
      else if (size_t i = b.find(u'='); i != std::u16string::npos)
        p.Naglasena(b.substr(0, i), b.substr(i + 1).c_str());
      else
        p.Beseda(b);
    }
    p.Locilo(3);
    EXPECT_EQ(Obdelaj(p), pr.izpis);
  }
}

TEST_F(GraFon, GivenPhonemesStayButMeetTheirNeighbours) {
  RPoved p;
  p.Stavek();
  ROraElBeseda &prva = p.Podana(u"x", "g r a d");
  p.Beseda(u"lep");
  ROraElBeseda &tretja = p.Podana(u"y", "t a");
  p.Podana(u"z", "u | k ? a");
  p.Locilo(3);
  obvestilnik.izgovarjave[u"x"] = {1};
  EXPECT_EQ(Obdelaj(p), "# [x] | g r a d_l [lep] | l \"e: p [y] | t a [z] | U | k a {3} | _");
  // Nobody was asked, nothing was accented.
  EXPECT_EQ(obvestilnik.vprasanj, 1);  // "lep" only
  EXPECT_TRUE(prva.naglas.JePrazen());
  EXPECT_EQ(prva.virNaglasa, ROraElBeseda::NAGLAS_NI);
  EXPECT_EQ(prva.virIzgovarjave, ROraElBeseda::IZGOVARJAVA_PODANA);
  EXPECT_EQ(Simboli(tretja.izgovarjava), "t a");
}

TEST_F(GraFon, APauseBecomesAMarkASyllableAndAPausePhoneme) {
  RPoved p;
  p.Stavek();
  p.Beseda(u"grad");
  p.Premor(300);
  p.Beseda(u"lep");
  p.Locilo(3);
  EXPECT_EQ(Obdelaj(p), "# [grad] | g r \"a: t (300) {1} | _ [lep] | l \"e: p {3} | _");

  auto *v = p.poved.elementi.VrniPrvo();
  while (!dynamic_cast<ROraElPremor *>(v->vrednost)) v = v->naslednje;
  const T_ORAPOLOZAJ premor = v->vrednost->polozaj;
  auto *l = dynamic_cast<ROraElLocilo *>(v->naslednje->vrednost);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->razred, 1);
  EXPECT_TRUE(l->besedilo.JePrazen());
  EXPECT_TRUE(IstiPolozaj(l->polozaj, premor));
  auto *f = dynamic_cast<ROraElFonem *>(v->naslednje->naslednje->naslednje->vrednost);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->koda, FONEM_PREMOR);
  EXPECT_EQ(f->trajanje, 300.0f);
  EXPECT_EQ(f->vrstaTrajanja, VRSTA_TRAJANJA_PREMORA);
  EXPECT_EQ(f->vrstaF0, 0);
  EXPECT_EQ(f->f0, 0.0f);

  // Every inserted element went through the state: it ends at the last
  // pause phoneme, behind the sentence's last mark and word.
  const ROraStanjeElementov &s = stopnja.VrniStanje();
  EXPECT_EQ(s.fonem.koda, FONEM_PREMOR);
  EXPECT_EQ(s.fonem.vrstaTrajanja, 0);
  EXPECT_EQ(s.locilo.razred, 3);
  EXPECT_EQ(Utf8(s.beseda.besedilo), "lep");
  EXPECT_TRUE(IstiPolozaj(s.zlog.polozaj, s.locilo.polozaj));
}

TEST_F(GraFon, TheNextWordIsLookedForPastWhatIsNotHeard) {
  RPoved p;
  p.Stavek();
  p.Beseda(u"grad");
  // Markup, a word known to have no phonemes and one that gets none.
  p.Element(new ROraElPoudarek(1));
  ROraElBeseda &prazna = p.Beseda(u"nic");
  prazna.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_KNJIZNICA;
  p.Element(new ROraElZaznamek(u"z", 1, BREZ_POLOZAJA));
  p.Beseda(u"\u00f8");
  p.Beseda(u"lep");
  p.Locilo(3);
  EXPECT_EQ(Obdelaj(p), "# [grad] | g r \"a: d_l * [nic] * [\u00f8] [lep] | l \"e: p {3} | _");
}

TEST_F(GraFon, PronunciationComesFromWhereTheWordAllows) {
  obvestilnik.izgovarjave[u"lep"] = Kode("l e p");
  RPoved p;
  p.Stavek();
  // A prefix, and the rest accented by the stage's collection; the notifier
  // is asked for the phonemes.
  ROraElBeseda &predmesto = p.Beseda(u"predmesto");
  // The notifier's phonemes.
  ROraElBeseda &lep = p.Beseda(u"lep");
  // Accented already: only the phonemes are made, from that form.
  ROraElBeseda &gora = p.Naglasena(u"gora", u"go|r\u00e1");
  // Phonemes known from the dictionary: nobody is asked.
  ROraElBeseda &nas = p.Beseda(u"nas");
  nas.izgovarjava = Fonemi("n a s");
  nas.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_KNJIZNICA;
  p.Locilo(3);
  EXPECT_EQ(
      Obdelaj(p),
      "# [predmesto] | p r E d | m \"E s | t O [lep] | l e b [gora] | g O | r \"a: [nas] | n a s {3} | _");
  EXPECT_EQ(obvestilnik.vprasanj, 3);
  EXPECT_EQ(Utf8(predmesto.naglas), "pred|mès|to");
  EXPECT_EQ(predmesto.virNaglasa, ROraElBeseda::NAGLAS_KNJIZNICA);
  EXPECT_EQ(predmesto.virIzgovarjave, ROraElBeseda::IZGOVARJAVA_PRAVILA);
  EXPECT_EQ(lep.virNaglasa, ROraElBeseda::NAGLAS_SESTAVLJEN);
  EXPECT_EQ(lep.virIzgovarjave, ROraElBeseda::IZGOVARJAVA_OBVESTILNIK);
  EXPECT_EQ(Utf8(gora.naglas), "go|rá");
  EXPECT_EQ(gora.virNaglasa, ROraElBeseda::NAGLAS_KNJIZNICA);
  EXPECT_EQ(gora.virIzgovarjave, ROraElBeseda::IZGOVARJAVA_PRAVILA);
  EXPECT_EQ(nas.virIzgovarjave, ROraElBeseda::IZGOVARJAVA_KNJIZNICA);
}

TEST_F(GraFon, LevelsSkipAndStop) {
  EXPECT_EQ(stopnja.VrniVhodnoRaven(), RAVEN_NORMALIZIRANO);
  EXPECT_EQ(stopnja.VrniIzhodnoRaven(), RAVEN_FONEMI);
  RPoved p;
  p.Stavek();
  p.Beseda(u"grad");
  p.Locilo(3);
  // A sentence past level 1 is passed on untouched.
  p.poved.raven = RAVEN_FONEMI;
  EXPECT_EQ(stopnja.ZacniPoved(&p.poved, &obvestilnik), ORA_S_PRESKOCENO);
  EXPECT_EQ(p.poved.elementi.VrniStevilo(), 3u);
  // A stop is seen between two elements; the sentence keeps its level.
  p.poved.raven = RAVEN_NORMALIZIRANO;
  ASSERT_EQ(stopnja.ZacniPoved(&p.poved, &obvestilnik), 0);
  stopnja.Ustavi();
  EXPECT_EQ(stopnja.ObdelajPoved(), ORA_E_PREKINJENO);
  EXPECT_EQ(p.poved.raven, RAVEN_NORMALIZIRANO);
  stopnja.PocistiUstavitev();
}

// What the prosody stage reads of this stage's output: a record per word
// (a preposition joined to the word after it) and per mark, the syllables
// and nuclei, and the pauses, whose length a pause element fixed.
TEST_F(GraFon, TheProsodyStageReadsWordsSyllablesAndPauses) {
  RPoved p;
  p.Stavek();
  p.Beseda(u"grad");
  p.Locilo(2, u",");
  std::memcpy(p.Beseda(u"v").branja[0].msd, "Dm", 2);
  p.Beseda(u"oko");
  p.Premor(300);
  p.Naglasena(u"ulica", u"u|l\u00ed|ca");
  // A mark without a class is no word.
  p.Locilo(ROraElLocilo::BREZ_RAZREDA, u"~");
  p.Locilo(3);
  Obdelaj(p);

  ROraStProzodija prozodija(u"/nonexistent/Tonovec.tnv");
  T_ORAPROZODIJA blok = testni::OsnovnaProzodija(SinteticnaProzodija());
  blok.Nastavi<float>(pro::PREMOR + 4 * 2, 150.0f);
  ASSERT_EQ(testni::NaloziBlok(prozodija, blok), 0);
  ASSERT_EQ(prozodija.ZacniPoved(&p.poved, &obvestilnik), 0);
  ASSERT_EQ(prozodija.ZgradiTabele(), 0);
  const auto &besede = prozodija.VrniBesede();
  const auto &zlogi = prozodija.VrniZloge();
  const auto &fonemi = prozodija.VrniFoneme();
  const struct {
    uint8_t beseda;
    int32_t razred;
    const char *zlogi;  // each syllable's phonemes, the nucleus in brackets
  } zlati[] = {
      {1, 255, "g r [\"a:] t"},
      {0, 2, "_"},
      {1, 255, "[U] / [\"o:] / k [O]"},
      {0, 1, "_"},
      {1, 255, "[u] / l [\"i:] / ts [a]"},
      {0, 255, "_"},
      {0, 3, "_"},
  };
  ASSERT_EQ(besede.VrniStevilo(), std::size(zlati));
  for (size_t i = 0; i < std::size(zlati); ++i) {
    const T_ORAPROBESEDA &b = besede[i];
    EXPECT_EQ(b.beseda, zlati[i].beseda) << i;
    EXPECT_EQ(b.razredLocila, zlati[i].razred) << i;
    std::string s;
    for (int64_t z = b.prviZlog; z < b.konecZlog; ++z) {
      if (z > b.prviZlog) s += " / ";
      for (int64_t f = zlogi[z].prvi; f < zlogi[z].konec; ++f) {
        if (f > zlogi[z].prvi) s += ' ';
        const char *ime = VrniImeFonema(fonemi[f]->koda);
        s += f == zlogi[z].jedro ? std::string("[") + ime + "]" : ime;
      }
    }
    EXPECT_EQ(s, zlati[i].zlogi) << i;
  }
  // The dictionary's stress is the word's stressed syllable.
  EXPECT_EQ(besede[4].naglasniZlog, besede[4].prviZlog + 1);

  ASSERT_EQ(prozodija.ZacniPoved(&p.poved, &obvestilnik), 0);
  ASSERT_EQ(prozodija.ObdelajPoved(), 0);
  EXPECT_EQ(p.poved.raven, RAVEN_PROZODIJA);
  std::vector<const ROraElFonem *> premori;
  for (auto *v = p.poved.elementi.VrniPrvo(); v; v = v->naslednje) {
    auto *f = dynamic_cast<const ROraElFonem *>(v->vrednost);
    if (!f) continue;
    EXPECT_TRUE(std::isfinite(f->trajanje) && f->trajanje > 0) << VrniImeFonema(f->koda);
    if (f->koda == FONEM_PREMOR) premori.push_back(f);
  }
  ASSERT_EQ(premori.size(), 4u);
  // The pause element's length stays; the marks' pauses come from the block.
  EXPECT_EQ(premori[1]->trajanje, 300.0f);
  EXPECT_EQ(premori[1]->vrstaTrajanja, VRSTA_TRAJANJA_PREMORA);
  for (size_t i : {0, 2, 3}) EXPECT_EQ(premori[i]->vrstaTrajanja, VRSTA_PROZODIJE) << i;
  EXPECT_EQ(premori[0]->trajanje, 150.0f);  // ","
  EXPECT_EQ(premori[2]->trajanje, 100.0f);  // no class
  EXPECT_EQ(premori[3]->trajanje, 200.0f);  // "."
}
