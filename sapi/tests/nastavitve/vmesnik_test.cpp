/*
 * Tests the settings UI object: which kinds of UI it supports, when it shows its sheet, and that
 * two calls on one object do not overlap. The test class replaces only PrikaziList, so the checks
 * and the waiting around it are the real ones. What it records is static, because the tests hold
 * the object only as an ISpTokenUI; SetUp resets it before creating the object.
 */
#include "sapi/nastavitve/vmesnik.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/kernel.h"
#include "platform/oleaut.h"

namespace {

// The settings UI with a sheet of the test's own: it counts how often it
// runs and how many run at once, and the first one waits until a second
// one comes in or a moment has passed.
class CTestniVmesnik : public CUporabniskiVmesnik {
 public:
  // Atomic because two threads may be in the sheet: sheets shown so far, sheets open now, and the
  // most open at once.
  static std::atomic<int> prikazov, hkrati, najvecHkrati;
  static std::atomic<HWND> stars;
  static HANDLE vstop;  // set when a sheet is open

 protected:
  HRESULT PrikaziList(HWND s) override {
    stars = s;
    const int n = ++hkrati;
    if (n > najvecHkrati) najvecHkrati = n;
    // Only the first sheet after SetUp waits.
    const bool prvi = ++prikazov == 1;
    // Signalled after the counters are raised, so whoever waits for it finds the first sheet
    // already counted.
    SetEvent(vstop);
    // Waits at most 50 times 4 ms, about 200 ms, and stops early if a second sheet comes in.
    if (prvi)
      for (int i = 0; i < 50 && hkrati < 2; ++i) Sleep(4);
    --hkrati;
    // Differs from the S_OK given for kinds without a sheet, so a test can tell that the sheet's
    // answer was passed on.
    return S_FALSE;
  }
};
std::atomic<int> CTestniVmesnik::prikazov, CTestniVmesnik::hkrati, CTestniVmesnik::najvecHkrati;
std::atomic<HWND> CTestniVmesnik::stars;
HANDLE CTestniVmesnik::vstop;

class UporabniskiVmesnik : public ::testing::Test {
 protected:
  void SetUp() override {
    CTestniVmesnik::prikazov = 0;
    CTestniVmesnik::hkrati = 0;
    CTestniVmesnik::najvecHkrati = 0;
    CTestniVmesnik::stars = nullptr;
    // Resets itself, so one wait uses up one signal.
    CTestniVmesnik::vstop = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_EQ(
        ROraComObjekt::Ustvari<CTestniVmesnik>(nullptr, IID_ISpTokenUI, reinterpret_cast<void **>(&ui_)),
        S_OK);
  }
  void TearDown() override {
    // TearDown runs even when SetUp failed, and the pointer is then still null.
    if (ui_) ui_->Release();
    CloseHandle(CTestniVmesnik::vstop);
  }

  ISpTokenUI *ui_ = nullptr;
};

using UporabniskiVmesnikNiti = UporabniskiVmesnik;

TEST_F(UporabniskiVmesnik, OnlyEnginePropertiesIsSupportedAsWritten) {
  struct {
    const char16_t *vrsta;
    BOOL podprto;
  } const primeri[] = {{u"EngineProperties", TRUE},   {u"engineproperties", FALSE},
                       {u"EngineProperties ", FALSE}, {u"EngineProperti", FALSE},
                       {u"AddRemoveWord", FALSE},     {u"", FALSE}};
  for (const auto &p : primeri) {
    // Neither TRUE nor FALSE, which shows whether the call wrote an answer.
    BOOL podprto = 7;
    EXPECT_EQ(ui_->IsUISupported(p.vrsta, nullptr, 0, nullptr, &podprto), S_OK);
    EXPECT_EQ(podprto, p.podprto) << static_cast<int>(std::u16string_view(p.vrsta).size());
  }
  BOOL podprto = 7;
  EXPECT_EQ(ui_->IsUISupported(nullptr, nullptr, 0, nullptr, &podprto), E_INVALIDARG);
  // A refused call leaves the output as it was.
  EXPECT_EQ(podprto, 7);
  EXPECT_EQ(ui_->IsUISupported(SPDUI_EngineProperties, nullptr, 0, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(UporabniskiVmesnik, DisplayUIShowsTheSheetOnlyForEngineProperties) {
  // A made-up handle, only passed through and compared.
  HWND okno = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(ui_->DisplayUI(okno, u"Naslov", SPDUI_AddRemoveWord, nullptr, 0, nullptr, nullptr), S_OK);
  EXPECT_EQ(ui_->DisplayUI(okno, nullptr, nullptr, nullptr, 0, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(ui_->DisplayUI(okno, nullptr, u"engineproperties", nullptr, 0, nullptr, nullptr), S_OK);
  // An unknown kind is accepted without a sheet; only a null kind is an error.
  EXPECT_EQ(CTestniVmesnik::prikazov, 0);

  // The sheet's answer is the call's.
  EXPECT_EQ(ui_->DisplayUI(okno, nullptr, SPDUI_EngineProperties, nullptr, 0, nullptr, nullptr), S_FALSE);
  EXPECT_EQ(CTestniVmesnik::prikazov, 1);
  EXPECT_EQ(CTestniVmesnik::stars, okno);
}

TEST_F(UporabniskiVmesnik, WithoutAToolkitTheSheetIsNotShownAndTheCallSaysSo) {
  ISpTokenUI *ui = nullptr;
  // Creates the base class itself, without the test's sheet.
  ASSERT_EQ(CUporabniskiVmesnik::Ustvari(nullptr, IID_ISpTokenUI, reinterpret_cast<void **>(&ui)), S_OK);
  EXPECT_EQ(ui->DisplayUI(nullptr, nullptr, SPDUI_EngineProperties, nullptr, 0, nullptr, nullptr), E_NOTIMPL);
  EXPECT_EQ(ui->DisplayUI(nullptr, nullptr, SPDUI_AddRemoveWord, nullptr, 0, nullptr, nullptr), S_OK);
  IUnknown *drug = nullptr;
  EXPECT_EQ(ui->QueryInterface(IID_IUnknown, reinterpret_cast<void **>(&drug)), S_OK);
  drug->Release();
  EXPECT_EQ(ui->QueryInterface(IID_IDispatch, reinterpret_cast<void **>(&drug)), E_NOINTERFACE);
  // Zero shows that the refused interface took no reference.
  EXPECT_EQ(ui->Release(), 0u);
}

TEST_F(UporabniskiVmesnikNiti, TwoDisplayUICallsOnOneObjectRunOneAfterTheOther) {
  HRESULT drugi = E_FAIL;
  std::thread prva(
      [&] { ui_->DisplayUI(nullptr, nullptr, SPDUI_EngineProperties, nullptr, 0, nullptr, nullptr); });
  // The second call starts only once the first sheet is open; otherwise the two might miss each
  // other and prove nothing.
  ASSERT_EQ(WaitForSingleObject(CTestniVmesnik::vstop, 10000), WAIT_OBJECT_0);
  std::thread druga([&] {
    drugi = ui_->DisplayUI(nullptr, nullptr, SPDUI_EngineProperties, nullptr, 0, nullptr, nullptr);
  });
  prva.join();
  druga.join();
  // Read after both joins, so the second thread has finished writing it.
  EXPECT_EQ(drugi, S_FALSE);
  EXPECT_EQ(CTestniVmesnik::prikazov, 2);
  EXPECT_EQ(CTestniVmesnik::najvecHkrati, 1);
}

}  // namespace
