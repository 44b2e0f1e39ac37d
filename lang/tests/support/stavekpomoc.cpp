/*
 * Walks one path of the clause search and reads back its tree text. Each unit is tried on a copy,
 * which replaces the state only when accepted.
 */
#include "lang/tests/support/stavekpomoc.h"

#include <cstring>

#include "lang/tests/support/stanjapomoc.h"

T_POT_STAVKA Stavek(JzAnaliza1 &jedro, const std::vector<int32_t> &enote, const T_STANJE_ANALIZE *zacetno) {
  T_POT_STAVKA r;
  r.stanje = NovoStanjeStavka(jedro);
  if (zacetno) *r.stanje = *zacetno;
  for (int32_t u : enote) {
    auto kopija = NovoStanjeStavka(jedro);
    *kopija = *r.stanje;
    if (!jedro.DodajEnotoStavku(u, kopija.get(), kopija->tipStavka)) break;
    r.stanje = std::move(kopija);
    ++r.sprejetih;
  }
  return r;
}

void NastaviOkvir(JzAnaliza1 &jedro, int32_t enota, int32_t argumentov) {
  T_ENOTA &x = jedro.enote[enota];
  // The flag and the count must agree with each other, since together they make the frame visible.
  x.imaPomenskePodatke = 1;
  std::memset(&x.pomenskiPodatki, 0, sizeof x.pomenskiPodatki);
  x.pomenskiPodatki.stevilo = argumentov;
}

std::string Besedilo(const T_STANJE_ANALIZE &s) {
  if (!s.besedilo) return "";
  // The length is capped at the buffer size, so a larger count never reads past the text.
  const uint64_t n =
      s.dolzinaBesedila < VELIKOST_BESEDILA_STAVKA ? s.dolzinaBesedila : VELIKOST_BESEDILA_STAVKA;
  return std::string(s.besedilo, n);
}
