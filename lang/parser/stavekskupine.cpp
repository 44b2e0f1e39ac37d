// JzAnaliza1, verb-group units of a clause (lang/parser/analiza1.h lists its
// files): "GSE" (at most twice per letter, moving the stage), "GDB" (a
// second auxiliary node), "GPT" and "GDX" (after the finite verb; "GDX"
// repeats its lemma) and "GNE" (once per clause).
#include "lang/parser/stavekenote.h"
#include "lang/parser/stopnje.h"
#include "lang/records/podatkibesedila.h"

namespace {

constexpr int32_t kSL = TJT_JEZIK_SL;
constexpr int32_t kDE = TJT_JEZIK_DE;
constexpr int32_t kSQ = TJT_JEZIK_SQ;

// Kinds 25, 26 and 31 are the ones EnotaGNT sets for 'n', 'd' and an Albanian 't'. Its fourth
// value, 24, is left out, so a clause whose 31 EnotaGNE has turned into 24 no longer passes this
// test.
bool VrstaGNT(uint8_t v) { return v == 25 || v == 26 || v == 31; }

}  // namespace

int32_t EnotaGSE(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (!e.Odprta() || e.VrstaPVP()) return 0;
  if (e.ImaStopnjo() && !e.Stolpec(STOPNJA_STOLPEC_GSE)) return 0;
  if (!e.Lastnost6()) return 0;
  e.KaznVeznika();
  uint8_t &g = e.GSE();
  // A letter's first unit sets its low bit, the second its high one.
  auto Dvakrat = [&](uint8_t prvi, uint8_t drugi) {
    if ((g & prvi) && (g & drugi)) return false;
    // The low bit is tested before the next step sets it; the other way round a first unit would
    // set both bits. For 'e' the byte goes 0, 0x01, 0x05, and a third unit is refused.
    if (g & prvi) g |= drugi;
    g |= prvi;
    return true;
  };
  switch (e.L(15)) {
    case 'e':
      if (!Dvakrat(0x01, 0x04)) return 0;
      break;
    case 'i':
      if (!Dvakrat(0x02, 0x08)) return 0;
      break;
    case 'z':
      if (g & 0x80) return 0;
      g |= 0x80;
      break;
    default: return 0;
  }
  // Must run before the count goes up: the variant is chosen only by a unit that finds no verb
  // unit counted yet.
  if (c.steviloGlagolov == 0 && c.crkaStavka == 0 && c.vrstaOsebka != 2) c.varianta = 3;
  ++c.steviloGlagolov;
  if (!e.Zdruzi(e.Ujemanje())) return 0;
  if (!e.Locilo() || !e.Dodaj("(*PVD:(-GSE") || !e.Dodaj(e.L(15)) || !e.Dodaj(':') || !e.List(0) ||
      !e.Dodaj("))"))
    return 0;
  // The column was only looked up at the start; here the stage really moves, and the step can
  // still refuse because of the language.
  if (!e.Stopnja(STOPNJA_STOLPEC_GSE)) return 0;
  return e.Rep();
}

int32_t EnotaGDB(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.oblika != 0 || e.Vez() || e.GlavniGlagol() || e.VrstaGDB() || (c.stanje & 0x40) || e.VrstaPVP())
    return 0;
  if (!e.Lastnost6()) return 0;
  static const char kCrke[] = "ltidngweh";
  int32_t vrsta = 0;
  // The kind is the letter's place counted from 1: 'l' gives 1, 'd' 4, 'h' 9. Zero stays free for
  // "not in the list", and a nonzero kind in the state is what refuses a second "GDB".
  for (int32_t k = 0; kCrke[k]; ++k)
    if (kCrke[k] == e.L(15)) vrsta = k + 1;
  if (!vrsta) return 0;
  e.VrstaGDB() = static_cast<uint8_t>(vrsta);
  ++c.steviloGlagolov;
  if (!e.Zdruzi(e.Ujemanje())) return 0;
  if (!e.Vozel("(*PVD:(*GPO:", 1, 2)) return 0;
  return e.Rep();
}

