/*
 * Reads, writes and deletes registry values through the key kept in the inherited handle field.
 * Most reads go through Preberi, which fetches type and bytes into a heap block; BesediloVrednosti
 * or BeriStevilo then converts those bytes. BeriSurovo instead fills the caller's buffer directly.
 * The typed writers all end in Zapisi. System errors become a status tied to the operation, and
 * callers here treat negative values as failures, while 0 and the notes count as success. Nothing
 * here locks, so sharing one object between threads needs a lock outside.
 */
#include "base/nastavitve/register.h"

#include <cstring>

#include "base/jedro/kopica.h"
#include "base/nizi/pretvorbe.h"
#include "platform/heap.h"

namespace {

// Null and INVALID_HANDLE_VALUE both count as no key, so neither reaches RegCloseKey.
bool JeKljuc(HKEY k) { return k && k != reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE); }

// Owns the bytes Preberi returns and frees them on every way out of a reader. Preberi leaves the
// pointer null when it fails, so nothing is freed twice.
struct Blok {
  BYTE *p = nullptr;
  ~Blok() {
    if (p) HeapFree(VrniKopico(), 0, p);
  }
};

// Units of a stored text up to its first NUL, never past its size.
size_t DolzinaBesedila(const BYTE *podatki, DWORD velikost) {
  // Stored text need not end in a NUL, so the size is the outer bound. An odd last byte is
  // dropped: 7 bytes give at most 3 units.
  size_t enot = velikost / 2;
  size_t n = 0;
  while (n < enot) {
    char16_t c;
    std::memcpy(&c, podatki + 2 * n, 2);
    if (!c) break;
    ++n;
  }
  return n;
}

// The text of a value already read: what BeriNiz gives for its type.
int32_t BesediloVrednosti(DWORD tip, const BYTE *podatki, DWORD velikost, RNizU &niz) {
  switch (tip) {
    case REG_SZ:
    case REG_MULTI_SZ: {
      size_t n = DolzinaBesedila(podatki, velikost);
      char16_t *p = niz.Pripravi(n);
      std::memcpy(p, podatki, n * 2);
      niz.NastaviDolzino(n);
      // The copy stopped at the first NUL, so a multi-string yields its first string alone, which
      // is noted as a conversion.
      return tip == REG_SZ ? 0 : OPOMBA_PRETVORJENO;
    }
    case REG_EXPAND_SZ: {
      size_t n = DolzinaBesedila(podatki, velikost);
      // A copy with a terminator of its own, because ExpandEnvironmentStringsW needs one and the
      // stored bytes may lack it.
      auto *surovo = static_cast<char16_t *>(HeapAlloc(VrniKopico(), 0, (n + 1) * 2));
      if (!surovo) return NAPAKA_POMNILNIK;
      std::memcpy(surovo, podatki, n * 2);
      surovo[n] = 0;
      // A first guess in units, not a limit; the loop below enlarges it when the expansion needs
      // more.
      DWORD prostor = velikost / 2 + 4096;
      int32_t rezultat = 0;
      for (;;) {
        auto *razsirjeno =
            static_cast<char16_t *>(HeapAlloc(VrniKopico(), 0, static_cast<SIZE_T>(prostor) * 2));
        if (!razsirjeno) {
          rezultat = NAPAKA_POMNILNIK;
          break;
        }
        // Returns the units needed including the terminator. A result above prostor means the text
        // did not fit, and the loop repeats with that size; it is a loop because the environment
        // may change between two calls.
        DWORD potrebno = ExpandEnvironmentStringsW(surovo, razsirjeno, prostor);
        if (potrebno == 0) {
          rezultat = PretvoriNapako(NAPAKA_BRANJE);
        } else if (potrebno > prostor) {
          HeapFree(VrniKopico(), 0, razsirjeno);
          prostor = potrebno;
          continue;
        } else {
          niz.Nastavi(razsirjeno, prostor);
        }
        HeapFree(VrniKopico(), 0, razsirjeno);
        break;
      }
      HeapFree(VrniKopico(), 0, surovo);
      return rezultat;
    }
    case REG_DWORD: {
      if (velikost != 4) return NAPAKA_VRSTAVREDNOSTI;
      uint32_t v;
      std::memcpy(&v, podatki, 4);
      // Written as an unsigned decimal, so the bytes FF FF FF FF become "4294967295".
      niz.Formatiraj(u"%I32u", nullptr, v);
      return OPOMBA_PRETVORJENO;
    }
    default: return NAPAKA_VRSTAVREDNOSTI;
  }
}

}  // namespace

