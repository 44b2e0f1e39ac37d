// JzAnaliza1, applying a clause frame: the levels of the predicate. Each
// level's members are classified and bound to the arguments of its verb's
// list, the level is checked, and a member that takes a lower verb opens
// the next level; the clause is then stored (lang/parser/analiza1.h lists
// its files).
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/pogledbesed.h"
#include "lang/parser/uporabaokvirja.h"
#include "lang/parser/znacilke.h"
#include "lang/records/podatkibesedila.h"

namespace {
// Binds the members of a clause to the argument lists of its verbs, level by level. ObdelajRavni
// clears the counters, RazvrstiRaven gives the top-level nodes a kind and passes them to Vezi, and
// KoncajRaven tests whether the list is satisfied. If a member has set stevkaRavni, OdpriRaven
// moves the finished nodes to the stack text and leaves the others in delo for the next round;
// otherwise Shrani joins both texts and has them scored. Progress is kept in the text itself,
// where the mark after '(' separates bound nodes from those still '-'.
constexpr int32_t NAJVEC_RAVNI = 8;

// The kinds 1000, 1001 and 1002 are given by RazvrstiRaven to "PDO" nodes with the letters 'y',
// '?' and '!'. They are member kinds, which Ustreza maps to the argument kinds that may take them.
bool Prislovna(int32_t k) {
  return k == 11 || k == 18 || k == 22 || k == 25 || k == 27 || k == 40 || k == 1000 || k == 1001 ||
         k == 1002;
}

int32_t VrstaPoCrki(char c) {
  switch (c) {
    case 'a': return 18;
    case 'j': return 22;
    case 'c': return 25;
    case 'n': return 27;
    case 'k': return 40;
    // A letter without its own kind falls back to 11. Such a member fits only an argument of kind
    // 11, whereas an argument of kind 11 can also take the more specific kinds.
    default: return 11;
  }
}

// Whether an argument of kind a takes a member of kind k (sub-mode m).
bool Ustreza(int32_t a, int32_t k, int32_t m, uint32_t f, int32_t naslednja) {
  // Flag 0x200000 keeps an argument of kind 11 for members of kind 1000. The equality test comes
  // first, so a plain 11 still matches here, but VeziPrislov then refuses it because flag and kind
  // disagree.
  const bool brez = !(f & 0x200000);
  if (a == k) return true;
  switch (a) {
    case 11:
      return k == 1000 ||
             (brez && (k == 18 || k == 22 || k == 25 || k == 27 || k == 40 || k == 1001 || k == 1002));
    case 22:
    case 25:
    case 27: return brez && (k == 1001 || k == 1002);
    case 40: return brez && k == 1001;
    case 33: return (k == 2 && (m & 3) == 0) || (k == 27 && (m == 2 || m == 16));
    case 34:
    case 35: return ((k == 5 || k == 8) && (m & 3) == 0) || (k == 40 && m == 6);
    case 5:
      // A clause member of kind 28 may fill a kind 5 argument only if the next argument is not
      // itself a clause kind. With the kinds 5 and 28 in a row the member is left for the second
      // one.
      return k == 28 &&
             !(naslednja == 28 || naslednja == 29 || naslednja == 30 || naslednja == 39 || naslednja == 42);
    default: break;
  }
  if ((a == 28 || a == 30 || a == 31 || a == 39 || a == 42) && (k == 5 || k == 8)) return true;
  if ((a == 28 || a == 29 || a == 30 || a == 31 || a == 39 || a == 42) && k == 28) return true;
  return false;
}
}  // namespace

int32_t JzUporabaOkvirja::ObdelajRavni() {
  if (!SprejmiSeznam()) return 0;
  for (int32_t krog = 0;; ++krog) {
    if (krog >= NAJVEC_RAVNI) return 0;
    // The counters belong to the list of one verb and have to start empty for the next one.
    // odprtih and podvojena are not reset here, because Shrani needs what the earlier levels
    // recorded in them.
    std::memset(polnitve, 0, sizeof polnitve);
    std::memset(razredi, 0, sizeof razredi);
    std::memset(znacilke, '-', sizeof znacilke);
    stevkaRavni = 0;
    neumescen = false;
    nevezanih = 0;
    povedkov = 0;
    if (!RazvrstiRaven()) return 0;
    if (!KoncajRaven()) return 0;
    // stevkaRavni doubles as a flag: 0 means that no member took a lower verb. For this reason a
    // predicate is refused wherever its argument has class 0.
    if (stevkaRavni == 0) break;
    if (!OdpriRaven()) return 0;
  }
  return Shrani();
}

