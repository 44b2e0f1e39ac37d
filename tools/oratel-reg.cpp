// Reads, writes, exports and imports keys of the registry store.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/registry.h"

namespace {

// Runs one registry command per call and turns its result into an exit status: 0 for success, 1
// when the store or a file fails, 2 for a wrong command line. Import goes straight to the text
// reader, since its keys stand in the text; for the other commands SplitKey first cuts the key
// into a root handle and a sub-key path. Text is UTF-8 on the command line and in the output but
// UTF-16 in the registry calls, so names and strings pass through Wide and Narrow.
int Usage() {
  std::fputs(
      "usage: oratel-reg get KEY [NAME]          print a value, or list the key's sub-keys and values\n"
      "       oratel-reg set KEY NAME TYPE DATA...  write a value (TYPE: sz, expand_sz, multi_sz, dword,\n"
      "                                           qword, hex; DATA of hex: bytes as 01,ff,...)\n"
      "       oratel-reg delete KEY [NAME]       delete a value, or the key with everything below it\n"
      "       oratel-reg export KEY [FILE]       write the key and everything below it as text\n"
      "       oratel-reg import FILE             merge keys and values from text (- reads standard input)\n"
      "KEY begins with HKEY_LOCAL_MACHINE (HKLM), HKEY_CURRENT_USER (HKCU) or HKEY_CLASSES_ROOT (HKCR);\n"
      "NAME @ is the key's default value.\n",
      stderr);
  return 2;
}

// The first call only measures and the second fills the string. The length is given explicitly, so
// no terminating NUL is counted in the result; a length of zero skips the second call.
std::u16string Wide(const std::string &s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::u16string w(static_cast<size_t>(n), u'\0');
  if (n) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// Takes a pointer and a length, so that PrintValue can convert one string out of a larger buffer
// that holds several.
std::string Narrow(const char16_t *s, size_t n) {
  int m = WideCharToMultiByte(CP_UTF8, 0, s, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(m), '\0');
  if (m) WideCharToMultiByte(CP_UTF8, 0, s, static_cast<int>(n), out.data(), m, nullptr, nullptr);
  return out;
}

int Fail(const std::string &what, LONG e) {
  std::string why;
  switch (e) {
    case ERROR_FILE_NOT_FOUND: why = "not found"; break;
    case ERROR_ACCESS_DENIED: why = "access denied"; break;
    case ERROR_REGISTRY_CORRUPT: why = "the store cannot be read: " + RegistryCorruptionMessage(); break;
    default: why = "error " + std::to_string(e); break;
  }
  std::fprintf(stderr, "oratel-reg: %s: %s\n", what.c_str(), why.c_str());
  return 1;
}

// For "hklm\Software\X" the head is compared as HKLM and sub becomes "Software\X" with its case
// kept. Without a backslash the whole text is the head and sub stays empty, which means the root
// itself.
bool SplitKey(const std::string &key, HKEY &root, std::u16string &sub) {
  size_t slash = key.find('\\');
  std::string head = key.substr(0, slash);
  for (auto &c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (head == "HKEY_LOCAL_MACHINE" || head == "HKLM")
    root = HKEY_LOCAL_MACHINE;
  else if (head == "HKEY_CURRENT_USER" || head == "HKCU")
    root = HKEY_CURRENT_USER;
  else if (head == "HKEY_CLASSES_ROOT" || head == "HKCR")
    root = HKEY_CLASSES_ROOT;
  else
    return false;
  sub = slash == std::string::npos ? u"" : Wide(key.substr(slash + 1));
  return true;
}

// Get lists the unnamed value as @, so a name it printed can be given back here.
std::u16string ValueName(const std::string &n) { return n == "@" ? u"" : Wide(n); }

// The stored size is checked along with the type. Data that does not fit its type, such as a dword
// of three bytes or a string of odd length, falls through to the hex form.
void PrintValue(DWORD type, const std::vector<BYTE> &d) {
  std::u16string units(d.size() / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), d.data(), units.size() * 2);
  if ((type == REG_SZ || type == REG_EXPAND_SZ) && d.size() % 2 == 0) {
    // Text ends at the first NUL, or at the end of the data when it was stored without one.
    size_t end = units.find(u'\0');
    std::cout << Narrow(units.data(), end == std::u16string::npos ? units.size() : end) << '\n';
  } else if (type == REG_MULTI_SZ && d.size() % 2 == 0) {
    // For a, NUL, b, NUL, NUL the strings start at units 0 and 2, and the empty string at unit 4
    // ends the loop. A last string without its NUL runs to the end of the data and puts start past
    // it.
    size_t start = 0;
    while (start < units.size() && units[start]) {
      size_t end = units.find(u'\0', start);
      if (end == std::u16string::npos) end = units.size();
      std::cout << Narrow(units.data() + start, end - start) << '\n';
      start = end + 1;
    }
  } else if (type == REG_DWORD && d.size() == 4) {
    uint32_t v;
    std::memcpy(&v, d.data(), 4);
    std::cout << v << '\n';
  } else if (type == REG_QWORD && d.size() == 8) {
    uint64_t v;
    std::memcpy(&v, d.data(), 8);
    std::cout << v << '\n';
  } else {
    for (size_t i = 0; i < d.size(); ++i) std::printf("%s%02x", i ? "," : "", d[i]);
    std::printf("\n");
  }
}

int Get(HKEY root, const std::u16string &sub, const std::string &key, const char *name) {
  HKEY k;
  LONG e = RegOpenKeyExW(root, sub.c_str(), 0, KEY_READ, &k);
  if (e) return Fail(key, e);
  int rc = 0;
  if (name) {
    std::u16string n = ValueName(name);
    DWORD type = 0, size = 0;
    // This call asks only for the size, and the next one fetches the data into a buffer of that
    // size. An error here skips the second call and is the one reported.
    e = RegQueryValueExW(k, n.c_str(), nullptr, &type, nullptr, &size);
    std::vector<BYTE> data(size);
    if (!e) e = RegQueryValueExW(k, n.c_str(), nullptr, &type, data.data(), &size);
    if (e) {
      rc = Fail(key + " " + name, e);
    } else {
      data.resize(size);
      PrintValue(type, data);
    }
  } else {
    WCHAR buf[REG_MAX_VALUE_NAME + 1];
    for (DWORD i = 0;; ++i) {
      // The call overwrites len with the length of the name, so the full buffer size has to be set
      // again on each turn. The first non-zero status ends the listing.
      DWORD len = REG_MAX_VALUE_NAME + 1;
      if (RegEnumKeyExW(k, i, buf, &len, nullptr, nullptr, nullptr, nullptr)) break;
      std::cout << Narrow(buf, len) << "\\\n";
    }
    for (DWORD i = 0;; ++i) {
      DWORD len = REG_MAX_VALUE_NAME + 1;
      if (RegEnumValueW(k, i, buf, &len, nullptr, nullptr, nullptr, nullptr)) break;
      std::cout << (len ? Narrow(buf, len) : std::string("@")) << '\n';
    }
  }
  RegCloseKey(k);
  return rc;
}

// Base 0 accepts 0x for hexadecimal and a leading 0 for octal, so "010" is 8. errno is cleared
// first because strtoull reports overflow only there, and a leading minus is refused because "-1"
// would wrap to the largest 64-bit value.
bool Number(const std::string &s, uint64_t &v) {
  if (s.empty()) return false;
  errno = 0;
  char *end = nullptr;
  v = std::strtoull(s.c_str(), &end, 0);
  return errno == 0 && *end == 0 && s[0] != '-';
}

// Here argv[0] is the value's name, argv[1] its type and the data starts at argv[2]; main
// guarantees the first two. The data is built completely before the key is created, so a wrong
// command line leaves the store untouched.
int Set(HKEY root, const std::u16string &sub, const std::string &key, int argc, char **argv) {
  std::string name = argv[0], type = argv[1];
  std::vector<BYTE> data;
  DWORD t;
  auto putText = [&data](const std::string &s) {
    std::u16string w = Wide(s);
    const BYTE *p = reinterpret_cast<const BYTE *>(w.c_str());
    // The terminating NUL is stored too: "ab" becomes three units, six bytes.
    data.insert(data.end(), p, p + (w.size() + 1) * 2);
  };
  if (type == "sz" || type == "expand_sz") {
    if (argc != 3) return Usage();
    t = type == "sz" ? REG_SZ : REG_EXPAND_SZ;
    putText(argv[2]);
  } else if (type == "multi_sz") {
    t = REG_MULTI_SZ;
    for (int i = 2; i < argc; ++i) {
      // An empty string inside the list would read as its end and hide the strings after it.
      if (!*argv[i]) return Usage();
      putText(argv[i]);
    }
    // These two bytes are the NUL unit that closes the list: "a" and "b" give 4 + 4 + 2 = 10
    // bytes.
    data.push_back(0);
    data.push_back(0);
  } else if (type == "dword" || type == "qword") {
    uint64_t v;
    if (argc != 3 || !Number(argv[2], v) || (type == "dword" && v > 0xFFFFFFFFu)) return Usage();
    t = type == "dword" ? REG_DWORD : REG_QWORD;
    data.resize(t == REG_DWORD ? 4 : 8);
    // A dword takes the first four bytes of the 64-bit number, which hold its low half on a
    // little-endian machine; the range check above ensures that the other half is zero.
    std::memcpy(data.data(), &v, data.size());
  } else if (type == "hex") {
    if (argc > 3) return Usage();
    t = REG_BINARY;
    std::string bytes = argc == 3 ? argv[2] : "";
    std::stringstream in(bytes);
    std::string b;
    while (std::getline(in, b, ',')) {
      uint64_t v;
      // The added 0x makes Number read the two digits as hexadecimal, so "01,ff" gives the bytes 1
      // and 255. With no data argument the loop does not run and an empty value is stored.
      if (b.size() != 2 || !Number("0x" + b, v)) return Usage();
      data.push_back(static_cast<BYTE>(v));
    }
  } else {
    return Usage();
  }
  HKEY k;
  LONG e = RegCreateKeyExW(root, sub.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr);
  if (e) return Fail(key, e);
  std::u16string n = ValueName(name);
  e = RegSetValueExW(k, n.c_str(), 0, t, data.data(), static_cast<DWORD>(data.size()));
  RegCloseKey(k);
  return e ? Fail(key + " " + name, e) : 0;
}

int Delete(HKEY root, const std::u16string &sub, const std::string &key, const char *name) {
  if (!name) {
    // A bare root such as HKLM is refused before anything is deleted; the tree is removed only for
    // a named sub-key.
    if (sub.empty()) return Fail(key, ERROR_ACCESS_DENIED);
    LONG e = RegDeleteTreeW(root, sub.c_str());
    return e ? Fail(key, e) : 0;
  }
  HKEY k;
  LONG e = RegOpenKeyExW(root, sub.c_str(), 0, KEY_SET_VALUE, &k);
  if (e) return Fail(key, e);
  e = RegDeleteValueW(k, ValueName(name).c_str());
  RegCloseKey(k);
  return e ? Fail(key + " " + name, e) : 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) return Usage();
  std::string cmd = argv[1];
  if (cmd == "import") {
    if (argc != 3) return Usage();
    std::stringstream text;
    if (std::strcmp(argv[2], "-") == 0) {
      text << std::cin.rdbuf();
    } else {
      std::ifstream in(argv[2], std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "oratel-reg: %s: %s\n", argv[2], std::strerror(errno));
        return 1;
      }
      text << in.rdbuf();
    }
    std::string message;
    LONG e = RegImportText(text.str(), message);
    if (e) {
      std::fprintf(stderr, "oratel-reg: %s\n", message.c_str());
      return 1;
    }
    return 0;
  }
  std::string key = argv[2];
  HKEY root;
  std::u16string sub;
  if (!SplitKey(key, root, sub)) return Usage();
  if (cmd == "get" && argc <= 4) return Get(root, sub, key, argc == 4 ? argv[3] : nullptr);
  // Three arguments are dropped (program, command and key), and the minimum of five leaves Set its
  // name and type.
  if (cmd == "set" && argc >= 5) return Set(root, sub, key, argc - 3, argv + 3);
  if (cmd == "delete" && argc <= 4) return Delete(root, sub, key, argc == 4 ? argv[3] : nullptr);
  if (cmd == "export" && argc <= 4) {
    std::string text;
    // The whole text is made before the output file is opened, so a failed export does not
    // truncate an existing file.
    LONG e = RegExportText(root, sub.c_str(), text);
    if (e) return Fail(key, e);
    if (argc == 4) {
      std::ofstream out(argv[3], std::ios::binary);
      out << text;
      // A stream that failed to open or to write stays failed, so this one test after the flush
      // covers both.
      if (!out.flush()) {
        std::fprintf(stderr, "oratel-reg: %s: cannot write\n", argv[3]);
        return 1;
      }
    } else {
      std::cout << text;
    }
    return 0;
  }
  return Usage();
}
