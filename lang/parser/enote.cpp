// JzAnaliza1, the word units (lang/parser/analiza1.h lists its files).
// The searches walk word units, not words: a unit is one word or a fixed
// group of neighbouring words with one reading chosen for each, made by
// matching the collection's unit patterns against the readings at a
// position. Each way a pattern matches gives one unit; its description is
// the pattern's, with the letters its digits captured from the readings'
// MSDs filled in.
#include <cstring>

#include "base/zbirke/tabela.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/pogledbesed.h"
#include "lang/records/podatkibesedila.h"

namespace {

constexpr int32_t kSteviloZajetih = 10;  // one letter per digit 0 to 9
// Words this long are matched by no element.
constexpr int32_t kNajdaljsaBeseda = 512;

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

bool JeKoda(const char *opis, const char *koda) { return std::memcmp(opis, koda, 3) == 0; }

// Letter k of a description of DOLZINA_OPISA_ENOTE bytes; NUL at and after
// its end.
char Crka(const char *opis, size_t k) { return k < strnlen(opis, DOLZINA_OPISA_ENOTE) ? opis[k] : 0; }

// Whether a unit of the filled description can stand as a phrase word.
bool JeBesedaZveze(const char *o) {
  const char l15 = o[15], l16 = o[16], l17 = o[17], l21 = o[21];
  for (const char *k : {"JED", "DPR", "PRE", "CLN", "PRP", "PRD", "PCP", "SCP", "DPS", "CLE"})
    if (JeKoda(o, k)) return true;
  if (o[0] == 'D' && o[1] == 'X') return true;
  if (JeKoda(o, "PRV")) return l17 != 'p';
  if (JeKoda(o, "PRS")) return l17 != 'q';
  if (JeKoda(o, "POU")) return l21 != 'e';
  if (JeKoda(o, "VEZ")) return l15 == 'v';
  if (JeKoda(o, "LOC")) return l15 == 'v' && (l16 == 0 || !std::strchr("aeqxyz", l16));
  return false;
}

// Whether a unit is connective, by its pattern's own description.
bool JeVezniska(const char *vzorec) {
  if (JeKoda(vzorec, "VEZ") || JeKoda(vzorec, "VPR")) return true;
  if (JeKoda(vzorec, "PRS")) return Crka(vzorec, 15) == 'v';
  if (JeKoda(vzorec, "PRV")) return Crka(vzorec, 20) == 'r';
  if (JeKoda(vzorec, "JED")) return Crka(vzorec, 15) == 'r' || Crka(vzorec, 15) == 'e';
  return false;
}

// The element whose lemma gives a unit its semantic data, or -1 for a unit
// that takes none.
int32_t GlavniElement(const char *o, int32_t elementov, int32_t jezik) {
  bool poElementu = (JeKoda(o, "PRV") && o[17] == 'p') || (JeKoda(o, "PRS") && o[17] == 'q') ||
                    (JeKoda(o, "VEZ") && o[15] == 'v' && o[20] == 'v');
  for (const char *k : {"GOS", "GVE", "GDE", "GPR", "IGP", "IGR", "IGS", "IGM"})
    poElementu = poElementu || JeKoda(o, k);
  if (JeKoda(o, "GND") || JeKoda(o, "GNL")) return elementov - 1;
  if (!poElementu) return -1;
  if (JeKoda(o, "GVE") && o[17] == 'b') return 1;
  if (jezik == TJT_JEZIK_SQ) {
    for (const char *k : {"IGR", "IGP", "IGS", "GOS", "GDE", "GVE", "PRV"})
      if (JeKoda(o, k)) return elementov - 1;
    return 0;
  }
  return JeKoda(o, "IGR") && o[16] == 'n' ? 1 : 0;
}

// The letter pattern of an element against an MSD: '?' any letter, a digit
// its captured letter (a '-' in the MSD agrees with anything and captures
// nothing), any other character itself. The MSD counts as NUL past its end.
bool UjemaVzorec(const char *vzorec, const char *msd, char *zajete) {
  bool vMsd = true;
  for (size_t j = 0; j < TJT_AN_BESEDILO && vzorec[j]; ++j) {
    const char m = vMsd ? msd[j] : 0;
    if (!m) vMsd = false;
    const char c = vzorec[j];
    if (c == '?') continue;
    if (JeStevka(c)) {
      char &z = zajete[c - '0'];
      if (z && z != m && m != '-') return false;
      if (m != '-') z = m;
      continue;
    }
    if (c != m) return false;
  }
  return true;
}

// The reading's lemma equals that of every reading of the word before it.
bool PrvaLema(const TOznakaBesede *branja, int32_t k) {
  for (int32_t j = 0; j < k; ++j)
    if (branja[j].idLeme != branja[k].idLeme) return false;
  return true;
}

}  // namespace

int32_t JzAnaliza1::IzpolniOpisEnote(const char *opisVzorca, char *opisEnote, const char *zajete) {
  std::memset(opisEnote, 0, DOLZINA_OPISA_ENOTE);
  for (size_t k = 0; k + 1 < DOLZINA_OPISA_ENOTE && opisVzorca[k]; ++k) {
    const char c = opisVzorca[k];
    opisEnote[k] = JeStevka(c) ? (zajete[c - '0'] ? zajete[c - '0'] : '-') : c;
  }
  return 0;
}

