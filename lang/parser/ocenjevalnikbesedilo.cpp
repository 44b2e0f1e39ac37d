// The scorer's final pass and its text operations: the chosen senses'
// letters and orders written back into the tree text, references to
// stored constituents replaced by their texts, and the phrase terms.
#include <cstdio>
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/ocenjevalnikanalize.h"

namespace {

// A run of back-to-back references at a node's "(": its numbers (0 for
// one that names no constituent below `meja`), how many, and where it ends.
struct T_NIZ {
  // Only the first 64 numbers are kept. A longer run is still read to its end, so konec stays
  // right while n stops at 64.
  int32_t stevila[64];
  int32_t n = 0;
  const char *konec = nullptr;
  // Zeros hold the place of numbers at or above the limit, so this gives the first usable number,
  // or 0 when the run has none.
  int32_t Prvi() const {
    for (int32_t i = 0; i < n; ++i)
      if (stevila[i]) return stevila[i];
    return 0;
  }
};
// Reads the first reference with its opening "(" and letter, then each further "#" part that
// follows directly. It returns false, leaving niz untouched, when p does not start a reference.
bool PreberiNiz(const char *p, int32_t meja, T_NIZ &niz) {
  int32_t v;
  int32_t r = PreberiSklic(p, &v, meja);
  if (r == 0) return false;
  niz.n = 0;
  const char *q = p + r;
  if (niz.n < 64) niz.stevila[niz.n++] = v;
  while (*q == '#') {
    r = PreberiSklic(q, &v, meja);
    q += r;
    if (niz.n < 64) niz.stevila[niz.n++] = v;
  }
  niz.konec = q;
  return true;
}
}  // namespace

// The largest constituent number a stored text references, 0 when none.
static int32_t NajvecjiSklic(const char *t) {
  int32_t naj = 0;
  for (const char *p = t; *p; ++p) {
    // A reference is "(", one letter and "#". Testing p[1] first keeps p[2] from being read behind
    // the end of the text.
    if (*p != '(' || !p[1] || p[2] != '#') continue;
    T_NIZ niz;
    // With INT32_MAX as the limit no number is turned into 0 for being too large, so the caller
    // sees the true maximum.
    if (!PreberiNiz(p, INT32_MAX, niz)) continue;
    for (int32_t i = 0; i < niz.n; ++i)
      if (niz.stevila[i] > naj) naj = niz.stevila[i];
    // The loop's own ++p then lands exactly on the first character behind the run.
    p = niz.konec - 1;
  }
  return naj;
}

