#include "engine/stopnje/normalizator/imena.h"

#include <cstring>

#include "base/nizi/pretvorbe.h"
#include "engine/model/jezik/crke.h"
#include "engine/model/locila/locila.h"
#include "lang/interface/msd.h"
#include "platform/ctype16.h"

size_t IndeksOblike(uint64_t stevilo) {
  switch (stevilo % 100) {
    case 1: return 0;
    case 2: return 2;
    case 3:
    case 4: return 3;
    default: return 4;
  }
}

// Every string literal of a word list ends in an explicit "\0", so that the
// list ends in an empty key.

// A digit: its numeral, then its noun (gender z) in F2 to F5.
#define ORA_STEVKA(stevnik, samostalnik)                                                                   \
  {                                                                                                        \
    {u"" stevnik "\0", u"" samostalnik "+Sozer\0", u"" samostalnik "+Sozdi\0", u"" samostalnik "+Sozmi\0", \
     u"" samostalnik "+Sozmr\0"},                                                                          \
        'z'                                                                                                \
  }

const T_ORAIMENA ImenaStevk[10] = {
    ORA_STEVKA("nič+Rko", "ničla'0"),           ORA_STEVKA("en'1+Kgzeib", "enka'1"),
    ORA_STEVKA("dva'2+Kgzdib", "dvojka'2"),     ORA_STEVKA("trije'3+Kgzmib", "trojka'3"),
    ORA_STEVKA("štirje'4+Kgzmib", "štirica'4"), ORA_STEVKA("pet'5+Kgzeib", "petica'5"),
    ORA_STEVKA("šest'6+Kgzeib", "šestica'6"),   ORA_STEVKA("sedem'7+Kgzeib", "sedmica'7"),
    ORA_STEVKA("osem'8+Kgzeib", "osmica'8"),    ORA_STEVKA("devet'9+Kgzeib", "devetica'9"),
};
#undef ORA_STEVKA

// A letter said as it sounds: N, N|ja, N|ji, N|jEv (gender m).
#define ORA_GLAS(c, n)                                                              \
  {                                                                                 \
    c, { {u"" n "\0", nullptr, u"" n "|ja\0", u"" n "|ji\0", u"" n "|jEv\0"}, 'm' } \
  }
// A letter named by a noun of gender g.
#define ORA_IME(c, lema, g)                                                                \
  {                                                                                        \
    c, {                                                                                   \
      {u"" lema "+So" g "ei\0", nullptr, u"" lema "+So" g "di\0", u"" lema "+So" g "mi\0", \
       u"" lema "+So" g "mr\0"},                                                           \
          g[0]                                                                             \
    }                                                                                      \
  }
// A word before a letter's sound in each form.
#define ORA_PRED_GLASOM(c, beseda, m1, m3, m4, m5, n)                            \
  {                                                                              \
    c, {                                                                         \
      {u"" beseda "+" m1 "\0" n "\0", nullptr, u"" beseda "+" m3 "\0" n "|ja\0", \
       u"" beseda "+" m4 "\0" n "|ji\0", u"" beseda "+" m5 "\0" n "|jEv\0"},     \
          'm'                                                                    \
    }                                                                            \
  }

