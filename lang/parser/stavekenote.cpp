// JzAnaliza1, a word unit joining a clause (lang/parser/analiza1.h lists its
// files): which units the clause kind admits, the dispatch on the unit code,
// bracket units, and the steps the rules share (lang/parser/stavekenote.h).
#include "lang/parser/stavekenote.h"

#include <cstring>

#include "lang/parser/pogledbesed.h"
#include "lang/records/podatkibesedila.h"

namespace {

// One unit is matched to one rule here, and the rule then edits the caller's clause state in
// place. The path runs from the index and buffer checks through the clause-kind filter to a table
// scan, where the first matching three-letter code gives the final answer. The remaining methods
// are what the rules are built from: guarded reads that turn a missing element into -1 or 0, tests
// on flags and letters, and writers that report failure as false.
struct T_PRAVILO {
  const char *koda;
  int32_t (*pravilo)(JzEnotaStavka &);
};

// clang-format off
constexpr T_PRAVILO kPravila[] = {
    {"POU", EnotaPOU},
    {"PRV", EnotaPRV}, {"PRS", EnotaPRS}, {"CLK", EnotaCLK}, {"PVP", EnotaPVP}, {"OPR", EnotaOPR},
    {"GOS", EnotaGOS}, {"GVE", EnotaGVE}, {"GPO", EnotaGPO},
    {"IGP", EnotaIGP}, {"IGR", EnotaIGR}, {"IGS", EnotaIGS}, {"IGM", EnotaIGM}, {"GDE", EnotaGDE},
    {"PDX", EnotaPDX}, {"VEZ", EnotaVEZ}, {"VPR", EnotaVPR}, {"MED", EnotaMED}, {"NOS", EnotaNOS}, {"PPD", EnotaPPD},
    {"GNT", EnotaGNT}, {"GND", EnotaGND}, {"GNP", EnotaGNP}, {"GNL", EnotaGNL}, {"GPR", EnotaGPR},
    {"GDB", EnotaGDB}, {"GSE", EnotaGSE}, {"GPT", EnotaGPT}, {"GDX", EnotaGDX}, {"GNE", EnotaGNE},
    {"LOC", EnotaLOC},
};
// clang-format on

}  // namespace

bool PrepustiEnotoStavku(const JzEnotaStavka &e) {
  const char l15 = e.L(15), l16 = e.L(16), l22 = e.L(22);
  const bool loc = e.Koda("LOC");
  switch (e.c.vrstaClena) {
    // A clause of one of these kinds takes no further unit of any code.
    case 10:
    case 20:
    case 23:
    case 27:
    case 28: return false;
    // EnotaCLK sets kind 11 for its strong particles, so only these LOC forms can follow one.
    case 11: return loc && (l15 == 'k' || (l15 == 'v' && l16 == 'q'));
    case 21: return loc && l15 == 'v' && l16 == 'q';
    case 22: return loc && l15 == 'k';
    case 16: return loc && l15 == 'v' && l16 == 'x' && (l22 == 'n' || l22 == 'z');
    case 17: return e.Koda("PVP");
    case 18:
    // Both kinds come from EnotaCLK and make the clause wait for a VEZ unit.
    case 19: return e.Koda("VEZ");
    case 24: return (e.Koda("GND") && l15 == 't') || e.Koda("OPR");
    case 25: return (e.Koda("GND") && l15 == 'n') || e.Koda("GNE") || e.Koda("OPR");
    case 26: return e.Koda("IGR") || e.Koda("GNE") || e.Koda("OPR");
    case 31: return (e.Koda("GND") && l15 == 't') || e.Koda("GNE") || e.Koda("OPR");
    case 29: return loc && l15 == 'v' && l16 == 'a' && l22 == 'v';
    case 30: return loc && l15 == 'v' && l16 == 'a' && l22 == 'm';
    // Kinds without a case of their own are unrestricted here, among them 0 and 14 from EnotaCLK
    // and 4 and 7 from EnotaPVP; the rules do their own tests.
    default: return true;
  }
}