// Replaces the part of t from od up to do_ with the stored text of constituent n, closes the nodes
// that text leaves open, and moves the entries' pointers along. All checks come before the first
// write, so on -1 the text t is unchanged. The caller must pass an n that lies inside the
// constituent table.
int32_t JzOcenjevalnikAnalize::ZamenjajSklic(char *t, char *od, char *do_, char znak, int32_t n,
                                             int32_t prostor) {
  const T_SESTAVNIK &s = analiza->sestavniki[n];
  // Offset 0 means that the constituent has no stored text.
  if (s.besedilo <= 0 || s.besedilo >= analiza->dolzinaBesedilaSestavnikov) return -1;
  const char *vir = analiza->besediloSestavnikov + s.besedilo;
  // A stored text names only constituents below its own, so every chain
  // of expansions ends.
  if (NajvecjiSklic(vir) >= n) return -1;
  const size_t dolzinaT = std::strlen(t), dolzinaVira = std::strlen(vir);
  if (od < t || do_ < od || do_ > t + dolzinaT) return -1;
  // The stored text may end with nodes still open, and this is how many ')' must follow it. A
  // negative count is taken as none.
  const int32_t odprtih = s.odprtihOklepajev > 0 ? s.odprtihOklepajev : 0;
  // The bound ignores the characters that are about to be replaced, so it can refuse a text that
  // would just have fitted. The extra prostor is room the caller wants to keep free.
  if (dolzinaT + static_cast<size_t>(odprtih) + dolzinaVira + static_cast<size_t>(prostor) >
      OC_NAJVEC_BESEDILA)
    return -1;
  // What goes in: a part of the stored text and a number of ')'.
  const char *del1 = vir, *del2 = nullptr;
  size_t dolzina1 = dolzinaVira, dolzina2 = 0;
  int32_t zaklepajev = odprtih;
  // Letter 'n' puts in the stored text without its outer two six-character node heads, while other
  // letters put in the whole text.
  if (znak == 'n') {
    if (std::strncmp(vir, "(-SFR:(-CLE:", 12) == 0) {
      // The CLE subtree's six characters after it go too.
      const int32_t cle = DolzinaPoddrevesa(vir + 6, 0);
      // The kept part starts behind "(-SFR:", six characters in. With a CLE subtree of 40
      // characters, del1 covers 6 to 45, the characters 46 to 51 are dropped and del2 starts at
      // 52.
      del1 = vir + 6;
      dolzina1 = static_cast<size_t>(cle);
      const size_t za = 6 + static_cast<size_t>(cle) + 6;
      del2 = za <= dolzinaVira ? vir + za : vir + dolzinaVira;
      dolzina2 = dolzinaVira - static_cast<size_t>(del2 - vir);
    } else {
      const size_t odrez = dolzinaVira < 12 ? dolzinaVira : 12;
      del1 = vir + odrez;
      dolzina1 = dolzinaVira - odrez;
    }
    // Two heads were dropped, so two ')' fewer are needed. With three open nodes one ')' is still
    // added. With one open node none is added and one character is cut from the end, and with no
    // open node two are cut.
    zaklepajev = odprtih - 2;
    size_t odvzemi = odprtih == 1 ? 1 : odprtih <= 0 ? 2 : 0;
    if (zaklepajev < 0) zaklepajev = 0;
    // The cut is made at the very end of what goes in, so del2 gives up its characters first and
    // del1 only the remainder.
    const size_t iz2 = odvzemi < dolzina2 ? odvzemi : dolzina2;
    dolzina2 -= iz2;
    odvzemi -= iz2;
    dolzina1 -= odvzemi < dolzina1 ? odvzemi : dolzina1;
  }
  const size_t nova = dolzina1 + dolzina2 + static_cast<size_t>(zaklepajev);
  const size_t stara = static_cast<size_t>(do_ - od);
  const size_t rep = dolzinaT - static_cast<size_t>(do_ - t);
  // The tail moves before anything is copied in, or a longer insertion would overwrite it. The
  // extra 1 carries the terminating zero, and memmove is needed because the two ranges can
  // overlap.
  std::memmove(od + nova, do_, rep + 1);
  std::memcpy(od, del1, dolzina1);
  // The inserted node takes over the letter that stood in the reference. For 'n' the kept text's
  // own letter stays.
  if (znak != 'n' && dolzina1 >= 2) od[1] = znak;
  if (dolzina2) std::memcpy(od + dolzina1, del2, dolzina2);
  std::memset(od + dolzina1 + dolzina2, ')', static_cast<size_t>(zaklepajev));
  const ptrdiff_t premik = static_cast<ptrdiff_t>(nova) - static_cast<ptrdiff_t>(stara);
  // Pointers at or behind the end of the replaced part move with the tail. The comparison uses the
  // old length of t, because they still hold their old positions, and pointers into other texts
  // stay as they are.
  for (int32_t e = 0; e < steviloBesed; ++e) {
    T_BeSeDaOcEnE &b = besede[e];
    if (b.besediloPomenov && b.besediloPomenov >= do_ && b.besediloPomenov <= t + dolzinaT)
      b.besediloPomenov += premik;
    if (b.mestoCrke && b.mestoCrke >= do_ && b.mestoCrke <= t + dolzinaT) b.mestoCrke += premik;
  }
  // Where the stored text's sense lists now lie, for the caller.
  zadnjiVstavek = od;
  // Only del1 is described here, so an offset from zadnjiVir is good for zadnjaDolzina characters
  // and does not reach del2 or the added ')'.
  zadnjiVir = del1;
  zadnjaDolzina = dolzina1;
  return 0;
}