// Walks the top-level nodes of delo once and settles a kind, a mode and the node to bind for each
// shape it knows. A node whose vrsta stays -1 was either handled in its branch or is left unbound.
// False refuses the reading.
bool JzUporabaOkvirja::RazvrstiRaven() {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  if (!L) return false;
  const int32_t n = SteviloArgumentov(L);
  const uint32_t z = s->zastavice;
  const bool p13 = a.VrniLastnostJezika(13) != 0, p14 = a.VrniLastnostJezika(14) != 0;
  auto ProstaVrsta = [&](int32_t v) {
    for (int32_t i = 0; i < n; ++i)
      if (L->drugiBajti[i] == v && polnitve[i] == 0) return true;
    return false;
  };
  // The letters taken from an object stay in znacilke for the rest of the level, where a later
  // "PDL" node is compared with them. Position 7 gets a default letter when the derivation leaves
  // it open.
  auto Znacilke = [&](int64_t p, char namesto8) {
    if (p < 0) return;
    a.IzpeljiZnacilkeVprSklica(&delo[0] + p, znacilke, a.zbirka, 0, 0, 0, 0);
    if (znacilke[7] == '-') znacilke[7] = namesto8;
  };
  skok = -1;
  konecHoje = false;
  // NedolocniPovedek can redirect the walk through skok or end it through konecHoje. The exchange
  // clears skok at once, so a jump is made a single time and the walk then continues from sibling
  // to sibling.
  for (int64_t k = Znak(0) == '(' ? 0 : -1; k >= 0 && !konecHoje;
       k = skok >= 0 ? std::exchange(skok, -1) : NaslednjeVozlisce(k)) {
    auto Koda = [&](const char *c) { return Na(k + 2, c); };
    const char znak = Znak(k + 1), c5 = Znak(k + 5), c6 = Znak(k + 6);
    const int64_t otrok = PrviOtrok(k);
    int32_t vrsta = -1, nacin = 0;
    int64_t clen = k;
    const bool agent = Koda("PDO") && (c6 == ':' || c6 == ';') && Znak(k + 8) == '+' && Na(k + 9, "PZV") &&
                       Na(k + 15, "PRE");
    const uint8_t povezava = s->cleni[CLEN_POVEZAVA];
    // The first ')' from k + 18 closes the preposition's node. naprej is true only if another node
    // follows directly after a comma; that node is the noun phrase, at zaklepaj + 2.
    const int64_t zaklepaj = agent ? Najdi(")", k + 18) : -1;
    const bool naprej = zaklepaj >= 0 && Znak(zaklepaj + 1) == ',' && Znak(zaklepaj + 2) == '(';
    // This branch is empty on purpose of the chain: a "PR" node already marked '*' is bound, and
    // stopping here keeps the later branches from giving it a kind again.
    if (znak == '*' && Koda("PR")) {
    } else if (Koda("OSB")) {
      vrsta = 1;
    } else if (Koda("PR1")) {
      vrsta = 2;
    } else if (Koda("PR3")) {
      vrsta = 4;
    } else if (Koda("PR2") && p14 && ((z & 0x10000) || ls || (CrkaSklada(16) == 'n' && n == 1))) {
      // A "PR2" goes to an argument of kind 3 while one is free. Otherwise it stands in for the
      // object of kind 5, and its letters are recorded with 'r' in position 7.
      if (ProstaVrsta(3)) {
        vrsta = 3;
      } else {
        Znacilke(otrok, 'r');
        vrsta = 5;
        nacin = 1;
      }
    } else if (Koda("PR4")) {
      if (ls) return false;
      if (z & 0x10000) {
        if ((z & 0x40) || (otrok >= 0 && Na(otrok + 2, "ODV"))) {
          nacin = 0;
        } else {
          if (c5 == ':') delo[k + 5] = ';';
          sprememba -= (s->vrstaOsebka == 2 && !Vsebuje("GNE") && !s->sklon2) ? 100000000 : 10000;
          // Mode 8 records that the colon was changed to ';' and a cost was charged. Vezi reads
          // the mode and restores the colon when the member ends up on an argument of kind 34 or
          // 35.
          nacin = 8;
        }
      } else if (CrkaSklada(16) == 'n' && !(z & 0x40)) {
        sprememba -= 100000;
      }
      Znacilke(otrok, 't');
      vrsta = 5;
    } else if (Koda("PR2")) {
      vrsta = 3;
    } else if (Koda("GOV")) {
      vrsta = 28;
    } else if (Koda("PRI")) {
      vrsta = 9;
    } else if (Koda("PRD")) {
      vrsta = 8;
    } else if (Koda("VPR") && c5 == 'p' && (c6 == 't' || c6 == 'd' || c6 == 'r' || c6 == 'i')) {
      nacin = 2;
      if (c6 == 't') {
        if (p14 && (z & 0x10000)) return false;
        if (p14) Znacilke(k, '-');
        vrsta = p14 ? 5 : (p13 ? 5 : 8);
      } else if (c6 == 'd') {
        vrsta = p13 ? 4 : 9;
      } else if (c6 == 'r') {
        if (p14 && (z & 0x10000)) {
          if (ProstaVrsta(3)) {
            vrsta = 3;
          } else {
            IzpeljiZnacilkeVpr(&delo[0] + k, znacilke, a.zbirka, 0, 0, 0, 0);
            vrsta = 5;
          }
        } else if (p14 || p13) {
          vrsta = 3;
        } else {
          return false;
        }
      } else {
        vrsta = 2;
      }
    } else if (agent && povezava <= 3 &&
               ((nacinGlagola == 1 && raven == 0) || (nacinGlagola == 2 && raven > 0))) {
      // The agent phrase of a passive: the noun after the preposition is
      // the subject.
      if (stevkaOsebka == '-' || !naprej) return false;
      Podpisi(k, '+');
      Podpisi(zaklepaj + 2, stevkaOsebka);
    } else if (agent && povezava >= 4 && povezava <= 6 && (!s->sklon1 || raven > 0)) {
      if (!naprej) return false;
      Podpisi(k, '+');
      // Here the noun inside the phrase is bound as kind 9, not the phrase itself. Because clen
      // then differs from k, Vezi is told so, and Ujemanje reads the features from that node
      // instead of from its first child.
      clen = zaklepaj + 2;
      vrsta = 9;
    } else if (Koda("POD")) {
      if (znak != '0') vrsta = 19;
    } else if (Koda("NPD")) {
      const int32_t p = povedkov++;
      // The running number of the predicate decides its role. At raven 1, predicate 0 is marked
      // '0', predicate 1 is tried against the list and predicate 2 keeps '-' for a later level.
      if (p == raven) {
        int32_t i = 0;
        for (; i < n; ++i) {
          const int32_t v = L->drugiBajti[i];
          // Only an argument without a lemma can open a level here. If none is found,
          // zastavicaOkvirja is set before the refusal, which separates this failure from the
          // others.
          if ((v == 14 || v == 15 || v == 16 || v == 17 || v == 20 || v == 24 || v == 36) &&
              !L->drugeVrednosti[i])
            break;
        }
        if (i == n) {
          a.zastavicaOkvirja = 1;
          return false;
        }
        ++polnitve[i];
        if (!L->prviBajti[i]) return false;
        stevkaRavni = L->prviBajti[i];
        Podpisi(k, '-');
      } else {
        Podpisi(k, p > raven ? '-' : '0');
      }
    } else if ((Koda("VPR") && c5 == 'd') || (Koda("VEZ") && c5 == 'o' && c6 == 'd')) {
      nacin = c5 == 'd' ? 2 : 16;
      vrsta = VrstaPoCrki(c5 == 'd' ? c6 : Znak(k + 7));
    } else if (Koda("PDL")) {
      if (JeJezik({0, 6}) && otrok >= 0) {
        char f[9];
        std::memset(f, '-', sizeof f);
        IzpeljiZnacilke(&delo[0] + otrok, f, a.zbirka, 0, 0, 0, 0, 0);
        // '-' means unknown and agrees with everything. If no object was met earlier in this
        // level, znacilke still holds only '-' and the node passes; otherwise position 7 and
        // positions 1, 2 and 6 must not contradict each other.
        if (znacilke[7] != '-' && znacilke[7] != f[7]) return false;
        for (int32_t i : {1, 2, 6})
          if (znacilke[i] != '-' && f[i] != '-' && znacilke[i] != f[i]) return false;
      }
      vrsta = 21;
    } else if (Koda("PDO")) {
      // Binding by lemma is tried before the classification by letter, and 0 means that the letter
      // decides. The call may also move k forward when it shifts a particle out of the node. A
      // node marked '0' counts as settled.
      const int32_t r = znak == '0' ? 1 : VeziPrislovLeme(k);
      if (r < 0) return false;
      if (r == 0) {
        switch (c5) {
          case '?': vrsta = 1001; break;
          case '!': vrsta = 1002; break;
          case 'y': vrsta = 1000; break;
          case 'k':
            vrsta = 40;
            nacin = 6;
            break;
          default: vrsta = VrstaPoCrki(c5);
        }
        if (vrsta != 40 && Na(k + 15, "VPRr")) nacin = 2;
      }
    } else if (Koda("PPD")) {
      if (n == 0 || otrok < 0) return false;
      int64_t list = otrok, zamik = 0;
      if (Na(otrok + 2, "CLE")) {
        const int64_t za = KonecVozlisca(otrok);
        if (Znak(za) != ',' || Znak(za + 1) != '(') return false;
        list = za + 1;
        // A leading particle pushes the word to the right. zamik is its length with the comma and
        // corrects the fixed offset used below to find the noun phrase.
        zamik = list - otrok;
      }
      uint32_t oznaka = 0;
      const uint32_t lema = LemaLista(list, &oznaka);
      if (lema) {
        // The word must match an argument of kind 38 by lemma, otherwise the reading is refused.
        // The class digit goes to the next node after the word, which must still be unbound.
        int32_t i = 0;
        while (i < n && !(L->drugiBajti[i] == 38 && static_cast<uint32_t>(L->drugeVrednosti[i]) == lema)) ++i;
        if (i == n) return false;
        Podpisi(k, '+');
        Podpisi(list, '*');
        a.OznaciVecbesednaBranja(&delo[0] + list);
        const int64_t q = Najdi("(", k + 20 + zamik);
        if (q < 0 || Znak(q + 1) != '-') return false;
        const int32_t razred = L->prviBajti[i] % 10;
        Podpisi(q, static_cast<char>('0' + razred));
        ++razredi[razred];
        ++polnitve[i];
      }
    } else if (Koda("POK")) {
      vrsta = 43;
    } else if (Koda("PVD") && Na(k + 5, ":(-GPT")) {
      const uint32_t lema = Lema(k + 13);
      int32_t i = 0;
      while (i < n && !((L->drugiBajti[i] == 10 || L->drugiBajti[i] == 12) &&
                        static_cast<uint32_t>(L->drugeVrednosti[i]) == lema && lema))
        ++i;
      if (i < n) {
        ++polnitve[i];
        if (raven > 0) Podpisi(k, '*');
      } else if (sklonRavni && raven == 0) {
        // The node keeps '-' so that OdpriRaven leaves it in delo, where the list of the next
        // level gets a chance to bind it.
        Podpisi(k, '-');
      } else {
        return false;
      }
      if (Znak(k + 1) == '*') a.OznaciVecbesednaBranja(&delo[0] + k);
    } else if (Koda("PVD") && Na(k + 5, ":(-GN") &&
               (Znak(k + 10) == 'D' || Znak(k + 10) == 'L' || (Znak(k + 10) == 'P' && a.jezik != 10))) {
      if (!NedolocniPovedek(k)) return false;
    } else if (s->sklon1 == 'r' && Koda("PVD") && Na(k + 5, ":(-") && !Na(k + 5, ":(-GPR") &&
               ((raven == 0 && znak == '0') || (raven > 0 && znak == '-'))) {
      const int32_t p = povedkov++;
      if (p < raven) {
        Podpisi(k, '0');
      } else {
        int32_t i = 0;
        while (i < n && L->drugiBajti[i] != 24) ++i;
        if (i == n) return false;
        if (Crka(5) == 'v') sprememba -= 100000;
        ++polnitve[i];
        if (!L->prviBajti[i]) return false;
        stevkaRavni = L->prviBajti[i];
        Podpisi(k, '-');
        if (a.VrniLastnostJezika(2)) konecHoje = true;
      }
    }
    if (vrsta > 0 && !Vezi(vrsta, nacin, clen, clen != k)) return false;
    // The end of a node.
    if (Znak(k + 1) == '-' && Koda("PDO")) {
      if ((s->zastaviceVezljivosti & 0x80) && c5 == 'a') return false;
      if (c5 == 'l' && stevkaRavni == 0) return false;
      ++nevezanih;
    }
    if ((s->zastaviceVezljivosti & 0x80) && Na(k + 2, "VEZoda")) return false;
  }
  return true;
}

// The clause letter of a member: its subordinate clause's letter, or 'm'
// in direct speech; the interrogative and condition words of a clause
// reference.
void JzUporabaOkvirja::CrkaOdvisnika(int64_t N, char *c, int32_t *vprasalni, bool *pogoj) {
  *c = 0;
  *vprasalni = 0;
  *pogoj = false;
  // Particles in front are stepped over one by one. If the last of them has no sibling after it, o
  // becomes -1 and the member has no clause letter from a subordinate clause.
  int64_t o = PrviOtrok(N);
  while (o >= 0 && Znak(o) == '(' && Na(o + 2, "CLE")) {
    o = KonecVozlisca(o);
    o = Znak(o) == ',' && Znak(o + 1) == '(' ? o + 1 : -1;
  }
  if (o >= 0 && Znak(o) == '(' && Na(o + 2, "ODV")) {
    *c = Znak(o + 5);
    // The letter alone does not show how the referenced clause begins, so in language 0 its first
    // word is looked up through the candidate. The condition N > 0 leaves out a member at the very
    // start of the text.
    if (a.jezik == 0 && Znak(o + 7) == '(' && Znak(o + 8) == '@' && N > 0) {
      int32_t st = -1;
      if (PreberiSklicStavka(&delo[0] + o + 7, &st, a.steviloKandidatov) > 0 && st >= 0 && a.kandidati) {
        const int32_t w = a.kandidati[st].prvaBeseda;
        auto Vrsta = [&](int32_t x) -> int32_t {
          // Word numbers of a candidate count from the start of the clause, while vrstaBesede is
          // indexed over the whole input. prvaBeseda is added for this reason, and a result
          // outside the input gives -1, which matches none of the tests.
          const int32_t b = a.prvaBeseda + x;
          if (!a.vhod || !a.vhod->vrstaBesede || b < 0 || b >= a.vhod->steviloBesed) return -1;
          return a.vhod->vrstaBesede[b];
        };
        if (w >= 0 && w < a.steviloBesed) {
          const bool beseda = Vrsta(w) == 0;
          if (beseda && (a.JeBeseda(w, "kaj") || a.JeBeseda(w, "kak&scaron;no") || a.JeBeseda(w, "kdaj") ||
                         (a.JeBeseda(w, "kdo") && !(w > 0 && a.JeBeseda(w - 1, "recimo")))))
            *vprasalni = 1;
          else if (beseda && a.JeBeseda(w, "ali"))
            *vprasalni = 2;
          else if (*c == 'v')
            *pogoj = (beseda && a.JeBeseda(w, "&ccaron;e")) ||
                     (Vrsta(w) > 0 && Vrsta(w + 1) == 0 && a.JeBeseda(w + 1, "&ccaron;e"));
        }
      }
    }
  } else if (Na(0, "(-GOV:(-MED")) {
    *c = 'm';
  }
}

