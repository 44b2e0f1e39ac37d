// JzAnalizaSL, the choice among readings (lang/parser/sl/analizasl.h lists its files).
// After the eliminations of a segment, the reading that its place makes the
// likeliest goes first; no reading is eliminated, so full parsing may still
// take another. A noun phrase (modifiers, then their noun) takes the case
// its place asks for: that of the preposition before it; the genitive right
// after another noun phrase; the accusative as the first phrase after a
// transitive verb (the genitive after a negation); the case of the phrase
// before "kot"; else the nominative. After 3 or 4 it is plural, after 2
// dual. The modifiers then agree with the noun's reading, and the
// preposition with its case.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "lang/parser/pogledbesed.h"
#include "lang/parser/sl/analizasl.h"

namespace {

char C(const char *m, int k) { return CrkaMsd(m, k); }

// Gender, number and case of a reading that can head or modify a noun
// phrase; kind 0 for any other reading.
struct T_SKLON {
  int vrsta = 0;  // 1 noun, 2 modifier
  char spol = 0, stevilo = 0, sklon = 0;
};

T_SKLON Sklon(const char *m) {
  T_SKLON s;
  if (m[0] == 'S') {
    s = {1, C(m, 3), C(m, 4), C(m, 5)};
  } else if (m[0] == 'P' && C(m, 2) != 'g') {
    s = {2, C(m, 4), C(m, 5), C(m, 6)};
  } else if (m[0] == 'Z' && C(m, 11) == 'p') {
    s = {2, C(m, 4), C(m, 5), C(m, 6)};
  } else if (m[0] == 'K' && (C(m, 2) == 'v' || C(m, 2) == 'd') && C(m, 6) == 'b') {
    s = {2, C(m, 3), C(m, 4), C(m, 5)};
  }
  return s;
}

bool Odprta(char c) { return c == '-' || c == 0; }

bool Ujema(const T_SKLON &a, const T_SKLON &b) {
  return (a.spol == b.spol || Odprta(a.spol) || Odprta(b.spol)) && a.stevilo == b.stevilo &&
         a.sklon == b.sklon;
}

// Verbs after which a noun is the subject, not an object.
const char *const kNeprehodni[] = {
    "obstajati", "manjkati",  "ustrezati", "priti",     "iti",     "nastati",     "ostati",
    "postati",   "zmanjkati", "delovati",  "veljati",   "uspeti",  "spodleteti",  "potekati",
    "prihajati", "izhajati",  "sovpadati", "nastopiti", "slediti", "zadostovati", nullptr};

// Forms that negate the clause's verb: its object is then a genitive.
const char *const kZanikanja[] = {"ne",    "ni",    "niso", "nisem",  "nisi",  "nismo", "niste",
                                  "nista", "nisva", "nima", "nimajo", "nimam", nullptr};

class JzIzbira {
 public:
  explicit JzIzbira(JzAnalizaSL &j) : j_(j), b_(j), n_(b_.n) {}

  void Izvedi() {
    for (int32_t i = 0; i < n_;) i = Korak(i);
  }

 private:
  using B = const TOznakaBesede &;

  bool Beseda(int32_t i) const { return b_.JeBesedniZeton(i) && b_.ImaBranja(i); }

  // Reading r of word i goes first; the others keep their order.
  void Naprej(int32_t i, int32_t r) const {
    TOznakaBesede *o;
    const int32_t k = b_.Branja(i, o);
    if (r > 0 && r < k) std::rotate(o, o + r, o + r + 1);
  }

  // The first live reading of word i, -1 without one.
  int32_t Prva(int32_t i) const {
    TOznakaBesede *o;
    const int32_t k = b_.Branja(i, o);
    for (int32_t r = 0; r < k; ++r)
      if (JzPogledBesed::Ziva(o[r])) return r;
    return -1;
  }

  // Every live reading of word i passes p (and it has one).
  template <class P>
  bool Vsa(int32_t i, P p) const {
    return b_.VsaZiva(i, p);
  }

  bool Predlog(int32_t i) const {
    const bool odDo = b_.JeEna(i, {"od", "do"});
    return b_.ImaBranje(i, [](const char *m, B) { return m[0] == 'D'; }) &&
           Vsa(i, [odDo](const char *m) { return m[0] == 'D' || (odDo && m[0] == 'V'); });
  }

