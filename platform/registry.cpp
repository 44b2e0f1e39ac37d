#include "platform/registry.h"

#include "platform/codepage.h"
#include "platform/ctype16.h"
#include "platform/kernel.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

using U16 = std::u16string;

constexpr DWORD ERROR_NOACCESS = 998;
constexpr DWORD ERROR_INVALID_DATA = 13;
// One file per root, so both roots may share a directory.
constexpr const char *kDataFiles[2] = {"machine.txt", "user.txt"};
constexpr const char *kLockFiles[2] = {"machine.lock", "user.lock"};
constexpr const char *kHeader = "Oratel registry 1";
// Keys nest at most this deep below a root, as in the registry.
constexpr size_t kMaxKeyDepth = 512;

enum Root { kMachine = 0, kUser = 1 };
constexpr const char *kRootNames[2] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"};

thread_local std::string t_corruption;

// ---------------------------------------------------------------- names

// Names compare by their upper-case form, as the registry does.
char16_t Upper(char16_t c) { return towupper16(c); }

U16 Fold(const U16 &s) {
  U16 f(s);
  for (auto &c : f) c = Upper(c);
  return f;
}

size_t Length(const WCHAR *s) {
  size_t n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A key name the text file can hold as it is.
bool ValidKeyName(const U16 &n) {
  if (n.empty() || n.size() > REG_MAX_KEY_NAME) return false;
  for (size_t i = 0; i < n.size(); ++i) {
    char16_t c = n[i];
    if (c < 0x20 || c == 0x7F || c == u'\\') return false;
    if (IsHighSurrogate(c)) {
      if (i + 1 >= n.size() || !IsLowSurrogate(n[i + 1])) return false;
      ++i;
    } else if (IsLowSurrogate(c)) {
      return false;
    }
  }
  return true;
}

// Splits "a\b\c" into its names. A leading, doubled or (for creation) bad
// name is refused; one trailing separator is allowed.
DWORD SplitPath(const WCHAR *sub, std::vector<U16> &names, bool creating) {
  names.clear();
  size_t n = Length(sub);
  if (n == 0) return ERROR_SUCCESS;
  if (sub[0] == u'\\') return ERROR_BAD_PATHNAME;
  size_t start = 0;
  for (size_t i = 0; i <= n; ++i) {
    if (i == n || sub[i] == u'\\') {
      if (i == start) {
        if (i == n) break;
        return ERROR_BAD_PATHNAME;
      }
      U16 name(sub + start, i - start);
      if (name.size() > REG_MAX_KEY_NAME) return creating ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
      if (creating && !ValidKeyName(name)) return ERROR_INVALID_PARAMETER;
      names.push_back(std::move(name));
      start = i + 1;
    }
  }
  return ERROR_SUCCESS;
}

// ---------------------------------------------------------------- tree

struct Value {
  U16 name;
  U16 folded;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

struct Key {
  U16 name;
  uint64_t stamp = 0;  // nanoseconds since 1970 of the last change
  std::map<U16, std::unique_ptr<Key>> subkeys;  // by folded name
  std::vector<Value> values;

  Value *FindValue(const U16 &folded) {
    for (auto &v : values)
      if (v.folded == folded) return &v;
    return nullptr;
  }
  Key *Child(const U16 &name) {
    auto it = subkeys.find(Fold(name));
    return it == subkeys.end() ? nullptr : it->second.get();
  }
  Key *AddChild(const U16 &name) {
    auto &slot = subkeys[Fold(name)];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = name;
    }
    return slot.get();
  }
};

uint64_t Now() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

void Touch(Key *k, uint64_t now) { k->stamp = now > k->stamp ? now : k->stamp + 1; }

Key *Walk(Key *k, const std::vector<U16> &path) {
  for (const auto &n : path) {
    if (!k) return nullptr;
    k = k->Child(n);
  }
  return k;
}

// ---------------------------------------------------------------- text form

void AppendUtf8(std::string &out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendHex(std::string &out, uint64_t v, int digits) {
  static const char kDigits[] = "0123456789abcdef";
  for (int i = digits - 1; i >= 0; --i) out += kDigits[(v >> (4 * i)) & 0xF];
}

// Key names hold no control characters and no lone surrogates.
void AppendName(std::string &out, const U16 &s) {
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
      AppendUtf8(out, 0x10000 + ((c - 0xD800u) << 10) + (s[i + 1] - 0xDC00u));
      ++i;
    } else {
      AppendUtf8(out, c);
    }
  }
}

// A quoted text in which anything unusual is escaped, lone surrogates too.
void AppendQuoted(std::string &out, const char16_t *s, size_t n) {
  out += '"';
  for (size_t i = 0; i < n; ++i) {
    char16_t c = s[i];
    switch (c) {
      case u'\\': out += "\\\\"; continue;
      case u'"': out += "\\\""; continue;
      case u'\n': out += "\\n"; continue;
      case u'\r': out += "\\r"; continue;
      case u'\t': out += "\\t"; continue;
      default: break;
    }
    if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(s[i + 1])) {
      AppendUtf8(out, 0x10000 + ((c - 0xD800u) << 10) + (s[i + 1] - 0xDC00u));
      ++i;
    } else if (c < 0x20 || c == 0x7F || IsHighSurrogate(c) || IsLowSurrogate(c)) {
      out += "\\u";
      AppendHex(out, c, 4);
    } else {
      AppendUtf8(out, c);
    }
  }
  out += '"';
}

std::vector<char16_t> Units(const std::vector<BYTE> &d) {
  std::vector<char16_t> u(d.size() / 2);
  if (!u.empty()) std::memcpy(u.data(), d.data(), u.size() * 2);
  return u;
}

// A string value that reads back as the same bytes: one text and its NUL.
bool WellFormedString(const std::vector<BYTE> &d) {
  if (d.size() < 2 || d.size() % 2) return false;
  auto u = Units(d);
  for (size_t i = 0; i + 1 < u.size(); ++i)
    if (u[i] == 0) return false;
  return u.back() == 0;
}

