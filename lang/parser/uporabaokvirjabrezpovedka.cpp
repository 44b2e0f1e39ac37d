// JzAnaliza1, applying a clause frame: the frame on the stack and the
// clauses without a predicate verb, whose members are numbered directly
// (lang/parser/analiza1.h lists its files).
#include <cstdio>
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/uporabaokvirja.h"

// Puts the frame on the stack text and finishes clauses whose members can be numbered without an
// argument list. PostaviNaSklad copies the frame, adjusts its letters and sets the scores
// sprememba and ocenaN. BrezPovedka relies on those letters and scores: it rules out clauses by
// their flags, lets OstevilciClene write a digit on the members, then joins frame and members and
// calls the scorer. The frame's letter 2 is shared by these steps; '-' means that no relative word
// has claimed it yet.
bool JzUporabaOkvirja::PostaviNaSklad() {
  std::memcpy(vnos->besedilo, okvir_, DOLZINA_OKVIRJA_STAVKA + 1);
  if (CrkaSklada(1) == 'd' && CrkaSklada(2) == 'g') {
    CrkaSklada(1) = 'j';
    CrkaSklada(2) = '-';
  }
  if (s->crkaStavka == 'g') {
    CrkaSklada(3) = 'o';
    if (s->varianta == 2) return false;
  } else if (s->varianta == 2 && !(s->iskalneZastavice & ISKANJE_PREMAKNJEN)) {
    CrkaSklada(3) = 'o';
  }
  const bool z8 = s->iskalneZastavice & 0x08;
  if (CrkaSklada(1) == 'v' && Vsebuje("(*VPRa")) {
    CrkaSklada(3) = 'o';
    bool sama = false;
    if (JeJezik({0, 6}) && a.segmenti && a.trenutniSegment >= 0 && a.trenutniSegment < NAJVEC_SEGMENTOV) {
      char b[24];
      std::snprintf(b, sizeof b, "[%d]", a.segmenti[a.trenutniSegment].zacetek);
      // The start of the current segment is looked for as a complete bracket: with start 4 the
      // text must contain "[4]", so a list such as "[4,5]" does not count. The larger cost does
      // not fit into 32 bits.
      sama = Vsebuje(b);
    }
    sprememba -= sama ? 5002001000LL : 2001000;
  } else if (a.jezik == 2 && Na(0, "(-OSB:(-SFR:(-DSF:(-JED:(-OSZ") && z8) {
    CrkaSklada(3) = 'o';
    sprememba += 100000;
  } else if (JeJezik({0, 1, 6}) && CrkaSklada(1) == 'v' && z8) {
    if (Vsebuje("(*VPRv")) {
      sprememba -= 10000000;
    } else {
      CrkaSklada(3) = 'o';
      sprememba += 11000000;
    }
  } else if (a.jezik == 1 && Vsebuje("JED:(-VPR") && z8) {
    sprememba += Vsebuje("(*VPRv") ? -10000000 : 11000000;
  }
  if (a.jezik == 1 && CrkaSklada(5) == 'k') sprememba -= 20000000;
  // A second total, 500000000 lower than the first, is kept ready. BrezPovedka swaps it in when
  // letter 9 is 't', a special sense was found, letter 4 is set and the text has a "(0" node.
  ocenaN = sprememba - 500000000;
  return true;
}

