// Building the Slovenian diphone voice from an installed Festival Czech
// diphone voice, and checking a built voice with the engine's readers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/tokovi/pomdatoteka.h"
#include "engine/interface/fonemi.h"

struct T_GRADNJA {
  std::string skupina;     // the group file
  std::string preslikava;  // the mapping file
  std::string prozodija;   // the prosody table
  std::vector<uint32_t> frekvence;
};

// Builds the voice into `izhod`: an NDI and a DI2 per rate, the PRO block
// after the first NDI. `manjkajo` gets the base pairs that nothing gave.
bool ZgradiGlas(const T_GRADNJA &g, RPomDatoteka &izhod,
                std::vector<std::pair<T_ORAFONEM, T_ORAFONEM>> &manjkajo, std::string &napaka);

// Reads a voice as the engine does (prosody block, every set with its
// epochs); false with a message.
bool PreveriGlas(RDatoteka &glas, std::string &napaka);

// Base pairs of the first set of the rate that have no record.
std::vector<std::pair<T_ORAFONEM, T_ORAFONEM>> ManjkajociPari(RDatoteka &glas, uint64_t frekvenca);

// Files by UTF-8 paths.
bool NaloziBesedilo(const std::string &pot, std::string &besedilo);
bool Shrani(RPomDatoteka &podatki, const std::string &pot);