// A list of non-empty strings each with its NUL and a closing NUL, or the
// empty list (a single NUL).
bool WellFormedList(const std::vector<BYTE> &d) {
  if (d.size() < 2 || d.size() % 2) return false;
  auto u = Units(d);
  if (u.size() == 1) return u[0] == 0;
  if (u.size() < 3 || u[u.size() - 1] != 0 || u[u.size() - 2] != 0) return false;
  if (u[0] == 0) return false;
  for (size_t i = 1; i + 1 < u.size(); ++i)
    if (u[i] == 0 && u[i - 1] == 0) return false;
  return true;
}

void AppendValue(std::string &out, const Value &v) {
  if (v.name.empty())
    out += '@';
  else
    AppendQuoted(out, v.name.data(), v.name.size());
  out += '=';
  const auto &d = v.data;
  if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && WellFormedString(d)) {
    out += v.type == REG_SZ ? "sz:" : "expand_sz:";
    auto u = Units(d);
    AppendQuoted(out, u.data(), u.size() - 1);
  } else if (v.type == REG_MULTI_SZ && WellFormedList(d)) {
    out += "multi_sz:";
    auto u = Units(d);
    size_t start = 0;
    bool first = true;
    for (size_t i = 0; i + 1 < u.size(); ++i) {
      if (u[i] == 0) {
        if (!first) out += ',';
        AppendQuoted(out, u.data() + start, i - start);
        first = false;
        start = i + 1;
      }
    }
  } else if (v.type == REG_DWORD && d.size() == 4) {
    uint32_t x;
    std::memcpy(&x, d.data(), 4);
    out += "dword:";
    AppendHex(out, x, 8);
  } else if (v.type == REG_QWORD && d.size() == 8) {
    uint64_t x;
    std::memcpy(&x, d.data(), 8);
    out += "qword:";
    AppendHex(out, x, 16);
  } else {
    if (v.type == REG_BINARY)
      out += "hex:";
    else
      out += "hex(" + std::to_string(v.type) + "):";
    for (size_t i = 0; i < d.size(); ++i) {
      if (i) out += ',';
      AppendHex(out, d[i], 2);
    }
  }
  out += '\n';
}

// The key and everything below it, depth first, with one path that grows
// and shrinks on the way (no recursion, no copy of the path per key).
void AppendKey(std::string &out, const Key &top, const std::string &topPath, bool stamps) {
  struct Level {
    const Key *key;
    std::map<U16, std::unique_ptr<Key>>::const_iterator next;
    size_t pathLength;
  };
  std::string path = topPath;
  std::vector<Level> stack;
  const Key *k = &top;
  for (;;) {
    out += "\n[";
    out += path;
    out += "]\n";
    if (stamps) out += "written=" + std::to_string(k->stamp) + '\n';
    for (const auto &v : k->values) AppendValue(out, v);
    stack.push_back({k, k->subkeys.begin(), path.size()});
    k = nullptr;
    while (!stack.empty() && !k) {
      Level &l = stack.back();
      path.resize(l.pathLength);
      if (l.next == l.key->subkeys.end()) {
        stack.pop_back();
        continue;
      }
      k = l.next->second.get();
      ++l.next;
      path += '\\';
      AppendName(path, k->name);
    }
    if (!k) return;
  }
}

std::string Serialize(const Key &root, Root which) {
  std::string out = kHeader;
  out += '\n';
  AppendKey(out, root, kRootNames[which], true);
  return out;
}

// The parsed sections of a text, per root.
struct Parsed {
  std::unique_ptr<Key> roots[2];
};

class Parser {
 public:
  Parser(const std::string &text, const std::string &where) : text_(text), where_(where) {}

  // Fills the roots that the text names; false with a message on an error.
  bool Run(Parsed &out, std::string &message) {
    // A byte-order mark left by an editor is not part of the text.
    size_t pos = text_.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    bool header = false;
    Key *current = nullptr;
    std::set<Key *> explicitKeys;
    while (pos < text_.size() && !failed_) {
      size_t end = text_.find('\n', pos);
      if (end == std::string::npos) end = text_.size();
      std::string line = text_.substr(pos, end - pos);
      ++line_;
      pos = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t first = line.find_first_not_of(" \t");
      if (first == std::string::npos || line[first] == ';' || line[first] == '#') continue;
      if (!header) {
        if (line != kHeader)
          return Fail(message, "not a registry file (the first line must be \"" + std::string(kHeader) + "\")");
        header = true;
      } else if (line[0] == '[') {
        current = Section(line, out);
        if (current && !explicitKeys.insert(current).second) Error("key given twice");
      } else if (!current) {
        Error("a value before the first key");
      } else if (line.compare(0, 8, "written=") == 0) {
        uint64_t v = 0;
        if (!Decimal(line.substr(8), v)) Error("bad time stamp");
        current->stamp = v;
      } else {
        ValueLine(line, *current);
      }
    }
    if (failed_) return Fail(message, error_);
    if (!header) return Fail(message, "not a registry file (empty)");
    return true;
  }

 private:
  bool Fail(std::string &message, const std::string &why) {
    message = where_ + ":" + std::to_string(line_) + ": " + why;
    return false;
  }
  void Error(const std::string &why) {
    if (!failed_) {
      failed_ = true;
      error_ = why;
    }
  }

