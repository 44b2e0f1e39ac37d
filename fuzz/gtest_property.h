// Checks written for the normal suite with GoogleTest assertions, used as a
// fuzz target's property: outside a running test a failed assertion still
// reaches the listeners, and this one prints it and aborts, which libFuzzer
// records together with the input.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace fuzzgtest {

class AbortOnFailure : public testing::EmptyTestEventListener {
 public:
  void OnTestPartResult(const testing::TestPartResult &r) override {
    if (!r.failed()) return;
    std::fprintf(stderr, "property broken: %s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(),
                 r.message());
    std::abort();
  }
};

// Call once, from LLVMFuzzerInitialize.
inline void AbortOnFailedAssertions() {
  testing::UnitTest::GetInstance()->listeners().Append(new AbortOnFailure);
}

}  // namespace fuzzgtest
