// JzAnaliza1, applying a clause frame: admission. The state is tested
// against the frame, the letters that follow from it are written, the
// reflexive particle may be read as a passive, and the verb mode is fixed
// (lang/parser/analiza1.h lists its files).
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/uporabaokvirja.h"

namespace {
// The check for zero is needed because strchr also finds the terminating NUL, which would make an
// unset letter match any set.
bool Med(char c, const char *crke) { return c && std::strchr(crke, c) != nullptr; }
constexpr const char *kVezniki = "dkloprx";

// The low six bits tell whether a place is set; 0x40 and 0x80 are separate marks. So 0x40 alone is
// not set, while 0x41 is.
bool Nastavljeno(uint8_t mesto) { return (mesto & 0x3f) != 0; }
}  // namespace

// The order matters: letters first, then PreveriMesta, the passive reading, the verb mode, and
// last the adverbial order. It leaves nacinGlagola, povratno and ls for SprejmiSeznam. Letters and
// sprememba may already have changed when it returns false.
bool JzUporabaOkvirja::Sprejmi() {
  const char *t = s->besedilo ? s->besedilo : "";
  const uint64_t n = s->besedilo ? s->dolzinaBesedila : 0;
  const char spol = s->crke[0], oseba = s->crke[3];
  const uint8_t vrsta = s->vrstaOsebka;
  const char vez = static_cast<char>(s->crkaStavka);
  auto V = [&](const char *niz) { return VsebujeDo(t, n, niz); };

  if (JeJezik({0, 6}) && spol == 's' && (oseba == 'p' || oseba == 'd') && vrsta == 2) return false;
  ls = Crka(1) == 'l' && Crka(2) == 's';
  if (char o = static_cast<char>(s->opombaOsebka)) {
    // Decides the two open notes: 'x' becomes 'e' with one of these nodes and 'g' without, 'y'
    // becomes 'd' or 'f'. Other notes are written unchanged.
    const bool povedek = V("GPO:") || V("POD:") || V("NPD:");
    if (o == 'x')
      o = povedek ? 'e' : 'g';
    else if (o == 'y')
      o = povedek ? 'd' : 'f';
    Crka(15) = o;
    if (o == 'b' || o == 'c') sprememba = -100000000;
  }
  if (s->crkaPovedka) {
    if (a.jezik == 10 && vez == 'd') {
      Crka(1) = 'v';
      Crka(3) = 'o';
      if (Crka(5) == 'k') sprememba += 500000000;
    } else if (Med(vez, kVezniki)) {
      return false;
    } else if (Crka(1) != 'a') {
      Crka(1) = 'v';
    }
  }
  if ((s->zastavice & 0x80000) && !(s->zastavice & 0x10000)) return false;
  if (s->sklonPriredja && s->sklonPriredja != '*') return false;
  if (Med(vez, kVezniki)) {
    if (Crka(1) == 'l') return false;
    // 'l' and 'x' are written as 'r', 'k' as 'd', and the remaining connective letters as
    // themselves.
    Crka(1) = (vez == 'l' || vez == 'x') ? 'r' : (vez == 'k' ? 'd' : vez);
    if (vez == 'd' || vez == 'k') {
      if (const char *p = std::strstr(t, "(-VEZo")) {
        // The pattern takes offsets 0 to 5, so offset 7 skips one character after it. At the end
        // of the text the result is zero and letter 2 stays as it was.
        const char c = ZnakBesedila(t, n, (p - t) + 7);
        if (c) Crka(2) = c;
      }
    }
    if (Crka(5) == 'v') sprememba -= 1000000;
  }
  if ((s->zastavice & 0x1000) && (s->cleni[CLEN_VEZ] == 0 || (s->cleni[CLEN_VEZ] & 0x10))) return false;
  if (oseba == 'P' || oseba == 'D') return false;
  if (s->zadrzaniStavek && s->zadrzaniStavek->crke[0] && s->sklon2 && !s->sklon1) return false;

  // Has to run before the passive reading, which may clear the GSE_E bit that PreveriMesta reads.
  if (!PreveriMesta()) return false;

  // The reflexive particle as a passive sign.
  const uint32_t z1 = ZastaviceSeznama(0), z2 = ZastaviceSeznama(1), z3 = ZastaviceSeznama(2);
  const bool ima2 = Seznam(1) != nullptr, ima3 = Seznam(2) != nullptr;
  const uint8_t oblika = s->sklon1, oblika2 = s->sklon1b;
  uint8_t &gse = s->cleni[CLEN_GSE];
  bool B = false;
  if (JeJezik({0, 6}))
    B = ima2 && !ima3 && !(z2 & (0x2000 | 0x8)) && ImaVrsto(Seznam(1), 5, 0x1) &&
        !(s->zastavice & (STAVEK_BREZ_OSEBKA | STAVEK_GOVOR));
  const bool slovensko = JeJezik({0, 6}) && (gse & GSE_E);
  bool opravljeno = false;
  if (s->lastnikiSeznamov[0] && slovensko) {
    // The particle is free for a passive when the sole verb's list does not claim it, or when a
    // form is 'r' and neither list claims it.
    const bool p14 = (oblika == 0 && !(z1 & 0x8)) ||
                     (ima2 && (oblika == 'r' || oblika2 == 'r') && !(z1 & 0x8) && !(z2 & 0x8));
    // Otherwise a further form other than 'r' may take it, provided the later lists do not claim
    // it and the first does not either, or B holds.
    const bool p15 = !p14 && ima2 && ((oblika && oblika != 'r') || (oblika2 && oblika2 != 'r')) &&
                     !(z2 & 0x8) && (!ima3 || !(z3 & 0x8)) && (!(z1 & 0x8) || B);
    if (p14) {
      if ((Crka(1) == 'l' && (Crka(2) == 'r' || Crka(2) == 'd')) || Crka(8) == 'T' || Crka(8) == 't' ||
          (s->zastaviceVezljivosti & 0x8))
        return false;
      // The bit is used up by the passive; left set, SprejmiSeznam would still look for a list
      // that takes it.
      gse &= static_cast<uint8_t>(~GSE_E);
      Crka(8) = oblika ? 'T' : 't';
      sprememba -= 20;
      povratno = 1;
      opravljeno = true;
    } else if (p15) {
      if (Crka(8) == 'T' || Crka(8) == 't' || (s->zastaviceVezljivosti & 0x8)) return false;
      // If the first list claims the particle, its bit must stay, so the second one is used up
      // instead; with no second one the reading costs 1000.
      if (!(z1 & 0x8))
        gse &= static_cast<uint8_t>(~GSE_E);
      else if (gse & GSE_E2)
        gse &= static_cast<uint8_t>(~GSE_E2);
      else
        sprememba -= 1000;
      Crka(8) = 'T';
      povratno = 1;
      sprememba -= 20;
      opravljeno = true;
    }
  }
  if (!opravljeno) {
    const bool r = oblika == 'r' || oblika2 == 'r';
    if (((!r || Crka(8) != 't') && oblika && V("(*PVD:(-GNP") && !V("(0NPD:(-PFR:")) || (r && Crka(8) == 't'))
      Crka(8) = 'T';
  }
  // 'T' is a temporary mark for a passive on the second verb. It is turned into 't' here, and the
  // difference lives on in nacinGlagola.
  if (Crka(8) == 'T') {
    Crka(8) = 't';
    nacinGlagola = 2;
  } else if (Crka(8) == 't') {
    nacinGlagola = 1;
  } else {
    nacinGlagola = 0;
    // Links 1 to 3 exist only with a passive; SprejmiSeznam tests their list flags just in modes 1
    // and 2.
    if (s->cleni[CLEN_POVEZAVA] >= 1 && s->cleni[CLEN_POVEZAVA] <= 3) return false;
  }

  crka5 = Crka(5);
  if (s->sklon1 && s->sklon1 != s->sklon2) return false;
  if (s->sklon1b && s->sklon1b != s->sklon2b) return false;
  if ((s->zastavice & STAVEK_GOVOR) && (s->zastaviceVezljivosti & 0x8)) return false;
  // Each demanded bit must be present: a demand of 0x5 against flags holding 0x1 fails at 0x4.
  for (uint8_t b : {0x1, 0x2, 0x4})
    if ((s->zahtevaniCleni & b) && !(s->zastavice & b)) return false;
  if (Crka(1) == 'v' && Crka(4) == 'b' && Crka(8) == 't') return false;
  return PreveriRedPrislovov();
}

