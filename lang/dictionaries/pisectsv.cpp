// JzPisecZbirke, reading the lexicon TSVs (lang/dictionaries/pisec.h lists its files).
// The lexicon TSVs of the lexicon builder into the collection writer: the
// one-word readings, and the multi-word lemmas as multi-word units.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/tokovi/fizdatoteka.h"
#include "base/tokovi/pomdatoteka.h"
#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"
#include "lang/common/status.h"
#include "lang/dictionaries/formatzbirke.h"
#include "lang/dictionaries/pisec.h"
#include "lang/dictionaries/zbirka0.h"

namespace {

constexpr size_t kStolpcev = 6;
constexpr size_t kNajvecSpremenljivk = 10;  // the digits of a template

// UTF-8 text to library text.
std::string VBesedilo(const char *utf8, size_t n) {
  RNizA a;
  DodajUtf8ZEntitetami(a, utf8, n, 0);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}

// The lemma cut before "'" and a digit, before a "/" that is not its first
// character and before " (": the form the lemma names.
std::string Osnova(const std::string &lema) {
  for (size_t i = 0; i < lema.size(); ++i) {
    char c = lema[i];
    char naslednji = i + 1 < lema.size() ? lema[i + 1] : 0;
    if ((c == '/' && i > 0) || (c == '\'' && naslednji >= '0' && naslednji <= '9') ||
        (c == ' ' && naslednji == '('))
      return lema.substr(0, i);
  }
  return lema;
}

// One row of a lexicon TSV, its texts in UTF-8.
struct T_VRSTICA {
  std::string oblika, lema, msd, naglas;
  uint8_t velikost = 0;
  bool inducirana = false;
};

// The six columns of a line; false when they are not a reading.
bool RazcleniVrstico(const char *z, size_t dolzina, T_VRSTICA &v) {
  // A NUL would end the text of its column there.
  if (std::memchr(z, 0, dolzina)) return false;
  const char *stolpci[kStolpcev];
  size_t dolzine[kStolpcev];
  size_t s = 0;
  for (size_t k = 0, zacetek = 0; k <= dolzina; ++k) {
    if (k < dolzina && z[k] != '\t') continue;
    if (s < kStolpcev) {
      stolpci[s] = z + zacetek;
      dolzine[s] = k - zacetek;
    }
    ++s;
    zacetek = k + 1;
  }
  if (s != kStolpcev) return false;
  v.oblika.assign(stolpci[0], dolzine[0]);
  v.lema.assign(stolpci[1], dolzine[1]);
  v.msd.assign(stolpci[2], dolzine[2]);
  std::string velikost(stolpci[3], dolzine[3]);
  v.naglas.assign(stolpci[4], dolzine[4]);
  if (v.oblika.empty() || v.lema.empty() || v.msd.empty() || v.msd.size() > TJT_DOLZINA_OZNAKE ||
      (velikost != "0" && velikost != "1" && velikost != "2" && velikost != "4") || dolzine[5] != 1 ||
      (stolpci[5][0] != '0' && stolpci[5][0] != '1'))
    return false;
  v.velikost = static_cast<uint8_t>(velikost[0] - '0');
  v.inducirana = stolpci[5][0] == '1';
  return true;
}

// Calls `vrstica(row, line number)` for every row of the text, skipping
// comments and empty lines, while it returns true; false when a line is
// not a reading (its number in `napacna`).
template <typename F>
bool ZaVsakoVrstico(const char *besedilo, size_t n, size_t &napacna, F vrstica) {
  size_t st = 0;
  T_VRSTICA v;
  for (size_t i = 0; i < n;) {
    const char *z = besedilo + i;
    const char *konec = static_cast<const char *>(std::memchr(z, '\n', n - i));
    size_t dolzina = konec ? static_cast<size_t>(konec - z) : n - i;
    i += dolzina + 1;
    ++st;
    if (dolzina && z[dolzina - 1] == '\r') --dolzina;
    if (dolzina == 0 || z[0] == '#') continue;
    // A NUL would end the text of its column there.
    if (std::memchr(z, 0, dolzina) || !RazcleniVrstico(z, dolzina, v)) {
      napacna = st;
      return false;
    }
    if (!vrstica(v, st)) break;
  }
  return true;
}

// The key of an entry: the same lemma, category and, for nouns, gender.
std::string KljucGesla(const std::string &lema, const std::string &msd) {
  return lema + '\t' + msd[0] + (msd[0] == 'S' && msd.size() > 2 ? msd[2] : '-');
}

std::string Zapolni(const std::string &msd) {
  std::string m = msd;
  m.resize(TJT_DOLZINA_OZNAKE, '-');
  return m;
}

// The words of a text apart at its spaces.
std::vector<std::string> Besede(const std::string &s) {
  std::vector<std::string> b;
  for (size_t i = 0;;) {
    size_t j = s.find(' ', i);
    b.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) return b;
    i = j + 1;
  }
}

