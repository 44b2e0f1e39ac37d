// JzAnaliza1, the non-finite verb chain of a clause (lang/parser/analiza1.h
// lists its files): infinitive and participle groups that move the clause
// stage ("IGP", "IGR", "IGS", "IGM") and a participle that stands as the
// predicate where no stage is active ("GDE").
#include <initializer_list>

#include "lang/parser/drevo.h"
#include "lang/parser/stavekenote.h"
#include "lang/parser/stopnje.h"
#include "lang/records/podatkibesedila.h"

namespace {

// Adds an infinitive or participle group to the clause as a node under "(0PVD:". Each Enota method
// checks that the clause is open and has no main verb or non-finite form yet, stores its own code
// in Nedolocnik, joins the member and its agreement, writes the node and ends with e.Rep.
// EnotaIGP, EnotaIGR, EnotaIGS and EnotaIGM share OdpriSkupino for the entry test, and the first
// three share PridruziSkupino for the joining. EnotaGDE has its own entry test, which turns away a
// clause with an active stage. State is changed before the last checks, so a clause that got 0 may
// be half altered.
constexpr int32_t kSL = TJT_JEZIK_SL;
constexpr int32_t kEN = TJT_JEZIK_EN;
constexpr int32_t kSQ = TJT_JEZIK_SQ;

// What every stage-moving group refuses.
bool OdpriSkupino(JzEnotaStavka &e) {
  // A non-zero Nedolocnik or GlavniGlagol refuses, so whatever code a group stores keeps a second
  // one out while it stands.
  const T_STANJE_ANALIZE &c = e.c;
  return e.Odprta() && !(e.Vez() & 1) && !e.GlavniGlagol() && !e.Nedolocnik() && !(c.stanje & 0xC0) &&
         !e.VrstaPVP() && !(c.zastavice & 0x1000) && !(c.oblika == 0x41 && c.vrstaClena == 3);
}

// The member step, the required form letter, the agreement; the lock
// unless `brezZaklepa`.
bool PridruziSkupino(JzEnotaStavka &e, int32_t element, bool brezZaklepa) {
  // Counts the member before Clen runs. The sklon2 test must follow Clen, because it looks at the
  // state that step leaves; a letter still standing there refuses the group.
  ++e.c.steviloGlagolov;
  if (!e.Clen(element) || e.c.sklon2 || !e.Zdruzi(e.Ujemanje())) return false;
  return brezZaklepa || e.Zaklep();
}

// The terms of a Slovenian 'l' participle by its word; false refuses.
bool BesedaDeleznika(JzEnotaStavka &e) {
  // Forms are compared in the spelling of the text, in which accented letters are character
  // entities.
  auto Ena = [&](std::initializer_list<const char *> oblike) {
    for (const char *b : oblike)
      if (e.Beseda(b)) return true;
    return false;
  };
  // The first matching branch decides, and its amount adds to the 50000000 EnotaIGP has already
  // charged. "obolel" behind a comma ends at -10000000, "prispel" without one at -60000000. Behind
  // a comma the other listed words lose their special treatment and fall to the last branch.
  const bool poVejici = e.Prejsnja("!,");
  const bool obolel = Ena({"obolel", "obolela", "obolele", "oboleli", "obolelo"});
  if (!poVejici && Ena({"pre&zcaron;ivel", "pre&zcaron;ivela", "pre&zcaron;ivele", "pre&zcaron;iveli",
                        "pre&zcaron;ivelo"}))
    e.Ocena(-5000000000);
  else if (!poVejici && Ena({"prispel", "prispela", "prispele", "prispeli", "prispelo"}))
    e.Ocena(-10000000);
  else if (!poVejici && obolel)
    e.Ocena(-500000000);
  else if (poVejici && obolel)
    e.Ocena(40000000);
  else if (!poVejici && Ena({"stekel", "stekla", "stekle", "stekli", "steklo"}))
    return false;
  else
    e.Ocena(-2500000000);
  return true;
}

}  // namespace

