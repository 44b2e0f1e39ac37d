// Closing a phrase on the parts of date, time and numbering expressions
// ("DX" and a third letter): the day, month and year are gathered in the
// phrase state and written as one "(-XLEa:{" node with its fields; a clock
// time writes "(-XLEc:{", other dated expressions "(-XLEb:{".
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "lang/parser/pisanje.h"
#include "lang/parser/zakljucek.h"

namespace {

bool Stevka(char z) { return z >= '0' && z <= '9'; }

// The digits at the start of t: their count, their value in *v.
size_t Stevke(std::string_view t, int64_t *v) {
  // At most ten digits go into the value, which int64_t holds easily. An eleventh digit only
  // raises the count to 11, so callers reject an overlong number by its count. "12.5" gives count
  // 2 and value 12; no leading digit gives 0 and 0.
  size_t n = 0;
  int64_t x = 0;
  while (n < t.size() && n < 10 && Stevka(t[n])) x = x * 10 + (t[n++] - '0');
  if (n < t.size() && n == 10 && Stevka(t[n])) ++n;  // too long: the count says so
  *v = x;
  return n;
}

// A phrase counts as fresh with no flags at all, or with exactly 0x41 while the other three flag
// words are zero. OdpriIzraz leaves 0x20 behind, so an open date expression is not fresh and
// cannot be opened a second time.
bool Svez(const JzZakljucek &z) {
  const T_STANJE_ANALIZE_S &c = z.c;
  return c.zastavice == 0 ||
         (c.zastavice == 0x41 && c.zastavice2 == 0 && c.zastavice3 == 0 && c.zastavice4 == 0);
}

// The "(-PDOc:" node: appended, or, after a word that opened the phrase's
// head, put in at the insertion point.
bool PisiPDO(JzZakljucek &z) {
  if (!(z.c.zastavice & 0x40)) return z.Dodaj("(-PDOc:");
  if (z.c.vrsta == 3 || z.c.vrsta == 21) return false;
  // The node's opening goes in before the head already written, and the comma then separates that
  // head from the expression appended after it.
  return z.Vstavi(z.c.mestoVstavljanja, "(-PDOc:") && z.Dodaj(',');
}

// Opens the expression; `sklon` 0 leaves features 2 and 3 as they are.
bool OdpriIzraz(JzZakljucek &z, char f14, char sklon) {
  T_STANJE_ANALIZE_S &c = z.c;
  c.ohranjenaEnota = z.enota;
  z.F(13) = 'b';
  z.F(14) = f14;
  // Features 15, 16 and 17 are the slots for day, month and year. '-' means not yet given; DXD,
  // DXM and DXL test their slot for it before filling it, so no part is taken twice.
  z.F(15) = z.F(16) = z.F(17) = '-';
  if (sklon) {
    z.F(2) = 'e';
    z.F(3) = sklon;
  }
  c.zastavice4 = 0x0001;
  c.zastavice2 = 0x01;
  c.zastavice3 = 0x01;
  // PisiPDO reads bit 0x40 of zastavice to choose between appending and inserting, so the flags
  // may be replaced by 0x20 only after it has run.
  if (!PisiPDO(z)) return false;
  c.zastavice = 0x20;
  return true;
}

// Opens on a fresh phrase when `sme`, else needs an open expression.
bool OdpriAliOdprt(JzZakljucek &z, bool sme, char f14, char sklon) {
  // On a phrase that is not fresh, or where the caller does not allow opening, the unit is taken
  // only if an earlier one has set the flags to 0x20.
  if (sme && Svez(z)) return OdpriIzraz(z, f14, sklon);
  return z.c.zastavice == 0x20;
}

// Word or element k of the unit named by a description letter ('a' the
// first); false when the letter points outside the unit.
bool Odmik(char x, int32_t meja, int32_t *k) {
  *k = x - 'a';
  // 'c' gives 2 and so needs a limit of at least 3. The '-' of an unused letter gives a negative
  // number and is refused.
  return *k >= 0 && *k < meja;
}
std::string_view BesedaNaOdmiku(const JzZakljucek &z, int32_t k) {
  return z.besede.Besedilo(z.u.zacetek + k);
}

// The number after "'" in a lemma's text; false without one.
bool StevilkaLeme(const JzZakljucek &z, int32_t branje, int64_t *v) {
  const char *t = z.DelLeme(z.Lema(branje));
  if (!t) return false;
  const size_t n = Stevke(t, v);
  // Text after the leading digits is ignored, while a value with no digit or with more than ten is
  // refused.
  return n > 0 && n <= 10;
}

// Writes the last two digits, so 7 becomes "07" but 123 would become "23". Callers must bound the
// value first, as SkupinaUre does with 24 and 59.
bool DodajDve(JzZakljucek &z, int64_t v) {
  const char s[3] = {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10), 0};
  return z.Dodaj(s);
}

