/*
 * Turns per-frame pitch, coded spectrum and coded aperiodicity into a waveform. VocodeWorld
 * converts log F0 to Hz and hands over to SynthesizeWorld, which checks the input before
 * Synthesize runs. Synthesize places pulses along the pitch track, then decodes and blends the
 * frames around a pulse and has PulseSynth add a 2048-sample response to a running sum. The row
 * cache and the noise generator carry state from pulse to pulse, so pulses are taken in time
 * order.
 */
#include "hmmvoice/world.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <utility>

namespace oratelsi {
namespace world {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr uint32_t kN = kWorldFftSize;
constexpr uint32_t kHalf = kWorldFftSize / 2;
constexpr uint32_t kMelKnots = 1024;
constexpr double kAlmostOne = 0.999999999999;
constexpr double kSafeGuard = 1e-12;
constexpr double kBandWidth = 3000.0;
constexpr double kUnvoicedF0 = 500.0;

// Linear interpolation through increasing knots; queries come in
// non-decreasing order and beyond the ends follow the end segments.
class Segments {
 public:
  Segments(const double *x, const double *y, uint32_t n) : x_(x), y_(y), n_(n) {}
  // seg_ moves only forward, so a query smaller than an earlier one may be extrapolated from the
  // wrong segment. It stops at n_ - 2 to keep seg_ + 1 a valid knot, hence at least two knots.
  double At(double t) {
    while (seg_ + 2 < n_ && t >= x_[seg_ + 1]) ++seg_;
    const double s = (t - x_[seg_]) / (x_[seg_ + 1] - x_[seg_]);
    return y_[seg_] + s * (y_[seg_ + 1] - y_[seg_]);
  }

