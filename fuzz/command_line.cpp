// Program command lines: any text splits into parameters that, written
// back with quotes and escapes, split again into the same parameters; and
// the framework's parser takes every list to one of its shell commands.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/property.h"
#include "platform/mfc/winapp.h"

namespace {

// A parameter as a command line writes it: in quotes, a quote escaped, and
// the backslashes before a quote (or the closing one) doubled.
std::u16string Quoted(const std::u16string &arg) {
  std::u16string out = u"\"";
  size_t backslashes = 0;
  for (char16_t c : arg) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    if (c == u'"') {
      out.append(2 * backslashes + 1, u'\\');
    } else {
      out.append(backslashes, u'\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, u'\\');
  out += u'"';
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::u16string line;
  for (size_t i = 0; i + 1 < size; i += 2) {
    char16_t c = static_cast<char16_t>(data[i] | data[i + 1] << 8);
    if (c) line += c;
  }
  std::vector<CString> args = AfxSplitCommandLine(line.c_str());
  std::u16string again;
  for (const CString &a : args) {
    Check(a.GetLength() == static_cast<int>(a.Str().size()), "a parameter holds no terminator");
    if (!again.empty()) again += u' ';
    again += Quoted(a.Str());
  }
  std::vector<CString> back = AfxSplitCommandLine(again.c_str());
  Check(back == args, "written back, the parameters split the same");

  CCommandLineInfo info;
  for (size_t i = 0; i < args.size(); ++i) {
    const CString &a = args[i];
    BOOL flag = a.GetLength() > 0 && (a[0] == u'-' || a[0] == u'/');
    info.ParseParam(flag ? a.GetString() + 1 : a.GetString(), flag, i + 1 == args.size());
  }
  int command = info.m_nShellCommand;
  Check(command >= CCommandLineInfo::FileNothing && command <= CCommandLineInfo::AppUnregister,
        "a known shell command");
  Check(command != CCommandLineInfo::FileNew || info.m_strFileName.IsEmpty(),
        "a file name given with no command opens it");
  return 0;
}
