// The unit patterns the build installs beside the collection file
// (Podatki/JZSLXXAN.TXT, from tools/parser-units-sl.txt), read back through
// the collection as the parser reads them: every record is there, its keys
// resolve, and each description holds only letters that the phrase and
// clause rules of its code know.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lang/dictionaries/pari.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/parser/zvezeskupno.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/razlicice.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tokenizer/razlicice.h"
#include "tools/slovar/tests/podatkipomoc.h"

namespace {

using podatki::kPaketi;
using podatki::kPodatki;
using podatki::Pot16;

// The letters a description may hold at a position for its code: "" any.
struct T_CRKE {
  const char *koda;
  int pozicija;
  const char *dovoljene;
};
// Letter 15 of a noun picks its node; 16 passes the noun check; 18 'w'
// never takes it. Punctuation: the main kind, and for 'v' the sub-kinds
// that the phrase and clause rules dispatch on. Conjunctions: coordination
// (19), pairing (20) and the sign (21). Numerals: the node kind (20).
// Auxiliaries: the kinds of letter 17. The reflexive: 'e', 'i', 'z'.
// Prepositions: the opening forms of letter 15 and the front form 'z'.
const T_CRKE kCrke[] = {
    {"JED", 15, "-ozekl gGqrMnubtm"},
    {"JED", 16, "-sv"},
    {"JED", 18, "-xim"},
    {"LOC", 15, "vkszr"},
    {"VEZ", 16, "-kop"},
    {"VEZ", 19, "-ab"},
    {"VEZ", 20, "-vd"},
    {"VEZ", 21, "-vnst"},
    {"PRV", 20, "-gpvkrsjel"},
    {"PRS", 17, "-mlcpq"},
    {"GPO", 17, "bdhcwglizep"},
    {"GSE", 15, "eiz"},
    {"GND", 15, "-tn"},
    {"PRE", 15, "-zabcdef"},
    {"PRE", 16, "-z"},
    {"CLK", 15, "-acrd"},
    {"IGP", 15, "-tpl"},
};
// Letter 16 of a 'v' punctuation unit.
constexpr const char *kPodvrsteV = "eaqyzxwdtrpv";
// The codes the phrase and clause steps dispatch on.
constexpr const char *kKode[] = {"JED", "PRS", "DPS", "PRV", "PRE", "DPR", "LOC", "VEZ", "CLK",
                                 "CLE", "GOS", "GVE", "GPO", "GDE", "GND", "IGP", "GSE", "POU"};

// The records of the source file, "#" lines, with their element lines.
std::vector<std::pair<std::string, std::vector<std::string>>> ZapisiIzvora() {
  std::vector<std::pair<std::string, std::vector<std::string>>> v;
  std::ifstream f(std::string(ORATEL_ROOT_DIR) + "/tools/parser-units-sl.txt");
  for (std::string l; std::getline(f, l);) {
    if (l.empty() || l[0] == '/') continue;
    if (l[0] == '$') break;
    if (l[0] == '#')
      v.push_back({l.substr(1), {}});
    else if (!v.empty())
      v.back().second.push_back(l);
  }
  return v;
}

// The Slovenian pair loaded from the data folder as the library loads it,
// with its collection dictionary.
class EnotePodatki : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *ime : {"LRSLSL.TPZ", "JZSLXXAN.TXT"})
      ASSERT_TRUE(std::filesystem::exists(kPodatki + "/" + ime))
          << ime << " not built in " << kPodatki << " (install " << kPaketi << " and build again)";
    pot_ = Pot16(kPodatki);
    parametri_.velikost = sizeof parametri_;
    parametri_.potZbirke = pot_.c_str();
    parametri_.potSkupnegaSlovarja = pot_.c_str();
    parametri_.slovarVPomnilniku = 1;
    ASSERT_EQ(JzZbirka2SLSL::NaloziSkupno(&parametri_), 0);
    nalozeno_ = true;
    z_ = std::make_unique<JzZbirka2SLSL>(&parametri_);
    ASSERT_EQ(z_->Stanje, 0);
  }
  void TearDown() override {
    z_.reset();
    if (nalozeno_) JzZbirka2SLSL::SprostiSkupno();
  }
  std::u16string pot_;
  T_TJTPARAMETRI parametri_{};
  bool nalozeno_ = false;
  std::unique_ptr<JzZbirka2SLSL> z_;
};

