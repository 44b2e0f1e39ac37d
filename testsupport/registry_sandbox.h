// The registry store of one test: both roots in a temporary folder of their
// own, named by ORATEL_REGISTRY_MACHINE and ORATEL_REGISTRY_USER while the
// object lives; the variables are put back and the folder removed after.
#pragma once

#include <string>
#include <vector>

#include "testsupport/scoped_env.h"
#include "testsupport/temp_folder.h"

namespace oratel_test {

class RegistrySandbox {
 public:
  RegistrySandbox();

  bool Ok() const { return folder_.Ok(); }
  // The folder the roots live in, for files of the test's own.
  const TempFolder &Folder() const { return folder_; }
  std::string MachineRoot() const { return folder_ / "machine"; }
  std::string UserRoot() const { return folder_ / "user"; }
  // "NAME=value" of both variables, for the environment of a child process.
  std::vector<std::string> Environment() const;

 private:
  TempFolder folder_;
  ScopedEnv machine_, user_;
};

}  // namespace oratel_test
