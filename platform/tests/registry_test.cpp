/*
 * Drives the Win32-style registry calls from outside and checks three things: the returned status,
 * the data read back, and the text file that holds it. The fixture gives each registry test a
 * sandbox folder whose user and machine subfolders hold one store file per root. Some tests create
 * keys through the calls, others put a user.txt in place first and watch how it is received.
 * Forked children work on the same store as the parent and report through their exit code, because
 * a failed expectation inside a child would not reach the parent's test result.
 */
#include "platform/registry.h"

#include "platform/kernel.h"
#include "testsupport/registry_sandbox.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Manual-reset events, reset by the test after each check.
struct Events {
  // TRUE asks for manual reset and FALSE for an unsignalled start, so the first check of an event
  // does not see a leftover state.
  Events() {
    for (auto &h : e) h = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
  ~Events() {
    for (auto h : e) CloseHandle(h);
  }
  // The default wait of 0 only polls. The event is cleared after each look, so a second call on
  // the same index tells whether a new signal has come since.
  bool Signalled(int i, DWORD wait = 0) {
    bool s = WaitForSingleObject(e[i], wait) == WAIT_OBJECT_0;
    ResetEvent(e[i]);
    return s;
  }
  HANDLE e[4];
};

// Reads the bytes unchanged, so a comparison shows any rewrite of the file. A file that cannot be
// opened gives an empty string, which then fails the caller's comparison.
std::string ReadFile(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RegistryNiti : public ::testing::Test {
 protected:
  // Opens the key or creates it, along with missing parents: "A\\B" also makes A. A failure is
  // recorded but does not stop the test, and the result is then null. The caller closes the
  // handle.
  static HKEY Create(HKEY root, const char16_t *path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY k = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, access, nullptr, &k, nullptr), 0);
    return k;
  }
  static LONG SetDword(HKEY k, const char16_t *name, DWORD v) {
    return RegSetValueExW(k, name, 0, REG_DWORD, reinterpret_cast<BYTE *>(&v), 4);
  }
  // A successful read of another type gives -1, which matches no status the tests expect, so a
  // wrong type cannot pass as a number.
  static LONG GetDword(HKEY k, const char16_t *name, DWORD &v) {
    DWORD size = 4, type = 0;
    LONG e = RegQueryValueExW(k, name, nullptr, &type, reinterpret_cast<BYTE *>(&v), &size);
    if (e == 0 && type != REG_DWORD) return -1;
    return e;
  }

  // Must stay declared before dir_, which is initialised from it; members are built in order of
  // declaration.
  oratel_test::RegistrySandbox sandbox_;
  fs::path dir_ = sandbox_.Folder().Path();
};

