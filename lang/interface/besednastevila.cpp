#include "lang/interface/besednastevila.h"

#include <cstring>

#include "lang/dictionaries/zbirka0.h"
#include "lang/interface/internal/oblikebesedila.h"
#include "lang/interface/zbirkarocaj.h"

using namespace oblike_besedila;

namespace {

// The numeral words; a lemma text is the word, an apostrophe and the value.
constexpr const char *kKardinalni[20] = {"ni&ccaron;",
                                         "en",
                                         "dva",
                                         "trije",
                                         "&scaron;tirje",
                                         "pet",
                                         "&scaron;est",
                                         "sedem",
                                         "osem",
                                         "devet",
                                         "deset",
                                         "enajst",
                                         "dvanajst",
                                         "trinajst",
                                         "&scaron;tirinajst",
                                         "petnajst",
                                         "&scaron;estnajst",
                                         "sedemnajst",
                                         "osemnajst",
                                         "devetnajst"};
constexpr const char *kVrstilni[10] = {"ni&ccaron;ti", "prvi",         "drugi", "tretji", "&ccaron;etrti",
                                       "peti",         "&scaron;esti", "sedmi", "osmi",   "deveti"};
constexpr const char *kDesetice[10] = {
    nullptr,      nullptr,     "dvajset",   "trideset", "&scaron;tirideset", "petdeset", "&scaron;estdeset",
    "sedemdeset", "osemdeset", "devetdeset"};
constexpr const char *kEnice[10] = {nullptr, "ena",         "dva",   "tri",  "&scaron;tiri",
                                    "pet",   "&scaron;est", "sedem", "osem", "devet"};
constexpr const char *kStotice[10] = {nullptr,           "sto",     "dvesto",         "tristo",
                                      "&scaron;tiristo", "petsto",  "&scaron;eststo", "sedemsto",
                                      "osemsto",         "devetsto"};

// The group words for 10^18, 10^15 ... 10^3, keys of the dictionary's
// numeral entries used as written, and the first letters of their tags.
constexpr int kSkupin = 6;
constexpr const char *kSkupine[kSkupin] = {"trilijon",  "bilijarda", "bilijon",
                                           "milijarda", "milijon",   "tiso&ccaron;'1000"};
constexpr const char *kVrstilneSkupine[kSkupin] = {
    "trilijonti'100000000000000000", "bilijardti'100000000000000", "bilijonti'1000000000000",
    "milijardti'1000000000",         "milijonti'1000000",          "tiso&ccaron;i'1000"};
constexpr const char *kZacetkiSkupin[kSkupin] = {"Som", "Soz", "Som", "Soz", "Som", "Kgm"};
constexpr const char *kZacetekVrstilneSkupine = "Kvm";
// The minus word's key, "minus+Somei".
constexpr const char *kMinus = "minus";
constexpr const char *kOznakaMinusa = "Somei";

// Readings one look-up of a generated form takes.
constexpr size_t kBranjOblike = 512;

// Tag positions the speller sets.
constexpr size_t kVrsta = 1, kStevilo = 3, kSklon = 4;

// A tag of 19 letters and a NUL.
struct T_MSD {
  char c[DOLZINA_MSD];
};

// 19 '-' with the given letters at the start.
T_MSD Oznaka(const char *zacetek) {
  T_MSD m;
  std::memset(m.c, '-', TJT_DOLZINA_OZNAKE);
  m.c[TJT_DOLZINA_OZNAKE] = 0;
  for (size_t i = 0; zacetek[i] && i < TJT_DOLZINA_OZNAKE; ++i) m.c[i] = zacetek[i];
  return m;
}

// The lemma text of a count: cardinal 1 to 99 or the hundreds of `stotice`.
RNizA LemaStevila(int vrednost, bool vrstilni) {
  RNizA l;
  if (vrednost >= 100) {
    l.Dodaj(kStotice[vrednost / 100], SIZE_MAX);
    if (vrstilni) l.Dodaj("ti", SIZE_MAX);
  } else if (vrstilni && vrednost < 10) {
    l.Dodaj(kVrstilni[vrednost], SIZE_MAX);
  } else {
    if (vrednost < 20) {
      l.Dodaj(kKardinalni[vrednost], SIZE_MAX);
    } else if (vrednost % 10 == 0) {
      l.Dodaj(kDesetice[vrednost / 10], SIZE_MAX);
    } else {
      l.Dodaj(kEnice[vrednost % 10], SIZE_MAX);
      l.Dodaj("in", SIZE_MAX);
      l.Dodaj(kDesetice[vrednost / 10], SIZE_MAX);
    }
    if (vrstilni) l.Dodaj("i", SIZE_MAX);
  }
  char vrednostBesedilo[8];
  int n = std::snprintf(vrednostBesedilo, sizeof vrednostBesedilo, "'%d", vrednost);
  l.Dodaj(vrednostBesedilo, static_cast<size_t>(n));
  return l;
}

// Composes the keys of a number and resolves them into the records.
class RSestavljalec {
 public:
  RSestavljalec(JzZbirka0 &zbirka, const T_MSD &predloga, TOznakaBesede *oznake, size_t n)
      : zbirka_(zbirka), p_(predloga), oznake_(oznake), n_(n), vrstilni_(predloga.c[kVrsta] == 'v') {}

