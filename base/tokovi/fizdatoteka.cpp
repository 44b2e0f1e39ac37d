/*
 * Moves bytes and attributes through Win32 handles and turns system errors into status codes. The
 * handle sits in a virtual base, so the stream part and the disk-file part work on the same one.
 * The two wrappers at the end put a block cache or a converter in front of a stream that is their
 * own member; they attach it in the constructor body and must detach it in the destructor body,
 * while that member still exists.
 */
#include "base/tokovi/fizdatoteka.h"

#include "base/jedro/datum.h"

#include "platform/kernel.h"

namespace {

constexpr DWORD kKos = 0x1F80000;  // the largest piece one system call moves

// The statuses of a structured exception inside a system read or write.
int32_t NapakaBranja(int32_t privzeto) {
  // ERROR_NOACCESS means the system could not reach the caller's memory, so it is reported like an
  // exception during the copy.
  return GetLastError() == ERROR_NOACCESS ? NAPAKA_IZJEMABRANJE : PretvoriNapako(privzeto);
}
int32_t NapakaPisanja(int32_t privzeto) {
  return GetLastError() == ERROR_NOACCESS ? NAPAKA_IZJEMAPISANJE : PretvoriNapako(privzeto);
}

void Razdeli(uint64_t v, DWORD &spodaj, DWORD &zgoraj) {
  spodaj = static_cast<DWORD>(v);
  zgoraj = static_cast<DWORD>(v >> 32);
}

}  // namespace

int64_t CasIzFiletime(const FILETIME &ft) { return RDatum(ft).vrednost; }

