// The translation and error result records and the single-text translation.
#include "lang/records/prevod.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/jedro/status.h"
#include "lang/records/podatkibesedila.h"

namespace {

// A record of fixed capacities for the links and lists (every one c).
void Pripravi(JzPrevodBesedila &p, int32_t bajtov, int32_t c, bool stalen) {
  ASSERT_EQ(p.Inicializiraj(bajtov, c, c, c, c, c, c, stalen), 0);
}

TEST(JzPrevodBesedila, DodajNizRecordsSpansAndWordLinks) {
  JzPrevodBesedila p;
  Pripravi(p, 100, 10, false);
  // No first word: the text is appended, nothing is linked.
  EXPECT_EQ(p.DodajNiz("ab", -1, 3, 0), 0);
  EXPECT_EQ(p.steviloRazponov, 0);
  EXPECT_EQ(p.steviloPovezavBesed, 0);
  EXPECT_EQ(p.DodajNiz("cd", 4, 2, ' '), 0);
  EXPECT_EQ(p.DodajNiz("e", 6, 1, 0), 1);
  EXPECT_STREQ(p.besedilo, "abcd e");
  EXPECT_EQ(p.dolzinaBesedila, 6);
  ASSERT_EQ(p.steviloRazponov, 2);
  EXPECT_EQ(p.zacetekRazpona[0], 2);
  EXPECT_EQ(p.dolzinaRazpona[0], 3);  // the separator belongs to the span
  EXPECT_EQ(p.zacetekRazpona[1], 5);
  ASSERT_EQ(p.steviloPovezavBesed, 3);
  EXPECT_EQ(p.povezaveBesed[0].vhod, 4);
  EXPECT_EQ(p.povezaveBesed[1].vhod, 5);
  EXPECT_EQ(p.povezaveBesed[1].izhod, 0);
  EXPECT_EQ(p.povezaveBesed[2].izhod, 1);

  // A record that is not fixed grows its text area.
  std::string dolg(200, 'x');
  EXPECT_EQ(p.DodajNiz(dolg.c_str(), -1, 0, 0), 0);
  EXPECT_EQ(p.kapacitetaBesedila, 100 + 201 + 10);
  EXPECT_EQ(p.dolzinaBesedila, 206);

  // Initialising again empties everything and keeps arrays of equal size.
  int32_t *razponi = p.zacetekRazpona;
  Pripravi(p, 50, 10, true);
  EXPECT_EQ(p.zacetekRazpona, razponi);
  EXPECT_EQ(p.dolzinaBesedila, 0);
  EXPECT_EQ(p.steviloRazponov, 0);
  EXPECT_EQ(p.povezaveBesed[0].vhod, 0);
  // Capacity 0 frees a list; the text is then only appended.
  ASSERT_EQ(p.Inicializiraj(50, 0, 0, 0, 0, 0, 0, false), 0);
  EXPECT_EQ(p.zacetekRazpona, nullptr);
  EXPECT_EQ(p.DodajNiz("a", 0, 1, 0), 0);
  EXPECT_STREQ(p.besedilo, "a");
}

TEST(JzPrevodBesedila, FixedRecordRefusesAndKeepsWhatItHeld) {
  JzPrevodBesedila p;
  Pripravi(p, 500, 10, true);
  std::string a(300, 'a'), b(200, 'b'), c(199, 'c');
  EXPECT_EQ(p.DodajNiz(a.c_str(), -1, 0, 0), 0);
  // 300 + 200 + the terminator passes 500 bytes.
  EXPECT_EQ(p.DodajNiz(b.c_str(), -1, 0, 0), -1);
  EXPECT_EQ(p.dolzinaBesedila, 300);
  EXPECT_EQ(std::string(p.besedilo), a);
  EXPECT_EQ(p.kapacitetaBesedila, 500);
  // With the separator the 199 bytes pass too; without it they just fit.
  EXPECT_EQ(p.DodajNiz(c.c_str(), -1, 0, ' '), -1);
  EXPECT_EQ(p.DodajNiz(c.c_str(), -1, 0, 0), 0);
  EXPECT_EQ(p.dolzinaBesedila, 499);
}

TEST(JzPrevodBesedila, FullSpanOrLinkListOfAFixedRecordRefusesTheWholeCall) {
  JzPrevodBesedila p;
  ASSERT_EQ(p.Inicializiraj(100, 3, 3, 0, 0, 0, 0, true), 0);
  EXPECT_EQ(p.DodajNiz("a", 0, 2, 0), 0);
  // Three more links than the list holds: nothing of the call stays.
  EXPECT_EQ(p.DodajNiz("b", 2, 2, 0), -1);
  EXPECT_EQ(p.steviloPovezavBesed, 2);
  EXPECT_EQ(p.steviloRazponov, 1);
  EXPECT_STREQ(p.besedilo, "a");
  EXPECT_EQ(p.DodajNiz("b", 2, 1, 0), 1);
  // A list of three spans is full with the third.
  EXPECT_EQ(p.DodajNiz("c", -1, 0, 0), 0);
  EXPECT_EQ(p.kapacitetaPovezavBesed, 3);
  ASSERT_EQ(p.Inicializiraj(100, 10, 3, 0, 0, 0, 0, true), 0);
  EXPECT_EQ(p.DodajNiz("a", 0, 1, 0), 0);
  EXPECT_EQ(p.DodajNiz("b", 1, 1, 0), 1);
  EXPECT_EQ(p.DodajNiz("c", 2, 1, 0), -1);
  EXPECT_EQ(p.steviloRazponov, 2);
  EXPECT_EQ(p.steviloPovezavBesed, 2);
  EXPECT_STREQ(p.besedilo, "ab");

  // A record that is not fixed grows both lists by 1000.
  ASSERT_EQ(p.Inicializiraj(100, 2, 1, 0, 0, 0, 0, false), 0);
  EXPECT_EQ(p.DodajNiz("a", 0, 3, 0), 0);
  EXPECT_EQ(p.kapacitetaRazponov, 1001);
  EXPECT_EQ(p.kapacitetaPovezavBesed, 1002);
  EXPECT_EQ(p.steviloPovezavBesed, 3);
}

TEST(JzPrevodBesedila, SentenceAndSegmentEntriesWithFixedLinkLists) {
  for (bool segment : {false, true}) {
    SCOPED_TRACE(segment);
    JzPrevodBesedila p;
    ASSERT_EQ(p.Inicializiraj(10, 0, 0, 3, 1, 3, 1, false), 0);
    auto dodaj = [&](int32_t a, int32_t b, int32_t prva, int32_t n) {
      return segment ? p.DodajSegment(a, b, prva, n) : p.DodajPoved(a, b, prva, n);
    };
    int32_t &stevilo = segment ? p.steviloSegmentov : p.steviloPovedi;
    int32_t &povezav = segment ? p.steviloPovezavSegmentov : p.steviloPovezavPovedi;
    const int32_t &kapaciteta = segment ? p.kapacitetaSegmentov : p.kapacitetaPovedi;
    T_POVEZAVAPREVODA *&povezave = segment ? p.povezaveSegmentov : p.povezavePovedi;
    EXPECT_EQ(dodaj(7, 8, 5, 2), 0);
    // The entry list grows by 10; the link list never does.
    EXPECT_EQ(kapaciteta, 11);
    EXPECT_EQ(dodaj(1, 1, 9, 2), NAPAKA_ZAPIS_POMNILNIK);
    EXPECT_EQ(stevilo, 1);
    EXPECT_EQ(povezav, 2);
    EXPECT_EQ(dodaj(1, 1, 9, 1), 0);
    EXPECT_EQ(povezave[1].vhod, 6);
    EXPECT_EQ(povezave[2].vhod, 9);
    EXPECT_EQ(povezave[2].izhod, 1);
    int32_t *a = segment ? p.segmentA : p.povedA;
    EXPECT_EQ(a[0], 7);
    EXPECT_EQ(stevilo, 2);
  }
  // A fixed list of two entries is full with the second.
  JzPrevodBesedila p;
  Pripravi(p, 10, 2, true);
  EXPECT_EQ(p.DodajPoved(0, 0, 0, 1), 0);
  EXPECT_EQ(p.DodajPoved(0, 0, 1, 1), NAPAKA_ZAPIS_POMNILNIK);
  EXPECT_EQ(p.steviloPovedi, 1);
  EXPECT_EQ(p.steviloPovezavPovedi, 1);
  // Without a list nothing is kept and nothing is refused.
  JzPrevodBesedila prazen;
  EXPECT_EQ(prazen.DodajSegment(1, 2, 0, 5), 0);
  EXPECT_EQ(prazen.steviloSegmentov, 0);
}

TEST(JzPrevodBesedila, ReferencesBecomeBytesAndSpansFollow) {
  JzPrevodBesedila p;
  Pripravi(p, 100, 10, false);
  ASSERT_EQ(p.DodajNiz("a&scaron;b", 0, 1, 0), 0);
  ASSERT_EQ(p.DodajNiz("&foo;c&lt;", 1, 1, 0), 1);
  ASSERT_EQ(p.PretvoriVKodnoStran(), 0);
  EXPECT_EQ(std::string(p.besedilo),
            "a\x9a"
            "b&foo;c<");
  EXPECT_EQ(p.dolzinaBesedila, 10);
  EXPECT_EQ(p.zacetekRazpona[0], 0);
  EXPECT_EQ(p.dolzinaRazpona[0], 3);
  EXPECT_EQ(p.zacetekRazpona[1], 3);
  EXPECT_EQ(p.dolzinaRazpona[1], 7);
}

TEST(JzPrevodBesedila, OffsetsCountCharactersOfTheDecodedText) {
  struct Primer {
    bool utf16;
    int32_t dolzina, zacetek2, dolzina2;
  };
  // "&#x10D;" is one unit only with the full table; "&lt;" one either way;
  // "& x;" and an unknown name count byte by byte.
  for (auto [utf16, dolzina, zacetek2, dolzina2] : {Primer{true, 8, 3, 5}, Primer{false, 14, 9, 5}}) {
    SCOPED_TRACE(utf16);
    JzPrevodBesedila p;
    Pripravi(p, 100, 10, false);
    ASSERT_EQ(p.DodajNiz("a&#x10D;b", 0, 1, 0), 0);
    ASSERT_EQ(p.DodajNiz("& x;&lt;", 1, 1, 0), 1);
    const std::string prej = p.besedilo;
    ASSERT_EQ(p.PreracunajOdmike(utf16), 0);
    EXPECT_EQ(p.besedilo, prej);
    EXPECT_EQ(p.dolzinaBesedila, dolzina);
    EXPECT_EQ(p.zacetekRazpona[0], 0);
    EXPECT_EQ(p.dolzinaRazpona[0], utf16 ? 3 : 9);
    EXPECT_EQ(p.zacetekRazpona[1], zacetek2);
    EXPECT_EQ(p.dolzinaRazpona[1], dolzina2);
  }
}

// An input record over words of `besedilo` split at spaces.
void Besede(JzPodatkiBesedila &z, const char *besedilo) {
  ASSERT_EQ(z.Inicializiraj(10, 10, 10, 10, 100), 0);
  const char *p = besedilo;
  while (*p) {
    while (*p == ' ') ++p;
    const char *z0 = p;
    while (*p && *p != ' ') ++p;
    if (p == z0) break;
    z.odmikBesede[z.steviloBesed] = static_cast<int32_t>(z0 - besedilo);
    z.dolzinaBesede[z.steviloBesed] = static_cast<int32_t>(p - z0);
    ASSERT_EQ(z.DodajBesedo(), 0);
  }
}

TEST(JzNapakeBesedila, FiltersThresholdSwitchesSpansAndRepeats) {
  JzPodatkiBesedila vhod;
  Besede(vhod, "a b c");
  JzNapakeBesedila n;
  ASSERT_EQ(n.Inicializiraj(2, 100, 1), 0);
  EXPECT_EQ(n.dolzinaBesedila, 1);
  T_NASTAVITVENAPAK nast{};
  nast.prag = 10;
  nast.izklopljena[9] = 1;
  EXPECT_EQ(n.DodajNapako(1, 9, 0, 1, 0, nullptr, &nast, nullptr, &vhod), 0);   // below the threshold
  EXPECT_EQ(n.DodajNapako(9, 50, 0, 1, 0, nullptr, &nast, nullptr, &vhod), 0);  // code off
  EXPECT_EQ(n.DodajNapako(1, 10, 2, 2, 0, nullptr, &nast, nullptr, &vhod), 0);  // past the last word
  EXPECT_EQ(n.DodajNapako(1, 10, -1, 1, 0, nullptr, &nast, nullptr, &vhod), 0);
  EXPECT_EQ(n.steviloNapak, 0);
  EXPECT_EQ(n.DodajNapako(1, 10, 2, 1, 0, nullptr, &nast, nullptr, &vhod), 0);
  EXPECT_EQ(n.steviloNapak, 1);
  EXPECT_EQ(n.DodajNapako(1, 10, 0, 1, 0, nullptr, nullptr, nullptr, nullptr), NAPAKA_ARGUMENT);

  // Repeats of 5 (also as 85), 42, 77 and 78 are dropped; of other codes kept.
  ASSERT_EQ(n.Inicializiraj(2, 100, 1), 0);
  struct Primer {
    int32_t koda, prva, n;
    bool dodana;
  };
  const Primer primeri[] = {{85, 0, 2, true},  {5, 0, 2, false},  {5, 0, 1, true},   {5, 0, 1, false},
                            {42, 1, 1, true},  {42, 1, 1, false}, {42, 1, 2, true},  {77, 1, 1, true},
                            {77, 1, 1, false}, {78, 2, 1, true},  {78, 2, 1, false}, {6, 2, 1, true},
                            {6, 2, 1, true},   {85, 0, 2, true}};
  int32_t stevilo = 0;
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.koda);
    EXPECT_EQ(n.DodajNapako(p.koda, 0, p.prva, p.n, 0, nullptr, nullptr, nullptr, &vhod), 0);
    stevilo += p.dodana;
    EXPECT_EQ(n.steviloNapak, stevilo);
  }
  // The list grew by 100 at a time.
  EXPECT_EQ(n.kapacitetaNapak, 101);
  EXPECT_EQ(n.ImaNapako(1, 42), 1);
  EXPECT_EQ(n.ImaNapako(1, 5), 0);
  EXPECT_EQ(n.ImaNapako(2, 78), 1);

  EXPECT_EQ(n.DodajPar(1, 2), 0);
  EXPECT_EQ(n.DodajPar(3, 4), 0);
  EXPECT_EQ(n.DodajPar(5, 6), -1);
  EXPECT_EQ(n.steviloParov, 2);
  EXPECT_EQ(n.parB[1], 4);
}

