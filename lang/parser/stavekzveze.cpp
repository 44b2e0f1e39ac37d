// JzAnaliza1, a stored phrase in a clause: admission, dispatch and the steps
// every role shares (lang/parser/analiza1.h lists its files; the rules are
// described in stavekzveze.h).
#include "lang/parser/stavekzveze.h"

#include <cstring>

#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/stopnje.h"
#include "lang/records/podatkibesedila.h"

using stavekzveze::Izid;
using stavekzveze::JzZvezaStavka;

namespace {

// The text of constituent 0, the scratch bundle at the pool's start.
const char *BesediloZacasnega(const JzAnaliza1 &a) {
  // Constituent 0 has its text in the scratch area at the pool's start, so it gets its own bounds
  // check here instead of going through BesediloSklica. The limit is the smaller of the pool's
  // capacity and PROSTOR_ZACASNEGA_SESTAVNIKA + 1.
  const int32_t odmik = a.sestavniki[0].besedilo;
  const int32_t meja = a.kapacitetaBesedilaSestavnikov < PROSTOR_ZACASNEGA_SESTAVNIKA + 1
                           ? a.kapacitetaBesedilaSestavnikov
                           : PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
  // Offset 0 counts as no text. The terminator must also lie before the limit, since the rules
  // later run strstr over this text; without one the result is null and the call is refused.
  if (odmik <= 0 || odmik >= meja) return nullptr;
  const char *t = a.besediloSestavnikov + odmik;
  return std::memchr(t, 0, static_cast<size_t>(meja - odmik)) ? t : nullptr;
}

}  // namespace