  // The words of the number; false when the records ran out.
  bool Sestavi(uint64_t vrednost) {
    if (vrednost == 0) return Dodaj(vrstilni_ ? "ni&ccaron;ti'0" : "ni&ccaron;'0", p_);
    uint64_t delitelj = 1000000000000000000ull;
    for (int e = 0; delitelj && vrednost; ++e, delitelj /= 1000) {
      int c = static_cast<int>(vrednost / delitelj);
      vrednost %= delitelj;
      if (c && !Skupina(c, vrednost != 0, e)) return false;
    }
    return true;
  }
  bool Dodaj(const char *lema, const T_MSD &msd) {
    if (j_ >= n_) return false;
    RNizA kljuc;
    kljuc.Dodaj(lema, SIZE_MAX);
    kljuc.Dodaj("+", 1);
    kljuc.Dodaj(msd.c, SIZE_MAX);
    uint32_t lema_ = 0, oznaka = 0;
    if (zbirka_.PoisciGeslo(kljuc.VrniNiz(), &lema_, &oznaka) == 0) {
      oznake_[j_].idLeme = lema_;
      oznake_[j_].idOznake = oznaka;
      oznake_[j_].steviloBesed = 1;
      ++j_;
    }
    return true;
  }
  size_t Zapisanih() const { return j_; }

 private:
  bool Dodaj(const RNizA &lema, const T_MSD &msd) { return Dodaj(lema.VrniNiz(), msd); }

  // "Kg" + gender, number, case and 'b' (in letters).
  static T_MSD Stevnik(char spol, char stevilo, char sklon) {
    const char z[] = {'K', 'g', spol, stevilo, sklon, 'b', 0};
    return Oznaka(z);
  }

  // One group: c (1 to 999) of the group e (6 the units), `sledi` when a
  // group with a value follows.
  bool Skupina(int c, bool sledi, int e) {
    const bool enote = e == kSkupin;
    const int stotice = c / 100, h = c % 100;
    const char *zacetek = enote ? nullptr : kZacetkiSkupin[e];
    const char spol = enote ? 0 : zacetek[2];
    // Counts before a numeral group word, or in an ordinal, are accusative.
    const char sklon = enote ? 0 : (zacetek[0] == 'K' || vrstilni_) ? 't' : p_.c[kSklon];

    // One thousand is the group word alone.
    if (c > 1 || enote) {
      if (stotice) {
        RNizA lema = LemaStevila(stotice * 100, false);
        if (h || sledi) {
          if (!Dodaj(lema, Oznaka("Kgmetb"))) return false;
        } else if (enote) {
          if (!Dodaj(LemaStevila(stotice * 100, vrstilni_), p_)) return false;
        } else if (!Dodaj(lema, Stevnik(spol, 'e', sklon))) {
          return false;
        }
      }
      if (h && !Desetice(h, sledi, enote, spol, sklon)) return false;
    }
    if (enote) return true;

    const char stevilo = h == 1 ? 'e' : h == 2 ? 'd' : 'm';
    if (sledi) {
      T_MSD m = Oznaka(zacetek);
      if (zacetek[0] == 'K') {
        std::memcpy(m.c + kStevilo, "eib", 3);
      } else {
        m.c[kStevilo] = stevilo;
        m.c[kSklon] = h >= 1 && h <= 4 ? 'i' : 'r';
      }
      return Dodaj(kSkupine[e], m);
    }
    const char *zacetekBesede = vrstilni_ ? kZacetekVrstilneSkupine : zacetek;
    T_MSD m = Oznaka(zacetekBesede);
    if (zacetekBesede[0] == 'K') {
      std::memcpy(m.c + kStevilo, p_.c + kStevilo, 3);
    } else {
      m.c[kStevilo] = stevilo;
      char s = p_.c[kSklon];
      m.c[kSklon] = s == 'i' && (h == 0 || h > 4) ? 'r' : s;
    }
    return Dodaj(vrstilni_ ? kVrstilneSkupine[e] : kSkupine[e], m);
  }

