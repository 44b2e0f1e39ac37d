// The objects a token names: its class made with the token given to it, and
// the settings UI of its key UI\<type>, both through classes registered
// in-process by the test.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/registry.h"
#include "platform/sapi5/tests/factory.h"
#include "platform/sapi5/tokens.h"
#include "testsupport/registry_sandbox.h"

namespace {

using U16 = std::u16string;

// The two ids differ only in their last byte. The test puts a factory behind each, and their text
// form, made by Text, goes into the registry as CLSID values.
constexpr CLSID kEngine = {0x1D7B0C4A, 0x7E1F, 0x4E55, {0x9A, 0x51, 0x3C, 0x0E, 0x6B, 0x22, 0x90, 0x01}};
constexpr CLSID kUi = {0x1D7B0C4A, 0x7E1F, 0x4E55, {0x9A, 0x51, 0x3C, 0x0E, 0x6B, 0x22, 0x90, 0x02}};

// What the test objects saw.
struct Seen {
  // Class factories make the objects, so a test may never hold a pointer to one. They report
  // through this one global, and SetUp clears it because it outlives each fixture.
  int tokens = 0;
  std::string tokenId;
  HRESULT answer = S_OK;  // of SetObjectToken
  int shown = 0;
  std::string shownType, shownTitle, shownTokenId;
} g_seen;

// GetId hands over memory that the caller must free. The text is converted to a string of its own
// before CoTaskMemFree, and "?" stands for an id that could not be read.
std::string IdOf(ISpObjectToken *t) {
  char16_t *id = nullptr;
  if (FAILED(t->GetId(&id))) return "?";
  std::string s = Utf16ToUtf8(id);
  CoTaskMemFree(id);
  return s;
}

// An engine that takes a token. The reference count starts at 1 for whoever makes it, so the last
// Release deletes the object and no code may touch it afterwards.
class Engine final : public ISpObjectWithToken {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override {
    // ISpTokenUI is deliberately not among the answers: CreateInstanceFailures asks an Engine for
    // it and expects E_NOINTERFACE.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpObjectWithToken)) {
      *object = static_cast<ISpObjectWithToken *>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG n = --references_;
    if (!n) {
      // Gives back the reference taken in SetObjectToken. A refused token was never stored, so
      // token_ is null then and nothing is released.
      if (token_) token_->Release();
      delete this;
    }
    return n;
  }
  HRESULT SetObjectToken(ISpObjectToken *token) override {
    // The call and the id are recorded before the answer is looked at, so a refused token leaves
    // its trace in g_seen too.
    ++g_seen.tokens;
    g_seen.tokenId = IdOf(token);
    if (FAILED(g_seen.answer)) return g_seen.answer;
    token_ = token;
    token_->AddRef();
    return S_OK;
  }
  HRESULT GetObjectToken(ISpObjectToken **token) override {
    *token = token_;
    // The caller gets a reference of its own and must release it. Without a token the result is
    // null with S_FALSE, which still passes SUCCEEDED.
    if (token_) token_->AddRef();
    return token_ ? S_OK : S_FALSE;
  }

 private:
  ULONG references_ = 1;
  ISpObjectToken *token_ = nullptr;
};

class Ui final : public ISpTokenUI {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpTokenUI)) {
      *object = static_cast<ISpTokenUI *>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG n = --references_;
    if (!n) delete this;
    return n;
  }
  // The comparison is exact and case-sensitive. An unknown type is no failure: the call returns
  // S_OK and says no through the flag.
  HRESULT IsUISupported(const char16_t *type, void *, ULONG, IUnknown *, BOOL *supported) override {
    *supported = U16(type) == SPDUI_EngineProperties;
    return S_OK;
  }
  HRESULT DisplayUI(HWND, const char16_t *title, const char16_t *type, void *, ULONG, ISpObjectToken *token,
                    IUnknown *) override {
    ++g_seen.shown;
    g_seen.shownType = Utf16ToUtf8(type);
    // The title is optional, and a string cannot be built from null, so a missing one is recorded
    // as "(null)".
    g_seen.shownTitle = title ? Utf16ToUtf8(title) : "(null)";
    g_seen.shownTokenId = IdOf(token);
    return S_OK;
  }

 private:
  ULONG references_ = 1;
};

// Creates the key with its missing parents, or opens it if it exists, then overwrites the value.
// The size is in bytes and counts the terminator: "Jedro" has 5 characters, so (5 + 1) * 2 = 12. A
// failed ASSERT leaves only this function, and the calling test goes on.
void Put(HKEY root, const U16 &path, const char16_t *name, const U16 &value) {
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), 0);
  ASSERT_EQ(RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * 2)),
            0);
  RegCloseKey(k);
}

U16 Text(REFCLSID clsid) {
  // A class id in braces takes 38 characters, and the terminator makes it 39.
  char16_t text[39];
  StringFromGUID2(clsid, text, 39);
  return text;
}

// kPath is relative to its root key, as the registry calls want it. kId is the same key with the
// root's name in front, the form SetId takes.
const U16 kPath = u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\Test";
const U16 kId = u"HKEY_LOCAL_MACHINE\\" + kPath;

