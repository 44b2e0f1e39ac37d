// JzAnaliza1, the constituent store (lang/parser/analiza1.h lists its files).
// A finished phrase becomes a table entry with its text, word lists and the
// scorer's sense list in the pools; the phrases derived from it are stored
// first. The pools grow in steps and never shrink within a sentence; a
// store that cannot grow writes nothing, so every entry below the count is
// whole.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "base/jedro/kopica.h"
#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/znacilke.h"
#include "lang/parser/zvezeskupno.h"

namespace {

using zveze::Izpostavljene;
using zveze::Med;
using zveze::Odprta;

bool Vsebuje(std::string_view t, std::string_view vzorec) { return t.find(vzorec) != std::string_view::npos; }
// substr cuts at the end of the text, so a text shorter than the pattern compares unequal instead
// of being read past its end.
bool Zacne(std::string_view t, std::string_view vzorec) { return t.substr(0, vzorec.size()) == vzorec; }

// Shapes that are never attached among equals.
bool JeNepripenjiva(std::string_view t, uint16_t f4, uint16_t pomenske) {
  // DodajZvezo gives a phrase for which this function returns true neither SESTAVNIK_PRIPNJEN nor
  // SESTAVNIK_EDINI. Here one of the two bits is enough, but the text must match as well.
  if ((f4 & 0x4020) && Vsebuje(t, "(-VEZna")) return true;
  if (Vsebuje(t, "(-PLO:(-STA")) return true;
  static constexpr std::string_view kZacetki[] = {"(-GOV",
                                                  "(-SFR:(-DSF:(-JED:(-OSZ",
                                                  "(-SFR:(-DSF:(-JED:(-PRZ",
                                                  "(-SFR:(-DSF:(-JED:(-SAZe",
                                                  "(-SFR:(-DSF:(-JED:(-SAZk",
                                                  "(-SFR:(-DSF:(-JED:(-SAZz",
                                                  "(-SFR:(-DSF:(-PFR:(-DPF:(-SVP",
                                                  "(-SFR:(-DSF:(-PFR:(-DPF:(-VPR",
                                                  "(-SFR:(-DSF:(-PFR:(-DPF:(-PRF:(-VPR",
                                                  "(-SFR:(-DSF:(-PFR:(-DPF:(-PZAz",
                                                  "(-SFR:(-DSF:(-JED:(-VPR"};
  for (std::string_view z : kZacetki)
    if (Zacne(t, z)) return true;
  if (Zacne(t, "(-SFR:(-DSF:(-CLE") && (Vsebuje(t, "(-VPR") || Vsebuje(t, "(-JED:(-OSZ"))) return true;
  if (Vsebuje(t, ",(-PFR:(-DPF:(-SVPo:(-SFR:(-DSF:(-JED:(-PRZ")) return true;
  return (pomenske & 0x100) != 0;
}

// Moves a growing area to a bigger block: false (the old one kept) when
// the block cannot be had.
template <class T>
bool Prestavi(void *nov, T *&blok, int32_t &kapaciteta, int64_t nova, int64_t uporabljeno) {
  // Callers pass the result of the allocation straight in, so a null block means it failed.
  // uporabljeno counts elements, not bytes.
  if (!nov) return false;
  if (blok && uporabljeno > 0) std::memcpy(nov, blok, static_cast<size_t>(uporabljeno) * sizeof(T));
  SprostiBlok(blok);
  blok = static_cast<T *>(nov);
  kapaciteta = static_cast<int32_t>(nova);
  return true;
}

// The -1 for any other character is what ends the digit loops below.
int32_t Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One sense id of a listed run and where its digits lie.
struct T_IZPISANI_POMEN {
  // The place of the digits is kept so that a new list can copy them exactly as written instead of
  // formatting the id again.
  uint32_t id;
  size_t od, dolzina;
  char razred;
};

}  // namespace

void *JzAnaliza1::DodeliPodrocje(size_t bajtov) {
  // The fallback allocator exists only during this call, so a block it gives must not depend on it
  // afterwards.
  JzDodeljevalnikPodrocij kopica;
  return (dodeljevalnikPodrocij ? dodeljevalnikPodrocij : &kopica)->Dodeli(bajtov);
}

// Offset 0 stands for "no text", and a bad index also gives an empty string, so callers need no
// null check. The pointer is valid only until the text pool grows, since growing moves the pool.
const char *JzAnaliza1::BesediloSestavnika(int32_t i) const {
  if (i < 0 || i >= steviloSestavnikov || !besediloSestavnikov) return "";
  const int32_t o = sestavniki[i].besedilo;
  return (o > 0 && o < dolzinaBesedilaSestavnikov) ? besediloSestavnikov + o : "";
}

// Counts chosen units, not positions, by stepping over the span of each. From 2 to 6, with a unit
// of span 3 at 2 and none at 5, the result is 2. The unit is looked up through the position's
// group, so the count also holds when the preposition has been moved.
int32_t JzAnaliza1::PrestejPokrite(int32_t zacetek, int32_t konec) const {
  const T_DELOVNA_POVED *dp = delovnaPoved;
  int32_t pokritih = 0;
  for (int32_t q = zacetek < 0 ? 0 : zacetek; q < konec && q < NAJVEC_POLOZAJEV; ++pokritih) {
    const int32_t g = dp->skupine[q];
    const int32_t u = (g >= 0 && g < NAJVEC_POLOZAJEV) ? dp->izbranaEnota[g] : -1;
    q += (u >= 0 && u < steviloEnot && enote[u].razpon > 0) ? enote[u].razpon : 1;
  }
  return pokritih;
}