  // A main verb that takes an object: finite, imperative, infinitive or
  // participle, neither "biti" nor a verb of the list.
  bool PrehodniGlagol(int32_t i) const {
    TOznakaBesede *o;
    const int32_t k = b_.Branja(i, o);
    const int32_t r = Prva(i);
    if (r < 0 || r >= k || b_.Msd(o[r])[0] != 'G') return false;
    const uint32_t biti = j_.lemeOseb[OSEBA_BITI];
    return b_.ImaBranje(i, [&](const char *m, B o) {
      if (m[0] != 'G' || C(m, 2) != 'p' || !std::strchr("pvnd", C(m, 3)) || (biti && o.idLeme == biti))
        return false;
      const char *lema = j_.zbirka && !(o.idLeme & TJT_ID_UGANJENE)
                             ? j_.zbirka->VrniLemoBrezOznak(o.idLeme, nullptr, 0, 0)
                             : nullptr;
      if (!lema) return true;
      // "biti (bijem)" (to beat) is far rarer than the verb "biti".
      if (std::strncmp(lema, "biti", 4) == 0) return false;
      for (const char *const *l = kNeprehodni; *l; ++l)
        if (std::strcmp(lema, *l) == 0) return false;
      return true;
    });
  }

  // The number that word i asks of the phrase after it: 'm' after 3 or 4
  // (103, 1004 ...; not 13, 14), 'd' after 2 and "dva", "dve"; 0 else.
  char SteviloPo(int32_t i) const {
    if (b_.JeEna(i, {"dva", "dve", "oba", "obe"})) return 'd';
    if (b_.JeEna(i, {"tri", "trije", "&scaron;tiri"})) return 'm';
    const std::string_view t = b_.Besedilo(i);
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    const char z = t.back();
    if (t.size() >= 2 && t[t.size() - 2] == '1') return 0;
    if (z == '2') return 'd';
    return z == '3' || z == '4' ? 'm' : 0;
  }

  // Where a clause's stretch ends: punctuation, or a conjunction (but
  // "kot", which compares within it).
  bool Meja(int32_t i) const {
    if (!b_.JeBesedniZeton(i)) return true;
    return !b_.Je(i, "kot") && b_.ImaBranje(i, [](const char *m, B) { return m[0] == 'V'; }) &&
           !b_.ImaBranje(i, [](const char *m, B) { return m[0] == 'S' || m[0] == 'P'; });
  }

  // A form of "biti".
  bool Biti(int32_t i) const {
    const uint32_t biti = j_.lemeOseb[OSEBA_BITI];
    return biti && b_.ImaBranje(i, [biti](const char *m, B o) { return m[0] == 'G' && o.idLeme == biti; });
  }

  // Word i is an infinitive: the verb before takes it, and the phrase
  // between is the subject ("preden začne program čakati").
  bool Nedolocnik(int32_t i) const {
    if (i >= n_ || !b_.JeBesedniZeton(i) || !b_.ImaBranja(i)) return false;
    const char *m = b_.Msd(*Branje(i));
    return m[0] == 'G' && C(m, 3) == 'n';
  }

  // The stretch's verb after position i is a transitive one whose subject
  // a noun cannot be: of the first or second person (not an imperative:
  // most of those are also the present's third person).
  bool NeOsebek(int32_t i) const {
    for (; i < n_ && !Meja(i); ++i) {
      const char *m = b_.Msd(*Branje(i));
      if (m[0] != 'G') continue;
      if (!PrehodniGlagol(i)) return false;
      return C(m, 3) == 'p' && (C(m, 5) == 'p' || C(m, 5) == 'd');
    }
    return false;
  }

  // The first live reading of word i (the word has one).
  const TOznakaBesede *Branje(int32_t i) const {
    TOznakaBesede *o;
    const int32_t k = b_.Branja(i, o);
    const int32_t r = Prva(i);
    static const TOznakaBesede prazno{};
    return r >= 0 && r < k ? &o[r] : &prazno;
  }

