// The plug-in as its callers see it: the shared library loaded with dlopen,
// driven through its six exports, mostly on small voices written here whose
// output can be read off directly.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "hmmvoice/context.h"
#include "hmmvoice/oratelsi.h"
#include "hmmvoice/scramble.h"
#include "hmmvoice/tests/hts_test_util.h"
#include "testsupport/captured_output.h"
#include "testsupport/temp_folder.h"

namespace oratelsi {
namespace {

// Holds the loaded library and its six entry points. The pointers are good only while the handle
// is open, so contexts must be finished before this object goes away.
struct Plugin {
  void *handle = nullptr;
  OratelSiVersionFn version = nullptr;
  OratelSiInitFn init = nullptr;
  OratelSiGetInfoFn getInfo = nullptr;
  OratelSiSetOptionsFn setOptions = nullptr;
  OratelSiSynthesizeFn synthesize = nullptr;
  OratelSiFiniFn fini = nullptr;

  Plugin() {
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test; RTLD_LOCAL
    // keeps the library's symbols from being used to resolve those of libraries loaded later.
    handle = dlopen(ORATELSI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    // The entry points stay null, which Loaded() then reports.
    if (handle == nullptr) return;
    version = reinterpret_cast<OratelSiVersionFn>(dlsym(handle, "OratelSi_version"));
    init = reinterpret_cast<OratelSiInitFn>(dlsym(handle, "OratelSi_init"));
    getInfo = reinterpret_cast<OratelSiGetInfoFn>(dlsym(handle, "OratelSi_get_info"));
    setOptions = reinterpret_cast<OratelSiSetOptionsFn>(dlsym(handle, "OratelSi_set_options"));
    synthesize = reinterpret_cast<OratelSiSynthesizeFn>(dlsym(handle, "OratelSi_synthesize"));
    fini = reinterpret_cast<OratelSiFiniFn>(dlsym(handle, "OratelSi_fini"));
  }
  ~Plugin() {
    if (handle != nullptr) dlclose(handle);
  }
  // dlsym gives null for a missing export, so one absent name is enough to make this false.
  bool Loaded() const { return version && init && getInfo && setOptions && synthesize && fini; }
};

// Loaded on first use and closed at process exit. The initialisation of a local static is
// thread-safe, so the two-thread test may call this from both threads.
Plugin &Lib() {
  static Plugin plugin;
  return plugin;
}

// Owns one context of the plug-in.
class Voice {
 public:
  // The context is null when the voice cannot be loaded; tests check get() where that matters.
  explicit Voice(const std::string &path) : context_(Lib().init(path.c_str())) {}
  // Also runs for a null context, which fini accepts. Copying is deleted because two owners would
  // finish the same context twice.
  ~Voice() { Lib().fini(context_); }
  Voice(const Voice &) = delete;
  Voice &operator=(const Voice &) = delete;

  OratelSiContext *get() const { return context_; }
  void Set(const char *name, const char *value) {
    OratelSiOption option = {name, value};
    Lib().setOptions(context_, &option, 1);
  }
  // Synthesises and copies the result out.
  std::vector<int16_t> Speak(std::vector<OratelSiUnit> &units) {
    // The units are not const: the library writes start and end back into them, and many tests
    // read those spans afterwards.
    OratelSiResult r = Lib().synthesize(context_, units.data(), static_cast<uint32_t>(units.size()));
    // A failed call and one with nothing to say both come back as an empty vector; tests that must
    // tell them apart call synthesize directly and look at the messages.
    if (r.samples == nullptr) return {};
    return std::vector<int16_t>(r.samples, r.samples + r.sampleCount);
  }

 private:
  OratelSiContext *context_;
};

// Only the symbol pointers are stored, so the strings must outlive the units; the callers here
// pass string literals.
std::vector<OratelSiUnit> Units(std::initializer_list<const char *> symbols) {
  std::vector<OratelSiUnit> units;
  for (const char *s : symbols) units.push_back(OratelSiUnit{0, 0, s});
  return units;
}

// strchr also finds the terminating NUL, so an empty symbol would look like one of the listed
// marks; the last condition makes it count as a phone, as a null symbol does.
bool IsPhoneUnit(const OratelSiUnit &u) {
  return u.symbol == nullptr || std::strchr("(=|?.", u.symbol[0]) == nullptr || u.symbol[0] == 0;
}

// The pointers lead into the caller's vector, so they show the spans written by a later call but
// dangle once that vector grows or dies.
std::vector<const OratelSiUnit *> Phones(const std::vector<OratelSiUnit> &units) {
  std::vector<const OratelSiUnit *> phones;
  for (const OratelSiUnit &u : units)
    if (IsPhoneUnit(u)) phones.push_back(&u);
  return phones;
}

// Ten phones: "dober dan" between pauses.
std::vector<OratelSiUnit> Sentence() {
  // Phones 0 and 9 are the pauses, 1 to 5 the first word and 6 to 8 the second. Tests that measure
  // by phone number, and the GV test's state range, depend on this order.
  return Units({"(STA:s-)", "_", "=", "|", "d", "\"o:", "|", "b", "E", "r", "=", "|", "d", "\"a", "n", "_"});
}

// A voice in the plug-in's file format, small enough to predict: one leaf
// per tree, constant means, unit variances and no GV. The spectrum is c0
// alone, so the MLSA filter passes the excitation through scaled by
// exp(c0): a pulse of exp(c0) x sqrt(period) every period, nothing between.
struct HandVoice {
  uint32_t samplingFrequency = 16000;
  uint32_t framePeriod = 80;
  std::vector<float> durations = {5.0f, 7.0f};  // frames per state
  // At 200 Hz and 16000 Hz a period is 80 samples, so a pulse is 1000 x sqrt(80), about 8944, well
  // inside the 16-bit range.
  float c0 = std::log(1000.0f);
  float lf0 = std::log(200.0f);
  bool world = false;  // three streams and the WORLD vocoder
  // Counts c0 too; Plain() sets only c0 and leaves the other coefficients at 0.
  uint32_t spectrumLength = 3;
  // Used only when world is set, as the value of the third stream.
  float aperiodicity = -20.0f;

