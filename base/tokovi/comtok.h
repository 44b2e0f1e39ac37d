// Data streams over COM objects: a sequential stream, and a web server's
// request (read) and response (write). Each holds a reference to what is
// attached. A structured exception raised inside a call on the object
// becomes a status (NAPAKA_IZJEMABRANJE in a read, NAPAKA_IZJEMAPISANJE in a write) instead of
// passing on.
#pragma once

#include "base/tokovi/tok.h"
#include "platform/asp.h"
#include "platform/com.h"

class RISequentialStream : public RTokPodatkov {
 public:
  RISequentialStream() = default;
  RISequentialStream(const RISequentialStream &) = delete;
  RISequentialStream &operator=(const RISequentialStream &) = delete;
  ~RISequentialStream() override;

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  // Releases the stream; OPOMBA_NIROCAJA when nothing was attached.
  int32_t Zapri() override;
  int32_t Izprazni() override;

  // Takes a reference; one attached before is released.
  virtual int32_t Pripni(ISequentialStream *tok);
  // Gives the stream back without the adapter's reference.
  virtual ISequentialStream *Odpni();

 private:
  ISequentialStream *tok_ = nullptr;
};

class RPovezavaASP : public RTokPodatkov {
 public:
  RPovezavaASP() = default;
  RPovezavaASP(const RPovezavaASP &) = delete;
  RPovezavaASP &operator=(const RPovezavaASP &) = delete;
  // Releases what is attached; the response is not ended.
  ~RPovezavaASP() override;

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  // Ends the response (an exception in it is ignored) and releases both.
  int32_t Zapri() override;
  int32_t Izprazni() override;

  virtual int32_t PripniZahtevo(IRequest *zahteva);
  virtual IRequest *OdpniZahtevo();
  virtual int32_t PripniOdgovor(IResponse *odgovor);
  virtual IResponse *OdpniOdgovor();

 private:
  IRequest *zahteva_ = nullptr;
  IResponse *odgovor_ = nullptr;
};
