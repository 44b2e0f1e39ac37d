// Recording a scored clause as a candidate of its span on the clause-frame
// stack: the stack's limits, the boundary tests and penalties of the
// segments it spans, the multi-word test, its kind bytes and composition
// terms, and at most ten candidates of one kind per span.
#include <cstdio>
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/ocenjevalnikanalize.h"
#include "lang/records/podatkibesedila.h"

namespace {
constexpr int32_t OC_GLOBINA_SKLADA = 1499;
// Counts every call that returns 0, including candidates later replaced or dropped by the ten
// limit, so it can run out while the stack itself is still short.
constexpr int32_t OC_KANDIDATI = 3999;
constexpr int32_t OC_KANDIDATI_VRSTE = 10;
constexpr int64_t OC_SPODNJA_OCENA = -2000000000LL;

// The test on c comes first because strchr also finds the terminating zero, so an unset letter
// would otherwise match every set.
bool Med(char c, const char *crke) { return c && std::strchr(crke, c) != nullptr; }

// A reading of a multi-word unit that the clause may not split: the lemma
// and tag rules of the multi-word test.
bool JeNedeljivo(JzZbirka *z, int32_t jezik, const TOznakaBesede &o, const char *beseda, int32_t dolzina) {
  if (!z) return false;
  const int32_t razpon = o.steviloBesed;
  // Three-word readings (languages 10 and 0) stay only if the lemma contains a space, so a null
  // lemma fails them. Two-word readings (languages 0 and 2) go only if the lemma has an
  // apostrophe, so a null lemma lets them through to the tag tests.
  if (((jezik == 10 || jezik == 0) && razpon == 3) || ((jezik == 0 || jezik == 2) && razpon == 2)) {
    const char *lema = z->VrniLemoBrezOznak(o.idLeme, beseda, dolzina, 0);
    if ((jezik == 10 || jezik == 0) && razpon == 3 && !(lema && std::strchr(lema, ' '))) return false;
    if ((jezik == 0 || jezik == 2) && razpon == 2 && lema && std::strchr(lema, '\'')) return false;
  }
  const char *m = MsdOznake(z, o.idOznake);
  if (!m) return false;
  const size_t n = std::strlen(m);
  // Positions past the end read as zero, so the test of letter 19 is harmless on a short tag.
  auto Crka = [&](size_t k) { return k < n ? m[k] : '\0'; };
  if (Crka(19) == 'V' || Crka(19) == 'L') return false;
  static const char *const kIzjeme[] = {"Oy", "Oi", "Om", "Lk", "Le", "Gv"};
  for (const char *p : kIzjeme)
    if (std::strncmp(m, p, 2) == 0) return false;
  if (Crka(0) == 'R' && Crka(2) == 'l') return false;
  if (jezik == 10 && Crka(0) == 'P') return false;
  if (Crka(0) == 'V' && Crka(1) == 'd' && Crka(3) == 'z') return false;
  if (Crka(0) == 'V' && Crka(2) == 'd') return false;
  return true;
}
}  // namespace

