/*
 * Presents registry keys as SAPI data keys, tokens and token categories. An identifier that begins
 * with a hive name is opened into a key handle, which the object then owns and its destructor
 * closes; the value and subkey methods of the shared template work on that handle and fail with
 * SPERR_UNINITIALIZED while there is none. A category lists the subkeys of its "Tokens" key,
 * filters and ranks them by attributes and hands them to an enumerator, and a token in turn
 * creates the COM object named by its CLSID value. Strings given out are task memory that the
 * receiver frees with CoTaskMemFree.
 */
#include "platform/sapi5/tokens.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ctype16.h"
#include "platform/registry.h"
#include "platform/sapi5/attributes.h"
#include "platform/sapi5/internal.h"

namespace sapi5 {
namespace {

using U16 = std::u16string;

// Absence gets its own SAPI code because callers branch on it, as IsUISupported does. Other errors
// keep their Win32 number inside the HRESULT: access denied (5) becomes 0x80070005.
HRESULT FromRegistry(LONG e) {
  switch (e) {
    case ERROR_SUCCESS: return S_OK;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME: return SPERR_NOT_FOUND;
    case ERROR_NO_MORE_ITEMS: return SPERR_NO_MORE_ITEMS;
    default: return HRESULT_FROM_WIN32(static_cast<DWORD>(e));
  }
}

bool StartsWithFolded(const U16 &s, const char16_t *prefix) {
  size_t n = 0;
  while (prefix[n]) ++n;
  // Without this check the loop would index past the end of a string shorter than the prefix.
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (towupper16(s[i]) != towupper16(prefix[i])) return false;
  return true;
}

// Reads a string value whatever its stored bytes: an odd byte count or a
// missing terminator ends the text at the last whole unit.
LONG ReadString(HKEY key, const char16_t *name, U16 &out) {
  DWORD type = 0, size = 0;
  // The first query fetches just the type and size, so the buffer can be allocated before the
  // second one reads the bytes.
  LONG e = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
  if (e != ERROR_SUCCESS) return e;
  // A value of another type counts as missing. REG_EXPAND_SZ text is returned as stored, with its
  // %variables% unexpanded.
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_FILE_NOT_FOUND;
  std::vector<BYTE> bytes(size);
  // If the value has grown since the size was asked, this call fails and its error goes to the
  // caller instead of a truncated text.
  e = RegQueryValueExW(key, name, nullptr, &type, bytes.data(), &size);
  if (e != ERROR_SUCCESS) return e;
  // Halving drops an odd last byte: 7 stored bytes give 3 units.
  size_t units = std::min<size_t>(size, bytes.size()) / 2;
  out.assign(units, u'\0');
  if (units) std::memcpy(out.data(), bytes.data(), units * 2);
  // Stored strings normally include their terminator, which must not stay in the result; the text
  // is cut at the first zero unit wherever it stands.
  size_t nul = out.find(u'\0');
  if (nul != U16::npos) out.resize(nul);
  return ERROR_SUCCESS;
}

// The attribute look-up of a token's key: the values of its "Attributes".
struct Attributes {
  // Null when the token has no "Attributes" subkey; the look-up then reports each name as absent.
  HKEY key = nullptr;
  explicit Attributes(HKEY token) {
    if (RegOpenKeyExW(token, u"Attributes", 0, KEY_READ, &key) != ERROR_SUCCESS) key = nullptr;
  }
  ~Attributes() {
    if (key) RegCloseKey(key);
  }
  // The returned function captures this object's address, so it must not be used after the
  // Attributes object is gone.
  AttributeLookup Lookup() const {
    return [this](const U16 &name) -> std::optional<U16> {
      U16 value;
      // An absent value gives nullopt, whereas a value that exists but is empty gives an empty
      // string, so a test can tell the two apart.
      if (!key || ReadString(key, name.c_str(), value) != ERROR_SUCCESS) return std::nullopt;
      return value;
    };
  }
};

}  // namespace

// Copies the text with its terminator into task memory. The result is null when the allocation
// fails, which callers turn into E_OUTOFMEMORY.
char16_t *TaskString(const U16 &s) {
  auto *p = static_cast<char16_t *>(CoTaskMemAlloc((s.size() + 1) * sizeof(char16_t)));
  if (!p) return nullptr;
  std::memcpy(p, s.c_str(), (s.size() + 1) * sizeof(char16_t));
  return p;
}

// Splits the identifier into hive and path and opens the path below the hive. On success the
// caller owns the handle; on failure *key is null, which the SetId methods rely on since a null
// key_ means not initialized.
HRESULT OpenIdentifier(const char16_t *identifier, BOOL create, HKEY *key) {
  *key = nullptr;
  if (!identifier) return E_INVALIDARG;
  U16 id(identifier);
  static const char16_t kMachine[] = u"HKEY_LOCAL_MACHINE\\", kUser[] = u"HKEY_CURRENT_USER\\";
  HKEY root;
  U16 path;
  if (StartsWithFolded(id, kMachine)) {
    root = HKEY_LOCAL_MACHINE;
    // std::size counts the array's terminating zero, hence the minus 1: the user prefix has 18
    // characters in an array of 19.
    path = id.substr(std::size(kMachine) - 1);
  } else if (StartsWithFolded(id, kUser)) {
    root = HKEY_CURRENT_USER;
    path = id.substr(std::size(kUser) - 1);
  } else {
    return SPERR_NOT_FOUND;
  }
  // A bare hive name is refused, since opening an empty path would yield the hive root itself.
  if (path.empty()) return SPERR_NOT_FOUND;
  // Creating also opens a key that already exists. Write access is asked for in both cases because
  // the same handle later serves the setters and CreateKey.
  LONG e =
      create ? RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, key, nullptr)
             : RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | KEY_WRITE, key);
  if (e != ERROR_SUCCESS) *key = nullptr;
  return FromRegistry(e);
}

