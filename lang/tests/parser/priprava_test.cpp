// Word preparation: the core's steps and the Slovenian homograph and word rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/dictionaries/zbirka0.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/parser/sl/tabele.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// How a live reading is shown: its tag without the trailing dashes (letter
// 19 after "^" when it has one) and ":span" above 1.
std::string Prikaz(const char *msd, int32_t razpon) {
  std::string m(msd);
  std::string r;
  if (m.size() == TJT_DOLZINA_OZNAKE && m.back() != '-') {
    r = m.substr(0, TJT_DOLZINA_OZNAKE - 1);
    while (!r.empty() && r.back() == '-') r.pop_back();
    r += "^" + m.substr(TJT_DOLZINA_OZNAKE - 1);
  } else {
    r = m;
    while (!r.empty() && r.back() == '-') r.pop_back();
  }
  if (razpon != 1) r += ":" + std::to_string(razpon);
  return r;
}

// A parser over sentences written as JzGradnikPovedi::Opis reads them. The
// result is the live readings of the chosen sentence, tokens joined by
// " | ", "-" for a token without any.
class Okolje {
 public:
  // The core over the Slovenian word tables, or the Slovenian variant.
  explicit Okolje(bool slovenski = false, int32_t jezik = TJT_JEZIK_SL, JzTestnaZbirka *zbirka = nullptr)
      : lastna_(zbirka ? nullptr : std::make_unique<JzTestnaZbirka>(jezik)),
        zbirka(zbirka ? *zbirka : *lastna_) {
    // The key lemmas of the variant.
    const char *kljucne[][2] = {{"oda", "Sozei"},   {"pravi", "Ppnmein"}, {"dati", "Ggdn"},
                                {"kota", "Sozei"},  {"let", "Somei"},     {"letati", "Ggnn"},
                                {"leteti", "Ggnn"}, {"imeti", "Ggnn"}};
    for (const auto &k : kljucne) this->zbirka.DodajBesedo(k[0], k[0], k[1]);
    if (slovenski)
      jedro = std::make_unique<JzAnalizaSL>(&this->zbirka);
    else
      jedro = std::make_unique<JzAnaliza1>(&this->zbirka, nullptr, IzjemeVelikihSL, IzjemeMalihSL,
                                           IzjemePrvegaImenaSL, IzjemeDrugegaImenaSL, IzjemeZvezSL);
  }

  // The case class of a lemma's entry (1 capital initial, 2 capitals, 4
  // mixed case).
  void Vrsta(const std::string &lema, int32_t vrsta) {
    zbirka.NastaviVrstoGesla(zbirka.VrniAliDodajGeslo(lema), vrsta);
  }

  JzPodatkiBesedila &Zgradi(const std::string &opis, int32_t poved = 0) {
    gradnik_ = std::make_unique<JzGradnikPovedi>(zbirka);
    JzPodatkiBesedila &zapis = gradnik_->Opis(opis).Zapis();
    jedro->vhod = &zapis;
    jedro->besediloKosa = gradnik_->Besedilo();
    jedro->poved = poved;
    jedro->prvaBeseda = zapis.segmentPrvaBeseda[zapis.povedPrviSegment[poved]];
    jedro->steviloBesed = zapis.segmentSteviloBesed[zapis.povedPrviSegment[poved]];
    return zapis;
  }

  // The live readings of each token of the sentence, "-" for none.
  std::string Ziva() const {
    std::string r;
    const JzPodatkiBesedila &z = *jedro->vhod;
    for (int32_t i = 0; i < jedro->steviloBesed; ++i) {
      const int32_t w = jedro->prvaBeseda + i;
      std::string beseda;
      for (int32_t k = 0; k < z.steviloOznak[w]; ++k) {
        const TOznakaBesede &o = z.oznake[z.prvaOznaka[w] + k];
        if (o.idOznake & 0x80000000u) continue;
        beseda += (beseda.empty() ? "" : " ") + Prikaz(zbirka.VrniMsd(o.idOznake), o.steviloBesed);
      }
      r += (i ? " | " : "") + (beseda.empty() ? "-" : beseda);
    }
    return r;
  }