RRegister::~RRegister() {
  // Before the handle owner's destructor, which knows no keys.
  if (JeKljuc(VrniKljuc())) RegCloseKey(VrniKljuc());
  // Nulled so that the base destructor does not close the registry key as an ordinary handle.
  rocaj = nullptr;
}

// The field is written only on success, so a failed open leaves the earlier key in place. A
// successful one overwrites it, so call Zapri first when a key is held.
int32_t RRegister::Odpri(HKEY stars, const char16_t *podkljuc, REGSAM dostop) {
  HKEY k;
  LONG e = RegOpenKeyExW(stars, podkljuc, 0, dostop, &k);
  if (e) return PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_ODPIRANJE);
  rocaj = reinterpret_cast<HANDLE>(k);
  return 0;
}

int32_t RRegister::PoisciKljuc(HKEY koren, const char16_t *podkljuc, REGSAM dostop,
                               const char16_t *vrednost) {
  Zapri();
  HKEY koreni[2] = {koren, nullptr};
  // Without a root the user's key is tried before the machine's, so a user setting wins over a
  // machine-wide one.
  if (!koren) {
    koreni[0] = HKEY_CURRENT_USER;
    koreni[1] = HKEY_LOCAL_MACHINE;
  }
  REGSAM pogledi[2] = {dostop, 0};
  int stPogledov = 1;
  constexpr REGSAM oba = KEY_WOW64_64KEY | KEY_WOW64_32KEY;
  // Both view flags together ask for two attempts: KEY_READ with both becomes plain KEY_READ, then
  // KEY_READ with KEY_WOW64_32KEY. With one flag or none, dostop is used as it is.
  if ((dostop & oba) == oba) {
    pogledi[0] = dostop & ~oba;
    pogledi[1] = (dostop & ~oba) | KEY_WOW64_32KEY;
    stPogledov = 2;
  }
  for (HKEY r : koreni) {
    if (!r) continue;
    // Both views of one root are tried before the next root. Any failure to open moves on, so a
    // key that exists but denies access also ends in NAPAKA_NIZADETKA.
    for (int i = 0; i < stPogledov; ++i) {
      HKEY k;
      if (RegOpenKeyExW(r, podkljuc, 0, pogledi[i], &k)) continue;
      // With no buffers passed, the query merely tests that the value exists.
      if (!vrednost || RegQueryValueExW(k, vrednost, nullptr, nullptr, nullptr, nullptr) == 0) {
        rocaj = reinterpret_cast<HANDLE>(k);
        return 0;
      }
      RegCloseKey(k);
    }
  }
  return NAPAKA_NIZADETKA;
}

// Opens the key when it already exists and does not tell the caller which of the two happened. As
// with Odpri, a key held before is overwritten.
int32_t RRegister::Ustvari(HKEY stars, const char16_t *podkljuc, REGSAM dostop) {
  HKEY k;
  LONG e =
      RegCreateKeyExW(stars, podkljuc, 0, nullptr, REG_OPTION_NON_VOLATILE, dostop, nullptr, &k, nullptr);
  if (e) return PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_ODPIRANJE);
  rocaj = reinterpret_cast<HANDLE>(k);
  return 0;
}

int32_t RRegister::Zapri() {
  HKEY k = VrniKljuc();
  // Forgotten before the close, so that even a failed close is not tried again by the destructor.
  rocaj = nullptr;
  if (!JeKljuc(k)) return OPOMBA_NIROCAJA;
  LONG e = RegCloseKey(k);
  return e ? PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_ZAPIRANJE) : 0;
}

int32_t RRegister::Podvoji(bool, HANDLE *izhod) {
  HKEY k = nullptr;
  // Opening with no sub-key name gives a new handle to the same key. It asks for the most access
  // allowed, so its rights may differ from the original's, and the inheritance argument has no
  // effect. The caller closes the result with RegCloseKey; with a null izhod the call only tests
  // that this works.
  LONG e = RegOpenKeyExW(VrniKljuc(), nullptr, 0, MAXIMUM_ALLOWED, &k);
  if (izhod) *izhod = e ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(k);
  if (e) return PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_PODVAJANJE);
  if (!izhod) RegCloseKey(k);
  return 0;
}

int32_t RRegister::Izprazni() {
  LONG e = RegFlushKey(VrniKljuc());
  return e ? PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_PRAZNJENJE) : 0;
}