// Returns 1 only if the scorer accepted the numbered clause. 0 stands both for a clause ruled out
// by its flags and for one refused later. The flag tests at the top change nothing, but the steps
// after them may already have altered marks and frame letters when 0 is returned.
int32_t JzUporabaOkvirja::BrezPovedka() {
  const uint32_t z = s->zastavice;
  const uint8_t gse = s->cleni[CLEN_GSE];
  if (z & 0x1) return 0;
  if (z & STAVEK_GOVOR2) return 0;
  if ((z & STAVEK_BREZ_OSEBKA) && (z & STAVEK_GOVOR)) return 0;
  if (s->stanje) return 0;
  if ((gse & GSE_E) && (z & STAVEK_GOVOR)) return 0;
  if ((gse & GSE_I) && (z & 0x4)) return 0;
  if ((gse & GSE_E) && (gse & GSE_I)) return 0;
  if (gse & (GSE_E2 | GSE_I2)) return 0;
  if ((z & 0x80) && (s->zastaviceVezljivosti & 0x80)) return 0;
  if (s->sklon1) return 0;
  if (nacinGlagola == 2) return 0;
  if (a.jezik == 4 && (z & 0x4)) return 0;
  if (ls) return 0;
  if (s->cleni[CLEN_POVEZAVA] >= 2) return 0;
  if (z & 0x400000) return 0;

  if (JeJezik({0, 6, 10})) {
    const int32_t pomen = CrkaSklada(9) == 't' || CrkaSklada(9) == 'n' ? a.PoisciPosebniPomen(&delo[0]) : 0;
    if (CrkaSklada(9) == 't' && pomen > 0) {
      if (Vsebuje("(*LOCy")) return 0;
      if (CrkaSklada(4) != '-' && Vsebuje("(0")) sprememba = ocenaN;
      CrkaSklada(16) = 'n';
    } else if (CrkaSklada(9) == 'n' && pomen == 1) {
      CrkaSklada(9) = 't';
    }
  }
  if (!OstevilciClene()) return 0;

  const char vez = static_cast<char>(s->crkaStavka);
  if (vez == 'l' && CrkaSklada(2) == '-') {
    const int64_t q = Najdi("(-PRZ");
    if (q >= 0) {
      Podpisi(q, 'q');
      CrkaSklada(2) = 'q';
    }
  }
  if ((vez == 'r' || vez == 'l') && s->vrstaOsebka != 3 && CrkaSklada(2) == '-' && a.jezik != 10) return 0;
  if (CrkaSklada(1) == 'g' && !PreveriRazredPomena(&delo[0])) return 0;
  if (s->cleni[CLEN_POMOZNI] || s->vrstaPovedka || s->cleni[CLEN_NEDOLOCNIK]) vnos->besedilo[1] = '=';

  // The stack text: the frame, the members and ")".
  const size_t glava = std::strlen(vnos->besedilo);
  // Room is needed for the frame, the members, one closing bracket and the terminator. One bracket
  // is enough, since the frame opens a single node and the members are complete nodes.
  if (glava + dolzina + 1 >= VELIKOST_BESEDILA_STAVKA) return 0;
  std::memcpy(vnos->besedilo + glava, &delo[0], dolzina);
  vnos->besedilo[glava + dolzina] = ')';
  vnos->besedilo[glava + dolzina + 1] = 0;
  dolzina = glava + dolzina + 1;
  std::memcpy(&delo[0], vnos->besedilo, dolzina + 1);
  int64_t ocena = Ocena();
  return a.ocenjevalnik->OceniStavek(&delo[0], &ocena, s, 0, 0, zapisi, 0) == 0 ? 1 : 0;
}

