/*
 * A crashing thread hands its exception pointers over a channel to a waiting handler thread, which
 * writes the crash as a deflated report, tries to send it and falls back to a pair of files in the
 * temporary folder. Sending and saving both go through ZapisiPorocilo, which reads izjema_ and
 * sled_, so these must be set before it runs. Write errors are not returned by the single writes:
 * they stay in the status of kodirnik_, which is checked between the sections. The members serve
 * one report at a time.
 */
#include "base/porocila/rokovalnik.h"

#include <cstring>

#include "base/jedro/proces.h"
#include "base/jedro/zagon.h"
#include "base/porocila/izjeme.h"
#include "base/viri/viri.h"
#include "platform/codepage.h"
#include "platform/crashhandoff.h"
#include "platform/dbghelp.h"
#include "platform/file.h"
#include "platform/kernel.h"
#include "platform/msgbox.h"
#include "platform/tempdir.h"

namespace {

constexpr LANGID kJezik = 0x0400;
constexpr size_t kNajvecImena = 260;
constexpr DWORD kNajvecOkvirjev = 256;
constexpr size_t kNajvecPrikazano = 100;
// Far more reports than a folder ever holds: the numbering gives up there.
constexpr uint64_t kNajvecStevilk = 100000;
// Records chained behind the crash's own, at most.
constexpr DWORD kNajvecZapisov = 32;
// Never follow a link where a report goes.
constexpr DWORD kBrezPovezav = 0x00200000u;
// What ShraniEno says when a new file's name is taken.
constexpr int32_t kObstaja = 1;

// Takes what follows the last slash, or the whole path when there is none: "/usr/lib/libm.so"
// gives "libm.so". Names longer than kNajvecImena units are cut there.
size_t ImeIzPoti(const char *pot, RNizU &ime) {
  const char *zadnji = std::strrchr(pot, '/');
  const char *zacetek = zadnji ? zadnji + 1 : pot;
  ime.Nastavi(zacetek, std::strlen(zacetek), CP_UTF8);
  if (ime.VrniDolzino() > kNajvecImena) ime.NastaviDolzino(kNajvecImena);
  return ime.VrniDolzino();
}

}  // namespace

RRokovalnikIzjem::RRokovalnikIzjem()
    : RNit(INVALID_HANDLE_VALUE),
      datoteka_(INVALID_HANDLE_VALUE, 4096),
      kodirnik_(9, 4096, nullptr),
      izravnalnik_(nullptr, 4096, 4096) {
  // The program's name is fetched now, ahead of any crash, so that the message text later only
  // reads program_.
  VrniImeModula(nullptr, program_);
}

RRokovalnikIzjem::~RRokovalnikIzjem() {
  if (pripravljen_) {
    // The order matters: the handler thread waits on the channel, so its wait is ended first, the
    // thread gets a second to return, and only then is the channel closed.
    StopCrashWait();
    if (ImaRocaj() && Cakaj(1000) != 0) Prekini(1);
    Zapri();
    CloseCrashChannel();
  }
}

// A second call does nothing. The channel is opened before the thread that waits on it, and closed
// again if the thread does not start. pripravljen_ is set only once both exist, because
// ObdelajIzjemo takes it as leave to hand a crash over.
int32_t RRokovalnikIzjem::Pripravi() {
  if (pripravljen_) return 0;
  InstallStructuredExceptionHandling();
  if (!OpenCrashChannel()) return PretvoriNapako(NAPAKA_ZAGONNITI);
  const int32_t s = Zazeni(nullptr, 0, 0);
  if (s < 0) {
    CloseCrashChannel();
    return s;
  }
  pripravljen_ = true;
  VarujNiti();
  return 0;
}

size_t RRokovalnikIzjem::VrniImeModula(HMODULE modul, RNizU &ime) {
  ime.Pocisti();
  RNizA pot;
  if (VrniPotModula(modul, pot) < 0 || pot.JePrazen()) return 0;
  return ImeIzPoti(pot.VrniNiz(), ime);
}

// ---- taking over a crash ----

