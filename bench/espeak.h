// The peer the speech benchmarks are measured against: espeak-ng speaking
// a text file in Slovenian to /dev/null.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace bench {

// The best of `ponovitev` runs in seconds; *izid is the last run's exit
// status (not 0: espeak-ng did not run, the time is then of no use). The
// path goes to the shell quoted, so one holding a quote gives -1 and no
// run.
inline double CasEspeak(const std::string &pot, int ponovitev, int *izid) {
  if (pot.find('\'') != std::string::npos) {
    *izid = -1;
    return -1;
  }
  const std::string ukaz = "espeak-ng -v sl -w /dev/null -f '" + pot + "'";
  *izid = 0;
  double sekund = 1e30;
  for (int i = 0; i < ponovitev && *izid == 0; ++i) {
    auto zacetek = std::chrono::steady_clock::now();
    *izid = std::system(ukaz.c_str());
    sekund =
        std::min(sekund, std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count());
  }
  return sekund;
}

}  // namespace bench