bool BrezVelikih(const std::string &beseda) {
  for (const char *p = beseda.c_str(); *p; p += DolzinaZnakaSgml(p))
    if (JeVelikaCrka(p)) return false;
  return true;
}

}  // namespace

int32_t JzPisecZbirke::PreberiLeksikon(const char *besedilo, size_t n, bool brezInduciranih) {
  if (stanje_ < 0) return stanje_;
  struct {
    std::string kljuc;
    T_SKLIC geslo;
    T_VZOREC vzorec;
  } trenutno;
  auto zakljuci = [&] {
    if (trenutno.geslo.v) NastaviVzorecGesla(trenutno.geslo, DodajVzorec(trenutno.vzorec));
    trenutno.geslo = T_SKLIC();
    trenutno.vzorec = T_VZOREC();
  };
  size_t vrstica = 0, napacna = 0;
  bool dobro = ZaVsakoVrstico(besedilo, n, napacna, [&](const T_VRSTICA &v, size_t st) {
    vrstica = st;
    if (brezInduciranih && v.inducirana) return true;
    std::string oblika = VBesedilo(v.oblika.data(), v.oblika.size());
    std::string lema = VBesedilo(v.lema.data(), v.lema.size());
    std::string kljuc = KljucGesla(lema, v.msd);
    if (!trenutno.geslo.v || kljuc != trenutno.kljuc) {
      zakljuci();
      trenutno.kljuc = kljuc;
      trenutno.geslo = DodajGeslo(lema.c_str(), v.velikost);
      trenutno.vzorec.osnova = Osnova(lema);
    }
    trenutno.vzorec.oblike.push_back({oblika, v.msd});
    T_SKLIC naglas;
    if (!v.naglas.empty()) naglas = DodajNaglas(VBesedilo(v.naglas.data(), v.naglas.size()).c_str());
    return DodajBranje(oblika.c_str(), trenutno.geslo, v.msd.c_str(), naglas) >= 0 && stanje_ >= 0;
  });
  if (!dobro) {
    Napaka(NAPAKA_TJT_VRSTICALEKSIKONA,
           "line " + std::to_string(napacna) + ": not six columns of a reading, or a NUL byte in one");
    return stanje_;
  }
  if (stanje_ >= 0) zakljuci();
  if (stanje_ < 0 && vrstica && napaka_.rfind("line ", 0) != 0)
    napaka_ = "line " + std::to_string(vrstica) + ": " + napaka_;
  return stanje_ < 0 ? stanje_ : 0;
}

template <typename F>
int32_t JzPisecZbirke::PreberiDatoteko(const char16_t *pot, F beri) {
  if (stanje_ < 0) return stanje_;
  RPomDatoteka d;
  if (d.NaloziDatoteko(pot, NACIN_BERI | NACIN_DELI_BRANJE | NACIN_ZAPOREDNO) < 0) {
    Napaka(NAPAKA_TJT_VRSTICALEKSIKONA, "the lexicon file cannot be read");
    return stanje_;
  }
  return beri(static_cast<const char *>(d.VrniPodatke()), d.VrniVelikost());
}