// Goes through the arguments in list order. An unsuitable one, or one whose check returns 0,
// passes the member on to the next; a negative result refuses the reading at once. The first
// argument that accepts the member ends the search.
bool JzUporabaOkvirja::Vezi(int32_t k, int32_t m, int64_t N, bool notranji) {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  const int32_t n = SteviloArgumentov(L);
  const int64_t otrok = PrviOtrok(N);
  auto Otrok = [&](const char *niz) { return otrok >= 0 && Na(otrok, niz); };
  for (int32_t i = 0; i < n; ++i) {
    if (polnitve[i]) continue;
    const int32_t naslednja = i + 1 < n ? L->drugiBajti[i + 1] : 0;
    if (!Ustreza(L->drugiBajti[i], k, m, static_cast<uint32_t>(L->prveVrednosti[i]), naslednja)) continue;
    // A kind 5 argument directly followed by kind 39 gives up a "SAZ" noun whose third letter is
    // 's', and the later argument takes it instead.
    int32_t j = i;
    if (k == 5 && L->drugiBajti[i] == 5 && naslednja == 39 && Otrok("(-SFR:(-DSF:(-JED:(-SAZ") &&
        Znak(otrok + 25) == 's')
      j = i + 1;
    const int32_t av = L->drugiBajti[j];
    const uint32_t f = static_cast<uint32_t>(L->prveVrednosti[j]);
    char c = 0;
    int32_t iv = 0;
    bool pogoj = false;
    CrkaOdvisnika(N, &c, &iv, &pogoj);
    // The member's code is overwritten in place with "GOV". Both codes have three letters, so no
    // text has to be shifted and the offsets held by the callers stay valid.
    if (c == 'p' && (av == 28 || av == 42) && (k == 8 || k == 5) && Znak(N + 2))
      std::memcpy(&delo[N + 2], "GOV", 3);

    // Clause complements.
    const bool zaimek = Otrok("(-SFR:(-DSF:(-JED:(-OSZ");
    const char z1 = zaimek ? Znak(otrok + 23) : 0, z3 = zaimek ? Znak(otrok + 25) : 0,
               z4 = zaimek ? Znak(otrok + 26) : 0;
    if ((av == 34 || av == 35) && c) return false;
    if (av == 31) {
      if (c == 'p')
        sprememba += 200000000;
      else if (c != 'v')
        return false;
      // The amounts add up. For letter 'v' with vprasalni 1 the total is 40000000 + 50000000 =
      // 90000000 down; without such a word a text starting with "(-GOV" gains 50000000.
      if (iv == 1) sprememba -= 40000000;
      if (c == 'v') {
        if (iv == 1)
          sprememba -= 50000000;
        else if (Na(0, "(-GOV"))
          sprememba += 50000000;
        else if (a.jezik == 0)
          sprememba -= pogoj ? 20000000 : 10000000;
      }
    } else if (av == 39) {
      // A member without a clause letter is taken by kind 39 only in the four shapes listed. With
      // the letter 'v' the gain of 400000000 is outweighed by an interrogative word: 400000000 -
      // 440000000 leaves -40000000.
      if (!c) {
        if (!(Otrok("(-SFR:(-DSF:(-JED:(-SAZk") || Otrok("(-SFR:(-DSF:(-JED:(-VPRs") ||
              Otrok("(-SFR:(-DSF:(-JED:(-SAZzes") || Na(N, "(-GOV:(-ZBR:")))
          return false;
      } else if (c == 'm' || c == 'p') {
        return false;
      } else if (c == 'v') {
        sprememba += 400000000;
      }
      if (iv == 1) sprememba -= 440000000;
    } else if (av == 28 || av == 29) {
      // The clause letter sets a base and the first word corrects it. For 'v', an interrogative
      // word gives 200000000 - 240000000 = -40000000, while vprasalni 2 still leaves a gain of
      // 18300000.
      if (c == 'p')
        sprememba += 210000000;
      else if (c == 'v')
        sprememba += 200000000;
      else if (c == 'm')
        sprememba -= 100000;
      else if (!c && zaimek) {
        if (!(s->zastavice & 0x2000000) || z4 == 'd' || z4 == 'p' || z4 == 'v' || z1 != 'n') return false;
        if (z3 != 'e') sprememba -= 100000;
      }
      if (iv == 1)
        sprememba -= 240000000;
      else if (iv == 2)
        sprememba -= 181700000;
    } else if (av == 42) {
      if (c == 'm' || c == 'v')
        sprememba -= 240000000;
      else if (c == 'p')
        sprememba += 210000000;
      if (iv == 1)
        sprememba -= 240000000;
      else if (iv == 2)
        sprememba -= 181700000;
    } else if (av == 30) {
      if (c == 'm') return false;
      if (c == 'p')
        sprememba += 200000000;
      else if (c == 'v')
        sprememba += 100000000;
      if (iv == 1) sprememba -= 140000000;
      // Placeholder
      if (a.jezik == 10 && !c && zaimek) sprememba -= 1000000;
    } else if (av == 5 && k == 28) {
      // This case must stand before the general one for kind 5: a member of kind 28 is accepted
      // here only with the letter 'v', and at a cost in either variant.
      if (c != 'v') return false;
      sprememba -= iv ? 240000000 : 100000000;
    } else if (av == 5 || av == 8) {
      if (c == 'm') return false;
      if (c == 'p')
        sprememba -= 50000000;
      else if (c == 'd')
        sprememba -= 10000000;
    }
    // Takes back the ';' that RazvrstiRaven wrote for a "PR4" in mode 8, because these two kinds
    // keep the plain colon.
    if ((av == 34 || av == 35) && m == 8 && Znak(N + 5) == ';') delo[N + 5] = ':';
    if (av == 35 && k == 5 && Otrok("(-SFR:(-DSF:(-JED:(-SAZ")) return false;

    // A participle in apposition to the previous argument's member.
    if (j > 0 && L->drugiBajti[j - 1] == av && (L->prveVrednosti[j - 1] & 0x4) && L->prviBajti[j - 1] &&
        Na(N + 5, ":(-SFR:(-DSF:(-PFR:(-DPF:(-SVPo:(-SFR:")) {
      // The pattern starts at N + 5 with the colon, and 25 characters later the "SVPo" node
      // begins; its inner "SFR" follows 7 further on and gets the digit of the previous argument.
      // That argument has flag 0x4, with which Ujemanje passes over it, so this is where it is
      // filled.
      const int64_t svp = N + 5 + 25;
      Podpisi(svp, '+');
      Podpisi(svp + 7, static_cast<char>('0' + L->prviBajti[j - 1] % 10));
      ++razredi[L->prviBajti[j - 1] % 10];
      ++polnitve[j - 1];
    }

    const uint32_t lema = static_cast<uint32_t>(L->drugeVrednosti[j]);
    const int32_t razred = L->prviBajti[j] % 10;
    if (lema) {
      // An adverbial has already been compared by lemma in VeziPrislovLeme or has no lemma to
      // offer here, so arguments with a lemma are passed over.
      if (Prislovna(k)) continue;
      if (k == 19 || k == 21) {
        const int32_t r = VeziDelezje(j, N);
        if (r < 0) return false;
        if (r == 0) continue;
        return true;
      }
      const int32_t r = VeziLeksikalno(j, N);
      if (r < 0) return false;
      if (r == 0) continue;
      return true;
    }
    if (Prislovna(k)) return VeziPrislov(j, k, N);
    if (k == 19 || k == 21) {
      if (f & 0x20) continue;
      Podpisi(N, static_cast<char>('0' + razred));
      ++razredi[razred];
      ++polnitve[j];
      return true;
    }
    const int32_t ujemanje = Ujemanje(j, k, N, notranji);
    if (ujemanje < 0) return false;
    if (ujemanje == 0) continue;
    return Vzemi(j, k, N);
  }
  // An adverbial without an argument may stay free, except kind 1000, which needs one. Any other
  // member is tolerated only with sklonRavni up to raven 1: neumescen is set, and since each round
  // clears it, a lower level may still place the member.
  if (Prislovna(k) && k != 1000) return true;
  if (sklonRavni && raven <= 1) {
    neumescen = true;
    return true;
  }
  return false;
}

