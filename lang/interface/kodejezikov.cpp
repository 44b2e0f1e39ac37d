/*
 * Finds the short code or icon of a language by its primary language, and lays out the icon of a
 * language pair. The three code functions share one path: KodaJezika takes the code from the
 * module's resources or falls back to the language table, and the result is then converted and cut
 * to the caller's buffer. The icon functions need a started library and clear the caller's handle
 * before they can fail for any reason other than a null pointer. The pair functions all end in
 * NarisiIkonoPara, which asks for the source icon first and then the target icon.
 */
#include "lang/interface/kodejezikov.h"

#include <cstring>

#include "base/nizi/niz.h"
#include "base/viri/jeziki.h"
#include "base/viri/viri.h"
#include "lang/codec/sgml.h"
#include "lang/common/status.h"
#include "lang/interface/zagon.h"
#include "platform/codepage.h"
#include "platform/resources.h"

namespace {

// Masking drops the sublanguage, so 0x0424 and plain 0x24 find the same row.
constexpr unsigned kPrimarni = 0x3FF;

struct ViriJezika {
  unsigned jezik;
  uint32_t niz;  // 0: none
  uint32_t ikona;
};
// String and icon ids do not run in parallel: 0x07 has string 0x6D00 but icon 0x6D04, while icon
// group 0x6D00 is the common one. Neither id can be computed from the other.
constexpr ViriJezika kViri[] = {
    {0x07, TJT_NIZ_NEMSCINA, 0x6D04},    {0x09, TJT_NIZ_ANGLESCINA, 0x6D02},
    {0x0C, TJT_NIZ_FRANCOSCINA, 0x6D05}, {0x24, TJT_NIZ_SLOVENSCINA, 0x6D01},
    {0x1C, TJT_NIZ_ALBANSCINA, 0x6D03},
};

const ViriJezika *Viri(LANGID jezik) {
  for (const ViriJezika &v : kViri)
    if (v.jezik == (jezik & kPrimarni)) return &v;
  return nullptr;
}

// The language's ISO 639 name in capitals, or its LANGID in decimal.
void SistemskaKoda(LANGID jezik, RNizU &koda) {
  size_t n = 0;
  const T_JEZIK *tabela = VrniTabeloJezikov(&n);
  for (size_t i = 0; i < n; ++i) {
    // The first table row with the same primary language decides, whatever its sublanguage.
    if ((tabela[i].jezik & kPrimarni) != (jezik & kPrimarni)) continue;
    koda.Pocisti();
    for (const char *p = tabela[i].oznaka; *p; ++p) {
      char16_t c = static_cast<unsigned char>(*p);
      // Only ASCII letters are raised, so the result does not depend on the locale.
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
      koda.Dodaj(&c, 1);
    }
    return;
  }
  // For example, 0x0424 would be written as 1060.
  koda.Formatiraj(u"%u", nullptr, static_cast<unsigned>(jezik));
}

// The code as text: 0 from the resources, OPOMBA_TJT_SISTEMSKAKODA from the table.
int32_t KodaJezika(LANGID jezik, LANGID jezikVira, RNizU &koda) {
  const char16_t *niz;
  // Any lookup failure leads to the table, including a library that is not started, so the code
  // functions still give a name then.
  if (PoisciNizJezika(jezik, &niz, jezikVira) == 0) {
    // The resource string starts with its length, so the text begins one unit in and is taken by
    // that length, not up to a NUL.
    koda.Nastavi(niz + 1, niz[0]);
    return 0;
  }
  SistemskaKoda(jezik, koda);
  return OPOMBA_TJT_SISTEMSKAKODA;
}

bool JeVisjiNadomestek(char16_t c) { return c >= 0xD800 && c < 0xDC00; }

// At most kapaciteta - 1 units and a terminator; OPOMBA_TJT_ODREZANO when cut.
template <class T>
int32_t Kopiraj(const T *besedilo, size_t n, T *izhod, size_t kapaciteta) {
  // The comparison is strict because the terminator needs a unit: 3 units into a capacity of 3
  // copy 2 and report a cut. With capacity 0 nothing is written, so a null buffer is allowed, and
  // any non-empty text counts as cut.
  size_t m = n < kapaciteta ? n : (kapaciteta ? kapaciteta - 1 : 0);
  if (kapaciteta) {
    std::memcpy(izhod, besedilo, m * sizeof(T));
    izhod[m] = T();
  }
  return m < n ? OPOMBA_TJT_ODREZANO : 0;
}

}  // namespace

