// The scorer's sense choice: every word entry's senses are scored from the
// evidence the relation passes recorded, and the best open sense is fixed
// one at a time, passing its contributions on to its partners.
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/ocenjevalnikanalize.h"

namespace {
// Folds the letters g, i, u and v, and on request the hyphen, to 'n'. Callers fold the sense's
// letter but compare it with the requested letter as written, so a request that is to match such a
// sense has to say 'n'.
char Normaliziraj(char c, bool tudiPomislaj) {
  if (c == 'g' || c == 'i' || c == 'u' || c == 'v' || (tudiPomislaj && c == '-')) return 'n';
  return c;
}
}  // namespace

namespace {
// The head of a set of alternatives has sestavnik equal to skupinaAlternativ, and an entry with
// sestavnik 0 has no place in the order; the others come later. In the pair evidence the head's
// pair stands for the whole set.
bool KasnejsiVNizu(const T_BeSeDaOcEnE &b) { return b.sestavnik != 0 && b.sestavnik != b.skupinaAlternativ; }
bool Ima(const uint32_t *pomeni, const T_BeSeDaOcEnE &b, uint32_t id) {
  for (int32_t s = 0; s < b.steviloPomenov; ++s)
    if (pomeni[b.prviPomen + s] == id) return true;
  return false;
}
}  // namespace

