#include "engine/stopnje/izgovorjava/naglasevanje.h"

#include <memory>
#include <new>
#include <string_view>

#include "base/nizi/pretvorbe.h"
#include "engine/interface/status.h"
#include "engine/model/jezik/crke.h"
#include "engine/stopnje/izgovorjava/znaki.h"
#include "lang/interface/zlogi.h"
#include "platform/ctype16.h"

const T_ORANAGLASNOPRAVILO *PoisciNaglasnoPravilo(const T_ORANAGLASNOPRAVILO *tabela, size_t stevilo,
                                                  const char16_t *beseda, size_t n, bool odKonca) {
  constexpr size_t NAJDALJSE = 16;
  // The word's first (or last, backwards) letters.
  char16_t crke[NAJDALJSE];
  size_t m = 0;
  for (size_t i = 0; i < n && m < NAJDALJSE; ++i) {
    char16_t c = odKonca ? beseda[n - 1 - i] : beseda[i];
    if (c != u'|') crke[m++] = c;
  }
  auto primerjaj = [&](const char16_t *pravilo, size_t dolzina) {
    size_t d = 0;
    while (pravilo[d]) ++d;
    for (size_t k = 0; k < d && k < dolzina; ++k) {
      char16_t e = odKonca ? pravilo[d - 1 - k] : pravilo[k];
      if (crke[k] != e) return crke[k] < e ? -1 : 1;
    }
    return dolzina < d ? -1 : dolzina > d ? 1 : 0;
  };
  for (size_t dolzina = m; dolzina > 0; --dolzina) {
    size_t spodaj = 0, zgoraj = stevilo;
    while (spodaj < zgoraj) {
      size_t sredina = (spodaj + zgoraj) / 2;
      int r = primerjaj(tabela[sredina].besedilo, dolzina);
      if (r == 0) return &tabela[sredina];
      if (r < 0)
        zgoraj = sredina;
      else
        spodaj = sredina + 1;
    }
  }
  return nullptr;
}

