// The dictionary query functions through a collection handle, pronunciations among them.
#include "lang/interface/poizvedbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/naglaslastnosti.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// The in-memory collection of the query tests, with the answers of the
// operations it does not hold data for.
class JzPoizvedbenaZbirka : public JzTestnaZbirka {
 public:
  // Knows a single phrase and needs room for two lemmas, otherwise it answers -1. Senses are
  // described by a start and a count: lemma 7 has two from 0, lemma 8 has three from 2. The sense
  // ids themselves are not written.
  int32_t VrniLemeZveze(const char *besedilo, uint32_t *idLem, int32_t prostorLem, uint64_t *prviPomen,
                        uint64_t *steviloPomenov, uint32_t *pomeni, int32_t) override {
    if (std::strcmp(besedilo, "rde&ccaron;a cesta") != 0 || prostorLem < 2) return -1;
    idLem[0] = 7;
    idLem[1] = 8;
    if (prviPomen && steviloPomenov && pomeni) {
      prviPomen[0] = 0, steviloPomenov[0] = 2;
      prviPomen[1] = 2, steviloPomenov[1] = 3;
    }
    return 2;
  }
  // 42 is given only for lemma 5 with the switch on. The 0 in other cases means no linked form,
  // which the interface turns into an error code.
  uint32_t PoisciPovezanoObliko(int32_t stikalo, uint32_t, uint32_t idLeme) override {
    return stikalo && idLeme == 5 ? 42 : 0;
  }
  // Id 0 gives null so that the missing label can be tested; other ids go to the base collection.
  const char *VrniOznakoVzorca(uint32_t idPodatkov) override {
    return idPodatkov == 0 ? nullptr : JzTestnaZbirka::VrniOznakoVzorca(idPodatkov);
  }
};

// The handle takes ownership of the collection through reset, and z is a second, non-owning
// pointer by which tests add entries and look up ids. It must not be deleted, and it is good only
// as long as the handle keeps this collection.
class Poizvedbe : public ::testing::Test {
 protected:
  Poizvedbe() {
    z = new JzPoizvedbenaZbirka;
    rocaj.zbirka.reset(z);
    cesta = z->DodajBesedo("cesta", "cesta", "Sozei");
    z->DodajBesedo("ceste", "cesta", "Sozer");
    // Seven senses are more than the record holds in its own array, so a lookup also has to fill
    // dodatniPomeni.
    z->DodajBesedo("teta", "teta", "Sozei", 0, {1, 2, 3, 4, 5, 6, 7});
    ceska = z->DodajBesedo("&ccaron;esta", "&ccaron;esta", "Sozei");
    vzorec = z->DodajVzorec("cesta", {{"Sozei", "cesta"}, {"Sozer", "ceste"}, {"Sozmr", "cest"}});
    z->NastaviVzorecGesla(cesta, vzorec);
    z->NastaviVzorecGesla(ceska, z->DodajVzorec("&ccaron;esta", {{"Sozei", "&ccaron;esta"}}));
    // A '#' divides a pronunciation into a first part and the accented form. The strings cover an
    // empty first part, both parts, a '#' inside a numeric reference before the real divider, no
    // divider, a '#' found only inside a reference, and an empty accented form.
    gotovo = z->DodajNaglas("#go|t&ocirc;|vo");
    fonemi = z->DodajNaglas("g o t O: v o#go|t&ocirc;|vo");
    vEntiteti = z->DodajNaglas("p&#x23;h#a|b");
    brezLojtre = z->DodajNaglas("go|to|vo");
    samoEntiteta = z->DodajNaglas("go&#x23;to");
    praznDrugi = z->DodajNaglas("go#");
    JzTestnaZbirka::T_PODATKIVZORCA p;
    p.oznaka = "Sozei (ceste)";
    labela = z->DodajPodatkeVzorca(p);
  }
  int32_t Id(const char *msd) { return static_cast<int32_t>(z->VrniIdOznake(msd)); }