  // The word preparation of sentence `poved`.
  std::string Pripravi(const std::string &opis, int32_t poved = 0) {
    JzPodatkiBesedila &zapis = Zgradi(opis, poved);
    EXPECT_EQ(jedro->PripraviBesede(&zapis, poved), 0);
    return Ziva();
  }

  // The homograph hook alone.
  std::string Homografi(const std::string &opis, int32_t poved = 0) {
    JzPodatkiBesedila &zapis = Zgradi(opis, poved);
    EXPECT_EQ(jedro->RazresiHomografe(&zapis, poved), 0);
    return Ziva();
  }

  std::unique_ptr<JzTestnaZbirka> lastna_;
  JzTestnaZbirka &zbirka;
  std::unique_ptr<JzAnaliza1> jedro;

 private:
  std::unique_ptr<JzGradnikPovedi> gradnik_;
};

struct Primer {
  const char *poved;
  const char *ziva;
};

// Each sentence through the word preparation, or through one step of it.
void Preveri(Okolje &o, const std::vector<Primer> &primeri,
             std::string (Okolje::*korak)(const std::string &, int32_t) = &Okolje::Pripravi) {
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.poved);
    EXPECT_EQ((o.*korak)(p.poved, 0), p.ziva);
  }
}

// ---- The core's steps -----------------------------------------------------

TEST(WordPreparation, NamePairsSkipDragiAndTheListedWords) {
  Okolje o;
  Preveri(o, {
                 // A first name and a surname keep only those readings.
                 {"Marko|Simei---e|marko+Ppnmein Novak|Smmei---e|novak+Somei", "Simei---e | Smmei---e"},
                 // "Dragi" at the start is an address, not a name.
                 {"Dragi|Simei---e|dragi+Ppnmein Novak|Smmei---e|novak+Somei",
                  "Simei---e Ppnmein | Smmei---e Somei"},
                 {"Samo|Simei---e|samo+Lr Novak|Smmei---e|novak+Somei", "Simei---e Lr | Smmei---e Somei"},
                 // Three names: two first names and a surname.
                 {"Marko|Simei---e|Somei Ana|Sizei---e|Sozei Novak|Smmei---e|Somei",
                  "Simei---e | Sizei---e | Smmei---e"},
                 // A surname reading needs letter 9 "e"; an abbreviation does not.
                 {"Marko|Simei---e|Somei Novak|Smmei|Somei", "Simei---e Somei | Smmei Somei"},
                 {"M.|Oi|Somei Novak|Om|Somei", "Oi | Om"},
             });
}

TEST(WordPreparation, MixedCaseReadingsStayOnTheWrittenFormsThatNeedThem) {
  Okolje o;
  o.Vrsta("pH", 4);
  o.Vrsta("&deg;C", 4);
  o.Vrsta("&micro;m", 4);
  Preveri(o, {
                 {"PH|ph+Somei|pH+Sozei", "Somei Sozei"},
                 {"ph|ph+Somei|pH+Sozei", "Somei"},
                 {"Ph|ph+Somei|pH+Sozei", "Somei"},
                 {"P-H|ph+Somei|pH+Sozei", "Somei Sozei"},
                 {"&deg;C|c+Somei|&deg;C+Sozei", "Somei Sozei"},
                 {"&micro;m|m+Somei|&micro;m+Sozei", "Somei Sozei"},
             });
  // Case-blind comparison switches the rule off.
  o.zbirka.parametri.zastavice = TJT_ZASTAVICA_NEOBCUTLJIVO;
  EXPECT_EQ(o.Pripravi("ph|ph+Somei|pH+Sozei"), "Somei Sozei");
}

TEST(WordPreparation, NumberNounsStandOnlyAfterNumeralsAndQuantities) {
  Okolje o;
  Preveri(o, {
                 // The first word loses them, unless it is its last reading.
                 {"ducat|Sqmei|Somei jajc|Sozmr", "Somei | Sozmr"},
                 {"ducat|Sqmei jajc|Sozmr", "Sqmei | Sozmr"},
                 {"milijon|Somei ducatov|Sqmmr|Sommr", "Somei | Sqmmr Sommr"},
                 {"5|K----a ducatov|Sqmmr|Sommr", "K----a | Sqmmr Sommr"},
                 {"lepih|Ppnmmr ducatov|Sqmmr|Sommr", "Ppnmmr | Sommr"},
                 {"5 ~&percnt;|Sqmei|Sozei", "- | Sqmei Sozei"},
             });
}

