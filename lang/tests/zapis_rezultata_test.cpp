// Appending analysed chunks to the caller's result, and the query text of a
// record's words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/interface/internal/zapisrezultata.h"
#include "lang/interface/rezultat.h"
#include "lang/records/odstavek.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Builds one reading by hand. The accent id is the lemma id plus 100, so a test can tell the two
// apart in the result (lemma 5 gives 105); lemma 0 means no lemma and gets accent 0.
TOznakaBesede Oznaka(uint32_t idLeme, uint32_t idOznake, int32_t steviloBesed = 1,
                     std::vector<uint32_t> pomeni = {}) {
  TOznakaBesede o{};
  o.idLeme = idLeme;
  o.idOznake = idOznake;
  o.steviloBesed = steviloBesed;
  o.idNaglasov[0] = idLeme ? idLeme + 100 : 0;
  // The first TJT_VRSTICNI_POMENI senses go into the reading itself, and unused places stay 0 from
  // the initializer.
  for (size_t i = 0; i < pomeni.size() && i < TJT_VRSTICNI_POMENI; ++i) o.pomeni[i] = pomeni[i];
  if (pomeni.size() > TJT_VRSTICNI_POMENI) {
    size_t n = pomeni.size() - TJT_VRSTICNI_POMENI;
    // Senses that do not fit go to a separate block with one extra element, because the list
    // carries no count and is ended by a 0. A sense id of 0 would therefore cut the list short.
    o.dodatniPomeni = static_cast<uint32_t *>(DodeliBlok((n + 1) * sizeof(uint32_t)));
    for (size_t i = 0; i < n; ++i) o.dodatniPomeni[i] = pomeni[TJT_VRSTICNI_POMENI + i];
    o.dodatniPomeni[n] = 0;
  }
  return o;
}

// A word at the entry being filled, with its readings after the record's.
void Beseda(JzPodatkiBesedila &z, int32_t odmik, int32_t dolzina, int32_t razred,
            const std::vector<TOznakaBesede> &oznake = {}) {
  int32_t i = z.steviloBesed;
  z.odmikBesede[i] = odmik;
  z.dolzinaBesede[i] = dolzina;
  z.razredBesede[i] = razred;
  // Taken before the loop below moves steviloVsehOznak on, so it is the index of this word's first
  // reading. A word without readings gets an empty range at that index.
  z.prvaOznaka[i] = z.steviloVsehOznak;
  z.steviloOznak[i] = static_cast<int32_t>(oznake.size());
  for (const TOznakaBesede &o : oznake) z.oznake[z.steviloVsehOznak++] = o;
  // Closes the entry, so the fields above must be set first. A failed ASSERT leaves only this
  // helper; the calling test runs on.
  ASSERT_EQ(z.DodajBesedo(), 0);
}

// Adds a segment of `stevilo` words beginning with word `prva`. A null tree stores 0 as its text,
// which the append reports as VLOGA_BREZ.
void Segment(JzPodatkiBesedila &z, int32_t prva, int32_t stevilo, const char *drevo) {
  int32_t i = z.steviloSegmentov;
  z.segmentPrvaBeseda[i] = prva;
  z.segmentSteviloBesed[i] = stevilo;
  z.segmentBesedilo[i] = drevo ? z.DodajNiz(drevo) : 0;
  ASSERT_EQ(z.DodajSegment(), 0);
}

// Adds a sentence of `stevilo` segments beginning with segment `prvi`. The indices are the chunk's
// own, counted from 0.
void Poved(JzPodatkiBesedila &z, int32_t prvi, int32_t stevilo) {
  int32_t i = z.steviloPovedi;
  z.povedPrviSegment[i] = prvi;
  z.povedSteviloSegmentov[i] = stevilo;
  ASSERT_EQ(z.DodajPoved(), 0);
}

// Holds one result record, initialized before the test and released after it, and two tags that
// differ only in the marks at the end. A word whose readings all carry the second tag is reported
// as guessed.
class ZapisRezultata : public testing::Test {
 protected:
  void SetUp() override {
    TJTInicializirajRezultat(&r);
    navadna = zbirka.VrniIdOznake("Somei");
    ugibana = zbirka.VrniIdOznake("Somei-------------x");
  }
  void TearDown() override { TJTSprostiRezultat(&r); }

