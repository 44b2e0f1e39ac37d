// Crash reports to the crash-report server: the sender, the exchange of one
// report, and the pass that sends what earlier crashes left saved.
#pragma once

#include <cstdint>

#include "base/nizi/niz.h"
#include "base/porocila/oddajnikhttp.h"
#include "base/tokovi/pretvornik.h"
#include "base/tokovi/zlibtok.h"

// The base library's settings (the user's key, else the machine's):
//   StreznikPorocil    REG_SZ     host of the crash-report server; without
//                                 it nothing is sent and reports stay saved
//   VrataPorocil       REG_DWORD  its port instead of 443 (for tests)
//   OveriteljiPorocil  REG_SZ     PEM file of the only CAs trusted for it
//                                 instead of the system's (for tests)
inline constexpr const char16_t *KLJUC_OSNOVE = u"SOFTWARE\\Tavelo\\Oratel\\TOsn";

class ROddajnikIzjem : public ROddajnikHTTP {
 public:
  ROddajnikIzjem();
  ~ROddajnikIzjem() override;

  // Opens one request to the crash-report server. No server set:
  // NAPAKA_HTTPPOVEZAVA and nothing is opened.
  int32_t Odpri();
  // One exchange on the open request with a saved report file as the body;
  // the file is deleted when the exchange did not fail. *koda gets the
  // HTTP status.
  int32_t PosljiDatoteko(const char16_t *pot, int32_t *koda);
  // One exchange of a report written while it goes out: opens the request,
  // puts `medpomnilnik` (the caller's upload buffer, no inner stream) on it
  // and `kodirnik` (a deflate converter, VrniKodirnik or the caller's own)
  // on that, lets `zapisi` write the report into the converter, finishes
  // the deflate stream and the body, reads the reply and closes the
  // request. A failure while the body is written is left to the server's
  // answer.
  int32_t PosljiSprotno(RPretvornikToka &medpomnilnik, RPretvornikToka &kodirnik,
                        int32_t (*zapisi)(RTokPodatkov &kodirnik, void *kontekst), void *kontekst,
                        int32_t *koda);

  RZLibKodirnikTokaPodatkov &VrniKodirnik() { return kodirnik_; }
  const RNizU &VrniVrstoOdgovora() const { return vrstaOdgovora_; }
  const RNizU &VrniBesediloOdgovora() const { return besediloOdgovora_; }
  HINTERNET VrniZahtevo() const { return zahteva_; }

 private:
  // Content-Type of the body, one header however often the request is sent.
  int32_t PosljiGlavo();

  RZLibKodirnikTokaPodatkov kodirnik_;
  RNizU vrstaOdgovora_;
  RNizU besediloOdgovora_;
};

// The pass of the global exception thread: under the user's mutex
// "TOsnPosiljanjeIzjem" (waited for at most 1000 ms) every saved basic
// report of the report folder goes out, its detailed one after it when the
// server asks (449). Returns 0.
uint32_t PosljiShranjenaPorocila();
// Ends the pass that runs now, at once: its wait for the mutex and its
// exchange in progress give up, and the reports not yet sent stay saved.
// Threads cannot be ended from outside, so shutdown asks this instead.
void PrekiniPosiljanjePorocil();