  std::string Plain() const;
  std::string Write(const oratel_test::TempFolder &dir, const std::string &name) const {
    std::string bytes = Plain();
    // Works in place and keeps the length, so the positions in the header stay right.
    ScrambleVoiceBytes(reinterpret_cast<uint8_t *>(bytes.data()), bytes.size());
    std::string path = (dir / name);
    test::WriteBytes(path, bytes.data(), bytes.size());
    return path;
  }
};

// Writes the bytes in the host's own order, as does PutF32.
void PutU32(std::string &out, uint32_t v) { out.append(reinterpret_cast<const char *>(&v), 4); }
void PutF32(std::string &out, float v) { out.append(reinterpret_cast<const char *>(&v), 4); }

// Builds the header and the data side by side: each block is appended to the data at the moment
// its position is written into the header. The data follows the header only at the end, so the
// positions do not depend on the header's length.
std::string HandVoice::Plain() const {
  struct Stream {
    std::string name;
    uint32_t length;
    bool msd;
    float value;
  };
  std::vector<Stream> streams = {{"MCP", spectrumLength, false, c0}, {"LF0", 1, true, lf0}};
  if (world) streams.push_back({"BAP", 1, false, aperiodicity});
  const size_t states = durations.size();

  std::string data;
  // Returns the block's first and last byte, both inclusive, counted from the start of the data.
  // With two states the duration block is 4 + 2 x 4 + 2 x 4 = 20 bytes, so the first result is
  // "0-19". A block must not be empty, or the end would fall before the start.
  auto add = [&data](const std::string &block) {
    size_t start = data.size();
    data += block;
    return std::to_string(start) + "-" + std::to_string(data.size() - 1);
  };
  std::string h = "[GLOBAL]\nHTS_VOICE_VERSION:1.0\nSAMPLING_FREQUENCY:" + std::to_string(samplingFrequency) +
                  "\nFRAME_PERIOD:" + std::to_string(framePeriod) + "\nNUM_STATES:" + std::to_string(states) +
                  "\nNUM_STREAMS:" + std::to_string(streams.size()) + "\nSTREAM_TYPE:";
  for (size_t i = 0; i < streams.size(); ++i) h += (i ? "," : "") + streams[i].name;
  h += "\nFULLCONTEXT_FORMAT:TEST\nFULLCONTEXT_VERSION:1.0\n";
  if (world) h += "VOCODER:WORLD\n";
  h += "[STREAM]\n";
  for (const Stream &s : streams) {
    h += "VECTOR_LENGTH[" + s.name + "]:" + std::to_string(s.length) + "\n";
    h += "IS_MSD[" + s.name + "]:" + (s.msd ? "1" : "0") + "\n";
    h += "NUM_WINDOWS[" + s.name + "]:3\nUSE_GV[" + s.name + "]:0\n";
    h += "OPTION[" + s.name + "]:" + (s.name == "MCP" ? "ALPHA=0.42" : "") + "\n";
  }
  h += "[POSITION]\n";
  std::string pdf;
  // One pdf in the duration tree, then the means of the states, then their variances. A single
  // leaf gives the durations of all states at once.
  PutU32(pdf, 1);
  for (float d : durations) PutF32(pdf, d);
  for (size_t k = 0; k < states; ++k) PutF32(pdf, 1.0f);
  h += "DURATION_PDF:" + add(pdf) + "\n";
  h += "DURATION_TREE:" + add("{*}[2]\n\"dur_1\"\n") + "\n";
  for (const Stream &s : streams) {
    // The static, first and second difference windows, each with its number of coefficients in
    // front. Declarators are evaluated from left to right, so the blocks lie in the data in this
    // order.
    std::string w0 = add("1 1.0\n"), w1 = add("3 -0.5 0.0 0.5\n"), w2 = add("3 1.0 -2.0 1.0\n");
    h += "STREAM_WIN[" + s.name + "]:" + w0 + "," + w1 + "," + w2 + "\n";
    std::string tree, pdfs;
    for (size_t k = 0; k < states; ++k) {
      // One tree per state, numbered from 2. The pattern `*` matches whatever label comes, and the
      // root is itself the only leaf.
      tree += "{*}[" + std::to_string(k + 2) + "]\n\"" + s.name + "_" + std::to_string(k) + "_1\"\n";
      // The pdf counts of all states come before the first pdf, which is why the means and
      // variances need a second loop.
      PutU32(pdfs, 1);
    }
    for (size_t k = 0; k < states; ++k) {
      // Means: the static value first, everything else 0; variances 1.
      for (uint32_t e = 0; e < s.length * 3; ++e) PutF32(pdfs, e == 0 ? s.value : 0.0f);
      // Three windows make three values per coefficient. For MCP at length 3 a pdf is 9 means and
      // 9 variances; for LF0 it is 3, 3 and the voicing weight, 7 floats.
      for (uint32_t e = 0; e < s.length * 3; ++e) PutF32(pdfs, 1.0f);
      if (s.msd) PutF32(pdfs, 1.0f);  // voiced everywhere
    }
    h += "STREAM_PDF[" + s.name + "]:" + add(pdfs) + "\n";
    h += "STREAM_TREE[" + s.name + "]:" + add(tree) + "\n";
  }
  return h + "[DATA]\n" + data;
}

// Mean distance between the pulses in [from, to): the samples above half
// the span's peak.
double PulseInterval(const std::vector<int16_t> &x, size_t from, size_t to) {
  // Widened to int before abs, since 32768 does not fit in int16_t.
  int peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(x[i])));
  std::vector<size_t> pulses;
  for (size_t i = from; i < to; ++i)
    if (std::abs(int(x[i])) > peak / 2) pulses.push_back(i);
  // Without two pulses there is no distance; 0 then fails the callers' comparisons.
  if (pulses.size() < 2) return 0.0;
  // Averaging over the whole run evens out single gaps that are a sample off: pulses at 0, 80 and
  // 160 give 160 / 2 = 80.
  return double(pulses.back() - pulses.front()) / double(pulses.size() - 1);
}

int Peak(const std::vector<int16_t> &x, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(x[i])));
  return peak;
}