const T_ORAIMECRKE ImenaCrk[STEVILO_IMEN_CRK] = {
    ORA_GLAS(u'a', "\"a:"),
    ORA_GLAS(u'b', "b\"@"),
    ORA_GLAS(u'c', "ts\"@"),
    ORA_GLAS(u'd', "d\"@"),
    {u'e', {{u"\"e:\0", nullptr, u"\"E:|ja\0", u"\"E:|ji\0", u"\"E:|jEv\0"}, 'm'}},
    ORA_GLAS(u'f', "f\"@"),
    ORA_GLAS(u'g', "g\"@"),
    ORA_GLAS(u'h', "x\"@"),
    ORA_GLAS(u'i', "\"i:"),
    ORA_GLAS(u'j', "j\"@"),
    ORA_GLAS(u'k', "k\"@"),
    ORA_GLAS(u'l', "l\"@"),
    ORA_GLAS(u'm', "m\"@"),
    ORA_GLAS(u'n', "n\"@"),
    ORA_GLAS(u'o', "\"o:"),
    ORA_GLAS(u'p', "p\"@"),
    ORA_GLAS(u'q', "k\"u:"),
    ORA_GLAS(u'r', "r\"@"),
    ORA_GLAS(u's', "s\"@"),
    ORA_GLAS(u't', "t\"@"),
    ORA_GLAS(u'u', "\"u:"),
    ORA_GLAS(u'v', "v\"@"),
    ORA_PRED_GLASOM(u'w', "dvojen'2", "Kmmeibd", "Kmmdib", "Kmmmib", "Kmmmrb", "v\"@"),
    ORA_IME(u'x', "iks", "m"),
    ORA_IME(u'y', "ipsilon", "m"),
    ORA_GLAS(u'z', "z\"@"),
    ORA_IME(u'\u00B5', "mikro", "m"),
    ORA_GLAS(u'\u00E1', "\"a:"),
    ORA_GLAS(u'\u00E8', "\"E:"),
    ORA_GLAS(u'\u00E9', "\"e:"),
    ORA_GLAS(u'\u00EA', "\"E:"),
    ORA_GLAS(u'\u00ED', "\"i:"),
    ORA_GLAS(u'\u00F2', "\"O:"),
    ORA_GLAS(u'\u00F3', "\"o:"),
    ORA_GLAS(u'\u00F4', "\"O:"),
    ORA_GLAS(u'\u00FA', "\"u:"),
    ORA_PRED_GLASOM(u'\u0107', "mehek", "Pkomeid", "Pkomdi", "Pkommi", "Pkommr", "tS\"@"),
    ORA_GLAS(u'\u010D', "tS\"@"),
    ORA_GLAS(u'\u0111', "dZ\"@"),
    ORA_GLAS(u'\u0161', "S\"@"),
    ORA_GLAS(u'\u017E', "Z\"@"),
    ORA_IME(u'\u0251', "alfa", "z"),
    ORA_IME(u'\u0263', "gama", "z"),
    ORA_IME(u'\u0278', "fi", "m"),
    ORA_IME(u'\u03B1', "alfa", "z"),
    ORA_IME(u'\u03B2', "beta", "z"),
    ORA_IME(u'\u03B3', "gama", "z"),
    ORA_IME(u'\u03B4', "delta", "z"),
    ORA_IME(u'\u03B5', "epsilon", "m"),
    ORA_IME(u'\u03B6', "dzeta", "z"),
    ORA_IME(u'\u03B7', "eta", "z"),
    ORA_IME(u'\u03B8', "theta", "z"),
    ORA_IME(u'\u03B9', "jota", "z"),
    ORA_IME(u'\u03BA', "kapa", "z"),
    ORA_IME(u'\u03BB', "lambda", "z"),
    ORA_IME(u'\u03BC', "mi", "m"),
    ORA_IME(u'\u03BD', "ni", "m"),
    ORA_IME(u'\u03BE', "ksi", "m"),
    ORA_IME(u'\u03BF', "omikron", "m"),
    ORA_IME(u'\u03C0', "pi", "m"),
    ORA_IME(u'\u03C1', "ro", "m"),
    ORA_IME(u'\u03C2', "sigma", "z"),
    ORA_IME(u'\u03C3', "sigma", "z"),
    ORA_IME(u'\u03C4', "tau", "m"),
    ORA_IME(u'\u03C5', "ipsilon", "m"),
    ORA_IME(u'\u03C6', "fi", "m"),
    ORA_IME(u'\u03C7', "hi", "m"),
    ORA_IME(u'\u03C8', "psi", "m"),
    ORA_IME(u'\u03C9', "omega", "z"),
    ORA_GLAS(u'\u1EB9', "\"e:"),
    ORA_GLAS(u'\u1ECD', "\"o:"),
};

const T_ORAIMENA ImeZnaka = {{u"znak+Somei\0", nullptr, u"znak+Somdi\0", u"znak+Sommi\0", u"znak+Sommr\0"},
                             'm'};

#undef ORA_GLAS
#undef ORA_IME
#undef ORA_PRED_GLASOM

// A currency of an adjective and a noun of gender g, the adjective in the
// tags m1 to m5.
#define ORA_VALUTA(koda, pridevnik, m1, m2, m3, m4, m5, samostalnik, g) \
  {                                                                     \
    koda, {                                                             \
      {u"" pridevnik "+" m1 "\0" samostalnik "+So" g "ei\0",            \
       u"" pridevnik "+" m2 "\0" samostalnik "+So" g "er\0",            \
       u"" pridevnik "+" m3 "\0" samostalnik "+So" g "di\0",            \
       u"" pridevnik "+" m4 "\0" samostalnik "+So" g "mi\0",            \
       u"" pridevnik "+" m5 "\0" samostalnik "+So" g "mr\0"},           \
          g[0]                                                          \
    }                                                                   \
  }