// Agreement and the argument flags: 1 the argument is taken, 0 the next
// one, -1 refused.
int32_t JzUporabaOkvirja::Ujemanje(int32_t j, int32_t k, int64_t N, bool notranji) {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  const uint32_t f = static_cast<uint32_t>(L->prveVrednosti[j]);
  // The member's features: of the classified node's first child, or of the
  // node inside an agent phrase itself.
  const int64_t otrok = notranji ? N : PrviOtrok(N);
  char F2[9];
  std::memset(F2, '-', sizeof F2);
  // The array starts as '-' throughout, so a "VPR" member or one without a child has no known
  // features, and the agreement tests that look for particular letters do not reject it.
  if (!Na(N + 2, "VPR") && otrok >= 0) a.IzpeljiZnacilkeSklica(&delo[0] + otrok, F2, a.zbirka, 0, 0, 0, 0, 1);
  const char p = F2[0], n = F2[1], g = F2[2];
  const bool izjema = Na(N + 26, "OSZ") && Znak(N + 29) == 'p';
  // The number is derived a second time with another argument, and only when the first answer
  // would cause a refusal. The member passes if this second reading gives 'e'.
  auto Stevilo = [&]() {
    char F3[9];
    std::memset(F3, '-', sizeof F3);
    if (otrok >= 0) a.IzpeljiZnacilkeSklica(&delo[0] + otrok, F3, a.zbirka, 0, 3, 0, 0, 1);
    return F3[1];
  };
  // The constraint of an adverbial slot: 0 none, 1 next argument, -1 refuse.
  auto Omejitev = [&](uint8_t mesto, bool osebek) -> int32_t {
    static const char kSpoli[4] = {0, 'm', 'z', 's'}, kStevila[4] = {0, 'e', 'd', 'm'},
                      kOsebe[4] = {0, 'p', 'd', 't'};
    // mesto packs three choices of two bits each, with 0 for no constraint. 0x25 gives 'm' from
    // bits 0 and 1, 'e' from bits 2 and 3, and 'd' from bits 4 and 5.
    const char ms = kSpoli[mesto & 3], mn = kStevila[(mesto >> 2) & 3], mo = kOsebe[(mesto >> 4) & 3];
    if (ms && (g == 'm' || g == 'z' || g == 's') && g != ms) return 1;
    if (mn == 'e' && (n == 'd' || n == 'm') && !izjema && Stevilo() != 'e') return -1;
    if (mn == 'd' && (n == 'e' || n == 'm')) return 1;
    if (mn == 'm' && (n == 'd' || n == 'e')) return -1;
    if (osebek) {
      if (mo == 'p' && (p == 'd' || p == 't')) return 1;
      if (mo == 'd' && (p == 'p' || p == 't')) return -1;
      if (mo == 't' && (p == 'p' || p == 'd') && !izjema) return 1;
    } else {
      if ((mo == 'p' && (p == 'd' || p == 't')) || (mo == 'd' && (p == 'p' || p == 't'))) return 1;
      if (mo == 't' && (p == 'p' || p == 'd') && !izjema) return 1;
    }
    return 0;
  };
  const uint8_t di = s->cleni[CLEN_MESTO_DI], t = s->prislovnaMestaT[raven == 0 ? 0 : 1];
  if (k == 1 && a.jezik == 0 && (di & 0x3f)) {
    // The two result codes differ: a positive value from Omejitev means that the next argument
    // should be tried, which Ujemanje reports as 0. A negative value refuses in both.
    if (const int32_t r = Omejitev(di, true)) return r > 0 ? 0 : -1;
  }
  if (a.jezik == 10 && ((k == 4 && (di & 0x3f)) || (k == 5 && (t & 0x3f)))) {
    // Albanian marks a disagreeing dative or accusative on its "OPR" node
    // and scores it down instead of refusing.
    const uint8_t mesto = k == 4 ? di : t;
    static const char kSpoli[4] = {0, 'm', 'z', 's'}, kStevila[4] = {0, 'e', 'd', 'm'},
                      kOsebe[4] = {0, 'p', 'd', 't'};
    const char ms = kSpoli[mesto & 3], mn = kStevila[(mesto >> 2) & 3], mo = kOsebe[(mesto >> 4) & 3];
    const int64_t opr = Najdi(k == 4 ? "(*OPRd" : "(*OPRt");
    auto Oznaci = [&](char c, int64_t mestoZnaka) {
      // Without an "OPR" node, or with the text ending before the mark's position, nothing is
      // written or charged, and the caller falls back to passing the member on.
      if (opr < 0 || !Znak(mestoZnaka)) return false;
      delo[mestoZnaka] = c;
      sprememba -= 1000000000;
      return true;
    };
    if (ms && (g == 'm' || g == 'z' || g == 's') && g != ms) return 0;
    if (mn == 'e' && (n == 'd' || n == 'm') && !izjema && Stevilo() != 'e') {
      if (k == 4 ? !Oznaci(';', opr + 6) : !(Znak(opr + 6) == ':' && Oznaci(';', opr + 6))) return 0;
    }
    if (mn == 'd' && (n == 'e' || n == 'm')) return 0;
    if (mn == 'm' && (n == 'd' || n == 'e') && !Oznaci('!', opr + 6)) return 0;
    if (mo == 'p' && (p == 'd' || p == 't')) return 0;
    if (mo == 'd' && (p == 'p' || p == 't')) {
      if (k == 5 || !Oznaci('+', opr + 6)) return 0;
    }
    if (mo == 't' && (p == 'p' || p == 'd') && !izjema) return 0;
  }
  if (k == 5 && a.jezik == 0 && (t & 0x3f)) {
    if (const int32_t r = Omejitev(t, false)) return r > 0 ? 0 : -1;
  }
  // An argument with flag 0x4 is never filled by agreement; Vezi fills it together with its right
  // neighbour when the participle pattern is found.
  if (f & 0x4) return 0;
  if (f & 0x20) {
    // Flag 0x20 demands a pronoun: the letter 'o' in position 5 and an "OSZp" node somewhere below
    // the member.
    if (F2[5] != 'o' || !PoisciVPoddrevesu(&delo[0] + N, "(-OSZp", nullptr, nullptr, nullptr, 0)) return 0;
    if (a.jezik == 2) sprememba += 2000000;
  }
  const char v6 = F2[5], v9 = F2[8];
  // Each flag rules out certain letters, and one hit is enough to move on to the next argument.
  // For example, 0x40, 0x80 and 0x100 exclude 'e', 'd' and 'm' in the last position, and 0x10000
  // excludes every member that gets this far.
  if ((f & 0x10000) || ((f & 0x2) && v6 != 'o') || ((f & 0x10) && v6 == 'n') ||
      ((f & 0x400000) && v6 != 'n' && v6 != '-') || ((f & 0x40) && v9 == 'e') || ((f & 0x80) && v9 == 'd') ||
      ((f & 0x100) && v9 == 'm') || ((f & 0x200) && (p == 'd' || p == 'p')) || ((f & 0x4000) && p == 't') ||
      ((f & 0x2000) && (g == 'm' || g == 'z')) || ((f & 0x8000) && g == 's') ||
      ((f & 0x80000) && (p == 'p' || p == 't')))
    return 0;
  if ((f & 0x100) && (f & 0x40)) sprememba += 1000;
  if (f & 0x800000) {
    if (!Na(N + 20, "CLN") || Znak(N + 23) != 'i') return 0;
    Podpisi(N + 18, '*');
    a.OznaciVecbesednaBranja(&delo[0] + N);
  }
  return 1;
}

// Records an accepted member: the mark in the text, the count of its class digit and the count of
// its argument. False is returned when the relative letter is already taken or when flag 0x2 meets
// an unexpressed subject on an argument of class 0.
bool JzUporabaOkvirja::Vzemi(int32_t j, int32_t k, int64_t N) {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  const int32_t razred = L->prviBajti[j] % 10;
  const char d = static_cast<char>('0' + razred);
  const char vez = static_cast<char>(s->crkaStavka);
  const int64_t otrok = PrviOtrok(N);
  if (s->sklon1 && (raven == 0 || (raven == 1 && s->sklon1b))) {
    // In this case the subject is counted as filled but gets no digit, and the steps for the
    // relative letter are skipped for every member.
    if (k != 1 && razred) {
      Podpisi(N, d);
      ++razredi[razred];
    }
  } else if (razred) {
    Podpisi(N, d);
    ++razredi[razred];
    if (((k == 1 && (s->vrstaOsebka == 2 || s->vrstaOsebka == 3)) || (k == 8 && s->vrstaOsebka != 3)) &&
        vez == 'r' && CrkaSklada(2) == '-')
      CrkaSklada(2) = d;
    if (k >= 2 && k <= 5 && vez == 'r' && s->vrstaOsebka != 3 && otrok >= 0 &&
        Na(otrok, "(-SFR:(-DSF:(-JED:(-OSZ") && Znak(otrok + 23) != 'p' &&
        (CrkaSklada(2) == '-' || podvojena == -1)) {
      // -1 is a signal from the previous member that this one is a relative pronoun too. Its digit
      // is kept in podvojena and not written to letter 2, so that Shrani can build a second
      // candidate from it.
      if (podvojena == -1) {
        podvojena = razred;
      } else {
        if (CrkaSklada(2) != '-') return false;
        CrkaSklada(2) = d;
        const int64_t nasl = NaslednjeVozlisce(N);
        if (nasl >= 0 && Na(nasl + 2, "PR") && Znak(nasl + 4) >= '0' && Znak(nasl + 4) <= '9') {
          const int64_t o2 = PrviOtrok(nasl);
          // Looks one sibling ahead. Two neighbouring members with such pronouns make the clause
          // ambiguous, so the second is announced here before the walk reaches it.
          if (o2 >= 0 && Na(o2, "(-SFR:(-DSF:(-JED:(-OSZ") && Znak(o2 + 23) != 'p') podvojena = -1;
        }
      }
    }
    if (k >= 1 && k <= 5 && vez == 'l' && CrkaSklada(2) == '-' && otrok >= 0 &&
        Na(otrok, "(-SFR:(-DSF:(-JED:(-PRZ"))
      CrkaSklada(2) = d;
  } else {
    if ((L->prveVrednosti[j] & 0x2) && Na(N, "(-OSB:(-SFR:(-DSF:(-JED:(-NOZ")) return false;
    // Class 0 has no digit to write. The member is marked '*' like one bound by lemma and is not
    // counted in razredi.
    Podpisi(N, '*');
    a.OznaciVecbesednaBranja(&delo[0] + N);
  }
  ++polnitve[j];
  return true;
}

