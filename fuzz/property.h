// How a fuzz target reports a broken property: a message, then an abort,
// which libFuzzer records together with the input.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void Check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}