  RTJTZbirka rocaj;
  JzPoizvedbenaZbirka *z;
  uint32_t cesta, ceska, vzorec, gotovo, fonemi, vEntiteti, brezLojtre, samoEntiteta, praznDrugi, labela;
};

TEST_F(Poizvedbe, ReadingsOfAWordInEachForm) {
  // There is room for four records although one reading is expected, so that the clearing of the
  // unused ones can be seen.
  TOznakaBesede o[4];
  EXPECT_EQ(TJTPoisciBesedo(&rocaj, u"ceste", SIZE_MAX, o, 4, 1), 1);
  EXPECT_EQ(o[0].idLeme, cesta);
  EXPECT_STREQ(z->VrniMsd(o[0].idOznake), "Sozer--------------");
  EXPECT_EQ(o[1].idLeme, 0u);  // initialised past the readings
  EXPECT_EQ(o[1].idOznake, 0xFFFFFFFFu);
  // The length cuts the word; the code page and library forms read the
  // same entry.
  EXPECT_EQ(TJTPoisciBesedo(&rocaj, u"cestei", 5, o, 4, 1), 1);
  // The literal is split because a hexadecimal escape takes in all hexadecimal digits that follow,
  // and the 'e' of "esta" would be read as part of it. The same split is used wherever such a
  // letter comes next.
  EXPECT_EQ(TJTPoisciBesedoA(&rocaj,
                             "\xC4\x8D"
                             "esta",
                             SIZE_MAX, o, 4, 1),
            1);
  EXPECT_EQ(o[0].idLeme, ceska);
  EXPECT_EQ(TJTPoisciBesedoSgml(&rocaj, "&ccaron;esta", 3, o, 4, 1), 1);  // its length is not read
  EXPECT_EQ(o[0].idLeme, ceska);
  EXPECT_EQ(TJTPoisciBesedo(&rocaj, u"nepoznana", SIZE_MAX, o, 4, 1), 0);
}

TEST_F(Poizvedbe, ReadingsSwitchAndRoom) {
  TOznakaBesede o[2];
  // Switch 1 keeps the senses, 0 leaves them out.
  ASSERT_EQ(TJTPoisciBesedo(&rocaj, u"teta", SIZE_MAX, o, 2, 1), 1);
  EXPECT_EQ(o[0].pomeni[0], 1u);
  ASSERT_NE(o[0].dodatniPomeni, nullptr);
  EXPECT_EQ(o[0].VrniPomen(6), 7u);
  // The records own the extra senses of the first lookup. They must be released before the next
  // lookup fills the same records, or that memory is lost.
  TJTSprostiOznake(o, 2);
  ASSERT_EQ(TJTPoisciBesedo(&rocaj, u"teta", SIZE_MAX, o, 2, 0), 1);
  EXPECT_EQ(o[0].pomeni[0], 0u);
  EXPECT_EQ(o[0].dodatniPomeni, nullptr);

  // No room: no record touched.
  o[0].idLeme = 77;
  EXPECT_EQ(TJTPoisciBesedo(&rocaj, u"cesta", SIZE_MAX, o, 0, 1), 0);
  EXPECT_EQ(o[0].idLeme, 77u);
  // The result is a count, so a null handle or a null word shows as 0 and cannot be told from a
  // word that was not found.
  EXPECT_EQ(TJTPoisciBesedo(nullptr, u"cesta", SIZE_MAX, o, 2, 1), 0);
  EXPECT_EQ(TJTPoisciBesedo(&rocaj, nullptr, 5, o, 2, 1), 0);
}

