// The engine library as its callers meet it: loaded as a module, through
// its exports and through the registry store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/viri/viri.h"
#include "platform/codepage.h"
#include "platform/module.h"
#include "platform/sapi5/vmesniki.h"
#include "platform/typelib.h"
#include "sapi/jedro/rezultati.h"
#include "sapi/modul/identitete.h"
#include "sapi/tests/support/shramba.h"
#include "testni_objekti.h"
#include "testsupport/registry_sandbox.h"

namespace {

namespace fs = std::filesystem;
using oratel_test::ImaKljuc;
using oratel_test::Vrednost;

// A GUID in braces is 38 characters long, so the buffer holds 39 with the closing null, and the
// string returned ends at that null.
std::u16string Besedilo(REFGUID g) {
  OLECHAR t[39];
  StringFromGUID2(g, t, 39);
  return t;
}

// Asks only about modules already in the process and takes no reference, so the question itself
// neither loads the library nor keeps it loaded.
bool Nalozen(const std::string &pot) { return GetModuleHandleA(pot.c_str()) != nullptr; }

// Whether the tests' module is started: held by a load, its own export says
// so (its last FreeLibrary stops it, and a new load starts it again).
bool Zagnan(const std::string &pot) {
  // The handle is borrowed, not counted, so it must not be freed here. A module that is not loaded
  // and a module without the export both leave the pointer null, and both answer false.
  HMODULE h = GetModuleHandleA(pot.c_str());
  auto zagnan = h ? reinterpret_cast<bool (*)()>(GetProcAddress(h, "OraMSTestZagnan")) : nullptr;
  return zagnan && zagnan();
}

// The module loaded, and its exports.
class RModul {
 public:
  // A failed load leaves the handle null and raises nothing. Tests therefore assert Ok() before
  // they use an export.
  explicit RModul(const std::string &pot) : pot_(pot), h_(LoadLibraryA(pot.c_str())) {}
  // Gives back this object's one load. The library stays in the process if COM or another RModul
  // still holds it, which the unloading test depends on.
  ~RModul() {
    if (h_) FreeLibrary(h_);
  }
  bool Ok() const { return h_ != nullptr; }
  template <class F>
  F Izvoz(const char *ime) const {
    // F has to be the export's true signature, since the cast checks nothing. The wrappers below
    // call the result at once, so the module must be loaded and the export present.
    return reinterpret_cast<F>(GetProcAddress(h_, ime));
  }
  HRESULT Registriraj() const { return Izvoz<DllRegisterServerFn>("DllRegisterServer")(); }
  HRESULT Odregistriraj() const { return Izvoz<DllUnregisterServerFn>("DllUnregisterServer")(); }
  HRESULT LahkoRazlozi() const { return Izvoz<DllCanUnloadNowFn>("DllCanUnloadNow")(); }
  // On S_OK the caller owns a reference to the factory and has to release it, or the module goes
  // on counting itself as in use.
  HRESULT Razrednik(REFCLSID clsid, REFIID riid, void **objekt) const {
    return Izvoz<DllGetClassObjectFn>("DllGetClassObject")(clsid, riid, objekt);
  }
  // The path exactly as it was given to the load; registration is expected to write this same text
  // into the store.
  const std::string &Pot() const { return pot_; }
  HMODULE Rocaj() const { return h_; }

 private:
  std::string pot_;
  HMODULE h_;
};

// Loading starts the base library's threads in the module, and registration
// runs on a thread of its own.
class OraMSNiti : public ::testing::Test {
 protected:
  // Runs after the test body's RModul objects are gone and before the sandbox is destroyed, so
  // libraries that COM still holds without any live object are dropped while the test's own store
  // is still in place.
  void TearDown() override { CoFreeUnusedLibraries(); }

