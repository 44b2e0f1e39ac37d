// JzAnaliza1, the member step and agreement unification (lang/parser/analiza1.h
// lists its files). When a verb unit joins a clause its lemma's argument
// frame becomes one of the clause's member lists, and the valency flags
// that the frame leaves set say which members the clause may not hold: the
// clause phases set the matching clause and predicate flags as members
// join, and the step refuses the verb where the two meet.
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/pisanje.h"
#include "lang/records/podatkibesedila.h"

namespace {

// A letter of 0 or '-' says nothing and so agrees with any value.
bool Odprta(char c) { return c == 0 || c == '-'; }

bool JeKoda(const char *opis, const char *koda) { return std::memcmp(opis, koda, 3) == 0; }

// The valency flags of a verb without a frame, and those a frame starts
// from before its arguments clear theirs.
constexpr uint16_t kBrezPodatkov = 0x8173;
// A set bit means that the frame has no room for that member. Bits 0x80, 0x400, 0x800 and 0x2000
// start clear; the frame's flag word or its arguments set them.
constexpr uint16_t kZacetne = 0xD37F;

}  // namespace

// Resets only the form and the last member kind; text, flags and member lists stay. A null state
// is accepted.
int32_t JzAnaliza1::PocistiStanjeStavka(T_STANJE_ANALIZE *stanje) {
  if (stanje) stanje->oblika = stanje->vrstaClena = 0;
  return 0;
}