TEST(JzNapakeBesedila, SuggestionsGoToThePoolInTheCaseOfTheWords) {
  struct Primer {
    const char *izvor;
    int32_t koda, prva, n, vrsta;
    const char *predlog, *zapisano;
  };
  const Primer primeri[] = {
      {"ABC", 1, 0, 1, 1, "abc", "ABC"},
      {"ABC de", 1, 0, 2, 1, "abc", "Abc"},  // the last word is not in capitals
      {"ABC DE", 1, 0, 2, 1, "abc", "ABC"},
      {"A", 1, 0, 1, 1, "xy", "Xy"},          // one letter is no word in capitals
      {"x Abc", 1, 1, 1, 1, "=abc", "Abc"},   // '=' is dropped
      {"x Abc", 1, 1, 1, 1, "a Ac", "a Ac"},  // a space, then the word's own first letter
      {"x Abc", 1, 1, 1, 1, "a xc", "A xc"},
      {"Abc", 1, 0, 1, 1, "a bc", "A bc"},  // the first word of the text
      {"x ABC de", 76, 1, 2, 1, "abc", "abc"},
      {"ABC de", 76, 0, 2, 1, "abc", "Abc"},
      {"x ABC de", 75, 1, 2, 1, "abc", "Abc"},
      {"ABC", 1, 0, 1, 2, "abc", "abc"},  // only kind 1 is fitted
      {"&Scaron;&Ccaron;", 1, 0, 1, 1, "&scaron;a", "&Scaron;A"},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(std::string(p.izvor) + " / " + p.predlog);
    JzPodatkiBesedila vhod;
    Besede(vhod, p.izvor);
    JzNapakeBesedila n;
    ASSERT_EQ(n.Inicializiraj(0, 100, 10), 0);
    ASSERT_EQ(n.DodajNapako(p.koda, 0, p.prva, p.n, p.vrsta, p.predlog, nullptr, p.izvor, &vhod), 0);
    ASSERT_EQ(n.steviloNapak, 1);
    EXPECT_EQ(n.predlogNapake[0], 1);
    EXPECT_STREQ(n.besedilo + n.predlogNapake[0], p.zapisano);
  }
}

