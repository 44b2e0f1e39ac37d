/*
 * Finds resources in a module's generated table and hands out pointers straight into it, so
 * nothing is copied except the text that LoadStringW puts into the caller's buffer. The handle
 * first goes through TableOf, which tells three kinds apart by the two low bits and yields a table
 * of the right version or null. Find then scans the entries in table order and reports how far the
 * match got, which becomes the last error. The HRSRC given out is the address of the table's
 * entry, so it is good only as long as that table stays loaded.
 */
#include "platform/resources.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/locale.h"
#include "platform/module_internal.h"
#include "platform/resource_table.h"

namespace {

// The program is opened once, on the first call, and the handle is kept for the life of the
// process.
void *ProgramHandle() {
  static void *program = dlopen(nullptr, RTLD_LAZY);
  return program;
}

// The module's own table: a dependency's table found through the module's
// search scope does not count.
const ResourceTable *TableOf(HMODULE module) {
  // A linked-in table: its address with bit 0 set, which no dlopen handle has.
  if (reinterpret_cast<uintptr_t>(module) & 1) {
    auto *table = reinterpret_cast<const ResourceTable *>(reinterpret_cast<uintptr_t>(module) - 1);
    return table->version == kResourceTableVersion ? table : nullptr;
  }
  // A file loaded as data: its own table, or a shared object's.
  if (reinterpret_cast<uintptr_t>(module) & 2) {
    const ResourceTable *table = nullptr;
    void *shared = nullptr;
    // Exactly one of two results counts here: a shared object's handle goes on to the symbol
    // search below, otherwise the file's own table is the answer.
    if (!DataModuleTable(module, &table, &shared)) return nullptr;
    if (!shared) return table;
    module = static_cast<HMODULE>(shared);
  }
  void *handle = module ? module : ProgramHandle();
  if (!handle) return nullptr;
  // dlsym on a handle also searches the module's dependencies, so a module without resources could
  // get a library's table. The link map of the object holding the symbol must therefore equal the
  // handle's own.
  void *symbol = dlsym(handle, kResourceTableSymbol);
  if (!symbol) return nullptr;
  struct link_map *own = nullptr, *holder = nullptr;
  Dl_info info;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0) return nullptr;
  if (!dladdr1(symbol, &info, reinterpret_cast<void **>(&holder), RTLD_DL_LINKMAP)) return nullptr;
  if (own != holder) return nullptr;
  auto *table = static_cast<const ResourceTable *>(symbol);
  return table->version == kResourceTableVersion ? table : nullptr;
}

char16_t Upper(char16_t c) { return c >= 'a' && c <= 'z' ? static_cast<char16_t>(c - 32) : c; }

// A number matches only an entry without a name, and a string only an entry with one: the key 5
// never matches an entry named "5".
bool Matches(const char16_t *key, uint32_t number, const char16_t *entryName) {
  if (IS_INTRESOURCE(key)) return !entryName && number == reinterpret_cast<uintptr_t>(key);
  if (!entryName) return false;
  size_t i = 0;
  for (; key[i] && entryName[i]; ++i)
    if (Upper(key[i]) != Upper(entryName[i])) return false;
  // The loop stops at the first terminator, so the two are equal only if both strings end here;
  // "AB" against "ABC" compares 0 with 'C' and fails.
  return key[i] == entryName[i];
}

// The error moves only forward, from type to name to language, and means something only when the
// result is null.
const ResourceEntry *Find(const ResourceTable *t, const char16_t *type, const char16_t *name,
                          bool anyLanguage, WORD language, DWORD &error) {
  error = ERROR_RESOURCE_TYPE_NOT_FOUND;
  for (uint32_t i = 0; i < t->count; ++i) {
    const ResourceEntry &e = t->entries[i];
    if (!Matches(type, e.type, e.typeName)) continue;
    // Without this test a later entry of the same type but another name would turn "language not
    // found" back into "name not found".
    if (error == ERROR_RESOURCE_TYPE_NOT_FOUND) error = ERROR_RESOURCE_NAME_NOT_FOUND;
    if (!Matches(name, e.id, e.name)) continue;
    error = ERROR_RESOURCE_LANG_NOT_FOUND;
    if (anyLanguage || e.language == language) return &e;
  }
  return nullptr;
}

}  // namespace

// Sets the bit that TableOf takes off again; the alignment of the table leaves it free. A null
// table gives a null handle, which the resource calls take for the program.
HMODULE ResourceTableHandle(const ResourceTable *table) {
  return table ? reinterpret_cast<HMODULE>(reinterpret_cast<uintptr_t>(table) | 1) : nullptr;
}

HRSRC FindResourceExW(HMODULE module, const char16_t *type, const char16_t *name, WORD language) {
  if (!type || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const ResourceTable *t = TableOf(module);
  if (!t) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  if (language == LANG_USER_DEFAULT_ID) language = GetUserDefaultLangID();
  DWORD error;
  const ResourceEntry *e = Find(t, type, name, false, language, error);
  // Each wider search runs only after the narrower one found nothing, and the error reported is
  // that of the last one run.
  if (!e && language == LANG_NEUTRAL_ID) {
    e = Find(t, type, name, false, LANG_ENGLISH_US, error);
    if (!e) e = Find(t, type, name, true, 0, error);
  }
  if (!e) SetLastError(error);
  return e;
}

// Type and name come in the opposite order to FindResourceExW.
HRSRC FindResourceW(HMODULE module, const char16_t *name, const char16_t *type) {
  return FindResourceExW(module, type, name, LANG_NEUTRAL_ID);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return static_cast<const ResourceEntry *>(resource)->data;
}

LPVOID LockResource(HGLOBAL data) { return const_cast<void *>(data); }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return static_cast<const ResourceEntry *>(resource)->size;
}

int LoadStringW(HMODULE module, UINT id, WCHAR *buffer, int n) {
  if (!buffer || n < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // String 18 is in block 18 / 16 + 1 = 2 as entry 18 % 16 = 2.
  HRSRC r = FindResourceW(module, MAKEINTRESOURCEW(id / 16 + 1), RT_STRING);
  const auto *p = r ? static_cast<const char16_t *>(LockResource(LoadResource(module, r))) : nullptr;
  if (!p) {
    if (n) buffer[0] = 0;
    return 0;
  }
  size_t units = SizeofResource(module, r) / sizeof(char16_t), at = 0;
  // Each entry is a length followed by that many units, without a terminator. For entry 2 of
  // {2,'a','b',0,3,'x','y','z'} the position goes 0, 3, 4; the length there is 3 and the text
  // starts at 5.
  for (UINT k = id % 16; k; --k) {
    if (at >= units) break;
    at += 1 + p[at];
  }
  size_t len = at < units ? p[at] : 0;
  if (at + 1 + len > units) len = 0;  // a block cut short holds no text
  const char16_t *text = p + at + 1;
  // The text behind this pointer is not terminated, so the caller must use the returned length.
  if (n == 0) {
    const char16_t *where = len ? text : nullptr;
    std::memcpy(buffer, &where, sizeof where);  // the caller's buffer holds a pointer
    return static_cast<int>(len);
  }
  // One unit is kept for the terminator: n = 4 copies at most 3 units, and n = 1 writes the
  // terminator alone.
  size_t copy = len < static_cast<size_t>(n) - 1 ? len : static_cast<size_t>(n) - 1;
  std::memcpy(buffer, text, copy * sizeof(char16_t));
  buffer[copy] = 0;
  if (!len) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return static_cast<int>(copy);
}
