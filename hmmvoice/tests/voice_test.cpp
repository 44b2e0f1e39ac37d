// Loading voices: the scrambled test voice, header keys, the vocoder line,
// windows, tree patterns and malformed voices.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "hmmvoice/modelset.h"
#include "hmmvoice/scramble.h"
#include "hmmvoice/tests/hts_test_util.h"
#include "testsupport/captured_output.h"
#include "testsupport/temp_folder.h"

namespace oratelsi {
namespace {

using test::TinyVoice;

// Hands the text to the loader as it is, without a scrambling pass, because TinyVoice builds plain
// voices. The explicit size lets a NUL inside the text reach the parser instead of ending the
// input. Both set and c are outputs.
bool LoadText(const std::string &text, ModelSet &set, SynthesisConditions &c) {
  return LoadVoice(c, set, reinterpret_cast<const uint8_t *>(text.data()), text.size());
}

TEST(Voice, ScrambledTestVoiceLoadsAndPlainOneDoesNot) {
  if (test::TestVoicePath().empty()) GTEST_SKIP() << "no test voice in this build";
  std::vector<uint8_t> bytes = test::ReadBytes(test::TestVoicePath());
  ScrambleVoiceBytes(bytes.data(), bytes.size());
  ModelSet set;
  SynthesisConditions c;
  ASSERT_TRUE(LoadVoice(c, set, bytes.data(), bytes.size()));
  EXPECT_EQ(set.voiceVersion, "1.0");
  EXPECT_EQ(c.samplingFrequency, 32000u);
  EXPECT_EQ(c.framePeriod, 160u);
  EXPECT_EQ(set.numStates, 5u);
  // Fatal, because the checks below index the streams.
  ASSERT_EQ(set.NumStreams(), 2u);
  EXPECT_EQ(set.streams[0].vectorLength, 45u);
  EXPECT_TRUE(set.streams[1].msd);
  EXPECT_EQ(set.vocoder, VocoderKind::MLSA);
  EXPECT_DOUBLE_EQ(c.alpha, 0.45);
  EXPECT_EQ(c.stage, 0);
  EXPECT_EQ(c.msdThreshold, std::vector<double>(2, 0.5));
  EXPECT_EQ(c.gvWeight, std::vector<double>(2, 1.0));
  // Fatal as well, since the next line dereferences the pointer.
  ASSERT_NE(set.gvOff, nullptr);
  EXPECT_EQ(set.gvOff->patterns.size(), 3u);
  // One tree for each of the 5 states.
  EXPECT_EQ(set.streams[0].model.trees.size(), 5u);

  // The standard voice, descrambled as every voice is, is noise.
  std::vector<uint8_t> plain = test::ReadBytes(test::PlainVoicePath());
  ScrambleVoiceBytes(plain.data(), plain.size());
  // Both set and c still hold the voice loaded above, so this also shows that a failed load
  // empties them: no streams and a sampling frequency of 0 remain.
  EXPECT_FALSE(LoadVoice(c, set, plain.data(), plain.size()));
  EXPECT_EQ(set.NumStreams(), 0u);
  EXPECT_EQ(c.samplingFrequency, 0u);

  // Scrambling is its own inverse.
  std::vector<uint8_t> twice = test::ReadBytes(test::TestVoicePath());
  ScrambleVoiceBytes(twice.data(), twice.size());
  ScrambleVoiceBytes(twice.data(), twice.size());
  EXPECT_EQ(twice, test::ReadBytes(test::TestVoicePath()));
}

TEST(Voice, ScrambleToolAddsTheVocoderLine) {
#ifdef ORATEL_SCRAMBLE_TOOL
  oratel_test::TempFolder dir;
  std::string out = (dir / "world.htsvoice");
  // The single quotes keep paths with spaces as one argument each when the shell splits the
  // command.
  std::string command = std::string("'") + ORATEL_SCRAMBLE_TOOL + "' --vocoder WORLD '" +
                        test::PlainVoicePath() + "' '" + out + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<uint8_t> bytes = test::ReadBytes(out);
  // The tool writes a scrambled voice, so its output needs the same pass as the stored test voice.
  ScrambleVoiceBytes(bytes.data(), bytes.size());
  ModelSet set;
  SynthesisConditions c;
  ASSERT_TRUE(LoadVoice(c, set, bytes.data(), bytes.size()));
  EXPECT_EQ(set.vocoder, VocoderKind::WORLD);
  // The added line moves no data block.
  std::vector<uint8_t> usual = test::ReadBytes(test::TestVoicePath());
  ScrambleVoiceBytes(usual.data(), usual.size());
  ModelSet reference;
  ASSERT_TRUE(LoadVoice(c, reference, usual.data(), usual.size()));
  // The header gives data blocks as byte ranges. If the extra line had shifted what they refer to,
  // the pdfs would be read from the wrong place and differ from the reference.
  EXPECT_EQ(set.streams[0].model.pdfs, reference.streams[0].model.pdfs);
  EXPECT_EQ(reference.vocoder, VocoderKind::MLSA);
#else
  GTEST_SKIP() << "no test voice in this build";
#endif
}

TEST(Voice, VocoderLine) {
  // The rows fix the rules for header lines. Without a vocoder line the voice gets MLSA, and names
  // are case-sensitive. The last known name wins, and an unknown one warns but keeps the earlier
  // choice: WORLD followed by x stays WORLD. An unknown key also warns without failing the load.
  struct Case {
    std::vector<std::string> lines;
    VocoderKind kind;
    const char *warning;
  } cases[] = {
      {{}, VocoderKind::MLSA, nullptr},
      {{"VOCODER:WORLD"}, VocoderKind::WORLD, nullptr},
      {{"VOCODER:MLSA"}, VocoderKind::MLSA, nullptr},
      {{"VOCODER:world"}, VocoderKind::MLSA, "Warning: HTS_ModelSet_load: Unknown vocoder world.\n"},
      {{"VOCODER:WORLD", "VOCODER:x"},
       VocoderKind::WORLD,
       "Warning: HTS_ModelSet_load: Unknown vocoder x.\n"},
      {{"VOCODER:WORLD", "VOCODER:MLSA"}, VocoderKind::MLSA, nullptr},
      {{"SPEAKER:me"}, VocoderKind::MLSA, "Warning: HTS_ModelSet_load: Unknown option SPEAKER:me.\n"},
  };
  for (const Case &c : cases) {
    TinyVoice v;
    v.threeStreams = true;
    v.extraGlobal = c.lines;
    ModelSet set;
    SynthesisConditions cond;
    oratel_test::CapturedOutput captured;
    bool ok = LoadText(v.Build(), set, cond);
    // Capturing ends before the assertions, and the text goes into their messages, so a failed
    // load shows what the loader printed.
    std::string err = captured.Stop();
    ASSERT_TRUE(ok) << err;
    EXPECT_EQ(set.vocoder, c.kind);
    if (c.warning) {
      EXPECT_NE(err.find(c.warning), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
}

TEST(Voice, SpectrumOptions) {
  // GAMMA sets the stage, LN_GAIN the log gain flag and ALPHA the warping value. Keys left out
  // give 0, false and 0.0. LN_GAIN=1 turns the flag on, while 2 leaves it off.
  struct Case {
    const char *option;
    int stage;
    bool logGain;
    double alpha;
  } cases[] = {
      {"", 0, false, 0.0},
      {"ALPHA=0.55", 0, false, 0.55},
      {"GAMMA=0,LN_GAIN=0,ALPHA=0.42", 0, false, 0.42},
      {"GAMMA=3,LN_GAIN=1,ALPHA=0.5", 3, true, 0.5},
      {"LN_GAIN=2", 0, false, 0.0},
  };
  for (const Case &c : cases) {
    TinyVoice v;
    v.spectrumOption = c.option;
    ModelSet set;
    SynthesisConditions cond;
    ASSERT_TRUE(LoadText(v.Build(), set, cond)) << c.option;
    EXPECT_EQ(cond.stage, c.stage) << c.option;
    EXPECT_EQ(cond.useLogGain, c.logGain) << c.option;
    EXPECT_DOUBLE_EQ(cond.alpha, c.alpha) << c.option;
  }
  // A decimal comma in the process locale changes nothing.
  const char *comma[] = {"sl_SI.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
  // The result is copied because a later setlocale call may overwrite the string it points to.
  std::string old = std::setlocale(LC_NUMERIC, nullptr);
  bool switched = false;
  // The || stops at the first locale that can be set. A system that has none of them skips the
  // block below.
  for (const char *name : comma) switched = switched || std::setlocale(LC_NUMERIC, name) != nullptr;
  if (switched) {
    TinyVoice v;
    v.spectrumOption = "ALPHA=0.55";
    // The window holds decimals too, so both number readers are tested. Under such a locale,
    // strtod would stop at the point and read 0.55 as 0.
    v.window1 = "3 -0.5 0.0 0.5\n";
    ModelSet set;
    SynthesisConditions cond;
    bool ok = LoadText(v.Build(), set, cond);
    // The locale is restored before any assertion, as a failing ASSERT_TRUE returns at once and
    // would leave the comma locale to later tests.
    std::setlocale(LC_NUMERIC, old.c_str());
    ASSERT_TRUE(ok);
    EXPECT_DOUBLE_EQ(cond.alpha, 0.55);
    // Offset -1 is the leftmost of the three coefficients.
    EXPECT_DOUBLE_EQ(set.streams[0].windows.windows[1].At(-1), -0.5);
  }
}

TEST(Voice, WindowWidths) {
  // The first number in the text is the count n, and the expected reach fits left = -(n / 2) and
  // right = left + n - 1. A count of 2 therefore covers offsets -1 and 0, the current frame and
  // the one before it.
  struct Case {
    const char *text;
    int left, right;
    std::vector<double> coefficients;
  } cases[] = {
      {"3 -0.5 0.0 0.5\n", -1, 1, {-0.5, 0.0, 0.5}},
      {"2 -1.0 1.0\n", -1, 0, {-1.0, 1.0}},
      {"1 2.5\n", 0, 0, {2.5}},
  };
  for (const Case &c : cases) {
    TinyVoice v;
    v.window1 = c.text;
    ModelSet set;
    SynthesisConditions cond;
    ASSERT_TRUE(LoadText(v.Build(), set, cond)) << c.text;
    const Window &w = set.streams[0].windows.windows[1];
    EXPECT_EQ(w.left, c.left);
    EXPECT_EQ(w.right, c.right);
    // Exact comparison works because these coefficients are all exact binary fractions.
    EXPECT_EQ(w.coefficients, c.coefficients);
    EXPECT_EQ(set.streams[0].windows.maxWidth, 1);  // the third window is 3 wide
  }
}

TEST(Voice, TreePatternsChooseTheTreeAndFallBack) {
  TinyVoice v;
  // Three trees follow the question: one for a in state 2, one for e or i in state 2, and one for
  // any label in state 3. State 4 has none. The second tree asks a question, but both answers lead
  // to the same leaf.
  v.spectrumTree =
      "QS \"C-a\" {*-a+*}\n"
      "{*-a+*}[2]\n\"m_1\"\n"
      "{(*-e+*,*-i+*)}[2]\n{\n0 C-a \"m_1\" \"m_1\"\n}\n"
      "{*}[3]\n\"m_1\"\n";
  ModelSet set;
  SynthesisConditions cond;
  ASSERT_TRUE(LoadText(v.Build(), set, cond));
  // Tree numbers start at 2, so the trees above are 2, 3 and 4. The label with e in state 2 fails
  // the first pattern, matches the second and gets 3. State 3 gets 4 whatever the label, and state
  // 4 falls back to 2.
  struct Case {
    const char *label;
    int state;
    size_t tree;
  } cases[] = {
      {"x^x-a+b=x", 2, 2}, {"x^x-e+b=x", 2, 3},
      {"x^x-i+b=x", 2, 3}, {"x^x-o+b=x", 2, 2},  // no tree serves it: the first one
      {"x^x-a+b=x", 3, 4}, {"x^x-a+b=x", 4, 2},
  };
  for (const Case &c : cases) {
    size_t tree, pdf;
    ModelIndex(set.streams[0].model, c.state, c.label, tree, pdf);
    EXPECT_EQ(tree, c.tree) << c.label << " state " << c.state;
    // Pdf numbers start at 1, and every leaf above names m_1.
    EXPECT_EQ(pdf, 1u);
  }
  // The pdf of the chosen tree is what the lookup returns.
  double mean[6], variance[6];
  ParameterLookup(set, 0, 2, "x^x-e+b=x", mean, variance, nullptr);
  // This label selects tree 3, so the values must come from that tree's pdf and not from the first
  // tree.
  EXPECT_EQ(mean[0], 31.0);
  EXPECT_EQ(variance[0], 1.0);
}

TEST(Voice, MalformedVoicesFailTheLoad) {
  // Works on a copy of the text, so good stays intact for the other cases. A search string that no
  // longer occurs is reported, since the unchanged voice would otherwise not test what the row
  // says.
  auto replace = [](std::string text, const std::string &from, const std::string &to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  std::string good = TinyVoice().Build();
  TinyVoice zeroPdfs;
  zeroPdfs.durationPdfCount = 0;
  TinyVoice manyPdfs;
  manyPdfs.durationPdfCount = 1000000;
  TinyVoice badQuestion;
  // The node asks NoSuch, but no QS line defines that question.
  badQuestion.spectrumTree = "{*}[2]\n{\n0 NoSuch \"m_1\" \"m_1\"\n}\n{*}[3]\n\"m_1\"\n";
  TinyVoice badNode;
  // The tree's first line defines node 5, although no earlier branch has named it; the root is
  // node 0.
  badNode.spectrumTree = "QS q {*}\n{*}[2]\n{\n5 q \"m_1\" \"m_1\"\n}\n{*}[3]\n\"m_1\"\n";
  TinyVoice undefinedNode;
  // The root branches to node -1, but the block closes before any line defines it.
  undefinedNode.spectrumTree = "QS q {*}\n{*}[2]\n{\n0 q -1 \"m_1\"\n}\n{*}[3]\n\"m_1\"\n";
  TinyVoice pdfOutOfRange;
  pdfOutOfRange.spectrumTree = "{*}[2]\n\"m_2\"\n{*}[3]\n\"m_1\"\n";
  TinyVoice unclosedTree;
  // The closing brace of the tree is left out, so the text ends inside the block.
  unclosedTree.durationTree = "QS q {*}\n{*}[2]\n{\n0 q \"d_1\" \"d_1\"\n";
  TinyVoice zeroWindow;
  zeroWindow.window1 = "0 1.0\n";
  TinyVoice shortWindow;
  // The count promises three coefficients and only two follow.
  shortWindow.window1 = "3 -0.5 0.0\n";
  TinyVoice negativeGamma;
  negativeGamma.spectrumOption = "GAMMA=-2";
  // A stage far beyond what voices use would make the vocoder run for ever.
  TinyVoice hugeGamma;
  hugeGamma.spectrumOption = "GAMMA=100000";
  // A duration variance that cannot spread frames: the state durations
  // would be undefined.
  std::vector<TinyVoice> badVariances(4);
  // The order matters: the rows below pick these voices by index, from 0 for the zero variance to
  // 3 for NaN.
  const float variances[] = {0.0f, -1.0f, INFINITY, NAN};
  for (size_t i = 0; i < 4; ++i) badVariances[i].durationVariance = variances[i];

  // A null message means only the failure itself is checked, not its text. Cutting the first
  // character of good spoils the opening section mark. The NUL row gives the length 21 explicitly,
  // 12 for the key with its colon and 9 for the names, because a string built from the literal
  // alone would end after MCP.
  struct Case {
    const char *what;
    std::string text;
    const char *message;
  } cases[] = {
      {"empty", "", nullptr},
      {"no [GLOBAL]", good.substr(1), nullptr},
      {"no [DATA]", replace(good, "[DATA]", "[DATUM]"), nullptr},
      {"too few stream names", replace(good, "STREAM_TYPE:MCP,LF0", "STREAM_TYPE:MCP"), nullptr},
      {"no sampling frequency", replace(good, "SAMPLING_FREQUENCY:16000", "SAMPLING_FREQUENCY:0"), nullptr},
      {"no vector length", replace(good, "VECTOR_LENGTH[MCP]:2", "VECTOR_LENGTH[MCP]:-2"), nullptr},
      {"one window fewer", replace(good, "NUM_WINDOWS[LF0]:3", "NUM_WINDOWS[LF0]:2"), nullptr},
      {"no duration pdf", replace(good, "DURATION_PDF:", "DURATION_PDFS:"),
       "Error: HTS_Model_load_pdf: File for pdfs is not specified.\n"},
      {"range past the end", replace(good, "DURATION_PDF:0-19", "DURATION_PDF:0-999999"), nullptr},
      {"range backwards", replace(good, "DURATION_PDF:0-19", "DURATION_PDF:19-0"), nullptr},
      {"pdf count 0", zeroPdfs.Build(),
       "Error: HTS_Model_load_pdf: # of pdfs at 2-th state should be positive.\n"},
      {"pdf count beyond the block", manyPdfs.Build(), nullptr},
      {"unknown question", badQuestion.Build(), "HTS_Tree_load: Cannot find question NoSuch.\n"},
      {"unknown node", badNode.Build(), "HTS_Tree_load: Cannot find node 5.\n"},
      {"node never defined", undefinedNode.Build(), nullptr},
      {"leaf past the pdfs", pdfOutOfRange.Build(), nullptr},
      {"unclosed tree", unclosedTree.Build(), nullptr},
      {"window of no coefficients", zeroWindow.Build(), nullptr},
      {"window cut short", shortWindow.Build(), nullptr},
      {"negative gamma stage", negativeGamma.Build(), nullptr},
      {"gamma stage 100000", hugeGamma.Build(), nullptr},
      {"NUL in a stream name",
       replace(good, "STREAM_TYPE:MCP,LF0", std::string("STREAM_TYPE:MCP\0X,LF0", 21)), nullptr},
      {"duration variance 0", badVariances[0].Build(), nullptr},
      {"duration variance -1", badVariances[1].Build(), nullptr},
      {"infinite duration variance", badVariances[2].Build(), nullptr},
      {"duration variance NaN", badVariances[3].Build(), nullptr},
  };
  ModelSet set;
  SynthesisConditions cond;
  // The base voice must load, or the altered copies would fail for reasons other than their one
  // change. It also fills set, so the first failing case has streams to clear.
  ASSERT_TRUE(LoadText(good, set, cond));
  for (const Case &c : cases) {
    oratel_test::CapturedOutput captured;
    bool ok = LoadText(c.text, set, cond);
    std::string err = captured.Stop();
    EXPECT_FALSE(ok) << c.what;
    // A rejected voice must leave no streams behind, even when the error is found after part of it
    // has been read.
    EXPECT_EQ(set.NumStreams(), 0u) << c.what;
    if (c.message) {
      EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    }
  }
}

}  // namespace
}  // namespace oratelsi