  JzTestnaZbirka zbirka;
  T_TJTREZULTAT r;
  uint32_t navadna = 0, ugibana = 0;
};

// Builds a chunk by hand, appends it, and follows words, readings and senses through the index
// ranges of the result. Ranges are half-open: a word with prvaOznaka equal to konecOznak has no
// readings.
TEST_F(ZapisRezultata, OneChunkWithOffsetsRolesKindsAndSenses) {
  RTJTPodatkiOdstavka o;
  o.Ponastavi();
  const std::u16string t = u"\u0161 a. b c";
  o.NastaviBesedilo(t.c_str(), 0, t.size(), nullptr, 0);
  ASSERT_EQ(std::string(o.besedilo.VrniNiz()), "&scaron; a. b c");
  // Word offsets below are bytes of the SGML text, where the first letter takes 8 bytes. So "a"
  // stands at byte 9 here, though it is unit 2 of the source.
  JzPodatkiBesedila &z = o.besedilo1;
  Beseda(z, 0, 8, RAZRED_BESEDA,
         {Oznaka(5, ugibana, 1, {7, 8}), Oznaka(6, navadna, 1, {1, 2, 3, 4, 5, 9, 10})});
  // A word with no reading at all; it is expected as guessed, with an empty range.
  Beseda(z, 9, 1, RAZRED_BESEDA);
  Beseda(z, 10, 1, RAZRED_LOCILO, {Oznaka(0, navadna)});
  // A guessed word; the next two are covered by one real reading, which may
  // not reach past the chunk.
  Beseda(z, 12, 1, RAZRED_BESEDA, {Oznaka(7, ugibana)});
  Beseda(z, 14, 1, RAZRED_BESEDA, {Oznaka(8, navadna, 9)});
  Segment(z, 0, 3, "*(-POV:(-STAa...b:(-x");
  Segment(z, 3, 2, nullptr);
  Poved(z, 0, 1);
  Poved(z, 1, 1);
  // Called once the words are in and before the append, which reports places in the source text
  // and not in the SGML text.
  o.PreslikajOdmike();

  ASSERT_EQ(ZapisiRezultatOdstavka(&zbirka, 10, &o, &r), 0);
  ASSERT_EQ(r.steviloPovedi, 2u);
  EXPECT_EQ(r.povedi[1].prviSegment, 1u);
  EXPECT_EQ(r.povedi[1].konecSegmentov, 2u);
  ASSERT_EQ(r.steviloSegmentov, 2u);
  EXPECT_EQ(r.segmenti[0].konecBesed, 3u);
  EXPECT_EQ(r.segmenti[0].vloga, 0xED);
  EXPECT_EQ(r.segmenti[1].vloga, VLOGA_BREZ);
  ASSERT_EQ(r.steviloBesed, 5u);
  // Places are source units plus the base 10: "a" is unit 2, so it runs from 12 to 13. The first
  // word has a guessed and a real reading, and the real one is enough to make it TJT_BESEDA.
  struct {
    uint64_t zacetek, konec, prva, konecOznak;
    int32_t vrsta;
  } besede[] = {{10, 11, 0, 2, TJT_BESEDA},
                {12, 13, 2, 2, TJT_BESEDA_UGANJENA},
                {13, 14, 2, 3, TJT_NEBESEDA},
                {15, 16, 3, 4, TJT_BESEDA_UGANJENA},
                {17, 18, 4, 5, TJT_BESEDA}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.besede[i].zacetek, besede[i].zacetek);
    EXPECT_EQ(r.besede[i].konec, besede[i].konec);
    EXPECT_EQ(r.besede[i].prvaOznaka, besede[i].prva);
    EXPECT_EQ(r.besede[i].konecOznak, besede[i].konecOznak);
    EXPECT_EQ(r.besede[i].vrsta, besede[i].vrsta);
  }
  ASSERT_EQ(r.steviloOznak, 5u);
  EXPECT_EQ(r.oznake[0].idLeme, 5);
  EXPECT_EQ(r.oznake[0].idOznake, static_cast<int32_t>(ugibana));
  EXPECT_EQ(r.oznake[0].idNaglasa, 105);
  // The first reading has two senses, so the second begins at 2 and its seven end at 9. Seven are
  // given so that senses kept in the reading and senses kept in the extra block must come out as
  // one run, in order.
  EXPECT_EQ(r.oznake[1].prviPomen, 2u);
  EXPECT_EQ(r.oznake[1].konecPomenov, 9u);
  // The reading claims nine words though it stands on the last one; the count is passed on as it
  // is.
  EXPECT_EQ(r.oznake[4].steviloBesed, 9u);
  ASSERT_EQ(r.steviloPomenov, 9u);
  EXPECT_EQ(std::vector<int32_t>(r.pomeni, r.pomeni + 9), (std::vector<int32_t>{7, 8, 1, 2, 3, 4, 5, 9, 10}));

  // The next chunk is appended after it, its indices moved along.
  RTJTPodatkiOdstavka d;
  d.Ponastavi();
  d.NastaviBesedilo(u"x", 0, 1, nullptr, 0);
  Beseda(d.besedilo1, 0, 1, RAZRED_BESEDA, {Oznaka(9, navadna, 1, {4})});
  Segment(d.besedilo1, 0, 1, "*(-POV:(-STC");
  Poved(d.besedilo1, 0, 1);
  d.PreslikajOdmike();
  ASSERT_EQ(ZapisiRezultatOdstavka(&zbirka, 100, &d, &r), 0);
  // The first chunk left 2 segments, 5 words, 5 readings and 9 senses, so the first of each kind
  // in the second chunk gets exactly those indices.
  EXPECT_EQ(r.povedi[2].prviSegment, 2u);
  EXPECT_EQ(r.segmenti[2].prvaBeseda, 5u);
  EXPECT_EQ(r.segmenti[2].vloga, VLOGA_STAVCNA);
  EXPECT_EQ(r.besede[5].zacetek, 100u);
  EXPECT_EQ(r.besede[5].prvaOznaka, 5u);
  EXPECT_EQ(r.oznake[5].prviPomen, 9u);
  EXPECT_EQ(r.pomeni[9], 4);

  // Emptied, the record is filled from index 0 again in the same arrays.
  T_TJTBESEDA *polje = r.besede;
  TJTPocistiRezultat(&r);
  EXPECT_EQ(r.besede, polje);
  // The same chunk is appended again here and once more below, so an append must leave the chunk's
  // own indices and senses as they were.
  ASSERT_EQ(ZapisiRezultatOdstavka(&zbirka, 0, &d, &r), 0);
  EXPECT_EQ(r.steviloBesed, 1u);
  EXPECT_EQ(r.besede[0].prvaOznaka, 0u);

  // An empty chunk appends nothing; without a collection no tag is read.
  RTJTPodatkiOdstavka prazen;
  // This chunk has had neither Ponastavi nor a text, and the append must still succeed.
  EXPECT_EQ(ZapisiRezultatOdstavka(&zbirka, 0, &prazen, &r), 0);
  EXPECT_EQ(r.steviloBesed, 1u);
  TJTPocistiRezultat(&r);
  ASSERT_EQ(ZapisiRezultatOdstavka(nullptr, 0, &d, &r), 0);
  // The reading carries the ordinary tag, but with no collection to look it up nothing shows that
  // it is real, so the word counts as guessed.
  EXPECT_EQ(r.besede[0].vrsta, TJT_BESEDA_UGANJENA);
}

