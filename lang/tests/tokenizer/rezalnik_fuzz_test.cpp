// A few thousand random and real-looking paragraphs through the tokenizer:
// mixed scripts, entities (broken ones too), lone surrogates, long words,
// spans, cuts and limits. The pass must end with 0, and its tokens must lie
// inside the text, in order, each in exactly one sentence.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lang/codec/sgml.h"
#include "lang/tests/support/preveri_zapis.h"
#include "lang/tests/support/testnazbirka.h"
#include "lang/tokenizer/razlicice.h"

namespace {

const char *const KOSI[] = {
    "&scaron;ola",
    "&Ccaron;e",
    "hi&scaron;a",
    "Novak",
    "g.",
    "dr.",
    "itd.",
    "npr.",
    "mag.",
    "ust.",
    "5.",
    "1.234,5",
    "12:30",
    "2004/12/ES",
    "012 345 678",
    "+386 1 234 56 78",
    "www.arnes.si",
    "http://x.y/z?a=b#c",
    "janez@arnes.si",
    "fe80::1%eth0",
    "1.2.3.4",
    ":-)",
    "8)",
    ";)",
    "\"",
    "&bdquo;",
    "&ldquo;",
    "&quot;",
    "'",
    ",",
    ".",
    "!",
    "?",
    "...",
    "&hellip;",
    "-",
    "--",
    "(",
    ")",
    ":",
    ";",
    " ",
    "  ",
    "\t",
    "\n",
    "&nbsp;",
    "\x12skrito\x13",
    "\x12",
    "\x13",
    "&#x0416;",
    "&#x4e2d;",
    "&#xd800;",
    "&#xdc00;x",
    "&#xd83d;&#xde00;",
    "&",
    "&amp",
    "&#x;",
    "&scaron",
    "&#;",
    "&#x2160;",
    "EU-ja",
    "USB-kabel",
    "10-tih",
    "H2O",
    "1 1/2",
    "0,5",
    "31.12.1999",
    "5.3.2004.",
    "MCMXCIX",
    "IV.",
    "C.",
    "@ana",
    "#lepo",
    "a.b.xyz",
    "5kg",
    "l'homme",
    "dogs'",
    "\x92",
    "\xe8",
    "\xff",
    "&#x0301;",
    "a&#x0301;",
    "%25",
    "[::1]",
    "mailto:a@b.si",
    "file:///c",
    "-5",
    "1e5",
    "0 ",
    "&Scaron;KD-ja",
};

std::string Kos(std::mt19937 &g) {
  switch (g() % 40) {
    case 0: {
      // A long word, of letters or of digits.
      std::string s(std::uniform_int_distribution<size_t>(50, 2000)(g), g() % 2 ? 'a' : '7');
      if (g() % 2) s[s.size() / 2] = '.';
      return s;
    }
    case 1:
    case 2:
    case 3: {
      std::string s;
      for (int i = std::uniform_int_distribution<int>(1, 8)(g); i > 0; --i) s += static_cast<char>(g() % 256);
      return s;
    }
    default: return KOSI[g() % (sizeof KOSI / sizeof *KOSI)];
  }
}

std::string Odstavek(std::mt19937 &g) {
  std::string s;
  for (int i = std::uniform_int_distribution<int>(0, 40)(g); i > 0; --i) {
    s += Kos(g);
    if (g() % 3) s += g() % 5 ? " " : "";
  }
  return s;
}

// Random UTF-16 text of mixed scripts, lone surrogates included, as library
// text.
std::string IzUnicode(std::mt19937 &g) {
  static const char16_t ZNAKI[] = {
      u'a',   u'Z',   u'0',   u'.',   u',',   u' ',   u'\t',  u'\n',  u'"',   u'\'',  u'-',   u':',   u'@',
      u'/',   u'&',   u';',   u'#',   0x010D, 0x0160, 0x017E, 0x0416, 0x03A9, 0x4E2D, 0x00A0, 0x2026, 0x201E,
      0x201C, 0x0301, 0xD800, 0xDC00, 0xD83D, 0xDE00, 0xFFFF, 0x0012, 0x0013, 0x2160, 0xFF11, 0x066B};
  std::u16string u;
  for (int i = std::uniform_int_distribution<int>(0, 200)(g); i > 0; --i)
    u += ZNAKI[g() % (sizeof ZNAKI / sizeof *ZNAKI)];
  RNizA niz;
  DodajZEntitetami(niz, u.c_str(), u.size(), 0);
  return std::string(niz.VrniNiz(), niz.VrniDolzino());
}

TEST(TokenizerFuzz, TokensStayInsideTheTextAndInOrder) {
  std::mt19937 g(36);
  JzTestnaZbirka sl(TJT_JEZIK_SL, TJT_JEZIK_SL), sq(TJT_JEZIK_SQ, TJT_JEZIK_SQ),
      en(TJT_JEZIK_EN, TJT_JEZIK_EN), de(TJT_JEZIK_DE, TJT_JEZIK_DE), fr(TJT_JEZIK_FR, TJT_JEZIK_FR),
      hr(TJT_JEZIK_HR, TJT_JEZIK_HR);
  sq.parametri.oznakeInOmembe = 1;
  JzRezalnikSL rsl(&sl);
  JzRezalnikSQ rsq(&sq);
  JzRezalnikEN ren(&en);
  JzRezalnikDE rde(&de);
  JzRezalnikFR rfr(&fr);
  JzRezalnikHR rhr(&hr);
  JzRezalnik1 *rezalniki[] = {&rsl, &rsl, &rsl, &rsq, &ren, &rde, &rfr, &rhr};
  JzPodatkiBesedila z;
  for (int i = 0; i < 3000; ++i) {
    std::string t = g() % 4 == 0 ? IzUnicode(g) : Odstavek(g);
    SCOPED_TRACE(i);
    std::vector<T_DoLoCeNiRaZrEz> razrezi;
    for (int k = static_cast<int>(g() % 4); k > 0; --k)
      razrezi.push_back(
          {static_cast<uint32_t>(g() % (t.size() + 5)), static_cast<uint32_t>(1 + g() % 20), ""});
    razrezi.push_back({0, 0, ""});
    int32_t omejitev = g() % 5 == 0 ? static_cast<int32_t>(g() % 4) : -1;
    JzRezalnik1 *r = rezalniki[g() % (sizeof rezalniki / sizeof *rezalniki)];
    size_t dolzina = t.find('\0');
    if (dolzina == std::string::npos) dolzina = t.size();
    if (g() % 2) {
      ASSERT_EQ(r->Razrezi(&z, t.c_str(), -1, omejitev, 0, razrezi.data()), 0) << t;
    } else {
      // A block of exactly the given length, with no NUL after it.
      size_t n = g() % 3 ? t.size() : g() % (t.size() + 1);
      std::vector<char> blok(t.begin(), t.begin() + static_cast<ptrdiff_t>(n));
      if (blok.empty()) blok.push_back('x');
      dolzina = std::min(dolzina, n);
      ASSERT_EQ(r->Razrezi(&z, blok.data(), static_cast<int32_t>(n), omejitev, 0, razrezi.data()), 0) << t;
    }
    testni::PreveriZapis(z, dolzina, razrezi.size() - 1);
    if (omejitev >= 0) {
      ASSERT_LE(z.steviloSegmentov, omejitev);
    }
    if (HasFatalFailure()) return;
  }
}

}  // namespace
