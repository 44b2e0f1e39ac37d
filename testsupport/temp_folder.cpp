/*
 * Makes a uniquely named folder and removes it with its contents on destruction; an empty path_
 * marks a failed creation and leaves nothing to remove.
 */
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace oratel_test {

TempFolder::TempFolder(const std::string &prefix) {
  const char *tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkdtemp rewrites the X's in place, so it needs this writable, null-terminated copy.
  name.push_back(0);
  if (mkdtemp(name.data()))
    path_ = name.data();
  else
    ADD_FAILURE() << "cannot make the temporary folder " << pattern;
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code e;
  std::filesystem::remove_all(path_, e);
}

}  // namespace oratel_test