 private:
  const double *x_;
  const double *y_;
  uint32_t n_;
  uint32_t seg_ = 0;
};

double Mel(double f) { return 1127.01048 * std::log(f / 700.0 + 1.0); }
double MelToHz(double mel) { return 700.0 * (std::exp(mel / 1127.01048) - 1.0); }

}  // namespace

// The quotient is cut towards zero: 16000 Hz gives 5000 / 3000, so 1 band; 48000 Hz is capped at
// 15000 / 3000 = 5; nonzero rates below 12000 Hz give 0.
int AperiodicityBands(uint32_t samplingRate) {
  return static_cast<int>(std::min(15000.0, samplingRate / 2.0 - kBandWidth) / kBandWidth);
}

void MelLogSpectrum(const float *codes, uint32_t count, ComplexFft &plan1024, std::complex<double> *work,
                    double *out) {
  // An inverse DCT-II of the codes, zero-padded to the knot count, through
  // one complex transform of half the knots' resolution.
  const double scale = std::sqrt(1024.0) * std::sqrt(2048.0);
  for (uint32_t j = 0; j < kMelKnots; ++j) {
    if (j < count) {
      const double angle = -kPi * j / 2048.0;
      work[j] = std::complex<double>(std::cos(angle), std::sin(angle)) * (codes[j] * scale);
    } else {
      work[j] = 0.0;
    }
  }
  // Code 0 weighs less than the others by the square root of 2. With scale it ends up multiplied
  // by 1024: a lone code 0 of 2 gives 2048 at every knot, and DecodeSpectrumFrame divides that
  // back to 2.
  work[0].real(work[0].real() / std::numbers::sqrt2);
  plan1024.Transform(work, -1);
  // Even knots lie in order in the first half of the transform and odd ones backwards in the
  // second: knots 0, 1, 2, 3 come from work[0], work[1023], work[1], work[1022].
  for (uint32_t p = 0; p < kMelKnots; ++p) {
    out[p] = (p % 2 == 0 ? work[p / 2] : work[kMelKnots - 1 - p / 2]).real();
  }
}

void DecodeSpectrumFrame(const float *codes, uint32_t count, uint32_t samplingRate, ComplexFft &plan1024,
                         std::complex<double> *work, double *bins) {
  double knotHz[kMelKnots + 2];
  double knotValue[kMelKnots + 2];
  MelLogSpectrum(codes, count, plan1024, work, knotValue + 1);
  const double nyquist = samplingRate / 2.0;
  const double melFloor = Mel(40.0);
  const double melCeil = Mel(std::min(nyquist, 20000.0));
  knotHz[0] = 0.0;
  for (uint32_t p = 0; p < kMelKnots; ++p) {
    // Dividing by the knot count, not one less, leaves the last mel knot a step below melCeil. The
    // Nyquist knot that follows is then distinct even when melCeil is Nyquist, and Segments
    // divides by that distance.
    knotHz[p + 1] = MelToHz(melFloor + p * (melCeil - melFloor) / kMelKnots);
  }
  knotHz[kMelKnots + 1] = nyquist;
  // Repeating the end values keeps the curve flat below 40 Hz and above the last mel knot, where
  // no code applies.
  knotValue[0] = knotValue[1];
  knotValue[kMelKnots + 1] = knotValue[kMelKnots];
  Segments curve(knotHz, knotValue, kMelKnots + 2);
  for (uint32_t k = 0; k < kWorldBins; ++k) {
    bins[k] = std::exp(curve.At(static_cast<double>(k) * samplingRate / kN) / kMelKnots);
  }
}

void DecodeAperiodicityFrame(const float *codes, int bands, uint32_t samplingRate, double *bins) {
  // This fill is the whole result for a frame found unvoiced below; otherwise every bin is
  // overwritten.
  std::fill(bins, bins + kWorldBins, kAlmostOne);
  if (bands > 0) {
    double mean = 0.0;
    for (int i = 0; i < bands; ++i) mean += codes[i];
    if (mean / bands > -0.5) return;  // an unvoiced frame: aperiodic throughout
  }
  std::vector<double> hz(bands + 2), value(bands + 2);
  hz[0] = 0.0;
  // Codes are decibels of amplitude, and the curve runs from -60 dB (0.001) at 0 Hz to just under
  // 0 dB at Nyquist. At 16000 Hz with one code of -20, bin 384 lies at 3000 Hz and becomes 0.1.
  value[0] = -60.0;
  for (int i = 1; i <= bands; ++i) {
    hz[i] = i * kBandWidth;
    value[i] = codes[i - 1];
  }
  hz[bands + 1] = samplingRate / 2.0;
  value[bands + 1] = -kSafeGuard;
  Segments curve(hz.data(), value.data(), bands + 2);
  for (uint32_t k = 0; k < kWorldBins; ++k) {
    bins[k] = std::pow(10.0, curve.At(static_cast<double>(k) * samplingRate / kN) / 20.0);
  }
}

std::vector<Pulse> Pulses(const double *f0, uint32_t frames, uint32_t samplingRate, double framePeriodSeconds,
                          uint32_t samples) {
  std::vector<Pulse> pulses;
  if (frames < 2 || samples < 2) return pulses;
  // An integer division: 16000 Hz gives 7 + 1 = 8 Hz, a period of 2000 samples. Pitches from this
  // bound up have periods shorter than the FFT window; lower ones count as unvoiced.
  const double lowest = samplingRate / kN + 1;
  std::vector<double> time(frames + 1), coarseF0(frames + 1), coarseVoiced(frames + 1);
  for (uint32_t f = 0; f < frames; ++f) {
    time[f] = f * framePeriodSeconds;
    coarseF0[f] = f0[f] < lowest ? 0.0 : f0[f];
    coarseVoiced[f] = coarseF0[f] == 0.0 ? 0.0 : 1.0;
  }
  time[frames] = frames * framePeriodSeconds;
  // The extra knot continues the line through the last two frames, which is why two are required.
  // Voicing 0 then 1 continues to 2, still voiced by the 0.5 threshold.
  coarseF0[frames] = coarseF0[frames - 1] * 2.0 - coarseF0[frames - 2];
  coarseVoiced[frames] = coarseVoiced[frames - 1] * 2.0 - coarseVoiced[frames - 2];

  Segments pitch(time.data(), coarseF0.data(), frames + 1);
  Segments voicing(time.data(), coarseVoiced.data(), frames + 1);
  const double rate = samplingRate;
  double total = 0.0, previousWrapped = 0.0;
  bool previousVoiced = false;
  for (uint32_t n = 0; n < samples; ++n) {
    const double t = n / rate;
    double hz = pitch.At(t);
    // The voicing edge falls midway between frames while the pitch is interpolated on its own:
    // between 0 and 200 Hz the voiced part begins near 100 Hz.
    const bool voiced = voicing.At(t) > 0.5;
    if (!voiced) hz = kUnvoicedF0;
    total += 2.0 * kPi * hz / rate;
    const double wrapped = std::fmod(total, 2.0 * kPi);
    // With phase steps below pi, so large a difference means that the phase passed a multiple of 2
    // pi between samples n - 1 and n.
    if (n > 0 && std::fabs(wrapped - previousWrapped) > kPi) {
      const double y1 = previousWrapped - 2.0 * kPi;
      // The linear crossing point between the two samples: phases 6.0 and 0.1 give y1 = -0.283 and
      // a shift of 0.283 / 0.383, about 0.74 of a sample after n - 1.
      const double shift = -y1 / (wrapped - y1);
      pulses.push_back({(n - 1) / rate, n - 1, shift / rate, previousVoiced});
    }
    previousWrapped = wrapped;
    previousVoiced = voiced;
  }
  return pulses;
}

// Each draw keeps 28 bits, so twelve of them sum to less than 12 * 2^28 and fit in 32 bits. Scaled
// by 2^28 the sum has mean 6 and variance 1, and subtracting 6 centres it.
double Noise::Next() {
  uint32_t sum = 0;
  for (int i = 0; i < 12; ++i) {
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = (w ^ (w >> 19)) ^ (t ^ (t >> 8));
    sum += w >> 4;
  }
  return sum / 268435456.0 - 6.0;
}

namespace {

// Decoded rows of the frames the current pulse reads; pulses move forward
// in time, so two rows are enough and every frame is decoded once.
class FrameRows {
 public:
  FrameRows(const WorldInput &in, int bands) : in_(in), bands_(bands), plan_(kMelKnots), work_(kMelKnots) {
    for (Row &r : rows_) {
      r.spectrum.resize(kWorldBins);
      r.aperiodicity.resize(kWorldBins);
    }
  }
  struct Row {
    int64_t frame = -1;
    std::vector<double> spectrum, aperiodicity;
  };
  // After the call, First() is frame lo and Second() frame hi.
  void Need(uint32_t lo, uint32_t hi) {
    // Going from frames 3 and 4 to 4 and 5 swaps the rows and decodes only 5. When lo equals hi
    // the second row keeps whatever it held, so Second() must not be read then.
    if (rows_[0].frame != lo) {
      if (rows_[1].frame == lo) {
        std::swap(rows_[0], rows_[1]);
      } else {
        Decode(rows_[0], lo);
      }
    }
    if (hi != lo && rows_[1].frame != hi) Decode(rows_[1], hi);
  }
  const Row &First() const { return rows_[0]; }
  const Row &Second() const { return rows_[1]; }

