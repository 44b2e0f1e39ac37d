// A collection for the pattern, unit and description lookups, written with
// the collection writer: simple patterns, compound ones (a digit carrying
// the case into the parts, a hyphen part, capitals of a first letter and of
// a first word), linked and referring ones, "biti" twice for the lemma
// index, senses that describe places with their preposition classes and
// linked entries, a record with every list, two labels of one hash, and
// multi-word units (agreement through a variable, a middle word of two
// tokens, lemma variants, case flags, a unit reaching past 40 tokens).
// Besides it, text records made from tokens and their readings, and every
// lookup of those operations over a collection with its results checked to
// lie in their buffers, for the fuzz tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lang/dictionaries/pisec.h"
#include "lang/dictionaries/zbirka2.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/zbirkapomoc.h"

namespace pomoc {

class RLeksikonVzorcev {
 public:
  using Sklic = JzPisecZbirke::T_SKLIC;
  RLeksikonVzorcev();

  // The file's bytes (the writer's status must be 0).
  std::vector<uint8_t> Slika();
  uint32_t Id(Sklic s) const { return pisec.VrniId(s); }

  JzPisecZbirke pisec;
  // Patterns.
  Sklic nov, mesto, cesta, vezaj, ivan, cankar, solski, center, gost, ljubljana, stajerska, bled, ptuj,
      ljubljancan, ljubljancanka, ljubljanski, ljubljankin, bitiV, biti;
  Sklic novoMesto, ivanCankar, solskiCenter, brezDelov;
  Sklic povezan, napoten, napotenOsnova, napotenPovezan, napotenSestavljen;
  // Entries.
  Sklic gNov, gCesta, gMesto, gGost, gBiti, gNe, gGlede, gNa, gTo, gGledeNa, gNeGledeNaTo, gRdec, gKriz,
      gRdeciKriz, gRazlicica1, gRazlicica2, gNovoMesto, gDolgi, gDolgaZveza, gZa, gNjega, gZanj;
  // Pattern-data records.
  Sklic dV, dNa, dPri, dZa, dLjubljana, dLjubljanaVzorec, dStajerska, dBled, dPtuj, dPrebivalec, dSvojilni,
      dPridevnik, dKrajevni, dNapacen, dSeznami, dAbcd, dCbad;
  // Every simple form given to the writer whose tag no earlier form of its
  // pattern covers: the strict form for the tag.
  struct T_OBLIKA {
    Sklic vzorec;
    std::string msd, oblika;
  };
  std::vector<T_OBLIKA> oblike;
};

// The fixture's file in a temporary folder, the pair loaded from it and a
// collection of the pair with kPosebnaGeslaZvez (check its Stanje).
struct RZbirkaVzorcev {
  RZbirkaVzorcev();
  RLeksikonVzorcev l;
  ZacasniImenik imenik;
  TestniPar par;
  std::unique_ptr<JzZbirka2> z;
};

// Special entries for the contracted forms: a word row of code 0, a
// wildcard row of code 1 (a noun and "je"), a three-word row of code 1.
extern const T_POSEBNOGESLO kPosebnaGeslaZvez[];

// A reading of a token.
TOznakaBesede Branje(uint32_t lema, uint32_t oznaka, int32_t besed = 1, uint32_t naglas = 0);

// A text record of tokens as the tagger leaves it; a token `stik` starts
// where the one before it starts (the tokenizer split one token).
struct T_ZETON {
  std::string besedilo;
  std::vector<TOznakaBesede> branja;
  bool stik = false;
  int32_t razred = RAZRED_BESEDA;
};
class RBesedilo {
 public:
  explicit RBesedilo(const std::vector<T_ZETON> &zetoni);
  JzPodatkiBesedila zapis;
  std::string besedilo;
};

// The texts of the fixture's units and contracted forms, for a collection
// of the fixture's file (its tag ids).
std::vector<std::vector<T_ZETON>> BesedilaZvez(RLeksikonVzorcev &l, JzZbirka &z);

// Every pattern, unit and description lookup over the collection, with the
// fixture's ids and random ones from `seme`: "" when each result lies in
// its buffer and within its room, else what broke.
std::string PreveriPoizvedbe(JzZbirka2 &z, const RLeksikonVzorcev &l,
                             const std::vector<std::vector<T_ZETON>> &besedila, uint32_t seme);
// On the unmutated file: the lookups answer what the writer was given.
std::string PreveriIzvirnik(JzZbirka2 &z, const RLeksikonVzorcev &l);

}  // namespace pomoc
