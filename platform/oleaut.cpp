#include "platform/oleaut.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kPrefix = sizeof(uint32_t);

BSTR Allocate(const void *data, size_t bytes) {
  // The count is 32-bit and the block also holds it and a 0 unit.
  if (bytes > 0xFFFFFFFFu - kPrefix - sizeof(OLECHAR)) return nullptr;
  auto *block = static_cast<unsigned char *>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  uint32_t count = static_cast<uint32_t>(bytes);
  std::memcpy(block, &count, kPrefix);
  if (data) std::memcpy(block + kPrefix, data, bytes);
  std::memset(block + kPrefix + bytes, 0, sizeof(OLECHAR));
  return reinterpret_cast<BSTR>(block + kPrefix);
}

}  // namespace

BSTR SysAllocString(const OLECHAR *text) {
  if (!text) return nullptr;
  size_t n = 0;
  while (text[n]) ++n;
  return Allocate(text, n * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR *text, UINT n) {
  return Allocate(text, static_cast<size_t>(n) * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char *bytes, UINT n) { return Allocate(bytes, n); }

void SysFreeString(BSTR s) {
  if (s) std::free(reinterpret_cast<unsigned char *>(s) - kPrefix);
}

UINT SysStringByteLen(BSTR s) {
  if (!s) return 0;
  uint32_t count;
  std::memcpy(&count, reinterpret_cast<unsigned char *>(s) - kPrefix, kPrefix);
  return count;
}

UINT SysStringLen(BSTR s) { return SysStringByteLen(s) / sizeof(OLECHAR); }
