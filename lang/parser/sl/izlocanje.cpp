// JzAnalizaSL, tag elimination (lang/parser/sl/analizasl.h lists its files).
// The Slovenian tag elimination over a segment, the last rules of the tag
// pruning before the segment's result is written. Positions count from the
// segment's first word; MSD letters from 1. A word keeps its last live
// reading except where an MSD or a key lemma is eliminated outright.
#include <algorithm>
#include <cstdint>

#include "lang/parser/pogledbesed.h"
#include "lang/parser/sl/analizasl.h"

namespace {

// Room of the work lists: letters and triples beyond are not added.
constexpr int32_t kCrk = 299;
constexpr int32_t kTrojic = 300;

char C(const char *m, int k) { return CrkaMsd(m, k); }

bool Med(char c, const char *crke) {
  for (; c && *crke; ++crke)
    if (c == *crke) return true;
  return false;
}

bool Odprta(char c) { return c == '-' || c == 0; }

// Letter a, or letter b where a is open.
char AliPa(const char *m, int a, int b) {
  const char c = C(m, a);
  return Odprta(c) ? C(m, b) : c;
}

bool SpolUjema(char a, char b) { return a == b || Odprta(a) || Odprta(b); }

// The kinds of reading the rules tell apart.
bool Pridevnik(const char *m) { return m[0] == 'P' && C(m, 2) != 'g'; }
bool StevnikVD(const char *m) { return m[0] == 'K' && Med(C(m, 2), "vd") && C(m, 6) == 'b'; }
bool StevnikG(const char *m) { return m[0] == 'K' && C(m, 2) == 'g' && Med(C(m, 6), "ab"); }
bool ZaimekPS(const char *m) { return m[0] == 'Z' && Med(C(m, 11), "ps"); }
bool Glagol(const char *m) { return m[0] == 'G'; }
bool Osebna(const char *m) { return Glagol(m) && Med(C(m, 3), "gpv"); }

// A list of letters (cases, numbers).
class RCrke {
 public:
  void Dodaj(char c) {
    if (n_ < kCrk) crke_[n_++] = c;
  }
  bool Ima(char c) const { return std::find(crke_, crke_ + n_, c) != crke_ + n_; }
  bool Prazne() const { return n_ == 0; }
  const char *Crke() const { return crke_; }
  int32_t Stevilo() const { return n_; }

 private:
  char crke_[kCrk];  // only the first n_ are read: not cleared, as the rules make these per word
  int32_t n_ = 0;
};

// Agreement triples: gender, number, case.
struct T_TROJICA {
  char spol, stevilo, sklon;
};
class RTrojice {
 public:
  void Dodaj(char spol, char stevilo, char sklon) {
    if (n_ < kTrojic) t_[n_++] = {spol, stevilo, sklon};
  }
  bool Prazne() const { return n_ == 0; }
  template <class P>
  bool Katera(P p) const {
    return std::any_of(t_, t_ + n_, p);
  }
  template <class P>
  bool Vse(P p) const {
    return std::all_of(t_, t_ + n_, p);
  }

 private:
  T_TROJICA t_[kTrojic];  // only the first n_ are read
  int32_t n_ = 0;
};

// The case a word after a preposition shows in a reading; 0 none.
char SklonPoPredlogu(const char *m) {
  switch (m[0]) {
    case 'S': return C(m, 5);
    case 'P': return C(m, 6);
    case 'K': return Med(C(m, 2), "vd") && C(m, 6) == 'r' ? C(m, 5) : 0;
    case 'Z': return Med(C(m, 11), "ps") && C(m, 6) != '-' ? C(m, 6) : 0;
    default: return 0;
  }
}

}  // namespace