int32_t JzPisecZbirke::PreberiLeksikon(const char16_t *pot, bool brezInduciranih) {
  return PreberiDatoteko(pot,
                         [&](const char *b, size_t n) { return PreberiLeksikon(b, n, brezInduciranih); });
}

int32_t JzPisecZbirke::PreberiZveze(const char16_t *pot, bool brezInduciranih) {
  return PreberiDatoteko(pot, [&](const char *b, size_t n) { return PreberiZveze(b, n, brezInduciranih); });
}

namespace {

// The symbols a text codes to, which compare as the trie does; empty when
// it cannot be coded.
std::string Simboli(const std::string &beseda) {
  uint8_t s[TPZ_NAJVEC_SIMBOLOV + 1];
  int32_t n = beseda.size() <= TPZ_NAJVEC_BAJTOV_BESEDE
                  ? KodirajBesedo(beseda.data(), beseda.size(), 0, false, false, s, nullptr)
                  : -1;
  return n < 0 ? std::string() : std::string(reinterpret_cast<const char *>(s), static_cast<size_t>(n));
}

struct T_PREDLOGE {
  std::string celota;
  std::vector<std::string> besede;
};

// The tag templates of a unit from its readings' tags (enote[r]) and, for
// each word and reading, the tags the word's form has under the word's
// lemma (besede[i][r], none empty).
T_PREDLOGE IzpeljiPredloge(const std::vector<std::string> &enote,
                           std::vector<std::vector<std::vector<std::string>>> besede) {
  const size_t branj = enote.size();
  T_PREDLOGE p;
  p.celota = enote[0];
  // A variable for each position in which the readings differ; positions
  // whose letters go together in every reading share one.
  std::vector<size_t> mesta;
  auto enakaStolpca = [&](size_t a, size_t b) {
    for (const std::string &e : enote)
      if (e[a] != e[b]) return false;
    return true;
  };
  for (size_t q = 0; q + 1 < TJT_DOLZINA_OZNAKE; ++q) {
    bool stalna =
        std::all_of(enote.begin(), enote.end(), [&](const std::string &e) { return e[q] == enote[0][q]; });
    if (stalna) continue;
    size_t g = 0;
    while (g < mesta.size() && !enakaStolpca(q, mesta[g])) ++g;
    if (g == mesta.size()) {
      if (mesta.size() == kNajvecSpremenljivk) {
        p.celota[q] = '-';
        continue;
      }
      mesta.push_back(q);
    }
    p.celota[q] = static_cast<char>('0' + g);
  }

  for (auto &moznosti : besede) {
    std::string w(TJT_DOLZINA_OZNAKE, '-');
    // Whether every reading keeps a tag for which `pogoj` holds; then only
    // those are kept.
    auto vsakoBranje = [&](auto pogoj) {
      for (size_t r = 0; r < branj; ++r)
        if (std::none_of(moznosti[r].begin(), moznosti[r].end(),
                         [&](const std::string &t) { return pogoj(r, t); }))
          return false;
      return true;
    };
    auto obdrzi = [&](auto pogoj) {
      for (size_t r = 0; r < branj; ++r)
        std::erase_if(moznosti[r], [&](const std::string &t) { return !pogoj(r, t); });
    };
    for (size_t m = 0; m + 1 < TJT_DOLZINA_OZNAKE; ++m) {
      const char prva = moznosti[0][0][m];
      bool enaka = true;
      for (const auto &tagi : moznosti)
        for (const std::string &t : tagi) enaka &= t[m] == prva;
      if (enaka) {
        w[m] = prva;
        continue;
      }
      bool vezano = false;
      for (size_t g = 0; g < mesta.size() && !vezano; ++g) {
        auto pogoj = [&](size_t r, const std::string &t) { return t[m] == enote[r][mesta[g]]; };
        if (vsakoBranje(pogoj)) {
          w[m] = static_cast<char>('0' + g);
          obdrzi(pogoj);
          vezano = true;
        }
      }
    }
    p.besede.push_back(std::move(w));
  }
  return p;
}

// Whether the templates make the unit's reading `enota` from some choice of
// the words' tags (tagi[i]), as the unit lookup unifies them word by word.
bool NarediBranje(const T_PREDLOGE &p, const std::string &enota,
                  const std::vector<std::vector<std::string>> &tagi, size_t beseda = 0,
                  std::string vezave = std::string(kNajvecSpremenljivk + 1, '-')) {
  if (beseda == tagi.size()) {
    std::string t = p.celota;
    for (char &c : t)
      if (c >= '0' && c <= '9') c = vezave[static_cast<size_t>(c - '0')];
    return t == enota;
  }
  for (const std::string &t : tagi[beseda]) {
    std::string v = vezave;
    if (JzZbirka0::ZdruziMsdPoVzorcu(t.c_str(), p.besede[beseda].c_str(), v.data()) &&
        NarediBranje(p, enota, tagi, beseda + 1, v))
      return true;
  }
  return false;
}

}  // namespace

