/*
 * Measures 16-bit samples in passes over the caller's buffer, keeping no state between calls.
 * ActiveFrames cuts the signal into 10 ms frames and hands on the loud ones, which gives the
 * speech duration and level; CountSampleJumps takes its duration from there too. TrackPitch
 * applies the same RMS threshold to its own longer frames, and FinalChangeSemitones reads the
 * finished track. The quiet and silence scans judge single samples instead.
 */
#include "testsupport/sound_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace oratel_test {

namespace {
// 10^(-45/20) is about 0.005623, which puts the threshold at an RMS of about 184.
constexpr double kSpeechRms = 32768.0 * 0.005623;  // -45 dBFS

// Passes f the sum of squares rather than the RMS, so callers can add energy across frames. A tail
// shorter than a frame is left out: at 16000 Hz m is 160, and of 400 samples the last 80 go
// unmeasured.
template <class F>
void ActiveFrames(const int16_t *x, size_t n, uint32_t rate, F f) {
  const size_t m = std::max<size_t>(1, rate / 100);
  for (size_t i = 0; i + m <= n; i += m) {
    double e = 0;
    for (size_t j = i; j < i + m; ++j) e += static_cast<double>(x[j]) * x[j];
    if (std::sqrt(e / static_cast<double>(m)) > kSpeechRms) f(e, m);
  }
}

// Takes a copy to sort; an even count gives the upper middle value, so {100, 120} gives 120.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
}  // namespace

double SpeechSeconds(const int16_t *x, size_t n, uint32_t rate) {
  size_t samples = 0;
  ActiveFrames(x, n, rate, [&](double, size_t m) { samples += m; });
  return rate ? static_cast<double>(samples) / rate : 0;
}

double ActiveLevelDb(const int16_t *x, size_t n, uint32_t rate) {
  double e = 0;
  size_t samples = 0;
  ActiveFrames(x, n, rate, [&](double fe, size_t m) {
    e += fe;
    samples += m;
  });
  if (!samples) return -INFINITY;
  // Averages energy over the active samples before taking the logarithm, so loud frames weigh more
  // than in a mean of decibels.
  return 20 * std::log10(std::sqrt(e / static_cast<double>(samples)) / 32768.0);
}

