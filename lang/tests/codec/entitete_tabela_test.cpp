// The generated entity table: its order, its lookups, and that every record
// goes through the codec and back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/codec/entitete.h"
#include "lang/codec/sgml.h"

namespace {

// A zero second unit marks a value of one unit; the tests tell precomposed from decomposed values
// by this.
size_t Enot(const T_ENTITETA &e) { return e.vrednost[1] ? 2 : 1; }

std::u16string Vrednost(const T_ENTITETA &e) { return std::u16string(e.vrednost, Enot(e)); }

// The string is built from the returned length rather than up to a NUL, so a stray unit at the end
// would show in a comparison.
std::u16string Dekodiraj(const std::string &s) {
  char16_t out[16];
  size_t n = SgmlVUnicode(out, 16, s.data(), s.size(), 0);
  return std::u16string(out, n);
}

std::string Kodiraj(const std::u16string &s, uint64_t flags = 0) {
  RNizA a;
  DodajZEntitetami(a, s.data(), s.size(), flags);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}

// Checks the layout both lookups can rely on: records sorted by name, and an index that lists them
// by value.
TEST(EntityTable, CountsAndOrder) {
  size_t one = 0, two = 0;
  for (size_t i = 0; i < STEVILO_ENTITET; ++i) {
    const T_ENTITETA &e = TabelaEntitet[i];
    ASSERT_NE(e.ime[0], 0) << i;
    // With the last byte zero a name is ended even when it fills its field.
    ASSERT_EQ(e.ime[sizeof e.ime - 1], 0) << i;
    ASSERT_NE(e.vrednost[0], 0) << e.ime;
    ASSERT_EQ(e.vrednost[2], 0) << e.ime;
    (Enot(e) == 1 ? one : two)++;
    if (i > 0) {
      const T_ENTITETA &p = TabelaEntitet[i - 1];
      // The whole field is compared, so the bytes after a name's NUL take part in the order as
      // well.
      int r = std::memcmp(p.ime, e.ime, sizeof e.ime);
      ASSERT_LE(r, 0) << p.ime << " " << e.ime;
      // Of one name the precomposed value comes first.
      if (r == 0) {
        EXPECT_LE(Enot(p), Enot(e)) << e.ime;
      }
    }
  }
  // The exact counts, 1535 records together, have to be changed along with the table.
  EXPECT_EQ(one, 1011u);
  EXPECT_EQ(two, 524u);
  // One more record, all empty, follows the counted ones.
  const T_ENTITETA &end = TabelaEntitet[STEVILO_ENTITET];
  EXPECT_EQ(end.ime[0], 0);
  EXPECT_EQ(end.vrednost[0], 0);

  bool seen[STEVILO_ENTITET] = {};
  for (size_t i = 0; i < STEVILO_ENTITET; ++i) {
    ASSERT_LT(IndeksEntitetPoVrednosti[i], STEVILO_ENTITET);
    // No index is out of range and none comes twice, so as many entries as records means that each
    // record is listed once.
    ASSERT_FALSE(seen[IndeksEntitetPoVrednosti[i]]);
    seen[IndeksEntitetPoVrednosti[i]] = true;
    if (i == 0) continue;
    const T_ENTITETA &p = TabelaEntitet[IndeksEntitetPoVrednosti[i - 1]];
    const T_ENTITETA &e = TabelaEntitet[IndeksEntitetPoVrednosti[i]];
    int r = 0;
    // The units are compared as numbers. A memcmp would order them by their bytes, which differs
    // on little-endian machines.
    for (int k = 0; k < 3 && r == 0; ++k)
      if (p.vrednost[k] != e.vrednost[k]) r = p.vrednost[k] < e.vrednost[k] ? -1 : 1;
    ASSERT_LE(r, 0) << p.ime << " " << e.ime;
    // Records of equal value are ordered by name, which makes the first one found the one with the
    // lowest name.
    if (r == 0) {
      ASSERT_LE(std::memcmp(p.ime, e.ime, sizeof e.ime), 0) << p.ime << " " << e.ime;
    }
  }
}

// Names and values are not one to one, so the trip is checked against the first record of a name
// and the first name of a value rather than against the record itself.
TEST(EntityTable, EveryRecordRoundTrips) {
  for (size_t i = 0; i < STEVILO_ENTITET; ++i) {
    const T_ENTITETA &e = TabelaEntitet[i];
    SCOPED_TRACE(e.ime);
    // The name decodes to the first record of the name.
    size_t first = i;
    while (first > 0 && !std::memcmp(TabelaEntitet[first - 1].ime, e.ime, sizeof e.ime)) --first;
    std::string name = std::string("&") + e.ime + ";";
    EXPECT_EQ(Dekodiraj(name), Vrednost(TabelaEntitet[first]));
    // The value encodes to the first name of the value, whose records hold it.
    std::string encoded = Kodiraj(Vrednost(e), OHRANI_VSE_ENTITETE);
    const T_ENTITETA *f = NajdiEntitetoPoVrednosti(e.vrednost, Enot(e));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(encoded, std::string("&") + f->ime + ";");
    EXPECT_EQ(Vrednost(*f), Vrednost(e));
    EXPECT_LE(std::memcmp(f->ime, e.ime, sizeof e.ime), 0);
    // A one-unit value, or a decomposed letter without a precomposed record,
    // comes back as it went in.
    if (first == i) {
      // Later records of a shared name are left out, since that name decodes to the value of the
      // first one.
      EXPECT_EQ(Dekodiraj(encoded), Vrednost(e));
    }
  }
}

// Fixed samples for both directions, with the inputs that must find nothing.
TEST(EntityTable, Lookups) {
  EXPECT_EQ(std::u16string(NajdiEntiteto("Aacute", 6)), u"\u00C1");
  EXPECT_EQ(std::u16string(NajdiEntiteto("Abring", 6)), u"A\u032F");
  EXPECT_EQ(std::u16string(NajdiEntiteto("b.Delta", 7)), u"\u0394");
  EXPECT_EQ(std::u16string(NajdiEntiteto("inodot", 6)), u"\u0131");
  EXPECT_EQ(std::u16string(NajdiEntiteto("apos", 4)), u"\u02BC");
  // The length ends the name, not the text: 5 takes rsquo and ignores what follows.
  EXPECT_EQ(std::u16string(NajdiEntiteto("rsquo;x", 5)), u"\u2019");
  EXPECT_EQ(NajdiEntiteto("aacute", 5), nullptr);  // a prefix is no name
  // Names are case-sensitive, so Aacute and aacute do not answer for this spelling.
  EXPECT_EQ(NajdiEntiteto("AACUTE", 6), nullptr);
  EXPECT_EQ(NajdiEntiteto("CloseCurlyQuote", 15), nullptr);
  EXPECT_EQ(NajdiEntiteto("", 0), nullptr);
  EXPECT_EQ(NajdiEntiteto(nullptr, 3), nullptr);

  struct Case {
    const char16_t *value;
    const char *name;
  } cases[] = {
      {u"\u03B1", "agr"},   {u"\u00A8", "Dot"},    {u"\u00BD", "frac12"},  {u"\u03C9", "ohgr"},
      {u"\u2019", "rsquo"}, {u"\u0160", "Scaron"}, {u"A\u0301", "Aacute"}, {u"\u0259\u030F", "schwadgrave"},
  };
  for (const Case &c : cases) {
    // The length is passed in units, 2 for a letter with a combining mark.
    const T_ENTITETA *e = NajdiEntitetoPoVrednosti(c.value, std::char_traits<char16_t>::length(c.value));
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_STREQ(e->ime, c.name);
  }
  // A value without a record, one of three units and one of length 0 all give null.
  EXPECT_EQ(NajdiEntitetoPoVrednosti(u"\u3000", 1), nullptr);
  EXPECT_EQ(NajdiEntitetoPoVrednosti(u"A\u0301\u0301", 3), nullptr);
  EXPECT_EQ(NajdiEntitetoPoVrednosti(u"A", 0), nullptr);
}

}  // namespace
