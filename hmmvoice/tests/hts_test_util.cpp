/*
 * Supplies the tests with whole-file input and output, a way to run an external engine in a child
 * process, and two generators of test data. EnglishLabels turns a compact phone notation into
 * full-context labels, pauses included. TinyVoice::Build writes a voice as a text header followed
 * by data blocks, while Blocks hands out the byte ranges the header quotes. The file helpers throw
 * when a file cannot be opened; the engine runner reports failure through its return value.
 */
#include "hmmvoice/tests/hts_test_util.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace oratelsi::test {

std::vector<uint8_t> ReadBytes(const std::string &path) {
  std::vector<uint8_t> bytes;
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("cannot open " + path);
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(f);
  return bytes;
}

void WriteBytes(const std::string &path, const void *data, size_t size) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + path);
  std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// Takes the bytes in the machine's own order; the division drops an incomplete last value, so 10
// bytes give 2 floats.
std::vector<float> ReadFloats(const std::string &path) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  std::vector<float> values(bytes.size() / 4);
  std::memcpy(values.data(), bytes.data(), values.size() * 4);
  return values;
}

std::vector<int16_t> ReadShorts(const std::string &path) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  std::vector<int16_t> values(bytes.size() / 2);
  std::memcpy(values.data(), bytes.data(), values.size() * 2);
  return values;
}

std::string TestVoicePath() {
#ifdef ORATEL_TEST_VOICE
  return ORATEL_TEST_VOICE;
#else
  return "";
#endif
}

std::string PlainVoicePath() {
#ifdef ORATEL_PLAIN_VOICE
  return ORATEL_PLAIN_VOICE;
#else
  return "";
#endif
}

std::string HtsEnginePath() {
#ifdef ORATEL_HTS_ENGINE
  return ORATEL_HTS_ENGINE;
#else
  return "";
#endif
}

// Blocks until the child ends. A failed fork or wait and a child killed by a signal all give -1; a
// program that cannot be started gives 127.
int RunHtsEngine(const std::vector<std::string> &args) {
  std::string program = HtsEnginePath();
  std::vector<char *> argv;
  // Filled before the fork, so the child has nothing to allocate. The pointers borrow from program
  // and args, which both outlive the wait.
  argv.push_back(const_cast<char *>(program.c_str()));
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which exit would run and flush a second time.
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

struct Syllable {
  std::vector<std::string> phones;
  bool stressed = false;
  std::string vowel = "x";
};

bool IsVowel(const std::string &p) {
  static const char *kVowels[] = {"aa", "ae", "ah", "ao", "aw", "ax", "axr", "ay", "eh", "el", "em",
                                  "en", "er", "ey", "ih", "ix", "iy", "ow",  "oy", "uh", "uw"};
  for (const char *v : kVowels)
    if (p == v) return true;
  return false;
}

// One stressed syllable is enough: "hh ax.!l ow" counts as content, "dh ax" does not.
bool IsContent(const std::vector<Syllable> &word) {
  for (const Syllable &s : word)
    if (s.stressed) return true;
  return false;
}

}  // namespace

