// JzAnaliza1, lexical leaves and the lemma weights (lang/parser/analiza1.h
// lists its files). Every step that puts a word into a tree text writes it
// here, and adds the lexical terms that make one reading of a word more
// likely than another: the lexical rule of its lemma, user-dictionary
// entries, and penalties by letters of its MSD (letter 18 marks rare,
// archaic or doubtful readings) and by particular words.
#include <cstring>
#include <initializer_list>

#include "lang/parser/analiza1.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/pogledbesed.h"
#include "lang/records/podatkibesedila.h"

namespace {

// All four top bits must be set: 0xF0000012 counts, 0x70000012 does not.
constexpr uint32_t kUporabniskaLema = 0xF0000000u;
// A reading's sense list is ended by 0; a damaged further-sense list is
// not walked past this many.
constexpr int32_t kNajvecPomenov = 1000;

// Letter k (from 0) of an MSD, 0 past its end.
char Crka(const char *msd, int32_t k) { return ZnakBesedila(msd, std::strlen(msd), k); }

bool Med(char c, char od, char doZnaka) { return c >= od && c <= doZnaka; }

// Compares three raw bytes without stopping at a NUL, so both texts must have three readable
// bytes.
bool JeKoda(const char *opis, const char *koda) { return std::memcmp(opis, koda, 3) == 0; }

// Appends to a tree text by the leaf's room rule: a character while the
// length stays below capacity - 1, a number while it stays below
// capacity - 10.
struct T_PISAR {
  char *t;
  uint64_t d;
  uint64_t kapaciteta;

  bool Znak(char c) {
    // The first test keeps the unsigned capacity - 1 from wrapping at 0. With capacity 100 the
    // last character goes to index 98, leaving one byte unused.
    if (kapaciteta < 1 || d >= kapaciteta - 1) return false;
    t[d++] = c;
    return true;
  }
  // A number in the base, digits from the most significant on; one longer
  // than the ten characters of room is refused too.
  bool Stevilo(uint64_t v, uint32_t osnova, bool negativno = false) {
    if (kapaciteta <= 10 || d >= kapaciteta - 10) return false;
    // Enough for any 64-bit value, which has at most 20 decimal digits; they are collected from
    // the lowest up and then written backwards.
    char s[24];
    int n = 0;
    // Runs at least once, so 0 is written as "0".
    do {
      s[n++] = "0123456789abcdef"[v % osnova];
      v /= osnova;
    } while (v > 0);
    // Checked before the first character goes out, so a refused number leaves no part of itself in
    // the text.
    if (d + static_cast<uint64_t>(n) + (negativno ? 1 : 0) > kapaciteta - 1) return false;
    if (negativno) t[d++] = '-';
    while (n > 0) t[d++] = s[--n];
    return true;
  }
  bool Sestnajstisko(uint32_t v) { return Stevilo(v, 16); }
  bool Desetisko(int64_t v) {
    // Negating as unsigned gives the right magnitude even for the lowest int64_t, which has no
    // positive counterpart.
    return v < 0 ? Stevilo(0 - static_cast<uint64_t>(v), 10, true) : Stevilo(static_cast<uint64_t>(v), 10);
  }
};

}  // namespace

