// The parse scorer over any bytes: the input's first part is a tree text,
// the rest the stored texts of constituents 1, 2, ... (split at NUL bytes).
// Every phrase scoring and expansion ends, and no text grows past 5000
// characters; the same text scored as a clause in each mode keeps the
// clause-frame stack within its bound and gives one of its results.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/gtest_property.h"
#include "lang/tests/support/ocenjevalnikpomoc.h"

namespace {
pomoc::ROcenjevanje *g_r;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzgtest::AbortOnFailedAssertions();
  g_r = new pomoc::ROcenjevanje;
  for (int i = 0; i < 8; ++i)
    g_r->Pomen(static_cast<char>('a' + i), i % 2 ? 0x4 : 0x10, 0, {{32, 1}, {104, 2}});
  g_r->Besede("Mama kuha kosilo .");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podatki, size_t n) {
  std::vector<std::string> deli(1);
  for (size_t i = 0; i < n && deli.size() < 40; ++i) {
    if (podatki[i] == 0)
      deli.emplace_back();
    else if (deli.back().size() < 4000)
      deli.back() += static_cast<char>(podatki[i]);
  }
  auto &r = *g_r;
  r.jedro.steviloSestavnikov = 1;
  r.jedro.dolzinaBesedilaSestavnikov = 1001;
  for (size_t k = 1; k < deli.size(); ++k) {
    const std::string &d = deli[k];
    r.Sestavnik(static_cast<int32_t>(k), d, static_cast<int16_t>(d.empty() ? 0 : d[0] % 4),
                static_cast<uint16_t>(d.size() > 2 && d[1] == '-' ? d.size() / 2 : 0),
                static_cast<int64_t>(k));
  }
  r.jedro.ocenjevanjaStavkov = 0;
  for (int32_t koncno : {0, 1}) {
    std::vector<char> t(deli[0].begin(), deli[0].end());
    t.resize(t.size() + 5001, 0);
    uint16_t glava = 0;
    r.o.OceniZvezo(t.data(), nullptr, nullptr, &glava, koncno);
    EXPECT_TRUE(std::strlen(t.data()) <= (deli[0].size() > 5000 ? deli[0].size() : 5000));
    EXPECT_TRUE(glava < t.size());
  }
  for (int32_t nacin = 0; nacin < 3; ++nacin) {
    r.jedro.steviloOkvirjev = 0;
    r.jedro.zapisaniOkvirji = 0;
    r.jedro.ocenjevanjaStavkov = 0;
    T_STANJE_ANALIZE s{};
    s.crke[0] = 'm';
    s.crke[1] = 'e';
    s.crke[3] = 't';
    r.Okvir(0, 3);
    int64_t ocena = 0;
    const int32_t izid = r.o.OceniStavek(deli[0].c_str(), &ocena, &s, 0, nacin == 1, nacin == 2, nacin == 2);
    EXPECT_TRUE(nacin == 1 ? izid >= -1000000000 && izid <= 1000000000 : izid >= -1 && izid <= 3);
    EXPECT_TRUE(r.jedro.steviloOkvirjev == (nacin == 0 && izid == 0 ? 1 : 0));
    EXPECT_TRUE(std::memchr(r.jedro.okvirji[0].besedilo, 0, 5000) != nullptr);
  }
  std::vector<char> sestava(deli[0].begin(), deli[0].end());
  sestava.push_back(0);
  r.o.OceniSestavoStavka(sestava.data(), 0, 0);
  std::vector<char> cilj(5001 + deli[0].size() + 1, 0);
  r.o.RazsiriSklice(cilj.data(), deli[0].c_str());
  EXPECT_TRUE(std::strlen(cilj.data()) <= 5000);
  return 0;
}
