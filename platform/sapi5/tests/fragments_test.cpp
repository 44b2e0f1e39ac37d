// Speak texts as the engine's fragments: markup states and actions with the
// offsets of the text as given, malformed markup, and when a text is taken
// as markup.
#include "platform/sapi5/fragments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"

namespace {

// A fragment as "<action>@<offset>:<text>" and the state that differs from
// plain speech.
std::string Describe(const SPVTEXTFRAG &f) {
  static const char kActions[] = "SQPBLXU";
  std::string d(1, kActions[f.State.eAction]);
  d += "@" + std::to_string(f.ulTextSrcOffset) + ":" + Utf16ToUtf8(std::u16string(f.pTextStart, f.ulTextLen));
  if (f.State.RateAdj) d += " rate=" + std::to_string(f.State.RateAdj);
  if (f.State.Volume != 100) d += " vol=" + std::to_string(f.State.Volume);
  if (f.State.PitchAdj.MiddleAdj) d += " pitch=" + std::to_string(f.State.PitchAdj.MiddleAdj);
  if (f.State.EmphAdj) d += " emph";
  if (f.State.eAction == SPVA_Silence) d += " sil=" + std::to_string(f.State.SilenceMSecs);
  if (f.State.Context.pCategory) d += " ctx=" + Utf16ToUtf8(f.State.Context.pCategory);
  if (f.State.ePartOfSpeech) d += " pos=" + std::to_string(f.State.ePartOfSpeech);
  if (f.State.LangID != 0x424) d += " lang=" + std::to_string(f.State.LangID);
  return d;
}

std::vector<std::string> Make(const char16_t *text, DWORD flags = 0) {
  sapi5::Fragments f;
  EXPECT_EQ(sapi5::MakeFragments(text, flags, 0x424, &f), S_OK) << Utf16ToUtf8(text);
  std::vector<std::string> out;
  for (const SPVTEXTFRAG *p = f.First(); p; p = p->pNext) out.push_back(Describe(*p));
  EXPECT_EQ(out.size(), f.List().size());
  return out;
}

using List = std::vector<std::string>;

TEST(SpeakFragments, MarkupGivesStatesActionsAndSourceOffsets) {
  const struct {
    const char16_t *text;
    List fragments;
  } rows[] = {
      {u"<volume level=\"40\">tiho</volume>glasno", {"S@19:tiho vol=40", "S@32:glasno"}},
      {u"<rate absspeed=\"2\"><rate speed=\"3\">a</rate>b</rate>", {"S@35:a rate=5", "S@43:b rate=2"}},
      {u"<rate absspeed=\"9\"><rate speed=\"3\">a</rate></rate>", {"S@35:a rate=10"}},
      // An empty tag changes the state from there on.
      {u"<pitch absmiddle=\"-4\"/>x<pitch middle=\"2\"/>y", {"S@23:x pitch=-4", "S@43:y pitch=-2"}},
      {u"<emph>a</emph><spell>ab</spell>", {"S@6:a emph", "L@21:ab"}},
      {u"<silence msec=\"300\"/>b<bookmark mark=\"m1\"/>", {"Q@0: sil=300", "S@21:b", "B@22:m1"}},
      {u"<context id=\"date_dmy\">1.2.</context><partofsp part=\"noun\">x</partofsp>",
       {"S@23:1.2. ctx=date_dmy", "S@59:x pos=4096"}},
      // The voice stays; unknown tags are passed over; entities are text
      // of their own at their place.
      {u"<voice required=\"Gender=Male\">a&amp;b<foo x='1'/>c</voice>",
       {"S@30:a", "S@31:&", "S@36:b", "S@49:c"}},
      {u"<!-- opomba -->a&#x10D;", {"S@15:a", "S@16:\xC4\x8D"}},
      {u"<pron sym=\"a b\">beseda</pron>", {"S@16:beseda"}},
      // Elements left open end with the text.
      {u"<volume level=\"-5\">tiho", {"S@19:tiho vol=0"}},
  };
  for (const auto &r : rows) EXPECT_EQ(Make(r.text), r.fragments) << Utf16ToUtf8(r.text);
}

TEST(SpeakFragments, MalformedMarkupIsRefused) {
  const char16_t *rows[] = {
      u"<rate",
      u"<rate absspeed=5/>",
      u"<rate absspeed=\"x\"/>",
      u"</rate>",
      u"<rate>a</volume>",
      u"<emph>a</emph></emph>",
      u"a &bogus; b",
      u"a & b",
      u"<!-- no end",
      u"<rate absspeed=\"1\"",
      u"< rate/>",
      u"<partofsp part=\"adverb\">x</partofsp>",
      u"<bookmark mark=\"a<b\"/>",
      u"</rate x=\"1\">",
  };
  for (const char16_t *text : rows) {
    sapi5::Fragments f;
    EXPECT_EQ(sapi5::MakeFragments(text, SPF_IS_XML, 0x424, &f), SPERR_INVALID_XML) << Utf16ToUtf8(text);
    EXPECT_TRUE(f.Empty());
  }
}

TEST(SpeakFragments, MarkupIsDetectedByTheFirstCharacterThatIsNotBlank) {
  EXPECT_EQ(Make(u" \t\r\n<rate absspeed=\"1\"/>a"), (List{"S@0: \t\r\n", "S@24:a rate=1"}));
  EXPECT_EQ(Make(u"  <b>a", SPF_IS_NOT_XML), List{"S@0:  <b>a"});
  EXPECT_EQ(Make(u"a <b>"), List{"S@0:a <b>"});
  EXPECT_EQ(Make(u"a <b/>", SPF_IS_XML), List{"S@0:a "});
  EXPECT_EQ(Make(u""), List{});
}

}  // namespace
