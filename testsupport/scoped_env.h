// An environment variable set (or unset) for the life of the object and put
// back as it was after.
#pragma once

#include <string>

namespace oratel_test {

class ScopedEnv {
 public:
  // A null value unsets the variable.
  ScopedEnv(const char *name, const char *value);
  ScopedEnv(const char *name, const std::string &value) : ScopedEnv(name, value.c_str()) {}
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv &) = delete;
  ScopedEnv &operator=(const ScopedEnv &) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
};

}  // namespace oratel_test
