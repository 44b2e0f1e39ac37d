// The query text of a record: each word with the lemma of its first
// reading, filtered by part of speech, and the forms of linked entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/testnazbirka.h"
#include "lang/tests/support/zapispomoc.h"

namespace {

using pomoc::Beseda;
using pomoc::Oznaka;

class Izpis : public testing::Test {
 protected:
  // Collections whose patterns have linked entries.
  class Zbirka : public JzTestnaZbirka {
   public:
    using JzTestnaZbirka::JzTestnaZbirka;
    int32_t VrniPovezaneVnose(uint32_t idVzorca, uint32_t *a, uint32_t *b) override {
      if (idVzorca != povezani) return 0;
      a[0] = 0;
      b[0] = povezava;
      return 1;
    }
    uint32_t povezani = 0, povezava = 0;
  };

  void SetUp() override {
    ASSERT_EQ(z.Inicializiraj(10, 10, 20, 40, 100), 0);
    ASSERT_EQ(oznaceni.Inicializiraj(10, 10, 20, 40, 100), 0);
  }

  // Adds the word at its place in the text to both records.
  void Dodaj(const std::string &beseda, int32_t razred, const std::vector<TOznakaBesede> &oznake,
             const std::vector<TOznakaBesede> &vseOznake = {}) {
    int32_t odmik = static_cast<int32_t>(besedilo.find(beseda, naslednji));
    ASSERT_GE(odmik, 0) << beseda;
    naslednji = static_cast<size_t>(odmik) + beseda.size();
    Beseda(z, odmik, static_cast<int32_t>(beseda.size()), razred, oznake);
    Beseda(oznaceni, odmik, static_cast<int32_t>(beseda.size()), razred,
           vseOznake.empty() ? oznake : vseOznake);
  }

  std::string Izpisi(bool filter, bool razsiritve, int32_t kapaciteta = 1000) {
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

TEST_F(Izpis, WordsWithTheirLemmas) {
  besedilo = "Janez je v &scaron;oli, l&eacute;pi &cacute;upi sto New.";
  uint32_t samostalnik = zbirka.VrniIdOznake("Somei");
  Dodaj("Janez", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("Janez"), samostalnik)});
  Dodaj("je", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("biti"), zbirka.VrniIdOznake("Gvpste"))});
  Dodaj("v", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("v"), zbirka.VrniIdOznake("Dm"))});
  Dodaj("&scaron;oli", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("&scaron;ola+Sozei"), samostalnik)});
  Dodaj(",", RAZRED_LOCILO, {});
  Dodaj("l&eacute;pi", RAZRED_BESEDA,
        {Oznaka(zbirka.DodajGeslo("L&Eacute;p&ocirc;"), zbirka.VrniIdOznake("Ppnmeid"))});
  Dodaj("&cacute;upi", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("&cacute;up"), samostalnik)});
  Dodaj("sto", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("sto/2"), zbirka.VrniIdOznake("Kag"))});
  Dodaj("New", RAZRED_BESEDA, {Oznaka(zbirka.DodajGeslo("New York"), samostalnik)});
  Dodaj(".", RAZRED_LOCILO, {});

  EXPECT_EQ(Izpisi(true, false),
            "Janez#Janez &scaron;oli#&scaron;ola l&eacute;pi#LEpo &cacute;upi#&cacute;up sto#sto New#New");
  EXPECT_EQ(
      Izpisi(false, false),
      "Janez#Janez je v#v &scaron;oli#&scaron;ola l&eacute;pi#LEpo &cacute;upi#&cacute;up sto#sto New#New");
  // An English collection keeps "biti".
  zbirka.IzvorniJezik = TJT_JEZIK_EN;
  EXPECT_EQ(Izpisi(false, false).substr(0, 20), "Janez#Janez je#biti ");
}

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
  EXPECT_EQ(Izpisi(false, false, 600), std::string(300, 'a') + " b#" + std::string(250, 'b'));
  EXPECT_EQ(Izpisi(false, false, 150), "");
}

TEST_F(Izpis, LinkedEntryAndExpansions) {
  besedilo = "hitri avto";
  uint32_t pridevnik = zbirka.VrniIdOznake("Ppnmein");
  uint32_t samostalnik = zbirka.VrniIdOznake("Somei");
  uint32_t hiter = zbirka.DodajGeslo("hiter"), hitro = zbirka.DodajGeslo("hitro");
  uint32_t vHiter = zbirka.DodajVzorec("hiter"), vHitro = zbirka.DodajVzorec("hitro");
  zbirka.NastaviVzorecGesla(hiter, vHiter);
  zbirka.NastaviVzorecGesla(hitro, vHitro);
  zbirka.povezani = vHiter;
  zbirka.povezava = vHitro;
  uint32_t avto = zbirka.DodajGeslo("avto");
  uint32_t vAvto = zbirka.DodajVzorec("avto"), vAvtomobil = zbirka.DodajVzorec("avtomobil"),
           vOsebni = zbirka.DodajVzorec("osebni avto"), vDolgi = zbirka.DodajVzorec(std::string(240, 'd'));
  zbirka.NastaviVzorecGesla(avto, vAvto);
  JzTestnaZbirka::T_PODATKIVZORCA pomen;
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
  EXPECT_EQ(Izpisi(false, true), "hitri#hitro avto#avto");
}

}  // namespace
