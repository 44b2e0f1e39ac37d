// The structure views of a sentence, the expansion of its references and
// the canonical form of tree texts.
#include "lang/parser/strukture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/nizi/niz.h"
#include "lang/records/podatkibesedila.h"

namespace {

// A clause analysis as segment texts hold it: "*(-POV:(-STA", sixteen
// letters, ":", the content and the two closing brackets.
std::string Sta(const std::string &crke, const std::string &vsebina, char predpona = '*') {
  // The resize pads short letters and would cut long ones, so "dq" becomes "dq" and fourteen
  // hyphens, and "g---x" puts its x in the fifth place.
  std::string c = crke;
  c.resize(16, '-');
  return std::string(1, predpona) + "(-POV:(-STA" + c + ":" + vsebina + "))";
}

// A record of one sentence over the words of `izvor` (split at spaces and
// before "," and "."), with the given segment texts ("" for none).
struct Poved {
  std::string izvor;
  JzPodatkiBesedila z;

  // With the default of -1 the sentence covers all the segments given. A smaller range leaves
  // segments in the record that the sentence does not own but that references can still reach.
  Poved(const std::string &besedilo, const std::vector<std::string> &segmenti, int32_t prvi = 0,
        int32_t stevilo = -1)
      : izvor(besedilo) {
    const int32_t n = static_cast<int32_t>(segmenti.size());
    // The checks here are EXPECT, because the ASSERT macros return from the function and can't be
    // used in a constructor.
    EXPECT_EQ(z.Inicializiraj(10, n + 1, 100, 10, 100), 0);
    for (size_t i = 0; i < izvor.size();) {
      if (izvor[i] == ' ') {
        ++i;
        continue;
      }
      // Starting one past i makes a comma or full stop a word of its own. "Vem, da pride." thus
      // gives five words, 0 to 4, at offsets 0, 3, 5, 8 and 13.
      size_t k = i + 1;
      if (izvor[i] != ',' && izvor[i] != '.')
        while (k < izvor.size() && izvor[k] != ' ' && izvor[k] != ',' && izvor[k] != '.') ++k;
      // The current count names the slot to fill, so the fields are written before DodajBesedo
      // takes the slot. The segments below follow the same order.
      z.odmikBesede[z.steviloBesed] = static_cast<int32_t>(i);
      z.dolzinaBesede[z.steviloBesed] = static_cast<int32_t>(k - i);
      EXPECT_EQ(z.DodajBesedo(), 0);
      i = k;
    }
    for (const std::string &s : segmenti) {
      int32_t i = z.steviloSegmentov;
      // A text of 0 means that the segment has none; a reference to such a segment makes the views
      // fail.
      z.segmentBesedilo[i] = s.empty() ? 0 : z.DodajNiz(s.c_str());
      EXPECT_EQ(z.DodajSegment(), 0);
    }
    z.povedPrviSegment[0] = prvi;
    z.povedSteviloSegmentov[0] = stevilo < 0 ? n : stevilo;
    // The views refuse a sentence whose text is 0. Its content doesn't matter for them here, as
    // the words shown come from izvor through the segments.
    z.povedBesedilo[0] = z.DodajNiz("x");
    EXPECT_EQ(z.DodajPoved(), 0);
  }