// Runs body in a child process; its result is the child's exit code.
template <class F>
int InChild(F body) {
  pid_t pid = fork();
  // _exit keeps the child from running on into the rest of the test, and skips the inherited exit
  // handlers and stream flushes that could print buffered test output twice.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  // An exit code holds 0 to 255. A child ended by a signal has none and is reported as 100, which
  // lies outside the codes 0, 1 and 11 to 24 that the round-trip test returns itself.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// One value as raw bytes instead of typed data, so that a row can break the rules of its own type,
// such as a REG_DWORD of two bytes.
struct Stored {
  const char16_t *name;
  DWORD type;
  std::vector<BYTE> data;
};

// Copies the UTF-16 units as they lie in memory and adds no terminator: u"ab" gives 4 bytes. Rows
// that want a closing zero put it in the string.
std::vector<BYTE> Bytes(std::u16string s) {
  const BYTE *p = reinterpret_cast<const BYTE *>(s.data());
  return std::vector<BYTE>(p, p + s.size() * 2);
}

TEST_F(RegistryNiti, ValuesKeepTypeAndExactBytesAcrossProcesses) {
  // Strings with inner zeros need an explicit length, or construction would stop at the first
  // zero. In the first row the 14 takes in the literal's own zero, and one more is appended, so 15
  // units or 30 bytes must come back. The row with the empty name is the key's default value,
  // stored under a type number that has no predefined constant here.
  const std::vector<Stored> values = {
      {u"sz", REG_SZ, Bytes(std::u16string(u"Pot \"C\\x\"\n\u010d\U0001F600", 14) + u'\0')},
      {u"unterminated", REG_SZ, Bytes(u"ab")},
      {u"odd", REG_SZ, {0x41, 0x00, 0x42}},
      {u"lone surrogate", REG_EXPAND_SZ, Bytes(std::u16string(u"%HOME%") + char16_t(0xD800) + u'\0')},
      {u"list", REG_MULTI_SZ, Bytes(std::u16string(u"a\0bc\0\0", 6))},
      {u"empty list", REG_MULTI_SZ, {0, 0}},
      {u"list with hole", REG_MULTI_SZ, Bytes(std::u16string(u"a\0\0b\0\0", 6))},
      {u"dword", REG_DWORD, {0x2a, 0, 0, 0}},
      {u"short dword", REG_DWORD, {1, 2}},
      {u"big endian", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 0x2a}},
      {u"qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {u"binary", REG_BINARY, {0, 0xff, 0x10}},
      {u"none", REG_NONE, {}},
      {u"", 0x12345678, {9}},
  };
  HKEY k = Create(HKEY_CURRENT_USER, u"Software\\Tavelo\\Oratel");
  for (const auto &v : values)
    ASSERT_EQ(RegSetValueExW(k, v.name, 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size())), 0)
        << v.type;
  RegCloseKey(k);

  // A second process sees every value exactly, whatever the name's case.
  int bad = InChild([&] {
    HKEY c;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\tavelo\\ORATEL", 0, KEY_READ, &c)) return 1;
    // Starting at 10 makes the exit code name the failing row: 11 is the first value and 17 is
    // "list with hole", while 1 is left for a key that did not open.
    int i = 10;
    for (const auto &v : values) {
      ++i;
      std::u16string upper(v.name);
      for (auto &ch : upper)
        if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
      DWORD type = 0, size = 0;
      if (RegQueryValueExW(c, upper.c_str(), nullptr, &type, nullptr, &size)) return i;
      // The spare byte keeps the buffer pointer non-null for the empty value "none". A null
      // pointer would turn the second call into another size query.
      std::vector<BYTE> got(size + 1);
      if (RegQueryValueExW(c, upper.c_str(), nullptr, &type, got.data(), &size)) return i;
      got.resize(size);
      if (type != v.type || got != v.data) return i;
    }
    return 0;
  });
  EXPECT_EQ(bad, 0);
  std::string text = ReadFile(dir_ / "user" / "user.txt");
  // The header keeps the spelling used at creation, although the child opened the key in a
  // different case.
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Tavelo\\Oratel]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"dword\"=dword:0000002a"), std::string::npos) << text;
  EXPECT_NE(text.find("\"list\"=multi_sz:\"a\",\"bc\""), std::string::npos) << text;
}