// Letter 15 selects the code to store and, for 't', a separate stage column. The column is tested
// early with Stolpec, but the step itself is taken by Stopnja only after the word terms have
// passed.
int32_t EnotaIGP(JzEnotaStavka &e) {
  const int32_t jz = e.Jezik();
  if (!OdpriSkupino(e) || !e.Lastnost6()) return 0;
  int32_t stolpec = STOPNJA_STOLPEC_IGP;
  uint8_t nedolocnik;
  switch (e.L(15)) {
    case 't':
      stolpec = STOPNJA_STOLPEC_IGP_T;
      nedolocnik = 2;
      break;
    case 'n': nedolocnik = 3; break;
    case 'l': nedolocnik = 6; break;
    case 'p':
      if (e.Argumentov() < 1) return 0;
      nedolocnik = 100;
      // Class 'G' turns a 'p' group from code 100 into 1, which needs a second argument and brings
      // back both the lock and the "IGG" label.
      if (e.RazredPomena(0) == 'G') {
        if (e.Argumentov() < 2) return 0;
        nedolocnik = 1;
      }
      break;
    default: return 0;
  }
  if (!e.Stolpec(stolpec)) return 0;
  if (e.L(15) == 'l') {
    e.Ocena(-50000000);
    if (jz == kSL && !BesedaDeleznika(e)) return 0;
  }
  e.Nedolocnik() = nedolocnik;
  if (!e.Pomenski()) e.Ocena(-10000);
  if (!e.Stopnja(stolpec)) return 0;
  if (!PridruziSkupino(e, jz == kSQ ? e.Zadnji() : 0, nedolocnik == 100)) return 0;
  if (!e.Vozel(nedolocnik == 100 ? "(0PVD:(-IPP:" : "(0PVD:(-IGG:", jz == kSQ ? 2 : 1, 0)) return 0;
  if (jz == kSQ && e.L(21) == 'n') e.Ocena(-200000000);
  // Vozel was given 0 as its last argument, so the two brackets opened by the head are closed by
  // hand; the methods that pass 2 add none.
  if (!e.Dodaj("))")) return 0;
  return e.Rep();
}

// Letter 15 '-' stands for the infinitive form with code 3. Any other letter needs the IGP column
// as well and a last element of class 'R', and gets code 100.
int32_t EnotaIGR(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const int32_t jz = e.Jezik();
  if (!OdpriSkupino(e)) return 0;
  if (c.tipStavka && e.SteviloPDO() > 0 && !e.Vsebuje("PDOn") && !e.Vsebuje("PDO!")) return 0;
  if (!e.Stolpec(STOPNJA_STOLPEC_IGR) || !e.Lastnost6()) return 0;
  char irr = 'n';
  uint8_t nedolocnik = 3;
  if (e.L(15) != '-') {
    if (!e.Stolpec(STOPNJA_STOLPEC_IGP)) return 0;
  }
  if (jz == kSQ) {
    // Albanian accepts the group only on a pending 26, and uses it up.
    if (c.vrstaClena != 26) return 0;
    c.vrstaClena = 0;
  }
  if (e.L(15) != '-') {
    if (e.Argumentov() < 1 || e.RazredPomena(e.Zadnji()) != 'R') return 0;
    irr = e.VrstaPomena(e.Zadnji());
    if (!irr) irr = 'n';
    nedolocnik = 100;
  }
  e.Nedolocnik() = nedolocnik;
  if (e.L(16) == 'n') {
    c.zastavice |= STAVEK_ZANIKAN;
    e.Ocena(20000000);
  }
  // Has to come before the lines below, which fill these same fields for the new group.
  if (c.vrstaOsebka || e.GlavniGlagol()) return 0;
  c.tipStavka = STOPNJA_IGR;
  // Being non-zero, this makes OdpriSkupino refuse every further group in the clause.
  e.GlavniGlagol() = 99;
  c.vrstaPovedka = e.L(17) == 't' ? 100 : 99;
  if (nedolocnik == 3) {
    // The infinitive's subject is not expressed.
    c.vrstaOsebka = 2;
    if (!e.Locilo() || !e.Dodaj("(-OSB:(-ZBR:()))")) return 0;
  }
  if (!e.Pomenski()) e.Ocena(-10000);
  // The element joined and the list written must agree: element 1 goes with list 2 when letter 16
  // is 'n', element 0 with list 1 otherwise. Albanian takes the last element with list 2.
  if (!PridruziSkupino(e, jz == kSQ ? e.Zadnji() : e.L(16) == 'n' ? 1 : 0, false)) return 0;
  if (!e.Locilo()) return 0;
  if (nedolocnik == 100) {
    // With irr 'n' and letter 15 't' the label reads "(-IRRnt:".
    if (!e.Dodaj("(0PVD:(-IRR") || !e.Dodaj(irr) || !e.Dodaj(e.L(15)) || !e.Dodaj(':')) return 0;
  } else if (!e.Dodaj("(0PVD:(-IGG:")) {
    return 0;
  }
  if (!e.List(jz == kSQ || e.L(16) == 'n' ? 2 : 1) || !e.Dodaj("))")) return 0;
  return e.Rep();
}

