// Collection files for tests: a temporary collection folder, the static data
// of one pair (tag table, lock, parameter block, frequent-word tables, the
// image) with its shared load and release, and a small fixture lexicon
// written with the collection writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/niti/sinhro.h"
#include "lang/dictionaries/pisec.h"
#include "lang/dictionaries/zbirka2.h"

namespace pomoc {

// A new folder under /tmp, removed with everything in it at the end.
class ZacasniImenik {
 public:
  ZacasniImenik();
  ~ZacasniImenik();
  const std::filesystem::path &Pot() const { return pot_; }
  // The folder as the parameter block names it, with its final '/'.
  const char16_t *PotU() const { return potU_.c_str(); }
  std::u16string Datoteka(const std::string &ime) const;
  std::vector<uint8_t> Preberi(const std::string &ime) const;
  void Zapisi(const std::string &ime, const std::vector<uint8_t> &bajti) const;

 private:
  std::filesystem::path pot_;
  std::u16string potU_;
};

// One pair's static data, as a pair class keeps them.
class TestniPar {
 public:
  explicit TestniPar(const char16_t *potZbirke, int32_t izvor = TJT_JEZIK_SL, int32_t cilj = TJT_JEZIK_SL);
  ~TestniPar();

  // The shared load with the given frequent words (up to 100, the rest
  // null) and the dictionary steps (may be null).
  int32_t Nalozi(const std::vector<const char *> &pogoste = {},
                 const JzZbirka2::T_NALAGANJESLOVARJEV *slovarji = nullptr);
  void Sprosti();
  // A collection of the pair over its image when the load kept one, else
  // over the file, with the pair's tag table and `pravila` as its ending
  // rules; check its Stanje.
  std::unique_ptr<JzZbirka2> Ustvari(const T_POSEBNOGESLO *posebna = nullptr);

  T_TJTPARAMETRI parametri{};
  int32_t izvor, cilj;
  std::unique_ptr<char[]> tabela;
  RNevarenOdsek zaklep;
  int32_t stanjeNalaganja = 0;
  void *slika = nullptr;
  size_t velikostSlike = 0;
  const char *pogosteBesede[TJT_STEVILO_POGOSTIH] = {};
  int64_t prve[TJT_STEVILO_POGOSTIH] = {};
  int64_t stevila[TJT_STEVILO_POGOSTIH] = {};
  std::unique_ptr<TOznakaBesede[]> pogosteAnalize;
  T_PRAVILOKONCNICE *pravila = nullptr;  // not owned
};

// The special entries of the fixture: the two rows of "zanj", a row of
// "nanj", a wildcard row and the end.
extern const T_POSEBNOGESLO kTestnaPosebnaGesla[];

// The fixture lexicon: a noun paradigm with accents ("cesta"), the caron
// spellings "&ccaron;esta" and "&cacute;esta", "&ccaron;e" of five
// readings, "biti" with "bo" and "biti (v)", the numeral keys "en'1",
// "pet'5" and "sto/2+Kag", "za", "njega", "ono", "od (koga)", the
// multi-word unit "glede na", words of five and of seven senses, a flagged
// tag, an entry with a derivation and an extra record, and nine-c words
// for the spelling variants.
void NapolniMaliLeksikon(JzPisecZbirke &p);
// The forms of the fixture, for lookups over it.
const std::vector<std::string> &OblikeMalegaLeksikona();

// Writes the fixture, with what `dodatki` adds to it, as the pair's file in
// the folder; the writer's status.
int32_t ZapisiMaloZbirko(const ZacasniImenik &imenik, int32_t izvor = TJT_JEZIK_SL,
                         int32_t cilj = TJT_JEZIK_SL,
                         const std::function<void(JzPisecZbirke &)> &dodatki = {});

}  // namespace pomoc