// The leaf whose word numbers start at the unit that opened the expression.
bool ListIzraza(JzZakljucek &z) { return z.ListDruge(z.enota, -1, 0, z.c.ohranjenaEnota, -1); }

// Ends the field list, adds the leaf over the words since the opening unit, then closes the XLEa
// and PDOc nodes with "))". Level 1 keeps DXC, DXN and DXE from continuing a finished date, since
// none of them accepts that level.
bool KonecIzraza(JzZakljucek &z) {
  if (!z.Dodaj('}') || !ListIzraza(z) || !z.Dodaj("))")) return false;
  z.c.raven = 1;
  return true;
}

// Opens the expression without writing a date part. Unifying comes first and 0 is passed for the
// case, so features 2 and 3 stay as the agreement left them. Letter 15 becomes feature 14, where
// 'q' makes DXT refuse, and DXD too in English.
int32_t DXP(JzZakljucek &z) {
  if (!Svez(z) || z.c.zakljucena || !z.Zdruzi()) return 0;
  return OdpriIzraz(z, z.L(15), 0) ? 1 : 0;
}

// Checks the day and stores it as two digit codes in the phrase state. No date field is written
// here; DXL later reads the codes and writes them into the node.
int32_t DXD(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  const int32_t jezik = z.Jezik();
  const bool slSq = jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_SQ;
  if (c.zakljucena) return 0;
  const char sklon = jezik == TJT_JEZIK_SQ ? '-' : z.L(5) == 'i' ? 'i' : 'r';
  if (!OdpriAliOdprt(z, slSq, 'a', sklon)) return 0;
  if (z.F(13) != 'b' || z.F(15) != '-' || z.F(17) != '-') return 0;
  // The order of parts depends on the language: for SL and SQ the day must come before the month,
  // while English needs the month first. The year may not precede the day in any language.
  if (slSq && z.F(16) != '-') return 0;
  if (jezik == TJT_JEZIK_EN && (z.F(16) == '-' || z.F(14) == 'q')) return 0;
  if (!z.Zdruzi()) return 0;

  std::string_view dan;
  // With 'z' the day comes from the lemma of the first element: the text after its apostrophe, or
  // the whole text when it has none. Otherwise it is the digits that start the first word.
  if (z.L(15) == 'z') {
    const uint32_t lema = z.Lema(z.Element(0));
    const char *t = z.j.zbirka && lema ? z.j.zbirka->VrniLemoBrezOznak(lema, nullptr, 0, 0) : nullptr;
    if (!t) return 0;
    const char *a = std::strchr(t, '\'');
    dan = a ? a + 1 : t;
  } else {
    const std::string_view w = BesedaNaOdmiku(z, 0);
    int64_t v;
    const size_t n = Stevke(w, &v);
    if (n == 0) return 0;
    // A full stop may only end the word here: "5." gives day 5, while "5.3" is refused because
    // more text follows the stop.
    if (slSq && n < w.size() && w[n] == '.' && n + 1 != w.size()) return 0;
    dan = w.substr(0, n);
  }
  // The length is tested before anything goes to the code list.
  if (dan.empty() || dan.size() > 2) return 0;
  int64_t v = 0;
  for (char d : dan) {
    if (!Stevka(d)) return 0;
    v = v * 10 + (d - '0');
  }
  if (v < 1 || v > 31) return 0;
  // DXL reads exactly two codes, so "5" is stored as '0' and '5'. The count test after the loop
  // also refuses a phrase whose code list already held something.
  if (dan.size() == 1 && c.DodajKodo('0') != 0) return 0;
  for (char d : dan)
    if (c.DodajKodo(static_cast<uint8_t>(d)) != 0) return 0;
  if (c.steviloKod != 2) return 0;
  z.F(15) = 'a';
  return 1;
}

