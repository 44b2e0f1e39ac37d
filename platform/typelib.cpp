/*
 * Writes a TypeLibrary table to the registry as keys, removes those keys again, and finds an
 * interface's type information by its IID. Registration and removal build their key paths
 * separately from the same small text helpers, so a change to a path on one side must be made on
 * the other. Nothing is remembered between calls: the state is in the registry and the caller's
 * table.
 */
#include "platform/typelib.h"

#include <cstdio>
#include <string>

#include "platform/registry.h"

namespace {

std::u16string Text(REFGUID g) {
  // 38 characters for the braces, hyphens and 32 hex digits, plus the terminator.
  OLECHAR buf[39];
  StringFromGUID2(g, buf, 39);
  return buf;
}

// Widens each char by itself, so it is right for ASCII only.
std::u16string Ascii(const char *s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

// Lower case, without prefix or leading zeros: 1033 gives "409".
std::u16string Hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%x", v);
  return Ascii(buf);
}

// Both parts are hexadecimal, so version 10.2 becomes "a.2".
std::u16string Version(const TypeLibrary &l) { return Hex(l.major) + u"." + Hex(l.minor); }

// Creates the key (with its parents) and sets one string value (null name:
// the default value).
bool SetString(const std::u16string &key, const OLECHAR *name, const std::u16string &value) {
  HKEY h;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) !=
      ERROR_SUCCESS)
    return false;
  // The size is in bytes and includes the terminator, as REG_SZ requires.
  LONG r = RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(OLECHAR)));
  RegCloseKey(h);
  return r == ERROR_SUCCESS;
}

// A key that cannot be opened counts as having no subkeys.
bool HasSubKeys(const std::u16string &key) {
  HKEY h;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  DWORD keys = 0;
  RegQueryInfoKeyW(h, nullptr, nullptr, nullptr, &keys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
  RegCloseKey(h);
  return keys != 0;
}

}  // namespace

HRESULT RegisterTypeLibrary(const TypeLibrary &library, const OLECHAR *modulePath, const OLECHAR *helpDir) {
  const std::u16string lib = u"TypeLib\\" + Text(library.libid) + u"\\" + Version(library);
  // The chain stops at the first failed write and the loop below then does not run; keys already
  // written stay, and a repeated call overwrites them.
  bool ok = SetString(lib, nullptr, library.description ? library.description : u"") &&
            SetString(lib + u"\\" + Hex(library.lcid) + u"\\win64", nullptr, modulePath ? modulePath : u"") &&
            SetString(lib + u"\\FLAGS", nullptr, u"0") &&
            SetString(lib + u"\\HELPDIR", nullptr, helpDir ? helpDir : u"");
  for (size_t i = 0; ok && i < library.count; ++i) {
    const TypeLibInterface &f = library.interfaces[i];
    const std::u16string key = u"Interface\\" + Text(f.iid);
    ok = SetString(key, nullptr, f.name ? f.name : u"") &&
         SetString(key + u"\\ProxyStubClsid32", nullptr, Text(CLSID_PSOAInterface)) &&
         SetString(key + u"\\TypeLib", nullptr, Text(library.libid)) &&
         SetString(key + u"\\TypeLib", u"Version", Version(library));
  }
  return ok ? S_OK : TYPE_E_REGISTRYACCESS;
}

HRESULT UnRegisterTypeLibrary(const TypeLibrary &library) {
  const std::u16string root = u"TypeLib\\" + Text(library.libid);
  const std::u16string lib = root + u"\\" + Version(library);
  // Any failure here ends the call before the interface keys are touched.
  if (RegDeleteTreeW(HKEY_CLASSES_ROOT, lib.c_str()) != ERROR_SUCCESS) return TYPE_E_LIBNOTREGISTERED;
  // The parent key is shared by all versions of the library, so it goes only when the last one has
  // gone.
  if (!HasSubKeys(root)) RegDeleteKeyW(HKEY_CLASSES_ROOT, root.c_str());
  for (size_t i = 0; i < library.count; ++i) {
    const std::u16string key = u"Interface\\" + Text(library.interfaces[i].iid);
    // The result is ignored, so an interface key already missing does not fail the removal.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
  }
  return S_OK;
}

HRESULT GetTypeInfoOfGuid(const TypeLibrary &library, REFIID iid, ITypeInfo **info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  // An entry that matches but has no type information is passed over, and the caller gets
  // TYPE_E_ELEMENTNOTFOUND with a null pointer.
  for (size_t i = 0; i < library.count; ++i)
    if (IsEqualIID(library.interfaces[i].iid, iid) && library.interfaces[i].info) {
      *info = library.interfaces[i].info;
      return S_OK;
    }
  return TYPE_E_ELEMENTNOTFOUND;
}
