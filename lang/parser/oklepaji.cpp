// JzAnaliza1, the short parenthesis test (lang/parser/analiza1.h lists its files).
// A bracket unit may close a phrase or enter a clause only as part of a
// short insertion: one lower-case word in brackets, or a conjunction and a
// word ("( oziroma x )"), the closing bracket followed by a space.
#include <initializer_list>

#include "lang/codec/znaki.h"
#include "lang/parser/analiza1.h"
#include "lang/records/podatkibesedila.h"

namespace {

constexpr char kOklepaj = 'l';
constexpr char kZaklepaj = 'z';

}  // namespace

int32_t JzAnaliza1::JeKratekOklepaj(int32_t enota) {
  if (!enote || enota < 0 || enota >= steviloEnot) return 0;
  const T_ENOTA &u = enote[enota];
  const char vrsta = u.opis[22];
  if (vrsta != kOklepaj && vrsta != kZaklepaj) return 1;
  if (u.razpon != 1 || !vhod || !besediloKosa) return 0;
  const int32_t s = u.zacetek;
  const int32_t i = s + prvaBeseda;
  const int32_t besed = vhod->steviloBesed;

  // The text of sentence word k, null when the record holds none.
  auto Besedilo = [&](int32_t k) -> const char * {
    const int32_t w = prvaBeseda + k;
    if (w < 0 || w >= besed || vhod->odmikBesede[w] < 0 || vhod->dolzinaBesede[w] < 1) return nullptr;
    const char *t = besediloKosa + vhod->odmikBesede[w];
    return *t ? t : nullptr;
  };
  auto Dolzina = [&](int32_t k) { return Besedilo(k) ? vhod->dolzinaBesede[prvaBeseda + k] : 0; };
  auto ZacneMalo = [&](int32_t k) {
    const char *t = Besedilo(k);
    return t && JeMalaCrka(t);
  };
  // The byte after the first of a bracket word, which is one byte long.
  auto PresledekZa = [&](int32_t k) {
    const char *t = Besedilo(k);
    return t && t[1] == ' ';
  };
  auto JeEna = [&](int32_t k, std::initializer_list<const char *> besede) {
    for (const char *b : besede)
      if (JeBeseda(k, b)) return true;
    return false;
  };
  // The conjunctions a short insertion may begin with (inside the
  // brackets) or whose second word a closing bracket may end.
  auto JeVeznik = [&](int32_t k, bool pred) {
    if (jezik == TJT_JEZIK_SL)
      return pred ? JeEna(k, {"ali", "in", "oziroma", "brez"}) : JeEna(k, {"ali", "in", "oziroma"});
    if (jezik == TJT_JEZIK_EN) return JeEna(k, {"or", "and"});
    return false;
  };

  if (vrsta == kZaklepaj) {
    if (!PresledekZa(s) || i < 2) return 0;
    if (JeBeseda(s - 2, "!(")) return ZacneMalo(s - 1) && Dolzina(s - 1) != 1 ? 1 : 0;
    if (i < 3 || !JeVeznik(s - 2, true) || !ZacneMalo(s - 2)) return 0;
    return JeBeseda(s - 3, "!(") ? 1 : 0;
  }
  if (!(i + 2 < besed && s + 2 < steviloBesed && ZacneMalo(s + 1)) || Dolzina(s + 1) == 1) return 0;
  int32_t zaklepaj;
  if (JeBeseda(s + 2, "!)")) {
    zaklepaj = s + 2;
  } else if (JeVeznik(s + 1, false) && i + 3 < besed && s + 3 < steviloBesed && JeBeseda(s + 3, "!)")) {
    zaklepaj = s + 3;
  } else {
    return 0;
  }
  return PresledekZa(zaklepaj) ? 1 : 0;
}
