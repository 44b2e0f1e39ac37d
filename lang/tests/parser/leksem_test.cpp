// Lexical leaves: what a unit's element writes into a tree text in each
// mode, the room rule, the measure part, the lexical score terms, and the
// lemma weights of the lexical rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"

namespace {

// A core over one sentence; units are made by hand.
class Leksem : public ::testing::Test {
 protected:
  void Poved(const std::string &opis) { o.Poved(opis); }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Branje(int32_t w, int32_t k = 0) { return IndeksBranja(J(), w, k); }
  int32_t Enota(const std::string &opis, int32_t zacetek, const std::vector<int32_t> &branja) {
    return DodajEnoto(J(), opis, zacetek, branja);
  }
  // The leaf written into an empty text, or "FAIL" on -1 (the length must
  // then be unchanged).
  std::string Zapisi(int32_t u, int32_t nacin, int32_t element = -1, int64_t *ocena = nullptr,
                     int32_t filter = 0, int32_t prva = -1, int32_t dodatna = -1, uint16_t *biti = nullptr,
                     uint64_t kapaciteta = 4000, const std::string &pred = "") {
    std::vector<char> t(4100, '~');
    std::memcpy(t.data(), pred.data(), pred.size());
    uint64_t d = pred.size();
    const int32_t r =
        J().ZapisiLeksem(u, t.data(), ocena, &d, kapaciteta, nacin, element, prva, filter, dodatna, biti);
    if (kapaciteta > pred.size()) {
      EXPECT_EQ(t[kapaciteta - 1], '~') << "written at or past the capacity";
    }
    if (r != 0) {
      EXPECT_EQ(d, pred.size());
      return "FAIL";
    }
    return std::string(t.data() + pred.size(), d - pred.size());
  }
  std::string Oznaka(int32_t w, int32_t k = 0) {
    return "<" + Hex(J().vhod->oznake[Branje(w, k)].idOznake & 0x3FFFFFFFu) + ">";
  }
  std::string Lema(int32_t w, int32_t k = 0) { return Hex(J().vhod->oznake[Branje(w, k)].idLeme); }
  static std::string Hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }

  JzOkoljeEnot o;
};

TEST_F(Leksem, ModeZeroWritesTheWordNumbersOnly) {
  // The sentence starts at word 2 of the record: numbers are the record's.
  Poved("x y a b c d e f g h i j k|Somei l|Somei m n");
  J().prvaBeseda = 2;
  J().steviloBesed -= 2;
  const int32_t u = Enota("JED", 10, {Branje(10), Branje(11)});
  EXPECT_EQ(Zapisi(u, 0), "[12,13]");
  EXPECT_EQ(Zapisi(u, 0, 1), "[13]");
  EXPECT_EQ(Zapisi(u, 1, 1), "{" + Lema(11) + ";}[13]" + Oznaka(11));
}

TEST_F(Leksem, LeafSensesAndTheirFilter) {
  std::vector<uint32_t> id;
  for (int k = 1; k <= 0x30; ++k) {
    JzTestnaZbirka::T_PODATKIVZORCA p;
    p.c = k == 0x1a ? 'x' : k == 0x2f ? 'y' : '-';
    p.d = k == 0x1a ? 0x8 : k == 0x2f ? 0x4 : 0;
    id.push_back(o.zbirka.DodajPodatkeVzorca(p));
  }
  ASSERT_EQ(id[0x1a - 1], 0x1au);
  o.Poved("pes|#0x7+Somei/0x1a,0x2f b");
  const int32_t u = Enota("JED", 0, {Branje(0)});
  struct Primer {
    int32_t filter;
    std::string leaf;
    int64_t ocena;
  } primeri[] = {
      {0, "{7;1a,2f}", -900000},  // the flag terms of the first sense written
      {1, "{7;1a}", -900000},
      {2, "{7;2f}", -10000000},
      {3, "{7;}", 0},
  };
  for (const Primer &p : primeri) {
    int64_t ocena = 0;
    EXPECT_EQ(Zapisi(u, 1, -1, &ocena, p.filter), p.leaf + "[0]" + Oznaka(0)) << p.filter;
    EXPECT_EQ(ocena, p.ocena) << p.filter;
  }
  // Without a score no term is added and the leaf is the same.
  EXPECT_EQ(Zapisi(u, 2, -1, nullptr, 0), "{7;1a,2f}[0]" + Oznaka(0));
}