namespace {

// Whether a reading's tag agrees with a rule's: every letter the rule
// names ('-' names none) is the reading's.
bool OznakaUstreza(const char *pravilo, const char *msd) {
  if (!msd) return false;
  for (size_t i = 0; i < DOLZINA_MSD && pravilo[i]; ++i) {
    if (!msd[i]) return false;
    if (pravilo[i] != '-' && pravilo[i] != msd[i]) return false;
  }
  return true;
}

// Whether the text (n units, folded) ends with the rule's text; an empty
// rule text always does.
bool KoncaZ(const char16_t *besedilo, size_t n, const char16_t *konec) {
  size_t d = 0;
  while (konec[d]) ++d;
  if (d > n) return false;
  for (size_t i = 0; i < d; ++i)
    if (ZloziZnak(besedilo[n - d + i], nullptr) != konec[i]) return false;
  return true;
}

// The lemma up to a mark that ends its text ('/', a space, an apostrophe).
size_t DolzinaLeme(const char16_t *lema, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (lema[i] == u'/' || lema[i] == u' ' || lema[i] == u'\'') return i;
  return n;
}

// The first rule of a reading that the word's letters (n units, '|' left
// out) and the reading agree with; null for none.
const T_ORAPRAVILOOBLIKE *PoisciPraviloOblike(const char16_t *crke, size_t n, const T_ORAOBLIKA &oblika) {
  if (!oblika.msd || oblika.msd[0] == '-') return nullptr;
  const size_t lema = oblika.lema ? DolzinaLeme(oblika.lema, oblika.dolzinaLeme) : 0;
  for (const T_ORAPRAVILOOBLIKE &p : NaglasnaPravilaOblik) {
    if (p.msd[0] != oblika.msd[0] || !OznakaUstreza(p.msd, oblika.msd) || !KoncaZ(crke, n, p.beseda))
      continue;
    if (p.lema[0] && !KoncaZ(oblika.lema, lema, p.lema)) continue;
    if (p.sedanjik[0] && (!oblika.sedanjik || !KoncaZ(oblika.sedanjik, oblika.dolzinaSedanjika, p.sedanjik)))
      continue;
    return &p;
  }
  return nullptr;
}

// The word of the list of words with their own accent whose text is the
// word's letters (n units, '|' left out); null for none.
const T_ORANAGLASNOPRAVILO *PoisciNaglasnoBesedo(const char16_t *crke, size_t n) {
  const std::u16string_view beseda(crke, n);
  size_t spodaj = 0, zgoraj = STEVILO_NAGLASNIH_BESED;
  while (spodaj < zgoraj) {
    const size_t sredina = (spodaj + zgoraj) / 2;
    const int r = beseda.compare(NaglasneBesede[sredina].besedilo);
    if (r == 0) return &NaglasneBesede[sredina];
    if (r < 0)
      zgoraj = sredina;
    else
      spodaj = sredina + 1;
  }
  return nullptr;
}

// The accent of one lower-case word between white space.
void NaglasiEnoBesedo(RNizU &izhod, const char16_t *beseda, size_t n, const T_ORAOBLIKA *oblika) {
  size_t steviloZlogov = 1;
  for (size_t i = 0; i < n;) {
    size_t d = DolzinaZnaka(beseda + i, n - i);
    if (JeNaglasenZnak(beseda + i, d)) {
      izhod.Dodaj(beseda, n);
      return;
    }
    if (beseda[i] == u'|') ++steviloZlogov;
    i += d;
  }

  if (oblika && !oblika->zaPredpono && steviloZlogov == 1 && JeNenaglasena(*oblika)) {
    izhod.Dodaj(beseda, n);
    return;
  }

  size_t izbran = 0;
  bool dolg = true, odprt = false;
  // A word of the list, else the first rule of its reading: the syllable
  // from 0 at the start, or from the end.
  int64_t zlogOblike = -1;
  bool dolgOblike = true, odprtOblike = false;
  if (steviloZlogov > 1) {
    char16_t crke[64];
    size_t m = 0;
    for (size_t i = 0; i < n && m < 64; ++i)
      if (beseda[i] != u'|') crke[m++] = beseda[i];
    const T_ORAPRAVILOOBLIKE *po = nullptr;
    if (const T_ORANAGLASNOPRAVILO *lastna = m < 64 ? PoisciNaglasnoBesedo(crke, m) : nullptr) {
      zlogOblike = lastna->zlog;
      dolgOblike = lastna->dolg;
      odprtOblike = lastna->odprt;
    } else if (oblika && (po = PoisciPraviloOblike(crke, m, *oblika)) != nullptr) {
      zlogOblike = po->zlog;
      dolgOblike = po->dolg;
      odprtOblike = po->odprt;
    } else {
      zlogOblike = INT32_MIN;
    }
    if (zlogOblike < 0) zlogOblike += static_cast<int64_t>(steviloZlogov);
  }
  if (zlogOblike >= 0 && zlogOblike < static_cast<int64_t>(steviloZlogov)) {
    izbran = static_cast<size_t>(zlogOblike);
    dolg = dolgOblike;
    odprt = odprtOblike;
  } else if (steviloZlogov > 1) {
    const T_ORANAGLASNOPRAVILO *p =
        PoisciNaglasnoPravilo(NaglasnaPravilaZacetkov, STEVILO_ZACETKOV, beseda, n, false);
    if (p && p->zlog >= 0 && static_cast<size_t>(p->zlog) < steviloZlogov) {
      izbran = static_cast<size_t>(p->zlog);
      dolg = p->dolg;
      odprt = p->odprt;
    } else {
      p = PoisciNaglasnoPravilo(NaglasnaPravilaKoncnic, STEVILO_KONCNIC, beseda, n, true);
      int64_t zlog = p ? static_cast<int64_t>(steviloZlogov) - 1 + p->zlog : -1;
      if (p && zlog >= 0 && zlog < static_cast<int64_t>(steviloZlogov)) {
        izbran = static_cast<size_t>(zlog);
        dolg = p->dolg;
        odprt = p->odprt;
      } else {
        izbran = steviloZlogov - 2;
      }
    }
  }

  // The chosen syllable: from behind its '|' to the next one.
  size_t zacetek = 0, konec = n, zlog = 0;
  for (size_t i = 0; i < n;) {
    size_t d = DolzinaZnaka(beseda + i, n - i);
    if (beseda[i] == u'|') {
      if (zlog == izbran) {
        konec = i;
        break;
      }
      if (++zlog == izbran) zacetek = i + d;
    }
    i += d;
  }
  izhod.Dodaj(beseda, zacetek);
  NaglasiZlog(izhod, beseda + zacetek, konec - zacetek, dolg, odprt);
  izhod.Dodaj(beseda + konec, n - konec);
}

// Whether a syllable has a nucleus: a vowel, an r, or white space (a run
// of words is left as it is).
bool ImaJedro(const char16_t *zlog, size_t n) {
  for (size_t i = 0; i < n;) {
    const size_t d = DolzinaZnaka(zlog + i, n - i);
    if (JeSamoglasnik(zlog + i, d) || zlog[i] == u'r' || zlog[i] == u'R' || iswspace16(zlog[i])) return true;
    i += d;
  }
  return false;
}

// A syllable whose only vowel is a letter the library reads as one and
// the letter rules cannot say ("ja|bøl|ko") joins the one before it, or
// the one after when it comes first.
void ZdruziZlogeBrezJedra(RNizU &s) {
  const char16_t *p = s.VrniNiz();
  const size_t n = s.VrniDolzino();
  RNizU izhod;
  izhod.Rezerviraj(n);
  bool brezMeje = false;
  size_t zacetek = 0, k = 0;
  for (size_t i = 0; i <= n; ++i) {
    if (i < n && p[i] != u'|') continue;
    const bool jedro = ImaJedro(p + zacetek, i - zacetek);
    if (k > 0 && jedro && !brezMeje) izhod.Dodaj(u"|", 1);
    if (jedro) brezMeje = false;
    if (k == 0 && !jedro) brezMeje = true;
    izhod.Dodaj(p + zacetek, i - zacetek);
    zacetek = i + 1;
    ++k;
  }
  s = std::move(izhod);
}

}  // namespace

