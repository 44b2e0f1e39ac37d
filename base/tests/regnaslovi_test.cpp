/*
 * Runs the address recognizers for IPv4, IPv6 and DNS names, and the character sets of zones and
 * URL parts, over short texts and compares the range and value that each call leaves in the
 * recognizer's fields. A composite recognizer is built from pointers to smaller ones and works
 * through them, so the parts have to live as long as it does. One recognizer goes through a whole
 * table of texts, so a row also shows that nothing of the previous match remains. The last test
 * hands the parts over to their composites instead and lets Unici destroy them.
 */
#include "base/vzorci/regnaslovi.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/vzorci/regznaki.h"

namespace {

using E16 = RRegElementP<char16_t>;

// The recognizers an address grammar is made of, over UTF-16 text.
struct Slovnica {
  // Owns the sixteen digit recognizers. hex holds plain pointers to the same objects, indexed by
  // digit value, and the recognizers returned below borrow them, so a Slovnica has to outlive what
  // it returns.
  std::vector<std::unique_ptr<E16>> deli;
  std::array<E16 *, 16> hex{};
  RRegElZnakP<char16_t> pika{u'.'}, dvopicje{u':'}, odstotek{u'%'};
  RRegElIPv6IDObmocjaZnakP<char16_t> znakObmocja;
  // A minimum of 0 lets the zone be empty, so "fe80::1%" matches up to 8, through the percent
  // sign. The repetition is greedy, so "eth0" is taken whole.
  RRegElPonavljanjeP<char16_t> obmocje{&znakObmocja, 0, SIZE_MAX, true};

