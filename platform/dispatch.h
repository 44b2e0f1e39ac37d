// Late binding from a table: an object's IDispatch forwards to a
// DispatchTable that names its properties, gives their DISPIDs and calls
// their accessors. The table also serves as the interface's ITypeInfo.
#pragma once

#include <cstddef>

#include "platform/oleaut.h"

// One property. Accessors get the object the IDispatch belongs to; a null
// accessor makes the property write-only or read-only. A put receives the
// argument VARIANT (a by-reference VARIANT argument already followed); a get
// fills a VARIANT the caller initialised.
struct DispatchMember {
  const OLECHAR *name;
  DISPID id;
  HRESULT (*get)(void *object, VARIANT *result);
  HRESULT (*put)(void *object, VARIANT *value);
};

// Lives as long as the members it is built on (normally static storage);
// AddRef and Release do not count.
class DispatchTable final : public ITypeInfo {
 public:
  DispatchTable(const DispatchMember *members, size_t count) : members_(members), count_(count) {}

  HRESULT QueryInterface(REFIID riid, void **object) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  // Names compare without regard to ASCII case. The first name is the
  // member's; every further one (an argument name) is unknown.
  // DISP_E_UNKNOWNNAME with DISPID_UNKNOWN for each name not found.
  HRESULT GetIDsOfNames(LPOLESTR *names, UINT count, MEMBERID *ids) override;
  HRESULT Invoke(void *instance, MEMBERID id, WORD flags, DISPPARAMS *params, VARIANT *result,
                 EXCEPINFO *exception, UINT *argError) override;
  HRESULT GetDocumentation(MEMBERID id, BSTR *name, BSTR *doc, DWORD *helpContext, BSTR *helpFile) override;

  // The IDispatch methods of an object whose members these are.
  HRESULT DispatchGetTypeInfoCount(UINT *count);
  HRESULT DispatchGetTypeInfo(UINT index, ITypeInfo **info);
  HRESULT DispatchGetIDsOfNames(REFIID riid, LPOLESTR *names, UINT count, DISPID *ids);
  HRESULT DispatchInvoke(void *instance, DISPID id, REFIID riid, WORD flags, DISPPARAMS *params,
                         VARIANT *result, EXCEPINFO *exception, UINT *argError);

 private:
  const DispatchMember *Find(MEMBERID id) const;

  const DispatchMember *members_;
  size_t count_;
};