// ---------------------------------------------------------------- data keys

template <class Base>
DataKeyOf<Base>::~DataKeyOf() {
  if (key_) RegCloseKey(key_);
}

template <class Base>
ULONG DataKeyOf<Base>::Release() {
  // The count is kept in a local because the member no longer exists after delete.
  ULONG n = --references_;
  if (n == 0) delete this;
  return n;
}

template <class Base>
HRESULT DataKeyOf<Base>::SetData(const char16_t *name, ULONG bytes, const BYTE *data) {
  if (!key_) return SPERR_UNINITIALIZED;
  // Null data is accepted together with a zero size, which stores an empty value.
  if (bytes && !data) return E_INVALIDARG;
  return FromRegistry(RegSetValueExW(key_, name, 0, REG_BINARY, data, bytes));
}

template <class Base>
HRESULT DataKeyOf<Base>::GetData(const char16_t *name, ULONG *bytes, BYTE *data) {
  if (!key_) return SPERR_UNINITIALIZED;
  if (!bytes) return E_POINTER;
  // With null data the call is a size query: the capacity goes in as 0 and the stored size comes
  // back through bytes. If a buffer is given but too small, the call fails and bytes still
  // receives the size needed.
  DWORD type = 0, size = data ? *bytes : 0;
  LONG e = RegQueryValueExW(key_, name, nullptr, &type, data, &size);
  *bytes = size;
  return FromRegistry(e);
}

template <class Base>
HRESULT DataKeyOf<Base>::SetStringValue(const char16_t *name, const char16_t *value) {
  if (!key_) return SPERR_UNINITIALIZED;
  if (!value) return E_INVALIDARG;
  size_t n = 0;
  while (value[n]) ++n;
  // The size is in bytes and includes the terminator, so "ab" is stored as 6 bytes.
  return FromRegistry(RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value),
                                     static_cast<DWORD>((n + 1) * sizeof(char16_t))));
}

