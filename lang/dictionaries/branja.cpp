/*
 * Prepares an array of readings for a look-up and later frees their further senses before the
 * array itself.
 */
#include "lang/dictionaries/branja.h"

#include "base/kopica.h"
#include "platform/heap.h"

RBranja::RBranja(int32_t n, bool naKopici) : n_(n > 0 ? static_cast<size_t>(n) : 0) {
  if (naKopici) {
    p_ = static_cast<TOznakaBesede *>(HeapAlloc(VrniKopico(), 0, n_ * sizeof(TOznakaBesede)));
  } else {
    lastna_.reset(new TOznakaBesede[n_]);
    p_ = lastna_.get();
  }
  if (!p_) n_ = 0;
  TJTInicializirajOznake(p_, n_);
}

RBranja::~RBranja() {
  TJTSprostiOznake(p_, n_);
  // An array from operator new is left to lastna_.
  if (!lastna_) SprostiBlok(p_);
}
