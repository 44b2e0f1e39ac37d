// JzAnaliza1, the clause frames (lang/parser/analiza1.h lists its files).
// A clause that may end gets a frame "(-STA" + 16 letters + ":" chosen from
// its type, verbs, subject and predicate, or is scored as it stands as a
// "(-STC:" clause; when nothing fits, a fallback frame from the predicate.
#include <cstring>

#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/stopnje.h"

namespace {

constexpr int32_t DOLZINA_OKVIRJA = 22;
constexpr int32_t ZACETEK_CRK_OKVIRJA = 5;  // after "(-STA"

// The per-call "(-STC:" buffer: on the heap, as the searches recurse deep.
struct T_BESEDILO_STC {
  char z[VELIKOST_BESEDILA_STAVKA];
};

}  // namespace

const uint8_t *JzAnaliza1::VrsticaTipaStavka(int32_t tip) const { return VrsticaStopnje(tip); }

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
  bool Ima(const char *niz) const { return std::strstr(t, niz) != nullptr; }
  bool Zanikan() const { return (s->zastavice & STAVEK_ZANIKAN) != 0; }
  // Member byte n (1 to 9).
  uint8_t Clen(int n) const { return s->cleni[n - 1]; }
  // One verb: a verb count of 1, or 2 when negated with member byte 2 and
  // the predicate kind clear.
  bool EnGlagol() const {
    return s->steviloGlagolov == 1 ||
           (s->steviloGlagolov == 2 && Zanikan() && Clen(2) == 0 && s->vrstaPovedka == 0);
  }
  bool ZOsebkom() const { return s->vrstaOsebka == 1 || s->vrstaOsebka == 4 || s->vrstaOsebka == 5; }
};

// Letter 6 by the mood byte where the language wants it: "s" for English
// and French, else by property 12 (mood 1 "d", 2 "n").
void CrkaNaklona(char *okvir, bool angl4, bool lastnost12, uint8_t naklon) {
  char &c = okvir[ZACETEK_CRK_OKVIRJA + 6];
  if (angl4) {
    c = 's';
  } else if (lastnost12) {
    if (naklon == 1) c = 'd';
    if (naklon == 2) c = 'n';
  }
}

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
  RKazalec<T_BESEDILO_STC> b;
  if (b.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  char *z = b->z;
  std::memcpy(z, "(-STC:", 6);
  std::memcpy(z + 6, t, n);
  z[6 + n] = ')';
  z[7 + n] = 0;
  static const char kOsz[] = "(-SVPo:(-SFR:(-DSF:(-JED:(-OSZ-";
  for (char *p = std::strstr(z, kOsz); p; p = std::strstr(p + 1, kOsz)) p[sizeof kOsz - 2] = 'n';
  if (!a->ocenjevalnik) return 0;
  int64_t ocena = s->ocena + sprememba;
  a->ocenjevalnik->OceniStavek(z, &ocena, s, 1, 0, 0, 0);
  return 2;
}

