/*
 * Answers class questions at run time by following the chain of CRuntimeClass records through
 * their base getters up to CObject, whose getter gives null.
 */
#include "platform/mfc/object.h"

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                             &CObject::_GetBaseClass};

const CRuntimeClass *CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass *cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

CObject *CRuntimeClass::CreateObject() const {
  if (!m_pfnCreateObject) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass *base) const {
  // Records are compared by address, and a class counts as derived from itself.
  for (const CRuntimeClass *c = this; c; c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr)
    if (c == base) return TRUE;
  return FALSE;
}
