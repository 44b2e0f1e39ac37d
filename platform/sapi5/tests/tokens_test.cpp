// Object tokens, categories and the two helpers over a registry store of
// the test's own.
#include "platform/sapi5/tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/registry.h"
#include "testsupport/registry_sandbox.h"

namespace {

using U16 = std::u16string;

// A string object, so that the tests can append key names to the category's path with +.
const U16 kVoices = SPCAT_VOICES;

// The key below a root named by its full path.
HKEY Create(const U16 &id) {
  // rfind with position 0 tests for a prefix only. Every other root is taken to be
  // HKEY_LOCAL_MACHINE, and the path is what follows the first backslash:
  // "HKEY_CURRENT_USER\Software\T" gives "Software\T". The caller closes the returned key.
  HKEY root = id.rfind(u"HKEY_CURRENT_USER\\", 0) == 0 ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  U16 path = id.substr(id.find(u'\\') + 1);
  HKEY k = nullptr;
  EXPECT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), 0);
  return k;
}

// Writes exactly the bytes given under the type given, with no terminator added, so a test can
// store a REG_SZ that is cut short.
void PutBytes(const U16 &key, const char16_t *name, DWORD type, const void *data, size_t bytes) {
  HKEY k = Create(key);
  EXPECT_EQ(RegSetValueExW(k, name, 0, type, static_cast<const BYTE *>(data), static_cast<DWORD>(bytes)), 0);
  RegCloseKey(k);
}

// The well-formed case: the byte count includes the terminator, so "y" is stored as 4 bytes.
void Put(const U16 &key, const char16_t *name, const U16 &value) {
  PutBytes(key, name, REG_SZ, value.c_str(), (value.size() + 1) * 2);
}

// A voice token of the category with its attributes ("Name=...;Gender=...").
U16 Voice(const U16 &name, const std::vector<std::pair<U16, U16>> &attributes,
          const U16 &category = kVoices) {
  // The key is made even when there are no attributes. The Attributes key below it appears only
  // with the first attribute, so Voice(u"D", {}) has none at all.
  U16 id = category + u"\\Tokens\\" + name;
  HKEY k = Create(id);
  RegCloseKey(k);
  for (auto &[a, v] : attributes) Put(id + u"\\Attributes", a.c_str(), v);
  return id;
}

// Takes over a string allocated by the callee: copies it to UTF-8 and frees it. The caller's
// pointer is dead afterwards. Null gives "(null)", and CoTaskMemFree accepts null.
std::string Take(char16_t *s) {
  std::string out = s ? Utf16ToUtf8(s) : "(null)";
  CoTaskMemFree(s);
  return out;
}

// The token has no id yet. The caller binds it with SetId, where the call under test often lies,
// and releases it.
ISpObjectToken *NewToken() {
  ISpObjectToken *t = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                             reinterpret_cast<void **>(&t)),
            S_OK);
  return t;
}

// Opens without creating, so the category's key must exist already. Calling Voice first is enough,
// since it creates the parents too.
ISpObjectTokenCategory *NewCategory(const U16 &id) {
  ISpObjectTokenCategory *c = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                             reinterpret_cast<void **>(&c)),
            S_OK);
  EXPECT_EQ(c->SetId(id.c_str(), FALSE), S_OK);
  return c;
}

// The names (last key names) of an enumeration, in order.
std::vector<std::string> Names(IEnumSpObjectTokens *e) {
  // Reads from the enumerator's current position to its end and leaves it there. A second call
  // needs Reset first, and the caller still releases the enumerator.
  std::vector<std::string> names;
  ISpObjectToken *t = nullptr;
  while (e->Next(1, &t, nullptr) == S_OK) {
    char16_t *id = nullptr;
    EXPECT_EQ(t->GetId(&id), S_OK);
    std::string s = Take(id);
    // Keeps what follows the last backslash. Without one, npos + 1 wraps to 0 and the whole string
    // is kept.
    names.push_back(s.substr(s.rfind('\\') + 1));
    t->Release();
  }
  return names;
}

// Every test gets a sandbox of its own, so it sees only the keys that it wrote itself.
// SpRegisterClasses must run before NewToken and NewCategory, which create the objects by class
// id.
class Tokens : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.Ok());
    SpRegisterClasses();
  }
  oratel_test::RegistrySandbox sandbox_;
};