TEST_F(RegistryNiti, Win32ResultsForMissingItemsEndsAndRefusals) {
  HKEY k = Create(HKEY_CURRENT_USER, u"A\\B");
  HKEY r = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"A\\missing", 0, KEY_READ, &r), 2);
  EXPECT_EQ(r, nullptr);
  DWORD v = 0;
  EXPECT_EQ(GetDword(k, u"missing", v), 2);
  EXPECT_EQ(RegDeleteValueW(k, u"missing"), 2);
  // A path with a leading backslash is malformed and gives 161, not the 2 of a key that is merely
  // absent.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"\\A", 0, KEY_READ, &r), 161);

  // A buffer that is too small reports the size it needs.
  ASSERT_EQ(SetDword(k, u"n", 7), 0);
  BYTE small[2];
  DWORD size = sizeof small;
  EXPECT_EQ(RegQueryValueExW(k, u"n", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);

  // Enumeration ends with 259; a parent with children cannot be deleted alone.
  HKEY a = Create(HKEY_CURRENT_USER, u"A");
  WCHAR name[300];
  DWORD len = 300;
  EXPECT_EQ(RegEnumKeyExW(a, 0, name, &len, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(std::u16string(name), u"B");
  // The length goes in as room in the buffer and comes out as the name's length, so it has to be
  // set again before each call.
  len = 300;
  EXPECT_EQ(RegEnumKeyExW(a, 1, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  len = 300;
  EXPECT_EQ(RegEnumValueW(a, 0, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"A"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"a\\b"), 0);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"a\\b"), 2);

  // The handle of a deleted key, a read-only handle, a bad handle.
  EXPECT_EQ(SetDword(k, u"n", 1), ERROR_KEY_DELETED);
  HKEY ro;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"A", 0, KEY_READ, &ro), 0);
  EXPECT_EQ(SetDword(ro, u"n", 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCloseKey(ro), 0);
  EXPECT_EQ(RegCloseKey(ro), ERROR_INVALID_HANDLE);
  RegCloseKey(k);
  RegCloseKey(a);
}

TEST_F(RegistryNiti, EnumerationOrderAndKeyInformation) {
  HKEY k = Create(HKEY_LOCAL_MACHINE, u"Root");
  for (const char16_t *n : {u"beta", u"Alpha", u"gamma-long-name"}) RegCloseKey(Create(k, n));
  SetDword(k, u"z", 1);
  SetDword(k, u"a", 2);
  SetDword(k, u"Z", 3);                  // the same value as "z"
  RegCloseKey(Create(k, u"\u010cRKE"));  // the same key as "\u010drke"
  RegCloseKey(Create(k, u"\u010drke"));
  std::vector<std::u16string> keys, values;
  WCHAR name[300];
  // Any nonzero status ends the loop, so an early error is not seen here; it shows as a short list
  // in the comparisons below.
  for (DWORD i = 0;; ++i) {
    DWORD len = 300;
    if (RegEnumKeyExW(k, i, name, &len, nullptr, nullptr, nullptr, nullptr)) break;
    keys.emplace_back(name, len);
  }
  for (DWORD i = 0;; ++i) {
    DWORD len = 300;
    if (RegEnumValueW(k, i, name, &len, nullptr, nullptr, nullptr, nullptr)) break;
    values.emplace_back(name, len);
  }
  // Keys come back sorted without regard to case, whatever the order of creation, with the
  // non-ASCII name last. Values keep the order in which they were first written. In both lists the
  // first spelling stays: the write to "Z" changed the data of "z" to 3 but not its name or place.
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma-long-name", u"\u010cRKE"}));
  EXPECT_EQ(values, (std::vector<std::u16string>{u"z", u"a"}));
  DWORD v;
  EXPECT_EQ(GetDword(k, u"z", v), 0);
  EXPECT_EQ(v, 3u);
  DWORD subKeys, maxKey, nValues, maxName, maxData;
  EXPECT_EQ(RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, &subKeys, &maxKey, nullptr, &nValues, &maxName,
                             &maxData, nullptr, nullptr),
            0);
  EXPECT_EQ(subKeys, 4u);
  // Name lengths leave out the terminator: "gamma-long-name" has 15 characters.
  EXPECT_EQ(maxKey, 15u);
  EXPECT_EQ(nValues, 2u);
  EXPECT_EQ(maxName, 1u);
  EXPECT_EQ(maxData, 4u);
  DWORD len = 4;
  EXPECT_EQ(RegEnumKeyExW(k, 2, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  // The name at index 3 has 4 characters and needs a fifth place for its terminator, so a length
  // of 4 is refused and 5 is just enough.
  len = 4;
  EXPECT_EQ(RegEnumKeyExW(k, 3, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  len = 5;
  EXPECT_EQ(RegEnumKeyExW(k, 3, name, &len, nullptr, nullptr, nullptr, nullptr), 0);

  // Removes the key together with its four sub-keys, although k still holds it open.
  EXPECT_EQ(RegDeleteTreeW(HKEY_LOCAL_MACHINE, u"root"), 0);
  HKEY gone;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Root", 0, KEY_READ, &gone), 2);
  RegCloseKey(k);
}

TEST_F(RegistryNiti, RootsAreSeparateAndClassesLiveUnderTheMachine) {
  HKEY u = Create(HKEY_CURRENT_USER, u"S");
  SetDword(u, u"v", 1);
  HKEY c = Create(HKEY_CLASSES_ROOT, u"CLSID\\{X}\\InprocServer32");
  // The text has 9 characters and a terminator, so 10 units or 20 bytes. The null name writes the
  // default value, which the empty name reads back below.
  ASSERT_EQ(RegSetValueExW(c, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(u"/lib/x.so"), 20), 0);
  HKEY m;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"S", 0, KEY_READ, &m), 2);
  ASSERT_EQ(
      RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Classes\\clsid\\{x}\\InprocServer32", 0, KEY_READ, &m),
      0);
  WCHAR text[20];
  DWORD size = sizeof text;
  EXPECT_EQ(RegQueryValueExW(m, u"", nullptr, nullptr, reinterpret_cast<BYTE *>(text), &size), 0);
  EXPECT_EQ(std::u16string(text), u"/lib/x.so");
  EXPECT_TRUE(fs::exists(dir_ / "user" / "user.txt"));
  EXPECT_TRUE(fs::exists(dir_ / "machine" / "machine.txt"));
  for (HKEY k : {u, c, m}) RegCloseKey(k);
}

TEST_F(RegistryNiti, CorruptFileGivesStatusAndIsLeftUntouched) {
  fs::create_directories(dir_ / "user");
  const std::string junk = "Oratel registry 1\n[HKEY_CURRENT_USER\\A]\n\"v\"=dword:xyz\n";
  { std::ofstream(dir_ / "user" / "user.txt") << junk; }
  HKEY k;
  // Key A stands before the bad third line, yet it does not open: a file with an error is refused
  // as a whole, not loaded up to the error.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"A", 0, KEY_READ, &k), ERROR_REGISTRY_CORRUPT);
  EXPECT_NE(RegistryCorruptionMessage().find("user.txt:3: bad number"), std::string::npos)
      << RegistryCorruptionMessage();
  // Writing calls must refuse as well, since saving would replace content that could not be read.
  // The comparison with junk at the end checks this.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(RegSetValueExW(HKEY_CURRENT_USER, u"x", 0, REG_BINARY, nullptr, 0), ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(ReadFile(dir_ / "user" / "user.txt"), junk);
  // The other root is not affected.
  EXPECT_EQ(RegSetValueExW(HKEY_LOCAL_MACHINE, u"x", 0, REG_BINARY, nullptr, 0), 0);
}

// Keys nest at most 512 deep below a root: a file holding a deeper key is
// corrupt and kept as it is, a deeper key is not created, and the deepest
// tree is written and exported.
TEST_F(RegistryNiti, KeysNestAtMost512Deep) {
  fs::create_directories(dir_ / "user");
  // Builds a whole store file with one key and one value: a depth of 2 gives the header
  // [HKEY_CURRENT_USER\k\k].
  auto nested = [](int depth) {
    std::string path = "HKEY_CURRENT_USER";
    for (int i = 0; i < depth; ++i) path += "\\k";
    return "Oratel registry 1\n[" + path + "]\n\"v\"=dword:00000001\n";
  };
  const std::string deep = nested(50000);
  { std::ofstream(dir_ / "user" / "user.txt") << deep; }
  EXPECT_EQ(SetDword(HKEY_CURRENT_USER, u"x", 1), ERROR_REGISTRY_CORRUPT);
  EXPECT_NE(RegistryCorruptionMessage().find("user.txt:2: "), std::string::npos)
      << RegistryCorruptionMessage();
  std::string text;
  EXPECT_EQ(RegExportText(HKEY_CURRENT_USER, nullptr, text), ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(ReadFile(dir_ / "user" / "user.txt"), deep);

  { std::ofstream(dir_ / "user" / "user.txt") << nested(512); }
  // The same process met the corrupt file just before, so this also requires that the replaced
  // file is read afresh and the earlier refusal does not stick.
  ASSERT_EQ(SetDword(HKEY_CURRENT_USER, u"x", 1), 0);
  ASSERT_EQ(RegExportText(HKEY_CURRENT_USER, nullptr, text), 0);
  // The first 18 characters are the format line with its newline. The export has its own, so only
  // the section and its value are searched for.
  EXPECT_NE(text.find(nested(512).substr(18)), std::string::npos);
  std::u16string path;
  for (int i = 0; i < 512; ++i) path += i ? u"\\k" : u"k";
  HKEY k;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &k), 0);
  HKEY deeper = nullptr;
  EXPECT_EQ(RegCreateKeyExW(k, u"one more", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deeper, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(deeper, nullptr);
  RegCloseKey(k);
  // The limit counts from the root, not from the handle used: 512 keys plus z make 513, as does
  // one more key below a handle that is already 512 deep.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (path + u"\\z").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &deeper, nullptr),
            ERROR_INVALID_PARAMETER);
  // HKEY_CLASSES_ROOT is two keys down already.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.substr(2).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &deeper, nullptr),
            ERROR_INVALID_PARAMETER);
}

// A store file that is no regular file (here a FIFO) is refused at once,
// and kept: nothing waits for a writer that never comes.
TEST_F(RegistryNiti, StoreThatIsNoRegularFileIsRefused) {
  fs::create_directories(dir_ / "user");
  fs::path fifo = dir_ / "user" / "user.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Runs on another thread so that a call that blocks on the FIFO can be noticed after 10 seconds
  // instead of hanging the test.
  auto call = std::async(std::launch::async, [] { return SetDword(HKEY_CURRENT_USER, u"x", 1); });
  if (call.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Let the blocked open go, so that the test can end.
    int w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    close(w);
    ADD_FAILURE() << "the call waited on the FIFO";
  }
  EXPECT_EQ(call.get(), ERROR_REGISTRY_CORRUPT);
  EXPECT_TRUE(fs::is_fifo(fifo));
  HKEY k;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"A", 0, KEY_READ, &k), ERROR_REGISTRY_CORRUPT);
  EXPECT_NE(RegistryCorruptionMessage().find("user.txt: not a regular file"), std::string::npos)
      << RegistryCorruptionMessage();
  fs::remove(fifo);
  fs::create_directory(fifo);
  EXPECT_EQ(SetDword(HKEY_CURRENT_USER, u"x", 1), ERROR_REGISTRY_CORRUPT);
  EXPECT_TRUE(fs::is_directory(fifo));
}

