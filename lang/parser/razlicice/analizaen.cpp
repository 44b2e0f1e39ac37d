// The English variant: its tables and key lemmas, its segment rules and its
// clause-frame step.
#include <cstdio>
#include <cstring>

#include "lang/dictionaries/zbirka.h"
#include "lang/parser/kljucneleme.h"
#include "lang/parser/pogledbesed.h"
#include "lang/parser/razlicice/razlicice.h"

// The order must match the KLJUC_EN_* indices, because the rules fetch a lemma by position, as in
// kljucneLeme[KLJUC_EN_BE_V]. "be" is listed twice, under "Gv*" and under "G*", and these are two
// separate keys.
const char *const KljuciLemEN[STEVILO_KLJUCEV_EN] = {"be (v)+Gv*", "have (v)+Gv*", "can (n)+Gn*",
                                                     "be+G*",      "must (n)+Gn*", "may (n)+Gn*"};

namespace {

// Holds nothing but its terminator, so a T_JEZIK field can have no entries without being a null
// pointer.
const char *const kPrazno[] = {nullptr};
const char *const kPrvaImenaEN[] = {"France", "French", "Carolina", "Young",
                                    "German", "Can",    "Cars",     nullptr};
const char *const kDrugaImenaEN[] = {"Can", "Sunday", "Monday", nullptr};
// A nullptr closes each run of words and a second one closes a group, so "a little", "up to", "in
// part" and "so long" form one group. The nullptrs carry the structure: dropping one joins two
// runs or two groups.
const char *const kZvezeEN[] = {
    "next",  nullptr, nullptr, "the",   nullptr, nullptr, "plane", nullptr, nullptr, "a",     "little",
    nullptr, "up",    "to",    nullptr, "in",    "part",  nullptr, "so",    "long",  nullptr, nullptr,
    "white", nullptr, "large", nullptr, nullptr, "of",    "late",  nullptr, "that",  "way",   nullptr,
    "short", "skirt", nullptr, "up",    "on",    nullptr, nullptr, nullptr, nullptr};
const char *const kOsebeEN[] = {"I+Zo*", "you+Zo*", "he+Zo*", "be+G*"};
const int32_t kEniceEN[] = {2, 3, 6, 7, 9, 16, 17, 0};
// Filled by position. The string tables share one type, so swapping two of them would still
// compile.
const JzAnalizaRazlicica::T_JEZIK kJezikEN = {
    kPrazno, kPrazno, kPrazno, kPrvaImenaEN, kDrugaImenaEN, kZvezeEN, kOsebeEN, 's', 3, 3, kEniceEN};

char C(const char *m, int k) { return CrkaMsd(m, k); }
using B = const TOznakaBesede &;

bool Samostalnik(const char *m) { return C(m, 1) == 'S'; }
bool Pridevnik(const char *m) { return C(m, 1) == 'P'; }
bool Glagol(const char *m) { return C(m, 1) == 'G'; }
bool Predlog(const char *m) { return C(m, 1) == 'D'; }
bool Prislov(const char *m) { return C(m, 1) == 'R'; }
bool Veznik(const char *m) { return C(m, 1) == 'V'; }
bool Stevnik(const char *m) { return C(m, 1) == 'K'; }
bool Zaimek(const char *m, char k11) { return C(m, 1) == 'Z' && C(m, 11) == k11; }
// Spares readings with 'g' as letter 2, which the plain Pridevnik test would also catch. Rules
// that strip with Pridevnik remove those too.
bool PridevnikNeG(const char *m) { return Pridevnik(m) && C(m, 2) != 'g'; }
// A numeral of kind 'v' or 'd' with letter 6 'b'.
bool StevnikVD(const char *m) { return Stevnik(m) && (C(m, 2) == 'v' || C(m, 2) == 'd') && C(m, 6) == 'b'; }
// Narrower than a bare 'Z' and 'o' test, since letter 11 must also be 's'. The "have"/"had" rule
// below uses the wider test.
bool Osebni(const char *m) { return C(m, 1) == 'Z' && C(m, 2) == 'o' && C(m, 11) == 's'; }

}  // namespace

