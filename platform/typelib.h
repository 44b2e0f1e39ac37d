// Type libraries: a module describes its automation interfaces in a table
// that stands for its TYPELIB resource. Registration writes the keys that
// late-bound callers look up: HKEY_CLASSES_ROOT\TypeLib\{libid}\<major>.<minor>
// (with <lcid>\win64 = the module's path, FLAGS and HELPDIR) and, for every
// interface, HKEY_CLASSES_ROOT\Interface\{iid} (its name, the automation
// proxy ProxyStubClsid32 and TypeLib with its Version).
#pragma once

#include <cstddef>

#include "platform/dispatch.h"

struct TypeLibInterface {
  IID iid;
  const OLECHAR *name;
  // The interface's members; null for an interface that is not dispatchable.
  DispatchTable *info;
};

struct TypeLibrary {
  GUID libid;
  WORD major;
  WORD minor;
  LCID lcid;
  const OLECHAR *name;         // the library's name, as "OraMS"
  const OLECHAR *description;  // its help string, as "OraMS 1.0 Type Library"
  const TypeLibInterface *interfaces;
  size_t count;
};

inline constexpr CLSID CLSID_PSOAInterface = {
    0x00020424, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

constexpr HRESULT TYPE_E_REGISTRYACCESS = MakeHresult(0x8002801Cu);
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = MakeHresult(0x8002801Du);

// S_OK, or TYPE_E_REGISTRYACCESS when a key cannot be written.
HRESULT RegisterTypeLibrary(const TypeLibrary &library, const OLECHAR *modulePath, const OLECHAR *helpDir);
// Removes what RegisterTypeLibrary wrote (the library's other versions stay);
// TYPE_E_LIBNOTREGISTERED when this version was not registered.
HRESULT UnRegisterTypeLibrary(const TypeLibrary &library);
// The type information of one of the library's interfaces (not counted);
// TYPE_E_ELEMENTNOTFOUND when it has none.
HRESULT GetTypeInfoOfGuid(const TypeLibrary &library, REFIID iid, ITypeInfo **info);