  // The tens and units h (1 to 99) of a group.
  bool Desetice(int h, bool sledi, bool enote, char spol, char sklon) {
    const char stevilo = h == 1 || h > 4 ? 'e' : h == 2 ? 'd' : 'm';
    RNizA lema = LemaStevila(h, false);
    if (sledi) return Dodaj(lema, Stevnik(spol, stevilo, 't'));
    if (!enote) return Dodaj(lema, Stevnik(spol, stevilo, sklon));
    if (vrstilni_) return Dodaj(LemaStevila(h, true), p_);
    // The last word takes the template, with the number the count asks
    // for; from five on a nominative or accusative count governs a plural
    // genitive ("mr").
    T_MSD m = p_;
    char s = p_.c[kSklon];
    m.c[10] = m.c[11] = '-';
    if (s == 'i' || s == 't') {
      m.c[kStevilo] = h == 1 || h > 4 ? 'e' : h == 2 ? 'd' : 'm';
      if (h > 4) m.c[10] = 'm', m.c[11] = 'r';
    } else if (h == 1) {
      m.c[kStevilo] = p_.c[kStevilo] == '-' ? 'e' : p_.c[kStevilo];
    } else {
      m.c[kStevilo] = h == 2 ? 'd' : 'm';
    }
    return Dodaj(lema, m);
  }

  JzZbirka0 &zbirka_;
  T_MSD p_;
  TOznakaBesede *oznake_;
  size_t n_;
  size_t j_ = 0;
  bool vrstilni_;
};

// The handle's word list, grown word by word in its output buffer.
class RSeznamBesed {
 public:
  explicit RSeznamBesed(RTJTZbirka &rocaj) : rocaj_(rocaj) { Zagotovi(1)[0] = 0; }
  // The word appended; where it lies now.
  const char *Dodaj(const char *beseda) {
    size_t d = std::strlen(beseda);
    char *b = Zagotovi(dolzina_ + d + 2);
    std::memmove(b + dolzina_, beseda, d + 1);
    const char *p = b + dolzina_;
    dolzina_ += d + 1;
    b[dolzina_] = 0;
    return p;
  }

