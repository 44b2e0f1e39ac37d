/*
 * Tests the parser page and the normaliser page of the settings against a sandboxed registry, and
 * the normaliser page's layout on plain rectangles. A typical test stores values with direct
 * registry calls, opens a page with Zacni, changes it through Klikni, Oznaci or Ponastavi, and
 * reads the registry again after Uporabi. The registry helpers go round the profile class, so
 * other code than the pages' own confirms what was written. Changes stay in the page until
 * Uporabi, which clears the modified mark only when writing succeeds.
 */
#include "sapi/nastavitve/strani.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/viri/viri.h"
#include "platform/registry.h"
#include "sapi/tests/support/shramba.h"
#include "testsupport/registry_sandbox.h"
#include "testsupport/scoped_env.h"

namespace {

// The section that profil_ reads and writes; the helpers below must use the same path or they
// would look past the pages.
constexpr char16_t kOdsek[] = u"Software\\Tavelo\\Oratel\\OraMS\\OraOdj";
// Windows language ids; 0x0407 is 1031.
constexpr LANGID kAnglescina = 1033, kSlovenscina = 1060, kNemscina = 0x0407;

// The program's own table holds the option strings in English and
// Slovenian, and a German block with most of them missing.
constexpr HMODULE kViri = nullptr;

// Ordered by option number: entry k is the value name of the option whose moznost is k. The loops
// that compare stored numbers rely on this order.
const char16_t *const kImenaMoznosti[] = {
    u"BeriRimskaStevila", u"BeriDatume",           u"BeriMesecePoimensko", u"BeriUre",
    u"BeriElNaslove",     u"BeriTelStevilke",      u"BeriMonetarneZapise", u"BeriRezultate",
    u"BeriOkrajsave",     u"CrkujEnoznacneBesede", u"CrkujSumljiveDele"};

// Creates the key when it is missing, so it also works on an empty store. The size is passed
// separately so that tests can store values too short or too long for a number. A failed assertion
// leaves only this helper, not the test that called it.
void Zapisi(const char16_t *ime, DWORD tip, const void *podatki, DWORD velikost) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kOdsek, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(k, ime, 0, tip, static_cast<const BYTE *>(podatki), velikost), ERROR_SUCCESS);
  RegCloseKey(k);
}

void ZapisiDWORD(const char16_t *ime, DWORD v) { Zapisi(ime, REG_DWORD, &v, sizeof v); }

// The stored number; -1 when the value is missing or is no number.
int64_t Prebrano(const char16_t *ime) {
  HKEY k;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kOdsek, 0, KEY_READ, &k) != ERROR_SUCCESS) return -1;
  // Four bytes of room: a longer value makes the query fail, and the answer is then -1.
  DWORD tip = 0, v = 0, velikost = sizeof v;
  LONG e = RegQueryValueExW(k, ime, nullptr, &tip, reinterpret_cast<BYTE *>(&v), &velikost);
  RegCloseKey(k);
  if (e != ERROR_SUCCESS || tip != REG_DWORD) return -1;
  // The wider return type keeps each possible number apart from -1; 0xFFFFFFFF comes back as
  // 4294967295.
  return v;
}

std::u16string Besedilo(const RNizU &n) { return std::u16string(n.VrniNiz(), n.VrniDolzino()); }

class Strani : public ::testing::Test {
 protected:
  // Declared before the profile, so the sandbox is in place when the profile is built and outlives
  // it.
  oratel_test::RegistrySandbox sandbox_;
  COraWinApp profil_{nullptr, u"OraMS"};
};

