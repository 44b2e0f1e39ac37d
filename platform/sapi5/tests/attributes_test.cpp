// The attribute queries of token enumerations.
#include "platform/sapi5/attributes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using sapi5::AttributeTest;
using U16 = std::u16string;

// A query is cut at each semicolon and empty items are dropped, so ";;" succeeds with no tests. An
// item is split at its first '=', which is why "A=b=c" gives the value "b=c". An item without a
// name refuses the whole query.
TEST(AttributeQuery, Parses) {
  struct Case {
    const char16_t *query;
    bool ok;
    std::vector<std::tuple<AttributeTest::Kind, U16, U16>> tests;
  } cases[] = {
      {nullptr, true, {}},
      {u"", true, {}},
      {u";;", true, {}},
      {u"Name=Ulvano Oratel", true, {{AttributeTest::kEquals, u"Name", u"Ulvano Oratel"}}},
      {u"Language=424;Gender!=Female;VendorPreferred",
       true,
       {{AttributeTest::kEquals, u"Language", u"424"},
        {AttributeTest::kNotEquals, u"Gender", u"Female"},
        {AttributeTest::kExists, u"VendorPreferred", u""}}},
      {u"Name=", true, {{AttributeTest::kEquals, u"Name", u""}}},
      {u"A=b=c", true, {{AttributeTest::kEquals, u"A", u"b=c"}}},
      {u"=x", false, {}},
      {u"Name=a;!=x", false, {}},
  };
  for (const auto &c : cases) {
    std::vector<AttributeTest> tests;
    EXPECT_EQ(sapi5::ParseAttributeQuery(c.query, tests), c.ok);
    // This holds for refused rows too: "Name=a;!=x" must not leave the test for Name behind.
    ASSERT_EQ(tests.size(), c.tests.size());
    for (size_t i = 0; i < tests.size(); ++i) {
      EXPECT_EQ(tests[i].kind, std::get<0>(c.tests[i]));
      EXPECT_EQ(tests[i].name, std::get<1>(c.tests[i]));
      EXPECT_EQ(tests[i].value, std::get<2>(c.tests[i]));
    }
  }
}

TEST(AttributeQuery, ItemsOfAValueCompareWithoutCase) {
  std::map<U16, U16> attributes = {
      {u"LANGUAGE", u"424;409"}, {u"GENDER", u"Male"}, {u"VENDORPREFERRED", u""}};
  // The map's keys are upper case and the lookup raises a to z, so "gender" finds GENDER. An
  // absent name gives nullopt, which differs from VENDORPREFERRED, present with an empty value.
  sapi5::AttributeLookup lookup = [&](const U16 &name) -> std::optional<U16> {
    U16 upper;
    for (char16_t c : name) upper += c >= u'a' && c <= u'z' ? c - 32 : c;
    auto it = attributes.find(upper);
    if (it == attributes.end()) return std::nullopt;
    return it->second;
  };
  struct Case {
    const char16_t *query;
    // Items are compared whole, so 42 does not match 424. "Language=424;409" parses as two tests,
    // and the second asks for an attribute named 409, hence 1.
    size_t passing;
  } cases[] = {
      {u"Language=424", 1}, {u"Language=409", 1},    {u"Language=42", 0},    {u"Language=424;409", 1},
      {u"gender=MALE", 1},  {u"Gender!=Male", 0},    {u"Gender!=Female", 1}, {u"Age!=Adult", 1},
      {u"Age", 0},          {u"VendorPreferred", 1},
  };
  for (const auto &c : cases) {
    std::vector<AttributeTest> tests;
    ASSERT_TRUE(sapi5::ParseAttributeQuery(c.query, tests));
    EXPECT_EQ(sapi5::CountPassing(tests, lookup), c.passing);
  }
}

}  // namespace