int32_t PoisciNizJezika(LANGID jezik, const char16_t **besedilo, LANGID jezikVira) {
  // This check comes first because the lookup below needs the library's module.
  if (!JeZagnanaTJT()) return NAPAKA_TJT_NEZAGNANA;
  const ViriJezika *v = Viri(jezik);
  if (!v || !v->niz) return NAPAKA_TJT_NEPODPRTO;
  return NajdiNizVira(TJTVrniModul(), v->niz, besedilo, jezikVira);
}

int32_t TJTVrniKodoJezika(LANGID jezik, char16_t *izhod, size_t kapaciteta, LANGID jezikVira) {
  if (!izhod && kapaciteta) return NAPAKA_ARGUMENT;
  RNizU koda;
  int32_t s = KodaJezika(jezik, jezikVira, koda);
  int32_t k = Kopiraj(koda.VrniNiz(), koda.VrniDolzino(), izhod, kapaciteta);
  // The status of the code's origin goes before the cut: a table name that was also cut returns
  // only OPOMBA_TJT_SISTEMSKAKODA.
  return s ? s : k;
}

int32_t TJTVrniKodoJezikaA(LANGID jezik, char *izhod, size_t kapaciteta, LANGID jezikVira) {
  if (!izhod && kapaciteta) return NAPAKA_ARGUMENT;
  RNizU koda;
  int32_t s = KodaJezika(jezik, jezikVira, koda);
  RNizA a(koda, SIZE_MAX, CP_ACP);
  int32_t k = Kopiraj(a.VrniNiz(), a.VrniDolzino(), izhod, kapaciteta);
  return s ? s : k;
}

int32_t TJTVrniKodoJezikaSgml(LANGID jezik, char *izhod, size_t kapaciteta, LANGID jezikVira) {
  if (!izhod && kapaciteta) return NAPAKA_ARGUMENT;
  RNizU koda;
  int32_t s = KodaJezika(jezik, jezikVira, koda);
  // Character by character (a surrogate pair as one), so that a cut falls
  // between two entities.
  RNizA sgml;
  const char16_t *p = koda.VrniNiz();
  const size_t n = koda.VrniDolzino();
  int32_t k = 0;
  for (size_t i = 0; i < n;) {
    // A high surrogate that is the last unit has no partner and is passed on alone.
    size_t enot = i + 1 < n && JeVisjiNadomestek(p[i]) ? 2 : 1;
    size_t prej = sgml.VrniDolzino();
    DodajZEntitetami(sgml, p + i, enot, 0);
    // The character is added first and taken back if no byte is left for the NUL. With capacity 3
    // and one-byte characters, the third makes the length 3 and is removed, leaving two and the
    // NUL.
    if (sgml.VrniDolzino() >= kapaciteta) {
      sgml.NastaviDolzino(prej);
      k = OPOMBA_TJT_ODREZANO;
      break;
    }
    i += enot;
  }
  if (kapaciteta) {
    std::memcpy(izhod, sgml.VrniNiz(), sgml.VrniDolzino());
    izhod[sgml.VrniDolzino()] = 0;
  }
  return s ? s : k;
}

int32_t TJTVrniIkonoJezika(LANGID jezik, int sirina, int visina, int globina, unsigned, HICON *ikona,
                           LANGID jezikVira) {
  if (!ikona) return NAPAKA_ARGUMENT;
  *ikona = nullptr;
  if (!JeZagnanaTJT()) return NAPAKA_TJT_NEZAGNANA;
  HMODULE modul = TJTVrniModul();
  const ViriJezika *v = Viri(jezik);
  // A language without a row goes straight to the common group; one with a row falls back to it
  // only when its own group fails to load, so the common group is never tried twice.
  uint32_t skupina = v ? v->ikona : TJT_IKONA_DRUGI;
  const void *imenik = nullptr;
  size_t velikost = 0;
  int32_t s = NaloziVir(modul, RT_GROUP_ICON, MAKEINTRESOURCEW(skupina), &imenik, &velikost, jezikVira);
  if (s < 0 && skupina != TJT_IKONA_DRUGI)
    s = NaloziVir(modul, RT_GROUP_ICON, MAKEINTRESOURCEW(TJT_IKONA_DRUGI), &imenik, &velikost, jezikVira);
  if (s < 0) return s;
  // A width or height of zero or less selects no image and ends in NAPAKA_TJT_VELIKOSTIKONE.
  WORD slika = sirina > 0 && visina > 0 ? IzberiIkono(imenik, velikost, sirina, visina, globina) : 0;
  if (!slika) return NAPAKA_TJT_VELIKOSTIKONE;
  // The image is there, but the platform has nothing to make an icon of it.
  return NAPAKA_TJT_IKONA;
}

