/*
 * Holds a caller's requests until the speaking driver asks for them. One lock guards them all; an
 * abort or a skip also sets the event that cuts the driver's wait short, while rate and volume are
 * simply read when needed.
 */
#include "engine/interface/obvestilnikakcij.h"

ROraObvestilnikAkcij::ROraObvestilnikAkcij() : zahteva_(2u) {}

void ROraObvestilnikAkcij::Prekini() {
  RCakalnik k(&zaklep_);
  prekinjen_ = true;
  zahteva_.Sprosti();
}

void ROraObvestilnikAkcij::Preskoci(int32_t stevilo) {
  RCakalnik k(&zaklep_);
  preskok_ = true;
  // A second skip replaces the count of the first; the two do not add up.
  steviloPreskoka_ = stevilo;
  ++zahtevaPreskoka_;
  zahteva_.Sprosti();
}

void ROraObvestilnikAkcij::NastaviHitrost(float faktor) {
  RCakalnik k(&zaklep_);
  hitrost_ = faktor;
}

void ROraObvestilnikAkcij::NastaviGlasnost(float faktor) {
  RCakalnik k(&zaklep_);
  glasnost_ = faktor;
}

bool ROraObvestilnikAkcij::JePrekinjen() {
  RCakalnik k(&zaklep_);
  return prekinjen_;
}

bool ROraObvestilnikAkcij::VrniPreskok(int64_t *stevilo) {
  RCakalnik k(&zaklep_);
  if (stevilo) *stevilo = steviloPreskoka_;
  // Notes which request was handed out: if this reads 1 and another Preskoci makes it 2,
  // KoncajPreskok leaves the newer skip pending.
  prebranPreskok_ = zahtevaPreskoka_;
  return preskok_;
}

void ROraObvestilnikAkcij::KoncajPreskok(int64_t zahtevano) {
  RCakalnik k(&zaklep_);
  ObPreskoku(zahtevano);
  if (zahtevaPreskoka_ != prebranPreskok_) return;  // a newer skip waits
  preskok_ = false;
  steviloPreskoka_ = 0;
  // An abort keeps the driver awake until it has seen it.
  if (!prekinjen_) zahteva_.Ponastavi();
}

float ROraObvestilnikAkcij::VrniHitrost() {
  RCakalnik k(&zaklep_);
  return hitrost_;
}

float ROraObvestilnikAkcij::VrniGlasnost() {
  RCakalnik k(&zaklep_);
  return glasnost_;
}