int32_t JzAnalizaSL::IzlociOznakeSegmenta() {
  JzPogledBesed v(*this);
  const int32_t n = v.n;
  if (n <= 0) return 0;
  using B = const TOznakaBesede &;
  auto besedaZBranji = [&](int32_t i) { return v.JeBesedniZeton(i) && v.ImaBranja(i); };

  // A question opens with its question word.
  auto vprasalni = [](const char *m, B) { return m[0] == 'Z' && C(m, 2) == 'v'; };
  if (v.Je(n - 1, "!?") && v.ImaBranje(0, vprasalni))
    v.Izloci(0, [&](const char *m, B o) { return !vprasalni(m, o); });

  // "ne" before a word that can only be a verb is no conjunction.
  for (int32_t j = 0; j + 1 < n; ++j)
    if (v.Je(j, "ne") && v.ImaBranja(j + 1) && v.VsaZiva(j + 1, Glagol))
      v.Izloci(
          j, [](const char *m, B) { return m[0] == 'V' && Med(C(m, 3), "vd"); }, false, true);

  // "rekel" and "rekla" before "sem" or "je" are the verb's forms.
  static const char *const kRekel[] = {"Sosdr---d", "Sosmr---m", nullptr};
  static const char *const kRekla[] = {"Soser---e",           "Sosmi---m",           "Sosmt---m",
                                       "Sosdi---d---------g", "Sosdt---d---------g", nullptr};
  for (int32_t j = 0; j + 1 < n; ++j) {
    if (!v.JeEna(j + 1, {"sem", "je"})) continue;
    const JzTestiBesede t = v.Testi(j);
    const char *const *msd = t.Je("rekel") ? kRekel : t.Je("rekla") ? kRekla : nullptr;
    for (; msd && *msd; ++msd) IzlociOznakeMsd(j, *msd);
  }

  // Prepositions and the word after them, and the agreement of neighbours.
  for (int32_t k = 0; k + 2 <= n;) {
    if (!besedaZBranji(k) || !besedaZBranji(k + 1)) {
      ++k;
      continue;
    }
    TOznakaBesede *o;
    const int32_t branj = v.Branja(k, o);
    RCrke skloni;
    bool predlog = true;
    const bool odDo = v.JeEna(k, {"od", "do"});
    for (int32_t r = 0; r < branj; ++r) {
      if (!JzPogledBesed::Ziva(o[r])) continue;
      const char *m = v.Msd(o[r]);
      if (m[0] == 'D')
        skloni.Dodaj(C(m, 4));
      else if (!(m[0] == 'V' && odDo))
        predlog = false;
    }
    if (!skloni.Prazne()) {
      if (predlog) UskladiSklonPoPredlogu(k + 1, skloni.Crke(), skloni.Stevilo());
      // Before a noun or pronoun that is no genitive, the word after the
      // preposition is no adverb.
      if (k + 2 < n && besedaZBranji(k + 2) && v.VsaZiva(k + 2, [](const char *m) {
            return (m[0] == 'S' && C(m, 5) != 'r') || (m[0] == 'Z' && C(m, 11) == 's' && C(m, 6) != 'r');
          }))
        v.Izloci(k + 1, [](const char *m, B) { return m[0] == 'R'; });
      // The preposition keeps the cases the next word can show.
      RCrke pokazani;
      const bool vsi = !v.ImaBranje(k + 1, [&](const char *m, B) {
        const char c = SklonPoPredlogu(m);
        if (c) pokazani.Dodaj(c);
        return c == 0;
      });
      if (vsi && !pokazani.Prazne())
        v.Izloci(k, [&](const char *m, B) { return m[0] == 'D' && !pokazani.Ima(C(m, 4)); });
    }
    UskladiSosednjiBesedi(k);
    // Words inside a multi-word reading other than a verb's are passed over.
    int32_t s = 1;
    for (int32_t r = 0; r < branj; ++r)
      if (JzPogledBesed::Ziva(o[r]) && o[r].steviloBesed > s && !Glagol(v.Msd(o[r]))) s = o[r].steviloBesed;
    k += s;
  }

  // A stretch between conjunctions and punctuation has one finite verb:
  // where one word can only be one, the verbs of the others are no finite
  // verbs, and participles agree with its number; likewise one participle.
  for (int32_t l = 0; l < n - 1;) {
    int32_t m = l + 1;
    while (m < n - 1 && v.JeBesedniZeton(m) && !v.ImaBranje(m, [](const char *x, B) { return x[0] == 'V'; }))
      ++m;
    if (l + 1 < m) {
      int32_t f = -1, p = -1, osebnih = 0, deleznikov = 0;
      for (int32_t w = l; w <= m; ++w) {
        if (!v.Je(w, "de") && v.VsaZiva(w, Osebna)) f = osebnih++ ? -1 : w;
        if (v.VsaZiva(w, [](const char *x) { return Glagol(x) && C(x, 3) == 'd'; }))
          p = deleznikov++ ? -1 : w;
      }
      // The finite verb's number letters, when each of its readings is a
      // "Gvp" form that gives one.
      RCrke stevila;
      if (f >= 0 && v.VsaZiva(f, [](const char *x) {
            return Glagol(x) && C(x, 2) == 'v' && C(x, 3) == 'p' && C(x, 6) != '-';
          })) {
        TOznakaBesede *o;
        const int32_t k = v.Branja(f, o);
        for (int32_t r = 0; r < k; ++r)
          if (JzPogledBesed::Ziva(o[r])) stevila.Dodaj(C(v.Msd(o[r]), 6));
      }
      if (f >= 0 || p >= 0)
        for (int32_t w = l; w <= m; ++w)
          v.Izloci(
              w,
              [&](const char *x, B) {
                if (!Glagol(x)) return false;
                const char c2 = C(x, 2), c3 = C(x, 3);
                if (f >= 0 && w != f && Med(c3, "gpv")) return true;
                if (p >= 0 && w != p && c2 == 'p' && (c3 == 'd' || Med(c3, "gpv"))) return true;
                return !stevila.Prazne() && c3 == 'd' && C(x, 6) != '-' && !stevila.Ima(C(x, 6));
              },
              false, true);
    }
    l = m;
  }

  // A multi-word reading needs a sense, unless it is an abbreviation "Oy".
  // (The reading's own fields first: most readings are of one word.)
  for (int32_t w = 0; w < n; ++w) {
    TOznakaBesede *o;
    const int32_t k = v.Branja(w, o);
    for (int32_t r = 0; r < k; ++r) {
      if (!JzPogledBesed::Ziva(o[r]) || o[r].steviloBesed <= 1 || o[r].pomeni[0] != 0) continue;
      const char *m = v.Msd(o[r]);
      if (!(m[0] == 'O' && C(m, 2) == 'y')) IzlociOznako(w, r, 0);
    }
  }
  IzberiBranja();
  return 0;
}