class PluginNiti : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test calls through a null
  // entry point.
  void SetUp() override { ASSERT_TRUE(Lib().Loaded()) << dlerror(); }
  oratel_test::TempFolder dir_;
};

constexpr uint32_t kPhoneSamples = 12 * 80;  // 5 + 7 frames of 80 samples

TEST_F(PluginNiti, VersionAndInfo) {
  EXPECT_STREQ(Lib().version(), "2020-03-13");
  std::string path = HandVoice().Write(dir_, "v.htsvoice");
  Voice v(path);
  ASSERT_NE(v.get(), nullptr);
  EXPECT_STREQ(Lib().getInfo(v.get(), "voice_version"), "1.0");
  EXPECT_STREQ(Lib().getInfo(v.get(), "sampling_frequency"), "16000");
  EXPECT_STREQ(Lib().getInfo(v.get(), "frame_period"), "80");
  // Names are compared exactly: neither another case nor a trailing space is accepted, and the
  // answer is then null.
  EXPECT_EQ(Lib().getInfo(v.get(), "VOICE_VERSION"), nullptr);
  EXPECT_EQ(Lib().getInfo(v.get(), "voice_version "), nullptr);
  EXPECT_EQ(Lib().getInfo(v.get(), nullptr), nullptr);
  EXPECT_EQ(Lib().getInfo(nullptr, "voice_version"), nullptr);
}

TEST_F(PluginNiti, UnitSpansAreWrittenBack) {
  Voice v(HandVoice().Write(dir_, "v.htsvoice"));
  ASSERT_NE(v.get(), nullptr);
  std::vector<OratelSiUnit> units = Units({"?pd 1", "(STA:s-)", "_", "=", "|", "d", "\"o:", "|", "b", "E",
                                           "r", "=", "|", "d", "\"a", "n", ".", "_"});
  // Values that synthesis would not write by itself, to show that a command unit is left alone.
  units[0].start = 7;
  units[0].end = 9;
  std::vector<int16_t> out = v.Speak(units);
  ASSERT_EQ(out.size(), 10 * kPhoneSamples);

  std::vector<const OratelSiUnit *> phones = Phones(units);
  ASSERT_EQ(phones.size(), 10u);
  for (size_t i = 0; i < phones.size(); ++i) {
    // The phones cover the output without gaps, and end is one past the last sample: phone 3 runs
    // from 2880 to 3840.
    EXPECT_EQ(phones[i]->start, int32_t(i * kPhoneSamples)) << i;
    EXPECT_EQ(phones[i]->end, int32_t((i + 1) * kPhoneSamples)) << i;
  }
  const int32_t total = int32_t(out.size());
  // Commands and "." keep what the caller put there.
  EXPECT_EQ(units[0].start, 7);
  EXPECT_EQ(units[0].end, 9);
  EXPECT_EQ(units[16].start, 0);
  EXPECT_EQ(units[16].end, 0);
  // Phrase, words, syllables: each kind ends where its next unit opens, the
  // last of each at the last sample.
  EXPECT_EQ(units[1].start, 0);
  EXPECT_EQ(units[1].end, total);
  EXPECT_EQ(units[3].start, units[5].start);  // first word opens at "d"
  EXPECT_EQ(units[3].end, units[11].start);   // ... and ends where the second opens
  EXPECT_EQ(units[11].start, units[13].start);
  EXPECT_EQ(units[11].end, total);
  EXPECT_EQ(units[4].end, units[7].start);
  EXPECT_EQ(units[7].end, units[12].start);
  EXPECT_EQ(units[12].start, units[13].start);
  EXPECT_EQ(units[12].end, total);
}

