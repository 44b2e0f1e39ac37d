/*
 * Checks how the analyser turns the speech API's fragment list into its own input: markup and text
 * elements, the analysed text, and the forced cuts that contexts make. A test builds fragments
 * with RFragmenti, runs RazcleniFragmente and compares the elements as short strings, so an
 * expected list reads like a transcript. The second fixture also loads a test collection and goes
 * on to RazcleniBesedilo, which makes sentences of that input. Positions in the expectations are
 * offsets into the analysed text, which normally equal the fragments' source offsets.
 */
#include "sapi/fragmenti/analizatorms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/nizi/pretvorbe.h"
#include "base/porocila/izjeme.h"
#include "engine/interface/elementi.h"
#include "engine/interface/status.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/testnazbirka.h"
#include "sapi/tests/support/fragmenti.h"
#include "sapi/tests/support/preveri_fragmente.h"
#include "sapi/tests/support/zbirka.h"

namespace {

using oratel_test::RFragmenti;
using oratel_test::Stanje;

std::string Utf8(const char16_t *s, size_t n) {
  RNizA a = PretvoriVUTF8(s, n);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}
std::string Utf8(const RNizU &s) { return Utf8(s.VrniNiz(), s.VrniDolzino()); }

// %g keeps six significant digits, so a third prints as 0.333333 and small rounding differences do
// not show.
std::string Stevilo(double x) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", x);
  return b;
}

// Each number brings its own leading space, so the result goes straight behind a label, and no
// phonemes leave the label bare, as in "izgovarjava@20".
std::string Fonemi(const RNizF &f) {
  std::string s;
  for (size_t i = 0; i < f.VrniDolzino(); ++i) s += " " + std::to_string(f[i]);
  return s;
}

// One input element as a short text with its span ("@a" for a point).
std::string Element(const ROraElement *e) {
  // The first cast that fits names the element, so a class derived from another one listed here
  // has to be tried before it.
  std::string s;
  if (auto *x = dynamic_cast<const ROraElBeriLocila *>(e))
    s = "locila " + std::to_string(x->vkljucen);
  else if (auto *x = dynamic_cast<const ROraElCrkovanje *>(e))
    s = "crkovanje " + std::to_string(x->vkljucen);
  else if (auto *x = dynamic_cast<const ROraElPoudarek *>(e))
    s = "poudarek " + std::to_string(x->vkljucen);
  else if (auto *x = dynamic_cast<const ROraElJezik *>(e))
    s = "jezik " + std::to_string(x->jezik);
  else if (auto *x = dynamic_cast<const ROraElHitrost *>(e))
    s = "hitrost " + Stevilo(x->faktor);
  else if (auto *x = dynamic_cast<const ROraElGlasnost *>(e))
    s = "glasnost " + Stevilo(x->faktor);
  else if (auto *x = dynamic_cast<const ROraElTon *>(e))
    s = "ton " + Stevilo(x->osnova) + " " + Stevilo(x->razpon);
  else if (auto *x = dynamic_cast<const ROraElBesednaVrsta *>(e))
    s = std::string("vrsta ") + x->msd;
  else if (auto *x = dynamic_cast<const ROraElPremor *>(e))
    s = "premor " + Stevilo(x->trajanje);
  else if (auto *x = dynamic_cast<const ROraElZaznamek *>(e))
    s = "zaznamek " + Utf8(x->ime);
  else if (auto *x = dynamic_cast<const ROraElIzgovarjava *>(e))
    s = "izgovarjava" + Fonemi(x->fonemi);
  else if (auto *x = dynamic_cast<const ROraElBeseda *>(e))
    s = "beseda '" + Utf8(x->besedilo) + "'" + Fonemi(x->izgovarjava);
  else if (auto *x = dynamic_cast<const ROraElLocilo *>(e))
    s = "locilo " + Utf8(x->besedilo);
  else if (auto *x = dynamic_cast<const ROraElStavek *>(e))
    s = "stavek " + std::to_string(x->zastavice);
  else if (auto *x = dynamic_cast<const ROraElBesedilo *>(e))
    s = "besedilo '" + Utf8(x->besedilo) + "'";
  else
    s = "?";
  // The end is left out when it equals the start, so an empty text at 3 prints as "besedilo ''@3".
  s += "@" + std::to_string(e->polozaj.zacetek);
  if (e->polozaj.konec != e->polozaj.zacetek) s += "-" + std::to_string(e->polozaj.konec);
  return s;
}