  // One step from word i; the position of the next.
  int32_t Korak(int32_t i) {
    const bool zanikanje = b_.JeEna(i, kZanikanja);
    if (!zanikanje && Meja(i)) {
      // "in" and "ali" between two phrases: the second in the first's case.
      // A segment that opens with the conjunction has the phrase before it
      // in the segment before.
      char prej = konecFraze_ == i - 1 ? sklonPred_ : 0;
      if (i == 0 && b_.JeBesedniZeton(-1) && b_.ImaBranja(-1)) {
        const T_SKLON s = Sklon(b_.Msd(*Branje(-1)));
        if (s.vrsta == 1) prej = s.sklon;
      }
      sklonPriredja_ = b_.JeEna(i, {"in", "ali"}) ? prej : 0;
      glagol_ = zanikan_ = povratni_ = predmet_ = biti_ = false;
      osebek_ = {};
      konecFraze_ = -2;
      sklonPred_ = 0;
      return i + 1;
    }
    if (zanikanje) zanikan_ = true;
    // "se" makes the verb before or after it reflexive: no object follows.
    if (b_.Je(i, "se")) {
      povratni_ = true;
      if (!predmet_) glagol_ = false;
    }
    if (b_.Je(i, "kot")) {
      // Opening a segment, "kot" compares with the phrase before it.
      if (i == 0 && b_.JeBesedniZeton(-1) && b_.ImaBranja(-1) && Sklon(b_.Msd(*Branje(-1))).vrsta == 1)
        sklonPred_ = Sklon(b_.Msd(*Branje(-1))).sklon;
      return i + 1;
    }
    if (Predlog(i)) return i + 1;
    const int32_t g = Fraza(i);
    if (g > i) return g;
    if (Biti(i)) biti_ = true;
    if (PrehodniGlagol(i) && !povratni_) glagol_ = true;
    // After "biti", an adjective agreeing with the subject is its
    // predicate, not an adverb (but before an infinitive: "ni mogoče
    // najti").
    if (biti_ && osebek_.vrsta && !Nedolocnik(i + 1)) {
      TOznakaBesede *o;
      const int32_t k = b_.Branja(i, o);
      for (int32_t r = 0; r < k; ++r) {
        if (!JzPogledBesed::Ziva(o[r])) continue;
        const char *m = b_.Msd(o[r]);
        if (m[0] == 'P' && Ujema(Sklon(m), osebek_)) {
          Naprej(i, r);
          break;
        }
      }
    }
    return i + 1;
  }

  // Word i's first reading in the case of the preposition before it, the
  // preposition's first case that one of its readings has.
  void PoPredlogu(int32_t i) {
    TOznakaBesede *p, *o;
    const int32_t q = b_.Branja(i - 1, p), k = b_.Branja(i, o);
    for (int32_t d = 0; d < q; ++d) {
      if (!JzPogledBesed::Ziva(p[d]) || b_.Msd(p[d])[0] != 'D') continue;
      const char sklon = C(b_.Msd(p[d]), 4);
      for (int32_t r = 0; r < k; ++r)
        if (JzPogledBesed::Ziva(o[r]) && Sklon(b_.Msd(o[r])).vrsta == 2 &&
            Sklon(b_.Msd(o[r])).sklon == sklon) {
          Naprej(i, r);
          Naprej(i - 1, d);
          return;
        }
    }
  }