// Merges s into t letter by letter and returns 1, or 0 at the first clash. Letters merged before
// the clash stay in t, so a caller that goes on after a failure needs its own copy, as Kolicina
// keeps. With n of 0 or less the result is 1, even for null pointers.
int32_t JzAnaliza1::ZdruziMsd(char *t, const char *s, int32_t n) {
  if (n <= 0) return 1;
  if (!t || !s) return 0;
  bool preskoci[8] = {};
  if (n >= 8) {
    // Letters 6 and 7 of the target tie the number and the case.
    if (!Odprta(t[6])) {
      if (!Odprta(s[1]) && s[1] != t[6]) return 0;
      preskoci[1] = preskoci[6] = true;
    }
    if (!Odprta(t[7])) {
      if (!Odprta(s[2]) && s[2] != t[7]) return 0;
      preskoci[2] = preskoci[7] = true;
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    if (i < 8 && preskoci[i]) continue;
    const char ti = t[i], si = s[i];
    if (!Odprta(ti) && !Odprta(si) && ti != si) {
      // The vocative takes a nominative; D and P are the open forms of d, p.
      if (i == 2 && ti == 'z' && si == 'i') continue;
      const bool osebi =
          i == 3 && (ti == 'D' || ti == 'd' || ti == 'P' || ti == 'p') && (si | 0x20) == (ti | 0x20);
      if (!osebi) return 0;
    }
    if (i == 2 && ti == 'z') continue;
    // An open t takes whatever s holds, even another open letter. For the person, D with d and D
    // with D both end as d, and d with D stays d.
    if ((!Odprta(si) && si != 'D' && si != 'P') || Odprta(ti))
      t[i] = si;
    else if (!Odprta(si) && (ti == 'D' || ti == 'P'))
      t[i] = static_cast<char>(ti | 0x20);
  }
  return 1;
}

// Returns 0 when the verb may join, 1 when its frame and the clause conflict, and -1 when the
// frame cannot be applied; a negative r is accepted without any test. S and its member list are
// changed before the later tests run and are not restored on refusal, so the caller must not go on
// using a refused state as if untouched.
int32_t JzAnaliza1::UporabiVezljivost(int32_t r, T_STANJE_ANALIZE *S, int32_t u, int32_t f) {
  if (r < 0) return 0;
  if (!S) return -1;
  // An 'r' in sklon1b or sklon1 sends the frame to list 2 or 1. Each list takes one frame, so a
  // list that already has an owner refuses.
  const int32_t mesto = S->sklon1b == 'r' ? 2 : S->sklon1 == 'r' ? 1 : 0;
  if (S->lastnikiSeznamov[mesto] != 0) return -1;
  // Indices that name no unit or reading of this sentence refuse the verb.
  if (!enote || !vhod || !delovnaPoved || u < 0 || u >= steviloEnot || r >= vhod->steviloVsehOznak) return -1;
  const T_ENOTA &U = enote[u];
  const TOznakaBesede &R = vhod->oznake[r];
  uint32_t &zs = S->zastavice;
  uint8_t &zp = S->stanje;
  const char *msd = zbirka ? zbirka->VrniMsd(R.idOznake & TJT_MASKA_OZNAKE) : nullptr;
  // The empty string keeps the strlen call below valid when the reading has no description.
  if (!msd) msd = "";

  // Later units: from the position after U to the sentence's end, with a
  // reading for their first element.
  const int32_t konecPovedi = delovnaPoved->konec < steviloBesed ? delovnaPoved->konec : steviloBesed;
  auto ImaEnoto = [&](int32_t od, int32_t doMesta, auto &&p) {
    // The start is also an index into prvaEnota, so it must stay below NAJVEC_POLOZAJEV. The loop
    // stops at the first unit beyond the range, which relies on the units being sorted by their
    // start.
    if (od < 0) od = 0;
    if (doMesta > konecPovedi) doMesta = konecPovedi;
    if (od >= doMesta || od >= NAJVEC_POLOZAJEV) return false;
    int32_t prva = delovnaPoved->prvaEnota[od];
    if (prva < 0) prva = 0;
    for (int32_t k = prva; k < steviloEnot; ++k) {
      const T_ENOTA &e = enote[k];
      if (e.zacetek < od) continue;
      if (e.zacetek >= doMesta) break;
      // Units without a valid first reading are skipped, so a predicate may index the readings
      // with branja[0], as ImaLemo does.
      if (e.steviloElementov < 1 || e.branja[0] < 0 || e.branja[0] >= vhod->steviloVsehOznak) continue;
      if (p(e)) return true;
    }
    return false;
  };
  const int32_t poU = U.zacetek + U.razpon;
  auto Kasnejsa = [&](const char *koda, char crka15) {
    return ImaEnoto(poU, konecPovedi, [&](const T_ENOTA &e) {
      return JeKoda(e.opis, koda) && (!crka15 || e.opis[15] == crka15);
    });
  };

  if (!U.imaPomenskePodatke) {
    if ((zp & 0x03) || (zs & 0x8000000)) return 1;
    // Flags saved by an earlier verb are combined by AND: a member is refused only if neither verb
    // has room for it.
    const uint16_t V =
        S->shranjeneZastaviceVezljivosti ? S->shranjeneZastaviceVezljivosti & kBrezPodatkov : kBrezPodatkov;
    S->zastaviceVezljivosti = V;
    if (ZnakBesedila(msd, std::strlen(msd), 8) == 'd') zs |= STAVEK_ZANIKAN;
    if (S->sklon2 == 0 && S->sklon2b == 0 && (zs & 0x80) && (V & 0x80)) return 1;
    if (((V & 1) && (zs & 1)) || ((V & 0x0A) == 0x0A && (zs & 2)) || ((V & 4) && (zs & 4)) ||
        ((V & 8) && (zs & 8)) || ((V & 0x10) && (zp & 0x81) == 1) || ((V & 0x20) && (zp & 2)))
      return 1;
    return (V & 0x40) ? (zp >> 6) & 1 : 0;
  }

  T_PoDaTkIpReDlOgE *M = S->podrocja[mesto];
  if (!M) return -1;
  // The owner is stored as unit + 1 because 0 means a free list. The frame is copied since the
  // loop below rewrites kinds and flags, and the unit's own record must stay as it is.
  S->lastnikiSeznamov[mesto] = u + 1;
  std::memcpy(M, &U.pomenskiPodatki, sizeof *M);
  if (R.pomeni[0] == 0) return -1;
  // With g set, the first object argument is counted but frees no room, and a frame without such
  // an argument is refused after the loop. English ignores f.
  const int32_t g = jezik == TJT_JEZIK_EN ? 0 : f;
  uint32_t okvir = static_cast<uint32_t>(M->prvaVrednost);
  if (g != 0 && (okvir & 0x2000)) return -1;
  const uint32_t s = U.podatkiPomena;
  if (!(jezik == TJT_JEZIK_SQ && (S->naklon & 0x03))) S->naklon = (S->naklon & 0xFC) | ((s & 1) ? 2 : 1);
  if (s & 2) zs |= 0x200;

  uint32_t V = kZacetne | ((okvir & 0x20) ? 0 : 0x80);
  char L = 0;
  bool zahtevano = false, vezano = false;
  int32_t predmetov = 0;
  // The frame's arrays hold ten elements, so the count is held between 0 and 10.
  const int32_t elementov = M->stevilo < 0 ? 0 : M->stevilo > 10 ? 10 : M->stevilo;
  const int32_t lastnost13 = VrniLastnostJezika(13);
  for (int32_t k = 0; k < elementov; ++k) {
    int32_t K = M->drugiBajti[k];
    uint32_t A = static_cast<uint32_t>(M->prveVrednosti[k]);
    if (K == 8) {
      // The change is written back to the member list. With its flags at 0 the argument counts as
      // required, and the second switch gives it the letter 'i'.
      if (A == 0x10000 && M->prviBajti[k] != 0) {
        K = 16;
        A = 0;
        M->drugiBajti[k] = 16;
        M->prveVrednosti[k] = 0;
      }
      if (K == 8 && lastnost13 != 0) K = 5;
    } else if (K == 5 && lastnost13 == 0) {
      K = 8;
    }
    const bool obvezen = (A & 1) == 0;
    switch (K) {
      case 1:
        if (((A & 2) || M->drugeVrednosti[k] != 0) && S->vrstaOsebka == 3) return 1;
        break;
      case 2:
        V &= ~0x1u;
        if (obvezen) S->zahtevaniCleni |= 1;
        break;
      case 33: V = (V & ~0x1u) | 0x2000; break;
      case 3:
        V &= ~0x2u;
        if (obvezen) S->zahtevaniCleni |= 2;
        break;
      case 4:
      case 9:
        V &= ~0x4u;
        if (obvezen) S->zahtevaniCleni |= 4;
        break;
      case 5:
      case 8:
      case 28:
      case 29:
      case 30:
      case 31:
      case 34:
      case 35:
      case 39:
      case 42: {
        // Object-like arguments.
        uint32_t W = (A & 5) == 4 ? V | 0x800 : V;
        if (!(A & 4)) {
          // The first object clears 0x8 and the second 0x100. Starting from 0xD3FF, two plain
          // objects of kind 5 with flags 0 give 0xD1F7 and then 0xD0F7, as each also drops 0x200.
          if (!(g != 0 && predmetov == 0)) {
            if (W & 0x8)
              W &= ~0x8u;
            else
              W &= ~0x100u;
            if (obvezen) S->zahtevaniCleni |= 8;
          }
          ++predmetov;
        }
        V = (K == 31 ? W : W & ~0x200u) | ((A & 2) ? 0x400 : 0);
        if ((A & 0x20) && (zs & 0x40)) return 1;
        break;
      }
      case 19:
        V &= ~0x10u;
        if (obvezen) zp |= 0x10;
        break;
      case 21: V &= ~0x30u; break;
      case 38: V &= ~0x4000u; break;
      case 10:
      case 12: V &= ~0x40u; break;
      case 18:
        V &= ~0x80u;
        okvir |= 0x20;
        M->prvaVrednost = static_cast<int32_t>(okvir);
        break;
      case 11:
        if (A & 0x200000) V &= ~0x1000u;
        break;
      case 24: vezano = true; break;
      case 43: V &= ~0x8000u; break;
      default: break;
    }
    // Complements that require a form letter.
    char crka = 0;
    switch (K) {
      case 14:
      case 32: crka = 'n'; break;
      case 15: crka = 'a'; break;
      case 20: crka = 't'; break;
      case 36: crka = 'z'; break;
      case 16: crka = 'i'; break;
      case 17: crka = 'p'; break;
      default: break;
    }
    if (crka) {
      // The first wanted form letter goes to sklon2 and later ones to sklon2b, while L keeps the
      // last.
      if (S->sklon2 == 0)
        S->sklon2 = static_cast<uint8_t>(crka);
      else
        S->sklon2b = static_cast<uint8_t>(crka);
      L = crka;
      if (obvezen) zahtevano = true;
    }
  }
  if (g != 0 && predmetov == 0) return -1;

  auto OdprtaAliR = [](uint8_t c) { return c == 0 || c == 'r'; };
  // Without a wanted form letter or an argument of kind 24 the flags count at once, narrowed by
  // those an earlier verb saved. Otherwise they are saved whole for the next verb, and this one is
  // tested with a reduced set.
  if (OdprtaAliR(S->sklon2) && OdprtaAliR(S->sklon2b) && !vezano) {
    S->zastaviceVezljivosti = static_cast<uint16_t>(V);
    if (S->shranjeneZastaviceVezljivosti) S->zastaviceVezljivosti &= S->shranjeneZastaviceVezljivosti;
  } else {
    S->shranjeneZastaviceVezljivosti = S->zastaviceVezljivosti = static_cast<uint16_t>(V);
    if (VrniLastnostJezika(2) == 0)
      S->zastaviceVezljivosti = static_cast<uint16_t>((jezik == TJT_JEZIK_SQ ? V & 0x1B3 : 0) & ~0x80u);
    else
      S->zastaviceVezljivosti = static_cast<uint16_t>((zs & 8)   ? V & 0x107
                                                      : (zs & 4) ? V & 0x10B
                                                                 : V & 0x10F);
  }
  V = S->zastaviceVezljivosti;

  // Members the frame has no room for, against those the clause holds.
  if ((V & 1) && (zs & 1)) return 1;
  // Slovene lets this member stand if the frame has room for an object (0x8 clear) and the clause
  // is negated or a later unit is GNE, or GOS with 'd'.
  if ((V & 2) && (zs & 2) &&
      (jezik != TJT_JEZIK_SL || (V & 8) ||
       (!(zs & STAVEK_ZANIKAN) && !Kasnejsa("GOS", 'd') && !Kasnejsa("GNE", 0))))
    return 1;
  if (((V & 4) && (zs & 4)) || ((V & 8) && (zs & 8)) || ((V & 0x10) && (zp & 0x81) == 1) ||
      ((V & 0x20) && (zp & 2)) || ((V & 0x40) && (zp & 0x40)) || ((V & 0x100) && (zs & 0x20)) ||
      ((V & 0x1000) && (zs & 0x8000000)))
    return 1;
  // Held to the buffer size, and 0 without a text, so that the searches below stay inside it.
  const uint64_t dolzina =
      S->besedilo
          ? (S->dolzinaBesedila < VELIKOST_BESEDILA_STAVKA ? S->dolzinaBesedila : VELIKOST_BESEDILA_STAVKA)
          : 0;
  if ((V & 0x80) && ((zs & 0x80) || VsebujeDo(S->besedilo, dolzina, "(-VEZoda"))) return 1;
  if ((V & 0x1000) && VsebujeDo(S->besedilo, dolzina, "(-PDOy")) return 1;

  // A frame without a subject.
  bool osebek = false;
  for (int32_t k = 0; k < elementov; ++k) osebek = osebek || M->drugiBajti[k] == 1;
  const int32_t prvi = elementov > 0 ? M->drugiBajti[0] : 0;
  // Such a frame allows no subject in the clause. Unless cleni[2] is 'd', the letters of both
  // clause and unit must be open or neutral: crkaJezika, 'e' and 't'. The unit's letters start at
  // opis[3], so opis[6] answers to c[3].
  if (prvi != 1 && prvi != 24 && !(okvir & 0x1000) && !osebek) {
    if (S->vrstaOsebka != 0) return 1;
    if (S->cleni[2] != 'd') {
      const char *c = S->crke;
      if ((!Odprta(c[0]) && c[0] != crkaJezika) || (!Odprta(c[1]) && c[1] != 'e') ||
          (!Odprta(c[3]) && c[3] != 't'))
        return 1;
      const char *o = U.opis;
      if ((!Odprta(o[3]) && o[3] != crkaJezika) || (!Odprta(o[4]) && o[4] != 'e') ||
          (!Odprta(o[6]) && o[6] != 't'))
        return 1;
    }
    zs |= 0x400;
  }

  // A reflexive particle the frame needs later in the clause.
  if ((okvir & 0x8) && !(S->cleni[6] & 1) && S->tipStavka != 68 && !Kasnejsa("GSE", 'e')) return 1;
  if ((okvir & 0x10) && !(S->cleni[6] & 2) && S->tipStavka != 68 && !Kasnejsa("GSE", 'i')) return 1;

  // Required lemmas: before the verb in the clause, or after it.
  for (int32_t k = 0; k < elementov; ++k) {
    const uint32_t Q = static_cast<uint32_t>(M->drugeVrednosti[k]);
    if (Q == 0 || (M->prveVrednosti[k] & 1)) continue;
    auto ImaLemo = [&](const T_ENOTA &e) {
      if (e.imaPomenskePodatke && static_cast<uint32_t>(e.pomenskiPodatki.drugaVrednost) == Q) return true;
      return vhod->oznake[e.branja[0]].idLeme == Q;
    };
    // The two ranges leave out the verb's own unit, so it cannot supply the lemma itself.
    if (!ImaEnoto(trenutniZacetek, U.zacetek, ImaLemo) && !ImaEnoto(poU, konecPovedi, ImaLemo)) return 1;
  }

  auto Nastavljena = [](uint8_t c) { return c != 0 && c != 'r'; };
  // Refuses only when both form letters of the clause are set and L matches neither.
  if (Nastavljena(S->sklon1) && L != 0 && L != S->sklon1 && Nastavljena(S->sklon1b) && S->sklon1b != L)
    return 1;

  if (zahtevano) {
    const bool ima = S->sklon1 == static_cast<uint8_t>(L) || S->sklon1b == static_cast<uint8_t>(L);
    bool opravljeno = true;
    if (L == 'n' || L == 'a') {
      opravljeno = ima || jezik != TJT_JEZIK_SL;
    } else if (L == 't') {
      // Leaving here skips nothing, since the last test applies to English alone.
      if (jezik != TJT_JEZIK_EN && jezik != TJT_JEZIK_SQ) return 0;
      opravljeno = ima;
    } else if (L == 'z') {
      opravljeno = !(jezik == TJT_JEZIK_DE && !ima);
    }
    // A form the clause does not hold yet may still come: a later GND or GNP with the same letter
    // is enough.
    if (!opravljeno && !Kasnejsa("GND", L) && !Kasnejsa("GNP", L)) return 1;
  }

  if (jezik == TJT_JEZIK_EN && (okvir & 0x2000000) && !(zs & STAVEK_ZANIKAN) && L == 0 && S->besedilo) {
    // The text is kept without a terminating zero, so one is written for the search, in the last
    // byte if the length has reached the buffer size. The length itself does not change.
    if (S->dolzinaBesedila < VELIKOST_BESEDILA_STAVKA)
      S->besedilo[S->dolzinaBesedila] = 0;
    else
      S->besedilo[VELIKOST_BESEDILA_STAVKA - 1] = 0;
    if (PoisciPosebniPomen(S->besedilo) == 0) return 1;
  }
  return 0;
}