void RRokovalnikIzjem::ObdelajIzjemo(EXCEPTION_POINTERS *izjema) {
  // Exceptions raised with IZJEMA_BREZPOROCILA are meant to pass without a report.
  if (!izjema || !izjema->ExceptionRecord || izjema->ExceptionRecord->ExceptionCode == IZJEMA_BREZPOROCILA)
    return;
  LONG rezultat = 0;
  const DWORD izid =
      pripravljen_ ? HandOverCrash(izjema, kCakanjeZacetka, kNajdaljeObdelava, &rezultat) : CRASH_NO_CHANNEL;
  // CRASH_NOT_FINISHED counts as taken too: the handler thread may still be working with izjema_
  // and kodirnik_, and saving here would use the same members at the same time.
  if (izid == CRASH_HANDED || izid == CRASH_NOT_FINISHED) return;
  // No handler thread took it. Writing files is no work for a signal
  // handler: only a raised exception is saved here, without the texts.
  if (InFaultHandler()) return;
  izjema_ = izjema;
  // Emptied so that no texts of an earlier crash are left for this report; this path does not copy
  // new ones.
  sled_.OdstraniVse();
  status_ = ShraniPorocili(false);
}

// The pointers taken over belong to the crashed thread, which stays blocked in HandOverCrash
// meanwhile. CompleteHandedCrash therefore comes last, after the report is dealt with, and carries
// status_ back. A timeout just waits again; any other result that is not a crash ends the thread.
uint32_t RRokovalnikIzjem::ObdelajVNiti() {
  OznaciNitRokovalnika();
  for (;;) {
    HANDED_CRASH predaja{};
    const DWORD r = WaitForHandedCrash(&predaja, INFINITE);
    if (r == CRASH_WAIT_TIMEOUT) continue;
    if (r != CRASH_WAIT_CRASH) return 0;
    izjema_ = predaja.Pointers;
    ObdelajPrevzeto();
    CompleteHandedCrash(predaja, status_);
  }
}

// Shows whatever sporocilo_ holds at the moment, so the caller builds the text first. The caption
// comes from the library's own resources.
int RRokovalnikIzjem::Pokazi(UINT slog) {
  RNizU naslov;
  NaloziNizVira(ModulOsnove(), 28657, naslov, kJezik);
  MSGBOXPARAMSW p{};
  p.cbSize = 80;
  p.hInstance = ModulOsnove();
  p.lpszText = sporocilo_.VrniNiz();
  p.lpszCaption = naslov.VrniNiz();
  p.dwStyle = slog;
  p.dwLanguageId = kJezik;
  return MessageBoxIndirectW(&p);
}

void RRokovalnikIzjem::ObdelajPrevzeto() {
  // The crash lock keeps the texts still while they are copied; a crash
  // inside an adder leaves it with the crashed thread, and the report then
  // goes without them.
  RNevarenOdsek &kljucavnica = VrniKljucavnicoIzjem();
  // Remembered because the handling goes on without the lock as well; it may be released only if
  // it was obtained, and on each way out.
  const bool drzim = kljucavnica.Cakaj(kCakanjeKljucavnice) >= 0;
  // The global exception thread's pass over earlier reports comes first.
  RIzjemeGlobalnaNit *nit = VrniNitIzjem();
  // If the pass outlasts kCakanjeGlobalneNiti, the handling ends here with NAPAKA_CAKANJE and no
  // report is written.
  if (nit && nit->ImaRocaj() && nit->Cakaj(kCakanjeGlobalneNiti) != 0) {
    if (drzim) kljucavnica.Sprosti();
    status_ = NAPAKA_CAKANJE;
    return;
  }
  sled_.OdstraniVse();
  if (drzim) KopirajSledNapake(sled_);

  // Starts at a value that is no HTTP status, so the comparisons with 449 and 200 cannot match
  // before an exchange has set it.
  int32_t http = -1;
  bool prilozi = false;
  const HMODULE viri = ModulOsnove();
  // Decided once for the whole crash: both the question and the closing message depend on it.
  // Without windows prilozi stays false, so nothing is attached unasked.
  okna_ = JeInteraktivnaPostaja() && !JeAktivenBralnikZaslona() && CanShowMessageBoxes();
  sporocilo_.Pocisti();
  if (okna_) {
    DodajFormatiranNizVira(sporocilo_, viri, 28658, kJezik, nullptr, static_cast<int>(program_.VrniDolzino()),
                           program_.VrniNiz());
    sporocilo_.Dodaj(u"\n", 1);
    if (sled_.VrniStevilo() > 0) {
      DodajFormatiranNizVira(sporocilo_, viri, 28659, kJezik, nullptr);
      sporocilo_.Dodaj(u"\n", 1);
      // sled_ holds the texts one after another, each with its closing 0. For "ab" and "cde" it
      // has 7 units: the first step advances by 3, the second by 4, which reaches konec.
      const char16_t *p = sled_.VrniElemente(), *konec = p + sled_.VrniStevilo();
      while (p < konec) {
        const size_t d = std::char_traits<char16_t>::length(p);
        // Only the display is shortened to kNajvecPrikazano units; the report still gets the full
        // text.
        if (d > kNajvecPrikazano)
          sporocilo_.DodajFormatirano(u"\n%.*ls...", nullptr, static_cast<int>(kNajvecPrikazano), p);
        else
          sporocilo_.DodajFormatirano(u"\n%.*ls", nullptr, static_cast<int>(d), p);
        p += d + 1;
      }
      // Texts and stack memory go only with the user's yes.
      prilozi = Pokazi(MB_YESNO | MB_ICONERROR) == IDYES;
      // The question has been answered, so the outcome starts a new text. When there were no crash
      // texts to ask about, the line naming the program stays and the outcome follows it.
      sporocilo_.Pocisti();
    }
  }

  // The basic report goes first. Only a failed exchange leads to the files; the detailed report is
  // sent only when the server answers 449.
  status_ = PosljiPorocilo(false, prilozi, &http);
  if (status_ < 0) {
    // No answer has told whether the detailed report is wanted, so both are written.
    const int32_t shranjeno = ShraniPorocili(prilozi);
    status_ = shranjeno;
    if (okna_) {
      DodajFormatiranNizVira(sporocilo_, viri, 28663, kJezik, nullptr);
      sporocilo_.Dodaj(u" ", 1);
      if (shranjeno >= 0)
        DodajFormatiranNizVira(sporocilo_, viri, 28664, kJezik, nullptr);
      else
        DodajFormatiranNizVira(sporocilo_, viri, 28665, kJezik, nullptr, static_cast<unsigned>(shranjeno));
    }
  } else {
    // The second exchange overwrites status_, http and odgovor_, so the closing message speaks of
    // the last exchange only.
    if (http == 449) status_ = PosljiPorocilo(true, prilozi, &http);
    if (okna_)
      DodajFormatiranNizVira(sporocilo_, viri, status_ >= 0 && http == 200 ? 28661 : 28662, kJezik, nullptr,
                             static_cast<int>(odgovor_.VrniDolzino()), odgovor_.VrniNiz());
  }

  if (okna_) {
    sporocilo_.Dodaj(u"\n\n", 2);
    DodajFormatiranNizVira(sporocilo_, viri, 28666, kJezik, nullptr);
    Pokazi(MB_OK | MB_ICONERROR);
  }
  if (drzim) kljucavnica.Sprosti();
}