// "Analizator" of any type and size: 0 and 1 choose a button, everything
// else neither.
TEST_F(Strani, TheParserPageOpensOnTheButtonOfTheProfileValue) {
  // A hundred zero bytes, far more than the four that a number takes.
  const std::vector<unsigned char> velik(100, 0);
  struct {
    const char *opis;
    DWORD tip;  // 0: no value
    std::vector<unsigned char> podatki;
    // 0 means that neither button is checked.
    int gumb;
  } const primeri[] = {
      {"absent", 0, {}, GUMB_POLNA_ANALIZA},
      {"0", REG_DWORD, {0, 0, 0, 0}, GUMB_POLNA_ANALIZA},
      {"1", REG_DWORD, {1, 0, 0, 0}, GUMB_PREPROSTA_ANALIZA},
      {"2", REG_DWORD, {2, 0, 0, 0}, 0},
      {"all bits", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, 0},
      {"2^32 + 1 as a quad word", REG_QWORD, {1, 0, 0, 0, 1, 0, 0, 0}, GUMB_POLNA_ANALIZA},
      {"three bytes", REG_DWORD, {1, 0, 0}, GUMB_POLNA_ANALIZA},
      {"no bytes", REG_BINARY, {}, GUMB_POLNA_ANALIZA},
      {"100 bytes", REG_BINARY, velik, GUMB_POLNA_ANALIZA},
      {"text", REG_SZ, {'1', 0, 0, 0}, GUMB_POLNA_ANALIZA},
  };
  // A missing value and one of the wrong type or size fall back to the full analysis; only a
  // proper number other than 0 and 1 leaves both buttons unchecked. The quad word shows the
  // difference: its low four bytes are 1, so a read cut to four bytes would choose the simple
  // analysis.
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.opis);
    HKEY k;
    // Clears what the case before left. The key is opened and not created, since it does not exist
    // yet on the first pass.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kOdsek, 0, KEY_WRITE, &k) == ERROR_SUCCESS) {
      RegDeleteValueW(k, u"Analizator");
      RegCloseKey(k);
    }
    if (p.tip) Zapisi(u"Analizator", p.tip, p.podatki.data(), static_cast<DWORD>(p.podatki.size()));
    ROraStranAnalizatorja stran;
    stran.Zacni(profil_);
    EXPECT_EQ(stran.VrniIzbrani(), p.gumb);
    // Opening is no change, even where the page shows a default in place of an unusable value.
    EXPECT_FALSE(stran.JeSpremenjena());
  }
}

TEST_F(Strani, TheParserPageWritesTheCheckedButtonLessEightAndNothingWhenNoneIsChecked) {
  ZapisiDWORD(u"Analizator", 7);
  ROraStranAnalizatorja stran;
  stran.Zacni(profil_);
  ASSERT_EQ(stran.VrniIzbrani(), 0);
  // With no button checked there is nothing to write, and that counts as success: the 7 stays as
  // it was.
  EXPECT_TRUE(stran.Uporabi(profil_));
  EXPECT_EQ(Prebrano(u"Analizator"), 7);

  // Only the two buttons count.
  stran.Klikni(10);
  EXPECT_FALSE(stran.JeSpremenjena());
  EXPECT_EQ(stran.VrniIzbrani(), 0);

  stran.Klikni(GUMB_PREPROSTA_ANALIZA);
  EXPECT_TRUE(stran.JeSpremenjena());
  // The click changed only the page; the store still holds the old number.
  EXPECT_EQ(Prebrano(u"Analizator"), 7);
  EXPECT_TRUE(stran.Uporabi(profil_));
  EXPECT_FALSE(stran.JeSpremenjena());
  // The simple button's id less eight is 1, and the full button's id less eight gives the 0
  // expected below.
  EXPECT_EQ(Prebrano(u"Analizator"), 1);
  stran.Klikni(GUMB_POLNA_ANALIZA);
  EXPECT_TRUE(stran.Uporabi(profil_));
  EXPECT_EQ(Prebrano(u"Analizator"), 0);
}

