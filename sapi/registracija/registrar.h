// The registrar: runs the module's registration scripts, writing the keys
// and values a script describes or removing them again.
//
// A script is text of whitespace-separated tokens; a name or a value in
// apostrophes may hold spaces, and a doubled apostrophe stands for one:
//
//   script  := root*
//   root    := (HKCR | HKCU | HKLM | their HKEY_... names) '{' entry* '}'
//   entry   := key | 'val' name '=' 's' 'text'
//   key     := ['NoRemove' | 'ForceRemove'] name ['=' 's' 'text'] ['{' entry* '}']
//
// A key's "= s" sets its default value; "val" sets a named string value of
// the enclosing key. Registering creates every key and writes every value;
// a ForceRemove key is first deleted with everything below it. Unregistering
// deletes every key with everything below it except the NoRemove keys, which
// stay while the values and keys named inside them go. Missing keys and
// values count as removed. Keywords compare without case.
//
// Before it is read, every %NAME% of the script is replaced by the text
// given for NAME, and "%%" by "%". A text that goes between apostrophes
// must have its apostrophes doubled (PodvojiApostrofe).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "base/zbirke/tabela.h"
#include "platform/com.h"
#include "platform/registry.h"

// Keys nest at most this deep below a root, as in the registry store.
constexpr size_t NAJVEC_GNEZDENJA_REGISTRA = 512;

// One entry of a script read, in the order of the text.
struct T_ORAVNOSREGISTRA {
  enum Vrsta : uint8_t { KOREN, KLJUC, VREDNOST };
  enum Nacin : uint8_t { NAVADEN, NE_ODSTRANI, VEDNO_ODSTRANI };

  Vrsta vrsta = KLJUC;
  Nacin nacin = NAVADEN;  // of a key
  HKEY koren = nullptr;   // of a root
  RNizU ime;              // of a key or a value
  bool imaVrednost = false;
  RNizU vrednost;    // a key's default value, or the named value's text
  size_t konec = 0;  // index past the entry and everything inside it
};

// A script read: its entries in order; those inside an entry follow it, up
// to its `konec`.
struct T_ORASKRIPTAREGISTRA {
  RDinTabela<T_ORAVNOSREGISTRA> vnosi;
};

// Appends the text with every "'" doubled.
void PodvojiApostrofe(const char16_t *besedilo, RNizU &izhod);

class ROraRegistrar {
 public:
  // The text of %ime%; a second text for the same name replaces the first.
  // Names compare without case.
  void DodajZamenjavo(const char16_t *ime, const char16_t *besedilo);

  // Replaces the names in up to n units of text and reads the script.
  // DISP_E_EXCEPTION for a malformed script, an unknown name or keys nested
  // too deep; the entries are then left empty.
  HRESULT Razcleni(const char16_t *besedilo, size_t n, T_ORASKRIPTAREGISTRA &skripta) const;

  // Reads the whole script first, so a malformed one writes nothing; then
  // registers or unregisters it. The first failure of the registry ends it
  // (HRESULT_FROM_WIN32 of the error).
  HRESULT Izvedi(const char16_t *besedilo, size_t n, bool registriraj) const;
  // The same for the script in the module's "REGISTRY" resource id, whose
  // 8-bit text is in code page 1250. The resource's absence gives
  // HRESULT_FROM_WIN32 of the error FindResource reports.
  HRESULT IzvediVir(HMODULE modul, UINT id, bool registriraj) const;

 private:
  struct T_ZAMENJAVA {
    RNizU ime;
    RNizU besedilo;
  };
  RDinTabela<T_ZAMENJAVA> zamenjave_;
};
