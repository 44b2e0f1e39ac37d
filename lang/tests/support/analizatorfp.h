// An analyser handle for full parsing over the small test collection: the
// collection gets unit patterns for its nouns, verbs and commas, and the
// handle's parser is the scripted one (skriptnaanaliza.h), whose phrase
// and clause steps accept every unit of those codes.
//
//   RNamestiZbirko z(UstvariMaloZbirkoZVzorci);
//   RTJTAnalizator *h = nullptr;
//   UstvariRocajTJT<RAnalizatorFP>(&h, &par);
//   TJTNastaviGlobinoAnalize(h, 0);
#pragma once

#include "lang/dictionaries/zbirka0.h"
#include "lang/interface/analizator.h"

class RAnalizatorFP : public RTJTAnalizator {
 protected:
  JzAnaliza *UstvariRazclenjevalnik() override;
};

// UstvariMaloTestnoZbirko's collection with the unit patterns.
JzZbirka0 *UstvariMaloZbirkoZVzorci(T_TJTPARAMETRI *nastavitve);