// Stores the month as a capital letter in feature 16 and its source in feature 18: 'b' for the
// description letter, 'a' for digits in the word, 'c' for the lemma's number. DXL writes both,
// with the month in lower case.
int32_t DXM(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  const char l15 = z.L(15);
  if (c.zakljucena) return 0;
  int64_t mesec = 0;
  if (l15 == 'b') {
    std::string_view w = BesedaNaOdmiku(z, 0);
    // One final stop is dropped, so "12." reads as 12. What remains must be digits throughout,
    // which refuses a lone "." or "3a".
    if (w.size() > 1 && w.back() == '.') w.remove_suffix(1);
    if (w.empty() || w.size() > 2 || Stevke(w, &mesec) != w.size()) return 0;
  } else if (l15 == 'r') {
    if (!StevilkaLeme(z, z.Element(0), &mesec)) return 0;
  }
  if ((l15 == 'b' || l15 == 'r') && (mesec < 1 || mesec > 12)) return 0;
  // Month 3 gives 'C'. The letter is used only for kinds 'b' and 'r', whose number was just
  // checked to lie within 1 to 12.
  const char crka = static_cast<char>('A' + mesec - 1);
  const int32_t jezik = z.Jezik();
  // A month given as a number cannot open an expression by itself; it needs one already open.
  // Other months may open one, but only for SL and SQ.
  if (!OdpriAliOdprt(z, (jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_SQ) && l15 != 'b' && l15 != 'r', 'a',
                     'r'))
    return 0;
  if (z.F(13) != 'b' || z.F(16) != '-' || z.F(17) != '-') return 0;
  if (jezik == TJT_JEZIK_EN && z.F(15) != '-') return 0;
  if (!z.Zdruzi()) return 0;
  switch (l15) {
    case 'a': z.F(16) = z.L(16), z.F(18) = 'b'; return 1;
    case 'b': z.F(16) = crka, z.F(18) = 'a'; return 1;
    case 'r': z.F(16) = crka, z.F(18) = 'c'; return 1;
    default: return 0;
  }
}