#define ORA_MOSKA(koda, pridevnik, samostalnik) \
  ORA_VALUTA(koda, pridevnik, "Pvomeid", "Pvomerd", "Pvomdi", "Pvommi", "Pvommr", samostalnik, "m")
#define ORA_ZENSKA(koda, pridevnik, samostalnik) \
  ORA_VALUTA(koda, pridevnik, "Pvozei", "Pvozer", "Pvozdi", "Pvozmi", "Pvozmr", samostalnik, "z")
// An ounce of a metal: "unča" and the metal's genitive.
#define ORA_KOVINA(koda, kovina)                                                              \
  {                                                                                           \
    koda, {                                                                                   \
      {u"unča+Sozei\0" kovina "\0", u"unča+Sozer\0" kovina "\0", u"unča+Sozdi\0" kovina "\0", \
       u"unča+Sozmi\0" kovina "\0", u"unča+Sozmr\0" kovina "\0"},                             \
          'z'                                                                                 \
    }                                                                                         \
  }

const T_ORAVALUTA TabelaValut[STEVILO_VALUT] = {
    ORA_MOSKA(u"ATS", "avstrijski", "šiling"),
    ORA_MOSKA(u"AU$", "avstralski", "dolar"),
    ORA_MOSKA(u"AUD", "avstralski", "dolar"),
    ORA_MOSKA(u"CA$", "kanadski", "dolar"),
    ORA_MOSKA(u"CAD", "kanadski", "dolar"),
    ORA_MOSKA(u"CHF", "švicarski", "frank"),
    ORA_ZENSKA(u"DEM", "nemški", "marka"),
    ORA_ZENSKA(u"DKK", "danski", "krona"),
    {u"EUR", {{u"evro+Somei\0", u"evro+Somer\0", u"evro+Somdi\0", u"evro+Sommi\0", u"evro+Sommr\0"}, 'm'}},
    ORA_MOSKA(u"GBP", "britanski", "funt"),
    ORA_MOSKA(u"GB\u00A3", "britanski", "funt"),
    ORA_ZENSKA(u"HRK", "hrvaški", "kuna"),
    ORA_MOSKA(u"HUF", "madžarski", "forint"),
    ORA_ZENSKA(u"ITL", "italijanski", "lira"),
    ORA_MOSKA(u"JPY", "japonski", "jen"),
    ORA_MOSKA(u"JP\u00A5", "japonski", "jen"),
    ORA_ZENSKA(u"NOK", "norveški", "krona"),
    ORA_ZENSKA(u"SEK", "švedski", "krona"),
    ORA_MOSKA(u"SIT", "slovenski", "tolar"),
    ORA_MOSKA(u"US$", "ameriški", "dolar"),
    ORA_MOSKA(u"USD", "ameriški", "dolar"),
    ORA_KOVINA(u"XAG", "srebro+Soser"),
    ORA_KOVINA(u"XAU", "zlato+Soser"),
    ORA_KOVINA(u"XPD", "paladij+Somer"),
    ORA_KOVINA(u"XPT", "platina+Sozer"),
};

#undef ORA_VALUTA
#undef ORA_MOSKA
#undef ORA_ZENSKA
#undef ORA_KOVINA

// A feminine noun in its five forms.
#define ORA_ZENSKI(lema)                                                                 \
  {                                                                                      \
    {u"" lema "+Sozei\0", u"" lema "+Sozer\0", u"" lema "+Sozdi\0", u"" lema "+Sozmi\0", \
     u"" lema "+Sozmr\0"},                                                               \
        'z'                                                                              \
  }