  static bool Decimal(const std::string &s, uint64_t &v) {
    if (s.empty() || s.size() > 20) return false;
    v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      uint64_t d = static_cast<uint64_t>(c - '0');
      if (v > (UINT64_MAX - d) / 10) return false;
      v = v * 10 + d;
    }
    return true;
  }

  // Decodes UTF-8 (strictly) into UTF-16.
  bool DecodeUtf8(const std::string &s, size_t &i, U16 &out) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    int more;
    if (c < 0x80) {
      out += static_cast<char16_t>(c);
      ++i;
      return true;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      more = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      more = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      more = 3;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(more) >= s.size()) return false;
    for (int k = 1; k <= more; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += static_cast<size_t>(more) + 1;
    return true;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // A quoted text at s[i] ('"'); i ends after the closing quote.
  bool Quoted(const std::string &s, size_t &i, U16 &out) {
    out.clear();
    if (i >= s.size() || s[i] != '"') return false;
    ++i;
    while (i < s.size()) {
      char c = s[i];
      if (c == '"') {
        ++i;
        return true;
      }
      if (c == '\\') {
        if (i + 1 >= s.size()) return false;
        char e = s[i + 1];
        i += 2;
        switch (e) {
          case '\\': out += u'\\'; break;
          case '"': out += u'"'; break;
          case 'n': out += u'\n'; break;
          case 'r': out += u'\r'; break;
          case 't': out += u'\t'; break;
          case 'u': {
            if (i + 4 > s.size()) return false;
            uint32_t v = 0;
            for (int k = 0; k < 4; ++k) {
              int d = HexDigit(s[i + k]);
              if (d < 0) return false;
              v = v * 16 + static_cast<uint32_t>(d);
            }
            out += static_cast<char16_t>(v);
            i += 4;
            break;
          }
          default: return false;
        }
        continue;
      }
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (!DecodeUtf8(s, i, out)) return false;
    }
    return false;
  }

  Key *Section(const std::string &line, Parsed &out) {
    if (line.size() < 2 || line.back() != ']') {
      Error("a key line must end with ']'");
      return nullptr;
    }
    std::string path = line.substr(1, line.size() - 2);
    std::vector<U16> names;
    U16 name;
    size_t i = 0;
    while (i <= path.size()) {
      if (i == path.size() || path[i] == '\\') {
        if (name.empty()) {
          Error("an empty key name");
          return nullptr;
        }
        names.push_back(name);
        name.clear();
        ++i;
        if (i > path.size()) break;
        continue;
      }
      if (!DecodeUtf8(path, i, name)) {
        Error("bad UTF-8 in a key name");
        return nullptr;
      }
    }
    if (names.empty()) {
      Error("an empty key path");
      return nullptr;
    }
    U16 rootName = Fold(names[0]);
    std::vector<U16> rest(names.begin() + 1, names.end());
    int root;
    if (rootName == u"HKEY_LOCAL_MACHINE" || rootName == u"HKLM") {
      root = kMachine;
    } else if (rootName == u"HKEY_CURRENT_USER" || rootName == u"HKCU") {
      root = kUser;
    } else if (rootName == u"HKEY_CLASSES_ROOT" || rootName == u"HKCR") {
      root = kMachine;
      rest.insert(rest.begin(), {u"SOFTWARE", u"Classes"});
    } else {
      Error("a key path must begin with HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or HKEY_CLASSES_ROOT");
      return nullptr;
    }
    if (rest.size() > kMaxKeyDepth) {
      Error("a key path deeper than " + std::to_string(kMaxKeyDepth) + " keys");
      return nullptr;
    }
    if (!out.roots[root]) out.roots[root] = std::make_unique<Key>();
    Key *k = out.roots[root].get();
    for (const auto &n : rest) {
      if (!ValidKeyName(n)) {
        Error("a key name that is too long or holds a control character");
        return nullptr;
      }
      k = k->AddChild(n);
    }
    return k;
  }

  void ValueLine(const std::string &line, Key &k) {
    size_t i = 0;
    U16 name;
    if (line[0] == '@') {
      i = 1;
    } else if (!Quoted(line, i, name)) {
      Error("a value line must begin with @ or a quoted name");
      return;
    }
    if (name.size() > REG_MAX_VALUE_NAME) return Error("a value name that is too long");
    if (i >= line.size() || line[i] != '=') return Error("'=' expected after the value name");
    ++i;
    size_t colon = line.find(':', i);
    if (colon == std::string::npos) return Error("':' expected after the value type");
    std::string type = line.substr(i, colon - i);
    std::string data = line.substr(colon + 1);
    Value v;
    v.name = name;
    v.folded = Fold(name);
    if (k.FindValue(v.folded)) return Error("value given twice");
    auto putUnits = [&v](const U16 &s) {
      const BYTE *b = reinterpret_cast<const BYTE *>(s.data());
      v.data.insert(v.data.end(), b, b + s.size() * 2);
      v.data.push_back(0);
      v.data.push_back(0);
    };
    if (type == "sz" || type == "expand_sz") {
      v.type = type == "sz" ? REG_SZ : REG_EXPAND_SZ;
      size_t j = 0;
      U16 s;
      if (!Quoted(data, j, s) || j != data.size()) return Error("a quoted text expected");
      putUnits(s);
    } else if (type == "multi_sz") {
      v.type = REG_MULTI_SZ;
      size_t j = 0;
      while (j < data.size()) {
        U16 s;
        if (!Quoted(data, j, s) || s.empty()) return Error("a list of non-empty quoted texts expected");
        putUnits(s);
        if (j < data.size()) {
          if (data[j] != ',') return Error("',' expected between texts");
          ++j;
          if (j == data.size()) return Error("a text expected after ','");
        }
      }
      v.data.push_back(0);
      v.data.push_back(0);
    } else if (type == "dword" || type == "qword") {
      int width = type == "dword" ? 8 : 16;
      if (data.empty() || data.size() > static_cast<size_t>(width)) return Error("bad number");
      uint64_t x = 0;
      for (char c : data) {
        int d = HexDigit(c);
        if (d < 0) return Error("bad number");
        x = x * 16 + static_cast<uint64_t>(d);
      }
      v.type = type == "dword" ? REG_DWORD : REG_QWORD;
      v.data.resize(width / 2);
      std::memcpy(v.data.data(), &x, width / 2);
    } else if (type == "hex" || type.compare(0, 4, "hex(") == 0) {
      if (type == "hex") {
        v.type = REG_BINARY;
      } else {
        uint64_t t = 0;
        if (type.back() != ')' || !Decimal(type.substr(4, type.size() - 5), t) || t > 0xFFFFFFFFu)
          return Error("bad value type");
        v.type = static_cast<DWORD>(t);
      }
      size_t j = 0;
      while (j < data.size()) {
        if (j + 2 > data.size()) return Error("bad byte");
        int a = HexDigit(data[j]), b = HexDigit(data[j + 1]);
        if (a < 0 || b < 0) return Error("bad byte");
        v.data.push_back(static_cast<BYTE>(a * 16 + b));
        j += 2;
        if (j < data.size()) {
          if (data[j] != ',' || j + 1 == data.size()) return Error("',' expected between bytes");
          ++j;
        }
      }
    } else {
      return Error("unknown value type \"" + type + "\"");
    }
    k.values.push_back(std::move(v));
  }

  const std::string &text_;
  std::string where_;
  int line_ = 0;
  bool failed_ = false;
  std::string error_;
};