// For 32 by 32 the margins are 2, the inner square is 28 and the cells are 26 by 16. The source
// sits at (2, 2) and the target at (4, 14), so the target ends at the far margins and the two
// cells overlap. For other shapes the shorter inner side sets the square.
T_MREZAIKONEPARA IzracunajMrezoIkonePara(int sirina, int visina) {
  // Nearest integers, halves up.
  auto zaokrozi = [](int stevec, int imenovalec) { return (2 * stevec + imenovalec) / (2 * imenovalec); };
  T_MREZAIKONEPARA m;
  m.robX = zaokrozi(sirina, 16);
  m.robY = zaokrozi(visina, 16);
  int a = visina - 2 * m.robY, b = sirina - 2 * m.robX;
  m.stranica = a < b ? a : b;
  m.sirinaCelice = zaokrozi(m.stranica * 11, 12);
  m.visinaCelice = zaokrozi(m.stranica * 7, 12);
  m.xVira = m.robX;
  m.yVira = m.robY;
  m.xCilja = sirina - m.sirinaCelice - m.robX;
  m.yCilja = visina - m.visinaCelice - m.robY;
  return m;
}

int32_t NarisiIkonoPara(LANGID izvor, LANGID cilj, int sirina, int visina, int globina, unsigned zastavice,
                        HICON *ikona, LANGID jezikVira) {
  if (!ikona) return NAPAKA_ARGUMENT;
  *ikona = nullptr;
  if (!JeZagnanaTJT()) return NAPAKA_TJT_NEZAGNANA;
  T_MREZAIKONEPARA m = IzracunajMrezoIkonePara(sirina, visina);
  HICON vir, ciljna;
  // Both calls use the cell size, not the size of the whole icon. The source's failure returns
  // before the target is tried.
  int32_t s = TJTVrniIkonoJezika(izvor, m.sirinaCelice, m.visinaCelice, globina, zastavice, &vir, jezikVira);
  if (s < 0) return s;
  s = TJTVrniIkonoJezika(cilj, m.sirinaCelice, m.visinaCelice, globina, zastavice, &ciljna, jezikVira);
  if (s < 0) return s;
  // Unreachable while language icons cannot be made: drawing needs a screen.
  return NAPAKA_TJT_ZASLON;
}

int32_t TJTVrniIkonoParaZaJezika(LANGID izvor, LANGID cilj, int sirina, int visina, int globina,
                                 unsigned zastavice, HICON *ikona, LANGID jezikVira) {
  return NarisiIkonoPara(izvor, cilj, sirina, visina, globina, zastavice, ikona, jezikVira);
}

int32_t TJTVrniIkonoPara(const GUID *par, int sirina, int visina, int globina, unsigned zastavice,
                         HICON *ikona, LANGID jezikVira) {
  if (!ikona) return NAPAKA_ARGUMENT;
  *ikona = nullptr;
  const T_TJTJEZIKOVNIPAR *pari = nullptr;
  size_t n = 0;
  int32_t s = TJTVrniJezikovnePare(&pari, &n);
  if (s < 0) return s;
  // A null GUID skips the search and ends as an unsupported pair.
  for (size_t i = 0; par && i < n; ++i)
    if (IsEqualGUID(pari[i].par, *par))
      return NarisiIkonoPara(pari[i].izvor, pari[i].cilj, sirina, visina, globina, zastavice, ikona,
                             jezikVira);
  return NAPAKA_TJT_NEPODPRTO;
}
