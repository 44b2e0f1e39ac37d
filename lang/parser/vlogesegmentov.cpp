// JzAnaliza1, the segments' roles and texts from the chosen cover
// (lang/parser/analiza1.h lists its files): clause numbers, continuation
// states, the readings and senses the chosen analyses use, and in the
// writing pass each segment's text: its analyses, references rewritten as
// segment and alternative numbers, the antecedent of a relative clause, and
// pronouns and place adverbials resolved against the discourse context.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/kandidati.h"
#include "lang/parser/pogledbesed.h"

namespace {

constexpr int32_t NAJVEC_OBRATOV = 20;
constexpr int32_t NAJVEC_NAVEDENIH_ALTERNATIV = 10;
constexpr int32_t NAJVEC_GLOBINE_SKLICEV = 200;  // nested references one numbering follows
constexpr int32_t NAJVEC_STEVILCENJ = 20000;     // clauses numbered by one pass
constexpr size_t VELIKOST_BESEDILA_SEGMENTA = 120000;
constexpr size_t VELIKOST_DELOVNEGA = 12000;  // one analysis with its references rewritten
constexpr size_t NAJVEC_STAVKA = 4999;        // what a clause text may grow to by insertions
constexpr int32_t NAJVEC_SKLICEV_SEZNAMA = 200;
constexpr int32_t NAJVEC_POSKUSOV_PREDHODNIKA = 5;

int32_t ZacetekKandidata(const T_KANDIDAT_STAVKA &c) {
  return c.prvaBeseda >= 0 ? c.prvaBeseda : c.ohranjenZacetek;
}
bool EnakRazpon(const T_KANDIDAT_STAVKA &x, const T_KANDIDAT_STAVKA &y) {
  return ZacetekKandidata(x) == ZacetekKandidata(y) && x.koncnaBeseda == y.koncnaBeseda;
}

// The clause numbers of a reference "(@a,b,..." at p: how many were read
// (at most `najvec`), *konec just past the list.
int32_t PreberiSeznamSklicev(const char *p, int32_t *stevilke, int32_t najvec, const char **konec) {
  int32_t n = 0;
  const char *q = p + 2;
  for (;;) {
    int32_t v;
    const int32_t cifer = PreberiDesetisko(q, &v);
    if (cifer == 0) break;
    if (n < najvec) stevilke[n++] = v;  // -1 for a number past INT32_MAX: named no candidate
    q += cifer;
    if (*q != ',' || q[1] < '0' || q[1] > '9') break;
    ++q;
  }
  *konec = q;
  return n;
}

// A text of at most `kapaciteta` - 1 characters, NUL-terminated; a refused
// append changes nothing.
struct T_BESEDILO {
  char *t;
  size_t n, kapaciteta;
  bool Dodaj(const char *s, size_t m) {
    if (n + m + 1 > kapaciteta) return false;
    std::memcpy(t + n, s, m);
    n += m;
    t[n] = 0;
    return true;
  }
  bool Dodaj(const char *s) { return Dodaj(s, std::strlen(s)); }
  // Puts s in at p when the text stays within `meja` characters.
  bool Vstavi(size_t p, const char *s, size_t meja) {
    const size_t m = std::strlen(s);
    if (p > n || n + m > meja || n + m + 1 > kapaciteta) return false;
    std::memmove(t + p + m, t + p, n - p + 1);
    std::memcpy(t + p, s, m);
    n += m;
    return true;
  }
  void Odstrani(size_t p, size_t m) {
    std::memmove(t + p, t + p + m, n - p - m + 1);
    n -= m;
  }
};

class JzVloge {
 public:
  JzVloge(JzAnaliza1 &a) : a_(a) {}

  int32_t Ostevilci(int32_t k, int32_t *stevec, char c, char f, int32_t globina);
  int32_t Doloci(int32_t prehod, char *besedilo, int64_t najboljsa, int32_t stevilo, const int32_t *izbrani,
                 const int32_t *alternative);

 private:
  T_KANDIDAT_STAVKA &K(int32_t i) { return a_.kandidati[i]; }
  int32_t Stikalo() const { return a_.parametri ? a_.parametri->samoPrvaAnaliza : 0; }
  // The candidate that creation index n names now, -1 for none.
  int32_t Prevedi(int32_t n) {
    if (n < 0 || n >= a_.steviloKandidatov) return -1;
    const int32_t r = a_.kandidati[n].prevod;
    return r >= 0 && r < a_.steviloKandidatov ? r : -1;
  }
  // The number of a numbered candidate of r's span (0 none), and the
  // largest alternative number among those of that number other than r.
  int32_t StevilkaRazpona(int32_t r, int32_t *najvecAlternativ) {
    int32_t stevilka = 0;
    *najvecAlternativ = -1;
    for (int32_t j = 0; j < a_.steviloKandidatov; ++j)
      if (K(j).stevilkaStavka > 0 && EnakRazpon(K(j), K(r)) &&
          (stevilka == 0 || K(j).stevilkaStavka == stevilka)) {
        stevilka = K(j).stevilkaStavka;
        if (j != r) *najvecAlternativ = std::max(*najvecAlternativ, K(j).stevilkaAlternative);
      }
    return stevilka;
  }
  void OstevilciSeznam(int32_t k, const int32_t *sklici, int32_t n, int32_t *stevec, char c, char f,
                       int32_t globina);

