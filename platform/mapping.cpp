// File mappings: memory-backed ones on POSIX shared memory, read-only ones of
// disk files; and the writing side of the debug-output protocol.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/kernel.h"
#include "platform/kernel_internal.h"

#include <atomic>

namespace kernel {
namespace {

// Kept in the page after the mapping's own bytes.
struct Header {
  // Becomes 1 once the holders and the size are filled in. A new shared memory object reads as
  // zeros, so other processes can wait for the change.
  std::atomic<uint32_t> ready;
  // The creator's exact byte count. The file length alone gives only the page-rounded size.
  uint64_t size;
  // The processes using a named mapping; the last one to leave removes the name.
  SharedHolders holders;
};

size_t PageSize() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

// One mapping behind a handle. Memory-backed ones have a header page behind the data; mappings of
// disk files leave header null and own only the duplicated descriptor. It keeps the base class's
// Waitable, so it cannot be waited on.
class Mapping : public Object {
 public:
  ~Mapping() override {
    if (header) {
      // Leave works inside the header page, so it has to come before munmap. An unnamed mapping
      // has an empty shmName and nothing to unlink.
      if (header->holders.Leave() && !shmName.empty()) shm_unlink(shmName.c_str());
      munmap(header, PageSize());
    }
    if (fd >= 0) close(fd);
  }
  int fd = -1;
  size_t size = 0;      // bytes a view may see
  size_t dataSize = 0;  // the page-rounded start of the header
  Header *header = nullptr;
  std::string shmName;
  bool writable = true;
};

// Guards g_views, which keeps the length of each view by its address: munmap needs a length, but
// UnmapViewOfFile is given only the address.
std::mutex g_viewsLock;
std::map<const void *, size_t> g_views;

}  // namespace
}  // namespace kernel

using namespace kernel;

namespace {

// A read-only mapping of an open disk file: views see its bytes as they are
// on disk, their pages read when first touched.
HANDLE MapFile(HANDLE file, DWORD protect, uint64_t size, const WCHAR *name) {
  if (protect != PAGE_READONLY || (name && *name)) {
    SetLastError(ERROR_NOT_SUPPORTED);  // neither writable nor named file mappings
    return nullptr;
  }
  const int fd = FileDescriptor(file);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const int flags = fcntl(fd, F_GETFL);
  // Pages are mapped for reading, which a descriptor opened only for writing does not allow.
  if (flags < 0 || (flags & O_ACCMODE) == O_WRONLY) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  // Size 0 stands for the whole file as it is now.
  if (size == 0) size = fileSize;
  if (size == 0) {
    SetLastError(ERROR_FILE_INVALID);  // an empty file cannot be mapped
    return nullptr;
  }
  if (size > fileSize) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);  // a read-only mapping cannot grow the file
    return nullptr;
  }
  auto m = std::make_shared<Mapping>();
  // A descriptor of its own lets the mapping outlive the file handle it was made from.
  m->fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (m->fd < 0) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  m->size = static_cast<size_t>(size);
  m->writable = false;
  HANDLE h = Insert(std::move(m));
  if (h) SetLastError(ERROR_SUCCESS);
  return h;
}

}  // namespace