// A capacity that is not positive can only come from a damaged core; the
// area it names is kept (later scans read it) and the store gives up.
int32_t JzAnaliza1::ZagotoviSestavnik() {
  if (steviloSestavnikov < kapacitetaSestavnikov) return 0;
  if (kapacitetaSestavnikov <= 0) {
    prekoracitev = 1;
    return -1;
  }
  const int64_t nova = static_cast<int64_t>(kapacitetaSestavnikov) + RAST_SESTAVNIKOV;
  // The sum is made in 64 bits and checked before it is narrowed. This failure only returns -1;
  // the callers of DodajZvezo in this file turn it into prekoracitev.
  if (nova > INT32_MAX || static_cast<uint64_t>(nova) > SIZE_MAX / sizeof(T_SESTAVNIK)) return -1;
  void *b = DodeliPodrocje(static_cast<size_t>(nova) * sizeof(T_SESTAVNIK));
  return Prestavi(b, sestavniki, kapacitetaSestavnikov, nova, steviloSestavnikov) ? 0 : -1;
}

int32_t JzAnaliza1::ZagotoviBesediloSestavnikov(int64_t potrebno) {
  if (potrebno <= kapacitetaBesedilaSestavnikov) return 0;
  if (kapacitetaBesedilaSestavnikov <= 0) {
    prekoracitev = 1;
    return -1;
  }
  // Adds whole steps until the need is met, then checks the ceiling. Growing moves the pool, so
  // addresses into it have to be taken after this call, as DodajZvezo does.
  int64_t nova = kapacitetaBesedilaSestavnikov;
  while (nova < potrebno) nova += RAST_BESEDILA_SESTAVNIKOV;
  if (nova > NAJVEC_BESEDILA_SESTAVNIKOV) {
    prekoracitev = 1;
    return -1;
  }
  void *b = DodeliPodrocje(static_cast<size_t>(nova));
  return Prestavi(b, besediloSestavnikov, kapacitetaBesedilaSestavnikov, nova, dolzinaBesedilaSestavnikov)
             ? 0
             : -1;
}

int32_t JzAnaliza1::ZagotoviSezname(int64_t potrebno) {
  if (potrebno <= kapacitetaSeznamov) return 0;
  if (kapacitetaSeznamov <= 0) {
    prekoracitev = 1;
    return -1;
  }
  // Grows by the fixed step, or by the whole shortfall when that is larger, so one call is always
  // enough.
  const int64_t rast = potrebno - kapacitetaSeznamov > RAST_SEZNAMOV_SESTAVNIKOV
                           ? potrebno - kapacitetaSeznamov
                           : RAST_SEZNAMOV_SESTAVNIKOV;
  const int64_t nova = kapacitetaSeznamov + rast;
  if (nova > INT32_MAX / static_cast<int64_t>(sizeof(int32_t))) return -1;
  // Both blocks are obtained before either list is moved. If the second fails, the first is
  // released and the two lists keep their common capacity, which seznamEnot and seznamSkupin
  // share.
  void *a = DodeliPodrocje(static_cast<size_t>(nova) * sizeof(int32_t));
  void *b = a ? DodeliPodrocje(static_cast<size_t>(nova) * sizeof(int32_t)) : nullptr;
  if (!a || !b) {
    SprostiBlok(a);
    return -1;
  }
  int32_t kapaciteta = kapacitetaSeznamov;
  Prestavi(a, seznamEnot, kapaciteta, nova, dolzinaSeznamov);
  Prestavi(b, seznamSkupin, kapacitetaSeznamov, nova, dolzinaSeznamov);
  return 0;
}

int32_t JzAnaliza1::ZagotoviPomene(int64_t potrebno) {
  if (potrebno <= kapacitetaPomenov) return 0;
  if (kapacitetaPomenov <= 0) {
    prekoracitev = 1;
    return -1;
  }
  // The step is added to the need rather than to the old capacity, so there is spare room after
  // every growth.
  const int64_t nova = potrebno + RAST_POMENOV;
  if (nova > INT32_MAX) return -1;
  void *b = DodeliPodrocje(static_cast<size_t>(nova));
  return Prestavi(b, pomeni, kapacitetaPomenov, nova, dolzinaPomenov) ? 0 : -1;
}

void JzAnaliza1::ShraniIzpeljano(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE_S *d, int32_t enota,
                                 const int32_t *kandidatiSeznama, int32_t kandidatov, int32_t predlogNaprej,
                                 int32_t globina) {
  // d is stored while it still has the vrsta of its source phrase, from which DodajZvezo picks the
  // class and a deduction. Only then is it set to 25 for the search that goes on from the derived
  // phrase.
  if (DodajZvezo(zacetek, konec, d, enota, kandidatiSeznama, kandidatov, predlogNaprej, globina) < 0)
    prekoracitev = 1;
  d->vrsta = 25;
  ZgradiZvezo(zacetek, konec, d, predlogNaprej, -1);
}

