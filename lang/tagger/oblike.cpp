// JzOznacevalnik1, the readings of one word form (lang/tagger/oznacevalnik.h lists its files).
// The readings of one word form: the dictionary's, those of spelling
// variants the dictionary does not hold, and those the word's shape gives
// (numbers, dates, times, initials, acronyms). Every rule only adds.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/tagger/oznacevalnik.h"

namespace {

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

size_t Stevke(const char *p) {
  size_t n = 0;
  while (JeStevka(p[n])) ++n;
  return n;
}

// The first n bytes of the word end with k.
bool Konca(const char *beseda, size_t n, std::string_view k) {
  const size_t m = k.size();
  return m <= n && (m == 0 || (beseda[n - 1] == k.back() && std::memcmp(beseda + n - m, k.data(), m) == 0));
}

// The bytes before `p` end with one of the caron entities.
bool PredJeStresica(const char *beseda, size_t p) {
  return Konca(beseda, p, "&ccaron;") || Konca(beseda, p, "&scaron;") || Konca(beseda, p, "&zcaron;");
}

// Variants of the word, built in a buffer of their own: the word's first `a`
// bytes, a middle text and the word from byte `b` on.
class ROblika {
 public:
  ROblika(const char *beseda, size_t dolzina) : beseda_(beseda), dolzina_(dolzina) {}

  // Null when the variant would not fit (it always does for a word the
  // lookup accepts).
  const char *Sestavi(size_t a, size_t b, const char *sredina) {
    size_t s = std::strlen(sredina);
    if (a > b || b > dolzina_ || a + s + (dolzina_ - b) >= sizeof(oblika_)) return nullptr;
    std::memcpy(oblika_, beseda_, a);
    std::memcpy(oblika_ + a, sredina, s);
    std::memcpy(oblika_ + a + s, beseda_ + b, dolzina_ - b);
    oblika_[a + s + dolzina_ - b] = 0;
    return oblika_;
  }
  // The word with its last k bytes replaced.
  const char *Konec(size_t k, const char *zamenjava) { return Sestavi(dolzina_ - k, dolzina_, zamenjava); }

