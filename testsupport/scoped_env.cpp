/*
 * Saves a variable's value, sets or unsets it, and restores it on destruction; had_ tells an unset
 * variable from an empty one.
 */
#include "testsupport/scoped_env.h"

#include <stdlib.h>

namespace oratel_test {

ScopedEnv::ScopedEnv(const char *name, const char *value) : name_(name) {
  if (const char *old = getenv(name)) {
    had_ = true;
    old_ = old;
  }
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

}  // namespace oratel_test