// ---------------------------------------------------------------- stores

struct FileId {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtime = 0;
  bool operator==(const FileId &o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtime == o.mtime;
  }
};

FileId IdOf(const struct stat &st) {
  FileId id;
  id.exists = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return id;
}

struct Store {
  std::string dir;
  Root root = kUser;
  std::unique_ptr<Key> tree;  // null until a good file was read
  FileId id;
  uint64_t generation = 0;
  std::string corruption;
  std::string DataPath() const { return dir + "/" + kDataFiles[root]; }
  std::string LockPath() const { return dir + "/" + kLockFiles[root]; }
};

struct OpenKey {
  Root root;
  std::vector<U16> path;  // from the root
  REGSAM access;
};

struct Watch {
  Root root;
  std::string dir;
  std::vector<U16> path;
  bool subtree;
  DWORD filter;
  uint64_t print;
  HANDLE event;
  OpenKey *owner;
  bool fired = false;
};

struct State {
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t fired = PTHREAD_COND_INITIALIZER;
  std::map<std::string, std::unique_ptr<Store>> stores;
  std::set<OpenKey *> handles;
  std::list<Watch *> watches;
  int inotify = -1;
  std::map<int, std::string> watchedDirs;
};

void ForkPrepare();
void ForkParent();
void ForkChild();

// Never destroyed: the watcher thread may still use it at exit.
State &S() {
  static State *s = [] {
    auto *st = new State;
    pthread_atfork(ForkPrepare, ForkParent, ForkChild);
    return st;
  }();
  return *s;
}

void ForkPrepare() { pthread_mutex_lock(&S().mutex); }
void ForkParent() { pthread_mutex_unlock(&S().mutex); }
void ForkChild() {
  State &s = S();
  // The child has no watcher thread and none of the parent's waiters.
  if (s.inotify >= 0) close(s.inotify);
  s.inotify = -1;
  s.watchedDirs.clear();
  s.watches.clear();
  pthread_mutex_unlock(&s.mutex);
}

class Guard {
 public:
  Guard() { pthread_mutex_lock(&S().mutex); }
  ~Guard() { pthread_mutex_unlock(&S().mutex); }
};

std::string HomeDirectory() {
  const char *h = getenv("HOME");
  if (h && *h) return h;
  struct passwd pw, *res = nullptr;
  char buf[4096];
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &res) == 0 && res && res->pw_dir) return res->pw_dir;
  return "/";
}

std::string RootDirectory(Root r) {
  if (r == kMachine) {
    const char *m = getenv("ORATEL_REGISTRY_MACHINE");
    return (m && *m) ? m : "/etc/oratel";
  }
  const char *u = getenv("ORATEL_REGISTRY_USER");
  if (u && *u) return u;
  const char *x = getenv("XDG_CONFIG_HOME");
  if (x && x[0] == '/') return std::string(x) + "/oratel";
  return HomeDirectory() + "/.config/oratel";
}

Store &StoreFor(Root r) {
  std::string dir = RootDirectory(r);
  auto &slot = S().stores[dir + (r == kMachine ? "\x01M" : "\x01U")];
  if (!slot) {
    slot = std::make_unique<Store>();
    slot->dir = dir;
    slot->root = r;
  }
  return *slot;
}

uint64_t ReadGeneration(int fd) {
  uint64_t g = 0;
  if (pread(fd, &g, sizeof g, 0) != static_cast<ssize_t>(sizeof g)) g = 0;
  return g;
}

uint64_t PeekGeneration(const Store &st) {
  int fd = open(st.LockPath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;
  uint64_t g = ReadGeneration(fd);
  close(fd);
  return g;
}

DWORD Corrupt(Store &st, const std::string &message) {
  st.tree.reset();
  st.corruption = message;
  t_corruption = message;
  return ERROR_REGISTRY_CORRUPT;
}

// Brings the store's tree up to date with its file.
DWORD Refresh(Store &st, uint64_t generation) {
  struct stat sb;
  FileId now;
  if (stat(st.DataPath().c_str(), &sb) == 0) now = IdOf(sb);
  if (st.tree && now == st.id && generation == st.generation) return ERROR_SUCCESS;
  // Never waits: a FIFO or device in the file's place must not hold the
  // store's lock for ever.
  int fd = open(st.DataPath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) return Win32ErrorFromErrno(errno);
    st.tree = std::make_unique<Key>();
    st.id = FileId();
    st.generation = generation;
    st.corruption.clear();
    return ERROR_SUCCESS;
  }
  std::string text;
  if (fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
    close(fd);
    return Corrupt(st, st.DataPath() + ": not a regular file");
  }
  now = IdOf(sb);
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      close(fd);
      return Win32ErrorFromErrno(e);
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  Parsed parsed;
  std::string message;
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    parsed.roots[st.root] = std::make_unique<Key>();
  } else {
    if (!Parser(text, st.DataPath()).Run(parsed, message)) return Corrupt(st, message);
    if (parsed.roots[1 - st.root])
      return Corrupt(st, st.DataPath() + ": holds keys of " + kRootNames[1 - st.root]);
    if (!parsed.roots[st.root]) parsed.roots[st.root] = std::make_unique<Key>();
  }
  st.tree = std::move(parsed.roots[st.root]);
  st.id = now;
  st.generation = generation;
  st.corruption.clear();
  return ERROR_SUCCESS;
}

