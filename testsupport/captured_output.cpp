/*
 * Redirects a descriptor into a file with dup2 and restores it from a saved duplicate.
 */
#include "testsupport/captured_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace oratel_test {

CapturedOutput::CapturedOutput(int descriptor)
    : folder_("oratel-output"), file_(folder_ / "output.txt"), descriptor_(descriptor) {
  // Text buffered earlier must leave through the old descriptor, not into the file.
  std::fflush(nullptr);
  const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    ADD_FAILURE() << "cannot make " << file_;
    return;
  }
  saved_ = dup(descriptor_);
  dup2(fd, descriptor_);
  close(fd);
}

CapturedOutput::~CapturedOutput() { Stop(); }

std::string CapturedOutput::Stop() {
  // After the first call saved_ is -1, so a second one, such as the destructor's, only reads the
  // file.
  if (saved_ >= 0) {
    std::fflush(nullptr);
    dup2(saved_, descriptor_);
    close(saved_);
    saved_ = -1;
  }
  return Text();
}

std::string CapturedOutput::Text() const {
  std::fflush(nullptr);
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace oratel_test
