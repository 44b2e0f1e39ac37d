// UI-language modules (.tjv) loaded as data files: resources by type, id
// and language, strings, version translations, and malformed files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/module.h"
#include "platform/resource_formats.h"
#include "platform/resources.h"
#include "testsupport/scoped_env.h"
#include "testsupport/temp_folder.h"

namespace {

// Copies the bytes unformatted. A file that cannot be opened gives an empty vector, so the size
// has to be checked before anything indexes into the result.
std::vector<uint8_t> ReadAll(const char *path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Truncating matters because the malformed cases write to one path again and again: a shorter
// image must not keep the tail of the one before it.
void WriteAll(const std::string &path, const std::vector<uint8_t> &bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The caller owns the handle and ends it with FreeLibrary; a failed load gives null with the
// reason in the last error.
HMODULE LoadData(const std::string &path, DWORD flags = LOAD_LIBRARY_AS_DATAFILE) {
  return LoadLibraryExW(Utf8ToUtf16(path).c_str(), nullptr, flags);
}

// Copies four bytes in host order, so the position need not be aligned. Nothing checks the range:
// at + 4 must not pass the end of the vector.
uint32_t U32(const std::vector<uint8_t> &b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
void SetU32(std::vector<uint8_t> &b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A return of 0 becomes an empty string, so a string the module lacks and one stored empty look
// alike here.
std::u16string String(HMODULE m, UINT id) {
  char16_t buf[64];
  int n = LoadStringW(m, id, buf, 64);
  return std::u16string(buf, static_cast<size_t>(n));
}

// Looks a string block up with FindResourceExW and returns its first string that is not empty. A
// failed lookup comes back as the error number in angle brackets, so one table can hold texts and
// errors alike.
std::u16string BlockLanguageOf(HMODULE m, UINT block, WORD language) {
  HRSRC r = FindResourceExW(m, RT_STRING, MAKEINTRESOURCEW(block), language);
  if (!r) return u"<" + Utf8ToUtf16(std::to_string(GetLastError())) + u">";
  const auto *p = static_cast<const char16_t *>(LockResource(LoadResource(m, r)));
  // The first string of the block that is not empty.
  size_t at = 0, units = SizeofResource(m, r) / 2;
  while (at < units && p[at] == 0) ++at;
  // Each string is a length unit followed by that many characters, and a 0 unit is an empty
  // string. For the units 0, 3, o, n, e the loop stops at 1, p[1] is 3, and the text starts at p +
  // 2.
  return at < units ? std::u16string(p + at + 1, p[at]) : u"";
}

TEST(Tjv, ResourcesByTypeIdAndLanguage) {
  // All three ways of loading as data must give the same answers, so the whole set of checks runs
  // once for each.
  for (DWORD flags :
       {LOAD_LIBRARY_AS_DATAFILE, LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_WITH_ALTERED_SEARCH_PATH,
        LOAD_LIBRARY_AS_IMAGE_RESOURCE}) {
    SCOPED_TRACE(flags);
    HMODULE m = LoadData(TEST_TJV_PATH, flags);
    ASSERT_NE(m, nullptr) << GetLastError();
    // 1814 is the Windows error for a missing name and 1815 the one for a missing language. Block
    // 9 does not exist at all; blocks 2 and 3 exist, but not in the language asked for.
    struct {
      UINT block;
      WORD language;
      std::u16string first;  // or the error in <>
    } cases[] = {
        {1, 0x0424, u"ena"},    {1, 0x0409, u"one"},    {1, 0, u"one"},  // neutral: English first
        {2, 0, u"sedemnajst"},   // then the first language the module has
        {3, 0, u"neutral"},      // a neutral block itself
        {2, 0x0409, u"<1815>"},  // exact languages do not fall back
        {3, 0x0424, u"<1815>"}, {9, 0x0424, u"<1814>"},
    };
    for (const auto &c : cases)
      EXPECT_EQ(BlockLanguageOf(m, c.block, c.language), c.first) << c.block << " " << c.language;
    {
      // 0x0400 is the neutral primary language with the default sublanguage, which stands for the
      // user's own. With LC_ALL set to Slovenian it must resolve to 0x0424 and give "ena", where
      // plain 0 gives "one".
      oratel_test::ScopedEnv all("LC_ALL", "sl_SI.UTF-8");
      EXPECT_EQ(BlockLanguageOf(m, 1, 0x0400), u"ena");  // the user's language
    }
    // The module has no dialogs, so the search already fails at the type. That has an error of its
    // own, apart from a missing name or language.
    EXPECT_EQ(FindResourceExW(m, RT_DIALOG, MAKEINTRESOURCEW(1), 0x0424), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);

    EXPECT_EQ(String(m, 1), u"one");
    // A string id belongs to block id / 16 + 1, slot id % 16. 17 is block 2, slot 1, and 40 is
    // block 3, slot 8. 18 shares block 2 with 17 but has no text there.
    EXPECT_EQ(String(m, 17), u"sedemnajst");
    EXPECT_EQ(String(m, 40), u"neutral");
    EXPECT_EQ(String(m, 18), u"");
    // Cleared first, so the error checked below can only come from GetProcAddress. A module loaded
    // as data has no entry points to hand out.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(m, "OratelDllStart"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(FreeLibrary(m));
    // The dead handle is passed on purpose, here and to the lookup below: both calls must
    // recognise it and fail with an error instead of reaching for the module's memory.
    EXPECT_FALSE(FreeLibrary(m));
    EXPECT_EQ(FindResourceExW(m, RT_STRING, MAKEINTRESOURCEW(1), 0x0409), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
  }
  // Two loads are two handles, each freed on its own.
  HMODULE a = LoadData(TEST_TJV_PATH), b = LoadData(TEST_TJV_PATH);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_EQ(String(b, 1), u"one");
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_EQ(LoadData("/nonexistent/x.tjv"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadData("relative.tjv"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(Tjv, VersionTranslationsFromTheFile) {
  const std::u16string path = Utf8ToUtf16(TEST_TJV_PATH);
  // Starts at 1 so that the check for 0 below proves the call wrote it.
  DWORD handle = 1;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  ASSERT_GT(size, 0u) << GetLastError();
  EXPECT_EQ(handle, 0u);
  std::vector<uint8_t> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
  void *value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
  // Four bytes are exactly one translation: a language word, then a code page word.
  ASSERT_EQ(length, 4u);
  WORD pair[2];
  std::memcpy(pair, value, 4);
  EXPECT_EQ(pair[0], 0x0424);
  EXPECT_EQ(pair[1], 1250);
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
  VS_FIXEDFILEINFO fixed;
  std::memcpy(&fixed, value, sizeof fixed);
  // The high word is the major version and the low word the minor one, so this is 1.0.
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u);

  // A buffer too small for the block holds a block cut to it.
  std::vector<uint8_t> small(60);
  // In the Windows layout the fixed info starts at byte 40 and ends at 92, so 60 bytes stop inside
  // it. The copy still succeeds; the query must notice the cut and not read past the buffer.
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, 60, small.data()));
  EXPECT_FALSE(VerQueryValueW(small.data(), u"\\VarFileInfo\\Translation", &value, &length));

  const std::u16string plain = Utf8ToUtf16(TEST_TJV_PLAIN_PATH);
  // This module has no version resource. Both calls report the missing type, which differs from
  // the error for a file that is not a valid module.
  EXPECT_EQ(GetFileVersionInfoSizeW(plain.c_str(), &handle), 0u);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
  EXPECT_FALSE(GetFileVersionInfoW(plain.c_str(), 0, size, block.data()));
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);

  // A module loaded as data answers through the same calls.
  HMODULE m = LoadData(TEST_TJV_PATH);
  ASSERT_NE(m, nullptr);
  HRSRC r = FindResourceExW(m, RT_VERSION, MAKEINTRESOURCEW(1), 0);
  ASSERT_NE(r, nullptr);
  VersionInfo info;
  ASSERT_TRUE(ReadVersionInfo(LockResource(LoadResource(m, r)), SizeofResource(m, r), info));
  EXPECT_EQ(info.translations, (std::vector<std::pair<uint16_t, uint16_t>>{{0x0424, 1250}}));
  FreeLibrary(m);
}

TEST(Tjv, MalformedModulesAreRefused) {
  oratel_test::TempFolder dir("tjv");
  ASSERT_TRUE(dir.Ok());
  const std::vector<uint8_t> good = ReadAll(TEST_TJV_PATH);
  ASSERT_GT(good.size(), kTjvHeaderSize);
  const uint32_t count = U32(good, 12);
  // The first string block's entry: its size and offset fields.
  size_t entry = 0;
  // Type 6 is RT_STRING. Entries start after the header, so 0 can never be a real position and
  // serves as "not found yet".
  for (uint32_t k = 0; k < count && !entry; ++k)
    if (U32(good, kTjvHeaderSize + k * kTjvEntrySize) == 6) entry = kTjvHeaderSize + k * kTjvEntrySize;
  ASSERT_NE(entry, 0u);
  const size_t sizeField = entry + 12, offsetField = entry + 16;
  const uint32_t offset = U32(good, offsetField), size = U32(good, sizeField);

  // Several cases sit right on a limit. The size b.size() - offset + 1 ends one byte past the
  // file. 0xFFFFFFF0 added to the offset in 32 bits wraps to offset - 16, which a plain sum would
  // accept. In the string block, byte 2 is the low byte of string 1's length, so 0xFF turns 3 into
  // 255 characters.
  struct Case {
    const char *name;
    std::function<void(std::vector<uint8_t> &)> spoil;
  } cases[] = {
      {"wrong magic", [](std::vector<uint8_t> &b) { b[0] = 'X'; }},
      {"wrong format version", [](std::vector<uint8_t> &b) { SetU32(b, 8, 2); }},
      {"empty file", [](std::vector<uint8_t> &b) { b.clear(); }},
      {"header cut short", [](std::vector<uint8_t> &b) { b.resize(kTjvHeaderSize - 1); }},
      {"count past the file", [&](std::vector<uint8_t> &b) { SetU32(b, 12, count + 1000); }},
      {"count near 2^32", [](std::vector<uint8_t> &b) { SetU32(b, 12, 0xFFFFFFFFu); }},
      {"offset past the file", [&](std::vector<uint8_t> &b) { SetU32(b, offsetField, b.size() + 8); }},
      {"size past the file", [&](std::vector<uint8_t> &b) { SetU32(b, sizeField, b.size() - offset + 1); }},
      {"offset plus size wraps", [&](std::vector<uint8_t> &b) { SetU32(b, sizeField, 0xFFFFFFF0u); }},
      {"offset inside the table", [&](std::vector<uint8_t> &b) { SetU32(b, offsetField, 8); }},
      {"unaligned offset", [&](std::vector<uint8_t> &b) { SetU32(b, offsetField, offset + 2); }},
      {"odd-length string block", [&](std::vector<uint8_t> &b) { SetU32(b, sizeField, size - 1); }},
      {"string length past its block",
       [&](std::vector<uint8_t> &b) {
         // Block 1: an empty string 0, then a three-letter string 1.
         b[offset + 2] = 0xFF;
       }},
      {"file cut inside the data", [&](std::vector<uint8_t> &b) { b.pop_back(); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case spoils a fresh copy, so damage never adds up from one case to the next.
    std::vector<uint8_t> b = good;
    c.spoil(b);
    const std::string path = dir / "OraMiniXX.tjv";
    WriteAll(path, b);
    SetLastError(0);
    EXPECT_EQ(LoadData(path), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
  }
  // The file unchanged loads: the cases above spoil only what they name.
  WriteAll(dir / "ok.tjv", good);
  HMODULE m = LoadData(dir / "ok.tjv");
  EXPECT_NE(m, nullptr);
  FreeLibrary(m);

  // The version calls on a malformed module.
  std::vector<uint8_t> b = good;
  // The version calls take a path, not a handle, and must refuse the file with the same error as a
  // load, even though the damaged entry is a string block.
  SetU32(b, offsetField, b.size() + 8);
  WriteAll(dir / "bad.tjv", b);
  DWORD handle = 0;
  EXPECT_EQ(GetFileVersionInfoSizeW(Utf8ToUtf16(dir / "bad.tjv").c_str(), &handle), 0u);
  EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
}

}  // namespace