bool JzUporabaOkvirja::OstevilciClene() {
  const uint32_t z = s->zastavice;
  const bool val8 = s->zastaviceVezljivosti & 0x8;
  const bool p14 = a.VrniLastnostJezika(14) != 0;
  const bool nikalni = (z & 0x10000) && p14;
  const bool A = a.jezik == 2 && Vsebuje("(-PRI") && Vsebuje("(-PRD");
  const char vez = static_cast<char>(s->crkaStavka);
  for (int64_t k = Znak(0) == '(' ? 0 : -1; k >= 0; k = NaslednjeVozlisce(k)) {
    const int64_t otrok = PrviOtrok(k);
    const bool odnosni = vez == 'r' && s->vrstaOsebka != 3 && otrok >= 0 &&
                         Na(otrok, "(-SFR:(-DSF:(-JED:(-OSZ") && Znak(otrok + 23) != 'p';
    // Letter 2 can be claimed only once. A second relative pronoun finds it taken, and the caller
    // then refuses the whole numbering.
    auto Zahtevaj = [&](char d) {
      if (CrkaSklada(2) != '-') return false;
      CrkaSklada(2) = d;
      return true;
    };
    auto Ostevilci = [&](char d) {
      Podpisi(k, d);
      if (vez == 'l' && otrok >= 0 && Na(otrok, "(-SFR:(-DSF:(-JED:(-PRZ")) CrkaSklada(2) = d;
    };
    auto Koda = [&](const char *c) { return Na(k + 2, c); };
    const char c5 = Znak(k + 5), c6 = Znak(k + 6);
    const bool enaCrka = c6 == ':' || c6 == ';';
    // The order of these branches carries meaning. "PR2" is accepted under nikalni first, and a
    // "PR2" that gets past that branch is refused further down; "PR4" is likewise split into a
    // plain case and a nikalni case that always takes '2'.
    if (Koda("PR3")) {
      if (odnosni && !Zahtevaj('3')) return false;
      Ostevilci('3');
    } else if (Koda("PR2") && nikalni) {
      if (val8 || nacinGlagola != 0) return false;
      if (odnosni && !Zahtevaj('2')) return false;
      Ostevilci('2');
    } else if (Koda("VPR") && c5 == 'p' && c6 == 'd') {
      Podpisi(k, '3');
    } else if (Koda("OSB")) {
      const char d = nacinGlagola == 0 ? '1' : (A ? '3' : '2');
      if (vez == 'r' && (s->vrstaOsebka == 2 || s->vrstaOsebka == 3)) CrkaSklada(2) = d;
      Ostevilci(d);
    } else if (Koda("PR2")) {
      return false;
    } else if (Koda("VPR") && c5 == 'p' && c6 == 'r') {
      if (!JeJezik({0, 6}) || val8 || !(z & 0x10000) || nacinGlagola != 0) return false;
      Podpisi(k, '2');
    } else if (Koda("PR4") && !nikalni) {
      if (val8) return false;
      char d = '2';
      if (nacinGlagola != 0) {
        if (a.jezik != 10) return false;
        d = '1';
      }
      if (odnosni && !Zahtevaj(d)) return false;
      Ostevilci(d);
    } else if (Koda("PR4")) {
      if (!(z & 0x40) && Znak(k + 5) == ':') delo[k + 5] = ';';
      if (odnosni && !Zahtevaj('2')) return false;
      Podpisi(k, '2');
    } else if (Koda("VPR") && c5 == 'p' && c6 == 't') {
      if (val8) return false;
      if (JeJezik({0, 6}) && ((z & 0x10000) || nacinGlagola != 0)) return false;
      if (a.jezik == 2 && nacinGlagola != 0 && !A) return false;
      Podpisi(k, '2');
    } else if (Koda("PRI")) {
      if (nacinGlagola != 0) return false;
      Podpisi(k, '3');
    } else if (Koda("PRD")) {
      if (!(nacinGlagola == 0 || A)) return false;
      Podpisi(k, '2');
    } else if (Koda("GOV") || Koda("POK") || (Koda("PDO") && c5 == 'l')) {
      return false;
    } else if (Koda("PDO") && c5 == 'y') {
      // The test reads okvir_ and not the stack text, because PostaviNaSklad has already rewritten
      // the letters 'd' and 'g' there to 'j' and '-'.
      if (std::strncmp(okvir_, "(-STAdg", 7) != 0) return false;
    } else if (Koda("PDO") && enaCrka && nacinGlagola != 0 && s->cleni[CLEN_POVEZAVA] && Znak(k + 8) == '+' &&
               Na(k + 9, "PZV") && Na(k + 15, "PRE")) {
      // The first ')' from k + 18 closes the "PRE" node, so the noun phrase must start two
      // characters later, after the comma. It gets '1' and the phrase around it '+'.
      const int64_t z1 = Najdi(")", k + 18);
      if (z1 < 0 || Znak(z1 + 1) != ',' || Znak(z1 + 2) != '(') return false;
      Podpisi(z1 + 2, '1');
      Podpisi(k, '+');
    }
  }
  return true;
}

// The sense-class check: the reading stops at the first leaf whose first
// sense falls in the class of parameter 25 or 26, and the member digit
// before it becomes letter 2 (letter 1 'o').
bool JzUporabaOkvirja::PreveriRazredPomena(const char *t) {
  JzZbirka *z = a.zbirka;
  if (!z || !t) return true;
  const int32_t p25 = z->VrniParameter(25), p26 = z->VrniParameter(26);
  char stevka = 0;
  for (int64_t k = 0; t[k];) {
    // Nodes marked '*' are skipped as a whole, so neither their senses nor the digits inside them
    // take part in the check.
    if (t[k] == '(' && t[k + 1] == '*') {
      k += DolzinaPoddrevesa(t + k, 0);
      continue;
    }
    if (t[k] == '(' && t[k + 1] >= '1' && t[k + 1] <= '9') stevka = t[k + 1];
    if (t[k] == '{') {
      const uint32_t pomen = PrviPomenLista(t + k);
      if (pomen) {
        uint32_t razred = 0;
        z->VrniPodatkeVzorca(pomen, nullptr, nullptr, nullptr, nullptr, &razred, nullptr);
        const uint32_t id = razred ? razred : pomen;
        if (id == static_cast<uint32_t>(p25) || id == static_cast<uint32_t>(p26)) {
          if (stevka) {
            CrkaSklada(1) = 'o';
            CrkaSklada(2) = stevka;
          }
          return true;
        }
      }
    }
    ++k;
  }
  return true;
}