TEST_F(RegistryNiti, TwoProcessesWritingAtOnceKeepEachOthersValues) {
  constexpr int kWrites = 60;
  HKEY k = Create(HKEY_CURRENT_USER, u"Shared");
  auto writer = [](const char16_t *prefix) {
    HKEY h;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Shared", 0, KEY_ALL_ACCESS, &h)) return 1;
    for (int i = 0; i < kWrites; ++i) {
      // Two digits keep the names distinct for up to 100 writes: 7 gives "07", so the child writes
      // "child07".
      std::u16string n = prefix + std::u16string(1, static_cast<char16_t>(u'0' + i / 10)) +
                         static_cast<char16_t>(u'0' + i % 10);
      if (SetDword(h, n.c_str(), static_cast<DWORD>(i))) return 2;
    }
    RegCloseKey(h);
    return 0;
  };
  // Forks directly because InChild waits for its child before it returns, and the two writers
  // would then run one after the other.
  pid_t pid = fork();
  if (pid == 0) _exit(writer(u"child"));
  EXPECT_EQ(writer(u"parent"), 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  DWORD count = 0;
  EXPECT_EQ(RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                             nullptr, nullptr, nullptr),
            0);
  // 60 values from each process make 120. If one process saved over the other's work from an older
  // copy of the store, the count would fall short.
  EXPECT_EQ(count, 2u * kWrites);
  DWORD v;
  EXPECT_EQ(GetDword(k, u"child59", v), 0);
  EXPECT_EQ(v, 59u);
  RegCloseKey(k);
}

