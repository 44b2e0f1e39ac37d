/*
 * Tests the COM groundwork of the module: object creation and counting, aggregation, class
 * factories, and registration run on a thread of its own. Objects, factories held by callers and
 * server locks all add to one process-wide lock count, which decides whether the module may be
 * unloaded. Because the tests share that count, each has to release what it took, and several end
 * by checking that it is back at zero. The class map below is used by the factory tests, while the
 * registration test builds maps of its own.
 */
#include "sapi/modul/modul.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sapi/modul/objekt.h"
#include "sapi/modul/registrarnit.h"
#include "sapi/tests/support/shramba.h"
#include "testni_objekti.h"
#include "testsupport/registry_sandbox.h"

namespace {

using oratel_test::CLSID_TestniMedpomnilnik;
using oratel_test::CLSID_TestniNeuspeh;
using oratel_test::CTestniMedpomnilnik;
using oratel_test::CTestniNeuspeh;

// In the class map but without a factory, whereas the next id is not in the map at all. Both must
// be refused with the same result.
constexpr CLSID kBrezTovarne = {0x5B0E6A5F, 0x7C2D, 0x4E8F, {0x9A, 0x1B, 0x3C, 0x4D, 0x5E, 0x6F, 0x70, 0x81}};
constexpr CLSID kNeznan = {0x5B0E6A60, 0x7C2D, 0x4E8F, {0x9A, 0x1B, 0x3C, 0x4D, 0x5E, 0x6F, 0x70, 0x81}};

const T_ORARAZRED kRazredi[] = {
    {&kBrezTovarne, 0, nullptr},
    {&CLSID_TestniMedpomnilnik, 0, ROraComObjekt::Ustvari<CTestniMedpomnilnik>},
    {&CLSID_TestniNeuspeh, 0, ROraComObjekt::Ustvari<CTestniNeuspeh>},
};
// The count is given by hand and has to follow the number of rows in the map above.
const T_ORAOPISMODULA kOpis = {kRazredi, 3, 0, nullptr, u"{A}"};

// An outer object that aggregates one inner object and counts itself.
class RZunanji final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID riid, void **objekt) override {
    // Only the identity is answered here. Every other interface is passed to the inner object, so
    // notranji must be set before one is asked for.
    if (IsEqualIID(riid, IID_IUnknown)) {
      AddRef();
      *objekt = this;
      return S_OK;
    }
    return notranji->QueryInterface(riid, objekt);
  }
  ULONG AddRef() override { return ++reference; }
  // Never deletes, since the tests keep this object on the stack; the count is there only to be
  // read.
  ULONG Release() override { return --reference; }

  IUnknown *notranji = nullptr;
  // Starts at the one reference that stands for the test itself.
  ULONG reference = 1;
};

TEST(ComObjekt, AnObjectHoldsTheModuleFromCreationToItsLastRelease) {
  ASSERT_EQ(VrniZaklepeModula(), 0);
  // The counter is static and other tests add to it, so only the difference is checked.
  const int koncanih = CTestniMedpomnilnik::koncanih;
  ISequentialStream *tok = nullptr;
  ASSERT_EQ(ROraComObjekt::Ustvari<CTestniMedpomnilnik>(nullptr, IID_ISequentialStream,
                                                        reinterpret_cast<void **>(&tok)),
            S_OK);
  EXPECT_EQ(VrniZaklepeModula(), 1);
  IUnknown *a = nullptr, *b = nullptr;
  ASSERT_EQ(tok->QueryInterface(IID_IUnknown, reinterpret_cast<void **>(&a)), S_OK);
  ASSERT_EQ(tok->QueryInterface(IID_IUnknown, reinterpret_cast<void **>(&b)), S_OK);
  EXPECT_EQ(a, b);  // one identity
  // Starts as a non-null pointer, so the check below proves that a failed query clears it.
  void *nic = &a;
  EXPECT_EQ(tok->QueryInterface(IID_IClassFactory, &nic), E_NOINTERFACE);
  EXPECT_EQ(nic, nullptr);
  // Three references are out: tok, a and b. The releases therefore return 2, 1 and 0, and the last
  // one ends the object.
  EXPECT_EQ(a->Release(), 2u);
  EXPECT_EQ(b->Release(), 1u);
  EXPECT_EQ(tok->Release(), 0u);
  EXPECT_EQ(CTestniMedpomnilnik::koncanih, koncanih + 1);
  EXPECT_EQ(CTestniMedpomnilnik::zivih, 0);
  EXPECT_EQ(VrniZaklepeModula(), 0);
}

