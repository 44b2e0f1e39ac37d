/*
 * Gives the module tests an in-memory stream and a class that fails to construct, with
 * process-wide counters that nothing here resets.
 */
#include "testni_objekti.h"

#include <algorithm>
#include <cstring>

namespace oratel_test {

std::atomic<int> CTestniMedpomnilnik::zivih{0};
std::atomic<int> CTestniMedpomnilnik::koncanih{0};
std::atomic<int> CTestniNeuspeh::koncanih{0};

IUnknown *CTestniMedpomnilnik::VrniVmesnik(REFIID riid) {
  if (IsEqualIID(riid, IID_ISequentialStream)) return static_cast<ISequentialStream *>(this);
  return nullptr;
}

HRESULT CTestniMedpomnilnik::Read(void *buffer, ULONG size, ULONG *read) {
  // Takes at most what is left: with 5 bytes left and 8 asked, 5 are copied and S_FALSE is
  // returned; at the end 0 are copied, also with S_FALSE.
  ULONG n = static_cast<ULONG>(std::min<size_t>(size, podatki_.size() - mesto_));
  if (n) std::memcpy(buffer, podatki_.data() + mesto_, n);
  mesto_ += n;
  if (read) *read = n;
  return n < size ? S_FALSE : S_OK;
}

HRESULT CTestniMedpomnilnik::Write(const void *data, ULONG size, ULONG *written) {
  auto *p = static_cast<const unsigned char *>(data);
  podatki_.insert(podatki_.end(), p, p + size);
  if (written) *written = size;
  return S_OK;
}

IUnknown *CTestniNeuspeh::VrniVmesnik(REFIID riid) {
  if (IsEqualIID(riid, IID_ISequentialStream)) return static_cast<ISequentialStream *>(this);
  return nullptr;
}

}  // namespace oratel_test
