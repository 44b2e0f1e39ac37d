// An in-memory dictionary collection for tests: word forms map to readings,
// entries, accents, patterns, pattern-data records, special entries and
// multi-word units are added by the test, and ending rules are handed in.
// Everything JzZbirka0 answers itself (tags, guesses, keys, lemma queries,
// phrase lemmas) runs unchanged over this data, so tests of the tagger,
// the records and the parser need no collection file.
//
// Extending it: add data with the Dodaj... and Nastavi... members; to
// change how one operation answers, derive from it and override that
// operation (every operation is virtual). Ids are handed out from 1 in
// each space (entries, accents, patterns, pattern-data records).
//
// Lookups fold ASCII letters to lower case, as the collection file's word
// trie does (so "&Ccaron;e" finds what "&ccaron;e" has); other bytes are
// compared as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/niti/sinhro.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/dictionaries/zbirka0.h"

class JzTestnaZbirka : public JzZbirka0 {
 public:
  // A pair of the two languages with a tag table of its own (the tag of 19
  // dashes first), its own parameter block and the given ending rules.
  explicit JzTestnaZbirka(int32_t izvorniJezik = TJT_JEZIK_SL, int32_t ciljniJezik = TJT_JEZIK_SL,
                          T_PRAVILOKONCNICE *pravila = nullptr);
  ~JzTestnaZbirka() override;

  // ---- Data --------------------------------------------------------------
  // An entry; its id. Kind and property are what VrniVrstoGesla and
  // VrniLastnostGesla give.
  uint32_t DodajGeslo(const std::string &lema, int32_t vrsta = 0, int32_t lastnost = 0);
  // A reading of a form: the entry, the tag in letters, an accent id and
  // the senses.
  void DodajObliko(const std::string &oblika, uint32_t idLeme, const std::string &msd, uint32_t idNaglasa = 0,
                   const std::vector<uint32_t> &pomeni = {});
  // A reading with a tag id of any kind (a made-up or eliminated one).
  void DodajOblikoZId(const std::string &oblika, uint32_t idLeme, uint32_t idOznake, uint32_t idNaglasa = 0,
                      const std::vector<uint32_t> &pomeni = {});
  // The entry of the lemma, made when new, and a reading of the form; the
  // entry's id.
  uint32_t DodajBesedo(const std::string &oblika, const std::string &lema, const std::string &msd,
                       uint32_t idNaglasa = 0, const std::vector<uint32_t> &pomeni = {});
  // The id of the first entry of the lemma, made when there is none.
  uint32_t VrniAliDodajGeslo(const std::string &lema);
  // The case class VrniVrstoGesla gives (1 capital initial, 2 capitals,
  // 4 mixed case).
  void NastaviVrstoGesla(uint32_t idLeme, int32_t vrsta);
  void NastaviIzpeljavo(uint32_t idLeme, int32_t stevilo, uint32_t idIzpeljave);
  // The extra record of an entry (VrniPodatkeGesla gives 0 with it).
  void NastaviPodatkeGesla(uint32_t idLeme, const T_PODATKIVNOSA &podatki);
  // A pronunciation string ("phonemes#ac|cen|ted"); its accent id.
  uint32_t DodajNaglas(const std::string &naglas);

  // An inflection pattern: its base text and forms with their tags; its id.
  struct T_OBLIKAVZORCA {
    std::string oznaka;
    std::string oblika;
  };
  uint32_t DodajVzorec(const std::string &osnova, const std::vector<T_OBLIKAVZORCA> &oblike = {});
  void NastaviVzorecGesla(uint32_t idLeme, uint32_t idVzorca);
  // The {code, id} list of a pattern (VrniSeznamOblik).
  void NastaviSeznamOblik(uint32_t idVzorca, const std::vector<std::pair<int32_t, uint32_t>> &seznam);

