#include "engine/stopnje/izgovorjava/pretvorba.h"

#include <algorithm>
#include <memory>
#include <new>

#include "base/jedro/status.h"
#include "base/nizi/pretvorbe.h"
#include "engine/interface/status.h"
#include "engine/model/jezik/crke.h"
#include "engine/stopnje/izgovorjava/tabele.h"
#include "engine/stopnje/izgovorjava/znaki.h"
#include "lang/interface/msd.h"
#include "platform/ctype16.h"

namespace {

// The character units of a rule's pattern.
struct T_VZOREC {
  struct {
    const char16_t *znak;
    size_t dolzina;
  } enote[DOLZINA_VZORCA_PRAVILA];
  size_t stevilo = 0;

  explicit T_VZOREC(const char16_t *vzorec) {
    size_t n = 0;
    while (n < DOLZINA_VZORCA_PRAVILA && vzorec[n]) ++n;
    for (size_t i = 0; i < n;) {
      size_t d = DolzinaZnaka(vzorec + i, n - i);
      enote[stevilo++] = {vzorec + i, d};
      i += d;
    }
  }
};

bool JeRazred(char16_t c) {
  switch (c) {
    case u'#':
    case u'$':
    case u'%':
    case u'*':
    case u'+':
    case u'/':
    case u'=':
    case u'?':
    case u'_': return true;
    default: return false;
  }
}

// The rules of a table by the lower-case first character of their letters,
// each group in table order; rules whose letters begin with a class stand
// apart, for every unit.
class RKazaloPravil {
 public:
  RKazaloPravil(const T_ORAPRAVILOCRKFONEMOV *pravila, size_t stevilo) : pravila_(pravila) {
    for (size_t i = 0; i < stevilo; ++i) {
      char16_t c = pravila[i].crke[0];
      if (pravila[i].crke[1] == 0 && JeRazred(c))
        razredni_[steviloRazrednih_++] = static_cast<uint16_t>(i);
      else
        poCrkah_[steviloPoCrkah_++] = {ZloziZnak(c, nullptr), static_cast<uint16_t>(i)};
    }
    std::stable_sort(poCrkah_, poCrkah_ + steviloPoCrkah_,
                     [](const T_VNOS &a, const T_VNOS &b) { return a.crka < b.crka; });
  }

  // Calls `poskusi` (rule) on the candidates for a unit beginning with c,
  // in table order, until it gives true; whether one did.
  template <class F>
  bool Poskusi(char16_t c, F &&poskusi) const {
    c = ZloziZnak(c, nullptr);
    const T_VNOS *od = std::lower_bound(poCrkah_, poCrkah_ + steviloPoCrkah_, c,
                                        [](const T_VNOS &a, char16_t b) { return a.crka < b; });
    const T_VNOS *konec = od;
    while (konec < poCrkah_ + steviloPoCrkah_ && konec->crka == c) ++konec;
    size_t r = 0;
    while (od < konec || r < steviloRazrednih_) {
      uint16_t i;
      if (r >= steviloRazrednih_ || (od < konec && od->indeks < razredni_[r]))
        i = (od++)->indeks;
      else
        i = razredni_[r++];
      if (poskusi(pravila_[i])) return true;
    }
    return false;
  }

