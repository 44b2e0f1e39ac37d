/*
 * Reads texts and raw data from module resources, picks icon images and manages a list of language
 * modules. The string functions go through PoisciVnos, which finds the stored entry, and most of
 * them through Besedilo, which settles its length; they differ in whether they lend a pointer,
 * copy, convert or format. For language modules, PoisciJezikovneModule walks the files of one
 * folder and lets NaloziJezikovniModul add an entry for each usable one, loaded or not, then picks
 * one entry. The list owns the entries, and SprostiJezikovneModule gives back locales and modules
 * before it drops them.
 */
#include "base/viri/viri.h"

#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "base/jedro/kopica.h"
#include "base/jedro/proces.h"
#include "base/tokovi/iskalnik.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/heap.h"
#include "platform/module.h"
#include "platform/process.h"
#include "platform/resource_table.h"

extern "C" const ResourceTable OratelBaseResources;

namespace {

// The entry of string id as stored, its 16-bit length first. False when no
// language has the block or the block cannot be read.
bool PoisciVnos(HMODULE modul, UINT id, LANGID jezik, const char16_t **vnos) {
  *vnos = nullptr;
  const LANGID jeziki[] = {jezik, LANG_ENGLISH_US, LANG_NEUTRAL_ID};
  HRSRC vir = nullptr;
  // Strings are stored in blocks of 16, numbered from 1: id 28666 is in block 28666 / 16 + 1 =
  // 1792, at position 28666 % 16 = 10.
  for (LANGID j : jeziki)
    if ((vir = FindResourceExW(modul, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), j))) break;
  if (!vir) return false;
  const auto *blok = static_cast<const char16_t *>(LockResource(LoadResource(modul, vir)));
  if (!blok) return false;
  size_t enot = SizeofResource(modul, vir) / sizeof(char16_t), i = 0;
  // An entry is a length unit followed by that many text units, and an unused id still takes its
  // length unit. With first lengths 3 and 0, i goes 0, 4, 5 to reach the third entry. The bound on
  // i stops the walk in a damaged block.
  for (UINT k = id % 16; k && i < enot; --k) i += 1 + blok[i];
  // A block cut short holds no more entries: they count as empty.
  static const char16_t prazen = 0;
  *vnos = i < enot && i + 1 + blok[i] <= enot ? blok + i : &prazen;
  // Also true for a cut-off entry: the static zero then reads as length 0 and stays valid after
  // the return.
  return true;
}

int32_t NapakaVira() { return PretvoriNapako(NAPAKA_NIVIRA); }

// An empty entry leaves no error of its own behind: name it, so that an
// older error of the thread is not reported for it.
int32_t PraznaNapaka() {
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return NAPAKA_NIVIRA;
}

