/*
 * Exercises the OLE Automation building blocks from the bottom up: length-prefixed strings, safe
 * arrays, variants that own either of these or an object reference, GUID text, and a dispatch
 * table that reads and writes properties through variants. Ownership runs through all of it: a
 * copy has to outlive its source, and clearing a variant has to free or release exactly what it
 * holds. The dispatch test resolves a name to an id, invokes accessors by that id, and then checks
 * the distinct error code for each kind of wrong call.
 */
#include "platform/oleaut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dispatch.h"

namespace {

TEST(Bstr, LengthPrefixAndTerminator) {
  BSTR s = SysAllocString(u"abc");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 3u);
  EXPECT_EQ(SysStringByteLen(s), 6u);
  uint32_t prefix;
  // The four bytes just before the pointer hold the length in bytes without the terminator: 3
  // units of 2 bytes give 6.
  std::memcpy(&prefix, reinterpret_cast<char *>(s) - 4, 4);
  EXPECT_EQ(prefix, 6u);
  EXPECT_EQ(s[3], 0);
  SysFreeString(s);

  BSTR z = SysAllocStringLen(u"a\0b", 3);  // embedded 0 kept
  EXPECT_EQ(SysStringLen(z), 3u);
  EXPECT_EQ(z[2], u'b');
  SysFreeString(z);

  // The length in units is the byte length halved and rounded down, so 3 bytes count as 1 unit
  // although the third byte is still stored.
  BSTR b = SysAllocStringByteLen("xyz", 3);  // odd byte count
  EXPECT_EQ(SysStringByteLen(b), 3u);
  EXPECT_EQ(SysStringLen(b), 1u);
  // Five bytes are compared: three of content and a full two-byte terminator, which here starts at
  // an odd offset.
  EXPECT_EQ(std::memcmp(b, "xyz\0\0", 5), 0);
  SysFreeString(b);

  // A null source with length 0 yields an allocated empty string, not a null pointer, so it has to
  // be freed like the others.
  BSTR e = SysAllocStringLen(nullptr, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e[0], 0);
  SysFreeString(e);
}

TEST(Bstr, NullAndOversizedRequests) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  SysFreeString(nullptr);
  // The largest 32-bit byte count leaves no room for prefix and terminator within 32 bits; the
  // request has to fail rather than wrap to a small allocation.
  EXPECT_EQ(SysAllocStringByteLen(nullptr, 0xFFFFFFFFu), nullptr);
}

}  // namespace