// Code 100 needs class 'S' in the first element; without it only letter 'n' with its own column is
// left, as code 3. The stage step goes by the letter alone, so an 'S' group with 'n' also uses the
// IGS_N column.
int32_t EnotaIGS(JzEnotaStavka &e) {
  const int32_t jz = e.Jezik();
  if (!OdpriSkupino(e) || (e.c.zastavice & 0x4) || !e.Lastnost6()) return 0;
  uint8_t nedolocnik = 100;
  if (e.RazredPomena(0) != 'S') {
    if (e.L(15) != 'n' || !e.Stolpec(STOPNJA_STOLPEC_IGS_N)) return 0;
    nedolocnik = 3;
  }
  e.Nedolocnik() = nedolocnik;
  if (!e.Pomenski()) e.Ocena(-10000);
  if (!e.Stopnja(e.L(15) == 'n' ? STOPNJA_STOLPEC_IGS_N : STOPNJA_STOLPEC_IGS)) return 0;
  if (!PridruziSkupino(e, jz == kSQ ? e.Zadnji() : 0, nedolocnik == 100)) return 0;
  if (!e.Vozel(nedolocnik == 100 ? "(0PVD:(-ISS:" : "(0PVD:(-IGG:", jz == kSQ ? 2 : 1, 2)) return 0;
  return e.Rep();
}

// Needs a stage that is already active and that accepts the IGS_N column. The joining is that of
// PridruziSkupino for element 0, without the lock.
int32_t EnotaIGM(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (!OdpriSkupino(e)) return 0;
  e.Nedolocnik() = 101;
  if (!e.ImaStopnjo() ||
      KorakStopnje(c.tipStavka, STOPNJA_STOLPEC_IGS_N, e.Jezik(), true) != KORAK_STOPNJE_SPREJET ||
      !e.Pomenski())
    return 0;
  ++c.steviloGlagolov;
  if (!e.Clen(0) || c.sklon2 || !e.Zdruzi(e.Ujemanje())) return 0;
  if (!e.Vozel("(0PVD:(-IMM:", 1, 2)) return 0;
  if (e.Jezik() == kSQ && (e.MestoDI() & 0x40))
    e.MestoDI() = static_cast<uint8_t>((e.MestoDI() & ~0x40) | 0x80);
  return e.Rep();
}

namespace {

// The clause's subject is coordinated: its first child a reference to a
// stored coordination, or a "VEZni" conjunction inside it.
bool PriredjenOsebek(JzEnotaStavka &e) {
  const char *t = e.Besedilo();
  const uint64_t n = e.Dolzina();
  // The first subject node found decides, and later ones are not looked at. The bound is written
  // as k + 3 <= n because n is unsigned, and n - 3 would wrap for a text shorter than three
  // characters.
  for (uint64_t k = 2; k + 3 <= n; ++k) {
    if (t[k] != 'O' || t[k + 1] != 'S' || t[k + 2] != 'B' || t[k - 2] != '(') continue;
    const char *vozel = t + k - 2;
    // Its first child stands after the node's ':' or ';'.
    const char *p = t + k + 3;
    while (*p && *p != ':' && *p != ';' && *p != '(' && *p != ')') ++p;
    if (*p == ':' || *p == ';') {
      int32_t sklic = 0;
      // A readable reference settles the answer by the 0x20 flag of the stored entry; the search
      // for "VEZni" runs only when the first child is not one.
      if (PreberiSklic(p + 1, &sklic, e.j.steviloSestavnikov) > 0)
        return sklic > 0 && (e.j.sestavniki[sklic].zastavice4 & 0x20);
    }
    return PoisciVPoddrevesu(vozel, "VEZni", nullptr, nullptr, nullptr, 0) > 0;
  }
  return false;
}

}  // namespace

