// A scratch array of readings for the lemma operations, initialised for a
// lookup; the further senses that the lookup gives the readings are freed
// with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "lang/common/zapisi.h"

class RBranja {
 public:
  // On the library heap (null when it refuses) or through operator new.
  RBranja(int32_t n, bool naKopici);
  RBranja(const RBranja &) = delete;
  RBranja &operator=(const RBranja &) = delete;
  ~RBranja();

  TOznakaBesede *Vrni() const { return p_; }

 private:
  size_t n_;
  TOznakaBesede *p_ = nullptr;
  std::unique_ptr<TOznakaBesede[]> lastna_;
};
