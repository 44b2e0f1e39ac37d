// Resources of a module: the table generated into each module at build time
// from its resource source files, keyed by (type, name, language). A module
// handle is what dlopen gives; null stands for the program. String tables
// keep the Windows layout: string id lives in block id / 16 + 1 as entry
// id % 16, a block being 16 counted UTF-16 strings.
#pragma once

#include <cstdint>

#include "platform/win32.h"

using HRSRC = const void *;
using HGLOBAL = const void *;

// A numeric type or name travels in a pointer below 0x10000.
inline const char16_t *MAKEINTRESOURCEW(uintptr_t id) { return reinterpret_cast<const char16_t *>(id); }
inline bool IS_INTRESOURCE(const char16_t *p) { return reinterpret_cast<uintptr_t>(p) < 0x10000; }

inline const char16_t *const RT_CURSOR = MAKEINTRESOURCEW(1);
inline const char16_t *const RT_BITMAP = MAKEINTRESOURCEW(2);
inline const char16_t *const RT_ICON = MAKEINTRESOURCEW(3);
inline const char16_t *const RT_MENU = MAKEINTRESOURCEW(4);
inline const char16_t *const RT_DIALOG = MAKEINTRESOURCEW(5);
inline const char16_t *const RT_STRING = MAKEINTRESOURCEW(6);
inline const char16_t *const RT_ACCELERATOR = MAKEINTRESOURCEW(9);
inline const char16_t *const RT_RCDATA = MAKEINTRESOURCEW(10);
inline const char16_t *const RT_GROUP_CURSOR = MAKEINTRESOURCEW(12);
inline const char16_t *const RT_GROUP_ICON = MAKEINTRESOURCEW(14);
inline const char16_t *const RT_VERSION = MAKEINTRESOURCEW(16);
inline const char16_t *const RT_TOOLBAR = MAKEINTRESOURCEW(241);

constexpr LANGID LANG_NEUTRAL_ID = 0;
constexpr LANGID LANG_ENGLISH_US = 1033;
// The user's default language (GetUserDefaultLangID).
constexpr LANGID LANG_USER_DEFAULT_ID = 0x0400;

struct ResourceTable;
// A handle for the resource calls that names a table linked into the
// caller under a symbol of its own (tools/resgen.py --symbol) instead of a
// loaded module. It is no module: it cannot be freed or searched for exports.
HMODULE ResourceTableHandle(const ResourceTable *table);

// The resource of exactly this language; 0x0400 stands for the user's
// language. Language 0 (neutral) also takes, in this order, English (United
// States) and then the first language the module has. Null with the last error 1812 (no resources), 1813
// (type), 1814 (name) or 1815 (language) when there is none. Names are compared without regard to ASCII case.
HRSRC FindResourceExW(HMODULE module, const char16_t *type, const char16_t *name, WORD language);
// The same with the neutral language.
HRSRC FindResourceW(HMODULE module, const char16_t *name, const char16_t *type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
inline BOOL FreeResource(HGLOBAL) { return FALSE; }

// String id in the neutral search order. With n = 0 the buffer receives a
// pointer to the read-only text and the result is its length; otherwise at
// most n - 1 units are copied and terminated. 0 when there is no such
// string or it is empty.
int LoadStringW(HMODULE module, UINT id, WCHAR *buffer, int n);
