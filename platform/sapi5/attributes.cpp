/*
 * Turns a query string into a list of tests and checks them against attribute values that a
 * callback supplies. ParseAttributeQuery only splits the text; Passes asks the lookup for one
 * attribute and judges the answer by the kind of test, and CountPassing repeats that for a list.
 */
#include "platform/sapi5/attributes.h"

#include "platform/ctype16.h"

namespace sapi5 {
namespace {

bool SameText(const char16_t *a, size_t an, const std::u16string &b) {
  if (an != b.size()) return false;
  for (size_t i = 0; i < an; ++i)
    if (towupper16(a[i]) != towupper16(b[i])) return false;
  return true;
}

bool HasItem(const std::u16string &value, const std::u16string &item) {
  size_t start = 0;
  for (;;) {
    // Empty items count too: "a;" has the items "a" and "", so a test for an empty value passes on
    // it.
    size_t end = value.find(u';', start);
    if (end == std::u16string::npos) end = value.size();
    if (SameText(value.data() + start, end - start, item)) return true;
    if (end == value.size()) return false;
    start = end + 1;
  }
}

}  // namespace

bool ParseAttributeQuery(const char16_t *query, std::vector<AttributeTest> &tests) {
  tests.clear();
  if (!query) return true;
  std::u16string q(query);
  size_t start = 0;
  while (start <= q.size()) {
    size_t end = q.find(u';', start);
    if (end == std::u16string::npos) end = q.size();
    std::u16string clause = q.substr(start, end - start);
    start = end + 1;
    if (clause.empty()) continue;
    AttributeTest t;
    size_t eq = clause.find(u'=');
    if (eq == std::u16string::npos) {
      t.name = clause;
    } else {
      size_t nameEnd = eq;
      t.kind = AttributeTest::kEquals;
      // In "A!=5" the '=' is at 2 and the '!' at 1, so the name is "A" and the value "5". The
      // first '=' splits, so "A=b=c" has the value "b=c".
      if (eq > 0 && clause[eq - 1] == u'!') {
        t.kind = AttributeTest::kNotEquals;
        nameEnd = eq - 1;
      }
      t.name = clause.substr(0, nameEnd);
      t.value = clause.substr(eq + 1);
    }
    // One nameless test voids the whole query, including the tests already parsed.
    if (t.name.empty()) {
      tests.clear();
      return false;
    }
    tests.push_back(std::move(t));
  }
  return true;
}

bool Passes(const AttributeTest &test, const AttributeLookup &lookup) {
  std::optional<std::u16string> value = lookup(test.name);
  switch (test.kind) {
    case AttributeTest::kExists: return value.has_value();
    case AttributeTest::kEquals: return value && HasItem(*value, test.value);
    case AttributeTest::kNotEquals: return !value || !HasItem(*value, test.value);
  }
  return false;
}

size_t CountPassing(const std::vector<AttributeTest> &tests, const AttributeLookup &lookup) {
  size_t n = 0;
  for (const auto &t : tests)
    if (Passes(t, lookup)) ++n;
  return n;
}

}  // namespace sapi5