TEST_F(Tokens, DataKeyKeepsEveryKindOfValueAndSubKeys) {
  ISpObjectToken *t = NewToken();
  // TRUE lets SetId create the key, which does not exist in a fresh sandbox.
  ASSERT_EQ(t->SetId(nullptr, u"HKEY_CURRENT_USER\\Software\\T", TRUE), S_OK);
  EXPECT_EQ(t->SetStringValue(u"S", u"čšž"), S_OK);
  // A null name addresses the key's default value.
  EXPECT_EQ(t->SetStringValue(nullptr, u"privzeto"), S_OK);
  EXPECT_EQ(t->SetDWORD(u"D", 0xDEADBEEF), S_OK);
  const BYTE bin[] = {0, 1, 2, 0xFF};
  EXPECT_EQ(t->SetData(u"B", sizeof bin, bin), S_OK);

  char16_t *s = nullptr;
  // Value names ignore case: written as "S", read as "s".
  EXPECT_EQ(t->GetStringValue(u"s", &s), S_OK);
  EXPECT_EQ(Take(s), "čšž");
  EXPECT_EQ(t->GetStringValue(nullptr, &s), S_OK);
  EXPECT_EQ(Take(s), "privzeto");
  DWORD d = 0;
  EXPECT_EQ(t->GetDWORD(u"D", &d), S_OK);
  EXPECT_EQ(d, 0xDEADBEEFu);
  ULONG n = 0;
  // A null buffer asks only for the size.
  EXPECT_EQ(t->GetData(u"B", &n, nullptr), S_OK);
  EXPECT_EQ(n, 4u);
  BYTE back[4] = {};
  // One byte too few for the 4 stored. The call fails but sets n to the size needed, and the next
  // call passes that n on as its buffer size.
  n = 3;
  EXPECT_EQ(t->GetData(u"B", &n, back), HRESULT_FROM_WIN32(ERROR_MORE_DATA));
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(t->GetData(u"B", &n, back), S_OK);
  EXPECT_EQ(std::vector<BYTE>(back, back + 4), std::vector<BYTE>(bin, bin + 4));
  // A value of another kind is not the kind asked for.
  EXPECT_EQ(t->GetDWORD(u"S", &d), SPERR_NOT_FOUND);
  EXPECT_EQ(t->GetStringValue(u"D", &s), SPERR_NOT_FOUND);
  EXPECT_EQ(t->GetStringValue(u"none", &s), SPERR_NOT_FOUND);
  // Take freed the last string but left s pointing at it, so null here proves that the failing
  // calls cleared it.
  EXPECT_EQ(s, nullptr);

  std::vector<std::string> values;
  // The index runs until the first result that is not S_OK. The values come in the order they were
  // written, and the default value shows up as the empty name.
  for (ULONG i = 0; t->EnumValues(i, &s) == S_OK; ++i) values.push_back(Take(s));
  EXPECT_EQ(values, (std::vector<std::string>{"S", "", "D", "B"}));
  // Four values have indices 0 to 3, so 4 is the first one past the end.
  EXPECT_EQ(t->EnumValues(4, &s), SPERR_NO_MORE_ITEMS);

  ISpDataKey *sub = nullptr;
  // Opening does not create, while CreateKey below makes both levels of the path at once.
  EXPECT_EQ(t->OpenKey(u"Attributes", &sub), SPERR_NOT_FOUND);
  ASSERT_EQ(t->CreateKey(u"Attributes\\Deeper", &sub), S_OK);
  EXPECT_EQ(sub->SetStringValue(u"X", u"y"), S_OK);
  sub->Release();
  // The key is opened afresh after its first handle was released, so the value must come from the
  // store.
  ASSERT_EQ(t->OpenKey(u"Attributes\\Deeper", &sub), S_OK);
  EXPECT_EQ(sub->GetStringValue(u"X", &s), S_OK);
  EXPECT_EQ(Take(s), "y");
  sub->Release();
  EXPECT_EQ(t->CreateKey(u"Other", &sub), S_OK);
  sub->Release();
  std::vector<std::string> keys;
  for (ULONG i = 0; t->EnumKeys(i, &s) == S_OK; ++i) keys.push_back(Take(s));
  // Only direct children are listed: "Deeper" lies below Attributes and does not appear.
  EXPECT_EQ(keys, (std::vector<std::string>{"Attributes", "Other"}));

  // A key goes with what lies below it; missing ones are reported.
  EXPECT_EQ(t->DeleteKey(u"Attributes"), S_OK);
  EXPECT_EQ(t->OpenKey(u"Attributes\\Deeper", &sub), SPERR_NOT_FOUND);
  EXPECT_EQ(t->DeleteKey(u"Attributes"), SPERR_NOT_FOUND);
  EXPECT_EQ(t->DeleteValue(u"S"), S_OK);
  EXPECT_EQ(t->DeleteValue(u"S"), SPERR_NOT_FOUND);
  t->Release();
}