  // The noun phrase from word i: modifiers and then a noun. Returns the
  // position after it, or i when none starts here.
  int32_t Fraza(int32_t i) {
    int32_t h = i;
    while (h < n_ && Beseda(h) && !b_.ImaBranje(h, [](const char *m, B) { return Sklon(m).vrsta == 1; }) &&
           b_.ImaBranje(h, [](const char *m, B) { return Sklon(m).vrsta == 2; }))
      ++h;
    if (h >= n_ || !Beseda(h) || !b_.ImaBranje(h, [](const char *m, B) { return Sklon(m).vrsta == 1; })) {
      // A pronoun alone after a preposition ("s katero") takes its case.
      if (h > i && i > 0 && Predlog(i - 1)) PoPredlogu(i);
      return i;
    }

    // The case the place asks for, best first.
    char zeleni[8] = {};
    int nz = 0;
    const bool poPredlogu = i > 0 && Predlog(i - 1);
    if (poPredlogu) {
      TOznakaBesede *o;
      const int32_t k = b_.Branja(i - 1, o);
      for (int32_t r = 0; r < k && nz < 6; ++r)
        if (JzPogledBesed::Ziva(o[r]) && b_.Msd(o[r])[0] == 'D') zeleni[nz++] = C(b_.Msd(o[r]), 4);
    } else if (konecFraze_ == i - 1) {
      zeleni[nz++] = 'r';
    } else if (i > 0 && b_.Je(i - 1, "kot") && sklonPred_) {
      zeleni[nz++] = sklonPred_;
    } else if (i > 0 && b_.JeEna(i - 1, {"in", "ali"}) && sklonPriredja_) {
      zeleni[nz++] = sklonPriredja_;
    } else if (((glagol_ && !predmet_) || (!predmet_ && !osebek_.vrsta && NeOsebek(h + 1))) &&
               !Nedolocnik(h + 1)) {
      if (zanikan_) zeleni[nz++] = 'r';
      zeleni[nz++] = 't';
      predmet_ = true;
    } else {
      if (zanikan_) zeleni[nz++] = 'r';
      zeleni[nz++] = 'i';
    }
    // A noun reading goes before the word's other kinds (but a preposition
    // or a conjunction) only where a preposition or a verb asks for its
    // case.
    const bool mocno = poPredlogu || glagol_;
    const char stevilo = i > 0 ? SteviloPo(i - 1) : 0;

    // The noun's reading: agreeing with a reading of every modifier, then
    // of the case wanted, then of the number wanted, then the first.
    TOznakaBesede *o;
    const int32_t k = b_.Branja(h, o);
    int32_t najboljsi = -1;
    int ocena = 0;
    for (int32_t r = 0; r < k; ++r) {
      if (!JzPogledBesed::Ziva(o[r])) continue;
      const T_SKLON s = Sklon(b_.Msd(o[r]));
      if (s.vrsta != 1) continue;
      int t = 0;
      bool vsi = true;
      for (int32_t w = i; w < h && vsi; ++w)
        vsi = b_.ImaBranje(w, [&](const char *m, B) { return Sklon(m).vrsta == 2 && Ujema(Sklon(m), s); });
      if (vsi) t += 100;
      // The dual gets the case only where a number asks for it.
      for (int z = 0; z < nz && (s.stevilo != 'd' || stevilo == 'd'); ++z)
        if (s.sklon == zeleni[z]) {
          t += 10 * (nz - z);
          break;
        }
      if (stevilo && s.stevilo == stevilo) t += 5;
      if (najboljsi < 0 || t > ocena) {
        najboljsi = r;
        ocena = t;
      }
    }
    if (najboljsi < 0) return i;
    const char *prvi = b_.Msd(o[Prva(h)]);
    if (Sklon(prvi).vrsta != 1 && (prvi[0] == 'D' || prvi[0] == 'V' || !(mocno && ocena >= 110))) return i;
    Naprej(h, najboljsi);
    const T_SKLON s = Sklon(b_.Msd(o[0]));

    for (int32_t w = i; w < h; ++w) {
      TOznakaBesede *p;
      const int32_t q = b_.Branja(w, p);
      for (int32_t r = 0; r < q; ++r) {
        if (!JzPogledBesed::Ziva(p[r])) continue;
        const T_SKLON t = Sklon(b_.Msd(p[r]));
        if (t.vrsta == 2 && Ujema(t, s)) {
          Naprej(w, r);
          break;
        }
      }
    }
    if (poPredlogu) {
      TOznakaBesede *p;
      const int32_t q = b_.Branja(i - 1, p);
      for (int32_t r = 0; r < q; ++r)
        if (JzPogledBesed::Ziva(p[r]) && b_.Msd(p[r])[0] == 'D' && C(b_.Msd(p[r]), 4) == s.sklon) {
          Naprej(i - 1, r);
          break;
        }
    }
    konecFraze_ = h;
    sklonPred_ = s.sklon;
    if (s.sklon == 'i' && !osebek_.vrsta) osebek_ = s;
    return h + 1;
  }

  JzAnalizaSL &j_;
  JzPogledBesed b_;
  const int32_t n_;
  // The stretch so far: a transitive verb, a negation, a reflexive "se",
  // the verb's object taken, a form of "biti"; the subject; the last
  // phrase's end and case.
  bool glagol_ = false, zanikan_ = false, povratni_ = false, predmet_ = false, biti_ = false;
  T_SKLON osebek_;
  int32_t konecFraze_ = -2;
  char sklonPred_ = 0;
  // The case of the phrase before a conjunction that joins it to the next.
  char sklonPriredja_ = 0;
};

}  // namespace

void JzAnalizaSL::IzberiBranja() {
  if (!zbirka || !vhod) return;
  JzIzbira(*this).Izvedi();
}

int32_t JzAnalizaSL::AnalizirajSegmente() {
  IzberiBranja();
  return JzAnaliza1::AnalizirajSegmente();
}