TEST_F(Poizvedbe, KeysOfLemmaAndTag) {
  int32_t lema = 5, oznaka = 5;
  // The '+' separates lemma from tag. A key without it, as in "cesta" further down, is reported as
  // an entry not found and not as a bad argument.
  EXPECT_STATUS(TJTPoisciGeslo(&rocaj, u"cesta+Sozer", SIZE_MAX, &lema, &oznaka), 0);
  EXPECT_EQ(lema, static_cast<int32_t>(cesta));
  EXPECT_EQ(oznaka, Id("Sozer"));
  EXPECT_STATUS(TJTPoisciGesloA(&rocaj,
                                "\xC4\x8D"
                                "esta+Sozei",
                                SIZE_MAX, &lema, &oznaka),
                0);
  EXPECT_EQ(lema, static_cast<int32_t>(ceska));
  EXPECT_STATUS(TJTPoisciGesloSgml(&rocaj, "&ccaron;esta+Sozei", 0, &lema, &oznaka), 0);
  EXPECT_EQ(lema, static_cast<int32_t>(ceska));
  // A key the dictionary lacks: the ids as the collection left them.
  EXPECT_STATUS(TJTPoisciGeslo(&rocaj, u"miza+Sozei", SIZE_MAX, &lema, &oznaka), NAPAKA_TJT_NIGESLA);
  EXPECT_EQ(lema, 0);
  // The tag is -1 and not 0, because 0 is itself the id of the empty tag.
  EXPECT_EQ(oznaka, -1);
  EXPECT_STATUS(TJTPoisciGeslo(&rocaj, u"cesta", SIZE_MAX, &lema, &oznaka), NAPAKA_TJT_NIGESLA);
  EXPECT_STATUS(TJTPoisciGeslo(nullptr, u"cesta+Sozei", SIZE_MAX, &lema, &oznaka), NAPAKA_ARGUMENT);
  // A handle without a collection has its own code, apart from the one for a null handle.
  RTJTZbirka brez;
  EXPECT_STATUS(TJTPoisciGeslo(&brez, u"cesta+Sozei", SIZE_MAX, &lema, &oznaka), NAPAKA_TJT_ZBIRKA);
}

TEST_F(Poizvedbe, LemmaCutToTheCapacity) {
  char16_t w[8];
  // Units the call does not write stay 0xAAAA and can be recognised afterwards.
  std::memset(w, 0xAA, sizeof w);
  // The capacity counts the terminator, so "cesta" needs 6. With 4 all the room goes to letters
  // and the text is left without a terminator; after this result code a caller must not treat the
  // buffer as a closed string.
  EXPECT_STATUS(TJTVrniLemo(&rocaj, static_cast<int32_t>(cesta), nullptr, 0, w, 4), OPOMBA_TJT_ODREZANO);
  EXPECT_EQ(std::u16string(w, 4), u"cest");
  EXPECT_EQ(w[4], 0xAAAA);  // nothing past the capacity
  EXPECT_STATUS(TJTVrniLemo(&rocaj, static_cast<int32_t>(cesta), nullptr, 0, w, 5), OPOMBA_TJT_ODREZANO);
  EXPECT_STATUS(TJTVrniLemo(&rocaj, static_cast<int32_t>(cesta), nullptr, 0, w, 6), 0);
  EXPECT_EQ(std::u16string(w), u"cesta");
  // 999 was not given to any entry and 0 is no lemma id; both are reported as a missing entry.
  EXPECT_STATUS(TJTVrniLemo(&rocaj, 999, nullptr, 0, w, 6), NAPAKA_TJT_NIGESLA);
  EXPECT_STATUS(TJTVrniLemo(&rocaj, 0, nullptr, 0, w, 6), NAPAKA_TJT_NIGESLA);
}

TEST_F(Poizvedbe, LemmaLongerThanTheFirstRoomComesBackWhole) {
  // 511 bytes fill the first room exactly; 600 need it to grow.
  for (size_t n : {510u, 511u, 512u, 600u, 5000u}) {
    std::string dolga(n, 'a');
    uint32_t id = z->DodajBesedo("dolga", dolga.c_str(), "Sozei");
    // Exactly the letters and the terminator fit. The x's would show in the comparison if the text
    // came back short or unclosed.
    std::u16string w(n + 1, u'x');
    EXPECT_STATUS(TJTVrniLemo(&rocaj, static_cast<int32_t>(id), nullptr, 0, w.data(), w.size()), 0) << n;
    EXPECT_EQ(std::u16string(w.c_str()), std::u16string(n, u'a')) << n;
    // One unit less than above: the letters would fit, but not the terminator, and that already
    // counts as cut.
    EXPECT_STATUS(TJTVrniLemo(&rocaj, static_cast<int32_t>(id), nullptr, 0, w.data(), n), OPOMBA_TJT_ODREZANO)
        << n;
  }
}

