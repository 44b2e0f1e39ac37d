// Test support: a registry store of the test's own and a stand-in for the
// shared dictionary data whose loads and releases are counted.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "lang/common/zapisi.h"
#include "lang/interface/zagon.h"

namespace pomoc {

// Points both registry roots at a new temporary folder, removed at the end.
class ZacasniRegister {
 public:
  ZacasniRegister() {
    char predloga[] = "/tmp/oratel-lang-XXXXXX";
    imenik_ = mkdtemp(predloga);
    setenv("ORATEL_REGISTRY_MACHINE", (imenik_ / "m").c_str(), 1);
    setenv("ORATEL_REGISTRY_USER", (imenik_ / "u").c_str(), 1);
  }
  ~ZacasniRegister() { std::filesystem::remove_all(imenik_); }

 private:
  std::filesystem::path imenik_;
};

// The loader the tests install: the result of the next load is chosen, and
// the block of the last load is kept.
struct SkupniPodatki {
  static inline std::atomic<int> nalaganj{0};
  static inline std::atomic<int> sprostitev{0};
  static inline int32_t rezultat = 0;
  static inline T_TJTPARAMETRI zadnji{};

  static int32_t Nalozi(const T_TJTPARAMETRI *p) {
    ++nalaganj;
    zadnji = *p;
    return rezultat;
  }
  static int32_t Sprosti() {
    ++sprostitev;
    return 0;
  }
  static constexpr T_TJTSKUPNIPODATKI kPodatki{Nalozi, Sprosti};

  static void Namesti(int32_t r = 0) {
    nalaganj = 0;
    sprostitev = 0;
    rezultat = r;
    NastaviSkupnePodatkeTJT(&kPodatki);
  }
};

// Stops the library until it is no longer started.
inline void UstaviVse() {
  while (TJTZakljuci() == 0) {
  }
}

// The folder of the test program, with its final '/'.
inline std::u16string ImenikPrograma() {
  std::string s = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
  return std::u16string(s.begin(), s.end());
}

}  // namespace pomoc
