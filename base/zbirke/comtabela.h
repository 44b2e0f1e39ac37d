// Plain integer data into and out of OLE Automation arrays and VARIANTs.
// Raw data is read with 2 bytes an element for VT_I2, VT_BOOL and VT_UI2,
// 4 bytes for VT_I4 and VT_UI4, and 1 byte for any other type.
#pragma once

#include <cstddef>

#include "platform/oleaut.h"

// A vector of `stevilo` elements when `vrstic` is 1, else a vrstic x stevilo
// array (lower bounds 0), filled with the raw data as it lies. Null when the
// array cannot be made, or for a type whose elements own something
// (strings, interfaces, VARIANTs).
SAFEARRAY *UstvariSafeArray(VARTYPE vrsta, ULONG vrstic, ULONG stevilo, const void *podatki);

// The same shape as an array of VARIANTs of type `vrsta`, each taking its
// element's bytes, placed in *izhod as VT_ARRAY | VT_VARIANT (what *izhod
// held is cleared). E_OUTOFMEMORY when the array cannot be made;
// E_INVALIDARG for no output, or a type that would own its value.
HRESULT UstvariTabeloVariant(VARTYPE vrsta, const void *podatki, ULONG vrstic, ULONG stevilo, VARIANT *izhod);

// Locks the array's data (the caller unlocks it with SafeArrayUnaccessData)
// and gives it and its size in bytes, each when asked for. E_INVALIDARG,
// locking nothing, when the size is asked of an array of more than one
// dimension.
HRESULT DostopiDoSafeArray(SAFEARRAY *tabela, void **podatki, size_t *velikost);

// The truth of an integer VARIANT: true, with *vrednost set, for the
// integer types; false, *vrednost untouched, for any other.
bool VrniLogicnoVrednost(const VARIANT &v, bool &vrednost);