int32_t JzAnaliza1::UrediEnote(int32_t a) {
  if (!enote || !delovnaPoved || !vzorciEnot || a < 0) return 0;
  const int32_t b = steviloEnot;
  const char prazne[kSteviloZajetih] = {};
  for (int32_t i = 0; i < steviloVzorcev && steviloEnot < NAJVEC_ENOT; ++i) {
    const int32_t n = vzorciEnot[i].stevilo;
    // A pattern of no elements would make units that cover nothing, and
    // the searches would never move past them.
    if (n < 1 || n > TJT_AN_POSTAVK) continue;
    if (a + n <= delovnaPoved->konec && a + n <= steviloBesed) RazsiriEnote(a, i, 0, prazne, a, 0);
  }
  for (int32_t j = b; j < steviloEnot; ++j) enote[j].vrstniRed = j;
  // Selection sort, whole records: longer span first, then the first
  // element's reading (-1 first), then the order of making.
  for (int32_t j = b; j < steviloEnot; ++j) {
    int32_t naj = j;
    for (int32_t k = j + 1; k < steviloEnot; ++k) {
      const T_ENOTA &x = enote[k], &y = enote[naj];
      if (x.razpon != y.razpon         ? x.razpon > y.razpon
          : x.branja[0] != y.branja[0] ? x.branja[0] < y.branja[0]
                                       : x.vrstniRed < y.vrstniRed)
        naj = k;
    }
    if (naj != j) {
      T_ENOTA t;
      std::memcpy(static_cast<void *>(&t), &enote[j], sizeof t);
      std::memcpy(static_cast<void *>(&enote[j]), &enote[naj], sizeof t);
      std::memcpy(static_cast<void *>(&enote[naj]), &t, sizeof t);
    }
  }
  for (int32_t j = b; j < steviloEnot; ++j) enote[j].vrstniRed = 0;
  return 0;
}

void JzAnaliza1::RazsiriEnote(int32_t p, int32_t iv, int32_t e, const char *zajete, int32_t s, int32_t d) {
  if (steviloEnot >= NAJVEC_ENOT || !enote || !vzorciEnot || iv < 0 || iv >= steviloVzorcev || e < 0) return;
  const T_TJTUPORABNISKIZAPIS &v = vzorciEnot[iv];
  if (v.stevilo < 1 || v.stevilo > TJT_AN_POSTAVK) return;
  // The record being built; a completed unit moves it one on.
  T_ENOTA &u = enote[steviloEnot];
  if (e < v.stevilo) {
    const int32_t w = prvaBeseda + p;
    if (p < 0 || p >= steviloBesed || !vhod || w < 0 || w >= vhod->steviloBesed) return;
    if (vhod->dolzinaBesede[w] >= kNajdaljsaBeseda) return;
    const char *vzorec = v.besedila[e];
    if (v.idLem[e] == -1) {
      // A text element: a token that is no word, spelled exactly so.
      const int32_t dolzina = vhod->dolzinaBesede[w];
      if (vhod->razredBesede[w] != RAZRED_BESEDA && besediloKosa && vhod->odmikBesede[w] >= 0 &&
          static_cast<size_t>(dolzina) == strnlen(vzorec, TJT_AN_BESEDILO) &&
          std::memcmp(besediloKosa + vhod->odmikBesede[w], vzorec, static_cast<size_t>(dolzina)) == 0) {
        u.branja[e] = -1;
        char kopija[kSteviloZajetih];
        std::memcpy(kopija, zajete, sizeof kopija);
        RazsiriEnote(p + 1, iv, e + 1, kopija, s, d);
      }
      return;
    }
    TOznakaBesede *branja;
    int32_t steviloBranj;
    if (!BranjaBesede(vhod, w, branja, steviloBranj)) return;
    const int32_t prvo = vhod->prvaOznaka[w];
    const bool omejeno = v.idOznak[e] != -1 || v.rezervirano[e] != 0 || vzorec[0] != 0;
    for (int32_t k = 0; k < steviloBranj && steviloEnot < NAJVEC_ENOT; ++k) {
      const TOznakaBesede &o = branja[k];
      if (o.idOznake & OZNAKA_IZLOCENA) continue;
      if (v.idLem[e] != 0 ? static_cast<uint32_t>(v.idLem[e]) != o.idLeme : !omejeno) continue;
      const uint32_t oznaka = o.idOznake & TJT_MASKA_OZNAKE;
      if (v.idOznak[e] != -1 && static_cast<uint32_t>(v.idOznak[e]) != oznaka) continue;
      char kopija[kSteviloZajetih];
      std::memcpy(kopija, zajete, sizeof kopija);
      const char *msd = zbirka ? zbirka->VrniMsd(oznaka) : nullptr;
      if (!UjemaVzorec(vzorec, msd ? msd : "", kopija)) continue;
      // A reading that claims to cover no words covers its own.
      const int32_t besed = o.steviloBesed < 1 ? 1 : o.steviloBesed;
      if (besed > steviloBesed - p) continue;
      enote[steviloEnot].branja[e] = prvo + k;
      RazsiriEnote(p + besed, iv, e + 1, kopija, s, d + (PrvaLema(branja, k) ? 1 : 0));
    }
    return;
  }

  // Every element matched: the unit is complete.
  IzpolniOpisEnote(v.ime, u.opis, zajete);
  u.zastavice = JeBesedaZveze(u.opis) ? ENOTA_BESEDA_ZVEZE : 0;
  if (JeKoda(u.opis, "LOC") && u.opis[15] == 'v' && u.opis[16] == 'x' && u.opis[22] == 'l')
    u.zastavice |= ENOTA_ZASTAVICA3;
  u.vezniska = JeVezniska(v.ime) ? 1 : 0;
  u.zacetek = s;
  u.steviloElementov = static_cast<int16_t>(v.stevilo);
  u.razpon = static_cast<int16_t>(p - s);
  u.steviloPrvihLem = static_cast<int16_t>(d);
  u.izkljucena = 0;
  u.vrstniRed = 0;
  u.imaPomenskePodatke = 0;
  u.podatkiPomena = 0;
  std::memset(&u.pomenskiPodatki, 0, sizeof u.pomenskiPodatki);
  // The head element must be one of the unit's own: a record's further
  // element slots keep what an earlier unit left there.
  const int32_t h = GlavniElement(u.opis, v.stevilo, jezik);
  if (h >= 0 && h < v.stevilo && h < u.razpon && vhod && u.branja[h] >= 0 &&
      u.branja[h] < vhod->steviloVsehOznak && zbirka) {
    const TOznakaBesede &o = vhod->oznake[u.branja[h]];
    if (zbirka->VrniPodatkeGesla(o.idLeme, &u.pomenskiPodatki) >= 0) {
      u.imaPomenskePodatke = 1;
      if (o.pomeni[0]) {
        uint32_t zastavicePomena = 0;
        zbirka->VrniPodatkeVzorca(o.pomeni[0], nullptr, nullptr, nullptr, &zastavicePomena, nullptr, nullptr);
        u.podatkiPomena = zastavicePomena;
      }
    } else {
      std::memset(&u.pomenskiPodatki, 0, sizeof u.pomenskiPodatki);
    }
  }
  ++steviloEnot;
  // Sibling branches of the match find the readings they share in place.
  if (steviloEnot < NAJVEC_ENOT)
    std::memcpy(static_cast<void *>(&enote[steviloEnot]), &enote[steviloEnot - 1], sizeof(T_ENOTA));
}