// Checks the place bytes in languages 0 and 10; others pass at once. Readings that are possible
// but unlikely stay in with a lower sprememba.
bool JzUporabaOkvirja::PreveriMesta() {
  const uint8_t di = s->cleni[CLEN_MESTO_DI], t = s->prislovnaMestaT[0], t2 = s->prislovnaMestaT[1];
  const bool diN = Nastavljeno(di), tN = Nastavljeno(t), t2N = Nastavljeno(t2);
  const bool govor = s->zastavice & STAVEK_GOVOR, govor2 = s->zastavice & STAVEK_GOVOR2;
  const bool oblika = s->sklon1 != 0, gse = s->cleni[CLEN_GSE] & GSE_E;
  const int64_t V = sprememba - 10000000;
  if (a.jezik != 0 && a.jezik != 10) return true;

  if (a.jezik == 0 && diN && s->vrstaOsebka != 1) return false;
  if (a.jezik == 10 && diN && !(s->zastavice & 0x4)) return false;
  if (tN) {
    if (t2N && !govor2) {
      if (!(govor && oblika)) return false;
    } else if (!govor) {
      if (oblika && !gse)
        sprememba = V;
      else if (!oblika && !gse)
        return false;
    }
  }
  // Adds to the penalty above: with both places set, GOVOR2, a further form and neither GOVOR nor
  // GSE_E, the total is 20000000.
  if (t2N && !govor && oblika && !gse) sprememba -= 10000000;

  if (a.jezik == 0) {
    if ((diN && (di & 0x80)) || (tN && (t & 0x80)) || (t2N && (t2 & 0x80))) return false;
    const bool c1 = govor2 || !(t & 0x80) || !t2N;
    // Mark 0x40 without a set place fails unless vrstaOsebka is 0, so di = 0x40 with vrstaOsebka 2
    // is refused.
    const bool c2 = s->vrstaOsebka == 0 || diN || !(di & 0x40);
    const bool c3 = !govor || ((tN || !(t & 0x40)) && (t2N || !(t2 & 0x40)));
    // In language 0 a set place also needs mark 0x40: 0x41 passes and 0x01 does not. Language 10
    // has no such rule.
    const bool c4 = (!diN || (di & 0x40)) && (!tN || (t & 0x40)) && (!t2N || (t2 & 0x40));
    return c1 && c2 && c3 && c4;
  }
  if ((diN && (di & 0x80)) || (tN && (t & 0x80))) return false;
  const bool c1 = !t2N || !(t2 & 0x80);
  const bool c2 = govor2 || !(t & 0x80) || !t2N;
  const bool c3 = !(s->zastavice & 0x4) || diN || !(di & 0x40);
  if (!(c1 && c2 && c3)) return false;
  if (!govor) return true;
  return (tN || !(t & 0x40)) && (t2N || !(t2 & 0x40));
}