// The year ends a date built from parts. It obtains the year text, opens an expression if needed,
// then writes the gathered day and month with the year as one node. Day 5, month 3 in digits and
// 1998, with 'a' for feature 14 and letter 15, give "(-XLEa:{a,a05,ac,a-1998}".
int32_t DXL(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  if ((c.zastavice == 0 && c.vrsta == 1) || c.zakljucena) return 0;
  std::string T;
  int32_t k;
  if (z.L(19) == 'b') {
    if (!Odmik(z.L(18), z.Elementov(), &k)) return 0;
    const char *t = z.DelLeme(z.Lema(z.Element(k)));
    // Reading up to 100 characters lets the next test notice a text longer than 99 instead of
    // silently cutting it.
    T = t ? std::string(t, strnlen(t, 100)) : "0";
    if (T.size() > 99) return 0;
  } else {
    if (!Odmik(z.L(18), z.u.razpon, &k)) return 0;
    const std::string_view w = BesedaNaOdmiku(z, k);
    if (w.size() > 99) return 0;
    if (z.L(19) == 'c') {
      if (w.size() != 2 || w.find_first_of(",.") != std::string_view::npos) return 0;
      // A two-character year is kept in its apostrophe form, so "98" becomes "'98". The apostrophe
      // is not counted as a digit further down.
      T = "'" + std::string(w);
    } else {
      T = std::string(w);
      // The last character must go before the punctuation test, or "1998." would be refused for
      // its stop.
      if (z.L(19) == 'a' && !T.empty()) T.pop_back();
      if (T.find_first_of(",.") != std::string::npos || T.size() > 5) return 0;
      if (T.size() != 4) z.Ocena(-10000000);
    }
  }
  // Letter 17 decides how the year may join: 'a' only opens a new expression, 'c' opens one or
  // continues an open one, and other letters only continue.
  const char l17 = z.L(17);
  if (l17 == 'a' && c.zastavice == 0x20) return 0;
  if (Svez(z) && (l17 == 'a' || l17 == 'c')) {
    if (z.L(16) == 'c' && l17 == 'c' && z.L(18) == 'a' && T.size() != 4) return 0;
    for (size_t i = 0; i < T.size(); ++i)
      if (!Stevka(T[i]) && !(i == 0 && T[i] == '\'') && !(i + 1 == T.size() && T[i] == '.')) return 0;
    if (!OdpriIzraz(z, 'a', 'r')) return 0;
    if (z.Jezik() == TJT_JEZIK_SL && z.L(18) == 'b' && T.size() == 4) z.Ocena(1000000);
  } else if (c.zastavice != 0x20) {
    return 0;
  }
  if (z.F(13) != 'b' || z.F(17) != '-' || !z.Zdruzi()) return 0;
  z.F(17) = 'a';

  if (!z.Dodaj("(-XLEa:{") || !z.Dodaj(z.F(14) == 'q' ? 'a' : z.F(14)) || !z.Dodaj(',')) return 0;
  // A missing day takes three characters and a missing month two, the same width as the filled
  // fields, so the later fields keep their places.
  if (z.F(15) == '-') {
    if (!z.Dodaj("---")) return 0;
  } else {
    const char dan[3] = {static_cast<char>(c.steviloKod > 0 ? c.kode[0] : '-'),
                         static_cast<char>(c.steviloKod > 1 ? c.kode[1] : '-'), 0};
    if (!z.Dodaj(z.F(15)) || !z.Dodaj(dan)) return 0;
    z.Ocena(10000000);
  }
  if (!z.Dodaj(',')) return 0;
  if (z.F(16) == '-') {
    if (!z.Dodaj("--")) return 0;
  } else if (!z.Dodaj(z.F(18)) ||
             !z.Dodaj(static_cast<char>(std::tolower(static_cast<unsigned char>(z.F(16)))))) {
    return 0;
  }
  if (!z.Dodaj(',') || !z.Dodaj(z.L(15)) || !z.Dodaj('-') || !z.Kopiraj(T)) return 0;
  // A year written with an apostrophe counts its digits.
  const size_t stevk = !T.empty() && T[0] == '\'' ? T.size() - 1 : T.size();
  // A year of one or two digits is accepted only beside a month, and at a cost. Four characters
  // starting with 1 or 2 cost nothing, and other forms lose 10000000. That adds to the earlier
  // deduction: a plain "345" loses 20000000 in all.
  if (stevk < 3) {
    if (z.F(16) == '-') return 0;
    z.Ocena(-10010000);
  } else if (T.size() == 4 && (T[0] == '1' || T[0] == '2')) {
    if (z.Jezik() == TJT_JEZIK_SQ) z.Ocena(10000000);
  } else {
    z.Ocena(-10000000);
  }
  return KonecIzraza(z) ? 1 : 0;
}

// Month 3 gives 'c'. A number outside 1 to 12 gives 0, which DXT treats as a refusal.
char MesecnaCrka(int64_t m) { return m >= 1 && m <= 12 ? static_cast<char>('a' + m - 1) : 0; }

bool Locilo(char z) { return z == '-' || z == '.' || z == '/'; }

