// The engine library's application object: made when the library is
// loaded, it starts what every engine object shares and owns the profile
// (HKEY_CURRENT_USER\Software\Tavelo\Oratel\OraMS) in which the reading
// options live. It holds the COM module.
#pragma once

#include "base/nizi/niz.h"
#include "sapi/modul/modul.h"

// The profile of the engine library, whatever program loaded it.
inline constexpr char16_t IME_PROFILA_ORAMS[] = u"OraMS";

// The shared start-up: the engine's (the Slovenian locale, the FFT tables,
// the language library with its settings), then the binding of the HMM
// voice plug-in from the library's own folder (a missing plug-in is none;
// one that lacks an export refuses the start with ORA_E_VTICNIK_FUNKCIJA,
// and the engine is stopped again). 0 or a negative status.
int32_t NaloziVticnik(HMODULE modul);
// The shared shut-down: the plug-in, then the engine; 0.
int32_t SprostiVticnik();

class COraWinApp {
 public:
  // The profile's name; its key lies under Software\Tavelo\Oratel.
  COraWinApp(HMODULE modul, const char16_t *imeProfila);
  COraWinApp(const COraWinApp &) = delete;
  COraWinApp &operator=(const COraWinApp &) = delete;
  virtual ~COraWinApp();

  // The base library, then the shared start-up. False: the library may not
  // stay loaded (ExitInstance is then still due).
  virtual bool InitInstance();
  // Undoes InitInstance, also a failed one; 0.
  virtual int ExitInstance();

  // A profile integer of a section; the default when the value is missing
  // or is not stored as a number.
  UINT GetProfileInt(const char16_t *odsek, const char16_t *vnos, int privzeto) const;
  // Creates the section when needed; false when the value cannot be written.
  bool WriteProfileInt(const char16_t *odsek, const char16_t *vnos, int vrednost) const;

  HMODULE VrniModul() const { return modul_; }
  const char16_t *VrniImeProfila() const { return imeProfila_.VrniNiz(); }

 private:
  void KljucOdseka(const char16_t *odsek, RNizU &kljuc) const;

  HMODULE modul_;
  RNizU imeProfila_;
};

// The one application object: the application with the module of its
// classes.
class COraMSApp : public COraWinApp {
 public:
  COraMSApp(HMODULE modul, const T_ORAOPISMODULA &opis);
  ~COraMSApp() override;

  COraMSModule &VrniModulCOM() { return modul_; }

 private:
  COraMSModule modul_;
};

// The library's application object; null while the library is not started.
COraMSApp *VrniAplikacijo();
