/*
 * Serves late-bound property access from a table: GetIDsOfNames turns a name into an id, and
 * Invoke finds the row for that id and calls its get or put. The Dispatch methods are what an
 * object's IDispatch forwards to; they check the reserved interface id and pass the call on to the
 * ITypeInfo methods.
 */
#include "platform/dispatch.h"

namespace {

OLECHAR Fold(OLECHAR c) { return c >= u'A' && c <= u'Z' ? static_cast<OLECHAR>(c + 32) : c; }

bool SameName(const OLECHAR *a, const OLECHAR *b) {
  for (;; ++a, ++b) {
    // The terminators are compared too, so "Name" and "Names" differ at the fifth unit and neither
    // string is read past its end.
    if (Fold(*a) != Fold(*b)) return false;
    if (!*a) return true;
  }
}

}  // namespace

HRESULT DispatchTable::QueryInterface(REFIID riid, void **object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ITypeInfo)) {
    *object = static_cast<ITypeInfo *>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

const DispatchMember *DispatchTable::Find(MEMBERID id) const {
  // The first match wins, so a repeated id hides the later rows.
  for (size_t i = 0; i < count_; ++i)
    if (members_[i].id == id) return &members_[i];
  return nullptr;
}

HRESULT DispatchTable::GetIDsOfNames(LPOLESTR *names, UINT count, MEMBERID *ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  HRESULT hr = S_OK;
  ids[0] = DISPID_UNKNOWN;
  if (names[0])
    for (size_t i = 0; i < count_; ++i)
      if (SameName(names[0], members_[i].name)) {
        ids[0] = members_[i].id;
        break;
      }
  if (ids[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  // Properties take no named arguments.
  for (UINT i = 1; i < count; ++i) {
    // One extra name fails the whole call, yet ids[0] keeps the id found for the member.
    ids[i] = DISPID_UNKNOWN;
    hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT DispatchTable::Invoke(void *instance, MEMBERID id, WORD flags, DISPPARAMS *params, VARIANT *result,
                              EXCEPINFO *, UINT *argError) {
  if (!params) return E_INVALIDARG;
  const DispatchMember *m = Find(id);
  if (!m) return DISP_E_MEMBERNOTFOUND;
  // Tested before the get flags, so a call carrying both kinds is a put.
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    if (!m->put) return DISP_E_MEMBERNOTFOUND;
    if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    // Automation passes the new value of a property as a single argument named DISPID_PROPERTYPUT.
    if (params->cNamedArgs != 1 || !params->rgdispidNamedArgs ||
        params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
      return DISP_E_PARAMNOTFOUND;
    VARIANT *arg = &params->rgvarg[0];
    if (arg->vt == (VT_BYREF | VT_VARIANT)) {
      if (!arg->pvarVal) {
        if (argError) *argError = 0;
        return DISP_E_TYPEMISMATCH;
      }
      arg = arg->pvarVal;
    }
    return m->put(instance, arg);
  }
  // Some callers cannot tell a property read from a call without arguments, so DISPATCH_METHOD
  // reads the property too.
  if (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) {
    if (!m->get) return DISP_E_MEMBERNOTFOUND;
    if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    if (result) return m->get(instance, result);
    // The getter runs even when the caller wants no value; clearing the variant frees a string or
    // releases an object it returned.
    VARIANT ignored;
    VariantInit(&ignored);
    HRESULT hr = m->get(instance, &ignored);
    VariantClear(&ignored);
    return hr;
  }
  return E_INVALIDARG;
}

HRESULT DispatchTable::GetDocumentation(MEMBERID id, BSTR *name, BSTR *doc, DWORD *helpContext,
                                        BSTR *helpFile) {
  const DispatchMember *m = Find(id);
  if (!m) return TYPE_E_ELEMENTNOTFOUND;
  // The caller owns the new string and frees it.
  if (name && !(*name = SysAllocString(m->name))) return E_OUTOFMEMORY;
  if (doc) *doc = nullptr;
  if (helpContext) *helpContext = 0;
  if (helpFile) *helpFile = nullptr;
  return S_OK;
}

HRESULT DispatchTable::DispatchGetTypeInfoCount(UINT *count) {
  if (!count) return E_INVALIDARG;
  *count = 1;
  return S_OK;
}

HRESULT DispatchTable::DispatchGetTypeInfo(UINT index, ITypeInfo **info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  // Index 0 is the one type info. It is handed out without AddRef, as the table does not count
  // references.
  if (index != 0) return DISP_E_BADINDEX;
  *info = this;
  return S_OK;
}

HRESULT DispatchTable::DispatchGetIDsOfNames(REFIID riid, LPOLESTR *names, UINT count, DISPID *ids) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  return GetIDsOfNames(names, count, ids);
}

HRESULT DispatchTable::DispatchInvoke(void *instance, DISPID id, REFIID riid, WORD flags, DISPPARAMS *params,
                                      VARIANT *result, EXCEPINFO *exception, UINT *argError) {
  // Automation reserves this parameter; it must be IID_NULL.
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  return Invoke(instance, id, flags, params, result, exception, argError);
}
