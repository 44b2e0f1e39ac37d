// The reader's UI-language modules as the application base reads them:
// the first translation, the language's own name, the UI extension
// library's strings and templates in that language only.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/module.h"
#include "platform/resource_formats.h"
#include "platform/resources.h"

namespace {

// One built module and what it must hold. The file's version block has to name language and
// codePage as its first translation, and no tested string may turn up under other, the language of
// the second module.
struct Module {
  const char *path;
  WORD language, codePage, other;
  const char16_t *name;      // string 28427
  const char16_t *checkBox;  // string 28435, also the message box's check box
};

const Module kModules[] = {
    {ORAMINI_SL, 0x0424, 1250, 0x0409, u"Slovenščina", u"Tega sporočila ne prikaži več"},
    {ORAMINI_EN, 0x0409, 1252, 0x0424, u"English", u"Do not show this message again"},
};

std::u16string StringOf(HMODULE m, UINT id, WORD language) {
  HRSRC r = FindResourceExW(m, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
  if (!r) return u"<none>";
  const auto *p = static_cast<const char16_t *>(LockResource(LoadResource(m, r)));
  size_t at = 0;
  // An entry is a length unit followed by that many units with no terminator, so reaching entry k
  // means stepping over the k entries before it.
  for (UINT k = id % 16; k; --k) at += 1 + p[at];
  return std::u16string(p + at + 1, p[at]);
}

// Collects the control ids in template order. A template that is missing or unreadable gives the
// single id 0xFFFFFFFF, so it cannot pass for a dialog without controls, which 28417 is expected
// to be.
std::vector<uint32_t> ControlIds(HMODULE m, UINT id, WORD language) {
  HRSRC r = FindResourceExW(m, RT_DIALOG, MAKEINTRESOURCEW(id), language);
  DialogTemplate d;
  std::vector<uint32_t> ids;
  if (r && ReadDialogTemplate(LockResource(LoadResource(m, r)), SizeofResource(m, r), d))
    for (const DialogControl &c : d.controls) ids.push_back(c.id);
  else
    ids.push_back(0xFFFFFFFF);
  return ids;
}

TEST(UiLanguageModules, TranslationNameStringsAndTemplates) {
  for (const Module &mod : kModules) {
    SCOPED_TRACE(mod.path);
    const std::u16string path = Utf8ToUtf16(mod.path);
    DWORD handle = 0, size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), handle, size, block.data()));
    void *value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
    // One translation is two WORDs, language then code page, hence 4 bytes. Further pairs may
    // follow and are not compared.
    ASSERT_GE(length, 4u);
    WORD first[2];
    std::memcpy(first, value, 4);
    EXPECT_EQ(first[0], mod.language);
    EXPECT_EQ(first[1], mod.codePage);

    HMODULE m = LoadLibraryExW(path.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(m, nullptr) << GetLastError();
    EXPECT_EQ(StringOf(m, 28427, mod.language), mod.name);
    EXPECT_EQ(StringOf(m, 28435, mod.language), mod.checkBox);
    std::vector<UINT> ids;
    // These ids span two string blocks, 28416 to 28431 and 28432 to 28447, so both are looked up
    // in each language.
    for (UINT id = 28416; id <= 28435; ++id)
      if (id != 28430) ids.push_back(id);
    ids.push_back(57120);
    ids.push_back(57344);
    for (UINT id : ids) {
      // Both checks are needed: the first catches a missing block, the second an empty entry in a
      // block that is there.
      EXPECT_NE(StringOf(m, id, mod.language), u"<none>") << id;
      EXPECT_NE(StringOf(m, id, mod.language), u"") << id;
      EXPECT_EQ(StringOf(m, id, mod.other), u"<none>") << id;  // one language a module
    }
    EXPECT_NE(StringOf(m, 57120, mod.language).find(u"%1"), std::u16string::npos);

    EXPECT_EQ(ControlIds(m, 28416, mod.language), (std::vector<uint32_t>{8, 9, 10, 1, 2, 6, 7}));
    EXPECT_EQ(ControlIds(m, 28417, mod.language), (std::vector<uint32_t>{}));
    EXPECT_EQ(ControlIds(m, 28418, mod.language), (std::vector<uint32_t>{8, 9, 10, 11, 12}));
    HRSRC r = FindResourceExW(m, RT_DIALOG, MAKEINTRESOURCEW(28416), mod.language);
    DialogTemplate box;
    ASSERT_TRUE(r && ReadDialogTemplate(LockResource(LoadResource(m, r)), SizeofResource(m, r), box));
    // Index 2 is the control with id 10 in the order expected above.
    EXPECT_EQ(box.controls[2].text.text, mod.checkBox);
    for (const DialogControl &c : box.controls)
      EXPECT_FALSE(c.style & 0x10000000u) << c.id;  // all start hidden

    // The link cursor, whatever the language.
    r = FindResourceExW(m, RT_GROUP_CURSOR, MAKEINTRESOURCEW(28416), 0);
    std::vector<CursorDirectoryEntry> images;
    ASSERT_TRUE(r && ReadCursorDirectory(LockResource(LoadResource(m, r)), SizeofResource(m, r), images));
    ASSERT_EQ(images.size(), 1u);
    // The group holds only a directory; the picture is a resource of its own, found by the id in
    // the directory's entry.
    r = FindResourceExW(m, RT_CURSOR, MAKEINTRESOURCEW(images[0].id), 0);
    CursorImage cursor;
    ASSERT_TRUE(r && ReadCursorImage(LockResource(LoadResource(m, r)), SizeofResource(m, r), cursor));
    EXPECT_EQ(cursor.image.width, 32);
    EXPECT_TRUE(FreeLibrary(m));
  }
}

}  // namespace
