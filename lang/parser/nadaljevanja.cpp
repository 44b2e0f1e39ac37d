// JzAnaliza1, continuation groups (lang/parser/analiza1.h lists its files):
// new full clauses that end before the sentence does are grouped by what a
// continuation would share with them (end, kind, connective, agreement),
// and the segment after each group is searched again with the group's
// first clause held, so that a clause that leaves out its predicate,
// subject or connective, or completes a correlative pair, can continue it.
#include <cstring>
#include <string_view>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/kandidati.h"

namespace {

// The eleventh distinct group has no slot. Razvrsti stops reading candidates once the table is
// full, even ones that would match an existing group, and Korelativ then makes no correlative.
constexpr int32_t NAJVEC_SKUPIN = 10;
// Room for the copied connective subtree together with its terminating zero; Korelativ gives up on
// a longer one.
constexpr size_t VELIKOST_DELOVNEGA_VEZNIKA = 50000;

struct T_SKUPINA {
  int32_t id;
  int32_t stavek;  // its first clause
  // Its veznik, osebek and clen point into the first clause's text rather than owning copies. In a
  // group made by Korelativ, veznik points into delovno_ instead.
  T_ZADRZANI_STAVEK zadrzani;
  bool pdoSVpr;  // a "PDO" connective holding "VPR" or "PRZ"
  // Set as soon as Isci starts on the group, so that later rounds of Povezi, which walk the whole
  // table again, search only the groups added since.
  bool iskana;
};

// Serves one Povezi call. Razvrsti sorts a range of clause candidates into groups, Korelativ may
// add one more group, and Isci searches behind each group not searched yet. The searches can
// append candidates to the analysis, and these form the range of the next round. The group table
// and the q and r indices carry over between rounds, so a new clause can join an old group without
// causing a second search.
class JzNadaljevanja {
 public:
  explicit JzNadaljevanja(JzAnaliza1 &a) : a_(a) {}
  void Povezi(int32_t prvi, int32_t konec, int32_t prehod);

 private:
  T_KANDIDAT_STAVKA &K(int32_t i) { return a_.kandidati[i]; }
  const char *T(int32_t i) const { return BesediloKandidata(a_, i); }
  bool Sl() const { return a_.jezik == TJT_JEZIK_SL; }
  // A cancel seen on the collection is copied into the analysis, so that later tests of
  // a_.prekinjeno see it without asking the collection. A table overflow stops the work too, but
  // leaves that flag alone.
  bool Ustavljeno() {
    if (a_.prekinjeno || (a_.zbirka && a_.zbirka->JePrekinjeno())) a_.prekinjeno = 1;
    return a_.prekinjeno || a_.prekoracitev;
  }
  // The first member of the clause text (at its frame's end), past a
  // leading member without word positions when asked and past a "LOC".
  const char *PrviClen(const char *t, bool brezBesed);
  const char *Veznik(int32_t c, bool *pdoSVpr);
  void Zadrzi(int32_t c, const char *veznik, T_ZADRZANI_STAVEK *z);
  void Razvrsti(int32_t prvi, int32_t konec);
  void Korelativ();
  void Isci(T_SKUPINA &g, int32_t prehod);
  bool Klic(int32_t nacin, int32_t segment, int32_t vrsta, const T_ZADRZANI_STAVEK &z, int32_t vrednost);
  void Zakljuci(int32_t prvi);

