// JzAnaliza1, the clause search (lang/parser/analiza1.h lists its files).
#include <cstring>
#include <string_view>

#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/pogledbesed.h"
#include "lang/parser/stopnje.h"
#include "lang/parser/zvezeskupno.h"

namespace {

constexpr int32_t NAJVEC_KORAKOV_ISKANJA = 60000;    // steps plus ten per phrase scoring
constexpr int32_t NAJVEC_KORAKOV_POVEDI = 200000;    // sentence steps plus ten per clause scoring
constexpr int32_t NAJVEC_OKVIRJEV_BREZ_TIPA = 1499;  // frames on the stack that stop a clause without a type
// This limits writes, not stack height: ZapisiOkvirStavka raises zapisaniOkvirji even when it
// overwrites the same entry. The test adds 1 first, so the search stops at 3999.
constexpr int32_t NAJVEC_ZAPISANIH_OKVIRJEV = 4000;

using zveze::Med;

// Scores and levels of the clause phrases.
constexpr int64_t ODBITEK_OKVIRJA_1 = 100000000;  // the frame step accepted it only weakly
constexpr int32_t NAJVEC_V_SVEZNJU = 30;          // equal phrases named in one bundle

bool Koda(const T_ENOTA &e, const char *koda) { return std::memcmp(e.opis, koda, 3) == 0; }

// Appends text[0, n) with the inside of every word group "[...]" left out.
bool DodajBrezSkupin(T_STANJE_ANALIZE *s, const char *t, size_t n, int32_t *prekoracitev) {
  // "[ab cd]" comes out as "[/]": the '[' is copied, the inside skipped and "/]" added before the
  // scan goes on after the ']'. False means that an append failed.
  for (size_t i = 0; i < n; ++i) {
    if (s->DodajZnak(t[i], prekoracitev) != 0) return false;
    if (t[i] != '[') continue;
    size_t j = i + 1;
    while (j < n && t[j] != ']') ++j;
    if (j >= n) return true;
    if (s->DodajNiz("/]", prekoracitev) != 0) return false;
    i = j;
  }
  return true;
}

// A clause letter that says something.
char Crka(char c, char sicer) { return (c == 0 || c == '-') ? sicer : c; }

// 'A' is 0x41, so a clause can be plain here and still be held back from completion, which tests
// oblika against 0x7b.
bool Navadna(uint8_t oblika) { return oblika == 0 || oblika == 'A'; }

// The follow-up of a clause-type row that lets unit e in (0: none does).
int32_t NadaljevanjeEnote(const T_ENOTA &e) {
  const char c15 = e.opis[15], c16 = e.opis[16];
  // The result is an offset from STOPNJA_TIP in the type's row, and 0 bars the unit. Order
  // matters: "GNT" with 'd' at 15 gives 4, while any other "GNT" falls through to the "GN" test
  // and gives 13.
  if (Koda(e, "IGP")) return c15 == 't' ? 2 : (c15 == 'n' || c15 == 'p' || c15 == 'l') ? 3 : 0;
  if (Koda(e, "IGR")) return 4;
  if (Koda(e, "IGS")) return c15 == 'n' ? 5 : c15 == 'd' ? 6 : 0;
  if (Koda(e, "IGM")) return 5;
  if (Koda(e, "GSE")) return 11;
  if (Koda(e, "GNT") && c15 == 'd') return 4;
  if (e.opis[0] == 'G' && e.opis[1] == 'N') return 13;  // "GND" and the other "GN" units
  if (Koda(e, "LOC")) return c15 == 'k' ? 14 : (c15 == 'z' && c16 == 'v') ? 1 : 0;
  if (Koda(e, "VEZ")) return 1;
  return 0;
}

}  // namespace

// Fills the entry at steviloOkvirjev without raising the count, so the next write lands on the
// same entry unless the count is raised in between. Null means that there is no stack or it is
// full, and nothing was written.
T_OKVIR_STAVKA *JzAnaliza1::ZapisiOkvirStavka(int32_t zacetek, int32_t konec, const T_STANJE_ANALIZE &stanje,
                                              char vrsta) {
  T_DELOVNA_POVED *dp = delovnaPoved;
  if (!okvirji || steviloOkvirjev < 0 || steviloOkvirjev >= NAJVEC_OKVIRJEV) return nullptr;
  T_OKVIR_STAVKA &o = okvirji[steviloOkvirjev];
  o.prvaBeseda = zacetek;
  o.koncnaBeseda = konec;
  std::memset(o.vrsta, 0, sizeof o.vrsta);
  o.vrsta[0] = vrsta;
  o.besedilo[0] = 0;
  o.dolzinaDrugega = 0;
  o.stanje = stanje;
  // The frame must not keep a pointer to the clause's text, which changes as the search goes on;
  // its own text starts empty.
  o.stanje.besedilo = nullptr;
  o.ocena = stanje.ocena;
  for (int32_t p = 0; p <= konec && p < NAJVEC_POLOZAJEV; ++p) {
    o.enote[p] = dp->izbranaEnota[p];
    o.skupine[p] = dp->skupine[p];
  }
  ++zapisaniOkvirji;
  return &o;
}

void JzAnaliza1::SprostiBranjaEnote(int32_t enota) {
  if (!vhod || !vhod->oznake || enota < 0 || enota >= steviloEnot) return;
  const T_ENOTA &e = enote[enota];
  // w moves by the number of words each reading covers: readings of 1, 2 and 1 words from w = 10
  // stand at 10, 11 and 13. A reading index outside the table counts as one word.
  int32_t w = prvaBeseda + e.zacetek;
  const int32_t n = e.steviloElementov < NAJVEC_ELEMENTOV_ENOTE ? e.steviloElementov : NAJVEC_ELEMENTOV_ENOTE;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t r = e.branja[k];
    int32_t razpon = 1;
    if (r >= 0 && r < vhod->steviloVsehOznak) {
      TOznakaBesede &b = vhod->oznake[r];
      // A word with one reading has nothing to choose; an eliminated one stays so.
      if (w >= 0 && w < vhod->steviloBesed && vhod->steviloOznak[w] > 1 && !(b.idOznake & OZNAKA_IZLOCENA))
        b.idOznake &= ~OZNAKA_OHRANJENA;
      if (b.steviloBesed > 1) razpon = b.steviloBesed;
    }
    w += razpon;
  }
}

