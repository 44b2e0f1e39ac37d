// Random token streams through the tagging pass: whatever the tokens, the
// record stays whole (every reading belongs to one token, segments cover
// the tokens, free slots own no senses) and nothing is read outside a
// buffer (the sanitizer build checks that).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lang/records/odstavek.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/razlicice.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/oznacevalnik_pomoc.h"
#include "lang/tests/support/testnazbirka.h"
#include "lang/tokenizer/vrstezetonov.h"

namespace {

using oznpomoc::Vir;

// Many of these are pieces that meet entries of Napolni when they stand side by side or are split,
// such as "ni" and "so", "dvo" and "barven", or "vsobo". Others are awkward to scan: "&scaron"
// lacks its semicolon, and some are a lone entity or apostrophe.
const char *const kBesede[] = {"miza",     "Janez",      "je",         "ni",
                               "Ni",       "so",         "sva",        "pre",
                               "lep",      "ne",         "ve&ccaron;", "proti",
                               "vetru",    "le",         "to",         "dvo",
                               "barven",   "pet",        "let",        "in",
                               "dva",      "dr",         "itd",        "vsobo",
                               "krajse",   "abc",        "ga",         "hisa",
                               "pravl'ca", "EUja",       "p&aacute;r", "dobro-do&scaron;li",
                               "kralji",   "12",         "34",         "2004",
                               "5",        "&frac12;",   "1/2",        "&scaron;ola",
                               "Bahnhof",  "blorps",     "&euml;",     "j&euml;",
                               "s",        "ra&shy;ven", "e&Dot;",     "&amp;",
                               "ABC",      "&",          "&scaron",    "&#x308;",
                               "'",        "x'y'z",      "Slovencev",  "c",
                               "7",        "0,5",        "-1"};
const char *const kLocila[] = {",", ".", "-", "/", "'", "&dash;", "&ndash;", "&amp;", ";", "!", "?", "("};
// Zero fills 6 of the 19 places, so about a third of the words drawn get it and the rest are
// spread over the other kinds, negative values included.
const int32_t kVrste[] = {0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          VRSTA_URL,
                          VRSTA_IP,
                          VRSTA_EPOSTA,
                          4,
                          VRSTA_SMESKO,
                          VRSTA_CAS,
                          VRSTA_TELEFON,
                          VRSTA_SPOJINA,
                          VRSTA_AKT,
                          VRSTA_DATUM,
                          -1,
                          -2,
                          -3};

// Gives each language the same words, so a stream can meet any of them whichever tagger is drawn.
// Entries with the list pomeni carry senses, which the pass has to move or release together with
// their reading. Preveri looks for senses left in free slots.
void Napolni(JzTestnaZbirka &z) {
  const std::vector<uint32_t> pomeni = {1, 2, 3, 4, 5, 6, 7};
  z.DodajBesedo("miza", "miza", "Sozei", 0, pomeni);
  z.DodajBesedo("Janez", "Janez", "Slmei");
  z.DodajBesedo("je", "biti", "Gp-ste-n");
  z.DodajBesedo("ni", "biti", "Gp-ste-n");
  z.DodajBesedo("so", "biti", "Gp-stm-n");
  z.DodajBesedo("niso", "biti", "Gp-stm-n", 0, pomeni);
  z.DodajBesedo("nisva", "biti", "Gp-sdm-n");
  z.DodajBesedo("pre", "pre", "Rsn");
  z.DodajBesedo("prelep", "prelep", "Ppesei", 0, pomeni);
  z.DodajBesedo("nelep", "nelep", "Ppnmei");
  z.DodajBesedo("protivetru", "protiveter", "Somed");
  z.DodajBesedo("to", "ta", "Zk-sei");
  z.DodajBesedo("le-to", "le-ta", "Zk-sei");
  z.DodajBesedo("le", "le", "L");
  z.DodajBesedo("barven", "barven", "Ppnmein");
  z.DodajBesedo("dvobarven", "dvobarven", "Ppnmein", 0, pomeni);
  z.DodajBesedo("pet", "pet", "Kgzmib");
  z.DodajBesedo("dva", "dva", "Kgzmia");
  z.DodajBesedo("let", "leto", Vir("Sosmr", 'M'), 0, pomeni);
  z.DodajBesedo("in", "in", "Ie");
  z.DodajBesedo("dr.", "doktor", "Somei", 0, pomeni);
  // The lemma id is kept because the special analysis of "itd" below names this lemma as "#" and
  // its id, which is known only once the word has been added.
  uint32_t itd = z.DodajBesedo("itd.", "in tako dalje", "Vp");
  z.DodajBesedo("v", "v", Vir("Dm", 'P'));
  z.DodajBesedo("k", "k", Vir("Dd", 'P'));
  z.DodajBesedo("sobo", "soba", "Zotzet", 0, pomeni);
  z.DodajBesedo("rajse", "rajse", "Zotzet");
  z.DodajBesedo("a", "a", "Dm", 0, pomeni);
  z.DodajBesedo("b", "b", "Zotmet");
  z.DodajBesedo("c", "c", "Rsn");
  z.DodajBesedo("abc", "abc", "Gp-ste-n");
  uint32_t on = z.DodajBesedo("ga", "on", "Zotmer--k", 0, pomeni);
  z.DodajBesedo("hi&scaron;a", "hiša", "Sozei");
  z.DodajBesedo("pravlica", "pravljica", "Sozei", 0, pomeni);
  z.DodajBesedo("EU-ja", "EU", "Slzer");
  z.DodajBesedo("par", "par", "Somei");
  z.DodajBesedo("dobrodo&scaron;li", "dobrodošel", "Ppnmmi");
  z.DodajBesedo("kralij", "kralij", "Sosmr---m", 0, pomeni);
  z.DodajBesedo("kralji", "kralj", "Sommi");
  z.DodajBesedo("hof", "Hof", "Somei");
  z.DodajBesedo("$vejica", "vejica", "Lv", 0, pomeni);
  z.DodajBesedo("$vezaj", "vezaj", "Lz");
  z.DodajBesedo("$posevnica", "posevnica", "Lp");
  z.DodajBesedo("&amp;", "in", "Vp");
  z.DodajBesedo("'s", "be", "Gvpste");
  z.DodajBesedo("s'", "s", "Ln");
  z.DodajBesedo("sh&euml;", "shoh", "Gpkste");

  using oznpomoc::PosebnaAnaliza;
  z.DodajPosebnoAnalizo(
      "abc", PosebnaAnaliza(z, 1, 77, "Gp-ste-n", {{"a", nullptr}, {"b", "Zotmet"}, {"c", nullptr}}));
  z.DodajPosebnoAnalizo("ga", PosebnaAnaliza(z, 2, 0, nullptr,
                                             {{"#" + std::to_string(on), "Zotme?--k"},
                                              {"je", nullptr},
                                              {"#12345", nullptr},
                                              {"miza", nullptr}}));
  z.DodajPosebnoAnalizo("itd", PosebnaAnaliza(z, 0, 0, nullptr, {{"#" + std::to_string(itd), "Rsn"}}));
  // The lemma was already added with "je", "ni" and "so", so its id is looked up here. As both
  // parts are that lemma, two neighbouring tokens out of those three can form the unit.
  z.DodajVecbesednoZvezo({z.VrniAliDodajGeslo("biti"), z.VrniAliDodajGeslo("biti")},
                         z.VrniAliDodajGeslo("biti"), "Gp-stm-n");
}

// One word in ten is a long run of letters, one is a mix of raw bytes and listed words, one is a
// number, and the other seven come straight from kBesede.
std::string NakljucnaBeseda(std::mt19937 &r) {
  switch (r() % 10) {
    case 0: {
      // Lengths run from 1 to 1100, far beyond ordinary words, to press on any buffer of fixed
      // size a word passes through.
      std::string s(1 + r() % 1100, 'a');
      for (char &c : s) c = static_cast<char>('a' + r() % 26);
      return s;
    }
    case 1: {
      // Any bytes but the NUL, entities and their pieces among them.
      std::string s;
      for (size_t n = 1 + r() % 12; n > 0; --n) {
        // The range is 1 to 255. A zero byte would end the text early, since it is handled as a C
        // string and measured with strlen.
        char c = static_cast<char>(1 + r() % 255);
        s += (r() % 4 == 0) ? std::string(kBesede[r() % std::size(kBesede)]) : std::string(1, c);
      }
      return s;
    }
    case 2: return std::to_string(r() % 100000);
    default: return kBesede[r() % std::size(kBesede)];
  }
}

// The collection stands before the tagger that points to it, so the tagger is destroyed first.
// Holding the collection by pointer keeps its address the same when the vector moves its elements.
struct TJezik {
  int32_t jezik;
  std::unique_ptr<JzTestnaZbirka> zbirka;
  std::unique_ptr<JzOznacevalnik1> oznacevalnik;
};

template <class T>
TJezik Jezik(int32_t jezik) {
  TJezik j{jezik, std::make_unique<JzTestnaZbirka>(jezik, jezik), nullptr};
  // The words go in before the tagger is made, so their tags take the first ids and the tagger's
  // fixed tags have to cope with a table that is not fresh.
  Napolni(*j.zbirka);
  j.oznacevalnik = std::make_unique<T>(j.zbirka.get());
  return j;
}

// Checks the record after a pass; the reason of the first fault, or "".
std::string Preveri(const JzPodatkiBesedila &p, const char *besedilo, JzZbirka &z) {
  const int32_t n = p.steviloBesed;
  // This comes first because the count sizes the owner list and bounds the loops below.
  if (p.steviloVsehOznak < 0 || p.steviloVsehOznak > p.kapacitetaOznak) return "reading count";
  // Holds for each reading the index of the token that claimed it, or -1 while nobody has.
  std::vector<int> lastnik(static_cast<size_t>(p.steviloVsehOznak), -1);
  const size_t dolzina = std::strlen(besedilo);
  for (int32_t k = 0; k < n; ++k) {
    if (p.odmikBesede[k] < 0 || size_t(p.odmikBesede[k]) + size_t(p.dolzinaBesede[k]) > dolzina)
      return "token outside the text";
    if (p.steviloOznak[k] < 0) return "negative count";
    // A token without readings may have any start index, so its range is not checked.
    if (p.steviloOznak[k] == 0) continue;
    if (p.prvaOznaka[k] < 0 || p.prvaOznaka[k] + p.steviloOznak[k] > p.steviloVsehOznak) return "range";
    for (int32_t j = p.prvaOznaka[k]; j < p.prvaOznaka[k] + p.steviloOznak[k]; ++j) {
      if (lastnik[size_t(j)] >= 0) return "a reading of two tokens";
      lastnik[size_t(j)] = k;
      const TOznakaBesede &o = p.oznake[j];
      // A reading may not reach past the last token. With 5 tokens, one at index 3 can span at
      // most 2.
      if (o.steviloBesed < 1 || o.steviloBesed > n - k) return "span " + std::to_string(o.steviloBesed);
      if (!z.VrniMsd(o.idOznake)) return "tag";
    }
  }
  // Each slot was claimed at most once above. With no slot left unclaimed, the readings are
  // divided among the tokens without gaps or overlaps.
  for (int owner : lastnik)
    if (owner < 0) return "a reading of no token";
  // Runs to the full capacity, because senses left in a slot beyond the count would have no
  // reading to own them.
  for (int32_t j = p.steviloVsehOznak; j < p.kapacitetaOznak; ++j)
    if (p.oznake[j].dodatniPomeni) return "a free slot owns senses";
  // The start expected for the next segment. Segments of 3 and 2 tokens must start at 0 and 3, and
  // the sum of 5 must equal the token count.
  int32_t naslednja = 0;
  for (int32_t s = 0; s < p.steviloSegmentov; ++s) {
    if (p.segmentPrvaBeseda[s] != naslednja) return "segment start";
    naslednja += p.segmentSteviloBesed[s];
  }
  if (naslednja != n) return "segments do not cover the tokens";
  return "";
}

TEST(PrehodNakljucno, RandomTokenStreamsKeepTheRecordWhole) {
  std::vector<TJezik> jeziki;
  jeziki.push_back(Jezik<JzOznacevalnikSL>(TJT_JEZIK_SL));
  jeziki.push_back(Jezik<JzOznacevalnikEN>(TJT_JEZIK_EN));
  jeziki.push_back(Jezik<JzOznacevalnikSQ>(TJT_JEZIK_SQ));
  jeziki.push_back(Jezik<JzOznacevalnikDE>(TJT_JEZIK_DE));
  jeziki.push_back(Jezik<JzOznacevalnikHR>(TJT_JEZIK_HR));
  T_DoLoCeNiRaZrEz razrezi[3] = {{0, 3, "Slmei"}, {4, 2, "Somei-------------x"}, {0, 0, ""}};
  // The seed is fixed, so a failing iteration number comes up again with the same stream when the
  // same build is run.
  std::mt19937 r(20240611);
  int razdeljenih = 0, zdruzenih = 0;
  for (int iteracija = 0; iteracija < 3000; ++iteracija) {
    // The five taggers and collections are reused for all iterations, so anything a pass leaves
    // behind in them is carried into later ones. The parameters are drawn anew each time.
    TJezik &j = jeziki[r() % jeziki.size()];
    JzTestnaZbirka &z = *j.zbirka;
    // A level is 0 unless the one-in-four draw succeeds, and then it is 0, 1 or 2, so about one in
    // six is above zero. Level 8 is then overwritten with 0 or 1.
    for (int32_t &s : z.parametri.ravni) s = r() % 4 == 0 ? static_cast<int32_t>(r() % 3) : 0;
    z.parametri.ravni[8] = r() % 2;
    z.parametri.zastavice =
        (r() % 2 ? TJT_ZASTAVICA_NEOBCUTLJIVO : 0) | (r() % 2 ? TJT_ZASTAVICA_VECBESEDNO : 0);
    z.parametri.dodatniSlovar = r() % 2;

    JzGradnikPovedi g(z);
    // Gives 0 to 39 tokens, so a record with no tokens is tagged too.
    for (size_t n = r() % 40; n > 0; --n) {
      if (r() % 3 == 0) g.Stik();
      if (r() % 12 == 0) g.KonecPovedi();
      std::vector<std::string> branja;
      for (size_t b = r() % 3; b > 0; --b) branja.push_back("x+Somei");
      // One token in five is punctuation, one is a point that does not end a sentence, and three
      // are words of a random kind.
      switch (r() % 5) {
        case 0: g.Locilo(kLocila[r() % std::size(kLocila)], branja); break;
        case 1: g.Znacka(".", RAZRED_NEKONCNA_PIKA, 0, branja); break;
        default: g.Znacka(NakljucnaBeseda(r), RAZRED_BESEDA, kVrste[r() % std::size(kVrste)], branja);
      }
    }
    JzPodatkiBesedila &izvor = g.Zapis();
    // The builder's own record (room for its readings and one more), a
    // full copy (30 more) or, now and then, an empty one (60000).
    JzPodatkiBesedila kopija;
    JzPodatkiBesedila *zapis = &izvor;
    // Half of the runs use the builder's own record. Of the other half, k equal to 0, one run in
    // forty, takes the copy without the contents and the rest take the full copy.
    if (int k = r() % 40; k < 20) {
      ASSERT_EQ(kopija.Kopiraj(izvor, k != 0), 0);
      zapis = &kopija;
    }
    // Kept from before the pass, since Oznaci can split a token and raise the count in the record
    // itself.
    const int32_t besed = zapis->steviloBesed;
    // The table of splits is left out in a quarter of the runs, so the pass is also tried with a
    // null pointer there.
    const int32_t rezultat =
        j.oznacevalnik->Oznaci(zapis, g.Besedilo(), r() % 4 ? razrezi : nullptr, r() % 2);
    ASSERT_EQ(rezultat, 0) << iteracija;
    std::string napaka = Preveri(*zapis, g.Besedilo(), z);
    ASSERT_EQ(napaka, "") << "iteration " << iteracija << ", language " << j.jezik << ": " << g.Besedilo();
    // Adds one for a run that ended with more tokens than it began with, however many were split.
    razdeljenih += zapis->steviloBesed > besed;
    for (int32_t k = 0; k < zapis->steviloVsehOznak; ++k) zdruzenih += zapis->oznake[k].steviloBesed > 1;
  }
  // The streams reach the splits and the readings of several tokens.
  EXPECT_GT(razdeljenih, 10);
  // Without these minimums, a change to the word lists or to the draws could stop the splits and
  // joined readings from occurring, and the test would pass without trying them.
  EXPECT_GT(zdruzenih, 100);
}

}  // namespace