// Each test starts with a token bound to a key whose CLSID names Engine. The factories are members
// and are registered by address, so they have to outlive their registrations.
class TokenObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Checked before anything is written, so that a sandbox that failed to start stops the test
    // ahead of the first registry write.
    ASSERT_TRUE(sandbox_.Ok());
    SpRegisterClasses();
    ASSERT_EQ(
        CoRegisterClassObject(kEngine, &engines_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookies_[0]),
        S_OK);
    ASSERT_EQ(CoRegisterClassObject(kUi, &uis_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookies_[1]),
              S_OK);
    g_seen = Seen();
    Put(HKEY_LOCAL_MACHINE, kPath, u"CLSID", Text(kEngine));
    ASSERT_EQ(CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                               reinterpret_cast<void **>(&token_)),
              S_OK);
    // FALSE means the key must already exist, which is why Put writes the CLSID first.
    ASSERT_EQ(token_->SetId(nullptr, kId.c_str(), FALSE), S_OK);
  }
  void TearDown() override {
    // TearDown also runs after a SetUp that stopped early, when token_ can still be null. The
    // classes are revoked here because engines_ and uis_ are destroyed only after TearDown.
    if (token_) token_->Release();
    CoRevokeClassObject(cookies_[0]);
    CoRevokeClassObject(cookies_[1]);
  }
  oratel_test::RegistrySandbox sandbox_;
  Factory<Engine> engines_;
  Factory<Ui> uis_;
  DWORD cookies_[2] = {};
  ISpObjectToken *token_ = nullptr;
};

TEST_F(TokenObjects, CreateInstanceHandsTheObjectItsToken) {
  ISpObjectWithToken *made = nullptr;
  ASSERT_EQ(
      token_->CreateInstance(nullptr, CLSCTX_ALL, IID_ISpObjectWithToken, reinterpret_cast<void **>(&made)),
      S_OK);
  // Exactly one SetObjectToken call, made inside CreateInstance before it returned.
  EXPECT_EQ(g_seen.tokens, 1);
  EXPECT_EQ(g_seen.tokenId, Utf16ToUtf8(kId));
  ISpObjectToken *back = nullptr;
  EXPECT_EQ(made->GetObjectToken(&back), S_OK);
  // The same pointer comes back, not a second token for the same key. GetObjectToken added a
  // reference, hence the Release of back.
  EXPECT_EQ(back, token_);
  back->Release();
  made->Release();
}

TEST_F(TokenObjects, CreateInstanceFailures) {
  // Starts as a non-null junk value, so the null checks below prove that the failing calls cleared
  // it.
  void *made = reinterpret_cast<void *>(1);
  // The object refuses the token: nothing is handed out.
  g_seen.answer = MakeHresult(0x80045F18u);
  EXPECT_EQ(token_->CreateInstance(nullptr, CLSCTX_ALL, IID_IUnknown, &made), MakeHresult(0x80045F18u));
  EXPECT_EQ(made, nullptr);
  g_seen.answer = S_OK;
  // The class is found and made, but Engine does not answer to the interface asked for.
  EXPECT_EQ(token_->CreateInstance(nullptr, CLSCTX_ALL, IID_ISpTokenUI, &made), E_NOINTERFACE);
  EXPECT_EQ(made, nullptr);
  // A well-formed id that no class is registered under, against text that is no id at all in the
  // next case: the two give different errors.
  Put(HKEY_LOCAL_MACHINE, kPath, u"CLSID", u"{00000000-1111-2222-3333-444444444444}");
  EXPECT_EQ(token_->CreateInstance(nullptr, CLSCTX_ALL, IID_IUnknown, &made), REGDB_E_CLASSNOTREG);
  Put(HKEY_LOCAL_MACHINE, kPath, u"CLSID", u"Jedro");
  EXPECT_EQ(token_->CreateInstance(nullptr, CLSCTX_ALL, IID_IUnknown, &made), CO_E_CLASSSTRING);
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, kPath.c_str());
  // This token never gets an id, so CreateInstance reports it as uninitialized rather than looking
  // for a class.
  ISpObjectToken *bare = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                             reinterpret_cast<void **>(&bare)),
            S_OK);
  EXPECT_EQ(bare->CreateInstance(nullptr, CLSCTX_ALL, IID_IUnknown, &made), SPERR_UNINITIALIZED);
  bare->Release();
}

TEST_F(TokenObjects, EngineSettingsThroughTheKeyOfTheirUi) {
  // Starts as TRUE, so the FALSE below must have been written by the call. Asking about a missing
  // UI succeeds, while showing it fails.
  BOOL supported = TRUE;
  EXPECT_EQ(token_->IsUISupported(SPDUI_EngineProperties, nullptr, 0, nullptr, &supported), S_OK);
  EXPECT_FALSE(supported);  // no UI key yet
  EXPECT_EQ(token_->DisplayUI(nullptr, nullptr, SPDUI_EngineProperties, nullptr, 0, nullptr),
            SPERR_NOT_FOUND);

  // The token was opened in SetUp and sees the new key without another SetId.
  Put(HKEY_LOCAL_MACHINE, kPath + u"\\UI\\EngineProperties", u"CLSID", Text(kUi));
  EXPECT_EQ(token_->IsUISupported(SPDUI_EngineProperties, nullptr, 0, nullptr, &supported), S_OK);
  EXPECT_TRUE(supported);
  // Only UI\EngineProperties was written, so the other type has no UI. The flag still holds TRUE
  // from the call before.
  EXPECT_EQ(token_->IsUISupported(SPDUI_AddRemoveWord, nullptr, 0, nullptr, &supported), S_OK);
  EXPECT_FALSE(supported);
  EXPECT_EQ(token_->DisplayUI(nullptr, u"Glas", SPDUI_EngineProperties, nullptr, 0, nullptr), S_OK);
  // One and not two: the DisplayUI call made before the key existed never reached a Ui.
  EXPECT_EQ(g_seen.shown, 1);
  EXPECT_EQ(g_seen.shownType, "EngineProperties");
  EXPECT_EQ(g_seen.shownTitle, "Glas");
  EXPECT_EQ(g_seen.shownTokenId, Utf16ToUtf8(kId));
}

}  // namespace