const T_ORAIMENOVALEC TabelaImenovalcev[STEVILO_IMENOVALCEV] = {
    {2, ORA_ZENSKI("polovica")},       {3, ORA_ZENSKI("tretjina")},      {4, ORA_ZENSKI("četrtina")},
    {5, ORA_ZENSKI("petina")},         {6, ORA_ZENSKI("šestina")},       {7, ORA_ZENSKI("sedmina")},
    {8, ORA_ZENSKI("osmina")},         {9, ORA_ZENSKI("devetina")},      {10, ORA_ZENSKI("desetina")},
    {11, ORA_ZENSKI("enajstina")},     {12, ORA_ZENSKI("dvanajstina")},  {13, ORA_ZENSKI("trinajstina")},
    {14, ORA_ZENSKI("štirinajstina")}, {15, ORA_ZENSKI("petnajstina")},  {16, ORA_ZENSKI("šestnajstina")},
    {17, ORA_ZENSKI("sedemnajstina")}, {18, ORA_ZENSKI("osemnajstina")}, {19, ORA_ZENSKI("devetnajstina")},
    {20, ORA_ZENSKI("dvajsetina")},    {100, ORA_ZENSKI("stotina")},     {1000, ORA_ZENSKI("tisočina")},
};

#undef ORA_ZENSKI

const char16_t *const ImenaMesecev[12] = {
    u"januar+Somer\0",    u"februar+Somer\0", u"marec+Somer\0",    u"april+Somer\0",
    u"maj+Somer\0",       u"junij+Somer\0",   u"julij+Somer\0",    u"avgust+Somer\0",
    u"september+Somer\0", u"oktober+Somer\0", u"november+Somer\0", u"december+Somer\0",
};

// F1, F3, F4 and F5 of a word of gender z; F2 is never asked for.
#define ORA_STEJ(lema, zacetek)                                                          \
  {                                                                                      \
    {u"" lema zacetek "ei\0", nullptr, u"" lema zacetek "di\0", u"" lema zacetek "mi\0", \
     u"" lema zacetek "mr\0"},                                                           \
        'z'                                                                              \
  }

const T_ORAIMENA ImeCeline = ORA_STEJ("cel", "+Pkoz");
const T_ORAIMENA ImeSekunde = ORA_STEJ("sekunda", "+Soz");
const T_ORAIMENA ImeTisocinke = ORA_STEJ("tisočinka", "+Soz");
const T_ORAIMENA ImeNicle = ORA_STEJ("ničla'0", "+Soz");

#undef ORA_STEJ

const char16_t KLJUC_NIC[] = u"nič+Rko\0";
const char16_t KLJUC_PROTI[] = u"proti+Rno\0";
const char16_t KLJUC_KRAT[] = u"krat+Rso\0";
const char16_t KLJUC_ULOMLJEN[] = u"ulomljen/5ulomiti+Pdosei\0";
const char16_t KLJUC_RIMSKO[] = u"rimsko/6rimski+Rno\0";

const char MSD_PREDPONA[] = "Kgz-tb-------------";
const char MSD_CAS[] = "Kgz-ib-------------";
const char MSD_REZULTAT[] = "Kgzeib-------------";
const char MSD_SPLOSNO[] = "Kgz-ib--s----------";
const char MSD_NICLE[] = "Kgzeib--p-mr-------";
const char MSD_EKSPONENT[] = "Kvseib-------------";
const char MSD_DAN[] = "Kvmerbd-pnei-------";
const char MSD_MESEC[] = "Kvmerbd-snei-------";
const char MSD_LETO[] = "Kgs-ibd-sn---------";

namespace {

void Predloga(const char *zacetek, char msd[DOLZINA_MSD]) {
  std::memset(msd, '-', DOLZINA_MSD - 1);
  msd[DOLZINA_MSD - 1] = 0;
  for (size_t i = 0; zacetek[i] && i < DOLZINA_MSD - 1; ++i) msd[i] = zacetek[i];
}

char16_t Pomanjsano(char16_t c) { return ZloziZnak(c, nullptr); }

// The code equals the start of the text, case-blind.
bool ZacetekKode(const char16_t *koda, const char16_t *besedilo, size_t n, size_t &dolzina) {
  size_t i = 0;
  for (; koda[i]; ++i)
    if (i >= n || !besedilo[i] || Pomanjsano(koda[i]) != Pomanjsano(besedilo[i])) return false;
  dolzina = i;
  return true;
}

}  // namespace

void MsdStetja(char spol, char msd[DOLZINA_MSD]) {
  const char z[] = {'K', 'g', spol, '-', 'i', 'b', '-', '-', 'p', 0};
  Predloga(z, msd);
}

void MsdStevca(char spol, char msd[DOLZINA_MSD]) {
  const char z[] = {'K', 'g', spol, 'e', 'i', 'b', '-', '-', '-', '-', 'm', 'r', 0};
  Predloga(z, msd);
}

