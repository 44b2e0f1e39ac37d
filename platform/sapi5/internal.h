// The runtime's token classes. Only the runtime's own sources and tests
// include this.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/sapi5/tokens.h"

namespace sapi5 {

// A copy of the text in task memory, null when there is none.
char16_t *TaskString(const std::u16string &s);

// A new audio output of one of the classes of platform/sapi5/audio.h, null
// for another class.
IUnknown *NewAudioOutput(REFCLSID clsid);
// A new voice (CLSID_SpVoice).
IUnknown *NewVoice(REFCLSID clsid);

// Opens the key of a token or category identifier. SPERR_NOT_FOUND when the
// identifier does not begin with HKEY_LOCAL_MACHINE\ or HKEY_CURRENT_USER\,
// or when the key does not exist and is not to be created.
HRESULT OpenIdentifier(const char16_t *identifier, BOOL create, HKEY *key);

// The data of one key of the store, for ISpDataKey and the interfaces over
// it. Missing values and keys give SPERR_NOT_FOUND, the end of an
// enumeration SPERR_NO_MORE_ITEMS; an object without its key
// SPERR_UNINITIALIZED.
template <class Base>
class DataKeyOf : public Base {
 public:
  virtual ~DataKeyOf();
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override;

  HRESULT SetData(const char16_t *name, ULONG bytes, const BYTE *data) override;
  // With data null, the size alone.
  HRESULT GetData(const char16_t *name, ULONG *bytes, BYTE *data) override;
  HRESULT SetStringValue(const char16_t *name, const char16_t *value) override;
  HRESULT GetStringValue(const char16_t *name, char16_t **value) override;
  HRESULT SetDWORD(const char16_t *name, DWORD value) override;
  HRESULT GetDWORD(const char16_t *name, DWORD *value) override;
  HRESULT OpenKey(const char16_t *name, ISpDataKey **sub) override;
  HRESULT CreateKey(const char16_t *name, ISpDataKey **sub) override;
  // With everything below it.
  HRESULT DeleteKey(const char16_t *name) override;
  HRESULT DeleteValue(const char16_t *name) override;
  HRESULT EnumKeys(ULONG index, char16_t **name) override;
  HRESULT EnumValues(ULONG index, char16_t **name) override;

 protected:
  HRESULT Sub(const char16_t *name, bool create, ISpDataKey **sub);

  HKEY key_ = nullptr;
  std::atomic<ULONG> references_{1};
};

class DataKey final : public DataKeyOf<ISpDataKey> {
 public:
  explicit DataKey(HKEY key) { key_ = key; }
  HRESULT QueryInterface(REFIID riid, void **object) override;
};

class ObjectToken final : public DataKeyOf<ISpObjectToken> {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override;
  // A token of an enumeration, over a key already open.
  void Adopt(HKEY key, std::u16string id, std::u16string category) {
    key_ = key;
    id_ = std::move(id);
    category_ = std::move(category);
  }

  HRESULT SetId(const char16_t *categoryId, const char16_t *tokenId, BOOL create) override;
  HRESULT GetId(char16_t **tokenId) override;
  HRESULT GetCategory(ISpObjectTokenCategory **category) override;
  HRESULT CreateInstance(IUnknown *outer, DWORD context, REFIID riid, void **object) override;
  HRESULT GetStorageFileName(REFCLSID caller, const char16_t *valueName, const char16_t *fileNameSpecifier,
                             ULONG folder, char16_t **filePath) override;
  HRESULT RemoveStorageFileName(REFCLSID caller, const char16_t *keyName, BOOL deleteFile) override;
  HRESULT Remove(const CLSID *caller) override;
  HRESULT IsUISupported(const char16_t *typeOfUI, void *data, ULONG bytes, IUnknown *object,
                        BOOL *supported) override;
  HRESULT DisplayUI(HWND parent, const char16_t *title, const char16_t *typeOfUI, void *data, ULONG bytes,
                    IUnknown *object) override;
  HRESULT MatchesAttributes(const char16_t *attributes, BOOL *matches) override;

 private:
  // The object named by the key UI\<type>.
  HRESULT TokenUI(const char16_t *typeOfUI, ISpTokenUI **ui);

  std::u16string id_, category_;
};

class TokenCategory final : public DataKeyOf<ISpObjectTokenCategory> {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override;
  HRESULT SetId(const char16_t *categoryId, BOOL create) override;
  HRESULT GetDataKey(SPDATAKEYLOCATION location, ISpDataKey **key) override;
  HRESULT EnumTokens(const char16_t *required, const char16_t *optional,
                     IEnumSpObjectTokens **tokens) override;
  HRESULT SetDefaultTokenId(const char16_t *tokenId) override;
  // The user's DefaultTokenId, else the category's DefaultDefaultTokenId,
  // each only when its token exists; else the first token.
  HRESULT GetDefaultTokenId(char16_t **tokenId) override;

 private:
  std::u16string id_;
};

class TokenEnum final : public IEnumSpObjectTokens {
 public:
  // Takes the references.
  explicit TokenEnum(std::vector<ISpObjectToken *> tokens);
  virtual ~TokenEnum();
  HRESULT QueryInterface(REFIID riid, void **object) override;
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override;
  HRESULT Next(ULONG count, ISpObjectToken **tokens, ULONG *fetched) override;
  HRESULT Skip(ULONG count) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumSpObjectTokens **copy) override;
  HRESULT Item(ULONG index, ISpObjectToken **token) override;
  HRESULT GetCount(ULONG *count) override;

 private:
  std::vector<ISpObjectToken *> tokens_;
  size_t next_ = 0;
  std::atomic<ULONG> references_{1};
};

}  // namespace sapi5