template <class Base>
HRESULT DataKeyOf<Base>::GetStringValue(const char16_t *name, char16_t **value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  if (!key_) return SPERR_UNINITIALIZED;
  U16 text;
  // A null name reads the key's default value, which SpGetDescription uses as its fallback.
  HRESULT hr = FromRegistry(ReadString(key_, name, text));
  if (FAILED(hr)) return hr;
  *value = TaskString(text);
  return *value ? S_OK : E_OUTOFMEMORY;
}

template <class Base>
HRESULT DataKeyOf<Base>::SetDWORD(const char16_t *name, DWORD value) {
  if (!key_) return SPERR_UNINITIALIZED;
  return FromRegistry(RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), 4));
}

template <class Base>
HRESULT DataKeyOf<Base>::GetDWORD(const char16_t *name, DWORD *value) {
  if (!value) return E_POINTER;
  if (!key_) return SPERR_UNINITIALIZED;
  DWORD type = 0, size = 0;
  LONG e = RegQueryValueExW(key_, name, nullptr, &type, nullptr, &size);
  if (e != ERROR_SUCCESS) return FromRegistry(e);
  // Type and size are checked before anything is written to the caller's DWORD. After the check
  // size is 4, which is also the right capacity for the second query.
  if (type != REG_DWORD || size != 4) return SPERR_NOT_FOUND;
  return FromRegistry(RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE *>(value), &size));
}

template <class Base>
HRESULT DataKeyOf<Base>::OpenKey(const char16_t *name, ISpDataKey **sub) {
  return Sub(name, false, sub);
}

template <class Base>
HRESULT DataKeyOf<Base>::CreateKey(const char16_t *name, ISpDataKey **sub) {
  return Sub(name, true, sub);
}

// Shared body of OpenKey and CreateKey. The opened handle passes to the new DataKey, whose
// destructor closes it.
template <class Base>
HRESULT DataKeyOf<Base>::Sub(const char16_t *name, bool create, ISpDataKey **sub) {
  if (!sub) return E_POINTER;
  *sub = nullptr;
  if (!key_) return SPERR_UNINITIALIZED;
  // An empty name would make the registry open this same key again instead of a subkey.
  if (!name || !*name) return E_INVALIDARG;
  HKEY k = nullptr;
  LONG e = create ? RegCreateKeyExW(key_, name, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &k, nullptr)
                  : RegOpenKeyExW(key_, name, 0, KEY_READ | KEY_WRITE, &k);
  if (e != ERROR_SUCCESS) return FromRegistry(e);
  *sub = new DataKey(k);
  return S_OK;
}

template <class Base>
HRESULT DataKeyOf<Base>::DeleteKey(const char16_t *name) {
  if (!key_) return SPERR_UNINITIALIZED;
  // The check matters most here: given a null name, RegDeleteTreeW would empty this key itself.
  // With a name it removes that subkey and all that lies below it.
  if (!name || !*name) return E_INVALIDARG;
  return FromRegistry(RegDeleteTreeW(key_, name));
}

template <class Base>
HRESULT DataKeyOf<Base>::DeleteValue(const char16_t *name) {
  if (!key_) return SPERR_UNINITIALIZED;
  return FromRegistry(RegDeleteValueW(key_, name));
}

// Callers count the index up from 0 until SPERR_NO_MORE_ITEMS, which FromRegistry makes of the
// registry's own end code.
template <class Base>
HRESULT DataKeyOf<Base>::EnumKeys(ULONG index, char16_t **name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  if (!key_) return SPERR_UNINITIALIZED;
  char16_t buffer[REG_MAX_KEY_NAME + 1];
  // On input the size includes room for the terminator; on return it is the length without it, so
  // the string is built from exactly that many units.
  DWORD size = REG_MAX_KEY_NAME + 1;
  LONG e = RegEnumKeyExW(key_, index, buffer, &size, nullptr, nullptr, nullptr, nullptr);
  if (e != ERROR_SUCCESS) return FromRegistry(e);
  *name = TaskString(U16(buffer, size));
  return *name ? S_OK : E_OUTOFMEMORY;
}