// Rewrites the sense list that starts at kam and ends before '}' as hexadecimal numbers, the
// chosen sense first and the others by falling score. Nothing changes when the list has no '}' or
// the new list would be longer.
void JzOcenjevalnikAnalize::PrepisiPomene(int32_t e, char *kam) {
  T_BeSeDaOcEnE &b = besede[e];
  // A list longer than the order table is left as it is, never cut.
  if (!kam || b.steviloPomenov <= 0 || b.steviloPomenov > OC_POMENI_GLAVE) return;
  char *konec = std::strchr(kam, '}');
  if (!konec) return;
  int32_t red[OC_POMENI_GLAVE];
  int32_t n = 0;
  int32_t izbran = -1;
  for (int32_t s = 0; s < b.steviloPomenov && n < OC_POMENI_GLAVE; ++s) {
    // Only the first match is taken out as the chosen one. A second copy of the same sense is
    // sorted with the others.
    if (izbran < 0 && pomeni[b.prviPomen + s] == b.izbraniPomen) {
      izbran = s;
      continue;
    }
    red[n++] = s;
  }
  // Stable order by falling score.
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i; j > 0 && ocenePomenov[b.prviPomen + red[j]] > ocenePomenov[b.prviPomen + red[j - 1]];
         --j)
      std::swap(red[j], red[j - 1]);
  // A sense takes at most eight hexadecimal digits and a comma, nine characters, so ten for each
  // leave room to spare.
  char nov[OC_POMENI_GLAVE * 10 + 2];
  size_t d = 0;
  auto Pisi = [&](int32_t s) {
    d += static_cast<size_t>(std::snprintf(nov + d, sizeof nov - d, d ? ",%x" : "%x",
                                           static_cast<unsigned>(pomeni[b.prviPomen + s])));
  };
  if (izbran >= 0) Pisi(izbran);
  for (int32_t i = 0; i < n && d + 12 < sizeof nov; ++i) Pisi(red[i]);
  const size_t stara = static_cast<size_t>(konec - kam);
  if (d > stara) return;  // never longer than what was read
  const size_t rep = std::strlen(konec);
  std::memcpy(kam, nov, d);
  // A shorter list pulls the rest of the text forward, and pointers from '}' onward have to follow
  // it or they would point into the wrong place.
  if (d < stara) {
    std::memmove(kam + d, konec, rep + 1);
    const ptrdiff_t premik = static_cast<ptrdiff_t>(d) - static_cast<ptrdiff_t>(stara);
    for (int32_t f = 0; f < steviloBesed; ++f) {
      T_BeSeDaOcEnE &c = besede[f];
      if (c.besediloPomenov && c.besediloPomenov >= konec && c.besediloPomenov <= konec + rep)
        c.besediloPomenov += premik;
      if (c.mestoCrke && c.mestoCrke >= konec && c.mestoCrke <= konec + rep) c.mestoCrke += premik;
    }
  }
}

