// The text the speech benchmarks speak: the Slovenian text of Debian's
// translation catalogs, from a file named on the command line or made by
// tools/slovar/catalogs.py, and its first bytes cut at a line end.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace bench {

inline std::string PreberiDatoteko(const std::string &pot) {
  std::ifstream f(pot, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The first n bytes, cut back to a line end.
inline std::string ZacetekBesedila(const std::string &t, size_t n) {
  std::string s = t.substr(0, std::min(n, t.size()));
  size_t k = s.rfind('\n');
  return k == std::string::npos ? s : s.substr(0, k + 1);
}

// argv[1] when given, else what `python katalogi` writes; empty (with a
// message from `ime`) when the script fails or the text is too short.
inline std::string BesediloKatalogov(int argc, char **argv, const char *ime, const char *python,
                                     const char *katalogi) {
  std::string besedilo;
  if (argc > 1) {
    besedilo = PreberiDatoteko(argv[1]);
  } else {
    const std::string tmp = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + ime +
                            "." + std::to_string(getpid()) + ".cat";
    const std::string ukaz = std::string(python) + " " + katalogi + " > " + tmp;
    if (std::system(ukaz.c_str()) != 0) {
      std::fprintf(stderr, "%s: %s failed (install the catalogs: setup.sh)\n", ime, katalogi);
      std::remove(tmp.c_str());
      return {};
    }
    besedilo = PreberiDatoteko(tmp);
    std::remove(tmp.c_str());
  }
  if (besedilo.size() < 20000) {
    std::fprintf(stderr, "%s: the catalog text is too short\n", ime);
    return {};
  }
  return besedilo;
}

}  // namespace bench