TEST_F(Leksem, SenseBitsOfTheFirstSense) {
  Poved("a");
  o.zbirka.NastaviParameter(73, 0x55);
  JzTestnaZbirka::T_PODATKIVZORCA p;
  p.a = 0x55;
  p.d = 0x10000 | 0x800000 | 0x8010 | 0x80000;
  const uint32_t prvi = o.zbirka.DodajPodatkeVzorca(p);
  JzTestnaZbirka::T_PODATKIVZORCA q;
  q.a = 0x99;
  q.d = 0x20000;
  const uint32_t drugi = o.zbirka.DodajPodatkeVzorca(q);
  o.Poved("pes|#5+Somei/" + std::to_string(prvi) + "," + std::to_string(drugi) + " b|#6+Somei/" +
          std::to_string(drugi));
  const int32_t u = Enota("JED", 0, {Branje(0)}), v = Enota("JED", 1, {Branje(1)});
  int64_t ocena = 0;
  uint16_t biti = 0x8000;  // bits already there stay
  Zapisi(u, 1, -1, &ocena, 0, -1, -1, &biti);
  EXPECT_EQ(biti, 0x8000 | 0x1 | 0x100 | 0x200 | 0x400 | 0x4);
  biti = 0;
  Zapisi(v, 1, -1, &ocena, 0, -1, -1, &biti);
  EXPECT_EQ(biti, 0x2);
  biti = 0;
  Zapisi(v, 1, -1, nullptr, 0, -1, -1, &biti);  // only with a score
  EXPECT_EQ(biti, 0);
}

TEST_F(Leksem, TheRoomRuleLeavesTheLengthAsItWas) {
  Poved("pes|#0x1234567+Somei/0x1a b");
  const int32_t u = Enota("JED", 0, {Branje(0)});
  const std::string cel = Zapisi(u, 1);
  ASSERT_EQ(cel, "{1234567;1a}[0]" + Oznaka(0));
  // Each number needs ten characters of room; the last character one.
  int32_t najmanj = -1;
  for (uint64_t k = 4; k < 40; ++k) {
    const std::string r = Zapisi(u, 1, -1, nullptr, 0, -1, -1, nullptr, k, "(-X:");
    if (r != "FAIL") {
      EXPECT_EQ(r, cel);
      if (najmanj < 0) najmanj = static_cast<int32_t>(k);
    } else {
      EXPECT_LT(najmanj, 0) << "refused at a larger capacity " << k;
    }
  }
  // The tag id is the last number to be written, and needs ten more.
  const uint64_t pred = 4 + cel.size() - Oznaka(0).size() + 1;
  EXPECT_EQ(najmanj, static_cast<int32_t>(pred + 11));
  // A capacity that ends inside the lemma id.
  EXPECT_EQ(Zapisi(u, 1, -1, nullptr, 0, -1, -1, nullptr, 12, "(-X:"), "FAIL");

  // A word number of eleven characters needs room for all of them.
  const int32_t dalec = Enota("JED", INT32_MIN, {Branje(0)});
  J().prvaBeseda = INT32_MIN;
  EXPECT_EQ(Zapisi(dalec, 0, -1, nullptr, 0, -1, -1, nullptr, 12), "FAIL");
  EXPECT_EQ(Zapisi(dalec, 0, -1, nullptr, 0, -1, -1, nullptr, 14), "[-4294967296]");
}