  JzAnaliza1 &a_;
  T_SKUPINA skupine_[NAJVEC_SKUPIN];
  int32_t skupin_ = 0;
  // Indices of the first group whose connective is "VEZoq" or "VEZor", -1 while there is none.
  // Korelativ acts when exactly one of them is set.
  int32_t skupinaQ_ = -1, skupinaR_ = -1;
  // Allows one correlative per call: delovno_ is a single buffer, and a second use would overwrite
  // the connective that the first group still points to.
  bool korelativ_ = false;
  // Must live as long as skupine_, because the correlative group's connective points into it.
  RTabela<char> delovno_;
};

const char *JzNadaljevanja::PrviClen(const char *t, bool brezBesed) {
  constexpr size_t kOkvir = 22;  // "(-STA", sixteen letters and ":"
  // The length test comes first so that the character read at the frame's end is inside the text.
  if (std::strlen(t) <= kOkvir || t[kOkvir] != '(') return nullptr;
  const char *p = t + kOkvir;
  // Steps over one subtree and an optional comma. Anything but an opening bracket after that means
  // there is no further sibling.
  auto Naprej = [](const char *q) -> const char * {
    q += DolzinaPoddrevesa(q, 0);
    if (*q == ',') ++q;
    return *q == '(' ? q : nullptr;
  };
  if (brezBesed && ZberiIndekseBesed(p, nullptr, 0, ZBERI_VSE, nullptr) == 0 && !(p = Naprej(p)))
    return nullptr;
  if (ImaNaMestu(p, 2, "LOC") && !(p = Naprej(p))) return nullptr;
  return p;
}

// The clause's connective: the code it begins with in its text, or null.
const char *JzNadaljevanja::Veznik(int32_t c, bool *pdoSVpr) {
  // The order sets the precedence: "VEZod", "VEZog", then a leading PDO or VPR member, and "VEZoq"
  // or "VEZor" last. The result points at the code itself, past the "(-" of its node, which is why
  // Korelativ steps back by two.
  const char *t = T(c);
  *pdoSVpr = false;
  if (const char *v = std::strstr(t, "VEZod")) return v;
  if (const char *v = std::strstr(t, "VEZog")) return v;
  const char *clen = nullptr;
  if (Zacne(t, "(-STAr") && Vsebuje(t, "(-PRZ")) {
    const char *p = PrviClen(t, false);
    if (p && ImaNaMestu(p, 2, "PDO")) clen = p;
  } else if (Vsebuje(t, "(-VPR")) {
    const char *p = PrviClen(t, true);
    if (p && ImaNaMestu(p, 2, "PDO")) clen = p;
  } else if (Vsebuje(t, "(*VPRv")) {
    const char *p = PrviClen(t, true);
    const int32_t z = K(c).prvaBeseda;
    // A Slovenian clause opening with the word "a", or with "!," and then "a", does not count its
    // VPR member as the connective; the search goes on to "VEZoq" and "VEZor".
    const bool zA = Sl() && (a_.JeBeseda(z, "a") || (a_.JeBeseda(z, "!,") && a_.JeBeseda(z + 1, "a")));
    if (p && ImaNaMestu(p, 2, "VPR") && !zA) return p + 2;
  }
  if (clen) {
    // A PDO counts when it holds a relative or question word before any
    // referent, and no infinitive group follows it.
    const int32_t n = DolzinaPoddrevesa(clen, 0);
    const std::string_view poddrevo(clen, static_cast<size_t>(n));
    // Without an "ORI" find gives npos and the whole subtree is kept. Otherwise a VPR or PRZ
    // inside the referent is cut off and cannot make the PDO count.
    const std::string_view doOri = poddrevo.substr(0, poddrevo.find("ORI"));
    const bool vpr =
        doOri.find("VPR") != std::string_view::npos || doOri.find("PRZ") != std::string_view::npos;
    const char *za = clen + n;
    // A PDO that fails here ends the search with no connective; "VEZoq" and "VEZor" are not tried
    // after it.
    if (!vpr || Zacne(za, ",(-IGR") || Zacne(za, "(-IGR")) return nullptr;
    *pdoSVpr = true;
    return clen + 2;
  }
  if (const char *v = std::strstr(t, "VEZoq")) return v;
  if (const char *v = std::strstr(t, "VEZor")) return v;
  return nullptr;
}

void JzNadaljevanja::Zadrzi(int32_t c, const char *veznik, T_ZADRZANI_STAVEK *z) {
  const T_KANDIDAT_STAVKA &k = K(c);
  const T_STANJE_ANALIZE &s = k.stanje;
  const char *t = T(c);
  // Whatever is not filled in below must read as zero or null, so the clearing has to come first.
  std::memset(static_cast<void *>(z), 0, sizeof *z);
  z->crkePovedka[0] = static_cast<char>(s.vrstaPovedka);
  z->crkePovedka[1] = static_cast<char>(s.crkaPovedka);
  z->crkePovedka[2] = static_cast<char>(s.crkaStavka);
  z->crkePovedka[3] = static_cast<char>(s.steviloGlagolov);
  z->zastavice[0] = (s.zastavice & STAVEK_ZANIKAN) ? 1 : 0;
  z->veznik = veznik;
  // The subject starts four characters on, past "OSB:". One that opens with the JED and NOZ frame
  // is held as null, as if the clause had none.
  if (const char *o = std::strstr(t, "OSB:(-SFR")) {
    z->osebek = Zacne(o + 4, "(-SFR:(-DSF:(-JED:(-NOZ") ? nullptr : o + 4;
  }
  z->enota = -1;
  z->koncnaBeseda = k.koncnaBeseda;
  bool crke = false;
  // Letters 12 to 15 count as present when at least one is neither zero nor '-'. Only then, and
  // only for the two languages tested below, is the agreement held.
  for (int32_t i = 12; i < 16; ++i) crke = crke || (s.crke[i] && s.crke[i] != '-');
  if ((a_.jezik == TJT_JEZIK_SL || a_.jezik == TJT_JEZIK_SQ) && crke && ZnakDrevesa(t, 5) != 'r') {
    std::memcpy(z->crke, s.crke + 12, 4);
    z->zastavicaCrk = 1;
    z->clen = std::strstr(t, "(0");
    // The predicate's unit: the word list's entry at its first word.
    int32_t polozaj;
    if (z->clen && ZberiIndekseBesed(z->clen, &polozaj, 1, ZBERI_VSE, nullptr) > 0 && a_.seznamA) {
      // The word position is made relative to the clause and added to the start of its list. With
      // a list start of 40, a base of 100, a clause starting at word 3 and position 105, the entry
      // is 40 + (105 - 100 - 3) = 42. A position before the clause or an index outside the lists
      // leaves enota at -1.
      const int64_t i = static_cast<int64_t>(k.seznam) + (polozaj - a_.prvaBeseda - k.prvaBeseda);
      if (polozaj - a_.prvaBeseda >= k.prvaBeseda && i >= 0 && i < a_.dolzinaSeznamovKandidatov)
        z->enota = a_.seznamA[i];
    }
  }
}

void JzNadaljevanja::Razvrsti(int32_t prvi, int32_t konec) {
  const int32_t konecPovedi = KonecPovedi(a_);
  for (int32_t c = prvi; c < konec && skupin_ < NAJVEC_SKUPIN; ++c) {
    T_KANDIDAT_STAVKA &k = K(c);
    const char *t = T(c);
    // Only clauses with 'A' at character 4, a known start and an end before the sentence's end can
    // be continued.
    if (ZnakDrevesa(t, 4) != 'A' || k.prvaBeseda < 0 || k.koncnaBeseda >= konecPovedi) continue;
    bool pdoSVpr;
    const char *veznik = Veznik(c, &pdoSVpr);
    int32_t najdena = -1;
    for (int32_t g = 0; g < skupin_ && najdena < 0; ++g) {
      const T_KANDIDAT_STAVKA &p = K(skupine_[g].stavek);
      const char *v = skupine_[g].zadrzani.veznik;
      // Two missing connectives are equal, and a missing one never equals a present one. Otherwise
      // the first eight characters decide.
      const bool enakVeznik =
          (!v && !veznik) || (v && veznik && std::strncmp(v, veznik, 8) == 0 &&
                              (!ImaNaMestu(v, 0, "PDO") || skupine_[g].pdoSVpr == pdoSVpr));
      // The comparison is with the group's first clause, so that clause alone defines what the
      // members share.
      if (p.koncnaBeseda == k.koncnaBeseda && p.vrsta[0] == k.vrsta[0] && p.vrsta[1] == k.vrsta[1] &&
          (ZnakDrevesa(T(skupine_[g].stavek), 9) == 'v') == (ZnakDrevesa(t, 9) == 'v') && enakVeznik &&
          std::memcmp(p.stanje.crke, k.stanje.crke, DOLZINA_CRK_STAVKA) == 0)
        najdena = g;
    }
    if (najdena < 0) {
      T_SKUPINA &g = skupine_[skupin_];
      // The counter belongs to the analysis, so ids stay distinct across calls. The candidate
      // stores the id negated, in skupina if that is still zero and otherwise in skupina2.
      g.id = ++a_.stevecSkupin;
      g.stavek = c;
      g.pdoSVpr = pdoSVpr;
      g.iskana = false;
      Zadrzi(c, veznik, &g.zadrzani);
      if (veznik && Zacne(veznik, "VEZoq") && skupinaQ_ < 0) skupinaQ_ = skupin_;
      if (veznik && Zacne(veznik, "VEZor") && skupinaR_ < 0) skupinaR_ = skupin_;
      najdena = skupin_++;
    }
    (k.skupina == 0 ? k.skupina : k.skupina2) = -skupine_[najdena].id;
  }
}

// A lone "r" (or "q") connective group gets its correlative as a group of
// its own, the same clause with the other letter.
void JzNadaljevanja::Korelativ() {
  if (korelativ_ || skupin_ >= NAJVEC_SKUPIN || (skupinaQ_ >= 0) == (skupinaR_ >= 0)) return;
  const T_SKUPINA &izvor = skupine_[skupinaR_ >= 0 ? skupinaR_ : skupinaQ_];
  const char *v = izvor.zadrzani.veznik;
  // The copy starts at the node's opening bracket, two characters before the code, so those two
  // must lie inside the text.
  if (!v || v - T(izvor.stavek) < 2) return;
  const int32_t n = DolzinaPoddrevesa(v - 2, 0);
  if (static_cast<size_t>(n) + 1 > VELIKOST_DELOVNEGA_VEZNIKA) return;
  delovno_.Ustvari(VELIKOST_DELOVNEGA_VEZNIKA);
  char *d = delovno_.VrniElemente();
  std::memcpy(d, v - 2, static_cast<size_t>(n));
  d[n] = 0;
  // The copy begins "(-VEZor", with the code at 2 and its fifth letter at 6. Changing that letter
  // gives "(-VEZoq", or the reverse when the source is a q group.
  d[2 + 4] = skupinaR_ >= 0 ? 'q' : 'r';
  korelativ_ = true;
  T_SKUPINA &g = skupine_[skupin_++];
  // The rest of the held clause is shared with the source. The id, the connective and the searched
  // mark must then be set anew, or the group would be skipped or confused with its source.
  g = izvor;
  g.id = ++a_.stevecSkupin;
  g.zadrzani.veznik = d + 2;
  g.iskana = false;
  T_KANDIDAT_STAVKA &k = K(g.stavek);
  if (k.skupina2 == 0) k.skupina2 = -g.id;
  (skupinaR_ >= 0 ? skupinaQ_ : skupinaR_) = skupin_ - 1;
}

// Runs one search of the segment with z as the held clause. False means stop, and the callers
// return at once without trying their remaining variants.
bool JzNadaljevanja::Klic(int32_t nacin, int32_t segment, int32_t vrsta, const T_ZADRZANI_STAVEK &z,
                          int32_t vrednost) {
  a_.ZgradiStavkeSegmenta(nacin, segment, vrsta, 0, 0, &z, vrednost);
  return !Ustavljeno();
}

void JzNadaljevanja::Isci(T_SKUPINA &g, int32_t prehod) {
  g.iskana = true;
  const int32_t konec = K(g.stavek).koncnaBeseda;
  int32_t segment = -1;
  // The end word of a clause is exclusive, so the continuation is the segment that starts at
  // exactly that word. If no segment starts there, the group is left unsearched.
  for (int32_t s = 0; s < a_.steviloSegmentov && segment < 0; ++s)
    if (a_.segmenti[s].zacetek == konec) segment = s;
  if (segment < 0 || ZnakDrevesa(T(g.stavek), 9) == 'v') return;
  const T_SEGMENT &s = a_.segmenti[segment];
  T_DELOVNA_POVED &dp = *a_.delovnaPoved;
  dp.zacetek = s.zacetek;
  dp.vrsta = s.mehkaMeja;
  a_.trenutniZacetek = s.zacetek;
  const T_KANDIDAT_STAVKA &k = K(g.stavek);
  std::memcpy(dp.crkeSkupine, k.stanje.crke, sizeof dp.crkeSkupine);
  // Packs the two kind letters, the first in the low byte: 'A' and 'B' (0x41, 0x42) give 0x4241.
  // The casts to uint8_t keep a negative char from spreading its sign into the other byte.
  dp.stikaloSkupine =
      static_cast<int16_t>(static_cast<uint8_t>(k.vrsta[0]) | static_cast<uint8_t>(k.vrsta[1]) << 8);
  T_ZADRZANI_STAVEK z = g.zadrzani;
  // The variant without agreement letters runs first, and only when there are letters to drop;
  // otherwise both searches would be the same.
  T_ZADRZANI_STAVEK brezCrk = z;
  std::memset(brezCrk.crke, 0, sizeof brezCrk.crke);
  brezCrk.zastavicaCrk = 0;
  const bool crke = z.zastavicaCrk != 0;
  if (prehod == 1) {
    if (crke && !Klic(1, segment, 1, brezCrk, g.id)) return;
    if (!Klic(1, segment, 1, z, g.id)) return;
    // On pass 1 a "VEZod" group, except "VEZodn", also gets a search that holds nothing but the
    // end word, under kind 2 and with no group id.
    if (z.veznik && Zacne(z.veznik, "VEZod") && !Zacne(z.veznik, "VEZodn")) {
      T_ZADRZANI_STAVEK prazen{};
      prazen.enota = -1;
      prazen.koncnaBeseda = z.koncnaBeseda;
      if (!Klic(1, segment, 2, prazen, 0)) return;
    }
    return;
  }
  // Searches in mode 1 with the connective held, then in mode 2 with it left out. The parameter is
  // a copy, so the caller's variant keeps its connective.
  auto Oba = [&](T_ZADRZANI_STAVEK x) {
    if (!Klic(1, segment, 1, x, g.id)) return false;
    x.veznik = nullptr;
    return Klic(2, segment, 1, x, g.id);
  };
  if (crke && !Oba(brezCrk)) return;
  if (!Oba(z)) return;
  // A negated clause with a first agreement letter is also held as not negated, so that the
  // continuation need not share the negation.
  if (z.zastavice[0] && z.crke[0]) {
    T_ZADRZANI_STAVEK x = z;
    x.zastavice[0] = 0;
    Oba(x);
  }
}

// Slovenian: the clauses found before that start where a relative group
// ends are read as relative too, and those that agree with a "v" group's
// clause are preferred.
void JzNadaljevanja::Zakljuci(int32_t prvi) {
  for (int32_t g = 0; g < skupin_; ++g) {
    const int32_t stavek = skupine_[g].stavek;
    const char *t = T(stavek);
    const int32_t konec = K(stavek).koncnaBeseda;
    const bool odnosni = ZnakDrevesa(t, 10) == 'r', v = ZnakDrevesa(t, 9) == 'v';
    // Only candidates older than this call's range are touched; those found by the searches above
    // stay as they are.
    for (int32_t j = 0; j < prvi && j < a_.steviloKandidatov; ++j) {
      T_KANDIDAT_STAVKA &k = K(j);
      if (k.prvaBeseda != konec) continue;
      char *u = BesediloKandidataZaPisanje(a_, j);
      // Characters 8 to 10 are read and changed below, so the text must be at least eleven long.
      if (!u || std::strlen(u) <= 10) continue;
      if (odnosni && u[10] == 'p' && u[8] == 'b' && !Vsebuje(u, "OSB:(-SFR:(-DSF:(-JED:(-NOZ"))
        u[10] = 'r', u[8] = '-';
      // The bonus is added once for every matching "v" group, so a candidate that fits two of them
      // gets 20020000.
      if (v && u[9] == 'v' && std::memcmp(k.stanje.crke, K(stavek).stanje.crke, DOLZINA_CRK_STAVKA) == 0)
        k.ocena += 10010000;
    }
  }
}

void JzNadaljevanja::Povezi(int32_t prvi, int32_t konec, int32_t prehod) {
  if (a_.prekinjeno || a_.prekoracitev || !a_.kandidati || prvi < 0 || prvi >= konec ||
      konec > a_.steviloKandidatov)
    return;
  // Each round takes the candidates added by the one before. From 5 to 8, with searches raising
  // the total to 12, the next round runs from 8 to 12. The loop ends because a group is searched
  // once and there are at most ten, so at some point no candidate is added.
  for (int32_t od = prvi, do_ = konec; od < do_;) {
    Razvrsti(od, do_);
    Korelativ();
    for (int32_t g = 0; g < skupin_; ++g) {
      if (skupine_[g].iskana) continue;
      Isci(skupine_[g], prehod);
      // Returning here also skips Zakljuci, so an interrupted search leaves older clauses
      // unchanged.
      if (a_.prekinjeno || a_.prekoracitev) return;
    }
    od = do_;
    do_ = a_.steviloKandidatov;
  }
  if (Sl()) Zakljuci(prvi);
}

}  // namespace

// The result is 0 even when the work was stopped early. Callers see the outcome in the candidates
// and in the analysis' own stop flags.
int32_t JzAnaliza1::PoveziNadaljevanja(int32_t prvi, int32_t konec, int32_t prehod) {
  JzNadaljevanja(*this).Povezi(prvi, konec, prehod);
  return 0;
}
