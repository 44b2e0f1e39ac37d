#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/locale.h"

namespace {

TEST(UserLanguage, FromTheEnvironment) {
  const char *vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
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
  EXPECT_EQ(GetLocaleInfoW(0x0424, LOCALE_ILANGUAGE, b, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetLocaleInfoW(0x0424, 0x5A, b, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

}  // namespace