// Works in three steps: parse the notation, flatten it into phrase-wide tables, then write one
// label per phone from them. "hh ax.!l ow" gives six labels: pau, hh, ax, l, ow, pau.
std::vector<std::string> EnglishLabels(const std::vector<std::string> &wordTexts) {
  std::vector<std::vector<Syllable>> words;
  for (const std::string &text : wordTexts) {
    std::vector<Syllable> word;
    std::stringstream syllables(text);
    std::string part;
    while (std::getline(syllables, part, '.')) {
      Syllable s;
      // The mark must directly follow the dot or start the word; after a space it would stay glued
      // to the phone name.
      if (!part.empty() && part[0] == '!') {
        s.stressed = true;
        part = part.substr(1);
      }
      std::stringstream phones(part);
      std::string p;
      while (phones >> p) {
        s.phones.push_back(p);
        if (IsVowel(p)) s.vowel = p;
      }
      word.push_back(s);
    }
    words.push_back(word);
  }
  // Flat tables: every phone with its word and syllable (-1 for a pause).
  struct Phone {
    std::string name;
    int word = -1, syllable = -1, inSyllable = 0;
  };
  std::vector<Phone> phones;
  std::vector<Syllable> syls;
  std::vector<int> sylWord, wordFirstSyl;
  phones.push_back({"pau"});
  for (size_t w = 0; w < words.size(); ++w) {
    // Taken before the word's syllables are added, so it is the index of the first: words of 2 and
    // 1 syllables give 0 and 2.
    wordFirstSyl.push_back(static_cast<int>(syls.size()));
    for (const Syllable &s : words[w]) {
      for (size_t k = 0; k < s.phones.size(); ++k)
        phones.push_back(
            {s.phones[k], static_cast<int>(w), static_cast<int>(syls.size()), static_cast<int>(k)});
      // Must follow the phone loop, which uses the size before this push as the syllable's own
      // index.
      syls.push_back(s);
      sylWord.push_back(static_cast<int>(w));
    }
  }
  phones.push_back({"pau"});
  int nsyl = static_cast<int>(syls.size()), nword = static_cast<int>(words.size());
  auto name = [&](long i) -> std::string {
    return i < 0 || i >= static_cast<long>(phones.size()) ? "x" : phones[i].name;
  };
  // Gives stress, a constant 0 and the phone count. An index off either end gives zeros, so
  // callers pass s - 1 or s + 1 unchecked.
  auto sylText = [&](int s, char sep) -> std::string {
    if (s < 0 || s >= nsyl) return std::string("0") + sep + "0" + sep + "0";
    return std::to_string(syls[s].stressed) + sep + "0" + sep + std::to_string(syls[s].phones.size());
  };
  auto wordText = [&](int w, char sep) -> std::string {
    if (w < 0 || w >= nword) return std::string("0") + sep + "0";
    return std::string(IsContent(words[w]) ? "content" : "0") + sep + std::to_string(words[w].size());
  };
  std::vector<std::string> labels;
  for (size_t j = 0; j < phones.size(); ++j) {
    const Phone &ph = phones[j];
    long i = static_cast<long>(j);
    std::string l = name(i - 2) + "^" + name(i - 1) + "-" + name(i) + "+" + name(i + 1) + "=" + name(i + 2);
    bool pause = ph.word < 0;
    int lastSyl = j == 0 ? -1 : nsyl - 1;
    if (pause) {
      l += "@x_x/A:" + sylText(lastSyl, '_');
      l += "/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x";
      // nsyl is one past the end, so the closing pause gets zeros for the syllable after it.
      l += "/C:" + sylText(j == 0 ? 0 : nsyl, '+');
      l += "/D:" + wordText(j == 0 ? -1 : nword - 1, '_');
      l += "/E:x+x@x+x&x+x#x+x";
      l += "/F:" + wordText(j == 0 ? 0 : nword, '_');
      l += "/G:0_0/H:x=x^1=1|0/I:" +
           (j == 0 ? std::to_string(nsyl) + "=" + std::to_string(nword) : std::string("0=0"));
    } else {
      int s = ph.syllable, w = ph.word;
      const Syllable &sy = syls[s];
      int n = static_cast<int>(sy.phones.size());
      l += "@" + std::to_string(ph.inSyllable + 1) + "_" + std::to_string(n - ph.inSyllable);
      l += "/A:" + sylText(s - 1, '_');
      int inWord = s - wordFirstSyl[w];
      int wordSyls = static_cast<int>(words[w].size());
      // Stressed syllables elsewhere in the phrase: how many on each side, and how far away the
      // nearest is, with 0 when there is none.
      int before = 0, after = 0, prevDist = 0, nextDist = 0;
      for (int k = 0; k < s; ++k) before += syls[k].stressed;
      for (int k = s + 1; k < nsyl; ++k) after += syls[k].stressed;
      for (int k = s - 1; k >= 0; --k)
        if (syls[k].stressed) {
          prevDist = s - k;
          break;
        }
      for (int k = s + 1; k < nsyl; ++k)
        if (syls[k].stressed) {
          nextDist = k - s;
          break;
        }
      // Counts and distances are each written twice, into two field pairs. The first syllable of
      // "hh ax.!l ow" gives 0-0-2@1-2&1-2#0-1$0-1!0-1;0-1|ax.
      l += "/B:" + sylText(s, '-') + "@" + std::to_string(inWord + 1) + "-" +
           std::to_string(wordSyls - inWord) + "&" + std::to_string(s + 1) + "-" + std::to_string(nsyl - s) +
           "#" + std::to_string(before) + "-" + std::to_string(after) + "$" + std::to_string(before) + "-" +
           std::to_string(after) + "!" + std::to_string(prevDist) + "-" + std::to_string(nextDist) + ";" +
           std::to_string(prevDist) + "-" + std::to_string(nextDist) + "|" + sy.vowel;
      l += "/C:" + sylText(s + 1, '+');
      l += "/D:" + wordText(w - 1, '_');
      l += "/E:" + std::string(IsContent(words[w]) ? "content" : "0") + "+" + std::to_string(wordSyls) + "@" +
           std::to_string(w + 1) + "+" + std::to_string(nword - w) + "&0+0#0+0";
      l += "/F:" + wordText(w + 1, '_');
      l += "/G:0_0/H:" + std::to_string(nsyl) + "=" + std::to_string(nword) + "^1=1|L-L%/I:0=0";
    }
    l += "/J:" + std::to_string(nsyl) + "+" + std::to_string(nword) + "-1";
    labels.push_back(l);
  }
  return labels;
}