// The query text of a record.
class Izpis : public testing::Test {
 protected:
  // Collections whose patterns have linked entries.
  class Zbirka : public JzTestnaZbirka {
   public:
    using JzTestnaZbirka::JzTestnaZbirka;
    // Reports one linked pair for the pattern `povezani` and none for others. Both ids start at 0,
    // so a test that needs the link sets them before it prints.
    int32_t VrniPovezaneVnose(uint32_t idVzorca, uint32_t *a, uint32_t *b) override {
      if (idVzorca != povezani) return 0;
      a[0] = 0;
      b[0] = povezava;
      return 1;
    }
    uint32_t povezani = 0, povezava = 0;
  };

  // Both records get the same sizes, because Dodaj fills them in step and word i of one must be
  // word i of the other.
  void SetUp() override {
    ASSERT_EQ(z.Inicializiraj(10, 10, 20, 40, 100), 0);
    ASSERT_EQ(oznaceni.Inicializiraj(10, 10, 20, 40, 100), 0);
  }

  // Adds the word at its place in the text to both records.
  void Dodaj(const std::string &beseda, int32_t razred, const std::vector<TOznakaBesede> &oznake,
             const std::vector<TOznakaBesede> &vseOznake = {}) {
    // The search starts after the previous word, so words must be added in the order of the text,
    // and repeated ones get their own places. A word that is not found gives npos, which the cast
    // turns into -1 for the check below.
    int32_t odmik = static_cast<int32_t>(besedilo.find(beseda, naslednji));
    ASSERT_GE(odmik, 0) << beseda;
    naslednji = static_cast<size_t>(odmik) + beseda.size();
    Beseda(z, odmik, static_cast<int32_t>(beseda.size()), razred, oznake);
    // The second record holds all the readings of the word, while `z` holds the chosen ones.
    // Without a separate list both get the same.
    Beseda(oznaceni, odmik, static_cast<int32_t>(beseda.size()), razred,
           vseOznake.empty() ? oznake : vseOznake);
  }