  std::string Pogled(int32_t *r = nullptr) {
    RNizA izhod;
    int32_t v = z.SestaviStrukturo(0, izvor.c_str(), izhod);
    if (r) *r = v;
    return izhod.VrniNiz();
  }
};

// "Vem, da pride.": segment 0 refers to segment 1 at the place of its words.
std::vector<std::string> Vem() {
  return {Sta("g---x", "(0PVD:[0]),(@1.0),(-LOCk:[4])"),
          Sta("dq", "(-LOC:[1]),(-VEZpk:[2]),(0PVD:[3])") + "&(-POV:(-STC:(-X:[3])))"};
}

TEST(StrukturaPovedi, SubordinateClauseNestsAtItsFirstWordOnce) {
  // Both segments lie in the sentence's range, yet segment 1 appears once: the reference nests it
  // in segment 0, and it isn't repeated as a group of its own. The k of its VEZpk node opens its
  // head, "kdq".
  Poved p("Vem, da pride.", Vem());
  int32_t r = 9;
  EXPECT_EQ(p.Pogled(&r), "[[-gx|Vem[[kdq|, da pride]].]]");
  EXPECT_EQ(r, 0);
  // Converted alone, a segment reports its smallest word position.
  RNizA izhod;
  // The smallest position tells where a nested group belongs among the outer words: 1 falls
  // between word 0, "Vem", and word 4, the full stop.
  int32_t najmanjsi = 9;
  EXPECT_EQ(p.z.PretvoriSegment(p.z.VrniNiz(p.z.segmentBesedilo[1]), 1, p.izvor.c_str(), izhod, nullptr,
                                &najmanjsi),
            0);
  EXPECT_STREQ(izhod.VrniNiz(), "[[kdq|, da pride]]");
  EXPECT_EQ(najmanjsi, 1);
  // With segment 1 already shown the reference adds nothing.
  std::vector<uint8_t> uporabljeni = {0, 1};
  EXPECT_EQ(p.z.PretvoriSegment(p.z.VrniNiz(p.z.segmentBesedilo[0]), 0, p.izvor.c_str(), izhod,
                                uporabljeni.data(), &najmanjsi),
            0);
  EXPECT_STREQ(izhod.VrniNiz(), "[[-gx|Vem.]]");
  EXPECT_EQ(najmanjsi, 0);
}

// A head has three characters: the connective's letter or "-", then two derived from the clause
// letters. For g the last one comes from the fifth letter, but a VPR node turns "gy" into "gr".
// Clauses j and v get "dg" and "gr", q becomes "x-", and a text with STC instead of STA gets "y-".
TEST(StrukturaPovedi, HeadsByClauseLetterAndTheWalkOfTheText) {
  struct Primer {
    std::string besedilo, pogled;
  };
  const Primer primeri[] = {
      {Sta("dz", "(-X:[0])"), "[[-dz|a ]]"},
      {Sta("g---y", "(-X:[0])"), "[[-gy|a ]]"},
      {Sta("g---y", "(-X:[0]),(-VPR:[1])"), "[[-gr|a b]]"},
      {Sta("j", "(-X:[0])"), "[[-dg|a ]]"},
      {Sta("o", "(-X:[0])"), "[[-o-|a ]]"},
      {Sta("r", "(-X:[0])"), "[[-r-|a ]]"},
      {Sta("v", "(-X:[0])"), "[[-gr|a ]]"},
      {Sta("q", "(-X:[0])"), "[[-x-|a ]]"},
      {Sta("o", "(-X:[0])", '&'), ""},
      {"*(-POV:(=STAo---------------:(-X:[0])))", "[[-o-|a ]]"},
      {"*(-POV:(-STC:(-X:[1])))", "[[-y-|b]]"},
      {Sta("o", "(-VEZpl:[0])"), "[[lo-|a ]]"},
      // Only the first analysis is shown; NOZ nodes and "/" gaps are not.
      {Sta("o", "(-X:[0])") + "&" + Sta("o", "(-X:[1])"), "[[-o-|a ]]"},
      {Sta("o", "(-NOZ:[0]),(-X:[//,1])"), "[[-o-|b]]"},
      // Positions past the words are passed over; a token read twice is one item.
      {Sta("o", "(-X:[0,0]),(-Y:[7,1])"), "[[-o-|a b]]"},
      {Sta("o", "(-X:[1]),(-Y:[0])"), "[[-o-|a b]]"},
      {"*(-POV:(-STA", "[[-x-|]]"},
  };
  for (const Primer &pr : primeri) {
    SCOPED_TRACE(pr.besedilo);
    // Each word is shown with the gap that follows it in the source, which is why word 0 alone
    // gives "a " and word 1 gives "b". Words come out by position and not in the order of the
    // nodes, so "[1]" before "[0]" still reads "a b".
    Poved p("a b", {pr.besedilo});
    EXPECT_EQ(p.Pogled(), pr.pogled);
  }
  // A text that begins no clause shows its words without a group.
  Poved p("a b", {"(-X:[1])"});
  EXPECT_EQ(p.Pogled(), "b");
}

TEST(StrukturaPovedi, MissingAndCyclicReferences) {
  // A reference to a segment without text fails every view.
  Poved p("a b", {Sta("o", "(-X:[0]),(@1.0)"), ""});
  // Set to something other than the expected result, so the call has to write it.
  int32_t r = 0;
  EXPECT_EQ(p.Pogled(&r), "");
  EXPECT_EQ(r, -1);
  RNizA izhod;
  // The views number the same conditions differently. A missing sentence gives -1 from
  // SestaviStrukturo, 255 from the HTML and -1 from the SVG; a reference to a segment without text
  // gives -1, 254 and -2; an empty view gives 0, 253 and -3. Callers can't compare the codes
  // across views.
  EXPECT_EQ(p.z.ZapisiStrukturoHTML(0, p.izvor.c_str(), izhod), 254);
  EXPECT_EQ(p.z.ZapisiStrukturoSVG(0, p.izvor.c_str(), izhod, nullptr), -2);
  // A number past the record's segments is no reference.
  Poved dalec("a b", {Sta("o", "(-X:[0]),(@2.0)"), ""});
  EXPECT_EQ(dalec.Pogled(), "[[-o-|a ]]");
  // A sentence without text.
  p.z.povedBesedilo[0] = 0;
  EXPECT_EQ(p.Pogled(&r), "");
  EXPECT_EQ(r, -1);
  EXPECT_EQ(p.z.ZapisiStrukturoHTML(0, p.izvor.c_str(), izhod), 255);
  EXPECT_EQ(p.z.ZapisiStrukturoSVG(0, p.izvor.c_str(), izhod, nullptr), -1);
  EXPECT_EQ(p.z.ZapisiStrukturoHTML(5, p.izvor.c_str(), izhod), 255);

  // Segments 1000 and 1001 refer to each other; 999 to 1000.
  std::vector<std::string> segmenti(1002);
  segmenti[999] = Sta("o", "(-X:[0]),(@1000.0)");
  segmenti[1000] = Sta("r", "(-X:[1]),(@1001.0)");
  segmenti[1001] = Sta("v", "(-X:[2]),(@1000.0)");
  // The sentence covers just 1000 and 1001. Each is named by the other, so neither begins a group
  // at the top, and the view comes out empty without counting as a failure.
  Poved krog("a b c", segmenti, 1000, 2);
  EXPECT_EQ(krog.Pogled(&r), "");
  EXPECT_EQ(r, 0);
  EXPECT_EQ(krog.z.ZapisiStrukturoHTML(0, krog.izvor.c_str(), izhod), 253);
  EXPECT_EQ(krog.z.ZapisiStrukturoSVG(0, krog.izvor.c_str(), izhod, nullptr), -3);
  char drevo[4000];
  EXPECT_EQ(krog.z.RazsiriPoved(0, drevo, sizeof drevo, false, false), 255);
  EXPECT_STREQ(drevo, "");
  // Widening the range to 999 supplies a segment that nothing refers to. The walk goes from 999 to
  // 1000 to 1001, and the reference back to 1000 adds nothing because that segment is already
  // shown, which ends the cycle.
  krog.z.povedPrviSegment[0] = 999;
  krog.z.povedSteviloSegmentov[0] = 3;
  EXPECT_EQ(krog.Pogled(), "[[-o-|a [[-r-|b [[-gr|c]]]]]]");
}

TEST(PrestejClene, RunsOfWordsAtTheTopOfTheFirstGroup) {
  struct Primer {
    const char *pogled;
    int32_t teki;
  };
  // In the first row the nested group splits the words into "a b" and "d", giving 2. Counting ends
  // with the first group, so "b" after "]]" in the third row adds nothing. Unclosed groups are
  // counted as far as they go, and a head without its "|" gives 0.
  const Primer primeri[] = {
      {"[[-g-|a b [[-d-|c]] d]]", 2},
      {"[[-g-|[[-d-|c]]]]", 0},
      {"[[-g-|a]] b [[-d-|c]]", 1},
      {"[[-g-|a[[-d-|b]]c[[-d-|d]]e]]", 3},
      {"[[-g-|a [[-d-|b", 1},
      {"[[-g", 0},
      {"", 0},
  };
  for (const Primer &p : primeri) EXPECT_EQ(PrestejClene(p.pogled), p.teki) << p.pogled;
  EXPECT_EQ(PrestejClene(nullptr), 0);
}

// A chain of n clauses, each nesting the next after its one word.
Poved Veriga(int32_t n) {
  std::vector<std::string> segmenti;
  std::string izvor;
  for (int32_t i = 0; i < n; ++i) {
    std::string vsebina = "(-X:[" + std::to_string(i) + "])";
    if (i + 1 < n) vsebina += ",(@" + std::to_string(i + 1) + ".0)";
    segmenti.push_back(Sta("o", vsebina));
    izvor += std::string(1, static_cast<char>('a' + i)) + " ";
  }
  // Drops the last space, so that the innermost word ends the source and is shown without a gap
  // behind it.
  izvor.pop_back();
  return Poved(izvor, segmenti);
}

TEST(StrukturaHTML, OneColourPerLevelAndEscapedWords) {
  Poved p = Veriga(3);
  RNizA izhod;
  // Each closing bracket returns to the colour of the level outside and opens a font element for
  // it even when no words follow. After "c" on level 3 this leaves an empty DarkViolet and an
  // empty black element.
  ASSERT_EQ(p.z.ZapisiStrukturoHTML(0, p.izvor.c_str(), izhod), 0);
  EXPECT_STREQ(izhod.VrniNiz(),
               "<font color =\"black\">a </font><font color =\"DarkViolet\">b </font><font color =\"blue\">c"
               "</font><font color =\"DarkViolet\"></font><font color =\"black\"></font>");
  // The colours repeat from level 7 on.
  Poved globoko = Veriga(8);
  ASSERT_EQ(globoko.z.ZapisiStrukturoHTML(0, globoko.izvor.c_str(), izhod), 0);
  std::string h = izhod.VrniNiz();
  EXPECT_NE(h.find("\"red\">f </font><font color =\"black\">g </font><font color =\"DarkViolet\">h</font>"),
            std::string::npos);

  // An "&" that already begins a reference, as in "&scaron;" or "&#269;", is kept, while the one
  // in "R&D" becomes "&amp;". Escaping them all would show the references as literal text.
  Poved znaki("<b> &scaron;x \"q\" R&D &#269;", {Sta("o", "(-X:[0,1,2,3,4])")});
  ASSERT_EQ(znaki.z.ZapisiStrukturoHTML(0, znaki.izvor.c_str(), izhod), 0);
  EXPECT_STREQ(izhod.VrniNiz(),
               "<font color =\"black\">&lt;b&gt; &scaron;x &quot;q&quot; R&amp;D &#269;</font>");
  // An empty view.
  Poved prazen("a", {"(-X:[5])"});
  EXPECT_EQ(prazen.z.ZapisiStrukturoHTML(0, prazen.izvor.c_str(), izhod), 253);
}

// Whether the text is well-formed XML as far as this view writes it: tags
// nest and close, attribute values are quoted, and every "&" begins one of
// XML's own references or a numeric one.
bool JeDobroOblikovanXml(const std::string &x) {
  // Names of the elements still open, innermost last; a closing tag has to match the last one.
  std::vector<std::string> sklad;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] == '&') {
      size_t k = x.find(';', i);
      if (k == std::string::npos) return false;
      std::string ime = x.substr(i + 1, k - i - 1);
      // The size check demands at least one digit after "#x". XML allows only a small x here, so
      // "#X160" is refused.
      bool sest = ime.size() > 2 && ime[0] == '#' && ime[1] == 'x' &&
                  ime.find_first_not_of("0123456789ABCDEFabcdef", 2) == std::string::npos;
      bool desetisko =
          ime.size() > 1 && ime[0] == '#' && ime.find_first_not_of("0123456789", 1) == std::string::npos;
      bool stevilcna = sest || desetisko;
      // Names that HTML knows but XML does not define, such as "scaron", fail here; the SVG view
      // has to write them as numbers.
      if (!stevilcna && ime != "lt" && ime != "gt" && ime != "amp" && ime != "quot" && ime != "apos")
        return false;
    } else if (x[i] == '>' || static_cast<unsigned char>(x[i]) >= 0x80) {
      // Stricter than XML itself: a bare ">" and raw bytes from 0x80 up are refused, which holds
      // the view to escaped ASCII output.
      return false;
    } else if (x[i] == '<') {
      size_t k = i + 1;
      // For a "<" at the very end, k equals the size; operator[] then yields the terminating zero,
      // and the search below finds nothing and returns false.
      bool zapiranje = x[k] == '/';
      if (zapiranje) ++k;
      // The name runs to the first space or ">". A self-closing tag would be stored with its
      // slash, as "x/", and stay open, so the view has to write closing tags in full.
      size_t konec = x.find_first_of(" >", k);
      if (konec == std::string::npos) return false;
      std::string ime = x.substr(k, konec - k);
      // Attributes: name="value" pairs with no "<" or "&" unescaped inside.
      size_t zapri = k;
      bool vNarekovaju = false;
      // A ">" inside quotes doesn't end the tag, so the scan tracks the quotes; a "<" is refused
      // inside them too.
      for (zapri = konec; zapri < x.size() && (vNarekovaju || x[zapri] != '>'); ++zapri) {
        if (x[zapri] == '"') vNarekovaju = !vNarekovaju;
        if (x[zapri] == '<') return false;
      }
      if (zapri >= x.size()) return false;
      if (zapiranje) {
        if (sklad.empty() || sklad.back() != ime) return false;
        sklad.pop_back();
      } else {
        sklad.push_back(ime);
      }
      // Jumps to the tag's own ">", which the loop's increment then passes, so the check for a
      // bare ">" doesn't see it.
      i = zapri;
    }
  }
  return sklad.empty();
}

