// JzAnaliza1, the phrase search (lang/parser/analiza1.h lists its files).
// Depth first from one start: at each position every unit of the word there
// is tried twice, as a word added to a copy of the state and as the place
// where stored phrases that start there are attached. The stored phrases a
// path reaches are handed to the constituent store (shramba.cpp).
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/zvezeskupno.h"

namespace {

using zveze::Izpostavljene;
using zveze::Med;
using zveze::Odprta;

// Compares the first three bytes of opis, so a longer code that begins with the same three letters
// matches too.
bool KodaEnote(const T_ENOTA &e, const char *koda) { return std::memcmp(e.opis, koda, 3) == 0; }

// The state's letter vetoes the unit's when both say something and differ.
bool Nasprotuje(char stanja, char enote) { return !Odprta(stanja) && enote != '-' && stanja != enote; }

// Replaces the first occurrence of a six-character node opening inside the
// used text.
void ZamenjajPrvo(T_STANJE_ANALIZE_S &s, const char *staro, const char *novo) {
  // Both openings are six characters long, so the text keeps its length and no offset into it
  // moves. A text shorter than six characters fails the loop test at once and stays as it is.
  const uint64_t n = s.dolzinaBesedila;
  for (uint64_t i = 0; i + 6 <= n; ++i)
    if (std::memcmp(s.besedilo + i, staro, 6) == 0) {
      std::memcpy(s.besedilo + i, novo, 6);
      return;
    }
}

}  // namespace

