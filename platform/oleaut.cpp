/*
 * Implements counted strings, typed arrays and variants on the C heap. String and array pointers
 * point past a hidden prefix that holds the byte count or the element type, so they must come from
 * the allocators here and go back through the matching free functions. Copies are deep for strings
 * and arrays, while interfaces gain a reference. Arrays of variants and variants holding arrays
 * call each other's copy and clear functions, so nested values are handled by recursion.
 */
#include "platform/oleaut.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// BSTR -------------------------------------------------------------------

namespace {

constexpr size_t kPrefix = sizeof(uint32_t);

BSTR Allocate(const void *data, size_t bytes) {
  // The count is 32-bit and the block also holds it and a 0 unit.
  if (bytes > 0xFFFFFFFFu - kPrefix - sizeof(OLECHAR)) return nullptr;
  // With 2-byte units, the text "ab" has a count of 4 and takes 4 + 4 + 2 = 10 bytes; the caller
  // gets the address at offset 4.
  auto *block = static_cast<unsigned char *>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  uint32_t count = static_cast<uint32_t>(bytes);
  std::memcpy(block, &count, kPrefix);
  if (data)
    std::memcpy(block + kPrefix, data, bytes);
  else
    std::memset(block + kPrefix, 0, bytes);
  std::memset(block + kPrefix + bytes, 0, sizeof(OLECHAR));
  return reinterpret_cast<BSTR>(block + kPrefix);
}

size_t Units(const OLECHAR *text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

BSTR SysAllocString(const OLECHAR *text) {
  if (!text) return nullptr;
  return Allocate(text, Units(text) * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR *text, UINT n) {
  // The length comes from n alone, so zeros inside the text are kept. A null text gives n zero
  // units to be filled in later.
  return Allocate(text, static_cast<size_t>(n) * sizeof(OLECHAR));
}

// The count may be odd: 3 bytes are reported as 3 by SysStringByteLen and, with 2-byte units, as 1
// by SysStringLen.
BSTR SysAllocStringByteLen(const char *bytes, UINT n) { return Allocate(bytes, n); }

INT SysReAllocStringLen(BSTR *s, const OLECHAR *text, UINT n) {
  if (!s) return FALSE;
  // The new string is made before the old one is freed: text may point into *s, and a failed
  // allocation leaves *s as it was.
  BSTR fresh = SysAllocStringLen(text, n);
  if (!fresh) return FALSE;
  SysFreeString(*s);
  *s = fresh;
  return TRUE;
}

INT SysReAllocString(BSTR *s, const OLECHAR *text) {
  // A null text makes *s an empty string, not a null pointer.
  if (!text) return SysReAllocStringLen(s, nullptr, 0);
  size_t n = Units(text);
  if (n > 0x7FFFFFFFu) return FALSE;
  return SysReAllocStringLen(s, text, static_cast<UINT>(n));
}

void SysFreeString(BSTR s) {
  // The heap block starts at the count, so the pointer is moved back before it is freed.
  if (s) std::free(reinterpret_cast<unsigned char *>(s) - kPrefix);
}

UINT SysStringByteLen(BSTR s) {
  if (!s) return 0;
  uint32_t count;
  std::memcpy(&count, reinterpret_cast<unsigned char *>(s) - kPrefix, kPrefix);
  return count;
}

UINT SysStringLen(BSTR s) { return SysStringByteLen(s) / sizeof(OLECHAR); }

// SAFEARRAY --------------------------------------------------------------

namespace {

// Each array is one block: this header, then the descriptor with its bounds,
// then the data.
struct Header {
  VARTYPE vt;
};
// Distance from the block's start to the descriptor. Using the descriptor's alignment keeps it
// aligned: 8 bytes for an 8-aligned descriptor after a 2-byte header.
constexpr size_t kHeader = alignof(SAFEARRAY) > sizeof(Header) ? alignof(SAFEARRAY) : 16;

// Bytes of one element, 0 for a type an array cannot hold.
ULONG ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_DATE:
    case VT_CY:
    case VT_INT_PTR:
    case VT_UINT_PTR: return 8;
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH: return sizeof(void *);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

uint16_t Features(VARTYPE vt) {
  // These flags describe the contents to callers; the functions here take the type from the
  // header.
  uint16_t f = FADF_HAVEVARTYPE;
  if (vt == VT_BSTR) f |= FADF_BSTR;
  if (vt == VT_UNKNOWN) f |= FADF_UNKNOWN;
  if (vt == VT_DISPATCH) f |= FADF_DISPATCH;
  if (vt == VT_VARIANT) f |= FADF_VARIANT;
  return f;
}

Header *HeaderOf(SAFEARRAY *a) {
  // Valid just for arrays made by SafeArrayCreate, since it reads memory in front of the
  // descriptor.
  return reinterpret_cast<Header *>(reinterpret_cast<unsigned char *>(a) - kHeader);
}

size_t DescriptorSize(UINT dims) { return offsetof(SAFEARRAY, rgsabound) + dims * sizeof(SAFEARRAYBOUND); }

// Elements in all dimensions; false on overflow.
bool TotalElements(const SAFEARRAY *a, size_t *total) {
  size_t n = 1;
  for (UINT i = 0; i < a->cDims; ++i) {
    size_t c = a->rgsabound[i].cElements;
    // The zero test also guards the division. A dimension of 0 makes the whole product 0.
    if (c != 0 && n > SIZE_MAX / c) return false;
    n *= c;
  }
  *total = n;
  return true;
}

// Frees what the elements hold, leaving them zero.
void ClearElements(SAFEARRAY *a, VARTYPE vt) {
  size_t n = 0;
  TotalElements(a, &n);
  if (!a->pvData) return;
  if (vt == VT_BSTR) {
    auto *p = static_cast<BSTR *>(a->pvData);
    for (size_t i = 0; i < n; ++i) SysFreeString(p[i]), p[i] = nullptr;
  } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    auto *p = static_cast<IUnknown **>(a->pvData);
    for (size_t i = 0; i < n; ++i)
      if (p[i]) p[i]->Release(), p[i] = nullptr;
  } else if (vt == VT_VARIANT) {
    auto *p = static_cast<VARIANT *>(a->pvData);
    for (size_t i = 0; i < n; ++i) VariantClear(&p[i]);
  }
}

// Copies one element of type vt from src to dst (both element slots).
HRESULT CopyElement(VARTYPE vt, void *dst, const void *src, size_t size) {
  if (vt == VT_BSTR) {
    BSTR s = *static_cast<const BSTR *>(src);
    BSTR c = nullptr;
    if (s) {
      // Copied by byte count, so inner zeros and an odd last byte survive. The copy exists before
      // the old string is freed, so a failure leaves dst untouched.
      c = SysAllocStringByteLen(reinterpret_cast<const char *>(s), SysStringByteLen(s));
      if (!c) return E_OUTOFMEMORY;
    }
    SysFreeString(*static_cast<BSTR *>(dst));
    *static_cast<BSTR *>(dst) = c;
  } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    IUnknown *u = *static_cast<IUnknown *const *>(src);
    // AddRef comes before Release: when both slots hold the same object, the reverse order could
    // destroy it in between.
    if (u) u->AddRef();
    IUnknown *&d = *static_cast<IUnknown **>(dst);
    if (d) d->Release();
    d = u;
  } else if (vt == VT_VARIANT) {
    return VariantCopy(static_cast<VARIANT *>(dst), static_cast<const VARIANT *>(src));
  } else {
    // Source and target may overlap, for instance when a caller stores a value read in place from
    // the same array.
    std::memmove(dst, src, size);
  }
  return S_OK;
}

}  // namespace

SAFEARRAY *SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND *bounds) {
  ULONG size = ElementSize(vt);
  // cDims has 16 bits, hence the limit on dims.
  if (size == 0 || dims == 0 || dims > 0xFFFF || !bounds) return nullptr;
  size_t total = 1;
  for (UINT i = 0; i < dims; ++i) {
    size_t c = bounds[i].cElements;
    if (c != 0 && total > SIZE_MAX / c) return nullptr;
    total *= c;
  }
  if (total > (SIZE_MAX / 2) / size) return nullptr;
  size_t bytes = total * size;
  size_t head = kHeader + DescriptorSize(dims);
  // Rounds up to a multiple of 16 so that the data is aligned for the element types: 40 becomes
  // 48, and 48 stays.
  head = (head + 15) & ~size_t(15);
  if (bytes > SIZE_MAX - head) return nullptr;
  // Zeroed memory makes the elements null pointers, empty variants or 0, so a new array can be
  // cleared or destroyed before it is filled.
  auto *block = static_cast<unsigned char *>(std::calloc(1, head + bytes));
  if (!block) return nullptr;
  reinterpret_cast<Header *>(block)->vt = vt;
  auto *a = reinterpret_cast<SAFEARRAY *>(block + kHeader);
  a->cDims = static_cast<uint16_t>(dims);
  a->fFeatures = Features(vt);
  a->cbElements = size;
  a->cLocks = 0;
  a->pvData = block + head;
  // The first dimension goes last, as Windows keeps it.
  for (UINT i = 0; i < dims; ++i) a->rgsabound[dims - 1 - i] = bounds[i];
  return a;
}