std::vector<std::string> Elementi(const ROraSeznamElementov &seznam) {
  std::vector<std::string> izid;
  for (auto *v = seznam.VrniPrvo(); v; v = v->naslednje) izid.push_back(Element(v->vrednost));
  return izid;
}

// A plain Speak call's markup state.
class AnalizatorMS : public ::testing::Test {
 protected:
  // Converts the fixture's fragments and also runs the shared consistency check against them, so
  // tests that go through here need not repeat it.
  std::vector<std::string> Pretvori(DWORD zastavice = 0) {
    EXPECT_EQ(a.RazcleniFragmente(zastavice, f.Prvi(), nullptr), 0);
    oratel_test::PreveriVhod(a, f.Prvi());
    return Elementi(a.vhodniElementi);
  }
  std::u16string Besedilo() const { return {a.besediloAnalize.VrniNiz(), a.besediloAnalize.VrniDolzino()}; }

  RFragmenti f;
  ROraAnalizatorMS a;
};

using V = std::vector<std::string>;

// 1060 is 0x424, the Slovenian language id the default state carries; it gives the element in
// front of the text.
TEST_F(AnalizatorMS, APlainSpeakIsItsLanguageAndItsText) {
  f.Dodaj(u"Dober dan.", 0);
  EXPECT_EQ(Pretvori(), (V{"jezik 1060@0", "besedilo 'Dober dan.'@0-10"}));
  EXPECT_EQ(Besedilo(), u"Dober dan.");
  EXPECT_EQ(a.razrezi.VrniStevilo(), 0u);
  // The sentences carry the analysed text.
  EXPECT_EQ(Utf8(a.VrniVhodnoBesedilo()), "Dober dan.");
}

// Gaps are filled with spaces so that a position in the analysed text is also the source offset:
// "Dober" ends at 5 and "dan" starts at 20, hence 15 spaces.
TEST_F(AnalizatorMS, TextsStandAtTheirOffsetsWithSpacesBetween) {
  f.Dodaj(u"Dober", 0);
  f.Dodaj(u"dan", 20);
  EXPECT_EQ(Pretvori(), (V{"jezik 1060@0", "besedilo 'Dober'@0-5", "besedilo 'dan'@20-23"}));
  EXPECT_EQ(Besedilo(), u"Dober" + std::u16string(15, u' ') + u"dan");
  // A first text further on starts after spaces too.
  RFragmenti g;
  g.Dodaj(u"dan", 4);
  a.RazcleniFragmente(0, g.Prvi(), nullptr);
  EXPECT_EQ(Besedilo(), u"    dan");
}

