// Random and mutated text through the codec: every output stays in its
// buffer, UTF-16 without combining marks comes back unchanged, and the
// code-page-1250 converters give their input back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lang/codec/entitete.h"
#include "lang/codec/sgml.h"
#include "lang/codec/sgml1250.h"

namespace {

// Feeds generated text to encoder and decoder pairs and checks bounds, link positions and round
// trips. NakljucnaEnota favours the ranges where the codec has special cases, and JeKombinirajoci
// recognizes the marks that may be merged with the letter before them. Buffers are one element
// longer than the capacity passed on, and that element holds a guard value, 0xBEEF or 'Z', that
// must survive. The generators have fixed seeds, so a failure repeats, but adding or removing a
// draw changes all the input after it.
constexpr int kRounds = 3000;

// Two of the eight values of k fall to the default branch. Clearing znamenja closes only the
// branch for marks; the default can still draw one, so the caller filters as well. The default
// starts at 1 because a zero would end the text.
char16_t NakljucnaEnota(std::mt19937 &r, bool znamenja = true) {
  unsigned k = r() % 8;
  if (k == 3 && !znamenja) k = 0;
  switch (k) {
    case 0: return static_cast<char16_t>(0x20 + r() % 0x5F);          // ASCII
    case 1: return static_cast<char16_t>(0xA0 + r() % 0x200);         // Latin
    case 2: return static_cast<char16_t>(0xD800 + r() % 0x800);       // surrogates, paired or not
    case 3: return static_cast<char16_t>(0x0300 + r() % 0x70);        // combining marks
    case 4: return TabelaEntitet[r() % STEVILO_ENTITET].vrednost[0];  // named characters
    // Takes just the first unit, even where the named character has two.
    case 5: return "&;#\"'<>$%"[r() % 9];
    default: return static_cast<char16_t>(1 + r() % 0xFFFF);
  }
}

// Tests whole Unicode blocks of combining marks, not the property of each character.
bool JeKombinirajoci(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

TEST(CodecFuzz, Utf16RoundTrips) {
  std::mt19937 r(2026);
  for (int k = 0; k < kRounds; ++k) {
    std::u16string s;
    // Marks are allowed in odd rounds only, so that half the rounds are sure to reach the exact
    // comparison below.
    bool marks = k % 2;
    for (size_t n = r() % 40; n > 0; --n) {
      char16_t c = NakljucnaEnota(r, marks);
      if (marks || !JeKombinirajoci(c)) s += c;
    }
    uint64_t flags = r() % 2 ? 0 : (r() & 0xFFF);
    RNizA a;
    DodajZEntitetami(a, s.data(), s.size(), flags);
    // Everything outside ASCII has to leave the encoder as a reference.
    for (size_t i = 0; i < a.VrniDolzino(); ++i) ASSERT_LT(static_cast<unsigned char>(a[i]), 0x80);

    std::vector<char16_t> out(s.size() + 2, 0xBEEF);
    RDinTabela<T_POVEZAVA> links;
    // The capacity leaves room for all units and a terminator; the last element of out is the
    // guard.
    size_t n = SgmlVUnicode(out.data(), s.size() + 1, a.VrniNiz(), a.VrniDolzino(), 0, nullptr, &links);
    ASSERT_LE(n, s.size());
    ASSERT_EQ(out[s.size() + 1], 0xBEEF);
    // Each decoded reference adds two links, one at its start and one at its end.
    ASSERT_EQ(links.VrniStevilo() % 2, 0u);
    for (size_t i = 1; i < links.VrniStevilo(); ++i) {
      ASSERT_LE(links[i - 1].izvirni, links[i].izvirni);
      ASSERT_LE(links[i - 1].pretvorjeni, links[i].pretvorjeni);
    }
    std::u16string plain;
    for (char16_t c : s)
      if (!JeKombinirajoci(c)) plain += c;
    // Text with marks is not compared, since A and U+0301 are encoded as &Aacute; and come back as
    // the single unit U+00C1.
    if (plain == s) {
      ASSERT_EQ(std::u16string(out.data(), n), s) << a.VrniNiz();
    }

    // The bounded encoder writes the same bytes as far as its room goes.
    size_t room = r() % (a.VrniDolzino() + 2);
    std::vector<char> b(room + 1, 'Z');
    size_t m = UnicodeVSgml(b.data(), room, s.data(), s.size(), static_cast<unsigned>(flags));
    ASSERT_LE(m, room);
    // The cut may fall inside a reference, so this compares prefixes and not whole characters.
    ASSERT_EQ(std::string(b.data(), m), std::string(a.VrniNiz(), m));
    ASSERT_EQ(b[room], 'Z');
  }
}

TEST(CodecFuzz, RandomLibraryTextStaysInBounds) {
  std::mt19937 r(1250);
  // Fragments of references, joined at random, give unfinished, nested and empty ones far more
  // often than random bytes would.
  const std::string pieces[] = {"&", ";", "#", "x", "&amp;", "&#x", "&#", "&Scaron;", " ", "a", "\x8A", "9"};
  for (int k = 0; k < kRounds; ++k) {
    std::string s;
    for (size_t n = r() % 30; n > 0; --n)
      s += r() % 3 ? pieces[r() % 12] : std::string(1, static_cast<char>(r() % 256));
    // The capacity runs from 0 to one more than the input length, so both cut and complete outputs
    // occur.
    size_t cap = r() % (s.size() + 2);
    std::vector<char16_t> u(cap + 1, 0xBEEF);
    RDinTabela<T_POVEZAVA> links;
    size_t n = SgmlVUnicode(u.data(), cap, s.data(), s.size(), r() & 0xFFF, nullptr, &links);
    ASSERT_LE(n, cap);
    ASSERT_EQ(u[cap], 0xBEEF);
    for (const T_POVEZAVA &p : links) {
      ASSERT_LE(p.izvirni, s.size());
      ASSERT_LE(p.pretvorjeni, n);
    }
    std::vector<char> b(cap + 1, 'Z');
    n = SgmlVVecbajtno(b.data(), cap, s.data(), s.size(), 0, nullptr, nullptr, r() % 2 ? 1250 : 65001);
    ASSERT_LE(n, cap);
    ASSERT_EQ(b[cap], 'Z');
    n = 0;
    // The text may contain zero bytes, and with no length given this call reads up to the first
    // one.
    int32_t st = PretvoriSgmlV1250(s.c_str(), b.data(), cap, SIZE_MAX, &n);
    ASSERT_TRUE(st == 0 || st == OPOMBA_TJT_ODREZANO || cap == 0);
    ASSERT_EQ(b[cap], 'Z');
    st = PretvoriSgmlVUnicode1250(s.c_str(), u.data(), cap, SIZE_MAX, &n);
    ASSERT_TRUE(st == 0 || st == OPOMBA_TJT_ODREZANO);
    ASSERT_EQ(u[cap], 0xBEEF);
    // Measuring starts at each byte, also in the middle of a reference, and must not run past the
    // end.
    for (size_t i = 0; i < s.size(); ++i) ASSERT_LE(DolzinaZnakaSgml(s.c_str() + i), s.size() - i);
  }
}

TEST(CodecFuzz, CodePage1250RoundTrips) {
  std::mt19937 r(8879);
  for (int k = 0; k < kRounds; ++k) {
    std::string s;
    // Zero is left out because the converters take s as a terminated string.
    for (size_t n = r() % 40; n > 0; --n) s += static_cast<char>(1 + r() % 255);
    // Nine bytes of output for each input byte are enough for the status to be 0, which the round
    // trip needs.
    std::vector<char> sgml(9 * s.size() + 1), back(s.size() + 1);
    size_t n = 0;
    ASSERT_EQ(PretvoriIz1250VSgml(s.c_str(), sgml.data(), sgml.size(), SIZE_MAX, 0, &n), 0);
    ASSERT_EQ(PretvoriSgmlV1250(sgml.data(), back.data(), back.size(), SIZE_MAX, &n), 0);
    // Selector 0 names each '&', so input that happens to look like a reference is not decoded as
    // one.
    ASSERT_EQ(std::string(back.data(), n), s);

    std::u16string u;
    for (size_t m = r() % 30; m > 0; --m) u += NakljucnaEnota(r);
    // A numeric reference such as &#x3000; takes 8 bytes for one unit.
    std::vector<char> e(8 * u.size() + 1);
    std::vector<char16_t> ub(u.size() + 1);
    ASSERT_EQ(PretvoriUnicodeVSgml1250(u.c_str(), e.data(), e.size(), SIZE_MAX, &n), 0);
    ASSERT_EQ(PretvoriSgmlVUnicode1250(e.data(), ub.data(), ub.size(), SIZE_MAX, &n), 0);
    // Marks need no filter here, because this pair converts unit by unit and merges nothing.
    ASSERT_EQ(std::u16string(ub.data(), n), u);
  }
}

}  // namespace