void MsdUre(char crka3, uint64_t vrednost, char msd[DOLZINA_MSD]) {
  const char vrsta = vrednost == 1 ? 'g' : 'v';
  if (crka3 == 'b' || crka3 == 'c') {
    const char z[] = {'K', vrsta, 'z', 'e', crka3 == 'b' ? 'o' : 'd', 'b', 0};
    Predloga(z, msd);
  } else {
    Predloga("Kgzmrb", msd);
  }
}

const T_ORAIMENA *PoisciImeCrke(char16_t c) {
  c = Pomanjsano(c);
  size_t od = 0, do_ = STEVILO_IMEN_CRK;
  while (od < do_) {
    size_t s = (od + do_) / 2;
    if (ImenaCrk[s].crka == c) return &ImenaCrk[s].imena;
    if (ImenaCrk[s].crka < c)
      od = s + 1;
    else
      do_ = s;
  }
  return nullptr;
}

bool PoisciImenaZnaka(char16_t c, T_ORAIMENA &vrstica) {
  int32_t razred = VrniKodoLocila(&c, 1);
  if (razred > 0 && razred < STEVILO_RAZREDOV_LOCIL) {
    const T_IMELOCILA &l = ImenaLocil[razred];
    for (size_t k = 0; k < STEVILO_OBLIK; ++k) vrstica.oblike[k] = l.oblike[k];
    vrstica.spol = l.spol;
    return true;
  }
  if (JeStevka(c)) {
    vrstica = ImenaStevk[c - u'0'];
    return true;
  }
  if (const T_ORAIMENA *ime = PoisciImeCrke(c)) {
    vrstica = *ime;
    return true;
  }
  vrstica = ImeZnaka;
  return false;
}

const T_ORAVALUTA *PoisciValuto(const char16_t *besedilo, size_t n) {
  size_t d;
  for (const T_ORAVALUTA &v : TabelaValut)
    if (ZacetekKode(v.koda, besedilo, n, d) && (d == n || !besedilo[d])) return &v;
  return nullptr;
}

const T_ORAVALUTA *PoisciValutoNaZacetku(const char16_t *besedilo, size_t n) {
  size_t d;
  for (const T_ORAVALUTA &v : TabelaValut)
    if (ZacetekKode(v.koda, besedilo, n, d)) return &v;
  return nullptr;
}

const T_ORAIMENOVALEC *PoisciImenovalec(uint64_t vrednost) {
  size_t od = 0, do_ = STEVILO_IMENOVALCEV;
  while (od < do_) {
    size_t s = (od + do_) / 2;
    if (TabelaImenovalcev[s].vrednost == vrednost) return &TabelaImenovalcev[s];
    if (TabelaImenovalcev[s].vrednost < vrednost)
      od = s + 1;
    else
      do_ = s;
  }
  return nullptr;
}

bool JeLatinicnaCrka(char16_t c) {
  static constexpr char16_t OBMOCJA[][2] = {
      {0x0041, 0x005A}, {0x0061, 0x007A}, {0x00AA, 0x00AA}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6},
      {0x00D8, 0x00F6}, {0x00F8, 0x0241}, {0x0250, 0x02B8}, {0x02E0, 0x02E4}, {0x1D00, 0x1D25},
      {0x1D2C, 0x1D5C}, {0x1D62, 0x1D65}, {0x1D6B, 0x1D77}, {0x1D79, 0x1DBF}, {0x1E00, 0x1E9B},
      {0x1EA0, 0x1EF9}, {0x2071, 0x2071}, {0x207F, 0x207F}, {0x2090, 0x2094}, {0x212A, 0x212B},
      {0xFB00, 0xFB06}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},
  };
  for (const auto &o : OBMOCJA)
    if (c >= o[0] && c <= o[1]) return true;
  return false;
}

bool JeLatinicnaBeseda(const char16_t *besedilo, size_t n) {
  for (size_t i = 0; i < n && besedilo[i]; ++i)
    if (!JeLatinicnaCrka(besedilo[i]) && !JeKombiniranoZnamenje(besedilo[i])) return false;
  return true;
}

bool SoVseVelike(const char16_t *besedilo, size_t n) {
  for (size_t i = 0; i < n && besedilo[i]; ++i)
    if (!(CharClasses16(besedilo[i]) & C1_UPPER)) return false;
  return true;
}
