// A fresh folder for one test under $TMPDIR (else /tmp), removed with all it
// holds when the object goes. Its creation is checked: when it cannot be
// made the test fails there and Ok() is false.
#pragma once

#include <string>

namespace oratel_test {

class TempFolder {
 public:
  // The folder's name starts with the prefix.
  explicit TempFolder(const std::string &prefix = "oratel-test");
  ~TempFolder();
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;

  bool Ok() const { return !path_.empty(); }
  // The folder's path, without a final '/'.
  const std::string &Path() const { return path_; }
  // A path inside the folder.
  std::string operator/(const std::string &name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace oratel_test