// The result is one flat list without sentence boundaries. The sentences cycle after four: 2 gives
// 5 + 2 = 7 words, and a fifth round starts over with the first.
std::vector<std::string> SampleWords(size_t repeat) {
  static const std::vector<std::string> kSentences[] = {
      {"!ao th.er", "!ah v", "dh ax", "!d ey n.jh er", "!t r ey l"},
      {"hh ax.!l ow", "!w er l d"},
      {"!dh ih s", "!ih z", "ax", "!t eh s t", "ah v", "dh ax", "!s p iy ch", "!s ih n.th ax.s ih s"},
      {"!f ih.l ih p", "!s t iy l z", "!w ey t", "f ao r", "hh ih m", "!k w ay .ax t l iy"},
  };
  std::vector<std::string> words;
  for (size_t i = 0; i < repeat; ++i)
    for (const std::string &w : kSentences[i % 4]) words.push_back(w);
  return words;
}

namespace {

void PutU32(std::string &out, uint32_t v) { out.append(reinterpret_cast<const char *>(&v), 4); }
void PutF32(std::string &out, float v) { out.append(reinterpret_cast<const char *>(&v), 4); }

struct Blocks {
  std::string data;
  // Returns the first and last byte, both inclusive, counted from the start of the data: a 20-byte
  // block gives 0-19, then a 15-byte one 20-34. An empty block has no such range.
  std::string Add(const std::string &block) {
    size_t start = data.size();
    data += block;
    return std::to_string(start) + "-" + std::to_string(data.size() - 1);
  }
};

// A pdf block: one count per tree, then per tree its pdfs; pdf p of tree t
// holds means 10 t + p and variances 1 (then an MSD weight of 1).
std::string PdfBlock(size_t trees, size_t size, bool msd, int32_t firstCount = 1) {
  std::string out;
  for (size_t t = 0; t < trees; ++t) PutU32(out, t == 0 ? static_cast<uint32_t>(firstCount) : 1u);
  for (size_t t = 0; t < trees; ++t) {
    // size is in floats: 7 with an MSD weight leaves 3 means and 3 variances.
    size_t n = (size - (msd ? 1 : 0)) / 2;
    // t + 2 matches the state numbers in the default trees, so means start at 21 for the first
    // tree and 31 for the second, rising by 0.25.
    for (size_t k = 0; k < n; ++k) PutF32(out, static_cast<float>(10 * (t + 2) + 1 + 0.25 * k));
    for (size_t k = 0; k < n; ++k) PutF32(out, 1.0f);
    if (msd) PutF32(out, 1.0f);
  }
  return out;
}

// A tree header such as {*}[2] carries one bracket, so the text must hold no other [ for the count
// to be right.
size_t CountTrees(const std::string &text) {
  size_t n = 0;
  for (char c : text) n += c == '[';
  return n;
}

}  // namespace

