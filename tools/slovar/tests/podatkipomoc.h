// What the data tests of the built lexicon share: where the build put it,
// its rows, texts as the library writes them and failures collected over
// many cases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/nizi/niz.h"
#include "lang/codec/sgml.h"
#include "lang/dictionaries/zbirka0.h"

namespace podatki {

inline const std::string kPodatki = ORATEL_PODATKI;
constexpr const char *kPaketi =
    "apertium-hbs-slv apertium cg3 lttoolbox lttoolbox-dev hunspell-sl hunspell-tools mythes-sl gettext";
constexpr int32_t kProstor = 4000;  // readings of one form, at most

inline std::string Pad(std::string msd) {
  msd.resize(TJT_DOLZINA_OZNAKE, '-');
  return msd;
}

inline std::string VBesedilo(const std::string &utf8) {
  RNizA a;
  DodajUtf8ZEntitetami(a, utf8.data(), utf8.size(), 0);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}

// The folder as a parameter block names it, with its final '/'.
inline std::u16string Pot16(const std::string &mapa) {
  std::u16string p;
  for (char c : mapa + "/") p.push_back(static_cast<char16_t>(c));
  return p;
}

// The rows of a table, columns apart, comments left out; `ime` is in the
// data folder unless `mapa` names another.
inline std::vector<std::vector<std::string>> Vrstice(const std::string &ime,
                                                     const std::string &mapa = kPodatki) {
  std::vector<std::vector<std::string>> v;
  std::ifstream f(mapa + "/" + ime);
  std::string vrstica;
  while (std::getline(f, vrstica)) {
    if (vrstica.empty() || vrstica[0] == '#') continue;
    std::vector<std::string> stolpci;
    std::stringstream s(vrstica);
    std::string c;
    while (std::getline(s, c, '\t')) stolpci.push_back(c);
    if (!vrstica.empty() && vrstica.back() == '\t') stolpci.push_back("");
    v.push_back(std::move(stolpci));
  }
  return v;
}

// Failures collected over many cases, the first few shown.
class Napake {
 public:
  void operator()(const std::string &t) {
    if (n_++ < 30) besedilo_ += "  " + t + "\n";
  }
  size_t Stevilo() const { return n_; }
  std::string Opis() const { return besedilo_ + (n_ > 30 ? "  ...\n" : ""); }

 private:
  size_t n_ = 0;
  std::string besedilo_;
};

}  // namespace podatki
