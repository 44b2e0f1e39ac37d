// Run-time classes: every class declared dynamic knows its name, its base
// and, when it can be made from its class alone, how to make itself.
#pragma once

#include "platform/win32.h"

class CObject;

struct CRuntimeClass {
  const char *m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject *(*m_pfnCreateObject)();  // null: not dynamically creatable
  const CRuntimeClass *(*m_pfnGetBaseClass)();

  // A new object of this class, or null when the class cannot be made so.
  CObject *CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass *base) const;
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass *GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass *cls) const;
  static const CRuntimeClass classCObject;
  static const CRuntimeClass *_GetBaseClass() { return nullptr; }

 protected:
  CObject() = default;
};

#define RUNTIME_CLASS(name) (&name::class##name)

#define DECLARE_DYNAMIC(name)                            \
 public:                                                 \
  static const CRuntimeClass class##name;                \
  const CRuntimeClass *GetRuntimeClass() const override; \
  static const CRuntimeClass *_GetBaseClass();

#define DECLARE_DYNCREATE(name) \
  DECLARE_DYNAMIC(name)         \
  static CObject *CreateObject();

#define ORA_IMPLEMENT_RUNTIMECLASS(name, base, schema, create)                                    \
  const CRuntimeClass name::class##name = {#name, static_cast<int>(sizeof(name)), schema, create, \
                                           &name::_GetBaseClass};                                 \
  const CRuntimeClass *name::_GetBaseClass() { return RUNTIME_CLASS(base); }                      \
  const CRuntimeClass *name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }

#define IMPLEMENT_DYNAMIC(name, base) ORA_IMPLEMENT_RUNTIMECLASS(name, base, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(name, base)              \
  CObject *name::CreateObject() { return new name; } \
  ORA_IMPLEMENT_RUNTIMECLASS(name, base, 0xFFFF, &name::CreateObject)
