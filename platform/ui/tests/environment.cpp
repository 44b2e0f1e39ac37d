// The offscreen environment of every test of this program.
#include "testsupport/ui_environment.h"

namespace {
const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new oratel_test::UiEnvironment(96));
}  // namespace

// Qt 5 locks its event queues with a futex mutex of its own, which
// ThreadSanitizer does not see, so the copies its queue makes look like
// races. Only the library's calls of the intercepted functions are left
// out; the project's own accesses stay checked.
extern "C" const char *__tsan_default_suppressions() { return "called_from_lib:libQt5Core.so.5\n"; }