// Languages whose property 6 is set: adverbials after the clause's object
// and the order of manner, cause and place adverbials before it.
bool JzUporabaOkvirja::PreveriRedPrislovov() {
  if (!a.VrniLastnostJezika(6) || s->cleni[CLEN_PDO] == 0 || !s->besedilo || s->dolzinaBesedila == 0)
    return true;
  const char *t = s->besedilo;
  const uint64_t n = s->dolzinaBesedila;
  int32_t nacin = 0, podnacin = 0, w = 0;
  bool predmet = false;
  int64_t k = 0;
  // Each turn handles one top-level node and then skips its whole subtree and a following comma,
  // so nested nodes are not counted.
  while (ZnakBesedila(t, n, k) == '(') {
    auto Na = [&](int64_t o, const char *niz) { return ImaNaMestu(t, static_cast<int32_t>(k + o), niz); };
    const char crka = ZnakBesedila(t, n, k + 5);
    if (Na(2, "PDO") && !Med(crka, "opw")) {
      if (predmet) return false;
      // An object with no counted node before it sets no mode, so what follows it costs nothing.
      if (w > 0) {
        const char za = ZnakBesedila(t, n, k + 6);
        if ((za == ':' || za == ';') && Na(9, "PZV"))
          nacin = 3;
        else if (crka == 'n' && nacin == 0)
          nacin = 1;
        else if (nacin != 3) {
          nacin = 2;
          if (crka == 'c') podnacin = Na(7, "(-PRF:(-PRS") ? 1 : 2;
        }
      }
    } else if (Na(2, "PPR") || Na(2, "LOC") || (Na(2, "VEZ") && crka == 'z')) {
      // neither counted nor an object
    } else {
      // From such a node on, following nodes are exempt from the penalties until a (0PVD node, and
      // a further counted object is refused.
      if (Na(2, "PR") && crka == ':' && Na(6, "(") && Na(8, "ODVp")) predmet = true;
      if (Na(0, "(0PVD")) predmet = false;
      if (!predmet) {
        if (nacin == 3) return false;
        // The mode persists, so each later counted node pays again: in mode 1, two of them cost
        // 200000.
        if (nacin == 2) sprememba -= podnacin == 1 ? 300000 : (podnacin == 2 ? 40000000 : 50000000);
        if (nacin == 1) sprememba -= 100000;
      }
      ++w;
    }
    k += DolzinaPoddrevesa(t + k, 0);
    if (ZnakBesedila(t, n, k) == ',') ++k;
  }
  return true;
}