// Reads a whole date from one word and writes the same node as DXL, so the day, month and year
// slots must all still be open.
int32_t DXT(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  const int32_t jezik = z.Jezik();
  if (c.zakljucena || z.F(14) == 'q') return 0;
  if (!OdpriAliOdprt(z, jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_DE || jezik == TJT_JEZIK_SQ, 'a', 'r'))
    return 0;
  if (z.F(13) != 'b' || z.F(15) != '-' || z.F(16) != '-' || z.F(17) != '-') return 0;
  if (!z.Dodaj("(-XLEa:{") || !z.Dodaj(z.F(14)) || !z.Dodaj(',')) return 0;
  const std::string_view p = BesedaNaOdmiku(z, 0);
  auto znak = [&](size_t i) { return i < p.size() ? p[i] : '\0'; };
  int64_t v = 0;
  // Exactly four digits and a separator mean year first. "1998-3-5" has its month at offset 5 and
  // its day at 7, and gives "a05,ac,a-1998" after the first field. Everything else is tried as day
  // first.
  if (Stevke(p, &v) == 4 && Locilo(znak(4))) {
    // Year first: four digits, a separator, one or two digits, a separator,
    // one or two digits.
    int64_t mesec, dan;
    const size_t nm = Stevke(p.substr(5), &mesec);
    if (nm < 1 || nm > 2 || !Locilo(znak(5 + nm))) return 0;
    const size_t od = 6 + nm;
    const size_t nd = od < p.size() ? Stevke(p.substr(od), &dan) : 0;
    if (nd < 1 || nd > 2) return 0;
    const char m = MesecnaCrka(mesec);
    if (!m) return 0;
    const char d[3] = {nd == 1 ? '0' : p[od], p[od + nd - 1], 0};
    if (!z.Dodaj('a') || !z.Dodaj(d) || !z.Dodaj(",a") || !z.Dodaj(m) || !z.Dodaj(",a-")) return 0;
    if (!z.Kopiraj(p.substr(0, 4))) return 0;
  } else {
    // Day first.
    size_t i;
    char d[3] = {0, 0, 0};
    if (!Stevka(znak(0))) return 0;
    // A one-digit day needs a separator and gets a leading zero, while after two digits the
    // separator may be absent. For "5.3.1998" the day is "05", the month is read from offset 2 and
    // the year from offset 4.
    if (Locilo(znak(1))) {
      d[0] = '0', d[1] = p[0], i = 2;
    } else {
      if (!Stevka(znak(1))) return 0;
      d[0] = p[0], d[1] = p[1], i = Locilo(znak(2)) ? 3 : 2;
    }
    if (znak(i) == ' ') ++i;
    int64_t mesec = 0;
    const size_t nm = i < p.size() ? Stevke(p.substr(i), &mesec) : 0;
    const char m = nm >= 1 && nm <= 2 ? MesecnaCrka(mesec) : 0;
    if (!m) return 0;
    i += nm;
    if (Locilo(znak(i))) ++i;
    if (znak(i) == ' ') ++i;
    // The year is optional in this order: "05.03." writes "--" as its last field, where a year
    // would give "a-" and its digits.
    if (!z.Dodaj('a') || !z.Dodaj(d) || !z.Dodaj(",a") || !z.Dodaj(m) || !z.Dodaj(',') ||
        !z.Dodaj(Stevka(znak(i)) ? 'a' : '-') || !z.Dodaj('-'))
      return 0;
    size_t n = i;
    while (n < p.size() && Stevka(p[n])) ++n;
    if (n > i && !z.Kopiraj(p.substr(i, n - i))) return 0;
  }
  return KonecIzraza(z) ? 1 : 0;
}