 private:
  const char *beseda_;
  size_t dolzina_;
  char oblika_[NAJDALJSA_OBLIKA + 32];
};

// The whole text has the shape: T the thousands separator or a space, t the
// thousands separator, D the decimal separator, E either separator, C the
// decimal separator or ',', N "&nbsp;", 9 one digit, + a run of digits; any
// other character stands for itself.
bool ImaObliko(const char *r, const char *vzorec, char tisocice, char decimalni) {
  for (; *vzorec; ++vzorec) {
    char c = *r;
    switch (*vzorec) {
      case 'T':
        if (c != tisocice && c != ' ') return false;
        break;
      case 't':
        if (c != tisocice) return false;
        break;
      case 'D':
        if (c != decimalni) return false;
        break;
      case 'E':
        if (c != tisocice && c != decimalni) return false;
        break;
      case 'C':
        if (c != decimalni && c != ',') return false;
        break;
      case 'N':
        if (std::strncmp(r, "&nbsp;", 6) != 0) return false;
        r += 5;
        break;
      case '9':
        if (!JeStevka(c)) return false;
        break;
      case '+': {
        size_t n = Stevke(r);
        if (!n) return false;
        r += n - 1;
        break;
      }
      default:
        if (c != *vzorec) return false;
    }
    ++r;
  }
  return *r == 0;
}

// A date after its first number: each shape with 'S' standing for one of
// "-", ".", "/", the same in both places.
bool JeDatum(const char *r, std::initializer_list<const char *> vzorci) {
  for (char s : {'-', '.', '/'})
    for (const char *v : vzorci) {
      char vzorec[16];
      size_t i = 0;
      for (; v[i] && i + 1 < sizeof(vzorec); ++i) vzorec[i] = v[i] == 'S' ? s : v[i];
      vzorec[i] = 0;
      if (ImaObliko(r, vzorec, 0, 0)) return true;
    }
  return false;
}

// Three or more groups of three digits, each after one thousands separator
// (or a space): a number however large.
bool SkupineTisocic(const char *r, char tisocice) {
  size_t skupin = 0;
  for (; *r; r += 4, ++skupin) {
    if ((*r != tisocice && *r != ' ') || Stevke(r + 1) < 3) return false;
    if (JeStevka(r[4])) return false;
  }
  return skupin >= 3;
}

// Groups of digits, each after a single ".".
bool SoSkupineSPikami(const char *r) {
  const char *p = r;
  while (*p == '.' && Stevke(p + 1)) p += 1 + Stevke(p + 1);
  return p != r && !*p;
}

// One lower-case letter and "." or the reverse, to the end.
bool JeCrkaSPiko(const char *r) {
  if (r[0] == '.' && JeMalaCrka(r + 1) && !r[1 + DolzinaZnakaSgml(r + 1)]) return true;
  size_t k = JeMalaCrka(r) ? DolzinaZnakaSgml(r) : 0;
  return k && r[k] == '.' && !r[k + 1];
}

bool JeInicialka(const char *b) {
  if (b[0] >= 'A' && b[0] <= 'Z' && b[1] == '.' && !b[2]) return true;
  for (const char *z : {"&Ccaron;.", "&Scaron;.", "&Zcaron;.", "&Cacute;.", "&Dstrok;."})
    if (std::strcmp(b, z) == 0) return true;
  return false;
}

// Endings of possessive adjectives that a "c" may stand in for "č".
constexpr std::string_view kKoncniceC[] = {
    "cin", "cina", "cine", "cinega", "cinem", "cinemu", "cini", "cinih", "cinim", "cinima", "cinimi", "cino",
    "cev", "ceva", "ceve", "cevega", "cevem", "cevemu", "cevi", "cevih", "cevim", "cevima", "cevimi", "cevo"};

// Possessive endings in "in".
constexpr std::string_view kKoncniceIn[] = {"in",  "ina",  "ine",  "inega", "inem",  "inemu",
                                            "ini", "inih", "inim", "inima", "inimi", "ino"};

// What a reading of a respelled stem must be.
enum EPogoj {
  SAMOSTALNIK,            // a noun
  MOSKI_EDNINA,           // a masculine singular noun
  MOSKI_EDNINA_NE_O,      // the same, not a common noun ('o')
  MOSKI_EDNINA_NE_O_RT,   // the same in the genitive or accusative
  MOSKI_RT_DVOJINA_I,     // masculine: singular genitive or accusative, dual nominative
  MOSKI_DM,               // masculine singular dative or locative
  MOSKI_O_MNOZINA_D,      // masculine singular instrumental or plural dative
  SVOJILNI,               // a possessive adjective
  IME_RT,                 // a masculine name, genitive or accusative
  IME_DM,                 // a masculine name, dative or locative
  IME_O,                  // a masculine name, instrumental
  NEDOLOCNIK,             // an infinitive
  NAMENILNIK_NEDOLOCNIK,  // a supine or an infinitive
};

bool Ustreza(EPogoj p, const RMsd &m) {
  const bool moski = m[1] == 'S' && m[3] == 'm';
  const bool ednina = moski && m[4] == 'e';
  switch (p) {
    case SAMOSTALNIK: return m[1] == 'S';
    case MOSKI_EDNINA: return ednina;
    case MOSKI_EDNINA_NE_O: return ednina && m[2] != 'o';
    case MOSKI_EDNINA_NE_O_RT: return ednina && m[2] != 'o' && (m[5] == 'r' || m[5] == 't');
    case MOSKI_RT_DVOJINA_I:
      return (ednina && (m[5] == 'r' || m[5] == 't')) || (moski && m[4] == 'd' && m[5] == 'i');
    case MOSKI_DM: return ednina && (m[5] == 'd' || m[5] == 'm');
    case MOSKI_O_MNOZINA_D: return (ednina && m[5] == 'o') || (moski && m[4] == 'm' && m[5] == 'd');
    case SVOJILNI: return m.Zacne("Ps");
    case IME_RT: return m.Zacne("Sime") && (m[5] == 'r' || m[5] == 't');
    case IME_DM: return m.Zacne("Sime") && (m[5] == 'd' || m[5] == 'm');
    case IME_O: return m.Zacne("Simeo");
    case NEDOLOCNIK: return m.Zacne("Gpn");
    case NAMENILNIK_NEDOLOCNIK: return m.Zacne("Gpm") || m.Zacne("Gpn");
  }
  return false;
}

// A stem respelled at the word's end: ending, replacement, the shortest
// word (bytes) and what a kept reading must be. Every kept reading gets the
// source letter 'n'.
struct TZamenjava {
  std::string_view koncnica;
  const char *zamenjava;
  size_t najmanjDolzina;
  EPogoj pogoj;
};

// Names extended with "t", and names in "y".
const TZamenjava kImena[] = {
    {"ota", "a", 4, MOSKI_RT_DVOJINA_I},
    {"otu", "u", 4, MOSKI_DM},
    {"otom", "om", 5, MOSKI_O_MNOZINA_D},
    {"otov", "ov", 5, SVOJILNI},
    {"otova", "ova", 6, SVOJILNI},
    {"otove", "ove", 6, SVOJILNI},
    {"otovi", "ovi", 6, SVOJILNI},
    {"otovo", "ovo", 6, SVOJILNI},
    {"otovih", "ovih", 7, SVOJILNI},
    {"otovim", "ovim", 7, SVOJILNI},
    {"otovega", "ovega", 8, SVOJILNI},
    {"otovemu", "ovemu", 8, SVOJILNI},
    {"ata", "a", 4, IME_RT},
    {"atu", "u", 4, IME_DM},
    {"atom", "om", 5, IME_O},
    {"ya", "yja", 0, MOSKI_EDNINA_NE_O},
    {"yu", "yju", 0, MOSKI_EDNINA_NE_O},
    {"yem", "yjem", 0, MOSKI_EDNINA_NE_O},
};

// Verbs in "čt" and "čti".
const TZamenjava kGlagoliCt[] = {
    {"&ccaron;ti", "&ccaron;i", 11, NEDOLOCNIK},
    {"&ccaron;t", "&ccaron;", 10, NAMENILNIK_NEDOLOCNIK},
};

// Further stems.
const TZamenjava kOsnove[] = {
    {"erja", "ra", 5, SAMOSTALNIK},         {"erje", "re", 5, SAMOSTALNIK},
    {"erji", "ri", 5, SAMOSTALNIK},         {"erju", "ru", 5, SAMOSTALNIK},
    {"erjem", "rom", 6, SAMOSTALNIK},       {"sna", "sena", 5, SAMOSTALNIK},
    {"sne", "sene", 5, SAMOSTALNIK},        {"sni", "seni", 5, SAMOSTALNIK},
    {"snu", "senu", 5, SAMOSTALNIK},        {"snom", "senom", 6, SAMOSTALNIK},
    {"ja", "a", 3, MOSKI_EDNINA},           {"ju", "u", 3, MOSKI_EDNINA},
    {"yjem", "yem", 5, MOSKI_EDNINA_NE_O},  {"ca", "cea", 3, MOSKI_EDNINA_NE_O_RT},
    {"cu", "ceu", 3, MOSKI_EDNINA_NE_O_RT}, {"ga", "gea", 3, MOSKI_EDNINA_NE_O_RT},
    {"gu", "geu", 3, MOSKI_EDNINA_NE_O_RT},
};

// Tags and their twins with a source letter.
using TDvojcek = EStalnaOznaka[2];
const TDvojcek kDvojckiS[] = {{Someo___e, Someo___e_s}, {Sommd___m, Sommd___m_s}, {Sommr___m, Sommr___m_s},
                              {Somdr___d, Somdr___d_s}, {Somdd___d, Somdd___d_s}, {Somdo___d, Somdo___d_s}};
const TDvojcek kDvojckiIma[] = {{Sozdd___d, Sozdd___d_n}, {Sozdo___d, Sozdo___d_n}};
const TDvojcek kDvojckiIjo[] = {{Sozeo___e, Sozeo___e_n}};
const TDvojcek kDvojckiImi[] = {{Sozmo___m, Sozmo___m_n}};
const TDvojcek kDvojckiEc[] = {{Somei___e, Somei___e_n}};
const TDvojcek kDvojckiRen[] = {{Sozmr___m, Sozmr___m_n}, {Sozdr___d, Sozdr___d_n}};

// A source letter the dictionary gives ordinary readings.
bool NavadenVir(const RMsd &m) { return m[CRKA_VIRA] == '-' || m[CRKA_VIRA] == 'a' || m[CRKA_VIRA] == 'b'; }

}  // namespace

