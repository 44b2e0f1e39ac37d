/*
 * Reads a voice from memory and answers what its models say about a label. LoadModelSet goes
 * through the text sections in a fixed order, global values, stream properties, then byte
 * positions, and only then opens the binary blocks those positions name. LoadVoice wraps this and
 * derives the synthesis settings from the result. The lookup functions afterwards pick a
 * distribution by state and label and copy it out as doubles. A load that fails leaves an empty
 * set, never a half-filled one.
 */
#include "hmmvoice/modelset.h"
#include "hmmvoice/numparse.h"

#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

namespace oratelsi {
namespace {

// Both ends are inclusive and count from the first byte after the [DATA] line.
struct ByteRange {
  bool given = false;
  size_t start = 0;
  size_t end = 0;
};

// Positions of one stream's blocks, collected while the header is read and used once the start of
// the data is known.
struct StreamHeader {
  ByteRange pdf, tree, gvPdf, gvTree;
  std::vector<ByteRange> windows;
  bool windowsGiven = false;
};

// The whole key, NULs and all: a stream name may hold anything.
bool StartsWith(const std::string &line, const std::string &key) {
  return line.compare(0, key.size(), key) == 0;
}

// Duration variances weigh how the frames of a phone are spread; one that is
// not a positive number leaves the durations undefined.
bool UsableDurationModel(const Model &model) {
  // A distribution holds n means followed by n variances, so only the second half is tested. The
  // negated comparison also turns NaN away.
  const size_t n = model.vectorLength;
  for (const std::vector<float> &pdfs : model.pdfs)
    for (size_t at = 0; at + model.PdfSize() <= pdfs.size(); at += model.PdfSize())
      for (size_t k = n; k < 2 * n; ++k)
        if (!(pdfs[at + k] > 0.0f) || std::isinf(pdfs[at + k])) return false;
  return true;
}

// Reads "120-459" as start 120 and end 459. Without a dash, or with the end before the start, it
// fails and leaves the range as it was.
bool ParseRange(const std::string &text, ByteRange &range) {
  size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  long long start = ReadInteger(text.c_str());
  long long end = ReadInteger(text.c_str() + dash + 1);
  if (start < 0 || end < start) return false;
  range.given = true;
  range.start = static_cast<size_t>(start);
  range.end = static_cast<size_t>(end);
  return true;
}

std::vector<std::string> SplitCommas(const std::string &text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    // At the last part comma is npos, and substr cuts the oversized length to what is left. Empty
    // parts are kept: "a,,b" gives three, and an empty text gives one.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// Opens the data bytes of a range as a file of their own.
bool OpenRange(MemFile &file, size_t dataStart, const ByteRange &range, MemFile &block) {
  if (!range.given) return false;
  // Comparing with the bytes left after dataStart, not adding first, keeps a huge start from
  // wrapping around.
  if (range.start > file.Size() - dataStart) return false;
  if (!file.Seek(dataStart + range.start)) return false;
  // The end is inclusive: "0-99" opens 100 bytes.
  bool ok = file.OpenSub(range.end - range.start + 1, block);
  file.Seek(dataStart);
  return ok;
}

bool LoadModel(MemFile &file, size_t dataStart, const ByteRange &treeRange, const ByteRange &pdfRange,
               size_t vectorLength, size_t numWindows, bool msd, Model &model) {
  MemFile tree;
  bool haveTree = treeRange.given;
  // A range that was not given goes to the loader as a null file, for the loader to decide on; one
  // that was given but cannot be opened is an error here.
  if (haveTree && !OpenRange(file, dataStart, treeRange, tree)) return false;
  if (!HTS_Model_load_tree(model, haveTree ? &tree : nullptr)) return false;
  MemFile pdf;
  if (!pdfRange.given) return HTS_Model_load_pdf(model, nullptr, vectorLength, numWindows, msd);
  if (!OpenRange(file, dataStart, pdfRange, pdf)) return false;
  return HTS_Model_load_pdf(model, &pdf, vectorLength, numWindows, msd);
}

bool LoadModelSet(ModelSet &set, const uint8_t *data, size_t size) {
  set.Clear();
  set.numVoices = 1;
  MemFile file(data, size);
  std::string line;
  if (!GetLine(file, line) || line != "[GLOBAL]") return false;

  bool haveVersion = false, haveType = false, haveFormat = false, haveFcVersion = false;
  // Zero stands for a missing key, so one test after the loop catches both absent and unusable
  // numbers.
  long long fs = 0, period = 0, states = 0, streams = 0;
  std::string gvOffContext;
  bool haveGvOff = false;
  for (;;) {
    // Running out of lines before the next section header fails the load; the later sections
    // follow the same rule.
    if (!GetLine(file, line)) return false;
    if (line == "[STREAM]") break;
    if (StartsWith(line, "HTS_VOICE_VERSION:")) {
      set.voiceVersion = line.substr(18);
      haveVersion = true;
    } else if (StartsWith(line, "SAMPLING_FREQUENCY:")) {
      fs = ReadInteger(line.c_str() + 19);
    } else if (StartsWith(line, "FRAME_PERIOD:")) {
      period = ReadInteger(line.c_str() + 13);
    } else if (StartsWith(line, "NUM_STATES:")) {
      states = ReadInteger(line.c_str() + 11);
    } else if (StartsWith(line, "NUM_STREAMS:")) {
      streams = ReadInteger(line.c_str() + 12);
    } else if (StartsWith(line, "STREAM_TYPE:")) {
      set.streamType = line.substr(12);
      haveType = true;
    } else if (StartsWith(line, "FULLCONTEXT_FORMAT:")) {
      set.fullcontextFormat = line.substr(19);
      haveFormat = true;
    } else if (StartsWith(line, "FULLCONTEXT_VERSION:")) {
      set.fullcontextVersion = line.substr(20);
      haveFcVersion = true;
    } else if (StartsWith(line, "GV_OFF_CONTEXT:")) {
      gvOffContext = line.substr(15);
      haveGvOff = true;
    } else if (StartsWith(line, "COMMENT:")) {
    } else if (StartsWith(line, "VOCODER:")) {
      std::string value = line.substr(8);
      if (value == "MLSA")
        set.vocoder = VocoderKind::MLSA;
      else if (value == "WORLD")
        set.vocoder = VocoderKind::WORLD;
      else
        HtsReport(0, "HTS_ModelSet_load: Unknown vocoder %s.\n", value.c_str());
    } else {
      HtsReport(0, "HTS_ModelSet_load: Unknown option %s.\n", line.c_str());
    }
  }
  if (!haveVersion || !haveType || !haveFormat || !haveFcVersion || fs <= 0 || period <= 0 || states <= 0 ||
      streams <= 0)
    return false;
  std::vector<std::string> names = SplitCommas(set.streamType);
  // Checked before the resize, so the stream count cannot exceed the names actually listed.
  // Surplus names are ignored.
  if (names.size() < static_cast<size_t>(streams)) return false;
  set.samplingFrequency = static_cast<size_t>(fs);
  set.framePeriod = static_cast<size_t>(period);
  set.numStates = static_cast<size_t>(states);
  set.streams.resize(static_cast<size_t>(streams));
  for (size_t i = 0; i < set.streams.size(); ++i) set.streams[i].name = names[i];

  // Per-stream keys: "KEY[" name "]:" value.
  auto streamValue = [&](const std::string &text, const char *key, std::string &value) -> int {
    if (!StartsWith(text, key)) return -1;
    for (size_t j = 0; j < set.streams.size(); ++j) {
      std::string prefix = std::string(key) + set.streams[j].name + "]:";
      if (StartsWith(text, prefix)) {
        value = text.substr(prefix.size());
        return static_cast<int>(j);
      }
    }
    return -1;
  };

  std::vector<long long> vectorLength(set.streams.size(), 0), numWindows(set.streams.size(), 0);
  for (;;) {
    if (!GetLine(file, line)) return false;
    if (line == "[POSITION]") break;
    std::string value;
    int j;
    if ((j = streamValue(line, "VECTOR_LENGTH[", value)) >= 0) {
      vectorLength[static_cast<size_t>(j)] = ReadInteger(value.c_str());
    } else if ((j = streamValue(line, "IS_MSD[", value)) >= 0) {
      // Only a value that begins with '1' switches the flag on; anything else, even an empty
      // value, switches it off.
      set.streams[static_cast<size_t>(j)].msd = !value.empty() && value[0] == '1';
    } else if ((j = streamValue(line, "NUM_WINDOWS[", value)) >= 0) {
      numWindows[static_cast<size_t>(j)] = ReadInteger(value.c_str());
    } else if ((j = streamValue(line, "USE_GV[", value)) >= 0) {
      set.streams[static_cast<size_t>(j)].useGv = !value.empty() && value[0] == '1';
    } else if ((j = streamValue(line, "OPTION[", value)) >= 0) {
      set.streams[static_cast<size_t>(j)].option = value;
    } else {
      HtsReport(0, "HTS_ModelSet_load: Unknown option %s.\n", line.c_str());
    }
  }
  for (size_t j = 0; j < set.streams.size(); ++j) {
    // Both default to 0, so a stream without either key is refused here.
    if (vectorLength[j] <= 0 || numWindows[j] <= 0) return false;
    set.streams[j].vectorLength = static_cast<size_t>(vectorLength[j]);
    set.streams[j].numWindows = static_cast<size_t>(numWindows[j]);
  }

  ByteRange durationPdf, durationTree;
  std::vector<StreamHeader> heads(set.streams.size());
  for (;;) {
    if (!GetLine(file, line)) return false;
    if (line == "[DATA]") break;
    std::string value;
    int j;
    if (StartsWith(line, "DURATION_PDF:")) {
      if (!ParseRange(line.substr(13), durationPdf)) return false;
    } else if (StartsWith(line, "DURATION_TREE:")) {
      if (!ParseRange(line.substr(14), durationTree)) return false;
    } else if ((j = streamValue(line, "STREAM_WIN[", value)) >= 0) {
      StreamHeader &h = heads[static_cast<size_t>(j)];
      // A repeated key replaces the earlier list instead of adding to it.
      h.windows.clear();
      for (const std::string &part : SplitCommas(value)) {
        ByteRange r;
        if (!ParseRange(part, r)) return false;
        h.windows.push_back(r);
      }
      h.windowsGiven = true;
    } else if ((j = streamValue(line, "STREAM_PDF[", value)) >= 0) {
      if (!ParseRange(value, heads[static_cast<size_t>(j)].pdf)) return false;
    } else if ((j = streamValue(line, "STREAM_TREE[", value)) >= 0) {
      if (!ParseRange(value, heads[static_cast<size_t>(j)].tree)) return false;
    } else if ((j = streamValue(line, "GV_PDF[", value)) >= 0) {
      if (!ParseRange(value, heads[static_cast<size_t>(j)].gvPdf)) return false;
    } else if ((j = streamValue(line, "GV_TREE[", value)) >= 0) {
      if (!ParseRange(value, heads[static_cast<size_t>(j)].gvTree)) return false;
    } else {
      HtsReport(0, "HTS_ModelSet_load: Unknown option %s.\n", line.c_str());
    }
  }
  // The text ends here; the ranges count from this position, and OpenRange returns to it after
  // each block.
  size_t dataStart = file.Tell();

  // One duration distribution covers all states of a phone, so its vector length is the number of
  // states.
  if (!LoadModel(file, dataStart, durationTree, durationPdf, set.numStates, 1, false, set.duration) ||
      !UsableDurationModel(set.duration))
    return false;
  for (size_t j = 0; j < set.streams.size(); ++j) {
    StreamModel &s = set.streams[j];
    StreamHeader &h = heads[j];
    // The list of window positions must agree with NUM_WINDOWS, because LoadModel below sizes the
    // distributions by that number.
    if (!h.windowsGiven || h.windows.size() != s.numWindows) return false;
    std::vector<MemFile> files(s.numWindows);
    for (size_t k = 0; k < s.numWindows; ++k)
      if (!OpenRange(file, dataStart, h.windows[k], files[k])) return false;
    if (!LoadWindows(s.windows, files.data(), files.size())) return false;
    if (!LoadModel(file, dataStart, h.tree, h.pdf, s.vectorLength, s.numWindows, s.msd, s.model))
      return false;
    // Global variance describes a whole track, so its model has one window and no voicing weight.
    // Without USE_GV it stays empty.
    if (s.useGv && !LoadModel(file, dataStart, h.gvTree, h.gvPdf, s.vectorLength, 1, false, s.gv))
      return false;
  }
  if (haveGvOff) {
    // The patterns come without a name or braces; wrapping them gives the form of a question, so
    // the question loader can read them.
    std::string text = "GV-Off { " + gvOffContext + " }";
    MemFile q(reinterpret_cast<const uint8_t *>(text.data()), text.size());
    set.gvOff = std::make_unique<Question>();
    if (!LoadQuestion(*set.gvOff, q)) return false;
  }
  return true;
}

// ModelIndex turns state and label into a tree and a distribution number, which together select
// the values.
const float *ChosenPdf(const Model &model, int state, const char *label) {
  size_t tree, pdf;
  ModelIndex(model, state, label, tree, pdf);
  return model.Pdf(tree, pdf);
}

}  // namespace

// Assigning a fresh set releases the models and restores the defaults in one step.
void ModelSet::Clear() { *this = ModelSet(); }

bool HTS_ModelSet_load(ModelSet &set, const uint8_t *data, size_t size) {
  bool ok;
  try {
    ok = LoadModelSet(set, data, size);
  } catch (const std::bad_alloc &) {
    HtsReport(1, "HTS_calloc: Cannot allocate memory.\n");
    ok = false;
  } catch (const std::length_error &) {
    HtsReport(1, "HTS_calloc: Cannot allocate memory.\n");
    ok = false;
  } catch (const std::exception &) {  // a voice that does not hold together
    ok = false;
  }
  // Partly read models are dropped, so a false result always comes with an empty set.
  if (!ok) set.Clear();
  return ok;
}

void DurationLookup(const ModelSet &set, const char *label, double *mean, double *variance) {
  // The duration model is asked as state 2, the number of the first emitting state in HTS models.
  // The caller provides room for numStates means and as many variances.
  const float *pdf = ChosenPdf(set.duration, 2, label);
  size_t n = set.numStates;
  for (size_t i = 0; i < n; ++i) {
    // A weighted sum with a single term of weight 1, so the float is merely widened to double.
    mean[i] = 0.0 + 1.0 * pdf[i];
    variance[i] = 0.0 + 1.0 * pdf[n + i];
  }
}

void ParameterLookup(const ModelSet &set, size_t stream, int state, const char *label, double *mean,
                     double *variance, double *msd) {
  const StreamModel &s = set.streams[stream];
  const float *pdf = ChosenPdf(s.model, state, label);
  // Means come first, then the variances, then the voicing weight. With 25 values and 3 windows n
  // is 75: means at 0 to 74, variances at 75 to 149 and the weight at 150.
  size_t n = s.vectorLength * s.numWindows;
  for (size_t i = 0; i < n; ++i) {
    mean[i] = 0.0 + 1.0 * pdf[i];
    variance[i] = 0.0 + 1.0 * pdf[n + i];
  }
  // For a stream without voicing weights, *msd keeps the value the caller gave it.
  if (s.msd && msd != nullptr) *msd = 0.0 + 1.0 * pdf[2 * n];
}

void GvLookup(const ModelSet &set, size_t stream, const char *label, double *mean, double *variance) {
  // Valid only for a stream with useGv set, since LoadModelSet reads the gv model for no other.
  const StreamModel &s = set.streams[stream];
  const float *pdf = ChosenPdf(s.gv, 2, label);
  size_t n = s.vectorLength;
  for (size_t i = 0; i < n; ++i) {
    mean[i] = 0.0 + 1.0 * pdf[i];
    variance[i] = 0.0 + 1.0 * pdf[n + i];
  }
}

bool GvOff(const ModelSet &set, const char *label) {
  // A voice without GV_OFF_CONTEXT has no question, so no label switches global variance off.
  return set.gvOff != nullptr && set.gvOff->Matches(label);
}

bool LoadVoice(SynthesisConditions &conditions, ModelSet &set, const uint8_t *data, size_t size) {
  // Settings of an earlier voice go first, so keys missing from the new voice fall back to the
  // defaults.
  conditions = SynthesisConditions();
  set.Clear();
  if (!HTS_ModelSet_load(set, data, size)) {
    conditions = SynthesisConditions();
    return false;
  }
  conditions.samplingFrequency = set.samplingFrequency;
  conditions.framePeriod = set.framePeriod;
  size_t n = set.NumStreams();
  // A starting value for each stream: a state needs a voicing weight above one half to count as
  // voiced.
  conditions.msdThreshold.assign(n, 0.5);
  conditions.gvWeight.assign(n, 1.0);
  // The filter settings come from the first stream, which exists because a load without streams
  // fails. Searching for the keys lets them stand in any order: "ALPHA=0.5,GAMMA=0,LN_GAIN=1"
  // gives stage 0, a logarithmic gain and alpha 0.5.
  const std::string &option = set.streams[0].option;
  if (const char *p = std::strstr(option.c_str(), "GAMMA="))
    conditions.stage = static_cast<int>(ReadInteger(p + 6));
  if (const char *p = std::strstr(option.c_str(), "LN_GAIN="))
    conditions.useLogGain = ReadInteger(p + 8) == 1;
  if (const char *p = std::strstr(option.c_str(), "ALPHA=")) conditions.alpha = ParseNumber(p + 6);
  // A negative stage has no filter; the vocoder could not be set up for it.
  // One far beyond what voices use would make it run for minutes.
  if (conditions.stage < 0 || conditions.stage > kMaxGammaStage) {
    conditions = SynthesisConditions();
    set.Clear();
    return false;
  }
  conditions.durationWeight = 1.0;
  conditions.parameterWeight.assign(n, 1.0);
  conditions.gvInterpolationWeight.assign(n, 1.0);
  return true;
}

}  // namespace oratelsi
