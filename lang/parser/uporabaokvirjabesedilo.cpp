// JzAnaliza1, applying a clause frame: the work text. The clause's tree
// text is copied, particles before a member written with '!' move into
// it, an unexpressed subject is added or the pronoun subject completed,
// the scorer checks subject and predicate, and the order terms are added
// (lang/parser/analiza1.h lists its files).
#include <cstdio>
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/uporabaokvirja.h"

namespace {
// Prepares one clause text in delo before its members are bound. PripraviBesedilo copies the tree
// text, lets PremakniClenke reorder it, then calls DodajOsebek or DopolniOsebek according to
// vrstaOsebka, passes the text to the scorer and ends with OceniRed. The steps share delo, dolzina
// and the running score sprememba, so their order matters: the subject has to be in the text
// before the scorer reads it. A false result from a step ends the preparation.
constexpr int32_t NAJVEC_BESED_POVEDKA = 2000;
constexpr int32_t NAJVEC_GLAVE = 9;
}  // namespace

bool JzUporabaOkvirja::PripraviBesedilo() {
  vnos->dolzinaDrugega = 0;
  // Without a tree text the length is 0 and delo becomes an empty terminated string, so the
  // searches that follow simply find nothing.
  dolzina = s->besedilo ? s->dolzinaBesedila : 0;
  if (dolzina) std::memcpy(&delo[0], s->besedilo, dolzina);
  delo[dolzina] = 0;

  if (!PremakniClenke()) return false;

  if (a.jezik == 0 && s->cleni[CLEN_GLAGOL]) {
    const int64_t k = Najdi("(*PVD:(-GNE");
    // Only a node that closes the whole text counts, hence the comparison of its end with dolzina.
    // The cost is waived when the node just before the comma is "(0PVD:(-GGL"; its start is found
    // by going back d - 1 characters from its closing bracket.
    if (k >= 0 && static_cast<uint64_t>(KonecVozlisca(k)) == dolzina) {
      bool izjema = false;
      if (k >= 2 && Znak(k - 1) == ',' && Znak(k - 2) == ')') {
        const int32_t d = DolzinaDoOklepaja(&delo[0], static_cast<int32_t>(k - 2));
        if (d > 0) izjema = Na(k - 2 - (d - 1), "(0PVD:(-GGL");
      }
      if (!izjema) sprememba -= 600000000;
    }
  }

  const uint8_t vrsta = s->vrstaOsebka;
  if (vrsta == 0 || vrsta == 3) {
    if (!DodajOsebek()) return false;
  } else {
    if (vrsta == 2 && JeJezik({0, 6, 10})) {
      if (Seznam(0) && PrvaVrsta(Seznam(0)) != 1) return false;
      const T_PoDaTkIpReDlOgE *s2 = Seznam(1);
      if (s->sklon1 && s2 && s2->stevilo > 0 && PrvaVrsta(s2) != 1) return false;
    }
    DopolniOsebek();
  }

  int64_t ocena = sprememba;
  if (a.ocenjevalnik->OceniOsebekPovedek(&delo[0], s, okvir_, &ocena, 0) != 0) return false;
  sprememba = ocena;
  // The scorer receives the writable text, so the length is taken again from the terminator,
  // capped so that the closing zero still fits into the buffer.
  dolzina = strnlen(&delo[0], VELIKOST_BESEDILA_STAVKA - 1);
  delo[dolzina] = 0;

  OceniRed();
  return true;
}

// Each member written "(!": the particle nodes ("CLE") just before it, with
// the commas and "LOCx" nodes between, become its first children.
bool JzUporabaOkvirja::PremakniClenke() {
  // The member's head moves left instead of the particles moving right, and the length stays the
  // same. "(-CLE:x),(!PR4:y)" has q = 0, k = 9 and glava = 6 and becomes "(-PR4:(-CLE:x),y)". The
  // '!' is overwritten before the head is copied, so the search does not meet the same member
  // twice.
  for (int64_t k = Najdi("(!"); k >= 0; k = Najdi("(!", k + 1)) {
    delo[k + 1] = '-';
    auto Nazaj = [&](int64_t od) -> int64_t {
      for (int64_t i = od - 1; i >= 0; --i)
        if (Znak(i) == '(') return i;
      return -1;
    };
    int64_t q = Nazaj(k);
    while (q >= 0 && Na(q + 2, "LOC") && Znak(q + 5) == 'x') q = Nazaj(q);
    if (q < 0 || !Na(q + 2, "CLE")) continue;
    for (int64_t r = Nazaj(q); r >= 0 && Na(r + 2, "CLE"); r = Nazaj(r)) q = r;
    int64_t glava = -1;
    for (int64_t i = k + 1; i < k + NAJVEC_GLAVE && Znak(i); ++i)
      if (Znak(i) == ':' || Znak(i) == ';') {
        glava = i + 1 - k;
        break;
      }
    if (glava < 0) continue;
    char g[NAJVEC_GLAVE + 1];
    std::memcpy(g, &delo[0] + k, static_cast<size_t>(glava));
    std::memmove(&delo[0] + q + glava, &delo[0] + q, static_cast<size_t>(k - q));
    std::memcpy(&delo[0] + q, g, static_cast<size_t>(glava));
  }
  return true;
}

