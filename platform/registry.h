// The registry: a file-backed store with two roots, the machine's and the
// user's, each one human-readable text file in its own directory
// (ORATEL_REGISTRY_MACHINE, default /etc/oratel; ORATEL_REGISTRY_USER, default
// $XDG_CONFIG_HOME/oratel or ~/.config/oratel). Key and value names compare
// without case; values keep their type and exact bytes. Every change is made
// under a lock on the root and written to a new file that replaces the old
// one, so concurrent processes keep each other's writes and a crash leaves
// the previous file whole. The functions return Win32 error numbers.
#pragma once

#include <string>

#include "platform/win32.h"

struct HKEY__;
using HKEY = HKEY__ *;
using PHKEY = HKEY *;
using REGSAM = DWORD;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u));

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
constexpr DWORD REG_LINK = 6;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
constexpr REGSAM MAXIMUM_ALLOWED = 0x02000000;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_OPTION_VOLATILE = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr DWORD REG_NOTIFY_CHANGE_NAME = 0x1;
constexpr DWORD REG_NOTIFY_CHANGE_ATTRIBUTES = 0x2;
constexpr DWORD REG_NOTIFY_CHANGE_LAST_SET = 0x4;
constexpr DWORD REG_NOTIFY_CHANGE_SECURITY = 0x8;
constexpr DWORD REG_NOTIFY_THREAD_AGNOSTIC = 0x10000000;

// The store of a root could not be parsed; it is left as it is.
constexpr DWORD ERROR_REGISTRY_CORRUPT = 1015;
// The key behind an open handle was deleted.
constexpr DWORD ERROR_KEY_DELETED = 1018;

// Longest key name and value name, in characters.
constexpr DWORD REG_MAX_KEY_NAME = 255;
constexpr DWORD REG_MAX_VALUE_NAME = 16383;

LONG RegOpenKeyExW(HKEY key, const WCHAR *subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCreateKeyExW(HKEY key, const WCHAR *subKey, DWORD reserved, WCHAR *keyClass, DWORD options,
                     REGSAM access, void *security, PHKEY result, DWORD *disposition);
LONG RegCloseKey(HKEY key);
LONG RegFlushKey(HKEY key);

// With data null the size alone is returned; a buffer that is too small
// gives ERROR_MORE_DATA and the size needed.
LONG RegQueryValueExW(HKEY key, const WCHAR *name, DWORD *reserved, DWORD *type, BYTE *data, DWORD *size);
LONG RegSetValueExW(HKEY key, const WCHAR *name, DWORD reserved, DWORD type, const BYTE *data, DWORD size);
LONG RegDeleteValueW(HKEY key, const WCHAR *name);

// Refuses (ERROR_ACCESS_DENIED) a key that still has sub-keys.
LONG RegDeleteKeyW(HKEY key, const WCHAR *subKey);
// Deletes subKey with everything below it; with subKey null, everything
// below key and its values.
LONG RegDeleteTreeW(HKEY key, const WCHAR *subKey);

// Sub-keys come in the order of their case-folded names, values in the order
// they were first written; past the last one ERROR_NO_MORE_ITEMS.
// *nameSize: room in characters with the terminator; on return the length.
LONG RegEnumKeyExW(HKEY key, DWORD index, WCHAR *name, DWORD *nameSize, DWORD *reserved, WCHAR *keyClass,
                   DWORD *classSize, void *lastWriteTime);
LONG RegEnumValueW(HKEY key, DWORD index, WCHAR *name, DWORD *nameSize, DWORD *reserved, DWORD *type,
                   BYTE *data, DWORD *dataSize);
LONG RegQueryInfoKeyW(HKEY key, WCHAR *keyClass, DWORD *classSize, DWORD *reserved, DWORD *subKeys,
                      DWORD *maxSubKeyLen, DWORD *maxClassLen, DWORD *values, DWORD *maxValueNameLen,
                      DWORD *maxValueLen, DWORD *securitySize, void *lastWriteTime);

// One notification of the next change of key (its values, its sub-keys and,
// with watchSubtree, everything below it), made by this or another process.
// Asynchronous: the event is signalled then; otherwise the call waits for it.
// Closing the key or deleting it counts as a change. A request for value
// changes also fires when a sub-key is added to or removed from its scope.
LONG RegNotifyChangeKeyValue(HKEY key, BOOL watchSubtree, DWORD filter, HANDLE event, BOOL asynchronous);

// %NAME% replaced by the environment variable; unknown names stay as they
// are. Returns the characters needed with the terminator (0 on failure);
// the output is written only when it fits.
DWORD ExpandEnvironmentStringsW(const WCHAR *source, WCHAR *destination, DWORD size);

// The directory of a root (HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER).
std::string RegistryRootDirectory(HKEY root);
// Why the last operation on this thread met ERROR_REGISTRY_CORRUPT (file,
// line and reason), empty otherwise.
std::string RegistryCorruptionMessage();

// Text form of a key and everything below it, with full key paths
// ("HKEY_CURRENT_USER\Software\..."), and its import. Import merges: keys are
// created, values written; on a syntax error nothing is written and the
// message says where.
LONG RegExportText(HKEY root, const WCHAR *subKey, std::string &text);
LONG RegImportText(const std::string &text, std::string &message);