 private:
  char *Zagotovi(size_t n) {
    char *b = rocaj_.ZagotoviIzhod(n);
    if (!b) SproziIzjemo(IZJEMA_POMNILNIK);
    return b;
  }
  RTJTZbirka &rocaj_;
  size_t dolzina_ = 0;
};

// The forms of the composed readings: each record's form from its entry's
// pattern, with the form's own reading of the entry; records without a
// form are left out and the rest move up.
void TvoriBesede(RTJTZbirka &rocaj, JzZbirka0 &z, TOznakaBesede *oznake, size_t n) {
  RSeznamBesed seznam(rocaj);
  size_t izdelanih = 0, i = 0;
  for (; i < n && oznake[i].idLeme; ++i) {
    const TOznakaBesede kljuc = oznake[i];
    uint32_t vzorec = z.VrniVzorec(kljuc.idLeme);
    if (!vzorec) continue;
    uint32_t idOblike = 0;
    const char *oblika = z.TvoriObliko(vzorec, z.VrniMsd(kljuc.idOznake), &idOblike, 0);
    if (!oblika) continue;
    const char *beseda = seznam.Dodaj(oblika);

    TOznakaBesede *b = rocaj.ZagotoviBranja(kBranjOblike);
    int32_t najdenih = z.PoisciBesedo(beseda, b, static_cast<int64_t>(kBranjOblike), 0, 0);
    size_t m = najdenih > 0 ? static_cast<size_t>(najdenih) : 0;
    if (m > kBranjOblike) m = kBranjOblike;
    // Without the form's reading the word keeps the reading of its key.
    oznake[izdelanih] = kljuc;
    for (size_t k = 0; k < m; ++k) {
      if (b[k].idLeme != kljuc.idLeme || b[k].idOznake != idOblike) continue;
      oznake[izdelanih] = b[k];
      b[k].dodatniPomeni = nullptr;
      break;
    }
    TJTSprostiOznake(b, m);
    ++izdelanih;
  }
  TJTSprostiOznake(oznake + izdelanih, i - izdelanih);
  TJTInicializirajOznake(oznake + izdelanih, i - izdelanih);
}

template <class O>
int32_t UbesediV(RTJTZbirka *rocaj, int64_t stevilo, const char *predloga, TOznakaBesede *oznake, size_t n,
                 typename O::Znak *izhod, size_t kapaciteta) {
  if (!izhod && kapaciteta) return NAPAKA_ARGUMENT;
  int32_t s = UbesediStevilo(rocaj, stevilo, predloga, oznake, n);
  if (s < 0 || !rocaj->izhod) return s;
  if (!IzhodSeznama<O>(izhod, kapaciteta, rocaj->izhod, rocaj->velikostIzhoda)) return OPOMBA_TJT_ODREZANO;
  return s;
}

}  // namespace

int32_t UbesediStevilo(RTJTZbirka *rocaj, int64_t stevilo, const char *predloga, TOznakaBesede *oznake,
                       size_t n) {
  if (!rocaj || !predloga || (!oznake && n)) return NAPAKA_ARGUMENT;
  JzZbirka0 *z = rocaj->VrniZbirko();
  if (!z) return NAPAKA_TJT_ZBIRKA;
  TJTInicializirajOznake(oznake, n);

  T_MSD p = Oznaka(predloga);
  RSestavljalec sestavljalec(*z, p, oznake, n);
  // The magnitude of the most negative number fits the unsigned type.
  uint64_t vrednost = static_cast<uint64_t>(stevilo);
  bool naprej = true;
  if (stevilo < 0) {
    vrednost = 0 - vrednost;
    naprej = sestavljalec.Dodaj(kMinus, Oznaka(kOznakaMinusa));
  }
  if (naprej) sestavljalec.Sestavi(vrednost);
  TvoriBesede(*rocaj, *z, oznake, sestavljalec.Zapisanih());
  return 0;
}

int32_t TJTUbesediStevilo(RTJTZbirka *rocaj, int64_t stevilo, const char *predloga, TOznakaBesede *oznake,
                          size_t n, char16_t *izhod, size_t kapaciteta) {
  return UbesediV<T_UTF16>(rocaj, stevilo, predloga, oznake, n, izhod, kapaciteta);
}

int32_t TJTUbesediSteviloA(RTJTZbirka *rocaj, int64_t stevilo, const char *predloga, TOznakaBesede *oznake,
                           size_t n, char *izhod, size_t kapaciteta) {
  return UbesediV<T_KODNASTRAN>(rocaj, stevilo, predloga, oznake, n, izhod, kapaciteta);
}

int32_t TJTUbesediSteviloSgml(RTJTZbirka *rocaj, int64_t stevilo, const char *predloga, TOznakaBesede *oznake,
                              size_t n, char *izhod, size_t kapaciteta) {
  return UbesediV<T_KNJIZNICNO>(rocaj, stevilo, predloga, oznake, n, izhod, kapaciteta);
}