int32_t RRegister::Preberi(const char16_t *ime, DWORD &tip, BYTE *&podatki, DWORD &velikost) {
  podatki = nullptr;
  LONG e = RegQueryValueExW(VrniKljuc(), ime, nullptr, &tip, nullptr, &velikost);
  if (e) return PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_NIDATOTEKE);
  for (;;) {
    // At least one byte is requested, so an empty value still gets a block and null can only mean
    // lack of memory.
    podatki = static_cast<BYTE *>(HeapAlloc(VrniKopico(), 0, velikost ? velikost : 1));
    if (!podatki) return NAPAKA_POMNILNIK;
    // n takes the block's size in and brings the value's size out. If 10 bytes were expected and
    // the value now has 24, the call gives ERROR_MORE_DATA with n = 24, and the next round
    // allocates 24. A value that shrank just lowers velikost.
    DWORD n = velikost;
    e = RegQueryValueExW(VrniKljuc(), ime, nullptr, &tip, podatki, &n);
    if (e != static_cast<LONG>(ERROR_MORE_DATA) || n <= velikost) {
      velikost = n;
      break;
    }
    // The value grew since its size was asked for.
    HeapFree(VrniKopico(), 0, podatki);
    velikost = n;
  }
  if (e) {
    HeapFree(VrniKopico(), 0, podatki);
    podatki = nullptr;
    return PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_BRANJE);
  }
  return 0;
}

int32_t RRegister::BeriNiz(const char16_t *ime, RNizU &niz) {
  DWORD tip, velikost;
  Blok b;
  int32_t s = Preberi(ime, tip, b.p, velikost);
  if (s < 0) return s;
  return BesediloVrednosti(tip, b.p, velikost, niz);
}

// The stored number of a DWORD or QWORD read; strings are parsed.
int32_t RRegister::BeriStevilo(const char16_t *ime, uint64_t &vrednost, bool dolgo) {
  DWORD tip, velikost;
  Blok b;
  int32_t s = Preberi(ime, tip, b.p, velikost);
  if (s < 0) return s;
  switch (tip) {
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
      if (velikost != 4) return NAPAKA_VRSTAVREDNOSTI;
      uint32_t v;
      std::memcpy(&v, b.p, 4);
      // The bytes 00 00 01 00 load as 0x10000 and become 256 after the swap.
      if (tip == REG_DWORD_BIG_ENDIAN) v = __builtin_bswap32(v);
      vrednost = v;
      // Widening a 32-bit value to 64 bits is noted as a conversion.
      return dolgo ? OPOMBA_PRETVORJENO : 0;
    }
    case REG_QWORD:
    case REG_BINARY: {
      // A 64-bit value is refused for a 32-bit read rather than cut, and binary data is accepted
      // only at exactly 8 bytes.
      if (!dolgo || velikost != 8) return NAPAKA_VRSTAVREDNOSTI;
      std::memcpy(&vrednost, b.p, 8);
      return 0;
    }
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ: {
      // From the bytes already read: a second read might find another value.
      RNizU niz;
      s = BesediloVrednosti(tip, b.p, velikost, niz);
      if (s < 0) return s;
      uint8_t zastavice = 0;
      uint64_t m, najvec;
      if (dolgo) {
        m = RazcleniCeloStevilo(niz.VrniNiz(), niz.VrniDolzino(), nullptr, 0, &zastavice);
        najvec = UINT64_MAX;
      } else {
        m = RazcleniCeloStevilo32(niz.VrniNiz(), niz.VrniDolzino(), nullptr, 0, &zastavice);
        najvec = UINT32_MAX;
      }
      bool minus = zastavice & RAZCLENI_MINUS;
      // Overflow is clamped to the end of the range on the side of its sign. Otherwise a negative
      // number wraps to the width asked for: "-1" read as a DWORD gives 4294967295.
      if (zastavice & RAZCLENI_PREKORACITEV)
        vrednost = minus ? 0 : najvec;
      else
        vrednost = (minus ? 0 - m : m) & najvec;  // a minus sign negates
      return OPOMBA_PRETVORJENO;
    }
    default: return NAPAKA_VRSTAVREDNOSTI;
  }
}

int32_t RRegister::BeriDWORD(const char16_t *ime, unsigned *vrednost) {
  uint64_t v = 0;
  int32_t s = BeriStevilo(ime, v, false);
  // The caller's variable is written only on success, so a default put there beforehand survives a
  // missing value. BeriQWORD does the same.
  if (s >= 0 && vrednost) *vrednost = static_cast<unsigned>(v);
  return s;
}