TEST(StrukturaSVG, DrawsEachGroupOnItsLevel) {
  Poved p("Vem, da pride.", Vem());
  RNizA izhod;
  // In the three calls here whose result is checked exactly, it equals the depth of nesting: 2, 3
  // and 1. Each level lies 25 lower than the one above. The nested clause splits the outer one
  // into two runs, so the outer S is drawn twice, each time with "/2" behind it.
  EXPECT_EQ(p.z.ZapisiStrukturoSVG(0, p.izvor.c_str(), izhod, nullptr), 2);
  EXPECT_STREQ(
      izhod.VrniNiz(),
      "<title>S-struktura</title>\n"
      "<text x=\"0\" y=\"0\" fill=\"black\">\n"
      "<tspan dx=\"0\" y=\"25\" fill=\"black\" font-size=\"30px\"><title>Vem</title>S</tspan>\n"
      "<tspan dx=\"-7\" y=\"25\" fill=\"black\" font-size=\"15px\">/2</tspan>\n"
      "<tspan dx=\"-1\" y=\"50\" fill=\"black\" font-size=\"50px\">/</tspan>\n"
      "<tspan dx=\"0\" y=\"50\" fill=\"black\" font-size=\"30px\">&#x21D2;</tspan>\n"
      "<tspan dx=\"0\" y=\"50\" fill=\"DarkViolet\" font-size=\"30px\"><title>, da pride</title>S</tspan>\n"
      "<tspan dx=\"-1\" y=\"50\" fill=\"black\" font-size=\"50px\">\\</tspan>\n"
      "<tspan dx=\"0\" y=\"25\" fill=\"black\" font-size=\"30px\"><title>.</title>S</tspan>\n"
      "<tspan dx=\"-6\" y=\"25\" fill=\"black\" font-size=\"15px\">/2</tspan>\n"
      "</text>\n");

  // Two levels up at once: the step's font grows with the levels.
  std::vector<std::string> segmenti = {Sta("o", "(-X:[0]),(@1.0),(-Y:[3])"), Sta("o", "(-X:[1]),(@2.0)"),
                                       Sta("o", "(-X:[2])")};
  Poved gor("a b c d", segmenti);
  // Word "d" brings the drawing from level 3, at y 75, straight back to level 1. That step is
  // written at 90px, where a step of one level has 50px.
  EXPECT_EQ(gor.z.ZapisiStrukturoSVG(0, gor.izvor.c_str(), izhod, nullptr), 3);
  EXPECT_NE(std::string(izhod.VrniNiz()).find("y=\"75\" fill=\"black\" font-size=\"90px\">\\</tspan>"),
            std::string::npos);

  // Every connective's sign is markup XML reads.
  for (char vez : std::string("klloprv")) {
    std::vector<std::string> s = {Sta("o", "(-X:[0]),(@1.0)"),
                                  Sta("o", std::string("(-VEZp") + vez + ":[1]),(-X:[2])")};
    Poved v("a b c", s);
    ASSERT_GE(v.z.ZapisiStrukturoSVG(0, v.izvor.c_str(), izhod, nullptr), 0);
    // The view writes a fragment with two top elements, title and text; the wrapping gives it the
    // single root XML requires.
    EXPECT_TRUE(JeDobroOblikovanXml(std::string("<svg>") + izhod.VrniNiz() + "</svg>")) << izhod.VrniNiz();
  }
  // The byte 0x8a has to come out as "&#x160;" and "&scaron;" as "&#x161;", while the numeric
  // "&#269;" passes unchanged. The space after \x8a also ends the hex escape in the literal.
  Poved znaki("a<b &scaron;x R&D \"q\" \x8a &#269;", {Sta("o", "(-X:[0,1,2,3,4,5])")});
  ASSERT_EQ(znaki.z.ZapisiStrukturoSVG(0, znaki.izvor.c_str(), izhod, nullptr), 1);
  std::string svg = izhod.VrniNiz();
  EXPECT_TRUE(JeDobroOblikovanXml("<svg>" + svg + "</svg>")) << svg;
  EXPECT_NE(svg.find("<title>a&lt;b &#x161;x R&amp;D &quot;q&quot; &#x160; &#269;</title>"),
            std::string::npos)
      << svg;
}

