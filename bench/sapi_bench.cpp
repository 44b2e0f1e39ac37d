// What it costs a client of the speech API to list a category: a category
// of 20 voice tokens enumerated and each token's description read, as the
// reader's voice page does, over a registry store of its own. The median of
// 50 runs. Goal: under 5 ms.
//
//   sapi_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/sapi5/tokens.h"
#include "testsupport/registry_sandbox.h"

namespace {

void Put(HKEY k, const char16_t *name, const std::u16string &value) {
  RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * 2));
}

// One listing: the number of descriptions read.
int List() {
  ISpObjectTokenCategory *category = nullptr;
  if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                              reinterpret_cast<void **>(&category))))
    return -1;
  IEnumSpObjectTokens *tokens = nullptr;
  int read = 0;
  if (SUCCEEDED(category->SetId(SPCAT_VOICES, FALSE)) &&
      SUCCEEDED(category->EnumTokens(nullptr, nullptr, &tokens))) {
    ISpObjectToken *token = nullptr;
    while (tokens->Next(1, &token, nullptr) == S_OK) {
      char16_t *description = nullptr;
      if (SUCCEEDED(SpGetDescription(token, &description, 1060))) ++read;
      CoTaskMemFree(description);
      token->Release();
    }
    tokens->Release();
  }
  category->Release();
  return read;
}

}  // namespace

int main() {
  oratel_test::RegistrySandbox sandbox;
  for (int i = 0; i < 20; ++i) {
    std::u16string name = u"Glas " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    std::u16string path = u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\" + name;
    HKEY k = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
    Put(k, nullptr, name);
    Put(k, u"424", name + u" (slovenski)");
    Put(k, u"CLSID", u"{FB47C868-BC8D-454F-A7C5-006BE2FEADDC}");
    HKEY a = nullptr;
    RegCreateKeyExW(k, u"Attributes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &a, nullptr);
    Put(a, u"Name", name);
    Put(a, u"Gender", i % 2 ? u"Female" : u"Male");
    Put(a, u"Language", u"424");
    Put(a, u"Vendor", u"Tavelo");
    RegCloseKey(a);
    RegCloseKey(k);
  }
  SpRegisterClasses();
  std::vector<double> times;
  for (int run = 0; run < 50; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const int read = List();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (read != 20) {
      std::fprintf(stderr, "sapi_bench: %d descriptions of 20\n", read);
      return 1;
    }
  }
  std::sort(times.begin(), times.end());
  const double ms = times[times.size() / 2];
  std::printf("20 voice tokens enumerated with their descriptions: %.2f ms (median of 50, fastest %.2f ms)\n",
              ms, times.front());
  std::printf("  goal: under 5 ms %s\n", ms < 5 ? "met" : "NOT met");
  return 0;
}