  std::string Izpisi(bool filter, bool razsiritve, int32_t kapaciteta = 1000) {
    // The extra byte past the capacity shows a write that goes one too far. The returned string
    // stops at the first NUL, so the output must be terminated even when no word fits.
    std::vector<char> izhod(static_cast<size_t>(kapaciteta) + 1, '?');
    EXPECT_EQ(
        z.IzpisiBesede(besedilo.c_str(), &oznaceni, &zbirka, izhod.data(), kapaciteta, filter, razsiritve),
        0);
    EXPECT_EQ(izhod[static_cast<size_t>(kapaciteta)], '?');  // nothing past the capacity
    return izhod.data();
  }

  Zbirka zbirka;
  JzPodatkiBesedila z, oznaceni;
  std::string besedilo;
  size_t naslednji = 0;
};

// Each word is printed as word#lemma, and punctuation is left out. The lemmas are chosen so that
// each needs different treatment before it is printed.
TEST_F(Izpis, WordsWithTheirLemmas) {
  besedilo = "Janez je v &scaron;oli, l&eacute;pi &cacute;upi sto New.";
  uint32_t samostalnik = zbirka.VrniIdOznake("Somei");
  Dodaj("Janez", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("Janez"), samostalnik)});
  Dodaj("je", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("biti"), zbirka.VrniIdOznake("Gvpste"))});
  Dodaj("v", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("v"), zbirka.VrniIdOznake("Dm"))});
  // The lemma is cut at the "+", so only "&scaron;ola" is printed.
  Dodaj("&scaron;oli", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("&scaron;ola+Sozei"), samostalnik)});
  Dodaj(",", RAZRED_LOCILO, {});
  // Accents come off the lemma, giving "LEpo", while the word keeps its own spelling; the
  // consonants &scaron; and &cacute; stay in lemmas.
  Dodaj("l&eacute;pi", RAZRED_BESEDA,
        {Oznaka(zbirka.DodajGeslo("L&Eacute;p&ocirc;"), zbirka.VrniIdOznake("Ppnmeid"))});
  Dodaj("&cacute;upi", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("&cacute;up"), samostalnik)});
  // The "/2" is cut from the lemma, and the next one, "New York" on a single word, is cut at the
  // space.
  Dodaj("sto", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("sto/2"), zbirka.VrniIdOznake("Kag"))});
  Dodaj("New", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("New York"), samostalnik)});
  Dodaj(".", RAZRED_LOCILO, {});

  // With the filter on, "je" and "v" are dropped whole. Without it "je" is printed, but its lemma
  // "biti" is left out.
  EXPECT_EQ(Izpisi(true, false),
            "Janez#Janez &scaron;oli#&scaron;ola l&eacute;pi#LEpo &cacute;upi#&cacute;up sto#sto New#New");
  EXPECT_EQ(
      Izpisi(false, false),
      "Janez#Janez je v#v &scaron;oli#&scaron;ola l&eacute;pi#LEpo &cacute;upi#&cacute;up sto#sto New#New");
  // An English collection keeps "biti".
  zbirka.IzvorniJezik = TJT_JEZIK_EN;
  EXPECT_EQ(Izpisi(false, false).substr(0, 20), "Janez#Janez je#biti ");
}