int32_t JzAnaliza1::DodajEnotoStavku(int32_t enota, T_STANJE_ANALIZE *stanje, int32_t) {
  // Unit 0 is refused like an index out of range, so a caller can pass 0 for "no unit".
  if (!stanje || !stanje->besedilo || !enote || enota < 0 || enota >= steviloEnot) return 0;
  // A length past the buffer is a damaged state: nothing can be added.
  if (stanje->dolzinaBesedila > JzKorakStavka::kMeja) return 0;
  // The helper holds a reference to *stanje, so changes made by a rule stay in the caller's state
  // even when the answer is 0.
  JzEnotaStavka e(*this, enota, *stanje);
  if (!PrepustiEnotoStavku(e)) return 0;
  // A code that is not in the table falls through to 0, so a new unit code needs an entry here as
  // well as a rule.
  for (const T_PRAVILO &p : kPravila)
    if (e.Koda(p.koda)) return p.pravilo(e) ? 1 : 0;
  return 0;
}

int32_t EnotaPOU(JzEnotaStavka &e) {
  // A bracket never opens a clause.
  if (e.Dolzina() == 0 || !e.j.JeKratekOklepaj(e.enota)) return 0;
  // The bracket changes the score only; no node is written.
  e.Ocena(e.L(22) == 'l' || e.L(22) == 'z' ? -100000000 : -1000000);
  return 1;
}

// ---- The shared steps -------------------------------------------------------------

JzEnotaStavka::JzEnotaStavka(JzAnaliza1 &jedro, int32_t e, T_STANJE_ANALIZE &stanje)
    : JzKorakStavka(jedro, stanje), enota(e), u(jedro.enote[e]) {}

bool JzEnotaStavka::Koda(const char *koda) const { return std::memcmp(u.opis, koda, 3) == 0; }

// The result indexes vhod->oznake. The index is checked against both the unit's count and the
// array's capacity, and the -1 can be passed straight to MsdCrka or Lema, which answer 0.
int32_t JzEnotaStavka::Element(int32_t k) const {
  if (k < 0 || k >= u.steviloElementov || k >= NAJVEC_ELEMENTOV_ENOTE) return -1;
  const int32_t r = u.branja[k];
  return j.vhod && r >= 0 && r < j.vhod->steviloVsehOznak ? r : -1;
}

char JzEnotaStavka::MsdCrka(int32_t r, int32_t k) const {
  if (!j.vhod || !j.zbirka || r < 0 || r >= j.vhod->steviloVsehOznak || k < 0) return 0;
  // The flag bits share the field with the tag number and have to be masked off before the lookup.
  const char *m = j.zbirka->VrniMsd(j.vhod->oznake[r].idOznake & ~OZNAKA_ZASTAVICI);
  if (!m) return 0;
  // The bounded length keeps the read inside the string: for k = 6 and a four-letter MSD, strnlen
  // gives 4, which is not above 6, so the answer is 0.
  return static_cast<int32_t>(strnlen(m, static_cast<size_t>(k) + 1)) > k ? m[k] : 0;
}

uint32_t JzEnotaStavka::Lema(int32_t r) const {
  return j.vhod && r >= 0 && r < j.vhod->steviloVsehOznak ? j.vhod->oznake[r].idLeme : 0;
}

char JzEnotaStavka::RazredPomena(int32_t k) const {
  const int32_t r = Element(k);
  const uint32_t pomen = r >= 0 ? j.vhod->oznake[r].VrniPomen(0) : 0;
  uint8_t b = 0;
  // A failed lookup resets the byte, so a half-filled result is never taken for a class.
  if (pomen && j.zbirka &&
      j.zbirka->VrniPodatkeVzorca(pomen, nullptr, &b, nullptr, nullptr, nullptr, nullptr) < 0)
    b = 0;
  return static_cast<char>(b);
}

char JzEnotaStavka::VrstaPomena(int32_t k) const {
  const int32_t r = Element(k);
  const uint32_t pomen = r >= 0 ? j.vhod->oznake[r].VrniPomen(0) : 0;
  uint8_t v = 0;
  if (pomen && j.zbirka &&
      j.zbirka->VrniPodatkeVzorca(pomen, nullptr, nullptr, &v, nullptr, nullptr, nullptr) < 0)
    v = 0;
  return static_cast<char>(v);
}

int32_t JzEnotaStavka::Argumentov() const {
  if (!Pomenski()) return 0;
  const int32_t n = u.pomenskiPodatki.stevilo;
  // The count is held to 0 to 10 so that loops over the arguments stay bounded even if the stored
  // number is off.
  return n < 0 ? 0 : n > 10 ? 10 : n;
}