// ---- saving ----

int32_t RRokovalnikIzjem::ShraniEno(const char16_t *pot, DWORD nacin, bool podrobno, bool prilozi) {
  HANDLE h = CreateFileW(pot, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, nacin,
                         FILE_FLAG_SEQUENTIAL_SCAN | kBrezPovezav, nullptr);
  // A taken name gives the positive kObstaja, which the caller can tell from real errors, all
  // negative, and answer with the next number.
  if (h == INVALID_HANDLE_VALUE)
    return nacin == CREATE_NEW && GetLastError() == ERROR_FILE_EXISTS ? kObstaja
                                                                      : PretvoriNapako(NAPAKA_ODPIRANJE);
  // Only the user reads a report.
  RestrictFileToOwner(h);
  datoteka_.VrniDatoteko().Prevzemi(h);
  kodirnik_.Pripni(&datoteka_);
  int32_t s = ZapisiPorocilo(podrobno, prilozi);
  kodirnik_.Odpni();
  // The status is read again after Odpni, and the result of closing the file comes last, so a
  // failure while the remaining data goes out still counts. The earliest error is the one
  // returned.
  if (s >= 0 && kodirnik_.VrniStanje() < 0) s = kodirnik_.VrniStanje();
  const int32_t z = datoteka_.Zapri();
  return s < 0 ? s : (z < 0 ? z : 0);
}

int32_t RRokovalnikIzjem::ShraniPorocili(bool prilozi) {
  char16_t mapa[kNajvecImena + 1];
  const DWORD d = GetTempPathW(kNajvecImena + 1, mapa);
  // GetTempPathW returns 0 on failure and the size it needs when the buffer is too small; both end
  // the saving.
  if (d == 0 || d > kNajvecImena) return PretvoriNapako(NAPAKA_ODPIRANJE);
  // CREATE_NEW makes testing and claiming a number one step. With 0.tho and 1.tho present, n_
  // stops at 2 and the pair becomes 2.tho and 2.thr. The member keeps the number for VrniStevilko.
  for (n_ = 0; n_ < kNajvecStevilk; ++n_) {
    pot_.Nastavi(mapa, d);
    pot_.DodajFormatirano(u"%I64u.tho", nullptr, static_cast<unsigned long long>(n_));
    // A number taken already moves on; the first free one is created.
    const int32_t s = ShraniEno(pot_.VrniNiz(), CREATE_NEW, false, prilozi);
    if (s == kObstaja) continue;
    if (s < 0) return s;
    pot_.NastaviDolzino(pot_.VrniDolzino() - 4);
    pot_.Dodaj(u".thr", 4);
    // The free .tho decides the number, so a leftover .thr with the same number is overwritten.
    return ShraniEno(pot_.VrniNiz(), CREATE_ALWAYS, true, prilozi);
  }
  SetLastError(ERROR_FILE_EXISTS);
  return PretvoriNapako(NAPAKA_ODPIRANJE);
}