bool JzUporabaOkvirja::VeziPrislov(int32_t j, int32_t k, int64_t N) {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  const int32_t razred = L->prviBajti[j] % 10;
  const int32_t av = L->drugiBajti[j];
  const uint32_t f = static_cast<uint32_t>(L->prveVrednosti[j]);
  // An argument of class 0 lets the adverbial pass without a mark and without counting as filled,
  // so KoncajRaven still sees it as empty.
  if (!razred) return true;
  if (k == 18 && (s->zastaviceVezljivosti & 0x80)) return false;
  // Flag and kind must agree in both directions: an argument with 0x200000 takes only kind 1000,
  // and kind 1000 takes only such an argument.
  if (((f & 0x200000) != 0) != (k == 1000)) return false;
  if (k == 1000) {
    const int64_t otrok = PrviOtrok(N);
    if (otrok < 0 || Na(otrok + 2, "CLE")) return false;
  }
  Podpisi(N, static_cast<char>('0' + razred));
  ++razredi[razred];
  ++polnitve[j];
  // The digit has to be written before this call, because PrepisiVPovedek copies the mark of the
  // old node to the new one.
  if (k == 1000) return PrepisiVPovedek(N);
  if (k == av && (k == 18 || k == 22 || k == 25 || k == 27 || k == 40)) sprememba += 100000;
  if (k == 1001 || k == 1002) {
    // This reverses VrstaPoCrki: the open '?' or '!' is replaced by the letter of the argument
    // that took the word. Kind 11 has no letter here, so the node keeps its own.
    const char crka = av == 22 ? 'j' : av == 25 ? 'c' : av == 27 ? 'n' : av == 40 ? 'k' : 0;
    if (crka && Znak(N + 5)) delo[N + 5] = crka;
    if (Znak(N + 6) == ':' || Znak(N + 6) == ';') {
      // Flag 0x1 marks an argument that KoncajRaven allows to stay empty. Its filling is noted as
      // uncertain with '?', while a required argument gets ';' and a gain of 100000.
      if (f & 0x1) {
        delo[N + 6] = '?';
      } else {
        delo[N + 6] = ';';
        sprememba += 100000;
      }
    }
  }
  return true;
}

uint32_t JzUporabaOkvirja::Lema(int64_t p) const {
  uint32_t v = 0;
  if (Znak(p)) PreberiSestnajstisko(&delo[0] + p, &v);
  return v;
}

// An adverbial "PDO" bound by the lemma of its word or preposition: 1
// bound, 0 classified by its letter, -1 refused. A particle before the
// bound word moves out in front of the node, and k follows the node.
int32_t JzUporabaOkvirja::VeziPrislovLeme(int64_t &k) {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  const int32_t n = SteviloArgumentov(L);
  const char c6 = Znak(k + 6);
  auto Isci = [&](int64_t list) -> int32_t {
    uint32_t oznaka = 0;
    const uint32_t lema = LemaLista(list, &oznaka);
    oznaka &= ~OZNAKA_ZASTAVICI;
    if (!lema) return -1;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t v = L->drugiBajti[i];
      const bool vrsta =
          v == 11 || v == 18 || v == 22 || v == 25 || v == 27 || v == 40 || (v == 12 && JeJezik({0, 6}));
      const uint32_t t = static_cast<uint32_t>(L->tretjeVrednosti[i]);
      // An argument without a tag accepts any reading of the lemma; one with a tag needs the same
      // tag, compared after the flag bits have been removed.
      if (vrsta && static_cast<uint32_t>(L->drugeVrednosti[i]) == lema && (t == 0 || t == oznaka)) return i;
    }
    return -1;
  };
  const bool enaCrka = c6 == ':' || c6 == ';';
  if (enaCrka && Na(k + 7, "(-PRF:(-PRS")) {
    // The 13 characters "(-PDOk:(-PRF:" lie before the word, so k + 13 is the "PRS" node itself.
    const int32_t i = Isci(k + 13);
    if (i < 0) return 0;
    Podpisi(k, '*');
    a.OznaciVecbesednaBranja(&delo[0] + k);
    ++polnitve[i];
    return 1;
  }
  int64_t zamik = 0;
  if (enaCrka && Na(k + 7, "(-PRF:(-CLE")) {
    const int64_t cle = k + 13;
    const int64_t za = KonecVozlisca(cle);
    if (Znak(za) == ',' && Znak(za + 1) == '(' && Na(za + 3, "PRS")) {
      const int32_t i = Isci(za + 1);
      if (i < 0) return 0;
      Podpisi(k, '*');
      a.OznaciVecbesednaBranja(&delo[0] + k);
      ++polnitve[i];
      // "(sPDOx:(-PRF:" + "(-CLE...)," + rest  becomes  "(-CLE...)," + "(sPDOx:(-PRF:" + rest
      const int64_t glava = cle - k, delec = za + 1 - cle;
      RTabela<char> g(static_cast<size_t>(glava));
      std::memcpy(&g[0], &delo[0] + k, static_cast<size_t>(glava));
      // The head is saved first, since the particle is moved over it. The two pieces swap places
      // without changing the length, and k is advanced by delec so that the walk continues behind
      // the node and does not visit the particle.
      std::memmove(&delo[0] + k, &delo[0] + cle, static_cast<size_t>(delec));
      std::memcpy(&delo[0] + k + delec, &g[0], static_cast<size_t>(glava));
      k += delec;
      return 1;
    }
    zamik = za + 1 - cle;
  }
  // A prepositional adverbial on an argument of kind 13 with its lemma.
  const int64_t otrok = PrviOtrok(k);
  if (otrok < 0 || Na(otrok + 2, "ODV")) return 0;
  // "(-PDOx:(-PZV:(-PRE:{" is 20 characters long, so the preposition's lemma starts there, or
  // zamik further on when a particle stands in front.
  const uint32_t lema = Lema(k + 20 + zamik);
  if (!lema) return 0;
  const int64_t konecOtroka = KonecVozlisca(otrok);
  const bool edini = Znak(konecOtroka) == ')';
  for (int32_t i = 0; i < n; ++i) {
    if (L->drugiBajti[i] != 13 || static_cast<uint32_t>(L->drugeVrednosti[i]) != lema) continue;
    if (edini) {
      const int64_t nasl = NaslednjeVozlisce(k);
      // With this node as the next sibling the preposition is not bound, and the whole reading is
      // refused before any mark is written.
      if (nasl >= 0 && Na(nasl, "(*LOCvv")) return -1;
      Podpisi(k, '+');
      Podpisi(otrok, '+');
      Podpisi(k + 13 + zamik, '*');
      a.OznaciVecbesednaBranja(&delo[0] + k + 13 + zamik);
      const int64_t q = Najdi("(", k + 20 + zamik);
      if (q < 0 || Znak(q + 1) != '-') return -1;
      const int32_t razred = L->prviBajti[i] % 10;
      Podpisi(q, static_cast<char>('0' + razred));
      ++razredi[razred];
      ++polnitve[i];
      return 1;
    }
    // Two prepositional phrases with one preposition joined by a
    // conjunction become one phrase whose noun phrases are coordinated.
    const int32_t r = ZdruziPredloga(k, otrok, lema, zamik);
    if (r < 0) return -1;
    if (r == 0) continue;
    Podpisi(k, '+');
    Podpisi(otrok, '+');
    Podpisi(k + 13, '*');
    a.OznaciVecbesednaBranja(&delo[0] + k + 13);
    // The search is made after the merge, as the text behind the preposition has changed. No zamik
    // is added, because ZdruziPredloga refuses a phrase with a particle.
    const int64_t q = Najdi("(", k + 20);
    if (q < 0 || Znak(q + 1) != '-') return -1;
    const int32_t razred = L->prviBajti[i] % 10;
    Podpisi(q, static_cast<char>('0' + razred));
    ++razredi[razred];
    ++polnitve[i];
    return 1;
  }
  return 0;
}

// "(sPDOx:(-PZV:(-PRE:{p..}..),NP1),(-VEZ..),(-PZV:(-PRE:{p..}..),NP2))"
// becomes "(sPDOx:(-PZV:(-PRE:{p..}..),NP1'))" where NP1' is NP1's "SFR"
// node with the conjunction and NP2's "DSF" node added at its end; a
// reference standing as a noun phrase is wrapped in "SFR" and "DSF" first.
// 1 merged, 0 not this shape, -1 refused.
int32_t JzUporabaOkvirja::ZdruziPredloga(int64_t k, int64_t otrok, uint32_t lema, int64_t zamik) {
  const int64_t konecOtroka = KonecVozlisca(otrok);
  if (Znak(konecOtroka) != ',' || Znak(konecOtroka + 1) != '(' || !Na(konecOtroka + 3, "VEZ")) return 0;
  const int64_t vez = konecOtroka + 1, konecVez = KonecVozlisca(vez);
  if (!Na(konecVez, ",(-PZV:(-PRE:{")) return 0;
  const int64_t pzv2 = konecVez + 1, konecPzv2 = KonecVozlisca(pzv2), konec = KonecVozlisca(k);
  // The second phrase must have the same preposition by lemma and must be the last child of the
  // node. Otherwise the shape is a different one, and 0 lets the caller try its next argument.
  if (Lema(pzv2 + 13) != lema || Znak(konecPzv2) != ')' || konecPzv2 + 1 != konec) return 0;
  if (zamik || !Na(otrok + 2, "PZV") || !Na(otrok + 6, "(-PRE")) return -1;
  // The noun phrase after each preposition: the last child of its "PZV".
  auto Fraza = [&](int64_t pzv, std::string *f) {
    const int64_t np = KonecVozlisca(pzv + 6) + 1, e = KonecVozlisca(np);
    if (Znak(np - 1) != ',' || Znak(np) != '(' || Znak(e) != ')' || e + 1 != KonecVozlisca(pzv)) return false;
    f->assign(&delo[0] + np, static_cast<size_t>(e - np));
    // A reference is lifted to the form of an ordinary noun phrase: "(-#12)" becomes
    // "(-SFR:(-DSF:(n#12)))". After that both phrases can be joined in the same way.
    if (f->size() > 3 && (*f)[2] == '#') *f = "(-SFR:(-DSF:(n" + f->substr(2) + "))";
    return f->size() > 6 && f->compare(2, 4, "SFR:") == 0 && f->back() == ')';
  };
  std::string np1, np2;
  if (!Fraza(otrok, &np1) || !Fraza(pzv2, &np2)) return -1;
  const size_t dsf = np2.find('(', 1);
  if (dsf != 6 || np2.compare(dsf + 2, 3, "DSF") != 0) return -1;
  // NP2's DSF node: from its '(' to its matching ')'.
  const int32_t dolzinaDsf = DolzinaPoddrevesa(np2.c_str() + dsf, 0);
  const std::string vezBesedilo(&delo[0] + vez, static_cast<size_t>(konecVez - vez));
  // The closing bracket of the first "SFR" is taken off so that the conjunction and the second
  // "DSF" land inside it; the bracket is added again at the end.
  np1.pop_back();
  np1 += "," + vezBesedilo + "," + np2.substr(dsf, static_cast<size_t>(dolzinaDsf)) + ")";
  const int64_t np1Zacetek = KonecVozlisca(otrok + 6) + 1;
  std::string novo(&delo[0] + k, static_cast<size_t>(np1Zacetek - k));
  novo += np1 + "))";
  const int64_t staro = konec - k;
  if (dolzina - static_cast<uint64_t>(staro) + novo.size() >= VELIKOST_BESEDILA_STAVKA) return -1;
  // The tail goes first, together with its terminator, because the new text may be longer than the
  // old one and would overwrite it.
  std::memmove(&delo[0] + k + novo.size(), &delo[0] + konec, dolzina - static_cast<uint64_t>(konec) + 1);
  std::memcpy(&delo[0] + k, novo.data(), novo.size());
  dolzina = dolzina - static_cast<uint64_t>(staro) + novo.size();
  return 1;
}