 private:
  void Decode(Row &r, uint32_t f) {
    DecodeSpectrumFrame(in_.codedSpectrum[f], in_.spectrumCodes, in_.samplingRate, plan_, work_.data(),
                        r.spectrum.data());
    DecodeAperiodicityFrame(in_.codedAperiodicity[f], bands_, in_.samplingRate, r.aperiodicity.data());
    r.frame = f;
  }
  const WorldInput &in_;
  int bands_;
  ComplexFft plan_;
  std::vector<std::complex<double>> work_;
  Row rows_[2];
};

class PulseSynth {
 public:
  PulseSynth()
      : fft_(kN),
        buffer_(kN),
        wave_(kN),
        periodic_(kN),
        aperiodic_(kN),
        dcRemover_(kN),
        spectrum_(kWorldBins),
        response_(kWorldBins),
        noiseSpectrum_(kWorldBins),
        halfLog_(kWorldBins) {
    double sum = 0.0;
    // A raised-cosine window, mirrored about the middle and then divided by its sum. As its
    // weights add up to 1, subtracting dc times the window takes exactly dc out of a response's
    // sum.
    for (uint32_t i = 0; i < kHalf; ++i) {
      dcRemover_[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * (i + 1.0) / (1.0 + kN));
      dcRemover_[kN - 1 - i] = dcRemover_[i];
      sum += 2.0 * dcRemover_[i];
    }
    for (double &r : dcRemover_) r /= sum;
  }