// ---- writing a report ----

void RRokovalnikIzjem::Pisi(const void *podatki, size_t n) {
  // After the first error further data is dropped, so callers may write several fields in a row
  // and check Napaka once.
  if (!Napaka() && n) kodirnik_.Pisi(podatki, n);
}

void RRokovalnikIzjem::PisiZapis(const EXCEPTION_RECORD &z) {
  Pisi32(z.ExceptionCode);
  Pisi32(z.ExceptionFlags);
  Pisi64(reinterpret_cast<uintptr_t>(z.ExceptionAddress));
  // The count is limited to the size of the ExceptionInformation array, and the limited value is
  // what gets written, so the reader finds exactly as many values as announced. A record claiming
  // 40 yields 15.
  const DWORD p =
      z.NumberParameters < EXCEPTION_MAXIMUM_PARAMETERS ? z.NumberParameters : EXCEPTION_MAXIMUM_PARAMETERS;
  Pisi32(p);
  for (DWORD i = 0; i < p; ++i) Pisi64(z.ExceptionInformation[i]);
}

// Fields are written one by one rather than as the whole structure, which keeps padding and
// reserved parts out. Order and widths are the file format, so a change here must be matched by
// the reader.
void RRokovalnikIzjem::PisiKontekst(const CONTEXT &c) {
#if defined(__x86_64__)
  Pisi32(c.ContextFlags);
  Pisi32(c.MxCsr);
  for (DWORD64 r : {c.Rax, c.Rcx, c.Rdx, c.Rbx, c.Rbp, c.Rsi, c.Rdi, c.R8, c.R9, c.R10, c.R11, c.R12, c.R13,
                    c.R14, c.R15})
    Pisi64(r);
  Pisi16(c.SegSs);
  Pisi64(c.Rsp);
  Pisi16(c.SegCs);
  Pisi64(c.Rip);
  Pisi32(c.EFlags);
  for (WORD s : {c.SegDs, c.SegEs, c.SegFs, c.SegGs}) Pisi16(s);
  const XMM_SAVE_AREA32 &f = c.FltSave;
  Pisi16(f.ControlWord);
  Pisi16(f.StatusWord);
  // The FXSAVE form of the tag word is a single byte, unlike the 16-bit fields around it.
  Pisi(&f.TagWord, 1);
  Pisi16(f.ErrorOpcode);
  Pisi32(f.ErrorOffset);
  Pisi16(f.ErrorSelector);
  Pisi32(f.DataOffset);
  Pisi16(f.DataSelector);
  Pisi32(f.MxCsr);
  Pisi32(f.MxCsr_Mask);
  Pisi(f.FloatRegisters, sizeof f.FloatRegisters);
  Pisi(f.XmmRegisters, sizeof f.XmmRegisters);
  for (DWORD64 r : {c.Dr0, c.Dr1, c.Dr2, c.Dr3, c.Dr6, c.Dr7}) Pisi64(r);
#elif defined(__aarch64__)
  Pisi32(c.ContextFlags);
  Pisi32(c.Cpsr);
  for (DWORD64 r : c.X) Pisi64(r);
  Pisi64(c.Sp);
  Pisi64(c.Pc);
  Pisi(c.V, sizeof c.V);
  Pisi32(c.Fpcr);
  Pisi32(c.Fpsr);
#endif
}