  Slovnica() {
    for (int k = 0; k < 16; ++k) {
      // A digit below 10 gets 0 as its second unit, which ends the set after one character. For k
      // = 12 the set is "cC", so both cases match without a flag.
      char16_t nabor[3] = {char16_t(k < 10 ? u'0' + k : u'a' + k - 10), char16_t(k < 10 ? 0 : u'A' + k - 10),
                           0};
      deli.push_back(std::make_unique<RRegElMaskaP<char16_t>>(nabor, SIZE_MAX));
      hex[k] = deli.back().get();
    }
  }
  RRegElIPv4NaslovP<char16_t> IPv4() {
    return {hex[0], hex[1], hex[2], hex[3], hex[4], hex[5], hex[6], hex[7], hex[8], hex[9], &pika};
  }
  // The percent sign and the zone are given together or both left null. Without them the match
  // stops before "%": "fe80::1%eth0" then ends at 7 instead of 12.
  RRegElIPv6NaslovP<char16_t> IPv6(bool zObmocjem) {
    return {hex[0],
            hex[1],
            hex[2],
            hex[3],
            hex[4],
            hex[5],
            hex[6],
            hex[7],
            hex[8],
            hex[9],
            hex[10],
            hex[11],
            hex[12],
            hex[13],
            hex[14],
            hex[15],
            &dvopicje,
            zObmocjem ? &odstotek : nullptr,
            zObmocjem ? &obmocje : nullptr};
  }
};

struct Primer {
  std::u16string besedilo;
  bool ujema;
  size_t konec;
};

TEST(RegIPv4, OctetsOfAtMost255) {
  Slovnica s;
  auto r = s.IPv4();
  const Primer primeri[] = {
      {u"192.168.1.2", true, 11},      {u"1.2.3", false, 0},
      {u"1.2.3.4.", true, 7},          {u"01.002.0003.4", true, 13},
      {u"1.2.3.256", true, 8},         {u"300.1.1.1", false, 0},  // "30" then no separator
      {u"1..2.3", false, 0},           {u".1.2.3.4", false, 0},
      {u"255.255.255.255x", true, 15}, {u"1.2.3.", false, 0},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(std::string(p.besedilo.begin(), p.besedilo.end()));
    ASSERT_EQ(r.Razpoznaj(p.besedilo.data(), 0, p.besedilo.size(), 0), p.ujema);
    EXPECT_EQ(r.konec, p.konec);
    if (!p.ujema) {
      // A start past the end, 1 and 0, marks that nothing matched; equal values would mean an
      // empty match. The octets need the same mark, since "1.2.3" fails only after three of them
      // were read.
      EXPECT_EQ(r.zacetek, 1u);
      EXPECT_EQ(r.naslov, 0u);
      for (const auto &o : r.oktete) {
        EXPECT_EQ(o.zacetek, 1u);
        EXPECT_EQ(o.konec, 0u);
      }
    }
  }
  ASSERT_TRUE(r.Razpoznaj(u"192.168.1.2", 0, 11, 0));
  // The first octet is the highest byte: 192, 168, 1 and 2 give C0, A8, 01 and 02. The ranges
  // exclude their end, so the last "2", at index 10, is 10 to 11.
  EXPECT_EQ(r.naslov, 0xC0A80102u);
  EXPECT_EQ(r.oktete[3].zacetek, 10u);
  EXPECT_EQ(r.oktete[3].konec, 11u);
  ASSERT_TRUE(r.Razpoznaj(u"1.2.3.256", 0, 9, 0));
  EXPECT_EQ(r.naslov & 0xFF, 25u);
  r.Ponastavi();
  EXPECT_EQ(r.naslov, 0u);
  EXPECT_EQ(r.oktete[0].zacetek, 1u);
}

TEST(RegIPv4, EightBitText) {
  std::vector<std::unique_ptr<RRegElZnakP<char>>> d;
  for (char k = '0'; k <= '9'; ++k) d.push_back(std::make_unique<RRegElZnakP<char>>(k));
  RRegElZnakP<char> pika('.');
  RRegElIPv4NaslovP<char> r(d[0].get(), d[1].get(), d[2].get(), d[3].get(), d[4].get(), d[5].get(),
                            d[6].get(), d[7].get(), d[8].get(), d[9].get(), &pika);
  // The 11 is the length of the whole text, not of what is left behind position 3, and the
  // resulting positions count from the start of the text as well.
  EXPECT_TRUE(r.Razpoznaj("ip 10.0.0.1", 3, 11, 0));
  EXPECT_EQ(r.zacetek, 3u);
  EXPECT_EQ(r.naslov, 0x0A000001u);
}

TEST(RegIPv6, CompressionGroupsAndZones) {
  Slovnica s;
  auto z = s.IPv6(true), brez = s.IPv6(false);
  struct {
    std::u16string besedilo;
    bool zObmocjem;
    bool ujema;
    size_t konec;
  } primeri[] = {
      {u"::", false, true, 2},
      {u"::1", false, true, 3},
      {u"1::", false, true, 3},
      {u"fe80::1%eth0", true, true, 12},
      {u"fe80::1%eth0", false, true, 7},
      {u"fe80::1%", true, true, 8},  // an empty zone is still a zone
      {u"1::2:x", false, true, 4},
      {u"1::2:", false, true, 4},
      {u"1:2:3:4:5:6:7:x", false, false, 0},
      {u"1:2:3:4:5:6:7", false, false, 0},
      {u"1:2:3:4:5:6:7:8:9", false, true, 15},
      {u"1:2:3:4:5:6:7:8", true, true, 15},
      {u":1::", false, false, 0},
      {u"1::2::3", false, true, 4},
      {u"::ffff:1.2.3.4", false, true, 8},
      {u"12345::", false, false, 0},  // the fifth digit ends the group
      {u"ABCD::EF", false, true, 8},
      {u"x", false, false, 0},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(std::string(p.besedilo.begin(), p.besedilo.end()));
    auto &r = p.zObmocjem ? z : brez;
    ASSERT_EQ(r.Razpoznaj(p.besedilo.data(), 0, p.besedilo.size(), 0), p.ujema);
    EXPECT_EQ(r.konec, p.konec);
    if (!p.ujema)
      for (int i = 0; i < 8; ++i) {
        // Groups read before the failure must be cleared as well: "1:2:3:4:5:6:7" fails after
        // seven good ones.
        EXPECT_EQ(r.naslov[i], 0);
        EXPECT_EQ(r.skupine[i].zacetek, 1u);
      }
  }
}

TEST(RegIPv6, GroupsAfterTheGapMoveToTheEnd) {
  Slovnica s;
  auto r = s.IPv6(true);
  ASSERT_TRUE(r.Razpoznaj(u"::", 0, 2, 0));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(r.naslov[i], 0);
    // All eight groups belong to the gap here. Their range is empty and stands at the second
    // colon, index 1; a group that took no part in a match would have konec 0.
    EXPECT_EQ(r.skupine[i].zacetek, 1u);
    EXPECT_EQ(r.skupine[i].konec, 1u);
  }
  ASSERT_TRUE(r.Razpoznaj(u"::1", 0, 3, 0));
  EXPECT_EQ(r.naslov[7], 1);
  EXPECT_EQ(r.skupine[7].zacetek, 2u);
  EXPECT_EQ(r.skupine[7].konec, 3u);