TEST(JzNapakeBesedila, SuggestionThatDoesNotFitThePoolIsRefused) {
  JzPodatkiBesedila vhod;
  Besede(vhod, "a b");
  JzNapakeBesedila n;
  ASSERT_EQ(n.Inicializiraj(0, 10, 10), 0);
  // 1 + 7 + the terminator stays below 10 bytes; one more byte reaches it.
  EXPECT_EQ(n.DodajNapako(1, 0, 0, 1, 0, "abcdefg", nullptr, nullptr, &vhod), 0);
  EXPECT_EQ(n.DodajNapako(1, 0, 1, 1, 0, "x", nullptr, nullptr, &vhod), -1);
  EXPECT_EQ(n.steviloNapak, 1);
  EXPECT_EQ(n.dolzinaBesedila, 9);
  EXPECT_EQ(n.DodajNapako(2, 0, 1, 1, 0, nullptr, nullptr, nullptr, &vhod), 0);
  EXPECT_EQ(n.predlogNapake[1], 0);
  ASSERT_EQ(n.Inicializiraj(0, 11, 10), 0);
  EXPECT_EQ(n.DodajNapako(1, 0, 0, 1, 0, "abcdefgh", nullptr, nullptr, &vhod), 0);
}

TEST(PrevediBesedilo, RendersTheWorkersOutput) {
  T_TJTPARAMETRI parametri{};
  parametri.rocaj = 1;
  // The worker sees one sentence whose segments are the words, and writes
  // a script of text and control bytes.
  std::string izvod;
  int32_t segmentov = -1, povezav = -1, razponov = -1;
  std::string drugi;
  auto delavec = [&](int32_t postavka, JzPodatkiBesedila *z, JzPrevodBesedila *p, int32_t nacin) {
    EXPECT_EQ(postavka, 0);
    EXPECT_EQ(nacin, 1);
    segmentov = z->povedSteviloSegmentov[0];
    drugi = z->VrniNiz(z->segmentBesedilo[1]);
    povezav = p->kapacitetaPovezavSegmentov;
    razponov = p->kapacitetaRazponov;
    p->DodajNiz(izvod.c_str(), -1, 0, 0);
    return 0;
  };
  const char besede[] = "en\0dva";
  struct Primer {
    const char *izvod;
    bool zatri, entitete;
    const char *izhod;
  };
  const Primer primeri[] = {
      {"a\x01skrito \x02 b\x1f"
       "c",
       true, false, "a b c"},
      {"a\x03x\x02y\x04z", true, false, "az"},
      {"a \x01x\x02"
       "b",
       false, false, "a|xb"},
      {"a\x03"
       "b\x12q\x13\x14\x1c\x1d\x1e",
       false, false, "a|b\xabq\xbb"},
      {"&scaron;\x20", false, false, "\x9a "},
      {"&scaron;", false, true, "&scaron;"},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.izvod);
    izvod = p.izvod;
    char izhod[64];
    EXPECT_EQ(
        PrevediBesedilo(delavec, &parametri, "en dva", 2, besede, izhod, sizeof izhod, p.zatri, p.entitete),
        0);
    EXPECT_STREQ(izhod, p.izhod);
  }
  EXPECT_EQ(segmentov, 2);
  EXPECT_EQ(drugi, "dva");
  EXPECT_EQ(povezav, 22);
  EXPECT_EQ(razponov, 1000);

  // Outside a handle the result keeps no lists.
  parametri.rocaj = 0;
  char izhod[8];
  izvod = "0123456789";
  EXPECT_EQ(PrevediBesedilo(delavec, &parametri, "x", 2, besede, izhod, sizeof izhod, false, true), 0);
  EXPECT_EQ(povezav, 0);
  EXPECT_STREQ(izhod, "0123456");  // cut to the buffer
  const char numericna[] = "a\0b&#x10D;";
  EXPECT_EQ(PrevediBesedilo(delavec, &parametri, "x", 2, numericna, izhod, sizeof izhod, false, false),
            PREVOD_NAPAKA_NUMERICNA);
  EXPECT_EQ(PrevediBesedilo(nullptr, &parametri, "x", 0, nullptr, izhod, sizeof izhod, false, false),
            PREVOD_NAPAKA);
}

}  // namespace