int32_t EnotaGPT(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.oblika != 0 || c.vrstaPovedka == 0 || e.VrstaPVP() || (c.stanje & 0x40) ||
      (c.zastaviceVezljivosti & 0x40))
    return 0;
  ++c.steviloGlagolov;
  // Bit 0x40 closes the clause to another "GPT", and EnotaGDB and EnotaGNL refuse on it too.
  c.stanje |= 0x40;
  if (!e.Lastnost6()) return 0;
  if (!e.Vozel("(*PVD:(-GPT:", 1, 2)) return 0;
  return e.Rep();
}

int32_t EnotaGDX(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.oblika != 0 && !(c.oblika == 0x41 && e.Jezik() == kDE)) return 0;
  if (c.vrstaPovedka == 0 || e.VrstaPVP()) return 0;
  // The lemma a finite verb of the clause remembered for it.
  if (c.zapomnjenaLema == 0 || c.zapomnjenaLema != e.Lema(e.Element(0))) return 0;
  ++c.steviloGlagolov;
  if (!e.Lastnost6()) return 0;
  if (!e.Vozel("(*PVD:(*GPT:", 1, 2)) return 0;
  e.Rep();
  c.zapomnjenaLema = 0;
  return 1;
}

int32_t EnotaGNE(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const int32_t jz = e.Jezik();
  const uint8_t vrsta = c.vrstaClena;
  if (!e.Odprta() || (c.zastavice & STAVEK_ZANIKAN) || vrsta == 6 || vrsta == 7 || vrsta == 17) return 0;
  if (vrsta == 4) e.Ocena(-10000000);
  if (e.Lastnost(2) && (e.Nedolocnik() || !e.TestZastavic())) return 0;
  if ((c.oblika == 0x41 && vrsta == 3) || !e.Lastnost6()) return 0;
  c.zastavice |= STAVEK_ZANIKAN;
  ++c.steviloGlagolov;
  if (jz == kSL && c.sklon1 && c.vrstaPovedka) e.Ocena(-50000000);

  char znak = ':';
  if (jz == kSQ) {
    // For Albanian the character behind "GNE" tells the cases apart. "mos" gives ';' with an
    // auxiliary form or a kind set by EnotaGNT, and '+' where no verb stands yet; another word
    // gives '-' in the first case and keeps ':' otherwise.
    const bool pomozni = e.Pomozni() >= 1 && e.Pomozni() <= 63 && e.Nedolocnik() == 0;
    const bool glagol = c.vrstaPovedka || e.Nedolocnik();
    if (e.Beseda("mos")) {
      if (glagol && e.Pomozni() != 2 && e.Pomozni() != 6 && !VrstaGNT(vrsta)) e.Ocena(-500000000);
      if (pomozni || VrstaGNT(vrsta)) {
        znak = ';';
      } else {
        if (glagol && !VrstaGNT(vrsta)) return 0;
        znak = '+';
      }
    } else if (pomozni || VrstaGNT(vrsta)) {
      znak = '-';
    }
  }
  if (!e.Locilo() || !e.Dodaj("(*PVD:(-GNE") || !e.Dodaj(znak) || !e.List(0) || !e.Dodaj("))")) return 0;
  // Rep clears the clause kind, so 5 is put back after it. Kinds 25, 26 and 31 skip Rep because
  // the clause still waits for its complement, and the pending sign must last until then; 31 goes
  // on as 24, which EnotaGND also accepts for 't'.
  if (vrsta == 4 || vrsta == 5) {
    e.Rep();
    c.vrstaClena = 5;
  } else if (vrsta == 31) {
    c.vrstaClena = 24;
  } else if (vrsta != 25 && vrsta != 26) {
    e.Rep();
  }
  return 1;
}