  // Adds one pulse's response around `index` into y.
  void Add(const double *envelope, const double *ratio, const Pulse &pulse, uint32_t noiseSize,
           uint32_t samplingRate, Noise &noise, double *y, uint32_t samples) {
    Periodic(envelope, ratio, pulse, samplingRate);
    Aperiodic(envelope, ratio, pulse.voiced, noiseSize, noise);
    const double gain = std::sqrt(static_cast<double>(noiseSize));
    // Window element 1023 falls on pulse.index. Index 100 gives offset -923, so the loop starts at
    // j = 923 and writes y[0]; offsets must therefore be signed.
    const int64_t offset = static_cast<int64_t>(pulse.index) - (kHalf - 1);
    const int64_t from = std::max<int64_t>(0, -offset);
    const int64_t to = std::min<int64_t>(kN, static_cast<int64_t>(samples) - offset);
    for (int64_t j = from; j < to; ++j) {
      // A pulse spreads its energy over the gap to the next one, so the periodic part is raised by
      // the root of that gap. The noise part needs no such gain: its energy grows with the number
      // of samples drawn.
      y[j + offset] += (periodic_[j] * gain + aperiodic_[j]) / kN;
    }
  }

 private:
  // From a half log amplitude (0 .. n / 2) to the minimum-phase spectrum
  // through the folded real cepstrum.
  void MinimumPhase() {
    // The half spectrum is mirrored (bin 1025 takes 1023) so that its transform, the cepstrum, is
    // real. Doubling entries 1 to 1023 and clearing those above 1024 keeps the log amplitude and
    // makes the imaginary part the minimum phase. Both buffer_ and spectrum_ are overwritten.
    for (uint32_t k = 0; k < kWorldBins; ++k) buffer_[k] = halfLog_[k];
    for (uint32_t k = kWorldBins; k < kN; ++k) buffer_[k] = halfLog_[kN - k];
    fft_.Forward(buffer_.data(), spectrum_.data());
    buffer_[0] = spectrum_[0].real();
    for (uint32_t i = 1; i < kHalf; ++i) buffer_[i] = 2.0 * spectrum_[i].real();
    buffer_[kHalf] = spectrum_[kHalf].real();
    std::fill(buffer_.begin() + kHalf + 1, buffer_.end(), 0.0);
    fft_.Forward(buffer_.data(), spectrum_.data());
    for (uint32_t k = 0; k < kWorldBins; ++k) {
      // Two forward transforms in a row leave a factor of kN, removed here from log amplitude and
      // phase alike.
      const double amplitude = std::exp(spectrum_[k].real() / kN);
      const double phase = spectrum_[k].imag() / kN;
      response_[k] = {amplitude * std::cos(phase), amplitude * std::sin(phase)};
    }
  }

  void Shifted(std::vector<double> &out) {
    fft_.Inverse(response_.data(), wave_.data());
    // Swapping the halves puts the response's time zero at element kHalf, with what precedes it in
    // the first half.
    for (uint32_t i = 0; i < kHalf; ++i) {
      out[i] = wave_[i + kHalf];
      out[i + kHalf] = wave_[i];
    }
  }

  void Periodic(const double *envelope, const double *ratio, const Pulse &pulse, uint32_t samplingRate) {
    // Voiced frames start at -60 dB, a ratio near 1e-6, while frames decoded as unvoiced give
    // nearly 1 and have no periodic part. The buffer still holds the previous pulse and must be
    // cleared.
    if (!pulse.voiced || ratio[0] > 0.999) {
      std::fill(periodic_.begin(), periodic_.end(), 0.0);
      return;
    }
    for (uint32_t k = 0; k < kWorldBins; ++k) {
      halfLog_[k] = std::log(envelope[k] * (1.0 - ratio[k]) + kSafeGuard) / 2.0;
    }
    MinimumPhase();
    // The pulse's fraction of a sample as a linear phase.
    const double c = 2.0 * kPi * pulse.shift * samplingRate / kN;
    for (uint32_t k = 0; k < kWorldBins; ++k) {
      // A delay by the pulse's fraction of a sample; shift is in seconds, so c brings in the
      // sampling rate to get samples back.
      response_[k] *= std::complex<double>(std::cos(c * k), -std::sin(c * k));
    }
    Shifted(periodic_);
    double dc = 0.0;
    // Only the half from time zero on is summed and kept. The first half is replaced by the
    // negative window, and the two together then sum to zero.
    for (uint32_t i = kHalf; i < kN; ++i) dc += periodic_[i];
    for (uint32_t i = 0; i < kHalf; ++i) periodic_[i] = -dc * dcRemover_[i];
    for (uint32_t i = kHalf; i < kN; ++i) periodic_[i] -= dc * dcRemover_[i];
  }