TEST_F(RegistryNiti, NotificationsFollowTheirScope) {
  Events ev;
  HKEY top = Create(HKEY_CURRENT_USER, u"W");
  HKEY deep = Create(top, u"X\\Y");
  // The second argument chooses whether the sub-tree counts, and the last one makes the call
  // return at once and signal the event later. All three requests are in place before the first
  // write.
  ASSERT_EQ(RegNotifyChangeKeyValue(top, TRUE, REG_NOTIFY_CHANGE_LAST_SET, ev.e[1], TRUE), 0);
  ASSERT_EQ(RegNotifyChangeKeyValue(top, FALSE, REG_NOTIFY_CHANGE_LAST_SET, ev.e[2], TRUE), 0);
  ASSERT_EQ(RegNotifyChangeKeyValue(deep, FALSE, REG_NOTIFY_CHANGE_NAME, ev.e[3], TRUE), 0);
  SetDword(deep, u"v", 1);
  EXPECT_TRUE(ev.Signalled(1));   // below the watched key, sub-tree watched
  EXPECT_FALSE(ev.Signalled(2));  // only the key itself watched
  EXPECT_FALSE(ev.Signalled(3));  // names only
  // Event 1 has already used up its request and was reset, so it stays quiet even though its key
  // changed. The request on event 2 is still pending from the start and fires now.
  SetDword(top, u"v", 1);
  EXPECT_FALSE(ev.Signalled(1));  // one notification per request
  EXPECT_TRUE(ev.Signalled(2));
  RegCloseKey(Create(deep, u"Z"));
  EXPECT_TRUE(ev.Signalled(3));

  // A change made by another process; the wait is bounded so that a fault fails.
  ASSERT_EQ(RegNotifyChangeKeyValue(top, TRUE, REG_NOTIFY_CHANGE_LAST_SET, ev.e[1], TRUE), 0);
  // The child's exit code is the status of its write, so 0 confirms that the change took place
  // before the event is awaited.
  EXPECT_EQ(InChild([] {
              HKEY h;
              if (RegOpenKeyExW(HKEY_CURRENT_USER, u"W\\X\\Y", 0, KEY_SET_VALUE, &h)) return 1;
              return static_cast<int>(SetDword(h, u"w", 2));
            }),
            0);
  EXPECT_TRUE(ev.Signalled(1, 10000));

  // Closing the key ends a pending request.
  ASSERT_EQ(RegNotifyChangeKeyValue(deep, FALSE, REG_NOTIFY_CHANGE_LAST_SET, ev.e[0], TRUE), 0);
  RegCloseKey(deep);
  EXPECT_TRUE(ev.Signalled(0));
  // Two requests are refused up front: one whose filter names no kind of change, and an
  // asynchronous one without an event to signal.
  EXPECT_EQ(RegNotifyChangeKeyValue(top, FALSE, 0, ev.e[0], TRUE), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegNotifyChangeKeyValue(top, FALSE, REG_NOTIFY_CHANGE_NAME, nullptr, TRUE),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(top);
}

TEST_F(RegistryNiti, SynchronousNotificationReturnsOnChange) {
  HKEY k = Create(HKEY_CURRENT_USER, u"Sync");
  std::atomic<bool> done{false};
  std::thread waiter([&] {
    EXPECT_EQ(RegNotifyChangeKeyValue(k, TRUE, REG_NOTIFY_CHANGE_LAST_SET, nullptr, FALSE), 0);
    done = true;
  });
  // The waiter's request may come after a write: write until it returns.
  for (int i = 0; i < 1000 && !done; ++i) {
    SetDword(k, u"tick", static_cast<DWORD>(i));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  waiter.join();
  EXPECT_TRUE(done);
  RegCloseKey(k);
}

TEST_F(RegistryNiti, ExportAndImportText) {
  HKEY k = Create(HKEY_CURRENT_USER, u"Exp\\Sub");
  SetDword(k, u"n", 5);
  std::string text;
  // The path is given in lower case, but the export uses the stored spelling. A key without values
  // still gets its own section.
  ASSERT_EQ(RegExportText(HKEY_CURRENT_USER, u"exp", text), 0);
  EXPECT_EQ(text,
            "Oratel registry "
            "1\n\n[HKEY_CURRENT_USER\\Exp]\n\n[HKEY_CURRENT_USER\\Exp\\Sub]\n\"n\"=dword:00000005\n");
  std::string message;
  std::string bad = "Oratel registry 1\n[HKLM\\Imp]\n\"a\"=dword:1\n\"b\"=word:2\n";
  EXPECT_EQ(RegImportText(bad, message), 13);
  EXPECT_EQ(message, "import:4: unknown value type \"word\"");
  HKEY m;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Imp", 0, KEY_READ, &m), 2);
  // Import accepts a leading UTF-8 byte order mark, the short root name HKLM, @ for the default
  // value and a number with fewer than 8 digits.
  std::string good = "\xEF\xBB\xBFOratel registry 1\n[HKLM\\Imp\\Deep]\n@=sz:\"x\"\n\"a\"=dword:1\n";
  ASSERT_EQ(RegImportText(good, message), 0) << message;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"imp\\deep", 0, KEY_READ, &m), 0);
  DWORD v;
  EXPECT_EQ(GetDword(m, u"A", v), 0);
  EXPECT_EQ(v, 1u);
  RegCloseKey(m);
  RegCloseKey(k);
}