  // A pattern-data record (a sense): the fields of VrniPodatkeVzorca in its
  // output order, its label and lists; its id.
  struct T_PODATKIVZORCA {
    uint32_t a = 0;
    uint8_t b = 0;
    uint8_t c = '-';
    uint32_t d = 0, e = 0, f = 0;
    std::string oznaka;
    std::vector<uint32_t> seznam;
    std::vector<uint32_t> seznam2a, seznam2b;
    std::vector<uint32_t> seznam3;
    std::vector<uint32_t> seznam4a, seznam4b;
  };
  uint32_t DodajPodatkeVzorca(const T_PODATKIVZORCA &podatki);
  // A relation of a sense as VrniSeznamVzorca2 lists it: its kind (16, 17,
  // 18 ... for the parser) and its value (a lemma id or a code).
  void DodajRelacijo(uint32_t idPodatkov, uint32_t vrsta, uint32_t vrednost);

  // A built-in special entry's reading of a word (compared without ASCII
  // case), and the contracted form of two words.
  void DodajPosebnoAnalizo(const std::string &beseda, const T_POSEBNAANALIZA &analiza);
  void DodajPosebnoGeslo(const std::string &prva, const std::string &druga, const std::string &oblika);

  // A multi-word unit: the entries of its words in order, the unit's entry
  // and tag. PoisciVecbesedneZveze gives it when each word of the window
  // has a reading of its entry; the reading covers one token per word.
  void DodajVecbesednoZvezo(const std::vector<uint32_t> &idLemBesed, uint32_t idLeme, const std::string &msd);

  void NastaviParameter(int32_t k, int32_t vrednost);
  // The stop switch: JePrekinjeno answers true from its (n + 1)-th question
  // on (n = 0: at once); -1 leaves it to the block's progress indicator.
  void NastaviPrekinitev(int32_t n) {
    prekiniPo_ = n;
    vprasanjZaPrekinitev = 0;
  }
  // How often JePrekinjeno was asked since the switch was set.
  int32_t vprasanjZaPrekinitev = 0;
  void NastaviZig(uint32_t zig) { zig_ = zig; }
  // Prepares the frequent-word table from the readings added so far (up to
  // 100 words, the rest left out).
  void PripraviPogosteBesede(const std::vector<std::string> &besede);

  // Every word PoisciBesedo was asked for, in order.
  std::vector<std::string> iskaneBesede;
  // The collection's parameter block (Nastavitve points to it).
  T_TJTPARAMETRI parametri{};

  // ---- The operations over the data -----------------------------------------
  int32_t PoisciBesedo(const char *beseda, TOznakaBesede *oznake, int64_t prostor, int32_t brezPomenov,
                       int32_t preskociOznacene) override;
  int32_t PoisciVecbesedneZveze(int32_t steviloBesed, const TOznakaBesede *oznake, const int32_t *prvaOznaka,
                                const int32_t *steviloOznak, TOznakaBesede *izhod, int32_t prostor,
                                int32_t prvaBeseda, const JzPodatkiBesedila *podatki,
                                const char *besedilo) override;
  const char *VrniLemoBrezOznak(uint32_t idLeme, const char *beseda, int32_t dolzina, int32_t nacin) override;
  const char *VrniOznakoVzorca(uint32_t idPodatkov) override;
  const char *TvoriObliko(uint32_t idVzorca, const char *oznaka, uint32_t *idOznake, int32_t strogo) override;
  int32_t TvoriOblike(uint32_t idVzorca, const char *filter, char *besedilo, int32_t velikost,
                      uint32_t *idOznak, int32_t prostor) override;
  int32_t VrniPovezaneVnose(uint32_t idVzorca, uint32_t *a, uint32_t *b) override;
  const char *VrniNaglas(uint32_t idNaglasa) override;
  int32_t VrniVrstoGesla(uint32_t idLeme) override;
  int32_t VrniLastnostGesla(uint32_t idLeme) override;
  uint32_t PoisciVzorecLeme(const char *lema, char besednaVrsta) override;
  int32_t VrniSeznamVzorca(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor) override;
  int32_t VrniIzpeljavo(uint32_t idLeme, uint32_t *idIzpeljave) override;
  int32_t VrniSeznamOblik(uint32_t idVzorca, uint32_t *id, int32_t *kode, int32_t prostor) override;
  int32_t VrniLemo(uint32_t idLeme, char *izhod, int32_t velikost, const char *beseda,
                   int32_t dolzina) override;
  int32_t VrniPodatkeGesla(uint32_t idLeme, T_PODATKIVNOSA *podatki) override;
  int32_t VrniPodatkeVzorca(uint32_t idPodatkov, uint32_t *a, uint8_t *b, uint8_t *c, uint32_t *d,
                            uint32_t *e, uint32_t *f) override;
  int32_t VrniSeznamVzorca2(uint32_t idPodatkov, uint32_t *a, uint32_t *b, int32_t prostor) override;
  uint32_t VrniVzorec(uint32_t idLeme) override;
  int32_t DodajPosebneAnalize(const char *beseda, T_POSEBNAANALIZA *postavke, const TOznakaBesede *oznake,
                              int32_t steviloOznak) override;
  const char *PoisciPosebnoGeslo(const char *prva, const char *druga) override;
  uint32_t VrniZig() override { return zig_; }
  int32_t VrniSeznamVzorca3(uint32_t idPodatkov, uint32_t *vrednosti, int32_t prostor) override;
  int32_t VrniSeznamVzorca4(uint32_t idPodatkov, uint32_t *b, uint32_t *a, int32_t prostor) override;
  uint32_t PoisciVRazprsitvi(const char *oznaka) override;
  bool JePrekinjeno() override;

