// JzAnaliza1, the choice of the clause sequence that covers a sentence
// (lang/parser/analiza1.h lists its files): fixed sentence templates first,
// then a depth-first search over the eligible candidates with the score
// terms of how clauses follow each other, and a greedy choice per segment
// when no sequence covers the sentence.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/kandidati.h"

namespace {

// Bounds of Isci: eligible candidates tried in all, and clauses in one sequence. Reaching either
// ends the search with the best cover found so far. The third is the size of the alternatives
// array, whose slot 0 holds the chosen candidate.
constexpr int32_t NAJVEC_KORAKOV_POKRITJA = 250000;
constexpr int32_t NAJVEC_GLOBINE_POKRITJA = 100;
constexpr int32_t STEVILO_ALTERNATIV = 10;

// Statuses of the candidate map.
constexpr char NEUVRSCEN = 0;
constexpr char PREVLADAN = 1;
// The only status Isci follows. Razredi gives it to one candidate of each class and looks only at
// those still NEUVRSCEN, so PREVLADAN and IZKLJUCEN both keep a candidate out of the search.
constexpr char IZBIREN = 2;
constexpr char IZKLJUCEN = 3;

constexpr uint32_t MASKA_SL = 1u << TJT_JEZIK_SL;
constexpr uint32_t MASKA_SQ = 1u << TJT_JEZIK_SQ;

// A bit set of languages and up to five clauses of up to five strings. Entries not written out are
// null, which is where the loops over clauses and constituents stop.
struct T_PREDLOGA {
  uint32_t jeziki;
  const char *oblike[5][5];  // per clause: the text's prefix, then its constituents'; null ends
};

// Order matters: Predloge takes the first template that covers the sentence and does not compare
// its score with later ones.
const T_PREDLOGA kPredloge[] = {
    {MASKA_SL,
     {{"(-STC:", "(-OSB:(-SFR:(-DSF:(-JED:(-SAMe:", "(-LOCkd"},
      {"(-STC:", "(-POD:(-PFR:(-DPF:(-PRVo"},
      {"(-STC:", "(-LOCzv", "(-OSB:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga", "(-LOCkp"}}},
    {MASKA_SL,
     {{"(-STC:", "(-OSB:(-SFR:(-DSF:(-JED:(-SAMe:", "(-LOCkd"},
      {"(-STC:", "(-OSB:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga", "(-LOCkp"}}},
    {MASKA_SL,
     {{"(-STC:", "(-OSB:(-SFR:(-DSF:(-JED:(-SAMe:", "(-LOCkd"},
      {"(-STC:", "(-PDOj:(-PZV:(-PRE:"},
      {"(-STC:", "(-LOCzv", "(-OSB:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga", "(-LOCkp"}}},
    {MASKA_SQ,
     {{"(-STC:", "(-OSB:(-SFR:(-DSF:(-CLNn:[0]),(-JED:(-SAMe"}, {"(-STC:", "(-LOCzv", "(-PDOc:(-XLEa"}}},
};

// Whether the text begins with the shape's prefix and, after its first
// ":", is exactly the shape's constituents, separated by "," and closed by
// ")".
bool UstrezaObliki(const char *t, const char *const *oblika) {
  if (!oblika[0] || !Zacne(t, oblika[0])) return false;
  const char *d = std::strchr(t, ':');
  if (!d) return false;
  // For the shape "(-STC:", "(-LOCzv", "(-PDOc:(-XLEa", p starts at the bracket after the first
  // colon, steps over the whole LOCzv subtree, needs a comma, steps over the PDOc subtree and must
  // then stand on ")". A further constituent would leave a comma there and fail.
  const char *p = d + 1;
  for (int k = 1; k < 5 && oblika[k]; ++k) {
    if (k > 1) {
      if (*p != ',') return false;
      ++p;
    }
    if (*p != '(' || !Zacne(p, oblika[k])) return false;
    p += DolzinaPoddrevesa(p, 0);
  }
  return *p == ')';
}

// What the score terms ask of a candidate, read from its text once.
struct T_LASTNOSTI {
  // Set by L on the first request. The entries go by sorted position, so none may be read before
  // Uredi has ordered the candidates.
  bool prebrano = false;
  // Characters at fixed indexes of the tree text: in "(-STC:(-OSB" index 4 is "C" and index 8 is
  // the "O" of the first constituent. In a text that starts "(-STAg", index 5 is "g".
  char crka = 0, podvrsta = 0, z7 = 0, z8 = 0, z9 = 0, z10 = 0;
  bool sta = false;
  bool veznu = false, jedVprp = false, locxl = false, vezpl = false, locz = false, vezpp = false,
       vezpr = false, vezpv = false, loczv = false, vezp = false, med = false, zva = false, stav = false,
       osb = false, lockr = false, lockd = false, zvaSamm = false, zvaSamd = false, osbNoz = false,
       loczm = false, zacetekVez = false, pomisljaj = false;
};

// Works on the candidates of one analysis. Uredi fixes their order, and from then on every index
// in the status map, the cache and the results is a position in that order. Izberi is the entry
// and sets the sequence of the other steps.
class JzPokritje {
 public:
  // Stevilo() reads a_ while lastnosti_ is being built, so a_ has to stay declared before it.
  JzPokritje(JzAnaliza1 &a, char *stanja) : a_(a), stanja_(stanja), lastnosti_(Stevilo()) {}

  int32_t Izberi(int64_t *najboljsa, int32_t *stevilo, int32_t *izbrani, int32_t *alternative);