TEST_F(Tokens, StringValuesNeverReadPastTheirBytes) {
  const U16 key = u"HKEY_CURRENT_USER\\Software\\T";
  // Four characters and the terminator make 10 bytes. Each case stores the first part of this
  // buffer under REG_SZ.
  const char16_t text[] = u"abcd";
  struct Case {
    // Only whole characters count. 7 bytes hold three of them and half of a fourth, which is
    // dropped to give "abc". 1 byte holds none and gives an empty string, which is still a success
    // and not a missing value.
    const char *what;
    size_t bytes;
    std::string expected;
  } cases[] = {
      {"terminated", 10, "abcd"}, {"no terminator", 8, "abcd"}, {"odd count", 7, "abc"}, {"one byte", 1, ""},
      {"empty", 0, ""},
  };
  for (const auto &c : cases) {
    // Rewrites the same value each time, so the length is all that changes between cases.
    PutBytes(key, u"V", REG_SZ, text, c.bytes);
    ISpObjectToken *t = NewToken();
    ASSERT_EQ(t->SetId(nullptr, key.c_str(), FALSE), S_OK);
    char16_t *s = nullptr;
    EXPECT_EQ(t->GetStringValue(u"V", &s), S_OK) << c.what;
    EXPECT_EQ(Take(s), c.expected) << c.what;
    t->Release();
  }
}