// The command stands before the fourth phone, so phones 0 to 2 keep 12 frames. For the later ones
// 12 / 1.5 = 8 and 12 / 3 = 4, while 12 / 0.33 = 36.4 gives 36. A speed of -1 is no speed but
// means the global one, here 1; -3 is held at the lower limit.
TEST_F(PluginNiti, SpeedsStretchTheFollowingPhonesAndAreHeldToTheirRange) {
  std::string path = HandVoice().Write(dir_, "v.htsvoice");
  // Frames of a phone (states of 5 and 7 frames) at the speed in force.
  struct Case {
    const char *command;
    uint32_t frames;
  } cases[] = {
      {"?r 0.5", 24},     {"?r 1.5", 3 + 5}, {"?r -1", 12}, {"?r 0", 15 + 21},  // held at 0.33
      {"?r -3", 15 + 21},                                                       // held at 0.33
      {"?r 9", 2 + 2},                                                          // held at 3
  };
  for (const Case &c : cases) {
    Voice v(path);
    ASSERT_NE(v.get(), nullptr);
    std::vector<OratelSiUnit> units =
        Units({"(STA:s-)", "_", "=", "|", "d", "\"o:", c.command, "|", "b", "E", "r", "_"});
    std::vector<int16_t> out = v.Speak(units);
    std::vector<const OratelSiUnit *> phones = Phones(units);
    ASSERT_EQ(phones.size(), 7u);
    for (size_t i = 0; i < phones.size(); ++i) {
      uint32_t expected = i < 3 ? kPhoneSamples : c.frames * 80;
      EXPECT_EQ(uint32_t(phones[i]->end - phones[i]->start), expected) << c.command << " " << i;
    }
    EXPECT_EQ(out.size(), size_t(phones.back()->end)) << c.command;
  }
}

TEST_F(PluginNiti, GlobalOptionsAreClampedAndMatchedExactly) {
  std::string path = HandVoice().Write(dir_, "v.htsvoice");
  // Each call opens a new context, so options cannot leak from one case into the next. The samples
  // are copies and outlive that context.
  auto speak = [&](std::vector<OratelSiOption> options) {
    Voice v(path);
    Lib().setOptions(v.get(), options.data(), uint32_t(options.size()));
    std::vector<OratelSiUnit> units = Sentence();
    return v.Speak(units);
  };
  const std::vector<int16_t> plain = speak({});
  ASSERT_EQ(plain.size(), 10 * kPhoneSamples);

  // Each option set must sound exactly like its twin.
  struct Case {
    // A twin spells out the held value or uses the other name: hitrost is speed, visina pitch and
    // glasnost volume. An empty twin stands for the defaults, so volume 2 is held at 1 and unknown
    // or null names change nothing.
    std::vector<OratelSiOption> options, twin;
  } cases[] = {
      {{{"speed", "5"}}, {{"speed", "3"}}},      {{{"hitrost", "0.1"}}, {{"speed", "0.33"}}},
      {{{"pitch", "-12"}}, {{"visina", "-10"}}}, {{{"glasnost", "2"}}, {}},
      {{{"volume", "-1"}}, {{"volume", "0"}}},   {{{"Speed", "2"}, {"tempo", "2"}, {nullptr, "2"}}, {}},
      {{{"speed", "2"}, {"speed", "1"}}, {}},  // in array order
  };
  for (const Case &c : cases) {
    EXPECT_EQ(speak(c.options), speak(c.twin)) << c.options[0].name;
  }

  // And they do what they say.
  EXPECT_EQ(speak({{"speed", "3"}}).size(), 10u * 4 * 80);
  // 12 frames at speed 1.5 make 8, as with the command.
  EXPECT_EQ(speak({{"speed", "1.5"}}).size(), 10u * 8 * 80);
  std::vector<int16_t> quiet = speak({{"volume", "0.25"}});
  // One unit of tolerance, because samples are truncated to integers after scaling.
  EXPECT_NEAR(Peak(quiet, 0, quiet.size()), Peak(plain, 0, plain.size()) / 4, 1);
  EXPECT_EQ(Peak(speak({{"volume", "0"}}), 0, plain.size()), 0);
  // 200 Hz ten semitones down and up, at 16000 Hz.
  std::vector<int16_t> low = speak({{"pitch", "-10"}});
  // The lower pitch stretches the 80 samples to about 142.5, the higher one below shrinks them to
  // about 44.9. A request of 12 is held at 10, which is why the formula uses 10.
  EXPECT_NEAR(PulseInterval(low, 5 * kPhoneSamples, 9 * kPhoneSamples),
              16000.0 / (200.0 * std::pow(2.0, -10.0 / 12)), 0.5);
  std::vector<int16_t> high = speak({{"visina", "12"}});
  EXPECT_NEAR(PulseInterval(high, 5 * kPhoneSamples, 9 * kPhoneSamples),
              16000.0 / (200.0 * std::pow(2.0, 10.0 / 12)), 0.5);
}