DWORD RefreshUnlocked(Store &st) {
  DWORD e = Refresh(st, PeekGeneration(st));
  if (e == ERROR_REGISTRY_CORRUPT) t_corruption = st.corruption;
  return e;
}

DWORD MakeDirectories(const std::string &dir, mode_t mode) {
  struct stat sb;
  if (stat(dir.c_str(), &sb) == 0) return S_ISDIR(sb.st_mode) ? ERROR_SUCCESS : ERROR_PATH_NOT_FOUND;
  size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    DWORD e = MakeDirectories(dir.substr(0, slash), mode);
    if (e) return e;
  }
  if (mkdir(dir.c_str(), mode) != 0 && errno != EEXIST) return Win32ErrorFromErrno(errno);
  return ERROR_SUCCESS;
}

DWORD WriteAll(int fd, const std::string &text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == ENOSPC ? ERROR_DISK_FULL : Win32ErrorFromErrno(errno);
    done += static_cast<size_t>(n);
  }
  return ERROR_SUCCESS;
}

// Writes the tree as a new file and puts it in the old one's place.
DWORD Commit(Store &st, mode_t mode) {
  std::string text = Serialize(*st.tree, st.root);
  std::string tmp = st.DataPath() + "." + std::to_string(getpid()) + ".new";
  unlink(tmp.c_str());
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return Win32ErrorFromErrno(errno);
  DWORD e = WriteAll(fd, text);
  if (!e && fdatasync(fd) != 0) e = Win32ErrorFromErrno(errno);
  if (close(fd) != 0 && !e) e = Win32ErrorFromErrno(errno);
  if (!e && rename(tmp.c_str(), st.DataPath().c_str()) != 0) e = Win32ErrorFromErrno(errno);
  if (e) {
    unlink(tmp.c_str());
    return e;
  }
  int d = open(st.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    fsync(d);
    close(d);
  }
  struct stat sb;
  st.id = stat(st.DataPath().c_str(), &sb) == 0 ? IdOf(sb) : FileId();
  return ERROR_SUCCESS;
}

void EvaluateWatches(Store &st);

// Runs a change under the root's lock on the newest tree and writes it.
// The change returns an error (nothing is written) or sets `changed`.
using Change = std::function<DWORD(Key &tree, uint64_t now, bool &changed)>;

DWORD Mutate(Store &st, const Change &change) {
  mode_t dirMode = st.root == kUser ? 0700 : 0755;
  mode_t fileMode = st.root == kUser ? 0600 : 0644;
  DWORD e = MakeDirectories(st.dir, dirMode);
  if (e) return e;
  int lock = open(st.LockPath().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, fileMode);
  if (lock < 0) return Win32ErrorFromErrno(errno);
  while (flock(lock, LOCK_EX) != 0) {
    if (errno != EINTR) {
      int err = errno;
      close(lock);
      return Win32ErrorFromErrno(err);
    }
  }
  uint64_t generation = ReadGeneration(lock);
  e = Refresh(st, generation);
  bool changed = false;
  if (!e) {
    e = change(*st.tree, Now(), changed);
    if (e && changed) st.tree.reset();
  }
  if (!e && changed) {
    e = Commit(st, fileMode);
    if (e) {
      st.tree.reset();  // the file still holds the old tree
    } else {
      st.generation = generation + 1;
      if (pwrite(lock, &st.generation, sizeof st.generation, 0) != static_cast<ssize_t>(sizeof st.generation))
        st.generation = UINT64_MAX;  // unknown: the next access reads the file again
    }
  }
  close(lock);  // releases the lock
  if (e == ERROR_REGISTRY_CORRUPT) t_corruption = st.corruption;
  if (!e && changed) EvaluateWatches(st);
  return e;
}

// ---------------------------------------------------------------- handles

struct Ref {
  Root root;
  std::vector<U16> path;
  REGSAM access;
  bool predefined;
  OpenKey *open;
};

REGSAM NormaliseAccess(REGSAM a) {
  if (a & (MAXIMUM_ALLOWED | 0x10000000u)) a |= KEY_ALL_ACCESS;
  if (a & 0x80000000u) a |= KEY_READ;
  if (a & 0x40000000u) a |= KEY_WRITE;
  return a & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
}

// Under the state lock.
DWORD Resolve(HKEY h, Ref &r) {
  r.predefined = true;
  r.open = nullptr;
  r.access = KEY_ALL_ACCESS;
  r.path.clear();
  if (h == HKEY_LOCAL_MACHINE) {
    r.root = kMachine;
  } else if (h == HKEY_CURRENT_USER) {
    r.root = kUser;
  } else if (h == HKEY_CLASSES_ROOT) {
    r.root = kMachine;
    r.path = {u"SOFTWARE", u"Classes"};
  } else {
    auto *k = reinterpret_cast<OpenKey *>(h);
    if (!h || !S().handles.count(k)) return ERROR_INVALID_HANDLE;
    r.predefined = false;
    r.open = k;
    r.root = k->root;
    r.path = k->path;
    r.access = k->access;
  }
  return ERROR_SUCCESS;
}

// The key a handle stands for, to read. A predefined key always exists.
DWORD NodeToRead(const Ref &r, Key *&node) {
  Store &st = StoreFor(r.root);
  DWORD e = RefreshUnlocked(st);
  if (e) return e;
  node = Walk(st.tree.get(), r.path);
  if (node) return ERROR_SUCCESS;
  if (r.predefined) {
    static Key empty;
    node = &empty;
    return ERROR_SUCCESS;
  }
  return ERROR_KEY_DELETED;
}

// The key a handle stands for, inside a change; a predefined key's path is
// made when missing.
DWORD NodeToWrite(const Ref &r, Key &tree, uint64_t now, Key *&node, bool &changed) {
  Key *k = &tree;
  for (const auto &n : r.path) {
    Key *c = k->Child(n);
    if (!c) {
      if (!r.predefined) return ERROR_KEY_DELETED;
      Touch(k, now);
      c = k->AddChild(n);
      Touch(c, now);
      changed = true;
    }
    k = c;
  }
  node = k;
  return ERROR_SUCCESS;
}