TEST_F(EnotePodatki, EveryRecordReadsBackWithLettersTheRulesKnow) {
  const auto izvor = ZapisiIzvora();
  const T_TJTUPORABNISKIZAPIS *zapisi = nullptr;
  const int32_t n = z_->VrniUporabniskeZapise(&zapisi);
  ASSERT_EQ(n, static_cast<int32_t>(izvor.size())) << "a record was refused, or the whole list";
  ASSERT_TRUE(zapisi);
  std::map<std::string, int> poKodi;
  for (int32_t i = 0; i < n; ++i) {
    const T_TJTUPORABNISKIZAPIS &z = zapisi[i];
    const std::string opis = z.ime;
    SCOPED_TRACE(opis);
    EXPECT_EQ(opis, izvor[static_cast<size_t>(i)].first);
    // Three code letters, twelve agreement and eight kind letters.
    ASSERT_EQ(opis.size(), 23u);
    ASSERT_GE(z.stevilo, 1);
    ASSERT_LE(z.stevilo, TJT_AN_POSTAVK);
    const std::string koda = opis.substr(0, 3);
    ++poKodi[koda];
    bool znana = false;
    for (const char *k : kKode) znana = znana || koda == k;
    EXPECT_TRUE(znana) << "no step takes the code";
    for (const T_CRKE &c : kCrke) {
      if (koda == c.koda) {
        EXPECT_NE(std::strchr(c.dovoljene, opis[static_cast<size_t>(c.pozicija)]), nullptr)
            << "letter " << c.pozicija;
      }
    }
    if (koda == "LOC") {
      if (opis[15] == 'v') {
        EXPECT_NE(std::strchr(kPodvrsteV, opis[16]), nullptr) << "letter 16";
      }
      EXPECT_NE(opis[22], '-') << "the mark's letter";
    }
    // The case of a preposition is captured from its reading.
    if (koda == "PRE") {
      EXPECT_TRUE(opis[5] >= '0' && opis[5] <= '9');
    }
    // Each placeholder is one an element captures, and every key resolves.
    for (char d = '0'; d <= '9'; ++d) {
      if (opis.find(d) == std::string::npos) continue;
      bool zajeta = false;
      for (int32_t e = 0; e < z.stevilo; ++e)
        zajeta = zajeta || (z.idLem[e] != -1 && std::strchr(z.besedila[e], d));
      EXPECT_TRUE(zajeta) << "placeholder " << d << " is never filled";
    }
    for (int32_t e = 0; e < z.stevilo; ++e) {
      const std::string &vrstica = izvor[static_cast<size_t>(i)].second[static_cast<size_t>(e)];
      if (vrstica[0] == '*') {
        EXPECT_GT(z.idLem[e], 0) << vrstica << " does not resolve";
        EXPECT_EQ(z.idOznak[e], -1) << vrstica;
      } else if (vrstica[0] == '!') {
        EXPECT_EQ(z.idLem[e], -1);
        EXPECT_STREQ(z.besedila[e], vrstica.c_str() + 1);
      } else {
        EXPECT_EQ(z.idLem[e], 0);
        EXPECT_STREQ(z.besedila[e], vrstica.c_str());
        EXPECT_NE(z.besedila[e][0], 0) << "an empty pattern matches nothing";
      }
    }
  }
  // The codes the word classes and the punctuation need.
  for (const char *k :
       {"JED", "PRS", "PRV", "PRE", "VEZ", "LOC", "GOS", "GVE", "GPO", "GDE", "GND", "IGP", "CLK", "GSE"})
    EXPECT_GT(poKodi[k], 0) << k;
}