// Header and data grow side by side. Positions count from the start of the data, so the header's
// length does not matter and the data is appended last.
std::string TinyVoice::Build() const {
  std::vector<std::string> names = {"MCP", "LF0"};
  if (threeStreams) names.push_back("LPF");
  std::vector<size_t> lengths = {2, 1, 3};
  std::string g =
      "[GLOBAL]\nHTS_VOICE_VERSION:1.0\nSAMPLING_FREQUENCY:16000\nFRAME_PERIOD:80\n"
      "NUM_STATES:2\nNUM_STREAMS:" +
      std::to_string(names.size()) + "\nSTREAM_TYPE:";
  for (size_t i = 0; i < names.size(); ++i) g += (i ? "," : "") + names[i];
  g += "\nFULLCONTEXT_FORMAT:TEST\nFULLCONTEXT_VERSION:1.0\nGV_OFF_CONTEXT:\"*-sil+*\"\n";
  for (const std::string &line : extraGlobal) g += line + "\n";
  g += "COMMENT:\n[STREAM]\n";
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string &n = names[i];
    g += "VECTOR_LENGTH[" + n + "]:" + std::to_string(lengths[i]) + "\n";
    g += "IS_MSD[" + n + "]:" + (i == 1 ? "1" : "0") + "\n";
    g += "NUM_WINDOWS[" + n + "]:3\n";
    // The same condition below decides whether the GV blocks are written; the two must agree.
    g += "USE_GV[" + n + "]:" + (useGv && i < 2 ? "1" : "0") + "\n";
    g += "OPTION[" + n + "]:" + (i == 0 ? spectrumOption : "") + "\n";
  }
  g += "[POSITION]\n";
  Blocks b;
  std::string durPdf;
  // The count is written as given while one pdf follows, so a test can announce more or fewer than
  // exist. durationMeans needs at least two values.
  PutU32(durPdf, static_cast<uint32_t>(durationPdfCount));
  for (int k = 0; k < 2; ++k) PutF32(durPdf, durationMeans[static_cast<size_t>(k)]);
  for (int k = 0; k < 2; ++k) PutF32(durPdf, durationVariance);
  g += "DURATION_PDF:" + b.Add(durPdf) + "\n";
  g += "DURATION_TREE:" + b.Add(durationTree) + "\n";
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string &n = names[i];
    std::string w0 = b.Add("1 1.0\n"), w1 = b.Add(window1), w2 = b.Add("3 1.0 -2.0 1.0\n");
    g += "STREAM_WIN[" + n + "]:" + w0 + "," + w1 + "," + w2 + "\n";
    std::string tree = i == 0 && !spectrumTree.empty()
                           ? spectrumTree
                           : "{*}[2]\n\"" + n + "_s2_1\"\n{*}[3]\n\"" + n + "_s3_1\"\n";
    bool msd = i == 1;
    // Three windows times mean and variance, plus the MSD weight: 12, 7 and 18 floats per pdf for
    // the streams in order. The tree count comes from the text, so a custom tree with more headers
    // gets more pdfs.
    g += "STREAM_PDF[" + n +
         "]:" + b.Add(PdfBlock(CountTrees(tree), lengths[i] * 3 * 2 + (msd ? 1 : 0), msd)) + "\n";
    g += "STREAM_TREE[" + n + "]:" + b.Add(tree) + "\n";
    if (useGv && i < 2) {
      g += "GV_PDF[" + n + "]:" + b.Add(PdfBlock(1, lengths[i] * 2, false)) + "\n";
      g += "GV_TREE[" + n + "]:" + b.Add("{*}[2]\n\"gv_1\"\n") + "\n";
    }
  }
  g += "[DATA]\n";
  return g + b.data;
}

}  // namespace oratelsi::test
