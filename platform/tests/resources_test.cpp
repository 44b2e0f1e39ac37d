/*
 * Checks string resource lookup by type, block and language, first against the test program's own
 * tables and then against modules opened with dlopen. A null module handle means the program
 * itself. Block reads a raw block, which pins down the stored layout, and LoadStringW is then
 * checked on the same strings. Where an error code is tested, it is read straight after the failed
 * lookup, before another call can replace it.
 */
#include "platform/resources.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::u16string Block(HMODULE m, UINT block, WORD language) {
  HRSRC r = FindResourceExW(m, RT_STRING, MAKEINTRESOURCEW(block), language);
  if (!r) return u"<none>";
  const auto *p = static_cast<const char16_t *>(LockResource(LoadResource(m, r)));
  // SizeofResource counts bytes, and each UTF-16 unit takes two.
  return std::u16string(p, SizeofResource(m, r) / 2);
}

TEST(Resources, StringBlocksByExactLanguage) {
  // Block 1 of Slovenian: ids 0..15, "ena" at 1 and "tri" at 3.
  std::u16string b = Block(nullptr, 1, 0x0424);
  // Each of the 16 entries has a length unit, even an empty one, and the two texts add 3 units
  // each, giving 22.
  ASSERT_EQ(b.size(), 16u + 3 + 3);
  EXPECT_EQ(b.substr(0, 2), std::u16string(u"\0\3", 2));
  EXPECT_EQ(b.substr(2, 3), u"ena");
  EXPECT_EQ(b.substr(5, 2), std::u16string(u"\0\3", 2));
  EXPECT_EQ(b.substr(7, 3), u"tri");
  // Block 2 starts at id 16, so id 20 is its entry 4: four empty lengths and its own length fill
  // units 0 to 4.
  EXPECT_EQ(Block(nullptr, 2, 0x0424).substr(5, 7), u"dvajset");

  EXPECT_EQ(FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(2), 0x0409), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_LANG_NOT_FOUND);
  EXPECT_EQ(FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(9), 0x0424), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(FindResourceExW(nullptr, RT_GROUP_ICON, MAKEINTRESOURCEW(1), 0x0424), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
  EXPECT_EQ(FindResourceExW(nullptr, RT_STRING, u"NAMED", 0x0424), nullptr);
}

TEST(Resources, NeutralLanguageSearchesFurther) {
  // No neutral block 1: English comes next; block 2 only exists in Slovenian.
  EXPECT_EQ(Block(nullptr, 1, 0).substr(2, 3), u"one");
  EXPECT_EQ(Block(nullptr, 2, 0).substr(5, 7), u"dvajset");
}

TEST(Resources, LoadString) {
  char16_t buf[8];
  EXPECT_EQ(LoadStringW(nullptr, 1, buf, 8), 3);
  EXPECT_EQ(std::u16string(buf), u"one");
  EXPECT_EQ(LoadStringW(nullptr, 20, buf, 4), 3);
  EXPECT_EQ(LoadStringW(nullptr, 20, buf, 5), 4);  // cut to the buffer
  EXPECT_EQ(std::u16string(buf), u"dvaj");
  EXPECT_EQ(LoadStringW(nullptr, 2, buf, 8), 0);  // an empty entry
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(LoadStringW(nullptr, 500, buf, 8), 0);
  const char16_t *text = nullptr;
  alignas(8) char16_t slot[8];
  // A size of 0 stores a pointer to the resource text instead of copying it; the text is read by
  // the returned length.
  EXPECT_EQ(LoadStringW(nullptr, 20, slot, 0), 7);
  std::memcpy(&text, slot, sizeof text);
  EXPECT_EQ(std::u16string(text, 7), u"dvajset");
}

TEST(Resources, EachModuleHasItsOwnTable) {
  void *m = dlopen(TEST_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(m, nullptr) << dlerror();
  char16_t buf[8];
  EXPECT_EQ(LoadStringW(m, 1, buf, 8), 4);
  EXPECT_EQ(std::u16string(buf), u"eins");
  EXPECT_EQ(FindResourceExW(m, RT_STRING, MAKEINTRESOURCEW(1), 0x0424), nullptr);
  dlclose(m);
  // A module without resources, whose dependencies may have some.
  void *libm = dlopen("libm.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!libm) libm = dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(libm, nullptr);
  EXPECT_EQ(FindResourceExW(libm, RT_STRING, MAKEINTRESOURCEW(1), 0x0409), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
  dlclose(libm);
}

}  // namespace