TEST(ComObjekt, AFailingFinalConstructIsTheResultAndLeavesNoObject) {
  const int koncanih = CTestniNeuspeh::koncanih;
  // Points at itself merely to be non-null, so that a cleared result can be told from an untouched
  // one.
  void *objekt = &objekt;
  EXPECT_EQ(ROraComObjekt::Ustvari<CTestniNeuspeh>(nullptr, IID_ISequentialStream, &objekt),
            oratel_test::NAPAKA_TESTNEGA_RAZREDA);
  EXPECT_EQ(objekt, nullptr);
  // Released as any object is: FinalRelease runs, the module is free.
  EXPECT_EQ(CTestniNeuspeh::koncanih, koncanih + 1);
  EXPECT_EQ(VrniZaklepeModula(), 0);
  // An interface the class lacks fails creation the same way.
  EXPECT_EQ(ROraComObjekt::Ustvari<CTestniMedpomnilnik>(nullptr, IID_IClassFactory, &objekt), E_NOINTERFACE);
  EXPECT_EQ(CTestniMedpomnilnik::zivih, 0);
  EXPECT_EQ(ROraComObjekt::Ustvari<CTestniMedpomnilnik>(nullptr, IID_IUnknown, nullptr), E_POINTER);
}

TEST(ComObjekt, AnAggregatedObjectDelegatesToTheOuterOne) {
  RZunanji zunanji;
  // When aggregated, an object may be created only through IUnknown, because the outer object
  // needs the inner one's own identity to control its life. Another interface is refused.
  EXPECT_EQ(ROraComObjekt::Ustvari<CTestniMedpomnilnik>(&zunanji, IID_ISequentialStream,
                                                        reinterpret_cast<void **>(&zunanji.notranji)),
            CLASS_E_NOAGGREGATION);
  ASSERT_EQ(ROraComObjekt::Ustvari<CTestniMedpomnilnik>(&zunanji, IID_IUnknown,
                                                        reinterpret_cast<void **>(&zunanji.notranji)),
            S_OK);
  // The inner object takes no reference on the outer one. If it did, the two would keep each other
  // alive.
  EXPECT_EQ(zunanji.reference, 1u);

  ISequentialStream *tok = nullptr;
  ASSERT_EQ(zunanji.QueryInterface(IID_ISequentialStream, reinterpret_cast<void **>(&tok)), S_OK);
  EXPECT_EQ(zunanji.reference, 2u);  // the interface counts on the outer object
  IUnknown *identiteta = nullptr;
  // A query on the inner object's interface goes to the outer object, so the caller sees a single
  // identity.
  ASSERT_EQ(tok->QueryInterface(IID_IUnknown, reinterpret_cast<void **>(&identiteta)), S_OK);
  EXPECT_EQ(identiteta, &zunanji);
  identiteta->Release();
  ULONG zapisano = 0;
  EXPECT_EQ(tok->Write("ab", 2, &zapisano), S_OK);
  EXPECT_EQ(zapisano, 2u);
  tok->Release();
  EXPECT_EQ(zunanji.reference, 1u);

  EXPECT_EQ(CTestniMedpomnilnik::zivih, 1);
  // This pointer is the inner object's own IUnknown, which counts for itself and does not
  // delegate. Its release ends the inner object without touching the outer count.
  EXPECT_EQ(zunanji.notranji->Release(), 0u);
  EXPECT_EQ(CTestniMedpomnilnik::zivih, 0);
  EXPECT_EQ(VrniZaklepeModula(), 0);
}