// Gives the weight of the first rule for the lemma whose conditions all hold, not a sum. Rule
// order matters: a rule without flags matches at once, so later rules for the same lemma are not
// reached.
int64_t JzAnaliza1::VrniUtezLeme(uint32_t idLeme, uint32_t idOznake) {
  if (idLeme == 0) return 0;
  const char *m = nullptr;
  for (int32_t k = 0; k < steviloPravil && k < NAJVEC_PRAVIL; ++k) {
    if (pravilaLeme[k] != idLeme) continue;
    const uint8_t z = pravilaZastavice[k];
    if (z == 0) return pravilaUtezi[k];
    // The MSD is fetched once, and only when a rule with flags is met. Without one the empty text
    // gives letter 0 everywhere, and number, gender and case conditions then exclude nothing.
    if (!m) {
      m = zbirka ? zbirka->VrniMsd(idOznake & TJT_MASKA_OZNAKE) : nullptr;
      if (!m) m = "";
    }
    const char m0 = Crka(m, 0);
    // The number letter sits at a different place for each word kind. A kind or letter without
    // number information passes the test.
    if (z & (PRAVILO_EDNINA | PRAVILO_DVOJINA | PRAVILO_MNOZINA)) {
      const char c = m0 == 'S'                ? Crka(m, 8)
                     : m0 == 'K'              ? Crka(m, 3)
                     : m0 == 'Z' || m0 == 'P' ? Crka(m, 4)
                                              : 0;
      bool ustreza = true;
      // For "P" an "e" is tested as singular only when letter 11 is "-"; otherwise that letter has
      // its say below.
      if (c == 'e' && !(m0 == 'P' && Crka(m, 11) != '-'))
        ustreza = z & PRAVILO_EDNINA;
      else if (c == 'd')
        ustreza = z & PRAVILO_DVOJINA;
      else if (c == 'm')
        ustreza = z & PRAVILO_MNOZINA;
      // An adjective's letter 11 'm' is plural too, whatever letter 4 says.
      if (ustreza && m0 == 'P' && Crka(m, 11) == 'm') ustreza = z & PRAVILO_MNOZINA;
      if (!ustreza) continue;
    }
    // Gender is tested for "S" alone. A rule with only PRAVILO_ZENSKI skips a reading whose letter
    // 2 is "m" and goes on to the next rule.
    if ((z & (PRAVILO_MOSKI | PRAVILO_ZENSKI | PRAVILO_SREDNJI)) && m0 == 'S') {
      const char c = Crka(m, 2);
      if ((c == 'm' && !(z & PRAVILO_MOSKI)) || (c == 'z' && !(z & PRAVILO_ZENSKI)) ||
          (c == 's' && !(z & PRAVILO_SREDNJI)))
        continue;
    }
    // The case letter is 4 for "S" and "K" but 5 for "Z" and "P"; other kinds pass.
    if (z & PRAVILO_IMENOVALNIK) {
      if ((m0 == 'S' || m0 == 'K') && Crka(m, 4) != 'i') continue;
      if ((m0 == 'Z' || m0 == 'P') && Crka(m, 5) != 'i') continue;
    }
    return pravilaUtezi[k];
  }
  return 0;
}

int32_t JzAnaliza1::ZapisiLeksem(int32_t u, char *besedilo, int64_t *ocena, uint64_t *dolzina,
                                 uint64_t kapaciteta, int32_t nacin, int32_t element, int32_t prvaEnota,
                                 int32_t filterPomenov, int32_t dodatnaEnota, uint16_t *bitiPomenov) {
  return ZapisiLeksemZ(u, besedilo, ocena, dolzina, kapaciteta, nacin, element, prvaEnota, filterPomenov,
                       dodatnaEnota, bitiPomenov, nullptr);
}