TEST_F(Strani, TheNormaliserPageListsTheOptionsCheckedFromTheProfile) {
  ZapisiDWORD(u"BeriDatume", 0);
  // Not zero, so the option counts as checked, though the number would be negative when read as a
  // signed int.
  ZapisiDWORD(u"CrkujSumljiveDele", 0x80000000u);
  // Not a number: the default holds.
  Zapisi(u"BeriUre", REG_BINARY, "\0\0\0\0\0\0\0\0", 8);

  ROraStranBesednika stran;
  stran.Zacni(profil_, kViri, kAnglescina);
  const std::u16string imena[] = {u"Read roman numerals",
                                  u"Read dates",
                                  u"Read months by names",
                                  u"Read time",
                                  u"Read e-addresses",
                                  u"Read phone numbers",
                                  u"Read monetary records",
                                  u"Read results",
                                  u"Read abbreviations",
                                  u"Spell single-character words",
                                  u"Spell suspicious parts of words"};
  // Months by name absent: its default, unchecked.
  const bool oznacene[] = {true, false, false, true, true, true, true, true, true, false, true};
  ASSERT_EQ(stran.VrniStevilo(), 11u);
  for (size_t i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Besedilo(stran.VrniPostavko(i).ime), imena[i]);
    EXPECT_EQ(stran.VrniPostavko(i).oznacena, oznacene[i]);
    // With every string loaded, position and option number are the same; the test with German
    // strings is where they part.
    EXPECT_EQ(stran.VrniPostavko(i).moznost, i);
  }
  EXPECT_EQ(stran.VrniIzbrano(), 0u);
  EXPECT_EQ(Besedilo(stran.VrniOpis()),
            u"The program should convert roman numerals and read them as numbers.");
  EXPECT_FALSE(stran.JeSpremenjena());

  // Opening the same page again replaces its list: the count is 11 afterwards, not 22.
  stran.Zacni(profil_, kViri, kSlovenscina);
  ASSERT_EQ(stran.VrniStevilo(), 11u);
  EXPECT_EQ(Besedilo(stran.VrniPostavko(9).ime), u"Črkuj enoznačne besede");
  stran.Izberi(2);
  EXPECT_EQ(Besedilo(stran.VrniOpis()),
            u"Mesece pri datumih naj program prebere z njihovim imenom (na primer »sedemnajstega junija dva "
            u"tisoč devet«).");
}

TEST_F(Strani, ResetChecksTheDefaultsAndApplyWritesEveryOption) {
  ROraStranBesednika stran;
  stran.Zacni(profil_, kViri, kAnglescina);
  // A copy of the whole store, so that a write anywhere before Uporabi would be noticed.
  const std::string prej = oratel_test::Shramba();
  for (size_t i = 0; i < stran.VrniStevilo(); ++i) stran.Oznaci(i, !stran.VrniPostavko(i).oznacena);
  ASSERT_TRUE(stran.JeSpremenjena());
  // Nothing is written before Apply.
  EXPECT_EQ(oratel_test::Shramba(), prej);
  ASSERT_TRUE(stran.Uporabi(profil_));
  EXPECT_FALSE(stran.JeSpremenjena());
  // The defaults turned round: with an empty profile, options 2, 9 and 10 start unchecked and the
  // other eight checked.
  const int obrnjeno[] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1};
  for (size_t k = 0; k < 11; ++k) EXPECT_EQ(Prebrano(kImenaMoznosti[k]), obrnjeno[k]) << k;

  // A page reopened on what was written, then reset: all but months by
  // name and the two spelling options.
  stran.Zacni(profil_, kViri, kAnglescina);
  EXPECT_EQ(stran.VrniPostavko(2).oznacena, true);
  // Reset brings back the built-in defaults, not the numbers last stored, and marks the page
  // modified; Uporabi then writes them.
  stran.Ponastavi();
  EXPECT_TRUE(stran.JeSpremenjena());
  const int privzeto[] = {1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0};
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(stran.VrniPostavko(i).oznacena, privzeto[i] != 0) << i;
  ASSERT_TRUE(stran.Uporabi(profil_));
  for (size_t k = 0; k < 11; ++k) EXPECT_EQ(Prebrano(kImenaMoznosti[k]), privzeto[k]) << k;
}

// Only option 0 is changed, yet all eleven values exist afterwards, the other ten with the
// defaults they showed. From then on those options have stored values instead of absent ones.
TEST_F(Strani, ApplyWritesAlsoTheOptionsNobodyTouched) {
  ROraStranBesednika stran;
  stran.Zacni(profil_, kViri, kSlovenscina);
  stran.Oznaci(0, false);
  ASSERT_TRUE(stran.Uporabi(profil_));
  const int zapisano[] = {0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0};
  for (size_t k = 0; k < 11; ++k) EXPECT_EQ(Prebrano(kImenaMoznosti[k]), zapisano[k]) << k;
}

