// Personal pronouns of a clause against its predicate's agreement: each
// "(-OSZ" node is classified by its kind letter ('p' the subject, 'n' not
// it, '=' agreeing as a subject would, '-' open), settled pronouns get ';'
// behind their four letters, and a subject pronoun that disagrees rules the
// clause out.
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/ocenjevalnikanalize.h"
#include "lang/parser/znacilke.h"

namespace {
// The extent of the node whose code a search found at k (its "(" two
// characters before); empty when none.
struct T_OBMOCJE {
  // The range is half-open. Vsebuje is strict at od, so the node's own opening bracket does not
  // count as inside, and an empty range contains nothing.
  const char *od = nullptr, *do_ = nullptr;
  bool Vsebuje(const char *p) const { return od && p > od && p < do_; }
};
// Only the first occurrence of the code counts. A match less than two characters from the start
// has no room for the bracket and sign before it, so it yields the empty range.
T_OBMOCJE Obmocje(const char *t, const char *koda) {
  T_OBMOCJE o;
  const char *k = std::strstr(t, koda);
  if (!k || k - t < 2) return o;
  o.od = k - 2;
  o.do_ = o.od + DolzinaPoddrevesa(o.od, 0);
  return o;
}
bool Postavljena(char c) { return c != 0 && c != '-'; }
}  // namespace