template <class Base>
HRESULT DataKeyOf<Base>::EnumValues(ULONG index, char16_t **name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  if (!key_) return SPERR_UNINITIALIZED;
  // Value names may be much longer than key names, so this buffer is on the heap and not on the
  // stack as in EnumKeys.
  std::vector<char16_t> buffer(REG_MAX_VALUE_NAME + 1);
  DWORD size = REG_MAX_VALUE_NAME + 1;
  LONG e = RegEnumValueW(key_, index, buffer.data(), &size, nullptr, nullptr, nullptr, nullptr);
  if (e != ERROR_SUCCESS) return FromRegistry(e);
  *name = TaskString(U16(buffer.data(), size));
  return *name ? S_OK : E_OUTOFMEMORY;
}

// The template's members are defined in this source file, so other files can link to them only for
// the bases instantiated here; a new base needs a line of its own.
template class DataKeyOf<ISpDataKey>;
template class DataKeyOf<ISpObjectToken>;
template class DataKeyOf<ISpObjectTokenCategory>;

HRESULT DataKey::QueryInterface(REFIID riid, void **object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpDataKey)) {
    *object = static_cast<ISpDataKey *>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// ---------------------------------------------------------------- tokens

HRESULT ObjectToken::QueryInterface(REFIID riid, void **object) {
  if (!object) return E_POINTER;
  // The interfaces derive from one another in a single chain, so one pointer serves all three, and
  // IUnknown gives the same address each time, as COM identity demands.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpDataKey) ||
      IsEqualIID(riid, IID_ISpObjectToken)) {
    *object = static_cast<ISpObjectToken *>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT ObjectToken::SetId(const char16_t *categoryId, const char16_t *tokenId, BOOL create) {
  // The identity is set once; a second call fails, so an open handle is never overwritten and
  // leaked.
  if (key_) return SPERR_ALREADY_INITIALIZED;
  // A null tokenId fails inside this call, before it could be assigned to the string below.
  HRESULT hr = OpenIdentifier(tokenId, create, &key_);
  if (FAILED(hr)) return hr;
  id_ = tokenId;
  // An empty category is allowed; GetCategory then works it out from the token's own path.
  category_ = categoryId ? categoryId : U16();
  return S_OK;
}

HRESULT ObjectToken::GetId(char16_t **tokenId) {
  if (!tokenId) return E_POINTER;
  *tokenId = nullptr;
  if (!key_) return SPERR_UNINITIALIZED;
  *tokenId = TaskString(id_);
  return *tokenId ? S_OK : E_OUTOFMEMORY;
}

HRESULT ObjectToken::GetCategory(ISpObjectTokenCategory **category) {
  if (!category) return E_POINTER;
  *category = nullptr;
  if (!key_) return SPERR_UNINITIALIZED;
  U16 id = category_;
  if (id.empty()) {
    // The category of a token is the key above its "Tokens".
    U16 folded;
    // Registry names ignore case, so the search runs on an upper-cased copy. Folding goes unit by
    // unit, so a position found there is also valid in id_.
    for (char16_t c : id_) folded += towupper16(c);
    // The last match is taken, in case a key further up is also named "Tokens".
    // HKEY_CURRENT_USER\A\Tokens\B yields HKEY_CURRENT_USER\A.
    size_t at = folded.rfind(u"\\TOKENS\\");
    if (at == U16::npos) return SPERR_NOT_FOUND;
    id = id_.substr(0, at);
  }
  auto *c = new TokenCategory;
  // The category must already exist, as nothing is created here. On failure the new object is
  // released before the error is returned.
  HRESULT hr = c->SetId(id.c_str(), FALSE);
  if (FAILED(hr)) {
    c->Release();
    return hr;
  }
  *category = c;
  return S_OK;
}

// Reads the token's CLSID value, creates that class, hands it this token if it accepts one, and
// last asks it for the caller's interface.
HRESULT ObjectToken::CreateInstance(IUnknown *outer, DWORD context, REFIID riid, void **object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!key_) return SPERR_UNINITIALIZED;
  U16 text;
  HRESULT hr = FromRegistry(ReadString(key_, u"CLSID", text));
  if (FAILED(hr)) return hr;
  CLSID clsid;
  hr = CLSIDFromString(text.c_str(), &clsid);
  if (FAILED(hr)) return hr;
  SpRegisterClasses();
  IUnknown *made = nullptr;
  // IUnknown is requested first so that the token can be set before the caller sees the object;
  // COM also demands it when an outer object aggregates.
  hr = CoCreateInstance(clsid, outer, context, IID_IUnknown, reinterpret_cast<void **>(&made));
  if (FAILED(hr)) return hr;
  ISpObjectWithToken *withToken = nullptr;
  // A class without ISpObjectWithToken is not an error; it is simply created without being told
  // its token.
  if (SUCCEEDED(made->QueryInterface(IID_ISpObjectWithToken, reinterpret_cast<void **>(&withToken)))) {
    hr = withToken->SetObjectToken(this);
    withToken->Release();
    if (FAILED(hr)) {
      made->Release();
      return hr;
    }
  }
  // The caller's pointer carries its own reference, so the creation reference is dropped either
  // way. If the interface is not supported, that release destroys the object.
  hr = made->QueryInterface(riid, object);
  made->Release();
  return hr;
}

HRESULT ObjectToken::GetStorageFileName(REFCLSID, const char16_t *, const char16_t *, ULONG,
                                        char16_t **path) {
  if (path) *path = nullptr;
  return E_NOTIMPL;
}

HRESULT ObjectToken::RemoveStorageFileName(REFCLSID, const char16_t *, BOOL) { return E_NOTIMPL; }

HRESULT ObjectToken::Remove(const CLSID *) { return E_NOTIMPL; }

// Looks up the CLSID below the token's UI\<type> subkey and creates that class. The ui pointer is
// written unchecked, so it must not be null; IsUISupported and DisplayUI both pass the address of
// a local.
HRESULT ObjectToken::TokenUI(const char16_t *typeOfUI, ISpTokenUI **ui) {
  *ui = nullptr;
  if (!key_) return SPERR_UNINITIALIZED;
  if (!typeOfUI || !*typeOfUI) return E_INVALIDARG;
  U16 path = U16(u"UI\\") + typeOfUI;
  HKEY k = nullptr;
  LONG e = RegOpenKeyExW(key_, path.c_str(), 0, KEY_READ, &k);
  if (e != ERROR_SUCCESS) return FromRegistry(e);
  U16 text;
  e = ReadString(k, u"CLSID", text);
  RegCloseKey(k);
  if (e != ERROR_SUCCESS) return FromRegistry(e);
  CLSID clsid;
  HRESULT hr = CLSIDFromString(text.c_str(), &clsid);
  if (FAILED(hr)) return hr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ISpTokenUI,
                          reinterpret_cast<void **>(ui));
}

