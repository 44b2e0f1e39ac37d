// The steps that the clause steps share (lang/parser/stavekskupno.h).
#include "lang/parser/stavekskupno.h"

#include <cstring>
#include <functional>

#include "base/zbirke/tabela.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/stopnje.h"

namespace {

// p lies in [od, od + n).
bool Znotraj(const char *p, const char *od, size_t n) {
  // The function objects of the standard library order pointers into unrelated buffers
  // consistently, which the built-in operators do not promise. The callers test one pointer
  // against several buffers, so this matters.
  const std::less_equal<const char *> le;
  const std::less<const char *> lt;
  return od && le(od, p) && lt(p, od + n);
}

}  // namespace

// The append helpers answer 0 for success, which is turned into true here so that the units can
// chain appends with ||.
bool JzKorakStavka::Dodaj(const char *niz) { return c.DodajNiz(niz, &j.prekoracitev) == 0; }

bool JzKorakStavka::Dodaj(char znak) { return c.DodajZnak(znak ? znak : '-', &j.prekoracitev) == 0; }

bool JzKorakStavka::Locilo() { return c.dolzinaBesedila == 0 || Dodaj(','); }

const char *JzKorakStavka::Besedilo() {
  c.besedilo[c.dolzinaBesedila] = 0;
  return c.besedilo;
}

char JzKorakStavka::Znak(int64_t k) const { return ZnakBesedila(c.besedilo, c.dolzinaBesedila, k); }

bool JzKorakStavka::Vsebuje(const char *niz) const { return VsebujeDo(c.besedilo, c.dolzinaBesedila, niz); }

bool JzKorakStavka::ZacneZ(const char *niz) const {
  // The length is compared first, since the bytes behind dolzinaBesedila are not part of the text
  // and could match by chance.
  const size_t n = std::strlen(niz);
  return c.besedilo && n <= c.dolzinaBesedila && std::memcmp(c.besedilo, niz, n) == 0;
}

bool JzKorakStavka::VrstaPVP() const {
  return (c.vrstaClena >= 4 && c.vrstaClena <= 7) || c.vrstaClena == 17;
}

bool JzKorakStavka::Lastnost6() {
  if (!Lastnost(6)) return true;
  // State 2 matters only in a language with property 6; without the property the state is neither
  // read nor changed.
  if (c.stanjeLastnosti6 == 2) return false;
  if (c.stanjeLastnosti6 == 0) c.stanjeLastnosti6 = 1;
  return true;
}

bool JzKorakStavka::Stolpec(int32_t stolpec) const {
  return ImaStopnjo() && StopnjaImaPrehod(c.tipStavka, stolpec);
}

bool JzKorakStavka::Stopnja(int32_t stolpec) {
  // A clause without a stage passes, so callers can make the step without asking ImaStopnjo first.
  if (!ImaStopnjo()) return true;
  return KorakStopnje(c.tipStavka, stolpec, Jezik(), false) != KORAK_STOPNJE_ZAVRNJEN;
}

// The fixed answer 1 lets a unit end with "return e.Rep()" once its node is complete.
int32_t JzKorakStavka::Rep() {
  j.PocistiStanjeStavka(&c);
  return 1;
}

// ---- The previous clause ------------------------------------------------------

namespace {

// The bounds of the core's clause text that holds p, or false.
bool MejeBesedila(const JzAnaliza1 &j, const char *p, const char *&od, size_t &n) {
  // The pointer may come from one of three places: the candidates' text, the working sentence or a
  // frame. The buffer that holds it sets the limit for later reads, so a pointer found in none of
  // them is refused.
  if (j.besediloKandidatov &&
      Znotraj(p, j.besediloKandidatov, static_cast<size_t>(j.kapacitetaBesedilaKandidatov))) {
    od = j.besediloKandidatov;
    n = static_cast<size_t>(j.kapacitetaBesedilaKandidatov);
    return true;
  }
  if (j.delovnaPoved && Znotraj(p, j.delovnaPoved->besediloStavka, VELIKOST_BESEDILA_STAVKA)) {
    od = j.delovnaPoved->besediloStavka;
    n = VELIKOST_BESEDILA_STAVKA;
    return true;
  }
  if (j.okvirji) {
    const char *a = reinterpret_cast<const char *>(j.okvirji);
    if (Znotraj(p, a, sizeof(T_OKVIR_STAVKA) * NAJVEC_OKVIRJEV)) {
      // Whole division of the byte offset gives the frame's index. The pointer must then lie in
      // that frame's text, because the range test above also admits its other fields.
      const size_t k = static_cast<size_t>(p - a) / sizeof(T_OKVIR_STAVKA);
      const char *b = j.okvirji[k].besedilo;
      if (!Znotraj(p, b, VELIKOST_BESEDILA_STAVKA)) return false;
      od = b;
      n = VELIKOST_BESEDILA_STAVKA;
      return true;
    }
  }
  return false;
}

}  // namespace

