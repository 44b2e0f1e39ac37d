/*
 * Splits UTF-16 text into characters and compares or tests them by their accents. DolzinaOsnove
 * measures the bare character and DolzinaZnaka adds its combining marks; the length found there is
 * what the loops step by. NaglasCrkujeBesedo walks two texts in parallel and reduces each
 * character to a folded base letter before comparing.
 */
#include "engine/model/jezik/crke.h"

#include <string_view>

#include "base/nizi/pretvorbe.h"

namespace {

bool JeVisokiNadomestek(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool JeNizkiNadomestek(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Units of the character itself, its marks left out.
size_t DolzinaOsnove(const char16_t *besedilo, size_t n) {
  if (n == 0) return 0;
  // A lone surrogate counts as one unit, so a walk over malformed text still advances.
  return n >= 2 && JeVisokiNadomestek(besedilo[0]) && JeNizkiNadomestek(besedilo[1]) ? 2 : 1;
}

// The precomposed letters that carry an accent of their own.
constexpr std::u16string_view kNaglaseneCrke = u"ÀÁÄÈÉÊËÌÍÏÒÓÔÖÙÚÜàáäèéêëìíïòóôöùúüĹĺŔŕŚśŹźḾḿ";
// The accented letters with their base letters, position by position.
constexpr std::u16string_view kZNaglasom = u"ÀÁÄàáäÈÉÊËèéêëÌÍÏìíïÒÓÔÖòóôöÙÚÜùúüŔŕ";
constexpr std::u16string_view kOsnovne = u"aaaaaaeeeeeeeeiiiiiioooooooouuuuuurr";
static_assert(kZNaglasom.size() == kOsnovne.size());

}  // namespace

bool JeKombiniranoZnamenje(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

size_t DolzinaZnaka(const char16_t *besedilo, size_t n) {
  size_t d = DolzinaOsnove(besedilo, n);
  while (d < n && JeKombiniranoZnamenje(besedilo[d])) ++d;
  return d;
}

char32_t VrniOsnovnoCrko(const char16_t *besedilo, size_t n) {
  if (n == 0) return 0;
  char16_t c = besedilo[0];
  // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  if (DolzinaOsnove(besedilo, n) == 2)
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (besedilo[1] - 0xDC00);
  // The accent is a separate unit here, so the first unit is returned untouched, without the table
  // look-up.
  if (n >= 2 && besedilo[1] >= 0x0300 && besedilo[1] <= 0x0302) return c;
  size_t k = kZNaglasom.find(c);
  return k == std::u16string_view::npos ? c : kOsnovne[k];
}

// ZloziZnak is given a single unit, so a larger code point would be cut by the cast.
char32_t PomanjsajCrko(char32_t c) { return c > 0xFFFF ? c : ZloziZnak(static_cast<char16_t>(c), nullptr); }

bool JeNaglasenZnak(const char16_t *znak, size_t n) {
  if (n == 0) return false;
  size_t d = DolzinaOsnove(znak, n);
  if (d < n) {
    char16_t z = znak[d];
    if ((z >= 0x0300 && z <= 0x0302) || z == 0x0308) return true;
    // The caron comes first, so the acute is looked for one unit further on.
    if ((znak[0] == u'z' || znak[0] == u'Z') && z == 0x030C && d + 1 < n && znak[d + 1] == 0x0301)
      return true;
  }
  return d == 1 && kNaglaseneCrke.find(znak[0]) != std::u16string_view::npos;
}

bool ImaNaglasnaZnamenja(const char16_t *besedilo, size_t n) {
  if (!besedilo) return false;
  for (size_t i = 0; i < n && besedilo[i];) {
    size_t d = DolzinaZnaka(besedilo + i, n - i);
    if (JeNaglasenZnak(besedilo + i, d)) return true;
    i += d;
  }
  return false;
}

bool NaglasCrkujeBesedo(const char16_t *naglas, size_t dolzinaNaglasa, const char16_t *beseda,
                        size_t dolzinaBesede, bool doKonca) {
  size_t i = 0, j = 0;
  if (dolzinaNaglasa && naglas[0] == u'.') i = 1;
  for (;;) {
    while (i < dolzinaNaglasa && naglas[i] == u'|') ++i;
    // Bars are skipped before this test, so a form "a|" and the word "a" end together.
    if (i >= dolzinaNaglasa || j >= dolzinaBesede)
      return !doKonca || (i >= dolzinaNaglasa && j >= dolzinaBesede);
    size_t dn = DolzinaZnaka(naglas + i, dolzinaNaglasa - i),
           db = DolzinaZnaka(beseda + j, dolzinaBesede - j);
    if (PomanjsajCrko(VrniOsnovnoCrko(naglas + i, dn)) != PomanjsajCrko(VrniOsnovnoCrko(beseda + j, db)))
      return false;
    i += dn;
    j += db;
  }
}
