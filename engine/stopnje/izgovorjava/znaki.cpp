/*
 * Sorts each character of a written form into sound classes and tests the resulting record against
 * the units of rule patterns. The sets below are spread once into a table over the UTF-16 units;
 * AnalizirajZnak looks up a character's first unit there, and Ustreza then answers classes from
 * the stored flags. Letters are compared through the record's pointer into the text, so the text
 * must outlive its records.
 */
#include "engine/stopnje/izgovorjava/znaki.h"

#include <cstring>

#include "base/nizi/pretvorbe.h"
#include "engine/model/jezik/crke.h"
#include "platform/ctype16.h"

namespace {

enum : uint8_t {
  SAMOGLASNIK = 0x01,
  SOGLASNIK = 0x02,
  ZVENECI = 0x04,
  NEZVENECI = 0x08,
  ZVOCNIK = 0x10,
  NEZVOCNIK = 0x20,
};

// Each set with its letters; every letter counts in both cases.
struct T_MNOZICA {
  uint8_t razred;
  const char16_t *crke;
};
constexpr T_MNOZICA kMnozice[] = {
    {SAMOGLASNIK, u"aeiouÀÁÄÈÉÊËÌÍÏÒÓÔÖÙÚÜẸẹỌọəƏŔŕŚśŹźĹĺḾḿ"},
    {SOGLASNIK, u"bcdfghjklmnprstvwzĆćČčĐđĽľŇňŊŋŠšŽžḠḡɱʍƜ"},
    {ZVENECI, u"abdegijlmnoruvwzÀÁÄÈÉÊËÌÍÏÒÓÔÖÙÚĐđĹĺĽľŇňŊŋəɱʍḠḡḾḿƜ"},
    {NEZVENECI, u"cfhkpstČčŠš"},
    {ZVOCNIK, u"jlmnrvwĹĺĽľŇňŊŋŔŕƜɱʍḾḿ"},
    {NEZVOCNIK, u"bcdfghkpstzĆćČčĐđŠšŽž"},
};

// The sets of every UTF-16 unit, made once.
struct T_RAZREDI {
  // One byte for each value a char16_t can hold, so a lookup needs no bounds check.
  uint8_t razred[0x10000] = {};
  T_RAZREDI() {
    // Bits are added with OR because a letter stands in several sets: b is a consonant, voiced and
    // an obstruent, 0x02 | 0x04 | 0x20 = 0x26.
    for (const auto &m : kMnozice)
      for (const char16_t *p = m.crke; *p; ++p) {
        razred[*p] |= m.razred;
        razred[towlower16(*p)] |= m.razred;
        razred[towupper16(*p)] |= m.razred;
      }
  }
};
const T_RAZREDI &Razredi() {
  static const T_RAZREDI razredi;
  return razredi;
}

}  // namespace

bool JeSamoglasnik(const char16_t *znak, size_t n) {
  if (n == 0) return false;
  if (Razredi().razred[znak[0]] & SAMOGLASNIK) return true;
  // The table sees a single unit, so this two-unit vowel is tested apart. Its record keeps the
  // consonant flags of ž as well and therefore fits both # and $.
  return (znak[0] == u'ž' || znak[0] == u'Ž') && n >= 2 && znak[1] == 0x0301;
}

size_t AnalizirajZnak(T_ORAANALIZAZNAKA &zapis, const char16_t *besedilo, size_t n) {
  zapis = T_ORAANALIZAZNAKA();
  if (n == 0) return 0;
  size_t d = DolzinaZnaka(besedilo, n);
  char16_t c = besedilo[0];
  uint8_t r = Razredi().razred[c];
  zapis.besedilo = besedilo;
  zapis.dolzina = d;
  zapis.samoglasnik = JeSamoglasnik(besedilo, d);
  zapis.naglasen = JeNaglasenZnak(besedilo, d);
  zapis.soglasnik = r & SOGLASNIK;
  zapis.zveneci = r & ZVENECI;
  zapis.nezveneci = r & NEZVENECI;
  zapis.zvocnik = r & ZVOCNIK;
  zapis.nezvocnik = r & NEZVOCNIK;
  zapis.presledek = iswspace16(c);
  zapis.zlog = c == u'|';
  return d;
}

T_ORAANALIZAZNAKA PresledekKonca() {
  T_ORAANALIZAZNAKA z;
  z.besedilo = u" ";
  z.dolzina = 1;
  z.presledek = true;
  return z;
}

bool T_ORAANALIZAZNAKA::Ustreza(const char16_t *vzorec, size_t n, bool osnovno) const {
  if (n == 0) return false;
  if (n == 1) switch (vzorec[0]) {
      case u'#': return samoglasnik;
      case u'$': return soglasnik;
      case u'%': return zvocnik;
      case u'*': return zveneci && nezvocnik;
      case u'+': return zveneci && soglasnik;
      case u'/': return naglasen;
      case u'=': return nezveneci && soglasnik;
      case u'?': return nezveneci && nezvocnik;
      case u'_': return presledek;
      default: break;
    }
  // Blanks, syllable marks and empty records can match a class, but no letter of a pattern.
  if (presledek || zlog || dolzina == 0) return false;
  if (osnovno)
    return PomanjsajCrko(VrniOsnovnoCrko(besedilo, dolzina)) == PomanjsajCrko(VrniOsnovnoCrko(vzorec, n));
  if (dolzina != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (ZloziZnak(besedilo[i], nullptr) != ZloziZnak(vzorec[i], nullptr)) return false;
  return true;
}