FILETIME FiletimeIzCasa(int64_t cas) {
  // FILETIME counts 100 ns ticks from 1601, 10000 to a millisecond. The constant is that starting
  // point on RDatum's scale, so a time of exactly that many ticks becomes 0.
  auto t = static_cast<uint64_t>(cas * 10000 - 0x1BA5CC884F568000LL);
  return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

// ---- RSisTokPodatkov ----

RSisTokPodatkov::RSisTokPodatkov(HANDLE rocaj) : RSisElement(rocaj) {}

// A handle still held here is let go, not closed. RFizDatoteka's destructor runs before this one
// and closes its file first.
RSisTokPodatkov::~RSisTokPodatkov() {
  if (ImaRocaj()) RSisTokPodatkov::Izpusti();
}

// Keeps reading until n bytes have come, so short reads, as from a pipe, are joined. The count can
// be positive while the status is an error: asked for 100 with 60 left, it returns 60 and
// NAPAKA_KONECPODATKOV. With n of 0 the status is left as it was.
size_t RSisTokPodatkov::Beri(void *medpomnilnik, size_t n) {
  auto *p = static_cast<unsigned char *>(medpomnilnik);
  size_t prebranih = 0;
  DWORD kos = kKos;
  while (prebranih < n) {
    DWORD zahteva = n - prebranih < kos ? static_cast<DWORD>(n - prebranih) : kos;
    DWORD dobljenih = 0;
    if (!ReadFile(rocaj, p + prebranih, zahteva, &dobljenih, nullptr)) {
      // One oversized transfer can exhaust system resources, so the piece drops to 64 KiB for the
      // rest of this call. The same error at that size is final.
      if (GetLastError() == ERROR_NO_SYSTEM_RESOURCES && kos > 65536) {
        kos = 65536;
        continue;
      }
      NastaviStanje(NapakaBranja(NAPAKA_BRANJE));
      break;
    }
    if (dobljenih == 0) {
      NastaviStanje(NAPAKA_KONECPODATKOV);
      break;
    }
    NastaviStanje(0);
    prebranih += dobljenih;
  }
  return prebranih;
}

size_t RSisTokPodatkov::Pisi(const void *podatki, size_t n) {
  const auto *p = static_cast<const unsigned char *>(podatki);
  size_t zapisanih = 0;
  while (zapisanih < n) {
    DWORD zahteva = n - zapisanih < kKos ? static_cast<DWORD>(n - zapisanih) : kKos;
    DWORD w = 0;
    if (!WriteFile(rocaj, p + zapisanih, zahteva, &w, nullptr)) {
      // Bytes written before the failure still count, so the caller knows how far the data got.
      zapisanih += w;
      NastaviStanje(NapakaPisanja(NAPAKA_PISANJE));
      break;
    }
    zapisanih += w;
    NastaviStanje(0);
  }
  return zapisanih;
}

int32_t RSisTokPodatkov::Izprazni() {
  NastaviStanje(FlushFileBuffers(rocaj) ? 0 : PretvoriNapako(NAPAKA_PRAZNJENJE));
  return VrniStanje();
}

int32_t RSisTokPodatkov::Zapri() {
  // The handle part reports through its return value and the stream part through the status, so
  // the result is stored as well as returned.
  NastaviStanje(RSisElement::Zapri());
  return VrniStanje();
}

int32_t RSisTokPodatkov::Prevzemi(HANDLE h) {
  NastaviStanje(RSisElement::Prevzemi(h));
  return VrniStanje();
}

HANDLE RSisTokPodatkov::Izpusti() {
  NastaviStanje(0);
  return RSisElement::Izpusti();
}

DWORD RSisTokPodatkov::VrniAtribute() {
  BY_HANDLE_FILE_INFORMATION i;
  // A failed query gives 0 and leaves the status alone. A file without special attributes reports
  // FILE_ATTRIBUTE_NORMAL, so 0 is not mistaken for one.
  return GetFileInformationByHandle(rocaj, &i) ? i.dwFileAttributes : 0;
}

namespace {
// A template because the by-handle and by-path structures are unrelated types that share these
// field names. Null output pointers are skipped.
template <class Podatki>
void Izpolni(const Podatki &d, DWORD *atributi, int64_t *ustvarjeno, int64_t *dostop, int64_t *spremenjeno,
             uint64_t *velikost) {
  if (atributi) *atributi = d.dwFileAttributes;
  if (ustvarjeno) *ustvarjeno = CasIzFiletime(d.ftCreationTime);
  if (dostop) *dostop = CasIzFiletime(d.ftLastAccessTime);
  if (spremenjeno) *spremenjeno = CasIzFiletime(d.ftLastWriteTime);
  // Widened before the shift, or the high half would be lost: high 1 and low 5 give 4294967301.
  if (velikost) *velikost = (uint64_t(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

int32_t Neuspeh(DWORD *atributi, int64_t *ustvarjeno, int64_t *dostop, int64_t *spremenjeno,
                uint64_t *velikost) {
  // The system error is translated first, before other work can replace it. The outputs then get
  // defined values, 0 or BREZ_CASA.
  int32_t s = PretvoriNapako(NAPAKA_BRANJEATRIBUTOV);
  if (atributi) *atributi = 0;
  if (velikost) *velikost = 0;
  for (int64_t *c : {ustvarjeno, dostop, spremenjeno})
    if (c) *c = BREZ_CASA;
  return s;
}
}  // namespace

int32_t RSisTokPodatkov::VrniPodatke(DWORD *atributi, int64_t *ustvarjeno, int64_t *dostop,
                                     int64_t *spremenjeno, uint64_t *velikost) {
  BY_HANDLE_FILE_INFORMATION i;
  if (!GetFileInformationByHandle(rocaj, &i))
    return Neuspeh(atributi, ustvarjeno, dostop, spremenjeno, velikost);
  Izpolni(i, atributi, ustvarjeno, dostop, spremenjeno, velikost);
  return 0;
}

DWORD VrniAtributeDatoteke(const char16_t *pot) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  return GetFileAttributesExW(pot, GetFileExInfoStandard, &d) ? d.dwFileAttributes : 0;
}

int32_t VrniPodatkeDatoteke(const char16_t *pot, DWORD *atributi, int64_t *ustvarjeno, int64_t *dostop,
                            int64_t *spremenjeno, uint64_t *velikost) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!GetFileAttributesExW(pot, GetFileExInfoStandard, &d))
    return Neuspeh(atributi, ustvarjeno, dostop, spremenjeno, velikost);
  Izpolni(d, atributi, ustvarjeno, dostop, spremenjeno, velikost);
  return 0;
}

int32_t NastaviAtributeDatoteke(const char16_t *pot, DWORD maska, DWORD vrednosti) {
  if (maska & (FILE_ATTRIBUTE_COMPRESSED | FILE_ATTRIBUTE_SPARSE_FILE | FILE_ATTRIBUTE_ENCRYPTED)) {
    RFizDatoteka d(pot, 0);
    if (d.ImaRocaj()) {
      DWORD vrnjenih;
      if (maska & FILE_ATTRIBUTE_COMPRESSED) {
        uint16_t oblika = (vrednosti & FILE_ATTRIBUTE_COMPRESSED) ? 1 : 0;
        DeviceIoControl(d.Rocaj(), FSCTL_SET_COMPRESSION, &oblika, sizeof oblika, nullptr, 0, &vrnjenih,
                        nullptr);
      }
      if (maska & vrednosti & FILE_ATTRIBUTE_SPARSE_FILE)
        DeviceIoControl(d.Rocaj(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &vrnjenih, nullptr);
    }
  }
  DWORD zdaj = GetFileAttributesW(pot);
  if (zdaj == INVALID_FILE_ATTRIBUTES) return PretvoriNapako(NAPAKA_NASTAVITEVATRIBUTOV);
  constexpr DWORD kNespremenljivi = 0x4A14;
  // Only bits in maska change: 0x21 now, with maska 0x01 and vrednosti 0, gives 0x20. The
  // kNespremenljivi bits are taken out last, whatever the mask says.
  DWORD novi = ((zdaj & ~maska) | (maska & vrednosti)) & ~kNespremenljivi;
  return SetFileAttributesW(pot, novi) ? 0 : PretvoriNapako(NAPAKA_NASTAVITEVATRIBUTOV);
}

// ---- RFizDatoteka ----

RFizDatoteka::RFizDatoteka(HANDLE rocaj) : RSisElement(rocaj), RSisTokPodatkov(rocaj) {}

// A constructor returns nothing, so the outcome of opening is found in VrniStanje or ImaRocaj.
RFizDatoteka::RFizDatoteka(const char16_t *pot, T_NACINODPIRANJA nacin) { Odpri(pot, nacin); }

RFizDatoteka::~RFizDatoteka() {
  // Unlike the plain handle stream, a disk file closes the handle it holds, even one passed to its
  // constructor.
  if (ImaRocaj()) RSisTokPodatkov::Zapri();
}

int32_t RFizDatoteka::Odpri(const char16_t *pot, T_NACINODPIRANJA nacin) {
  DWORD dostop = 0;
  if (nacin & NACIN_BERI) dostop |= GENERIC_READ;
  if (nacin & NACIN_PISI) dostop |= GENERIC_WRITE;
  if (nacin & NACIN_PISI_ATRIBUTE) dostop |= FILE_WRITE_ATTRIBUTES;
  DWORD deljenje = 0;
  if (nacin & NACIN_DELI_BRANJE) deljenje |= FILE_SHARE_READ;
  if (nacin & NACIN_DELI_PISANJE) deljenje |= FILE_SHARE_WRITE;
  if (nacin & NACIN_DELI_BRISANJE) deljenje |= FILE_SHARE_DELETE;
  // Without NACIN_USTVARI the file must exist. With it, an existing file is emptied unless
  // NACIN_OBSTOJECO is set too: 0x42 truncates, 0xC2 keeps the contents.
  DWORD nastanek = !(nacin & NACIN_USTVARI)    ? OPEN_EXISTING
                   : (nacin & NACIN_OBSTOJECO) ? OPEN_ALWAYS
                                               : CREATE_ALWAYS;
  DWORD zastavice = FILE_ATTRIBUTE_NORMAL;
  if (nacin & NACIN_TAKOJ_PISI) zastavice |= FILE_FLAG_WRITE_THROUGH;
  // Unbuffered access obliges the caller to use sector-aligned positions, lengths and buffers.
  if (nacin & NACIN_BREZ_PREDPOMNJENJA) zastavice |= FILE_FLAG_NO_BUFFERING;
  if (nacin & NACIN_NAKLJUCNO) zastavice |= FILE_FLAG_RANDOM_ACCESS;
  if (nacin & NACIN_ZAPOREDNO) zastavice |= FILE_FLAG_SEQUENTIAL_SCAN;
  // Windows needs this flag to open a directory.
  if (nacin & NACIN_VARNOSTNO) zastavice |= FILE_FLAG_BACKUP_SEMANTICS;
  // Child processes can inherit the handle unless NACIN_NEDEDOVAN is given.
  SECURITY_ATTRIBUTES varnost{sizeof(SECURITY_ATTRIBUTES), nullptr, (nacin & NACIN_NEDEDOVAN) ? FALSE : TRUE};
  HANDLE h = CreateFileW(pot, dostop, deljenje, &varnost, nastanek, zastavice, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    NastaviStanje(PretvoriNapako(NAPAKA_ODPIRANJE));
    return VrniStanje();
  }
  rocaj = h;
  NastaviStanje(0);
  // The move happens once, at opening; this is no append mode, and a later Premakni can send
  // writes elsewhere.
  if (nacin & NACIN_NA_KONEC) {
    Premakni(0, 2);
    if (VrniStanje() < 0) return VrniStanje();
    NastaviStanje(0);
  }
  return 0;
}

// Without a handle the result is 0, which is also a valid position, so callers must look at the
// status. A failed move gives -1.
int64_t RFizDatoteka::Premakni(int64_t odmik, int izhodisce) {
  if (!ImaRocaj()) {
    NastaviStanje(NAPAKA_ROCAJ);
    return 0;
  }
  LONGLONG nov = 0;
  // Failure is judged by the last error too, so an old code must not linger. The values 0, 1 and 2
  // of izhodisce equal FILE_BEGIN, FILE_CURRENT and FILE_END and need no translation.
  SetLastError(0);
  if (!SetFilePointerEx(rocaj, odmik, &nov, static_cast<DWORD>(izhodisce)) && GetLastError() != 0) {
    NastaviStanje(PretvoriNapako(NAPAKA_POZICIJA));
    return -1;
  }
  NastaviStanje(0);
  return nov;
}

int64_t RFizDatoteka::VrniPolozaj() {
  if (!ImaRocaj()) {
    NastaviStanje(NAPAKA_ROCAJ);
    return 0;
  }
  LONGLONG p = 0;
  // A move by 0 from the current position changes nothing and reports where the pointer stands.
  if (!SetFilePointerEx(rocaj, 0, &p, FILE_CURRENT)) {
    NastaviStanje(NAPAKA_POZICIJA);
    return -1;
  }
  NastaviStanje(0);
  return p;
}

int32_t RFizDatoteka::Zakleni(uint64_t odmik, uint64_t dolzina) {
  DWORD os, oz, ds, dz;
  // LockFile takes 64-bit values in halves: offset 0x100000002 becomes os 2 and oz 1. It does not
  // wait, so a conflicting lock fails at once. Unlocking must name the same range.
  Razdeli(odmik, os, oz);
  Razdeli(dolzina, ds, dz);
  NastaviStanje(LockFile(rocaj, os, oz, ds, dz) ? 0 : NAPAKA_CAKANJE);
  return VrniStanje();
}

int32_t RFizDatoteka::Odkleni(uint64_t odmik, uint64_t dolzina) {
  DWORD os, oz, ds, dz;
  Razdeli(odmik, os, oz);
  Razdeli(dolzina, ds, dz);
  NastaviStanje(UnlockFile(rocaj, os, oz, ds, dz) ? 0 : NAPAKA_SPROSCANJE);
  return VrniStanje();
}

int64_t RFizDatoteka::VrniVelikost() {
  LONGLONG v;
  // Failure shows only as -1, with the status untouched; BeriVse and VrniSafeArray check for it by
  // comparison.
  return GetFileSizeEx(rocaj, &v) ? v : -1;
}

int32_t RFizDatoteka::Skrajsaj() {
  // The end is set at the current file pointer, so the caller moves there first.
  NastaviStanje(SetEndOfFile(rocaj) ? 0 : PretvoriNapako(NAPAKA_SKRAJSANJE));
  return VrniStanje();
}

int64_t RFizDatoteka::VrniCas(int katerega) {
  FILETIME t[3];
  // 0 is creation, 1 access, 2 last write. A null pointer skips a time, so only t[katerega] is
  // filled.
  if (!GetFileTime(rocaj, katerega == 0 ? &t[0] : nullptr, katerega == 1 ? &t[1] : nullptr,
                   katerega == 2 ? &t[2] : nullptr))
    return BREZ_CASA;
  return CasIzFiletime(t[katerega]);
}

int32_t RFizDatoteka::NastaviCas(int katerega, int64_t cas) {
  FILETIME ft = FiletimeIzCasa(cas);
  // Null pointers leave the other two times as they are.
  BOOL ok = SetFileTime(rocaj, katerega == 0 ? &ft : nullptr, katerega == 1 ? &ft : nullptr,
                        katerega == 2 ? &ft : nullptr);
  return ok ? 0 : PretvoriNapako(NAPAKA_CASDATOTEKE);
}

int64_t RFizDatoteka::VrniCasUstvaritve() { return VrniCas(0); }
int64_t RFizDatoteka::VrniCasDostopa() { return VrniCas(1); }
int64_t RFizDatoteka::VrniCasSpremembe() { return VrniCas(2); }
int32_t RFizDatoteka::NastaviCasUstvaritve(int64_t cas) { return NastaviCas(0, cas); }
int32_t RFizDatoteka::NastaviCasDostopa(int64_t cas) { return NastaviCas(1, cas); }
int32_t RFizDatoteka::NastaviCasSpremembe(int64_t cas) { return NastaviCas(2, cas); }

// ---- RMedFizDatoteka ----

RMedFizDatoteka::RMedFizDatoteka(HANDLE rocaj, size_t velikostBloka) : datoteka_(rocaj) {
  // The virtual base is built before datoteka_, so the file can only be attached here in the body.
  Pripni(&datoteka_, velikostBloka);
}

// Changing part of a block means loading the block first, so write access brings read access with
// it: mode 0x0002 becomes 0x0003.
RMedFizDatoteka::RMedFizDatoteka(const char16_t *pot, T_NACINODPIRANJA nacin, size_t velikostBloka)
    : datoteka_(pot, (nacin & NACIN_PISI) ? nacin | NACIN_BERI : nacin) {
  // Saved now because Pripni asks for the position, which overwrites the file's status. A failed
  // open then takes precedence over whatever Pripni reported.
  int32_t odprtje = datoteka_.VrniStanje();
  Pripni(&datoteka_, velikostBloka);
  if (odprtje < 0) NastaviStanje(odprtje);
}

RMedFizDatoteka::~RMedFizDatoteka() {
  // Detaching writes back a changed block, so it must come before the close. It cannot be left to
  // the base destructor, which runs after datoteka_ is gone.
  if (notranja_) Odpni();
  if (datoteka_.ImaRocaj()) datoteka_.Zapri();
}

int32_t RMedFizDatoteka::Odpri(const char16_t *pot, T_NACINODPIRANJA nacin) {
  int32_t s = datoteka_.Odpri(pot, nacin);
  // The cache takes over the file's starting position, which is not 0 with NACIN_NA_KONEC. This
  // move resets the status, so s is stored afterwards.
  if (s >= 0) RMedpomnilnik::Premakni(datoteka_.VrniPolozaj(), 0);
  NastaviStanje(s);
  return s;
}

int32_t RMedFizDatoteka::Zapri() {
  // The block has to be written while the handle is open. The file stays attached, unlike in
  // RMedpomnilnik::Zapri, so that Odpri can be used again.
  IzprazniInOpusti();
  Premakni(0, 0);
  NastaviStanje(datoteka_.Zapri());
  return VrniStanje();
}

// ---- RIzrSisTokPodatkov ----

RIzrSisTokPodatkov::RIzrSisTokPodatkov(HANDLE rocaj, size_t velikostBranja, size_t velikostPisanja)
    : RIzravnalnik(nullptr, velikostBranja, velikostPisanja) {
  // The converter base is built with a null stream because tok_ does not exist yet at that point.
  tok_.Prevzemi(rocaj);
  RIzravnalnik::Pripni(&tok_);
}

RIzrSisTokPodatkov::~RIzrSisTokPodatkov() {
  // The converter base outlives tok_, so it has to be detached here.
  if (notranji_) RIzravnalnik::Odpni();
  tok_.Izpusti();  // the owner closes the handle
}
