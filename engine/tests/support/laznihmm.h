// The engine's tests of the HMM stage speak through a stand-in of the
// plug-in (tests/support/laznivticnik.cpp), bound as the real one is.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface/vticnik.h"

namespace lazni {

inline std::u16string Pot(const char *pot) {
  return std::u16string(pot, pot + std::char_traits<char>::length(pot));
}

// What the stand-in's next calls do.
enum Nacin { NORMALNO = 0, BREZ_VZORCEV = 1, SLAB_OBSEG = 2, BREZ_GLASU = 3 };

// Binds the stand-in for one test and unbinds it after.
class Vticnik : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(NaloziVticnikHMM(Pot(ORATEL_LAZNI_VTICNIK).c_str()), 0);
    ASSERT_TRUE(VrniVticnikHMM().JeVezan());
    HMODULE m = VrniVticnikHMM().modul;
    nastavi_ =
        reinterpret_cast<void (*)(const char *, const char *, int, int)>(GetProcAddress(m, "Lazni_Nastavi"));
    dnevnik_ = reinterpret_cast<const char *(*)()>(GetProcAddress(m, "Lazni_Dnevnik"));
    pocisti_ = reinterpret_cast<void (*)()>(GetProcAddress(m, "Lazni_Pocisti"));
    ASSERT_TRUE(nastavi_ && dnevnik_ && pocisti_);
    Nastavi("2.0", "32000");
    pocisti_();
  }
  void TearDown() override { SprostiVticnikHMM(); }

  // Null leaves the key unanswered.
  void Nastavi(const char *razlicica, const char *frekvenca, int nacin = NORMALNO, int vzorcevNaFon = 10) {
    nastavi_(razlicica, frekvenca, nacin, vzorcevNaFon);
  }
  // The log's lines since the last call.
  std::vector<std::string> Dnevnik() {
    std::vector<std::string> vrstice;
    std::string vse = dnevnik_(), v;
    for (char c : vse) {
      if (c == '\n') {
        vrstice.push_back(v);
        v.clear();
      } else {
        v += c;
      }
    }
    pocisti_();
    return vrstice;
  }

 private:
  void (*nastavi_)(const char *, const char *, int, int) = nullptr;
  const char *(*dnevnik_)() = nullptr;
  void (*pocisti_)() = nullptr;
};

}  // namespace lazni