TEST_F(AnalizatorMS, MarkupElementsComeWhereAValueChanges) {
  // Each row changes the state of a middle fragment at offset 4 and lists the elements expected
  // there. Rate follows 3^(n/10), so 5 gives 1.73205; pitch follows 2^(n/24), so -24 gives 0.5;
  // volume is divided by 100.
  struct Primer {
    const char *ime;
    void (*nastavi)(SPVSTATE &);
    V elementi;
  } primeri[] = {
      {"rate -10", [](SPVSTATE &s) { s.RateAdj = -10; }, {"hitrost 0.333333@4"}},
      {"rate 5", [](SPVSTATE &s) { s.RateAdj = 5; }, {"hitrost 1.73205@4"}},
      {"middle 24", [](SPVSTATE &s) { s.PitchAdj.MiddleAdj = 24; }, {"ton 2 1@4"}},
      {"range -24", [](SPVSTATE &s) { s.PitchAdj.RangeAdj = -24; }, {"ton 1 0.5@4"}},
      {"volume 50", [](SPVSTATE &s) { s.Volume = 50; }, {"glasnost 0.5@4"}},
      {"volume 0", [](SPVSTATE &s) { s.Volume = 0; }, {"glasnost 0@4"}},
      {"emphasis", [](SPVSTATE &s) { s.EmphAdj = 1; }, {"poudarek 1@4"}},
      {"language", [](SPVSTATE &s) { s.LangID = 0x409; }, {"jezik 1033@4"}},
      {"noun", [](SPVSTATE &s) { s.ePartOfSpeech = SPPS_Noun; }, {"vrsta S------------------@4"}},
      {"verb", [](SPVSTATE &s) { s.ePartOfSpeech = SPPS_Verb; }, {"vrsta G------------------@4"}},
      {"modifier", [](SPVSTATE &s) { s.ePartOfSpeech = SPPS_Modifier; }, {"vrsta R------------------@4"}},
      {"interjection",
       [](SPVSTATE &s) { s.ePartOfSpeech = SPPS_Interjection; },
       {"vrsta M------------------@4"}},
      {"function", [](SPVSTATE &s) { s.ePartOfSpeech = SPPS_Function; }, {"vrsta -------------------@4"}},
      // Only what changed; a silence and the context make no markup.
      {"silence", [](SPVSTATE &s) { s.SilenceMSecs = 300; }, {}},
      {"all",
       [](SPVSTATE &s) {
         // Set in another order than the elements come out in, which shows that the output order
         // is fixed: language, emphasis, rate, volume, pitch, part of speech. An emphasis of -1
         // also counts as switched on.
         s.ePartOfSpeech = SPPS_Noun;
         s.PitchAdj.RangeAdj = 24;
         s.Volume = 20;
         s.RateAdj = 10;
         s.EmphAdj = -1;
         s.LangID = 0x409;
       },
       {"jezik 1033@4", "poudarek 1@4", "hitrost 3@4", "glasnost 0.2@4", "ton 1 2@4",
        "vrsta S------------------@4"}},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.ime);
    RFragmenti g;
    g.Dodaj(u"dan", 0);
    SPVSTATE s = Stanje();
    p.nastavi(s);
    g.Dodaj(u"dan", 4, s);
    // Back as it was: the same kind of element with the start value.
    g.Dodaj(u"dan", 8);
    ASSERT_EQ(a.RazcleniFragmente(0, g.Prvi(), nullptr), 0);
    oratel_test::PreveriVhod(a, g.Prvi());
    V izid = Elementi(a.vhodniElementi);
    // The language and three texts make four; the changed values appear once going in and once
    // going back. The "all" row has six, so 16 elements. It is an ASSERT because the iterators
    // below rely on the size.
    ASSERT_EQ(izid.size(), 4 + 2 * p.elementi.size());
    EXPECT_EQ(izid[0], "jezik 1060@0");
    EXPECT_EQ(V(izid.begin() + 2, izid.begin() + 2 + p.elementi.size()), p.elementi);
    EXPECT_EQ(izid[2 + p.elementi.size()], "besedilo 'dan'@4-7");
    EXPECT_EQ(izid.back(), "besedilo 'dan'@8-11");
  }
}

TEST_F(AnalizatorMS, TheStartValuesMakeNoElement) {
  SPVSTATE s = Stanje();
  // Zero is the language's start value, so unlike the default state this one yields no language
  // element.
  s.LangID = 0;
  f.Dodaj(u"dan", 0, s);
  EXPECT_EQ(Pretvori(), (V{"besedilo 'dan'@0-3"}));
}

TEST_F(AnalizatorMS, ReadingPunctuationIsSwitchedOnFirst) {
  f.Dodaj(u"dan", 2);
  // The punctuation switch stands at 0 although the first text starts at 2. SPF_ASYNC adds
  // nothing, and the second call shows that the switch does not carry over.
  EXPECT_EQ(Pretvori(SPF_NLP_SPEAK_PUNC | SPF_ASYNC),
            (V{"locila 1@0", "jezik 1060@2", "besedilo 'dan'@2-5"}));
  EXPECT_EQ(Pretvori(SPF_IS_XML), (V{"jezik 1060@2", "besedilo 'dan'@2-5"}));
}