  // Built before each test body and destroyed after TearDown, so each registration in these tests
  // goes into the sandbox.
  oratel_test::RegistrySandbox sandbox_;
};

// Paths of the two classes relative to HKEY_CLASSES_ROOT. The library id further down stays
// without a prefix because it is used both as the value of a class's TypeLib key and as a part of
// the path below TypeLib.
const std::u16string kJedro = u"CLSID\\" + Besedilo(CLSID_Jedro);
const std::u16string kVmesnik = u"CLSID\\" + Besedilo(CLSID_UporabniskiVmesnik);
const std::u16string kKnjiznica = Besedilo(LIBID_OraMS);
// Value names under this key are hexadecimal language ids without a prefix: 424 is 0x424 = 1060,
// Slovenian, and 409 is 0x409 = 1033, English.
constexpr char16_t kPredogled[] = u"SOFTWARE\\Microsoft\\Speech\\Voices\\Preview";

// Registers through the module's own export and then compares the store with a table, one row for
// each value. The expected path comes from the load and the expected ids from the headers, so the
// rows follow those if they change.
TEST_F(OraMSNiti, RegistrationWritesBothClassesTheApplicationTheTypeLibraryAndThePreview) {
  RModul modul(ORATEL_ORAMS);
  ASSERT_TRUE(modul.Ok());
  ASSERT_EQ(modul.Registriraj(), S_OK);
  const std::u16string pot = Utf8ToUtf16(modul.Pot());
  const std::u16string appId = APPID_OraMS;
  struct {
    HKEY koren;
    std::u16string kljuc;
    // Null stands for the default value of the key.
    const char16_t *ime;
    std::u16string vrednost;
  } const vrednosti[] = {
      {HKEY_CLASSES_ROOT, kJedro, nullptr, u"Jedro Class"},
      {HKEY_CLASSES_ROOT, kJedro + u"\\ProgID", nullptr, u"OraMS.Jedro.1"},
      {HKEY_CLASSES_ROOT, kJedro + u"\\VersionIndependentProgID", nullptr, u"OraMS.Jedro"},
      {HKEY_CLASSES_ROOT, kJedro + u"\\InprocServer32", nullptr, pot},
      {HKEY_CLASSES_ROOT, kJedro + u"\\InprocServer32", u"ThreadingModel", u"Both"},
      {HKEY_CLASSES_ROOT, kJedro, u"AppID", appId},
      {HKEY_CLASSES_ROOT, kJedro + u"\\TypeLib", nullptr, kKnjiznica},
      {HKEY_CLASSES_ROOT, kJedro + u"\\Programmable", nullptr, u"<none>"},
      {HKEY_CLASSES_ROOT, u"OraMS.Jedro.1", nullptr, u"Jedro Class"},
      {HKEY_CLASSES_ROOT, u"OraMS.Jedro.1\\CLSID", nullptr, Besedilo(CLSID_Jedro)},
      {HKEY_CLASSES_ROOT, u"OraMS.Jedro", nullptr, u"Jedro Class"},
      {HKEY_CLASSES_ROOT, u"OraMS.Jedro\\CLSID", nullptr, Besedilo(CLSID_Jedro)},
      {HKEY_CLASSES_ROOT, u"OraMS.Jedro\\CurVer", nullptr, u"OraMS.Jedro.1"},
      {HKEY_CLASSES_ROOT, kVmesnik, nullptr, u"UporabniskiVmesnik Class"},
      {HKEY_CLASSES_ROOT, kVmesnik + u"\\ProgID", nullptr, u"OraMS.UporabniskiVmesnik.1"},
      {HKEY_CLASSES_ROOT, kVmesnik + u"\\InprocServer32", nullptr, pot},
      {HKEY_CLASSES_ROOT, kVmesnik + u"\\InprocServer32", u"ThreadingModel", u"Both"},
      {HKEY_CLASSES_ROOT, kVmesnik, u"AppID", appId},
      {HKEY_CLASSES_ROOT, kVmesnik + u"\\TypeLib", nullptr, kKnjiznica},
      {HKEY_CLASSES_ROOT, u"OraMS.UporabniskiVmesnik\\CurVer", nullptr, u"OraMS.UporabniskiVmesnik.1"},
      {HKEY_CLASSES_ROOT, u"AppID\\" + appId, nullptr, u"Oratel SAPI5"},
      {HKEY_CLASSES_ROOT, u"AppID\\libOraMS.so", u"AppID", appId},
      {HKEY_CLASSES_ROOT, u"TypeLib\\" + kKnjiznica + u"\\1.0", nullptr, u"OraMS 1.0 Type Library"},
      {HKEY_CLASSES_ROOT, u"TypeLib\\" + kKnjiznica + u"\\1.0\\409\\win64", nullptr, pot},
      {HKEY_CLASSES_ROOT, u"Interface\\" + Besedilo(IID_IOraNastavitve), nullptr, u"IOraNastavitve"},
      {HKEY_CLASSES_ROOT, u"Interface\\" + Besedilo(IID_IOraNastavitve2), nullptr, u"IOraNastavitve2"},
      {HKEY_LOCAL_MACHINE, kPredogled, u"424", u"Za računalnikov privzeti glas ste izbrali glas %s."},
  };
  for (const auto &v : vrednosti) {
    SCOPED_TRACE(Utf16ToUtf8(v.kljuc) + " " + (v.ime ? Utf16ToUtf8(v.ime) : "(default)"));
    EXPECT_TRUE(ImaKljuc(v.koren, v.kljuc));
    EXPECT_EQ(Vrednost(v.koren, v.kljuc, v.ime), v.vrednost);
  }
}

// Foreign data is planted before registration, in the same parents that the module writes to, so
// removal has something it could wrongly take along.
TEST_F(OraMSNiti, UnregistrationRemovesTheClassesButKeepsSharedKeysAndWhatOthersWrote) {
  // Sits in the very key where the module writes its own 424, so deleting the whole Preview key
  // would lose it.
  oratel_test::ZapisiNiz(HKEY_LOCAL_MACHINE, kPredogled, u"409", u"You have selected %s.");
  oratel_test::ZapisiNiz(HKEY_CLASSES_ROOT, u"CLSID\\{00000000-0000-0000-0000-000000000001}", nullptr,
                         u"Drug");
  RModul modul(ORATEL_ORAMS);
  ASSERT_TRUE(modul.Ok());
  ASSERT_EQ(modul.Registriraj(), S_OK);
  ASSERT_EQ(modul.Odregistriraj(), S_OK);
  // Each key listed must be gone entirely, not just emptied, including the program ids with and
  // without a version.
  for (const std::u16string &kljuc :
       {kJedro, kVmesnik, std::u16string(u"OraMS.Jedro.1"), std::u16string(u"OraMS.Jedro"),
        std::u16string(u"OraMS.UporabniskiVmesnik.1"), std::u16string(u"OraMS.UporabniskiVmesnik"),
        u"AppID\\" + std::u16string(APPID_OraMS), std::u16string(u"AppID\\libOraMS.so"),
        u"TypeLib\\" + kKnjiznica, u"Interface\\" + Besedilo(IID_IOraNastavitve)}) {
    SCOPED_TRACE(Utf16ToUtf8(kljuc));
    EXPECT_FALSE(ImaKljuc(HKEY_CLASSES_ROOT, kljuc));
  }
  // The parent stays even though both of the module's entries below it were just removed.
  EXPECT_TRUE(ImaKljuc(HKEY_CLASSES_ROOT, u"AppID"));
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, u"CLSID\\{00000000-0000-0000-0000-000000000001}"), u"Drug");
  EXPECT_TRUE(ImaKljuc(HKEY_LOCAL_MACHINE, kPredogled));
  // From the preview key only the module's own value goes; the key itself and the 409 text stay as
  // they were.
  EXPECT_EQ(Vrednost(HKEY_LOCAL_MACHINE, kPredogled, u"424"), u"<none>");
  EXPECT_EQ(Vrednost(HKEY_LOCAL_MACHINE, kPredogled, u"409"), u"You have selected %s.");
}