DWORD NeedAccess(const Ref &r, REGSAM bits) {
  return (r.access & bits) == bits ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

HKEY NewHandle(Root root, std::vector<U16> path, REGSAM access) {
  auto *k = new OpenKey{root, std::move(path), NormaliseAccess(access)};
  S().handles.insert(k);
  return reinterpret_cast<HKEY>(k);
}

// ---------------------------------------------------------------- watches

uint64_t Mix(uint64_t h, uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= (v >> (8 * i)) & 0xFF;
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t PrintKey(const Key &k, DWORD filter, bool subtree, uint64_t h) {
  if (filter & (REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_ATTRIBUTES | REG_NOTIFY_CHANGE_SECURITY))
    h = Mix(h, k.stamp);
  for (const auto &[folded, child] : k.subkeys) {
    if (filter & REG_NOTIFY_CHANGE_NAME) {
      for (char16_t c : folded) h = Mix(h, c);
      h = Mix(h, 0xFFFF);
    }
    if (subtree) h = PrintKey(*child, filter, true, h);
  }
  return h;
}

// 0 stands for a key that does not exist.
uint64_t Print(Store &st, const Watch &w) {
  Key *k = st.tree ? Walk(st.tree.get(), w.path) : nullptr;
  if (!k) return 0;
  uint64_t h = PrintKey(*k, w.filter, w.subtree, 14695981039346656037ull);
  return h ? h : 1;
}

void Fire(Watch *w) {
  S().watches.remove(w);
  if (w->event) {
    SetEvent(w->event);
    delete w;
  } else {
    w->fired = true;
    pthread_cond_broadcast(&S().fired);
  }
}

void EvaluateWatches(Store &st) {
  if (!st.tree) return;
  std::vector<Watch *> due;
  for (Watch *w : S().watches)
    if (w->root == st.root && w->dir == st.dir && Print(st, *w) != w->print) due.push_back(w);
  for (Watch *w : due) Fire(w);
}

void WatcherLoop(int fd) {
  alignas(inotify_event) char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    Guard g;
    if (S().inotify != fd) return;
    std::set<std::string> files;
    for (ssize_t off = 0; off < n;) {
      auto *ev = reinterpret_cast<inotify_event *>(buf + off);
      auto it = S().watchedDirs.find(ev->wd);
      if (ev->len && it != S().watchedDirs.end()) files.insert(it->second + "/" + ev->name);
      off += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
    }
    for (auto &[name, st] : S().stores) {
      if (!files.count(st->DataPath())) continue;
      if (RefreshUnlocked(*st) == ERROR_SUCCESS) EvaluateWatches(*st);
    }
  }
}

// Changes that other processes make reach the watches through inotify.
void WatchDirectory(Store &st) {
  State &s = S();
  for (auto &[wd, dir] : s.watchedDirs)
    if (dir == st.dir) return;
  if (s.inotify < 0) {
    s.inotify = inotify_init1(IN_CLOEXEC);
    if (s.inotify < 0) return;
    std::thread(WatcherLoop, s.inotify).detach();
  }
  MakeDirectories(st.dir, st.root == kUser ? 0700 : 0755);
  int wd = inotify_add_watch(s.inotify, st.dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_CREATE);
  if (wd >= 0) s.watchedDirs[wd] = st.dir;
}

std::string Utf8(const U16 &s) {
  std::string out;
  AppendName(out, s);
  return out;
}

void MergeInto(Key &dst, const Key &src, uint64_t now) {
  bool touched = false;
  for (const auto &v : src.values) {
    if (Value *old = dst.FindValue(v.folded)) {
      old->type = v.type;
      old->data = v.data;
    } else {
      dst.values.push_back(v);
    }
    touched = true;
  }
  for (const auto &[folded, child] : src.subkeys) {
    if (!dst.Child(child->name)) touched = true;
    MergeInto(*dst.AddChild(child->name), *child, now);
  }
  if (touched || dst.stamp == 0) Touch(&dst, now);
}

// Under the guard: the existing key `subKey` below `key`, with the root
// reference and the names of the path.
DWORD FindExisting(HKEY key, const WCHAR *subKey, Ref &r, std::vector<U16> &names, Key *&k) {
  DWORD e = Resolve(key, r);
  if (e) return e;
  if ((e = SplitPath(subKey, names, false))) return e;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  k = Walk(node, names);
  return k ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

}  // namespace

// ---------------------------------------------------------------- API

LONG RegOpenKeyExW(HKEY key, const WCHAR *subKey, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Guard g;
  Ref r;
  std::vector<U16> names;
  Key *k;
  if (DWORD e = FindExisting(key, subKey, r, names, k)) return e;
  std::vector<U16> path = r.path;
  for (auto &n : names) path.push_back(n);
  *result = NewHandle(r.root, std::move(path), access);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY key, const WCHAR *subKey, DWORD, WCHAR *, DWORD, REGSAM access, void *,
                     PHKEY result, DWORD *disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e) return e;
  std::vector<U16> names;
  if ((e = SplitPath(subKey, names, true))) return e;
  if (r.path.size() + names.size() > kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  Store &st = StoreFor(r.root);
  bool created = false;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  if (!Walk(node, names)) {
    if ((e = NeedAccess(r, KEY_CREATE_SUB_KEY))) return e;
    e = Mutate(st, [&](Key &tree, uint64_t now, bool &changed) -> DWORD {
      Key *k;
      DWORD err = NodeToWrite(r, tree, now, k, changed);
      if (err) return err;
      for (const auto &n : names) {
        Key *c = k->Child(n);
        if (!c) {
          Touch(k, now);
          c = k->AddChild(n);
          Touch(c, now);
          changed = created = true;
        }
        k = c;
      }
      return ERROR_SUCCESS;
    });
    if (e) return e;
  }
  std::vector<U16> path = r.path;
  for (auto &n : names) path.push_back(n);
  *result = NewHandle(r.root, std::move(path), access);
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT) return ERROR_SUCCESS;
  Guard g;
  auto *k = reinterpret_cast<OpenKey *>(key);
  if (!key || !S().handles.erase(k)) return ERROR_INVALID_HANDLE;
  std::vector<Watch *> due;
  for (Watch *w : S().watches)
    if (w->owner == k) due.push_back(w);
  for (Watch *w : due) Fire(w);
  delete k;
  return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY key) {
  Guard g;
  Ref r;
  return Resolve(key, r);  // every change is on disk when its call returns
}

