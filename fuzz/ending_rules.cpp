// Ending-rule files: every rule read has an ending, its measured length, a
// tag of at most 19 letters and at most five non-empty exceptions, and the
// table written back as a rule file reads as the same table.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/jedro/kopica.h"
#include "fuzz/property.h"
#include "lang/dictionaries/pravilakoncnic.h"

namespace {

// Null equals only null, so a missing string differs from an empty one.
bool Same(const char *a, const char *b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

// Writes one line a rule, its fields parted by tabs and its exceptions by commas.
std::string Text(const T_PRAVILOKONCNICE *r, size_t n) {
  std::string t;
  for (size_t i = 0; i < n; ++i) {
    t += std::string(r[i].koncnica) + '\t' + r[i].koncnicaLeme + '\t' + r[i].oznaka;
    // The fourth field is written, even if empty, whenever exceptions follow, to keep them in the
    // fifth. Ending "a", an empty koncnicaLeme, tag "X" and exceptions p and q give a, tab, tab,
    // X, tab, tab, p,q.
    if (r[i].neuporabljeno || r[i].izjeme[0])
      t += std::string("\t") + (r[i].neuporabljeno ? r[i].neuporabljeno : "");
    // A full list has no null after its last exception, so the count must stop the loop too.
    for (size_t k = 0; k < TJT_STEVILO_IZJEM && r[i].izjeme[k]; ++k)
      t += (k ? "," : "\t") + std::string(r[i].izjeme[k]);
    t += '\n';
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  size_t n = 0;
  T_PRAVILOKONCNICE *r = RazcleniPravilaKoncnic(reinterpret_cast<const char *>(data), size, &n);
  Check(r != nullptr, "a table is made");
  for (size_t i = 0; i < n; ++i) {
    Check(r[i].koncnica && r[i].koncnica[0], "every rule has an ending");
    // A negative length turns into a huge size_t and fails as well.
    Check(static_cast<size_t>(r[i].dolzina) == std::strlen(r[i].koncnica), "lengths are measured");
    Check(r[i].koncnicaLeme && r[i].oznaka && r[i].oznaka[0] && std::strlen(r[i].oznaka) <= 19,
          "a tag of 19");
    for (size_t k = 0; k < TJT_STEVILO_IZJEM && r[i].izjeme[k]; ++k)
      Check(r[i].izjeme[k][0], "no empty exception");
  }
  // One entry past the n rules is readable, and its null ending closes the table.
  Check(r[n].koncnica == nullptr, "the table ends");
  std::string t = Text(r, n);
  size_t m = 0;
  T_PRAVILOKONCNICE *s = RazcleniPravilaKoncnic(t.data(), t.size(), &m);
  Check(s && m == n, "the written table reads back whole");
  for (size_t i = 0; i < n; ++i) {
    bool same = Same(r[i].koncnica, s[i].koncnica) && Same(r[i].koncnicaLeme, s[i].koncnicaLeme) &&
                Same(r[i].oznaka, s[i].oznaka);
    // Every slot is compared, the null ones too, so an exception gained or lost is noticed.
    for (size_t k = 0; k < TJT_STEVILO_IZJEM; ++k) same = same && Same(r[i].izjeme[k], s[i].izjeme[k]);
    Check(same, "the written table reads back the same");
  }
  SprostiBlok(r);
  SprostiBlok(s);
  return 0;
}
