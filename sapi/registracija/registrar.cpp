/*
 * Carries out registration scripts in three steps: the %NAME% replacements, a parse into a flat
 * list of entries, and a walk over that list which calls the registry. Razcleni does the first
 * two, with a tokenizer feeding Beri; IzvediObseg does the third and serves both registering and
 * unregistering. Nesting is not stored as a tree: an entry's contents follow it up to its `konec`,
 * so the walk relies on Beri having set each `konec` correctly.
 */
#include "sapi/registracija/registrar.h"

#include "base/jedro/zagon.h"
#include "base/nizi/pretvorbe.h"
#include "platform/oleaut.h"
#include "platform/resources.h"

namespace {

constexpr UINT KODNA_STRAN_SKRIPT = 1250;
constexpr HRESULT NAPAKA_SKRIPTE = DISP_E_EXCEPTION;

bool JePresledek(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// The lengths are compared first, so the comparison over a's length cannot run past the end of b,
// and "HKCR" does not match "HKCRX".
bool Enako(const RNizU &a, const char16_t *b) {
  return a.VrniDolzino() == DolzinaDo(b, SIZE_MAX) &&
         PrimerjajNeobcutljivo(a.VrniNiz(), b, a.VrniDolzino(), VrniLocaleC()) == 0;
}

struct T_ZETON {
  enum Vrsta { KONEC, GOL, NAREKOVAN } vrsta = KONEC;
  RNizU besedilo;

  // Matches bare tokens alone: 'val' in apostrophes is an ordinary name, while a bare val starts a
  // value entry.
  bool Je(const char16_t *beseda) const { return vrsta == GOL && Enako(besedilo, beseda); }
};

// The tokens of a script after the replacements.
class RBralnik {
 public:
  // Keeps the pointer without copying, so the text must outlive the reader.
  RBralnik(const char16_t *besedilo, size_t n) : p_(besedilo), n_(n) {}

  // False for a malformed token: an apostrophe left open, inside a bare
  // token or directly before another token.
  bool Naslednji(T_ZETON &z) {
    while (i_ < n_ && JePresledek(p_[i_])) ++i_;
    // Callers reuse one token for many reads, and the apostrophe branch below appends, so the old
    // text has to go first.
    z.besedilo.Pocisti();
    if (i_ == n_) {
      z.vrsta = T_ZETON::KONEC;
      return true;
    }
    if (p_[i_] != u'\'') {
      z.vrsta = T_ZETON::GOL;
      size_t zacetek = i_;
      while (i_ < n_ && !JePresledek(p_[i_])) {
        if (p_[i_] == u'\'') return false;
        ++i_;
      }
      z.besedilo.Nastavi(p_ + zacetek, i_ - zacetek);
      return true;
    }
    z.vrsta = T_ZETON::NAREKOVAN;
    ++i_;
    // Each turn copies up to the next apostrophe; a doubled one adds a single apostrophe and goes
    // on. For 'a''b' the turns give a, then an apostrophe, then b.
    for (;;) {
      size_t zacetek = i_;
      while (i_ < n_ && p_[i_] != u'\'') ++i_;
      if (i_ == n_) return false;
      z.besedilo.Dodaj(p_ + zacetek, i_ - zacetek);
      ++i_;
      if (i_ < n_ && p_[i_] == u'\'') {
        z.besedilo.Dodaj(u"'", 1);
        ++i_;
        continue;
      }
      // A closing apostrophe must be followed by whitespace or the end, so 'a'{ is malformed while
      // 'a' { is not.
      return i_ == n_ || JePresledek(p_[i_]);
    }
  }

  // The position is the reader's only changing state, so restoring it makes the next Naslednji
  // return the same token again.
  bool Pokukaj(T_ZETON &z) {
    size_t i = i_;
    bool ok = Naslednji(z);
    i_ = i;
    return ok;
  }

 private:
  const char16_t *p_;
  size_t n_;
  size_t i_ = 0;
};

HKEY Koren(const T_ZETON &z) {
  if (z.Je(u"HKCR") || z.Je(u"HKEY_CLASSES_ROOT")) return HKEY_CLASSES_ROOT;
  if (z.Je(u"HKCU") || z.Je(u"HKEY_CURRENT_USER")) return HKEY_CURRENT_USER;
  if (z.Je(u"HKLM") || z.Je(u"HKEY_LOCAL_MACHINE")) return HKEY_LOCAL_MACHINE;
  return nullptr;
}

// None of these can be a bare name. Delete starts no entry in Beri, so a bare Delete where a key
// is expected fails the script; in apostrophes it is a usable name.
bool JeKljucnaBeseda(const T_ZETON &z) {
  return z.Je(u"{") || z.Je(u"}") || z.Je(u"=") || z.Je(u"val") || z.Je(u"NoRemove") ||
         z.Je(u"ForceRemove") || z.Je(u"Delete");
}

// A name: in apostrophes, or a bare token that is no keyword.
bool JeIme(const T_ZETON &z) {
  return z.vrsta == T_ZETON::NAREKOVAN || (z.vrsta == T_ZETON::GOL && !JeKljucnaBeseda(z));
}

// A key's name names one key: a backslash would reach another.
bool JeImeKljuca(const RNizU &ime) {
  // An empty name would give the parent's path with a backslash at its end or, directly below a
  // root, the path of the root itself.
  if (ime.JePrazen()) return false;
  for (size_t i = 0; i < ime.VrniDolzino(); ++i)
    if (ime[i] == u'\\') return false;
  return true;
}

// "= s 'text'" after a name; the text goes to `vrednost`.
bool BeriPrireditev(RBralnik &b, RNizU &vrednost) {
  T_ZETON z;
  if (!b.Naslednji(z) || !z.Je(u"=")) return false;
  if (!b.Naslednji(z) || !z.Je(u"s")) return false;
  if (!b.Naslednji(z) || z.vrsta != T_ZETON::NAREKOVAN) return false;
  vrednost = static_cast<RNizU &&>(z.besedilo);
  return true;
}

// Keeps its own stack of open entries instead of recursing. HKCU { A { val X = s 'y' } B } gives
// root 0 with konec 4, A at 1 with konec 3, X at 2 with konec 3 and B at 3 with konec 4.
bool Beri(RBralnik &b, RDinTabela<T_ORAVNOSREGISTRA> &vnosi) {
  // The entries whose braces are open, outermost first: the first
  // `globina` of `odprti`.
  RDinTabela<size_t> odprti;
  size_t globina = 0;
  // Closing a brace only lowers `globina`, so slots left by closed entries are overwritten before
  // the table grows. Indexes are stored because they stay valid while `vnosi` grows.
  auto odpri = [&](size_t vnos) {
    if (globina == odprti.VrniStevilo())
      odprti.Dodaj(vnos);
    else
      odprti[globina] = vnos;
    ++globina;
  };
  T_ZETON z;
  for (;;) {
    if (!b.Naslednji(z)) return false;
    if (globina == 0) {
      if (z.vrsta == T_ZETON::KONEC) return true;
      HKEY koren = Koren(z);
      if (!koren || !b.Naslednji(z) || !z.Je(u"{")) return false;
      T_ORAVNOSREGISTRA &v = vnosi.Dodaj();
      v.vrsta = T_ORAVNOSREGISTRA::KOREN;
      v.koren = koren;
      odpri(vnosi.VrniStevilo() - 1);
      continue;
    }
    if (z.vrsta == T_ZETON::KONEC) return false;
    if (z.Je(u"}")) {
      // Everything added since the opening brace lies inside this entry, so its end is the present
      // count.
      vnosi[odprti[--globina]].konec = vnosi.VrniStevilo();
      continue;
    }
    if (z.Je(u"val")) {
      // A root holds keys only.
      if (vnosi[odprti[globina - 1]].vrsta == T_ORAVNOSREGISTRA::KOREN) return false;
      T_ORAVNOSREGISTRA v;
      v.vrsta = T_ORAVNOSREGISTRA::VREDNOST;
      // The registry takes an empty value name as the key's default value, which a script sets
      // with "= s" on the key instead.
      if (!b.Naslednji(z) || !JeIme(z) || z.besedilo.JePrazen()) return false;
      v.ime = static_cast<RNizU &&>(z.besedilo);
      if (!BeriPrireditev(b, v.vrednost)) return false;
      v.imaVrednost = true;
      v.konec = vnosi.VrniStevilo() + 1;
      vnosi.Dodaj(static_cast<T_ORAVNOSREGISTRA &&>(v));
      continue;
    }
    T_ORAVNOSREGISTRA v;
    if (z.Je(u"NoRemove") || z.Je(u"ForceRemove")) {
      v.nacin = z.Je(u"NoRemove") ? T_ORAVNOSREGISTRA::NE_ODSTRANI : T_ORAVNOSREGISTRA::VEDNO_ODSTRANI;
      if (!b.Naslednji(z)) return false;
    }
    // "val" was tested before the modifiers, so "NoRemove val" arrives here as a keyword and
    // fails.
    if (!JeIme(z) || !JeImeKljuca(z.besedilo)) return false;
    v.ime = static_cast<RNizU &&>(z.besedilo);
    // Peeked, not read: the token after a name may already start the next entry or close the
    // enclosing one.
    if (!b.Pokukaj(z)) return false;
    if (z.Je(u"=")) {
      if (!BeriPrireditev(b, v.vrednost)) return false;
      v.imaVrednost = true;
      if (!b.Pokukaj(z)) return false;
    }
    // Right for a key without braces; for one with braces, its closing brace sets the final value.
    v.konec = vnosi.VrniStevilo() + 1;
    vnosi.Dodaj(static_cast<T_ORAVNOSREGISTRA &&>(v));
    if (z.Je(u"{")) {
      b.Naslednji(z);
      // The open root counts one.
      if (globina > NAJVEC_GNEZDENJA_REGISTRA) return false;
      odpri(vnosi.VrniStevilo() - 1);
    }
  }
}

HRESULT Rezultat(LONG napaka) { return napaka == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(napaka); }

bool JeOdsoten(LONG napaka) { return napaka == ERROR_FILE_NOT_FOUND || napaka == ERROR_PATH_NOT_FOUND; }

// The size is in bytes and counts the terminating 0, as REG_SZ requires: "ab" is written as 6
// bytes. A null name sets the key's default value.
LONG ZapisiNiz(HKEY kljuc, const char16_t *ime, const RNizU &niz) {
  return RegSetValueExW(kljuc, ime, 0, REG_SZ, reinterpret_cast<const BYTE *>(niz.VrniNiz()),
                        static_cast<DWORD>((niz.VrniDolzino() + 1) * sizeof(char16_t)));
}

// Handles the siblings in [od, do_) below the key `pot` of `koren` and calls itself for what is
// inside each. The step to `konec` skips entries the inner call has dealt with.
HRESULT IzvediObseg(const T_ORASKRIPTAREGISTRA &s, size_t od, size_t do_, HKEY koren, const RNizU &pot,
                    bool registriraj) {
  for (size_t i = od; i < do_; i = s.vnosi[i].konec) {
    const T_ORAVNOSREGISTRA &v = s.vnosi[i];
    HRESULT hr = S_OK;
    if (v.vrsta == T_ORAVNOSREGISTRA::KOREN) {
      hr = IzvediObseg(s, i + 1, v.konec, v.koren, RNizU(), registriraj);
    } else if (v.vrsta == T_ORAVNOSREGISTRA::VREDNOST) {
      HKEY kljuc;
      // Opened, not created: when registering, the enclosing key's own entry has already created
      // it.
      LONG e = RegOpenKeyExW(koren, pot.VrniNiz(), 0, KEY_SET_VALUE, &kljuc);
      if (e == ERROR_SUCCESS) {
        e = registriraj ? ZapisiNiz(kljuc, v.ime.VrniNiz(), v.vrednost)
                        : RegDeleteValueW(kljuc, v.ime.VrniNiz());
        RegCloseKey(kljuc);
      }
      // The code may come from the key or from the value; both mean there is nothing left to
      // remove. When registering, it stays an error.
      if (!registriraj && JeOdsoten(e)) e = ERROR_SUCCESS;
      hr = Rezultat(e);
    } else {
      RNizU podkljuc(pot);
      // The first name below a root gets no separator: "Software", then "Software\Test".
      if (!podkljuc.JePrazen()) podkljuc.Dodaj(u"\\", 1);
      podkljuc.Dodaj(v.ime.VrniNiz(), v.ime.VrniDolzino());
      const bool izbrisi = registriraj ? v.nacin == T_ORAVNOSREGISTRA::VEDNO_ODSTRANI
                                       : v.nacin != T_ORAVNOSREGISTRA::NE_ODSTRANI;
      if (izbrisi) {
        LONG e = RegDeleteTreeW(koren, podkljuc.VrniNiz());
        hr = JeOdsoten(e) ? S_OK : Rezultat(e);
      }
      if (SUCCEEDED(hr) && registriraj) {
        HKEY kljuc;
        // Opens the key if it exists and leaves its contents alone. It has to run before the inner
        // range, whose values open this key.
        LONG e = RegCreateKeyExW(koren, podkljuc.VrniNiz(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                 nullptr, &kljuc, nullptr);
        if (e == ERROR_SUCCESS) {
          if (v.imaVrednost) e = ZapisiNiz(kljuc, nullptr, v.vrednost);
          RegCloseKey(kljuc);
        }
        hr = Rezultat(e);
      }
      // What is inside a deleted key went with it.
      if (SUCCEEDED(hr) && (registriraj || !izbrisi))
        hr = IzvediObseg(s, i + 1, v.konec, koren, podkljuc, registriraj);
    }
    // Nothing is rolled back: what earlier entries wrote or deleted stays so.
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace

// Copies each run including its apostrophe, then adds a second one: "l'a" is appended as "l'", "'"
// and "a".
void PodvojiApostrofe(const char16_t *besedilo, RNizU &izhod) {
  size_t n = DolzinaDo(besedilo, SIZE_MAX), zacetek = 0;
  for (size_t i = 0; i < n; ++i)
    if (besedilo[i] == u'\'') {
      izhod.Dodaj(besedilo + zacetek, i + 1 - zacetek);
      izhod.Dodaj(u"'", 1);
      zacetek = i + 1;
    }
  izhod.Dodaj(besedilo + zacetek, n - zacetek);
}

void ROraRegistrar::DodajZamenjavo(const char16_t *ime, const char16_t *besedilo) {
  for (size_t i = 0; i < zamenjave_.VrniStevilo(); ++i)
    if (Enako(zamenjave_[i].ime, ime)) {
      zamenjave_[i].besedilo.Nastavi(besedilo);
      return;
    }
  T_ZAMENJAVA &z = zamenjave_.Dodaj();
  z.ime.Nastavi(ime);
  z.besedilo.Nastavi(besedilo);
}

// Replacement texts are copied without being scanned again, so a percent sign in one stays as it
// is; their apostrophes, however, do reach the tokenizer.
HRESULT ROraRegistrar::Razcleni(const char16_t *besedilo, size_t n, T_ORASKRIPTAREGISTRA &skripta) const {
  skripta.vnosi.OdstraniVse();
  n = DolzinaDo(besedilo, n);
  RNizU zamenjano;
  RNizU ime;
  for (size_t i = 0; i < n;) {
    size_t zacetek = i;
    while (i < n && besedilo[i] != u'%') ++i;
    zamenjano.Dodaj(besedilo + zacetek, i - zacetek);
    if (i == n) break;
    size_t konec = i + 1;
    while (konec < n && besedilo[konec] != u'%') ++konec;
    if (konec == n) return NAPAKA_SKRIPTE;
    if (konec == i + 1) {
      zamenjano.Dodaj(u"%", 1);
    } else {
      ime.Nastavi(besedilo + i + 1, konec - i - 1);
      size_t k = 0;
      while (k < zamenjave_.VrniStevilo() && !Enako(ime, zamenjave_[k].ime.VrniNiz())) ++k;
      if (k == zamenjave_.VrniStevilo()) return NAPAKA_SKRIPTE;
      const RNizU &z = zamenjave_[k].besedilo;
      zamenjano.Dodaj(z.VrniNiz(), z.VrniDolzino());
    }
    i = konec + 1;
  }
  RBralnik bralnik(zamenjano.VrniNiz(), zamenjano.VrniDolzino());
  if (!Beri(bralnik, skripta.vnosi)) {
    // Beri may have added entries before it met the error.
    skripta.vnosi.OdstraniVse();
    return NAPAKA_SKRIPTE;
  }
  return S_OK;
}

HRESULT ROraRegistrar::Izvedi(const char16_t *besedilo, size_t n, bool registriraj) const {
  T_ORASKRIPTAREGISTRA skripta;
  HRESULT hr = Razcleni(besedilo, n, skripta);
  if (FAILED(hr)) return hr;
  return IzvediObseg(skripta, 0, skripta.vnosi.VrniStevilo(), nullptr, RNizU(), registriraj);
}

HRESULT ROraRegistrar::IzvediVir(HMODULE modul, UINT id, bool registriraj) const {
  HRSRC vir = FindResourceW(modul, MAKEINTRESOURCEW(id), u"REGISTRY");
  if (!vir) return HRESULT_FROM_WIN32(GetLastError());
  const auto *bajti = static_cast<const char *>(LockResource(LoadResource(modul, vir)));
  // The resource's size serves as the length, since resource data need not end in a 0.
  RNizU besedilo(bajti, SizeofResource(modul, vir), KODNA_STRAN_SKRIPT);
  return Izvedi(besedilo.VrniNiz(), besedilo.VrniDolzino(), registriraj);
}