int32_t OznaciZloge(RNizU &s) {
  const size_t zacetek = s.VrniDolzino() && s[0] == u'.' ? 1 : 0;
  const size_t n = s.VrniDolzino() - zacetek;
  if (n == 0) return 0;
  unsigned char naSkladu[256];
  std::unique_ptr<unsigned char[]> naKopici;
  unsigned char *meje = naSkladu;
  if (n > sizeof naSkladu) {
    naKopici.reset(new (std::nothrow) unsigned char[n]);
    if (!naKopici) return ORA_E_POMNILNIK;
    meje = naKopici.get();
  }
  const char16_t *p = s.VrniNiz() + zacetek;
  int r = TJTRazdeliNaZloge(p, meje, n);
  if (r < 0) return ORA_E_PRETVORBA;
  if (r == 0) return 0;
  RNizU izhod;
  izhod.Rezerviraj(s.VrniDolzino() + n);
  izhod.Dodaj(s.VrniNiz(), zacetek);
  for (size_t i = 0; i < n; ++i) {
    izhod.Dodaj(p + i, 1);
    // A mark at the end of the word or before white space would part no
    // two syllables.
    if ((meje[i] & 1) && i + 1 < n && !iswspace16(p[i + 1])) izhod.Dodaj(u"|", 1);
  }
  ZdruziZlogeBrezJedra(izhod);
  s = std::move(izhod);
  return 0;
}

bool JeNenaglasena(const T_ORAOBLIKA &oblika) {
  if (!oblika.msd || oblika.msd[0] == '-') return false;
  const size_t lema = oblika.lema ? DolzinaLeme(oblika.lema, oblika.dolzinaLeme) : 0;
  for (const T_ORANENAGLASENA &r : NenaglaseneOznake) {
    if (!OznakaUstreza(r.msd, oblika.msd)) continue;
    if (!r.lema[0]) return true;
    size_t d = 0;
    while (r.lema[d]) ++d;
    if (d == lema && KoncaZ(oblika.lema, lema, r.lema)) return true;
  }
  return false;
}