// Works in place on t: first the letters of the entries, then the sense lists, then the
// references. With koncno set, each reference run is replaced by a stored text. Without it, a run
// is replaced only when an entry has settled on an alternative, and may otherwise be reordered. It
// returns 1 when a replacement cannot be made, and t may by then be partly changed.
int32_t JzOcenjevalnikAnalize::DolociPomene(char *t, int32_t koncno) {
  if (!t || !besede) return 0;
  // PreveriMesta looks at this text too, to see whether its root is an STA node.
  trenutno = t;
  SestejIzbraneOcene();
  // The length is taken anew at each call, since PrepisiPomene can shorten the text between two
  // calls.
  auto VBesedilu = [&](const char *p) {
    const size_t n = std::strlen(t);
    return p >= t && p < t + n;
  };
  for (int32_t e = 0; e < steviloBesed; ++e) {
    T_BeSeDaOcEnE &b = besede[e];
    char *c = b.mestoCrke;
    if (!c || !VBesedilu(c)) continue;
    const char vrsta = CrkaPomena(b.izbraniPomen);
    // Only the open marks '!', '?' and 'n' give way to the chosen sense's letter here. Another
    // letter can change only below, where a '?' follows it.
    if ((c[0] == '!' || c[0] == '?' || c[0] == 'n') && b.izbraniPomen && vrsta) c[0] = vrsta;
    if (c[0] == '?' || !b.izbraniPomen) continue;
    if (c[1] == '?') {
      c[1] = ':';
      // An open mark already equals vrsta by now, so this is reached only when a definite letter
      // turns out to be another one. The change also sets the sign of the PDO found further back
      // to '-', and a PRF below that PDO costs 1000000000.
      if (vrsta && vrsta != c[0]) {
        c[0] = vrsta;
        if (char *pdo = const_cast<char *>(PoisciNazaj(c, t, "PDO", "STA", "STC", nullptr))) {
          pdo[1] = '-';
          if (PoisciVPoddrevesu(pdo, "PRF", nullptr, nullptr, nullptr, 0) > 0) ocena -= 1000000000;
        }
      }
    } else if (c[1] == ';') {
      c[1] = ':';
    }
  }
  for (int32_t e = 0; e < steviloBesed; ++e) {
    const T_BeSeDaOcEnE &b = besede[e];
    // Only entries of constituent 0 have their lists directly in t. The others point into stored
    // texts and are handled once those have been put in.
    if (b.prerazvrstitve && b.sestavnik == 0 && b.besediloPomenov && VBesedilu(b.besediloPomenov))
      PrepisiPomene(e, b.besediloPomenov);
  }
  if (!analiza || !analiza->sestavniki) return 0;
  // A number outside the table scores 0, so a run whose first number is 0 takes nothing away in
  // the differences below.
  auto OcenaSestavnika = [&](int32_t n) -> int64_t {
    return n > 0 && n < analiza->steviloSestavnikov ? analiza->sestavniki[n].ocena : 0;
  };
  // Carries the unit and group lists of constituent n into the current frame at the positions it
  // covers. With zacetek 3, konecSkupine 5 and seznamBesed 20, slots 20 and 21 go to positions 3
  // and 4.
  auto KopirajSezname = [&](int32_t n) {
    if (!analiza->okvirji || analiza->steviloOkvirjev < 0 || analiza->steviloOkvirjev >= NAJVEC_OKVIRJEV)
      return;
    const T_SESTAVNIK &s = analiza->sestavniki[n];
    T_OKVIR_STAVKA &o = analiza->okvirji[analiza->steviloOkvirjev];
    for (int32_t i = 0; s.zacetek + i < s.konecSkupine; ++i) {
      const int32_t x = s.zacetek + i, l = s.seznamBesed + i;
      if (x < 0 || x >= NAJVEC_POLOZAJEV || s.seznamBesed <= 0 || l >= analiza->dolzinaSeznamov) break;
      o.enote[x] = analiza->seznamEnot[l];
      o.skupine[x] = analiza->seznamSkupin[l];
    }
  };
  // Where entry e's sense list lies after constituent n was put in.
  auto PrepisiVstavljeno = [&](int32_t e) {
    const T_BeSeDaOcEnE &b = besede[e];
    if (!b.besediloPomenov || !zadnjiVir) return;
    // The entry points into the stored text, so its distance from zadnjiVir is also its distance
    // from the place of insertion. This holds only until the next replacement sets new values.
    const ptrdiff_t odmik = b.besediloPomenov - zadnjiVir;
    if (odmik >= 0 && static_cast<size_t>(odmik) < zadnjaDolzina) PrepisiPomene(e, zadnjiVstavek + odmik);
  };
  const int32_t meja = analiza->steviloSestavnikov;
  int32_t razsiritev = 0;
  // Outside final mode a reference at the very start of t is passed over.
  for (char *p = koncno ? t : t + 1; *p;) {
    T_NIZ niz;
    if (*p != '(' || !p[1] || p[2] != '#' || !PreberiNiz(p, meja, niz)) {
      ++p;
      continue;
    }
    const int32_t n1 = niz.Prvi();
    auto VNizu = [&](int32_t n) {
      for (int32_t i = 0; i < niz.n; ++i)
        if (n && niz.stevila[i] == n) return true;
      return false;
    };
    if (!koncno) {
      int32_t izbrana = -1;
      for (int32_t e = 0; e < steviloBesed && izbrana < 0; ++e) {
        const T_BeSeDaOcEnE &b = besede[e];
        // The first entry of this group of alternatives that may be reordered, is not excluded,
        // and has a chosen sense or is settled.
        if (n1 && b.skupinaAlternativ == n1 && b.prerazvrstitve && b.steviloPomenov > 0 &&
            b.odlocitev != OC_IZKLJUCENA && (b.izbraniPomen || b.odlocitev == OC_USTALJENA))
          izbrana = e;
      }
      if (izbrana >= 0) {
        const int32_t n = besede[izbrana].sestavnik;
        if (n <= 0 || n >= meja || ZamenjajSklic(t, p, const_cast<char *>(niz.konec), p[1], n, 2) != 0)
          return 1;
        KopirajSezname(n);
        // The run was counted with its first usable constituent, so that score goes out as the
        // chosen one comes in.
        ocena += OcenaSestavnika(n) - OcenaSestavnika(n1);
        // The search goes on behind the inserted text, which a shorter
        // sense list may have pulled in.
        const size_t pred = std::strlen(t);
        // This is the end of del1 in the new text. If rewriting the list shortened the text by 3
        // and the end was at 40, the search resumes at 37. References inside del1 are thus left as
        // they are in this mode.
        const size_t za = static_cast<size_t>(zadnjiVstavek - t) + zadnjaDolzina;
        if (besede[izbrana].steviloPomenov > 1) PrepisiVstavljeno(izbrana);
        const size_t po = std::strlen(t);
        p = t + (za - (pred - po) < po ? za - (pred - po) : po);
        continue;
      }
      int32_t prva = -1;
      for (int32_t e = 0; e < steviloBesed && prva < 0; ++e)
        if (besede[e].sestavnik == n1 && n1) prva = e;
      // The run keeps its references here, but when its first constituent is excluded, a settled
      // alternative or one without senses moves to the front, where it will be taken first.
      if (niz.n > 1 && prva >= 0 && besede[prva].odlocitev == OC_IZKLJUCENA &&
          besede[prva].skupinaAlternativ == n1) {
        int32_t v = 0;
        for (int32_t e = 0; e < steviloBesed && !v; ++e) {
          const T_BeSeDaOcEnE &b = besede[e];
          if (b.skupinaAlternativ == n1 && (b.odlocitev == OC_USTALJENA || b.odlocitev == OC_BREZ_POMENOV))
            v = b.sestavnik;
        }
        if (v && v != niz.stevila[0] && VNizu(v)) {
          char nov[64 * 12];
          // With 9 preferred, "#12#15#9" becomes "#9#12#15", eight characters as before.
          size_t d = static_cast<size_t>(std::snprintf(nov, sizeof nov, "#%d", v));
          bool premaknjen = false;
          for (int32_t i = 0; i < niz.n; ++i) {
            if (!premaknjen && niz.stevila[i] == v) {
              premaknjen = true;
              continue;
            }
            d += static_cast<size_t>(std::snprintf(nov + d, sizeof nov - d, "#%d", niz.stevila[i]));
          }
          // The same numbers in another order fill the same room.
          if (d == static_cast<size_t>(niz.konec - (p + 2))) {
            std::memcpy(p + 2, nov, d);
            ocena += OcenaSestavnika(v) - OcenaSestavnika(n1);
            KopirajSezname(v);
          }
        }
      }
      p = const_cast<char *>(niz.konec);
      continue;
    }
    // Final mode: the chosen alternative's text replaces the run.
    int32_t tt = 0, izbrana = -1;
    // The first entry that is settled or has no senses decides which member of the run is used.
    // Failing that, the run's first usable number is taken, with its entry if there is one.
    for (int32_t e = 0; e < steviloBesed && !tt; ++e) {
      const T_BeSeDaOcEnE &b = besede[e];
      if (VNizu(b.sestavnik) && (b.odlocitev == OC_USTALJENA || b.odlocitev == OC_BREZ_POMENOV))
        tt = b.sestavnik, izbrana = e;
    }
    for (int32_t e = 0; e < steviloBesed && !tt; ++e)
      if (n1 && besede[e].sestavnik == n1) tt = n1, izbrana = e;
    if (!tt) tt = n1;
    // A run without a usable number cannot be replaced, and the count bounds the work when texts
    // contain many references.
    if (!tt || ++razsiritev > 100000) return 1;
    KopirajSezname(tt);
    if (ZamenjajSklic(t, p, const_cast<char *>(niz.konec), p[1], tt, 2) != 0) return 1;
    ocena += OcenaSestavnika(tt) - OcenaSestavnika(n1);
    if (izbrana >= 0 && besede[izbrana].prerazvrstitve && besede[izbrana].steviloPomenov > 1)
      PrepisiVstavljeno(izbrana);
    // The inserted text can hold references itself, so the search starts over from the beginning.
    p = t;
  }
  return 0;
}