uint32_t JzOznacevalnik1::PoisciOznakeOblike(const char *beseda, TOznakaBesede *oznake, uint32_t prostor,
                                             int32_t nacin, int32_t malaZacetnica, char naslednji,
                                             char prejsnji) {
  if (!beseda || !*beseda || !oznake || !prostor || !zbirka) return 0;
  const int32_t jezik = Jezik();
  const T_TJTPARAMETRI *parametri = Zbirka0()->Nastavitve;
  uint64_t n = 0;

  // Hashtags and mentions.
  if (parametri && parametri->oznakeInOmembe == 1 && (beseda[0] == '#' || beseda[0] == '@') && beseda[1]) {
    DodajOznakeOstalo(beseda, oznake, prostor, 0, &n);
    return static_cast<uint32_t>(n);
  }
  // Two-letter labels.
  if (jezik == TJT_JEZIK_SL && SteviloZnakovSgml(beseda, -1) == 2) {
    const char *druga = beseda + DolzinaZnakaSgml(beseda);
    bool oznaka = !std::strcmp(beseda, "BB") || !std::strcmp(beseda, "NN") || !std::strcmp(beseda, "JJ");
    bool vOklepaju = JeMalaCrka(beseda) && JeMalaCrka(druga) && prejsnji == '(' && naslednji == ')';
    if (oznaka || vOklepaju) DodajStalnoOznako(oznake, prostor, &n, Id(Ob));
  }
  int32_t pogoste = zbirka->VrniPogosteAnalize(beseda, oznake + n, static_cast<int32_t>(prostor - n));
  if (pogoste > 0)
    return static_cast<uint32_t>(n) +
           std::min(static_cast<uint32_t>(pogoste), prostor - static_cast<uint32_t>(n));
  // Before any variant: every variant below is built from a word shorter than this.
  const size_t dolzina = std::strlen(beseda);
  if (dolzina >= NAJDALJSA_OBLIKA) return 0;

  ROblika oblika(beseda, dolzina);
  auto poskusi = [&](const char *f, auto &&pogoj, auto &&sprememba) {
    n = PoskusiObliko(f, oznake, static_cast<uint32_t>(n), prostor, pogoj, sprememba);
  };

  const uint64_t pred = n;
  if (n < prostor) {
    int32_t k = zbirka->PoisciBesedo(beseda, oznake + n, static_cast<int64_t>(prostor - n), 0, 1);
    if (k > 0) n += std::min<uint64_t>(static_cast<uint64_t>(k), prostor - n);
  }
  // Possessive adjectives written with "c" for "č".
  if (nacin == OBLIKA_VSE && jezik == TJT_JEZIK_SL && dolzina > 3 && std::strcmp(beseda, "Slovencev") != 0)
    for (std::string_view k : kKoncniceC) {
      const size_t m = k.size();
      if (dolzina >= m + 2 && Konca(beseda, dolzina, k))
        poskusi(
            oblika.Sestavi(dolzina - m, dolzina - m + 1, "&ccaron;"),
            [](const RMsd &msd, const TOznakaBesede &) { return msd.Zacne("Ps"); }, RCrkaVira{'C'});
    }
  const bool izSlovarja = n > pred;
  if (n >= prostor) return prostor;
  if (nacin == OBLIKA_SLOVAR) return static_cast<uint32_t>(n);

  if (nacin == OBLIKA_VSE && pariKoncnic)
    n = ParKoncnic(beseda, oznake, static_cast<uint32_t>(n), prostor, true, malaZacetnica);
  if (izSlovarja && !SteviloStevk(beseda, -1)) return static_cast<uint32_t>(n);

  // Signed numbers.
  if (nacin == OBLIKA_VSE && (beseda[0] == '+' || beseda[0] == '-') && JeStevka(beseda[1])) {
    const size_t d = Stevke(beseda + 1);
    const char *r = beseda + 1 + d;
    if (!*r) {
      DodajOznakeGlavnegaStevnika(beseda + 1, oznake, prostor, static_cast<int32_t>(d), &n);
      return static_cast<uint32_t>(n);
    }
    const size_t decimalke = Stevke(r + 1);
    if ((*r == decimalniZnak || *r == ',' || (jezik == TJT_JEZIK_SQ && *r == '.')) && decimalke >= 1 &&
        decimalke <= 3 && !r[1 + decimalke]) {
      DodajOznakeStevila(beseda, oznake, prostor, static_cast<int32_t>(r - beseda), &n);
      return static_cast<uint32_t>(n);
    }
  }

  const size_t d = Stevke(beseda);
  if (d > 0 && !beseda[d]) {
    DodajOznakeGlavnegaStevnika(beseda, oznake, prostor, static_cast<int32_t>(d), &n);
    if (naslednji == '.') {
      if (jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_DE || jezik == TJT_JEZIK_HR)
        DodajOznakeVrstilnegaStevnika(beseda, oznake, prostor, static_cast<int32_t>(d), &n, 1);
      else if (jezik == TJT_JEZIK_SQ)
        DodajStalnoOznako(oznake, prostor, &n, Id(Ku___a));
    }
    return static_cast<uint32_t>(n);
  }
  if (nacin != OBLIKA_VSE) return static_cast<uint32_t>(n);
  if (d > 0 && OblikeStevil(beseda, oznake, prostor, &n)) return static_cast<uint32_t>(n);

  if (JeInicialka(beseda) && DodajStalnoOznako(oznake, prostor, &n, Id(Ox)) && n >= prostor) return prostor;
  if (n) return static_cast<uint32_t>(n);

  if (jezik == TJT_JEZIK_SL) n = SlovenskeRazlicice(beseda, oznake, prostor, malaZacetnica, naslednji);
  if (jezik == TJT_JEZIK_SQ) {
    n = KraticaBrezPike(beseda, oznake, prostor, naslednji);
    if (n) return static_cast<uint32_t>(n);
  }
  if (!n && pariKoncnic) n = ParKoncnic(beseda, oznake, 0, prostor, false, malaZacetnica);
  if (dolzina >= 2 && DolzinaKratice(beseda, -1) != 0)
    DodajOznakeOstalo(beseda, oznake, prostor, static_cast<int32_t>(dolzina), &n);
  return static_cast<uint32_t>(n);
}