bool JzEnotaStavka::Beseda(const char *literal) const { return j.JeBeseda(u.zacetek, literal) != 0; }

bool JzEnotaStavka::Prejsnja(const char *literal) const {
  // zacetek counts from the sentence start, so prvaBeseda is added before testing whether a word
  // precedes at all.
  return u.zacetek + j.prvaBeseda > 0 && j.JeBeseda(u.zacetek - 1, literal) != 0;
}

bool JzEnotaStavka::Naslednja(const char *literal) const {
  // The step is one word from the start, not past the unit's span. For a two-word unit this tests
  // its own second word, which is how EnotaCLK recognises "sploh ne".
  return u.zacetek + 1 < j.steviloBesed && j.JeBeseda(u.zacetek + 1, literal) != 0;
}

bool JzEnotaStavka::List(int32_t nacin, int32_t element) {
  // The leaf writer gets the addresses of the score and the length, so it can move both. It
  // answers 0 on success, hence the reversed test.
  return j.ZapisiLeksem(enota, c.besedilo, &c.ocena, &c.dolzinaBesedila, VELIKOST_BESEDILA_STAVKA, nacin,
                        element, -1, 0, -1, nullptr) == 0;
}

bool JzEnotaStavka::Zdruzi(char *x) {
  // The three code letters are skipped, so x[0] pairs with L(3), x[1] with L(4) and x[3] with
  // L(6). Letters from 15 on stay out of agreement.
  return JzAnaliza1::ZdruziMsd(x, u.opis + 3, static_cast<int32_t>(DOLZINA_CRK_STAVKA)) != 0;
}

bool JzEnotaStavka::Clen(int32_t element, int32_t zastavica) {
  // The member step receives the whole clause state, so callers must place it with care among
  // their own changes; 0 from it means accepted.
  return j.UporabiVezljivost(Element(element), &c, enota, zastavica) == 0;
}

bool JzEnotaStavka::Zaklep() const {
  // Without flag 0x400 there is no lock. With it, the merged letters must be open or fit fixed
  // values, so the verb rules call this after Zdruzi.
  if (!(c.zastavice & 0x400)) return true;
  // Unification leaves '-' where neither side had a letter: open, as NUL.
  auto Odprta = [](char z) { return z == 0 || z == '-'; };
  const char *x = c.crke;
  return (Odprta(x[0]) || x[0] == j.crkaJezika) && (Odprta(x[1]) || x[1] == 'e') &&
         (Odprta(x[3]) || x[3] == 't');
}

bool JzEnotaStavka::TestZastavic() const {
  // Any of the three lowest bits fails the test; 0x8 needs 0x40 beside it, and 0x20 excludes 0x40.
  // So 0x48 passes, while 0x08 and 0x60 fail.
  const uint32_t z = c.zastavice;
  return !((z & 0x7) || ((z & 0x8) && !(z & 0x40)) || ((z & 0x20) && (z & 0x40)));
}

void JzEnotaStavka::KaznVeznika() {
  if (Jezik() != TJT_JEZIK_SL) return;
  // The clause is judged as it stood before the unit, so rules call this before they raise the
  // verb count or set the predicate kind.
  if (!(c.steviloGlagolov > 0 || (c.oblika & 0x40)) || c.crkaStavka != 'd' || !PrejsnjeBesedilo()) return;
  const uint8_t t = c.vrstaOsebka;
  // A pending particle (0x40) rules out the exception, so in that state the penalty applies
  // whatever the other fields hold.
  const bool izjema = (c.vrstaPovedka == 0 || c.vrstaPovedka == 4) && t != 1 && t != 4 && t != 5 &&
                      c.cleni[2] == 0 && c.cleni[5] == 0 && !(c.oblika & 0x40);
  if (!izjema) Ocena(-150000000);
}

bool JzEnotaStavka::Vozel(const char *glava, int32_t nacin, int32_t zapri, int32_t element) {
  // Writing stops at the first failure and leaves partial text. zapri has to match the brackets
  // opened in glava, unless the caller closes them itself as EnotaGOS does.
  if (!Locilo() || !Dodaj(glava) || !List(nacin, element)) return false;
  for (int32_t k = 0; k < zapri; ++k)
    if (!Dodaj(')')) return false;
  return true;
}
