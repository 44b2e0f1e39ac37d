// The attribute queries of token enumerations: the input is the query, as a
// profile or a caller gives it, in UTF-16. A query that parses has tests with
// names, and neither ';' in a name nor '=' in a name; one that does not
// parse leaves no tests. Each test passes or fails on attributes whose
// values are its own text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/property.h"
#include "platform/sapi5/attributes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::u16string query(size / 2, u'\0');
  if (!query.empty()) std::memcpy(query.data(), data, query.size() * 2);
  // The query ends at its first 0, as a C string does.
  query.resize(query.find(u'\0') == std::u16string::npos ? query.size() : query.find(u'\0'));
  std::vector<sapi5::AttributeTest> tests;
  const bool ok = sapi5::ParseAttributeQuery(query.c_str(), tests);
  Check(ok || tests.empty(), "a query that does not parse leaves no tests");
  for (const auto &t : tests) {
    Check(!t.name.empty(), "every test has a name");
    Check(t.name.find(u';') == std::u16string::npos && t.name.find(u'=') == std::u16string::npos,
          "names hold no separators");
    Check(t.value.find(u';') == std::u16string::npos, "values hold no ';'");
    // An attribute holding exactly the value passes "=" and fails "!=".
    sapi5::AttributeLookup own = [&](const std::u16string &) -> std::optional<std::u16string> {
      return t.value;
    };
    sapi5::AttributeLookup none = [](const std::u16string &) -> std::optional<std::u16string> {
      return std::nullopt;
    };
    switch (t.kind) {
      case sapi5::AttributeTest::kExists:
        Check(sapi5::Passes(t, own) && !sapi5::Passes(t, none), "existence");
        break;
      case sapi5::AttributeTest::kEquals:
        Check(sapi5::Passes(t, own) && !sapi5::Passes(t, none), "equality");
        break;
      case sapi5::AttributeTest::kNotEquals:
        Check(!sapi5::Passes(t, own) && sapi5::Passes(t, none), "inequality");
        break;
    }
  }
  return 0;
}