TEST_F(Poizvedbe, LemmaInEachForm) {
  // "česta": six UTF-16 units, seven bytes in the code page, twelve in
  // library text; one less than that in room is a cut.
  char16_t w[16];
  // Five letters and the terminator make 6 units.
  EXPECT_STATUS(TJTVrniLemo(&rocaj, static_cast<int32_t>(ceska), nullptr, 0, w, 6), 0);
  EXPECT_EQ(std::u16string(w), u"\u010Desta");
  EXPECT_STATUS(TJTVrniLemo(&rocaj, static_cast<int32_t>(ceska), nullptr, 0, w, 5), OPOMBA_TJT_ODREZANO);

  char a[16];
  // The first letter takes two bytes in UTF-8, so the text needs 2 + 4 + 1 = 7.
  EXPECT_STATUS(TJTVrniLemoA(&rocaj, static_cast<int32_t>(ceska), nullptr, 0, a, 7), 0);
  EXPECT_STREQ(a,
               "\xC4\x8D"
               "esta");
  EXPECT_STATUS(TJTVrniLemoA(&rocaj, static_cast<int32_t>(ceska), nullptr, 0, a, 6), OPOMBA_TJT_ODREZANO);
  // The two bytes of the first letter did not fit in 1 byte, so nothing is
  // written of it.
  EXPECT_STATUS(TJTVrniLemoA(&rocaj, static_cast<int32_t>(ceska), nullptr, 0, a, 1), OPOMBA_TJT_ODREZANO);

  char s[16];
  // The reference takes 8 bytes and "esta" 4, which with the terminator makes 13; 12 is therefore
  // a cut.
  EXPECT_STATUS(TJTVrniLemoSgml(&rocaj, static_cast<int32_t>(ceska), nullptr, 0, s, 13), 0);
  EXPECT_STREQ(s, "&ccaron;esta");
  EXPECT_STATUS(TJTVrniLemoSgml(&rocaj, static_cast<int32_t>(ceska), nullptr, 0, s, 12), OPOMBA_TJT_ODREZANO);
}

TEST_F(Poizvedbe, PronunciationParts) {
  char16_t w[16];
  char s[32];
  // Nothing before the '#': the accented form, but no first part.
  EXPECT_STATUS(TJTVrniNaglas(&rocaj, static_cast<int32_t>(gotovo), w, 16), 0);
  EXPECT_EQ(std::u16string(w), u"go|t\u00F4|vo");
  EXPECT_STATUS(TJTVrniNaglasSgml(&rocaj, static_cast<int32_t>(gotovo), s, 32), 0);
  EXPECT_STREQ(s, "go|t&ocirc;|vo");
  // An empty first part is reported as missing, not returned as an empty string.
  EXPECT_STATUS(TJTVrniPrviDelNaglasa(&rocaj, static_cast<int32_t>(gotovo), s, 32), NAPAKA_TJT_NIPRVEGADELA);

  EXPECT_STATUS(TJTVrniPrviDelNaglasa(&rocaj, static_cast<int32_t>(fonemi), s, 32), 0);
  EXPECT_STREQ(s, "g o t O: v o");
  // Cut: as much as fits with the terminator.
  EXPECT_STATUS(TJTVrniPrviDelNaglasa(&rocaj, static_cast<int32_t>(fonemi), s, 4), OPOMBA_TJT_ODREZANO);
  // Here the cut text is closed: three characters and a terminator in 4 bytes. This differs from
  // TJTVrniLemo, which gives all its room to letters.
  EXPECT_STREQ(s, "g o");
  // The first part has 12 characters, so 13 is the least room that holds it whole.
  EXPECT_STATUS(TJTVrniPrviDelNaglasa(&rocaj, static_cast<int32_t>(fonemi), s, 13), 0);
  // The accented form has 8 units once the reference is decoded to one letter, so 8 is a cut and 9
  // is enough.
  EXPECT_STATUS(TJTVrniNaglas(&rocaj, static_cast<int32_t>(gotovo), w, 8), OPOMBA_TJT_ODREZANO);
  EXPECT_STATUS(TJTVrniNaglas(&rocaj, static_cast<int32_t>(gotovo), w, 9), 0);

  // The '#' of a numeric reference is not the divider.
  EXPECT_STATUS(TJTVrniNaglasSgml(&rocaj, static_cast<int32_t>(vEntiteti), s, 32), 0);
  EXPECT_STREQ(s, "a|b");
  EXPECT_STATUS(TJTVrniPrviDelNaglasa(&rocaj, static_cast<int32_t>(vEntiteti), s, 32), 0);
  // The split falls at the later '#', and the reference in the first part is returned undecoded.
  EXPECT_STREQ(s, "p&#x23;h");
}