// At 200 Hz the pulses are 80 samples apart; 12 semitones halve or double that, and -1 gives about
// 84.8. Unlike the pitch option, the command is not held at 10 semitones either way.
TEST_F(PluginNiti, PitchCommandShiftsTheLaterPhonesByItsSemitones) {
  std::string path = HandVoice().Write(dir_, "v.htsvoice");
  struct Case {
    const char *command;
    double interval;  // samples between pulses in the later phones
  } cases[] = {
      {"?pa 12", 40.0},  // one octave up: ln 2 on log F0
      {"?pa -12", 160.0},
      {"?pa 0", 80.0},
      {"?pa -1", 80.0 * std::pow(2.0, 1.0 / 12)},  // a real shift, not "unset"
  };
  for (const Case &c : cases) {
    Voice v(path);
    std::vector<OratelSiUnit> units = Units({"(STA:s-)", "_", "=", "|", "d", "\"o:", "|", "b", c.command, "E",
                                             "r", "=", "|", "d", "\"a", "n", "_"});
    std::vector<int16_t> out = v.Speak(units);
    ASSERT_EQ(out.size(), 10 * kPhoneSamples);
    // Measured up to the third phone and again from the eighth. The phones between are left out,
    // since the difference windows can smooth the pitch around the step at the fifth.
    EXPECT_NEAR(PulseInterval(out, 0, 3 * kPhoneSamples), 80.0, 0.5) << c.command;
    EXPECT_NEAR(PulseInterval(out, 7 * kPhoneSamples, 10 * kPhoneSamples), c.interval, 0.5) << c.command;
  }
  // The global shift applies where no command set one; a command of 0 then
  // leaves its phones unshifted.
  Voice v(path);
  v.Set("pitch", "12");  // held at 10
  std::vector<OratelSiUnit> units = Units(
      {"(STA:s-)", "_", "=", "|", "d", "\"o:", "|", "b", "?pa 0", "E", "r", "=", "|", "d", "\"a", "n", "_"});
  std::vector<int16_t> out = v.Speak(units);
  EXPECT_NEAR(PulseInterval(out, 0, 3 * kPhoneSamples), 16000.0 / (200.0 * std::pow(2.0, 10.0 / 12)), 0.5);
  // 80 samples, not 44.9: the command's 0 replaces the global shift and is not added to it.
  EXPECT_NEAR(PulseInterval(out, 7 * kPhoneSamples, 10 * kPhoneSamples), 80.0, 0.5);
}

TEST_F(PluginNiti, VolumeCommandScalesOnlyItsPhones) {
  Voice v(HandVoice().Write(dir_, "v.htsvoice"));
  std::vector<OratelSiUnit> plainUnits = Sentence();
  std::vector<int16_t> plain = v.Speak(plainUnits);
  std::vector<OratelSiUnit> units = Units({"(STA:s-)", "_", "=", "|", "d", "\"o:", "|", "?v 0.5", "b",
                                           "?v -1", "E", "r", "=", "|", "d", "\"a", "n", "_"});
  std::vector<int16_t> out = v.Speak(units);
  ASSERT_EQ(out.size(), plain.size());
  // "b" is phone 3, samples 2880 to 3840. The "?v -1" after it returns to the global volume, so
  // only this stretch may change.
  const size_t from = 3 * kPhoneSamples, to = 4 * kPhoneSamples;  // the "b"
  // Makes sure there is something to halve; on near silence the comparison below would hold
  // whatever the command did.
  ASSERT_GT(Peak(plain, from, to), 1000);
  for (size_t i = 0; i < out.size(); ++i) {
    if (i >= from && i < to)
      ASSERT_NEAR(out[i], plain[i] / 2, 1) << i;
    else
      ASSERT_EQ(out[i], plain[i]) << i;
  }
}

TEST_F(PluginNiti, LimiterBringsLoudPhonesToThirtyThousand) {
  HandVoice loud;
  loud.c0 = std::log(5000.0f);  // pulses of about 44700
  Voice v(loud.Write(dir_, "loud.htsvoice"));
  std::vector<OratelSiUnit> units = Sentence();
  std::vector<int16_t> clipped = v.Speak(units);
  // 44700 does not fit in 16 bits, so without the limiter the pulses are cut off at 32767.
  EXPECT_EQ(Peak(clipped, 0, clipped.size()), 32767);

  for (const char *second : {"true", "yes"}) {  // any other word leaves it on
    // Switched on again each round, so the second word meets a limiter that is already on.
    v.Set("ampscale", "true");
    v.Set("ampscale", second);
    std::vector<int16_t> out = v.Speak(units);
    ASSERT_EQ(out.size(), clipped.size());
    for (const OratelSiUnit *p : Phones(units)) {
      size_t start = size_t(p->start), end = size_t(p->end);
      // The gain moves over a ramp at both ends of a phone, where peaks may still lie above the
      // target, so only the middle is measured. Truncation to integers accounts for 29999.
      int middle = Peak(out, start + kLimiterRamp, end - kLimiterRamp);
      EXPECT_GE(middle, 29999);
      EXPECT_LE(middle, 30000);
    }
  }
  v.Set("ampscale", "false");
  std::vector<int16_t> off = v.Speak(units);
  EXPECT_EQ(off, clipped);
}

TEST_F(PluginNiti, SpeedAndPitchCarryOverIntoTheNextCallButVolumeDoesNot) {
  Voice v(HandVoice().Write(dir_, "v.htsvoice"));
  // The commands stand after the third phone, so they rule the last part of this call and are
  // still in force at its end.
  std::vector<OratelSiUnit> first =
      Units({"(STA:s-)", "_", "=", "|", "d", "\"o:", "?r 0.5", "?pa 12", "?v 0.5", "|", "b", "E", "r", "_"});
  ASSERT_FALSE(v.Speak(first).empty());
  std::vector<OratelSiUnit> second = Sentence();
  std::vector<int16_t> out = v.Speak(second);
  // Speed 0.5 doubles the 12 frames and the octave halves the pulse distance to 40.
  ASSERT_EQ(out.size(), 10u * 2 * kPhoneSamples);
  EXPECT_NEAR(PulseInterval(out, 0, out.size()), 40.0, 0.5);
  // A pulse is now 1000 x sqrt(40), about 6324. Had the volume of 0.5 carried over, it would be
  // half of that.
  EXPECT_NEAR(Peak(out, 0, out.size()), int(1000 * std::sqrt(40.0)), 2);

  // A third call starts from the values the second left.
  std::vector<OratelSiUnit> third = Units({"(STA:s-)", "_", "=", "|", "d", "?r -1", "?pa 0", "a"});
  std::vector<int16_t> again = v.Speak(third);
  std::vector<const OratelSiUnit *> phones = Phones(third);
  // This phone comes before any command of its call, so its 24 frames show the speed of 0.5 still
  // in force. The next phone keeps 24 frames too, because the global speed that "?r -1" returns to
  // is the carried one.
  EXPECT_EQ(phones[1]->end - phones[1]->start, int32_t(2 * kPhoneSamples));
  EXPECT_EQ(phones[2]->end - phones[2]->start, int32_t(2 * kPhoneSamples));  // "?r -1": global
}