TEST_F(Tokens, SetIdTakesOnlyIdentifiersOfKeysThatExist) {
  const U16 ulvano = Voice(u"Ulvano Oratel", {{u"Name", u"Ulvano Oratel"}});
  // The same category path below the user's root, showing that both roots are accepted.
  const U16 user = Voice(u"Moj", {}, u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Speech\\Voices");
  struct Case {
    U16 id;
    // Whether a missing key may be created. It does not widen what counts as an identifier: a bare
    // name is refused with TRUE as well, and so is a root with nothing after its backslash.
    BOOL create;
    HRESULT expected;
  } cases[] = {
      {ulvano, FALSE, S_OK},
      {u"hkey_local_machine\\software\\microsoft\\speech\\voices\\tokens\\ulvano oratel", FALSE, S_OK},
      {user, FALSE, S_OK},
      // A voice's name is no identifier: the caller then looks it up by name.
      {u"Ulvano Oratel", FALSE, SPERR_NOT_FOUND},
      {u"Ulvano Oratel", TRUE, SPERR_NOT_FOUND},
      {kVoices + u"\\Tokens\\Missing", FALSE, SPERR_NOT_FOUND},
      {u"HKEY_CLASSES_ROOT\\CLSID", FALSE, SPERR_NOT_FOUND},
      {u"HKEY_LOCAL_MACHINE\\", TRUE, SPERR_NOT_FOUND},
      {u"HKEY_LOCAL_MACHINEX\\SOFTWARE", FALSE, SPERR_NOT_FOUND},
      {u"", FALSE, SPERR_NOT_FOUND},
      {u"HKEY_CURRENT_USER\\Software\\New", TRUE, S_OK},
  };
  for (const auto &c : cases) {
    // A new token for each case, because a successful SetId binds the token for good.
    ISpObjectToken *t = NewToken();
    EXPECT_EQ(t->SetId(nullptr, c.id.c_str(), c.create), c.expected) << Utf16ToUtf8(c.id);
    char16_t *id = nullptr;
    if (c.expected == S_OK) {
      EXPECT_EQ(t->GetId(&id), S_OK);
      // The id comes back spelled as it was given: the lower-case identifier opens the same key
      // but is not rewritten to the key's own case.
      EXPECT_EQ(Take(id), Utf16ToUtf8(c.id));
      // A second SetId is refused even when it repeats the same id.
      EXPECT_EQ(t->SetId(nullptr, c.id.c_str(), FALSE), SPERR_ALREADY_INITIALIZED);
    } else {
      // A refused SetId leaves the token as unbound as before, so it has no id to give.
      EXPECT_EQ(t->GetId(&id), SPERR_UNINITIALIZED);
      EXPECT_EQ(id, nullptr);
    }
    t->Release();
  }
}

TEST_F(Tokens, CategoryOfAToken) {
  const U16 id = Voice(u"A", {});
  ISpObjectToken *t = NewToken();
  ASSERT_EQ(t->SetId(nullptr, id.c_str(), FALSE), S_OK);
  ISpObjectTokenCategory *c = nullptr;
  ASSERT_EQ(t->GetCategory(&c), S_OK);
  IEnumSpObjectTokens *e = nullptr;
  // The category is checked by what it holds: enumerating it must lead back to the one token it
  // came from.
  ASSERT_EQ(c->EnumTokens(nullptr, nullptr, &e), S_OK);
  EXPECT_EQ(Names(e), std::vector<std::string>{"A"});
  e->Release();
  c->Release();
  t->Release();
}

TEST_F(Tokens, EnumTokensFiltersAndOrdersByOptionalMatches) {
  // A value may list several items between semicolons. A passes both Language=424 and
  // Language=409.
  Voice(u"A", {{u"Name", u"Ana"}, {u"Gender", u"Female"}, {u"Language", u"424;409"}});
  // VendorPreferred is present but empty. A test that is only a name asks whether the attribute
  // exists, so B passes it.
  Voice(u"B", {{u"Name", u"Bor"}, {u"Gender", u"Male"}, {u"Language", u"424"}, {u"VendorPreferred", u""}});
  Voice(u"C", {{u"Name", u"Cene"}, {u"Gender", u"Male"}, {u"Language", u"409"}});
  // D shows how a missing attribute counts: it fails Gender=..., yet passes Gender!=Male along
  // with A.
  Voice(u"D", {});  // no attributes
  ISpObjectTokenCategory *c = NewCategory(kVoices);
  // Names and values ignore case, required tests must all pass, and empty pieces between
  // semicolons are skipped. An item must match as a whole, so Language=42 does not find 424. With
  // the optional "Language=409;Gender=Male", C passes both, A and B pass one each and D none,
  // which gives C, A, B, D.
  struct Case {
    const char16_t *required, *optional;
    std::vector<std::string> order;
  } cases[] = {
      {nullptr, nullptr, {"A", "B", "C", "D"}},
      {u"", u"", {"A", "B", "C", "D"}},
      {u"Language=424", nullptr, {"A", "B"}},
      {u"language=409", nullptr, {"A", "C"}},
      {u"Gender=male;Language=424", nullptr, {"B"}},
      {u"Gender!=Male", nullptr, {"A", "D"}},
      {u"VendorPreferred", nullptr, {"B"}},
      {u"Name=Nobody", nullptr, {}},
      {u"Language=42", nullptr, {}},
      // Optional tests order, never filter; ties keep the key order.
      {nullptr, u"Gender=Male", {"B", "C", "A", "D"}},
      {nullptr, u"Language=409;Gender=Male", {"C", "A", "B", "D"}},
      {u"Language=424", u"VendorPreferred", {"B", "A"}},
      {u"Gender;;", nullptr, {"A", "B", "C"}},
  };
  for (const auto &c2 : cases) {
    IEnumSpObjectTokens *e = nullptr;
    ASSERT_EQ(c->EnumTokens(c2.required, c2.optional, &e), S_OK);
    EXPECT_EQ(Names(e), c2.order) << (c2.required ? Utf16ToUtf8(c2.required) : "-") << " / "
                                  << (c2.optional ? Utf16ToUtf8(c2.optional) : "-");
    e->Release();
  }
  IEnumSpObjectTokens *e = nullptr;
  // A test without an attribute name is malformed. The call fails as a whole instead of matching
  // nothing.
  EXPECT_EQ(c->EnumTokens(u"=Male", nullptr, &e), E_INVALIDARG);
  EXPECT_EQ(e, nullptr);
  c->Release();
}

TEST_F(Tokens, EnumerationCountsItemsAndClones) {
  Voice(u"A", {});
  Voice(u"B", {});
  Voice(u"C", {});
  ISpObjectTokenCategory *c = NewCategory(kVoices);
  IEnumSpObjectTokens *e = nullptr;
  ASSERT_EQ(c->EnumTokens(nullptr, nullptr, &e), S_OK);
  ULONG n = 0;
  EXPECT_EQ(e->GetCount(&n), S_OK);
  EXPECT_EQ(n, 3u);
  ISpObjectToken *t[4] = {};
  // The clone is made after the skip, so it starts at B as well. It keeps its own position:
  // reading e to the end below does not move it.
  EXPECT_EQ(e->Skip(1), S_OK);
  IEnumSpObjectTokens *copy = nullptr;
  ASSERT_EQ(e->Clone(&copy), S_OK);
  ULONG got = 0;
  // Four asked for, two left. S_FALSE comes with got = 2, and those two tokens carry references
  // that must be released.
  EXPECT_EQ(e->Next(4, t, &got), S_FALSE);
  EXPECT_EQ(got, 2u);
  for (ULONG i = 0; i < got; ++i) t[i]->Release();
  EXPECT_EQ(Names(copy), (std::vector<std::string>{"B", "C"}));
  // Item counts from the start of the list, not from the current position: e is at its end, yet
  // index 2 still gives C.
  EXPECT_EQ(e->Item(2, t), S_OK);
  t[0]->Release();
  EXPECT_EQ(e->Item(3, t), SPERR_NO_MORE_ITEMS);
  e->Reset();
  EXPECT_EQ(Names(e), (std::vector<std::string>{"A", "B", "C"}));
  copy->Release();
  e->Release();
  c->Release();
}

TEST_F(Tokens, FindBestTokenPrefersTheVendorsToken) {
  // A and B both match the name and A comes first in key order, so only the vendor's mark can make
  // B the answer.
  Voice(u"A", {{u"Name", u"Ulvano Oratel"}});
  Voice(u"B", {{u"Name", u"Ulvano Oratel"}, {u"VendorPreferred", u""}});
  Voice(u"C", {{u"Name", u"Drugi"}});
  ISpObjectToken *t = nullptr;
  ASSERT_EQ(SpFindBestToken(SPCAT_VOICES, u"Name=Ulvano Oratel", nullptr, &t), S_OK);
  char16_t *id = nullptr;
  EXPECT_EQ(t->GetId(&id), S_OK);
  EXPECT_EQ(Take(id), Utf16ToUtf8(kVoices + u"\\Tokens\\B"));
  t->Release();
  // The mark orders tokens but does not filter them: C has none and is still found when it alone
  // matches.
  ASSERT_EQ(SpFindBestToken(SPCAT_VOICES, u"Name=Drugi", nullptr, &t), S_OK);
  t->Release();
  // A junk pointer, so that null afterwards shows the failing call cleared it.
  t = reinterpret_cast<ISpObjectToken *>(1);
  EXPECT_EQ(SpFindBestToken(SPCAT_VOICES, u"Name=Nihče", nullptr, &t), MakeHresult(0x8004503Au));
  EXPECT_EQ(t, nullptr);
  // This test writes no audio output keys, so even a search without conditions finds nothing.
  EXPECT_EQ(SpFindBestToken(SPCAT_AUDIOOUT, nullptr, nullptr, &t), SPERR_NOT_FOUND);
}

TEST_F(Tokens, DefaultToken) {
  const U16 a = Voice(u"A", {}), b = Voice(u"B", {}), c = Voice(u"C", {});
  const U16 user = u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Speech\\Voices";
  // Opens a new category on every call, so each answer is read from the registry as it stands at
  // that moment.
  auto defaultId = [&] {
    ISpObjectTokenCategory *cat = NewCategory(kVoices);
    char16_t *id = nullptr;
    HRESULT hr = cat->GetDefaultTokenId(&id);
    cat->Release();
    return hr == S_OK ? Take(id) : "error";
  };
  EXPECT_EQ(defaultId(), Utf16ToUtf8(a));  // the first token
  // From here each step adds a value that outranks the one before it: the first token, then the
  // machine's value, then the user's. The last two steps break them again from the top down.
  Put(kVoices, u"DefaultDefaultTokenId", c);
  EXPECT_EQ(defaultId(), Utf16ToUtf8(c));  // the machine's
  Put(user, u"DefaultTokenId", b);
  EXPECT_EQ(defaultId(), Utf16ToUtf8(b));  // the user's
  // A named token that is gone gives way to the next rule.
  Put(user, u"DefaultTokenId", kVoices + u"\\Tokens\\Gone");
  EXPECT_EQ(defaultId(), Utf16ToUtf8(c));
  // Both values now name nothing usable, the user's a missing key and this one no identifier at
  // all, so the first token is the answer again.
  Put(kVoices, u"DefaultDefaultTokenId", u"Gone");
  EXPECT_EQ(defaultId(), Utf16ToUtf8(a));
}

TEST_F(Tokens, EmptyCategoryHasNoDefault) {
  // The category exists but holds no tokens, so SetId succeeds and only the search for a default
  // fails.
  HKEY k = Create(kVoices);
  RegCloseKey(k);
  ISpObjectTokenCategory *c = NewCategory(kVoices);
  char16_t *id = nullptr;
  EXPECT_EQ(c->GetDefaultTokenId(&id), SPERR_NOT_FOUND);
  c->Release();
  ISpObjectTokenCategory *missing = nullptr;
  // Created directly because NewCategory expects SetId to succeed, and here it must fail.
  ASSERT_EQ(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                             reinterpret_cast<void **>(&missing)),
            S_OK);
  EXPECT_EQ(missing->SetId(SPCAT_AUDIOOUT, FALSE), SPERR_NOT_FOUND);
  missing->Release();
}

