// How the Tonovec voice sounds beside espeak-ng -v sl, measured from the
// audio of both in the same run:
//   - sample jumps per second of speech over the first 10 kB of the text
//     (a step over 1000 and over 8 times the RMS of the first difference
//     in the 5 ms around it), and the level of the active frames;
//   - the melody: how many 50 ms steps of the pitch track are flat and how
//     many jump by more than 2.5 semitones, and the mean slope of F0 over
//     the stretches of speech between pauses;
//   - over the text's first 30 questions, the F0 change of the last 0.3 s
//     of voicing (a pitch track of the audio): its mean, and how many rise
//     by 2 semitones or more, for the yes/no questions and the questions
//     that start with a question word apart.
//
//   zvok_bench [TEXT]
//
// TEXT is the Slovenian text of Debian's translation catalogs
// (tools/slovar/catalogs.py); without it the bench runs that script.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "espeak.h"
#include "katalogi.h"
#include "testsupport/sound_measures.h"

namespace {

struct T_ZVOK {
  uint32_t frekvenca = 0;
  std::vector<int16_t> x;
};

T_ZVOK PreberiWav(const std::string &pot) {
  T_ZVOK z;
  std::string w = bench::PreberiDatoteko(pot);
  // The chunks up to "data".
  for (size_t p = 12; p + 8 <= w.size();) {
    uint32_t n;
    std::memcpy(&n, &w[p + 4], 4);
    if (!w.compare(p, 4, "fmt ") && p + 16 <= w.size()) std::memcpy(&z.frekvenca, &w[p + 12], 4);
    if (!w.compare(p, 4, "data")) {
      size_t k = std::min<size_t>(n, w.size() - p - 8) / 2;
      z.x.resize(k);
      std::memcpy(z.x.data(), &w[p + 8], 2 * k);
      break;
    }
    p += 8 + n;
  }
  return z;
}

// The text file spoken by one of the two into a WAV file.
T_ZVOK Govori(bool espeak, const std::string &besedilo, const std::string &tmp) {
  const std::string vhod = tmp + ".txt", wav = tmp + ".wav";
  std::ofstream(vhod, std::ios::binary) << besedilo;
  bench::T_IZVEDBA p =
      espeak ? bench::Pozeni({"espeak-ng", "-v", "sl", "-w", wav, "-f", vhod})
             : bench::Pozeni({ORATEL_GOVORI, "--podatki", ORATEL_PODATKI, "-q", "-o", wav, "-f", vhod});
  T_ZVOK z;
  if (p.koda == 0) z = PreberiWav(wav);
  std::remove(vhod.c_str());
  std::remove(wav.c_str());
  return z;
}

bool ZacneZVprasalnico(const std::string &v) {
  static const char *const kBesede[] = {"kdo", "kaj",    "kje",    "kdaj",   "zakaj",  "kako",       "koliko",
                                        "kam", "kateri", "katera", "katero", "kateri", "kak\xc5\xa1"};
  std::string prva;
  for (char c : v) {
    if (c == ' ' || c == ',') break;
    prva += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  for (const char *b : kBesede)
    if (prva.rfind(b, 0) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string tmp = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                          "/zvok_bench." + std::to_string(getpid());
  const std::string katalogi =
      bench::BesediloKatalogov(argc, argv, "zvok_bench", ORATEL_PYTHON, ORATEL_CATALOGS);
  if (katalogi.empty()) return 2;
  const std::string b10k = bench::ZacetekBesedila(katalogi, 10240);
  std::vector<std::string> vprasanja;
  std::istringstream vrstice(katalogi);
  for (std::string v; std::getline(vrstice, v) && vprasanja.size() < 30;)
    if (!v.empty() && v.back() == '?') vprasanja.push_back(v);
  std::printf("text: %zu bytes of the catalogs' Slovenian text; %zu questions\n", b10k.size(),
              vprasanja.size());

  for (bool espeak : {false, true}) {
    const char *ime = espeak ? "espeak-ng -v sl" : "oratel Tonovec";
    T_ZVOK z = Govori(espeak, b10k, tmp);
    if (z.x.empty()) {
      std::printf("%s: did not speak\n", ime);
      return 1;
    }
    oratel_test::SampleJumps s = oratel_test::CountSampleJumps(z.x.data(), z.x.size(), z.frekvenca);
    std::printf("%-16s sample jumps: %zu in %.1f s of speech, %.3f per second; active level %.1f dBFS\n", ime,
                s.jumps, s.speechSeconds, s.PerSecond(),
                oratel_test::ActiveLevelDb(z.x.data(), z.x.size(), z.frekvenca));
    // The melody: 50 ms steps of the pitch track where both ends are voiced.
    oratel_test::PitchTrack t = oratel_test::TrackPitch(z.x.data(), z.x.size(), z.frekvenca);
    size_t korakov = 0, ravnih = 0, skokov = 0;
    for (size_t k = 0; k + 5 < t.f0.size(); ++k) {
      if (t.f0[k] == 0 || t.f0[k + 5] == 0) continue;
      double d = std::fabs(12 * std::log2(t.f0[k + 5] / t.f0[k]));
      ++korakov;
      ravnih += d < 0.1;
      skokov += d > 2.5;
    }
    // Declination: the slope of F0 (semitones a second, least squares)
    // over each stretch between pauses of 150 ms or more that holds at
    // least a second of voicing, on average.
    double nagibi = 0;
    int odsekov = 0;
    size_t od = 0;
    std::vector<oratel_test::Silence> premori =
        oratel_test::SilentRuns(z.x.data(), z.x.size(), z.frekvenca, 0.15);
    premori.push_back({z.x.size(), z.x.size()});
    for (const oratel_test::Silence &p : premori) {
      double n = 0, st = 0, sf = 0, stt = 0, stf = 0;
      for (size_t k = od / (z.frekvenca / 100); k < t.f0.size() && k * (z.frekvenca / 100) < p.start; ++k) {
        if (t.f0[k] == 0) continue;
        double x = k * t.hop, y = 12 * std::log2(t.f0[k] / 100);
        n += 1, st += x, sf += y, stt += x * x, stf += x * y;
      }
      if (n >= 100 && n * stt - st * st > 0) {
        nagibi += (n * stf - st * sf) / (n * stt - st * st);
        ++odsekov;
      }
      od = p.end;
    }
    if (odsekov)
      std::printf("%-16s declination: %+.2f semitones a second over %d stretches between pauses\n", ime,
                  nagibi / odsekov, odsekov);
    if (korakov)
      std::printf(
          "%-16s melody: of %zu 50 ms steps %.1f%% flat (under 0.1 semitone), %.1f%% over 2.5 semitones\n",
          ime, korakov, 100.0 * ravnih / korakov, 100.0 * skokov / korakov);
    double vsota[2] = {0, 0};
    int stevilo[2] = {0, 0}, dvig[2] = {0, 0};
    for (const std::string &v : vprasanja) {
      T_ZVOK q = Govori(espeak, v + "\n", tmp);
      double d =
          oratel_test::FinalChangeSemitones(oratel_test::TrackPitch(q.x.data(), q.x.size(), q.frekvenca));
      int k = ZacneZVprasalnico(v);
      vsota[k] += d;
      ++stevilo[k];
      dvig[k] += d >= 2;
    }
    for (int k = 0; k < 2; ++k)
      if (stevilo[k])
        std::printf("%-16s %s: last 0.3 s %+.2f semitones on average, %d of %d rise by 2 or more\n", ime,
                    k ? "question-word questions" : "yes/no questions", vsota[k] / stevilo[k], dvig[k],
                    stevilo[k]);
  }
  std::printf("  goal: jumps per second at most 0.1; yes/no questions rise by at least 2 semitones\n");
  return 0;
}
