// What the benchmarks read of their own memory use.
#pragma once

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

// A line of /proc/self/status in KB ("VmHWM", "VmRSS"), -1 without it.
inline long StanjeKB(const char *polje) {
  std::ifstream f("/proc/self/status");
  const size_t n = std::strlen(polje);
  for (std::string v; std::getline(f, v);)
    if (v.compare(0, n, polje) == 0 && v.size() > n && v[n] == ':') return std::atol(v.c_str() + n + 1);
  return -1;
}

}  // namespace bench