// The units the parser makes over a sentence of the built collection, as
// its segment analysis expands them: per position, the distinct
// descriptions. The readings are the tagger's; a change of the patterns or
// of the collection's readings shows here.
TEST_F(EnotePodatki, UnitsOfASentence) {
  const std::string besedilo =
      podatki::VBesedilo("Mama in oče kuhata kosilo v hiši, ker se je vrnil (ne vem).");
  JzRezalnikSL rezalnik(z_.get());
  JzOznacevalnikSL oznacevalnik(z_.get());
  JzPodatkiBesedila zapis;
  ASSERT_GE(rezalnik.Razrezi(&zapis, besedilo.c_str(), -1, -1, 0, nullptr), 0);
  ASSERT_GE(oznacevalnik.Oznaci(&zapis, besedilo.c_str(), nullptr, 0), 0);
  JzAnalizaSL jedro(z_.get());
  jedro.vhod = &zapis;
  jedro.besediloKosa = besedilo.c_str();
  jedro.steviloBesed = zapis.steviloBesed;
  PripraviEnote(jedro);
  std::vector<std::set<std::string>> poPolozajih(static_cast<size_t>(zapis.steviloBesed));
  for (int32_t u = 0; u < jedro.steviloEnot; ++u)
    poPolozajih[static_cast<size_t>(jedro.enote[u].zacetek)].insert(jedro.enote[u].opis);
  jedro.vhod = nullptr;
  const std::vector<std::set<std::string>> pricakovano = {
      {"JEDzei--o--------------"},                                                        // Mama
      {"VEZ------------vpi-a---"},                                                        // in
      {"JEDsei--o--------------", "JEDset--o--------------"},                             // oče
      {"GOS-d-d----------------", "GOS-d-t----------------"},                             // kuhata
      {"GDEse------------------", "JEDsei--o--------------", "JEDset--o--------------"},  // kosilo
      {"PRE--m-----------------", "PRE--r-----------------", "PRE--t-----------------"},  // v
      {"JEDzdi--o--------------", "JEDzdt--o--------------", "JEDzed--o--------------",
       "JEDzem--o--------------"},  // hiši
      {"LOC------------vw-----v"},  // ,
      {"VEZ-------------od-----"},  // ker
      {"GSE------------e-------", "JED--m--p------o-------", "JED--o--p------o-------",
       "JED--r--p------o-------", "JED--t--p------o-------"},  // se
      {"GOS-e-t----------------", "GPO-e-t----------b-----", "GVE-e-t----------------",
       "JEDzert-o------o-------"},  // je
      {"GDEme------------------"},  // vrnil
      {"LOC------------vx-----l"},  // (
      {"CLK--------------------"},  // ne
      {"GOS-e-p----------------"},  // vem
      {"LOC------------vx-----z"},  // )
      {"LOC------------k------p"},  // .
  };
  ASSERT_EQ(poPolozajih.size(), pricakovano.size());
  for (size_t p = 0; p < pricakovano.size(); ++p)
    EXPECT_EQ(poPolozajih[p], pricakovano[p]) << "position " << p;
}

// The phrases the parser stores over a short text of the built collection:
// the words prepared and the sentence cut into segments as the sentence
// driver does it, the units expanded, and the phrase search run from every
// position, the last first, as the segment analysis runs it. Each distinct
// stored phrase as "start-end", its gender, number, case and person, and
// its text.
// A tree text with its lemma ids ("{3819f;") and tag ids ("<13c4>") written
// as the collection's lemma and MSD (trailing "-" left out).
std::string Berljivo(JzZbirka2SLSL &z, const std::string &t) {
  std::string r;
  auto hex = [&](size_t od, char konec, uint32_t &v) {
    size_t k = od;
    v = 0;
    while (k < t.size() && std::isxdigit(static_cast<unsigned char>(t[k])) && k - od < 8)
      v = v * 16 + static_cast<uint32_t>(std::stoi(t.substr(k++, 1), nullptr, 16));
    return k > od && k < t.size() && t[k] == konec ? k : std::string::npos;
  };
  for (size_t i = 0; i < t.size();) {
    uint32_t v = 0;
    size_t k;
    if (t[i] == '{' && (k = hex(i + 1, ';', v)) != std::string::npos) {
      char lema[300] = {};
      z.VrniLemo(v, lema, sizeof lema, nullptr, -1);
      r += std::string("{") + lema;
      i = k;
    } else if (t[i] == '<' && (k = hex(i + 1, '>', v)) != std::string::npos) {
      std::string msd = z.VrniMsd(v & TJT_MASKA_OZNAKE);
      msd.erase(msd.find_last_not_of('-') + 1);
      r += "<" + msd;
      i = k;
    } else {
      r += t[i++];
    }
  }
  return r;
}