  void Aperiodic(const double *envelope, const double *ratio, bool voiced, uint32_t noiseSize, Noise &noise) {
    if (noiseSize == 0) {
      std::fill(aperiodic_.begin(), aperiodic_.end(), 0.0);
      return;
    }
    // Pulses further apart than the window (a pitch interpolated towards 0
    // at a voicing edge) get one window of noise.
    const uint32_t count = std::min(noiseSize, kN);
    double mean = 0.0;
    for (uint32_t i = 0; i < count; ++i) {
      buffer_[i] = noise.Next();
      mean += buffer_[i];
    }
    // Removing the mean leaves the noise without a constant offset. With a count of 1 the only
    // sample becomes 0, so such a pulse adds no noise.
    mean /= count;
    for (uint32_t i = 0; i < count; ++i) buffer_[i] -= mean;
    std::fill(buffer_.begin() + count, buffer_.end(), 0.0);
    // The noise must be transformed before MinimumPhase reuses buffer_, and into its own array
    // because spectrum_ is overwritten there too.
    fft_.Forward(buffer_.data(), noiseSpectrum_.data());
    for (uint32_t k = 0; k < kWorldBins; ++k) {
      halfLog_[k] = std::log(voiced ? envelope[k] * ratio[k] : envelope[k]) / 2.0;
    }
    MinimumPhase();
    for (uint32_t k = 0; k < kWorldBins; ++k) response_[k] *= noiseSpectrum_[k];
    Shifted(aperiodic_);
  }

