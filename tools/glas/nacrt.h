// The plan of a voice: which Czech unit's parts make each record, read from
// the mapping file, with the fill rules for base pairs no unit gives.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/interface/fonemi.h"
#include "tools/glas/rezalnik.h"

struct T_PRESLIKAVA {
  std::map<T_ORAFONEM, std::string> fonemi;  // Slovenian code -> Czech phone
  std::set<std::string> brezzvocni;
  std::string premor;
  struct T_POLNILO {
    std::string levi, desni;            // a symbol, "V", "O" or "*"
    std::string levaEnota, desnaEnota;  // with L and R for the pair's phones
  };
  std::vector<T_POLNILO> polnila;
};

// Reads the mapping file's text; false with a message naming the line.
bool PreberiPreslikavo(const std::string &besedilo, T_PRESLIKAVA &p, std::string &napaka);

// One record: its codes and the unit each part is cut from.
struct T_NACRTZAPISA {
  T_ORAFONEM levi, desni;
  std::string levaEnota, desnaEnota;
};

// Records for every pair of mapped codes that a unit gives, then the fill
// rules for the base pairs that no record folds onto; ordered by base
// pair, then codes. `manjkajo` gets the base pairs left without a record.
std::vector<T_NACRTZAPISA> Nacrtuj(const T_PRESLIKAVA &p, const std::set<std::string> &enote,
                                   std::vector<std::pair<T_ORAFONEM, T_ORAFONEM>> &manjkajo);

// How the parts of a Czech phone are kept.
VrstaGlasu VrstaCeskegaGlasu(const T_PRESLIKAVA &p, const std::string &glas);

// The base phonemes (1 a ... 61 _), ascending.
std::vector<T_ORAFONEM> OsnovniFonemi();