TEST_F(Leksem, UnitsAndElementsThatNameNone) {
  Poved("a|Somei b|Somei c");
  const int32_t u = Enota("JED", 0, {Branje(0)});
  const int32_t dve = Enota("JED", 0, {Branje(0), Branje(1)});
  EXPECT_EQ(Zapisi(u, 1, 1), "FAIL");  // one element only
  EXPECT_EQ(Zapisi(u, 1, -2), "FAIL");
  EXPECT_EQ(Zapisi(dve + 1, 1), "FAIL");  // past the unit count
  EXPECT_EQ(Zapisi(-1, 1), "FAIL");
  EXPECT_EQ(Zapisi(u, 1, -1, nullptr, 0, 7), "FAIL");  // a first unit past the count
  EXPECT_EQ(Zapisi(u, 1, -1, nullptr, 0, -1, 9), "FAIL");
  // A reading index outside the words record: an element without a reading.
  J().enote[dve].branja[1] = 1000000;
  EXPECT_EQ(Zapisi(dve, 1, 1), "[1]");
  J().enote[dve].branja[1] = -1;
  EXPECT_EQ(Zapisi(dve, 2), "[0,1]");
  int64_t ocena = 0;
  EXPECT_EQ(Zapisi(dve, 2, -1, &ocena), "[0,1]");
  EXPECT_EQ(ocena, 0);
}

TEST_F(Leksem, DefaultHeadAndTheWordGroup) {
  Poved("a|Somei b|Sozei c|Sosei d|Somei e|Somei");
  const int32_t prej = Enota("JED", 0, {Branje(0)});
  const int32_t u = Enota("JED", 1, {Branje(1), Branje(2)});
  const int32_t dodatna = Enota("JED", 4, {Branje(4)});
  EXPECT_EQ(Zapisi(u, 1), "{" + Lema(1) + ";}[1,2]" + Oznaka(1));
  EXPECT_EQ(Zapisi(u, 2).substr(Zapisi(u, 2).find('[')), "[1,2]" + Oznaka(2));  // the last element's tag
  EXPECT_EQ(Zapisi(u, 2, 1).substr(Zapisi(u, 2, 1).find('[')), "[2]" + Oznaka(2));
  EXPECT_EQ(Zapisi(u, 0, -1, nullptr, 0, prej), "[0,1,2]");
  EXPECT_EQ(Zapisi(u, 0, -1, nullptr, 0, -1, dodatna), "[1,2,4]");
  EXPECT_EQ(Zapisi(u, 0, 0, nullptr, 0, prej), "[1]");  // a first unit only for the default element
}

TEST_F(Leksem, UserLemmaAndMultiwordTerms) {
  Poved("a|#0xF0000005+Somei:3 b c d");
  const int32_t u = Enota("JED", 0, {Branje(0)});
  struct Primer {
    int32_t nacin;
    int64_t ocena;
  } primeri[] = {
      {0, 0},
      {1, 30000000 - 500000},  // three words, and no first sense for a span of 3
      {2, 30000000 - 500000},
  };
  for (const Primer &p : primeri) {
    int64_t ocena = 0;
    Zapisi(u, p.nacin, -1, &ocena);
    EXPECT_EQ(ocena, p.ocena) << p.nacin;
  }
  Poved("a|#0x70000005+Somei:2 b c d");
  const int32_t v = Enota("JED", 0, {Branje(0)});
  int64_t ocena = 0;
  Zapisi(v, 1, -1, &ocena);
  EXPECT_EQ(ocena, -100000);  // no user lemma; a span of 2
}

TEST_F(Leksem, TheTagIsWrittenWithoutItsFlagBits) {
  Poved("a|Somei^k b");
  const int32_t u = Enota("JED", 0, {Branje(0)});
  int64_t cista = 0, oznacena = 0;
  const std::string t = Zapisi(u, 1, -1, &cista);
  J().vhod->oznake[Branje(0)].idOznake |= 0xC0000000u;
  EXPECT_EQ(Zapisi(u, 1, -1, &oznacena), t);
  EXPECT_EQ(oznacena, cista);
  EXPECT_EQ(cista, -100000000);  // letter 18 'k' was read through the flags
}