int32_t NaglasiPoPravilih(RNizU &s, const T_ORAOBLIKA *oblika) {
  const size_t n = s.VrniDolzino();
  char16_t *p = s.VrniNiz();
  size_t i = n && p[0] == u'.' ? 1 : 0;
  for (size_t k = i; k < n; ++k) p[k] = ZloziZnak(p[k], nullptr);
  RNizU izhod;
  izhod.Rezerviraj(n + 4);
  izhod.Dodaj(p, i);
  while (i < n) {
    size_t k = i;
    while (k < n && iswspace16(p[k])) ++k;
    izhod.Dodaj(p + i, k - i);
    i = k;
    while (k < n && !iswspace16(p[k])) ++k;
    if (k > i) NaglasiEnoBesedo(izhod, p + i, k - i, oblika);
    i = k;
  }
  s = std::move(izhod);
  return 0;
}

bool NaglasiZlog(RNizU &izhod, const char16_t *zlog, size_t dolzina, bool dolg, bool odprt) {
  size_t jedro = dolzina, dolzinaJedra = 0;
  for (size_t i = 0; i < dolzina;) {
    size_t d = DolzinaZnaka(zlog + i, dolzina - i);
    if (JeSamoglasnik(zlog + i, d)) {
      jedro = i;
      dolzinaJedra = d;
      break;
    }
    i += d;
  }
  if (jedro == dolzina)
    for (size_t i = 0; i < dolzina;) {
      size_t d = DolzinaZnaka(zlog + i, dolzina - i);
      if (zlog[i] == u'r' || zlog[i] == u'R') {
        jedro = i;
        dolzinaJedra = d;
        break;
      }
      i += d;
    }
  if (jedro == dolzina) {
    izhod.Dodaj(zlog, dolzina);
    return false;
  }
  izhod.Dodaj(zlog, jedro);
  char16_t naglasen[2];
  izhod.Dodaj(naglasen, NaglasiSamoglasnik(zlog + jedro, dolzinaJedra, dolg, odprt, naglasen));
  izhod.Dodaj(zlog + jedro + dolzinaJedra, dolzina - jedro - dolzinaJedra);
  return true;
}

size_t NaglasiSamoglasnik(const char16_t *samoglasnik, size_t n, bool dolg, bool odprt, char16_t izhod[2]) {
  if (n == 0) return 0;
  char16_t c = samoglasnik[0];
  switch (c) {
    case u'A': izhod[0] = dolg ? u'Á' : u'À'; return 1;
    case u'a': izhod[0] = dolg ? u'á' : u'à'; return 1;
    case u'I': izhod[0] = dolg ? u'Í' : u'Ì'; return 1;
    case u'i': izhod[0] = dolg ? u'í' : u'ì'; return 1;
    case u'U': izhod[0] = dolg ? u'Ú' : u'Ù'; return 1;
    case u'u': izhod[0] = dolg ? u'ú' : u'ù'; return 1;
    case u'E': izhod[0] = !odprt ? u'É' : dolg ? u'Ê' : u'È'; return 1;
    case u'e': izhod[0] = !odprt ? u'é' : dolg ? u'ê' : u'è'; return 1;
    case u'O': izhod[0] = !odprt ? u'Ó' : dolg ? u'Ô' : u'Ò'; return 1;
    case u'o': izhod[0] = !odprt ? u'ó' : dolg ? u'ô' : u'ò'; return 1;
    case u'R': izhod[0] = u'Ŕ'; return 1;
    case u'r': izhod[0] = u'ŕ'; return 1;
    case u'Ə':
    case u'ə':
      izhod[0] = c;
      izhod[1] = 0x0300;
      return 2;
    default:
      izhod[0] = c;
      if (n < 2) return 1;
      izhod[1] = samoglasnik[1];
      return 2;
  }
}
