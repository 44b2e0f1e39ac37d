// Measures of speech audio (16-bit mono) that the voice's data tests and
// the sound bench share: sample jumps, quiet runs inside voicing, the level
// of the active frames and an autocorrelation pitch track.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace oratel_test {

// A step |x[n] - x[n-1]| over 1000 and over 8 times the RMS of the first
// difference in the 5 ms either side of it (the step itself left out); a
// run of such steps within 1 ms counts once.
struct SampleJumps {
  size_t jumps = 0;
  double speechSeconds = 0;
  std::vector<size_t> where;  // the sample index of every jump
  double PerSecond() const { return speechSeconds > 0 ? static_cast<double>(jumps) / speechSeconds : 0; }
};
SampleJumps CountSampleJumps(const int16_t *x, size_t n, uint32_t rate);

// Seconds of the 10 ms frames whose RMS is above -45 dBFS.
double SpeechSeconds(const int16_t *x, size_t n, uint32_t rate);

// The RMS of those frames, in dBFS (-inf without any).
double ActiveLevelDb(const int16_t *x, size_t n, uint32_t rate);

// The longest run of samples in [from, to) whose magnitude is at most
// `limit`.
size_t LongestQuietRun(const int16_t *x, size_t from, size_t to, int limit);

// The longest such run that starts right after a sample of magnitude
// `loud` or more: a step into near silence, not a sound dying away.
size_t LongestQuietRunAfterAStep(const int16_t *x, size_t from, size_t to, int limit, int loud);

// F0 in Hz every 10 ms (frame k centred on k x 10 ms), 0 where the frame
// is not voiced: normalised autocorrelation of 40 ms frames over 60-400
// Hz, a 3-frame median after; voiced runs under 60 ms are dropped.
struct PitchTrack {
  double hop = 0.01;  // s
  std::vector<double> f0;
};
PitchTrack TrackPitch(const int16_t *x, size_t n, uint32_t rate);

// Over the last `seconds` of voicing (from the last voiced frame back):
// semitones from the median F0 of its first 60 ms to that of its last
// 60 ms; 0 when either has no voiced frame.
double FinalChangeSemitones(const PitchTrack &t, double seconds = 0.3);

// The runs of at least `minSeconds` of silence (|x| <= 8): [start, end)
// in samples.
struct Silence {
  size_t start, end;
};
std::vector<Silence> SilentRuns(const int16_t *x, size_t n, uint32_t rate, double minSeconds);

}  // namespace oratel_test