TEST(WordPreparation, TheOptionValueRemovesAbbreviationsAndNouns) {
  Okolje o;
  EXPECT_EQ(o.Pripravi("x|Slmei|Somei|Sqmei|Oy"), "Slmei Somei Sqmei Oy");
  o.jedro->moznost = 1;
  EXPECT_EQ(o.Pripravi("x|Slmei|Somei|Sqmei|Oy"), "Slmei Somei Sqmei");
  o.jedro->moznost = 2;
  EXPECT_EQ(o.Pripravi("x|Slmei|Somei|Sqmei|Oy"), "Somei Sqmei");
  // Forced: the word keeps no reading.
  EXPECT_EQ(o.Pripravi("x|Slmei"), "-");
}

TEST(WordPreparation, UnitOnlyClassZAndLowerCaseNameAbbreviations) {
  Okolje o;
  Preveri(o, {
                 {"km|Somei|Rgp^M|Rgp^P:2", "Somei Rgp^P:2"},
                 {"km|Rgp^M", "-"},
                 {"hm|Somei|Rgp^z|Ox", "Somei"},
                 {"hm|Rgp^z|Ox", "Ox"},
                 {"m.|Oi|Om|Somei Novak|Smmei---e", "Somei | Smmei---e"},
                 {"M.|Oi|Somei", "Oi Somei"},
             });
  // With option bit 1 class "z" goes even as the last reading.
  o.zbirka.parametri.zastavice = TJT_ZASTAVICA_VSILI;
  EXPECT_EQ(o.Pripravi("hm|Rgp^z|Ox"), "-");
}

TEST(WordPreparation, MoreThanAndLessThanChooseTheirUnitOnlyBeforeANumber) {
  Okolje o;
  Preveri(o, {
                 {"ve&ccaron;|Rgp|veckot+Lg:2/7 kot|Vd|Dpei 5|K----a", "Lg:2 | Vd | K----a"},
                 {"ve&ccaron;|Rgp|veckot+Lg:2/7 kot|Vd|Dpei pet|Kbmei", "Rgp Lg:2 | Vd Dpei | Kbmei"},
                 {"ve&ccaron;|Rgp|veckot+Lg:2/7 kot|Vd|Dpei", "Rgp Lg:2 | Vd Dpei"},
             });
}

TEST(WordPreparation, MultiWordUnitsAndTheirExceptions) {
  Okolje o;
  Preveri(o, {
                 // A sensed unit is chosen; the covered words keep a reading each.
                 {"na|Dm|nakoncu+Lr:2/5 koncu|Somem|Sozem", "Lr:2 | Somem"},
                 // A listed pair keeps its words.
                 {"na|Dm|naprimer+Lr:2/5 primer|Somei", "Dm Lr:2 | Somei"},
                 // Unsensed, an adverb, or a multi-word class: not chosen.
                 {"na|Dm|nakoncu+Lr:2 koncu|Somem", "Dm Lr:2 | Somem"},
                 {"na|Dm|nakoncu+Rgp:2/5 koncu|Somem", "Dm Rgp:2 | Somem"},
                 // A numeral unit needs no sense and removes shorter numerals.
                 {"sto|Kbz|stodva+Kbz:3|stodva+Kbz:2 in|Vp dva|Kbm", "Kbz:3 | Vp | Kbm"},
                 {"dva|Kbm|dvatisoc+Kbz:2 tiso&ccaron;|Kbz|Somei", "Kbz:2 | Kbz"},
                 // A name unit removes the single surnames, the last too.
                 {"janez|Somei|janeznovak+Simei^n:2/5 novak|Smmei", "Somei Simei^n:2 | -"},
                 // Nothing is chosen inside one written word.
                 {"na|Dm|nakoncu+Lr:2/5 =koncu|Somem", "Dm Lr:2 | Somem"},
             });
}