namespace {

TEST(Bstr, LengthsCountUnitsAndBytesWithEmbeddedNuls) {
  struct Case {
    BSTR s;
    UINT units, bytes;
  } cases[] = {
      {SysAllocString(u"abc"), 3, 6},           {SysAllocString(u"ab\0cd"), 2, 4},  // stops at the first NUL
      {SysAllocStringLen(u"ab\0cd", 5), 5, 10}, {SysAllocStringLen(nullptr, 4), 4, 8},
      {SysAllocStringByteLen("xyz", 3), 1, 3},  {SysAllocString(u""), 0, 0},
  };
  // The strings were allocated while the table was initialised; each pass frees its own, so a row
  // must not be used again afterwards.
  for (const Case &c : cases) {
    ASSERT_NE(c.s, nullptr);
    EXPECT_EQ(SysStringLen(c.s), c.units);
    EXPECT_EQ(SysStringByteLen(c.s), c.bytes);
    // A terminator follows the counted content.
    EXPECT_EQ(reinterpret_cast<const char *>(c.s)[c.bytes], 0);
    SysFreeString(c.s);
  }
  BSTR embedded = SysAllocStringLen(u"ab\0cd", 5);
  EXPECT_EQ(std::u16string(embedded, SysStringLen(embedded)), std::u16string(u"ab\0cd", 5));
  BSTR zeroed = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(zeroed[0], 0);
  EXPECT_EQ(zeroed[1], 0);
  SysFreeString(embedded);
  SysFreeString(zeroed);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
}

TEST(Bstr, ReallocationReplacesTheString) {
  BSTR s = SysAllocString(u"old");
  // The address of the pointer is passed because the string may move. Afterwards s names the new
  // string, and that is the one to free.
  ASSERT_TRUE(SysReAllocString(&s, u"longer text"));
  EXPECT_EQ(std::u16string(s), u"longer text");
  // The explicit length wins over the terminator: 1 unit is taken from a source of 2.
  ASSERT_TRUE(SysReAllocStringLen(&s, u"ab", 1));
  EXPECT_EQ(SysStringLen(s), 1u);
  SysFreeString(s);
}

TEST(SafeArray, BoundsAndIndexErrors) {
  // The arguments are lower bound and element count, so the valid indices run from -2 to -2 + 5 -
  // 1 = 2.
  SAFEARRAY *a = SafeArrayCreateVector(VT_I4, -2, 5);
  ASSERT_NE(a, nullptr);
  LONG lb = 0, ub = 0;
  EXPECT_EQ(SafeArrayGetLBound(a, 1, &lb), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(a, 1, &ub), S_OK);
  EXPECT_EQ(lb, -2);
  EXPECT_EQ(ub, 2);
  // Dimensions are numbered from 1, so for a vector both 0 and 2 are out of range.
  EXPECT_EQ(SafeArrayGetUBound(a, 0, &ub), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetLBound(a, 2, &lb), DISP_E_BADINDEX);
  // The first and last valid indices; the loop after this one takes their neighbours just outside.
  for (LONG i : {-2L, 2L}) {
    LONG v = i * 10;
    EXPECT_EQ(SafeArrayPutElement(a, &i, &v), S_OK);
    LONG back = 0;
    EXPECT_EQ(SafeArrayGetElement(a, &i, &back), S_OK);
    EXPECT_EQ(back, v);
  }
  for (LONG i : {-3L, 3L}) {
    LONG v = 1;
    EXPECT_EQ(SafeArrayPutElement(a, &i, &v), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetElement(a, &i, &v), DISP_E_BADINDEX);
  }
  EXPECT_EQ(SafeArrayGetElemsize(a), 4u);
  EXPECT_EQ(SafeArrayGetDim(a), 1u);
  EXPECT_EQ(SafeArrayDestroy(a), S_OK);

  // An empty vector is valid: its upper bound lies below the lower one.
  SAFEARRAY *empty = SafeArrayCreateVector(VT_UI1, 0, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SafeArrayGetUBound(empty, 1, &ub), S_OK);
  EXPECT_EQ(ub, -1);
  SafeArrayDestroy(empty);

  EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 3), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_I4, 0, nullptr), nullptr);
  // The product of the two counts is just below 2^64, and multiplying by the size of a VARIANT
  // overflows 64 bits. Creation has to notice this instead of allocating the wrapped size.
  SAFEARRAYBOUND huge[2] = {{0xFFFFFFFFu, 0}, {0xFFFFFFFFu, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 2, huge), nullptr);
}

TEST(SafeArray, TwoDimensionsLayTheFirstIndexFastest) {
  SAFEARRAYBOUND b[2] = {{2, 1}, {3, 0}};  // rows 1..2, columns 0..2
  SAFEARRAY *a = SafeArrayCreate(VT_I2, 2, b);
  ASSERT_NE(a, nullptr);
  LONG ub = 0;
  SafeArrayGetUBound(a, 1, &ub);
  EXPECT_EQ(ub, 2);
  SafeArrayGetUBound(a, 2, &ub);
  EXPECT_EQ(ub, 2);
  // Indices are given first dimension first: row 2, column 1. With row numbers starting at 1 and
  // columns at 0, the offsets are 1 and 1.
  LONG at[2] = {2, 1};
  int16_t v = 77;
  ASSERT_EQ(SafeArrayPutElement(a, at, &v), S_OK);
  void *data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(a, &data), S_OK);
  // Row offset 1, column 1: element 1 + 1 * 2.
  EXPECT_EQ(static_cast<int16_t *>(data)[3], 77);
  SafeArrayUnaccessData(a);
  SafeArrayDestroy(a);
}

TEST(SafeArray, LocksGuardDestructionAndUnlockingIsCounted) {
  SAFEARRAY *a = SafeArrayCreateVector(VT_UI1, 0, 4);
  void *data = nullptr;
  // Each access adds a lock, so two of them need two releases before the array can be destroyed.
  ASSERT_EQ(SafeArrayAccessData(a, &data), S_OK);
  ASSERT_EQ(SafeArrayAccessData(a, &data), S_OK);
  EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(a), S_OK);
  EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(a), S_OK);
  // Both locks are gone by now; a further release is reported and must not drive the count below
  // zero, or the destruction after it would fail.
  EXPECT_EQ(SafeArrayUnaccessData(a), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(a), S_OK);
  EXPECT_EQ(SafeArrayAccessData(nullptr, &data), E_INVALIDARG);
}

// A reference counter that lives on the test's stack. Release only counts and never deletes, so
// the test can still read refs after a variant has let go; the initial 1 stands for the test's own
// reference.
class Counted final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void **object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  ULONG refs = 1;
};