int32_t JzOcenjevalnikAnalize::OceniOsebekPovedek(char *t, const T_STANJE_ANALIZE *stanje, const char *okvir,
                                                  int64_t *ocena, int32_t zastavica) {
  rabljen = true;
  if (!t || !stanje || !ocena || !analiza) return 0;
  const int32_t jezik = analiza->jezik;
  // The predicate's letters are taken as gender, number and person, and are compared below with
  // p[7], p[6] and p[8].
  const char L1 = stanje->crke[0], L2 = stanje->crke[1], L4 = stanje->crke[3];

  const T_OBMOCJE osebek = Obmocje(t, "OSB:(");
  bool blokira = false;
  const char *lastni = nullptr;  // the subject's own pronoun letters
  if (osebek.od) {
    char f[DOLZINA_ZNACILK];
    std::memset(f, '-', sizeof f);
    analiza->IzpeljiZnacilkeSklica(osebek.od, f, analiza->zbirka, 0, 0, 0, 0, 1);
    // When set, blokira keeps 'n' pronouns from being settled and turns unsettled '-' ones into
    // 'n'.
    blokira = f[6] == 'n' || ImaNaMestu(osebek.od, 2, "OSB:(-SFR:(-DSF:(-JED:(-SAZk");
    const char *s = std::strstr(osebek.od, "(-SVPo:(-SFR:(-DSF:(-JED:(-OSZ");
    // This points at the kind letter, so lastni[1], lastni[2] and lastni[3] are number, gender and
    // person.
    if (s && s < osebek.do_) lastni = s + std::strlen("(-SVPo:(-SFR:(-DSF:(-JED:(-OSZ");
  }
  T_OBMOCJE povedek = Obmocje(t, "POD:(");
  if (!povedek.od) povedek = Obmocje(t, "NPD:(");
  const T_OBMOCJE plo = Obmocje(t, "PLO");
  auto Znotraj = [&](const char *p) { return osebek.Vsebuje(p) || povedek.Vsebuje(p) || plo.Vsebuje(p); };
  const bool noz = std::strstr(t, "OSB:(-SFR:(-DSF:(-JED:(-NOZ") && ZnakDrevesa(okvir, 9) == 'g';
  const bool dpv = L4 == 'd' || L4 == 'p' || L4 == 'v';

  // The loop rewrites single characters in place and leaves the text's length alone, which keeps
  // the ranges and lastni valid to the end.
  for (char *p = std::strstr(t, "(-OSZ"); p; p = std::strstr(p + 1, "(-OSZ")) {
    // Kind, number, gender, person, then ':' or ';' (settled).
    if (!ZnakDrevesa(p, 9)) break;
    char &vrsta = p[5], &stevilo = p[6], &spol = p[7], &oseba = p[8];
    const bool ustaljen = p[9] == ';';
    if (jezik == 0 || jezik == 6 || jezik == 10) {
      if (vrsta == 'p') {
        if (stanje->vrstaOsebka == 0 && stanje->vrstaPovedka != 0 && !std::strstr(t, "OSB"))
          *ocena -= 600000000;
        if (ustaljen) continue;
        if (Postavljena(L2)) stevilo = L2;
        // This must follow the copy of L2: with L4 'v' the number ends as 'e' whatever L2 holds.
        if (L4 == 'v') stevilo = 'e';
        if (Postavljena(L1)) spol = L1;
        if (Postavljena(L4)) oseba = L4;
        if (jezik == 10 && zastavica && dpv) {
          *ocena -= 200010000;
          p[9] = ';';
        }
      } else if (vrsta == 'n') {
        const bool ujema = (stevilo == L2 || (stevilo == 'e' && L4 == 'v')) &&
                           (spol == L1 || spol == '-' || (spol == 'm' && L4 == 'v')) && oseba == L4;
        // A pronoun inside the subject, the predicate or PLO is left as it is even when its
        // letters agree.
        if (!ujema || blokira || ustaljen || Znotraj(p) || noz) continue;
        if (!(jezik == 10 && dpv)) {
          p[9] = ';';
          if (stevilo == 'e' && oseba == 'd') *ocena -= 10;
          if (stevilo == 'm' && oseba == 'p') *ocena -= 200000;
        } else if (zastavica) {
          // The search then moves past this node, so the 'p' branch above does not handle it in
          // the same call.
          vrsta = 'p';
        }
      }
    } else if (jezik == 1) {
      if (vrsta == 'p') {
        // Only two set letters can clash: number 'm' against L2 'e' returns -1, while '-' on
        // either side passes. Rewrites already made to earlier nodes stay in t.
        if ((Postavljena(L2) && stevilo != L2 && stevilo != '-') ||
            (Postavljena(L1) && spol != L1 && spol != '-') ||
            (Postavljena(L4) && oseba != L4 && oseba != '-'))
          return -1;
      } else if (ustaljen) {
        continue;
      } else if (vrsta == 'n') {
        if (stevilo == L2 && (spol == L1 || spol == '-') && oseba == L4 && !blokira && !Znotraj(p)) {
          p[9] = ';';
          *ocena -= 10000;
        }
      } else if (vrsta == '-') {
        // An open pronoun that disagrees, or stands in the subject or predicate, becomes 'n'. One
        // inside PLO stays open, which is why that test comes before the ones that choose 'p' or
        // '='.
        if (stevilo != L2 || blokira || (Postavljena(L1) && spol != L1 && !(spol == '-' && stevilo == 'm')) ||
            oseba != L4 || osebek.Vsebuje(p) || povedek.Vsebuje(p))
          vrsta = 'n';
        else if (plo.Vsebuje(p))
          ;
        else if (oseba == 'p' || oseba == 'd')
          vrsta = 'p';
        else if ((spol == L1 && spol != '-') || stevilo == 'm')
          vrsta = '=';
      }
    } else if (jezik == 2 || jezik == 4) {
      if (vrsta == 'p') {
        // Unlike under jezik 1, number and person are compared even when the predicate's own
        // letter is '-', so a pronoun with a set person then returns -1.
        if ((stevilo != '-' && stevilo != L2) || (spol != '-' && Postavljena(L1) && spol != L1) ||
            (oseba != '-' && oseba != L4))
          return -1;
      } else if (vrsta == '-' && !ustaljen) {
        const bool odprt = !Postavljena(L1);
        if (stevilo == L2 && !blokira && (spol == L1 || odprt || (spol == '-' && stevilo == 'm')) &&
            oseba == L4) {
          if (osebek.Vsebuje(p) || povedek.Vsebuje(p)) {
            vrsta = 'n';
          } else if (plo.Vsebuje(p)) {
          } else if (oseba == 'p' || oseba == 'd') {
            vrsta = 'p';
          } else if (lastni && ZnakDrevesa(lastni, 3) && lastni[1] == stevilo && lastni[2] == spol &&
                     lastni[3] == oseba) {
          } else if ((spol == L1 && spol != '-') || stevilo == 'm') {
            // A pronoun with the same number, gender and person as the subject's own was passed
            // over just before and stays '-'.
            vrsta = '=';
            if (odprt) *ocena -= 1000;
          } else if (odprt) {
            if (spol == 'm' || spol == 's') {
              vrsta = '=';
              *ocena -= 1000;
            } else if (stevilo == 'd') {
              *ocena -= 1000;
            }
          }
        } else {
          vrsta = 'n';
          if (odprt && stevilo == 'd') *ocena -= 1000;
        }
      }
    }
  }
  return 0;
}