TEST_F(AnalizatorMS, EachActionMakesItsElements) {
  // One state is altered step by step, so fields keep their earlier values: SilenceMSecs stays
  // 250, yet a pause comes from the silence action alone.
  SPVSTATE s = Stanje();
  s.eAction = SPVA_Silence;
  s.SilenceMSecs = 250;
  f.Dodaj(u"", 0, s);
  s.eAction = SPVA_Bookmark;
  f.Dodaj(u"z1", 3, s);
  s.eAction = SPVA_SpellOut;
  f.Dodaj(u"ABC", 10, s);
  // Five ids become three phonemes: t, the tie bar and 0x0283 together give 9, then a gives 1 and
  // Q gives 128.
  SPPHONEID idji[] = {u't', 0x0361, 0x0283, u'a', u'Q', 0};
  s.pPhoneIds = idji;
  s.eAction = SPVA_Pronounce;
  f.Dodaj(u"ca", 20, s);
  // With no text to attach to, the pronunciation becomes a word of its own instead of a pair of
  // pronunciation elements around a text.
  f.Dodaj(u"", 25, s);
  // Null text with a length: no text.
  f.Dodaj(u"", 30, s).pTextStart = nullptr;
  f.Back().ulTextLen = 4;
  s.pPhoneIds = nullptr;
  s.eAction = SPVA_Section;
  f.Dodaj(u"sekcija", 40, s);
  s.eAction = SPVA_ParseUnknownTag;
  f.Dodaj(u"<x/>", 50, s);
  // A value outside the known actions; like the section and the unknown tag before it, it must add
  // neither an element nor text.
  s.eAction = static_cast<SPVACTIONS>(77);
  f.Dodaj(u"???", 60, s);
  EXPECT_EQ(Pretvori(), (V{
                            "jezik 1060@0",
                            "premor 250@0",
                            "zaznamek z1@3",
                            "crkovanje 1@10",
                            "besedilo 'ABC'@10-13",
                            "crkovanje 0@13",
                            "izgovarjava 9 1 128@20",
                            "besedilo 'ca'@20-22",
                            "izgovarjava@20",
                            "beseda '' 9 1 128@25",
                            "beseda '' 9 1 128@30",
                        }));
  // Bookmark names and skipped fragments leave no text: 10 spaces, "ABC" to 13, 7 spaces to 20,
  // then "ca". Nothing pads the text out to the later offsets.
  EXPECT_EQ(Besedilo(), u"          ABC       ca");
  // The word of a pronunciation alone has it as given.
  auto *w = dynamic_cast<const ROraElBeseda *>(a.vhodniElementi.VrniZadnje()->vrednost);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->virIzgovarjave, ROraElBeseda::IZGOVARJAVA_PODANA);
}

TEST_F(AnalizatorMS, EachContextMakesAForcedCutOverItsFragments) {
  // Two contexts of the same category (two pointers), then text without,
  // then one context over two fragments and the gap between them.
  const std::u16string datum1 = u"DATE_DMY", datum2 = u"DATE_DMY", stevilo = u"number_cardinal";
  // Equal category names at different addresses must give separate cuts, while the last two
  // fragments share one pointer and give one. Upper case here and lower case in other tests lead
  // to the same tag.
  SPVSTATE s = Stanje();
  s.Context.pCategory = datum1.c_str();
  f.Dodaj(u"1. 2. 2003", 0, s);
  s.Context.pCategory = datum2.c_str();
  f.Dodaj(u"3. 4.", 12, s);
  s.Context.pCategory = nullptr;
  f.Dodaj(u"in", 18, s);
  s.Context.pCategory = stevilo.c_str();
  f.Dodaj(u"12", 21, s);
  f.Dodaj(u"345", 24, s);
  Pretvori();
  struct Razrez {
    uint64_t zacetek, konec;
    std::string oznaka;
  };
  std::vector<Razrez> razrezi;
  // Copied into plain values so that the comparisons below work on strings; the cuts themselves
  // are looked at again for their padding.
  for (const T_TJTRAZREZ &r : a.razrezi) razrezi.push_back({r.zacetek, r.konec, r.namig});
  ASSERT_EQ(razrezi.size(), 3u);
  // Each cut follows its text: 10 units from 0, then 5 units from 12. The gap from 10 to 12
  // belongs to neither.
  EXPECT_EQ(razrezi[0].zacetek, 0u);
  EXPECT_EQ(razrezi[0].konec, 10u);
  EXPECT_EQ(razrezi[0].oznaka, "Odd----------------");
  EXPECT_EQ(razrezi[1].zacetek, 12u);
  EXPECT_EQ(razrezi[1].konec, 17u);
  EXPECT_EQ(razrezi[1].oznaka, "Odd----------------");
  // The last one open to the end of the analysed text.
  EXPECT_EQ(razrezi[2].zacetek, 21u);
  // "12" covers 21 to 23 and "345" covers 24 to 27, so the shared cut includes the space at 23.
  EXPECT_EQ(razrezi[2].konec, 27u);
  EXPECT_EQ(razrezi[2].oznaka, "K----a-------------");
  // The bytes after the tag are zero.
  for (const T_TJTRAZREZ &r : a.razrezi)
    for (size_t i = DOLZINA_MSD - 1; i < sizeof r.namig; ++i) EXPECT_EQ(r.namig[i], 0);

  // A tag of its own; an unknown category or none makes no cut.
  const std::u16string msd = u"msd_Sozei", neznano = u"address";
  for (auto [kategorija, stevilo] : {std::pair{msd.c_str(), 1u}, {neznano.c_str(), 0u}, {nullptr, 0u}}) {
    RFragmenti g;
    s.Context.pCategory = kategorija;
    g.Dodaj(u"mama", 0, s);
    a.RazcleniFragmente(0, g.Prvi(), nullptr);
    ASSERT_EQ(a.razrezi.VrniStevilo(), stevilo);
    if (stevilo) {
      // What follows "msd_" is taken as the tag just as written; it is not filled up with dashes
      // here as the tags of the named categories are.
      EXPECT_STREQ(a.razrezi[0].namig, "Sozei");
      EXPECT_EQ(a.razrezi[0].konec, 4u);
    }
  }
}

