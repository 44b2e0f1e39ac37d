// JzAnaliza1, the clause frames (lang/parser/analiza1.h lists its files).
// A clause that may end gets a frame "(-STA" + 16 letters + ":" chosen from
// its type, verbs, subject and predicate, or is scored as it stands as a
// "(-STC:" clause; when nothing fits, a fallback frame from the predicate.
#include <cstring>
#include <initializer_list>

#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/stopnje.h"
#include "lang/records/podatkibesedila.h"

namespace {

// "(-STA" (5) + 16 letters + ":" = 22. The templates below have exactly this length, and buffers
// take one byte more for the terminating zero.
constexpr int32_t DOLZINA_OKVIRJA = 22;
// Letters count from 0, so letter 6 stands at byte 11 of the frame and letter 8 at byte 13.
constexpr int32_t ZACETEK_CRK_OKVIRJA = 5;  // after "(-STA"

// The per-call "(-STC:" buffer: on the heap, as the searches recurse deep.
struct T_BESEDILO_STC {
  // Takes the whole "(-STC:" text with its terminating zero, so the longest clause text that fits
  // is 8 bytes shorter.
  char z[VELIKOST_BESEDILA_STAVKA];
};

}  // namespace

const uint8_t *JzAnaliza1::VrsticaTipaStavka(int32_t tip) const { return VrsticaStopnje(tip); }

// Two stages joined by the return value: -1 from the rules means that none of them decided, and
// only then is the fallback tried. A 0 is a decision that the clause gets no frame, and it must
// not reach the fallback.
int32_t JzAnaliza1::DolociOkvirjeStavka(T_STANJE_ANALIZE *stanje) {
  if (!stanje) return 0;
  if (stanje->vrstaClena >= 24 && stanje->vrstaClena <= 31) return 0;
  const int32_t r = DolociOkvirStavka(stanje);
  if (r != -1) return r;
  return DolociPrivzetiOkvir(stanje);
}

namespace {

// What the frame rules read of a clause: its text (terminated at its
// length, or empty when the length is out of range) and the common tests.
struct Stavek {
  T_STANJE_ANALIZE *s;
  const char *t;
  // An empty text holds no pattern, so with a text out of range each positive test fails and each
  // negated one passes.
  bool Ima(const char *niz) const { return std::strstr(t, niz) != nullptr; }
  bool Zanikan() const { return (s->zastavice & STAVEK_ZANIKAN) != 0; }
  // Member byte n (1 to 9).
  uint8_t Clen(int n) const { return s->cleni[n - 1]; }
  // One verb: a verb count of 1, or 2 when negated with member byte 2 and
  // the predicate kind clear.
  bool EnGlagol() const {
    // Example: a count of 2 passes for a negated clause whose member byte 2 and vrstaPovedka are
    // 0; the same count without STAVEK_ZANIKAN fails.
    return s->steviloGlagolov == 1 ||
           (s->steviloGlagolov == 2 && Zanikan() && Clen(2) == 0 && s->vrstaPovedka == 0);
  }
  bool ZOsebkom() const { return s->vrstaOsebka == 1 || s->vrstaOsebka == 4 || s->vrstaOsebka == 5; }
};

// Letter 6 by the mood byte where the language wants it: "s" for English
// and French, else by property 12 (mood 1 "d", 2 "n").
void CrkaNaklona(char *okvir, bool angl4, bool lastnost12, uint8_t naklon) {
  // A mood other than 1 or 2 leaves the letter that the template has there.
  char &c = okvir[ZACETEK_CRK_OKVIRJA + 6];
  if (angl4) {
    c = 's';
  } else if (lastnost12) {
    if (naklon == 1) c = 'd';
    if (naklon == 2) c = 'n';
  }
}

// Terminates the state's own buffer in place, at its length, since strstr and strncmp need a zero.
// The bound is strict because that zero takes the byte at index dolzinaBesedila.
const char *BesediloStanja(T_STANJE_ANALIZE *s) {
  if (!s->besedilo || s->dolzinaBesedila >= VELIKOST_BESEDILA_STAVKA) return "";
  s->besedilo[s->dolzinaBesedila] = 0;
  return s->besedilo;
}

}  // namespace