TEST(Razrednik, OnlyTheMapsClassesWithAFactoryAreServed) {
  COraMSModule modul(nullptr, kOpis);
  void *objekt = &objekt;
  // An id missing from the map, then one present without a factory: the caller cannot tell the two
  // apart.
  EXPECT_EQ(modul.VrniRazrednik(kNeznan, IID_IClassFactory, &objekt), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(objekt, nullptr);
  EXPECT_EQ(modul.VrniRazrednik(kBrezTovarne, IID_IClassFactory, &objekt), CLASS_E_CLASSNOTAVAILABLE);
  // A factory without the interface asked for.
  EXPECT_EQ(modul.VrniRazrednik(CLSID_TestniMedpomnilnik, IID_ISequentialStream, &objekt),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(objekt, nullptr);
  EXPECT_EQ(modul.VrniRazrednik(CLSID_TestniMedpomnilnik, IID_IClassFactory, nullptr), E_POINTER);
}

TEST(Razrednik, AFactoryHeldByACallerOrLockedHoldsTheModule) {
  COraMSModule modul(nullptr, kOpis);
  EXPECT_EQ(modul.LahkoRazlozi(), S_OK);
  IClassFactory *tovarna = nullptr;
  ASSERT_EQ(
      modul.VrniRazrednik(CLSID_TestniMedpomnilnik, IID_IClassFactory, reinterpret_cast<void **>(&tovarna)),
      S_OK);
  EXPECT_EQ(modul.LahkoRazlozi(), S_FALSE);

  ISequentialStream *tok = nullptr;
  EXPECT_EQ(tovarna->CreateInstance(nullptr, IID_ISequentialStream, reinterpret_cast<void **>(&tok)), S_OK);
  RZunanji zunanji;
  void *objekt = &objekt;
  // The factory passes on the aggregation rule of the creation function and clears the result as
  // well.
  EXPECT_EQ(tovarna->CreateInstance(&zunanji, IID_ISequentialStream, &objekt), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(objekt, nullptr);
  ASSERT_EQ(tovarna->CreateInstance(&zunanji, IID_IUnknown, reinterpret_cast<void **>(&zunanji.notranji)),
            S_OK);
  // One for the factory held here, one for the stream and one for the aggregated object.
  EXPECT_EQ(VrniZaklepeModula(), 3);
  zunanji.notranji->Release();
  // Locked before the references go, so that the lock alone is what holds the module at the next
  // check.
  EXPECT_EQ(tovarna->LockServer(TRUE), S_OK);
  tovarna->Release();
  tok->Release();
  EXPECT_EQ(modul.LahkoRazlozi(), S_FALSE);
  // The pointer is still usable after its release above because the module keeps the factory
  // itself. That kept reference does not count as a lock, so the module can be unloaded after this
  // call.
  EXPECT_EQ(tovarna->LockServer(FALSE), S_OK);
  EXPECT_EQ(modul.LahkoRazlozi(), S_OK);

  // The kept factory is the one given again.
  IClassFactory *znova = nullptr;
  ASSERT_EQ(modul.VrniRazrednik(CLSID_TestniMedpomnilnik, IID_IUnknown, reinterpret_cast<void **>(&znova)),
            S_OK);
  EXPECT_EQ(znova, tovarna);
  znova->Release();
  EXPECT_EQ(VrniZaklepeModula(), 0);
}

// Makes the first request for a factory a race, and expects one winner whose factory everyone
// receives.
TEST(RazrednikNiti, ThreadsAskingAtOnceGetOneFactory) {
  COraMSModule modul(nullptr, kOpis);
  constexpr int kNiti = 8;
  std::vector<IClassFactory *> tovarne(kNiti, nullptr);
  std::atomic<int> pripravljenih{0};
  std::vector<std::thread> niti;
  for (int i = 0; i < kNiti; ++i)
    niti.emplace_back([&, i] {
      // Each thread reports in and waits for the rest, so the requests start as close together as
      // possible. Without this the first thread could finish before the last one starts.
      ++pripravljenih;
      while (pripravljenih < kNiti) std::this_thread::yield();
      // Each thread writes only its own element of a vector that is already at full size, so the
      // results need no lock.
      modul.VrniRazrednik(CLSID_TestniMedpomnilnik, IID_IClassFactory,
                          reinterpret_cast<void **>(&tovarne[i]));
    });
  for (auto &n : niti) n.join();
  ASSERT_NE(tovarne[0], nullptr);
  for (IClassFactory *t : tovarne) EXPECT_EQ(t, tovarne[0]);
  // There is one factory, but each of the eight references handed out holds the module.
  EXPECT_EQ(VrniZaklepeModula(), kNiti);
  for (IClassFactory *t : tovarne) t->Release();
  EXPECT_EQ(VrniZaklepeModula(), 0);
}

// The map's scripts are the program's own resources here.
TEST(RegistracijaNiti, RunsOnItsThreadAndGivesTheScriptsResult) {
  oratel_test::RegistrySandbox sandbox;
  // The number is the resource id of the class's script. No factory is needed, since registration
  // creates no object.
  const T_ORARAZRED razredi[] = {{&CLSID_TestniMedpomnilnik, 1, nullptr}};
  const T_ORAOPISMODULA opis = {razredi, 1, 0, nullptr, u"{A}"};
  COraMSModule modul(nullptr, opis);
  EXPECT_EQ(ZazeniRegistracijo(modul, true, true), S_OK);
  EXPECT_EQ(oratel_test::Vrednost(HKEY_LOCAL_MACHINE, u"Preizkus", u"Besedilo"), u"Za računalnikov glas %s");
  EXPECT_EQ(ZazeniRegistracijo(modul, false, true), S_OK);
  // Unregistering removes the value that the first run wrote.
  EXPECT_EQ(oratel_test::Vrednost(HKEY_LOCAL_MACHINE, u"Preizkus", u"Besedilo"), u"<none>");

  // A failure of a class's script comes back as it is; the module's own
  // script is not examined.
  const T_ORARAZRED brez[] = {{&CLSID_TestniMedpomnilnik, 77, nullptr}};
  // Neither 77 nor 78 is a resource here. With both missing the class's script decides the result;
  // with only 78 missing, further down, the run succeeds.
  const T_ORAOPISMODULA opisBrez = {brez, 1, 78, nullptr, u"{A}"};
  COraMSModule modulBrez(nullptr, opisBrez);
  EXPECT_EQ(ZazeniRegistracijo(modulBrez, true, false), HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND));
  const T_ORAOPISMODULA opisSkripta = {razredi, 1, 78, nullptr, u"{A}"};
  COraMSModule modulSkripta(nullptr, opisSkripta);
  EXPECT_EQ(ZazeniRegistracijo(modulSkripta, true, false), S_OK);
}

}  // namespace