LONG RegQueryValueExW(HKEY key, const WCHAR *name, DWORD *, DWORD *type, BYTE *data, DWORD *size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_QUERY_VALUE))) return e;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  Value *v = node->FindValue(Fold(U16(name ? name : u"")));
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->type;
  DWORD n = static_cast<DWORD>(v->data.size());
  if (data && *size < n) {
    *size = n;
    return ERROR_MORE_DATA;
  }
  if (data && n) std::memcpy(data, v->data.data(), n);
  if (size) *size = n;
  return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, const WCHAR *name, DWORD, DWORD type, const BYTE *data, DWORD size) {
  if (!data && size) return ERROR_NOACCESS;
  U16 vname(name ? name : u"");
  if (vname.size() > REG_MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_SET_VALUE))) return e;
  return Mutate(StoreFor(r.root), [&](Key &tree, uint64_t now, bool &changed) -> DWORD {
    Key *k;
    DWORD err = NodeToWrite(r, tree, now, k, changed);
    if (err) return err;
    U16 folded = Fold(vname);
    Value *v = k->FindValue(folded);
    if (!v) {
      k->values.emplace_back();
      v = &k->values.back();
      v->name = vname;
      v->folded = folded;
    }
    v->type = type;
    v->data.assign(data, data + size);
    Touch(k, now);
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueW(HKEY key, const WCHAR *name) {
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_SET_VALUE))) return e;
  U16 folded = Fold(U16(name ? name : u""));
  return Mutate(StoreFor(r.root), [&](Key &tree, uint64_t now, bool &changed) -> DWORD {
    Key *k = Walk(&tree, r.path);
    if (!k) return r.predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
      if (it->folded == folded) {
        k->values.erase(it);
        Touch(k, now);
        changed = true;
        return ERROR_SUCCESS;
      }
    }
    return ERROR_FILE_NOT_FOUND;
  });
}

namespace {

DWORD DeleteKey(HKEY key, const WCHAR *subKey, bool tree) {
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e) return e;
  std::vector<U16> names;
  if ((e = SplitPath(subKey, names, false))) return e;
  std::vector<U16> path = r.path;
  for (auto &n : names) path.push_back(n);
  if (path.empty() || (r.predefined && names.empty())) {
    if (!tree || !names.empty()) return ERROR_ACCESS_DENIED;
  }
  return Mutate(StoreFor(r.root), [&](Key &root, uint64_t now, bool &changed) -> DWORD {
    if (tree && names.empty()) {
      // Everything below the key and its values; the key stays.
      Key *k = Walk(&root, path);
      if (!k) return r.predefined ? ERROR_SUCCESS : ERROR_KEY_DELETED;
      if (k->subkeys.empty() && k->values.empty()) return ERROR_SUCCESS;
      k->subkeys.clear();
      k->values.clear();
      Touch(k, now);
      changed = true;
      return ERROR_SUCCESS;
    }
    std::vector<U16> parentPath(path.begin(), path.end() - 1);
    Key *parent = Walk(&root, parentPath);
    Key *k = parent ? parent->Child(path.back()) : nullptr;
    if (!k) return names.empty() ? ERROR_KEY_DELETED : ERROR_FILE_NOT_FOUND;
    if (!tree && !k->subkeys.empty()) return ERROR_ACCESS_DENIED;
    parent->subkeys.erase(Fold(path.back()));
    Touch(parent, now);
    changed = true;
    return ERROR_SUCCESS;
  });
}

void CopyName(const U16 &n, WCHAR *out) {
  std::memcpy(out, n.data(), n.size() * 2);
  out[n.size()] = 0;
}

// FILETIME: 100 ns units since 1601.
void PutFileTime(void *ft, uint64_t stamp) {
  if (!ft) return;
  uint64_t t = stamp / 100 + 116444736000000000ull;
  std::memcpy(ft, &t, sizeof t);
}

}  // namespace

LONG RegDeleteKeyW(HKEY key, const WCHAR *subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  return DeleteKey(key, subKey, false);
}

LONG RegDeleteTreeW(HKEY key, const WCHAR *subKey) { return DeleteKey(key, subKey, true); }