// A non-finite predicate ("PVD:(-GND" and the like): the level's predicate
// when its count equals the level; bound by lemma otherwise.
bool JzUporabaOkvirja::NedolocniPovedek(int64_t k) {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  const int32_t n = SteviloArgumentov(L);
  const char vrstaGn = Znak(k + 10), crka = Znak(k + 11);
  const int32_t p = povedkov;
  // The form 'P' raises the count only when it lies beyond the current level. At or above the
  // level it is marked without using up a number, so the next predicate still gets the right one.
  if (vrstaGn != 'P' || p > raven) ++povedkov;
  if (p > raven) {
    Podpisi(k, '-');
    return true;
  }
  if (p < raven) {
    Podpisi(k, vrstaGn == 'P' ? '*' : '0');
    return true;
  }
  if (vrstaGn == 'P') {
    Podpisi(k, '-');
    return true;
  }
  int32_t v = 14;
  switch (crka) {
    case 'a': v = 15; break;
    case 't': v = 20; break;
    case 'z': v = 36; break;
    case 'i': v = 16; break;
    case 'p': v = 17; break;
    default: break;
  }
  for (int32_t i = 0; i < n; ++i) {
    const int32_t av = L->drugiBajti[i];
    // The form letter selects the kind, with 14 as the default. Only this default form also fits
    // an argument of kind 32.
    if (!(av == v || (v == 14 && av == 32))) continue;
    const uint32_t lema = static_cast<uint32_t>(L->drugeVrednosti[i]);
    if (lema) {
      const uint32_t lemaVozlisca = Lema(k + 14);
      T_PoDaTkIpReDlOgE podatki;
      std::memset(&podatki, 0, sizeof podatki);
      uint32_t id = lemaVozlisca;
      if (a.zbirka && lemaVozlisca && a.zbirka->VrniPodatkeGesla(lemaVozlisca, &podatki) == 0 &&
          podatki.drugaVrednost)
        id = static_cast<uint32_t>(podatki.drugaVrednost);
      // The comparison uses the entry's second value if there is one, otherwise the node's lemma.
      // If that fails, the readings of the node's first word are searched before the argument is
      // passed over.
      if (id != lema && !PrvaBesedaImaLemo(k, lema)) continue;
      ++polnitve[i];
      // A predicate bound by lemma is complete in itself: it is marked '*' and does not set
      // stevkaRavni, so it opens no level.
      Podpisi(k, '*');
      a.OznaciVecbesednaBranja(&delo[0] + k);
      return true;
    }
    ++polnitve[i];
    if (!L->prviBajti[i]) return false;
    stevkaRavni = L->prviBajti[i];
    Podpisi(k, '-');
    if (av == 32 && (s->naklon & 0x4)) {
      sprememba -= 1000;
      if (Znak(k + 12) == ':') delo[k + 12] = ';';
    }
    if (a.VrniLastnostJezika(2)) {
      // The walk goes on at a noun subject after the verb, or ends with
      // the later predicates made the next level's.
      const int64_t konec = KonecVozlisca(k);
      const int64_t q = Najdi("(-OSB:(-SFR:(-DSF:(-JED:(-NOZ", konec);
      if (q >= 0) {
        skok = q;
      } else {
        // Predicates behind this one were marked '0' for the current level. Setting them back to
        // '-' makes OdpriRaven leave them in delo for the next round.
        for (int64_t r = Najdi("(0", konec); r >= 0; r = Najdi("(0", r + 1)) delo[r + 1] = '-';
        konecHoje = true;
      }
    }
    return true;
  }
  a.zastavicaOkvirja = 1;
  return false;
}

// Whether a reading of the node's first word has the lemma.
bool JzUporabaOkvirja::PrvaBesedaImaLemo(int64_t k, uint32_t lema) {
  RTabela<int32_t> polozaji(JzAnaliza1::NAJVEC_BESED_VOZLISCA);
  if (ZberiIndekseBesed(&delo[0] + k, &polozaji[0], JzAnaliza1::NAJVEC_BESED_VOZLISCA, ZBERI_VSE, nullptr) <=
      0)
    return false;
  TOznakaBesede *o = nullptr;
  int32_t n = 0;
  // The collected positions count from the start of the clause, so prvaBeseda is added to reach
  // the word in the input. One reading with the lemma is enough.
  if (!BranjaBesede(a.vhod, a.prvaBeseda + polozaji[0], o, n)) return false;
  for (int32_t j = 0; j < n; ++j)
    if (o[j].idLeme == lema) return true;
  return false;
}

bool JzUporabaOkvirja::KoncajRaven() {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  const int32_t n = SteviloArgumentov(L);
  for (int32_t i = 0; i < n; ++i) {
    // An argument filled twice refuses the level. An empty one is accepted if flag 0x1 or 0x40000
    // allows it, if an empty clause can be added for it, or if it is the first argument and a
    // lower level takes over.
    if (polnitve[i] > 1) return false;
    if (polnitve[i] == 1) continue;
    const uint32_t f = static_cast<uint32_t>(L->prveVrednosti[i]);
    if (f & (0x1 | 0x40000)) continue;
    const int32_t av = L->drugiBajti[i], razred = L->prviBajti[i] % 10;
    const bool dopolnilo =
        av == 5 || av == 8 || av == 28 || av == 29 || av == 30 || av == 31 || av == 39 || av == 42;
    if (razred && dopolnilo && (crka5 == 'v' || Vsebuje("PDOk:") || Vsebuje("PDO?:"))) {
      // An empty clause complement in its place.
      if (Vsebuje("PR1")) return false;
      // With class 2 the appended node is ",(2PR4:(-ZBR:()))", or the same with "PRD" when
      // property 13 is missing. The replacement has the same length, so the template can be
      // patched in place.
      char mesto[] = ",(-PR4:(-ZBR:()))";
      if (!a.VrniLastnostJezika(13)) std::memcpy(mesto + 3, "PRD", 3);
      mesto[2] = static_cast<char>('0' + razred);
      if (!Dodaj(mesto)) return false;
      if (crka5 == 'v') {
        sprememba -= 1000000;
      } else {
        sprememba -= 500000;
        // Changing "PDO?:" to "PDOk;" uses the question word up: neither pattern matches it
        // afterwards, so it cannot justify a second empty argument.
        const int64_t q = Vsebuje("PDOk:") ? -1 : Najdi("PDO?:");
        if (q >= 0) {
          delo[q + 3] = 'k';
          delo[q + 4] = ';';
        }
      }
      continue;
    }
    if (i == 0 && (av == 1 || (av == 5 && nacinGlagola != 0)) && stevkaRavni && sklonRavni && raven <= 1)
      continue;
    return false;
  }
  // Members sharing a class digit: a second pronoun, or two noun phrases
  // with the same letters.
  for (int32_t d = 0; d < 10; ++d) {
    // One node per digit is the normal case. For a repeated digit the first two nodes are
    // compared, each through its "SFR" node, or through its first child if it is not one itself.
    if (razredi[d] < 2) continue;
    const char vzorec[3] = {'(', static_cast<char>('0' + d), 0};
    int64_t x[2];
    int64_t od = 0;
    for (int64_t &v : x) {
      v = Najdi(vzorec, od);
      if (v < 0) return false;
      od = v + 1;
      if (!Na(v + 2, "SFR")) v = PrviOtrok(v);
      if (v < 0) return false;
    }
    const bool zaimek = Na(x[1] + 2, "SFR:(-DSF:(-JED:(-OSZ=") || Na(x[1] + 2, "SFR:(-DSF:(-JED:(-OSZp");
    bool enaka = false;
    for (const char *koda : {"SFR:(-DSF:(-JED:(-OSZ", "SFR:(-DSF:(-JED:(-NOZ"})
      if (Na(x[0] + 2, koda) && Na(x[1] + 2, koda)) {
        enaka = true;
        // The first letter after the code, at offset 23, may differ; the three letters at 24 to 26
        // have to be present and equal.
        for (int32_t c = 24; c <= 26; ++c)
          enaka = enaka && Znak(x[0] + c) && Znak(x[0] + c) == Znak(x[1] + c);
      }
    if (!zaimek && !enaka) return false;
  }
  return true;
}