TEST_F(PluginNiti, FailedOrEmptyCallsLeaveTheContextUsable) {
  // One state of two frames: a lone phone at speed 3 has a single frame,
  // which the WORLD vocoder cannot synthesise.
  HandVoice w;
  w.world = true;
  w.durations = {2.0f};
  Voice v(w.Write(dir_, "w.htsvoice"));
  ASSERT_NE(v.get(), nullptr);
  // Two frames at speed 3 are 0.67, rounded to one.
  std::vector<OratelSiUnit> lone = Units({"(STA:s-)", "?r 3", "=", "|", "a"});
  // Marks to show that a failed call writes no spans.
  lone[4].start = 5;
  lone[4].end = 6;
  {
    oratel_test::CapturedOutput err;
    OratelSiResult r = Lib().synthesize(v.get(), lone.data(), uint32_t(lone.size()));
    EXPECT_EQ(r.sampleCount, 0u);
    EXPECT_EQ(r.samples, nullptr);
    EXPECT_EQ(err.Stop(), "[THTS] Error: Synthesis step failed for unknown reason.\n");
  }
  EXPECT_EQ(lone[4].start, 5);
  EXPECT_EQ(lone[4].end, 6);

  {
    oratel_test::CapturedOutput err;
    // Commands and marks without a phone give no samples, but this is no error and prints nothing.
    std::vector<OratelSiUnit> none = Units({"(STA:s-)", "=", "|", "?r 2"});
    OratelSiResult r = Lib().synthesize(v.get(), none.data(), uint32_t(none.size()));
    EXPECT_EQ(r.samples, nullptr);
    r = Lib().synthesize(v.get(), nullptr, 0);
    EXPECT_EQ(r.samples, nullptr);
    EXPECT_EQ(err.Stop(), "");
  }

  std::vector<OratelSiUnit> units = Sentence();
  // Two frames a phone means speed 1: neither the "?r 3" of the failed call nor the "?r 2" of the
  // call without phones has carried over.
  EXPECT_EQ(v.Speak(units).size(), 10u * 2 * 80);
}

// Durations a damaged voice gives (each state under its own limit) that
// would make one call hours long fail the call at once.
TEST_F(PluginNiti, OverlongUtterancesFail) {
  HandVoice h;
  // 10 phones of 18 million frames at 200 frames a second are 250 hours, far above the five
  // minutes one call may hold.
  h.durations = {9.0e6f, 9.0e6f};
  Voice v(h.Write(dir_, "long.htsvoice"));
  ASSERT_NE(v.get(), nullptr);
  std::vector<OratelSiUnit> units = Sentence();
  oratel_test::CapturedOutput err;
  OratelSiResult r = Lib().synthesize(v.get(), units.data(), uint32_t(units.size()));
  EXPECT_EQ(r.samples, nullptr);
  EXPECT_EQ(err.Stop(), "[THTS] Error: Synthesis step failed for unknown reason.\n");
}

TEST_F(PluginNiti, UnusableVoicesGiveNoContextAndTheirMessages) {
  const std::string missing = (dir_ / "missing.htsvoice");
  const std::string empty = (dir_ / "empty.htsvoice");
  test::WriteBytes(empty, "", 0);
  const std::string plain = (dir_ / "plain.htsvoice");  // never scrambled
  std::string text = HandVoice().Plain();
  test::WriteBytes(plain, text.data(), text.size());
  const std::string nul = (dir_ / "nul.htsvoice");  // a NUL inside a stream name
  {
    std::string named = HandVoice().Plain();
    // 15 characters give way to 18, so the name becomes MCP, NUL, M, NUL, the last being the
    // literal's own terminator. The explicit length keeps std::string from stopping at the first
    // NUL. Positions count from the data, so the longer header does not shift them.
    named.replace(named.find("STREAM_TYPE:MCP"), 15, std::string("STREAM_TYPE:MCP\0M", 18));
    ScrambleVoiceBytes(reinterpret_cast<uint8_t *>(named.data()), named.size());
    test::WriteBytes(nul, named.data(), named.size());
  }
  std::string cut = HandVoice().Write(dir_, "cut.htsvoice");
  std::vector<uint8_t> bytes = test::ReadBytes(cut);
  // The header still gives the full positions, so the last blocks now reach past the end of the
  // file.
  test::WriteBytes(cut, bytes.data(), bytes.size() - 40);

  struct Case {
    std::string path, messages;
    // False where only the closing message is compared and other output may come before it.
    bool exact;
  } cases[] = {
      {missing, "fopen failed\nError: HTS voice " + missing + " cannot be loaded.\n", true},
      {empty, "Error: HTS voice " + empty + " cannot be loaded.\n", true},
      {plain, "Error: HTS voice " + plain + " cannot be loaded.\n", true},
      {nul, "Error: HTS voice " + nul + " cannot be loaded.\n", false},
      {cut, "Error: HTS voice " + cut + " cannot be loaded.\n", false},
      {dir_.Path(), "fopen failed\nError: HTS voice " + dir_.Path() + " cannot be loaded.\n", true},
  };
  for (const Case &c : cases) {
    oratel_test::CapturedOutput err;
    EXPECT_EQ(Lib().init(c.path.c_str()), nullptr) << c.path;
    std::string said = err.Stop();
    if (c.exact) {
      EXPECT_EQ(said, c.messages);
    } else {
      // Fatal, because with a shorter text the subtraction below would wrap round and substr would
      // throw.
      ASSERT_GE(said.size(), c.messages.size());
      EXPECT_EQ(said.substr(said.size() - c.messages.size()), c.messages);
    }
  }
  {
    oratel_test::CapturedOutput err;
    EXPECT_EQ(Lib().init(nullptr), nullptr);
  }

  // Null contexts are refused quietly, and the process carries on.
  OratelSiOption option = {"speed", "2"};
  Lib().setOptions(nullptr, &option, 1);
  std::vector<OratelSiUnit> units = Sentence();
  EXPECT_EQ(Lib().synthesize(nullptr, units.data(), uint32_t(units.size())).samples, nullptr);
  Lib().fini(nullptr);
  // After all the refused voices and null contexts, a good voice must still load and speak.
  Voice v(HandVoice().Write(dir_, "good.htsvoice"));
  ASSERT_NE(v.get(), nullptr);
  EXPECT_EQ(v.Speak(units).size(), 10 * kPhoneSamples);
}