 private:
  // A negative count becomes 0 here, because the constructor sizes the cache before Izberi gets to
  // refuse such a count.
  size_t Stevilo() const { return static_cast<size_t>(a_.steviloKandidatov > 0 ? a_.steviloKandidatov : 0); }
  const T_KANDIDAT_STAVKA &K(int32_t i) const { return a_.kandidati[i]; }
  const char *T(int32_t i) const { return BesediloKandidata(a_, i); }
  bool Sl() const { return a_.jezik == TJT_JEZIK_SL; }
  bool SlSq() const { return a_.jezik == TJT_JEZIK_SL || a_.jezik == TJT_JEZIK_SQ; }
  bool Prekinjeno() {
    // Copies the collection's interruption into the analysis, so that Izberi can tell after Isci
    // whether the search was cut short.
    if (a_.prekinjeno || (a_.zbirka && a_.zbirka->JePrekinjeno())) a_.prekinjeno = 1;
    return a_.prekinjeno != 0;
  }
  // Candidates of one start word lie side by side after Uredi, so callers walk on from this index
  // until prvaBeseda changes. A position outside the table, or one where nothing starts, gives -1.
  int32_t Prvi(int32_t polozaj) const {
    return polozaj >= 0 && static_cast<size_t>(polozaj) < a_.prviKandidat.VrniStevilo()
               ? a_.prviKandidat[polozaj]
               : -1;
  }
  bool Pomisljaj(int32_t p) { return a_.JeBeseda(p, "!-") || a_.JeBeseda(p, "!&ndash;"); }
  const T_LASTNOSTI &L(int32_t i);
  // The score used to compare candidates over the same span, in Razredi and Alternative. The path
  // terms in Notranji and Koncni take off the same 100000000 themselves, as they start from the
  // plain ocena.
  int64_t RazrednaOcena(int32_t i) {
    const T_LASTNOSTI &l = L(i);
    return K(i).ocena - (l.crka == 'A' && l.z7 == 'o' ? 100000000 : 0);
  }

  void Uredi();
  bool Predloge(int64_t *najboljsa, int32_t *stevilo, int32_t *izbrani);
  void Razvrsti();
  void Razredi();
  void Isci(int64_t *najboljsa, int32_t *stevilo, int32_t *izbrani, int32_t *alternative);
  int64_t Notranji(int32_t prej, int32_t i, int32_t d);
  int64_t Koncni(int32_t prej, int32_t i, int32_t d);
  void Zapisi(int32_t stevilo, const int32_t *izbrani);
  void Crka20(int32_t stevilo, const int32_t *izbrani);
  void Crka20SL(int32_t prej, int32_t i, int32_t k);
  void Crka20SQ(int32_t prej, int32_t i);
  // The first word of the "VEZpv-" connective of the text (IGP and IGR
  // passed over), relative to the sentence; INT32_MIN when there is none.
  int32_t BesedaVeznika(const char *t);
  void Alternative(int32_t *alternative);
  void Pozresno(int32_t *stevilo, int32_t *izbrani);