TEST_F(Leksem, HeadTermsByLetter18) {
  struct Primer {
    std::string poved;  // the unit is the first word; its reading the first
    int64_t ocena;
    int32_t jezik = TJT_JEZIK_SL;
    int32_t razpon = 1;  // words of the unit (one element each)
  } primeri[] = {
      {"a|Xx^i", -20000000},
      {"brat|Xx^i", -370000000},
      {"a|Xx^k", -100000000},
      {"a|Xx^k", -1000000000, TJT_JEZIK_DE},
      {"a|Xx^D", -100000},
      {"a|Xx^I", -100000},
      {"a|Xx^c", -100},
      {"a|Xx^C", -10000000},
      {"Slovencev|Xx^C", -1010000000},
      {"a|Xx^E", -100000},
      {"a|Xx^m", -9850000},
      {"mamo|Xx^m", -99850000},
      {"a|Xx^j", -10000000},
      {"a|Xx^Z", -10000000},
      {"a|Xx^h", -10001000},
      {"a|Xx^w", -120000000},
      {"a|Xx^N", -110000000},
      {"a|Xx^l", -10000000},
      {"a|Xx^l", -110000000, TJT_JEZIK_SQ},
      {"duke|Xx^l", -2110000000, TJT_JEZIK_SQ},
      {"a|Sx^g", -110000000},
      {"a|Pg^g", -60000000},
      {"a|Xx^g", -10500000},
      {"a|Xx^n", -10000000},
      {"migi|Xx^n", 70000000},
      {"&ccaron;e|Xx^n", -260000000},
      {"ni|G^n b|Xx", -1010000000, TJT_JEZIK_SL, 2},
      {"ni|G^n b|Xx", -10000000},
      {"zlo|Rk^n", -2010000000},
      {"sme|Gppste^n", -100000000},
      {"duhet|Xx^n", 0, TJT_JEZIK_SQ},
      {"a|Xx^O", -20000000},
      {"dejal|Xx^O", -2000000000},
      {"na|Xx^Y primere|Xx", -2000000000, TJT_JEZIK_SL, 2},
      {"na|Xx^Y primere|Xx", -100000},
      {"a|Xx^y", -1000000000},
      {"a|Xx^x", -1000},
      {"a|Xx^x", -1100000000, TJT_JEZIK_SQ},
      {"a|Vdedn^v", -50000000},
      {"a|Vdeda^v", 0},
      {"nato|Xx^Q", -10000000000},
      {"a|Xx^Q", 0},
      {"a|Xx^V", -10000},
      {"a|Xx^L", -1000000},
      {"a|Xx^L", -10000, TJT_JEZIK_EN},
      {"a|Xx^b", 0},
      {"jeze|G^b", -1000000000},
      // The other rules of the head.
      {"a|Sm------m", -100000},
      {"a|Si------d", -400000000},
      {"a|So------d", 0},
      {"a|Dperd", -1000},
      {"a|Oz", -1000000},
      {"a|Rr", 10000000, TJT_JEZIK_SQ},
      {"stoje|Rw", -100000000},
      {"temne|Rw", -1000000000},
  };
  for (const Primer &p : primeri) {
    Poved(p.poved);
    J().jezik = p.jezik;
    std::vector<int32_t> branja;
    for (int32_t k = 0; k < p.razpon; ++k) branja.push_back(Branje(k));
    const int32_t u = Enota("JED", 0, branja);
    int64_t ocena = 0;
    EXPECT_NE(Zapisi(u, 1, 0, &ocena), "FAIL") << p.poved;
    EXPECT_EQ(ocena, p.ocena) << p.poved << " language " << p.jezik;
  }
}

