// OLE Automation: BSTR strings, VARIANTs, SAFEARRAYs and IDispatch.
//
// A BSTR points at UTF-16 units that follow a 32-bit byte count and are
// followed by a 0 unit; it may hold embedded 0 units. Null is a valid empty
// BSTR.
//
// A SAFEARRAY keeps its bounds as Windows does: rgsabound[0] is the last
// dimension. Dimensions are numbered from 1 (the first, leftmost) in the
// SafeArrayGet*Bound functions, and index arrays list the first dimension
// first. The element type is kept with the array (SafeArrayGetVartype).
#pragma once

#include "platform/com.h"
#include "platform/oleaut_time.h"

using BSTR = OLECHAR *;
using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
using DATE = double;
using DISPID = LONG;
using MEMBERID = DISPID;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// A copy of text up to its terminator; null for null text or no memory.
BSTR SysAllocString(const OLECHAR *text);
// n units copied from text, or left zero when text is null.
BSTR SysAllocStringLen(const OLECHAR *text, UINT n);
// n bytes copied from bytes, or left zero when bytes is null.
BSTR SysAllocStringByteLen(const char *bytes, UINT n);
// Replaces *s by a copy of text (FALSE, *s unchanged, when out of memory).
INT SysReAllocString(BSTR *s, const OLECHAR *text);
INT SysReAllocStringLen(BSTR *s, const OLECHAR *text, UINT n);
void SysFreeString(BSTR s);
UINT SysStringLen(BSTR s);
UINT SysStringByteLen(BSTR s);

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_INT_PTR = 37,
  VT_UINT_PTR = 38,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

class IDispatch;
struct SAFEARRAY;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    ULONGLONG ullVal;
    LONG lVal;
    ULONG ulVal;
    INT intVal;
    UINT uintVal;
    BYTE bVal;
    char cVal;
    int16_t iVal;
    uint16_t uiVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    DATE date;
    BSTR bstrVal;
    IUnknown *punkVal;
    IDispatch *pdispVal;
    SAFEARRAY *parray;
    VARIANT *pvarVal;
    void *byref;
    struct {
      void *pvRecord;
      void *pRecInfo;
    } record;
  };
};
using VARIANTARG = VARIANT;
static_assert(sizeof(VARIANT) == 8 + 2 * sizeof(void *));

// Sets VT_EMPTY without looking at what was there.
void VariantInit(VARIANT *v);
// Frees what the VARIANT owns (BSTR, interface reference, array) and makes
// it VT_EMPTY; DISP_E_BADVARTYPE for a type it does not know (unchanged),
// DISP_E_ARRAYISLOCKED for a locked array.
HRESULT VariantClear(VARIANT *v);
// Clears dest, then makes it a deep copy of source (a new BSTR, an added
// reference, a copied array). By-reference VARIANTs are copied as pointers.
HRESULT VariantCopy(VARIANT *dest, const VARIANT *source);

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeHresult(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHresult(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeHresult(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHresult(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = MakeHresult(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = MakeHresult(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = MakeHresult(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = MakeHresult(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = MakeHresult(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = MakeHresult(0x8002000Bu);
constexpr HRESULT DISP_E_UNKNOWNLCID = MakeHresult(0x8002000Cu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = MakeHresult(0x8002000Du);
constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHresult(0x8002000Eu);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = MakeHresult(0x8002000Fu);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = MakeHresult(0x8002802Bu);

// SAFEARRAYs.
struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

enum : uint16_t {
  FADF_AUTO = 0x0001,
  FADF_STATIC = 0x0002,
  FADF_EMBEDDED = 0x0004,
  FADF_FIXEDSIZE = 0x0010,
  FADF_BSTR = 0x0100,
  FADF_UNKNOWN = 0x0200,
  FADF_DISPATCH = 0x0400,
  FADF_VARIANT = 0x0800,
  FADF_HAVEVARTYPE = 0x0080,
};

struct SAFEARRAY {
  uint16_t cDims;
  uint16_t fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void *pvData;
  SAFEARRAYBOUND rgsabound[1];
};

// The element types an array can hold: the integer, real, date, string,
// interface, error and VARIANT types. Null for another type, no dimension,
// a size that overflows, or no memory. The elements start zeroed.
SAFEARRAY *SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND *bounds);
SAFEARRAY *SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements);
// Frees the elements (strings, references, VARIANTs) and the array;
// DISP_E_ARRAYISLOCKED while its data is locked. Null is S_OK.
HRESULT SafeArrayDestroy(SAFEARRAY *array);
HRESULT SafeArrayCopy(SAFEARRAY *array, SAFEARRAY **copy);
// Counted locks (at most 65535): E_UNEXPECTED beyond, or unlocking an
// unlocked array; E_INVALIDARG for null.
HRESULT SafeArrayLock(SAFEARRAY *array);
HRESULT SafeArrayUnlock(SAFEARRAY *array);
// Locks the array and gives its elements, the first dimension's index
// varying fastest.
HRESULT SafeArrayAccessData(SAFEARRAY *array, void **data);
HRESULT SafeArrayUnaccessData(SAFEARRAY *array);
UINT SafeArrayGetDim(SAFEARRAY *array);
UINT SafeArrayGetElemsize(SAFEARRAY *array);
HRESULT SafeArrayGetVartype(SAFEARRAY *array, VARTYPE *vt);
// dim from 1 to SafeArrayGetDim; DISP_E_BADINDEX otherwise.
HRESULT SafeArrayGetLBound(SAFEARRAY *array, UINT dim, LONG *bound);
HRESULT SafeArrayGetUBound(SAFEARRAY *array, UINT dim, LONG *bound);
// indices: one per dimension, the first dimension first; DISP_E_BADINDEX
// when one lies outside its bounds.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY *array, const LONG *indices, void **element);
// Copies the element out (a new BSTR, an added reference, a VARIANT copy).
HRESULT SafeArrayGetElement(SAFEARRAY *array, const LONG *indices, void *value);
// Stores a copy of *value (for BSTR, VT_UNKNOWN and VT_DISPATCH arrays,
// value is the string or interface pointer itself), freeing the old element.
HRESULT SafeArrayPutElement(SAFEARRAY *array, const LONG *indices, const void *value);

// IDispatch.
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3;

constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

// Arguments right to left: rgvarg[0] is the last one.
struct DISPPARAMS {
  VARIANTARG *rgvarg;
  DISPID *rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void *pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO *);
  SCODE scode;
};

inline constexpr IID IID_IDispatch = {
    0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_ITypeInfo = {
    0x00020401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The type information of one interface, reduced to what late binding uses:
// names to member ids, invocation on an instance, and member names.
class ITypeInfo : public IUnknown {
 public:
  virtual HRESULT GetIDsOfNames(LPOLESTR *names, UINT count, MEMBERID *ids) = 0;
  virtual HRESULT Invoke(void *instance, MEMBERID id, WORD flags, DISPPARAMS *params, VARIANT *result,
                         EXCEPINFO *exception, UINT *argError) = 0;
  // The member's name (BSTR owned by the caller); TYPE_E_ELEMENTNOTFOUND.
  virtual HRESULT GetDocumentation(MEMBERID id, BSTR *name, BSTR *doc, DWORD *helpContext,
                                   BSTR *helpFile) = 0;
};

class IDispatch : public IUnknown {
 public:
  virtual HRESULT GetTypeInfoCount(UINT *count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo **info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR *names, UINT count, LCID lcid, DISPID *ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS *params, VARIANT *result,
                         EXCEPINFO *exception, UINT *argError) = 0;
};
#pragma GCC diagnostic pop