// Appends a leaf of the form {lemma;senses}[words]<tag>, ids in hexadecimal and word numbers in
// decimal, for example "{1a2b;10,11}[3,4]<5c>". Mode 0, or an element without a reading, gives
// only the word group. A null score skips the weighting. On -1 the caller's length is unchanged,
// though bytes past it and the score may have moved.
int32_t JzAnaliza1::ZapisiLeksemZ(int32_t u, char *besedilo, int64_t *ocena, uint64_t *dolzina,
                                  uint64_t kapaciteta, int32_t nacin, int32_t element, int32_t prvaEnota,
                                  int32_t filterPomenov, int32_t dodatnaEnota, uint16_t *bitiPomenov,
                                  const T_NADOMESTEK_LISTA *nadomestek) {
  // Units and elements are checked: a record past the count holds what an
  // earlier sentence left there.
  if (!besedilo || !dolzina || !enote || u < 0 || u >= steviloEnot) return -1;
  const T_ENOTA &U = enote[u];
  // The clamped count bounds every later walk over U.branja.
  const int32_t elementov = U.steviloElementov < 0                        ? 0
                            : U.steviloElementov > NAJVEC_ELEMENTOV_ENOTE ? NAJVEC_ELEMENTOV_ENOTE
                                                                          : U.steviloElementov;
  if (element < -1 || element >= elementov) return -1;
  auto VeljavnaEnota = [&](int32_t k) { return k == -1 || (k >= 0 && k < steviloEnot); };
  // prvaEnota is used only for a whole unit, so it is checked only when element is -1.
  if (!VeljavnaEnota(dodatnaEnota) || (element == -1 && !VeljavnaEnota(prvaEnota))) return -1;

  // The reading of an element; null for none, or for an index the words
  // record does not hold.
  auto Branje = [&](int32_t e) -> const TOznakaBesede * {
    const int32_t r = U.branja[e];
    return vhod && r >= 0 && r < vhod->steviloVsehOznak ? &vhod->oznake[r] : nullptr;
  };
  auto Besed = [](const TOznakaBesede *o) { return o && o->steviloBesed > 1 ? o->steviloBesed : 1; };
  auto Msd = [&](const TOznakaBesede *o) {
    const char *m = zbirka ? zbirka->VrniMsd(o->idOznake & TJT_MASKA_OZNAKE) : nullptr;
    return m ? m : "";
  };
  // Word i of the sentence against a literal; a position outside it is no word.
  auto Beseda = [&](int32_t i, const char *literal) {
    return i >= 0 && i < steviloBesed && JeBeseda(i, literal);
  };
  auto BesedaEna = [&](int32_t i, std::initializer_list<const char *> literali) {
    for (const char *l : literali)
      if (Beseda(i, l)) return true;
    return false;
  };
  auto ZastavicePomena = [&](uint32_t id, uint32_t *vrednost) {
    uint32_t a = 0, f = 0;
    if (zbirka) zbirka->VrniPodatkeVzorca(id, &a, nullptr, nullptr, &f, nullptr, nullptr);
    if (vrednost) *vrednost = a;
    return f;
  };

  int32_t e, prva, razpon;
  if (element == -1) {
    if (elementov == 0) return -1;
    // Mode 2 describes the whole unit by its last element, the other modes by its first.
    e = nacin == 2 ? elementov - 1 : 0;
    prva = U.zacetek;
    razpon = U.razpon;
    if (prvaEnota >= 0) {
      prva = enote[prvaEnota].zacetek;
      // Stretches the span back to the earlier unit's start: a unit at 5 with 2 words and an
      // earlier one at 3 give 2 + 5 - 3 = 4, words 3 to 6.
      razpon = U.razpon + U.zacetek - prva;
    }
  } else {
    e = element;
    prva = U.zacetek;
    // Elements may cover several words: after one of two words, the next starts at the unit's
    // start plus 2.
    for (int32_t k = 0; k < e; ++k) prva += Besed(Branje(k));
    razpon = Besed(Branje(e));
  }
  const TOznakaBesede *R = Branje(e);
  // Stays at the unit's own first word, even when the span was stretched or an inner element is
  // written, so the word tests below are relative to the unit.
  const int32_t w0 = U.zacetek;
  // The lemma and the senses of R, as the substitute has them.
  const T_NADOMESTEK_LISTA *N =
      nadomestek && nadomestek->branje >= 0 && U.branja[e] == nadomestek->branje ? nadomestek : nullptr;
  const uint32_t lemaR = R && N && N->lema ? N->lema : R ? R->idLeme : 0;
  // Needs a reading that is not null. A swap of 2 turns senses A, B, C into C, B, A; a substitute
  // sense X then takes the front, giving X, B, A.
  auto PomenR = [&](int32_t k) -> uint32_t {
    if (N && k == 0 && N->pomen) return N->pomen;
    if (N && N->zamenjava > 0 && R->pomeni[0]) {
      if (k == 0) return R->VrniPomen(static_cast<size_t>(N->zamenjava));
      if (k == N->zamenjava) return R->pomeni[0];
    }
    return R->VrniPomen(static_cast<size_t>(k));
  };
  // Works on a copy of the length, which reaches the caller only once the whole leaf is written.
  // No closing NUL is added.
  T_PISAR p{besedilo, *dolzina, kapaciteta};

  // Mode 0 writes no lemma or senses but still rates them. Here the first-lemma count is added for
  // TJT_JEZIK_SL only, while the other modes add it for every language.
  if (nacin == 0) {
    if (ocena && R) {
      if (lemaR) *ocena += VrniUtezLeme(lemaR, R->idOznake);
      if (jezik == TJT_JEZIK_SL) *ocena += U.steviloPrvihLem;
      if (PomenR(0)) {
        const uint32_t f = ZastavicePomena(PomenR(0), nullptr);
        if (f & 0x4) *ocena -= 10000000;
        if (f & 0x8) *ocena -= 1000000;
      }
    }
  } else if (R) {
    const char *m = Msd(R);
    if (!p.Znak('{') || !p.Sestnajstisko(lemaR)) return -1;
    if (ocena) {
      *ocena += VrniUtezLeme(lemaR, R->idOznake);
      // The bonus grows with length, so a two-word entry gains 20000000 and outweighs two single
      // words with the usual small terms.
      if ((lemaR & kUporabniskaLema) == kUporabniskaLema) *ocena += int64_t{Besed(R)} * 10000000;
      *ocena += U.steviloPrvihLem;
    }
    if (!p.Znak(';')) return -1;
    // A span of several words without any sense is rated down once, at the first element: 100000
    // for two words, 500000 for more.
    if (ocena && razpon > 1 && PomenR(0) == 0 && e == 0) *ocena -= razpon == 2 ? 100000 : 500000;

    // Senses, all or those of the filter's kind.
    bool prviPomen = true;
    for (int32_t k = 0; k < kNajvecPomenov; ++k) {
      const uint32_t id = PomenR(k);
      if (id == 0) break;
      // A filter value other than 0 to 3 lets no sense through, and neither does any nonzero
      // filter when there is no collection. The braces then hold the lemma alone.
      if (filterPomenov != 0) {
        uint8_t vrsta = 0;
        if (zbirka) zbirka->VrniPodatkeVzorca(id, nullptr, nullptr, &vrsta, nullptr, nullptr, nullptr);
        const bool vzet = filterPomenov == 1   ? vrsta == 'X' || vrsta == 'x'
                          : filterPomenov == 2 ? vrsta == 'y'
                          : filterPomenov == 3 ? vrsta == 'q'
                                               : false;
        if (!vzet) continue;
      }
      if (!prviPomen && !p.Znak(',')) return -1;
      if (!p.Sestnajstisko(id)) return -1;
      // Score and flag bits come from the first sense that passed the filter, which need not be
      // the first in the list. Without a score pointer bitiPomenov is left alone too.
      if (prviPomen && ocena) {
        uint32_t v = 0;
        const uint32_t F = ZastavicePomena(id, &v);
        if (F & 0x4) *ocena -= Crka(m, 0) == 'V' && U.imaPomenskePodatke ? 800000000 : 10000000;
        if (F & 0x8) *ocena -= 900000;
        if (bitiPomenov) {
          uint16_t b = 0;
          if (F & 0x10000) b |= 0x1;
          if (F & 0x20000) b |= 0x2;
          if (F & 0x800000) b |= 0x100;
          // Needs both bits, 0x8000 and 0x10; one alone does not count.
          if ((F & 0x8010) == 0x8010) b |= 0x200;
          if (F & 0x80000) b |= 0x400;
          if (zbirka)
            for (int32_t par : {73, 74, 76, 77, 86, 50, 75})
              if (v == static_cast<uint32_t>(zbirka->VrniParameter(par))) b |= 0x4;
          *bitiPomenov |= b;
        }
      }
      prviPomen = false;
    }
    if (!p.Znak('}')) return -1;

    // The measure part of a multi-word measure reading.
    if (R->steviloBesed > 1 && Crka(m, 18) == 'M') {
      const char *o = U.opis;
      // x is the word count at which the reading is exact, odmik the part that holds the measure.
      // The first matching branch wins, so the narrower tests on the description stand before the
      // general ones.
      int32_t x = 0, odmik = 0;
      if (JeKoda(o, "PRV") && o[21] == 'y') {
        x = 4, odmik = 1;
      } else if (JeKoda(o, "PRV") && o[17] == 'v' && o[18] == 'n' && o[19] == 'n' && elementov > 1) {
        x = 3, odmik = 1;
      } else if (JeKoda(o, "PRV") && (o[21] == 'Y' || o[21] == 'X') && e == 2) {
        x = 4, odmik = 2;
      } else if (JeKoda(o, "JED") && o[21] == 'd') {
        x = 3, odmik = 1;
      } else if (nacin == 2 && e > 0) {
        x = 3, odmik = 1;
      } else {
        x = 2, odmik = 0;
      }
      const uint32_t oblika = R->idLemDelov[odmik];
      const bool tocno = R->steviloBesed == x;
      // "b" tells that the part has a lemma id and "a" that the sentence's own word is used; ";"
      // marks an exact word count and ":" any other. An exact part with a lemma opens as "{b;{".
      if (!p.Znak('{') || !p.Znak(oblika ? 'b' : 'a') || !p.Znak(tocno ? ';' : ':') || !p.Znak('{'))
        return -1;
      if (tocno && ocena) *ocena -= Beseda(w0 + 1 + odmik, "!&percnt;") ? 10000000 : 1000000;
      if (!oblika) {
        // i counts within the sentence and w within the words record, so each is checked against
        // its own limit. A word that cannot be reached leaves the inner braces empty and the leaf
        // goes on.
        const int32_t i = w0 + odmik, w = prvaBeseda + i;
        if (i >= 0 && i < steviloBesed && vhod && besediloKosa && w >= 0 && w < vhod->steviloBesed &&
            vhod->odmikBesede[w] >= 0 && vhod->dolzinaBesede[w] > 0) {
          const char *b = besediloKosa + vhod->odmikBesede[w];
          if (KopirajBesedo(p.t, &p.d, p.kapaciteta, b,
                            strnlen(b, static_cast<size_t>(vhod->dolzinaBesede[w])),
                            jezik == TJT_JEZIK_EN) != 0)
            return -1;
        }
      } else if (const char *lema = zbirka ? zbirka->VrniLemoBrezOznak(oblika, nullptr, 0, 0) : nullptr) {
        // Only what follows the first apostrophe of the lemma text is copied; without an
        // apostrophe nothing is.
        if (const char *a = std::strchr(lema, '\''))
          if (KopirajBesedo(p.t, &p.d, p.kapaciteta, a + 1, std::strlen(a + 1)) != 0) return -1;
      }
      if (!p.Znak('}') || !p.Znak('}')) return -1;
    }
  }

  // The word group: the element's words, then the extra unit's.
  if (!p.Znak('[')) return -1;
  bool prvaStevilka = true;
  auto Stevilka = [&](int64_t n) {
    if (!prvaStevilka && !p.Znak(',')) return false;
    prvaStevilka = false;
    return p.Desetisko(n);
  };
  // Numbers count from the start of the words record: with prvaBeseda 10, prva 2 and a span of 2
  // the group is "[12,13]".
  for (int32_t i = 0; i < razpon; ++i)
    if (!Stevilka(int64_t{prvaBeseda} + prva + i)) return -1;
  // The extra unit's words follow in the same list, wherever they stand in the sentence.
  if (dodatnaEnota >= 0) {
    const T_ENOTA &D = enote[dodatnaEnota];
    for (int32_t i = 0; i < D.razpon; ++i)
      if (!Stevilka(int64_t{prvaBeseda} + D.zacetek + i)) return -1;
  }
  if (!p.Znak(']')) return -1;

  if (nacin != 0 && R) {
    if (ocena) {
      const char *m = Msd(R);
      const char m0 = Crka(m, 0), m1 = Crka(m, 1), m18 = Crka(m, 18);
      const bool sl = jezik == TJT_JEZIK_SL, sq = jezik == TJT_JEZIK_SQ;
      int64_t &s = *ocena;
      // Letter 8 is the number letter VrniUtezLeme reads, so plural costs little here and dual
      // nearly rules the reading out.
      if (m0 == 'S' && (m1 == 'i' || m1 == 'm')) {
        if (Crka(m, 8) == 'm') s -= 100000;
        if (Crka(m, 8) == 'd') s -= 400000000;
      }
      if (ZacetekMsd(m, "Dperd")) s -= 1000;
      if (m0 == 'O' && (m1 == 'z' || m1 == 'b')) s -= 1000000;
      if (sq && m0 == 'R' && m1 == 'r') s += 10000000;
      switch (m18) {
        case 'i':
          s -= 20000000;
          if (sl && Beseda(w0, "brat")) s -= 350000000;
          break;
        case 'k': s -= jezik == TJT_JEZIK_DE ? 1000000000 : 100000000; break;
        case 'D':
        case 'I': s -= 100000; break;
        case 'c': s -= 100; break;
        case 'C':
        case 'E':
        case 'N':
        case 'Z':
        case 'g':
        case 'h':
        case 'j':
        case 'l':
        case 'm':
        case 'n':
        case 'w': {
          // A base cost shared by the whole group; the lines below add to it. Together "w" costs
          // 120000000, "N" 110000000 and "h" 10001000.
          s -= m18 == 'm' ? 9850000 : m18 == 'E' ? 100000 : 10000000;
          if (m18 == 'g') {
            // Searches everything written so far, including what earlier calls put into the text,
            // so the result depends on the order in which the tree is built.
            if (m0 == 'S' && !VsebujeDo(p.t, p.d, "(-STVg"))
              s -= 100000000;
            else
              s -= m0 == 'P' && m1 == 'g' ? 50000000 : 500000;
          }
          if (m18 == 'h') s -= 1000;
          if (m18 == 'w') s -= 110000000;
          if (m18 == 'N') s -= 100000000;
          if (m18 == 'C' && sl && Beseda(w0, "Slovencev")) s -= 1000000000;
          if (m18 == 'm' && sl && BesedaEna(w0, {"mam", "mamo"})) s -= 90000000;
          if (m18 == 'l' && sq) {
            s -= 100000000;
            // "e" counts only as a unit of its own; the other words count also when they open a
            // longer unit.
            if (BesedaEna(w0, {"duke", "lodhet", "cilat", "bile"}) || (U.razpon == 1 && Beseda(w0, "e")))
              s -= 2000000000;
            if (BesedaEna(w0, {"veten", "vete", "dhemb"})) s -= 1000000000;
            if (Beseda(w0, "ne")) s -= 400000000;
          }
          if (m18 == 'n' && sq) {
            if (Beseda(w0, "te")) s -= 10000100;
            if (Beseda(w0, "kush")) s -= 1000000000;
            if (Beseda(w0, "mundte")) s -= 500000000;
            // Cancels the base cost of 10000000 exactly, so this word is not rated down for its
            // letter.
            if (Beseda(w0, "duhet")) s += 10000000;
          }
          if (m18 == 'n' && sl) {
            if (Beseda(w0, "&ccaron;e")) s -= 250000000;
            if (m0 == 'G' && U.razpon == 2 && Beseda(w0, "ni")) s -= 1000000000;
            // More than the base cost, so the word ends 70000000 ahead; "polen" below gets back
            // only 800000 of its 10000000.
            if (Beseda(w0, "migi")) s += 80000000;
            if (Beseda(w0, "polen")) s += 800000;
            if (BesedaEna(w0, {"primerja", "sme"})) s -= 80000000;
            if (m0 == 'G' && Crka(m, 2) == 'p' && Crka(m, 3) == 's' && Crka(m, 4) == 't' && Crka(m, 5) == 'e')
              s -= 10000000;
            if (m0 == 'R' && m1 == 'k' && Beseda(w0, "zlo")) s -= 2000000000;
            if (Beseda(w0, "ga")) s -= 2000000000;
            if (Beseda(w0, "velik")) s -= 80000000;
            if (Beseda(w0, "izvedi")) s -= 150000000;
          }
          break;
        }
        case 'O':
          s -= sl && BesedaEna(w0, {"dejal", "povedal", "rekel", "ponovil", "zapisal"}) ? 2000000000
                                                                                        : 20000000;
          break;
        case 'Y':
          s -= sl && U.razpon == 2 && Beseda(w0, "na") && Beseda(w0 + 1, "primere") ? 2000000000 : 100000;
          break;
        case 'y': s -= 1000000000; break;
        case 'x': s -= sq ? 1100000000 : 1000; break;
        case 'v':
          if (ZacetekMsd(m, "Vdedn")) s -= 50000000;
          break;
        case 'Q':
          // Too large for 32 bits, so the score has to stay a 64-bit value.
          if (sl && Beseda(w0, "nato")) s -= 10000000000;
          break;
        case 'V': s -= 10000; break;
        case 'L': s -= sl ? 1000000 : 10000; break;
        default: break;
      }
      // The word before and the word after are both tested, and the limit on w0 + 2 also asks for
      // one more word behind them.
      if (ZacetekMsd(m, "Some") && (Crka(m, 4) == 'i' || Crka(m, 4) == 't') && sl && w0 > 0 &&
          w0 + 2 < steviloBesed && Beseda(w0, "kot") && Beseda(w0 - 1, "!,") &&
          BesedaEna(w0 + 1, {"je", "so", "sta"}))
        s -= 230000000;
      if (sl && m0 == 'R' && m1 == 'w') {
        if (BesedaEna(w0, {"stoje", "bogate"})) s -= 100000000;
        if (Beseda(w0, "temne")) s -= 1000000000;
      }
      if (sl && m0 == 'G' && m18 == 'b' && Beseda(w0, "jeze")) s -= 1000000000;
      // An inner element also answers for the letter of the unit's first reading. For "N" the two
      // steps come to +90000000.
      if (e > 0) {
        if (const TOznakaBesede *R0 = Branje(0)) {
          const char c = Crka(Msd(R0), 18);
          if (c == 'C' || c == 'E' || c == 'N' || c == 'Z' || Med(c, 'g', 'n') || c == 'w') s -= 10000000;
          if (c == 'N') s += 100000000;
        }
      }
    }
    if (!p.Znak('<') || !p.Sestnajstisko(R->idOznake & TJT_MASKA_OZNAKE) || !p.Znak('>')) return -1;
  }
  *dolzina = p.d;

  // Terms of the unit's other elements.
  if (ocena) {
    const bool sl = jezik == TJT_JEZIK_SL, sq = jezik == TJT_JEZIK_SQ;
    for (int32_t k = 0; k < elementov; ++k) {
      // Outside mode 0 the written element has had its letter terms above. Mode 0 skipped those,
      // so there every element is rated here.
      if (nacin != 0 && k == e) continue;
      const TOznakaBesede *o = Branje(k);
      if (!o) continue;
      const char *m = Msd(o);
      const char m0 = Crka(m, 0), m18 = Crka(m, 18);
      int64_t &s = *ocena;
      if (m0 == 'Z' && Crka(m, 1) == 's' && Crka(m, 4) == 'd' && Crka(m, 6) == 'd') s += 1000;
      if (m18 == 'D') s -= 100000;
      // The range takes in "g" to "m"; "n" is handled apart because its cost depends on language
      // and word.
      if (Med(m18, 'g', 'm')) s -= 10000000;
      if (m18 == 'n') {
        if (sq) s -= 10000000;
        if (sl && m0 == 'G' && U.razpon == 2 && Beseda(w0, "ni")) s -= 1000000000;
        if (sl && m0 == 'Z' && U.razpon == 1 && Beseda(w0, "je")) s -= 2000000000;
      }
      if (m18 == 'f' && sl) s -= 2000000000;
      if (sq && m18 == 'l') {
        // The word tests look at the unit's first word, hence k == 0 for most of them. "l" has
        // already cost 10000000 through the range above, so the 9500000 returned for the "te"
        // phrase leaves a cost of 500000.
        if (k == 0 && (Beseda(w0, "duke") || (U.razpon == 1 && Beseda(w0, "e"))))
          s -= 2000000000;
        else if (k == 0 && U.razpon > 1 && Beseda(w0, "te") && BesedaEna(w0 + 1, {"gjith&euml;", "gjithe"}))
          s += 9500000;
        else
          s -= U.razpon == 1 && Beseda(w0, "me") ? 2000000000 : 10000000;
      }
    }
  }
  return 0;
}