// Copies besedilo into cilj and replaces each reference run by the text of its first nonzero
// number. The buffer must hold OC_NAJVEC_BESEDILA characters and a terminating zero. On -1 it
// holds a cut copy or a partly expanded text, unless cilj itself was null.
int32_t JzOcenjevalnikAnalize::RazsiriSklice(char *cilj, const char *besedilo) {
  rabljen = true;
  if (!cilj) return -1;
  cilj[0] = 0;
  if (!besedilo) return 0;
  const size_t n = std::strlen(besedilo);
  if (n > OC_NAJVEC_BESEDILA) {
    std::memcpy(cilj, besedilo, OC_NAJVEC_BESEDILA);
    cilj[OC_NAJVEC_BESEDILA] = 0;
    return -1;
  }
  std::memcpy(cilj, besedilo, n + 1);
  if (!analiza || !analiza->sestavniki || !analiza->besediloSestavnikov) return 0;
  const int32_t meja = analiza->steviloSestavnikov;
  // No entries are scored here: the moves of ZamenjajSklic touch none.
  const int32_t shranjeno = steviloBesed;
  steviloBesed = 0;
  int32_t r = 0;
  int32_t razsiritev = 0;
  for (char *p = cilj; *p;) {
    T_NIZ niz;
    // Unlike in DolociPomene, a number beyond the table is not read as 0 and passed over. It
    // reaches the check below and ends the expansion with -1.
    if (*p != '(' || !p[1] || p[2] != '#' || !PreberiNiz(p, INT32_MAX, niz)) {
      ++p;
      continue;
    }
    const int32_t prvi = niz.Prvi();
    if (prvi <= 0 || prvi >= meja || ++razsiritev > 100000 ||
        ZamenjajSklic(cilj, p, const_cast<char *>(niz.konec), p[1], prvi, 1) != 0) {
      r = -1;
      break;
    }
    p = cilj;
  }
  // Failures leave the loop by break so that the entry count is restored on that way out as well.
  steviloBesed = shranjeno;
  return r;
}