HRESULT ObjectToken::IsUISupported(const char16_t *typeOfUI, void *data, ULONG bytes, IUnknown *object,
                                   BOOL *supported) {
  if (!supported) return E_POINTER;
  *supported = FALSE;
  ISpTokenUI *ui = nullptr;
  HRESULT hr = TokenUI(typeOfUI, &ui);
  // A token without that UI does not support it.
  if (hr == SPERR_NOT_FOUND || hr == REGDB_E_CLASSNOTREG) return S_OK;
  // Other failures, such as a missing type name or a token without a key, are real errors and
  // reach the caller, with supported still FALSE.
  if (FAILED(hr)) return hr;
  hr = ui->IsUISupported(typeOfUI, data, bytes, object, supported);
  ui->Release();
  return hr;
}

HRESULT ObjectToken::DisplayUI(HWND parent, const char16_t *title, const char16_t *typeOfUI, void *data,
                               ULONG bytes, IUnknown *object) {
  ISpTokenUI *ui = nullptr;
  HRESULT hr = TokenUI(typeOfUI, &ui);
  if (FAILED(hr)) return hr;
  hr = ui->DisplayUI(parent, title, typeOfUI, data, bytes, this, object);
  ui->Release();
  return hr;
}

HRESULT ObjectToken::MatchesAttributes(const char16_t *attributes, BOOL *matches) {
  if (!matches) return E_POINTER;
  *matches = FALSE;
  if (!key_) return SPERR_UNINITIALIZED;
  std::vector<AttributeTest> tests;
  if (!ParseAttributeQuery(attributes, tests)) return E_INVALIDARG;
  // Opens its own handle to the subkey and closes it on return; key_ stays open. The token matches
  // when the number of passed tests equals the number of tests.
  Attributes a(key_);
  *matches = CountPassing(tests, a.Lookup()) == tests.size();
  return S_OK;
}

