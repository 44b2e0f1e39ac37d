/*
 * Checks the registrar, which runs registry scripts: nested keys in braces under a root such as
 * HKCR, with text values and %NAME% replacements. Replacements are added first; Izvedi() then puts
 * them into the text, parses the whole script and applies it, either registering or unregistering.
 * The tests compare the sandboxed registry with what the script describes and with what others had
 * stored there. Errors in the script are found before anything is written, while an error of the
 * registry itself stops the work halfway.
 */
#include "sapi/registracija/registrar.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/oleaut.h"
#include "platform/resources.h"
#include "sapi/tests/support/shramba.h"
#include "testsupport/registry_sandbox.h"

namespace {

using oratel_test::ImaKljuc;
using oratel_test::Shramba;
using oratel_test::Vrednost;
using oratel_test::ZapisiNiz;

// The fixture is built anew for each test, so replacements and registry contents do not carry over
// from one to the next.
class Registrar : public ::testing::Test {
 protected:
  HRESULT Izvedi(const std::u16string &skripta, bool registriraj) {
    return registrar_.Izvedi(skripta.c_str(), skripta.size(), registriraj);
  }

  oratel_test::RegistrySandbox sandbox_;
  ROraRegistrar registrar_;
};

// The shape of the module's class scripts.
constexpr char16_t kRazred[] =
    u"HKCR\n{\n"
    u"  Ora.Razred.1 = s 'Razred Class'\n  {\n    CLSID = s '{1}'\n  }\n"
    u"  NoRemove CLSID\n  {\n"
    u"    ForceRemove {1} = s 'Razred Class'\n    {\n"
    u"      ProgID = s 'Ora.Razred.1'\n"
    u"      ForceRemove 'Programmable'\n"
    u"      InprocServer32 = s '%MODULE%'\n      {\n        val ThreadingModel = s 'Both'\n      }\n"
    u"      val AppID = s '%APPID%'\n"
    u"    }\n  }\n}\n"
    u"HKLM\n{\n  NoRemove SOFTWARE\n  {\n    NoRemove Predogled\n    {\n"
    u"      val 424 = s 'Glas %%s.'\n    }\n  }\n}\n";

// One script covers the kinds of entry: keys with a default text, named values marked by val, keys
// with ForceRemove or NoRemove, and two roots.
TEST_F(Registrar, RegistersKeysAndValuesAndUnregistersAllButNoRemoveKeys) {
  registrar_.DodajZamenjavo(u"MODULE", u"/opt/ora/lib.so");
  registrar_.DodajZamenjavo(u"APPID", u"{A}");
  // What others keep in the shared keys stays.
  ZapisiNiz(HKEY_CLASSES_ROOT, u"CLSID\\{2}", nullptr, u"Drug razred");
  ZapisiNiz(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Predogled", u"409", u"Voice %s.");

  ASSERT_EQ(Izvedi(kRazred, true), S_OK);
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, u"Ora.Razred.1"), u"Razred Class");
  // Without val, CLSID is a subkey and '{1}' its default value; AppID further down has val and is
  // a named value of the key itself.
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, u"Ora.Razred.1\\CLSID"), u"{1}");
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, u"CLSID\\{1}"), u"Razred Class");
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, u"CLSID\\{1}\\ProgID"), u"Ora.Razred.1");
  EXPECT_TRUE(ImaKljuc(HKEY_CLASSES_ROOT, u"CLSID\\{1}\\Programmable"));
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, u"CLSID\\{1}\\InprocServer32"), u"/opt/ora/lib.so");
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, u"CLSID\\{1}\\InprocServer32", u"ThreadingModel"), u"Both");
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, u"CLSID\\{1}", u"AppID"), u"{A}");
  // A doubled percent sign in the script stands for one, so %%s is stored as %s and not taken for
  // a name to replace.
  EXPECT_EQ(Vrednost(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Predogled", u"424"), u"Glas %s.");
  // HKCR is the machine's classes.
  EXPECT_EQ(Vrednost(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes\\CLSID\\{1}\\ProgID"), u"Ora.Razred.1");

  ASSERT_EQ(Izvedi(kRazred, false), S_OK);
  EXPECT_FALSE(ImaKljuc(HKEY_CLASSES_ROOT, u"Ora.Razred.1"));
  EXPECT_FALSE(ImaKljuc(HKEY_CLASSES_ROOT, u"CLSID\\{1}"));
  // CLSID is marked NoRemove, so unregistering goes into it and removes only {1}; the neighbour
  // keeps its data.
  EXPECT_EQ(Vrednost(HKEY_CLASSES_ROOT, u"CLSID\\{2}"), u"Drug razred");
  EXPECT_TRUE(ImaKljuc(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Predogled"));
  // A NoRemove key stays, but the values the script names in it are removed. 424 goes, and 409,
  // which the script does not mention, remains.
  EXPECT_EQ(Vrednost(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Predogled", u"424"), u"<none>");
  EXPECT_EQ(Vrednost(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Predogled", u"409"), u"Voice %s.");

  // Nothing left to remove is no failure.
  EXPECT_EQ(Izvedi(kRazred, false), S_OK);
}

TEST_F(Registrar, ForceRemoveRewritesAKeyWholeAndAPlainKeyGoesWithWhatIsBelowIt) {
  const std::u16string skripta =
      u"HKCU { NoRemove Sw { ForceRemove Vsiljen { val a = s '1' } Navaden { val b = s '2' } } }";
  // These three entries are not in the script; they show what each kind of key does with contents
  // it did not write.
  ZapisiNiz(HKEY_CURRENT_USER, u"Sw\\Vsiljen\\Star", nullptr, u"x");
  ZapisiNiz(HKEY_CURRENT_USER, u"Sw\\Vsiljen", u"star", u"x");
  ZapisiNiz(HKEY_CURRENT_USER, u"Sw\\Navaden\\Tuj", nullptr, u"x");

  ASSERT_EQ(Izvedi(skripta, true), S_OK);
  // When registering, ForceRemove deletes the key with its subkeys and values before writing it,
  // so only a is left in it.
  EXPECT_FALSE(ImaKljuc(HKEY_CURRENT_USER, u"Sw\\Vsiljen\\Star"));
  EXPECT_EQ(Vrednost(HKEY_CURRENT_USER, u"Sw\\Vsiljen", u"star"), u"<none>");
  EXPECT_EQ(Vrednost(HKEY_CURRENT_USER, u"Sw\\Vsiljen", u"a"), u"1");
  // Registering leaves what is below a plain key.
  EXPECT_TRUE(ImaKljuc(HKEY_CURRENT_USER, u"Sw\\Navaden\\Tuj"));

  ASSERT_EQ(Izvedi(skripta, false), S_OK);
  // Unregistering a plain key takes the whole branch, including Tuj, which the script never
  // created. Shared keys therefore need NoRemove, as Sw has.
  EXPECT_FALSE(ImaKljuc(HKEY_CURRENT_USER, u"Sw\\Navaden"));
  EXPECT_FALSE(ImaKljuc(HKEY_CURRENT_USER, u"Sw\\Vsiljen"));
  EXPECT_TRUE(ImaKljuc(HKEY_CURRENT_USER, u"Sw"));
}

TEST_F(Registrar, RegisteringTwiceLeavesTheSameStore) {
  registrar_.DodajZamenjavo(u"MODULE", u"/m.so");
  registrar_.DodajZamenjavo(u"APPID", u"{A}");
  ASSERT_EQ(Izvedi(kRazred, true), S_OK);
  // The whole store is compared as text, so a duplicate or a leftover anywhere would show, not
  // only in the keys checked elsewhere.
  const std::string enkrat = Shramba();
  ASSERT_EQ(Izvedi(kRazred, true), S_OK);
  EXPECT_EQ(Shramba(), enkrat);
}

TEST_F(Registrar, ReplacesNamesBeforeReadingTheScript) {
  std::u16string apostrofi;
  {
    RNizU podvojeno;
    // Replacements enter the text before it is parsed, so a lone apostrophe in a path would close
    // the quoted text. Each one is doubled here, and the parser turns each pair back into one.
    PodvojiApostrofe(u"/opt/O'Brien/lib''x.so", podvojeno);
    apostrofi.assign(podvojeno.VrniNiz(), podvojeno.VrniDolzino());
  }
  EXPECT_EQ(apostrofi, u"/opt/O''Brien/lib''''x.so");
  registrar_.DodajZamenjavo(u"Pot", apostrofi.c_str());
  registrar_.DodajZamenjavo(u"ime", u"prvo");
  registrar_.DodajZamenjavo(u"IME", u"Kljuc");  // the same name: replaces the first
  // Names are matched without regard to case, and a replacement may also supply a key name.
  // %%ime%% is not replaced: each pair of signs becomes one, leaving %ime% in the stored text.
  ASSERT_EQ(Izvedi(u"HKCU { %Ime% = s '%POT%' { val p = s '100%% %%ime%%' } }", true), S_OK);
  EXPECT_EQ(Vrednost(HKEY_CURRENT_USER, u"Kljuc"), u"/opt/O'Brien/lib''x.so");
  EXPECT_EQ(Vrednost(HKEY_CURRENT_USER, u"Kljuc", u"p"), u"100% %ime%");
}

TEST_F(Registrar, AMalformedScriptWritesNothing) {
  // Makes the beginning put before each script valid, so a failure comes from the script being
  // tried.
  registrar_.DodajZamenjavo(u"ZNANO", u"z");
  const char16_t *napake[] = {
      u"HKCR { a",                       // not closed
      u"HKCR { a } }",                   // closed twice
      u"HKXX { a }",                     // no such root
      u"HKCR a",                         // no brace
      u"HKCR { val v = s 'x' }",         // a value in a root
      u"HKCR { k { val = s 'x' } }",     // a value without a name
      u"HKCR { k { val '' = s 'x' } }",  // an empty value name
      u"HKCR { k = 'x' }",               // no type
      u"HKCR { k = d '1' }",             // a type other than text
      u"HKCR { k = s x }",               // text without apostrophes
      u"HKCR { k = s 'x }",              // an apostrophe left open
      u"HKCR { 'a'b }",                  // text after the closing apostrophe
      u"HKCR { a'b }",                   // an apostrophe inside a bare name
      u"HKCR { 'a\\b' }",                // a key name that reaches another key
      u"HKCR { '' }",                    // an empty key name
      u"HKCR { Delete k }",              // a keyword not supported
      u"HKCR { NoRemove }",              // a flag without a key
      u"HKCR { %NEZNANO% }",             // an unknown name
      u"HKCR { 100% }",                  // a percent sign left open
      u"HKCR { k = }",                   // an assignment without a value
  };
  // The state before the loop; every attempt must leave exactly this behind.
  const std::string prazna = Shramba();
  for (const char16_t *napaka : napake) {
    // Adds the script to the message of a failure, since all rows share the same checks.
    SCOPED_TRACE(std::string(napaka, napaka + std::char_traits<char16_t>::length(napaka)));
    // A good beginning is not written either.
    EXPECT_EQ(Izvedi(std::u16string(u"HKCU { prej = s '%ZNANO%' } ") + napaka, true), DISP_E_EXCEPTION);
    EXPECT_EQ(Shramba(), prazna);
    T_ORASKRIPTAREGISTRA skripta;
    // Parsing the script alone must fail too, and must leave no entries of the part already read.
    EXPECT_EQ(registrar_.Razcleni(napaka, SIZE_MAX, skripta), DISP_E_EXCEPTION);
    EXPECT_EQ(skripta.vnosi.VrniStevilo(), 0u);
  }
}

TEST_F(Registrar, KeysNestUpTo512Deep) {
  auto gnezdeno = [](size_t globina) {
    std::u16string s = u"HKCU {";
    for (size_t i = 0; i < globina; ++i) s += u" k {";
    // Runs once more than the loop above, because the root's brace has to be closed as well: depth
    // 2 gives three opening and three closing braces.
    for (size_t i = 0; i <= globina; ++i) s += u" }";
    return s;
  };
  T_ORASKRIPTAREGISTRA skripta;
  std::u16string s = gnezdeno(NAJVEC_GNEZDENJA_REGISTRA);
  ASSERT_EQ(registrar_.Razcleni(s.c_str(), s.size(), skripta), S_OK);
  // The root counts as an entry, so N nested keys give N + 1, with indexes 0 to N.
  EXPECT_EQ(skripta.vnosi.VrniStevilo(), NAJVEC_GNEZDENJA_REGISTRA + 1);
  // konec is the index just past the last entry of a branch. The root and the innermost key end at
  // the same place, so both have N + 1.
  EXPECT_EQ(skripta.vnosi[0].konec, NAJVEC_GNEZDENJA_REGISTRA + 1);
  EXPECT_EQ(skripta.vnosi[NAJVEC_GNEZDENJA_REGISTRA].konec, NAJVEC_GNEZDENJA_REGISTRA + 1);
  s = gnezdeno(NAJVEC_GNEZDENJA_REGISTRA + 1);
  EXPECT_EQ(registrar_.Razcleni(s.c_str(), s.size(), skripta), DISP_E_EXCEPTION);
}

TEST_F(Registrar, TheFirstFailureOfTheRegistryEndsIt) {
  // Key names are at most 255 characters.
  const std::u16string dolgo(256, u'k');
  // The name is valid as script text, so parsing succeeds and the error comes from the registry,
  // passed on as an HRESULT.
  EXPECT_EQ(Izvedi(u"HKCU { prvi " + dolgo + u" drugi }", true), HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER));
  // Nothing is rolled back: the key written before the failure stays, and the one after it is
  // never reached.
  EXPECT_TRUE(ImaKljuc(HKEY_CURRENT_USER, u"prvi"));
  EXPECT_FALSE(ImaKljuc(HKEY_CURRENT_USER, u"drugi"));
  EXPECT_EQ(Izvedi(u"HKCU { " + std::u16string(255, u'k') + u" }", true), S_OK);
}

TEST_F(Registrar, AResourceScriptIsReadInCodePage1250) {
  // The program's own resources: "Za ra\xe8unalnikov glas %%s" in Windows-1250.
  ASSERT_EQ(registrar_.IzvediVir(nullptr, 1, true), S_OK);
  // Byte E8 is č in Windows-1250 but è in Latin-1, so the right letter shows which code page was
  // used. The doubled percent sign again becomes one.
  EXPECT_EQ(Vrednost(HKEY_LOCAL_MACHINE, u"Preizkus", u"Besedilo"), u"Za računalnikov glas %s");
  // There is no resource 77, and the error of the resource search comes back as an HRESULT.
  EXPECT_EQ(registrar_.IzvediVir(nullptr, 77, true), HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