const JzPisecZbirke::T_OBLIKAV *JzPisecZbirke::PoisciObliko(const std::string &oblika) const {
  auto it = indeksOblik_.find(Simboli(oblika));
  return it == indeksOblik_.end() ? nullptr : &oblike_[it->second];
}

std::string JzPisecZbirke::DodajEnotoZveze(const std::string &lema, uint8_t velikost,
                                           const std::vector<T_OBLIKA> &oblike) {
  std::vector<std::vector<std::string>> besede;
  for (const T_OBLIKA &o : oblike) besede.push_back(Besede(o.oblika));
  const size_t m = besede[0].size();
  for (const auto &b : besede)
    if (b.size() != m) return "forms of different numbers of words";
  if (m < 2 || m > 127) return "not 2 to 127 words";
  const std::vector<std::string> besedeLeme = Besede(Osnova(lema));

  T_ZVEZA zveza;
  std::vector<std::vector<std::vector<std::string>>> oznake(m);
  for (size_t i = 0; i < m; ++i) {
    // The entries the word has a reading of in every form, in the order of
    // the first form's readings.
    std::vector<T_SKLIC> kandidati;
    for (size_t r = 0; r < oblike.size(); ++r) {
      const T_OBLIKAV *o = PoisciObliko(besede[r][i]);
      std::vector<T_SKLIC> leme;
      if (o)
        for (const T_BRANJE &b : o->branja)
          if ((r == 0 || std::find(kandidati.begin(), kandidati.end(), b.lema) != kandidati.end()) &&
              std::find(leme.begin(), leme.end(), b.lema) == leme.end())
            leme.push_back(b.lema);
      kandidati = std::move(leme);
      if (kandidati.empty())
        return "the word \"" + besede[r][i] + "\" has no lemma common to the unit's forms";
    }
    T_SKLIC izbrana = kandidati[0];
    if (i < besedeLeme.size()) {
      const std::string simboli = Simboli(besedeLeme[i]);
      for (T_SKLIC k : kandidati)
        if (Simboli(Osnova(gesla_[k.v - 1].lema)) == simboli) {
          izbrana = k;
          break;
        }
    }
    bool male = true;
    for (size_t r = 0; r < oblike.size(); ++r) {
      male &= BrezVelikih(besede[r][i]);
      std::vector<std::string> tagi;
      for (const T_BRANJE &b : PoisciObliko(besede[r][i])->branja) {
        std::string t(&tabela_[b.oznaka], TJT_DOLZINA_OZNAKE);
        if (b.lema == izbrana && std::find(tagi.begin(), tagi.end(), t) == tagi.end()) tagi.push_back(t);
      }
      oznake[i].push_back(std::move(tagi));
    }
    zveza.besede.push_back({izbrana, male ? 1u : 0u, {}});
  }

  zveza.lema = DodajGeslo(lema.c_str(), velikost);
  T_VZOREC v;
  v.osnova = Osnova(lema);
  v.oblike = oblike;
  NastaviVzorecGesla(zveza.lema, DodajVzorec(v));

  // One record for the readings the templates of them all make, then more
  // for those left, until each is made: a reading alone always is, as the
  // unit's template is then its tag, with no digit.
  std::vector<size_t> ostala(oblike.size());
  for (size_t r = 0; r < ostala.size(); ++r) ostala[r] = r;
  while (!ostala.empty()) {
    std::vector<std::string> enote;
    std::vector<std::vector<std::vector<std::string>>> tagi(m);
    for (size_t r : ostala) {
      enote.push_back(oblike[r].msd);
      for (size_t i = 0; i < m; ++i) tagi[i].push_back(oznake[i][r]);
    }
    T_PREDLOGE predloge = IzpeljiPredloge(enote, tagi);
    std::vector<size_t> neizdelana;
    for (size_t k = 0; k < ostala.size(); ++k) {
      std::vector<std::vector<std::string>> besedni(m);
      for (size_t i = 0; i < m; ++i) besedni[i] = tagi[i][k];
      if (!NarediBranje(predloge, enote[k], besedni)) neizdelana.push_back(ostala[k]);
    }
    if (neizdelana.size() == ostala.size()) {
      // Not even the first: make it alone.
      neizdelana.erase(neizdelana.begin());
      std::vector<std::vector<std::vector<std::string>>> prvi(m);
      for (size_t i = 0; i < m; ++i) prvi[i].push_back(tagi[i][0]);
      predloge = IzpeljiPredloge({enote[0]}, std::move(prvi));
    }
    zveza.msd = predloge.celota;
    for (size_t i = 0; i < m; ++i) zveza.besede[i].msd = predloge.besede[i];
    DodajZvezo(zveza.besede[0].lema, zveza);
    ostala = std::move(neizdelana);
  }
  ++steviloZvez_;
  return {};
}

