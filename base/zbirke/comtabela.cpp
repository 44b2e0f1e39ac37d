/*
 * Moves plain integers between raw buffers and OLE Automation arrays. Both builders turn away
 * owning types, make the array through one shared helper, fill it while locked and unlock it
 * before handing it on. The access function instead returns with the lock held.
 */
#include "base/zbirke/comtabela.h"

#include <cstring>

namespace {

size_t VelikostElementa(VARTYPE vrsta) {
  switch (vrsta) {
    case VT_I2:
    case VT_BOOL:
    case VT_UI2: return 2;
    case VT_I4:
    case VT_UI4: return 4;
    default: return 1;
  }
}

// Raw bytes written over such an element would be taken for a pointer.
bool LastniVrednost(VARTYPE vrsta) {
  // The flags are tested first because the switch compares the whole value: VT_ARRAY | VT_I4 would
  // match no case and pass as plain.
  if (vrsta & (VT_ARRAY | VT_BYREF)) return true;
  switch (vrsta) {
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_VARIANT:
    case VT_DECIMAL: return true;
    default: return false;
  }
}

SAFEARRAY *Ustvari(VARTYPE vrsta, ULONG vrstic, ULONG stevilo) {
  if (vrstic == 1) return SafeArrayCreateVector(vrsta, 0, stevilo);
  SAFEARRAYBOUND meje[2] = {{vrstic, 0}, {stevilo, 0}};
  return SafeArrayCreate(vrsta, 2, meje);
}

}  // namespace

SAFEARRAY *UstvariSafeArray(VARTYPE vrsta, ULONG vrstic, ULONG stevilo, const void *podatki) {
  if (LastniVrednost(vrsta)) return nullptr;
  SAFEARRAY *tabela = Ustvari(vrsta, vrstic, stevilo);
  if (!tabela) return nullptr;
  void *cilj = nullptr;
  if (FAILED(SafeArrayAccessData(tabela, &cilj))) {
    SafeArrayDestroy(tabela);
    return nullptr;
  }
  // Never more than the array holds, whatever the raw element size.
  size_t n = static_cast<size_t>(vrstic) * stevilo;
  size_t bajtov = n * VelikostElementa(vrsta);
  size_t prostor = n * SafeArrayGetElemsize(tabela);
  // The two sizes differ for types VelikostElementa does not list: three VT_I8 elements give 3 raw
  // bytes against 24 of room, so 3 are copied.
  if (podatki) std::memcpy(cilj, podatki, bajtov < prostor ? bajtov : prostor);
  SafeArrayUnaccessData(tabela);
  return tabela;
}

HRESULT UstvariTabeloVariant(VARTYPE vrsta, const void *podatki, ULONG vrstic, ULONG stevilo,
                             VARIANT *izhod) {
  if (!izhod || LastniVrednost(vrsta)) return E_INVALIDARG;
  SAFEARRAY *tabela = Ustvari(VT_VARIANT, vrstic, stevilo);
  if (!tabela) return E_OUTOFMEMORY;
  void *cilj = nullptr;
  if (FAILED(SafeArrayAccessData(tabela, &cilj))) {
    SafeArrayDestroy(tabela);
    return E_OUTOFMEMORY;
  }
  size_t n = static_cast<size_t>(vrstic) * stevilo;
  size_t velikost = VelikostElementa(vrsta);
  auto *vir = static_cast<const unsigned char *>(podatki);
  auto *element = static_cast<unsigned char *>(cilj);
  for (size_t i = 0; i < n; ++i) {
    auto *v = reinterpret_cast<VARIANT *>(element);
    v->vt = vrsta;
    if (vir) {
      std::memcpy(&v->llVal, vir, velikost);
      vir += velikost;
    }
    // Target and source advance by different strides: a whole VARIANT here, but only 2 bytes of
    // source for VT_I2.
    element += SafeArrayGetElemsize(tabela);
  }
  SafeArrayUnaccessData(tabela);
  // Cleared only once the new array is complete, so a failure above leaves the old value intact.
  // *izhod must already be an initialised VARIANT, and it owns the array from here on.
  VariantClear(izhod);
  izhod->vt = VT_ARRAY | VT_VARIANT;
  izhod->parray = tabela;
  return S_OK;
}

HRESULT DostopiDoSafeArray(SAFEARRAY *tabela, void **podatki, size_t *velikost) {
  if (velikost) {
    size_t v = SafeArrayGetElemsize(tabela);
    UINT dimenzij = SafeArrayGetDim(tabela);
    if (dimenzij != 0) {
      if (dimenzij != 1) return E_INVALIDARG;
      // These defaults count as zero elements if the bounds cannot be read.
      LONG sp = 0, zg = -1;
      SafeArrayGetLBound(tabela, 1, &sp);
      SafeArrayGetUBound(tabela, 1, &zg);
      // Widened before subtracting, as a full LONG range would overflow. Bounds 2 to 5 give 4
      // elements, or 16 bytes of VT_I4.
      int64_t n = static_cast<int64_t>(zg) - sp + 1;
      v *= n > 0 ? static_cast<size_t>(n) : 0;
    }
    *velikost = v;
  }
  void *p = nullptr;
  HRESULT hr = SafeArrayAccessData(tabela, &p);
  if (podatki) *podatki = SUCCEEDED(hr) ? p : nullptr;
  return hr;
}

bool VrniLogicnoVrednost(const VARIANT &v, bool &vrednost) {
  switch (v.vt) {
    case VT_I2:
    case VT_BOOL:
    // Any nonzero bit counts as true, so VARIANT_TRUE (-1, read as 0xFFFF) and a plain 1 agree.
    case VT_UI2: vrednost = v.uiVal != 0; return true;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT: vrednost = v.ulVal != 0; return true;
    case VT_I1:
    case VT_UI1: vrednost = v.bVal != 0; return true;
    case VT_INT_PTR:
    case VT_UINT_PTR: vrednost = v.ullVal != 0; return true;
    default: return false;
  }
}
