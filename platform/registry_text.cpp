/*
 * Turns key trees into the registry's text form and back, and supplies the name rules both
 * directions share. Writing goes from Serialize through AppendKey, which emits one section per
 * key, to AppendValue, which picks a readable form when it can restore the exact bytes and hex
 * otherwise. Reading goes through Parser, which takes the text line by line: Section finds or
 * creates the key, and the lines after it fill that key. The two sides must change together, since
 * whatever the writer emits has to be accepted by the parser and give the same tree.
 */
#include "platform/registry_store.h"

#include "platform/codepage.h"
#include "platform/ctype16.h"

#include <cstring>
#include <set>

namespace regstore {
namespace {

// Names compare by their upper-case form, as the registry does.
char16_t Upper(char16_t c) { return towupper16(c); }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A key name the text file can hold as it is.
bool ValidKeyName(const U16 &n) {
  // The length counts UTF-16 units, so a surrogate pair uses two of the 255.
  if (n.empty() || n.size() > REG_MAX_KEY_NAME) return false;
  for (size_t i = 0; i < n.size(); ++i) {
    char16_t c = n[i];
    // A line break would split the "[...]" line, and a backslash would read as a separator between
    // names.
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

// Writes exactly the given number of digits, highest first and padded with zeros: 0x1f with 4
// digits gives "001f".
void AppendHex(std::string &out, uint64_t v, int digits) {
  static const char kDigits[] = "0123456789abcdef";
  for (int i = digits - 1; i >= 0; --i) out += kDigits[(v >> (4 * i)) & 0xF];
}

}  // namespace

// ---------------------------------------------------------------- names

U16 Fold(const U16 &s) {
  // Works unit by unit, so the folded name has the same length as the original.
  U16 f(s);
  for (auto &c : f) c = Upper(c);
  return f;
}

size_t Length(const WCHAR *s) {
  size_t n = 0;
  // Null counts as an empty string, which lets SplitPath turn a null path into no names, meaning
  // the key itself.
  if (s)
    while (s[n]) ++n;
  return n;
}

DWORD SplitPath(const WCHAR *sub, std::vector<U16> &names, bool creating) {
  names.clear();
  size_t n = Length(sub);
  if (n == 0) return ERROR_SUCCESS;
  if (sub[0] == u'\\') return ERROR_BAD_PATHNAME;
  size_t start = 0;
  // Runs to n inclusive so that the end closes the last name like a separator. For "a\b\" the
  // names end at 1 and 3, then i and start are both 4 and the trailing separator is accepted; in
  // "a\\b" the empty name at 2 is refused.
  for (size_t i = 0; i <= n; ++i) {
    if (i == n || sub[i] == u'\\') {
      if (i == start) {
        if (i == n) break;
        return ERROR_BAD_PATHNAME;
      }
      U16 name(sub + start, i - start);
      // No stored key can have so long a name, so opening one reports it as not found, while
      // creating one is a bad argument.
      if (name.size() > REG_MAX_KEY_NAME) return creating ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
      if (creating && !ValidKeyName(name)) return ERROR_INVALID_PARAMETER;
      names.push_back(std::move(name));
      start = i + 1;
    }
  }
  return ERROR_SUCCESS;
}

// ---------------------------------------------------------------- text form

// Key names hold no control characters and no lone surrogates.
void AppendName(std::string &out, const U16 &s) { out += Utf16ToUtf8(s); }

namespace {

// A quoted text in which anything unusual is escaped, lone surrogates too.
void AppendQuoted(std::string &out, const char16_t *s, size_t n) {
  out += '"';
  // For the units a, tab, b the run "a" is flushed at 1, the escape is written and plain becomes
  // 2; the flush after the loop adds "b".
  size_t plain = 0;  // start of the run of units written as they are
  auto flush = [&](size_t end) {
    if (end > plain) out += Utf16ToUtf8(s + plain, end - plain);
  };
  for (size_t i = 0; i < n; ++i) {
    char16_t c = s[i];
    const char *escape = nullptr;
    switch (c) {
      case u'\\': escape = "\\\\"; break;
      case u'"': escape = "\\\""; break;
      case u'\n': escape = "\\n"; break;
      case u'\r': escape = "\\r"; break;
      case u'\t': escape = "\\t"; break;
      default: break;
    }
    // A complete pair stays in the plain run and becomes one UTF-8 character. This test must come
    // before the one below, which would escape both halves.
    if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(s[i + 1])) {
      ++i;
      continue;
    }
    const bool unusual = c < 0x20 || c == 0x7F || IsHighSurrogate(c) || IsLowSurrogate(c);
    if (!escape && !unusual) continue;
    flush(i);
    plain = i + 1;
    if (escape) {
      out += escape;
    } else {
      out += "\\u";
      AppendHex(out, c, 4);
    }
  }
  flush(n);
  out += '"';
}

std::vector<char16_t> Units(const std::vector<BYTE> &d) {
  std::vector<char16_t> u(d.size() / 2);
  // Copied instead of read through a cast pointer, as the bytes are not an array of char16_t. An
  // odd last byte would be dropped; the callers have ruled that out.
  if (!u.empty()) std::memcpy(u.data(), d.data(), u.size() * 2);
  return u;
}

// A string value that reads back as the same bytes: one text and its NUL.
bool WellFormedString(const std::vector<BYTE> &d) {
  if (d.size() < 2 || d.size() % 2) return false;
  auto u = Units(d);
  // An inner NUL or a missing final one cannot be told from the quoted form. The bytes 41 00 typed
  // REG_SZ fail the last test and are written as hex(1):41,00.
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
  // Two NULs in a row before the end would mean an empty text, which the parser refuses: a,0,b,0,0
  // passes, a,0,0,b,0,0 does not.
  for (size_t i = 1; i + 1 < u.size(); ++i)
    if (u[i] == 0 && u[i - 1] == 0) return false;
  return true;
}

void AppendValue(std::string &out, const Value &v) {
  // The value with the empty name is written as @, which ValueLine reads back as an empty name.
  if (v.name.empty())
    out += '@';
  else
    AppendQuoted(out, v.name.data(), v.name.size());
  out += '=';
  const auto &d = v.data;
  if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && WellFormedString(d)) {
    out += v.type == REG_SZ ? "sz:" : "expand_sz:";
    auto u = Units(d);
    // Leaves out the final NUL, which putUnits adds again on reading.
    AppendQuoted(out, u.data(), u.size() - 1);
  } else if (v.type == REG_MULTI_SZ && WellFormedList(d)) {
    out += "multi_sz:";
    auto u = Units(d);
    size_t start = 0;
    bool first = true;
    // Stops before the closing NUL, so each NUL met here ends one text: a,0,b,0,0 gives "a","b".
    // The empty list writes nothing after the colon.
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
    // Takes whatever the forms above cannot hold, such as a REG_DWORD of 3 bytes. The type goes in
    // as a decimal number, so unknown types survive as well.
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

}  // namespace

// The key and everything below it, depth first, with one path that grows
// and shrinks on the way (no recursion, no copy of the path per key).
void AppendKey(std::string &out, const Key &top, const std::string &topPath, bool stamps) {
  // One key on the way down: its next child to visit, and the length of its own path, to which the
  // shared path is cut back before another child name is added.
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
    // Pushed after the key's own section is written, so a parent comes before its children. The
    // iterators hold because the tree is not changed during the walk.
    stack.push_back({k, k->subkeys.begin(), path.size()});
    k = nullptr;
    // Climbs until some level has a child left. Below "R" with children A and B, A's level is
    // popped when it runs out, the path shrinks from "R\A" to "R", and "R\B" follows.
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
  // The stamps go into the store's file so that they survive a reload; a section without one
  // leaves the key's stamp at 0.
  AppendKey(out, root, kRootNames[which], true);
  return out;
}

namespace {

// Reads one text once. The first error sets failed_, which ends the loop in Run, so line_ still
// points at the offending line when the message is built.
class Parser {
 public:
  Parser(const std::string &text, const std::string &where) : text_(text), where_(where) {}

  // Fills the roots that the text names; false with a message on an error.
  bool Run(Parsed &out, std::string &message) {
    // A byte-order mark left by an editor is not part of the text.
    size_t pos = text_.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    bool header = false;
    Key *current = nullptr;
    // Holds the keys that had a section of their own. A parent created on the way to a child is
    // not in it and may still get its section later.
    std::set<Key *> explicitKeys;
    while (pos < text_.size() && !failed_) {
      size_t end = text_.find('\n', pos);
      if (end == std::string::npos) end = text_.size();
      std::string line = text_.substr(pos, end - pos);
      ++line_;
      pos = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t first = line.find_first_not_of(" \t");
      // Blank and comment lines may be indented, but the line is not trimmed: a key or value line
      // has to start in its first column.
      if (first == std::string::npos || line[first] == ';' || line[first] == '#') continue;
      if (!header) {
        if (line != kHeader)
          return Fail(message,
                      "not a registry file (the first line must be \"" + std::string(kHeader) + "\")");
        header = true;
      } else if (line[0] == '[') {
        current = Section(line, out);
        // Compares the key found, not its spelling, so [HKCU\A] and [HKEY_CURRENT_USER\a] count as
        // the same key.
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
    // Keeps the first reason, since later ones may just follow from it.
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
      // Tests before multiplying, so v cannot wrap: 18446744073709551615 passes, while a last
      // digit of 6 is refused. The limit of 20 digits is the length of that largest number.
      if (v > (UINT64_MAX - d) / 10) return false;
      v = v * 10 + d;
    }
    return true;
  }

  // Converts UTF-8 (strictly) into UTF-16.
  static bool AppendUtf16(const std::string &s, size_t from, size_t to, U16 &out) {
    bool valid;
    // Invalid input may still have added something to out, so a caller that gets false must drop
    // the name or text.
    out += Utf8ToUtf16(s.data() + from, to - from, &valid);
    return valid;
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
            // Adds one unit without checking for a partner, which is how lone surrogates come
            // back.
            out += static_cast<char16_t>(v);
            i += 4;
            break;
          }
          default: return false;
        }
        continue;
      }
      // A run up to the next quote, escape or control character.
      size_t end = i;
      while (end < s.size() && s[end] != '"' && s[end] != '\\' && static_cast<unsigned char>(s[end]) >= 0x20)
        ++end;
      // An empty run means a raw control character, which has to be written as an escape. Bytes
      // from 0x80 up belong to the run and are checked as UTF-8.
      if (end == i || !AppendUtf16(s, i, end, out)) return false;
      i = end;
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
    // The bound includes path.size() so that a trailing backslash is seen: for "HKCU\" start
    // becomes 5, the size, and the empty name is refused, as is "[]".
    for (size_t start = 0; start <= path.size();) {
      size_t end = path.find('\\', start);
      if (end == std::string::npos) end = path.size();
      if (end == start) {
        Error("an empty key name");
        return nullptr;
      }
      U16 name;
      if (!AppendUtf16(path, start, end, name)) {
        Error("bad UTF-8 in a key name");
        return nullptr;
      }
      names.push_back(std::move(name));
      start = end + 1;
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
      // HKEY_CLASSES_ROOT is stored inside the machine root: HKCR\.txt becomes
      // SOFTWARE\Classes\.txt there, and the two added names count towards the depth limit.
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
      // Creates missing parents, so a child's section may come before its parent's. The spelling
      // of a name is that of its first mention.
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
    // The search starts after the name, so a colon in the name does no harm, and one inside the
    // data comes after the type's own.
    size_t colon = line.find(':', i);
    if (colon == std::string::npos) return Error("':' expected after the value type");
    std::string type = line.substr(i, colon - i);
    std::string data = line.substr(colon + 1);
    Value v;
    v.name = name;
    v.folded = Fold(name);
    // Names that differ in case alone, such as "Path" and "PATH", are the same value.
    if (k.FindValue(v.folded)) return Error("value given twice");
    // Stores the units in the machine's own byte order and ends them with one NUL, the layout
    // Units reads when writing.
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
      // Text after the closing quote is an error, not ignored.
      if (!Quoted(data, j, s) || j != data.size()) return Error("a quoted text expected");
      putUnits(s);
    } else if (type == "multi_sz") {
      v.type = REG_MULTI_SZ;
      size_t j = 0;
      while (j < data.size()) {
        U16 s;
        // An empty text would put two NULs together and look like the end of the list.
        if (!Quoted(data, j, s) || s.empty()) return Error("a list of non-empty quoted texts expected");
        putUnits(s);
        if (j < data.size()) {
          if (data[j] != ',') return Error("',' expected between texts");
          ++j;
          if (j == data.size()) return Error("a text expected after ','");
        }
      }
      // The list's closing NUL. With no data the loop adds nothing and this alone makes the empty
      // list.
      v.data.push_back(0);
      v.data.push_back(0);
    } else if (type == "dword" || type == "qword") {
      int width = type == "dword" ? 8 : 16;
      // Fewer digits are accepted: dword:1f is 0x1f and still gives 4 bytes. More than 8 or 16
      // would not fit the type.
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
        // For "hex(7)", 6 characters long, the substring is the one character at 4. "hex()" leaves
        // nothing, which Decimal refuses.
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
          // A comma must be followed by another byte, so "01," is refused; no data at all is a
          // value of zero bytes.
          if (data[j] != ',' || j + 1 == data.size()) return Error("',' expected between bytes");
          ++j;
        }
      }
    } else {
      return Error("unknown value type \"" + type + "\"");
    }
    // Added last, so a line with an error leaves no half-read value in the key. The order of the
    // lines becomes the order of the values.
    k.values.push_back(std::move(v));
  }

  // A reference, so the text has to outlive the parser; Parse uses it within a single expression.
  const std::string &text_;
  std::string where_;
  int line_ = 0;
  bool failed_ = false;
  std::string error_;
};

}  // namespace

bool Parse(const std::string &text, const std::string &where, Parsed &out, std::string &message) {
  // On failure out may already hold the keys read before the error and has to be discarded.
  return Parser(text, where).Run(out, message);
}

}  // namespace regstore
