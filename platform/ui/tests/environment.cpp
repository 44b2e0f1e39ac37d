// The offscreen environment of every test of this program.
#include "testsupport/ui_environment.h"

namespace {
const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new oratel_test::UiEnvironment(96));
}  // namespace
