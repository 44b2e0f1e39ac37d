/*
 * Checks how an array of unit symbols becomes full-context labels. ParseUnits fills the builder's
 * phrase, word, syllable and phone tables and returns the phone count, EmitLabels then writes the
 * texts, and Label gives one by phone index, so the calls come in that order. Two tests spell out
 * whole labels; others look at single fields, table counts or the controls set by ? commands. The
 * last ones cover growing tables, reuse of one builder and arrays that break the usual form.
 */
#include "hmmvoice/labels.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace oratelsi {
namespace {

// Keeps the symbols alive for the unit array.
struct Utterance {
  std::vector<std::string> symbols;
  // The units borrow c_str() pointers, so the Utterance must outlive them and its strings must
  // stay unchanged.
  std::vector<OratelSiUnit> Units() const {
    std::vector<OratelSiUnit> units;
    for (const std::string &s : symbols) units.push_back({0, 0, s.c_str()});
    return units;
  }
};

// Copies each label into a string, so the result stays valid when the same builder is used again.
std::vector<std::string> Build(LabelBuilder &b, const Utterance &u) {
  std::vector<OratelSiUnit> units = u.Units();
  const uint32_t n = ParseUnits(units.data(), static_cast<uint32_t>(units.size()), b);
  EmitLabels(b);
  std::vector<std::string> labels;
  for (uint32_t j = 0; j < n; ++j) labels.emplace_back(b.Label(j));
  return labels;
}

std::unique_ptr<LabelBuilder> Fresh() {
  std::unique_ptr<LabelBuilder> b = NewLabelBuilder();
  EXPECT_NE(b, nullptr);
  return b;
}

// Two times, each right-aligned in ten columns and followed by a space: 22 characters.
const std::string kTimes = "         0          0 ";
const std::string kPauseB = "/B:xx-xx-xx@xx-xx&xx-xx#xx-xx$xx-xx!xx-xx;xx-xx|xx";

// The second | stands right before a pause and opens no syllable. The pause still gets its own
// label, with the syllable before it in /A and xx fields in /B.
TEST(Labels, SyllableBeforeAPauseIsIgnored) {
  auto b = Fresh();
  const std::vector<std::string> labels = Build(*b, {{"(STA:sp)", "=", "|", "t", "a", "|", "_"}});
  const std::string tail = "/C:0+0+0/D:xx_0/E:xx+1@1+1&0+0#0+0/F:0_0/G:0_0/H:1=1^1=1|sp/I:0=0/J:1+1-1";
  const std::vector<std::string> expected = {
      kTimes + "xx^xx-t+a=sil@1_2/A:0_0_0/B:0-0-2@1-1&1-1#0-0$0-0!0-0;0-0|a" + tail,
      kTimes + "xx^t-a+sil=xx@2_1/A:0_0_0/B:0-0-2@1-1&1-1#0-0$0-0!0-0;0-0|a" + tail,
      kTimes + "t^a-sil+xx=xx@0_0/A:0_0_2" + kPauseB +
          "/C:0+0+0/D:xx_0/E:xx+xx@xx+xx&xx+xx#xx+xx/F:0_0/G:0_0/H:xx=xx^xx=xx|xx/I:0=0/J:1+1-1",
  };
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(b->syllableCount, 1u);
}

// Two phrases, three words, four syllables: stress counts and distances, a
// schwa that keeps its place as the vowel, neighbouring words and phrases,
// a "|" that ends the array, the same pause rules inside the utterance.
TEST(Labels, FullUtterance) {
  auto b = Fresh();
  const std::vector<std::string> labels =
      Build(*b, {{"?pa 2", "(STA:s-)", "=", "|",  "d", "\"o:",     "|", "b", "@",   "e", "=",
                  "|",     "n",        "a", "|_", "_", "(STA:vp)", "=", "|", "\"i", "|"}});
  // Shared by both phones of the first syllable. Stress counts stay inside the phrase, hence #0-0,
  // yet the distance crosses into the next one: the next stressed syllable is the fourth, giving
  // !0-3.
  const std::string s0 =
      "/A:0_0_0/B:1-0-2@1-2&1-3#0-0$0-0!0-3;0-0|od/C:0+0+3/D:xx_0/E:xx+2@1+2&0+0#0+0/F:0_1"
      "/G:0_0/H:3=2^1=2|s-/I:1=1/J:4+3-2";
  const std::string s1 =
      "/A:1_0_2/B:0-0-3@2-1&2-2#1-0$0-0!1-2;0-0|pol/C:0+0+2/D:xx_0/E:xx+2@1+2&0+0#0+0/F:0_1"
      "/G:0_0/H:3=2^1=2|s-/I:1=1/J:4+3-2";
  const std::string s2 =
      "/A:0_0_3/B:0-0-2@1-1&3-1#1-0$0-0!2-1;0-0|a/C:1+0+1/D:xx_2/E:xx+1@2+1&0+0#0+0/F:0_1"
      "/G:0_0/H:3=2^1=2|s-/I:1=1/J:4+3-2";
  // Nine labels for nine phones, counting the pause. The command, the marks and the closing | give
  // none, and /J stays at 4 syllables, 3 words and 2 phrases.
  const std::vector<std::string> expected = {
      kTimes + "xx^xx-d+od=b@1_2" + s0,
      kTimes + "xx^d-od+b=pol@2_1" + s0,
      kTimes + "d^od-b+pol=e@1_3" + s1,
      kTimes + "od^b-pol+e=n@2_2" + s1,
      kTimes + "b^pol-e+n=a@3_1" + s1,
      kTimes + "pol^e-n+a=sil@1_2" + s2,
      kTimes + "e^n-a+sil=ik@2_1" + s2,
      kTimes + "n^a-sil+ik=xx@0_0/A:0_0_2" + kPauseB +
          "/C:1+0+1/D:xx_2/E:xx+xx@xx+xx&xx+xx#xx+xx/F:0_1/G:0_0/H:xx=xx^xx=xx|xx/I:1=1/J:4+3-2",
      kTimes +
          "a^sil-ik+xx=xx@1_1/A:0_0_2/B:1-0-1@1-1&1-1#0-0$0-0!3-0;0-0|ik/C:0+0+0/D:xx_1"
          "/E:xx+1@1+1&0+0#0+0/F:0_0/G:3_2/H:1=1^2=1|vp/I:0=0/J:4+3-2",
  };
  ASSERT_EQ(labels.size(), expected.size());
  for (size_t j = 0; j < labels.size(); ++j) EXPECT_EQ(labels[j], expected[j]) << "phone " << j;
}

TEST(Labels, LastVowelOfASyllableWinsUnlessItIsASchwa) {
  struct Case {
    std::vector<std::string> vowels;
    const char *name;
  };
  // A new vowel replaces the old one until @ has been taken: in a, @, e the schwa replaces a, then
  // e changes nothing, leaving pol.
  const Case cases[] = {{{"e", "a"}, "|a/"}, {{"@", "a"}, "|pol/"}, {{"a", "@", "e"}, "|pol/"}};
  for (const Case &c : cases) {
    Utterance u{{"(STA:--)", "=", "|", "k"}};
    u.symbols.insert(u.symbols.end(), c.vowels.begin(), c.vowels.end());
    auto b = Fresh();
    const std::vector<std::string> labels = Build(*b, u);
    EXPECT_NE(labels[0].find(c.name), std::string::npos) << labels[0];
  }
}

// Every symbol of the engine, alone in a syllable after "d": its label name
// in the quinphone and, through the syllable, its vowel and stress flags.
TEST(Labels, EveryPhoneOfTheTable) {
  struct Row {
    const char *symbol;
    const char *name;
    int vowel, stressed;
  };
  // Order matters: a row's index must equal the id from PhoneId, and the three pause symbols must
  // stay last, from 60 on.
  const Row rows[] = {
      {"a", "a", 1, 0},    {"\"a", "ak", 1, 1},  {"\"a:", "ad", 1, 1}, {"b", "b", 0, 0},
      {"b_n", "bn", 0, 0}, {"b_f", "bf", 0, 0},  {"ts", "ts", 0, 0},   {"dz", "dz", 0, 0},
      {"tS", "tS", 0, 0},  {"dZ", "dZ", 0, 0},   {"d", "d", 0, 0},     {"d_l", "dl", 0, 0},
      {"d_n", "dn", 0, 0}, {"e", "e", 1, 0},     {"\"e:", "ed", 1, 1}, {"E", "E", 1, 0},
      {"\"E", "Ek", 1, 1}, {"\"E:", "Ed", 1, 1}, {"@", "pol", 1, 0},   {"\"@", "poln", 1, 1},
      {"f", "f", 0, 0},    {"g", "g", 0, 0},     {"x", "h", 0, 0},     {"G", "G", 0, 0},
      {"i", "i", 1, 0},    {"\"i", "ik", 1, 1},  {"\"i:", "id", 1, 1}, {"j", "j", 0, 0},
      {"I", "I", 1, 0},    {"k", "k", 0, 0},     {"l", "l", 0, 0},     {"l'", "ll", 0, 0},
      {"m", "m", 0, 0},    {"F", "F", 0, 0},     {"n", "n", 0, 0},     {"N", "N", 0, 0},
      {"n'", "nn", 0, 0},  {"o", "o", 1, 0},     {"\"o:", "od", 1, 1}, {"O", "O", 1, 0},
      {"\"O", "Ok", 1, 1}, {"\"O:", "Od", 1, 1}, {"p", "p", 0, 0},     {"p_n", "pn", 0, 0},
      {"p_f", "pf", 0, 0}, {"r", "r", 0, 0},     {"s", "s", 0, 0},     {"S", "S", 0, 0},
      {"t", "t", 0, 0},    {"t_l", "tl", 0, 0},  {"t_n", "tn", 0, 0},  {"u", "u", 1, 0},
      {"\"u", "uk", 1, 1}, {"\"u:", "ud", 1, 1}, {"v", "v", 0, 0},     {"w", "w", 0, 0},
      {"W", "W", 0, 0},    {"U", "U", 1, 0},     {"z", "z", 0, 0},     {"Z", "Z", 0, 0},
      {"_", "sil", 0, 0},  {"<", "vdih", 0, 0},  {">", "izdih", 0, 0},
  };
  ASSERT_EQ(std::size(rows), size_t(kLabelPhoneCount));
  auto b = Fresh();
  for (size_t id = 0; id < std::size(rows); ++id) {
    const Row &r = rows[id];
    EXPECT_EQ(PhoneId(r.symbol), int32_t(id)) << r.symbol;
    const std::vector<std::string> labels = Build(*b, {{"(STA:--)", "=", "|", "d", r.symbol}});
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NE(labels[0].find(std::string("-d+") + r.name + "=xx@"), std::string::npos) << labels[0];
    // A pause after d is left out of the syllable, so the phone count is 1 instead of 2 and the
    // vowel stays xx.
    const bool pause = id >= 60;
    std::string syllable;
    if (pause) {
      syllable = "/B:0-0-1@1-1&1-1#0-0$0-0!0-0;0-0|xx/";
    } else {
      syllable = "/B:" + std::to_string(r.stressed) + "-0-2@1-1&1-1#0-0$0-0!0-0;0-0|" +
                 (r.vowel ? r.name : "xx") + "/";
    }
    EXPECT_NE(labels[0].find(syllable), std::string::npos) << r.symbol << ": " << labels[0];
  }
  // The lookup needs the whole symbol: an empty, incomplete, longer or null one gives -1.
  EXPECT_EQ(PhoneId(""), -1);
  EXPECT_EQ(PhoneId("a:"), -1);     // stress mark missing
  EXPECT_EQ(PhoneId("\"a:x"), -1);  // longer than the row
  EXPECT_EQ(PhoneId(nullptr), -1);
}

// q has no id but keeps its place: t is still 1 of 3 in the syllable, its neighbours see xx, and
// the vowel after it is found.
TEST(Labels, UnknownSymbolCountsAsAPhoneNamedXx) {
  auto b = Fresh();
  const std::vector<std::string> labels = Build(*b, {{"(STA:--)", "=", "|", "t", "q", "a"}});
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(b->phones[1].id, -1);
  EXPECT_EQ(labels[1].substr(kTimes.size(), 21), "xx^t-xx+a=xx@2_2/A:0_");
  EXPECT_EQ(labels[0].substr(kTimes.size(), 16), "xx^xx-t+xx=a@1_3");
  EXPECT_NE(labels[2].find("|a/"), std::string::npos);
}

// t, a and o all land in the one syllable opened by |, even o after |_, so phrases, words and
// syllables stay at 1.
TEST(Labels, IgnoredUnits) {
  auto b = Fresh();
  // "=<", "=>", "=_", "|<", "|>", "|_" and "." open nothing; "?pd" is not ours.
  Build(*b, {{"(STA:--)", "=<", "=", "|", "t", "=>", "|>", ".", "?pd 1", "a", "=_", "|<", "|_", "o"}});
  EXPECT_EQ(b->phraseCount, 1u);
  EXPECT_EQ(b->wordCount, 1u);
  EXPECT_EQ(b->syllableCount, 1u);
  EXPECT_EQ(b->phoneCount, 3u);
  EXPECT_EQ(b->syllables[0].phones, 3);
}

// Times are scaled by ten million: 1 and 2 become 10000000 and 20000000 in the ten-column fields.
TEST(Labels, UnitTimesBecomeLabelTimes) {
  auto b = Fresh();
  std::vector<OratelSiUnit> units = {{0, 0, "(STA:--)"}, {0, 0, "="}, {0, 0, "|"}, {1, 2, "a"}};
  ParseUnits(units.data(), 4, *b);
  EmitLabels(*b);
  EXPECT_EQ(std::string(b->Label(0)).substr(0, 22), "  10000000   20000000 ");
}

// Each phone holds the settings in force at its place in the array. ?gv - and ?gv + switch gvOn
// and leave the weight alone: k and o have gvOn 0 with weight 1, and ?gv 0.25 then changes the
// weight from i onward.
TEST(Controls, CommandsHoldForTheFollowingPhonesOfTheCall) {
  auto b = Fresh();
  Build(*b, {{"?r 1.5", "(STA:--)", "=", "|", "t", "a",        "?gv -", "=",     "|",      "k", "o",
              "?gv +",  "?v 0.5",   "=", "|", "s", "?gv 0.25", "i",     "?r -1", "?pa -1", "e"}});
  ASSERT_EQ(b->phoneCount, 7u);
  // -1 is also the unset value of speed, volume and pitch, so pitchSet tells the pitch asked for
  // by ?pa -1, as on the last phone, from no pitch at all.
  struct Expect {
    float speed, volume, pitch, gv;
    int gvOn, pitchSet;
  };
  const Expect want[] = {
      {1.5f, -1, -1, 1, 1, 0},     {1.5f, -1, -1, 1, 1, 0},   {1.5f, -1, -1, 1, 0, 0},
      {1.5f, -1, -1, 1, 0, 0},     {1.5f, 0.5f, -1, 1, 1, 0}, {1.5f, 0.5f, -1, 0.25f, 1, 0},
      {-1, 0.5f, -1, 0.25f, 1, 1},
  };
  for (uint32_t j = 0; j < 7; ++j) {
    const PhoneControl &c = b->controls[j];
    EXPECT_EQ(c.speed, want[j].speed) << j;
    EXPECT_EQ(c.volume, want[j].volume) << j;
    EXPECT_EQ(c.pitch, want[j].pitch) << j;
    EXPECT_EQ(c.gvWeight, want[j].gv) << j;
    EXPECT_EQ(c.gvOn, want[j].gvOn) << j;
    EXPECT_EQ(c.pitchSet, want[j].pitchSet) << j;
  }
  // The next call starts from nothing set.
  Build(*b, {{"(STA:--)", "=", "|", "t"}});
  const PhoneControl &c = b->controls[0];
  EXPECT_EQ(c.speed, -1.0f);
  EXPECT_EQ(c.volume, -1.0f);
  EXPECT_EQ(c.pitchSet, 0);
  EXPECT_EQ(c.gvWeight, 1.0f);
  EXPECT_EQ(c.gvOn, 1);

  // Values beyond float's range are held at its limits.
  Build(*b, {{"?r 1e300", "?pa -1e300", "(STA:--)", "=", "|", "t"}});
  EXPECT_EQ(b->controls[0].speed, std::numeric_limits<float>::max());
  EXPECT_EQ(b->controls[0].pitch, -std::numeric_limits<float>::max());
}

// Phrases of words of syllables of phones, long enough to outgrow every
// first capacity.
Utterance Long(int phrases, int phones) {
  Utterance u;
  int made = 0;
  for (int p = 0; p < phrases; ++p) {
    u.symbols.push_back(p % 2 ? "(STA:vp)" : "(STA:s-)");
    // Spreads the phones left over the phrases left, so the total comes out exact: 10001 over 11
    // phrases gives nine of 909 and two of 910.
    const int share = (phones - made) / (phrases - p);
    for (int k = 0; k < share; ++k, ++made) {
      // k restarts in each phrase, so a phrase opens with a word and a syllable at once; the word
      // mark has to come before the syllable mark.
      if (k % 6 == 0) u.symbols.push_back("=");
      if (k % 3 == 0) u.symbols.push_back("|");
      // Syllables run t, vowel, n, and the first of each word is stressed: k = 1 gives "a, k = 4
      // gives e.
      u.symbols.push_back(k % 3 == 1 ? (k % 2 ? "\"a" : "e") : (k % 3 ? "n" : "t"));
    }
  }
  return u;
}

TEST(Labels, TablesGrowAndGiveTheSameLabels) {
  const Utterance u = Long(11, 10001);
  auto roomy = Fresh();
  ASSERT_EQ(ReserveTables(*roomy, 64, 4000, 8000, 20000), 0);
  const std::vector<std::string> expected = Build(*roomy, u);
  ASSERT_EQ(expected.size(), 10001u);

  auto grown = Fresh();
  EXPECT_EQ(Build(*grown, u), expected);
  // Phrase and phone capacities end at exactly the needed counts, so another growth step would
  // break these two checks; words and syllables have only a lower bound.
  EXPECT_EQ(grown->phraseCapacity, 11u);
  EXPECT_EQ(grown->phoneCapacity, 10001u);
  EXPECT_GT(grown->wordCapacity, 1000u);
  EXPECT_GT(grown->syllableCapacity, 1000u);

  // A shorter call afterwards does not shrink anything and labels the same.
  const Utterance shortOne = Long(2, 12);
  auto fresh = Fresh();
  // One builder has held 10001 phones and the other none, so equal labels show that nothing
  // carries over from the long call.
  EXPECT_EQ(Build(*grown, shortOne), Build(*fresh, shortOne));
  EXPECT_EQ(grown->phoneCapacity, 10001u);
}

// Arrays that break the unit contract label oddly but stay inside the tables.
TEST(Labels, ArraysOutsideTheContractStayInBounds) {
  auto b = Fresh();
  const std::vector<Utterance> bad = {
      {{"a", "t", "(", "e"}},
      {{"(ST", "=", "o"}},
      {{"|", "a", "=", "(STA:s", "u"}},
      {{"?r", "?v", "?pa", "?gv", "x"}},
      {{"_", "<", ">"}},
      {{}},
  };
  // Label text is not compared here; the arrays only have to run through. They cover phones before
  // any phrase, cut-off phrase marks, commands without values, pauses alone and no units at all.
  for (const Utterance &u : bad) Build(*b, u);
  // The same builder must still work after those arrays. The mark is cut after s, and its absent
  // second character comes out as x, giving sx.
  const std::vector<std::string> labels = Build(*b, {{"(STA:s", "=", "|", "o"}});
  EXPECT_NE(labels[0].find("/H:1=1^1=1|sx/"), std::string::npos) << labels[0];
  // A null symbol still counts as a phone, hence 2, while a null array gives 0 whatever count is
  // passed.
  std::vector<OratelSiUnit> nulls = {{0, 0, nullptr}, {0, 0, "a"}};
  EXPECT_EQ(ParseUnits(nulls.data(), 2, *b), 2u);
  EmitLabels(*b);
  EXPECT_EQ(ParseUnits(nullptr, 5, *b), 0u);
}

}  // namespace
}  // namespace oratelsi