TEST_F(Leksem, HeadTermsOfTheContext) {
  // "kot" after a comma and before "je", as a masculine noun.
  struct Primer {
    std::string poved;
    int32_t zacetek;
    int64_t ocena;
  } primeri[] = {
      {"x , kot|Somei je y", 2, -230000000}, {"x , kot|Somet je y", 2, -230000000},
      {"x , kot|Somer je y", 2, 0},          {"x ; kot|Somei je y", 2, 0},
      {"x , kot|Somei on y", 2, 0},          {"x , kot|Somei je", 2, 0},  // "je" is the last word
  };
  for (const Primer &p : primeri) {
    Poved(p.poved);
    const int32_t u = Enota("JED", p.zacetek, {Branje(p.zacetek)});
    int64_t ocena = 0;
    Zapisi(u, 1, 0, &ocena);
    EXPECT_EQ(ocena, p.ocena) << p.poved;
  }
  // A later element after a first one of letter 18 'N', and the terms of
  // the unit's other elements (mode 0 counts the written one too).
  Poved("a|Xx^N b|Xx^g");
  const int32_t u = Enota("JED", 0, {Branje(0), Branje(1)});
  int64_t ocena = 0;
  Zapisi(u, 1, 1, &ocena);
  EXPECT_EQ(ocena, -10500000 + 90000000);
  ocena = 0;
  Zapisi(u, 1, 0, &ocena);
  EXPECT_EQ(ocena, -110000000 - 10000000);
  ocena = 0;
  J().enote[u].steviloPrvihLem = 2;
  Zapisi(u, 0, 0, &ocena);
  EXPECT_EQ(ocena, -10000000 + 2);  // element 1's 'g', and the first-lemma count
}

TEST_F(Leksem, TermsOfTheOtherElements) {
  struct Primer {
    std::string poved;  // the unit's words, one element each
    int32_t nacin, element;
    int64_t ocena;
    int32_t jezik = TJT_JEZIK_SL;
  } primeri[] = {
      {"a|Xx b|Zs--d-d", 1, 0, 1000},
      {"a|Xx b|Xx^D", 1, 0, -100000},
      {"a|Xx b|Xx^g", 1, 0, -10000000},
      {"a|Xx b|Xx^m", 1, 0, -10000000},
      {"a|Xx b|Xx^n", 1, 0, 0},
      {"a|Xx b|Xx^n", 1, 0, -10000000, TJT_JEZIK_SQ},
      {"a|Xx b|Xx^f", 1, 0, -2000000000},
      {"a|Xx b|Xx^f", 1, 0, 0, TJT_JEZIK_EN},
      {"ni|Xx b|G^n", 1, 0, -1000000000},
      {"je|Z^n", 0, -1, -2000000000},  // mode 0 counts the written element too
      {"je|Xx b|Z^n", 1, 0, 0},        // "je" alone only
      // Albanian letter 18 'l' of the first element, besides the -10,000,000
      // of 'g' to 'm' (and of the head rules of a later element).
      {"duke|X^l b|Xx", 1, 1, -2020000000, TJT_JEZIK_SQ},
      {"e|X^l", 0, -1, -2010000000, TJT_JEZIK_SQ},
      {"te|X^l gjithe|Xx", 1, 1, 9500000 - 20000000, TJT_JEZIK_SQ},
      {"te|X^l gjith&euml;|Xx", 1, 1, 9500000 - 20000000, TJT_JEZIK_SQ},
      {"me|X^l b|Xx", 1, 1, -30000000, TJT_JEZIK_SQ},
      {"me|X^l", 0, -1, -2010000000, TJT_JEZIK_SQ},
  };
  for (const Primer &p : primeri) {
    Poved(p.poved);
    J().jezik = p.jezik;
    std::vector<int32_t> branja;
    for (int32_t k = 0; k < J().steviloBesed; ++k) branja.push_back(Branje(k));
    const int32_t u = Enota("JED", 0, branja);
    int64_t ocena = 0;
    EXPECT_NE(Zapisi(u, p.nacin, p.element, &ocena), "FAIL") << p.poved;
    EXPECT_EQ(ocena, p.ocena) << p.poved << " language " << p.jezik;
  }
}