LONG RegEnumKeyExW(HKEY key, DWORD index, WCHAR *name, DWORD *nameSize, DWORD *, WCHAR *keyClass,
                   DWORD *classSize, void *lastWriteTime) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_ENUMERATE_SUB_KEYS))) return e;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  if (index >= node->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  auto it = node->subkeys.begin();
  std::advance(it, index);
  const Key &child = *it->second;
  if (child.name.size() + 1 > *nameSize) return ERROR_MORE_DATA;
  CopyName(child.name, name);
  *nameSize = static_cast<DWORD>(child.name.size());
  if (classSize) {
    if (keyClass && *classSize) keyClass[0] = 0;
    *classSize = 0;
  }
  PutFileTime(lastWriteTime, child.stamp);
  return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY key, DWORD index, WCHAR *name, DWORD *nameSize, DWORD *, DWORD *type,
                   BYTE *data, DWORD *dataSize) {
  if (!name || !nameSize || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_QUERY_VALUE))) return e;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value &v = node->values[index];
  if (v.name.size() + 1 > *nameSize) return ERROR_MORE_DATA;
  CopyName(v.name, name);
  *nameSize = static_cast<DWORD>(v.name.size());
  if (type) *type = v.type;
  DWORD n = static_cast<DWORD>(v.data.size());
  if (data && *dataSize < n) {
    *dataSize = n;
    return ERROR_MORE_DATA;
  }
  if (data && n) std::memcpy(data, v.data.data(), n);
  if (dataSize) *dataSize = n;
  return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyW(HKEY key, WCHAR *keyClass, DWORD *classSize, DWORD *, DWORD *subKeys,
                      DWORD *maxSubKeyLen, DWORD *maxClassLen, DWORD *values, DWORD *maxValueNameLen,
                      DWORD *maxValueLen, DWORD *securitySize, void *lastWriteTime) {
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_QUERY_VALUE))) return e;
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  DWORD maxKey = 0, maxName = 0, maxData = 0;
  for (const auto &[f, c] : node->subkeys) maxKey = std::max(maxKey, static_cast<DWORD>(c->name.size()));
  for (const auto &v : node->values) {
    maxName = std::max(maxName, static_cast<DWORD>(v.name.size()));
    maxData = std::max(maxData, static_cast<DWORD>(v.data.size()));
  }
  if (classSize) {
    if (keyClass && *classSize) keyClass[0] = 0;
    *classSize = 0;
  }
  if (subKeys) *subKeys = static_cast<DWORD>(node->subkeys.size());
  if (maxSubKeyLen) *maxSubKeyLen = maxKey;
  if (maxClassLen) *maxClassLen = 0;
  if (values) *values = static_cast<DWORD>(node->values.size());
  if (maxValueNameLen) *maxValueNameLen = maxName;
  if (maxValueLen) *maxValueLen = maxData;
  if (securitySize) *securitySize = 0;
  PutFileTime(lastWriteTime, node->stamp);
  return ERROR_SUCCESS;
}

LONG RegNotifyChangeKeyValue(HKEY key, BOOL watchSubtree, DWORD filter, HANDLE event, BOOL asynchronous) {
  DWORD kinds = filter & ~REG_NOTIFY_THREAD_AGNOSTIC;
  if (kinds == 0 || (kinds & ~0xFu)) return ERROR_INVALID_PARAMETER;
  if (asynchronous && !event) return ERROR_INVALID_PARAMETER;
  Guard g;
  Ref r;
  DWORD e = Resolve(key, r);
  if (e || (e = NeedAccess(r, KEY_NOTIFY))) return e;
  Store &st = StoreFor(r.root);
  WatchDirectory(st);
  Key *node;
  if ((e = NodeToRead(r, node))) return e;
  auto *w = new Watch{r.root, st.dir, r.path, watchSubtree != 0, kinds, 0, asynchronous ? event : nullptr, r.open};
  w->print = Print(st, *w);
  S().watches.push_back(w);
  if (asynchronous) return ERROR_SUCCESS;
  while (!w->fired) pthread_cond_wait(&S().fired, &S().mutex);
  delete w;
  return ERROR_SUCCESS;
}

DWORD ExpandEnvironmentStringsW(const WCHAR *source, WCHAR *destination, DWORD size) {
  if (!source) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  U16 out;
  size_t n = Length(source);
  for (size_t i = 0; i < n;) {
    if (source[i] == u'%') {
      size_t close = i + 1;
      while (close < n && source[close] != u'%') ++close;
      if (close < n && close > i + 1) {
        std::string var = Utf8(U16(source + i + 1, close - i - 1));
        const char *val = getenv(var.c_str());
        if (val) {
          std::string v(val);
          int m = MultiByteToWideChar(CP_UTF8, 0, v.data(), static_cast<int>(v.size()), nullptr, 0);
          U16 w(static_cast<size_t>(m), u'\0');
          if (m) MultiByteToWideChar(CP_UTF8, 0, v.data(), static_cast<int>(v.size()), w.data(), m);
          out += w;
          i = close + 1;
          continue;
        }
        // Unknown: kept, and its closing '%' may open the next name.
        out.append(source + i, close - i);
        i = close;
        continue;
      }
    }
    out += source[i++];
  }
  if (out.size() + 1 > 0xFFFFFFFFu) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  DWORD need = static_cast<DWORD>(out.size() + 1);
  if (destination && size >= need) CopyName(out, destination);
  return need;
}

std::string RegistryRootDirectory(HKEY root) {
  return RootDirectory(root == HKEY_CURRENT_USER ? kUser : kMachine);
}

std::string RegistryCorruptionMessage() { return t_corruption; }

LONG RegExportText(HKEY root, const WCHAR *subKey, std::string &text) {
  Guard g;
  Ref r;
  std::vector<U16> names;
  Key *k;
  if (DWORD e = FindExisting(root, subKey, r, names, k)) return e;
  std::string path = kRootNames[r.root];
  std::vector<U16> full = r.path;
  for (auto &n : names) full.push_back(n);
  // Names as stored, not as the caller spelled them.
  Key *walk = StoreFor(r.root).tree.get();
  for (const auto &n : full) {
    walk = walk ? walk->Child(n) : nullptr;
    path += '\\';
    path += Utf8(walk ? walk->name : n);
  }
  text = kHeader;
  text += '\n';
  AppendKey(text, *k, path, false);
  return ERROR_SUCCESS;
}

LONG RegImportText(const std::string &text, std::string &message) {
  Parsed parsed;
  if (!Parser(text, "import").Run(parsed, message)) return ERROR_INVALID_DATA;
  Guard g;
  for (int root = 0; root < 2; ++root) {
    if (!parsed.roots[root]) continue;
    DWORD e = Mutate(StoreFor(static_cast<Root>(root)), [&](Key &tree, uint64_t now, bool &changed) -> DWORD {
      MergeInto(tree, *parsed.roots[root], now);
      changed = true;
      return ERROR_SUCCESS;
    });
    if (e) {
      message = std::string("writing ") + kRootNames[root] + " failed";
      if (e == ERROR_REGISTRY_CORRUPT) message = t_corruption;
      return static_cast<LONG>(e);
    }
  }
  return ERROR_SUCCESS;
}