TEST(Variant, CopyIsDeepAndClearFreesWhatItOwns) {
  Counted object;
  VARIANT s, u, d;
  VariantInit(&s);
  VariantInit(&u);
  VariantInit(&d);
  s.vt = VT_BSTR;
  s.bstrVal = SysAllocStringLen(u"a\0b", 3);
  u.vt = VT_UNKNOWN;
  u.punkVal = &object;
  // Assigning punkVal does not count a reference, so the one that u will release when cleared is
  // added by hand. The count is now 2.
  object.AddRef();

  ASSERT_EQ(VariantCopy(&d, &s), S_OK);
  EXPECT_NE(d.bstrVal, s.bstrVal);
  EXPECT_EQ(SysStringLen(d.bstrVal), 3u);
  // Copying over a string frees it and takes the reference.
  ASSERT_EQ(VariantCopy(&d, &u), S_OK);
  // The test, u and d hold one reference each; clearing d and then u brings the count back to 1.
  EXPECT_EQ(object.refs, 3u);
  EXPECT_EQ(VariantClear(&d), S_OK);
  EXPECT_EQ(d.vt, VT_EMPTY);
  EXPECT_EQ(object.refs, 2u);
  VariantClear(&u);
  EXPECT_EQ(object.refs, 1u);
  VariantClear(&s);

  // An array of VARIANTs is copied element by element.
  VARIANT arr;
  VariantInit(&arr);
  arr.vt = VT_ARRAY | VT_VARIANT;
  arr.parray = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  VARIANT e;
  VariantInit(&e);
  e.vt = VT_BSTR;
  e.bstrVal = SysAllocString(u"x");
  LONG i = 1;
  ASSERT_EQ(SafeArrayPutElement(arr.parray, &i, &e), S_OK);
  // The array stored its own copy of the string, so e is still the test's to clear.
  VariantClear(&e);
  ASSERT_EQ(VariantCopy(&d, &arr), S_OK);
  // The source goes before the copy is read, so the element found in d cannot be borrowed from
  // arr.
  VariantClear(&arr);
  ASSERT_EQ(SafeArrayGetElement(d.parray, &i, &e), S_OK);
  EXPECT_EQ(std::u16string(e.bstrVal), u"x");
  VariantClear(&e);
  VariantClear(&d);

  VARIANT bad;
  VariantInit(&bad);
  bad.vt = 0x0FFF;
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantCopy(&d, &bad), DISP_E_BADVARTYPE);
}

TEST(Guid, TextFormRoundTripsAndRejectsMalformedText) {
  OLECHAR text[39];
  // The braced text has 38 characters; the terminator makes 39, and that total is what the call
  // returns. With room for 38 it returns 0.
  ASSERT_EQ(StringFromGUID2(IID_IDispatch, text, 39), 39);
  EXPECT_EQ(std::u16string(text), u"{00020400-0000-0000-C000-000000000046}");
  EXPECT_EQ(StringFromGUID2(IID_IDispatch, text, 38), 0);
  CLSID c;
  ASSERT_EQ(CLSIDFromString(u"{fb47c868-bc8d-454f-a7c5-006be2feaddc}", &c), S_OK);
  EXPECT_EQ(c.Data1, 0xFB47C868u);
  EXPECT_EQ(c.Data4[7], 0xDC);
  StringFromGUID2(c, text, 39);
  EXPECT_EQ(std::u16string(text), u"{FB47C868-BC8D-454F-A7C5-006BE2FEADDC}");
  for (const char16_t *bad :
       {u"", u"FB47C868-BC8D-454F-A7C5-006BE2FEADDC", u"{FB47C868-BC8D-454F-A7C5-006BE2FEADD}",
        u"{FB47C868-BC8D-454F-A7C5-006BE2FEADDCx}", u"{FB47C868BC8D-454F-A7C5-006BE2FEADDC}",
        u"{FB47C868-BC8D-454F-A7C5-006BE2FEADDG}"}) {
    EXPECT_EQ(CLSIDFromString(bad, &c), CO_E_CLASSSTRING);
    // Failure has to overwrite the output: on the first pass c still holds the GUID parsed
    // successfully above.
    EXPECT_TRUE(IsEqualGUID(c, GUID_NULL));
  }
  IID i;
  // The last group is one digit short. The interface variant reports malformed text with a
  // different code from CLSIDFromString.
  EXPECT_EQ(IIDFromString(u"{00020400-0000-0000-C000-00000000004}", &i), E_INVALIDARG);
}

// A late-bound object with one read-write and one read-only property.
struct Settings {
  // Has to go through VariantInit before the first put, because VariantCopy clears its destination
  // and would otherwise act on garbage.
  VARIANT flag;
  static HRESULT GetFlag(void *o, VARIANT *r) { return VariantCopy(r, &static_cast<Settings *>(o)->flag); }
  static HRESULT PutFlag(void *o, VARIANT *v) {
    // The type is checked before the copy, so a refused value leaves the stored flag as it was.
    if (v->vt != VT_BOOL) return E_INVALIDARG;
    return VariantCopy(&static_cast<Settings *>(o)->flag, v);
  }
  static HRESULT GetVersion(void *, VARIANT *r) {
    VariantClear(r);
    r->vt = VT_I4;
    r->lVal = 3;
    return S_OK;
  }
};

