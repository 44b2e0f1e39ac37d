// JzAnaliza1, closing a phrase on a word unit (lang/parser/analiza1.h lists
// its files): the checks that run before any rule, the dispatch on the unit
// code, and the steps the rules share (lang/parser/zakljucek.h).
#include "lang/parser/zakljucek.h"

#include <cstring>

#include "lang/parser/pisanje.h"
#include "lang/records/podatkibesedila.h"

namespace {

// The last byte stays free for the terminator: at the largest allowed length, Besedilo() still
// writes its zero inside the buffer.
constexpr uint64_t kMejaBesedila = VELIKOST_BESEDILA_ZVEZE - 1;

struct T_PRAVILO {
  const char *koda;  // two letters: any third one
  int32_t (*pravilo)(JzZakljucek &);
};

// Keys are compared as prefixes and the first matching row decides. A code without a row ends
// ZakljuciZvezo with 0.
constexpr T_PRAVILO kPravila[] = {
    {"DPS", ZakljuciDPS}, {"PRS", ZakljuciPRS}, {"JED", ZakljuciJED}, {"DPR", ZakljuciDPR},
    {"PRE", ZakljuciPRE}, {"PRD", ZakljuciPRD}, {"PRP", ZakljuciPRP}, {"CLN", ZakljuciCLN},
    {"CLE", ZakljuciCLE}, {"PCP", ZakljuciPCP}, {"SCP", ZakljuciSCP}, {"LOC", ZakljuciLOC},
    {"VEZ", ZakljuciVEZ}, {"DX", ZakljuciDX},   {"PRV", ZakljuciPRV},
};

// Three bytes are compared without looking for a terminator, so both sides must have at least
// three readable bytes.
bool Ena(const char *koda, std::initializer_list<const char *> kode) {
  for (const char *k : kode)
    if (std::memcmp(koda, k, 3) == 0) return true;
  return false;
}

// Whether the step code lets a unit of this code come.
bool KorakDovoli(JzZakljucek &z) {
  const char *k = z.u.opis;
  const char c16 = z.L(16), c22 = z.L(22);
  const bool locWD = Ena(k, {"LOC"}) && (c16 == 'w' || c16 == 'd');
  // Kinds that share a return let the same codes through. A kind not listed here restricts
  // nothing, so a new restricted kind needs its own case.
  switch (z.c.vrsta) {
    case 5:
    case 14:
    case 16:
    case 20:
    case 23:
    case 26:
    case 31:
    case 32:
    case 34:
    case 35:
    case 36:
    case 38:
    case 43:
    case 44:
    case 45: return false;
    case 8: return Ena(k, {"DPR", "VEZ"});
    case 10:
      return Ena(k, {"DPR", "PRE", "VEZ", "CLE"}) ||
             (Ena(k, {"LOC"}) && (c16 == 'd' || c16 == 't' || c16 == 'w')) ||
             (Ena(k, {"JED"}) && z.Lastnost(17)) ||
             (Ena(k, {"PRS", "PRV"}) && (c22 == 'd' || z.Lastnost(11)));
    case 11:
    case 40: return Ena(k, {"DPR", "PRE", "CLE", "VEZ"}) || locWD;
    case 12: return Ena(k, {"DPR", "PRE", "VEZ"}) || locWD;
    case 13: return Ena(k, {"VEZ"}) || (Ena(k, {"LOC"}) && (c16 == 'w' || c16 == 'r'));
    case 15: return Ena(k, {"DPR"});
    case 17:
    case 33: return Ena(k, {"PRE"});
    case 18:
    case 46: return Ena(k, {"DPR", "VEZ"}) || locWD;
    case 29: return Ena(k, {"VEZ"}) || locWD;
    case 19:
    case 22:
    case 24:
    case 25: return Ena(k, {"VEZ"});
    case 27: return Ena(k, {"LOC"});
    case 37: return Ena(k, {"LOC"}) && c16 == 't' && z.Jezik() == TJT_JEZIK_SQ;
    case 41: return Ena(k, {"JED"});
    case 42: return Ena(k, {"PRS", "PRV"});
    default: return true;
  }
}

}  // namespace

// Two gates in a row: the level first, then the step kind. With raven 5, DXN and DXC pass the
// first; with raven 200 or more, any code does. Passing it is not enough: at vrsta 25 the second
// gate still takes only VEZ.
bool PrepustiEnoto(JzZakljucek &z) {
  const T_STANJE_ANALIZE_S &C = z.c;
  if (C.raven != 0) {
    const int32_t r = C.raven;
    const bool dovoljena = (r == 2 && z.Koda("DXE")) || ((r == 3 || r == 5 || r == 7) && z.Koda("DXN")) ||
                           ((r == 5 || r == 6) && z.Koda("DXC")) || r >= 200 || C.vrsta == 25;
    // Level 4 is tested separately because vrsta 25 would otherwise open it.
    if (r == 4 || !dovoljena) return false;
  }
  return KorakDovoli(z);
}