TEST_F(AnalizatorMS, ACutEndsWithTheTextItCovers) {
  const std::u16string cas = u"time";
  SPVSTATE s = Stanje();
  f.Dodaj(u"ob", 0, s);
  s.Context.pCategory = cas.c_str();
  f.Dodaj(u"12.00", 3, s);
  // A bookmark inside the context after the last text reaches no further.
  s.eAction = SPVA_Bookmark;
  f.Dodaj(u"konec", 9, s);
  Pretvori();
  ASSERT_EQ(a.razrezi.VrniStevilo(), 1u);
  EXPECT_EQ(a.razrezi[0].zacetek, 3u);
  // "12.00" is 5 units from 3, so the end is 8 although the bookmark under the same context stands
  // at 9.
  EXPECT_EQ(a.razrezi[0].konec, 8u);
  // A context with nothing in it makes none.
  RFragmenti g;
  s.eAction = SPVA_Speak;
  s.Context.pCategory = nullptr;
  g.Dodaj(u"ob", 0, s);
  // The context covers nothing but a bookmark, which adds no text, so the cut would be empty and
  // must not appear.
  s.Context.pCategory = cas.c_str();
  s.eAction = SPVA_Bookmark;
  g.Dodaj(u"", 3, s);
  s.Context.pCategory = nullptr;
  s.eAction = SPVA_Speak;
  g.Dodaj(u"dan", 4, s);
  a.RazcleniFragmente(0, g.Prvi(), nullptr);
  oratel_test::PreveriVhod(a, g.Prvi());
  EXPECT_EQ(a.razrezi.VrniStevilo(), 0u);
}

TEST_F(AnalizatorMS, TheMarkupTraceGoesToTheCrashReportCut) {
  SPVSTATE s = Stanje();
  // The trace prints phone ids as four-digit hexadecimal numbers and stops before the closing 0,
  // so these two read "0061 02c8".
  SPPHONEID idji[] = {u'a', 0x02C8, 0};
  const std::u16string kategorija = u"time";
  s.eAction = SPVA_Pronounce;
  s.pPhoneIds = idji;
  s.Context.pCategory = kategorija.c_str();
  s.RateAdj = -3;
  s.ePartOfSpeech = SPPS_Noun;
  f.Dodaj(u"dan", 7, s);
  // Fetches the newest text of the crash trace. The table ends with that text's terminating 0, so
  // the search starts there and goes back to the 0 of the text before it.
  auto Zadnja = [] {
    RDinTabela<char16_t> sled;
    size_t n = KopirajSledNapake(sled);
    EXPECT_GT(n, 0u);
    // The texts are 0-terminated one after another: the newest is last.
    size_t konec = sled.VrniStevilo() - 1, zacetek = konec;
    while (zacetek > 0 && sled[zacetek - 1] != 0) --zacetek;
    return Utf8(sled.VrniElemente() + zacetek, konec - zacetek);
  };
  Pretvori();
  // Missing context strings print as "(null)", and the fragment's own text follows the closing
  // brackets with a line break.
  EXPECT_EQ(Zadnja(),
            "[eAction=2,LangID=0x424,EmphAdj=0,RateAdj=-3,Volume=100,PitchAdj=[MiddleAdj=0,RangeAdj=0],"
            "SilenceMSecs=0,pPhoneIds=\"0061 02c8\",ePartOfSpeech=0x1000,Context=[pCategory=\"time\","
            "pBefore=\"(null)\",pAfter=\"(null)\"]]dan\n");

  // A long text: the trace keeps its first units only.
  RFragmenti g;
  g.Dodaj(std::u16string(5000, u'x'), 0);
  g.Dodaj(u"dan", 5001);
  a.RazcleniFragmente(0, g.Prvi(), nullptr);
  const std::string sled = Zadnja();
  // All fragments of a call share one trace text. The first alone overfills it, so the text ends
  // inside the run of x and "dan" never gets in.
  ASSERT_EQ(sled.size(), ROraAnalizatorMS::NAJVEC_SLEDI);
  EXPECT_EQ(sled.substr(0, 14), "[eAction=0,Lan");
  EXPECT_EQ(sled.back(), 'x');
}