// Returns 0 on every path, refused or not. What a phrase achieves reaches the parser through the
// ZgradiStavek calls the rules make, so the return value tells a caller nothing about success.
int32_t JzAnaliza1::DodajZvezoStavku(int32_t konec, T_STANJE_ANALIZE *stanje, int32_t sestavnik,
                                     int32_t enota, int32_t zacetek) {
  // The block is requested before the arguments are tested, so a failed allocation raises the
  // exception even for a call that would have been refused.
  RKazalec<stavekzveze::T_PROSTOR> prostor;
  if (prostor.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  // The length must stay below VELIKOST_BESEDILA_STAVKA, because a terminator is written at
  // exactly that index further down. The constituent index is checked against both the count and
  // the capacity before sestavniki is read with it.
  if (!stanje || !stanje->besedilo || stanje->dolzinaBesedila >= VELIKOST_BESEDILA_STAVKA || !sestavniki ||
      !besediloSestavnikov || sestavnik < 0 || sestavnik >= steviloSestavnikov ||
      sestavnik >= kapacitetaSestavnikov || prekoracitev)
    return 0;
  const char *t = sestavnik == 0 ? BesediloZacasnega(*this) : BesediloSklica(sestavnik, steviloSestavnikov);
  if (!t) return 0;
  // The readers of the caller's text need its end.
  stanje->besedilo[stanje->dolzinaBesedila] = 0;
  JzZvezaStavka z(*this, stanje, prostor.Vrni(), sestavnik, t, konec, enota, zacetek);
  z.Izvedi();
  return 0;
}

namespace stavekzveze {

// k and korak are both bound to prostor->kopija, so the steps korak performs act on the same copy
// the rules fill. c is a reference into the constituent array, not a copy. The four language
// properties the rules ask for by name are read once here.
JzZvezaStavka::JzZvezaStavka(JzAnaliza1 &analiza, T_STANJE_ANALIZE *klicatelj, T_PROSTOR *prostor,
                             int32_t sestavnik_, const char *besedilo, int32_t konec_, int32_t enota_,
                             int32_t zacetek_)
    : a(analiza),
      s(klicatelj),
      k(&prostor->kopija),
      hramba(&prostor->hramba),
      c(analiza.sestavniki[sestavnik_]),
      t(besedilo),
      sestavnik(sestavnik_),
      konec(konec_),
      enota(enota_),
      zacetek(zacetek_),
      jezik(analiza.jezik),
      K(klicatelj->vrstaClena),
      korak(analiza, prostor->kopija) {
  p2 = a.VrniLastnostJezika(2) != 0;
  p6 = a.VrniLastnostJezika(6) != 0;
  p7 = a.VrniLastnostJezika(7) != 0;
  p13 = a.VrniLastnostJezika(13) != 0;
}

// Tests run from cheap refusals to dispatch: clause kind first, then the phrase's razred, then its
// raven. A return here means the phrase gets no role in this clause; nothing has been copied or
// appended yet.
void JzZvezaStavka::Izvedi() {
  // Clause kinds that take no phrase, and the waiting ones that take few.
  if (K == 11 || K == 16 || K == 17 || K == 21 || K == 22 || K == 29 || K == 30) return;
  const uint8_t R = c.raven;
  // For waiting kinds two phrases pass: one with 0x1000 in Albanian, or raven 203 in English.
  // Kinds 27 and 28 below take raven 202 or 203 with razred 0 alone.
  if (K == 24 || K == 25 || K == 26 || K == 31) {
    if (!((c.zastavice4 & 0x1000) && jezik == TJT_JEZIK_SQ) && !(R == 203 && jezik == TJT_JEZIK_EN)) return;
  }
  if ((K == 27 || K == 28) && !((R == 202 || R == 203) && c.razred == 0)) return;
  if (R == 255) return;
  // Each razred has its own condition on the caller's clause: razred 1, for example, must come
  // before anything is counted in steviloGlagolov or set in crkaPovedka, and razred 4 fits kind 2
  // alone.
  switch (c.razred) {
    case 1:
      if (s->steviloGlagolov || s->crkaPovedka) return;
      break;
    case 2:
      if (s->cleni[7]) return;
      break;
    case 3:
      if (s->cleni[7] || (s->cleni[0] && s->sklon2 == 0 && !(s->vrstaPovedka & 0x80))) return;
      break;
    case 4:
      if (K != 2) return;
      break;
    case 8: return;
    default: break;
  }
  if (jezik == TJT_JEZIK_SQ && (s->zastavice & 0x10000) && s->cleni[2] == 0 && s->vrstaPovedka == 0 &&
      s->cleni[4] == 0 && R != 0 && R != 203)
    return;

  // Kind 23 goes to completion whatever the phrase's raven, so this test has to stand before the
  // dispatch on R.
  if (K == 23) {
    Dokoncaj();
    return;
  }
  // Raven 0 must leave before the next test, which refuses ravens below 200 for kinds 10 and 20.
  // Imenska lets such a clause reach PraviloK, which would otherwise be cut off.
  if (R == 0) {
    Imenska();
    return;
  }
  if ((K == 10 || K == 20) && R < 200) return;
  switch (R) {
    case 29: Medmet(); return;
    case 100:
    case 104: Povedkovnik(); return;
    case 15:
    case 26: Prislovna(); return;
    case 30: Navaden(); return;
    case 101: Gol(); return;
    case 102: GolZUjemanjem(); return;
    case 105: Govor(); return;
    case 106: Priredni(); return;
    case 103: Osebek103(); return;
    case 21:
    case 23: Imenska(); return;
    default: break;
  }
  // What remains are predicate parts: ravens 1 to 9 and 200 to 254. A raven such as 50 matches
  // nothing and the phrase is dropped.
  if ((R >= 1 && R <= 9) || (R >= 200 && R <= 254)) DelPovedka();
}

bool JzZvezaStavka::P(int32_t lastnost) const {
  switch (lastnost) {
    case 2: return p2;
    case 6: return p6;
    case 7: return p7;
    case 13: return p13;
    default: return a.VrniLastnostJezika(lastnost) != 0;
  }
}

bool JzZvezaStavka::Ima(const char *niz) const { return std::strstr(t, niz) != nullptr; }

bool JzZvezaStavka::DrevoIma(const char *niz) const {
  // The search is bounded by the caller's length because the shared buffer behind it holds what
  // the copies have appended; a plain strstr could find text of a role tried earlier.
  return VsebujeDo(s->besedilo, s->dolzinaBesedila, niz);
}

void JzZvezaStavka::Pomenski() {
  if (c.pomenskeZastavice & 0x08) k->zastavice |= 0x20000;
}

bool JzZvezaStavka::Lastnost6() { return korak.Lastnost6(); }

bool JzZvezaStavka::Dodaj(const char *niz) { return korak.Dodaj(niz); }

bool JzZvezaStavka::DodajZnak(char z) { return korak.Dodaj(z); }

bool JzZvezaStavka::Locilo() { return korak.Locilo(); }

bool JzZvezaStavka::Besedilo() { return Dodaj(t); }

bool JzZvezaStavka::Zapri(int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (!DodajZnak(')')) return false;
  return true;
}

bool JzZvezaStavka::Vozlisce(const char *vozlisce) {
  // The extra bracket closes the node itself. A text that leaves 2 brackets open gets 3 here. The
  // && chain stops at the first append that fails.
  return Locilo() && Dodaj(vozlisce) && Besedilo() && Zapri(Odprtih() + 1);
}

bool JzZvezaStavka::Clen(bool pridevniska, bool dvigni) {
  if (pridevniska) {
    // This wrapper opens three brackets, which Zapri(3) balances below; the text's own open
    // brackets and the caller's node are closed by the last line.
    if (!Dodaj("(-PFR:(-DPF:(-IGPdb-c:")) return false;
    // Remembers where the phrase starts, so that raising the node signs touches this phrase and
    // not the tree text before it.
    const uint64_t od = k->dolzinaBesedila;
    if (!Besedilo()) return false;
    if (dvigni) DvigniZnakeStevk(k->besedilo, od, k->dolzinaBesedila);
    if (!Zapri(3)) return false;
  } else if (!Besedilo()) {
    return false;
  }
  return Zapri(Odprtih() + 1);
}

void JzZvezaStavka::Pocisti() { korak.Rep(); }

void JzZvezaStavka::VrsteGlave() {
  switch (c.razred) {
    case 5: k->vrstaClena = 12; break;
    case 6: k->vrstaClena = 13; break;
    case 7:
    case 9: k->vrstaClena = 9; break;
    default: break;
  }
}

void JzZvezaStavka::ZnakNadaljevanja() {
  if (c.zastavice & 0x04) k->oblika |= 0x04;
}

Izid JzZvezaStavka::Nadaljuj() {
  // The search runs on from the phrase's end with the copy. Konec after an overflow or an
  // interruption makes the rules stop instead of trying further roles.
  a.ZgradiStavek(zacetek, konec, k);
  return a.prekoracitev || a.prekinjeno ? Izid::Konec : Izid::Naprej;
}

bool JzZvezaStavka::Zaklep() const {
  // Without flag 0x400 nothing is locked. With it, letters 1, 2 and 4 must each be open or equal
  // the language's letter, 'e' and 't' respectively.
  if (!(k->zastavice & 0x400)) return true;
  return (Odprta(L(1)) || L(1) == a.crkaJezika) && (Odprta(L(2)) || L(2) == 'e') &&
         (Odprta(L(4)) || L(4) == 't');
}

bool JzZvezaStavka::Zdruzi(int32_t cilj, const char *vir, int32_t n) {
  return JzAnaliza1::ZdruziMsd(k->crke + cilj, vir, n) != 0;
}

bool JzZvezaStavka::Dopolnilo() {
  // The caller's flag decides, not the copy's, so the outcome is that of the clause before this
  // phrase.
  if (s->zastavice & 0x08) {
    if (k->zastaviceVezljivosti & 0x100) return false;
    k->zastavice |= 0x20;
  } else {
    k->zastavice |= 0x08;
  }
  return true;
}

bool JzZvezaStavka::Stopnja(int32_t stolpec) { return korak.Stopnja(stolpec); }

bool JzZvezaStavka::StopnjaZaprta(int32_t stolpec) const {
  // A stage outside 1 to 199 has no table row and therefore counts as not closed.
  return VTabeli(s->tipStavka) && !StopnjaImaPrehod(s->tipStavka, stolpec);
}

bool JzZvezaStavka::Beseda(int32_t polozaj, const char *literal) { return a.JeBeseda(polozaj, literal) != 0; }

int32_t JzZvezaStavka::PrvaBesedaEnote() const {
  return a.enote && enota >= 0 && enota < a.steviloEnot ? a.enote[enota].zacetek : -1;
}

bool JzZvezaStavka::VSegmentu(int32_t polozaj) const {
  const T_DELOVNA_POVED *dp = a.delovnaPoved;
  if (!dp || polozaj < 0 || polozaj >= dp->konec || polozaj >= NAJVEC_POLOZAJEV) return false;
  // A constituent start outside the table falls back to position 0, so the lookup stays in range.
  const int32_t z = c.zacetek >= 0 && c.zacetek < NAJVEC_POLOZAJEV ? c.zacetek : 0;
  return dp->segmentPolozaja[polozaj] == dp->segmentPolozaja[z];
}

bool JzZvezaStavka::UjemajocaJed(int32_t u) const {
  if (!a.enote || u < 0 || u >= a.steviloEnot) return false;
  const T_ENOTA &e = a.enote[u];
  if (std::memcmp(e.opis, "JED", 3) != 0 || e.steviloElementov < 1) return false;
  const int32_t r = e.branja[0];
  if (r < 0 || !a.vhod || r >= a.vhod->steviloVsehOznak) return false;
  // The letters after "JED" are compared exactly; an open letter is no wildcard. A unit "JEDmei"
  // agrees only with a phrase whose letters 1 to 3 are m, e and i.
  return e.opis[3] == L(1) && e.opis[4] == L(2) && e.opis[5] == L(3);
}

}  // namespace stavekzveze