// Points kljucneLeme at this object's own array before zbirka is checked, so the pointer is set
// even without a dictionary; only the lookup and the supplement text are then skipped.
JzAnalizaEN::JzAnalizaEN(JzZbirka *z, JzDodeljevalnikPodrocij *d) : JzAnalizaRazlicica(z, kJezikEN, d) {
  kljucneLeme = kljucneLemeEN_;
  steviloKljucnihLem = STEVILO_KLJUCEV_EN;
  if (!zbirka) return;
  PoisciKljucneLeme(zbirka, KljuciLemEN, STEVILO_KLJUCEV_EN, kljucneLemeEN_);
  char dopolnilo[48];
  // The lemma id goes in as hexadecimal. The fixed text takes 20 characters, so with 8 digits and
  // the terminator the longest result is 29 bytes, within the 48 available.
  std::snprintf(dopolnilo, sizeof dopolnilo, "-PDOa:(-PZV:(-PRE:{%x;", LemaKljuca(zbirka, "in+D*"));
  besediloDopolnila = dopolnilo;
}

// Slides a window of up to five words (i, a, b, c, d) over the segment and strikes out readings
// that the neighbours rule out. The tests look at live readings, so rule order matters: a reading
// removed by one rule no longer counts in the next.
int32_t JzAnalizaEN::IzlociOznakeSegmenta() {
  JzPogledBesed v(*this);
  const int32_t n = v.n;
  // The word of a one-word segment keeps these readings, as there is no neighbour to prefer
  // another by.
  if (n > 1)
    v.Izloci(0, [](const char *m, B) {
      return (Samostalnik(m) && C(m, 5) == 't') || (Zaimek(m, 's') && C(m, 6) == 't');
    });
  const uint32_t biti = kljucneLeme[KLJUC_EN_BE_V], imeti = kljucneLeme[KLJUC_EN_HAVE_V];
  auto gvLeme = [&](int32_t i, uint32_t lema) {
    // A zero lemma id matches nothing, so the "be" and "have" rules stay silent when their key has
    // no lemma.
    return lema && v.ImaBranje(i, [&](const char *m, B o) {
      return C(m, 1) == 'G' && C(m, 2) == 'v' && o.idLeme == lema;
    });
  };
  auto clen = [&](int32_t i) { return v.JeEna(i, {"the", "a", "an"}); };
  // Fewer rules apply towards the end. With n = 5, i = 0 can reach them all, i = 1 and i = 2 stop
  // at the check on d, and i = 3 stops at the check on b.
  for (int32_t i = 0; i + 1 < n; ++i) {
    const int32_t a = i + 1, b = i + 2, c = i + 3, d = i + 4;
    if (v.VsaZiva(i, [](const char *m) { return Osebni(m) && C(m, 6) == 'i'; })) ZaimekInOsebek(v, i, a);
    if (v.Je(i, "in") &&
        v.VsaZiva(a, [](const char *m) { return Samostalnik(m) && (C(m, 2) == 'n' || C(m, 2) == 'k'); }))
      v.Izloci(i, [](const char *m, B) { return !Predlog(m); });
    if (v.VsaZiva(a, [](const char *m) { return Predlog(m) || Prislov(m); }) || v.JeEna(a, {"by", "of"}))
      v.Izloci(i, [](const char *m, B) { return PridevnikNeG(m) || Zaimek(m, 'p'); });
    if (v.JeEna(a, {",", "."})) v.Izloci(i, [](const char *m, B) { return Zaimek(m, 'p'); });
    if (v.VsaZiva(i, Predlog) || v.JeEna(i, {"to", "by"}))
      v.Izloci(a, [](const char *m, B) { return Veznik(m) || (Zaimek(m, 's') && C(m, 6) == 'i'); });
    auto imeMr = [](const char *m) { return Samostalnik(m) && (C(m, 2) == 'i' || C(m, 2) == 'm'); };
    // The name reading must exist before the others are dropped, otherwise the strip would take
    // every reading of the word.
    if (v.JeEna(i, {"!Mr", "!Mrs", "!Ms"}) && v.Ima(a, false, imeMr))
      v.Izloci(a, [&](const char *m, B) { return !imeMr(m); });
    if (v.VsaZiva(i, [](const char *m) { return C(m, 1) == 'Z' && C(m, 2) == 's' && C(m, 11) == 'p'; }))
      v.Izloci(a, [](const char *m, B) {
        const char k = C(m, 2);
        return Prislov(m) && (k == 'a' || k == 'c' || k == 'e' || k == 'j');
      });
    if (v.JeEna(a, {"have", "had"}) &&
        !v.Ima(i, false, [](const char *m) { return C(m, 1) == 'Z' && C(m, 2) == 'o'; }))
      v.Izloci(a, [](const char *m, B) {
        return Glagol(m) && C(m, 2) == 'v' && (C(m, 3) == 'p' || C(m, 3) == 'e') && C(m, 5) != 't';
      });
    if (gvLeme(i, biti) &&
        v.Ima(a, false, [](const char *m) { return Glagol(m) && C(m, 2) == 'p' && C(m, 3) == 'i'; })) {
      v.Izloci(i, [](const char *m, B) { return !(Glagol(m) && C(m, 2) == 'v'); });
      // Wider than the condition above: any 'G' reading with 'i' as letter 3 stays, whatever its
      // letter 2.
      v.Izloci(a, [](const char *m, B) { return !(Glagol(m) && C(m, 3) == 'i'); });
    }
    if (gvLeme(i, imeti) && v.Ima(a, false, [](const char *m) { return Glagol(m) && C(m, 3) == 'd'; })) {
      v.Izloci(i, [](const char *m, B) { return !(Glagol(m) && C(m, 2) == 'v'); });
      v.Izloci(a, [](const char *m, B) { return !(Glagol(m) && C(m, 3) == 'd'); });
    }
    auto gpn = [](const char *m) { return Glagol(m) && C(m, 2) == 'p' && C(m, 3) == 'n'; };
    if (v.Je(i, "to") && v.Ima(a, false, gpn)) v.Izloci(a, [&](const char *m, B) { return !gpn(m); });
    if (v.JeEna(i, {"even", "just"}) && clen(a)) v.Izloci(i, [](const char *m, B) { return Pridevnik(m); });
    if (b >= n) continue;
    auto pzk = [](const char *m, B) { return Pridevnik(m) || Zaimek(m, 'p') || StevnikVD(m); };
    // In "the plan of", the middle word has to carry the phrase, so it loses its 'P', 'Z' with 'p'
    // and numeral readings. The rule holds back if b could itself be the head, or if "and" or "or"
    // continues the list.
    if ((clen(i) || v.Je(i, "of")) && !v.JeEna(b, {"and", "or"}) &&
        !v.Ima(
            b, false,
            [](const char *m) { return Stevnik(m) || Pridevnik(m) || Samostalnik(m) || C(m, 1) == 'Z'; }) &&
        v.Ima(b, false, [](const char *m) { return Predlog(m) || Prislov(m) || Veznik(m); }))
      v.Izloci(a, pzk);
    if (c == n && v.Je(b, ".") &&
        v.VsaZiva(i, [](const char *m) { return PridevnikNeG(m) || Zaimek(m, 'p'); }))
      v.Izloci(a, [](const char *m, B) { return PridevnikNeG(m) || Zaimek(m, 'p'); });
    // Only a word with a neighbour on both sides gets here, so the first and last words of the
    // segment are not touched by this rule.
    if (!v.Ima(i, false, Osebni) && !v.Ima(b, false, Osebni))
      v.Izloci(a, [](const char *m, B) { return Glagol(m) && (C(m, 5) == 'p' || C(m, 5) == 'd'); });
    auto zaimekS = [](const char *m) { return C(m, 1) == 'Z' && C(m, 2) == 's' && C(m, 11) == 'p'; };
    if (c == n && v.JeEna(b, {".", "!!", "?"}) &&
        v.VsaZiva(i, [&](const char *m) { return (C(m, 1) == 'Z' && C(m, 2) == 'o') || zaimekS(m); }) &&
        v.Ima(i, false, zaimekS))
      v.Izloci(a, [](const char *m, B) { return Pridevnik(m) || Zaimek(m, 'p') || Glagol(m); });
    if (v.JeEna(b, {".", "!!", "?", ";"}) && (v.VsaZiva(i, Predlog) || v.JeEna(i, {"to", "of"}))) {
      // "to" can introduce a verb, so in "to go." the 'G' readings survive; after "of" or a word
      // read only as 'D' they are dropped.
      const bool to = v.Je(i, "to");
      v.Izloci(a, [&](const char *m, B) { return Pridevnik(m) || Zaimek(m, 'p') || (!to && Glagol(m)); });
    }
    auto so = [](const char *m) { return C(m, 1) == 'S' && C(m, 2) == 'o'; };
    TOznakaBesede *o;
    const int32_t k = v.Branja(i, o);
    const char *prva = nullptr;
    // The left word is judged by its first live reading alone, while the right word must be 'S'
    // 'o' in all its live readings.
    for (int32_t j = 0; j < k && !prva; ++j)
      if (JzPogledBesed::Ziva(o[j])) prva = v.Msd(o[j]);
    if (prva && so(prva) && v.VsaZiva(b, so)) v.Izloci(a, [&](const char *m, B) { return so(m); });
    if (d >= n) continue;
    auto pz = [](const char *m) { return Pridevnik(m) || Zaimek(m, 'p'); };
    if ((clen(i) || v.Je(i, "of")) && v.Je(b, ",") && v.VsaZiva(a, pz)) {
      // In "the big, old house", i is "the", a is "big" and c is "old": c is held to the same
      // kinds as a modifier, and d, "house", loses its 'G' readings.
      v.Izloci(c, [&](const char *m, B r) { return !pzk(m, r); });
      v.Izloci(d, [](const char *m, B) { return Glagol(m); });
    }
    if (i + 5 == n && v.Je(d, ".") && (v.VsaZiva(i, Predlog) || v.JeEna(i, {"to", "by"})) &&
        v.VsaZiva(c,
                  [](const char *m) {
                    return Samostalnik(m) || Pridevnik(m) || Zaimek(m, 's') || Zaimek(m, 'p');
                  }) &&
        v.Ima(c, false, [](const char *m) { return Samostalnik(m) || Zaimek(m, 's'); }) &&
        v.Ima(a, false, pz) && v.Ima(b, false, pz)) {
      // The conditions above guarantee a survivor in each word: a and b have a 'P' or 'Z' with 'p'
      // reading, and c has an 'S' or 'Z' with 's' reading, none of which is struck out here.
      v.Izloci(a, [](const char *m, B) { return Glagol(m); });
      v.Izloci(b, [](const char *m, B) { return Glagol(m) || Samostalnik(m) || Zaimek(m, 's'); });
      v.Izloci(c, [](const char *m, B) { return Pridevnik(m) || Zaimek(m, 'p'); });
    }
  }
  return 0;
}