TEST(ExpandEnvironmentStrings, ReplacesKnownNamesOnly) {
  setenv("ORATEL_T1", "one", 1);
  setenv("ORATEL_T2", "\xc4\x8d", 1);
  unsetenv("ORATEL_NONE");
  // In the fourth case the first name is unknown, so its text is copied without the closing
  // percent sign. That sign then opens %ORATEL_T1%, which gives "%ORATEL_NONEone". The bytes of
  // ORATEL_T2 are UTF-8 for a single character, so it adds one unit to the output.
  struct {
    const char16_t *in, *out;
  } cases[] = {
      {u"%ORATEL_T1%/x", u"one/x"},
      {u"a%ORATEL_T2%b", u"a\u010db"},
      {u"%ORATEL_NONE%", u"%ORATEL_NONE%"},
      {u"%ORATEL_NONE%ORATEL_T1%", u"%ORATEL_NONEone"},
      {u"50%", u"50%"},
      {u"%%", u"%%"},
      {u"", u""},
  };
  for (auto c : cases) {
    WCHAR out[64];
    DWORD n = ExpandEnvironmentStringsW(c.in, out, 64);
    EXPECT_EQ(std::u16string(out), c.out);
    // The result counts the terminator: "one/x" gives 6.
    EXPECT_EQ(n, std::u16string(c.out).size() + 1);
  }
  WCHAR tiny[2] = {u'q', 0};
  // "one" needs 4 units and the buffer has 2. The call returns the size needed and leaves the
  // first unit as it was.
  EXPECT_EQ(ExpandEnvironmentStringsW(u"%ORATEL_T1%", tiny, 2), 4u);
  EXPECT_EQ(tiny[0], u'q');
}

}  // namespace
