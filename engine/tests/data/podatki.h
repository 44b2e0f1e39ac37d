// The language library started over the collection file the build makes
// (Podatki/LRSLSL.TPZ), for the engine's data tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/nizi/niz.h"
#include "lang/interface/zagon.h"
#include "platform/codepage.h"

namespace podatkipomoc {

// A failure when the file is missing or the library does not start; on
// success the caller ends the library with TJTZakljuci.
inline ::testing::AssertionResult ZacniKnjiznico() {
  const std::string mapa = std::string(ORATEL_PODATKI) + "/";
  if (!std::filesystem::exists(mapa + "LRSLSL.TPZ"))
    return ::testing::AssertionFailure()
           << mapa << "LRSLSL.TPZ is missing: the lexicon's source packages are not installed";
  RNizU pot(mapa.c_str(), mapa.size(), CP_UTF8);
  if (int32_t s = TJTInicializiraj(nullptr, pot.VrniNiz(), pot.VrniNiz(), pot.VrniNiz(), nullptr, 0, 0))
    return ::testing::AssertionFailure() << "the language library does not start: " << s;
  return ::testing::AssertionSuccess();
}

}  // namespace podatkipomoc