// Clears the old frame, lets DolociOkvirStavka try first, then picks a frame by the member codes.
// The first matching row wins: with A = 1, I = 4, G = 0, F = 1, T = 4 and C4 = 2, the A == 1 row
// answers before the C4 == 2 row is reached.
int32_t JzAnalizaEN::DolociOkvirjeStavka(T_STANJE_ANALIZE *s) {
  if (!s || s->vrstaClena == 24) return 0;
  IzprazniOkvir();
  if ((s->zastavice & 0x4) && !(s->zastavice & 0x8)) return 0;
  // Only -1 lets the rows below run; any other result is final.
  const int32_t r = DolociOkvirStavka(s);
  if (r != -1) return r;

  const uint8_t A = s->cleni[1], I = s->cleni[2], G = s->cleni[3], C4 = s->cleni[4], F = s->vrstaPovedka,
                T = s->vrstaOsebka;
  const bool lastnik = s->lastnikiSeznamov[0] != 0;
  const uint32_t V = s->podrocja[0] ? static_cast<uint32_t>(s->podrocja[0]->prvaVrednost) : 0;
  // A bit blocks a row only when the list has an owner. plusMinus does not ask for one, so without
  // podrocja[0] V is 0 and the score drops by 1000.
  auto lastnikZ = [&](uint32_t bit) { return lastnik && (V & bit); };
  auto plusMinus = [&] { s->ocena += (V & 0x8000) ? 1000 : -1000; };
  // For A = 1, I = 3, G = 0, F = 2 yields letter 6 'p' and any other F yields 's'.
  auto dva = [&](const char *f2, const char *drugace) { return Uporabi(s, F == 2 ? f2 : drugace); };
  // Letter 6 of the frame 'r' after a clause record whose first byte is 5.
  auto poPrejsnjem = [&](const char *predloga) -> int32_t {
    if (!s->zadrzaniStavek || s->zadrzaniStavek->crkePovedka[0] != 5) return 0;
    char okvir[23];
    // 23 bytes are the 22 frame characters plus the terminator. A template of another length would
    // break both this copy and the position patched below.
    std::memcpy(okvir, predloga, 23);
    okvir[5 + 5] = 'r';
    return Uporabi(s, okvir);
  };

  if (A == 1 && I == 3 && G == 0 && F != 4 && T != 0)
    return dva("(-STAg-npppcvt-------:", "(-STAg-nppscvt-------:");
  if (A == 1 && I == 4 && G == 0 && F != 4 && T != 0) {
    if (lastnikZ(0x8000)) return 0;
    return dva("(-STAg-npppstt-------:", "(-STAg-nppsstt-------:");
  }
  if (A == 5 && I == 3 && G == 5 && F != 4 && T != 0) return Uporabi(s, "(-STAg-npprcvt-------:");
  if (A == 3 && I == 3 && G == 4 && F != 4 && T != 0)
    return dva("(-STAg-nppecvtp------:", "(-STAg-npppcvtp------:");
  const bool t04 = T == 0 || T == 4;
  if (C4 == 2 && t04 && G == 0 && I == 4 && F != 4) {
    if (lastnikZ(0x8000)) return 0;
    return Uporabi(s, "(-STAg-npv--tt-------:");
  }
  // Codes 1 (A), 5 (G) and 2 (C4) are vetoed by bit 0x8000. Their counterparts 6, 6 and 4 are
  // vetoed by 0x4000 instead, and 0x8000 only moves the score.
  if (A == 6 && I == 4 && G == 0 && F != 4 && T != 0) {
    if (lastnikZ(0x4000)) return 0;
    plusMinus();
    return dva("(-STAg-npppstt-------:", "(-STAg-nppsstt-------:");
  }
  if (C4 == 4 && t04 && G == 0 && I == 4 && F != 4) {
    if (lastnikZ(0x4000)) return 0;
    plusMinus();
    return Uporabi(s, "(-STAg-npv--tt-------:");
  }
  // Only F == 4 gets this far, since the row above returns for every other F. The score is raised
  // before the flag test, so it stays raised even when 0 is returned.
  if (C4 == 4 && t04 && G == 0 && I == 4) {
    if (lastnikZ(0x4000)) return 0;
    if (lastnikZ(0x8000)) s->ocena += 1000;
    if (s->zastavice & 0x8) return 0;
    return Uporabi(s, "(-STAg-npv-stt-------:");
  }
  if (C4 == 2 && t04 && G == 0 && I == 4) {
    if (lastnikZ(0x8000) || (s->zastavice & 0x8)) return 0;
    return Uporabi(s, "(-STAg-npv-stt-------:");
  }
  if (A == 0 && I == 5) {
    if (F != 0 || G != 0 || T != 2) return DolociPrivzetiOkvir(s);
    if (s->crkaPovedka || s->crkaStavka) return 0;
    return poPrejsnjem("(-STAg-nbpp-vt-------:");
  }
  if (A == 0 && I == 4 && F == 0 && G == 0) {
    if (s->crkaPovedka || s->crkaStavka) return 0;
    if (T == 1 || T == 4) {
      // The penalty does not stop the frame from being applied. In a text of two segments, segment
      // 0 is penalised (1 < 2) and segment 1 is not, unless the 0x04 bit is set.
      if ((s->oblika & 0x04) || trenutniSegment + 1 < steviloSegmentov) s->ocena -= 1000000;
      return Uporabi(s, "(-STAg-nbpsstt-------:");
    }
    return poPrejsnjem("(-STAg-nbppstt-------:");
  }
  // Everything below can rely on A being non-zero.
  if (A == 0) return DolociPrivzetiOkvir(s);
  if (A == 1 && I == 4 && G == 3 && F != 4 && T != 0) {
    if (lastnikZ(0x8000)) return 0;
    return dva("(-STAg-npppctt-------:", "(-STAg-nppsctt-------:");
  }
  if (A == 2 && I == 5 && G == 0 && F != 4 && T != 0 && C4 == 0)
    return dva("(-STAg-npppsvt-------:", "(-STAg-nppssvt-------:");
  const bool f12 = F == 1 || F == 2;
  if (A == 3 && I == 4 && f12 && G == 0 && T != 0)
    return dva("(-STAg-nppesvtp------:", "(-STAg-npppsvtp------:");
  if (A == 3 && I == 4 && f12 && G == 4 && T != 0) {
    if (lastnikZ(0x8000)) return 0;
    return dva("(-STAg-nppesttp------:", "(-STAg-npppsttp------:");
  }
  if (A == 5 && I == 5 && f12 && G == 0 && T != 0)
    return dva("(-STAg-nppjsvt-------:", "(-STAg-npprsvt-------:");
  if (A == 5 && I == 5 && F == 4 && G == 0 && T != 0) return Uporabi(s, "(-STAg-npgssvt-------:");
  // F must be exactly 1; with F == 2 the same codes end in the default frame.
  if (A == 5 && I == 4 && F == 1 && G == 5 && T != 0) {
    if (lastnikZ(0x8000)) return 0;
    return Uporabi(s, "(-STAg-npprstt-------:");
  }
  if (A == 5 && I == 4 && F == 1 && G == 6 && T != 0) {
    if (lastnikZ(0x4000)) return 0;
    plusMinus();
    return Uporabi(s, "(-STAg-npprstt-------:");
  }
  return DolociPrivzetiOkvir(s);
}