TEST(WordPreparation, NameReadingsOfLowerCaseWords) {
  Okolje o;
  o.Vrsta("Novak", 1);
  o.Vrsta("Bled", 1);
  o.Vrsta("Ljubljanska", 1);
  o.Vrsta("Kos", 1);
  Preveri(o, {
                 {"novak|Somei|Novak+Smmei", "Somei"},
                 // Without a common reading the names stay.
                 {"novak|Novak+Smmei", "Smmei"},
                 {"bled|Ppnmein|Bled+Snmei", "Ppnmein Snmei"},
                 // A place name of "-ska" stays, as a reading of class "Z".
                 {"ljubljanska|ljubljanski+Ppnzei|Ljubljanska+Skzei", "Ppnzei Skzei^Z"},
                 // "u" name readings go before the first common one.
                 {"kos|Kos+Smmei^u|Somei", "Somei"},
                 {"kos|Somei|Kos+Smmei^u", "Somei"},
             });
  // Case-blind comparison leaves them.
  o.zbirka.parametri.zastavice = TJT_ZASTAVICA_NEOBCUTLJIVO;
  EXPECT_EQ(o.Pripravi("novak|Somei|Novak+Smmei"), "Somei Smmei");
}

// A collection whose tag table takes no more tags of class "Z".
class PolnaTabela : public JzTestnaZbirka {
 public:
  uint32_t VrniIdOznake(const char *oznaka) override {
    std::string m(oznaka ? oznaka : "");
    if (m.size() >= TJT_DOLZINA_OZNAKE && m[TJT_DOLZINA_OZNAKE - 1] == 'Z') return 0;
    return JzTestnaZbirka::VrniIdOznake(oznaka);
  }
};

TEST(WordPreparation, AFullTagTableLeavesThePlaceReadingItsOwnTag) {
  PolnaTabela z;
  Okolje o(false, TJT_JEZIK_SL, &z);
  o.Vrsta("Ljubljanska", 1);
  EXPECT_EQ(o.Pripravi("ljubljanska|ljubljanski+Ppnzei|Ljubljanska+Skzei"), "Ppnzei Skzei");
}

TEST(WordPreparation, CapitalisedWordsInsideASentenceAndAcronyms) {
  Okolje o;
  o.Vrsta("Bela", 1);
  o.Vrsta("Novak", 1);
  o.Vrsta("Otok", 1);
  o.Vrsta("KIP", 2);
  o.Vrsta("LED", 2);
  Preveri(o, {
                 {"pravi|Ggnste Novak|novak+Somei|Novak+Smmei|N.+Oi", "Ggnste | Smmei Oi"},
                 {", Novak|novak+Somei|Novak+Smmei", "- | Smmei"},
                 // At the start, after other punctuation, or a listed form.
                 {"Novak|novak+Somei|Novak+Smmei", "Somei Smmei"},
                 {"( Novak|novak+Somei|Novak+Smmei", "- | Somei Smmei"},
                 {"na|Dm Otok|otok+Somei|Otok+Snmei", "Dm | Somei Snmei"},
                 {"na|Dm Beli|beli+Ppnzem|Bela+Snzem", "Dm | Ppnzem Snzem"},
                 // Acronym readings of words not in capitals, but not of "led".
                 {"Kip|kip+Somei|KIP+Sozei", "Somei"},
                 {"KIP|kip+Somei|KIP+Sozei", "Somei Sozei"},
                 {"Ki-p|kip+Somei|KIP+Sozei", "Somei Sozei"},
                 {"led|led+Somei|LED+Sozei", "Somei Sozei"},
             });
}

TEST(WordPreparation, ConjunctionsAndPrepositionsNextToPunctuation) {
  Okolje o;
  Preveri(o, {
                 // Class "k" conjunctions go after punctuation, not after an ellipsis.
                 {"pride|Ggnste , pa|Vp^k|Lr", "Ggnste | - | Lr"},
                 {"pride|Ggnste &hellip; pa|Vp^k|Lr", "Ggnste | - | Vp^k Lr"},
                 // A preposition before a full stop is something else.
                 {"gre|Ggnste mimo|Dr|Rgp .", "Ggnste | Rgp | -"},
                 {"gre|Ggnste mimo|Dz|Rgp .", "Ggnste | Dz Rgp | -"},
                 // After a word that is no conjunction a coordinating one goes.
                 {"pride|Ggnste pa|Vp---d/3|Lr", "Ggnste | Lr"},
                 {"pride|Ggnste in|Vp pa|Vp---d/3|Lr", "Ggnste | Vp | Vp---d Lr"},
             });
}