SAFEARRAY *SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements) {
  SAFEARRAYBOUND b{elements, lowerBound};
  return SafeArrayCreate(vt, 1, &b);
}

HRESULT SafeArrayDestroy(SAFEARRAY *array) {
  if (!array) return S_OK;
  // A locked array is left whole, since someone may still hold a pointer to its data.
  if (array->cLocks) return DISP_E_ARRAYISLOCKED;
  ClearElements(array, HeaderOf(array)->vt);
  // Descriptor and data share this one block, but what the elements own does not, so they are
  // cleared first.
  std::free(HeaderOf(array));
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY *array, SAFEARRAY **copy) {
  if (!copy) return E_INVALIDARG;
  *copy = nullptr;
  if (!array) return S_OK;
  VARTYPE vt = HeaderOf(array)->vt;
  std::vector<SAFEARRAYBOUND> b(array->cDims);
  // Turned back into the caller's order because SafeArrayCreate reverses it again. Dimensions 2
  // and 3 are stored as 3, 2, become 2, 3 here and are stored as 3, 2 in the copy.
  for (UINT i = 0; i < array->cDims; ++i) b[i] = array->rgsabound[array->cDims - 1 - i];
  SAFEARRAY *c = SafeArrayCreate(vt, array->cDims, b.data());
  if (!c) return E_OUTOFMEMORY;
  size_t n = 0;
  TotalElements(array, &n);
  auto *src = static_cast<const unsigned char *>(array->pvData);
  auto *dst = static_cast<unsigned char *>(c->pvData);
  for (size_t i = 0; i < n; ++i) {
    HRESULT hr = CopyElement(vt, dst + i * c->cbElements, src + i * c->cbElements, c->cbElements);
    if (FAILED(hr)) {
      // The elements not yet reached are still zero, so destroying the partial copy releases just
      // what was copied.
      SafeArrayDestroy(c);
      return hr;
    }
  }
  *copy = c;
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY *array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks >= 0xFFFF) return E_UNEXPECTED;
  ++array->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY *array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY *array, void **data) {
  if (!array || !data) return E_INVALIDARG;
  // The lock stays until SafeArrayUnaccessData, and until then SafeArrayDestroy refuses the array.
  HRESULT hr = SafeArrayLock(array);
  *data = SUCCEEDED(hr) ? array->pvData : nullptr;
  return hr;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY *array) { return SafeArrayUnlock(array); }

