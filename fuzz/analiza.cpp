// The engine's front analyser over any text with bookmarks, as the
// speech-API front hands it over: the first byte chooses basic parsing and
// the number of bookmarks (bits 1-3), a 16-bit position each follows, the
// rest is UTF-16 (little-endian pairs), lone surrogates, NULs and marks
// included. Every call succeeds until the end of the text, which comes
// within a call per unit; words and punctuation lie in order inside the
// text; every bookmark comes out once, in its order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/analiza_pomoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podatki, size_t n) {
  if (n == 0) return 0;
  ROraAnalizator &a = AnalizatorMaleZbirke<ROraAnalizator>();
  const uint8_t izbira = podatki[0];
  const size_t zaznamkov = std::min<size_t>((izbira >> 1) & 7, (n - 1) / 2);
  size_t i = 1;
  std::vector<uint16_t> mesta;
  for (size_t k = 0; k < zaznamkov; ++k, i += 2) mesta.push_back(podatki[i] | (podatki[i + 1] << 8));
  std::u16string t;
  for (; i + 1 < n; i += 2) t += static_cast<char16_t>(podatki[i] | (podatki[i + 1] << 8));
  for (uint16_t &m : mesta) m = static_cast<uint16_t>(m % (t.size() + 1));
  std::sort(mesta.begin(), mesta.end());

  // Text elements between the bookmarks, each named by its order.
  a.Ponastavi();
  a.NastaviOsnovnoRazclembo(izbira & 1);
  a.NastaviVhodnoBesedilo(t.data(), t.size());
  a.besediloAnalize.Pripravi(t.size() + 1);
  std::copy(t.begin(), t.end(), a.besediloAnalize.VrniNiz());
  a.besediloAnalize.NastaviDolzino(t.size());
  size_t od = 0;
  for (size_t k = 0; k < mesta.size(); ++k) {
    a.vhodniElementi.DodajElement(new ROraElBesedilo(t.data() + od, mesta[k] - od, {od, mesta[k]}));
    const char16_t ime = static_cast<char16_t>(u'A' + k);
    a.vhodniElementi.DodajElement(new ROraElZaznamek(&ime, 1, {mesta[k], mesta[k]}));
    od = mesta[k];
  }
  a.vhodniElementi.DodajElement(new ROraElBesedilo(t.data() + od, t.size() - od, {od, t.size()}));

  std::vector<std::u16string> vsa;
  for (size_t k = 0; k < mesta.size(); ++k) vsa.emplace_back(1, static_cast<char16_t>(u'A' + k));
  Check(RazcleniDoKonca(a, true) == vsa, "a bookmark lost, doubled or out of order");
  return 0;
}