TEST(WordPreparation, ConjunctionsAfterTheListedWordsStay) {
  Okolje o;
  Preveri(o, {
                 // A subordinating conjunction before: the word before it decides.
                 {"pride|Ggnste ker|Vd pa|Vp---d/3|Lr", "Ggnste | Vd | Lr"},
                 {"pa|Rgp ker|Vd pa|Vp---d/3|Lr", "Rgp | Vd | Vp---d Lr"},
                 {"in|Rgp ker|Vd pa|Vp---d/3|Lr", "Rgp | Vd | Vp---d Lr"},
                 {"tako|Rgp ker|Vd pa|Vp---d/3|Lr", "Rgp | Vd | Vp---d Lr"},
                 {"kajti|Rgp ker|Vd pa|Vp---d/3|Lr", "Rgp | Vd | Vp---d Lr"},
                 // After "in sicer" the word three back decides.
                 {"pride|Ggnste in|Vp sicer|Rgp pa|Vp---d/3|Lr", "Ggnste | Vp | Rgp | Lr"},
                 {"pa|Rgp in|Vp sicer|Rgp pa|Vp---d/3|Lr", "Rgp | Vp | Rgp | Vp---d Lr"},
                 {"in|Rgp in|Vp sicer|Rgp pa|Vp---d/3|Lr", "Rgp | Vp | Rgp | Vp---d Lr"},
                 {"tako|Rgp in|Vp sicer|Rgp pa|Vp---d/3|Lr", "Rgp | Vp | Rgp | Vp---d Lr"},
                 {"kajti|Rgp in|Vp sicer|Rgp pa|Vp---d/3|Lr", "Rgp | Vp | Rgp | Vp---d Lr"},
             });
}

TEST(WordPreparation, HeadlineAcronymAndOneWordSentences) {
  Okolje o;
  EXPECT_EQ(o.Pripravi("NLB|Snzei|Sozei - Novak|Smmei---e pravi|Ggnste"), "Snzei | - | Smmei---e | Ggnste");
  EXPECT_EQ(o.Pripravi("lepa|Ppnzei|Ppnzer|Sozei|Sozer|Ggnste|Ggnn"),
            "Ppnzei Ppnzer Sozei Sozer Ggnste Ggnn");
  o.zbirka.parametri.enaBeseda = 1;
  EXPECT_EQ(o.Pripravi("lepa|Ppnzei|Ppnmei|Sozei|Sozer|Ggdste|Ggnn"), "Ppnmei Sozei Ggnn");
}

TEST(WordPreparation, SplitVerbsNeedTheirOtherPart) {
  Okolje o;
  Preveri(o, {
                 {"vzame|vzeti+Ggdste----p|Ggdste nazaj|vzeti+Ggx|Rgp", "Ggdste----p Ggdste | Ggx Rgp"},
                 {"vzame|vzeti+Ggdste----p|Ggdste nazaj|Ggx|Rgp", "Ggdste | Rgp"},
                 {"nazaj|vzeti+Ggx|Rgp vzame|vzeti+Ggdste----p|Ggdste", "Rgp | Ggdste"},
             });
}

TEST(WordPreparation, VerbReadingsWithoutASenseAfterOneWithIt) {
  Okolje o;
  EXPECT_EQ(o.Pripravi("da|dati+Ggdste/4|Ggdste|Gvste|Vd"), "Ggdste Gvste Vd");
}