int32_t RRegister::BeriQWORD(const char16_t *ime, uint64_t *vrednost) {
  uint64_t v = 0;
  int32_t s = BeriStevilo(ime, v, true);
  if (s >= 0 && vrednost) *vrednost = v;
  return s;
}

int32_t RRegister::BeriVecNizov(const char16_t *ime, RDinTabela<char16_t> &seznam) {
  DWORD tip, velikost;
  Blok b;
  int32_t s = Preberi(ime, tip, b.p, velikost);
  if (s < 0) return s;
  if (tip == REG_MULTI_SZ) {
    size_t enot = velikost / 2;
    // Emptied only after the read succeeded, so a missing value leaves the old list untouched.
    seznam.OdstraniVse();
    if (seznam.Rezerviraj(enot, false) < 0) return NAPAKA_POMNILNIK;
    for (size_t i = 0; i < enot; ++i) {
      char16_t c;
      std::memcpy(&c, b.p + 2 * i, 2);
      seznam.Dodaj(c);
    }
    return 0;
  }
  RNizU niz;
  s = BesediloVrednosti(tip, b.p, velikost, niz);
  if (s < 0) return s;
  seznam.OdstraniVse();
  // Two more units for the string's own NUL and the one that closes the list: "ab" becomes a, b,
  // 0, 0.
  if (seznam.Rezerviraj(niz.VrniDolzino() + 2, false) < 0) return NAPAKA_POMNILNIK;
  for (size_t i = 0; i < niz.VrniDolzino(); ++i) seznam.Dodaj(niz[i]);
  seznam.Dodaj(u'\0');
  seznam.Dodaj(u'\0');
  return OPOMBA_PRETVORJENO;
}

int32_t RRegister::BeriVTok(const char16_t *ime, unsigned *tip, RTokPodatkov &tok) {
  DWORD t, velikost;
  Blok b;
  int32_t s = Preberi(ime, t, b.p, velikost);
  if (s < 0) return s;
  if (tip) *tip = t;
  tok.Pisi(b.p, velikost);
  // The result is the stream's state after the write, so a stream that could not take the bytes is
  // reported here.
  return tok.VrniStanje();
}

int32_t RRegister::BeriSurovo(const char16_t *ime, void *podatki, unsigned velikost, unsigned *tip,
                              size_t *dolzina) {
  DWORD t = REG_NONE, n = velikost;
  LONG e = RegQueryValueExW(VrniKljuc(), ime, nullptr, &t, static_cast<BYTE *>(podatki), &n);
  // Too small a buffer still reports type and size: a 20-byte value read into 8 bytes returns an
  // error status but sets dolzina to 20, enough for a second try.
  if (e == 0 || e == static_cast<LONG>(ERROR_MORE_DATA)) {
    if (tip) *tip = t;
    if (dolzina) *dolzina = n;
  }
  return e ? PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_BRANJE) : 0;
}

int32_t RRegister::Zapisi(const char16_t *ime, DWORD tip, const void *podatki, size_t velikost) {
  // The system takes a 32-bit size; without this check 4 GiB plus 4 bytes would be cut to 4.
  if (velikost > UINT32_MAX) return NAPAKA_ARGUMENT;
  LONG e = RegSetValueExW(VrniKljuc(), ime, 0, tip, static_cast<const BYTE *>(podatki),
                          static_cast<DWORD>(velikost));
  return e ? PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_PISANJE) : 0;
}

int32_t RRegister::ZapisiDWORD(const char16_t *ime, unsigned vrednost) {
  uint32_t v = vrednost;
  return Zapisi(ime, REG_DWORD, &v, 4);
}

int32_t RRegister::ZapisiQWORD(const char16_t *ime, uint64_t vrednost) {
  return Zapisi(ime, REG_QWORD, &vrednost, 8);
}

int32_t RRegister::ZapisiNiz(const char16_t *ime, const char16_t *niz, bool razsiri) {
  static const char16_t prazen = 0;
  if (!niz) niz = &prazen;
  size_t n = DolzinaDo(niz, SIZE_MAX);
  if (n > UINT32_MAX / 2) return NAPAKA_ARGUMENT;
  // The terminator is stored too, so "ab" takes 6 bytes. A null text is written as an empty
  // string.
  return Zapisi(ime, razsiri ? REG_EXPAND_SZ : REG_SZ, niz, (n + 1) * 2);
}

