/*
 * Orders two length-limited texts by the rules of a locale's language. Both entry points settle
 * the locale and cut the texts at n or a NUL; 8-bit text is then widened to UTF-16, and an ICU
 * collator chosen by language decides. Comparison by unit value takes over when the locale has no
 * code page, a text is too long for ICU's 32-bit lengths, or no collator could be opened.
 */
#include "platform/collate.h"

#include <unicode/ucol.h>

#include <string>
#include <type_traits>

#include "platform/codepage.h"

namespace {

// One collator per language for the life of the process; comparing through
// a shared collator is safe from several threads.
class Razvrscevalnik {
 public:
  explicit Razvrscevalnik(const char *jezik) {
    UErrorCode s = U_ZERO_ERROR;
    c_ = ucol_open(jezik, &s);
    // ICU's fallback warnings are not failures, so a collator opened with inherited rules is kept.
    if (U_FAILURE(s)) {
      ucol_close(c_);
      c_ = nullptr;
    }
  }
  ~Razvrscevalnik() { ucol_close(c_); }
  Razvrscevalnik(const Razvrscevalnik &) = delete;
  Razvrscevalnik &operator=(const Razvrscevalnik &) = delete;
  const UCollator *Vrni() const { return c_; }

 private:
  UCollator *c_ = nullptr;
};

// The mask keeps the primary language and drops the sublanguage: 0x0409 and 0x0809 both give 0x09.
// Each static is built on the first request for its language, and the result is null if opening
// failed.
const UCollator *ZaJezik(LANGID jezik) {
  switch (jezik & 0x3FF) {
    case 0x24: {
      static Razvrscevalnik sl("sl");
      return sl.Vrni();
    }
    case 0x09: {
      static Razvrscevalnik en("en");
      return en.Vrni();
    }
    default: {
      static Razvrscevalnik koren("");
      return koren.Vrni();
    }
  }
}

template <class T>
size_t Dolzina(const T *t, size_t n) {
  size_t m = 0;
  while (t && m < n && t[m]) ++m;
  return m;
}

template <class T>
int PoVrednosti(const T *a, size_t na, const T *b, size_t nb) {
  using U = std::make_unsigned_t<T>;
  // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
  for (size_t i = 0; i < na && i < nb; ++i)
    if (a[i] != b[i]) return static_cast<U>(a[i]) < static_cast<U>(b[i]) ? -1 : 1;
  // When one text is a prefix of the other, the shorter sorts first.
  return na < nb ? -1 : na > nb ? 1 : 0;
}

int Uredi(const char16_t *a, size_t na, const char16_t *b, size_t nb, LANGID jezik) {
  const UCollator *c = ZaJezik(jezik);
  if (!c) return PoVrednosti(a, na, b, nb);
  // The casts rely on the callers having limited both lengths to INT32_MAX.
  return ucol_strcoll(c, a, static_cast<int32_t>(na), b, static_cast<int32_t>(nb));
}

std::u16string Siroko(const char *t, size_t n, UINT kodnaStran) {
  std::u16string s;
  if (n == 0 || n > INT32_MAX) return s;
  int m = MultiByteToWideChar(kodnaStran, 0, t, static_cast<int>(n), nullptr, 0);
  if (m <= 0) return s;
  s.resize(static_cast<size_t>(m));
  MultiByteToWideChar(kodnaStran, 0, t, static_cast<int>(n), s.data(), m);
  return s;
}

}  // namespace

int _strncoll_l(const char *a, const char *b, size_t n, _locale_t locale) {
  locale = LocaleOrC(locale);
  size_t na = Dolzina(a, n), nb = Dolzina(b, n);
  // Code page 0 must be caught here, since the conversion would take it as CP_ACP and read the
  // text as UTF-8.
  if (locale->codePage == 0 || na > INT32_MAX || nb > INT32_MAX) return PoVrednosti(a, na, b, nb);
  std::u16string wa = Siroko(a, na, locale->codePage), wb = Siroko(b, nb, locale->codePage);
  return Uredi(wa.data(), wa.size(), wb.data(), wb.size(), locale->language);
}

int _wcsncoll_l(const char16_t *a, const char16_t *b, size_t n, _locale_t locale) {
  locale = LocaleOrC(locale);
  size_t na = Dolzina(a, n), nb = Dolzina(b, n);
  if (locale->codePage == 0 || na > INT32_MAX || nb > INT32_MAX) return PoVrednosti(a, na, b, nb);
  return Uredi(a, na, b, nb, locale->language);
}