// Returns 1 when the unit was taken and 0 otherwise. Unit 0 is refused like an index out of range.
// The rules work on *stanje itself through z, not on a copy, so what they write is seen by the
// caller.
int32_t JzAnaliza1::ZakljuciZvezo(int32_t enota, T_STANJE_ANALIZE_S *stanje) {
  if (!stanje || !enote || enota < 0 || enota >= steviloEnot) return 0;
  // A length past the buffer is a damaged state: nothing can be added.
  if (stanje->dolzinaBesedila > kMejaBesedila) return 0;
  JzZakljucek z(*this, enota, *stanje);

  // POU is settled before PrepustiEnoto, so neither the level nor the step kind can hold it back.
  // It adds no text here, only a score.
  if (z.Koda("POU")) {
    // Set before the bracket check, so the kind stays 30 even when that check then refuses the
    // unit.
    if (stanje->dolzinaBesedila == 0) stanje->vrsta = 30;
    if (!JeKratekOklepaj(enota)) return 0;
    z.Ocena(z.L(22) == 'l' || z.L(22) == 'z' ? -100000000 : -1000000);
    return 1;
  }
  if (!PrepustiEnoto(z)) return 0;
  for (const T_PRAVILO &p : kPravila) {
    const size_t n = std::strlen(p.koda);
    // A two-letter key needs some third letter in the unit code: DX takes DXE and DXN, but not a
    // code that ends after DX.
    if (std::memcmp(z.u.opis, p.koda, n) == 0 && (n == 3 || z.u.opis[n] != 0)) return p.pravilo(z) ? 1 : 0;
  }
  return 0;
}

// ---- The shared steps ---------------------------------------------------------

JzZakljucek::JzZakljucek(JzAnaliza1 &jedro, int32_t e, T_STANJE_ANALIZE_S &stanje)
    : j(jedro), enota(e), u(jedro.enote[e]), c(stanje), besede(jedro) {
  // R is the reading of the last element, or of the one before it when the last is -1: readings 5,
  // 7, -1 give 7. It looks back one place only, and a count out of range leaves R untouched.
  const int32_t n = u.steviloElementov;
  if (n > 0 && n <= NAJVEC_ELEMENTOV_ENOTE) {
    R = u.branja[n - 1];
    if (R == -1 && n > 1) R = u.branja[n - 2];
  }
}

bool JzZakljucek::Koda(const char *koda) const { return std::memcmp(u.opis, koda, 3) == 0; }

// Gives -1 for a missing element as well as for a reading outside the input, so callers have one
// value to test.
int32_t JzZakljucek::Element(int32_t k) const {
  if (k < 0 || k >= u.steviloElementov || k >= NAJVEC_ELEMENTOV_ENOTE) return -1;
  const int32_t r = u.branja[k];
  return j.vhod && r >= 0 && r < j.vhod->steviloVsehOznak ? r : -1;
}

// The flag bits are masked off the tag number before the lookup. Failure gives an empty string,
// never null, which lets MsdCrka call strlen directly.
const char *JzZakljucek::Msd(int32_t r) const {
  if (!j.vhod || !j.zbirka || r < 0 || r >= j.vhod->steviloVsehOznak) return "";
  const char *m = j.zbirka->VrniMsd(j.vhod->oznake[r].idOznake & ~OZNAKA_ZASTAVICI);
  return m ? m : "";
}

char JzZakljucek::MsdCrka(int32_t r, int32_t k) const {
  const char *m = Msd(r);
  return ZnakBesedila(m, std::strlen(m), k);
}

uint32_t JzZakljucek::Pomen(int32_t r, int32_t k) const {
  if (!j.vhod || r < 0 || r >= j.vhod->steviloVsehOznak || k < 0) return 0;
  return j.vhod->oznake[r].VrniPomen(static_cast<size_t>(k));
}

// The null arguments skip the fields not wanted. A result of 0 can mean a missing meaning or a
// field that is really 0; the next two methods work the same way.
uint32_t JzZakljucek::PrvoPolje(uint32_t pomen) const {
  uint32_t a = 0;
  if (j.zbirka && pomen) j.zbirka->VrniPodatkeVzorca(pomen, &a, nullptr, nullptr, nullptr, nullptr, nullptr);
  return a;
}

