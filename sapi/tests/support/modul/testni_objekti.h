// Classes of the tests' own for the module's machinery: a byte buffer
// behind ISequentialStream, and one whose FinalConstruct fails.
#pragma once

#include <atomic>
#include <vector>

#include "sapi/modul/objekt.h"

namespace oratel_test {

// {5B0E6A51-7C2D-4E8F-9A1B-3C4D5E6F7081}
inline constexpr CLSID CLSID_TestniMedpomnilnik = {
    0x5B0E6A51, 0x7C2D, 0x4E8F, {0x9A, 0x1B, 0x3C, 0x4D, 0x5E, 0x6F, 0x70, 0x81}};
// {5B0E6A52-7C2D-4E8F-9A1B-3C4D5E6F7081}
inline constexpr CLSID CLSID_TestniNeuspeh = {
    0x5B0E6A52, 0x7C2D, 0x4E8F, {0x9A, 0x1B, 0x3C, 0x4D, 0x5E, 0x6F, 0x70, 0x81}};
// What the failing class's FinalConstruct gives.
constexpr HRESULT NAPAKA_TESTNEGA_RAZREDA = E_ABORT;

class CTestniMedpomnilnik : public ISequentialStream, public ROraComObjekt {
 public:
  CTestniMedpomnilnik() { ++zivih; }
  ~CTestniMedpomnilnik() override { --zivih; }

  HRESULT Read(void *buffer, ULONG size, ULONG *read) override;
  HRESULT Write(const void *data, ULONG size, ULONG *written) override;

  static std::atomic<int> zivih;
  static std::atomic<int> koncanih;  // FinalRelease calls

 protected:
  IUnknown *VrniVmesnik(REFIID riid) override;
  void FinalRelease() override { ++koncanih; }

 private:
  std::vector<unsigned char> podatki_;
  size_t mesto_ = 0;
};

class CTestniNeuspeh : public ISequentialStream, public ROraComObjekt {
 public:
  HRESULT Read(void *, ULONG, ULONG *) override { return E_NOTIMPL; }
  HRESULT Write(const void *, ULONG, ULONG *) override { return E_NOTIMPL; }

  static std::atomic<int> koncanih;

 protected:
  IUnknown *VrniVmesnik(REFIID riid) override;
  HRESULT FinalConstruct() override { return NAPAKA_TESTNEGA_RAZREDA; }
  void FinalRelease() override { ++koncanih; }
};

}  // namespace oratel_test