  // The tag table, for tests that look at it.
  char *VrniTabeloOznak() { return TabelaOznak; }

  // The unit patterns VrniUporabniskeZapise hands out (while empty, those
  // of a collection section, if any). The parser reads them when it is
  // made, so set them before.
  std::vector<T_TJTUPORABNISKIZAPIS> vzorciEnot;
  int32_t VrniUporabniskeZapise(const T_TJTUPORABNISKIZAPIS **zapisi) override;

 protected:
  struct T_BRANJE {
    uint32_t idLeme;
    uint32_t idOznake;
    uint32_t idNaglasa;
    std::vector<uint32_t> pomeni;
  };
  struct T_GESLO {
    std::string lema;
    int32_t vrsta = 0;
    int32_t lastnost = 0;
    int32_t steviloIzpeljav = 0;
    uint32_t idIzpeljave = 0;
    uint32_t idVzorca = 0;
    bool imaPodatke = false;
    T_PODATKIVNOSA podatki{};
  };
  struct T_VZOREC {
    std::string osnova;
    std::vector<T_OBLIKAVZORCA> oblike;
    std::vector<std::pair<int32_t, uint32_t>> seznamOblik;
  };
  struct T_ZVEZA {
    std::vector<uint32_t> idLemBesed;
    uint32_t idLeme;
    std::string msd;
  };

  static std::string Kljuc(const std::string &beseda);
  const T_GESLO *Geslo(uint32_t idLeme) const;
  const T_PODATKIVZORCA *Podatki(uint32_t id) const;
  const T_VZOREC *Vzorec(uint32_t id) const;

  std::unique_ptr<char[]> tabela_;
  RNevarenOdsek zaklep_;
  std::map<std::string, std::vector<T_BRANJE>> oblike_;
  std::vector<T_GESLO> gesla_;
  std::vector<std::string> naglasi_;
  std::vector<T_VZOREC> vzorci_;
  std::vector<T_PODATKIVZORCA> podatki_;
  std::vector<std::pair<std::string, T_POSEBNAANALIZA>> posebneAnalize_;
  std::vector<std::pair<std::pair<std::string, std::string>, std::string>> posebnaGesla_;
  std::vector<T_ZVEZA> zveze_;
  uint32_t zig_ = 0;
  int32_t prekiniPo_ = -1;
  // Output buffers of the text operations.
  std::string lema_, oblika_;
  // The frequent-word table.
  std::vector<std::string> pogosteBesede_;
  const char *pogosteKazalci_[TJT_STEVILO_POGOSTIH] = {};
  int64_t prvePogoste_[TJT_STEVILO_POGOSTIH] = {};
  int64_t steviloPogostih_[TJT_STEVILO_POGOSTIH] = {};
  std::unique_ptr<TOznakaBesede[]> pogosteAnalize_;
};