// The whole store is compared as one string, so a second registration that added a key, doubled an
// entry or changed a value would show up wherever it happened.
TEST_F(OraMSNiti, RegisteringTwiceGivesTheSameStore) {
  RModul modul(ORATEL_ORAMS);
  ASSERT_TRUE(modul.Ok());
  ASSERT_EQ(modul.Registriraj(), S_OK);
  const std::string enkrat = oratel_test::Shramba();
  ASSERT_EQ(modul.Registriraj(), S_OK);
  EXPECT_EQ(oratel_test::Shramba(), enkrat);
}

// The AppID entry is named after the module's file, so the apostrophe in lib'OraMS.so has to
// survive in a key name as well as in the stored path, whose folder has two more.
TEST_F(OraMSNiti, AModulePathWithApostrophesRegistersIntact) {
  const fs::path imenik = fs::path(sandbox_.Folder().Path()) / "O'Brien's";
  fs::create_directories(imenik);
  const fs::path pot = imenik / "lib'OraMS.so";
  fs::copy_file(ORATEL_ORAMS, pot);
  RModul modul(pot.string());
  ASSERT_TRUE(modul.Ok());
  ASSERT_EQ(modul.Registriraj(), S_OK);
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, kJedro + u"\\InprocServer32"), Utf8ToUtf16(pot.string()));
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, u"AppID\\lib'OraMS.so", u"AppID"), APPID_OraMS);
  // Removal has to arrive at the same odd key name that registration made, or the entry would be
  // left behind.
  ASSERT_EQ(modul.Odregistriraj(), S_OK);
  EXPECT_FALSE(ImaKljuc(HKEY_CLASSES_ROOT, u"AppID\\lib'OraMS.so"));
}

