// The Slovenian collection of a build folder (its LRSLSL.TPZ, read into
// memory) for the tools and benches that read text against it. The folder
// name and the parameters stay with the collection, which keeps pointers
// into them.
#pragma once

#include <memory>
#include <string>

#include "base/nizi/niz.h"
#include "lang/dictionaries/pari.h"
#include "platform/codepage.h"

class RZbirkaMape {
 public:
  explicit RZbirkaMape(const char *mapa) {
    const std::string imenik = std::string(mapa) + "/";
    imenik_ = RNizU(imenik.c_str(), imenik.size(), CP_UTF8);
    parametri_.velikost = sizeof parametri_;
    parametri_.potZbirke = imenik_.VrniNiz();
    parametri_.potSkupnegaSlovarja = imenik_.VrniNiz();
    parametri_.slovarVPomnilniku = 1;
    if (JzZbirka2SLSL::NaloziSkupno(&parametri_) == 0) zbirka = std::make_unique<JzZbirka2SLSL>(&parametri_);
    if (zbirka && zbirka->Stanje != 0) zbirka.reset();
  }
  RZbirkaMape(const RZbirkaMape &) = delete;
  RZbirkaMape &operator=(const RZbirkaMape &) = delete;

  // Null when the folder has no collection that loads.
  std::unique_ptr<JzZbirka2SLSL> zbirka;

 private:
  RNizU imenik_;
  T_TJTPARAMETRI parametri_{};
};