std::set<std::string> ZvezeBesedila(JzZbirka2SLSL &z, const std::string &utf8) {
  const std::string besedilo = podatki::VBesedilo(utf8);
  JzRezalnikSL rezalnik(&z);
  JzOznacevalnikSL oznacevalnik(&z);
  JzPodatkiBesedila zapis;
  std::set<std::string> zveze;
  if (rezalnik.Razrezi(&zapis, besedilo.c_str(), -1, -1, 0, nullptr) < 0 ||
      oznacevalnik.Oznaci(&zapis, besedilo.c_str(), nullptr, 0) < 0 || zapis.steviloSegmentov != 1) {
    ADD_FAILURE() << utf8 << ": not one tagged sentence";
    return zveze;
  }
  auto jedro = std::make_unique<JzAnalizaSL>(&z);
  jedro->vhod = &zapis;
  jedro->besediloKosa = besedilo.c_str();
  jedro->poved = 0;
  jedro->prvaBeseda = zapis.segmentPrvaBeseda[0];
  jedro->steviloBesed = zapis.segmentSteviloBesed[0];
  jedro->PripraviBesede(&zapis, 0);
  jedro->RazdeliNaSegmente();
  PripraviEnote(*jedro);
  for (int32_t o = jedro->steviloBesed - 1; o >= 0; --o) {
    jedro->prviSestavnik[o] = jedro->steviloSestavnikov;
    jedro->trenutniZacetek = o;
    auto stanje = NovoStanjeZveze();
    jedro->ZgradiZvezo(o, o, stanje.get(), 0, -1);
  }
  EXPECT_EQ(jedro->prekoracitev, 0) << utf8;
  // The agreement letters of the phrases of one span and text.
  std::map<std::string, std::set<std::string>> poBesedilu;
  for (int32_t i = 1; i < jedro->steviloSestavnikov; ++i) {
    const T_SESTAVNIK &s = jedro->sestavniki[i];
    if (s.raven == 0xff || s.besedilo <= 0) continue;
    std::string crke(zveze::Izpostavljene(s), 4);
    for (char &c : crke)
      if (!c) c = '_';
    poBesedilu[std::to_string(s.zacetek) + "-" + std::to_string(s.konec) + " " +
               Berljivo(z, jedro->besediloSestavnikov + s.besedilo)]
        .insert(crke);
  }
  for (const auto &[kljuc, crke] : poBesedilu) {
    std::string vrstica = kljuc;
    for (const std::string &c : crke) vrstica += " " + c;
    zveze.insert(vrstica);
  }
  jedro->vhod = nullptr;
  return zveze;
}