TEST_F(OraMSNiti, OnlyClassesItServesGiveAFactory) {
  RModul modul(ORATEL_ORAMS);
  ASSERT_TRUE(modul.Ok());
  // Starts as a non-null pointer, its own address, so that finding null afterwards proves the
  // failed call cleared it.
  void *objekt = &objekt;
  const CLSID neznan = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(modul.Razrednik(neznan, IID_IClassFactory, &objekt), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(objekt, nullptr);
  // Both classes of the map are served.
  for (const CLSID *c : {&CLSID_Jedro, &CLSID_UporabniskiVmesnik}) {
    // Each factory is released before the next request overwrites the pointer; one kept by mistake
    // would make the unload answer below S_FALSE.
    ASSERT_EQ(modul.Razrednik(*c, IID_IClassFactory, &objekt), S_OK);
    static_cast<IClassFactory *>(objekt)->Release();
  }
  EXPECT_EQ(modul.LahkoRazlozi(), S_OK);
}

// Makes the object through COM and the store while the test holds its own load of the same
// library, so the unload answers can be asked for directly.
TEST_F(OraMSNiti, TheSettingsUIIsServedWithItsStrings) {
  RModul modul(ORATEL_ORAMS);
  ASSERT_TRUE(modul.Ok());
  ASSERT_EQ(modul.Registriraj(), S_OK);
  ISpTokenUI *ui = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_UporabniskiVmesnik, nullptr, CLSCTX_INPROC_SERVER, IID_ISpTokenUI,
                             reinterpret_cast<void **>(&ui)),
            S_OK);
  BOOL podprto = FALSE;
  EXPECT_EQ(ui->IsUISupported(SPDUI_EngineProperties, nullptr, 0, nullptr, &podprto), S_OK);
  EXPECT_TRUE(podprto);
  // One live object is enough to hold the module: the answer turns to S_FALSE while ui exists and
  // back to S_OK once it is released.
  EXPECT_EQ(modul.LahkoRazlozi(), S_FALSE);
  ui->Release();
  EXPECT_EQ(modul.LahkoRazlozi(), S_OK);

  const char16_t *besedilo = nullptr;
  // Language 1060 is Slovenian. The string comes back as a pointer and a length, and just its
  // first 26 characters, up to and including the line break, are compared.
  const size_t n = VrniNizVira(modul.Rocaj(), 27658, &besedilo, 1060);
  EXPECT_EQ(std::u16string(besedilo, n).substr(0, 26), u"Črkuj sumljive dele besed\n");
}

// Follows one module through its whole life: registered and dropped, loaded by COM on demand, kept
// while an object lives, freed on request and then loaded afresh.
TEST_F(OraMSNiti, CoCreateInstanceLoadsTheModuleThroughTheStoreAndUnloadsItWhenUnused) {
  {
    // This load serves only for registering. It ends with the block, so afterwards COM can reach
    // the module only by the path in the store.
    RModul modul(ORATEL_ORAMS_TEST);
    ASSERT_TRUE(modul.Ok());
    ASSERT_EQ(modul.Registriraj(), S_OK);
  }
  ASSERT_FALSE(Zagnan(ORATEL_ORAMS_TEST));

  ISequentialStream *tok = nullptr;
  ASSERT_EQ(CoCreateInstance(oratel_test::CLSID_TestniMedpomnilnik, nullptr, CLSCTX_INPROC_SERVER,
                             IID_ISequentialStream, reinterpret_cast<void **>(&tok)),
            S_OK);
  EXPECT_TRUE(Zagnan(ORATEL_ORAMS_TEST));
  ULONG n = 0;
  char prebrano[4] = {};
  EXPECT_EQ(tok->Write("abc", 3, &n), S_OK);
  // Four bytes are asked for and three are there, so the read is short and answers S_FALSE. The
  // fourth byte of the zeroed buffer ends the string for the comparison below.
  EXPECT_EQ(tok->Read(prebrano, 4, &n), S_FALSE);
  EXPECT_STREQ(prebrano, "abc");

  {
    // A second load, needed to call DllCanUnloadNow; it also keeps the code in memory while the
    // object is being released.
    RModul modul(ORATEL_ORAMS_TEST);
    EXPECT_EQ(modul.LahkoRazlozi(), S_FALSE);
    // Called while the object is alive, it has to leave the module alone, because the Release on
    // the next line still runs the module's code.
    CoFreeUnusedLibraries();
    tok->Release();
    EXPECT_EQ(modul.LahkoRazlozi(), S_OK);
  }
  // The object and the test's load are both gone, yet the module still runs: COM keeps its own
  // load until it is asked to free unused libraries.
  EXPECT_TRUE(Zagnan(ORATEL_ORAMS_TEST));
  CoFreeUnusedLibraries();
  EXPECT_FALSE(Zagnan(ORATEL_ORAMS_TEST));

  // Asked for again, it is loaded and started again.
  ASSERT_EQ(CoCreateInstance(oratel_test::CLSID_TestniMedpomnilnik, nullptr, CLSCTX_INPROC_SERVER,
                             IID_ISequentialStream, reinterpret_cast<void **>(&tok)),
            S_OK);
  EXPECT_TRUE(Zagnan(ORATEL_ORAMS_TEST));
  // The module stays loaded after this release, until TearDown frees it.
  tok->Release();
}

