// Words per second of word pronunciation over the collection file:
//
//   izgovorjava_bench [--bytes N] FOLDER TEXT.txt
//
// FOLDER holds LRSLSL.TPZ. The first N bytes of the UTF-8 text (10,240 when
// not given), cut at the last line end within them, are split into words
// (runs of letters with their marks). Each word is accented and pronounced
// as the grapheme-to-phoneme stage does it: NaglasiBesedo with the base
// notifier and the stage's collection, on failure once more without both
// (the collection reading the paradigms of the rule accents), then
// IzgovoriBesedo. The words are made outside the clock; the text is gone
// through again until a second has been measured. Prints the words,
// the time, the words per second (the target is 100,000 on one core) and
// the words by accent source. Exit status 1 when the collection cannot be
// had or the text has no words; 2 for a wrong command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/interface/jezik.h"
#include "engine/interface/stopnje.h"
#include "lang/interface/zagon.h"
#include "platform/codepage.h"
#include "platform/ctype16.h"

namespace {

constexpr double kCilj = 100000;

int Uporaba() {
  std::fprintf(stderr, "usage: izgovorjava_bench [--bytes N] FOLDER TEXT.txt\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  long bajtov = 10240;
  const char *mapa = nullptr, *pot = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--bytes" && i + 1 < argc)
      bajtov = std::atol(argv[++i]);
    else if (a.rfind("--", 0) == 0)
      return Uporaba();
    else if (!mapa)
      mapa = argv[i];
    else if (!pot)
      pot = argv[i];
    else
      return Uporaba();
  }
  if (!mapa || !pot || bajtov <= 0) return Uporaba();

  std::ifstream vhod(pot, std::ios::binary);
  if (!vhod) {
    std::fprintf(stderr, "izgovorjava_bench: %s cannot be read\n", pot);
    return 2;
  }
  std::string besedilo((std::istreambuf_iterator<char>(vhod)), std::istreambuf_iterator<char>());
  if (besedilo.size() > static_cast<size_t>(bajtov)) {
    size_t konec = besedilo.rfind('\n', static_cast<size_t>(bajtov) - 1);
    besedilo.resize(konec == std::string::npos ? 0 : konec + 1);
  }
  RNizU u(besedilo.data(), besedilo.size(), CP_UTF8);

  // The words: runs of letters, each letter with its marks.
  std::vector<std::u16string> besede;
  const char16_t *p = u.VrniNiz();
  const size_t n = u.VrniDolzino();
  for (size_t i = 0; i < n;) {
    if (!iswalpha16(p[i])) {
      ++i;
      continue;
    }
    size_t k = i;
    while (k < n && iswalpha16(p[k])) k += DolzinaZnaka(p + k, n - k);
    besede.emplace_back(p + i, k - i);
    i = k;
  }
  if (besede.empty()) {
    std::fprintf(stderr, "izgovorjava_bench: no words in the first %ld bytes of %s\n", bajtov, pot);
    return 1;
  }

  const std::string imenik = std::string(mapa) + "/";
  RNizU imenikU(imenik.c_str(), imenik.size(), CP_UTF8);
  int32_t s =
      TJTInicializiraj(nullptr, imenikU.VrniNiz(), imenikU.VrniNiz(), imenikU.VrniNiz(), nullptr, 0, 0);
  ROraStopnjaZbr stopnja(1, 2);
  if (s >= 0) s = stopnja.Inicializiraj();
  if (s < 0) {
    std::fprintf(stderr, "izgovorjava_bench: no collection over %sLRSLSL.TPZ (0x%08X)\n", imenik.c_str(),
                 static_cast<unsigned>(s));
    return 1;
  }
  ROraObvestilnik obvestilnik;

  long izgovorjenih = 0, prehodov = 0;
  long poViru[5] = {};
  double sekund = 0;
  while (sekund < 1.0 || prehodov < 3) {
    std::vector<std::unique_ptr<ROraElBeseda>> elementi;
    elementi.reserve(besede.size());
    for (const auto &b : besede) elementi.emplace_back(new ROraElBeseda(b.data(), b.size(), BREZ_POLOZAJA));
    const auto zacetek = std::chrono::steady_clock::now();
    for (size_t i = 0; i < besede.size(); ++i) {
      ROraElBeseda &w = *elementi[i];
      const std::u16string &t = besede[i];
      if (NaglasiBesedo(w, &obvestilnik, stopnja.VrniZbirko(), t.data(), t.size()) < 0)
        NaglasiBesedo(w, nullptr, nullptr, t.data(), t.size(), stopnja.VrniZbirko());
      IzgovoriBesedo(w, &obvestilnik, t.data(), t.size());
    }
    sekund += std::chrono::duration<double>(std::chrono::steady_clock::now() - zacetek).count();
    izgovorjenih += static_cast<long>(besede.size());
    if (prehodov++ == 0)
      for (const auto &e : elementi)
        if (e->virNaglasa >= 0 && e->virNaglasa < 5) ++poViru[e->virNaglasa];
  }
  stopnja.Sprosti();
  TJTZakljuci();

  const double naSekundo = sekund > 0 ? static_cast<double>(izgovorjenih) / sekund : 0.0;
  std::printf("%zu words in %zu bytes of text, %ld passes\n", besede.size(), besedilo.size(), prehodov);
  std::printf("%.3f s, %.0f words per second (target %.0f on one core: %s)\n", sekund, naSekundo, kCilj,
              naSekundo >= kCilj ? "met" : "not met");
  std::printf("accent sources: dictionary %ld, notifier %ld, rules %ld, the text's marks %ld\n", poViru[1],
              poViru[2], poViru[3], poViru[4]);
  return 0;
}