// Scores the clause as "(-STC:" + text + ")": 2, or 0 when it does not fit.
static int32_t OceniKotStc(JzAnaliza1 *a, T_STANJE_ANALIZE *s, const char *t, int64_t sprememba) {
  const size_t n = std::strlen(t);
  // "(-STC:" and ")" around the text, and its terminating zero.
  if (n + 8 > VELIKOST_BESEDILA_STAVKA) return 0;
  // Taken for this call only and released by its holder on each return. A failed allocation raises
  // the memory exception and is not reported as 0, which would read as a refused clause.
  RKazalec<T_BESEDILO_STC> b;
  if (b.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  char *z = b->z;
  std::memcpy(z, "(-STC:", 6);
  std::memcpy(z + 6, t, n);
  z[6 + n] = ')';
  z[7 + n] = 0;
  // The rewrite touches only the copy in z; the state keeps its text. sizeof counts the
  // terminating zero, so sizeof - 2 is the index of the pattern's last character, the "-" after
  // "OSZ", which becomes "n".
  static const char kOsz[] = "(-SVPo:(-SFR:(-DSF:(-JED:(-OSZ-";
  for (char *p = std::strstr(z, kOsz); p; p = std::strstr(p + 1, kOsz)) p[sizeof kOsz - 2] = 'n';
  if (!a->ocenjevalnik) return 0;
  // The change goes into a local sum handed over by address. Unlike the relative frames, this path
  // does not write the change to the state's score itself.
  int64_t ocena = s->ocena + sprememba;
  a->ocenjevalnik->OceniStavek(z, &ocena, s, 1, 0, 0, 0);
  return 2;
}

// The rules run from the most specific to the general: a clause type with a class picks its
// template directly, then come the shapes with a subject, then the two helper methods. The first
// rule that matches decides, by a frame, a scoring or 0. The result is -1 only when the last
// helper finds nothing either.
int32_t JzAnaliza1::DolociOkvirStavka(T_STANJE_ANALIZE *stanje) {
  if (!stanje) return 0;
  if (stanje->brezOkvirja) return 0;
  // Flag 0x80000 bars a frame unless the clause is also negated.
  if ((stanje->zastavice & 0x80000) && !(stanje->zastavice & STAVEK_ZANIKAN)) return 0;
  // Empties the next free slot before any rule runs, so a refusal leaves no text of an earlier
  // attempt there. With the table full there is no such slot.
  if (okvirji && steviloOkvirjev < NAJVEC_OKVIRJEV) okvirji[steviloOkvirjev].besedilo[0] = 0;
  Stavek k{stanje, BesediloStanja(stanje)};
  const bool angl4 = jezik == TJT_JEZIK_EN || jezik == TJT_JEZIK_FR;
  char okvir[DOLZINA_OKVIRJA + 1];
  auto Crka = [&](int i, char c) { okvir[ZACETEK_CRK_OKVIRJA + i] = c; };
  auto Naklon = [&]() { CrkaNaklona(okvir, angl4, VrniLastnostJezika(12) != 0, stanje->naklon); };
  // Copies a template, lets nastavi change single letters, then sets the negation. Letter 8 comes
  // last, so "n" replaces the template's "t" whatever nastavi did.
  auto Uporabi = [&](const char *predloga, int32_t razredni, auto &&nastavi) {
    std::memcpy(okvir, predloga, DOLZINA_OKVIRJA);
    okvir[DOLZINA_OKVIRJA] = 0;
    nastavi();
    if (k.Zanikan()) Crka(8, 'n');
    return UporabiOkvirStavka(stanje, okvir, razredni);
  };
  auto Nic = [] {};

  const int32_t tip = stanje->tipStavka;
  // Only types 1 to 199 are looked up in the type table; STOPNJA_IGR has its own branch below, and
  // other types go straight to the default rules.
  if (tip > 0 && tip < 200) {
    const uint8_t *v = VrsticaTipaStavka(tip);
    const int32_t razred = v ? v[STOPNJA_TIP] : 0;
    // The last argument of UporabiOkvirStavka is 1 for a class frame, except for classes 8 and 9
    // when nacin is 100.
    const int32_t razredni = (razred == 8 || razred == 9) && stanje->nacin == 100 ? 0 : 1;
    switch (razred) {
      case 1:
      case 6:
      case 10:
        // Outside English, type 3 needs both "(-LOCzv" and "(-PDO" in its text; with just one of
        // them it is refused.
        if (tip == 3 && !(k.Ima("(-LOCzv") && k.Ima("(-PDO")) && jezik != TJT_JEZIK_EN) return 0;
        return Uporabi("(-STAldnbp--tt-------:", razredni, Naklon);
      case 2:
      case 7:
        return Uporabi("(-STAldnbp-nvt-------:", razredni, [&] {
          // Letter 6 is fixed by the language here and does not depend on the mood byte, as it
          // does in the classes that call Naklon.
          Crka(6, angl4 ? 'c' : 'n');
          Crka(1, k.Clen(3) == 'd' ? 'p' : 'd');
        });
      case 3: return Uporabi("(-STAlrnbp--tt-------:", razredni, Naklon);
      case 4:
        return Uporabi("(-STAlsnbp-nvt-------:", razredni, [&] {
          Crka(6, angl4 ? 'c' : 'n');
          Crka(1, k.Clen(3) == 'e' ? 'm' : 's');
        });
      case 5: return Uporabi("(-STAlsnbp-dvt-------:", razredni, [&] { Crka(6, angl4 ? 's' : 'd'); });
      case 8:
      case 9:
        return Uporabi("(-STAlnnbp--vt-------:", razredni, [&] {
          Naklon();
          // Changes "v" to "t" at letter 7, so the frame then reads "tt" where the template has
          // "vt".
          if (k.Ima("(*PVD:(-GNP")) Crka(7, 't');
        });
      // A class without a case, or a type without a row (class 0), goes on to the default rules.
      default: break;
    }
  } else if (tip == STOPNJA_IGR) {
    // Member byte 3 outranks the predicate kind: with "d" or "e" there, vrstaPovedka is not looked
    // at.
    const char *predloga = k.Clen(3) == 'd'              ? "(-STAllnbp--vt-------:"
                           : k.Clen(3) == 'e'            ? "(-STAlmnbp--vt-------:"
                           : stanje->vrstaPovedka == 'd' ? "(-STAlrnbp--tt-------:"
                                                         : "(-STAlrnbp--vt-------:";
    return Uporabi(predloga, 1, [&] {
      // English with member byte 3 equal to "e" keeps the template's "-" at letter 6. French goes
      // through Naklon and gets "s".
      if (jezik == TJT_JEZIK_EN && k.Clen(3) != 'e')
        Crka(6, 'c');
      else if (jezik != TJT_JEZIK_EN)
        Naklon();
    });
  }

  // The default rules.
  const bool brez40 = !(stanje->zastavice & 0x40);
  auto Veznik = [&] { return PreveriVeznik(k.t); };
  auto Relativni = [&](int64_t sprememba) {
    stanje->ocena += sprememba;
    return UporabiRelativniOkvir(stanje);
  };
  const bool slo10 = jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_SQ;
  // Main clause with a subject and one verb: scored as it stands, with the changes below added up.
  // Example: "(-VPRp" without "LOCzv", but with "LOCz-", gives -30000000 + 500000 = -29500000.
  if (k.EnGlagol() && k.ZOsebkom() && stanje->crkaStavka == 0 && brez40) {
    const char c15 = stanje->crke[15];
    if (c15 == 'P' || c15 == 'D') return 0;
    // The mask leaves out the top bit of member byte 9, so a byte of 0x80 does not refuse the
    // clause.
    if (slo10 && (k.Clen(9) & 0x7f)) return 0;
    if (k.Ima("OSB:(-ODVo")) return 0;
    int64_t d = 0;
    if (k.Zanikan() && !k.Ima("(-VPR")) d -= 100000000;
    if (k.Ima("(-VPRp") && !k.Ima("LOCzv")) d -= 30000000;
    if (k.Ima("(-VPRr")) d -= 1000000000;
    if (k.Ima("LOCz-")) d += 500000;
    // The text must begin with "(-LOCzv"; the same node further in earns nothing. Its presence
    // also rules out the "(-VPRp" loss above.
    if (jezik == TJT_JEZIK_SL && (stanje->zastavice & 0x4000000) && std::strncmp(k.t, "(-LOCzv", 7) == 0)
      d += 400000000;
    return OceniKotStc(this, stanje, k.t, d);
  }
  // The same shape as a dependent clause (crkaStavka "d"): what only lowers the score of a main
  // clause mostly refuses it here, and the result is the relative frame.
  if (k.EnGlagol() && k.ZOsebkom() && stanje->crkaStavka == 'd' && brez40) {
    int64_t d = 0;
    if (jezik == TJT_JEZIK_SQ && k.Ima("VEZodc")) {
      // "VEZodc" lets an Albanian clause skip the connective test. English needs its own branch
      // because PreveriVeznik answers false for English.
      d += 8000000;
    } else if (jezik == TJT_JEZIK_EN) {
      if (k.Ima("VEZodi")) return 0;
    } else if (!Veznik()) {
      return 0;
    }
    if (slo10 && (k.Clen(9) & 0x7f)) return 0;
    if (k.Zanikan() && !k.Ima("(-VPR")) return 0;
    if (k.Ima("(-VPRp") && !k.Ima("LOCzv")) return 0;
    if (k.Ima("(-VPRr")) return 0;
    // The bonus counts before the sign is tested. With d = 8000000, a score of -5000000 gives a
    // sum of 3000000, so the change is -2000000; a score of -9000000 stays below zero and loses
    // 792000000.
    return Relativni(stanje->ocena + d < 0 ? d - 800000000 : d - 10000000);
  }
  // A negated single verb without a subject takes the relative frame only with "VEZodg"; the words
  // themselves are not checked here.
  if (stanje->steviloGlagolov == 1 && k.Zanikan() && k.Clen(2) == 0 && stanje->vrstaPovedka == 0 &&
      stanje->vrstaOsebka == 0 && stanje->crkaStavka == 'd' && brez40) {
    if (!k.Ima("VEZodg")) return 0;
    return Relativni(-10000000);
  }
  if (jezik == TJT_JEZIK_SL && stanje->steviloGlagolov == 1 && k.Clen(6) == 0 && !k.Zanikan() &&
      k.Clen(2) == 0 && stanje->vrstaPovedka == 0 && stanje->vrstaOsebka == 0 && stanje->crkaStavka == 'd' &&
      brez40 && stanje->sklon1 == 'r' && stanje->sklon2 == 'r' && k.Ima("(0PVD:(-GPR")) {
    // The two "r" values that admitted the clause are cleared in the state before the frame is
    // applied, and they stay cleared after the return.
    stanje->sklon1 = 0;
    stanje->sklon2 = 0;
    stanje->ocena -= 10000000;
    return Uporabi("(-STAg-n-p---t-------:", 0, Nic);
  }
  // The order matters: the helper for clauses with objects sees only what the first one passes on
  // with -1. A 0 from the first ends the search.
  if (const int32_t r = DolociOkvirBrezOsebka(stanje); r != -1) return r;
  return DolociOkvirSPredmeti(stanje);
}

// A chain of shapes tried in order, told apart by verb count, flags and member bytes. Once a
// shape's outer condition holds, its block returns, so a clause refused there is not offered to a
// later shape. Moving a block changes which clauses the later ones see.
int32_t JzAnaliza1::DolociOkvirBrezOsebka(T_STANJE_ANALIZE *stanje) {
  Stavek k{stanje, BesediloStanja(stanje)};
  const bool brez40 = !(stanje->zastavice & 0x40);
  const bool zanikan = k.Zanikan();
  const bool sl = jezik == TJT_JEZIK_SL, sq = jezik == TJT_JEZIK_SQ;
  const int32_t glagolov = stanje->steviloGlagolov;
  const uint8_t crka = stanje->crkaStavka;
  // navaden admits main and dependent clauses, so blocks using it must branch on "d" themselves;
  // brezVeznika admits main clauses only.
  const bool navaden = stanje->vrstaOsebka == 0 && (crka == 0 || crka == 'd') && brez40;
  const bool brezVeznika = stanje->vrstaOsebka == 0 && crka == 0 && brez40;
  const bool brezVpr = !k.Ima("(-VPR");
  auto Ima = [&](std::initializer_list<const char *> nizi) {
    for (const char *n : nizi)
      if (k.Ima(n)) return true;
    return false;
  };
  auto Zacne = [&](const char *niz) { return std::strncmp(k.t, niz, std::strlen(niz)) == 0; };
  const int64_t lokativ = Ima({"(-LOCkk", "(-LOCsv"}) ? 10000 : 0;
  // Where a shape says nothing of the negation, a negated clause without
  // "(-VPR" loses as scored clauses do.
  const int64_t nikalni = zanikan && brezVpr ? -100000000 : 0;
  // The clause as the frame step got it (start and end of its record).
  const T_OKVIR_STAVKA *o =
      okvirji && steviloOkvirjev < NAJVEC_OKVIRJEV ? &okvirji[steviloOkvirjev] : nullptr;
  // The connective test, then the relative frame: a clause already scored
  // below zero loses more.
  auto Odnosni = [&](int64_t negativni, int64_t sicer) -> int32_t {
    // PreveriVeznik is false for English, so an English dependent clause that comes here gets 0.
    if (!PreveriVeznik(k.t)) return 0;
    // With the pair -800000000 and -100000000, a score of 20000000 falls to -80000000, while a
    // score of -1 falls to -800000001.
    stanje->ocena += stanje->ocena < 0 ? negativni : sicer;
    return UporabiRelativniOkvir(stanje);
  };
  // Gathers the low seven bits of member byte 9 and both adverbial places; used for Slovene and
  // Albanian only.
  const bool nizki7 =
      (k.Clen(9) & 0x7f) || (stanje->prislovnaMestaT[0] & 0x7f) || (stanje->prislovnaMestaT[1] & 0x7f);

  if (k.EnGlagol() && (stanje->zastavice & 0x8) && navaden && k.Clen(3) == 0) {
    if (Ima({"PR4:(-ODV", "PR4;(-ODV", "PRD:(-ODV", "(-GOV", "(!GOV"})) return 0;
    if ((sl || sq) && nizki7) return 0;
    if (crka == 'd') return Odnosni(-800000000, -100000000);
    // The negation loss and the "(-VPRr" loss exclude each other, since "(-VPRr" contains "(-VPR".
    // Negated with "(-LOCkk" and no "(-VPR": 10000 - 1000000 - 100000000 = -100990000.
    return OceniKotStc(this, stanje, k.t, lokativ - 1000000 + nikalni + (k.Ima("(-VPRr") ? -1000000000 : 0));
  }
  // The clause must reach the end of the working sentence and, unless it is dependent, start at
  // word 0. Without a frame slot this is false and the next rule is passed over.
  const bool celaPoved =
      o && (o->prvaBeseda == 0 || crka == 'd') && delovnaPoved && o->koncnaBeseda == delovnaPoved->konec;
  if (glagolov == 1 && (stanje->zastavice & 0x4) && navaden && jezik != TJT_JEZIK_EN &&
      jezik != TJT_JEZIK_FR && celaPoved) {
    if (Ima({"PR3:(-ODVo", "PRI:(-ODVo"}) || stanje->ocena < -10000000) return 0;
    // For a main clause celaPoved has already fixed the start at word 0, so JeBeseda(0, ...) tests
    // the clause's own first word.
    if (sl && ((k.Clen(9) & 0x7f) || (crka == 0 && (JeBeseda(0, "meni") || JeBeseda(0, "grozi"))))) return 0;
    // The Albanian mask is narrower than the Slovene one: 0x40 alone refuses in Slovene but not
    // here.
    if (sq && (k.Clen(9) & 0x3f)) return 0;
    if (crka == 'd') return Odnosni(-800000000, -100000000);
    return OceniKotStc(this, stanje, k.t, lokativ + nikalni + (sq ? -10000000 : -200000));
  }
  if (k.EnGlagol() && (stanje->zastavice & 0x2) && brezVeznika) {
    if (Ima({"PR2:(-ODVo", "(-IGP", "(-ODVr", "(-LOCw"}) || stanje->ocena < -10000000) return 0;
    // A difference of 4 still passes: words 2 to 6 are accepted, 2 to 7 refused.
    if (o && o->koncnaBeseda - o->prvaBeseda > 4) return 0;
    return OceniKotStc(this, stanje, k.t, lokativ + nikalni + (sq ? -220000000 : -200220000));
  }
  if (glagolov == 1 && (stanje->zastavice & 0x1000) && brezVeznika) {
    if (Ima({"ZVA:(-ODVo", "(-LOCkd"})) return 0;
    return OceniKotStc(this, stanje, k.t, lokativ + nikalni + (k.Ima("(-VEZp") ? -1000000000 : 0));
  }
  if (k.EnGlagol() && k.Clen(6) == 1 && navaden) {
    if (Zacne("(-PDOy") || Zacne("(0PDO") || k.Clen(8)) return 0;
    // An "(-ODV" node is accepted only if the text also has one right after a comma, or holds
    // "(-ODVr" or "(-IGR".
    if (k.Ima("(-ODV") && !Ima({",(-ODV", "(-ODVr", "(-IGR"})) return 0;
    // -8000000000 does not fit in 32 bits, so the parameters of Odnosni and the score must stay
    // 64-bit.
    if (crka == 'd') return Odnosni(-8000000000, -1000000000);
    // For a negated clause without "(-VPR" the bonus exactly cancels the loss: -100000000 +
    // 100000000 = 0.
    return OceniKotStc(this, stanje, k.t, nikalni + (k.Ima("(-XLE") && k.Ima("(-VEZn") ? 100000000 : 0));
  }
  // The one shape of this method scored with no change at all, not even for negation.
  if (glagolov == 1 && (stanje->oblika & 0x80) && brezVeznika) return OceniKotStc(this, stanje, k.t, 0);
  const bool brezR = stanje->crke[14] != 'r';
  if (k.EnGlagol() && stanje->stanje == 1 && brezVeznika && brezR) {
    if (k.Ima("VEZn") && k.Ima("IGP")) return 0;
    int64_t d = Zacne("(-POD:(-PFR:(-DPF:(-STVga:") ? 50000000 : -1000000;
    // The Slovene case assigns and does not add: when it holds, 1048000 replaces the value chosen
    // above, also the 50000000 of the opening shape.
    if (sl && std::memcmp(stanje->crke, "sei", 3) == 0 && !Ima({"VEZ", "(-LOCxl", "(-LOCz"}) &&
        ZadnjaBesedaNaO(k.t))
      d = 1048000;
    return OceniKotStc(this, stanje, k.t, d + nikalni);
  }
  if (glagolov == 1 && brezVeznika && stanje->vrstaClena == 8 && stanje->stanje == 0) {
    if (!Zacne("(-POK:(-PFR:(-DPF:(-STVgb:")) return 0;
    return OceniKotStc(this, stanje, k.t, 50000000 + nikalni);
  }
  // Stricter than EnGlagol: with two verbs, member byte 3 must be clear too.
  const bool enGlagolZanikan = glagolov == 1 || (glagolov == 2 && zanikan && k.Clen(2) == 0 &&
                                                 k.Clen(3) == 0 && stanje->vrstaPovedka == 0);
  if (enGlagolZanikan && stanje->vrstaOsebka == 0 && stanje->stanje == 1 && crka == 'd' && brez40 && brezR) {
    if (!k.Ima("VEZodg") || !brezVpr) return 0;
    // The opening named here costs only 5000 and may stand anywhere in the text, while the
    // main-clause rule above wants it at the start.
    stanje->ocena += k.Ima("(-POD:(-PFR:(-DPF:(-STVga:") ? -5000 : -10000000;
    return UporabiRelativniOkvir(stanje);
  }
  const bool dvaGlagola =
      glagolov == 2 || (glagolov == 3 && zanikan && k.Clen(2) == 0 && stanje->vrstaPovedka == 0);
  // An explicit 0 and not -1, so that neither the objects helper nor the fallback takes this shape
  // up.
  if (dvaGlagola && k.Clen(6) == 1 && stanje->stanje == 1 && brezVeznika && brezR) return 0;
  if (glagolov == 2 && k.ZOsebkom() && stanje->stanje == 1 && crka == 0 && brez40) {
    if (stanje->crke[15] == 'P' || stanje->crke[15] == 'D') return 0;
    // "POD" is searched from the first "OSB" on, so one that stands only before it does not count.
    const char *osb = std::strstr(k.t, "OSB");
    if (!osb || !std::strstr(osb, "POD")) return 0;
    if (Ima({"OSB:(-ODVo", "(-VPR", "(-LOCz", "(-POD:(-PFR:(-DPF:(-STVg", "(-POD:(-PFR:(-DPF:(-PZA"}))
      return 0;
    // "(-VPR" was refused just above, so here a negated clause loses the full 100000000 each time.
    return OceniKotStc(this, stanje, k.t, (k.Ima("(-LOCk") ? -1001000000 : -1000000) + nikalni);
  }
  return -1;
}

// Handles clauses whose verb count grows with their objects: with a subject, one object needs two
// verbs and two objects need three; without one, the counts are equal. A negation may add one more
// verb.
int32_t JzAnaliza1::DolociOkvirSPredmeti(T_STANJE_ANALIZE *stanje) {
  Stavek k{stanje, BesediloStanja(stanje)};
  const bool brez40 = !(stanje->zastavice & 0x40);
  const bool zanikan = k.Zanikan();
  const int32_t glagolov = stanje->steviloGlagolov;
  // n verbs, or n + 1 with a negation that is no auxiliary or predicate.
  auto Glagolov = [&](int32_t n) {
    // Glagolov(2) holds for two verbs, or for three when the clause is negated and member byte 2
    // and vrstaPovedka are 0.
    return glagolov == n || (glagolov == n + 1 && zanikan && k.Clen(2) == 0 && stanje->vrstaPovedka == 0);
  };
  const uint8_t predmetov = k.Clen(6);
  if (k.ZOsebkom() && stanje->crkaStavka == 0 && brez40 &&
      ((predmetov == 1 && Glagolov(2)) || (predmetov == 2 && Glagolov(3)))) {
    if (stanje->crke[3] == 'P' || stanje->crke[3] == 'D') return 0;
    if (k.Ima("(-PDOy") || k.Ima("(0PDO") || k.Ima("(!PDO") || k.Clen(8)) return 0;
    // Two objects are held to more than one: crke[1] equal to "d" or a "(-PDO-" node refuses them.
    if (predmetov == 2 && (stanje->crke[1] == 'd' || k.Ima("(-PDO-"))) return 0;
    int64_t d = 0;
    // With "(-XLE", bit 0 of the options turns a loss of 1000000 into a gain of 9000000; without
    // it the loss is 18000000.
    if (k.Ima("(-XLE"))
      d += (ZastaviceMoznosti() & 1) ? 9000000 : -1000000;
    else
      d -= 18000000;
    if (k.Ima("(-IGP")) d -= 100000000;
    if (k.Ima("(-PLO")) d -= 100000000;
    if (k.Ima("(-IGR")) d -= 150000000;
    if (k.Ima("(-ODVd")) d -= 300000000;
    if (zanikan) d -= 100000000;
    // The two losses are alternatives: the second is looked at only when the first does not apply.
    if (k.Ima("(-VPRr") && k.Ima("(-PDOn"))
      d -= 1000000000;
    else if (k.Ima(",(-PDOn:(-PZV:(-PRE"))
      d -= 1100000000;
    if (predmetov == 1 && jezik == TJT_JEZIK_SL && (stanje->zastavice & 0x4000000) &&
        std::strncmp(k.t, "(-LOCzv", 7) == 0)
      d += 1000000000;
    // Example: two objects with "(-XLE", option bit 0 clear, and "(-IGP" give -1000000 - 100000000
    // - 2000000 = -103000000.
    if (predmetov == 2) d -= 2000000;
    return OceniKotStc(this, stanje, k.t, d);
  }
  if (stanje->vrstaOsebka == 0 && stanje->crkaStavka == 0 && brez40 &&
      ((predmetov == 2 && Glagolov(2)) || (predmetov == 3 && Glagolov(3)))) {
    if (k.Ima("(-PDOy") || k.Ima("(0PDO") || k.Ima("(-GOV") || k.Clen(8)) return 0;
    int64_t d = 0;
    // A single "(-ODV" costs nothing; the conditions below start with the second, which must
    // follow a comma and be the last.
    if (const char *prvi = std::strstr(k.t, "(-ODV")) {
      if (const char *drugi = std::strstr(prvi + 1, "(-ODV")) {
        // A second clause object: ",(-ODVd" and a letter, and the last one.
        const bool dober = drugi > k.t && drugi[-1] == ',' && std::strncmp(drugi, "(-ODVd", 6) == 0 &&
                           drugi[6] != '-' && drugi[6] != 0 && !std::strstr(drugi + 1, "(-ODV") &&
                           !k.Ima("(-PDOn");
        if (!dober) return 0;
        d -= 500000000;
      }
    }
    d -= jezik == TJT_JEZIK_SL ? 5000000 : 1000000;
    if (zanikan) d -= 100000000;
    return OceniKotStc(this, stanje, k.t, d);
  }
  return -1;
}

// The dependent clause's frame. It takes no score change, so callers adjust the state's ocena
// before they call.
int32_t JzAnaliza1::UporabiRelativniOkvir(T_STANJE_ANALIZE *stanje) {
  char okvir[DOLZINA_OKVIRJA + 1];
  // Copies 23 bytes, the literal's zero included, so no separate termination is needed.
  std::memcpy(okvir, "(-STAg-nbp---t-------:", DOLZINA_OKVIRJA + 1);
  if (stanje->zastavice & STAVEK_ZANIKAN) okvir[ZACETEK_CRK_OKVIRJA + 8] = 'n';
  return UporabiOkvirStavka(stanje, okvir, 0);
}

bool JzAnaliza1::PreveriVeznik(const char *t) {
  if (jezik == TJT_JEZIK_EN || !(std::strstr(t, "VEZodg") || std::strstr(t, "VEZodi"))) return false;
  if (jezik != TJT_JEZIK_SL) return true;
  const char *v = std::strstr(t, "(-VEZod");
  // Slovene without a "(-VEZod" node passes on the tag alone, with no word to check.
  if (!v) return true;
  int32_t polozaji[10];
  if (ZberiIndekseBesed(v, polozaji, 10, ZBERI_VSE, nullptr) <= 0) return false;
  // Words are compared in their entity-coded form, hence "&ccaron;e". Only the first word under
  // the connective node counts.
  return JeBeseda(polozaji[0], "&ccaron;e") || JeBeseda(polozaji[0], "da");
}

bool JzAnaliza1::ZadnjaBesedaNaO(const char *t) {
  const char *v = std::strstr(t, "PRVo");
  // Two characters must precede the tag, as the collection below starts at v - 2, the node's
  // opening bracket.
  if (!v || v - t < 2 || !vhod || !besediloKosa) return false;
  int32_t polozaji[10];
  const int32_t n = ZberiIndekseBesed(v - 2, polozaji, 10, ZBERI_VSE, nullptr);
  if (n <= 0) return false;
  // The count is clamped to the array: 13 found words read polozaji[9], the last one stored.
  // Positions are relative to the sentence, so prvaBeseda is added before the record is indexed.
  const int32_t w = prvaBeseda + polozaji[(n < 10 ? n : 10) - 1];
  if (w < 0 || w >= vhod->steviloBesed || vhod->dolzinaBesede[w] <= 0) return false;
  const char c = besediloKosa[vhod->odmikBesede[w] + vhod->dolzinaBesede[w] - 1];
  return c == 'o' || c == 'O';
}

// Reached only when no rule decided. It picks a "g" or "l" frame from the member bytes and the
// predicate kind, and returns 0 when none of these fits either.
int32_t JzAnaliza1::DolociPrivzetiOkvir(T_STANJE_ANALIZE *stanje) {
  if (!stanje) return 0;
  if (okvirji && steviloOkvirjev < NAJVEC_OKVIRJEV) okvirji[steviloOkvirjev].besedilo[0] = 0;
  Stavek k{stanje, BesediloStanja(stanje)};
  const bool angl4 = jezik == TJT_JEZIK_EN || jezik == TJT_JEZIK_FR;
  const bool lastnost3 = VrniLastnostJezika(3) != 0;
  // A missing subject is acceptable only in a language whose property 3 is zero.
  const bool osebekAliNe3 = stanje->vrstaOsebka != 0 || !lastnost3;
  char okvir[DOLZINA_OKVIRJA + 1];
  auto Crka = [&](int i, char c) { okvir[ZACETEK_CRK_OKVIRJA + i] = c; };
  auto Naklon = [&]() { CrkaNaklona(okvir, angl4, VrniLastnostJezika(12) != 0, stanje->naklon); };
  auto Uporabi = [&](const char *predloga, auto &&nastavi) {
    std::memcpy(okvir, predloga, DOLZINA_OKVIRJA);
    okvir[DOLZINA_OKVIRJA] = 0;
    nastavi();
    if (k.Zanikan()) Crka(8, 'n');
    return UporabiOkvirStavka(stanje, okvir, 0);
  };
  const uint8_t P = stanje->vrstaPovedka;
  // The low seven bits choose the template and the top bit sets letter 7. With P = 0x83, P7 is 3
  // and the frame becomes "(-STAg-n-pr-tt-------:".
  const uint8_t P7 = P & 0x7f;
  // This half ends in its own return 0, so a state with bit 0x80 set does not get to the rules
  // further down.
  if (stanje->stanje & 0x80) {
    if (k.Clen(2) == 1 && k.Clen(3) == 0 && (P != 4 || (k.Clen(4) && jezik == TJT_JEZIK_SL)) &&
        osebekAliNe3) {
      const char *predloga = P == 3   ? "(-STAg-nppr-vt-------:"
                             : P == 2 ? "(-STAg-nppp-vt-------:"
                                      : "(-STAg-npps-vt-------:";
      // In Slovene a set member byte 4 replaces the choice just made; it is also what lets P = 4
      // into this block.
      if (k.Clen(4) && jezik == TJT_JEZIK_SL)
        predloga = P == 4 ? "(-STAg-npgp-vt-------:" : "(-STAg-nppp-vt-------:";
      return Uporabi(predloga, [&] {
        if (jezik == TJT_JEZIK_EN)
          Crka(6, 's');
        else
          Naklon();
      });
    }
    if (k.Clen(2) == 0 && k.Clen(3) == 0 && k.Clen(5) == 0 && P != 4 && jezik == TJT_JEZIK_SL &&
        stanje->vrstaOsebka <= 1) {
      if (stanje->vrstaOsebka == 1) {
        const char *pod = std::strstr(k.t, "(0POD");
        const char *osb = std::strstr(k.t, "(-OSB");
        // With a subject, a "(0POD" that comes before the first "(-OSB", or stands without one,
        // refuses the frame.
        if (pod && (!osb || pod < osb)) return 0;
        stanje->ocena -= 10000;
      }
      return Uporabi("(-STAg-nbps-vt-------:", [&] {
        if (stanje->naklon == 1) Crka(6, 'd');
        if (stanje->naklon == 2) Crka(6, 'n');
      });
    }
    if (k.Clen(2) == 5 && k.Clen(3) == 0 && k.Clen(4) == 5 && P != 4 && osebekAliNe3)
      return Uporabi("(-STAg-npprsvt-------:", [] {});
    if (k.Clen(5) == 2 &&
        (stanje->vrstaOsebka == 0 || stanje->vrstaOsebka == 4 || stanje->vrstaOsebka == 5) &&
        k.Clen(3) == 0 && k.Clen(4) == 0 && P != 4)
      return Uporabi("(-STAg-npv--vt-------:", [] {});
    return 0;
  }
  if (k.Clen(1) && k.Clen(4) == 0 && k.Clen(5) == 0 && osebekAliNe3) {
    // English with a predicate letter needs member byte 1 equal to 2, or varianta equal to 2.
    if (jezik == TJT_JEZIK_EN && stanje->crkaPovedka && k.Clen(1) != 2 && stanje->varianta != 2) return 0;
    const char *predloga;
    switch (P7) {
      case 3: predloga = "(-STAg-n-pr-vt-------:"; break;
      case 2:
      case 8: predloga = "(-STAg-n-pp-vt-------:"; break;
      case 4: predloga = "(-STAg-n-gs-vt-------:"; break;
      case 6: predloga = "(-STAg-n-ks-vt-------:"; break;
      case 7: predloga = "(-STAg-n-kp-vt-------:"; break;
      case 20: predloga = "(-STAg-n-zs-vt-------:"; break;
      case 25: predloga = "(-STAg-n-os-vt-------:"; break;
      case 26: predloga = "(-STAg-n-op-vt-------:"; break;
      default: predloga = "(-STAg-n-ps-vt-------:"; break;
    }
    return Uporabi(predloga, [&] {
      if (jezik == TJT_JEZIK_EN && stanje->vrstaOsebka == 2) Crka(3, 'b');
      if (P & 0x80) Crka(7, 't');
      if (angl4) {
        Crka(6, 's');
      } else if (VrniLastnostJezika(12)) {
        // The second test may overwrite the first, so "n" wins: mood 1 with P7 = 2 sets "d" and
        // then "n", and so does mood 2 with P7 = 8.
        if (stanje->naklon == 1 || P7 == 8) Crka(6, 'd');
        if (stanje->naklon == 2 || P7 == 2) Crka(6, 'n');
      }
    });
  }
  if (k.Clen(5) == 1 && (stanje->vrstaOsebka == 0 || stanje->vrstaOsebka == 4 || stanje->vrstaOsebka == 5) &&
      k.Clen(4) == 0 && stanje->crkaPovedka == 0)
    return Uporabi("(-STAg-n-v--vt-------:", [&] {
      Naklon();
      if (P & 0x80) Crka(7, 't');
    });
  // The predicate letter must be neither "v" nor "a"; if it is set, the frame starts with "ann",
  // otherwise with "lnn".
  if (k.Clen(5) == 17 && (stanje->vrstaOsebka == 0 || stanje->vrstaOsebka == 4) && k.Clen(4) == 0 &&
      stanje->crkaPovedka != 'v' && stanje->crkaPovedka != 'a')
    return Uporabi(stanje->crkaPovedka ? "(-STAann-p--vt-------:" : "(-STAlnn-p--vt-------:", Naklon);
  return 0;
}