// The return value is 0 on every path. Phrases leave through DodajZvezo, and the reason for an
// early stop is left in omejitev, prekinjeno or prekoracitev, so a caller must read those. The
// recursion runs through DodajBesedo, which calls back here for the position after its word.
int32_t JzAnaliza1::ZgradiZvezo(int32_t zacetek, int32_t polozaj, T_STANJE_ANALIZE_S *stanje,
                                int32_t predlogNaprej, int32_t prviNovi) {
  // One state per recursion level, reused for each unit tried here. It can't be shared between
  // levels, because the next level reads it as its own `stanje` while this one is still waiting.
  RKazalec<T_STANJE_ANALIZE_S> kopija;
  if (kopija.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  T_DELOVNA_POVED *dp = delovnaPoved;
  if (!stanje || !dp || !enote || prekoracitev || prekinjeno) return 0;
  const int32_t konec = dp->konec;
  // The position indexes the arrays of the working sentence, so it is checked before any of them
  // is read.
  if (polozaj < 0 || polozaj > konec || konec > NAJVEC_POLOZAJEV) return 0;
  // Each start has a budget of its own: the count a previous start left
  // must not stop this one before it begins.
  if (polozaj == zacetek) zvezeZacetka = 0;
  if (zvezeZacetka >= NAJVEC_ZVEZ_ZACETKA) {
    omejitev = 1;
    return 0;
  }
  ++korakiZvez;
  if (korakiZvez > najvecKorakovZvez) najvecKorakovZvez = korakiZvez;
  // The caller's interruption is polled at every eighth step only. Once seen, prekinjeno makes
  // each waiting level return without trying more units.
  if (korakiZvez % 8 == 0 && zbirka && zbirka->JePrekinjeno()) {
    korakiZvez = KORAKI_PREKINJENO;
    prekinjeno = 1;
    return 0;
  }
  if (korakiZvez > NAJVEC_KORAKOV_ZVEZ) {
    omejitev = 1;
    return 0;
  }
  // Nothing is left to add at the end. The phrase that reached it is stored by DodajBesedo after
  // this call returns.
  if (polozaj == konec) return 0;

  const int32_t prva = dp->prvaEnota[polozaj];
  // Of neighbouring positions that share a first unit, only the last goes on. With first units 0,
  // 3, 3, 5, position 1 returns here and position 2 is searched.
  if (polozaj + 1 < konec && dp->prvaEnota[polozaj + 1] == prva) return 0;
  if (prva < 0 || prva >= steviloEnot) return 0;

  // The units of the word now at the position: while a preposition is tried
  // at the front, a position holds the units of another word.
  for (int32_t u = prva; u < steviloEnot && enote[u].zacetek == enote[prva].zacetek; ++u) {
    if (prekoracitev || prekinjeno) break;
    if (enote[u].izkljucena) continue;
    if (predlogNaprej && polozaj == zacetek && !KodaEnote(enote[u], "PRE")) continue;
    // At the start position the budget is renewed for each unit, so one reading that yields many
    // phrases can't starve the next.
    if (polozaj == zacetek) zvezeZacetka = 0;
    dp->izbranaEnota[polozaj] = u;
    // True ends the whole position: neither this unit as a word nor the units after it are tried.
    if (PripniZveze(zacetek, polozaj, stanje, predlogNaprej, prviNovi, u)) return 0;
    DodajBesedo(zacetek, polozaj, stanje, predlogNaprej, prviNovi, u, kopija.Vrni());
  }
  return 0;
}

// Decides whether stored phrase i may follow the state. The tests are ordered and the first that
// applies decides, so moving one changes the answer for the kinds below it. It isn't a pure test:
// near the end it may reset the state's vrsta, and PripniZveze therefore reads vrsta again after
// the call.
bool JzAnaliza1::JeZdruzljiv(T_STANJE_ANALIZE_S *stanje, int32_t i, uint32_t zastaviceEnote) {
  const T_SESTAVNIK &s = sestavniki[i];
  const int32_t K = stanje->vrsta;
  const int32_t L = s.raven;
  const uint32_t f2 = stanje->zastavice2, f3 = stanje->zastavice3, f4 = stanje->zastavice4;
  const uint32_t e40 = s.zastavice4, e38 = s.zastavice2;
  const char *z = Izpostavljene(s);
  const bool enotaPripenja = (zastaviceEnote & ENOTA_PRIPENJANJE) != 0;

  // Levels 24 and 26 are settled by the flag words before most kinds are looked at. For level 24,
  // zastavice2 = 6 with zastavice4 = 0 passes, while the same with zastavice4 = 1 fails.
  if (L == 24) return ((f2 & 6) == 6 && f4 == 0) || (f4 & 6) == 6 || ((f3 & 6) == 6 && f4 <= 1 && f2 == 0);
  // The mask wants bit 4 set and bit 1 clear: zastavice3 = 6 passes, 5 does not.
  if (L == 26) return K == 0 && !(f2 & 4) && !(f4 & 4) && (f3 & 5) == 4;
  if (K == 36) return false;
  if (K == 38) return L == 0 && (e38 & 2);
  if (K == 39) return L == 20;
  if (Med(K, {10, 11, 18, 29, 33, 40, 46})) return true;
  if (Med(K, {23, 31, 35})) return L >= 200 || (L >= 1 && L <= 9);
  if (K == 16) return L >= 200 || (e40 & 2);
  if (K == 14) {
    if ((L == 0 || (L >= 10 && L <= 199)) && !(e40 & 2)) return false;
    return !((e40 & 2) && (e40 & 0x60) && s.znacilke1[2] != 'R' && z[1] == 'e');
  }
  if (Med(K, {5, 7, 26, 28, 32, 34, 37, 44, 45})) {
    if (!(e40 & 2)) return false;
    if ((K == 37 || K == 44) && (e40 & 0x60) && z[1] == 'e') return false;
    if (K == 32 && ((e40 & 0x60) || !(Odprta(z[2]) || z[2] == 'i'))) return false;
    return true;
  }
  if (K == 43) return (e40 & 2) && (Odprta(z[2]) || z[2] == 'r');
  if ((K == 8 && !enotaPripenja) || K == 9 || K == 12 || K == 15) {
    if (L == 20) return true;
    return K == 12 && (L == 10 || L == 32 || ((e40 & 2) && L == 0));
  }
  // Kind 8 gets here only with a unit that has ENOTA_PRIPENJANJE; without it the test above has
  // already answered.
  if (K == 8) return L >= 10;
  if (enotaPripenja || !(f2 & 4) || (f4 & 5)) return L >= 10;
  // The reset stays in the state even when the test below refuses the phrase.
  if (K == 3 || K == 21) stanje->vrsta = 0;
  return L == 0 && (e40 & 2) && (e40 & 0x20) && !(e40 & 0x1000) && Med(s.razred, {0, 1, 5, 7, 8, 9}) &&
         !(s.zastavice & 8);
}

// Tells whether phrases a and b would continue this state alike, so that PripniZveze can follow
// them once as a bundle. Only b is tested for level, end and SESTAVNIK_PRIPNJEN, since the caller
// has already checked a. `prejsnji` marks the look back at earlier entries, which is stricter in
// one case.
bool JzAnaliza1::StaEnaka(const T_STANJE_ANALIZE_S *stanje, int32_t ia, int32_t ib, bool prejsnji) const {
  const T_SESTAVNIK &a = sestavniki[ia];
  const T_SESTAVNIK &b = sestavniki[ib];
  const int32_t K = stanje->vrsta;
  const bool priredje = K == 14 || K == 37 || K == 44;
  if (b.raven == 0xff || b.konec > delovnaPoved->konec || b.konec != a.konec) return false;
  if (!(b.zastaviceVnosa & SESTAVNIK_PRIPNJEN) || b.razred != a.razred) return false;
  if (priredje && b.globina != a.globina) return false;
  // The exclusive or leaves the bits in which the two differ, so a nonzero masked result means
  // that they disagree on a flag that matters.
  if ((a.zastavice ^ b.zastavice) & 0x40) return false;
  if ((a.zastavice4 ^ b.zastavice4) & 0x480) return false;
  if ((a.pomenskeZastavice ^ b.pomenskeZastavice) & 0x2) return false;
  if ((a.zastaviceVnosa ^ b.zastaviceVnosa) & SESTAVNIK_IZPELJAN_800) return false;
  // Only a difference that involves 'z' separates the two: 'm' against 's' passes, 'm' against 'z'
  // does not.
  if (jezik == TJT_JEZIK_SL && priredje && stanje->znacilke3[0] == 'z' && a.znacilke1[0] != b.znacilke1[0] &&
      (a.znacilke1[0] == 'z' || b.znacilke1[0] == 'z'))
    return false;
  const char *x = Izpostavljene(a);
  const char *y = Izpostavljene(b);
  if (priredje && (b.zastavice4 & 0x60) && y[1] == 'e') return false;
  if (stanje->znacilke3[1] == 'e' && x[1] != y[1]) return false;
  if (K == 5 && (x[0] != y[0] || x[1] != y[1])) return false;
  if (x[2] != y[2] || x[3] != y[3]) return false;
  // Letter 2 is known to be equal by now, so looking at x alone is enough.
  if (priredje && (Odprta(x[2]) || x[2] == 'i') && x[1] != y[1]) return false;
  if (jezik == TJT_JEZIK_SQ) {
    if (x[2] == 'R' && (x[0] != y[0] || x[1] != y[1] || x[3] != y[3] || x[8] != y[8])) return false;
    if (K != 7 && x[0] != y[0]) return false;
    // Looking back, 'b' also makes letter 8 count. Two 'b' phrases that differ there can share a
    // bundle, yet the later one still gets a continuation of its own.
    const bool crka8 = prejsnji ? (x[2] == 'R' || x[2] == 'b' || x[2] == 'r') : (x[2] == 'R' || x[2] == 'r');
    if (crka8 && x[8] != y[8]) return false;
  }
  return true;
}

// Tries the stored phrases of this position's group whose first unit is u. True tells ZgradiZvezo
// to leave the position; false lets it go on with u as a plain word.
bool JzAnaliza1::PripniZveze(int32_t zacetek, int32_t polozaj, T_STANJE_ANALIZE_S *stanje,
                             int32_t predlogNaprej, int32_t prviNovi, int32_t u) {
  T_DELOVNA_POVED *dp = delovnaPoved;
  const uint32_t zastaviceEnote = enote[u].zastavice;
  {
    const int32_t K = stanje->vrsta;
    const uint32_t f2 = stanje->zastavice2, f3 = stanje->zastavice3, f4 = stanje->zastavice4;
    if (Med(K, {13, 19, 20, 22, 24, 25, 27, 29, 41})) return false;
    const bool tece = (zastaviceEnote & ENOTA_PRIPENJANJE) || ((f2 & 4) && !(f4 & 5)) ||
                      Med(K, {5,  7,  8,  9,  10, 11, 12, 14, 15, 16, 18, 23, 26, 28,
                              31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 43, 44, 45, 46}) ||
                      (K == 0 && !(f2 & 4) && !(f4 & 4) && (f3 & 5) == 5);
    if (!tece) return false;
  }
  const int32_t konec = dp->konec;
  const int32_t g = dp->skupine[polozaj];
  if (g < 0 || g >= NAJVEC_POLOZAJEV) return false;
  // Entry 0 is the scratch entry for bundles, so the scan never starts below 1.
  const int32_t prvi = prviSestavnik[g] > 0 ? prviSestavnik[g] : 1;
  // Every phrase is scored from this base, not from the previous phrase's sum: base 10 with scores
  // 3 and 5 gives 13, then 15. The base is put back at the end, as the state belongs to the
  // caller.
  const int64_t ohranjena = stanje->ocena;
  bool konecKlica = false;

  for (int32_t i = prvi; i < steviloSestavnikov && sestavniki[i].zacetnaSkupina == g; ++i) {
    if (prekoracitev || prekinjeno) break;
    {
      const T_SESTAVNIK &s = sestavniki[i];
      // With `prviNovi` set, only entries from that index on are attached, and DodajBesedo adds no
      // words at all.
      if (prviNovi >= 0 && i < prviNovi) continue;
      if (s.raven == 0xff || s.konec > konec) continue;
      if (s.seznamBesed < 1 || s.seznamBesed >= dolzinaSeznamov || seznamEnot[s.seznamBesed] != u) continue;
    }
    if (!JeZdruzljiv(stanje, i, zastaviceEnote)) continue;
    // The position has been taken into another group. This is noticed only once a compatible
    // phrase turns up; without one the call returns false.
    if (dp->skupine[polozaj] != polozaj) {
      konecKlica = true;
      break;
    }

    const int32_t K = stanje->vrsta;
    const T_SESTAVNIK &s = sestavniki[i];
    // These phrases go on alone, with their raw score. The others are bundled with their equals
    // and carry the score of the bundle's first member.
    const bool sam = !(s.zastaviceVnosa & SESTAVNIK_PRIPNJEN) || K == 16 || K == 43 ||
                     (K == 7 && !Odprta(stanje->znacilke1[5])) ||
                     (K == 0 && (stanje->zastavice2 & 4) && !(stanje->zastavice4 & 5));
    int32_t vnos = i;
    if (sam) {
      stanje->ocena = ohranjena + s.surovaOcena;
    } else {
      bool zeZastopan = false;
      // An equal entry earlier in the group stands for this one, so following it again would only
      // repeat the work.
      for (int32_t j = prvi; j < i && !zeZastopan; ++j) zeZastopan = StaEnaka(stanje, i, j, true);
      if (zeZastopan) continue;
      // The bundle lives in entry 0 and the pool's scratch area; the
      // indices that would not fit there are left out.
      sestavniki[0] = sestavniki[i];
      sestavniki[0].besedilo = 1;
      sestavniki[0].odprtihOklepajev = 0;
      char *t = besediloSestavnikov + 1;
      // Entries 12 and 15 give "(-#12#15)": five characters here, three more for "#15", then the
      // bracket and the NUL, for which DodajVSvezenj keeps room.
      int32_t n = std::snprintf(t, PROSTOR_ZACASNEGA_SESTAVNIKA, "(-#%d", i);
      int32_t dodanih = 0;
      for (int32_t j = i + 1, pregledanih = 0;
           j < steviloSestavnikov && sestavniki[j].zacetnaSkupina == g && pregledanih < NAJVEC_ENAKIH_ZVEZ;
           ++j, ++pregledanih) {
        if (!StaEnaka(stanje, i, j, false)) continue;
        if (!zveze::DodajVSvezenj(t, n, j, PROSTOR_ZACASNEGA_SESTAVNIKA)) break;
        ++dodanih;
      }
      t[n++] = ')';
      t[n] = 0;
      stanje->ocena = ohranjena + s.ocena;
      vnos = (jezik == TJT_JEZIK_SQ && dodanih == 0 && s.znacilke1[2] == 'R') ? i : 0;
    }

    // The entry's path is imposed while the attached phrase continues.
    int32_t spremenjenih = 0;
    // VsiliVnos writes the path before it knows whether it fits, so ObnoviVnos must follow even
    // when the result is -1.
    const int32_t dosezen = VsiliVnos(polozaj, i, &spremenjenih);
    if (dosezen >= 0) DodajBesedoZvezi(dosezen, stanje, vnos, u, zacetek, predlogNaprej);
    ObnoviVnos(i, spremenjenih);

    if (i % 16 == 0 && zbirka && zbirka->JePrekinjeno()) {
      korakiZvez = KORAKI_PREKINJENO;
      prekinjeno = 1;
      konecKlica = true;
      break;
    }
  }
  stanje->ocena = ohranjena;
  return konecKlica;
}

// Adds u as a word to a copy of the state, searches onward from that copy, and only then stores
// the phrase that ends at u. Longer phrases are therefore handed over before the shorter one they
// grew from.
void JzAnaliza1::DodajBesedo(int32_t zacetek, int32_t polozaj, T_STANJE_ANALIZE_S *stanje,
                             int32_t predlogNaprej, int32_t prviNovi, int32_t u, T_STANJE_ANALIZE_S *kopija) {
  if (prviNovi >= 0) return;
  const T_ENOTA &e = enote[u];
  const int32_t K = stanje->vrsta;
  if (Med(K, {5, 7, 9, 14, 16, 26, 28, 31, 32, 34, 35, 36, 38, 43, 44, 45})) return;
  if (!(e.zastavice & ENOTA_BESEDA_ZVEZE) && K != 37) return;
  const uint32_t f2 = stanje->zastavice2, f3 = stanje->zastavice3, f4 = stanje->zastavice4;
  if ((f2 & 1) && KodaEnote(e, "PRV")) return;
  if ((f4 & 1) && KodaEnote(e, "JED")) return;
  if ((f3 & 1) && KodaEnote(e, "PRS")) return;
  if (KodaEnote(e, "JED") && (f2 & 4) && !(f4 & 0x10)) {
    const char *z = stanje->znacilke1;
    if (jezik != TJT_JEZIK_SQ) {
      if (Nasprotuje(z[0], e.opis[3])) return;
      // Letter 6, when set, replaces letter 1: with 'e' in letter 1 and 'm' in letter 6, a unit
      // with 'm' passes and one with 'e' is refused. Letter 7 replaces letter 2 in the same way
      // below.
      if (Nasprotuje(Odprta(z[6]) ? z[1] : z[6], e.opis[4])) return;
    }
    if (!Odprta(z[7])) {
      if (Nasprotuje(z[7], e.opis[5])) return;
    } else if (Nasprotuje(z[2], e.opis[5]) && z[2] != 'z') {
      return;
    }
  }

  T_STANJE_ANALIZE_S::Kopiraj(kopija, stanje);
  if (!ZakljuciZvezo(u, kopija)) return;
  T_DELOVNA_POVED *dp = delovnaPoved;
  if ((kopija->vrsta == 7 || kopija->vrsta == 28) && dp->skupine[polozaj] != polozaj) kopija->vrsta = 0;
  if (!(kopija->zastavice || kopija->raven || kopija->zakljucena || Med(kopija->vrsta, {30, 34, 35, 43})))
    return;
  // Kind 30 counts as a reason to go on in the test above, so it may be cleared only after it.
  if (kopija->vrsta == 30) kopija->vrsta = 0;

  // A PRS unit marked 'y' is recorded as its plain twin of the same span.
  int32_t izbrana = u;
  if (KodaEnote(e, "PRS") && e.opis[17] == 'y')
    for (int32_t v = dp->prvaEnota[polozaj]; v < steviloEnot && enote[v].zacetek == polozaj; ++v)
      if (v != u && KodaEnote(enote[v], "PRS") && enote[v].opis[17] != 'y' && enote[v].razpon == e.razpon) {
        izbrana = v;
        break;
      }
  // Only the recorded path gets the twin; ZakljuciZvezo and DodajZvezo work with u itself.
  dp->izbranaEnota[polozaj] = izbrana;

  // A span of 0 still moves one position, which guarantees that the recursion reaches the end.
  const int32_t naprej = polozaj + (e.razpon > 0 ? e.razpon : 1);
  ZgradiZvezo(zacetek, naprej, kopija, predlogNaprej, -1);

  if (kopija->zakljucena) return;
  if (Med(kopija->vrsta, {5, 7, 26, 27, 36, 38, 41})) return;
  const uint32_t k2 = kopija->zastavice2, k3 = kopija->zastavice3, k4 = kopija->zastavice4;
  const uint8_t r = kopija->raven;
  // Decides whether the phrase may end at this word. Levels 0, 5 and 6 don't suffice alone: they
  // need zastavice equal to 32, bit 2 in one of the flag words, or for TJT_JEZIK_SQ bit 4 of
  // zastavice2.
  if (!((r != 0 && r != 5 && r != 6) || kopija->zastavice == 32 || (k4 & 2) || (k2 & 2) || (k3 & 2) ||
        (jezik == TJT_JEZIK_SQ && (k2 & 4))))
    return;
  if (predlogNaprej &&
      !(polozaj != zacetek && (kopija->zastavice & 8) && (k4 & 2) && kopija->znakPredloga == '*'))
    return;
  if (jezik == TJT_JEZIK_SQ && (k2 & 6) && kopija->znacilke1[9] == 's') return;
  if (jezik == TJT_JEZIK_SQ && (k2 & 2) && !(k4 & 2)) {
    // Done after the recursion, so the longer phrases were built from the text with its old mark.
    ZamenjajPrvo(*kopija, "(-PFR;", "(-PFR:");
    ZamenjajPrvo(*kopija, "(-PFR!", "(-PFR:");
  }
  if (prekoracitev || prekinjeno) return;
  // The recursion above may have spent the start's budget.
  if (zvezeZacetka >= NAJVEC_ZVEZ_ZACETKA) {
    omejitev = 1;
    return;
  }
  // A negative result raises prekoracitev, which stops the search at all levels, not just this
  // phrase.
  if (DodajZvezo(zacetek, naprej, kopija, u, nullptr, 0, predlogNaprej, 0) < 0) prekoracitev = 1;
}

// Lays the units and groups of entry i over the working sentence and returns the position after
// the words it covers, or -1 when they don't fit. The old groups go to shranjeneSkupine for
// ObnoviVnos.
int32_t JzAnaliza1::VsiliVnos(int32_t polozaj, int32_t i, int32_t *spremenjenih) {
  T_DELOVNA_POVED *dp = delovnaPoved;
  const T_SESTAVNIK &s = sestavniki[i];
  const int32_t konec = dp->konec;
  const int32_t zac = s.zacetek;
  const int32_t kon = s.konecSkupine < NAJVEC_POLOZAJEV ? s.konecSkupine : NAJVEC_POLOZAJEV;
  const int32_t seznam = s.seznamBesed;
  *spremenjenih = 0;
  for (int32_t p = zac < 0 ? 0 : zac; p < kon && seznam + (p - zac) < dolzinaSeznamov; ++p) {
    // The lists run parallel to the positions: for an entry that starts at 2 with its list at 40,
    // position 4 reads element 42.
    const int32_t k = seznam + (p - zac);
    dp->izbranaEnota[p] = seznamEnot[k];
    dp->shranjeneSkupine[p] = dp->skupine[p];
    if (dp->skupine[p] != seznamSkupin[k]) ++*spremenjenih;
    dp->skupine[p] = seznamSkupin[k];
  }
  int32_t dosezen = polozaj;
  // Steps over the covered words, taking each span from the unit chosen at the word's group. From
  // position 3, two words with spans 2 and 1 lead to 5 and then 6.
  for (int32_t k = 0; k < s.pokritih && dosezen < konec; ++k) {
    const int32_t gq = dp->skupine[dosezen];
    const int32_t uq = (gq >= 0 && gq < NAJVEC_POLOZAJEV) ? dp->izbranaEnota[gq] : -1;
    dosezen += (uq >= 0 && uq < steviloEnot && enote[uq].razpon > 0) ? enote[uq].razpon : 1;
  }
  if (dosezen > konec) dosezen = konec;
  // The path must move on, reach the entry's end and keep its last group within the stretch: from
  // 3 to 6, groups 3 and 5 pass because 2 is less than 3.
  if (dosezen > polozaj && dosezen >= s.konec &&
      dp->skupine[dosezen - 1] - dp->skupine[polozaj] < dosezen - polozaj)
    return dosezen;
  return -1;
}

// Walks the same range as VsiliVnos, and the two must stay in step or stale groups would be copied
// back. Only groups are restored; izbranaEnota keeps the entry's units.
void JzAnaliza1::ObnoviVnos(int32_t i, int32_t spremenjenih) {
  if (!spremenjenih) return;
  T_DELOVNA_POVED *dp = delovnaPoved;
  const T_SESTAVNIK &s = sestavniki[i];
  const int32_t zac = s.zacetek;
  const int32_t kon = s.konecSkupine < NAJVEC_POLOZAJEV ? s.konecSkupine : NAJVEC_POLOZAJEV;
  for (int32_t p = zac < 0 ? 0 : zac; p < kon && s.seznamBesed + (p - zac) < dolzinaSeznamov; ++p)
    dp->skupine[p] = dp->shranjeneSkupine[p];
}