  // The units of a clause's word list, walked over its words: for each
  // listed reading (words-record index) and its word.
  template <class F>
  void ZaBranja(const T_KANDIDAT_STAVKA &c, F &&f);
  void IzberiBranja(const T_KANDIDAT_STAVKA &c);
  void OznaciBranja(const T_KANDIDAT_STAVKA &c);
  void PocistiOznake(const T_KANDIDAT_STAVKA &c);
  int32_t IzberiPomene(const char *t);

  int32_t SegmentStavka(int32_t stevilka);
  bool Prepisi(int32_t j, const char *t, T_BESEDILO &cilj);
  void Popravi(int32_t j, T_BESEDILO &d);
  void Predhodnik(int32_t j, T_BESEDILO &d);
  int64_t Oceni(int32_t j, const char *t, int32_t *rezultat);
  void Kontekst(int32_t j, T_BESEDILO &d);
  bool Vstavi(int32_t j, T_BESEDILO &d, size_t p, const char *predpona, const char *vsebina, bool oceni);
  const char *Vloga(const char *p, const char *vloga) const;
  void Segment(int32_t s, int32_t stevilka, int32_t prehod, const int32_t *alternative, T_BESEDILO &b,
               int32_t *napaka);
  void Nadaljevanja(int32_t s, int32_t stevilka, bool vloga, int32_t odmik);

