/*
 * Puts both registry roots in one temporary folder; members are built folder first, so the
 * variables are restored before the folder is removed.
 */
#include "testsupport/registry_sandbox.h"

namespace oratel_test {

RegistrySandbox::RegistrySandbox()
    : folder_("oratel-registry"),
      machine_("ORATEL_REGISTRY_MACHINE", folder_ / "machine"),
      user_("ORATEL_REGISTRY_USER", folder_ / "user") {}

std::vector<std::string> RegistrySandbox::Environment() const {
  return {"ORATEL_REGISTRY_MACHINE=" + MachineRoot(), "ORATEL_REGISTRY_USER=" + UserRoot()};
}

}  // namespace oratel_test