uint32_t JzOznacevalnik1::ParKoncnic(const char *beseda, TOznakaBesede *oznake, uint32_t n, uint32_t prostor,
                                     bool prvi, int32_t malaZacetnica) {
  const std::vector<size_t> &vrstice = pariPrehoda[prvi ? 1 : 0];
  if (!pariKoncnic || vrstice.empty() || n >= prostor) return n;
  const size_t dolzina = std::strlen(beseda);
  if (!dolzina) return n;
  ROblika oblika(beseda, dolzina);
  indeksParov[prvi ? 1 : 0].Obisci(beseda, dolzina, [&](size_t r) {
    const T_PARKONCNIC *v = pariKoncnic + vrstice[r];
    if (v->najmanjDolzina && dolzina < v->najmanjDolzina) return true;
    const std::string_view koncnica = v->koncnica;
    const size_t k = koncnica.size();
    if (k >= dolzina || !Konca(beseda, dolzina, koncnica)) return true;
    n = PoskusiObliko(
        oblika.Konec(k, v->zamenjava), oznake, n, prostor,
        [&](const RMsd &m, const TOznakaBesede &) {
          return m.Zacne(v->msd) && !(malaZacetnica && m[1] == 'S' && m[2] != 'o');
        },
        RCrkaVira{v->oznaka});
    return n < prostor;
  });
  return n;
}