int32_t JzPisecZbirke::PreberiZveze(const char *besedilo, size_t n, bool brezInduciranih) {
  if (stanje_ < 0) return stanje_;
  std::string kljuc, lema;
  uint8_t velikost = 0;
  std::vector<T_OBLIKA> oblike;
  auto zakljuci = [&] {
    if (oblike.empty()) return;
    std::string zakaj = DodajEnotoZveze(lema, velikost, oblike);
    if (!zakaj.empty()) izpusceneZveze_.push_back(lema + ": " + zakaj);
    oblike.clear();
  };
  size_t napacna = 0;
  bool dobro = ZaVsakoVrstico(besedilo, n, napacna, [&](const T_VRSTICA &v, size_t) {
    if (brezInduciranih && v.inducirana) return true;
    std::string l = VBesedilo(v.lema.data(), v.lema.size());
    std::string k = KljucGesla(l, v.msd);
    if (k != kljuc) {
      zakljuci();
      kljuc = k;
      lema = l;
      velikost = v.velikost;
    }
    oblike.push_back({VBesedilo(v.oblika.data(), v.oblika.size()), Zapolni(v.msd)});
    return stanje_ >= 0;
  });
  if (!dobro) {
    Napaka(NAPAKA_TJT_VRSTICALEKSIKONA,
           "line " + std::to_string(napacna) + ": not six columns of a reading, or a NUL byte in one");
    return stanje_;
  }
  if (stanje_ >= 0) zakljuci();
  return stanje_ < 0 ? stanje_ : 0;
}
