/*
 * Reads a whole folder when a search starts, keeps the names that match and sorts them, then hands
 * them out one at a time. FindFirstFileW builds the Search and reports its first entry,
 * FindNextFileW steps on through the list and FindClose ends it. The handle is the Search pointer
 * itself, so gSearches, guarded by gLock, tells open searches from other values before the pointer
 * is used. Attributes are looked up as each entry is reported, so they may be newer than the list
 * of names.
 */
#include "platform/findfile.h"

#include <dirent.h>
#include <errno.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/codepage.h"
#include "platform/ctype16.h"
#include "platform/file.h"

namespace {

struct Search {
  std::string folder;  // UTF-8, with its final '/', or empty
  std::vector<std::u16string> names;
  size_t next = 0;
};

std::mutex gLock;
std::unordered_set<Search *> gSearches;

// Compares the pointer without reading through it, so a closed or foreign handle can be asked
// about.
bool Live(Search *s) {
  std::lock_guard<std::mutex> g(gLock);
  return gSearches.count(s) != 0;
}

// Wildcard match that returns to the last '*' on a mismatch: linear in
// the pattern times the name.
bool MatchFrom(const char16_t *p, const char16_t *n) {
  // star is the pattern just after the last '*', resume the place in the name where its run ends.
  // For "*ab" against "aab" the second 'a' fails against 'b', so the run grows to one character
  // and "ab" is tried again from there.
  const char16_t *star = nullptr, *resume = nullptr;
  while (*n) {
    if (*p == u'*') {
      star = ++p;
      resume = n;
    } else if (*p && (*p == u'?' || towlower16(*p) == towlower16(*n))) {
      ++p;
      ++n;
    } else if (star) {
      p = star;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (*p == u'*') ++p;
  return !*p;
}

bool Before(const std::u16string &a, const std::u16string &b) {
  auto dot = [](const std::u16string &s) { return s == u"." ? 0 : s == u".." ? 1 : 2; };
  if (dot(a) != dot(b)) return dot(a) < dot(b);
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = towlower16(a[i]), y = towlower16(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

void Fill(const Search &s, WIN32_FIND_DATAW *data) {
  const std::u16string &name = s.names[s.next];
  std::memset(data, 0, sizeof *data);
  // The name fits with its terminator: FindFirstFileW drops names of MAX_PATH units or more, and
  // the memset supplies the zero.
  std::memcpy(data->cFileName, name.data(), name.size() * sizeof(char16_t));
  std::u16string folder, path;
  folder = Utf8ToUtf16(s.folder);
  path = folder + name;
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a)) {
    data->dwFileAttributes = a.dwFileAttributes;
    data->ftCreationTime = a.ftCreationTime;
    data->ftLastAccessTime = a.ftLastAccessTime;
    data->ftLastWriteTime = a.ftLastWriteTime;
    data->nFileSizeHigh = a.nFileSizeHigh;
    data->nFileSizeLow = a.nFileSizeLow;
  } else {
    // Gone since the folder was read, or a link to nothing.
    data->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
  }
}

}  // namespace

bool MatchesFilePattern(const WCHAR *pattern, const WCHAR *name) {
  if (!pattern || !name) return false;
  if (!std::char_traits<char16_t>::compare(pattern, u"*.*", 4)) pattern = u"*";
  return MatchFrom(pattern, name);
}

HANDLE FindFirstFileW(const WCHAR *pattern, WIN32_FIND_DATAW *data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::u16string p(pattern);
  size_t slash = p.find_last_of(u'/');
  // The '/' stays with the folder, so "/x*" searches the root and Fill can simply append the name.
  std::u16string folder = slash == std::u16string::npos ? u"" : p.substr(0, slash + 1);
  std::u16string name = slash == std::u16string::npos ? p : p.substr(slash + 1);
  const std::string folder8 = Utf16ToUtf8(folder);
  DIR *dir = opendir(folder8.empty() ? "." : folder8.c_str());
  if (!dir) {
    int e = errno;
    SetLastError(e == ENOENT || e == ENOTDIR ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(e));
    return INVALID_HANDLE_VALUE;
  }
  auto *s = new (std::nothrow) Search;
  if (!s) {
    closedir(dir);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  s->folder = folder8;
  while (struct dirent *e = readdir(dir)) {
    bool valid;
    std::u16string n = Utf8ToUtf16(e->d_name, kUpToNul, &valid);
    if (!valid || n.size() >= MAX_PATH) continue;
    // A pattern ending in '/' has no name part and matches nothing, which ends in
    // ERROR_FILE_NOT_FOUND.
    if (!name.empty() && MatchesFilePattern(name.c_str(), n.c_str())) s->names.push_back(std::move(n));
  }
  closedir(dir);
  if (s->names.empty()) {
    delete s;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(s->names.begin(), s->names.end(), Before);
  Fill(*s, data);
  {
    std::lock_guard<std::mutex> g(gLock);
    gSearches.insert(s);
  }
  return s;
}

BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW *data) {
  auto *s = static_cast<Search *>(search);
  if (!Live(s)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // next is the entry reported last: with three names the search ends once it is 2, and it stays
  // there.
  if (s->next + 1 >= s->names.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  ++s->next;
  Fill(*s, data);
  return TRUE;
}

BOOL FindClose(HANDLE search) {
  auto *s = static_cast<Search *>(search);
  {
    std::lock_guard<std::mutex> g(gLock);
    if (!gSearches.erase(s)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  delete s;
  return TRUE;
}