uint8_t JzZakljucek::VrstaPomena(uint32_t pomen) const {
  uint8_t v = 0;
  if (j.zbirka && pomen) j.zbirka->VrniPodatkeVzorca(pomen, nullptr, nullptr, &v, nullptr, nullptr, nullptr);
  return v;
}

uint32_t JzZakljucek::ZastavicePomena(uint32_t pomen) const {
  uint32_t f = 0;
  if (j.zbirka && pomen) j.zbirka->VrniPodatkeVzorca(pomen, nullptr, nullptr, nullptr, &f, nullptr, nullptr);
  return f;
}

uint32_t JzZakljucek::Lema(int32_t r) const {
  return j.vhod && r >= 0 && r < j.vhod->steviloVsehOznak ? j.vhod->oznake[r].idLeme : 0;
}

bool JzZakljucek::Beseda(int32_t i, const char *literal) const {
  return besede.VPovedi(i) && besede.Je(i, literal);
}

// Compares the segment of i with that of the unit's first position. Both indexes are bounded first
// because they address a fixed-size table.
bool JzZakljucek::VSegmentu(int32_t i) const {
  if (!besede.VPovedi(i) || i >= NAJVEC_POLOZAJEV || !j.delovnaPoved) return false;
  const int32_t s = u.zacetek;
  if (s < 0 || s >= NAJVEC_POLOZAJEV) return false;
  return j.delovnaPoved->segmentPolozaja[i] == j.delovnaPoved->segmentPolozaja[s];
}

char JzZakljucek::PrviZnak(int32_t i) const {
  const std::string_view t = besede.Besedilo(i);
  return t.empty() ? 0 : t[0];
}

// The terminator is written only on request, so the text must be read through here when a C string
// is needed. The pointer leads into the state's own buffer.
const char *JzZakljucek::Besedilo() {
  c.besedilo[c.dolzinaBesedila] = 0;
  return c.besedilo;
}

bool JzZakljucek::Vsebuje(const char *niz) { return VsebujeDo(c.besedilo, c.dolzinaBesedila, niz); }

char JzZakljucek::Znak(int64_t k) const { return ZnakBesedila(c.besedilo, c.dolzinaBesedila, k); }

bool JzZakljucek::Dodaj(const char *niz) { return c.DodajNiz(niz, &j.prekoracitev) == 0; }

// A zero character becomes '-', since a zero inside the text would end it early for C string
// readers.
bool JzZakljucek::Dodaj(char znak) { return c.DodajZnak(znak ? znak : '-', &j.prekoracitev) == 0; }

bool JzZakljucek::Vstavi(uint64_t p, const char *niz) {
  return VstaviNiz(c.besedilo, &c.dolzinaBesedila, VELIKOST_BESEDILA_ZVEZE, p, niz) == 0;
}

bool JzZakljucek::OdstraniZaklepaj() { return OdstraniZaklepaje(c.besedilo, &c.dolzinaBesedila, 1) == 0; }

bool JzZakljucek::Zapri(int32_t n) {
  for (int32_t k = 0; k < n; ++k)
    if (!Dodaj(')')) return false;
  // The count drops only once all n brackets are written.
  c.odprtihOklepajev = static_cast<int16_t>(c.odprtihOklepajev - n);
  return true;
}

// Reopens closed brackets by taking them back out of the text, raising the count by one for each.
// With count 0 and meja 2 it removes two; if only one can be removed, it stops at 1.
void JzZakljucek::Odpri(int32_t meja) {
  while (c.odprtihOklepajev < meja && OdstraniZaklepaj()) ++c.odprtihOklepajev;
}

bool JzZakljucek::ZapriDo(int32_t meja) {
  // The count follows each bracket as it is written, so it still matches the text if the buffer
  // fills midway.
  while (c.odprtihOklepajev > meja) {
    if (!Dodaj(')')) return false;
    --c.odprtihOklepajev;
  }
  return true;
}

void JzZakljucek::OdpriApozicijo() {
  // The whole value must match, not single bits. At most two brackets are reopened.
  if (c.zastavice4 != 0x0803) return;
  for (int32_t k = 0; k < 2 && OdstraniZaklepaj(); ++k) ++c.odprtihOklepajev;
}

// Counted from the text itself, not from odprtihOklepajev: "(a(b)" gives 1, and surplus closing
// brackets give a negative depth.
int32_t JzZakljucek::Globina() const {
  int32_t g = 0;
  for (uint64_t k = 0; k < c.dolzinaBesedila; ++k)
    g += c.besedilo[k] == '(' ? 1 : c.besedilo[k] == ')' ? -1 : 0;
  return g;
}