int32_t JzAnaliza1::OznaciVecbesednaBranja(const char *drevo) {
  // On the heap: the clause searches call this deep in their recursion.
  RTabela<int32_t> besede(NAJVEC_BESED_VOZLISCA);
  const int32_t n =
      ZberiIndekseBesed(drevo, besede.VrniElemente(), NAJVEC_BESED_VOZLISCA, ZBERI_VSE, nullptr);
  return n > 0 ? OznaciVecbesednaBranja(besede.VrniElemente(), n) : 0;
}

int32_t JzAnaliza1::OznaciVecbesednaBranja(const int32_t *besede, int32_t n) {
  if (!besede || !vhod || !okvirji || !enote || steviloOkvirjev < 0 || steviloOkvirjev >= NAJVEC_OKVIRJEV)
    return 0;
  const T_OKVIR_STAVKA &okvir = okvirji[steviloOkvirjev];
  // The unit the entry chose at position x, -1 for none or for a number
  // that names no unit of this sentence.
  auto Enota = [&](int32_t x) -> int32_t {
    const int32_t c = okvir.skupine[x];
    if (c < 0 || c >= NAJVEC_POLOZAJEV) return -1;
    const int32_t u = okvir.enote[c];
    return u >= 0 && u < steviloEnot ? u : -1;
  };
  for (int32_t k = 0; k < n; ++k) {
    const int32_t q = besede[k] - prvaBeseda;
    if (q < 0 || q >= NAJVEC_POLOZAJEV) continue;
    int32_t x = trenutniZacetek < 0 ? 0 : trenutniZacetek;
    while (x < q) {
      const int32_t u = Enota(x);
      x += u < 0 || enote[u].razpon < 1 ? 1 : enote[u].razpon;
    }
    if (x != q) continue;
    const int32_t u = Enota(q);
    if (u < 0) continue;
    const T_ENOTA &enota = enote[u];
    for (int32_t e = 0; e < enota.steviloElementov && e < NAJVEC_ELEMENTOV_ENOTE; ++e) {
      const int32_t r = enota.branja[e];
      if (r < 0 || r >= vhod->steviloVsehOznak) continue;
      TOznakaBesede &o = vhod->oznake[r];
      if (o.steviloBesed > 1 && o.pomeni[0] == 0) o.pomeni[1] = 1;
    }
  }
  return 0;
}