TEST(WordPreparation, MultiWordClassYReadingsWithTheLevelSwitch) {
  Okolje o;
  // Kept: a unit of another class; gone: a single word, a conjunction, an
  // adverb, and any of them beside a unit of another class.
  const char *poved = "kar|Somei^Y:2|Rgp^Y:2|Vd^Y:2|Somei^Y|Zz tako|Rgp";
  EXPECT_EQ(o.Pripravi(poved), "Somei^Y:2 Rgp^Y:2 Vd^Y:2 Somei^Y Zz | Rgp");
  o.zbirka.parametri.ravni[TJT_STEVILO_RAVNI - 1] = 1;
  EXPECT_EQ(o.Pripravi(poved), "Somei^Y:2 Zz | Rgp");
  EXPECT_EQ(o.Pripravi("kar|Somei^Y:2|Vd:2|Zz tako|Rgp"), "Vd:2 Zz | Rgp");
  o.zbirka.parametri.ravni[TJT_STEVILO_RAVNI - 1] = 0;
  o.zbirka.parametri.zastavice = TJT_ZASTAVICA_VECBESEDNO;
  EXPECT_EQ(o.Pripravi(poved), "Somei^Y:2 Zz | Rgp");
}

TEST(WordPreparation, SurnameOnlyNextWordRemovesFemaleFirstNames) {
  Okolje o;
  EXPECT_EQ(o.Pripravi("Ana|Sizei---e|Somei Novak|Smmer"), "Somei | Smmer");
  EXPECT_EQ(o.Pripravi("Ana|Sizei---e|Somei Novak|Smmei"), "Sizei---e Somei | Smmei");
}

// A shared dictionary with one phrase entry at the first word: kinds and
// offsets as given.
class ZbirkaZvez : public JzTestnaZbirka {
 public:
  int32_t PoisciUporabniskoZvezo2(const char *, const JzPodatkiBesedila *, int32_t, int32_t odmik,
                                  const int32_t **vrste, const int32_t **stevke,
                                  const int32_t **vrednosti) override {
    if (odmik != 0) return 0;
    *vrste = vrste_.data();
    *stevke = odmiki_.data();
    *vrednosti = vrednosti_.data();
    return static_cast<int32_t>(vrste_.size());
  }
  void Dodaj(int32_t vrsta, int32_t odmik, int32_t vrednost) {
    vrste_.push_back(vrsta);
    odmiki_.push_back(odmik);
    vrednosti_.push_back(vrednost);
  }

 private:
  std::vector<int32_t> vrste_, odmiki_, vrednosti_;
};

TEST(WordPreparation, SharedDictionaryPhrasesEliminateByTagLemmaAndPattern) {
  ZbirkaZvez z;
  Okolje o(false, TJT_JEZIK_SL, &z);
  auto Id = [&](const char *msd) { return static_cast<int32_t>(z.VrniIdOznake(msd)); };
  z.Dodaj(1, 0, Id("Rgp"));
  z.Dodaj(2, 1, static_cast<int32_t>(z.VrniAliDodajGeslo("drugi")));
  z.Dodaj(3, 2, Id("S?m*"));
  z.Dodaj(3, 2, Id("Sozer"));  // no "*": matches nothing
  z.Dodaj(3, 2, Id("S?z*"));
  z.Dodaj(3, 2, Id("G?n*"));  // the last reading stays
  EXPECT_EQ(o.Pripravi("ena|Rgp|Kbzei beseda|drugi+Sozei|Sozei tretja|Somei|Sozer|Ggnste"),
            "Kbzei | Sozei | Ggnste");
}

// ---- The Slovenian hooks ----------------------------------------------------

TEST(SlovenianHomographs, SingleLettersAndListLabels) {
  Okolje o(true);
  EXPECT_EQ(o.Homografi("a|Vp|Skmei ) ."), "Vp | - | -");
  EXPECT_EQ(o.Homografi("v|Dm|Sxmei hi&scaron;i|Sozem"), "Dm | Sozem");
  o.zbirka.parametri.zastavice = TJT_ZASTAVICA_VSILI;
  EXPECT_EQ(o.Homografi("a|Vp|Skmei ) ."), "Vp Skmei | - | -");
  EXPECT_EQ(o.Homografi("a|Vp|Skmei ?"), "Vp | -");
  EXPECT_EQ(o.Homografi("a|Vp|Sxmei ?"), "Vp | -");
  EXPECT_EQ(o.Homografi("g|Sxmei|Somei"), "Somei");
}