// Whether the brackets of a tree text balance.
bool Uravnotezeno(const std::string &t) {
  int globina = 0;
  for (char c : t) {
    globina += c == '(' ? 1 : c == ')' ? -1 : 0;
    // Returning on a negative depth catches a text such as ")(", whose total is 0 although its
    // brackets don't pair.
    if (globina < 0) return false;
  }
  return globina == 0;
}

TEST(RazsiriPoved, ReferencesBecomeTheAnalysesTheyName) {
  // The reference is replaced by the named clause without its "*(-POV:" wrapping. Inside the outer
  // clause its 0PVD becomes APVD, and the outer "(-LOCk:[4])" is dropped. The same segment written
  // on its own, in `drugi`, keeps 0PVD.
  const std::string prvi =
      "*(-POV:(-STAg---x-----------:(0PVD:[0]),(-STAdq--------------:(-LOC:[1]),"
      "(-VEZpk:[2]),(APVD:[3]))))";
  const std::string drugi = "*(-POV:(-STAdq--------------:(-LOC:[1]),(-VEZpk:[2]),(0PVD:[3])))";
  Poved p("Vem, da pride.", Vem());
  char izhod[400];
  ASSERT_EQ(p.z.RazsiriPoved(0, izhod, sizeof izhod, false, false), 0);
  EXPECT_EQ(std::string(izhod), prvi + "&" + drugi);
  EXPECT_TRUE(Uravnotezeno(prvi));
  // Every analysis is kept with the flag; a continuation only with its own.
  ASSERT_EQ(p.z.RazsiriPoved(0, izhod, sizeof izhod, false, true), 0);
  EXPECT_EQ(std::string(izhod), prvi + "&" + drugi + "&(-POV:(-STC:(-X:[3])))");
  // Marking segment 1 as a continuation removes its separate text unless the fourth argument is
  // true. The reference to it from segment 0 is expanded either way.
  p.z.segmentNadaljevanje[1] = 1;
  ASSERT_EQ(p.z.RazsiriPoved(0, izhod, sizeof izhod, false, false), 0);
  EXPECT_EQ(std::string(izhod), prvi);
  ASSERT_EQ(p.z.RazsiriPoved(0, izhod, sizeof izhod, true, false), 0);
  EXPECT_EQ(std::string(izhod), prvi + "&" + drugi);
  // The capacity holds every step's text and its terminator: here the text
  // before its punctuation node goes.
  const int32_t vmesna = static_cast<int32_t>(prvi.size() + std::strlen(",(-LOCk:[4])"));
  EXPECT_EQ(p.z.RazsiriPoved(0, izhod, vmesna + 1, false, false), 0);
  EXPECT_EQ(p.z.RazsiriPoved(0, izhod, vmesna, false, false), 254);
  EXPECT_STREQ(izhod, "");

  struct Primer {
    std::string sklic;
    int32_t rezultat;
    std::string zacetek;
  };
  // The number after the dot picks the analysis, counted from 0: "@1.1" inserts the STC clause
  // behind the "&", and a plain "@1" reads as "@1.0". The failures are an analysis that doesn't
  // exist, the same reference twice, segment 2 without text, segment 3 past the record, and the
  // segment naming itself.
  const Primer primeri[] = {
      {"(@1.1)", 0, "*(-POV:(-STAo---------------:(-X:[0]),(-STC:(-X:[3])),(-Y:[1])))"},
      {"(@1)", 0, "*(-POV:(-STAo---------------:(-X:[0]),(-STAdq"},
      {"(@1.2)", 255, ""},
      {"(@1.0),(@1.0)", 255, ""},
      {"(@2.0)", 255, ""},
      {"(@3.0)", 255, ""},
      {"(@0.0)", 255, ""},
  };
  for (const Primer &pr : primeri) {
    SCOPED_TRACE(pr.sklic);
    std::vector<std::string> s = Vem();
    s[0] = Sta("o", "(-X:[0])," + pr.sklic + ",(-Y:[1])");
    s.push_back("");
    // The sentence owns segment 0 alone, so segments 1 and 2 are reached purely through the
    // references.
    Poved q("Vem, da pride.", s, 0, 1);
    // Leftover text in the buffer shows that a failed call empties it.
    std::strcpy(izhod, "staro");
    EXPECT_EQ(q.z.RazsiriPoved(0, izhod, sizeof izhod, false, false), pr.rezultat);
    EXPECT_EQ(std::string(izhod).substr(0, pr.zacetek.size()), pr.zacetek);
    if (pr.rezultat != 0) {
      EXPECT_STREQ(izhod, "");
    }
  }
}

