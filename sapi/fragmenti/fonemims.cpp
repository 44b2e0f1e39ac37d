/*
 * Converts speech-API phone ids to the engine's phoneme codes by scanning one table from the top,
 * where the first matching row wins. PreberiFonemMS takes one phoneme off the front of the input,
 * and DodajFonemeMS repeats that up to the terminator. VrniIdFonemaMS searches the same rows by
 * code, so moving a row can change the result in both directions.
 */
#include "sapi/fragmenti/fonemims.h"

const T_FONEMMS PhoneTable[STEVILO_FONEMOV_MS] = {
    {50, u"\u03B8"},
    {6, u"\u03B2"},
    {60, u"\u0292"},
    {32, u"\u028E"},
    {57, u"\u028D"},
    {58, u"\u028A"},
    {48, u"\u0283"},
    {37, u"\u0272"},
    {34, u"\u0271"},
    {29, u"\u026A"},
    {24, u"\u0263"},
    {18, u"\u025B\u02D0\u02C8"},
    {18, u"\u025B\u02C8\u02D0"},
    {17, u"\u025B\u02C8"},
    {16, u"\u025B"},
    {20, u"\u0259\u02C8"},
    {19, u"\u0259"},
    {13, u"\u0257"},
    {42, u"\u0254\u02D0\u02C8"},
    {42, u"\u0254\u02C8\u02D0"},
    {41, u"\u0254\u02C8"},
    {40, u"\u0254"},
    {5, u"\u0253"},
    {36, u"\u014B"},
    {12, u"\u00F0"},
    {59, u"z"},
    {23, u"x"},
    {56, u"w"},
    {55, u"v"},
    {54, u"u\u02D0\u02C8"},
    {54, u"u\u02C8\u02D0"},
    {53, u"u\u02C8"},
    {52, u"u"},
    {9, u"t\u0361\u0283"},
    {7, u"t\u0361s"},
    {51, u"t\u02BC"},
    {49, u"t"},
    {47, u"s"},
    {46, u"r"},
    {45, u"p\u0361f"},
    {44, u"p\u02BC"},
    {43, u"p"},
    {39, u"o\u02D0\u02C8"},
    {39, u"o\u02C8\u02D0"},
    {38, u"o"},
    {35, u"n"},
    {33, u"m"},
    {31, u"l"},
    {30, u"k"},
    {28, u"j"},
    {27, u"i\u02D0\u02C8"},
    {27, u"i\u02C8\u02D0"},
    {26, u"i\u02C8"},
    {25, u"i"},
    {22, u"g"},
    {21, u"f"},
    {15, u"e\u02D0\u02C8"},
    {15, u"e\u02C8\u02D0"},
    {14, u"e"},
    {10, u"d\u0361\u0292"},
    {8, u"d\u0361z"},
    {11, u"d"},
    {4, u"b"},
    {3, u"a\u02D0\u02C8"},
    {3, u"a\u02C8\u02D0"},
    {2, u"a\u02C8"},
    {1, u"a"},
    {129, u"."},
    {61, u"\u0004"},
    {62, u"\u0003"},
    {63, u"\u2198"},
};

T_ORAFONEM PreberiFonemMS(const char16_t *idji, size_t *dolzina) {
  if (!idji || *idji == 0) {
    *dolzina = 0;
    return FONEM_KONEC;
  }
  for (const T_FONEMMS &vrstica : PhoneTable) {
    size_t n = 0;
    while (vrstica.idji[n] != 0 && idji[n] == vrstica.idji[n]) ++n;
    // The input's terminator never equals a phone id, so the loop stops
    // inside the input.
    if (vrstica.idji[n] == 0) {
      *dolzina = n;
      return vrstica.koda;
    }
  }
  *dolzina = 1;
  // Reporting one unit as used lets a caller step over an unknown id and go on.
  return FONEM_NEZNAN;
}

char16_t VrniIdFonemaMS(T_ORAFONEM koda) {
  for (const T_FONEMMS &vrstica : PhoneTable)
    if (vrstica.koda == koda) return vrstica.idji[0];
  return 0;
}

void DodajFonemeMS(RNizF &niz, const char16_t *idji) {
  size_t m = DolzinaDo(idji, SIZE_MAX);
  if (m == 0) return;
  size_t n = niz.VrniDolzino();
  // Each code uses up at least one unit, so m more places are enough; the length is set afterwards
  // to the codes really written.
  T_ORAFONEM *p = niz.Rezerviraj(n + m);
  while (*idji) {
    size_t dolzina;
    p[n++] = PreberiFonemMS(idji, &dolzina);
    idji += dolzina;
  }
  niz.NastaviDolzino(n);
}