TEST(SlovenianHomographs, WrittenAccentsAndFixedWords) {
  Okolje o(true);
  const std::vector<Primer> primeri = {
      {"s&aacute;mo|Vp|Lag|Lr", "Lr"},
      {"s&aacute;mo|Vp", "Vp"},
      {"j&eacute;|Zotzet|Gvste|Gp-ste-n|Gp-ste---------n", "Gp-ste---------n"},
      {"mi|Somei|Zop-md", "Zop-md"},
      {"za|Dt|Rgp hi&scaron;o|Sozet", "Dt | Sozet"},
      {"za|Dt|Rgp ,", "Dt Rgp | -"},
      {"5|K----a dan|Somei|Sosei", "K----a | Somei"},
      {"jo|Zotzet^n|Zotzet se|Zp", "Zotzet | Zp"},
      {"se|Zp jo|Zotzet^n|Zotzet", "Zp | Zotzet^n Zotzet"},
      {"kot|Vd je|Gp-ste-n|Zotzer^n napisal|Ggpemm", "Vd | Gp-ste-n Zotzer^n | Ggpemm"},
      {"on|Zotmei je|Gp-ste-n|Zotzer^n doma|Rgp", "Zotmei | Gp-ste-n | Rgp"},
      // "ga." takes the cases of the surname after it.
      {"ga|Somei|gospa+Sozei:2|gospa+Sozer:2 . Novak|Smmei---e", "Somei Sozei:2 Sozer:2 | - | Smmei---e"},
      {"ga|Somei|gospa+Sozei:2|gospa+Sozer:2 . Ana|Sizer---e", "Somei Sozer:2 | - | Sizer---e"},
      {"ga|Somei|gospa+Sozei:2 .", "Somei | -"},
  };
  Preveri(o, primeri, &Okolje::Homografi);
}

TEST(SlovenianHomographs, RangesKeepTheirConjunctionBetweenNumeralsAndAgreeingWords) {
  Okolje o(true);
  const std::vector<Primer> primeri = {
      {"5|K----a do|Vnek|Dpr 10|K----a", "K----a | Vnek Dpr | K----a"},
      {"hi&scaron;a|Sozei do|Vnek|Dpr hi&scaron;e|Sozer", "Sozei | Dpr | Sozer"},
      {"lepa|Ppnzei do|Vnek|Dpr lepa|Ppnzei", "Ppnzei | Vnek Dpr | Ppnzei"},
      {"lepa|Ppnzei do|Vnek|Dpr lep|Ppnmei", "Ppnzei | Dpr | Ppnmei"},
      {"lepa|Ppnzei -|Vnek|Dpr lepa|Ppnzei", "Ppnzei | Dpr | Ppnzei"},
      {"5|K----a -|Vnek|Dpr 10|K----a", "K----a | Vnek Dpr | K----a"},
      {"do|Vnek|Dpr 10|K----a", "Dpr | K----a"},
  };
  Preveri(o, primeri, &Okolje::Homografi);
}

TEST(SlovenianHomographs, LemmaRulesAndTheAdjectivesAfterAPreposition) {
  Okolje o(true);
  EXPECT_EQ(o.Homografi("pravi|Ppnmein|praviti+Ggnste , da|Vd|dati+Ggdste je|Gp-ste-n"),
            "Ggnste | - | Vd | Gp-ste-n");
  EXPECT_EQ(o.Homografi("v|Dm lepi|Ppnzem^w|Ppnzem , in|Vp veliki|Ppnzem^w|Somem hi&scaron;i|Ppnzem^w"),
            "Dm | Ppnzem | - | Vp | Somem | Ppnzem^w");
}