TEST_F(Leksem, MeasurePart) {
  struct Primer {
    std::string poved;
    std::string opis;
    int32_t nacin, element;
    std::string merilo;  // what stands between "}" and "["
    int64_t ocena;
    int32_t jezik = TJT_JEZIK_SL;
  } primeri[] = {
      {"5|Kx^M:2 &percnt;", "JED", 1, -1, "{a;{5}}", -10000000 - 100000},
      {"5|Kx^M:2 kg", "JED", 1, -1, "{a;{5}}", -1000000 - 100000},
      {"5|Kx^M:3 kg x", "JED", 1, -1, "{a:{5}}", -500000},
      {"1,5|Kx^M:2 kg", "JED", 1, -1, "{a;{1.5}}", -1000000 - 100000, TJT_JEZIK_EN},
      {"a(b)|Kx^M:2 kg", "JED", 1, -1, "{a;{a&lpar;b&rpar;}}", -1000000 - 100000},
      {"5|Kx^M:3 kg x", "JED------------------d", 1, -1, "{a;{kg}}", -1000000 - 500000},
      {"5|Kx^M:4 kg x y", "PRV------------------y", 1, -1, "{a;{kg}}", -1000000 - 500000},
      {"5|Kx^L:2 kg", "JED", 1, -1, "", -1000000 - 100000},  // letter 18 'L': no measure part
      {"5|Kx^M kg", "JED", 1, -1, "", 0},                    // one word
  };
  for (const Primer &p : primeri) {
    Poved(p.poved);
    J().jezik = p.jezik;
    for (uint32_t &d : J().vhod->oznake[Branje(0)].idLemDelov) d = 0;
    const int32_t u = Enota(p.opis, 0, {Branje(0)});
    int64_t ocena = 0;
    const std::string t = Zapisi(u, p.nacin, p.element, &ocena);
    const size_t z = t.find('}');
    ASSERT_NE(z, std::string::npos) << p.poved;
    EXPECT_EQ(t.substr(z + 1, t.find('[') - z - 1), p.merilo) << p.poved << " " << p.opis;
    EXPECT_EQ(ocena, p.ocena) << p.poved << " " << p.opis;
  }
  // Words past the sentence are no words: the "%" of the next sentence
  // counts as another measure, and a measure word there copies nothing.
  Poved("5|Kx^M:2 &percnt;");
  J().steviloBesed = 1;
  for (uint32_t &d : J().vhod->oznake[Branje(0)].idLemDelov) d = 0;
  int32_t w = Enota("JED", 0, {Branje(0)});
  int64_t ocena = 0;
  std::string z = Zapisi(w, 1, -1, &ocena);
  EXPECT_EQ(z.substr(z.find('}') + 1, z.find('[') - z.find('}') - 1), "{a;{5}}");
  EXPECT_EQ(ocena, -1000000 - 100000);
  Poved("5|Kx^M:3");
  for (uint32_t &d : J().vhod->oznake[Branje(0)].idLemDelov) d = 0;
  w = Enota("JED------------------d", 0, {Branje(0)});
  z = Zapisi(w, 1);
  EXPECT_EQ(z.substr(z.find('}') + 1, z.find('[') - z.find('}') - 1), "{a;{}}");

  // The form lemma's text after its apostrophe.
  Poved("5|Kx^M:2 kg");
  const uint32_t lema = o.zbirka.DodajGeslo("merska'e#");
  J().vhod->oznake[Branje(0)].idLemDelov[0] = lema;
  const int32_t u = Enota("JED", 0, {Branje(0)});
  std::string t = Zapisi(u, 1);
  EXPECT_EQ(t.substr(t.find('}') + 1, t.find('[') - t.find('}') - 1), "{b;{e&num;}}");
  // Without an apostrophe nothing is copied.
  J().vhod->oznake[Branje(0)].idLemDelov[0] = o.zbirka.DodajGeslo("merska");
  t = Zapisi(u, 1);
  EXPECT_EQ(t.substr(t.find('}') + 1, t.find('[') - t.find('}') - 1), "{b;{}}");
}