  JzAnaliza1 &a_;
  char *stanja_;
  RTabela<T_LASTNOSTI> lastnosti_;
  // Both count from the sentence's first word. Ends are exclusive: a clause's last token is
  // koncnaBeseda - 1, and the next clause starts at koncnaBeseda.
  int32_t zacetek_ = 0, konec_ = 0;
  // The end of the opening clause found by Razvrsti, -1 when there is none. Koncni reads it to
  // spare the clause that fills the rest of the sentence.
  int32_t konecUvoda_ = -1;
};

const T_LASTNOSTI &JzPokritje::L(int32_t i) {
  T_LASTNOSTI &l = lastnosti_[static_cast<size_t>(i)];
  if (l.prebrano) return l;
  const char *t = T(i);
  l.prebrano = true;
  l.crka = ZnakDrevesa(t, 4);
  l.podvrsta = ZnakDrevesa(t, 5);
  l.z7 = ZnakDrevesa(t, 7);
  l.z8 = ZnakDrevesa(t, 8);
  l.z9 = ZnakDrevesa(t, 9);
  l.z10 = ZnakDrevesa(t, 10);
  l.sta = Zacne(t, "(-STA");
  l.veznu = Vsebuje(t, "(-VEZnu");
  l.jedVprp = Vsebuje(t, "(-JED:(-VPRp");
  l.locxl = Vsebuje(t, "(-LOCxl");
  l.vezpl = Vsebuje(t, "(-VEZpl");
  l.locz = Vsebuje(t, "(-LOCz");
  l.vezpp = Vsebuje(t, "(-VEZpp-");
  l.vezpr = Vsebuje(t, "(-VEZpr-");
  l.vezpv = Vsebuje(t, "(-VEZpv-");
  l.loczv = Vsebuje(t, "(-LOCzv");
  l.vezp = Vsebuje(t, "(-VEZp");
  l.med = Vsebuje(t, "MED");
  l.zva = Vsebuje(t, "ZVA");
  l.stav = Vsebuje(t, "(-STAv");
  l.osb = Vsebuje(t, "OSB");
  l.lockr = Vsebuje(t, "LOCkr");
  l.lockd = Vsebuje(t, "LOCkd");
  l.zvaSamm = Vsebuje(t, "(-ZVA:(-SFR:(-DSF:(-JED:(-SAMm");
  l.zvaSamd = Vsebuje(t, "(-ZVA:(-SFR:(-DSF:(-JED:(-SAMd");
  l.osbNoz = Vsebuje(t, "OSB:(-SFR:(-DSF:(-JED:(-NOZnezd") || Vsebuje(t, "OSB:(-SFR:(-DSF:(-JED:(-NOZnemd");
  l.loczm = Vsebuje(t, "(-LOCzm");
  l.zacetekVez = Zacne(t, "(-STC:(-VEZpv") || Zacne(t, "(-STC:(-VEZpa");
  // Ends are exclusive, so this asks whether a dash follows the candidate.
  l.pomisljaj = Pomisljaj(K(i).koncnaBeseda);
  return l;
}

// Candidates by start word, the latest first; one start in the order they
// were made. "@N" in a tree text names candidate N as it was made: the
// entry at N keeps where that candidate now stands.
void JzPokritje::Uredi() {
  T_KANDIDAT_STAVKA *k = a_.kandidati;
  const int32_t n = a_.steviloKandidatov;
  std::stable_sort(k, k + n, [](const T_KANDIDAT_STAVKA &x, const T_KANDIDAT_STAVKA &y) {
    if (x.prvaBeseda != y.prvaBeseda) return x.prvaBeseda > y.prvaBeseda;
    return x.lastniIndeks < y.lastniIndeks;
  });
  // The entry written is the one at the old number, not the moved candidate's own: if the
  // candidate made as 5 now stands at 2, entry 5 gets prevod 2, and "@5" is resolved through entry
  // 5.
  for (int32_t i = 0; i < n; ++i)
    if (k[i].prvaBeseda >= 0 && k[i].lastniIndeks >= 0 && k[i].lastniIndeks < n)
      k[k[i].lastniIndeks].prevod = static_cast<int16_t>(i);
  for (size_t p = 0; p < a_.prviKandidat.VrniStevilo(); ++p) a_.prviKandidat[p] = -1;
  // Going backwards leaves the lowest index for each start: with starts 4, 4, 0 the table holds 0
  // for word 4 and 2 for word 0.
  for (int32_t i = n - 1; i >= 0; --i)
    if (k[i].prvaBeseda >= 0 && static_cast<size_t>(k[i].prvaBeseda) < a_.prviKandidat.VrniStevilo())
      a_.prviKandidat[static_cast<size_t>(k[i].prvaBeseda)] = i;
  // The caller's map needs one byte per candidate, and the later steps rely on it starting out
  // cleared.
  std::memset(stanja_, NEUVRSCEN, static_cast<size_t>(n));
}

bool JzPokritje::Predloge(int64_t *najboljsa, int32_t *stevilo, int32_t *izbrani) {
  // A language number outside 0 to 31 gives an empty mask, which matches no template, and avoids
  // an undefined shift.
  const uint32_t jezik = a_.jezik >= 0 && a_.jezik < 32 ? 1u << a_.jezik : 0;
  for (const T_PREDLOGA &p : kPredloge) {
    if (!(p.jeziki & jezik)) continue;
    int32_t polozaj = 0, n = 0;  // templates are read from the sentence's first word
    int64_t vsota = 0;
    bool vse = true;
    for (const auto &oblika : p.oblike) {
      if (!oblika[0]) break;
      int32_t najden = -1;
      // Takes the first candidate that fits, in the order they were made, whatever its score.
      // There is no going back to another one if a later clause of the template then fails.
      for (int32_t i = Prvi(polozaj); i >= 0 && i < a_.steviloKandidatov && K(i).prvaBeseda == polozaj; ++i)
        if (UstrezaObliki(T(i), oblika)) {
          najden = i;
          break;
        }
      if (najden < 0) {
        vse = false;
        break;
      }
      // Plain scores only; the terms of Notranji and Koncni are not applied to a template.
      vsota += K(najden).ocena;
      izbrani[n++] = najden;
      polozaj = K(najden).koncnaBeseda;
    }
    // The clauses join without gaps, since each starts where the one before ended, so reaching the
    // sentence end proves a full cover. A failed template may leave entries in izbrani, which
    // count for nothing until stevilo is set.
    if (vse && polozaj == konec_) {
      *najboljsa = vsota;
      *stevilo = n;
      return true;
    }
  }
  return false;
}

// Which "(-STC" candidates may take part at all.
void JzPokritje::Razvrsti() {
  const int32_t n = a_.steviloKandidatov;
  for (int32_t i = 0; i < n; ++i) {
    const char *t = T(i);
    // The first such candidate in sorted order sets the end, and later ones are not looked at.
    if (K(i).prvaBeseda == zacetek_ && ZnakDrevesa(t, 4) == 'C' && Zacne(t, "(-STC:") &&
        Vsebuje(t + 6, "OSB") && Vsebuje(t + 6, "LOCkd")) {
      konecUvoda_ = K(i).koncnaBeseda;
      break;
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    const T_KANDIDAT_STAVKA &c = K(i);
    const char *t = T(i);
    // Candidates of other kinds stay NEUVRSCEN and go on to Razredi unfiltered.
    if (c.prvaBeseda < 0 || ZnakDrevesa(t, 4) != 'C') continue;
    // A text without the colon gets an empty rest, so the tests on constituents below find nothing
    // in it.
    const char *s = Zacne(t, "(-STC:") ? t + 6 : t + std::strlen(t);
    // Stays true only for an opening LOCzv or LOCzo with no connective after it. For LOCzv, VEZpv,
    // OSB the walk ends at OSB with loc false.
    bool loc = false;
    if (Zacne(s, "(-LOCxn") || Zacne(s, "(-LOCxl") || Zacne(s, "(-LOCzv") || Zacne(s, "(-LOCzo")) {
      loc = Zacne(s, "(-LOCzv") || Zacne(s, "(-LOCzo");
      s += DolzinaPoddrevesa(s, 0);
      if (*s == ',') ++s;
    }
    if (Zacne(s, "(-VEZ")) {
      s += DolzinaPoddrevesa(s, 0);
      if (*s == ',') ++s;
      loc = false;
    }
    // The three letters after "(-" of the first constituent left, such as "OSB" or "PR4".
    char x[4] = {ZnakDrevesa(s, 2), ZnakDrevesa(s, 3), ZnakDrevesa(s, 4), 0};
    const bool odZacetka = c.prvaBeseda == zacetek_;
    const bool doKonca = c.koncnaBeseda == konec_;
    const bool cela = odZacetka && doKonca;
    char &st = stanja_[i];
    // The first case that fits decides. Those that set NEUVRSCEN change nothing in the map but
    // shield the candidate from the exclusions further down, so their order matters. A PR4 clause
    // from the sentence start with a dash after it, for example, stays in, while without the dash
    // it would be dropped for not spanning the sentence.
    if ((!std::strcmp(x, "PR4") || !std::strcmp(x, "OSB")) && odZacetka && c.koncnaBeseda < konec_ &&
        Pomisljaj(c.koncnaBeseda))
      st = NEUVRSCEN;
    else if (RazredPolozaja(a_, c.koncnaBeseda - 1) == RAZRED_NEKONCNA_PIKA)
      st = NEUVRSCEN;
    else if (Vsebuje(s, "(-LOCzm"))
      st = NEUVRSCEN;
    else if (konecUvoda_ > 0 && c.prvaBeseda == konecUvoda_ && doKonca)
      st = NEUVRSCEN;
    else if (!Vsebuje(s, "MED") && !(odZacetka && Vsebuje(s, "ZVA")) &&
             !(odZacetka && Vsebuje(s, "OSB") && Vsebuje(s, "LOCkd")) && !doKonca &&
             !(Zacne(s, "(-PDOc") && odZacetka))
      st = IZKLJUCEN;
    else if (loc && x[0] != 'P')
      st = NEUVRSCEN;
    else if (loc && !std::strcmp(x, "PDO") && !cela)
      st = IZKLJUCEN;
    else if (!std::strcmp(x, "PR4") && !cela)
      st = PREVLADAN;
  }
}

// Of the candidates alike in span, groups, connective, last member and kind
// letters only the best by its class score stays eligible; the earlier on
// a tie.
void JzPokritje::Razredi() {
  const int32_t n = a_.steviloKandidatov;
  for (int32_t i = 0; i < n; ++i) {
    const T_KANDIDAT_STAVKA &c = K(i);
    if (c.prvaBeseda < 0 || stanja_[i] != NEUVRSCEN) continue;
    stanja_[i] = IZBIREN;
    int32_t najboljsi = i;
    int64_t najboljsaOcena = RazrednaOcena(i);
    // Looking only forward is enough: members of a class share a start and so lie in one run, and
    // earlier ones have already lost NEUVRSCEN. With class scores 5, 9, 9 the second replaces the
    // first and the third is dropped as a tie.
    for (int32_t j = i + 1; j < n && K(j).prvaBeseda == c.prvaBeseda; ++j) {
      const T_KANDIDAT_STAVKA &d = K(j);
      if (stanja_[j] != NEUVRSCEN || d.koncnaBeseda != c.koncnaBeseda || d.skupina != c.skupina ||
          d.skupina2 != c.skupina2 || d.vezniskiZnak != c.vezniskiZnak ||
          d.stanje.vrstaClena != c.stanje.vrstaClena || std::memcmp(d.vrsta, c.vrsta, 4) != 0)
        continue;
      const int64_t o = RazrednaOcena(j);
      if (o > najboljsaOcena) {
        stanja_[najboljsi] = PREVLADAN;
        stanja_[j] = IZBIREN;
        najboljsi = j;
        najboljsaOcena = o;
      } else {
        stanja_[j] = PREVLADAN;
      }
    }
  }
}

// The terms for a clause that ends before the sentence does. Each starts at -110000000, so a
// sequence of three clauses carries -220000000 before anything else, and covers with fewer clauses
// are favoured.
int64_t JzPokritje::Notranji(int32_t prej, int32_t i, int32_t d) {
  const T_LASTNOSTI &c = L(i);
  int64_t v = -100000000 - 10000000;
  if (c.crka == 'A' && c.z7 == 'o') v -= 100000000;
  if (c.crka == 'A' && c.podvrsta == 'r') v -= 400000000, v -= 400000000;
  // The larger cost does not fit in 32 bits, so the sums along the path have to stay int64_t.
  if (c.crka == 'C' && c.z8 != 'M' && SlSq() && !c.pomisljaj) v -= c.veznu ? 9000000000 : 400000000;
  // The first clause has no predecessor and prej is -1, so nothing below may be reached with d at
  // 1.
  if (d <= 1) return v;
  const T_LASTNOSTI &p = L(prej);
  const int32_t clen = K(prej).stanje.vrstaClena;
  const bool po912 = clen == 9 || clen == 12;
  if (p.crka == 'A' && p.podvrsta == 'g' && c.crka == 'A' && c.podvrsta == 'v' && c.jedVprp) v -= 50000000;
  if (c.locxl) v -= 500000000;
  if (p.crka == 'A' && p.podvrsta == 'o' &&
      ((c.crka == 'A' && c.podvrsta == 'g' && c.vezpl) || (c.crka == 'A' && c.podvrsta == 'v')))
    v -= 500000000;
  if (po912 && K(i).vezniskiZnak == 2) v += Sl() ? 5000000 : 100;
  // After a clause with last member 9 or 12, an "A" clause with sign 0 and neither LOCz nor VEZpp
  // loses 109900000, which with the starting cost makes -219900000.
  if (po912 && K(i).vezniskiZnak == 0 && !c.locz)
    v -= c.vezpp ? 1000000 : c.crka == 'C' ? 200000000 : 109900000;
  return v;
}

// The terms for the clause that reaches the sentence end, added once per sequence. There is no
// starting cost here, so a single clause over the whole sentence pays only for its own kind.
int64_t JzPokritje::Koncni(int32_t prej, int32_t i, int32_t d) {
  const T_LASTNOSTI &c = L(i);
  const T_KANDIDAT_STAVKA &k = K(i);
  int64_t v = 0;
  if (c.crka == 'A' && c.z7 == 'o') v -= 100000000;
  if (c.crka == 'A' && c.podvrsta == 'r') v -= 400000000;
  if (c.crka == 'A' && c.podvrsta == 'g' && c.z9 == 'k' && c.z10 == 's' && a_.jezik == TJT_JEZIK_SQ)
    v -= 10000000;
  if (d <= 1) return v;
  const T_LASTNOSTI &p = L(prej);
  const T_KANDIDAT_STAVKA &pk = K(prej);
  const int32_t clen = pk.stanje.vrstaClena;
  const bool po912 = clen == 9 || clen == 12;
  const bool veznik = c.locz || c.vezpp || c.vezpv;
  if (p.crka == 'A' && p.podvrsta == 'g' && c.crka == 'A' && c.podvrsta == 'v' && c.jedVprp) v -= 50000000;
  if (c.locxl) v -= 500000000;
  if (po912 && k.vezniskiZnak == 2) v += Sl() ? 10000000 : 100;
  if (po912 && k.vezniskiZnak == 0 && !c.locz)
    v -= c.vezpp || c.vezpr ? 1000000 : c.crka == 'C' ? 200000000 : 190000000;
  if (!po912 && k.vezniskiZnak == 2) v -= 100000000;
  // One point decides only between sequences that are otherwise equal.
  if (std::memcmp(k.vrsta, pk.vrsta, 4) == 0 && veznik) v += 1;
  // A closing clause joined without LOCz, VEZpp or VEZpv pays about as much as one more clause
  // would.
  if (!veznik) v -= 100000000;
  if (c.crka == 'A' && p.crka == 'A' && std::memcmp(k.vrsta, pk.vrsta, 4) != 0 &&
      ((k.vrsta[2] == 'v' && pk.vrsta[3] == 's' && pk.vrsta[2] != 'v') ||
       (pk.vrsta[2] == 'v' && k.vrsta[3] == 's')) &&
      ((c.loczv && !c.vezp) || c.vezpp || c.vezpv))
    v -= 20000000;
  if (k.vrsta[0] == 'v' && pk.vrsta[0] != 'v' && pk.vrsta[0] != 'c') v -= 10000000;
  if (c.sta && p.sta && p.z10 == 's' && c.z8 == 'b' && c.z10 != 's') v -= 500000000;
  // At most one of these four cases applies. The second stands before the general cost of "C"
  // clauses, so a clause that fits it gains 40000000 and does not pay the 400000000 below.
  if (Sl() && c.crka == 'C' && p.crka == 'C' && p.med && c.zva) {
    v += 4000000;
  } else if (d == 2 && c.crka == 'C' && p.crka == 'A' && p.stav && c.osb && c.loczv && c.lockr) {
    v += 40000000;
  } else if (Sl() && c.crka == 'A' && p.crka == 'C' && p.zva && !p.lockd && !p.zvaSamm && !p.zvaSamd &&
             !c.zva && c.osbNoz) {
    v += 500000000;
  } else if (c.crka == 'C' && SlSq() && !c.med && !c.zva) {
    // A clause from the end of the opening clause to the sentence end pays 4000 instead of
    // 400000000. Razvrsti shields the same span from exclusion.
    v -= konecUvoda_ >= 0 && k.prvaBeseda == konecUvoda_ && k.koncnaBeseda == konec_ ? 4000 : 400000000;
    if (c.zacetekVez) v -= 671000000;
    if (c.veznu) v -= 100000000;
  }
  if (c.crka == 'A' && c.podvrsta == 'l' && c.z8 == '-') v -= 50000000;
  if (c.loczm) v += 40000000;
  return v;
}

// A depth-first walk with its own stacks, counted from 1: izbor[d] is the clause at depth d,
// polozaj[d - 1] the word where it must start, vsota[d] the score up to it and naslednji[d] the
// next candidate to try there.
void JzPokritje::Isci(int64_t *najboljsa, int32_t *stevilo, int32_t *izbrani, int32_t *alternative) {
  int32_t izbor[NAJVEC_GLOBINE_POKRITJA + 1];
  int32_t polozaj[NAJVEC_GLOBINE_POKRITJA + 1];
  int64_t vsota[NAJVEC_GLOBINE_POKRITJA + 1];
  int32_t naslednji[NAJVEC_GLOBINE_POKRITJA + 2];
  polozaj[0] = zacetek_;
  vsota[0] = 0;
  int32_t d = 1;
  naslednji[1] = Prvi(zacetek_);
  int32_t korakov = 0;
  const int32_t n = a_.steviloKandidatov;
  while (d >= 1) {
    const int32_t i = naslednji[d];
    // The run of candidates with this start is used up, so the walk returns to the depth above;
    // leaving depth 1 ends it. The interruption is asked for only here, not for each candidate.
    if (i < 0 || i >= n || K(i).prvaBeseda != polozaj[d - 1]) {
      if (Prekinjeno()) return;
      --d;
      continue;
    }
    // Moves on before any test, so a candidate that is skipped or refused below is not met again
    // at this visit.
    naslednji[d] = i + 1;
    if (stanja_[i] != IZBIREN) continue;
    if (++korakov > NAJVEC_KORAKOV_POKRITJA) return;
    const T_KANDIDAT_STAVKA &c = K(i);
    bool dovoljen = true;
    // A positive group needs an earlier clause of the sequence that carries its negative: group 3
    // is allowed only after a clause with -3 in either field. With two positive groups both must
    // be met, while 0 and negative values ask for nothing.
    for (int32_t g : {c.skupina, c.skupina2}) {
      if (g <= 0) continue;
      bool najdena = false;
      for (int32_t e = 1; e < d && !najdena; ++e)
        najdena = K(izbor[e]).skupina == -g || K(izbor[e]).skupina2 == -g;
      dovoljen = dovoljen && najdena;
    }
    if (!dovoljen) continue;
    const int32_t prej = d > 1 ? izbor[d - 1] : -1;
    // A clause short of the end goes on the stack and the walk continues from its end. One that
    // runs past the sentence end fits neither branch and is passed over.
    if (c.koncnaBeseda < konec_) {
      if (d >= NAJVEC_GLOBINE_POKRITJA) return;
      izbor[d] = i;
      vsota[d] = vsota[d - 1] + c.ocena + Notranji(prej, i, d);
      polozaj[d] = c.koncnaBeseda;
      ++d;
      naslednji[d] = Prvi(c.koncnaBeseda);
    } else if (c.koncnaBeseda == konec_) {
      const int64_t skupaj = vsota[d - 1] + c.ocena + Koncni(prej, i, d);
      // Strictly greater, so of equal sequences the one found first stays.
      if (skupaj > *najboljsa) {
        *najboljsa = skupaj;
        for (int32_t e = 1; e < d; ++e) izbrani[e - 1] = izbor[e];
        izbrani[d - 1] = i;
        *stevilo = d;
        // Marks a one-clause result for Alternative; a longer sequence that beats it later sets
        // this back to -1.
        alternative[0] = d == 1 ? i : -1;
      }
    }
  }
}

int32_t JzPokritje::BesedaVeznika(const char *t) {
  // The offset found is that of "VEZpv-", and stepping back 2 takes in its "(-", so the word
  // indexes are collected from the start of the subtree.
  const int32_t o = PoisciNaprej(t, "VEZpv-", "IGP", "IGR", nullptr, 1);
  if (o < 2) return INT32_MIN;
  int32_t besede[2000];
  if (ZberiIndekseBesed(t + o - 2, besede, 2000, ZBERI_VSE, nullptr) < 1) return INT32_MIN;
  // The indexes in the text count from the record's start and JeBeseda counts from the sentence's:
  // word 57 in a sentence that starts at 50 gives 7.
  return besede[0] - a_.prvaBeseda;
}

// Sets letter 20 of a chosen clause from how it joins the one before it. The "m" and "o" cases
// replace only a "-", so a letter already set is kept; k is the clause's place in the sequence,
// counted from 1.
void JzPokritje::Crka20SL(int32_t prej, int32_t i, int32_t k) {
  const T_KANDIDAT_STAVKA &c = K(i), &pk = K(prej);
  char *t = BesediloKandidataZaPisanje(a_, i);
  // The letter at index 20 is read and written directly below, so shorter texts must leave here.
  if (!t || std::strlen(t) <= 20) return;
  const char *pt = T(prej);
  const char crka = t[4], podvrsta = t[5];
  if (crka == 'A' && podvrsta == 'r' && t[20] == '-') t[20] = 's';
  if (pk.prvaBeseda > 0 && RazredPolozaja(a_, pk.prvaBeseda - 1) == RAZRED_NEKONCNA_PIKA) return;
  if (!(c.stanje.zastavice & 0x800) || !PoisciNaprej(t, "VEZpv-", "IGP", "IGR", nullptr, 1)) return;
  const int32_t v = BesedaVeznika(t);
  if (v == INT32_MIN) return;
  // Only these four connectives lead to "m" or "o"; any other word leaves the letter as it is.
  const bool in = a_.JeBeseda(v, "in");
  if (!in && !a_.JeBeseda(v, "ter") && !a_.JeBeseda(v, "oziroma") && !a_.JeBeseda(v, "oz.")) return;
  const bool obaG = crka == 'A' && podvrsta == 'g' && ZnakDrevesa(pt, 4) == 'A' && ZnakDrevesa(pt, 5) == 'g';
  const int32_t clen = pk.stanje.vrstaClena;
  // After these last members the answer is "m" or no change, and the "o" rules below are not
  // tried.
  if (clen == 9 || clen == 12 || clen == 22) {
    if (a_.JeBeseda(v - 1, "!)")) return;
    if (obaG && t[20] == '-') {
      if (Vsebuje(t, "LOCz")) return;
      if (Vsebuje(t, "VEZpv-")) t[20] = 'm';
    }
    return;
  }
  // For "o" both clauses must be of kind "Ag", the letter still unset and the clause's vrstaOsebka
  // 2.
  if (clen == 11 || c.stanje.vrstaOsebka != 2 || !obaG || t[20] != '-') return;
  if (ZnakDrevesa(t, 13) == 'n' && ZnakDrevesa(pt, 13) == 't' && in &&
      !(pk.stanje.zastavice & STAVEK_ZANIKAN))
    return;
  if (in && a_.JeBeseda(v + 1, "tako")) return;
  if (k >= 3 && Vsebuje(pt, "VEZpp")) return;
  if (!Vsebuje(t, "LOCzv") || Vsebuje(pt, "LOCkz") || !Vsebuje(t, "VEZpv-")) return;
  const char *p = std::strstr(t, "(-VEZp");
  if (!p) return;
  // Steps over the whole connective to what follows it: "o" is set only if another constituent
  // comes next and it does not match ODV.
  p += DolzinaPoddrevesa(p, 0);
  if (*p == ',' && p[1] == '(' && !UstrezaKodi(p + 1, "ODV")) t[20] = 'o';
}

void JzPokritje::Crka20SQ(int32_t prej, int32_t i) {
  const T_KANDIDAT_STAVKA &c = K(i), &pk = K(prej);
  char *t = BesediloKandidataZaPisanje(a_, i);
  if (!t || std::strlen(t) <= 20) return;
  const char *pt = T(prej);
  if (pk.prvaBeseda > 0 && RazredPolozaja(a_, pk.prvaBeseda - 1) == RAZRED_NEKONCNA_PIKA) return;
  const char crka = t[4], podvrsta = t[5];
  // This case is for a clause with no connective after a "C" clause whose first constituent starts
  // with M or Z. It needs VEZpv- to be absent and the rest needs it present, so only one of the
  // two can act.
  if (crka == 'A' && (podvrsta == 'g' || podvrsta == 'v') && ZnakDrevesa(pt, 4) == 'C' &&
      (ZnakDrevesa(pt, 8) == 'M' || ZnakDrevesa(pt, 8) == 'Z') && t[20] == '-' && !Vsebuje(t, "LOCz") &&
      !Vsebuje(t, "VEZpv-") && !Vsebuje(t, "VEZpl-"))
    t[20] = 'm';
  if (!(c.stanje.zastavice & 0x800) || !Vsebuje(t, "VEZpv-")) return;
  const int32_t v = BesedaVeznika(t);
  if (v == INT32_MIN) return;
  bool znan = false;
  for (const char *b : {"edhe", "dhe", "apo", "a", "e", "ose"}) znan = znan || a_.JeBeseda(v, b);
  if (!znan) return;
  if (pk.stanje.vrstaClena == 12 && !a_.JeBeseda(v - 1, "!)") && crka == 'A' && podvrsta == 'g' &&
      ZnakDrevesa(pt, 4) == 'A' && ZnakDrevesa(pt, 5) == 'g' && t[20] == '-' && !Vsebuje(t, "LOCz"))
    t[20] = 'm';
}

void JzPokritje::Crka20(int32_t stevilo, const int32_t *izbrani) {
  // Starts at the second clause, as each one is judged against its predecessor.
  for (int32_t k = 1; k < stevilo; ++k) {
    if (Sl()) Crka20SL(izbrani[k - 1], izbrani[k], k + 1);
    if (a_.jezik == TJT_JEZIK_SQ) Crka20SQ(izbrani[k - 1], izbrani[k]);
  }
}

void JzPokritje::Zapisi(int32_t stevilo, const int32_t *izbrani) {
  char niz[(NAJVEC_SEGMENTOV + 1) * 16];
  size_t n = 0;
  niz[n++] = '(';
  for (int32_t k = 0; k < stevilo; ++k) {
    if (k > 0) {
      // Clauses are parted by a comma, or by ")/(" when the token before the clause is of class
      // RAZRED_NEKONCNA_PIKA. Candidates 12, 4 and 9 with such a token before the last give
      // "(12,4)/(9)".
      const bool pika = RazredPolozaja(a_, K(izbrani[k]).prvaBeseda - 1) == RAZRED_NEKONCNA_PIKA;
      n += static_cast<size_t>(std::snprintf(niz + n, sizeof(niz) - n, "%s", pika ? ")/(" : ","));
    }
    n += static_cast<size_t>(std::snprintf(niz + n, sizeof(niz) - n, "%d", izbrani[k]));
  }
  std::snprintf(niz + n, sizeof(niz) - n, ")");
  JzPodatkiBesedila *izhod = a_.izhod;
  if (!izhod || a_.povedIzhoda < 0 || a_.povedIzhoda >= izhod->kapacitetaPovedi) return;
  const int32_t odmik = izhod->DodajNiz(niz);
  // When the string could not be added, both fields of the sentence keep their values.
  if (odmik < 0) return;
  izhod->povedBesedilo[a_.povedIzhoda] = odmik;
  izhod->povedOmejitev[a_.povedIzhoda] = a_.omejitev;
}

// The other analyses of a one-clause sentence, best first by class score.
void JzPokritje::Alternative(int32_t *alternative) {
  const int32_t izbran = alternative[0];
  constexpr int32_t MEST = STEVILO_ALTERNATIV - 1;
  int32_t seznam[MEST];
  int64_t ocene[MEST];
  int32_t zasedenih = 0;
  for (int32_t j = 0; j < a_.steviloKandidatov; ++j) {
    // The status map is not asked, so candidates that Razredi or Razvrsti kept out of the search
    // can still be listed here.
    if (j == izbran || K(j).prvaBeseda != K(izbran).prvaBeseda || K(j).koncnaBeseda != K(izbran).koncnaBeseda)
      continue;
    const int64_t o = RazrednaOcena(j);
    int32_t m = 0;
    while (m < zasedenih && ocene[m] >= o) ++m;  // an equal one found earlier stays ahead
    if (m >= MEST) continue;
    zasedenih = std::min(zasedenih + 1, MEST);
    // Shifts the weaker entries down by one, and the last falls off when the list is full. With 8
    // and 5 held, a new 8 goes to place 1 and the 5 moves to place 2.
    for (int32_t q = zasedenih - 1; q > m; --q) {
      seznam[q] = seznam[q - 1];
      ocene[q] = ocene[q - 1];
    }
    seznam[m] = j;
    ocene[m] = o;
  }
  // Slot 0 keeps the chosen candidate, and slots beyond those filled keep the -1 from Izberi.
  for (int32_t q = 0; q < zasedenih; ++q) alternative[q + 1] = seznam[q];
}

// Without a cover: candidates that begin or end at a tentative boundary
// are dropped (fallback clauses span one on purpose), and each segment
// takes the candidate from its start that reaches farthest.
void JzPokritje::Pozresno(int32_t *stevilo, int32_t *izbrani) {
  const int32_t n = a_.steviloKandidatov;
  for (int32_t s = 0; s < a_.steviloSegmentov; ++s) {
    if (a_.segmenti[s].kodaMeje == 0) continue;
    const int32_t meja = a_.segmenti[s].konec;
    for (int32_t i = 0; i < n; ++i) {
      T_KANDIDAT_STAVKA &c = a_.kandidati[i];
      if (c.nadomestni || c.prvaBeseda < 0 || (c.prvaBeseda != meja && c.koncnaBeseda != meja)) continue;
      // A start of -1 hides the candidate from the scan below, while ohranjenZacetek keeps the
      // real one.
      c.ohranjenZacetek = c.prvaBeseda;
      c.prvaBeseda = -1;
    }
  }
  *stevilo = 0;
  for (int32_t s = 0; s < a_.steviloSegmentov && *stevilo < NAJVEC_SEGMENTOV;) {
    const int32_t zacetek = a_.segmenti[s].zacetek;
    int32_t najboljsi = -1;
    for (int32_t i = 0; i < n; ++i) {
      const T_KANDIDAT_STAVKA &c = K(i);
      // Candidates with an empty text or a score under -1900000000 are not taken even if nothing
      // else starts here.
      if (c.prvaBeseda != zacetek || !*T(i) || c.ocena < -1900000000) continue;
      if (c.ocena < -600000000 && Vsebuje(T(i), ":(-PDOg:(-ODVd")) continue;
      // Reach comes first, and the score only decides between equal ends.
      if (najboljsi < 0 || c.koncnaBeseda > K(najboljsi).koncnaBeseda ||
          (c.koncnaBeseda == K(najboljsi).koncnaBeseda && c.ocena > K(najboljsi).ocena))
        najboljsi = i;
    }
    // Nothing usable starts here, so the segment is left uncovered and gets no entry.
    if (najboljsi < 0) {
      ++s;
      continue;
    }
    izbrani[(*stevilo)++] = najboljsi;
    const int32_t konec = K(najboljsi).koncnaBeseda;
    // Passes the segments that start inside the chosen span: with starts 0, 4, 9 and a clause from
    // 0 to 9, the next one handled starts at 9.
    ++s;
    while (s < a_.steviloSegmentov && a_.segmenti[s].zacetek < konec) ++s;
  }
}

int32_t JzPokritje::Izberi(int64_t *najboljsa, int32_t *stevilo, int32_t *izbrani, int32_t *alternative) {
  *najboljsa = INT64_MIN;
  *stevilo = 0;
  for (int32_t k = 0; k < STEVILO_ALTERNATIV; ++k) alternative[k] = -1;
  // No candidates at all is not refused: the search finds nothing, and the greedy choice returns a
  // count of 0.
  if (!a_.kandidati || !a_.segmenti || a_.steviloSegmentov <= 0 || a_.steviloKandidatov < 0) return 0;
  zacetek_ = ZacetekPovedi(a_);
  konec_ = KonecPovedi(a_);
  // Has to come before everything else, as the templates and the search both rely on the sorted
  // order and the start index.
  Uredi();
  if (!Predloge(najboljsa, stevilo, izbrani)) {
    *stevilo = 0;
    Razvrsti();
    if (Prekinjeno()) return 0;
    Razredi();
    Isci(najboljsa, stevilo, izbrani, alternative);
    // An interrupted search gives no result, not even a cover it had already found. Reaching the
    // step or depth limit does not come here and keeps its best.
    if (a_.prekinjeno) {
      *najboljsa = INT64_MIN;
      *stevilo = 0;
      for (int32_t k = 0; k < STEVILO_ALTERNATIV; ++k) alternative[k] = -1;
      return 0;
    }
  }
  // No sequence reached the end. The greedy choice fills izbrani, but najboljsa stays INT64_MIN,
  // which tells the caller so, and neither the output record nor letter 20 is touched.
  if (*najboljsa == INT64_MIN) {
    Pozresno(stevilo, izbrani);
    return 0;
  }
  Zapisi(*stevilo, izbrani);
  Crka20(*stevilo, izbrani);
  const int32_t stikalo = a_.parametri ? a_.parametri->samoPrvaAnaliza : 0;
  // Only a single clause found by the search has alternatives, as a template leaves slot 0 at -1.
  // A switch of 1 or below 0 turns the list off, and without parameters it counts as 0.
  if (alternative[0] >= 0 && stikalo >= 0 && stikalo != 1) Alternative(alternative);
  return 0;
}

}  // namespace

int32_t JzAnaliza1::IzberiStavke(char *stanja, int64_t *najboljsaOcena, int32_t *stevilo, int32_t *izbrani,
                                 int32_t *alternative) {
  // The result is 0 on every path, so the caller reads the outcome from the pointers. izbrani must
  // have room for 100 entries and for NAJVEC_SEGMENTOV, whichever is more, and alternative for 10.
  return JzPokritje(*this, stanja).Izberi(najboljsaOcena, stevilo, izbrani, alternative);
}