// ---------------------------------------------------------------- enumerations

TokenEnum::TokenEnum(std::vector<ISpObjectToken *> tokens) : tokens_(std::move(tokens)) {}

// Drops one reference per token. Whoever builds an enumerator must therefore hand over a reference
// for each: EnumTokens passes on those of its new tokens, and Clone adds its own.
TokenEnum::~TokenEnum() {
  for (auto *t : tokens_) t->Release();
}

HRESULT TokenEnum::QueryInterface(REFIID riid, void **object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IEnumSpObjectTokens)) {
    *object = static_cast<IEnumSpObjectTokens *>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG TokenEnum::Release() {
  ULONG n = --references_;
  if (n == 0) delete this;
  return n;
}

HRESULT TokenEnum::Next(ULONG count, ISpObjectToken **tokens, ULONG *fetched) {
  // The fetched count may be omitted only when a single token is asked for, because the result
  // code then tells whether it came.
  if (!tokens || (!fetched && count != 1)) return E_POINTER;
  ULONG n = 0;
  while (n < count && next_ < tokens_.size()) {
    // Each token handed out carries a reference that the caller must release. With 3 tokens and
    // next_ at 2, asking for 2 yields one token and S_FALSE; the second slot is not written.
    tokens[n] = tokens_[next_++];
    tokens[n]->AddRef();
    ++n;
  }
  if (fetched) *fetched = n;
  return n == count ? S_OK : S_FALSE;
}

HRESULT TokenEnum::Skip(ULONG count) {
  size_t left = tokens_.size() - next_;
  // The step is limited to what is left, so next_ never passes the end and the subtraction above
  // cannot wrap. Skipping 5 with 3 left moves to the end and returns S_FALSE.
  next_ += std::min<size_t>(count, left);
  return count <= left ? S_OK : S_FALSE;
}

HRESULT TokenEnum::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT TokenEnum::Clone(IEnumSpObjectTokens **copy) {
  if (!copy) return E_POINTER;
  // Both enumerators will release the same tokens, so the copy needs references of its own. The
  // copy also continues from the current position.
  for (auto *t : tokens_) t->AddRef();
  auto *c = new TokenEnum(tokens_);
  c->next_ = next_;
  *copy = c;
  return S_OK;
}

HRESULT TokenEnum::Item(ULONG index, ISpObjectToken **token) {
  if (!token) return E_POINTER;
  *token = nullptr;
  // The index counts from the start of the list, whatever the position of Next, and does not move
  // it.
  if (index >= tokens_.size()) return SPERR_NO_MORE_ITEMS;
  *token = tokens_[index];
  (*token)->AddRef();
  return S_OK;
}

HRESULT TokenEnum::GetCount(ULONG *count) {
  if (!count) return E_POINTER;
  *count = static_cast<ULONG>(tokens_.size());
  return S_OK;
}

// ---------------------------------------------------------------- categories

HRESULT TokenCategory::QueryInterface(REFIID riid, void **object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpDataKey) ||
      IsEqualIID(riid, IID_ISpObjectTokenCategory)) {
    *object = static_cast<ISpObjectTokenCategory *>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT TokenCategory::SetId(const char16_t *categoryId, BOOL create) {
  if (key_) return SPERR_ALREADY_INITIALIZED;
  HRESULT hr = OpenIdentifier(categoryId, create, &key_);
  if (FAILED(hr)) return hr;
  // The caller's spelling is kept, and EnumTokens builds the token identifiers from it.
  id_ = categoryId;
  return S_OK;
}

HRESULT TokenCategory::GetDataKey(SPDATAKEYLOCATION, ISpDataKey **key) {
  if (key) *key = nullptr;
  return E_NOTIMPL;
}

HRESULT TokenCategory::EnumTokens(const char16_t *required, const char16_t *optional,
                                  IEnumSpObjectTokens **tokens) {
  if (!tokens) return E_POINTER;
  *tokens = nullptr;
  if (!key_) return SPERR_UNINITIALIZED;
  std::vector<AttributeTest> must, may;
  if (!ParseAttributeQuery(required, must) || !ParseAttributeQuery(optional, may)) return E_INVALIDARG;
  struct Found {
    ISpObjectToken *token;
    size_t optional;
  };
  std::vector<Found> found;
  HKEY list = nullptr;
  // A category without a "Tokens" key is not an error: the result is an empty enumeration with
  // S_OK.
  if (RegOpenKeyExW(key_, u"Tokens", 0, KEY_READ, &list) == ERROR_SUCCESS) {
    const U16 prefix = id_ + u"\\Tokens\\";
    char16_t name[REG_MAX_KEY_NAME + 1];
    for (DWORD i = 0;; ++i) {
      // The size is reset on each pass because the registry call replaces it with the length of
      // the name found.
      DWORD size = REG_MAX_KEY_NAME + 1;
      if (RegEnumKeyExW(list, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      HKEY k = nullptr;
      // A token key that cannot be opened for both reading and writing is left out of the list,
      // and the walk goes on.
      if (RegOpenKeyExW(list, name, 0, KEY_READ | KEY_WRITE, &k) != ERROR_SUCCESS) continue;
      size_t passed = 0;
      {
        // The inner block closes the "Attributes" handle before k is given to the token. On the
        // rejecting path k has no owner yet, so it is closed by hand.
        Attributes a(k);
        auto lookup = a.Lookup();
        if (CountPassing(must, lookup) != must.size()) {
          RegCloseKey(k);
          continue;
        }
        // Optional tests never exclude a token; the number passed is only its rank in the sort.
        passed = CountPassing(may, lookup);
      }
      auto *t = new ObjectToken;
      t->Adopt(k, prefix + U16(name, size), id_);
      found.push_back({t, passed});
    }
    RegCloseKey(list);
  }
  // Stability keeps registry order among equals: tokens A, B, C, D that pass 0, 2, 1 and 2
  // optional tests come out as B, D, C, A.
  std::stable_sort(found.begin(), found.end(),
                   [](const Found &a, const Found &b) { return a.optional > b.optional; });
  std::vector<ISpObjectToken *> ordered;
  // The pointers are moved over without AddRef, as the enumerator takes over the reference each
  // new token was created with.
  for (auto &f : found) ordered.push_back(f.token);
  *tokens = new TokenEnum(std::move(ordered));
  return S_OK;
}

HRESULT TokenCategory::SetDefaultTokenId(const char16_t *) { return E_NOTIMPL; }

// Tries three sources in turn: the user's own choice, the category's DefaultDefaultTokenId value,
// and last the first token listed.
HRESULT TokenCategory::GetDefaultTokenId(char16_t **tokenId) {
  if (!tokenId) return E_POINTER;
  *tokenId = nullptr;
  if (!key_) return SPERR_UNINITIALIZED;
  // A stored identifier may name a token that has since been removed. Opening it checks this, so a
  // stale choice falls through to the next source.
  auto exists = [](const U16 &id) {
    HKEY k = nullptr;
    if (FAILED(OpenIdentifier(id.c_str(), FALSE, &k))) return false;
    RegCloseKey(k);
    return true;
  };
  // The user's choice, kept in the same path below HKEY_CURRENT_USER.
  U16 path = id_.substr(id_.find(u'\\') + 1), id;
  HKEY user = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &user) == ERROR_SUCCESS) {
    LONG e = ReadString(user, u"DefaultTokenId", id);
    RegCloseKey(user);
    if (e == ERROR_SUCCESS && exists(id)) {
      *tokenId = TaskString(id);
      return *tokenId ? S_OK : E_OUTOFMEMORY;
    }
  }
  if (ReadString(key_, u"DefaultDefaultTokenId", id) == ERROR_SUCCESS && exists(id)) {
    *tokenId = TaskString(id);
    return *tokenId ? S_OK : E_OUTOFMEMORY;
  }
  IEnumSpObjectTokens *all = nullptr;
  HRESULT hr = EnumTokens(nullptr, nullptr, &all);
  if (FAILED(hr)) return hr;
  ISpObjectToken *first = nullptr;
  hr = all->Next(1, &first, nullptr);
  all->Release();
  // An empty list makes Next return S_FALSE, which is a success code, so the test must be against
  // S_OK or first would be used while null.
  if (hr != S_OK) return SPERR_NOT_FOUND;
  hr = first->GetId(tokenId);
  first->Release();
  return hr;
}

}  // namespace sapi5