TEST_F(PluginNiti, WorldVoiceSpeaks) {
  HandVoice w;
  w.world = true;
  w.spectrumLength = 8;
  w.c0 = -2.0f;
  Voice v(w.Write(dir_, "w.htsvoice"));
  ASSERT_NE(v.get(), nullptr);
  std::vector<OratelSiUnit> units = Sentence();
  std::vector<int16_t> out = v.Speak(units);
  ASSERT_EQ(out.size(), 10 * kPhoneSamples);
  // Counts samples, not the peak: a single click would pass a peak check, while a tenth of the
  // samples above 100 needs sound throughout.
  size_t loud = 0;
  for (int16_t s : out) loud += std::abs(int(s)) > 100;
  EXPECT_GT(loud, out.size() / 10);
  EXPECT_EQ(Phones(units).back()->end, int32_t(out.size()));
}

// Each voice speaks once alone and then three times beside the other, on a context of its own.
// Only the last round is kept, so the third call on a context must also equal the first one on a
// fresh context.
TEST_F(PluginNiti, ContextsOnTwoThreadsShareNothing) {
  HandVoice mlsa;
  HandVoice world;
  world.world = true;
  world.spectrumLength = 8;
  world.c0 = -2.0f;
  const std::string paths[2] = {mlsa.Write(dir_, "m.htsvoice"), world.Write(dir_, "w.htsvoice")};
  std::vector<int16_t> alone[2], together[2];
  for (int i = 0; i < 2; ++i) {
    Voice v(paths[i]);
    std::vector<OratelSiUnit> units = Sentence();
    alone[i] = v.Speak(units);
    ASSERT_FALSE(alone[i].empty());
  }
  std::thread threads[2];
  for (int i = 0; i < 2; ++i) {
    // i is captured by value because the loop goes on changing it. The rest is by reference, which
    // holds because the threads are joined before those locals end, and each thread writes only
    // its own slot of together.
    threads[i] = std::thread([&, i] {
      Voice v(paths[i]);
      for (int round = 0; round < 3; ++round) {
        std::vector<OratelSiUnit> units = Sentence();
        together[i] = v.Speak(units);
      }
    });
  }
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(together[0], alone[0]);
  EXPECT_EQ(together[1], alone[1]);
}

// The pipeline without the plug-in around it, on the labels of the units;
// `edit` may change the state sequence before parameter generation.
struct DirectPipeline {
  SynthesisConditions cond;
  ModelSet set;

  // Fills cond and set, which Run reads, so it must succeed first.
  bool Load(const std::string &path) {
    std::vector<uint8_t> bytes = test::ReadBytes(path);
    ScrambleVoiceBytes(bytes.data(), bytes.size());
    return LoadVoice(cond, set, bytes.data(), bytes.size());
  }

  // The units are taken by value because ParseUnits gets a pointer it may write through, and the
  // caller's spans should stay as they are. An empty result means that one of the stages failed.
  std::vector<int16_t> Run(std::vector<OratelSiUnit> units, const std::vector<double> &gvWeight,
                           const std::function<void(HTS_SStreamSet &)> &edit = nullptr) {
    std::unique_ptr<LabelBuilder> b = NewLabelBuilder();
    size_t phones = ParseUnits(units.data(), uint32_t(units.size()), *b);
    // Labels are emitted only once the units are parsed, and before Labels() is read.
    EmitLabels(*b);
    std::vector<std::string> names;
    for (const LabelEntry &e : LoadLabelList(cond.samplingFrequency, cond.framePeriod, b->Labels(), phones))
      names.push_back(e.name);
    HTS_SStreamSet sss;
    HTS_PStreamSet pss;
    HTS_GStreamSet gss;
    if (!HTS_SStreamSet_create(sss, set, names, std::vector<double>(phones, 1.0))) return {};
    // The states exist here but no parameters have been generated from them yet, so a changed
    // switch still takes effect.
    if (edit) edit(sss);
    if (!pss.Create(sss, cond.msdThreshold, gvWeight)) return {};
    if (!HTS_GStreamSet_create(gss, pss, size_t(cond.stage), cond.useLogGain, cond.samplingFrequency,
                               cond.framePeriod, float(cond.alpha), float(cond.beta), &cond.stop,
                               set.vocoder))
      return {};
    std::vector<int16_t> out;
    // The same conversion the plug-in pieces test checks, with no volume or limiter applied, which
    // matches the plug-in's defaults.
    for (float x : gss.speech) out.push_back(ToSample(x));
    return out;
  }
};

