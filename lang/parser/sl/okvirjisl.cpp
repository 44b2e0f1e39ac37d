// JzAnalizaSL, the clause-frame step (lang/parser/sl/analizasl.h lists its files).
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/sl/analizasl.h"

namespace {

// Five characters of "(-STA", sixteen letters and the closing colon make 22. Buffers add one for
// the terminating zero.
constexpr int32_t DOLZINA_OKVIRJA = 22;
constexpr int32_t ZACETEK_CRK_OKVIRJA = 5;  // after "(-STA"

}  // namespace

int32_t JzAnalizaSL::DolociOkvirjeStavka(T_STANJE_ANALIZE *s) {
  return KorakOkvirjevSL(*this, s, T_RAZLICICA_OKVIRJEV{});
}

// The rules run in order and the first that matches decides, so moving one changes which clauses
// reach those below. A result of 0 refuses the clause; changes already made to ocena stay even
// then.
int32_t KorakOkvirjevSL(JzAnaliza1 &j, T_STANJE_ANALIZE *s, const T_RAZLICICA_OKVIRJEV &v) {
  if (!s) return 0;
  if (v.koncajBesedilo && s->besedilo && s->dolzinaBesedila < VELIKOST_BESEDILA_STAVKA)
    s->besedilo[s->dolzinaBesedila] = 0;
  // A text whose length reaches the buffer size is read as empty, so the substring tests below
  // fail for it. Otherwise strstr needs the terminating zero, which is written above only under
  // koncajBesedilo.
  const char *t = s->besedilo && s->dolzinaBesedila < VELIKOST_BESEDILA_STAVKA ? s->besedilo : "";
  auto Ima = [&](const char *niz) { return std::strstr(t, niz) != nullptr; };
  const uint8_t F = s->vrstaPovedka, A = s->cleni[1], I = s->cleni[2], G = s->cleni[3], C = s->cleni[4];
  const uint8_t gse = s->cleni[6];
  const uint8_t tip = s->vrstaOsebka;
  const bool z8brezOblike = (s->zastavice & 0x8) && s->sklon1 == 0;

  if (s->vrstaClena == 23) return 0;
  if ((s->stanje & 0x01) && tip == 0) {
    char zdruzeno[DOLZINA_CRK_STAVKA];
    std::memcpy(zdruzeno, s->crke, DOLZINA_CRK_STAVKA);
    // The merge works on a copy, so a failed one leaves the first block of s->crke as it was; the
    // second block follows directly after it.
    if (j.ZdruziMsd(zdruzeno, s->crke + DOLZINA_CRK_STAVKA, DOLZINA_CRK_STAVKA)) {
      std::memcpy(s->crke, zdruzeno, DOLZINA_CRK_STAVKA);
    } else {
      const bool izjema = s->vrstaClena == 8 && s->steviloGlagolov == 1 && Ima("(-STVga") &&
                          s->crke[DOLZINA_CRK_STAVKA + 1] == 'z' && s->crke[DOLZINA_CRK_STAVKA + 3] == 'i';
      if (!izjema) return 0;
    }
  }
  if (s->crkaStavka == 'k') {
    if (F == 0 && I == 0) return 0;
    s->ocena += 600000;
  }

  char okvir[DOLZINA_OKVIRJA + 1];
  auto Crka = [&](int i, char c) { okvir[ZACETEK_CRK_OKVIRJA + i] = c; };
  // The frame with the voice and negation letters patched, applied.
  auto Uporabi = [&](const char *predloga, bool naklonPoVzorcu = true) {
    // Templates are string literals, so the letters are patched in a copy. With naklon 1 and a
    // negated clause, "(-STAg-nppp-vt-------:" becomes "(-STAg-npppdvn-------:".
    std::memcpy(okvir, predloga, DOLZINA_OKVIRJA);
    okvir[DOLZINA_OKVIRJA] = 0;
    if (naklonPoVzorcu) {
      if (s->naklon == 1) Crka(6, 'd');
      if (s->naklon == 2) Crka(6, 'n');
    } else if (j.jezik == TJT_JEZIK_EN) {
      // Without naklonPoVzorcu, English gets 's' whatever naklon is; other languages are patched
      // only if they have property 12, else the template's '-' stays.
      Crka(6, 's');
    } else if (j.VrniLastnostJezika(12)) {
      if (s->naklon == 1) Crka(6, 'd');
      if (s->naklon == 2) Crka(6, 'n');
    }
    if (s->zastavice & STAVEK_ZANIKAN) Crka(8, 'n');
    return j.UporabiOkvirStavka(s, okvir, 0);
  };

  // This bit settles the clause here: one of the two shapes fits or it is refused, and neither
  // DolociOkvirStavka nor the later rows are tried.
  if (gse & 0x80) {
    if (s->cleni[0] && G == 0 && C == 0 && (F == 1 || F == 3) && I == 0 &&
        !(tip == 0 && j.VrniLastnostJezika(3)))
      return Uporabi(F == 3 ? "(-STAg-n-zr-vt-------:" : "(-STAg-n-zs-vt-------:", false);
    if (!(A != 0 && I == 2 && F != 4 && !(gse & 0x01) && G == 0 && !z8brezOblike)) return 0;
    return Uporabi(F == 3 ? "(-STAg-npzr-tt-------:" : "(-STAg-npzs-tt-------:");
  }

  const int32_t r = j.DolociOkvirStavka(s);
  // Only -1 means undecided; a 0 from the call is final and is passed on.
  if (r != -1) return r;

  const T_ZADRZANI_STAVEK *prejsnji = s->zadrzaniStavek;
  const bool prejsnji13 = prejsnji && prejsnji->crkePovedka[0] == 1 && prejsnji->crkePovedka[3] == 3;
  // Rows k and m need one verb (or two with a single "PDOy" object) and a
  // "VEZodg" connective (-1 otherwise); its first word must be "&ccaron;e"
  // (0 otherwise: refused).
  auto VeznikCe = [&]() -> int32_t {
    if (!(s->steviloGlagolov == 1 || (s->steviloGlagolov == 2 && s->cleni[5] == 1 && Ima("PDOy")))) return -1;
    const char *v = std::strstr(t, "VEZodg");
    if (!v) return -1;
    int32_t polozaji[10];
    // The scan starts two characters before the match, so a match at offset 0 or 1 would start
    // ahead of the text. A count above zero also guarantees that polozaji[0] is filled.
    if (v - t < 2 || ZberiIndekseBesed(v - 2, polozaji, 10, ZBERI_VSE, nullptr) <= 0) return 0;
    return j.JeBeseda(polozaji[0], "&ccaron;e") != 0;
  };

  if (v.vrsticaPredA && A == 3 && I == 5 && F == 1) return Uporabi("(-STAg-nppr-vt-------:");
  if (A != 0 && I == 1 && F != 4 && G != 0) {
    if (F == 3) return 0;
    s->ocena -= 100000000;
    return Uporabi("(-STAg-nppe-vt-------:");
  }
  if (A != 0 && I == 1 && F != 4 && G == 0)
    return Uporabi(F == 3 ? "(-STAg-nppr-vt-------:" : "(-STAg-nppp-vt-------:");
  if (A == 1 && I == 1 && F == 4)
    return Uporabi(G == 0 ? "(-STAg-npgs-vt-------:" : "(-STAg-npgp-vt-------:");
  if (A == 0 && I == 1 && F == 0 && G == 0) {
    if (s->crkaPovedka) return 0;
    char d[DOLZINA_OKVIRJA + 1];
    std::memcpy(d, "(-STAg-nbpp-vt-------:", DOLZINA_OKVIRJA + 1);
    // Letters 3 to 5 are replaced together: for tip 1 "bpp" turns into "-pr", giving
    // "(-STAg-n-pr-vt-------:".
    if (prejsnji13) std::memcpy(d + ZACETEK_CRK_OKVIRJA + 3, (tip == 1 || tip == 4) ? "-pr" : "bpr", 3);
    if (s->crkaStavka && s->crkaStavka != 'k') s->ocena -= 10000;
    return Uporabi(d);
  }
  if (A != 0 && I == 2 && F == 4) {
    if ((gse & 0x01) || z8brezOblike) return 0;
    return Uporabi(G == 0 ? "(-STAg-npgs-tt-------:" : "(-STAg-npgp-tt-------:");
  }
  if (A != 0 && I == 2 && F != 4) {
    if ((gse & 0x01) || (G != 0 && F == 3) || z8brezOblike) return 0;
    return Uporabi(G != 0   ? "(-STAg-nppp-tt-------:"
                   : F == 3 ? "(-STAg-nppr-tt-------:"
                            : "(-STAg-npps-tt-------:");
  }
  // Must precede the next row, which would also take these values when C is 0, but subtracts
  // 100000000 from ocena.
  if (A == 0 && I == 2 && F == 0 && G == 0 && tip != 0) {
    if ((gse & 0x01) || (s->zastavice & 0x8)) return 0;
    char g[DOLZINA_OKVIRJA + 1];
    std::memcpy(g, "(-STAg-nbpp-tt-------:", DOLZINA_OKVIRJA + 1);
    if (prejsnji13) g[ZACETEK_CRK_OKVIRJA + 5] = 'r';
    return Uporabi(g);
  }
  if (A == 0 && I == 2 && G == 0 && F != 4 && C == 0) {
    if ((gse & 0x01) || z8brezOblike) return 0;
    s->ocena -= 100000000;
    return Uporabi("(-STAg-nbpp-tt-------:");
  }
  if (C == 18 && (tip == 0 || tip == 4) && G == 0 && (I == 2 || (s->stanje & 0x80))) {
    if ((gse & 0x01) || (s->zastavice & 0x8) || s->crkaPovedka) return 0;
    return Uporabi(I == 2 ? "(-STAlnnpp--tt-------:" : "(-STAlnnpp--vt-------:");
  }
  if (C == 2 && (tip == 0 || tip == 4 || (tip == 5 && !v.tipiJBrez5)) && G == 0 &&
      (I == 2 || (s->stanje & 0x80))) {
    if ((gse & 0x01) || (s->zastavice & 0x8)) return 0;
    return Uporabi(I == 2 ? "(-STAg-npv--tt-------:" : "(-STAg-npv--vt-------:");
  }
  // Computed once for two rows. -1 makes both rows pass the clause on, while 0 refuses it only
  // where the row's other conditions hold.
  const int32_t ce = s->crkaStavka == 'd' ? VeznikCe() : -1;
  if (A == 1 && I == 0 && F == 4 && ce >= 0) {
    if (ce == 0) return 0;
    s->ocena -= 1000000000;
    return Uporabi("(-STAg-npgs-vt-------:");
  }
  // Rows below can rely on A being 0.
  if (A != 0) return j.DolociPrivzetiOkvir(s);
  if (I == 0 && F == 0 && gse == 0x01 && ce >= 0) {
    if (ce == 0) return 0;
    s->ocena -= 1425000000;
    return Uporabi("(-STAg-npps-vt-------:");
  }
  if (A == 0 && I == 0 && F == 0 && gse == 0 && (s->zastavice & STAVEK_ZANIKAN) && !(s->zastavice & 0x40) &&
      s->crkaStavka == '-' && s->steviloGlagolov == 1 && Ima("VEZpl") && Ima("VPRv") && prejsnji &&
      prejsnji->veznik && std::strncmp(prejsnji->veznik, "VPR", 3) == 0) {
    const char *v = std::strstr(t, "VPRv");
    // Any word found ahead of the first "VPRv" refuses the clause. The pointer is not null, since
    // Ima("VPRv") held; at an offset below 2 the count is skipped and the frame applies.
    if (v - t >= 2 && ZberiIndekseBesed(v - 2, nullptr, 0, ZBERI_VSE, nullptr) > 0) return 0;
    s->ocena -= 100000;
    return Uporabi("(-STAg-n-ps-vt-------:");
  }
  return j.DolociPrivzetiOkvir(s);
}
