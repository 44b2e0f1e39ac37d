#include "engine/interface/vticnik.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/interface/status.h"
#include "engine/stopnje/hmm/sintetizator.h"
#include "engine/tests/support/laznihmm.h"
#include "testsupport/temp_folder.h"

namespace {
using lazni::Pot;

// After every case the process has no plug-in.
class VticnikHMM : public ::testing::Test {
 protected:
  void TearDown() override { SprostiVticnikHMM(); }
};

TEST_F(VticnikHMM, MissingPlugInIsNoFailureAndHmmVoicesThenFail) {
  // Nothing at the given path, nor in the engine's own folder.
  EXPECT_EQ(NaloziVticnikHMM(u"/nonexistent/libOratelSi.so"), 0);
  EXPECT_FALSE(VrniVticnikHMM().JeVezan());
  EXPECT_EQ(NaloziVticnikHMM(), 0);
  EXPECT_FALSE(VrniVticnikHMM().JeVezan());
  EXPECT_EQ(VrniVticnikHMM().init, nullptr);
  // A file that is no library for this machine counts as none.
  oratel_test::TempFolder mapa;
  std::ofstream(mapa / "libOratelSi.so") << "\x7f"
                                            "ELF but not really";
  EXPECT_EQ(NaloziVticnikHMM(Pot((mapa / "libOratelSi.so").c_str()).c_str()), 0);
  EXPECT_FALSE(VrniVticnikHMM().JeVezan());

  ROraStSintetizator hmm(u"/any/voice.lrt");
  EXPECT_EQ(hmm.Inicializiraj(), ORA_E_NI_VTICNIKA);
  EXPECT_EQ(hmm.VrniRazlicico(), nullptr);
}

TEST_F(VticnikHMM, BindsTheFiveExportsOnce) {
  ASSERT_EQ(NaloziVticnikHMM(Pot(ORATEL_LAZNI_VTICNIK).c_str()), 0);
  const T_ORAVTICNIK &v = VrniVticnikHMM();
  ASSERT_TRUE(v.JeVezan());
  EXPECT_EQ(reinterpret_cast<FARPROC>(v.init), GetProcAddress(v.modul, "OratelSi_init"));
  EXPECT_EQ(reinterpret_cast<FARPROC>(v.fini), GetProcAddress(v.modul, "OratelSi_fini"));
  EXPECT_EQ(reinterpret_cast<FARPROC>(v.nastaviMoznosti), GetProcAddress(v.modul, "OratelSi_set_options"));
  EXPECT_EQ(reinterpret_cast<FARPROC>(v.sintetiziraj), GetProcAddress(v.modul, "OratelSi_synthesize"));
  EXPECT_EQ(reinterpret_cast<FARPROC>(v.vrniPodatek), GetProcAddress(v.modul, "OratelSi_get_info"));

  // A second start keeps the first binding.
  HMODULE modul = v.modul;
  EXPECT_EQ(NaloziVticnikHMM(Pot(ORATEL_LAZNI_VTICNIK_BREZ).c_str()), 0);
  EXPECT_EQ(VrniVticnikHMM().modul, modul);
}

TEST_F(VticnikHMM, MissingExportUnloadsThePlugInAgain) {
  const std::u16string pot = Pot(ORATEL_LAZNI_VTICNIK_BREZ);
  // A reference of our own tells whether the binding gave its one back.
  HMODULE nas = LoadLibraryW(pot.c_str());
  ASSERT_NE(nas, nullptr);
  EXPECT_EQ(NaloziVticnikHMM(pot.c_str()), ORA_E_VTICNIK_FUNKCIJA);
  const T_ORAVTICNIK &v = VrniVticnikHMM();
  EXPECT_FALSE(v.JeVezan());
  EXPECT_TRUE(!v.init && !v.fini && !v.nastaviMoznosti && !v.sintetiziraj && !v.vrniPodatek);
  EXPECT_TRUE(FreeLibrary(nas));
  EXPECT_FALSE(FreeLibrary(nas));  // that was the last reference

  ROraStSintetizator hmm(u"/any/voice.lrt");
  EXPECT_EQ(hmm.Inicializiraj(), ORA_E_NI_VTICNIKA);
}

TEST_F(VticnikHMM, ReleaseClearsTheExportsSoStagesFindNone) {
  const std::u16string pot = Pot(ORATEL_LAZNI_VTICNIK);
  // Our own reference keeps the library mapped, so that the stage's voice
  // can be released once it is bound again.
  HMODULE nas = LoadLibraryW(pot.c_str());
  ASSERT_NE(nas, nullptr);
  ASSERT_EQ(NaloziVticnikHMM(pot.c_str()), 0);
  ROraStSintetizator hmm(u"/any/voice.lrt");
  ASSERT_EQ(hmm.Inicializiraj(), 0);
  EXPECT_EQ(SprostiVticnikHMM(), 0);
  const T_ORAVTICNIK &v = VrniVticnikHMM();
  EXPECT_TRUE(!v.modul && !v.init && !v.fini && !v.nastaviMoznosti && !v.sintetiziraj && !v.vrniPodatek);
  // The stage no longer reaches the plug-in: it does not speak.
  ROraPoved p;
  p.raven = RAVEN_FONEMI;
  p.elementi.DodajElement(new ROraElFonem(1, {0, 1}));
  ROraObvestilnik o;
  ASSERT_EQ(hmm.ZacniPoved(&p, &o), 0);
  EXPECT_EQ(hmm.ObdelajPoved(), ORA_E_NI_VTICNIKA);
  // Bound again to the same library, the stage gives its voice back.
  ASSERT_EQ(NaloziVticnikHMM(pot.c_str()), 0);
  ASSERT_EQ(VrniVticnikHMM().modul, nas);
  hmm.Sprosti();
  EXPECT_TRUE(FreeLibrary(nas));
  EXPECT_EQ(SprostiVticnikHMM(), 0);
}
}  // namespace
