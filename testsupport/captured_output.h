// What the process writes to one of its standard descriptors (standard error
// unless told) while the object lives, kept in a file instead of shown.
#pragma once

#include <string>

#include "testsupport/temp_folder.h"

namespace oratel_test {

class CapturedOutput {
 public:
  explicit CapturedOutput(int descriptor = 2);
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput &) = delete;
  CapturedOutput &operator=(const CapturedOutput &) = delete;

  // Everything written so far.
  std::string Text() const;
  // Puts the descriptor back and gives what was caught (Text() still does).
  std::string Stop();

 private:
  TempFolder folder_;
  std::string file_;
  int descriptor_, saved_ = -1;
};

}  // namespace oratel_test