// A null setter is what makes a property read-only: a put on razlicica finds no member.
const DispatchMember kMembers[] = {
    {u"zastavica", 0x60020000, Settings::GetFlag, Settings::PutFlag},
    {u"razlicica", 0x60020002, Settings::GetVersion, nullptr},
};
DispatchTable kTable(kMembers, 2);

TEST(DispatchTable, NamesIdsAndPropertyAccess) {
  Settings s;
  VariantInit(&s.flag);
  // Differs from the table's spelling only in case, which the lookup ignores.
  OLECHAR name[] = u"ZASTAVICA";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  ASSERT_EQ(kTable.DispatchGetIDsOfNames(IID_NULL, names, 1, &id), S_OK);
  EXPECT_EQ(id, 0x60020000);
  OLECHAR unknown[] = u"ni_je";
  names[0] = unknown;
  EXPECT_EQ(kTable.DispatchGetIDsOfNames(IID_NULL, names, 1, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
  EXPECT_EQ(kTable.DispatchGetIDsOfNames(IID_IDispatch, names, 1, &id), DISP_E_UNKNOWNINTERFACE);

  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BOOL;
  value.boolVal = VARIANT_TRUE;
  // A property put has to mark its new value with this id as a named argument. The two trailing
  // counts in DISPPARAMS are all arguments and, among them, the named ones.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &named, 1, 1};
  EXPECT_EQ(
      kTable.DispatchInvoke(&s, 0x60020000, IID_NULL, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr),
      S_OK);
  EXPECT_EQ(s.flag.vt, VT_BOOL);

  // A by-reference argument is followed; the accessor's refusal comes back.
  VARIANT wrong;
  VariantInit(&wrong);
  wrong.vt = VT_I4;
  VARIANT ref;
  // The reference only borrows wrong, so ref itself is never cleared.
  ref.vt = VT_BYREF | VT_VARIANT;
  ref.pvarVal = &wrong;
  DISPPARAMS putRef{&ref, &named, 1, 1};
  EXPECT_EQ(kTable.DispatchInvoke(&s, 0x60020000, IID_NULL, DISPATCH_PROPERTYPUT, &putRef, nullptr, nullptr,
                                  nullptr),
            E_INVALIDARG);

  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  EXPECT_EQ(kTable.DispatchInvoke(&s, 0x60020000, IID_NULL, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none,
                                  &result, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);

  struct Bad {
    DISPID id;
    WORD flags;
    DISPPARAMS *params;
    HRESULT want;
  } bad[] = {
      {0x60020004, DISPATCH_PROPERTYGET, &none, DISP_E_MEMBERNOTFOUND},
      {0x60020002, DISPATCH_PROPERTYPUT, &put, DISP_E_MEMBERNOTFOUND},  // read-only
      {0x60020000, DISPATCH_PROPERTYPUT, &none, DISP_E_BADPARAMCOUNT},
      {0x60020000, DISPATCH_PROPERTYGET, &put, DISP_E_NONAMEDARGS},
  };
  // One mistake per row: an id that is not in the table, a put without a setter, a put without a
  // value, and a get that carries a named argument.
  for (const Bad &b : bad)
    EXPECT_EQ(kTable.DispatchInvoke(&s, b.id, IID_NULL, b.flags, b.params, &result, nullptr, nullptr), b.want)
        << std::hex << b.id;
  // The argument count is right here, but nothing marks the value as the one to put, hence a
  // different error from the empty list above.
  DISPPARAMS unnamed{&value, nullptr, 1, 0};
  EXPECT_EQ(kTable.DispatchInvoke(&s, 0x60020000, IID_NULL, DISPATCH_PROPERTYPUT, &unnamed, nullptr, nullptr,
                                  nullptr),
            DISP_E_PARAMNOTFOUND);

  ITypeInfo *info = nullptr;
  // Index 0 is the one valid type info; 1 is refused below.
  ASSERT_EQ(kTable.DispatchGetTypeInfo(0, &info), S_OK);
  BSTR member = nullptr;
  ASSERT_EQ(info->GetDocumentation(0x60020002, &member, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(std::u16string(member), u"razlicica");
  SysFreeString(member);
  EXPECT_EQ(kTable.DispatchGetTypeInfo(1, &info), DISP_E_BADINDEX);
  VariantClear(&result);
  VariantClear(&s.flag);
}

}  // namespace