bool JzOznacevalnik1::OblikeStevil(const char *beseda, TOznakaBesede *oznake, uint64_t prostor,
                                   uint64_t *stevilo) {
  const int32_t jezik = Jezik();
  const bool sl = jezik == TJT_JEZIK_SL, sq = jezik == TJT_JEZIK_SQ, de = jezik == TJT_JEZIK_DE,
             hr = jezik == TJT_JEZIK_HR;
  const size_t d = Stevke(beseda);
  const char *r = beseda + d;
  const int32_t dolzina = static_cast<int32_t>(std::strlen(beseda));
  auto oblika = [&](const char *vzorec) { return ImaObliko(r, vzorec, lociloTisocic, decimalniZnak); };
  auto stalna = [&](EStalnaOznaka o) {
    DodajStalnoOznako(oznake, prostor, stevilo, Id(o));
    return true;
  };
  auto decimalno = [&](size_t locilo) {
    DodajOznakeStevila(beseda, oznake, prostor, static_cast<int32_t>(locilo), stevilo);
    return true;
  };
  auto vrstilni = [&]() {
    return DodajOznakeVrstilnegaStevnika(beseda, oznake, prostor, dolzina, stevilo, 1);
  };

  if (oblika("T999") || oblika("N999") || oblika("T999T999") || oblika("N999N999") || oblika("D999t999") ||
      (d <= 3 && SkupineTisocic(r, lociloTisocic))) {
    DodajOznakeGlavnegaStevnika(beseda, oznake, prostor, dolzina, stevilo);
    return true;
  }
  if (oblika("E999t999D+")) return decimalno(d + 8);
  if (oblika("C+")) return decimalno(d);
  if (sq && oblika(".+")) {
    decimalno(d);
    if ((d == 1 || d == 2) && Stevke(r + 1) == 2) stalna(Or);
    return true;
  }
  if (oblika("T999D+")) return decimalno(d + 4);
  if (oblika("/+")) return stalna(Kg___a);
  if ((sl || de || hr) && !std::strcmp(r, ".")) return vrstilni(), true;
  if (sl && JeCrkaSPiko(r)) return vrstilni(), true;
  if (sq && r[0] == '-' && (r[1] == '&' || r[1] == 'r' || r[1] == 't')) {
    if (vrstilni() >= 0) return true;
  } else if ((jezik == TJT_JEZIK_FR && (!std::strcmp(r, "er") || !std::strcmp(r, "e"))) ||
             (jezik == TJT_JEZIK_EN && (!std::strcmp(r, "st") || !std::strcmp(r, "nd") ||
                                        !std::strcmp(r, "rd") || !std::strcmp(r, "th")))) {
    return vrstilni(), true;
  } else if (sq && !std::strcmp(r, ".")) {
    return stalna(Ku___a);
  }
  if (oblika(":+") && !(beseda[0] == '0' && JeStevka(beseda[1])) && !(r[1] == '0' && JeStevka(r[2])))
    return stalna(Oz);
  const bool kratko = d == 1 || d == 2;
  if (kratko && (sl || hr || sq) && oblika(".99")) return stalna(Or);
  if (kratko && !std::strcmp(r, "h")) {
    if (prostor - *stevilo >= 4) {
      stalna(Oqa);
      stalna(Oqb);
      stalna(Oqc);
    }
    return true;
  }
  if (kratko && (sl || de || sq) && JeDatum(r, {"S9S99", "S9S9999", "S99S99", "S99S9999"})) return stalna(Od);
  if (kratko && (sl || de || sq) && (oblika(".9.") || oblika(".99."))) {
    const bool oba = prostor - *stevilo >= 3;
    stalna(Od);
    if (oba) stalna(Ov);
    return true;
  }
  if (d == 4 && sl && JeDatum(r, {"S99S99"})) return stalna(Od);
  if (!std::strcmp(r, "x")) return stalna(Rro);
  if (SoSkupineSPikami(r)) return stalna(Ko___a);
  return false;
}

