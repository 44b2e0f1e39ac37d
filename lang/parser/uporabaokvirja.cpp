// JzAnaliza1, applying a clause frame: the call's working data, the order
// of its steps and the text helpers they share (lang/parser/analiza1.h
// lists its files).
#include "lang/parser/uporabaokvirja.h"

#include <cstring>

#include "base/jedro/status.h"
#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"

// Applies one clause frame to a search state through a work object that lives for a single call.
// The steps run in a fixed order: buffers and stack entry, admission, work text, then the frame
// onto the stack; after that, whether list 0 has an owner picks the path without a predicate or
// the level loop. A step that fails before this choice makes the result 0. The steps share the
// work text and its length, and the text helpers keep the two in agreement, checking positions and
// keeping the text terminated after each edit.
int32_t JzAnaliza1::UporabiOkvirStavka(T_STANJE_ANALIZE *stanje, const char *okvir, int32_t razredni) {
  JzUporabaOkvirja u(*this, stanje, okvir, razredni);
  return u.Izvedi();
}

JzUporabaOkvirja::JzUporabaOkvirja(JzAnaliza1 &analiza, T_STANJE_ANALIZE *stanje, const char *okvir,
                                   int32_t razredni)
    : a(analiza), s(stanje), okvirKlica(okvir), zapisi(razredni) {}

int32_t JzUporabaOkvirja::Izvedi() {
  if (!Pripravi()) return 0;
  // The scratch list dies with the call: no state, the caller's nor one the
  // scorer recorded on the stack, is left pointing to it.
  struct Obnovi {
    JzUporabaOkvirja &u;
    T_PoDaTkIpReDlOgE *seznami[3];
    int32_t globina;
    // Runs on each return below while u, and so the scratch list, still exists. Entries from the
    // depth on entry up to the current depth are searched, since steps may have recorded states
    // there; a pointer to the scratch list gets the caller's list of the same index back.
    ~Obnovi() {
      const T_PoDaTkIpReDlOgE *z = u.zacasni.Vrni();
      for (int32_t i = globina; i >= 0 && i < u.a.steviloOkvirjev && i < NAJVEC_OKVIRJEV; ++i)
        for (int32_t k = 0; k < 3; ++k)
          if (u.a.okvirji[i].stanje.podrocja[k] == z) u.a.okvirji[i].stanje.podrocja[k] = seznami[k];
      for (int32_t k = 0; k < 3; ++k) u.s->podrocja[k] = seznami[k];
    }
  } obnovi{*this, {s->podrocja[0], s->podrocja[1], s->podrocja[2]}, a.steviloOkvirjev};
  if (!Sprejmi()) return 0;
  if (!PripraviBesedilo()) return 0;
  if (!PostaviNaSklad()) return 0;
  if (!s->lastnikiSeznamov[0]) return BrezPovedka();
  return ObdelajRavni();
}