bool JzUporabaOkvirja::DodajOsebek() {
  const T_PoDaTkIpReDlOgE *s1 = Seznam(0), *s2 = Seznam(1), *s3 = Seznam(2);
  const bool vezanJezik = JeJezik({0, 6, 10});
  enum { NE, DA, PREVERI } odlocitev = DA;
  // Kind 1 is accepted only as the first argument; in a later place it refuses the clause. PREVERI
  // leaves the answer to the check further down, which also reads the lists of the lower verbs.
  if (s1 && nacinGlagola != 1) {
    odlocitev = s->sklon1 ? PREVERI : NE;
    const int32_t n = SteviloArgumentov(s1);
    for (int32_t i = 0; i < n; ++i) {
      if (s1->drugiBajti[i] != 1) continue;
      if (i > 0) return false;
      odlocitev = (vezanJezik && s->sklon1 && s2 && (s2->stevilo <= 0 || PrvaVrsta(s2) != 1)) ? PREVERI : DA;
      break;
    }
  } else if (povratno) {
    odlocitev = (s->zastavice & (STAVEK_BREZ_OSEBKA | STAVEK_GOVOR)) ? NE : DA;
    if (odlocitev == DA) sprememba -= 2000;
  } else if (s1 && a.jezik == 10 && (static_cast<uint32_t>(s1->prvaVrednost) & 0x1000)) {
    odlocitev = ImaVrsto(s1, 5) ? DA : NE;
  }
  if (odlocitev == PREVERI) {
    // The check starts from DA. An argument of s1 that has a lemma and one of these kinds turns it
    // to NE; otherwise the third list, or the second if there is no third, must have kind 1 in its
    // first place.
    odlocitev = DA;
    const int32_t n = SteviloArgumentov(s1);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t v = s1->drugiBajti[i];
      if (s1->drugeVrednosti[i] &&
          (v == 14 || v == 15 || v == 16 || v == 17 || v == 20 || v == 32 || v == 36))
        odlocitev = NE;
    }
    const T_PoDaTkIpReDlOgE *odloca = s3 ? s3 : s2;
    if (odlocitev == DA && odloca) {
      odlocitev = NE;
      const int32_t m = SteviloArgumentov(odloca);
      for (int32_t i = 0; i < m; ++i)
        if (odloca->drugiBajti[i] == 1) {
          if (i > 0) return false;
          odlocitev = DA;
          break;
        }
    }
  }
  if (odlocitev != DA) return true;

  // The subject node from the predicate's agreement and word positions.
  int64_t k = Najdi("(0");
  if (k < 0) return true;
  const char spol = s->crke[0], stevilo = s->crke[1], oseba = s->crke[3];
  if (oseba == 'v' && (spol == 'z' || spol == 's')) return false;
  if (Na(k + 2, "PDO")) {
    const int64_t g = Najdi("(*PVD:(-GPO");
    if (g >= 0) k = g;
  }
  RTabela<int32_t> polozaji(NAJVEC_BESED_POVEDKA);
  const int32_t stevilo_ =
      ZberiIndekseBesed(&delo[0] + k, &polozaji[0], NAJVEC_BESED_POVEDKA, ZBERI_VSE, nullptr);
  // The node wants the letters in the order crke[1], crke[0], crke[3]. With 'e', 'm', 't' and the
  // word positions 2 and 3 the appended node is "(-OSB:(-SFR:(-DSF:(-JED:(-NOZnemt:[2,3])))))". A
  // letter that is zero stays '-'.
  char crke[4] = {'-', '-', '-', 0};
  if (oseba == 'v') {
    std::memcpy(crke, "emv", 3);
  } else {
    if (stevilo) crke[0] = stevilo;
    if (stevilo == 'd') sprememba -= 1000;
    if (spol) crke[1] = spol;
    if (oseba) crke[2] = oseba;
  }
  if (dolzina && !Dodaj(",")) return false;
  if (!Dodaj("(-OSB:(-SFR:(-DSF:(-JED:(-NOZn") || !Dodaj(crke) || !Dodaj(":[")) return false;
  for (int32_t i = 0; i < stevilo_; ++i) {
    char b[16];
    std::snprintf(b, sizeof b, i ? ",%d" : "%d", polozaji[i]);
    if (!Dodaj(b)) return false;
  }
  if (!Dodaj("]")) return false;
  if (!Dodaj(")))))")) return false;
  if (a.jezik == 10) sprememba -= 10000;
  return true;
}

