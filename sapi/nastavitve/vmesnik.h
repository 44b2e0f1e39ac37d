// The engine's settings UI for a voice token (ISpTokenUI, class
// CLSID_UporabniskiVmesnik): it offers "EngineProperties", the modal sheet
// with the parser and normaliser pages over the reading options.
#pragma once

#include "base/niti/sinhro.h"
#include "platform/sapi5/vmesniki.h"
#include "sapi/modul/objekt.h"

class CUporabniskiVmesnik : public ISpTokenUI, public ROraComObjekt {
 public:
  // The class's creation function for the object map.
  static HRESULT Ustvari(IUnknown *zunanji, REFIID riid, void **objekt);

  // TRUE exactly for "EngineProperties" (case matters).
  HRESULT IsUISupported(const char16_t *typeOfUI, void *extraData, ULONG extraBytes, IUnknown *object,
                        BOOL *supported) override;
  // Holds the object's lock for the whole call, so a second call waits for
  // the first one's sheet to close. Another type shows nothing (S_OK).
  // The title, extra data, token and object are not used.
  HRESULT DisplayUI(HWND parent, const char16_t *title, const char16_t *typeOfUI, void *extraData,
                    ULONG extraBytes, ISpObjectToken *token, IUnknown *object) override;

 protected:
  IUnknown *VrniVmesnik(REFIID riid) override;

  // Runs the settings sheet modally on the parent, on the calling thread:
  // S_OK whatever the user chose. This build has no window toolkit, so it
  // shows nothing and says so with E_NOTIMPL.
  virtual HRESULT PrikaziList(HWND stars);

 private:
  RNevarenOdsek kljucavnica_;
};