TEST_F(AnalizatorMS, EachCallReplacesTheLastOnesInput) {
  f.Dodaj(u"Dober dan", 0);
  const std::u16string datum = u"date_dmy";
  SPVSTATE s = Stanje();
  s.Context.pCategory = datum.c_str();
  f.Dodaj(u"1. 2.", 10, s);
  Pretvori();
  // Changes the running markup state by hand, as a rate element met during analysis would, so that
  // the next call has something to reset.
  const ROraElHitrost hitreje(2.0f, {0, 0});
  a.stanje.Posodobi(&hitreje);
  RFragmenti g;
  g.Dodaj(u"a", 0);
  a.RazcleniFragmente(0, g.Prvi(), nullptr);
  EXPECT_EQ(Elementi(a.vhodniElementi), (V{"jezik 1060@0", "besedilo 'a'@0-1"}));
  EXPECT_EQ(Besedilo(), u"a");
  EXPECT_EQ(a.razrezi.VrniStevilo(), 0u);
  EXPECT_EQ(a.stanje.hitrost.faktor, 1.0f);
  // No fragments at all: nothing.
  a.RazcleniFragmente(0, nullptr, nullptr);
  // A null list still has to clear the elements and both forms of the text that the call before
  // left behind.
  EXPECT_EQ(a.vhodniElementi.VrniStevilo(), 0u);
  EXPECT_TRUE(Besedilo().empty());
  EXPECT_TRUE(a.VrniVhodnoBesedilo().JePrazen());
}

TEST_F(AnalizatorMS, BadFragmentsGiveAConsistentInput) {
  // A 0 inside the length ends the text; the next text keeps its offset.
  f.Dodaj(std::u16string(u"ab\0cd", 5), 0);
  // "ab" ends at 2 and this text keeps its offset 5, so three spaces stand where the 0 and the
  // units behind it were.
  f.Dodaj(u"ef", 5);
  EXPECT_EQ(Pretvori(), (V{"jezik 1060@0", "besedilo 'ab'@0-2", "besedilo 'ef'@5-7"}));
  EXPECT_EQ(Besedilo(), u"ab   ef");

  // Null text with a length is no text.
  RFragmenti g;
  g.Dodaj(u"", 3).pTextStart = nullptr;
  // The stated length must not move what follows: the text after it starts at 3, not at 103.
  g.Back().ulTextLen = 100;
  g.Dodaj(u"dan", 3);
  f = std::move(g);
  EXPECT_EQ(Pretvori(), (V{"jezik 1060@3", "besedilo ''@3", "besedilo 'dan'@3-6"}));

  // Offsets that go back or overlap: the text goes right behind the one
  // before, with its markup.
  RFragmenti h;
  // "aaa" ends at 23, so "bbb", given for 0, starts at 23 and "ccc", given for 24, at 26; "ddd",
  // given for 25, lands at 29. The rate element moves along with its text.
  h.Dodaj(u"aaa", 20);
  SPVSTATE s = Stanje();
  s.RateAdj = 10;
  h.Dodaj(u"bbb", 0, s);
  h.Dodaj(u"ccc", 24);
  h.Dodaj(u"ddd", 25);
  f = std::move(h);
  EXPECT_EQ(Pretvori(), (V{"jezik 1060@20", "besedilo 'aaa'@20-23", "hitrost 3@23", "besedilo 'bbb'@23-26",
                           "hitrost 1@26", "besedilo 'ccc'@26-29", "besedilo 'ddd'@29-32"}));
  EXPECT_EQ(Besedilo(), std::u16string(20, u' ') + u"aaabbbcccddd");
}