// ---------------------------------------------------------------- helpers

HRESULT SpFindBestToken(const char16_t *categoryId, const char16_t *required, const char16_t *optional,
                        ISpObjectToken **token) {
  if (!token) return E_POINTER;
  *token = nullptr;
  std::u16string wanted =
      optional && *optional ? std::u16string(optional) + u";VendorPreferred" : u"VendorPreferred";
  auto *category = new sapi5::TokenCategory;
  HRESULT hr = category->SetId(categoryId, FALSE);
  IEnumSpObjectTokens *tokens = nullptr;
  // VendorPreferred counts as one more optional test, not as an overriding one. A token that
  // passes two requested tests ties with one that passes a single test and is vendor preferred,
  // and registry order then decides.
  if (SUCCEEDED(hr)) hr = category->EnumTokens(required, wanted.c_str(), &tokens);
  // The enumerator holds its own tokens, so the category can go before they are read, on success
  // and failure alike.
  category->Release();
  if (FAILED(hr)) return hr;
  hr = tokens->Next(1, token, nullptr);
  tokens->Release();
  if (hr != S_OK) {
    *token = nullptr;
    return SPERR_NOT_FOUND;
  }
  return S_OK;
}

// Looks for a value named after the language in hexadecimal, without prefix or leading zeros:
// 0x0409 reads "409". If that fails, the key's default value is returned instead.
HRESULT SpGetDescription(ISpObjectToken *token, char16_t **description, LANGID language) {
  if (!description) return E_POINTER;
  *description = nullptr;
  if (!token) return E_INVALIDARG;
  // A LANGID has 16 bits and so at most four hex digits, which fit with the terminator.
  char name[8];
  std::snprintf(name, sizeof name, "%X", static_cast<unsigned>(language));
  std::u16string wide(name, name + std::strlen(name));
  HRESULT hr = token->GetStringValue(wide.c_str(), description);
  if (SUCCEEDED(hr)) return hr;
  return token->GetStringValue(nullptr, description);
}