bool JzZakljucek::ListDruge(int32_t druga, int32_t element, int32_t nacin, int32_t prva, int32_t dodatna) {
  if (druga < 0 || druga >= j.steviloEnot) return false;
  return j.ZapisiLeksem(druga, c.besedilo, &c.ocena, &c.dolzinaBesedila, VELIKOST_BESEDILA_ZVEZE, nacin,
                        element, prva, 0, dodatna, nullptr) == 0;
}

bool JzZakljucek::List(int32_t element, int32_t nacin, int32_t filter, uint16_t *biti,
                       const JzAnaliza1::T_NADOMESTEK_LISTA *nadomestek) {
  // -2 asks for the middle element of a three-element unit, index 1; for other sizes it turns into
  // -1.
  if (element == -2) element = Elementov() == 3 ? 1 : -1;
  const int32_t r =
      nadomestek ? j.ZapisiLeksemZ(enota, c.besedilo, &c.ocena, &c.dolzinaBesedila, VELIKOST_BESEDILA_ZVEZE,
                                   nacin, element, -1, filter, -1, biti, nadomestek)
                 : j.ZapisiLeksem(enota, c.besedilo, &c.ocena, &c.dolzinaBesedila, VELIKOST_BESEDILA_ZVEZE,
                                  nacin, element, -1, filter, -1, biti);
  return r == 0;
}

// The features start after the three-letter unit code, hence the offset of 3.
bool JzZakljucek::Zdruzi() { return Zdruzi(c.znacilke1, u.opis + 3, 12); }

bool JzZakljucek::Zdruzi(char *znacilke, const char *crke, int32_t dolzina) {
  return JzAnaliza1::ZdruziMsd(znacilke, crke, dolzina) != 0;
}

// The first call saves the features in znacilke2 and always succeeds. Later calls save them in
// zunanjeZnacilke and are limited by Lastnost(4): at 2, the second call succeeds and the third
// returns false without changing anything.
bool JzZakljucek::OdpriPriredje() {
  if (c.izbiraZnacilk == 0) {
    c.izbiraZnacilk = 1;
    std::memcpy(c.znacilke2, c.znacilke1, 12);
    return true;
  }
  if (Lastnost(4) <= c.izbiraZnacilk) return false;
  ++c.izbiraZnacilk;
  std::memcpy(c.zunanjeZnacilke, c.znacilke1, 12);
  return true;
}

// Applies only if the first field of the reading's first meaning is 2. On success n.branje is set,
// while n.pomen and n.lema keep the caller's values unless the lookups below find something.
bool JzZakljucek::Nadomestek(int32_t r, JzAnaliza1::T_NADOMESTEK_LISTA &n) const {
  constexpr int32_t kNajvecRelacij = 200;
  const uint32_t pomen = Pomen(r, 0);
  if (r < 0 || pomen == 0 || PrvoPolje(pomen) != 2) return false;
  n.branje = r;
  if (j.zbirka) {
    RTabela<uint32_t> kode(kNajvecRelacij), cilji(kNajvecRelacij);
    // Only the first relation counts; a 252 further down the list is ignored. The result is tested
    // before kode[0] is read.
    if (j.zbirka->VrniSeznamVzorca2(pomen, kode.VrniElemente(), cilji.VrniElemente(), kNajvecRelacij) > 0 &&
        kode[0] == 252)
      n.pomen = cilji[0];
    uint32_t izpeljava = 0;
    if (j.zbirka->VrniIzpeljavo(Lema(r), &izpeljava) > 0) n.lema = izpeljava;
  }
  return true;
}

bool JzZakljucek::Kopiraj(std::string_view t, bool zamenjajLocili) {
  if (KopirajBesedo(c.besedilo, &c.dolzinaBesedila, VELIKOST_BESEDILA_ZVEZE, t.data(), t.size(),
                    zamenjajLocili) == 0)
    return true;
  // KopirajBesedo is not handed the overflow flag, as Dodaj's calls are, so it is raised here.
  j.prekoracitev = 1;
  return false;
}

// Returns what follows the first apostrophe: "a'b" gives "b", and a final apostrophe gives an
// empty string. Without an apostrophe or a lemma it is null. The pointer leads into the string the
// lookup returned, with no copy made.
const char *JzZakljucek::DelLeme(uint32_t lema) const {
  const char *t = j.zbirka && lema ? j.zbirka->VrniLemoBrezOznak(lema, nullptr, 0, 0) : nullptr;
  const char *a = t ? std::strchr(t, '\'') : nullptr;
  return a ? a + 1 : nullptr;
}