// The class's own error code must reach the caller unchanged, with the pointer cleared. The unload
// answer then shows that the half-made object was taken off the module's count.
TEST_F(OraMSNiti, AFailingFinalConstructFailsCreationAndHoldsNothing) {
  RModul modul(ORATEL_ORAMS_TEST);
  ASSERT_TRUE(modul.Ok());
  ASSERT_EQ(modul.Registriraj(), S_OK);
  void *objekt = &objekt;
  EXPECT_EQ(CoCreateInstance(oratel_test::CLSID_TestniNeuspeh, nullptr, CLSCTX_INPROC_SERVER,
                             IID_ISequentialStream, &objekt),
            oratel_test::NAPAKA_TESTNEGA_RAZREDA);
  EXPECT_EQ(objekt, nullptr);
  EXPECT_EQ(modul.LahkoRazlozi(), S_OK);
}

// The language library starts without its collection; the engine object
// then cannot be made.
TEST_F(OraMSNiti, WithoutTheCollectionTheModuleLoadsButMakesNoEngine) {
  RModul modul(ORATEL_ORAMS);
  ASSERT_TRUE(modul.Ok());
  ASSERT_EQ(modul.Registriraj(), S_OK);
  void *objekt = &objekt;
  // The answer is an engine error and not CLASS_E_CLASSNOTAVAILABLE, which would mean the class
  // was not served at all.
  EXPECT_EQ(CoCreateInstance(CLSID_Jedro, nullptr, CLSCTX_INPROC_SERVER, IID_ISpTTSEngine, &objekt),
            ORAMS_E_ZACETEK_ANALIZATORJA);
  EXPECT_EQ(objekt, nullptr);
  EXPECT_EQ(modul.LahkoRazlozi(), S_OK);
}

// The plug-in next to the module: missing (or no library for this machine)
// is no failure, one that lacks an export refuses the load, a whole one is
// bound for the module's life.
TEST_F(OraMSNiti, ThePluginNextToTheModule) {
  // A text file used as a plug-in: the name will be right, but it cannot be loaded as a library.
  const std::string nekaj = sandbox_.Folder() / "nekaj";
  { std::ofstream(nekaj) << "no library"; }
  struct {
    const char *vticnik;  // copied in as libOratelSi.so; null: none
    bool nalozi;
    bool vezan;  // the plug-in stays loaded with the module
  } const primeri[] = {{nullptr, true, false},
                       {nekaj.c_str(), true, false},
                       {ORATEL_LAZNI_VTICNIK_BREZ, false, false},
                       {ORATEL_LAZNI_VTICNIK, true, true}};
  int i = 0;
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.vticnik ? p.vticnik : "none");
    // Every case gets a folder of its own, numbered from 0, because the copy refuses a target that
    // already exists and the plug-in is looked for beside the module.
    const fs::path imenik = fs::path(sandbox_.Folder().Path()) / std::to_string(i++);
    fs::create_directories(imenik);
    fs::copy_file(ORATEL_ORAMS, imenik / "libOraMS.so");
    const std::string vticnik = (imenik / "libOratelSi.so").string();
    if (p.vticnik) fs::copy_file(p.vticnik, vticnik);
    {
      RModul modul((imenik / "libOraMS.so").string());
      EXPECT_EQ(modul.Ok(), p.nalozi);
      if (!p.nalozi) {
        // The code Windows gives when a library's own start refuses the load, as distinct from a
        // file that was not found.
        EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
      }
      // Asked while the module object still lives. In the refused case it must be false too, so a
      // rejected plug-in is not left loaded.
      EXPECT_EQ(Nalozen(vticnik), p.vezan);
    }
    // The module's stop released it.
    EXPECT_FALSE(Nalozen(vticnik));
  }
}

}  // namespace