TEST_F(Poizvedbe, PronunciationWithoutItsParts) {
  // Each part has its own code. "go#" has a first part but no accented form, so only the accented
  // form fails; "go&#x23;to" counts as having no divider, so both fail, as they do for ids 0 and
  // 999.
  struct Primer {
    uint32_t id;
    int32_t naglas, prviDel;
  } primeri[] = {
      {brezLojtre, NAPAKA_TJT_NINAGLASA, NAPAKA_TJT_NIPRVEGADELA},
      {samoEntiteta, NAPAKA_TJT_NINAGLASA, NAPAKA_TJT_NIPRVEGADELA},
      {praznDrugi, NAPAKA_TJT_NINAGLASA, 0},
      {0, NAPAKA_TJT_NINAGLASA, NAPAKA_TJT_NIPRVEGADELA},
      {999, NAPAKA_TJT_NINAGLASA, NAPAKA_TJT_NIPRVEGADELA},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.id);
    // The buffers start with a letter so that the empty text checked below must have been written
    // by the call.
    char16_t w[16] = {u'x'};
    char s[16] = {'x'};
    EXPECT_STATUS(TJTVrniNaglas(&rocaj, static_cast<int32_t>(p.id), w, 16), p.naglas);
    EXPECT_STATUS(TJTVrniPrviDelNaglasa(&rocaj, static_cast<int32_t>(p.id), s, 16), p.prviDel);
    // A string without a '#' leaves no text that could pass for a result.
    if (p.id == brezLojtre) {
      EXPECT_EQ(w[0], 0);
      EXPECT_EQ(s[0], 0);
    }
  }
}

TEST_F(Poizvedbe, FormOfAnEntryWithItsReading) {
  char16_t w[16];
  TOznakaBesede branje[1];
  // The record has to be in a known state first, because the call writes it only when the
  // dictionary has the reading.
  TJTInicializirajOznake(branje, 1);
  EXPECT_STATUS(TJTTvoriObliko(&rocaj, static_cast<int32_t>(cesta), Id("Sozer"), w, 16, branje, 1), 0);
  EXPECT_EQ(std::u16string(w), u"ceste");
  EXPECT_EQ(branje[0].idLeme, cesta);
  EXPECT_EQ(branje[0].idOznake, static_cast<uint32_t>(Id("Sozer")));

  // A form whose reading the dictionary lacks leaves the record alone.
  TJTInicializirajOznake(branje, 1);
  // "cest" is in the pattern of the fixture but was not added as a word, so the form can be made
  // while its reading is not found. The wide buffer is lent as bytes here, hence sizeof for the
  // room.
  EXPECT_STATUS(TJTTvoriOblikoSgml(&rocaj, static_cast<int32_t>(cesta), Id("Sozmr"),
                                   reinterpret_cast<char *>(w), sizeof w, branje, 1),
                0);
  EXPECT_STREQ(reinterpret_cast<char *>(w), "cest");
  EXPECT_EQ(branje[0].idLeme, 0u);

  char a[8];
  // The reading is optional: null with a count of 0 asks for the form alone.
  EXPECT_STATUS(TJTTvoriOblikoA(&rocaj, static_cast<int32_t>(ceska), Id("Sozei"), a, 8, nullptr, 0), 0);
  EXPECT_STREQ(a,
               "\xC4\x8D"
               "esta");
  EXPECT_STATUS(TJTTvoriOblikoA(&rocaj, static_cast<int32_t>(ceska), Id("Sozei"), a, 3, nullptr, 0),
                OPOMBA_TJT_ODREZANO);

  // A lemma without a pattern gives the code for a missing entry. A lemma whose pattern has no
  // form for the tag, as with "Somei" below, gives the code for missing forms.
  uint32_t brezVzorca = z->DodajBesedo("miza", "miza", "Sozei");
  EXPECT_STATUS(TJTTvoriObliko(&rocaj, static_cast<int32_t>(brezVzorca), Id("Sozei"), w, 16, nullptr, 0),
                NAPAKA_TJT_NIGESLA);
  EXPECT_STATUS(TJTTvoriObliko(&rocaj, static_cast<int32_t>(cesta), Id("Somei"), w, 16, nullptr, 0),
                NAPAKA_TJT_NIOBLIKE);
}