TEST_F(Tokens, Description) {
  const U16 id = Voice(u"A", {});
  struct Case {
    const char *what;
    // Null means that the value is not written for the case.
    const char16_t *slovenian, *neutral;
    HRESULT expected;
    std::string text;
  } cases[] = {
      {"language value", u"Ulvano Oratel - slovenski", u"Ulvano Oratel", S_OK, "Ulvano Oratel - slovenski"},
      {"default value", nullptr, u"Ulvano Oratel", S_OK, "Ulvano Oratel"},
      {"neither", nullptr, nullptr, SPERR_NOT_FOUND, "(null)"},
  };
  for (const auto &c : cases) {
    HKEY k = Create(id);
    // The key lives on through the loop, so the values of the case before are removed first. On
    // the first pass there are none, and the result is ignored.
    RegDeleteValueW(k, u"424");
    RegDeleteValueW(k, nullptr);
    RegCloseKey(k);
    if (c.slovenian) Put(id, u"424", c.slovenian);
    if (c.neutral) Put(id, nullptr, c.neutral);
    ISpObjectToken *t = NewToken();
    ASSERT_EQ(t->SetId(nullptr, id.c_str(), FALSE), S_OK);
    char16_t *text = nullptr;
    // The value's name is the language id in hexadecimal: 1060 is 0x424, so "424" is read first
    // and the default value is the fallback.
    EXPECT_EQ(SpGetDescription(t, &text, 1060), c.expected) << c.what;
    EXPECT_EQ(Take(text), c.text) << c.what;
    t->Release();
  }
  // English is "409": the Slovenian value is not its.
  Put(id, u"424", u"slovensko");
  ISpObjectToken *t = NewToken();
  ASSERT_EQ(t->SetId(nullptr, id.c_str(), FALSE), S_OK);
  char16_t *text = nullptr;
  // 1033 is 0x409. The last case of the loop removed the default value, so there is nothing to
  // fall back on either.
  EXPECT_EQ(SpGetDescription(t, &text, 1033), SPERR_NOT_FOUND);
  // The token is already open and finds the value written after its SetId.
  Put(id, u"409", u"English");
  EXPECT_EQ(SpGetDescription(t, &text, 1033), S_OK);
  EXPECT_EQ(Take(text), "English");
  t->Release();
}

TEST_F(Tokens, MatchesAttributes) {
  const U16 id = Voice(u"A", {{u"Name", u"Ulvano Oratel"}, {u"Language", u"424"}});
  ISpObjectToken *t = NewToken();
  ASSERT_EQ(t->SetId(nullptr, id.c_str(), FALSE), S_OK);
  BOOL m = FALSE;
  EXPECT_EQ(t->MatchesAttributes(u"Name=Ulvano Oratel;Language=424", &m), S_OK);
  EXPECT_TRUE(m);
  // Every test must pass: the name matches, but the token has no Gender, so the answer is no. The
  // call itself succeeds, and m changes from TRUE to FALSE.
  EXPECT_EQ(t->MatchesAttributes(u"Name=Ulvano Oratel;Gender", &m), S_OK);
  EXPECT_FALSE(m);
  // An operator without an attribute name before it is malformed, which is an error and not a
  // mismatch.
  EXPECT_EQ(t->MatchesAttributes(u"!=x", &m), E_INVALIDARG);
  t->Release();
}

}  // namespace