const char *JzKorakStavka::PrejsnjeBesedilo() const {
  const T_ZADRZANI_STAVEK *z = c.zadrzaniStavek;
  if (!z || !z->veznik) return nullptr;
  const char *od = nullptr;
  size_t n = 0;
  if (!MejeBesedila(j, z->veznik, od, n)) return nullptr;
  // The node's "(" and sign stand before the text, and the text ends inside
  // its buffer.
  const size_t pred = static_cast<size_t>(z->veznik - od);
  // The closing NUL is looked for only in the n - pred bytes left in the buffer. With a text that
  // starts at offset 10 these are n - 10, so an unterminated text is refused before a string
  // function can run past the end.
  if (pred < 2 || !*z->veznik || std::memchr(z->veznik, 0, n - pred) == nullptr) return nullptr;
  return z->veznik;
}

char JzKorakStavka::PrejsnjiZnak(int32_t k) const {
  const char *t = PrejsnjeBesedilo();
  if (!t || k < 0) return 0;
  // At most k + 1 characters are looked at. For the text "VEZ", k = 2 gives 'Z'; k = 3 finds a
  // length of 3, which is not above 3, and gives 0.
  return static_cast<int32_t>(strnlen(t, static_cast<size_t>(k) + 1)) > k ? t[k] : 0;
}

bool JzKorakStavka::Prevzemi(bool crtice) {
  const char *t = PrejsnjeBesedilo();
  if (!t) return false;
  // The constituent from its "(" two characters before the text, less its
  // "(", its sign and its ")".
  const char *p = t - 2;
  int32_t globina = 0, dolzina = 0;
  // Counts brackets until the first one closes. "(-VEZ:[3])" has 10 characters, so n is 7 and
  // covers "VEZ:[3]"; the copy written is "(-VEZ:[/])". If the text does not start with a bracket,
  // the loop stops after one character and n < 1 refuses.
  for (; p[dolzina]; ++dolzina) {
    globina += p[dolzina] == '(' ? 1 : p[dolzina] == ')' ? -1 : 0;
    if (globina == 0) {
      ++dolzina;
      break;
    }
  }
  const int32_t n = dolzina - 3;
  if (n < 1) return false;
  // The text may lie in the shared text behind this state's length: copy
  // it out first.
  RTabela<char> kopija(static_cast<size_t>(n) + 1);
  std::memcpy(kopija.VrniElemente(), t, static_cast<size_t>(n));
  const char *k = kopija.VrniElemente();
  if (!Dodaj("(-")) return false;
  for (int32_t i = 0; i < n; ++i) {
    const char z = k[i];
    // The inner loop stops on ']' and the outer step moves past it. Without a ']' the rest of the
    // constituent is dropped.
    if (z == '[') {
      if (!Dodaj("[/]")) return false;
      while (i < n && k[i] != ']') ++i;
      continue;
    }
    if (!Dodaj(z)) return false;
    // With `crtice` "(*GPO:" becomes "(-GPO:": the dash is written here and the old sign skipped.
    // A sign that is a dash already is copied by the next round.
    if (z == '(' && crtice && i + 1 < n && k[i + 1] != '-') {
      if (!Dodaj('-')) return false;
      ++i;
    }
  }
  return Dodaj(')');
}
