// Pattern matching, and the model choices and state durations of the test
// voice against the reference engine's trace.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <tuple>

#include "hmmvoice/modelset.h"
#include "hmmvoice/scramble.h"
#include "hmmvoice/sstream.h"
#include "hmmvoice/tests/hts_test_util.h"
#include "testsupport/temp_folder.h"

namespace oratelsi {
namespace {

TEST(Pattern, Matching) {
  struct Case {
    const char *label;
    const char *pattern;
    bool match;
  } cases[] = {
      {"a^b-c+d=e", "*-c+*", true},
      {"a^b-c+d=e", "*-d+*", false},
      {"a^b-c+d=e", "*", true},
      {"", "*", true},
      {"", "**", true},
      {"ab", "**", true},
      {"a^b-c+d=e", "*c*", true},
      {"c", "*c*", true},
      {"a^b-c+d=e", "a^*", true},
      {"a^b-c+d=e", "b^*", false},
      {"a^b-c+d=e", "*=e", true},
      {"a^b-c+d=e", "*=f", false},
      {"a^b-c+d=e", "?^?-c+*", true},
      {"a^b-c+d=e", "*?-c+*", true},
      {"a^b-c+d=e", "*-?+*", true},
      {"a^bb-c+d=e", "?^?-*", false},
      {"a^b-c+d=e", "a^b-c+d=e", true},
      {"a^b-c+d=e", "a^b-c+d=", false},
      {"aaab", "*a*ab", true},
      {"aaab", "*a*b*a*", false},
      {"/J:12+3-1", "*/J:?+*", false},
      {"/J:9+3-1", "*/J:?+*", true},
      {"x-sil+y", "*-sil+*", true},
      {"x-sil", "*-sil+*", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(PatternMatch(c.label, c.pattern), c.match) << c.label << " ~ " << c.pattern;
}

// The label has no b, so the closing `*b` cannot match whatever the 40 stars before it take. A
// matcher that tried all their splits would practically never return; the test sets no time limit,
// so that shows as a hang.
TEST(Pattern, ManyStarsStayFast) {
  std::string label(299, 'a');
  std::string pattern;
  for (int i = 0; i < 40; ++i) pattern += "*a";
  pattern += "*b";
  EXPECT_FALSE(PatternMatch(label.c_str(), pattern.c_str()));
}

// What the reference engine's trace says of one HMM.
struct TracedState {
  size_t length = 0;
  // One entry per stream, in the order the trace prints them; the test compares entry j with
  // stream j of the model set.
  std::vector<size_t> tree, pdf;
  std::vector<bool> voiced;
};
struct TracedHmm {
  // A label has one duration leaf for its states together, so these sit here and not in
  // TracedState.
  size_t durationTree = 0, durationPdf = 0;
  std::vector<TracedState> states;
};

// The line must hold an arrow with a number after it; std::stoul skips the spaces between them and
// throws if it finds no digits.
size_t ValueOf(const std::string &line) {
  size_t arrow = line.find("->");
  return static_cast<size_t>(std::stoul(line.substr(arrow + 2)));
}

// Walks the trace line by line and adds each value to the newest HMM and state, so the order of
// the lines decides where a value lands. A file that cannot be opened gives an empty list, which
// the caller's size check reports.
std::vector<TracedHmm> ReadTrace(const std::string &path) {
  std::ifstream in(path);
  std::vector<TracedHmm> hmms;
  std::string line;
  bool inDuration = false;
  while (std::getline(in, line)) {
    if (line.rfind("HMM[", 0) == 0) {
      hmms.emplace_back();
    } else if (hmms.empty()) {
      // Anything before the first HMM header is passed over; back() on the empty list would be
      // undefined.
      continue;
    } else if (line.find("Duration") != std::string::npos) {
      // Tree and PDF lines look alike for durations and streams; this flag, cleared by the next
      // State line, tells which kind follows.
      inDuration = true;
    } else if (line.find("State[") != std::string::npos) {
      inDuration = false;
      hmms.back().states.emplace_back();
    } else if (line.find("Length") != std::string::npos) {
      hmms.back().states.back().length = ValueOf(line);
    } else if (line.find("MSD flag") != std::string::npos) {
      hmms.back().states.back().voiced.push_back(line.find("TRUE") != std::string::npos);
    } else if (line.find("Tree index") != std::string::npos) {
      if (inDuration)
        hmms.back().durationTree = ValueOf(line);
      else
        hmms.back().states.back().tree.push_back(ValueOf(line));
    } else if (line.find("PDF index") != std::string::npos) {
      if (inDuration)
        hmms.back().durationPdf = ValueOf(line);
      else
        hmms.back().states.back().pdf.push_back(ValueOf(line));
    }
  }
  return hmms;
}

TEST(Lookup, ChoicesAndDurationsEqualTheReferenceEngine) {
  if (test::TestVoicePath().empty() || test::HtsEnginePath().empty())
    GTEST_SKIP() << "no test voice or reference engine in this build";
  std::vector<uint8_t> bytes = test::ReadBytes(test::TestVoicePath());
  // The same call scrambles and unscrambles; the reference engine below gets the plain voice from
  // its own path.
  ScrambleVoiceBytes(bytes.data(), bytes.size());
  ModelSet set;
  SynthesisConditions cond;
  ASSERT_TRUE(LoadVoice(cond, set, bytes.data(), bytes.size()));

  std::vector<std::string> labels = test::EnglishLabels(test::SampleWords(4));
  oratel_test::TempFolder dir;
  {
    // The inner scope closes the file, and so flushes it, before the engine reads it.
    std::ofstream out((dir / "in.lab"));
    for (const std::string &l : labels) out << l << "\n";
  }
  ASSERT_EQ(test::RunHtsEngine({"-m", test::PlainVoicePath(), "-ot", (dir / "trace"), (dir / "in.lab")}), 0);
  std::vector<TracedHmm> traced = ReadTrace((dir / "trace"));
  ASSERT_EQ(traced.size(), labels.size());

  HTS_SStreamSet sss;
  ASSERT_TRUE(HTS_SStreamSet_create(sss, set, labels, std::vector<double>(labels.size(), 1.0)));
  size_t differentLeaves = 0, lastPdf = 0;
  for (size_t i = 0; i < labels.size(); ++i) {
    const char *label = labels[i].c_str();
    size_t tree, pdf;
    // States are numbered from 2 in the trees, and the duration model is asked just once per
    // label, as state 2.
    ModelIndex(set.duration, 2, label, tree, pdf);
    EXPECT_EQ(tree, traced[i].durationTree) << i;
    EXPECT_EQ(pdf, traced[i].durationPdf) << i;
    ASSERT_EQ(traced[i].states.size(), set.numStates);
    for (size_t k = 0; k < set.numStates; ++k) {
      const TracedState &t = traced[i].states[k];
      // The labels' states lie one after another: with 5 states per label, label 2 and k = 1 give
      // 11.
      size_t state = i * set.numStates + k;
      EXPECT_EQ(sss.duration[state], t.length) << "label " << i << " state " << k + 2;
      ASSERT_EQ(t.tree.size(), set.NumStreams());
      for (size_t j = 0; j < set.NumStreams(); ++j) {
        ModelIndex(set.streams[j].model, static_cast<int>(k + 2), label, tree, pdf);
        EXPECT_EQ(tree, t.tree[j]) << "label " << i << " state " << k + 2 << " stream " << j;
        EXPECT_EQ(pdf, t.pdf[j]) << "label " << i << " state " << k + 2 << " stream " << j;
        if (j == 0) {
          // Counts how often stream 0's pdf differs from that of the state before, not how many
          // different ones occur; a pdf that returns counts again.
          differentLeaves += pdf != lastPdf;
          lastPdf = pdf;
        }
      }
      ASSERT_EQ(t.voiced.size(), 1u);
      EXPECT_EQ(sss.streams[1].msdWeight[state] > 0.5, t.voiced[0]) << i << " " << k;
    }
  }
  // The labels must reach far into the trees for the comparison to mean much.
  EXPECT_GT(differentLeaves, labels.size() * 3);
}

}  // namespace
}  // namespace oratelsi

namespace oratelsi {
namespace {

TEST(Lookup, StateDurationsFollowEachPhonesSpeed) {
  std::string text = test::TinyVoice().Build();
  ModelSet set;
  SynthesisConditions cond;
  ASSERT_TRUE(LoadVoice(cond, set, reinterpret_cast<const uint8_t *>(text.data()), text.size()));
  // The tiny voice's states have duration means 3 and 4.
  struct Case {
    std::vector<double> speeds;
    std::vector<size_t> durations;  // empty: refused
  } cases[] = {
      {{1.0, 2.0, 0.5}, {3, 4, 2, 2, 6, 8}},
      {{3.0, 10.0}, {1, 1, 1, 1}},
      {{1.0, 0.0}, {}},
      {{-1.0}, {}},
      {{std::nan("")}, {}},
      {{1e-9}, {}},
  };
  // Means 3 and 4 make 7 frames a phone. Speed 2 asks for 3.5, rounded to 4 and split 2 and 2;
  // speed 10 asks for 0.7, yet both states still get one frame. Speed 1e-9 is positive but refused
  // for the length it gives.
  for (const Case &c : cases) {
    std::vector<std::string> labels(c.speeds.size(), "x^x-a+b=x");
    HTS_SStreamSet sss;
    bool ok = HTS_SStreamSet_create(sss, set, labels, c.speeds);
    EXPECT_EQ(ok, !c.durations.empty()) << c.speeds[0];
    if (ok) {
      EXPECT_EQ(sss.duration, c.durations);
    }
  }
  // One call holds at most five minutes of audio (here 60000 frames of 80
  // samples at 16 kHz), however the frames are spread over the states.
  for (const auto &[means, labels, ok] :
       std::vector<std::tuple<std::vector<float>, size_t, bool>>{{{29000.0f, 30000.0f}, 1, true},
                                                                 {{29000.0f, 30000.0f}, 2, false},
                                                                 {{9.0e6f, 9.0e6f}, 1, false},
                                                                 {{3.0f, 4.0f}, 8570, true},
                                                                 {{3.0f, 4.0f}, 8572, false}}) {
    test::TinyVoice v;
    v.durationMeans = means;
    std::string t = v.Build();
    ModelSet m;
    SynthesisConditions c;
    ASSERT_TRUE(LoadVoice(c, m, reinterpret_cast<const uint8_t *>(t.data()), t.size()));
    HTS_SStreamSet sss;
    // 59000 frames pass and 118000 do not; 8570 labels of 7 frames make 59990, 8572 make 60004.
    EXPECT_EQ(HTS_SStreamSet_create(sss, m, std::vector<std::string>(labels, "x^x-a+b=x"),
                                    std::vector<double>(labels, 1.0)),
              ok)
        << means[0] << " x " << labels;
  }
  size_t d;
  // 7.2 / 2 = 3.6 rounds up to 4, while 0.9 / 0.61 further down, about 1.48, rounds down to 1.
  double mean = 7.2, variance = 1.0;
  EXPECT_EQ(HTS_set_specified_duration(&d, &mean, &variance, 1, mean / 2.0), 4.0);
  EXPECT_EQ(d, 4u);
  mean = 0.9;
  HTS_set_specified_duration(&d, &mean, &variance, 1, mean / 0.61);
  EXPECT_EQ(d, 1u);
}

}  // namespace
}  // namespace oratelsi

namespace oratelsi {
namespace {

// Variances that cannot weigh the states still give every state at least
// one frame and the frames asked for, and the call ends.
TEST(Lookup, DurationsOfUnusableVariancesStillEnd) {
  for (double v : {0.0, -1.0, double(INFINITY), -double(INFINITY), double(NAN)}) {
    for (size_t states : {size_t(1), size_t(3)}) {
      std::vector<size_t> d(states, 0);
      std::vector<double> means(states, 4.0), variances(states, v);
      // With three states the first keeps a usable variance, so good and bad ones meet in one
      // call.
      variances[0] = states > 1 ? 1.0 : v;
      // The means add up to 4 or 12, so 36 or 28 frames must be handed out beyond them.
      EXPECT_EQ(HTS_set_specified_duration(d.data(), means.data(), variances.data(), states, 40.0), 40.0)
          << v;
      size_t sum = 0;
      for (size_t k : d) {
        EXPECT_GE(k, 1u) << v;
        sum += k;
      }
      EXPECT_EQ(sum, 40u) << v << " " << states;
    }
  }
}

}  // namespace
}  // namespace oratelsi