  const char16_t *t = u"2001:db8::ff00:42";
  ASSERT_TRUE(r.Razpoznaj(t, 0, 17, 0));
  // Two groups stand before the gap and two behind it, so the gap fills 2 to 5 with zeros, and
  // ff00 and 42 land in 6 and 7.
  const uint16_t pricakovano[8] = {0x2001, 0xdb8, 0, 0, 0, 0, 0xff00, 0x42};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r.naslov[i], pricakovano[i]) << i;
  EXPECT_EQ(r.skupine[1].zacetek, 5u);
  EXPECT_EQ(r.skupine[2].zacetek, 9u);  // the gap at the second colon
  EXPECT_EQ(r.skupine[5].konec, 9u);
  EXPECT_EQ(r.skupine[6].zacetek, 10u);
  EXPECT_EQ(r.skupine[7].konec, 17u);

  ASSERT_TRUE(r.Razpoznaj(u"1:0002:3:4:5:6:7:8", 0, 18, 0));
  EXPECT_EQ(r.naslov[1], 2);
  ASSERT_TRUE(r.Razpoznaj(u"fe80::1%eth0", 0, 12, 0));
  // The zone's range is read from the Slovnica, because r works on that very object through its
  // pointer.
  EXPECT_EQ(s.obmocje.zacetek, 8u);
  EXPECT_EQ(s.obmocje.konec, 12u);
  // The zone is reset when it does not follow.
  ASSERT_TRUE(r.Razpoznaj(u"fe80::1 x", 0, 9, 0));
  EXPECT_EQ(s.obmocje.zacetek, 1u);
  r.Ponastavi();
  EXPECT_EQ(r.naslov[0], 0);
  EXPECT_EQ(r.skupine[0].zacetek, 1u);
}

TEST(RegDNS, LabelsHyphensAndSeparators) {
  RRegElDNSNaslovZnakP<char16_t> ascii(false), crke(true);
  RRegElZnakP<char16_t> pika(u'.');
  RRegElDNSNaslovP<char16_t> zLocilom(true, &ascii, &pika), brezLocila(false, &ascii, &pika),
      mednarodno(false, &crke, &pika);
  // A label neither begins nor ends with a hyphen, so the match backs up: "abc-" ends at 3 and
  // "a-.b" at 1, while the inner hyphen of "a-b.c" stays. In "abc.-x" no label follows the
  // separator, so only zLocilom keeps it and ends at 4.
  struct {
    RRegElDNSNaslovP<char16_t> *r;
    std::u16string besedilo;
    bool ujema;
    size_t konec;
  } primeri[] = {
      {&brezLocila, u"localhost", true, 9},
      {&zLocilom, u"www.example.com.", true, 16},
      {&brezLocila, u"www.example.com.", true, 15},
      {&brezLocila, u"-abc", false, 0},
      {&brezLocila, u"abc-", true, 3},
      {&brezLocila, u"a-.b", true, 1},
      {&brezLocila, u"a-b.c", true, 5},
      {&brezLocila, u"abc.-x", true, 3},
      {&zLocilom, u"abc.-x", true, 4},
      {&brezLocila, u"a..b", true, 1},
      {&brezLocila, u"\u010D.b", false, 0},
      {&mednarodno, u"\u010D.b", true, 3},
      {&brezLocila, u"ab c", true, 2},
      {&brezLocila, u"", false, 0},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(std::string(p.besedilo.begin(), p.besedilo.end()));
    EXPECT_EQ(p.r->Razpoznaj(p.besedilo.data(), 0, p.besedilo.size(), 0), p.ujema);
    EXPECT_EQ(p.r->konec, p.konec);
    EXPECT_EQ(p.r->zacetek, p.ujema ? 0u : 1u);
  }
}

