// The registry store's text form: the input is the user's store file. A
// file the store cannot read stays as it is, byte for byte, while every
// call reports it; a file it can read takes a new value, keeps what it
// held (the export before and after the change differ only by the value),
// and the export imports back to the same export.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/property.h"
#include "platform/registry.h"

namespace {

std::string g_dir;

std::string ReadAll(const std::string &path) {
  std::string s;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return s;
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
  close(fd);
  return s;
}

// A new file each time (a new inode), so that the store never takes it for
// the one it read before.
void WriteStore(const std::string &text) {
  std::string path = g_dir + "/user.txt", tmp = path + ".in";
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Check(fd >= 0, "the store file is written");
  Check(write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()),
        "the store file is written");
  close(fd);
  Check(rename(tmp.c_str(), path.c_str()) == 0, "the store file is written");
}

std::string Export() {
  std::string text;
  Check(RegExportText(HKEY_CURRENT_USER, nullptr, text) == ERROR_SUCCESS, "a readable store exports");
  return text;
}

const char16_t kName[] = u"\x00E9fuzz value";  // a name no short input holds

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  char tmpl[] = "/dev/shm/oratel-fuzz-registry-XXXXXX";
  Check(mkdtemp(tmpl) != nullptr, "a folder for the stores");
  g_dir = tmpl;
  setenv("ORATEL_REGISTRY_USER", g_dir.c_str(), 1);
  setenv("ORATEL_REGISTRY_MACHINE", (g_dir + "/machine").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string input(reinterpret_cast<const char *>(data), size);
  const std::string path = g_dir + "/user.txt";
  WriteStore(input);

  std::string before;
  LONG e = RegExportText(HKEY_CURRENT_USER, nullptr, before);
  DWORD one = 1;
  LONG set = RegSetValueExW(HKEY_CURRENT_USER, kName, 0, REG_DWORD, reinterpret_cast<BYTE *>(&one), 4);
  if (e == ERROR_REGISTRY_CORRUPT || set == ERROR_REGISTRY_CORRUPT) {
    Check(e == set, "a file is either readable or not");
    Check(!RegistryCorruptionMessage().empty(), "a corrupt store is named");
    Check(ReadAll(path) == input, "a corrupt store is left byte for byte");
    return 0;
  }
  Check(e == ERROR_SUCCESS && set == ERROR_SUCCESS, "a readable store takes a value");
  DWORD type = 0, value = 0, length = 4;
  Check(RegQueryValueExW(HKEY_CURRENT_USER, kName, nullptr, &type, reinterpret_cast<BYTE *>(&value),
                         &length) == ERROR_SUCCESS &&
            type == REG_DWORD && value == 1 && length == 4,
        "the value reads back");
  Check(RegDeleteValueW(HKEY_CURRENT_USER, kName) == ERROR_SUCCESS, "the value goes");
  const std::string after = Export();
  Check(after == before, "the store keeps what it held");

  // What was exported imports into an empty store as the same export.
  Check(RegDeleteTreeW(HKEY_CURRENT_USER, nullptr) == ERROR_SUCCESS, "the store empties");
  std::string message;
  Check(RegImportText(after, message) == ERROR_SUCCESS, "an export imports");
  Check(Export() == after, "an export imports as itself");
  return 0;
}
