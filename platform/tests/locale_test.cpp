/*
 * Checks how the Windows-style locale calls derive a language from LC_ALL, LC_MESSAGES and LANG,
 * and how language ids become English names. The environment belongs to the whole process, so the
 * tests that change it first copy the old values and put them back at the end. Buffers that are
 * too small are probed as well: the locale query then fails with an error code, while the name
 * query cuts its text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/locale.h"

namespace {

TEST(UserLanguage, FromTheEnvironment) {
  const char *vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // Copies are kept because a later setenv or unsetenv may invalidate what getenv returned. The
  // had flags tell an unset variable from an empty one, so that the restore is exact.
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char *v = getenv(vars[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
    unsetenv(vars[i]);
  }
  struct Case {
    const char *all, *messages, *lang;
    const char16_t *hex;
  } cases[] = {
      {nullptr, nullptr, nullptr, u"0409"},
      {"C", nullptr, "sl_SI.UTF-8", u"0409"},      // LC_ALL first, even "C"
      {"", nullptr, "sl_SI.UTF-8", u"0424"},       // an empty value is no value
      {nullptr, "sq_AL.UTF-8", "sl_SI", u"041c"},  // LC_MESSAGES before LANG
      {nullptr, nullptr, "de_AT.ISO-8859-1", u"0c07"},
      {nullptr, nullptr, "de_LU", u"0407"},  // an unlisted country: the language
      {nullptr, nullptr, "sl@latin", u"0424"},
      {nullptr, nullptr, "xx_YY", u"0409"},
  };
  for (const Case &c : cases) {
    const char *vals[] = {c.all, c.messages, c.lang};
    for (int i = 0; i < 3; ++i)
      if (vals[i])
        setenv(vars[i], vals[i], 1);
      else
        unsetenv(vars[i]);
    WCHAR b[8];
    // The 5 is four hexadecimal digits plus the terminator.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, b, 8), 5);
    EXPECT_EQ(std::u16string(b), c.hex) << (c.lang ? c.lang : "-");
  }
  for (int i = 0; i < 3; ++i)
    if (had[i])
      setenv(vars[i], saved[i].c_str(), 1);
    else
      unsetenv(vars[i]);

  WCHAR b[4];
  EXPECT_EQ(GetLocaleInfoW(0x0424, LOCALE_ILANGUAGE, nullptr, 0), 5);
  // One unit short of the 5 needed, so the call fails instead of cutting the digits.
  EXPECT_EQ(GetLocaleInfoW(0x0424, LOCALE_ILANGUAGE, b, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetLocaleInfoW(0x0424, 0x5A, b, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(UserLanguage, UserInterfaceLanguagesAreTheUsers) {
  const char *v = getenv("LC_ALL");
  std::string saved = v ? v : "";
  // LC_ALL outranks the other two variables, so it alone settles the result.
  setenv("LC_ALL", "sl_SI.UTF-8", 1);
  EXPECT_EQ(GetSystemDefaultUILanguage(), 0x0424);
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0424);
  setenv("LC_ALL", "en_GB.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0809);
  if (v)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

TEST(LanguageName, EnglishNamesFromIcu) {
  struct Case {
    DWORD language;
    const char16_t *name;
  } cases[] = {
      {0x0424, u"Slovenian (Slovenia)"}, {0x0409, u"English (United States)"},
      {0x041C, u"Albanian (Albania)"},   {0x0000, u"Language Neutral"},
      {0x03FF, u"Language Neutral"},     {0x2000, u"Language Neutral"},  // ICU's root locale
      {0x10424, u"Language Neutral"},                                    // no LANGID
  };
  for (const Case &c : cases) {
    WCHAR b[64];
    std::u16string want = c.name;
    EXPECT_EQ(VerLanguageNameW(c.language, b, 64), want.size()) << c.language;
    EXPECT_EQ(std::u16string(b), want) << c.language;
  }
  // Cut to the buffer, and terminated.
  WCHAR b[10];
  // Nine letters and the terminator fill the 10 units; the returned length leaves the terminator
  // out.
  EXPECT_EQ(VerLanguageNameW(0x0424, b, 10), 9u);
  EXPECT_EQ(std::u16string(b), u"Slovenian");
  EXPECT_EQ(VerLanguageNameW(0x0424, b, 0), 0u);
}

}  // namespace