uint32_t JzOznacevalnik1::KraticaBrezPike(const char *beseda, TOznakaBesede *oznake, uint32_t prostor,
                                          char naslednji) {
  if (!std::strcmp(beseda, "LR")) return 0;
  const size_t dolzina = std::strlen(beseda);
  ROblika oblika(beseda, dolzina);
  return PoskusiObliko(
      oblika.Sestavi(dolzina, dolzina, "."), oznake, 0, prostor,
      [](const RMsd &m, const TOznakaBesede &) { return m[CRKA_VIRA] != 'n'; },
      [naslednji](RMsd &m, TOznakaBesede &o) {
        // A full stop that follows in the text belongs to the word.
        if (naslednji == '.') {
          ++o.steviloBesed;
          return false;
        }
        m.Nastavi(CRKA_VIRA, 'n');
        return true;
      });
}

uint32_t JzOznacevalnik1::SlovenskeRazlicice(const char *beseda, TOznakaBesede *oznake, uint32_t prostor,
                                             int32_t malaZacetnica, char naslednji) {
  const size_t L = std::strlen(beseda);
  ROblika oblika(beseda, L);
  uint32_t n = KraticaBrezPike(beseda, oznake, prostor, naslednji);
  auto konca = [&](std::string_view k) { return Konca(beseda, L, k); };
  auto poskusi = [&](const char *f, auto &&pogoj, auto &&sprememba) {
    n = PoskusiObliko(f, oznake, n, prostor, pogoj, sprememba);
  };
  auto zacne = [](const char *z) { return [z](const RMsd &m, const TOznakaBesede &) { return m.Zacne(z); }; };
  auto dvojcek = [this](uint32_t id, const TDvojcek *pari, size_t m) {
    for (size_t i = 0; i < m; ++i)
      if ((id & TJT_MASKA_OZNAKE) == Id(pari[i][0])) return static_cast<int>(i);
    return -1;
  };
  // Keeps the readings of the listed tags, each as its twin.
  auto poskusiDvojcke = [&](const char *f, const auto &pari) {
    const TDvojcek *p = pari;
    const size_t m = std::size(pari);
    poskusi(
        f, [&](const RMsd &, const TOznakaBesede &o) { return dvojcek(o.idOznake, p, m) >= 0; },
        [&](RMsd &, TOznakaBesede &o) {
          o.idOznake = Id(p[dvojcek(o.idOznake, p, m)][1]);
          return false;
        });
  };
  auto zamenjave = [&](const auto &tabela) {
    for (const TZamenjava &z : tabela)
      if (!n && L >= z.najmanjDolzina && konca(z.koncnica))
        poskusi(
            oblika.Konec(z.koncnica.size(), z.zamenjava),
            [&](const RMsd &m, const TOznakaBesede &) { return Ustreza(z.pogoj, m); }, RCrkaVira{'n'});
  };

  // "om", "ov" for "em", "ev" after a soft consonant; "-oma" counts as
  // "-om" here and keeps its "a".
  const size_t l = L > 4 && konca("oma") ? L - 1 : L;
  if (!n && l > 3 && (Konca(beseda, l, "om") || Konca(beseda, l, "ov"))) {
    const size_t o = l - 2;
    const char pred = beseda[o - 1];
    const bool mehko = std::strchr("cijdlprstwxz", pred) || !std::strncmp(beseda + o - 2, "ge", 2) ||
                       !std::strncmp(beseda + o - 2, "on", 2) || !std::strncmp(beseda + o - 2, "sh", 2) ||
                       !std::strncmp(beseda + o - 2, "ch", 2) || (l > 10 && PredJeStresica(beseda, o));
    if (mehko)
      poskusi(
          oblika.Sestavi(o, o + 1, "e"),
          [](const RMsd &m, const TOznakaBesede &) {
            if (m[1] != 'S' || m[3] != 'm' || !NavadenVir(m)) return false;
            return (m[4] == 'e' && m[5] == 'o' && m[9] == 'e') ||
                   (m[4] == 'm' && m[9] == 'm' && (m[5] == 'd' || m[5] == 'r')) ||
                   (m[4] == 'd' && m[9] == 'd' && (m[5] == 'd' || m[5] == 'o' || m[5] == 'r'));
          },
          RCrkaVira{'l'});
  }
  // Possessive "ov" for "ev", whatever was found so far.
  static constexpr struct {
    std::string_view koncnica;
    size_t najmanj;
  } kSvojilneOv[] = {{"ov", 4},   {"ova", 5},  {"ove", 5},   {"ovi", 5},   {"ovo", 5},   {"ovim", 6},
                     {"ovem", 6}, {"ovih", 6}, {"ovega", 7}, {"ovemu", 7}, {"ovima", 7}, {"ovimi", 7}};
  for (const auto &k : kSvojilneOv)
    if (L >= k.najmanj && konca(k.koncnica)) {
      const size_t o = L - k.koncnica.size();
      poskusi(oblika.Sestavi(o, o + 1, "e"), zacne("Ps"), RCrkaVira{'l'});
      break;
    }
  // "em", "ev" for "om", "ov".
  if (!n && L >= 4 && (konca("em") || konca("ev")) && beseda[L - 3] != 'j' &&
      !PredJeStresica(beseda, L - 2)) {
    const bool velika = JeVelikaCrka(beseda);
    const TDvojcek *p = kDvojckiS;
    const size_t m = std::size(kDvojckiS);
    poskusi(
        oblika.Sestavi(L - 2, L - 1, "o"),
        [&](const RMsd &msd, const TOznakaBesede &o) {
          return dvojcek(o.idOznake, p, m) >= 0 ||
                 (msd[1] == 'S' && msd[3] == 'm' && NavadenVir(msd) && velika);
        },
        [&](RMsd &msd, TOznakaBesede &o) {
          int i = dvojcek(o.idOznake, p, m);
          if (i >= 0) {
            o.idOznake = Id(p[i][1]);
            return false;
          }
          msd.Nastavi(CRKA_VIRA, 's');
          return true;
        });
  }
  // "v" for "l" in the past participle.
  if (!n && L > 2 && (konca("av") || konca("iv") || konca("ov")))
    poskusi(
        oblika.Konec(1, "l"),
        [](const RMsd &m, const TOznakaBesede &) { return m.Zacne("Gpdr") && m.Ima(6, "emt"); },
        RCrkaVira{'n'});
  // Feminine dual and plural instrumental.
  if (!n && L > 3) {
    if (konca("ima"))
      poskusiDvojcke(oblika.Sestavi(L - 3, L - 2, ""), kDvojckiIma);
    else if (konca("ijo"))
      poskusiDvojcke(oblika.Sestavi(L - 3, L - 2, ""), kDvojckiIjo);
    else if (konca("imi"))
      poskusiDvojcke(oblika.Sestavi(L - 3, L - 2, ""), kDvojckiImi);
  }
  // Verb endings of the first person plural and dual.
  auto glagol = [](const char *zacetek) {
    return [zacetek](const RMsd &m, const TOznakaBesede &) { return m.Zacne(zacetek) && m[9] == 'n'; };
  };
  auto zDvojino = [](RMsd &m, TOznakaBesede &) {
    m.Nastavi(7, 'z');
    m.Nastavi(CRKA_VIRA, 'n');
    return true;
  };
  if (!n && L >= 3) {
    if (konca("me"))
      poskusi(oblika.Konec(1, "o"), glagol("Gppspm"), zDvojino);
    else if (konca("ve") || konca("vi"))
      poskusi(oblika.Konec(1, "a"), glagol("Gppspd"), zDvojino);
  }
  // A negation written together with its verb.
  if (!n && L > 3 && (beseda[0] == 'N' || beseda[0] == 'n') && beseda[1] == 'e')
    poskusi(
        beseda + 2,
        [](const RMsd &m, const TOznakaBesede &) {
          return ((m.Zacne("Gnp") || m.Zacne("Gpp")) && m[4] == 's' && m[9] == 'n') ||
                 (m[3] == 'v' && m[4] == 's' && m[9] == '-');
        },
        [](RMsd &m, TOznakaBesede &) {
          m.Nastavi(9, 'd');
          m.Nastavi(CRKA_VIRA, 'n');
          return true;
        });
  if (!n && L >= 3 && konca("ma")) poskusi(oblika.Konec(2, "va"), zacne("Gppspd"), RCrkaVira{'n'});
  zamenjave(kImena);
  if (!n && konca("c") && !konca("ec")) poskusiDvojcke(oblika.Sestavi(L - 1, L - 1, "e"), kDvojckiEc);
  if (!n && konca("ren")) poskusiDvojcke(oblika.Sestavi(L - 2, L - 1, ""), kDvojckiRen);
  zamenjave(kGlagoliCt);
  // Possessive "in" forms read as "ov" or "ev", and with "ij" before them.
  const auto svojilni = [&](const RMsd &m, const TOznakaBesede &o) {
    return m.Zacne("Ps") && !(malaZacetnica && (zbirka->VrniVrstoGesla(o.idLeme) & 3));
  };
  for (int korak = 0; korak < 2; ++korak)
    for (std::string_view k : kKoncniceIn) {
      const size_t m = k.size();
      if (n || L <= 3 || L < m + 2 || !konca(k)) continue;
      const size_t i = L - m;
      if (korak == 0) {
        poskusi(oblika.Sestavi(i, i + 2, "ov"), svojilni, RCrkaVira{'u'});
        if (!n) poskusi(oblika.Sestavi(i, i + 2, "ev"), svojilni, RCrkaVira{'u'});
      } else {
        poskusi(oblika.Sestavi(i, i, "ij"), zacne("Ps"), RCrkaVira{'n'});
      }
    }
  zamenjave(kOsnove);
  return n;
}