int32_t JzAnalizaSL::UskladiSklonPoPredlogu(int32_t t, const char *skloni, int32_t n) {
  JzPogledBesed v(*this);
  auto ima = [&](char c) { return std::find(skloni, skloni + n, c) != skloni + n; };
  auto ustreza = [&](const char *m, const TOznakaBesede &) {
    switch (m[0]) {
      case 'R': return true;
      case 'S': return ima(C(m, 5));
      case 'Z': return C(m, 11) != 'r' && ima(C(m, 6));
      case 'K': return StevnikVD(m) && ima(C(m, 5));
      case 'P': return Pridevnik(m) && ima(C(m, 6));
      default: return false;
    }
  };
  if (!v.ImaBranje(t, ustreza)) return 0;
  v.Izloci(t, [&](const char *m, const TOznakaBesede &) {
    switch (m[0]) {
      case 'S': return !ima(C(m, 5));
      case 'Z': return C(m, 11) != 'r' && !ima(C(m, 6));
      case 'K': return StevnikVD(m) && !ima(C(m, 5));
      case 'P': return C(m, 2) == 'g' || !ima(C(m, 6));
      case 'G': return true;
      default: return false;
    }
  });
  return 0;
}

int32_t JzAnalizaSL::UskladiSosednjiBesedi(int32_t k) {
  JzPogledBesed v(*this);
  if (!v.VPovedi(k) || !v.VPovedi(k + 1)) return 0;
  using B = const TOznakaBesede &;

  // A modifier before a noun: the next word keeps the readings that agree
  // with one of the modifier's.
  {
    RTrojice t;
    const bool vsi = !v.ImaBranje(k, [&](const char *m, B) {
      if (Pridevnik(m))
        t.Dodaj(C(m, 4), AliPa(m, 12, 5), AliPa(m, 13, 6));
      else if (m[0] == 'Z' && C(m, 11) == 'p' && C(m, 2) != 'z')
        t.Dodaj(C(m, 4), AliPa(m, 15, 5), AliPa(m, 16, 6));
      else if (StevnikVD(m))
        t.Dodaj(C(m, 3), C(m, 4), C(m, 5));
      else if (StevnikG(m))
        t.Dodaj(C(m, 3), AliPa(m, 11, 4), AliPa(m, 12, 5));
      else
        return true;
      return false;
    });
    if (vsi && !t.Prazne())
      v.Izloci(
          k + 1,
          [&](const char *m, B) {
            if (m[0] == 'S' || StevnikVD(m))
              return !t.Katera([&](const T_TROJICA &x) {
                return SpolUjema(C(m, 3), x.spol) && C(m, 4) == x.stevilo && C(m, 5) == x.sklon;
              });
            if (Pridevnik(m) || ZaimekPS(m))
              return !t.Katera([&](const T_TROJICA &x) {
                return C(m, 4) == x.spol && C(m, 5) == x.stevilo && C(m, 6) == x.sklon;
              });
            return false;
          },
          false, true);
  }

  // A noun after a modifier: the modifier keeps the readings that agree
  // with one of the noun's.
  {
    RTrojice t;
    const bool vsi = !v.ImaBranje(k + 1, [&](const char *m, B) {
      if (m[0] == 'S')
        t.Dodaj(C(m, 3), C(m, 4), C(m, 5));
      else if (Pridevnik(m) || ZaimekPS(m))
        t.Dodaj(C(m, 4), C(m, 5), C(m, 6));
      else
        return true;
      return false;
    });
    if (vsi && !t.Prazne()) {
      const bool rodilniki = t.Vse([](const T_TROJICA &x) { return x.sklon == 'r'; });
      const bool mestnikiOrodniki =
          t.Vse([](const T_TROJICA &x) { return x.sklon == 'm' || x.sklon == 'o'; });
      const bool mestnik = t.Katera([](const T_TROJICA &x) { return x.sklon == 'm'; });
      const bool orodnik = t.Katera([](const T_TROJICA &x) { return x.sklon == 'o'; });
      if (rodilniki && v.Je(k, "od")) IzlociOznakeLeme(k, KLJUC_ODA);
      auto ujema = [&](char spol, char stevilo, char sklon) {
        return t.Katera([&](const T_TROJICA &x) {
          return SpolUjema(spol, x.spol) && stevilo == x.stevilo && sklon == x.sklon;
        });
      };
      v.Izloci(
          k,
          [&](const char *m, B o) {
            if (o.steviloBesed > 1) return false;
            if (Pridevnik(m)) return !ujema(C(m, 4), AliPa(m, 12, 5), AliPa(m, 13, 6));
            if (m[0] == 'Z' && C(m, 11) == 'p' && C(m, 2) != 'z')
              return !ujema(C(m, 4), AliPa(m, 15, 5), AliPa(m, 16, 6));
            if (StevnikVD(m) || StevnikG(m)) return !ujema(C(m, 3), AliPa(m, 11, 4), AliPa(m, 12, 5));
            return false;
          },
          false, true);
      // Before a locative or instrumental only, the other cases of nouns
      // and pronouns go.
      if (mestnikiOrodniki)
        v.Izloci(
            k,
            [&](const char *m, B) {
              char sklon = 0;
              if (m[0] == 'S')
                sklon = C(m, 5);
              else if (m[0] == 'Z' && C(m, 11) == 's' && C(m, 2) != 'z')
                sklon = C(m, 6);
              else
                return m[0] == 'K' && C(m, 2) == '-' && C(m, 6) == 'r';
              return !Odprta(sklon) && !(sklon == 'm' && mestnik) && !(sklon == 'o' && orodnik);
            },
            false, true);
    }
  }

  // After a noun or a verb, a locative or an instrumental needs the noun to
  // be one too.
  if (v.VsaZiva(k, [](const char *m) { return m[0] == 'S' || Glagol(m); })) {
    const bool mestnik = v.ImaBranje(k, [](const char *m, B) { return m[0] == 'S' && C(m, 5) == 'm'; });
    const bool orodnik = v.ImaBranje(k, [](const char *m, B) { return m[0] == 'S' && C(m, 5) == 'o'; });
    if (!(mestnik && orodnik))
      v.Izloci(
          k + 1,
          [&](const char *m, B) {
            char sklon = 0;
            if (m[0] == 'S' || StevnikVD(m))
              sklon = C(m, 5);
            else if (Pridevnik(m) || ZaimekPS(m))
              sklon = C(m, 6);
            return (sklon == 'm' && !mestnik) || (sklon == 'o' && !orodnik);
          },
          false, true);
  }
  return 0;
}