HMODULE NaloziModul(const RNizU &pot) {
  return LoadLibraryExW(pot.VrniNiz(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// The canonical form of an existing path (links resolved).
bool KanonicnaPot(const char16_t *pot, RNizU &kanonicna) {
  // The first call reports the room needed with the final 0, the second the length without it: 7
  // and then 6 for /opt/a. Any other second result, such as when the path changed in between,
  // counts as a failure.
  const DWORD n = GetFinalPathNameW(pot, nullptr, 0);
  if (n == 0) return false;
  char16_t *p = kanonicna.Pripravi(n - 1, true);
  if (GetFinalPathNameW(pot, p, n) != n - 1) return false;
  kanonicna.NastaviDolzino(n - 1);
  return true;
}

// The folder of the module this code is linked into, canonical, with no
// final '/'.
bool MapaTegaModula(RNizU &mapa) {
  RNizU pot;
  // The function's own address tells which module this code was linked into.
  if (VrniPotModula(ModuleOfAddress(reinterpret_cast<const void *>(&MapaTegaModula)), pot) < 0 ||
      !KanonicnaPot(pot.VrniNiz(), mapa))
    return false;
  size_t k = mapa.VrniDolzino();
  while (k > 0 && mapa[k - 1] != u'/') --k;
  if (k == 0) return false;
  // Drops the file name and the '/' before it, but keeps a root folder: /opt/app/libx.so gives
  // /opt/app, and /libx.so gives /.
  mapa.NastaviDolzino(k > 1 ? k - 1 : 1);
  return true;
}

// Both sides are canonical, so a link to the module's folder counts as the same folder. A folder
// that cannot be resolved is never equal.
bool EnakaMapa(const char16_t *mapa, const RNizU &modula) {
  RNizU kanonicna;
  return KanonicnaPot(mapa, kanonicna) && kanonicna.VrniDolzino() == modula.VrniDolzino() &&
         std::char_traits<char16_t>::compare(kanonicna.VrniNiz(), modula.VrniNiz(), modula.VrniDolzino()) ==
             0;
}

// The next buffer size, rounded down to a multiple of 128: 128 gives 256, 1024 gives 1152, and
// 1152 gives 1280. From a multiple of 128 the result is always larger, so the loop that uses it
// makes progress.
size_t Rast(size_t n) {
  size_t m = n < 1024 ? n + 128 : n + n / 8;
  return m - m % 128;
}

// The text of string id without a final 0: false when no language has the
// block or it cannot be read; a length of 0 for an empty entry.
bool Besedilo(HMODULE modul, UINT id, LANGID jezik, const char16_t **vnos, size_t *n) {
  if (!PoisciVnos(modul, id, jezik, vnos)) return false;
  *n = (*vnos)[0];
  // Some tables count a final 0 as part of the text; one is taken off, so a stored length of 6 for
  // Hello and its 0 becomes 5. For length 0 the test would read the length unit itself, hence the
  // check of *n first.
  if (*n && (*vnos)[*n] == 0) --*n;
  return true;
}

}  // namespace

HMODULE ModulOsnove() { return ResourceTableHandle(&OratelBaseResources); }

size_t VrniNizVira(HMODULE modul, UINT id, const char16_t **besedilo, LANGID jezik) {
  const char16_t *v;
  size_t n = 0;
  if (besedilo) *besedilo = nullptr;
  if (!Besedilo(modul, id, jezik, &v, &n) || n == 0) return 0;
  // The pointer leads into the module's resource data, past the length unit. It lasts while the
  // module is loaded, and the text need not end in a 0, so the returned length is needed to read
  // it.
  if (besedilo) *besedilo = v + 1;
  return n;
}

int32_t NajdiNizVira(HMODULE modul, UINT id, const char16_t **stetNiz, LANGID jezik) {
  const char16_t *v;
  size_t n;
  if (stetNiz) *stetNiz = nullptr;
  if (!Besedilo(modul, id, jezik, &v, &n)) return NapakaVira();
  if (n == 0) return PraznaNapaka();
  // The stored length unit is handed out as it is, so it can be one more than VrniNizVira reports
  // when the text has a final 0.
  if (stetNiz) *stetNiz = v;
  return 0;
}

int32_t NaloziNizVira(HMODULE modul, UINT id, RNizU &cilj, LANGID jezik) {
  const char16_t *v;
  size_t n;
  if (!Besedilo(modul, id, jezik, &v, &n)) return NapakaVira();
  if (n == 0) return PraznaNapaka();
  cilj.Nastavi(v + 1, podrobno::PrvaNicla(v + 1, n));
  return 0;
}

int32_t NaloziNizViraA(HMODULE modul, UINT id, char *medpomnilnik, size_t velikost, LANGID jezik,
                       UINT kodnaStran) {
  const char16_t *v;
  size_t n;
  if (!Besedilo(modul, id, jezik, &v, &n)) return NapakaVira();
  if (n == 0) return PraznaNapaka();
  // Without room the conversion would only measure.
  if (!medpomnilnik || velikost == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return NapakaVira();
  }
  // An explicit source length keeps the conversion from adding a terminator. Text that does not
  // fit makes it return 0, which becomes an error here.
  int r = WideCharToMultiByte(kodnaStran, 0, v + 1, static_cast<int>(n), medpomnilnik,
                              velikost > INT_MAX ? INT_MAX : static_cast<int>(velikost), nullptr, nullptr);
  return r > 0 ? 0 : NapakaVira();
}

int32_t KopirajNizVira(HMODULE modul, UINT id, char16_t *medpomnilnik, size_t n, LANGID jezik) {
  const char16_t *v;
  size_t dolzina, i = 0;
  if (!medpomnilnik && n) return NAPAKA_ARGUMENT;
  if (!Besedilo(modul, id, jezik, &v, &dolzina)) return NapakaVira();
  // Longer text is cut without an error: with n = 4, Hello yields Hell and the result is 0. A 0
  // inside the text is copied and then ends the loop.
  while (i < n && i < dolzina) {
    char16_t c = v[1 + i];
    medpomnilnik[i++] = c;
    if (!c) break;
  }
  // Nothing copied means an empty entry or n = 0; both report the empty-entry error.
  return i ? 0 : PraznaNapaka();
}

size_t DodajFormatiranNizVira(RNizU &cilj, HMODULE modul, UINT id, LANGID jezik, _locale_t locale, ...) {
  RNizU format;
  const char16_t *t;
  size_t n = VrniNizVira(modul, id, &t, jezik);
  // The stored text may lack a final 0, so it is copied into a string before it serves as a
  // format. The arguments must fit the conversions in the text of every language that can be
  // chosen, which the compiler cannot check.
  format.Nastavi(t, podrobno::PrvaNicla(t, n));
  va_list a;
  va_start(a, locale);
  size_t r = cilj.DodajFormatiranoV(format.VrniNiz(), locale, a);
  va_end(a);
  return r;
}

int32_t NaloziVir(HMODULE modul, const char16_t *vrsta, const char16_t *id, const void **kazalec,
                  size_t *velikost, LANGID jezik) {
  if (kazalec) *kazalec = nullptr;
  if (velikost) *velikost = 0;
  // Unlike the string lookups, this tries no other language.
  HRSRC vir = FindResourceExW(modul, vrsta, id, jezik);
  if (!vir) return NAPAKA_NINAJDENO;
  // A size of 0 can mean an empty resource or a failure. Clearing the thread's error first lets
  // the next check tell them apart.
  SetLastError(ERROR_SUCCESS);
  DWORD n = SizeofResource(modul, vir);
  if (n == 0 && GetLastError() != ERROR_SUCCESS) return NAPAKA_NIVIRA;
  HGLOBAL h = LoadResource(modul, vir);
  if (!h) return NAPAKA_NALAGANJE;
  const void *p = LockResource(h);
  if (!p) return NAPAKA_NIVIRA;
  if (kazalec) *kazalec = p;
  if (velikost) *velikost = n;
  return 0;
}

int32_t NaloziVirVTok(HMODULE modul, const char16_t *vrsta, const char16_t *id, RTokPodatkov &tok,
                      LANGID jezik) {
  const void *p;
  size_t n;
  int32_t s = NaloziVir(modul, vrsta, id, &p, &n, jezik);
  if (s < 0) return s;
  return tok.Pisi(p, n) < n ? NAPAKA_POMNILNIK : 0;
}

WORD IzberiIkono(const void *imenik, size_t velikost, int sirina, int visina, int globina) {
  const auto *b = static_cast<const unsigned char *>(imenik);
  if (!b || velikost < 6) return 0;
  auto u16 = [b](size_t o) { return static_cast<unsigned>(b[o] | b[o + 1] << 8); };
  size_t stevilo = u16(4);
  // The directory has a 6-byte header and 14-byte entries. The stored count is limited to what the
  // data can hold: 34 bytes have room for (34 - 6) / 14 = 2 entries, even if the header claims 5.
  if (stevilo > (velikost - 6) / 14) stevilo = (velikost - 6) / 14;
  // No display here to ask for its depth.
  if (globina <= 0) globina = 24;
  // The first pass wants the exact depth, the second accepts deeper images and the third takes any
  // depth. A later pass runs only if the earlier ones found nothing, so depth outweighs size.
  for (int prehod = 0; prehod < 3; ++prehod) {
    long najblizja = -1;
    WORD izbrana = 0;
    for (size_t k = 0; k < stevilo; ++k) {
      const unsigned char *e = b + 6 + 14 * k;
      if (e[0] == 0) continue;
      int bitov = static_cast<int>(e[6] | e[7] << 8);
      if ((prehod == 0 && bitov != globina) || (prehod == 1 && bitov < globina)) continue;
      // The distance adds the differences in height and width. For a wanted 32 x 32, images of 16
      // x 16 and 48 x 48 are both 32 away, and the one listed first wins.
      long razdalja = labs(static_cast<long>(e[1]) - visina) + labs(static_cast<long>(e[0]) - sirina);
      if (najblizja < 0 || razdalja < najblizja) {
        najblizja = razdalja;
        izbrana = static_cast<WORD>(e[12] | e[13] << 8);
      }
    }
    if (najblizja >= 0) return izbrana;
  }
  return 0;
}

int32_t NaloziJezikovniModul(RJezikovniModuli &seznam, const char16_t *pot, int32_t zeleniJezik,
                             T_JEZIKOVNIMODUL **vnos) {
  if (vnos) *vnos = nullptr;
  if (!pot) return NAPAKA_ARGUMENT;
  // The node is created outside the list, so every way out must either add it with Dodaj or
  // destroy it with UniciVozlisce.
  RJezikovniModuli::V *v = seznam.UstvariVozlisce();
  T_JEZIKOVNIMODUL &m = v->vrednost;
  m.jezik = 0;
  m.langid = 0;
  m.locale = nullptr;
  m.pot.Nastavi(pot);
  m.modul = NaloziModul(m.pot);
  int32_t s;
  FSprostiLocale sprosti = nullptr;
  FVrniJezikModula vrni = nullptr;
  if (!m.modul) {
    seznam.UniciVozlisce(v);
    return NAPAKA_NALAGANJE;
  }
  vrni = reinterpret_cast<FVrniJezikModula>(GetProcAddress(m.modul, kIzvozJezikModula));
  sprosti = reinterpret_cast<FSprostiLocale>(GetProcAddress(m.modul, kIzvozSprostiLocale));
  if (!vrni || !sprosti) {
    s = NAPAKA_IZVOZIMODULA;
  } else if (vrni(&m.jezik, &m.langid, &m.locale) < 0) {
    s = NAPAKA_JEZIKMODULA;
  } else {
    // The display name, in a buffer that grows while the text fills it.
    size_t velikost = 128;
    char16_t *ime = nullptr;
    int n = -1;
    for (;;) {
      // The result goes into its own variable because a failed HeapReAlloc leaves the old block
      // allocated; ime still holds it for the HeapFree below.
      auto *novo =
          static_cast<char16_t *>(ime ? HeapReAlloc(VrniKopico(), 0, ime, velikost * sizeof(char16_t))
                                      : HeapAlloc(VrniKopico(), 0, velikost * sizeof(char16_t)));
      if (!novo) {
        n = -1;
        break;
      }
      ime = novo;
      n = LoadStringW(m.modul, 0, ime, static_cast<int>(velikost));
      // A result that fills the buffer may have been cut short. A name of 127 units in 128 is
      // therefore read again with 256, where it leaves room and is accepted.
      if (static_cast<size_t>(n) != velikost - 1) break;
      velikost = Rast(velikost);
      if (velikost > INT_MAX) {
        n = -1;
        break;
      }
    }
    if (!ime || n < 0) {
      s = NAPAKA_POMNILNIK;
    } else if (n == 0) {
      s = NAPAKA_IMEMODULA;
    } else {
      m.ime.Nastavi(ime, static_cast<size_t>(n));
      s = 0;
    }
    if (ime) HeapFree(VrniKopico(), 0, ime);
    if (s < 0) {
      // The function that releases the locale lives in the module, so it has to run before
      // FreeLibrary.
      sprosti(m.locale);
      m.locale = nullptr;
    } else if (m.jezik != zeleniJezik) {
      sprosti(m.locale);
      m.locale = nullptr;
      FreeLibrary(m.modul);
      m.modul = nullptr;
      // This result must not be negative: the entry stays in the list with its name, path and
      // langid, so that the module can be chosen and loaded later.
      s = OPOMBA_DRUGJEZIK;
    }
  }
  if (s < 0) {
    // m is part of the node, so the module is freed before the node goes.
    FreeLibrary(m.modul);
    seznam.UniciVozlisce(v);
    return s;
  }
  seznam.Dodaj(v);
  if (vnos) *vnos = &v->vrednost;
  return s;
}

int32_t PoisciJezikovneModule(RJezikovniModuli &seznam, const char16_t *mapa, const char16_t *vzorec,
                              int32_t zeleniJezik, T_JEZIKOVNIMODUL **vnos) {
  if (vnos) *vnos = nullptr;
  // Only modules next to this one are ever run: a module planted in another
  // folder, or reached through the pattern, is not even looked at.
  RNizU pot;
  if (!vzorec || !*vzorec || !MapaTegaModula(pot)) return NAPAKA_ARGUMENT;
  for (const char16_t *p = vzorec; *p; ++p)
    if (*p == u'/') return NAPAKA_ARGUMENT;
  if (mapa && *mapa && !EnakaMapa(mapa, pot)) return NAPAKA_ARGUMENT;
  // A root folder already ends in '/', so no second one is added.
  if (pot.VrniDolzino() && pot[pot.VrniDolzino() - 1] != u'/') pot += u"/";
  pot += vzorec;

  RIskalnikDatotek iskalnik;
  T_JEZIKOVNIMODUL *najden = nullptr;
  if (iskalnik.Poisci(pot.VrniNiz()) == 0) {
    T_VNOSDATOTEKE d;
    while (iskalnik.Naslednji(d) == 0) {
      if (d.atributi & FILE_ATTRIBUTE_DIRECTORY) continue;
      T_JEZIKOVNIMODUL *e;
      // Files that fail to load or lack the exports are passed over; they add no entry and do not
      // end the search.
      if (NaloziJezikovniModul(seznam, d.polnaPot, zeleniJezik, &e) == 0) {
        najden = e;
        zeleniJezik = -1;  // no later module stays loaded
      }
    }
  }
  // The test is on the list, not on this search, so entries the caller already had there count and
  // can be chosen below.
  if (!seznam.VrniPrvo()) return NAPAKA_NIMODULOV;
  if (najden) {
    if (vnos) *vnos = najden;
    return 0;
  }

  // Chosen by the user's language: the same LANGID, the same primary
  // language, English, or the first.
  WCHAR besedilo[8] = {};
  uint32_t uporabnik = 0;
  // The locale reports its language as hexadecimal digits: 0424 is built up as 0, 4, 0x42, 0x424.
  // If the call fails, the value stays 0.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, besedilo, 8) > 0)
    for (const WCHAR *p = besedilo; *p; ++p) {
      int c = *p;
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) break;
      uporabnik = uporabnik * 16 + static_cast<uint32_t>(d);
    }
  auto prvi = [&seznam](auto pogoj) -> T_JEZIKOVNIMODUL * {
    for (auto *v = seznam.VrniPrvo(); v; v = v->naslednje)
      if (pogoj(v->vrednost)) return &v->vrednost;
    return nullptr;
  };
  T_JEZIKOVNIMODUL *izbran = prvi([&](const T_JEZIKOVNIMODUL &m) { return m.langid == uporabnik; });
  // With a region above bit 10 present, the low 10 bits are compared: a user with 0x0C07 accepts a
  // module with 0x0407, since both have language 7.
  if (!izbran && (uporabnik >> 10))
    izbran = prvi([&](const T_JEZIKOVNIMODUL &m) { return (m.langid & 0x3FF) == (uporabnik & 0x3FF); });
  if (!izbran) izbran = prvi([](const T_JEZIKOVNIMODUL &m) { return (m.langid & 0x3FF) == 9; });
  // The list is known not to be empty here, so there is a first entry.
  if (!izbran) izbran = &seznam.VrniPrvo()->vrednost;
  // Loading can fail and leave modul null while the result stays the same, so callers have to look
  // at modul. The locale is not requested again for a module loaded this way.
  if (!izbran->modul) izbran->modul = NaloziModul(izbran->pot);
  if (vnos) *vnos = izbran;
  return OPOMBA_JEZIKUPORABNIKA;
}

int32_t SprostiJezikovneModule(RJezikovniModuli &seznam) {
  while (auto *v = seznam.VrniPrvo()) {
    T_JEZIKOVNIMODUL &m = v->vrednost;
    if (m.modul) {
      auto sprosti = reinterpret_cast<FSprostiLocale>(GetProcAddress(m.modul, kIzvozSprostiLocale));
      // The locale goes back while the module's code is still there to release it. Entries that
      // were unloaded or reloaded hold no locale and skip this.
      if (sprosti && m.locale) sprosti(m.locale);
      m.locale = nullptr;
      FreeLibrary(m.modul);
      m.modul = nullptr;
    }
    seznam.OdstraniPrvega();
  }
  return 0;
}

int32_t NaloziAliSprostiJezikovniModul(T_JEZIKOVNIMODUL *vnos, bool nalozi) {
  if (!vnos) return NAPAKA_ARGUMENT;
  if (nalozi) {
    if (vnos->modul) return OPOMBA_ZENALOZEN;
    vnos->modul = NaloziModul(vnos->pot);
    return vnos->modul ? 0 : NAPAKA_NALAGANJE;
  }
  if (!vnos->modul) return OPOMBA_NINALOZEN;
  // When freeing fails, the handle is kept and the entry still counts as loaded.
  if (!FreeLibrary(vnos->modul)) return NAPAKA_SPROSCANJEMODULA;
  vnos->modul = nullptr;
  return 0;
}

int PrimerjajJezikovnaModula(const T_JEZIKOVNIMODUL *a, const T_JEZIKOVNIMODUL *b) {
  const char16_t *x = a->ime.VrniNiz(), *y = b->ime.VrniNiz();
  // Folds A to Z alone and compares unit by unit, not by the rules of a language: Č and č stay
  // different. A name that is the beginning of another sorts first, because its final 0 is the
  // lowest value.
  auto nizka = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (;; ++x, ++y) {
    char16_t p = nizka(*x), q = nizka(*y);
    if (p != q) return p < q ? -1 : 1;
    if (!p) return 0;
  }
}