// Works with two score arrays: ocenePomenov holds what is settled, delovneOcene is a copy per
// round that also takes provisional evidence from partners still open. Each round fixes the single
// best sense through UstaliPomen, which turns its evidence into settled score. The result is left
// in besede and ocenePomenov; the return value is 0 on every path.
int32_t JzOcenjevalnikAnalize::OceniPomene() {
  if (!besede || !pomeni || !ocenePomenov || !delovneOcene) return 0;
  for (int32_t i = 0; i < steviloPomenov; ++i) ocenePomenov[i] = 0;
  // Constituent 0 stands for none, and an index beyond the table also yields 0, so such an entry
  // simply gains nothing.
  auto OcenaSestavnika = [&](int32_t n) -> int64_t {
    if (n <= 0 || !analiza || !analiza->sestavniki || n >= analiza->steviloSestavnikov) return 0;
    return analiza->sestavniki[n].ocena;
  };
  for (int32_t e = 0; e < steviloBesed; ++e) {
    T_BeSeDaOcEnE &b = besede[e];
    // Clears the decision of an earlier call. An entry without senses counts as decided from the
    // start, so the rounds below never wait for it.
    b.odlocitev = b.steviloPomenov == 0 ? OC_BREZ_POMENOV : OC_ODPRTA;
    if (b.steviloPomenov == 0) continue;
    if (!KasnejsiVNizu(b)) {
      // Keeps the listed order when no other evidence speaks: three senses start with 2, 1 and 0.
      // A later alternative gets no such start and so loses an otherwise equal contest with its
      // head.
      ocenePomenov[b.prviPomen] += 2;
      if (b.steviloPomenov > 1) ocenePomenov[b.prviPomen + 1] += 1;
    }
    // These entries take the constituent's score once, into the settled array. The others get it
    // anew in every round, and that step skips izPovzetka so that nothing is counted twice.
    if (b.izPovzetka) {
      const int64_t o = OcenaSestavnika(b.sestavnik);
      if (o)
        for (int32_t s = 0; s < b.steviloPomenov; ++s) ocenePomenov[b.prviPomen + s] += o;
    }
  }
  // Letters that the text asks the senses to match.
  for (int32_t e = 0; e < steviloBesed; ++e) {
    const T_BeSeDaOcEnE &b = besede[e];
    if (!b.mestoCrke || !b.mestoCrke[0] || b.mestoCrke[0] == '?') continue;
    // Reading the second character is valid because the first is not the terminator. A string of
    // one letter gives za the value 0, and neither rule applies.
    const char crka = b.mestoCrke[0], za = b.mestoCrke[1];
    for (int32_t s = 0; s < b.steviloPomenov; ++s) {
      const uint32_t id = pomeni[b.prviPomen + s];
      // The mark ';' is close to an absolute demand: for "n;" a sense with the letter 'v' folds to
      // 'n' and passes, while one with 'm' loses 500000000000. Sense id 0 is exempt. The mark '?'
      // merely rewards a match, and there a hyphen counts as 'n' too.
      if (za == ';' && id != 0 && Normaliziraj(CrkaPomena(id), false) != crka)
        ocenePomenov[b.prviPomen + s] -= 500000000000LL;
      else if (za == '?' && Normaliziraj(CrkaPomena(id), true) == crka)
        ocenePomenov[b.prviPomen + s] += 100000;
    }
  }
  for (int32_t r = 0; r < steviloPomenskihOcen; ++r)
    for (int32_t i = 0; i < steviloPomenov; ++i)
      if (pomeni[i] == pomenskeOcene[r].pomen) ocenePomenov[i] += pomenskeOcene[r].ocena;
  // Entries with one sense and no rival are settled before the rounds, so their partners compete
  // with that evidence already in place. A head with later alternatives has to wait, because
  // fixing it would exclude them.
  for (int32_t e = 0; e < steviloBesed; ++e) {
    const T_BeSeDaOcEnE &b = besede[e];
    if (b.odlocitev != OC_ODPRTA || b.steviloPomenov != 1) continue;
    bool sam = b.sestavnik == 0;
    if (!sam && b.sestavnik == b.skupinaAlternativ) {
      sam = true;
      for (int32_t f = 0; f < steviloBesed && sam; ++f)
        sam = !(f != e && besede[f].skupinaAlternativ == b.skupinaAlternativ && KasnejsiVNizu(besede[f]));
    }
    if (sam) UstaliPomen(e, 0);
  }
  auto Odprta = [&](int32_t e) { return besede[e].odlocitev == OC_ODPRTA; };
  // UstaliPomen closes at least the entry it is given, so the loop ends after at most steviloBesed
  // rounds.
  for (;;) {
    bool odprte = false;
    for (int32_t e = 0; e < steviloBesed && !odprte; ++e) odprte = Odprta(e);
    if (!odprte) break;
    // Starting again from the settled scores drops the provisional evidence of the last round,
    // whose partners may have been fixed or excluded since.
    for (int32_t i = 0; i < steviloPomenov; ++i) delovneOcene[i] = ocenePomenov[i];
    for (int32_t e = 0; e < steviloBesed; ++e) {
      const T_BeSeDaOcEnE &b = besede[e];
      if (!Odprta(e) || b.izPovzetka) continue;
      const int64_t o = OcenaSestavnika(b.sestavnik);
      if (o)
        for (int32_t s = 0; s < b.steviloPomenov; ++s) delovneOcene[b.prviPomen + s] += o;
    }
    // Evidence of the pairs whose both ends are open.
    for (int32_t e = 0; e < steviloBesed; ++e) {
      if (!Odprta(e)) continue;
      const T_BeSeDaOcEnE &b = besede[e];
      for (int32_t i = 0; i < steviloParov; ++i) {
        const T_MoZnIpAr &par = pari[i];
        // A pair with one end fixed has already passed its contributions on in UstaliPomen, and
        // counting it here would add them again. An excluded partner has nothing to say.
        if (!Odprta(par.nadrejena) || !Odprta(par.podrejena)) continue;
        const bool jePodrejena = par.podrejena == e, jeNadrejena = par.nadrejena == e;
        if (!jePodrejena && !jeNadrejena) continue;
        const int32_t drugi = jePodrejena ? par.nadrejena : par.podrejena;
        // Later alternatives do not open a comparison of their own. The loop over j gathers them
        // under the head's pair, so that rivals yield one best value and not a sum.
        if (KasnejsiVNizu(besede[drugi])) continue;
        for (int32_t m = 0; m < b.steviloPomenov; ++m) {
          const uint32_t mid = pomeni[b.prviPomen + m];
          int64_t najboljsi = 0;
          int32_t zadetkov = 0, vseh = 0;
          int64_t kazen = 0;
          for (int32_t j = i; j < steviloParov; ++j) {
            const T_MoZnIpAr &q = pari[j];
            // A further pair joins if it is of the same kind, has e at the same end and leads to
            // the same nonzero set of alternatives. The search begins at i, so it takes in pairs
            // listed after the head's.
            if (j > i) {
              const int32_t qdrugi = jePodrejena ? q.nadrejena : q.podrejena;
              const int32_t qjaz = jePodrejena ? q.podrejena : q.nadrejena;
              if (besede[drugi].skupinaAlternativ == 0 || q.vrsta != par.vrsta || qjaz != e ||
                  besede[qdrugi].skupinaAlternativ != besede[drugi].skupinaAlternativ)
                continue;
            }
            const T_BeSeDaOcEnE &d = besede[jePodrejena ? q.nadrejena : q.podrejena];
            vseh += d.steviloPomenov;
            for (int32_t s = 0; s < d.steviloPomenov; ++s) {
              const uint32_t did = pomeni[d.prviPomen + s];
              for (int32_t c = 0; c < steviloPrispevkov; ++c) {
                const T_PrIsPeVeK &p = prispevki[c];
                if (p.kljuc != q.vrsta) continue;
                if (jePodrejena ? (p.podrejeni != mid || p.nadrejeni != did)
                                : (p.nadrejeni != mid || p.podrejeni != did))
                  continue;
                if (zadetkov == 0 || p.znesek > najboljsi) najboljsi = p.znesek;
                ++zadetkov;
                // A small charge for objections by the partner's two leading senses, 3 for the
                // first and 1 for the second. Merged alternatives do not add to it.
                if (j == i && s < 2 && p.znesek < 0) kazen += s == 0 ? 3 : 1;
              }
            }
          }
          int64_t &w = delovneOcene[b.prviPomen + m];
          w -= kazen;
          // A positive best counts double because SestejIzbraneOcene credits a contribution at
          // both ends. A negative best counts once, and only when the hits cover all partner
          // senses, so that no neutral one is left. With three senses at -50, -20 and -30 the
          // charge is 4 and the best -20, together -24; without the third hit only the -4 remains.
          if (zadetkov > 0 && najboljsi > 0)
            w += 2 * najboljsi;
          else if (zadetkov > 0 && zadetkov >= vseh && najboljsi < 0)
            w += najboljsi;
        }
      }
    }
    // Evidence of the groups whose members are all open.
    for (int32_t g = 0; g < steviloSkupin; ++g) {
      const T_SkUpInA &sk = skupine[g];
      if (!sk.zastavica) continue;
      // The amount counts as long as the combination can still come about: no member is fixed or
      // excluded, and a member with senses offers the one the group names.
      bool velja = true;
      for (int32_t m = 0; m < sk.steviloClanov && velja; ++m) {
        const T_BeSeDaOcEnE &c = besede[claniSkupin[sk.prviClan + m]];
        velja = c.odlocitev == OC_ODPRTA || c.odlocitev == OC_BREZ_POMENOV;
        if (velja && c.steviloPomenov > 0) velja = Ima(pomeni, c, sk.pomeniClanov[m]);
      }
      if (!velja) continue;
      for (int32_t m = 0; m < sk.steviloClanov; ++m) {
        const T_BeSeDaOcEnE &c = besede[claniSkupin[sk.prviClan + m]];
        for (int32_t s = 0; s < c.steviloPomenov; ++s)
          if (pomeni[c.prviPomen + s] == sk.pomeniClanov[m]) delovneOcene[c.prviPomen + s] += sk.znesek;
      }
    }
    int32_t najE = -1, najS = 0;
    for (int32_t e = 0; e < steviloBesed; ++e) {
      if (!Odprta(e)) continue;
      const T_BeSeDaOcEnE &b = besede[e];
      // The strict comparison gives a tie to the earlier entry and, within it, to the earlier
      // sense. The test on najE admits the first candidate even when its score is negative.
      for (int32_t s = 0; s < b.steviloPomenov; ++s)
        if (najE < 0 || delovneOcene[b.prviPomen + s] > delovneOcene[besede[najE].prviPomen + najS])
          najE = e, najS = s;
    }
    if (najE < 0) break;
    UstaliPomen(najE, najS);
  }
  return 0;
}