bool JzUporabaOkvirja::OdpriRaven() {
  if (Seznam(1) && (ZastaviceSeznama(1) & 0x400) && Crka(7) != 'c') return false;
  const uint32_t f = s->podrocja[0] ? static_cast<uint32_t>(s->podrocja[0]->prvaVrednost) : 0;
  // The rest is collected in a buffer of its own, since delo is still being read. Only after the
  // walk does it replace the contents of delo.
  RTabela<char> ostane(VELIKOST_BESEDILA_STAVKA);
  uint64_t dolzinaOstale = 0;
  uint64_t dolzinaSklada = std::strlen(vnos->besedilo);
  bool povedek = false, prejsnjiOstane = false;
  const bool lastnost2 = a.VrniLastnostJezika(2) != 0;
  for (int64_t k = Znak(0) == '(' ? 0 : -1; k >= 0; k = NaslednjeVozlisce(k)) {
    const char znak = Znak(k + 1), c5 = Znak(k + 5);
    auto Koda = [&](const char *c) { return Na(k + 2, c); };
    bool premakni;
    if (znak == '-') {
      // Unbound nodes normally stay for the lower verb. The ones listed here go to the stack with
      // the finished level; a "LOCx" does so only before the predicate, and a "PDO" with a clause
      // only if another node follows.
      premakni =
          (Koda("LOC") && (c5 == 'z' || (c5 == 'x' && !povedek))) || Koda("VPR") ||
          (Koda("PDO") && PrviOtrok(k) >= 0 && Na(PrviOtrok(k) + 2, "ODV") && NaslednjeVozlisce(k) >= 0) ||
          (Koda("VEZ") && c5 != ':' && c5 != ';');
    } else {
      premakni = !(Na(k, "(*PVD:(-GSE") && !(f & 0x8)) && !(lastnost2 && znak == '*' && povedek);
    }
    // A "LOCr" goes where the node before it went, so that the two are not torn apart by the
    // split.
    if (premakni && prejsnjiOstane && Na(k, "(*LOCr")) premakni = false;
    if (!premakni && lastnost2 && !povedek && (Koda("PR1") || Koda("PRD") || Koda("PRI") || Koda("POD"))) {
      const int64_t o = PrviOtrok(k);
      if (!(o >= 0 &&
            (Na(o + 2, "ZBR") || Na(o, "(-SFR:(-DSF:(-JED:(-VPR") || Na(o, "(-SFR:(-DSF:(-PFR:(-DPF:(-VPR"))))
        return false;
    }
    if (!premakni && Koda("PVD") && znak != '*') povedek = true;
    prejsnjiOstane = !premakni;
    const int64_t konec = KonecVozlisca(k);
    const uint64_t d = static_cast<uint64_t>(konec - k);
    char *cilj = premakni ? vnos->besedilo : &ostane[0];
    uint64_t &dc = premakni ? dolzinaSklada : dolzinaOstale;
    // No comma may follow the ':' or ';' with which the frame or a "DST" node has just been
    // opened.
    const bool vejica =
        premakni ? (dc > 0 && vnos->besedilo[dc - 1] != ':' && vnos->besedilo[dc - 1] != ';') : dc > 0;
    if (dc + d + 1 >= VELIKOST_BESEDILA_STAVKA) return false;
    if (vejica) cilj[dc++] = ',';
    std::memcpy(cilj + dc, &delo[0] + k, d);
    dc += d;
    cilj[dc] = 0;
  }
  char dst[] = ",(-DST-tv--:";
  // With stevkaRavni 2 and naklon 0x4 the opened node reads ",(2DSTdtv--:". It is left open on
  // purpose: the members of the next levels are appended to it, and Shrani closes it.
  dst[2] = static_cast<char>('0' + stevkaRavni % 10);
  if (s->naklon & 0x4)
    dst[6] = 'd';
  else if (s->naklon & 0x8)
    dst[6] = 'n';
  if (nacinGlagola == 2) {
    dst[8] = 't';
    CrkaSklada(8) = 'v';
  }
  const size_t dd = std::strlen(dst);
  if (dolzinaSklada + dd >= VELIKOST_BESEDILA_STAVKA) return false;
  std::memcpy(vnos->besedilo + dolzinaSklada, dst, dd + 1);
  std::memcpy(&delo[0], &ostane[0], dolzinaOstale);
  dolzina = dolzinaOstale;
  delo[dolzina] = 0;
  ++odprtih;
  return PreklopiRaven();
}

// A relative clause's letter 2: the digit of the member that carries the
// relative word.
bool JzUporabaOkvirja::PoveziOdnosno(int32_t odprtihRavni) {
  CrkaSklada(2) = '1';
  // The word is looked for in delo if no level was opened or if delo contains "PRZ", otherwise in
  // the stack text. The value '1' written before stays in force if nothing is found.
  char *t = (!odprtihRavni || Vsebuje("PRZ")) ? &delo[0] : vnos->besedilo;
  auto Beri = [&](char *b, bool vse) -> bool {
    for (char *q = std::strchr(b, '('); q; q = std::strchr(q + 1, '(')) {
      const char znak = q[1];
      if (!znak) break;
      if (znak == '0') continue;
      const bool pdo = ImaNaMestu(q, 2, "PDO");
      // The scan goes through all opening brackets, nested ones included, and stops at the first
      // digit. "DST" is left out because its digit belongs to the level and not to a member.
      if (znak >= '1' && znak <= '9' && !ImaNaMestu(q, 2, "DST")) {
        CrkaSklada(2) = znak;
        return true;
      }
      if (pdo && (znak == '-' || (vse && znak == '+')) &&
          PoisciVPoddrevesu(q, "(-PRZ", nullptr, nullptr, nullptr, 0) > 0) {
        if (znak == '-') {
          q[1] = 'a';
          CrkaSklada(2) = 'a';
        } else if (const char *r = std::strstr(q, "SFR"); r && r - q >= 2 && r[-1] >= '0' && r[-1] <= '9') {
          CrkaSklada(2) = r[-1];
        } else {
          return false;  // the reading stops with the letter unset
        }
        return true;
      }
    }
    return false;
  };
  // The second pass over delo runs only after a failed search with opened levels, and it ignores
  // "PDO" nodes marked '+'.
  if (!Beri(t, true) && odprtihRavni) Beri(&delo[0], false);
  return true;
}

// Returns 2 when the scorer accepts the finished clause and 0 otherwise. The tests at the top use
// the state of the last level only: a member still without a place, or free adverbials on a list
// whose flag 0x1 forbids them.
int32_t JzUporabaOkvirja::Shrani() {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  if (neumescen) return 0;
  if (nevezanih && L && (static_cast<uint32_t>(L->prvaVrednost) & 0x1)) return 0;
  const char vez = static_cast<char>(s->crkaStavka);
  if (vez == 'l' && CrkaSklada(2) == '-') {
    if (odprtih) {
      // The search starts behind the frame, so the frame's own letters are not examined.
      if (char *q = std::strstr(vnos->besedilo + DOLZINA_OKVIRJA_STAVKA, "(-PRZ")) {
        q[1] = 'q';
        CrkaSklada(2) = 'q';
      }
    } else if (const int64_t q = Najdi("(-PRZ"); q >= 0) {
      Podpisi(q, 'q');
      CrkaSklada(2) = 'q';
    }
  }
  if (JeJezik({0, 6}) && (vez == 'r' || vez == 'l') && s->vrstaOsebka != 2 && s->vrstaOsebka != 3 &&
      CrkaSklada(2) == '-')
    return 0;
  if ((vez == 'x' || vez == 'l') && CrkaSklada(2) != 'q') PoveziOdnosno(odprtih);
  if (CrkaSklada(1) == 'g') PreveriRazredPomena(&delo[0]);
  if (CrkaSklada(1) == 'v' && CrkaSklada(3) == 'o' && CrkaSklada(4) == 'b' && CrkaSklada(8) == 't') return 0;

  const uint64_t glava = std::strlen(vnos->besedilo);
  // One bracket closes the frame, and the first and second opened level add one each: with odprtih
  // 2 the text ends in three.
  const uint64_t zaklepajev = 1 + (odprtih >= 1 ? 1 : 0) + (odprtih >= 2 ? 1 : 0);
  if (glava + dolzina + zaklepajev >= VELIKOST_BESEDILA_STAVKA) return 0;
  std::memcpy(vnos->besedilo + glava, &delo[0], dolzina);
  std::memset(vnos->besedilo + glava + dolzina, ')', zaklepajev);
  vnos->besedilo[glava + dolzina + zaklepajev] = 0;
  dolzina = glava + dolzina + zaklepajev;
  std::memcpy(&delo[0], vnos->besedilo, dolzina + 1);
  // The count before scoring is kept, because a larger count afterwards shows that a candidate was
  // stored, and globina is then its index.
  const int32_t globina = a.steviloOkvirjev;
  int64_t ocena = Ocena();
  const int32_t izid = a.ocenjevalnik->OceniStavek(&delo[0], &ocena, s, 1, 0, zapisi, 0);
  // A second candidate with the other relative object's digit.
  if (podvojena > 0 && a.steviloOkvirjev < 1500 && a.steviloOkvirjev > globina && globina >= 0) {
    // The second candidate starts as a copy of the first and differs in position 6, which is the
    // frame's letter 2. The text in delo gets the same digit before it is scored. The outcome does
    // not affect the return value.
    T_OKVIR_STAVKA::Kopiraj(&a.okvirji[a.steviloOkvirjev], &a.okvirji[globina]);
    const char d = static_cast<char>('0' + podvojena % 10);
    a.okvirji[a.steviloOkvirjev].besedilo[6] = d;
    if (dolzina > 6) delo[6] = d;
    ocena = Ocena();
    a.ocenjevalnik->OceniStavek(&delo[0], &ocena, s, 1, 0, zapisi, 0);
  }
  return izid == 0 ? 2 : 0;
}

