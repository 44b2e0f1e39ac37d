/*
 * Fits the phoneme durations of a prosody block to the lengths of recorded phones. DeliEnot
 * measures both sides of each unit's boundary in milliseconds, DolzineGlasov joins these into one
 * length per phone, and UskladiTrajanja spreads the lengths over phonemes that share the same
 * durations, keeping their mean.
 */
#include "tools/glas/trajanja.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Byte offsets in the block: the row of code c has its minimum at 8 + 56c and four durations from
// 24 + 56c.
constexpr size_t kNajmanj = 8, kTrajanja = 24, kVrstica = 56;

// Sorts its own copy. The list must not be empty, which holds for callers that pass only lists
// with a value pushed.
double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}  // namespace

bool DeliEnot(const REstSkupina &skupina, std::vector<T_DELAENOTE> &deli, std::string &napaka) {
  deli.clear();
  for (const T_ENOTAEST &e : skupina.Enote()) {
    std::vector<T_OKVIRLPC> okvirji;
    std::vector<double> signal;
    uint32_t frekvenca;
    if (!skupina.PreberiSled(e, okvirji, napaka) || !skupina.PreberiSignal(e, signal, frekvenca, napaka))
      return false;
    double meja = okvirji[e.mejniOkvir].cas * 1000;
    double konec = 1000.0 * static_cast<double>(signal.size()) / frekvenca;
    // A boundary mark behind the end of the signal gives a right part of 0, not a negative length.
    deli.push_back({e.ime, meja, std::max(konec - meja, 0.0)});
  }
  return true;
}

std::map<std::string, double> DolzineGlasov(const std::vector<T_DELAENOTE> &deli, const std::string &premor) {
  std::map<std::string, std::vector<double>> prvi, drugi;
  for (const T_DELAENOTE &d : deli) {
    size_t crta = d.ime.find('-');
    if (crta == std::string::npos) continue;
    std::string levi = d.ime.substr(0, crta), desni = d.ime.substr(crta + 1);
    // In "a-b" the right part is the beginning of b and the left part the end of a. "#-a"
    // therefore counts for a, but "a-#" does not.
    if (desni != premor) prvi[desni].push_back(d.desni);
    if (levi != premor && desni != premor) drugi[levi].push_back(d.levi);
  }
  std::map<std::string, double> dolzine;
  // A phone needs both a beginning and an end; with only one of them it gets no length.
  for (const auto &[glas, v] : prvi)
    if (auto d = drugi.find(glas); d != drugi.end()) dolzine[glas] = Mediana(v) + Mediana(d->second);
  return dolzine;
}

void UskladiTrajanja(T_ORAPROZODIJA &blok, const T_PRESLIKAVA &p,
                     const std::map<std::string, double> &dolzine) {
  using Razred = std::array<float, 4>;
  // Keyed by the four original durations, collected before the first write, so scaling one row
  // cannot move another to a different class.
  std::map<Razred, std::vector<std::pair<T_ORAFONEM, double>>> razredi;
  for (T_ORAFONEM c = 1; c <= NAJVECJI_FONEM; ++c) {
    auto f = p.fonemi.find(c);
    // A variant without a phone of its own takes that of its base.
    if (f == p.fonemi.end()) f = p.fonemi.find(VrniOsnovniFonem(c));
    if (f == p.fonemi.end() || f->second == p.premor) continue;
    auto d = dolzine.find(f->second);
    if (d == dolzine.end() || !(d->second > 0)) continue;
    Razred r;
    for (size_t k = 0; k < 4; ++k) r[k] = blok.Vrni<float>(kTrajanja + kVrstica * c + 4 * k);
    razredi[r].push_back({c, d->second});
  }
  for (const auto &[r, clani] : razredi) {
    // A single member is its own mean, so its factor would be 1.
    if (clani.size() < 2) continue;
    double vsota = 0;
    for (const auto &[c, d] : clani) vsota += d;
    const double povprecje = vsota / static_cast<double>(clani.size());
    for (const auto &[c, d] : clani) {
      // For lengths 130, 100 and 120 the mean is 116.67: the first gets 1.114, so 70 ms becomes 78
      // and a minimum of 35 becomes 39.
      const double w = d / povprecje;
      for (size_t k = 0; k < 4; ++k)
        blok.Nastavi<float>(kTrajanja + kVrstica * c + 4 * k, static_cast<float>(r[k] * w));
      const size_t m = kNajmanj + kVrstica * c;
      blok.Nastavi<uint32_t>(m, static_cast<uint32_t>(std::lround(blok.Vrni<uint32_t>(m) * w)));
    }
  }
}
