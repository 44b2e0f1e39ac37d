// Shared helpers of the plug-in's tests: files, the
// reference engine, English full-context labels for the test voice and tiny
// hand-made voices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oratelsi::test {

std::vector<uint8_t> ReadBytes(const std::string &path);
void WriteBytes(const std::string &path, const void *data, size_t size);
std::vector<float> ReadFloats(const std::string &path);
std::vector<int16_t> ReadShorts(const std::string &path);

// The scrambled test voice and the standard voice it was made from; empty
// when the build has none.
std::string TestVoicePath();
std::string PlainVoicePath();
std::string HtsEnginePath();

// Runs the reference engine with the arguments (no shell); its exit code.
int RunHtsEngine(const std::vector<std::string> &args);

// Full-context labels in the test voice's English format for one phrase.
// Each word is "syllable.syllable", a syllable is phones separated by spaces,
// "!" before a syllable marks its stress. Pauses are added at both ends.
std::vector<std::string> EnglishLabels(const std::vector<std::string> &words);
// A few sentences' worth of words, repeated to the given number of phrases.
std::vector<std::string> SampleWords(size_t repeat);

// A small voice in the plain voice format: two states, a spectrum stream of
// two coefficients and an MSD log F0 stream, windows of three, single-leaf
// trees; with a third stream when threeStreams.
struct TinyVoice {
  std::vector<std::string> extraGlobal;  // lines added to [GLOBAL]
  std::string spectrumOption = "ALPHA=0.42";
  std::string durationTree = "{*}[2]\n\"dur_1\"\n";
  std::string spectrumTree;  // empty: one leaf per state
  std::string window1 = "3 -0.5 0.0 0.5\n";
  int32_t durationPdfCount = 1;
  std::vector<float> durationMeans = {3.0f, 4.0f};  // frames of the two states
  float durationVariance = 1.0f;
  bool threeStreams = false;
  bool useGv = true;
  std::string Build() const;
};

}  // namespace oratelsi::test