// Derives further phrases from a phrase and tells DodajZvezo whether to store the phrase itself: 0
// means yes, 1 means that the derived phrases replace it. Levels from 200 up mark derived phrases
// and are not sent here, which ends the recursion; levels 10 to 199 return at once.
int32_t JzAnaliza1::IzpeljiZveze(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE_S *stanje, int32_t enota,
                                 const int32_t *kandidatiSeznama, int32_t kandidatov, int32_t predlogNaprej,
                                 int32_t globina) {
  const uint8_t r = stanje->raven;
  if (r >= 10) return 0;
  RKazalec<T_STANJE_ANALIZE_S> kopija;
  if (kopija.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  T_STANJE_ANALIZE_S *d = kopija.Vrni();
  const std::string_view t(stanje->besedilo, stanje->dolzinaBesedila);
  const char *z = stanje->znacilke1;
  // Appends to the derived text; false (and the overflow flag) at the limit.
  auto dodaj = [&](std::string_view s) {
    for (char c : s)
      if (d->DodajZnak(c, &prekoracitev) != 0) return false;
    return true;
  };
  auto zapri = [&](int32_t odprtih) {
    for (int32_t k = 0; k < odprtih; ++k)
      if (!dodaj(")")) return false;
    return true;
  };

  if (r >= 1) {
    // At levels 1 to 9 a copy with its brackets closed goes straight on to ZgradiZvezo and is not
    // stored here. The open phrase is then stored by the caller, as the result is 0.
    T_STANJE_ANALIZE_S::Kopiraj(d, stanje);
    if (!zapri(stanje->odprtihOklepajev)) return 0;
    d->odprtihOklepajev = 0;
    d->zastavice = 0;
    d->znacilke1[12] = 'c';
    d->vrsta = 25;
    ZgradiZvezo(zacetek, konec, d, predlogNaprej, -1);
    return 0;
  }

  const uint8_t oblika = stanje->zastavice;
  const uint16_t f4 = stanje->zastavice4;
  if (oblika == 32) {
    // A spelled letter is stored as its letter leaf.
    const char c14 = z[14], c15 = z[15];
    const bool mala15 = c15 >= 'a' && c15 <= 'z';
    if (!(z[12] == 'b' && (c14 == 'a' || (c14 == '-' && mala15) || (c14 != 'a' && c14 != '-' && c15 != '-'))))
      return 1;
    int64_t odbitek = 0;
    if (c15 == '-') {
      // Only a phrase with 'a' in z[14] gets here. Without the required letters it is stored as it
      // is, with no leaf; with them the leaf loses 100000000 points.
      const bool crke = z[0] == 'm' && z[1] == 'e' && z[3] == 't' && !(z[13] == 'a' && z[2] != 'r');
      if (!crke) return 0;
      odbitek = 100000000;
    }
    T_STANJE_ANALIZE_S::Kopiraj(d, stanje);
    d->dolzinaBesedila = 0;
    const std::string_view kode(
        reinterpret_cast<const char *>(stanje->kode),
        strnlen(reinterpret_cast<const char *>(stanje->kode),
                stanje->steviloKod < VELIKOST_KOD_ZVEZE ? stanje->steviloKod : VELIKOST_KOD_ZVEZE));
    const bool v = dodaj(GlavaListaXle(z, kode));
    if (!v) return 1;
    // The leaf gets the room the phrase text has left, not more.
    if (ZapisiLeksem(enota, d->besedilo, &d->ocena, &d->dolzinaBesedila, VELIKOST_BESEDILA_ZVEZE - 1, 1, -1,
                     -1, 0, -1, nullptr) != 0) {
      prekoracitev = 1;
      return 1;
    }
    if (!dodaj("))")) return 1;
    d->odprtihOklepajev = 0;
    d->raven = 200;
    d->zastavice = 0;
    d->ocena -= odbitek;
    const std::string_view n(d->besedilo, d->dolzinaBesedila);
    // The class letter is read back from the finished leaf: "PDOn" gives 'n', and a leaf without
    // PDO gives 'c'.
    const size_t pdo = n.find("PDO");
    d->znacilke1[12] = (pdo != std::string_view::npos && pdo + 3 < n.size()) ? n[pdo + 3] : 'c';
    ShraniIzpeljano(zacetek, konec, d, enota, kandidatiSeznama, kandidatov, predlogNaprej, globina);
    return 1;
  }
  // Without bit 1 nothing is derived and the phrase is stored unchanged. Bit 8 then separates the
  // closed chains at the end from the open ones handled first.
  if (!(oblika & 1)) return 0;

  if (!(oblika & 8)) {
    bool vrsticaPDOc =
        (f4 & 0x82) == 0x82 &&
        (Med(jezik, {TJT_JEZIK_SL, TJT_JEZIK_DE, TJT_JEZIK_HR, TJT_JEZIK_SQ}) || (f4 & 0x400)) &&
        !(jezik == TJT_JEZIK_SL && JeBeseda(zacetek, "kaj"));
    if (vrsticaPDOc) {
      char c = Izpostavljene(*stanje)[2];
      if (c == 0 && !VrniLastnostJezika(13)) c = 't';
      // The level says what allowed the PDOc phrase: 1 the flags or "(-STSgb", 2 a listed sense of
      // class 'c', 3 the letter after PZA. It stays 0 when nothing did, and levels 2 and 3 are
      // given up if the text also has ",(-SFR".
      int32_t stopnja = 0;
      if (c == 't' && ((f4 & 0x700) || Vsebuje(t, "(-STSgb"))) {
        stopnja = 1;
      } else if (jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_SQ) {
        const size_t pza = t.find("(-PFR:(-DPF:(-PZA");
        if (pza != std::string_view::npos) {
          // The searched string has 17 characters, so this is the letter right behind PZA, or 0 at
          // the end of the text.
          const char n = pza + 17 < t.size() ? t[pza + 17] : 0;
          if ((n == 'n' && c == 't') || (n == 'k' && c == 'r' && jezik == TJT_JEZIK_SL) ||
              (n == 'c' && c == 't' && jezik == TJT_JEZIK_SQ))
            stopnja = 3;
        } else if (c == 't') {
          const size_t prv = t.find("(-PFR:(-DPF:(-PRV");
          size_t p = prv == std::string_view::npos ? prv : t.find('{', prv);
          p = p == std::string_view::npos ? p : t.find(';', p);
          // p stands on the separator before an id. From ";1a2f,3b" the first round reads 1a2f,
          // which is 6703, and moves p to the comma. Eight digits fill the 32 bits of id, and the
          // walk ends at the first class 'c', after 150 ids or when no comma follows.
          for (int32_t k = 0; p != std::string_view::npos && p < t.size() && k < 150 && !stopnja; ++k) {
            uint32_t id = 0;
            size_t q = p + 1, cifer = 0;
            for (; q < t.size() && Hex(t[q]) >= 0 && cifer < 8; ++q, ++cifer) id = id * 16 + Hex(t[q]);
            if (!cifer) break;
            uint8_t razred = 0;
            if (zbirka) zbirka->VrniPodatkeVzorca(id, nullptr, &razred, nullptr, nullptr, nullptr, nullptr);
            if (razred == 'c') stopnja = 2;
            p = (q < t.size() && t[q] == ',') ? q : std::string_view::npos;
          }
        }
      }
      if (stopnja >= 2 && Vsebuje(t, ",(-SFR")) {
        vrsticaPDOc = false;
      } else if (stopnja > 0) {
        T_STANJE_ANALIZE_S::Kopiraj(d, stanje);
        d->dolzinaBesedila = 0;
        // The open brackets are closed inside the new phrase before its own bracket. If the text
        // does not fit, nothing is derived and the source phrase is still left for the caller to
        // store.
        if (!dodaj("(-PDOc:") || !dodaj(t) || !zapri(stanje->odprtihOklepajev) || !dodaj(")")) return 0;
        d->odprtihOklepajev = 0;
        d->raven = 201;
        d->znacilke1[12] = 'c';
        if (stopnja == 3)
          d->ocena -= 1500000;
        else if (jezik == TJT_JEZIK_SL)
          d->ocena += 800000;
        else if (jezik == TJT_JEZIK_SQ && stopnja == 1 && Vsebuje(t, "(-STVgb:{1}"))
          d->ocena -= 20000000;
        ShraniIzpeljano(zacetek, konec, d, enota, kandidatiSeznama, kandidatov, predlogNaprej, globina);
      }
    }
    // A phrase that qualified for PDOc but reached only level 0 makes no phrase here either,
    // because vrsticaPDOc is still true. Only one that did not qualify, or was turned down for
    // ",(-SFR", gets this far.
    if (!vrsticaPDOc && (stanje->zastavice3 & 2) && z[13] != 'q') {
      const char c12 = z[12] ? z[12] : '-';
      T_STANJE_ANALIZE_S::Kopiraj(d, stanje);
      d->dolzinaBesedila = 0;
      if (!dodaj("(-PDO") || !dodaj(std::string_view(&c12, 1)) || !dodaj(":") || !dodaj(t) ||
          !zapri(stanje->odprtihOklepajev) || !dodaj(")"))
        return 0;
      d->odprtihOklepajev = 0;
      d->raven = 203;
      // The text keeps the capital C written above; only the feature letter is made small.
      if (d->znacilke1[12] == 'C') d->znacilke1[12] = 'c';
      ShraniIzpeljano(zacetek, konec, d, enota, kandidatiSeznama, kandidatov, predlogNaprej, globina);
    }
    return 0;
  }

  // A closed chain: one predicate phrase per class of the listed senses.
  if (!(f4 & 2)) return 1;
  // From here on every exit returns 1, so a closed chain is never stored itself, only the phrases
  // made from it. This local list hides the member pool of the same name.
  std::vector<T_IZPISANI_POMEN> pomeni;
  size_t od = std::string_view::npos;
  // Finds the semicolon before the sense ids. A text such as "(-SFR:(-CLE" has 'C' at index 8 and
  // uses its first semicolon; others use the first one after a brace. A '+' at index 1 means that
  // no list is looked for.
  if (t.size() > 1 && t[1] != '+') {
    if (t.size() > 8 && t[6] == '(' && t[8] == 'C') {
      od = t.find(';');
    } else {
      const size_t zavit = t.find('{');
      od = zavit == std::string_view::npos ? zavit : t.find(';', zavit);
    }
  }
  size_t konecSeznama = od;
  bool navedeni = false;
  if (od != std::string_view::npos) {
    size_t p = od + 1;
    while (pomeni.size() < NAJVEC_ENAKIH_ZVEZ && p < t.size()) {
      uint32_t id = 0;
      size_t q = p, cifer = 0;
      for (; q < t.size() && Hex(t[q]) >= 0 && cifer < 8; ++q, ++cifer) id = id * 16 + Hex(t[q]);
      if (!cifer) break;
      // Set before the class is filtered, so a list whose ids are all left out is not taken for a
      // missing list. It leaves pomeni empty and no phrase is made.
      navedeni = true;
      uint8_t razred = '-';
      if (zbirka) zbirka->VrniPodatkeVzorca(id, nullptr, &razred, nullptr, nullptr, nullptr, nullptr);
      char c = static_cast<char>(razred);
      if (Med(c, {'g', 'i', 'u', 'v', '-', 0})) c = 'n';
      if (!Med(c, {'X', 'q', 'x', 'y'})) pomeni.push_back({id, p, cifer, c});
      // Moves on past filtered ids too, so the text copied after the new list starts behind the
      // whole old one.
      konecSeznama = q;
      if (q < t.size() && t[q] == ',') {
        p = q + 1;
      } else {
        break;
      }
    }
  }
  if (!navedeni) {
    // Without a list a single entry of class 'n' stands in, and od without a position makes the
    // loop below copy the text whole.
    pomeni.push_back({0, 0, 0, 'n'});
    od = konecSeznama = std::string_view::npos;
  }
  if (pomeni.empty()) return 1;

  // Classes 'C' and 'a' do not count as different; 'C' gets a phrase of its own below in any case.
  bool razlicni = false;
  bool kRazred = false;
  char prvi = 0;
  for (const T_IZPISANI_POMEN &p : pomeni) {
    if (p.razred == 'C' || p.razred == 'a') continue;
    if (p.razred == 'k') kRazred = true;
    if (prvi && p.razred != prvi) razlicni = true;
    if (!prvi) prvi = p.razred;
  }
  // The phrases to make: a letter and the ids of each.
  std::vector<std::pair<char, std::vector<size_t>>> zveze;
  for (size_t k = 0; k < pomeni.size(); ++k) {
    const char c = pomeni[k].razred;
    if (c == 'C') {
      zveze.push_back({'C', {k}});
    } else if (razlicni) {
      // With mixed classes each id is joined with the later ids of another class, leaving out 'C'
      // and 'a'. Classes n, k, n give the index lists {0, 1}, {1, 2} and {2}, all with '?' because
      // a 'k' is present. With n, n alone the other branch makes a single phrase 'n' with {0, 1}.
      std::vector<size_t> ids{k};
      for (size_t j = k + 1; j < pomeni.size(); ++j)
        if (pomeni[j].razred != c && pomeni[j].razred != 'C' && pomeni[j].razred != 'a') ids.push_back(j);
      zveze.push_back({kRazred ? '?' : '!', ids});
    } else {
      bool najden = false;
      for (auto &zv : zveze)
        if (zv.first == c) {
          zv.second.push_back(k);
          najden = true;
        }
      if (!najden) zveze.push_back({c, {k}});
    }
  }
  for (const auto &[crka, ids] : zveze) {
    if (prekoracitev || prekinjeno) break;
    int64_t dodatek = 0;
    if (crka == 'C') {
      // With bit 0x80 the two additions can add up to 26000000. Without it only 0x400 allows a C
      // phrase, and with neither bit the phrase is skipped.
      if (f4 & 0x80) {
        if (f4 & 0x300) dodatek += 25000000;
        if (f4 & 0x400) dodatek += 1000000;
      } else if (f4 & 0x400) {
        dodatek = 100000;
      } else {
        continue;
      }
    } else if (crka == 'c' && (f4 & 0x80)) {
      dodatek = 1000000;
    }
    const char zapisana = crka == 'C' ? 'c' : crka;
    T_STANJE_ANALIZE_S::Kopiraj(d, stanje);
    d->dolzinaBesedila = 0;
    bool v = dodaj("(-PDO") && dodaj(std::string_view(&zapisana, 1)) && dodaj(":");
    if (od == std::string_view::npos) {
      v = v && dodaj(t);
    } else {
      // Keeps the text up to the semicolon, writes the chosen ids and goes on behind the old list:
      // "{1;12,34,56}" with ids 0 and 2 becomes "{1;12,56}".
      v = v && dodaj(t.substr(0, od + 1));
      for (size_t k = 0; v && k < ids.size(); ++k) {
        const T_IZPISANI_POMEN &p = pomeni[ids[k]];
        v = (k == 0 || dodaj(",")) && dodaj(t.substr(p.od, p.dolzina));
      }
      v = v && dodaj(t.substr(konecSeznama));
    }
    if (!v || !zapri(stanje->odprtihOklepajev) || !dodaj(")")) break;
    d->odprtihOklepajev = 0;
    d->raven = 202;
    d->znacilke1[12] = zapisana;
    d->ocena += dodatek;
    ShraniIzpeljano(zacetek, konec, d, enota, kandidatiSeznama, kandidatov, predlogNaprej, globina);
  }
  return 1;
}

// Stores the derived phrases first, then checks the span limits, makes room in every pool, fills a
// local entry, lets the scorer work on it and commits it last. Returns -1 when there is no room, 1
// when the span is full and 0 otherwise. A 0 does not prove that an entry was written, since
// unsuitable phrases and those replaced by their derived forms also return it.
int32_t JzAnaliza1::DodajZvezo(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE_S *stanje, int32_t enota,
                               const int32_t *kandidatiSeznama, int32_t kandidatov, int32_t predlogNaprej,
                               int32_t globina) {
  T_DELOVNA_POVED *dp = delovnaPoved;
  if (!stanje || !dp || !sestavniki || !besediloSestavnikov || !seznamEnot || !seznamSkupin) return -1;
  if (zacetek < 0 || zacetek >= NAJVEC_POLOZAJEV || konec < zacetek) return 0;
  if (stanje->zakljucena) return 0;
  if (Med(stanje->vrsta, {14, 16, 23, 24, 26, 27, 31, 32, 34, 35, 37, 42, 44, 45})) return 0;
  // Cut and terminated here because later steps read the text as a C string.
  if (stanje->dolzinaBesedila > VELIKOST_BESEDILA_ZVEZE - 1)
    stanje->dolzinaBesedila = VELIKOST_BESEDILA_ZVEZE - 1;
  stanje->besedilo[stanje->dolzinaBesedila] = 0;
  if (stanje->raven < 200 &&
      IzpeljiZveze(zacetek, konec, stanje, enota, kandidatiSeznama, kandidatov, predlogNaprej, globina) != 0)
    return 0;

  // This view lies in the caller's state, not in the pool, so it stays valid when the text pool
  // moves or a derived phrase is stored.
  const std::string_view t(stanje->besedilo, stanje->dolzinaBesedila);
  const int32_t skupina = dp->skupine[zacetek];
  const char crka2 = stanje->znacilke1[2];
  const bool osnovna = (stanje->zastavice4 & 2) != 0;

  // The entries of one start group lie from its start index on (the phrase
  // search walks them from there too).
  const int32_t prvi =
      (skupina >= 0 && skupina < NAJVEC_POLOZAJEV && prviSestavnik[skupina] > 0) ? prviSestavnik[skupina] : 1;
  // Span bounds over the entries of this start group and end.
  int32_t j = 0, k = 0;
  // j counts the entries with this start group and end; k counts those of them that have bit 2 and
  // the same third feature letter as the new phrase.
  for (int32_t i = prvi; i < steviloSestavnikov; ++i) {
    const T_SESTAVNIK &s = sestavniki[i];
    if (s.zacetnaSkupina != skupina || s.konec != konec) continue;
    ++j;
    if (osnovna && (s.zastavice4 & 2) && s.znacilke1[2] == crka2) ++k;
  }
  // The limits depend on the language: English allows j up to 800 and k up to 600, Albanian only
  // limits j, to 2300, and the rest stop at 500 and 300. The counts are taken before the new entry
  // is added.
  const bool en = jezik == TJT_JEZIK_EN, sq = jezik == TJT_JEZIK_SQ;
  if ((j > 500 && !en && !sq) || (j > 800 && !sq) || (k > 300 && !en && !sq) || (k > 600 && !sq) ||
      j > 2300) {
    omejitev = 1;
    ++statistikaIskanja.razponi;
    return 1;
  }

  // At most 21 clause phrases of one kind per span: the lowest gives way.
  int32_t cilj = steviloSestavnikov;
  if (Zacne(t, "(-STAr") || Zacne(t, "(-STAl")) {
    int32_t enakih = 0, najnizji = -1;
    for (int32_t i = prvi; i < steviloSestavnikov; ++i) {
      const T_SESTAVNIK &s = sestavniki[i];
      if (s.zacetnaSkupina != skupina || s.konec != konec) continue;
      if (std::strncmp(BesediloSestavnika(i), stanje->besedilo, 6) != 0) continue;
      ++enakih;
      // With equal scores the later entry is chosen to give way. The new phrase must score
      // strictly higher, otherwise it is dropped.
      if (najnizji < 0 || s.ocena <= sestavniki[najnizji].ocena) najnizji = i;
    }
    if (enakih > 20) {
      if (stanje->ocena <= sestavniki[najnizji].ocena) {
        omejitev = 1;
        return 0;
      }
      // The new phrase takes over this slot, so the entry count stays the same and no room for
      // another entry is needed.
      cilj = najnizji;
    }
  }
  const bool dodan = cilj == steviloSestavnikov;

  // In the moved order the group can lie beyond the end of the phrase. With zacetek 1, konec 2 and
  // group 4, konecSkupine becomes 5 and the lists cover four positions.
  const int32_t konecSkupine = konec > skupina + 1 ? konec : skupina + 1;
  const int32_t doSkupine = konecSkupine < NAJVEC_POLOZAJEV ? konecSkupine : NAJVEC_POLOZAJEV;
  const int32_t polozajev = doSkupine - zacetek;
  const bool oceni = stanje->raven == 0 && osnovna && !t.empty() && ocenjevalnik;
  // The scorer works on the text in the pool and may make it longer, so its extra space is
  // reserved together with the text.
  const int64_t prostor = static_cast<int64_t>(t.size()) + 1 + (oceni ? PROSTOR_OCENJEVALNIKA : 0);
  if (dodan && ZagotoviSestavnik() != 0) return -1;
  if (!t.empty() &&
      ZagotoviBesediloSestavnikov(static_cast<int64_t>(dolzinaBesedilaSestavnikov) + prostor) != 0)
    return -1;
  if (ZagotoviSezname(static_cast<int64_t>(dolzinaSeznamov) + polozajev) != 0) return -1;

  T_SESTAVNIK e{};
  e.zacetek = zacetek;
  e.zacetnaSkupina = skupina;
  e.konec = konec;
  e.konecSkupine = konecSkupine;
  e.glavnaEnota = enota;
  e.seznamBesed = dolzinaSeznamov;
  // Taken only now, because ZagotoviSezname may have moved both lists.
  int32_t *enoteSeznama = seznamEnot + dolzinaSeznamov;
  int32_t *skupineSeznama = seznamSkupin + dolzinaSeznamov;
  if (kandidatov <= 0 || !kandidatiSeznama) {
    for (int32_t p = 0; p < polozajev; ++p) {
      enoteSeznama[p] = dp->izbranaEnota[zacetek + p];
      skupineSeznama[p] = dp->skupine[zacetek + p];
    }
  } else {
    // The candidates' lists one after another, as far as the span reaches.
    int32_t p = 0;
    for (int32_t c = 0; c < kandidatov && p < polozajev; ++c) {
      const int32_t kk = kandidatiSeznama[c];
      if (kk < 0 || kk >= steviloKandidatov) continue;
      const T_KANDIDAT_STAVKA &kand = kandidati[kk];
      // Each candidate contributes the positions from its start up to, but not including,
      // koncnaBeseda: 3 to 6 gives three. The next candidate continues at the following place in
      // the list.
      const int32_t n = kand.koncnaBeseda - (kand.prvaBeseda >= 0 ? kand.prvaBeseda : kand.ohranjenZacetek);
      for (int32_t x = 0; x < n && p < polozajev; ++x, ++p) {
        const int32_t o = kand.seznam + x;
        // Places that no candidate list covers get unit -1 and their own position as group, so the
        // lists are always filled to the full length.
        const bool v = o >= 0 && o < dolzinaSeznamovKandidatov;
        enoteSeznama[p] = v ? seznamA[o] : -1;
        skupineSeznama[p] = v ? seznamB[o] : zacetek + p;
      }
    }
    for (; p < polozajev; ++p) {
      enoteSeznama[p] = -1;
      skupineSeznama[p] = zacetek + p;
    }
  }
  e.pokritih = PrestejPokrite(zacetek, konec);
  e.zastavice = stanje->zastavice;
  e.raven = stanje->raven;
  e.zastavice2 = stanje->zastavice2;
  e.zastavice3 = stanje->zastavice3;
  e.zastavice4 = stanje->zastavice4;
  std::memcpy(e.znacilke1, stanje->znacilke1, sizeof(e.znacilke1));
  std::memcpy(e.znacilke2, stanje->znacilke2, sizeof(e.znacilke2));
  e.znakZaprtja = stanje->znakZaprtja;
  e.znakPredloga = stanje->znakPredloga;
  e.izbiraZnacilk = stanje->izbiraZnacilk;
  e.bitiRavni = stanje->bitiRavni;
  e.odprtihOklepajev = stanje->odprtihOklepajev;
  e.ohranjenaEnota = stanje->ohranjenaEnota;
  e.globina = static_cast<uint8_t>(globina);
  e.pomenskeZastavice = stanje->pomenskeZastavice;

  const int32_t K = stanje->vrsta;
  if ((K == 4 || K == 39) && (jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_DE))
    e.razred = Vsebuje(t, "IGP") ? 9 : 7;
  else if (K == 6)
    e.razred = 6;
  else if (K == 13)
    e.razred = 7;
  else
    e.razred = stanje->razred;
  e.ocena = stanje->ocena - (K == 6 ? 10000000 : 0);
  if ((stanje->zastavice2 & 2) && stanje->steviloClenov > 1) e.znacilke1[13] = 'f';
  const size_t kod =
      stanje->steviloKod < VELIKOST_KOD_SESTAVNIKA - 1 ? stanje->steviloKod : VELIKOST_KOD_SESTAVNIKA - 1;
  std::memcpy(e.kode, stanje->kode, kod < VELIKOST_KOD_ZVEZE ? kod : VELIKOST_KOD_ZVEZE);
  // Keeps the score as it was before the scorer adds its part.
  e.surovaOcena = e.ocena;

  char *besedilo = nullptr;
  if (!t.empty()) {
    // An entry without text keeps offset 0, which BesediloSestavnika reads as empty.
    e.besedilo = dolzinaBesedilaSestavnikov;
    besedilo = besediloSestavnikov + e.besedilo;
    std::memcpy(besedilo, t.data(), t.size());
    besedilo[t.size()] = 0;
  }

  const uint16_t iz = stanje->zastavice5;
  if (besedilo) {
    if (iz & 0x4) e.zastaviceVnosa |= SESTAVNIK_IZPELJAN_4;
    if (iz & 0x200) e.zastaviceVnosa |= SESTAVNIK_IZPELJAN_200;
    if (iz & 0x800) e.zastaviceVnosa |= SESTAVNIK_IZPELJAN_800;
    if ((iz & 0x20) && (stanje->pomenskeZastavice & 1)) e.zastaviceVnosa |= SESTAVNIK_IZPELJAN_20;
    if (iz & 0x2000) e.zastaviceVnosa |= SESTAVNIK_IZPELJAN_2000;
    if (iz & 0x80) e.zastaviceVnosa |= SESTAVNIK_IZPELJAN_80;
  }
  if (e.raven == 0 && osnovna && !(e.zastaviceVnosa & SESTAVNIK_IZPELJAN_800) &&
      !JeNepripenjiva(t, e.zastavice4, e.pomenskeZastavice)) {
    e.zastaviceVnosa |= SESTAVNIK_PRIPNJEN;
    // Looks for an equal phrase among the entries already stored for the span. The slot being
    // replaced is skipped, because its old phrase is about to disappear.
    bool edini = true;
    for (int32_t i = prvi; i < steviloSestavnikov && edini; ++i) {
      if (i == cilj) continue;
      const T_SESTAVNIK &s = sestavniki[i];
      if (s.zacetnaSkupina != skupina || s.konec != konec || s.raven == 0xff) continue;
      if (StaEnakiZaSvezenj(e, s)) edini = false;
    }
    if (edini) e.zastaviceVnosa |= SESTAVNIK_EDINI;
  }
  if (e.raven == 0 && osnovna && (Odprta(e.znacilke1[2]) || e.znacilke1[2] == 'i') && besedilo) {
    std::string_view o = t;
    // A text such as "(-#37" refers to entry 37, and that entry's text is examined instead. The
    // check on n before each digit keeps it below 1000000000, and a number outside the table gives
    // an empty text that matches none of the shapes.
    if (Zacne(o, "(-#")) {
      int32_t n = 0;
      for (size_t q = 3; q < o.size() && o[q] >= '0' && o[q] <= '9' && n < 100000000; ++q)
        n = n * 10 + (o[q] - '0');
      o = (n >= 1 && n < steviloSestavnikov) ? std::string_view(BesediloSestavnika(n)) : std::string_view();
    }
    bool posebna = (!sq && Vsebuje(o, "(-CLN")) || Zacne(o, "(-SFR:(-DSF:(-CLE") || Vsebuje(o, "(-SAZ") ||
                   Vsebuje(o, "(-IGS") || Vsebuje(o, "(-PFR;");
    if (!posebna && Zacne(o, "(-SFR") && (e.zastavice4 & 0x80)) {
      char izpeljane[9] = {};
      // Passing bare data() works because o is either the text terminated above or a terminated
      // text from the pool.
      IzpeljiZnacilke(o.data(), izpeljane, zbirka, 0, 0, 0, 0, 0);
      posebna = izpeljane[6] == 'n';
    }
    if (posebna) e.zastaviceVnosa |= SESTAVNIK_POSEBNA_OBLIKA;
  }

  int64_t dolzinaBesedila =
      besedilo ? e.besedilo + static_cast<int64_t>(t.size()) + 1 : dolzinaBesedilaSestavnikov;
  const uint8_t *povzetek = nullptr;
  int32_t dolzinaPovzetka = 0;
  if (oceni) {
    uint16_t glava = 0;
    e.ocena += ocenjevalnik->OceniZvezo(besedilo, &povzetek, &dolzinaPovzetka, &glava, 0);
    e.odmikGlave = glava;
    // Measured again because the scorer may have changed the text in place. The search stops at
    // the reserved space, and the terminator is written even if none was found.
    dolzinaBesedila =
        e.besedilo + static_cast<int64_t>(strnlen(besedilo, t.size() + PROSTOR_OCENJEVALNIKA)) + 1;
    besedilo[dolzinaBesedila - 1 - e.besedilo] = 0;
    if (povzetek && dolzinaPovzetka > 0) {
      if (ZagotoviPomene(static_cast<int64_t>(dolzinaPomenov) + dolzinaPovzetka) != 0) {
        // The maps are filled from the lists here as well, as the scorer may have changed them.
        // The pool lengths have not moved yet, so the next store simply overwrites the unfinished
        // entry.
        for (int32_t p = 0; p < polozajev; ++p) {
          dp->izbranaEnota[zacetek + p] = enoteSeznama[p];
          dp->skupine[zacetek + p] = skupineSeznama[p];
        }
        return -1;
      }
      std::memcpy(pomeni + dolzinaPomenov, povzetek, static_cast<size_t>(dolzinaPovzetka));
      e.seznamPomenov = dolzinaPomenov;
      e.steviloPomenov = dolzinaPovzetka;
      dolzinaPomenov += dolzinaPovzetka;
    }
    // The entry keeps the choices the scorer left; the maps get theirs back.
    e.pokritih = PrestejPokrite(zacetek, konec);
    // The recount has to come before this exchange, since PrestejPokrite reads the choices from
    // the work record.
    for (int32_t p = 0; p < polozajev; ++p) {
      std::swap(enoteSeznama[p], dp->izbranaEnota[zacetek + p]);
      std::swap(skupineSeznama[p], dp->skupine[zacetek + p]);
    }
  }

  // The store takes effect only from here on. Every return above leaves the lengths and the entry
  // count without this phrase, so no half-filled entry can be seen.
  dolzinaBesedilaSestavnikov = static_cast<int32_t>(dolzinaBesedila);
  dolzinaSeznamov += polozajev;
  sestavniki[cilj] = e;
  ++zvezeZacetka;
  if (dodan) {
    ++steviloSestavnikov;
    if (steviloSestavnikov > najvecSestavnikov) najvecSestavnikov = steviloSestavnikov;
  }

  if (e.raven != 0) return 0;
  // Number variants, each right behind the phrase it comes from.
  const uint16_t varianta = stanje->zastavice5 & (IZPELJI_VARIANTA_D | IZPELJI_VARIANTA_M);
  // Only a phrase with 'e' in both places has variants. A variant has 'd' or 'm' there, so the
  // recursive call cannot make variants of its own.
  if (osnovna && varianta && stanje->znacilke1[1] == 'e' && stanje->znacilke1[5] == 'e') {
    RKazalec<T_STANJE_ANALIZE_S> kopija;
    if (kopija.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
    for (uint16_t bit : {IZPELJI_VARIANTA_D, IZPELJI_VARIANTA_M}) {
      if (!(varianta & bit) || prekoracitev) continue;
      T_STANJE_ANALIZE_S *d = kopija.Vrni();
      T_STANJE_ANALIZE_S::Kopiraj(d, stanje);
      d->znacilke1[1] = d->znacilke1[5] = bit == IZPELJI_VARIANTA_D ? 'd' : 'm';
      d->zastavice5 &= static_cast<uint16_t>(~bit);
      d->ocena -= 10000;
      // The copy is still at level 0, so it goes through IzpeljiZveze like a fresh phrase and gets
      // its own derived phrases.
      if (DodajZvezo(zacetek, konec, d, enota, kandidatiSeznama, kandidatov, predlogNaprej, globina) < 0)
        prekoracitev = 1;
    }
  }
  // The elliptic genitive: the phrase also stands for a left-out head.
  const char *z = stanje->znacilke1;
  const bool besedilaRodilnika = Vsebuje(t, "PFR") && !Vsebuje(t, "IMP");
  const bool rodilnik =
      besedilaRodilnika && ((jezik == TJT_JEZIK_SL && osnovna && (stanje->zastavice5 & IZPELJI_RODILNIK) &&
                             z[1] == 'e' && z[5] == 'e' && z[2] == 'r') ||
                            (sq && z[1] == 'e' && z[5] == 0 && z[2] == 'R'));
  if (rodilnik && !prekoracitev) {
    RKazalec<T_STANJE_ANALIZE_S> kopija;
    if (kopija.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
    T_STANJE_ANALIZE_S *d = kopija.Vrni();
    T_STANJE_ANALIZE_S::Kopiraj(d, stanje);
    d->zastavice5 &= static_cast<uint16_t>(~IZPELJI_RODILNIK);
    // Level 23 keeps the copy from deriving more: IzpeljiZveze returns at once from level 10 on,
    // and DodajZvezo stops after storing any level other than 0.
    d->raven = 23;
    static constexpr int32_t kCrkeSL[] = {0, 1, 2, 5}, kCrkeSQ[] = {2, 3};
    if (sq)
      for (int32_t c : kCrkeSQ) d->znacilke1[c] = 0;
    else
      for (int32_t c : kCrkeSL) d->znacilke1[c] = 0;
    d->dolzinaBesedila = 0;
    if (d->DodajNiz("(-ISP:", &prekoracitev) == 0) {
      for (char c : t)
        if (d->DodajZnak(c, &prekoracitev) != 0) break;
      // The copy is stored only if the whole text and its closing bracket fitted; otherwise
      // prekoracitev stays set and nothing is added.
      if (!prekoracitev && d->DodajZnak(')', &prekoracitev) == 0) {
        d->ocena += 200000;
        if (DodajZvezo(zacetek, konec, d, enota, kandidatiSeznama, kandidatov, predlogNaprej, globina) < 0)
          prekoracitev = 1;
      }
    }
  }
  return 0;
}

bool JzAnaliza1::StaEnakiZaSvezenj(const T_SESTAVNIK &e, const T_SESTAVNIK &s) const {
  // Only s is tested for SESTAVNIK_PRIPNJEN, as the caller has just set it on e. The exclusive or
  // leaves the bits in which the two differ, so each mask names the flags that must agree.
  if (!(s.zastaviceVnosa & SESTAVNIK_PRIPNJEN) || ((s.zastavice ^ e.zastavice) & 0x40)) return false;
  if (((s.zastavice4 ^ e.zastavice4) & 0x480) || ((s.pomenskeZastavice ^ e.pomenskeZastavice) & 2))
    return false;
  if (((s.zastaviceVnosa ^ e.zastaviceVnosa) & SESTAVNIK_IZPELJAN_800) || s.razred != e.razred) return false;
  const char *a = Izpostavljene(e);
  const char *b = Izpostavljene(s);
  if (a[2] != b[2] || a[3] != b[3] || (jezik == TJT_JEZIK_SQ && a[0] != b[0])) return false;
  // For 'i', and for open letters in Slovene, four more feature letters have to agree.
  if (a[2] == 'i' || (Odprta(a[2]) && jezik == TJT_JEZIK_SL))
    return a[0] == b[0] && a[1] == b[1] && a[6] == b[6] && a[7] == b[7];
  // In the other cases an open letter also needs an equal second letter; for the rest the checks
  // above are enough.
  return !(Odprta(a[2]) && a[1] != b[1]);
}