int32_t RRegister::ZapisiBinarno(const char16_t *ime, const void *podatki, unsigned velikost) {
  return Zapisi(ime, REG_BINARY, podatki, velikost);
}

int32_t RRegister::ZapisiVecNizov(const char16_t *ime, const char16_t *seznam) {
  static const char16_t prazen = 0;
  if (!seznam) seznam = &prazen;
  // Each step passes one string and its NUL. For "ab", "c" and the closing NUL, enot goes 0, 3, 5
  // and 6 units are written. An empty string ends the list, so none can stand inside it; a null
  // list is stored as a single NUL.
  size_t enot = 0;
  while (seznam[enot]) enot += DolzinaDo(seznam + enot, SIZE_MAX) + 1;
  if (enot >= UINT32_MAX / 2) return NAPAKA_ARGUMENT;
  return Zapisi(ime, REG_MULTI_SZ, seznam, (enot + 1) * 2);
}

int32_t RRegister::BrisiVrednost(const char16_t *ime) {
  LONG e = RegDeleteValueW(VrniKljuc(), ime);
  return e ? PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_BRISANJE) : 0;
}

// Works depth first: the sub-keys go by recursion, then the key itself, because RegDeleteKeyW
// refuses a key that still has sub-keys.
int32_t RRegister::BrisiDrevo(const char16_t *podkljuc) {
  RRegister zacasen;
  int32_t s = zacasen.Odpri(VrniKljuc(), podkljuc, KEY_SET_VALUE | KEY_ENUMERATE_SUB_KEYS);
  if (s < 0) return s;
  constexpr DWORD prostor = 261;
  auto *ime = static_cast<char16_t *>(HeapAlloc(VrniKopico(), 0, prostor * 2));
  if (!ime) return NAPAKA_POMNILNIK;  // the temporary key closes itself
  for (DWORD indeks = 0;;) {
    // Reset on every round, because the call replaces it with the length of the name found.
    DWORD n = prostor;
    LONG e = RegEnumKeyExW(zacasen.VrniKljuc(), indeks, ime, &n, nullptr, nullptr, nullptr, nullptr);
    if (e == static_cast<LONG>(ERROR_NO_MORE_ITEMS)) break;
    // A deleted sub-key's successor moves into its index; one that cannot
    // be deleted is passed over, and the final delete reports it.
    if (e != 0 || zacasen.BrisiDrevo(ime) < 0) ++indeks;
  }
  HeapFree(VrniKopico(), 0, ime);
  // Closed before the delete, since a deleted key lingers until its last handle is closed.
  zacasen.Zapri();
  LONG e = RegDeleteKeyW(VrniKljuc(), podkljuc);
  return e ? PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_BRISANJE) : 0;
}

int32_t RRegister::VrniImePodkljuca(unsigned indeks, RNizU &ime) {
  constexpr DWORD prostor = 4096;
  // The name is written straight into the string's own buffer; on failure the string is left
  // empty.
  char16_t *p = ime.Pripravi(prostor);
  DWORD n = prostor;
  LONG e = RegEnumKeyExW(VrniKljuc(), indeks, p, &n, nullptr, nullptr, nullptr, nullptr);
  if (e) {
    ime.NastaviDolzino(0);
    return PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_NINAJDENO);
  }
  ime.NastaviDolzino(n);
  return 0;
}

int32_t RRegister::CakajSpremembo(unsigned filter) {
  // Blocks the calling thread until something changes. Bit 31 is split off for the sub-tree
  // argument: 0x80000004 watches the whole tree with filter 4.
  LONG e = RegNotifyChangeKeyValue(VrniKljuc(), (filter >> 31) != 0, filter & 0x7FFFFFFFu, nullptr, FALSE);
  return e ? PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_OBVESTILOREGISTRA) : 0;
}

int32_t RRegister::NarociSpremembo(unsigned filter, HANDLE dogodek) {
  // Returns at once and the event is signalled on a change. One call covers one change, so it must
  // be repeated to go on watching.
  LONG e = RegNotifyChangeKeyValue(VrniKljuc(), (filter >> 31) != 0, filter & 0x7FFFFFFFu, dogodek, TRUE);
  return e ? PretvoriKodoNapake(static_cast<uint32_t>(e), NAPAKA_OBVESTILOREGISTRA) : 0;
}