TEST_F(Poizvedbe, FormsOfAnEntryAsAClosedList) {
  uint32_t id[8];
  char16_t w[32];
  // Each form ends with a 0 and one more 0 closes the list. The literal holds 6 + 6 + 5 = 17
  // units, and its own terminator is the closing one, which gives the 18 compared.
  const char16_t kVse[] = u"cesta\0ceste\0cest\0";
  // The incomplete tag "So-" selects the three forms of the pattern, in the order of the pattern.
  EXPECT_STATUS(TJTTvoriOblike(&rocaj, static_cast<int32_t>(cesta), Id("So-"), w, 32, id, 8), 0);
  EXPECT_EQ(std::u16string(w, 18), std::u16string(kVse, 18));
  EXPECT_EQ(id[1], static_cast<uint32_t>(Id("Sozer")));
  // Room for two forms: whole forms only, and the list stays closed.
  EXPECT_STATUS(TJTTvoriOblike(&rocaj, static_cast<int32_t>(cesta), Id("So-"), w, 14, id, 8),
                OPOMBA_TJT_ODREZANO);
  // Two forms take 12 units and the closing 0 makes 13. "cest" would need 18 in all, so it is left
  // out whole instead of being written in part.
  EXPECT_EQ(std::u16string(w, 13), std::u16string(u"cesta\0ceste\0\0", 13));

  char s[32];
  EXPECT_STATUS(TJTTvoriOblikeSgml(&rocaj, static_cast<int32_t>(cesta), Id("Sozer"), s, 32, id, 8), 0);
  EXPECT_STREQ(s, "ceste");
  // "ceste" ends at index 5 and the list is closed at index 6.
  EXPECT_EQ(s[6], 0);
  EXPECT_STATUS(TJTTvoriOblike(&rocaj, static_cast<int32_t>(cesta), Id("Somei"), w, 32, id, 8),
                NAPAKA_TJT_NIOBLIKE);
}