  JzAnaliza1 &a_;
  JzKontekst *kontekst_ = nullptr;
  RTabela<char> delovno_;
  RTabela<char> kopija_;
  RTabela<uint8_t> naPoti_;  // per candidate: being numbered
  int32_t stevilcenj_ = 0;
};

// ---- Numbering --------------------------------------------------------------

int32_t JzVloge::Ostevilci(int32_t k, int32_t *stevec, char c, char f, int32_t globina) {
  if (k < 0 || k >= a_.steviloKandidatov || globina > NAJVEC_GLOBINE_SKLICEV) return 0;
  T_KANDIDAT_STAVKA &kand = K(k);
  if (kand.stevilkaStavka > 5) return 0;
  // References that lead back to a clause being numbered, or a web of
  // them, would be followed without end.
  if (naPoti_.VrniStevilo() == 0) {
    naPoti_.Ustvari(static_cast<size_t>(a_.steviloKandidatov));
    std::memset(naPoti_.VrniElemente(), 0, naPoti_.VrniStevilo());
  }
  if (naPoti_[static_cast<size_t>(k)] || ++stevilcenj_ > NAJVEC_STEVILCENJ) return 0;
  struct T_NA_POTI {
    uint8_t &b;
    ~T_NA_POTI() { b = 0; }
  } naPoti{naPoti_[static_cast<size_t>(k)] = 1};
  const int32_t zacetek = ZacetekKandidata(kand);
  for (int32_t s = 0; s < a_.steviloSegmentov; ++s) {
    T_SEGMENT &g = a_.segmenti[s];
    if (g.zacetek >= zacetek && g.konec <= kand.koncnaBeseda && g.stevilkaStavka <= *stevec)
      g.stevilkaStavka = *stevec;
  }
  if (kand.stevilkaStavka == 0 || kand.stevilkaStavka == *stevec) kand.stevilkaStavka = *stevec;
  kand.stevilkaAlternative = 0;
  kand.crkaKonteksta = static_cast<uint8_t>(c);
  kand.crkaOkvirja = static_cast<uint8_t>(f);
  ++*stevec;
  const char *t = BesediloKandidata(a_, k);
  if (Zacne(t, "(-STA") && f == '-' && ZnakDrevesa(t, 10)) f = ZnakDrevesa(t, 10);
  char kontekst = '-';
  for (const char *p = t; *p;) {
    if (Zacne(p, "(-ORI")) {
      p += std::max(DolzinaPoddrevesa(p, 0), 1);
      continue;
    }
    if (Zacne(p, "(-GOV") || Zacne(p, "(-ODVp") || Zacne(p, "(-ODVv")) {
      kontekst = 'o';
    } else if (kontekst == 'o' && p[0] == ')' && p[1] == ')') {
      kontekst = '-';
    } else if (p[0] == '(' && p[1] == '@') {
      int32_t sklici[NAJVEC_SKLICEV_SEZNAMA];
      const char *konec;
      const int32_t n = PreberiSeznamSklicev(p, sklici, NAJVEC_SKLICEV_SEZNAMA, &konec);
      OstevilciSeznam(k, sklici, n, stevec, kontekst, f, globina);
      p = konec;
      continue;
    }
    ++p;
  }
  return 0;
}

void JzVloge::OstevilciSeznam(int32_t k, const int32_t *sklici, int32_t n, int32_t *stevec, char c, char f,
                              int32_t globina) {
  int32_t prva = -1;
  for (int32_t e = 0; e < n; ++e) {
    if (Stikalo() == 1 && e > 0) break;
    const int32_t r = Prevedi(sklici[e]);
    if (r < 0 || r == k) continue;
    int32_t najvecAlternativ;
    const int32_t stevilkaRazpona = StevilkaRazpona(r, &najvecAlternativ);
    if (prva < 0 && K(r).stevilkaStavka == 0 && stevilkaRazpona == 0 && K(r).stevilkaAlternative <= 0) {
      prva = *stevec;
      Ostevilci(r, stevec, c, f, globina + 1);
      continue;
    }
    const int32_t stevilka = prva >= 0 ? prva : stevilkaRazpona > 0 ? stevilkaRazpona : *stevec;
    const int32_t shranjen = *stevec;
    *stevec = stevilka;
    Ostevilci(r, stevec, c, f, globina + 1);
    *stevec = std::max(shranjen, *stevec);
    K(r).stevilkaAlternative = najvecAlternativ + 1;
    if (prva < 0) prva = stevilka;
  }
}

// ---- Readings and senses ----------------------------------------------------

template <class F>
void JzVloge::ZaBranja(const T_KANDIDAT_STAVKA &c, F &&f) {
  const JzPodatkiBesedila *v = a_.vhod;
  if (!v || !a_.seznamA || c.prvaBeseda < 0) return;
  for (int32_t p = c.prvaBeseda; p < c.koncnaBeseda;) {
    const int64_t i = static_cast<int64_t>(c.seznam) + (p - c.prvaBeseda);
    const int32_t u = i >= 0 && i < a_.dolzinaSeznamovKandidatov && i < a_.kapacitetaSeznamovKandidatov
                          ? a_.seznamA[i]
                          : -1;
    if (u < 0 || u >= a_.steviloEnot || !a_.enote) {
      ++p;
      continue;
    }
    const T_ENOTA &e = a_.enote[u];
    int32_t w = a_.prvaBeseda + p;
    for (int32_t k = 0; k < e.steviloElementov && k < NAJVEC_ELEMENTOV_ENOTE; ++k) {
      const int32_t r = e.branja[k];
      if (w < 0 || w >= v->steviloBesed) break;
      int32_t korak = 1;
      if (r >= v->prvaOznaka[w] && r < v->prvaOznaka[w] + v->steviloOznak[w]) {
        f(w, r);
        korak = std::max(v->oznake[r].steviloBesed, 1);
      }
      w += korak;
    }
    p += std::max<int32_t>(e.razpon, 1);
  }
}

void JzVloge::IzberiBranja(const T_KANDIDAT_STAVKA &c) {
  JzPodatkiBesedila *v = a_.vhod;
  ZaBranja(c, [&](int32_t w, int32_t r) {
    if (!v->izbraniPomen[w]) v->izbranaOznaka[w] = r - v->prvaOznaka[w];
  });
}

void JzVloge::OznaciBranja(const T_KANDIDAT_STAVKA &c) {
  JzPodatkiBesedila *v = a_.vhod;
  ZaBranja(c, [&](int32_t, int32_t r) { v->oznake[r].idOznake |= OZNAKA_OHRANJENA; });
}

void JzVloge::PocistiOznake(const T_KANDIDAT_STAVKA &c) {
  for (int32_t p = ZacetekKandidata(c); p < c.koncnaBeseda; ++p) {
    TOznakaBesede *o;
    int32_t n;
    if (!BranjaBesede(a_.vhod, a_.prvaBeseda + p, o, n)) continue;
    for (int32_t r = 0; r < n; ++r) o[r].idOznake &= ~OZNAKA_OHRANJENA;
  }
}

// Every leaf "{lemma;senses}" followed by a word group names the senses of
// those words: the first one the word's chosen reading has becomes its
// chosen sense, unless it has one. -1 for a word outside the sentence.
int32_t JzVloge::IzberiPomene(const char *t) {
  JzPodatkiBesedila *v = a_.vhod;
  if (!v) return 0;
  for (const char *p = std::strchr(t, '{'); p; p = std::strchr(p + 1, '{')) {
    const char *z = std::strchr(p, '}');
    if (!z) break;
    if (z[1] != '[') continue;
    const char *pc = static_cast<const char *>(std::memchr(p, ';', static_cast<size_t>(z - p)));
    uint32_t pomeni[16];
    int32_t steviloPomenov = 0;
    for (const char *q = pc ? pc + 1 : z; q < z && steviloPomenov < 16;) {
      uint32_t id;
      const int32_t cifer = PreberiSestnajstisko(q, &id);
      if (cifer == 0) break;
      if (id) pomeni[steviloPomenov++] = id;
      q += cifer;
      if (*q == ',') ++q;
    }
    for (const char *q = z + 2; *q && *q != ']';) {
      if (*q == '/' || *q == ',') {
        ++q;
        continue;
      }
      int32_t polozaj;
      const int32_t cifer = PreberiDesetisko(q, &polozaj);
      if (cifer == 0) break;
      q += cifer;
      if (polozaj < a_.prvaBeseda || polozaj >= a_.prvaBeseda + a_.steviloBesed || polozaj >= v->steviloBesed)
        return -1;
      if (v->izbraniPomen[polozaj]) continue;
      const int32_t izbrana = v->izbranaOznaka[polozaj];
      if (izbrana < 0 || izbrana >= v->steviloOznak[polozaj]) continue;
      const TOznakaBesede &o = v->oznake[v->prvaOznaka[polozaj] + izbrana];
      for (int32_t m = 0; m < steviloPomenov && !v->izbraniPomen[polozaj]; ++m)
        for (size_t k = 0; const uint32_t id = o.VrniPomen(k); ++k)
          if (id == pomeni[m]) {
            v->izbraniPomen[polozaj] = static_cast<int32_t>(id);
            break;
          }
    }
  }
  return 0;
}

// ---- Writing ----------------------------------------------------------------

// The segment of the result record that will hold clause `stevilka`, -1
// when no segment of the sentence holds it: the segments before it that
// stay segments of their own once continuations are merged.
int32_t JzVloge::SegmentStavka(int32_t stevilka) {
  if (stevilka <= 0) return -1;
  int32_t pred = 0;
  for (int32_t s = 0; s < a_.steviloSegmentov; ++s) {
    const T_SEGMENT &g = a_.segmenti[s];
    if (g.stevilkaStavka == stevilka) return (a_.izhod ? a_.izhod->steviloSegmentov : 0) + pred;
    if (g.pokritost != 1 && (s == 0 || a_.segmenti[s - 1].kodaMeje == 0 || g.vloga)) ++pred;
  }
  return -1;
}

// The clause text with every reference rewritten as "@segment.alternative";
// a reference to no candidate, or to a clause no segment holds, is left
// out. False when it does not fit.
bool JzVloge::Prepisi(int32_t j, const char *t, T_BESEDILO &cilj) {
  for (const char *p = t; *p;) {
    if (p[0] != '(' || p[1] != '@') {
      const char *q = std::strstr(p + 1, "(@");
      const size_t m = q ? static_cast<size_t>(q - p) : std::strlen(p);
      if (!cilj.Dodaj(p, m)) return false;
      p += m;
      continue;
    }
    int32_t sklici[NAJVEC_SKLICEV_SEZNAMA];
    const char *konec;
    const int32_t n = PreberiSeznamSklicev(p, sklici, NAJVEC_SKLICEV_SEZNAMA, &konec);
    const size_t zacetek = cilj.n;
    if (!cilj.Dodaj("(@")) return false;
    int32_t zapisanih = 0;
    for (int32_t e = 0; e < n; ++e) {
      if (Stikalo() == 1 && e > 0) break;
      const int32_t r = Prevedi(sklici[e]);
      if (r < 0) continue;
      const int32_t segment = SegmentStavka(K(r).stevilkaStavka);
      if (segment < 0) continue;
      char niz[32];
      std::snprintf(niz, sizeof niz, "%s%d.%d", zapisanih ? "," : "", segment, K(r).stevilkaAlternative);
      if (!cilj.Dodaj(niz)) return false;
      ++zapisanih;
      K(r).sklicujociStavek = j;
    }
    if (zapisanih == 0) cilj.Odstrani(zacetek + 1, 1);  // "()", an empty child
    p = konec;
  }
  return true;
}

// The context letters of a full clause written into its frame.
void JzVloge::Popravi(int32_t j, T_BESEDILO &d) {
  const char c = static_cast<char>(K(j).crkaKonteksta), f = static_cast<char>(K(j).crkaOkvirja);
  if (ZnakDrevesa(d.t, 4) != 'A' || !c || c == '-' || d.n <= 10) return;
  d.t[7] = c;
  if (a_.jezik == TJT_JEZIK_EN && c == 'o' && (f == 'p' || f == 'e')) {
    char &z = d.t[10];
    z = z == 'p' ? 's' : z == 'e' ? 'p' : z == 'j' ? 'r' : z;
  }
}

int64_t JzVloge::Oceni(int32_t j, const char *t, int32_t *rezultat) {
  int64_t ocena = 0;
  // A scoring may record the clause on the frame stack; the stack is the
  // searches', not this step's.
  const int32_t okvirjev = a_.steviloOkvirjev;
  *rezultat = a_.ocenjevalnik ? a_.ocenjevalnik->OceniStavek(t, &ocena, &K(j).stanje, 0, 1, 0, 1) : -1;
  a_.steviloOkvirjev = okvirjev;
  return ocena;
}

// Inserts predpona + vsebina + ")" at p when the clause stays within its
// bound; with `oceni` the clause is scored and keeps the insertion only at
// -1000 or more (its "(-ORI;" then becomes "(-ORI:").
bool JzVloge::Vstavi(int32_t j, T_BESEDILO &d, size_t p, const char *predpona, const char *vsebina,
                     bool oceni) {
  const size_t m = std::strlen(predpona) + std::strlen(vsebina) + 1;
  if (d.n + m > NAJVEC_STAVKA || m >= kopija_.VrniStevilo()) return false;
  char *k = kopija_.VrniElemente();
  std::snprintf(k, kopija_.VrniStevilo(), "%s%s)", predpona, vsebina);
  if (!d.Vstavi(p, k, NAJVEC_STAVKA)) return false;
  if (!oceni) return true;
  int32_t rezultat;
  const int64_t ocena = Oceni(j, d.t, &rezultat);
  if (rezultat == 0 && ocena >= -1000) {
    if (char *o = std::strstr(d.t + p, "(-ORI;")) o[5] = ':';
    return true;
  }
  d.Odstrani(p, m);
  return false;
}

// A relative clause gets a copy of the noun phrase it depends on, from the
// clause that refers to it.
void JzVloge::Predhodnik(int32_t j, T_BESEDILO &d) {
  const int32_t sklicujoci = K(j).sklicujociStavek;
  if (sklicujoci < 0 || sklicujoci >= a_.steviloKandidatov || sklicujoci == j) return;
  const char *r = BesediloKandidata(a_, sklicujoci);
  char iskani[24];
  std::snprintf(iskani, sizeof iskani, "(@%d", K(j).lastniIndeks);
  const char *q = r;
  for (q = std::strstr(r, iskani); q; q = std::strstr(q + 1, iskani)) {
    const char z = q[std::strlen(iskani)];
    if (z < '0' || z > '9') break;
  }
  if (!q) return;
  const char *pfr = nullptr;
  for (const char *p = std::strstr(r, "(-PFR"); p && p < q; p = std::strstr(p + 1, "(-PFR")) pfr = p;
  if (!pfr) return;
  // The innermost "(-SFR" around the reference that holds that PFR:
  // walking back, a "(" with nothing open after it encloses the reference.
  const char *sfr = nullptr;
  int32_t zaprtih = 0;
  for (const char *p = q - 1; p >= r; --p) {
    if (*p == ')') {
      ++zaprtih;
    } else if (*p == '(') {
      if (zaprtih > 0) {
        --zaprtih;
      } else if (Zacne(p, "(-SFR") && p < pfr) {
        sfr = p;
        break;
      }
    }
  }
  if (!sfr) return;
  // The copy: the phrase up to its PFR, word groups emptied, the brackets
  // it leaves open closed, its sign "-".
  char *kopija = kopija_.VrniElemente();
  const size_t meja = kopija_.VrniStevilo() - 1;
  size_t n = 0;
  int32_t odprtih = 0;
  for (const char *p = sfr; p < pfr && n + 2 < meja;) {
    if (*p == '[') {
      kopija[n++] = '[';
      if (p[1] == '/') kopija[n++] = '/';
      while (p < pfr && *p != ']') ++p;
      continue;
    }
    odprtih += *p == '(' ? 1 : *p == ')' ? -1 : 0;
    kopija[n++] = *p++;
  }
  while (n > 0 && kopija[n - 1] == ',') --n;
  for (; odprtih > 0 && n < meja; --odprtih) kopija[n++] = ')';
  kopija[n] = 0;
  if (odprtih != 0 || n < 2) return;
  kopija[1] = '-';
  RTabela<char> predhodnik(n + 1);
  std::memcpy(predhodnik.VrniElemente(), kopija, n + 1);
  // Where it goes: after the first OSZ, NOZ or PRZ of the constituent that
  // frame letter 6 names (a second one of that name is tried).
  char ime[6] = "(-PDO";
  const char l6 = ZnakDrevesa(d.t, 6);
  if (!l6) return;
  if (l6 != '0') ime[1] = l6, ime[2] = 0;
  const char *c = d.t;
  for (int32_t poskus = 0; poskus < 2; ++poskus) {
    c = std::strstr(c, ime);
    if (!c) return;
    const char *konecClena = c + DolzinaPoddrevesa(c, 0);
    for (const char *h = c + 1; h < konecClena; ++h) {
      if (!(Zacne(h, "(-OSZ") || Zacne(h, "(-NOZ") || Zacne(h, "(-PRZ"))) continue;
      const size_t za = static_cast<size_t>(h - d.t) + static_cast<size_t>(DolzinaPoddrevesa(h, 0));
      if (!Zacne(d.t + za, ",(-ORI")) Vstavi(j, d, za, ",(-ORI;", predhodnik.VrniElemente(), false);
      return;
    }
    c = c + 1;
  }
}

// The role a member node gives the phrases inside it (its code, whatever
// its sign), else the one before.
const char *JzVloge::Vloga(const char *p, const char *vloga) const {
  static const struct {
    const char *koda, *vloga;
  } kVloge[] = {{"OSB", "OSB"}, {"PR1", "PR1"}, {"PR2", "PR2"}, {"PR3", "PR3"},
                {"PR4", "PR4"}, {"PRI", "PR3"}, {"PRD", "PR4"}, {"PDO", "PDO"}};
  for (const auto &v : kVloge)
    if (ImaNaMestu(p, 2, v.koda)) return v.vloga;
  return vloga;
}

// The clause's noun phrases and place adverbials against the discourse
// context: resolved ones get their antecedent, the others are remembered.
void JzVloge::Kontekst(int32_t j, T_BESEDILO &d) {
  JzKontekst &x = *kontekst_;
  const char *vloga = nullptr;
  for (size_t i = 1; i < d.n;) {
    const char *p = d.t + i;
    if (*p != '(') {
      ++i;
      continue;
    }
    if (p[1] == '*' || Zacne(p, "(-STA") || Zacne(p, "(-ORI")) {
      i += static_cast<size_t>(std::max(DolzinaPoddrevesa(p, 0), 1));
      continue;
    }
    vloga = Vloga(p, vloga);
    const size_t dolzina = static_cast<size_t>(std::max(DolzinaPoddrevesa(p, 0), 1));
    const char crka = ZnakDrevesa(p, 5);
    if (ImaNaMestu(p, 2, "PDO") && (crka == 'a' || crka == 'c' || crka == 'j') &&
        ImaNaMestu(p, 6, ":(-PRF:(-PRSo:{")) {
      uint32_t e = 0;
      const uint32_t pomen = PrviPomenLista(p + 20);
      if (pomen && a_.zbirka)
        a_.zbirka->VrniPodatkeVzorca(pomen, nullptr, nullptr, nullptr, nullptr, &e, nullptr);
      const bool kraj = pomen && a_.zbirka &&
                        (static_cast<int32_t>(e) == a_.zbirka->VrniParameter(66) ||
                         static_cast<int32_t>(e) == a_.zbirka->VrniParameter(65) ||
                         static_cast<int32_t>(e) == a_.zbirka->VrniParameter(67));
      const std::string_view poddrevo(p, dolzina);
      if (kraj && poddrevo.find("(-VEZ") == std::string_view::npos) {
        const char *ant =
            x.Poisci(0, vloga ? vloga : "PDO", 'P', crka == 'a' ? 'j' : crka, '-', '-', nullptr);
        const char a5 = ant ? ZnakDrevesa(ant, 5) : 0;
        // A converted place antecedent ("here" for "there") is left open.
        if (ant && !((crka == 'a' && a5 == 'j') || (crka == 'j' && a5 == 'a')) && !Vsebuje(d.t, "PRP"))
          Vstavi(j, d, i + dolzina, ",(-ORI:", ant, false);
      }
      i += dolzina;
      continue;
    }
    if (!Zacne(p, "(-SFR")) {
      ++i;
      continue;
    }
    // A noun phrase: its head is the first OSZ, NOZ or SAM in it outside
    // nested phrases and clauses.
    const char *glava = nullptr;
    for (size_t k = 1; k < dolzina;) {
      const char *h = p + k;
      if (*h == '(' && (Zacne(h, "(-SFR") || Zacne(h, "(-STA"))) {
        k += static_cast<size_t>(std::max(DolzinaPoddrevesa(h, 0), 1));
        continue;
      }
      if (Zacne(h, "(-OSZ") || Zacne(h, "(-NOZ") || Zacne(h, "(-SAM")) {
        glava = h;
        break;
      }
      ++k;
    }
    const std::string_view fraza(p, dolzina);
    const bool prosta =
        fraza.find("(-ORI") == std::string_view::npos && fraza.find("(-VPR") == std::string_view::npos;
    if (glava && ZnakDrevesa(glava, 5) == 'd') {
      i += dolzina;
      continue;
    }
    bool najden = false, razresen = false;
    if (glava) {
      const bool sam = Zacne(glava, "(-SAM");
      const char l6 = ZnakDrevesa(glava, 6), l7 = ZnakDrevesa(glava, 7), l8 = ZnakDrevesa(glava, 8);
      const bool osebek = vloga && !std::strcmp(vloga, "OSB");
      const char dolocnost =
          (a_.jezik == TJT_JEZIK_SL && osebek) || (a_.jezik == TJT_JEZIK_EN && (l7 == 'm' || l7 == 'z'))
              ? 'd'
              : '-';
      const size_t za = static_cast<size_t>(glava - d.t) + static_cast<size_t>(DolzinaPoddrevesa(glava, 0));
      for (int32_t rang = 0; rang < NAJVEC_POSKUSOV_PREDHODNIKA && !razresen; ++rang) {
        const char *ant = sam ? x.Poisci(rang, vloga ? vloga : "", 'M', l7, l6, dolocnost, glava)
                              : x.Poisci(rang, vloga ? vloga : "", l8, l7, l6, dolocnost, nullptr);
        if (!ant) break;
        najden = true;
        if (const char *jed = std::strstr(ant, "(-JED")) {
          const int32_t m = DolzinaPoddrevesa(jed, 0);
          if (m < 1000 && std::string_view(d.t, d.n).find(std::string_view(jed, static_cast<size_t>(m))) !=
                              std::string_view::npos)
            continue;
        }
        razresen = Vstavi(j, d, za, ",(-ORI;", ant, true);
      }
    }
    if (!najden && prosta && vloga) x.Dodaj(vloga, d.t + i);
    i += static_cast<size_t>(std::max(DolzinaPoddrevesa(d.t + i, 0), 1));
  }
  // A clause of phrases and connectives only: its first argument, when its
  // phrase is a plain one, is remembered as a third-argument referent.
  if (ZnakDrevesa(d.t, 4) == 'A') return;
  for (size_t i = 1; i < d.n; ++i) {
    const char *p = d.t + i;
    if (*p != '(' || !(ImaNaMestu(p, 2, "OSB") || ImaNaMestu(p, 2, "PR4") || ImaNaMestu(p, 2, "PR3") ||
                       ImaNaMestu(p, 2, "PRD") || ImaNaMestu(p, 2, "PRI")))
      continue;
    const std::string_view clen(p, static_cast<size_t>(DolzinaPoddrevesa(p, 0)));
    const size_t f = clen.find("(-SFR");
    if (f == std::string_view::npos) return;
    const std::string_view fraza = clen.substr(f, static_cast<size_t>(DolzinaPoddrevesa(p + f, 0)));
    for (const char *v : {"(-ORI", "(-VPR", "(-OSZ", "(-NOZ"})
      if (fraza.find(v) != std::string_view::npos) return;
    x.Dodaj("PR3", p);
    return;
  }
}

// Segment s's clause numbers set, its head becomes -1 and every later
// segment of the clause a continuation.
void JzVloge::Nadaljevanja(int32_t s, int32_t stevilka, bool vloga, int32_t odmik) {
  a_.segmenti[s].pokritost = -1;
  if (vloga) a_.segmenti[s].vloga = 1;
  int32_t zadnji = s;
  for (int32_t t = s + 1; t < a_.steviloSegmentov; ++t) {
    T_SEGMENT &g = a_.segmenti[t];
    if (g.stevilkaStavka != stevilka) continue;
    g.pokritost = t == zadnji + 1 ? 1 : 2;
    if (vloga) {
      g.vloga = 1;
      if (g.pokritost == 2) g.besediloSegmenta = odmik;
    }
    zadnji = t;
  }
}

void JzVloge::Segment(int32_t s, int32_t stevilka, int32_t prehod, const int32_t *alternative, T_BESEDILO &b,
                      int32_t *napaka) {
  Nadaljevanja(s, stevilka, false, 0);
  const int32_t stikalo = Stikalo();
  const int32_t n = a_.steviloKandidatov;
  b.n = 0;
  b.t[0] = 0;
  bool naprej = true;
  for (int32_t u = 0; u < NAJVEC_OBRATOV && naprej; ++u) {
    int32_t vzeti = -1;
    for (int32_t j = 0; j < n && vzeti < 0; ++j) {
      int32_t c = -1;
      if (alternative[0] >= 0 && u > 0 && alternative[0] < n && EnakRazpon(K(j), K(alternative[0]))) {
        if (u >= NAJVEC_NAVEDENIH_ALTERNATIV || alternative[u] < 0 || alternative[u] >= n) {
          naprej = false;
          break;
        }
        c = alternative[u];
      } else if (K(j).stevilkaStavka == stevilka && K(j).stevilkaAlternative == u) {
        c = j;
      }
      if (c < 0) continue;
      if (K(c).nadomestni) {
        PocistiOznake(K(c));
        continue;
      }
      vzeti = c;
    }
    if (vzeti < 0) break;
    const T_KANDIDAT_STAVKA &c = K(vzeti);
    if (u == 0) {
      IzberiBranja(c);
      if (prehod == 1 && IzberiPomene(BesediloKandidata(a_, vzeti)) < 0) {
        *napaka = 1;
        return;
      }
    }
    if (stikalo == 0 || u < stikalo) OznaciBranja(c);
    if (prehod == 0) {
      b.Dodaj("*");
      continue;
    }
    const char *t = BesediloKandidata(a_, vzeti);
    if (b.n + std::strlen(t) + 100 >= b.kapaciteta) break;
    T_BESEDILO d{delovno_.VrniElemente(), 0, delovno_.VrniStevilo()};
    d.t[0] = 0;
    if (!Prepisi(vzeti, t, d)) break;
    Popravi(vzeti, d);
    if (ZnakDrevesa(d.t, 4) == 'A' && ZnakDrevesa(d.t, 5) == 'r' && s > 0) {
      Predhodnik(vzeti, d);
      if (d.n < 5000) {
        int32_t rezultat;
        Oceni(vzeti, d.t, &rezultat);
        if (char *o = std::strstr(d.t, "(-ORI;")) o[5] = ':';
      }
    }
    if (u == 0 && d.n < 5000 && kontekst_) Kontekst(vzeti, d);
    const size_t zacetek = b.n;
    if (!b.Dodaj(u == 0 ? "*" : "&") || !b.Dodaj("(-POV:") || !b.Dodaj(d.t, d.n) || !b.Dodaj(")")) {
      b.n = zacetek;
      b.t[zacetek] = 0;
      break;
    }
  }
  int32_t odmik = 0;
  if (b.n > 0 && prehod == 1) {
    a_.kontekst.PotrdiUtezi();
    a_.kontekstNavedka.PotrdiUtezi();
    odmik = a_.izhod ? a_.izhod->DodajNiz(b.t) : -1;
    if (odmik < 0) {
      *napaka = 1;
      return;
    }
    a_.segmenti[s].besediloSegmenta = odmik;
  } else if (b.n == 0 && prehod == 1) {
    a_.kontekst.Ponastavi();
    a_.kontekstNavedka.Ponastavi();
  }
  if (b.n > 0) Nadaljevanja(s, stevilka, true, odmik);
}

int32_t JzVloge::Doloci(int32_t prehod, char *besedilo, int64_t najboljsa, int32_t stevilo,
                        const int32_t *izbrani, const int32_t *alternative) {
  if (!a_.segmenti || !a_.kandidati || !besedilo) return 0;
  delovno_.Ustvari(VELIKOST_DELOVNEGA);
  kopija_.Ustvari(VELIKOST_DELOVNEGA);
  if (prehod == 1) {
    const uint8_t z = a_.zastaviceStavka;
    kontekst_ = z & 1 ? &a_.kontekstNavedka : &a_.kontekst;
    if ((z & 1) && (z & 2)) a_.kontekstNavedka.Ponastavi();
  }
  for (int32_t s = 0; s < a_.steviloSegmentov; ++s) a_.segmenti[s].stevilkaStavka = 0;
  for (int32_t j = 0; j < a_.steviloKandidatov; ++j) a_.kandidati[j].stevilkaStavka = 0;
  int32_t stevec = 1;
  int32_t naslednji = 0;
  T_BESEDILO b{besedilo, 0, VELIKOST_BESEDILA_SEGMENTA};
  for (int32_t s = 0; s < a_.steviloSegmentov; ++s) {
    if (a_.prekinjeno || (a_.zbirka && a_.zbirka->JePrekinjeno())) {
      a_.prekinjeno = 1;
      return -1;
    }
    T_SEGMENT &g = a_.segmenti[s];
    if (g.besediloSegmenta != 0 || g.pokritost > 0) continue;
    if (g.stevilkaStavka == 0) {
      while (naslednji < stevilo && izbrani[naslednji] >= 0 && izbrani[naslednji] < a_.steviloKandidatov &&
             ZacetekKandidata(K(izbrani[naslednji])) < g.zacetek)
        ++naslednji;
      if (naslednji < stevilo && izbrani[naslednji] >= 0 && izbrani[naslednji] < a_.steviloKandidatov &&
          ZacetekKandidata(K(izbrani[naslednji])) == g.zacetek) {
        const int32_t k = izbrani[naslednji++];
        Ostevilci(k, &stevec, '-', '-', 0);
        if (najboljsa == INT64_MIN) {
          int32_t alternativa = 1;
          for (int32_t j = 0; j < a_.steviloKandidatov; ++j)
            if (j != k && K(j).stevilkaStavka == 0 && EnakRazpon(K(j), K(k))) {
              K(j).stevilkaStavka = K(k).stevilkaStavka;
              K(j).stevilkaAlternative = alternativa++;
            }
        }
      }
      if (g.stevilkaStavka == 0) continue;
    }
    int32_t napaka = 0;
    Segment(s, g.stevilkaStavka, prehod, alternative, b, &napaka);
    if (napaka) return -1;
  }
  return 0;
}

}  // namespace

int32_t JzAnaliza1::OstevilciStavek(int32_t kandidat, int32_t *stevec, char crka, char crkaOkvirja) {
  return stevec ? JzVloge(*this).Ostevilci(kandidat, stevec, crka, crkaOkvirja, 0) : 0;
}

int32_t JzAnaliza1::DolociVlogeSegmentov(int32_t prehod, char *besedilo, int64_t najboljsaOcena,
                                         int32_t stevilo, const int32_t *izbrani,
                                         const int32_t *alternative) {
  return JzVloge(*this).Doloci(prehod, besedilo, najboljsaOcena, stevilo, izbrani, alternative);
}