TEST_F(Strani, AnIndexThatNamesNoItemSelectsAndChangesNothing) {
  ROraStranBesednika stran;
  stran.Zacni(profil_, kViri, kAnglescina);
  // 11 is one past the last item, and NI_IZBIRE is the page's own mark for no selection.
  for (size_t i : {size_t{11}, ROraStranBesednika::NI_IZBIRE}) {
    // Selects a real item first, so that the next call can be seen to clear the selection.
    stran.Izberi(3);
    stran.Izberi(i);
    EXPECT_EQ(stran.VrniIzbrano(), ROraStranBesednika::NI_IZBIRE);
    EXPECT_EQ(stran.VrniOpis().VrniDolzino(), 0u);
    // A check on an index with no item is ignored and does not mark the page modified.
    stran.Oznaci(i, false);
  }
  EXPECT_FALSE(stran.JeSpremenjena());
}

// Strings that do not load leave their options out; the others keep their
// own options for checks, descriptions, reset and apply.
TEST_F(Strani, OptionsWhoseStringsDoNotLoadAreLeftOut) {
  // Options 1 and 3 get stored values although the German block cannot list them, so the test can
  // see later that applying the page leaves them alone.
  ZapisiDWORD(u"BeriDatume", 0);
  ZapisiDWORD(u"BeriUre", 0);
  ZapisiDWORD(u"CrkujSumljiveDele", 1);
  ROraStranBesednika stran;
  stran.Zacni(profil_, kViri, kNemscina);
  struct {
    std::u16string ime, opis;
    // The option's true number: positions 0 to 3 stand for options 0, 2, 8 and 10.
    size_t moznost;
  } const postavke[] = {{u"Rimska", u"Opis rimskih", 0},
                        {u"Meseci", u"", 2},
                        {u"Okrajšave", u"Prva vrstica\nin druga", 8},
                        {u"Sumljivi", u"", 10}};
  ASSERT_EQ(stran.VrniStevilo(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Besedilo(stran.VrniPostavko(i).ime), postavke[i].ime);
    EXPECT_EQ(stran.VrniPostavko(i).moznost, postavke[i].moznost);
    // A description that does not load gives an empty text; it does not remove the item as a
    // missing name does.
    stran.Izberi(i);
    EXPECT_EQ(Besedilo(stran.VrniOpis()), postavke[i].opis);
  }
  // The last item is option 10, which has 1 stored; its own default would be unchecked.
  EXPECT_TRUE(stran.VrniPostavko(3).oznacena);

  // Each item takes its own option's default, not that of its position.
  stran.Ponastavi();
  // The defaults of options 0, 2, 8 and 10. Taken by position they would wrongly be true, true,
  // false, true.
  const bool privzeto[] = {true, false, true, false};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(stran.VrniPostavko(i).oznacena, privzeto[i]) << i;
  ASSERT_TRUE(stran.Uporabi(profil_));
  // Dates and time keep what they held; the options not listed stay absent.
  const int64_t zapisano[] = {1, 0, 0, 0, -1, -1, -1, -1, 1, -1, 0};
  for (size_t k = 0; k < 11; ++k) EXPECT_EQ(Prebrano(kImenaMoznosti[k]), zapisano[k]) << k;

  // A module without any of the strings: an empty page that writes nothing.
  stran.Zacni(profil_, ModulOsnove(), kAnglescina);
  EXPECT_EQ(stran.VrniStevilo(), 0u);
  EXPECT_EQ(stran.VrniIzbrano(), ROraStranBesednika::NI_IZBIRE);
  EXPECT_EQ(stran.VrniOpis().VrniDolzino(), 0u);
  stran.Ponastavi();
  // Stored after the reset, so that any write by the empty page would replace the 5.
  ZapisiDWORD(u"BeriRimskaStevila", 5);
  EXPECT_TRUE(stran.Uporabi(profil_));
  EXPECT_EQ(Prebrano(u"BeriRimskaStevila"), 5);
}