// JED nodes move behind the PFR nodes that directly follow them, so one JED passes both PFR
// siblings in the second row. A node between them, such as B, stops the move, and "=PFR" doesn't
// count as PFR. CLN goes first: in "JED, CLN, PFR" its removal is what makes the other two
// neighbours.
TEST(PoenostaviDrevo, CanonicalForm) {
  struct Primer {
    const char *drevo, *oblika;
  };
  // CLN, DOL and LOCz nodes vanish with their content and one comma, while LOCk stays. In an XLEa
  // list beginning "a;", the first, fifth and eighth characters after it become a, b and a, unless
  // they are "-": "cdefghijklm" turns into "adefbhiaklm". XLEb, or a list beginning with b, is
  // left alone.
  const Primer primeri[] = {
      {"(-JED:X),(-PFR:Y)", "(-PFR:Y),(-JED:X)"},
      {"(-A:(-JED:X),(-PFR:Y),(-PFR:(-Q:Z)),(-B:W))", "(-A:(-PFR:Y),(-PFR:(-Q:Z)),(-JED:X),(-B:W))"},
      {"(-JED:X),(-PFR:Y),(-JED:Z),(-PFR:W)", "(-PFR:Y),(-JED:X),(-JED:Z),(-PFR:W)"},
      {"(-JED:X),(-B:Y),(-JED:Z),(-PFR:W)", "(-JED:X),(-B:Y),(-PFR:W),(-JED:Z)"},
      {"(-JED:X),(=PFR:Y)", "(-JED:X),(=PFR:Y)"},
      {"(-A:(-CLN:x),(-B:y))", "(-A:(-B:y))"},
      {"(-A:(-B:y),(-LOCz:.))", "(-A:(-B:y))"},
      {"(-A:(-DOL:(-Q:1)),(-B:y))", "(-A:(-B:y))"},
      {"(-A:(-LOCk:.),(-B:y))", "(-A:(-LOCk:.),(-B:y))"},
      {"(-A:(-JED:X),(-CLN:c),(-PFR:Y))", "(-A:(-PFR:Y),(-JED:X))"},
      {"(1NOZn:x),(-NOZ:y)", "(1OSZn:x),(-OSZ:y)"},
      {"(-XLEa:{a;cdefghijklm}", "(-XLEa:{a;adefbhiaklm}"},
      {"(-XLEa:{a;-defghi-klm}", "(-XLEa:{a;-defbhi-klm}"},
      {"(-XLEa:{a;cdef", "(-XLEa:{a;adef"},
      {"(-XLEb:{a;cdefghijklm}", "(-XLEb:{a;cdefghijklm}"},
      {"(-XLEa:{b;cdefghijklm}", "(-XLEa:{b;cdefghijklm}"},
      {"(-X:{b;{(priimek){0:3}}})", "(-X:{b;{(priimek){0:0}}})"},
      {"(-X:{b;{(osebno ime (m)){0:7}}})", "(-X:{b;{(osebno ime (m)){0:0}}})"},
      {"(-X:{b;{(osebno ime (&zcaron;)){0:7}}})", "(-X:{b;{(osebno ime (&zcaron;)){0:0}}})"},
      {"(priimek){0:3}", "(priimek){0:3}"},
      {"{(priimek){0:", "{(priimek){0:"},
  };
  // Cut-off input isn't an error: the result is 0, and what is there is rewritten as far as it
  // reaches, so "cdef" becomes "adef". The number after "{0:" is cleared only behind an opening
  // "{(", and a text that ends before the number stays as it is.
  for (const Primer &p : primeri) {
    RNizA izhod;
    EXPECT_EQ(PoenostaviDrevo(p.drevo, izhod), 0);
    EXPECT_STREQ(izhod.VrniNiz(), p.oblika) << p.drevo;
  }
}

}  // namespace