void JzUporabaOkvirja::DopolniOsebek() {
  const int64_t k = Najdi("(-OSB:");
  if (k < 0) return;
  const char spol = s->crke[0], stevilo = s->crke[1], oseba = s->crke[3];
  // Only a letter of the node's own letters is rewritten.
  auto Pisi = [&](int64_t p, char c) {
    const char z = Znak(p);
    if (c && z && z != ':' && z != ';' && z != '(' && z != ')' && z != ',') delo[p] = c;
  };
  if (Na(k + 6, "(-SFR:(-DSF:(-JED:(-OSZ")) {
    // The prefix just matched is 23 characters long, so p is the first letter after "OSZ". The two
    // letters before p + 2 are tested first, because a shorter letter group would put the write
    // into the node's content.
    const int64_t p = k + 6 + 23;
    if (spol && Znak(p) && Znak(p) != ':' && Znak(p + 1) && Znak(p + 1) != ':') Pisi(p + 2, spol);
  } else if (Na(k + 6, "(-SFR:(-DSF:(-JED:(-STS")) {
    if (spol == 's' && stevilo == 'e' && oseba == 't') return;
    const int64_t p = k + 6 + 23;
    bool crke = true;
    for (int64_t i = p; i < p + 4 && crke; ++i) crke = Znak(i) && Znak(i) != ':' && Znak(i) != ';';
    if (!crke) return;
    Pisi(p + 2, spol);
    Pisi(p + 3, oseba);
  }
}

void JzUporabaOkvirja::OceniRed() {
  if (a.jezik == 1 && (crka5 == 'p' || crka5 == 'g') && s->crkaPovedka == 0 && s->besedilo &&
      s->dolzinaBesedila) {
    const char *t = s->besedilo;
    const uint64_t n = s->dolzinaBesedila;
    int32_t stevec = 0;
    // The original text is walked here, not delo. A subject node with "NOZ" does not raise stevec,
    // so a subject, one other node and then the verb cost nothing, while a verb as the first
    // counted node costs 10000000.
    for (int64_t k = 0; ZnakBesedila(t, n, k) == '(';) {
      if (!ImaNaMestu(t, static_cast<int32_t>(k + 2), "OSB:(-SFR:(-DSF:(-JED:(-NOZ")) ++stevec;
      const bool pvd = ImaNaMestu(t, static_cast<int32_t>(k + 2), "PVD");
      if ((stevec == 1 && pvd) || (stevec == 2 && !pvd)) sprememba -= 10000000;
      k += DolzinaPoddrevesa(t + k, 0);
      if (ZnakBesedila(t, n, k) == ',') ++k;
    }
  }
  if (!JeJezik({0, 6})) return;

  auto Objekt = [&](int64_t k, const char *kode) {
    if (Na(k + 2, "OSB")) return true;
    // The test for a zero character is needed because strchr also finds the terminator of kode and
    // would report a match at the end of the text.
    return Na(k + 2, "PR") && Znak(k + 4) && std::strchr(kode, Znak(k + 4));
  };
  // A verb, a "PDO" holding a "PZV" and a subject or object: a "LOCk"
  // after them costs.
  int32_t niz = 0;
  // niz counts how far the sequence has been met by neighbouring nodes: 1 after the verb, 2 after
  // the "PDO", 3 after the subject or object. Another node in between resets it to 0, and only the
  // node directly after a complete sequence is tested before the walk ends.
  for (int64_t k = Znak(0) == '(' ? 0 : -1; k >= 0; k = NaslednjeVozlisce(k)) {
    if (Na(k, "(0PVD")) {
      niz = 1;
      continue;
    }
    if (niz == 3) {
      if (Na(k + 2, "LOCk")) sprememba -= 80000;
      break;
    }
    const char za = Znak(k + 6);
    if (niz == 1 && Na(k + 2, "PDO") && (za == ':' || za == ';') && Znak(k + 7) == '(' && Na(k + 9, "PZV"))
      niz = 2;
    else if (niz == 2 && Objekt(k, "1234"))
      niz = 3;
    else
      niz = 0;
  }
  const int64_t k1 = Znak(0) == '(' ? 0 : -1;
  const int64_t k2 = k1 >= 0 ? NaslednjeVozlisce(k1) : -1;
  const int64_t k3 = k2 >= 0 ? NaslednjeVozlisce(k2) : -1;
  if (k3 >= 0 && Objekt(k1, "234") && Na(k2 + 2, "LOCy") && Objekt(k3, "1234")) sprememba -= 80000000;
}