int32_t JzAnaliza1::DolociOkvirStavka(T_STANJE_ANALIZE *stanje) {
  if (!stanje) return 0;
  if (stanje->brezOkvirja) return 0;
  if ((stanje->zastavice & 0x80000) && !(stanje->zastavice & STAVEK_ZANIKAN)) return 0;
  if (okvirji && steviloOkvirjev < NAJVEC_OKVIRJEV) okvirji[steviloOkvirjev].besedilo[0] = 0;
  Stavek k{stanje, BesediloStanja(stanje)};
  const bool angl4 = jezik == TJT_JEZIK_EN || jezik == TJT_JEZIK_FR;
  char okvir[DOLZINA_OKVIRJA + 1];
  auto Crka = [&](int i, char c) { okvir[ZACETEK_CRK_OKVIRJA + i] = c; };
  auto Naklon = [&]() { CrkaNaklona(okvir, angl4, VrniLastnostJezika(12) != 0, stanje->naklon); };
  auto Uporabi = [&](const char *predloga, int32_t razredni, auto &&nastavi) {
    std::memcpy(okvir, predloga, DOLZINA_OKVIRJA);
    okvir[DOLZINA_OKVIRJA] = 0;
    nastavi();
    if (k.Zanikan()) Crka(8, 'n');
    return UporabiOkvirStavka(stanje, okvir, razredni);
  };
  auto Nic = [] {};

  const int32_t tip = stanje->tipStavka;
  if (tip > 0 && tip < 200) {
    const uint8_t *v = VrsticaTipaStavka(tip);
    const int32_t razred = v ? v[STOPNJA_TIP] : 0;
    const int32_t razredni = (razred == 8 || razred == 9) && stanje->nacin == 100 ? 0 : 1;
    switch (razred) {
      case 1:
      case 6:
      case 10:
        if (tip == 3 && !(k.Ima("(-LOCzv") && k.Ima("(-PDO")) && jezik != TJT_JEZIK_EN) return 0;
        return Uporabi("(-STAldnbp--tt-------:", razredni, Naklon);
      case 2:
      case 7:
        return Uporabi("(-STAldnbp-nvt-------:", razredni, [&] {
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
          if (k.Ima("(*PVD:(-GNP")) Crka(7, 't');
        });
      default: break;
    }
  } else if (tip == STOPNJA_IGR) {
    const char *predloga = k.Clen(3) == 'd'              ? "(-STAllnbp--vt-------:"
                           : k.Clen(3) == 'e'            ? "(-STAlmnbp--vt-------:"
                           : stanje->vrstaPovedka == 'd' ? "(-STAlrnbp--tt-------:"
                                                         : "(-STAlrnbp--vt-------:";
    return Uporabi(predloga, 1, [&] {
      if (jezik == TJT_JEZIK_EN && k.Clen(3) != 'e')
        Crka(6, 'c');
      else if (jezik != TJT_JEZIK_EN)
        Naklon();
    });
  }

  // The default rules.
  const bool brez40 = !(stanje->zastavice & 0x40);
  // The connective test: "VEZodg" or "VEZodi", not English.
  auto Veznik = [&] { return jezik != TJT_JEZIK_EN && (k.Ima("VEZodg") || k.Ima("VEZodi")); };
  auto Relativni = [&](int64_t sprememba) {
    stanje->ocena += sprememba;
    return Uporabi("(-STAg-nbp---t-------:", 0, Nic);
  };
  const bool slo10 = jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_SQ;
  if (k.EnGlagol() && k.ZOsebkom() && stanje->crkaStavka == 0 && brez40) {
    const char c15 = stanje->crke[15];
    if (c15 == 'P' || c15 == 'D') return 0;
    if (slo10 && (k.Clen(9) & 0x7f)) return 0;
    if (k.Ima("OSB:(-ODVo")) return 0;
    int64_t d = 0;
    if (k.Zanikan() && !k.Ima("(-VPR")) d -= 100000000;
    if (k.Ima("(-VPRp") && !k.Ima("LOCzv")) d -= 30000000;
    if (k.Ima("(-VPRr")) d -= 1000000000;
    if (k.Ima("LOCz-")) d += 500000;
    if (jezik == TJT_JEZIK_SL && (stanje->zastavice & 0x4000000) && std::strncmp(k.t, "(-LOCzv", 7) == 0)
      d += 400000000;
    return OceniKotStc(this, stanje, k.t, d);
  }
  if (k.EnGlagol() && k.ZOsebkom() && stanje->crkaStavka == 'd' && brez40) {
    int64_t d = 0;
    if (jezik == TJT_JEZIK_SQ && k.Ima("VEZodc")) {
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
    return Relativni(stanje->ocena + d < 0 ? d - 800000000 : d - 10000000);
  }
  if (stanje->steviloGlagolov == 1 && k.Zanikan() && k.Clen(2) == 0 && stanje->vrstaPovedka == 0 &&
      stanje->vrstaOsebka == 0 && stanje->crkaStavka == 'd' && brez40) {
    if (!k.Ima("VEZodg")) return 0;
    return Relativni(-10000000);
  }
  if (jezik == TJT_JEZIK_SL && stanje->steviloGlagolov == 1 && k.Clen(6) == 0 && !k.Zanikan() &&
      k.Clen(2) == 0 && stanje->vrstaPovedka == 0 && stanje->vrstaOsebka == 0 && stanje->crkaStavka == 'd' &&
      brez40 && stanje->sklon1 == 'r' && stanje->sklon2 == 'r' && k.Ima("(0PVD:(-GPR")) {
    stanje->sklon1 = 0;
    stanje->sklon2 = 0;
    stanje->ocena -= 10000000;
    return Uporabi("(-STAg-n-p---t-------:", 0, Nic);
  }
  // The remaining shapes are left to the fallback.
  return -1;
}

int32_t JzAnaliza1::DolociPrivzetiOkvir(T_STANJE_ANALIZE *stanje) {
  if (!stanje) return 0;
  if (okvirji && steviloOkvirjev < NAJVEC_OKVIRJEV) okvirji[steviloOkvirjev].besedilo[0] = 0;
  Stavek k{stanje, BesediloStanja(stanje)};
  const bool angl4 = jezik == TJT_JEZIK_EN || jezik == TJT_JEZIK_FR;
  const bool lastnost3 = VrniLastnostJezika(3) != 0;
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
  const uint8_t P7 = P & 0x7f;
  if (stanje->stanje & 0x80) {
    if (k.Clen(2) == 1 && k.Clen(3) == 0 && (P != 4 || (k.Clen(4) && jezik == TJT_JEZIK_SL)) &&
        osebekAliNe3) {
      const char *predloga = P == 3   ? "(-STAg-nppr-vt-------:"
                             : P == 2 ? "(-STAg-nppp-vt-------:"
                                      : "(-STAg-npps-vt-------:";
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
  if (k.Clen(5) == 17 && (stanje->vrstaOsebka == 0 || stanje->vrstaOsebka == 4) && k.Clen(4) == 0 &&
      stanje->crkaPovedka != 'v' && stanje->crkaPovedka != 'a')
    return Uporabi(stanje->crkaPovedka ? "(-STAann-p--vt-------:" : "(-STAlnn-p--vt-------:", Naklon);
  return 0;
}