// One group of a clock time: the kind letter, the word's or lemma's hour
// and minute, as "kh-hh,km-mm" ... written by DXC.
bool SkupinaUre(JzZakljucek &z, int32_t g) {
  // Each group uses four description letters from 15 + g: a prefix that DXC writes, the kind, the
  // place of the word or element, and the minute variant. With g = 4 the last one is letter 22,
  // the end of the description.
  const char vrsta = z.L(16 + g);
  char kh = '-', km = '-';
  int64_t h = 0, m = 0;
  auto ura = [&](std::string_view w) {
    const size_t n = Stevke(w, &h);
    return n <= 2;
  };
  int32_t k = 0;
  const bool izBesede = vrsta == 'a' || vrsta == 'g' || vrsta == 'b' || vrsta == 'c' || vrsta == 'f';
  const bool izLeme = vrsta == 'd' || vrsta == 'e';
  if (izBesede && !Odmik(z.L(17 + g), z.u.razpon, &k)) return false;
  if (izLeme && !Odmik(z.L(17 + g), z.Elementov(), &k)) return false;
  switch (vrsta) {
    case 'a':
    case 'g': {
      const std::string_view w = BesedaNaOdmiku(z, k);
      if (!ura(w)) return false;
      const size_t n = Stevke(w, &h);
      // One character after the hour is skipped as the separator, so "14:30" gives hour 14 and
      // minute 30. "14" alone keeps minute 0 and is written as "00".
      if (n + 1 < w.size() && Stevke(w.substr(n + 1), &m) > 2) return false;
      kh = vrsta == 'a' ? 'e' : 'E';
      km = 'e';
      if (vrsta == 'g') z.Ocena(-5000000);
      break;
    }
    case 'b':
      if (!ura(BesedaNaOdmiku(z, k))) return false;
      kh = 'd';
      break;
    case 'c': {
      const std::string_view w = BesedaNaOdmiku(z, k);
      if (!ura(w)) return false;
      kh = !w.empty() && w[0] == '0' ? 'A' : 'a';
      z.Ocena(500000000);
      break;
    }
    case 'f':
      if (!ura(BesedaNaOdmiku(z, k))) return false;
      kh = 'A';
      z.Ocena(-10000000);
      break;
    case 'd': {
      if (!StevilkaLeme(z, z.Element(k), &h)) return false;
      kh = 'b';
      km = 'd';
      const char l = z.L(18 + g);
      // Letters 'a' to 'c' count towards the named hour, so 7 with 'a' means 06:30. Letters 'd' to
      // 'f' count after it, so 7 with 'd' means 07:30. Hour 0 has no earlier hour here and is
      // refused. Any other letter leaves the minute open.
      if (l >= 'a' && l <= 'c') {
        if (h == 0) return false;
        --h;
      }
      if (l == 'a' || l == 'd')
        m = 30;
      else if (l == 'b' || l == 'e')
        m = 15;
      else if (l == 'c' || l == 'f')
        m = 45;
      else
        km = '-';
      break;
    }
    case 'e':
      if (!StevilkaLeme(z, z.Element(k), &h)) return false;
      kh = 'c';
      break;
    default: break;
  }
  if (!z.Dodaj(kh) || !z.Dodaj('-')) return false;
  // An open hour or minute is padded with "--", so a group fills the same thirteen characters as
  // "e-14,e-30,---".
  if (kh == '-') {
    if (!z.Dodaj("--")) return false;
  } else if (h > 24 || !DodajDve(z, h)) {
    return false;
  }
  if (!z.Dodaj(',') || !z.Dodaj(km)) return false;
  if (km == '-') {
    if (!z.Dodaj("--")) return false;
  } else if (m > 59 || !DodajDve(z, m)) {
    return false;
  }
  return z.Dodaj(",---");
}

// Progress is kept in raven, not in the flags, so the phrase stays fresh between time units. A
// first time needs level 0. It leaves 5 when 'h' or 'j' expects a second time, otherwise 3. A
// continuation with 'i' or 'k' needs 5 or 6 and leaves 7.
int32_t DXC(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  if (!Svez(z) || c.zakljucena || (c.raven != 0 && c.raven != 5 && c.raven != 6)) return 0;
  const char l15 = z.L(15);
  const bool nadaljevanje = l15 == 'i' || l15 == 'k';
  if (nadaljevanje) {
    if ((c.raven != 5 && c.raven != 6) || z.L(19) != '-') return 0;
    const char *t = z.Besedilo();
    const char *zaklepaj = std::strrchr(t, '}');
    if (!zaklepaj) return 0;
    // Cutting at the last '}' removes the brace, the old leaf and the closing brackets, so the
    // second time joins the first inside the same braces after ';'. All three are written again
    // below.
    c.dolzinaBesedila = static_cast<uint64_t>(zaklepaj - t);
    if (!z.Dodaj(';')) return 0;
  } else {
    if (c.raven != 0 || !PisiPDO(z) || !z.Dodaj("(-XLEc:{")) return 0;
  }
  for (int32_t g = 0; g <= 4; g += 4) {
    if (z.L(15 + g) == '-' || z.L(15 + g) == 0) break;
    if (g == 4 && !z.Dodaj(';')) return 0;
    if (!z.Dodaj(z.L(15 + g)) || !z.Dodaj(',') || !SkupinaUre(z, g)) return 0;
  }
  if (!z.Dodaj('}')) return 0;
  if (!(nadaljevanje ? ListIzraza(z) : z.List(-1, 0)) || !z.Dodaj("))")) return 0;
  // Kept for a later DXC or DXN unit, whose new leaf must count its words from this first unit.
  if (!nadaljevanje) c.ohranjenaEnota = z.enota;
  c.raven = (l15 == 'h' || l15 == 'j') && z.L(19) == '-' ? 5 : !nadaljevanje ? 3 : 7;
  return 1;
}