UINT SafeArrayGetDim(SAFEARRAY *array) { return array ? array->cDims : 0; }

UINT SafeArrayGetElemsize(SAFEARRAY *array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY *array, VARTYPE *vt) {
  if (!array || !vt) return E_INVALIDARG;
  *vt = HeaderOf(array)->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY *array, UINT dim, LONG *bound) {
  if (!array || !bound) return E_INVALIDARG;
  // Dimensions count from 1 and are stored in reverse: with two of them, dimension 1 is at index 1
  // and dimension 2 at index 0.
  if (dim < 1 || dim > array->cDims) return DISP_E_BADINDEX;
  *bound = array->rgsabound[array->cDims - dim].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY *array, UINT dim, LONG *bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dim < 1 || dim > array->cDims) return DISP_E_BADINDEX;
  // The sum below is done in 64 bits, so that a negative lower bound is not mixed with an unsigned
  // count. Lower bound 5 with 3 elements gives 7; lower bound 0 with none gives -1.
  const SAFEARRAYBOUND &b = array->rgsabound[array->cDims - dim];
  *bound = static_cast<LONG>(static_cast<int64_t>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayPtrOfIndex(SAFEARRAY *array, const LONG *indices, void **element) {
  if (!array || !indices || !element) return E_INVALIDARG;
  // The first dimension varies fastest.
  size_t offset = 0, stride = 1;
  for (UINT d = 0; d < array->cDims; ++d) {
    const SAFEARRAYBOUND &b = array->rgsabound[array->cDims - 1 - d];
    // Subtracted in 64 bits, as the difference of two LONG values can overflow 32. A dimension
    // without elements rejects any index.
    int64_t i = static_cast<int64_t>(indices[d]) - b.lLbound;
    if (i < 0 || i >= static_cast<int64_t>(b.cElements)) return DISP_E_BADINDEX;
    // For dimensions 2 and 3 with lower bounds 0, indices 1, 2 give 1 * 1 + 2 * 2 = 5, the last of
    // the six elements.
    offset += static_cast<size_t>(i) * stride;
    stride *= b.cElements;
  }
  *element = static_cast<unsigned char *>(array->pvData) + offset * array->cbElements;
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY *array, const LONG *indices, void *value) {
  if (!value) return E_INVALIDARG;
  void *p;
  HRESULT hr = SafeArrayPtrOfIndex(array, indices, &p);
  if (FAILED(hr)) return hr;
  // CopyElement releases what its target held, so leftover bits in the caller's slot would be
  // freed as if they were a pointer.
  VARTYPE vt = HeaderOf(array)->vt;
  // The caller's slot is uninitialised: start it empty.
  if (vt == VT_BSTR)
    *static_cast<BSTR *>(value) = nullptr;
  else if (vt == VT_UNKNOWN || vt == VT_DISPATCH)
    *static_cast<IUnknown **>(value) = nullptr;
  else if (vt == VT_VARIANT)
    VariantInit(static_cast<VARIANT *>(value));
  // The caller owns the result: a string must be freed, an interface released, a variant cleared.
  return CopyElement(vt, value, p, array->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY *array, const LONG *indices, const void *value) {
  void *p;
  HRESULT hr = SafeArrayPtrOfIndex(array, indices, &p);
  if (FAILED(hr)) return hr;
  // For pointer types the address of the parameter serves as the source slot, and a null value
  // empties the element. Their copy does not use the size, hence the 0.
  VARTYPE vt = HeaderOf(array)->vt;
  // Strings and interfaces come as the pointer itself.
  if (vt == VT_BSTR || vt == VT_UNKNOWN || vt == VT_DISPATCH) return CopyElement(vt, p, &value, 0);
  if (!value) return E_INVALIDARG;
  return CopyElement(vt, p, value, array->cbElements);
}

// VARIANT ----------------------------------------------------------------

namespace {

bool KnownType(VARTYPE vt) {
  VARTYPE base = vt & VT_TYPEMASK;
  // A variant may not hold a bare VT_VARIANT, but it may refer to one or hold an array of them.
  if (vt & VT_ARRAY) return vt & VT_BYREF ? true : ElementSize(base) != 0 || base == VT_VARIANT;
  if (vt & VT_BYREF) return true;
  switch (base) {
    case VT_EMPTY:
    case VT_NULL: return true;
    default: return ElementSize(base) != 0 && base != VT_VARIANT;
  }
}

}  // namespace

void VariantInit(VARIANT *v) {
  if (!v) return;
  std::memset(static_cast<void *>(v), 0, sizeof *v);
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT *v) {
  if (!v) return E_INVALIDARG;
  if (!KnownType(v->vt)) return DISP_E_BADVARTYPE;
  // A by-reference variant does not own its target, so it is merely reset.
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      HRESULT hr = SafeArrayDestroy(v->parray);
      // Returning before the reset keeps the array in v, so the caller can unlock it and clear
      // again.
      if (FAILED(hr)) return hr;
    } else if (v->vt == VT_BSTR) {
      SysFreeString(v->bstrVal);
    } else if (v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) {
      if (v->punkVal) v->punkVal->Release();
    }
  }
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT *dest, const VARIANT *source) {
  if (!dest || !source) return E_INVALIDARG;
  // Copying onto itself must stop here; going on would make a needless copy and release the
  // original.
  if (dest == source) return S_OK;
  if (!KnownType(source->vt)) return DISP_E_BADVARTYPE;
  // The new value is completed in a local before dest is cleared: a failed copy leaves dest alone,
  // and source may lie inside an array that dest owns. By-reference values keep the same pointer,
  // so both then refer to one target.
  VARIANT copy = *source;
  if (!(source->vt & VT_BYREF)) {
    if (source->vt & VT_ARRAY) {
      HRESULT hr = SafeArrayCopy(source->parray, &copy.parray);
      if (FAILED(hr)) return hr;
    } else if (source->vt == VT_BSTR && source->bstrVal) {
      copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char *>(source->bstrVal),
                                           SysStringByteLen(source->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((source->vt == VT_UNKNOWN || source->vt == VT_DISPATCH) && source->punkVal) {
      // The bitwise copy already holds the pointer; this adds the reference that goes with it.
      source->punkVal->AddRef();
    }
  }
  HRESULT hr = VariantClear(dest);
  if (FAILED(hr)) {
    // dest could not be cleared, for instance because its array is locked, so the finished copy
    // has to be released here.
    VariantClear(&copy);
    return hr;
  }
  *dest = copy;
  return S_OK;
}