// Here s is an index into the entry's own senses, not a sense id. An index out of range leaves
// everything unchanged.
int32_t JzOcenjevalnikAnalize::UstaliPomen(int32_t e, int32_t s) {
  if (e < 0 || e >= steviloBesed) return 0;
  T_BeSeDaOcEnE &b = besede[e];
  if (s < 0 || s >= b.steviloPomenov) return 0;
  b.odlocitev = OC_USTALJENA;
  b.izbraniPomen = pomeni[b.prviPomen + s];
  if (s != 0) b.prerazvrstitve = 1;
  // Rivals are closed before the pairs are walked, so the loop below finds them decided and passes
  // them nothing.
  if (b.skupinaAlternativ != 0)
    for (int32_t f = 0; f < steviloBesed; ++f)
      if (f != e && besede[f].odlocitev == OC_ODPRTA && besede[f].skupinaAlternativ == b.skupinaAlternativ)
        besede[f].odlocitev = OC_IZKLJUCENA;
  const size_t dolzina = trenutno ? std::strlen(trenutno) : 0;
  for (int32_t i = 0; i < steviloParov; ++i) {
    const T_MoZnIpAr &par = pari[i];
    if (par.vrsta == 96 && par.podrejena == e && par.glava >= 1 && par.glava <= 2 && b.vozlisce) {
      const int32_t h = par.glava - 1;
      const uint8_t biti = glave[h] >= 0 && besede[glave[h]].steviloPomenov > 0 ? bitiOkvirja[h][0][0] : 0;
      const char *v = b.vozlisce;
      // The third letter after the node's code changes from '-' to 's' in the text itself:
      // "(-NOZxy-" becomes "(-NOZxys". The length stays the same, so pointers into the text remain
      // valid, and the comparisons with trenutno keep the write inside the current text.
      if ((biti & 0x0A) && ImaNaMestu(v, 0, "(-NOZ") && ZnakDrevesa(v, 7) == '-' &&
          ZnakDrevesa(v, 6) != 'm' && ZnakDrevesa(trenutno, 9) != 'v' && v >= trenutno &&
          v + 7 < trenutno + dolzina)
        const_cast<char *>(v)[7] = 's';
    }
    const bool jeNad = par.nadrejena == e, jePod = par.podrejena == e;
    // Equality covers two cases, e at neither end and a pair of e with itself.
    if (jeNad == jePod) continue;
    const int32_t drugi = jeNad ? par.podrejena : par.nadrejena;
    T_BeSeDaOcEnE &d = besede[drugi];
    if (d.odlocitev != OC_ODPRTA) continue;
    bool prejsnji = false;
    for (int32_t j = 0; j < i && !prejsnji; ++j)
      prejsnji = pari[j].vrsta == par.vrsta && (jeNad ? pari[j].nadrejena == e : pari[j].podrejena == e) &&
                 (jeNad ? pari[j].nadrejena : pari[j].podrejena) == (jeNad ? par.nadrejena : par.podrejena);
    for (int32_t c = 0; c < steviloPrispevkov; ++c) {
      const T_PrIsPeVeK &p = prispevki[c];
      if (p.kljuc != par.vrsta || (jeNad ? p.nadrejeni : p.podrejeni) != b.izbraniPomen) continue;
      const uint32_t cilj = jeNad ? p.podrejeni : p.nadrejeni;
      for (int32_t t = 0; t < d.steviloPomenov; ++t)
        if (pomeni[d.prviPomen + t] == cilj) {
          // This goes into the settled array and so holds for all later rounds. The partner
          // receives negative amounts as well, while the fixed sense gains from positive ones
          // only, and only at the first pair of a kind that has e at this end.
          ocenePomenov[d.prviPomen + t] += p.znesek;
          ++d.prerazvrstitve;
        }
      if (p.znesek > 0 && !prejsnji) ocenePomenov[b.prviPomen + s] += p.znesek;
    }
  }
  for (int32_t g = 0; g < steviloSkupin; ++g) {
    const T_SkUpInA &sk = skupine[g];
    if (!sk.zastavica) continue;
    int32_t jaz = -1;
    bool velja = true;
    for (int32_t m = 0; m < sk.steviloClanov && velja; ++m) {
      const int32_t c = claniSkupin[sk.prviClan + m];
      // The entry e is already marked as fixed and would fail the test for open members, so it is
      // passed over here and its chosen sense is compared after the loop.
      if (c == e) {
        jaz = m;
        continue;
      }
      velja = besede[c].odlocitev == OC_ODPRTA || besede[c].odlocitev == OC_BREZ_POMENOV;
      if (velja && besede[c].steviloPomenov > 0) velja = Ima(pomeni, besede[c], sk.pomeniClanov[m]);
    }
    if (!velja || jaz < 0 || sk.pomeniClanov[jaz] != b.izbraniPomen) continue;
    // All members gain, e included. When a second member is fixed later, e is no longer open and
    // the group fails the test, so the amount is not passed on twice.
    for (int32_t m = 0; m < sk.steviloClanov; ++m) {
      const T_BeSeDaOcEnE &c = besede[claniSkupin[sk.prviClan + m]];
      for (int32_t t = 0; t < c.steviloPomenov; ++t)
        if (pomeni[c.prviPomen + t] == sk.pomeniClanov[m]) ocenePomenov[c.prviPomen + t] += sk.znesek;
    }
  }
  return 0;
}

