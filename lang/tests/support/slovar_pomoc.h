// Test support for the user dictionaries: a folder of list files of the
// test's own, a test collection that resolves a few keys, and text records
// built word by word.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lang/dictionaries/uporabniski.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/testnazbirka.h"

namespace slovar_pomoc {

inline std::u16string U16(const std::string &s) { return std::u16string(s.begin(), s.end()); }

// A new temporary folder, removed at the end; its path ends with '/'.
class ZacasnaMapa {
 public:
  ZacasnaMapa() {
    char predloga[] = "/tmp/oratel-slovar-XXXXXX";
    pot_ = mkdtemp(predloga);
    pot16_ = U16(pot_.string() + "/");
  }
  ~ZacasnaMapa() { std::filesystem::remove_all(pot_); }
  ZacasnaMapa(const ZacasnaMapa &) = delete;
  ZacasnaMapa &operator=(const ZacasnaMapa &) = delete;

  const char16_t *Pot16() const { return pot16_.c_str(); }
  std::string Ime(const std::string &datoteka) const { return (pot_ / datoteka).string(); }
  // A new file each time: a file cut to nothing and written again waits
  // for its old data to reach the disk when it is closed.
  void Zapisi(const std::string &datoteka, const std::string &vsebina) const {
    std::filesystem::remove(pot_ / datoteka);
    std::ofstream(Ime(datoteka), std::ios::binary) << vsebina;
  }
  std::string Preberi(const std::string &datoteka) const {
    std::ifstream f(Ime(datoteka), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  bool Obstaja(const std::string &datoteka) const { return std::filesystem::exists(pot_ / datoteka); }

 private:
  std::filesystem::path pot_;
  std::u16string pot16_;
};

// A collection over a few Slovenian words whose folders are the test's.
struct Zbirka : JzTestnaZbirka {
  explicit Zbirka(const ZacasnaMapa &mapa, int32_t cilj = TJT_JEZIK_SL) : JzTestnaZbirka(TJT_JEZIK_SL, cilj) {
    parametri.potZbirke = mapa.Pot16();
    parametri.potSkupnegaSlovarja = mapa.Pot16();
    miza = DodajBesedo("miza", "miza", "Sozei---k");
    DodajBesedo("mize", "miza", "Sozer---k");
    bel = DodajBesedo("bela", "bel", "Ppnzei");
    DodajBesedo("bel", "bel", "Ppnmei");
    hisa = DodajBesedo("hisa", "hisa", "Sozei---i");
    na = DodajBesedo("na", "na", "Dm");
    house = DodajBesedo("house", "house", "Ncns");
  }
  // The pair's two dictionaries, as the pair classes hand them over.
  void PoveziSlovarja(JzUporabniskiSlovar *slovarZbirke, JzUporabniskiSlovar *skupniSlovar) {
    NastaviSkupnePodatke(tabela_.get(), &zaklep_, slovarZbirke, skupniSlovar, 2);
  }
  uint32_t miza, bel, hisa, na, house;
};

// A record of one segment over a text: each word with its readings (lemma
// id and tag).
struct Branje {
  uint32_t idLeme;
  uint32_t idOznake;
};
struct Beseda {
  int32_t odmik;
  int32_t dolzina;
  std::vector<Branje> branja;
};
inline void NapolniZapis(JzPodatkiBesedila &z, const std::vector<Beseda> &besede,
                         int32_t prostorBranj = 100) {
  ASSERT_EQ(z.Inicializiraj(10, 10, 100, prostorBranj, 1000), 0);
  z.segmentPrvaBeseda[0] = 0;
  z.segmentSteviloBesed[0] = static_cast<int32_t>(besede.size());
  ASSERT_EQ(z.DodajSegment(), 0);
  for (const Beseda &b : besede) {
    int32_t i = z.steviloBesed;
    z.odmikBesede[i] = b.odmik;
    z.dolzinaBesede[i] = b.dolzina;
    z.prvaOznaka[i] = z.steviloVsehOznak;
    z.steviloOznak[i] = static_cast<int32_t>(b.branja.size());
    for (const Branje &r : b.branja) {
      TOznakaBesede &o = z.oznake[z.steviloVsehOznak++];
      std::memset(&o, 0, sizeof o);
      o.idLeme = r.idLeme;
      o.idOznake = r.idOznake;
      o.steviloBesed = 1;
    }
    ASSERT_EQ(z.DodajBesedo(), 0);
  }
}

}  // namespace slovar_pomoc