bool JzUporabaOkvirja::Pripravi() {
  // The stack entry at the depth must exist: a full stack, or no scorer to
  // record the clause, and nothing is written.
  if (!s || !okvirKlica || !a.ocenjevalnik || !a.okvirji || a.steviloOkvirjev < 0 ||
      a.steviloOkvirjev >= NAJVEC_OKVIRJEV)
    return false;
  if (std::strlen(okvirKlica) != DOLZINA_OKVIRJA_STAVKA) return false;
  std::memcpy(okvir_, okvirKlica, DOLZINA_OKVIRJA_STAVKA + 1);
  if (s->besedilo) {
    // The length must stay below the buffer size so that the terminator written next still fits.
    if (s->dolzinaBesedila >= VELIKOST_BESEDILA_STAVKA) return false;
    s->besedilo[s->dolzinaBesedila] = 0;
  } else if (s->dolzinaBesedila != 0) {
    return false;
  }
  delo.Ustvari(VELIKOST_BESEDILA_STAVKA);
  delo[0] = 0;
  if (zacasni.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  std::memset(zacasni.Vrni(), 0, sizeof(T_PoDaTkIpReDlOgE));
  if (s->tipStavka == 200) zapisi = 1;
  // The entry just above the current depth; the depth itself is not raised here.
  vnos = &a.okvirji[a.steviloOkvirjev];
  seznam1 = s->podrocja[0];
  return true;
}

char &JzUporabaOkvirja::CrkaSklada(int32_t k) { return vnos->besedilo[4 + k]; }

const T_PoDaTkIpReDlOgE *JzUporabaOkvirja::Seznam(int32_t k) const {
  return k >= 0 && k < 3 && s->lastnikiSeznamov[k] ? s->podrocja[k] : nullptr;
}

uint32_t JzUporabaOkvirja::ZastaviceSeznama(int32_t k) const {
  const T_PoDaTkIpReDlOgE *p = Seznam(k);
  return p ? static_cast<uint32_t>(p->prvaVrednost) : 0;
}

int32_t JzUporabaOkvirja::PrvaVrsta(const T_PoDaTkIpReDlOgE *p) {
  return p && p->stevilo > 0 ? p->drugiBajti[0] : 0;
}

// An argument carrying any bit of brezZastavice is passed over: with mask 0x4, flags 0x6 do not
// count. The default mask 0 excludes nothing.
bool JzUporabaOkvirja::ImaVrsto(const T_PoDaTkIpReDlOgE *p, int32_t vrsta, uint32_t brezZastavice) {
  if (!p) return false;
  const int32_t n = SteviloArgumentov(p);
  for (int32_t i = 0; i < n; ++i)
    if (p->drugiBajti[i] == vrsta && !(static_cast<uint32_t>(p->prveVrednosti[i]) & brezZastavice))
      return true;
  return false;
}

int64_t JzUporabaOkvirja::Ocena() const {
  int64_t r = 0;
  // A sum overflows only when both terms have the same sign, so the sign of the change tells which
  // end was passed. The lower limit is INT64_MIN + 1, which can still be negated.
  if (__builtin_add_overflow(s->ocena, sprememba, &r)) return sprememba < 0 ? INT64_MIN + 1 : INT64_MAX;
  return r;
}

bool JzUporabaOkvirja::JeJezik(std::initializer_list<int32_t> jeziki) const {
  for (int32_t j : jeziki)
    if (a.jezik == j) return true;
  return false;
}

char JzUporabaOkvirja::Znak(int64_t k) const { return ZnakBesedila(&delo[0], dolzina, k); }

bool JzUporabaOkvirja::Na(int64_t k, const char *niz) const {
  return k >= 0 && static_cast<uint64_t>(k) <= dolzina && ImaNaMestu(&delo[0], static_cast<int32_t>(k), niz);
}

bool JzUporabaOkvirja::Vsebuje(const char *niz) const { return Najdi(niz) >= 0; }

int64_t JzUporabaOkvirja::Najdi(const char *niz, int64_t od) const {
  if (od < 0 || static_cast<uint64_t>(od) > dolzina) return -1;
  const char *p = std::strstr(&delo[0] + od, niz);
  // The result counts from the start of the work text, not from od.
  return p ? p - &delo[0] : -1;
}

int64_t JzUporabaOkvirja::KonecVozlisca(int64_t k) const {
  if (Znak(k) != '(') return k;
  return k + DolzinaPoddrevesa(&delo[0] + k, 0);
}

// In "(-A:),(-B:)" the node at 0 ends at 5, the comma is skipped and 6 is returned. Siblings
// without a comma between them are accepted too.
int64_t JzUporabaOkvirja::NaslednjeVozlisce(int64_t k) const {
  int64_t e = KonecVozlisca(k);
  if (Znak(e) == ',') ++e;
  return Znak(e) == '(' ? e : -1;
}

int64_t JzUporabaOkvirja::PrviOtrok(int64_t k) const {
  // Only the 11 characters after k are examined; a separator further on gives -1.
  for (int64_t i = k + 1; i < k + 12; ++i) {
    const char c = Znak(i);
    if (c == ':' || c == ';') return i + 1;
    if (c == 0 || c == '(' || c == ')') return -1;
  }
  return -1;
}

// After a successful insertion, offsets saved earlier at or beyond p are out of date.
bool JzUporabaOkvirja::Vstavi(int64_t p, const char *niz) {
  if (p < 0) return false;
  if (VstaviNiz(&delo[0], &dolzina, VELIKOST_BESEDILA_STAVKA, static_cast<uint64_t>(p), niz) != 0)
    return false;
  delo[dolzina] = 0;
  return true;
}

bool JzUporabaOkvirja::Dodaj(const char *niz) { return Vstavi(static_cast<int64_t>(dolzina), niz); }

void JzUporabaOkvirja::Izbrisi(int64_t p, int64_t n) {
  if (p < 0 || n <= 0 || static_cast<uint64_t>(p) >= dolzina) return;
  if (static_cast<uint64_t>(p + n) > dolzina) n = static_cast<int64_t>(dolzina) - p;
  // The extra byte moves the terminator along. With length 10, p 7 and n 5, n is cut to 3, one
  // byte moves and the length becomes 7.
  std::memmove(&delo[0] + p, &delo[0] + p + n, dolzina - static_cast<uint64_t>(p + n) + 1);
  dolzina -= static_cast<uint64_t>(n);
}

void JzUporabaOkvirja::Podpisi(int64_t k, char c) {
  // The second test keeps the terminator from being overwritten when "(" is the last character.
  if (Znak(k) == '(' && Znak(k + 1)) delo[k + 1] = c;
}