TEST_F(Poizvedbe, AllFormsWithOffsetsInTheCallersOutput) {
  uint32_t druga = z->DodajVzorec("&ccaron;este", {});
  uint32_t tretja = z->DodajVzorec("cestica", {});
  // The item with code 99 and id 0 does not come back. Codes 2 and 18 are returned as kinds 1 and
  // 2, and the results stay packed without a gap.
  z->NastaviSeznamOblik(vzorec, {{2, druga}, {99, 0}, {18, tretja}});
  uint64_t vrste[4] = {}, odmiki[4] = {};
  std::vector<char16_t> w(600);
  ASSERT_EQ(TJTVrniVseOblike(&rocaj, static_cast<int32_t>(cesta), vrste, odmiki, 4, w.data(), w.size()), 2);
  EXPECT_EQ(vrste[0], 1u);
  EXPECT_EQ(vrste[1], 2u);
  EXPECT_EQ(odmiki[0], 0u);
  // The first text takes 5 units and a terminator. Offsets count units of the decoded output, so
  // they cannot be carried over from the library text, where the first letter alone takes 8 bytes.
  EXPECT_EQ(odmiki[1], 6u);
  EXPECT_EQ(std::u16string(w.data() + odmiki[0]), u"\u010Deste");
  EXPECT_EQ(std::u16string(w.data() + odmiki[1]), u"cestica");

  // The library form keeps the collection's layout.
  std::vector<char> s(1000);
  ASSERT_EQ(TJTVrniVseOblikeSgml(&rocaj, static_cast<int32_t>(cesta), vrste, odmiki, 4, s.data(), s.size()),
            2);
  EXPECT_STREQ(s.data() + odmiki[0], "&ccaron;este");
  // A work buffer below the collection's least gives nothing.
  EXPECT_EQ(TJTVrniVseOblike(&rocaj, static_cast<int32_t>(cesta), vrste, odmiki, 4, w.data(), 499), 0);
  EXPECT_EQ(TJTVrniOpisGesla(&rocaj, static_cast<int32_t>(cesta), vrste, odmiki, 4, w.data(), w.size()), 0);
}

TEST_F(Poizvedbe, LemmasOfAPhraseWithSenseEnds) {
  uint32_t leme[4], pomeni[8];
  uint64_t prvi[4], konci[4];
  ASSERT_EQ(TJTVrniLemeZveze(&rocaj, u"rde\u010Da cesta", SIZE_MAX, leme, 4, prvi, konci, pomeni, 8), 2);
  EXPECT_EQ(leme[1], 8u);
  // The collection's start and count become an end: 0 + 2 = 2 and 2 + 3 = 5. The senses of a lemma
  // thus run from the end of the lemma before it up to its own.
  EXPECT_EQ(konci[0], 2u);
  EXPECT_EQ(konci[1], 5u);
  // The length 0 does not stop the phrase from being found, so it is not read in this form. The
  // sense arrays may be null when only the lemmas are wanted.
  EXPECT_EQ(TJTVrniLemeZvezeSgml(&rocaj, "rde&ccaron;a cesta", 0, leme, 4, nullptr, nullptr, nullptr, 0), 2);
  // The collection answers -1 for an unknown phrase, and the caller sees a count of 0.
  EXPECT_EQ(TJTVrniLemeZvezeA(&rocaj, "modra cesta", SIZE_MAX, leme, 4, prvi, konci, pomeni, 8), 0);
}

TEST_F(Poizvedbe, PatternLabelPropertyAndLinkedForm) {
  char16_t w[32];
  EXPECT_STATUS(TJTVrniOznakoVzorca(&rocaj, static_cast<int32_t>(labela), w, 32), 0);
  EXPECT_EQ(std::u16string(w), u"Sozei (ceste)");
  // The label has 13 characters, so the terminator needs a fourteenth unit.
  EXPECT_STATUS(TJTVrniOznakoVzorca(&rocaj, static_cast<int32_t>(labela), w, 13), OPOMBA_TJT_ODREZANO);
  EXPECT_STATUS(TJTVrniOznakoVzorca(&rocaj, 0, w, 32), NAPAKA_TJT_NIOZNAKEVZORCA);

  int32_t lastnost = -1;
  uint32_t govoriti = z->DodajGeslo("govoriti", 0, 2);
  EXPECT_STATUS(TJTVrniLastnostGesla(&rocaj, static_cast<int32_t>(govoriti), &lastnost), 0);
  EXPECT_EQ(lastnost, 2);

  int32_t a = 0, b = 0;
  // Both outputs may be null; the code alone then tells whether a linked form exists. When given,
  // both receive the same id.
  EXPECT_STATUS(TJTPoisciPovezanoObliko(&rocaj, 1, 0, 5, nullptr, nullptr), 0);
  EXPECT_STATUS(TJTPoisciPovezanoObliko(&rocaj, 1, 0, 5, &a, &b), 0);
  EXPECT_EQ(a, 42);
  EXPECT_EQ(b, 42);
  // The collection's 0 for lemma 6 becomes an error code and is not handed out as an id.
  EXPECT_STATUS(TJTPoisciPovezanoObliko(&rocaj, 1, 0, 6, nullptr, &b), NAPAKA_TJT_NINAGLASA);
}