// Places a participle by its letter, its auxiliary and its agreement with the subject. The cast to
// int8_t in the entry test makes auxiliary values 64 to 127 refuse, while 128 and above turn
// negative and pass.
int32_t EnotaGDE(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const int32_t jz = e.Jezik();
  if (!e.Odprta() || (e.Vez() & 1) || e.GlavniGlagol() || e.Nedolocnik() || (c.stanje & 0xC0) ||
      e.VrstaPVP() || (c.zastavice & 0x201000) || static_cast<int8_t>(e.Pomozni()) >= 64 || e.ImaStopnjo())
    return 0;
  if (e.Lastnost(2) && !e.TestZastavic()) return 0;
  if (jz == kSQ && e.Pomozni() == 0) {
    // Read before the count is raised below: without an auxiliary, an Albanian participle must be
    // the first member.
    if (c.steviloGlagolov > 0) return 0;
    e.Ocena(-1000000);
  }
  if ((c.oblika == 0x41 && c.vrstaClena == 3) || !e.Lastnost6()) return 0;
  // The position in this string, counted from 1, is the stored code: 'l' is 1, 'd' is 4, 'n' is 5.
  // Later tests compare these numbers, so reordering the letters or inserting one would break
  // them.
  static const char kCrke[] = "ltidnerukoa";
  const char l15 = e.L(15);
  int32_t ned = 0;
  for (int32_t k = 0; kCrke[k]; ++k)
    if (kCrke[k] == l15) ned = k + 1;
  if (!ned) return 0;
  if (jz == kSQ && e.L(17) == 'd') ned += 64;
  e.Nedolocnik() = static_cast<uint8_t>(ned);
  if (jz == kEN && e.Pomozni() == 0 && ned == 5 && c.vrstaPovedka == 0 && e.VrstaGDB() == 0 &&
      c.vrstaOsebka == 2 && c.crkaStavka)
    return 0;

  ++c.steviloGlagolov;
  const int32_t A = e.Pomozni();
  const bool zastavica = (jz != kSQ && l15 == 't') || (jz == kSQ && (A == 0 || A == 1) && ned != 3) ||
                         (A == 6 && ((ned & 0x40) || ned == 2));
  if (!e.Clen(jz == kSQ ? e.Zadnji() : 0, zastavica ? 1 : 0)) return 0;

  bool preskoceno = false;
  const char *x = e.Ujemanje();
  if (jz == kSL && (c.vrstaOsebka == 1 || c.vrstaOsebka == 5)) {
    // Lists the mismatches a coordinated subject may excuse. Agreement "mm" with a participle 'z'
    // 'm' passes if PriredjenOsebek confirms the subject; Zdruzi is then skipped, at a cost of
    // 10500000.
    const bool ujema =
        (x[0] == 'm' && (x[1] == 'd' || x[1] == 'm') && (e.L(3) == 'z' || e.L(3) == 's') && e.L(4) == x[1]) ||
        (x[0] == 'z' && x[1] == 'd' && e.L(3) == 'm' && e.L(4) == 'd');
    if (ujema && PriredjenOsebek(e)) {
      preskoceno = true;
      e.Ocena(-10500000);
    }
  }
  if (!preskoceno && !e.Zdruzi(e.Ujemanje())) return 0;

  if (jz == kEN && A == 1 && e.Nedolocnik() == 4 && e.VrstaGDB() == 0 && c.vrstaPovedka != 4 &&
      c.vrstaOsebka && c.lastnikiSeznamov[0] && c.podrocja[0] && (c.zastavice & 0x8)) {
    const T_PoDaTkIpReDlOgE &M = *c.podrocja[0];
    // The count is clamped to 0 to 10 before it bounds the loop. Second bytes 8, 8 pass if the
    // first entry lacks 0x4. Otherwise the first must be 1 and some entry must be 9 without 0x4:
    // 1, 9 can pass, 1, 1 cannot.
    const int32_t n = M.stevilo < 0 ? 0 : M.stevilo > 10 ? 10 : M.stevilo;
    const bool dvojni = n >= 2 && M.drugiBajti[0] == 8 && !(M.prveVrednosti[0] & 0x4) && M.drugiBajti[1] == 8;
    if (!dvojni) {
      if (n < 1 || M.drugiBajti[0] != 1 || (M.prviBajti[0] && (M.prveVrednosti[0] & 0x10000))) return 0;
      bool devet = false;
      for (int32_t a = 0; a < n; ++a) devet = devet || (M.drugiBajti[a] == 9 && !(M.prveVrednosti[a] & 0x4));
      if (!devet) return 0;
    }
  }
  // These bits are added only now, because the English test above compares the plain code with 4.
  if (e.L(16) == 'b') e.Nedolocnik() |= 0x40;
  if (e.L(16) == 'i') e.Nedolocnik() |= 0x80;
  if (!e.Zaklep()) return 0;

  // The sign behind "GGL" records how the participle was accepted: ':' with normal agreement, ';'
  // with agreement skipped, '!' for letter 22 'n'. The last two exclude each other.
  const char *glava = "(0PVD:(-GGL:";
  if (e.L(22) == 'n') {
    if (preskoceno) return 0;
    glava = "(0PVD:(-GGL!";
    e.Ocena(-100000000);
  } else if (preskoceno) {
    glava = "(0PVD:(-GGL;";
  }
  if (!e.Vozel(glava, jz == kSQ ? 2 : 1, 2)) return 0;
  return e.Rep();
}