 private:
  struct T_VNOS {
    char16_t crka;
    uint16_t indeks;
  };
  const T_ORAPRAVILOCRKFONEMOV *pravila_;
  T_VNOS poCrkah_[STEVILO_PRAVIL_CRK] = {};
  size_t steviloPoCrkah_ = 0;
  uint16_t razredni_[STEVILO_PRAVIL_CRK] = {};
  size_t steviloRazrednih_ = 0;
};

const RKazaloPravil &KazaloPosebnih() {
  static const RKazaloPravil kazalo(PosebnaPravilaCrkFonemov, STEVILO_POSEBNIH_PRAVIL);
  return kazalo;
}
const RKazaloPravil &KazaloPravil() {
  static const RKazaloPravil kazalo(PravilaCrkFonemov, STEVILO_PRAVIL_CRK);
  return kazalo;
}

// Whether the rule matches at record w of z[0, n): its letters from w on,
// its right context after them, its left context before w going back; no
// part runs past the array's ends, syllable marks are skipped. `konec`
// gets the record after the letters, `zlog` whether a mark lay among them.
bool Ujema(const T_ORAPRAVILOCRKFONEMOV &pravilo, const T_ORAANALIZAZNAKA *z, size_t n, size_t w,
           const char *msd, size_t &konec, bool &zlog) {
  zlog = false;
  size_t j = w;
  const T_VZOREC crke(pravilo.crke);
  for (size_t k = 0; k < crke.stevilo; ++k) {
    if (k > 0)
      while (j < n && z[j].zlog) {
        zlog = true;
        ++j;
      }
    if (j >= n || !z[j].Ustreza(crke.enote[k].znak, crke.enote[k].dolzina)) return false;
    ++j;
  }
  konec = j;
  const T_VZOREC desno(pravilo.desno);
  for (size_t k = 0; k < desno.stevilo; ++k) {
    while (j < n && z[j].zlog) ++j;
    if (j >= n || !z[j].Ustreza(desno.enote[k].znak, desno.enote[k].dolzina, true)) return false;
    ++j;
  }
  const T_VZOREC levo(pravilo.levo);
  j = w;
  for (size_t k = levo.stevilo; k > 0; --k) {
    while (j > 0 && z[j - 1].zlog) --j;
    if (j == 0 || !z[j - 1].Ustreza(levo.enote[k - 1].znak, levo.enote[k - 1].dolzina, true)) return false;
    --j;
  }
  return PrimerjajMsd(pravilo.msd, msd ? msd : "") == 0;
}

constexpr size_t ZAPISOV_NA_SKLADU = 128;

}  // namespace

int32_t PretvoriVFoneme(RNizF &fonemi, const char16_t *naglas, size_t n, bool izpeljana, const char *msd) {
  fonemi.NastaviDolzino(0);
  if (!naglas) n = 0;
  size_t zacetek = n && naglas[0] == u'.' ? 1 : 0, konec = zacetek;
  while (konec < n && naglas[konec] && naglas[konec] != u',') ++konec;

  // At most one record per unit and the two ends.
  const size_t prostor = konec - zacetek + 2;
  T_ORAANALIZAZNAKA naSkladu[ZAPISOV_NA_SKLADU];
  std::unique_ptr<T_ORAANALIZAZNAKA[]> naKopici;
  T_ORAANALIZAZNAKA *z = naSkladu;
  if (prostor > ZAPISOV_NA_SKLADU) {
    naKopici.reset(new (std::nothrow) T_ORAANALIZAZNAKA[prostor]);
    if (!naKopici) SproziIzjemo(IZJEMA_POMNILNIK);
    z = naKopici.get();
  }
  size_t stevilo = 0;
  z[stevilo++] = PresledekKonca();
  for (size_t i = zacetek; i < konec;) {
    if (iswspace16(naglas[i])) {
      // A run of white space is one record; at either end it is the end's.
      size_t k = i;
      while (k < konec && iswspace16(naglas[k])) ++k;
      if (!z[stevilo - 1].presledek && k < konec) {
        z[stevilo].besedilo = naglas + i;
        z[stevilo].dolzina = k - i;
        z[stevilo++].presledek = true;
      }
      i = k;
      continue;
    }
    i += AnalizirajZnak(z[stevilo++], naglas + i, konec - i);
  }
  z[stevilo++] = PresledekKonca();

  fonemi.Rezerviraj(2 * stevilo);
  int32_t izid = 0;
  for (size_t w = 1; w + 1 < stevilo;) {
    if (z[w].zlog) {
      const T_ORAFONEM meja = FONEM_ZLOG;
      fonemi.Dodaj(&meja, 1);
      ++w;
      continue;
    }
    size_t za = w;
    bool zlog = false;
    auto poskusi = [&](const T_ORAPRAVILOCRKFONEMOV &pravilo) {
      if (!Ujema(pravilo, z, stevilo, w, msd, za, zlog)) return false;
      if (zlog) {
        const T_ORAFONEM meja = FONEM_ZLOG;
        fonemi.Dodaj(&meja, 1);
      }
      fonemi.Dodaj(pravilo.fonemi, DOLZINA_VZORCA_PRAVILA);
      return true;
    };
    const char16_t c = z[w].besedilo[0];
    if ((izpeljana && KazaloPosebnih().Poskusi(c, poskusi)) || KazaloPravil().Poskusi(c, poskusi)) {
      w = za;
    } else {
      izid = ORA_S_DELNO;
      ++w;
    }
  }
  return izid;
}