TEST_F(Poizvedbe, TagOfATagId) {
  const char *msd = "x";
  EXPECT_STATUS(TJTVrniMsd(&rocaj, Id("Sozer"), &msd), 0);
  EXPECT_STREQ(msd, "Sozer--------------");
  // 0 is a valid tag id and names the empty tag, so it cannot serve callers as a mark for failure.
  EXPECT_STATUS(TJTVrniMsd(&rocaj, 0, &msd), 0);
  EXPECT_STREQ(msd, TJT_PRAZNA_OZNAKA);
  // Ids that name no tag: a free slot, no slot, beyond the table.
  for (int32_t id : {Id("Sozer") + 20 * 50, 7, 0x3FFFFFF0}) {
    // Set again in each pass, so that a null left by the id before cannot pass for the result of
    // this one.
    msd = "x";
    EXPECT_STATUS(TJTVrniMsd(&rocaj, id, &msd), NAPAKA_TJT_NIMSD);
    EXPECT_EQ(msd, nullptr);
  }
  // The handle's tag ids name the same tags.
  uint32_t id = 0;
  EXPECT_STATUS(rocaj.VrniIdOznake("Kgmeib", &id), 0);
  EXPECT_STATUS(TJTVrniMsd(&rocaj, static_cast<int32_t>(id), &msd), 0);
  EXPECT_STREQ(msd, "Kgmeib-------------");
  EXPECT_STATUS(TJTVrniMsd(nullptr, 0, &msd), NAPAKA_ARGUMENT);
}

TEST_F(Poizvedbe, LemmaOrderInEachForm) {
  EXPECT_EQ(TJTPrimerjajLemi(&rocaj, u"cesta", SIZE_MAX, u"cesta", SIZE_MAX, nullptr), 0);
  // The library form must order by the letter and not by the '&' that its text starts with, so it
  // has to agree with the UTF-16 form.
  EXPECT_EQ(TJTPrimerjajLemiSgml(&rocaj, "&ccaron;esta", SIZE_MAX, "cesta", SIZE_MAX, nullptr),
            TJTPrimerjajLemi(&rocaj, u"\u010Desta", SIZE_MAX, u"cesta", SIZE_MAX, nullptr));
  // The comparison also works without a handle.
  EXPECT_EQ(TJTPrimerjajLemiA(nullptr, "a+Somei", SIZE_MAX, "b+Somei", SIZE_MAX, nullptr), -1);
}

// Random pronunciation strings of the letters that matter to the split.
TEST(PoizvedbeNaglasov, RandomPronunciations) {
  // The fixed seed gives the same 4000 strings in each run, so a failure can be repeated.
  std::mt19937 g(41);
  const char abeceda[] = "#&;ax|&#x23;&ocirc; ";
  for (int k = 0; k < 4000; ++k) {
    // The first byte is a random control value kept apart from the text: the message prints the
    // text from index 1 and the low five bits of this byte separately.
    std::string b(1, static_cast<char>(g()));
    // Up to 15 characters. The - 1 keeps the literal's terminator out of the choice, and the
    // references inside the literal are picked from character by character, so whole and broken
    // ones both arise.
    for (int i = static_cast<int>(g() % 16); i > 0; --i) b += abeceda[g() % (sizeof abeceda - 1)];
    // The checker returns null when the split holds and otherwise a text naming what went wrong.
    const char *napaka = PreveriNaglas(reinterpret_cast<const uint8_t *>(b.data()), b.size());
    ASSERT_EQ(napaka, nullptr) << napaka << ": " << b.substr(1) << " in " << (b[0] & 31);
  }
}

}  // namespace