  RealFft fft_;
  std::vector<double> buffer_, wave_, periodic_, aperiodic_, dcRemover_;
  std::vector<std::complex<double>> spectrum_, response_, noiseSpectrum_;
  std::vector<double> halfLog_;
};

// The lower bound keeps the squared ratio at 1e-6 or more before Aperiodic takes its logarithm.
double Clamped(double x) { return std::max(0.001, std::min(kAlmostOne, x)); }

// Each pulse costs a handful of 2048-point transforms. A pitch track that
// averages more than this over the call comes from no voice (a damaged one
// can ask for a pulse every sample) and would take minutes.
constexpr double kMostPulsesPerSecond = 2000.0;

bool Synthesize(const WorldInput &in, int bands, uint32_t samples, float *speech) {
  const double periodMs = in.framePeriod * 1000.0 / in.samplingRate;
  const double period = periodMs / 1000.0;
  const std::vector<Pulse> pulses = Pulses(in.f0, in.frames, in.samplingRate, period, samples);
  // The extra 100 gives short calls some room: 160 samples at 16000 Hz may have 20 + 100 pulses.
  // Refusing here comes before speech is written.
  if (static_cast<double>(pulses.size()) > kMostPulsesPerSecond * samples / in.samplingRate + 100.0)
    return false;
  std::vector<double> y(samples, 0.0);
  FrameRows rows(in, bands);
  PulseSynth synth;
  Noise noise;
  std::vector<double> envelope(kWorldBins), ratio(kWorldBins);

  for (size_t i = 0; i < pulses.size(); ++i) {
    const Pulse &pulse = pulses[i];
    // The distance to the next pulse, 160 for indexes 100 and 260. Indexes strictly increase, so
    // it is zero only for the last pulse, which is paired with itself.
    const uint32_t noiseSize = pulses[std::min(pulses.size() - 1, i + 1)].index - pulse.index;
    // The last pulse is scaled by a zero noise size: it adds nothing.
    if (noiseSize == 0) continue;
    const double position = pulse.time / period;
    const uint32_t last = in.frames - 1;
    // Time 0.0125 s with a 0.005 s period is position 2.5: frames 2 and 3, half of each. The limit
    // is applied before the cast, and past the last frame both indexes meet, so that frame is
    // held.
    const uint32_t lo = static_cast<uint32_t>(std::min<double>(last, std::floor(position)));
    const uint32_t hi = static_cast<uint32_t>(std::min<double>(last, std::ceil(position)));
    const double a = position - lo;
    rows.Need(lo, hi);
    const FrameRows::Row &first = rows.First();
    if (lo == hi) {
      for (uint32_t k = 0; k < kWorldBins; ++k) {
        envelope[k] = std::fabs(first.spectrum[k]);
        const double g = Clamped(first.aperiodicity[k]);
        ratio[k] = g * g;
      }
    } else {
      const FrameRows::Row &second = rows.Second();
      for (uint32_t k = 0; k < kWorldBins; ++k) {
        envelope[k] = (1.0 - a) * std::fabs(first.spectrum[k]) + a * std::fabs(second.spectrum[k]);
        // Amplitudes are blended first and squared afterwards: 0.001 and nearly 1 at a = 0.5 give
        // about 0.5, a power ratio of about 0.25.
        const double g = (1.0 - a) * Clamped(first.aperiodicity[k]) + a * Clamped(second.aperiodicity[k]);
        ratio[k] = g * g;
      }
    }
    synth.Add(envelope.data(), ratio.data(), pulse, noiseSize, in.samplingRate, noise, y.data(), samples);
  }
  // speech is first written here, after all allocations, so a failure leaves it untouched.
  for (uint32_t i = 0; i < samples; ++i) speech[i] = static_cast<float>(y[i] * 32767.0);
  return true;
}

}  // namespace
}  // namespace world

bool SynthesizeWorld(const WorldInput &in, uint32_t samples, float *speech) {
  if (samples > 0 && speech == nullptr) return false;
  if (in.frames == 0) {
    std::fill(speech, speech + samples, 0.0f);
    return true;
  }
  if (in.frames < 2 || in.f0 == nullptr || in.codedSpectrum == nullptr || in.codedAperiodicity == nullptr ||
      in.samplingRate == 0 || in.framePeriod == 0) {
    return false;
  }
  // The zero rate has to be refused before this, since it would give -1 bands.
  const int bands = world::AperiodicityBands(in.samplingRate);
  if (in.spectrumCodes == 0 || in.spectrumCodes > kWorldMaxSpectrumCodes ||
      static_cast<int64_t>(in.aperiodicityCodes) < bands) {
    return false;
  }
  try {
    return world::Synthesize(in, bands, samples, speech);
  } catch (const std::bad_alloc &) {
    return false;
  }
}

bool VocodeWorld(const WorldStreams &s, float *speech) {
  if (s.count < 3 || s.rows[0] == nullptr || s.rows[1] == nullptr || s.rows[2] == nullptr ||
      s.length[1] == 0) {
    return false;
  }
  // Must outlive the SynthesizeWorld call, because in.f0 points into it.
  std::vector<double> f0;
  try {
    f0.resize(s.frames);
  } catch (const std::bad_alloc &) {
    return false;
  }
  for (uint32_t f = 0; f < s.frames; ++f) {
    const float lf0 = s.rows[1][f][0];
    // Negative covers the unvoiced marker -1e10.
    f0[f] = lf0 < 0.0f ? 0.0 : static_cast<float>(std::exp(static_cast<double>(lf0)));
  }
  WorldInput in;
  in.f0 = f0.data();
  in.codedSpectrum = s.rows[0];
  in.codedAperiodicity = s.rows[2];
  in.spectrumCodes = s.length[0];
  in.aperiodicityCodes = s.length[2];
  in.frames = s.frames;
  in.samplingRate = s.samplingRate;
  in.framePeriod = s.framePeriod;
  return SynthesizeWorld(in, s.samples, speech);
}

}  // namespace oratelsi
