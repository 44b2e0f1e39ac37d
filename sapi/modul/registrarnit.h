// Registration runs on a thread of its own with a 2 MB stack while the
// caller waits, whatever thread and stack the caller has.
#pragma once

#include "base/niti/nit.h"
#include "platform/com.h"

class COraMSModule;

constexpr uint32_t SKLAD_REGISTRACIJE = 0x200000;

class ROraRegistrarNit : public RNit {
 public:
  ROraRegistrarNit(const COraMSModule &modul, bool knjiznica) : modul_(modul), knjiznica_(knjiznica) {}

  // Non-zero registers, null unregisters; the exit code is the HRESULT.
  uint32_t Izvajaj(void *registriraj) override;

 private:
  const COraMSModule &modul_;
  bool knjiznica_;  // the type library too
};

// Registers or unregisters the module on a registration thread and gives
// its result; E_FAIL when the thread cannot run or its end cannot be read.
HRESULT ZazeniRegistracijo(const COraMSModule &modul, bool registriraj, bool knjiznica);