TEST(SlovenianHomographs, JihAndJuAgreeWithTheNounBeforeKi) {
  Okolje o(true);
  // A feminine antecedent: the masculine first reading gives way to the next.
  EXPECT_EQ(o.Homografi("hi&scaron;e|Sozmi , ki|Vd jih|Zotmmr|Zotzmr|Zotsmr vidim|Ggnspe"),
            "Sozmi | - | Vd | Zotzmr Zotmmr | Ggnspe");
  EXPECT_EQ(o.Homografi("fantje|Sommi , ki|Vd jih|Zotmmr|Zotzmr|Zotsmr vidim|Ggnspe"),
            "Sommi | - | Vd | Zotmmr | Ggnspe");
  EXPECT_EQ(o.Homografi("fanta|Somdi , ki|Vd sta|Gp-d ju|Zotmdt|Zotzdt vidim|Ggnspe"),
            "Somdi | - | Vd | Gp-d | Zotmdt | Ggnspe");
  // Four words are too few.
  EXPECT_EQ(o.Homografi("fantje|Sommi , ki|Vd jih|Zotzmr|Zotsmr"), "Sommi | - | Vd | Zotzmr Zotsmr");
}

TEST(SlovenianWordRules, NumbersGovernTheNounAfterThem) {
  Okolje o(true);
  Preveri(o, {
                 {"2|K----a jabolki|Sosdi|Sosei|Sosmr", "K----a | Sosdi"},
                 {"102|K----a jabolki|Sosdi|Sosei|Sosmr", "K----a | Sosdi"},
                 {"3|K----a jabolka|Sosdi|Sosei|Sosmr", "K----a | Sosdi Sosei Sosmr"},
                 {"103|K----a jabolka|Sosdi|Sosei|Sosmr", "K----a | Sosdi Sosei Sosmr"},
                 {"5|K----a jabolk|Sosdi|Sosei|Sosmr", "K----a | Sosmr"},
                 {"5|K----a let|let+Somer|Sosdr---d|leto+Sosmr", "K----a | Sosmr"},
                 {"1|K----a let|let+Somer|Sosdr---d|leto+Sosmr", "K----a | Sosmr"},
                 {"leta|let+Somer|letati+Ggnste|leto+Sosei|Sosmi---m 2003|K----a", "Sosei | K----a"},
                 {"leta|leto+Sosei 2005|K----a konec|Somei|Somer", "Sosei | K----a | Somei Somer"},
                 {"od|Dr|oda+Sozer 5|K----a", "Dr | K----a"},
             });
}

TEST(SlovenianWordRules, FixedWordsAndTriples) {
  Okolje o(true);
  Preveri(o, {
                 {"ve&ccaron;|Rgp|Rkp kot|Vd|kota+Sozei 5|K----a", "Rgp | Vd | K----a"},
                 {"delo|Ggnste|Sosei|Ggnstm , ki|Vd stoji|Ggnste", "Ggnste Sosei | - | Vd | Ggnste"},
                 {"je|Gp-ste-n|Ggnstm , ki|Vd stoji|Ggnste", "Gp-ste-n Ggnstm | - | Vd | Ggnste"},
                 {"ki|Vd ve|Gpv|Ggnste", "Vd | Ggnste"},
                 // Before "ki": no verb, no adjective, no pronoun of letter 11 'p'.
                 {"to|Zk-sei|Zk-sei----p|Ggnste|Ppnsei ki|Vd", "Zk-sei | Vd"},
                 {"za|Dt|Rso hi&scaron;o|Sozet", "Dt | Sozet"},
                 // A particle of quantity needs a number after it.
                 {"nekaj|Le|Rgp hi&scaron;|Sozmr", "Rgp | Sozmr"},
                 {"nekaj|Le|Rgp 5|K----a", "Le Rgp | K----a"},
                 {"malo|Le:2|Rgp ve&ccaron;|Rgp", "Rgp | Rgp"},
                 // An adverb of degree needs a word of its degree after it.
                 {"bolj|Rmp--p|Rgp lep|Ppp", "Rmp--p Rgp | Ppp"},
                 {"bolj|Rmp--p|Rgp lep|Ppk", "Rgp | Ppk"},
                 {"bolj|Rmp--p|Rgp , lep|Ppp", "Rmp--p Rgp | - | Ppp"},
             });
}

TEST(SlovenianWordRules, HooksSeeTheCoreStepsBeforeThem) {
  Okolje o(true);
  // Class "z" goes in the core's fourth step; then "jih" has no numeral
  // reading for the particle of quantity.
  EXPECT_EQ(o.Pripravi("nekaj|Le|Rgp jih|Kbmmr^z|Zotmmr"), "Rgp | Zotmmr");
}

}  // namespace