TEST(LemmaWeights, RulesByRestriction) {
  JzOkoljeEnot o;
  JzAnaliza1 &j = *o.jedro;
  auto Oznaka = [&](const char *msd) { return o.zbirka.VrniIdOznake(msd); };
  struct Pravilo {
    uint32_t lema;
    int32_t utez;
    uint8_t omejitev;
  };
  auto Nastavi = [&](const std::vector<Pravilo> &pravila) {
    j.steviloPravil = static_cast<int32_t>(pravila.size());
    for (size_t k = 0; k < pravila.size(); ++k) {
      j.pravilaLeme[k] = pravila[k].lema;
      j.pravilaUtezi[k] = pravila[k].utez;
      j.pravilaZastavice[k] = pravila[k].omejitev;
    }
  };
  Nastavi({{5, 100, PRAVILO_MNOZINA}, {5, -7, 0}, {6, 3, PRAVILO_EDNINA}});
  EXPECT_EQ(j.VrniUtezLeme(5, Oznaka("Somei---e")), -7);  // a noun's number is letter 8
  EXPECT_EQ(j.VrniUtezLeme(5, Oznaka("Somei---m")), 100);
  EXPECT_EQ(j.VrniUtezLeme(5, Oznaka("Somei---m") | 0xC0000000u), 100);
  EXPECT_EQ(j.VrniUtezLeme(6, Oznaka("Somei---d")), 0);
  EXPECT_EQ(j.VrniUtezLeme(0, Oznaka("Somei")), 0);
  EXPECT_EQ(j.VrniUtezLeme(8, Oznaka("Somei")), 0);

  struct Primer {
    const char *msd;
    uint8_t omejitev;
    bool velja;
  } primeri[] = {
      {"Somei---e", PRAVILO_EDNINA, true},
      {"Somei---d", PRAVILO_EDNINA, false},
      {"Somei---d", PRAVILO_DVOJINA, true},
      {"Somei----", PRAVILO_EDNINA, true},  // no number letter passes
      {"Kxxm", PRAVILO_MNOZINA, true},
      {"Kxxe", PRAVILO_MNOZINA, false},
      {"Zxxxe", PRAVILO_EDNINA, true},
      {"Zxxxm", PRAVILO_EDNINA, false},
      {"Pxxxe------", PRAVILO_MNOZINA, false},  // letter 11 '-': 'e' is tested
      {"Pxxxe------e", PRAVILO_MNOZINA, true},  // letter 11 set: 'e' is not tested
      {"Pxxxe------m", PRAVILO_EDNINA, false},  // letter 11 'm' wants plural
      {"Pxxxd------m", PRAVILO_DVOJINA, false},
      {"Pxxxd------m", PRAVILO_DVOJINA | PRAVILO_MNOZINA, true},
      {"Rxxxm", PRAVILO_EDNINA, true},  // adverbs have no number
      {"Somei", PRAVILO_MOSKI, true},
      {"Somei", PRAVILO_ZENSKI, false},
      {"Sozei", PRAVILO_ZENSKI, true},
      {"Sosei", PRAVILO_SREDNJI, true},
      {"Sosei", PRAVILO_MOSKI | PRAVILO_ZENSKI, false},
      {"Pxzxx", PRAVILO_MOSKI, true},  // gender only for nouns
      {"Somei", PRAVILO_IMENOVALNIK, true},
      {"Somer", PRAVILO_IMENOVALNIK, false},
      {"Kxxxi", PRAVILO_IMENOVALNIK, true},
      {"Zxxxxi", PRAVILO_IMENOVALNIK, true},
      {"Pxxxxr", PRAVILO_IMENOVALNIK, false},
      {"Gxxxxr", PRAVILO_IMENOVALNIK, true},
  };
  for (const Primer &p : primeri) {
    Nastavi({{9, 42, p.omejitev}});
    EXPECT_EQ(j.VrniUtezLeme(9, Oznaka(p.msd)), p.velja ? 42 : 0) << p.msd << " " << int(p.omejitev);
  }
}

}  // namespace