// Adds up the phrase corrections in one pass over t and changes neither the text nor any score. A
// null text gives 0, and without an analysis the language counts as 0.
int64_t JzOcenjevalnikAnalize::PopraviOcenoZveze(const char *t) {
  if (!t) return 0;
  const int32_t jezik = analiza ? analiza->jezik : 0;
  int64_t znesek = 0;
  // polozajev counts the members of the bracketed list being read and goes back to 0 at its end.
  int32_t globina = 0, polozajev = 0;
  const char *konecIgp = nullptr;
  struct T_VRSTICA {
    const char *besedilo;
    int64_t znesek;
  };
  // The first matching row wins. The last row is a beginning of the other three, so it has to stay
  // last.
  static const T_VRSTICA igp[] = {
      {"-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-PRVo:{1;}", 100000},
      {"-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-STVgb", 6200011},
      {"-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga", 3200011},
      {"-PDOc:(-SFR:", 1100000},
  };
  for (const char *p = t; *p; ++p) {
    if (konecIgp && p >= konecIgp) {
      konecIgp = nullptr;
      ++globina;  // the IGP node's ")" was not its own depth
    }
    if (*p == '(') {
      if (!p[1]) continue;
      // The whole subtree is skipped and p stops on its last character, so globina sees neither of
      // its brackets. An SFR at depth 0 is entered.
      if (ImaNaMestu(p, 2, "ORI:") || (ImaNaMestu(p, 2, "SFR") && globina >= 1)) {
        const int32_t d = DolzinaPoddrevesa(p, 0);
        p += (d > 0 ? d : 1) - 1;
        continue;
      }
      // The node is entered without raising globina, and konecIgp marks the first character behind
      // it. Until then the table above applies.
      if (ImaNaMestu(p, 2, "IGP")) {
        const int32_t d = DolzinaPoddrevesa(p, 0);
        konecIgp = p + d;
        continue;
      }
      ++globina;
      // This counts whatever the node's sign is, while the terms below need '-'.
      if (ImaNaMestu(p, 2, "STS")) znesek -= 20000000;
      if (p[1] != '-') continue;
      const char *v = p + 1;
      auto Je = [&](const char *s) { return ImaNaMestu(v, 0, s); };
      auto Kod = [&](const char *s) { return ImaNaMestu(p, 2, s); };
      if (konecIgp) {
        bool najden = false;
        for (const auto &r : igp)
          if (Je(r.besedilo)) {
            znesek += r.znesek;
            najden = true;
            break;
          }
        // Each comma in the next bracketed list adds 700000, so a list of three gives 300000 +
        // 1400000 = 1700000.
        if (!najden && Je("-PDOc:(-PRF")) {
          znesek += 300000;
          if (const char *o = std::strchr(p, '[')) {
            for (const char *q = o + 1; *q && *q != ']'; ++q)
              if (*q == ',') znesek += 700000;
          }
        }
      }
      // At most one branch applies to a node, so the order decides where two could match. Kod
      // compares behind the sign, Je from the sign on.
      if (Kod("CLE:")) {
        znesek += 50000;
      } else if (Kod("CLN") && (jezik == 4 || ZnakDrevesa(p, 5) == 'i')) {
        znesek += 105000;
      } else if (Kod("PRK")) {
        znesek += 100000;
      } else if (Kod("OSZ") && ZnakDrevesa(p, 9) == ';' &&
                 !std::strchr("dptv", ZnakDrevesa(p, 8) ? ZnakDrevesa(p, 8) : 'd')) {
        znesek -= 300000;
      } else if ((Kod("SAMd:") || Kod("SAZd:"))) {
        znesek -= 500000;
      } else if (Je("-SVPo:(-SFR:(-DSF:(-JED:(-OSZp")) {
        znesek += 50;
      } else if (Je("-SVPo:(-SFR:(-DSF:(-JED:(-OSZ-")) {
        znesek += 10;
      } else if (Je("-SVPo:(-SFR:(-DSF:(-JED:(-OSZ=")) {
        znesek += 20;
      } else if (Je("-PZAk")) {
        znesek += jezik == 0 ? 300000 : 100000;
      } else if (Kod("DOL")) {
        // A DOL node inside a list takes one off the count and so cancels its own place there.
        --polozajev;
      } else if (Kod("VEZnp")) {
        znesek += 9000000;
      } else if (Kod("IMP")) {
        znesek += jezik == 1 ? 2500000 : 10000;
      } else if (Kod("PZAc")) {
        znesek += 50000;
      } else if (Je("-DPF:(-VPR")) {
        znesek += 100000;
      }
      if (Je("-SVPo:(-SFR:(-DSF:(-JED:(-OSZ")) {
        // Character 34 is position 9 of the inner OSZ node, which starts at 25, the same place the
        // OSZ test above reads.
        if (ZnakDrevesa(p, 34) == ';') znesek -= 1;
        if (Je("-SVPo:(-SFR:(-DSF:(-JED:(-OSZnest")) znesek -= 10;
      }
    } else if (*p == ')') {
      --globina;
    } else if (*p == '[') {
      // A list with anything in it has one member more than commas, so the count starts at 1.
      polozajev = 1;
    } else if (*p == ',') {
      if (polozajev != 0) ++polozajev;
    } else if (*p == ']') {
      // Lists of one add nothing. Three members give 495000, and in language 0 another 1200000 +
      // 250000, together 1945000.
      if (polozajev > 1) {
        znesek += 165000 * static_cast<int64_t>(polozajev);
        if (jezik == 0) znesek += 400000 * static_cast<int64_t>(polozajev) + (polozajev > 2 ? 250000 : 0);
      }
      polozajev = 0;
    }
  }
  return znesek;
}