// Works in the slot just above the counted stack, where the caller must already have put the span,
// the state and the group and unit tables. Only the increment at the end makes the slot part of
// the stack. Returns 0 when handled (even if the ten limit dropped it), 1 when a limit or boundary
// test refuses it, 2 when it splits a multi-word unit, 3 when its score is too low. The caller's
// score is updated for 0 and 3 only.
int32_t JzOcenjevalnikAnalize::ZapisiKandidataStavka(const char *t, int64_t *ocenaVhod, int32_t mesto,
                                                     const T_STANJE_ANALIZE *stanje, int32_t koncno,
                                                     int32_t zadrzi) {
  JzAnaliza1 &a = *analiza;
  if (!t || !ocenaVhod || !a.okvirji || !a.delovnaPoved) return 1;
  if (a.steviloOkvirjev >= OC_GLOBINA_SKLADA || a.steviloOkvirjev < 0) return 1;
  if (a.zapisaniOkvirji >= OC_KANDIDATI) {
    a.omejitev = 1;
    return 1;
  }
  const size_t dolzina = std::strlen(t);
  // The copy below moves the terminator as well, so a text exactly as long as the limit is refused
  // too.
  if (dolzina >= VELIKOST_BESEDILA_STAVKA) return 1;
  const bool stc = ImaNaMestu(t, 2, "STC");
  auto Crka = [&](int32_t k) { return ZnakDrevesa(t, 4 + k); };
  if (stc && std::strstr(t, "(-LOCwv")) {
    static const char *const kCleni[] = {"(-OSB", "(-PR4", "(-PR3", "(-PR2", "(-PR1", "(-PRD", "(-ZVA"};
    for (const char *c : kCleni)
      if (std::strstr(t, c)) return 1;
  }

  T_OKVIR_STAVKA &okvir = a.okvirji[a.steviloOkvirjev];
  T_DELOVNA_POVED &dp = *a.delovnaPoved;
  auto VPoved = [](int32_t x) { return x >= 0 && x < NAJVEC_POLOZAJEV; };
  const int32_t konec = okvir.koncnaBeseda, zacetek = a.trenutniZacetek;
  // E is the boundary code at the end word and S the one at the start word; a position outside the
  // tables counts as 0, no boundary.
  const int32_t E = VPoved(konec) ? dp.kodeMej[konec] : 0;
  const int32_t S = VPoved(zacetek) ? dp.kodeMej[zacetek] : 0;
  const bool stopnja0 = !stanje || stanje->tipStavka == 0;
  // These tests apply only without a state or with clause type 0. An end code of 10 with a start
  // code of 0 skips them all; once inside, an STC text is always refused.
  if (stopnja0 && ((E != 0 && E != 10) || S != 0)) {
    const char c1 = Crka(1);
    const char *const kOdvisni = "djorv";
    if (stc || (Crka(4) == 'b' && S != 10)) return 1;
    if ((E == 1 || E == 4 || E == 7) && !Med(c1, kOdvisni)) return 1;
    if (E == 5 && !Med(c1, "dgjorv")) return 1;
    if (S == 2 && !Med(c1, kOdvisni)) return 1;
    if (S == 3 && !(c1 == 'g' && std::strstr(t, "(-VEZp"))) return 1;
    if (S == 8 && c1 != 'g') return 1;
    if (E == 9 && !Med(c1, kOdvisni)) return 1;
    if (S == 10 && !Med(c1, kOdvisni)) return 1;
    // Notes that a clause starting at this boundary got through the tests above. The next test
    // reads the same map at the end word: a clause ending at code 3 needs a mark there, unless the
    // language is 10 and the end word is "dhe".
    if (S != 0 && VPoved(zacetek)) dp.iskalnaMapa[zacetek] = static_cast<uint8_t>(S);
    if (E == 3 && VPoved(konec) && dp.iskalnaMapa[konec] == 0 && !(a.jezik == 10 && a.JeBeseda(konec, "dhe")))
      return 1;
  }

  // From here on edits go to the slot's copy, while Crka still reads the caller's text.
  std::memcpy(okvir.besedilo, t, dolzina + 1);
  int64_t ocena = *ocenaVhod;
  okvir.dolzinaDrugega = 0;
  okvir.drugoBesedilo[0] = 0;
  // A start code of 7 costs this at any clause type, an end code of 7 only at type 0. With an
  // incoming score of -600000000 the sum is -2100000000, under the floor unless later terms raise
  // it.
  if (S == 7 || (stopnja0 && E == 7)) {
    ocena -= 1500000000;
  } else if (stopnja0) {
    // The first kind in this order that either end has.
    static const struct {
      int32_t vrste[3];
      int64_t kazen;
    } kKazni[] = {{{9, 9, 9}, -1500000000}, {{1, 4, 5}, -600000000}, {{2, 2, 2}, -500000000},
                  {{3, 3, 3}, -1000},       {{8, 8, 8}, -300000000}, {{10, 10, 10}, -10000000}};
    // Only one penalty is taken: with E = 5 and S = 2 the row for 1, 4 and 5 matches first, so the
    // cost is 600000000 and the row for 2 is not added.
    for (const auto &k : kKazni) {
      bool ujema = false;
      for (int32_t v : k.vrste) ujema = ujema || v == E || v == S;
      if (ujema) {
        ocena += k.kazen;
        break;
      }
    }
  }

  // Multi-word readings the clause would split.
  if (a.vhod && a.enote) {
    // Goes from word to group to unit through the slot's own tables; -1 means no usable unit, and
    // the loop then moves on by one word.
    auto Enota = [&](int32_t x) -> int32_t {
      const int32_t c = okvir.skupine[x];
      if (!VPoved(c)) return -1;
      const int32_t u = okvir.enote[c];
      return u >= 0 && u < a.steviloEnot ? u : -1;
    };
    JzPodatkiBesedila &v = *a.vhod;
    for (int32_t x = zacetek < 0 ? 0 : zacetek; x < konec && VPoved(x);) {
      const int32_t u = Enota(x);
      if (u < 0) {
        ++x;
        continue;
      }
      const T_ENOTA &enota = a.enote[u];
      // A span below 1 still advances by one word, so the loop always ends.
      x += enota.razpon < 1 ? 1 : enota.razpon;
      // Loop positions are relative to the piece being analysed, while the tables of v are indexed
      // from the start of the text, hence the added offset.
      const int32_t w = a.prvaBeseda + enota.zacetek;
      if (w < 0 || w >= v.steviloBesed || v.steviloOznak[w] <= 0) continue;
      for (int32_t e = 0; e < enota.steviloElementov && e < NAJVEC_ELEMENTOV_ENOTE; ++e) {
        const int32_t r = enota.branja[e];
        if (r < 0 || r >= v.steviloVsehOznak) continue;
        const TOznakaBesede &o = v.oznake[r];
        if (o.steviloBesed < 2 || o.pomeni[0] != 0 || o.idLeme == 0) continue;
        const int32_t za = w + o.steviloBesed;
        if (za < v.steviloBesed && v.razredBesede[za] == 2) continue;
        const char *beseda = a.besediloKosa ? a.besediloKosa + v.odmikBesede[w] : nullptr;
        if (!JeNedeljivo(a.zbirka, a.jezik, o, beseda, beseda ? v.dolzinaBesede[w] : 0)) continue;
        // The clause uses the word separately if its text has a bracket opening with that index.
        // For w = 12 the pattern is "[12,"; the comma keeps word 1 from matching "[12,".
        char vzorec[16];
        std::snprintf(vzorec, sizeof vzorec, "[%d,", w);
        if (!std::strstr(okvir.besedilo, vzorec)) continue;
        const char *lema =
            a.zbirka ? a.zbirka->VrniLemoBrezOznak(o.idLeme, beseda, beseda ? v.dolzinaBesede[w] : 0, 0)
                     : nullptr;
        // A lemma starting with '#' is exempt; a missing lemma is not, and the clause is refused.
        if (!(lema && lema[0] == '#')) return 2;
      }
    }
  }

  // Counted before the score floor and the ten limit, so it includes candidates that those two
  // discard.
  if (mesto) ++a.kandidatiMesta;
  if (okvir.stanje.vrstaClena == 12 && konec >= 0 && konec < a.steviloBesed && a.vhod &&
      a.prvaBeseda + konec < a.vhod->steviloBesed && a.JeBeseda(konec, "!,"))
    ocena += 500000000;

  // Complements take the kind letter of their preposition's first sense.
  for (char *p = std::strstr(okvir.besedilo, "(-PDOn:(-PZV:(-PRE:"); p;
       p = std::strstr(p + 1, "(-PDOn:(-PZV:(-PRE:")) {
    const char *zavit = std::strchr(p, '{');
    // A '}' met before any ';' means no sense number is given, and the node keeps its 'n'. The
    // replacement is one byte for one, so the text length does not change.
    const char *podpicje = zavit ? std::strpbrk(zavit, ";}") : nullptr;
    if (!podpicje || *podpicje != ';') continue;
    uint32_t id = 0;
    PreberiSestnajstisko(podpicje + 1, &id);
    const char c = id ? CrkaPomena(id) : 0;
    if (Med(c, "giuv")) p[5] = c;
  }

  if (stc) {
    okvir.vrsta[0] = 'c';
    okvir.vrsta[1] = okvir.vrsta[2] = okvir.vrsta[3] = 0;
  } else {
    okvir.vrsta[0] = Crka(1);
    okvir.vrsta[1] = Crka(2);
    okvir.vrsta[2] = Crka(5);
    okvir.vrsta[3] = Crka(6);
    if (okvir.vrsta[0] == 'r')
      if (const char *prz = std::strstr(okvir.besedilo, "(-PRZ")) {
        // The top bit is free in a plain letter, so setting it keeps the letter and still makes
        // the kind differ in the memcmp below: 'a', 0x61, becomes 0xE1. Clauses that differ only
        // here fill separate quotas of ten.
        if (prz[5] == 'z') okvir.vrsta[2] = static_cast<char>(okvir.vrsta[2] | 0x80);
        if (prz[5] == 's') okvir.vrsta[3] = static_cast<char>(okvir.vrsta[3] | 0x80);
      }
    if (okvir.vrsta[0] == 'g' && std::strstr(okvir.besedilo, "(-VPR")) okvir.vrsta[0] = 'v';
  }

  // The table holds the segment number plus one, so an entry of 0 gives -1, the same as a word
  // outside the table.
  const int32_t segment = VPoved(okvir.prvaBeseda) ? dp.zacetkiSegmentov[okvir.prvaBeseda] - 1 : -1;
  ocena += OceniSestavoStavka(okvir.besedilo, segment, koncno);
  okvir.ocena = ocena;
  *ocenaVhod = ocena;
  // The slot was never counted, so returning here is enough to discard it; the next call may
  // overwrite it.
  if (ocena < OC_SPODNJA_OCENA) return 3;

  if (!zadrzi) {
    // At most ten of one span and kind: the new one takes the place of the
    // weakest that scores below it, or is dropped.
    int32_t istih = 0, w = -1;
    for (int32_t i = 0; i < a.steviloOkvirjev; ++i) {
      const T_OKVIR_STAVKA &f = a.okvirji[i];
      if (f.prvaBeseda != okvir.prvaBeseda || f.koncnaBeseda != okvir.koncnaBeseda ||
          std::memcmp(f.vrsta, okvir.vrsta, sizeof f.vrsta) != 0)
        continue;
      ++istih;
      // Only strictly lower scores qualify, so a new candidate that merely ties with the weakest
      // is dropped. With ten scored 5 to 14, a new 7 replaces the 5, and a new 5 replaces nothing.
      if (f.ocena < ocena && (w < 0 || f.ocena < a.okvirji[w].ocena)) w = i;
    }
    if (istih >= OC_KANDIDATI_VRSTE) {
      if (w >= 0) {
        int32_t enaka = -1;
        // When a later frame has the same score as the new one, that frame moves down into the
        // freed place and the new one takes its position. The older of two equals thus stays
        // ahead: with w = 2 and an equal at 6, frame 6 goes to 2 and the new one to 6.
        for (int32_t i = w + 1; i < a.steviloOkvirjev && enaka < 0; ++i) {
          const T_OKVIR_STAVKA &f = a.okvirji[i];
          if (f.ocena == ocena && f.prvaBeseda == okvir.prvaBeseda && f.koncnaBeseda == okvir.koncnaBeseda &&
              std::memcmp(f.vrsta, okvir.vrsta, sizeof f.vrsta) == 0)
            enaka = i;
        }
        if (enaka >= 0) {
          T_OKVIR_STAVKA::Kopiraj(&a.okvirji[w], &a.okvirji[enaka]);
          T_OKVIR_STAVKA::Kopiraj(&a.okvirji[enaka], &okvir);
        } else {
          T_OKVIR_STAVKA::Kopiraj(&a.okvirji[w], &okvir);
        }
      }
      // Cancels the increment below, so the stack height stays the same whether the candidate
      // replaced another or was dropped.
      --a.steviloOkvirjev;
    }
  }
  ++a.steviloOkvirjev;
  ++a.zapisaniOkvirji;
  return 0;
}
