// The offscreen environment of every test of this program.
#include "testsupport/ui_environment.h"

namespace {
const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new oratel_test::UiEnvironment(96));
}  // namespace

extern "C" const char *__tsan_default_suppressions() { return "called_from_lib:libQt5Core.so.5\n"; }
