// Damaged copies of the test voice: the load fails or gives a model set that
// synthesises, and nothing ends or crashes the process.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "hmmvoice/gstream.h"
#include "hmmvoice/modelset.h"
#include "hmmvoice/scramble.h"
#include "hmmvoice/sstream.h"
#include "hmmvoice/tests/hts_test_util.h"
#include "testsupport/captured_output.h"

namespace oratelsi {
namespace {

class CorruptVoice : public testing::Test {
 protected:
  void SetUp() override {
    if (test::TestVoicePath().empty()) GTEST_SKIP() << "no test voice in this build";
    voice_ = test::ReadBytes(test::TestVoicePath());
    ScrambleVoiceBytes(voice_.data(), voice_.size());
    labels_ = test::EnglishLabels({"hh ax.!l ow"});
  }

  // Loads the bytes; a set that loads must serve lookups for real labels.
  bool LoadAndUse(const std::vector<uint8_t> &bytes) {
    ModelSet set;
    SynthesisConditions cond;
    if (!LoadVoice(cond, set, bytes.data(), bytes.size())) return false;
    HTS_SStreamSet sss;
    HTS_PStreamSet pss;
    HTS_GStreamSet gss;
    if (HTS_SStreamSet_create(sss, set, labels_, std::vector<double>(labels_.size(), 1.0)) &&
        pss.Create(sss, cond.msdThreshold, cond.gvWeight))
      HTS_GStreamSet_create(gss, pss, static_cast<size_t>(cond.stage), cond.useLogGain,
                            cond.samplingFrequency, cond.framePeriod, static_cast<float>(cond.alpha), 0.0f,
                            nullptr, set.vocoder);
    return true;
  }

  std::vector<uint8_t> voice_;
  std::vector<std::string> labels_;
};

TEST_F(CorruptVoice, TruncatedVoicesFail) {
  ASSERT_TRUE(LoadAndUse(voice_));
  oratel_test::CapturedOutput captured;
  std::vector<size_t> lengths = {0, 1, 9, 100, 835, 836, 837, 1000};
  for (size_t k = 1; k < 40; ++k) lengths.push_back(voice_.size() * k / 40);
  lengths.push_back(voice_.size() - 1);
  for (size_t n : lengths) {
    std::vector<uint8_t> cut(voice_.begin(), voice_.begin() + static_cast<long>(n));
    EXPECT_FALSE(LoadAndUse(cut)) << n;
  }
  captured.Stop();
}

TEST_F(CorruptVoice, WrongCountsAndBadTreeTextFail) {
  std::string text(voice_.begin(), voice_.end());
  size_t data = text.find("[DATA]\n") + 7;
  auto with = [&](const std::string &from, const std::string &to) {
    std::string t = text;
    size_t at = t.find(from);
    EXPECT_LT(at, data) << from;
    t.replace(at, from.size(), to);
    return std::vector<uint8_t>(t.begin(), t.end());
  };
  auto patched = [&](size_t offset, const std::string &bytes) {
    std::vector<uint8_t> t = voice_;
    for (size_t i = 0; i < bytes.size(); ++i) t[data + offset + i] = static_cast<uint8_t>(bytes[i]);
    return t;
  };
  oratel_test::CapturedOutput captured;
  // More states, coefficients or windows than the blocks hold.
  EXPECT_FALSE(LoadAndUse(with("NUM_STATES:5", "NUM_STATES:50")));
  EXPECT_FALSE(LoadAndUse(with("VECTOR_LENGTH[MCP]:45", "VECTOR_LENGTH[MCP]:4500")));
  EXPECT_FALSE(LoadAndUse(with("NUM_STREAMS:2", "NUM_STREAMS:3")));
  EXPECT_FALSE(LoadAndUse(with("NUM_WINDOWS[MCP]:3", "NUM_WINDOWS[MCP]:4")));
  // A pdf count of the duration block far beyond its data, then one of 0.
  EXPECT_FALSE(LoadAndUse(patched(0, std::string("\xff\xff\xff\x7f", 4))));
  EXPECT_FALSE(LoadAndUse(patched(0, std::string("\0\0\0\0", 4))));
  // Tree text: the root's index, and the first tree's opening brace.
  size_t tree = data + 41164;
  std::string t = text;
  size_t root = t.find_first_not_of(' ', t.find("\n{\n", tree) + 3);
  ASSERT_EQ(t[root], '0');
  t[root] = '7';
  EXPECT_FALSE(LoadAndUse(std::vector<uint8_t>(t.begin(), t.end())));
  t = text;
  size_t open = t.find("\n{\n", tree);
  t.replace(open, 3, "\n[\n");
  EXPECT_FALSE(LoadAndUse(std::vector<uint8_t>(t.begin(), t.end())));
  captured.Stop();
}

TEST_F(CorruptVoice, RandomMutationsNeverCrash) {
  std::mt19937 random(20260101);
  size_t loaded = 0;
  oratel_test::CapturedOutput captured;
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> bytes = voice_;
    int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
      // Mostly the header and the text blocks, where structure lives.
      size_t span = random() % 2 ? 1000 : bytes.size();
      size_t at = random() % span;
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<uint8_t>(random()); break;
        case 1: bytes[at] = static_cast<uint8_t>("0123456789-,{}[]\" \n"[random() % 19]); break;
        case 2: bytes.erase(bytes.begin() + static_cast<long>(at)); break;
        default: bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(random()));
      }
    }
    loaded += LoadAndUse(bytes);
  }
  captured.Stop();
  // Some survive (a changed float, a comment), most do not.
  EXPECT_GT(loaded, 0u);
  EXPECT_LT(loaded, 300u);
}

}  // namespace
}  // namespace oratelsi