SampleJumps CountSampleJumps(const int16_t *x, size_t n, uint32_t rate) {
  SampleJumps s;
  s.speechSeconds = SpeechSeconds(x, n, rate);
  if (n < 2) return s;
  const int64_t r = std::max<int64_t>(1, rate / 200), oneMs = std::max<int64_t>(1, rate / 1000);
  // Squared first differences and their running sum.
  std::vector<double> d2(n, 0), sum(n + 1, 0);
  for (size_t i = 1; i < n; ++i) {
    double d = static_cast<double>(x[i]) - x[i - 1];
    d2[i] = d * d;
  }
  // sum[b + 1] - sum[a] is then the energy of steps a to b without rescanning the window.
  for (size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + d2[i];
  // Far enough back that a jump at index 1 still counts.
  int64_t last = -oneMs - 1;
  for (int64_t i = 1; i < static_cast<int64_t>(n); ++i) {
    double step = std::sqrt(d2[i]);
    if (step <= 1000) continue;
    int64_t a = std::max<int64_t>(1, i - r), b = std::min<int64_t>(static_cast<int64_t>(n) - 1, i + r);
    double e = sum[b + 1] - sum[a] - d2[i];
    int64_t m = b - a;  // samples in the window but the step
    double rms = m > 0 ? std::sqrt(std::max(0.0, e) / static_cast<double>(m)) : 0;
    // With a surrounding RMS of 100 a step of 1200 passes (over 800); with 200 it does not (under
    // 1600).
    if (step <= 8 * rms) continue;
    if (i - last > oneMs) {
      ++s.jumps;
      s.where.push_back(static_cast<size_t>(i));
    }
    // Moves on for uncounted steps too, so a chain with gaps of at most 1 ms stays one jump
    // however long it lasts.
    last = i;
  }
  return s;
}

size_t LongestQuietRun(const int16_t *x, size_t from, size_t to, int limit) {
  size_t best = 0, run = 0;
  for (size_t i = from; i < to; ++i) {
    run = std::abs(static_cast<int>(x[i])) <= limit ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

size_t LongestQuietRunAfterAStep(const int16_t *x, size_t from, size_t to, int limit, int loud) {
  size_t best = 0;
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i) {
    if (std::abs(static_cast<int>(x[i - 1])) < loud || std::abs(static_cast<int>(x[i])) > limit) continue;
    size_t e = i;
    while (e < to && std::abs(static_cast<int>(x[e])) <= limit) ++e;
    best = std::max(best, e - i);
    // x[e] is above the limit, so no run starts there; the loop's ++i next tests it as the loud
    // sample.
    i = e;
  }
  return best;
}

PitchTrack TrackPitch(const int16_t *x, size_t n, uint32_t rate) {
  PitchTrack t;
  const int64_t hop = rate / 100, half = static_cast<int64_t>(rate) / 50;  // 10 ms, 20 ms
  const int64_t lagMin = rate / 400, lagMax = rate / 60;
  std::vector<double> raw;
  std::vector<double> w(static_cast<size_t>(2 * half));
  for (int64_t c = 0; c <= static_cast<int64_t>(n); c += hop) {
    double f0 = 0;
    int64_t a = c - half;
    if (a >= 0 && c + half + lagMax <= static_cast<int64_t>(n)) {
      double mean = 0;
      for (int64_t j = 0; j < 2 * half + lagMax; ++j) mean += x[a + j];
      mean /= static_cast<double>(2 * half + lagMax);
      double e0 = 0;
      for (int64_t j = 0; j < 2 * half; ++j) {
        w[j] = x[a + j] - mean;
        e0 += w[j] * w[j];
      }
      if (std::sqrt(e0 / static_cast<double>(2 * half)) > kSpeechRms) {
        std::vector<double> r(static_cast<size_t>(lagMax + 2), 0);
        for (int64_t lag = lagMin - 1; lag <= lagMax + 1; ++lag) {
          double xy = 0, e1 = 0;
          for (int64_t j = 0; j < 2 * half; ++j) {
            double y = x[a + j + lag] - mean;
            xy += w[j] * y;
            e1 += y * y;
          }
          // Dividing by both windows' energies keeps a change of loudness from lowering the match.
          r[lag] = e1 > 0 ? xy / std::sqrt(e0 * e1) : 0;
        }
        double best = 0;
        for (int64_t lag = lagMin; lag <= lagMax; ++lag) best = std::max(best, r[lag]);
        // The shortest lag at a peak near the best keeps off octave errors
        // downwards.
        for (int64_t lag = lagMin; lag <= lagMax && best > 0.6; ++lag)
          if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // Fits a parabola through the peak and its neighbours for a fractional lag: 0.80,
            // 0.90, 0.86 give d of about 0.21, so lag 80 becomes 80.21.
            double den = r[lag - 1] - 2 * r[lag] + r[lag + 1];
            double d = den != 0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / den : 0;
            f0 = rate / (static_cast<double>(lag) + std::clamp(d, -0.5, 0.5));
            break;
          }
      }
    }
    // Skipped and unvoiced frames add their 0 too, which keeps index k equal to k hops.
    raw.push_back(f0);
  }
  t.f0.resize(raw.size());
  for (size_t k = 0; k < raw.size(); ++k) {
    if (raw[k] == 0 || k == 0 || k + 1 == raw.size()) {
      t.f0[k] = raw[k];
      continue;
    }
    std::vector<double> v;
    for (size_t j = k - 1; j <= k + 1; ++j)
      if (raw[j] > 0) v.push_back(raw[j]);
    // Reads raw, so smoothed values never feed the next frame: 100, 200, 102 gives 102. Beside an
    // unvoiced frame the raw value stays.
    t.f0[k] = v.size() == 3 ? Median(v) : raw[k];
  }
  // Voiced islands shorter than 60 ms (the recorded voicing that runs into a
  // voiceless consonant, a join) are not the melody.
  for (size_t k = 0; k < t.f0.size();) {
    size_t e = k;
    while (e < t.f0.size() && t.f0[e] > 0) ++e;
    if (e - k < 6)
      for (size_t j = k; j < e; ++j) t.f0[j] = 0;
    k = e + 1;
  }
  return t;
}

double FinalChangeSemitones(const PitchTrack &t, double seconds) {
  int64_t last = static_cast<int64_t>(t.f0.size()) - 1;
  while (last >= 0 && t.f0[last] == 0) --last;
  if (last < 0) return 0;
  // By default span is 30 frames and edge 6, so start draws on last-30 to last-24 and end on
  // last-5 to last.
  const int64_t span = static_cast<int64_t>(std::lround(seconds / t.hop)),
                edge = static_cast<int64_t>(std::lround(0.06 / t.hop));
  std::vector<double> start, end;
  for (int64_t k = last - span; k <= last; ++k) {
    if (k < 0 || t.f0[k] == 0) continue;
    if (k <= last - span + edge) start.push_back(t.f0[k]);
    if (k > last - edge) end.push_back(t.f0[k]);
  }
  if (start.empty() || end.empty()) return 0;
  // Positive for a rise: 100 Hz to 200 Hz gives 12.
  return 12 * std::log2(Median(end) / Median(start));
}

std::vector<Silence> SilentRuns(const int16_t *x, size_t n, uint32_t rate, double minSeconds) {
  std::vector<Silence> out;
  const size_t m = static_cast<size_t>(minSeconds * rate);
  size_t start = 0;
  for (size_t i = 0; i <= n; ++i) {
    if (i < n && std::abs(static_cast<int>(x[i])) <= 8) continue;
    // The extra pass at i == n closes a run that reaches the end of the buffer; m > 0 keeps empty
    // runs out.
    if (i - start >= m && m > 0) out.push_back({start, i});
    start = i + 1;
  }
  return out;
}

}  // namespace oratel_test