// Rebuilds ocenePomenov from nothing out of the decisions that OceniPomene left, so it has to run
// after it. The total ocena is not cleared: the amounts are added to what it holds, and a second
// call would add them again.
int32_t JzOcenjevalnikAnalize::SestejIzbraneOcene() {
  if (!besede || !pomeni || !ocenePomenov) return 0;
  for (int32_t i = 0; i < steviloPomenov; ++i) ocenePomenov[i] = 0;
  auto Izbrani = [&](const T_BeSeDaOcEnE &b) -> int64_t * {
    for (int32_t s = 0; s < b.steviloPomenov; ++s)
      if (pomeni[b.prviPomen + s] == b.izbraniPomen) return &ocenePomenov[b.prviPomen + s];
    return nullptr;
  };
  for (int32_t e = 0; e < steviloBesed; ++e) {
    const T_BeSeDaOcEnE &b = besede[e];
    if (!b.mestoCrke || !b.mestoCrke[0] || b.mestoCrke[0] == '?') continue;
    const char crka = b.mestoCrke[0], za = b.mestoCrke[1];
    for (int32_t s = 0; s < b.steviloPomenov; ++s) {
      const uint32_t id = pomeni[b.prviPomen + s];
      // The hyphen folds to 'n' for both marks here, while OceniPomene folds it for '?' only.
      const char vrsta = Normaliziraj(CrkaPomena(id), true);
      if (za == ';' && id != 0 && vrsta != crka) {
        ocenePomenov[b.prviPomen + s] -= 500000000000LL;
        // Senses that were not chosen have their own score changed but leave the total alone.
        if (id == b.izbraniPomen && b.odlocitev == OC_USTALJENA) ocena -= 500000000000LL;
      } else if (za == '?' && vrsta == crka) {
        ocenePomenov[b.prviPomen + s] += 100000;
        if (id == b.izbraniPomen && b.odlocitev == OC_USTALJENA) ocena += 100000;
      }
    }
  }
  for (int32_t r = 0; r < steviloPomenskihOcen; ++r)
    for (int32_t e = 0; e < steviloBesed; ++e) {
      const T_BeSeDaOcEnE &b = besede[e];
      if (b.steviloPomenov == 0 || b.odlocitev == OC_IZKLJUCENA || b.izbraniPomen != pomenskeOcene[r].pomen ||
          b.odlocitev != OC_USTALJENA)
        continue;
      for (int32_t s = 0; s < b.steviloPomenov; ++s)
        if (pomeni[b.prviPomen + s] == pomenskeOcene[r].pomen) {
          ocenePomenov[b.prviPomen + s] += pomenskeOcene[r].ocena;
          ocena += pomenskeOcene[r].ocena;
        }
    }
  // Excluded alternatives fail this test, so their pairs and groups add nothing from here on.
  auto Koncana = [&](const T_BeSeDaOcEnE &b) {
    return b.odlocitev == OC_USTALJENA || b.odlocitev == OC_BREZ_POMENOV;
  };
  for (int32_t i = 0; i < steviloParov; ++i) {
    const T_BeSeDaOcEnE &g = besede[pari[i].nadrejena], &d = besede[pari[i].podrejena];
    if (!Koncana(g) || !Koncana(d)) continue;
    for (int32_t c = 0; c < steviloPrispevkov; ++c) {
      const T_PrIsPeVeK &p = prispevki[c];
      if (p.kljuc != pari[i].vrsta || p.nadrejeni != g.izbraniPomen || p.podrejeni != d.izbraniPomen)
        continue;
      // A contribution counts once per fixed end: 40 between two fixed entries adds 80 to the
      // total and 40 to each chosen sense, while a partner without senses leaves it at 40.
      for (const T_BeSeDaOcEnE *konec : {&g, &d}) {
        if (konec->odlocitev != OC_USTALJENA) continue;
        ocena += p.znesek;
        if (int64_t *o = Izbrani(*konec)) *o += p.znesek;
      }
    }
  }
  for (int32_t gi = 0; gi < steviloSkupin; ++gi) {
    const T_SkUpInA &sk = skupine[gi];
    if (!sk.zastavica) continue;
    bool velja = true;
    for (int32_t m = 0; m < sk.steviloClanov && velja; ++m) {
      const T_BeSeDaOcEnE &c = besede[claniSkupin[sk.prviClan + m]];
      // A group sense of 0 accepts whatever the member chose.
      velja = Koncana(c) && (sk.pomeniClanov[m] == 0 || sk.pomeniClanov[m] == c.izbraniPomen);
    }
    if (!velja) continue;
    for (int32_t m = 0; m < sk.steviloClanov; ++m) {
      const T_BeSeDaOcEnE &c = besede[claniSkupin[sk.prviClan + m]];
      // The total grows once per matching member: three members and an amount of 50 add 150.
      for (int32_t t = 0; t < c.steviloPomenov; ++t)
        if (pomeni[c.prviPomen + t] == sk.pomeniClanov[m]) {
          ocenePomenov[c.prviPomen + t] += sk.znesek;
          ocena += sk.znesek;
        }
    }
  }
  return 0;
}
