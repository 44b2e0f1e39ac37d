// A sentence's owning list of elements, which is also the key of the
// pre-recordings index.
#pragma once

#include "base/zbirke/seznam.h"
#include "engine/model/elementi/element.h"

class ROraSeznamElementov : public RSeznam<ROraElement *> {
 public:
  ROraSeznamElementov() = default;
  // A Kopiraj of every element, in order (null stays null).
  ROraSeznamElementov(const ROraSeznamElementov &drugi);
  ROraSeznamElementov(ROraSeznamElementov &&drugi) noexcept;
  ROraSeznamElementov &operator=(const ROraSeznamElementov &) = delete;
  ~ROraSeznamElementov() override;

  // Deletes the node's element, then the node.
  void UniciVozlisce(V *vozlisce) override;

  // Appends an element the list then owns.
  V *DodajElement(ROraElement *element) { return Dodaj(UstvariVozlisce(element)); }

  // The order of the pre-recordings index: only sentence starts (flags bits
  // 1-4) and phoneme codes count; a sentence start sorts before a phoneme,
  // a prefix before the longer list. -1, 0 or 1.
  int Primerjaj(const ROraSeznamElementov &drugi) const;
};
