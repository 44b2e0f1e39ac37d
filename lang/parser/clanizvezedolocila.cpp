// JzAnaliza1::DodajBesedoZvezi, modifiers and attributes (lang/parser/
// analiza1.h lists its files): a phrase at step code 10, 12 or 46 (17 and
// 40 in Albanian) takes a quantity under an "IGP" node, or a nominal member
// as an attribute: a genitive, an adverbial, a nominative or agreeing
// noun under "SIP", or one its storage bits allow under "SKP".
#include <cstdint>
#include <cstring>

#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"
#include "lang/common/zapisi.h"
#include "lang/parser/clanizveze.h"
#include "lang/parser/drevo.h"
#include "lang/records/podatkibesedila.h"

using zveze::Med;

namespace clanizveze {
namespace {

bool Nastavljena(char c) { return c != 0 && c != '-'; }

// The word unit that starts the member (through its unit list), or null.
const T_ENOTA *EnotaClana(const KorakClana &k) {
  const JzAnaliza1 &a = k.a;
  if (!a.seznamEnot || !a.enote || k.j.seznamBesed < 1 || k.j.seznamBesed >= a.dolzinaSeznamov)
    return nullptr;
  const int32_t u = a.seznamEnot[k.j.seznamBesed];
  return u >= 0 && u < a.steviloEnot ? &a.enote[u] : nullptr;
}

char CrkaEnote(const T_ENOTA *e, size_t n) { return e && n < DOLZINA_OPISA_ENOTE ? e->opis[n] : 0; }

// The member's first word in the chunk text and its length; null outside
// the record.
const char *PrvaBeseda(const KorakClana &k, size_t &n) {
  const JzAnaliza1 &a = k.a;
  const int32_t w = a.prvaBeseda + k.j.zacetek;
  n = 0;
  if (!a.vhod || !a.besediloKosa || k.j.zacetek < 0 || w < 0 || w >= a.vhod->steviloBesed ||
      a.vhod->dolzinaBesede[w] <= 0)
    return nullptr;
  n = static_cast<size_t>(a.vhod->dolzinaBesede[w]);
  return a.besediloKosa + a.vhod->odmikBesede[w];
}

// The reading of the unit's first element is a pronoun of the kind that
// letter 9 of its MSD marks with "d".
bool ZaimekD(const KorakClana &k, const T_ENOTA *e) {
  const JzAnaliza1 &a = k.a;
  if (!e || e->steviloElementov < 1 || e->branja[0] < 0 || !a.vhod ||
      e->branja[0] >= a.vhod->steviloVsehOznak)
    return false;
  const char *msd = MsdOznake(a.zbirka, a.vhod->oznake[e->branja[0]].idOznake);
  return std::strlen(msd) >= 9 && msd[8] == 'd';
}

// Step code 10 in a phrase that waits for its quantity: a numeral or
// quantity member under "(-PFR:(-DPF:(-IGP".
void Kolicinski(const KorakClana &k) {
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  k.Kopiraj();
  // A neuter nominative or instrumental phrase counts as a genitive here.
  if (k.ZS(1) == 's' && (k.ZS(3) == 'i' || k.ZS(3) == 't')) {
    k.ZC(3) = 'r';
    const bool v = k.Zdruzi();
    k.ZC(3) = k.ZS(3);
    if (!v) return;
  } else if (!k.Zdruzi()) {
    return;
  }
  if (C->odprtihOklepajev != 2 || !k.DodajZnak(',')) return;
  if (j.raven != 0) {
    char glava[] = "(-PFR:(-DPF:(-IGPdy-d:";
    if (j.pokritih != 1) glava[18] = 'b';
    if (!k.Dodaj(glava)) return;
    if (!k.VgnezdiClana()) return;
    if (!k.Dodaj(")))")) return;
  } else if (!k.DodajClana()) {
    return;
  }
  if (!k.ZapriClana()) return;
  if (k.JVsebuje("(-VEZn")) C->ocena -= 20000000;
  C->zastavice2 &= static_cast<uint8_t>(~0x10);
  if (C->zastavice4 & 0x0004) {
    C->zastavice4 |= 0x0002;
    C->zastavice2 &= static_cast<uint8_t>(~0x02);
  }
  C->zastavice3 |= 0x01;
  k.Shrani(j.globina);
  k.Nadaljuj();
}

enum Vrsta { NIC = 0, IMENOVALNIK = 1, DOVOLJENO = 2, UJEMALNO = 3 };

}  // namespace

bool Dolocila(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  JzAnaliza1 &a = k.a;
  const int32_t L = a.jezik;
  const uint8_t K = S.vrsta;

  if (K == 10 && (S.zastavice2 & 0x10) && !(j.zastavice4 & 0x0002) &&
      (j.raven == 10 || (j.raven == 0 && (j.zastavice2 & 0x02)) || Med(j.raven, {11, 16, 21, 32}))) {
    Kolicinski(k);
    return true;
  }

  if (!((j.zastavice4 & 0x0002) && j.raven == 0 && (k.ZJ(3) == 'R' || Med(K, {10, 12, 40})))) return false;
  if (!H5(j.razred) || (j.zastavice & 0x08) || S.zakljucena) return true;
  const bool gnezden = j.izbiraZnacilk > 0;
  // The member's agreement letters; a stored constituent keeps twelve
  // inner letters, so a nested member has no letter 17 of its own.
  const char *u = gnezden ? j.znacilke2 : j.znacilke1;
  const char usklon = u[2], u6 = u[5], u17 = gnezden ? 0 : j.znacilke1[16];
  if (a.VrniLastnostJezika(17) != 0) return true;
  if (a.VrniLastnostJezika(1) == 0 && usklon != 'i') return true;
  if (L == 10 && !Med(usklon, {'R', 'd', 'i', 't'}) && !(j.konecSkupine == j.zacetek + 1 && k.ZJ(9) == 'n'))
    return true;
  const T_ENOTA *e = EnotaClana(k);
  const char opis15 = CrkaEnote(e, 15);
  if (opis15 == 'l' || opis15 == 'q' || opis15 == 'r') return true;
  const char s17 = k.ZS(17);
  const bool s17odprta = s17 == 'o' || s17 == 'q' || s17 == 'z' || s17 == 0 || s17 == '-';
  if (!s17odprta && L != 10 && k.ZJ(3) != 'R') return true;

  // A personal-pronoun head.
  bool N = false;
  if (k.JZacne("(-SFR:(-DSF:(-JED:(-OSZ")) {
    if (L == 1 || ZaimekD(k, e)) return true;
    N = !(ZnakBesedila(k.jt, k.jn, 23) == 'n' && ZnakBesedila(k.jt, k.jn, 24) == 'e' &&
          ZnakBesedila(k.jt, k.jn, 25) == '-' && ZnakBesedila(k.jt, k.jn, 26) == 'p');
  }

  int V;
  if (usklon != 'r' && L != 2 && usklon == k.ZS(3) &&
      (u6 == k.ZS(6) || (L != 0 && u6 == 'd' && k.ZS(6) == 'm')) && (u17 == 'i' || u17 == 'm') &&
      (j.zastavice4 & 0x0020)) {
    V = UJEMALNO;
  } else if (usklon == 'i') {
    V = IMENOVALNIK;
  } else {
    if (L == 10) {
      if (usklon == 'd' || usklon == 't') return true;
      if (usklon != 'R' && (gnezden || usklon != 'b')) return true;
    } else if (!(usklon == 0 || usklon == '-' || usklon == 'r')) {
      return true;
    }
    V = NIC;
  }
  if (k.ZJ(17) == 'x') return true;

  if (V != NIC) {
    if (K == 12) return false;
    const char f17 = k.ZJ(17);
    if (V != UJEMALNO && !(j.pomenskeZastavice & 0x0004) && (j.razred != 5 || f17 == 'i' || f17 == 'm') &&
        !(f17 == 0 || f17 == '-' || f17 == 'o')) {
      const bool ozek = j.pokritih == 1 || (j.zastavice4 & (0x0020 | 0x0040 | 0x0800));
      if (f17 != 'i' && ozek) return true;
      if (f17 == 'i') {
        if (!((j.zastavice4 & 0x0020) && u6 == k.ZS(6))) return true;
        V = UJEMALNO;
      }
    }
    if (!(S.zastavice5 & 0x0100) &&
        (((S.zastavice5 & 0x1000) && (j.zastaviceVnosa & 0x0020)) || (j.zastaviceVnosa & 0x0040))) {
      V = DOVOLJENO;
    } else {
      // A name: capitalised, but not written in capitals throughout.
      size_t n = 0;
      const char *w = PrvaBeseda(k, n);
      const bool neobcutljivo = a.parametri && (a.parametri->zastavice & TJT_ZASTAVICA_NEOBCUTLJIVO);
      const bool velika = w && JeVelikaCrka(w);
      if (!velika && !neobcutljivo) return true;
      if (velika && !(j.pomenskeZastavice & 0x0004)) {
        const size_t prvi = DolzinaZnakaSgml(w, n);
        if (prvi > 0 && prvi < n && JeVelikaCrka(w + prvi)) return true;
      }
      if (V == IMENOVALNIK && !(j.pomenskeZastavice & 0x0004) &&
          (S.izbiraZnacilk ? S.znacilke2[1] : k.ZS(2)) != 'e')
        return true;
    }
  }

  k.Kopiraj();
  // Albanian: an adverbial member may differ from a masculine or feminine
  // singular nominative phrase in gender, marked in its "RCL" node.
  bool R = false;
  if (L == 10 && V == NIC && k.ZJ(3) == 'R') {
    if (gnezden) return true;
    const char sg = k.ZS(1), jg = k.ZJ(1);
    if (Nastavljena(sg) && Nastavljena(jg) && sg != jg) {
      const bool par = (sg == 'm' && jg == 'z') || (sg == 'z' && jg == 'm');
      if (!par || k.ZS(2) != 'e' || k.ZS(3) != 'i' || (k.ZS(9) != 'd' && k.ZS(9) != 'n')) return true;
      C->ocena -= 10000000;
      R = true;
    }
    if (Nastavljena(k.ZS(2)) && Nastavljena(k.ZJ(2)) && k.ZS(2) != k.ZJ(2)) return true;
    if (Nastavljena(k.ZS(3)) && Nastavljena(k.ZJ(4)) && k.ZS(3) != k.ZJ(4)) return true;
    if (Nastavljena(k.ZS(9)) && Nastavljena(k.ZJ(9)) && k.ZS(9) != k.ZJ(9)) return true;
  }

  if (s17 != 0 && s17 != '-' && s17 != 'o') C->ocena -= 10000000;
  if (!gnezden && (k.ZJ(3) == 0 || k.ZJ(3) == '-')) C->ocena -= 10000000;
  if (opis15 == 'k') C->ocena -= 10000000;
  if (N && L == 0) C->ocena -= 10000000;
  if (j.razred == 5 && V != NIC) C->ocena -= 10000000;
  if (j.zastavice4 & 0x4000) C->ocena -= 10000000;
  if (k.ZJ(3) == 'b') C->ocena -= 100000;
  if (L == 0 && (j.zastaviceVnosa & 0x0020) && V != DOVOLJENO && JeBesedaPovedi(a, j.konec - 1, "!&deg;C"))
    return true;
  if (K == 46) {
    if (j.ocena < -5000000) return true;
    C->ocena -= 5000000;
  }
  if (k.CVsebuje("(-SAZ")) return true;
  if (L == 0) C->ocena += 50000;
  if (K == 12) {
    if (!k.CVsebuje("(-IMPy")) return true;
    while (C->odprtihOklepajev < 2 && OdstraniZaklepaje(C->besedilo, &C->dolzinaBesedila, 1) == 0)
      ++C->odprtihOklepajev;
    for (; C->odprtihOklepajev > 2; --C->odprtihOklepajev)
      if (!k.DodajZnak(')')) return true;
  }
  if (!k.DodajZnak(',')) return true;
  const char *vozel = nullptr;
  if (V == IMENOVALNIK) {
    if (!(j.pomenskeZastavice & 0x0004))
      C->ocena -= 100000;
    else if (L == 0)
      C->ocena += 2000000;
    vozel = "(-SIP:";
  } else if (V == DOVOLJENO) {
    if (L == 0) C->ocena += 2800000;
    vozel = "(-SKP:";
  } else if (V == UJEMALNO) {
    vozel = "(-SIP:";
  }
  if (vozel && !k.Dodaj(vozel)) return true;
  const uint64_t p = C->dolzinaBesedila;
  if (!k.DodajClana()) return true;
  if (R) {
    k.Zakljuci();
    char *rcl = std::strstr(C->besedilo + p, "(-RCL:");
    if (!rcl) return true;
    rcl[5] = '!';
  }
  if ((vozel && !k.DodajZnak(')')) || !k.ZapriClana()) return true;
  if (K == 12) C->ocena -= 130000000;
  const bool razred79 = j.razred == 7 || j.razred == 9;
  if (razred79) C->vrsta = 13;
  if (C->razred == 0) C->razred = j.razred;
  C->pomenskeZastavice |= j.pomenskeZastavice;
  k.Shrani(j.globina);
  C->vrsta = (L == 10 && k.ZJ(3) == 'b' && K == 10) ? 10 : razred79 ? 13 : 11;
  k.Nadaljuj();
  return K == 10;
}

}  // namespace clanizveze
