// The two calls of a web server's request and response objects that a data
// stream needs, as interfaces of this system's own. A host that serves
// requests implements them over its connection.
#pragma once

#include "platform/oleaut.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class IRequest : public IUnknown {
 public:
  // *count holds the bytes wanted (VT_I4) and becomes the bytes read; *data
  // becomes a VT_ARRAY | VT_UI1 array holding them, which the caller frees.
  virtual HRESULT BinaryRead(VARIANT *count, VARIANT *data) = 0;
};

class IResponse : public IUnknown {
 public:
  // data: a VT_BSTR whose bytes (SysStringByteLen) are the body to send,
  // or a VT_ARRAY | VT_UI1 array.
  virtual HRESULT BinaryWrite(VARIANT data) = 0;
  virtual HRESULT Flush() = 0;
  // Ends the response: what was buffered is sent and nothing more is.
  virtual HRESULT End() = 0;
};
#pragma GCC diagnostic pop