// Each position leads through skupine to its group and from there to the chosen unit, whose span
// gives the next position. With skupinski set, a group at or past konec returns false; readings
// released before that stay released.
bool JzAnaliza1::SprostiBranjaOkvirja(const T_OKVIR_STAVKA &o, int32_t konec, bool skupinski) {
  for (int32_t p = delovnaPoved->zacetek; p < konec && p >= 0 && p < NAJVEC_POLOZAJEV;) {
    const int32_t g = o.skupine[p];
    if (skupinski && g >= konec) return false;
    const int32_t u = (g >= 0 && g < NAJVEC_POLOZAJEV) ? o.enote[g] : -1;
    const bool ima = u >= 0 && u < steviloEnot;
    if (ima) SprostiBranjaEnote(u);
    p += (ima && enote[u].razpon > 0) ? enote[u].razpon : 1;
  }
  return true;
}

// *vrh is the index of the entry written, through which the caller finds the frame text
// afterwards. The frame step works on a fresh copy, so the caller can still extend stanje. A full
// stack also gives 0.
int32_t JzAnaliza1::KorakKonstrukcije(int32_t zacetek, int32_t konec, const T_STANJE_ANALIZE *stanje,
                                      T_STANJE_ANALIZE *kopija, int32_t *vrh) {
  T_DELOVNA_POVED *dp = delovnaPoved;
  *vrh = steviloOkvirjev;
  T_OKVIR_STAVKA *o = ZapisiOkvirStavka(zacetek, konec, *stanje, 'i');
  if (!o) return 0;
  // The construction ends here: the frame step sees it as a sentence.
  const int32_t konecPovedi = dp->konec;
  // dp->konec is lowered only for the frame step and put back right after, since the whole search
  // measures against it. The full-stack return above comes before the change, so there is nothing
  // to undo.
  dp->konec = konec;
  SprostiBranjaOkvirja(*o, konec, false);
  *kopija = *stanje;
  zastavicaOkvirja = 0;
  const int32_t r = DolociOkvirjeStavka(kopija);
  dp->konec = konecPovedi;
  return r;
}

// F1 letter 19 of a clause phrase: the first member of the verb's list
// (of kinds that name a clause slot) that is filled.
static char ZnakPodrocja(const T_STANJE_ANALIZE *s, bool brezBita2) {
  // With steviloClenov 0 the letter is the number 2; without a list, or with no fitting entry, it
  // is 0. brezBita2 also passes over entries that have the value 4 set in prveVrednosti.
  if (s->steviloClenov == 0) return 2;
  const T_PoDaTkIpReDlOgE *m = s->podrocja[0];
  if (!m) return 0;
  const int32_t najvec = static_cast<int32_t>(TJT_NAJVEC_POSTAVK);
  const int32_t n = m->stevilo < najvec ? m->stevilo : najvec;
  for (int32_t k = 0; k < n; ++k) {
    if (!Med(m->drugiBajti[k], {5, 8, 28, 30, 39, 42}) || m->prviBajti[k] == 0) continue;
    if (brezBita2 && (m->prveVrednosti[k] & 4)) continue;
    return static_cast<char>(m->prviBajti[k]);
  }
  return 0;
}

