// Disk files on POSIX descriptors, with the Win32 file calls' semantics and
// error numbers. Paths are UTF-16 with '/' separators.
#pragma once

#include "platform/time.h"
#include "platform/win32.h"

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD FILE_WRITE_ATTRIBUTES = 0x0100;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_SPARSE_FILE = 0x200;
constexpr DWORD FILE_ATTRIBUTE_COMPRESSED = 0x800;
constexpr DWORD FILE_ATTRIBUTE_ENCRYPTED = 0x4000;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000u;
constexpr DWORD FILE_FLAG_NO_BUFFERING = 0x20000000u;
constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000u;
constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000u;
constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000u;
// The last component of the path is never followed when it is a link.
constexpr DWORD FILE_FLAG_OPEN_REPARSE_POINT = 0x00200000u;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;

constexpr DWORD FILE_TYPE_UNKNOWN = 0;
constexpr DWORD FILE_TYPE_DISK = 1;
constexpr DWORD FILE_TYPE_CHAR = 2;
constexpr DWORD FILE_TYPE_PIPE = 3;

constexpr DWORD STD_INPUT_HANDLE = static_cast<DWORD>(-10);
constexpr DWORD STD_OUTPUT_HANDLE = static_cast<DWORD>(-11);
constexpr DWORD STD_ERROR_HANDLE = static_cast<DWORD>(-12);

constexpr DWORD FSCTL_SET_COMPRESSION = 0x9C040;
constexpr DWORD FSCTL_SET_SPARSE = 0x900C4;

// A failed read or write into memory the caller cannot access.
constexpr DWORD ERROR_NOACCESS = 998;

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  void *lpSecurityDescriptor;
  BOOL bInheritHandle;
};

struct WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
};

struct BY_HANDLE_FILE_INFORMATION {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD dwVolumeSerialNumber;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD nNumberOfLinks;
  DWORD nFileIndexHigh;
  DWORD nFileIndexLow;
};

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard = 0 };

HANDLE CreateFileW(const WCHAR *path, DWORD access, DWORD share, const SECURITY_ATTRIBUTES *security,
                   DWORD disposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, void *buffer, DWORD toRead, DWORD *read, void *overlapped);
BOOL WriteFile(HANDLE file, const void *data, DWORD toWrite, DWORD *written, void *overlapped);
BOOL FlushFileBuffers(HANDLE file);
BOOL SetFilePointerEx(HANDLE file, LONGLONG distance, LONGLONG *newPosition, DWORD method);
BOOL GetFileSizeEx(HANDLE file, LONGLONG *size);
BOOL SetEndOfFile(HANDLE file);
BOOL LockFile(HANDLE file, DWORD offsetLow, DWORD offsetHigh, DWORD lengthLow, DWORD lengthHigh);
BOOL UnlockFile(HANDLE file, DWORD offsetLow, DWORD offsetHigh, DWORD lengthLow, DWORD lengthHigh);
BOOL GetFileTime(HANDLE file, FILETIME *creation, FILETIME *access, FILETIME *write);
BOOL SetFileTime(HANDLE file, const FILETIME *creation, const FILETIME *access, const FILETIME *write);
BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION *info);
BOOL DeviceIoControl(HANDLE file, DWORD code, void *in, DWORD inSize, void *out, DWORD outSize,
                     DWORD *returned, void *overlapped);
DWORD GetFileType(HANDLE file);
HANDLE GetStdHandle(DWORD which);
// The descriptor behind a file handle, -1 for none.
int FileDescriptor(HANDLE file);

BOOL GetFileAttributesExW(const WCHAR *path, GET_FILEEX_INFO_LEVELS level, void *info);
DWORD GetFileAttributesW(const WCHAR *path);
BOOL SetFileAttributesW(const WCHAR *path, DWORD attributes);

// Closes a file handle; false (with ERROR_INVALID_HANDLE) when it is none.
BOOL CloseFileHandle(HANDLE file);
// True for a handle this layer opened and has not closed.
bool IsFileHandle(HANDLE h);
// A second handle on the same open file (shared position and locks), or
// null with the last error set.
HANDLE DuplicateFileHandle(HANDLE file);

// Path conversions at the platform boundary.
bool PathToUtf8(const WCHAR *path, char *out, size_t outSize);

// What a security descriptor that admits only the owner gives: nobody else
// may read or write the open file. FALSE with the last error.
BOOL RestrictFileToOwner(HANDLE file);

// The absolute path of an existing file or folder with every link, "." and
// ".." resolved (what GetFinalPathNameByHandleW gives for it opened). The
// length without the terminator; with a buffer too small (or none) the size
// needed with it; 0 with the last error when the path does not exist.
DWORD GetFinalPathNameW(const WCHAR *path, WCHAR *buffer, DWORD size);

// File-system operations. Paths are UTF-16 with '/' separators.
BOOL DeleteFileW(const WCHAR *path);
// Fails with ERROR_ALREADY_EXISTS when the target exists. A file moves to
// another file system by a copy and a delete; a folder cannot
// (ERROR_NOT_SAME_DEVICE).
BOOL MoveFileW(const WCHAR *from, const WCHAR *to);
// Copies the bytes, the permission bits and the access and write times.
// With failIfExists an existing target gives ERROR_FILE_EXISTS; otherwise it
// is replaced. A file copied onto itself gives ERROR_SHARING_VIOLATION.
BOOL CopyFileW(const WCHAR *from, const WCHAR *to, BOOL failIfExists);
// A missing parent gives ERROR_PATH_NOT_FOUND, an existing name
// ERROR_ALREADY_EXISTS. The Ex form gives the new folder the permission
// bits of the template folder.
BOOL CreateDirectoryW(const WCHAR *path, const SECURITY_ATTRIBUTES *security);
BOOL CreateDirectoryExW(const WCHAR *templatePath, const WCHAR *path, const SECURITY_ATTRIBUTES *security);

// Version resources. A file has one when it is a module already loaded in
// the process (also one loaded as a data file), or a UI-language module
// (.tjv), whose resources hold RT_VERSION 1 in the Windows layout
// (VS_VERSIONINFO with the fixed file information,
// platform/resource_formats.h); a shared object is never loaded for the
// question. Others fail with ERROR_RESOURCE_TYPE_NOT_FOUND, a malformed
// .tjv with ERROR_BAD_EXE_FORMAT.
struct VS_FIXEDFILEINFO {
  DWORD dwSignature;  // 0xFEEF04BD
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};
DWORD GetFileVersionInfoSizeW(const WCHAR *path, DWORD *handle);
BOOL GetFileVersionInfoW(const WCHAR *path, DWORD handle, DWORD size, void *data);
// A value by its path of keys: "\" gives the fixed file information,
// "\VarFileInfo\Translation" the (language, code page) pairs, one DWORD
// each with the language in the low word.
BOOL VerQueryValueW(const void *block, const WCHAR *subBlock, void **value, UINT *length);