// The test voice made from the standard English voice: the plug-in at its
// defaults must give exactly what the pipeline gives without it, and its
// GV controls exactly what they stand for.
TEST_F(PluginNiti, TestVoiceSoundsAsThePipelineWithoutThePlugIn) {
  if (test::TestVoicePath().empty()) GTEST_SKIP() << "no test voice in this build";
  DirectPipeline direct;
  ASSERT_TRUE(direct.Load(test::TestVoicePath()));
  // Taken before anything is changed; the cases below alter copies of it.
  const std::vector<double> gvDefault = direct.cond.gvWeight;
  Voice v(test::TestVoicePath());
  ASSERT_NE(v.get(), nullptr);
  std::vector<OratelSiUnit> units = Sentence();
  std::vector<int16_t> out = v.Speak(units);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out, direct.Run(Sentence(), gvDefault));
  EXPECT_EQ(Phones(units).back()->end, int32_t(out.size()));

  // GV switched off for the second word's phones only.
  std::vector<OratelSiUnit> gvOff = Units({"(STA:s-)", "_", "=", "|", "d", "\"o:", "|", "b", "E", "r",
                                           "?gv -", "=", "|", "d", "\"a", "n", "?gv +", "_"});
  std::vector<int16_t> off = v.Speak(gvOff);
  EXPECT_NE(off, out);
  // Phones 6 to 8 are the second word, and the switches are kept per state: with 5 states a phone,
  // 30 to 44 are cleared. Streams without GV are skipped.
  EXPECT_EQ(off, direct.Run(gvOff, gvDefault, [](HTS_SStreamSet &sss) {
    for (StateStream &s : sss.streams)
      if (s.useGv)
        for (size_t k = 6 * sss.statesPerPhone; k < 9 * sss.statesPerPhone; ++k) s.gvSwitch[k] = 0;
  }));

  // A unit's GV weight is the spectrum's for that call only.
  std::vector<OratelSiUnit> half = Units({"?gv 0.5", "(STA:s-)", "_", "=", "|", "d", "\"o:", "|", "b", "E",
                                          "r", "=", "|", "d", "\"a", "n", "_"});
  std::vector<double> gvHalf = gvDefault;
  // Stream 0 is the spectrum; the other streams keep the voice's own weights.
  gvHalf[0] = 0.5;
  std::vector<int16_t> halfOut = v.Speak(half);
  EXPECT_NE(halfOut, out);
  EXPECT_EQ(halfOut, direct.Run(half, gvHalf));
  // The same units as at first must give the first output again, so neither the weight nor the
  // switch of the calls between has stayed.
  EXPECT_EQ(v.Speak(units), out);

  // The option: below 0 is held at 0.
  v.Set("gv", "-1");
  std::vector<int16_t> gvLow = v.Speak(units);
  std::vector<double> gvZero = gvDefault;
  gvZero[0] = 0.0;
  EXPECT_EQ(gvLow, direct.Run(Sentence(), gvZero));
  EXPECT_NE(gvLow, out);
}

// Fractions are cut towards zero, so -1.7 gives -1. Casting NaN or a value beyond the target type
// is undefined in C++, so these inputs need handling of their own before the cast.
TEST(PluginPieces, SamplesAreTruncatedAndSaturated) {
  struct Case {
    float in;
    int16_t out;
  } cases[] = {{40000.0f, 32767}, {-40000.0f, -32768}, {-1.7f, -1}, {1.7f, 1}, {32767.9f, 32767},
               {NAN, 0},          {INFINITY, 32767}};
  for (const Case &c : cases) EXPECT_EQ(ToSample(c.in), c.out) << c.in;
}

TEST(PluginPieces, LimiterRampsStayInsideShortPhones) {
  std::vector<float> x(300, 1.0f);
  std::fill(x.begin() + 100, x.begin() + 200, 40000.0f);
  // The phone has only 100 samples, so the ramps down and up must meet inside it. At its middle
  // the gain has reached 30000 / 40000 = 0.75.
  AmpScale(x.data(), 100, 200, kLimiterRamp);
  // The neighbours on both sides keep their value: the end index 200 is exclusive.
  EXPECT_EQ(x[99], 1.0f);
  EXPECT_EQ(x[200], 1.0f);
  EXPECT_EQ(x[100], 40000.0f);  // the gain starts at 1
  EXPECT_NEAR(x[150], 30000.0f, 1.0f);
  for (size_t i = 100; i < 200; ++i) {
    EXPECT_LE(x[i], 40000.0f);
    EXPECT_GE(x[i], 29999.0f);
  }
  // Quiet enough: untouched.
  std::vector<float> quiet(10, 32767.0f);
  // 32767 lies above the 30000 that loud phones are brought down to, yet it is left alone, since
  // it still fits in 16 bits.
  AmpScale(quiet.data(), 0, 10, kLimiterRamp);
  EXPECT_EQ(quiet, std::vector<float>(10, 32767.0f));
}

}  // namespace
}  // namespace oratelsi