// Adds a letter to a time already written and replaces its leaf with one that also starts at the
// opening unit. Level 5 becomes 6, which still admits a second time; 3 and 7 become 4, which
// neither DXC nor DXN accepts.
int32_t DXN(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  if (c.raven != 3 && c.raven != 5 && c.raven != 7) return 0;
  const char *t = z.Besedilo();
  const char *cas = std::strstr(t, "(-XLEc:{");
  if (!cas) return 0;
  const uint64_t mesto = static_cast<uint64_t>(cas - t) + (c.raven == 7 ? 26 : 11);
  if (mesto >= c.dolzinaBesedila) return 0;
  c.besedilo[mesto] = z.L(15) ? z.L(15) : '-';
  const char *list = std::strrchr(t, '[');
  if (!list) return 0;
  // Everything from the last '[' on is dropped, including the closing brackets after the leaf,
  // which is why "))" is appended again.
  c.dolzinaBesedila = static_cast<uint64_t>(list - t);
  if (!ListIzraza(z) || !z.Dodaj("))")) return 0;
  c.raven = c.raven == 5 ? 6 : 4;
  return 1;
}

// Kind 'a' writes a node with its last field open and leaves level 2, kind 'b' fills that field
// later, and kind 'c' writes both at once. A node ends at level 1, so it cannot be filled twice.
int32_t DXE(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  if (!Svez(z) || c.zakljucena) return 0;
  switch (z.L(15)) {
    case 'a':
    case 'c': {
      if (c.raven != 0 || !PisiPDO(z) || !z.Dodaj("(-XLEb:{a") || !z.Dodaj(z.L(16))) return 0;
      if (!z.Dodaj(z.L(15) == 'a' ? '-' : z.L(17)) || !z.Dodaj('}') || !z.List(-1, 0) || !z.Dodaj("))"))
        return 0;
      c.raven = z.L(15) == 'a' ? 2 : 1;
      return 1;
    }
    case 'b': {
      if ((c.zastavice & 0x40) || c.raven != 2) return 0;
      // With no text yet there is no node to fill, so a whole one is written with '-' in the place
      // that kind 'a' would have set.
      if (c.dolzinaBesedila == 0) {
        if (!z.Dodaj(",(-PDOc:(-XLEb:{a-") || !z.Dodaj(z.L(16)) || !z.Dodaj('}') || !z.List(-1, 0) ||
            !z.Dodaj("))"))
          return 0;
        c.raven = 1;
        return 1;
      }
      const char *t = z.Besedilo();
      const char *izraz = std::strstr(t, "(-XLEb:{");
      c.raven = 1;
      if (!izraz) return 1;
      // "(-XLEb:{a" takes nine characters and letter 16 of kind 'a' the tenth, so offset 10 is the
      // '-' that was left open.
      const uint64_t mesto = static_cast<uint64_t>(izraz - t) + 10;
      if (mesto >= c.dolzinaBesedila) return 0;
      c.besedilo[mesto] = z.L(16) ? z.L(16) : '-';
      const char *list = std::strchr(izraz, '[');
      // Without a leaf, or at the start of the sentence, the unit is still taken with the field
      // filled and the rest of the text unchanged.
      if (!list || z.u.zacetek <= 0) return 1;
      // The leaf of the unit chosen before this one, with this one's words.
      const int32_t prejsnja = z.j.delovnaPoved && z.u.zacetek - 1 < NAJVEC_POLOZAJEV
                                   ? z.j.delovnaPoved->izbranaEnota[z.u.zacetek - 1]
                                   : -1;
      if (prejsnja < 0) return 0;
      c.dolzinaBesedila = static_cast<uint64_t>(list - t);
      if (!z.ListDruge(prejsnja, -1, 0, -1, z.enota) || !z.Dodaj("))")) return 0;
      z.Ocena(900000000);
      return 1;
    }
    default: return 0;
  }
}

}  // namespace

// The third letter of the code picks the rule. P, D and M prepare a date that L writes out, and T
// handles a date in one word. C and N build clock times, and E the XLEb expressions. An unknown
// letter refuses the unit.
int32_t ZakljuciDX(JzZakljucek &z) {
  switch (z.L(2)) {
    case 'P': return DXP(z);
    case 'D': return DXD(z);
    case 'M': return DXM(z);
    case 'L': return DXL(z);
    case 'T': return DXT(z);
    case 'C': return DXC(z);
    case 'N': return DXN(z);
    case 'E': return DXE(z);
    default: return 0;
  }
}