TEST(RegDNS, AtMost127Labels) {
  RRegElDNSNaslovZnakP<char> znak(false);
  RRegElZnakP<char> pika('.');
  RRegElDNSNaslovP<char> r(false, &znak, &pika);
  std::string ime;
  // The text has 131 labels. Of these 127 are taken, with the 126 separators between them, which
  // makes 253 characters.
  for (int i = 0; i < 130; ++i) ime += "a.";
  ime += "b";
  ASSERT_TRUE(r.Razpoznaj(ime.data(), 0, ime.size(), 0));
  EXPECT_EQ(r.konec, 127u * 2 - 1);  // the 128th label and its separator are left
  // A short name on the same recognizer shows that the count of labels starts again with each
  // call.
  std::string kratko = "a.b";
  ASSERT_TRUE(r.Razpoznaj(kratko.data(), 0, 3, 0));
  EXPECT_EQ(r.konec, 3u);
}

TEST(RegZnakiNaslovov, CharacterSetsOfZonesAndURLParts) {
  RRegElIPv6IDObmocjaZnakP<char16_t> obmocje;
  RRegElURLUporabnikZnakP<char16_t> uporabnik;
  RRegElURLGesloZnakP<char16_t> geslo;
  RRegElURLPotZnakP<char16_t> pot;
  RRegElDNSNaslovZnakP<char16_t> dns(false);
  // Each string is a list of characters tried one by one. The sets differ by URL part: ":" is
  // refused in a user name but accepted in a password, and "/" is refused in both but accepted in
  // a path.
  struct {
    E16 *r;
    const char16_t *sprejme;
    const char16_t *zavrne;
  } primeri[] = {
      {&obmocje, u"-:_aZ9\u010D", u"%.!/ "},
      {&uporabnik, u"!$%&'*+,-.;=_~aZ9\u010D", u":@/()#? \""},
      {&geslo, u"!$%&'()*+,-.:;=_~a9", u"@/#? \""},
      {&pot, u"!#$%&'()*+,-./:;=?@_~a9\u010D", u" \"<>[]\\^`{|}"},
      {&dns, u"-aZ9", u"_.\u010D "},
  };
  for (const auto &p : primeri) {
    for (const char16_t *c = p.sprejme; *c; ++c) {
      EXPECT_TRUE(p.r->Razpoznaj(c, 0, 1, 0)) << static_cast<int>(*c);
      EXPECT_EQ(p.r->konec, 1u);
    }
    for (const char16_t *c = p.zavrne; *c; ++c)
      EXPECT_FALSE(p.r->Razpoznaj(c, 0, 1, 0)) << static_cast<int>(*c);
  }
  // A hyphen is accepted yet is neither letter nor digit, and alfanum tells the two kinds apart.
  EXPECT_TRUE(dns.Razpoznaj(u"-", 0, 1, 0));
  EXPECT_FALSE(dns.alfanum);
  EXPECT_FALSE(dns.Razpoznaj(u"", 0, 0, 0));
  EXPECT_FALSE(dns.alfanum);  // a missing character leaves it
  RRegElURLPotZnakP<char> pot8;
  EXPECT_TRUE(pot8.Razpoznaj("/", 0, 1, 0));
  EXPECT_FALSE(pot8.Razpoznaj(" ", 0, 1, 0));
}

TEST(RegNaslovi, UniciDestroysEveryPart) {
  std::vector<RRegElementP<char> *> d;
  // No text is matched here, so the characters 'a' to 'p' need not be digits. Each part has to be
  // an object of its own from new, because Unici deletes it; a part given twice would be deleted
  // twice.
  for (int k = 0; k < 16; ++k) d.push_back(new RRegElZnakP<char>(static_cast<char>('a' + k)));
  auto *v6 = new RRegElIPv6NaslovP<char>(
      d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12], d[13], d[14], d[15],
      new RRegElZnakP<char>(':'), new RRegElZnakP<char>('%'),
      new RRegElPonavljanjeP<char>(new RRegElIPv6IDObmocjaZnakP<char>, 0, SIZE_MAX, true));
  // One call has to reach the nineteen direct parts and also the character recognizer inside the
  // zone's repetition.
  v6->Unici();
  (new RRegElDNSNaslovP<char>(false, new RRegElDNSNaslovZnakP<char>(true), new RRegElZnakP<char>('.')))
      ->Unici();
  // The sanitizer build reports anything left or freed twice.
}

}  // namespace
