// Attribute queries of token enumerations: "Name=Ulvano Oratel;Language=424"
// is a list of tests separated by ';', each "Attr" (the attribute exists),
// "Attr=value" (one of its ';'-separated items equals the value) or
// "Attr!=value" (none does, or there is no such attribute). Names and values
// compare without case; empty tests are skipped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sapi5 {

struct AttributeTest {
  enum Kind { kExists, kEquals, kNotEquals };
  Kind kind = kExists;
  std::u16string name;
  std::u16string value;
};

// False for a test without a name ("=x", "!=x"); null or empty gives none.
bool ParseAttributeQuery(const char16_t *query, std::vector<AttributeTest> &tests);

// An attribute's value by its name, nothing when the token has no such
// attribute.
using AttributeLookup = std::function<std::optional<std::u16string>(const std::u16string &name)>;

bool Passes(const AttributeTest &test, const AttributeLookup &lookup);
// How many of the tests pass.
size_t CountPassing(const std::vector<AttributeTest> &tests, const AttributeLookup &lookup);

}  // namespace sapi5
