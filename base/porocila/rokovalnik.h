// The crash handler: on a thread of its own, made before any crash, it
// writes a basic and a detailed report of the crash handed over by the
// exception filters, deflated, sends them (or saves them as n.tho and n.thr
// in the temporary folder for the next start to send) and tells the user.
//
// The report (all integers little-endian, no padding):
//   "THO1" or "THR1"; u16 machine (IMAGE_FILE_MACHINE_NATIVE);
//   basic: one exception block; detailed: u32 N, then N exception blocks,
//     the crash's record and those chained behind it;
//   detailed: the context block;
//   "DOOP", u32 units, the crash-info units (each text with its 0), only
//     when the user agreed to attach them;
//   per module of the walk "MOD1", u32 L, L name units, u32 time stamp,
//     detailed: u32 check sum, u64 base; per frame "FUN1", u64 offset in the
//     module; detailed: u64 S, u64 stack address and S bytes of the frame's
//     stack (only when the user agreed), else u64 0.
// Exception block: u32 code, u32 flags, u64 address, u32 P, P x u64.
// Context block on x86_64: u32 ContextFlags, u32 MxCsr; Rax Rcx Rdx Rbx Rbp
//   Rsi Rdi R8-R15 (u64); SegSs u16, Rsp u64, SegCs u16, Rip u64, EFlags
//   u32; SegDs SegEs SegFs SegGs (u16); the FXSAVE fields without the
//   reserved ones; Dr0-Dr3 Dr6 Dr7 (u64).
// On arm64: u32 ContextFlags, u32 Cpsr, X0-X30, Sp, Pc (u64), V0-V31
//   (16 bytes each), u32 Fpcr, u32 Fpsr.
#pragma once

#include <cstdint>

#include "base/niti/nit.h"
#include "base/nizi/niz.h"
#include "base/tokovi/fizdatoteka.h"
#include "base/tokovi/pretvornik.h"
#include "base/tokovi/zlibtok.h"
#include "base/zbirke/tabela.h"
#include "platform/seh.h"

class RRokovalnikIzjem : public RNit {
 public:
  // How long a crashing thread waits for the handler thread to take its
  // crash, and for the whole report (sending and the user's answers
  // included); after that the process ends without it.
  static constexpr DWORD kCakanjeZacetka = 10000;
  static constexpr DWORD kNajdaljeObdelava = 600000;
  // How long the handler waits for the crash lock and for the global
  // exception thread's pass.
  static constexpr DWORD kCakanjeKljucavnice = 5000;
  static constexpr DWORD kCakanjeGlobalneNiti = 30000;
  // At most this many bytes of one frame's stack go into a report.
  static constexpr uint64_t kNajvecSklada = 65536;

  RRokovalnikIzjem();
  ~RRokovalnikIzjem() override;

  // Start-up: the fault handlers, the hand-over channel and the handler
  // thread; library threads run under the filter from then on.
  int32_t Pripravi();

  // The filters, on the crashing thread (possibly in a signal handler):
  // hands the crash to the handler thread and returns when the report has
  // been dealt with, or when the handler did not take it or finish in time.
  void ObdelajIzjemo(EXCEPTION_POINTERS *izjema);
  // The handler thread's body.
  uint32_t ObdelajVNiti();
  uint32_t Izvajaj(void *) override { return ObdelajVNiti(); }

  // Both reports as n.tho and n.thr, n the first free number.
  int32_t ShraniPorocili(bool prilozi);
  // Sends one report; *httpStatus the server's answer.
  int32_t PosljiPorocilo(bool podrobno, bool prilozi, int32_t *httpStatus);
  // One report into the deflate converter; 0 or the stream's status.
  int32_t ZapisiPorocilo(bool podrobno, bool prilozi);

  // The number n of the reports saved last.
  uint64_t VrniStevilko() const { return n_; }
  // The file name (no folder) of a module (null: the program); its length.
  static size_t VrniImeModula(HMODULE modul, RNizU &ime);

  // What the handler writes every report through.
  RZLibKodirnikTokaPodatkov &VrniKodirnik() { return kodirnik_; }
  RIzravnalnik &VrniIzravnalnik() { return izravnalnik_; }
  // The reply text of the last exchange, shown to the user.
  RNizU &VrniOdgovor() { return odgovor_; }

 private:
  void ObdelajPrevzeto();
  // Shows the message text with the style; the answer, 0 when none.
  int Pokazi(UINT slog);
  void Pisi(const void *podatki, size_t n);
  void Pisi16(uint16_t v) { Pisi(&v, 2); }
  void Pisi32(uint32_t v) { Pisi(&v, 4); }
  void Pisi64(uint64_t v) { Pisi(&v, 8); }
  void PisiZapis(const EXCEPTION_RECORD &zapis);
  void PisiKontekst(const CONTEXT &kontekst);
  void PisiSklad(bool podrobno, bool prilozi);
  bool Napaka() const { return kodirnik_.VrniStanje() < 0; }
  int32_t ShraniEno(const char16_t *pot, DWORD nacin, bool podrobno, bool prilozi);

  int32_t status_ = 0;
  EXCEPTION_POINTERS *izjema_ = nullptr;
  RDinTabela<char16_t> sled_;
  RNizU sporocilo_;
  RNizU program_;
  RNizU pot_;
  RNizU odgovor_;
  RMedFizDatoteka datoteka_;
  RZLibKodirnikTokaPodatkov kodirnik_;
  RIzravnalnik izravnalnik_;
  uint64_t n_ = 0;
  bool okna_ = false;
  bool pripravljen_ = false;
};