TEST_F(AnalizatorMS, AHugeGapIsClosedUp) {
  f.Dodaj(u"dan", 0);
  // Taken literally, this offset would need some four thousand million spaces. The gap is held to
  // NAJVEC_VRZELI, so the text starts at that many units after "dan".
  f.Dodaj(u"noc", 0xFFFFFF00u);
  f.Dodaj(u"jutro", 0xFFFFFF10u);
  Pretvori();
  const uint64_t n = ROraAnalizatorMS::NAJVEC_VRZELI;
  EXPECT_EQ(Elementi(a.vhodniElementi),
            (V{"jezik 1060@0", "besedilo 'dan'@0-3",
               "besedilo 'noc'@" + std::to_string(n + 3) + "-" + std::to_string(n + 6),
               // Gaps after it keep one space: the room is used.
               "besedilo 'jutro'@" + std::to_string(n + 7) + "-" + std::to_string(n + 12)}));
  EXPECT_EQ(Besedilo().size(), n + 12);
  EXPECT_EQ(Besedilo().substr(n + 3), u"noc jutro");
}

TEST_F(AnalizatorMS, TenThousandFragments) {
  const std::u16string kategorije[] = {u"time", u"msd_Sozei", u"web_url", u"nonsense"};
  for (ULONG i = 0; i < 10000; ++i) {
    SPVSTATE s = Stanje();
    // Rate and context change from one fragment to the next, so nearly every fragment carries
    // markup and hardly any cut can be merged with its neighbour.
    s.RateAdj = static_cast<LONG>(i % 3);
    s.Context.pCategory = i % 7 ? kategorije[i % 4].c_str() : nullptr;
    s.eAction = i % 5 == 4 ? SPVA_Bookmark : SPVA_Speak;
    // Every 1000th goes back to 0.
    f.Dodaj(u"beseda", i % 1000 == 999 ? 0 : i * 8, s);
  }
  Pretvori();
  // The last fragment is a bookmark: the text ends with the one before.
  EXPECT_EQ(Besedilo().size(), 9998u * 8 + 6);
  // Three of four categories give a cut, six of seven fragments have a category and four of five
  // carry text: 10000 * 3/4 * 6/7 * 4/5 is about 5143.
  EXPECT_GT(a.razrezi.VrniStevilo(), 5000u);
}

class AnalizatorMSZKnjiznico : public AnalizatorMS {
 protected:
  // The collection member is constructed before SetUp runs, so it is in place when the analyser
  // initialises.
  void SetUp() override { ASSERT_EQ(a.Inicializiraj(), 0); }
  // RazcleniBesedilo hands its sentences over to the caller; the fixture keeps them for a test's
  // closer checks and frees them here.
  ~AnalizatorMSZKnjiznico() override {
    for (ROraPoved *p : povedi) delete p;
  }
  // Every sentence of the input, its elements as in Element, "|" between
  // sentences.
  std::vector<V> Povedi() {
    std::vector<V> izid;
    RDinTabela<ROraPoved *> izhod;
    // The bound stops a parser that never reports the end from hanging the test. Sentences are
    // collected before the status is looked at, so those delivered together with the final status
    // count too.
    for (int i = 0; i < 100; ++i) {
      status = a.RazcleniBesedilo(izhod, nullptr);
      for (ROraPoved *p : izhod) {
        povedi.push_back(p);
        izid.push_back(Elementi(p->elementi));
      }
      // Empties the list for the next call; the pointers are already held in `povedi`.
      izhod.OdstraniVse();
      if (status < 0) break;
    }
    return izid;
  }

  oratel_test::RTestnaZbirkaMS zbirka_;
  std::vector<ROraPoved *> povedi;
  int32_t status = 0;
};