// The failed write must lose nothing: the pages keep their changes and their modified marks, and a
// second attempt succeeds once the store can be reached.
TEST_F(Strani, APageThatCannotWriteSaysSoAndStaysModified) {
  ROraStranBesednika besednik;
  besednik.Zacni(profil_, kViri, kAnglescina);
  besednik.Oznaci(1, false);
  ROraStranAnalizatorja analizator;
  analizator.Zacni(profil_);
  analizator.Klikni(GUMB_PREPROSTA_ANALIZA);
  {
    // The user's root lies below a plain file.
    const std::string datoteka = sandbox_.Folder() / "datoteka";
    ASSERT_TRUE(std::ofstream(datoteka) << "x");
    // No folder can be made beneath a plain file, so writing to the user's root fails. The
    // variable gets its old value back at the end of the block, which is what lets the later
    // Uporabi work.
    oratel_test::ScopedEnv koren("ORATEL_REGISTRY_USER", datoteka + "/uporabnik");
    EXPECT_FALSE(besednik.Uporabi(profil_));
    EXPECT_FALSE(analizator.Uporabi(profil_));
  }
  EXPECT_TRUE(besednik.JeSpremenjena());
  EXPECT_TRUE(analizator.JeSpremenjena());
  EXPECT_TRUE(besednik.Uporabi(profil_));
  EXPECT_EQ(Prebrano(u"BeriDatume"), 0);
}

// The normaliser page's layout in dialog units: 250 x 164, the list ending
// 69 above the bottom, the label 56, the field 26 and the button 7.
TEST(RazporedBesednika, TheListFollowsTheBottomAndTheControlsBelowItMove) {
  // Each rectangle is left, top, right, bottom.
  const T_ORAPRAVOKOTNIK seznam = {34, 25, 243, 95}, oznaka = {34, 100, 243, 108},
                         polje = {33, 110, 242, 138}, gumb = {192, 143, 242, 157};
  // Measures how far each control's lower edge lies above the bottom of the page: 164 - 95 = 69,
  // 164 - 108 = 56, 164 - 138 = 26 and 164 - 157 = 7.
  const T_ORARAZDALJEBESEDNIKA r = IzmeriBesednika(164, seznam, oznaka, polje, gumb);
  EXPECT_EQ(r.seznam, 69);
  EXPECT_EQ(r.oznaka, 56);
  EXPECT_EQ(r.polje, 26);
  EXPECT_EQ(r.gumb, 7);

  // Only the list changes its height; the others keep theirs and move. For 204 the list ends at
  // 204 - 69 = 135, and the label runs from 140 to 204 - 56 = 148. For 60 the list would end at
  // -9, so it stops at its top, 25, while the label still follows the bottom, up to -4.
  struct {
    int dno;
    T_ORAPRAVOKOTNIK seznam, oznaka, polje, gumb;
  } const primeri[] = {
      {164, seznam, oznaka, polje, gumb},
      {204, {34, 25, 243, 135}, {34, 140, 243, 148}, {33, 150, 242, 178}, {192, 183, 242, 197}},
      {120, {34, 25, 243, 51}, {34, 56, 243, 64}, {33, 66, 242, 94}, {192, 99, 242, 113}},
      // The list shrinks to nothing, never above its top.
      {94, {34, 25, 243, 25}, {34, 30, 243, 38}, {33, 40, 242, 68}, {192, 73, 242, 87}},
      {60, {34, 25, 243, 25}, {34, -4, 243, 4}, {33, 6, 242, 34}, {192, 39, 242, 53}},
  };
  auto enako = [](const T_ORAPRAVOKOTNIK &a, const T_ORAPRAVOKOTNIK &b) {
    return a.levo == b.levo && a.zgoraj == b.zgoraj && a.desno == b.desno && a.spodaj == b.spodaj;
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.dno);
    // Fresh copies for each case, because the layout changes the rectangles in place.
    T_ORAPRAVOKOTNIK s = seznam, o = oznaka, d = polje, g = gumb;
    // Twice: the layout depends on the bottom alone.
    RazporediBesednika(r, 300, s, o, d, g);
    // If the moves added up from call to call, the earlier pass at 300 would shift this result.
    RazporediBesednika(r, p.dno, s, o, d, g);
    EXPECT_TRUE(enako(s, p.seznam));
    EXPECT_TRUE(enako(o, p.oznaka));
    EXPECT_TRUE(enako(d, p.polje));
    EXPECT_TRUE(enako(g, p.gumb));
  }
}

}  // namespace