// Looks for a named mapping first in this process's table, then in shared memory, and creates it
// if neither has it. A mapping that was already there still returns a valid handle, with
// ERROR_ALREADY_EXISTS as the last error.
HANDLE CreateFileMappingW(HANDLE file, void *, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                          const WCHAR *name) {
  if (file != INVALID_HANDLE_VALUE)
    return MapFile(file, protect, (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow, name);
  uint64_t size = (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow;
  // The upper limit of 2^40 bytes also keeps the page rounding below from overflowing.
  if (size == 0 || size > (1ull << 40) || (protect != PAGE_READWRITE && protect != PAGE_READONLY)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool named = name && *name;
  if (named) {
    std::shared_ptr<Object> o;
    {
      std::lock_guard lk(KernelLock());
      auto it = Names().find(std::u16string(name));
      // The table holds weak references, so an entry may outlast its object. lock() then gives
      // null and the search moves on to shared memory.
      if (it != Names().end()) o = it->second.lock();
    }
    if (o) {
      // Other kinds of object share this table of names.
      if (!std::dynamic_pointer_cast<Mapping>(o)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      }
      HANDLE h = Insert(std::move(o));
      if (h) SetLastError(ERROR_ALREADY_EXISTS);
      return h;
    }
  }
  auto m = std::make_shared<Mapping>();
  size_t page = PageSize();
  // mmap needs a page-aligned offset for the header. With 4096-byte pages, size 5000 gives
  // dataSize 8192 and a file of 12288 bytes.
  m->dataSize = (size + page - 1) / page * page;
  bool existed = false;
  if (named) {
    m->shmName = SharedName("map", Utf16ToUtf8(name));
    // O_EXCL lets exactly one process become the creator, who sets the length and the size; the
    // others get EEXIST and open what is there.
    m->fd = shm_open(m->shmName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (m->fd < 0 && errno == EEXIST) {
      existed = true;
      m->fd = shm_open(m->shmName.c_str(), O_RDWR, 0600);
    }
  } else {
    m->fd = memfd_create("mapping", MFD_CLOEXEC);
  }
  if (m->fd < 0) {
    SetLastErrorFromErrno(errno);
    m->shmName.clear();
    return nullptr;
  }
  if (existed) {
    struct stat st {};
    // The creator may not have reached ftruncate yet, and until then the length is 0.
    for (int i = 0; i < 1000; ++i) {
      if (fstat(m->fd, &st) == 0 && st.st_size > static_cast<off_t>(page)) break;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Finds the header from the real length, since the size asked for here may differ from the
    // creator's: 12288 - 4096 = 8192.
    m->dataSize = static_cast<size_t>(st.st_size) - page;
  } else if (ftruncate(m->fd, static_cast<off_t>(m->dataSize + page)) != 0) {
    SetLastErrorFromErrno(errno);
    if (named) shm_unlink(m->shmName.c_str());
    m->shmName.clear();
    return nullptr;
  }
  void *p = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_SHARED, m->fd, static_cast<off_t>(m->dataSize));
  if (p == MAP_FAILED) {
    SetLastErrorFromErrno(errno);
    if (!existed && named) shm_unlink(m->shmName.c_str());
    m->shmName.clear();
    return nullptr;
  }
  m->header = static_cast<Header *>(p);
  if (existed)
    for (int i = 0; i < 1000 && !m->header->ready.load(); ++i)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
  // Left behind by ended processes: as good as new (its size stays).
  if (m->header->holders.Join([&] {
        // Only the creator writes the size. If it made 5000 bytes and a later caller asks for
        // 9000, the later caller gets 5000 too, read back from the header below.
        if (!existed) m->header->size = size;
      }))
    existed = false;
  // Comes after Join, so that whoever sees 1 also sees the size.
  m->header->ready.store(1);
  m->size = static_cast<size_t>(m->header->size);
  m->writable = protect == PAGE_READWRITE;
  std::shared_ptr<Object> o = m;
  if (named) {
    std::lock_guard lk(KernelLock());
    auto &slot = Names()[std::u16string(name)];
    // Another thread may have registered the name since the first look. Its object wins and this
    // one is dropped on return, so the process keeps one object per name.
    if (auto other = slot.lock())
      o = other;
    else
      slot = o;
  }
  HANDLE h = Insert(std::move(o));
  if (h) SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

// Searches in the same order as CreateFileMappingW but never creates shared memory.
HANDLE OpenFileMappingW(DWORD access, BOOL, const WCHAR *name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  {
    std::shared_ptr<Object> o;
    {
      std::lock_guard lk(KernelLock());
      auto it = Names().find(std::u16string(name));
      if (it != Names().end()) o = it->second.lock();
    }
    if (o) {
      if (!std::dynamic_pointer_cast<Mapping>(o)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      }
      return Insert(std::move(o));
    }
  }
  auto m = std::make_shared<Mapping>();
  std::string shmName = SharedName("map", Utf16ToUtf8(name));
  m->fd = shm_open(shmName.c_str(), (access & FILE_MAP_WRITE) ? O_RDWR : O_RDONLY, 0600);
  if (m->fd < 0) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  size_t page = PageSize();
  struct stat st {};
  // No longer than one page means there is no data in front of a header, so the name counts as not
  // found.
  if (fstat(m->fd, &st) != 0 || st.st_size <= static_cast<off_t>(page)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  m->dataSize = static_cast<size_t>(st.st_size) - page;
  // The header is always shared read-write, so open it on its own.
  int hfd = shm_open(shmName.c_str(), O_RDWR, 0600);
  void *p =
      hfd < 0 ? MAP_FAILED
              : mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_SHARED, hfd, static_cast<off_t>(m->dataSize));
  if (hfd >= 0) close(hfd);
  if (p == MAP_FAILED) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  m->header = static_cast<Header *>(p);
  // Set only once the header is mapped, since the destructor uses the two together.
  m->shmName = shmName;
  if (m->header->holders.Join([] {})) {
    SetLastError(ERROR_FILE_NOT_FOUND);  // left behind by ended processes
    return nullptr;                      // the destructor leaves and unlinks it
  }
  m->size = static_cast<size_t>(m->header->size);
  m->writable = (access & FILE_MAP_WRITE) != 0;
  std::shared_ptr<Object> o = m;
  {
    std::lock_guard lk(KernelLock());
    auto &slot = Names()[std::u16string(name)];
    if (auto other = slot.lock())
      o = other;
    else
      slot = o;
  }
  return Insert(std::move(o));
}

void *MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes) {
  auto m = LookupAs<Mapping>(mapping);
  if (!m) return nullptr;
  uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
  bool write = (access & FILE_MAP_WRITE) != 0;
  // The offset must be a multiple of the page size, as mmap demands, and lie inside the mapping.
  if (offset % PageSize() != 0 || offset >= m->size || (write && !m->writable)) {
    SetLastError(write && !m->writable ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Zero bytes means everything from the offset to the end. The check below compares with what is
  // left instead of adding offset and n, which could overflow.
  size_t n = bytes ? bytes : m->size - offset;
  if (n > m->size - offset) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  void *p = mmap(nullptr, n, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, m->fd,
                 static_cast<off_t>(offset));
  if (p == MAP_FAILED) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  std::lock_guard lk(g_viewsLock);
  g_views[p] = n;
  return p;
}

BOOL UnmapViewOfFile(const void *view) {
  size_t n;
  {
    std::lock_guard lk(g_viewsLock);
    auto it = g_views.find(view);
    if (it == g_views.end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    n = it->second;
    // Erased before munmap: once the address is free, another thread's mmap may return it and
    // register it, and a later erase would remove that new entry.
    g_views.erase(it);
  }
  munmap(const_cast<void *>(view), n);
  return TRUE;
}

namespace {

// How long a writer waits for the reader to take the previous text.
constexpr DWORD kWriterPatience = 10000;

}  // namespace

// Does nothing visible unless a reader has created the buffer and both events. Each handle is
// opened only if the one before it was, so a null data covers all three.
void OutputDebugStringA(const char *text) {
  if (!text) return;
  DWORD saved = GetLastError();
  HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, u"DBWIN_BUFFER");
  HANDLE ready = mapping ? OpenEventW(0, FALSE, u"DBWIN_BUFFER_READY") : nullptr;
  HANDLE data = ready ? OpenEventW(0, FALSE, u"DBWIN_DATA_READY") : nullptr;
  if (data && WaitForSingleObject(ready, kWriterPatience) == WAIT_OBJECT_0) {
    if (auto *view = static_cast<char *>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0))) {
      DWORD pid = GetCurrentProcessId();
      std::memcpy(view, &pid, sizeof pid);
      // The text follows the 4-byte process id in a 4096-byte buffer. With one byte kept for the
      // terminator, 4091 remain and longer text is cut.
      size_t room = 4096 - sizeof pid - 1;
      size_t n = std::min(std::strlen(text), room);
      std::memcpy(view + sizeof pid, text, n);
      view[sizeof pid + n] = '\0';
      UnmapViewOfFile(view);
      SetEvent(data);
    } else {
      // The wait took the reader's signal but nothing was written, so it is passed on for the next
      // writer.
      SetEvent(ready);
    }
  }
  if (data) CloseHandle(data);
  if (ready) CloseHandle(ready);
  if (mapping) CloseHandle(mapping);
  // Callers may log between a failing call and their GetLastError, so the calls above must not
  // change the value.
  SetLastError(saved);
}

void OutputDebugStringW(const WCHAR *text) {
  if (!text) return;
  // With length -1 the count includes the terminator, so n is 1 for an empty text and 0 only on
  // failure.
  int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return;
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, s.data(), n, nullptr, nullptr);
  OutputDebugStringA(s.c_str());
}