// The phrases of five short texts, checked by hand against the phrase
// rules: agreement in gender, number and case (only the feminine singular
// nominative reading of "lepa" joins "hiša", the noun phrase wrapping the
// adjective group in front of it; the preposition's case picks the noun's
// reading, a numeral from five on takes the genitive plural, two singular
// names of mixed gender make a masculine dual). Not there yet: the date
// "1. maja 2021" is no date expression (no unit pattern makes date units).
TEST_F(EnotePodatki, PhrasesOfShortTexts) {
  const std::vector<std::pair<const char *, std::set<std::string>>> primeri = {
      {"lepa hiša",
       {
           "0-1 (-PDO-:(-PRF:(-PRS-:{lep;}[0]<Pkomdi>))) mdi-",
           "0-1 (-PDO-:(-PRF:(-PRS-:{lep;}[0]<Pkomdt>))) mdt-",
           "0-1 (-PDO-:(-PRF:(-PRS-:{lep;}[0]<Pkosmi>))) smi-",
           "0-1 (-PDO-:(-PRF:(-PRS-:{lep;}[0]<Pkosmt>))) smt-",
           "0-1 (-PDO-:(-PRF:(-PRS-:{lep;}[0]<Pkozei>))) zei-",
           "0-1 (-PRF:(-PRS-:{lep;}[0]<Pkomdi>) mdi-",
           "0-1 (-PRF:(-PRS-:{lep;}[0]<Pkomdt>) mdt-",
           "0-1 (-PRF:(-PRS-:{lep;}[0]<Pkosmi>) smi-",
           "0-1 (-PRF:(-PRS-:{lep;}[0]<Pkosmt>) smt-",
           "0-1 (-PRF:(-PRS-:{lep;}[0]<Pkozei>) zei-",
           "0-2 (-SFR:(-DSF:(-PRF:(-PRS-:{lep;}[0]<Pkozei>)),(-JED:(-SAMo:{hi&scaron;a;}[1]<Sozei---e>)) "
           "zei-",
           "1-2 (-SFR:(-DSF:(-JED:(-SAMo:{hi&scaron;a;}[1]<Sozei---e>)) zei-",
       }},
      {"v hiši",
       {
           "0-2 (-PDOn:(-PZV:(-PRE:{v;}[0]<Dpem>),(-#1))) ____",
           "0-2 (-PDOn:(-PZV:(-PRE:{v;}[0]<Dpet>),(-#4))) ____",
           "1-2 (-SFR:(-DSF:(-JED:(-SAMo:{hi&scaron;a;}[1]<Sozdi---d>)) zdi-",
           "1-2 (-SFR:(-DSF:(-JED:(-SAMo:{hi&scaron;a;}[1]<Sozdt---d>)) zdt-",
           "1-2 (-SFR:(-DSF:(-JED:(-SAMo:{hi&scaron;a;}[1]<Sozed---e>)) zed-",
           "1-2 (-SFR:(-DSF:(-JED:(-SAMo:{hi&scaron;a;}[1]<Sozem---e>)) zem-",
       }},
      {"pet hiš",
       {
           "0-1 (-PFR:(-DPF:(-STVgb:{5}[0])) mei- met- sei- set- zei- zet-",
           "0-1 (-SFR:(-DSF:(-JED:(-SAMo:{peta;}[0]<Sozdr---d>)) zdr-",
           "0-1 (-SFR:(-DSF:(-JED:(-SAMo:{peta;}[0]<Sozmr---m>)) zmr-",
           "0-2 (-SFR:(-DSF:(-JED:(-SAMo:{peta;}[0]<Sozdr---d>)),(-#1#2) zdr-",
           "0-2 (-SFR:(-DSF:(-JED:(-SAMo:{peta;}[0]<Sozmr---m>)),(-#1#2) zmr-",
           "0-2 (-SFR:(-DSF:(-PFR:(-DPF:(-STVgb:{5}[0]))),(-JED:(-SAMo:{hi&scaron;a;}[1]<Sozmr---m>)) zei- "
           "zet-",
           "1-2 (-SFR:(-DSF:(-JED:(-SAMo:{hi&scaron;a;}[1]<Sozdr---d>)) zdr-",
           "1-2 (-SFR:(-DSF:(-JED:(-SAMo:{hi&scaron;a;}[1]<Sozmr---m>)) zmr-",
       }},
      {"Janez in Marija",
       {
           "0-1 (-SFR:(-DSF:(-JED:(-SAMi:{Janez;}[0]<Simei---e>)) mei-",
           "0-3 (-SFR:(-DSF:(-JED:(-SAMi:{Janez;}[0]<Simei---e>))),(-VEZni-:{in;}[1]<Vpe>),(-DSF:(n#1) mdi-",
           "2-3 (-SFR:(-DSF:(-JED:(-SAMi:{Marija;}[2]<Sizei---e>)) zei-",
       }},
      {"1. maja 2021",
       {
           "0-1 (-PFR:(-DPF:(-STVva:{1}[0])) mdd- mdi- mdm- mdo- mdr- mdt- med- mei- mem- meo- mer- met- "
           "mmd- mmi- mmm- mmo- mmr- mmt- sdd- sdi- sdm- sdo- sdr- sdt- sed- sei- sem- seo- ser- set- smd- "
           "smi- smm- smo- smr- smt- zdd- zdi- zdm- zdo- zdr- zdt- zed- zei- zem- zeo- zer- zet- zmd- zmi- "
           "zmm- zmo- zmr- zmt-",
           "0-2 (-SFR:(-DSF:(-PFR:(-DPF:(-STVva:{1}[0]))),(-JED:(-SAMo:{maj;}[1]<Somdi---d>)) mdi-",
           "0-2 (-SFR:(-DSF:(-PFR:(-DPF:(-STVva:{1}[0]))),(-JED:(-SAMo:{maj;}[1]<Somdt---d>)) mdt-",
           "0-2 (-SFR:(-DSF:(-PFR:(-DPF:(-STVva:{1}[0]))),(-JED:(-SAMo:{maj;}[1]<Somer---e>)) mer-",
           "1-2 (-SFR:(-DSF:(-JED:(-SAMo:{maj;}[1]<Somdi---d>)) mdi-",
           "1-2 (-SFR:(-DSF:(-JED:(-SAMo:{maj;}[1]<Somdt---d>)) mdt-",
           "1-2 (-SFR:(-DSF:(-JED:(-SAMo:{maj;}[1]<Somer---e>)) mer-",
           "2-3 (-PFR:(-DPF:(-STVga:{2021}[2])) mei- met- mmd- mmm- mmo- mmr- sei- set- smd- smm- smo- smr- "
           "zei- zet- zmd- zmm- zmo- zmr-",
       }},
  };
  for (const auto &[besedilo, zveze] : primeri) EXPECT_EQ(ZvezeBesedila(*z_, besedilo), zveze) << besedilo;
}

}  // namespace