void RRokovalnikIzjem::PisiSklad(bool podrobno, bool prilozi) {
  // Static keeps the large array off the handler's stack; it also means that two walks must not
  // run at once.
  static STACK_FRAME okvirji[kNajvecOkvirjev];
  const DWORD n = StackWalkFromContext(*izjema_->ContextRecord, okvirji, kNajvecOkvirjev);
  ULONG_PTR zadnjaOsnova = 0;
  RNizU ime;
  char pot[4096];
  unsigned char blok[4096];
  for (DWORD i = 0; i < n && !Napaka(); ++i) {
    const STACK_FRAME &o = okvirji[i];
    const ULONG_PTR pc = static_cast<ULONG_PTR>(o.AddrPC);
    ULONG_PTR osnova = 0;
    SIZE_T velikost = 0;
    // The walk ends at the first address outside a known module, since a frame is stored only as
    // an offset in its module.
    if (pc == 0 || !ModuleFromAddress(pc, &osnova, &velikost, pot, sizeof pot) || osnova == 0 ||
        IsBadCodePtr(pc))
      break;
    // Written whenever the module differs from the previous frame's, not once per module: frames
    // in A, A, B, A give three MOD1 and four FUN1 records.
    if (osnova != zadnjaOsnova) {
      Pisi("MOD1", 4);
      ImeIzPoti(pot, ime);
      Pisi32(static_cast<uint32_t>(ime.VrniDolzino()));
      Pisi(ime.VrniNiz(), ime.VrniDolzino() * sizeof(char16_t));
      // No PE header on this platform: neither a time stamp nor a check sum.
      Pisi32(0);
      if (podrobno) {
        Pisi32(0);
        Pisi64(osnova);
      }
      zadnjaOsnova = osnova;
    }
    Pisi("FUN1", 4);
    // The offset does not depend on where the module was loaded: pc 0x401234 with base 0x400000
    // gives 0x1234.
    Pisi64(pc - osnova);
    if (podrobno) {
      // Sizes are unsigned, so the stack pointer must lie below the frame pointer before they are
      // subtracted. Otherwise, or without consent, a zero length stands in place of the memory.
      if (prilozi && o.AddrFrame && o.AddrStack && o.AddrStack < o.AddrFrame) {
        uint64_t s = o.AddrFrame - o.AddrStack;
        if (s > kNajvecSklada) s = kNajvecSklada;
        Pisi64(s);
        Pisi64(o.AddrStack);
        // An unreadable part goes as zeros, so that the record keeps its size.
        for (uint64_t k = 0; k < s && !Napaka(); k += sizeof blok) {
          // A frame of 10000 bytes goes out as pieces of 4096, 4096 and 1808.
          const size_t kos = s - k < sizeof blok ? static_cast<size_t>(s - k) : sizeof blok;
          SIZE_T prebrano = 0;
          ReadMemorySafely(static_cast<ULONG_PTR>(o.AddrStack + k), blok, kos, &prebrano);
          if (prebrano < kos) std::memset(blok + prebrano, 0, kos - prebrano);
          Pisi(blok, kos);
        }
      } else {
        Pisi64(0);
      }
    }
    if (o.AddrReturn == o.AddrPC) break;
  }
}

int32_t RRokovalnikIzjem::ZapisiPorocilo(bool podrobno, bool prilozi) {
  if (Napaka()) return kodirnik_.VrniStanje();
  const EXCEPTION_RECORD &zapis = *izjema_->ExceptionRecord;
  Pisi(podrobno ? "THR1" : "THO1", 4);
  Pisi16(IMAGE_FILE_MACHINE_NATIVE);
  if (Napaka()) return kodirnik_.VrniStanje();
  if (!podrobno) {
    PisiZapis(zapis);
  } else {
    // Counts the crash's own record too, so at most 31 chained ones follow it. The limit also ends
    // a chain that loops back on itself. The count precedes the records, hence one pass to count
    // and a second to write.
    DWORD stevilo = 1;
    for (const EXCEPTION_RECORD *z = zapis.ExceptionRecord; z && stevilo < kNajvecZapisov;
         z = z->ExceptionRecord)
      ++stevilo;
    Pisi32(stevilo);
    const EXCEPTION_RECORD *z = &zapis;
    for (DWORD i = 0; i < stevilo; ++i, z = z->ExceptionRecord) PisiZapis(*z);
    if (Napaka()) return kodirnik_.VrniStanje();
    PisiKontekst(*izjema_->ContextRecord);
  }
  if (Napaka()) return kodirnik_.VrniStanje();
  // The section is left out altogether when there are no texts, even if the user agreed.
  if (prilozi && sled_.VrniStevilo() > 0) {
    Pisi("DOOP", 4);
    Pisi32(static_cast<uint32_t>(sled_.VrniStevilo()));
    Pisi(sled_.VrniElemente(), sled_.VrniStevilo() * sizeof(char16_t));
  }
  if (Napaka()) return kodirnik_.VrniStanje();
  PisiSklad(podrobno, prilozi);
  return Napaka() ? kodirnik_.VrniStanje() : 0;
}