// True tells ZgradiStavekZ to drop the clause. False lets it be extended, and that holds after a
// phrase was stored as well, since a longer construction may begin with the same words. Types
// below STOPNJA_VEZNIKA take the first half, STOPNJA_VEZNIKA and STOPNJA_IGR the second.
bool JzAnaliza1::ShraniStavcnoZvezo(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje,
                                    T_STANJE_ANALIZE *kopija) {
  T_DELOVNA_POVED *dp = delovnaPoved;
  const int32_t tip = stanje->tipStavka;
  const char *t = stanje->besedilo;
  auto Ima = [&](const char *niz) { return std::strstr(t, niz) != nullptr; };
  const bool en = jezik == TJT_JEZIK_EN, sq = jezik == TJT_JEZIK_SQ;
  if ((stanje->zastaviceTipa & 4) && !(stanje->zastavice & 4)) return false;
  const uint8_t clen3 = stanje->cleni[2];

  RKazalec<T_STANJE_ANALIZE_S> hramba;
  auto NovaZveza = [&]() {
    if (hramba.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
    T_STANJE_ANALIZE_S *z = hramba.Vrni();
    // Zero is a valid unit index, so the two unit fields need -1 to say none.
    std::memset(static_cast<void *>(z), 0, sizeof *z);
    z->ohranjenaEnota = -1;
    z->parnaEnota = -1;
    return z;
  };
  auto Besedilo = [](T_STANJE_ANALIZE_S *z, const char *b, size_t n) {
    std::memcpy(z->besedilo, b, n);
    z->besedilo[n] = 0;
    z->dolzinaBesedila = n;
  };
  // The unit the clause chose at its start gets the attach flags.
  auto Oznaci = [&](uint32_t zastavice) {
    const int32_t g = dp->skupine[zacetek];
    const int32_t u = (g >= 0 && g < NAJVEC_POLOZAJEV) ? dp->izbranaEnota[g] : -1;
    // ENOTA_ZASTAVICA3 is one of the flags that ZgradiStavekZ tests before it attaches stored
    // phrases at this unit, so a clause that reaches this unit later can pick up the new phrase.
    if (u >= 0 && u < steviloEnot) enote[u].zastavice |= zastavice;
  };
  auto Shrani = [&](T_STANJE_ANALIZE_S *z, int32_t enota) {
    if (DodajZvezo(zacetek, konec, z, enota, nullptr, 0, -1, 0) != 0) prekoracitev = 1;
  };

  if (tip < STOPNJA_VEZNIKA) {
    const uint8_t *v = VrsticaTipaStavka(tip);
    const int32_t razred = v ? v[STOPNJA_TIP] : 0;
    const bool koncana = Med(razred, {2, 4, 5, 6, 7, 8, 9, 10}) || (razred == 1 && tip != 3) ||
                         (tip == 3 && ((Ima("(-LOCzv") && Ima("(-PDO")) || en));
    if (!koncana) return false;
    int32_t vrh;
    const int32_t r = KorakKonstrukcije(zacetek, konec, stanje, kopija, &vrh);
    // Classes 4, 5, 6, 7 and 10 need a result of at least 2; the others accept 1 and pay
    // ODBITEK_OKVIRJA_1 for it below.
    if (r <= (Med(razred, {4, 5, 6, 7, 10}) ? 1 : 0)) return false;
    const T_OKVIR_STAVKA &o = okvirji[vrh];
    const size_t n = strnlen(o.besedilo, VELIKOST_BESEDILA_STAVKA);
    // The phrase is the frame's inside: without "(-STA...:" and its ")".
    if (n < 23 || n >= VELIKOST_BESEDILA_STAVKA) return false;
    if (n - 23 >= VELIKOST_BESEDILA_ZVEZE) return true;
    T_STANJE_ANALIZE_S *z = NovaZveza();
    // The opening takes 22 characters and the closing bracket 1: a frame of 100 characters leaves
    // 77, at 22 to 98. Besedilo does not check the length, so the tests above must come first.
    Besedilo(z, o.besedilo + 22, n - 23);
    const char *b = z->besedilo;
    auto ImaB = [&](const char *niz) { return std::strstr(b, niz) != nullptr; };
    int64_t ocena = o.ocena;
    if (r == 1) ocena -= ODBITEK_OKVIRJA_1;
    if (stanje->steviloGlagolov == 1 && en) ocena -= 10000000;
    std::memcpy(z->znacilke1, kopija->crke, DOLZINA_CRK_STAVKA);
    int32_t raven;
    const int64_t poPolozaju = static_cast<int64_t>(konec - zacetek) * (clen3 == 'd' ? 20000 : 50000);
    // Adds the length bonus as a side effect and returns the level. From 13 it gives 21 for 'd',
    // 16 for 1 and 27 for 6; from 14 it gives 22, 17 and 28. A clause of 3 positions gains 150000,
    // or 60000 with 'd'.
    auto Dodatek = [&](int32_t osnova) {
      ocena += poPolozaju;
      return osnova + (clen3 == 'd' ? 8 : clen3 == 1 ? 3 : clen3 == 6 ? 14 : 0);
    };
    if (stanje->cleni[7] >= 1 && stanje->cleni[7] <= 3) {
      if (razred != 1 && razred != 2) return true;
      raven = 11;
      z->znacilke1[19] = ZnakPodrocja(kopija, false);
    } else if (razred == 1 || (razred == 10 && sq)) {
      raven = 10;
      z->znacilke1[19] = ZnakPodrocja(kopija, true);
    } else if (razred == 2) {
      raven = Dodatek(13);
    } else if (razred == 4) {
      raven = clen3 == 'd' ? 25 : clen3 == 'e' ? 29 : 18;
    } else if (razred == 5) {
      raven = 19;
    } else if (razred == 7) {
      raven = Dodatek(14);
    } else if (razred == 8 || razred == 9) {
      raven = 31;
    } else if (razred == 10) {
      raven = 32;
      z->znacilke1[19] = ZnakPodrocja(kopija, true);
    } else {
      raven = 12;
    }
    if (en && clen3 != 1 && (razred == 2 || razred == 7)) ocena -= 31000000;
    if (raven == 16 || raven == 21) ocena += 1000000;
    if (raven == 21 && stanje->vrstaClena == 9) z->razred = 9;
    // Without PR3 these levels are kept only for the PDO forms tested here; the rest return false,
    // so nothing is stored but the clause may still grow. The deductions add up: PDOn with 'm'
    // costs 180000000.
    if (raven == 18 || raven == 19) {
      if (ImaB("PR3")) {
        if (stanje->zastavice & 2) ocena += 84000000;
      } else {
        if (!ImaB("(-PDOc:(-XLE") && !(sq && ImaB("(-PDO"))) return false;
        if (ImaB("PDOn")) ocena -= 100000000;
        if (kopija->crke[1] == 'm') ocena -= 80000000;
        if (kopija->crke[1] == 'd') ocena -= 90000000;
      }
    }
    if (raven == 25 && (stanje->zastavice & 2)) ocena += 84000000;
    if (Med(raven, {25, 29, 31}) && ImaB("PDOn")) ocena -= 100000000;
    z->raven = static_cast<uint8_t>(raven);
    z->ocena = ocena;
    // Class 9 gets level 31 but is not stored as a phrase; it only goes on to the Albanian step
    // and the unit flags below.
    if (razred != 9) Shrani(z, konec < NAJVEC_POLOZAJEV + 1 ? dp->prvaEnota[konec] : -1);
    // An Albanian clause of level 31 that ends a segment or the sentence is also framed as a
    // sentence. The frames go to DodajKandidateStavkov before the count is set to 0, which empties
    // the stack.
    if (raven == 31 && sq &&
        (konec == dp->konec || (konec < NAJVEC_POLOZAJEV && dp->zacetkiSegmentov[konec] != 0))) {
      *kopija = *stanje;
      kopija->nacin = 100;
      zastavicaOkvirja = 0;
      if (DolociOkvirjeStavka(kopija)) {
        DodajKandidateStavkov(vrednostIskanja);
        steviloOkvirjev = 0;
      }
    }
    if (raven == 29)
      Oznaci(ENOTA_ZASTAVICA3);
    else if (Med(razred, {6, 7, 10}) || raven == 21)
      Oznaci(ENOTA_PRIPENJANJE | ENOTA_ZASTAVICA3);
    else
      Oznaci(ENOTA_PRIPENJANJE);
    return false;
  }

  if (tip != STOPNJA_VEZNIKA && tip != STOPNJA_IGR) return false;
  if (!stanje->cleni[0] && !clen3) return false;
  if (tip == STOPNJA_IGR && !(stanje->steviloGlagolov > 1 || sq)) return false;
  int32_t vrh;
  if (KorakKonstrukcije(zacetek, konec, stanje, kopija, &vrh) < 1) return false;
  const int32_t raven = tip == STOPNJA_VEZNIKA ? 20 : clen3 == 'd' ? 26 : 15;
  auto Besedilo20 = [&](T_STANJE_ANALIZE_S *z, const T_OKVIR_STAVKA &o) {
    const size_t n = strnlen(o.besedilo, VELIKOST_BESEDILA_STAVKA);
    if (n >= VELIKOST_BESEDILA_ZVEZE) return false;
    Besedilo(z, o.besedilo, n);
    return true;
  };
  T_STANJE_ANALIZE_S *z = NovaZveza();
  if (!Besedilo20(z, okvirji[vrh])) return true;
  z->raven = static_cast<uint8_t>(raven);
  // A level 20 phrase keeps its letters at zero unless the subject kind is 3.
  if (raven != 20 || stanje->vrstaOsebka == 3) std::memcpy(z->znacilke1, kopija->crke, DOLZINA_CRK_STAVKA);
  int64_t ocena = kopija->ocena;
  // A text that opens with "(=" is stored as "(-" and costs 1000000 more, so a score of 50000000
  // goes to the scorer as 39000000.
  if (z->dolzinaBesedila > 1 && z->besedilo[1] == '=') {
    z->besedilo[1] = '-';
    ocena -= 1000000;
  }
  ocena -= 10000000;
  if (!ocenjevalnik) return false;
  // The scorer writes the clause into the free entry above the stack.
  const int32_t prost = steviloOkvirjev;
  if (prost < 0 || prost >= NAJVEC_OKVIRJEV) return false;
  // The entry at prost may be the one vrh names, which is why the text was copied into z first.
  // Text and score are then both read back from prost.
  if (ocenjevalnik->OceniStavek(z->besedilo, &ocena, kopija, 0, 0, 1, 1) != 0) return true;
  if (!Besedilo20(z, okvirji[prost])) return true;
  z->ocena = okvirji[prost].ocena;
  Shrani(z, 0);
  Oznaci(tip == STOPNJA_IGR ? (ENOTA_PRIPENJANJE | ENOTA_ZASTAVICA3) : ENOTA_PRIPENJANJE);
  return false;
}

// Returns false when the text overflowed. prekoracitev is then set as well, which ends the whole
// search, so the half-written text in k is not used.
bool JzAnaliza1::VstaviZadrzanega(T_STANJE_ANALIZE *k, const T_ZADRZANI_STAVEK *z) {
  T_DELOVNA_POVED *dp = delovnaPoved;
  std::memcpy(k->crke, dp->crkeSkupine, DOLZINA_CRK_STAVKA);
  std::memcpy(k->crke + DOLZINA_CRK_STAVKA, dp->crkeSkupine, DOLZINA_CRK_STAVKA);
  PocistiStanjeStavka(k);
  if (z->zastavice[1] && z->zastavice[0]) {
    k->zastavice |= STAVEK_ZANIKAN;
    k->cleni[1] = z->zastavice[0];
  }
  int32_t prek = 0;
  if (k->dolzinaBesedila) k->DodajZnak(',', &prek);
  const char *osebek = z->osebek;
  const size_t n = osebek ? static_cast<size_t>(DolzinaPoddrevesa(osebek, 0)) : 0;
  const bool saz = n >= 24 && std::strncmp(osebek, "(-SFR:(-DSF:(-JED:(-SAZe", 24) == 0;
  if (saz) {
    k->DodajNiz("(-OSB:", &prek);
  } else {
    // An unexpressed pronoun in the subject's agreement.
    k->DodajNiz("(-OSB:(-SFR:(-DSF:(-JED:(-NOZn", &prek);
    // Letter 6 goes before letter 2, and '-' stands in when neither says anything: '-' and 'm'
    // give 'm', 'e' and 'm' give 'e'.
    k->DodajZnak(Crka(k->crke[5], Crka(k->crke[1], '-')), &prek);
    k->DodajZnak(Crka(k->crke[0], '-'), &prek);
    if (Crka(k->crke[3], 0) == 0) k->ocena -= 100;
    k->DodajZnak(Crka(k->crke[3], '-'), &prek);
    k->DodajNiz(":[/]", &prek);
  }
  if (n) {
    // Five brackets are open at this point. The first ')' here closes the pronoun and "(-ORI:"
    // opens a sister node, so five are open again and ")))))" fits with or without a held subject.
    if (!saz) k->DodajNiz("),(-ORI:", &prek);
    DodajBrezSkupin(k, osebek, n, &prek);
    if (saz) {
      k->DodajZnak(')', &prek);
      // The two-pass test in ZgradiStavekZ treats 0x20000 like a relative letter, so this clause
      // belongs to the second pass.
      k->zastavice |= 0x20000;
      k->ocena -= 10000000;
    } else {
      k->DodajNiz(")))))", &prek);
    }
  } else if (!saz) {
    k->DodajNiz(")))))", &prek);
  }
  k->vrstaOsebka = 2;
  if (z->crke[0] && z->clen) {
    k->DodajZnak(',', &prek);
    DodajBrezSkupin(k, z->clen, static_cast<size_t>(DolzinaPoddrevesa(z->clen, 0)), &prek);
  }
  if (prek) prekoracitev = 1;
  return !prek;
}

// stanje->ocena is set anew for each phrase from the kept score, so attempts do not add up: from
// 500, phrases worth -100 and 40 are tried at 400 and 540, and 500 is restored at the end.
void JzAnaliza1::PripniZvezeStavku(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje, int32_t u,
                                   RKazalec<T_ZACASNI_SVEZENJ_STAVKA> &shramba) {
  T_DELOVNA_POVED *dp = delovnaPoved;
  const int32_t g = dp->skupine[konec];
  if (g < 0 || g >= NAJVEC_POLOZAJEV) return;
  // Entry 0 is the scratch entry for bundles, so the search starts at 1.
  const int32_t prvi = prviSestavnik[g] > 0 ? prviSestavnik[g] : 1;
  const int64_t ohranjena = stanje->ocena;
  const bool glagol = stanje->steviloGlagolov || stanje->crkaPovedka;
  const uint8_t zadnji = stanje->vrstaClena;
  const int32_t tip = stanje->tipStavka;
  for (int32_t i = prvi; i < steviloSestavnikov && sestavniki[i].zacetnaSkupina == g; ++i) {
    if (prekoracitev || prekinjeno) break;
    const T_SESTAVNIK &s = sestavniki[i];
    if (s.raven == 0xff || s.konec > dp->konec) continue;
    if (s.seznamBesed < 1 || s.seznamBesed >= dolzinaSeznamov) continue;
    const int32_t prvaU = seznamEnot[s.seznamBesed];
    if (prvaU != u && !(s.raven == 30 && prvaU == -1)) continue;
    if (s.razred == 1 && glagol) continue;
    if (zadnji == 23) {
      if (s.znacilke1[2] != 't') continue;
      if (s.raven != 21 && s.raven != 23 &&
          !((s.zastavice2 & 2) && !(s.zastavice4 & 4) && !(s.zastavice3 & 4) && s.znacilke1[13] != 'f'))
        continue;
    }
    int32_t vnos = i;
    if (s.zastaviceVnosa & SESTAVNIK_PRIPNJEN) {
      // Equal phrases are tried once, as a bundle in the scratch entry.
      if (!(s.zastaviceVnosa & SESTAVNIK_EDINI)) continue;
      // The scratch entry is saved once, before its first use in this ZgradiStavek call, and put
      // back when the call ends. A nested call can thus build its own bundle without spoiling the
      // one its caller is still using.
      if (!shramba.Vrni()) {
        if (shramba.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
        shramba->vnos = sestavniki[0];
        std::memcpy(shramba->besedilo, besediloSestavnikov + 1, PROSTOR_ZACASNEGA_SESTAVNIKA);
      }
      sestavniki[0] = s;
      sestavniki[0].besedilo = 1;
      sestavniki[0].odprtihOklepajev = 0;
      char *b = besediloSestavnikov + 1;
      // For i = 7 the text starts as "(-#7"; equal phrases with the same end are added by number
      // and ')' closes it. Entry 0 then stands for the group, while VsiliVnos below still works on
      // entry i.
      int32_t n = std::snprintf(b, PROSTOR_ZACASNEGA_SESTAVNIKA, "(-#%d", i);
      int32_t dodanih = 0;
      for (int32_t j = i + 1;
           j < steviloSestavnikov && sestavniki[j].zacetnaSkupina == g && dodanih < NAJVEC_V_SVEZNJU; ++j) {
        const T_SESTAVNIK &d = sestavniki[j];
        if (d.raven == 0xff || d.konec != s.konec || (d.razred == 1 && glagol) || !StaEnakiZaSvezenj(s, d))
          continue;
        if (!zveze::DodajVSvezenj(b, n, j, PROSTOR_ZACASNEGA_SESTAVNIKA)) break;
        ++dodanih;
      }
      b[n++] = ')';
      b[n] = 0;
      vnos = 0;
    } else if (tip >= 1 && tip < STOPNJA_VEZNIKA && zadnji != 25 && zadnji != 26 && s.raven == 0 &&
               (s.zastavice4 & 0x2) && (s.zastavice4 & 0x1000) && stanje->cleni[2] != 'e') {
      continue;
    }
    stanje->ocena = ohranjena + s.ocena;
    int32_t spremenjenih = 0;
    // A negative result means that the phrase is not tried. ObnoviVnos runs in both cases, with
    // the count VsiliVnos gave, and must do so before the next phrase is forced in.
    const int32_t dosezen = VsiliVnos(konec, i, &spremenjenih);
    if (dosezen >= 0) DodajZvezoStavku(dosezen, stanje, vnos, u, zacetek);
    ObnoviVnos(i, spremenjenih);
  }
  stanje->ocena = ohranjena;
}

// True rejects the clause before it is completed or extended. C(n) counts from 1, so C(3) is
// cleni[2].
bool JzAnaliza1::FiltriStavka(int32_t konec, const T_STANJE_ANALIZE *s) {
  const T_DELOVNA_POVED *dp = delovnaPoved;
  const char *t = s->besedilo;
  auto Ima = [&](const char *niz) { return std::strstr(t, niz) != nullptr; };
  auto C = [&](int n) { return s->cleni[n - 1]; };
  const int32_t glagolov = s->steviloGlagolov;
  const bool sl = jezik == TJT_JEZIK_SL;
  const bool pred = konec < dp->konec;
  const bool status7 = (s->stanje & 0x80) != 0;
  const bool zanikan = (s->zastavice & STAVEK_ZANIKAN) != 0;
  // The first unit from `konec` on, below `meja`, that reads a word and
  // passes the test: whether there is one at a word position.
  auto Enota = [&](int32_t meja, auto &&ustreza) {
    if (konec < 0 || konec > NAJVEC_POLOZAJEV) return false;
    for (int32_t u = dp->prvaEnota[konec]; u >= 0 && u < steviloEnot && enote[u].zacetek < meja; ++u) {
      const T_ENOTA &e = enote[u];
      if (e.izkljucena || e.steviloElementov < 1 || e.branja[0] < 0 || !ustreza(e)) continue;
      return e.zacetek != -1;
    }
    return false;
  };

  // Three or more verbs and no finite predicate: a verb must follow.
  if (glagolov >= 3 && s->vrstaPovedka == 0 && (s->sklon1 == 0 || s->vrstaOsebka) && C(3) == 0 && C(5) == 0 &&
      !status7 && pred && !(sl && glagolov == 3 && s->vrstaOsebka && C(6) == 2)) {
    const bool sledi = Enota(dp->konec, [&](const T_ENOTA &e) {
      return Koda(e, "GOS") || Koda(e, "GDE") || Koda(e, "GVE") || Koda(e, "GPO") ||
             (Koda(e, "GND") && s->vrstaOsebka == 0) || (Koda(e, "PRV") && e.opis[13] == 'p');
    });
    if (!sledi) return true;
    if (sl && glagolov >= 4 && s->crkaPovedka == 0 && C(2) == 0 && C(7) == 0 && !zanikan && C(6) >= 3 &&
        (s->zastavice & 0x23))
      return true;
  }

  // An auxiliary waits for its participle before the next clause boundary.
  if ((C(2) & ~0x40) && C(3) == 0 && C(5) == 0 && !status7 && pred) {
    const bool gpr = Ima("GPR");
    // Commas become boundaries only in longer clauses: with 3 verbs they count if no GPR is in the
    // text and are ignored if there is one.
    const bool vejica = (glagolov > 3 && gpr) || (glagolov > 2 && !gpr);
    auto Pokrita = [&](int32_t p) {
      for (int32_t i = 1; i < steviloSestavnikov; ++i) {
        const T_SESTAVNIK &z = sestavniki[i];
        if (z.raven == 0xff || z.zacetek > p) continue;
        // For a phrase that ends at 7, a comma at 7 is covered only if the phrase is of a closed
        // kind; for the others the end itself lies outside.
        const bool zaprta = Med(z.raven, {15, 26, 101}) || z.razred == 5;
        if (zaprta ? p <= z.konecSkupine : p < z.konecSkupine) return true;
      }
      return false;
    };
    int32_t meja = dp->konec;
    for (int32_t p = konec; p < dp->konec; ++p) {
      if (JeBeseda(p, "!;") || (vejica && s->vrstaClena != 11 && JeBeseda(p, "!,") && !Pokrita(p))) {
        meja = p;
        break;
      }
    }
    const bool sledi = Enota(meja, [&](const T_ENOTA &e) {
      return Koda(e, "GDE") || Koda(e, "GDB") || (Koda(e, "PRS") && e.opis[17] == 'q') ||
             (Koda(e, "PRV") && e.opis[17] == 'p');
    });
    if (!sledi) return true;
  }

  // A finite clause of this shape short of the end agrees as "s", "e", "t".
  const T_PoDaTkIpReDlOgE *m = s->podrocja[0];
  if (glagolov > 2 && (C(7) & 1) && s->steviloClenov && !s->zadrzaniStavek && !(m && (m->prvaVrednost & 8)) &&
      C(1) && s->vrstaPovedka && (s->zastavice & 8) && pred) {
    auto Prazna = [](char c) { return c == 0 || c == '-'; };
    if (!(Prazna(s->crke[0]) || s->crke[0] == 's') || !(Prazna(s->crke[1]) || s->crke[1] == 'e') ||
        !(Prazna(s->crke[3]) || s->crke[3] == 't'))
      return true;
  }

  if (jezik == TJT_JEZIK_DE && glagolov > 2 && C(2) == 0 && s->vrstaPovedka == 0 && C(5) == 0 &&
      s->crkaStavka == 0 && C(4) == 0) {
    const T_ZADRZANI_STAVEK *z = s->zadrzaniStavek;
    const bool zadrzan = z && (z->zastavice[0] || z->zastavice[1] || z->zastavice[2] || z->zastavice[3]);
    if (!(zadrzan || C(1) || s->crkaPovedka || status7 || Ima("(-VPR"))) return true;
  }

  if (jezik == TJT_JEZIK_EN &&
      ((glagolov == 3 && C(6) == 3) || (glagolov == 4 && C(6) == 3 && s->vrstaOsebka)))
    return true;
  if (sl && glagolov >= 4 && (s->zastaviceTipa & 4) && !(s->zastavice & 4) &&
      !Enota(dp->konec, [](const T_ENOTA &e) { return Koda(e, "JED") && e.opis[5] == 'd'; }))
    return true;

  if (C(6) > 5) return true;

  // The Slovenian completion rule by the verbs that still follow.
  if (sl && s->tipStavka == 0 && !(s->zastavice & 1) && C(1) == 0 && C(5) == 0) {
    // Past the last participle nothing can still supply the missing cleni[2]. The clause is then
    // rejected if konec also lies past the last of the other forms it could wait for, and which
    // forms those are depends on cleni[1].
    if (C(3) == 0 && (s->sklon2 == 0 || s->sklon1) && (s->sklon2b == 0 || s->sklon1b) &&
        konec > zadnjiDeleznik) {
      if (C(2) && (konec > zadnjiNedolocnik || konec > zadnjiDopolnilniDeleznik)) return true;
      if (!C(2) && konec > zadnjiOsebni && konec > zadnjiNedolocnik) return true;
    }
  } else if (s->tipStavka == 0 && (C(1) || C(5)) && pred && konec < NAJVEC_POLOZAJEV &&
             dp->zacetkiSegmentov[konec] == 0) {
    const int32_t g = dp->segmentPolozaja[konec];
    if (segmenti && g < steviloSegmentov && segmenti[g].samoDeleznikov > 0) return true;
  }
  if (jezik == TJT_JEZIK_SQ && FiltriSQ(s)) return true;

  // Pod sets bit 0x01 of stanje, so in Slovenian a nominal part and bit 0x01 of zastavice exclude
  // each other.
  if (sl && (s->stanje & 1) && (s->zastavice & 1)) return true;
  if (C(2) == 0 && s->vrstaPovedka == 0 && C(5) == 0 && s->crkaStavka == 0 &&
      ((s->zastavice & 0xC) == 0xC || (s->zastavice & 0x3)) && Ima("(-POK"))
    return true;
  return false;
}

bool JzAnaliza1::FiltriSQ(const T_STANJE_ANALIZE *s) {
  auto C = [&](int n) { return s->cleni[n - 1]; };
  const int32_t glagolov = s->steviloGlagolov;
  // A negated clause with C(2) and C(6) set needs 3 + 1 + 1 + 1 = 6, a plain one 3.
  const int32_t potrebnih = 3 + ((s->zastavice & STAVEK_ZANIKAN) ? 1 : 0) + (C(2) ? 1 : 0) + (C(6) ? 1 : 0);
  if ((s->zastavice & 4) && glagolov >= potrebnih && (C(9) & 0x3f) == 0 && (C(9) & 0x40)) return true;
  if (C(2) == 0)
    return s->vrstaPovedka == 0 && C(5) == 0 && s->crkaStavka == 0 && C(6) > 1 &&
           (((s->zastavice & 0x20) && (s->stanje & 1)) || (s->zastavice & 1));
  if (C(3) != 0 || glagolov <= 3) return false;
  // The members after the verb group: subjects and free objects (l), bare
  // objects (a) and complements (m) until the next verb part.
  const char *t = s->besedilo;
  const char *g = std::strstr(t, "(*PVD:(-GPO");
  if (!g) return false;
  // p starts on the character after the verb group and moves from one sister node to the next;
  // anything but a comma ends the walk.
  const char *p = g + DolzinaPoddrevesa(g, 0);
  int32_t l = 0, a = 0, mm = 0;
  while (*p == ',') {
    const char *d = p + 1;
    const int32_t n = DolzinaPoddrevesa(d, 0);
    if (n <= 0) break;
    const std::string_view del(d, static_cast<size_t>(n));
    auto Koda3 = [&](const char *k) { return del.size() > 5 && del.compare(2, 3, k) == 0; };
    if (Koda3("PVD") && del[1] == '*' && del.find("GNT") != std::string_view::npos) break;
    if (Koda3("PR1") || Koda3("PR2")) return true;
    if (Koda3("OSB")) {
      ++l;
    } else if (del.size() > 5 && del.compare(2, 2, "PR") == 0 && del[4] >= '0' && del[4] <= '9') {
      const size_t dvopicje = del.find(':');
      // A PR member with a digit counts as bare (a) if its content opens with OSZ, otherwise it is
      // counted with the subjects (l). "PRD" has no digit at this place and is not counted.
      const bool osz =
          dvopicje != std::string_view::npos && del.compare(dvopicje + 1, 23, "(-SFR:(-DSF:(-JED:(-OSZ") == 0;
      if (osz)
        ++a;
      else
        ++l;
    } else if (Koda3("PDO")) {
      ++mm;
    }
    p = d + n;
  }
  // One subject and one complement pass, two of either do not. A subject beside a bare object is
  // allowed only with C(2) == 3 and a single bare object.
  return l > 1 || mm > 1 || l + mm > 2 || (l && a && !(C(2) == 3 && a == 1));
}

int32_t JzAnaliza1::ZgradiStavek(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje) {
  RKazalec<T_STANJE_ANALIZE> hramba;
  if (hramba.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  // Copy and bundle store belong to one level of the recursion: a shared copy would be overwritten
  // by the nested calls.
  T_STANJE_ANALIZE *kopija = hramba.Vrni();
  RKazalec<T_ZACASNI_SVEZENJ_STAVKA> svezenj;
  int32_t r = ZgradiStavekZ(zacetek, konec, stanje, kopija, svezenj);
  if (svezenj.Vrni()) {
    sestavniki[0] = svezenj->vnos;
    std::memcpy(besediloSestavnikov + 1, svezenj->besedilo, PROSTOR_ZACASNEGA_SESTAVNIKA);
  }
  return r;
}

// 1 comes back only from a clause that reached the sentence end. The recursive calls made here
// ignore it and go on to the other ways of building, so the search does not stop at the first
// success.
int32_t JzAnaliza1::ZgradiStavekZ(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje,
                                  T_STANJE_ANALIZE *kopija, RKazalec<T_ZACASNI_SVEZENJ_STAVKA> &svezenj) {
  T_DELOVNA_POVED *dp = delovnaPoved;
  if (!stanje || !dp || !enote) return 0;
  if (stanje->dolzinaBesedila >= VELIKOST_BESEDILA_STAVKA || !stanje->besedilo) return 0;
  stanje->besedilo[stanje->dolzinaBesedila] = 0;
  if (prekoracitev || prekinjeno) return 0;
  const char *t = stanje->besedilo;
  if (konec < 0 || zacetek < 0 || konec > NAJVEC_POLOZAJEV || zacetek >= NAJVEC_POLOZAJEV) return 0;

  // The two passes: the first takes clauses without a connective, a
  // relative letter, a predicate-parts flag and "VPR"; the second the rest.
  if (zacetek != konec && stanje->nacin && stanje->steviloGlagolov) {
    const bool z = stanje->crkaStavka || stanje->crkaPovedka || (stanje->zastavice & 0x20000) ||
                   std::strstr(t, "VPR") != nullptr;
    if (stanje->nacin == 1 && !z) return 0;
    if (stanje->nacin == 2 && z) return 0;
  }

  // A finished construction of a clause type is stored as a phrase; a typed
  // clause whose row leads nowhere cannot be extended.
  if (stanje->tipStavka && stanje->vrstaClena != 18) {
    if (ShraniStavcnoZvezo(zacetek, konec, stanje, kopija)) return 0;
    stanje->besedilo[stanje->dolzinaBesedila] = 0;
    if (stanje->tipStavka < STOPNJA_VEZNIKA) {
      const uint8_t *v = VrsticaTipaStavka(stanje->tipStavka);
      bool naprej = false;
      for (int32_t n = 1; v && n <= 14; ++n) naprej = naprej || v[STOPNJA_TIP + n] != 0;
      if (!naprej) return 0;
    }
  }

  // A held clause of a continuation group goes in as the subject.
  if (stanje->iskalneZastavice & ISKANJE_ZADRZAN) {
    // The flag is cleared before the copies are made, otherwise each nested call would insert the
    // clause again.
    stanje->iskalneZastavice &= static_cast<uint8_t>(~ISKANJE_ZADRZAN);
    const T_ZADRZANI_STAVEK *z = stanje->zadrzaniStavek;
    if (z) {
      const char *v = z->veznik;
      const bool or_ = v && std::strncmp(v, "VEZor", 5) == 0;
      const bool oq = v && std::strncmp(v, "VEZoq", 5) == 0;
      const bool angl = dp->stikaloSkupine != 0;
      auto Isci = [&](bool vstavi, int64_t dodatek) {
        *kopija = *stanje;
        if (vstavi && !VstaviZadrzanega(kopija, z)) return;
        kopija->ocena += dodatek;
        ZgradiStavek(zacetek, konec, kopija);
      };
      // After "VEZor" or "VEZoq" this search runs without inserting the held clause as the
      // subject. Each Isci starts again from stanje, so the second search below is an alternative
      // to the first and not an extension of it.
      Isci(!or_ && !oq, jezik == TJT_JEZIK_EN ? (angl ? 80000000 : 90000000) : 1000);
      PocistiStanjeStavka(stanje);
      if (angl && (jezik == TJT_JEZIK_EN || jezik == TJT_JEZIK_SQ))
        Isci(!or_ && !oq, 70000000);
      else if (jezik == TJT_JEZIK_SL && z->zastavice[2])
        Isci(!oq, 1000);
      return 0;
    }
  }

  // Direct speech as a member or an object of the clause.
  auto Govor = [&](uint8_t bit, uint8_t drugi, const char *clen) {
    // stanje loses this bit, so it goes on afterwards without the speech in this role; the copy
    // loses both, so the speech enters it in one role only. Flag 0x8 is one that Pdl accepts as a
    // sign of an object.
    stanje->iskalneZastavice &= static_cast<uint8_t>(~bit);
    *kopija = *stanje;
    PocistiStanjeStavka(kopija);
    kopija->iskalneZastavice &= static_cast<uint8_t>(~drugi);
    int32_t prek = 0;
    if (kopija->dolzinaBesedila) kopija->DodajZnak(',', &prek);
    kopija->DodajNiz(clen, &prek);
    if (prek) {
      prekoracitev = 1;
    } else {
      kopija->zastavice |= 0x8 | 0x40;
      ZgradiStavek(zacetek, konec, kopija);
    }
    PocistiStanjeStavka(stanje);
  };
  if (stanje->iskalneZastavice & ISKANJE_GOVOR_CLEN)
    Govor(ISKANJE_GOVOR_CLEN, ISKANJE_GOVOR_PREDMET, "(-GOV:(-ZBR:()))");
  if (stanje->iskalneZastavice & ISKANJE_GOVOR_PREDMET)
    Govor(ISKANJE_GOVOR_PREDMET, ISKANJE_GOVOR_CLEN,
          VrniLastnostJezika(13) ? "(-PR4:(-ZBR:()))" : "(-PRD:(-ZBR:()))");
  stanje->besedilo[stanje->dolzinaBesedila] = 0;

  if (konec > dp->konec) return 0;
  // Budgets.
  ++korakiStavkov;
  if (jezik == TJT_JEZIK_EN) {
    // Long English texts use up the budget faster: 800 characters cost 1 + 4 = 5 steps, 3000 cost
    // 21.
    const uint64_t n = stanje->dolzinaBesedila;
    korakiStavkov += n > 2500 ? 20 : n > 1300 ? 12 : n > 700 ? 4 : n > 400 ? 1 : 0;
  }
  if (korakiStavkov > najvecKorakovStavkov) najvecKorakovStavkov = korakiStavkov;
  ++korakiStavkovPovedi;
  if (korakiStavkovPovedi > najvecKorakovStavkovPovedi) najvecKorakovStavkovPovedi = korakiStavkovPovedi;
  if (korakiStavkov % 16 == 0 && zbirka && zbirka->JePrekinjeno()) {
    korakiStavkov = KORAKI_PREKINJENO;
    prekinjeno = 1;
    return 0;
  }
  // 20000 steps with 4000 scorings make exactly 60000 and pass; one step more sets omejitev and
  // ends this branch.
  if (static_cast<int64_t>(korakiStavkov) + 10 * static_cast<int64_t>(ocenjevanjaZvez) >
      NAJVEC_KORAKOV_ISKANJA) {
    omejitev = 1;
    return 0;
  }
  if (stanje->tipStavka == 0 && steviloOkvirjev >= NAJVEC_OKVIRJEV_BREZ_TIPA) return 0;
  if (zapisaniOkvirji + 1 >= NAJVEC_ZAPISANIH_OKVIRJEV) {
    omejitev = 1;
    return 0;
  }
  if (static_cast<int64_t>(korakiStavkovPovedi) + 10 * static_cast<int64_t>(ocenjevanjaStavkov) >
      NAJVEC_KORAKOV_POVEDI) {
    omejitev = 1;
    return 0;
  }

  // The language filters.
  if (FiltriStavka(konec, stanje)) return 0;

  // Completion.
  const bool naKoncu = konec == dp->konec;
  // A segment end inside the sentence counts only if the first two positions each form their own
  // group and the start was not moved; otherwise the clause must reach dp->konec.
  const bool segmentSeKonca = !(stanje->iskalneZastavice & ISKANJE_PREMAKNJEN) && zacetek < konec &&
                              zacetek + 1 < NAJVEC_POLOZAJEV && dp->skupine[zacetek] == zacetek &&
                              dp->skupine[zacetek + 1] == zacetek + 1 && konec < NAJVEC_POLOZAJEV &&
                              dp->zacetkiSegmentov[konec] != 0;
  const uint8_t zadnji = stanje->vrstaClena;
  if ((naKoncu || segmentSeKonca) && stanje->tipStavka == 0 && !(stanje->oblika & 0x7b) && zadnji != 6 &&
      zadnji != 10 && zadnji != 20 && zadnji != 21 && !(zadnji >= 23 && zadnji <= 31) &&
      (!(stanje->zastaviceTipa & 4) || (stanje->zastavice & 4))) {
    if ((stanje->zastavice & 0x4000) && !naKoncu) return 0;
    *kopija = *stanje;
    if (kopija->crkaPovedka && kopija->varianta == 0 && VrniLastnostJezika(2)) kopija->varianta = 2;
    // The nested search runs with varianta 0 and crkaPovedka 0, so it skips this block and does
    // not repeat itself. The copy is then taken afresh and goes on with crkaPovedka 1.
    if (kopija->varianta && kopija->crkaPovedka == 0 &&
        (kopija->cleni[2] || kopija->vrstaPovedka || kopija->cleni[1])) {
      kopija->varianta = 0;
      if (!VrniLastnostJezika(2)) {
        ZgradiStavek(zacetek, konec, kopija);
        *kopija = *stanje;
        kopija->varianta = 0;
      }
      kopija->crkaPovedka = 1;
    }
    const T_OKVIR_STAVKA *o = ZapisiOkvirStavka(zacetek, konec, *kopija, 0);
    if (!o) return 0;
    // A clause whose word groups reach past its end takes no frame.
    if (!SprostiBranjaOkvirja(*o, konec, true)) return 0;
    zastavicaOkvirja = 0;
    if (DolociOkvirjeStavka(kopija) == 0 && zastavicaOkvirja) return 0;
    // At a segment boundary inside the sentence the clause was framed as complete, yet it is also
    // extended below.
    if (naKoncu) return 1;
  }

  // Extension by the units at `konec`.
  if (konec >= dp->konec) return 0;
  const int32_t prva = dp->prvaEnota[konec];
  // Neighbouring positions with the same first unit mean that no unit starts at konec, so the
  // clause cannot go on from here.
  if (konec + 1 < dp->konec && dp->prvaEnota[konec + 1] == prva) return 0;
  const int32_t premik = dp->zacetek + ((stanje->iskalneZastavice & ISKANJE_PREMIK) ? 1 : 0);
  // The units of the word now at `konec` (another word's while a
  // preposition is tried at the front).
  for (int32_t u = prva; u >= 0 && u < steviloEnot && enote[u].zacetek == enote[prva].zacetek; ++u) {
    if (prekoracitev || prekinjeno) break;
    const T_ENOTA &e = enote[u];
    if (e.izkljucena) continue;
    if (dp->vrsta && konec == dp->zacetek && e.vezniska == 0) continue;
    if ((stanje->iskalneZastavice & ISKANJE_PREMAKNJEN) && konec == premik && !Koda(e, "PRE")) continue;
    const bool navadna = Navadna(stanje->oblika);
    if (Koda(e, "GDE") && !(e.zastavice & 4) &&
        (!navadna || (stanje->cleni[4] & 1) || stanje->cleni[0] || stanje->cleni[2] ||
         (stanje->stanje & 0x80)))
      continue;
    if (Koda(e, "GOS") &&
        (!navadna || stanje->cleni[0] || stanje->vrstaPovedka || stanje->cleni[2] || (stanje->stanje & 0x80)))
      continue;
    if (Koda(e, "GND") && !(navadna && (stanje->sklon1 == 0 || stanje->sklon1b == 0) &&
                            ((stanje->steviloClenov == 0 && stanje->cleni[2] == 0 && stanje->cleni[4] == 0 &&
                              stanje->cleni[0] == 0) ||
                             e.opis[15] == static_cast<char>(stanje->sklon2) || stanje->sklon2b)))
      continue;
    // Set before the calls below, because ZapisiOkvirStavka and ShraniStavcnoZvezo read the chosen
    // units from here. The next u overwrites it.
    dp->izbranaEnota[konec] = u;
    // The stored phrases that begin with this unit.
    const bool premaknjen = (stanje->iskalneZastavice & ISKANJE_PREMAKNJEN) && konec < premik;
    const bool pripni =
        (e.zastavice & (ENOTA_BESEDA_ZVEZE | ENOTA_ZASTAVICA3)) && !premaknjen && zadnji != 18;
    if (pripni && Navadna(stanje->oblika)) {
      PripniZvezeStavku(zacetek, konec, stanje, u, svezenj);
      stanje->besedilo[stanje->dolzinaBesedila] = 0;
    }
    // A unit that stands as a phrase word enters the clause only as a phrase.
    if (pripni && (e.zastavice & ENOTA_BESEDA_ZVEZE)) continue;
    if (e.zastavice == ENOTA_BESEDA_ZVEZE && premaknjen) continue;
    *kopija = *stanje;
    // With nacin 0 the longer copies skip the two-pass test at the top, which the clause they
    // start from has already passed.
    if (kopija->steviloGlagolov) kopija->nacin = 0;
    const int32_t tip = stanje->tipStavka;
    const bool vse = ((zadnji == 24 || zadnji == 31) && jezik == TJT_JEZIK_EN) ||
                     ((zadnji == 25 || zadnji == 26) && jezik == TJT_JEZIK_SQ);
    if (tip && tip < STOPNJA_VEZNIKA && !vse) {
      const uint8_t *v = VrsticaTipaStavka(tip);
      const int32_t n = NadaljevanjeEnote(e);
      if (!v || n == 0 || v[STOPNJA_TIP + n] == 0) continue;
    }
    if (zadnji == 16 && !(Koda(e, "LOC") && e.opis[15] == 'v' && e.opis[16] == 'x')) continue;
    // Each accepted unit opens a deeper level at konec + razpon. After it returns, the loop takes
    // a new copy from stanje, so the readings of one word do not mix.
    if (DodajEnotoStavku(u, kopija, tip)) ZgradiStavek(zacetek, konec + e.razpon, kopija);
  }
  return 0;
}