// A word needs 200 bytes of room to be begun and is then written whole or not at all. The first
// word has no reading, so it is printed without "#" and a lemma.
TEST_F(Izpis, RoomForEveryAppend) {
  besedilo = std::string(300, 'a') + " b";
  Dodaj(std::string(300, 'a'), RAZRED_BESEDA, {});
  Dodaj("b", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo(std::string(250, 'b')), zbirka.VrniIdOznake("Somei"))});
  // The long word does not fit 250 bytes: nothing is written.
  EXPECT_EQ(Izpisi(false, false, 250), "");
  // 320 bytes hold the first word; the second is begun with less than 200
  // bytes of room left and not written.
  EXPECT_EQ(Izpisi(false, false, 320), std::string(300, 'a'));
  // With room to begin it, its lemma still does not fit: the word goes whole.
  EXPECT_EQ(Izpisi(false, false, 520), std::string(300, 'a'));
  // The whole output is 300 + 3 + 250 = 553 bytes, which fits with its terminator.
  EXPECT_EQ(Izpisi(false, false, 600), std::string(300, 'a') + " b#" + std::string(250, 'b'));
  EXPECT_EQ(Izpisi(false, false, 150), "");
}

// Checks that a lemma is replaced through a linked pattern and that the other entries of a sense
// are added as weighted alternatives.
TEST_F(Izpis, LinkedEntryAndExpansions) {
  besedilo = "hitri avto";
  uint32_t pridevnik = zbirka.VrniIdOznake("Ppnmein");
  uint32_t samostalnik = zbirka.VrniIdOznake("Somei");
  uint32_t hiter = zbirka.DodajGeslo("hiter"), hitro = zbirka.DodajGeslo("hitro");
  uint32_t vHiter = zbirka.DodajVzorec("hiter"), vHitro = zbirka.DodajVzorec("hitro");
  zbirka.NastaviVzorecGesla(hiter, vHiter);
  zbirka.NastaviVzorecGesla(hitro, vHitro);
  // The link leads from the pattern of "hiter" to that of "hitro", so the printed lemma becomes
  // "hitro" although "hiter" was chosen.
  zbirka.povezani = vHiter;
  zbirka.povezava = vHitro;
  uint32_t avto = zbirka.DodajGeslo("avto");
  uint32_t vAvto = zbirka.DodajVzorec("avto"), vAvtomobil = zbirka.DodajVzorec("avtomobil"),
           vOsebni = zbirka.DodajVzorec("osebni avto"), vDolgi = zbirka.DodajVzorec(std::string(240, 'd'));
  zbirka.NastaviVzorecGesla(avto, vAvto);
  JzTestnaZbirka::T_PODATKIVZORCA pomen;
  // The word's own entry comes first and is not repeated among the expansions. The entry of two
  // words is printed in quotes, and the one of 240 bytes is there to run out of room.
  pomen.seznam = {vAvto, vAvtomobil, vOsebni, vDolgi};
  uint32_t idPomena = zbirka.DodajPodatkeVzorca(pomen);
  JzTestnaZbirka::T_PODATKIVZORCA samotni;
  samotni.seznam = {vHiter};
  uint32_t idSamotnega = zbirka.DodajPodatkeVzorca(samotni);

  // The chosen reading of "hitri" is "hiter"; the tagged word also has a
  // reading of "hitro", whose pattern is linked to it.
  Dodaj("hitri", RAZRED_BESEDA, {Oznaka(hiter, pridevnik, 1, {idSamotnega})},
        {Oznaka(hiter, pridevnik, 1, {idSamotnega}), Oznaka(hitro, pridevnik)});
  Dodaj("avto", RAZRED_BESEDA, {Oznaka(avto, samostalnik, 1, {idPomena})});
  EXPECT_EQ(Izpisi(false, true),
            "hitri#hitro avto#avto (avtomobil \"osebni avto\" " + std::string(240, 'd') + ")^0.8");
  // Without room for the last expansion the list ends before it, and the
  // closing text keeps its room.
  EXPECT_EQ(Izpisi(false, true, 250), "hitri#hitro avto#avto (avtomobil \"osebni avto\")^0.8");
  // A sense of one entry expands nothing: the " (" goes again.
  oznaceni.oznake[oznaceni.prvaOznaka[1]].pomeni[0] = idSamotnega;
  // Only the tagged record was changed; `z` still names the sense of four entries. The expansions
  // are therefore read from the tagged record.
  EXPECT_EQ(Izpisi(false, true), "hitri#hitro avto#avto");
}

}  // namespace
