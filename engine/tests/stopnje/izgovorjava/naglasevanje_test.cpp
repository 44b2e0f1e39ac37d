#include "engine/stopnje/izgovorjava/naglasevanje.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/interface/status.h"
#include "engine/stopnje/izgovorjava/tabele.h"
#include "engine/tests/stopnje/izgovorjava/pomoc.h"

namespace {

std::u16string U(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
using izgovorjavapomoc::Utf8;

std::u16string Zlogi(const std::u16string &beseda, int32_t izid = 0) {
  RNizU s(beseda.data(), beseda.size());
  EXPECT_EQ(OznaciZloge(s), izid) << Utf8(beseda);
  return U(s);
}

std::u16string PoPravilih(const std::u16string &beseda) {
  RNizU s(beseda.data(), beseda.size());
  EXPECT_EQ(NaglasiPoPravilih(s), 0);
  return U(s);
}

}  // namespace

TEST(OznaciZloge, MarksFromTheLibrarysDivision) {
  EXPECT_EQ(Zlogi(u"ulica"), u"u|li|ca");
  EXPECT_EQ(Zlogi(u"konec"), u"ko|nec");
  // One mark in a cluster of several boundaries.
  EXPECT_EQ(Zlogi(u"lastnost"), u"la|stnost");
  EXPECT_EQ(Zlogi(u"ciljno"), u"ci|ljno");
  EXPECT_EQ(Zlogi(u"varnostno"), u"var|no|stno");
  // A syllable whose vowel only the library knows joins the one before it.
  EXPECT_EQ(Zlogi(u"jabølko"), u"jabøl|ko");
  // A leading '.' is kept out of the division.
  EXPECT_EQ(Zlogi(u".ulica"), u".u|li|ca");
  EXPECT_EQ(Zlogi(u"."), u".");
  EXPECT_EQ(Zlogi(u""), u"");
  // No boundary: as it was.
  EXPECT_EQ(Zlogi(u"volk"), u"volk");
  // Words the library cannot divide stay as they were.
  EXPECT_EQ(Zlogi(u"αβγα", ORA_E_PRETVORBA), u"αβγα");
  const std::u16string dolga(300, u'a');
  EXPECT_EQ(Zlogi(dolga, ORA_E_PRETVORBA), dolga);
  // Past the work bytes kept on the stack.
  std::u16string dolgi, pricakovani;
  for (int i = 0; i < 100; ++i) {
    dolgi += u"ta";
    pricakovani += i ? u"|ta" : u"ta";
  }
  EXPECT_EQ(Zlogi(dolgi), pricakovani);
}

TEST(NaglasiPoPravilih, TheSyllableByBeginningEndingOrPosition) {
  struct {
    std::u16string beseda, naglas;
  } primeri[] = {
      // One syllable: long, e and o narrow.
      {u"volk", u"vólk"},
      {u"pes", u"pés"},
      {u"strm", u"stŕm"},
      // A beginning whose syllable the word has; the longest that fits.
      {u"an|ti|ka", u"án|ti|ka"},
      {u"do|bro|ta", u"do|brô|ta"},
      {u"in|ter|net", u"in|ter|nêt"},
      {u"za|dre|ga", u"za|drê|ga"},
      {u"zad|nji|ca", u"zád|nji|ca"},
      // A beginning past the word's syllables gives way to its ending.
      {u"in|ter", u"ìn|ter"},
      // Endings, the longest that fits: -2 and -1, long or short, open or
      // narrow, -3 of five syllables.
      {u"u|li|ca", u"ú|li|ca"},
      {u"ma|ti|ca", u"má|ti|ca"},
      {u"de|lo|ga", u"dé|lo|ga"},
      {u"ka|ra|ga", u"ka|rà|ga"},
      {u"ka|der", u"kà|der"},
      {u"ma|te|ma|ti|ka", u"ma|té|ma|ti|ka"},
      {u"pe|ti|ča", u"pe|tì|ča"},
      {u"ta|ma", u"tà|ma"},
      // An ending that points before the word's first syllable.
      {u"a|ti|ka", u"a|tí|ka"},
      // -ija, -ljana, -alo and -ilo on the syllable before their last.
      {u"i|ta|li|ja", u"i|tá|li|ja"},
      {u"ljub|lja|na", u"ljub|ljá|na"},
      {u"o|gle|da|lo", u"o|gle|dá|lo"},
      {u"ka|di|lo", u"ka|dí|lo"},
      // No rule: the penultimate syllable.
      {u"mi|za", u"mí|za"},
      {u"ka|la|mi|za", u"ka|la|mí|za"},
      // Lower case, a leading '.', words apart, a word already accented.
      {u"MI|ZA", u"mí|za"},
      {u".mi|za", u".mí|za"},
      {u"mi|za  ko|lo", u"mí|za  kó|lo"},
      {u"mi|zà ko|lo", u"mi|zà kó|lo"},
      {u"go\u0301|to|vo", u"go\u0301|to|vo"},
      // A syllable without a vowel takes its r; one with neither stays.
      {u"br|da", u"bŕ|da"},
      {u"pst|pst", u"pst|pst"},
      {u"", u""},
  };
  for (const auto &p : primeri) EXPECT_EQ(Utf8(PoPravilih(p.beseda)), Utf8(p.naglas)) << Utf8(p.beseda);
}

// Each word of the list, and what the rules would give it instead.
TEST(NaglasiPoPravilih, WordsOfTheListHaveTheirOwnAccent) {
  struct {
    std::u16string beseda, naglas;
  } primeri[] = {
      {u"do|ma", u"dó|ma"},          // dò|ma
      {u"ja|bol|ko", u"já|bol|ko"},  // ja|ból|ko
      {u"lah|ko", u"lah|kó"},        // láh|ko
      {u"Ma|ri|bor", u"má|ri|bor"},  // ma|rí|bor
      {u"pi|ran", u"pi|rán"},        // pí|ran
      {u"sr|ce", u"sr|cé"},          // sŕ|ce
      {u"za|greb", u"zá|greb"},      // za|grêb
      {u"ze|lo", u"ze|ló"},          // zé|lo
      {u"te|žak", u"te|žàk"},        // tè|žak
      // Whole words only.
      {u"za|gre|bu", u"za|grê|bu"},
  };
  for (const auto &p : primeri) EXPECT_EQ(Utf8(PoPravilih(p.beseda)), Utf8(p.naglas)) << Utf8(p.beseda);
}

TEST(PoisciNaglasnoPravilo, EveryRuleIsFoundAndTheLongestWins) {
  for (size_t i = 0; i < STEVILO_ZACETKOV; ++i) {
    std::u16string beseda = std::u16string(NaglasnaPravilaZacetkov[i].besedilo) + u"|q|q";
    EXPECT_EQ(
        PoisciNaglasnoPravilo(NaglasnaPravilaZacetkov, STEVILO_ZACETKOV, beseda.data(), beseda.size(), false),
        &NaglasnaPravilaZacetkov[i])
        << Utf8(beseda);
  }
  for (size_t i = 0; i < STEVILO_KONCNIC; ++i) {
    std::u16string beseda = u"q|q" + std::u16string(NaglasnaPravilaKoncnic[i].besedilo);
    EXPECT_EQ(
        PoisciNaglasnoPravilo(NaglasnaPravilaKoncnic, STEVILO_KONCNIC, beseda.data(), beseda.size(), true),
        &NaglasnaPravilaKoncnic[i])
        << Utf8(beseda);
  }
  // '|' is no letter; a word shorter than every rule finds none.
  auto koncnica = [](const std::u16string &beseda) {
    const T_ORANAGLASNOPRAVILO *p =
        PoisciNaglasnoPravilo(NaglasnaPravilaKoncnic, STEVILO_KONCNIC, beseda.data(), beseda.size(), true);
    return p ? Utf8(std::u16string(p->besedilo)) : std::string("-");
  };
  EXPECT_EQ(koncnica(u"ra|čunal|n|ik"), "nik");
  EXPECT_EQ(koncnica(u"ka"), "-");
  EXPECT_EQ(koncnica(u""), "-");
}

TEST(NaglasiSamoglasnik, LengthAndOpennessByVowel) {
  struct {
    char16_t samoglasnik;
    bool dolg, odprt;
    std::u16string izhod;
  } primeri[] = {
      {u'a', false, false, u"à"}, {u'a', true, false, u"á"},        {u'A', true, true, u"Á"},
      {u'i', false, false, u"ì"}, {u'I', true, false, u"Í"},        {u'u', false, true, u"ù"},
      {u'U', true, false, u"Ú"},  {u'e', false, false, u"é"},       {u'e', true, false, u"é"},
      {u'e', false, true, u"è"},  {u'E', true, true, u"Ê"},         {u'o', false, false, u"ó"},
      {u'O', false, true, u"Ò"},  {u'o', true, true, u"ô"},         {u'r', false, true, u"ŕ"},
      {u'R', true, false, u"Ŕ"},  {u'ə', false, false, u"ə\u0300"}, {u'Ə', true, true, u"Ə\u0300"},
      {u'ẹ', true, false, u"ẹ"},
  };
  for (const auto &p : primeri) {
    char16_t izhod[2];
    size_t n = NaglasiSamoglasnik(&p.samoglasnik, 1, p.dolg, p.odprt, izhod);
    EXPECT_EQ(std::u16string(izhod, n), p.izhod) << int(p.samoglasnik) << p.dolg << p.odprt;
  }
  // Another unit is copied, at most two of its units.
  char16_t izhod[2];
  EXPECT_EQ(NaglasiSamoglasnik(u"ọ\u0301\u0301", 3, true, false, izhod), 2u);
  EXPECT_EQ(std::u16string(izhod, 2), u"ọ\u0301");
}

// The rows of the readings' tables, each a case that fails without it: the
// unaccented tags, and the rules by tag, lemma and present (a noun's
// genitive) before those of beginnings and endings.
TEST(NaglasiPoPravilih, TheWordsReadingChoosesItsAccent) {
  const struct {
    const char16_t *beseda;
    const char *msd;
    const char16_t *lema, *sedanjik, *izid;
  } primeri[] = {
      // One-syllable function words; a word of two stays accented.
      {u"je", "Gvpste--n", u"biti (v)", u"", u"je"},
      {u"ni", "Gvpste--d", u"biti (v)", u"", u"ní"},
      {u"so", "Gppstm--n", u"biti", u"sem", u"so"},
      {u"so", "Gppstm--n", u"imeti", u"imam", u"só"},
      {u"ga", "Zot-er--d", u"on", u"", u"ga"},
      {u"na", "Dpet", u"na", u"", u"na"},
      {u"in", "Vpe", u"in", u"", u"in"},
      {u"še", "L", u"še", u"", u"še"},
      {u"mor|da", "L", u"morda", u"", u"mór|da"},
      // Infinitives: the suffix, the stem of a present in -am, the stem
      // of the classes that keep it.
      {u"i|gra|ti", "Gpn", u"igrati", u"igram", u"i|grá|ti"},
      {u"le|ža|ti", "Gpn", u"ležati", u"ležam", u"le|žá|ti"},
      {u"ko|pa|ti", "Gpn", u"kopati", u"kopam", u"ko|pá|ti"},
      {u"de|la|ti", "Gpn", u"delati", u"delam", u"dé|la|ti"},
      {u"do|bi|va|ti", "Gpn", u"dobivati", u"", u"do|bí|va|ti"},
      {u"spre|mi|nja|ti", "Gpn", u"spreminjati", u"", u"spre|mí|nja|ti"},
      {u"na|pi|sa|ti", "Gpn", u"napisati", u"napišem", u"na|pí|sa|ti"},
      {u"po|ve|da|ti", "Gpn", u"povedati", u"povem", u"po|vé|da|ti"},
      {u"sli|ša|ti", "Gpn", u"slišati", u"slišim", u"slí|ša|ti"},
      {u"pi|sa|ti", "Gpn", u"pisati", u"pišem", u"pi|sá|ti"},
      {u"po|sta|vi|ti", "Gpn", u"postaviti", u"", u"po|stá|vi|ti"},
      {u"mi|sli|ti", "Gpn", u"misliti", u"mislim", u"mí|sli|ti"},
      {u"či|sti|ti", "Gpn", u"čistiti", u"", u"čí|sti|ti"},
      {u"dvi|gni|ti", "Gpn", u"dvigniti", u"", u"dví|gni|ti"},
      {u"no|si|ti", "Gpn", u"nositi", u"nosim", u"no|sí|ti"},
      {u"vi|de|ti", "Gpn", u"videti", u"vidim", u"ví|de|ti"},
      {u"se|de|ti", "Gpn", u"sedeti", u"sedim", u"se|dé|ti"},
      // The present: the ending's i of -eti, -žati, -čati, -oriti verbs in
      // -im, the a of imeti, the e of razumeti, the stem of -am verbs.
      {u"vi|di|mo", "Gppspm", u"videti", u"vidim", u"ví|di|mo"},
      {u"se|dim", "Gppspe", u"sedeti", u"sedim", u"se|dím"},
      {u"se|diš", "Gppsde", u"sedeti", u"sedim", u"se|díš"},
      {u"se|di", "Gppste", u"sedeti", u"sedim", u"se|dí"},
      {u"se|di|mo", "Gppspm", u"sedeti", u"sedim", u"se|dí|mo"},
      {u"se|di|te", "Gppsdm", u"sedeti", u"sedim", u"se|dí|te"},
      {u"le|žim", "Gppspe", u"ležati", u"ležim", u"le|žím"},
      {u"le|žiš", "Gppsde", u"ležati", u"ležim", u"le|žíš"},
      {u"le|ži", "Gppste", u"ležati", u"ležim", u"le|ží"},
      {u"le|ži|mo", "Gppspm", u"ležati", u"ležim", u"le|ží|mo"},
      {u"le|ži|te", "Gppsdm", u"ležati", u"ležim", u"le|ží|te"},
      // The word's -im tells a -žati verb's class where the paradigm's
      // present does not.
      {u"le|žim", "Gppspe", u"ležati", u"ležam", u"le|žím"},
      {u"mol|čim", "Gppspe", u"molčati", u"molčim", u"mol|čím"},
      {u"mol|čiš", "Gppsde", u"molčati", u"molčim", u"mol|číš"},
      {u"mol|či", "Gppste", u"molčati", u"molčim", u"mol|čí"},
      {u"mol|či|mo", "Gppspm", u"molčati", u"molčim", u"mol|čí|mo"},
      {u"mol|či|te", "Gppsdm", u"molčati", u"molčim", u"mol|čí|te"},
      {u"go|vo|rim", "Gppspe", u"govoriti", u"govorim", u"go|vo|rím"},
      {u"go|vo|riš", "Gppsde", u"govoriti", u"govorim", u"go|vo|ríš"},
      {u"go|vo|ri", "Gppste", u"govoriti", u"govorim", u"go|vo|rí"},
      {u"go|vo|ri|mo", "Gppspm", u"govoriti", u"govorim", u"go|vo|rí|mo"},
      {u"i|mam", "Gppspe", u"imeti", u"imam", u"i|mám"},
      {u"i|maš", "Gppsde", u"imeti", u"imam", u"i|máš"},
      {u"i|ma", "Gppste", u"imeti", u"imam", u"i|má"},
      {u"i|ma|mo", "Gppspm", u"imeti", u"imam", u"i|má|mo"},
      {u"ra|zu|mem", "Gppspe", u"razumeti", u"razumem", u"ra|zu|mém"},
      {u"no|si|mo", "Gppspm", u"nositi", u"nosim", u"nó|si|mo"},
      {u"od|go|var|jam", "Gppspe", u"odgovarjati", u"odgovarjam", u"od|go|vár|jam"},
      {u"de|la|mo", "Gppspm", u"delati", u"delam", u"dé|la|mo"},
      // Imperatives.
      {u"pi|ši|te", "Gpv-dm", u"pisati", u"pišem", u"pi|ší|te"},
      {u"na|re|di|mo", "Gpv-pm", u"narediti", u"naredim", u"na|re|dí|mo"},
      {u"na|re|di|va", "Gpv-pd", u"narediti", u"naredim", u"na|re|dí|va"},
      {u"na|re|di|ta", "Gpv-dd", u"narediti", u"naredim", u"na|re|dí|ta"},
      // Participles.
      {u"mi|slil", "Gpdr-em", u"misliti", u"mislim", u"mí|slil"},
      {u"go|vo|ril", "Gpdr-em", u"govoriti", u"govorim", u"go|vó|ril"},
      {u"no|sil", "Gpdr-em", u"nositi", u"nosim", u"no|síl"},
      {u"le|tel", "Gpdr-em", u"leteti", u"letim", u"le|tél"},
      {u"od|go|var|jal", "Gpdr-em", u"odgovarjati", u"odgovarjam", u"od|go|vár|jal"},
      {u"pi|sal", "Gpdr-em", u"pisati", u"pišem", u"pi|sál"},
      // Nouns, a numeral, adjectives.
      {u"po|lje", "Sosei", u"polje", u"", u"pó|lje"},
      // A neuter noun's genitive: -es- and -en- added, or neither.
      {u"ko|lo", "Sosei", u"kolo", u"kolesa", u"ko|ló"},
      {u"vre|me", "Sosei", u"vreme", u"vremena", u"vré|me"},
      {u"le|ta|lo", "Sosei", u"letalo", u"letala", u"le|tá|lo"},
      {u"mo|ment", "Somei", u"moment", u"", u"mo|mènt"},
      {u"si|stem", "Somei", u"sistem", u"", u"si|stém"},
      {u"pro|blem", "Somet", u"problem", u"", u"pro|blém"},
      {u"pi|šem", "Sommd", u"piš", u"", u"pí|šem"},
      {u"te|le|fon", "Somei", u"telefon", u"", u"te|le|fón"},
      {u"av|to|mo|bil", "Somei", u"avtomobil", u"", u"av|to|mo|bíl"},
      {u"spo|min", "Somei", u"spomin", u"", u"spo|mín"},
      {u"ra|ču|nal|nik", "Somei", u"računalnik", u"", u"ra|ču|nál|nik"},
      {u"je|zik", "Somei", u"jezik", u"", u"je|zík"},
      {u"o|trok", "Somei", u"otrok", u"", u"o|tròk"},
      {u"de|nar", "Somei", u"denar", u"", u"de|nár"},
      {u"od|go|vor|nost", "Sozei", u"odgovornost", u"", u"od|go|vór|nost"},
      {u"na|vo|di|lo", "Sosei", u"navodilo", u"", u"na|vo|dí|lo"},
      {u"no|sil", "Sosmr", u"nosilo", u"nosila", u"no|síl"},
      {u"dr|ža|va", "Sozei", u"država", u"", u"dr|žá|va"},
      {u"de|set", "Kbg", u"deset", u"", u"de|sèt"},
      {u"do|ber", "Pkomein", u"dober", u"", u"dó|ber"},
      {u"me|hak", "Pkomein", u"mehak", u"", u"me|hàk"},
      {u"ze|len", "Pkomein", u"zelen", u"", u"ze|lén"},
      {u"ve|lik", "Pkomein", u"velik", u"", u"ve|lìk"},
      {u"za|ni|miv", "Pkomein", u"zanimiv", u"", u"za|ni|mív"},
  };
  for (const auto &p : primeri) {
    RNizU s(p.beseda, std::char_traits<char16_t>::length(p.beseda));
    T_ORAOBLIKA oblika;
    oblika.msd = p.msd;
    oblika.lema = p.lema;
    oblika.dolzinaLeme = std::char_traits<char16_t>::length(p.lema);
    oblika.sedanjik = p.sedanjik;
    oblika.dolzinaSedanjika = std::char_traits<char16_t>::length(p.sedanjik);
    ASSERT_EQ(NaglasiPoPravilih(s, &oblika), 0);
    EXPECT_EQ(Utf8(U(s)), Utf8(std::u16string(p.izid))) << Utf8(std::u16string(p.beseda));
  }
  // The rest after a prefix keeps its accent (ne|bo).
  RNizU s(u"bo", 2);
  T_ORAOBLIKA oblika;
  oblika.msd = "Gpppte--n";
  oblika.lema = u"biti";
  oblika.dolzinaLeme = 4;
  oblika.zaPredpono = true;
  ASSERT_EQ(NaglasiPoPravilih(s, &oblika), 0);
  EXPECT_EQ(Utf8(U(s)), "bó");
}