TEST_F(AnalizatorMSZKnjiznico, FragmentsAnalyseIntoSentencesWithTheirMarkup) {
  SPVSTATE s = Stanje();
  f.Dodaj(u"Dober", 0, s);
  s.eAction = SPVA_Bookmark;
  f.Dodaj(u"z1", 13, s);
  s.eAction = SPVA_Speak;
  s.RateAdj = 10;
  f.Dodaj(u"dan.", 20, s);
  s.RateAdj = 0;
  s.eAction = SPVA_SpellOut;
  f.Dodaj(u"MAMA", 30, s);
  s.ePartOfSpeech = SPPS_Verb;
  SPPHONEID idji[] = {u'm', u'a', u'm', u'a', 0};
  s.pPhoneIds = idji;
  s.eAction = SPVA_Pronounce;
  f.Dodaj(u"mama", 40, s);
  s.eAction = SPVA_Pronounce;
  f.Dodaj(u"", 50, s);
  Pretvori(SPF_NLP_SPEAK_PUNC);
  // The part of speech and the pronunciation no longer stand as elements: they have gone into the
  // word "mama". Markup that changes between sentences opens the later one, ahead of its sentence
  // element.
  EXPECT_EQ(Povedi(), (std::vector<V>{
                          {"locila 1@0", "jezik 1060@0", "stavek 0@0", "beseda 'Dober'@0-5", "zaznamek z1@13",
                           "hitrost 3@20", "beseda 'dan'@20-23", "locilo .@23-24"},
                          {"hitrost 1@30", "crkovanje 1@30", "stavek 0@30", "beseda 'MAMA'@30-34",
                           "crkovanje 0@34", "beseda 'mama' 33 1 33 1@40-44"},
                          {"beseda '' 33 1 33 1@50"},
                      }));
  EXPECT_EQ(status, ORA_E_KONEC_BESEDILA);
  ASSERT_EQ(povedi.size(), 3u);
  // The given pronunciation is the text's; the given part of speech chose
  // the reading.
  const auto *mama = dynamic_cast<const ROraElBeseda *>(povedi[1]->elementi.VrniZadnje()->vrednost);
  ASSERT_NE(mama, nullptr);
  EXPECT_EQ(mama->virIzgovarjave, ROraElBeseda::IZGOVARJAVA_PODANA);
  EXPECT_EQ(Fonemi(mama->izgovarjava), " 33 1 33 1");
  // The reading's tag starts with G, the letter SPPS_Verb is turned into.
  EXPECT_STREQ(mama->branja[0].msd, "Ggnd-ez------------");
  // Every sentence carries the analysed text and its own span of it.
  EXPECT_EQ(Utf8(povedi[1]->VrniBesedilo()), Utf8(a.VrniVhodnoBesedilo()));
  EXPECT_EQ(povedi[0]->VrniObseg().zacetek, 0u);
}

TEST_F(AnalizatorMSZKnjiznico, AContextIsReadAsOneWordWithItsTag) {
  const std::u16string datum = u"date_dmy", oznaka = u"msd_Sozer";
  SPVSTATE s = Stanje();
  f.Dodaj(u"dan", 0, s);
  s.Context.pCategory = datum.c_str();
  f.Dodaj(u"1. 2. 2003", 4, s);
  s.Context.pCategory = oznaka.c_str();
  f.Dodaj(u"mama", 15, s);
  s.Context.pCategory = nullptr;
  f.Dodaj(u"mama.", 20, s);
  Pretvori();
  // The date and the tagged word give one cut each; the fragments without a category give none.
  ASSERT_EQ(a.razrezi.VrniStevilo(), 2u);
  auto izid = Povedi();
  ASSERT_EQ(izid.size(), 1u);
  // Without the cut, the full stops and spaces in the date could part it into several words or end
  // the sentence; here it is one word from 4 to 14.
  EXPECT_EQ(izid[0], (V{"jezik 1060@0", "stavek 0@0", "beseda 'dan'@0-3", "beseda '1. 2. 2003'@4-14",
                        "beseda 'mama'@15-19", "beseda 'mama'@20-24", "locilo .@24-25"}));
  // Counts all elements of the first sentence from 0, so the language and the sentence element
  // take 0 and 1 and "dan" is 2. The cast is unchecked: k must point at a word that has a reading.
  auto Msd = [&](size_t k) {
    size_t i = 0;
    for (auto *v = povedi[0]->elementi.VrniPrvo(); v; v = v->naslednje, ++i)
      if (i == k) return std::string(static_cast<const ROraElBeseda *>(v->vrednost)->branja[0].msd);
    return std::string();
  };
  EXPECT_EQ(Msd(3), "Odd----------------");
  EXPECT_EQ(Msd(4), "Sozer--------------");
  // The word after it has no tag given: the parser's choice reads a noun
  // right after a noun as its genitive attribute.
  EXPECT_EQ(Msd(5), "Sozer--------------");
}

}  // namespace