// A predicate's participle phrase bound by the lemma of its participle:
// 1 bound, 0 the next argument, -1 refused.
int32_t JzUporabaOkvirja::VeziDelezje(int32_t j, int64_t N) {
  const T_PoDaTkIpReDlOgE *L = s->podrocja[0];
  const int64_t o = PrviOtrok(N);
  if (o < 0 || !Na(o, "(-PFR")) return 0;
  const int64_t d = PrviOtrok(o);
  if (d < 0 || !Na(d, "(-DPF")) return 0;
  int64_t x = PrviOtrok(d);
  // An extra "DOL" node around the participle is stepped through, so that both forms are tested on
  // the same inner node.
  if (x >= 0 && Znak(x) == '(' && Na(x + 2, "DOL")) x = PrviOtrok(x);
  if (x < 0 || Znak(x) != '(') return 0;
  bool vez = false;
  // A conjunction anywhere inside the "PFR" node excludes the "PRVo" form, but has no influence on
  // "PZA".
  for (int64_t i = o + 1, konec = KonecVozlisca(o); i + 4 < konec && !vez; ++i)
    vez = Znak(i) == '(' && Na(i + 2, "VEZ");
  const bool pza = Na(x + 2, "PZA") && Znak(x + 6) == 'o';
  const bool prv = Na(x + 2, "PRVo") && !vez;
  if (!pza && !prv) return 0;
  uint32_t oznaka = 0;
  const int64_t konec = KonecVozlisca(x);
  const uint32_t lema = LemaLista(x, &oznaka);
  if (!lema || lema != static_cast<uint32_t>(L->drugeVrednosti[j])) return 0;
  // The tag after the leaf's last '<'.
  oznaka = 0;
  // LemaLista returned the first tag, but this comparison needs the last one, so the loop
  // overwrites oznaka until the leaf closes.
  for (int64_t i = x; i < konec && Znak(i) != ')'; ++i)
    if (Znak(i) == '<') PreberiSestnajstisko(&delo[0] + i + 1, &oznaka);
  oznaka &= ~OZNAKA_ZASTAVICI;
  const uint32_t t = static_cast<uint32_t>(L->tretjeVrednosti[j]);
  // The lemma already matches here, so a different tag refuses the reading instead of passing the
  // member to the next argument.
  if (t && t != oznaka) return -1;
  Podpisi(N, '*');
  a.OznaciVecbesednaBranja(&delo[0] + N);
  ++polnitve[j];
  return 1;
}

// A "PDO" 'y' bound as a predicative becomes a nominal predicate:
// "(dPDOy:(-PRF:" ... ")" gives "(dPOD:(-PFR:" ... "))" with one "DPF" node
// per part. A part is a run of the "PRF" node's children or of N's later
// children; a conjunction or a "LOC" node ends it and stays between the
// parts. The first part's last word is written "PRV" and its earlier words
// go into a "PRF" node; a later "PRF" part is renamed "DPF" with its last
// word "PRV"; any other later part is wrapped in a "DPF" node with its first
// word "PRV". A later part without a word ends the rebuild, a first part
// without one leaves N as it was. A word holding another word is refused.
bool JzUporabaOkvirja::PrepisiVPovedek(int64_t N) {
  if (!Na(N + 2, "PDOy:(-PRF:")) return false;
  const int64_t prf = N + 7, konec = KonecVozlisca(N);
  // The node must close inside the text.
  {
    int32_t globina = 0;
    for (int64_t i = N; i < konec; ++i) {
      const char c = Znak(i);
      if (c == 0) return false;
      globina += c == '(' ? 1 : c == ')' ? -1 : 0;
      // If the depth reaches 0 before the end, the span holds more than one node, and replacing it
      // would damage the tree.
      if (globina == 0 && i + 1 < konec) return false;
    }
    if (globina != 0) return false;
  }
  auto JeBeseda = [&](int64_t b) {
    return Na(b + 2, "PRS") || Na(b + 2, "PRM") || Na(b + 2, "VPR") || Na(b + 2, "CLE");
  };
  // One child with its span in delo. locilo marks a conjunction or "LOC" node that separates
  // parts, and vPrf tells whether the child came from the "PRF" node or stood after it.
  struct Del {
    int64_t zacetek, konec;
    bool locilo, vPrf;
  };
  std::vector<Del> deli;
  // The children of node x, in order; false when its list is malformed.
  auto Otroci = [&](int64_t x, bool vPrf, bool preskociPrvega) {
    const int64_t ex = KonecVozlisca(x);
    int64_t c = PrviOtrok(x);
    if (c < 0 || Znak(c) != '(') return true;  // no child nodes
    for (bool prvi = true;; prvi = false) {
      const int64_t e = KonecVozlisca(c);
      // The "PRF" node is N's first child and has been split up already, so the pass over N leaves
      // it out.
      if (!(prvi && preskociPrvega)) deli.push_back({c, e, Na(c, "(-VEZ") || Na(c, "(-LOC"), vPrf});
      if (Znak(e) == ',' && Znak(e + 1) == '(') {
        c = e + 1;
        continue;
      }
      return Znak(e) == ')' && e + 1 == ex;
    }
  };
  if (!Otroci(prf, true, false) || !Otroci(N, false, true)) return false;
  // No first part: the "PRF" node holds no word before a separator.
  if (deli.empty() || deli[0].locilo || !deli[0].vPrf) return true;

  // A word's chain: the nodes holding it inside its part, outermost first,
  // then the word itself.
  using Veriga = std::vector<int64_t>;
  auto Besede = [&](int64_t od, int64_t doo, std::vector<Veriga> *besede) {
    Veriga odprti;
    std::vector<bool> vBesedi;
    for (int64_t i = od; i < doo; ++i) {
      if (Znak(i) == '(') {
        const bool beseda = JeBeseda(i);
        // The state is handed down to nested nodes, so a word is recognised as lying inside
        // another one at any depth.
        const bool znotraj = !vBesedi.empty() && vBesedi.back();
        if (beseda && znotraj) return false;
        odprti.push_back(i);
        vBesedi.push_back(beseda || znotraj);
        if (beseda) besede->push_back(odprti);
      } else if (Znak(i) == ')' && !odprti.empty()) {
        odprti.pop_back();
        vBesedi.pop_back();
      }
    }
    return true;
  };
  auto Kos = [&](int64_t od, int64_t doo) {
    return std::string(&delo[0] + od, static_cast<size_t>(doo - od));
  };

  std::string t = std::string("(") + Znak(N + 1) + "POD:(-PFR:";
  bool prvi = true, konecPrepisa = false, locilo = true;
  for (size_t i = 0; i < deli.size();) {
    if (!locilo) t += ',';
    locilo = false;
    if (deli[i].locilo || konecPrepisa) {
      t += Kos(deli[i].zacetek, deli[i].konec);
      ++i;
      continue;
    }
    // A part ends at a separator and also where the children of the "PRF" node give way to the
    // later children of N.
    size_t j = i + 1;
    while (j < deli.size() && !deli[j].locilo && deli[j].vPrf == deli[i].vPrf) ++j;
    const int64_t od = deli[i].zacetek, doo = deli[j - 1].konec;
    std::vector<Veriga> besede;
    if (!Besede(od, doo, &besede)) return false;
    std::string k = Kos(od, doo);
    auto Mesto = [&](int64_t p) { return static_cast<size_t>(p - od); };
    if (besede.empty()) {
      // Nothing has been written to delo up to this point, so leaving here keeps the node
      // unchanged although the result is true.
      if (prvi) return true;
      konecPrepisa = true;
      t += k;
    } else if (prvi) {
      const Veriga &F = besede.front(), &L = besede.back();
      k.replace(Mesto(L.back()), 5, "(-PRV");
      if (besede.size() >= 2) {
        size_t c = 0;
        while (c < F.size() && c < L.size() && F[c] == L[c]) ++c;
        // c is the first depth at which the chains of the first and last word part, so F[c] and
        // L[c] are siblings. The bracket for the new node goes in front of the comma before L[c],
        // and without that comma the shape is refused.
        if (c >= F.size() || c >= L.size() || Znak(L[c] - 1) != ',') return false;
        // The insertion further right comes first, so the position of F[c] stays valid.
        // "(-PRS:a),(-PRS:b)" becomes "(-PRF:(-PRS:a)),(-PRV:b)".
        k.insert(Mesto(L[c] - 1), ")");
        k.insert(Mesto(F[c]), "(-PRF:");
      }
      t += "(-DPF:" + k + ")";
    } else if (j == i + 1 && Na(od + 2, "PRF")) {
      k.replace(2, 3, "DPF");
      const int64_t L = besede.back().back();
      if (Na(L + 2, "PRS") || Na(L + 2, "PRM")) k.replace(Mesto(L) + 2, 3, "PRV");
      t += k;
    } else {
      const int64_t X = besede.front().back();
      k.replace(Mesto(X), 5, "(-PRV");
      t += std::string("(") + Znak(X + 1) + "DPF:" + k + ")";
    }
    prvi = false;
    i = j;
  }
  if (prvi) return true;
  t += "))";
  const int64_t staro = konec - N;
  if (dolzina - static_cast<uint64_t>(staro) + t.size() >= VELIKOST_BESEDILA_STAVKA) return false;
  // As in ZdruziPredloga, the tail is moved before the new text is written, and the extra byte
  // carries the terminator along.
  std::memmove(&delo[0] + N + t.size(), &delo[0] + konec, dolzina - static_cast<uint64_t>(konec) + 1);
  std::memcpy(&delo[0] + N, t.data(), t.size());
  dolzina = dolzina - static_cast<uint64_t>(staro) + t.size();
  return true;
}
